#pragma once
// Automatic debit of instalments: the pending list of an account, the debit remittance and the
// settlement of the bank's debit return. Widget-free; the console's "Remessa Boleto" page calls it.

#include "banking/RvdDebitoAutomatico.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDatabase;

namespace DebitoGrava {

// A debit-pending instalment (marked for debit, not sent, not excluded, sale not deleted) of a
// customer whose bank data names the account's bank or no bank.
struct TPendente {
    int RecCodigo = 0, CodCliente = 0;
    QString Nome, Identificacao, Agencia, Conta;
    rtl::TDateTime Vencimento = 0;
    rtl::Currency Valor;
};
QList<TPendente> Pending(TDatabase& db, int codContasEmpresa);
// " Existe(m) " + n + " contas gerar remessa ", or " Existe(m) 00 contas sem gerar remessa ".
QString CounterText(int pendentes);
// The warning of an instalment whose customer has no identification: name, CR, the text.
QString MissingIdentification(const QString& nome);

struct TRemessa {
    int Numero = 0;
    QString Pasta, Empresa; // the folder; EMPRESA.RAZAO_SOCIAL
    rtl::TDateTime Agora = 0;
    std::function<void()> AntesDeMarcar; // tests: between the file and its marks
};
// Writes the file of the sendable instalments and returns it; the instalments sent and the
// account's BOLETO_SEQUENCIA_DEB are marked in one transaction, and the file is removed when that
// fails. `avisos` gets one warning per instalment without identification.
QString Generate(TDatabase& db, rvd::TRvdDebitoAutomatico& debito, int codContasEmpresa, const TRemessa& r,
                 QStringList* avisos);

// Settles the debits the return reports as made ("00", "31"), all in one transaction: the
// active customer by identification, the earliest open instalment sent in a debit remittance with
// the same amount and due within 20 days of the record's date (bounds excluded). Each settlement
// takes a RECTO_CODIGO and posts the money as a credit on the account. Returns how many.
int SettleReturn(TDatabase& db, const rvd::TRvdDebitoAutomatico& debito, int codContasEmpresa, const QString& arquivo);
// The name recorded in ARQUIVORETORNO: the file name without folder and its last four
// characters, in capitals.
QString RecordedName(const QString& path);

} // namespace DebitoGrava
