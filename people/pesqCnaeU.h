#pragma once
// The activity-code lookup: CNAE codes by the start of the code or by the phonetic key of the
// description; the fiscal code table while the company settings ask for it.

#include "platform/vcl/Forms.h"

// The start of a code typed as digits: one to four digits as they are, five to seven with the
// "-" and "/" of "9999-9/99" put back.
QString CnaeCodePattern(const QString& digits);

class TpesqCnaeF : public TForm {
public:
    // db: the database to read; the main data module's when null. The fiscal table is read while
    // the main data module's UseFiscalCnae is set, or when fiscal is true.
    explicit TpesqCnaeF(QWidget* owner, TDatabase* db = nullptr, bool fiscal = false);
    ~TpesqCnaeF() override;

    // Set when the user chose a row (Enter or a double click in the list); a caller copies Code()
    // only then, so that closing the window leaves its own code as it was.
    bool CodeChosen = false;
    // COD_CNAE of the current row, empty without rows.
    QString Code() const;

    TMaskEdit* suiMaskEdit1; // "CNAE"
    TEdit* suiEdit1;         // "Descrição"
    TButton* suiButton1;     // "F3 - LOCALIZAR"
    TDBGrid* suiDBGrid1;
    TQuery* qryCnae;
    TDataSource* dsCnae;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormResize(TObject* Sender);
    void suiButton1Click(TObject* Sender);
    void suiEdit1Enter(TObject* Sender);
    void suiEdit1Exit(TObject* Sender);
    void suiEdit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);

private:
    void RunCnaeSearch();
    void ChooseCnae();
    bool fiscal_;
};

// Opens the lookup seeded with `code` and copies the chosen code into it; true when one was chosen.
bool PickCnae(QWidget* owner, TDatabase* db, QString& code, bool fiscal = false);
