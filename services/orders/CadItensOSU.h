#pragma once
// "O.S. - Serviços Efetuados": adds or changes one item of the order being edited, over the order
// editor's cached OSITEM dataset and its data source, which the editor hands over with the row
// already in insert or edit state; the screen never opens or closes it. A save posts the item into
// the editor's list and starts the next one at once; closing cancels a row still being edited.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"
#include "services/orders/CadItensOSRules.h"

class TCadItensOSF : public TForm {
public:
    // dsOSItem: the editor's data source over its OSITEM dataset; db: the database the product
    // and technician lists read (the main data module's when null).
    TCadItensOSF(QWidget* owner, TDataSource* dsOSItem, TDatabase* db = nullptr);
    ~TCadItensOSF() override;

    // Inputs from the editor (the main data module's values when there is one).
    int OrderNumber = 0;
    CadItensOSRules::TItemCounter* Counter = nullptr; // the editor's counter of item numbers
    int OrderEmployee = 0;
    bool NewItem = true;          // the row is a new item (insert), not a change
    bool MayChangePrice = true;   // the user's ALTERAR_VL_PRODUTO 'S'
    rtl::Currency MaxDiscount;    // the user's DESCONTO_MAXIMO
    TDataSet* Settings = nullptr; // the CONFIGURACOES row (the main data module's tbconfiguracoes)

    TRadioGroup* rgTipo;     // "Tipo"
    TRadioGroup* rgCobranca; // "Tipo Cobrança"
    TLabel* lblDescricao;
    TEdit* edtDescricao; // "Descrição*"
    TEdit* edtQtde;      // "Qtde*"
    TEdit* edtVlUnit;    // "Vlr. Unit*"
    TLabel* lblValor;
    TEdit* edtValor; // "Valor*"
    TLabel* lblInicio;
    TEdit* edtInicio; // "Início Serviço" (or "KM Inicial")
    TLabel* lblFim;
    TEdit* edtFim; // "Fim Serviço" (or "KM Finial")
    TLabel* lblTempo;
    TEdit* edtTempo; // "Tempo Serviço", read only (or "KM Rodada")
    TLabel* lblValorHora;
    TEdit* edtValorHora;  // "Valor da Hora*" (or "Valor do KM*")
    TComboBox* cbTecnico; // "Técnico responsável"
    TButton* btnNovoTecnico;
    TEdit* edtPcComissao; // "Comissão (%)"
    TEdit* edtComissao;   // "Comissão (R$)"

    TPanel* pnlProduto;
    TEdit* edtBusca;
    TRadioButton* rbContenha;
    TRadioButton* rbIniciaCom;
    TCheckBox* chkIncremental;
    TCheckBox* chkEnterIncluir;
    TCheckBox* chkPassarLeitor; // hidden
    TQuery* qryProdutos;
    TDataSource* dsProdutos;
    TDBGrid* grdProdutos;
    TLabel* lblContador;
    TButton* btnNovoProduto;
    TEdit* edtQtdeVendida;
    TEdit* edtVlUnitario;
    TEdit* edtTotalBruto;
    TEdit* edtDescValor;
    TEdit* edtDescPc;
    TEdit* edtTotalLiquido;
    TTimer* Timer3;
    TButton* btnSalvar; // "F4 - Salvar"
    TButton* btnSair;   // "F3 - Sair / Cancelar"

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void rgTipoClick(TObject* Sender);
    void rgCobrancaClick(TObject* Sender);
    void TimesExit();
    void edtValorExit(TObject* Sender);
    void edtBuscaKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void Timer3Timer(TObject* Sender);
    void RunSearch();
    void ProductRowChosen();
    void btnSalvarClick(TObject* Sender);
    void StoreOptions();

    // Results.
    int SavedItems = 0;
    QString LastSearchSql; // the statement of the last search, as run

private:
    CadItensOSRules::TItem Read() const;
    void Write(const CadItensOSRules::TItem& it);
    void Show(const CadItensOSRules::TItem& it);
    void ApplyProductLayout(bool product);
    void LoadTechnicians();
    void TechnicianChanged();
    CadItensOSRules::TProduct CurrentProduct() const;
    TDataSet* items_;
    TDataSource* ds_;
    TDatabase* db_;
    CadItensOSRules::TPartEdit edit_;
    QList<int> technicians_;
    bool loaded_ = false;
    bool backspace_ = false;
    bool enterOnEmpty_ = false;
};
