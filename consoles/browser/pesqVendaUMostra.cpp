// The browser's showing, its per-mode set-up and opening the selected document.

#include "consoles/browser/PesqVendaDados.h"
#include "consoles/browser/PesqVendaModo.h"
#include "consoles/browser/pesqVendaU.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SaleScreen.h"
#include "sales/SalesScreens.h"
#include "services/stays/EntradaVeiculosRules.h"

namespace {

using PesqVendaRules::TModo;

} // namespace

void TpesqVendaF::ConfiguraModo()
{
    const TModo modo = Modo();
    const PesqVendaRules::TAparencia a = PesqVendaRules::Aparencia(modo, Ramo);
    Filtros->Aparencia(a, principalF && principalF->PurchaseMode);
    using TMenu = PesqVendaRules::TMenuModo;
    suiDBGrid1->SetPopupMenu(a.Menu == TMenu::Vendas    ? suiPopupMenu2
                             : a.Menu == TMenu::Locacao ? pmLocacao
                             : a.Menu == TMenu::Hotel   ? pmHotel
                                                        : pmEstacionamento);
    pnlApartamentos->SetVisible(a.Especial);
    if (a.Unidades) {
        lblApartamentos->SetCaption(a.Apartamentos);
        lblOcupados->SetCaption(a.Ocupados);
    }
    btnIncluir->SetCaption(a.Incluir);
    // Off until the other area's screen registers.
    const bool entradaPronta = a.TelaEntrada.isEmpty() || PrincipalScreens::Available(a.TelaEntrada);
    btnIncluir->SetEnabled(entradaPronta);
    btnIncluir->SetHint(entradaPronta ? QString()
                                      : QStringLiteral("A tela \"%1\" ainda não está disponível.").arg(a.NomeEntrada));
    btnEncerrar->SetCaption(a.Encerrar);
    for (TButton* b : {btnComprovante, btnNfce, btnTransmitir, btnA4}) b->SetVisible(!a.Especial);
    for (TButton* b :
         {btnContasReceber, btnAtualizarDiarias, btnOutrosServicos, btnProdutos, btnVenda, btnReservas, btnDataEntrada})
        b->SetVisible(a.Especial);
    for (TButton* b : {btnAlterar, btnEncerrar, btnReceberParcial, btnRecebimentos, btnReservas, btnDataEntrada})
        b->SetEnabled(a.AcoesDaEstadia);
    if (a.Servicos) {
        btnContasReceber->SetCaption(a.ContasReceber);
        btnOutrosServicos->SetCaption(a.OutrosServicos);
        btnProdutos->SetCaption(a.Produtos);
    }
    MostraAcoesCaixa();
    for (QWidget* w :
         std::initializer_list<QWidget*>{edtMinutos, btnAtrasadas, btnAtualizar, lblRetiradas, lblEntregas})
        w->setVisible(a.Locacao);
    Motoristas->Mostra(a.Locacao);
    btnFiltro1->SetVisible(a.Especial);
    btnFiltro2->SetCaption(a.Filtro2);
    TimerDiarias->SetEnabled(a.Especial);
    Unidades->Mostra(a.Especial, a.Titulo);
    BotoesEstadia();
    ArrumaBotoes();
    if (a.Especial) AbreUnidades();
    Ordem = PesqVendaRules::OrdemPadrao(modo);
    if (modo == TModo::Hotel || modo == TModo::Estacionamento) edtPesquisa->Clear();
}

// The shown buttons side by side, each as wide as its caption, on as many rows as they need.
void TpesqVendaF::ArrumaBotoes()
{
    int x = 4, y = 4;
    for (QObject* child : pnlBotoes->children()) {
        auto* b = dynamic_cast<TButton*>(child);
        if (!b || b->isHidden() || b == btnVisualizar) continue;
        const int w = std::max(70, b->sizeHint().width() + 12);
        if (x + w > pnlBotoes->width() - 4 && x > 4) {
            x = 4;
            y += 38;
        }
        b->setGeometry(x, y, w, 36);
        x += w + 2;
    }
    pnlBotoes->setFixedHeight(y + 40);
    // A second row grows upwards: the bar of "Somar" below it stays clear, the grid gives way.
    const int extra = y - 4;
    pnlBotoes->move(0, 550 - extra);
    pnlApartamentos->move(10, 520 - extra);
    pnlLegenda->move(420, 520 - extra);
    // The units panel takes the grid's right edge in the hotel, parking and container modes.
    const bool unidades = Unidades->Visivel();
    suiDBGrid1->resize(unidades ? 800 - 137 : 800, 470 - extra);
    Unidades->Coloca(extra);
}

void TpesqVendaF::PrimeiraPesquisa()
{
    const TModo modo = Modo();
    const bool sozinho = principalF && principalF->BrowserOnDocument;
    if (modo != TModo::Generico || Ramo == QLatin1String("LOCAÇÕES") || sozinho) {
        if (principalF && !SaleScreen::Open()) PrincipalScreens::Open(QStringLiteral("TcadVendaF.Create"), *principalF);
        Filtros->MarcaStatus(1);
        Filtros->Agrupa(modo == TModo::Hotel || modo == TModo::Estacionamento);
        ExecutaPesquisa();
        primeiraFeita_ = true;
        Preparar = false;
        if (CodigoAbrir >= 1 && suiDBGrid1->CanFocus()) suiDBGrid1->SetFocus();
        else if (qryLocaliza->Active() && qryLocaliza->IsEmpty() && edtPesquisa->CanFocus()) edtPesquisa->SetFocus();
        return;
    }
    if (CodigoAbrir > 0) {
        ExecutaPesquisa();
        CodigoAbrir = 0;
        if (suiDBGrid1->CanFocus()) suiDBGrid1->SetFocus();
    } else if (edtPesquisa->CanFocus()) {
        edtPesquisa->SetFocus();
    }
}

void TpesqVendaF::FormShow(TObject*)
{
    if (!fechada_) return;
    fechada_ = false;
    if (CodigoAbrir < -1 && !Preparar) return;
    // 1, 2. The search text keeps Enter and Esc; the mode.
    if (dadosF) dadosF->KeepEnterKey = true;
    ClienteFiltro = -1;
    if (Ramo == QLatin1String("SONFE")) {
        Ramo = QStringLiteral("COMÉRCIO");
        pnlApartamentos->SetVisible(false);
        SoNFe = true;
    } else {
        SoNFe = false;
        Ramo = Empresa("EMPRESA_RAMOATIVIDADE");
    }
    const TModo modo = Modo();
    // 3, 4. Approval and direction.
    miAprovar->SetVisible(Empresa("APROVARAPRAZO") == QLatin1String("S"));
    const bool compra = principalF && principalF->PurchaseMode;
    if (!compra && modo != TModo::Generico) pnlLegenda->SetVisible(true);
    Filtros->DaDirecao(compra, modo != TModo::Generico);
    // 5, 6. Today's scope; a result of the other direction is searched again.
    SomenteHoje = true;
    if (qryLocaliza->Active() && !qryLocaliza->IsEmpty()) {
        const QString direcao = qryLocaliza->FieldByName(QStringLiteral("ENTRADA_SAIDA"))->AsString();
        if (direcao.isEmpty() || (direcao == QLatin1String("ENTRADA")) != compra) {
            ExecutaPesquisa();
            primeiraFeita_ = false;
        }
    }
    // 8. A showing after the first search, with a text and a closed result, only takes the focus.
    if (primeiraFeita_ && !edtPesquisa->Text().isEmpty() && !qryLocaliza->Active()) {
        if (CodigoAbrir != 0 && suiDBGrid1->CanFocus()) suiDBGrid1->SetFocus();
        else if (edtPesquisa->CanFocus()) edtPesquisa->SetFocus();
        return;
    }
    // 9, 10. The mode's set-up; every box ticked without a search.
    ConfiguraModo();
    if (CodigoAbrir == 0 && qryLocaliza->Active() && qryLocaliza->IsEmpty() && edtPesquisa->CanFocus())
        edtPesquisa->SetFocus();
    Filtros->MarcaStatus();
    Filtros->GrupoAtivo = true;
    Filtros->MarcaFiltro();
    // The grid's columns from the design at every showing; the saved layout follows on Timer1.
    Colunas = PesqVendaRules::ColunasProjeto();
    const QString direcao = qryLocaliza->Active() && !qryLocaliza->IsEmpty()
                                ? qryLocaliza->FieldByName(QStringLiteral("ENTRADA_SAIDA"))->AsString()
                                : QString();
    PesqVendaRules::ConfiguraColunas(Colunas, modo,
                                     PesqVendaRules::AmbienteGrade([this](const char* c) { return Empresa(c); },
                                                                   principalF && principalF->PurchaseMode, direcao,
                                                                   SoNFe));
    if (ColunaCidade && Colunas.size() > 26)
        Colunas[26] = {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 80, true};
    AplicaColunas();
    if (modo == TModo::Locacao) LeMinutos();
    // 11. The first search.
    PrimeiraPesquisa();
    // 12.
    if ((modo == TModo::Hotel || modo == TModo::Estacionamento) && suiDBGrid1->CanFocus()) suiDBGrid1->SetFocus();
    pnlBotoes->SetVisible(!(dadosF && dadosF->PerRegisterCash));
    Timer1->SetEnabled(true);
}

bool TpesqVendaF::CarregaVenda(int nota)
{
    const TModo modo = Modo();
    if (!principalF) return false;
    if (modo != TModo::Locacao && !SaleScreen::Open())
        PrincipalScreens::Open(QStringLiteral("TcadVendaF.Create"), *principalF);
    const std::unique_ptr<ISaleScreen> screen = SaleScreen::Open();
    if (!screen) return false;
    // Outside the parking mode the main window is told the document: a sale screen shown next
    // opens it instead of starting a new one.
    if (modo != TModo::Estacionamento) {
        principalF->OpenDocumentNumber = nota;
        principalF->OpenDocumentRequest = true;
    }
    // 7. An order's partial receipts, re-totalled before it is shown.
    if (qryLocaliza->FieldByName(QStringLiteral("STATUS_NOTA"))->AsString() == QStringLiteral("ORÇAMENTO"))
        PesqVendaDados::RetotalizaParcial(*db_, nota);
    screen->ShowSale(nota);
    SalesScreens::BrowserRequest().Picked = true;
    SalesScreens::BrowserRequest().PickedKey = nota;
    return true;
}

void TpesqVendaF::AbreVenda()
{
    VendaCarregada = true;
    ShowWait(QStringLiteral("Carregando venda..."));
    const TModo modo = Modo();
    const bool linha = qryLocaliza->Active() && !qryLocaliza->IsEmpty();
    // 2. Closing a parking stay asks the final value first.
    if (modo == TModo::Estacionamento && principalF && principalF->EncerrarVendaPedido) {
        if (!PrincipalScreens::Available(QStringLiteral("TcadValorFinalF"))) {
            HideWait();
            MessageDlg(QStringLiteral("A tela \"Valor Final\" ainda não está disponível."), mtInformation, {mbOK});
            return;
        }
    }
    // 3. A stay's calls posted before it is shown.
    if (modo == TModo::Hotel && linha) LigacoesDaLinha();
    const QVariant referencia = linha ? qryLocaliza->FieldByName(QStringLiteral("REFERENCIA"))->Value() : QVariant();
    if (modo == TModo::Estacionamento && principalF && principalF->EncerrarVendaPedido) {
        // Not accepted: the closing stops here.
        EntradaVeiculosRules::Request() = EntradaVeiculosRules::TRequest{referencia.isNull() ? -1 : referencia.toInt()};
        PrincipalScreens::Open(QStringLiteral("TcadValorFinalF"), *principalF);
        if (!EntradaVeiculosRules::Request().Accepted) {
            HideWait();
            return;
        }
        EntradaVeiculosRules::Request() = EntradaVeiculosRules::TRequest{};
    }
    // 4. A rental deleted through the browser is cancelled, not opened.
    if (modo == TModo::Locacao && !Filtros->Agrupado() && ExcluindoPelaPesquisa) {
        // Authorised by whoever the deletion's keypad named.
        if (!referencia.isNull() && dadosF)
            PesqVendaDados::MarcaLocacaoExcluida(*db_, referencia.toInt(), dadosF->UserCode,
                                                 dadosF->AuthorisingUserCode > 0 ? dadosF->AuthorisingUserCode
                                                                                 : dadosF->UserCode,
                                                 QDateTime::currentDateTime());
        HideWait();
        return;
    }
    // 5. The document into the sale screen.
    const bool novo = principalF && principalF->IncluirVendaPedido;
    if (!referencia.isNull() && !novo && principalF) CarregaVenda(referencia.toInt());
    // 8. The sale screen shown; the browser hidden (stand-alone) or closed.
    if (const std::unique_ptr<ISaleScreen> screen = SaleScreen::Open()) {
        screen->DisableCancel();
        screen->Present();
    }
    HideWait();
    if (principalF && principalF->BrowserOnDocument) Hide();
    else Close();
    const std::unique_ptr<ISaleScreen> screen = SaleScreen::Open();
    if (screen && principalF) {
        if (principalF->IncluirVendaPedido) screen->New();
        else if (principalF->AlterarVendaPedido || principalF->EncerrarVendaPedido) screen->Alter();
    }
}
