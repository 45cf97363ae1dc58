#pragma once
// "Recibo Avulso": a receipt tied to no sale: the party, what it refers to and the amounts of
// each means; "F4 - Imprimir" through the receipt generator, "LANCAR CAIXA" posts the cash and
// cheque parts once. The rules are ReciboAvulsoRules'.

#include "consoles/reports/cadReciboAvulsoRules.h"
#include "platform/vcl/Forms.h"

class TcadReciboAvulsoU : public TForm {
public:
    explicit TcadReciboAvulsoU(QWidget* owner, TDatabase* db = nullptr);

    TEdit* edtCliente;
    TButton* btnNovo; // "NOVO"
    TEdit* edtNome;
    TEdit* edtEmail;
    TEdit* edtCpfCnpj;
    TEdit* edtRgIe;
    TEdit* edtDescricao;
    TEdit* edtDinheiro; // "Vlr.Dinheiro"
    TEdit* edtDebito;   // "Cartão Débito"
    TEdit* edtCredito;  // "Cartão Crédito"
    TEdit* edtCheque;   // "Vlr. Cheque"
    TEdit* edtData;     // "Data:"
    TRadioButton* rbRecebimento;
    TRadioButton* rbPagamento;
    TButton* btnImprimir; // "F4 - Imprimir"
    TButton* btnLancar;   // "LANCAR CAIXA"

    void btnImprimirClick();
    void btnLancarClick();
    void edtClienteChange();
    void edtCpfCnpjExit();
    // The receipt as the fields stand.
    ReciboAvulsoRules::TReceipt Receipt() const;
    QString Endereco() const { return endereco_; }

private:
    void Changed(); // an amount, the date, the description or the party changed
    TDatabase* db_;
    QString endereco_;
    bool writing_ = false; // the lookup's result is being written back
};
