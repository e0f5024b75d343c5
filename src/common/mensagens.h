#pragma once
#include <QString>

#include <optional>

// Caixas de mensagem e a caixa de entrada do programa. Uma caixa sem título próprio
// mostra "Orvik". Os testes instalam um respondedor que registra e responde.
namespace Mensagens {

enum class Botoes { Ok, OkCancelar, SimNao, SimNaoCancelar };
enum class Icone { Nenhum, Informacao, Exclamacao, Critico, Pergunta };
enum class Resposta { Ok, Cancelar, Sim, Nao };

struct Caixa {
    QString texto;
    QString titulo;
    Icone icone = Icone::Nenhum;
    Botoes botoes = Botoes::Ok;
    Resposta padrao = Resposta::Ok;   // o botão que Enter e Espaço apertam
};

struct Entrada {
    QString texto;
    QString titulo;
    QString padrao;
};

class Respondedor {
public:
    virtual ~Respondedor() = default;
    virtual Resposta responde(const Caixa &caixa) = 0;
    // Nada quando o usuário cancela.
    virtual std::optional<QString> respondeEntrada(const Entrada &entrada) = 0;
};

void instala(Respondedor *respondedor);   // nulo volta às caixas do Qt

inline const QString TituloPrograma = QStringLiteral("Orvik");

Resposta mostra(const QString &texto, Botoes botoes = Botoes::Ok, Icone icone = Icone::Nenhum,
                const QString &titulo = {});
// Atalhos das formas mais usadas.
void informa(const QString &texto, const QString &titulo = {});      // OK, ícone de informação
void avisa(const QString &texto, const QString &titulo = {});        // OK, ícone de exclamação
void erro(const QString &texto, const QString &titulo = {});         // OK, ícone crítico
bool pergunta(const QString &texto, const QString &titulo = {});     // Sim/Não, verdadeiro em Sim
// A pergunta antes de apagar ou esvaziar o que está gravado: "Não" é o padrão, para que uma
// série de Enter nunca apague; só S ou um clique em "Sim" apagam.
bool perguntaExclusao(const QString &texto, const QString &titulo = {});
// Depois de uma leitura que não trouxe nada: se foi porque a leitura falhou (o arquivo
// falta, está danificado ou ocupado), mostra "Operação não realizada." com o arquivo
// nomeado e dá verdadeiro, para que "não achou" não se confunda com "não leu".
bool avisaSeLeituraFalhou();
// A caixa de entrada: o texto digitado, ou nada se cancelou.
std::optional<QString> entrada(const QString &texto, const QString &titulo = {}, const QString &padrao = {});

}
