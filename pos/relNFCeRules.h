#pragma once
// The texts of the NFC-e receipt that need no report: the payment amounts, the tax line, the
// consumer and tax-number lines, the number, consultation and key lines, and where the
// document's XML file is found.

#include "platform/rtl/DateUtils.h"

#include <QString>

namespace relNFCeRules {

// The payment sums of the sale's receivables.
struct TPayment {
    double Desconto = 0, Dinheiro = 0, Cheque = 0, Cartao = 0, Banco = 0, Outros = 0, Troco = 0;
};
struct TPaymentAmounts {
    double APrazo = 0;   // "A PRAZO:"
    double Outros = 0;   // "OUTROS:"
};
// The deferred amount is what the net total leaves after every payment, customer credit
// included; with nothing paid at all the whole net total prints as "OUTROS:".
TPaymentAmounts PaymentAmounts(double netTotal, const TPayment& p);

// The approximate-tax rate used when the company has none.
constexpr double kDefaultTaxRate = 20.75;
// "Valor Apróximado dos impostos (Lei Federal 12.741 /2012): 20,75 (20,75%)".
QString TaxLine(double netTotal, double ratePercent);

// "CLIENTE: " + the identification of a consumer sale, else the customer's name.
QString ConsumerLine(int saleCustomer, int consumerCustomer, const QString& identification, const QString& customerName);
// "CPF: " with the CPF mask for 11 digits, else "CNPJ: " with the CNPJ mask; the sale's number
// first, the customer's when the sale has none.
QString TaxNumberLine(const QString& saleNumber, const QString& customerNumber);
// "Número: 000000123 Série: 1 Emissão: DD/MM/YYYY HH:MM:SS VIA CONSUMIDOR".
QString NumberLine(int nNF, int serie, rtl::TDateTime dEmi);
// "Consulte pela Chave de Acesso em " + the address without its scheme.
QString ConsultLine(const QString& address);
// "CHAVE DE ACESSO: " + the ID without its first "NFe".
QString KeyLine(const QString& id);
// The environment text the consultation address is asked for: "1" production, "2" homologation.
QString EnvironmentText(int tpAmb);

// The local name of the document's XML file: the stored path, else the same path on the
// database server's share ("\\" + host + "\" + the path without its drive). Each is mapped as
// a Windows name and must stay inside the data root; empty when neither file is there.
QString LocateXml(const QString& storedPath, const QString& serverHost);

}  // namespace relNFCeRules
