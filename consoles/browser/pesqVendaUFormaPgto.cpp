// The sale menu's payment changes: the checkout redoing a recorded sale's payment, or the sale
// screen on the document's receivables. The screen checks the right and opens; the checkout and
// the sale screen write through their own saves.
#include "consoles/browser/pesqVendaU.h"
#include "core/DadosU.h"
#include "core/SenhaMasterU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SaleScreen.h"
#include "sales/SalesScreens.h"

namespace {

const QString kDireitoFormaPgto = QStringLiteral("USUARIOS_ALTERARFORMAPGTO");
const QString kTituloFormaPgto = QStringLiteral("ALTERAR FORMA DE PGTO");
const QString kCheckout = QStringLiteral("TcadFecharVendaF.FormaPgto");

} // namespace

void TpesqVendaF::AlterarFormaPgtoPdv()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty() || !principalF) return;
    const int venda = qryLocaliza->FieldByName(QStringLiteral("REFERENCIA"))->AsInteger();
    if (venda <= 0 || !PrincipalScreens::Available(kCheckout)) return;
    if (Autoriza(kDireitoFormaPgto, kTituloFormaPgto) == 0) return;
    SalesScreens::PaymentChangeRequest().Sale = venda;
    qryLocaliza->Close();
    PrincipalScreens::Open(kCheckout, *principalF);
    if (dadosF) dadosF->KeepEnterKey = false;
    ExecutaPesquisa();
}

void TpesqVendaF::AlterarFormaPgto()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    if (!DireitoDoUsuario(kDireitoFormaPgto) && !DireitoDoUsuario(QStringLiteral("SUPERVISOR"))) {
        if (!SenhaMaster::WantsAdministrator()) return;
        if (Teclado(kDireitoFormaPgto, kTituloFormaPgto) == 0) return;
    }
    const QVariant referencia = qryLocaliza->FieldByName(QStringLiteral("REFERENCIA"))->Value();
    if (referencia.isNull() || !principalF || principalF->IncluirVendaPedido) return;
    if (!CarregaVenda(referencia.toInt())) return;
    const std::unique_ptr<ISaleScreen> screen = SaleScreen::Open();
    screen->AlterInstalments();
    SalesScreens::BrowserRequest().AskInstalmentTab = true;
    screen->Present();
    Close();
}
