#include "common/cor.h"

#include "common/janelas.h"
#include "common/tela.h"

#include <QColorDialog>

namespace {
quint32 ultima = 0;
bool confirmada = false;
}

bool EscolheCor(quint32 atual, QWidget *pai)
{
    // As cores personalizadas não passam de uma abertura para a outra.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, Qt::white);
    // Aberto na cor de agora: o Enter sozinho não troca nada.
    QColorDialog dialogo(CorVB(atual), pai);
    dialogo.setOption(QColorDialog::DontUseNativeDialog);
    confirmada = Janelas::abre(dialogo) == QDialog::Accepted && dialogo.selectedColor().isValid();
    if (confirmada)
        ultima = CorParaVB(dialogo.selectedColor());
    return confirmada;
}

quint32 CorEscolhida() { return ultima; }

bool CorConfirmada() { return confirmada; }
