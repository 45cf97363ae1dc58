/*
 * Saves, deletes and searches customer rows in CLIENTES, and holds the small checks and
 * calculations the customer form needs. SaveCustomerRow is the centre: it validates the row being
 * edited, then writes the customer, tab card, notes, bank accounts and card charge under one
 * transaction, and puts the row's values back if an exception interrupts it. The Build functions
 * only fill a query's text and parameters and leave opening it to the caller. Most other functions
 * answer one question from the database or from their arguments. No state is kept between calls
 * beyond constant tables and patterns, so everything arrives through arguments or the save
 * context.
 */
#include "people/CadClientesRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "core/LoginRules.h"
#include "money/MoneyRows.h"
#include "people/ClientesRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdValidador.h"
#include "platform/win/Paths.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>

namespace CadClientesRules {

namespace {

// A column the row does not have reads as an empty string here, so optional columns need no test
// by the caller.
QString CadText(const TDataSet& row, const char* column)
{
    const TField* f = row.FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

// Callers dereference the result straight away, so use this only for columns the row is sure to
// have; CadText is the tolerant way to read.
TField* CadField(TDataSet& row, const char* column) { return row.FieldByName(QLatin1String(column)); }

// Codes and flags share one convention: a positive number is stored, while zero or a negative
// number means none and becomes NULL. Callers pass -1 to clear a column.
void CadSetOrNull(TDataSet& row, const char* column, int value)
{
    if (value > 0) CadField(row, column)->SetAsInteger(value);
    else CadField(row, column)->Clear();
}

// Keeps the digits in their order and drops everything else, so "12.345-6" becomes "123456" and
// text without digits becomes empty.
QString CadDigits(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (c.isDigit()) out += c;
    return out;
}


// The values of the row, restored when a save fails after the row was posted.
QList<QPair<QString, QVariant>> CadSnapshot(const TDataSet& row)
{
    // Values are kept by field name rather than by position, which lets CadRestore look each one
    // up again after the row has been refreshed or appended anew.
    QList<QPair<QString, QVariant>> out;
    for (int i = 0; i < row.FieldCount(); ++i) out.append({row.Fields(i)->FieldName(), row.Fields(i)->Value()});
    return out;
}

// Brings the edited values back after an exception. A row still in insert or edit state only has
// its values rewritten; one already posted must first be reopened, because a row in browse state
// takes no changes.
void CadRestore(TDataSet& row, bool isNew, const QList<QPair<QString, QVariant>>& values)
{
    if (row.State() == dsBrowse) {
        try {
            row.Refresh();
        } catch (const std::exception&) {
            // A row gone from the table keeps the values restored below.
        }
        // The insert of a new customer did not last, so a fresh row is appended to hold the
        // values. An existing customer is edited in place, and when the dataset is empty there is
        // nothing left to reopen.
        if (isNew) row.Append();
        else if (!row.IsEmpty()) row.Edit();
        else return;
    }
    // Read-only fields and names no longer present are skipped, so one such field cannot stop the
    // rest from being restored.
    for (const auto& [name, value] : values)
        if (TField* f = row.FindField(name); f && !f->ReadOnly) f->SetValue(value);
}

// The first other customer with this value in column, as (code, status); code 0 when none.
QPair<int, QString> CadOtherHolder(TDatabase& db, const char* column, const QString& value, int code)
{
    TQuery q(&db);
    // The column name goes into the SQL text itself and must come from a literal in the code; the
    // value and the customer's own code are bound as parameters.
    q.SQL.Add(QStringLiteral(
                  "SELECT FIRST 1 COD_CLIENTE, CLI_STATUS FROM CLIENTES WHERE %1 = :pValor AND COD_CLIENTE <> :pCodigo")
                  .arg(QLatin1String(column)));
    q.ParamByName(QStringLiteral("pValor")).SetAsString(value);
    q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(code);
    q.Open();
    if (q.Eof()) return {0, QString()};
    return {q.FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger(),
            q.FieldByName(QStringLiteral("CLI_STATUS"))->AsString().trimmed()};
}

// Empty text, letters, punctuation inside the number and values beyond 64 bits all give false, and
// out is then 0. Surrounding spaces are accepted.
bool CadIsWholeNumber(const QString& text, qint64& out)
{
    bool ok = false;
    out = text.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

// ---- Codes ---------------------------------------------------------------------------------

int ProvisionalCode(TDatabase& db)
{
    // A generator step of 0 reads the current value without advancing it, so two new customers
    // opened together can show the same number. It is for display until FinalCode draws the real
    // one. With the generator at 41 the result is 42.
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("SELECT FIRST 1"));
    q.SQL.Add(QStringLiteral("coalesce(cast(GEN_ID(GEN_CLIENTES_ID,0) as integer),0) AS NOVOID"));
    q.SQL.Add(QStringLiteral("FROM RDB$DATABASE"));
    q.Open();
    if (q.Eof()) return 1;
    return q.FieldByName(QStringLiteral("NOVOID"))->AsInteger() + 1;
}

// A step of 1 advances the generator and returns the new value. Firebird generators stand outside
// transactions, so a number drawn for a save that later fails is not handed out again and leaves a
// gap.
int FinalCode(TDatabase& db)
{
    const QVariant v =
        db.QueryValue(QStringLiteral("SELECT cast(GEN_ID(GEN_CLIENTES_ID,1) as integer) AS NOVOID FROM RDB$DATABASE"));
    const int code = v.isValid() ? v.toInt() : 0;
    return code > 0 ? code : 1;
}

// ---- Checks --------------------------------------------------------------------------------

QString StateRegistrationWarning(TDatabase& db, const QString& ie, const QString& stateCode)
{
    // A registration without digits, such as a word meaning exempt, has no number to check and
    // gives no warning.
    if (CadDigits(ie).isEmpty()) return QString();
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("SELECT UF, NOME_ESTADO FROM ESTADOS WHERE COD_ESTADO = :pEstado"));
    q.ParamByName(QStringLiteral("pEstado")).SetAsString(stateCode);
    q.Open();
    // An unknown state code leaves the abbreviation empty; validation still runs with it, and the
    // warning then ends without a state name.
    const QString uf = q.Eof() ? QString() : q.FieldByName(QStringLiteral("UF"))->AsString().trimmed();
    const QString name = q.Eof() ? QString() : q.FieldByName(QStringLiteral("NOME_ESTADO"))->AsString();
    rvd::TRvdValidador v;
    v.Documento = ie;
    v.TipoDocto = rvd::TRvdValTipoDocto::docInscEst;
    v.Complemento = uf;
    v.IgnorarChar = QStringLiteral("./-");
    if (v.Validar()) return QString();
    return QStringLiteral("Inscrição Estadual inválida. Confira o estado:") + QLatin1Char('\n') + name;
}

// Compares whole days, so the time of day plays no part. Today is refused, tomorrow up to 59 days
// ahead is accepted, and 60 days ahead is refused. A missing expiry arrives as 0, long past, and
// gets the first message.
QString CardExpiryRefusal(double expiry, double today)
{
    const double days = rtl::DateOf(expiry) - rtl::DateOf(today);
    if (days <= 0) return QStringLiteral("O vencimento deve ser maior do que a data de hoje!");
    if (days >= 60) return QStringLiteral("O vencimento não pode ser tão longo!");
    return QString();
}

// Moves the expiry by whole months towards a due date 10 to 30 days ahead. From 1 March, an expiry
// of 20 April is 50 days away and steps back to 20 March, 19 days away. An expiry of 5 April steps
// back to 5 March, only 4 days away, and so returns to 5 April; the result can therefore lie
// beyond 30 days.
double CardChargeDueDate(double expiry, double today)
{
    // Dates are fractional day numbers, and rounding the difference to four decimals keeps
    // floating-point noise from tipping the comparisons with 30 and 10.
    auto ahead = [&](double d) { return rtl::RoundDecimals(d - today, 4); };
    double due = expiry;
    while (ahead(due) > 30) due = rtl::IncMonth(due, -1);
    if (ahead(due) < 10) due = rtl::IncMonth(due, 1);
    return due;
}

// ---- Save ----------------------------------------------------------------------------------

QString DocumentRefusal(const QString& document, bool company)
{
    const QString doc = document.trimmed();
    // The document is optional: blank text is no refusal.
    if (doc.isEmpty()) return QString();
    const QString digits = CadDigits(doc);
    // A number made of one repeated digit, such as 111.111.111-11, satisfies the check-digit
    // arithmetic and so has to be caught separately.
    const bool oneDigit = !digits.isEmpty() && digits.count(digits[0]) == digits.size();
    if (FuncoesU::IsValidCpfCnpj(doc) && !oneDigit) return QString();
    // The company flag only selects the wording; the test above is the same for both kinds of
    // document.
    return company ? QStringLiteral("C.N.P.J. Inválido") : QStringLiteral("C.P.F. Inválido");
}

// Works in two stages. Checks that need no transaction come first, along with some tidying of the
// row; then everything from the name checks to the charge runs under one guard. A refusal returns
// with a message and usually the field to focus, and Saved becomes true only after the commit.
TSaveResult SaveCustomerRow(TDataSet& row, TDatabase& db, TSaveContext& ctx)
{
    TSaveResult r;
    if (row.State() != dsInsert && row.State() != dsEdit) {
        r.Refusal = QStringLiteral("O cadastro não está em edição.");
        return r;
    }
    // A caller may fix the moment of the save through the context; otherwise the clock is read
    // once, so the expiry check, sale date and due date all use the same instant.
    const double now = ctx.Now > 0 ? ctx.Now : rtl::Now();
    // A customer without a country counts as Brazilian, which keeps the municipality rule below in
    // force for rows where the country was left blank.
    const bool brazil =
        CadField(row, "COD_PAIS")->IsNull() || CadField(row, "COD_PAIS")->AsInteger() == ClientesRules::kBrasil;

    if (ctx.MunicipalityRequired && brazil && CadText(row, "COD_IBGE").trimmed().isEmpty()) {
        r.Refusal = QStringLiteral("Favor informar a cidade!");
        r.FocusField = QStringLiteral("COD_IBGE");
        return r;
    }
    const bool company = CadText(row, "TIPO_CLIENTE") == QStringLiteral("JURÍDICA");
    r.Refusal = DocumentRefusal(CadText(row, "CPF_CNPJ"), company);
    if (!r.Refusal.isEmpty()) {
        r.FocusField = QStringLiteral("CPF_CNPJ");
        return r;
    }
    const bool producer = CadText(row, "PRODUTOR_SN") == QLatin1String("S");
    // The registration is reduced to digits and checked only for companies and producers; for
    // anyone else the column stays as typed. A failed check only warns, and the save goes on.
    if (!CadDigits(CadText(row, "RG_IE")).isEmpty() && (company || producer)) {
        CadField(row, "RG_IE")->SetAsString(CadDigits(CadText(row, "RG_IE")));
        const QString warning = StateRegistrationWarning(db, CadText(row, "RG_IE"), CadText(row, "COD_ESTADO"));
        if (!warning.isEmpty() && !ctx.Silent && ctx.Warn) ctx.Warn(warning);
    }
    // Chosen ahead of the outcome, so the message means something only when Saved is true.
    r.Message =
        ctx.IsNew ? QStringLiteral("Registro Salvo com Sucesso!") : QStringLiteral("Registro Alterado com Sucesso!");

    // A blank trade name takes the customer's main name, so the uniqueness check further down has
    // a value for both columns.
    if (CadText(row, "FANTASIA").trimmed().isEmpty())
        CadField(row, "FANTASIA")->SetAsString(CadText(row, "NOME_RAZAO"));
    // Text of nothing but spaces is stored as NULL, so a customer without a card has no card value
    // at all.
    if (CadText(row, "CARTAO_CODIGO").trimmed().isEmpty()) CadField(row, "CARTAO_CODIGO")->Clear();

    // The company's state, to tell a customer from out of state.
    const QString uf =
        db.QueryValue(QStringLiteral("SELECT UF FROM ESTADOS WHERE COD_ESTADO = ?"), {CadText(row, "COD_ESTADO")})
            .toString()
            .trimmed();
    // A state that is blank or not found gives an empty abbreviation, which counts as out of state
    // unless the company's own state is blank too.
    r.OutOfState = uf != ctx.CompanyState.trimmed();

    // Notes without a kind are not inserted. The deletion step later walks the full ctx.Notes
    // instead, so a stored note marked as deleted is removed even if its kind is blank.
    QList<THeldNote> notes;
    for (const THeldNote& n : ctx.Notes)
        if (!n.Kind.trimmed().isEmpty()) notes << n;

    // Taken after the tidying above, so a failed save brings back the digits-only registration and
    // the filled trade name rather than the text as first typed.
    const auto snapshot = CadSnapshot(row);
    const QVariant provisional = CadField(row, "COD_CLIENTE")->Value();
    // Fills in the refusal and returns a copy of the result, so a failed check inside the
    // transaction can leave in one statement, before the commit.
    const auto refuse = [&](const QString& message, const QString& focus) {
        r.Refusal = message;
        r.FocusField = focus;
        return r;
    };

    try {
        // All database writes between here and guard.Commit() belong together; a refusal or an
        // exception leaves this scope without reaching the commit.
        TTransactionGuard guard(&db, QStringLiteral("gravar cliente"));
        // The state's name
        if (!CadText(row, "COD_ESTADO").isEmpty()) {
            const QVariant stateName = db.QueryValue(
                QStringLiteral("SELECT NOME_ESTADO FROM ESTADOS WHERE COD_ESTADO = ?"), {CadText(row, "COD_ESTADO")});
            // An unknown state code leaves the stored state name as it was instead of blanking it.
            if (stateName.isValid() && !stateName.isNull())
                CadField(row, "UF_RESIDENCIAL")->SetAsString(stateName.toString());
        }
        // The text decides over the code: once the neighbourhood text is emptied, a code chosen
        // earlier is dropped as well.
        CadSetOrNull(row, "BAIRRO_CODIGO", ctx.NeighbourhoodText.trimmed().isEmpty() ? -1 : ctx.ChosenNeighbourhood);
        CadField(row, "FANTASIA")
            ->SetAsString(ClientesRules::TradeNameFor(CadText(row, "NOME_RAZAO"), CadText(row, "FANTASIA")));
        CadSetOrNull(row, "COD_FUNCIONARIO", ctx.ChosenEmployee);
        // A new customer uses 0 rather than its provisional number, which another customer may
        // already hold. With 0 the price lookup is skipped and the uniqueness checks leave nobody
        // out.
        const int code = ctx.IsNew ? 0 : ctx.CodeAtStart;
        const bool prices =
            code > 0 &&
            db.QueryValue(QStringLiteral("SELECT FIRST 1 1 FROM CAD_PRECOCLIENTE WHERE COD_CLIENTE = ?"), {code})
                .isValid();
        // Recomputed on each save from the customer's price rows: 1 when at least one exists,
        // otherwise NULL.
        CadSetOrNull(row, "PRECOPRODUTO", prices ? 1 : -1);
        // Unique name and trade name; an inactive holder gives its value up
        const std::pair<const char*, QString> claims[] = {{"NOME_RAZAO", CadText(row, "NOME_RAZAO")},
                                                          {"FANTASIA", CadText(row, "FANTASIA")}};
        for (const auto& [column, value] : claims) {
            // The customer's own code is excluded, so saving with an unchanged name does not clash
            // with itself. Both columns report a clash on the trade name field.
            const auto [other, status] = CadOtherHolder(db, column, value, code);
            if (other > 0 && status != QLatin1String("INATIVO"))
                return refuse(QString::fromUtf8(ClientesRules::kNameInUse), QStringLiteral("FANTASIA"));
        }
        ClientesRules::ClaimNames(db, code, CadText(row, "NOME_RAZAO"), CadText(row, "FANTASIA"));
        // Only this line of business uses the flag; for others the stored value is left untouched.
        if (ctx.LineOfBusiness == QStringLiteral("CAÇAMBAS"))
            CadSetOrNull(row, "CLI_CREDITOPOSTERIOR", ctx.NextRentalCredit ? 1 : -1);
        // The store card
        const QString card = CadText(row, "CARTAO_CODIGO").trimmed();
        // The expiry window applies only when a card is being given for the first time. A customer
        // who already had one can be saved with an expiry that has since passed.
        const bool newCard = (ctx.IsNew || ctx.HadNoCard) && !card.isEmpty();
        if (newCard) {
            const TField* expiry = CadField(row, "VENC_CARTAO");
            const QString refusal = CardExpiryRefusal(expiry->IsNull() ? 0 : expiry->AsDateTime(), now);
            if (!refusal.isEmpty()) return refuse(refusal, QStringLiteral("VENC_CARTAO"));
        }
        // Unlike the expiry, the monthly limit is required on every save with a card, because the
        // renewal below grants it as credit.
        if (!card.isEmpty() && CadField(row, "CLI_VL_LIMITE_MENSAL")->AsFloat() <= 0)
            return refuse(QStringLiteral("Favor informar o limite do cartão!"), QStringLiteral("CLI_VL_LIMITE_MENSAL"));
        // In installations with card credit, a customer left without a card also loses the credit
        // balance.
        if (ctx.CardCredit && card.isEmpty()) CadField(row, "CLI_CREDITO")->SetAsFloat(0);
        // The phone texts from the context replace whatever the row holds in these two columns, so
        // the caller must fill them even when they did not change.
        CadField(row, "CELULAR")->SetAsString(ctx.MobileText);
        CadField(row, "TELEFONE_RESIDENCIAL")->SetAsString(ctx.PhoneText);
        // The tab card belongs to no one else
        const QString tab = CadText(row, "COMANDA_NUMERO").trimmed();
        if (!tab.isEmpty()) {
            TQuery q(&db);
            // NULL needs its own test because a comparison with NULL is not true in SQL; without
            // it a tab number registered to no customer would slip through. For a new customer the
            // code is 0, so an existing row with this number that belongs to any real customer is
            // a clash.
            q.SQL.Add(QStringLiteral("SELECT FIRST 1 COMANDA_TIPO FROM CAD_COMANDA WHERE COMANDA_NUMERO = :pNumero "
                                     "AND (COD_CLIENTE IS NULL OR COD_CLIENTE <> :pCliente)"));
            q.ParamByName(QStringLiteral("pNumero")).SetAsString(tab);
            q.ParamByName(QStringLiteral("pCliente")).SetAsInteger(code);
            q.Open();
            if (!q.Eof())
                return refuse(QStringLiteral("Comanda já cadastrada como ") +
                                  q.FieldByName(QStringLiteral("COMANDA_TIPO"))->AsString().trimmed() +
                                  QLatin1Char('!'),
                              QStringLiteral("COMANDA_NUMERO"));
        }
        // The final code
        const int saved = ctx.IsNew ? FinalCode(db) : CadField(row, "COD_CLIENTE")->AsInteger();
        // The generator is drawn only after the last check that can refuse, so a refused save uses
        // up no number. An existing customer keeps its code.
        CadField(row, "COD_CLIENTE")->SetAsInteger(saved);
        // Tab card rows
        if (!ctx.IsNew) db.ExecSQL(QStringLiteral("DELETE FROM CAD_COMANDA WHERE COD_CLIENTE = ?"), {saved});
        if (!tab.isEmpty()) {
            db.ExecSQL(QStringLiteral("DELETE FROM CAD_COMANDA WHERE COMANDA_NUMERO = ?"), {tab});
            // The kind follows the agreement column: a customer linked to an agreement holder gets
            // the agreement kind, one without gets prepaid.
            const QString kind = CadField(row, "CLI_CODIGO_CONVENIO")->IsNull() ? QStringLiteral("PRÉ-PAGO")
                                                                                : QStringLiteral("CONVÊNIO");
            db.ExecSQL(
                QStringLiteral("INSERT INTO CAD_COMANDA (COMANDA_NUMERO, COMANDA_TIPO, COD_CLIENTE) VALUES (?, ?, ?)"),
                {tab, kind, saved});
        }

        const QString status = CadText(row, "CLI_STATUS").trimmed();
        const double limit = CadField(row, "CLI_VL_LIMITE_MENSAL")->AsFloat();
        // A missing expiry becomes 0, which the date test of the renewal step treats as no card
        // date.
        const double expiry = CadField(row, "VENC_CARTAO")->IsNull() ? 0 : CadField(row, "VENC_CARTAO")->AsDateTime();
        // Posting takes the row out of edit state. An exception after this point reaches
        // CadRestore in browse state and needs the row reopened, while one before it does not.
        row.Post();
        // An empty password means that no new one was typed, so the stored one is left alone.
        if (!ctx.CardPassword.isEmpty()) ClientesRules::SetCardPassword(db, saved, ctx.CardPassword);
        // The caller's hook runs before the commit; an exception thrown from it lands in the
        // handler below and fails the whole save.
        if (ctx.AfterRowWritten) ctx.AfterRowWritten();

        for (const THeldNote& n : notes) {
            // A positive code marks a note already stored; inserting it again would duplicate it.
            if (n.Code > 0) continue;
            db.ExecSQL(QStringLiteral("INSERT INTO CAD_HISTORICO (COD_CLIENTE, HISTORICO_TIPO, HISTORICO_DESCRIAO, "
                                      "HISTORICO_DATA, HISTORICO_PROXDATA) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {saved, n.Kind, n.Text, n.Date, n.NextDate});
        }
        // The customer code in the condition limits the deletion to this customer's own notes,
        // whatever code the list carries.
        for (const THeldNote& n : ctx.Notes)
            if (n.Code > 0 && n.Deleted)
                db.ExecSQL(QStringLiteral("DELETE FROM CAD_HISTORICO WHERE HISTORICO_CODIGO = ? AND COD_CLIENTE = ?"),
                           {n.Code, saved});
        if (!ctx.Accounts.isEmpty()) {
            // Account codes are numbered per customer, so counting starts from this customer's
            // highest stored code, or 0 when there is none.
            int next =
                db.QueryValue(QStringLiteral(
                                  "SELECT COALESCE(MAX(BANCOSCLI_CODIGO), 0) FROM CAD_BANCOSCLI WHERE COD_CLIENTE = ?"),
                              {saved})
                    .toInt();
            // Deletions first: a new account may take the code a deleted one had.
            for (const THeldAccount& a : ctx.Accounts)
                if (a.Change == THeldAccount::Deleted && a.Code > 0)
                    db.ExecSQL(
                        QStringLiteral("DELETE FROM CAD_BANCOSCLI WHERE COD_CLIENTE = ? AND BANCOSCLI_CODIGO = ?"),
                        {saved, a.Code});
            // An unset value is replaced by a typed null, so the column receives NULL through a
            // properly typed parameter.
            const auto orNull = [](const QVariant& v) {
                return v.isValid() ? v : QVariant(QMetaType(QMetaType::QString));
            };
            for (const THeldAccount& a : ctx.Accounts) {
                const QVariant bank = a.Bank > 0 ? QVariant(a.Bank) : QVariant(QMetaType(QMetaType::Int));
                if (a.Change == THeldAccount::Added) {
                    // An account that brings its own code keeps it, and the counter moves up to at
                    // least that code. With 3 as the highest stored code, accounts added with
                    // codes 0, 7 and 0 get 4, 7 and 8.
                    const int key = a.Code > 0 ? a.Code : ++next;
                    next = std::max(next, key);
                    db.ExecSQL(QStringLiteral("INSERT INTO CAD_BANCOSCLI (COD_CLIENTE, BANCOSCLI_CODIGO, COD_BANCO, "
                                              "BANCOSCLI_TIPO, BANCOSCLI_AGENCIA, "
                                              "BANCOSCLI_DIGITO, BANCOSCLI_CONTA, BANCOSCLI_DIGITO2, "
                                              "BANCOSCLI_TITULAR, BANCOSCLI_CPF_CNPJ, "
                                              "COD_PAIS, COD_ESTADO, COD_IBGE, BANCOSCLI_IDENTIFICACAO) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               {saved, key, bank, a.Kind, a.Branch, a.BranchDigit, a.Account, a.AccountDigit, a.Holder,
                                a.TaxId, orNull(a.Country), orNull(a.State), orNull(a.Municipality), a.Identification});
                } else if (a.Change == THeldAccount::Changed && a.Code > 0) {
                    // Reached only by changed accounts that have a stored code; unchanged ones
                    // need no statement, and deleted ones were handled in the earlier loop.
                    db.ExecSQL(QStringLiteral("UPDATE CAD_BANCOSCLI SET COD_BANCO = ?, BANCOSCLI_TIPO = ?, "
                                              "BANCOSCLI_AGENCIA = ?, BANCOSCLI_DIGITO = ?, "
                                              "BANCOSCLI_CONTA = ?, BANCOSCLI_DIGITO2 = ?, BANCOSCLI_TITULAR = ?, "
                                              "BANCOSCLI_CPF_CNPJ = ?, "
                                              "COD_PAIS = ?, COD_ESTADO = ?, COD_IBGE = ?, BANCOSCLI_IDENTIFICACAO = ? "
                                              "WHERE COD_CLIENTE = ? AND BANCOSCLI_CODIGO = ?"),
                               {bank, a.Kind, a.Branch, a.BranchDigit, a.Account, a.AccountDigit, a.Holder, a.TaxId,
                                orNull(a.Country), orNull(a.State), orNull(a.Municipality), a.Identification, saved,
                                a.Code});
                }
            }
        }
        // Any status other than inactive is passed on as active, so only those two values travel
        // from here.
        ClientesRules::PropagateHolderStatus(db, saved,
                                             status == QLatin1String("INATIVO") ? status : QStringLiteral("ATIVO"));

        // Store card renewal: one charge while none is open, and the month's limit as credit.
        qint64 cardNumber = 0;
        // Renewal needs a limit, a card, a real expiry date and a card code that is a whole
        // number. The number test comes last and fills cardNumber, which is used only inside this
        // block.
        if (limit > 0 && !card.isEmpty() && expiry > rtl::EncodeDate(1990, 1, 1) &&
            CadIsWholeNumber(card, cardNumber)) {
            // Counts unpaid card charges that belong to no invoice. The left join keeps
            // receivables without a sale, for which the EXCLUIDO test also holds because the
            // joined columns are NULL.
            const int open =
                db.QueryValue(
                      QStringLiteral(
                          "SELECT COUNT(*) FROM RECEBER LEFT JOIN VENDA ON VENDA.NOTA_FISCAL = RECEBER.NOTA_FISCAL "
                          "WHERE RECEBER.COD_CLIENTE = ? AND RECEBER.BO_RECEBIDA = 'N' AND RECEBER.NR_CARTAO IS NOT "
                          "NULL "
                          "AND COALESCE(RECEBER.NOTA_FISCAL, 0) = 0 AND VENDA.EXCLUIDO IS NULL"),
                      {saved})
                    .toInt();
            // Saving the customer again while a charge is unpaid adds neither a second charge nor
            // more credit.
            if (open == 0) {
                const rtl::TDateTime due = CardChargeDueDate(expiry, now);
                MoneyRows::TReceivable charge;
                charge.Venda = now;
                charge.Usuario = ctx.UserCode;
                charge.Cliente = saved;
                if (ctx.DepartmentCode > 0) charge.Departamento = ctx.DepartmentCode;
                charge.Parcela = 1;
                charge.Recebida = QStringLiteral("N");
                charge.Vencimento = due;
                // The amount appears twice, here as text with a decimal comma and below as the
                // number 2.95 for VL_RECEBER; a change of price must touch both.
                charge.Valor = rtl::StrToCurr(QStringLiteral("2,95"));
                charge.Descricao = QStringLiteral("VENCIMENTO DO CARTÃO");
                charge.NotaFiscal = 0;
                charge.More.Set("DT_PROGRAMACAO", MoneyRows::When(due))
                    .Set("VL_RECEBER", 2.95)
                    .Set("NR_CARTAO", cardNumber);
                MoneyRows::AddReceivable(db, charge);
                // The credit equals the whole monthly limit and is given only together with a new
                // charge. Where card credit is on, the card number must also be above zero.
                if (!ctx.CardCredit || cardNumber > 0) MoneyRows::GiveCredit(db, saved, rtl::Currency(limit));
            }
        }
        guard.Commit();
        // Set only after the commit has returned, so a commit that throws is still reported as a
        // failed save.
        r.Saved = true;
        r.Code = saved;
        r.Name = CadText(row, "NOME_RAZAO");
        return r;
    } catch (const std::exception& e) {
        // The guard has already been destroyed by stack unwinding when this handler runs, so the
        // refresh inside CadRestore happens after the transaction scope has ended.
        CadRestore(row, ctx.IsNew, snapshot);
        // The row goes back to its provisional number; the one drawn for this attempt is given up,
        // and the next attempt draws another.
        if (ctx.IsNew) CadField(row, "COD_CLIENTE")->SetValue(provisional);
        r.Saved = false;
        r.Refusal = QString::fromUtf8(e.what());
        // The library's own exception carries its message as a QString, which is preferred to the
        // narrow text of what().
        if (const auto* ex = dynamic_cast<const rtl::Exception*>(&e)) r.Refusal = ex->Message();
        return r;
    }
}

// ---- Installation variants -------------------------------------------------------------

bool VariantOn(TDatabase& db, TVariant variant, int company)
{
    // Indexed by the numeric value of the variant, so the order of these names must match the
    // order of the enumerators, and a new variant needs an entry here and a case below.
    static const char* const settings[] = {"VARIANTE_CLUBE", "VARIANTE_PASTA_FOTOS", "VARIANTE_LIMITE",
                                           "VARIANTE_CIDADE", "VARIANTE_CARTAO"};
    const QString value = db.QueryValue(QStringLiteral("SELECT FIRST 1 %1 FROM CONFIGURACOES ORDER BY COD_CONFIGURACAO")
                                            .arg(QLatin1String(settings[int(variant)])))
                              .toString();
    // An empty setting switches the variant off. This must be tested first, because every string
    // contains the empty string and the substring test below would succeed.
    if (value.isEmpty()) return false;
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("SELECT FIRST 1 FANTASIA, CIDADE, EMPRESA_RAMOATIVIDADE FROM EMPRESA"));
    // Without a company code the ordering picks the company with the lowest code.
    if (company > 0) {
        q.SQL.Add(QStringLiteral("WHERE COD_EMPRESA = :pEmpresa"));
        q.ParamByName(QStringLiteral("pEmpresa")).SetAsInteger(company);
    }
    q.SQL.Add(QStringLiteral("ORDER BY COD_EMPRESA"));
    q.Open();
    if (q.Eof()) return false;
    switch (variant) {
    case TVariant::Club:
    case TVariant::StartingLimit:
    case TVariant::CardCredit:
        // These three look for the setting anywhere inside the trade name, with case respected:
        // "ABC" is found in "LOJA ABC" but not in "Loja Abc". The two cases below need the whole
        // value to be equal.
        return q.FieldByName(QStringLiteral("FANTASIA"))->AsString().contains(value, Qt::CaseSensitive);
    case TVariant::PhotoFolder: return q.FieldByName(QStringLiteral("EMPRESA_RAMOATIVIDADE"))->AsString() == value;
    case TVariant::HomeCity: return q.FieldByName(QStringLiteral("CIDADE"))->AsString() == value;
    }
    return false;
}

QPair<QString, QString> HomeCityCodes(TDatabase& db)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral(
        "SELECT FIRST 1 VARIANTE_CIDADE_ESTADO, VARIANTE_CIDADE_IBGE FROM CONFIGURACOES ORDER BY COD_CONFIGURACAO"));
    q.Open();
    // Without a configuration row both codes are empty strings.
    if (q.Eof()) return {};
    return {q.FieldByName(QStringLiteral("VARIANTE_CIDADE_ESTADO"))->AsString().trimmed(),
            q.FieldByName(QStringLiteral("VARIANTE_CIDADE_IBGE"))->AsString().trimmed()};
}

QString PhotoFolder() { return win::MapPath(QStringLiteral("c:\\rivurudi\\mirav\\imagens\\clientes\\")); }

QString PhotoFolderFile(int code)
{
    // The file name is the bare customer code, so customer 123 has 123.jpg.
    return QDir(PhotoFolder()).filePath(QString::number(code) + QStringLiteral(".jpg"));
}

void BuildClubNameSearch(TQuery& query, const QString& typed, const QString& filter)
{
    // The query may have been used for an earlier search, so it is closed and emptied before the
    // new text goes in.
    query.Close();
    query.SQL.Clear();
    query.SQL.Add(QStringLiteral("SELECT C.COD_CLIENTE, C.NOME_RAZAO, C.FANTASIA, C.CLI_STATUS, C.CPF_CNPJ,"));
    // Builds text such as "12 - FILHO - MARIA" from the holder's code, the relationship and the
    // holder's name. It stays empty unless both the holder and the relationship were found by the
    // left joins.
    query.SQL.Add(QStringLiteral("CASE WHEN H.COD_CLIENTE IS NULL OR P.PARENTESCO_CODIGO IS NULL THEN '' ELSE "
                                 "H.COD_CLIENTE || ' - ' || TRIM(COALESCE(P.PARENTESCO_DESCRICAO, '')) || ' - ' || "
                                 "TRIM(COALESCE(H.NOME_RAZAO, '')) END AS TITULAR"));
    query.SQL.Add(QStringLiteral("FROM CLIENTES C"));
    query.SQL.Add(QStringLiteral("LEFT JOIN CLIENTES H ON H.COD_CLIENTE = C.CLI_CODIGO_CONVENIO"));
    query.SQL.Add(QStringLiteral("LEFT JOIN CAD_PARENTESCO P ON P.PARENTESCO_CODIGO = C.PARENTESCO_CODIGO"));
    const QString text = typed.trimmed();
    static const QRegularExpression clubDigits(QStringLiteral("^[0-9]+$"));
    // Up to nine digits are read as a customer code, since 999999999 still fits an int. Longer
    // digit strings are searched as text. A search by code ignores the filter.
    if (clubDigits.match(text).hasMatch() && text.size() < 10) {
        query.SQL.Add(QStringLiteral("WHERE C.COD_CLIENTE = :pCodigo ORDER BY C.NOME_RAZAO"));
        query.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(text.toInt());
        return;
    }
    // The four alternatives sit in one pair of parentheses closed on the next line; without them
    // the filter conditions added below would bind only to the last OR.
    query.SQL.Add(
        QStringLiteral("WHERE (udf_CollateBr(C.NOME_RAZAO) LIKE :pFold OR udf_CollateBr(C.FANTASIA) LIKE :pFold2"));
    query.SQL.Add(QStringLiteral("OR UPPER(C.NOME_RAZAO) LIKE :pTexto OR UPPER(C.FANTASIA) LIKE :pTexto2)"));
    // Members and dependents differ only in the agreement code: absent or not positive for a
    // member, positive for a dependent. A filter not listed here adds no condition.
    if (filter == QStringLiteral("Sócios"))
        query.SQL.Add(QStringLiteral("AND C.CLI_CLI_SN = 'S' AND COALESCE(C.CLI_CODIGO_CONVENIO, 0) <= 0"));
    else if (filter == QStringLiteral("Dependentes"))
        query.SQL.Add(QStringLiteral("AND C.CLI_CLI_SN = 'S' AND C.CLI_CODIGO_CONVENIO > 0"));
    else if (filter == QStringLiteral("Fornecedores")) query.SQL.Add(QStringLiteral("AND C.CLI_CLI_SN = 'N'"));
    query.SQL.Add(QStringLiteral("ORDER BY C.NOME_RAZAO"));
    // The typed text is folded with CollateBr to match the folding applied to the columns; both
    // sides must go through the same kind of folding for LIKE to meet.
    const QString fold = QStringLiteral("%") + FuncoesU::CollateBr(text) + QStringLiteral("%");
    const QString upper = QStringLiteral("%") + text.toUpper() + QStringLiteral("%");
    query.ParamByName(QStringLiteral("pFold")).SetAsString(fold);
    query.ParamByName(QStringLiteral("pFold2")).SetAsString(fold);
    query.ParamByName(QStringLiteral("pTexto")).SetAsString(upper);
    query.ParamByName(QStringLiteral("pTexto2")).SetAsString(upper);
}

void SetTurnstileStatus(TDatabase& db, int status)
{
    // The counter rises on each call even if the status is the same, so a repeated command still
    // changes the stored data. There is no condition, so every row of the table is updated.
    db.ExecSQL(
        QStringLiteral("update configuracoes set "
                       "configuracoes.catraca_status=?,configuracoes.catraca=coalesce(configuracoes.catraca,0)+1"),
        {status});
}

// ---- Delete --------------------------------------------------------------------------------

TDeleteOutcome DeleteOrInactivate(TDatabase& db, int code)
{
    // Tries a real deletion first and falls back to inactivation in a second, separate
    // transaction. An exception in the first attempt is absorbed, while one in the second goes to
    // the caller.
    try {
        TTransactionGuard guard(&db, QStringLiteral("excluir cliente"));
        // A customer with a sale takes the same route as a database error: the exception leads to
        // the inactivation below, and its text is not shown by this function.
        if (db.QueryValue(QStringLiteral("SELECT FIRST 1 1 FROM VENDA WHERE COD_CLIENTE = ?"), {code}).isValid())
            throw rtl::Exception(QStringLiteral("Impossível excluir. Cadastro relacionado em outras telas!"));
        // Dependent rows go before the customer itself. If the customer cannot be deleted
        // afterwards, the commit is not reached and these deletions are not confirmed.
        for (const char* table : {"CAD_HISTORICO", "CAD_BANCOSCLI", "CAD_PRECOCLIENTE", "CAD_COMANDA"})
            db.ExecSQL(QStringLiteral("DELETE FROM %1 WHERE COD_CLIENTE = ?").arg(QLatin1String(table)), {code});
        db.ExecSQL(QStringLiteral("DELETE FROM CLIENTES WHERE COD_CLIENTE = ?"), {code});
        guard.Commit();
        return TDeleteOutcome::Deleted;
    } catch (const std::exception&) {
        // One that cannot be deleted (a sale or another reference) is made inactive instead, below.
    }
    TTransactionGuard guard(&db, QStringLiteral("inativar cliente"));
    // An inactive customer keeps its row but gives up its tab number, both here and in
    // CAD_COMANDA, so the number can be assigned to someone else.
    db.ExecSQL(
        QStringLiteral("UPDATE CLIENTES SET CLI_STATUS = 'INATIVO', COMANDA_NUMERO = NULL WHERE COD_CLIENTE = ?"),
        {code});
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_COMANDA WHERE COD_CLIENTE = ?"), {code});
    ClientesRules::PropagateHolderStatus(db, code, QStringLiteral("INATIVO"));
    guard.Commit();
    return TDeleteOutcome::Inactivated;
}

// ---- Main tab ------------------------------------------------------------------------------

QString OperatorOf(const QString& mobileText)
{
    // Expects a two-digit area code in parentheses directly followed by the number, so positions 4
    // and 5 hold the number's first two digits. "(11)9612-3456" gives 9 and 6, hence the first
    // operator below. Shorter text returns empty before those positions are read.
    if (CadDigits(mobileText).size() < 5 || mobileText.size() < 6) return QString();
    const QChar a = mobileText.at(4), b = mobileText.at(5);
    if (a == QLatin1Char('9') && b >= QLatin1Char('6') && b <= QLatin1Char('9')) return QStringLiteral("VIVO");
    if (a == QLatin1Char('8') && b == QLatin1Char('1')) return QStringLiteral("TIM");
    if (a == QLatin1Char('8') && b == QLatin1Char('4')) return QStringLiteral("BRASIL TELECON");
    if (a == QLatin1Char('9') && b == QLatin1Char('2')) return QStringLiteral("CLARO");
    return QString();
}

// Share of the income that a limit represents: 300 on an income of 1200 gives 25. An income of
// zero or less gives 0 and avoids the division.
double LimitPercent(double value, double income) { return income > 0 ? rtl::RoundCents(value * 100 / income) : 0; }

// The inverse of LimitPercent: 25 percent of 1200 gives 300. Both round to cents, so converting
// back and forth can differ slightly from the starting value.
double LimitValue(double percent, double income) { return rtl::RoundCents(percent / 100 * income); }

// Compares calendar years, not elapsed time. From December, a January 13 months later is already
// two years on and too far, while from January a December 23 months later is accepted. An expiry
// of 0 means none and passes.
bool ExpiryYearTooFar(double expiry, double today)
{
    return expiry > 0 && rtl::YearOf(expiry) - rtl::YearOf(today) >= 2;
}

QStringList AddressWords(const QString& typed)
{
    static const QStringList skipped = {"RUA", "AV", "AV.", "R.", "DE", "DO", "DA", "DOS", "DAS", "AVENIDA"};
    QStringList out;
    for (const QString& w : typed.toUpper().split(QRegularExpression(QStringLiteral("[ ;,]")), Qt::SkipEmptyParts)) {
        // Street types, connecting words and anything under four characters are left out because
        // they would match too many addresses. "Rua das Flores, 120" leaves only FLORES.
        if (skipped.contains(w) || w.size() < 4) continue;
        out << FuncoesU::CollateBr(w);
    }
    return out;
}

bool BuildAddressSearch(TQuery& query, const QString& typed)
{
    const QStringList words = AddressWords(typed);
    // Returns before touching the query, so the caller's previous search stays intact when nothing
    // useful was typed.
    if (words.isEmpty()) return false;
    query.Close();
    query.SQL.Clear();
    query.SQL.Add(QStringLiteral(
        "SELECT TRIM(ENDERECO_RESIDENCIAL) || ' - ' || COALESCE(TRIM(NR_RESIDENCIAL), '') || ' - ' || "
        "COALESCE(TRIM(BAIRRO_RESIDENCIAL), '') || ' - ' || COALESCE(TRIM(NOME_RAZAO), '') AS ENDERECO,"));
    // Customers sharing the same address line are grouped into one result, and MAX makes a blocked
    // one show, since 'S' sorts after 'N'.
    query.SQL.Add(QStringLiteral("MAX(COALESCE(CLI_BLOQUEADO, 'N')) AS CLI_BLOQUEADO FROM CLIENTES"));
    query.SQL.Add(QStringLiteral("WHERE CLI_STATUS = 'ATIVO' AND COALESCE(TRIM(ENDERECO_RESIDENCIAL), '') <> ''"));
    // Adds one condition per word, all of which must match in whatever order they appear in the
    // address. Only the index enters the SQL text; the words themselves are bound below.
    for (int i = 0; i < words.size(); ++i)
        query.SQL.Add(QStringLiteral("AND udf_CollateBr(ENDERECO_RESIDENCIAL) LIKE :pW%1").arg(i));
    query.SQL.Add(QStringLiteral("GROUP BY 1 ORDER BY 1"));
    const bool anywhere = typed.size() != 1;
    for (int i = 0; i < words.size(); ++i)
        query.ParamByName(QStringLiteral("pW%1").arg(i))
            .SetAsString((i == 0 && !anywhere ? QString() : QStringLiteral("%")) + words[i] + QStringLiteral("%"));
    return true;
}

void BuildNameSearch(TQuery& query, const QString& typed, const QString& filter)
{
    query.Close();
    query.SQL.Clear();
    query.SQL.Add(QStringLiteral("SELECT COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, CPF_CNPJ FROM CLIENTES"));
    const QString text = typed.trimmed();
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]+$"));
    // Same rule as in the club search: up to nine digits mean a code. The customer is then found
    // whatever its status or the filter.
    if (digitsOnly.match(text).hasMatch() && text.size() < 10) {
        query.SQL.Add(QStringLiteral("WHERE COD_CLIENTE = :pCodigo ORDER BY NOME_RAZAO"));
        query.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(text.toInt());
        return;
    }
    query.SQL.Add(
        QStringLiteral("WHERE (udf_CollateBr(NOME_RAZAO) LIKE :pFold OR udf_CollateBr(FANTASIA) LIKE :pFold2"));
    query.SQL.Add(QStringLiteral("OR UPPER(NOME_RAZAO) LIKE :pTexto OR UPPER(FANTASIA) LIKE :pTexto2)"));
    // Inactive customers appear only under their own filter; each other choice, including an
    // unknown one, lists active customers and may narrow them further.
    if (filter == QStringLiteral("Inativos")) query.SQL.Add(QStringLiteral("AND CLI_STATUS = 'INATIVO'"));
    else query.SQL.Add(QStringLiteral("AND CLI_STATUS = 'ATIVO'"));
    if (filter == QStringLiteral("Físicas")) query.SQL.Add(QStringLiteral("AND TIPO_CLIENTE = 'FÍSICA'"));
    if (filter == QStringLiteral("Jurídicas")) query.SQL.Add(QStringLiteral("AND TIPO_CLIENTE = 'JURÍDICA'"));
    if (filter == QStringLiteral("Fornecedores")) query.SQL.Add(QStringLiteral("AND CLI_FOR_SN = 'S'"));
    query.SQL.Add(QStringLiteral("ORDER BY NOME_RAZAO"));
    const QString fold = QStringLiteral("%") + FuncoesU::CollateBr(text) + QStringLiteral("%");
    const QString upper = QStringLiteral("%") + text.toUpper() + QStringLiteral("%");
    query.ParamByName(QStringLiteral("pFold")).SetAsString(fold);
    query.ParamByName(QStringLiteral("pFold2")).SetAsString(fold);
    query.ParamByName(QStringLiteral("pTexto")).SetAsString(upper);
    query.ParamByName(QStringLiteral("pTexto2")).SetAsString(upper);
}

int ExactNameCustomer(TDatabase& db, const QString& name)
{
    if (name.trimmed().isEmpty()) return 0;
    // Acts as a gate: unless an active customer has exactly this main name, the answer is 0 and
    // the wider query below is not run.
    if (!db.QueryValue(QStringLiteral("SELECT FIRST 1 1 FROM CLIENTES WHERE NOME_RAZAO = ? AND CLI_STATUS = 'ATIVO'"),
                       {name})
             .isValid())
        return 0;
    // Also accepts folded and trade name matches; ordering by name and then code makes the choice
    // among several repeatable.
    const QVariant v = db.QueryValue(
        QStringLiteral(
            "SELECT FIRST 1 COD_CLIENTE FROM CLIENTES WHERE (udf_CollateBr(NOME_RAZAO) = ? AND CLI_STATUS = 'ATIVO') "
            "OR NOME_RAZAO = ? OR FANTASIA = ? ORDER BY NOME_RAZAO, COD_CLIENTE"),
        {FuncoesU::CollateBr(name), name, name});
    return v.isValid() ? v.toInt() : 0;
}

int DuplicateDocument(TDatabase& db, const QString& document, int code)
{
    if (document.trimmed().isEmpty()) return 0;
    // The stored text is compared as it stands, so punctuation must match. The customer's own code
    // is left out, and inactive holders of the document do not count.
    const QVariant v = db.QueryValue(QStringLiteral("SELECT FIRST 1 COD_CLIENTE FROM CLIENTES WHERE CPF_CNPJ = ? AND "
                                                    "CLI_STATUS = 'ATIVO' AND COD_CLIENTE <> ?"),
                                     {document, code});
    return v.isValid() ? v.toInt() : 0;
}

QString SubstituteFlag(TDatabase& db, const QString& cnae)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("SELECT ANEXO_XI, ANEXO_XIII FROM CNAE WHERE COD_CNAE = :pCnae"));
    q.ParamByName(QStringLiteral("pCnae")).SetAsString(cnae);
    q.Open();
    // One positive value in either column is enough for "S". An unknown activity code gives "N".
    if (!q.Eof() && (q.FieldByName(QStringLiteral("ANEXO_XI"))->AsFloat() > 0 ||
                     q.FieldByName(QStringLiteral("ANEXO_XIII"))->AsFloat() > 0))
        return QStringLiteral("S");
    return QStringLiteral("N");
}

QByteArray PhotoBitmap(const QImage& picture)
{
    if (picture.isNull()) return {};
    int w = picture.width(), h = picture.height();
    if (w > 400) {
        // Wide pictures shrink to 400 pixels with the proportions kept: 1000 by 750 gives a ratio
        // of 0.4 and becomes 400 by 300. Narrower ones keep their size, however tall.
        const double ratio = rtl::RoundDecimals(400.0 / w, 4);
        h = int(rtl::Round(h * ratio));
        w = 400;
    }
    QImage bitmap(w, h, QImage::Format_RGB32);
    // The target format has no transparency, so transparent parts of the picture come out white; a
    // new QImage also starts with undefined pixels.
    bitmap.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the bitmap before the
        // image is saved.
        QPainter p(&bitmap);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, w, h), picture);
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    if (!bitmap.save(&buffer, "BMP")) return {};
    return out;
}

QString StateOfMunicipality(TDatabase& db, const QString& ibge)
{
    // An unknown municipality gives an empty string.
    return db.QueryValue(QStringLiteral("SELECT COD_ESTADO FROM MUNICIPIOS WHERE COD_IBGE = ?"), {ibge}).toString();
}

bool FindMunicipality(TDatabase& db, const QString& uf, const QString& name, QString& state, QString& ibge)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("select municipios.cod_estado,municipios.cod_ibge from municipios"));
    q.SQL.Add(QStringLiteral("join estados on estados.cod_estado = municipios.cod_estado"));
    q.SQL.Add(QStringLiteral("where municipios.nome_municipio = :pNome and estados.uf = :pUf"));
    // Both values are upper-cased before the equality test, so the caller's letter case makes no
    // difference.
    q.ParamByName(QStringLiteral("pNome")).SetAsString(name.toUpper());
    q.ParamByName(QStringLiteral("pUf")).SetAsString(uf.toUpper());
    q.Open();
    // When nothing is found, state and ibge keep whatever the caller had in them.
    if (q.Eof()) return false;
    state = q.FieldByName(QStringLiteral("COD_ESTADO"))->AsString();
    ibge = q.FieldByName(QStringLiteral("COD_IBGE"))->AsString();
    return true;
}

bool IsSupervisorPassword(TDatabase& db, const QString& typed)
{
    // An empty entry is turned down before the database is read, so it cannot match a supervisor
    // whatever is stored.
    if (typed.isEmpty()) return false;
    TQuery q(&db);
    for (const QString& line : LoginRules::ActiveSupervisorsSql()) q.SQL.Add(line);
    q.Open();
    // The password of any one active supervisor is enough; the loop stops at the first match.
    for (; !q.Eof(); q.Next())
        if (LoginRules::PasswordMatches(typed, q.FieldByName(QStringLiteral("SENHA"))->AsString())) return true;
    return false;
}

} // namespace CadClientesRules
