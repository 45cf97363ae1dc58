#pragma once
// "Acesso restrito": a supervisor's password lets the user go on. The password is verified
// against the active supervisors' hashes, wrong entries count towards the keypad's lock-out;
// the grant is the dialog's result, read by its caller.

#include "platform/vcl/Forms.h"

class TcadRestritoF : public TForm {
public:
    explicit TcadRestritoF(QWidget* owner, TDatabase* db = nullptr);

    bool Granted = false;
    int Supervisor = -1; // the supervisor whose password was typed

    TEdit* edtSenha; // "Digite uma senha administradora"
    TButton* btnOK;
    TButton* btnDesistir;

    void btnOKClick();

private:
    TDatabase* db_;
};

namespace cadRestritoU {
// The supervisor's grant: at once for a supervisor, else through the dialog.
bool Authorise(TDatabase& db, bool userIsSupervisor);
} // namespace cadRestritoU
