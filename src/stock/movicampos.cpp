/*
 * Colours registered fields by focus and runs their entry and exit actions. acompanha stores the
 * actions under the widget's pointer and installs this object as its filter; eventFilter looks
 * them up there and returns false, so the field still handles the event.
 */
#include "stock/movicampos.h"

#include "common/formatos.h"
#include "common/tela.h"
#include "platform/relogio.h"
#include "registers/janelacadastro.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace {
const quint32 CorFoco = 0x00C0FFFF;
const quint32 CorCampo = 0x00FFFFFF;
}

void FocoDosCampos::acompanha(QWidget *campo, Acao aoEntrar, Acao aoSair, bool seleciona)
{
    campos_.insert(campo, {std::move(aoEntrar), std::move(aoSair), seleciona});
    PoeCorFundo(campo, CorVB(CorCampo));
    campo->installEventFilter(this);
}

bool FocoDosCampos::eventFilter(QObject *objeto, QEvent *evento)
{
    const auto it = campos_.constFind(objeto);
    if (it == campos_.constEnd())
        return false;
    auto *w = static_cast<QWidget *>(objeto);
    if (evento->type() == QEvent::FocusIn) {
        PoeCorFundo(w, CorVB(CorFoco));
        if (!FocoDeUsuario(static_cast<QFocusEvent *>(evento)))
            return false;
        QLineEdit *e = qobject_cast<QLineEdit *>(w);
        if (auto *lista = qobject_cast<QComboBox *>(w))
            e = lista->lineEdit();
        // The zero timer selects after the current event is handled; selecting at once could be
        // undone by the field's own focus or mouse handling.
        if (e && it->seleciona)
            QTimer::singleShot(0, e, &QLineEdit::selectAll);
        if (it->aoEntrar)
            it->aoEntrar();
    } else if (evento->type() == QEvent::FocusOut) {
        // Leaving before the repaint keeps the focus colour while the loss is not the user's.
        if (!FocoDeUsuario(static_cast<QFocusEvent *>(evento)))
            return false;
        PoeCorFundo(w, CorVB(CorCampo));
        if (it->aoSair)
            it->aoSair();
    }
    return false;
}

QString DataOuHoje(const QLineEdit *caixa)
{
    const auto d = FormataData(Digitos(caixa));
    const QDate data = d ? LeDataBr(*d) : QDate();
    return DataBr(data.isValid() ? data : Relogio::hoje());
}
