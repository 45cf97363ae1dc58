#pragma once
// "Balança": the scale settings of this station, its row of CAD_BALANCA (created on the first
// opening): the protocol, the serial port and the speed. Only "&Salvar" stores the row.

#include "platform/vcl/Forms.h"

class TcadBalancaF : public TForm {
public:
    // cashNumber: the station's cash-register number (the row's CODIGO).
    TcadBalancaF(QWidget* owner, int cashNumber, TDatabase* db = nullptr);
    ~TcadBalancaF() override;

    TTable* tbBalanca;
    TDataSource* dsBalanca;
    TLabel* Label1;            // "Modelo da Balança*"
    TDBComboBox* cbModelo;     // BALANCA_MODELO
    TLabel* Label2;            // "Número da Porta Serial:"
    TDBComboBox* cbPorta;      // BALANCA_PORTA_SERIAL
    TLabel* Label3;            // "Veloc. de Comunicação:"
    TDBComboBox* cbVelocidade; // BALANCA_VELOCIDADE
    TButton* btnSalvar;        // "&Salvar"

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    // The keys of the three lists (index 0 to 2 in tab order).
    void ComboKeyDown(int index, Word& Key);
    void btnSalvarClick(TObject* Sender);

private:
    int cash_;
    bool keepEnterKey_ = false;
};

namespace cadBalanca {
// The station's cash-register number: its ECF_NRCAIXA, else the login's register.
int StationCashNumber();
// "TcadBalancaF" in the main window's registry; after it closes the scale is switched off, so
// the next reading opens it with the stored settings.
void RegisterScreens();
} // namespace cadBalanca
