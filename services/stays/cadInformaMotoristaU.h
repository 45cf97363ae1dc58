#pragma once
// "Informe o motorista": the driver, vehicle, depot and time of a delivery or pickup of a rental
// line, saved over the chosen lines, and the message to the driver of each. The screen keeps
// what is typed until "&Salvar"; any other close writes nothing and clears the attendance mark
// the opener placed.

#include "platform/vcl/Forms.h"
#include "services/stays/RentalDrivers.h"
#include "services/stays/cadInformaMotoristaRules.h"

#include <vector>

class TcadInformaMotoristaF : public TForm {
public:
    // db: the database; the main data module's when null. The line shown is (venda, item).
    TcadInformaMotoristaF(QWidget* owner, TDatabase* db, int venda, int item);

    TComboBox* cbMotorista; // "Motorista"
    TButton* btnNovo;       // "Novo"
    TEdit* edtVeiculo;      // "Veículo"
    TEdit* edtBairro;       // "Bairro Entrega", read-only
    TComboBox* cbDeposito;  // "Depósito "
    TMaskEdit* edtHora;     // "Data/Hora passou:"
    TButton* btnSalvar;     // "&Salvar"
    TButton* btnMensagem;   // the message to the driver

    // The lines the save covers, in order; the shown line is added last when missing.
    std::vector<RentalDrivers::TLine> Selecao;
    bool MarkedInAttendance = false; // set by the opener
    bool Saved = false;
    bool Pickup() const { return pickup_; }
    int ChosenVehicle() const { return vehicle_; }

    void cbMotoristaChange(TObject* Sender);
    void edtVeiculoChange(TObject* Sender);
    void btnNovoClick(TObject* Sender);
    void btnSalvarClick(TObject* Sender);
    void btnMensagemClick(TObject* Sender);

private:
    std::vector<RentalDrivers::TLine> Linhas() const;
    int Motorista() const;
    int Deposito() const;
    void CarregaMotoristas(int codigo);
    void MostraVeiculo(int codigo);

    TDatabase* db_;
    cadInformaMotoristaRules::TLinha linha_;
    cadInformaMotoristaRules::TLista motoristas_, depositos_;
    bool pickup_ = false;
    bool first_ = false;
    int vehicle_ = -1;
    bool quiet_ = false;
};
