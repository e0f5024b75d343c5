#pragma once
#include <QString>
#include <QWidget>

#include <functional>

// As janelas da retaguarda que o menu da janela de venda e a senha de área abrem,
// pelo nome da janela ("ESTOQUE", "Cadastro", "CAIXA"...). O programa registra as
// janelas ao iniciar; uma janela ainda não registrada abre um substituto com o seu título.
namespace RegistroJanelas {

using Abridor = std::function<void(QWidget *pai)>;
void registra(const QString &janela, Abridor abridor);
bool registrada(const QString &janela);
// Abre (modal) a janela registrada, ou o substituto.
void abre(const QString &janela, QWidget *pai);
// O título de uma janela conhecida (o do substituto).
QString titulo(const QString &janela);

}
