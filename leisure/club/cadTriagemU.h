#pragma once
// The club's fee dialogs: "Triagem de Pele" (a skin screening of a member), "Carteirinha" (a
// member card) and "Acesso Pago" (a day's paid entry of a guest or relative, or the fee of a title
// transfer). The caller hands each one what it needs of the contracts console and reads the result.

#include "leisure/club/cadTriagemRules.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>

class TFlatEdit;

class TcadTriagemF : public TForm {
public:
    explicit TcadTriagemF(QWidget* owner, TDatabase* db = nullptr);

    // Inputs of the caller: the member (0 the walk-in customer), the exam changed in edit mode, the
    // console's "Triagem:" fee, and the clock (the system's when empty).
    bool EditMode = false;
    int Member = 0;
    int ExamKey = 0;
    rtl::Currency DefaultFee;
    std::function<rtl::TDateTime()> Clock;
    bool Saved = false;

    TFlatEdit* FlatEdit1; // "Data Exame*:"
    TFlatEdit* FlatEdit3; // days
    TFlatEdit* FlatEdit2; // "Validade*:"
    TFlatEdit* FlatEdit4; // "Valor*:"
    TFlatEdit* FlatEdit5; // "Enfermeira:"
    TRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    TFlatEdit* FlatEdit6; // "Resultado:"
    TButton* FlatButton2; // "SALVAR"

    void FormShow(TObject* Sender);
    void FlatEdit1Exit(TObject* Sender);
    void FlatEdit3Exit(TObject* Sender);
    void FlatButton2Click(TObject* Sender);

private:
    rtl::TDateTime Now() const;
    TDatabase* db_;
};

class TcadCarteirinhaF : public TForm {
public:
    explicit TcadCarteirinhaF(QWidget* owner, TDatabase* db = nullptr);

    bool EditMode = false;
    int Member = 0;
    int CardKey = 0;
    rtl::TDateTime ContractDue = 0; // the console's current contract (0: none)
    rtl::Currency DefaultFee;
    std::function<rtl::TDateTime()> Clock;
    bool Saved = false;

    TFlatEdit* FlatEdit1; // "Data Início:"
    TFlatEdit* FlatEdit3; // years
    TFlatEdit* FlatEdit2; // "Validade*:"
    TFlatEdit* FlatEdit4; // "Valor*:"
    TFlatEdit* FlatEdit5; // "Nº Carteirinha:"
    TFlatEdit* FlatEdit6; // "Venc. Contrato:"
    TCheckBox* CheckBox1; // "Pendente"
    TFlatEdit* FlatEdit7; // "Contrato:"
    TButton* FlatButton2; // "SALVAR"

    void FormShow(TObject* Sender);
    void FlatEdit1Exit(TObject* Sender); // also the years
    void FlatEdit2Exit(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void FlatButton2Click(TObject* Sender);

private:
    rtl::TDateTime Now() const;
    TDatabase* db_;
};

class TcadAcessoPagoF : public TForm {
public:
    explicit TcadAcessoPagoF(QWidget* owner, TDatabase* db = nullptr);

    // Inputs: the mode, the new holder of a transfer, the console's current member and his row.
    bool TransferMode = false;
    int CustomerCode = 0;
    int Member = 0;
    int MemberRow = 0;
    std::function<rtl::TDateTime()> Clock;
    // Outputs.
    bool Granted = false;
    int ReceivableCode = 0;
    // The value collected in transfer mode: the title transfer writes its fee itself.
    rtl::Currency Value() const;

    TFlatEdit* FlatEdit5; // "Valor:"
    TButton* FlatButton2; // "Conceder" ("Transferiu")

    void FormShow(TObject* Sender);
    void FlatButton2Click(TObject* Sender);

private:
    TDatabase* db_;
};

// The station and user the club's fees are written for.
cadTriagemRules::TContext ClubFeeContext(rtl::TDateTime now);
