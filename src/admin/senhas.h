#pragma once
#include <QString>

// As senhas de área da retaguarda (CDSE.Mdb, linha "1" de CDSEN). Cada coluna guarda
// "" (área livre) ou o hash do texto em maiúsculas.
enum class SituacaoArea {
    Livre,          // senha vazia: a janela abre sem perguntar
    Protegida,      // há senha: pergunta antes de abrir
    Indisponivel,   // coluna nula, linha ausente ou arquivo ilegível: nada abre
};

// Os campos de área conhecidos: "A2", "A3", "A5", "A10", "A19", "A20".
bool CampoDeArea(const QString &campo);
// A janela que cada campo abre: A2 Cadastro, A3 Contas, A5 Cadafor, A10 ESTOQUE,
// A19 CAIXA, A20 MAPA.
QString JanelaDaArea(const QString &campo);

SituacaoArea SituacaoDaArea(const QString &campo);
// O texto digitado, em maiúsculas, confere com a senha guardada da área.
bool ConfereSenhaArea(const QString &campo, const QString &digitado);
