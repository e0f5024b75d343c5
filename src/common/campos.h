#pragma once
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>

class QAbstractButton;
class QAction;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class QWidget;

// O código do caractere digitado (16 bits). Os tratadores de tecla o recebem por
// referência: o código que sobra é o que o campo recebe; 0 descarta a tecla.
using CodigoTecla = char16_t;

// Enter (13) vira ida ao próximo campo da ordem de tabulação da janela, depois que o
// tratador em curso termina; o código vira 0. Outros códigos passam intactos.
void EnterTab(QWidget *janela, CodigoTecla &codigo);

// Campos de dinheiro: só dígitos, uma vírgula ("." vira ",") e Backspace. O texto é o
// do campo inteiro no momento da tecla, não a seleção. Devolve o código filtrado, que
// também fica em 'codigo'.
CodigoTecla FiltraValor(const QString &texto, CodigoTecla &codigo);

// O texto que um campo de valor aceita, por qualquer caminho que entre: dígitos, pontos
// só antes da vírgula e uma vírgula no máximo. Sinal, letras e brancos não entram.
bool TextoDeValor(const QString &texto);

// O validador dos campos de valor (TextoDeValor), sem o filtro de teclas.
void InstalaValidadorValor(QLineEdit *campo);

// O texto da recusa que nomeia o campo: o aviso, depois "Campo [nome]: texto".
QString TextoRecusaDoCampo(const QString &aviso, const QString &nome, const QString &texto);
// "Valor inválido. Campo [nome]: texto".
QString TextoValorInvalido(const QString &nome, const QString &texto);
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

// Caracteres de controle (0x00 a 0x1F e 0x7F); com quebrasPassam, LF e CR não contam.
bool TemControle(const QString &texto, bool quebrasPassam);
// O texto colado como a digitação o deixaria. Numa caixa de uma linha cada quebra de linha
// (CR LF é uma) e cada tabulação vira um branco, e as das pontas saem; numa de várias linhas
// a tabulação vira um branco e as quebras ficam. Os outros caracteres de controle saem.
QString LimpaTextoColado(const QString &texto, bool variasLinhas);
// A caixa de texto livre toma o que entra de uma vez (colado, arrastado, do método de
// entrada) limpo por LimpaTextoColado; na de uma linha, o que entrou ainda passa pelos
// tratadores de tecla da caixa (AoDigitar), como digitado. Uma caixa que já tem validador
// (um campo de valor) fica como está.
void ProtegeTextoLivre(QWidget *caixa);
// As regras de todas as janelas; chamar uma vez, no início:
// - toda caixa é protegida ao ser preparada para aparecer (ProtegeTextoLivre), e todo rótulo
//   mostra o seu texto como texto simples, nunca como marcação;
// - o Tab sai das grades de lista;
// - a caixa com máscara que o programa foca sem seleção tem o cursor no começo, e a caixa
//   sem o foco que o programa preenche também (o texto comprido aparece do começo), e o texto
//   do programa todo selecionado tem o cursor no começo;
// - Enter num botão com o foco o aperta, como o Espaço (o Enter num campo anda pelo EnterTab);
// - Enter e Tab numa lista aberta ficam com a opção marcada e fazem o que fariam com ela fechada;
// - o botão que toma o foco guarda o campo que o tinha: a janela modal que ele abrir (também
//   uma caixa de mensagem ou de entrada), ao fechar por qualquer caminho, devolve o foco a
//   esse campo (VoltaAoCampo), a não ser que a ação o tenha levado a outro lugar ou pedido
//   para depois (FocaDepois);
// - o clique numa aba de qualquer QTabWidget leva o foco à página (FocaPaginaAoClicar).
void GuardaCaixasNoPrograma();

// Completa o texto de uma lista editável com a primeira entrada que começa com o que foi
// digitado (sem distinguir maiúsculas) e seleciona o resto; o código vira 0 quando completou.
void AutoCompletaCombo(QComboBox *lista, CodigoTecla &codigo);

// Posição (esquerda, topo) em twips de uma janela centrada na tela, sem arredondar.
QPointF PosicaoCentrada(const QSizeF &telaTwips, const QSizeF &janelaTwips);
// Põe a janela no meio da tela; chamar antes de a janela ser mostrada.
void CentraForm(QWidget *janela);

// As linhas e colunas fixas de uma grade. O cabeçalho horizontal do QTableWidget é a
// primeira linha fixa e o vertical, quando visível, a primeira coluna fixa; aqui se
// marcam as linhas do topo e as colunas da esquerda da própria tabela que também são
// fixas (uma segunda linha de títulos, a coluna do número do item). Fixas nunca são pintadas.
void DefineFixas(QTableWidget *grade, int linhas, int colunas);
int LinhasFixas(const QTableWidget *grade);
int ColunasFixas(const QTableWidget *grade);

// Pinta as linhas de dados alternadas: a primeira, a terceira... com o fundo da grade,
// a segunda, a quarta... com a cor da faixa (&H00BBGGRR). A célula atual fica na última
// coluna da última linha (sem linhas ou colunas de dados, fica onde estava).
void ZebraGrid(QTableWidget *grade, quint32 corFaixa);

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
void InstalaFiltroValor(QLineEdit *campo);         // EnterTab, depois FiltraValor; e o
                                                   // validador, para o colar e o arrastar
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

// As cores do campo (&H00BBGGRR): amarelo-claro com o foco, branco sem ele.
constexpr quint32 CorCampoComFoco = 0x00C0FFFF;
constexpr quint32 CorCampoSemFoco = 0x00FFFFFF;
// Um campo pintado com o foco também volta ao amarelo, com o texto selecionado, quando o
// foco volta a ele com a ativação da janela (depois de uma caixa ou janela filha). O campo
// que tem o foco nunca é pintado de branco.
void PintaComFoco(QWidget *campo);
void PintaSemFoco(QWidget *campo);
// O mesmo para o campo de uma janela que trata o próprio foco, antes de ele ser pintado.
void RealcaNaAtivacao(QWidget *campo);
// Seleciona o texto todo do campo (de uma lista editável, o da parte de edição) quando o
// evento em curso terminar: o clique que deu o foco não desfaz a seleção.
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

// O realce de sempre: o campo começa branco; ao ganhar o foco do usuário fica amarelo-claro,
// roda aoEntrar e tem o texto todo selecionado; ao perdê-lo fica branco e roda aoSair. O
// foco que vem ou vai com a troca de janela ou um popup não roda as ações (FocoDeUsuario);
// o que volta com a ativação só repõe o amarelo e a seleção (PintaComFoco).
using AcaoCampo = std::function<void()>;
void RealcaFoco(QWidget *campo, AcaoCampo aoEntrar = {}, AcaoCampo aoSair = {});

// As ações de entrada e saída de um campo sem o realce, com a mesma regra do foco do
// usuário; as de um campo (as do realce também) rodam na ordem em que foram postas.
void AoEntrar(QWidget *campo, AcaoCampo acao);
void AoSair(QWidget *campo, AcaoCampo acao);
