/*
 * Loads the sales found for one phone number into a read-only grid and passes the double-clicked
 * one to the main window. The query runs at the first paint: its before-open handler builds the
 * SQL from PhoneText, and its after-open handler formats the totals. A chosen sale travels through
 * fields of principalF, which are filled before the sale screen is opened.
 */
#include "pos/cadVendasTelefoneU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosDeliveryPanel.h"
#include "pos/cadVendaMercadoRulesCampos.h"
#include "pos/cadVendaMercadoU.h"

using namespace cadVendaMercadoRules;

// A given database wins over the shared one of dadosF; with neither, db_ is null.
TcadVendasTelefoneF::TcadVendasTelefoneF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadVendasTelefoneF"));
    SetCaption(QStringLiteral("Histórico de Vendas"));
    SetClientSize(360, 320);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    Qry = new TQuery(db_);
    Qry->Name = QStringLiteral("Qry");
    dsQry = new TDataSource(Qry);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(8, 8, 344, 304);
    DBGrid1->SetOptions(DBGrid1->Options() | dgRowSelect);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("DT_VENDA"), QStringLiteral("Data"), 180);
    DBGrid1->AddColumn(QStringLiteral("TOTAL_LIQUIDO"), QStringLiteral("Valor"), 130);
    DBGrid1->SetDataSource(dsQry);
    Qry->BeforeOpen = [this](TDataSet* d) { QryBeforeOpen(d); };
    // The format is applied after opening because the query's fields exist only then.
    Qry->AfterOpen = [](TDataSet* d) {
        if (TField* f = d->FindField(QStringLiteral("TOTAL_LIQUIDO")))
            f->DisplayFormat = QStringLiteral("###,###,##0.00");
    };
    OnPaint = [this](TObject* s) { FormPaint(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    DBGrid1->OnDblClick = [this](TObject* s) { DBGrid1DblClick(s); };
}

// The handlers are detached first, so deleting the query cannot call back into a form being
// destroyed. The data source goes before the query it was created on.
TcadVendasTelefoneF::~TcadVendasTelefoneF()
{
    Qry->BeforeOpen = nullptr;
    Qry->AfterOpen = nullptr;
    delete dsQry;
    delete Qry;
}

void TcadVendasTelefoneF::QryBeforeOpen(TDataSet*)
{
    const TSqlText s = PhoneHistorySql(PhoneForms(PhoneText));
    Qry->SQL.Clear();
    for (const QString& l : s.Lines) Qry->SQL.Add(l);
    for (const auto& p : s.Params) Qry->ParamByName(p.first).SetValue(p.second);
}

// Painting happens many times, so opened_ limits the load to the first one. A PhoneText changed
// later has no effect on the list.
void TcadVendasTelefoneF::FormPaint(TObject*)
{
    if (opened_) return;
    opened_ = true;
    Qry->Close();
    Qry->Open();
}

void TcadVendasTelefoneF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_ESCAPE) return;
    // Zeroing the key marks it as handled, so no other control acts on it.
    Key = 0;
    Close();
}

void TcadVendasTelefoneF::DBGrid1DblClick(TObject*)
{
    if (!Qry->Active() || Qry->IsEmpty() || !principalF) return;
    const int number = Qry->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger();
    // Only a positive document number with a registered sale screen goes further.
    if (number <= 0 || !PrincipalScreens::Available(QStringLiteral("TcadVendaF"))) return;
    principalF->OpenDocumentNumber = number;
    principalF->PurchaseMode = false;
    principalF->OpenDocumentRequest = true;
    PrincipalScreens::Open(QStringLiteral("TcadVendaF"), *principalF);
}

namespace cadVendasTelefone {

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadVendasTelefoneF"), [](TprincipalF&) {
        // With the point of sale open, its delivery panel shows the history for its phone;
        // otherwise the form opens with PhoneText empty.
        if (cadVendaMercadoF) cadVendaMercadoF->Delivery->ShowHistory();
        else {
            TcadVendasTelefoneF history(nullptr);
            history.ShowModal();
        }
    });
}

} // namespace cadVendasTelefone
