#pragma once
// The write of a payable settlement: one transaction that re-reads every instalment and every
// customers' cheque under a lock, marks the old postings of a re-settlement, posts each
// instalment with its share, writes the cached cheques, the cash-book, bank-ledger and cheque
// rows, the creditor's credit changes and the remainder instalment. Reads no widget and asks
// nothing: a refusal or a fault rolls everything back and raises rtl::Exception.

#include "finance/cash/ChequesRules.h"
#include "finance/payables/cadBaixaPagarRules.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>

class TDatabase;

namespace cadBaixaPagarGrava {

struct TParcela {
    int Chave = 0;            // CD_CONTASPAGAR
    rtl::Currency Convertido; // its value in reais (the console's MOEDA_VALOR)
};

struct TBaixa {
    QList<TParcela> Parcelas; // in selection order; one outside the console
    bool Console = false;     // OpenedFromConsole: the amounts are shared out
    rtl::Currency Base;       // BaseAmount
    cadBaixaPagarRules::TValores Valores;
    rtl::Currency Restante; // left open as a remainder instalment
    QString Tipo;           // "Tipo*"
    int Conta = 0;          // the chosen company account
    int ParcelasCartao = 1;
    bool Caixa = true; // "Caixa" checked
    rtl::TDateTime DtPagamento = 0;
    rtl::TDateTime VencimentoConsole = 0; // the console row's due date, when the console opened it
    int Usuario = 0;                      // who paid
    int Ecf = 0;                          // the instalment's register
    int DiasAtraso = 0;
    bool Alteracao = false;                                  // AlterationMode
    int PgtoCodigoAnterior = 0;                              // PreviousPaymentCode
    QList<ChequesRules::TCheque> ChequesPagos, ChequesTroco; // the cached cheque lists
};

struct TAmbiente {
    int UsuarioLogado = 0;
    QString NomeUsuario; // DS_USUARIO_C of a remainder
    int CaixaGeral = -1; // GeneralCashRegister
};

struct TResultado {
    int PgtoCodigo = 0, PgtoOrigem = 0;
    int Restante = 0; // CD_CONTASPAGAR of the remainder instalment, 0 when none
};

TResultado Post(TDatabase& db, const TBaixa& b, const TAmbiente& a);

} // namespace cadBaixaPagarGrava
