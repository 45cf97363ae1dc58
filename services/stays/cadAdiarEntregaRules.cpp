/*
 * Changes the dates of a rented container line: postponing it, ending it, confirming its pickup or
 * swapping the container. LoadRow reads the line, Other finds the line combined with it, and
 * PairRule decides whether both move together. LayoutOf and Validate serve the dialog, while Save
 * and SaveSwap write the result under one transaction guard each. The saving routines compare the
 * row as loaded with the entry as typed, so the row must be loaded before the edit and passed on
 * unchanged.
 */
#include "services/stays/cadAdiarEntregaRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "services/stays/ControleOSRules.h"
#include "services/stays/SaleDocumentRentalPickup.h"
#include "services/stays/StayModel.h"
#include "services/stays/StaysRows.h"


namespace cadAdiarEntregaRules {

namespace {

namespace AdiarRows = StaysRows;
namespace AdiarDoc = SaleDocumentRentalPickup;

bool AdiarBlank(const QString& text) { return FuncoesU::OnlyDigits(text).isEmpty(); }
// Nine digits at most keep the number inside an int; "12-3" reads as 123 and text without digits
// as 0.
int AdiarNumber(const QString& text) { return FuncoesU::OnlyDigits(text).left(9).toInt(); }

// Drops the time of day, so due dates are stored at midnight; an invalid moment becomes null.
QVariant AdiarDay(const QDateTime& d) { return d.isValid() ? QVariant(QDateTime(d.date(), QTime(0, 0))) : QVariant(); }

// A plan's price by the description of `plan`, a size and the days; `single` keeps to the rows
// that are not combined prices. Null when there is no row.
std::optional<rtl::Currency> AdiarPlanPrice(TDatabase& db, int plan, const QString& size, int days, bool single)
{
    // The plan code only leads to a description; the price comes from the row with that
    // description, size and days, the lowest code winning. A row whose price is null gives zero,
    // which differs from no row.
    std::optional<rtl::Currency> out;
    AdiarRows::ForEach(
        db,
        QStringLiteral("select first 1 p.pgto_valor from cad_pgto p where p.pgto_desc = (select first 1 q.pgto_desc "
                       "from cad_pgto q where q.pgto_codigo = :pPlano) and p.pgto_tamanho = :pTamanho and "
                       "p.pgto_dias = :pDias") +
            (single ? QStringLiteral(" and coalesce(p.pgto_combinado, '') = ''") : QString()) +
            QStringLiteral(" order by p.pgto_codigo"),
        {{"pPlano", plan}, {"pTamanho", size}, {"pDias", days}},
        [&](const AdiarRows::TRow& row) { out = row.Money("PGTO_VALOR"); });
    return out;
}

// The open receivables of a sale, or every receivable of one item, due on a new day.
void AdiarDueOn(TDatabase& db, const QDateTime& day, const MoneyRows::TRowsOf& rows)
{
    // Without a valid day the receivables keep the due date they have.
    if (!day.isValid()) return;
    MoneyRows::TColumns cols;
    cols.Set("DT_VENCIMENTO", AdiarDay(day));
    MoneyRows::Change(db, rows, cols);
}

void AdiarMarkBlock(TDatabase& db, const TRow& r, const TEntry& e, const TContext& c)
{
    // Use of a form is registered only when a number was typed and its block is known.
    if (AdiarBlank(e.Os) || e.Block <= 0) return;
    ControleOSRules::RegisterUse(db, e.Block, AdiarNumber(e.Os), {r.Customer, r.Driver, r.QuoteNumber, c.Now});
}

} // namespace

std::optional<TRow> LoadRow(TDatabase& db, int sale, int item)
{
    // The item's own columns as the stay model reads a container line; the browser's expressions
    // and the sale's customer beside them.
    const std::optional<StayModel::TContainerLine> line = StayModel::LoadContainerLine(db, sale, item);
    if (!line) return std::nullopt;
    std::optional<TRow> out;
    // Extra days prefer the days already charged. Otherwise they are quantity minus rental days,
    // never below zero: 7 against 5 gives 2, and 4 against 5 gives 0. A product without prod_apto
    // gives null, which reads as 0.
    AdiarRows::ForListedLine(
        db, sale, item,
        QStringLiteral(
            "case when p.prod_apto is null then null when i.diariascobradas is not null then i.diariascobradas "
            "else maxvalue(0, coalesce(i.qtde,0)-coalesce(i.vendaitem_diaslocacao,0)) end as extra_lista, "
            "v.cod_cliente, c.nome_razao, v.nr_orcamento, p.prod_apto"),
        QStringLiteral("left join clientes c on c.cod_cliente = v.cod_cliente"), [&](const AdiarRows::TRow& row) {
            const StayModel::TContainerLine& l = *line;
            TRow t;
            t.Sale = sale;
            t.Item = item;
            t.Servico = row.Text("SERVICO_LISTA");
            t.ProdTamanho = row.Text("TAMANHO_LISTA");
            t.NotaFiscal = row.Text("OS_LISTA");
            t.Extra = row.Int("EXTRA_LISTA");
            t.Customer = row.Int("COD_CLIENTE");
            t.CustomerName = row.Text("NOME_RAZAO");
            t.QuoteNumber = row.Int("NR_ORCAMENTO");
            t.ProdApto = row.Int("PROD_APTO");
            // The keys as numbers, 0 when unset.
            t.PairCode = l.CodCombinada.toInt();
            t.Driver = l.CodFuncionario.toInt();
            t.PgtoCodigo = l.PgtoCodigo.toInt();
            t.Combinada = l.Combinada;
            t.Retirou1 = l.Retirou1;
            t.HoraPassouRetirar = l.HoraPassouRetirar;
            t.Bairro = l.BairroEntrega;
            t.Endereco = l.LocalEntrega;
            t.Cep = l.Cep;
            t.FalarCom = l.FalarCom;
            t.Telefone = l.Telefone;
            t.Telefone2 = l.Telefone2;
            t.Observacao = l.Observacao;
            t.Inicio = l.Inicio;
            t.Fim = l.Fim;
            t.DtRetirar = l.DtRetirar;
            t.DtRetirada = l.DtRetirada;
            t.HoraEntregou = l.HoraEntregou;
            t.HoraRetiriu = l.HoraRetiriu;
            t.VlUnit = l.VlUnit;
            t.VlVendido = l.VlVendido;
            t.Desconto = l.Desconto;
            t.Tamanho = l.Tamanho;
            t.Vazia = l.Vazia;
            t.Comissao = l.TpcomissaoCodigo;
            t.Dias = l.QtdePessoas;
            out = t;
        });
    return out;
}

// Finds the other line with the same combination code. With sameSale false a partner in another
// sale may be returned, but one in this sale still sorts first.
std::optional<TOther> Other(TDatabase& db, const TRow& r, bool sameSale)
{
    std::optional<TOther> out;
    if (r.PairCode == 0) return out;
    // The same sale first, then the same combination elsewhere; the line itself as the stay model
    // reads it.
    AdiarRows::ForEach(
        db,
        QStringLiteral("select first 1 i.nota_fiscal, i.cod_vendaitem, p.prod_tamanho, p.prod_apto from vendaitem i "
                       "left join produtos p on p.cod_produto = i.cod_produto where i.vendaitem_codcombinada = "
                       ":pComb and not (i.nota_fiscal = :pVenda and i.cod_vendaitem = :pItem)") +
            (sameSale ? QStringLiteral(" and i.nota_fiscal = :pVenda") : QString()) +
            QStringLiteral(" order by case when i.nota_fiscal = :pVenda then 0 else 1 end, i.nota_fiscal, "
                           "i.cod_vendaitem"),
        {{"pComb", r.PairCode}, {"pVenda", r.Sale}, {"pItem", r.Item}}, [&](const AdiarRows::TRow& row) {
            TOther o;
            o.Sale = row.Int("NOTA_FISCAL");
            o.Item = row.Int("COD_VENDAITEM");
            o.UnitSize = row.Text("PROD_TAMANHO").trimmed();
            o.ProdApto = row.Int("PROD_APTO");
            out = o;
        });
    if (!out) return out;
    // The first query only identifies the partner; its value, dates and size come from the stay
    // model. A partner the model cannot load counts as no partner.
    const std::optional<StayModel::TContainerLine> line = StayModel::LoadContainerLine(db, out->Sale, out->Item);
    if (!line) return std::nullopt;
    out->VlVendido = line->VlVendido;
    out->Servico = line->Servico;
    out->Os = line->Os;
    out->Fim = line->Fim;
    out->Tamanho = line->Tamanho;
    out->Dias = line->QtdePessoas;
    return out;
}

// Says whether the combined lines still act as one. Retirou1 of S splits them, and so does a
// partner of this sale that has an end while this line has none. If both have ended, or neither
// has, the pair is whole. Without a partner in the sale, a line with a pair code is whole too.
TPair PairRule(const TRow& r, const std::optional<TOther>& partnerInSale)
{
    if (r.PairCode == 0) return TPair::None;
    if (r.Retirou1 == QStringLiteral("S")) return TPair::Split;
    const bool partnerEndedAlone =
        partnerInSale && partnerInSale->Sale == r.Sale && partnerInSale->Fim.isValid() && !r.Fim.isValid();
    return partnerEndedAlone ? TPair::Split : TPair::Whole;
}

// The number is disabled only when the legal name begins with the word, matched with its case.
// With the word "ABC", a name starting "ABC" disables it and one starting "Abc" does not; a blank
// word never does.
bool PickupNumberEnabled(const QString& legalName, const QString& word)
{
    const QString w = word.trimmed();
    return w.isEmpty() || legalName.left(int(w.size())) != w;
}

TLayout LayoutOf(const QString& mode, bool monthly, const TRow& r, bool pairSelector, bool control,
                 const QString& legalName, const QString& word)
{
    TLayout l;
    l.Monthly = monthly;
    l.DateCaption = QStringLiteral("Data Entrega");
    if (mode == kTrocar) {
        l.DateCaption = QStringLiteral("Data Troca");
        l.Selector = pairSelector;
    } else if (mode == kAdiar) {
        // The second date needs a container size and is not offered for monthly rentals.
        l.SecondDate = !r.ProdTamanho.trimmed().isEmpty() && !monthly;
    } else if (mode == kRetirar) {
        l.DateCaption = QStringLiteral("Data Retirada");
        l.ExtraDays = true;
        l.Empty = r.Vazia == QStringLiteral("S");
    } else if (mode == kConfirmarRetirada) {
        l.DateCaption = QStringLiteral("Data Retirada");
        if (control) {
            l.FormNumber = true;
            l.PickupDigits = PickupNumberEnabled(legalName, word);
        }
    }
    // The later assignments win: monthly replaces the first height, and a shown form number
    // replaces both, so a monthly pickup with form control gets 246.
    l.Height = l.Selector ? kFullHeight : 180;
    if (monthly) l.Height = 130;
    if (l.FormNumber) l.Height = 246;
    return l;
}

// Adds the days from the first date to the second to the number typed, with blank counting as 0.
// Text 3 with dates the 10th and the 8th gives 1; with the 10th and the 5th it would be -2 and
// becomes 0. If either date is invalid the typed number stays, still not below zero.
QString ExtraDaysAfterMove(const QString& text, const QDate& entered, const QDate& left)
{
    const QString t = text.trimmed().isEmpty() ? QStringLiteral("0") : text.trimmed();
    int days = rtl::StrToInt(t);
    if (entered.isValid() && left.isValid()) days += int(entered.daysTo(left));
    return QString::number(days < 0 ? 0 : days);
}

QString MoneyText(rtl::Currency v) { return rtl::FormatFloat(QStringLiteral("########0.00"), v.ToDouble()); }

// Dots are removed as thousands separators, so "1.234,56" is parsed as "1234,56"; a dot never
// counts as a decimal mark. Text that cannot be parsed gives zero.
rtl::Currency ReadMoney(const QString& text)
{
    return rtl::StrToCurrDef(QString(text).remove(QLatin1Char('.')), rtl::Currency());
}

// An empty container takes the company's fixed value, any other the plan's price for its size at 5
// days, combined prices included. A missing value shows as zero.
QString EmptyValue(TDatabase& db, const TRow& r, bool empty)
{
    if (empty) {
        const QVariant v = db.QueryValue(QStringLiteral("select first 1 cacamba_vazia from empresa"));
        return MoneyText(v.isNull() ? rtl::Currency() : rtl::Currency(v.toDouble()));
    }
    return MoneyText(AdiarPlanPrice(db, r.PgtoCodigo, r.Tamanho, 5, false).value_or(rtl::Currency()));
}

// Proposes a separate price for each container of a pair when only one is swapped. Each side looks
// for its own plan price first; failing that, it takes the other line's current value plus 10.
TSinglePrices SinglePrices(TDatabase& db, const TRow& r, const TOther& other)
{
    TSinglePrices s;
    s.OtherReference = other.VlVendido;
    // The other container at its own size and days.
    QString otherPlanSize = other.Tamanho;
    // Stays empty when no plan row fits; an empty or zero price then leads to the fallback, where
    // a value of 120 on this line proposes 130 for the other.
    std::optional<rtl::Currency> otherPrice;
    AdiarRows::ForEach(
        db,
        QStringLiteral("select first 1 p.pgto_valor, p.pgto_tamanho from cad_pgto p where p.pgto_desc = (select "
                       "first 1 q.pgto_desc from cad_pgto q where q.pgto_codigo = :pPlano) and p.pgto_tamanho = "
                       ":pTamanho and p.pgto_dias = :pDias order by p.pgto_codigo"),
        {{"pPlano", r.PgtoCodigo}, {"pTamanho", other.Tamanho}, {"pDias", other.Dias}},
        [&](const AdiarRows::TRow& row) {
            otherPrice = row.Money("PGTO_VALOR");
            otherPlanSize = row.Text("PGTO_TAMANHO").trimmed();
        });
    s.OtherNumber = cadEntregaRules::ThreeDigits(other.ProdApto) + QLatin1Char(' ') + otherPlanSize;
    // Flags a price taken for a size other than the unit's real one.
    s.OtherRed = otherPlanSize != other.UnitSize;
    // Without a price of its own: this container's current value + 10 (both stay editable).
    if (otherPrice && *otherPrice > rtl::Currency()) s.OtherValue = *otherPrice;
    else s.OtherValue = r.VlVendido + rtl::Currency(10);

    // This container, at the single price of its size and days.
    const QString digits = FuncoesU::OnlyDigits(r.Servico);
    // The container number is recovered from the digits of the listed text, so "CAÇAMBA 12" gives
    // 12.
    s.ThisNumber = cadEntregaRules::ThreeDigits(digits.toInt()) + QLatin1Char(' ') + r.Tamanho;
    s.ThisRed = r.Tamanho != r.ProdTamanho.trimmed();
    const std::optional<rtl::Currency> single = AdiarPlanPrice(db, r.PgtoCodigo, r.Tamanho, r.Dias, true);
    if (single && *single > rtl::Currency()) {
        s.ThisValue = s.ThisReference = *single;
    } else {
        // The reference may come from a combined price, since no single one was found, while the
        // proposed value builds on the partner's: 150 there gives 160 here.
        s.ThisReference = AdiarPlanPrice(db, r.PgtoCodigo, r.Tamanho, r.Dias, false).value_or(rtl::Currency());
        s.ThisValue = other.VlVendido + rtl::Currency(10);
    }
    return s;
}

QString SwapValueText(rtl::Currency v) { return QStringLiteral("Valor na troca: ") + MoneyText(v); }

cadEntregaRules::TPanel PickupLookup(TDatabase& db, const QString& os, const QString& letter, int sale)
{
    return cadEntregaRules::LookupSecond(db, os, letter, sale);
}

QString CommissionValue(TDatabase& db, const QVariant& type) { return cadEntregaRules::CommissionValue(db, type); }

// The checks run in order and the first that applies decides the answer; a default result means
// none did.
TCheck Validate(const TRow& r, const TEntry& e)
{
    // Only the days are compared. A driver who passed on the 10th at 16:00 allows a pickup on the
    // 10th at 08:00 but not on the 9th.
    if (e.Mode == kConfirmarRetirada && r.HoraPassouRetirar.isValid() && e.Date.isValid() &&
        r.HoraPassouRetirar.date() > e.Date.date())
        return {false, false, kPickupBeforePassed, TFocus::Date};
    if (r.Sale <= 0) return {false, true, QString(), TFocus::None};
    if (e.ExtraShown && e.ExtraDays.trimmed().isEmpty()) return {false, true, QString(), TFocus::Extra};
    if (e.PanelShown && e.PickupDigits && e.NotRegistered) return {false, false, kFormNotAvailable, TFocus::Os};
    return {};
}

rtl::Currency ExtraDayPrice(TDatabase& db)
{
    const QVariant v = db.QueryValue(QStringLiteral("select first 1 empresa_diariaextra from empresa"));
    return v.isNull() ? rtl::Currency() : rtl::Currency(v.toDouble());
}

// Writes a postponement, an end or a confirmed pickup. The line itself is posted first, then the
// branch for the mode carries the dates to the partner, the receivables and the sale.
void Save(TDatabase& db, const TRow& r, const TEntry& e, const TContext& c)
{
    TTransactionGuard guard(&db, QStringLiteral("alterar data da locação %1/%2").arg(r.Sale).arg(r.Item));
    AdiarMarkBlock(db, r, e, c);
    // Read before any date is written, because PairRule weighs the partner's stored end against
    // the end r was loaded with.
    const std::optional<TOther> partner = Other(db, r, true);
    const TPair pair = PairRule(r, partner);
    const AdiarDoc::TScope item{r.Sale, r.Item, 0};
    // The third value widens a write to the pair; with 0, for a split pair or a single line, it
    // covers this item alone.
    const AdiarDoc::TScope scope{r.Sale, r.Item, pair == TPair::Whole ? r.PairCode : 0};

    // The item as edited: the date field is the column of the mode.
    AdiarDoc::TItemDates d;
    d.Comissao = e.Comissao;
    // These two start from the stored moments and follow the edit, so later steps see the values
    // as they now stand.
    QDateTime fim = r.Fim, dtRetirada = r.DtRetirada;
    if (e.Mode == kAdiar) {
        d.SetInicio = true;
        d.Inicio = e.Date;
        if (e.SecondShown) {
            // A line that has already ended gets the second date as its end; one still running
            // gets it as the planned pickup.
            if (r.Fim.isValid()) d.SetFim = true, d.Fim = fim = e.SecondDate;
            else d.SetDtRetirar = true, d.DtRetirar = e.SecondDate;
        }
    } else if (e.Mode == kRetirar) {
        d.SetFim = true;
        d.Fim = fim = e.Date;
    } else {
        // Every mode other than postponing and ending lands here and writes the pickup date.
        d.SetDtRetirada = true;
        d.DtRetirada = dtRetirada = e.Date;
    }
    AdiarDoc::PostItem(db, r.Sale, r.Item, d);
    if (!AdiarBlank(e.Os))
        AdiarDoc::PickupForm(db, r.Sale, r.Item, AdiarNumber(e.Os), ControleOSRules::Letter(e.Letra));

    if (e.Mode == kAdiar) {
        // Only the item, or the pair while it is whole; only the open receivables of the sale.
        // A confirmed pickup follows the moment the container was collected, never an empty one.
        if (!dtRetirada.isValid()) AdiarDoc::ClearEnd(db, scope);
        else if (r.HoraRetiriu.isValid()) AdiarDoc::ConfirmedPickupAt(db, scope, r.HoraRetiriu);
        // The due day is the end if there is one, else the second date typed for a running line,
        // else the stored planned pickup. A running line with second date the 15th falls due on
        // the 15th. If the choice is invalid, AdiarDueOn changes nothing.
        const QDateTime due = fim.isValid() ? fim : (e.SecondShown && !r.Fim.isValid() ? e.SecondDate : r.DtRetirar);
        AdiarDueOn(db, due, {MoneyRows::TTable::Receber, MoneyRows::TLink::Sale, r.Sale, MoneyRows::TState::KeptDue});
    } else if (e.Mode == kRetirar) {
        const int extra = rtl::StrToInt(e.ExtraDays.trimmed().isEmpty() ? QStringLiteral("0") : e.ExtraDays.trimmed());
        if (pair == TPair::Whole) {
            // When the end was emptied, the whole pair passes the stored pickup date as the second
            // moment; a split line passes the empty end twice.
            AdiarDoc::EndAt(db, scope, fim, fim.isValid() ? fim : dtRetirada);
        } else {
            AdiarDoc::EndAt(db, item, fim, fim);
            // Only a split line is repriced, and only when the empty-container box was shown and
            // left unticked.
            if (e.EmptyShown && !e.EmptyChecked) AdiarDoc::FullContainer(db, r.Sale, r.Item, ReadMoney(e.AgreedValue));
        }
        // A whole pair is closed by the user too.
        AdiarDoc::ClosedBy(db, r.Sale, c.User);
        // The extra days are recorded over the scope, but the charge is made for this item alone.
        // Totals are recomputed after the charge so that they include it.
        AdiarDoc::ExtraDays(db, scope, extra);
        AdiarDoc::ChargeExtraDays(db, r.Sale, r.Item, extra, c.ExtraDayPrice);
        AdiarDoc::RecomputeTotals(db, r.Sale);
        MoneyRows::TRowsOf rows{MoneyRows::TTable::Receber, MoneyRows::TLink::Sale, r.Sale};
        // Narrows the sale's receivables to this item. No state is given, unlike the postponement,
        // which asks for KeptDue.
        rows.Also = {{MoneyRows::TLink::SaleItem, r.Item}};
        AdiarDueOn(db, fim, rows);
        AdiarDoc::WaitingPickup(db, scope);
    } else if (e.Mode == kConfirmarRetirada) {
        // The pair code is passed directly here, without PairRule; an empty Retirou1 is what lets
        // the confirmation reach the partner.
        if (r.PairCode != 0 && r.Retirou1.isEmpty())
            AdiarDoc::ConfirmedPickupAt(db, {r.Sale, r.Item, r.PairCode}, dtRetirada);
        AdiarDoc::CloseAsSale(db, r.Sale, c.User);
    }
    guard.Commit();
}

// Ends the old container on the swap day and leaves it waiting for pickup. The pair follows only
// if it is whole and the user did not choose to swap one container.
void SaveSwap(TDatabase& db, const TRow& r, const TEntry& e, const TContext& c)
{
    TTransactionGuard guard(&db, QStringLiteral("troca da locação %1/%2").arg(r.Sale).arg(r.Item));
    // The pickup form is marked only now that the new container is recorded.
    AdiarMarkBlock(db, r, e, c);
    const std::optional<TOther> partner = Other(db, r, true);
    const TPair pair = PairRule(r, partner);
    // The selector counts only when it was shown, so a leftover choice from a hidden one is
    // ignored.
    const bool one = e.SelectorShown && e.Selector == QStringLiteral("1");
    if (r.PairCode != 0 && r.Retirou1.isEmpty() && one && partner)
        AdiarDoc::TakenAlone(db, partner->Sale, partner->Item);
    AdiarDoc::TItemDates d;
    d.SetFim = true;
    d.Fim = e.Date;
    d.Comissao = e.Comissao;
    AdiarDoc::PostItem(db, r.Sale, r.Item, d);
    // Once one container leaves, the combined price no longer applies, so both lines get the
    // single prices shown in the dialog. Without a partner in this sale neither price is touched.
    if (one && partner) {
        AdiarDoc::SinglePrice(db, partner->Sale, partner->Item, ReadMoney(e.OtherValue));
        AdiarDoc::SinglePrice(db, r.Sale, r.Item, ReadMoney(e.ThisValue));
    }
    // Swapping one of a whole pair gives 0 here, so the partner keeps its dates; swapping both
    // passes the pair code.
    const AdiarDoc::TScope scope{r.Sale, r.Item, pair == TPair::Whole && !one ? r.PairCode : 0};
    AdiarDoc::SwappedAt(db, scope, e.Date);
    AdiarDoc::WaitingPickup(db, scope, true);
    guard.Commit();
}

void UndoSwapOrder(TDatabase& db, int sale, int item, int newPairCode)
{
    // Without a new pair code there is no swap order to undo, and no transaction is started.
    if (newPairCode <= 0) return;
    TTransactionGuard guard(&db, QStringLiteral("troca desistida %1/%2").arg(sale).arg(item));
    AdiarDoc::UndoSwapOrder(db, sale, item, newPairCode);
    guard.Commit();
}

QDateTime SwapTime(const QDateTime& end)
{
    if (!end.isValid()) return end;
    // The moment as the opener scales it: the day's fraction to four places.
    return rtl::DateTimeToQDateTime(rtl::RoundDecimals(rtl::QDateTimeToDateTime(end), 4));
}

} // namespace cadAdiarEntregaRules
