/*
 * Runs a search form whose list follows the typed text. A change in the field restarts a timer,
 * the timer calls Search, and reopening the query makes its BeforeOpen handler fetch a new
 * statement from the derived class. Derived classes provide Statement and Choose and may hook in
 * through Starting, Prepared and Searched. While the form is shown it also holds the data module's
 * KeepEnterKey flag, which FormClose puts back.
 */
#include "fiscal/issuing/cadBuscaFiscalBase.h"

#include "core/DadosU.h"
#include "fiscal/issuing/cadBuscaFiscalRules.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

// Without a db argument dadosF must already exist, because its database is read here.
TcadBuscaFiscalBaseF::TcadBuscaFiscalBaseF(QWidget* owner, TDatabase* db, const QString& name, const QString& caption,
                                           const QString& label, int width, int height)
    : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(name);
    SetCaption(caption);
    SetClientSize(width, height);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    qryBusca = new TQuery(db_);
    dsBusca = new TDataSource(qryBusca);

    Label1 = new TLabel(this);
    Label1->SetName(QStringLiteral("Label1"));
    Label1->SetCaption(label);
    Label1->SetBounds(8, 12, 100, 18);
    FlatEdit8 = new TEdit(this);
    FlatEdit8->SetName(QStringLiteral("FlatEdit8"));
    FlatEdit8->SetCharCase(ecUpperCase);
    FlatEdit8->SetMaxLength(60);
    FlatEdit8->SetAutoSelect(false);
    FlatEdit8->SetBounds(110, 8, width - 118, 26);
    suiDBGrid3 = new TDBGrid(this);
    suiDBGrid3->SetName(QStringLiteral("suiDBGrid3"));
    suiDBGrid3->SetBounds(8, 44, width - 16, height - 52);
    suiDBGrid3->SetDataSource(dsBusca);
    suiDBGrid3->SetReadOnly(true);
    // Whole rows are selected and cell editing is off, so Enter in the list can mean choosing.
    suiDBGrid3->SetOptions((suiDBGrid3->Options() | dgRowSelect) & ~dgEditing);
    Timer1 = new TTimer(this);
    Timer1->SetEnabled(false);
    Timer1->SetInterval(300);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    FlatEdit8->OnChange = [this](TObject* s) { FlatEdit8Change(s); };
    FlatEdit8->OnEnter = [this](TObject* s) { FlatEdit8Enter(s); };
    FlatEdit8->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FlatEdit8KeyDown(s, k, sh); };
    suiDBGrid3->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid3KeyDown(s, k, sh); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    // Hooked to the opening itself, so whoever opens the query gets a statement matching the
    // current text.
    qryBusca->BeforeOpen = [this](TDataSet* d) { qryBuscaBeforeOpen(d); };
}

TcadBuscaFiscalBaseF::~TcadBuscaFiscalBaseF()
{
    // The data source was built on the query, so it goes first.
    delete dsBusca;
    delete qryBusca;
}

// A modal lookup ends with its result (Close would turn it into a cancel).
void TcadBuscaFiscalBaseF::Finish(TModalResult result)
{
    if (IsModal()) SetModalResult(result);
    else Close();
}

// Choose implementations need this check first, since Text reads the current row.
bool TcadBuscaFiscalBaseF::HasRow() const { return qryBusca->Active() && !qryBusca->IsEmpty(); }

QString TcadBuscaFiscalBaseF::Text(const char* column) const
{
    return qryBusca->FieldByName(QLatin1String(column))->AsString();
}

void TcadBuscaFiscalBaseF::FormShow(TObject*)
{
    // Enter belongs to the list while the lookup is open.
    keptEnter_ = dadosF && dadosF->KeepEnterKey;
    if (dadosF) dadosF->KeepEnterKey = true;
    // Runs ahead of Search so that what a derived class prepares here already counts for the first
    // reading.
    Starting();
    Search();
    FlatEdit8->SetFocus();
}

void TcadBuscaFiscalBaseF::FormClose(TObject*, TCloseAction&)
{
    Timer1->SetEnabled(false);
    if (dadosF) dadosF->KeepEnterKey = keptEnter_;
}

void TcadBuscaFiscalBaseF::FlatEdit8Change(TObject*)
{
    // A lone space is emptied and returns before the timer is started.
    if (FlatEdit8->Text() == QLatin1String(" ")) {
        FlatEdit8->SetText(QString());
        return;
    }
    // Switching the timer off and on restarts its count. Keys at 0, 200 and 400 ms lead to one
    // reading, at about 700 ms.
    Timer1->SetEnabled(false);
    Timer1->SetInterval(300);
    Timer1->SetEnabled(true);
}

void TcadBuscaFiscalBaseF::FlatEdit8Enter(TObject*) { FlatEdit8->SetSelStart(int(FlatEdit8->Text().size())); }

void TcadBuscaFiscalBaseF::FlatEdit8KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_ESCAPE) {
        // Zeroing Key marks the keystroke as handled, so it isn't processed further.
        Key = 0;
        Finish(mrCancel);
    } else if (Key == VK_DOWN || Key == VK_RETURN) {
        // Enter stays with the lookup; it goes on to the list as the program's Enter would.
        Key = 0;
        suiDBGrid3->SetFocus();
    }
}

void TcadBuscaFiscalBaseF::suiDBGrid3KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_ESCAPE) {
        Key = 0;
        FlatEdit8->SetFocus();
    } else if (Key == VK_RETURN) {
        Key = 0;
        Choose();
    }
}

void TcadBuscaFiscalBaseF::Timer1Timer(TObject*)
{
    // Stopped first, so each pause gives one reading instead of one every 300 ms.
    Timer1->SetEnabled(false);
    Search();
}

void TcadBuscaFiscalBaseF::qryBuscaBeforeOpen(TDataSet*)
{
    // The order matters: Prepared may adjust the query only once its SQL and parameters are in
    // place.
    cadBuscaFiscal::Apply(Statement(), *qryBusca);
    Prepared();
    ++searches_;
}

void TcadBuscaFiscalBaseF::Search()
{
    // An open query has to be closed for Open to run the new statement.
    qryBusca->Close();
    qryBusca->Open();
    Searched();
}
