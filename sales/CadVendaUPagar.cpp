// The payables side panel of a purchase: four pickers whose chosen codes go into every payable
// row, and the payables grid's colours by due date and payment.

#include "core/DadosU.h"
#include "people/cadBuscaMotoristaU.h"
#include "people/cadBuscaVeiculoU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaU.h"
#include "sales/SalesScreens.h"

#include <cmath>

namespace {

struct TPagarPicker {
    const char* column;
    // The lookup of a text: the chosen code (-1 for none) and its text.
    std::function<std::pair<int, QString>(TDatabase*, const QString&)> lookup;
};

std::pair<int, QString> PagarEmployee(TDatabase* db, const QString& text)
{
    TcadBuscaMotoristaF lookup(nullptr, db);
    lookup.SellersMode = true;
    lookup.suiEdit1->SetText(text);
    lookup.ShowModal();
    return {lookup.EmployeeCode, lookup.EmployeeCode < 0 ? QString() : lookup.EmployeeName};
}

std::pair<int, QString> PagarVehicle(TDatabase* db, const QString& text)
{
    TcadBuscaVeiculoF lookup(nullptr, db);
    lookup.suiEdit1->SetText(text);
    lookup.ShowModal();
    return {lookup.VehicleCode, lookup.VehicleCode < 0 ? QString() : lookup.VehicleText};
}

std::pair<int, QString> PagarFinance(const SalesScreens::TFinanceLookup& lookup, TDatabase* db, const QString& text)
{
    if (!lookup) return {-1, QString()};
    const SalesScreens::TFinanceChoice choice = lookup(db, text);
    return {choice.Code, choice.Code < 0 ? QString() : choice.Name};
}

// Every payable row takes the chosen code (none below 1), its scroll handler kept off.
void PagarStamp(TDataSet* rows, const char* column, int code)
{
    if (!rows->Active() || rows->IsEmpty()) return;
    const TDataSetNotifyEvent scroll = rows->AfterScroll;
    rows->AfterScroll = nullptr;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        rows->Edit();
        TField* f = rows->FieldByName(QLatin1String(column));
        if (code < 1) f->Clear();
        else f->SetAsInteger(code);
        rows->Post();
    }
    rows->AfterScroll = scroll;
}

} // namespace

void TcadVendaF::PickerChange(TEdit* picker)
{
    // The group and department lookups are registered by the finance screens; until then those
    // two pickers stay disabled (see dsClientesStateChange).
    static const std::map<QString, TPagarPicker> pickers{
        {QStringLiteral("FlatEdit20"), {"COD_FUNCIONARIO", PagarEmployee}},
        {QStringLiteral("FlatEdit7"),
         {"COD_SETOR",
          [](TDatabase* db, const QString& t) { return PagarFinance(SalesScreens::GroupLookup(), db, t); }}},
        {QStringLiteral("FlatEdit22"), {"VEIC_CODIGO", PagarVehicle}},
        {QStringLiteral("FlatEdit8"),
         {"COD_DEPARTAMENTO",
          [](TDatabase* db, const QString& t) { return PagarFinance(SalesScreens::DepartmentLookup(), db, t); }}},
    };
    auto it = pickers.find(picker->Name());
    int* chosen = picker == FlatEdit20   ? &FuncionarioEscolhido
                  : picker == FlatEdit7  ? &GrupoEscolhido
                  : picker == FlatEdit22 ? &VeiculoEscolhido
                                         : &DepartamentoEscolhido;
    *chosen = -1;
    if (!picker->Text().isEmpty() && it != pickers.end()) {
        const auto [code, text] = it->second.lookup(db_, picker->Text());
        *chosen = code;
        SetPickerText(picker, text);
    }
    PagarStamp(tbPagar, it != pickers.end() ? it->second.column : "COD_DEPARTAMENTO", *chosen);
    SelectNext(picker, true, true);
}

void TcadVendaF::suiDBGrid1DrawColumnCell()
{
    TCanvas* canvas = gridPagar->Canvas();
    if (canvas && tbPagar->Active() && !tbPagar->IsEmpty()) {
        TField* due = tbPagar->FieldByName(QStringLiteral("DT_VENCIMENTO"));
        const bool late = !due->IsNull() && std::floor(due->AsDateTime()) <= std::floor(rtl::Now());
        canvas->Font().SetColor(late ? clRed : clWindowText);
        if (tbPagar->FieldByName(QStringLiteral("BO_RECEBIDA"))->AsString().trimmed() == QLatin1String("S"))
            canvas->Font().SetColor(TColor(0xFF8000));
    }
}
