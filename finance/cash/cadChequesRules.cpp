/*
 * Turns the console's filters into SQL over CHEQUES and decides how a listed cheque looks and
 * which actions it offers. Build changes the filters it receives and returns a TStatement whose
 * FROM and WHERE text serves both the list and the totals, so the two cover the same rows. Prepare
 * then loads that text into a query and binds the values in the order Build collected them; Totals
 * does this for the sums and opens the query itself. The mark colours travel separately: LoadMarks
 * and StoreMarks exchange them with CONFIGURACOES, and RowColours applies them to a row.
 */
#include "finance/cash/cadChequesRules.h"

#include "finance/cash/ChequesRules.h"
#include "platform/data/DBTables.h"
#include "platform/win/Paths.h"

#include <QFile>
#include <QHash>

#include <cmath>

namespace cadChequesRules {

using rtl::Currency;

namespace {

// Drops the time of day, so 45000.75 is bound as day 45000 and bounds compare whole dates.
QVariant Day(rtl::TDateTime d) { return rtl::DateTimeToQDateTime(std::floor(d)); }

// The aliases are the field names SortExpression accepts. The trailing space matters, because
// ListSql appends the FROM text directly. Own cheques show 'EMPRESA' in place of a customer name,
// and the recipient's registered name is used only when DS_REPASSADO is null or empty.
const char* const kListFields =
    "SELECT CH.NR_SEQ, CH.NR_CHEQUE, CH.DT_MOVIMENTO, CH.STATUS, "
    "CASE WHEN CH.SN_EMPRESA = 'S' THEN 'EMPRESA' ELSE CLI.NOME_RAZAO END AS NOME_RAZAO, "
    "CH.DT_EMISSAO, CH.DT_PREDATADO, CH.VL_CHEQUE, CH.CHEQ_TX_JUROS_TROCA, CH.CHEQ_VL_JUROS, "
    "CASE WHEN COALESCE(CH.DS_REPASSADO, '') = '' THEN REP.NOME_RAZAO ELSE CH.DS_REPASSADO END AS DS_REPASSADO, "
    "BAN.BANCO, F1.NM_FUNCIONARIO AS FUNC_COMISSAO1, CH.PC_COMISSAO, CH.VL_COMISSAO, "
    "F2.NM_FUNCIONARIO AS FUNC_COMISSAO2, CH.PC_COMISSAO2, CH.VL_COMISSAO2, CH.TITULAR, CH.VOLTOU, "
    "CH.SN_EMPRESA, BANCO_1.BANCO AS BANCO_1, CH.SN_COMPENSADO, CH.COD_CLIENTE_REPASSADO, "
    "CH.CHEQUE_MARCACAO, CH.COD_BANCO, CH.COD_CLIENTE, CH.RECTO_CODIGO, CH.PGTO_CODIGO ";

// LEFT JOINs keep a cheque that has no bank, customer or employee. The text must end inside a
// WHERE clause, since Build appends each further condition with a leading AND.
const char* const kFrom = "FROM CHEQUES CH "
                          "LEFT JOIN BANCOS BAN ON BAN.COD_BANCO = CH.COD_BANCO "
                          "LEFT JOIN BANCOS BANCO_1 ON BANCO_1.COD_BANCO = CH.COD_BANCO_DEPOSITO "
                          "LEFT JOIN CONTAS_EMPRESAS CE ON CE.COD_CONTAS_EMPRESA = CH.COD_CONTAS_EMPRESA "
                          "LEFT JOIN BANCOS BANCO_CONTA ON BANCO_CONTA.COD_BANCO = CE.COD_BANCO "
                          "LEFT JOIN CLIENTES CLI ON CLI.COD_CLIENTE = CH.COD_CLIENTE "
                          "LEFT JOIN CLIENTES REP ON REP.COD_CLIENTE = CH.COD_CLIENTE_REPASSADO "
                          "LEFT JOIN FUNCIONARIO F1 ON F1.COD_FUNCIONARIO = CH.COD_FUNCIONARIO "
                          "LEFT JOIN FUNCIONARIO F2 ON F2.COD_FUNCIONARIO = CH.COD_FUNCIONARIO2 "
                          "LEFT JOIN MUNICIPIOS MUN ON MUN.COD_IBGE = CH.COD_IBGE "
                          "LEFT JOIN ESTADOS EST ON EST.COD_ESTADO = CH.COD_ESTADO "
                          "LEFT JOIN CAD_FROTA FROTA ON FROTA.FROTA_CODIGO = CH.FROTA_CODIGO "
                          "LEFT JOIN PRODUTOS PROD_FROTA ON PROD_FROTA.COD_PRODUTO = FROTA.FROTA_PRODUTOS_CODIGO "
                          "LEFT JOIN FUNCIONARIO F3 ON F3.COD_FUNCIONARIO = FROTA.FROTA_COD_FUNCIONARIO "
                          "LEFT JOIN MUNICIPIOS MUN_USU ON MUN_USU.COD_IBGE = FROTA.FROTA_USU_COD_IBGE "
                          "LEFT JOIN ESTADOS EST_USU ON EST_USU.COD_ESTADO = FROTA.FROTA_USU_COD_ESTADO "
                          "WHERE CH.VL_CHEQUE > 0 AND CH.USUARIO_EXCLUIU IS NULL";

// Treats a null status and an empty one alike.
const char* const kEmptyStatus = "COALESCE(CH.STATUS, '') = ''";

} // namespace

// Build compares Tipo with these texts, so a text changed only here would match no branch there
// and would add no status condition.
const QStringList& MovementTypes()
{
    static const QStringList types = {kTodos,
                                      QStringLiteral("COMPENSADO/SACADO"),
                                      QStringLiteral("DEPOSITADO EM CONTA"),
                                      QStringLiteral("EM CAIXA"),
                                      QStringLiteral("PAGO EM DINHEIRO"),
                                      QStringLiteral("RECEBIDO EM DINHEIRO"),
                                      QStringLiteral("REPASSADO"),
                                      QStringLiteral("VOLTOU")};
    return types;
}

// With these values Build leaves out rows whose SN_COMPENSADO is 'S' and sets no due-date limit of
// its own; only a complete period then restricts DT_PREDATADO.
void ResetClearingBoxes(TFilters& f)
{
    f.Vencidos = true;
    f.Compensados = false;
    f.AVencer = true;
    f.ACompensar = true;
}

// From 1 March this gives 31 March, and from 15 January it gives 14 February; a time of day in the
// input is dropped first.
rtl::TDateTime PeriodEnd(rtl::TDateTime first) { return rtl::IncMonth(std::floor(first), 1) - 1; }

QString TStatement::ListSql() const
{
    // Order is empty after a receipt or payment code filter, and the statement then ends with the
    // WHERE clause.
    return QLatin1String(kListFields) + From + (Order.isEmpty() ? QString() : QStringLiteral(" ") + Order);
}

QString TStatement::TotalsSql() const
{
    // Returns a single row, so Order is left out. Totals reads the sums by these aliases.
    return QStringLiteral("SELECT COUNT(*) AS QTDE, SUM(CH.VL_CHEQUE) AS BRUTO, SUM(CH.CHEQ_VL_JUROS) AS DESCONTADO, "
                          "SUM(CH.VL_COMISSAO) AS COMISSAO1, SUM(CH.VL_COMISSAO2) AS COMISSAO2 ") +
           From;
}

// Build puts the result into the SQL as text, not as a parameter, so only the expressions in this
// map or the default can reach the statement. The lookup is case-sensitive. NOME_RAZAO and
// DS_REPASSADO sort by the stored column, not by the CASE expression the list displays.
QString SortExpression(const QString& field)
{
    static const QHash<QString, QString> map = {
        {QStringLiteral("NR_CHEQUE"), QStringLiteral("CH.NR_CHEQUE")},
        {QStringLiteral("DT_MOVIMENTO"), QStringLiteral("CH.DT_MOVIMENTO")},
        {QStringLiteral("STATUS"), QStringLiteral("CH.STATUS")},
        {QStringLiteral("NOME_RAZAO"), QStringLiteral("CLI.NOME_RAZAO")},
        {QStringLiteral("DT_EMISSAO"), QStringLiteral("CH.DT_EMISSAO")},
        {QStringLiteral("DT_PREDATADO"), QStringLiteral("CH.DT_PREDATADO")},
        {QStringLiteral("VL_CHEQUE"), QStringLiteral("CH.VL_CHEQUE")},
        {QStringLiteral("CHEQ_TX_JUROS_TROCA"), QStringLiteral("CH.CHEQ_TX_JUROS_TROCA")},
        {QStringLiteral("CHEQ_VL_JUROS"), QStringLiteral("CH.CHEQ_VL_JUROS")},
        {QStringLiteral("DS_REPASSADO"), QStringLiteral("CH.DS_REPASSADO")},
        {QStringLiteral("BANCO"), QStringLiteral("BAN.BANCO")},
        {QStringLiteral("FUNC_COMISSAO1"), QStringLiteral("F1.NM_FUNCIONARIO")},
        {QStringLiteral("PC_COMISSAO"), QStringLiteral("CH.PC_COMISSAO")},
        {QStringLiteral("VL_COMISSAO"), QStringLiteral("CH.VL_COMISSAO")},
        {QStringLiteral("FUNC_COMISSAO2"), QStringLiteral("F2.NM_FUNCIONARIO")},
        {QStringLiteral("PC_COMISSAO2"), QStringLiteral("CH.PC_COMISSAO2")},
        {QStringLiteral("VL_COMISSAO2"), QStringLiteral("CH.VL_COMISSAO2")},
        {QStringLiteral("TITULAR"), QStringLiteral("CH.TITULAR")},
        {QStringLiteral("VOLTOU"), QStringLiteral("CH.VOLTOU")},
        {QStringLiteral("SN_EMPRESA"), QStringLiteral("CH.SN_EMPRESA")},
        {QStringLiteral("BANCO_1"), QStringLiteral("BANCO_1.BANCO")},
    };
    return map.value(field, QStringLiteral("CH.DT_PREDATADO"));
}

// The order of steps matters: a cheque number or movement type first adjusts the boxes, then a
// code filter may end the building early, and only then are the boxes read. Because `f` is
// changed, a second call with the same object can give a different statement.
TStatement Build(TFilters& f, int consumidor, rtl::TDateTime today)
{
    TStatement s;
    s.From = QLatin1String(kFrom);
    // Each "?" becomes the named parameter :pN of its value.
    auto add = [&s](QString cond, const QVariantList& params = {}) {
        // Values are numbered across all calls: with one parameter already stored, "BETWEEN ? AND
        // ?" becomes "BETWEEN :p2 AND :p3". The value is appended before its number is taken, so
        // numbering starts at 1 as Prepare expects. Each condition needs as many "?" as it has
        // values.
        for (const QVariant& v : params) {
            s.Params << v;
            cond.replace(cond.indexOf(QLatin1Char('?')), 1, QStringLiteral(":p%1").arg(s.Params.size()));
        }
        // Conditions are joined by AND, so one containing an OR must bring its own parentheses.
        s.From += QStringLiteral(" AND ") + cond;
    };
    const QString nrCheque = f.NrCheque.trimmed();
    // A number search should find the cheque whatever its clearing state or due date, so it
    // removes both limits. The issue period, bank, customer, employee and mark filters still
    // apply.
    if (!nrCheque.isEmpty()) {
        f.Vencidos = f.Compensados = f.AVencer = f.ACompensar = true;
        f.PredatadoDe = f.PredatadoAte = 0;
    }
    // Without this, the default boxes would add the "not cleared" condition and hide the rows of
    // these types that have SN_COMPENSADO 'S'.
    if (ChequesRules::IsCompensadoFamily(f.Tipo) || f.Tipo == ChequesRules::Status::PagoDinheiro ||
        f.Tipo == ChequesRules::Status::RecebidoDinheiro)
        f.Compensados = true;

    // The receipt code is the statement's only added condition; all other filters are bypassed and
    // Order stays empty. If a payment code is set as well, it is kept for the next call.
    if (f.ReceiptCodeFilter > 0) {
        add(QStringLiteral("CH.RECTO_CODIGO = ?"), {f.ReceiptCodeFilter});
        f.ReceiptCodeFilter = 0;
        return s;
    }
    if (f.PaymentCodeFilter > 0) {
        add(QStringLiteral("CH.PGTO_CODIGO = ?"), {f.PaymentCodeFilter});
        f.PaymentCodeFilter = 0;
        return s;
    }

    // With no box ticked, only 'A' rows remain. When Compensados and ACompensar are both ticked,
    // or both unticked beside another ticked box, clearing is not restricted. COALESCE makes a
    // null count as not cleared.
    if (!f.Vencidos && !f.Compensados && !f.AVencer && !f.ACompensar) add(QStringLiteral("CH.SN_COMPENSADO = 'A'"));
    else if (f.Compensados && !f.ACompensar) add(QStringLiteral("CH.SN_COMPENSADO = 'S'"));
    else if (f.ACompensar && !f.Compensados) add(QStringLiteral("COALESCE(CH.SN_COMPENSADO, '') <> 'S'"));

    // A null SN_EMPRESA counts as a third-party cheque. With both boxes unticked the two
    // conditions exclude each other and the list is empty.
    if (!f.Empresa) add(QStringLiteral("COALESCE(CH.SN_EMPRESA, '') <> 'S'"));
    if (!f.Terceiros) add(QStringLiteral("CH.SN_EMPRESA = 'S'"));

    // Hides passed-on cheques only while no specific type is chosen. The IS NOT NULL test keeps
    // cheques without a recipient: comparing null with `consumidor` gives unknown, and NOT would
    // leave it unknown and drop the row.
    if (f.Tipo == kTodos && !f.Repassado)
        add(QStringLiteral("COALESCE(CH.STATUS, '') <> 'REPASSADO' AND NOT (CH.COD_CLIENTE_REPASSADO IS NOT NULL "
                           "AND CH.COD_CLIENTE_REPASSADO <> ?)"),
            {consumidor});

    // A period counts only when both ends are set; a single date is ignored.
    const bool predatado = f.PredatadoDe != 0 && f.PredatadoAte != 0;
    const bool emissao = f.EmissaoDe != 0 && f.EmissaoAte != 0;
    // Without AVencer, today caps the due date: a period of 1 to 31 March viewed on 10 March lists
    // cheques due from 1 to 10 March.
    if (f.Vencidos) {
        if (predatado) {
            add(QStringLiteral("CH.DT_PREDATADO BETWEEN ? AND ?"), {Day(f.PredatadoDe), Day(f.PredatadoAte)});
            if (!f.AVencer) add(QStringLiteral("CH.DT_PREDATADO <= ?"), {Day(today)});
        } else if (!f.AVencer) {
            add(QStringLiteral("CH.DT_PREDATADO <= ?"), {Day(today)});
        }
        // The upper bound is the day after the last one, exclusive, so an issue date carrying a
        // time on the last day is still included: up to 31 March means before 1 April.
        if (emissao)
            add(QStringLiteral("CH.DT_EMISSAO >= ? AND CH.DT_EMISSAO < ?"), {Day(f.EmissaoDe), Day(f.EmissaoAte + 1)});
        else if (!f.AVencer) add(QStringLiteral("CH.DT_PREDATADO <= ?"), {Day(today)});
    }
    // Applies the due period when only AVencer is ticked; beside Vencidos it repeats the same
    // range, which leaves the rows unchanged.
    if (f.AVencer && predatado)
        add(QStringLiteral("CH.DT_PREDATADO BETWEEN ? AND ?"), {Day(f.PredatadoDe), Day(f.PredatadoAte)});

    // Text that is not a whole number converts to 0 and so searches for cheque number 0.
    if (!nrCheque.isEmpty()) add(QStringLiteral("CH.NR_CHEQUE = ?"), {nrCheque.toInt()});
    if (f.Banco != kTodos) add(QStringLiteral("BAN.BANCO = ?"), {f.Banco});
    if (f.Funcionario != kTodos)
        add(QStringLiteral("(F1.NM_FUNCIONARIO = ? OR F2.NM_FUNCIONARIO = ?)"), {f.Funcionario, f.Funcionario});
    // The name only switches the filter on; the comparison uses ChosenCustomerCode, which the
    // caller must set along with it. The customer matches as issuer or as recipient.
    if (f.Emitente != kTodos)
        add(QStringLiteral("(CH.COD_CLIENTE = ? OR CH.COD_CLIENTE_REPASSADO = ?)"),
            {f.ChosenCustomerCode, f.ChosenCustomerCode});

    if (!f.SemMarcacao) add(QStringLiteral("CH.CHEQUE_MARCACAO IS NOT NULL"));
    // Each unticked mark excludes its own number, index 0 standing for mark 1. Unmarked cheques
    // need the IS NULL test to stay, as null <> 2 is not true in SQL; the SemMarcacao condition
    // alone decides about them.
    for (int i = 0; i < 3; ++i)
        if (!f.Marcacao[i]) add(QStringLiteral("(CH.CHEQUE_MARCACAO IS NULL OR CH.CHEQUE_MARCACAO <> ?)"), {i + 1});

    const QString empty = QLatin1String(kEmptyStatus);
    // "EM CAIXA" and "REPASSADO" start from the same statuses, empty or 'REPASSADO', and are told
    // apart by the recipient: none or `consumidor` for the first, any other positive code for the
    // second. A type matching no branch, such as kTodos, adds nothing.
    if (f.Tipo == QLatin1String("COMPENSADO/SACADO")) add(QStringLiteral("CH.STATUS STARTING WITH 'COMPENSADO'"));
    else if (f.Tipo == ChequesRules::Status::PagoDinheiro || f.Tipo == ChequesRules::Status::RecebidoDinheiro ||
             f.Tipo == ChequesRules::Status::Depositado)
        add(QStringLiteral("CH.STATUS = ?"), {f.Tipo});
    else if (f.Tipo == QLatin1String("EM CAIXA"))
        add(QStringLiteral("(%1 OR CH.STATUS = 'REPASSADO') AND (CH.COD_CLIENTE_REPASSADO IS NULL OR "
                           "CH.COD_CLIENTE_REPASSADO = ?)")
                .arg(empty),
            {consumidor});
    else if (f.Tipo == QLatin1String("REPASSADO"))
        // A recipient set and other than the walk-in consumer: the consumer's change cheques are "EM CAIXA".
        add(QStringLiteral("(%1 OR CH.STATUS = 'REPASSADO') AND CH.COD_CLIENTE_REPASSADO > 0 AND "
                           "CH.COD_CLIENTE_REPASSADO <> ?")
                .arg(empty),
            {consumidor});
    else if (f.Tipo == QLatin1String("VOLTOU")) add(QStringLiteral("CH.STATUS CONTAINING 'VOLTOU'"));

    // SN_EMPRESA comes first, so own and third-party cheques stay grouped whichever column is
    // chosen; bank and number settle ties.
    s.Order =
        QStringLiteral("ORDER BY CH.SN_EMPRESA, %1, CH.COD_BANCO, CH.NR_CHEQUE").arg(SortExpression(f.SortColumn));
    return s;
}

// Closes the query before replacing its text and leaves it closed, so the caller has to open it.
// Params[0] goes to :p1, matching the numbering made in Build.
void Prepare(TQuery& q, const TStatement& s, bool totals)
{
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(totals ? s.TotalsSql() : s.ListSql());
    for (int i = 0; i < s.Params.size(); ++i) q.ParamByName(QStringLiteral("p%1").arg(i + 1)).SetValue(s.Params[i]);
}

void WriteStatementFile(const TStatement& s)
{
    QFile f(win::MapFileForWriting(QStringLiteral("c:\\rivurudi\\busca.txt")));
    // A failure to open the file is ignored, and the caller gets no sign of it.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(s.ListSql().toUtf8() + '\n');
}

// Sums are converted to Currency before the arithmetic. Net is gross less the discounted interest,
// for example 1000.00 - 25.50 = 974.50, and the commission adds up both employees' shares.
TTotals Totals(TDatabase& db, const TStatement& s)
{
    TQuery q(&db);
    Prepare(q, s, true);
    q.Open();
    TTotals t;
    auto money = [&q](const char* field) { return Currency(q.FieldByName(QLatin1String(field))->AsFloat()); };
    t.Qtde = q.FieldByName(QStringLiteral("QTDE"))->AsInteger();
    t.Bruto = money("BRUTO");
    t.Descontado = money("DESCONTADO");
    t.Liquido = t.Bruto - t.Descontado;
    t.Comissao = money("COMISSAO1") + money("COMISSAO2");
    return t;
}

// 3 gives "03" and 120 stays "120".
QString QtdeText(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Position 0 belongs to mark 1. TMarks starts from this list, so it is also what LoadMarks falls
// back to.
const QList<QColor>& DefaultMarkColors()
{
    static const QList<QColor> colors = {QColor(255, 255, 0), QColor(0, 255, 0), QColor(255, 0, 255)};
    return colors;
}

// Name is the value kept in the database; renaming an entry would make colours already stored
// under the old name load as their fallback.
const QList<TNamedColor>& MarkColors()
{
    static const QList<TNamedColor> colors = {
        {"clYellow", "Amarelo", QColor(255, 255, 0)},     {"clLime", "Verde-limão", QColor(0, 255, 0)},
        {"clFuchsia", "Fúcsia", QColor(255, 0, 255)},     {"clAqua", "Água", QColor(0, 255, 255)},
        {"clSilver", "Prata", QColor(192, 192, 192)},     {"clRed", "Vermelho", QColor(255, 0, 0)},
        {"clSkyBlue", "Azul-céu", QColor(166, 202, 240)}, {"clMoneyGreen", "Verde-claro", QColor(192, 220, 192)},
        {"clCream", "Creme", QColor(255, 251, 240)},      {"clOlive", "Oliva", QColor(128, 128, 0)},
    };
    return colors;
}

// QColor(255, 0, 0) gives "clRed", while QColor(1, 2, 3), not in the list, gives "#010203".
// ColorFromName reads both forms.
QString ColorName(const QColor& c)
{
    for (const TNamedColor& n : MarkColors())
        if (n.Color == c) return QLatin1String(n.Name);
    return c.name(QColor::HexRgb);
}

QColor ColorFromName(const QString& name, const QColor& fallback)
{
    const QString t = name.trimmed();
    for (const TNamedColor& n : MarkColors())
        if (t == QLatin1String(n.Name)) return n.Color;
    // Only text starting with "#" is handed to Qt, so a colour name Qt knows but the list lacks,
    // such as "red", gives the fallback.
    const QColor c = t.startsWith(QLatin1Char('#')) ? QColor::fromString(t) : QColor();
    return c.isValid() ? c : fallback;
}

TMarks LoadMarks(TDatabase& db)
{
    TMarks m;
    TQuery q(&db);
    q.SQL.Add(
        QStringLiteral("SELECT FIRST 1 CHEQUE_MARCACAO1, CHEQUE_MARCACAO2, CHEQUE_MARCACAO3, CHEQUE_COR_MARCACAO1, "
                       "CHEQUE_COR_MARCACAO2, CHEQUE_COR_MARCACAO3 FROM CONFIGURACOES ORDER BY COD_CONFIGURACAO"));
    q.Open();
    // Without a configuration row the captions stay empty and the default colours remain.
    if (q.IsEmpty()) return m;
    for (int i = 0; i < 3; ++i) {
        m.Captions[i] = q.FieldByName(QStringLiteral("CHEQUE_MARCACAO%1").arg(i + 1))->AsString();
        // The colour already in place serves as fallback, so one unreadable name resets only its
        // own mark.
        m.Colors[i] =
            ColorFromName(q.FieldByName(QStringLiteral("CHEQUE_COR_MARCACAO%1").arg(i + 1))->AsString(), m.Colors[i]);
    }
    return m;
}

void StoreMarks(TDatabase& db, const TMarks& m)
{
    // The values must follow the column list below: three captions, three colours, then the key.
    QVariantList params;
    for (const QString& c : m.Captions) params << c;
    for (const QColor& c : m.Colors) params << ColorName(c);
    // Picks the lowest code, the same row LoadMarks reads. If no code is found, 1 is used, and the
    // statement inserts that row when it does not exist.
    const QVariant key =
        db.QueryValue(QStringLiteral("SELECT FIRST 1 COD_CONFIGURACAO FROM CONFIGURACOES ORDER BY COD_CONFIGURACAO"));
    params << (key.isValid() ? key.toInt() : 1);
    const QString columns =
        QStringLiteral("CHEQUE_MARCACAO1, CHEQUE_MARCACAO2, CHEQUE_MARCACAO3, CHEQUE_COR_MARCACAO1, "
                       "CHEQUE_COR_MARCACAO2, CHEQUE_COR_MARCACAO3, COD_CONFIGURACAO");
    db.ExecSQL(QStringLiteral("UPDATE OR INSERT INTO CONFIGURACOES (%1) VALUES (?, ?, ?, ?, ?, ?, ?) "
                              "MATCHING (COD_CONFIGURACAO)")
                   .arg(columns),
               params);
}

// Later background rules override earlier ones: own or third-party first, then passed on, then the
// mark. An own cheque that was passed on and carries mark 2 is therefore shown in marks[1].
TColours RowColours(const TRow& r, int consumidor, rtl::TDateTime today, const QList<QColor>& marks)
{
    TColours c;
    // Clearing takes precedence over the due date. An uncleared cheque due today already counts as
    // due, because only whole days are compared.
    if (r.Compensado) c.Text = kTextCleared;
    else if (std::floor(r.Predatado) <= std::floor(today)) c.Text = QColor(Qt::red);
    c.Background = r.Empresa ? kOwnBackground : QColor(Qt::white);
    if (ChequesRules::IsPassedOn(r.Status, r.CodClienteRepassado, consumidor)) c.Background = kPassedOnBackground;
    // A mark number outside the given list leaves the background as it was.
    if (r.Marcacao >= 1 && r.Marcacao <= marks.size()) c.Background = marks[r.Marcacao - 1];
    return c;
}

QString EntryCaption(TEntry e, bool empresa)
{
    switch (e) {
    case eAlterar: return QStringLiteral("Alterar Cadastro (ENTER)");
    case eSacar: return QStringLiteral("Sacar / Compensar / Custodiar");
    case eCompensarSemMov: return QStringLiteral("Compensar sem mov. caixa/banco");
    case eVoltou1: return QStringLiteral("Voltou 1ªX");
    case eVoltou2: return QStringLiteral("Voltou 2ªX");
    case eEmDinheiro: return empresa ? QStringLiteral("Pago em Dinheiro") : QStringLiteral("Recido em Dinheiro");
    case eDepositado: return QStringLiteral("Depositado em Conta");
    case eRepassado: return QStringLiteral("Repassado / Trocado");
    case eRetornou: return empresa ? QStringLiteral("Extorno de Compensação") : QStringLiteral("Retornou p/ Empresa");
    case eMarcacao1: return QStringLiteral("Marcação 1");
    case eMarcacao2: return QStringLiteral("Marcação 2");
    case eMarcacao3: return QStringLiteral("Marcação 3");
    case eLimparMarcacao: return QStringLiteral("Limpar Marcação");
    case eExcluir: return QStringLiteral("&Excluir");
    // There is no default label, so a compiler that checks enum coverage can report a new entry
    // without a caption. The count itself gives an empty text.
    case eEntryCount: break;
    }
    return QString();
}

TMenu Menu(const std::optional<TRow>& row, bool listOpen, int listed, int consumidor)
{
    TMenu m;
    // Every entry starts disabled, so a closed or empty list, or no current row, offers no action.
    if (!listOpen || listed <= 0 || !row) return m;
    using namespace ChequesRules;
    const TRow& r = *row;
    const bool cleared = r.Compensado;
    const bool recebido = r.Status == Status::RecebidoDinheiro;
    const bool passed = IsPassedOn(r.Status, r.CodClienteRepassado, consumidor, true);
    m.Enabled[eAlterar] = !cleared;
    // The return count steers three entries: at 0 the first return is offered, at 1 the second,
    // and from 2 on neither of them nor eSacar.
    m.Enabled[eSacar] = !cleared && r.Voltou <= 1 && !recebido;
    m.Enabled[eCompensarSemMov] = !cleared;
    m.Enabled[eVoltou1] = !cleared && r.Voltou == 0 && !recebido;
    m.Enabled[eVoltou2] = !cleared && r.Voltou == 1 && !recebido;
    // A passed-on cheque keeps this entry even when it is cleared or already received in cash.
    m.Enabled[eEmDinheiro] = passed || (!cleared && !recebido);
    m.Enabled[eDepositado] = !r.Empresa && !cleared && !passed;
    m.Enabled[eRepassado] = !cleared && !passed;
    // An own cheque can only have its clearing undone. A third-party one can come back from any of
    // these end states, or whenever a recipient text is filled in, whether or not it is cleared.
    if (r.Empresa) m.Enabled[eRetornou] = cleared;
    else
        m.Enabled[eRetornou] = r.Status == Status::Depositado || recebido || r.Status == Status::PagoDinheiro ||
                               IsCompensadoFamily(r.Status) || IsCustodiadoFamily(r.Status) ||
                               IsVoltouFamily(r.Status) || !r.DsRepassado.trimmed().isEmpty();
    // Marking and deleting depend on neither status nor clearing; removing a mark needs one to be
    // set.
    m.Enabled[eMarcacao1] = m.Enabled[eMarcacao2] = m.Enabled[eMarcacao3] = true;
    m.Enabled[eLimparMarcacao] = r.Marcacao > 0;
    m.Enabled[eExcluir] = true;
    return m;
}

} // namespace cadChequesRules
