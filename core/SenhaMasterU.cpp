#include "core/SenhaMasterU.h"

#include "core/DadosU.h"
#include "core/LoginRules.h"
#include "core/SenhaTecladoRules.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"

#include <functional>

namespace SenhaMaster {

int Verify(TDatabase& db, const QString& typed)
{
    namespace K = SenhaTecladoRules;
    const qint64 now = K::NowMs();
    if (dadosF && now < dadosF->KeypadLockedUntil) return -1;
    int found = -1;
    const QString password = typed.toUpper();
    if (!password.isEmpty()) {
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral("select codigo, senha from usuarios where status = 'ATIVO' and "
                                     "usuarios_merc_cancelar = 'S' order by codigo"));
        q.Open();
        for (; !q.Eof() && found < 0; q.Next())
            if (LoginRules::PasswordMatches(password, q.FieldByName(QStringLiteral("SENHA"))->AsString()))
                found = q.FieldByName(QStringLiteral("CODIGO"))->AsInteger();
    }
    if (dadosF) {
        if (found >= 0) {
            dadosF->KeypadFailures = 0;
        } else if (++dadosF->KeypadFailures >= K::MaxFailures) {
            dadosF->KeypadFailures = 0;
            dadosF->KeypadLockedUntil = now + K::LockMs;
        }
    }
    return found;
}

namespace {

TResult AskWith(TDatabase& db, const QString& prompt, const std::function<void()>& refused)
{
    TInputDialog input;
    input.Caption = QStringLiteral("Atenção");
    input.Prompt = prompt;
    input.PasswordChar = QLatin1Char('*');
    input.ButtonCaptions[mbOK] = QStringLiteral("C&onfirmar");
    input.ButtonCaptions[mbCancel] = QStringLiteral("&Cancelar");
    if (!input.Execute()) return TResult::Cancelled;
    const int user = Verify(db, input.Value);
    input.Value.clear();
    if (user < 0) {
        refused();
        return TResult::Refused;
    }
    if (dadosF) dadosF->AuthorisingUserCode = user;
    return TResult::Granted;
}

}  // namespace

TResult Ask(TDatabase& db)
{
    return AskWith(db, QStringLiteral("Senha Master"),
                   [] { MessageDlg(QStringLiteral("Senha inválida!"), mtWarning, {mbOK}, QStringLiteral("ATENÇÃO")); });
}

TResult Ask(TDatabase& db, const QString& prompt, const QString& refusal)
{
    return AskWith(db, prompt, [refusal] { MessageDlg(refusal, mtError, {mbOK}); });
}

}  // namespace SenhaMaster
