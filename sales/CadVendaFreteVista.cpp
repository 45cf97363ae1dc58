/*
 * Runs the freight part of the sale screen: it loads the transport page, ties its keys and buttons
 * to the sale, and lets a dialog fill in the freight row. Header columns are read and written
 * through the callbacks of TFreteVenda, while freight rows reach the document through its drafts.
 * The modality in FRETE drives the flow: it decides the payer, which decides whether Lanca may
 * run. Lanca hands its row to the dialog through the shared SalesScreens::FreightRequest, which is
 * valid only while the dialog is open.
 */
#include "sales/CadVendaFreteVista.h"

#include "core/principalU.h"
#include "people/CadClientesU.h"
#include "platform/data/ScratchRow.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/CadVendaFiscalDados.h"
#include "sales/CadVendaFiscalRules.h"
#include "sales/SaleDocumentHeader.h"
#include "sales/SalesScreens.h"

namespace {

using TFrvUi = TCadVendaFreteUi;

// The members over the controls of the page's form file.
const vcl::TFieldEntry<TFrvUi> kFrvFields[] = {
    VCL_FIELD(TFrvUi, cbTransportadora),   VCL_FIELD(TFrvUi, btnNovaTransportadora),
    VCL_FIELD(TFrvUi, edtVeicPlaca),       VCL_FIELD(TFrvUi, edtVeicAntt),
    VCL_FIELD(TFrvUi, cbVeicUf),           VCL_FIELD(TFrvUi, edtVolumeQtde),
    VCL_FIELD(TFrvUi, edtVolumeEspecie),   VCL_FIELD(TFrvUi, edtVolumeMarca),
    VCL_FIELD(TFrvUi, edtVolumeNumeracao), VCL_FIELD(TFrvUi, edtVolumePesoLiquido),
    VCL_FIELD(TFrvUi, edtVolumePesoBruto),
};

// Active is tested first so that IsEmpty is asked only of an open dataset.
bool FrvLinha(const TDataSet& frete) { return frete.Active() && !frete.IsEmpty(); }

} // namespace

void TCadVendaFreteUi::Monta(QObject* owner)
{
    // The page is found as the parent of cbModalidadeFrete, so that control must already be set
    // when Monta is called.
    QWidget* page = cbModalidadeFrete->Widget()->parentWidget();
    vcl::LoadFormFile(owner, page, QStringLiteral(":/forms/sales/CadVendaUTransporte.dfm"));
    // Binds by object name, so a control renamed in the form file must be renamed in TFrvUi too.
    for (const vcl::TFieldEntry<TFrvUi>& e : kFrvFields)
        e.bind(*this, page->findChild<QObject*>(QLatin1String(e.name)), e.name, e.member);
}

TCadVendaFreteVista::TCadVendaFreteVista(QObject* owner, TDatabase& db, const TCadVendaFreteUi& ui, TDBDataSet& frete,
                                         TQuery& carriers, TFreteVenda venda)
    : QObject(owner), TCadVendaFreteUi(ui), db_(db), frete_(frete), carriers_(carriers), venda_(std::move(venda))
{
    // The base class has copied the controls passed in ui; this call fills in the others. It must
    // come before the handlers below, which are assigned to controls it loads.
    Monta(owner);
    btnNovaTransportadora->OnClick = [this](TObject*) { NovaTransportadora(); };
    // Both combos edit the same FRETE column, so a change in either one has to refresh the
    // buttons.
    for (TDBComboBox* c : {edtFrete, cbModalidadeFrete}) c->OnChange = [this](TObject*) { Habilita(); };
    btnLancarFrete->OnClick = [this](TObject*) { Lanca(); };
    btnRemoverFrete->OnClick = [this](TObject*) { Remove(); };
    using SaleDocumentHeader::Emptied;
    using C = SaleDocumentHeader::THeaderChange;
    Teclas(cbModalidadeFrete, Emptied(&C::Frete), cbTransportadora, nullptr);
    Teclas(cbTransportadora, Emptied(&C::CodTransportadora), edtVeicPlaca, cbModalidadeFrete);
    Teclas(cbVeicUf, Emptied(&C::VeicUf), edtVolumeQtde, edtVeicAntt);
}

// Delete empties the header's column; Enter and Esc move to the controls given (none: the key
// stays).
void TCadVendaFreteVista::Teclas(TControl* c, const SaleDocumentHeader::THeaderChange& emptied, TControl* next,
                                 TControl* back)
{
    // The header change is captured by value because the constructor passes temporaries that are
    // gone by the time a key is pressed.
    c->OnKeyDown = [this, emptied, next, back](TObject*, Word& k, TShiftState) {
        TControl* to = k == VK_RETURN ? next : k == VK_ESCAPE ? back : nullptr;
        // Outside editing, Delete falls through with no target and keeps its normal effect.
        if (k == VK_DELETE && venda_.EmEdicao()) {
            k = 0;
            venda_.Grava(emptied);
        } else if (to) {
            k = 0;
            // The key is consumed even when the target cannot take the focus; the focus then stays
            // where it is.
            if (to->CanFocus()) to->SetFocus();
        }
    };
}

// The freight dialog of the fiscal documents completes the row: until it is registered there is
// nothing to launch.
void TCadVendaFreteVista::Habilita()
{
    // Outside editing the buttons keep the state they last had.
    if (!venda_.EmEdicao()) return;
    btnLancarFrete->SetEnabled(PrincipalScreens::Available(QStringLiteral("TcadFreteF")) &&
                               !CadVendaFiscal::PagadorDoFrete(venda_.Texto("FRETE")).isEmpty());
    btnRemoverFrete->SetEnabled(FrvLinha(frete_));
}

void TCadVendaFreteVista::Lanca()
{
    if (!principalF || !venda_.EmEdicao()) return;
    const QString payer = CadVendaFiscal::PagadorDoFrete(venda_.Texto("FRETE"));
    if (payer.isEmpty()) return;
    // The dialog edits a row of its own; its "F4 - Salvar" posts it, and only then does the
    // document take it (the sale's row shows it).
    TScratchRow row;
    bool posted = false;
    // Must be set before the dialog opens, since posted is the only sign that the user saved.
    row.AfterPost = [&posted](TDataSet*) { posted = true; };
    // Replaces the whole request, so Row and Db have to be filled in after it.
    SalesScreens::FreightRequest() = CadVendaFiscalDados::AbreFrete(db_, frete_, row, venda_.Chave(), payer);
    // Read before the dialog opens, because posting takes the row out of the insert state and the
    // choice between Acrescenta and Altera would be lost.
    const bool nova = row.State() == dsInsert;
    TDataSource source(&row);
    SalesScreens::FreightRequest().Row = &source;
    SalesScreens::FreightRequest().Db = frete_.Database();
    PrincipalScreens::Open(QStringLiteral("TcadFreteF"), *principalF);
    // source and row are locals, so the shared request must not keep pointing at them after this
    // method ends.
    SalesScreens::FreightRequest().Row = nullptr;
    // Left without saving: the new or changed row is given up.
    if (row.State() == dsInsert || row.State() == dsEdit) row.Cancel();
    if (posted && venda_.Rascunhos) {
        if (nova) CadVendaDetalhes::Acrescenta(*venda_.Rascunhos, frete_, row.Values());
        else CadVendaDetalhes::Altera(*venda_.Rascunhos, frete_, row.Values());
    }
    btnRemoverFrete->SetEnabled(FrvLinha(frete_));
}

void TCadVendaFreteVista::Remove()
{
    // The row is removed through the drafts, not deleted from frete_ directly. The button goes off
    // even when there was nothing to remove.
    if (FrvLinha(frete_) && venda_.Rascunhos) CadVendaDetalhes::Remove(*venda_.Rascunhos, frete_);
    btnRemoverFrete->SetEnabled(false);
}

void TCadVendaFreteVista::NovaTransportadora()
{
    carriers_.Close();
    TCadClientesF form(nullptr, &db_);
    form.ReturnMode = true;
    // A negative code stands for nothing saved; it is tested once the form has closed.
    form.SavedCustomerCode = -1;
    form.ShowModal();
    // Reopening reads the list again, so a new carrier is in it before its code is written to the
    // header. It comes before the early return so that the list is open again after a cancelled
    // registration too.
    carriers_.Open();
    if (form.SavedCustomerCode < 0 || !venda_.EmEdicao()) return;
    SaleDocumentHeader::THeaderChange carrier;
    carrier.CodTransportadora = form.SavedCustomerCode;
    venda_.Grava(carrier);
}
