#pragma once
// The mailing without its widgets: the installation's shared ticks (CLIENTES.BO_SELECIONADO), the
// customer groups, the list's statement, the addresses of an e-mail field, the recipient's name,
// the sending loop with its MALADIRETA marks, and the message that counts what went.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TDatabase;

namespace cadMalaDiretaRules {

// Every tick cleared; only the rows marked are written.
void ClearTicks(TDatabase& db);
// The customer's tick turned over ('S' when it was not 'S', else 'N').
void ToggleTick(TDatabase& db, int customer);
// Every customer of the list ticked, from its last row to its first.
void TickAll(TDatabase& db, const std::vector<int>& customers);

struct TGroup {
    int Code = 0;
    QString Description;
};
// The customer groups by description.
std::vector<TGroup> LoadGroups(TDatabase& db);

// ENVIADO, NOME_RAZAO, EMAIL, BO_SELECIONADO, COD_CLIENTE of the active customers, by name;
// with a group, the parameter pGrupo.
QString ListSql(bool group, bool withEmail, bool withoutEmail);

// The addresses of an e-mail field: commas taken as ";", blanks removed, every non-empty
// address in order.
QStringList Addresses(const QString& emailField);
// The name up to and including its first blank; empty when it has none.
QString RecipientName(const QString& name);

struct TRow {
    int Customer = 0;
    QString Name;
    QString Email;
    bool Ticked = false;
    bool Sent = false; // "Enviado" read "SIM"
};
// Hands one message to the mail component: the address and the recipient's name.
using TSend = std::function<void(const QString& address, const QString& name)>;
// Every ticked row with an e-mail gets one message per address; a row not yet mailed gets its
// MALADIRETA row (a failed insert is ignored). The customers handed over, counted once each.
int Send(TDatabase& db, const std::vector<TRow>& rows, const TSend& send);
// "N e-mails enviados!", "1 e-mail enviado!", "Nenhum e-mail enviado!".
QString CountMessage(int count);

void MarkNotSent(TDatabase& db, int customer);
void MarkAllNotSent(TDatabase& db);

// A message the mail component failed to send, filed in the error files with its address and
// cause (the account's secrets never written).
void FileFailure(const QString& address, const QString& cause);

} // namespace cadMalaDiretaRules
