#pragma once
// "Bairros WEB": where the neighbourhoods are exported to. Host and user are kept in the company
// row, the password encrypted there; the password box never shows the stored value and an
// empty box keeps it.

#include "platform/vcl/Forms.h"

class TZConnection;

class TcadBairroWebF : public TForm {
public:
    // db: the database of the company row; the main data module's when null.
    explicit TcadBairroWebF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadBairroWebF() override;

    // The neighbourhood register's remote connection, which the test uses; an own one when null.
    TZConnection* Connection = nullptr;

    TEdit* FlatEdit1;    // "Hostname:"
    TEdit* FlatEdit2;    // "Password:" (masked)
    TEdit* FlatEdit3;    // "User:"
    TButton* suiButton1; // "F4 - Salvar"
    TButton* suiButton2; // "F3 - Testar Conexão"

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiButton1Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);

private:
    TDatabase* db_;
};
