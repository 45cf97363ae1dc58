/*
 * Drives the ordering terminals inside the test process. SetUp fills a new database with nine
 * products and joins a TTerminals to it and to the simulated switch. A test calls Start, then
 * pushes keys into the simulator, and Run makes the passes that consume them. The outcome is read
 * from the display as it stands, from the history of display writes and from the stored rows.
 */
#pragma once
// The terminals over the simulated switch with a scratch data root and a fresh test database that
// holds a few products; passes are run by hand, so a script of keys runs the same every time.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/devices/TerminalSwitch.h"
#include "platform/vcl/TestingMain.h"
#include "programs/ventrax/uTerminaisParalelaRules.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// GoogleTest finds this overload because it sits in the same namespace as QString; without it a
// failed comparison would print the string as a list of characters.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class VentraxTest : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        home = dir.path() + "/home";
        QDir().mkpath(home);
        // Set before the database and the terminals are made, so that whatever looks up the data
        // root from here on finds the scratch folder.
        qputenv("MIRAV_HOME", home.toUtf8());
        db = TestDatabase::Create();
        Product(1, "7891000100103", "REFRIGERANTE LATA 350ML", "UN", 4.5);
        // The seven-digit codes of products 2 and 3 are the front of a weighed barcode: 2000123
        // 01234 5 means product 2 with 1,234.
        Product(2, "2000123", "MORTADELA FATIADA", "UN", 10);
        Product(3, "2000456", "PAO DE QUEIJO", "BL", 2);
        Product(4, "7890000000400", "PRATO EXECUTIVO", "UN", 400);
        Product(5, "7890000000050", "QUEIJO MUSSARELA", "KG", 50);
        Product(6, "7890000000066", "SUCO NATURAL", "UN", 7.25);
        Product(7, "7890000000077", "SEM UNIDADE", "", 3);
        Product(8, "7890000000088", "FORA DE LINHA", "UN", 1, "INATIVO");
        Product(9, "7890000000099", "CAFE EXPRESSO", "UN", 2.3456);
        terminals = std::make_unique<ventrax::TTerminals>(simulator);
        terminals->Database = db->Database();
        terminals->ShowMessage = [this](const QString& m) { messages << m; };
    }

    void Product(int code, const QString& barcode, const QString& name, const QString& unit, double price,
                 const QString& status = "ATIVO")
    {
        db->Database()->ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, VL_VENDA, "
                                "QT_ESTOQUE, STATUS, UNIDADE) VALUES (?, ?, ?, ?, ?, 0, ?, ?)",
                                {code, code, barcode, name, price, status, unit});
    }

    void Start() { terminals->StartTerminals("378", "500"); }
    // Passes until the terminals have read every key given, then a few more for what follows.
    void Run(int extra = 3)
    {
        // The limit of 2000 passes ends the loop if a terminal stops reading its keys, so a fault
        // shows as a failed check and not as a hang.
        for (int guard = 0; guard < 2000; ++guard) {
            bool waiting = false;
            for (int t = 0; t < ventrax::kTerminals; ++t) waiting = waiting || simulator.PendingKeys(t) > 0;
            if (!waiting) break;
            terminals->Pass();
        }
        for (int i = 0; i < extra; ++i) terminals->Pass();
    }
    void Keys(int terminal, const QByteArray& keys)
    {
        simulator.PushKeys(terminal, keys);
        Run();
    }
    QStringList Lines(int terminal) const { return simulator.DisplayLines(terminal); }
    // What was written to the displays, call by call.
    QStringList Shown(int terminal) const
    {
        QStringList out;
        // The comma after the number keeps terminal 1 apart from 11. Cutting the prefix and the
        // last two characters, the quote and the bracket, leaves the bare text.
        const QString prefix = QStringLiteral("Dll_Display(%1,\"").arg(terminal);
        for (const QString& call : simulator.Transcript())
            if (call.startsWith(prefix)) out << call.mid(prefix.size()).chopped(2);
        return out;
    }
    // The stored lines, "mesa|mesacomanda|qtde|unit|valor|produto", by order and item.
    QStringList Rows()
    {
        // The typed comanda is stored in VENDAMOBILE_MESA and the typed table in
        // VENDAMOBILE_MESACOMANDA, which is NULL when no table was given. Twelve significant
        // digits keep an eight-digit comanda out of exponent notation.
        TQuery q(db->Database());
        q.SQL.SetText("SELECT VENDAMOBILE_MESA, VENDAMOBILE_MESACOMANDA, VENDAMOBILE_QTDE, VENDAMOBILE_UNIT, "
                      "VENDAMOBILE_VALOR, COD_PRODUTO FROM CAD_VENDAMOBILE ORDER BY VENDAMOBILE_CODIGO, "
                      "VENDAMOBILE_ITEM");
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList row;
            for (int i = 0; i < 6; ++i)
                row << (q.Fields(i)->IsNull() ? QStringLiteral("NULL")
                                              : QString::number(q.Fields(i)->AsFloat(), 'g', 12));
            out << row.join('|');
        }
        return out;
    }
    int Orders() { return db->Database()->QueryValue("SELECT COUNT(*) FROM CAD_IMPRIMEMOBILE").toInt(); }

    // Members are destroyed from the last to the first, so the terminals go before the simulator
    // and the database they work on, and the folder goes after them.
    QTemporaryDir dir;
    QString home;
    std::unique_ptr<TestDatabase> db;
    devices::TSimulatedSwitch simulator;
    std::unique_ptr<ventrax::TTerminals> terminals;
    QStringList messages;
};
