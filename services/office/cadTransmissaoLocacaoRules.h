#pragma once
// The rental history of the web site rebuilt from the local rental items: the site's customers
// read, each one's items found by the digits of the CPF or CNPJ on both sides, the remote history
// replaced in one remote transaction, and the items marked as sent in one local transaction
// committed after the remote one.

#include <QString>

#include <functional>

class TDatabase;
class TZConnection;

namespace cadTransmissaoLocacaoRules {

// A money value as the site's text columns hold it: the general conversion with the decimal
// comma (150.5 gives "150,5").
QString AmountText(double value);

struct TResult {
    bool Ok = false;
    int Count = 0; // the rows sent
    QString Error; // the cause, when not Ok
};
// progress(done, total) before each remote customer; sent(n) after each row written (a test forces
// a failure there). Nothing of a failed transmission stays, remote or local.
TResult Transmit(TDatabase& db, TZConnection& remote, const std::function<void(int, int)>& progress = {},
                 const std::function<void(int)>& sent = {});

// "Sem conexão com a internet!" and the cause on the next line.
QString FailureMessage(const QString& cause);
QString DoneMessage(int count); // N + " Registros Transmitidos!"

} // namespace cadTransmissaoLocacaoRules
