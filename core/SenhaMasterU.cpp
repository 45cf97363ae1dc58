/*
 * Asks for a password in an input box and matches it to an active user who holds a given right.
 * The Ask overloads differ in their texts and check, and all go through AskWith, which shows the
 * box, calls Verify and turns its answer into a TResult. Verify shares its failure count and lock
 * time with the supervisor keypad through dadosF, so wrong entries in either place add up. Without
 * dadosF the password is still checked, but nothing is counted or locked.
 */
#include "core/SenhaMasterU.h"

#include "core/DadosU.h"
#include "core/LoginRules.h"
#include "core/SenhaTecladoRules.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"

#include <functional>

namespace SenhaMaster {

// Verify writes a right into its SQL as a column name, which a query parameter cannot carry, so
// just these fixed names are let through.
const QStringList& Rights()
{
    static const QStringList rights{QStringLiteral("USUARIOS_MERC_CANCELAR"), QStringLiteral("SUPERVISOR"),
                                    QStringLiteral("MOV_CAIXA"), QStringLiteral("EXCLUIR_RECEBER")};
    return rights;
}

int Verify(TDatabase& db, const QString& typed) { return Verify(db, typed, TCheck{}); }

int Verify(TDatabase& db, const QString& typed, const TCheck& check)
{
    namespace K = SenhaTecladoRules;
    const qint64 now = K::NowMs();
    // A call during the lock returns before the counting below, so it does not prolong the lock.
    if (dadosF && now < dadosF->KeypadLockedUntil) return -1;
    if (!Rights().contains(check.Right)) return -1;
    if (!check.AlsoRight.isEmpty() && !Rights().contains(check.AlsoRight)) return -1;
    int found = -1;
    const QString password = typed.toUpper();
    // Refused before any look-up: the screens that ask for the exact text never upper-case it.
    const bool readable = !check.ExactCase || password == typed;
    // With ExactCase, "Abc" becomes "ABC", differs from the typed text and skips the query. It
    // still counts as a failure below, as empty text does.
    if (!password.isEmpty() && readable) {
        TQuery q(&db);
        q.SQL.SetText(
            QStringLiteral("select codigo, senha from usuarios where status = 'ATIVO' and %1 = 'S'%2 order by codigo")
                .arg(check.Right.toLower(), check.AlsoRight.isEmpty()
                                                ? QString()
                                                : QStringLiteral(" and %1 = 'S'").arg(check.AlsoRight.toLower())));
        q.Open();
        // If two users share a password, the lowest codigo wins: rows come in that order and the
        // loop stops at the first match.
        for (; !q.Eof() && found < 0; q.Next())
            if (LoginRules::PasswordMatches(password, q.FieldByName(QStringLiteral("SENHA"))->AsString()))
                found = q.FieldByName(QStringLiteral("CODIGO"))->AsInteger();
    }
    if (dadosF) {
        if (found >= 0) {
            dadosF->KeypadFailures = 0;
        } else if (++dadosF->KeypadFailures >= K::MaxFailures) {
            // The count restarts with the lock, so a full five tries are open again once it ends.
            dadosF->KeypadFailures = 0;
            dadosF->KeypadLockedUntil = now + K::LockMs;
        }
    }
    return found;
}

namespace {

TResult AskWith(TDatabase& db, const QString& prompt, const std::function<void()>& refused, const TCheck& check = {},
                const TBox& box = {})
{
    TInputDialog input;
    input.Caption = box.Caption;
    input.Prompt = prompt;
    input.PasswordChar = QLatin1Char('*');
    input.ButtonCaptions[mbOK] = box.Confirm;
    input.ButtonCaptions[mbCancel] = box.Cancel;
    if (!input.Execute()) return TResult::Cancelled;
    const int user = Verify(db, input.Value, check);
    input.Value.clear();
    if (user < 0) {
        refused();
        return TResult::Refused;
    }
    // Set on success alone; after Refused or Cancelled the former code stays, so test the result
    // before using it.
    if (dadosF) dadosF->AuthorisingUserCode = user;
    return TResult::Granted;
}

} // namespace

bool WantsAdministrator()
{
    return MessageDlg(QStringLiteral("Acesso negado! Deseja digitar a senha de um administrador?"), mtConfirmation,
                      {mbYes, mbNo}, QStringLiteral("Atenção"),
                      {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}}) == mrYes;
}

TResult Ask(TDatabase& db)
{
    return AskWith(db, QStringLiteral("Senha Master"),
                   [] { MessageDlg(QStringLiteral("Senha inválida!"), mtWarning, {mbOK}, QStringLiteral("ATENÇÃO")); });
}

TResult Ask(TDatabase& db, const QString& prompt, const QString& refusal)
{
    return AskWith(db, prompt, [refusal] { MessageDlg(refusal, mtError, {mbOK}); });
}

} // namespace SenhaMaster

namespace SenhaMaster {

TResult Ask(TDatabase& db, const QString& prompt, const QString& refusal, const TCheck& check)
{
    return AskWith(
        db, prompt, [refusal] { MessageDlg(refusal, mtError, {mbOK}); }, check);
}

TResult Ask(TDatabase& db, const QString& caption, const QString& prompt, const QString& refusal)
{
    TBox box;
    box.Caption = caption;
    return AskWith(
        db, prompt, [refusal] { MessageDlg(refusal, mtError, {mbOK}); }, {}, box);
}

} // namespace SenhaMaster

namespace SenhaMaster {

TResult Ask(TDatabase& db, const TBox& box, const TCheck& check)
{
    // Capturing `box` by reference is enough, because AskWith calls the lambda before it returns.
    return AskWith(
        db, box.Prompt,
        [&box] {
            MessageDlg(box.Refusal, mtWarning, {mbOK}, box.RefusalCaption, {{mbOK, QStringLiteral("&OK")}});
        },
        check, box);
}

} // namespace SenhaMaster
