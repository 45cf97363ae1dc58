#pragma once
// The current sale as the point of sale lists it, a view of its own: the item list, what is left
// to pay and what was paid in part under it, the status line, the customer's name, the product's
// photo beside it, and the boxes of the sale's kind as a bill opened shows them. The lines are read
// as stored: all of them when a bill is opened, those a line routine stored once it stored them.

#include "platform/vcl/Graphics.h"
#include "pos/cadVendaMercadoDados.h"
#include "sales/SaleLines.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TCheckBox;
class TDataSet;
class TDatabase;
class TDBRadioGroup;
class TImage;
class TLabel;
class TPanel;
class TPosItemList;

struct TPosSaleListUi {
    TDataSet* Sale = nullptr;  // the sale row
    TDataSet* Lines = nullptr; // its lines (the line dataset, TSaleLinesQuery)
    TPosItemList* List = nullptr;
    TLabel* Rest = nullptr;        // left to pay
    TLabel* Paid = nullptr;        // paid in part
    TPanel* Status = nullptr;      // the status line
    TLabel* Customer = nullptr;    // the customer's name
    TImage* Photo = nullptr;       // the product's photo
    TImage* Picture = nullptr;     // the company's picture, shown while there is no photo
    TDBRadioGroup* Kind = nullptr; // VENDA_ENTREGAR
    TPanel* Delivery = nullptr;    // the delivery panel
    TCheckBox* Cash = nullptr;     // "À Vista"
    TCheckBox* Return = nullptr;   // "Devolução"
};

class TPosSaleList {
public:
    // `company` and `station` are the settings the list and the totals follow; `mark` holds the
    // screen's dialog mark while a message of the list is open.
    TPosSaleList(TDatabase& db, const TPosSaleListUi& ui, cadVendaMercadoDados::TSetting company,
                 cadVendaMercadoDados::TSetting station, std::function<std::shared_ptr<void>()> mark);
    TPosSaleList(const TPosSaleList&) = delete;
    TPosSaleList& operator=(const TPosSaleList&) = delete;

    // The status line in its colour (white text on red, black on any other), with the caption when
    // one is given.
    void Status(TColor color, const std::optional<QString>& caption = std::nullopt);
    // What is left to pay and what was paid in part of the sale as its row shows it.
    void Totals();
    // The company's picture in the photo's place.
    void HidePhoto();
    // The list emptied, the picture shown.
    void Clear();
    // The lines a line routine stored: the line dataset shows them as stored (a new one last), and
    // the list appends them (`bonus`: their bonus employee; `margin`: the receipt's left margin)
    // with the totals, its end shown. None when nothing was stored.
    std::optional<cadVendaMercadoDados::TListedLines> Stored(const SaleLines::TLineResult& result, const QString& bonus,
                                                             const QString& margin);
    // The name of the sale's customer (none: the name stays), and the list's end shown.
    void Loaded(int customer);
    // The bill `number` opened in the sale row (its kind's handler silent): a lost comanda told,
    // the delivery panel of its kind, "À Vista" off, "Devolução" as its status says (hidden on a
    // sale that holds a total and is no return); its lines read again and every one listed, with
    // the totals and, when the last line names one, its status (lime).
    cadVendaMercadoDados::TListedLines OpenBill(int number, const QString& margin);
    // The sale's first line stored: no "Devolução" unless ticked.
    void FirstLine();
    // A line routine's result that stored nothing: told, and the entry stops (EAbort).
    void Unstored(const SaleLines::TLineResult& result);
    // A code being looked up shows "BUSCANDO..." (white): the caption it replaced; a refused code
    // gives that caption back unless the refusal named itself on the status line.
    QString Searching();
    void SearchRefused(const QString& before);

private:
    TDatabase& db_;
    TPosSaleListUi ui_;
    cadVendaMercadoDados::TSetting company_, station_;
    std::function<std::shared_ptr<void>()> mark_;
};
