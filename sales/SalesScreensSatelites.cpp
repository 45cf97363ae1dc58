// The satellite dialogs of the document screen that other screens open through the registry: the
// garments of a laundry line (the sale item form's "F6 - Lista Peças"), the main window's
// "F2 - Venda Rápida" and the column calculator of "Incluir Colunas" and "Alterar Colunas".

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "sales/SaleScreen.h"
#include "sales/SalesScreens.h"
#include "sales/VendaRapidaU.h"
#include "sales/cadListaPecasU.h"
#include "sales/cadTrelicasU.h"
#include "sales/relColunasU.h"
#include "sales/relVendaMenorU.h"

#include <memory>

namespace SalesScreens {

void RegisterSatelliteScreens()
{
    // For the line being edited on the document screen.
    PrincipalScreens::Register(QStringLiteral("TcadListaPecasF"), [](TprincipalF&) {
        if (!cadVendaF) return;
        auto dialog = std::make_unique<TcadListaPecasF>(nullptr, cadVendaF);
        cadListaPecasF = dialog.get();
        try {
            dialog->ShowModal();
        } catch (...) {
            cadListaPecasF = nullptr;
            throw;
        }
        cadListaPecasF = nullptr;
    });
    PrincipalScreens::Register(QStringLiteral("TVendaRapidaF"), [](TprincipalF& main) {
        main.VendaRapidaPrimeiraLinha = false;
        auto dialog = std::make_unique<TVendaRapidaF>(nullptr);
        VendaRapidaF = dialog.get();
        try {
            dialog->ShowModal();
        } catch (...) {
            VendaRapidaF = nullptr;
            throw;
        }
        VendaRapidaF = nullptr;
    });
    // On the column the document screen has put into insert or edit.
    PrincipalScreens::Register(QStringLiteral("TcadTrelicasF"), [](TprincipalF&) {
        if (!cadVendaF) return;
        auto form = std::make_unique<TcadTrelicasF>(nullptr, cadVendaF);
        form->ShowModal();
    });
    // "Imprimir &Colunas" of the document screen, on its shown document.
    PrincipalScreens::Register(QStringLiteral("TrelColunasF"), [](TprincipalF&) {
        const std::unique_ptr<ISaleScreen> screen = SaleScreen::Open();
        if (!screen || !screen->ShowsSale()) return;
        const TVendaTela tela = screen->PrintView();
        auto texto = [&tela](const char* column) { return tela.Venda.value(QLatin1String(column)).toString(); };
        TrelColunasF rel;
        if (dadosF && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty())
            for (const QString& name : dadosF->qryEmpresa->FieldNames())
                rel.Empresa.insert(name, dadosF->qryEmpresa->FieldByName(name)->AsString());
        rel.UsuarioLogin = dadosF ? dadosF->UserLogin : QString();
        try {
            rel.JurosMes =
                dadosF->Dados->QueryValue(QStringLiteral("select first 1 juros.pc_mes from juros")).toDouble();
        } catch (const std::exception&) {
            // No interest table: the print shows no monthly rate.
        }
        dadosF->ReportEmailTo = tela.Cliente.value(QStringLiteral("EMAIL")).toString().trimmed().toLower();
        dadosF->ReportEmailSubject = texto("BO_ORCAMENTO").trimmed() != QLatin1String("S")
                                         ? QStringLiteral("Venda nr.") + texto("NF").trimmed()
                                         : QStringLiteral("Orçamento nr.") + texto("NR_ORCAMENTO").trimmed();
        rel.Abre(screen->SaleKey());
        const bool ok = rel.Preview();
        dadosF->ReportEmailTo.clear();
        if (!ok && !rel.ErrorText().isEmpty()) throw rtl::Exception(rel.ErrorText());
    });
}

} // namespace SalesScreens
