/*
 * Puts a customer on the sale shown, found by name or by fingerprint. Both paths ask first whether
 * selling is blocked, then offer the customer to an armed merge, which ends the path when it takes
 * the bill. Only after that is the right bill brought up and the customer put on it through
 * IdentifyBill. The name path goes on to read the customer's credit into the shared screen state
 * and shows the limit from there. In a play area the fingerprint button opens the timer's screen
 * instead, with the charge in that same state cleared before and after.
 */
#include "pos/PosIdentification.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "people/ClientesDigitais.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadVendaMercadoEstado.h"
#include "pos/cadVendaMercadoMesasDados.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRulesCampos.h"
#include "pos/cadVendaMercadoRulesEstado.h"

#include <QScopeGuard>

#include <stdexcept>

using namespace cadVendaMercadoRules;
namespace E = cadVendaMercadoEstado;
namespace P = cadVendaMercadoPlanos;

namespace {

template <class T> T* IdentificationPart(const QObject& screen, const char* name)
{
    // The match is on class as well as name, so a control of another type under the same name
    // counts as missing. The throw stops construction, which is why the handlers use the Ui
    // pointers without a null check.
    T* found = screen.findChild<T*>(QString::fromLatin1(name));
    if (!found) throw std::logic_error(std::string("identification: no ") + name);
    return found;
}

// Only a capital "S" is a yes; an empty value or a lowercase "s" is a no.
bool IdentificationYes(const QString& value) { return value == QLatin1String("S"); }

} // namespace

// An open sale wins over whatever the screen holds: sale 120 gives Open with or without an
// identification, 0 with a text gives New, 0 with an empty one gives Same.
TNamedBill NamedBill(int openSale, const QString& identification)
{
    if (openSale > 0) return TNamedBill::Open;
    return identification.isEmpty() ? TNamedBill::Same : TNamedBill::New;
}

void TPosIdentificationUi::Setup(const QObject& screen)
{
    FlatButton3 = IdentificationPart<TSpeedButton>(screen, "FlatButton3");
    FlatButton2Digital = IdentificationPart<TSpeedButton>(screen, "FlatButton2Digital");
    Label7 = IdentificationPart<TLabel>(screen, "Label7");
    Label19 = IdentificationPart<TLabel>(screen, "Label19");
    Panel2 = IdentificationPart<TPanel>(screen, "Panel2");
}

TPosIdentification::TPosIdentification(const QObject& screen, TDatabase& db, TDataSet& sale,
                                       TcadVendaMercadoState& state, TCalls calls)
    : db_(db), sale_(sale), state_(state), calls_(std::move(calls))
{
    // The parts must be found before the handlers are hung on them. Those handlers capture this
    // object, so it has to live as long as the buttons can be clicked.
    Ui.Setup(screen);
    Ui.FlatButton3->OnClick = [this](TObject*) { ByName(); };
    Ui.FlatButton2Digital->OnClick = [this](TObject*) { ByFingerprint(); };
    // The play-area branch waits for the timer's screen.
    if (IdentificationYes(calls_.Company(QStringLiteral("EMPRESA_KIDS"))))
        Ui.FlatButton2Digital->SetEnabled(PrincipalScreens::Available(QStringLiteral("TcadTemporizadorF")));
}

// ---- By name ------------------------------------------------------------------------------------

void TPosIdentification::ByName()
{
    if (calls_.Blocked()) return;
    calls_.DropLine();
    if (!IdentificationYes(calls_.Company(QStringLiteral("PDVNUMERADO")))) {
        calls_.DeliverySearch();
        return;
    }
    const auto [code, name] = calls_.Search();
    // A search left without a customer changes nothing on the sale; only the line being typed is
    // gone.
    if (code < 1) return;
    // An armed merge takes the customer's bill instead.
    if (calls_.Take(code)) return;
    // This settles which sale is on the screen, so it comes before IdentifyBill, which then runs
    // in all three cases.
    switch (NamedBill(calls_.OpenSale(), sale_.FieldByName(QStringLiteral("NOTA_IDENTIFICACAO"))->AsString())) {
    case TNamedBill::Open: calls_.LoadLines(); break;
    case TNamedBill::New: calls_.NewSale(); break;
    case TNamedBill::Same: break;
    }
    IdentifyBill(false, code, name);
    // The customer's limit, less the open debt; the sale as it stands must fit.
    Ui.Label7->SetCaption(name);
    // A consumer code that is empty or not a number reads as 0.
    const P::TCustomerCredit credit =
        P::CustomerCredit(db_, code, calls_.Company(QStringLiteral("EMPRESA_COD_CONSUMIDOR")).toInt());
    // The state is filled first because the label below takes the limit from it, not from the
    // credit just read.
    E::CustomerCreditRead(state_, code, credit);
    Ui.Label19->SetCaption(LimitText(state_.CustomerCreditLimit));
    if (dadosF) dadosF->KeepEnterKey = true;
    // The fit is asked only when the credit was checked; a refusal replaces the name shown above
    // with dots.
    if (credit.Checked && !calls_.CreditFits()) {
        E::CreditRefused(state_);
        Ui.Label7->SetCaption(QStringLiteral("..."));
    }
    calls_.ReturnFocus();
}

// ---- By fingerprint -----------------------------------------------------------------------------

void TPosIdentification::ByFingerprint()
{
    if (calls_.Blocked()) return;
    if (IdentificationYes(calls_.Company(QStringLiteral("EMPRESA_KIDS")))) {
        PlayTimer();
        return;
    }
    Ui.FlatButton2Digital->SetEnabled(false);
    // The guard enables the button again on every way out, an exception included; until then a
    // second click cannot start another reading.
    const auto enable = qScopeGuard([this] { Ui.FlatButton2Digital->SetEnabled(true); });
    // The customer screen enrols into the same folder.
    const std::optional<P::TFingerprintCustomer> found =
        P::FingerprintCustomer(db_, ClientesDigitais::IndexFolder(state_.DataFolder));
    if (!found) return;
    if (!found->Failure.isEmpty()) {
        calls_.Fail(found->Failure);
        return;
    }
    if (calls_.Take(found->Customer)) return;
    // Loaded before the step is chosen, because FingerprintBill judges the sale through what Shown
    // returns.
    calls_.LoadLines();
    const P::TFingerprintBill step = P::FingerprintBill(calls_.Shown(), found->TradeName, dadosF && dadosF->GateEntry);
    if (step == P::TFingerprintBill::Gate) calls_.Fail(QStringLiteral("FAVOR EFETUAR A ENTRADA NA PORTARIA!"));
    else if (step == P::TFingerprintBill::Identify) IdentifyBill(true, found->Customer, found->TradeName);
}

// The timer's screen hands its charge to PlayTimerText and PlayTimerPrice and rings up the
// company's play-area product with it; a line it cannot store is let go.
void TPosIdentification::PlayTimer()
{
    if (!principalF || !PrincipalScreens::Available(QStringLiteral("TcadTemporizadorF"))) return;
    if (dadosF) dadosF->KeepEnterKey = false;
    E::ClearPlayTimer(state_);
    try {
        state_.MarkPrinted = false;
        PrincipalScreens::Open(QStringLiteral("TcadTemporizadorF"), *principalF);
    } catch (const std::exception&) {
        // The timer screen shows its own errors; the sale goes on.
    }
    // The catch above lets these steps run after a failed timer screen too, so no charge stays
    // behind and the Enter setting comes back.
    E::ClearPlayTimer(state_);
    calls_.Focus(TLoadFocus::MarkedCode);
    if (dadosF) dadosF->KeepEnterKey = true;
}

void TPosIdentification::IdentifyBill(bool byFingerprint, int code, const QString& name)
{
    cadVendaMercadoMesasDados::IdentifyBill(db_, sale_,
                                            {byFingerprint, Ui.Panel2->Visible(),
                                             IdentificationYes(calls_.Company(QStringLiteral("SOMENTEMESA"))),
                                             dadosF ? dadosF->TablesPerRegister : 0, code, name});
}
