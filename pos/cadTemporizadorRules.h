#pragma once
// The play-area timer's computations: time used, the share of the booked time, the charge of an
// end or a prepayment, extensions, the phone variants of the search and the ticket's lines.

#include "platform/print/ReceiptPrinter.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace cadTemporizadorRules {

inline const QString kHora = QStringLiteral("HORA");
inline const QString kDiaria = QStringLiteral("DIÁRIA");

// The timer's clock (rtl::Now unless a test sets it).
std::function<rtl::TDateTime()>& Clock();
rtl::TDateTime Now();

// One booking as the computations see it; empty date columns are 0.
struct TEntry {
    QString Tipo;
    int Tempo = 0; // minutes ("HORA") or days ("DIÁRIA")
    rtl::Currency Valor{};
    rtl::Currency Recebido{};
    rtl::TDateTime Inicio = 0;
    rtl::TDateTime InicioPausa = 0;
    rtl::TDateTime Pausado = 0; // a time span
    rtl::TDateTime Inicial = 0;
    bool Daily() const { return Tipo == kDiaria; }
};

// Minutes used to four decimals: up to now while running, up to the start of the pause while
// paused; 0 before the start.
double MinutesUsed(const TEntry& e, rtl::TDateTime now);
// The used share in percent (four decimals, at most 100): minutes over the booked minutes, or
// whole days since the start over the booked days; 0 before the start or without booked time.
double UsedShare(const TEntry& e, rtl::TDateTime now);
// "25% - R$ 7,50"
QString ProgressText(const TEntry& e, rtl::TDateTime now);
// The pause column's time: the paused total, plus the current pause while paused.
rtl::TDateTime PausedSpan(const TEntry& e, rtl::TDateTime now);
// "HH:MM:SS" of a span; hours go on past 24.
QString SpanText(rtl::TDateTime span);

// Ending: the time used (the booked time once it is all used), its text, and the amount to
// charge: the share of the price less what was prepaid, 0 when nothing is left.
struct TEnd {
    rtl::TDateTime Elapsed = 0;
    QString Text;
    rtl::Currency Due{}; // the price of the time used
    rtl::Currency Charge{};
};
TEnd EndCharge(const TEntry& e, rtl::TDateTime now);

// A prepayment typed in the prompt: the first "." is the decimal comma; false (and "Valor
// inválido!") for a text that is no number, 0 or less, or above what is left of the price.
bool ParsePrepayment(const QString& text, const TEntry& e, rtl::Currency& value);

// Extending by `added` units: the price grows in proportion to the time, to the cent (the price
// shown, offered and charged). False for an answer that is not a whole number above 0.
bool ParseExtension(const QString& text, int& added);
void Extend(TEntry& e, int added);

// The phone as typed and its two variants, as the point of sale's phone forms give them: without
// the digit after the area code, and with a "9" put after it.
QStringList PhoneVariants(const QString& typed);

// Grid texts.
QString TempoText(const QString& tipo, int tempo, int dias);
// "DIÁRIA": first and last day "DD/MM/YYYY HH:MM" joined by " à "; "HORA": the plain start.
QString InicioText(const TEntry& e);

// The identification ticket.
struct TTicketLine {
    QString Text;
    int Size = 12;
    bool Bold = false;
    bool operator==(const TTicketLine&) const = default;
};
struct TTicketData {
    QString TradeName;
    QString Phone; // the company's
    rtl::TDateTime Today = 0;
    rtl::TDateTime Now = 0;
    QString Responsavel, Parentesco, Telefone, Crianca, Idade;
    TEntry Entry;
    QString UserLogin;
    QString WebAddress;
};
std::vector<TTicketLine> TicketLines(const TTicketData& d);
// The lines as plain text, one per line (the golden form of the ticket).
QString TicketText(const std::vector<TTicketLine>& lines);
// The lines added to a receipt of the receipt printer.
void AddTicketLines(print::TReceipt& receipt, const std::vector<TTicketLine>& lines);

} // namespace cadTemporizadorRules
