#include "people/cadBuscaVeiculoU.h"

#include "core/LookupKeys.h"
#include "people/PeopleCommon.h"
#include "people/cadVeiculosRules.h"
#include "people/cadVeiculosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

TcadBuscaVeiculoF::TcadBuscaVeiculoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("cadBuscaVeiculoF"));
    SetCaption(QStringLiteral("Busca Veículos"));
    SetClientSize(760, 420);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    qryVeiculos = new TQuery(db_);
    qryVeiculos->SQL.SetText(VeiculosRules::LookupSql().join(QLatin1Char('\n')));
    dsVeiculos = new TDataSource(qryVeiculos);

    auto* label = new TLabel(this);
    label->SetCaption(QStringLiteral("Pesquisa:"));
    label->SetBounds(8, 12, 70, 18);
    suiEdit1 = new TEdit(this);
    suiEdit1->SetName(QStringLiteral("suiEdit1"));
    suiEdit1->SetCharCase(ecUpperCase);
    suiEdit1->SetMaxLength(60);
    suiEdit1->SetAutoSelect(false);
    suiEdit1->SetBounds(80, 8, 540, 26);
    suiButton1 = new TButton(this);
    suiButton1->SetName(QStringLiteral("suiButton1"));
    suiButton1->SetCaption(QStringLiteral("NOVO"));
    suiButton1->SetBounds(630, 6, 122, 30);
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(8, 44, 744, 340);
    suiDBGrid1->SetDataSource(dsVeiculos);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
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
    Timer1 = new TTimer(this);
    Timer1->SetEnabled(false);
    Timer1->SetInterval(300);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    suiEdit1->OnChange = [this](TObject* s) { suiEdit1Change(s); };
    suiEdit1->OnEnter = [this](TObject* s) { suiEdit1Enter(s); };
    suiEdit1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiEdit1KeyDown(s, k, sh); };
    suiDBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid1KeyDown(s, k, sh); };
    suiDBGrid1->OnDblClick = [this](TObject*) { ChooseVehicle(); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    qryVeiculos->AfterScroll = [this](TDataSet*) {
        lblVeiculo->SetCaption(
            qryVeiculos->IsEmpty() ? QString() : qryVeiculos->FieldByName(QStringLiteral("VEICULO"))->AsString());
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
    SearchVehicles(QStringLiteral("%%"));
    suiEdit1->SetFocus();
}

void TcadBuscaVeiculoF::FormClose(TObject*, TCloseAction&) { Timer1->SetEnabled(false); }

void TcadBuscaVeiculoF::SearchVehicles(const QString& pattern)
{
    qryVeiculos->Close();
    qryVeiculos->ParamByName(QStringLiteral("pBusca")).SetAsString(pattern);
    qryVeiculos->Open();
    lblVeiculo->SetCaption(qryVeiculos->IsEmpty() ? QString()
                                                  : qryVeiculos->FieldByName(QStringLiteral("VEICULO"))->AsString());
}

void TcadBuscaVeiculoF::ChooseVehicle()
{
    if (qryVeiculos->Active() && !qryVeiculos->IsEmpty()) {
        VehicleCode = qryVeiculos->FieldByName(QStringLiteral("VEIC_CODIGO"))->AsInteger();
        Plate = qryVeiculos->FieldByName(QStringLiteral("VEIC_PLACA"))->AsString();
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

void TcadBuscaVeiculoF::suiEdit1Change(TObject*) { lookup::SearchTextChanged(*suiEdit1, *Timer1); }

void TcadBuscaVeiculoF::suiEdit1Enter(TObject*) { lookup::CaretToEnd(*suiEdit1); }

void TcadBuscaVeiculoF::suiEdit1KeyDown(TObject*, Word& Key, TShiftState)
{
    lookup::SearchBoxKey(Key, *this, *suiDBGrid1, lookup::TToList::Down, [this] { VehicleCode = -1; });
}

void TcadBuscaVeiculoF::suiDBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    lookup::ListKey(Key, *suiEdit1, [this] { ChooseVehicle(); });
}

void TcadBuscaVeiculoF::suiButton1Click(TObject*)
{
    TcadVeiculosF form(this, db_);
    form.ShowModal();
}

void TcadBuscaVeiculoF::Timer1Timer(TObject*)
{
    Timer1->SetEnabled(false);
    SearchVehicles(VeiculosRules::SearchPattern(suiEdit1->Text()));
}
