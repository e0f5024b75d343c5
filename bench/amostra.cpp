#include "amostra.h"

#include "data/arquivos.h"
#include "data/banco.h"
#include "data/criacao.h"
#include "platform/pasta.h"

std::unique_ptr<QTemporaryDir> PastaDeAmostra()
{
    auto pasta = std::make_unique<QTemporaryDir>();
    if (!pasta->isValid())
        return nullptr;
    DefinePastaPrograma(pasta->path());
    CriaArquivosFaltantes();
    return pasta;
}

QString CodigoDeBarras(int i) { return QStringLiteral("789%1").arg(i, 10, 10, QLatin1Char('0')); }

bool GeraProdutos(int quantidade)
{
    Banco b = AbreArquivo(Arquivo::Esto);
    Transacao t(b);
    if (!t.iniciada())
        return false;
    for (int i = 1; i <= quantidade; ++i) {
        const QVariantList valores{CodigoNaLargura(i, 13), CodigoDeBarras(i),
                                   QStringLiteral("PRODUTO %1").arg(i).leftJustified(29), i % 500 * 1000,
                                   (i % 97) * 10000};
        if (!b.executa(QStringLiteral("INSERT INTO esto (A1, A2, A8, A21, A35) VALUES (?, ?, ?, ?, ?)"), valores))
            return false;
    }
    return t.confirma();
}
