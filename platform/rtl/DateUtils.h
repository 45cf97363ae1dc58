#pragma once
// TDateTime: a double of days since 1899-12-30 (0 means "no date"); the fraction is the time.

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace rtl {

using TDateTime = double;

TDateTime Date();
TDateTime Now();
TDateTime Time();
TDateTime EncodeDate(int year, int month, int day); // EConvertError if invalid
TDateTime EncodeTime(int hour, int min, int sec, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
void DecodeDate(TDateTime d, int& year, int& month, int& day);
void DecodeTime(TDateTime d, int& hour, int& min, int& sec, int& msec);
int DayOfWeek(TDateTime d); // 1 = Sunday ... 7 = Saturday
int DaysInMonth(int year, int month);
bool IsLeapYear(int year);
int YearOf(TDateTime d);
int MonthOf(TDateTime d);
int DayOf(TDateTime d);
TDateTime DateOf(TDateTime d);
TDateTime TimeOf(TDateTime d);
TDateTime IncDay(TDateTime d, int days = 1);
TDateTime IncMonth(TDateTime d, int months = 1); // clamps to the month's end
TDateTime IncYear(TDateTime d, int years = 1);
TDateTime IncHour(TDateTime d, int64_t hours = 1);
TDateTime IncMinute(TDateTime d, int64_t minutes = 1);
TDateTime IncSecond(TDateTime d, int64_t seconds = 1);
int DaysBetween(TDateTime a, TDateTime b); // whole days, never negative
int64_t MinutesBetween(TDateTime a, TDateTime b);
int64_t SecondsBetween(TDateTime a, TDateTime b);
TDateTime StartOfTheMonth(TDateTime d);
TDateTime EndOfTheMonth(TDateTime d); // 23:59:59.999

// Masks: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz am/pm "/" ":" and quoted
// literals; month and day names in Portuguese.
QString FormatDateTime(const QString& mask, TDateTime d);
QString DateToStr(TDateTime d);     // dd/mm/yyyy
QString TimeToStr(TDateTime d);     // hh:nn:ss
QString DateTimeToStr(TDateTime d); // dd/mm/yyyy hh:nn:ss

// "DD/MM/YYYY" and "DD/MM/YY" (also with '-' or '.'); two-digit years follow the window.
TDateTime StrToDate(const QString& s);
TDateTime StrToDateDef(const QString& s, TDateTime def);
bool TryStrToDate(const QString& s, TDateTime& out);
TDateTime StrToTime(const QString& s);
TDateTime StrToDateTime(const QString& s);
bool TryStrToDateTime(const QString& s, TDateTime& out);

// Two-digit-year window: a year yy >= window is 19yy, below it 20yy (Delphi's TwoDigitYearCenturyWindow
// applied as a fixed pivot). Default 50.
void SetTwoDigitYearWindow(int pivot);
int TwoDigitYearWindow();

QDateTime DateTimeToQDateTime(TDateTime d);
TDateTime QDateTimeToDateTime(const QDateTime& dt);
QDate DateTimeToQDate(TDateTime d);
TDateTime QDateToDateTime(const QDate& d);

} // namespace rtl
