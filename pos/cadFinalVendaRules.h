#pragma once
// The end-of-sale decisions and slips without a widget: the shift of the day, whether the sale's
// NFC-e is issued by itself and whether its document is printed, the daily NFC-e limit, the
// customer's open debt, and the slips printed after a sale (credit consumption, donation, prize
// coupon) and for a credit voucher ("CONTRA VALE" and its counterfoil).

#include "platform/rtl/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

class TDatabase;
class TPrinter;

namespace print {
class TReceipt;
}

namespace cadFinalVendaRules {

// "Manha" 0 to 11, "Tarde" 12 to 17, "Noite" 18 to 23.
QString Shift(int hour);

// The station's CAD_ECF flags the decisions read ('S' switches a flag on).
struct TStationFlags {
    bool NfceCartao = false;    // ECF_NFCE_CARTAO
    bool NfceManha = false;     // ECF_NFCE_MANHA
    bool NfceTarde = false;     // ECF_NFCE_ATARDE
    bool NfceNoite = false;     // ECF_NFCE_ANOITE
    bool NfceSempre = false;    // ECF_NFCE_SEMPRE
    bool NfceImpManual = false; // ECF_NFCE_IMPMANUAL
    bool ImprimeCartao = false; // ECF_IMPRIMECARTAO
    bool Automatico = false;    // ECF_AUTOMATICO
    bool ImprimeDireto = false; // ECF_IMPRIMEDIRETO
};

// The sale's payment row as far as the decisions go.
struct TPayment {
    rtl::Currency Banco;         // VL_REC_BANCO
    rtl::Currency CartaoCredito; // VL_CARTAO_CREDITO
    QString CardAdministrator;   // COD_ADMCARTAO
};

bool PaidByCard(const TPayment& p);
// A card payment whose administrator issues NFC-e by itself: the memo of such administrators
// ("$" + code + "$" per line) empty or holding this one.
bool CardIssuesNfce(const TStationFlags& s, const TPayment& p, const QString& cardMemo);
// Whether the sale's NFC-e is due at this hour (the card rule or the shift flags).
bool NfceDue(const TStationFlags& s, const TPayment& p, const QString& cardMemo, int hour);
// Whether the sale document is printed by itself.
bool PrintRuleHolds(const TStationFlags& s, const TPayment& p, const QString& cardMemo, bool deferredAutoPrint);
// The queue job of an NFC-e: 'E', or 'Ë' when the NFC-e is printed by hand.
QString NfceJobKind(const TStationFlags& s);
// The cash register whose queue program serves the station.
int JobRegister(int printCashRegister, int ownRegister);

// Queue jobs for the station's queue program (CAD_FILA; the database posts "NOVO"): the NFC-e of a
// sale (kind from NfceJobKind), and the fiscal coupon cancelled and printed again ('C' then 'R').
void QueueJob(TDatabase& db, int sale, const QString& kind, int cashRegister, const QString& user);
void QueueCouponReprint(TDatabase& db, int sale, int cashRegister, const QString& user);

// The day's NFC-e limit as the program keeps it: reached or not and the total kept, for one day.
struct TNfceDay {
    QDate Day;
    bool LimitReached = false;
    rtl::Currency DayTotal;
    // A new day forgets the limit reached the day before.
    void Roll(const QDate& today);
};

struct TAutoNfce {
    bool Due = false;          // the NFC-e was due
    bool Transmit = false;     // TransmiteNFCE runs
    bool MarkPrinted = false;  // the sale counts as printed
    bool ShowDayTotal = false; // "Cupom hoje: R$ " and the month button
    rtl::Currency DayTotal;    // the total shown
    bool Queried = false;      // the day's total was read from the database
};

// The automatic NFC-e after the payment: limit 0 means none; dayTotal reads today's transmitted total.
TAutoNfce DecideAutoNfce(const TStationFlags& s, const TPayment& p, const QString& cardMemo, const QDateTime& now,
                         bool deferredAutoPrint, bool partialPayment, rtl::Currency limit, TNfceDay& day,
                         const std::function<rtl::Currency(const QDate&)>& dayTotal);

// The transmitted total (gross minus discount of the transmitted lines of issued sales) of the
// sales of [from, to).
rtl::Currency TransmittedTotal(TDatabase& db, const QDate& from, const QDate& to);
rtl::Currency MonthTransmittedTotal(TDatabase& db, const QDate& today);

struct TDebt {
    rtl::Currency Debt;
    rtl::Currency Interest;
};
// The customer's open instalments and the interest on the overdue ones by today.
TDebt OpenDebt(TDatabase& db, int customer, const QDate& today);

// This station's last sale (the latest DT_VENDA of its sales with a total, not quotes).
struct TLastSale {
    int Sale = 0;
    QString Issuer; // NF_EMISSOR: an NFC-e exists
};
TLastSale LastSale(TDatabase& db, int station);
// The sale's lines still to print as order tickets (:pNotafiscal), ordered by their printers; by
// the station's group printers (:pEcf, "NENHUMA" when missing) when byStation.
QString SoldLinesSql(bool byStation);

// "###,###,##0.00" and "########0.00".
QString Display(rtl::Currency v);
QString Plain(rtl::Currency v);

// ---- The slips after a sale ----
struct TSlipContext {
    QString TradeName, Phone, UserLogin, WebAddress;
    QDateTime When;
};
// A club card of the food court: a text of 22 characters beginning with "9".
bool IsClubCard(const QString& card);
void AddCreditSlipLines(print::TReceipt& r, const TSlipContext& c, const QString& customer, const QString& clubCard,
                        rtl::Currency creditUsed, rtl::Currency balanceBefore);
// The message is wrapped at `columns` characters, each wrapped line led by a blank.
void AddDonationSlipLines(print::TReceipt& r, const TSlipContext& c, const QString& message, rtl::Currency donation,
                          int columns);
QStringList WrapWords(const QString& text, int columns);
// The prize coupon ("PROMOÇÃO"): every line led by `margin` blanks, the blank lines to feed at
// its end.
struct TPrizeCoupon {
    QString Name, Drawing, Prize; // PROMOCAO_NOME, PROMOCAO_SORTEIO, PROMOCAO_PREMIO
    int Margin = 1;               // ECF_MARGEM_ESQ + 1
    int FeedLines = 1;            // ECF_LINHAS_SALTAR + 1
};
void AddPrizeCouponLines(print::TReceipt& r, const TSlipContext& c, const TPrizeCoupon& p);

// ---- The credit voucher ----
struct TVoucherData {
    QString TradeName, Phone, Mobile, Cnpj, Address, Number, District, City, State;
    QString VoucherNumber; // the sale's NF
    QString AmountText;
    QString UserName;
    int UsedVoucherNumber = 0; // the voucher handed in, 0 for none
    QDateTime When;
};
void AddVoucherLines(print::TReceipt& r, const TVoucherData& d);
void AddCounterfoilLines(print::TReceipt& r, const TVoucherData& d);
// Both copies, each a job "CONTRA VALE"; the printer's message of the first copy that failed,
// empty when both were delivered.
[[nodiscard]] QString PrintVoucher(const TVoucherData& d, const QString& printerName, TPrinter& printer);

} // namespace cadFinalVendaRules
