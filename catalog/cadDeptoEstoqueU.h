#pragma once
// "Departamento Estoque": the stock depots (CAD_DEPESTOQUE) and the products kept in each
// (CAD_DEPESTOQUEPROD), keys from the database. A product is kept once in a depot; removing it
// takes its count rows of that depot along, in one transaction.

#include "platform/vcl/Forms.h"

namespace cadDeptoEstoqueRules {
// Links a product to a depot unless it is kept there already; true when a link was added.
bool AddDepotProduct(TDatabase& db, int depot, int product);
// Deletes the product's count rows of that depot and the link, together.
void RemoveDepotProduct(TDatabase& db, int depot, int product, int link);
} // namespace cadDeptoEstoqueRules

class TcadDeptoEstoqueF : public TForm {
public:
    // db: the database to edit; the main data module's when null.
    explicit TcadDeptoEstoqueF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadDeptoEstoqueF() override;

    TTable* tbCadastro; // CAD_DEPESTOQUE, by description
    TDataSource* dsCadastro;
    TQuery* qryProdutos; // the products of the current depot, by name
    TDataSource* dsProdutos;
    TDBGrid* suiDBGrid1; // "Código", "Descrição"
    TDBEdit* suiDBEdit3; // "Descrição"
    TDBGrid* suiDBGrid2; // "Produtos do Departamento": "Código", "Produto"
    TLabel* lblDica;
    TPopupMenu* suiPopupMenu1;
    TMenuItem* Incluir1;
    TMenuItem* Remover1;
    TButton* suiButton3; // "F2 - Cadastrar"
    TButton* suiButton2; // "F4 - Alterar" / "F4 - Salvar"
    TButton* suiButton4; // "F5 - Excluir" / "F5 - Cancelar"

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FlatButton2Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void FlatButton1Click(TObject* Sender);
    void dsCadastroDataChange();
    void tbCadastroAfterScroll();
    void qryProdutosBeforeOpen();
    void suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBGrid1KeyPress(TObject* Sender, QChar& Key);
    void suiPopupMenu1Popup(TObject* Sender);
    void Incluir1Click(TObject* Sender);
    void Remover1Click(TObject* Sender);

    bool Editing() const;
    // The current depot's key; -1 when there is none or it is not stored yet.
    int CurrentDepot() const;

private:
    void ReopenAt(const QVariant& key);
    void ReloadProducts(const QVariant& product = QVariant());
    TDatabase* db_;
};

extern TcadDeptoEstoqueF* cadDeptoEstoqueF;
