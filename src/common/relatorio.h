#pragma once
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QString>
#include <QWidget>

#include "data/criacao.h"
#include "data/falha.h"

#include <functional>
#include <memory>
#include <optional>

// O gerador de relatórios do programa: um modelo (.rpt, um arquivo declarativo nosso)
// lê um arquivo de dados da pasta do programa, aplica a fórmula de seleção e mostra o
// relatório na tela (visualização) ou manda para a impressora.

enum class Destino { Tela = 0, Impressora = 1 };

// O controle de relatório de uma janela: guarda as escolhas de uma execução para a
// próxima enquanto a janela estiver aberta.
class ControleRelatorio {
public:
    explicit ControleRelatorio(Destino inicial = Destino::Tela) : destino(inicial) {}
    QString arquivoDados;
    QString modelo;
    QString selecao;     // vazia seleciona tudo
    QString formula;     // "CAMPO = 'texto'", ou vazia
    Destino destino;
};

struct ResultadoRelatorio {
    bool ok = false;
    QString erro;
    int linhas = 0;
    bool impressora = false;   // a falha foi da impressora (ou da sua fila)
    QString arquivoComProblema;   // o modelo ou o arquivo de dados que falta, danificado ou ilegível
};

// Uma execução. Selecao, fórmula e destino não dados ficam os que o controle guarda.
ResultadoRelatorio ImprimeRelatorio(ControleRelatorio &controle, const QString &arquivoDados, const QString &modelo,
                                    std::optional<QString> selecao = std::nullopt,
                                    std::optional<QString> formula = std::nullopt,
                                    std::optional<Destino> destino = std::nullopt);

// O aviso de uma execução que falhou: "Operação não realizada. Verifique a impressora."
// quando foi a impressora; "Operação não realizada." nos outros casos, só quando
// 'todas', com o arquivo com problema nomeado. Verdadeiro quando a execução foi feita.
bool AvisaFalhaRelatorio(const ResultadoRelatorio &r, bool todas = true);
// A falha de uma execução: a de um arquivo (o modelo ou o de dados) com o nome dele.
FalhaDados FalhaDoRelatorio(const ResultadoRelatorio &r);
// O texto das janelas que avisam toda falha de impressão com "Operação não realizada.
// Verifique a impressora.": um arquivo que falta, danificado ou ocupado não põe a culpa na
// impressora, e o arquivo com problema é nomeado.
QString MensagemFalhaImpressao(const FalhaDados &falha);
// O mesmo, avisando só a falha da impressora.
inline bool AvisaFalhaImpressora(const ResultadoRelatorio &r) { return AvisaFalhaRelatorio(r, false); }

// "Deseja visualizar a impressão?": Sim tela, Não impressora, Cancelar nada.
std::optional<Destino> EscolheDestino(bool comCancelar = true);

// A impressora das execuções deste programa; a escolhida no diálogo vale para as
// impressões seguintes, sem mudar a impressora padrão da área de trabalho.
QPrinter &ImpressoraDoPrograma();
void EscolheImpressora(QWidget *pai);

// A cada página começada: o número dela e as linhas dos dados já passadas.
using ProgressoRelatorio = std::function<void(int pagina, int linhasFeitas)>;

// As páginas de um relatório dispostas uma vez para um papel: quantas são, e cada uma
// desenhada quando pedida, sem guardar as outras.
class PaginasRelatorio {
public:
    virtual ~PaginasRelatorio() = default;
    virtual int quantas() const = 0;
    // O papel, com a orientação e as margens do modelo.
    virtual QPageLayout papel() const = 0;
    // A resolução das medidas (pontos por polegada) e a área útil da página, nessa resolução.
    virtual int resolucao() const = 0;
    virtual QSize area() const = 0;
    // A página n (de 0) num pintor aberto sobre um aparelho com a resolução das medidas,
    // a partir do canto da área útil. Falso quando n não existe.
    virtual bool desenha(int n, QPainter &pintor) = 0;
};

// Um relatório pronto para desenhar em páginas.
struct RelatorioMontado {
    QString titulo;
    int linhas = 0;
    // Todas as páginas, em ordem, no aparelho (a impressora, um PDF).
    std::function<bool(QPagedPaintDevice &, const ProgressoRelatorio &)> imprime;
    bool desenha(QPagedPaintDevice &dev) const { return imprime(dev, {}); }
    // As páginas dispostas para o papel e a resolução do aparelho, que recebe o papel do
    // modelo; nada se desenha nele.
    std::function<std::unique_ptr<PaginasRelatorio>(QPagedPaintDevice &, const ProgressoRelatorio &)> dispoe;
};

// A página n gravada numa figura, nas medidas do papel (a origem no canto da área útil):
// para mostrar na tela sem desenhar as outras. Vazia quando n não existe.
QPicture GravaPagina(PaginasRelatorio &paginas, int n);

// Para onde vai o relatório montado. Os testes trocam por um que grava PDF.
class SaidaRelatorio {
public:
    virtual ~SaidaRelatorio() = default;
    virtual bool entrega(const RelatorioMontado &relatorio, Destino destino) = 0;
    // A fila que recebe o que vai à impressora (vazia: a padrão); nada quando vai a um arquivo.
    virtual std::optional<QString> fila() const { return QString(); }
};
void DefineSaidaRelatorio(SaidaRelatorio *saida);   // nulo volta à visualização/impressora
bool GravaPdf(const RelatorioMontado &relatorio, const QString &caminho);

// Os modelos de relatório que vão dentro do programa, pelo nome do arquivo.
QList<TextoDaInstalacao> ModelosDoPrograma();
// Põe na pasta do programa os modelos que faltam lá (como a partida, PoeTextosQueFaltam).
void InstalaModelos();
