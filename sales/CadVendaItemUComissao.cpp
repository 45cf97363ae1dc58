// The sale item form's commissions and tax codes: the employee's or the group's rate and its
// amount, the typing lock of the commission edits, the CFOP and CST of a sale line and the
// exits of the tax fields.

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaItemU.h"

namespace {

namespace IRC = CadVendaItemRules;

// Fills in a sale line's commission and tax data by collecting inputs from the datasets, passing
// them to the CadVendaItemRules functions and writing the results back to the row returned by
// Line(). PegaComissao fetches the employee's rate; later edits go through CalculaComissao and the
// exit handlers, which derive the amount from the rate or the rate from the amount. The tax exits
// each read a TTaxValues, apply one rule and store what changed. CommissionUnlocked and
// ValueOnEnter carry state between the enter, key and exit handlers of the commission edits. Field
// writes happen only while the line is in insert or edit state.
bool CommissionLineOpen(const TDataSet* s) { return s && (s->State() == dsInsert || s->State() == dsEdit); }

} // namespace

// ---- Commissions -------------------------------------------------------------------------------

IRC::TCommissionBase TCadVendaItemF::CommissionBase() const
{
    IRC::TCommissionBase b;
    b.ConsumptionMode = ConsumptionMode;
    b.PanelVisible = sale_ && sale_->pnlComissao->Visible();
    // The header's two percentages count only while the sale's commission panel is visible, and
    // they are added together: 3 and 2 give a DocumentRates of 5.
    if (b.PanelVisible)
        b.DocumentRates = CampoNumero(Header(), "FUNC_PC_VENDA") + CampoNumero(Header(), "FUNC_PC_INDICACAO");
    return b;
}

// Looks up the rate for the line's employee and stores rate and amount together. It leaves the
// line untouched when there is no open row, no employee, or when LookupCommission returns a result
// without Set, so callers may run it freely after any change of kind, unit or employee.
void TCadVendaItemF::PegaComissao()
{
    TDataSet* l = Line();
    if (!l) return;
    // The lookup the show makes for a changed line keeps its stored rate.
    if (!ConsumptionMode && sale_ && sale_->AlterandoItem && !CommissionSkipOnce) {
        // The flag stays set after this first call, so the next lookup on the same changed line
        // goes through and may replace the stored rate.
        CommissionSkipOnce = true;
        return;
    }
    if (!CommissionLineOpen(l)) return;
    // The caption goes back to the percentage wording before each lookup, because a previous one
    // may have left the cubic metre wording that is set at the end of this method.
    lblComissao->SetCaption(QStringLiteral("Comissão (%)"));
    if (CampoTexto(l, "COD_FUNCIONARIO").isEmpty()) return;
    TQuery qryFuncionarios(db_);
    qryFuncionarios.SQL.SetText(QStringLiteral("select * from funcionario where cod_funcionario=:pFunc"));
    qryFuncionarios.ParamByName(QStringLiteral("pFunc")).SetAsInteger(CampoTexto(l, "COD_FUNCIONARIO").toInt());
    qryFuncionarios.Open();
    IRC::TEmployeeRates rates;
    if (!qryFuncionarios.IsEmpty()) {
        rates.Produto = CampoNumero(&qryFuncionarios, "PC_PRODUTO");
        rates.Servico = CampoNumero(&qryFuncionarios, "PC_SERVICO");
        rates.MaoDeObra = CampoNumero(&qryFuncionarios, "PC_MAODEOBRA");
        rates.Deslocamento = CampoNumero(&qryFuncionarios, "PC_DESLOCAMENTO");
        rates.M3 = CampoNumero(&qryFuncionarios, "VL_M3");
    }
    qryFuncionarios.Close();
    // With no product row selected, the group rate goes in as 0 and the unit as an empty text, and
    // the lookup still runs on the employee's own rates.
    const bool product = qryLocaliza->Active() && !qryLocaliza->IsEmpty();
    const IRC::TCommission c =
        IRC::LookupCommission(suiDBComboBox1->Text(), rates, product ? CampoNumero(qryLocaliza, "GRUPO_COMISSAO") : 0.0,
                              product ? CampoTexto(qryLocaliza, "UNIDADE") : QString(), CampoNumero(l, "QTDE"),
                              CampoMoeda(l, "VL_VENDIDO"), CommissionBase());
    if (!c.Set) return;
    CampoGrava(l, "PC_COMISSAO", c.Rate);
    CampoGravaMoeda(l, "COMISSAO", c.Amount);
    if (c.PerCubicMetre) lblComissao->SetCaption(QStringLiteral("R$ po M³"));
}

void TCadVendaItemF::CalculaComissao()
{
    TDataSet* l = Line();
    if (CommissionLineOpen(l)) {
        const rtl::Currency net = CampoMoeda(l, "VL_VENDIDO");
        if (!CampoTexto(l, "COD_FUNCIONARIO").isEmpty()) {
            const double rate = CampoNumero(l, "PC_COMISSAO");
            // A positive rate takes precedence and the amount is recalculated from it. With a rate
            // of 0 or less the stored amount is kept and the rate is worked out from it against
            // VL_VENDIDO, so an amount entered without a rate survives.
            if (rate > 0) CampoGravaMoeda(l, "COMISSAO", IRC::CommissionAmount(rate, net, CommissionBase()));
            else CampoGrava(l, "PC_COMISSAO", IRC::RateFromAmount(CampoMoeda(l, "COMISSAO"), net));
        } else {
            // A line without an employee carries no commission, so both fields are zeroed together
            // and cannot disagree.
            CampoGrava(l, "PC_COMISSAO", 0);
            CampoGrava(l, "COMISSAO", 0);
        }
    }
    if (suiEdit3->Text().isEmpty()) suiEdit3->SetText(QStringLiteral("0,00"));
    suiEdit3->SetText(IRC::PercentText(IRC::TypedNumber(suiEdit3->Text())));
}

// Locks the commission edits again. Both commission exits call it, so an approval obtained in
// ComissaoKeyPress lasts only until the edit is left. Users whose EXCLUIR_VENDA is "S" never see
// the red marking because their keys are not checked.
void TCadVendaItemF::CommissionColours()
{
    CommissionUnlocked = false;
    if (UserText("EXCLUIR_VENDA") == QLatin1String("S")) return;
    for (TDBEdit* e : {edtPcComissao, edtComissao}) {
        e->SetColor(clRed);
        e->Font().SetColor(clWhite);
    }
}

void TCadVendaItemF::edtComissaoEnter(TObject*)
{
    ValueOnEnter = rtl::Currency(sale_ && Line() ? CampoNumero(Line(), "COMISSAO") : 0.0);
}

void TCadVendaItemF::edtComissaoExit(TObject*)
{
    CommissionColours();
    TDataSet* l = Line();
    // The amount as 4-decimal fixed point, as it was entered and as it is now.
    const rtl::Currency now(sale_ && Line() ? CampoNumero(Line(), "COMISSAO") : 0.0);
    // Without this comparison, merely tabbing through the amount would recalculate the rate from a
    // rounded amount and could shift a rate that nobody changed.
    if (now == ValueOnEnter || !CommissionLineOpen(l)) return;
    if (!CampoTexto(l, "COD_FUNCIONARIO").isEmpty()) {
        CampoGrava(l, "PC_COMISSAO", IRC::RateFromAmount(CampoMoeda(l, "COMISSAO"), CampoMoeda(l, "VL_VENDIDO")));
    } else {
        CampoGrava(l, "PC_COMISSAO", 0);
        CampoGrava(l, "COMISSAO", 0);
    }
}

void TCadVendaItemF::edtPcComissaoExit(TObject*)
{
    CommissionColours();
    TDataSet* l = Line();
    // Noted before the field writes below, since they can change the text shown by a bound edit
    // and hide that the user had cleared it.
    const bool emptied = edtPcComissao->Text().trimmed().isEmpty();
    if (CommissionLineOpen(l)) {
        if (CampoTexto(l, "COD_FUNCIONARIO").isEmpty()) {
            CampoGrava(l, "COMISSAO", 0);
            CampoGrava(l, "PC_COMISSAO", 0);
        } else {
            CampoGravaMoeda(
                l, "COMISSAO",
                IRC::CommissionAmount(CampoNumero(l, "PC_COMISSAO"), CampoMoeda(l, "VL_VENDIDO"), CommissionBase()));
        }
    }
    if (suiEdit3->Text().isEmpty()) suiEdit3->SetText(QStringLiteral("0,00"));
    suiEdit3->SetText(IRC::PercentText(IRC::TypedNumber(suiEdit3->Text())));
    // A cleared rate ends up as null rather than 0. This has to come last, after the amount has
    // been computed and after the branch without an employee has written its zeros.
    if (emptied && CommissionLineOpen(l)) CampoGrava(l, "PC_COMISSAO", QVariant());
}

// Guards typing in both commission edits. An unsuitable key is dropped before the keypad is asked,
// so a stray letter never brings up the prompt, and a Key set to QChar() is swallowed. Users with
// EXCLUIR_VENDA "S" leave at once and skip the filter, the lock and the paste handling.
void TCadVendaItemF::ComissaoKeyPress(TDBEdit* edit, QChar& Key)
{
    if (UserText("EXCLUIR_VENDA") == QLatin1String("S")) return;
    if (!IRC::CommissionKey(Key)) {
        Key = QChar();
        return;
    }
    if (!CommissionUnlocked) {
        const PrincipalHooks::TKeypad& keypad = PrincipalHooks::Keypad();
        // If no keypad has been registered the answer counts as a refusal, so the edits stay
        // locked.
        const bool refused =
            keypad ? keypad(QStringLiteral("EXCLUIR_VENDA"), QStringLiteral("ALTERAR COMISSÃO")) : true;
        if (refused) {
            Key = QChar();
            return;
        }
        CommissionUnlocked = true;
        edit->SetColor(clWindow);
        edit->Font().SetColor(clWindowText);
    }
    // Character 22 is Ctrl+V. The paste is done here through the field, and the key is cleared so
    // the edit does not also process it. A clipboard without usable characters clears the field to
    // null instead of storing 0.
    if (Key == QChar(22)) {
        // The clipboard's digits and its first comma: "12,5" stays 12,5.
        Key = QChar();
        const QString pasted = IRC::PastedCommission(Clipboard()->AsText());
        if (TField* f = edit->Field(); f && CommissionLineOpen(Line())) {
            if (pasted.isEmpty()) f->Clear();
            else f->SetAsFloat(IRC::TypedNumber(pasted));
        }
        edit->SetSelStart(edit->Text().size());
    }
}

// ---- Tax codes ---------------------------------------------------------------------------------

void TCadVendaItemF::PegaCST()
{
    IRC::TTaxProduct product;
    if (qryLocaliza->Active() && !qryLocaliza->IsEmpty()) {
        product.NcmSbst = CampoTexto(qryLocaliza, "NCM_SBST") == QLatin1String("1");
        product.CfopDentro = CampoTexto(qryLocaliza, "COD_CFOP_DENTRO").trimmed();
        product.CstDentro = CampoTexto(qryLocaliza, "CST_DENTRO").trimmed();
        product.CfopFora = CampoTexto(qryLocaliza, "COD_CFOP_FORA").trimmed();
        product.CstFora = CampoTexto(qryLocaliza, "CST_FORA").trimmed();
    }
    PegaCST(product);
}

void TCadVendaItemF::PegaCST(const IRC::TTaxProduct& product)
{
    TDataSet* l = Line();
    // Tax codes are filled only for an open line of a sale document; a consumption line or another
    // document type keeps the codes it has.
    if (ConsumptionMode || !SaleDocument() || !CommissionLineOpen(l)) return;
    IRC::TCompanyTaxes company;
    company.Estado = CompanyText("ESTADO");
    company.Cfop = CompanyText("COD_CFOP");
    company.CfopSbst = CompanyText("COD_CFOP_SBST");
    company.CfopFora = CompanyText("COD_CFOP_VENDA_FORA");
    company.CfopForaSbst = CompanyText("COD_CFOP_VENDA_FORA_SBST");
    company.CstVenda = CompanyText("CST_VENDA");
    company.CstVendaNormal = CompanyText("CST_VENDA_REGIMENORMAL");
    company.CstSbt = CompanyText("CST_VENDA_SBT");
    company.CstSbtNormal = CompanyText("CST_VENDA_SBT_REGIMENORMAL");
    company.CstFora = CompanyText("CST_VENDA_FORA");
    company.CstForaNormal = CompanyText("CST_VENDA_FORA_REGIMENORMAL");
    company.CstForaSbt = CompanyText("CST_VENDA_FORA_SBT");
    company.CstForaSbtNormal = CompanyText("CST_VENDA_FORA_SBT_REGIMENORMAL");
    IRC::TTaxCustomer customer;
    if (sale_ && sale_->qryListaClientes->Active() && !sale_->qryListaClientes->IsEmpty()) {
        customer.Uf = CampoTexto(sale_->qryListaClientes, "UF").trimmed();
        customer.Substituto = CampoTexto(sale_->qryListaClientes, "CLI_SUBSTITUTO") == QLatin1String("S");
        customer.Simples = CampoTexto(sale_->qryListaClientes, "CLI_SIMPLES") == QLatin1String("S");
    }
    // CFOPAlterado goes into the rule along with the company, customer and product data. The CFOP
    // is overwritten only if the result has CfopSet, whereas the CST is written on each run, cut
    // to its first four characters.
    const IRC::TTaxCodes t = IRC::LineTaxCodes(company, customer, product, sale_ && sale_->CFOPAlterado);
    if (t.CfopSet) CampoGrava(l, "COD_CFOP", t.Cfop);
    CampoGrava(l, "CST", t.Cst.left(4));
}

void TCadVendaItemF::edtNcmExit(TObject*)
{
    TDataSet* l = Line();
    if (!CommissionLineOpen(l) || suiDBComboBox1->Text() != IRC::Kind::Produto) return;
    const QString ncm = IRC::NcmCompleted(CampoTexto(l, "NCM"));
    // The completed NCM is written only if it differs from the stored one, so leaving the edit
    // without a change does not touch the line.
    if (ncm != CampoTexto(l, "NCM")) CampoGrava(l, "NCM", ncm);
}

IRC::TTaxValues TCadVendaItemF::ReadTaxes() const
{
    IRC::TTaxValues t;
    TDataSet* l = Line();
    t.BcIcms = CampoMoeda(l, "BC_ICMS");
    t.PcIcms = CampoNumero(l, "PC_ICMS");
    t.VlIcms = CampoMoeda(l, "VL_ICMS");
    t.VlIcmsSt = CampoMoeda(l, "VL_ICMS_SUBST");
    t.BcIcmsSt = CampoMoeda(l, "BC_ICMS_ST");
    t.PcIpi = CampoNumero(l, "PC_IPI");
    t.VlIpi = CampoMoeda(l, "VL_IPI");
    t.VlBruto = CampoMoeda(l, "VL_BRUTO");
    return t;
}

// Stores the result of a tax rule by comparing it with a fresh ReadTaxes and writing only the
// fields that differ. VL_ICMS_SUBST and VL_BRUTO are read as inputs but not written back, so a
// rule that changes them has no effect on the line.
void TCadVendaItemF::WriteTaxes(const IRC::TTaxValues& t)
{
    TDataSet* l = Line();
    if (!CommissionLineOpen(l)) return;
    const IRC::TTaxValues was = ReadTaxes();
    auto put = [l](const char* c, double now, double before) {
        if (now != before) CampoGrava(l, c, now);
    };
    auto putMoney = [l](const char* c, rtl::Currency now, rtl::Currency before) {
        if (now != before) CampoGravaMoeda(l, c, now);
    };
    putMoney("BC_ICMS", t.BcIcms, was.BcIcms);
    put("PC_ICMS", t.PcIcms, was.PcIcms);
    putMoney("VL_ICMS", t.VlIcms, was.VlIcms);
    putMoney("BC_ICMS_ST", t.BcIcmsSt, was.BcIcmsSt);
    put("PC_IPI", t.PcIpi, was.PcIpi);
    putMoney("VL_IPI", t.VlIpi, was.VlIpi);
}

// The five tax exits have the same shape: read the line, apply the rule for the edit just left,
// write the differences. A new exit should keep that order, because WriteTaxes compares against
// what the line still holds.
void TCadVendaItemF::edtVlIcmsExit(TObject*)
{
    IRC::TTaxValues t = ReadTaxes();
    IRC::IcmsAmountLeft(t);
    WriteTaxes(t);
}

void TCadVendaItemF::edtVlIcmsStExit(TObject*)
{
    IRC::TTaxValues t = ReadTaxes();
    IRC::IcmsStAmountLeft(t);
    WriteTaxes(t);
}

void TCadVendaItemF::edtVlIpiExit(TObject*)
{
    IRC::TTaxValues t = ReadTaxes();
    IRC::IpiAmountLeft(t);
    WriteTaxes(t);
}

void TCadVendaItemF::edtPcIcmsExit(TObject*)
{
    IRC::TTaxValues t = ReadTaxes();
    IRC::IcmsRateLeft(t);
    WriteTaxes(t);
}

void TCadVendaItemF::edtPcIpiExit(TObject*)
{
    IRC::TTaxValues t = ReadTaxes();
    IRC::IpiRateLeft(t);
    WriteTaxes(t);
}
