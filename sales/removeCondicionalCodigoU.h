#pragma once
// "Código do Produto": goods on approval taken back by barcode or internal code, one code after
// another.

#include "platform/vcl/Forms.h"

#include <functional>

class TremoveCondicionalCodigoF : public TForm {
public:
    explicit TremoveCondicionalCodigoF(QWidget* owner = nullptr);

    TEdit* edtCodigo;    // "Cód. de Barras ou Interno"
    TButton* btnRemover; // "Remover"

    // Given by the opener: removes the live line of the code; false when none has it.
    std::function<bool(const QString& code)> Remove;

    void FormShow(TObject* Sender);
    void btnRemoverClick(TObject* Sender);
};
