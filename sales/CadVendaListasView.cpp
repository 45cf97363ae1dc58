/*
 * Answers the keys pressed on three header lookups and opens the registers behind two of the
 * lists. The constructor binds the lookups by widget name, and each key method then hands its
 * control, with the header changes that empty it, to one shared handler. The datasets are held by
 * pointer and not owned, so they must outlive the view.
 */
#include "sales/CadVendaListasView.h"

#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/FormFile.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaItensDados.h"

#include <QString>

namespace CadVendaListas {

namespace {

void Find(const QObject& owner, TDBEdit*& field, const char* name)
{
    vcl::AssignField(field, vcl::detail::FindFormObject(owner, name), name, name);
}

void OpenRegister(const QString& screen, TDataSet* list)
{
    // The list is read again only when Open reports success; without a main form neither step
    // happens.
    if (principalF && PrincipalScreens::Open(screen, *principalF)) CadVendaItensDados::Atualiza(*list);
}

} // namespace

void TUi::Setup(const QObject& owner)
{
    // The two commission lookups go by generic widget names, which must stay in step with the
    // form.
    Find(owner, edtFuncionario, "edtFuncionario");
    Find(owner, edtComissaoVenda, "suiDBLookupComboBox8");
    Find(owner, edtComissaoIndicacao, "suiDBLookupComboBox6");
}

TView::TView(const QObject& owner, TDataSet* header, TDataSet* employees, TDataSet* departments,
             std::function<bool()> editing)
    : header_(header), employees_(employees), departments_(departments), editing_(std::move(editing))
{
    Ui.Setup(owner);
}

void TView::Tecla(TControl* lookup, uint16_t& key, std::initializer_list<SaleDocumentHeader::THeaderChange> emptied)
{
    if (key == VK_DELETE) {
        // With the header closed or not being edited, Delete keeps its key code and nothing is
        // written. Active is tested first, so `editing_` is not asked about a closed header.
        if (!header_->Active() || !editing_()) return;
        // A key set to 0 counts as handled, so the control does not act on it as well.
        key = 0;
        for (const SaleDocumentHeader::THeaderChange& c : emptied) CadVendaCabecalhoEscrita::Grava(*header_, c);
    } else if (key == VK_RETURN || key == VK_ESCAPE) {
        // Both keys leave the lookup without touching the header; the flag alone sets the
        // direction.
        const bool forward = key == VK_RETURN;
        key = 0;
        ::SelectNext(lookup->Widget(), forward);
    }
}

void TView::TeclaFuncionario(uint16_t& key)
{
    using C = SaleDocumentHeader::THeaderChange;
    Tecla(Ui.edtFuncionario, key, {SaleDocumentHeader::Emptied(&C::CodFuncionario)});
}

void TView::TeclaComissaoVenda(uint16_t& key)
{
    using C = SaleDocumentHeader::THeaderChange;
    // The order of this list is the order of writing, so the employee must stay ahead of the rate.
    Tecla(Ui.edtComissaoVenda, key,
          {SaleDocumentHeader::Emptied(&C::FuncComissaoVenda), SaleDocumentHeader::Emptied(&C::FuncPcVenda)});
}

void TView::TeclaComissaoIndicacao(uint16_t& key)
{
    using C = SaleDocumentHeader::THeaderChange;
    Tecla(Ui.edtComissaoIndicacao, key,
          {SaleDocumentHeader::Emptied(&C::FuncComissaoIndicacao), SaleDocumentHeader::Emptied(&C::FuncPcIndicacao)});
}

void TView::NovoFuncionario() { OpenRegister(QStringLiteral("TCadFuncionariosF"), employees_); }

void TView::NovoDepartamento() { OpenRegister(QStringLiteral("TcadDepartamentosF"), departments_); }

} // namespace CadVendaListas
