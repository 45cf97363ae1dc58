// The point-of-sale screen's line posting: the guards, then the line routine's plan
// (SaleLines::Prepare: the one lookup and the one pricing), asking in their order the questions of
// its price (the scale's weight, the price-table chooser, the price confirmation, each answered in
// the request and prepared again) and then its refusals and questions (another department, a
// short stock; the stock of a product sold by the kilogram or the unit, the builders, a
// restricted product) and the customer's credit. The plan is stored afterwards by the line
// routine (PostLine: SaleLines::Commit with the answers), in one transaction.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/devices/Scale.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosNeighbourhoodField.h"
#include "pos/PosScale.h"
#include "pos/cadPrecoVendaU.h"
#include "pos/cadSelecionaTabelaPrecoU.h"
#include "pos/cadSenhaU.h"
#include "pos/cadTelaVermelhaU.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoDadosTela.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoRules.h"
#include "pos/cadVendaMercadoRulesEstado.h"
#include "pos/cadVendaMercadoRulesLinha.h"
#include "pos/cadVendaMercadoRulesPosta.h"
#include "pos/cadVendaMercadoU.h"
#include "sales/SaleLines.h"

#include <QDate>

namespace VML = cadVendaMercadoLinha;
namespace Posta = cadVendaMercadoPosta;
namespace DT = cadVendaMercadoDadosTela;
namespace E = cadVendaMercadoEstado;

namespace {

QString LineText(TDataSet* d, const char* c) { return d->FieldByName(QString::fromLatin1(c))->AsString(); }
double LineNumber(TDataSet* d, const char* c) { return d->FieldByName(QString::fromLatin1(c))->AsFloat(); }

} // namespace

template <class TAsk> auto TcadVendaMercadoF::Marked(TAsk ask)
{
    const TDialogMark mark(*this);
    return ask();
}

void TcadVendaMercadoF::PrepareLine(TDataSet* d)
{
    // Changes of a stored line (a cancellation) are the cancel command's; only new lines are
    // checked and priced here.
    if (d->State() != dsInsert) return;
    // The code and quantity the line is rung up with (typed, or passed by the screen itself).
    const TLineEntry entry = LineEntry();
    // A refusal: the status panel, the message (shown once the line's store has ended), the
    // focus, and a silent abort.
    auto refuse = [this](const VML::TRefusal& r) {
        ShowStatus(r.RedPanel() ? clRed : clWhite, r.PanelText());
        if (r.ClearCode) ClearCode();
        TControl* t = EntryControl(r.Focus);
        if (t && t->Visible() && t->Enabled()) t->SetFocus();
        if (!r.Message.isEmpty()) {
            if (lineStoreOpen_) pendingRefusal_ = r.Message;
            else ShowDialog(r.Message, mtWarning);
        }
        throw rtl::EAbort();
    };

    // ---- Guards (every post) ----
    HasDrink = false;
    linePlan_.reset();
    lineAnswers_ = std::make_shared<SaleLines::TAnswers>();
    Posta::TLineScreen s;
    s.Code = entry.Code;
    s.QuantityText = entry.Quantity;
    s.DeliveryIndex = DBRadioGroup1->ItemIndex();
    s.ListEmpty = RichEdit1->LineCount() == 0;
    s.WithdrawalPanel = Panel36->Visible() && Panel36->Caption() == QStringLiteral("SOLICITAR RETIRADA DO CAIXA");
    s.TableText = suiDBEdit1->Text();
    s.TableVisible = suiDBEdit1->Visible();
    s.TableFocused = suiDBEdit1->Focused();
    s.ComandaVisible = suiDBEdit9->Visible();
    s.ComandaText = suiDBEdit9->Text();
    s.Identification = suiDBEdit3->Text();
    s.SellerEnabled = suiEdit2->isEnabled() && suiEdit2->Visible();
    s.SellerText = suiEdit2->Text();
    s.SellerName = Label42->Caption();
    s.ReturnSale = suiCheckBox2->Checked();
    s.CashTicked = suiCheckBox4->Checked();
    s.Shift = IsKeyDown(VK_SHIFT);
    s.Customer = tbVendaMercado->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
    s.SaleHasDrink = tbVendaMercado->FieldByName(QStringLiteral("VENDA_BEBIDA"))->AsString() == QLatin1String("S");
    const auto company = [this](const QString& c) { return Empresa(c); };
    const VML::TRefusal guard = VML::CheckGuards(Posta::GuardInput(s, *this, company));
    if (guard.Refused) refuse(guard);
    if (lblStatus->Visible() && lblStatus->Font().Color() == clYellow) lblStatus->SetVisible(false);
    const QString quantityText = entry.Quantity.trimmed();
    if (!quantityText.isEmpty()) d->FieldByName(QStringLiteral("QTDE"))->SetAsFloat(VML::QuantityOf(quantityText));

    // ---- The line's request: its code and quantity, and what the cashier set before ----
    TDatabase& db = *BancoDefault;
    // The statement's text, for support, only while the activity log is on.
    if (dadosF && dadosF->ActivityLogOn) cadVendaMercadoDados::LogProductStatement();
    qryConsultaProduto->Close();
    // The clock is read once for the line (each read of local time checks the zone file).
    lineClock_ = QDateTime::currentDateTime();
    SaleLines::TLineRequest r = Posta::LineRequest(s, *this, company, LineNumber(d, "QTDE"),
                                                   LineText(d, "VENDAITEM_IMPRIMIU") == QLatin1String("S"), lineClock_,
                                                   dadosF && dadosF->NoItemConfirm);
    SaleLines::TLineRequest::TCashier& c = *r.Cashier;

    // ---- The line's plan, its price asked as it goes: the scale, the price table, the price ----
    const SaleLines::TSaleSettings settings = LineSettings();
    const SaleLines::TStationContext station = LineStation();
    const SaleDocument::TSaleDocument document = Posta::HeldDocument(CurrentSale(), ScreenSale());
    SaleLines::TLinePlan plan;
    bool photo = false;
    for (;;) {
        plan = SaleLines::Prepare(db, document, r, settings, station);
        if (plan.Refusal == SaleLines::TRefusal::NotFound) {
            // An unknown code: the red warning, and "Atenção!" tries it once more.
            Marked([this] {
                if (RedAlert) return RedAlert();
                TcadTelaVermelhaF w(this);
                w.ShowModal();
            });
            ShowStatus(clRed, plan.Message);
            if (ShowDialog(QStringLiteral("Produto não cadastrado"), mtWarning, {mbYes, mbNo},
                           QStringLiteral("Produto não cadastrado"),
                           {{mbYes, QStringLiteral("Atenção!")}, {mbNo, QStringLiteral("Fechar")}}) == mrYes)
                continue;
            if (Empresa(QStringLiteral("EMPRESA_COMISSAO_PDV")) == QLatin1String("S")) DT::EditBrowsed(*tbVendaMercado);
            refuse(VML::CaptionRefusal(plan.Message));
        }
        if (plan.Refused()) {
            // A bad quantity is typed again: the search's and the play area's prices stay.
            if (plan.Refusal != SaleLines::TRefusal::BadQuantity) E::LinePriced(*this, plan.ScaleLabel);
            refuse(VML::PlanRefusal(plan));
        }
        const SaleLines::TProductRow& p = plan.Product;
        if (!photo) {
            photo = true;
            HasDrink = plan.Drink;
            CurrentRestricted = p.Restrito == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
            // The photo is read only for a product that has one.
            if (p.Photo) DT::OpenPhoto(*qryConsultaProduto, p.Key);
        }
        const SaleLines::TQuestion* q = plan.PriceQuestion();
        if (!q) break;
        if (q->Kind == SaleLines::TQuestionKind::Weight) {
            c.Weight = Scale->Weigh(r.Quantity, quantityText);
            if (!c.Weight) refuse(VML::MessageRefusal(q->Text, true));
        } else if (q->Kind == SaleLines::TQuestionKind::PriceTable) {
            const cadSelecionaTabelaPreco::TPick chosen =
                Marked([&] { return cadSelecionaTabelaPreco::Picker()(Posta::PickRequest(plan)); });
            if (!chosen.Confirmed) refuse(VML::CaptionRefusal(q->Refusal));
            ChosenPriceTable = chosen.Code;
            c.Chosen = {chosen.Code, chosen.Price.ToDouble(), chosen.Description};
        } else {
            // The dialog edits the line being entered: its price, quantity and description.
            const cadPrecoVenda::TRequest ask = DT::ProposedPrice(*d, suiDBEdit2, plan, c.Shift, HasDrink);
            E::LinePriced(*this, plan.ScaleLabel);
            const cadPrecoVenda::TAnswer a = Marked([&] { return cadPrecoVenda::Dialog()(ask); });
            if (!a.Confirmed) refuse(VML::CaptionRefusal(q->Refusal));
            E::PriceConfirmed(*this, a.HasDrink);
            Neighbourhoods->Hide();
            c.Confirmed = Posta::ConfirmedOn(*d, a.HasDrink);
        }
    }
    E::LinePriced(*this, plan.ScaleLabel);
    if (plan.DisableCash) suiCheckBox4->SetEnabled(false);
    // A kit is never stored itself: its components are (LancaKit, once this post ends).
    if (E::HoldKit(*this, plan)) throw rtl::EAbort();

    // ---- The plan's questions, in their order ----
    // The line being entered shows the plan's amounts, which a builder edits.
    const SaleLines::TStoredLine& l = plan.Line;
    Posta::ShowPlannedLine(*d, l);
    for (const SaleLines::TQuestion& q : plan.Questions) {
        switch (q.Kind) {
        case SaleLines::TQuestionKind::TakeFromStock:
            lineAnswers_->TakeFromStock =
                ShowDialog(q.Text, mtConfirmation, {mbYes, mbNo}, QStringLiteral("Confirmação"),
                           {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) == mrYes;
            break;
        case SaleLines::TQuestionKind::PizzaBuilder: MontaPizza(d, l.Servico); break;
        case SaleLines::TQuestionKind::PastaBuilder:
        case SaleLines::TQuestionKind::AcaiBuilder:
            if (!AbreTela(VML::BuilderScreen(q.Kind), q.Text)) throw rtl::EAbort();
            break;
        case SaleLines::TQuestionKind::Restricted: {
            // A supervisor's password once per sale, and its slip.
            d->FieldByName(QStringLiteral("RESTRITO"))->SetAsString(QStringLiteral("S"));
            if (!RestrictedAuthorised) {
                const cadSenha::TAnswer answer =
                    Marked([&] { return cadSenha::AskPassword(db, q.Text, VML::RestrictedCheck(), this); });
                if (!answer.Confirmed) d->FieldByName(QStringLiteral("RESTRITO"))->SetAsString(QStringLiteral("N"));
                if (const auto no = VML::PasswordRefusal(answer.Confirmed, answer.User)) refuse(*no);
                E::RestrictedAllowed(*this, cadVendaMercadoDados::UserLogin(db, answer.User));
                if (!DT::PrintRestrictedSlip(
                        company, [this](const QString& column) { return Station(column); },
                        tbVendaMercado->FieldByName(QStringLiteral("NF"))->AsString(),
                        dadosF ? dadosF->UserLogin : QString(), RestrictedAuthoriser, FuncoesU::ReceiptWebAddress(),
                        QDateTime::currentDateTime(), WriteSlip, PrintCutDocument))
                    ShowStatus(clRed);
            }
            lineAnswers_->RestrictedAuthorised = true;
            break;
        }
        default: break;
        }
    }
    // What a builder made of the line, and what it put on it.
    const SaleLines::TAnswers::TBuiltLine shown = DT::Answered(*d, l, *lineAnswers_);
    // The identified customer's credit limit holds the line.
    if (DT::CreditHeld(*tbVendaMercado, CreditCheckCustomer) && !CreditAllows(VML::CreditNeeded(plan, shown)))
        throw rtl::EAbort();
    linePlan_ = std::make_shared<SaleLines::TLinePlan>(plan);
    ClearCode();
    lblStatus->SetVisible(false);
}
