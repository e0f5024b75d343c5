#pragma once
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// As senhas da retaguarda (CDSE.Mdb, linha "1" de CDSEN). Cada coluna guarda
// "" (sem senha) ou o hash do texto em maiúsculas; nunca o texto.
enum class SituacaoArea {
    Livre,          // senha vazia: a janela abre sem perguntar
    Protegida,      // há senha: pergunta antes de abrir
    Indisponivel,   // coluna nula ou linha ausente: nada abre
    Falhou,         // arquivo de senhas ausente ou ilegível: nada abre, "Operação não realizada."
};

// Os campos de área conhecidos: "A2", "A3", "A5", "A10", "A19", "A20".
bool CampoDeArea(const QString &campo);
// A janela que cada campo abre: A2 Cadastro, A3 Contas, A5 Cadafor, A10 ESTOQUE,
// A19 CAIXA, A20 MAPA.
QString JanelaDaArea(const QString &campo);

SituacaoArea SituacaoDaArea(const QString &campo);

// A conferência do "&OK " da senha de área.
enum class ConferenciaArea {
    Confere,
    NaoConfere,
    Indisponivel,   // sem linha ou coluna nula: nada acontece
    Falhou,         // arquivo de senhas ausente ou ilegível: "Operação não realizada."
};
ConferenciaArea VerificaSenhaArea(const QString &campo, const QString &digitado);
// O texto digitado, em maiúsculas, confere com a senha guardada da área.
bool ConfereSenhaArea(const QString &campo, const QString &digitado);

// --- A janela de senhas (CADSENHA) ---

// As colunas que a janela grava: a principal A1 e as sete de área e sangria.
const QStringList &ColunasDaJanelaSenhas();

// As colunas da janela que guardam uma senha; nada sem linha "1" ou arquivo ilegível.
struct SenhasGuardadas {
    enum class Estado { Lidas, SemLinha, Falhou } estado = Estado::Falhou;
    QSet<QString> definidas;
    bool principalDefinida() const { return definidas.contains(QStringLiteral("A1")); }
};
SenhasGuardadas LeSenhasGuardadas();

struct ResultadoSenhaPrincipal {
    enum class Estado { Confere, NaoConfere, SemLinha, Falhou } estado = Estado::Falhou;
    QSet<QString> definidas;   // quando confere: as colunas com senha guardada
};
// A senha principal digitada (em maiúsculas) confere com A1.
ResultadoSenhaPrincipal ConfereSenhaPrincipal(const QString &digitado);

// O que a gravação faz com uma coluna.
struct AlteracaoSenha {
    enum class Tipo { Mantem, Define, Remove } tipo = Tipo::Mantem;
    QString texto;   // só em Define
};
// Uma caixa com texto define a senha; uma caixa editada e deixada vazia a remove;
// uma caixa vazia que ninguém editou mantém a guardada. A principal vazia sempre
// mantém a guardada, para que a janela nunca fique trancada de vez.
AlteracaoSenha AlteracaoDaCaixa(const QString &coluna, const QString &texto, bool editada);

struct ResultadoGravaSenhas {
    enum class Estado { Gravado, SemLinha, Falhou } estado = Estado::Falhou;
    QSet<QString> definidas;   // depois de gravar
};
// Grava as colunas dadas (das de ColunasDaJanelaSenhas) numa só instrução; as outras
// colunas da linha (A6 a A9, A11) ficam como estão. Nunca acrescenta a linha.
ResultadoGravaSenhas GravaSenhas(const QMap<QString, AlteracaoSenha> &alteracoes);
