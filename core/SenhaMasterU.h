#pragma once
// The master password: a password typed to allow one action, accepted when it is the password of
// an active user who may cancel sales (USUARIOS_MERC_CANCELAR = 'S'). Passwords are verified
// against their stored hashes, never compared as text; repeated wrong entries lock the station
// for a while, as on the supervisor keypad.

#include <QString>
#include <QStringList>

class TDatabase;

namespace SenhaMaster {

// The code of the user whose password the typed text is (upper-cased, as the users screen
// stores passwords); -1 when none, or while the station is locked after wrong entries (which
// are counted here).
int Verify(TDatabase& db, const QString& typed);

// Who a master password may belong to, and how the typed text is read.
struct TCheck {
    QString Right = QStringLiteral("USUARIOS_MERC_CANCELAR"); // one of Rights()
    bool ExactCase = false; // the text must already be upper case (a lower-case text never passes)
    QString AlsoRight{};    // a second right the user must hold too; empty: none
};
// The rights a master password can be checked against.
const QStringList& Rights();
int Verify(TDatabase& db, const QString& typed, const TCheck& check);

// "Acesso negado! Deseja digitar a senha de um administrador?" in "Atenção" ("&Sim", "&Não"), as a
// screen asks before the master password of an action the user may not take: true on yes.
bool WantsAdministrator();

enum class TResult { Granted, Refused, Cancelled };
// Asks "Senha Master" in "Atenção" ("C&onfirmar", "&Cancelar"); a wrong password is told with
// "Senha inválida!" in "ATENÇÃO". Granted: the user found is the data module's
// AuthorisingUserCode.
TResult Ask(TDatabase& db);
// The same with the screen's own prompt, and a wrong password told by the stop dialog `refusal`.
TResult Ask(TDatabase& db, const QString& prompt, const QString& refusal);
TResult Ask(TDatabase& db, const QString& prompt, const QString& refusal, const TCheck& check);
// The same in a box with the screen's own caption.
TResult Ask(TDatabase& db, const QString& caption, const QString& prompt, const QString& refusal);
// The same with every text of the box and of its refusal named by the screen.
struct TBox {
    QString Prompt = QStringLiteral("Senha Master");
    QString Confirm = QStringLiteral("C&onfirmar");
    QString Cancel = QStringLiteral("&Cancelar");
    QString Refusal = QStringLiteral("Senha inválida!");
    QString RefusalCaption = QStringLiteral("ATENÇÃO");
    QString Caption = QStringLiteral("Atenção");
};
TResult Ask(TDatabase& db, const TBox& box, const TCheck& check);

} // namespace SenhaMaster
