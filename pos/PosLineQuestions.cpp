/*
 * Takes a product entry through everything the cashier must answer before it is a complete line.
 * Screen copies the controls into a plain record; Price prepares the line again after each weight,
 * price table or price answer, until no price question is left; Ask then goes through the plan's
 * other questions and reads back what the builders made of the line. A refusal on the way goes
 * through Refuse, which ends in EAbort, so nothing after it runs. A refusal's message that comes
 * up while the host is storing waits in pending_ until Refused is called.
 */
#include "pos/PosLineQuestions.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ControlHelpers.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosHeaderWriter.h"
#include "pos/PosPricePreview.h"
#include "pos/PosRungLine.h"
#include "pos/PosScale.h"
#include "pos/cadMontaPizzaU.h"
#include "pos/cadPrecoVendaU.h"
#include "pos/cadSelecionaTabelaPrecoU.h"
#include "pos/cadSenhaU.h"
#include "pos/cadTelaVermelhaU.h"
#include "pos/cadVendaMercadoDadosTela.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoPlanos.h"

#include <QDateTime>

#include <utility>

namespace VML = cadVendaMercadoLinha;
namespace DT = cadVendaMercadoDadosTela;

namespace {

const QString kRestricted = QStringLiteral("RESTRITO");

} // namespace

TPosLineQuestions::TPosLineQuestions(QWidget& screen, TDatabase& db, const TPosLineQuestionsUi& ui,
                                     TPosLineQuestionsHost host)
    : screen_(screen), db_(db), ui_(ui), host_(std::move(host))
{
}

// Never returns: the status, the focus and the message are dealt with first, then the throw ends
// the entry. Callers rely on this and write no return after it.
void TPosLineQuestions::Refuse(const cadVendaMercadoLinha::TRefusal& r)
{
    host_.Status(r.RedPanel() ? clRed : clWhite, r.PanelText());
    if (r.ClearCode) vcl::SetTextSilently(ui_.Code, QString());
    TControl* t = host_.Control(r.Focus);
    // A control that is missing, hidden or disabled is passed over, and the focus stays where it
    // was.
    if (t && t->Visible() && t->Enabled()) t->SetFocus();
    if (!r.Message.isEmpty()) {
        // During a store the message is only kept, a later one replacing it; Refused shows it once
        // the line's change is cancelled.
        if (host_.Storing()) pending_ = r.Message;
        else Tell(r.Message, mtWarning);
    }
    throw rtl::EAbort();
}

void TPosLineQuestions::Tell(const QString& message, TMsgDlgType type)
{
    // The mark is held for as long as the dialog is up and ends with this scope.
    const auto mark = host_.Mark();
    MessageDlg(message, type, {mbOK}, QString());
}

void TPosLineQuestions::Refused(TDataSet& lines)
{
    DT::CancelChange(lines);
    // The message is taken out of pending_ before the dialog opens, so it is shown once. With none
    // kept, the change is cancelled without a word.
    if (!pending_.isEmpty()) Tell(std::exchange(pending_, QString()), mtError);
}

// Both rows are read again before the message is shown. The failure then goes on as EAbort, since
// the cashier has already been told of it.
void TPosLineQuestions::Failed(const std::exception& e, TDataSet& sale, TDataSet& line)
{
    DT::ReadAgain(sale, line);
    Tell(QString::fromUtf8(e.what()), mtError);
    throw rtl::EAbort();
}

cadVendaMercadoPosta::TLineScreen TPosLineQuestions::Screen(const QString& code, const QString& quantity) const
{
    cadVendaMercadoPosta::TLineScreen s;
    s.Code = code;
    s.QuantityText = quantity;
    s.DeliveryIndex = ui_.Kind->ItemIndex();
    s.ListEmpty = ui_.List->LineCount() == 0;
    // The banner is recognised by its exact wording, so the text set on it and this one must
    // change together.
    s.WithdrawalPanel = ui_.Banner->Visible() && ui_.Banner->Caption() == QStringLiteral("SOLICITAR RETIRADA DO CAIXA");
    s.TableText = ui_.Table->Text();
    s.TableVisible = ui_.Table->Visible();
    s.TableFocused = ui_.Table->Focused();
    s.ComandaVisible = ui_.Comanda->Visible();
    s.ComandaText = ui_.Comanda->Text();
    s.Identification = ui_.Identification->Text();
    s.SellerEnabled = ui_.Seller->isEnabled() && ui_.Seller->Visible();
    s.SellerText = ui_.Seller->Text();
    s.SellerName = ui_.SellerName->Caption();
    s.ReturnSale = ui_.Return->Checked();
    s.CashTicked = ui_.Cash->Checked();
    // Shift is read at the moment the record is made, not when the entry began.
    s.Shift = IsKeyDown(VK_SHIFT);
    s.Customer = ui_.Sale->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
    s.SaleHasDrink = ui_.Sale->FieldByName(QStringLiteral("VENDA_BEBIDA"))->AsString() == QLatin1String("S");
    return s;
}

SaleLines::TLinePlan TPosLineQuestions::Price(const SaleDocument::TSaleDocument& document,
                                              SaleLines::TLineRequest& request,
                                              const SaleLines::TSaleSettings& settings,
                                              const SaleLines::TStationContext& station, TPosRungLine& line,
                                              const QString& quantityText)
{
    // The statement's text, for support, only while the activity log is on.
    if (dadosF && dadosF->ActivityLogOn) cadVendaMercadoDados::LogProductStatement();
    // Closed before anything can be refused, so an unknown product or one without a photo does not
    // keep the last product's picture.
    ui_.Photo->Close();
    // The request must arrive with its Cashier part set: the answers are written there and the
    // next Prepare reads them.
    SaleLines::TLineRequest::TCashier& c = *request.Cashier;
    SaleLines::TLinePlan plan;
    bool found = false;
    // The line is a drink as its product says, until the price dialog says otherwise.
    bool drink = false;
    // Each pass prepares the whole line again with the answers so far. A product with two price
    // questions, each settled by its answer, goes through Prepare three times: two passes that ask
    // and a last one that finds nothing to ask.
    for (;;) {
        plan = SaleLines::Prepare(db_, document, request, settings, station);
        if (plan.Refusal == SaleLines::TRefusal::NotFound) {
            // An unknown code: the red warning, and "Atenção!" tries it once more.
            if (Retry(plan.Message)) continue;
            Refuse(VML::CaptionRefusal(plan.Message));
        }
        if (plan.Refused()) {
            // A bad quantity is typed again: the search's and the play area's prices stay.
            if (plan.Refusal != SaleLines::TRefusal::BadQuantity) host_.Priced(plan.ScaleLabel);
            Refuse(VML::PlanRefusal(plan));
        }
        // Done on the first accepted pass only. The host hears of the product once, and a drink
        // mark changed in the price dialog is not set back to the product's own on the next pass.
        if (!found) {
            found = true;
            drink = plan.Drink;
            host_.Found(plan);
            // The photo is read only for a product that has one.
            if (plan.Product.Photo) DT::OpenPhoto(*ui_.Photo, plan.Product.Key);
        }
        const SaleLines::TQuestion* q = plan.PriceQuestion();
        if (!q) break;
        if (q->Kind == SaleLines::TQuestionKind::Weight) {
            c.Weight = ui_.Scale->Weigh(request.Quantity, quantityText);
            // Without a weight the line is refused with the question's own text as the message.
            if (!c.Weight) Refuse(VML::MessageRefusal(q->Text, true));
        } else if (q->Kind == SaleLines::TQuestionKind::PriceTable) {
            cadSelecionaTabelaPreco::TPick chosen;
            {
                // The braces end the mark when the picker closes, before a refusal can open a
                // message with a mark of its own.
                const auto mark = host_.Mark();
                chosen = cadSelecionaTabelaPreco::Picker()(cadVendaMercadoPosta::PickRequest(plan));
            }
            if (!chosen.Confirmed) Refuse(VML::CaptionRefusal(q->Refusal));
            host_.TableChosen(chosen.Code);
            c.Chosen = {chosen.Code, chosen.Price.ToDouble(), chosen.Description};
        } else {
            // The dialog answers the line being entered: its price, quantity and description.
            const cadPrecoVenda::TRequest ask = DT::ProposedPrice(line, ui_.Quantity, plan, c.Shift, drink);
            host_.Priced(plan.ScaleLabel);
            cadPrecoVenda::TAnswer a;
            {
                const auto mark = host_.Mark();
                a = cadPrecoVenda::Dialog()(ask);
            }
            if (!a.Confirmed) Refuse(VML::CaptionRefusal(q->Refusal));
            drink = a.HasDrink;
            host_.Confirmed(a.HasDrink);
            c.Confirmed = cadVendaMercadoPosta::ConfirmedOn(line, a);
        }
    }
    host_.Priced(plan.ScaleLabel);
    // The cash box is only ever switched off here; a plan that does not ask for it leaves the box
    // as it was.
    if (plan.DisableCash) ui_.Cash->SetEnabled(false);
    return plan;
}

// True only for "Atenção!", which makes Price prepare the same request again; any other answer
// lets the refusal follow.
bool TPosLineQuestions::Retry(const QString& message)
{
    {
        const auto mark = host_.Mark();
        // An alert set by the host takes the place of the red screen.
        if (host_.RedAlert && *host_.RedAlert) {
            (*host_.RedAlert)();
        } else {
            TcadTelaVermelhaF w(&screen_);
            w.ShowModal();
        }
    }
    host_.Status(clRed, message);
    TModalResult answer;
    {
        const auto mark = host_.Mark();
        answer = MessageDlg(QStringLiteral("Produto não cadastrado"), mtWarning, {mbYes, mbNo},
                            QStringLiteral("Produto não cadastrado"),
                            {{mbYes, QStringLiteral("Atenção!")}, {mbNo, QStringLiteral("Fechar")}});
    }
    if (answer == mrYes) return true;
    // Marks the sale as being changed without writing a column; a row already being changed is
    // left as it is.
    if (host_.Company(QStringLiteral("EMPRESA_COMISSAO_PDV")) == QLatin1String("S")) PosHeaderWriter::Touch(*ui_.Sale);
    return false;
}

SaleLines::TAnswers::TBuiltLine TPosLineQuestions::Ask(const SaleLines::TLinePlan& plan, TPosRungLine& line,
                                                       SaleLines::TAnswers& answers)
{
    // The planned values go on the line before the questions, so that what a builder or the
    // restricted mark writes lands on top of them and is not overwritten.
    cadVendaMercadoPosta::ShowPlannedLine(line, plan.Line);
    for (const SaleLines::TQuestion& q : plan.Questions) {
        switch (q.Kind) {
        case SaleLines::TQuestionKind::TakeFromStock: {
            const auto mark = host_.Mark();
            answers.TakeFromStock =
                MessageDlg(q.Text, mtConfirmation, {mbYes, mbNo}, QStringLiteral("Confirmação"),
                           {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) == mrYes;
            break;
        }
        case SaleLines::TQuestionKind::PizzaBuilder: BuildPizza(line, plan.Line.Servico); break;
        case SaleLines::TQuestionKind::PastaBuilder:
        case SaleLines::TQuestionKind::AcaiBuilder:
            // A builder screen that returns false drops the line with no message from here.
            if (!host_.OpenScreen(VML::BuilderScreen(q.Kind), q.Text)) throw rtl::EAbort();
            break;
        case SaleLines::TQuestionKind::Restricted:
            Restricted(q, line);
            // Reached only when Restricted returns; a password refused there has already thrown.
            answers.RestrictedAuthorised = true;
            break;
        // Price questions may still be in the plan; Price has answered them, so they are passed
        // over.
        default: break;
        }
    }
    // What a builder made of the line, and what it put on it.
    return DT::Answered(line, plan.Line, answers);
}

// A supervisor's password once per sale, and its slip.
void TPosLineQuestions::Restricted(const SaleLines::TQuestion& q, TPosRungLine& line)
{
    // The mark is set even when the sale is already allowed and no password is asked.
    line.Set(kRestricted, QStringLiteral("S"));
    if (host_.Allowed()) return;
    cadSenha::TAnswer answer;
    {
        const auto mark = host_.Mark();
        answer = cadSenha::AskPassword(db_, q.Text, VML::RestrictedCheck(), &screen_);
    }
    // Must come before the refusal below, which throws and would leave the line marked "S".
    if (!answer.Confirmed) line.Set(kRestricted, QStringLiteral("N"));
    if (const auto no = VML::PasswordRefusal(answer.Confirmed, answer.User)) Refuse(*no);
    const QString login = cadVendaMercadoDados::UserLogin(db_, answer.User);
    // Tells the host of the permission before the slip is printed. A slip that fails only turns
    // the status red; the permission and the line stand.
    host_.Allow(login);
    if (!DT::PrintRestrictedSlip(host_.Company, host_.Station, ui_.Sale->FieldByName(QStringLiteral("NF"))->AsString(),
                                 dadosF ? dadosF->UserLogin : QString(), login, FuncoesU::ReceiptWebAddress(),
                                 QDateTime::currentDateTime(), *host_.WriteSlip, *host_.PrintCutDocument))
        host_.Status(clRed, std::nullopt);
}

void TPosLineQuestions::BuildPizza(TPosRungLine& line, const QString& description)
{
    std::optional<cadMontaPizzaRules::TPizzaLine> pizza;
    {
        const auto mark = host_.Mark();
        TcadMontaPizzaF builder(&screen_, &db_);
        // Only this exact description gives delivery prices; a plain "PIZZA" does not.
        builder.DeliveryPrices = description == QLatin1String("PIZZA ENTREGA");
        builder.ShowModal();
        // The pizza is copied out while the builder still exists; it is gone at the closing brace.
        if (builder.Confirmed) pizza = builder.Line();
    }
    // A builder closed without confirming clears the preview, turns the code field yellow and
    // drops the line without a message.
    if (!pizza) {
        ui_.Preview->Clear();
        ui_.Code->SetColor(clYellow);
        throw rtl::EAbort();
    }
    line.Set(cadVendaMercadoPlanos::PizzaLineColumns(*pizza));
}
