/*
 * Feeds the point-of-sale screen from the database, the station's ini file and its devices, and
 * writes back small records. Statements built by `cadVendaMercadoRules` go through `Apply`, which
 * loads text and parameters into a query that the caller then opens. Receipt rows and instalments
 * are built from one loaded sale document. The item list goes from stored lines through
 * `SaleItems` to `ListedLines`, which adds the dish and cup compositions. Registers tell one
 * another of closed sales through numbered rows, so a reader has to hand back the last number it
 * saw.
 */
#include "pos/cadVendaMercadoDados.h"

#include "catalog/ProductByCode.h"
#include "core/Funcoes/FuncoesU.h"
#include "people/ClientesDigitais.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/devices/Fingerprint.h"
#include "platform/devices/MP2032.h"
#include "platform/devices/Scale.h"
#include "platform/print/Printers.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"
#include "pos/cadVendaMercadoLinhas.h"
#include "pos/cadVendaMercadoRulesSenha.h"
#include "pos/cadVendaMercadoRulesTeclas.h"
#include "sales/CadVendaCampos.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentNames.h"
#include "sales/SaleDocumentPos.h"
#include "sales/SaleDocumentReceiptNames.h"
#include "sales/SaleDocumentSave.h"
#include "sales/SaleLines.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <span>
#include <variant>

using namespace cadVendaMercadoCupom;

namespace cadVendaMercadoDados {

// Replaces whatever statement the query held and leaves it closed, so one query object can serve
// several statements in turn. The text goes in before the values, because a named parameter exists
// only once the statement naming it is there. Parameters not in `text.Params` are still unbound
// afterwards and have to be set before opening.
void Apply(TQuery& q, const cadVendaMercadoRules::TSqlText& text)
{
    q.Close();
    q.SQL.Clear();
    for (const QString& l : text.Lines) q.SQL.Add(l);
    for (const auto& p : text.Params) q.ParamByName(p.first).SetValue(p.second);
}

// ---- The screen's datasets ----------------------------------------------------------------------

namespace {

// Each array element becomes one line of the statement. Neighbouring literals without a comma
// between them are joined by the compiler, so "VENDAITEM." and "FICHAS," give one column; a stray
// comma there would split the name over two lines. There is no ORDER BY, and `ItemSelect` repeats
// the condition to get the same order.
const char* const kItensSql[] = {
    "SELECT VENDAITEM.BICOS_CODIGO,VENDAITEM.COD_CFOP,VENDAITEM.COD_FUNCIONARIO,VENDAITEM.COD_FUNCIONARIO_BONUS,",
    "VENDAITEM.COD_PRODUTO,VENDAITEM.COD_VENDAITEM,VENDAITEM.CODIGO,VENDAITEM.COMISSAO,VENDAITEM.DESCONTO,VENDAITEM."
    "FICHAS,",
    "VENDAITEM.INICIO,VENDAITEM.NOTA_FISCAL,VENDAITEM.PC_COMISSAO,VENDAITEM.PC_COMISSAO_BONUS,VENDAITEM.PIZZA_BORDA,",
    "VENDAITEM.PIZZA_METRO,VENDAITEM.PIZZA_OBS,VENDAITEM.PIZZA_PROMOCIONAL,VENDAITEM.PIZZA_SABOR1,VENDAITEM.PIZZA_"
    "SABOR2,",
    "VENDAITEM.PIZZA_SABOR3,VENDAITEM.PIZZA_SABOR4,VENDAITEM.PIZZA_SABOR5,VENDAITEM.PIZZA_SABORBORDA,VENDAITEM.PIZZA_"
    "TAMANHO,",
    "VENDAITEM.PIZZA_TOTALSABORES,VENDAITEM.QTDE,VENDAITEM.QTDE_COMPRA,VENDAITEM.QTDECANCELADA,VENDAITEM.RESTRITO,",
    "VENDAITEM.SERVICO,VENDAITEM.TIPOVENDAITEM,VENDAITEM.UNIDADE,VENDAITEM.VENDAITEM_IMPRIMIU,VENDAITEM.VENDAITEM_"
    "OBSERVACAO,",
    "VENDAITEM.VL_BRUTO,VENDAITEM.VL_COMISSAO_BONUS,VENDAITEM.VL_CUSTO,VENDAITEM.VL_OUTRAS_DESP,VENDAITEM.VL_UNIT,",
    "VENDAITEM.CST,VENDAITEM.VL_VENDIDO,VENDAITEM.INFADICIONAL,VENDAITEM.QTDE_BAIXAR,VENDAITEM.USUARIO_CANCELOU,",
    "VENDAITEM.USUARIO_AUTORIZOU,VENDAITEM.VENDAITEM_MARACARRAO,VENDAITEM.ACAI_CODIGO,VENDAITEM.PROD_TIPOITEM,"
    "VENDAITEM.JUROS,",
    "VENDAITEM.COD_PRODUTO2,VENDAITEM.VENDAITEM_MOTIVOCANC,VENDAITEM.DEPESTOQUE_CODIGO,VENDAITEM.PC_DESCONTO",
    "FROM VENDAITEM",
    "WHERE VENDAITEM.NOTA_FISCAL=:pID",
};

// Despite its name, `pBarras` is compared with the product's key COD_PRODUTO and not with a bar
// code. The photo condition lets a product through with its photo number 1 or with no photo row,
// so a second photo doesn't repeat the product. With a package size of 12 and a stock of 24,
// `qt_estoque` comes out as 2.
const char* const kProdutoSql[] = {
    "select "
    "produtos.COD_PRODUTO,produtos.CODIGO,produtos.VALOR_FIXO,produtos.CUSTO,produtos.PC_LUCRO,produtos.VL_VENDA,"
    "produtos.restrito,PRODUTOS.PROD_SOMENTEACOMPANHANTE,produtos.gera_lmc,COD_VASILHAME,ncminvalido,",
    "produtos.PROD_VLVENDA_ATACADO,produtos.PROD_QT_ATACADO,produtos.PROD_BONUS,produtos.PROD_FICHAS,PRODUTOS.UNIDADE,"
    "produtos.nome_produto,produtos.qt_und,produtos.prod_promocao,produtos.prod_validadepromocao,produtos."
    "infadicional,",
    // The stock per package; a product without a package size shows its stock as it is.
    "(case when coalesce(produtos.qt_und,0)>0 then produtos.qt_estoque/produtos.qt_und else produtos.qt_estoque end)as "
    "qt_estoque,fotosproduto.foto,produtos.qt_und as QT_UND_1,produtos.cod_barras,produtos.cod_barras_caixa,"
    "produtos.cod_departamento,produtos.PROD_TIPOITEM,produtos.PROD_IMPRIMEFICHA,produtos.PROD_QTREFERENCIADA,"
    "produtos.NCM,produtos.STATUS from PRODUTOS",
    "left join fotosproduto on (fotosproduto.cod_produto=produtos.cod_produto)",
    "left join cad_preco on (cad_preco.cod_produto=produtos.cod_produto)",
    "where produtos.status='ATIVO'",
    "and ((fotosproduto.seq_produto=1) or (fotosproduto.seq_produto is null) )",
    "and produtos.cod_produto=:pBarras",
};

// Builds the query without opening it or binding its parameters; both are left to the caller.
TQuery* NamedQuery(TDatabase* db, const QString& name, std::initializer_list<const char*> lines)
{
    auto* q = new TQuery(db);
    q->Name = name;
    for (const char* line : lines) q->SQL.Add(QString::fromLatin1(line));
    return q;
}

} // namespace

namespace {
// A table of one key filtered to no row, its writes handed over to whoever saves them.
TTable* EmptyKeyTable(TDatabase* db, const QString& name, const QString& table, const QString& key)
{
    auto* t = new TTable(db);
    t->Name = name;
    t->TableName = table;
    t->IndexFieldNames = key;
    // For VENDA this reads NOTA_FISCAL=-1, so opening the table brings in no stored sale and it
    // serves as an empty buffer for new rows.
    t->SetFilter(key + QStringLiteral("=-1"));
    t->SetFiltered(true);
    t->SetUpdatesHandedOver(true);
    return t;
}
} // namespace

// The table collects edits of the sale's header but doesn't write them itself: posted changes go
// to the writer set below, which turns them into edits by key and stores them through
// `SaleDocumentSave`.
TTable* NewSaleTable(TDatabase* db)
{
    TTable* t =
        EmptyKeyTable(db, QStringLiteral("tbVendaMercado"), QStringLiteral("VENDA"), QStringLiteral("NOTA_FISCAL"));
    // One sale row, written by its key: the running totals of every line update it.
    t->UpdateMode = upWhereKeyOnly;
    // The writer keeps the `db` pointer and not a copy of the connection, so the database object
    // has to outlive the table.
    t->SetChangesWriter([db](const std::vector<TPendingChange>& changes) {
        SaleDocumentSave::StoreHeader(*db, SaleDocumentSave::HeaderEditsByKey(changes));
    });
    return t;
}

// Prepares a query the caller already has; `pID`, the sale's NOTA_FISCAL, is still to be bound
// before it is opened.
void SetUpLinesQuery(TSaleLinesQuery& q)
{
    q.Name = QStringLiteral("tbItens");
    for (const char* line : kItensSql) q.SQL.Add(QString::fromLatin1(line));
    q.RequestLive = true;
    q.UpdateMode = upWhereKeyOnly;
    // A view of the sale's lines: the line routines write them and it shows what they stored;
    // an edit, insert, post or delete of it is refused.
    q.SetUpdatesHandedOver(true);
    // Set after the updates are handed over: lines are changed through the line routines, and this
    // dataset has to be read again to show the result.
    q.SetViewOnly(true);
}

// Unlike the sale table, this one gets no changes writer here, so whoever fills the buffer has to
// collect its rows and save them.
TTable* NewReceiptsBuffer(TDatabase* db)
{
    return EmptyKeyTable(db, QStringLiteral("tbReceber"), QStringLiteral("RECEBER"), QStringLiteral("REC_CODIGO"));
}

// The name is a parameter so that more than one such query can exist under different names. The
// lines are added one by one because an array can't be passed as the initializer list `NamedQuery`
// takes.
TQuery* NewProductQuery(TDatabase* db, const QString& name)
{
    TQuery* q = NamedQuery(db, name, {});
    for (const char* line : kProdutoSql) q->SQL.Add(QString::fromLatin1(line));
    return q;
}

// `pCaixa` selects the scale settings by their `codigo` and has to be bound before opening.
TQuery* NewScaleQuery(TDatabase* db)
{
    return NamedQuery(db, QStringLiteral("qryBalanca"),
                      {"select * from cad_balanca", "where cad_balanca.codigo=:pCaixa"});
}

// Lists active employees only. `order by 2` sorts by the second column, the name, so a change in
// the order of the columns would change the sorting too.
TQuery* NewSellersQuery(TDatabase* db)
{
    return NamedQuery(db, QStringLiteral("qryVendedores"),
                      {"select funcionario.cod_funcionario,funcionario.nm_funcionario from funcionario",
                       "where funcionario.func_status='ATIVO'", "order by 2"});
}

// ---- Prints ------------------------------------------------------------------------------------

namespace {
// A printer group as the engine compares names: trailing spaces do not count.
QString PrinterName(QString name)
{
    while (name.endsWith(QLatin1Char(' '))) name.chop(1);
    // "COZINHA  " becomes "COZINHA". Leading spaces and letter case stay as they are, so "Cozinha"
    // and "COZINHA" count as two printers.
    return name;
}

// A line still to send: never marked (a mark of "N" is a mark), not cancelled (not even at 0),
// its product's group registered. Each with its key and its group's printer, null when none.
QList<std::pair<int, QString>> UnsentLines(TDatabase& db, int sale)
{
    // Works on a freshly loaded sale document, so both the printer passes and the line keys follow
    // the marks stored at the time of the call. A sale that can't be loaded gives an empty list,
    // the same as a sale with nothing to send.
    QList<std::pair<int, QString>> unsent;
    const std::optional<SaleDocument::TSaleDocument> document = SaleDocument::Load(db, sale);
    if (!document) return unsent;
    const QHash<int, SaleDocument::TLineNames> names = SaleDocument::LineNames(db, *document);
    for (const SaleDocument::TLine& l : document->Lines) {
        // A valid, non-null quantity is enough to count as cancelled, so a stored 0 drops the line
        // just as a 2 does.
        const bool cancelled = l.Qtdecancelada.isValid() && !l.Qtdecancelada.isNull();
        if (!l.VendaitemImprimiu.isNull() || cancelled) continue;
        // A line without an entry in the names, or whose group wasn't found, is left out
        // altogether. A found group without a printer still lets the line through, and the callers
        // decide what a missing printer means.
        const auto n = names.constFind(l.CodVendaitem);
        if (n != names.cend() && n->GrupoFound) unsent.append({l.CodVendaitem, n->GrupoImpressora});
    }
    return unsent;
}
} // namespace

QStringList TicketPrinterGroups(TDatabase& db, int sale)
{
    // One pass per printer, in name order; none for a group without a printer or of "NENHUMA".
    QMap<QString, QString> groups;
    // The map is keyed by the name without trailing spaces but keeps the name as stored. With
    // "BAR" on one line and "BAR  " on another, one pass results, under the spelling met first.
    // "NENHUMA" is recognised in either letter case.
    for (const auto& [key, printer] : UnsentLines(db, sale)) {
        const QString name = PrinterName(printer);
        if (name.isEmpty() || name.toUpper() == QLatin1String("NENHUMA") || groups.contains(name)) continue;
        groups.insert(name, printer);
    }
    // A QMap gives its values in key order, which is where the sorting by printer name comes from.
    return groups.values();
}

// Gives the keys of the lines that one ticket pass covers. Without a group it returns each unsent
// line, including those that have no printer; with a group, just the lines of that printer.
QList<int> UnsentLineKeys(TDatabase& db, int sale, const std::optional<QString>& group)
{
    QList<int> keys;
    // Both names lose their trailing spaces before the comparison, so a name returned by
    // `TicketPrinterGroups` finds its lines whichever spelling it carries. A null printer is ruled
    // out first, because as a QString it would compare equal to an empty group name.
    for (const auto& [key, printer] : UnsentLines(db, sale))
        if (!group || (!printer.isNull() && PrinterName(printer) == PrinterName(*group))) keys << key;
    return keys;
}

// Loads the sale once and takes instalments, rows and pizza columns from that one document, so
// they agree with each other. When the sale isn't found the result is empty and `instalments` is
// left untouched, so the caller shouldn't read a previous content as this sale's.
QList<TReceiptRow> ReceiptRows(TDatabase& db, const TReceiptQuery& rq, int sale, const QString& group,
                               bool pizzaColumns, QList<TInstalment>* instalments)
{
    const std::optional<SaleDocument::TSaleDocument> document = SaleDocument::Load(db, sale);
    if (!document) return {};
    if (instalments) *instalments = cadVendaMercadoCupom::ReceiptInstalments(*document);
    QList<TReceiptRow> rows =
        cadVendaMercadoCupom::ReceiptRows(rq, *document, SaleDocument::ReceiptNames(db, *document), group);
    // The pizza columns are filled in afterwards, on the finished rows, because the row builder is
    // shared with prints that don't need them.
    if (pizzaColumns)
        for (TReceiptRow& row : rows) {
            const QString name = row.NomeProduto.trimmed().toUpper();
            // The product name is compared in full, after trimming and upper-casing: " Pizza "
            // passes, while "PIZZA GRANDE" keeps its pizza columns empty.
            if (name != QLatin1String("PIZZA") && name != QLatin1String("PIZZA ENTREGA")) continue;
            // By the row's key: a reprint's row of several lines has none of its own.
            if (const SaleDocument::TLine* l = document->Line(row.CodVendaItem)) {
                row.PizzaTamanho = l->PizzaTamanho;
                row.PizzaBorda = l->PizzaBorda;
                row.PizzaSaborBorda = l->PizzaSaborborda;
                row.PizzaPromocional = l->PizzaPromocional;
                row.PizzaObs = l->PizzaObs;
                row.PizzaSabores = l->PizzaSabores;
            }
        }
    return rows;
}

// Copies the settings part of the receipt's input and nothing else; the rows, the instalments, the
// user, the time and the layout flags have to come from the caller. Company-wide settings and
// those of the station are read through two separate functions.
void ReceiptSettings(TReceiptInput& in, const TSetting& company, const TSetting& station)
{
    in.Detailed = company(QStringLiteral("EMPRESA_F7DETALHADO")) == QLatin1String("S");
    in.GroupTickets = company(QStringLiteral("EMPRESA_IMPRIME_GRUPO")) == QLatin1String("S");
    // An empty or non-numeric setting becomes 0, which means no margin; the same holds for the
    // lines to skip below.
    in.MarginLeft = station(QStringLiteral("ECF_MARGEM_ESQ")).toInt();
    in.Message = station(QStringLiteral("ECF_MSGCUPOM"));
    in.SkipLines = station(QStringLiteral("ECF_LINHAS_SALTAR")).toInt();
    in.ServiceCharge = station(QStringLiteral("ECF_COMISSAO")) == QLatin1String("S");
    in.ServicePercent = station(QStringLiteral("ECF_TAXA")).replace(u',', u'.').toDouble();
    in.Fantasia = company(QStringLiteral("FANTASIA"));
    in.Telefone = company(QStringLiteral("TELEFONE"));
    in.Cnpj = company(QStringLiteral("CNPJ"));
}

// Returns no value when the voucher was printed and the library's error text when a step failed,
// so an engaged result means failure even if its text is empty.
std::optional<QString> PrintVoucher(devices::TMp2032& lib, int model, const QString& logo, const QString& text,
                                    int product)
{
    // `VoucherModel` gives -1 when it names no model; the library then keeps the model it already
    // has.
    if (model >= 0) lib.ConfiguraModeloImpressora(model);
    // From here `ok` chains the steps: after the first one that doesn't return 1 the remaining
    // print commands are skipped. A logo that fails to print therefore leaves out the text, the
    // bar code and the cut as well.
    bool ok = lib.IniciaPorta(QStringLiteral("USB")) == 1;
    ok = ok && lib.ImprimeBitmap(logo, 0) == 1;
    ok = ok && lib.BematechTX(text) == 1;
    ok = ok && lib.ConfiguraCodigoBarras(50, 1, 2, 0, 20) == 1;
    ok = ok && lib.ImprimeCodigoBarrasCODABAR(QString::number(product)) == 1;
    // These lines come after the bar code and before the cut, so the paper moves on before the
    // guillotine works.
    ok = ok && lib.BematechTX(QStringLiteral(" \r\n \r\n \r\n.\r\n")) == 1;
    ok = ok && lib.AcionaGuilhotina(0) == 1;
    lib.HabilitaEsperaImpressao(1);
    // The error is fetched before the port is closed, so that closing can't replace it. The port
    // is closed on success and on failure alike, because the early steps don't return from the
    // function.
    const QString error = lib.LastError();
    lib.FechaPorta();
    if (ok) return std::nullopt;
    return error;
}

// Sends the slip first and the cut second, as two separate print jobs. Each of the two callbacks,
// when given, takes the place of the real printer for its own step.
void PrintSlip(const cadVendaMercadoLinha::TSlipJob& job,
               const std::function<void(const QString& port, const QByteArray& bytes)>& writeSlip,
               const std::function<void(const QString& printer)>& printCut)
{
    // A refused raw print throws, and the cut is then not sent. With `writeSlip` given there is no
    // result to check, so a failure there has to be thrown by the callback itself.
    if (writeSlip) writeSlip(job.Port, job.Bytes);
    else if (!Printer().PrintRaw(job.Port, job.Bytes, QStringLiteral("Produto Restrito")))
        throw rtl::Exception(Printer().LastError());
    if (!job.CutDocument) return;
    if (printCut) return printCut(job.CutPrinter);
    // The cut is a small text document of its own, sent to a printer that may differ from the
    // slip's port. The printer is chosen by name on the shared `Printer()` object.
    TPrinter& pr = Printer();
    pr.SetPrinterByName(job.CutPrinter);
    pr.PrintText(QStringLiteral("CORTAR"), QStringLiteral("."));
}

// Takes the address from the instalment with the highest number. A sale without receivables and
// one whose address is null both give an empty text.
QString LastReceivableAddress(TDatabase& db, int sale)
{
    const QString sql =
        QStringLiteral("select first 1 RECEBER_END_ENTREGA from RECEBER where NOTA_FISCAL=? order by PARCELA desc");
    return db.QueryValue(sql, {sale}).toString();
}

// Goes by the highest NFE_CODIGO in the whole table and not by the station. With no invoice the
// sale number is 0 and the customer isn't looked up; `Issued` isn't set on this path.
TStationSale LastInvoicedSale(TDatabase& db)
{
    TStationSale s;
    s.Sale = db.QueryValue(QStringLiteral("select cad_nfe.venda_notafiscal from cad_nfe where cad_nfe.nfe_codigo="
                                          "(select max(cad_nfe.nfe_codigo) from cad_nfe)"))
                 .toInt();
    if (s.Sale > 0)
        s.Customer =
            db.QueryValue(QStringLiteral("select venda.cod_cliente from venda where venda.nota_fiscal=?"), {s.Sale})
                .toInt();
    return s;
}

// Fills in the sale and whether it was issued, but not the customer. A station without a matching
// sale gets the result with its defaults.
TStationSale LastStationSale(TDatabase& db, int ecf)
{
    TQuery q(&db);
    q.SQL.SetText(cadVendaMercadoRules::LastSaleSql());
    q.ParamByName(QStringLiteral("pEcf")).SetAsInteger(ecf);
    q.Open();
    TStationSale s;
    if (q.IsEmpty()) return s;
    s.Sale = q.FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger();
    // A sale counts as issued as soon as NF_EMISSOR holds something other than spaces.
    s.Issued = !q.FieldByName(QStringLiteral("NF_EMISSOR"))->AsString().trimmed().isEmpty();
    return s;
}

// ---- Print queue -------------------------------------------------------------------------------

void QueueJob(TDatabase& db, const QString& user, int sale, const TJobRow& row)
{
    // An empty `SoImprime` is written as a typed null and not as an empty text, so the column
    // stays unset unless the routing asked for a value.
    db.ExecSQL(
        QStringLiteral("INSERT INTO CAD_FILA (FILA_USUARIO,FILA_NOTAFISCAL,FILA_TIPO,ECF_NRCAIXA,FILA_SOIMPRIME) "
                       "VALUES (?,?,?,?,?)"),
        {user, sale, row.Tipo, row.Caixa,
         row.SoImprime.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(row.SoImprime)});
}

// Lets the caller avoid a second 'F' row for the same sale and register. Jobs of other types and
// those of other registers don't count.
bool FiscalJobQueued(TDatabase& db, int sale, const QString& cash)
{
    const QString sql = QStringLiteral("select cad_fila.fila_notafiscal from cad_fila where cad_fila.fila_notafiscal=? "
                                       "and cad_fila.ecf_nrcaixa=? and cad_fila.fila_tipo='F'");
    // A found row gives a valid value, since the selected column equals the sale number just
    // searched for; no row gives an invalid one.
    return db.QueryValue(sql, {sale, cash}).isValid();
}

// ---- Header and delivery fields ----------------------------------------------------------------

std::optional<TDeliveryCustomer> DeliveryCustomer(TDatabase& db, int customer)
{
    // `value(0)` yields an empty list when the customer doesn't exist, so the check below covers
    // that case without touching a missing row. The fields are then read by position, and a change
    // in the column order has to be followed there.
    const QVariantList c =
        data::CachedRows(
            db,
            QStringLiteral("select clientes.nome_razao,clientes.endereco_residencial,clientes.nr_residencial,"
                           "clientes.bairro_residencial,cad_bairro.bairro_nome,"
                           "coalesce(clientes.celular,clientes.telefone_residencial) as telefone from clientes "
                           "left join cad_bairro on (cad_bairro.bairro_codigo=clientes.bairro_codigo) "
                           "where clientes.cod_cliente=?"),
            {customer})
            .value(0);
    if (c.isEmpty()) return std::nullopt;
    // The registered neighbourhood name (4) is handed over before the free text of the customer's
    // record (3), in reverse of their order in the statement.
    return TDeliveryCustomer{
        c[0].toString(),
        cadVendaMercadoRules::SearchAddress(c[1].toString(), c[2].toString(), c[4].toString(), c[3].toString()),
        c[5].toString()};
}

// Finds the delivery data of an earlier sale by phone; `sale` is passed on to the statement
// builder together with the phone forms. The payment and the change amount stay variants, so their
// interpretation is left to the caller.
std::optional<TLastDelivery> LastDelivery(TDatabase& db, const cadVendaMercadoRules::TPhoneForms& phones, int sale)
{
    TQuery q(&db);
    Apply(q, cadVendaMercadoRules::LastDeliverySql(phones, sale));
    q.Open();
    auto col = [&q](const char* n) { return q.FieldByName(QString::fromLatin1(n)); };
    // A sale without a delivery place counts as nothing found, since the address is what is to be
    // reused. The emptiness check has to come first, because there is no row to read otherwise.
    if (q.IsEmpty() || col("VENDA_ENTREGAR_LOCAL")->AsString().trimmed().isEmpty()) return std::nullopt;
    auto text = [&col](const char* n) { return col(n)->AsString(); };
    return TLastDelivery{cadVendaMercadoRules::FoundIdentification(text("NOTA_IDENTIFICACAO")),
                         text("VENDA_ENTREGAR_LOCAL"),
                         text("VENDA_ENTREGAR_PARA"),
                         col("BAIRRO_CODIGO")->AsInteger(),
                         text("BAIRRO_NOME"),
                         col("NOTA_FORMAPGTO_ENTREGA")->Value(),
                         col("NOTA_TROCOPARA")->Value()};
}

// Looks for the phone in the register instead of in past sales. A person without a street address
// gives no result, even though the name was found.
std::optional<TPhoneCustomer> PhoneCustomer(TDatabase& db, const cadVendaMercadoRules::TPhoneForms& phones)
{
    TQuery q(&db);
    Apply(q, cadVendaMercadoRules::RegisterPhoneSql(phones));
    q.Open();
    auto col = [&q](const char* n) { return q.FieldByName(QString::fromLatin1(n)); };
    if (q.IsEmpty() || col("ENDERECO_RESIDENCIAL")->AsString().trimmed().isEmpty()) return std::nullopt;
    TPhoneCustomer c;
    c.Name = col("NOME")->AsString();
    // Passes both the registered neighbourhood name and the free text of the record, so that the
    // address routine can choose between them.
    c.Address = cadVendaMercadoRules::RegisterAddress(
        col("ENDERECO_RESIDENCIAL")->AsString(), col("NR_RESIDENCIAL")->AsString(),
        col("REFERENCIA_RESIDENCIAL")->AsString(), col("BAIRRO_NOME")->AsString(),
        col("BAIRRO_RESIDENCIAL")->AsString());
    c.Neighbourhood = col("BAIRRO_CODIGO")->AsInteger();
    c.NeighbourhoodName = col("BAIRRO_NOME")->AsString();
    return c;
}

QList<cadVendaMercadoRules::TLastSale> LastSalesToPhone(TDatabase& db, const cadVendaMercadoRules::TPhoneForms& phones,
                                                        int sale)
{
    TQuery q(&db);
    Apply(q, cadVendaMercadoRules::LastSalesSql(phones, sale));
    q.Open();
    QList<cadVendaMercadoRules::TLastSale> sales;
    // Stops after three sales. Which three these are depends on the order the statement gives, so
    // with five matches the first three rows are returned.
    for (q.First(); !q.Eof() && sales.size() < 3; q.Next())
        sales << cadVendaMercadoRules::TLastSale{q.FieldByName(QStringLiteral("DT_VENDA"))->AsString(),
                                                 q.FieldByName(QStringLiteral("TOTAL_LIQUIDO"))->AsCurrency()};
    return sales;
}

// No value means that the card isn't registered; an empty text means that it is registered but has
// no kind. Callers have to keep the two apart.
std::optional<QString> RegisteredComandaKind(TDatabase& db, qint64 card)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("select cad_comanda.comanda_codigo,cad_comanda.comanda_tipo from cad_comanda"));
    q.SQL.Add(QStringLiteral("where comanda_numero=:pNumero"));
    // Bound as a 64-bit variant, so a long card number isn't cut to the range of an int.
    q.ParamByName(QStringLiteral("pNumero")).SetValue(QVariant(card));
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    return q.FieldByName(QStringLiteral("COMANDA_TIPO"))->AsString();
}

// True just for a stored "N" in BO_ORCAMENTO. An unknown number and a null column both become an
// empty text and so count as not closed. The search goes by the number NF, not by the key
// NOTA_FISCAL.
bool NumberedSaleClosed(TDatabase& db, int nf)
{
    return db.QueryValue(QStringLiteral("select venda.bo_orcamento from venda where venda.nf=:pNF"), {nf}).toString() ==
           QLatin1String("N");
}

// Goes from the internal key COD_PRODUTO to the visible CODIGO; an unknown product gives an empty
// text.
QString ProductCode(TDatabase& db, int product)
{
    return db
        .QueryValue(QStringLiteral("select produtos.codigo from produtos where produtos.cod_produto=:p"), {product})
        .toString();
}

// Finds active employees only, so the code of an inactive one gives an empty name here, whereas
// `EmployeeName` still resolves it.
QString SellerName(TDatabase& db, qint64 code)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("select cod_funcionario,nm_funcionario,pc_produto,pc_servico from funcionario"));
    q.SQL.Add(QStringLiteral("where cod_funcionario=:pCodigo"));
    q.SQL.Add(QStringLiteral("and funcionario.func_status='ATIVO'"));
    q.ParamByName(QStringLiteral("pCodigo")).SetValue(QVariant(code));
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NM_FUNCIONARIO"))->AsString();
}

// Builds the statement without running it. Without a city it offers the neighbourhoods that have
// no city code; with one it offers those and the city's own.
TLookupStatement NeighbourhoodLookup(const QString& search, const QString& city)
{
    const FuncoesU::TLookupSelect select = FuncoesU::BuildLookupSelectSql(
        search, QStringLiteral("CAD_BAIRRO"), QStringLiteral("BAIRRO_CODIGO"), QStringLiteral("BAIRRO_NOME"),
        QStringLiteral("BAIRRO_VLTAXA"), QStringLiteral("VALOR"), QStringLiteral("BAIRRO_STATUS"),
        city.isEmpty() ? QStringLiteral("and CAD_BAIRRO.COD_IBGE IS NULL")
                       : QStringLiteral("and (CAD_BAIRRO.COD_IBGE IS NULL OR CAD_BAIRRO.COD_IBGE = :pCidade)"));
    TLookupStatement s{{select.SQL, select.Params}, select.ValueField};
    // `pCidade` is added under the same condition that put it in the text, so that no value is
    // bound for a parameter the statement lacks.
    if (!city.isEmpty()) s.Text.Params << qMakePair(QStringLiteral("pCidade"), QVariant(city));
    return s;
}

// Each code is enclosed in dollar signs, for example "$12$". A search for that text can't match
// inside "$112$", as a search for a bare 12 would.
QStringList AutomaticNfceCardIssuers(TDatabase& db)
{
    QStringList out;
    for (const QVariantList& r : data::CachedRows(db, QStringLiteral("select clientes.cod_cliente from clientes where "
                                                                     "clientes.cli_admcartao='S' and "
                                                                     "clientes.cli_status='ATIVO' and "
                                                                     "clientes.cli_nfceautomatico='S'")))
        out << QStringLiteral("$") + r.value(0).toString() + QStringLiteral("$");
    return out;
}

// ---- Customer identification -------------------------------------------------------------------

rtl::Currency MonthlyLimit(TDatabase& db, int customer)
{
    // A null limit and an unknown customer both come out as 0, so the caller can't tell them apart
    // from a limit of 0.
    return rtl::Currency(
        db.QueryValue(
              QStringLiteral("select clientes.cli_vl_limite_mensal from clientes where clientes.cod_cliente=:p"),
              {customer})
            .toDouble());
}

// Adds up the receivables that are not received and carry no status. A sum over no rows is null in
// SQL and becomes 0 here.
rtl::Currency OpenDebt(TDatabase& db, int customer)
{
    const QString sql = QStringLiteral("select sum(receber.vl_parcela) as debito from receber where "
                                       "receber.cod_cliente=? and receber.bo_recebida='N' and receber.status is null");
    return rtl::Currency(db.QueryValue(sql, {customer}).toDouble());
}

bool CustomerPriceList(TDatabase& db, int customer)
{
    TQuery c(&db);
    c.SQL.Add(QStringLiteral("SELECT CLIENTES.PRECOPRODUTO FROM CLIENTES WHERE CLIENTES.COD_CLIENTE=:pCliente"));
    c.ParamByName(QStringLiteral("pCliente")).SetAsInteger(customer);
    c.Open();
    // 1 or more means that the customer has a price list; 0 and an unknown customer mean none.
    return !c.IsEmpty() && c.FieldByName(QStringLiteral("PRECOPRODUTO"))->AsInteger() >= 1;
}

// No value stands for an unknown customer, while an empty text is a customer without a trade name.
std::optional<QString> CustomerTradeName(TDatabase& db, int customer)
{
    TQuery c(&db);
    c.SQL.Add(QStringLiteral("select clientes.cod_cliente,clientes.fantasia from clientes where"));
    c.SQL.Add(QStringLiteral("clientes.cod_cliente=:pCodigo"));
    c.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(customer);
    c.Open();
    if (c.IsEmpty()) return std::nullopt;
    return c.FieldByName(QStringLiteral("FANTASIA"))->AsString();
}

namespace {
// Returns the first column of the first row, or 0 when there is no row. The callers below use 0 in
// the sense of nothing found, which works as long as the statement doesn't yield a real 0.
int FirstInteger(TDatabase& db, const cadVendaMercadoRules::TSqlText& text)
{
    TQuery q(&db);
    Apply(q, text);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0)->AsInteger();
}
} // namespace

// Looks up a single bound with the statement that fits the way the customer was identified, then
// leaves the choice of the number to the rules. Both bound arguments receive this one value.
int IdentifiedBillNumber(TDatabase& db, bool byFingerprint, int current, bool headerVisible, bool onlyTables,
                         int partnerCash)
{
    // The lowest number is asked for only while the header is visible and the screen isn't
    // restricted to tables; this one flag is shared by both statements.
    const bool lowest = headerVisible && !onlyTables;
    const int bound =
        FirstInteger(db, byFingerprint ? cadVendaMercadoRules::FingerprintBillNumberSql(lowest, partnerCash)
                                       : cadVendaMercadoRules::NameBillNumberSql(lowest, onlyTables, partnerCash));
    return cadVendaMercadoRules::IdentifiedBillNumber(current, byFingerprint ? -1 : 1, headerVisible, onlyTables, bound,
                                                      bound);
}

// Looks for another open sale to merge from and gives its number, or 0 when there is none. The
// current sale is excluded so that it can't be merged into itself.
int MergeSource(TDatabase& db, bool byComanda, qint64 key, int current)
{
    cadVendaMercadoRules::TSqlText source = cadVendaMercadoRules::MergeSourceSql(byComanda, key);
    // The condition goes in before the last line of the statement, not at its end: with four lines
    // it becomes the fourth and the old last line the fifth. This relies on the last line being
    // something that follows the conditions, and on a WHERE standing above it.
    source.Lines.insert(source.Lines.size() - 1, QStringLiteral("and venda.nota_fiscal<>:pAtual"));
    source.Params << qMakePair(QStringLiteral("pAtual"), QVariant(current));
    return FirstInteger(db, source);
}

// There are three outcomes: a user number with an empty message, number 0 with a message to show,
// and no value when the library threw an exception. The last case covers a library or fingerprint
// file that can't be used.
std::optional<TFingerprintMatch> MatchFingerprint(const QString& folder)
{
    const QString notConnected = QStringLiteral("Aparelho biométrico não conectado!");
    const QString failed = QStringLiteral("Falha no reconhecimento!");
    try {
        devices::TNBioBSP bio;
        // The stored prints are loaded before the device is opened. With no folder the capture
        // still takes place, but the result further down is then a failed recognition.
        if (!folder.isEmpty()) bio.IndexSearch.LoadDBFromFile(ClientesDigitais::TFingerprintFiles(folder).Isdb());
        bio.Device.Open(255);
        if (bio.Device.ErrorCode != devices::bioNone) return TFingerprintMatch{0, notConnected};
        bio.Extraction.Capture(1);
        if (bio.Extraction.ErrorCode != devices::bioNone) {
            // The device is closed on this path too, since it was opened successfully above and
            // would otherwise stay open for the next attempt.
            bio.Device.Close(255);
            return TFingerprintMatch{0, notConnected};
        }
        // The search works on the print already captured, so the device can be released before it.
        bio.Device.Close(255);
        bio.IndexSearch.IdentifyUser(bio.Extraction.TextEncodeFIR, 7);
        if (bio.IndexSearch.ErrorCode != devices::bioNone || folder.isEmpty()) return TFingerprintMatch{0, failed};
        return TFingerprintMatch{bio.IndexSearch.UserID, QString()};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// ---- The sale record ---------------------------------------------------------------------------

TSaleKeys NewSaleKeys(TDatabase& db)
{
    // Takes both numbers from Firebird generators, which work outside transactions: each call uses
    // up a number, and a sale abandoned later leaves a gap instead of giving it back. Two stations
    // calling at once get different numbers.
    TSaleKeys k;
    k.NotaFiscal =
        db.QueryValue(
              QStringLiteral("SELECT FIRST 1 cast(GEN_ID(GEN_VENDA_ID,1) as integer) AS NOVOID FROM RDB$DATABASE"))
            .toInt();
    // A result of 0, which is also what a missing value converts to, is replaced by 1 for the key.
    // `Nf` has no such replacement.
    if (k.NotaFiscal == 0) k.NotaFiscal = 1;
    k.Nf = db.QueryValue(
                 QStringLiteral("select FIRST 1 CAST(gen_id(GEN_NF_ID,1) AS INTEGER) AS SEQUENCIA from RDB$DATABASE"))
               .toInt();
    return k;
}

// ---- Compositions of the item list ----------------------------------------------------------------

namespace {
// Returns one text per requested column, in the same order. A column the dataset lacks gives an
// empty entry instead of being skipped, so positions still match the list of names.
QStringList ColumnTexts(TQuery& q, const QStringList& columns)
{
    QStringList out;
    for (const QString& c : columns) {
        TField* f = q.FindField(c);
        out << (f ? f->AsString() : QString());
    }
    return out;
}
QString ColumnText(TQuery& q, const QString& column) { return ColumnTexts(q, {column}).first(); }
} // namespace

// Borrows the caller's query and closes it at both ends, so one query can read many compositions
// in a row. `Found` tells a line without a composition from one whose columns are empty.
cadVendaMercadoRules::TDishRow ReadDish(TQuery& q, int sale, int line)
{
    using namespace cadVendaMercadoRules;
    q.Close();
    q.SQL.Clear();
    // The select list runs over two lines of text, which is why this one ends in a comma. The
    // column names come from the same lists that are used for reading below, so the statement and
    // the reading can't drift apart.
    q.SQL.Add(QStringLiteral("SELECT MACARRAO_CODIGO,MACARRAO_QTDE,") + PastaColumns().join(QLatin1Char(',')) +
              QLatin1Char(',') + SauceColumns().join(QLatin1Char(',')) + QLatin1Char(','));
    q.SQL.Add(IngredientColumns().join(QLatin1Char(',')) + QStringLiteral(",MACARRAO_TAMANHO,MACARRAO_OBS"));
    q.SQL.Add(QStringLiteral("FROM CAD_MACARRAO"));
    q.SQL.Add(QStringLiteral("WHERE CAD_MACARRAO.NOTA_FISCAL=:pVenda"));
    q.SQL.Add(QStringLiteral("AND CAD_MACARRAO.COD_VENDAITEM=:pVendaitem"));
    q.ParamByName(QStringLiteral("pVenda")).SetAsInteger(sale);
    q.ParamByName(QStringLiteral("pVendaitem")).SetAsInteger(line);
    q.Open();
    TDishRow dish;
    dish.Found = !q.IsEmpty();
    if (dish.Found) {
        dish.Pastas = ColumnTexts(q, PastaColumns());
        dish.Sauces = ColumnTexts(q, SauceColumns());
        dish.Ingredients = ColumnTexts(q, IngredientColumns());
        dish.Size = ColumnText(q, QStringLiteral("MACARRAO_TAMANHO"));
        dish.Observation = ColumnText(q, QStringLiteral("MACARRAO_OBS"));
    }
    q.Close();
    return dish;
}

// Works like `ReadDish` but searches by the cup's own code, so the sale and its line aren't
// needed.
cadVendaMercadoRules::TCupRow ReadCup(TQuery& q, int cupCode)
{
    using namespace cadVendaMercadoRules;
    q.Close();
    q.SQL.Clear();
    // The observation as its first 500 characters: a cast of a longer text fails.
    q.SQL.Add(QStringLiteral("SELECT CAD_ACAI.*,SUBSTRING(ACAI_OBS FROM 1 FOR 500) as ACAI_OBS2"));
    q.SQL.Add(QStringLiteral("FROM CAD_ACAI"));
    q.SQL.Add(QStringLiteral("WHERE CAD_ACAI.ACAI_CODIGO=:pID"));
    q.ParamByName(QStringLiteral("pID")).SetAsInteger(cupCode);
    q.Open();
    TCupRow cup;
    cup.Found = !q.IsEmpty();
    if (cup.Found) {
        cup.Type = ColumnText(q, QStringLiteral("ACAI_TIPO"));
        cup.Size = ColumnText(q, QStringLiteral("ACAI_TAMANHO"));
        // Adds one list of texts per block, in the order of `CupBlocks()`; the position is what
        // links a list to its block.
        for (const TCupBlock& b : CupBlocks()) cup.Blocks << ColumnTexts(q, b.Columns);
        cup.Observation = ColumnText(q, QStringLiteral("ACAI_OBS2")).left(500);
    }
    q.Close();
    return cup;
}

namespace {
using cadVendaMercadoRules::TItemView;
// The columns the list reads of a line, by their member.
const std::pair<QString TItemView::*, const char*> kItemTexts[] = {
    {&TItemView::Codigo, "CODIGO"},
    {&TItemView::Servico, "SERVICO"},
    {&TItemView::Observacao, "VENDAITEM_OBSERVACAO"},
    {&TItemView::Printed, "VENDAITEM_IMPRIMIU"},
    {&TItemView::PizzaTamanho, "PIZZA_TAMANHO"},
    {&TItemView::PizzaBorda, "PIZZA_BORDA"},
    {&TItemView::PizzaSaborBorda, "PIZZA_SABORBORDA"},
    {&TItemView::PizzaObs, "PIZZA_OBS"},
    {&TItemView::PizzaPromocional, "PIZZA_PROMOCIONAL"},
};
// `ItemSelect` writes the columns of these tables in sequence and `ItemOfRow` reads them back by
// position. A column added to a table is therefore picked up on both sides, but changing the order
// of the tables means changing both functions. A null key arrives as 0.
const std::pair<int TItemView::*, const char*> kItemKeys[] = {
    {&TItemView::NotaFiscal, "NOTA_FISCAL"},
    {&TItemView::CodVendaItem, "COD_VENDAITEM"},
    {&TItemView::AcaiCodigo, "ACAI_CODIGO"},
    {&TItemView::BonusEmployee, "COD_FUNCIONARIO_BONUS"},
};
// Read as doubles; a null arrives as 0.
const std::pair<double TItemView::*, const char*> kItemNumbers[] = {
    {&TItemView::Qtde, "QTDE"},
    {&TItemView::VlUnit, "VL_UNIT"},
    {&TItemView::PcComissao, "PC_COMISSAO"},
    {&TItemView::QtdeCancelada, "QTDECANCELADA"},
};

// Read after those three: the amounts, the start, the seller and the flavours.
const char* const kItemOthers[] = {"VL_VENDIDO",   "DESCONTO",     "INICIO",       "COD_FUNCIONARIO", "PIZZA_SABOR1",
                                   "PIZZA_SABOR2", "PIZZA_SABOR3", "PIZZA_SABOR4", "PIZZA_SABOR5"};

// The statement of a sale's lines: the same condition as the screen's line dataset, so that the
// lines come in its order.
QString ItemSelect(bool oneLine)
{
    // Gives 26 columns: 9 texts at positions 0 to 8, 4 keys up to 12, 4 numbers up to 16, and then
    // the 9 others, with the five flavours last at 21 to 25.
    QStringList columns;
    for (const auto& c : kItemTexts) columns << QString::fromLatin1(c.second);
    for (const auto& c : kItemKeys) columns << QString::fromLatin1(c.second);
    for (const auto& c : kItemNumbers) columns << QString::fromLatin1(c.second);
    for (const char* c : kItemOthers) columns << QString::fromLatin1(c);
    return QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) +
           QStringLiteral(" FROM VENDAITEM WHERE VENDAITEM.NOTA_FISCAL=?") +
           (oneLine ? QStringLiteral(" AND VENDAITEM.COD_VENDAITEM=?") : QString());
}

TItemView ItemOfRow(TDatabase& db, const QVariantList& row)
{
    int n = 0;
    // Each call moves on by one column, so the statements below have to stay in the order of the
    // select. Past the end of the row it returns an invalid value instead of failing.
    const auto next = [&row, &n] { return row.value(n++); };
    TItemView i;
    for (const auto& c : kItemTexts) i.*c.first = next().toString();
    for (const auto& c : kItemKeys) i.*c.first = next().toInt();
    for (const auto& c : kItemNumbers) i.*c.first = next().toDouble();
    i.VlVendido = rtl::Currency(next().toDouble());
    i.Desconto = rtl::Currency(next().toDouble());
    i.Inicio = next().toDouble();
    // The name costs a further lookup, which is skipped for a line without a seller. The flavours
    // take up whatever columns remain after this one, so a column appended to the select would end
    // up among them.
    if (const int seller = next().toInt(); seller > 0) i.Seller = EmployeeName(db, seller);
    while (n < row.size()) i.PizzaSabores << next().toString();
    return i;
}
} // namespace

QList<cadVendaMercadoRules::TItemView> SaleItems(TDatabase& db, int sale, const QList<int>& lines)
{
    // Prepared once per connection: every stored line is read back for the list.
    QList<TItemView> items;
    // An empty list of keys means the whole sale, not nothing.
    if (lines.isEmpty())
        for (const QVariantList& row : data::CachedRows(db, ItemSelect(false), {sale})) items << ItemOfRow(db, row);
    // Lines come in the order of the keys given. A key that no longer exists in this sale is left
    // out, and a key given twice is read twice.
    for (int line : lines)
        if (const QVariantList row = data::CachedRow(db, ItemSelect(true), {sale, line}); !row.isEmpty())
            items << ItemOfRow(db, row);
    return items;
}

// Has two modes: a reload rebuilds the list from stored lines, while otherwise the lines just
// posted are described. Both add the composition of a pasta or cup line directly below its item.
TListedLines ListedLines(TDatabase& db, const QList<cadVendaMercadoRules::TItemView>& items, const TListSettings& s)
{
    using namespace cadVendaMercadoRules;
    TListedLines out;
    // One query is shared by both composition readers; this works because each closes it before
    // and after use.
    TQuery compositions(&db);
    const QString business = s.Company(QStringLiteral("EMPRESA_RAMOATIVIDADE"));
    const bool bonusNames = s.Company(QStringLiteral("EMPRESA_COMISSAO_PDV")) == QLatin1String("S");
    cadVendaMercadoRules::TListContext ctx;
    ctx.Market = business == QLatin1String("MERCADO");
    // For lines just posted the bonus employee comes from the caller and holds for the whole call;
    // on a reload it is looked up line by line.
    if (!s.Reload) ctx.BonusEmployee = s.BonusEmployee;
    for (const TItemView& item : items) {
        if (s.Reload) {
            // Cleared for each line, so that a line without a bonus employee doesn't show the name
            // of the line before it.
            ctx.BonusEmployee.clear();
            // The name goes to the line's context and also to the result, where the last one found
            // remains after the loop.
            if (bonusNames && item.BonusEmployee >= 1)
                ctx.BonusEmployee = *(out.BonusEmployee = EmployeeName(db, item.BonusEmployee));
            out.Lines << ReloadLines(item, ctx);
        } else {
            // Set by cancelled lines only. With several of them the last decides, and without one
            // the field keeps its default.
            if (item.Cancelled()) out.Restricted = ProductRestricted(db, item.Codigo.toInt());
            out.Lines << PostedLines(item, ctx);
        }
        if (IsPastaLine(item.Servico, business))
            out.Lines << PastaLines(ReadDish(compositions, item.NotaFiscal, item.CodVendaItem), s.Margin);
        if (IsCupLine(item.Servico, business)) out.Lines << CupLines(ReadCup(compositions, item.AcaiCodigo));
    }
    const TItemView last = items.isEmpty() ? TItemView{} : items.last();
    // A reload whose last line has neither description nor value shows the register open.
    if (!s.Reload || !last.Servico.isEmpty() || last.VlVendido != rtl::Currency()) out.Panel = LastLinePanel(last);
    return out;
}

void MarkTableFree(TDatabase& db, int sale)
{
    // The commit comes after the flip, so an exception from the flip leaves this function before
    // anything is committed.
    TTransactionGuard guard(&db, QStringLiteral("PDV: mesa ocupada/desocupada"));
    SaleDocumentSave::FlipTableFree(db, sale);
    guard.Commit();
}

// Returns the initial columns without writing them. The keys NOTA_FISCAL and NF aren't among them
// and have to be added by the caller, for instance from `NewSaleKeys`.
SaleLines::TColumns NewSaleColumns(const TNewSale& n)
{
    SaleLines::TColumns c;
    auto set = [&c](const char* column, const QVariant& v) { c.append({QString::fromLatin1(column), v}); };
    // Added to `Now` below, where one unit is one day: with 10 the offer is valid until the same
    // time of day ten days later. An empty setting gives 0, so the validity ends at the moment of
    // the sale.
    const int validityDays = n.Company(QStringLiteral("EMPRESA_VALIDADEORC")).toInt();
    // A code of 0 or less stands for none, and the column is then left out instead of being stored
    // as 0. The seller and the department follow the same rule.
    if (n.Ecf > 0) set("ECF_CODIGO", n.Ecf);
    if (n.Seller > 0) set("COD_FUNCIONARIO_VENDEDOR", n.Seller);
    set("VENDA_ENTREGAR", cadVendaMercadoRules::SaleKindOf(n.Company(QStringLiteral("EMPRESA_RAMOATIVIDADE"))));
    set("VENDA_BEBIDA", QStringLiteral("N"));
    set("USUARIO_CODIGO", n.User);
    set("VALIDADE_ORC", QVariant::fromValue(rtl::DateTimeToQDateTime(n.Now + validityDays)));
    // The totals start at 0 and not at null, because in SQL adding to a null gives null again.
    for (const char* column :
         {"TOTAL_BRUTO", "NOTA_TOTALCANCELADO", "TOTAL_DESCONTO", "PC_DESCONTO", "TOT_ITENS", "TOT_COMISSAO",
          "NOTA_BC_ICMS", "NOTA_VL_ICMS", "NOTA_BC_ICMS_SUBST", "NOTA_VL_ICMS_SUBST", "NOTA_VL_IPI", "NOTA_VL_FRETE",
          "NOTA_VL_SEGURO", "NOTA_VL_OUTRAS_DESP", "TOTAL_LIQUIDO", "NOTA_TOT_REC_PARCIAL"})
        set(column, 0.0);
    set("BO_ORCAMENTO", QString(""));
    set("FRETE", QStringLiteral("1 - POR CONTA DO DESTINATÁRIO/REMETENTE"));
    set("COD_CLIENTE", n.Company(QStringLiteral("EMPRESA_COD_CONSUMIDOR")).toInt());
    set("COD_CFOP", n.Company(QStringLiteral("COD_CFOP")));
    set("STATUS_NOTA", QStringLiteral("ORÇAMENTO PDV"));
    set("ENTRADA_SAIDA", QStringLiteral("SAÍDA"));
    set("STATUS", QStringLiteral("NORMAL"));
    set("TIPO_NOTA", QStringLiteral("NORMAL"));
    // Both are needed: the setting that departments are kept per register, and a department on
    // this one.
    if (n.Company(QStringLiteral("CAIXA_DEPARTAMENTO")) == QLatin1String("S") && n.Department > 0)
        set("COD_DEPARTAMENTO", n.Department);
    set("DT_VENDA", QVariant::fromValue(rtl::DateTimeToQDateTime(n.Now)));
    return c;
}

// Returned as a variant so that a sale without a number isn't mistaken for one with number 0.
QVariant StoredNf(TDatabase& db, int sale)
{
    return db.QueryValue(QStringLiteral("select nf from venda where nota_fiscal=?"), {sale});
}

// Gives the warning text, or an empty text when the count is 0.
QString TableWarning(TDatabase& db, const cadVendaMercadoRules::TOpenSaleSearch& s, const QString& tableCaption)
{
    const QString table = QString::number(s.LookupTable);
    TQuery count(&db);
    Apply(count, cadVendaMercadoRules::TableWarningSql(s, table));
    count.Open();
    // Read without checking for a row, so the statement has to yield one even when nothing
    // matches, as a count without grouping does.
    const int n = count.Fields(0)->AsInteger();
    return n > 0 ? cadVendaMercadoRules::TableWarningText(n, tableCaption, table) : QString();
}

// Fetches at most one row; a valid value already proves that the table isn't empty.
bool HasCostGroups(TDatabase& db)
{
    return db.QueryValue(QStringLiteral("Select first 1 1 from grupocusto")).isValid();
}

// ---- Closing signals ---------------------------------------------------------------------------

void SignalSales(TDatabase& db, int cash, const QList<int>& sales)
{
    // Deleting and inserting share one transaction, so another register doesn't see the old
    // signals gone before the new ones are there. An empty list of sales simply removes this
    // register's signals. The insert names no FECHOUVENDA_ID, though `ReadSignals` goes by it, so
    // that number has to come from the database.
    TTransactionGuard guard(&db, QStringLiteral("PDV: sinais das vendas abertas"));
    db.ExecSQL(QStringLiteral("delete from cad_fechouvenda where FECHOUVENDA_CAIXA=:p1"), {cash});
    for (int sale : sales)
        db.ExecSQL(
            QStringLiteral("INSERT INTO CAD_FECHOUVENDA (FECHOUVENDA_CODIGO,FECHOUVENDA_CAIXA) VALUES (:p1,:p2)"),
            {sale, cash});
    guard.Commit();
}

// Reads the signals newer than `lastId`. The caller has to pass the returned `LastId` next time,
// or it will see the same signals again.
TSignals ReadSignals(TDatabase& db, int lastId, int sale, int ownCash)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("SELECT CAD_FECHOUVENDA.FECHOUVENDA_CODIGO,CAD_FECHOUVENDA.FECHOUVENDA_CAIXA,"
                             "CAD_FECHOUVENDA.FECHOUVENDA_ID FROM CAD_FECHOUVENDA"));
    q.SQL.Add(QStringLiteral("WHERE CAD_FECHOUVENDA.FECHOUVENDA_ID>:pUltimo"));
    q.SQL.Add(QStringLiteral("ORDER BY 3"));
    q.ParamByName(QStringLiteral("pUltimo")).SetAsInteger(lastId);
    q.Open();
    // Starting from `lastId` keeps the number unchanged when there are no new rows.
    TSignals s{lastId, false};
    // Example: `lastId` 40, sale 7, own register 1. Row 41 (sale 7, register 2) sets
    // `ClosedElsewhere`, and row 42 (sale 9, register 1) just moves `LastId` to 42. The loop
    // doesn't stop at a match, because the rows after it would then be read again.
    for (q.First(); !q.Eof(); q.Next()) {
        s.LastId = std::max(s.LastId, q.FieldByName(QStringLiteral("FECHOUVENDA_ID"))->AsInteger());
        if (q.FieldByName(QStringLiteral("FECHOUVENDA_CODIGO"))->AsInteger() == sale &&
            q.FieldByName(QStringLiteral("FECHOUVENDA_CAIXA"))->AsInteger() != ownCash)
            s.ClosedElsewhere = true;
    }
    return s;
}

// Serves as a starting point for `ReadSignals`, so that signals from before the start are passed
// over. An empty table gives 0.
int NewestSignal(TDatabase& db)
{
    return db.QueryValue(QStringLiteral("select coalesce(max(FECHOUVENDA_ID),0) from CAD_FECHOUVENDA")).toInt();
}

// Removes the signals this register set itself; those of the others stay.
void ClearSignals(TDatabase& db, int cash)
{
    db.ExecSQL(QStringLiteral("delete from cad_fechouvenda where FECHOUVENDA_CAIXA=?"), {cash});
}

// Resolves an employee of whatever status, so older lines still show their seller. An unknown key
// gives an empty name.
QString EmployeeName(TDatabase& db, int employee)
{
    return data::CachedValue(db, QStringLiteral("select NM_FUNCIONARIO from funcionario where cod_funcionario=?"),
                             {employee})
        .toString();
}

// Searches by the visible CODIGO, not by the key COD_PRODUTO. An unknown product counts as not
// restricted.
bool ProductRestricted(TDatabase& db, int code)
{
    return db.QueryValue(QStringLiteral("select produtos.restrito from produtos where produtos.codigo=?"), {code})
               .toString() == QLatin1String("S");
}

QString UserLogin(TDatabase& db, int user)
{
    return data::CachedValue(db, QStringLiteral("select LOGIN from USUARIOS where CODIGO=?"), {user}).toString();
}

void LogProductStatement()
{
    // The file is overwritten each time and so holds just the latest statement. If it can't be
    // opened nothing is written and no error is raised.
    QFile f(win::DataRoot() + QStringLiteral("/busca.txt"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(SaleLines::ProductRowStatement().toUtf8() + '\n');
}

QString CustomerName(TDatabase& db, int customer)
{
    return db.QueryValue(QStringLiteral("select nome_razao from clientes where cod_cliente=?"), {customer}).toString();
}

QStringList PriceTableLines(double price)
{
    QStringList lines;
    // Gives the totals for 1 to 20 units, with the count padded to two digits. At a price of 1.25
    // the fourth line starts with "04 = " and shows five with two decimals.
    for (int n = 1; n <= 20; ++n)
        lines << QStringLiteral("%1 = ").arg(n, 2, 10, QLatin1Char('0')) +
                     rtl::FormatFloat(QStringLiteral("########0.00"), price * n);
    return lines;
}

// Turns a line plan into the two columns of the price table. A refused product still shows its
// name, unless it wasn't found at all.
cadVendaMercadoHandOver::TPriceTable PriceTableOf(const SaleLines::TLinePlan& plan)
{
    cadVendaMercadoHandOver::TPriceTable t;
    if (plan.Refusal != SaleLines::TRefusal::NotFound) t.ProductName = plan.Product.Nome;
    // For a refused plan the twenty lines are still made, with a price of 0, so both columns keep
    // their ten lines.
    const QStringList lines = PriceTableLines(plan.Refused() ? 0 : plan.ListPrice);
    t.List1 = lines.mid(0, 10);
    t.List2 = lines.mid(10, 10);
    return t;
}

void PrependCall(const QString& file, const QString& line)
{
    QStringList lines;
    // A missing file starts as an empty list, so the first call creates it.
    if (QFile::exists(file)) lines = rtl::LoadFromFile(file);
    lines.prepend(line);
    // The whole file is rewritten for each new line, which ends up on top. Characters that don't
    // exist in Windows-1252 can't be kept.
    rtl::SaveToFile(lines, file, rtl::TEncoding::Windows1252);
}

// ---- Cash session ------------------------------------------------------------------------------

QList<cadVendaMercadoRules::TSessionRow> SessionConflicts(TDatabase& db, bool otherUsers, int user, const QString& cash)
{
    // The register number is filled in only when the user's own sessions are searched; with
    // `otherUsers` set that field stays empty and the login tells the rows apart.
    TQuery q(&db);
    Apply(q, cadVendaMercadoRules::SessionConflictSql(otherUsers, user, cash));
    q.Open();
    QList<cadVendaMercadoRules::TSessionRow> rows;
    for (q.First(); !q.Eof(); q.Next())
        rows << cadVendaMercadoRules::TSessionRow{
            q.FieldByName(QStringLiteral("LOGIN"))->AsString(),
            rtl::DateTimeToStr(q.FieldByName(QStringLiteral("FECHAMENTO_ABERTURA"))->AsDateTime()),
            otherUsers ? QString() : q.FieldByName(QStringLiteral("CAIXA_NRCAIXA"))->AsString()};
    return rows;
}

void OpenCashSession(TDatabase& db, int user, const QString& cash, const QDateTime& now)
{
    TQuery change(&db);
    Apply(change, cadVendaMercadoRules::OpeningChangeSql(cash, user));
    change.Open();
    // The opening change comes from the statement's first column, and 0 is used when it finds no
    // row.
    const double opening = change.IsEmpty() ? 0 : change.Fields(0)->AsFloat();
    change.Close();
    // The eleven counted amounts start at 0; the initial change and the opening time are the last
    // two values bound. The order of the values has to follow that of the columns.
    db.ExecSQL(QStringLiteral("INSERT INTO CAD_FECHAMENTO "
                              "(USUARIO_CODIGO,CAIXA_NRCAIXA,FECHAMENTO_DINHEIRO,FECHAMENTO_MOEDA,FECHAMENTO_CHEQUE,"
                              "FECHAMENTO_CARTAO,FECHAMENTO_APRAZO,FECHAMENTO_PERMUTA,FECHAMENTO_DEPOSITO,FECHAMENTO_"
                              "CONTADORMAQ,FECHAMENTO_ONLINE,"
                              "FECHAMENTO_CONTRAVALE,FECHAMENTO_TROCO,FECHAMENTO_TROCOINICIAL,FECHAMENTO_ABERTURA) "
                              "VALUES (?,?,0,0,0,0,0,0,0,0,0,0,0,?,?)"),
               {user, cash, opening, now});
}

rtl::Currency CashInDrawerSince(TDatabase& db, int user, rtl::TDateTime opened, rtl::TDateTime now)
{
    TQuery q(&db);
    Apply(q, cadVendaMercadoRules::CashLimitSql(user));
    // The period is bound after `Apply`, because `Apply` replaces the statement and sets just the
    // parameters the rules supply.
    q.ParamByName(QStringLiteral("pData1")).SetAsDateTime(opened);
    q.ParamByName(QStringLiteral("pData2")).SetAsDateTime(now);
    q.Open();
    // The sums are handed over as raw values, which leaves the treatment of nulls, as from a
    // period without movements, to `CashInDrawer`.
    return cadVendaMercadoRules::CashInDrawer(
        q.FieldByName(QStringLiteral("FUNDOS"))->Value(), q.FieldByName(QStringLiteral("SANGRIA_DINHEIRO"))->Value(),
        q.FieldByName(QStringLiteral("DINHEIRO"))->Value(), q.FieldByName(QStringLiteral("DEVOLUCAO"))->Value());
}

namespace {
// An empty folder means the current directory of the process.
QString ConfigIniPath(const QString& folder)
{
    return QDir(folder.isEmpty() ? QDir::currentPath() : folder).filePath(QStringLiteral("config.ini"));
}
} // namespace

// No value means that there is no config.ini. If the file exists but lacks a key, the field is an
// empty text instead.
std::optional<TStationIni> ReadStationIni(const QString& folder)
{
    const QString path = win::ResolveCase(ConfigIniPath(folder));
    if (path.isEmpty()) return std::nullopt;
    rtl::TIniFile ini(path);
    TStationIni s;
    s.MaxComanda = ini.ReadString(QStringLiteral("CONFIG"), QStringLiteral("MAX_COMANDA"), QString());
    s.ComEntrada = ini.ReadString(QStringLiteral("CONFIG"), QStringLiteral("COM_ENTRADA"), QString());
    s.SellerCode = ini.ReadString(QStringLiteral("GARCOM"), QStringLiteral("CODIGO"), QString());
    s.SellerName = ini.ReadString(QStringLiteral("GARCOM"), QStringLiteral("NOME"), QString());
    return s;
}

// With `keep` false the two entries are overwritten with empty texts and not removed, so
// `ReadStationIni` then reads no seller.
void KeepSeller(const QString& folder, bool keep, const QString& code, const QString& name)
{
    const QString path = ConfigIniPath(folder);
    const QString existing = win::ResolveCase(path);
    // An existing file is reused under the letter case it has on disk. Otherwise a case-sensitive
    // file system could end up with a second file beside it.
    rtl::TIniFile ini(existing.isEmpty() ? path : existing);
    ini.WriteString(QStringLiteral("GARCOM"), QStringLiteral("CODIGO"), keep ? code : QString());
    ini.WriteString(QStringLiteral("GARCOM"), QStringLiteral("NOME"), keep ? name : QString());
}

// Applies the settings and then activates the scale. A scale that is already active takes the new
// values but isn't closed and reopened here; `RestartScale` does that.
void SetUpScale(devices::TScale& scale, const TScaleRow& row)
{
    // Starts from the current model, so an unknown model name leaves the scale as it was.
    devices::TScaleModel model = scale.Model;
    if (devices::TScale::ModelByName(row.Model, model)) scale.Model = model;
    scale.Port = row.Port;
    // A speed that isn't a number falls back to 9600.
    scale.BaudRate = rtl::StrToIntDef(row.Speed, 9600);
    scale.Monitoring = false;
    if (scale.Active()) return;
    try {
        scale.SetActive(true);
    } catch (const std::exception&) {
        // A failed start is reset and tried once more. An exception from the second attempt goes
        // on to the caller, unlike in `RestartScale`.
        scale.SetActive(false);
        scale.SetActive(true);
    }
}

// Closes and reopens the scale with the settings it already has.
void RestartScale(devices::TScale& scale)
{
    scale.SetActive(false);
    try {
        scale.SetActive(true);
    } catch (const std::exception&) {
        // reported by the next reading
    }
}

// Finds the product by what was typed and prepares the texts shown before a sale line exists;
// nothing is written here.
TPreview Preview(TDatabase& db, const QString& typed, const QString& quantityText)
{
    TPreview p;
    const ProductByCode::TMatch match = ProductByCode::Find(db, typed, ProductByCode::TMode::Preview);
    p.Found = match.Found();
    if (!p.Found) return p;
    const std::optional<SaleLines::TProductRow> row = SaleLines::ReadPreviewRow(db, match.Product);
    // At this point `Found` is already true, so a product that was matched but whose row can't be
    // read is reported as found, with its texts and flags left at their defaults.
    if (!row) return p;
    p.NcmInvalid = row->NcmInvalido;
    p.Restricted = row->Restrito == QLatin1String("S");
    p.Texts = cadVendaMercadoRules::PreviewTexts(*row, quantityText, typed);
    return p;
}

} // namespace cadVendaMercadoDados
