#pragma once
// The receipt generator's rules, free of widgets: the receipt text of "&Preencher Recibo", the
// payer's document and address as the customer query gives them, the number proposals of both
// series, the general counter of the business's receipts and the title of the layout.

#include "finance/receivables/ReciboCamposRules.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TDatabase;

namespace cadReciboRules {

inline const QString kNumeroInvalido = QStringLiteral("Número inválido!");
inline const QString kMascaraCpf = QStringLiteral("999.999.999-99;1;_");
inline const QString kMascaraCnpj = QStringLiteral("99.999.999/9999-99;1;_");

// What the fill reads of the screen.
struct TTexto {
    bool EmitidoPelaEmpresa = false; // IssuedByCompany: the creditor signs for the business's payment
    QString RazaoEmpresa, CnpjEmpresa;
    QString Cliente;             // "Cliente:"
    QString RotuloDocumento;     // "CPF:" or "CNPJ:"
    QString Documento, Registro; // the document box and "R.G.:" / "I.E.:"
    QString Endereco;            // AddressText, with the customer query's address appended
    QString Moeda = QStringLiteral("R$");
    QString Valor; // "Valor:" as typed
    QString Referente, Localidade;
    QStringList Cheques;        // the cheque memo
    bool IncluiCheques = false; // only while the print button works
    QString DocumentoMascarado; // MaskEdit1: the creditor's signature line
    QString Empresa;            // "Empresa:": the business's signature line
};

// The receipt text, upper-cased, lines separated by '\n'; none while "Valor:" still holds the
// placeholder "#". Throws rtl::Exception when the amount is not a number.
std::optional<QString> Texto(const TTexto& t);

// The customer query (qryDadosCliente) of one customer: the document captions by TIPO_CLIENTE,
// the formatted document, the registration and the address. Empty Nome when there is none.
struct TCliente {
    QString Nome;
    bool Fisica = true;
    QString Documento, Registro; // CPF_CNPJ as stored, RG_IE
    ReciboCamposRules::TEndereco Endereco;
};
TCliente LeCliente(TDatabase& db, int codCliente);

// The number proposals: the largest NR_RECIBO of the company's payable instalments that are not
// excluded, plus 1; the largest RECEBER.RECIBO of the company's receivables, plus 1.
int ProximoNumeroPagar(TDatabase& db, int empresa);
int ProximoNumeroReceber(TDatabase& db, int empresa);

// The general counter CONFIGURACOES.QTRECIBONORMAL raised by one and its new value, in one
// statement of its own transaction: two stations never draw the same value.
int SorteiaContadorGeral(TDatabase& db);

// The layout's title. `contador` gives the general counter's value (drawn once per receipt by the
// caller) for a business receipt whose number is below 0.
QString Titulo(bool emitidoPelaEmpresa, bool fiscal, int numero, const std::function<int()>& contador);

} // namespace cadReciboRules
