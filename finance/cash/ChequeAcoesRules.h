#pragma once
// What the cheque console writes itself: the return of a cheque to the company (or the reversal
// of an own cheque's clearing) with its cash and bank rows, the clearing without movement, the
// colour marks and the exclusion of a cheque. No widget: the console asks for the right, the
// confirmation and the date, then calls these.
//
// Each call is one transaction. Inside it the cheque is read again with a lock and must still be
// in the state the list showed, so that two stations never return or clear one cheque twice.

#include "finance/cash/cadChequesRules.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QString>
#include <QStringList>

#include <optional>

class TDatabase;

namespace ChequeAcoesRules {

inline const QString kChanged = QStringLiteral("Este cheque foi alterado por outro usuário! Atualize a consulta.");
inline const QString kReturned = QStringLiteral("Cheque retornado com sucesso!");
inline const QString kConfirmContinue = QStringLiteral("Tem certeza que deseja continuar?");
inline const QString kConfirmExclude = QStringLiteral("Tem certeza que deseja Excluir?");
inline const QString kUndoPayable = QStringLiteral("Para excluir deve desfazer ou excluir no contas a pagar/cheque!");

// The cheque as the list showed it.
struct TListed {
    int NrSeq = 0;
    QString Status;
};
struct TContext {
    int Usuario = 0;   // the logged-in user
    int Autorizou = 0; // the authorising user (the logged-in user when nobody granted)
    std::optional<int> Ecf;
    rtl::TDateTime Now = 0;
};
struct TResult {
    QString Refusal; // empty when written
    bool Ok() const { return Refusal.isEmpty(); }
    int Caixa = 0, Banco = 0; // rows written
};

// "EXTORNO CHQ. COMPENSADO Nº07 DO BANCO X" and the other texts of the return: the number with
// at least two digits.
QString Number(int nrCheque);

// The return, dated with the day confirmed in the date dialog and the time of `c.Now`. The cash
// lock applies to its cash rows and the account's lock to its bank row.
TResult Return(TDatabase& db, const TListed& l, rtl::TDateTime data, const TContext& c);
// "COMPENSADO S/ MOV.": cleared now, no cash or bank row.
TResult ClearWithoutMovement(TDatabase& db, const TListed& l, const TContext& c);
// CHEQUE_MARCACAO 1 to 3; 0 empties it.
TResult SetMark(TDatabase& db, int nrSeq, int mark);
// The cheque's cash and bank rows marked excluded, then the cheque deleted. Refused when one of
// those rows lies in a locked period, the settlement that received the cheque is still settled, or
// the payable settlement it paid still stands (kUndoPayable).
TResult Exclude(TDatabase& db, const TListed& l, const TContext& c);

// ---- Hand-over to a status dialog of the payables -----------------------------------------
// What the console hands to the dialog registered under a status entry's class name: the cheque
// by its keys, put into edit state with these columns set; the dialog's "&OK" saves it and posts
// its movements, its cancel leaves the cheque as it was.
struct THandOver {
    QString Dialog; // the class name
    int NrCheque = 0, NrSeq = 0;
    std::optional<int> CodBanco;
    bool Empresa = false;
    std::optional<rtl::TDateTime> DtMovimento; // the value set; nullopt with ClearDtMovimento
    bool ClearDtMovimento = false;
    std::optional<QString> Status;
    bool Compensado = false; // SN_COMPENSADO 'S'
    std::optional<int> Voltou;
    QStringList Required, Optional; // columns made required, and made optional
    bool SacarEmDinheiro = false;   // "Sacar em dinheiro" chosen
    bool CustodiarEnabled = true;   // "Custodiar no banco"
    QString Caption, DateLabel;
    bool Saved = false;      // set by the dialog
    QString ListedStatus;    // STATUS as the list showed it: the dialog's write finds it unchanged
    QList<TListed> Selected; // the passing on: the grid's selected cheques in order (none: this one)
};
// The class name of a status entry's dialog; empty for the other entries.
QString StatusDialog(cadChequesRules::TEntry e);
// The hand-over of a status entry for the cheque; `repassadoA` is COD_CLIENTE_REPASSADO.
THandOver HandOver(cadChequesRules::TEntry e, int nrCheque, std::optional<int> codBanco, int nrSeq, bool empresa,
                   std::optional<int> repassadoA, rtl::TDateTime now);

// ---- The cheque entry form "Cadastro de Cheques" of the payables ---------------------------
inline const QString kEntryForm = QStringLiteral("TcadLancaChequesF");
// What the console prepares for the form: a new own cheque ("Lançar Chq.&Empresa") or the
// listed cheque in edit state ("Alterar Cadastro (ENTER)"), its table restricted to
// CHEQUE_TROCO 'N' and that NR_CHEQUE and NR_SEQ.
struct TEntryForm {
    bool NovoEmpresa = false;
    int NrSeq = 0, NrCheque = 0;
    // A new own cheque: DT_PREDATADO and DT_MOVIMENTO today, SN_EMPRESA 'S', VL_CHEQUE 0,
    // SN_COMPENSADO 'N', CHEQUE_TROCO 'N', VOLTOU 0, STATUS empty; COD_CLIENTE optional, the
    // "Destinatário" label and customer field disabled, the label reading "Cliente", "&Devolução"
    // unticked.
    rtl::TDateTime Hoje = 0;
    QStringList Optional;
    bool DestinatarioEnabled = true;
    QString DestinatarioCaption;
    bool Devolucao = false;
    // A change: the commission value and percentage of each employee the cheque names.
    bool Comissao1Enabled = false, Comissao2Enabled = false;
};
TEntryForm NewOwnCheque(int nrSeq, rtl::TDateTime today);
TEntryForm ChangeCheque(int nrSeq, int nrCheque, bool funcionario1, bool funcionario2);

// ---- Interest of a returned cheque --------------------------------------------------------
// valor × (1 − e^(dias × ln(1 − taxa ÷ 100) ÷ 30)) to four decimals; 0 for no days or no rate.
rtl::Currency ReturnedInterest(rtl::Currency valor, double taxaMensal, int dias);

} // namespace ChequeAcoesRules
