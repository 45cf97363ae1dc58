#pragma once
// The boleto remittance of an account: its pending boletos, the file the bank layout writes, and
// the marks of the boletos sent. Widget-free; the console's "Remessa Boleto" page calls it.

#include "banking/RvdBoleto.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>

#include <functional>

class TDatabase;

namespace BoletoRemessa {

// The boletos of the account not yet in a remittance: those with an instalment not excluded,
// and those carrying an instruction for the bank (a write-off whose instalments were freed).
QList<int> Pending(TDatabase& db, int codContasEmpresa);
// " Existe(m) " + n + " boletos sem gerar remessa ", "00" for none
QString CounterText(int pendentes);

struct TOpcoes {
    int Numero = 0;        // the file's sequence number, as typed
    bool Protesto = false; // "Remessa com protesto"
    rvd::TRvdLayoutRemessa Layout = rvd::c400;
    QString Pasta;                       // the account's remittance folder
    QString CepPadrao, CepGenerico;      // installation settings
    std::function<void()> AntesDeMarcar; // tests: runs between the file and its marks
};

// The number the sequence box offers: the account's last remittance plus one.
int NextSequence(TDatabase& db, int codContasEmpresa);

// The postal code sent for a payer: the default for one without digits (leading zeros aside) or
// equal to the city's generic code; otherwise as stored.
QString PostalCode(const QString& cep, const QString& padrao, const QString& generico);
// The title's occurrence for the stored instruction: "Remessa Registrar", "Remessa Baixar" for
// "BAIXAR", "Remessa Alterar Valor Titulo" for "ALTERAR VALOR".
QString Occurrence(const QString& instrucao);

// Writes the remittance of the account's pending boletos and returns the file. Then, in one
// transaction, the boletos written are marked sent in that file and the account's last sequence
// becomes the number; if that fails the file is removed, so no file exists that the books do not
// know as sent. Raises the component's errors (empty list, issuer, folder) before writing.
QString Generate(TDatabase& db, rvd::TRvdBoleto& boleto, int codContasEmpresa, const TOpcoes& o);

// "Não gerar remessa": the boletos of the instalments are marked as needing no remittance, in one
// transaction. Returns how many were marked.
int MarkWithoutRemittance(TDatabase& db, const QList<int>& recCodigos);

} // namespace BoletoRemessa
