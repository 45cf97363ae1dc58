#pragma once
// The records of the NF-e TXT import layout 3.10 that the sale-to-document builder writes, from
// plain row values: header and identification, issuer, recipient, one group per item, totals,
// transport and remarks. Every line ends with "|"; numbers carry "." as decimal separator.

#include "fiscal/issuing/SaleDocumentRules.h"

#include <QString>
#include <QStringList>

namespace issuing::sale {

struct TIdentification {
    QString Key; // 44 digits
    int cUF = 0;
    QString Nature;
    int IndPag = 2;
    int Model = 55;
    int Series = 1;
    int Number = 0;
    rtl::TDateTime Today = 0;
    bool Entrada = false;
    QString ContCodIbge; // the accountant's municipality, cMunFG
    int TpAmb = 2;       // of the settings applied to the component
    QString ReferencedKey;
};

struct TIssuer {
    QString RazaoSocial, Fantasia, IE, IM, Cnae, Crt, Cnpj;
    QString Endereco, Nr, Complemento, Bairro, Cidade, Estado, Cep, Telefone;
};

struct TRecipient {
    QString NomeRazao, Fantasia, TipoCliente, RgIe, Email, CpfCnpj;
    bool Produtor = false;
    QString Endereco, Nr, Referencia, BairroNome, Bairro, CodIbge, NomeMunicipio, UF, Cep, CodPais, NomePais;
    QString Telefone, Celular;
};

// The payment indicator of "B|": 0 for a cash sale with open receivables, else 2.
int PaymentIndicator(int nrParcelas, const QString& formaPagamento, rtl::TDateTime firstDue, rtl::TDateTime saleDate,
                     int openReceivables);
// Whether the recipient's identification and address records are written.
bool RecipientIdentified(const TRecipient& r, bool nfce);

QStringList HeaderRecords(const TIdentification& id, const TIssuer& issuer, const TRecipient& recipient, bool nfce);

struct TItemTaxRow {
    QString Origem, Cst, Csosn, ModBC, ModBCST, CstIpi;
    double AliqDentro = 0, AliqFora = 0;
    QString PisCofinsCst; // the first PIS/COFINS row's CST
};

struct TItemRecordInput {
    int Number = 0;
    QString CodProduto, Barcode, Servico, Ncm, Cfop, Unidade;
    TItemValues Values;
    Currency Frete, Seguro, Outras;
    bool ApproxTaxes = true;
    double ApproxRate = 11.45; // percent
    TIcmsTexts Icms;
    TItemTaxRow Tax;
    bool ClienteSubstituto = false;
    QString CreditRateText; // ANEXOII_SECAOI_TANELAI
};
// "H|" to the COFINS records of one item; approxTax receives the item's approximate taxes.
QStringList ItemRecords(const TItemRecordInput& in, Currency& approxTax);
// A number the records hold (TxtNumber's digits, "." and "-"), as QString::toDouble reads it.
double TxtNumberValue(const QString& s);
// The NCM of "I|": "00000000" when empty or flagged invalid.
QString ItemNcm(const QString& ncm, bool invalid);

struct TTotalsInput {
    Currency Net, Discount, Approx, IcmsBase, Icms, Products;
    QString LastCodImpostos, LastCsosn, LastModBCST;
    bool Nfce = false;
    QString Frete;
    int VolumeQtde = 0;
    QString VolumeEspecie, VolumeMarca, VolumeNumeracao;
    double PesoLiquido = 0, PesoBruto = 0;
    QString InfCpl, InfFisco;
};
QStringList TotalRecords(const TTotalsInput& in);

} // namespace issuing::sale
