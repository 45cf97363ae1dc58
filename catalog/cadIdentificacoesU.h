#pragma once
// "Identificações": one identified unit of a product (chassis, engine number, year, remarks),
// edited in the product screen's current identification row.

#include "platform/vcl/Forms.h"

class TcadIdentificacoesF : public TForm {
public:
    // units: the product screen's identification rows, in insert or edit; productKey: the shown
    // product.
    TcadIdentificacoesF(QWidget* owner, TDataSource* units, int productKey, TDatabase* db);
    ~TcadIdentificacoesF() override;

    TLabel* lblChassis;
    TDBEdit* edtChassis; // IDENTIFICACAO_CHASSIS
    TLabel* lblMotor;
    TDBEdit* edtMotor; // IDENTIFICACAO_NR_MOTOR
    TLabel* lblAno;
    TDBEdit* edtAno; // IDENTIFICACAO_ANO
    TLabel* lblObs;
    TDBEdit* edtObs;    // IDENTIFICACAO_OBS
    TButton* btnSalvar; // "&Salvar"

    void btnSalvarClick(TObject* Sender);

private:
    TDataSource* units_;
    int productKey_;
    TDatabase* db_;
};

extern TcadIdentificacoesF* cadIdentificacoesF;
