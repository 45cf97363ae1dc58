#pragma once
// "Consulta Saldo": month by month, how much of a customer's monthly limit its open instalments
// use and how much remains, with its print.

#include "platform/vcl/Forms.h"

#include <QStringList>

// What the print shows of the customer, as the registration screen has it.
struct TSaldoCustomer {
    int Code = 0;
    double MonthlyLimit = 0; // CLI_VL_LIMITE_MENSAL
    QString Name, Carrier, Document, Registration, Street, Number, NeighbourhoodName, Neighbourhood, Mobile, Email,
        Workplace, Profession;
    QString Municipality, State; // the screen's municipality name and state abbreviation
};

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
