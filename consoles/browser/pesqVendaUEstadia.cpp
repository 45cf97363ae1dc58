// The stay actions of the browser that open the other areas' dialogs by name: "Alterar Data
// Entrada", "Troca de apartamento", the parking menu's entry edit and tickets; the calls of a
// stay posted when it is opened, and the timer's Esc. What they hand over lives in
// services/stays/StaysHandover; the writes are the daily pass's and the sale document's.
#include "consoles/browser/PesqVendaDiariasGrava.h"
#include "consoles/browser/PesqVendaLigacoes.h"
#include "consoles/browser/PesqVendaLinhas.h"
#include "consoles/browser/PesqVendaUnidades.h"
#include "consoles/browser/pesqVendaU.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SalesScreens.h"
#include "services/stays/SaleDocumentStayCharges.h"
#include "services/stays/StaysHandover.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

namespace U = PesqVendaRules;

// The name under which the room change screen is looked up. The availability test, the hint and
// the opening all use it, so the button is enabled for the same screen it opens.
const QString kTelaTrocaApto = QStringLiteral("TcadTrocaAptoF");

// The legend's colours, in the order of the state boxes: orange, lime, yellow, red, blue and
// light cyan twice.
const TColor kCoresLegenda[] = {0x0080FF, clLime, clYellow, clRed, clBlue, 0xFFFFE0, 0xFFFFE0};

// One wording for a screen that cannot be opened, used both as a message and as the button's hint.
QString Indisponivel(const QString& titulo)
{
    return QStringLiteral("A tela \"%1\" ainda não está disponível.").arg(titulo);
}

} // namespace

// Opens a screen by its registered name and returns what Open returns. When the name is not
// available or there is no main form, the user is told and the result is false, so callers must
// not read a handover result after false.
bool TpesqVendaF::AbreTelaEstadia(const QString& tela, const QString& titulo)
{
    if (principalF && PrincipalScreens::Available(tela)) return PrincipalScreens::Open(tela, *principalF);
    MessageDlg(Indisponivel(titulo), mtInformation, {mbOK});
    return false;
}

void TpesqVendaF::CriaAcoesEstadia()
{
    btnTrocaApto = new TButton(pnlBotoes);
    btnTrocaApto->SetName(QStringLiteral("btnTrocaApto"));
    btnTrocaApto->SetCaption(QStringLiteral("Troca de apartamento"));
    btnTrocaApto->SetVisible(false);
    btnTrocaApto->OnClick = [this](TObject*) { TrocaApartamento(); };
    miDataEntradaHotel = pmHotel->Add(QStringLiteral("Alterar Data de Entrada"));
    miDataEntradaHotel->OnClick = [this](TObject*) { AlterarDataEntrada(); };
    miEntradaSaidaHospede = pmHotel->Add(QStringLiteral("Entrada/Saída Hóspede"));
    miCorrigirValores = pmHotel->Add(QStringLiteral("Corrigir Valores"));
    // These two entries and "Alterar Consumo" only click buttons of the browser, so whatever
    // handler those buttons carry decides what happens.
    for (TMenuItem* mi : {miEntradaSaidaHospede, miCorrigirValores})
        mi->OnClick = [this](TObject*) { btnContasReceber->Click(); };
    miAlterarConsumo = pmHotel->Add(QStringLiteral("Alterar Consumo"));
    miAlterarConsumo->OnClick = [this](TObject*) { btnOutrosServicos->Click(); };
    // The parking entries are taken by position, so the menu must already hold them as its first
    // three items. An item inserted ahead of them would shift which one is hidden or wired.
    miAlterarEntrada = pmEstacionamento->Items()->Items(0);
    miImprimirEntrada = pmEstacionamento->Items()->Items(1);
    miImprimirFichaVazia = pmEstacionamento->Items()->Items(2);
    miImprimirEntrada->SetVisible(false);
    miImprimirFichaVazia->SetVisible(false);
    // The handler already on the menu is copied and called first; assigning OnPopup without this
    // would drop whatever it does at each opening.
    const TNotifyEvent antes = pmEstacionamento->OnPopup;
    pmEstacionamento->OnPopup = [this, antes](TObject* sender) {
        if (antes) antes(sender);
        miAlterarEntrada->SetVisible(Modo() == U::TModo::Estacionamento);
    };
}

// Puts one 12-pixel colour square inside the right end of each state box: a box at x 10 and 100
// wide gets its square at x 94. The boxes must exist by now, and there may be no more of them than
// colours in kCoresLegenda.
void TpesqVendaF::LigaLegenda()
{
    const auto& estados = Filtros->cbEstados;
    for (size_t i = 0; i < estados.size(); ++i) {
        TPanel* cor = new TPanel(this);
        cor->SetName(QStringLiteral("pnlCorLegenda%1").arg(i + 1));
        cor->SetBounds(estados[i]->x() + estados[i]->width() - 16, estados[i]->y() + 4, 12, 12);
        cor->SetColor(kCoresLegenda[i]);
        cor->SetVisible(false);
        CoresLegenda[i] = cor;
    }
}


// "Troca de apartamento" follows the row: an order's, once its screen exists.
void TpesqVendaF::TrocaAptoDaLinha()
{
    btnTrocaApto->SetEnabled(LinhaOrcamento() && PrincipalScreens::Available(kTelaTrocaApto));
}

// Applies what depends on the mode to the stay controls. The colour squares are used without a
// null test, so LigaLegenda must have run before.
void TpesqVendaF::AcoesEstadiaDoModo()
{
    const bool hotel = Modo() == U::TModo::Hotel;
    for (TPanel* cor : CoresLegenda) cor->SetVisible(Modo() == U::TModo::Locacao);
    btnTrocaApto->SetVisible(hotel);
    const bool pronta = PrincipalScreens::Available(kTelaTrocaApto);
    // Visibility follows the mode, while whether the button can be used follows the row; that half
    // is shared with BotoesDaLinha, which repeats it whenever the row changes.
    TrocaAptoDaLinha();
    btnTrocaApto->SetHint(pronta ? QString() : Indisponivel(QStringLiteral("Troca de Apartamento")));
    // In container mode the button is "Contas a Receber", the console's, not a stay screen.
    if (Modo() == U::TModo::Locacao) {
        btnContasReceber->SetEnabled(true);
        btnContasReceber->SetHint(QString());
    }
}

void TpesqVendaF::AlterarDataEntrada()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    // Taken as a copy before the dialog and the daily pass, so the sale and item numbers used
    // below do not depend on where the cursor stands later.
    const PesqVendaReceber::TLinha l = LinhaReceber();
    StaysScreens::TEntryDates& d = StaysScreens::EntryDates();
    // An open stay's row carries its arrival in NOTA_DT_ENTRADA and its departure in DT_VENDA.
    d.Confirmed = false;
    d.Entry = l.NotaDtEntrada;
    d.Departure = U::SaidaTrocaEntrada(l.NotaDtEntrada, l.DtVenda);
    const bool aberta = AbreTelaEstadia(QStringLiteral("TcadTrocaDataEntradaF"), QStringLiteral("Data da Entrada"));
    const bool confirmada = aberta && d.Confirmed && d.Entry.isValid();
    // The answer is copied out before the shared object is reset. The reset comes ahead of the
    // test, so a cancelled dialog leaves no dates behind either.
    const U::TTrocaEntrada troca{d.Entry, d.Departure};
    d = StaysScreens::TEntryDates{};
    if (!confirmada) return;

    // The new moments and the row's keys are set before the click that starts the daily pass, with
    // SomenteUm on only around it. They are cleared at the end, so that a later refresh does not
    // apply this stay's change again.
    TrocaEntrada = troca;
    ReferenciaSalva = QString::number(l.Referencia);
    ItemSalvo = QString::number(l.Item);
    SomenteUm = true;
    btnAtualizarDiarias->Click();
    SomenteUm = false;
    // Finds the stay again by sale and item together, since the sale number alone does not tell
    // the items of one sale apart.
    qryLocaliza->Locate(QStringLiteral("REFERENCIA;COD_VENDAITEM"),
                        QVariantList{qlonglong(l.Referencia), qlonglong(l.Item)});
    try {
        SaleDocumentSave::ClearTransmitted(*db_, l.Referencia);
    } catch (const std::exception&) {
        // Only a hint to the web synchronisation: the new moments stand without it.
    }
    ReferenciaSalva.clear();
    ItemSalvo.clear();
    TrocaEntrada.reset();
}

void TpesqVendaF::TrocaApartamento()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    const int venda = LinhaReceber().Referencia;
    // The room comes from the database by sale number, not from the grid's row. A sale without a
    // room line ends the action without a message.
    const std::optional<U::TLinhaApartamento> apto = U::LinhaApartamento(*db_, venda);
    if (!apto) return;
    // The request is passed through a shared object, filled before the screen opens and emptied
    // straight after, whether or not it opened.
    StaysScreens::RoomChange() = {QString::number(apto->Apto), apto->Apto, venda, apto->Item};
    const bool aberta = AbreTelaEstadia(kTelaTrocaApto, QStringLiteral("Troca de Apartamento"));
    StaysScreens::RoomChange() = {};
    if (!aberta) return;
    AbreUnidades();
    ExecutaPesquisa();
}

// Posts the calls of the current stay. Failures are shown and go no further, so a problem with the
// calls does not stop whatever called this method.
void TpesqVendaF::LigacoesDaLinha()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    const PesqVendaReceber::TLinha l = LinhaReceber();
    TField* bo = qryLocaliza->FindField(QStringLiteral("BO_ORCAMENTO"));
    try {
        const U::TPostagemLigacoes r =
            U::PostaLigacoes(*db_, {l.Referencia, l.Item, bo ? bo->AsString() : QString(), l.NotaDtEntrada},
                             Empresa("EMPRESA_CAMINHO_CENTRAL"));
        if (r.Ignoradas > 0) MessageDlg(U::MsgLinhasIgnoradas(r.Ignoradas), mtInformation, {mbOK});
    } catch (const std::exception& e) {
        // The library's own exceptions carry their text as a QString; others give only what(),
        // which is read as UTF-8.
        const auto* x = dynamic_cast<const rtl::Exception*>(&e);
        MessageDlg(QStringLiteral("Ligações da estadia %1: ").arg(l.Referencia) +
                       (x ? x->Message() : QString::fromUtf8(e.what())),
                   mtError, {mbOK});
    }
}

// Two ways to the receivables: when the browser was called from an existing receivables screen,
// that one is reloaded and the browser closes; otherwise a request is built from the query and the
// screen is opened by name.
void TpesqVendaF::ContasReceberLocacao(bool ctrl)
{
    if (dadosF) dadosF->KeepEnterKey = false;
    if (Autoriza(QStringLiteral("RECEBER"), QStringLiteral("CONTAS A RECEBER")) == 0) return;
    if (DoContasReceber && cadConsultaReceberF) {
        cadConsultaReceberF->Recarrega();
        Close();
        return;
    }
    // The request is built before the screen opens, because the screen can only find it there, and
    // cleared on return so that another opening does not pick up this row.
    SalesScreens::ConsoleRequest() = PesqVendaLinhas::PedidoContasReceber(*qryLocaliza, ctrl);
    AbreTelaEstadia(QStringLiteral("TcadConsultaReceberF"), QStringLiteral("Contas a Receber"));
    SalesScreens::ConsoleRequest() = {};
    if (suiDBGrid1->CanFocus()) suiDBGrid1->SetFocus();
}

void TpesqVendaF::EscDoTimer()
{
    // Only to an open popup: the browser's own Esc would close the browser.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        // sendEvent delivers before it returns, so an event on the stack is enough; a posted one
        // would have to outlive this method.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(popup, &esc);
    }
}
