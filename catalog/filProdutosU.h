#pragma once
// The product report filter "Selecione os grupos": groups, products, supplier, department, item
// kinds and the options of the stock report and the price list, which it writes, opens and previews.

#include "catalog/relProdutosRules.h"
#include "platform/vcl/Forms.h"

#include <QList>

#include <vector>

class TFlatEdit;

class TfilProdutosF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TfilProdutosF(QWidget* owner, TDatabase* db = nullptr);
    ~TfilProdutosF() override;

    // Groups.
    TListBox* lstGrupos;       // "Grupos"
    TListBox* lstSelecionados; // "Selecionados"
    TButton *btnIncluir, *btnRetirar, *btnIncluirTodos, *btnRetirarTodos;
    // Supplier and department.
    TQuery* qryFornecedor;
    TDataSource* dsFornecedor;
    TDBLookupComboBox* cbFornecedor;
    TQuery* qryDepartamento;
    TDataSource* dsDepartamento;
    TDBLookupComboBox* cbDepartamento;
    // Products.
    TFlatEdit* edtBusca;
    TQuery* qryBusca;
    TDataSource* dsBusca;
    TDBGrid* grdProdutos;
    TListBox* lstProdutos;  // the chosen products, "NAME(BARCODE)"
    QList<int> ChosenCodes; // their COD_PRODUTO, index for index
    TButton *btnIncluirProduto, *btnRetirarProduto, *btnIncluirTodosProdutos, *btnRetirarTodosProdutos;
    // Stock figure and filters.
    TCheckBox *chkFiscal, *chkSomenteEstoque, *chkComprar, *chkCompras;
    TFlatEdit* edtDias;
    TMaskEdit* edtEstoqueEm;
    // Columns and totals.
    TCheckBox *chkQuantidade, *chkUnitario, *chkTotal, *chkChassis, *chkPorGrupo, *chkModelo, *chkFabricante;
    TCheckBox *chkTotQtde, *chkTotUnitario, *chkTotTotal, *chkCodigoInterno, *chkSemCodigo;
    TRadioGroup *rgTipoValores, *rgValorVenda, *rgOrdem;
    std::vector<TCheckBox*> chkTipos; // " Tipo de Mercadoria ", as relProdutosRules::ItemKinds()
    TButton* btnGerar;                // "&Gerar Relatório"
    TButton* btnLista;                // "Lista de Preços"

    void FormShow(TObject* Sender);
    void btnIncluirClick(TObject* Sender);
    void btnRetirarClick(TObject* Sender);
    void btnIncluirTodosClick(TObject* Sender);
    void btnRetirarTodosClick(TObject* Sender);
    void btnIncluirProdutoClick(TObject* Sender);
    void btnRetirarProdutoClick(TObject* Sender);
    void btnIncluirTodosProdutosClick(TObject* Sender);
    void btnRetirarTodosProdutosClick(TObject* Sender);
    void btnGerarClick(TObject* Sender);
    void btnListaClick(TObject* Sender);
    // The product search over the search edit's text.
    void BuscaProdutos();

    // What the controls say, as the reports read it.
    relProdutosRules::TFilterOptions Options() const;
    // Runs just before a built report is previewed (tests use it to make the preview fail).
    std::function<void()> BeforePreview;

private:
    void FillGroups();
    void GroupsChanged();
    void IncludeRows(const std::vector<int>& rows);
    void Couple(TCheckBox* box);
    QString CompanyText(const QString& field) const;
    TDatabase* db_;
};

extern TfilProdutosF* filProdutosF;
