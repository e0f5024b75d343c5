#pragma once
#include <QStringList>

class QTableWidget;

// Uma linha nova no fim da grade, com uma célula para cada texto (os que passam do número
// de colunas ficam de fora); devolve o número da linha.
int AcrescentaLinha(QTableWidget *grade, const QStringList &textos);

class QAbstractItemView;
class QTableView;

// As células mostram o texto sem os brancos do fim (a descrição guardada completada com
// brancos): eles não contam como texto e não levam ao "…". O texto guardado fica como está.
// O texto que ainda não cabe na coluna sai inteiro numa fonte menor (até 60% da da grade).
// Vale nas grades de MantemColunasNaGrade, MantemFigurasInteiras e nas paginadas.
void MostraSemBrancosNoFim(QAbstractItemView *grade);

// Todas as colunas cabem na largura da grade, com lugar para a barra de rolagem vertical:
// cada coluna fica ao menos da largura do que mostra (um número nunca aparece cortado) e a
// coluna elástica (a da descrição) cede o que faltar, sem ficar mais estreita que o título,
// e cresce, no lugar que sobrar, até mostrar o seu texto.
// Vale de novo a cada mudança de tamanho da grade e a cada linha ou lista nova. Os títulos
// completados com brancos vão à esquerda; os outros ficam como a grade os pôs.
void MantemColunasNaGrade(QTableView *grade, int elastica, bool titulosComBrancos = true);

// Numa grade que rola na horizontal: cada coluna fica ao menos da largura dos números, valores
// e datas que mostra nas linhas à vista (um texto comum pode aparecer cortado). Vale de novo a
// cada linha, lista ou rolagem.
void MantemFigurasInteiras(QTableView *grade);
