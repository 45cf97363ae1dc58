/*
 * Stores terminal orders in Firebird tables and reads, lists, marks and deletes them.
 * WriteMobileOrder files an order's lines under one generator number; PendingMobileLines and
 * OrderMobileLines share a column list and a reader, so both return lines of the same shape. A
 * line is pending while VENDAMOBILE_EXCLUIDO is NULL: SetOrderAside ends that by marking,
 * RemoveImportedOrder by deleting. Writes run under a TTransactionGuard and count only once Commit
 * is reached. Nothing is remembered between calls; the caller supplies the database.
 */
#include "programs/ventrax/VendaMobile.h"

#include "platform/data/DBTables.h"

namespace ventrax {

namespace {


// NULL is tested before the conversion, so a missing number stays distinct from a stored 0.
std::optional<int> IntOf(TField* f)
{
    if (f->IsNull()) return std::nullopt;
    return f->AsInteger();
}
// Keeps a NULL text distinct from an empty one.
std::optional<QString> TextOf(TField* f)
{
    if (f->IsNull()) return std::nullopt;
    return f->AsString();
}

// ReadLines looks up each of these columns by name, so a column added or dropped here has to
// change there too. Both queries that use the list keep only rows with VENDAMOBILE_EXCLUIDO NULL,
// so Excluido comes back empty from them.
const QString kLineColumns = QStringLiteral(
    "VENDAMOBILE_CODIGO, VENDAMOBILE_ITEM, VENDAMOBILE_MESA, VENDAMOBILE_MESACOMANDA, VENDAMOBILE_QTDE, "
    "VENDAMOBILE_UNIT, VENDAMOBILE_VALOR, COD_PRODUTO, VENDAMOBILE_UNIDADE, VENDAMOBILE_OBS, VENDAMOBILE_DESCRICAO, "
    "COD_FUNCIONARIO, USUARIO_CODIGO, PIZZA_METRO, PIZZA_BORDA, PIZZA_SABORBORDA, PIZZA_TAMANHO, PIZZA_SABOR1, "
    "PIZZA_SABOR2, PIZZA_SABOR3, PIZZA_SABOR4, PIZZA_SABOR5, NOTA_IDENTIFICACAO, VENDAMOBILE_IDENTIFICACAO, "
    "VENDAMOBILE_TELEFONE, VENDAMOBILE_LOCAL, VENDAMOBILE_OBSENTREGA, VENDAMOBILE_EXCLUIDO");

// Expects the SQL and its parameters to be set already; opens, walks and closes the query itself.
// No rows give an empty vector.
std::vector<TMobileLine> ReadLines(TQuery& q)
{
    std::vector<TMobileLine> out;
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        TMobileLine l;
        l.Codigo = q.FieldByName(QStringLiteral("VENDAMOBILE_CODIGO"))->AsInteger();
        l.Item = q.FieldByName(QStringLiteral("VENDAMOBILE_ITEM"))->AsInteger();
        l.Mesa = IntOf(q.FieldByName(QStringLiteral("VENDAMOBILE_MESA")));
        l.MesaComanda = IntOf(q.FieldByName(QStringLiteral("VENDAMOBILE_MESACOMANDA")));
        // Quantity, unit price and total are plain values, so a NULL would not show as one here;
        // WriteMobileOrder fills these three columns on each line it inserts.
        l.Qtde = q.FieldByName(QStringLiteral("VENDAMOBILE_QTDE"))->AsFloat();
        l.Unit = q.FieldByName(QStringLiteral("VENDAMOBILE_UNIT"))->AsCurrency();
        l.Valor = q.FieldByName(QStringLiteral("VENDAMOBILE_VALOR"))->AsCurrency();
        l.Produto = IntOf(q.FieldByName(QStringLiteral("COD_PRODUTO")));
        l.Unidade = TextOf(q.FieldByName(QStringLiteral("VENDAMOBILE_UNIDADE")));
        l.Obs = TextOf(q.FieldByName(QStringLiteral("VENDAMOBILE_OBS")));
        l.Descricao = TextOf(q.FieldByName(QStringLiteral("VENDAMOBILE_DESCRICAO")));
        l.Funcionario = IntOf(q.FieldByName(QStringLiteral("COD_FUNCIONARIO")));
        l.Usuario = IntOf(q.FieldByName(QStringLiteral("USUARIO_CODIGO")));
        l.PizzaMetro = TextOf(q.FieldByName(QStringLiteral("PIZZA_METRO")));
        l.PizzaBorda = TextOf(q.FieldByName(QStringLiteral("PIZZA_BORDA")));
        l.PizzaSaborBorda = TextOf(q.FieldByName(QStringLiteral("PIZZA_SABORBORDA")));
        l.PizzaTamanho = TextOf(q.FieldByName(QStringLiteral("PIZZA_TAMANHO")));
        // Columns count from 1 and the array from 0: i = 0 reads PIZZA_SABOR1 into the first slot,
        // i = 4 reads PIZZA_SABOR5 into the last.
        for (int i = 0; i < 5; ++i)
            l.PizzaSabor[size_t(i)] = TextOf(q.FieldByName(QStringLiteral("PIZZA_SABOR%1").arg(i + 1)));
        l.NotaIdentificacao = TextOf(q.FieldByName(QStringLiteral("NOTA_IDENTIFICACAO")));
        l.Identificacao = TextOf(q.FieldByName(QStringLiteral("VENDAMOBILE_IDENTIFICACAO")));
        l.Telefone = TextOf(q.FieldByName(QStringLiteral("VENDAMOBILE_TELEFONE")));
        l.Local = TextOf(q.FieldByName(QStringLiteral("VENDAMOBILE_LOCAL")));
        l.ObsEntrega = TextOf(q.FieldByName(QStringLiteral("VENDAMOBILE_OBSENTREGA")));
        l.Excluido = TextOf(q.FieldByName(QStringLiteral("VENDAMOBILE_EXCLUIDO")));
        out.push_back(std::move(l));
    }
    q.Close();
    return out;
}

} // namespace

// An exception from any statement leaves before Commit. An order without lines still takes a
// number and gets its CAD_IMPRIMEMOBILE row.
int WriteMobileOrder(TDatabase* db, const TMobileOrder& order)
{
    TTransactionGuard guard(db, QStringLiteral("pedido dos terminais"));
    // RDB$DATABASE has one row, so the generator steps once per call. Generators work outside
    // transactions, so two orders written at the same moment get different numbers.
    const int codigo = db->QueryValue(QStringLiteral("SELECT FIRST 1 CAST(GEN_ID(GEN_VENDAMOBILE_ID, 1) AS INTEGER) "
                                                     "AS SEQUENCIA FROM RDB$DATABASE"))
                           .toInt();
    TQuery line(db);
    // VENDAMOBILE_EXCLUIDO is not named, so a new line takes the column's default; the readers see
    // it as pending only if that is NULL.
    line.SQL.Add(QStringLiteral("INSERT INTO CAD_VENDAMOBILE (VENDAMOBILE_CODIGO,VENDAMOBILE_ITEM,VENDAMOBILE_MESA,"
                                "VENDAMOBILE_QTDE,COD_PRODUTO,VENDAMOBILE_MESACOMANDA,VENDAMOBILE_UNIT,"
                                "VENDAMOBILE_VALOR) VALUES(:P1,:P2,:P3,:P4,:P5,:P6,:P7,:P8)"));
    // Prepared once and run for each line, so the loop sets all eight parameters again every time.
    line.Prepare();
    int item = 0;
    for (const TOrderLine& l : order.Lines) {
        line.ParamByName(QStringLiteral("P1")).SetAsInteger(codigo);
        // Incremented before use: three lines get items 1, 2 and 3, the order OrderMobileLines
        // sorts by.
        line.ParamByName(QStringLiteral("P2")).SetAsInteger(++item);
        line.ParamByName(QStringLiteral("P3")).SetAsInteger(order.Mesa);
        line.ParamByName(QStringLiteral("P4")).SetAsFloat(l.Qtde);
        line.ParamByName(QStringLiteral("P5")).SetAsInteger(l.Produto);
        TParam& mesa = line.ParamByName(QStringLiteral("P6"));
        // The type is stated first because a cleared parameter holds no value to tell it by.
        mesa.SetDataType(ftInteger);
        if (order.MesaComanda) mesa.SetAsInteger(*order.MesaComanda);
        else mesa.Clear();
        line.ParamByName(QStringLiteral("P7")).SetAsFloat(l.Unit.ToDouble());
        line.ParamByName(QStringLiteral("P8")).SetAsFloat(l.Valor.ToDouble());
        line.ExecSQL();
    }
    // Shares the lines' transaction. Firebird delivers events at commit, so whoever hears of the
    // order can already read its lines.
    db->ExecSQL(QStringLiteral("INSERT INTO CAD_IMPRIMEMOBILE (VENDAMOBILE_CODIGO) VALUES (?)"), {codigo});
    guard.Commit();
    return codigo;
}

// Without an ORDER BY the lines of one order need not come together; OrderMobileLines gives them
// by item.
std::vector<TMobileLine> PendingMobileLines(TDatabase* db)
{
    TQuery q(db);
    q.SQL.Add(QStringLiteral("SELECT ") + kLineColumns + QStringLiteral(" FROM CAD_VENDAMOBILE"));
    q.SQL.Add(QStringLiteral("WHERE VENDAMOBILE_EXCLUIDO IS NULL"));
    return ReadLines(q);
}

// An unknown number, a removed order and one set aside all give an empty vector.
std::vector<TMobileLine> OrderMobileLines(TDatabase* db, int codigo)
{
    TQuery q(db);
    q.SQL.Add(QStringLiteral("SELECT ") + kLineColumns + QStringLiteral(" FROM CAD_VENDAMOBILE"));
    q.SQL.Add(QStringLiteral("WHERE VENDAMOBILE_CODIGO = :pCodigo AND VENDAMOBILE_EXCLUIDO IS NULL"));
    q.SQL.Add(QStringLiteral("ORDER BY VENDAMOBILE_ITEM"));
    q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(codigo);
    return ReadLines(q);
}

std::vector<TMobileListRow> MobileOrderList(TDatabase* db)
{
    TQuery q(db);
    q.SQL.Add(QStringLiteral("SELECT M.VENDAMOBILE_MESACOMANDA AS COMANDA, M.VENDAMOBILE_MESA AS MESA, P.NOME_PRODUTO, "
                             "M.VENDAMOBILE_QTDE, M.VENDAMOBILE_UNIT, M.VENDAMOBILE_VALOR"));
    // The LEFT JOIN keeps a line whose product no longer exists; an inner join would hide a
    // pending line from the list.
    q.SQL.Add(QStringLiteral("FROM CAD_VENDAMOBILE M LEFT JOIN PRODUTOS P ON P.COD_PRODUTO = M.COD_PRODUTO"));
    q.SQL.Add(QStringLiteral("WHERE M.VENDAMOBILE_EXCLUIDO IS NULL"));
    q.Open();
    std::vector<TMobileListRow> out;
    for (q.First(); !q.Eof(); q.Next()) {
        TMobileListRow r;
        r.Comanda = IntOf(q.FieldByName(QStringLiteral("COMANDA")));
        r.Mesa = IntOf(q.FieldByName(QStringLiteral("MESA")));
        r.NomeProduto = q.FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString();
        r.Qtde = q.FieldByName(QStringLiteral("VENDAMOBILE_QTDE"))->AsFloat();
        r.Unit = q.FieldByName(QStringLiteral("VENDAMOBILE_UNIT"))->AsCurrency();
        r.Valor = q.FieldByName(QStringLiteral("VENDAMOBILE_VALOR"))->AsCurrency();
        out.push_back(std::move(r));
    }
    return out;
}

// The lines go first: if the second delete fails, the order is no longer pending and only its
// CAD_IMPRIMEMOBILE row remains. A second call with the same number then removes that row, since
// deleting no lines is not an error.
void RemoveImportedOrder(TDatabase* db, int codigo)
{
    {
        // The inner block ends this guard before the next one begins, so the two transactions do
        // not overlap.
        TTransactionGuard guard(db, QStringLiteral("pedido importado: linhas"));
        db->ExecSQL(QStringLiteral("DELETE FROM CAD_VENDAMOBILE WHERE CAD_VENDAMOBILE.VENDAMOBILE_CODIGO = ?"),
                    {codigo});
        guard.Commit();
    }
    TTransactionGuard guard(db, QStringLiteral("pedido importado"));
    db->ExecSQL(QStringLiteral("DELETE FROM CAD_IMPRIMEMOBILE WHERE VENDAMOBILE_CODIGO = ?"), {codigo});
    guard.Commit();
}

// Marks the lines whatever their present mark, so repeating it changes nothing. The
// CAD_IMPRIMEMOBILE row stays.
void SetOrderAside(TDatabase* db, int codigo)
{
    TTransactionGuard guard(db, QStringLiteral("pedido posto de lado"));
    db->ExecSQL(QStringLiteral("UPDATE CAD_VENDAMOBILE SET VENDAMOBILE_EXCLUIDO = 'S' WHERE VENDAMOBILE_CODIGO = ?"),
                {codigo});
    guard.Commit();
}

std::optional<TTerminalProduct> FindTerminalProduct(TDatabase* db, const QString& barcode)
{
    // The try covers the whole lookup, so to the caller a failed query looks like an unknown
    // barcode.
    try {
        TQuery q(db);
        q.SQL.Add(QStringLiteral("select produtos.cod_produto,produtos.unidade,produtos.nome_produto,vl_venda from "
                                 "produtos"));
        q.SQL.Add(QStringLiteral("where produtos.cod_barras=:pCodigo and produtos.status='ATIVO'"));
        q.ParamByName(QStringLiteral("pCodigo")).SetAsString(barcode);
        q.Open();
        // When several active products share the barcode, the first row returned counts; the query
        // sets no order.
        if (q.IsEmpty()) return std::nullopt;
        // The code is checked as text first, so a blank one is refused before it is read as a
        // number.
        const QString code = q.FieldByName(QStringLiteral("cod_produto"))->AsString().trimmed();
        if (code.isEmpty() || code == QLatin1String("0")) return std::nullopt;
        TTerminalProduct p;
        p.Codigo = q.FieldByName(QStringLiteral("cod_produto"))->AsInteger();
        p.Unidade = q.FieldByName(QStringLiteral("unidade"))->AsString();
        p.Nome = q.FieldByName(QStringLiteral("nome_produto"))->AsString();
        p.Preco = q.FieldByName(QStringLiteral("vl_venda"))->AsCurrency();
        return p;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace ventrax
