#pragma once
// The period lock in one place: which postings the cash lock (CONFIGURACOES.DT_BLOQUEIO) and an
// account's lock (CONTAS_EMPRESAS.DT_BLOQUEIO) refuse, with their messages; the lock dialog's
// save; and the date changes of postings (bank rows, a settlement, a payment, a sale date), each
// one transaction that checks the locks before it writes.

#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>

#include <optional>

class TDatabase;
class TdadosF;

namespace BloqueioRules {

// ---- The lock rule -------------------------------------------------------------------------
enum class TOperacao {
    MovimentoCaixa, // a manual cash movement: the cash lock
    DepositoCaixa,  // cash deposited into an account: the cash lock, then the account's
    ExclusaoCaixa,  // a cash-book line excluded on the console: the cash lock ("Impossível excluir. ...")
    MovimentoBanco, // a bank posting, exclusion or date change: the account's lock only
};
// An empty text when the posting is free, else the message to show; the day of `data` is
// compared with the lock date (the lock date itself is locked).
QString Refusal(TDatabase& db, TOperacao op, rtl::TDateTime data, std::optional<int> conta = std::nullopt);
// "Impossível salvar. Conta bloqueada até dia DD/MM/YYYY!" when the account is locked on that day.
QString AccountRefusal(TDatabase& db, int conta, rtl::TDateTime data);

// ---- The lock dialog's save ----------------------------------------------------------------
// Writes the account's lock (none: "Tudo Liberado") when an account is given, then the cash lock
// into every CONFIGURACOES row; one transaction.
void SaveLocks(TDatabase& db, std::optional<int> conta, std::optional<rtl::TDateTime> contaAte,
               std::optional<rtl::TDateTime> caixaAte);

// ---- Date changes --------------------------------------------------------------------------
// Each returns an empty text when it wrote, else the refusal, and writes nothing then. A database
// fault rolls the whole change back and is raised.
// The sale date (day only): VENDA when `venda` > 0, CAD_LOCACAO when `locacao` > 0, then RECEBER.
void ChangeSaleDate(TdadosF& dados, int venda, int locacao, int recCodigo, rtl::TDateTime data);
// A receivables settlement: RECEBER.DT_PGTO, CAIXA.DT_CAIXA, CAIXA_BANCO.DT_CAIXA_BANCO of RECTO_CODIGO.
QString ChangeSettlementDate(TdadosF& dados, int rectoCodigo, rtl::TDateTime data);
// A payables payment: PARCELAS_PAGAR.DT_PAGAMENTO, CAIXA and CAIXA_BANCO of PGTO_CODIGO.
QString ChangePaymentDate(TDatabase& db, int pgtoCodigo, rtl::TDateTime data);
// Bank rows of the ledger: each moved to the day (no time).
QString ChangeBankRowsDate(TDatabase& db, const QList<int>& codCaixaBanco, rtl::TDateTime data);

} // namespace BloqueioRules
