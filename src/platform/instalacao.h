#pragma once
#include <QString>

// Configuração da instalação (instalacao.conf na pasta do programa, seção [instalacao]).
// Uma chave ausente quer dizer "não definida".
struct Instalacao {
    QString nomeLoja;            // nome_loja
    QString hashSupervisor;      // palavra_supervisor_hash
    QString siteSuporte;         // site_suporte
    QString siteVideoaulas;      // site_videoaulas
    QString impressoraBruta;     // impressora_bruta: fila do CUPS ou caminho de dispositivo
    QString gavetaPorta;         // gaveta_porta
};

// Lê o arquivo uma vez; na primeira leitura troca palavra_supervisor pelo seu hash.
const Instalacao &ConfiguracaoInstalacao();
// Força nova leitura (testes, ou depois de trocar de pasta).
void RecarregaInstalacao();

// A palavra do supervisor só é conferida contra um texto com ao menos uma letra,
// para que códigos numéricos nunca paguem o custo do hash.
bool EPalavraSupervisor(const QString &digitado);
