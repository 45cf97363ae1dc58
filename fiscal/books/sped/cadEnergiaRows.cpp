/*
 * Reads and writes the bills through queries local to each call, so no cursor or state survives
 * between calls. A bill is named by its integer key, and 0 stands for no bill in the lookups as
 * well as for a bill not yet stored. Load hands its row to cadSpedDocuments::ReadBill, the reader
 * the book's blocks use too, so a new column must be handled there and in both statements of Save.
 * Dates are cut to the day on saving and on searching, which lets Find match by equality.
 */
#include "fiscal/books/sped/cadEnergiaRows.h"

#include "core/Funcoes/FuncoesU.h"
#include "fiscal/books/sped/cadSpedDocuments.h"
#include "platform/data/DBTables.h"

namespace cadEnergiaRows {

namespace R = cadSpedRules;

std::vector<TTreeRow> TreeRows(TDatabase& db)
{
    TQuery q(&db);
    // A bill without a date is left out, since it has no year or month to stand under in the tree.
    // Two bills of one day and type give two equal rows.
    q.SQL.Add(QStringLiteral("SELECT ENERGIA_DATA, ENERGIA_TIPO FROM CAD_ENERGIA WHERE ENERGIA_DATA IS NOT NULL "
                             "ORDER BY ENERGIA_DATA DESC"));
    q.Open();
    std::vector<TTreeRow> rows;
    for (; !q.Eof(); q.Next())
        rows.push_back({rtl::DateOf(q.FieldByName(QStringLiteral("ENERGIA_DATA"))->AsDateTime()),
                        q.FieldByName(QStringLiteral("ENERGIA_TIPO"))->AsInteger()});
    q.Close();
    return rows;
}

int LastBill(TDatabase& db)
{
    // MAX over an empty table is a null, which toInt turns into 0.
    return db.QueryValue(QStringLiteral("SELECT MAX(ENERGIA_CODIGO) FROM CAD_ENERGIA")).toInt();
}

bool Load(TDatabase& db, int code, R::TBill& bill)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("SELECT * FROM CAD_ENERGIA WHERE ENERGIA_CODIGO = :PCODIGO"));
    q.ParamByName(QStringLiteral("PCODIGO")).SetAsInteger(code);
    q.Open();
    // The caller's bill is overwritten just when a row was found; on false it keeps what it held.
    const bool found = !q.Eof();
    if (found) bill = cadSpedDocuments::ReadBill(q);
    q.Close();
    return found;
}

int Find(TDatabase& db, rtl::TDateTime day, int type)
{
    TQuery q(&db);
    // Several bills may share a day and type; the order makes FIRST 1 pick the lowest key instead
    // of whichever row comes up first.
    q.SQL.Add(QStringLiteral("SELECT FIRST 1 ENERGIA_CODIGO FROM CAD_ENERGIA WHERE ENERGIA_DATA = :PDATA AND "
                             "ENERGIA_TIPO = :PTIPO ORDER BY ENERGIA_CODIGO"));
    q.ParamByName(QStringLiteral("PDATA")).SetAsDate(rtl::DateOf(day));
    q.ParamByName(QStringLiteral("PTIPO")).SetAsInteger(type);
    q.Open();
    const int code = q.Eof() ? 0 : q.FieldByName(QStringLiteral("ENERGIA_CODIGO"))->AsInteger();
    q.Close();
    return code;
}

QString SupplierName(TDatabase& db, int code)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("SELECT CLIENTES.NOME_RAZAO FROM CLIENTES WHERE CLIENTES.COD_CLIENTE = :PCLIENTE"));
    q.ParamByName(QStringLiteral("PCLIENTE")).SetAsInteger(code);
    q.Open();
    const QString name = q.Eof() ? QString() : q.FieldByName(QStringLiteral("NOME_RAZAO"))->AsString();
    q.Close();
    return name;
}

void Save(TDatabase& db, R::TBill& b)
{
    // A key of 0 or less marks a bill not yet stored. The new key goes into the caller's bill, so
    // a second Save of the same object updates the row instead of inserting another.
    const bool fresh = b.Codigo <= 0;
    if (fresh) b.Codigo = int(db.GenId(QStringLiteral("GEN_ENERGIA_ID")));
    TQuery q(&db);
    // Both statements use the same 24 parameter names, so the one set of bindings below serves
    // either. A column added to one must be added to the other.
    q.SQL.Add(fresh
                  ? QStringLiteral(
                        "INSERT INTO CAD_ENERGIA (ENERGIA_CODIGO, COD_CLIENTE, COD_CFOP, ENERGIA_DATA, ENERGIA_CST, "
                        "ENERGIA_SITUACAO, ENERGIA_EMITENTE, ENERGIA_CLASSE, ENERGIA_TPLIGACAO, ENERGIA_GRUPOTENSAO, "
                        "ENERGIA_DOCUMENTO, ENERGIA_SERIE, ENERGIA_SUBSERIE, ENERGIA_VLCONSUMIDO, ENERGIA_VLDESCONTO, "
                        "ENERGIA_VLDOCUMENTO, ENERGIA_BCICMS, ENERGIA_VLICMS, ENERGIA_PCICMS, ENERGIA_BCICMSST, "
                        "ENERGIA_VLICMSST, ENERGIA_VLPIS, ENERGIA_VLCOFINS, ENERGIA_TIPO) VALUES (:PCODIGO, "
                        ":PCLIENTE, :PCFOP, :PDATA, :PCST, :PSITUACAO, :PEMITENTE, :PCLASSE, :PLIGACAO, :PTENSAO, "
                        ":PDOCUMENTO, :PSERIE, :PSUBSERIE, :PCONSUMIDO, :PDESCONTO, :PTOTAL, :PBC, :PICMS, :PALIQ, "
                        ":PBCST, :PICMSST, :PPIS, :PCOFINS, :PTIPO)")
                  : QStringLiteral(
                        "UPDATE CAD_ENERGIA SET COD_CLIENTE = :PCLIENTE, COD_CFOP = :PCFOP, ENERGIA_DATA = :PDATA, "
                        "ENERGIA_CST = :PCST, ENERGIA_SITUACAO = :PSITUACAO, ENERGIA_EMITENTE = :PEMITENTE, "
                        "ENERGIA_CLASSE = :PCLASSE, ENERGIA_TPLIGACAO = :PLIGACAO, ENERGIA_GRUPOTENSAO = :PTENSAO, "
                        "ENERGIA_DOCUMENTO = :PDOCUMENTO, ENERGIA_SERIE = :PSERIE, ENERGIA_SUBSERIE = :PSUBSERIE, "
                        "ENERGIA_VLCONSUMIDO = :PCONSUMIDO, ENERGIA_VLDESCONTO = :PDESCONTO, ENERGIA_VLDOCUMENTO = "
                        ":PTOTAL, ENERGIA_BCICMS = :PBC, ENERGIA_VLICMS = :PICMS, ENERGIA_PCICMS = :PALIQ, "
                        "ENERGIA_BCICMSST = :PBCST, ENERGIA_VLICMSST = :PICMSST, ENERGIA_VLPIS = :PPIS, "
                        "ENERGIA_VLCOFINS = :PCOFINS, ENERGIA_TIPO = :PTIPO WHERE ENERGIA_CODIGO = :PCODIGO"));
    const auto text = [&q](const char* name, const QString& v) { q.ParamByName(QLatin1String(name)).SetAsString(v); };
    const auto money = [&q](const char* name, rtl::Currency v) {
        q.ParamByName(QLatin1String(name)).SetAsFloat(rtl::RoundCents(v).ToDouble());
    };
    q.ParamByName(QStringLiteral("PCODIGO")).SetAsInteger(b.Codigo);
    q.ParamByName(QStringLiteral("PCLIENTE")).SetAsInteger(b.CodCliente);
    text("PCFOP", b.CodCfop);
    q.ParamByName(QStringLiteral("PDATA")).SetAsDate(rtl::DateOf(b.Data));
    text("PCST", b.Cst);
    text("PSITUACAO", b.Situacao);
    text("PEMITENTE", b.Emitente);
    text("PCLASSE", b.Classe);
    text("PLIGACAO", b.TpLigacao);
    text("PTENSAO", b.GrupoTensao);
    // Separators are dropped: 12.345-6 is stored as 123456.
    const QString digits = FuncoesU::OnlyDigits(b.Documento);
    TParam& number = q.ParamByName(QStringLiteral("PDOCUMENTO"));
    // The type is set before the value, so that a cleared parameter still goes out as a null
    // integer.
    number.SetDataType(ftInteger);
    if (digits.isEmpty()) number.Clear();
    else number.SetAsInteger(digits.toInt());
    text("PSERIE", b.Serie);
    text("PSUBSERIE", b.SubSerie);
    money("PCONSUMIDO", b.VlConsumido);
    money("PDESCONTO", b.VlDesconto);
    money("PTOTAL", b.VlDocumento);
    money("PBC", b.BcIcms);
    money("PICMS", b.VlIcms);
    // A rate, not an amount, so it is bound as it stands, without rounding to cents.
    q.ParamByName(QStringLiteral("PALIQ")).SetAsFloat(b.PcIcms);
    money("PBCST", b.BcIcmsSt);
    money("PICMSST", b.VlIcmsSt);
    money("PPIS", b.VlPis);
    money("PCOFINS", b.VlCofins);
    q.ParamByName(QStringLiteral("PTIPO")).SetAsInteger(b.Tipo);
    q.ExecSQL();
}

void Remove(TDatabase& db, int code)
{
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_ENERGIA WHERE ENERGIA_CODIGO = ?"), {code});
}

} // namespace cadEnergiaRows
