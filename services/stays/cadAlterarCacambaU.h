#pragma once
// "Alterar" of a rental line's container and order numbers. The opener fills the fields; a
// number that matches no unit is refused on leaving the field and again on "&Salvar".

#include "platform/vcl/Forms.h"

class TcadAlterarCacambaF : public TForm {
public:
    // db: the database; the main data module's when null. The line is (venda, item).
    TcadAlterarCacambaF(QWidget* owner, TDatabase* db, int venda, int item);

    TEdit* edtCacamba;       // "Nº Caçamba"
    TEdit* edtOs;            // "Nº OS Entrega"
    TEdit* edtLetra;         // its "Letra"
    TEdit* edtOsRetirada;    // "Nº OS Retirada"
    TEdit* edtLetraRetirada; // its "Letra"
    TButton* btnSalvar;      // "&Salvar"

    bool Saved = false;

    // The fields as the opener split them from its columns (digits and letters of each order).
    void Fill(const QString& cacamba, const QString& os, const QString& letra, const QString& osRetirada,
              const QString& letraRetirada);
    // False, after "Caçamba inexistente!" and the focus back on the field, when no unit has the number.
    bool edtCacambaExit(TObject* Sender);
    void btnSalvarClick(TObject* Sender);

private:
    TDatabase* db_;
    int venda_, item_;
};
