#pragma once
// Pure rules of the main window: its menu entries, the rights table applied at login, the
// entries the logoff disables, and the lines of the price-checker files. Nothing here touches a
// widget or the database.

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace PrincipalRules {

// One button of the main menu or of a sub-menu panel.
struct TMenuEntry {
    QString Name;  // the member (suiButton3, FlatButton17)
    QString Panel; // the panel that holds it (suiPanel1 is the main menu)
    QString Caption;
    QString Screen;      // class of the screen it opens; empty for the window's own actions
    QString Opens;       // sub-menu panel it opens, empty when none
    QString Permission;  // restricted check: the keypad's permission (empty: none)
    QString RequestText; // restricted check: the keypad's request text
};

// Every button in menu order, panels in the order they are laid out.
const std::vector<TMenuEntry>& MenuEntries();
const TMenuEntry* FindEntry(const QString& name);

// Sub-menu panels: name and caption.
struct TSubMenu {
    QString Panel;
    QString Caption;
    QString FirstButton; // focused when the panel opens
};
const std::vector<TSubMenu>& SubMenus();

// Icons and free-standing buttons that open a screen of another folder (empty screen: none).
struct TIconEntry {
    QString Name;
    QString Screen;
};
const std::vector<TIconEntry>& IconEntries();
// The screen an icon opens for this company: a hotel's Image6 opens its reservations, and Image18
// the turnstile manager when the trade name says "RESTAURANTE"; else the entry of IconEntries().
QString IconScreen(const QString& icon, const QString& lineOfBusiness, const QString& tradeName);

// Entries that do nothing when clicked ("Reservas de Aptos", "Aniversariantes"): they are shown,
// never enabled.
bool WithoutAction(const QString& name);

// A right holds only when its column is exactly "S".
bool Granted(const QString& value);

// The value of a USUARIOS column of the rights user; empty for NULL or a missing column.
using TColumnReader = std::function<QString(const QString& column)>;

struct TEntryRight {
    bool Enabled = false;
    bool Restricted = false; // enabled, but the keypad is asked first
    bool operator==(const TEntryRight&) const = default;
};

struct TIndicators {
    bool Birthdays = false;   // Image4, Label4, Label8
    bool Receivables = false; // Image8, Label9, Label13, Label10
    bool Payables = false;    // Image9, Label11, Label14, Label12
    bool Expiry = false;      // Image11, Label15, Label16
    bool SalesValue = false;  // Image10
    bool SupervisorPicture = false;
};

struct TRights {
    std::map<QString, TEntryRight> Entries; // every button of MenuEntries()
    TIndicators Indicators;
};

// The rights table for one user and the company's line of business.
TRights RightsTable(const TColumnReader& column, const QString& lineOfBusiness);

// Entries the logoff disables, and the indicators it hides (icons and counters).
const QStringList& LoggedOffEntries();
const QStringList& IndicatorControls();

// The trade name as a caption that shows every "&" literally.
QString LiteralCaption(const QString& text);

// Price-checker export, one line per active product ordered by name.
struct TPriceCheckProduct {
    QString Barcode;
    QString Name;
    double Price = 0;
};
QString PriceText(double price); // "########0.00" with the decimal comma
QString BuscaPrecoLine(const TPriceCheckProduct& p);
QString ProdutosTancaLine(const TPriceCheckProduct& p);
QStringList PriceCheckSql();

// The idle logoff interval from EMPRESA.TEMPO seconds: 0 when not positive.
int IdleIntervalMs(double seconds);

} // namespace PrincipalRules
