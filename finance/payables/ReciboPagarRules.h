#pragma once
// The receipt of a payable settlement as the generator prints it (the creditor signs for the
// business's payment): the creditor, the document, "Referente:" with the payment's lines, the
// amount paid in money and the payment cheques. No widget.

#include "finance/cash/ChequesRules.h"
#include "platform/rtl/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDatabase;

namespace ReciboPagarRules {

inline const QString kPergunta = QStringLiteral("Deseja imprimir um recibo agora?");

// The settled instalment as the receipt reads it.
struct TParcela {
    QString Nf, Descricao, Bandeira;
    int NrParcela = 0, MaiorParcela = 0; // the largest NR_PARCELA of its document (PAGAR_ID)
    int TotParcelas = 0, PgtoCodigo = 0;
    bool Aberta = false; // BO_RECEBIDA 'N'
    rtl::Currency VlParcela, Dinheiro, Banco, Cheque, TrocoDinheiro, TrocoCheque, TrocoBanco;
    int CodCliente = 0, CodFuncionario = 0, Empresa = 0;
};
TParcela Le(TDatabase& db, int chave);

// "Referente:" with its lines separated by a carriage return alone.
QString Referente(const TParcela& p);
// "Valor:": an open instalment its value, a settled one what was paid in money less the change
// (the creditor's credit does not count).
QString Valor(const TParcela& p);

// The payables console's receipt of the selected instalments, in selection order: "Referente:"
// with each instalment's text ("," between them, " E " before the last) and the payment lines of
// the five sums (the bank line under the last instalment's BANDEIRA), and the total of "Valor:".
struct TConsole {
    QString Referente, Valor;
    rtl::Currency Total;
};
TConsole Console(const QList<TParcela>& parcelas);
// The supplier's document through the CPF mask when it holds 11 digits, else the CNPJ mask.
bool DocumentoCnpj(const QString& documento);

// The creditor: name and document (FUNCIONARIO.CPF for an employee, else CLIENTES.CPF_CNPJ); a
// document holding "/" is a CNPJ.
struct TCredor {
    QString Nome, Documento;
    bool Cnpj = false;
};
TCredor Credor(TDatabase& db, const TParcela& p);

// The cheques of a payment (CHEQUES.PGTO_CODIGO), in the order they were written.
QList<ChequesRules::TCheque> ChequesDoPagamento(TDatabase& db, int pgtoCodigo);

// The payment cheques' lines, padded with empty lines to four.
QStringList Cheques(TDatabase& db, const QList<ChequesRules::TCheque>& cheques);

// The receipt number stored on the instalment (the entry form's settlement).
void GravaNumero(TDatabase& db, int chave, int numero);

} // namespace ReciboPagarRules
