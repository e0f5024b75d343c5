#include "sale/retaguarda.h"

#include "admin/senhas.h"
#include "common/registro_janelas.h"
#include "platform/lancador.h"

void AbreArea(const QString &campo, QWidget *pai)
{
    if (!CampoDeArea(campo))
        return;
    RegistroJanelas::abre(JanelaDaArea(campo), pai);
}

void AbreJanelaRetaguarda(const QString &janela, QWidget *pai) { RegistroJanelas::abre(janela, pai); }

void IniciaTerminal() { IniciaProgramaVizinho(QStringLiteral("TERMINAL")); }

void AbreManual() { IniciaProgramaVizinho(QStringLiteral("Ajuda")); }

void AbreVideoAulas(QWidget *) {}

void MostraSuporte(QWidget *pai) { RegistroJanelas::abre(QStringLiteral("msn"), pai); }

void AlteraCorFundo(QWidget *) {}
