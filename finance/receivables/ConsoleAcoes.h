#pragma once
// What the receivables console's pages and panels share: the failure shown and logged whole, the
// rows an action runs on, and their buttons.

#include <QList>
#include <QString>

class QWidget;
class TButton;
class TcadConsultaReceberF;

namespace ConsoleAcoes {

// The whole error goes into the error folder and is shown whole.
void Falha(const QString& mensagem);
// The selected rows' keys, the current one when fewer than two are selected; none without rows.
QList<int> Selecionadas(TcadConsultaReceberF& console);
TButton* Botao(QWidget* parent, const char* nome, const QString& texto, int x, int y, int w, int h);

} // namespace ConsoleAcoes
