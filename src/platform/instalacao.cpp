#include "platform/instalacao.h"

#include "platform/pasta.h"
#include "platform/segredo.h"

#include <QFile>
#include <QLockFile>
#include <QSettings>

#include <optional>

namespace {
std::optional<Instalacao> atual;
void (*antesDeGravar)() = nullptr;

bool TemLetra(const QString &t)
{
    for (const QChar c : t)
        if (c.isLetter())
            return true;
    return false;
}

QString Texto(const QSettings &s, const char *chave, int limite)
{
    QString t = s.value(QLatin1String(chave)).toString();
    if (t.size() <= limite)
        return t;
    // O corte nunca separa as duas metades de um caractere (um emoji no nome da loja).
    if (limite > 0 && t.at(limite - 1).isHighSurrogate())
        --limite;
    return t.left(limite);
}

Instalacao Le()
{
    const QString arquivo = CaminhoNaPasta(QStringLiteral("instalacao.conf"));
    QSettings s(arquivo, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("instalacao"));
    Instalacao i;
    const QString claro = s.value(QStringLiteral("palavra_supervisor")).toString();
    if (s.contains(QStringLiteral("palavra_supervisor"))) {
        // A palavra em claro vira hash no arquivo; a palavra sem letra nunca confere.
        if (TemLetra(claro)) {
            s.setValue(QStringLiteral("palavra_supervisor_hash"), HashSegredo(claro));
            // O desconto compara em maiúsculas, e depois daqui a palavra não se conhece mais.
            s.setValue(QStringLiteral("palavra_supervisor_hash_maiusculas"), HashSegredo(claro.toUpper()));
        }
        s.remove(QStringLiteral("palavra_supervisor"));
        // A trava de uma partida que parou ao gravar (às vezes vazia, sem o número do
        // processo) faria a gravação esperar 30 s. Quem segura a trava prende o arquivo
        // enquanto vive: a que ninguém prende sai já.
        QLockFile(arquivo + QStringLiteral(".lock")).removeStaleLockFile();
        if (antesDeGravar)
            antesDeGravar();
        s.sync();
        // Sem gravar, o hash vale só nesta execução e a palavra fica em claro no arquivo.
        i.palavraEmClaro = s.status() != QSettings::NoError;
        if (!i.palavraEmClaro)
            QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    i.nomeLoja = Texto(s, "nome_loja", LimiteInstalacao::NomeLoja);
    i.hashSupervisor = s.value(QStringLiteral("palavra_supervisor_hash")).toString();
    i.hashSupervisorMaiusculas = s.value(QStringLiteral("palavra_supervisor_hash_maiusculas")).toString();
    i.siteSuporte = Texto(s, "site_suporte", LimiteInstalacao::Site);
    i.siteVideoaulas = Texto(s, "site_videoaulas", LimiteInstalacao::Site);
    i.impressoraBruta = Texto(s, "impressora_bruta", LimiteInstalacao::Dispositivo);
    i.gavetaPorta = Texto(s, "gaveta_porta", LimiteInstalacao::Dispositivo);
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

void DefineAntesDeGravarInstalacao(void (*antes)()) { antesDeGravar = antes; }

bool EPalavraSupervisor(const QString &digitado)
{
    const QString &hash = ConfiguracaoInstalacao().hashSupervisor;
    if (hash.isEmpty() || !TemLetra(digitado))
        return false;
    return ConfereSegredo(digitado, hash);
}

bool EPalavraSupervisorEmMaiusculas(const QString &digitado)
{
    const Instalacao &i = ConfiguracaoInstalacao();
    if (!TemLetra(digitado))
        return false;
    const QString maiusculas = digitado.toUpper();
    if (!i.hashSupervisorMaiusculas.isEmpty())
        return ConfereSegredo(maiusculas, i.hashSupervisorMaiusculas);
    if (i.hashSupervisor.isEmpty())
        return false;
    // As duas conferências sempre: o tempo não diz qual conferiu.
    const bool emMaiusculas = ConfereSegredo(maiusculas, i.hashSupervisor);
    const bool comoDigitado = ConfereSegredo(digitado, i.hashSupervisor);
    return emMaiusculas || comoDigitado;
}
