#pragma once
// The observation hint of the receivables console: the mouse resting on a cell of the grid's
// "Fixa" or "Obs" column shows the customer's or the sale line's observation in the console's
// hint window, and the hovered instalment becomes the current one. The database is read only
// when the mouse enters a new cell; a 3-second timer closes the hint.

#include "finance/receivables/ConsolePartes.h"

#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QString>

class QTimer;
class TcadConsultaReceberF;

namespace cadConsultaReceberDica {

// The columns' fields in the listing: a mark when the row has the observation.
inline const char* const kCampoFixa = "OBS_FIXA"; // CLIENTES.OBSERVACAO
inline const char* const kCampoObs = "OBS_ITEM";  // VENDAITEM_OBSERVACAO of the row's sale line

// The console's hint window: a frameless tool-tip window whose text wraps.
class TMinhaJanelaHint : public QLabel {
public:
    explicit TMinhaJanelaHint(QWidget* parent);
    // Wrapped to a third of the screen's width, its top left 16 pixels right of and below the
    // pointer (`mouse`, global coordinates).
    void Mostrar(const QString& texto, const QPoint& mouse);
};

class TDica : public QObject {
public:
    explicit TDica(TcadConsultaReceberF& console);

    // One mouse movement over the grid, at a point of its viewport.
    void Mover(const QPoint& ponto);
    void Fechar();

    TMinhaJanelaHint* Janela;
    QTimer* Timer;
    int Consultas = 0; // observation look-ups made

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TcadConsultaReceberF& c_;
    int linha_ = -1, coluna_ = -1;
};

TDica* DicaDe(TcadConsultaReceberF& console);

} // namespace cadConsultaReceberDica
