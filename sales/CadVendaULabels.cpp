// The document screen's captions: the kind of the open document and the company's line of
// business turn into the captions, the fields of the number, days and date edits and the money tabs.

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaU.h"

namespace {

// Returns empty text for a null, closed or empty dataset and for a column it does not have, so the
// caller can compare the result straight away. An absent column and a blank value therefore look
// the same.
QString LabelsHeaderText(const TTable* header, const char* column)
{
    if (!header || !header->Active() || header->IsEmpty()) return QString();
    TField* f = header->FindField(QLatin1String(column));
    return f ? f->AsString().trimmed() : QString();
}

} // namespace

// Works in three passes: the document, company and mode facts go into in, the captions on screen
// go into now, and R::Captions turns both into the set written back to the controls. The choice of
// wording lies in the rules; a caption added here needs its read before the call and its write
// after it.
void TcadVendaF::TrocaLabel()
{
    namespace R = CadVendaRules;
    R::TCaptionInput in;
    // The mode flags fall back to false when the main form or the data module does not exist yet.
    in.PurchaseMode = principalF && principalF->PurchaseMode;
    in.StayMode = dadosF && dadosF->ModoEstadia;
    in.Cfop = LabelsHeaderText(tbClientes, "COD_CFOP");
    in.BoOrcamento = LabelsHeaderText(tbClientes, "BO_ORCAMENTO");
    in.Devolucao = LabelsHeaderText(tbClientes, "DEVOLUCAO");
    in.LineOfBusiness = RamoAtividade();
    in.SellsServices = CompanyText("EMPRESA_SERVICO") == QLatin1String("S");
    const QString consumer = CompanyText("EMPRESA_COD_CONSUMIDOR");
    // The consumer code must be filled in before it is compared: with no code in the company row
    // and no customer in the document, "" == "" would otherwise make the document a walk-in sale.
    in.WalkIn = !LabelsHeaderText(tbClientes, "NOTA_IDENTIFICACAO").isEmpty() && !consumer.isEmpty() &&
                LabelsHeaderText(tbClientes, "COD_CLIENTE") == consumer;
    in.ReceiptPrinted = LabelsHeaderText(tbClientes, "VENDA_CUPOMIMPRESSO") == QLatin1String("S");
    in.ModelText = LabelsHeaderText(tbClientes, "NOTA_MODELO");
    // PurchaseCaptions reads in, so this comes after the other inputs are set. The database is
    // asked only for purchase captions with digits in the CFOP; otherwise FinanceiroSN keeps its
    // initial value.
    if (R::PurchaseCaptions(in) && R::CfopHasDigits(in.Cfop))
        in.FinanceiroSN = CadVendaLeituras::CfopFinanceiro(*db_, in.Cfop);

    // The captions in place now, so that those the rules leave alone keep their value.
    R::TCaptions now;
    now.Caption = Caption();
    now.ReceiveButton = btnReceber->Caption();
    now.Label1 = Label1->Caption();
    now.Label4 = Label4->Caption();
    now.Label16 = Label16->Caption();
    now.Label22 = Label22->Caption();
    // The rules' Label28 is the check box's own caption on this screen, both here and when it is
    // written back.
    now.Label28 = suiDBCheckBox1->Caption();
    now.Label47 = Label47->Caption();
    now.LineTab = tsItens->Caption();
    now.InstalmentTab = tsReceber->Caption();
    now.PrintButton = btnImpVenda->Caption();
    now.ReceiptButton = btnImpCupom->Caption();
    now.NumberField = DBEdit1->DataField();
    now.DaysField = suiDBEdit15->DataField();
    now.DateField = suiDBEdit8->DataField();
    now.InstalmentTabVisible = tsReceber->TabVisible();
    now.PaymentTabVisible = tsFormaPagamento->TabVisible();
    const R::TCaptions c = R::Captions(in, now);

    SetCaption(c.Caption);
    btnReceber->SetCaption(c.ReceiveButton);
    Label1->SetCaption(c.Label1);
    Label4->SetCaption(c.Label4);
    Label16->SetCaption(c.Label16);
    Label22->SetCaption(c.Label22);
    suiDBCheckBox1->SetCaption(c.Label28);
    Label47->SetCaption(c.Label47);
    tsItens->SetCaption(c.LineTab);
    tsReceber->SetCaption(c.InstalmentTab);
    btnImpVenda->SetCaption(c.PrintButton);
    btnImpCupom->SetCaption(c.ReceiptButton);
    // The three data fields are set only when they change, so a repeated call with the same
    // outcome leaves the edits' bindings alone.
    if (DBEdit1->DataField() != c.NumberField) DBEdit1->SetDataField(c.NumberField);
    if (suiDBEdit15->DataField() != c.DaysField) suiDBEdit15->SetDataField(c.DaysField);
    if (suiDBEdit8->DataField() != c.DateField) suiDBEdit8->SetDataField(c.DateField);
    tsReceber->SetTabVisible(c.InstalmentTabVisible);
    tsFormaPagamento->SetTabVisible(c.PaymentTabVisible);
    // The captions, bindings and tabs above are already applied here. The access key, the days
    // edit and the validity rule below keep the state they had.
    if (c.StoppedAfterPurchase) return;

    lblChave->SetEnabled(c.AccessKeyEnabled);
    suiDBEdit15->SetVisible(!c.DeliveryDate);
    Label47->SetVisible(!c.DeliveryDate);
    // A closed header or one without VALIDADE_ORC skips the rule. Required is set both ways, so a
    // document that does not need the date also clears what an earlier one left.
    if (TField* validity = tbClientes->Active() ? tbClientes->FindField(QStringLiteral("VALIDADE_ORC")) : nullptr)
        validity->Required = c.ValidityRequired;
}
