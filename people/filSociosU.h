#pragma once
// "Filtrar": the filter of the members report (period of joining, status, dependants, dues paid
// up to a date, grouping, phone and payment columns).

#include "platform/vcl/Forms.h"

struct TSociosFiltro;

class TfilSociosF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TfilSociosF(QWidget* owner, TDatabase* db = nullptr);

    TMaskEdit* edDe;        // "Associado desde"
    TMaskEdit* edAte;       // "à"
    TCheckBox* chkQualquer; // "&Qualqer período"
    TCheckBox* chkAtivos;
    TCheckBox* chkInativos;
    TCheckBox* chkDependentes;
    TCheckBox* chkEmDia; // "Em dia até"
    TMaskEdit* edEmDia;
    TCheckBox* chkAgrupar;
    TCheckBox* chkTelefone;  // "Mostrar Telefone"
    TCheckBox* chkPagamento; // "Forma de Pagamento"
    TButton* btnOK;

    void edDataExit(TObject* Sender);
    void btnOKClick(TObject* Sender);

    // The filter as the boxes and fields hold it.
    TSociosFiltro Filter() const;

private:
    TDatabase* db_;
};
