#pragma once
// The point of sale's steps over its own datasets that need no widget: the tables its first paint
// opens, the operator's cash session (the sessions open elsewhere, the session found again, one
// left open too long, the withdrawal check), the certificate line, the scale query's register and
// what the product of the line being stored shows. The screen passes its datasets in and shows
// what comes back.

#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ControlLook.h"
#include "pos/CertificadoPdvRules.h"
#include "pos/cadVendaMercadoRulesPosta.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class TDataSet;
class TDatabase;
class TdmNFEF;
class TdadosF;

namespace cadVendaMercadoAbertura {

// Opens, in turn, the sale table when closed and the open-sale query again; `step` is told the
// caption of each step before it runs.
void OpenStartTables(TDataSet& sale, TDataSet& openSale, const std::function<void(const QString& caption)>& step);

// The sessions open elsewhere as the operator is told of them (see SessionOutcome); only a
// station with a session per register looks for them.
cadVendaMercadoPosta::TSessionOutcome SessionConflicts(TDatabase& db, int user, const QString& cash, bool perRegister,
                                                       bool mayStay);

// Reads the operator's session query again: true when it finds the open session.
bool SessionFound(TDataSet& session);

// The message that asks to close the session the query holds first (see StaleSessionMessage);
// empty while it may stay open.
QString StaleSession(const TDataSet& session, bool perRegister, rtl::TDateTime today);

// Whether the operator's cash in the drawer since the session's opening is above `limit`
// (the session query opened when closed); none when the operator has no open session.
std::optional<bool> WithdrawalDue(TDatabase& db, TDataSet& session, int user, double limit, rtl::TDateTime now);

// The operator's cash session checked as the screen opens or a line asks for the register: the
// sessions open elsewhere told (the program ends when the operator may not stay); without an open
// session, the operator asked whether to open one now (opened at `Now` on yes, the register left
// closed on no); a session open too long told; else the withdrawal check. `Session` is the
// operator's session query (none without the data module: no session is found).
struct TSessionCheck {
    int User = 0;
    QString Cash;
    bool PerRegister = false; // a session per register
    bool MayStay = false;     // the operator may stay beside a session open elsewhere
    bool Supervisor = false;
    double WithdrawalLimit = 0; // the cash in the drawer that asks for a withdrawal; 0 or less: none
    bool CashClosed = false;    // the register was left closed before
    rtl::TDateTime Now = 0, Today = 0;
};
struct TSessionAsk {
    std::function<void(const QString& message)> Tell;
    std::function<bool()> OpenNow;
};
struct TSessionResult {
    bool Ends = false;
    bool CashClosed = false;
    QList<vcl::TControlLook> Look; // the banner and the status the check leaves
};
TSessionResult CheckSession(TDatabase& db, TDataSet* session, const TSessionCheck& check, const TSessionAsk& ask);

// The withdrawal banner of the operator's open session above `limit` (nothing when `limit` is 0 or
// less, or without an open session); a register left closed keeps its banner unless one is due.
QList<vcl::TControlLook> WithdrawalLook(TDatabase& db, TDataSet& session, int user, double limit, bool cashClosed,
                                        rtl::TDateTime now);

// The certificate line of the fiscal module's NF-e component on `today` (none without a module);
// raises when the module cannot read its certificate.
CertificadoPdvRules::TCertificadoLinha CertificateLine(TdmNFEF* module, rtl::TDateTime today);
// The line on its label (Label8): shown or not, its text navy, red once expired.
QList<vcl::TControlLook> CertificateLook(const CertificadoPdvRules::TCertificadoLinha& line);

// The scale query's register (:pCaixa): the station's ECF_NRCAIXA, else the screen's cash number.
void BindScaleRegister(TDataSet& scale, const QString& stationCash, const QString& cashNumber);

// What the product row of the line being stored shows: its NCM marked invalid, a photo of its own.
struct TProductShown {
    bool NcmInvalid = false;
    bool Photo = false;
};
TProductShown ProductShown(const TDataSet& product);

// The station's data module while the screen is on it: no line waits for the scale's weight,
// and the readings the scale sends go to `reading`; leaving it, the reading goes nowhere and the
// Enter key is the module's no more. Nothing without a module.
void EnterStation(TdadosF* station, std::function<void(double weight)> reading);
void LeaveStation(TdadosF* station);

} // namespace cadVendaMercadoAbertura
