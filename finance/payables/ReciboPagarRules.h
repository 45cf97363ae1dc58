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
    bool Aberta = false;                 // BO_RECEBIDA 'N'
    rtl::Currency VlParcela, Dinheiro, Banco, Cheque, TrocoDinheiro, TrocoCheque, TrocoBanco;
    int CodCliente = 0, CodFuncionario = 0, Empresa = 0;
};
TParcela Le(TDatabase& db, int chave);

// "Referente:" with its lines separated by a carriage return alone.
QString Referente(const TParcela& p);
// "Valor:": an open instalment its value, a settled one what was paid in money less the change
// (the creditor's credit does not count).
QString Valor(const TParcela& p);

// The creditor: name and document (FUNCIONARIO.CPF for an employee, else CLIENTES.CPF_CNPJ); a
// document holding "/" is a CNPJ.
struct TCredor {
    QString Nome, Documento;
    bool Cnpj = false;
};
TCredor Credor(TDatabase& db, const TParcela& p);

// The payment cheques' lines, padded with empty lines to four.
QStringList Cheques(TDatabase& db, const QList<ChequesRules::TCheque>& cheques);

// The receipt number stored on the instalment (the entry form's settlement).
void GravaNumero(TDatabase& db, int chave, int numero);

} // namespace ReciboPagarRules
