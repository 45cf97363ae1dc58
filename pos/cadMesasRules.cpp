/*
 * Turns open sales into something a form can paint, without touching a widget. OpenSalesStatement
 * builds the SQL and its parameters, LoadOpenSales runs it into TOpenSale rows, and each row then
 * goes through Tile for its look and TTotals::Add for the sums, after which Place positions the
 * tiles. The mark functions pass on the value read earlier, so the rows must keep what the
 * database held. The remaining functions are plain arithmetic and text rules.
 */
#include "pos/cadMesasRules.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"
#include "pos/cadFinalVendaRules.h"
#include "sales/SaleDocumentPos.h"

#include <QFile>
#include <QRegularExpression>

namespace cadMesasRules {

namespace {

const QString kMoney = QStringLiteral("###,###,##0.00");

QString Money(rtl::Currency c) { return rtl::FormatCurr(kMoney, c); }

// Tests digits only, not clock ranges, and only at the end of the text. It has to stay in step
// with DispatchSuffix and with the 9 characters that WithoutDispatch cuts.
const QRegularExpression& SuffixPattern()
{
    static const QRegularExpression re(QStringLiteral(" \\d{2}:\\d{2}:\\d{2}$"));
    return re;
}

} // namespace

QString Prefix(const QString& empresaMesa)
{
    if (empresaMesa == QLatin1String("M") || empresaMesa == QLatin1String("N")) return QStringLiteral("Mesa");
    if (empresaMesa == QLatin1String("C")) return QStringLiteral("Cartao");
    if (empresaMesa == QLatin1String("P")) return QStringLiteral("Pulseira");
    return QStringLiteral("Venda");
}

TStatement OpenSalesStatement(const TSelection& s)
{
    TStatement st;
    QStringList& l = st.Lines;
    l << QStringLiteral(
             "SELECT case when venda.bo_orcamento='S' then venda.nr_orcamento else venda.nota_mesa end as nota_mesa,")
      << QStringLiteral("(select count(1) from vendaitem where") << QStringLiteral("vendaitem_imprimiu is null")
      << QStringLiteral("and vendaitem.nota_fiscal=venda.nota_fiscal")
      << QStringLiteral("and not venda.venda_entregar='N'")
      << QStringLiteral("and vendaitem.qtdecancelada is null) as naoimpresso,")
      << QStringLiteral(
             "clientes.nome_razao,TOTAL_LIQUIDO,VENDA.NOTA_TOT_REC_PARCIAL,venda.nota_fiscal,venda.nota_identificacao,")
      << QStringLiteral(
             "venda_entregar,venda.bo_orcamento,venda.nota_mesacomanda,venda.nf,nota_comandaperdida,mesa_desocupada,"
             "funcionario.nm_funcionario,nota_troco,NOTA_FORMAPGTO_ENTREGA,NOTA_FORMAPGTO_ENTREGA2 FROM VENDA")
      << QStringLiteral("left join clientes on (venda.cod_cliente=clientes.cod_cliente)")
      << QStringLiteral("left join funcionario on (venda.cod_funcionario=funcionario.cod_funcionario)")
      << QStringLiteral("where (((venda.nota_mesa > 0)or(venda.nota_mesa < 0))and(venda.nota_mesa is not null))")
      << QStringLiteral("and VENDA.FORMA_PAGAMENTO is null") << QStringLiteral("and VENDA.excluido is null");
    // A sale whose total plus partial payment is 0 is listed only if it has an identification;
    // without numbering, a delivery phone is enough too.
    if (s.Numbered)
        l << QStringLiteral("and ((not venda.total_liquido+coalesce(venda.NOTA_TOT_REC_PARCIAL,0)=0) or "
                            "(venda.nota_identificacao is not null) )");
    else
        l << QStringLiteral("and ((not venda.total_liquido+coalesce(venda.NOTA_TOT_REC_PARCIAL,0)=0) or "
                            "(venda.nota_identificacao is not null) "
                            "or (coalesce(venda.venda_entregar_telefone,'')<>'') )");
    if (s.Deliverer > 0) {
        l << QStringLiteral("and venda.cod_funcionario=:pFunc");
        st.Params << qMakePair(QStringLiteral("pFunc"), QVariant(s.Deliverer));
    }
    // Each name appears twice in the SQL but is bound once. A sale passes when either of its two
    // ECF columns holds the chosen register or this station's own code.
    if (s.TableRegister > 0) {
        l << QStringLiteral("AND "
                            "((VENDA.ECF_CODIGO=:pECF)or(VENDA.ECF_CODIGO=:pECF2)or(VENDA.ECF_CODIGO2=:pECF)or(VENDA."
                            "ECF_CODIGO2=:pECF2))");
        st.Params << qMakePair(QStringLiteral("pECF"), QVariant(s.TableRegister))
                  << qMakePair(QStringLiteral("pECF2"), QVariant(s.StationEcf));
    }
    // Plate order wins over the sort toggle. The numbers are positions in the select list: 7 is
    // the identification, 1 the table or quote number, 3 the customer, so a column inserted before
    // them changes the sort.
    if (s.OrderByPlate) l << QStringLiteral("order by VENDA.NOTA_IDENTIFICACAO");
    else if (s.Sorted) l << QStringLiteral("order by 7,1,3");
    else l << QStringLiteral("order by 1,3");
    return st;
}

QList<TOpenSale> LoadOpenSales(TDatabase& db, const TSelection& s, bool writeStatement)
{
    const TStatement st = OpenSalesStatement(s);
    if (writeStatement) {
        // For support, and only in the log folder.
        QFile f(win::MapFileForWriting(QStringLiteral("c:\\rivurudi\\logs\\busca.txt")));
        // Truncate leaves just the latest statement, with parameter names and not their values. If
        // the file can't be opened, the query still runs.
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(st.Text().toUtf8() + '\n');
    }
    TQuery q(&db);
    for (const QString& line : st.Lines) q.SQL.Add(line);
    for (const auto& p : st.Params) q.ParamByName(p.first).SetValue(p.second);
    q.Open();
    QList<TOpenSale> out;
    for (q.First(); !q.Eof(); q.Next()) {
        TOpenSale r;
        r.Number = q.FieldByName(QStringLiteral("NOTA_MESA"))->AsInteger();
        r.Unprinted = q.FieldByName(QStringLiteral("NAOIMPRESSO"))->AsInteger();
        r.Customer = q.FieldByName(QStringLiteral("NOME_RAZAO"))->AsString();
        r.Total = q.FieldByName(QStringLiteral("TOTAL_LIQUIDO"))->AsCurrency();
        r.Paid = q.FieldByName(QStringLiteral("NOTA_TOT_REC_PARCIAL"))->AsCurrency();
        r.Sale = q.FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger();
        TField* ident = q.FieldByName(QStringLiteral("NOTA_IDENTIFICACAO"));
        // A null stays an empty QVariant and does not become an empty text, because the mark
        // functions later hand it back as the expected old value.
        r.Identification = ident->IsNull() ? QVariant() : QVariant(ident->AsString());
        r.Delivery = q.FieldByName(QStringLiteral("VENDA_ENTREGAR"))->AsString();
        r.Quote = q.FieldByName(QStringLiteral("BO_ORCAMENTO"))->AsString();
        r.TableOfComanda = q.FieldByName(QStringLiteral("NOTA_MESACOMANDA"))->AsString();
        r.Nf = q.FieldByName(QStringLiteral("NF"))->AsInteger();
        r.Lost = q.FieldByName(QStringLiteral("NOTA_COMANDAPERDIDA"))->AsString();
        r.Vacated = q.FieldByName(QStringLiteral("MESA_DESOCUPADA"))->AsInteger();
        r.Deliverer = q.FieldByName(QStringLiteral("NM_FUNCIONARIO"))->AsString();
        r.Change = q.FieldByName(QStringLiteral("NOTA_TROCO"))->AsCurrency();
        r.Payment1 = q.FieldByName(QStringLiteral("NOTA_FORMAPGTO_ENTREGA"))->AsString();
        r.Payment2 = q.FieldByName(QStringLiteral("NOTA_FORMAPGTO_ENTREGA2"))->AsString();
        out << r;
    }
    q.Close();
    return out;
}

TRgb MarkedColour(bool comandaMode) { return comandaMode ? kRed : kFuchsia; }

QString MarkedLegend(bool comandaMode)
{
    return comandaMode ? QStringLiteral("COMANDA PERDIDA.") : QStringLiteral("SAIU P/ ENTREGA");
}

// Later rules overwrite earlier ones: delivery, quote, vacated, then dispatched or lost. A
// delivery that is also vacated, for example, first turns orange and ends red with the label
// DESOCUPADA.
TTile Tile(const TOpenSale& s, const TLookSettings& l)
{
    TTile t;
    // Built from the sale's key and not from the table number, so the button can be found again by
    // sale, as in Mesa1234 for sale 1234.
    t.Name = l.Prefix + QString::number(s.Sale);
    if (l.Numbered) t.Caption = QString::number(s.Nf);
    else if (!l.OrderByPlate) t.Caption = QString::number(s.Number);
    const QString ident = s.IdentificationText();
    if (!ident.isEmpty()) t.Label = ident;
    else if (!s.TableOfComanda.isEmpty()) t.Label = QStringLiteral("Mesa:") + s.TableOfComanda;
    t.Face = kLightBlue;
    t.Focus = TRgb{0, 255, 0};
    // Everything except N turns orange, an empty value included; TTotals::Add counts only S as a
    // delivery.
    if (s.Delivery != QLatin1String("N")) {
        t.Face = kOrange;
        t.Focus = TRgb{254, 238, 129};
    }
    if (s.Quote == QLatin1String("S")) {
        t.Face = kYellow;
        t.Focus = TRgb{213, 213, 0};
        t.Label = s.Customer;
    }
    if (s.Vacated == 1) {
        t.Face = kRed;
        t.Focus = TRgb{255, 128, 128};
        t.Label = QStringLiteral("DESOCUPADA");
    }
    const bool lost = s.Lost == QLatin1String("S");
    if (IsDispatched(ident) || lost) {
        t.Face = MarkedColour(l.ComandaMode);
        t.Focus = TRgb{234, 0, 234};
        t.Label = lost ? QStringLiteral("COMANDA PERDIDA") : ident.trimmed();
    }
    // Vacated and lost comandas share the red face: the face decides what a right-click does.
    t.Marked = t.Face == MarkedColour(l.ComandaMode);

    const QString amounts = QStringLiteral("Valor da ") + l.Prefix + QStringLiteral(": R$ ") + Money(s.Total) +
                            QStringLiteral(" - Total Pago: R$ ") + Money(s.Paid) +
                            QStringLiteral(" - Total Restante: R$ ") + Money(s.Total - s.Paid) + QLatin1Char(' ') +
                            ident;
    t.Hint = s.Deliverer.isEmpty() ? amounts
                                   : QStringLiteral("Entregador: ") + s.Deliverer + QStringLiteral(" | ") + ident +
                                         QStringLiteral(" - ") + amounts;

    // The unprinted warning exists only in snack bar mode, where it replaces the payment names.
    // Otherwise one name stands alone and two are joined with a slash.
    const bool unprinted = l.Snackbar && s.Unprinted > 0;
    if (!s.Payment1.isEmpty() || !s.Payment2.isEmpty() || unprinted) {
        t.HasPayment = true;
        if (unprinted) {
            t.Payment = QStringLiteral("NÃO IMPRESSO");
            t.PaymentFace = kRed;
            t.PaymentFont = kWhite;
        } else {
            t.Payment = s.Payment1.isEmpty()   ? s.Payment2
                        : s.Payment2.isEmpty() ? s.Payment1
                                               : s.Payment1 + QLatin1Char('/') + s.Payment2;
        }
    }
    return t;
}

// Tiles advance by 89, the 80 of the tile plus a gap, and rows by 103, the 70 of the tile plus
// room for the strips above and below it. With a screen width of 400 the lefts are 14, 103, 192
// and 281; after 281 the test 400 < 441 holds, so the fifth tile starts at 14 with top 142.
void Place(QList<TTile>& tiles, int screenWidth)
{
    int left = 14, top = 39;
    for (int i = 0; i < tiles.size(); ++i) {
        if (i > 0) {
            const int previous = tiles[i - 1].Left;
            if (screenWidth < previous + 160) {
                left = 14;
                top += 103;
            } else {
                left = previous + 89;
            }
        }
        tiles[i].Left = left;
        tiles[i].Top = top;
    }
}

// A table with total 50 and paid 20 and a delivery of 40 with change 10 give Open 70 for 2 sales,
// Deliveries 40 for 1 and change 10. TablesText takes the difference, 30 for 1, so whatever isn't
// flagged S counts as a table.
void TTotals::Add(const TOpenSale& s)
{
    Open += s.Total - s.Paid;
    ++Count;
    if (s.Delivery == QLatin1String("S")) {
        Deliveries += s.Total - s.Paid;
        DeliveriesChange += s.Change;
        ++DeliveryCount;
    }
}

QString TTotals::OpenText() const
{
    return QStringLiteral("TOTAL EM ABERTO: ") + Money(Open) + QStringLiteral(" (") + QString::number(Count) +
           QLatin1Char(')');
}

QString TTotals::DeliveriesText() const
{
    return QStringLiteral("TOTAL ENTREGAS: ") + Money(Deliveries) + QStringLiteral(" (") +
           QString::number(DeliveryCount) + QLatin1Char(')');
}

QString TTotals::TablesText() const
{
    return QStringLiteral("TOTAL MESAS: ") + Money(Open - Deliveries) + QStringLiteral(" (") +
           QString::number(Count - DeliveryCount) + QLatin1Char(')');
}

QString TTotals::ChangeText() const { return QStringLiteral("TROCO ENTREGADORES: ") + Money(DeliveriesChange); }

QString CountText(int rows) { return QStringLiteral("TOTAL COMANDAS: ") + QString::number(rows); }

QString EmptyMessage(bool unfiltered, int rows, bool comandaCompany)
{
    if (!unfiltered || rows > 0) return {};
    return comandaCompany ? QStringLiteral("NÃO HÁ COMANDAS ABERTAS!") : QStringLiteral("NÃO HÁ REGISTRO!");
}

bool KeepsLabel(const QString& caption)
{
    static const QStringList exact = {QStringLiteral("P/ ENTREGA"),       QStringLiteral("ORÇAMENTO"),
                                      QStringLiteral("IDENTIFICAÇÃO"),    QStringLiteral("PAGAMENTO"),
                                      QStringLiteral("PAGAR DEPOIS"),     QStringLiteral("DESOCUPADA"),
                                      QStringLiteral("COMANDA PERDIDA."), QStringLiteral("SAIU P/ ENTREGA")};
    // Captions that carry amounts or counts change with each load, so they are compared by their
    // beginning.
    static const QStringList starts = {QStringLiteral("TOTAL COMANDAS:"),  QStringLiteral("TOTAL GERAL:"),
                                       QStringLiteral("TOTAL EM ABERTO:"), QStringLiteral("TOTAL ENTREGAS:"),
                                       QStringLiteral("Entregador"),       QStringLiteral("TROCO ENTREGADORES:"),
                                       QStringLiteral("TOTAL MESAS:")};
    if (exact.contains(caption)) return true;
    for (const QString& s : starts)
        if (caption.startsWith(s)) return true;
    return false;
}

bool KeepsButton(const QString& caption)
{
    return caption == QLatin1String("NAO APAGAR") || caption == QLatin1String("ordenar") ||
           caption == QLatin1String("SOMAR") || caption == QLatin1String("Comandas");
}

QString DispatchSuffix(const QTime& t) { return QLatin1Char(' ') + t.toString(QStringLiteral("HH:mm:ss")); }

bool IsDispatched(const QString& identification) { return SuffixPattern().match(identification).hasMatch(); }

// B12 14:05:09 becomes B12, and a bare time becomes null, the state of a sale without
// identification. A value with no suffix comes back unchanged.
QVariant WithoutDispatch(const QVariant& identification)
{
    QString s = identification.toString();
    if (!IsDispatched(s)) return identification;
    s.chop(9);
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// Doesn't look for an earlier suffix: a second call would append another time, so callers decide
// by the tile's Marked flag first.
bool MarkDispatched(TDatabase& db, int sale, const QVariant& readIdentification, const QTime& now)
{
    const QString marked = readIdentification.toString() + DispatchSuffix(now);
    return SaleDocumentSave::SetIdentification(db, sale, marked, readIdentification);
}

// False also means there was no suffix to remove, as with a lost sale in table mode, whose tile is
// marked as well.
bool UndoDispatch(TDatabase& db, int sale, const QVariant& readIdentification)
{
    if (!IsDispatched(readIdentification.toString())) return false;
    return SaleDocumentSave::SetIdentification(db, sale, WithoutDispatch(readIdentification), readIdentification);
}

void SetDeliverer(TDatabase& db, int sale, int deliverer) { SaleDocumentSave::SetDeliverer(db, sale, deliverer); }

bool SetLost(TDatabase& db, int sale, const QString& readLost, bool lost)
{
    return SaleDocumentSave::SetLostSlip(db, sale, readLost, lost);
}

void QueueBills(TDatabase& db, const QList<int>& sales, const QString& user, int cashRegister)
{
    if (sales.isEmpty()) return;
    TTransactionGuard tr(&db, QStringLiteral("FilaComandas"));
    for (int sale : sales) cadFinalVendaRules::QueueJob(db, sale, QStringLiteral("N"), cashRegister, user);
    tr.Commit();
}

QString UpperAscii(const QString& typed)
{
    QString out = typed;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    return out;
}

QStringList NoteLines(const QString& note, const QString& margin)
{
    QString text = note;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList out;
    // Splitting an empty text would give one blank line, hence the early return. Blank lines
    // inside the note stay as a bare margin; trimming comes before the prefix, so the margin
    // itself survives.
    if (text.isEmpty()) return out;
    for (const QString& line : text.split(QLatin1Char('\n'))) out << margin + line.trimmed();
    return out;
}

TWaiterShare WaiterShare(rtl::Currency value, double rate)
{
    // A rate of 10 on 25.50 gives 2.55; zero or less gives an empty share.
    if (rate <= 0) return {};
    return {rate, rtl::RoundCents(value.ToDouble() * rate / 100.0)};
}

TCompanionShare CompanionShare(bool companion, double qty, rtl::Currency bonusPerUnit, double fichas,
                               rtl::Currency value)
{
    if (!companion) return {};
    TCompanionShare c;
    c.Fichas = fichas;
    c.Bonus = rtl::Currency(qty * bonusPerUnit.ToDouble());
    // 2 units at 5.00 give a bonus of 10.00, which on a value of 80.00 is 12.5 %. The test for
    // zero prevents a division by zero. Fichas is passed on as given, not multiplied by the
    // quantity.
    c.Percent = value == rtl::Currency() ? 0 : rtl::RoundCents(c.Bonus.ToDouble() * 100.0 / value.ToDouble());
    return c;
}

rtl::Currency CompanionResult(rtl::Currency bonus, double fichas)
{
    rtl::Currency r;
    // The second assignment wins: bonus 10 with 3 tokens gives 3, the token count itself taken as
    // the amount. With neither above zero the result is 0.
    if (bonus > rtl::Currency()) r = bonus;
    if (fichas > 0) r = rtl::Currency(fichas);
    return r;
}

bool PrintsVoucher(double fichas, bool hasCompanion, const QString& description)
{
    return hasCompanion && (fichas > 0 || description.contains(QLatin1String("SHOW")));
}

rtl::Currency UnitFromValue(rtl::Currency value, double qty)
{
    // The fraction is cut off: 30.00 for 2.5 gives 15.00. A quantity of 0.5 has whole part 0, so
    // the value comes back undivided.
    const int whole = int(qty);
    if (whole == 0) return value;
    return rtl::RoundCents(value.ToDouble() / whole);
}

int VoucherCount(double qty, double fichas)
{
    // Halves go to the even number: 1.5 units of 3 tokens make 4.5 and print 4 vouchers, while 5.5
    // would print 6. Rounding to cents first removes binary noise from the product.
    const double n = fichas > 0 ? rtl::RoundCents(qty * fichas) : qty;
    return int(rtl::RoundDecimals(n, 0, rtl::Half::ToEven));
}

QStringList VoucherLines(double fichas, rtl::Currency unit)
{
    if (fichas > 0) return {QStringLiteral("VALE UMA FICHA")};
    return {QStringLiteral("VALE UM SHOW"),
            QStringLiteral("R$: ") + rtl::FormatCurr(QStringLiteral("########0.00"), unit)};
}

} // namespace cadMesasRules
