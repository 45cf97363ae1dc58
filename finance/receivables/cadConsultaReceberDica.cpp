/*
 * Shows a floating note with the customer's or sale line's observation while the mouse rests on
 * one of the grid's first two columns. TDica filters the grid viewport's events: a move goes to
 * Mover, which finds the cell, queries the text and hands it to the TMinhaJanelaHint window. The
 * window closes when the mouse leaves, when the new cell has nothing to show, or three seconds
 * after the last move. HookConsole attaches one to a console and DicaDe finds it again.
 */
#include "finance/receivables/cadConsultaReceberDica.h"

#include "core/DadosU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

namespace cadConsultaReceberDica {

TMinhaJanelaHint::TMinhaJanelaHint(QWidget* parent) : QLabel(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TMinhaJanelaHint"));
    setWordWrap(true);
    setMargin(3);
    setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; color: black; border: 1px solid black; }"));
}

void TMinhaJanelaHint::Mostrar(const QString& texto, const QPoint& mouse)
{
    const QScreen* tela = QGuiApplication::screenAt(mouse);
    if (!tela) tela = QGuiApplication::primaryScreen();
    // Long text wraps at a third of the screen under the mouse, 640 on a screen 1920 wide; 400 is
    // used if no screen is found.
    const int largura = tela ? tela->geometry().width() / 3 : 400;
    setText(texto);
    setMaximumWidth(largura);
    setMinimumWidth(0);
    adjustSize();
    // The offset keeps the window from under the pointer, where it would make the grid receive a
    // Leave and close the note at once.
    move(mouse + QPoint(16, 16));
    show();
    raise();
}

TDica::TDica(TcadConsultaReceberF& c) : QObject(&c), c_(c)
{
    setObjectName(QStringLiteral("DicaObservacao"));
    Janela = new TMinhaJanelaHint(&c);
    Timer = new QTimer(this);
    Timer->setSingleShot(true);
    Timer->setInterval(3000);
    connect(Timer, &QTimer::timeout, this, [this] { Fechar(); });
    // Without tracking, Qt reports moves only while a button is held down.
    c.suiDBGrid1->setMouseTracking(true);
    c.suiDBGrid1->viewport()->setMouseTracking(true);
    c.suiDBGrid1->viewport()->installEventFilter(this);
}

// Only observes: the event is passed on, so clicks and scrolling in the grid work as before.
bool TDica::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) Mover(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (event->type() == QEvent::Leave) Fechar();
    return QObject::eventFilter(watched, event);
}

void TDica::Fechar() { Janela->hide(); }

void TDica::Mover(const QPoint& ponto)
{
    // Restarted on every move, even within one cell, so the three seconds count from the last
    // movement.
    Timer->start();
    TDBGrid* grid = c_.suiDBGrid1;
    const QModelIndex indice = grid->indexAt(ponto);
    const int linha = indice.isValid() ? indice.row() : -1;
    const int coluna = indice.isValid() ? indice.column() : -1;
    // One query per cell entered, not per pixel moved. A note that has closed does not reappear
    // until the pointer goes to another cell.
    if (linha == linha_ && coluna == coluna_) return;
    linha_ = linha;
    coluna_ = coluna;
    TQuery* q = c_.qryReceber;
    if (linha < 0 || coluna < 0 || coluna > 1 || coluna >= grid->ColumnCount() || !q->Active()) {
        Fechar();
        return;
    }
    grid->SetSelectedIndex(coluna);
    // The queries below take their keys from the current record, so the hovered row must become
    // current; the console's current row therefore follows the mouse over these two columns.
    q->SetRecNo(linha + 1);
    TField* campo = grid->Columns(coluna)->Field();
    // Columns whose field is not text, such as numbers and dates, show no note.
    if (!campo || (campo->DataType() != ftString && campo->DataType() != ftMemo && campo->DataType() != ftUnknown)) {
        Fechar();
        return;
    }
    if (!dadosF) return;
    TDatabase& db = *dadosF->Dados;
    QString texto;
    ++Consultas;
    if (grid->Columns(coluna)->FieldName().compare(QLatin1String(kCampoFixa), Qt::CaseInsensitive) == 0) {
        texto = db.QueryValue(QStringLiteral("SELECT OBSERVACAO FROM CLIENTES WHERE COD_CLIENTE = ?"),
                              {q->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger()})
                    .toString();
    } else {
        // The rentals keep no observation of their own yet: the sale line's stands for it.
        texto =
            db.QueryValue(QStringLiteral(
                              "SELECT VENDAITEM_OBSERVACAO FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
                          {q->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger(),
                           q->FieldByName(QStringLiteral("COD_VENDAITEM"))->AsInteger()})
                .toString();
    }
    // Set even when blank, so the grid does not keep the hint of the previous cell.
    grid->SetHint(texto);
    if (texto.trimmed().isEmpty()) {
        Fechar();
        return;
    }
    Janela->Mostrar(texto, grid->viewport()->mapToGlobal(ponto));
}

// The console is the parent and frees the object, so callers must not delete the reference they
// get.
TDica& HookConsole(TcadConsultaReceberF& c) { return *new TDica(c); }

// Relies on the object name given in the constructor; null if the console was not hooked.
TDica* DicaDe(TcadConsultaReceberF& c)
{
    return c.findChild<TDica*>(QStringLiteral("DicaObservacao"), Qt::FindDirectChildrenOnly);
}

} // namespace cadConsultaReceberDica
