#pragma once
// The end-of-sale screen shown over the point of sale once the checkout has recorded a sale: the
// change in large digits, the automatic NFC-e and print of the sale document, the slips of the
// sale, the print keys F6 to F11, the customer's open debt and the entry field that starts the next
// sale. Also the credit voucher of a closed sale printed from the checkout.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"
#include "pos/cadFinalVendaPontos.h"
#include "pos/cadFinalVendaRules.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class TcadFecharVendaF;
class TcadVendaMercadoF;

namespace cadFinalVenda {

// amountText: the amount as the voucher shows it. voucherNumber: the sale's NF.
void ImprimeContravale(TcadFecharVendaF& f, const QString& amountText, const QString& voucherNumber);

// What the recording hands over to the screen (set after the commit, read when it shows).
struct TInputs {
    int Sale = 0;
    bool OutOfStateCustomer = false;
    bool DeferredAutoPrint = false; // on account, with ECF_APRAZOAUTOMATICO 'S'
    bool ChangeAsCredit = false;    // "CRÉDITO R$" instead of "TROCO R$"
    bool PartialPayment = false;
    QString ChangeText;
    QString CustomerName, ClubCardText;
    rtl::Currency BalanceBefore, CreditUsed, DonationAmount;
    int Customer = 0;
    cadFinalVendaRules::TPayment Payment;
};
TInputs& Inputs();

// The day's NFC-e limit as this run of the program keeps it.
cadFinalVendaRules::TNfceDay& NfceDay();

// "TcadFinalVendaF" in the main window's registry, opened by the checkout after a recording.
void RegisterScreens();

} // namespace cadFinalVenda

class TcadFinalVendaF : public TForm {
public:
    TcadFinalVendaF(TcadVendaMercadoF* pos, const cadFinalVenda::TInputs& in, QWidget* owner = nullptr);
    ~TcadFinalVendaF() override;

    TcadVendaMercadoF* Pos;
    cadFinalVenda::TInputs In;
    // The clock of the shift and of the daily limit (the system clock unless a test sets one).
    std::function<QDateTime()> Clock;
    // Where the slips print (print::PrintReceipt unless a test replaces it): the error, empty when
    // delivered.
    std::function<QString(const print::TReceipt&, const QString& title, const QString& printer)> PrintSlip;
    // Whether a queue program takes this station's jobs here (a program titled "Fila Mirav" on this
    // data root, unless a test replaces it): without one a queued job is shown as waiting.
    std::function<bool()> QueueRunning;
    // Where the loyalty points go (the outbox sink unless a test replaces it).
    std::unique_ptr<cadFinalVendaPontos::TPointsSink> Points;

    // ---- State ----
    bool PrintQueued = false;
    bool Printed = false;
    bool NextSaleStarted = false;
    bool ScrollOn = true;
    QString NextSaleCode; // the digits Enter handed to the next sale

    // ---- Controls ----
    TPanel* Panel1;       // top: the thank-you text
    TLabel* Label1;       // the thank-you text
    TPanel* Panel2;       // the change
    TPanel* Panel3;       // bottom: the keys, the entry field and the debt
    TLabel* Label3;       // "CAIXA"
    TLabel* Label4;       // "ABERTO"
    TLabel* Label8;       // "TROCO R$" / "CRÉDITO R$"
    TLabel* Label2;       // the change
    TImage* Image2;       // the company picture
    TLabel* Label5;       // status: "ENVIANDO IMPRESSÃO" / "IMPRESSÃO ENVIADA"
    TLabel* Label6;       // "F6/F7 - IMPRIMIR A4"
    TLabel* Label7;       // "F8 - EMITIR NFC-E"
    TLabel* Label9;       // "F9/F10 - IMPRIMIR ORÇ."
    TLabel* Label10;      // "F11 - REIMPRIMIR CUPOM"
    TLabel* Label15;      // "Cupom hoje: R$ "
    TButton* FlatButton1; // "F12 - CUPOM PRÊMIO"
    TButton* FlatButton2; // "Consultar total emitido mês"
    TPanel* Panel5;       // the debt panel
    TLabel* Label11;      // debt
    TLabel* Label12;      // interest
    TButton* FlatButton3; // "VER DÉBITOS"
    TEdit* Edit1;         // the next sale's first code
    TButton* Button1;     // "&Letreiro Digital"
    TTimer* Timer1;       // the thank-you text, 90 ms
    TTimer* Timer2;       // loyalty points, once
    TTimer* Timer3;       // order tickets, once

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormResize(TObject* Sender);
    void Edit1KeyPress(TObject* Sender, QChar& Key);
    void TransmiteNFCE();
    // "F12 - CUPOM PRÊMIO": the prize coupon, on a station with a receipt printer.
    void FlatButton1Click(TObject* Sender);
    void FlatButton2Click(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void Timer2Timer(TObject* Sender);
    void Timer3Timer(TObject* Sender);
    // Closing: the next sale unless it was started here or the checkout paid a part of a bill.
    void Finish();

private:
    // "IMPRESSÃO ENVIADA", or "AGUARDANDO O FILA MIRAV" while no queue program takes the jobs of
    // this register (they wait in the queue until one starts).
    void ShowQueued();
    // A station that prints fiscal coupons (a fiscal-only one or with the coupon's share set).
    bool CouponReprintable() const;

    bool ReturnMode() const;
    QString SaleText(const char* column);
    QString Station(const char* column) const;
    QString Empresa(const char* column) const;
    cadFinalVendaRules::TStationFlags Flags() const;
    int OwnRegister() const;
    int JobRegister() const;
    void Queue();
    cadFinalVendaRules::TSlipContext SlipContext() const;
    bool Print(const print::TReceipt& r, const QString& title, bool drawer);
    void PrintSlips();
    void ShowDebt();
    void PrintKey(bool fiscal);
    void A4(bool twoCopies);
    void ReprintCoupon();
    void IssueByHand();
    bool shown_ = false;
    bool finished_ = false;
    bool keptEnter_ = false;
    std::unique_ptr<TQuery> sale_;
};
