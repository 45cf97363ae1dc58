#pragma once
// "Reserva de Veículos": a vehicle's trips with their customer, origin and destination, entered,
// changed and deleted; the dates a vehicle is already booked on are refused (cadReservaViagemRules).

#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Forms.h"

#include <functional>

class TFlatEdit;
class TGroupBox;

class TcadReservaViagemF : public TForm {
public:
    // db: the database to edit; the main data module's when null.
    explicit TcadReservaViagemF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadReservaViagemF() override;

    // The clock (the machine's unless a test sets it): the list shows the trips not yet back.
    std::function<rtl::TDateTime()> Now = [] { return rtl::Now(); };

    TGroupBox* gbVeiculo;  // " Veículo "
    TFlatEdit* edtVeiculo; // "Veículo:"
    TButton* btnNovoVeiculo;
    TFlatEdit* edtSaida;   // "Data Saída:"
    TFlatEdit* edtRetorno; // "Data Retorno:"
    TGroupBox* gbDestino;  // " Destino "
    TFlatEdit* edtCliente; // "Cliente:"
    TButton* btnNovoCliente;
    TFlatEdit* edtOrigem; // "Origem:"
    TButton* btnNovoOrigem;
    TFlatEdit* edtDestino; // "Destino:"
    TButton* btnNovoDestino;
    TFlatEdit* edtDistancia; // "Distância (KM):"
    TFlatEdit* edtValor;     // "Valor (R$):"
    TGroupBox* gbObs;        // " Observações "
    TMemo* memObs;
    TGroupBox* gbStatus;   // " Status Atual "
    TLabel* lblStatus;     // "INCLUINDO" / "ALTERANDO"
    TGroupBox* gbReservas; // " Reservas "
    TCheckBox* cbAntigas;  // "Mostrar reservas antigas"
    TDBGrid* grdReservas;
    TQuery* qryReservas;
    TDataSource* dsReservas;
    TButton* btnNovo;      // "F2 - NOVO"
    TButton* btnSalvar;    // "F4 - SALVAR"
    TButton* btnExcluir;   // "F5 - EXCLUIR"
    TButton* btnConsultar; // "F7 - CONSULTAR TODAS RESERVAS"

    // The state: the reservation being changed (-1 while "INCLUINDO") and the chosen codes.
    int Codigo = -1;
    int Veiculo = -1, Cliente = -1;
    QString Origem, Destino; // IBGE codes, empty when none is chosen
    bool Alterando() const { return Codigo != -1; }

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void VerificaDisponibilidade();
    void VerificaData();
    void AlteraRegistro();
    // The reservation of that code loaded as a choice in the list is (the search's pick).
    void Carrega(int code);
    void LimpaCampos();
    void SalvaRegistro();
    void btnExcluirClick(TObject* Sender);

private:
    void Lookup(TFlatEdit* edit);
    void SetLookupText(TFlatEdit* edit, const QString& text);
    void Modo(bool alterando);
    void PintaLinha(const TRect& rect, int dataCol, TColumn* column, int state);
    TDatabase* db_;
    bool programando_ = false;    // a lookup field's text set by the program
    bool datasVermelhas_ = false; // the date check marked the dates
};

namespace cadReservaViagemU {
// "Reserva de Veículos" in the main window's registry.
void RegisterScreens();
} // namespace cadReservaViagemU
