/*
 * Searches the payment plans while the user types and hands the chosen one back through public
 * members. A change in the search box restarts Timer1, which closes and reopens qryFormas, and the
 * query's BeforeOpen handler rebuilds the SQL from the text and GroupFilter. Choose copies the
 * current row into the Plan members and ends the modal show. The caller sets GroupFilter before
 * the show and reads ChosenPlanCode after it.
 */
#include "sales/cadBuscaFormaPgtoU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/cadFormasPgtoVendaRules.h"
#include "sales/cadFormasPgtoVendaU.h"

// Without a database argument the connection comes from dadosF, which must exist by then.
TcadBuscaFormaPgtoF::TcadBuscaFormaPgtoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    SetName(QStringLiteral("cadBuscaFormaPgtoF"));
    SetCaption(QStringLiteral("Busca Formas de Pagamento"));
    SetPosition(poScreenCenter);
    // Lets the form see keys before the focused control does, which FormKeyDown needs for F2 to
    // work from anywhere in the dialog.
    SetKeyPreview(true);
    qryFormas = new TQuery(db_);
    dsFormas = new TDataSource(qryFormas);

    auto* caption = new TLabel(this);
    caption->SetCaption(QStringLiteral("Pesquisa:"));
    caption->SetBounds(10, 10, 100, 18);
    FlatEdit8 = new TEdit(this);
    FlatEdit8->SetName(QStringLiteral("FlatEdit8"));
    FlatEdit8->SetCharCase(ecUpperCase);
    FlatEdit8->SetMaxLength(60);
    FlatEdit8->SetBounds(10, 28, 440, 24);
    suiButton1 = new TButton(this);
    suiButton1->SetName(QStringLiteral("suiButton1"));
    suiButton1->SetCaption(QStringLiteral("NOVO"));
    suiButton1->SetBounds(460, 24, 90, 30);
    suiDBGrid3 = new TDBGrid(this);
    suiDBGrid3->SetName(QStringLiteral("suiDBGrid3"));
    suiDBGrid3->SetBounds(10, 62, 540, 280);
    suiDBGrid3->SetDataSource(dsFormas);
    suiDBGrid3->SetReadOnly(true);
    // Whole rows are selected and no cell can be edited, so the grid serves as a pick list only.
    suiDBGrid3->SetOptions((suiDBGrid3->Options() | dgRowSelect) & ~dgEditing);
    suiDBGrid3->AddColumn(QStringLiteral("FORMAPGTO_CODIGO"), QStringLiteral("Código"), 60);
    suiDBGrid3->AddColumn(QStringLiteral("FORMAPGTO_DESCRICAO"), QStringLiteral("Descrição"), 200);
    suiDBGrid3->AddColumn(QStringLiteral("FORMAPGTO_JUROS"), QStringLiteral("Juros"), 60);
    suiDBGrid3->AddColumn(QStringLiteral("FORMAPGTO_PARCELAS"), QStringLiteral("Parcelas"), 60);
    suiDBGrid3->AddColumn(QStringLiteral("FORMAPGTO_ADICIONAL"), QStringLiteral("Acréscimo"), 70);
    suiDBGrid3->AddColumn(QStringLiteral("FORMAPGTO_PCENTRADA"), QStringLiteral("% Entrada"), 70);
    lblDescricao = new TLabel(this);
    lblDescricao->SetName(QStringLiteral("lblDescricao"));
    lblDescricao->SetBounds(10, 348, 540, 20);
    Timer1 = new TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    Timer1->SetInterval(300);
    // Off until the first change of the text; FormShow runs the first search itself.
    Timer1->SetEnabled(false);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    FlatEdit8->OnChange = [this](TObject* s) { FlatEdit8Change(s); };
    FlatEdit8->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FlatEdit8KeyDown(s, k, sh); };
    suiDBGrid3->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid3KeyDown(s, k, sh); };
    suiDBGrid3->OnDblClick = [this](TObject*) { Choose(); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    qryFormas->BeforeOpen = [this](TDataSet* d) { qryFormasBeforeOpen(d); };
    // Keeps the label on the current row's description. The tests come first because a closed or
    // empty query has no row to read.
    dsFormas->OnDataChange = [this](TDataSource*, TField*) {
        lblDescricao->SetCaption(qryFormas->Active() && !qryFormas->IsEmpty()
                                     ? qryFormas->FieldByName(QStringLiteral("FORMAPGTO_DESCRICAO"))->AsString()
                                     : QString());
    };
    SetClientSize(560, 376);
    DoCreate();
}

TcadBuscaFormaPgtoF::~TcadBuscaFormaPgtoF()
{
    // The handler reads qryFormas, so it is detached before anything is deleted. The data source
    // goes before the query it refers to.
    dsFormas->OnDataChange = nullptr;
    delete dsFormas;
    delete qryFormas;
}

void TcadBuscaFormaPgtoF::FormShow(TObject*)
{
    // Forgets the choice of an earlier show, so a dialog shown twice cannot return the old plan.
    // The search text is kept, and the query opens with it.
    ChosenPlanCode = -1;
    qryFormas->Close();
    qryFormas->Open();
    FlatEdit8->SetFocus();
}

void TcadBuscaFormaPgtoF::qryFormasBeforeOpen(TDataSet*)
{
    // Runs before every open, so each Close and Open pair searches with the current text and
    // group. The SQL lines go in before the parameters, which are looked up by name in that
    // statement.
    const auto sql = cadFormasPgtoVendaRules::LookupSql(FlatEdit8->Text(), GroupFilter);
    qryFormas->SQL.Clear();
    for (const QString& line : sql.Lines) qryFormas->SQL.Add(line);
    for (auto it = sql.Params.begin(); it != sql.Params.end(); ++it)
        qryFormas->ParamByName(it.key()).SetValue(it.value());
}

void TcadBuscaFormaPgtoF::FlatEdit8Change(TObject*)
{
    // A lone space is wiped and starts no search from this call.
    if (FlatEdit8->Text() == QLatin1String(" ")) {
        FlatEdit8->SetText(QString());
        return;
    }
    // Turning the timer off and on starts its 300 ms again. Changes at 0, 200 and 400 ms lead to
    // one search, at about 700 ms.
    Timer1->SetEnabled(false);
    Timer1->SetEnabled(true);
}

void TcadBuscaFormaPgtoF::Timer1Timer(TObject*)
{
    // Makes the timer fire once per pause; left on, it would repeat the search every 300 ms.
    Timer1->SetEnabled(false);
    qryFormas->Close();
    qryFormas->Open();
}

void TcadBuscaFormaPgtoF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_F2) return;
    Key = 0;
    FlatEdit8->SetFocus();
}

void TcadBuscaFormaPgtoF::FlatEdit8KeyDown(TObject*, Word& Key, TShiftState)
{
    // Escape here leaves the dialog without a plan, while in the grid it only returns to this box.
    // From the grid it therefore takes two presses to cancel.
    if (Key == VK_ESCAPE) {
        Key = 0;
        ChosenPlanCode = -1;
        SetModalResult(mrCancel);
    } else if (Key == VK_DOWN) {
        Key = 0;
        suiDBGrid3->SetFocus();
    }
}

void TcadBuscaFormaPgtoF::suiDBGrid3KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_ESCAPE) {
        Key = 0;
        FlatEdit8->SetFocus();
    } else if (Key == VK_RETURN) {
        Key = 0;
        Choose();
    }
}

// Reached by Enter or a double click in the grid. It ends with mrOk even when the list is empty,
// so the caller must test ChosenPlanCode for -1 and not rely on the modal result.
void TcadBuscaFormaPgtoF::Choose()
{
    if (qryFormas->Active() && !qryFormas->IsEmpty()) {
        auto f = [this](const char* name) { return qryFormas->FieldByName(QLatin1String(name)); };
        ChosenPlanCode = f("FORMAPGTO_CODIGO")->AsInteger();
        PlanDescription = f("FORMAPGTO_DESCRICAO")->AsString();
        PlanInstalments = f("FORMAPGTO_PARCELAS")->AsInteger();
        PlanFirstDueDays = f("FORMAPGTO_DIAS")->AsInteger();
        // Only "S" means that the plan has an entry; another letter or an empty field counts as
        // none.
        PlanWithEntry = f("FORMAPGTO_ENTRADA")->AsString() == QLatin1String("S");
        PlanInterest = rtl::Currency(f("FORMAPGTO_JUROS")->AsFloat());
        PlanSurcharge = rtl::Currency(f("FORMAPGTO_ADICIONAL")->AsFloat());
        PlanMinEntryPercent = rtl::Currency(f("FORMAPGTO_PCENTRADA")->AsFloat());
    } else {
        ChosenPlanCode = -1;
        PlanDescription.clear();
    }
    SetModalResult(mrOk);
}

void TcadBuscaFormaPgtoF::suiButton1Click(TObject*)
{
    // Lives on the stack with no owner, so it is destroyed when the handler returns. It works on
    // the same database as this lookup.
    TcadFormasPgtoVendaF plans(nullptr, db_);
    plans.ShowModal();
}
