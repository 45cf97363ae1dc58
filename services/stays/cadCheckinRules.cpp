/*
 * Computes the prices, dates, texts and SQL of a check-in and keeps no state between calls: the
 * caller brings the values and the database. Reads through StaysRows::ForEach fill a result
 * declared beforehand, so its starting value is what a query without rows leaves. Search
 * statements come as lines, and the caller binds their parameters under the same names. Some
 * results feed others: LoadRoomRates gives RoomRate its rates, and ReplacedTerms gives SwapPreset
 * its terms.
 */
#include "services/stays/cadCheckinRules.h"

#include "catalog/CatalogLike.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "services/stays/StaysRows.h"

namespace cadCheckinRules {

namespace {
const rtl::Currency kZero(0);
}

// ---- Money texts ------------------------------------------------------------------------------

rtl::Currency ReadMoney(const QString& text)
{
    // Points go before the parse, so "1.234,56" is read as 1234,56; a point is never a decimal
    // mark here, and "12.50" gives 1250.
    QString t = text.trimmed();
    t.remove(QLatin1Char('.')); // thousands points of a shown value
    rtl::Currency out;
    if (t.isEmpty() || !rtl::TryStrToCurr(t, out)) return kZero;
    return out;
}

QString MoneyText(rtl::Currency value) { return rtl::FormatCurr(QStringLiteral("########0.00"), value); }

QString FormatMoneyText(const QString& text, const QString& empty)
{
    // Blank and unreadable texts differ: blank gives `empty` as it stands, "abc" goes through
    // ReadMoney and gives "0,00".
    if (text.trimmed().isEmpty()) return empty;
    return MoneyText(ReadMoney(text));
}

double ReadQuantity(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char('.'));
    double v = 0;
    if (t.isEmpty() || !rtl::TryStrToFloat(t, v)) return 0;
    return v;
}

// ---- Searches ---------------------------------------------------------------------------------

QString SearchPattern(const QString& text, bool contains)
{
    // The cut comes before the escaping, so it cannot part an escape from its character; the
    // escaped pattern may then exceed 60 characters. "50%" becomes "%50\%%" here.
    if (contains) return QLatin1Char('%') + catalog::LikeEscaped(text.left(58)) + QLatin1Char('%');
    return catalog::LikeEscaped(text.left(59)) + QLatin1Char('%');
}

QString FoldedPattern(const QString& text, bool contains)
{
    // Folding turns quotes and the loose accent marks into other characters; kept as typed they
    // match no folded column, and the plain comparison finds them literally.
    const QString pattern = SearchPattern(text, contains);
    QString folded = FuncoesU::CollateBr(pattern);
    // Puts the typed marks back by index, which is right only while CollateBr returns one
    // character for each one it gets.
    for (qsizetype i = 0; i < pattern.size() && i < folded.size(); ++i)
        if (QStringLiteral("'\"^~").contains(pattern.at(i))) folded[i] = pattern.at(i);
    return folded;
}

QStringList CustomerColumnsLines()
{
    // nome_razao has to stay the second column: CustomerSearchLines sorts by position with "order
    // by 2".
    return {QStringLiteral(
                "select clientes.cod_cliente, clientes.nome_razao, clientes.fantasia, clientes.cep_residencial,"),
            QStringLiteral("clientes.endereco_residencial, clientes.nr_residencial, clientes.referencia_residencial,"),
            QStringLiteral("clientes.bairro_residencial, clientes.telefone_residencial, clientes.celular, "
                           "clientes.cpf_cnpj,"),
            QStringLiteral("clientes.formapgto_1, clientes.dias_1, clientes.formapgto_2, clientes.dias_2, "
                           "clientes.cli_vlmensal,"),
            QStringLiteral("clientes.cli_vlcombinado, clientes.cli_tammensalista, clientes.cli_tamcombinado, "
                           "clientes.cli_bloqueado,"),
            QStringLiteral("clientes.cli_vl_limite_mensal, clientes.observacao, clientes.email, clientes.cli_credito,"),
            QStringLiteral("cad_bairro.bairro_codigo, cad_bairro.bairro_nome")};
}

namespace {
// CustomerColumnsLines ends with two cad_bairro columns, so a statement built on it needs this
// join; as a left join it keeps customers without a neighbourhood.
const QString kNeighbourhoodJoin =
    QStringLiteral("left join cad_bairro on (cad_bairro.bairro_codigo=clientes.bairro_codigo)");
}

// Decides both whether CustomerSearchLines adds the plain comparison and whether
// CustomerSearchParams supplies :pFantasia, which keeps the two in step. The marks are those
// FoldedPattern puts back, so the two sets must change together.
bool NeedsPlainComparison(const QString& text)
{
    for (const QChar c : text)
        if (QStringLiteral("'\"^~").contains(c)) return true;
    return false;
}

QStringList CustomerSearchLines(const QString& text)
{
    // The customers found by the narrow search rows, whose folded names and document the server
    // compares as bytes (the table's triggers keep them); the stored names are compared as typed
    // only for the marks folding changes (see FoldedPattern). Every value is a parameter.
    const QString bytes = QStringLiteral(" as varchar(244) character set none) escape '\\'");
    QStringList q = CustomerColumnsLines();
    q << QStringLiteral("from (select s.cod_cliente from clientes_busca s where s.cli_status='ATIVO' and "
                        "s.cli_cli_sn='S'")
      << QStringLiteral("and (s.nome_busca like cast(:pBuscaRazao") + bytes
      << QStringLiteral("or s.cpf_cnpj like cast(:pRazao") + bytes
      << QStringLiteral("or s.fantasia_busca like cast(:pBuscaFantasia") + bytes + QLatin1Char(')');
    // The union drops duplicates, so a customer found by both branches comes out once. This branch
    // has no status test of its own and relies on the outer where.
    if (NeedsPlainComparison(text))
        q << QStringLiteral("union select c.cod_cliente from clientes c where (c.nome_razao like :pRazao escape "
                            "'\\' or c.fantasia like :pFantasia escape '\\')");
    q << QStringLiteral(") m join clientes on (clientes.cod_cliente=m.cod_cliente)") << kNeighbourhoodJoin
      << QStringLiteral("where clientes.cli_status='ATIVO' and clientes.cli_cli_sn='S' order by 2");
    return q;
}

// Needs the same text as CustomerSearchLines: "d'agua" takes four parameters, "agua" three.
// :pRazao is sent even without marks because the document is compared with it too.
QList<QPair<QString, QVariant>> CustomerSearchParams(const QString& text, bool contains)
{
    QList<QPair<QString, QVariant>> out{{QStringLiteral("pBuscaRazao"), FoldedPattern(text, contains)},
                                        {QStringLiteral("pRazao"), SearchPattern(text, contains)},
                                        {QStringLiteral("pBuscaFantasia"), FoldedPattern(text, contains)}};
    if (NeedsPlainComparison(text)) out.append({QStringLiteral("pFantasia"), SearchPattern(text, contains)});
    return out;
}

// Unlike the search, this does not test cli_cli_sn, so it can return an active customer the search
// leaves out; an inactive one gives no row.
QStringList CustomerByCodeLines()
{
    QStringList q = CustomerColumnsLines();
    q << QStringLiteral("from clientes") << kNeighbourhoodJoin
      << QStringLiteral("where clientes.cod_cliente=:pCliente and clientes.cli_status='ATIVO'");
    return q;
}

// Needs both :pBuscaProduto, the folded pattern, and :pProduto, the pattern as typed, whatever the
// text. Without the coalesce calls a null compared with <> is unknown, and the product would drop
// out.
QStringList ProductSearchLines()
{
    // A product without a kind is no room; a product is left out when it is its own returnable
    // packaging.
    return {QStringLiteral("select produtos.cod_produto, produtos.nome_produto, produtos.unidade, produtos.vl_venda "
                           "from produtos"),
            QStringLiteral("where coalesce(produtos.prod_tipoitem, '')<>'APARTAMENTO'"),
            QStringLiteral("and (udf_CollateBr(produtos.nome_produto) like :pBuscaProduto escape '\\'"),
            QStringLiteral("or produtos.nome_produto like :pProduto escape '\\')"),
            QStringLiteral("and coalesce(produtos.cod_vasilhame, 0)<>produtos.cod_produto"),
            QStringLiteral("and produtos.status='ATIVO' order by 2")};
}

// ---- Rooms ------------------------------------------------------------------------------------

rtl::Currency RoomRate(const TRoomRates& room, int guests)
{
    // Rates[i] is the price for i + 1 guests. With rates 100, 150, 0, 0, 0 and three guests, the
    // loop finds nothing from index 2 up and lastPositive gives 150; with 100, 0, 180, 0, 0 and
    // two guests it moves up to 180.
    rtl::Currency v = kZero;
    auto lastPositive = [&] {
        for (int i = 4; i >= 0; --i)
            if (room.Rates[i] > kZero) return room.Rates[i];
        return kZero;
    };
    if (guests >= 1 && guests <= 5) {
        for (int i = guests - 1; i < 5 && v == kZero; ++i)
            if (room.Rates[i] > kZero) v = room.Rates[i];
        if (v == kZero && guests > 1) v = lastPositive();
    } else if (guests > 5 && room.Rates[4] > kZero) {
        v = room.Rates[4];
    }
    // Also reached with no guests, and with more than five when the fifth rate is not positive.
    // Base comes last and is returned even when it is zero.
    if (v == kZero) v = lastPositive();
    if (v == kZero) v = room.Base;
    return v;
}

std::optional<TRoomRates> LoadRoomRates(TDatabase& db, int roomNumber)
{
    std::optional<TRoomRates> out;
    // If several products carry the room number, the lowest product code supplies the rates. With
    // none the result stays empty, unlike a room whose rates are all zero.
    StaysRows::ForEach(
        db,
        QStringLiteral("select first 1 vl_1pessoa, vl_2pessoas, vl_3pessoas, vl_4pessoas, vl_5pessoas, "
                       "vl_venda from produtos where prod_apto=:pApto order by cod_produto"),
        {{"pApto", roomNumber}}, [&](const StaysRows::TRow& r) {
            TRoomRates t;
            const char* cols[] = {"VL_1PESSOA", "VL_2PESSOAS", "VL_3PESSOAS", "VL_4PESSOAS", "VL_5PESSOAS"};
            for (int i = 0; i < 5; ++i) t.Rates[i] = r.Money(cols[i]);
            t.Base = r.Money("VL_VENDA");
            out = t;
        });
    return out;
}

// ---- Dates ------------------------------------------------------------------------------------

std::optional<QDate> ParseDate(const QString& text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yy"));
    if (!d.isValid()) return std::nullopt;
    // Qt reads a two-digit year as 19xx, so "05/03/24" arrives as 1924 and leaves as 2024.
    if (d.year() < 2000) d = d.addYears(100); // two-digit years are this century's
    return d;
}

std::optional<QTime> ParseTime(const QString& text)
{
    const QTime t = QTime::fromString(text.trimmed(), QStringLiteral("HH:mm"));
    if (!t.isValid()) return std::nullopt;
    return t;
}

QString DateText(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yy")); }
QString TimeText(const QTime& t) { return t.toString(QStringLiteral("HH:mm")); }

QDate PlannedDate(const QDateTime& start, int days)
{
    QDate d = start.date().addDays(days);
    // The noon day is added before the Sunday test, so the result cannot fall on a Sunday: Friday
    // at 13:00 plus one day is Saturday, then Sunday, then Monday. At 11:59 it stays Saturday.
    if (start.time() >= QTime(12, 0)) d = d.addDays(1);
    if (d.dayOfWeek() == Qt::Sunday) d = d.addDays(1);
    return d;
}

QString DeliveryTime(const QString& deliveryDate, const QString& deliveryTime)
{
    if (!ParseDate(deliveryDate)) return deliveryTime;
    const QString t = deliveryTime.trimmed();
    if (t == QLatin1String("00:00") || t == QLatin1String(":")) return QStringLiteral("11:00");
    return deliveryTime;
}

// ---- Price table ------------------------------------------------------------------------------

QStringList PaymentForms(TDatabase& db)
{
    QStringList out;
    StaysRows::ForEach(db,
                       QStringLiteral("select distinct cad_pgto.pgto_desc from cad_pgto "
                                      "where cad_pgto.pgto_desc is not null order by 1"),
                       {}, [&](const StaysRows::TRow& r) { out << r.Text("PGTO_DESC").trimmed(); });
    return out;
}

QList<int> DaysFor(TDatabase& db, const QString& form, bool combined, const QString& size)
{
    QList<int> out;
    // The coalesce gives rows with a null pgto_combinado a value to compare; without it they would
    // match neither kind. PriceRow filters the same way, so a day listed here can be looked up
    // there with the same arguments.
    StaysRows::ForEach(db,
                       QStringLiteral("select distinct cad_pgto.pgto_dias from cad_pgto "
                                      "where cad_pgto.pgto_desc=:pFormaPgto "
                                      "and coalesce(cad_pgto.pgto_combinado, '')=:pCombinado "
                                      "and cad_pgto.pgto_tamanho=:pTamanho order by 1"),
                       {{"pFormaPgto", form},
                        {"pCombinado", combined ? QStringLiteral("S") : QString(QLatin1String(""))},
                        {"pTamanho", size}},
                       [&](const StaysRows::TRow& r) { out << r.Int("PGTO_DIAS"); });
    if (out.isEmpty()) out << 0;
    return out;
}

std::optional<TPriceRow> PriceRow(TDatabase& db, const QString& size, int days, const QString& form, bool combined)
{
    std::optional<TPriceRow> out;
    // When several rows share size, days, form and flag, the lowest pgto_codigo wins, so the
    // choice does not vary between calls.
    StaysRows::ForEach(db,
                       QStringLiteral("select first 1 cad_pgto.pgto_codigo, cad_pgto.pgto_valor from cad_pgto "
                                      "where cad_pgto.pgto_tamanho=:pTamanho and cad_pgto.pgto_dias=:pDias "
                                      "and cad_pgto.pgto_desc=:pFormaPgto "
                                      "and coalesce(cad_pgto.pgto_combinado, '')=:pCombinado "
                                      "order by cad_pgto.pgto_codigo"),
                       {{"pTamanho", size},
                        {"pDias", days},
                        {"pFormaPgto", form},
                        {"pCombinado", combined ? QStringLiteral("S") : QString(QLatin1String(""))}},
                       [&](const StaysRows::TRow& r) {
                           out = TPriceRow{r.Int("PGTO_CODIGO"), r.Money("PGTO_VALOR")};
                       });
    return out;
}

TReplacedTerms ReplacedTerms(TDatabase& db, int sale, int item)
{
    TReplacedTerms out;
    // Takes the first line of the sale whatever `item` is; `item` matters only to the second read.
    // HasRow stays false when that line has no price code or the code has no row, and AgreedValue
    // then serves SwapPreset.
    StaysRows::ForEach(db,
                       QStringLiteral("select cad_pgto.pgto_tamanho, cad_pgto.pgto_desc, cad_pgto.pgto_dias, "
                                      "cad_pgto.pgto_combinado, cad_pgto.pgto_valor from cad_pgto "
                                      "where cad_pgto.pgto_codigo=(select first 1 vendaitem.pgto_codigo from vendaitem "
                                      "where vendaitem.nota_fiscal=:pNotafiscal order by vendaitem.cod_vendaitem)"),
                       {{"pNotafiscal", sale}}, [&](const StaysRows::TRow& r) {
                           out.HasRow = true;
                           out.Size = r.Text("PGTO_TAMANHO").trimmed();
                           out.Form = r.Text("PGTO_DESC").trimmed();
                           out.Days = r.Int("PGTO_DIAS");
                           out.Combined = r.Text("PGTO_COMBINADO").trimmed() == QLatin1String("S");
                           out.Value = r.Money("PGTO_VALOR");
                       });
    StaysRows::ForEach(db,
                       QStringLiteral("select vendaitem.vendaitem_vlanterior from vendaitem "
                                      "where vendaitem.nota_fiscal=:pNotafiscal and vendaitem.cod_vendaitem=:pItem"),
                       {{"pNotafiscal", sale}, {"pItem", item}},
                       [&](const StaysRows::TRow& r) { out.AgreedValue = r.Money("VENDAITEM_VLANTERIOR"); });
    return out;
}

TSwapPreset SwapPreset(const TReplacedTerms& replaced, const QString& rowSize, bool rowCombined, bool single)
{
    TSwapPreset p;
    p.Combined = rowCombined && !single;
    // Size and form fall back one by one: a found row with an empty form keeps its own size and
    // takes "NORMAL". Days has no such test, so a found row with 0 days presets 0, not 5.
    p.Size = replaced.HasRow && !replaced.Size.isEmpty() ? replaced.Size : rowSize;
    p.Form = replaced.HasRow && !replaced.Form.isEmpty() ? replaced.Form : QStringLiteral("NORMAL");
    p.Days = replaced.HasRow ? replaced.Days : 5;
    p.Value = replaced.HasRow ? replaced.Value : replaced.AgreedValue;
    if (replaced.HasRow && replaced.Combined) {
        p.HasSecond = true;
        p.SecondSize = replaced.Size;
        p.SecondValue = replaced.Value;
    }
    return p;
}

// ---- Agreements -------------------------------------------------------------------------------

int QuotaRentalsInMonth(TDatabase& db, int customer, const QDate& today)
{
    int n = 0;
    // Counts sale lines, not sales: one sale with two quota lines adds 2. The year is compared
    // too, or the same month of earlier years would count.
    StaysRows::ForEach(db,
                       QStringLiteral("select count(1) as n from venda "
                                      "left join vendaitem on (venda.nota_fiscal=vendaitem.nota_fiscal) "
                                      "where venda.cod_cliente=:pCliente "
                                      "and extract(month from (vendaitem.inicio))=:pMes "
                                      "and extract(year from (vendaitem.inicio))=:pAno "
                                      "and vendaitem.mensalista='S'"),
                       {{"pCliente", customer}, {"pMes", today.month()}, {"pAno", today.year()}},
                       [&](const StaysRows::TRow& r) { n = r.Int("N"); });
    return n;
}

QString QuotaCaption(int countSoFar) { return QStringLiteral("Mensalista %1ª Locação").arg(countSoFar + 1); }

// The count leaves out the rental being made: with a quota of 4, a count of 3 still fits and a
// count of 4 does not.
bool QuotaCounts(int countSoFar, int quota) { return countSoFar + 1 <= quota; }

rtl::Currency QuotaUnitPrice(rtl::Currency quotaValue, int quota)
{
    // Guards the division below. The rounded shares need not add up to the whole: 100,00 over 3
    // gives 33,33, and three of those make 99,99.
    if (quota <= 0) return kZero;
    return rtl::RoundCents(quotaValue / rtl::Currency(quota));
}

// ---- Customer ---------------------------------------------------------------------------------

TDebt OverdueDebt(TDatabase& db, int customer, const QDate& today)
{
    TDebt d;
    // The bound is tomorrow's midnight, so an instalment due today counts whatever its hour. The
    // left join keeps instalments without a sale, whose venda.excluido is null. A sum without
    // group by returns one row even when nothing is owed, so Credit is read then too.
    StaysRows::ForEach(db,
                       QStringLiteral("select sum(receber.vl_parcela) as debito, coalesce((select first 1 "
                                      "clientes.cli_credito from clientes where clientes.cod_cliente=:pCliente),0) "
                                      "as credito from receber "
                                      "left join venda on (receber.nota_fiscal=venda.nota_fiscal) "
                                      "where receber.bo_recebida='N' and receber.cod_cliente=:pCliente "
                                      "and receber.dt_vencimento<:pData and venda.excluido is null "
                                      "and receber.usuario_excluiu is null"),
                       {{"pCliente", customer}, {"pData", QDateTime(today.addDays(1), QTime(0, 0))}},
                       [&](const StaysRows::TRow& r) {
                           d.Overdue = r.Money("DEBITO");
                           d.Credit = r.Money("CREDITO");
                       });
    return d;
}

bool DebtNeedsSupervisor(rtl::Currency overdue, rtl::Currency limit) { return limit > kZero && overdue > limit; }

QString AddressLine(const QString& street, const QString& number, const QString& reference)
{
    QString a = street.trimmed();
    if (!number.trimmed().isEmpty()) a += QStringLiteral(", ") + number.trimmed();
    else if (!a.isEmpty()) a += QStringLiteral(", S/N");
    if (!a.isEmpty() && !reference.trimmed().isEmpty()) a += QStringLiteral(" - ") + reference.trimmed();
    return a;
}

void UpdateCustomerNeighbourhood(TDatabase& db, int customer, int neighbourhood)
{
    // The values are bound by position and both are ints, so swapping them would still compile but
    // update another customer's row.
    db.ExecSQL(QStringLiteral("update clientes set clientes.bairro_codigo=? where clientes.cod_cliente=?"),
               {neighbourhood, customer});
}

QString DocumentLine(const QString& document, const QString& email)
{
    QString s = QStringLiteral("CPF/CNPJ: ") + document.trimmed();
    if (!email.trimmed().isEmpty()) s += QStringLiteral(" - Email:") + email.trimmed();
    return s;
}

// ---- Value checks -----------------------------------------------------------------------------

bool DiscountAbove(rtl::Currency reference, rtl::Currency value, rtl::Currency maxPercent)
{
    // Also keeps the division below from a zero divisor. From 200 down to 170 is 15%, above a
    // maximum of 10; down to 180 is exactly 10% and passes.
    if (reference <= kZero) return false;
    const rtl::Currency percent = (reference - value) * rtl::Currency(100) / reference;
    return percent > maxPercent;
}

QString DiscountMessage(rtl::Currency maxPercent)
{
    return QStringLiteral("O desconto máximo é de ") + rtl::CurrToStr(maxPercent) + QStringLiteral("% !");
}

TCheckResult HotelValueCheck(rtl::Currency reference, rtl::Currency value, rtl::Currency maxPercent)
{
    TCheckResult r;
    // A zero reference has nothing to measure against: the typed value is held.
    if (reference > kZero && value < reference && DiscountAbove(reference, value, maxPercent)) {
        r.Refused = true;
        r.Restored = MoneyText(reference);
    }
    return r;
}

rtl::Currency RentalReference(const TRentalCheck& c)
{
    // Later lines override earlier ones: a positive FixedValue wins, then FixedHeld forces the
    // quota unit even at 0, then a positive quota unit, then the price row. With quota unit 0 and
    // price row 80 the reference is 80; FixedHeld makes it 0, and DiscountAbove then finds
    // nothing.
    rtl::Currency ref = c.QuotaUnit > kZero ? c.QuotaUnit : c.PriceRowValue;
    if (c.FixedHeld) ref = c.QuotaUnit;
    if (c.FixedValue > kZero) ref = c.FixedValue;
    return ref;
}

TCheckResult RentalValueCheck(const TRentalCheck& c)
{
    TCheckResult r;
    const rtl::Currency ref = RentalReference(c);
    // Runs for a first value typed over zero with a priced product, for a value under the
    // reference, or for one under the product's price; other values are accepted without being
    // measured.
    const bool runs =
        (c.Entering == kZero && c.ProductPrice > kZero && c.Value > kZero) || c.Value < ref || c.ProductPrice > c.Value;
    if (!runs) return r;
    const bool rentalAbove = c.Rental && DiscountAbove(ref, c.Value, c.MaxPercent);
    const bool otherAbove = c.Others && DiscountAbove(c.ProductPrice, c.Value, c.MaxPercent);
    if (!rentalAbove && !otherAbove) return r;
    r.Refused = true;
    if (c.Rental) {
        // The rental reference decides the text even when the product's price caused the refusal;
        // the reference may then be 0, and the text is "0,00".
        r.Restored = MoneyText(ref > kZero ? ref : kZero);
    } else if (c.ProductPrice > kZero) {
        // With only Others set, a value of 40 against a product at 50 and a maximum of 10 is 20%
        // off and goes back to "50,00".
        r.Restored = MoneyText(c.ProductPrice);
        r.RecheckWithProduct = true;
    } else {
        r.Restored = MoneyText(kZero);
    }
    return r;
}

bool SecondValueNeedsPassword(rtl::Currency entering, rtl::Currency value, rtl::Currency reference, bool supervisor)
{
    if (supervisor) return false;
    // A first value over zero needs the password even when it reaches the reference; after that,
    // only a value below the reference does.
    return (entering == kZero && value > kZero) || value < reference;
}

// ---- Totals and list --------------------------------------------------------------------------

rtl::Currency ContainersTotal(const QString& count, rtl::Currency value, rtl::Currency second, bool secondShown)
{
    int n = 0;
    if (!rtl::TryStrToInt(count.trimmed(), n) || n <= 0) return kZero;
    // 3 containers at 50 with a second value of 20 make 210, or 150 while the second is not shown.
    rtl::Currency t = value * rtl::Currency(n);
    if (secondShown) t += second * rtl::Currency(n);
    return t;
}

rtl::Currency ListTotal(TDatabase& db, int user)
{
    rtl::Currency t;
    // `user` is matched with ecf_codigo, the column ListLines filters by :pECF; the total fits the
    // list shown only if both get the same number.
    StaysRows::ForEach(db,
                       QStringLiteral("select sum(tempentrega_total) as total from cad_tempentrega "
                                      "where cad_tempentrega.ecf_codigo=:pECF"),
                       {{"pECF", user}}, [&](const StaysRows::TRow& r) { t = r.Money("TOTAL"); });
    return t;
}

int PriceTableRows(TDatabase& db, int product)
{
    return db.QueryValue(QStringLiteral("select count(0) from cad_preco where cad_preco.cod_produto=?"), {product})
        .toInt();
}

QStringList ListLines()
{
    // The left join keeps a line whose product has no row, with null name, cost and unit;
    // ListTotal counts such a line too.
    return {QStringLiteral("select cad_tempentrega.*, produtos.nome_produto, produtos.custo as vl_custo, "
                           "produtos.unidade from cad_tempentrega"),
            QStringLiteral("left join produtos on (cad_tempentrega.cod_produto=produtos.cod_produto)"),
            QStringLiteral("where cad_tempentrega.ecf_codigo=:pECF order by cad_tempentrega.tempentrega_codigo")};
}

QString TablePriceText(rtl::Currency price) { return MoneyText(rtl::RoundDecimals(price, 4)); }

const QStringList& Units()
{
    static const QStringList units{"CA", "CAR", "CX",  "DZ", "FD", "FR", "GR", "JG",  "KG", "KI", "KW", "L", "M",
                                   "M2", "M3",  "MIL", "ML", "MR", "NV", "PC", "PCT", "RL", "TN", "TS", "UN"};
    return units;
}

// ---- Settings ---------------------------------------------------------------------------------

QString PresetLetter(const QString& tradeName, const QString& word, const QString& letter)
{
    // A blank word has to stop here: contains() is true for an empty text, so the letter would be
    // preset for every trade name.
    if (word.trimmed().isEmpty() || letter.trimmed().isEmpty()) return QString();
    if (!tradeName.toUpper().contains(word.trimmed().toUpper())) return QString();
    return letter.trimmed().toUpper().left(2);
}

} // namespace cadCheckinRules
