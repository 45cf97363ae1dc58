#pragma once
// "Gerador de Recibos": the receipt of a payment, assembled from the payer, the amount in words,
// what it refers to, the cheques and the place and date, numbered and shown on the "RECIBO" page
// in the report preview. Callers fill the fields and boxes, then show it or run " &Visualizar
// Impressão" (suiButton3Click) directly; ReceiptNumber holds the confirmed number afterwards.

#include "finance/cadReciboRules.h"
#include "platform/vcl/Forms.h"

#include <functional>
#include <optional>

class TrelReciboF;

class TcadReciboF : public TForm {
public:
    explicit TcadReciboF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadReciboF() override;

    int CustomerCode = 0;
    int CompanyCode = 0;
    int ReceiptNumber = 0;
    int PrintedNumber = 0;
    bool FiscalReceipt = false;
    bool IssuedByCompany = false;
    bool SkipCompanyChoice = false;
    QString AddressText;
    QString LogoPath;
    bool IncludeCheques = false;
    bool FillFailed = false;
    // The customer query's address for the fill (qryDadosCliente opened for the payer).
    std::optional<ReciboCamposRules::TEndereco> CustomerAddress;
    // The caller numbered the receipt already (the receivables' A4 receipts): no number prompt.
    bool NumberFixed = false;
    // The last print button's receipt reached the preview (a number may be stored for it).
    bool Previewed = false;

    TEdit* suiEdit7;         // "Empresa:"
    TComboBox* suiComboBox1; // "Cliente:"
    TLabel* Label1;          // "CPF:" / "CNPJ:"
    TEdit* suiEdit1;
    TLabel* Label4; // "R.G.:" / "I.E.:"
    TEdit* suiEdit2;
    TEdit* suiEdit4; // "Referente:"
    TEdit* suiEdit3; // "Valor:"
    TEdit* suiEdit5; // "Localidade:"
    TEdit* suiEdit6; // "Moeda:"
    TEdit *suiEdit8, *suiEdit9, *suiEdit10;
    TMemo* suiMemo1;      // the receipt text
    TMemo* MemoCheques;   // hidden: one line per cheque
    TMaskEdit* MaskEdit1; // hidden: the payer's document through its mask
    TButton *suiButton1, *suiButton3, *suiButton6;

    // The day of "Localidade:" (today when unset) and, for tests, the page as it reached the
    // preview.
    std::function<rtl::TDateTime()> Clock;
    std::function<void(TrelReciboF&)> BeforePreview;

    void FormShow(TObject* Sender);
    void suiComboBox1Change(TObject* Sender);
    void suiButton1Click(TObject* Sender);
    void suiButton3Click(TObject* Sender);
    // Captions and mask of the document boxes: CPF and R.G., or CNPJ and I.E.
    void SetDocumentKind(bool cnpj);
    // "Localidade:": the current company's city and the day written out.
    void Localidade(rtl::TDateTime dia);

private:
    void Build();
    QString CompanyField(const char* field) const;
    bool AskNumber();
    TDatabase* db_;
};

namespace cadReciboU {
// Registers "TcadReciboF" and hands it to the receivables' A4 receipts (ReciboGerador).
void RegisterScreen();
} // namespace cadReciboU

extern TcadReciboF* cadReciboF;
