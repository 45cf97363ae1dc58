#pragma once
// The company chooser: at start, which configuration file (one database per company) to use;
// for other screens, which EMPRESA row.

#include "platform/vcl/Forms.h"

#include <QString>

class TFlatEdit;
class TdadosF;

class TcadSelecionaEmpresaF : public TForm {
public:
    // dados: the data module being built at start-up; the global one when null.
    explicit TcadSelecionaEmpresaF(QWidget* owner, TdadosF* dados = nullptr);
    ~TcadSelecionaEmpresaF() override;

    TComboBox* suiComboBox8; // the entries
    // Parallel hidden lists: code, trade name, CNPJ, CIOT, IBGE code, municipality, state.
    TComboBox* suiComboBox1;
    TComboBox* suiComboBox2;
    TComboBox* suiComboBox3;
    TComboBox* suiComboBox4;
    TComboBox* suiComboBox5;
    TComboBox* suiComboBox6;
    TComboBox* suiComboBox7;
    TFlatEdit* FlatEdit47; // trade name
    TFlatEdit* FlatEdit1;  // CNPJ or CPF
    TButton* suiButton3;   // "OK"

    bool CompanyMode = false;
    // Lists the companies for the caller to read the chosen one's lists; the logged company
    // stays where it is.
    bool SelectionMode = false;
    QString PreselectedCompany;
    int ChosenCompany = 0;
    bool Confirmed = false;

    void FormShow(TObject* Sender);
    void suiButton3Click(TObject* Sender);
    void suiComboBox8Change(TObject* Sender);
    void suiComboBox8KeyDown(TObject* Sender, Word& Key, TShiftState Shift);

private:
    void FillFromFiles();
    void FillFromCompanies();
    TdadosF& dados_;
};

extern TcadSelecionaEmpresaF* cadSelecionaEmpresaF;
