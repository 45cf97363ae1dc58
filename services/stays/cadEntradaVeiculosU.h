#pragma once
// "Entrada de Veículos": a vehicle arriving at the car park, or a registered entry corrected. The
// customer, the trip, the rate and the vehicle with its twelve-item checklist; "F4 - SALVAR"
// writes the entry's sale, line and inspection row as one unit of work and closes the screen.
// A customer with earlier entries may have one of their vehicles copied in.

#include "platform/vcl/Forms.h"
#include "services/stays/EntradaVeiculosRules.h"

#include <QDateTime>

#include <array>
#include <functional>

class TFlatEdit;

class TcadEntradaVeiculosF : public TForm {
public:
    TcadEntradaVeiculosF(QWidget* owner, TDatabase* db = nullptr);

    // Inputs: edit mode on the sale to correct; the station's values the save writes; the clock.
    bool EditMode = false;
    int EditSale = -1;
    EntradaVeiculosRules::TSession Session;
    std::function<QDateTime()> Now;
    // State: the chosen customer (-1 none) and the earlier entry being copied (-1 none).
    int Customer = -1;
    int Earlier = -1;
    // Out: the sale written by the last save (0: none).
    int SavedSale = 0;

    TEdit* edtCliente;
    TEdit* edtCompanhia;
    TFlatEdit* edtVoo;
    TFlatEdit* edtPessoas;
    TComboBox* cbDeixouChave;
    TEdit* edtPlaca;
    TFlatEdit* edtDtEntrada;
    TFlatEdit* edtDtVolta;
    TLabel* lblValor;
    TFlatEdit* edtValor;
    TFlatEdit* edtVaga;
    TEdit* edtAutorizado;
    TComboBox* cbTipo;
    TEdit* edtModelo;
    TFlatEdit* edtHodometro;
    TComboBox* cbSeguro;
    TFlatEdit* edtAno;
    TEdit* edtCor;
    TEdit* edtFabricante;
    std::array<TComboBox*, EntradaVeiculosRules::kItems> cbExistente;
    std::array<TEdit*, EntradaVeiculosRules::kItems> edtObsItem;
    TMemo* mmObs;
    TButton* btnSalvar;

    // The customer as the lookup hands it back: the box shows the name without a new lookup.
    void SetCustomer(int code, const QString& name);
    // The showing steps: now and "CARRO" for a new entry, else the entry read back.
    void ShowEntry();
    void edtClienteChange(TObject* Sender);
    void edtClienteExit(TObject* Sender);
    void edtValorExit(TObject* Sender);
    void btnSalvarClick(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

private:
    void Fill(const EntradaVeiculosRules::TEntry& e, bool edit);
    void OpenLookup();
    EntradaVeiculosRules::TEntry Collect() const;
    QDateTime Clock() const;
    TDatabase* db_;
    bool settingCustomer_ = false;
};

namespace EntradaVeiculosScreens {
// "TcadEntradaVeiculosF", "TcadValorFinalF" and "TrelEntradaVeiculosF" for the sales browser
// and the sale screen.
void RegisterScreens();
} // namespace EntradaVeiculosScreens
