/*
 * Sets the X11 window type property so that the window manager sees a toolbar first and a dialog
 * second. Without an X11 connection it returns before touching the window.
 */
#include "platform/gerenciador_janelas.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t Atomo(xcb_connection_t *c, const char *nome)
{
    // The zero lets the server create the atom if nobody has used the name yet.
    const xcb_intern_atom_cookie_t pedido = xcb_intern_atom(c, 0, uint16_t(std::strlen(nome)), nome);
    xcb_intern_atom_reply_t *resposta = xcb_intern_atom_reply(c, pedido, nullptr);
    if (!resposta)
        return XCB_ATOM_NONE;
    const xcb_atom_t a = resposta->atom;
    // The reply belongs to the caller, and xcb allocates it with malloc.
    std::free(resposta);
    return a;
}

}

void SemMinimizarNoGerenciador(QWidget *janela)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *c = x11->connection();
    // A janela continua de diálogo para quem não conhece o primeiro tipo.
    const xcb_atom_t tipos[] = {Atomo(c, "_NET_WM_WINDOW_TYPE_TOOLBAR"), Atomo(c, "_NET_WM_WINDOW_TYPE_DIALOG")};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(janela->winId()), Atomo(c, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 2, tipos);
    // xcb buffers requests, so the change might otherwise wait for later traffic.
    xcb_flush(c);
}
