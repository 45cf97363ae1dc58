#pragma once
// "ATENÇÃO": a password asked for one action. The typed text goes only to the shared password
// check (stored hashes, the right asked for, the station's lock after wrong entries): callers
// use AskPassword and never see or compare the text.

#include "core/SenhaMasterU.h"
#include "platform/vcl/Forms.h"

class TcadSenhaF : public TForm {
public:
    explicit TcadSenhaF(QWidget* owner);
    ~TcadSenhaF() override;

    bool Confirmed = false;

    TLabel* Label1;       // "Senha Master", or the caller's prompt
    TEdit* FlatEdit1;     // the password, shown as "*"
    TButton* btnOK;       // "&OK"
    TButton* btnCancelar; // "&Cancelar"
    TTimer* Timer1;       // puts the focus into the field right after the show

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void btnOKClick(TObject* Sender);
    void FlatEdit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void Timer1Timer(TObject* Sender);
};

namespace cadSenha {
struct TAnswer {
    bool Confirmed = false; // "&OK" (or Enter) rather than "&Cancelar"
    int User = -1;          // the user whose password it was; -1 when refused
};
// Shows the dialog with the prompt and checks what was typed against the users who hold the
// right (SenhaMaster::Verify); the text is cleared before it returns.
TAnswer AskPassword(TDatabase& db, const QString& prompt, const SenhaMaster::TCheck& check = {},
                    QWidget* owner = nullptr);
} // namespace cadSenha
