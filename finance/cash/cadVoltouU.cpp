/*
 * Stores a returned cheque's new state, taking the status and both flags from the console's
 * hand-over and the date from the form.
 */
#include "finance/cash/cadVoltouU.h"

#include "finance/cash/cadChequesAcoesU.h"
#include "platform/vcl/StdCtrls.h"

TcadVoltouF::TcadVoltouF(QWidget* owner, TDatabase* db)
    : TChequeStatusForm(owner, db, QStringLiteral("cadVoltouF"), QStringLiteral("Cheque sem saldo"),
                        QStringLiteral("Data do Movimento*"))
{
    SetClientSize(300, 100);
    Place(btnOK, 80, 66, 100);
    Place(btnCancelar, 190, 66, 100);
}

void TcadVoltouF::Save()
{
    const std::optional<rtl::TDateTime> d = TypedDate();
    if (!d) return;
    // The hand-over is read at saving, not at opening, so it must still be this cheque's own when
    // Save runs.
    const ChequeAcoesRules::THandOver& h = cadChequesAcoesU::CurrentHandOver();
    ChequeStatusRules::TPlainState s;
    s.Data = *d;
    s.Status = h.Status.value_or(QString());
    s.Voltou = h.Voltou;
    s.Compensado = h.Compensado;
    Finish(ChequeStatusRules::SaveState(*db_, {NrSeq, ListedStatus}, s), edtData);
}
