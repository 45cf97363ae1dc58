/*
 * Shows the winner's prize and balances and lets the operator settle them from one window.
 * FormShow reads the customer's standing and the slot into fields, captions and enabled buttons.
 * The settlement clicks check those fields, ask for an amount or a confirmation where needed, and
 * hand the work to cadGanhadorRules through Step, which ends in FormShow again. FormShow does not
 * load CodCliente, Posicao or DebitoAtual, so they must be set before the form is shown. Encerrado
 * and SemAcertar tell how the match was ended.
 */
#include "leisure/pontinho/cadGanhadorU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "leisure/pontinho/PontinhoMesa.h"
#include "leisure/pontinho/cadPontinhoLook.h"
#include "leisure/pontinho/cadValorBuyinU.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SalesScreens.h"

using namespace cadGanhadorRules;
using cadPontinhoRules::MoneyText;
using rtl::Currency;

namespace {

// Builds an opaque label of fixed size: with AutoSize off, the bounds hold whatever caption is
// written later, and the background has to be given to match the form or panel beneath.
TLabel* Label(QWidget* parent, const QString& name, const QString& caption, QRect at, int pixels, TColor text,
              TColor back)
{
    auto* l = new TLabel(parent);
    l->SetName(name);
    l->SetCaption(caption);
    l->SetAutoSize(false);
    l->SetTransparent(false);
    l->SetColor(back);
    l->Font().SetColor(text);
    l->SetBounds(at.x(), at.y(), at.width(), at.height());
    cadPontinhoLook::Bold(l, pixels);
    return l;
}

TButton* Button(QWidget* parent, const QString& name, const QString& caption, QRect at, int pixels)
{
    auto* b = new TButton(parent);
    b->SetName(name);
    b->SetCaption(caption);
    b->SetBounds(at.x(), at.y(), at.width(), at.height());
    cadPontinhoLook::Bold(b, pixels);
    return b;
}

// Builds a money field for display: it is disabled and FormShow fills it. Amounts to pay or to
// leave as credit are entered in TcadValorBuyinF instead.
TFlatEdit* Money(QWidget* parent, const QString& name, QRect at)
{
    auto* e = new TFlatEdit(parent);
    e->SetName(name);
    e->SetMirav_Tipo(Tmiravtipo::Moeda);
    e->SetText(QStringLiteral("0,00"));
    e->SetBounds(at.x(), at.y(), at.width(), at.height());
    e->SetEnabled(false);
    cadPontinhoLook::Bold(e, 19);
    return e;
}

} // namespace

TcadGanhadorF::TcadGanhadorF(QWidget* owner, TPontinhoMesa* table) : TForm(owner), table_(table)
{
    setObjectName(QStringLiteral("cadGanhadorF"));
    SetCaption(QStringLiteral("Fim de Jogo"));
    SetPosition(poScreenCenter);
    SetClientSize(720, 560);
    SetBorderStyle(bsSingle);
    SetColor(cadPontinhoLook::kScreen);
    const TColor screen = cadPontinhoLook::kScreen;

    Label1 = Label(this, QStringLiteral("Label1"), QStringLiteral("GANHADOR"), {12, 8, 696, 60}, 48, clBlack, screen);
    Label1->SetAlignment(taCenter);
    Label2 = Label(this, QStringLiteral("Label2"), QStringLiteral("NOME DO JOGADOR"), {12, 72, 696, 44}, 32, clBlack,
                   screen);
    Label2->SetAlignment(taCenter);

    // The settlement area, from top 191, covered by "Negociar Prêmio" until it is pressed.
    Label3 =
        Label(this, QStringLiteral("Label3"), QStringLiteral("Débito Atual"), {12, 195, 200, 26}, 19, clBlack, screen);
    FlatEdit1 = Money(this, QStringLiteral("FlatEdit1"), {220, 191, 150, 34});
    FlatButton1 = Button(this, QStringLiteral("FlatButton1"), QStringLiteral("Abater"), {380, 191, 100, 34}, 16);
    Label5 = Label(this, QStringLiteral("Label5"), QStringLiteral("Valor Abatido: 0,00"), {490, 195, 218, 26}, 16,
                   clBlack, screen);
    Label4 = Label(this, QStringLiteral("Label4"), QStringLiteral("Contas À prazo:"), {12, 239, 200, 26}, 19, clBlack,
                   screen);
    FlatEdit2 = Money(this, QStringLiteral("FlatEdit2"), {220, 235, 150, 34});
    FlatButton5 = Button(this, QStringLiteral("FlatButton5"), QStringLiteral("Abater"), {380, 235, 100, 34}, 16);
    Label6 = Label(this, QStringLiteral("Label6"), QStringLiteral("Valor Abatido: 0,00"), {490, 239, 218, 26}, 16,
                   clBlack, screen);
    FlatButton2 = Button(this, QStringLiteral("FlatButton2"), QStringLiteral("Ver Débitos"), {220, 279, 260, 34}, 16);
    Label7 = Label(this, QStringLiteral("Label7"), QStringLiteral("Crédito Disponível: 0,00"), {12, 327, 468, 26}, 19,
                   clBlack, screen);
    FlatButton3 = Button(this, QStringLiteral("FlatButton3"), QStringLiteral("Pagar Prêmio"), {12, 367, 230, 44}, 19);
    FlatButton4 =
        Button(this, QStringLiteral("FlatButton4"), QStringLiteral("Deixar Crédito"), {250, 367, 230, 44}, 19);
    Label8 = Label(this, QStringLiteral("Label8"), QStringLiteral("Crédito Deixado: 0,00"), {490, 363, 218, 24}, 16,
                   clBlack, screen);
    Label9 = Label(this, QStringLiteral("Label9"), QStringLiteral("Prêmio Pago: 0,00"), {490, 389, 218, 24}, 16,
                   clBlack, screen);

    // Created after the settlement controls as their sibling, so it lies over them. It spans 191
    // to 421 and the lowest control beneath ends at 413; one placed further down would show before
    // "Negociar Prêmio" is pressed.
    Panel7 = new TPanel(this);
    Panel7->SetName(QStringLiteral("Panel7"));
    Panel7->SetCaption(QString());
    Panel7->SetBevelOuter(bvNone);
    Panel7->SetColor(screen);
    Panel7->SetBounds(0, 191, 720, 230);
    FlatButton7 =
        Button(Panel7, QStringLiteral("FlatButton7"), QStringLiteral("Negociar Prêmio"), {210, 80, 300, 60}, 24);

    // Starts at 430, below the covering panel, so the prize and "NOVO JOGO" are in view from the
    // start. Its children's positions count from the panel's own corner.
    Panel4 = new TPanel(this);
    Panel4->SetName(QStringLiteral("Panel4"));
    Panel4->SetCaption(QString());
    Panel4->SetBevelOuter(bvNone);
    Panel4->SetColor(clBlack);
    Panel4->SetBounds(0, 430, 720, 130);
    Label16 =
        Label(Panel4, QStringLiteral("Label16"), QStringLiteral("R$ 20,00"), {12, 20, 440, 90}, 48, clLime, clBlack);
    Label16->SetAlignment(taCenter);
    FlatButton6 = Button(Panel4, QStringLiteral("FlatButton6"), QStringLiteral("NOVO JOGO"), {470, 30, 238, 70}, 24);
    FlatButton6->SetColor(cadPontinhoLook::kButton);

    suiMessageDialog1 = std::make_unique<TMessageDialog>();
    suiMessageDialog1->Caption = QStringLiteral("Informação");
    suiMessageDialog1->Type = mtInformation;
    suiMessageDialog1->Buttons = {mbYes, mbNo};
    suiMessageDialog1->ButtonCaptions = {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}};
    suiMessageDialog4 = std::make_unique<TMessageDialog>();
    suiMessageDialog4->Caption = QStringLiteral("Informação");
    suiMessageDialog4->Type = mtInformation;
    suiMessageDialog4->Buttons = {mbOK};

    // Without the data module or an open user query the right stays false, and "Ver Débitos" goes
    // through the keypad first.
    if (dadosF && dadosF->qryUsuarios && dadosF->qryUsuarios->Active())
        ReceberRight = dadosF->qryUsuarios->FieldByName(QStringLiteral("RECEBER"))->AsString() == QLatin1String("S");

    OnShow = [this](TObject* s) { FormShow(s); };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    FlatButton3->OnClick = [this](TObject* s) { FlatButton3Click(s); };
    FlatButton4->OnClick = [this](TObject* s) { FlatButton4Click(s); };
    FlatButton5->OnClick = [this](TObject* s) { FlatButton5Click(s); };
    FlatButton6->OnClick = [this](TObject* s) { FlatButton6Click(s); };
    FlatButton7->OnClick = [this](TObject* s) { FlatButton7Click(s); };
    DoCreate();
}

// Defined here because unique_ptr needs the complete TMessageDialog to delete it, and the header
// only declares that class.
TcadGanhadorF::~TcadGanhadorF() = default;

// Rebuilds the display on showing, after each Step and after the receivables screen. Premio is
// worked out anew only with a valid slot. The debit comes from DebitoAtual, not from the slot, so
// code that changes the slot's debit has to update that field as well.
void TcadGanhadorF::FormShow(TObject*)
{
    const TStanding p = Standing(*table_->Database(), CodCliente);
    FlatEdit2->SetMirav_Value(p.Receber.ToDouble());
    Label7->SetCaption(QStringLiteral("Crédito Disponível: ") + MoneyText(p.Credito));
    CreditoDisponivel = p.Credito;
    FlatEdit1->SetMirav_Value(DebitoAtual.ToDouble());
    // Restores the position but not the visibility: once "Negociar Prêmio" has hidden the panel, a
    // refresh leaves the settlement area open.
    Panel7->SetTop(191);
    if (HasSlot()) {
        const cadPontinhoRules::TSlot& s = table_->Mesa().Slot(Posicao);
        Premio = cadGanhadorRules::Premio(table_->Mesa(), Posicao);
        Label5->SetCaption(QStringLiteral("Valor Abatido: ") + MoneyText(s.AbatidoDebito));
        Label6->SetCaption(QStringLiteral("Valor Abatido: ") + MoneyText(s.AbatidoFinanceiro));
        Label8->SetCaption(QStringLiteral("Crédito Deixado: ") + MoneyText(s.CreditoDeixado));
        Label9->SetCaption(QStringLiteral("Prêmio Pago: ") + MoneyText(s.PremioPago));
        Label16->SetCaption(QStringLiteral("R$ ") + MoneyText(Premio));
    }
    // Without a slot all four stay disabled, as there are no slot totals to add to. The
    // receivables button looks only at what is owed; its handler returns when there is no credit.
    const TButtons b = Buttons(p.Receber, DebitoAtual, Premio, p.Credito);
    FlatButton5->SetEnabled(HasSlot() && b.AbaterReceber);
    FlatButton1->SetEnabled(HasSlot() && b.AbaterDebito);
    FlatButton4->SetEnabled(HasSlot() && b.DeixarCredito);
    FlatButton3->SetEnabled(HasSlot() && b.PagarPremio);
}

void TcadGanhadorF::Step(const std::function<void()>& step)
{
    // The buy-in enters the board before the step, so the state saved with the money includes it.
    table_->TakeBuyIn();
    try {
        step();
    } catch (const std::exception& e) {
        suiMessageDialog4->ShowModal(
            QStringLiteral("Não foi possível gravar; nada foi alterado.\n%1").arg(QString::fromUtf8(e.what())));
    }
    // Runs after a failure too, so the table shows the restored board and this form reads the
    // balances again.
    table_->ShowSaved(Posicao);
    FormShow(this);
}

void TcadGanhadorF::FlatButton1Click(TObject*)
{
    // Tests the same conditions as AbaterDebito, so that a click with nothing to settle does not
    // take the buy-in or refresh the table.
    if (!HasSlot() || DebitoAtual == Currency() || !(CreditoDisponivel > Currency())) return;
    Step([this] {
        AbaterDebito(*table_->Database(), table_->Historico(), table_->Mesa(), Posicao, CodCliente, CreditoDisponivel);
        // Reached only when the step was stored; after a failure DebitoAtual keeps the old debit,
        // as the board does.
        DebitoAtual = table_->Mesa().Slot(Posicao).Debito;
    });
}

void TcadGanhadorF::FlatButton5Click(TObject*)
{
    if (!HasSlot() || !(CreditoDisponivel > Currency())) return;
    if (suiMessageDialog1->ShowModal(QStringLiteral("Tem certeza que deseja continuar?")) != mrYes) return;
    Step([this] {
        AbaterReceber(*table_->Database(), table_->Historico(), table_->Mesa(), Posicao, table_->Posting(CodCliente),
                      CreditoDisponivel);
    });
}

void TcadGanhadorF::FlatButton4Click(TObject*)
{
    if (!HasSlot()) return;
    Currency value;
    {
        // Lives in an inner block, so the dialog is gone before the step runs. It opens with the
        // whole remaining prize filled in.
        TcadValorBuyinF dialog(this, &table_->Mesa());
        dialog.ModoDeixado = true;
        dialog.Limite = Premio;
        dialog.FlatEdit1->SetMirav_Value(Premio.ToDouble());
        dialog.ShowModal();
        if (!dialog.Confirmado) return;
        value = cadPontinhoRules::MoneyFromDouble(dialog.FlatEdit1->Mirav_Value());
    }
    // Caps the amount once it is back from the field's double: with 20 of prize left, 25 becomes
    // 20.
    if (value > Premio) value = Premio;
    Step([&] { DeixarCredito(*table_->Database(), table_->Historico(), table_->Mesa(), Posicao, CodCliente, value); });
}

void TcadGanhadorF::FlatButton3Click(TObject*)
{
    if (!HasSlot()) return;
    // A payment may use prize and credit together: 20 of prize and 30 of credit allow 50, and
    // PagarPremio then takes 30 from the credit.
    const Currency ceiling = Premio + CreditoDisponivel;
    Currency value;
    {
        TcadValorBuyinF dialog(this, &table_->Mesa());
        dialog.ModoPago = true;
        dialog.Limite = ceiling;
        dialog.FlatEdit1->SetMirav_Value(ceiling.ToDouble());
        dialog.ShowModal();
        if (!dialog.Confirmado) return;
        value = cadPontinhoRules::MoneyFromDouble(dialog.FlatEdit1->Mirav_Value());
    }
    if (value > ceiling) value = ceiling;
    // The prize behind the ceiling goes along with the value, so PagarPremio splits the payment by
    // the same figures that limited it.
    const Currency prize = Premio;
    Step([&] {
        PagarPremio(*table_->Database(), table_->Historico(), table_->Mesa(), Posicao, table_->Posting(CodCliente),
                    value, prize);
    });
}

void TcadGanhadorF::FlatButton2Click(TObject*)
{
    // For a user without the right the keypad is asked, and a true answer from it ends the click.
    if (!ReceberRight && PrincipalHooks::Keypad()(QStringLiteral("RECEBER"), QStringLiteral("CONTAS A RECEBER")))
        return;
    // A reference to the shared request, through which the customer and prize reach the
    // receivables screen. It is emptied first so that no earlier field mixes in, and again after
    // the opening so that this customer does not linger.
    SalesScreens::TConsoleRequest& request = SalesScreens::ConsoleRequest();
    request = {};
    request.PorCliente = true;
    request.CustomerCode = CodCliente;
    request.CustomerText = QString::number(CodCliente) + QLatin1Char('-') + Label2->Caption();
    request.Amount = Premio;
    if (principalF) PrincipalScreens::Open(QStringLiteral("TcadConsultaReceberF"), *principalF);
    request = {};
    // Receivables and credit may have changed in the meantime, so both are read again.
    FormShow(this);
}

void TcadGanhadorF::FlatButton7Click(TObject*) { Panel7->SetVisible(false); }

void TcadGanhadorF::FlatButton6Click(TObject*)
{
    // "Sim" ends the match whatever the prize stands at. "Não" ends it only when the prize caption
    // reads zero; otherwise the form stays open with a message. That test compares text, so it
    // depends on the "R$ " prefix and money format FormShow writes.
    if (suiMessageDialog1->ShowModal(QStringLiteral("Iniciar jogo sem acertar contas?")) == mrYes) {
        SemAcertar = true;
    } else if (Label16->Caption() != QLatin1String("R$ 0,00")) {
        suiMessageDialog4->ShowModal(QStringLiteral("Favor negociar o prêmio"));
        return;
    }
    // Set only where the match really ends, so the caller can tell "NOVO JOGO" from the form being
    // closed another way.
    Encerrado = true;
    SetModalResult(mrOk);
}
