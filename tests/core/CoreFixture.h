#pragma once
// The station of the core tests (tests/support/Station.h) and a main window that records what the
// login asks of it.

#include "core/DadosU.h"
#include "core/LoginU.h"
#include "core/dmNFEU.h"
#include "db/Security.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/Station.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <memory>

// The main window as the login sees it, recording what it was asked to do.
class TTestMainWindow : public TLoginMainWindow {
public:
    void ShowMainWindow() override { ++mainShown; }
    void RegisterEvents() override { ++eventsRegistered; }
    void Terminate() override { ++terminated; }
    void RunMarkerSale() override { ++markerSales; }
    void ApplyRights(TDataSet&) override
    {
        ++rightsApplied;
        if (failRights) throw rtl::Exception("Falha ao aplicar os direitos.");
    }
    bool failRights = false;
    int mainShown = 0, eventsRegistered = 0, terminated = 0, markerSales = 0, rightsApplied = 0;
};
