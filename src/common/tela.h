#pragma once
#include <QColor>
#include <QFocusEvent>
#include <QFont>
#include <QLineEdit>
#include <QWidget>

class QLabel;

// Medidas em twips (15 twips = 1 pixel a 96 dpi), como as janelas são desenhadas.
inline constexpr int TwipsPorPixel = 15;
int Twips(double twips);
void PoeEmTwips(QWidget *w, double esquerda, double topo, double largura, double altura);
void TamanhoEmTwips(QWidget *w, double largura, double altura);
// Um rótulo com o texto, posto em twips.
QLabel *RotuloEmTwips(QWidget *pai, const QString &texto, double esquerda, double topo, double largura,
                      double altura);

// Cor na forma &H00BBGGRR.
QColor CorVB(quint32 bbggrr);
quint32 CorParaVB(const QColor &c);
// Fundo de um controle (paleta e folha de estilo), para campos e janelas.
void PoeCorFundo(QWidget *w, const QColor &c);
void PoeCorTexto(QWidget *w, const QColor &c);

// Caixa de senha: o texto aparece como "*", seja qual for o estilo.
void MascaraSenha(QLineEdit *caixa);

// Uma janela sem modo aberta por cima de outra (já posta no lugar, centrada): quando cobriria
// um campo da outra (caixa, lista, grade), vai para baixo dos campos, ou à direita, ou acima
// deles, onde couber na tela sem cobrir nenhum; não cabendo em lugar nenhum, fica onde estava.
void PoeSemCobrirCampos(QWidget *janela, const QWidget *sobre);

// Fonte pelo nome e tamanho (Arial resolve para Liberation Sans).
QFont Fonte(const QString &nome, double pontos, bool negrito = false, bool italico = false);

// O foco que chega ou sai porque uma janela foi (des)ativada ou um popup abriu
// não é um foco de usuário: os handlers de entrada e saída o ignoram.
bool FocoDeUsuario(const QFocusEvent *e);

// A ampulheta: no máximo um cursor de espera de cada vez.
namespace Ampulheta {
void liga();
void desliga();
bool ligada();
}

// A ampulheta enquanto dura o escopo.
class AmpulhetaAcesa {
public:
    AmpulhetaAcesa() { Ampulheta::liga(); }
    ~AmpulhetaAcesa() { Ampulheta::desliga(); }
    AmpulhetaAcesa(const AmpulhetaAcesa &) = delete;
    AmpulhetaAcesa &operator=(const AmpulhetaAcesa &) = delete;
};
