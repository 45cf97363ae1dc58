// The item form's product lines priced by the sale lines' Prepare: the one pricing the point of
// sale and the callers without a screen use.

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaItemU.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleDocument.h"

namespace IRL = CadVendaItemRules;

// Copies the line's product, quantity and amounts as the fields give them at this moment.
// PrepareLine keeps one such copy and PlanStands compares a fresh one with it, so a field left out
// here could change without the plan being dropped. Without a line the default TShown comes back.
TCadVendaItemF::TShown TCadVendaItemF::Shown() const
{
    TDataSet* l = Line();
    TShown s;
    if (!l) return s;
    // Empty or non-numeric text becomes product 0.
    s.Product = CampoTexto(l, "COD_PRODUTO").toInt();
    s.Qtde = CampoNumero(l, "QTDE");
    s.VlUnit = CampoNumero(l, "VL_UNIT");
    s.VlBruto = CampoMoeda(l, "VL_BRUTO");
    s.Desconto = CampoMoeda(l, "DESCONTO");
    s.VlVendido = CampoMoeda(l, "VL_VENDIDO");
    return s;
}

// True only while the line is being inserted or edited in a sale document. Purchase, reservation
// and check-in modes are tested only when principalF exists; without it they count as off.
bool TCadVendaItemF::PlannedDocument() const
{
    TDataSet* l = Line();
    if (!l || (l->State() != dsInsert && l->State() != dsEdit) || !SaleDocument() || ConsumptionMode) return false;
    return !(principalF && (principalF->PurchaseMode || principalF->ModoReserva || principalF->ModoCheckIn));
}

// Decides whether PrepareLine may price the line, and checks what PrepareLine then uses unguarded:
// a line in insert or edit and a found row in qryLocaliza. Kits, apartments, products with a
// COD_VASILHAME and lines read from a scale label are turned away.
bool TCadVendaItemF::PricedByPrepare() const
{
    if (!PlannedDocument() || ScaleLabelRead) return false;
    if (suiDBComboBox1->Text() != IRL::Kind::Produto || !qryLocaliza->Active() || qryLocaliza->IsEmpty()) return false;
    if (chkApto->Checked() && chkApto->Caption() != QLatin1String("Somente Apto")) return false; // at cost
    const QString kind = CampoTexto(qryLocaliza, "PROD_TIPOITEM");
    return kind != QLatin1String("KIT") && kind != QLatin1String("APARTAMENTO") &&
           qryLocaliza->FieldByName(QStringLiteral("COD_VASILHAME"))->IsNull();
}

// Prices the found product for the line's quantity and writes the result to the line, the form's
// Values and the percent box. A refusal shows its message and returns false with the line
// untouched and no plan held.
bool TCadVendaItemF::PrepareLine()
{
    TDataSet* l = Line();
    // Dropped before anything can fail, so a refusal leaves no earlier plan for PlannedValues or
    // StorePlannedRest to act on.
    plan_.reset();
    if (!lineSettings_) lineSettings_ = SaleLines::TSaleSettings::Read(*db_, false);
    SaleDocument::TSaleDocument document = PlanDocument();
    // Without a customer the query is skipped and the document keeps its default price choice.
    if (document.Header.CodCliente > 0)
        document.ClientesPrecoproduto =
            data::CachedValue(*db_, QStringLiteral("select PRECOPRODUTO from CLIENTES where COD_CLIENTE=?"),
                              {document.Header.CodCliente})
                .toInt();
    SaleLines::TLineRequest r;
    r.Product = qryLocaliza->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
    r.Quantity = CampoNumero(l, "QTDE");
    r.QuantityAsShown = true;
    r.OwnStockRule = true; // the form weighs the stock by its own rules when the line is confirmed
    SaleLines::TLinePlan plan = SaleLines::Prepare(*db_, document, r, *lineSettings_, PlanStation());
    if (plan.Refused()) {
        MessageDlg(plan.Message, mtInformation, {mbOK}, QStringLiteral("Informação"));
        return false;
    }
    // A split over the promotion's maximum shows as one line of the whole quantity at the list
    // price, with both parts' discounts; the save stores the two.
    const SaleLines::TStoredLine& in = plan.Line;
    // With a first part of 6 units, gross 60, discount 12, net 48 and a rest of 4 units, gross 40,
    // discount 0, net 40, the line shows 10 units, gross 100, discount 12, net 88, and the percent
    // below comes to 12.
    double qtde = in.Qtde, unit = in.VlUnit;
    rtl::Currency gross = in.VlBruto, discount = in.Desconto, net = in.VlVendido;
    if (plan.Rest) {
        qtde += plan.Rest->Qtde;
        unit = plan.ListPrice;
        gross += plan.Rest->VlBruto;
        discount += plan.Rest->Desconto;
        net += plan.Rest->VlVendido;
    }
    CampoGrava(l, "QTDE", qtde);
    CampoGrava(l, "VL_UNIT", unit);
    CampoGravaMoeda(l, "VL_BRUTO", gross);
    CampoGravaMoeda(l, "DESCONTO", discount);
    CampoGravaMoeda(l, "VL_VENDIDO", net);
    // A quantity of zero or less is not written, so the column keeps what it had.
    if (in.QtdeBaixar > 0) CampoGrava(l, "QTDE_BAIXAR", in.QtdeBaixar);
    Values.ListPrice = rtl::Currency(plan.ListPrice);
    Values.InitialNetValue = gross;
    Values.InitialUnitPrice = unit;
    Values.UnitPriceText = IRL::UnitText(unit);
    // A zero gross, as with a zero quantity, would divide by zero, so the text is fixed for it.
    Values.PercentText =
        gross > 0 ? IRL::PercentText(discount.ToDouble() * 100.0 / gross.ToDouble()) : QStringLiteral("0,00");
    suiEdit3->SetText(Values.PercentText);
    // From here on neither plan nor the reference in may be read, since in points into the plan
    // moved away. PlannedCfop reads plan_ and so has to come after.
    plan_ = std::move(plan);
    PlannedCfop();
    // Read back from the line instead of taken from the plan, so that a conversion made by the
    // fields does not later pass for a change by the user.
    planShown_ = Shown();
    planShown_.Product = r.Product; // (the list's scroll writes the line's product after its data change)
    return true;
}

// Plans a line from the label's text instead of a found product. It neither writes the line nor
// touches plan_, and a refusal or a kit gives no plan and no message, leaving the next step to the
// caller.
std::optional<SaleLines::TLinePlan> TCadVendaItemF::LabelPlan(const QString& text)
{
    if (!lineSettings_) lineSettings_ = SaleLines::TSaleSettings::Read(*db_, false);
    SaleLines::TLineRequest r;
    r.Code = text;
    r.Lookup = ProductByCode::TMode::WeighedLabel;
    r.QuantityAsShown = true;
    r.OwnStockRule = true; // weighed by the form's own rules when the line is confirmed
    SaleLines::TLinePlan plan = SaleLines::Prepare(*db_, PlanDocument(), r, *lineSettings_, PlanStation());
    if (plan.Refused() || plan.Kit) return std::nullopt;
    return plan;
}

// Takes from the header just what the planning needs; empty numbers become 0. The customer's
// PRECOPRODUTO is not among them: PrepareLine adds it itself.
SaleDocument::TSaleDocument TCadVendaItemF::PlanDocument() const
{
    TDataSet* h = Header();
    SaleDocument::TSaleDocument document;
    document.Header.NotaFiscal = CampoTexto(h, "NOTA_FISCAL").toInt();
    document.Header.CodCliente = CampoTexto(h, "COD_CLIENTE").toInt();
    document.Header.Status = CampoTexto(h, "STATUS");
    document.Header.TotalLiquido = CampoMoeda(h, "TOTAL_LIQUIDO");
    return document;
}

SaleLines::TStationContext TCadVendaItemF::PlanStation() const
{
    return {0, dadosF ? dadosF->UserCode : 0, CampoTexto(Header(), "COD_DEPARTAMENTO").toInt()};
}

// Leaves on the sale a callback that stores the next new line from this plan part. It does nothing
// unless the form works on the sale's own tbLinhaForm and the settings have been read. Set it just
// before the post and take it off with Posted.
void TCadVendaItemF::HandsOverBy(const SaleLines::TLinePlan& part)
{
    if (!sale_ || Line() != sale_->tbLinhaForm.get() || !lineSettings_) return;
    TDatabase* db = db_;
    // Document, part, settings and station are captured by value, so the callback still works
    // after plan_ is reset. The database is held by pointer and must outlive it. The line's key is
    // drawn when the inner function is called, not here.
    sale_->LinhaNovaPlanejada = [db, document = PlanDocument(), part, settings = *lineSettings_,
                                 station = PlanStation()](TDataSet& lines, SaleDocument::TLinesDraft& draft,
                                                          const TDataSet& row) {
        return LinhaNova(lines, draft, row, {*db, document, part, settings, station, [db] {
                                                 return int(db->GenId(QStringLiteral("GEN_VENDAITEM_ID")));
                                             }});
    };
}

// Takes the callback off, so that a later line is not stored with this line's plan.
void TCadVendaItemF::Posted()
{
    if (sale_) sale_->LinhaNovaPlanejada = nullptr;
}

void TCadVendaItemF::PlannedCfop()
{
    if (plan_) OneRuleCfop(plan_->Line.Cfop.toString());
}

void TCadVendaItemF::OneRuleCfop(const QString& cfop)
{
    if (cfop.isEmpty()) return;
    // The in-state CFOP follows the one tax rule; another state's, a substitute customer's and
    // one the user changed stay the form's.
    bool ownRule = sale_ && sale_->CFOPAlterado;
    // Without a customer row only CFOPAlterado can keep the form's CFOP. A customer with an empty
    // UF counts as in-state.
    if (sale_ && sale_->qryListaClientes->Active() && !sale_->qryListaClientes->IsEmpty()) {
        const QString uf = CampoTexto(sale_->qryListaClientes, "UF");
        ownRule = ownRule || (!uf.isEmpty() && uf != CompanyText("ESTADO")) ||
                  CampoTexto(sale_->qryListaClientes, "CLI_SUBSTITUTO") == QLatin1String("S");
    }
    if (!ownRule) CampoGrava(Line(), "COD_CFOP", cfop);
}

bool TCadVendaItemF::PlanStands() const { return plan_ && Shown() == planShown_; }

// Drops a plan the user has since changed. For a split it turns the line from the whole shown back
// into the first part, 10 units into 6 in the example above. After that the line no longer equals
// planShown_, so a second call would drop the plan before StorePlannedRest could use its rest.
void TCadVendaItemF::PlannedValues()
{
    if (!PlanStands()) {
        plan_.reset();
        return;
    }
    if (!plan_->Rest) return;
    TDataSet* l = Line();
    const SaleLines::TStoredLine& in = plan_->Line;
    CampoGrava(l, "QTDE", in.Qtde);
    CampoGrava(l, "VL_UNIT", in.VlUnit);
    CampoGravaMoeda(l, "VL_BRUTO", in.VlBruto);
    CampoGravaMoeda(l, "DESCONTO", in.Desconto);
    CampoGravaMoeda(l, "VL_VENDIDO", in.VlVendido);
}

// Adds and posts the second line of a split, using up the plan in every case. It copies from the
// current line, so that must still be the first part.
void TCadVendaItemF::StorePlannedRest()
{
    if (!plan_ || !plan_->Rest) {
        plan_.reset();
        return;
    }
    // Both are copies, taken before the reset. The plan goes before NewLine and Post so that the
    // second line is not taken for another split.
    const SaleLines::TLinePlan restPlan = SaleLines::RestOf(*plan_);
    const SaleLines::TStoredLine rest = *plan_->Rest;
    plan_.reset();
    TDataSet* l = Line();
    if (!l || !sale_) return;
    // The second line repeats the first but for its amounts.
    static const char* const copied[] = {
        "COD_PRODUTO", "CODIGO", "SERVICO",  "UNIDADE", "TIPOVENDAITEM",     "PROD_TIPOITEM",   "COD_CFOP",
        "CST",         "NCM",    "VL_CUSTO", "INICIO",  "VENDAITEM_DT_LCTO", "COD_FUNCIONARIO", "LADO"};
    // Read before NewLine, which makes another row current. A column the dataset lacks holds an
    // empty place here, keeping values in step with copied.
    std::vector<QVariant> values;
    for (const char* c : copied) {
        TField* f = l->FindField(QLatin1String(c));
        values.push_back(f ? f->Value() : QVariant());
    }
    TcadVendaBusy editing(sale_->ItemEmEdicao);
    l = NewLine();
    for (size_t i = 0; i < values.size(); ++i)
        if (l->FindField(QLatin1String(copied[i]))) CampoGrava(l, copied[i], values[i]);
    // Set to 0 and not copied, so the first line's interest is not repeated.
    CampoGrava(l, "JUROS", 0);
    CampoGrava(l, "QTDE", rest.Qtde);
    CampoGrava(l, "VL_UNIT", rest.VlUnit);
    CampoGravaMoeda(l, "VL_BRUTO", rest.VlBruto);
    CampoGravaMoeda(l, "DESCONTO", rest.Desconto);
    CampoGravaMoeda(l, "VL_VENDIDO", rest.VlVendido);
    TcadVendaBusy saving(Salvando);
    HandsOverBy(restPlan);
    // The callback comes off on failure too; otherwise it would be used for whichever line is
    // posted next.
    try {
        l->Post();
    } catch (...) {
        Posted();
        throw;
    }
    Posted();
}
