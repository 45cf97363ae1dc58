#pragma once
// "Bairros WEB": where the neighbourhoods are exported to. Host and user are kept in the company
// row, the password encrypted there; the password box never shows the stored value and an
// empty box keeps it.

#include "platform/vcl/Forms.h"

#include <QString>

class TZConnection;

namespace cadBairroRules {

// Where the web-ordering database is: host and user from the company row, the password kept
// encrypted there, the database name, port and certificate authorities from the installation.
struct TWebSettings {
    QString Host;
    QString User;
    QString Password; // in clear, in memory only
    QString Database;
    int Port = 3306;
    QString CaFile;
    bool Complete() const { return !Host.isEmpty() && !User.isEmpty() && !Password.isEmpty(); }
};
TWebSettings LoadWebSettings(TDatabase& db);
// Host and user as typed (empty written as null); an empty password keeps the stored one.
void SaveWebSettings(TDatabase& db, const QString& host, const QString& user, const QString& password);
// The connection's settings from the given ones.
void Configure(TZConnection& connection, const TWebSettings& settings);

} // namespace cadBairroRules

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
