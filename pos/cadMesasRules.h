#pragma once
// The tables overview without its widgets: the statement of the open parked sales, the tiles
// (caption, face, labels, hint, place), the running totals, the dispatch and lost marks written
// against the value this station read, and the bill jobs for the queue program. Also the
// arithmetic of the order note, the commission chooser and the companion vouchers.

#include "platform/rtl/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

class TDatabase;

namespace cadMesasRules {

// ---- Selection --------------------------------------------------------------------------------

// The tile name prefix of EMPRESA_MESA; values outside M, N, C, V and P name tiles "Venda".
QString Prefix(const QString& empresaMesa);

struct TSelection {
    bool Numbered = false;     // PDVNUMERADO = 'S'
    int Deliverer = 0;         // 0 = "TODOS"
    int TableRegister = 0;     // MESAPORCAIXA; 0 = every station
    int StationEcf = 0;        // the station's ECF_CODIGO
    bool OrderByPlate = false; // PORPLACA=SIM
    bool Sorted = false;       // the "ordenar" toggle
};
struct TStatement {
    QStringList Lines;
    QList<QPair<QString, QVariant>> Params; // name without ':', value
    QString Text() const { return Lines.join(QLatin1Char('\n')); }
};
TStatement OpenSalesStatement(const TSelection& s);

struct TOpenSale {
    int Sale = 0;   // NOTA_FISCAL
    int Number = 0; // NOTA_MESA, or NR_ORCAMENTO of a quote
    int Nf = 0;
    int Unprinted = 0;
    QString Customer;
    rtl::Currency Total, Paid, Change;
    QVariant Identification; // NOTA_IDENTIFICACAO as stored (null kept)
    QString Delivery;        // VENDA_ENTREGAR
    QString Quote;           // BO_ORCAMENTO
    QString TableOfComanda;  // NOTA_MESACOMANDA
    QString Lost;            // NOTA_COMANDAPERDIDA
    int Vacated = 0;         // MESA_DESOCUPADA
    QString Deliverer;       // NM_FUNCIONARIO
    QString Payment1, Payment2;
    QString IdentificationText() const { return Identification.toString(); }
};
// Runs the statement; writes its text to the log folder's busca.txt when writeStatement is set.
QList<TOpenSale> LoadOpenSales(TDatabase& db, const TSelection& s, bool writeStatement = false);

// ---- Tiles ------------------------------------------------------------------------------------

struct TRgb {
    int R = 0, G = 0, B = 0;
    bool operator==(const TRgb&) const = default;
};
inline constexpr TRgb kLightBlue{152, 186, 243};
inline constexpr TRgb kOrange{255, 128, 0};
inline constexpr TRgb kYellow{255, 255, 0};
inline constexpr TRgb kRed{255, 0, 0};
inline constexpr TRgb kFuchsia{255, 0, 255};
inline constexpr TRgb kSteelBlue{87, 139, 187};
inline constexpr TRgb kWhite{255, 255, 255};
// The legend's third colour: red in comanda mode, else fuchsia.
TRgb MarkedColour(bool comandaMode);
QString MarkedLegend(bool comandaMode); // "COMANDA PERDIDA." / "SAIU P/ ENTREGA"

struct TLookSettings {
    bool ComandaMode = false;  // EMPRESA_MESA = 'C'
    bool Numbered = false;     // PDVNUMERADO = 'S'
    bool OrderByPlate = false; // no number on the tile
    bool Snackbar = false;     // EMPRESA_RAMOATIVIDADE = 'LANCHONETE'
    QString Prefix;
};
struct TTile {
    QString Name, Caption, Label, Hint;
    TRgb Face, Focus;
    bool Marked = false; // shows the marked colour: a right-click undoes
    bool HasPayment = false;
    QString Payment;
    TRgb PaymentFace = kSteelBlue, PaymentFont;
    int PaymentFontSize = 7;
    int Left = 0, Top = 0;
};
TTile Tile(const TOpenSale& s, const TLookSettings& l);
// Places the tiles in rows by the screen width.
void Place(QList<TTile>& tiles, int screenWidth);
inline constexpr int kTileWidth = 80, kTileHeight = 70;

struct TTotals {
    rtl::Currency Open, Deliveries, DeliveriesChange;
    int Count = 0, DeliveryCount = 0;
    void Add(const TOpenSale& s);
    QString OpenText() const;       // "TOTAL EM ABERTO: "
    QString DeliveriesText() const; // "TOTAL ENTREGAS: "
    QString TablesText() const;     // "TOTAL MESAS: "
    QString ChangeText() const;     // "TROCO ENTREGADORES: "
};
QString CountText(int rows); // "TOTAL COMANDAS: "
// The message of an empty list, or empty when the form stays open.
QString EmptyMessage(bool unfiltered, int rows, bool comandaCompany);

// Labels and buttons that survive a rebuild.
bool KeepsLabel(const QString& caption);
bool KeepsButton(const QString& caption);

// ---- Marks ------------------------------------------------------------------------------------

// " HH:MM:SS", the dispatch time appended to the identification.
QString DispatchSuffix(const QTime& t);
bool IsDispatched(const QString& identification);
// The identification without the dispatch suffix (null when nothing else is left).
QVariant WithoutDispatch(const QVariant& identification);

// Each write is conditioned on the value read; false = another station changed it first and
// nothing was written.
bool MarkDispatched(TDatabase& db, int sale, const QVariant& readIdentification, const QTime& now);
bool UndoDispatch(TDatabase& db, int sale, const QVariant& readIdentification);
void SetDeliverer(TDatabase& db, int sale, int deliverer);
bool SetLost(TDatabase& db, int sale, const QString& readLost, bool lost);

// One "N" job per sale for the register, in one transaction.
void QueueBills(TDatabase& db, const QList<int>& sales, const QString& user, int cashRegister);

// ---- Order note -------------------------------------------------------------------------------

QString UpperAscii(const QString& typed); // a to z only
// Each line of the note trimmed and margin-prefixed.
QStringList NoteLines(const QString& note, const QString& margin);

// ---- Commission chooser and vouchers ----------------------------------------------------------

struct TWaiterShare {
    double Rate = 0;
    rtl::Currency Commission;
};
TWaiterShare WaiterShare(rtl::Currency value, double rate);
struct TCompanionShare {
    double Fichas = 0;
    rtl::Currency Bonus;
    double Percent = 0;
};
// A chosen employee who is not a companion gets nothing; an item worth 0 gives 0 %.
TCompanionShare CompanionShare(bool companion, double qty, rtl::Currency bonusPerUnit, double fichas,
                               rtl::Currency value);
// "F4 - Confirmar": tokens before the bonus.
rtl::Currency CompanionResult(rtl::Currency bonus, double fichas);
bool PrintsVoucher(double fichas, bool hasCompanion, const QString& description);
// Unit price after "Valor" changed: value / whole quantity, two decimals.
rtl::Currency UnitFromValue(rtl::Currency value, double qty);

int VoucherCount(double qty, double fichas);
QStringList VoucherLines(double fichas, rtl::Currency unit);

} // namespace cadMesasRules
