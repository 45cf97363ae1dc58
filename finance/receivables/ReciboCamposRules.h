#pragma once
// The texts the console's A4 receipt hands to the receipt generator: the "Referente:"
// description of each instalment and their joining, the amount of a row, the customer's address,
// "Localidade:", the payment lines and the cheque list. No widget.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ReciboCamposRules {

// An instalment as the generator reads it.
struct TParcela {
    QString Descricao, Nf, Status;
    int NrOs = 0, NotaFiscal = 0, Parcela = 0;
    rtl::TDateTime DtVencimento = 0;
    bool Aberta = false; // BO_RECEBIDA 'N'
    rtl::Currency VlParcela, VlJuros, VlFiscal;
    rtl::Currency Dinheiro, Banco, CartaoCredito, Boleto, CredCli, Deposito, Cheque;
    rtl::Currency TrocoDinheiro, TrocoCheque, TrocoCredito, TrocoBanco;
};

// "Referente:" of one instalment, first matching rule. `umAUm`: the one-by-one receipt (no
// monthly-fee rule, " / NF:" for an order); `ramo`: the company's line of business.
QString Descricao(const TParcela& p, int maiorParcela, bool umAUm, const QString& ramo);
// The descriptions joined: "," after every one but the last two, " E " after the last-but-one.
QString Referente(const QStringList& descricoes);

// The row's amount: an open row its value, with its interest when charged and overdue; a settled
// row what was paid less the change. A positive fiscal value replaces it.
rtl::Currency Valor(const TParcela& p, bool cobrarJuros, rtl::TDateTime hoje);

struct TEndereco {
    QString Endereco, Nr, Referencia, BairroNome, Bairro, Municipio, Uf;
};
QString Endereco(const TEndereco& e);

// "Localidade:": the city, the day, the month's name and the year.
QString Localidade(const QString& cidade, rtl::TDateTime data);

// The payment totals of the selected rows.
struct TPagamentos {
    rtl::Currency Dinheiro, CartaoCredito, CartaoDebito, Boleto, Deposito, CredCli, Cheque;
    rtl::Currency TrocoDinheiro, TrocoCredito, TrocoCheque, Restante;
    rtl::Currency TotalParcelas; // the sum of VL_DIVIDA, shown on the normal receipt
};
// The payment section (CR-separated), empty when no line is above zero.
QString Pagamentos(const TPagamentos& p, bool normal, const QString& ramo);

struct TCheque {
    QString Agencia, DigitoAgencia, Conta, DigitoConta, Numero, Banco, Titular;
    rtl::TDateTime Predatado = 0;
    rtl::Currency Valor;
};
// One line per cheque, padded with empty lines to at least four.
QStringList Cheques(const QList<TCheque>& cheques);

} // namespace ReciboCamposRules
