/*
 * Builds the parameterised SELECT of the company cheque panel, works out how its grid and menu
 * look, and carries out two writes on the cheques. Build turns the typed filter into a FROM and
 * WHERE text with a parallel parameter list; ListSql and TotalsSql wrap that same text, so rows
 * and totals agree, and Prepare binds the values by position number. The grid helpers depend on
 * the field names of the select list. Both writes open a transaction, read each cheque again under
 * a lock, compare it with what the list showed, and commit last, so a refusal on the way leaves
 * nothing committed.
 */
#include "finance/payables/ChequesPagarRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "finance/cash/CaixaRules.h"
#include "finance/cash/ChequesRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "platform/rtl/SysUtils.h"

#include <QHash>

#include <cmath>
#include <limits>

namespace ChequesPagarRules {

using rtl::Currency;
namespace Status = ChequesRules::Status;

namespace {

// The panel's row: the cheque's columns, its banks, the recipient or customer with the customer's
// data, the municipalities, the commission employees, the fleet, its product and the group.
const char* const kSelect =
    "SELECT CH.NR_CHEQUE, CH.NR_SEQ, CH.COD_BANCO, CH.SN_EMPRESA, CH.VL_CHEQUE, CH.CHEQ_VL_NEGOCIADO, "
    "CH.CHEQ_TX_JUROS, "
    "CH.CHEQ_TX_JUROS_TROCA, CH.CHEQ_VL_JUROS, CH.CHEQ_VL_RECEBIDO, CH.CHEQUE_DESDE, CH.COD_ROMANEIO, CH.COD_CLIENTE, "
    "CH.DT_PREDATADO, CH.PARCELA, CH.SN_COMPENSADO, CH.CHEQUE_MARCACAO, CH.VOLTOU, CH.DT_MOVIMENTO, CH.STATUS, "
    "CH.DS_REPASSADO, CH.TITULAR, CH.CHEQUE_TROCO, CH.COD_BANCO_DEPOSITO, CH.COD_FORNECEDOR, CH.PC_COMISSAO, "
    "CH.VL_COMISSAO, CH.PC_COMISSAO2, CH.VL_COMISSAO2, CH.DT_EMISSAO, CH.CHEQ_TP_CONTA, CH.CHEQ_AGENCIA, "
    "CH.CHEQ_DIGITO_A, CH.CHEQ_CONTA, CH.CHEQ_DIGITO_C, CH.CHEQ_CPF_CNPJ, CH.CHEQ_OBS, CH.COD_CLIENTE_REPASSADO, "
    "CH.COD_FUNCIONARIO, CH.COD_FUNCIONARIO2, CH.PGTO_CODIGO, CH.CD_CONTASPAGAR, "
    "BAN.BANCO, BANCO_1.BANCO AS BANCO_1, COALESCE(CH.DS_REPASSADO, CLI.NOME_RAZAO) AS NOME_RAZAO, CLI.FANTASIA, "
    "CLI.CEP_RESIDENCIAL, CLI.CPF_CNPJ, CLI.RG_IE, CLI.TELEFONE_RESIDENCIAL, CLI.CELULAR, CLI.ENDERECO_RESIDENCIAL, "
    "CLI.BAIRRO_RESIDENCIAL, CLI.NR_RESIDENCIAL, CLI.REFERENCIA_RESIDENCIAL, MUN.NOME_MUNICIPIO, EST.UF, "
    "MUN_CLI.NOME_MUNICIPIO AS MUNICIPIO_CLIENTE, EST_CLI.UF AS UF_CLIENTE, F1.NM_FUNCIONARIO, "
    "F2.NM_FUNCIONARIO AS NM_FUNCIONARIO_1, FROTA.FROTA_USU_NOME, FROTA.FROTA_USU_TELEFONE, FROTA.FROTA_CHASSIS, "
    "FROTA.FROTA_DT_COMPRA, FROTA.FROTA_NF, FROTA.FROTA_VALOR, F3.NM_FUNCIONARIO AS NM_FUNCIONARIO_2, "
    "PROD_FROTA.NOME_PRODUTO, PROD_FROTA.NOME_VULGAR, MUN_USU.NOME_MUNICIPIO AS MUNICIPIO_USUARIO, "
    "EST_USU.UF AS UF_USUARIO, SETR.SETOR ";

// The cheque report reads the same aliases (CH, BAN, BANCO_1, CLI, REP, F1 to F3, MUN, EST, FROTA,
// PROD_FROTA, MUN_USU, EST_USU).
const char* const kFrom = "FROM CHEQUES CH "
                          "LEFT JOIN BANCOS BAN ON BAN.COD_BANCO = CH.COD_BANCO "
                          "LEFT JOIN BANCOS BANCO_1 ON BANCO_1.COD_BANCO = CH.COD_BANCO_DEPOSITO "
                          "LEFT JOIN CLIENTES CLI ON CLI.COD_CLIENTE = CH.COD_CLIENTE "
                          "LEFT JOIN CLIENTES REP ON REP.COD_CLIENTE = CH.COD_CLIENTE_REPASSADO "
                          "LEFT JOIN MUNICIPIOS MUN ON MUN.COD_IBGE = CH.COD_IBGE "
                          "LEFT JOIN ESTADOS EST ON EST.COD_ESTADO = CH.COD_ESTADO "
                          "LEFT JOIN MUNICIPIOS MUN_CLI ON MUN_CLI.COD_IBGE = CLI.COD_IBGE "
                          "LEFT JOIN ESTADOS EST_CLI ON EST_CLI.COD_ESTADO = CLI.COD_ESTADO "
                          "LEFT JOIN FUNCIONARIO F1 ON F1.COD_FUNCIONARIO = CH.COD_FUNCIONARIO "
                          "LEFT JOIN FUNCIONARIO F2 ON F2.COD_FUNCIONARIO = CH.COD_FUNCIONARIO2 "
                          "LEFT JOIN CAD_FROTA FROTA ON FROTA.FROTA_CODIGO = CH.FROTA_CODIGO "
                          "LEFT JOIN FUNCIONARIO F3 ON F3.COD_FUNCIONARIO = FROTA.FROTA_COD_FUNCIONARIO "
                          "LEFT JOIN PRODUTOS PROD_FROTA ON PROD_FROTA.COD_PRODUTO = FROTA.FROTA_PRODUTOS_CODIGO "
                          "LEFT JOIN MUNICIPIOS MUN_USU ON MUN_USU.COD_IBGE = FROTA.FROTA_USU_COD_IBGE "
                          "LEFT JOIN ESTADOS EST_USU ON EST_USU.COD_ESTADO = FROTA.FROTA_USU_COD_ESTADO "
                          "LEFT JOIN SETORES SETR ON SETR.COD_SETOR = CH.COD_SETOR "
                          "LEFT JOIN FORNECEDORES FORN ON FORN.COD_FORNECEDOR = CH.COD_FORNECEDOR "
                          "WHERE CH.VL_CHEQUE > 0 AND CH.USUARIO_EXCLUIU IS NULL";

// The longest text a filter hands to the statement: a longer one finds nothing instead of
// overflowing the column.
constexpr int kTyped = 150;

// Empty or unreadable text gives none instead of an error, and Build then treats the period as not
// filled. The time of day is cut off, so a range starts at midnight.
std::optional<rtl::TDateTime> DateOf(const QString& typed)
{
    rtl::TDateTime d = 0;
    if (!rtl::TryStrToDate(typed.trimmed(), d)) return std::nullopt;
    return std::floor(d);
}

// "Valor": digits, ',' and '-' kept, the first ',' a decimal point; none when it is no number.
std::optional<double> ValueOf(const QString& text)
{
    QString kept;
    for (QChar c : text)
        if (c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('-')) kept += c;
    // A second ',' stays as it is and makes the conversion fail, so "1,2,3" gives none.
    const int comma = kept.indexOf(QLatin1Char(','));
    if (comma >= 0) kept[comma] = QLatin1Char('.');
    bool ok = false;
    const double v = kept.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// A whole day as a bindable value: the fraction, which is the time, is removed before the
// conversion.
QVariant Day(rtl::TDateTime d) { return rtl::DateTimeToQDateTime(std::floor(d)); }

} // namespace

const QStringList& MovementTypes()
{
    // Build compares the movement with these same words, letter for letter, so a text changed here
    // has to change there and in kCompensado too.
    static const QStringList types = {QStringLiteral("TODOS"),     QStringLiteral("COMPENSADO"),
                                      QStringLiteral("EM CAIXA"),  QStringLiteral("PAGO EM DINHEIRO"),
                                      QStringLiteral("REPASSADO"), QStringLiteral("VOLTOU")};
    return types;
}

// The filter comes by value, so ticking `Pagas` below stays inside this call; the caller learns of
// it through the flags of the result. Conditions are joined with AND in the order they are added,
// and the parameter numbers follow that order.
TBusca Build(TFiltro f)
{
    TBusca b;
    cadChequesRules::TStatement& s = b.St;
    s.From = QLatin1String(kFrom);
    // Appends one condition. Each value is stored first and then takes the place of the first '?'
    // still left, so the number is the list's new size: with two values already stored, the next
    // '?' becomes ":p3". A condition must hold exactly as many '?' as it has values, in the same
    // order, and no '?' inside a quoted text.
    auto add = [&s](QString cond, const QVariantList& params = {}) {
        for (const QVariant& v : params) {
            s.Params << v;
            cond.replace(cond.indexOf(QLatin1Char('?')), 1, QStringLiteral(":p%1").arg(s.Params.size()));
        }
        s.From += QStringLiteral(" AND ") + cond;
    };
    const QString movimento = f.Movimento.trimmed().isEmpty() ? QStringLiteral("TODOS") : f.Movimento.trimmed();
    // 2, 3: the clearing.
    if (movimento == kCompensado) {
        // This has to come before the clearing conditions below. With `APagar` also ticked both
        // flags are then true, no SN_COMPENSADO condition is added, and the STATUS test further
        // down does the selecting.
        f.Pagas = true;
        b.PagasAntes = true;
    }
    // The three tests exclude one another, and both boxes ticked add nothing. The default filter,
    // `APagar` alone, gives SN_COMPENSADO = 'N'.
    if (!f.Pagas && !f.APagar) add(QStringLiteral("CH.SN_COMPENSADO = 'A'"));
    if (f.Pagas && !f.APagar) add(QStringLiteral("CH.SN_COMPENSADO = 'S'"));
    if (f.APagar && !f.Pagas) add(QStringLiteral("CH.SN_COMPENSADO = 'N'"));
    // 4: the company's own cheques.
    add(QStringLiteral("CH.SN_EMPRESA = 'S'"));
    // 5: the dates. A range runs from its first day to the day after its last; a day compared
    // with today covers the whole of today.
    const std::optional<rtl::TDateTime> d1 = DateOf(f.DataInicial), d2 = DateOf(f.DataFinal);
    // One date alone is no period: both must be readable before `range` may dereference them.
    const bool periodo = d1 && d2;
    const QVariant hoje = Day(f.Hoje);
    auto range = [&](const char* column) {
        // The upper bound is open, so times during the last day are still inside: 01/03 to 05/03
        // reads as from 01/03 00:00 up to but not including 06/03 00:00. The column name is put
        // into the text, so callers pass only literals.
        add(QStringLiteral("%1 >= ? AND %1 < DATEADD(1 DAY TO CAST(? AS DATE))").arg(QLatin1String(column)),
            {Day(*d1), Day(*d2)});
    };
    // With today at 10/03 this takes everything before 11/03 00:00, today's cheques included.
    auto upToToday = [&] { add(QStringLiteral("CH.DT_PREDATADO < DATEADD(1 DAY TO CAST(? AS DATE))"), {hoje}); };
    const TTipoData kind = f.TipoData;
    // The chain picks one date rule. Due cheques by due date come first; with `Vencidas` off, the
    // kind no longer matters and only cheques from tomorrow on remain; the other two kinds put the
    // period on their own column and fall back to today as the limit when there is no period.
    if (f.Vencidas && kind == TTipoData::Vencimento) {
        if (periodo) range("CH.DT_PREDATADO");
        if (!f.AVencer) upToToday();
    } else if (!f.Vencidas) {
        // The exact complement of `upToToday`: a cheque predated today counts as due, and one
        // predated tomorrow is the first that is not.
        add(QStringLiteral("CH.DT_PREDATADO >= DATEADD(1 DAY TO CAST(? AS DATE))"), {hoje});
    } else if (kind == TTipoData::Conta || kind == TTipoData::Pagamento) {
        if (periodo) range(kind == TTipoData::Conta ? "CH.DT_EMISSAO" : "CH.DT_MOVIMENTO");
        else if (!f.AVencer) upToToday();
    }
    // Pagamento is left out so that its period never limits DT_PREDATADO; that kind is about
    // DT_MOVIMENTO.
    if (f.AVencer && kind != TTipoData::Pagamento && periodo) range("CH.DT_PREDATADO");
    // 6: the cheque number by its digits; a text without a number finds nothing.
    if (!f.NrCheque.trimmed().isEmpty()) {
        const QString digits = FuncoesU::OnlyDigits(f.NrCheque);
        bool ok = false;
        // The number is read in 64 bits and checked before it is narrowed to int. "3000000000"
        // fits the first but exceeds 2147483647, so it adds "1 = 0" rather than wrapping round to
        // some other cheque's number; no digits, or too many for 64 bits, end the same way.
        const qlonglong n = digits.toLongLong(&ok);
        if (ok && n <= std::numeric_limits<int>::max()) add(QStringLiteral("CH.NR_CHEQUE = ?"), {int(n)});
        else add(QStringLiteral("1 = 0"));
    }
    // 7 to 10: the lists.
    if (!f.Banco.isEmpty())
        add(QStringLiteral("BAN.BANCO = CAST(? AS VARCHAR(%1))").arg(kTyped), {f.Banco.left(kTyped)});
    // The name is passed twice because every '?' becomes a parameter of its own. The brackets keep
    // the OR from escaping the surrounding AND chain.
    if (!f.Funcionario.isEmpty())
        add(QStringLiteral("(F1.NM_FUNCIONARIO = CAST(? AS VARCHAR(%1)) OR F2.NM_FUNCIONARIO = CAST(? AS VARCHAR(%1)))")
                .arg(kTyped),
            {f.Funcionario.left(kTyped), f.Funcionario.left(kTyped)});
    // These two codes are optional values, so a code of 0 is still a filter and only an absent one
    // means no filter.
    if (f.Credor) add(QStringLiteral("CLI.COD_CLIENTE = ?"), {*f.Credor});
    if (f.Grupo) add(QStringLiteral("CH.COD_SETOR = ?"), {*f.Grupo});
    // 11: the opener's payment code, once.
    if (!f.CodigoPagamento.trimmed().isEmpty()) {
        // A filled code that is no whole number empties the list instead of being ignored, which
        // would show every payment's cheques.
        bool ok = false;
        const int n = f.CodigoPagamento.trimmed().toInt(&ok);
        if (ok) add(QStringLiteral("CH.PGTO_CODIGO = ?"), {n});
        else add(QStringLiteral("1 = 0"));
    }
    // 12: the movement. "EM CAIXA" and "REPASSADO" split the cheques without a movement of their
    // own by the consumer customer.
    const QString semMovimento = QStringLiteral("(COALESCE(CH.STATUS, '') = '' OR CH.STATUS = 'REPASSADO')");
    // Only the status is tested here; the matching SN_COMPENSADO choice was settled at the top
    // through `Pagas`.
    if (movimento == kCompensado) add(QStringLiteral("CH.STATUS = 'COMPENSADO'"));
    if (movimento == QLatin1String("PAGO EM DINHEIRO")) {
        add(QStringLiteral("CH.STATUS = 'PAGO EM DINHEIRO'"));
        // The clearing condition is already in the statement by now, so this search still runs
        // with the box as it came in; the flag only reports the change to the caller.
        b.PagasDepois = true;
    }
    if (movimento == QLatin1String("EM CAIXA"))
        add(semMovimento + QStringLiteral(" AND (CH.COD_CLIENTE IS NULL OR CH.COD_CLIENTE = ?)"), {f.Consumidor});
    // The counterpart of "EM CAIXA": a cheque without a customer, or with the consumer as
    // customer, falls there and the rest here. With consumer 1, customer 7 is "REPASSADO", while
    // customer 1 or none is "EM CAIXA".
    if (movimento == QLatin1String("REPASSADO"))
        add(semMovimento + QStringLiteral(" AND CH.COD_CLIENTE IS NOT NULL AND CH.COD_CLIENTE <> ?"), {f.Consumidor});
    // The word may stand anywhere in the status, so longer texts that contain it match as well.
    if (movimento == QLatin1String("VOLTOU")) add(QStringLiteral("CH.STATUS LIKE ?"), {QStringLiteral("%VOLTOU%")});
    // 13: the value range, both filled and neither "0,00".
    const QString v1 = f.Valor1.trimmed(), v2 = f.Valor2.trimmed();
    if (!v1.isEmpty() && !v2.isEmpty() && v1 != QLatin1String("0,00") && v2 != QLatin1String("0,00")) {
        const auto a = ValueOf(v1), z = ValueOf(v2);
        // Both limits are inclusive. Unlike the cheque number, a value that cannot be read drops
        // the whole range and leaves the list unfiltered by value.
        if (a && z) add(QStringLiteral("CH.VL_CHEQUE >= ? AND CH.VL_CHEQUE <= ?"), {*a, *z});
    }
    // 14: the order.
    s.Order = QStringLiteral("ORDER BY CH.SN_EMPRESA, %1, BAN.COD_BANCO, CH.NR_CHEQUE").arg(SortKey(f.SortColumn));
    return b;
}

QString ListSql(const cadChequesRules::TStatement& s)
{
    // The FROM text ends without a blank, so one is put before the ORDER BY; the select text
    // already ends with its own.
    return QLatin1String(kSelect) + s.From + (s.Order.isEmpty() ? QString() : QStringLiteral(" ") + s.Order);
}

QString TotalsSql(const cadChequesRules::TStatement& s)
{
    // The ordering is left out on purpose: the aggregates return a single row, and sort columns
    // that are not grouped would not be valid beside them.
    return QStringLiteral("SELECT COUNT(1) AS QUANTIDADE, SUM(CH.VL_CHEQUE) AS TOTAL ") + s.From;
}

// `sql` must be built from the same `s`, because the names :p1, :p2 and so on are the ones Build
// wrote while filling `s.Params`. The old text is cleared first, so a query object can be used
// again.
void Prepare(TQuery& q, const QString& sql, const cadChequesRules::TStatement& s)
{
    q.SQL.Clear();
    q.SQL.Add(sql);
    // The list counts from 0 and the names from 1: Params[0] belongs to :p1.
    for (int i = 0; i < s.Params.size(); ++i) q.ParamByName(QStringLiteral("p%1").arg(i + 1)).SetValue(s.Params[i]);
}

// An aggregate without GROUP BY gives one row even when nothing matches, so there is no test for
// an empty result. Fields are read by position and must follow the order in TotalsSql.
TTotais Totals(TDatabase& db, const cadChequesRules::TStatement& s)
{
    TQuery q(&db);
    Prepare(q, TotalsSql(s), s);
    q.Open();
    TTotais t;
    t.Quantidade = q.Fields(0)->AsInteger();
    // SUM over no rows is NULL, which becomes a zero total. Otherwise the sum passes through a
    // double, and rounding to 4 decimals removes the binary remainder.
    t.Total = q.Fields(1)->IsNull() ? Currency() : rtl::RoundDecimals(Currency(q.Fields(1)->AsFloat()), 4);
    return t;
}

QString Money(Currency c) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c); }

const QList<TColuna>& Columns()
{
    // Each first text must be a column name or alias of kSelect, such as BANCO_1 for the deposit
    // bank. A new column also needs an entry in SortKey, or choosing it sorts by DT_PREDATADO, and
    // a name whose prefix suits DisplayFormat.
    static const QList<TColuna> all = {
        {QStringLiteral("NR_CHEQUE"), QStringLiteral("Nº Cheque"), 70},
        {QStringLiteral("DT_MOVIMENTO"), QStringLiteral("Ult. Movimento"), 110},
        {QStringLiteral("STATUS"), QStringLiteral("Movimentação"), 150},
        {QStringLiteral("NOME_RAZAO"), QStringLiteral("Repassado para"), 180},
        {QStringLiteral("DT_EMISSAO"), QStringLiteral("Dt.Emissão"), 80},
        {QStringLiteral("DT_PREDATADO"), QStringLiteral("Dt.Predatado"), 80},
        {QStringLiteral("VL_CHEQUE"), QStringLiteral("Valor"), 90},
        {QStringLiteral("BANCO"), QStringLiteral("Banco"), 140},
        {QStringLiteral("NM_FUNCIONARIO"), QStringLiteral("Func. Comissão 1"), 140},
        {QStringLiteral("SETOR"), QStringLiteral("Grupo"), 120},
        {QStringLiteral("PC_COMISSAO"), QStringLiteral("% Comissão"), 70},
        {QStringLiteral("VL_COMISSAO"), QStringLiteral("Vlr.Comissão"), 80},
        {QStringLiteral("NM_FUNCIONARIO_1"), QStringLiteral("Func. Comissão 2"), 140},
        {QStringLiteral("PC_COMISSAO2"), QStringLiteral("% Comissão"), 70},
        {QStringLiteral("VL_COMISSAO2"), QStringLiteral("Vlr. Comissão"), 80},
        {QStringLiteral("TITULAR"), QStringLiteral("Titular"), 160},
        {QStringLiteral("VOLTOU"), QStringLiteral("Voltou"), 50},
        {QStringLiteral("SN_EMPRESA"), QStringLiteral("Cheques Empresa (S/N)"), 60},
        {QStringLiteral("BANCO_1"), QStringLiteral("Banco feito deposito"), 140},
        {QStringLiteral("CHEQ_TX_JUROS_TROCA"), QStringLiteral("Taxa Troca"), 70},
        {QStringLiteral("CHEQ_VL_JUROS"), QStringLiteral("Vlr.Descontado"), 90},
    };
    return all;
}

QString DisplayFormat(const QString& field)
{
    // Tested before the general "DT_" prefix, which would match this field too and lose the time.
    // In these patterns "nn" is the minutes, as "mm" is the month.
    if (field == QLatin1String("DT_MOVIMENTO")) return QStringLiteral("dd/mm/yyyy hh:nn");
    if (field.startsWith(QLatin1String("DT_"))) return QStringLiteral("dd/mm/yyyy");
    // The formats go by prefix alone. Of the grid's columns "CHEQ_" covers a rate and an amount,
    // but the select also has text fields with that prefix, such as CHEQ_OBS, which would need a
    // test of their own before this one if they were shown.
    if (field.startsWith(QLatin1String("VL_")) || field.startsWith(QLatin1String("PC_")) ||
        field.startsWith(QLatin1String("CHEQ_")))
        return QStringLiteral("###,###,##0.00");
    return QString();
}

QString SortKey(const QString& field)
{
    // Names that several joined tables carry sort by the displayed column itself.
    static const QHash<QString, QString> keys = {
        {QStringLiteral("NR_CHEQUE"), QStringLiteral("CH.NR_CHEQUE")},
        {QStringLiteral("DT_MOVIMENTO"), QStringLiteral("CH.DT_MOVIMENTO")},
        {QStringLiteral("STATUS"), QStringLiteral("CH.STATUS")},
        {QStringLiteral("NOME_RAZAO"), QStringLiteral("COALESCE(CH.DS_REPASSADO, CLI.NOME_RAZAO)")},
        {QStringLiteral("DT_EMISSAO"), QStringLiteral("CH.DT_EMISSAO")},
        {QStringLiteral("DT_PREDATADO"), QStringLiteral("CH.DT_PREDATADO")},
        {QStringLiteral("VL_CHEQUE"), QStringLiteral("CH.VL_CHEQUE")},
        {QStringLiteral("BANCO"), QStringLiteral("BAN.BANCO")},
        {QStringLiteral("NM_FUNCIONARIO"), QStringLiteral("F1.NM_FUNCIONARIO")},
        {QStringLiteral("SETOR"), QStringLiteral("SETR.SETOR")},
        {QStringLiteral("PC_COMISSAO"), QStringLiteral("CH.PC_COMISSAO")},
        {QStringLiteral("VL_COMISSAO"), QStringLiteral("CH.VL_COMISSAO")},
        {QStringLiteral("NM_FUNCIONARIO_1"), QStringLiteral("F2.NM_FUNCIONARIO")},
        {QStringLiteral("PC_COMISSAO2"), QStringLiteral("CH.PC_COMISSAO2")},
        {QStringLiteral("VL_COMISSAO2"), QStringLiteral("CH.VL_COMISSAO2")},
        {QStringLiteral("TITULAR"), QStringLiteral("CH.TITULAR")},
        {QStringLiteral("VOLTOU"), QStringLiteral("CH.VOLTOU")},
        {QStringLiteral("SN_EMPRESA"), QStringLiteral("CH.SN_EMPRESA")},
        {QStringLiteral("BANCO_1"), QStringLiteral("BANCO_1.BANCO")},
        {QStringLiteral("CHEQ_TX_JUROS_TROCA"), QStringLiteral("CH.CHEQ_TX_JUROS_TROCA")},
        {QStringLiteral("CHEQ_VL_JUROS"), QStringLiteral("CH.CHEQ_VL_JUROS")},
    };
    // Case and outer blanks do not matter: " vl_cheque " finds CH.VL_CHEQUE. Since unknown text
    // never comes back out, the result can be placed in the ORDER BY.
    return keys.value(field.trimmed().toUpper(), QStringLiteral("CH.DT_PREDATADO"));
}

QString StatusText(const QString& status, std::optional<int> codCliente, int consumidor)
{
    // A stored status wins and is returned untouched; the customer decides only for a blank one.
    // No customer at all reads the same as the consumer.
    if (!status.trimmed().isEmpty()) return status;
    return codCliente && *codCliente != consumidor ? QStringLiteral("REPASSADO") : QStringLiteral("EM CAIXA");
}

TCor RowColour(rtl::TDateTime predatado, bool compensado, bool selecionada, rtl::TDateTime hoje)
{
    TCor c;
    // Selection returns at once, so neither due date nor clearing colours a selected cell.
    if (selecionada) {
        c.Texto = Qt::white;
        c.Fundo = Qt::black;
        return c;
    }
    c.Texto = QColor(0, 0, 0);
    // A date of 0 stands for no predated day and never turns red. Both sides are cut to whole
    // days, so a cheque for 10/03 is red from the first minute of 10/03.
    if (predatado != 0 && std::floor(hoje) >= std::floor(predatado)) c.Texto = QColor(255, 0, 0);
    // Set after the red test so that it overrides it: a cleared cheque is no longer overdue.
    if (compensado) c.Texto = QColor(0, 0, 255);
    return c;
}

QString DesignedCaption(TEntry e)
{
    // Indexed by TEntry, so the order must be the enum's. A new entry without a text here leaves a
    // null pointer and thus an empty caption.
    static const char* const captions[eEntryCount] = {"Lançar Cheque Empresa",
                                                      "Alterar Cadastro (ENTER)",
                                                      "Sacado (Compensado)",
                                                      "Compensar sem mov. caixa",
                                                      "Voltou 1ªX",
                                                      "Voltou 2ªX",
                                                      "Recido em Dinheiro",
                                                      "Depositado em Conta",
                                                      "Repassado / Trocado",
                                                      "Retornou p/ Empresa",
                                                      "&Excluir"};
    return QString::fromUtf8(captions[e]);
}

// Shared by Menu and Reverse, so the entry is offered and the write accepted under the same rule.
// A filled DS_REPASSADO is enough by itself, even with an empty status.
bool Reversible(const QString& status, bool repassado)
{
    const QString s = status.trimmed();
    return repassado || s == Status::Depositado || s == Status::PagoDinheiro || ChequesRules::IsCompensadoFamily(s);
}

// All entries start disabled and are switched on step by step; later steps override earlier ones,
// so their order matters. Captions are reset to the designed ones on each call before two of them
// are replaced.
TMenu Menu(bool listOpen, const std::optional<TMenuRow>& row, int selected)
{
    TMenu m;
    for (int e = 0; e < eEntryCount; ++e) m.Captions[e] = DesignedCaption(TEntry(e));
    bool* on = m.Enabled;
    on[eLancar] = true;
    // Without an open list there is no cheque to act on, and only the entry for a new one stays
    // on.
    if (!listOpen) return m;
    on[eAlterar] = true;
    const QString status = row ? row->Status.trimmed() : QString();
    const bool blocking = status == Status::RecebidoDinheiro || status == QLatin1String("SACADO");
    if (row && !row->Compensado) {
        on[eExcluir] = true;
        // The return count steers these entries: at 0 the first return is offered, at 1 only the
        // second, and at 2 neither, nor any clearing.
        on[eSacado] = on[eCompensarSem] = row->Voltou <= 1 && !blocking;
        on[eVoltou1] = row->Voltou < 1 && !blocking;
        on[eVoltou2] = row->Voltou == 1 && !blocking;
        on[eDinheiro] = !blocking;
        m.Captions[eDinheiro] = QStringLiteral("Pago em Dinheiro");
        on[eRepassado] = true;
    } else {
        // Reached by a cleared cheque as well as by an empty list. A cleared one can still be
        // deleted but not altered, and the entries not named here keep their initial false.
        on[eAlterar] = false;
        on[eExcluir] = bool(row);
    }
    // A company cheque is never deposited from here.
    on[eDepositado] = false;
    // Applies after the branches above, to cleared and uncleared cheques alike: one already
    // deposited or passed on cannot be passed on again but may still be paid in cash, whatever the
    // branch decided.
    if (row && (status == Status::Depositado || row->Repassado)) {
        on[eDinheiro] = true;
        on[eRepassado] = false;
    }
    on[eRetornou] = row && Reversible(status, row->Repassado);
    m.Captions[eRetornou] = QStringLiteral("Extorno de Compensação");
    // With several rows picked, the entries that act on one cheque go off; eLancar and eRepassado
    // keep the state worked out above.
    if (selected >= 2)
        for (TEntry e :
             {eAlterar, eSacado, eCompensarSem, eVoltou1, eVoltou2, eDinheiro, eDepositado, eRetornou, eExcluir})
            on[e] = false;
    return m;
}

// ---- Writes --------------------------------------------------------------------------------

namespace {

// One locked read of a cheque. `Found` false means that no company cheque has that key, and then
// the other members hold only their defaults. An empty optional stands for a NULL column.
struct TCheque {
    bool Found = false;
    int NrCheque = 0;
    QString Status, DsRepassado;
    Currency Valor;
    QVariant Emissao;
    std::optional<int> Cliente, Funcionario, Comissoes, Departamento, Conta, ContasPagar;
};

// Keeps NULL apart from 0, which AsInteger alone could not show.
std::optional<int> Key(TField* f)
{
    if (f->IsNull()) return std::nullopt;
    return f->AsInteger();
}

// The cheque locked for the rest of the transaction, then read: the last committed state.
TCheque ReadLocked(TDatabase& db, int nrSeq)
{
    // The lock must come before the SELECT; read the other way round, another station could change
    // the cheque between the two and the comparison in Current would pass on old data.
    MoneyRows::LockRow(db, MoneyRows::TTable::Cheques, nrSeq);
    TQuery q(&db);
    q.SQL.SetText(
        QStringLiteral("SELECT NR_CHEQUE, STATUS, DS_REPASSADO, VL_CHEQUE, DT_EMISSAO, COD_CLIENTE, "
                       "COD_FUNCIONARIO_REPASSADO, CHEQUES_COMISSOES_CODIGO, COD_DEPARTAMENTO, COD_CONTAS_EMPRESA, "
                       "CD_CONTASPAGAR FROM CHEQUES WHERE NR_SEQ = :pSeq AND SN_EMPRESA = 'S'"));
    q.ParamByName(QStringLiteral("pSeq")).SetValue(nrSeq);
    q.Open();
    TCheque c;
    // No row also covers a cheque that has stopped being a company cheque since it was listed,
    // because the WHERE asks for SN_EMPRESA = 'S'.
    if (q.Eof()) return c;
    c.Found = true;
    c.NrCheque = q.Fields(0)->AsInteger();
    c.Status = q.Fields(1)->AsString().trimmed();
    c.DsRepassado = q.Fields(2)->AsString().trimmed();
    c.Valor = q.Fields(3)->IsNull() ? Currency() : rtl::RoundDecimals(Currency(q.Fields(3)->AsFloat()), 4);
    c.Emissao = q.Fields(4)->Value();
    c.Cliente = Key(q.Fields(5));
    c.Funcionario = Key(q.Fields(6));
    c.Comissoes = Key(q.Fields(7));
    c.Departamento = Key(q.Fields(8));
    c.Conta = Key(q.Fields(9));
    // Zero or a negative account counts as none, so that Reverse looks for the account in the bank
    // rows.
    if (c.Conta.value_or(0) <= 0) c.Conta.reset();
    c.ContasPagar = Key(q.Fields(10));
    return c;
}

// The cheque as the list showed it, or the refusal. A station still holding it has changed it.
QString Current(TDatabase& db, const TListado& l, TCheque& c)
{
    // Only a lock conflict becomes a refusal the user can read; any other error goes on to the
    // caller.
    try {
        c = ReadLocked(db, l.NrSeq);
    } catch (const std::exception& e) {
        if (!data::IsLockConflict(e)) throw;
        return ChequeAcoesRules::kChanged;
    }
    // If the list showed an empty status and another station has since cleared the cheque, the
    // texts differ and the write is refused. Value and date are not compared, and need not be,
    // because the writes take them from this fresh read and not from the list.
    if (!c.Found || c.Status != l.Status.trimmed() || c.DsRepassado != l.DsRepassado.trimmed())
        return ChequeAcoesRules::kChanged;
    return QString();
}

// Whether the clearing moved bank money: not for a cheque cleared without movement, nor for one
// only passed on.
bool MovedBankMoney(const TCheque& ch)
{
    // ClearWithoutMovement writes kCompensado without a bank row, so crediting the bank on its
    // reversal would create money. An empty status gets this far when only DS_REPASSADO made the
    // cheque reversible. Whatever else Reversible lets through counts as moved.
    if (ch.Status == kCompensado || ch.Status == Status::CompensadoSemMov) return false;
    if (ch.Status == Status::Repassado || ch.Status.isEmpty()) return false;
    return true;
}

} // namespace

QString ReversalDescription(int nrCheque)
{
    return QStringLiteral("RETORNO CHQ. EMPRESA Nº") + ChequeAcoesRules::Number(nrCheque) + QStringLiteral(" SACADO");
}

TResult ClearWithoutMovement(TDatabase& db, const QList<TListado>& rows, const TContext& c)
{
    TResult res;
    // One transaction around the whole loop: a refusal at the third cheque returns before Commit,
    // so the first two are not cleared either.
    TTransactionGuard guard(&db, QStringLiteral("cheque da empresa compensado sem movimento"));
    for (const TListado& l : rows) {
        TCheque ch;
        // Current returns an empty text when nothing changed, and the loop goes on. The same
        // cheque twice in `rows` is refused the second time, since it now reads "COMPENSADO",
        // unless the list already showed that.
        if (res.Refusal = Current(db, l, ch); !res.Ok()) return res;
        MoneyRows::TChequeRow cleared;
        cleared.Status = kCompensado;
        cleared.More.Set("SN_COMPENSADO", QStringLiteral("S")).Set("DT_MOVIMENTO", MoneyRows::When(c.Now));
        MoneyRows::ChangeCheque(db, l.NrSeq, cleared);
    }
    guard.Commit();
    return res;
}

// Works in a fixed order: check, bank credit, instalment, and the reset of the cheque last. What
// the earlier steps need, such as the account and the commission code, comes from `ch`, read
// before the reset empties the columns.
TResult Reverse(TDatabase& db, const TListado& l, const TContext& c)
{
    TResult res;
    TTransactionGuard guard(&db, QStringLiteral("extorno de compensação de cheque da empresa"));
    TCheque ch;
    if (res.Refusal = Current(db, l, ch); !res.Ok()) return res;
    // The menu's state may be older than the click, and a caller need not go through the menu, so
    // the rule is tested again on the locked row.
    if (!Reversible(ch.Status, !ch.DsRepassado.isEmpty())) {
        res.Refusal = ChequeAcoesRules::kChanged;
        return res;
    }
    if (MovedBankMoney(ch)) {
        MoneyRows::TBankMovement m;
        m.Cliente = ch.Cliente;
        m.Funcionario = ch.Funcionario;
        if (ch.Comissoes) m.More.Set("CAIXABANCO_COMISSOES_CODIGO", *ch.Comissoes);
        m.Departamento = ch.Departamento;
        m.Data = c.Now;
        m.Forma = QStringLiteral("CHEQUE");
        m.Setor = CaixaRules::Grupo::ChequeDepositado;
        m.NrSeqCheque = l.NrSeq;
        // The cheque's account; one cleared at the bank names none, so the account its clearing
        // was posted to.
        m.Conta = ch.Conta;
        // The search runs before AddBank posts a new row for this same cheque. It takes the newest
        // bank row that is not deleted and names an account; if there is none, `m.Conta` stays
        // empty.
        if (!m.Conta) {
            const QVariant v = db.QueryValue(
                QStringLiteral("SELECT FIRST 1 COD_CONTAS_EMPRESA FROM CAIXA_BANCO WHERE NR_SEQ_CHEQUE = ? "
                               "AND USUARIO_EXCLUIU IS NULL AND COD_CONTAS_EMPRESA > 0 "
                               "ORDER BY COD_CAIXA_BANCO DESC"),
                {l.NrSeq});
            if (!v.isNull()) m.Conta = v.toInt();
        }
        // The clearing took the cheque's value out of the account, so the reversal puts the same
        // amount back as a credit, with the debit at zero.
        m.Credito = ch.Valor;
        m.Debito = Currency();
        m.Descricao = ReversalDescription(ch.NrCheque);
        m.Nf = QString::number(ch.NrCheque);
        m.Usuario = c.Usuario;
        m.Ecf = c.Ecf;
        // A lock held elsewhere on the bank side is reported as a refusal; returning here skips
        // the Commit, so the cheque keeps its cleared state.
        try {
            MoneyRows::AddBank(db, m);
        } catch (const MoneyRows::ELocked& e) {
            res.Refusal = e.Message();
            return res;
        }
        // Tells the caller that one bank row was written; it is not set when no bank money had
        // moved.
        res.Banco = 1;
    }
    // Kept as the payables read it: the instalment the cheque paid dated with its emission.
    if (ch.ContasPagar.value_or(0) >= 1)
        MoneyRows::ChangePayables(db, MoneyRows::TPayables::Instalment, *ch.ContasPagar,
                                  MoneyRows::TColumns().Set("DT_PAGAMENTO", ch.Emissao));
    MoneyRows::TChequeRow back;
    // An empty QVariant writes NULL. With STATUS gone, StatusText goes by the customer again, and
    // COD_CLIENTE is not among the columns reset here.
    back.More.Set("DS_REPASSADO", QVariant()).Set("COD_CLIENTE_REPASSADO", QVariant()).Set("STATUS", QVariant());
    back.More.Set("COD_ROMANEIO", QVariant()).Set("COD_CONTAS_EMPRESA", QVariant()).Set("CHEQ_VL_JUROS", QVariant());
    back.More.Set("CHEQ_VL_RECEBIDO", QVariant()).Set("CHEQ_TX_JUROS_TROCA", QVariant());
    // 'N' brings the cheque back among those to pay, where Build finds it with `APagar` alone and
    // Menu offers the clearing entries again as far as its return count allows.
    back.More.Set("SN_COMPENSADO", QStringLiteral("N")).Set("CHEQUE_TROCO", QStringLiteral("N"));
    MoneyRows::ChangeCheque(db, l.NrSeq, back);
    guard.Commit();
    return res;
}

} // namespace ChequesPagarRules
