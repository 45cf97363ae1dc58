#pragma once
// Rules of the event tickets without their widgets: the two settings files of the screen, the
// bank account entries, the checks of the payments, the tickets as receipts and the booking of
// what was paid (the receivables and one movement per form of payment, in one transaction).

#include "leisure/club/cadContratoClubeRules.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TDatabase;

namespace cadIngressoRules {

// ---- Settings files ------------------------------------------------------------------------

// The event of ingressos.ini, section INGRESSO, as the fields show it.
struct TEvent {
    QString Data, Evento, Atracao, Local, Tipo, Valor, Qtde;
};
TEvent ReadEvent(const QString& iniPath);
void WriteEvent(const QString& iniPath, const TEvent& event);
// The ticket types of ingressos2.ini (TIPO1 to TIPO20), empty keys skipped.
QStringList ReadTicketTypes(const QString& iniPath);
// The types as TIPO1, TIPO2, ... and the keys after them up to TIPO20 emptied.
void WriteTicketTypes(const QString& iniPath, const QStringList& types);
constexpr int kMaxTicketTypes = 20;

// ---- Bank accounts -------------------------------------------------------------------------

struct TBankAccount {
    int Code = 0; // COD_CONTAS_EMPRESA
    QString Text;
};
// "BANCO - TITULAR - AG:... DÍG:... CONTA:... DÍG:..." (no agency digit: without its "DÍG:").
QString BankAccountText(const QString& bank, const QString& holder, const QString& agency, const QString& agencyDigit,
                        const QString& account, const QString& accountDigit);
// The company's accounts by bank name.
QList<TBankAccount> BankAccounts(TDatabase& db);

// ---- Payments ------------------------------------------------------------------------------

struct TPayments {
    rtl::Currency Dinheiro, Debito, Credito, Cheque, APrazo, MultVale;
    rtl::Currency Paid() const { return Dinheiro + Debito + Credito + Cheque + MultVale; }
    rtl::Currency Total() const { return Paid() + APrazo; }
    bool Any() const { return Total() > rtl::Currency(); }
};
enum class TPaymentCheck { Ok, NoValue, Short };
// The checks of profile A: a value typed, and the payments reaching the ticket's value.
TPaymentCheck CheckPayments(bool profileA, const TPayments& p, rtl::Currency ticketValue);
QString PaymentMessage(TPaymentCheck check);

// ---- Tickets -------------------------------------------------------------------------------

struct TTicketText {
    TEvent Event;
    QString Valor; // the value as shown ("20,00")
    QString User;  // who authorises
    QString Footer;
    QString LogoFile; // a missing file leaves the picture out
};
// One ticket per name and copy (one without a name for an empty list).
QList<print::TReceipt> Tickets(const TTicketText& t, const QStringList& names, int copies);

// ---- Booking -------------------------------------------------------------------------------

struct TBooking {
    TPayments Payments;
    bool TicketMode = false;     // opened by the console for its members
    std::optional<int> Customer; // the console's member, else the company's default consumer
    int Account = 0;             // the chosen bank account
    int Department = 0;
    cadContratoClubeRules::TWriter Writer;
};
struct TBooked {
    cadContratoClubeRules::TActionResult Action;
    int PaidReceivable = 0; // 0 when nothing was paid at once
    int OpenReceivable = 0;
};
// The paid receivable, the open one, and one movement per form above 0: "DINHEIRO", "CHEQUE",
// "ONLINE" (the multi-voucher) to the cash book, "CARTÃO DÉBITO", "CARTÃO CRÉDITO" to the bank
// ledger of the account; all in one transaction, nothing when a step fails.
TBooked Book(TDatabase& db, const TBooking& b);

} // namespace cadIngressoRules
