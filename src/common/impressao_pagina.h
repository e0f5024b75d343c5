#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// O canal de página (impressora comum, jato de tinta ou laser): um trabalho com uma
// fonte, linhas de itens e o fim do trabalho, que manda as páginas à impressora.

// Um item de uma linha impressa: um texto, ou "ir à coluna n". Na página as colunas
// têm a largura média dos caracteres da fonte; a coluna n começa n − 1 larguras depois
// da margem, e quando a posição já passou dela o próximo item vai a ela na linha de baixo.
struct ItemPagina {
    QString texto;
    int coluna = 0;   // > 0: vá à coluna
};
using LinhaPagina = QList<ItemPagina>;

// Monta uma linha: Pagina::linha({"    Nr.: ", numero, Pagina::coluna(33), total}).
namespace Pagina {
inline ItemPagina coluna(int n) { return ItemPagina{QString(), n}; }
inline ItemPagina texto(const QString &t) { return ItemPagina{t, 0}; }
LinhaPagina linha(std::initializer_list<QString> textos);
}

// Destino das páginas. Em produção, a impressora padrão pelo QPrinter; os testes
// instalam um gravador.
class SaidaPagina {
public:
    virtual ~SaidaPagina() = default;
    // Começa o trabalho com a fonte em negrito no tamanho dado.
    virtual bool inicia(const QString &fonte, double pontos) = 0;
    virtual bool linha(const LinhaPagina &itens) = 0;
    // Termina o trabalho: as páginas vão à impressora.
    virtual bool termina() = 0;
    // A fila que recebe as páginas (vazia: a padrão); nada quando vão a um arquivo.
    virtual std::optional<QString> fila() const { return QString(); }
};

SaidaPagina &SaidaPaginaAtual();
void DefineSaidaPagina(SaidaPagina *saida);   // nulo volta à impressora padrão

// Um trabalho inteiro no canal de página: "ARIAL" negrito no tamanho dado, as linhas
// e o fim. Falso quando a impressora falhou em algum ponto.
bool ImpressaoJatoTinta(double pontos, const QList<LinhaPagina> &linhas);

// Saída de página numa impressora do QPrinter (a padrão, ou um PDF quando o nome do
// arquivo é dado). Passa de página quando a linha não cabe.
class SaidaPaginaImpressora : public SaidaPagina {
public:
    explicit SaidaPaginaImpressora(const QString &arquivoPdf = {});
    ~SaidaPaginaImpressora() override;
    bool inicia(const QString &fonte, double pontos) override;
    bool linha(const LinhaPagina &itens) override;
    bool termina() override;
    std::optional<QString> fila() const override;

private:
    struct Estado;
    Estado *e_;
};

// Onde cada item de uma linha fica: o deslocamento em linhas (0 na linha dada, 1 na de
// baixo...) e a posição horizontal. largura dá a largura de um texto na fonte;
// larguraMedia é a largura média de um caractere. quebra(texto, x) dá os pedaços de um
// texto que começa em x e o x em que os pedaços de baixo começam: o texto que passaria
// da margem continua nas linhas seguintes, e o item que vem depois segue do fim dele.
struct PosicaoItem {
    int linha = 0;
    double x = 0;
    QStringList pedacos;   // o texto, um pedaço por linha a partir desta
    double xPedacos = 0;   // onde começam os pedaços depois do primeiro
};
struct PedacosDoTexto {
    QStringList pedacos;
    double x = 0;
};
template <typename Largura, typename Quebra>
QList<PosicaoItem> PosicionaItens(const LinhaPagina &itens, Largura largura, double larguraMedia, Quebra quebra)
{
    QList<PosicaoItem> pos;
    int linha = 0;
    double x = 0;
    for (const ItemPagina &i : itens) {
        if (i.coluna > 0) {
            const double alvo = (i.coluna - 1) * larguraMedia;
            if (x > alvo)
                ++linha;
            x = alvo;
            pos << PosicaoItem{linha, x, {}, x};
            continue;
        }
        const PedacosDoTexto p = quebra(i.texto, x);
        pos << PosicaoItem{linha, x, p.pedacos, p.x};
        if (p.pedacos.size() > 1) {
            linha += int(p.pedacos.size()) - 1;
            x = p.x;
        }
        x += largura(p.pedacos.isEmpty() ? QString() : p.pedacos.last());
    }
    return pos;
}
// Sem margem: cada texto numa linha só.
template <typename Largura>
QList<PosicaoItem> PosicionaItens(const LinhaPagina &itens, Largura largura, double larguraMedia)
{
    return PosicionaItens(itens, largura, larguraMedia,
                          [](const QString &t, double x) { return PedacosDoTexto{{t}, x}; });
}

// Gravador de páginas para os testes: cada trabalho com a fonte, o tamanho e as linhas.
class SaidaPaginaGravadora : public SaidaPagina {
public:
    struct Trabalho {
        QString fonte;
        double pontos = 0;
        QList<LinhaPagina> linhas;
        bool terminado = false;
    };
    bool inicia(const QString &fonte, double pontos) override;
    bool linha(const LinhaPagina &itens) override;
    bool termina() override;
    // O texto de cada linha do último trabalho, com "{col n}" no lugar das colunas.
    QStringList textos(int trabalho = -1) const;

    QList<Trabalho> trabalhos;
    bool falhar = false;
};
