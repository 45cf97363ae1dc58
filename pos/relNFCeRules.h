#pragma once
// The texts of the NFC-e receipt that need no report: the lines and payments of the document,
// the tax line, the consumer and tax-number lines, the number, consultation, key and protocol
// lines, and where the document's XML file is found.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QString>

#include <vector>

namespace nfe {
class TNFe;
}

namespace relNFCeRules {

// One printed line: an item of the document.
struct TLine {
    QString Codigo, Servico;
    double Qtde = 0, VlUnit = 0, Desconto = 0, VlVendido = 0;
};
// The document's items in their order; the value sold is the product's value less its discount.
std::vector<TLine> DocumentLines(const nfe::TNFe& n);

// The payment breakdown of the document's pag group: cash, cheque, credit and debit cards, bank
// slip; store credit and trade notes are the deferred part ("A PRAZO:"); vouchers and every other
// means are "OUTROS:"; the change is the group's vTroco.
struct TDocumentPayment {
    rtl::Currency Dinheiro, Cheque, Cartao, Banco, APrazo, Outros, Troco;
};
TDocumentPayment DocumentPayment(const nfe::TNFe& n);

// Printed on every document of the homologation environment.
inline const QString kHomologacao = QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
// "Protocolo de Autorização: " + the protocol + " " + the authorisation's date and time
// (DD/MM/YYYY HH:MM:SS); without a known authorisation time only the protocol.
QString ProtocolLine(const QString& protocol, rtl::TDateTime authorised);

// The approximate-tax rate used when the company has none.
constexpr double kDefaultTaxRate = 20.75;
// "Valor Apróximado dos impostos (Lei Federal 12.741 /2012): 20,75 (20,75%)".
QString TaxLine(double netTotal, double ratePercent);

// "CLIENTE: " + the identification of a consumer sale, else the customer's name.
QString ConsumerLine(int saleCustomer, int consumerCustomer, const QString& identification,
                     const QString& customerName);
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

} // namespace relNFCeRules
