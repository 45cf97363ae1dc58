/*
 * Completes, checks and posts a customer row, and keeps the store card password and agreed prices.
 * SaveCustomer drives most of it: the role flags and derived columns are filled first, because the
 * required-column and name checks read their results, and the code, the post and the dependants'
 * status follow. ClaimNames issues its own updates on the database, so it belongs inside
 * SaveCustomer's transaction, where the renames and the post are committed together.
 */
#include "people/ClientesRules.h"

#include "db/Security.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

#include <vector>

namespace ClientesRules {

const char* const kNameInUse = "Nome fantasia já encontrado em outro cadastro!";

namespace {

constexpr int kTradeNameWidth = 60;

// A column the dataset lacks reads as empty, the same as a flag that is not set.
QString FlagOf(const TDataSet& row, const char* column)
{
    const TField* f = row.FindField(QLatin1String(column));
    return f ? f->AsString().trimmed().toUpper() : QString();
}

void SetIfPresent(TDataSet& row, const char* column, const QString& value)
{
    if (TField* f = row.FindField(QLatin1String(column))) f->SetAsString(value);
}

struct THolder {
    int code = 0;
    QString status;
    QString tradeName;
};

// Rows other than `code` whose column equals value. A new customer passes 0, so it is compared
// with the existing customers. The column name is put into the SQL text because a parameter cannot
// stand for a name; pass only fixed names, as ClaimNames does.
std::vector<THolder> OtherHolders(TDatabase& db, const char* column, const QString& value, int code)
{
    std::vector<THolder> out;
    TQuery q(&db);
    q.SQL.Add(
        QStringLiteral(
            "SELECT COD_CLIENTE, CLI_STATUS, FANTASIA FROM CLIENTES WHERE %1 = :pValor AND COD_CLIENTE <> :pCodigo")
            .arg(QLatin1String(column)));
    q.ParamByName(QStringLiteral("pValor")).SetAsString(value);
    q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(code);
    q.Open();
    for (; !q.Eof(); q.Next())
        out.push_back({q.FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger(),
                       q.FieldByName(QStringLiteral("CLI_STATUS"))->AsString().trimmed(),
                       q.FieldByName(QStringLiteral("FANTASIA"))->AsString()});
    return out;
}

// " - " and the code appended; the trade name is cut so that the suffix always fits the column.
QString RenamedTradeName(const QString& tradeName, int code)
{
    // Code 1234 gives the seven characters " - 1234", so at most 53 characters of the name are
    // kept and the result never passes 60.
    const QString suffix = QStringLiteral(" - ") + QString::number(code);
    return tradeName.left(kTradeNameWidth - int(suffix.size())) + suffix;
}

} // namespace

void ApplyRoles(TDataSet& row)
{
    // This role overrides the others and returns early, so the default below cannot turn the
    // administrator back into a customer.
    if (FlagOf(row, "CLI_ADMCARTAO") == QLatin1String("S")) {
        SetIfPresent(row, "CLI_FOR_SN", QStringLiteral("S"));
        SetIfPresent(row, "CLI_CLI_SN", QStringLiteral("N"));
        SetIfPresent(row, "TIPO_CLIENTE", QStringLiteral("JURÍDICA"));
        return;
    }
    // One role already set is enough to leave the row as it is.
    for (const char* role : {"CLI_CLI_SN", "CLI_FOR_SN", "CLI_TRANSP_SN"})
        if (FlagOf(row, role) == QLatin1String("S")) return;
    SetIfPresent(row, "CLI_CLI_SN", QStringLiteral("S"));
}

QString TradeNameFor(const QString& name, const QString& tradeName)
{
    // A text of blanks counts as empty, and "***" counts anywhere in the text.
    if (tradeName.trimmed().isEmpty() || tradeName.contains(QLatin1String("***"))) return name;
    return tradeName;
}

QString StoredSize(const QString& size) { return size.left(2); }

QString DocumentCopyFlag(bool handedIn) { return handedIn ? QStringLiteral("X") : QStringLiteral("F"); }

QString ClaimNames(TDatabase& db, int code, const QString& name, const QString& tradeName)
{
    // Holders are collected for both values before the first update, so a refusal found on the
    // trade name leaves no row renamed.
    std::vector<THolder> inactive;
    const std::pair<const char*, QString> claims[] = {{"NOME_RAZAO", name}, {"FANTASIA", tradeName}};
    for (const auto& [column, value] : claims) {
        // An empty value claims nothing; otherwise rows with an empty column would count as
        // holders.
        if (value.isEmpty()) continue;
        for (const THolder& h : OtherHolders(db, column, value, code)) {
            // A blank or null status is not "INATIVO", so such a row refuses the name like an
            // active one.
            if (h.status != QLatin1String("INATIVO")) return QString::fromUtf8(kNameInUse);
            inactive.push_back(h);
        }
    }
    QList<int> renamed;
    for (const THolder& h : inactive) {
        if (renamed.contains(h.code)) continue; // holds both values: renamed once
        renamed << h.code;
        db.ExecSQL(QStringLiteral("UPDATE CLIENTES SET FANTASIA = ? WHERE COD_CLIENTE = ?"),
                   {RenamedTradeName(h.tradeName, h.code), h.code});
    }
    return QString();
}

int SaveCustomer(TDataSet& row, TDatabase& db)
{
    if (row.State() != dsInsert && row.State() != dsEdit)
        throw rtl::Exception(QStringLiteral("O cadastro não está em edição."));
    // Committed only by the last step; an exception on the way leaves without the commit.
    TTransactionGuard guard(&db, QStringLiteral("gravar cliente"));

    ApplyRoles(row);
    TField* name = row.FieldByName(QStringLiteral("NOME_RAZAO"));
    TField* trade = row.FieldByName(QStringLiteral("FANTASIA"));
    trade->SetAsString(TradeNameFor(name->AsString(), trade->AsString()));

    const TField* country = row.FindField(QStringLiteral("COD_PAIS"));
    // A missing column or a null country counts as Brazil, which makes the state and IBGE code
    // required below.
    const bool brazil = !country || country->IsNull() || country->AsInteger() == kBrasil;
    const QString state = row.FieldByName(QStringLiteral("COD_ESTADO"))->AsString();
    if (brazil && !state.isEmpty()) {
        const QVariant stateName =
            db.QueryValue(QStringLiteral("SELECT NOME_ESTADO FROM ESTADOS WHERE COD_ESTADO = ?"), {state});
        // A state code not found in ESTADOS leaves UF_RESIDENCIAL as it was.
        if (stateName.isValid()) SetIfPresent(row, "UF_RESIDENCIAL", stateName.toString());
    }

    TField* codeField = row.FieldByName(QStringLiteral("COD_CLIENTE"));
    const int code = codeField->IsNull() ? 0 : codeField->AsInteger();
    if (TField* prices = row.FindField(QStringLiteral("PRECOPRODUTO"))) {
        // Recomputed at each save from the agreed prices: 1 when at least one exists, null
        // otherwise. A customer without a code cannot have prices yet, so the query is skipped.
        const bool any =
            code > 0 &&
            db.QueryValue(QStringLiteral("SELECT FIRST 1 1 FROM CAD_PRECOCLIENTE WHERE COD_CLIENTE = ?"), {code})
                .isValid();
        if (any) prices->SetAsInteger(1);
        else prices->Clear();
    }

    // Checked after the completions, since ApplyRoles may have just supplied TIPO_CLIENTE.
    QStringList required = {QStringLiteral("NOME_RAZAO"), QStringLiteral("TIPO_CLIENTE"),
                            QStringLiteral("COD_DEPARTAMENTO")};
    if (brazil) required << QStringLiteral("COD_ESTADO") << QStringLiteral("COD_IBGE");
    for (const QString& column : required) {
        const TField* f = row.FieldByName(column);
        if (f->IsNull() || f->AsString().trimmed().isEmpty())
            throw rtl::Exception(QStringLiteral("Favor Preencher os Campos Obrigatórios!"));
    }

    const QString refusal = ClaimNames(db, code, name->AsString(), trade->AsString());
    if (!refusal.isEmpty()) throw rtl::Exception(refusal);

    int saved = code;
    // The number is drawn after the checks, so a refused save does not use one up. The code must
    // be set before the post and is also needed for the dependants.
    if (saved <= 0) {
        saved = int(db.GenId(QStringLiteral("GEN_CLIENTES_ID")));
        if (saved <= 0) saved = 1;
        codeField->SetAsInteger(saved);
    }
    const QString status = row.FieldByName(QStringLiteral("CLI_STATUS"))->AsString().trimmed();
    row.Post();
    // Dependants get one of two values: "INATIVO" when the holder has it, "ATIVO" for anything
    // else, a blank status included.
    PropagateHolderStatus(db, saved, status == QLatin1String("INATIVO") ? status : QStringLiteral("ATIVO"));
    guard.Commit();
    return saved;
}

void PropagateHolderStatus(TDatabase& db, int holder, const QString& status)
{
    // Reaches the rows that name the holder directly and replaces whatever status they had; it
    // does not go on to dependants of those rows.
    db.ExecSQL(QStringLiteral("UPDATE CLIENTES SET CLI_STATUS = ? WHERE CLI_CODIGO_CONVENIO = ?"), {status, holder});
}

void SetCardPassword(TDatabase& db, int customer, const QString& password)
{
    // An empty password is stored as a null of string type, which VerifyCardPassword reads back as
    // an empty text and refuses.
    const QVariant stored =
        password.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(dbsecurity::HashPassword(password));
    db.ExecSQL(QStringLiteral("UPDATE CLIENTES SET CARTAO_SENHA = ? WHERE COD_CLIENTE = ?"), {stored, customer});
}

bool VerifyCardPassword(TDatabase& db, int customer, const QString& typed)
{
    if (typed.isEmpty()) return false;
    const QString stored =
        db.QueryValue(QStringLiteral("SELECT CARTAO_SENHA FROM CLIENTES WHERE COD_CLIENTE = ?"), {customer}).toString();
    // An unknown customer also gives an empty text here, so it is refused without reaching the
    // hash check.
    return !stored.isEmpty() && dbsecurity::VerifyPassword(typed, stored);
}

void SetAgreedPrice(TDatabase& db, int customer, int product, double value)
{
    // MATCHING names the customer and product pair, so a second call updates that row.
    // PRECOPRODUTO on the customer is not touched here; SaveCustomer works it out at its next run.
    db.ExecSQL(QStringLiteral("UPDATE OR INSERT INTO CAD_PRECOCLIENTE (COD_CLIENTE, COD_PRODUTO, PRECOCLIENTE_VALOR) "
                              "VALUES (?, ?, ?) MATCHING (COD_CLIENTE, COD_PRODUTO)"),
               {customer, product, value});
}

} // namespace ClientesRules
