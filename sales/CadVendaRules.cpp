/*
 * Decides how a sales, purchase or quote document is classified, numbered, captioned, laid out and
 * taxed, and builds the SQL text those decisions need without running it. Document status travels
 * as a TDocumentState: read from a row, changed by the transition functions, then written back
 * with ToRow. Screen rules work the same way on plain inputs: FromRows gathers the header and
 * company fields, and Captions or ShowLayout turns them into a result for the caller to apply.
 * Most differences between lines of business come from SaleBusiness::FatosDoRamo, so the rules
 * test its flags instead of business names. The functions keep no state between calls; what must
 * persist goes through their arguments and results.
 */
#include "sales/CadVendaRules.h"

#include "platform/data/DB.h"
#include "sales/CadVendaCampos.h"
#include "sales/SaleBusinessFacts.h"
#include "sales/SaleDocumentTotals.h"

#include <algorithm>
#include <cmath>

namespace CadVendaRules {

namespace {

// A column absent from the row yields an invalid QVariant, which callers see as null. Rows from
// queries that select fewer columns can therefore be read without a check first.
QVariant RowValue(const TDataSet& row, const char* name)
{
    TField* f = row.FindField(QLatin1String(name));
    return f ? f->Value() : QVariant();
}

QString RowText(const TDataSet& row, const char* name)
{
    QVariant v = RowValue(row, name);
    return v.isNull() ? QString() : v.toString();
}

// A null value clears the field, while an empty but non-null string is written as text, so the two
// stay distinct in the row. The second test is needed because in Qt 6 a QVariant holding a null
// QString does not report itself as null. A column the row lacks is skipped silently.
void WriteText(TDataSet& row, const char* name, const QVariant& value)
{
    TField* f = row.FindField(QLatin1String(name));
    if (!f) return;
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isNull())) f->Clear();
    else f->SetAsString(value.toString());
}

} // namespace

TDocumentState TDocumentState::FromRow(const TDataSet& row)
{
    TDocumentState s;
    s.BoOrcamento = RowValue(row, "BO_ORCAMENTO");
    // BoOrcamento stays a QVariant so that a database null survives the round trip through ToRow.
    // Non-null values are turned into strings here, which gives later comparisons one type to deal
    // with.
    if (!s.BoOrcamento.isNull()) s.BoOrcamento = s.BoOrcamento.toString();
    s.EntradaSaida = RowText(row, "ENTRADA_SAIDA");
    s.Devolucao = RowText(row, "DEVOLUCAO");
    s.StatusNota = RowText(row, "STATUS_NOTA");
    s.Status = RowText(row, "STATUS");
    s.TipoNota = RowText(row, "TIPO_NOTA");
    s.Excluido = RowText(row, "EXCLUIDO");
    return s;
}

// Writes all seven fields, including those that were null when read, so a state built from scratch
// overwrites whatever the row held before. Posting the row is left to the caller.
void TDocumentState::ToRow(TDataSet& row) const
{
    WriteText(row, "BO_ORCAMENTO", BoOrcamento);
    WriteText(row, "ENTRADA_SAIDA", EntradaSaida);
    WriteText(row, "DEVOLUCAO", Devolucao);
    WriteText(row, "STATUS_NOTA", StatusNota);
    WriteText(row, "STATUS", Status);
    WriteText(row, "TIPO_NOTA", TipoNota);
    WriteText(row, "EXCLUIDO", Excluido);
}

// The order of the tests is the rule: exclusion outranks everything, then the open counter bill,
// then the return, and only after these do the open flag and the direction count. A return that is
// also incoming is thus reported as Return and not as Purchase.
TDocumentKind Classify(const TDocumentState& state, const QString& lineOfBusiness)
{
    if (state.IsExcluded()) return TDocumentKind::Excluded;
    if (state.IsOpenCounterBill()) return TDocumentKind::OpenCounterBill;
    if (state.IsReturn()) return TDocumentKind::Return;
    const QString business = lineOfBusiness.trimmed();
    if (state.IsOpenForm()) {
        const SaleBusiness::TFatosDoRamo fatos = SaleBusiness::FatosDoRamo(business);
        // Among open documents, a business whose open document takes stock wins over one with
        // stays; the quote is what remains when neither flag is set.
        if (fatos.OpenTakesStock) return TDocumentKind::Conditional;
        if (fatos.Stay) return TDocumentKind::CheckIn;
        return TDocumentKind::Quote;
    }
    return state.IsIncoming() ? TDocumentKind::Purchase : TDocumentKind::Sale;
}

QString KindName(TDocumentKind kind)
{
    switch (kind) {
    case TDocumentKind::Sale: return QStringLiteral("venda");
    case TDocumentKind::Purchase: return QStringLiteral("compra");
    case TDocumentKind::Return: return QStringLiteral("devolução");
    case TDocumentKind::Quote: return QStringLiteral("orçamento");
    case TDocumentKind::Conditional: return QStringLiteral("condicional");
    case TDocumentKind::CheckIn: return QStringLiteral("check-in");
    case TDocumentKind::OpenCounterBill: return QStringLiteral("conta aberta");
    case TDocumentKind::Excluded: return QStringLiteral("excluído");
    }
    // Reached only by a value outside the enumerators, for instance one cast from an integer; the
    // result is then a null string.
    return QString();
}

// Initial state for a document typed on the screen. Devolucao and Excluido are left at their
// defaults. startsOpen has no effect in purchase mode: a purchase begins with BO_ORCAMENTO at "N"
// either way.
TDocumentState NewScreenRow(bool purchaseMode, bool startsOpen)
{
    TDocumentState s;
    s.TipoNota = Valor::Normal;
    s.Status = Valor::Normal;
    s.EntradaSaida = purchaseMode ? Valor::Entrada : Valor::Saida;
    s.StatusNota = purchaseMode ? Valor::Compra : Valor::Venda;
    s.BoOrcamento = (startsOpen && !purchaseMode) ? QStringLiteral("S") : QStringLiteral("N");
    return s;
}

TDocumentState NewCounterBill()
{
    TDocumentState s;
    s.TipoNota = Valor::Normal;
    s.Status = Valor::Normal;
    s.EntradaSaida = Valor::Saida;
    s.StatusNota = Valor::OrcamentoPdv;
    s.BoOrcamento = QString(QLatin1String(""));
    return s;
}

// An issued document keeps its status whatever else the state says, so saving again cannot demote
// it. The open form is tested before the "PDV" text, hence an open form is saved as a quote even
// if its old status mentions PDV.
QString StatusNotaOnSave(const TDocumentState& state)
{
    if (state.StatusNota == Valor::Emitida) return state.StatusNota;
    if (state.IsOpenForm()) return Valor::Orcamento;
    if (state.StatusNota.contains(QLatin1String("PDV"))) return state.StatusNota;
    return Valor::Venda;
}

QString SaveSuccessText(bool openForm, bool exit, const QString& business)
{
    const SaleBusiness::TFatosDoRamo fatos = SaleBusiness::FatosDoRamo(business);
    if (fatos.Stay) return QStringLiteral("Check-In Salvo c/ Sucesso! (SEM MOV. DE ESTOQUE)");
    if (!openForm)
        return exit ? QStringLiteral("Venda Salva com Sucesso!") : QStringLiteral("Compra Salva com Sucesso!");
    if (fatos.OpenTakesStock) return QStringLiteral("Condicional Salva com Sucesso!");
    return QStringLiteral("Orçamento Salvo c/ Sucesso! (SEM MOV. DE ESTOQUE)");
}

// Giving a number moves the document to pending, but a document already issued is left alone, so a
// repeated call does no harm to its status.
void FiscalNumberGiven(TDocumentState& state)
{
    if (state.StatusNota != Valor::Emitida) state.StatusNota = Valor::Pendente;
}

void FiscalDocumentCancelled(TDocumentState& state) { state.Status = Valor::Cancelado; }

// Puts the status back to what the open flag implies: quote for an open form, sale otherwise.
// BoOrcamento must therefore be right before this is called.
void FiscalDocumentGivenUp(TDocumentState& state)
{
    state.StatusNota = state.IsOpenForm() ? Valor::Orcamento : Valor::Venda;
}

// Close and Reopen change the open flag and the note status as a pair. Setting one without the
// other would make Classify, which looks at the flag, disagree with whatever reads STATUS_NOTA.
void Close(TDocumentState& state)
{
    state.BoOrcamento = QStringLiteral("N");
    state.StatusNota = Valor::Venda;
}

void Reopen(TDocumentState& state)
{
    state.BoOrcamento = QStringLiteral("S");
    state.StatusNota = Valor::Orcamento;
}

// Exclusion is a mark on the row, not a delete. The other fields keep their values, and Classify
// puts this mark ahead of all of them.
void Exclude(TDocumentState& state) { state.Excluido = QStringLiteral("S"); }

int KeyFromDrawn(qint64 drawn) { return drawn == 0 ? 1 : int(drawn); }

// Splits the screen width evenly among the buttons after setting aside a fixed reserve. With a
// width of 1366 and row 1, (1366 - 63) / 10 = 130.3 rounds to 130, so buttons start 134 pixels
// apart and the last one is 132 wide. Any row other than 1 gets eleven buttons: (1366 - 67) / 11
// rounds to 118.
std::vector<TBarSlot> BarRow(int screenWidth, int row, int left)
{
    const int buttons = row == 1 ? 10 : 11;
    const int reserve = row == 1 ? 63 : 67;
    const int width = int(std::lround(double(screenWidth - reserve) / buttons));
    std::vector<TBarSlot> bar;
    for (int i = 0; i < buttons; ++i) {
        bar.push_back({left, i == buttons - 1 ? width + 2 : width});
        left += width + 4;
    }
    return bar;
}

// Returns boxes by position, so callers depend on the order: lookup, three small buttons, the
// caption above the lookup, and for a supplier four more, making nine instead of five. At a width
// of 1366 the lookup is 1366 - 817 = 549 wide; with a supplier it is 549 / 2 - 8 = 266, which
// leaves room for the second edit.
std::vector<TBounds> CustomerRow(int screenWidth, bool supplier, int left, int top, int height)
{
    int lookup = screenWidth - 817;
    if (supplier) lookup = lookup / 2 - 8;
    // On narrow screens the subtraction can go below zero; the floor of 60 keeps the width
    // positive and the boxes placed after it in left-to-right order.
    lookup = std::max(lookup, 60);
    std::vector<TBounds> row{{left, top, lookup, height}};
    int x = left + lookup + 2;
    // After the loop x stands 48 past the start of the third button. The supplier edit below is
    // placed from that value, so changing the step or the count moves it too.
    for (int i = 0; i < 3; ++i, x += 48) row.push_back({x, top, 46, 22});
    row.push_back({left + 64, 4, std::max(lookup - 64, 60), 16});
    if (!supplier) return row;
    const TBounds edit{x + 6, top, lookup, 22};
    const TBounds change{edit.Left + edit.Width + 2, top, 50, 22};
    row.insert(row.end(), {edit, {edit.Left, 4, 110, 16}, change, {change.Left + 52, top, 40, 22}});
    return row;
}

// Compares just the beginning of the text, so a model followed by a description, such as "55 -
// NF-e", is recognised as well as the bare number.
bool ModelHasAccessKey(const QString& modelText)
{
    const QString t = modelText.trimmed();
    for (const char* m : {"65", "55", "57", "59"})
        if (t.startsWith(QLatin1String(m))) return true;
    return false;
}

} // namespace CadVendaRules

namespace CadVendaRules {

namespace {
// A CFOP starting with 5, 6 or 7 marks goods going out. An empty code is not an exit, which lets a
// purchase with no CFOP yet keep its purchase captions.
bool CaptionIsExitDigit(const QString& cfop)
{
    const QString c = cfop.trimmed();
    return !c.isEmpty() && (c[0] == QLatin1Char('5') || c[0] == QLatin1Char('6') || c[0] == QLatin1Char('7'));
}
} // namespace

bool CfopHasDigits(const QString& cfop)
{
    for (QChar ch : cfop)
        if (ch.isDigit()) return true;
    return false;
}

TCaptionInput TCaptionInput::FromRows(const TDataSet* header, const TDataSet* empresa)
{
    // A null, closed or empty header gives empty texts instead of a read from a row that is not
    // there, so captions can be worked out before a document is loaded.
    auto text = [header](const char* column) {
        if (!header || !header->Active() || header->IsEmpty()) return QString();
        TField* f = header->FindField(QLatin1String(column));
        return f ? f->AsString().trimmed() : QString();
    };
    TCaptionInput in;
    in.Cfop = text("COD_CFOP");
    in.BoOrcamento = text("BO_ORCAMENTO");
    in.Devolucao = text("DEVOLUCAO");
    in.LineOfBusiness = CampoTexto(empresa, "EMPRESA_RAMOATIVIDADE");
    in.SellsServices = CampoTexto(empresa, "EMPRESA_SERVICO") == QLatin1String("S");
    const QString consumer = CampoTexto(empresa, "EMPRESA_COD_CONSUMIDOR");
    // The consumer code must be non-empty before it is compared; otherwise a header with no
    // customer would equal a company with no consumer configured and pass as a walk-in. The
    // identification text is required too, because the generic consumer alone does not make a
    // named walk-in.
    in.WalkIn = !text("NOTA_IDENTIFICACAO").isEmpty() && !consumer.isEmpty() && text("COD_CLIENTE") == consumer;
    in.ReceiptPrinted = text("VENDA_CUPOMIMPRESSO") == QLatin1String("S");
    in.ModelText = text("NOTA_MODELO");
    return in;
}

// Purchase mode is not enough: an exit CFOP or a return switches to the sale captions. In purchase
// mode "1102" or an empty code gives true, while "5102" gives false.
bool PurchaseCaptions(const TCaptionInput& in)
{
    return !CaptionIsExitDigit(in.Cfop) && in.PurchaseMode && in.Devolucao.trimmed() != QLatin1String("S");
}

// Takes the current captions by value and overwrites the ones each case decides, so a caption no
// branch touches keeps the text passed in. Later blocks deliberately refine earlier ones: sale
// defaults first, then the line of business, then the delivery date, then the open or closed
// wording. Moving a block changes which text wins.
TCaptions Captions(const TCaptionInput& in, TCaptions c)
{
    const QString& rb = in.LineOfBusiness;
    const SaleBusiness::TFatosDoRamo fatos = SaleBusiness::FatosDoRamo(rb, in.StayMode);
    const bool open = in.BoOrcamento.trimmed() == QLatin1String("S");
    const bool isReturn = in.Devolucao.trimmed() == QLatin1String("S");
    const bool purchase = PurchaseCaptions(in);
    // These three flags are cleared first because c may carry the result of an earlier call, and
    // only some branches set them again.
    c.StoppedAfterPurchase = false;
    c.NeedsCfopRow = false;
    c.HotelHeader = false;

    if (purchase) {
        if (!open) {
            c.Label47 = QStringLiteral("Entrada");
            c.Label16 = QStringLiteral("Data Entrada*");
        } else {
            c.Label47 = QStringLiteral("Válido por");
            c.Label16 = QStringLiteral("Validade");
        }
        c.Caption = Valor::Entrada;
        c.ReceiveButton = QStringLiteral("Pagar");
        c.Label1 = QStringLiteral("Nº Compra");
        c.DaysField = QStringLiteral("NOTA_DIAS_ENTRADA");
        c.Label4 = QStringLiteral("Fornecedor*");
        c.Label22 = QStringLiteral("Dt. Compra*");
        c.DateField = QStringLiteral("NOTA_DT_ENTRADA");
        c.LineTab = QStringLiteral("Itens da Compra");
        c.InstalmentTab = QStringLiteral("Pagar");
        c.PrintButton = QStringLiteral("F8 - Imp.Compra");
        c.FiscalEntryPanel = true;
        c.NumberField = QStringLiteral("NF_ENTRADA");
        // Without a digit in the CFOP the function returns here, so the delivery date, access key
        // and receipt button settings below keep the values that came in. StoppedAfterPurchase
        // tells the caller that this happened.
        if (!CfopHasDigits(in.Cfop)) {
            c.StoppedAfterPurchase = true;
            return c;
        }
        c.NeedsCfopRow = true;
        // Anything except "N" counts as financial, a null or empty value included; only an
        // explicit "N" hides both the instalment and the payment tabs.
        if (in.FinanceiroSN.toString().trimmed() != QLatin1String("N")) {
            const bool reverse = fatos.PaidByForms && !in.PurchaseMode;
            c.InstalmentTabVisible = !reverse;
            c.PaymentTabVisible = reverse;
        } else {
            c.InstalmentTabVisible = false;
            c.PaymentTabVisible = false;
        }
    } else {
        c.FiscalEntryPanel = false;
        c.DaysField = QStringLiteral("VENDA_VALIDADE_ORC_DIAS");
        c.DateField = QStringLiteral("VALIDADE_ORC");
        c.Label4 = in.WalkIn ? QStringLiteral("Sem cadastro*") : QStringLiteral("Cliente*");
        // Membership replaces the customer caption after the walk-in choice, so an association
        // shows "Associado*" even for an unregistered person.
        if (fatos.CustomersAreMembers) c.Label4 = QStringLiteral("Associado*");
        c.HotelHeader = fatos.ShowsStay;
        c.Label22 = QStringLiteral("Dt. Venda*");
        c.LineTab = QStringLiteral("Itens da Venda");
        c.InstalmentTab = QStringLiteral("Receber");
        c.Caption = isReturn ? Valor::Entrada : Valor::Saida;
        c.ReceiveButton = isReturn ? QStringLiteral("Pagar") : QStringLiteral("Receber");
        c.PrintButton = QStringLiteral("F8 - Imp.Venda");
        c.Label16 = QStringLiteral("Validade");

        if (!open) {
            c.NumberField = QStringLiteral("NF");
            if (fatos.ShowsStay) {
                c.Label28 = QStringLiteral(" Check-Out");
                c.Label1 = QStringLiteral("Check-Out*");
                c.Label22 = QStringLiteral("Dt.Check-Out*");
                c.LineTab = QStringLiteral("Itens Consumidos");
                c.PrintButton = QStringLiteral("F8 - Impr.Check-Out");
            } else {
                c.Label28 = fatos.OpenTakesStock ? QStringLiteral("Condicional") : QStringLiteral(" Orçamento");
                c.Label1 = QStringLiteral("Nº Venda*");
                c.Label22 = QStringLiteral("Dt. Venda*");
                c.LineTab = QStringLiteral("Itens da Venda");
            }
        } else {
            c.NumberField = QStringLiteral("NR_ORCAMENTO");
            c.Label16 = QStringLiteral("Validade");
            if (fatos.OpenTakesStock) {
                c.Label28 = QStringLiteral("Condicional");
                c.Label1 = QStringLiteral("Nº Condic.*");
                c.Label22 = QStringLiteral("Dt. Condicional*");
                c.LineTab = QStringLiteral("Itens na Condicional");
                c.PrintButton = QStringLiteral("F8 - Impr.Condicional");
            } else if (fatos.ShowsStay) {
                c.Label28 = QStringLiteral(" Check - In");
                c.Label1 = QStringLiteral("Check-In*");
                c.Label22 = QStringLiteral("Dt. Check-In*");
                c.LineTab = QStringLiteral("Itens Consumidos");
                c.PrintButton = QStringLiteral("F8 - Impr.Check-In");
            } else if (fatos.RentsContainers && in.StayMode) {
                c.Label1 = QStringLiteral("Nº Orçam.*");
            } else {
                c.Label28 = QStringLiteral(" Orçamento");
                c.Label1 = QStringLiteral("Nº Orçam.*");
                c.Label22 = QStringLiteral("Dt. Orçamento*");
                c.LineTab = QStringLiteral("Itens do Orçamento");
                c.PrintButton = QStringLiteral("F8 - Impr.Orçamento");
            }
        }
    }

    // Delivery date of a laundry or a service company.
    const bool serviceShop = fatos.PlainShop && in.SellsServices;
    c.DeliveryDate = fatos.ValidityIsPickUp || serviceShop;
    if (c.DeliveryDate) {
        c.Label16 = QStringLiteral("Dt.Retirar*");
        // A service company may leave the date empty once the document is explicitly "N"; any
        // other flag value, empty included, still requires it. A business whose validity is the
        // pick-up date requires it in either state, unless it is also such a service company.
        c.ValidityRequired = !(serviceShop && in.BoOrcamento.trimmed() == QLatin1String("N"));
    } else {
        c.ValidityRequired = false;
    }
    c.AccessKeyEnabled = ModelHasAccessKey(in.ModelText);
    c.ReceiptButton = in.ReceiptPrinted ? QStringLiteral("F9 - Canc.Cupom") : QStringLiteral("F9 - Imp.Cupom");
    if (isReturn) {
        c.Caption = Valor::Entrada;
        c.ReceiveButton = QStringLiteral("Pagar");
    }
    // Runs after the delivery date block because it depends on its outcome. On a closed sale the
    // validity caption is blanked, since validity belongs to an open document, unless the label
    // has already been given to the pick-up date.
    if (!in.PurchaseMode) {
        if (!open) {
            c.Label47 = QStringLiteral("Previsão de Entrega");
            // The delivery date keeps its own caption.
            if (!c.DeliveryDate) c.Label16.clear();
        } else {
            c.Label47 = QStringLiteral("Válido por");
            if (!c.DeliveryDate) c.Label16 = QStringLiteral("Validade");
        }
    }
    return c;
}

// Gives two rows, one for venda and one for os, and a row is null when its table has no match;
// LargerOf can reduce such values to one number. With blockedRange there are four positional
// parameters, the venda pair first and then the os pair, so they must be bound in that order.
QString HighestSaleSql(bool blockedRange)
{
    QString sql = QStringLiteral("select max(nf) from venda where venda.bo_orcamento='N' and "
                                 "((venda.entrada_saida='SAÍDA') or (venda.devolucao='S'))");
    if (blockedRange) sql += QStringLiteral(" and (venda.nf<? or venda.nf>?)");
    sql += QStringLiteral(" union all select max(nf) from os");
    if (blockedRange) sql += QStringLiteral(" where (os.nf<=? or os.nf>=?)");
    sql += QStringLiteral(" order by 1");
    return sql;
}

QString HighestQuoteSql()
{
    return QStringLiteral("select max(nr_orcamento) from venda WHERE venda.entrada_saida='SAÍDA'");
}

// The coalesce makes this return 0 instead of null when there is no rental yet. Excluded rentals
// are left out, so the highest number can fall after an exclusion.
QString HighestRentalSql()
{
    return QStringLiteral("select cast(coalesce(max(venda.nf),0) as integer) as maior from venda "
                          "where venda.excluido is null and venda.bo_locacao='S'");
}

// In Firebird, gen_id with a step of 0 reads the generator without advancing it, and RDB$DATABASE
// supplies the single row. The value is only a proposal: it reserves nothing, and two sessions may
// read the same one.
QString GeneratorProposalSql()
{
    return QStringLiteral("select CAST(gen_id(GEN_NF_ID,0) AS INTEGER) AS SEQUENCIA from RDB$DATABASE");
}

// Nulls are skipped and the search starts at 0, so an empty list or one of nulls gives 0, and a
// negative value is never returned. {null, 120, 87} gives 120.
qint64 LargerOf(const std::vector<QVariant>& values)
{
    qint64 m = 0;
    for (const QVariant& v : values)
        if (!v.isNull()) m = std::max(m, v.toLongLong());
    return m;
}

// Chooses where a new document gets its number. Nothing is drawn for an existing row, a number
// already filled in or an open counter bill. An ordinary purchase gets none either, but an
// incoming return does, because IsReturn lets it pass on to the rental or generator choice. The
// open form is tested first of the remaining cases, so quotes use their own sequence whatever
// their direction.
TNumberSource DefinitiveNumberSource(const TDocumentState& state, bool inserting, bool rentalInvoice, bool numberFilled)
{
    if (!inserting || numberFilled || state.IsOpenCounterBill()) return TNumberSource::None;
    if (state.IsOpenForm()) return TNumberSource::Quote;
    if (state.IsIncoming() && !state.IsReturn()) return TNumberSource::None;
    return rentalInvoice ? TNumberSource::Rental : TNumberSource::Generator;
}

// An unknown kind gives a null string, meaning there is no percentage column to read; callers must
// test for that before using the name as a field.
QString CommissionPercentColumn(const QString& lineKind)
{
    const QString k = lineKind.trimmed();
    if (k == QStringLiteral("PRODUTO") || k == QStringLiteral("PRODUTO SEM CADASTRO"))
        return QStringLiteral("PC_PRODUTO");
    if (k == QStringLiteral("SERVIÇO")) return QStringLiteral("PC_SERVICO");
    if (k == QStringLiteral("MÃO DE OBRA")) return QStringLiteral("PC_MAODEOBRA");
    if (k == QStringLiteral("DESLOCAMENTO")) return QStringLiteral("PC_DESLOCAMENTO");
    return QString();
}

// The percentage is a whole number of percent, not a fraction: 250.00 at 3 gives 7.50. Rounding to
// cents happens once, on the final product.
rtl::Currency LineCommission(rtl::Currency sold, double percent)
{
    return rtl::RoundCents(sold.ToDouble() * percent / 100.0);
}

// The left joins keep sales that have no transport document. For those the status comparison is
// null in SQL, and so is its negation, which would drop the row; the "is null" alternatives bring
// it back. A sale joined to several such documents can appear more than once.
QString PendingStaySql()
{
    return QStringLiteral(
        "select venda.nota_fiscal from venda "
        "left join cad_cte on (cad_cte.nota_fiscal=venda.nota_fiscal) "
        "left join cad_mdfe on (cad_mdfe.nota_fiscal=venda.nota_fiscal) "
        "where venda.bo_orcamento='S' and ((venda.status_nota ='ORÇAMENTO')or(venda.status_nota ='PENDENTE')) "
        "and (not ((cad_cte.cte_status='EMITIDA' or cad_cte.cte_status='CANCELADA')) or (cad_cte.cte_codigo is null)) "
        "and (not ((cad_mdfe.mdfe_status='EMITIDA' or cad_mdfe.mdfe_status='CANCELADA')) or (cad_mdfe.mdfe_codigo is "
        "null)) "
        "and venda.usuario_codigo=:pUsuario "
        "and venda.excluido is null and venda.nota_sonfe='S' "
        "order by venda.nota_fiscal");
}

// Approves only a single instalment whose valid due date is today or earlier, that is, a payment
// in cash terms. An invalid date gives "N" instead of being compared.
QString CreditApproval(int instalments, const QDate& firstDue, const QDate& today)
{
    return instalments == 1 && firstDue.isValid() && today >= firstDue ? QStringLiteral("S") : QStringLiteral("N");
}

QVariant DevolucaoOnPost(bool purchaseBlockVisible, bool incoming)
{
    if (purchaseBlockVisible || !incoming) return QVariant();
    return QStringLiteral("S");
}

} // namespace CadVendaRules

namespace CadVendaRules {

// Titles and widths are paired with fields by index, so an entry added to or moved in one array
// needs the same change in the other. The resulting order is also what LayoutColumn and ShowLayout
// use to locate a column.
std::vector<TLineColumn> LineGridColumns()
{
    const std::pair<const char*, int> titled[] = {
        {"Item", 50},       {"Inclusão às", 110}, {"Fim", 110},       {"Cód.Barras", 100}, {"Código", 70},
        {"Descrição", 330}, {"Qtde.Pessoas", 60}, {"Qtde", 70},       {"Qt.Fiscal", 70},   {"Und.", 40},
        {"Vlr. Unit", 90},  {"Vlr. Bruto", 90},   {"Vlr. Desc.", 80}, {"Juros", 70},       {"Vlr. Total", 90},
        {"Retirou", 50},    {"Comissão", 70}};
    const char* fields[] = {"COD_VENDAITEM", "INICIO",  "FIM",          "COD_BARRAS",
                            "COD_PRODUTO",   "SERVICO", "QTDE_PESSOAS", "QTDE",
                            "QT_FISCAL",     "UNIDADE", "VL_UNIT",      "VL_BRUTO",
                            "DESCONTO",      "JUROS",   "VL_VENDIDO",   "VENDAITEM_RETIROU1",
                            "COMISSAO"};
    std::vector<TLineColumn> columns;
    for (size_t i = 0; i < std::size(fields); ++i) {
        TLineColumn c;
        c.Field = QString::fromUtf8(fields[i]);
        c.Title = QString::fromUtf8(titled[i].first);
        c.Width = titled[i].second;
        columns.push_back(c);
    }
    return columns;
}

// Searches by the field a column had in the design, not by its current one. That matters for a
// rental, where the COD_BARRAS column is rebound to VENDAITEM_OS: asking for COD_BARRAS still
// finds it. The pointer refers into the given layout and is valid only while that layout's columns
// live unchanged.
const TLineColumn* LayoutColumn(const TShowLayout& layout, const QString& designField)
{
    const auto design = LineGridColumns();
    for (size_t i = 0; i < design.size() && i < layout.Columns.size(); ++i)
        if (design[i].Field == designField) return &layout.Columns[i];
    return nullptr;
}

TLayoutInput TLayoutInput::FromRows(const TDataSet* header, const TDataSet* empresa)
{
    TLayoutInput in;
    in.LineOfBusiness = CampoTexto(empresa, "EMPRESA_RAMOATIVIDADE");
    in.Entry = CampoTexto(header, "ENTRADA_SAIDA") == Valor::Entrada;
    in.SellsServices = CampoTexto(empresa, "EMPRESA_SERVICO") == QLatin1String("S");
    in.FiscalStock = CampoTexto(empresa, "EMPRESA_BO_ESTOQUE_FISCAL") == QLatin1String("S");
    return in;
}

// Starts from the design columns and applies rules that overwrite one another, so the sequence
// matters: general visibility, then rental, then hotel or ordinary shop, then vehicle parking. A
// rule that must win has to come after the one it overrides.
TShowLayout ShowLayout(const TLayoutInput& in)
{
    const SaleBusiness::TFatosDoRamo fatos = SaleBusiness::FatosDoRamo(in.LineOfBusiness, in.StayMode);
    const bool clothing = fatos.OpenTakesStock;
    const bool hotel = fatos.ShowsStay;
    const bool rental = fatos.RentsContainers;
    TShowLayout l;
    l.Columns = LineGridColumns();
    // Finds columns by design name, so a column stays reachable after its Field is changed. A name
    // not in the design falls back to the first column, so the spelling passed in must match
    // LineGridColumns exactly. The returned references stay good because l.Columns is not resized
    // after this point.
    auto col = [&](const char* field) -> TLineColumn& {
        const auto design = LineGridColumns();
        for (size_t i = 0; i < design.size(); ++i)
            if (design[i].Field == QLatin1String(field)) return l.Columns[i];
        return l.Columns.front();
    };

    l.RemovedItems = clothing && !(in.Entry || in.PurchaseMode);
    if (fatos.EmployeeDelivers) l.EmployeeLabel = QStringLiteral("Entreg.");
    l.RentalStay = rental && in.StayMode;
    if (l.RentalStay) {
        l.PaymentTab = true;
        l.InstalmentTab = false;
        l.QuoteBoxField = QStringLiteral("NOTA_SUBST");
        l.HeaderLookups = false;
    }
    if (!in.FiscalStock) col("QT_FISCAL").Visible = false;
    // Hides the quantities and partial values; the line total is made visible again further down,
    // so it remains on screen even with the values hidden.
    if (in.HideValues) {
        for (const char* f : {"QTDE", "UNIDADE", "VL_UNIT", "VL_BRUTO", "DESCONTO", "JUROS"}) col(f).Visible = false;
        l.ValueEdits = false;
    }
    if (fatos.ValidityIsPickUp || (fatos.PlainShop && in.SellsServices)) {
        l.ValidityFormat = QStringLiteral("DD/MM/YYYY HH:MM");
        l.ValidityMask = QStringLiteral("!99/99/00 99:99;1;_");
    }
    col("VL_VENDIDO").Visible = true;
    col("COMISSAO").Visible = false;
    if (in.Entry) l.RemovedItems = false;
    l.CelularTab = fatos.NotesPhones;
    l.VeiculoTab = fatos.NotesVehicles;
    if (rental) {
        l.ClearCheckIn = true;
        l.GridEditing = false;
        // The end moment has one condition more than the start: a rental opened as a sale shows
        // when the item went out but not when it ends.
        col("INICIO").Visible = !in.PurchaseMode;
        col("FIM").Visible = !in.PurchaseMode && !in.OpenedAsSale;
        TLineColumn& os = col("COD_BARRAS");
        os.Field = QStringLiteral("VENDAITEM_OS");
        os.Title = QStringLiteral("OS");
        os.Width = 50;
        col("QTDE_PESSOAS").Title = QStringLiteral("Diárias");
        col("QTDE_PESSOAS").Width = 31;
        col("JUROS").Title = QStringLiteral("Entregou");
        col("VL_VENDIDO").Title = QStringLiteral("Total");
        for (const char* f : {"INICIO", "FIM"}) {
            col(f).DisplayFormat = QStringLiteral("DD/MM/YYYY HH:MM");
            col(f).Width = 105;
        }
    } else {
        col("VENDAITEM_RETIROU1").Visible = false;
    }
    if (hotel) {
        l.StaySummary = true;
        l.GridEditing = false;
        col("INICIO").Visible = true;
        col("FIM").Visible = true;
        col("COD_BARRAS").Title = QStringLiteral("Apto/Consumos");
        col("QTDE_PESSOAS").Visible = false;
        col("QTDE").Title = QStringLiteral("Qtde/Diárias");
        l.SaleDateFormat = in.Entry ? QStringLiteral("DD/MM/YYYY") : QStringLiteral("DD/MM/YYYY HH:MM");
    } else if (!rental) {
        // A rental keeps the columns its own rule shows ("Fim", "Diárias").
        col("FIM").Visible = false;
        col("QTDE_PESSOAS").Visible = false;
        col("INICIO").Visible = clothing;
    }
    if (fatos.ParksVehicles) l.SaleDateMask = QStringLiteral("!99/99/00 99:99:99;1;_");
    // The hotel's mask holds the moment as its display writes it: a two-digit year and seconds
    // would cut "30/12/2026 23:42" into "30/12/20 26:23:42".
    if (hotel) l.SaleDateMask = in.Entry ? QStringLiteral("!99/99/0000;1;_") : QStringLiteral("!99/99/0000 99:99;1;_");
    // Must follow the ordinary-shop rule above, which hides "FIM" and ties "INICIO" to clothing; a
    // parking business needs both moments shown.
    if (fatos.ParksVehicles) {
        col("INICIO").Visible = true;
        col("FIM").Visible = true;
    }
    l.ColunasTab = fatos.LinesByColumns;
    return l;
}

} // namespace CadVendaRules

namespace CadVendaRules {

// Turns a line sold by the box into units, spreading the sold value over them: 2 boxes of 12 sold
// for 100.00 give 24 units at 4.1667. The total can differ slightly if recomputed from that
// rounded price. A quantity of zero gives price 0 instead of a division by zero.
TBoxLine BoxConversion(double qtde, int boxQuantity, rtl::Currency vlVendido, const QString& servico)
{
    TBoxLine b;
    // The prefix is 16 characters long, which is the 16 given to mid; the two must change
    // together.
    b.Servico = servico.startsWith(QStringLiteral("UNIDADE/CAIXA - ")) ? servico.mid(16) : servico;
    b.Unidade = QStringLiteral("UN");
    b.Qtde = qtde * boxQuantity;
    b.VlUnit = b.Qtde == 0 ? 0 : rtl::RoundDecimals(vlVendido.ToDouble() / b.Qtde, 4);
    return b;
}

// Every condition has to pass: the tax row must not start with "10" and semIcmsSt must be off,
// then either the customer is a substitute or the line carries "201", and finally the item must be
// of one of the three listed types. The type text is compared with accents and upper case.
bool StApplies(const QString& taxRowCst, bool semIcmsSt, bool substituteCustomer, const QString& lineCst,
               const QString& tipoItem)
{
    if (taxRowCst.trimmed().startsWith(QLatin1String("10")) || semIcmsSt) return false;
    if (!substituteCustomer && lineCst.trimmed() != QLatin1String("201")) return false;
    const QString t = tipoItem.trimmed();
    return t == QStringLiteral("PRODUTO ACABADO") || t == QStringLiteral("PRODUTO EM PROCESSO") ||
           t == QStringLiteral("MATÉRIA-PRIMA");
}

// With a margin, the tax is the rate on the marked-up base less the rate on the plain value: s =
// 100, Mva = 40 and Rate = 18 give a base of 140 and 25.20 - 18.00 = 7.20. Here s is the sold
// value plus freight, insurance and other expenses. Without a margin the fixed-percentage and
// annex rules below apply.
TStResult IcmsSt(const TStInput& in)
{
    const double s = (in.VlVendido + in.VlFrete + in.VlSeguro + in.VlOutrasDesp).ToDouble();
    TStResult r;
    if (in.Mva > 0) {
        const rtl::Currency own = rtl::Currency(s * in.Rate / 100.0);
        r.BcIcmsSt = s + s * in.Mva / 100.0;
        r.VlIcmsSubst = rtl::Currency(r.BcIcmsSt.ToDouble() * in.Rate / 100.0) - own;
        return r;
    }
    // Default when no CNAE rule applies. It uses the sold value alone, without the freight and
    // other charges in s: 100.00 sold gives a tax of 10.15.
    r.BcIcmsSt = in.VlVendido;
    r.VlIcmsSubst = rtl::RoundCents(in.VlVendido.ToDouble() * 0.1015);
    if (!in.HasCnae) return r;
    if (in.Art50AnexoVIII > 0) {
        r.BcIcmsSt = rtl::RoundCents((s + s * 0.45) * 0.69573);
        r.VlIcmsSubst = rtl::RoundCents(s * 0.1015);
    } else if (in.AnexoXI > 0) {
        // Here the tax is computed first and the base is derived back from it, so that base times
        // rate equals own tax plus ST. With s = 100, AnexoXI = 50, AnexoXIII = 10 and Rate = 20,
        // the marked-up value is 150, the tax 15 - 10 = 5 and the base (20 + 5) / 0.20 = 125. A
        // zero rate would divide by zero, so the marked-up value is used instead.
        const double base = rtl::RoundCents(s * (1 + in.AnexoXI / 100.0));
        r.VlIcmsSubst = rtl::RoundCents(base * in.AnexoXIII / 100.0 - s * in.AnexoXIII / 100.0);
        r.BcIcmsSt =
            in.Rate == 0 ? base : rtl::RoundCents((s * in.Rate / 100.0 + r.VlIcmsSubst.ToDouble()) / (in.Rate / 100.0));
    }
    return r;
}

namespace {
// Gives the position of the last non-zero decimal, 0 if there is none: 1.25 formatted with 8
// digits is "1,25000000" and gives 2. Formatting first removes binary noise, so 0.1 + 0.2 counts
// as one decimal. The search relies on FormatFloat writing a comma as the decimal separator.
int LastDecimal(double v, int digits)
{
    const QString text = rtl::FormatFloat(QStringLiteral("0.") + QString(digits, QLatin1Char('0')), std::fabs(v));
    const QString decimals = text.mid(text.indexOf(QLatin1Char(',')) + 1);
    for (int i = decimals.size(); i > 0; --i)
        if (decimals[i - 1] != QLatin1Char('0')) return i;
    return 0;
}
} // namespace

// Shows as many decimals as the price uses, between 2 and 5: 1.5 gives 2, 1.125 gives 3 and
// 0.123456 gives 5. QuantityDecimals follows the same idea with a ceiling of 4.
int UnitPriceDecimals(double v)
{
    const int last = LastDecimal(v, 8);
    if (last >= 5) return 5;
    if (last >= 3) return last;
    return 2;
}

int QuantityDecimals(double v)
{
    const int last = LastDecimal(v, 8);
    if (last >= 4) return 4;
    if (last == 3) return 3;
    return 2;
}

// Builds a FormatFloat mask, where comma and dot are the mask's own symbols: 3 decimals with
// thousands gives "###,###,##0.000".
QString DecimalsMask(int decimals, bool thousands)
{
    return (thousands ? QStringLiteral("###,###,##0.") : QStringLiteral("0.")) + QString(decimals, QLatin1Char('0'));
}

// For a container rental a description made up entirely of digits is a container number and gets
// the word in front: "123" becomes "CAÇAMBA 123". One other character, even a space, leaves the
// text as it is.
QString ServicoText(const QString& lineOfBusiness, const QString& servico)
{
    if (SaleBusiness::FatosDoRamo(lineOfBusiness).RentsContainers && !servico.isEmpty()) {
        bool digits = true;
        for (QChar c : servico)
            if (!c.isDigit()) digits = false;
        if (digits) return QStringLiteral("CAÇAMBA ") + servico;
    }
    return servico;
}

// Sorts a stay's lines into groups, the first match winning: 0 for the room, 1 for laundry, 2 for
// calls, 3 for other products and -1 for a line that fits none. The product test comes last so
// that a laundry or call item registered as a product still lands in its own group. Both spellings
// of the daily rate are accepted, with and without the accent.
int StayGroup(const QString& servico, bool hasProduct, const QVariant& prodApto)
{
    const QString s = servico.trimmed().toUpper();
    const bool room = hasProduct && !prodApto.isNull() && prodApto.toInt() > 0;
    if (room || s.startsWith(QStringLiteral("DIÁRIA")) || s.startsWith(QLatin1String("DIARIA"))) return 0;
    if (s.startsWith(QLatin1String("LAVA"))) return 1;
    if (s.contains(QLatin1String("MIN P/")) || s.startsWith(QLatin1String("LIGA"))) return 2;
    if (hasProduct) return 3;
    return -1;
}

} // namespace CadVendaRules

#include "core/Funcoes/FuncoesU.h"
#include "sales/CadVendaCampos.h"

namespace CadVendaRules {

namespace {
// The trailing space is needed because the where clauses are appended directly. nome_razao must
// stay the second column, since CustomerListSql sorts with "order by 2". The state is joined
// through the municipality, so a customer without a matching municipality is still listed but has
// a null uf.
const char* const kCustomerListSelect =
    "select "
    "clientes.cod_cliente,clientes.nome_razao,clientes.fantasia,clientes.cep_residencial,clientes.rg_ie,clientes.cli_"
    "contato,"
    "clientes.cli_vl_limite_mensal,clientes.cod_estado,clientes.cod_pais,"
    "clientes.endereco_residencial,clientes.nr_residencial,clientes.referencia_residencial,clientes.tipo_cliente,"
    "estados.uf,"
    "municipios.nome_municipio,clientes.email,clientes.cod_ibge,clientes.CLI_CREDITO,clientes.CLI_CLI_SN,"
    "clientes.bairro_residencial,clientes.telefone_residencial,clientes.celular,clientes.cpf_cnpj,formapgto_1,dias_1,"
    "formapgto_2,"
    "dias_2,CLI_VLMENSAL,CLI_VLCOMBINADO,CLI_TAMMENSALISTA,CLI_TAMCOMBINADO,CLI_BLOQUEADO,CARTAO_CODIGO,"
    "clientes.cli_substituto,clientes.cod_funcionario,cad_bairro.bairro_codigo,cad_bairro.bairro_nome,clientes.cod_"
    "cnae,"
    "clientes.cli_simples,clientes.grupocli_codigo from clientes "
    "left join cad_bairro on (cad_bairro.bairro_codigo=clientes.bairro_codigo) "
    "left join municipios on (clientes.cod_ibge=municipios.cod_ibge) "
    "left join estados on (municipios.cod_estado=estados.cod_estado) ";
} // namespace

QString CustomerListSql(TCustomerListMode mode, bool supplierSide)
{
    QString sql = QString::fromUtf8(kCustomerListSelect);
    switch (mode) {
    case TCustomerListMode::FullActive: return sql + QStringLiteral("where cli_status='ATIVO' order by 2");
    case TCustomerListMode::SupplierCode:
        return sql + QStringLiteral(
                         "where cast(clientes.cod_cliente as varchar(12)) like :pPrefixo and clientes.cli_for_sn='S'");
    case TCustomerListMode::Search: break;
    case TCustomerListMode::ByCode:
        return QStringLiteral("SELECT * FROM CLIENTES WHERE CLIENTES.COD_CLIENTE = :pCliente");
    case TCustomerListMode::RegisterByCode: return sql + QStringLiteral("where clientes.cod_cliente=:pCliente");
    }
    // The outer parentheses hold the alternatives together; without them the supplier and active
    // conditions appended below would bind only to the last "or". Names are compared both through
    // the collation function and directly.
    sql += QStringLiteral(
        "where (udf_CollateBr(clientes.nome_razao) like udf_CollateBr(:pRazao) "
        "or clientes.nome_razao like :pRazao or udf_CollateBr(clientes.fantasia) like udf_CollateBr(:pFantasia) "
        "or clientes.fantasia like :pFantasia "
        "or clientes.cod_cliente=:pCodigo or clientes.cpf_cnpj like :pCPF or clientes.telefone_residencial like "
        ":pTelefone "
        "or clientes.celular like :pCelular) ");
    if (supplierSide) sql += QStringLiteral("and clientes.cli_for_sn='S' ");
    return sql + QStringLiteral("and cli_status='ATIVO' order by 2");
}

bool AllDigits(const QString& text)
{
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (!c.isDigit()) return false;
    return true;
}

// Codigo is set only for text made wholly of digits that fits an int: "1234" searches code 1234,
// while "98765432100" overflows, ok is false and Codigo keeps its default. The cuts at 58 and 18
// leave room for the two percent signs, so the patterns are at most 60 and 20 characters long.
TCustomerSearch CustomerSearchParams(const QString& text)
{
    TCustomerSearch p;
    if (AllDigits(text)) {
        bool ok = false;
        const int code = text.left(12).toInt(&ok);
        if (ok) p.Codigo = code; // a CPF or a phone does not fit a code
    }
    p.Razao = QStringLiteral("%") + text.left(58) + QStringLiteral("%");
    p.Telefone = QStringLiteral("%") + text.left(18) + QStringLiteral("%");
    return p;
}

// Available credit and excess are never both positive. With a limit of 1000 and 300 still owed,
// 700,00 is available and the debit is 0,00; with 1200 owed, nothing is available and the debit is
// 200,00.
TCreditFigures CreditFigures(double limit, double remaining)
{
    const QString mask = QStringLiteral("######0.00");
    TCreditFigures f;
    f.Limite = rtl::FormatFloat(mask, limit);
    f.Disponivel = limit - remaining >= 0 ? rtl::FormatFloat(mask, limit - remaining) : QStringLiteral("0,00");
    f.Debito =
        remaining > 0 && remaining - limit > 0 ? rtl::FormatFloat(mask, remaining - limit) : QStringLiteral("0,00");
    return f;
}

// The document number is checked only for customers who are not substitutes, and the generic
// consumer is exempt. Strings of zeros are rejected explicitly, ahead of the validity check. For a
// substitute, a CRT beginning with "1" sets SemIcmsSt, and StApplies answers false when its
// argument of that name is true.
TTaxWarning TaxWarning(const QString& substitute, const QString& cpfCnpj, bool isConsumer, const QString& crt)
{
    TTaxWarning w;
    if (substitute.trimmed() != QLatin1String("S")) {
        const QString doc = cpfCnpj.trimmed();
        const bool zeros = doc == QLatin1String("00000000000000") || doc == QLatin1String("00000000000");
        if (!isConsumer && (zeros || !FuncoesU::IsValidCpfCnpj(doc))) {
            w.Text = QStringLiteral("CPF/CNPJ INVÁLIDO");
            w.Red = true;
        }
        return w;
    }
    w.Text = QStringLiteral("CLIENTE COM SUBSTITUIÇÃO TRIBUTÁRIA");
    w.SemIcmsSt = crt.trimmed().startsWith(QLatin1Char('1'));
    return w;
}

TTaxWarning TaxWarning(const TDataSet* lista, const TDataSet* empresa)
{
    return TaxWarning(CampoTexto(lista, "CLI_SUBSTITUTO"), CampoTexto(lista, "CPF_CNPJ"),
                      CampoTexto(lista, "COD_CLIENTE") == CampoTexto(empresa, "EMPRESA_COD_CONSUMIDOR"),
                      CampoTexto(empresa, "CRT"));
}

// Reads customer data back out of observation lines, provided the first one starts with
// "CLIENTE:"; otherwise all lines are returned untouched and Taken is not set. The second line is
// consumed without looking at its label, dropping nine characters, and if it is missing the result
// is just an empty text.
TObservationPrefill ObservationPrefill(const QStringList& lines)
{
    TObservationPrefill p;
    if (lines.isEmpty() || !lines.first().startsWith(QLatin1String("CLIENTE:"))) {
        p.Remaining = lines;
        return p;
    }
    p.Taken = true;
    QStringList rest = lines;
    auto take = [&rest]() { return rest.isEmpty() ? QString() : rest.takeFirst(); };
    p.Data[0] = take().mid(8);
    p.Data[1] = take().mid(9);
    // Each label once, in this order, against the current first line.
    const std::pair<const char*, int> labels[] = {
        {"RG/IE:", 4},   {"UF:", 5},           {"MUNICÍPIO:", 6}, {"CEP:", 7},      {"ENDEREÇO:", 8}, {"NR:", 9},
        {"BAIRRO:", 10}, {"COMPLEMENTO:", 11}, {"EMAIL:", 12},    {"TELEFONE:", 2}, {"TELEFONE2:", 3}};
    // A label that does not match is skipped and the line stays for the next one, so absent fields
    // are allowed but the order is fixed. With "UF:SP" first, "RG/IE:" is passed over and "UF:"
    // stores "SP" at index 5. A line that matches no remaining label stops further reading, and it
    // goes to Remaining together with all that follows.
    for (const auto& [label, index] : labels) {
        const QString l = QString::fromUtf8(label);
        if (rest.isEmpty() || !rest.first().startsWith(l)) continue;
        p.Data[size_t(index)] = take().mid(l.size());
    }
    p.Remaining = rest;
    return p;
}

} // namespace CadVendaRules
