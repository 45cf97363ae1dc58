// The layouts "F8 - Imp.Venda" prints from the document screen's datasets: the compact print for
// companies without the A4 logo, the hotel check-out print and its customer variant.

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "sales/CadVendaExclusaoRules.h"
#include "sales/SaleScreen.h"
#include "sales/SalesScreens.h"
#include "sales/cadUnificarNotasU.h"
#include "sales/relPersBrastemU.h"
#include "sales/relVendaMenorU.h"

#include <memory>

namespace SalesScreens {

namespace {

// Field names are upper-cased on the way in, so a layout must look its columns up in capitals.
// With the company dataset closed or empty the map comes back empty instead of raising.
QMap<QString, QString> EmpresaAtual()
{
    QMap<QString, QString> company;
    if (dadosF && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty())
        for (const QString& name : dadosF->qryEmpresa->FieldNames())
            company.insert(name.toUpper(), dadosF->qryEmpresa->FieldByName(name)->AsString());
    return company;
}

// The sale screen, when it shows a sale.
std::unique_ptr<ISaleScreen> DocumentoNaTela()
{
    // Two cases end in null here: no sale screen to open, and a screen that shows no sale. Callers
    // therefore need a single null test before they print.
    std::unique_ptr<ISaleScreen> screen = SaleScreen::Open();
    return screen && screen->ShowsSale() ? std::move(screen) : nullptr;
}

// A preview that returns false without an error text ends quietly. Only a failure that carries a
// text becomes an exception, so a layout has to fill ErrorText for the user to hear of it.
template <class TLayout> void Mostra(TLayout& rel)
{
    if (!rel.Preview() && !rel.ErrorText().isEmpty()) throw rtl::Exception(rel.ErrorText());
}

// The stay prints: the hotel's asks its check-out dialog first (closed without "Imprimir" it
// prints nothing); without that dialog, and in the customer variant, the full detail.
void Estadia(ISaleScreen& screen, TrelVenda3F& rel, bool dialogo)
{
    rel.Empresa = EmpresaAtual();
    rel.Site = CadVendaExclusaoRules::SiteFabricante();
    rel.SomenteHospedagem = false;
    const QString tela = QStringLiteral("TcadTrocaProdutosF");
    // Without the main window or a registered dialog the block is skipped, and SomenteHospedagem
    // keeps the false set above.
    if (dialogo && principalF && PrincipalScreens::Available(tela)) {
        SalesScreens::TCheckoutPrint& p = SalesScreens::CheckoutPrint();
        // The request is one shared object, so it is emptied before the sale key goes in; an
        // answer left from an earlier print would otherwise count as this one's.
        p = {};
        p.Sale = screen.SaleKey();
        PrincipalScreens::Open(tela, *principalF);
        // p is a reference to the shared object. The answer is copied out first, because the next
        // line clears it for the following print.
        const SalesScreens::TCheckoutPrint escolha = p;
        p = {};
        if (!escolha.Confirmed) return;
        rel.SomenteHospedagem = escolha.LodgingOnly;
        if (!escolha.Summary.isEmpty()) rel.Resumo = QStringList{escolha.Summary};
    }
    const TVendaTela vista = screen.PrintView();
    // A missing column and a NULL one both give a null variant, so a stay without a reserving user
    // skips the query and leaves LoginReserva as it was.
    const QVariant reserva = vista.Venda.value(QStringLiteral("USUARIO_RESERVA"));
    if (!reserva.isNull())
        rel.LoginReserva =
            dadosF->Dados
                ->QueryValue(QStringLiteral("SELECT USUARIOS.LOGIN FROM USUARIOS WHERE USUARIOS.CODIGO=?"), {reserva})
                .toString();
    // Everything the layout is given must be set before Abre, which receives the screen's data,
    // and the preview comes last.
    rel.Abre(vista);
    Mostra(rel);
}

} // namespace

void RegisterPrintScreens()
{
    PrincipalScreens::Register(QStringLiteral("TrelVendaMenorF"), [](TprincipalF& main) {
        const std::unique_ptr<ISaleScreen> screen = DocumentoNaTela();
        if (!screen) return;
        TrelVendaMenorF rel;
        rel.Empresa = EmpresaAtual();
        rel.ImprimirVenda = main.ImprimirVenda;
        // PosSaleKey holds a function that may not be set, hence the test before the double call.
        // A negative key means no sale to read; key 0 still passes.
        if (rel.ImprimirVenda && PosSaleKey()) {
            const int key = PosSaleKey()();
            if (key >= 0) rel.ObsPdv = ObsDoPdv(*dadosF->Dados, key);
        }
        rel.Abre(screen->PrintView());
        Mostra(rel);
    });
    PrincipalScreens::Register(QStringLiteral("TrelVenda3F"), [](TprincipalF&) {
        const std::unique_ptr<ISaleScreen> screen = DocumentoNaTela();
        if (!screen) return;
        TrelVenda3F rel;
        Estadia(*screen, rel, true);
    });
    PrincipalScreens::Register(QStringLiteral("TrelPersBrastemF"), [](TprincipalF&) {
        const std::unique_ptr<ISaleScreen> screen = DocumentoNaTela();
        if (!screen) return;
        TrelPersBrastemF rel;
        // The variant goes through the same routine as a TrelVenda3F; false skips the check-out
        // dialog even where it is registered.
        Estadia(*screen, rel, false);
    });
    PrincipalScreens::Register(QStringLiteral("TcadUnificarNotasF"), [](TprincipalF&) {
        auto dialog = std::make_unique<TcadUnificarNotasF>(nullptr, cadVendaF);
        cadUnificarNotasF = dialog.get();
        try {
            dialog->ShowModal();
        } catch (...) {
            // The global must not outlive the dialog it points to, so it is cleared both here and
            // on the normal path, before the unique_ptr frees the form.
            cadUnificarNotasF = nullptr;
            throw;
        }
        cadUnificarNotasF = nullptr;
    });
}

} // namespace SalesScreens
