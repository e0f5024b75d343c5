#pragma once
#include <QString>

// Configuração da instalação (instalacao.conf na pasta do programa, seção [instalacao]).
// Uma chave ausente quer dizer "não definida".
struct Instalacao {
    QString nomeLoja;            // nome_loja
    QString hashSupervisor;      // palavra_supervisor_hash
    QString hashSupervisorMaiusculas;   // palavra_supervisor_hash_maiusculas: da palavra em maiúsculas
    QString siteSuporte;         // site_suporte
    QString siteVideoaulas;      // site_videoaulas
    QString impressoraBruta;     // impressora_bruta: fila do CUPS ou caminho de dispositivo
    QString gavetaPorta;         // gaveta_porta
    bool palavraEmClaro = false; // palavra_supervisor não pôde ser trocada pelo hash no arquivo
};

// Cada texto é cortado, ao ser lido, no que o seu uso mostra ou aceita.
namespace LimiteInstalacao {
inline constexpr int NomeLoja = 40;     // o nome grande da janela de venda e a linha do cupom
inline constexpr int Site = 2048;       // um endereço que o navegador abre
inline constexpr int Dispositivo = 4095;   // um caminho do sistema (ou uma fila do CUPS)
}

// Lê o arquivo uma vez; na primeira leitura troca palavra_supervisor pelo seu hash e pelo
// hash da palavra em maiúsculas, e deixa o arquivo só do dono (0600).
const Instalacao &ConfiguracaoInstalacao();
// Força nova leitura (testes, ou depois de trocar de pasta).
void RecarregaInstalacao();
// Ponto de teste: chamado logo antes de a leitura gravar o arquivo (sob a trava
// instalacao.conf.lock do QSettings).
void DefineAntesDeGravarInstalacao(void (*antes)());

// A palavra do supervisor só é conferida contra um texto com ao menos uma letra,
// para que códigos numéricos nunca paguem o custo do hash.
bool EPalavraSupervisor(const QString &digitado);
// A mesma palavra sem olhar a caixa das letras: o digitado em maiúsculas contra a palavra em
// maiúsculas. Numa instalação cujo hash é de antes do hash em maiúsculas, só se conhece a
// palavra exata: confere o digitado como está ou em maiúsculas.
bool EPalavraSupervisorEmMaiusculas(const QString &digitado);
