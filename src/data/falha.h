#pragma once
#include <QString>

// Por que uma operação de dados falhou, e em que arquivo.
struct FalhaDados {
    enum class Tipo {
        Nenhuma,
        Ocupado,    // outra conexão segura o arquivo (o antigo "registro travado")
        Arquivo,    // o arquivo falta, está danificado ou não se pode ler ou gravar
        Outra,
    } tipo = Tipo::Nenhuma;
    QString arquivo;   // o nome do arquivo de dados, quando se sabe
};

// A última falha de dados desta thread. Cada conexão aberta com sucesso a apaga, para
// que uma falha antiga não seja atribuída a uma operação nova.
FalhaDados UltimaFalhaDados();
void RegistraFalhaDados(const FalhaDados &f);
void LimpaFalhaDados();

// "Operação não realizada."; quando o arquivo falta, está danificado ou ilegível, uma
// segunda linha o nomeia ("Arquivo com problema: esto.mdb"), para que o caixa não
// tente de novo à toa. Um arquivo só ocupado fica com a mensagem simples.
QString MensagemNaoRealizada(const FalhaDados &f);
// Com a última falha de dados desta thread.
QString MensagemNaoRealizada();

// A última falha desta thread foi de um arquivo que falta, está danificado ou ilegível:
// essa se avisa mesmo onde um passo que falha só é deixado de lado, para que a janela
// não mostre uma lista vazia como se estivesse tudo certo.
bool FalhaDeArquivo();
