// The point-of-sale screen's keyboard: the two key handlers over the one key table, and the
// commands that are more than a click (the cancel is in cadVendaMercadoUCancela.cpp).

#include "core/DadosU.h"
#include "core/SenhaMasterU.h"
#include "core/controls/UCalculadora.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ControlHelpers.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FocusChain.h"
#include "platform/vcl/MutedEvent.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "pos/NfcePrint.h"
#include "pos/PosDeliveryPanel.h"
#include "pos/cadCancelaItemMercadoU.h"
#include "pos/cadSenhaPainelU.h"
#include "pos/cadUnificarMesaU.h"
#include "pos/cadVendaMercadoCabecalho.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoHooks.h"
#include "pos/cadVendaMercadoImpressao.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRules.h"
#include "pos/cadVendaMercadoRulesEstado.h"
#include "pos/cadVendaMercadoU.h"
#include "sales/SaleLines.h"
#include "sales/SalesScreens.h"

#include <QApplication>
#include <QScopeGuard>

using namespace cadVendaMercadoRules;
namespace D = cadVendaMercadoDados;
namespace P = cadVendaMercadoPlanos;

// ---- Hand-overs ------------------------------------------------------------------------------

namespace cadVendaMercadoHandOver {
TPriceTable& PriceTable()
{
    static TPriceTable t;
    return t;
}
TPartial& Partial()
{
    static TPartial p;
    return p;
}
TCheckout& Checkout()
{
    static TCheckout c;
    return c;
}
TReceivables& Receivables()
{
    static TReceivables r;
    return r;
}
} // namespace cadVendaMercadoHandOver

namespace {

namespace O = cadVendaMercadoHandOver;

QString NotAvailable(const QString& caption)
{
    return QStringLiteral("A tela \"%1\" ainda não está disponível.").arg(caption);
}

} // namespace

// ---- Key handlers -----------------------------------------------------------------------------

TFocus TcadVendaMercadoF::FocusKind() const { return FocusOfChain(vcl::FocusChain(*this)); }

namespace {

TKeyState KeyState(const TcadVendaMercadoF& f, TShiftState shift)
{
    TKeyState k;
    if (shift.Contains(ssShift)) k.Modifiers |= kmShift;
    if (shift.Contains(ssAlt)) k.Modifiers |= kmAlt;
    if (shift.Contains(ssCtrl)) k.Modifiers |= kmCtrl;
    k.Focus = f.FocusKind();
    k.CodeTyped = !f.suiEdit1->Text().trimmed().isEmpty();
    k.StockCount = f.StockCountMode;
    k.DeliveryPlaceVisible = f.Delivery->suiDBEdit4->Visible();
    k.ReopenTables = f.ReopenTables;
    // Read on every key: the two columns alone, not the sale's whole snapshot.
    const TDataSet* sale = f.tbVendaMercado;
    if (sale->Active() && !sale->IsEmpty())
        k.IdentOrTable = !sale->FieldByName(QStringLiteral("NOTA_IDENTIFICACAO"))->AsString().trimmed().isEmpty() ||
                         sale->FieldByName(QStringLiteral("NOTA_MESA"))->AsInteger() != 0;
    return k;
}

} // namespace

void TcadVendaMercadoF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    TKeyState k = KeyState(*this, Shift);
    k.Key = Key;
    const TCommand c = KeyDownCommand(k);
    if (c == TCommand::None) return;
    Key = 0;
    RunCommand(c);
}

void TcadVendaMercadoF::FormKeyPress(TObject*, QChar& Key)
{
    // Alt with a letter comes as a menu key on the desktop; the handler sees the modifier here
    // (the shift is in the character).
    TKeyState k = KeyState(*this, ShiftStateFromQt(QApplication::keyboardModifiers()) >> ssShift);
    k.Char = Key;
    const TCommand c = KeyPressCommand(k);
    if (c == TCommand::None) return;
    if (c != TCommand::DigitFocus) Key = QChar();
    RunCommand(c);
}

// ---- Side buttons ------------------------------------------------------------------------------

void TcadVendaMercadoF::WireKeyButtons()
{
    // The function keys: the focus back to the entry fields, then the key.
    const std::pair<TSpeedButton*, Word> functionKeys[] = {
        {FlatButton4, VK_F4}, {FlatButton5, VK_F5}, {FlatButton6, VK_F6}, {FlatButton7, VK_F7}, {FlatButton10, VK_F10}};
    for (const auto& [b, vk] : functionKeys) {
        b->OnClick = [this, key = vk](TObject*) {
            if (dadosF) dadosF->KeepEnterKey = false;
            ReturnFocus();
            Word k = key;
            FormKeyDown(this, k, {});
        };
    }
    // The letters, beside the picture buttons of the left panel: each types its caption.
    for (TSpeedButton* b : {FlatButton13, FlatButton11, FlatButton15, FlatButton25, FlatButton16, FlatButton36,
                            FlatButton12, FlatButton14, FlatButton37, FlatButton24})
        b->OnClick = [this, c = b->Caption().at(0)](TObject*) {
            QChar k = c;
            FormKeyPress(this, k);
        };
    // The item cancellation of the lines of the sale.
    FlatButton23->OnClick = [this](TObject*) {
        if (Bloqueado()) return;
        if (!tbItens->Active() || tbItens->IsEmpty()) return;
        cadCancelaItemMercado::Request() = {};
        if (AbreTela(QStringLiteral("TcadCancelaItemMercadoF"), QStringLiteral("Cancelar Itens"))) ReloadSale();
        suiEdit1->SetFocus();
        suiEdit1->SetColor(clYellow);
    };
    FlatButton17->OnClick = [this](TObject*) { apertabarra(); };
}

// ---- Shared steps -----------------------------------------------------------------------------

bool TcadVendaMercadoF::Direito(const QString& right, const QString& title)
{
    if (UserRight(right) == QLatin1String("S")) return true;
    if (dadosF) dadosF->AuthorisingUserCode = 0;
    TDialogMark mark(*this);
    return !PrincipalHooks::Keypad()(right, title);
}

bool TcadVendaMercadoF::SenhaMaster(const QString& right)
{
    if (!right.isEmpty() && UserRight(right) == QLatin1String("S")) return true;
    TDialogMark mark(*this);
    return SenhaMaster::Ask(*BancoDefault, QStringLiteral("Senha master"), QStringLiteral("SENHA INVÁLIDA!")) ==
           SenhaMaster::TResult::Granted;
}

bool TcadVendaMercadoF::AbreTela(const QString& screenClass, const QString& caption)
{
    TDialogMark mark(*this);
    const SalesScreens::TSaleScreenFromPos fromPos(screenClass == QLatin1String("TcadVendaF"));
    if (principalF && PrincipalScreens::Available(screenClass)) return PrincipalScreens::Open(screenClass, *principalF);
    MessageDlg(NotAvailable(caption), mtInformation, {mbOK});
    return false;
}

void TcadVendaMercadoF::ClicaBotao(TControl* button)
{
    if (button->Enabled()) button->Click();
}

// ---- Commands ---------------------------------------------------------------------------------

void TcadVendaMercadoF::RunCommand(TCommand command)
{
    switch (command) {
    case TCommand::None: break;
    case TCommand::Blocked: Bloqueado(); break;
    case TCommand::FocusIdentification: suiDBEdit3->SetFocus(); break;
    case TCommand::FocusDeliveryPlace: Delivery->suiDBEdit4->SetFocus(); break;
    case TCommand::Scale:
        lblStatus->SetVisible(false);
        AbreTela(QStringLiteral("TcadBalancaF"), QStringLiteral("Balança"));
        break;
    case TCommand::Shortcuts: AbreTela(QStringLiteral("TcadAtalhosF"), QStringLiteral("Teclas de Atalho")); break;
    case TCommand::Identify:
        ClicaBotao(Panel27->Visible() ? Delivery->FlatButton22 : FlatButton3);
        ReturnFocus();
        break;
    case TCommand::Fingerprint: ClicaBotao(FlatButton2Digital); break;
    case TCommand::Receivables: ContasReceber(); break;
    case TCommand::Calculator: {
        TDialogMark mark(*this);
        TcadCalculadoraF calc(this);
        calc.ShowModal();
        break;
    }
    case TCommand::PartialPayment: RecebimentoParcial(); break;
    case TCommand::PrintF7: ImprimeF7(); break;
    case TCommand::PrintF10: ImprimeF10(); break;
    case TCommand::ChangeOperator: TrocaOperador(); break;
    case TCommand::ProductSearch: PesquisaProduto(); break;
    case TCommand::DigitFocus: ReturnFocus(); break;
    case TCommand::Park: apertabarra(); break;
    case TCommand::CreditTopUp:
        ClicaBotao(FlatButton1);
        ReturnFocus();
        break;
    case TCommand::PriceTable: TabelaPreco(); break;
    case TCommand::TablesMap: MapaMesas(); break;
    case TCommand::FullSaleScreen: ClicaBotao(FlatButton9); break;
    case TCommand::PriceCheck: ClicaBotao(FlatButton8); break;
    case TCommand::CallRequest: SolicitaFiscal(); break;
    case TCommand::Merge: UnificaMesas(); break;
    case TCommand::Drawer: AbreGaveta(); break;
    case TCommand::TicketReprint:
        cadCancelaItemMercado::Request() = {true, false, false};
        if (AbreTela(QStringLiteral("TcadCancelaItemMercadoF"), QStringLiteral("Cancelar Itens"))) {
            ReturnFocus();
            ReloadSale();
        }
        break;
    case TCommand::SendTickets: ImprimeFichas(); break;
    case TCommand::PrinterSettings: ConfiguraImpressoras(); break;
    case TCommand::CloseSale: FechaVenda(); break;
    case TCommand::CancelSale: CancelaVenda(); break;
    case TCommand::CloseScreen: {
        // A letter typed by mistake must not end the screen: the question takes the keys that follow.
        if (ShowDialog(QStringLiteral("Deseja fechar a tela de vendas?"), mtConfirmation, {mbYes, mbNo}, QString(),
                       {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}}, mbNo) != mrYes) {
            ReturnFocus();
            break;
        }
        if (dadosF) dadosF->KeepEnterKey = false;
        Close();
        break;
    }
    case TCommand::CashMovement: MovimentoCaixa(); break;
    case TCommand::CancelItems: CancelaItens(false); break;
    case TCommand::ChangeItems: CancelaItens(true); break;
    case TCommand::ReopenTables: {
        ReopenTables = false;
        QChar m(QLatin1Char('M'));
        FormKeyPress(this, m);
        break;
    }
    }
}

void TcadVendaMercadoF::FechaVenda()
{
    CancelPendingLine();
    if (tbVendaMercado->Active() && tbVendaMercado->State() == dsBrowse && !tbVendaMercado->IsEmpty())
        tbVendaMercado->Edit();
    lblStatus->SetVisible(false);
    const P::TScreenSale sale = ScreenSale();
    if (sale.Total == rtl::Currency(0)) return;
    NextCustomer = sale.Customer.value_or(0);
    O::Checkout() = {.Customer =
                         NextCustomer == -1 ? Empresa(QStringLiteral("EMPRESA_COD_CONSUMIDOR")).toInt() : NextCustomer};
    // The withdrawal check reads no line: the handler may stay off until the end.
    const vcl::TMutedEvent detached(dsVendamercadoitem->OnDataChange);
    if (AbreTela(QStringLiteral("TcadFecharVendaF"), QStringLiteral("Fechar Venda"))) VerificaRetirada();
}

void TcadVendaMercadoF::RecebimentoParcial()
{
    if (ScreenSale().Total <= rtl::Currency(0)) return;
    PartialAmount = 0;
    O::Partial() = {};
    if (!AbreTela(QStringLiteral("TcadRecebParcialF"), QStringLiteral(" Parcial"))) return;
    PartialAmount = O::Partial().Amount;
    if (!(PartialAmount > rtl::Currency(0) || O::Partial().FullPayment)) return;
    CancelPendingLine();
    O::Checkout() = {.Customer = ScreenSale().Customer.value_or(0), .HideNoCharge = true};
    if (!AbreTela(QStringLiteral("TcadFecharVendaF"), QStringLiteral("Fechar Venda"))) return;
    const int sale = CurrentSale();
    if (O::Checkout().Paid) {
        try {
            SaleLines::MarkPaid(*BancoDefault, O::Partial().PaidLines, O::Checkout().ReceiptCode);
        } catch (const std::exception& e) {
            ShowDialog(QString::fromUtf8(e.what()), mtError);
        }
    }
    if (tbVendaMercado->State() == dsEdit || tbVendaMercado->State() == dsInsert) tbVendaMercado->Cancel();
    ReloadSale(sale);
    vcl::SetColors(suiEdit1, clYellow, clBlack);
}

void TcadVendaMercadoF::ContasReceber()
{
    if (!Direito(QStringLiteral("RECEBER"), QStringLiteral("CONTAS A RECEBER"))) return;
    if (dadosF) dadosF->KeepEnterKey = false;
    if (!principalF || !PrincipalScreens::Available(QStringLiteral("TcadConsultaReceberF"))) {
        AbreTela(QStringLiteral("TcadConsultaReceberF"), QStringLiteral("Contas a Receber"));
    } else {
        O::Receivables() = {};
        if (AbreTela(QStringLiteral("TcadBuscaClienteF"), QStringLiteral("Busca Clientes")) &&
            O::Receivables().Customer != -1) {
            NextCustomer = O::Receivables().Customer;
            SalesScreens::ConsoleRequest() = cadVendaMercadoCabecalho::CustomerConsole(*BancoDefault, NextCustomer);
            O::Receivables().CustomerText = SalesScreens::ConsoleRequest().CustomerText;
            AbreTela(QStringLiteral("TcadConsultaReceberF"), QStringLiteral("Contas a Receber"));
        }
    }
    NextCustomer = -1;
    if (dadosF) dadosF->KeepEnterKey = true;
    ReturnFocus();
}

void TcadVendaMercadoF::ImprimeF7()
{
    if (principalF) {
        principalF->ImprimirVenda = false;
        principalF->ImprimirDuasVias = false;
    }
    const int mode = dadosF ? dadosF->F7PrintLayout : 0;
    if (mode == 0) {
        cadVendaMercadoEstado::ReprintBill(*this, CurrentSale());
        CupomNaoFiscal();
        ReprintRunning = false;
        return;
    }
    if (principalF) ImprimeNaTelaVendas(mode == 1 ? principalF->ImprimirVenda : principalF->ImprimirDuasVias);
}

void TcadVendaMercadoF::ImprimeNaTelaVendas(bool& layout)
{
    layout = true;
    LookupSaleNumber = CurrentSale();
    AbreTela(QStringLiteral("TcadVendaF"), QStringLiteral("Vendas"));
    layout = false;
}

void TcadVendaMercadoF::ImprimeF10()
{
    SetActiveControl(nullptr);
    const TReprintF10 reprint =
        cadVendaMercadoImpressao::StationReprint([this](const QString& c) { return Station(c); }, Label35->Visible(),
                                                 Empresa(QStringLiteral("EMPRESA_FICHACOMANDA")));
    if (reprint == TReprintF10::InvoiceA4) {
        if (const D::TStationSale last = D::LastInvoicedSale(*BancoDefault); last.Sale > 0) {
            QString error;
            TDialogMark mark(*this);
            if (!relNFCe::PrintSale(last.Sale, last.Customer, error)) MessageDlg(error, mtError, {mbOK});
        }
    } else if (reprint == TReprintF10::OpenTickets) {
        cadVendaMercadoEstado::ReprintTickets(*this, CurrentSale());
        if (principalF) {
            principalF->FiscalCouponRequested = false;
            principalF->ReceiptRequested = false;
        }
        MandaImprimir();
        VerificaNaoImpresso();
    } else if (reprint == TReprintF10::LastSale) {
        // This station's own last finished sale, also when registers share their tables.
        if (const D::TStationSale last = D::LastStationSale(*BancoDefault, StationEcf()); last.Sale > 0) {
            cadVendaMercadoEstado::ReprintLastSale(*this, last.Sale, last.Issued);
            MandaImprimir();
        }
    } else if (principalF) {
        ImprimeNaTelaVendas(principalF->ImprimirVenda);
    }
    Show();
    parafrente->SetEnabled(true);
    ReturnFocus();
}

void TcadVendaMercadoF::TrocaOperador()
{
    if (!principalF) return;
    if (dadosF) {
        dadosF->ReloginPending = true;
        dadosF->KeepEnterKey = false;
    }
    {
        TDialogMark mark(*this);
        principalF->ClickIfEnabled(principalF->suiButton43);
    }
    // The start-up again, for the new operator (his name, rights and cash session).
    FormPaint(this);
    if (dadosF) dadosF->KeepEnterKey = true;
    ColocaChave();
}

void TcadVendaMercadoF::PesquisaProduto()
{
    SearchFromKeyboard = true;
    const auto reset = qScopeGuard([this] { SearchFromKeyboard = false; });
    suiEdit1DblClick(suiEdit1);
}

void TcadVendaMercadoF::TabelaPreco()
{
    O::PriceTable() = cadVendaMercadoCabecalho::CodePriceTable(
        *BancoDefault, suiEdit1->Text(), CustomerPriceList ? ScreenSale().Customer.value_or(0) : 0, LineSettings(),
        LineStation());
    AbreTela(QStringLiteral("TcadMultiplicaF"), QStringLiteral("Tabela de preço"));
}

void TcadVendaMercadoF::MapaMesas()
{
    SetActiveControl(nullptr);
    if (tbVendaMercado->Active() && tbVendaMercado->State() == dsEdit) tbVendaMercado->Post();
    lblStatus->SetVisible(false);
    if (const P::TScreenSale sale = ScreenSale(); sale.Row) LastTable = sale.Shown.Table;
    AbreTela(QStringLiteral("TcadMesasF"), QStringLiteral("Mesas"));
    if (dadosF) dadosF->KeepEnterKey = true;
    ReturnFocus();
}

void TcadVendaMercadoF::SolicitaFiscal()
{
    const QString folder = CallFolder(dadosF ? dadosF->ServerHost : QString(), dadosF ? dadosF->ServerName : QString());
    const QString local = win::MapFolder(folder, true);
    if (local.isEmpty()) {
        ShowDialog(QStringLiteral("Não foi possível criar a pasta ") + folder, mtError);
        return;
    }
    QString line = CallLine(CashNumber());
    if (CallThroughPanel(LineOfBusiness())) {
        cadSenhaPainel::LastResult() = {};
        const bool opened = AbreTela(QStringLiteral("TcadSenhaPainelF"), QStringLiteral("Senha Painel"));
        if (!opened || !cadSenhaPainel::LastResult().Confirmed) {
            suiEdit1->SetColor(clYellow);
            return;
        }
        line = cadSenhaPainel::LastResult().Message;
    }
    D::PrependCall(local + QStringLiteral("fala.txt"), line);
    ShowDialog(QStringLiteral("Solicitação enviada com sucesso!"), mtInformation);
    ReturnFocus();
}

void TcadVendaMercadoF::UnificaMesas()
{
    {
        TDialogMark mark(*this);
        TcadUnificarMesaF chooser(*this, this);
        chooser.ShowModal();
    }
    if (dadosF) dadosF->KeepEnterKey = true;
    if (UnifyByComanda) {
        TDialogMark mark(*this);
        QString typed;
        if (!InputQuery(QStringLiteral("Atenção"), QStringLiteral("Número da Comanda"), typed,
                        {{mbOK, QStringLiteral("C&onfirmar")}, {mbCancel, QStringLiteral("&Cancelar")}}))
            return;
        if (const std::optional<qint64> comanda = cadVendaMercadoCabecalho::MergeComanda(typed)) Unifica(*comanda);
        return;
    }
    if (UnifyByName) ClicaBotao(FlatButton3);
    else if (UnifyByFingerprint) ClicaBotao(FlatButton2Digital);
}

void TcadVendaMercadoF::AbreGaveta()
{
    if (Station(QStringLiteral("ECF_GAVETAFISCAL")) == QLatin1String("S")) return;
    if (Station(QStringLiteral("ECF_GAVETASENHA")) == QLatin1String("S") && !SenhaMaster()) return;
    if (principalF) principalF->Timer1->SetEnabled(true);
    ReturnFocus();
}

void TcadVendaMercadoF::CancelaItens(bool changeMode)
{
    const QString right = QStringLiteral("USUARIOS_MERC_CANCELARITEM");
    if (!(changeMode ? SenhaMaster(right) : Direito(right, QStringLiteral("CANCELAR ITENS")))) return;
    lblStatus->SetVisible(false);
    if (!tbVendaMercado->Active()) tbVendaMercado->Open();
    if (!tbItens->Active() && CurrentSale() > 0) tbItens->Open();
    if (dadosF) dadosF->KeepEnterKey = false;
    CancelPendingLine();
    const bool lines = tbItens->Active() && !tbItens->IsEmpty();
    if (lines) {
        if (!changeMode && dadosF) {
            dadosF->CancelReason.clear();
            const std::optional<QString> reason = PedeMotivo();
            if (!reason) return;
            dadosF->CancelReason = *reason;
        }
        cadCancelaItemMercado::Request() = {false, false, changeMode};
        AbreTela(QStringLiteral("TcadCancelaItemMercadoF"), QStringLiteral("Cancelar Itens"));
    }
    if (!tbItens->Active() && CurrentSale() > 0) tbItens->Open();
    if (dadosF) dadosF->KeepEnterKey = true;
    ReturnFocus();
    if (changeMode && ReopenTables) {
        RunCommand(TCommand::ReopenTables);
    } else if (!changeMode) {
        suiEdit1->SetColor(clYellow);
    }
}

void TcadVendaMercadoF::ImprimeFichas()
{
    Closing = true;
    ReturnFocus();
    if (dadosF)
        if (const std::optional<bool> one = cadVendaMercadoEstado::TicketsOnOnePrinter(
                *this, dadosF->SinglePrinter, DBRadioGroup1->ItemIndex(),
                !print::NoReceiptPrinter(Station(QStringLiteral("ECF_IMPRESSORA_ENTREGA")))))
            dadosF->SinglePrinter = *one;
    LookupBySale = true;
    LookupSaleNumber = CurrentSale();
    cadCancelaItemMercado::Request() = {true, true, false};
    AbreTela(QStringLiteral("TcadCancelaItemMercadoF"), QStringLiteral("Imprime Ficha"));
    LookupBySale = false;
    Closing = false;
}

void TcadVendaMercadoF::ConfiguraImpressoras()
{
    if (!(dadosF && dadosF->IsSupervisor)) {
        TDialogMark mark(*this);
        if (SenhaMaster::Ask(*BancoDefault) != SenhaMaster::TResult::Granted) return;
    }
    lblStatus->SetVisible(false);
    if (!AbreTela(QStringLiteral("TcadECFF"), QStringLiteral("Impressoras"))) return;
    if (dadosF) dadosF->ReopenECF();
    ListaAdmCartao();
    VerificaRetirada();
    if (dadosF) dadosF->KeepEnterKey = true;
}

void TcadVendaMercadoF::MovimentoCaixa()
{
    if (!Direito(QStringLiteral("CAIXA"), QStringLiteral("CAIXA PDV"))) return;
    Panel37->SetCaption(QStringLiteral("Movimento de caixa"));
    auto& marks = cadVendaMercadoHandOver::Register();
    marks.FromPos = true;
    const bool opened = AbreTela(QStringLiteral("TcadCaixaNovoF"), QStringLiteral("Caixa"));
    marks.FromPos = false;
    if (!opened) return;
    Panel37->SetCaption(QStringLiteral("Verificando se precisa ser feita retirada"));
    // A register the screen saw closed stays closed here, whatever the open-shift look finds.
    if (cadVendaMercadoEstado::RegisterLeft(*this, marks)) Panel36->SetVisible(true);
    else VerificaCaixaAberto();
    ApplyLook(P::CashLook(CashClosed ? P::TCashMark::MovedClosed : P::TCashMark::MovedOpen));
    if (!CashClosed) VerificaRetirada();
    Panel37->SetVisible(false);
    if (dadosF) dadosF->KeepEnterKey = true;
    if (suiDBEdit1->Text().isEmpty()) ReturnFocus();
}
