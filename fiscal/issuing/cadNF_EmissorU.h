#pragma once
// "Nº NF": the number, series, issue and exit dates, the nature text, the fiscal remark and the
// options a fiscal document needs before it is built. Callers preset the controls, show it
// modally and read back the confirmed flag, the controls and the answer fields of TdadosF.

#include "platform/vcl/Forms.h"

class TFlatEdit;

class TcadNF_EmissorF : public TForm {
public:
    explicit TcadNF_EmissorF(QWidget* owner = nullptr);

    TEdit* suiEdit1;       // "Nº da NF"
    TEdit* suiEdit4;       // "Serie"
    TFlatEdit* FlatEdit10; // "Data Emissão"
    TFlatEdit* FlatEdit1;  // "Data Saída"
    TEdit* suiEdit2;       // "CFOP" code
    TComboBox* suiEdit3;   // "CFOP" nature list
    TMemo* suiEdit6;       // "Obs Fiscal"
    TLabel* Label8;        // the CND warning
    TCheckBox* CheckBox1;  // "Gerar Valor Aprox. Impostos."
    TCheckBox* CheckBox2;  // "Gerar em Contingência"
    TCheckBox* CheckBox3;  // "Desconto na Nota."
    TCheckBox* CheckBox4;  // "Com carregamento posterior"
    TButton* suiButton1;   // "&OK"
    TLabel* lblModo;       // the value mode a held Shift or Ctrl asks for

    bool Confirmed = false;
    // The keyboard modes of the company (off unless its setting allows them) and whether it has
    // the reduced rate that Ctrl asks for.
    bool ModeKeysAllowed = false, ReducedModeAvailable = false;
    // Shift and Ctrl as they were held when OK was pressed.
    bool ShiftAtOk = false, CtrlAtOk = false;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void suiButton1Click(TObject* Sender);
    void DatesExit(TObject* Sender);
    void suiEdit3KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    // Shows or hides the mode line for the keys held now.
    void ShowHeldMode(bool shift, bool ctrl);

    // The exit date box's text after leaving a date box: the issue date's first eight characters
    // when the exit date is earlier. Raises EConvertError when either is not a date.
    static QString ConsistentExitDate(const QString& issueText, const QString& exitText);

private:
    bool heldShift_ = false, heldCtrl_ = false;
};

// Registers the dialog as the CT-e and MDF-e issue dialog of the sale screen.
void RegisterIssueDialog();
