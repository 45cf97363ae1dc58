#pragma once
// "Lista de Contratos Impressos": the contracts produced from one template, newest first, and
// the way to fill a new one or to produce a stored one again.

#include "platform/vcl/Forms.h"
#include "services/contracts/ContratoRules.h"

class TButton;
class TcadImprimeContratoF;
class TDataSource;
class TDBGrid;
class TQuery;
class TTimer;

class TcadContratoListaF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TcadContratoListaF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadContratoListaF() override;

    int ContratoId = 0;
    // The template's file and field names, set by the opener (the template screen's current
    // template).
    QString Modelo;
    ContratoRules::TSlots Campos;

    TQuery* qryLista;
    TDataSource* dsLista;
    TDBGrid* DBGrid1;
    TButton* FlatButton1; // "F5 - Reenprimir Contrato"
    TButton* FlatButton3; // "F6 - Preencher Novo Contrato"
    TTimer* Timer1;

    void FormShow();
    void FlatButton1Click(TObject* Sender);
    void FlatButton3Click(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    // The filling screen's template slots from the template.
    void CriaCampos(TcadImprimeContratoF& f);
    // The stored contract's dates and values.
    void OutrosCampos(TcadImprimeContratoF& f);

private:
    void Abre();
    TDatabase* db_;
};
