#include "services/agenda/cadAgendaGrandeU.h"

#include "core/DadosU.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/agenda/AgendaRules.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

namespace G = cadAgendaGrandeRules;

namespace cadAgendaGrandeU {

// The grid's cells as the view reads them.
class TGradeModelo : public QAbstractTableModel {
public:
    explicit TGradeModelo(QObject* parent) : QAbstractTableModel(parent) {}
    // Keeps the pointer only; the form owns the grid and passes the same address after each load.
    // The reset is what makes the view drop its old counts and read the cells again.
    void SetGrade(const G::TGrid* grade)
    {
        beginResetModel();
        grade_ = grade;
        endResetModel();
    }
    int rowCount(const QModelIndex& = {}) const override { return grade_ ? G::kRows : 0; }
    int columnCount(const QModelIndex& = {}) const override { return grade_ ? grade_->Columns : 0; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!grade_ || role != Qt::DisplayRole) return {};
        return grade_->Cell(index.column(), index.row());
    }
    // Rows 0 to 2 and the hour column are enabled but not selectable. They can still become the
    // current cell, which is why StringGrid1SelectCell checks the bounds itself.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (index.row() < G::kFirstSlotRow || index.column() == 0) return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

private:
    const G::TGrid* grade_ = nullptr;
};

namespace {

// The fixed rows and the hour column centred on one line; a marked cell filled with its
// marker's colour and its text after the marker.
class TDesenho : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString text = index.data().toString();
        const bool fixa = index.row() < G::kFirstSlotRow || index.column() == 0;
        const bool selecionada = option.state & QStyle::State_Selected;
        p->save();
        QColor fundo = fixa ? ColorToQColor(G::kFixedColor) : QColor(Qt::white);
        if (selecionada) fundo = option.palette.highlight().color();
        // Fixed cells are not searched for a marker, so a name that happens to begin with one,
        // such as '#', keeps its whole text and the fixed colour.
        const QChar marca = fixa ? QChar() : G::MarkerOf(text);
        // The marker's colour is set last and so wins over the highlight: a selected booked cell
        // stays yellow with black text, and only an unmarked cell shows the selection.
        if (!marca.isNull()) fundo = ColorToQColor(G::MarkerColor(marca));
        p->fillRect(option.rect, fundo);
        p->setFont(option.font);
        p->setPen(selecionada && marca.isNull() ? option.palette.highlightedText().color() : QColor(Qt::black));
        // Rows 0 and 1 and the hour column are centred and cut with an ellipsis. Row 2, the column
        // titles, is fixed too, but past column 0 it is drawn by the last branch, left-aligned.
        if (fixa && (index.row() < 2 || index.column() == 0)) {
            const QString cortado = option.fontMetrics.elidedText(text, Qt::ElideRight, option.rect.width() - 4);
            p->drawText(option.rect, Qt::AlignCenter | Qt::TextSingleLine, cortado);
        } else if (!marca.isNull()) {
            p->drawText(option.rect.adjusted(2, 2, -1, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                        text.mid(1));
        } else {
            p->drawText(option.rect.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        }
        p->restore();
    }
};

// The grid as the string grid it stands for: typed letters search nothing (Ctrl+I and Ctrl+O are
// the screen's).
class TGradeView : public QTableView {
public:
    using QTableView::QTableView;
    // The current cell decides selecao_, so Qt's jump to a cell matching the typed letters would
    // change the selected slot.
    void keyboardSearch(const QString&) override {}

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Ctrl+I and Ctrl+O are the screen's; the character of Ctrl+I, a Tab, moves nothing.
        if ((e->modifiers() & Qt::ControlModifier) &&
            (e->key() == Qt::Key_I || e->key() == Qt::Key_O || e->key() == Qt::Key_Tab)) {
            e->accept();
            return;
        }
        QTableView::keyPressEvent(e);
    }
};

struct TLegenda {
    TColor Color;
    const char* Caption;
    int Width;
};

} // namespace
} // namespace cadAgendaGrandeU

using namespace cadAgendaGrandeU;

// The first load waits for FormPaint, so the opener can still set DataEscolhida after
// construction. Horarios dereferences db_, so db or dadosF must supply the database before the
// form is shown.
TcadAgendaGrandeF::TcadAgendaGrandeF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    SetName(QStringLiteral("cadAgendaGrandeF"));
    SetCaption(QStringLiteral("Agenda Completa"));
    SetClientSize(1000, 640);
    SetKeyPreview(true);
    SetWindowState(wsMaximized);
    if (dadosF) {
        UserCode = dadosF->UserCode;
        ActivityLogOn = dadosF->ActivityLogOn;
    }

    pnlTopo = vcl::Make<TPanel>(this, QStringLiteral("pnlTopo"), {0, 0, 1000, 40});
    pnlTopo->SetCaption(QString());
    pnlTopo->SetAlign(alTop);
    const TLegenda legenda[] = {{G::kBookedColor, "Não Confirmado", 110},
                                {G::kConfirmedColor, "Confirmado", 80},
                                {G::kUnavailableColor, "Indisponível (CTRL+I)", 150},
                                {G::kSharedColor, "Ocup.Outro Profissional", 160}};
    int x = 8;
    for (const TLegenda& l : legenda) {
        auto* s = vcl::Make<TShape>(pnlTopo, QString(), {x, 12, 16, 16});
        s->SetBrushColor(l.Color);
        vcl::MakeLabel(pnlTopo, QString::fromUtf8(l.Caption), {x + 20, 11, l.Width, 18});
        // Each entry takes its label width plus 30 pixels: 140, 110, 180 and 190 carry x from 8 to
        // 628. The date label, both buttons and the calendar are placed from this final x.
        x += 20 + l.Width + 10;
    }
    lblData = vcl::MakeLabel(pnlTopo, QString(), {x + 10, 10, 190, 20});
    lblData->SetName(QStringLiteral("lblData"));
    lblData->Font().SetStyle(fsBold);
    FlatButton7 = vcl::Make<TButton>(pnlTopo, QStringLiteral("FlatButton7"), QStringLiteral("Trocar Data"),
                                     {x + 210, 6, 110, 28});
    FlatButton1 = vcl::Make<TButton>(pnlTopo, QStringLiteral("FlatButton1"), QStringLiteral("F5 - Atualizar"),
                                     {x + 330, 6, 120, 28});
    Button1 = vcl::Make<TButton>(pnlTopo, QStringLiteral("Button1"), QStringLiteral("Button1"), {0, 0, 10, 10});
    Button1->SetVisible(false);

    pnlRodape = vcl::Make<TPanel>(this, QStringLiteral("pnlRodape"), {0, 610, 1000, 30});
    pnlRodape->SetCaption(QString());
    pnlRodape->SetAlign(alBottom);
    CheckBox1 = vcl::Make<TCheckBox>(pnlRodape, QStringLiteral("CheckBox1"), QStringLiteral("Mostrar Serviço agendado"),
                                     {8, 4, 220, 22});

    StringGrid1 = new TGradeView(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    modelo_ = new TGradeModelo(StringGrid1);
    StringGrid1->setModel(modelo_);
    StringGrid1->setItemDelegate(new TDesenho(StringGrid1));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(17);
    StringGrid1->verticalHeader()->setMinimumSectionSize(10);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setWordWrap(false);
    // Tab leaves the grid, as it leaves a string grid.
    StringGrid1->setTabKeyNavigation(false);
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPointSize(8);
    StringGrid1->setFont(fonte);
    StringGrid1->setGeometry(0, 40, 1000, 570);
    // setModel gives the view a new selection model, so this connection has to come after it.
    // Later loads reset the same model and keep the connection.
    QObject::connect(StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, StringGrid1,
                     [this](const QModelIndex& i) {
                         if (i.isValid()) StringGrid1SelectCell(i.column(), i.row());
                     });
    QObject::connect(StringGrid1, &QTableView::doubleClicked, StringGrid1,
                     [this](const QModelIndex&) { StringGrid1DblClick(); });

    // The calendar drops down under "Trocar Data", over the grid.
    pnlCalendario = vcl::Make<TPanel>(this, QStringLiteral("pnlCalendario"), {x + 210, 40, 260, 190});
    pnlCalendario->SetCaption(QString());
    MonthCalendar2 = vcl::Make<TMonthCalendar>(pnlCalendario, QStringLiteral("MonthCalendar2"), {2, 2, 256, 186});
    pnlCalendario->SetVisible(false);

    OnShow = [this](TObject* s) { FormPaint(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    FlatButton7->OnClick = [this](TObject* s) { FlatButton7Click(s); };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    CheckBox1->OnClick = [this](TObject* s) { CheckBox1Click(s); };
    MonthCalendar2->OnChange = [this](TObject* s) { MonthCalendar2Click(s); };
    DoCreate();
}

TcadAgendaGrandeF::~TcadAgendaGrandeF() = default;

void TcadAgendaGrandeF::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    StringGrid1->setGeometry(0, pnlTopo->Height(), width(), height() - pnlTopo->Height() - pnlRodape->Height());
}

// Horarios does not refresh this label, so a change of DataEscolhida must be followed by a call
// here.
void TcadAgendaGrandeF::EscreveData()
{
    lblData->SetCaption(QStringLiteral("|  Data: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), DataEscolhida) +
                        QStringLiteral("  |"));
}

// The first showing, once: -1 or 0 become today.
void TcadAgendaGrandeF::FormPaint(TObject*)
{
    if (pintado_) return;
    pintado_ = true;
    if (DataEscolhida == -1 || DataEscolhida == 0) DataEscolhida = rtl::DateOf(Now());
    MonthCalendar2->SetDate(DataEscolhida);
    EscreveData();
    Button1->Click();
    // The grid is the screen's working control: the keys go to it from the start.
    StringGrid1->setFocus();
}

void TcadAgendaGrandeF::Button1Click(TObject*) { Horarios(); }

void TcadAgendaGrandeF::Horarios()
{
    const auto profissionais = G::Professionals(*db_);
    const auto linhas = G::Horarios(*db_, DataEscolhida,
                                    [this](const QString& sql) { AgendaRules::Trace(ActivityLogOn, sql, "a.txt"); });
    grade_ = G::Build(profissionais, linhas, CheckBox1->Checked());
    modelo_->SetGrade(&grade_);
    // The spans depend on Stride, which follows the check box, so those of the previous load are
    // removed before new ones are set.
    StringGrid1->clearSpans();
    StringGrid1->setColumnWidth(0, 35);
    for (int k = 0; k < int(grade_.Groups.size()); ++k) {
        // Column 0 holds the hours, so group k starts at 1 + k * Stride: with a stride of 2 the
        // third professional (k = 2) has columns 5 and 6. Rows 0 and 1, the name and position,
        // span the whole group.
        const int c = 1 + k * grade_.Stride;
        StringGrid1->setColumnWidth(c, 35);
        for (int j = 1; j < grade_.Stride; ++j) StringGrid1->setColumnWidth(c + j, 90);
        StringGrid1->setSpan(0, c, 1, grade_.Stride);
        StringGrid1->setSpan(1, c, 1, grade_.Stride);
    }
    // Four quarter-hour rows share one hour cell: the spans start at rows 3, 7 and so on to 95,
    // which reaches row 98, the last one.
    for (int r = G::kFirstSlotRow; r < G::kRows; r += 4) StringGrid1->setSpan(r, 0, 4, 1);
    // As a string grid opens: on the first cell after the fixed ones, which selects nothing yet.
    if (grade_.Columns > 1) {
        // setCurrentIndex emits currentChanged at once, and StringGrid1SelectCell ignores it while
        // the flag is up. selecao_ thus keeps its value from before the load.
        posicionando_ = true;
        StringGrid1->setCurrentIndex(modelo_->index(G::kFirstSlotRow, 1));
        posicionando_ = false;
    }
}

void TcadAgendaGrandeF::Seleciona(int col, int row)
{
    StringGrid1->setFocus();
    StringGrid1->setCurrentIndex(modelo_->index(row, col));
    // currentChanged is not emitted when the cell is already current, as row 3, column 1 is after
    // a load, so the selection is also taken here directly.
    StringGrid1SelectCell(col, row);
}

void TcadAgendaGrandeF::StringGrid1SelectCell(int col, int row)
{
    // Outside the slots the earlier selection is kept. The last test covers a remembered column
    // that a load with fewer columns no longer has.
    if (posicionando_ || col < 1 || row < G::kFirstSlotRow || col >= grade_.Columns) return;
    selecao_ = G::Select(grade_, col, row);
}

void TcadAgendaGrandeF::StringGrid1DblClick()
{
    // Nothing selected yet: nothing to hand back, the grid stays.
    if (selecao_.Professional <= 0 || selecao_.Time.isEmpty()) return;
    Escolha.Data = rtl::DateToStr(DataEscolhida);
    Escolha.Usuario = UserCode;
    Escolha.Profissional = selecao_.Professional;
    Escolha.Hora = selecao_.Time;
    SetModalResult(mrOk);
    Close();
}

void TcadAgendaGrandeF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if (Key == VK_F5) {
        Key = 0;
        Button1->Click();
        return;
    }
    const bool soCtrl = Shift.Contains(ssCtrl) && !Shift.Contains(ssShift) && !Shift.Contains(ssAlt);
    if ((Key == 'I' || Key == 'O') && soCtrl) {
        Key = 0;
        // The copy holds the cell to return to, as the reload puts the view's current cell back on
        // the first slot.
        const G::TSelection s = selecao_;
        if (G::ToggleBlock(*db_, grade_, s, DataEscolhida, UserCode) == G::TBlockAction::None) return;
        Button1->Click();
        Seleciona(s.Col, s.Row);
    }
}

void TcadAgendaGrandeF::FlatButton1Click(TObject*) { Button1->Click(); }

void TcadAgendaGrandeF::CheckBox1Click(TObject*) { Button1->Click(); }

void TcadAgendaGrandeF::FlatButton7Click(TObject*)
{
    pnlCalendario->SetVisible(!pnlCalendario->Visible());
    if (pnlCalendario->Visible()) pnlCalendario->BringToFront();
}

void TcadAgendaGrandeF::MonthCalendar2Click(TObject*)
{
    // The date is set before the reload, since Horarios takes the day from DataEscolhida; DateOf
    // drops the time part.
    DataEscolhida = rtl::DateOf(MonthCalendar2->Date());
    EscreveData();
    pnlCalendario->SetVisible(false);
    Button1->Click();
}
