/*
 * Decides whether a card opens the restaurant turnstile and records the meal once the turnstile
 * has turned. ReadCard classifies the card, fills a TCardRead and answers with the action and the
 * text; Turn later consumes that same TCardRead, so the caller must keep it between the two calls.
 * The Pending flag links them: a read sets it, and the first turn clears it. Turn does its writing
 * in one transaction: used sales, access record, meal sale and receivable. The remaining functions
 * maintain the cards and the two meal products that both steps look up.
 */
#include "leisure/access/cadCatracaRestauranteRules.h"

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/SysUtils.h"
#include "sales/SaleDocumentMeal.h"

namespace cadCatracaRestauranteRules {

namespace {

// These texts are compared with COMANDA_TIPO and written to the access records, so their spelling
// must match the stored data. CardsSql repeats two of them as literals and has to change with
// them.
const QString kLivre = QStringLiteral("LIVRE");
const QString kCortesia = QStringLiteral("CORTESIA");
const QString kConvenio = QStringLiteral("CONVÊNIO");
const QString kPrePago = QStringLiteral("PRÉ-PAGO");
const QString kPopular = QStringLiteral("POPULAR");

// Found separates a missing product from a registered one whose price or cost is zero.
struct TProduct {
    bool Found = false;
    int Code = 0;
    QString Name;
    double Cost = 0;
    rtl::Currency Price{};
    QVariant Unit;
};

// A meal product by PRODUTOS.CODIGO; both settings name that column.
TProduct Product(TDatabase& db, const QVariant& code)
{
    TProduct p;
    // An unset product setting ends here without a query, with Found false.
    if (code.isNull() || !code.isValid()) return p;
    const QVariantList r = data::CachedRow(
        db, QStringLiteral("SELECT CODIGO, NOME_PRODUTO, CUSTO, VL_VENDA, UNIDADE FROM PRODUTOS WHERE CODIGO = ?"),
        {code});
    if (r.isEmpty()) return p;
    p.Found = true;
    p.Code = r[0].toInt();
    p.Name = r[1].toString();
    p.Cost = r[2].toDouble();
    p.Price = rtl::Currency(rtl::RoundCents(r[3].toDouble()));
    p.Unit = r[4];
    return p;
}

} // namespace

TReply ReadCard(TDatabase& db, const QString& cardText, bool right, TCardRead& last)
{
    TReply reply;
    const QString card = cardText;
    reply.Log << QStringLiteral("PASSOU CARTÃO: ") + card;
    // Clears the previous card's data first, so no customer, price or balance carries over to this
    // one.
    last = TCardRead();
    last.Card = card;
    // When the card has both a customer and an agreement customer, the row comes back only if both
    // are active and not blocked. A card filtered out this way looks the same as an unknown one:
    // it is treated as POPULAR and then needs an open sale.
    const QVariantList r = data::CachedRow(
        db,
        QStringLiteral(
            "SELECT FIRST 1 K.COMANDA_TIPO, K.COD_CLIENTE, C.NOME_RAZAO, C.CLI_CREDITO FROM CAD_COMANDA K "
            "LEFT JOIN CLIENTES C ON C.COD_CLIENTE = K.COD_CLIENTE LEFT JOIN CLIENTES H ON H.COD_CLIENTE = "
            "C.CLI_CODIGO_CONVENIO WHERE K.COMANDA_NUMERO = ? AND ((COALESCE(C.CLI_BLOQUEADO, 'N') IN ('', 'N') AND "
            "C.CLI_STATUS = 'ATIVO' AND COALESCE(H.CLI_BLOQUEADO, 'N') IN ('', 'N') AND H.CLI_STATUS = 'ATIVO') OR "
            "C.COD_CLIENTE IS NULL OR H.COD_CLIENTE IS NULL) ORDER BY K.COMANDA_CODIGO"),
        {card});
    const TMealProducts settings = ReadMealProducts(db);
    bool released = false;
    last.Type = r.isEmpty() ? kPopular : r[0].toString().trimmed();
    if (last.Type == kPrePago) {
        last.Customer = r[1].toInt();
        last.Name = r[2].toString();
        const TProduct meal = Product(db, settings.Agreement);
        last.Price = meal.Price;
        // Rounded to cents before the comparison, so fractions left in the stored value cannot
        // decide the access.
        const rtl::Currency credit = rtl::Currency(rtl::RoundCents(r[3].toDouble()));
        // The balance shown already has this meal deducted, although the credit is spent only in
        // Turn. A credit of 50.00 and a meal of 18.50 show 31.50.
        last.Balance = rtl::FormatCurr(QStringLiteral("###,###,##0.00"), credit - last.Price);
        // A credit equal to the price is enough: with a meal of 18.50, 18.50 opens and 18.49 does
        // not. An unregistered product denies access, since its price of zero would otherwise let
        // every non-negative credit through.
        released = meal.Found && !(credit < last.Price);
    } else if (last.Type == kLivre || last.Type == kCortesia || last.Type == kConvenio) {
        last.Customer = r[1].toInt();
        last.Name = r[2].toString();
        released = true;
    } else {
        // Unknown types are normalised to POPULAR, so Turn and the reply text see only the five
        // known ones. Access then depends on an open sale for the card.
        last.Type = kPopular;
        if (const auto sale = SaleDocumentSave::OpenCardSale(db, card)) {
            last.Customer = sale->Customer.toInt();
            last.Name = sale->Name;
            released = true;
        }
    }
    last.Pending = true;
    if (!released) {
        reply.Action = 0;
        reply.Text = QStringLiteral("Sem Saldo!      ACESSO NEGADO!");
        reply.Log << QStringLiteral("ACESSO NEGADO: ") + card;
        return reply;
    }
    // The side of the turnstile chooses the release: 2 for the right, 1 for the other, while 0 is
    // the denial above.
    reply.Action = right ? 2 : 1;
    // The first part of each text is padded to 16 characters, so the second part starts at the
    // seventeenth. Keep that width when changing a message.
    if (last.Type == kLivre) reply.Text = QStringLiteral("Comanda Livre   ACESSO LIBERADO!");
    else if (last.Type == kCortesia) reply.Text = QStringLiteral("Almoço Cortesia ACESSO LIBERADO!");
    else if (last.Type == kConvenio) reply.Text = QStringLiteral("Almoço Convênio ACESSO LIBERADO!");
    else if (last.Type == kPrePago) reply.Text = QStringLiteral("Almoço Pré-Pago SALDO:") + last.Balance;
    else reply.Text = QStringLiteral("Bom Almoço!     ACESSO LIBERADO!");
    return reply;
}

// Records the passage announced by the last ReadCard. The log line is filled in every case, but
// Done becomes true only after the commit, and Sale is set only for types that serve a meal
// product.
TTurn Turn(TDatabase& db, TCardRead& last, const TContext& ctx)
{
    TTurn t;
    t.Log = QStringLiteral("GIROU CATRACA: ") + last.Card + QStringLiteral(" - TIPO:") + last.Type +
            QStringLiteral(" - CLIENTE:") + last.Name;
    // A turn without its card read sells nothing: the last card was served already.
    if (!last.Pending) return t;
    // Cleared before the database work, so if that work throws, another turn does not repeat the
    // sale; the card has to be read again.
    last.Pending = false;
    const QDateTime now = rtl::DateTimeToQDateTime(ctx.Now);
    TTransactionGuard guard(&db, QStringLiteral("Catraca restaurante"));
    SaleDocumentSave::MarkCardSalesUsed(db, last.Card);
    // LIVRE and POPULAR create no sale here: they only mark the card's sales as used and record
    // the access.
    const bool meal = last.Type == kCortesia || last.Type == kConvenio || last.Type == kPrePago;
    int customer = last.Customer;
    QString kind = last.Type;
    // Free and courtesy passages are booked to the consumer customer from the context, not to the
    // card's own.
    if (last.Type == kLivre || last.Type == kCortesia) customer = ctx.Consumer;
    // The access record files a prepaid meal as CONVÊNIO; last.Type keeps PRÉ-PAGO for the payment
    // steps below.
    if (last.Type == kPrePago) kind = kConvenio;
    if (!meal && last.Type != kLivre) kind = kPopular;
    data::CachedExec(db,
                     QStringLiteral("INSERT INTO CAD_ACESSOCLUB (COD_CLIENTE, ACESSOCLUB_DATA, ACESSOCLUB_TIPO) VALUES "
                                    "(?, ?, ?)"),
                     {customer, now, kind});
    if (meal) {
        const TMealProducts settings = ReadMealProducts(db);
        const TProduct product = Product(db, last.Type == kCortesia ? settings.Courtesy : settings.Agreement);
        // Thrown before Commit, so the marked sales and the access record above are not committed
        // without their meal.
        if (!product.Found) throw rtl::Exception(QStringLiteral("Produto da refeição não cadastrado."));
        // Spends the price taken at the card read, the one tested against the credit. It must run
        // before the next line, which replaces last.Price with the product's current price.
        if (last.Type == kPrePago) MoneyRows::SpendCustomerCredit(db, customer, last.Price);
        last.Price = product.Price;
        SaleDocumentSave::TMealSale m;
        m.Customer = customer;
        m.At = now;
        m.Product = product.Code;
        m.Name = product.Name;
        m.Price = product.Price;
        m.Cost = product.Cost;
        m.Unit = product.Unit;
        m.FormaPagamento = last.Type == kCortesia ? QStringLiteral("NÃO GERAR COBRANÇA") : QStringLiteral("OUTRO");
        m.NotaFormaPgto = last.Type;
        m.Cfop = ctx.Cfop;
        m.Cst = ctx.Cst;
        m.Department = ctx.Department;
        m.Ecf = ctx.Ecf;
        m.User = ctx.User;
        const SaleDocumentSave::TMealNew sale = SaleDocumentSave::InsertMeal(db, m);
        t.Sale = sale.Sale;
        // A courtesy meal ends with the sale. The other two types also get a receivable: an
        // agreement meal stays open, while a prepaid one is created already received, with its
        // whole price under customer credit and a payment date.
        if (last.Type != kCortesia) {
            const bool prePaid = last.Type == kPrePago;
            // Due on the same day of the next month, without the time: a meal on 10 March at 12:30
            // is due on 10 April.
            const rtl::TDateTime due = rtl::IncMonth(rtl::DateOf(ctx.Now), 1);
            MoneyRows::TReceivable r;
            r.NotaFiscal = sale.Sale;
            r.Cliente = customer;
            r.Parcela = 1;
            r.Vencimento = due;
            r.Descricao = product.Name;
            r.Valor = product.Price;
            r.Venda = ctx.Now;
            // A null department stays absent instead of becoming 0 through toInt(); the Ecf below
            // follows the same rule.
            r.Departamento =
                ctx.Department.isNull() ? std::optional<int>() : std::optional<int>(ctx.Department.toInt());
            r.Nf = QString::number(sale.Nf);
            r.Setor = -16;
            r.Ecf = ctx.Ecf.isNull() ? std::optional<int>() : std::optional<int>(ctx.Ecf.toInt());
            r.Usuario = ctx.User;
            r.Recebida = prePaid ? QStringLiteral("S") : QStringLiteral("N");
            r.More.Set("DT_PROGRAMACAO", rtl::DateTimeToQDateTime(due))
                .Set("VL_RECEBER", product.Price.ToDouble())
                .Set("RECEBER_APRAZO", QStringLiteral("S"))
                .Set("RECEBER_NRPARCELAS", 1)
                .Set("RECEBER_DIASVENC", 30)
                .Set("VL_REC_CREDCLI", prePaid ? product.Price.ToDouble() : 0.0);
            if (prePaid) r.More.Set("DT_PGTO", now);
            // The other payment, change and discount columns are written as explicit zeros, not
            // left to the table's defaults.
            for (const char* zero :
                 {"VL_DESCONTO", "VL_JUROS", "VL_REC_DINHEIRO", "VL_REC_CHEQUE", "VL_REC_BANCO", "VL_TROCO_DINHEIRO",
                  "VL_TROCO_CHEQUE", "VL_TROCO_BANCO", "VL_RESTANTE", "VL_CARTAO_CREDITO", "VL_REC_DEPOSITO",
                  "VL_REC_BOLETO", "VL_TROCO_CREDITO", "VL_REC_CONTRAVALE", "VL_TROCO_CONTRAVALE", "VL_REC_OUTROS"})
                r.More.Set(zero, 0);
            MoneyRows::AddReceivable(db, r);
        }
    }
    guard.Commit();
    t.Done = true;
    return t;
}

// The card's own row is excluded by its key, so saving it with an unchanged number is no conflict.
// The number is trimmed just as SaveCard stores it.
bool NumberTaken(TDatabase& db, const QString& number, int key)
{
    return data::CachedValue(db,
                             QStringLiteral("SELECT COUNT(*) FROM CAD_COMANDA WHERE COMANDA_NUMERO = ? AND "
                                            "COMANDA_CODIGO <> ?"),
                             {number.trimmed(), key})
               .toInt() > 0;
}

// A positive key updates that card and is returned unchanged; zero or less inserts a new card and
// returns the key the database generated.
int SaveCard(TDatabase& db, int key, const QString& number, const QString& type, int consumer)
{
    if (key > 0) {
        data::CachedExec(db,
                         QStringLiteral("UPDATE CAD_COMANDA SET COMANDA_NUMERO = ?, COMANDA_TIPO = ?, COD_CLIENTE = ? "
                                        "WHERE COMANDA_CODIGO = ?"),
                         {number.trimmed(), type, consumer, key});
        return key;
    }
    return data::CachedValue(
               db,
               QStringLiteral("INSERT INTO CAD_COMANDA (COMANDA_NUMERO, COMANDA_TIPO, COD_CLIENTE) VALUES "
                              "(?, ?, ?) RETURNING COMANDA_CODIGO"),
               {number.trimmed(), type, consumer})
        .toInt();
}

// A delete the database refuses is reported as false instead of an exception, and the commit is
// then never reached.
bool DeleteCard(TDatabase& db, int key)
{
    try {
        TTransactionGuard guard(&db, QStringLiteral("Excluir comanda"));
        data::CachedExec(db, QStringLiteral("DELETE FROM CAD_COMANDA WHERE COMANDA_CODIGO = ?"), {key});
        guard.Commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Lists only the courtesy and free cards; agreement, prepaid and popular ones are left out.
QString CardsSql()
{
    return QStringLiteral("SELECT COMANDA_CODIGO, COMANDA_NUMERO, COMANDA_TIPO, COD_CLIENTE FROM CAD_COMANDA WHERE "
                          "COMANDA_TIPO IN ('CORTESIA', 'LIVRE') ORDER BY COMANDA_NUMERO");
}

TMealProducts ReadMealProducts(TDatabase& db)
{
    const QVariantList r =
        data::CachedRow(db, QStringLiteral("SELECT FIRST 1 COD_PRODUTO, COD_PRODUTO_CONVENIO FROM CONFIGURACOES"));
    // Without a settings row both codes stay invalid, which Product treats as not found.
    if (r.isEmpty()) return {};
    // The order matters: the courtesy product comes first and the agreement product second,
    // matching the columns SaveMealProducts writes. Prepaid meals use the agreement product too.
    return {r[0], r[1]};
}

void SaveMealProducts(TDatabase& db, const TMealProducts& p)
{
    data::CachedExec(db, QStringLiteral("UPDATE CONFIGURACOES SET COD_PRODUTO = ?, COD_PRODUTO_CONVENIO = ?"),
                     {p.Courtesy.isValid() ? p.Courtesy : QVariant(QMetaType(QMetaType::Int)),
                      p.Agreement.isValid() ? p.Agreement : QVariant(QMetaType(QMetaType::Int))});
}

// Skips the first 12 characters of the list item and takes up to 20 after them: "ABCDEFGHIJKL 07"
// gives "07". The text before the address must therefore keep its fixed width.
QString DeviceAddress(const QString& item) { return rtl::Copy(item, 13, 20).trimmed(); }

} // namespace cadCatracaRestauranteRules
