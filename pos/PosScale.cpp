/*
 * Runs the weighing of a sale line. Toggle reads the station's scale row, sets up the scale device
 * held by dadosF and asks it for a weight; Reading puts the answer into the quantity field and the
 * status label; Weigh drives both for a product and hands back the quantity to sell. The status
 * label's visibility is the state they share: shown means a weighing is on display, hidden means
 * plain units.
 */
#include "pos/PosScale.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/devices/Scale.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ControlHelpers.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadVendaMercadoAbertura.h"
#include "pos/cadVendaMercadoEntrada.h"
#include "pos/cadVendaMercadoRules.h"
#include "pos/cadVendaMercadoRulesLinha.h"

namespace VML = cadVendaMercadoLinha;

namespace {

// Throws when the screen has no control of that name and type, so a built object never holds a
// null control and the methods below use them unchecked.
template <class T> T* ScalePart(QWidget& screen, const char* name)
{
    T* found = screen.findChild<T*>(QString::fromLatin1(name));
    if (!found) throw std::logic_error(std::string("scale: no ") + name);
    return found;
}

} // namespace

TPosScale::TPosScale(QWidget& screen, TDatabase* db, TCalls calls)
    : calls_(std::move(calls)), status_(ScalePart<TLabel>(screen, "lblStatus")),
      quantity_(ScalePart<TEdit>(screen, "suiDBEdit2")), unit_(ScalePart<TLabel>(screen, "Label3"))
{
    qryBalanca = cadVendaMercadoDados::NewScaleQuery(db);
    // Bound before each opening, so the query takes the station and cash number of that moment,
    // not those known at construction.
    qryBalanca->BeforeOpen = [this](TDataSet* d) {
        cadVendaMercadoAbertura::BindScaleRegister(*d, calls_.Station(QStringLiteral("ECF_NRCAIXA")),
                                                   calls_.CashNumber());
    };
}

TPosScale::~TPosScale() { delete qryBalanca; }

cadVendaMercadoDados::TScaleRow TPosScale::Row() { return cadVendaMercadoEntrada::ReadScaleRow(*qryBalanca); }

void TPosScale::Toggle()
{
    // A visible status means a weighing is on, so this call ends it: back to one unit, with the
    // scale left alone.
    if (status_->Visible()) {
        status_->SetVisible(false);
        quantity_->SetText(QStringLiteral("1"));
        unit_->SetCaption(QStringLiteral("Qtde"));
        return;
    }
    const cadVendaMercadoDados::TScaleRow row = Row();
    // Without a scale row or a device nothing has changed yet: the status stays hidden and the
    // quantity keeps its text.
    if (!row.Found || !dadosF || !dadosF->RvdBAL1) return;
    dadosF->WeighForSaleItem = false;
    dadosF->ScaleModelName = row.Model;
    // Shown before the weight is requested, so that what Reading writes later replaces it.
    // Weighing() recognises this state by the red.
    vcl::ShowCaption(status_, QStringLiteral("Lendo peso..."), clRed);
    unit_->SetCaption(QStringLiteral("Kg"));
    cadVendaMercadoDados::SetUpScale(*dadosF->RvdBAL1, row);
    dadosF->RvdBAL1->ReadWeight(1000);
}

void TPosScale::Reading(double weight)
{
    const cadVendaMercadoRules::TScaleStatus s = cadVendaMercadoRules::ScaleStatus(weight);
    // A zero or negative weight changes only the status; the quantity keeps its last text.
    if (weight > 0) quantity_->SetText(rtl::FloatToStr(weight));
    vcl::ShowCaption(status_, s.Text, s.Color);
    unit_->SetCaption(QStringLiteral("Kg"));
}

std::optional<double> TPosScale::Weigh(double quantity, const QString& quantityText)
{
    if (VML::NoScale(Row().Model)) {
        // No scale: a weight still shown is one unit.
        if (!status_->Visible()) return quantity;
        status_->SetVisible(false);
        return 1;
    }
    // Only the untouched default "1" starts a weighing; a typed "2" is kept as the quantity. The
    // "0" written first keeps that default from being taken for a weight if no reading comes.
    if (quantityText == QLatin1String("1")) {
        quantity_->SetText(QStringLiteral("0"));
        quantity = VML::QuantityOf(VML::ReadScale([this] {
            // Toggle switches off when the status shows, so it is hidden first to make this call
            // always ask for a weight.
            if (status_->Visible()) status_->SetVisible(false);
            try {
                Toggle();
            } catch (const std::exception&) {
                // A scale that throws leaves an empty text for the reader instead of ending the
                // sale's command.
                quantity_->Clear();
            }
            return quantity_->Text();
        }));
    }
    // Judged from what the screen shows now. On failure the device is restarted, the field returns
    // to "1" and the caller gets no quantity.
    if (VML::WeighingFailed(status_->Visible(), status_->Caption(), quantity_->Text())) {
        if (dadosF && dadosF->RvdBAL1) cadVendaMercadoDados::RestartScale(*dadosF->RvdBAL1);
        quantity_->SetText(QStringLiteral("1"));
        return std::nullopt;
    }
    return quantity;
}

bool TPosScale::Weighing() const { return status_->Visible() && status_->Font().Color() == clRed; }

void TPosScale::ShowUnit()
{
    const QString unit = status_->Visible() ? QStringLiteral("Kg") : QStringLiteral("Qtde");
    // Every line change refreshes it: a caption that stays is not laid out again.
    if (unit_->Caption() != unit) unit_->SetCaption(unit);
}
