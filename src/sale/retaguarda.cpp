/*
 * Carries out the menu entries of the sale window. Areas go through SituacaoDaArea, which decides
 * between opening the window, asking for a password first, showing an error or doing nothing. The
 * remaining entries open a registered window by name, start a neighbouring program, open the video
 * address after a confirmation, or change the stored background colour.
 */
#include "sale/retaguarda.h"

#include "admin/senha2.h"
#include "admin/senhas.h"
#include "common/cor.h"
#include "common/janelas.h"
#include "common/mensagens.h"
#include "common/preparajanela.h"
#include "common/registro_janelas.h"
#include "common/tela.h"
#include "data/arquivos.h"
#include "data/banco.h"
#include "platform/instalacao.h"
#include "platform/lancador.h"
#include "sale/configuracaovenda.h"

#include <optional>

namespace {

// CorFundo: a primeira linha de c1 em p1x.Mdb; nenhuma linha é acrescentada.
bool GravaCorFundo(quint32 cor)
{
    Banco b = AbreArquivo(Arquivo::P1x);
    const auto linha = b.valor(QStringLiteral("SELECT min(rowid) FROM c1"));
    // On an empty table min(rowid) still returns one row, holding NULL, so a successful query is
    // not enough to know there is a row to update.
    if (!linha || linha->isNull())
        return false;
    auto q = b.consulta(QStringLiteral("UPDATE c1 SET C1 = ? WHERE rowid = ?"), {qint64(cor), *linha});
    // An UPDATE that matches no row is not an error in SQL; the row count is what proves the
    // colour was stored.
    return q && q->numRowsAffected() == 1;
}


}

void AbreArea(const QString &campo, QWidget *pai)
{
    switch (SituacaoDaArea(campo)) {
    case SituacaoArea::Indisponivel:
        return;
    case SituacaoArea::Falhou:
        Mensagens::mostra(MensagemNaoRealizada());
        return;
    case SituacaoArea::Livre:
        Ampulheta::liga();
        RegistroJanelas::abre(JanelaDaArea(campo), pai);
        // A janela da área volta a seta ao abrir; se não voltou, a ampulheta não fica.
        Ampulheta::desliga();
        return;
    case SituacaoArea::Protegida: {
        SENHA2 senha(pai);
        // The field must be filled in before the dialog opens. The dialog is a local object,
        // destroyed as soon as this case returns.
        senha.NN->setText(campo);
        Janelas::abre(senha);
        return;
    }
    }
}

void AbreJanelaRetaguarda(const QString &janela, QWidget *pai) { RegistroJanelas::abre(janela, pai); }

void IniciaTerminal() { IniciaProgramaVizinho(QStringLiteral("TERMINAL")); }

void AbreManual() { IniciaProgramaVizinho(QStringLiteral("Ajuda")); }

void AbreVideoAulas(QWidget *)
{
    if (Mensagens::mostra(QStringLiteral("Deseja abrir o site para assistir as vídeo aulas do nosso software?"),
                          Mensagens::Botoes::SimNao, Mensagens::Icone::Pergunta)
        != Mensagens::Resposta::Sim)
        return;
    AbreEnderecoHttps(ConfiguracaoInstalacao().siteVideoaulas);
}

void MostraSuporte(QWidget *pai) { RegistroJanelas::abre(QStringLiteral("msn"), pai); }

std::optional<quint32> AlteraCorFundo(QWidget *pai)
{
    // If the stored colour can't be read, the choice starts from CorFundoJanela. Cancelling
    // returns nothing without a message, while a failed write shows one.
    if (!EscolheCor(LeCorFundo().value_or(CorFundoJanela), pai))
        return std::nullopt;
    if (!GravaCorFundo(CorEscolhida())) {
        Mensagens::mostra(MensagemNaoRealizada());
        return std::nullopt;
    }
    // A cor mostrada é sempre a gravada.
    return LeCorFundo();
}
