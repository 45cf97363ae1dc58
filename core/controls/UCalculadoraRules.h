#pragma once
// The adding machine of the calculator window and its special calculations, without widgets:
// the tape's lines, the running totals, the dates and times.

#include "platform/rtl/DateUtils.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace calculadora {

struct TTapeLine {
    QString Text;
    bool Total = false; // a caption and a result: bold, blue or red
    bool Negative = false;
};

class TTape {
public:
    long double Entered = 0; // the amount of the current operation
    long double Running = 0; // result so far
    int32_t Integer = 0;     // whole part of the running total, for Div and Mod
    QString TapeOperator;    // "+" or "-" of the last block; "*" and "/" too
    QString RepeatOperation; // the last of + - * /, repeated by Enter
    QString Mask = QStringLiteral("#,#00.00");
    std::vector<TTapeLine> Lines;

    void SetDecimals(int places);
    QString Format(long double v) const;

    // One of "+", "-", "*", "/", "%", "Div", "Mod" with the entry field's text. False when the
    // entry does not read (the caller empties the field and nothing changed). Division by zero
    // and a total too big for the integer total throw, the latter after the running total moved.
    bool Apply(const QString& operation, const QString& entry, long double& result);
    void Zerar();
    void Limpar();

private:
    void Add(const QString& text, bool total = false, bool negative = false);
    void DeletaResultado();
    void Settle(long double r);
    void Block(const QString& operand, const QString& caption, long double r);
};

// "#,#00" of base raised to exponent.
QString Potencia(int base, int exponent);
struct TMedia {
    QString Soma, Quantidade, Total;
};
TMedia Media(const std::vector<int>& values);

// The date operations, in list order.
QStringList DateOperations();
// Operations 0 to 7 move the first date; the others compare two dates (12 compares with today).
bool DateOperationMoves(int op);
rtl::TDateTime MoveDate(int op, rtl::TDateTime date, int count);
int DateDifference(int op, rtl::TDateTime a, rtl::TDateTime b); // ops 8 to 11
// Whole years, then whole months, then days from the earlier date to the later one; a month
// step from a day the month lacks lands on its last day.
void RealDifference(rtl::TDateTime a, rtl::TDateTime b, int& years, int& months, int& days);
QString RealDifferenceText(rtl::TDateTime a, rtl::TDateTime b);
QString DateResultLabel(int op);

QStringList TimeOperations();
// Ops 0 to 5 give a time; 6 to 8 a count; 9 the time of day across midnight.
QString TimeResult(int op, rtl::TDateTime first, rtl::TDateTime second, int count);
QString TimeResultLabel(int op);

// Base "HH:MM:SS" plus the whole seconds between two times of day.
QString Tempo_Restante(const QString& base, rtl::TDateTime a, rtl::TDateTime b);

} // namespace calculadora
