#pragma once
// Machine rentals (CAD_LOCACAO) and their lines of work (CAD_LOCACAOITEM): the kinds of a line
// with their measure and captions, the rules every writer keeps (the total as the sum of the
// lines, the form number as digits and letter, the commissions, a positive line total), the next
// line number and the writes of a header and a line that keep them.

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>

class TDatabase;

namespace LocacaoRules {

enum class TKind { Diaria, Hora, Horimetro, Km, Produto };
struct TKindInfo {
    TKind Kind;
    QString Name;              // LOCACAOITEM_TIPO
    QString RateCaption;       // "Vlr.Hora"
    QString CommissionCaption; // "Comissão por Hora:"
};
const QList<TKindInfo>& Kinds(); // "DIÁRIA", "HORA", "HORÍMETRO", "KM", "PRODUTO"
std::optional<TKind> KindOf(const QString& name);
const TKindInfo& Info(TKind kind);

// A form number as the rental keeps it: the digits and the series letter (empty: none).
struct TFormNumber {
    qint64 Number = 0;
    QString Letter;
    QString Text() const; // LOCACAO_OS: the digits followed by the letter
    bool Empty() const { return Number <= 0; }
};
// The digits of a typed form number and its letters, upper case.
TFormNumber SplitForm(const QString& typed);

struct THeader {
    int Code = 0; // LOCACAO_CODIGO; 0 before the first save
    TFormNumber Form;
    QDateTime Data, Vencimento;
    QVariant Customer, Seller, Department; // null when none
    rtl::Currency Total{}, TotalRecebido{};
    QString Obs;
};
std::optional<THeader> LoadHeader(TDatabase& db, int code);
// A rental carrying this form number already, other than `exceptRental`.
bool FormTaken(TDatabase& db, const TFormNumber& form, int exceptRental = 0);
// Inserts a new header and returns the key the database gave it (also in header.Code); updates
// a stored one. The number's columns are written together, so LOCACAO_OS is always the digits
// and the letter, and the letter is null without one.
int SaveHeader(TDatabase& db, THeader& header);

struct TLine {
    int Rental = 0, Code = 0; // LOCACAO_CODIGO, LOCACAOITEM_CODIGO; Code 0: a new line
    QDateTime Data;
    TKind Kind = TKind::Hora;
    QTime EntradaHora, SaidaHora;
    QDateTime EntradaData, SaidaData; // daily lines only
    double TotalDiaria = 0;
    double EntradaValor = 0, SaidaValor = 0;
    QVariant Product; // "PRODUTO" lines
    QString Unidade;
    double Qtde = 0, Cargas = 0, Capacidade = 0;
    QVariant Origin, Driver, Vehicle, Seller;
    rtl::Currency VlUnitario{}, VlTotal{};
    rtl::Currency ComissaoPorTipo{}, VlComissao{};
    double PcComissao = 0;
    double PcComissaoVendedor = 0;
    rtl::Currency VlComissaoVendedor{};
};

// The measure of a line: worked time ("24:00" when start and end are equal), decimal hours with
// two decimals, the difference of two readings (0 when the end is not above the start).
QString WorkedTime(const QTime& start, const QTime& end);
double DecimalHours(const QTime& start, const QTime& end);
// The minutes as hours brought to four decimals of which two stay: 10 minutes give 0,16.
double DecimalHours(int hours, int minutes);
double ReadingDifference(double start, double end);
// The quantity the rate multiplies, and the one the per-unit driver commission multiplies.
double Quantity(const TLine& line);
double CommissionQuantity(const TLine& line);
// The product quantity: loads times capacity when both are given.
double ProductQuantity(double loads, double capacity, double typed);
// The driver's commission from the per-unit amount, and as a percentage of the line total.
rtl::Currency DriverCommission(const TLine& line);
double CommissionPercent(rtl::Currency commission, rtl::Currency total);
// A line total must be above zero, except for a customer with the company's own CNPJ.
bool TotalAccepted(rtl::Currency total, bool companyCustomer);
bool IsCompanyCustomer(TDatabase& db, const QVariant& customer);

// The sum of the lines' totals (0 without lines).
rtl::Currency Total(const QList<TLine>& lines);
QList<TLine> Lines(TDatabase& db, int rental);
// The largest line number of the rental plus one (1 for the first).
int NextLineNumber(TDatabase& db, int rental);
// A line inserted (taking the next number) or changed in place, and the header's total brought
// up to date, in one transaction. Returns the line's number.
int SaveLine(TDatabase& db, TLine& line);
// A line deleted and the header's total brought up to date, in one transaction.
void DeleteLine(TDatabase& db, int rental, int line);
// LOCACAO_TOTAL set to the sum of the rental's line totals; the sum.
rtl::Currency RecomputeTotal(TDatabase& db, int rental);

} // namespace LocacaoRules
