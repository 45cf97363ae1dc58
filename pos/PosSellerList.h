#pragma once
// The point of sale's seller field with its frame and the list of active sellers: the field
// framed yellow while typed in, the seller's name beside it, the list chosen from with Enter or a
// double click.

#include <QChar>
#include <QString>

#include <functional>

class QWidget;
class TCheckBox;
class TDatabase;
class TDataSource;
class TDBGrid;
class TEdit;
class TLabel;
class TQuery;
class TShape;

class TPosSellerList {
public:
    struct TCalls {
        std::function<QString()> CodeText; // the product code field's text
        std::function<void()> Entered;     // the seller field took the focus
        std::function<void()> Chosen;      // a seller was chosen from the list
    };
    // Takes the field, its name, its frame, its keep box and the list of those names under `screen`;
    // the field's entering, typing and leaving are the list's.
    TPosSellerList(QWidget& screen, TDatabase* db, TCalls calls);
    ~TPosSellerList();
    TPosSellerList(const TPosSellerList&) = delete;
    TPosSellerList& operator=(const TPosSellerList&) = delete;

    TShape* Shape27 = nullptr;     // the field's frame
    TDBGrid* suiDBGrid1 = nullptr; // the active sellers
    TQuery* qryVendedores = nullptr;
    TDataSource* dsVendedores = nullptr;

    void Enter();
    void Change();
    void KeyPress(QChar& key);
    void Exit();
    // The list shown over the screen, with the focus.
    void ShowList();
    void Choose();
    // A sale loaded after a table's (`afterTable`): its seller goes, unless kept ("Fixar").
    void SaleLoaded(bool afterTable);

private:
    TCalls calls_;
    TDatabase* db_;
    TEdit* field_;
    TLabel* name_;
    TCheckBox* keep_;
};
