#pragma once
// "Composição do Produto": the lines of a kit (products sold together, at their sale price; the
// kit's price is their sum and it holds no stock) or of a recipe (raw materials and intermediate
// products at their cost) of the product being edited in the registration screen.

#include "catalog/cadComposicaoRules.h"
#include "platform/vcl/Forms.h"

#include <functional>

class TcadComposicaoF : public TForm {
public:
    explicit TcadComposicaoF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadComposicaoF() override;

    // Set by the registration screen: the product, its row in edit (the kit's roll-up goes
    // there) and its current item kind, read every time the mode is needed.
    int ProductCode = -1;
    TDataSet* Product = nullptr;
    std::function<QString()> KindOf;

    TLabel* lblProduto; // "Produto:"
    TEdit* edProduto;
    TDBGrid* DBGrid1;
    TLabel* lblRodape; // "Valor Total: " / "Qtde Total: "
    TButton* btnConcluir;
    TEdit* edVlUnit; // the three value editors over the grid
    TEdit* edQtde;
    TEdit* edVlVenda;
    TQuery* qryKit;
    TDataSource* dsKit;

    void FormShow(TObject* Sender);
    void edProdutoChange(TObject* Sender);
    void edProdutoKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void DBGrid1KeyPress(TObject* Sender, QChar& Key);
    void DBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void EditorKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

    bool RecipeMode() const;
    // Reads the lines and their totals; in kit mode rolls them into the product.
    void ReadLines();
    // Opens the editor of the grid's current column holding the typed text; null when the
    // column has none or there is no line.
    TEdit* OpenEditor(const QString& typed);

private:
    TEdit* EditorOf(const QString& field) const;
    TDatabase* db_;
    bool painted_ = false;
    bool settingText_ = false;
};

extern TcadComposicaoF* cadComposicaoF;
