#pragma once
// "Agenda de Profissional": the period and the grouping of the appointments report of the
// professional chosen in the agenda (or of all of them), previewed from here.

#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Forms.h"

#include <QString>

#include <functional>

class TButton;
class TCheckBox;
class TFlatEdit;

class TfilAgendaF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TfilAgendaF(QWidget* owner, TDatabase* db = nullptr);

    // Set by the agenda: the professional chosen there, 0 for "TODOS".
    int Profissional = 0;
    // The login of the footer, the company's logo file (the data module's unless a test sets them)
    // and the clock.
    QString UserLogin;
    QString LogoFile;
    std::function<rtl::TDateTime()> Now = [] { return rtl::Now(); };

    TFlatEdit* edtInicio; // "Início"
    TFlatEdit* edtFim;    // "Fim"
    TCheckBox* cbAgrupar; // "&Agrupar"
    TButton* btnVisualizar;

    void FormShow();
    // Texts that are not dates and times raise before anything is previewed.
    void btnVisualizarClick(TObject* Sender);

private:
    TDatabase* db_;
};
