// The units panel's place in the browser (PesqVendaPainelUnidades): the counts, the check-in on
// a unit, the hotel menu and the stay buttons of the other areas' screens.
#include "consoles/browser/PesqVendaPainelUnidades.h"
#include "consoles/browser/PesqVendaUnidades.h"
#include "consoles/browser/pesqVendaU.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/EntradaVeiculosRules.h"
#include "services/stays/StaysHandover.h"

#include <QGuiApplication>

namespace {

namespace U = PesqVendaRules;

// The stay screens of the other areas, by button: the registry's name and the title of its notice.
struct TTelaEstadia {
    // A pointer to member, not a button, so the constant table exists without any form and is
    // resolved on the form at hand with this->*Botao. The handlers also compare it to tell which
    // entry they are serving.
    TButton* TpesqVendaF::*Botao;
    const char* Tela;
    const char* Titulo;
};
// Add a stay button here and CriaUnidades wires its click while BotoesEstadia sets its hint and
// switches it off when its screen is not registered.
const TTelaEstadia kTelasEstadia[] = {
    {&TpesqVendaF::btnReservas, "TcadReservasF", "Reservas"},
    {&TpesqVendaF::btnDataEntrada, "TcadTrocaDataEntradaF", "Data da Entrada"},
    {&TpesqVendaF::btnOutrosServicos, "TcadProdutosHotelF", "Consumo"},
    {&TpesqVendaF::btnContasReceber, "TcadTrocaValorAptoF", "Alterar diária / apartamento"},
};

} // namespace

// Builds the units panel and hangs the click handlers on the menu, the check-out button and the
// stay buttons. The panel calls back into the form through ligacao, so it needs to know nothing of
// the form's own methods.
void TpesqVendaF::CriaUnidades()
{
    TPainelUnidades::TLigacao ligacao;
    ligacao.Escolhida = [this] { CheckinUnidade(); };
    ligacao.Atualiza = [this] { AtualizarUnidades(); };
    ligacao.Modo = [this] { return Modo(); };
    // Relogio is looked at on each call, so a clock assigned later is still used; with none set
    // the system time answers.
    ligacao.Relogio = [this] { return Relogio ? Relogio() : QDateTime::currentDateTime(); };
    Unidades = std::make_unique<TPainelUnidades>(this, *db_, pmHotel, std::move(ligacao));
    miCheckinHotel = pmHotel->Add(QStringLiteral("Fazer Check-IN (INICIAR)"));
    miCheckinHotel->OnClick = [this](TObject*) { CheckinUnidade(); };
    pmHotel->OnPopup = [this](TObject*) { MenuHotelPopup(); };
    btnCheckoutHoje = new TButton(pnlBotoes);
    btnCheckoutHoje->SetName(QStringLiteral("btnCheckoutHoje"));
    btnCheckoutHoje->SetCaption(QStringLiteral("Check-out de hoje"));
    btnCheckoutHoje->SetVisible(false);
    btnCheckoutHoje->OnClick = [this](TObject*) { CheckoutDeHoje(); };
    btnProdutos->OnClick = [this](TObject*) { VisualizarCheckin(); };
    // The handlers run long after the loop, so each one holds its own copy of the table entry. The
    // screens take their input from shared requests (StayChange, Consumption), filled just before
    // the screen opens.
    for (const TTelaEstadia& t : kTelasEstadia)
        (this->*t.Botao)->OnClick = [this, t](TObject*) {
            // The container mode's "Contas a Receber" is the receivables console's, not a stay screen.
            if (Modo() == U::TModo::Locacao && t.Botao == &TpesqVendaF::btnContasReceber)
                return ContasReceberLocacao(QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier));
            if (t.Botao == &TpesqVendaF::btnDataEntrada) return AlterarDataEntrada();
            const bool troca = t.Botao == &TpesqVendaF::btnContasReceber;
            if (troca) {
                // The change dialog posts the stay's calls with the daily pass's reader.
                StaysScreens::StayChange() = {};
                // The request was emptied just above, so with no row selected it holds no sale
                // from an earlier click.
                if (qryLocaliza->Active() && !qryLocaliza->IsEmpty())
                    StaysScreens::StayChange().Sale =
                        qryLocaliza->FieldByName(QStringLiteral("REFERENCIA"))->AsInteger();
                const QString central = Empresa("EMPRESA_CAMINHO_CENTRAL");
                // The central path is captured as a string, so the callback does not depend on the
                // form or on the configuration being read again.
                StaysScreens::StayChange().PostCalls = [central](TDatabase& db, int venda, int item,
                                                                 const QDateTime& chegada) {
                    return U::PostaLigacoes(db, {venda, item, QStringLiteral("S"), chegada}, central).Lancadas;
                };
            }
            const bool consumo = t.Botao == &TpesqVendaF::btnOutrosServicos;
            if (consumo) {
                TField* nome = qryLocaliza->Active() ? qryLocaliza->FindField(QStringLiteral("NOME_RAZAO")) : nullptr;
                StaysScreens::Consumption() = {VendaSelecionada(), nome ? nome->AsString().trimmed() : QString()};
            }
            // The result is kept in a variable because both requests must be emptied whether or
            // not the screen opened; otherwise the next opening would find this sale in them.
            const bool aberta = AbreTelaEstadia(QLatin1String(t.Tela), QString::fromUtf8(t.Titulo));
            if (troca) StaysScreens::StayChange() = {};
            if (consumo) StaysScreens::Consumption() = {};
            if (!aberta) return;
            // A value change takes its own way out: the units are listed again first, then the
            // update button is clicked, and the search below is not reached from here.
            if (troca) {
                ForcarDiarias = true;
                AbreUnidades();
                btnAtualizarDiarias->Click();
                return;
            }
            ExecutaPesquisa();
            if (t.Botao == &TpesqVendaF::btnReservas) AtualizarUnidades();
        };

    CriaAcoesEstadia();
}

// The generic mode has no units to list. Parking shows the number that Abre returns, for example
// 12 rows give the caption for 12, while the other modes leave their counts to Conta().
void TpesqVendaF::AbreUnidades()
{
    const U::TModo modo = Modo();
    if (modo == U::TModo::Generico) return;
    const int listadas = Unidades->Abre();
    if (modo == U::TModo::Estacionamento) {
        lblOcupadosQtde->SetCaption(U::TextoConta(listadas));
        lblOcupados->SetCaption(QStringLiteral("Ocupado(s)"));
    } else {
        Conta();
    }
}

void TpesqVendaF::AtualizarUnidades()
{
    // The occupancy is checked before the units are listed, so that the list and the counts are
    // taken after the check.
    Unidades->VerificaOcupacao();
    AbreUnidades();
}

// Starts a sale for the unit selected in the panel, in the hotel and parking modes. No selection
// does nothing, and an occupied unit gives a warning instead of a sale.
void TpesqVendaF::CheckinUnidade()
{
    const U::TModo modo = Modo();
    if (modo != U::TModo::Hotel && modo != U::TModo::Estacionamento) return;
    const std::optional<TPainelUnidades::TUnidade> u = Unidades->Atual();
    if (!u) return;
    if (u->Ocupada) {
        MessageDlg(QString::fromUtf8(U::MsgApartamentoOcupado), mtWarning, {mbOK}, QStringLiteral("Atenção"),
                   {{mbOK, QStringLiteral("&OK")}});
        AptoCheckin.clear();
        return;
    }
    // AptoCheckin hands the unit to IncluirVenda and is emptied straight after, so that a sale
    // started in another way does not inherit it.
    AptoCheckin = u->Apto;
    IncluirVenda();
    AptoCheckin.clear();
}

void TpesqVendaF::BotoesEstadia()
{
    const U::TModo modo = Modo();
    btnCheckoutHoje->SetVisible(modo != U::TModo::Generico);
    for (const TTelaEstadia& t : kTelasEstadia) {
        TButton* b = this->*t.Botao;
        // In the rental mode this button opens the receivables and not the screen in the table, so
        // that screen's availability must not disable it.
        if (modo == U::TModo::Locacao && t.Botao == &TpesqVendaF::btnContasReceber) continue;
        const bool pronta = PrincipalScreens::Available(QLatin1String(t.Tela));
        // This only switches off. A button whose screen is available keeps the state other code
        // gave it.
        if (!pronta) b->SetEnabled(false);
        b->SetHint(pronta
                       ? QString()
                       : QStringLiteral("A tela \"%1\" ainda não está disponível.").arg(QString::fromUtf8(t.Titulo)));
    }
    AcoesEstadiaDoModo();
}

void TpesqVendaF::CheckoutDeHoje()
{
    // The list is searched once, with today's period.
    Filtros->SoOPrimeiro((Relogio ? Relogio() : QDateTime::currentDateTime()).date());
    ExecutaPesquisa();
}

// Parking opens the entry form and rental the products screen. The remaining modes search the
// sales again with the first text emptied and all days accepted.
void TpesqVendaF::VisualizarCheckin()
{
    const U::TModo modo = Modo();
    if (modo == U::TModo::Estacionamento) {
        AbreEntradaVeiculo(false, false);
        return;
    }
    if (modo == U::TModo::Locacao) {
        AbreTelaEstadia(QStringLiteral("TConsultaPrecoF"), QStringLiteral("Produtos"));
        return;
    }
    Filtros->Escolhe(1);
    edtPesquisa->Clear();
    Filtros->TodosOsDias();
    ExecutaPesquisa();
}

// Returns 0 for a closed or empty list, a missing REFERENCIA column or a null value, so callers
// can treat anything not above zero as no sale.
int TpesqVendaF::VendaSelecionada() const
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return 0;
    TField* f = qryLocaliza->FindField(QStringLiteral("REFERENCIA"));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// Opens the vehicle entry for change or as a printed form. With vazia the sale is -1, which skips
// the test for a selected row; otherwise no selection ends here. The request is emptied once the
// screen returns.
void TpesqVendaF::AbreEntradaVeiculo(bool alterar, bool vazia)
{
    namespace E = EntradaVeiculosRules;
    const int venda = vazia ? -1 : VendaSelecionada();
    if (!vazia && venda <= 0) return;
    E::Request() = E::TRequest{venda, alterar, true};
    if (alterar) {
        if (AbreTelaEstadia(QStringLiteral("TcadEntradaVeiculosF"), QStringLiteral("Entrada de Veículos")))
            ExecutaPesquisa();
    } else {
        AbreTelaEstadia(QStringLiteral("TrelEntradaVeiculosF"), QStringLiteral("Ficha de Entrada de Veículo"));
    }
    E::Request() = E::TRequest{};
}

void TpesqVendaF::MenuHotelPopup()
{
    const bool doGrade = Unidades->TemFoco();
    bool ocupado = true;
    if (const std::optional<TPainelUnidades::TUnidade> u = doGrade ? Unidades->Atual() : std::nullopt) {
        ocupado = u->Ocupada;
        // The sales list is searched again before Locate, since the unit's sale may not be among
        // the rows of the previous search.
        VisualizarCheckin();
        if (qryLocaliza->Active()) qryLocaliza->Locate(QStringLiteral("PROD_APTO"), u->Chave);
    }
    const bool todos = !doGrade || ocupado;
    for (int i = 0; i < pmHotel->Items()->Count(); ++i) {
        TMenuItem* item = pmHotel->Items()->Items(i);
        // This entry is left as it is, because its state does not follow from the unit's
        // occupancy.
        if (item == miDesfazerCheckout) continue;
        item->SetEnabled(item == miCheckinHotel ? !todos : todos);
    }
    // The entries of the stay screens are the buttons': off while their screen is missing.
    for (TMenuItem* mi : {miEntradaSaidaHospede, miCorrigirValores})
        mi->SetEnabled(mi->Enabled() && btnContasReceber->Enabled());
    miAlterarConsumo->SetEnabled(miAlterarConsumo->Enabled() && btnOutrosServicos->Enabled());
}
