#pragma once
// "Clientes": the sign-ups of the shop's web directory copied from its remote database, found by
// name or phone, with the log of the look-ups made of each.

#include "platform/vcl/Forms.h"

#include <array>

class TButton;
class TDataSource;
class TDBGrid;
class TEdit;
class TLabel;
class TMaskEdit;
class TProgressBar;
class TQuery;
class TTimer;
class TZConnection;

class TcadClientesOnlineF : public TForm {
public:
    // db: the local database; remote: the directory's (the data module's, set from
    // [ClientesOnline] of the installation's settings, when null).
    explicit TcadClientesOnlineF(QWidget* owner, TDatabase* db = nullptr, TZConnection* remote = nullptr);
    ~TcadClientesOnlineF() override;

    TEdit* edtBusca; // "Busca clientes"
    TButton* btnImportar;
    TProgressBar* ProgressBar1;
    TTimer* Timer1; // the search, 300 ms after the last change
    TQuery* qryClientes;
    TDataSource* dsClientes;
    TDBGrid* gridClientes;
    // The details: razão, fantasia, the five phones, address, neighbourhood, CEP, city, state,
    // e-mail, site, IE, CNPJ, segment, look-ups (on lime), sign-up date.
    TEdit *edtRazao, *edtFantasia, *edtTel1, *edtTel2, *edtTel3, *edtCel, *edtFax, *edtEndereco, *edtBairro, *edtCep,
        *edtCidade, *edtEstado, *edtEmail, *edtSite, *edtIE, *edtCnpj, *edtSegmento, *edtConsultas, *edtData;
    TMaskEdit* edtDe; // "Período"
    TMaskEdit* edtAte;
    TButton* btnOK;
    TButton* btnLimpar;
    TLabel* lblConsultas; // the count beside "Consultas:"
    TQuery* qryConsultas;
    TDataSource* dsConsultas;
    TDBGrid* gridConsultas;

    // The operator the look-ups name: the logged-in user when the screen opens.
    int UserCode = 0;
    QString UserLogin;

    void Busca();    // what the timer runs
    void Log();      // the current entry's look-ups, within the period when typed
    void Registra(); // Enter in either grid: a look-up of the current entry
    void btnImportarClick(TObject* Sender);

private:
    void Mostra();
    void Ajusta();
    void GridKeyDown(Word& key);
    TDatabase* db_;
    TZConnection* remote_;
};

namespace cadClientesOnlineU {
// Opened once the user has logged in while [ClientesOnline] of the installation's settings names
// a host.
void RegisterScreens();
} // namespace cadClientesOnlineU
