#pragma once
// The figures of a closed counter sale, free of screens and of the database: the payment row's
// amounts, the instalments, the cash and bank movements, the payment-form summary, the solidarity
// donation and the shares of a discount or an interest over the sale lines. The recording
// (cadFecharVendaGrava) writes the rows these produce.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>

namespace cadFecharVendaGravaRules {

// The money of the payment row (RECEBER).
struct TPagamento {
    rtl::Currency Parcela, Receber, Restante, Juros, Desconto;
    rtl::Currency Dinheiro, Banco, CartaoCredito, Cheque, ContraVale, Outros, CredCli;
    rtl::Currency TrocoDinheiro, TrocoContraVale, TrocoCredito;
};

struct TFigureInput {
    bool VoucherCaption = false; // the balance indicator reads "C.VALE"
    bool StoreCard = false;      // RECEBER_CARTAOEMPRESA 'S' and a store-card customer
    rtl::Currency WaiterFee;
};

struct TFigures {
    rtl::Currency Deferred;      // left on account, or charged to the store card
    rtl::Currency CardCharge;    // charged to the store card
    rtl::Currency ExtraDiscount; // spread over the lines as discount
    rtl::Currency Interest;      // the sale's TOTAL_JUROS
    rtl::Currency PaidTotal;
    bool PaymentRowPosted = false; // something was paid: the payment row is stored
    bool VoucherIssued = false;    // the change became a credit voucher
};

// Finishes the payment row's amounts for the recording. The waiter's fee reaches the sale as
// interest; a discount up to the fee waives that much of it, and a discount above the fee waives
// it all, only the excess being a discount of the lines.
TFigures PaymentFigures(TPagamento& p, const TFigureInput& in);

// ---- Instalments ---------------------------------------------------------------------------
struct TInstalment {
    int Parcela = 0;
    rtl::Currency Valor;
    rtl::TDateTime Vencimento = 0;
};
// `value` is the amount of each instalment but the last, which takes the remainder; 0 divides
// evenly to the cent. With a payment row stored the instalments are numbered from 2 and the first
// falls one month after `firstDue`; otherwise from 1, on `firstDue`.
QList<TInstalment> Instalments(rtl::Currency deferred, rtl::Currency value, int count, bool paymentRowPosted,
                               rtl::TDateTime firstDue);

// ---- Movements -----------------------------------------------------------------------------
struct TMovement {
    bool Banco = false; // CAIXA_BANCO, else CAIXA
    QString Forma;      // FORMAPGTO or FORMA_DEPOSITO
    QString Descricao;
    rtl::Currency Debito, Credito;
    int Guard = 0; // the step number of its error label
};
struct TMovementInput {
    QString Nf;                  // the sale's NF
    double PcDesconto = 0;       // the sale's PC_DESCONTO
    rtl::Currency DescontoVenda; // the sale's DESCONTO_PRODUTOS
    bool ReturnMode = false;     // outside the redo of a payment
    bool VoucherCaption = false; // the indicator reads "C.VALE"
};
// The rows in the order they are written; a row whose condition fails is absent.
QList<TMovement> Movements(const TPagamento& p, const TMovementInput& in);
// "Nº " + the number in six digits.
QString SaleNumberText(const QString& nf);
// 10 -> "10", 2.5 -> "2,5".
QString ShortDecimal(double v);
// With CAIXA_DEPARTAMENTO 'S' department 0 keeps register 1 and department 1 register 2.
int MovementRegister(bool byDepartment, int department, int ecf);

// ---- Payment-form summary ------------------------------------------------------------------
struct TSums {
    rtl::Currency Dinheiro, ContraVale, Outros, CartaoCredito, Banco, Cheque, CredCli, Restante;
};
QString PaymentSummary(const TSums& s, bool cardCoversRest);

// ---- Solidarity donation -------------------------------------------------------------------
// The cents of the change, or 1,00 for a whole change; never above the change.
rtl::Currency DonationProposal(rtl::Currency change);
rtl::Currency CapDonation(rtl::Currency value, rtl::Currency change);

// ---- Spreading over the lines ------------------------------------------------------------
// Each line's share of `amount` in proportion to its weight over `total`, rounded to the cent,
// lines after the amount is reached taking nothing; the rounding difference goes to the last
// line. The shares add up to `amount` exactly.
QList<rtl::Currency> Shares(const QList<rtl::Currency>& weights, rtl::Currency total, rtl::Currency amount);

} // namespace cadFecharVendaGravaRules
