#pragma once
// "Altera Quantidade": the quantity of one line of the sale document screen, checked against the
// stock the document's other lines already take; also a plain one-value prompt.

#include "platform/vcl/Forms.h"
#include "sales/SaleScreen.h"

#include <memory>

class TAlteraQuantidadeF : public TForm {
public:
    // sale: the document screen whose current line changes (unused in prompt mode).
    explicit TAlteraQuantidadeF(QWidget* owner = nullptr, TcadVendaF* sale = nullptr);

    bool PromptOnly = false; // a plain value prompt: "&OK" only confirms
    bool Confirmed = false;  // "&OK" finished the dialog

    TLabel* Label1;        // "Qtde Anterior"
    TEdit* suiNumberEdit1; // read only
    TLabel* Label2;        // "Qtde Atual"
    TEdit* suiNumberEdit2;
    TButton* suiButton1; // "&OK"

    // The numbers as typed (decimal comma).
    double Anterior() const;
    double Atual() const;
    void SetAnterior(double v);
    void SetAtual(double v);

    void FormShow(TObject* Sender);
    void suiNumberEdit2Exit(TObject* Sender);
    void suiButton1Click(TObject* Sender);

private:
    std::unique_ptr<ISaleScreen> sale_;
};
