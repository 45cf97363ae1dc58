// The point-of-sale screen's line posting: the guards, then the line routine's plan
// (SaleLines::Prepare: the one lookup and the one pricing), its price's questions and then its own
// (asked by the line's view, TPosLineQuestions, with the dialogs it owns), the kit held for its
// expansion and the customer's credit. The plan is stored afterwards by the line routine
// (PostLine, or LancaKit for a kit: SaleLines::Commit with the answers), in one transaction.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosLineQuestions.h"
#include "pos/PosNeighbourhoodField.h"
#include "pos/PosRungLine.h"
#include "pos/PosScale.h"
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

void TcadVendaMercadoF::PrepareLine(TPosRungLine& line)
{
    // The code and quantity the line is rung up with (typed, or passed by the screen itself).
    const TLineEntry entry = lineEntry_ ? *lineEntry_ : TLineEntry{suiEdit1->Text(), suiDBEdit2->Text()};
    // ---- Guards (every post) ----
    HasDrink = false;
    linePlan_.reset();
    lineAnswers_ = std::make_shared<SaleLines::TAnswers>();
    const Posta::TLineScreen s = Questions().Screen(entry.Code, entry.Quantity);
    const auto company = [this](const QString& c) { return Empresa(c); };
    const VML::TRefusal guard = VML::CheckGuards(Posta::GuardInput(s, *this, company));
    if (guard.Refused) Questions().Refuse(guard);
    if (lblStatus->Visible() && lblStatus->Font().Color() == clYellow) lblStatus->SetVisible(false);
    const QString quantityText = entry.Quantity.trimmed();
    if (!quantityText.isEmpty()) line.Qtde = VML::QuantityOf(quantityText);

    // ---- The line's request: its code and quantity, and what the cashier set before ----
    // The clock is read once for the line (each read of local time checks the zone file).
    lineClock_ = QDateTime::currentDateTime();
    SaleLines::TLineRequest r =
        Posta::LineRequest(s, *this, company, line.Qtde, line.Printed(), lineClock_, dadosF && dadosF->NoItemConfirm);

    // ---- The line's plan, its price asked as it goes; then its questions, in their order ----
    const SaleDocument::TSaleDocument document = Posta::HeldDocument(CurrentSale(), ScreenSale());
    const SaleLines::TLinePlan plan = Questions().Price(document, r, LineSettings(), LineStation(), line, quantityText);
    // A kit's plan is held: the routine commits it as its components once this post ends (LancaKit).
    if (E::HoldKit(*this, plan)) {
        linePlan_ = std::make_shared<SaleLines::TLinePlan>(plan);
        throw rtl::EAbort();
    }
    const SaleLines::TAnswers::TBuiltLine shown = Questions().Ask(plan, line, *lineAnswers_);
    // The identified customer's credit limit holds the line.
    if (DT::CreditHeld(*tbVendaMercado, CreditCheckCustomer) && !CreditAllows(VML::CreditNeeded(plan, shown)))
        throw rtl::EAbort();
    linePlan_ = std::make_shared<SaleLines::TLinePlan>(plan);
    ClearCode();
    lblStatus->SetVisible(false);
}

TPosLineQuestions& TcadVendaMercadoF::Questions()
{
    if (questions_) return *questions_;
    TPosLineQuestionsHost h;
    h.Mark = [this] { return std::shared_ptr<void>(std::make_shared<TDialogMark>(*this)); };
    h.Control = [this](VML::TFocusTarget target) { return EntryControl(target); };
    h.Storing = [this] { return lineStoreOpen_; };
    h.Status = [this](TColor color, const std::optional<QString>& caption) { ShowStatus(color, caption); };
    h.Company = [this](const QString& c) { return Empresa(c); };
    h.Station = [this](const QString& c) { return Station(c); };
    h.Found = [this](const SaleLines::TLinePlan& plan) {
        HasDrink = plan.Drink;
        CurrentRestricted = plan.Product.Restrito == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
    };
    h.Priced = [this](bool scaleLabel) { E::LinePriced(*this, scaleLabel); };
    h.TableChosen = [this](int table) { ChosenPriceTable = table; };
    h.Confirmed = [this](bool drink) {
        E::PriceConfirmed(*this, drink);
        Neighbourhoods->Hide();
    };
    h.OpenScreen = [this](const QString& screen, const QString& caption) { return AbreTela(screen, caption); };
    h.Allowed = [this] { return RestrictedAuthorised; };
    h.Allow = [this](const QString& login) { E::RestrictedAllowed(*this, login); };
    h.RedAlert = &RedAlert;
    h.WriteSlip = &WriteSlip;
    h.PrintCutDocument = &PrintCutDocument;
    const TPosLineQuestionsUi ui{tbVendaMercado, qryConsultaProduto, Scale.get(),   Preview.get(), suiEdit1, suiDBEdit2,
                                 suiCheckBox4,   suiCheckBox2,       DBRadioGroup1, RichEdit1,     Panel36,  suiDBEdit1,
                                 suiDBEdit9,     suiDBEdit3,         suiEdit2,      Label42};
    questions_ = std::make_shared<TPosLineQuestions>(*this, *BancoDefault, ui, std::move(h));
    return *questions_;
}
