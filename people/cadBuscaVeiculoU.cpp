/*
 * Lets the user pick a vehicle from a list that is searched while typing. The statement is fixed
 * at creation and each search only changes its pBusca parameter. The show lists every row the
 * statement allows, after which the base lookup form calls Search, TakeCurrentRow or Cancelled.
 * The caller reads VehicleCode, where -1 means no choice.
 */
#include "people/cadBuscaVeiculoU.h"

#include "people/PeopleCommon.h"
#include "people/cadVeiculosRules.h"
#include "people/cadVeiculosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"

TcadBuscaVeiculoF::TcadBuscaVeiculoF(QWidget* owner, TDatabase* db)
    : TSuiLookupForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("cadBuscaVeiculoF"));
    SetCaption(QStringLiteral("Busca Veículos"));
    SetClientSize(760, 420);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    qryVeiculos = new TQuery(db_);
    // Set once for the life of the form; it must contain the parameter pBusca, which
    // SearchVehicles fills before each open.
    qryVeiculos->SQL.SetText(VeiculosRules::LookupSql().join(QLatin1Char('\n')));
    dsVeiculos = new TDataSource(qryVeiculos);

    MakeSuiBox({80, 8, 540, 26});
    suiButton1 = new TButton(this);
    suiButton1->SetName(QStringLiteral("suiButton1"));
    suiButton1->SetCaption(QStringLiteral("NOVO"));
    suiButton1->SetBounds(630, 6, 122, 30);
    suiDBGrid1 = lookup::MakeList(*this, QStringLiteral("suiDBGrid1"), {8, 44, 744, 340}, dsVeiculos);
    suiDBGrid1->AddColumn(QStringLiteral("VEIC_CODINTERNO"), QStringLiteral("Código"), 80);
    suiDBGrid1->AddColumn(QStringLiteral("VEICULO"), QStringLiteral("Veículo"), 300);
    suiDBGrid1->AddColumn(QStringLiteral("VEIC_MODELO"), QStringLiteral("Modelo"), 130);
    suiDBGrid1->AddColumn(QStringLiteral("VEIC_PLACA"), QStringLiteral("Placa"), 80);
    suiDBGrid1->AddColumn(QStringLiteral("VEIC_CHASSIS"), QStringLiteral("Chassis"), 130);
    lblVeiculo = new TLabel(this);
    lblVeiculo->SetName(QStringLiteral("lblVeiculo"));
    lblVeiculo->SetAutoSize(false);
    lblVeiculo->SetBounds(8, 390, 744, 22);
    lblVeiculo->Font().SetBold(true);
    Timer1 = lookup::MakeWait(*this);

    WireLookup(*suiEdit1, *suiDBGrid1, *Timer1, {.DoubleClickTakes = true});
    // Assigned after WireLookup so that this handler is the one that remains for the show.
    OnShow = [this](TObject* s) { FormShow(s); }; // every vehicle at first
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    qryVeiculos->AfterScroll = [this](TDataSet*) {
        lblVeiculo->SetCaption(lookup::CurrentText(*qryVeiculos, QStringLiteral("VEICULO")));
    };
    DoCreate();
}

TcadBuscaVeiculoF::~TcadBuscaVeiculoF()
{
    delete dsVeiculos;
    delete qryVeiculos;
}

void TcadBuscaVeiculoF::FormShow(TObject*)
{
    VehicleCode = -1;
    // "%%" used as a LIKE pattern matches whatever text is there, so the list starts full. The
    // code is reset first, so a repeated show cannot return the earlier choice.
    SearchVehicles(QStringLiteral("%%"));
    suiEdit1->SetFocus();
}

// Shared by the show and the typed search. The query is closed before the parameter changes,
// because the new value takes effect only at the next open. The label is set here as well as on
// scroll, which covers an empty result.
void TcadBuscaVeiculoF::SearchVehicles(const QString& pattern)
{
    qryVeiculos->Close();
    qryVeiculos->ParamByName(QStringLiteral("pBusca")).SetAsString(pattern);
    qryVeiculos->Open();
    lblVeiculo->SetCaption(lookup::CurrentText(*qryVeiculos, QStringLiteral("VEICULO")));
}

void TcadBuscaVeiculoF::TakeCurrentRow()
{
    if (qryVeiculos->Active() && !qryVeiculos->IsEmpty()) {
        // The code handed out is VEIC_CODIGO, not the VEIC_CODINTERNO shown in the "Código"
        // column; a caller must not mix the two.
        VehicleCode = qryVeiculos->FieldByName(QStringLiteral("VEIC_CODIGO"))->AsInteger();
        Plate = qryVeiculos->FieldByName(QStringLiteral("VEIC_PLACA"))->AsString();
        // Plate is passed on to the text, so it has to be read before this call.
        VehicleText = VeiculosRules::VehicleText(qryVeiculos->FieldByName(QStringLiteral("VEICULO"))->AsString(), Plate,
                                                 qryVeiculos->FieldByName(QStringLiteral("VEIC_MODELO"))->AsString(),
                                                 qryVeiculos->FieldByName(QStringLiteral("VEIC_CHASSIS"))->AsString());
        SetModalResult(mrOk);
    } else {
        VehicleCode = -1;
        VehicleText.clear();
        Plate.clear();
        SetModalResult(mrCancel);
    }
    Close();
}

void TcadBuscaVeiculoF::Cancelled() { VehicleCode = -1; }

void TcadBuscaVeiculoF::suiButton1Click(TObject*)
{
    // The vehicle form works on the same database as the lookup and lives only until its modal
    // show ends.
    TcadVeiculosF form(this, db_);
    form.ShowModal();
}

// Turns the typed text into a pattern by the shared vehicle rules, then takes the same path as the
// first listing.
void TcadBuscaVeiculoF::Search() { SearchVehicles(VeiculosRules::SearchPattern(suiEdit1->Text())); }
