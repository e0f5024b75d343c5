#include "platform/instalacao.h"

#include "platform/pasta.h"
#include "platform/segredo.h"

#include <QSettings>

#include <optional>

namespace {
std::optional<Instalacao> atual;

bool TemLetra(const QString &t)
{
    for (const QChar c : t)
        if (c.isLetter())
            return true;
    return false;
}

Instalacao Le()
{
    QSettings s(CaminhoNaPasta(QStringLiteral("instalacao.conf")), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("instalacao"));
    const QString claro = s.value(QStringLiteral("palavra_supervisor")).toString();
    if (s.contains(QStringLiteral("palavra_supervisor"))) {
        // A palavra em claro vira hash no arquivo; a palavra sem letra nunca confere.
        if (TemLetra(claro))
            s.setValue(QStringLiteral("palavra_supervisor_hash"), HashSegredo(claro));
        s.remove(QStringLiteral("palavra_supervisor"));
        s.sync();
    }
    Instalacao i;
    i.nomeLoja = s.value(QStringLiteral("nome_loja")).toString();
    i.hashSupervisor = s.value(QStringLiteral("palavra_supervisor_hash")).toString();
    i.siteSuporte = s.value(QStringLiteral("site_suporte")).toString();
    i.siteVideoaulas = s.value(QStringLiteral("site_videoaulas")).toString();
    i.impressoraBruta = s.value(QStringLiteral("impressora_bruta")).toString();
    i.gavetaPorta = s.value(QStringLiteral("gaveta_porta")).toString();
    return i;
}
}

const Instalacao &ConfiguracaoInstalacao()
{
    if (!atual)
        atual = Le();
    return *atual;
}

void RecarregaInstalacao() { atual.reset(); }

bool EPalavraSupervisor(const QString &digitado)
{
    const QString &hash = ConfiguracaoInstalacao().hashSupervisor;
    if (hash.isEmpty() || !TemLetra(digitado))
        return false;
    return ConfereSegredo(digitado, hash);
}
