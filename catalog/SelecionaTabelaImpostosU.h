#pragma once
// "Alteração Múltipla": the same NCM, tax codes, classification, status, stock, price, ticket
// flag or linked product written into the products chosen in the search console. Each field group
// is written only when its "Alterar" box is checked; every product changes, or none does.

#include "catalog/pesqProdutosRules.h"
#include "platform/vcl/Forms.h"

#include <functional>

class TSelecionaTabelaImpostosF : public TForm {
public:
    explicit TSelecionaTabelaImpostosF(QWidget* owner, TDatabase* db = nullptr);
    ~TSelecionaTabelaImpostosF() override;

    // Set by the console: the products to change and the reopening of its result.
    QList<int> Products;
    std::function<void()> RerunSearch;
    int UserCode = 0;
    QDate Today = QDate::currentDate();

    TCheckBox* chkNcm;
    TMaskEdit* edNcm;
    TCheckBox* chkImpostos;
    TGroupBox* grpImpostos; // " Impostos "
    TEdit* edImpostos[8];   // CFOP, CST/CSOSN: exit inside, outside; entry inside, outside
    TButton* btnLimpar;
    TCheckBox *chkGrupo, *chkSubGrupo, *chkDepartamento;
    TComboBox *cbGrupo, *cbSubGrupo, *cbDepartamento;
    TButton *btnNovoGrupo, *btnNovoSubGrupo, *btnNovoDepartamento;
    TCheckBox* chkStatus;
    TComboBox* cbStatus;
    TCheckBox *chkQtde, *chkQtdeFiscal, *chkVlVenda;
    TEdit *edQtde, *edQtdeFiscal, *edVlVenda;
    TCheckBox* chkFicha;
    TRadioGroup* rgFicha; // " Imprime Ficha "
    TCheckBox* chkVinculado;
    TEdit* edVinculado; // "Produto Vinculado"
    TProgressBar* ProgressBar1;
    TButton* btnAlterar; // "&Alterar Produtos"

    void edNcmExit(TObject* Sender);
    void edVinculadoChange(TObject* Sender);
    void btnLimparClick(TObject* Sender);
    void cbGrupoChange(TObject* Sender);
    void btnNovoGrupoClick(TObject* Sender);
    void btnNovoSubGrupoClick(TObject* Sender);
    void btnAlterarClick(TObject* Sender);

    // The change as the controls hold it.
    pesqProdutosRules::TBulkChange CurrentChange() const;
    int LinkedCode() const { return linkedCode_; }

private:
    void LoadGroups();
    void LoadSubGroups();
    void LoadDepartments();
    static QVariant Chosen(const TComboBox* box, const QList<int>& codes);
    TDatabase* db_;
    QList<int> groupCodes_, subGroupCodes_, departmentCodes_;
    int linkedCode_ = -1;
    bool settingLinked_ = false;
};

extern TSelecionaTabelaImpostosF* SelecionaTabelaImpostosF;
