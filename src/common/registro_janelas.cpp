/*
 * Maps window names to functions that open them, so callers need only the name. Openers go into
 * one shared map through registra; abre looks the name up there and runs what it finds, or shows a
 * plain dialog carrying the title. Registration must therefore come before the first abre for that
 * name.
 */
#include "common/registro_janelas.h"

#include "common/janelas.h"

#include <QDialog>
#include <QLabel>
#include <QMap>
#include <QVBoxLayout>

namespace RegistroJanelas {

namespace {
QMap<QString, Abridor> &Registro()
{
    // Built on first use, so registering during static initialization works in whatever order the
    // files start.
    static QMap<QString, Abridor> r;
    return r;
}

// Janela que ocupa o lugar de uma ainda não construída.
class Substituto : public QDialog {
public:
    Substituto(const QString &titulo, QWidget *pai) : QDialog(pai)
    {
        setWindowTitle(titulo);
        auto *l = new QVBoxLayout(this);
        l->addWidget(new QLabel(titulo, this));
        resize(400, 120);
    }
};
}

// Registering a name again replaces its earlier opener.
void registra(const QString &janela, Abridor abridor) { Registro()[janela] = std::move(abridor); }

bool registrada(const QString &janela) { return Registro().contains(janela); }

QString titulo(const QString &janela)
{
    static const QMap<QString, QString> titulos = {
        {QStringLiteral("MAPA"), QStringLiteral("Mapa")},
        {QStringLiteral("Cadastro"), QStringLiteral("Cadastro - Clientes")},
        {QStringLiteral("Cadafor"), QStringLiteral("Cadastro - Fornecedores")},
        {QStringLiteral("ESTOQUE"), QStringLiteral("Estoque - Cadastro de produtos")},
        {QStringLiteral("CAIXA"), QStringLiteral("Caixa")},
        {QStringLiteral("Contas"), QStringLiteral("Contas a pagar e receber")},
        {QStringLiteral("CADSENHA"), QStringLiteral("Cadastro de Senhas")},
        {QStringLiteral("AUTO"), QStringLiteral("Backup")},
        {QStringLiteral("CONFI"), QStringLiteral("Dados do cupom não fiscal")},
        {QStringLiteral("REPARA"), QStringLiteral("Manutenção")},
        {QStringLiteral("cartao"), QStringLiteral("Cartões de Atendimento")},
        {QStringLiteral("msn"), QStringLiteral("Suporte On-Line")},
        {QStringLiteral("fecha"), QStringLiteral("Fechamento")},
    };
    // Keys are case-sensitive and an unknown name is its own title: "fecha" gives "Fechamento",
    // "FECHA" stays "FECHA".
    return titulos.value(janela, janela);
}

void abre(const QString &janela, QWidget *pai)
{
    const auto it = Registro().constFind(janela);
    // The second test matters because calling an empty std::function throws.
    if (it != Registro().constEnd() && *it) {
        (*it)(pai);
        return;
    }
    Substituto s(titulo(janela), pai);
    Janelas::abre(s);
}

}

