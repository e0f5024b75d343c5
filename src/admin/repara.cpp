/*
 * Builds the maintenance window, which repairs either all the listed data files or just the chosen
 * one. The button goes through reparar and a double click through reparaEscolhido; both turn the
 * hourglass on and end in mostraResultado, which lists the repaired names, updates the next date,
 * shows the message and turns the hourglass off.
 */
#include "admin/repara.h"

#include "admin/reparacao.h"
#include "common/formatos.h"
#include "common/campos.h"
#include "common/janelas.h"
#include "common/mensagens.h"
#include "common/preparajanela.h"
#include "common/tela.h"
#include "platform/relogio.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

REPARA::REPARA(QWidget *pai) : QDialog(pai)
{
    Janelas::FechaComEsc(this);
    setWindowTitle(QStringLiteral("Manutenção"));
    // Sem caixa de fechar, minimizar ou maximizar: sai-se por "&VOLTA" ou Esc.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto rotulo = [this](const QString &texto, double esquerda, double topo, double largura) {
        auto *l = new QLabel(texto, this);
        l->setFont(Fonte(QStringLiteral("Arial"), 8, true));
        PoeEmTwips(l, esquerda, topo, largura, 255);
    };

    rotulo(QStringLiteral("BANCOS DE DADOS :"), 240, 180, 2900);
    File1 = new QListWidget(this);
    PoeEmTwips(File1, 240, 450, 2900, 3600);
    File1->addItems(ArquivosDeDados());
    // Mouse events in a list widget arrive at its viewport, so a filter on File1 itself would not
    // see the double click.
    File1->viewport()->installEventFilter(this);

    rotulo(QStringLiteral("BANCOS DE DADOS REPARADOS:"), 3360, 180, 3000);
    List1 = new QListWidget(this);
    List1->setSelectionMode(QAbstractItemView::NoSelection);
    PoeEmTwips(List1, 3360, 450, 3000, 2700);

    rotulo(QStringLiteral("PRÓXIMA MANUTENÇÃO:"), 3360, 3330, 3000);
    A2 = new QLineEdit(this);
    A2->setEnabled(false);
    PoeEmTwips(A2, 3360, 3600, 1500, 315);

    Command3 = new QPushButton(QStringLiteral("&REPARAR"), this);
    Command3->setToolTip(QStringLiteral("Repara e Compacta."));
    PoeEmTwips(Command3, 240, 4320, 2900, 615);
    Command4 = new QPushButton(QStringLiteral("&VOLTA"), this);
    Command4->setToolTip(QStringLiteral("Volta"));
    PoeEmTwips(Command4, 3360, 4320, 3000, 615);
    for (QPushButton *b : {Command3, Command4}) {
        // Push buttons in a dialog are auto-default, so Enter could otherwise start a repair from
        // another control.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::StrongFocus);
    }

    connect(Command3, &QPushButton::clicked, this, &REPARA::reparar);
    MarcaBotaoDeSaida(Command4);
    connect(Command4, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(Twips(6600), Twips(5160));
    // Abre no lugar em que foi desenhada, não no meio da tela.
    PoeNoLugarDesenhado(this, 1500, 1200);
}

bool REPARA::eventFilter(QObject *objeto, QEvent *evento)
{
    // O primeiro clique já escolheu o nome; o duplo clique repara o escolhido.
    if (objeto == File1->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
        reparaEscolhido();
        // The event stops here; the list does not process the double click as well.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void REPARA::reparar()
{
    const int n = File1->count();
    if (n == 0)
        return;
    // The question states how many files will be repaired; without a yes nothing has changed yet,
    // not even the list of results.
    if (!Mensagens::pergunta(PerguntaReparo(n)))
        return;
    QStringList nomes;
    for (int i = 0; i < n; ++i)
        nomes << File1->item(i)->text();
    // A full run starts the results afresh, whereas repairing a single file adds to the names
    // already there.
    List1->clear();
    Ampulheta::liga();
    mostraResultado(ReparaArquivos(nomes), QStringLiteral("Operação realizada com sucesso."));
}

void REPARA::reparaEscolhido()
{
    QListWidgetItem *escolhido = File1->currentItem();
    // The current item can exist without being selected, for instance after Ctrl+click removes the
    // selection, so both are tested.
    if (!escolhido || !escolhido->isSelected()) {
        Mensagens::informa(QStringLiteral("Selecione o Banco de dados a ser reparado."));
        return;
    }
    Ampulheta::liga();
    mostraResultado(ReparaArquivo(escolhido->text()), QStringLiteral("Banco de Dados reparado com sucesso."));
}

void REPARA::mostraResultado(const ResultadoReparo &r, const QString &sucesso)
{
    // Names that were repaired are listed even when other files failed in the same run.
    for (const QString &nome : r.nomes(EstadoReparo::Reparado))
        List1->addItem(nome);
    // The next maintenance is set ten days from today as soon as the result holds any file,
    // repaired or not: on 5 March it shows 15 March.
    if (!r.arquivos.isEmpty())
        A2->setText(DataBr(Relogio::hoje().addDays(10)));
    const bool certo = r.tudoCerto();
    Mensagens::mostra(MensagemReparo(r, sucesso), Mensagens::Botoes::Ok,
                      certo ? Mensagens::Icone::Informacao : Mensagens::Icone::Exclamacao);
    // Pairs with the Ampulheta::liga of both callers. An early return added to this method would
    // leave the hourglass on.
    Ampulheta::desliga();
}
