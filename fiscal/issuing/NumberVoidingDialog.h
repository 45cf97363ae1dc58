#pragma once
// "Inutilização de NFC-e": the numbers and ranges to void, the series, the year, the
// justification and "Não Imprimir". "Inutilizar agora" checks them and keeps them; closing the
// window any other way keeps nothing.

#include "platform/vcl/Forms.h"

class TcadInutilizaNFCeU : public TForm {
public:
    explicit TcadInutilizaNFCeU(QWidget* owner = nullptr);

    TMemo* mmNotas;         // "Notas a serem inutilizadas"
    TEdit* edtSerie;        // "Série:"
    TEdit* edtAno;          // "Ano:"
    TMemo* mmJustificativa; // "Justificativa"
    TCheckBox* chkNaoImprimir;
    TButton* FlatButton6; // "Inutilizar agora"

    // Kept by "Inutilizar agora" only.
    QString Notas;
    QString Serie;
    QString Ano;
    QString Justificativa;
    bool NaoImprimir = false;

    void FlatButton6Click(TObject* Sender);
};
