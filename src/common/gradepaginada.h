#pragma once
#include "data/banco.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

// Uma grade de lista que lê as linhas por páginas, só as que aparecem, e por isso mostra
// um ano de dados sem encher a memória. Como usar:
//
//   auto *g = new GradePaginada(pai, {"Data", "Valor"});
//   g->modelo()->alinhaDireita({1});
//   g->modelo()->mostra(std::make_unique<FonteSql>(AbreArquivo(Arquivo::Caixa), ConsultaGrade{
//       "A1, A5, codigo", "FROM Cada WHERE A1 >= ?", "ORDER BY A1, codigo, rowid", {inicio},
//       [](const QSqlQuery &q) { return LinhaGrade{{DataBr(...), ...}, TextoDoBanco(q.value(2))}; }}));
//   connect(g, &GradePaginada::escolhida, this, [g](int linha) { ... g->modelo()->chave(linha) ... });
//
// A contagem vem de uma consulta só (a barra de rolagem cobre todas as linhas e a última
// se alcança sem ler as do meio). Cada página é lida até o fim e a instrução termina:
// nenhuma fica ativa entre um evento e outro, e nada trava um fechamento. Os totais ao
// lado da grade saem de uma consulta de soma do chamador, nunca das linhas.
// Uma página que não se lê (um arquivo danificado) não vira linhas em branco: as linhas
// dela saem da lista e uma caixa nomeia o arquivo, uma vez por lista mostrada.

// Uma linha como a grade a mostra: os textos já formatados, a chave que a escolha entrega
// e, quando tem, a cor própria da linha.
struct LinhaGrade {
    LinhaGrade() = default;
    LinhaGrade(QStringList t, QString c) : textos(std::move(t)), chave(std::move(c)) {}
    QStringList textos;
    QString chave;
    std::optional<QColor> fundo;
    std::optional<QColor> letra;
};

// De onde vêm as linhas.
class FonteGrade {
public:
    virtual ~FonteGrade() = default;
    // O número de linhas; nada quando a leitura falhou.
    virtual std::optional<int> conta() = 0;
    // Até 'quantas' linhas a partir da linha 'inicio'; nada quando a leitura falhou.
    virtual std::optional<QList<LinhaGrade>> le(int inicio, int quantas) = 0;
};

// Uma consulta em partes, para que a contagem e as páginas leiam o mesmo conjunto.
struct ConsultaGrade {
    QString colunas;          // "codigo, A1, A2"
    QString origem;           // "FROM Cada WHERE A1 = ?" (GROUP BY também cabe aqui)
    QString ordem;            // "ORDER BY codigo, rowid": a ordem precisa ser total
    QVariantList valores;     // os valores dos "?" da origem
    std::function<LinhaGrade(const QSqlQuery &)> linha;

    // A instrução inteira, sem janela: "SELECT colunas origem ordem".
    QString instrucao() const;
};

// As linhas de uma consulta, lidas em janelas LIMIT/OFFSET sobre uma conexão que a
// fonte guarda enquanto existe.
class FonteSql : public FonteGrade {
public:
    FonteSql(Banco banco, ConsultaGrade consulta);
    // Contada uma vez: as chamadas seguintes dão o mesmo número.
    std::optional<int> conta() override;
    std::optional<QList<LinhaGrade>> le(int inicio, int quantas) override;
    bool bloqueado() const { return banco_.bloqueado(); }
    // O número de linhas já contado pelo chamador (na mesma consulta de soma dos totais,
    // por exemplo): a fonte não conta de novo.
    void contagemConhecida(int linhas) { contagem_ = linhas; }
    // A origem é uma tabela só ("FROM tabela WHERE ...", sem GROUP BY): cada página escolhe
    // primeiro as linhas e só então lê as colunas delas, o que torna as páginas do fim
    // de uma lista longa bem mais baratas.
    void pelaTabela(const QString &tabela) { tabela_ = tabela; }

private:
    Banco banco_;
    ConsultaGrade consulta_;
    std::optional<int> contagem_;
    QString tabela_;
};

// Linhas que o chamador já tem (um resultado pequeno, ou já somado): cada uma é formatada
// só quando aparece.
class FonteFuncao : public FonteGrade {
public:
    FonteFuncao(int linhas, std::function<LinhaGrade(int)> linha) : linhas_(linhas), linha_(std::move(linha)) {}
    std::optional<int> conta() override { return linhas_; }
    std::optional<QList<LinhaGrade>> le(int inicio, int quantas) override;

private:
    int linhas_;
    std::function<LinhaGrade(int)> linha_;
};

class ModeloGrade : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int Pagina = 200;
    static constexpr int PaginasGuardadas = 16;

    explicit ModeloGrade(QStringList titulos, QObject *pai = nullptr);
    ~ModeloGrade() override;

    // Troca as linhas pelas da fonte e lê a primeira página. Falso quando a contagem ou essa
    // página falhou: a grade fica vazia e quem pediu nomeia o arquivo (a falha é a última
    // desta thread).
    bool mostra(std::unique_ptr<FonteGrade> fonte);
    void limpa();
    FonteGrade *fonte() const { return fonte_.get(); }

    void alinhaDireita(const QList<int> &colunas);
    // Como as grades de lista fazem sozinhas: célula que lê como número à direita.
    void alinhaNumerosDireita() { numerosDireita_ = true; }
    // Faixas: as linhas pares com 'fundo', as ímpares com 'faixa'; sem cor, nenhuma faixa.
    void faixas(std::optional<QColor> fundo, std::optional<QColor> faixa);

    LinhaGrade linha(int linha) const;
    QString texto(int linha, int coluna) const { return linhaOk(linha) ? this->linha(linha).textos.value(coluna) : QString(); }
    QString chave(int linha) const { return linhaOk(linha) ? this->linha(linha).chave : QString(); }
    QColor fundo(int linha) const;
    // A linha veio do arquivo (ou foi acrescentada): uma de página que não se leu não vale
    // como escolha.
    bool lida(int linha) const;

    // Mudanças só na lista (o arquivo não muda): uma linha sai, a lista fica só com as
    // primeiras 'linhas', uma linha nova entra no fim.
    void retira(int linha);
    void corta(int linhas);
    int acrescenta(const LinhaGrade &l);
    // Reescreve o texto de uma célula mostrada (o arquivo não muda).
    void trocaTexto(int linha, int coluna, const QString &texto);
    // A linha da fonte que a linha mostrada é (-1 para uma acrescentada).
    int origemDe(int linha) const;
    // A linha 'origem' da fonte foi apagada do arquivo: as seguintes sobem uma posição.
    void apagadaNaOrigem(int origem);

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &i, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex &i) const override;

private:
    // Um pedaço da lista mostrada: as linhas [inicio, fim) da fonte, ou uma linha acrescentada.
    struct Trecho {
        int inicio = 0;
        int fim = 0;
        int local = -1;
        int tamanho() const { return local >= 0 ? 1 : fim - inicio; }
    };
    bool linhaOk(int linha) const { return linha >= 0 && linha < linhas_; }
    // O trecho da linha mostrada e a posição dentro dele.
    std::pair<int, int> localiza(int linha) const;
    const LinhaGrade &daOrigem(int origem) const;
    int deslocamento(int origem) const;
    // Tira da lista as linhas das páginas que não se leram e nomeia o arquivo.
    void retiraNaoLidas();
    void retiraDaOrigem(int de, int ate);

    QStringList titulos_;
    QSet<int> direita_;
    bool numerosDireita_ = false;
    std::map<std::pair<int, int>, QString> trocas_;   // (linha da fonte, coluna) → texto
    std::optional<QColor> fundo_, faixa_;
    std::unique_ptr<FonteGrade> fonte_;
    std::vector<Trecho> trechos_;
    QList<LinhaGrade> locais_;
    std::vector<int> apagadas_;   // linhas da fonte já apagadas do arquivo, em ordem
    int linhas_ = 0;
    int total_ = 0;
    mutable std::map<int, QList<LinhaGrade>> paginas_;
    mutable std::vector<int> usoPaginas_;
    mutable std::set<int> naoLidas_;          // páginas cuja leitura falhou
    mutable std::vector<int> aRetirar_;       // delas, as que ainda estão na lista
    mutable FalhaDados falha_;
    bool avisada_ = false;
};

// As regras de toda vista de uma grade paginada: uma lista nova abre nas primeiras linhas
// (não fica na rolagem da anterior); Home e End, com ou sem Ctrl, vão à primeira e à
// última linha da lista inteira.
void RegrasDaVistaPaginada(QTableView *vista);

// A vista da grade: linha inteira, sem edição. Duplo clique ou Enter numa linha lida emitem
// escolhida(linha); a chave é modelo()->chave(linha).
class GradePaginada : public QTableView {
    Q_OBJECT
public:
    GradePaginada(QWidget *pai, const QStringList &titulos);
    ModeloGrade *modelo() const { return modelo_; }

    int rowCount() const { return modelo_->rowCount(); }
    int columnCount() const { return modelo_->columnCount(); }
    int currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
    void setCurrentCell(int linha, int coluna);
    QString texto(int linha, int coluna) const { return modelo_->texto(linha, coluna); }
    QString titulo(int coluna) const;
    // As faixas na cor dada (&H00BBGGRR), a primeira linha com o fundo da grade; a linha
    // atual passa a ser a última, como nas grades de faixas, sem rolar a grade até ela.
    void zebra(quint32 corFaixa);

signals:
    void escolhida(int linha);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    ModeloGrade *modelo_;
};
