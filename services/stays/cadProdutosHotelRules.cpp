/*
 * Reads a stay's lines and changes them so that line, stock, log and totals move together. Each
 * writing function commits as its last database step, after the totals are stored, so an exception
 * on the way skips the commit. Add writes neither log nor stock, as its line has no product passed
 * in. Remove doesn't ask RemoveRefusal itself; the caller has to do so first.
 */
#include "services/stays/cadProdutosHotelRules.h"

#include "core/DadosEstoque.h"
#include "core/SenhaMasterU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "sales/CadVendaItemRules.h"
#include "services/stays/SaleDocumentHotel.h"
#include "services/stays/SaleDocumentStayCharges.h"

namespace cadProdutosHotelRules {

namespace {

const QString kMsgSemProduto = QStringLiteral("Favor escolher um produto!");

// A null column becomes an invalid QDateTime, which RemoveRefusal takes as a room line that hasn't
// ended.
QDateTime ConsumoMomento(TField* f) { return f->IsNull() ? QDateTime() : rtl::DateTimeToQDateTime(f->AsDateTime()); }

// The sign gives the direction: positive puts the quantity back into stock, negative takes it out.
// A line without product or quantity moves nothing.
void ConsumoEstoque(TDatabase& db, int product, double qtde)
{
    if (product <= 0 || qtde == 0) return;
    DadosEstoque::TProductMove m;
    m.Product = product;
    m.Quantity = qtde;
    DadosEstoque::MoveProduct(db, m);
}

// The room is cut to 100 characters and the description to 150. Remove puts the customer last in
// its text, so a long name is what gets cut first.
void ConsumoLog(TDatabase& db, const TActor& a, const QString& tipo, const QString& apto, const QVariant& anterior,
                const QVariant& qtde, const QString& descricao)
{
    db.ExecSQL(
        QStringLiteral("INSERT INTO CAD_LOG (USUARIO_CODIGO, LOG_TIPO, LOG_NF, LOG_DATA, LOG_APTO, LOG_ANTERIOR, "
                       "LOG_QTDE, LOG_DESCRICAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {a.User, tipo, a.Sale, a.Now, apto.left(100), anterior, qtde, descricao.left(150)});
}

QString ConsumoQtde(double q) { return rtl::FloatToStr(q); }

} // namespace

std::vector<TLine> Lines(TDatabase& db, int sale)
{
    TQuery q(&db);
    // The left join keeps lines that have no product; they arrive with Product 0 and an empty
    // Kind.
    q.SQL.SetText(QStringLiteral(
        "SELECT I.COD_VENDAITEM, COALESCE(I.COD_PRODUTO, 0), P.PROD_TIPOITEM, I.INICIO, I.FIM, I.SERVICO, "
        "COALESCE(I.VL_UNIT, 0), COALESCE(I.VL_BRUTO, 0), COALESCE(I.DESCONTO, 0), COALESCE(I.VL_VENDIDO, 0), "
        "COALESCE(I.QTDE, 0) FROM VENDAITEM I LEFT JOIN PRODUTOS P ON P.COD_PRODUTO = I.COD_PRODUTO WHERE "
        "I.NOTA_FISCAL = :venda ORDER BY I.COD_VENDAITEM"));
    q.ParamByName(QStringLiteral("venda")).SetAsInteger(sale);
    q.Open();
    std::vector<TLine> r;
    for (; !q.Eof(); q.Next()) {
        TLine l;
        l.Line = q.Fields(0)->AsInteger();
        l.Product = q.Fields(1)->AsInteger();
        l.Kind = q.Fields(2)->AsString();
        l.Start = ConsumoMomento(q.Fields(3));
        l.End = ConsumoMomento(q.Fields(4));
        l.Servico = q.Fields(5)->AsString();
        l.Unit = rtl::Currency(q.Fields(6)->AsFloat());
        l.Bruto = rtl::Currency(q.Fields(7)->AsFloat());
        l.Desconto = rtl::Currency(q.Fields(8)->AsFloat());
        l.Total = rtl::Currency(q.Fields(9)->AsFloat());
        l.Qtde = q.Fields(10)->AsFloat();
        r.push_back(l);
    }
    return r;
}

QString RemoveRefusal(const TLine& l, bool containers)
{
    // An "APARTAMENTO" line without an end is refused; once it has an end it may go, unless its
    // text starts with "INFORMAR". The containers flag changes only the wording.
    const bool aberto = l.Kind == QLatin1String("APARTAMENTO") && !l.End.isValid();
    if (!aberto && !l.Servico.startsWith(QLatin1String("INFORMAR"))) return {};
    return containers ? QStringLiteral("Não é possível excluir caçamba!")
                      : QStringLiteral("Não é possível excluir APTO em aberto!");
}

QString RoomOf(TDatabase& db, int sale, int line)
{
    return db
        .QueryValue(QStringLiteral("SELECT FIRST 1 SERVICO FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM <= ? "
                                   "AND SERVICO STARTING WITH 'APTO' ORDER BY COD_VENDAITEM"),
                    {sale, line})
        .toString();
}

void Remove(TDatabase& db, const TLine& l, const TActor& a)
{
    TTransactionGuard tx(&db, QStringLiteral("exclusão de consumo"));
    // Looked up before the delete, because the line being removed may itself be the "APTO" line
    // that is found.
    const QString apto = RoomOf(db, a.Sale, l.Line);
    const QString descricao = QStringLiteral("EXCLUSÃO ") + l.Servico + QStringLiteral(" APTO:") + apto +
                              QStringLiteral(" QTDE:") + ConsumoQtde(l.Qtde) + QStringLiteral(" VALOR:") +
                              rtl::FormatCurr(QStringLiteral("########0.00"), l.Total) + QStringLiteral(" CLIENTE:") +
                              a.Customer;
    ConsumoLog(db, a, QStringLiteral("EXCLUSÃO CONSUMO"), apto,
               rtl::FormatCurr(QStringLiteral("########0.00"), l.Total), l.Qtde, descricao);
    ConsumoEstoque(db, l.Product, l.Qtde);
    SaleDocumentSave::DeleteStayLine(db, a.Sale, l.Line);
    SaleDocumentSave::StoreStayTotals(db, a.Sale, true);
    tx.Commit();
}

int Add(TDatabase& db, int sale, const QDateTime& start)
{
    TTransactionGuard tx(&db, QStringLiteral("novo consumo"));
    const int line = SaleDocumentSave::AppendConsumptionLine(db, sale, start);
    SaleDocumentSave::StoreStayTotals(db, sale, true);
    tx.Commit();
    return line;
}

QString AddLine(TDatabase& db, const SaleDocumentSave::TConsumption& c, const TActor& a, int* line)
{
    // Checked before the transaction begins, so a refusal leaves nothing to undo.
    if (c.Product <= 0) return kMsgSemProduto;
    TTransactionGuard tx(&db, QStringLiteral("novo consumo"));
    // The line has to exist first: its number addresses the store that follows and bounds the room
    // lookup.
    const int n = SaleDocumentSave::AppendConsumptionLine(db, a.Sale, c.Start);
    SaleDocumentSave::StoreConsumptionLine(db, a.Sale, n, c);
    // As the sale item form logs a consumption it adds.
    const QString apto = RoomOf(db, a.Sale, n);
    // Used only in the log text: 3 at 12.50 less a discount of 2.50 gives 35.00.
    const rtl::Currency total = rtl::Currency(c.Unit.ToDouble() * c.Qtde) - c.Desconto;
    ConsumoLog(db, a, QStringLiteral("CONSUMO"), apto, QVariant(QMetaType(QMetaType::QString)), c.Qtde,
               CadVendaItemRules::ConsumptionLogText(c.Servico, apto, c.Qtde, total, a.Customer));
    ConsumoEstoque(db, c.Product, -c.Qtde);
    SaleDocumentSave::StoreStayTotals(db, a.Sale, true);
    tx.Commit();
    // Handed out only after the commit, so an add that throws leaves the caller's variable as it
    // was.
    if (line) *line = n;
    return {};
}

QString Store(TDatabase& db, const TStore& s, const TActor& a)
{
    if (s.After.Product <= 0) return kMsgSemProduto;
    TTransactionGuard tx(&db, QStringLiteral("alteração de consumo"));
    if (s.LogChange) {
        const QString apto = RoomOf(db, a.Sale, s.Before.Line);
        ConsumoLog(db, a, QStringLiteral("ALTERAÇÃO CONSUMO"), apto, QVariant(QMetaType(QMetaType::QString)),
                   QVariant(QMetaType(QMetaType::Double)),
                   QStringLiteral("ALTERAÇÃO ") + s.Before.Servico + QStringLiteral(" APTO:") + apto);
    }
    // Two full moves instead of one difference, because the product may have changed: 5 of one
    // replaced by 3 of another returns 5 to the first and takes 3 from the second. With the same
    // product the net is 2 back. Before must therefore hold the line as it is stored.
    ConsumoEstoque(db, s.Before.Product, s.Before.Qtde);
    SaleDocumentSave::StoreConsumptionLine(db, a.Sale, s.Before.Line, s.After);
    ConsumoEstoque(db, s.After.Product, -s.After.Qtde);
    SaleDocumentSave::StoreStayTotals(db, a.Sale, true);
    tx.Commit();
    return {};
}

SenhaMaster::TCheck MasterCheck()
{
    SenhaMaster::TCheck c;
    c.Right = QStringLiteral("MOV_CAIXA");
    c.AlsoRight = QStringLiteral("EXCLUIR_RECEBER");
    return c;
}

TRights Rights(TDatabase& db, int user)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("SELECT USARIOS_RESTRITO, ALTERAR_VENDA, EXCLUIR_VENDA FROM USUARIOS WHERE "
                                 "CODIGO = :usuario"));
    q.ParamByName(QStringLiteral("usuario")).SetAsInteger(user);
    q.Open();
    TRights r;
    // An unknown user gets all flags false: not restricted, but with neither the change nor the
    // remove right.
    if (q.Eof()) return r;
    r.Restricted = q.Fields(0)->AsString() == QLatin1String("S");
    r.Change = q.Fields(1)->AsString() == QLatin1String("S");
    r.Remove = q.Fields(2)->AsString() == QLatin1String("S");
    return r;
}

} // namespace cadProdutosHotelRules
