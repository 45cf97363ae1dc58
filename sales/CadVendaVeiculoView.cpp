/*
 * Typing a model opens the query and shows the grid, a navigation key moves the focus into it, and
 * Enter copies the current row into the header. The open query and the visible grid belong
 * together: Digitado starts both, Saiu and Escolhe end both.
 */
#include "sales/CadVendaVeiculoView.h"

#include "platform/data/DBTables.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/FormFile.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaItensDados.h"
#include "sales/CadVendaTela.h"

namespace CadVendaVeiculo {

namespace {

template <class T> void Find(const QObject& owner, T*& field, const char* name)
{
    vcl::AssignField(field, vcl::detail::FindFormObject(owner, name), name, name);
}

} // namespace

void TUi::Setup(const QObject& owner)
{
    Find(owner, edtVeiculo, "edtVeiculo");
    Find(owner, edtPlaca, "suiDBEdit53");
    Find(owner, suiDBGrid9, "suiDBGrid9");
}

TView::TView(const QObject& owner, TDataSet* header, TQuery* vehicles, std::function<bool()> editing)
    : header_(header), vehicles_(vehicles), editing_(std::move(editing))
{
    Ui.Setup(owner);
}

void TView::Digitado()
{
    // Without the focus test, a text change that comes from the dataset would open the list too.
    if (!Ui.edtVeiculo->Focused() || !header_->Active()) return;
    Ui.suiDBGrid9->SetVisible(true);
    CadVendaItensDados::AbreVeiculos(*vehicles_, header_->FieldByName(QStringLiteral("COD_CLIENTE"))->Value(),
                                     Ui.edtVeiculo->Text());
}

void TView::Tecla(uint16_t& key)
{
    if ((key == VK_NEXT || key == VK_DOWN || key == VK_RETURN) && Ui.suiDBGrid9->Visible()) {
        key = 0;
        CadVendaTela::Foco(Ui.suiDBGrid9);
    }
}

void TView::Saiu()
{
    // Tecla moves the focus to the grid, which makes the edit lose it; closing here would take
    // away the list just entered.
    if (Ui.suiDBGrid9->Focused()) return;
    vehicles_->Close();
    Ui.suiDBGrid9->SetVisible(false);
}

void TView::Escolhe()
{
    if (!vehicles_->Active() || vehicles_->IsEmpty() || !editing_()) return;
    // The values are read from the current row of vehicles_, so the query may close only
    // afterwards.
    CadVendaCabecalhoEscrita::Grava(*header_, CadVendaItensDados::Veiculo(*vehicles_));
    Ui.suiDBGrid9->SetVisible(false);
    vehicles_->Close();
}

void TView::TeclaDaLista(uint16_t& key)
{
    if (key == VK_RETURN) {
        key = 0;
        Escolhe();
        CadVendaTela::Foco(Ui.edtPlaca);
    } else if (key == VK_ESCAPE) {
        key = 0;
        CadVendaTela::Foco(Ui.edtVeiculo);
    }
}

} // namespace CadVendaVeiculo
