/*
 * Shows the laundry items in a grid and lets the user stamp or undo the start and finish of the
 * selected rows. The first paint opens the query, and after that Reload closes and reopens it
 * while keeping the current item. Both the timer and the four actions go through Reload. An
 * application-wide input hook restarts the timer, so a refresh comes only after a pause in the
 * input. The actions take their rows from ActedOn and leave the database work to the rules.
 */
#include "services/laundry/cadProducaoLavanderiaU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "services/laundry/cadProducaoLavanderiaRules.h"

#include <QCoreApplication>
#include <QEvent>

using namespace cadProducaoLavanderiaRules;

namespace {

// Any key press or mouse movement anywhere in the program restarts the board's refresh timer.
class TLavanderiaInputHook : public QObject {
public:
    TLavanderiaInputHook(QObject* parent, std::function<void()> onInput) : QObject(parent), onInput_(std::move(onInput))
    {
        // Installed on the application object, so it sees the events of other windows too, not
        // just the board's.
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~TLavanderiaInputHook() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // It only watches: the base class returns false, so the event goes on to its receiver.
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseMove) onInput_();
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> onInput_;
};

} // namespace

// A static slot shared by all boards and empty until something is assigned through the returned
// reference. Callers test it before calling, since calling an empty std::function throws.
std::function<int(TDatabase*)>& TcadProducaoLavanderiaF::EmployeeLookup()
{
    static std::function<int(TDatabase*)> lookup;
    return lookup;
}

// With no db given, dadosF must already exist, because its database is taken without a check.
TcadProducaoLavanderiaF::TcadProducaoLavanderiaF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadProducaoLavanderiaF"));
    SetCaption(QStringLiteral("Produção"));
    SetClientSize(1280, 700);
    SetWindowState(wsMaximized);

    qryProducao = new TQuery(db_);
    dsProducao = new TDataSource();
    dsProducao->SetDataSet(qryProducao);
    // Set as a handler rather than once, because Reload closes and reopens the query and the
    // formats are applied again after each opening. In these formats "nn" stands for minutes, "mm"
    // for the month.
    qryProducao->AfterOpen = [](TDataSet* ds) {
        for (const char* f : {"DT_VENDA", "USUARIO_INICIOU_HORA", "USUARIO_CONCLUIU_HORA", "VALIDADE_ORC"})
            ds->FieldByName(QString::fromLatin1(f))->DisplayFormat = QStringLiteral("dd/mm/yy hh:nn");
        ds->FieldByName(QStringLiteral("QTDE"))->DisplayFormat = QStringLiteral("0.0");
    };

    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(0, 0, 1280, 630);
    suiDBGrid1->SetDataSource(dsProducao);
    suiDBGrid1->SetReadOnly(true);
    // Whole rows can be marked, several at a time, which is what ActedOn reads; editing in the
    // cells is off.
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect | dgMultiSelect) & ~dgEditing);
    struct Col {
        const char* field;
        const char* title;
        int width;
    };
    // The order matters: FormCanResize reaches "Cliente" as column 1 and "Produto" as column 3, so
    // a column added or moved before them would shift the wrong widths.
    for (const Col& c :
         {Col{"DT_VENDA", "Data Entrega", 120}, Col{"FANTASIA", "Cliente", 179}, Col{"QTDE", "Qtde", 50},
          Col{"SERVICO", "Produto", 279}, Col{"GRUPO", "Tipo", 90}, Col{"USUARIO_INICIOU_HORA", "Iniciou", 120},
          Col{"FUNC_INICIOU", "Func.Iniciou", 110}, Col{"USUARIO_CONCLUIU_HORA", "Terminou", 120},
          Col{"FUNC_CONCLUIU", "Func.Terminou", 110}, Col{"VALIDADE_ORC", "Data Retirada", 120}})
        suiDBGrid1->AddColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width);

    struct Legend {
        const char* text;
        TColor color;
    };
    int x = 10;
    for (const Legend& l : {Legend{"Aguardando", clWhite}, Legend{"Em Produção", clAqua}, Legend{"Concluído", clLime},
                            Legend{"Próximo da hora de Entrega", clRed}}) {
        auto* label = new TLabel(this);
        label->SetCaption(QString::fromUtf8(l.text));
        label->SetColor(l.color);
        label->SetBounds(x, 646, 190, 22);
        x += 200;
    }
    lblAtualizacao = new TLabel(this);
    lblAtualizacao->SetName(QStringLiteral("lblAtualizacao"));
    lblAtualizacao->SetCaption(QStringLiteral("..."));
    lblAtualizacao->SetBounds(x + 10, 646, 120, 22);
    FlatButton1 = new TButton(this);
    FlatButton1->SetName(QStringLiteral("FlatButton1"));
    FlatButton1->SetCaption(QStringLiteral("Iniciar"));
    FlatButton1->SetBounds(1010, 640, 120, 34);
    FlatButton2 = new TButton(this);
    FlatButton2->SetName(QStringLiteral("FlatButton2"));
    FlatButton2->SetCaption(QStringLiteral("Concluir"));
    FlatButton2->SetBounds(1140, 640, 120, 34);
    // Without the employee lookup there is nobody to stamp.
    FlatButton1->SetEnabled(bool(EmployeeLookup()));
    FlatButton2->SetEnabled(bool(EmployeeLookup()));

    PopupMenu1 = new TPopupMenu(this);
    DesfazerInicio1 = PopupMenu1->Add(QStringLiteral("Desfazer Inicio"));
    DesfazerFim1 = PopupMenu1->Add(QStringLiteral("Desfazer Fim"));
    suiDBGrid1->SetPopupMenu(PopupMenu1);

    Timer3 = new TTimer(this);
    Timer3->SetInterval(4000);
    // The timer starts off; the first key press or mouse movement seen by the hook turns it on.
    Timer3->SetEnabled(false);
    // Created after Timer3, because its callback uses the timer as soon as any input arrives.
    inputHook_ = new TLavanderiaInputHook(this, [this] { ApplicationEvents1Message(); });

    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    DesfazerInicio1->OnClick = [this](TObject* s) { DesfazerInicio1Click(s); };
    DesfazerFim1->OnClick = [this](TObject* s) { DesfazerFim1Click(s); };
    Timer3->OnTimer = [this](TObject* s) { Timer3Timer(s); };
    OnPaint = [this](TObject* s) { FormPaint(s); };
    OnResize = [this](TObject*) { FormCanResize(Width()); };
    suiDBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                          TGridDrawState state) {
        TCanvas* canvas = suiDBGrid1->Canvas();
        // With no current record there are no times to judge, so nothing is painted here.
        if (!canvas || !qryProducao->Active() || qryProducao->IsEmpty()) return;
        const bool started = !qryProducao->FieldByName(QStringLiteral("USUARIO_INICIOU_HORA"))->IsNull();
        const bool finished = !qryProducao->FieldByName(QStringLiteral("USUARIO_CONCLUIU_HORA"))->IsNull();
        const int color = CellColor(started, finished, column && column->FieldName() == QLatin1String("VALIDADE_ORC"),
                                    qryProducao->FieldByName(QStringLiteral("VALIDADE_ORC"))->AsDateTime(), Clock()());
        // The brush has to be set before DefaultDrawColumnCell paints with it; -1 leaves it as it
        // is.
        if (color >= 0) canvas->Brush().SetColor(TColor(color));
        // Comes after the stage colour so that a selected row is white on black whatever its
        // stage.
        if (state & (gdSelected | gdFocused)) {
            canvas->Brush().SetColor(clBlack);
            canvas->Font().SetColor(clWhite);
        }
        suiDBGrid1->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    DoCreate();
}

TcadProducaoLavanderiaF::~TcadProducaoLavanderiaF()
{
    // The hook goes first, so that no input event can reach Timer3 while the form is being taken
    // down.
    delete inputHook_;
    // Users are released before what they use: the grid lets go of the source, then the source
    // goes, then the query it points to.
    suiDBGrid1->SetDataSource(nullptr);
    delete dsProducao;
    delete qryProducao;
}

void TcadProducaoLavanderiaF::OpenList()
{
    // Set before the query opens, so a paint that arrives during the opening, or after it failed,
    // does not start another one.
    opened_ = true;
    MontarLista(*qryProducao);
    qryProducao->Open();
}

void TcadProducaoLavanderiaF::FormPaint(TObject*)
{
    if (!opened_) OpenList();
}

void TcadProducaoLavanderiaF::FormCanResize(int newWidth)
{
    // The client and product columns share the width left over, the product always 100 wider. At
    // 1280 they get (1280 - 922) / 2 = 179 and (1280 - 722) / 2 = 279, the same widths the
    // constructor gives them.
    suiDBGrid1->Columns(1)->SetWidth(int(rtl::Round((newWidth - 922) / 2.0)));
    suiDBGrid1->Columns(3)->SetWidth(int(rtl::Round((newWidth - 722) / 2.0)));
}

void TcadProducaoLavanderiaF::ApplicationEvents1Message()
{
    // Switching the timer off and on starts its 4000 ms again from zero.
    Timer3->SetEnabled(false);
    Timer3->SetEnabled(true);
}

// Remembers the current item by its key rather than by its position, because a stamp changes the
// sort order and the item may come back on another row. With no current item, line is -1 and the
// search is skipped.
void TcadProducaoLavanderiaF::Reload()
{
    const int line = qryProducao->Active() && !qryProducao->IsEmpty()
                         ? qryProducao->FieldByName(QStringLiteral("COD_VENDAITEM"))->AsInteger()
                         : -1;
    const int sale = line >= 0 ? qryProducao->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger() : -1;
    qryProducao->Close();
    qryProducao->Open();
    if (line >= 0) qryProducao->Locate(QStringLiteral("NOTA_FISCAL;COD_VENDAITEM"), QVariantList{sale, line});
}

void TcadProducaoLavanderiaF::Timer3Timer(TObject*)
{
    if (!qryProducao->Active() || qryProducao->IsEmpty()) return;
    Reload();
    // Only the timer writes this time; a Reload after a button or menu action leaves it unchanged.
    lblAtualizacao->SetCaption(rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), Clock()()));
}

// Returns the NOTA_FISCAL and COD_VENDAITEM of the rows to act on, in the order TLine expects, or
// nothing when the list is closed or empty.
std::vector<std::pair<int, int>> TcadProducaoLavanderiaF::ActedOn()
{
    std::vector<std::pair<int, int>> lines;
    if (!qryProducao->Active() || qryProducao->IsEmpty()) return lines;
    const std::vector<int> marked = suiDBGrid1->SelectedRows();
    auto current = [this] {
        return std::pair<int, int>{qryProducao->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger(),
                                   qryProducao->FieldByName(QStringLiteral("COD_VENDAITEM"))->AsInteger()};
    };
    // With no row or one row marked, the current record counts, not the mark.
    if (marked.size() < 2) {
        lines.push_back(current());
        return lines;
    }
    const int back = qryProducao->RecNo();
    for (int rec : marked) {
        // Marks count from 0 and RecNo from 1, so marks 0 and 2 read records 1 and 3. The cursor
        // itself moves, which is why its place is kept in back and restored after the loop.
        qryProducao->SetRecNo(rec + 1);
        lines.push_back(current());
    }
    qryProducao->SetRecNo(back);
    return lines;
}

void TcadProducaoLavanderiaF::FlatButton1Click(TObject*)
{
    const int employee = EmployeeLookup() ? EmployeeLookup()(db_) : -1;
    // Only a positive code stamps; a cancelled lookup gives -1 and the list is merely reloaded.
    if (employee > 0) Marcar(db_, ActedOn(), TAction::Iniciar, employee);
    Reload();
    suiDBGrid1->SetFocus();
}

void TcadProducaoLavanderiaF::FlatButton2Click(TObject*)
{
    const int employee = EmployeeLookup() ? EmployeeLookup()(db_) : -1;
    if (employee > 0) Marcar(db_, ActedOn(), TAction::Concluir, employee);
    Reload();
    suiDBGrid1->SetFocus();
}

void TcadProducaoLavanderiaF::DesfazerInicio1Click(TObject*)
{
    // Undoing needs no employee, so the lookup is not opened; it covers the same rows as a stamp
    // would.
    Desfazer(db_, ActedOn(), TAction::Iniciar);
    Reload();
}

void TcadProducaoLavanderiaF::DesfazerFim1Click(TObject*)
{
    Desfazer(db_, ActedOn(), TAction::Concluir);
    Reload();
}
