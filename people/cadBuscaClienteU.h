#pragma once
// The customer lookup through which the whole system picks a customer or supplier: by name or
// trade name, club contract, passport or comanda, store card, code or CPF/CNPJ, within the
// restrictions the caller sets. Phones are shown only to users who may see them.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"

class TcadBuscaClienteF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TcadBuscaClienteF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadBuscaClienteF() override;

    // Inputs (set before the show; the search text through suiEdit1).
    bool CustomersOnly = false;
    bool SuppliersOnly = false;
    bool ValidCardOnly = false;
    bool PrefixSearch = false;
    QString HolderCode;

    // Results. The store card's password is never handed out: a caller checks a typed one with
    // ClientesRules::VerifyCardPassword.
    int CustomerCode = -1;
    QString CustomerName;
    QString TradeName;
    QString BirthDate;
    QString CardCode;
    QString ClubCardText;
    rtl::Currency Credit;
    QString Email;
    QString TaxId;
    QString Phone; // filled only for a user who may see phones
    QString IdDocument;

    TEdit* suiEdit1;        // "Pesquisa:"
    TButton* suiButton1;    // "F2 - NOVO"
    TButton* suiButton2;    // "Ver Telefone"
    TLabel* lblLocalizando; // "Localizando..."
    TDBGrid* suiDBGrid1;
    TLabel* lblInfo;    // the information line
    TLabel* lblCredito; // "CRÉDITO DISP.: "
    TTimer* Timer1;
    TQuery* qryBusca; // stays open on the chosen row until the dialog is freed
    TDataSource* dsBusca;

    void FormPaint(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiEdit1Change(TObject* Sender);
    void suiEdit1Enter(TObject* Sender);
    void suiEdit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBGrid1DblClick(TObject* Sender);
    void suiButton1Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void Timer1Timer(TObject* Sender);

    // True while the phone column is shown (the user's right, or "Ver Telefone" granted).
    bool PhonesVisible() const { return phonesVisible_; }
    // A row drawn red and struck out: its club card expired and it is not a contract card.
    bool RowCardExpired() const;

private:
    void RunCustomerSearch();
    void ChooseCustomer();
    void ShowCustomerInfo();
    void StartTimer(int ms);
    TDatabase* db_;
    bool firstPaintDone_ = false;
    bool phonesVisible_ = false;
    bool enterPressed_ = false;
};
