#pragma once
// Recording a closed counter sale: the sale header, the payment row and its instalments, the cash
// and bank movements, the donation payable, the customer credit, the spreads of the extra discount
// and of the waiter's fee over the lines and the paid lines of a partial payment, all in one
// transaction. It reads no widget: the checkout dialog gathers a TClosing and calls Record.

#include "finance/cash/ChequesRules.h"
#include "platform/data/DB.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "pos/cadFecharVendaGravaRules.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>

class TDatabase;

namespace cadFecharVendaGrava {

// Another station recorded the sale first; nothing was written.
class ESaleClosedElsewhere : public rtl::Exception {
public:
    ESaleClosedElsewhere();
};
// The sale row stayed held by another station through every attempt; nothing was written. The
// message names the longest the station waited.
class ESaleBusy : public rtl::Exception {
public:
    explicit ESaleBusy(int limitMs);
};
// A refused payment (a voucher not found, a redo over a settled instalment); nothing was written.
class ERefused : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};
// A write that failed: the step label ("FECHAR VENDA n - ") and the engine's message.
class EStepFailed : public rtl::Exception {
public:
    EStepFailed(const QString& label, const QString& message);
    QString Label, Message;
};
// What the cashier reads of a failed write: its cause in Portuguese, never the engine's own text
// (which goes to the error file).
QString ShownCause(const QString& message);

extern const QString kClosedElsewhere; // "Esta venda já foi fechada em outro caixa!"
// "Venda em uso em outro terminal! Aguardou-se até N segundos. Tente novamente."
QString SaleBusyMessage(int limitMs);
extern const QString kVoucherRefused; // "Contra vale não encontrado ou já utilizado!"
extern const QString kSettledRefused; // "Venda possui parcelas recebidas! Estorne os recebimentos antes."

struct TPaidLine {
    int Item = 0;
    double Quantity = 0;
};

struct TClosing {
    // ---- How the dialog was opened ----
    bool ChangePaymentMode = false;
    bool PartialPayment = false;
    bool ReturnMode = false;
    bool NoCharge = false;       // "NÃO GERAR COB."
    bool ChangeAsCredit = false; // " DEIXAR TROCO COMO CRÉDITO"
    bool VoucherCaption = false; // the balance indicator reads "C.VALE"
    bool CardCoversRest = false;
    bool LoyaltyApplied = false;
    // ---- The sale as the dialog holds it ----
    int Sale = 0;
    QString Nf;
    int Table = 0; // NOTA_MESA; 1 or more for a table or comanda
    int Department = 0;
    rtl::Currency TotalBruto, DescontoProdutos, TotalRecParcial;
    double PcDesconto = 0;
    bool SaleChargedInterest = false; // NOTA_COBROUJUROS 'S'
    QString CobrouJuros;              // NOTA_COBROUJUROS as held
    int SaleCustomer = 0;             // the sale row's COD_CLIENTE
    rtl::TDateTime SaleDate = 0;      // DT_VENDA as held (the redo keeps it)
    QString Identification, CpfCnpj;
    // ---- Company, station and user ----
    bool CaixaDepartamento = false;
    bool StoreCardCompany = false; // RECEBER_CARTAOEMPRESA 'S'
    QString LineOfBusiness;        // EMPRESA_RAMOATIVIDADE
    bool SellerFromLines = false;  // EMPRESA_VENDEDOR_PDV 'S'
    int CharityCustomer = 0;       // COD_CLIENTESOLIDARIO
    int Consumer = 0;
    int Ecf = 0;
    int StationAccount = 0; // CAD_ECF.COD_CONTAS_EMPRESA
    int UserCode = 0;
    QString UserName;
    QString CashRegisterNumber;
    // ---- The payment ----
    // The payment row as the dialog prepared it (RECEBER column -> value, nulls left out); its money
    // columns are taken from Money.
    QMap<QString, QVariant> Row;
    cadFecharVendaGravaRules::TPagamento Money;
    int CustomerCode = 0;
    QString CustomerCardCode, ClubCardText;
    rtl::Currency WaiterFee;
    rtl::Currency InstalmentValue; // the dialog's instalment value; 0 when not shown
    int InstalmentCount = 1;
    QString DeferredFlag; // RECEBER_APRAZO
    rtl::TDateTime FirstDue = 0;
    rtl::Currency Donation;
    rtl::Currency ChangeShown; // the change the dialog shows (kept as credit when asked)
    int UsedVoucherNumber = 0;
    // ---- A partial payment ----
    rtl::Currency PartialAmount;
    QString Payer;
    QList<TPaidLine> PaidLines;
    // ---- Cheques issued by others, typed at the checkout ----
    QList<ChequesRules::TCheque> Cheques;
    // In and out: drawn once per dialog.
    int ReceiptNumber = 0;
    rtl::TDateTime Now = 0; // the moment of the recording (0: now)
};

struct TResult {
    int ReceiptNumber = 0;
    rtl::Currency Deferred, CreditUsed;
    QString Summary; // NOTA_FORMAPGTO
    cadFecharVendaGravaRules::TFigures Figures;
    int Movements = 0, Instalments = 0;
};

// Checks that a voucher handed in exists unspent and covers `amount` (no write).
bool VoucherAvailable(TDatabase& db, int number, rtl::Currency amount);

// Records the payment in one transaction; on any failure everything is rolled back and the
// error raised (EStepFailed with the step's label for a failed write).
TResult Record(TDatabase& db, TClosing& c);

struct TRetry {
    int Attempts = 10;
    int PauseMs = 1000;
    // The whole wait, the engine's own waits for the held row included, never goes beyond this.
    int LimitMs = 10000;
};
// Record, run again while the sale row is held by another station: after the first held attempt
// a table sale's CAD_FECHOUVENDA row is replaced in a short transaction of its own (the other
// stations then let the sale go); after the last, ESaleBusy. An attempt is made only when it can
// end, waiting the engine's whole lock time-out, within `LimitMs` of the first. `wait` pauses
// between attempts; `clockMs` tells the milliseconds since any fixed moment.
TResult RecordWaiting(TDatabase& db, TClosing& c, const TRetry& retry = {}, const std::function<void(int)>& wait = {},
                      const std::function<qint64()>& clockMs = {});

// Replaces this station's CAD_FECHOUVENDA row by one for `sale`, committed at once.
void AnnounceClosing(TDatabase& db, int sale, int cashRegister);

} // namespace cadFecharVendaGrava
