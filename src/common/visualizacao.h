#pragma once
#include "common/relatorio.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QPicture>

#include <memory>

class QAction;
class QLabel;
class QProgressDialog;
class QScrollArea;
class QSpinBox;

// O andamento de um relatório demorado: passado um segundo, uma janela diz a página em que
// ele está e quanto das linhas já passou. A ampulheta fica com quem desenha.
class AndamentoRelatorio {
public:
    // 'acao' com %1 para o número da página ("Imprimindo a página %1").
    AndamentoRelatorio(int linhas, QString acao);
    ~AndamentoRelatorio();
    ProgressoRelatorio progresso();

private:
    void pagina(int numero, int linhasFeitas);

    int linhas_;
    QString acao_;
    QElapsedTimer desde_, tela_;
    std::unique_ptr<QProgressDialog> janela_;
};

// A visualização de um relatório: as páginas dispostas uma vez, e só a que está na tela
// desenhada, quando aparece. Imprimir manda o relatório inteiro à impressora, página a
// página, e fecha a visualização.
class VisualizacaoRelatorio : public QDialog {
    Q_OBJECT
public:
    // 'imprimir' desenha o relatório na impressora e diz se deu certo.
    VisualizacaoRelatorio(const QString &titulo, std::unique_ptr<PaginasRelatorio> paginas, QPrinter &impressora,
                          std::function<bool()> imprimir, QWidget *pai = nullptr);
    ~VisualizacaoRelatorio() override;

    int paginas() const;
    int atual() const;   // de 0
    void vaiPara(int n);
    // Quantas páginas se desenharam desde a abertura.
    int desenhadas() const { return desenhadas_; }
    // A página da tela como a tela a mostra.
    QImage imagem();
    // A página da tela, gravada uma vez quando muda, e desenhada no zoom atual.
    const QPicture &figura();
    const QImage &imagemDaPagina();
    // Pixels da tela por ponto do papel (na resolução das páginas).
    double escala() const { return escala_; }
    PaginasRelatorio &dispostas() { return *paginas_; }

    // O diálogo da impressora e, aceito, a impressão. Falso só quando a impressão falhou.
    bool imprime();
    bool impressaoFalhou() const { return falhou_; }

    QAction *Primeira, *Anterior, *Proxima, *Ultima, *Aproxima, *Afasta, *Largura, *Inteira, *Imprime;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    enum class Ajuste { Largura, Pagina, Livre };
    void ajusta(Ajuste a);
    void mudaEscala(double escala);
    void mostra();
    QSize tamanhoDoPapel() const;   // na tela, no zoom atual

    std::unique_ptr<PaginasRelatorio> paginas_;
    QPrinter &impressora_;
    std::function<bool()> imprimir_;
    QScrollArea *rolagem_;
    QWidget *folha_;
    QSpinBox *numero_;
    QLabel *total_;
    int atual_ = 0;
    double escala_ = 0.1;
    Ajuste ajuste_ = Ajuste::Largura;
    QPicture figura_;
    int paginaDaFigura_ = -1;
    QImage imagemDaPagina_;
    int paginaDaImagem_ = -1;
    double escalaDaImagem_ = 0;
    int desenhadas_ = 0;
    bool falhou_ = false;
};
