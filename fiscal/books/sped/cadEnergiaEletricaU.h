#pragma once
// "CONTAS DE ENERGIA, ÁGUA E TELEFONE": the utility bills the company receives, one at a time, with
// the tree of their years, months and dates, for the fiscal book's C500/C590 and D500/D590.

#include "fiscal/books/sped/cadSpedRules.h"
#include "platform/vcl/Forms.h"

#include <memory>

class TButton;
class TComboBox;
class TFlatEdit;
class TImageList;
class TRadioGroup;
class TTreeView;

class TcadEnergiaEletricaF : public TForm {
public:
    // db: the database to keep the bills in; the main data module's when null.
    explicit TcadEnergiaEletricaF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadEnergiaEletricaF() override;

    TRadioGroup* suiRadioGroup1; // " Conta de "
    TFlatEdit* FlatEdit8;        // "Fornecedor"
    TButton* FlatButton2;        // "NOVO"
    TFlatEdit* FlatEdit1;        // "Nº Docto."
    TFlatEdit* FlatEdit15;       // "Data da conta:"
    TFlatEdit* FlatEdit5;        // "Valor Total do Desconto"
    TFlatEdit* FlatEdit6;        // "Valor Total do Documento Fiscal"
    TFlatEdit* FlatEdit7;        // "Base de calculo do ICMS:"
    TFlatEdit* FlatEdit9;        // "Valor do ICMS:"
    TFlatEdit* FlatEdit10;       // "Alíquota ICMS:"
    TFlatEdit* FlatEdit11;       // "Base de calculo do ICMS ST:"
    TFlatEdit* FlatEdit12;       // "Valor do ICMS ST:"
    TFlatEdit* FlatEdit13;       // "Valor do PIS:"
    TFlatEdit* FlatEdit14;       // "Valor do COFINS:"
    TFlatEdit* FlatEdit4;        // "Valor Total Fornecido/Consumido" (hidden)
    TComboBox* FlatComboBox1;    // "Situação do Documento" (hidden)
    TComboBox* FlatComboBox2;    // "Emitente" (hidden)
    TComboBox* FlatComboBox3;    // "Classe de consumo de energia elétrica/gás/água" (hidden)
    TComboBox* FlatComboBox4;    // "Tipo de Ligação"
    TComboBox* FlatComboBox5;    // "Grupo de Tensão"
    TLabel* Label2;              // the situation's description
    TLabel* Label4;              // the issuer's
    TLabel* Label10;             // the class's
    TLabel* Label12;             // the connection type's
    TLabel* LabelLigacao;        // "Tipo de Ligação"
    TLabel* LabelTensao;         // "Grupo de Tensão"
    TButton* suiButton3;         // "F2 Novo"
    TButton* suiButton4;         // "F3 Excluir"
    TButton* FlatButton1;        // "F4 Salvar"
    TButton* suiButton2;         // "F5 Cancelar"
    TTreeView* TreeView1;

    // The chosen supplier's code; -1 for none.
    int Fornecedor = -1;
    // True while a new bill is being entered; else the form shows the bill CurrentBill names.
    bool Inserting() const { return inserting_; }
    int CurrentBill() const { return current_; }

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiButton3Click(TObject* Sender);
    void FlatButton1Click(TObject* Sender);
    void suiButton4Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void TreeView1Change(TObject* Sender);
    void suiRadioGroup1Click(TObject* Sender);
    void FlatEdit8Change(TObject* Sender);
    void FlatButton2Click(TObject* Sender);
    void FlatEdit9Exit(TObject* Sender);
    void FlatEdit15Exit(TObject* Sender);
    // The description labels of combos 1 to 4; the typed-code acceptance of every combo.
    void ComboChange(TComboBox* combo);
    void ComboExit(TComboBox* combo);

    // Loads the bill CurrentBill names into the controls (empty controls when there is none).
    void CarregaDados();
    // The tree of years, months and bills, the newest first.
    void arvore();

private:
    void StartNew();
    void SetSupplierText(const QString& text);
    TLabel* DescriptionOf(TComboBox* combo) const;
    const cadSpedRules::TCodeList& CodesOf(TComboBox* combo) const;

    TDatabase* db_;
    std::unique_ptr<TImageList> images_;
    bool inserting_ = false;
    int current_ = 0;
    bool settingSupplier_ = false;
};
