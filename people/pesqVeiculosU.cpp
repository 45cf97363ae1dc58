/*
 * Searches vehicles in a grid and leaves the result in Chosen and ChosenCode for the caller to
 * read after closing. A key in the search box starts tmBusca, whose tick calls RunVehicleSearch; a
 * title click changes SortColumn and calls it at once. The statement and the search pattern come
 * from VeiculosRules, with SortColumn as the input that shapes the SQL. Printable keys in the grid
 * build TypeAhead, which moves the cursor within the rows already loaded until tmTypeAhead empties
 * it.
 */
#include "people/pesqVeiculosU.h"

#include "people/PeopleCommon.h"
#include "people/cadVeiculosRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"

namespace {
constexpr TColor kVeicSortTitleColor = 0x875323;   // RGB(35, 83, 135)
constexpr TColor kVeicNormalTitleColor = 0xD28E51; // RGB(81, 142, 210)
// Shown in the status bar while no type-ahead is in progress.
const QString kVeicIdle = QStringLiteral("...Sistema Mirav...");
} // namespace

TpesqVeiculosF::TpesqVeiculosF(QWidget* owner, TDatabase* db) : TForm(owner)
{
    setObjectName(QStringLiteral("pesqVeiculosF"));
    SetCaption(QStringLiteral("PESQUISA DE VEÍCULOS"));
    SetClientSize(900, 480);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    // The query is not opened here and there is no OnShow handler, so the grid stays empty until
    // the first key in the search box or the first title click.
    qryVeiculos = new TQuery(PeopleCommon::DatabaseOr(db));
    dsVeiculos = new TDataSource(qryVeiculos);

    edtBusca = new TEdit(this);
    edtBusca->SetName(QStringLiteral("edtBusca"));
    edtBusca->SetCharCase(ecUpperCase);
    edtBusca->SetBounds(8, 8, 500, 26);
    lblObs = new TLabel(this);
    lblObs->SetName(QStringLiteral("lblObs"));
    lblObs->SetCaption(QStringLiteral("Obs.: Digite o(a) Descrição."));
    lblObs->SetBounds(520, 12, 370, 18);
    dbgVeiculos = new TDBGrid(this);
    dbgVeiculos->SetName(QStringLiteral("dbgVeiculos"));
    dbgVeiculos->SetBounds(8, 42, 884, 400);
    dbgVeiculos->SetDataSource(dsVeiculos);
    dbgVeiculos->SetReadOnly(true);
    dbgVeiculos->SetOptions((dbgVeiculos->Options() | dgRowSelect) & ~dgEditing);
    dbgVeiculos->AddColumn(QStringLiteral("VEIC_CODINTERNO"), QStringLiteral("Código"), 80);
    dbgVeiculos->AddColumn(QStringLiteral("VEIC_DESCRICAO"), QStringLiteral("Descrição"), 359);
    dbgVeiculos->AddColumn(QStringLiteral("VEIC_PLACA"), QStringLiteral("Placa"), 80);
    dbgVeiculos->AddColumn(QStringLiteral("VEIC_MODELO"), QStringLiteral("Modelo"), 130);
    dbgVeiculos->AddColumn(QStringLiteral("VEIC_ANO"), QStringLiteral("Ano"), 50);
    dbgVeiculos->AddColumn(QStringLiteral("VEIC_PROP_NOME_RAZAO"), QStringLiteral("Proprietário"), 170);
    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetName(QStringLiteral("StatusBar1"));
    StatusBar1->SetSimpleText(kVeicIdle);
    StatusBar1->SetBounds(0, 452, 900, 28);
    tmBusca = new TTimer(this);
    // Both timers start disabled and work as single shots: each tick handler switches its own
    // timer off.
    tmBusca->SetEnabled(false);
    tmBusca->SetInterval(100);
    tmTypeAhead = new TTimer(this);
    tmTypeAhead->SetEnabled(false);
    tmTypeAhead->SetInterval(1300);
    // Marks the initial SortColumn; later clicks recolour the titles in dbgVeiculosTitleClick.
    for (int i = 0; i < dbgVeiculos->ColumnCount(); ++i)
        dbgVeiculos->Columns(i)->SetTitleColor(
            dbgVeiculos->Columns(i)->FieldName() == SortColumn ? kVeicSortTitleColor : kVeicNormalTitleColor);

    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnResize = [this](TObject* s) { FormResize(s); };
    edtBusca->OnEnter = [this](TObject* s) { edtBuscaEnter(s); };
    edtBusca->OnExit = [this](TObject* s) { edtBuscaExit(s); };
    edtBusca->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { edtBuscaKeyDown(s, k, sh); };
    edtBusca->OnKeyPress = [this](TObject* s, QChar& k) { edtBuscaKeyPress(s, k); };
    dbgVeiculos->OnTitleClick = [this](TColumn* c) { dbgVeiculosTitleClick(c); };
    dbgVeiculos->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { dbgVeiculosKeyDown(s, k, sh); };
    dbgVeiculos->OnKeyPress = [this](TObject* s, QChar& k) { dbgVeiculosKeyPress(s, k); };
    dbgVeiculos->OnDblClick = [this](TObject*) { ChooseVehicle(); };
    tmBusca->OnTimer = [this](TObject* s) { tmBuscaTimer(s); };
    tmTypeAhead->OnTimer = [this](TObject* s) { tmTypeAheadTimer(s); };
    DoCreate();
}

TpesqVeiculosF::~TpesqVeiculosF()
{
    // Repeated from FormClose, so that the setting is also off when the form is destroyed without
    // having been closed.
    PeopleCommon::KeepEnterKey(false);
    delete dsVeiculos;
    delete qryVeiculos;
}

void TpesqVeiculosF::FormClose(TObject*, TCloseAction&)
{
    // A search still waiting must not run once the window has closed.
    tmBusca->SetEnabled(false);
    tmTypeAhead->SetEnabled(false);
    PeopleCommon::KeepEnterKey(false);
}

void TpesqVeiculosF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_F2) return;
    Key = 0;
    edtBusca->SetFocus();
}

void TpesqVeiculosF::FormResize(TObject*)
{
    // The 541 is what the layout keeps for everything but this column: at a width of 900 it gets
    // 359, the width set in the constructor. The column is found by field, so its position does
    // not matter.
    if (TColumn* c = dbgVeiculos->ColumnByField(QStringLiteral("VEIC_DESCRICAO"))) c->SetWidth(Width() - 541);
}

void TpesqVeiculosF::edtBuscaEnter(TObject*) { PeopleCommon::KeepEnterKey(true); }
void TpesqVeiculosF::edtBuscaExit(TObject*) { PeopleCommon::KeepEnterKey(false); }

void TpesqVeiculosF::edtBuscaKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_RETURN) return;
    Key = 0;
    // Enter only moves to the list, where another Enter chooses. A search still waiting in tmBusca
    // runs all the same.
    dbgVeiculos->SetFocus();
}

// Keys typed while a search waits do not postpone it.
void TpesqVeiculosF::edtBuscaKeyPress(TObject*, QChar&)
{
    // The key press arrives before the edit has taken the character, so the search cannot run here
    // directly. Since the tick reads the text when it fires, keys typed 30 and 60 ms after the
    // first are covered by the same search.
    if (!tmBusca->Enabled()) tmBusca->SetEnabled(true);
}

void TpesqVeiculosF::tmBuscaTimer(TObject*)
{
    // Switched off first so that the timer does not tick again and the next key can start a new
    // wait.
    tmBusca->SetEnabled(false);
    RunVehicleSearch();
}

QString TpesqVeiculosF::SortTitle() const
{
    // Without a column for the field, the field name itself serves as the title.
    const TColumn* c = dbgVeiculos->ColumnByField(SortColumn);
    return c ? c->TitleCaption() : SortColumn;
}

void TpesqVeiculosF::RunVehicleSearch()
{
    qryVeiculos->Close();
    // SortColumn goes into the statement text, as a column name cannot be a parameter; the typed
    // text goes in through pBusca. The text is set first because the parameter belongs to the new
    // statement.
    qryVeiculos->SQL.SetText(VeiculosRules::ConsoleSql(SortColumn).join(QLatin1Char('\n')));
    qryVeiculos->ParamByName(QStringLiteral("pBusca")).SetAsString(VeiculosRules::SearchPattern(edtBusca->Text()));
    // The last statement built, for whoever looks at it; nothing reads it.
    try {
        // Written before Open, so the file holds the statement even when opening it fails. It
        // shows the parameter name, not its value.
        rtl::SaveToFile(qryVeiculos->SQL.Lines(), win::MapPath(QStringLiteral("c:\\rivurudi\\busca.txt")));
    } catch (const std::exception&) {
        // Only a copy for whoever looks at it (above).
    }
    qryVeiculos->Open();
}

void TpesqVeiculosF::dbgVeiculosTitleClick(TColumn* Column)
{
    if (!Column) return;
    // Must be set before RunVehicleSearch, which builds the statement from it.
    SortColumn = Column->FieldName();
    for (int i = 0; i < dbgVeiculos->ColumnCount(); ++i)
        dbgVeiculos->Columns(i)->SetTitleColor(dbgVeiculos->Columns(i) == Column ? kVeicSortTitleColor
                                                                                 : kVeicNormalTitleColor);
    // Clicking the plate column, for example, makes this "Obs.: Digite o(a) Placa."
    lblObs->SetCaption(QStringLiteral("Obs.: Digite o(a) ") + Column->TitleCaption() + QLatin1Char('.'));
    RunVehicleSearch();
}

void TpesqVeiculosF::ChooseVehicle()
{
    // Reset first, so that an empty or unopened list reports -1 and not an earlier choice. Chosen
    // becomes true even then, so a caller has to check the code as well.
    ChosenCode = -1;
    if (qryVeiculos->Active() && !qryVeiculos->IsEmpty())
        ChosenCode = qryVeiculos->FieldByName(QStringLiteral("VEIC_CODIGO"))->AsInteger();
    Chosen = true;
    SetModalResult(mrOk);
    Close();
}

void TpesqVeiculosF::dbgVeiculosKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        Key = 0;
        ChooseVehicle();
    } else if (Key == VK_BACK && !TypeAhead.isEmpty()) {
        Key = 0;
        TypeAhead.chop(1);
    }
}

void TpesqVeiculosF::dbgVeiculosKeyPress(TObject*, QChar& Key)
{
    // Before the first search there are no rows to move through, so the key is left alone.
    if (!Key.isPrint() || !qryVeiculos->Active()) return;
    TypeAhead += Key;
    Key = QChar();
    StatusBar1->SetSimpleText(QStringLiteral("Setando ") + SortTitle() + QStringLiteral(" que inicia com: ") +
                              TypeAhead.toUpper());
    // Switching the timer off and on restarts its interval, so the 1300 ms count from the latest
    // key.
    tmTypeAhead->SetEnabled(false);
    tmTypeAhead->SetEnabled(true);
    try {
        const TBookmark here = qryVeiculos->GetBookmark();
        // Looks from the first row for a value that begins with the typed text, ignoring case. The
        // return keeps the cursor on the match; otherwise the bookmark restores the row.
        for (qryVeiculos->First(); !qryVeiculos->Eof(); qryVeiculos->Next())
            if (qryVeiculos->FieldByName(SortColumn)->AsString().startsWith(TypeAhead, Qt::CaseInsensitive)) return;
        qryVeiculos->GotoBookmark(here);
    } catch (const std::exception&) {
        // The type-ahead only moves the cursor; the list stays where it was.
    }
}

void TpesqVeiculosF::tmTypeAheadTimer(TObject*)
{
    tmTypeAhead->SetEnabled(false);
    // The buffer and the status text are reset together, because the text shows what the buffer
    // holds.
    TypeAhead.clear();
    StatusBar1->SetSimpleText(kVeicIdle);
}
