/*
 * Carries out the cheque console's actions and prepares the settings its dialogs open with.
 * Return, ClearWithoutMovement, SetMark and Exclude each open a transaction guard, leave the row
 * changes to MoneyRows and reach Commit only when no exception was thrown. The expected refusals
 * come back as a text in TResult, and other exceptions pass on to the caller. NewOwnCheque,
 * ChangeCheque and HandOver write nothing: they fill structures for the entry form and the status
 * dialogs. HandOver takes its dialog name from StatusDialog, so a new status action needs a case
 * in both.
 */
#include "finance/cash/ChequeAcoesRules.h"

#include "finance/cash/BloqueioRules.h"
#include "finance/cash/CaixaAcoesRules.h"
#include "finance/cash/CaixaRules.h"
#include "finance/cash/ChequesRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"

#include <cmath>

namespace ChequeAcoesRules {

using BloqueioRules::TOperacao;
using CaixaRules::Money;
using CaixaRules::NextKey;
using CaixaRules::Optional;
using CaixaRules::When;
using rtl::Currency;


// Pads to at least two digits: 7 gives "07" and 123 stays "123".
QString Number(int nrCheque) { return QStringLiteral("%1").arg(nrCheque, 2, 10, QLatin1Char('0')); }

TResult Return(TDatabase& db, const TListed& l, rtl::TDateTime data, const TContext& c)
{
    TResult res;
    TTransactionGuard guard(&db, QStringLiteral("retorno de cheque"));
    try {
        // The status shown in the list goes along with the key, so a cheque altered since it was
        // listed can be refused as EChanged instead of being returned from an outdated state.
        const MoneyRows::TChequeMoved m =
            MoneyRows::ReturnCheque(db, {l.NrSeq, l.Status}, data, {c.Usuario, c.Ecf, c.Now});
        res.Caixa = m.Caixa;
        res.Banco = m.Banco;
    } catch (const MoneyRows::ELocked& e) {
        // Leaves before Commit, as the other refusals do, and carries the lock's own message to
        // the user.
        return TResult{e.Message()};
    } catch (const MoneyRows::EChanged&) {
        return TResult{kChanged};
    }
    guard.Commit();
    return res;
}

TResult ClearWithoutMovement(TDatabase& db, const TListed& l, const TContext& c)
{
    TTransactionGuard guard(&db, QStringLiteral("cheque compensado sem movimento"));
    try {
        // Changes the cheque's state alone, so the result carries no cash or bank part, unlike
        // Return and Exclude.
        MoneyRows::SetChequeState(db, {{l.NrSeq, l.Status}, c.Now, ChequesRules::Status::CompensadoSemMov, {}, true});
    } catch (const MoneyRows::EChanged&) {
        return TResult{kChanged};
    }
    guard.Commit();
    return TResult();
}

TResult SetMark(TDatabase& db, int nrSeq, int mark)
{
    TResult res;
    TTransactionGuard guard(&db, QStringLiteral("marcação de cheque"));
    MoneyRows::TChequeRow marked;
    // Marks 1 to 3 are stored and any other number clears the mark: 2 sets 2, while 0 and 4 set a
    // null value.
    marked.More.Set("CHEQUE_MARCACAO", mark >= 1 && mark <= 3 ? QVariant(mark) : QVariant());
    // No listed status is passed here, so the mark is set whatever the cheque's state in the list
    // was.
    MoneyRows::ChangeCheque(db, nrSeq, marked);
    guard.Commit();
    return res;
}

TResult Exclude(TDatabase& db, const TListed& l, const TContext& c)
{
    TResult res;
    TTransactionGuard guard(&db, QStringLiteral("exclusão de cheque"));
    try {
        // Without a separate authoriser the user counts as their own: Usuario 7 with Autorizou 0
        // records 7 in both places.
        const MoneyRows::TExclusion mark{c.Usuario, c.Autorizou > 0 ? c.Autorizou : c.Usuario, c.Now};
        const MoneyRows::TChequeMoved m = MoneyRows::ReverseCheque(db, {l.NrSeq, l.Status}, mark);
        res.Caixa = m.Caixa;
        res.Banco = m.Banco;
    } catch (const MoneyRows::ELocked& e) {
        return TResult{e.Message()};
    } catch (const MoneyRows::EChanged&) {
        return TResult{kChanged};
    } catch (const MoneyRows::EChequeSettled& e) {
        // A cheque tied to a settlement is refused, and Payable selects whether the user is told
        // to undo the payable or the receivable first.
        return TResult{e.Payable ? kUndoPayable : CaixaAcoesRules::kUndoReceivable};
    }
    guard.Commit();
    return res;
}

QString StatusDialog(cadChequesRules::TEntry e)
{
    using namespace cadChequesRules;
    // These names must match the ones the dialogs are registered under, letter for letter. Both
    // returns share one dialog, and HandOver tells them apart by Voltou. An empty text means the
    // entry opens no status dialog.
    switch (e) {
    case eSacar: return QStringLiteral("TcadSaqueChequeF");
    case eVoltou1:
    case eVoltou2: return QStringLiteral("TcadVoltouF");
    case eEmDinheiro: return QStringLiteral("TcadRecebidoDinheiroF");
    case eRepassado: return QStringLiteral("TcadRepassadoF");
    default: return QString();
    }
}

TEntryForm NewOwnCheque(int nrSeq, rtl::TDateTime today)
{
    TEntryForm f;
    f.NovoEmpresa = true;
    f.NrSeq = nrSeq;
    // Drops the time of day, which is the fraction of the date value: 45000.75 becomes 45000.
    f.Hoje = std::floor(today);
    f.Optional << QStringLiteral("COD_CLIENTE");
    f.DestinatarioEnabled = false;
    f.DestinatarioCaption = QStringLiteral("Cliente");
    return f;
}

TEntryForm ChangeCheque(int nrSeq, int nrCheque, bool funcionario1, bool funcionario2)
{
    // Only fills the form's settings, unlike MoneyRows::ChangeCheque, which writes the row. Each
    // commission box is enabled only when its employee flag is set.
    TEntryForm f;
    f.NrSeq = nrSeq;
    f.NrCheque = nrCheque;
    f.Comissao1Enabled = funcionario1;
    f.Comissao2Enabled = funcionario2;
    return f;
}

THandOver HandOver(cadChequesRules::TEntry e, int nrCheque, std::optional<int> codBanco, int nrSeq, bool empresa,
                   std::optional<int> repassadoA, rtl::TDateTime now)
{
    using namespace cadChequesRules;
    THandOver h;
    h.Dialog = StatusDialog(e);
    h.NrCheque = nrCheque;
    h.CodBanco = codBanco;
    h.NrSeq = nrSeq;
    h.Empresa = empresa;
    const QString dt = QStringLiteral("DT_MOVIMENTO"), cliente = QStringLiteral("COD_CLIENTE");
    switch (e) {
    case eSacar:
        h.Required << dt;
        h.DtMovimento = now;
        h.Compensado = true;
        // Cash withdrawal is preset only for a cheque that was not passed on to anyone.
        h.SacarEmDinheiro = !repassadoA;
        // For a company cheque custody is switched off and the client may stay blank; for other
        // cheques the client is in neither list here.
        if (empresa) {
            h.CustodiarEnabled = false;
            h.Optional << cliente;
        }
        break;
    case eVoltou1:
    case eVoltou2:
        h.Required << dt;
        h.DtMovimento = now;
        h.Status = e == eVoltou1 ? ChequesRules::Status::Voltou1 : ChequesRules::Status::Voltou2;
        h.Voltou = e == eVoltou1 ? 1 : 2;
        if (empresa) h.Optional << cliente;
        break;
    case eEmDinheiro:
        h.Required << dt;
        h.DtMovimento = now;
        h.Compensado = true;
        // The same dialog serves both directions, so status, caption and date label follow
        // empresa. The client is optional for a company cheque and required for a received one.
        h.Status = empresa ? ChequesRules::Status::PagoDinheiro : ChequesRules::Status::RecebidoDinheiro;
        h.Caption = empresa ? QStringLiteral("Pago em Dinheiro") : QStringLiteral("Recebido em Dinheiro");
        h.DateLabel = empresa ? QStringLiteral("Data Pgto*") : QStringLiteral("Data Recebida*");
        (empresa ? h.Optional : h.Required) << cliente;
        break;
    case eRepassado:
        h.Required << dt << QStringLiteral("DS_REPASSADO");
        h.ClearDtMovimento = true; // the user types the day it was passed on
        h.Status = ChequesRules::Status::Repassado;
        break;
    default: h.Dialog.clear(); break;
    }
    return h;
}

Currency ReturnedInterest(Currency valor, double taxaMensal, int dias)
{
    // No delay or no rate means no interest, so an early date cannot produce a negative amount.
    if (dias <= 0 || taxaMensal <= 0) return Currency();
    const double v = valor.ToDouble();
    // Computes (1 - rate/100) to the power of days/30, a monthly discount compounded by the day.
    // For 1000 at 3 percent, 30 days give a factor of 0.97 and interest of 30; 60 days give 0.9409
    // and 59.10.
    const double factor = std::exp(dias * std::log(1.0 - taxaMensal / 100.0) / 30.0);
    return Currency(rtl::RoundDecimals(v - v * factor, 4));
}

} // namespace ChequeAcoesRules
