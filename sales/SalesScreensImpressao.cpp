// The layouts "F8 - Imp.Venda" prints from the document screen's datasets: the compact print for
// companies without the A4 logo, the hotel check-out print and its customer variant.

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "sales/CadVendaAcesso.h"
#include "sales/CadVendaExclusaoRules.h"
#include "sales/SalesScreens.h"
#include "sales/cadUnificarNotasU.h"
#include "sales/relPersBrastemU.h"
#include "sales/relVendaMenorU.h"

#include <memory>

namespace SalesScreens {

namespace {

QMap<QString, QString> EmpresaAtual()
{
    QMap<QString, QString> company;
    if (dadosF && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty())
        for (const QString& name : dadosF->qryEmpresa->FieldNames())
            company.insert(name.toUpper(), dadosF->qryEmpresa->FieldByName(name)->AsString());
    return company;
}

bool DocumentoNaTela()
{
    return cadVendaF && CadVendaAcesso::tbClientes(*cadVendaF)->Active() &&
           !CadVendaAcesso::tbClientes(*cadVendaF)->IsEmpty();
}

TVendaTela TelaAtual()
{
    TcadVendaF& f = *cadVendaF;
    return LeVendaTela(*dadosF->Dados, CadVendaAcesso::tbClientes(f), CadVendaAcesso::tbVendaItem(f),
                       CadVendaAcesso::tbParcelas(f), CadVendaAcesso::qryListaClientes(f));
}

template <class TLayout> void Mostra(TLayout& rel)
{
    if (!rel.Preview() && !rel.ErrorText().isEmpty()) throw rtl::Exception(rel.ErrorText());
}

// The stay prints: the hotel's asks its check-out dialog first (closed without "Imprimir" it
// prints nothing); without that dialog, and in the customer variant, the full detail.
void Estadia(TrelVenda3F& rel, bool dialogo)
{
    rel.Empresa = EmpresaAtual();
    rel.Site = CadVendaExclusaoRules::SiteFabricante();
    CadVendaAcesso::SomenteHospedagem(*cadVendaF) = false;
    rel.SomenteHospedagem = false;
    const QString tela = QStringLiteral("TcadTrocaProdutosF");
    if (dialogo && principalF && PrincipalScreens::Available(tela)) {
        SalesScreens::TCheckoutPrint& p = SalesScreens::CheckoutPrint();
        p = {};
        p.Sale = CadVendaAcesso::tbClientes(*cadVendaF)->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger();
        PrincipalScreens::Open(tela, *principalF);
        const SalesScreens::TCheckoutPrint escolha = p;
        p = {};
        if (!escolha.Confirmed) return;
        CadVendaAcesso::SomenteHospedagem(*cadVendaF) = escolha.LodgingOnly;
        rel.SomenteHospedagem = escolha.LodgingOnly;
        if (!escolha.Summary.isEmpty()) rel.Resumo = QStringList{escolha.Summary};
    }
    const QVariant reserva =
        CadVendaAcesso::tbClientes(*cadVendaF)->FieldByName(QStringLiteral("USUARIO_RESERVA"))->Value();
    if (!reserva.isNull())
        rel.LoginReserva =
            dadosF->Dados
                ->QueryValue(QStringLiteral("SELECT USUARIOS.LOGIN FROM USUARIOS WHERE USUARIOS.CODIGO=?"), {reserva})
                .toString();
    rel.Abre(TelaAtual());
    Mostra(rel);
}

} // namespace

void RegisterPrintScreens()
{
    PrincipalScreens::Register(QStringLiteral("TrelVendaMenorF"), [](TprincipalF& main) {
        if (!DocumentoNaTela()) return;
        TrelVendaMenorF rel;
        rel.Empresa = EmpresaAtual();
        rel.ImprimirVenda = main.ImprimirVenda;
        if (rel.ImprimirVenda && PosSaleKey()) {
            const int key = PosSaleKey()();
            if (key >= 0)
                rel.ObsPdv =
                    dadosF->Dados
                        ->QueryValue(
                            QStringLiteral("select venda.venda_entregar_obs from venda where venda.nota_fiscal=?"),
                            {key})
                        .toString();
        }
        rel.Abre(TelaAtual());
        Mostra(rel);
    });
    PrincipalScreens::Register(QStringLiteral("TrelVenda3F"), [](TprincipalF&) {
        if (!DocumentoNaTela()) return;
        TrelVenda3F rel;
        Estadia(rel, true);
    });
    PrincipalScreens::Register(QStringLiteral("TrelPersBrastemF"), [](TprincipalF&) {
        if (!DocumentoNaTela()) return;
        TrelPersBrastemF rel;
        Estadia(rel, false);
    });
    PrincipalScreens::Register(QStringLiteral("TcadUnificarNotasF"), [](TprincipalF&) {
        auto dialog = std::make_unique<TcadUnificarNotasF>(nullptr, cadVendaF);
        cadUnificarNotasF = dialog.get();
        try {
            dialog->ShowModal();
        } catch (...) {
            cadUnificarNotasF = nullptr;
            throw;
        }
        cadUnificarNotasF = nullptr;
    });
}

} // namespace SalesScreens
