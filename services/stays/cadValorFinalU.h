#pragma once
// "Valor Final": the closing value of a parking entry. The caller fills the three money fields;
// leaving "Desconto" recomputes "Total Liquido"; "SALVAR" accepts, any other close does not.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"

class TFlatEdit;

class TcadValorFinalF : public TForm {
public:
    explicit TcadValorFinalF(QWidget* owner);

    TFlatEdit* edtTotalBruto;   // "Total Bruto", read-only
    TFlatEdit* edtDesconto;     // "Desconto"
    TFlatEdit* edtTotalLiquido; // "Total Liquido", read-only
    TButton* btnSalvar;         // "SALVAR"

    void SetValues(rtl::Currency bruto, rtl::Currency desconto, rtl::Currency liquido);
    rtl::Currency Desconto() const;
    rtl::Currency TotalLiquido() const;
    bool Accepted = false;

    void edtDescontoExit(TObject* Sender);
};
