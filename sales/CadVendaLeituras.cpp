/*
 * Reads what the document screen needs from other tables: payment plans, receivables and payables,
 * customers, vehicles, CFOPs and issued invoices. Each function takes the database and its keys
 * and keeps nothing between calls, so they can be called in any order. Single values and first
 * rows go through QueryValue or the cached helpers, while longer or typed reads open a local
 * TQuery that ends with the function. Parceiros, Parceiro, ParceiroDoDocumento and CfopDoDocumento
 * combine the smaller reads into one answer. ModeloFrete and GravaModeloFrete work on the folder's
 * config.ini instead of the database.
 */
#include "sales/CadVendaLeituras.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IniFiles.h"
#include "sales/CadVendaCabecalhoRules.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleBusinessFacts.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace CadVendaLeituras {

namespace {

// The first row of a statement, one value per column (empty when none).
QVariantList LeiFirstRow(TDatabase& db, const QString& sql, const QVariant& value)
{
    // value(0) on an empty result gives an empty list rather than failing, so callers must test
    // isEmpty() before they index a column.
    return data::CachedRows(db, sql, {value}).value(0);
}

// Opens a statement with '?' markers, the values bound in order.
void LeiOpen(TQuery& q, const QString& sql, const QVariantList& params)
{
    // The text is set first because the parameters filled below are those of this text; params
    // must not hold more values than it has '?' markers.
    q.SQL.SetText(sql);
    for (int i = 0; i < params.size(); ++i) q.Params()[i].SetValue(params[i]);
    q.Open();
}

// The folder's "config.ini" whatever the case of its name, the exact name first; empty when none.
QString LeiConfigIni(const QString& folder)
{
    // The exact name heads the list without a look at the disk, which is why the loop tests
    // exists(). The other entries come sorted by name, so the choice between "CONFIG.INI" and
    // "Config.ini" is the same on each call.
    const QDir dir(folder);
    QFileInfoList files{QFileInfo(dir.filePath(QStringLiteral("config.ini")))};
    files += dir.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& f : files)
        if (f.exists() && f.fileName().compare(QLatin1String("config.ini"), Qt::CaseInsensitive) == 0)
            return f.absoluteFilePath();
    return QString();
}

// A null column must give an invalid QDate, since its AsDateTime would read as day zero and pass
// for a real date. The time of day is dropped.
QDate LeiDateOf(TField* f) { return f->IsNull() ? QDate() : rtl::DateTimeToQDateTime(f->AsDateTime()).date(); }

} // namespace

std::optional<TPlano> Plano(TDatabase& db, int code)
{
    // The left join takes the days of installment 1 only, so a plan gives one row at most per such
    // installment, and a plan with no installments is still found, with Dias 0. The columns are
    // read by position below, so their order must follow the indexes.
    const QVariantList d = LeiFirstRow(
        db,
        QStringLiteral(
            "select "
            "cad_formapgto.formapgto_descricao,cad_formapgto.formapgto_juros,cad_formapgto.formapgto_adicional, "
            "cad_formapgto.FORMAPGTO_PARCELAS,cad_formapgto.FORMAPGTO_ENTRADA,cad_formapgto.FORMAPGTO_PCENTRADA, "
            "cad_formapgtoitem.formapgto_dias "
            "from cad_formapgto "
            "left join cad_formapgtoitem on ((cad_formapgto.formapgto_codigo=cad_formapgtoitem.formapgto_codigo) "
            "and "
            "(cad_formapgtoitem.formapgto_parcela=1)) "
            "where cad_formapgto.formapgto_codigo=?"),
        code);
    if (d.isEmpty()) return std::nullopt;
    TPlano p;
    p.Codigo = code;
    p.Juros = rtl::Currency(d[1].toDouble());
    p.Adicional = rtl::Currency(d[2].toDouble());
    p.Parcelas = d[3].toInt();
    // The flag is trimmed before the comparison, so a padded "S" counts; a null or any other text
    // means no down payment.
    p.Entrada = d[4].toString().trimmed() == QLatin1String("S");
    p.PcEntrada = rtl::Currency(d[5].toDouble());
    p.Dias = d[6].toInt();
    return p;
}

std::vector<int> DiasDoPlano(TDatabase& db, int code, bool skipFirst)
{
    // Returns the days in installment order; an unknown plan, or one with a single installment
    // when skipFirst is set, gives an empty list.
    TQuery items(&db);
    items.SQL.SetText(QStringLiteral("select formapgto_dias from cad_formapgtoitem where formapgto_codigo=:pCodigo "
                                     "order by formapgto_parcela"));
    items.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(code);
    items.Open();
    std::vector<int> days;
    // skip holds for the first row alone, as the loop's step clears it: days 0, 30, 60 with
    // skipFirst give 30, 60.
    for (bool skip = skipFirst; !items.Eof(); items.Next(), skip = false)
        if (!skip) days.push_back(items.Fields(0)->AsInteger());
    return days;
}

QVariant DiasSegundaParcela(TDatabase& db, int code)
{
    // The raw value is returned instead of an int, so that a plan without a second installment is
    // not mistaken for one whose second installment falls due in 0 days.
    return db.QueryValue(
        QStringLiteral("select formapgto_dias from cad_formapgtoitem where formapgto_codigo=? and formapgto_parcela=2"),
        {code});
}

QDate UltimoVencimentoCartao(TDatabase& db, qint64 card, const QVariant& document)
{
    // Read through the field: a timestamp's QVariant is the data layer's day number, which
    // toDateTime() reads as no date.
    TQuery latest(&db);
    // The document's own installments are left out, so that saving it again does not count them.
    // Rows without a document need the explicit null test, because in SQL null<>? is not true and
    // would drop them.
    LeiOpen(latest,
            QStringLiteral("select max(dt_vencimento) from receber where nr_cartao=? and "
                           "(nota_fiscal is null or nota_fiscal<>?)"),
            {card, document});
    // max() gives a row even when nothing matches, with a null in it; the null test in LeiDateOf
    // is what turns that into no date.
    return latest.IsEmpty() ? QDate() : LeiDateOf(latest.Fields(0));
}

TEmAberto EmAberto(TDatabase& db, const QVariant& customer, const QVariant& document, const QDate& today)
{
    // One pass gives both figures: all that the customer owes outside this document, and the
    // overdue part of it. With 100 due yesterday and 50 due today the answer is 150 and 100, since
    // the comparison is strict. The test on venda.excluido also keeps receivables that have no
    // sale, because the left join leaves that column null for them.
    TQuery open(&db);
    open.SQL.SetText(
        QStringLiteral("select sum(receber.vl_parcela), "
                       "sum(case when receber.dt_vencimento<:pHoje then receber.vl_parcela else 0 end) "
                       "from receber left join venda on (venda.nota_fiscal=receber.nota_fiscal) "
                       "where receber.cod_cliente=:pCliente and receber.bo_recebida='N' "
                       "and (receber.status is null or receber.status='') "
                       "and (receber.usuario_excluiu is null or receber.usuario_excluiu='') and venda.excluido is null "
                       "and (receber.nota_fiscal is null or receber.nota_fiscal<>:pNotaFiscal)"));
    // Bound as midnight, so that a due timestamp later on the same day does not count as overdue.
    open.ParamByName(QStringLiteral("pHoje")).SetValue(QDateTime(today, QTime(0, 0)));
    open.ParamByName(QStringLiteral("pCliente")).SetValue(customer);
    open.ParamByName(QStringLiteral("pNotaFiscal")).SetValue(document);
    open.Open();
    // Both sums are null when no row matches, and are then read as zero amounts.
    return {open.Fields(0)->AsCurrency(), open.Fields(1)->AsCurrency()};
}

std::optional<TPrimeiraParcela> PrimeiraParcela(TDatabase& db, const QVariant& document, bool sale)
{
    // The two statements name different tables and columns but must list them in the same order,
    // as the rows are read by position. For a sale the first installment is the one with the
    // lowest key among those with no status; otherwise it is the earliest due, the key settling a
    // tie.
    TQuery first(&db);
    first.SQL.SetText(
        sale ? QStringLiteral("select first 1 rec_codigo, dt_vencimento, bo_recebida, vl_parcela, cod_departamento "
                              "from receber where nota_fiscal=:pNotaFiscal "
                              "and (status is null or status='') order by rec_codigo")
             : QStringLiteral("select first 1 cd_contaspagar, dt_vencimento, bo_recebida, vlr_parcela, "
                              "cod_departamento from parcelas_pagar where nota_fiscal=:pNotaFiscal "
                              "order by dt_vencimento, cd_contaspagar"));
    first.ParamByName(QStringLiteral("pNotaFiscal")).SetValue(document);
    first.Open();
    if (first.Eof()) return std::nullopt;
    TPrimeiraParcela row;
    row.Key = first.Fields(0)->AsInteger();
    row.Due = LeiDateOf(first.Fields(1));
    row.Received = first.Fields(2)->AsString().trimmed() == QLatin1String("S");
    row.Amount = rtl::Currency(first.Fields(3)->AsFloat());
    // A null department becomes -1, which keeps it apart from a stored code 0.
    row.Department = first.Fields(4)->IsNull() ? -1 : first.Fields(4)->AsInteger();
    return row;
}

std::optional<TEscolhasPagar> EscolhasPagar(TDatabase& db, const TDataSet* payable)
{
    // A payable that has its document but not yet its own key is looked up by document; otherwise
    // its key is used. Either way the installment number narrows the search. payable is
    // dereferenced below, so it must not be null.
    const bool byDocument =
        !CampoTexto(payable, "NOTA_FISCAL").isEmpty() && CampoTexto(payable, "CD_CONTASPAGAR").isEmpty();
    TQuery q(&db);
    q.SQL.SetText(
        QStringLiteral("select parcelas_pagar.cod_funcionario, funcionario.nm_funcionario, parcelas_pagar.cod_setor, "
                       "setores.setor, parcelas_pagar.veic_codigo, cad_veic.veic_descricao, cad_veic.veic_ano, "
                       "cad_veic.veic_cor, cad_veic.veic_placa, parcelas_pagar.cod_departamento, "
                       "departamentos.departamento from parcelas_pagar "
                       "left join funcionario on (funcionario.cod_funcionario=parcelas_pagar.cod_funcionario) "
                       "left join setores on (setores.cod_setor=parcelas_pagar.cod_setor) "
                       "left join cad_veic on (cad_veic.veic_codigo=parcelas_pagar.veic_codigo) "
                       "left join departamentos on (departamentos.cod_departamento=parcelas_pagar.cod_departamento) "
                       "where %1 and parcelas_pagar.nr_parcela=:pParcela")
            .arg(byDocument ? QStringLiteral("parcelas_pagar.nota_fiscal=:pChave")
                            : QStringLiteral("parcelas_pagar.cd_contaspagar=:pChave")));
    q.ParamByName(QStringLiteral("pChave"))
        .SetValue(payable->FieldByName(byDocument ? QStringLiteral("NOTA_FISCAL") : QStringLiteral("CD_CONTASPAGAR"))
                      ->Value());
    q.ParamByName(QStringLiteral("pParcela")).SetValue(payable->FieldByName(QStringLiteral("NR_PARCELA"))->Value());
    q.Open();
    if (q.Eof()) return std::nullopt;
    // A choice needs both its code and its text. When the left join finds no row the text is null,
    // so a code pointing to a record that is gone gives an empty choice rather than a code with no
    // name.
    auto pick = [&q](int codeColumn, const QString& text) {
        if (q.Fields(codeColumn)->IsNull() || text.trimmed().isEmpty()) return TEscolha{};
        return TEscolha{q.Fields(codeColumn)->AsInteger(), text.trimmed()};
    };
    const QString group = q.Fields(3)->AsString();
    TEscolhasPagar e;
    e.Funcionario = pick(0, q.Fields(1)->AsString());
    // A sector whose stored name is the word NULL is treated as having no name, so pick gives no
    // group for it.
    e.Grupo = pick(2, group == QLatin1String("NULL") ? QString() : group);
    // Description, year, colour and plate are joined by blanks. When the vehicle is not found only
    // those blanks are left, and pick trims them to nothing and gives no choice.
    e.Veiculo = pick(4, QStringList{q.Fields(5)->AsString(), q.Fields(6)->AsString(), q.Fields(7)->AsString(),
                                    q.Fields(8)->AsString()}
                            .join(QLatin1Char(' ')));
    e.Departamento = pick(9, q.Fields(10)->AsString());
    return e;
}

std::optional<TEscolha> PrimeiroDepartamento(TDatabase& db)
{
    // A failed read gives the same answer as an empty table, so the caller needs no handler of its
    // own. When there are departments, the one with the lowest code is taken.
    try {
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral(
            "select first 1 cod_departamento, departamento from departamentos order by cod_departamento"));
        q.Open();
        if (q.Eof()) return std::nullopt;
        return TEscolha{q.Fields(0)->AsInteger(), q.Fields(1)->AsString()};
    } catch (const std::exception&) {
        // No department: the picker stays empty for the user to choose.
        return std::nullopt;
    }
}

QString CfopFinanceiro(TDatabase& db, const QString& cfop, bool cached)
{
    const QString sql = QStringLiteral("SELECT CFOP_FINANCEIRO_SN FROM CFOP WHERE CFOP.COD_CFOP = ?");
    // Both routes run the same statement; cached only picks the way it is read. The flag is
    // returned trimmed, so it can be compared directly, and an unknown CFOP gives an empty text.
    return (cached ? data::CachedValue(db, sql, {cfop}) : db.QueryValue(sql, {cfop})).toString().trimmed();
}

QVariant CodigoBarras(TDatabase& db, const QVariant& product)
{
    // A line without a product is answered without going to the database.
    if (product.isNull()) return QVariant();
    const QVariant code = db.QueryValue(
        QStringLiteral("SELECT PRODUTOS.COD_BARRAS FROM PRODUTOS WHERE PRODUTOS.COD_PRODUTO=?"), {product});
    return code.isValid() ? code : QVariant();
}

TEmitidas Emitidas(TDatabase& db, const QVariant& sale)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral(
        "select cad_nfe.nfe_modelo,cad_nfe.nfe_transmitida from cad_nfe where cad_nfe.venda_notafiscal=:pNF"));
    q.ParamByName(QStringLiteral("pNF")).SetValue(sale);
    q.Open();
    TEmitidas e;
    // Every row is visited because one sale may have documents of both models; a flag once set
    // stays set. One row of a model is enough to set its flag.
    for (; !q.Eof(); q.Next()) {
        const QString model = q.Fields(0)->AsString().trimmed();
        e.Nfe = e.Nfe || model == QLatin1String("NF-E");
        e.Nfce = e.Nfce || model == QLatin1String("NFC-E");
    }
    return e;
}

TMunicipio Municipio(TDatabase& db, const QString& ibge)
{
    // The state comes through a left join, so a municipality without one still gives its name,
    // with an empty UF. An unknown code gives both empty.
    const QVariantList d = LeiFirstRow(
        db,
        QStringLiteral("select municipios.nome_municipio,estados.uf from municipios "
                       "left join estados on (municipios.cod_estado=estados.cod_estado) where municipios.cod_ibge=?"),
        ibge);
    return d.isEmpty() ? TMunicipio{} : TMunicipio{d[0].toString(), d[1].toString()};
}

TMotorista Motorista(TDatabase& db, int code)
{
    const QVariantList d =
        LeiFirstRow(db,
                    QStringLiteral("select funcionario.nm_funcionario,funcionario.cpf,funcionario.func_rntrc from "
                                   "funcionario where funcionario.cod_funcionario=?"),
                    code);
    return d.isEmpty() ? TMotorista{} : TMotorista{d[0].toString(), d[1].toString()};
}

QString CfopNatureza(TDatabase& db, const QString& cfop, bool cached)
{
    // A blank CFOP costs no query. The text comes back as stored, without the trim that
    // CfopFinanceiro applies.
    if (cfop.isEmpty()) return QString();
    const QString sql = QStringLiteral("SELECT cfop.cfop_natureza FROM CFOP WHERE cfop.cod_cfop=?");
    return (cached ? data::CachedValue(db, sql, {cfop}) : db.QueryValue(sql, {cfop})).toString();
}

QString NomeCliente(TDatabase& db, const QVariant& code, bool cached)
{
    // The customer's status is not looked at here, so an inactive customer still gets its name;
    // NomeAtivo and NomeClienteAtivo are the ones that demand ATIVO.
    const QString sql = QStringLiteral("select clientes.nome_razao from clientes where clientes.cod_cliente=?");
    return (cached ? data::CachedValue(db, sql, {code}) : db.QueryValue(sql, {code})).toString();
}

std::optional<QString> NomeAtivo(TDatabase& db, const QVariant& code)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral(
        "select clientes.nome_razao from clientes where clientes.cod_cliente=:pCliente and cli_status='ATIVO'"));
    q.ParamByName(QStringLiteral("pCliente")).SetValue(code);
    q.Open();
    // No value means that the customer is unknown or not active. An active customer with a blank
    // name gives an empty text instead, and Parceiro relies on the difference to decide whether
    // the supplier is cleared.
    if (q.Eof()) return std::nullopt;
    return q.FieldByName(QStringLiteral("NOME_RAZAO"))->AsString().trimmed();
}

QString IbgeCliente(TDatabase& db, const QVariant& code)
{
    return db.QueryValue(QStringLiteral("select clientes.cod_ibge from clientes where clientes.cod_cliente=?"), {code})
        .toString();
}

QString PlacaVeiculo(TDatabase& db, int code)
{
    return db
        .QueryValue(QStringLiteral("select cad_veic.veic_placa from cad_veic where cad_veic.veic_codigo=?"), {code})
        .toString();
}

QVariantList DadosVeiculo(TDatabase& db, int code)
{
    // The caller gets bare values in the order of this select, so moving or inserting a column
    // changes what each index means. The list is empty when the vehicle is not found.
    return LeiFirstRow(db,
                       QStringLiteral("select cad_veic.veic_renavam,cad_veic.veic_tara_kg,cad_veic.veic_capacidade_kg,"
                                      "cad_veic.veic_capacidade_m3,cad_veic.veic_tp_carroceria,cad_veic.veic_tp_rodado "
                                      "from cad_veic where cad_veic.veic_codigo=?"),
                       code);
}

bool ItensComCfop(TDatabase& db, const QVariant& sale, const QString& prefix)
{
    // prefix is a LIKE pattern, so the caller supplies the wildcard: "5%" finds 5102, while "5"
    // alone would match only that exact text. Lines with a cancelled quantity are left out. A null
    // code never matches LIKE, so a null result can only mean that no row was found.
    return !db.QueryValue(
                  QStringLiteral("select first 1 vendaitem.cod_cfop from vendaitem where vendaitem.cod_cfop like ? "
                                 "and vendaitem.qtdecancelada is null and vendaitem.nota_fiscal=?"),
                  {prefix, sale})
                .isNull();
}

bool CteComCfop(TDatabase& db, const QVariant& sale, const QString& prefix)
{
    // The markers stand in the opposite order to those of ItensComCfop, sale first and pattern
    // second, and the values must follow them.
    return !db.QueryValue(
                  QStringLiteral(
                      "select first 1 cod_cfop from cad_cte where cad_cte.nota_fiscal=? and cad_cte.cod_cfop like ?"),
                  {sale, prefix})
                .isNull();
}

QVariant Convenio(TDatabase& db, const QVariant& sale)
{
    // The inner join makes the answer null both when the sale is not stored and when its customer
    // has no agreement.
    return db.QueryValue(
        QStringLiteral(
            "select clientes.cli_codigo_convenio from clientes join venda on (venda.cod_cliente=clientes.cod_cliente) "
            "where venda.nota_fiscal=?"),
        {sale});
}

QVariant ParceiroDoDocumento(TDatabase& db, const QVariant& sale, const QVariant& customer)
{
    const QVariant agreement = Convenio(db, sale);
    // A stored 0 counts as no agreement, just like null: agreement 12 with customer 40 gives 12,
    // agreement 0 or null gives 40.
    return agreement.isNull() || agreement.toInt() == 0 ? customer : agreement;
}

TClienteFiscal ClienteFiscal(TDatabase& db, const QVariant& code)
{
    TQuery q(&db);
    q.SQL.SetText(CadVendaRules::CustomerListSql(CadVendaRules::TCustomerListMode::RegisterByCode, false));
    q.ParamByName(QStringLiteral("pCliente")).SetValue(code);
    q.Open();
    if (q.IsEmpty()) return {};
    // Reads from the open query's current row, so CadastroCliente has to take its columns before q
    // goes out of scope at the return.
    auto text = [&q](const char* column) { return CampoTexto(&q, column); };
    return {text("COD_CLIENTE"), text("UF"), CadVendaCabecalho::CadastroCliente(text)};
}

bool CfopDoDocumento(TDatabase& db, const QString& kind, const QVariant& sale, const QString& prefix)
{
    // kind is matched exactly, without the hyphen that the stored models in Emitidas carry
    // ("NF-E"). Any other kind answers false without a query.
    if (kind == QLatin1String("NFE")) return ItensComCfop(db, sale, prefix);
    if (kind == QLatin1String("CTE")) return CteComCfop(db, sale, prefix);
    return false;
}

std::optional<bool> ComEssencia(TDatabase& db, const QVariant& customer)
{
    // The inner select takes the customer's highest document number among sales that have an
    // employee, and the outer one reads that sale's mark. No such sale gives no value, which
    // Parceiro shows as not verified; a sale with a null mark gives false.
    const QVariantList last =
        LeiFirstRow(db,
                    QStringLiteral("select venda.COM_ESSENCIA from venda where venda.nota_fiscal=(select "
                                   "max(venda.nota_fiscal) from venda where venda.cod_cliente=? and "
                                   "venda.cod_funcionario>0)"),
                    customer);
    if (last.isEmpty()) return std::nullopt;
    return last[0].toString().trimmed() == QLatin1String("S");
}

int PlanosDoGrupo(TDatabase& db, const QVariant& customer)
{
    // Counts the plans tied to the customer's group. A customer without a group joins no row and
    // gives 0.
    return data::CachedValue(db,
                             QStringLiteral("select count(1) from cad_formapgtocli join clientes on "
                                            "(clientes.grupocli_codigo=cad_formapgtocli.grupocli_codigo) where "
                                            "clientes.cod_cliente=?"),
                             {customer})
        .toInt();
}

QString ModeloFrete(const QString& folder)
{
    const QString file = LeiConfigIni(folder);
    // Without a file the answer is empty and no TIniFile is built; a file that lacks the key gives
    // the same empty text.
    if (file.isEmpty()) return QString();
    rtl::TIniFile ini(file);
    return ini.ReadString(QStringLiteral("CONFIG"), QStringLiteral("MODELO_FRETE"), QString()).trimmed();
}

void GravaModeloFrete(const QString& folder, const QString& modelo)
{
    // Writes to the file that ModeloFrete would find, whatever the case of its name. Always
    // writing to "config.ini" could create a second file beside "CONFIG.INI" where names are case
    // sensitive, and the exact name would then win later reads. That name is used only when the
    // folder has none.
    const QString found = LeiConfigIni(folder);
    rtl::TIniFile ini(found.isEmpty() ? QDir(folder).filePath(QStringLiteral("config.ini")) : found);
    ini.WriteString(QStringLiteral("CONFIG"), QStringLiteral("MODELO_FRETE"), modelo);
}

QVariant NomeClienteAtivo(TDatabase& db, const QString& code)
{
    // Without this test an empty code would convert to 0 and be searched for as customer 0.
    if (code.isEmpty()) return QVariant();
    return data::CachedValue(
        db, QStringLiteral("select nome_razao from clientes where cod_cliente=? and cli_status='ATIVO'"),
        {code.toInt()});
}

TParceiros Parceiros(TDatabase& db, const QString& cliente, const QString& consumidor, const QString& identificacao,
                     const QString& fornecedor)
{
    TParceiros p;
    p.SemCadastro = CadVendaCabecalho::SemCadastro(cliente, consumidor, identificacao);
    // A customer without a register shows the typed identification as its name; ClienteEncontrado
    // and ListaCliente then keep their defaults, as they do when the customer code is empty.
    if (p.SemCadastro) {
        p.Cliente = identificacao;
    } else if (!cliente.isEmpty()) {
        const QVariant name = NomeClienteAtivo(db, cliente);
        p.ClienteEncontrado = !name.isNull();
        p.Cliente = name.toString();
        // Set even when the name was not found, so ClienteEncontrado, not this code, tells whether
        // the customer is active.
        p.ListaCliente = cliente.toInt();
    }
    // The supplier is resolved whichever way the customer went; an empty code gives a null name
    // and so counts as not found.
    const QVariant supplier = NomeClienteAtivo(db, fornecedor);
    p.FornecedorEncontrado = !supplier.isNull();
    p.Fornecedor = supplier.toString();
    return p;
}

TParceiro Parceiro(TDatabase& db, const TParceiroIn& in)
{
    TParceiro p;
    // The employee is offered only on a new document, and only when the list it came from was read
    // for this same customer; otherwise an employee left from another customer would be taken.
    if (in.Inserindo && in.FuncionarioLista > 0 && in.ClienteLista == in.Cliente.toString())
        p.Funcionario = in.FuncionarioLista;
    if (SaleBusiness::FatosDoRamo(in.Ramo).NotesEssence) {
        // Only a new document with a real customer code looks up the last sale; an edited one
        // keeps its own mark, as ComEssencia stays unset below.
        const std::optional<bool> with =
            in.Inserindo && in.Cliente.toInt() >= 1 ? ComEssencia(db, in.Cliente) : std::nullopt;
        // "Verificado" says that an earlier sale answered, be it yes or no; the blue mark is for
        // yes alone. An earlier "N" thus gives the verified caption, no blue and ComEssencia "N".
        p.Essencia = with ? QStringLiteral("Com essência (verificado)") : QStringLiteral("Com essência ");
        p.EssenciaAzul = with.value_or(false);
        if (with) p.ComEssencia = *with ? QStringLiteral("S") : QStringLiteral("N");
    }
    // The test for an empty consumer code keeps a document without a customer from matching it, as
    // both texts would be empty.
    p.Consumidor = !in.Consumidor.isEmpty() && in.Cliente.toString() == in.Consumidor;
    // Leaves before the supplier is read, so LimpaFornecedor keeps its default and the caller is
    // not told to clear anything.
    if (p.Consumidor || in.Fornecedor.isNull()) return p;
    const std::optional<QString> name = NomeAtivo(db, in.Fornecedor);
    p.Fornecedor = name.value_or(QString());
    // Follows the absence of a value, not an empty name: a supplier that is unknown or inactive is
    // cleared, an active one with a blank name stays.
    p.LimpaFornecedor = !name;
    return p;
}

QString CnpjCliente(TDatabase& db, const QVariant& code)
{
    return db.QueryValue(QStringLiteral("select cpf_cnpj from clientes where cod_cliente=?"), {code}).toString();
}

double PcFuncionario(TDatabase& db, const QVariant& employee, bool sale)
{
    // A document without an employee earns no commission, and no query is run for it; a null
    // percentage also reads as 0.
    if (employee.isNull()) return 0;
    return db
        .QueryValue(sale ? QStringLiteral("select pc_venda from funcionario where cod_funcionario=?")
                         : QStringLiteral("select pc_indicacao from funcionario where cod_funcionario=?"),
                    {employee})
        .toDouble();
}

int MaiorColuna(TDatabase& db, const QVariant& sale)
{
    // max() is null for a sale without columns, which toInt() turns into 0.
    return db
        .QueryValue(QStringLiteral("select max(cad_colunas.colunas_codigo) as total from cad_colunas "
                                   "where cad_colunas.nota_fiscal=?"),
                    {sale})
        .toInt();
}

void PreparaListaClientes(TQuery& q, bool todos, bool supplierSide, const QString& text, const QString& supplierText)
{
    namespace R = CadVendaRules;
    if (todos && supplierSide) {
        q.SQL.SetText(R::CustomerListSql(R::TCustomerListMode::FullActive, false));
    } else if (supplierSide && R::AllDigits(supplierText)) {
        q.SQL.SetText(R::CustomerListSql(R::TCustomerListMode::SupplierCode, true));
        // The typed digits become a prefix pattern: "12" is bound as "12%" and so also finds codes
        // such as 120.
        q.ParamByName(QStringLiteral("pPrefixo")).SetAsString(supplierText + QLatin1Char('%'));
    } else {
        q.SQL.SetText(R::CustomerListSql(R::TCustomerListMode::Search, supplierSide));
        const R::TCustomerSearch p = R::CustomerSearchParams(text);
        if (p.Codigo.isNull()) {
            // The type is given before the parameter is cleared, so that the null is sent as an
            // integer null; a text that is no code then leaves the search to the names and numbers
            // below.
            q.ParamByName(QStringLiteral("pCodigo")).SetDataType(ftInteger);
            q.ParamByName(QStringLiteral("pCodigo")).Clear();
        } else q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(p.Codigo.toInt());
        // One typed text serves several columns: the same value goes to the legal and the trade
        // name, and another to the phone, CPF and mobile parameters.
        for (const char* name : {"pRazao", "pFantasia"}) q.ParamByName(QLatin1String(name)).SetAsString(p.Razao);
        for (const char* name : {"pTelefone", "pCPF", "pCelular"})
            q.ParamByName(QLatin1String(name)).SetAsString(p.Telefone);
    }
}

} // namespace CadVendaLeituras
