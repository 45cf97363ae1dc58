#pragma once
// A cheque issued by someone other than the payer: its details typed for the operator's check,
// the holder found by CPF/CNPJ, and its value added to the checkout's cheque total.

#include "finance/cash/ChequesRules.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"

namespace cadChequesTerceirosRules {
// 11 digits as a CPF, any other count as a CNPJ; empty for no digits.
QString FormatDocument(const QString& text);
// Check digits right and not all zeros.
bool DocumentValid(const QString& formatted);
// "C.P.F. Inválido!" for 11 digits, "C.N.P.J. Inválido!" otherwise.
QString Refusal(const QString& text);
struct THolder {
    bool Found = false;
    QString Name;
    QString City; // NOME_MUNICIPIO + " - " + UF
};
// The customer whose CPF_CNPJ is the document, formatted or as digits.
THolder FindHolder(TDatabase& db, const QString& formatted);
// The cheque total after adding a value ("##,###,###0.00").
QString AddedTotal(const QString& total, rtl::Currency value);
// What a cheque needs to be recorded, in the order of the fields; empty when it has it all.
QString Missing(const ChequesRules::TCheque& c);
} // namespace cadChequesTerceirosRules

class TcadChequesTerceirosF : public TForm {
public:
    // chequeTotal: the checkout's cheque total label, updated in place on "F4 - SALVAR".
    TcadChequesTerceirosF(QWidget* owner, TLabel* chequeTotal, TDatabase* db = nullptr);
    ~TcadChequesTerceirosF() override;

    int CustomerCode = -1; // the customer chosen in "Cliente"
    // After "F4 - SALVAR": the cheque as typed, for the caller to record.
    bool Confirmed = false;
    ChequesRules::TCheque Cheque;

    TEdit* edtBanco;         // "Banco......:"
    TEdit* edtAgencia;       // "Agência...:"
    TEdit* edtAgenciaDigito; // "Dígito:"
    TEdit* edtConta;         // "Conta.......:"
    TEdit* edtContaDigito;   // "Dígito:"
    TEdit* edtNrCheque;      // "Nr.Cheque:"
    TEdit* edtValor;         // "Valor:"
    TMaskEdit* edtEmissao;   // "Dt.Emissão:"
    TMaskEdit* edtPredatado; // "Dt.Predatado:"
    TEdit* edtCpfCnpj;       // "CPF/CNPJ.:"
    TEdit* edtTitular;       // "Titular.....:"
    TEdit* edtCidade;        // "Cidade do Cheque:"
    TEdit* edtCliente;       // "Cliente.....:"
    TButton* btnSalvar;      // "F4 - SALVAR"

    void edtCpfCnpjExit(TObject* Sender);
    void edtClienteChange(TObject* Sender);
    void btnSalvarClick(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

private:
    TLabel* chequeTotal_;
    TDatabase* db_;
    bool settingCustomer_ = false;
};
