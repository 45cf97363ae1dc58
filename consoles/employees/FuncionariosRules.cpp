/*
 * Holds the rules behind the employee screens that need no form: text and CPF handling, new keys,
 * the check before a delete, commission re-rating and the employee list's SQL. Re-rating runs in
 * steps: CheckRerate validates the type and period, and LinesOf turns the request into the line
 * filter that RerateCount and Rerate share. The commission type is passed around as an index into
 * three parallel lists, whose order must stay the same. Functions that need data work on the
 * TDatabase they are given and keep no state between calls.
 */
#include "consoles/employees/FuncionariosRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "people/CadClientesRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"
#include "sales/SaleLinesCommission.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace FuncionariosRules {

const QStringList& StateNames()
{
    static const QStringList names = {QStringLiteral("ACRE"),
                                      QStringLiteral("ALAGOAS"),
                                      QStringLiteral("AMAPÁ"),
                                      QStringLiteral("AMAZONAS"),
                                      QStringLiteral("BAHIA"),
                                      QStringLiteral("CEARÁ"),
                                      QStringLiteral("DISTRITO FEDERAL"),
                                      QStringLiteral("ESPÍRITO SANTO"),
                                      QStringLiteral("GOIÁS"),
                                      QStringLiteral("MARANHÃO"),
                                      QStringLiteral("MATO GROSSO"),
                                      QStringLiteral("MATO GROSSO DO SUL"),
                                      QStringLiteral("MINAS GERAIS"),
                                      QStringLiteral("PARÁ"),
                                      QStringLiteral("PARAÍBA"),
                                      QStringLiteral("PARANÁ"),
                                      QStringLiteral("PERNAMBUCO"),
                                      QStringLiteral("PIAUÍ"),
                                      QStringLiteral("RIO DE JANEIRO"),
                                      QStringLiteral("RIO GRANDE DO NORTE"),
                                      QStringLiteral("RIO GRANDE DO SUL"),
                                      QStringLiteral("RONDÔNIA"),
                                      QStringLiteral("RORAIMA"),
                                      QStringLiteral("SANTA CATARINA"),
                                      QStringLiteral("SÃO PAULO"),
                                      QStringLiteral("SERGIPE"),
                                      QStringLiteral("TOCANTINS")};
    return names;
}

// Pads to at least four digits and never shortens: 37 gives "0037", 12345 stays "12345".
QString CodeText(int code) { return rtl::FormatFloat(QStringLiteral("0000"), code); }

bool CpfInvalid(const QString& shown)
{
    const QString digits = FuncoesU::OnlyDigits(shown);
    // An empty field, or one with only the mask's punctuation, is accepted, so the CPF is
    // optional. A partly typed one such as "123.456" has six digits and fails on its length before
    // the check digits are looked at.
    if (digits.isEmpty()) return false;
    // The customer screen's own refusal: check digits, and no CPF of one repeated digit.
    return digits.size() != 11 || !CadClientesRules::DocumentRefusal(digits, false).isEmpty();
}

QString VehicleText(const QString& description, const QString& maker, const QString& model, const QString& plate,
                    const QString& chassis)
{
    QStringList parts;
    for (const QString& p : {description, maker, model, plate})
        if (!p.trimmed().isEmpty()) parts << p.trimmed();
    // The chassis stands in only when there is no plate. Description "CAMINHÃO", no maker, model
    // "M1", no plate and chassis "9X" give "CAMINHÃO - M1 - 9X"; with a plate the chassis is left
    // out.
    if (plate.trimmed().isEmpty() && !chassis.trimmed().isEmpty()) parts << chassis.trimmed();
    return parts.join(QStringLiteral(" - "));
}

QString VehicleTextOf(TDatabase& db, int vehicle)
{
    TQuery q(&db);
    q.SQL.Add(
        QStringLiteral("SELECT VEIC_DESCRICAO, VEIC_FABRICANTE, VEIC_MODELO, VEIC_PLACA, VEIC_CHASSIS FROM CAD_VEIC"));
    q.SQL.Add(QStringLiteral("WHERE VEIC_CODIGO = :pCodigo"));
    q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(vehicle);
    q.Open();
    // An unknown code gives an empty text, the same result as a vehicle whose five fields are all
    // blank.
    if (q.IsEmpty()) return QString();
    auto text = [&q](const char* f) { return q.FieldByName(QLatin1String(f))->AsString(); };
    return VehicleText(text("VEIC_DESCRICAO"), text("VEIC_FABRICANTE"), text("VEIC_MODELO"), text("VEIC_PLACA"),
                       text("VEIC_CHASSIS"));
}

QString WithoutThousands(const QString& typed)
{
    // Dots are removed only when they group the digits in threes: "1.234,56" becomes "1234,56",
    // and "1.234" becomes "1234". "12.50" does not match and is returned as typed, so its dot is
    // not lost and the value does not turn into 1250.
    static const QRegularExpression grouped(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+(,\\d*)?$"));
    return grouped.match(typed).hasMatch() ? QString(typed).remove(QLatin1Char('.')) : typed;
}

QChar UpperNoteChar(QChar c) { return c.isLetter() ? c.toUpper() : c; }

namespace {

// The generator's next value; one behind rows written without it (an import, an older program)
// first moves past the largest key. Every call advances the generator, so two stations never
// get the same value.
int NextKey(TDatabase& db, const QString& generator, const QString& table, const QString& column)
{
    int64_t next = db.GenId(generator);
    // MAX over an empty table is NULL, which converts to 0, so the generator's first positive
    // value is accepted.
    const int64_t largest = db.QueryValue(QStringLiteral("SELECT MAX(%1) FROM %2").arg(column, table)).toLongLong();
    // The step is relative to the value just drawn. With 5 drawn and 20 as the largest key, it
    // advances by 16 and returns 21. If another station draws in between, the result is only
    // higher, never a key already in the table at the time of the query.
    if (next <= largest) next = db.GenId(generator, largest + 1 - next);
    return int(next);
}

} // namespace

int NewEmployeeCode(TDatabase& db)
{
    return NextKey(db, QStringLiteral("GEN_FUNCIONARIO_ID"), QStringLiteral("FUNCIONARIO"),
                   QStringLiteral("COD_FUNCIONARIO"));
}

int NewEventCode(TDatabase& db)
{
    return NextKey(db, QStringLiteral("GEN_EVENTOS_ID"), QStringLiteral("EVENTOS"), QStringLiteral("COD_EVENTO"));
}

// ---- Delete ------------------------------------------------------------------------------

const char* const kHasMovementMessage =
    "Funcionário possui movimento e não pode ser excluído. Altere o status para INATIVO.";

// Stops at the first table that names the employee. A new column that stores an employee's code
// without a foreign key needs an entry in this array, or a delete would leave its rows pointing to
// nobody.
bool HasMovement(TDatabase& db, int employee)
{
    // The tables that keep an employee's code with no reference (0 or -1 there mean none).
    static const char* const kNamedBy[][2] = {
        {"VENDAITEM", "COD_FUNCIONARIO"},  {"VENDAITEM", "COD_FUNCIONARIO2"},
        {"VENDAITEM", "COD_FUNCIONARIO3"}, {"VENDAITEM", "COD_FUNCIONARIO_BONUS"},
        {"VENDA", "COD_FUNCIONARIO"},      {"VENDA", "COD_FUNCIONARIO_VENDEDOR"},
        {"VENDA", "FUNC_COMISSAO_VENDA"},  {"VENDA", "FUNC_COMISSAO_INDICACAO"},
        {"VALES", "COD_FUNCIONARIO"},      {"CAD_COMISSOES", "COMISSOES_COD_FUNCIONARIO"},
        {"RECEBER", "COD_COBRADOR"},       {"CHEQUES", "COD_FUNCIONARIO"},
        {"CHEQUES", "COD_FUNCIONARIO2"},   {"CHEQUES", "COD_FUNCIONARIO_REPASSADO"},
        {"USUARIOS", "COD_FUNCIONARIO"}};
    // Needed because 0 and -1 mark rows without an employee: looking for such a code would find
    // them and report movement.
    if (employee <= 0) return false;
    for (const auto& t : kNamedBy) {
        // Only the constant names above are put into the text; the code itself is bound. FIRST 1
        // ends the search at one row, as the number of rows does not matter.
        const QString sql =
            QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE %2 = ?").arg(QLatin1String(t[0]), QLatin1String(t[1]));
        const QVariant found = db.QueryValue(sql, {employee});
        if (found.isValid() && !found.isNull()) return true;
    }
    return false;
}

// ---- Re-rating past sale items ---------------------------------------------------------

const QStringList& CommissionTypeItems()
{
    // The captions to choose from. Their order is the type index used by ItemTypeOf and
    // PercentColumnOf, so an item added or moved here must be added or moved in both.
    static const QStringList items = {QStringLiteral("Deslocamento"), QStringLiteral("Mão de obra"),
                                      QStringLiteral("Produto"), QStringLiteral("Serviço")};
    return items;
}

QString ItemTypeOf(int typeIndex)
{
    static const QStringList types = {QStringLiteral("DESLOCAMENTO"), QStringLiteral("MÃO DE OBRA"),
                                      QStringLiteral("PRODUTO"), QStringLiteral("SERVIÇO")};
    // An index outside the list, such as -1 for no choice, gives an empty text, which CheckRerate
    // uses to detect a missing type.
    return typeIndex >= 0 && typeIndex < types.size() ? types[typeIndex] : QString();
}

QString PercentColumnOf(int typeIndex)
{
    // The column for each type in the same order: index 2 is "Produto" on screen, PRODUTO as the
    // item type and PC_PRODUTO here.
    static const QStringList columns = {QStringLiteral("PC_DESLOCAMENTO"), QStringLiteral("PC_MAODEOBRA"),
                                        QStringLiteral("PC_PRODUTO"), QStringLiteral("PC_SERVICO")};
    return typeIndex >= 0 && typeIndex < columns.size() ? columns[typeIndex] : QString();
}

TRerateCheck CheckRerate(int typeIndex, const QString& fromText, const QString& toText)
{
    TRerateCheck c;
    auto date = [](const QString& text, rtl::TDateTime& out) {
        // Asks for six digits before parsing, so an empty date mask is refused and so is a short
        // "1/2/24", which has four; "01/02/24" goes on to TryStrToDate.
        return FuncoesU::OnlyDigits(text).size() >= 6 && rtl::TryStrToDate(text.trimmed(), out);
    };
    // The checks run in order and stop at the first failure, so Message and Control always
    // describe one field. When all pass, both keep their defaults, and From and To hold the parsed
    // dates.
    if (ItemTypeOf(typeIndex).isEmpty()) {
        c.Message = QStringLiteral("Favor escolher um tipo de comissão!");
        c.Control = TRerateControl::Type;
    } else if (!date(fromText, c.From)) {
        c.Message = QStringLiteral("Favor informar a data inicial!");
        c.Control = TRerateControl::From;
    } else if (!date(toText, c.To)) {
        c.Message = QStringLiteral("Favor informar a data final!");
        c.Control = TRerateControl::To;
    } else if (c.To < c.From) {
        // Equal dates do not come here, so a period of a single day is accepted.
        c.Message = QStringLiteral("A data final deve ser maior que a data inicial!");
        c.Control = TRerateControl::To;
    }
    return c;
}

namespace {

SaleLinesCommission::TRerate LinesOf(const TRerate& r)
{
    SaleLinesCommission::TRerate l;
    l.Employee = r.Employee;
    l.LineType = ItemTypeOf(r.TypeIndex);
    l.From = int(r.From);
    // A date without a time means midnight, so To itself would end the period as its last day
    // begins. A To on the 12th gives an Until on the 13th, which takes in the hours of the 12th.
    l.Until = rtl::IncDay(int(r.To), 1);
    l.Percent = r.Percent;
    return l;
}

} // namespace

QStringList RerateSql() { return SaleLinesCommission::Statement(); }

// Builds its filter with LinesOf, as Rerate does, so the count refers to the lines that Rerate
// would address while the data stays the same.
int RerateCount(TDatabase& db, const TRerate& r) { return SaleLinesCommission::Count(db, LinesOf(r)); }

int Rerate(TDatabase& db, const TRerate& r)
{
    // Opened before the first change so that the new rates and their log row belong to one
    // transaction. Commit is reached only when both are written; an exception on the way leaves
    // without it.
    TTransactionGuard guard(&db, QStringLiteral("Atualizar comissão"));
    const int changed = SaleLinesCommission::Rerate(db, LinesOf(r));
    // Reads like "FUNCIONÁRIO 0007 - name; PRODUTO; first day A last day", with To as it was
    // entered and not the Until of the filter. The cut to 150 characters takes from the end, so a
    // very long name costs the dates first.
    const QString description = (QStringLiteral("FUNCIONÁRIO ") + CodeText(r.Employee) + QStringLiteral(" - ") +
                                 r.EmployeeName + QStringLiteral("; ") + ItemTypeOf(r.TypeIndex) +
                                 QStringLiteral("; ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), r.From) +
                                 QStringLiteral(" A ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), r.To))
                                    .left(150);
    TQuery log(&db);
    log.SQL.Add(
        QStringLiteral("INSERT INTO CAD_LOG (USUARIO_CODIGO, LOG_TIPO, LOG_DATA, LOG_DESCRICAO, LOG_VALOR, LOG_QTDE)"));
    log.SQL.Add(QStringLiteral("VALUES (:pUsuario, 'ATUALIZAR COMISSÃO', :pData, :pDescricao, :pValor, :pQtde)"));
    log.ParamByName(QStringLiteral("pUsuario")).SetAsInteger(r.UserCode);
    log.ParamByName(QStringLiteral("pData")).SetAsDateTime(rtl::Now());
    log.ParamByName(QStringLiteral("pDescricao")).SetAsString(description);
    log.ParamByName(QStringLiteral("pValor")).SetAsFloat(r.Percent);
    // The number of changed lines goes into the quantity and the new percentage into the value.
    // The row is written even when no line changed.
    log.ParamByName(QStringLiteral("pQtde")).SetAsFloat(changed);
    log.ExecSQL();
    guard.Commit();
    return changed;
}

void WriteStatementFile(const QString& sql)
{
    const QString path = win::MapPath(QStringLiteral("c:\\rivurudi\\busca.txt"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Each call replaces the previous content, so the file holds one statement. A file that cannot
    // be opened is passed over silently, and the caller is not told.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    // Set while the file is still empty, so the statement is not written before access is narrowed
    // to the owner.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(sql.toUtf8() + '\n');
}

// ---- Employee list -----------------------------------------------------------------------

TListStatement EmployeeListSql(const QStringList& departments, const QStringList& locations)
{
    TListStatement s;
    s.Lines << QStringLiteral("SELECT DEPARTAMENTOS.DEPARTAMENTO, FUNCIONARIO.NM_FUNCIONARIO, FUNCIONARIO.APELIDO,")
            << QStringLiteral("  FUNCIONARIO.LOCALTRABALHO, FUNCIONARIO.FUNC_CARGO")
            << QStringLiteral("FROM FUNCIONARIO")
            << QStringLiteral(
                   "LEFT JOIN DEPARTAMENTOS ON DEPARTAMENTOS.COD_DEPARTAMENTO = FUNCIONARIO.COD_DEPARTAMENTO")
            << QStringLiteral("WHERE FUNCIONARIO.FUNC_STATUS = 'ATIVO'");
    // Each selected name is a parameter of its own, never a literal of the text.
    auto in = [&s](const QStringList& names, const QString& prefix) {
        // Numbering starts at 1 in each call, so every list needs its own prefix to keep the names
        // distinct. Two departments give ":pDep1, :pDep2", with ParamNames and Params filled in
        // the same order so that position i in one belongs to position i in the other.
        QStringList marks;
        for (int i = 0; i < names.size(); ++i) {
            const QString name = prefix + QString::number(i + 1);
            marks << QLatin1Char(':') + name;
            s.ParamNames << name;
            s.Params << names[i];
        }
        return marks.join(QStringLiteral(", "));
    };
    // No selection means no condition, which also avoids an empty IN (), invalid in SQL. The IS
    // NULL part keeps employees without a department, whom the LEFT JOIN returns with NULL and IN
    // alone would drop.
    if (!departments.isEmpty())
        s.Lines << QStringLiteral("  AND (DEPARTAMENTOS.DEPARTAMENTO IN (") + in(departments, QStringLiteral("pDep")) +
                       QStringLiteral(") OR DEPARTAMENTOS.COD_DEPARTAMENTO IS NULL)");
    // Works like the department filter: employees with no workplace recorded stay in the list
    // whatever is selected.
    if (!locations.isEmpty())
        s.Lines << QStringLiteral("  AND (FUNCIONARIO.LOCALTRABALHO IN (") + in(locations, QStringLiteral("pLoc")) +
                       QStringLiteral(") OR FUNCIONARIO.LOCALTRABALHO IS NULL)");
    // Added last because ORDER BY must follow the optional conditions.
    s.Lines << QStringLiteral("ORDER BY DEPARTAMENTOS.DEPARTAMENTO, FUNCIONARIO.NM_FUNCIONARIO");
    return s;
}

} // namespace FuncionariosRules
