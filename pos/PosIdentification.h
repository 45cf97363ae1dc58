#pragma once
// The point of sale's customer identification buttons as a view of their own: by name (the
// customer search, the customer's open bill, the credit limit shown and checked) and by
// fingerprint, or, in a play area, the timer's charge rung up. What it needs of the screen (the
// open bill loaded, a new one started, the credit asked) goes through a few callbacks.

#include "platform/vcl/Dialogs.h"

#include <QString>

#include <functional>
#include <utility>

class QObject;
class TDataSet;
class TDatabase;
class TLabel;
class TPanel;
class TSpeedButton;
struct TcadVendaMercadoState;
namespace cadVendaMercadoPlanos {
struct TScreenSale;
}
namespace cadVendaMercadoRules {
enum class TLoadFocus;
}

// The bill a customer identified by name goes to.
enum class TNamedBill {
    Open, // the customer's open bill, found by the open-sale search
    New,  // a new sale: the one on the screen is identified as someone else's
    Same, // the sale on the screen takes the customer
};
TNamedBill NamedBill(int openSale, const QString& identification);

struct TPosIdentificationUi {
    TSpeedButton* FlatButton3 = nullptr;        // by name
    TSpeedButton* FlatButton2Digital = nullptr; // by fingerprint (the play area's timer)
    TLabel* Label7 = nullptr;                   // the customer
    TLabel* Label19 = nullptr;                  // "LIMITE: "
    TPanel* Panel2 = nullptr;                   // the header

    void Setup(const QObject& screen);
};

class TPosIdentification {
public:
    struct TCalls {
        std::function<QString(const QString& column)> Company;
        std::function<void(const QString& text)> Fail;   // an error dialog
        std::function<bool()> Blocked;                   // the station refuses selling now
        std::function<void()> DropLine;                  // a line row being typed dropped
        std::function<void()> DeliverySearch;            // unnumbered: the delivery panel's search
        std::function<std::pair<int, QString>()> Search; // the customer search: code (below 1: none), name
        std::function<bool(int customer)> Take;          // true: an armed merge took the bill
        std::function<int()> OpenSale;                   // the open-sale search's sale, 0: none
        std::function<void()> LoadLines;                 // the open sale and its lines listed
        std::function<void()> NewSale;                   // a new sale shown empty
        std::function<bool()> CreditFits;                // the sale as it stands fits the limit
        std::function<cadVendaMercadoPlanos::TScreenSale()> Shown;
        std::function<void()> ReturnFocus;
        std::function<void(cadVendaMercadoRules::TLoadFocus)> Focus;
    };
    TPosIdentification(const QObject& screen, TDatabase& db, TDataSet& sale, TcadVendaMercadoState& state,
                       TCalls calls);
    TPosIdentification(const TPosIdentification&) = delete;
    TPosIdentification& operator=(const TPosIdentification&) = delete;

    TPosIdentificationUi Ui;

    void ByName();
    void ByFingerprint();

private:
    void PlayTimer();
    void IdentifyBill(bool byFingerprint, int code, const QString& name);

    TDatabase& db_;
    TDataSet& sale_;
    TcadVendaMercadoState& state_;
    TCalls calls_;
};
