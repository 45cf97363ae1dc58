#pragma once
// The point of sale's tables panel at the right edge of the screen: a button per table, red with
// the open sale's number as its hint, lime when free, refreshed by "Atualizar"; how many tables
// it shows is asked when it is turned on. A click tells the sale on the screen which table.

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TButton;
class TDatabase;
class TForm;
class TPanel;
class TScrollBox;
class TSpeedButton;

class TPosTablesPanel {
public:
    struct TCalls {
        std::function<void(int sale)> OpenSale;        // a busy table's button: its open sale
        std::function<void(int table)> TakeTable;      // a free table's: the sale on the screen takes it
        std::function<std::shared_ptr<void>()> Dialog; // held while a dialog of the screen is open
    };
    // Takes the panel, its list and its button of those names under `screen` and wires them.
    TPosTablesPanel(TForm& screen, TDatabase& db, TCalls calls);
    TPosTablesPanel(const TPosTablesPanel&) = delete;
    TPosTablesPanel& operator=(const TPosTablesPanel&) = delete;

    TPanel* Panel38 = nullptr;        // the panel
    TScrollBox* ScrollBox1 = nullptr; // holds the "flatMesa" buttons
    TButton* suiButton1 = nullptr;    // "Atualizar"
    int Count = 50;                   // the tables shown

    // The buttons made again from the open sales.
    void Reload();
    // "Total de Mesas" asked: the count typed and the buttons made again, or none when cancelled
    // (or not a count).
    std::optional<int> AskCount();
    void Click(TSpeedButton* button);

private:
    TForm& screen_;
    TDatabase& db_;
    TCalls calls_;
};
