#pragma once
// "Configuração de observações do boleto": the three observation lines printed on boletos, kept
// in the installation's settings row (CONFIGURACOES, COD_CONFIGURACAO 1).

#include "platform/vcl/Forms.h"

class TdadosF;

class TcadConfigF : public TForm {
public:
    // dados: the main data module whose connection the table uses; the global one when null.
    explicit TcadConfigF(QWidget* owner = nullptr, TdadosF* dados = nullptr);
    ~TcadConfigF() override;

    TTable* tbConfiguracoes; // CONFIGURACOES filtered on COD_CONFIGURACAO=1
    TDataSource* dsConfiguracoes;
    TDBEdit* DBEdit1; // BOLETO_OBS_L1 "Linha1"
    TDBEdit* DBEdit2; // BOLETO_OBS_L2 "Linha2"
    TDBEdit* DBEdit3; // BOLETO_OBS_L3 "Linha3"
    TButton* BitBtn1; // "&OK"
    TButton* BitBtn2; // "&Cancelar"

    void FormShow(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
    void BitBtn2Click(TObject* Sender);

private:
    struct Owned;
    Owned* owned_;
};

extern TcadConfigF* cadConfigF;
