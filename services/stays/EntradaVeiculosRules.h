#pragma once
// Parking entries: the inspection record (CAD_ENTVEIC) with its twelve-item checklist, the line's
// description, the rate kind and the charge, the save of an entry as one unit of work with its
// sale (through services/stays/SaleDocumentParking), the earlier entries of a customer, the final value of
// a check-out and the values the entry form prints. Free of widgets.

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVariantMap>

#include <array>
#include <optional>

class TDatabase;

namespace EntradaVeiculosRules {

// ---- The checklist --------------------------------------------------------------------------
inline constexpr int kItems = 12;
struct TItemInfo {
    QString Code;       // "1_1": ENTVEIC_1_1_EXISTENTE, ENTVEIC_1_1_OBS
    QString Group;      // "1 - Equipamentos obrigatórios"
    QString Item;       // "Chave de rodas"
    QString Default;    // the state of a new entry
    QString PrintGroup; // as the form prints it: "1 - Equipamenos" (over "obrigatórios"), "2 - Pintura"
    QString PrintItem;  // "Mancha/queimada"
};
const std::array<TItemInfo, kItems>& Checklist();
QString StateColumn(int item); // ENTVEIC_n_m_EXISTENTE
QString ObsColumn(int item);   // ENTVEIC_n_m_OBS

const QString& Existente();    // "EXISTENTE"
const QString& NaoExistente(); // "NÃO EXISTENTE"
const QString& NaoAplicavel(); // "NÃO APLICÁVEL"
const QStringList& States();   // in that order
// A stored state as the screen shows it: the two known ones as stored, anything else "NÃO APLICÁVEL".
QString ShownState(const QString& stored);
// As the form prints it: "SIM", "NÃO", "N/A".
QString PrintedState(const QString& stored);

const QStringList& VehicleTypes(); // "BARCO" ... "OUTROS"; "CARRO" on a new entry

// ---- The rate and the charge ----------------------------------------------------------------
// A rate of 100 or more is monthly, below it daily.
bool Monthly(rtl::Currency rate);
QString ScreenRateCaption(rtl::Currency rate); // "Valor Mensal*:" / "Valor Diária*:"
QString FormRateCaption(rtl::Currency rate);   // "Vlr.Mensal:" / "Vlr. Diária:"

// The charge of an open entry after `entrada`: none while it is not more than a day old (one unit
// stays charged); else the days with their fraction for a daily rate, the months (days / 30.4375,
// at least 1) for a monthly one, and the line's value at that quantity. The quantity keeps four
// decimals.
struct TCharge {
    rtl::Currency Quantity;
    rtl::Currency Value;
};
std::optional<TCharge> Charge(const QDateTime& entrada, const QDateTime& now, rtl::Currency rate);

// ---- The entry --------------------------------------------------------------------------------
// The line's SERVICO: the type, then the manufacturer, the model and " - " and the plate when
// filled, trimmed; null when the four are blank.
QVariant Description(const QString& type, const QString& manufacturer, const QString& model, const QString& plate);

struct TCheck {
    QString State;
    QString Obs;
};

// An entry as the screen holds it. Texts as typed; blank ones are stored as null.
struct TEntry {
    int Sale = 0; // NOTA_FISCAL; 0 for a new entry
    int Customer = -1;
    QString CustomerName; // FANTASIA (NOME_RAZAO without one), as the customer box shows it
    QString Companhia, Autorizado, Tipo, Fabricante, Modelo, Placa, Cor, Seguro, DeixouChave;
    QString Ano, Hodometro, Pessoas; // typed; null when blank
    QTime Voo;                       // invalid: none
    QDateTime Entrada, Volta;        // Volta empty: none
    rtl::Currency Rate{};
    int Vaga = 0;
    QString Obs;
    std::array<TCheck, kItems> Checks;
    // Read back only: the line's quantity and the sale's number.
    double Quantity = 1;
    qint64 Number = 0;
};
// A new entry's defaults: type "CARRO", insured "SIM", the checklist's default states.
TEntry NewEntry(const QDateTime& now);

// What the save writes besides the screen's fields.
struct TSession {
    QVariant Cfop; // the company's COD_CFOP
    QVariant Ecf;  // the station's ECF_CODIGO
    QVariant User; // the logged-in user
};
// The session of this station (the data module's), empty values without one.
TSession CurrentSession();

// The entry of a sale, with its sale, line and customer; none when it has no inspection row.
std::optional<TEntry> Load(TDatabase& db, int sale);

// Saves a new entry (Sale 0: the sale, its line and its inspection row, the sale's key taken from
// its insert) or rewrites a stored one, as one transaction: a failure leaves nothing written and
// raises. Returns the sale's key (also in entry.Sale). Raises rtl::EConvertError on a number that
// cannot be read.
int Save(TDatabase& db, TEntry& entry, const TSession& session);

// The customer's parking entries whose sale is not excluded.
int EarlierEntries(TDatabase& db, int customer);
// The distinct plate and model pairs of those, each with its largest sale key, by model.
struct TPlate {
    QString Placa, Modelo;
    int Sale = 0;
};
QList<TPlate> Plates(TDatabase& db, int customer);

// ---- Check-out ----------------------------------------------------------------------------------
// What "Valor Final" starts with: the line's discount, the sale's net total plus it, the net total.
struct TFinalValue {
    rtl::Currency Bruto, Desconto, Liquido;
};
std::optional<TFinalValue> FinalValue(TDatabase& db, int sale);
// "Total Liquido": the gross less the discount.
rtl::Currency NetOf(rtl::Currency bruto, rtl::Currency desconto);
// The charge of one open entry brought up to `now` (the daily update's rule, in a transaction of
// its own) before its final value is asked; false when nothing changed.
bool UpdateCharge(TDatabase& db, int sale, const QDateTime& now);
// An accepted final value, in one transaction: the discount stored when it changed, the exit time.
void Checkout(TDatabase& db, int sale, rtl::Currency discount, const QDateTime& exit);

// ---- The entry form -----------------------------------------------------------------------------
// The row the form prints (the entry, its sale, line, customer, neighbourhood and municipality);
// empty for a sale without an entry (and for -1, the blank form).
QVariantMap FormRow(TDatabase& db, int sale);
QString FormAddress(const QVariantMap& row); // address, ", " number, ", " neighbourhood
QString FormCity(const QVariantMap& row);    // municipality " - " state
QString FormPhone(const QVariantMap& row);   // mobile " / " home
// The signature's document line: "CPF: " or "CNPJ: " with the formatted document, or the fill-in
// line without digits.
QString FormDocument(const QVariantMap& row);
// The closing block's figures: whole days (rounded, halves to even; 0 for an exit before the
// entry), the stay's whole hours and the minutes past the last whole hour ("00").
struct TStay {
    qint64 Days = 0;
    qint64 Hours = 0;
    QString Minutes;
};
TStay Stay(const QDateTime& inicio, const QDateTime& fim);

// What the next "TcadEntradaVeiculosF", "TcadValorFinalF" or "TrelEntradaVeiculosF" works on, as
// the sales browser sets it before opening one: the selected sale (-1: none, or the blank form),
// edit mode of the entry screen; the final value's answer is read back.
struct TRequest {
    int Sale = -1;
    bool Edit = false;
    bool FromBrowser = false; // the form's sale is this one; else the sale screen's
    bool Accepted = false;    // out: "Valor Final" closed with "SALVAR"
};
TRequest& Request();

} // namespace EntradaVeiculosRules
