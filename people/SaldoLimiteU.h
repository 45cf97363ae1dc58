#pragma once
// "Consulta Saldo": month by month, how much of a customer's monthly limit its open instalments
// use and how much remains, with its print.

#include "people/SaldoCustomer.h"
#include "platform/vcl/Forms.h"

#include <QStringList>

class TSaldoLimiteF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TSaldoLimiteF(QWidget* owner, TDatabase* db = nullptr);

    // ---- Inputs ---------------------------------------------------------------------------
    TSaldoCustomer Customer;
    QString LineOfBusiness; // EMPRESA_RAMOATIVIDADE
    double Today = 0;       // TDateTime; 0: the clock's

    TMaskEdit* edInicial; // "Mês / Ano Inicial:"
    TMaskEdit* edFinal;
    TButton* btnConsultar; // "&Consultar"
    TButton* btnImprimir;  // "&Imprimir"
    TLabel* lblCabecalho;
    TListBox* lbSaldo;

    void FormShow(TObject* Sender);
    void btnConsultarClick(TObject* Sender);
    void btnImprimirClick(TObject* Sender);

    // The lines from the start month to the end month ("MM/YYYY"); false, without lines, when a
    // field is not a month or the end comes before the start.
    static bool BalanceLines(TDatabase& db, int customer, double limit, const QString& start, const QString& end,
                             QStringList& lines);

private:
    TDatabase* db_;
};
