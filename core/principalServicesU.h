#pragma once
// What the main window keeps for its program-wide services: the activity log, the drawer
// driver, the NFC-e print requests and the fiscal XML folders. One instance lives as a child of
// the main window, made on first use.

#include "core/principalServicesRules.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <set>

class TprincipalF;

// The texts the global handler shows for an exception (the known database errors in Portuguese,
// else the error's own text).
QStringList ShownErrorTexts(const std::exception& e);
// The cause of a database error in Portuguese, empty for other errors.
QString DatabaseCause(const std::exception& e);
struct TDialogRequest;
namespace devices {
class TCashDrawer;
}

class TPrincipalServices : public QObject {
public:
    explicit TPrincipalServices(TprincipalF& main);
    ~TPrincipalServices() override;

    // Appends to today's activity log (created when missing; flushed and closed at once).
    // Throws rtl::Exception when the file cannot be written.
    void AppendLog(const QString& text, bool endLine);

    // The drawer driver RvdGAV1: model gavSerialGerbo, port "COM4", "#027,v,#140 | Bematech", 5000 ms.
    devices::TCashDrawer& RvdGAV1();

    // The fiscal XML folders last set by ConfiguraPathXML.
    PrincipalServicesRules::TXmlPaths XmlPaths;

    // NFC-e receipt requests: the fiscal document manager's and the sales browser's reprints,
    // and the last NFC-e the checkout transmitted.
    bool ManagerPrintRequest = false;
    bool BrowserPrintRequest = false;
    int LastNfceSaleNumber = 0;
    // Set once a failing log write has been reported; cleared by the next write that works.
    bool LogFailureReported = false;
    // CAD_FILANFCE rows found at the last "NFCE" event and not yet served.
    std::set<int> PendingNfceRows;
    // Looks taken again after an "NFCE" alert that found nothing (see the event handler).
    int NfceRelooks = 0;

private:
    void DialogShown(const TDialogRequest& request);
    TprincipalF& main_;
    std::unique_ptr<devices::TCashDrawer> drawer_;
};

// The services of this main window (made on first use).
TPrincipalServices& PrincipalServices(TprincipalF& main);
