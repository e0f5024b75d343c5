#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>

// Programas iniciados e páginas abertas pelo programa. Os testes instalam um
// registrador no lugar do lançador do sistema.
class Lancador {
public:
    virtual ~Lancador() = default;
    // Caminho absoluto; nunca passa por um shell.
    virtual bool iniciaPrograma(const QString &caminho, const QStringList &argumentos) = 0;
    virtual bool abreUrl(const QUrl &url) = 0;
};

Lancador &LancadorAtual();
void DefineLancador(Lancador *lancador);   // nulo volta ao do sistema

// Inicia um programa que fica na pasta do executável em execução (TERMINAL, Ajuda);
// um programa ausente não faz nada.
bool IniciaProgramaVizinho(const QString &nome);
// Um endereço https com servidor: o único que se abre no navegador.
bool EnderecoHttps(const QString &endereco);
// Abre no navegador só endereços https; qualquer outro não abre nada.
bool AbreEnderecoHttps(const QString &endereco);
// Abre uma pasta local no gerenciador de arquivos da área de trabalho.
bool AbrePastaLocal(const QString &pasta);
