#pragma once
// "Produtos": the product search console of the registration screen. Searches by barcode, short
// code or the column whose title was clicked, filters by stock kind, missing NCM and status, shows
// the stock and cost totals and the price of the current product, positions the registration
// screen on the chosen product and hands several rows to the multiple change.

#include "catalog/pesqProdutosRules.h"
#include "platform/vcl/Forms.h"

#include <functional>

class TpesqProdutosF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TpesqProdutosF(QWidget* owner, TDatabase* db = nullptr);
    ~TpesqProdutosF() override;

    // Set by the opener: the registration screen's "Visualizar Cadastro" (cancels its pending
    // edit and filters it to the product), and the SPED-only run.
    std::function<void(int productCode)> ShowProduct;
    bool SpedOnlyRun = false;
    // The company's line of business and fiscal-stock flag; from the main data module when empty.
    QString LineOfBusiness;
    QString KeepsFiscalStock;
    // The logged user; from the main data module when -1.
    int UserCode = -1;

    TLabel* lblPesquisa; // "Produtos (Pressione ENTER p/ localizar)"
    TEdit* edPesquisa;
    TLabel* lblDica;
    TCheckBox* chkSemNcm;   // "Apenas sem NCM"
    TCheckBox* chkInativos; // " Produtos Inativos"
    TRadioGroup* rgLegenda; // " Legenda "
    TLabel* lblProdutos;    // "Produtos (n)"
    TDBGrid* DBGrid1;
    TPopupMenu* PopupMenu1;
    TMenuItem* mnuAlterar;  // "&Alterar Tabela de Imposto" / "&Alteração Múltipla"
    TButton* btnVisualizar; // "Visualizar Cadastro" / "Alteração Múltipla"
    TLabel *lblQtdeEstoque, *lblVlVenda, *lblTotalCusto;
    TEdit *edQtdeEstoque, *edVlVenda, *edTotalCusto;
    TButton *btnMaisEstoque, *btnMenosEstoque; // "+1 Estoque", "-1 Estoque"
    TTimer* Timer1;                            // empties the typed text
    TQuery* qryPesquisa;
    TDataSource* dsPesquisa;

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormResize(TObject* Sender);
    void edPesquisaKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FilterClick(TObject* Sender);
    void DBGrid1TitleClick(TColumn* Column);
    void DBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void DBGrid1KeyPress(TObject* Sender, QChar& Key);
    void DBGrid1CellClick(TColumn* Column);
    void btnVisualizarClick(TObject* Sender);
    void mnuAlterarClick(TObject* Sender);
    void btnMaisEstoqueClick(TObject* Sender);
    void btnMenosEstoqueClick(TObject* Sender);
    void Timer1Timer(TObject* Sender);

    // The search as the controls set it.
    pesqProdutosRules::TProductSearch CurrentSearch() const;
    void pesquisa();
    // The result's totals into "Qtde Estoque" and "Total Custo".
    void Totals();
    // "Vlr.Venda" of the current row.
    void ShowPrice();
    // Caption of the button and the menu entry by the number of selected rows.
    void UpdateSelectionCaptions();
    // The products the multiple change works on: the selected rows, else the current one.
    QList<int> ChosenProducts() const;
    // Moves the result to the product (after the multiple change).
    void LocateProduct(int productCode);

    QString SortColumn() const { return sortColumn_; }
    QString TypedText() const { return typedText_; }

private:
    int CurrentCode() const;
    TDatabase* db_;
    QString sortColumn_ = QLatin1String(pesqProdutosRules::kDefaultSort);
    QString typedText_;
    bool busy_ = false;
    pesqProdutosRules::TCostBands bands_;
};

extern TpesqProdutosF* pesqProdutosF;
