/*
 * Checks whether the user has an open cash shift and, if not, offers to open one before money is
 * taken. OfferShift relies on ShiftOpen, then hands the user to the opening screen through the
 * shared ManualOpening record. Nothing is returned, so the caller carries on whatever the answer.
 */
#include "services/stays/StaysCash.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "finance/cadAbrirManualU.h"
#include "finance/cadCaixaNovoU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"

namespace StaysCash {

bool ShiftOpen()
{
    if (!dadosF || !dadosF->qryCaixaAberto) return true;
    TDataSet* q = dadosF->qryCaixaAberto;
    q->Close();
    // Closing and reopening forces a fresh read, so a shift opened since the last call is seen.
    q->Open();
    const bool open = !q->IsEmpty();
    q->Close();
    return open;
}

void OfferShift(const std::function<void()>& open)
{
    if (ShiftOpen()) return;
    if (MessageDlg(QStringLiteral("Nenhum caixa aberto para este usuário: o recebimento irá para o caixa geral, "
                                  "fora do fechamento do dia.\nDeseja abrir o caixa agora?"),
                   mtConfirmation, {mbYes, mbNo}, QStringLiteral("Atenção"),
                   {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes)
        return;
    cadCaixaNovoU::TManualOpening& opening = cadCaixaNovoU::ManualOpening();
    opening = {};
    // dadosF is not null here, because ShiftOpen answers true without it and the function has
    // already returned.
    opening.Usuario = dadosF->UserCode;
    if (open) open();
    else if (principalF && PrincipalScreens::Available(QStringLiteral("TcadAbrirManualF")))
        PrincipalScreens::Open(QStringLiteral("TcadAbrirManualF"), *principalF);
    else {
        TcadAbrirManualF form(nullptr);
        form.ShowModal();
    }
    // Cleared again so that a later opening does not inherit this user.
    opening = {};
}

} // namespace StaysCash
