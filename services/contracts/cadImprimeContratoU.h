#pragma once
// "Montar Contrato": one contract of a template filled in: the contract date, the customer whose
// registration fills fifteen slots, the values of the template's own fields, and "F6 Gerar
// Contrato", which produces the document beside the template, records the contract and opens it.

#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Forms.h"
#include "services/contracts/ContratoRules.h"

#include <array>
#include <functional>

class TButton;
class TFlatEdit;
class TLabel;
class TProgressBar;

class TcadImprimeContratoF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TcadImprimeContratoF(QWidget* owner, TDatabase* db = nullptr);

    TLabel* lblData; // "(DATA CONTRATO)"
    TFlatEdit* FlatEdit31;
    std::array<TLabel*, ContratoRules::kSlots> LabelCli{};
    std::array<TFlatEdit*, ContratoRules::kSlots> CampoCli{};
    std::array<TFlatEdit*, ContratoRules::kSlots> Campo{};
    std::array<TLabel*, ContratoRules::kSlots> Titulo{};
    TFlatEdit* FlatEdit32; // "Data Criação:"
    TFlatEdit* FlatEdit2;  // "Última Impressão:"
    TButton* FlatButton3;  // "F6 Gerar Contrato"
    TProgressBar* ProgressBar1;

    bool Novo = true;
    int ContratoId = 0;
    int ContratoItemId = 0;
    int CodCliente = -1;
    // The template's file (the template screen's current one, set by the opener), the producing
    // user and the clock.
    QString Modelo;
    int UserCode = 0;
    std::function<rtl::TDateTime()> Now = [] { return rtl::Now(); };

    // The template slots: a named one editable under its name.
    void PreparaCampos(const ContratoRules::TSlots& names);
    // The customer's slots from the registration, the name written without opening the lookup.
    void DadosClientes(int customer, bool withName);
    void CampoCli01Change(TObject* Sender);
    void FlatButton3Click(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

private:
    void EscreveCliente(const ContratoRules::TSlots& valores, bool withName);
    TDatabase* db_;
    ContratoRules::TSlots nomes_;
    bool programando_ = false;
};
