#pragma once
#include <QList>
#include <QString>

#include <functional>

class QAbstractButton;
class QAction;
class QComboBox;
class QKeyEvent;
class QObject;
class QTabWidget;
class QWidget;

// As teclas e as idas do foco: o filtro de teclas dos campos, o Enter que anda, a volta ao
// campo recusado e os focos que o programa dá depois de uma tecla.

// O código do caractere digitado (16 bits). Os tratadores de tecla o recebem por
// referência: o código que sobra é o que o campo recebe; 0 descarta a tecla.
using CodigoTecla = char16_t;

// Enter (13) vira ida ao próximo campo da ordem de tabulação da janela, depois que o
// tratador em curso termina; o código vira 0. Outros códigos passam intactos. As teclas que
// chegam à janela antes da ida (o leitor não espera) esperam por ela e vão ao campo onde o
// foco chegou, com o texto dele já todo selecionado; assim também depois de FocaDepois e da
// volta do foco do botão que abriu uma janela.
void EnterTab(QWidget *janela, CodigoTecla &codigo);
// O mesmo, com a ida ao campo dado em vez do próximo da ordem de tabulação.
void EnterPara(QWidget *destino, CodigoTecla &codigo);

// A caixa "Verifique" com esse texto (o do campo) e o foco de volta a ele (VoltaAoCampo).
void AvisaRecusaDoCampo(QWidget *campo, const QString &aviso, const QString &nome);
void AvisaValorInvalido(QWidget *campo, const QString &nome);
// Devolve o foco a um campo depois de uma recusa, como ele volta com a ativação da janela:
// amarelo onde o campo tem cor, sem as ações de entrada do foco do usuário, e sempre com o
// texto todo selecionado, venha o foco já, com a caixa que fecha ou com a ativação: a
// tecla seguinte troca o valor recusado.
void VoltaAoCampo(QWidget *campo);
// A tecla que faz o que um botão faz (o F1 de "F1 - CONFIRMA"): o campo com o foco sai como
// no clique, a ação roda, e o foco que ficou no botão volta ao campo (VoltaAoCampo), para que
// a tecla seguinte a uma caixa entre nele.
void AcionaComoBotao(QAbstractButton *botao, const std::function<void()> &acao);

// Completa o texto de uma lista editável com a primeira entrada que começa com o que foi
// digitado (sem distinguir maiúsculas) e seleciona o resto; o código vira 0 quando completou.
void AutoCompletaCombo(QComboBox *lista, CodigoTecla &codigo);

// O tratador de caractere digitado de um campo. Os tratadores de um campo rodam na ordem
// em que foram instalados, todos com o mesmo código; teclas sem caractere (setas, teclas
// de função, Tab, Delete) não passam por eles. Esc (27) passa: um campo que o descarta
// (FiltraValor) não o deixa chegar à janela, que então fecha com Esc por um QShortcut.
// O texto colado numa caixa de texto livre também passa por eles, um caractere de cada vez.
// O Ctrl+A que um tratador descarta ainda seleciona o texto todo do campo.
using TratadorTecla = std::function<void(CodigoTecla &codigo)>;
void AoDigitar(QWidget *campo, TratadorTecla tratador);

// Formas prontas, na ordem de chamada de sempre:
void InstalaEnterTab(QWidget *campo);              // EnterTab
void InstalaAutoCompleta(QComboBox *lista);        // AutoCompletaCombo, depois EnterTab;
                                                   // chamar com a lista já editável
// A entrada do menu que faz o que o botão faz, como o botão: antes da ação o foco passa
// ao botão, e o campo que o tinha (também o que o deu à barra pelo Alt) termina a sua
// saída; depois dela o foco volta ao campo, a não ser que a ação o tenha mandado a outro
// lugar ou fechado a janela.
void LigaMenuAoBotao(QAction *entrada, QAbstractButton *botao, std::function<void()> acao);

// O botão que só sai da janela ("> VOLTA", "&Volta"): o foco que vai a ele pelo clique, pelo
// atalho ou pelo menu não roda a saída do campo que o tinha, e a janela sai seja o que for
// que o campo tenha. A saída fica pendente e roda quando o foco segue do botão para outro
// lugar da janela, ou na tecla que conclui (ConcluiCampo). O Tab que passa pelo botão deixa
// o campo como sempre.
void MarcaBotaoDeSaida(QAbstractButton *botao);

// A tecla que conclui (o F1 de um fechamento) termina antes a saída do campo com o foco,
// sem tirar o foco dele, ou a saída pendente de um botão de saída: o que a saída mostra e
// calcula (o troco) já está feito quando a conclusão o lê.
void ConcluiCampo(QWidget *janela);

// Seleciona o texto todo do campo (de uma lista editável, o da parte de edição) quando o
// evento em curso terminar: o clique que deu o foco não desfaz a seleção. A ida do foco que
// acaba, ou a próxima tecla, a faz antes, uma vez só.
void SelecionaTudoDepois(QWidget *campo);

// Abre a lista da caixa quando o tratador em curso terminar e a janela estiver ativa: uma
// lista aberta antes da ativação prende o teclado e a janela não chegaria a ficar ativa.
void AbreListaDepois(QComboBox *lista);

// Põe o foco no campo (como foco de usuário) quando o tratador em curso terminar: a saída
// do campo que tem o foco agora não roda dentro do tratador.
void FocaDepois(QWidget *campo);

// O clique numa aba leva o foco ao primeiro controle da página, na ordem de tabulação: sem
// isto ele fica onde estava (às vezes num botão de outra página) e o que se digita se perde.
void FocaPaginaAoClicar(QTabWidget *abas);

using AcaoCampo = std::function<void()>;
// As ações de entrada e saída de um campo sem o realce, com a mesma regra do foco do
// usuário; as de um campo (as do realce também) rodam na ordem em que foram postas.
void AoEntrar(QWidget *campo, AcaoCampo acao);
void AoSair(QWidget *campo, AcaoCampo acao);

// Para as outras peças dos campos:
// os tratadores de tecla do campo (nenhum: nullptr), e se o caractere que o campo recebe
// agora veio de uma tecla que já passou por eles;
const QList<TratadorTecla> *TratadoresDoCampo(const QWidget *campo);
bool DigitandoNoCampo(const QWidget *campo);
// as teclas que todas as janelas tratam igual (Enter num botão, Enter e Tab numa lista aberta,
// a primeira seta numa lista sem marca): true quando a tecla foi tratada;
bool TeclaDeTodasAsJanelas(QObject *alvo, const QKeyEvent &k);
// a volta do foco da barra de menus e a do botão que abriu uma janela modal.
void InstalaVoltaDaBarra();
void InstalaVoltaDoBotao();
