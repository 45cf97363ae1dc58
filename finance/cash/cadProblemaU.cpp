/*
 * Marks the listed cheque's problem as solved: saving passes the typed date, a status and the
 * cleared flag to SaveState.
 */
#include "finance/cash/cadProblemaU.h"

#include "finance/cash/cadChequesAcoesU.h"
#include "platform/vcl/StdCtrls.h"

TcadProblemaF::TcadProblemaF(QWidget* owner, TDatabase* db)
    : TChequeStatusForm(owner, db, QStringLiteral("cadProblemaF"), QStringLiteral("Problema Resolvido"),
                        QStringLiteral("Data do Movimento*"))
{
    SetClientSize(300, 100);
    Place(btnOK, 80, 66, 100);
    Place(btnCancelar, 190, 66, 100);
}

void TcadProblemaF::Save()
{
    const std::optional<rtl::TDateTime> d = TypedDate();
    if (!d) return;
    const ChequeAcoesRules::THandOver& h = cadChequesAcoesU::CurrentHandOver();
    ChequeStatusRules::TPlainState s;
    s.Data = *d;
    // A missing status becomes RESOLVIDO, while one handed over as an empty string is kept as it
    // is.
    s.Status = h.Status.value_or(QStringLiteral("RESOLVIDO"));
    s.Compensado = true;
    Finish(ChequeStatusRules::SaveState(*db_, {NrSeq, ListedStatus}, s), edtData);
}
