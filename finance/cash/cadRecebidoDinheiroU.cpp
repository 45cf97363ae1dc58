/*
 * Records a cheque as settled in cash on the typed date through PaidInCash, under a caption and
 * date label that the console's hand-over may replace.
 */
#include "finance/cash/cadRecebidoDinheiroU.h"

#include "finance/cash/cadChequesAcoesU.h"
#include "platform/vcl/StdCtrls.h"

TcadRecebidoDinheiroF::TcadRecebidoDinheiroF(QWidget* owner, TDatabase* db)
    : TChequeStatusForm(owner, db, QStringLiteral("cadRecebidoDinheiroF"), QStringLiteral("Recebido em Dinheiro"),
                        QStringLiteral("Data Recebida*"))
{
    SetClientSize(300, 100);
    Place(btnOK, 80, 66, 100);
    Place(btnCancelar, 190, 66, 100);
    const ChequeAcoesRules::THandOver& h = cadChequesAcoesU::CurrentHandOver();
    if (!h.Caption.isEmpty()) SetCaption(h.Caption);
    if (!h.DateLabel.isEmpty()) {
        lblData->SetCaption(h.DateLabel);
        // dateName_ changes together with the label, so both name the date alike; an empty
        // DateLabel leaves both untouched.
        dateName_ = h.DateLabel;
    }
}

void TcadRecebidoDinheiroF::Save()
{
    const std::optional<rtl::TDateTime> d = TypedDate();
    if (!d) return;
    Finish(ChequeStatusRules::PaidInCash(*db_, {NrSeq, ListedStatus}, *d, Context()), edtData);
}
