#pragma once
// "Identificação": the customer of a card number, shown for the operator to authorise.

#include "platform/vcl/Forms.h"

class TcadMostraClienteF : public TForm {
public:
    explicit TcadMostraClienteF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadMostraClienteF() override;

    // Opens the customer of the card number (the parameter pComanda); false when there is none.
    bool OpenCard(const QString& cardNumber);

    int Authorized = 0; // 1: "&SIM"

    TQuery* qryCliente;
    TDataSource* dsCliente;
    TPageControl* PageControl1;
    TTabSheet* tsDados;
    TTabSheet* tsFoto;      // "Foto"
    TDBEdit* edtCpfCnpj;    // "C.P.F. / C.N.P.J."
    TDBEdit* edtTelefone;   // "Telefone"
    TDBEdit* edtNome;       // "Nome"
    TDBMemo* memObservacao; // "Observações"
    TDBEdit* edtSituacao;   // "Situação": green when "ATIVO", red otherwise
    TDBImage* imgFoto;
    TLabel* lblAutorizar; // "Autorizar?"
    TButton* btnSim;      // "&SIM"
    TButton* btnNao;      // "&NÃO"

    void ShowStatus();

private:
    TDatabase* db_;
};
