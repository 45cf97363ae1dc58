#pragma once
// "Alterar O.S.": edits an open order, above all its items (kept in the dataset's cache through
// the items screen until the save), its totals and the order discount spread over the items.
// The save posts the order and applies the items in one transaction (CadServicoOSRules::Save).

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"
#include "services/orders/CadItensOSRules.h"

#include <QList>

#include <memory>

class TCadServicoOSF : public TForm {
public:
    explicit TCadServicoOSF(QWidget* owner, TDatabase* db = nullptr);
    ~TCadServicoOSF() override;

    int OrderNumber = 0;          // the console's current order
    TDataSet* Settings = nullptr; // CONFIGURACOES for the items screen (the main data module's)
    // The user's limits (the main data module's when there is one).
    rtl::Currency MaxDiscount = rtl::Currency(100);
    bool MayChangePrice = true;
    QString LineOfBusiness;
    // Results.
    bool Saved = false;
    int SavedNumber = 0;

    TQuery* tbOS;
    TQuery* tbItens; // cached updates
    TDataSource* dsItens;
    TPageControl* PageControl1;
    TTabSheet *tsServicos, *tsDados, *tsDefeito, *tsGarantia, *tsObservacoes;
    TDBGrid* grdItens;
    TPopupMenu* PopupMenu1;
    TMenuItem *miIncluir, *miAlterar, *miExcluir;
    TLabel* lblContador;
    TEdit* edtNrOS;
    TEdit* edtDtPronto;
    TComboBox* cbCliente;
    TButton* btnNovoCliente; // "No&vo": the customer registry
    TComboBox* cbDepartamento;
    TButton* btnNovoDepartamento;
    TButton* btnNovoFrota;
    TLabel *lblAparelho, *lblMarca, *lblModelo, *lblAnoChassis, *lblNrSerie, *lblPatrimonio, *lblAcessorios;
    TEdit *edtAparelho, *edtMarca, *edtModelo, *edtAnoChassis, *edtNrSerie, *edtPatrimonio;
    TLabel* lblFrota;
    TComboBox* cbFrota;
    TMemo *mmAcessorios, *mmDefeito, *mmObsGarantia, *mmObservacoes, *mmLaudo;
    TEdit* edtGarantia;
    TComboBox* cbUnidadeGarantia;
    TButton* btnGarantiaPadrao; // "Gravar como padrão p/ todas O.S."
    TEdit *edtTotalBruto, *edtPcDesconto, *edtVlDesconto, *edtTotalDesconto, *edtTotal;
    TButton* btnSalvar; // "F4 - Salvar"
    TButton* btnSair;   // "F3 - Sair / Cancelar"

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void IncluirItem();
    void AlterarItem();
    void ExcluirItem();
    void Totais();
    void DescontoExit(bool money);
    void btnGarantiaPadraoClick();
    void btnNovoClienteClick();
    void btnNovoDepartamentoClick();
    void btnNovoFrotaClick();
    void btnSalvarClick();
    void btnSairClick();
    bool CanClose(); // asks when the order is unsaved

private:
    void OpenItemsScreen(bool newItem);
    void ItemsChanged();
    void ApplyLineOfBusiness();
    void FleetChanged();
    void LoadCustomers();
    void LoadDepartments();
    void LoadFleet(int customer);
    void WriteOrder();
    TDatabase* db_;
    CadItensOSRules::TItemCounter counter_;
    QList<int> customers_, departments_, fleet_;
    QString pcAtEntry_, vlAtEntry_;
    bool moneyMode_ = false;
    bool saving_ = false;
};
