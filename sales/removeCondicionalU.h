#pragma once
// "Quantidade à Remover": how much of a line of goods on approval goes back (or, from the removed
// list, returns to the document).

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"

class TremoveCondicionalF : public TForm {
public:
    explicit TremoveCondicionalF(QWidget* owner = nullptr);

    TEdit* edtProduto;        // "Produto:" (read only, upper case)
    TEdit* edtQuantidadeItem; // "Quantidade Item:" (read only, one decimal)
    TEdit* edtQuantidade;     // "Quantidade Remover:"
    TButton* btnRemover;      // "Remover"

    // The quantity to remove (four-decimal fixed point); 0 when the window closed without a valid "Remover".
    rtl::Currency Resultado;

    void SetItem(const QString& product, double quantity);
    void btnRemoverClick(TObject* Sender);

private:
    double quantidadeItem_ = 0;
};
