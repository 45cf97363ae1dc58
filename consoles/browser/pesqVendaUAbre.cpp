// The button panel's document actions: a new document by mode, the change and the closing of
// the selected one, all through AbreVenda and the sale screen's own save.
#include "consoles/browser/PesqVendaEncerra.h"
#include "consoles/browser/pesqVendaU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SaleScreen.h"
#include "services/stays/EntradaVeiculosRules.h"
#include "services/stays/StaysCash.h"

namespace {

// The sale screen opens the next document as a new edit, not as the change of a closed one.
void SemEdicaoDeFechada()
{
    if (const std::unique_ptr<ISaleScreen> screen = SaleScreen::Open()) screen->EditNextAsNew();
}

// The check-in and the vehicle entry belong to other areas: until they register, the command
// says so.
bool AbreTela(const QString& tela, const QString& titulo)
{
    if (principalF && PrincipalScreens::Available(tela)) return PrincipalScreens::Open(tela, *principalF);
    MessageDlg(QStringLiteral("A tela \"%1\" ainda não está disponível.").arg(titulo), mtInformation, {mbOK});
    return false;
}

} // namespace

void TpesqVendaF::IncluirVenda()
{
    using PesqVendaRules::TModo;
    // The grid takes the focus; leaving the search text starts no search here.
    const TNotifyEvent saida = edtPesquisa->OnExit;
    edtPesquisa->OnExit = nullptr;
    if (suiDBGrid1->CanFocus()) suiDBGrid1->SetFocus();
    edtPesquisa->OnExit = saida;
    switch (Modo()) {
    case TModo::Generico:
        if (principalF) principalF->IncluirVendaPedido = true;
        AbreVenda();
        break;
    case TModo::Hotel:
    case TModo::Locacao:
        SemEdicaoDeFechada();
        // The check-in dialog, once it is registered.
        if (AbreTela(QStringLiteral("TcadCheckinF"), QStringLiteral("Check-IN")) && ApagaNotas) {
            NotasFiltro.clear();
            ApagaNotas = false;
        }
        break;
    case TModo::Estacionamento:
        SemEdicaoDeFechada();
        EntradaVeiculosRules::Request() = EntradaVeiculosRules::TRequest{};
        if (AbreTela(QStringLiteral("TcadEntradaVeiculosF"), QStringLiteral("Entrada de Veículos"))) ExecutaPesquisa();
        break;
    }
}

void TpesqVendaF::AlterarVenda()
{
    if (principalF) principalF->AlterarVendaPedido = true;
    AbreVenda();
}

void TpesqVendaF::EncerrarVenda()
{
    SemEdicaoDeFechada();
    if (Modo() == PesqVendaRules::TModo::Locacao && qryLocaliza->Active() && !qryLocaliza->IsEmpty() &&
        PesqVendaEncerra::CacambasNaoRetiradas(*db_,
                                               qryLocaliza->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger())) {
        MessageDlg(QString::fromUtf8(PesqVendaEncerra::MsgCacambasNaoRetiradas), mtWarning, {mbOK});
        return;
    }
    if (Modo() == PesqVendaRules::TModo::Hotel) StaysCash::OfferShift();
    if (principalF) principalF->EncerrarVendaPedido = true;
    try {
        AbreVenda();
    } catch (...) {
        if (principalF) principalF->EncerrarVendaPedido = false;
        throw;
    }
    if (principalF) principalF->EncerrarVendaPedido = false;
}
