#include "common/relatorio.h"

#include "common/formatos.h"
#include "common/janelas.h"
#include "common/mensagens.h"
#include "common/selecao.h"
#include "common/tela.h"
#include "common/visualizacao.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "data/esquema.h"
#include "platform/filas_impressao.h"
#include "platform/pasta.h"
#include "platform/relogio.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrintDialog>
#include <QRawFont>
#include <QRegularExpression>
#include <QScreen>
#include <QTextLayout>

#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>

#include <zint.h>

namespace {

struct ColunaModelo {
    QString campo;
    QString titulo;
    double largura = 10;
    QString formato;      // "moeda", "estoque", "quantidade", "numero", "data", "texto"; vazio pelo tipo
    bool direita = false;
    bool total = false;
};

struct CampoRotulado {
    QString rotulo;
    QString campo;
    QString formato;
};

struct Modelo {
    QString tabela;
    QString titulo;
    QString layout = QStringLiteral("lista");   // "lista", "ficha" ou "etiquetas"
    bool paisagem = false;
    QStringList ordem;
    QString grupo;
    QString rotuloGrupo;
    QString rotuloSubtotal;                      // com texto: o total do grupo diz o grupo ("Total ENTRADA")
    bool totalGeral = true;                      // falso: os grupos não se somam num total só
    bool formulaNoTitulo = false;                // o texto da fórmula completa o título
    QList<ColunaModelo> colunas;
    bool contagem = false;
    QString campoFormula;                        // o campo de fórmula que o modelo mostra
    QString tituloCampo;                         // o título vem deste campo da primeira linha
    QString semLinhas;                           // o aviso de um relatório sem linhas
    QList<CampoRotulado> ficha;
    int etiquetasPorLinha = 3;
    int linhasDeEtiquetas = 10;
    QStringList linhasEtiqueta;                  // campos de cada linha da etiqueta
    QStringList subtitulos;                      // linhas sob o título, com {CAMPO} da primeira linha
    QStringList rodapes;                         // linhas depois dos totais, idem
    QSet<QString> barrasEtiqueta;                // os campos desenhados em código 39
    QList<CampoRotulado> cabecalho;              // da primeira linha, sob o título
    QList<CampoRotulado> resumo;                 // da primeira linha, depois dos totais
};

// [rótulo, campo] ou [rótulo, campo, formato].
QList<CampoRotulado> LeCamposRotulados(const QJsonValue &v)
{
    QList<CampoRotulado> lista;
    for (const auto &item : v.toArray()) {
        const QJsonArray a = item.toArray();
        lista.append({a.at(0).toString(), a.at(1).toString(), a.at(2).toString()});
    }
    return lista;
}

std::optional<Modelo> LeModelo(const QString &caminho, QString &erro)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("modelo não encontrado: ") + QFileInfo(caminho).fileName();
        return std::nullopt;
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
        erro = QStringLiteral("modelo ilegível: ") + QFileInfo(caminho).fileName();
        return std::nullopt;
    }
    const QJsonObject o = doc.object();
    Modelo m;
    m.tabela = o.value(QStringLiteral("tabela")).toString();
    m.titulo = o.value(QStringLiteral("titulo")).toString();
    m.layout = o.value(QStringLiteral("layout")).toString(QStringLiteral("lista"));
    m.paisagem = o.value(QStringLiteral("orientacao")).toString() == QLatin1String("paisagem");
    for (const auto &v : o.value(QStringLiteral("ordem")).toArray())
        m.ordem << v.toString();
    m.grupo = o.value(QStringLiteral("grupo")).toString();
    m.rotuloGrupo = o.value(QStringLiteral("rotuloGrupo")).toString();
    m.rotuloSubtotal = o.value(QStringLiteral("rotuloSubtotal")).toString();
    m.totalGeral = o.value(QStringLiteral("totalGeral")).toBool(true);
    m.formulaNoTitulo = o.value(QStringLiteral("formulaNoTitulo")).toBool();
    m.contagem = o.value(QStringLiteral("contagem")).toBool();
    m.campoFormula = o.value(QStringLiteral("formula")).toString();
    m.tituloCampo = o.value(QStringLiteral("tituloCampo")).toString();
    m.semLinhas = o.value(QStringLiteral("semLinhas")).toString();
    for (const auto &v : o.value(QStringLiteral("colunas")).toArray()) {
        const QJsonObject c = v.toObject();
        ColunaModelo col;
        col.campo = c.value(QStringLiteral("campo")).toString();
        col.titulo = c.value(QStringLiteral("titulo")).toString();
        col.largura = c.value(QStringLiteral("largura")).toDouble(10);
        col.formato = c.value(QStringLiteral("formato")).toString();
        col.direita = c.value(QStringLiteral("alinha")).toString() == QLatin1String("direita");
        col.total = c.value(QStringLiteral("total")).toBool();
        m.colunas << col;
    }
    m.ficha = LeCamposRotulados(o.value(QStringLiteral("ficha")));
    for (const auto &v : o.value(QStringLiteral("subtitulo")).toArray())
        m.subtitulos << v.toString();
    for (const auto &v : o.value(QStringLiteral("rodape")).toArray())
        m.rodapes << v.toString();
    m.cabecalho = LeCamposRotulados(o.value(QStringLiteral("cabecalho")));
    m.resumo = LeCamposRotulados(o.value(QStringLiteral("resumo")));
    const QJsonObject et = o.value(QStringLiteral("etiquetas")).toObject();
    m.etiquetasPorLinha = et.value(QStringLiteral("porLinha")).toInt(3);
    m.linhasDeEtiquetas = et.value(QStringLiteral("linhas")).toInt(10);
    // Um campo da etiqueta é o nome, ou {"campo": nome, "barras": "code39"}.
    for (const auto &v : et.value(QStringLiteral("campos")).toArray()) {
        const QString campo = v.isObject() ? v.toObject().value(QStringLiteral("campo")).toString() : v.toString();
        m.linhasEtiqueta << campo;
        if (v.isObject() && v.toObject().value(QStringLiteral("barras")).toString() == QLatin1String("code39"))
            m.barrasEtiqueta << campo;
    }
    if (m.tabela.isEmpty()) {
        erro = QStringLiteral("modelo sem tabela: ") + QFileInfo(caminho).fileName();
        return std::nullopt;
    }
    return m;
}

// "CAMPO = 'texto'": o nome e o texto; nada quando a forma não confere.
std::optional<QPair<QString, QString>> LeFormula(const QString &f)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*'(.*)'\\s*$"),
                                       QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(f);
    if (!m.hasMatch())
        return std::nullopt;
    return QPair<QString, QString>(m.captured(1), m.captured(2));
}

struct Dados {
    QStringList nomes;                  // colunas lidas, nomes canônicos
    QList<TipoColuna> tipos;
    QList<QVariantList> linhas;
    int indice(const QString &campo) const
    {
        for (int i = 0; i < nomes.size(); ++i)
            if (nomes[i].compare(campo, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

// {CAMPO} numa linha de texto do modelo.
const QRegularExpression &CampoNoTexto()
{
    static const QRegularExpression campo(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
    return campo;
}

// Os campos que o modelo mostra, soma, agrupa ou cita nos seus textos, em maiúsculas.
QSet<QString> CamposDoModelo(const Modelo &m)
{
    QStringList campos{m.grupo, m.tituloCampo};
    for (const ColunaModelo &c : m.colunas)
        campos << c.campo;
    for (const QList<CampoRotulado> *lista : {&m.ficha, &m.cabecalho, &m.resumo})
        for (const CampoRotulado &c : *lista)
            campos << c.campo;
    campos << m.linhasEtiqueta;
    for (const QString &texto : m.subtitulos + m.rodapes)
        for (auto it = CampoNoTexto().globalMatch(texto); it.hasNext();)
            campos << it.next().captured(1);
    QSet<QString> usados;
    for (const QString &c : std::as_const(campos))
        if (!c.isEmpty())
            usados.insert(c.toUpper());
    return usados;
}

QString Formata(const QVariant &v, TipoColuna tipo, const QString &formato)
{
    if (v.isNull())
        return {};
    const QString f = formato.isEmpty() ? (tipo == TipoColuna::Valor ? QStringLiteral("moeda")
                                           : tipo == TipoColuna::Data ? QStringLiteral("data")
                                                                      : QStringLiteral("texto"))
                                        : formato;
    if (f == QLatin1String("data"))
        return DataBr(DataDoBanco(v));
    // Um número guardado como texto ("12,5") pode se mostrar como dinheiro.
    if (tipo == TipoColuna::Texto && f == QLatin1String("moeda")) {
        const auto m = LeValor(v.toString());
        return m ? FormataMoeda(*m) : v.toString();
    }
    if (tipo == TipoColuna::Valor) {
        const Moeda m = ValorOuZero(v);
        if (f == QLatin1String("estoque"))
            return FormataEstoque(m);
        if (f == QLatin1String("quantidade"))
            return FormataQuantidade(m);
        if (f == QLatin1String("numero"))
            return FormataNumero(m);
        return FormataMoeda(m);
    }
    return v.toString();
}

QString NomeEmpresa()
{
    Banco b = AbreArquivo(Arquivo::C15);
    const auto v = b.valor(QStringLiteral("SELECT NOME FROM C15 ORDER BY NOME COLLATE IGNORACASO"));
    return v ? TextoDoBanco(*v) : QString();
}

// Os "*" de início e fim que as fontes de código 39 pedem não são dados do código.
QString SemMolduraCode39(const QString &texto)
{
    if (texto.size() >= 2 && texto.startsWith(QLatin1Char('*')) && texto.endsWith(QLatin1Char('*')))
        return texto.mid(1, texto.size() - 2);
    return texto;
}

// Código 39 desenhado pelo zint na área, barras pretas em módulos de no máximo meio
// milímetro, centradas. Falso quando o texto não cabe no código 39.
bool DesenhaCode39(QPainter &p, const QRectF &area, double meioMilimetro, const QString &texto)
{
    if (texto.isEmpty())
        return false;
    zint_symbol *simbolo = ZBarcode_Create();
    if (!simbolo)
        return false;
    simbolo->symbology = BARCODE_CODE39;
    simbolo->show_hrt = 0;
    const QByteArray dados = texto.toUtf8();
    const bool ok = ZBarcode_Encode(simbolo, reinterpret_cast<const unsigned char *>(dados.constData()), int(dados.size()))
            < ZINT_ERROR
        && ZBarcode_Buffer_Vector(simbolo, 0) < ZINT_ERROR && simbolo->vector && simbolo->vector->width > 0;
    if (ok) {
        const zint_vector *v = simbolo->vector;
        const double ex = qMin(area.width() / v->width, meioMilimetro);
        const double ey = area.height() / v->height;
        const double x0 = area.left() + (area.width() - v->width * ex) / 2;
        for (const zint_vector_rect *r = v->rectangles; r; r = r->next)
            p.fillRect(QRectF(x0 + r->x * ex, area.top() + r->y * ey, r->width * ex, r->height * ey), Qt::black);
    }
    ZBarcode_Delete(simbolo);
    return ok;
}

// O título do relatório: o do campo da primeira linha, quando o modelo o pede e o
// campo tem texto; senão o fixo do modelo.
QString TituloDosDados(const Modelo &m, const Dados &d)
{
    if (m.tituloCampo.isEmpty() || d.linhas.isEmpty())
        return m.titulo;
    const int i = d.indice(m.tituloCampo);
    const QString t = i < 0 ? QString() : Formata(d.linhas.first()[i], d.tipos[i], {}).trimmed();
    return t.isEmpty() ? m.titulo : t;
}

// A ampulheta enquanto os dados são lidos e as páginas desenhadas, sem apagar a de quem
// chamou: a visualização desenha dentro da sua janela, e um relatório grande demora.
std::optional<AmpulhetaAcesa> AmpulhetaDoRelatorio()
{
    return Ampulheta::ligada() ? std::optional<AmpulhetaAcesa>() : std::optional<AmpulhetaAcesa>(std::in_place);
}

struct ChaveCelula {
    QString texto;
    int largura;
    int fonte;
    bool direita;
    int alturaMaxima;
    bool operator==(const ChaveCelula &o) const = default;
};
size_t qHash(const ChaveCelula &c, size_t semente = 0)
{
    return qHashMulti(semente, c.texto, c.largura, c.fonte, c.direita, c.alturaMaxima);
}

// Soma às somas de cada coluna com total o valor da linha.
void SomaTotais(const Modelo &m, const Dados &d, QList<Moeda> &somas, const QVariantList &linha)
{
    for (int k = 0; k < m.colunas.size(); ++k) {
        const int i = d.indice(m.colunas[k].campo);
        if (m.colunas[k].total && i >= 0)
            somas[k] += d.tipos[i] == TipoColuna::Texto ? LeValorOuZero(linha[i].toString()) : ValorOuZero(linha[i]);
    }
}

// O papel do modelo posto no aparelho: a orientação do modelo e margens de 12 mm.
QPageLayout PoePapel(const Modelo &m, QPagedPaintDevice &dev)
{
    QPageLayout layout = dev.pageLayout();
    layout.setOrientation(m.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
    layout.setMargins(QMarginsF(12, 12, 12, 12));
    layout.setUnits(QPageLayout::Millimeter);
    dev.setPageLayout(layout);
    return layout;
}

// O que a lista soma de linha em linha.
struct SomasLista {
    QString grupoAtual;
    bool primeiro = true;
    QList<Moeda> geral, parcial;
    int nGeral = 0, nParcial = 0;
};

// Onde uma página começa: a volta dos dados em que ela começou, com a posição e as somas
// do começo dessa volta. Dali o desenho se refaz sem passar pelas páginas de antes.
struct Retomada {
    qsizetype linha = 0;
    int pagina = 0;   // as páginas começadas antes da volta
    int y = 0;
    SomasLista somas;
};

// Desenho em páginas: cabeçalho, colunas, grupos, totais e número da página. Desenha
// tudo num aparelho, ou só mede (dispõe) as páginas, ou desenha uma página só.
class Desenhista {
public:
    Desenhista(const Modelo &m, const Dados &d, QString empresa, QString textoFormula, QString titulo)
        : m_(m), d_(d), empresa_(std::move(empresa)), formula_(std::move(textoFormula)), titulo_(std::move(titulo))
    {
    }

    bool desenha(QPagedPaintDevice &dev, const ProgressoRelatorio &progresso)
    {
        const QPageLayout layout = PoePapel(m_, dev);
        QPainter p;
        if (!p.begin(&dev))
            return false;
        comeca(p, layout.paintRectPixels(dev.logicalDpiX()).size());
        paginado_ = &dev;
        progresso_ = progresso;
        percorre(inicio());
        p.end();
        paginado_ = nullptr;
        return true;
    }

    // As páginas medidas sem desenhar nada: onde cada uma começa.
    QList<Retomada> dispoe(QPaintDevice &medidas, QSize area, const ProgressoRelatorio &progresso)
    {
        QList<Retomada> marcas;
        QPainter p;
        if (!p.begin(&medidas))
            return marcas;
        comeca(p, area);
        mudo_ = true;
        marcas_ = &marcas;
        progresso_ = progresso;
        percorre(inicio());
        p.end();
        marcas_ = nullptr;
        progresso_ = {};
        return marcas;
    }

    // A página n (de 0), que começa em 'r', no pintor aberto; as larguras das colunas são
    // as da disposição.
    void desenhaPagina(QPainter &p, QSize area, const Retomada &r, int n, const QList<int> &larguras)
    {
        comeca(p, area);
        larguras_ = larguras;
        repartido_ = true;
        alvo_ = n + 1;
        mudo_ = true;
        percorre(r);
    }

    const QList<int> &larguras() const { return larguras_; }

private:
    void comeca(QPainter &p, QSize area)
    {
        p_ = &p;
        dev_ = p.device();
        largura_ = area.width();
        altura_ = area.height();
        pagina_ = 0;
        y_ = 0;
        alvo_ = 0;
        mudo_ = false;
        parar_ = false;
    }

    Retomada inicio() const
    {
        Retomada r;
        r.somas.geral = r.somas.parcial = QList<Moeda>(m_.colunas.size());
        return r;
    }

    void percorre(const Retomada &r)
    {
        pagina_ = r.pagina;
        y_ = r.y;
        somas_ = r.somas;
        topo_ = r;
        fonte(9);
        if (m_.layout == QLatin1String("etiquetas"))
            etiquetas(r.linha);
        else if (m_.layout == QLatin1String("ficha"))
            ficha(r.linha);
        else
            lista(r.linha);
    }

    // O começo da volta da linha i: a retomada das páginas que começarem nela.
    void marcaVolta(qsizetype i) { topo_ = {i, pagina_, y_, somas_}; }

    // Uma página começa: a anterior se fecha no aparelho; ao desenhar uma página só, o que
    // vem antes dela não se desenha e o que vem depois para.
    void comecaPagina()
    {
        if (pagina_ > 0 && paginado_)
            paginado_->newPage();
        ++pagina_;
        if (marcas_)
            marcas_->append(topo_);
        if (alvo_ > 0) {
            mudo_ = pagina_ != alvo_;
            parar_ = pagina_ > alvo_;
        }
        if (progresso_)
            progresso_(pagina_, int(topo_.linha));
    }

    void traco(int x1, int y1, int x2, int y2)
    {
        if (!mudo_)
            p_->drawLine(x1, y1, x2, y2);
    }

    int mm(double v) const { return int(v * dev_->logicalDpiX() / 25.4); }

    void fonte(double pontos, bool negrito = false)
    {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(pontos);
        f.setBold(negrito);
        p_->setFont(f);
        altLinha_ = QFontMetrics(f, dev_).height();
    }

    void novaPagina()
    {
        comecaPagina();
        y_ = 0;
        fonte(8);
        const QString emitido = QStringLiteral("Emitido em %1    Página %2").arg(DataBr(Relogio::hoje())).arg(pagina_);
        texto(0, largura_, emitido, Qt::AlignRight);
        // O nome da empresa fica à esquerda da data, sem passar por cima dela: o comprido
        // sai numa fonte menor e, se nem assim couber, continua na linha de baixo.
        const int livre = largura_ - p_->fontMetrics().horizontalAdvance(emitido) - mm(3);
        double pontos = 12;
        fonte(pontos, true);
        while (pontos > 9 && p_->fontMetrics().horizontalAdvance(empresa_) > livre)
            fonte(pontos -= 0.5, true);
        y_ += paragrafo(0, livre, empresa_, Qt::AlignLeft);
        fonte(11, true);
        y_ += paragrafo(0, largura_, titulo_, Qt::AlignLeft);
        for (const QString &s : m_.subtitulos)
            linhaDosDados(s, 9, false);
        if (!formula_.isEmpty()) {
            fonte(9);
            y_ += paragrafo(0, largura_, formula_, Qt::AlignLeft);
        }
        pares(m_.cabecalho, Qt::AlignLeft);
        y_ += mm(2);
        if (m_.layout == QLatin1String("lista") && !m_.colunas.isEmpty()) {
            fonte(9, true);
            // Os títulos das colunas se cortam no que sobra da página, deixando lugar para
            // uma linha: o título mais alto que a página pediria página nova sem fim.
            const int sobra = altura_ - y_ - mm(1) - 2 * altLinha_;
            linhaColunas([](const ColunaModelo &c) { return c.titulo; }, qMax(altLinha_, sobra));
            traco(0, y_ + 1, largura_, y_ + 1);
            y_ += mm(1);
        }
        fonte(9);
    }

    void texto(int x, int w, const QString &t, Qt::Alignment a)
    {
        if (!mudo_)
            p_->drawText(QRect(x, y_, w, altLinha_), int(a | Qt::AlignVCenter) | Qt::TextSingleLine, t);
    }

    // O texto quebrado em linhas na largura, nas palavras (numa palavra que não cabe, onde
    // for preciso): nada se corta. Desenha só quando pedido; devolve a altura, ao menos uma linha.
    int paragrafo(int x, int w, const QString &t, Qt::Alignment a, bool desenha = true)
    {
        QTextLayout layout(t, p_->font(), dev_);
        QTextOption opcao(a);
        opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opcao);
        layout.beginLayout();
        qreal altura = 0;
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(w);
            l.setPosition(QPointF(0, altura));
            altura += l.height();
        }
        layout.endLayout();
        if (desenha && !mudo_)
            layout.draw(p_, QPointF(x, y_));
        return qMax(altLinha_, int(std::ceil(altura)));
    }

    // Uma linha da lista: a célula que não cabe na sua coluna continua nas linhas de baixo,
    // e a linha toda fica da altura da mais alta, na mesma página. Com 'alturaMaxima', o que
    // passa dela se corta e a linha fica onde está.
    void linhaColunas(const std::function<QString(const ColunaModelo &)> &valor, int alturaMaxima = 0)
    {
        double soma = 0;
        for (const auto &c : m_.colunas)
            soma += c.largura;
        const int espaco = mm(1.5);
        QList<Celula> celulas;
        QList<int> larguras;
        int altura = altLinha_;
        for (int k = 0; k < m_.colunas.size(); ++k) {
            const int w = k < larguras_.size() ? larguras_[k] : int(largura_ * m_.colunas[k].largura / soma);
            larguras << w;
            celulas << compoe(valor(m_.colunas[k]), w - espaco, m_.colunas[k].direita, alturaMaxima);
            altura = qMax(altura, int(std::ceil(celulas.last().altura)));
        }
        if (altura > altLinha_ && alturaMaxima == 0)
            garante(altura);
        if (mudo_) {
            y_ += altura;
            return;
        }
        // A linha inteira sai numa corrida de glifos por fonte: menos trabalho por célula.
        QGlyphRun junta;
        QList<quint32> glifos;
        QList<QPointF> posicoes;
        auto desenhaJunta = [&] {
            if (glifos.isEmpty())
                return;
            junta.setGlyphIndexes(glifos);
            junta.setPositions(posicoes);
            p_->drawGlyphRun(QPointF(), junta);
            glifos.clear();
            posicoes.clear();
        };
        double x = 0;
        for (int k = 0; k < m_.colunas.size(); ++k) {
            const Celula &cel = celulas[k];
            const int w = larguras[k];
            const QPointF origem(m_.colunas[k].direita ? x + w - espaco - cel.largura : x,
                                 y_ + qMax(0.0, (altLinha_ - cel.altura) / 2));
            for (const QGlyphRun &g : cel.corridas) {
                if (g.rawFont() != junta.rawFont()) {
                    desenhaJunta();
                    junta.setRawFont(g.rawFont());
                }
                glifos += g.glyphIndexes();
                for (const QPointF &pos : g.positions())
                    posicoes << origem + pos;
            }
            x += w;
        }
        desenhaJunta();
        y_ += altura;
    }

    // Uma célula composta uma vez só: o texto cortado à largura e os seus glifos. As
    // mesmas palavras (divisões, marcas, valores) voltam a cada página, e compor custa.
    struct Celula {
        QList<QGlyphRun> corridas;
        qreal largura = 0;
        qreal altura = 0;
    };

    const Celula &compoe(const QString &t, int largura, bool direita, int alturaMaxima)
    {
        const QFont &f = p_->font();
        const ChaveCelula chave{t, largura, int(f.pointSizeF() * 10) * 2 + (f.bold() ? 1 : 0), direita, alturaMaxima};
        auto i = celulas_.find(chave);
        if (i != celulas_.end())
            return *i;
        if (!fonteCrua_.isValid() || fonteDaCrua_ != chave.fonte) {
            fonteCrua_ = QRawFont::fromFont(f);
            fonteDaCrua_ = chave.fonte;
        }
        std::optional<Celula> c = compoeDireto(t, largura);
        if (!c)
            c = compoeComLayout(t, largura, direita, alturaMaxima);
        if (celulas_.size() >= 20000)   // a memória não cresce com o relatório
            celulas_.clear();
        return *celulas_.insert(chave, *c);
    }

    // O caso comum: todos os caracteres na fonte e o texto cabe; glifo a glifo, sem
    // passar pelo layout de texto.
    std::optional<Celula> compoeDireto(const QString &t, int largura) const
    {
        const QList<quint32> glifos = fonteCrua_.glyphIndexesForString(t);
        if (glifos.contains(0))
            return std::nullopt;
        Celula c;
        QList<QPointF> posicoes;
        posicoes.reserve(glifos.size());
        for (const QPointF &a : fonteCrua_.advancesForGlyphIndexes(glifos)) {
            posicoes << QPointF(c.largura, fonteCrua_.ascent());
            c.largura += a.x();
        }
        if (c.largura > largura)
            return std::nullopt;
        c.altura = fonteCrua_.ascent() + fonteCrua_.descent();
        QGlyphRun g;
        g.setRawFont(fonteCrua_);
        g.setGlyphIndexes(glifos);
        g.setPositions(posicoes);
        c.corridas << g;
        return c;
    }

    // O texto que não cabe na largura, quebrado em linhas (nas palavras; numa palavra que
    // não cabe, onde for preciso), ou que pede outra fonte. Nada se corta, a não ser as
    // linhas que passariam de 'alturaMaxima' (quando dada; a primeira fica sempre).
    Celula compoeComLayout(const QString &t, int largura, bool direita, int alturaMaxima) const
    {
        QTextLayout layout(t, p_->font(), dev_);
        QTextOption opcao(direita ? Qt::AlignRight : Qt::AlignLeft);
        opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opcao);
        layout.beginLayout();
        Celula c;
        int fim = -1;   // o fim do texto que fica; -1 é o texto todo
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(largura);
            l.setPosition(QPointF(0, c.altura));
            if (alturaMaxima > 0 && c.altura > 0 && c.altura + l.height() > alturaMaxima) {
                fim = l.textStart();
                break;
            }
            c.altura += l.height();
            c.largura = qMax(c.largura, l.naturalTextWidth());
        }
        layout.endLayout();
        // À direita, cada linha se alinha dentro da coluna inteira.
        if (direita)
            c.largura = largura;
        c.corridas = fim < 0 ? layout.glyphRuns() : layout.glyphRuns(0, fim);
        return c;
    }

    // A largura do texto na fonte do pintor, como a célula composta a mede.
    qreal mede(const QString &t)
    {
        const QFont &f = p_->font();
        const int chave = int(f.pointSizeF() * 10) * 2 + (f.bold() ? 1 : 0);
        if (!fonteCrua_.isValid() || fonteDaCrua_ != chave) {
            fonteCrua_ = QRawFont::fromFont(f);
            fonteDaCrua_ = chave;
        }
        const QList<quint32> glifos = fonteCrua_.glyphIndexesForString(t);
        if (glifos.contains(0))
            return p_->fontMetrics().horizontalAdvance(t);
        qreal largura = 0;
        for (const QPointF &a : fonteCrua_.advancesForGlyphIndexes(glifos))
            largura += a.x();
        return largura;
    }

    // As larguras das colunas: as do modelo, em proporção à página; a coluna cujo texto mais
    // largo (título, células e total) não cabe na sua recebe o que sobra nas que têm folga,
    // sem que estas cortem o que mostram.
    void reparteColunas()
    {
        const int n = int(m_.colunas.size());
        double soma = 0;
        for (const auto &c : m_.colunas)
            soma += c.largura;
        const int espaco = mm(1.5) + 1;
        QList<double> base(n), pede(n, 0.0);
        QList<Moeda> totais(n);
        for (const QVariantList &linha : d_.linhas)
            SomaTotais(m_, d_, totais, linha);
        fonte(9, true);
        bool algumTotal = false;
        for (int k = 0; k < n; ++k) {
            const ColunaModelo &c = m_.colunas[k];
            base[k] = largura_ * c.largura / soma;
            pede[k] = mede(c.titulo);
            if (c.total)
                pede[k] = qMax(pede[k], mede(textoDoTotal(c, totais[k])));
            algumTotal = algumTotal || c.total;
        }
        // A linha dos totais diz na primeira coluna de que são: "Total geral", o grupo.
        if (algumTotal && n > 0) {
            if (m_.totalGeral)
                pede[0] = qMax(pede[0], mede(QStringLiteral("Total geral")));
            const int grupo = m_.grupo.isEmpty() ? -1 : d_.indice(m_.grupo);
            QSet<QString> grupos;
            for (const QVariantList &linha : d_.linhas)
                if (grupo >= 0)
                    grupos.insert(linha[grupo].toString());
            for (const QString &g : std::as_const(grupos))
                pede[0] = qMax(pede[0], mede(rotuloSubtotal(g)));
        }
        fonte(9);
        // As mesmas palavras voltam a cada linha: cada texto se mede uma vez.
        QList<QSet<QString>> medidos(n);
        for (const QVariantList &linha : d_.linhas)
            for (int k = 0; k < n; ++k) {
                const QString t = celula(linha, m_.colunas[k]);
                if (!medidos[k].contains(t)) {
                    medidos[k].insert(t);
                    pede[k] = qMax(pede[k], mede(t));
                }
            }
        for (int k = 0; k < n; ++k)
            pede[k] += espaco;
        // Números e datas não se quebram: as suas colunas recebem primeiro o que pedem, da
        // folga das outras e, faltando, da largura das de texto, que continuam embaixo.
        QList<bool> rigida(n);
        for (int k = 0; k < n; ++k) {
            const int i = d_.indice(m_.colunas[k].campo);
            rigida[k] = m_.colunas[k].direita || (i >= 0 && d_.tipos[i] != TipoColuna::Texto);
        }
        QList<double> w = base;
        auto tiraDaFolga = [&](double quanto) {
            double folga = 0;
            for (int k = 0; k < n; ++k)
                folga += qMax(0.0, w[k] - pede[k]);
            const double usa = qMin(folga, quanto);
            for (int k = 0; k < n && usa > 0; ++k)
                if (w[k] > pede[k])
                    w[k] -= (w[k] - pede[k]) * usa / folga;
            return usa;
        };
        auto da = [&](bool rigidas) {
            double falta = 0;
            for (int k = 0; k < n; ++k)
                if (rigida[k] == rigidas)
                    falta += qMax(0.0, pede[k] - w[k]);
            if (falta <= 0)
                return;
            double tem = tiraDaFolga(falta);
            if (rigidas && tem < falta) {
                double cede = 0;
                for (int k = 0; k < n; ++k)
                    if (!rigida[k])
                        cede += w[k] / 2;
                const double tira = qMin(falta - tem, cede);
                for (int k = 0; k < n && tira > 0; ++k)
                    if (!rigida[k])
                        w[k] -= w[k] / 2 * tira / cede;
                tem += qMax(0.0, tira);
            }
            for (int k = 0; k < n; ++k)
                if (rigida[k] == rigidas && pede[k] > w[k])
                    w[k] += (pede[k] - w[k]) * tem / falta;
        };
        da(true);
        da(false);
        larguras_.clear();
        for (int k = 0; k < n; ++k)
            larguras_ << int(w[k]);
        repartido_ = true;
    }

    // Uma linha de texto com {CAMPO} trocado pelo valor da primeira linha dos dados; não
    // se desenha quando nenhum campo tem valor.
    void linhaDosDados(const QString &modelo, double pontos, bool negrito)
    {
        QString t = modelo;
        bool algum = false, temCampo = false;
        auto it = CampoNoTexto().globalMatch(modelo);
        while (it.hasNext()) {
            const auto m = it.next();
            temCampo = true;
            const int i = d_.indice(m.captured(1));
            const QString v = (i < 0 || d_.linhas.isEmpty()) ? QString() : Formata(d_.linhas.first()[i], d_.tipos[i], {});
            algum = algum || !v.trimmed().isEmpty();
            t.replace(m.captured(0), v);
        }
        // Uma linha de texto fixo sai sempre; uma com campos, só quando algum tem valor.
        if (temCampo && !algum)
            return;
        fonte(pontos, negrito);
        y_ += paragrafo(0, largura_, t, Qt::AlignLeft);
        fonte(9);
    }

    // "Rótulo: valor" dos campos da primeira linha, quantos couberem em cada linha.
    void pares(const QList<CampoRotulado> &lista, Qt::Alignment alinha)
    {
        if (lista.isEmpty() || d_.linhas.isEmpty())
            return;
        fonte(9);
        const QString separa = QStringLiteral("    ");
        QString linha;
        auto escreve = [&] {
            y_ += paragrafo(0, largura_, linha, alinha);
            linha.clear();
        };
        for (const CampoRotulado &c : lista) {
            const int i = d_.indice(c.campo);
            const QString par = c.rotulo + QStringLiteral(": ")
                + (i < 0 ? QString() : Formata(d_.linhas.first()[i], d_.tipos[i], c.formato));
            const QString junto = linha.isEmpty() ? par : linha + separa + par;
            if (!linha.isEmpty() && p_->fontMetrics().horizontalAdvance(junto) > largura_)
                escreve();
            linha = linha.isEmpty() ? par : junto;
        }
        if (!linha.isEmpty())
            escreve();
    }

    void garante(int altura)
    {
        if (pagina_ == 0 || y_ + altura > altura_)
            novaPagina();
    }

    QString celula(const QVariantList &linha, const ColunaModelo &c) const
    {
        const int i = d_.indice(c.campo);
        return i < 0 ? QString() : Formata(linha[i], d_.tipos[i], c.formato);
    }

    void totais(const QString &rotulo, const QList<Moeda> &somas, int contagem)
    {
        fonte(9, true);
        garante(altLinha_ * 2);
        traco(0, y_, largura_, y_);
        int k = 0;
        bool algum = false;
        for (const auto &c : m_.colunas)
            algum = algum || c.total;
        if (algum) {
            linhaColunas([&](const ColunaModelo &c) {
                const int idx = k++;
                if (idx == 0)
                    return rotulo;
                return c.total ? textoDoTotal(c, somas[idx]) : QString();
            });
        }
        if (m_.contagem) {
            texto(0, largura_, QStringLiteral("Quantidade de registros: %1").arg(contagem), Qt::AlignLeft);
            y_ += altLinha_;
        }
        fonte(9);
    }

    QString textoDoTotal(const ColunaModelo &c, const Moeda &soma) const
    {
        const int i = d_.indice(c.campo);
        const TipoColuna t = i < 0 ? TipoColuna::Valor : d_.tipos[i];
        if (t == TipoColuna::Texto)
            return FormataMoeda(soma);
        return Formata(ValorParaBanco(soma), t, c.formato);
    }

    QString rotuloSubtotal(const QString &grupo) const
    {
        return m_.rotuloSubtotal.isEmpty() ? QStringLiteral("Subtotal") : m_.rotuloSubtotal + grupo;
    }

    void lista(qsizetype desde)
    {
        const int grupo = m_.grupo.isEmpty() ? -1 : d_.indice(m_.grupo);
        SomasLista &s = somas_;
        QList<Moeda> &geral = s.geral, &parcial = s.parcial;
        int &nGeral = s.nGeral, &nParcial = s.nParcial;
        QString &grupoAtual = s.grupoAtual;
        bool &primeiro = s.primeiro;
        if (!repartido_)
            reparteColunas();
        if (pagina_ == 0)
            garante(0);
        auto soma = [&](QList<Moeda> &total, const QVariantList &linha) { SomaTotais(m_, d_, total, linha); };
        for (qsizetype i = desde; i < d_.linhas.size() && !parar_; ++i) {
            marcaVolta(i);
            const QVariantList &linha = d_.linhas[i];
            if (grupo >= 0) {
                const QString g = linha[grupo].toString();
                if (primeiro || g != grupoAtual) {
                    if (!primeiro)
                        totais(rotuloSubtotal(grupoAtual), parcial, nParcial);
                    parcial = QList<Moeda>(m_.colunas.size());
                    nParcial = 0;
                    grupoAtual = g;
                    fonte(10, true);
                    const QString rotulo = m_.rotuloGrupo + g;
                    garante(altLinha_ * 2 + paragrafo(0, largura_, rotulo, Qt::AlignLeft, false));
                    y_ += mm(1);
                    y_ += paragrafo(0, largura_, rotulo, Qt::AlignLeft);
                    fonte(9);
                }
            }
            primeiro = false;
            garante(altLinha_);
            linhaColunas([&](const ColunaModelo &c) { return celula(linha, c); });
            soma(geral, linha);
            soma(parcial, linha);
            ++nGeral;
            ++nParcial;
        }
        if (parar_)
            return;
        marcaVolta(d_.linhas.size());
        if (primeiro && !m_.semLinhas.isEmpty()) {
            y_ += mm(2);
            texto(0, largura_, m_.semLinhas, Qt::AlignLeft);
            y_ += altLinha_ + mm(2);
        }
        if (grupo >= 0 && !primeiro)
            totais(rotuloSubtotal(grupoAtual), parcial, nParcial);
        if (m_.totalGeral)
            totais(QStringLiteral("Total geral"), geral, nGeral);
        if (!m_.rodapes.isEmpty()) {
            garante(altLinha_ * (int(m_.rodapes.size()) + 1));
            y_ += mm(2);
            for (const QString &r : m_.rodapes)
                linhaDosDados(r, 10, true);
        }
        if (!m_.resumo.isEmpty()) {
            garante(altLinha_ * int(m_.resumo.size() + 1));
            y_ += mm(1);
            pares(m_.resumo, Qt::AlignRight);
        }
    }

    void ficha(qsizetype desde)
    {
        if (pagina_ == 0)
            garante(0);
        for (qsizetype i = desde; i < d_.linhas.size() && !parar_; ++i) {
            marcaVolta(i);
            const QVariantList &linha = d_.linhas[i];
            // A ficha fica inteira numa página; o valor comprido continua nas linhas de baixo.
            QStringList valores;
            int altura = altLinha_;
            fonte(9);
            for (const CampoRotulado &c : m_.ficha) {
                const int i = d_.indice(c.campo);
                valores << (i < 0 ? QString() : Formata(linha[i], d_.tipos[i], c.formato))
                               .split(QLatin1Char('\n'))
                               .join(QStringLiteral(" / "));
                altura += paragrafo(largura_ / 4, largura_ * 3 / 4, valores.last(), Qt::AlignLeft, false);
            }
            garante(altura);
            for (int k = 0; k < m_.ficha.size(); ++k) {
                fonte(9, true);
                texto(0, largura_ / 4, m_.ficha[k].rotulo, Qt::AlignLeft);
                fonte(9);
                y_ += paragrafo(largura_ / 4, largura_ * 3 / 4, valores[k], Qt::AlignLeft);
            }
            traco(0, y_ + altLinha_ / 2, largura_, y_ + altLinha_ / 2);
            y_ += altLinha_;
        }
        if (parar_)
            return;
        marcaVolta(d_.linhas.size());
        if (m_.contagem) {
            texto(0, largura_, QStringLiteral("Quantidade de registros: %1").arg(d_.linhas.size()), Qt::AlignLeft);
            y_ += altLinha_;
        }
    }

    // Uma etiqueta a partir de y_: os textos quebrados na largura, o código de barras
    // desenhado. Só mede quando não desenha; devolve a altura.
    int etiqueta(const QVariantList &linha, int x, int w, bool desenha)
    {
        const int topo = y_;
        for (const QString &campo : m_.linhasEtiqueta) {
            const int i = d_.indice(campo);
            const QString valor = i < 0 ? QString() : Formata(linha[i], d_.tipos[i], {});
            if (m_.barrasEtiqueta.contains(campo)) {
                const QString codigo = SemMolduraCode39(valor);
                const QRectF barras(x, y_, w, mm(10));
                if (!desenha || DesenhaCode39(*p_, barras, mm(0.5), codigo))
                    y_ += int(barras.height()) + mm(0.5);
                y_ += paragrafo(x, w, codigo, Qt::AlignHCenter, desenha);
            } else
                y_ += paragrafo(x, w, valor, Qt::AlignLeft, desenha);
        }
        const int altura = y_ - topo;
        y_ = topo;
        return altura;
    }

    // Etiquetas em folha: colunas e linhas fixas por página, sem cabeçalho. O endereço que
    // não cabe numa linha continua na de baixo, e a etiqueta que passaria da sua altura sai
    // numa fonte menor.
    void etiquetas(qsizetype desde)
    {
        const int porLinha = qMax(1, m_.etiquetasPorLinha);
        const int linhas = qMax(1, m_.linhasDeEtiquetas);
        const int w = largura_ / porLinha;
        const int h = altura_ / linhas;
        for (qsizetype n = desde; n < d_.linhas.size(); ++n) {
            marcaVolta(n);
            const int naPagina = int(n % (porLinha * linhas));
            if (naPagina == 0)
                comecaPagina();
            if (parar_)
                return;
            if (mudo_)
                continue;
            const QVariantList &linha = d_.linhas[n];
            const int x = (naPagina % porLinha) * w + mm(3);
            y_ = (naPagina / porLinha) * h + mm(3);
            double pontos = 8;
            fonte(pontos);
            while (pontos > 5 && etiqueta(linha, x, w - mm(6), false) > h - mm(4))
                fonte(pontos -= 0.5);
            etiqueta(linha, x, w - mm(6), true);
        }
        if (d_.linhas.isEmpty() && pagina_ == 0)
            comecaPagina();
    }

    const Modelo &m_;
    const Dados &d_;
    QString empresa_, formula_, titulo_;
    QPaintDevice *dev_ = nullptr;
    QPagedPaintDevice *paginado_ = nullptr;   // ao desenhar tudo: o aparelho das páginas novas
    QPainter *p_ = nullptr;
    QHash<ChaveCelula, Celula> celulas_;
    QList<int> larguras_;
    bool repartido_ = false;
    QRawFont fonteCrua_;
    int fonteDaCrua_ = -1;
    int largura_ = 0, altura_ = 0, y_ = 0, altLinha_ = 0, pagina_ = 0;
    SomasLista somas_;
    Retomada topo_;
    QList<Retomada> *marcas_ = nullptr;   // ao dispor: a retomada de cada página
    int alvo_ = 0;                        // ao desenhar uma página só: o número dela (de 1)
    bool mudo_ = false, parar_ = false;
    ProgressoRelatorio progresso_;
};

// Uma página gravada com a resolução e a área útil do papel: o texto se mede e se quebra
// nela como no papel. Dispor as páginas não grava nada nela.
class FolhaMedida : public QPicture {
public:
    FolhaMedida(int resolucao, QSize area) : resolucao_(resolucao), area_(area) {}

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return area_.width();
        case PdmHeight: return area_.height();
        case PdmWidthMM: return int(area_.width() * 25.4 / resolucao_);
        case PdmHeightMM: return int(area_.height() * 25.4 / resolucao_);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return resolucao_;
        default: return QPicture::metric(m);
        }
    }

private:
    int resolucao_;
    QSize area_;
};

// As páginas de um modelo dispostas uma vez: onde cada uma começa e as larguras das
// colunas. Cada página pedida se desenha dali, sem refazer as de antes.
class PaginasDoModelo : public PaginasRelatorio {
public:
    PaginasDoModelo(std::shared_ptr<const Modelo> m, std::shared_ptr<const Dados> d, const QString &empresa,
                    const QString &formula, const QString &titulo, const QPageLayout &papel, int resolucao)
        : modelo_(std::move(m)), dados_(std::move(d)), desenhista_(*modelo_, *dados_, empresa, formula, titulo),
          papel_(papel), resolucao_(resolucao), area_(papel.paintRectPixels(resolucao).size())
    {
    }

    bool dispoe(const QString &empresa, const QString &formula, const QString &titulo, const ProgressoRelatorio &progresso)
    {
        FolhaMedida medidas(resolucao_, area_);
        Desenhista d(*modelo_, *dados_, empresa, formula, titulo);
        marcas_ = d.dispoe(medidas, area_, progresso);
        larguras_ = d.larguras();
        return !marcas_.isEmpty();
    }

    int quantas() const override { return int(marcas_.size()); }
    QPageLayout papel() const override { return papel_; }
    int resolucao() const override { return resolucao_; }
    QSize area() const override { return area_; }

    bool desenha(int n, QPainter &pintor) override
    {
        if (n < 0 || n >= quantas() || !pintor.isActive())
            return false;
        desenhista_.desenhaPagina(pintor, area_, marcas_[n], n, larguras_);
        return true;
    }

private:
    std::shared_ptr<const Modelo> modelo_;
    std::shared_ptr<const Dados> dados_;
    Desenhista desenhista_;   // guarda as células compostas de uma página para a outra
    QPageLayout papel_;
    int resolucao_;
    QSize area_;
    QList<Retomada> marcas_;
    QList<int> larguras_;
};

// Os totais de um relatório que não cabem nos valores recusam o relatório inteiro.
bool TotaisCabem(const Modelo &m, const Dados &d)
{
    QList<Moeda> geral(m.colunas.size());
    for (const QVariantList &linha : d.linhas)
        SomaTotais(m, d, geral, linha);
    for (const Moeda &t : geral)
        if (!t.valida())
            return false;
    return true;
}

// A memória livre volta ao sistema: um relatório grande não deixa o programa grande.
void DevolveMemoria()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// A fila que recebe o que se desenha na impressora; nada quando vai a um arquivo.
std::optional<QString> FilaDa(const QPrinter &impressora)
{
    if (!impressora.outputFileName().isEmpty())
        return std::nullopt;
    return impressora.printerName();
}

class SaidaSistema : public SaidaRelatorio {
public:
    std::optional<QString> fila() const override { return FilaDa(ImpressoraDoPrograma()); }

    bool entrega(const RelatorioMontado &r, Destino destino) override
    {
        QPrinter &impressora = ImpressoraDoPrograma();
        const auto imprimir = [&] {
            AndamentoRelatorio andamento(r.linhas, QStringLiteral("Imprimindo a página %1"));
            return r.imprime(impressora, andamento.progresso());
        };
        if (destino == Destino::Impressora) {
            if (!impressora.isValid())
                return false;
            return imprimir();
        }
        // A visualização mede as páginas uma vez e desenha só a que mostra; o que ela não
        // mostra não ocupa memória.
        std::unique_ptr<PaginasRelatorio> paginas;
        {
            AndamentoRelatorio andamento(r.linhas, QStringLiteral("Preparando a página %1"));
            paginas = r.dispoe(impressora, andamento.progresso());
        }
        if (!paginas)
            return false;
        // O botão de imprimir da visualização desenha na impressora, e o trabalho passa pela
        // fila como na impressão direta: parada ou recusando, nada sai e a falha volta a quem
        // pediu.
        VisualizacaoRelatorio previa(r.titulo, std::move(paginas), impressora,
                                     [&] { return TrabalhoNaFila(FilaDa(impressora), imprimir); });
        // A visualização ocupa a tela. Janela modal não tem maximizar no gerenciador, que
        // então não a maximiza: a área livre da tela é dada a ela, menos a moldura (a de uma
        // janela já emoldurada pelo gerenciador), para a barra do título ficar à vista.
        Janelas::PreparaModal(previa);
        // A visualização não guarda nada a perder: Esc fecha, como nas da área de trabalho.
        Janelas::FechaComEsc(&previa);
        if (const QScreen *tela = QGuiApplication::primaryScreen()) {
            QRect area = tela->availableGeometry();
            for (const QWidget *w : QApplication::topLevelWidgets()) {
                const QRect moldura = w->frameGeometry(), dentro = w->geometry();
                if (w->isVisible() && moldura != dentro) {
                    area.adjust(dentro.left() - moldura.left(), dentro.top() - moldura.top(),
                                dentro.right() - moldura.right(), dentro.bottom() - moldura.bottom());
                    break;
                }
            }
            previa.setGeometry(area);
        }
        Janelas::abre(previa);
        return !previa.impressaoFalhou();
    }
};

SaidaRelatorio *instalada = nullptr;

}

QPrinter &ImpressoraDoPrograma()
{
    static QPrinter impressora(QPrinter::HighResolution);
    return impressora;
}

void EscolheImpressora(QWidget *pai)
{
    // O diálogo configura a própria impressora do programa: tudo o que se escolhe nele
    // (a impressora ou um arquivo PDF, papel, cópias, cor, frente e verso) vale para as
    // impressões seguintes, e a padrão do sistema não muda. Cancelado, nada muda.
    QPrintDialog dialogo(&ImpressoraDoPrograma(), pai);
    Janelas::abre(dialogo);
}

FalhaDados FalhaDoRelatorio(const ResultadoRelatorio &r)
{
    if (r.impressora || r.arquivoComProblema.isEmpty())
        return {FalhaDados::Tipo::Outra, {}};
    return {FalhaDados::Tipo::Arquivo, r.arquivoComProblema};
}

QString MensagemFalhaImpressao(const FalhaDados &falha)
{
    if (falha.tipo == FalhaDados::Tipo::Arquivo || falha.tipo == FalhaDados::Tipo::Ocupado)
        return MensagemNaoRealizada(falha);
    return QStringLiteral("Operação não realizada. Verifique a impressora.");
}

bool AvisaFalhaRelatorio(const ResultadoRelatorio &r, bool todas)
{
    if (r.ok)
        return true;
    if (r.impressora)
        Mensagens::avisa(MensagemFalhaImpressao({}));
    else if (todas)
        Mensagens::mostra(MensagemNaoRealizada(FalhaDoRelatorio(r)));
    return false;
}

std::optional<Destino> EscolheDestino(bool comCancelar)
{
    const auto r = Mensagens::mostra(QStringLiteral("Deseja visualizar a impressão?"),
                                     comCancelar ? Mensagens::Botoes::SimNaoCancelar : Mensagens::Botoes::SimNao,
                                     Mensagens::Icone::Pergunta);
    if (r == Mensagens::Resposta::Sim)
        return Destino::Tela;
    if (r == Mensagens::Resposta::Nao)
        return Destino::Impressora;
    return std::nullopt;
}

void DefineSaidaRelatorio(SaidaRelatorio *saida) { instalada = saida; }

QPicture GravaPagina(PaginasRelatorio &paginas, int n)
{
    FolhaMedida folha(paginas.resolucao(), paginas.area());
    QPainter p;
    if (n < 0 || n >= paginas.quantas() || !p.begin(&folha))
        return QPicture();
    const bool ok = paginas.desenha(n, p);
    p.end();
    return ok ? QPicture(folha) : QPicture();
}

bool GravaPdf(const RelatorioMontado &r, const QString &caminho)
{
    QPdfWriter pdf(caminho);
    pdf.setResolution(300);
    pdf.setTitle(r.titulo);
    return r.desenha(pdf);
}

ResultadoRelatorio ImprimeRelatorio(ControleRelatorio &c, const QString &arquivoDados, const QString &modelo,
                                    std::optional<QString> selecao, std::optional<QString> formula,
                                    std::optional<Destino> destino)
{
    c.arquivoDados = arquivoDados;
    c.modelo = modelo;
    if (formula)
        c.formula = *formula;
    if (selecao)
        c.selecao = *selecao;
    if (destino)
        c.destino = *destino;

    ResultadoRelatorio r;
    // Um modelo que falta ou não serve é um arquivo com problema, como o de dados.
    const QString arquivoModelo = QFileInfo(c.modelo).fileName();
    const auto m = LeModelo(CaminhoNaPasta(c.modelo), r.erro);
    if (!m) {
        r.arquivoComProblema = arquivoModelo;
        return r;
    }
    const ArquivoDef *def = ProcuraArquivo(c.arquivoDados);
    if (!def || !QFile::exists(CaminhoNaPasta(c.arquivoDados))) {
        r.erro = QStringLiteral("arquivo de dados não encontrado: ") + c.arquivoDados;
        if (def)
            r.arquivoComProblema = QString::fromLatin1(def->nome);
        return r;
    }
    const TabelaDef *tabela = ProcuraTabela(c.arquivoDados, m->tabela);
    if (!tabela) {
        r.erro = QStringLiteral("o modelo não lê este arquivo de dados");
        r.arquivoComProblema = arquivoModelo;
        return r;
    }
    QString textoFormula;
    if (!c.formula.isEmpty()) {
        const auto f = LeFormula(c.formula);
        if (!f || m->campoFormula.isEmpty() || f->first.compare(m->campoFormula, Qt::CaseInsensitive) != 0) {
            r.erro = QStringLiteral("o modelo recusa a fórmula");
            r.arquivoComProblema = arquivoModelo;
            return r;
        }
        textoFormula = f->second;
    }
    QString tituloDaFormula;
    if (m->formulaNoTitulo) {
        tituloDaFormula = textoFormula;
        textoFormula.clear();
    }
    const auto sel = TraduzSelecao(c.selecao, c.arquivoDados, m->tabela, &r.erro);
    if (!sel)
        return r;

    Dados todas;   // as colunas da tabela, para a ordem
    for (const ColunaDef &col : tabela->colunas) {
        todas.nomes << QLatin1String(col.nome);
        todas.tipos << col.tipo;
    }
    // Só se leem as colunas que o modelo usa: a lista de todos os produtos não guarda as
    // outras colunas de cada um.
    const QSet<QString> usados = CamposDoModelo(*m);
    auto dados = std::make_shared<Dados>();
    QStringList colunas;
    for (int i = 0; i < todas.nomes.size(); ++i)
        if (usados.contains(todas.nomes[i].toUpper())) {
            dados->nomes << todas.nomes[i];
            dados->tipos << todas.tipos[i];
            colunas << QStringLiteral("\"%1\"").arg(todas.nomes[i]);
        }
    if (colunas.isEmpty())
        colunas << QStringLiteral("rowid");
    QStringList ordem;
    if (!m->grupo.isEmpty() && todas.indice(m->grupo) >= 0)
        ordem << QStringLiteral("\"%1\" COLLATE IGNORACASO").arg(todas.nomes[todas.indice(m->grupo)]);
    for (const QString &o : m->ordem) {
        const int i = todas.indice(o);
        if (i < 0) {
            r.erro = QStringLiteral("o modelo ordena por um campo que não existe");
            r.arquivoComProblema = arquivoModelo;
            return r;
        }
        ordem << QStringLiteral("\"%1\"%2").arg(todas.nomes[i],
                                               todas.tipos[i] == TipoColuna::Texto ? QStringLiteral(" COLLATE IGNORACASO")
                                                                                   : QString());
    }
    ordem << QStringLiteral("rowid");
    QString sql = QStringLiteral("SELECT %1 FROM \"%2\"").arg(colunas.join(QStringLiteral(", ")),
                                                             QLatin1String(tabela->nome));
    if (!sel->where.isEmpty())
        sql += QStringLiteral(" WHERE ") + sel->where;
    sql += QStringLiteral(" ORDER BY ") + ordem.join(QStringLiteral(", "));
    {
        const auto ampulheta = AmpulhetaDoRelatorio();
        Banco b = AbreArquivo(c.arquivoDados.toLatin1().constData());
        auto q = b.consulta(sql, sel->valores);
        const auto ilegivel = [&] {
            r.erro = QStringLiteral("arquivo de dados ilegível: ") + b.erro();
            if (b.falha().tipo == FalhaDados::Tipo::Arquivo)
                r.arquivoComProblema = b.falha().arquivo;
            return r;
        };
        if (!q)
            return ilegivel();
        const int n = int(colunas.size());
        while (q->next()) {
            QVariantList linha;
            linha.reserve(n);
            for (int i = 0; i < n; ++i)
                linha << q->value(i);
            dados->linhas << linha;
        }
        // Um relatório lido até uma página danificada não sai como se fosse o todo.
        if (!b.leuTudo(*q))
            return ilegivel();
    }

    if (!TotaisCabem(*m, *dados)) {
        r.erro = QStringLiteral("um total sai da faixa dos valores");
        return r;
    }
    auto modeloCompartilhado = std::make_shared<const Modelo>(*m);
    RelatorioMontado montado;
    montado.titulo = TituloDosDados(*m, *dados);
    if (!tituloDaFormula.isEmpty())
        montado.titulo += QStringLiteral(" - ") + tituloDaFormula;
    montado.linhas = int(dados->linhas.size());
    const QString empresa = NomeEmpresa();
    montado.imprime = [modeloCompartilhado, dados, empresa, textoFormula,
                       titulo = montado.titulo](QPagedPaintDevice &dev, const ProgressoRelatorio &progresso) {
        const auto ampulheta = AmpulhetaDoRelatorio();
        Desenhista d(*modeloCompartilhado, *dados, empresa, textoFormula, titulo);
        return d.desenha(dev, progresso);
    };
    montado.dispoe = [modeloCompartilhado, dados, empresa, textoFormula, titulo = montado.titulo](
                         QPagedPaintDevice &dev, const ProgressoRelatorio &progresso) -> std::unique_ptr<PaginasRelatorio> {
        const auto ampulheta = AmpulhetaDoRelatorio();
        const QPageLayout papel = PoePapel(*modeloCompartilhado, dev);
        auto paginas = std::make_unique<PaginasDoModelo>(modeloCompartilhado, dados, empresa, textoFormula, titulo,
                                                         papel, dev.logicalDpiX());
        if (!paginas->dispoe(empresa, textoFormula, titulo, progresso))
            return nullptr;
        return paginas;
    };
    static SaidaSistema sistema;
    SaidaRelatorio &saida = instalada ? *instalada : sistema;
    // Na visualização a fila não conta: só o que vai à impressora passa por ela.
    const auto fila = c.destino == Destino::Impressora ? saida.fila() : std::nullopt;
    const bool entregue = TrabalhoNaFila(fila, [&] { return saida.entrega(montado, c.destino); });
    r.linhas = entregue ? montado.linhas : 0;
    // Os dados e as páginas saem com a visualização, e a memória volta ao sistema.
    montado = RelatorioMontado();
    modeloCompartilhado.reset();
    dados.reset();
    DevolveMemoria();
    if (!entregue) {
        r.erro = QStringLiteral("a impressora não pôde ser usada");
        r.impressora = true;
        return r;
    }
    r.ok = true;
    return r;
}

QList<TextoDaInstalacao> ModelosDoPrograma()
{
    QList<TextoDaInstalacao> modelos;
    const QDir origem(QStringLiteral(":/modelos"));
    for (const QString &nome : origem.entryList(QDir::Files)) {
        QFile f(origem.filePath(nome));
        if (f.open(QIODevice::ReadOnly))
            modelos.append({nome, f.readAll()});
    }
    return modelos;
}

void InstalaModelos() { PoeTextosQueFaltam(ModelosDoPrograma()); }
