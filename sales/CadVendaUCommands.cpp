// The document screen's commands. New and Alter only put the header into insert or edit state
// here; saving, cancelling, searching, printing and the fiscal documents are filled by their own
// areas. Commands that open another subsystem's screen are enabled only when it is registered.

#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaU.h"
#include "sales/SalesScreens.h"

QString TcadVendaF::ScreenOf(const TButton* button) const
{
    if (button == btnPesquisar) return QStringLiteral("TpesqVendaF");
    if (button == btnNfe || button == btnNfce) return QStringLiteral("TcadNFeF");
    if (button == btnReceber) return QStringLiteral("TcadBaixaReceberF");
    if (button == btnUnificar) return QStringLiteral("TcadUnificarNotasF");
    return QString();
}

void TcadVendaF::ApplyScreenAvailability()
{
    // The search needs no document; the others are enabled by the document's state as well.
    btnPesquisar->SetEnabled(PrincipalScreens::Available(ScreenOf(btnPesquisar)));
    for (TButton* b : {btnNfe, btnNfce, btnReceber, btnUnificar})
        if (!PrincipalScreens::Available(ScreenOf(b))) b->SetEnabled(false);
}

void TcadVendaF::btnNovoClick(TObject*)
{
    if (!tbClientes->Active()) return;
    ModoAlteracao = false;
    AlterandoSalvo = false;
    tbClientes->Append();
    HabilitaTodos();
}

void TcadVendaF::btnAlterarClick(TObject*)
{
    if (!tbClientes->Active() || tbClientes->IsEmpty()) return;
    ModoAlteracao = true;
    tbClientes->Edit();
    HabilitaTodos();
}

void TcadVendaF::btnPesquisarClick(TObject*)
{
    if (!principalF || !PrincipalScreens::Available(ScreenOf(btnPesquisar))) return;
    SalesScreens::TBrowserRequest& request = SalesScreens::BrowserRequest();
    request.ModeText = ModoEstadia ? QStringLiteral("SONFE") : QString();
    request.Picked = false;
    request.PickedKey = -1;
    request.FromDocumentScreen = true;
    request.TickAllKinds = true;
    request.Modal = !principalF->ModoLocacao;
    PrincipalScreens::Open(ScreenOf(btnPesquisar), *principalF);
}

// Filled by the areas that own them.
void TcadVendaF::btnSalvarClick(TObject*) {}
void TcadVendaF::btnCancelarClick(TObject*) {}
void TcadVendaF::btnExcluirClick(TObject*) {}
void TcadVendaF::btnImpVendaClick(TObject*) {}
void TcadVendaF::btnImpCupomClick(TObject*) {}
void TcadVendaF::ImprimeDuasVias() {}
void TcadVendaF::btnCteClick(TObject*) {}
void TcadVendaF::btnMdfeClick(TObject*) {}
void TcadVendaF::TotalRemovidos() {}
void TcadVendaF::SomaFormasPagamento() {}
void TcadVendaF::AtualizaBotoesFrete() {}
void TcadVendaF::RecalculaComissoes() {}
void TcadVendaF::RecalculaDesconto() {}
void TcadVendaF::ConfigNFSE() {}

void TcadVendaF::EscondeListaClientes() { suiDBGrid3->SetVisible(false); }
bool TcadVendaF::ListaClientesVisivel() const { return suiDBGrid3->Visible(); }
