#pragma once
// "Filtro" of the financial movement report: the period, the kinds of movement, the grouping and
// the chosen departments (kept while the dialog stays open). "&OK" checks the period, builds the
// report of the options and previews it; it writes nothing.

#include "consoles/reports/FiltroPeriodo.h"
#include "consoles/reports/MovFinanceiraRules.h"
#include "platform/vcl/Forms.h"

#include <QStringList>

#include <functional>

class TfiltroVendasPagarF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    TfiltroVendasPagarF(QWidget* owner = nullptr, TDatabase* db = nullptr, QDate hoje = QDate::currentDate());

    TFiltroPeriodo Periodo;
    TGroupBox *gbTipo, *gbAgrupar;
    TCheckBox *ckPagas, *ckRecebidas, *ckVales;
    TCheckBox *ckDepartamento, *ckTipo;
    TButton* btOK;
    QStringList Departamentos; // the chooser's names; empty: no restriction

    MovFinanceiraRules::TOpcoes Opcoes() const;
    void FormShow();
    void AgruparClick();
    void OKClick();

    // How "&OK" previews the built report (tests replace it).
    using TPreview = std::function<void(class TrelVendaPagarF& report)>;
    static TPreview& Preview();

private:
    TDatabase* db_;
};
