#pragma once
// Shared routines of the main program: text cleaning, fixed-width filling, date arithmetic,
// instalments, Brazilian identifiers, accent folding and the phonetic key, the lookup query,
// and the routines that reach the network, the file system and other programs.
//
// Every routine returns a fresh value and leaves its arguments alone. Positions are 1-based.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <vector>

class QPainter;
class QIODevice;
class QImage;
class TQuery;

namespace FuncoesU {

// ---- Text ---------------------------------------------------------------------------------
QString OnlyDigits(const QString& text);
QString StripDigits(const QString& text);
QString NumericChars(const QString& text); // digits, commas and minus signs
QString StripHyphens(const QString& text);
QString StripQuotes(const QString& text); // without the double quote
QString StripLeadingZeros(const QString& text);
QString StripTrailingZeros(const QString& text);
// Blanks are added until the text is longer than n: a short text comes out n + 1 long.
QString PadRight(const QString& text, int n);
QString NthField(const QString& text, QChar separator, int n);
QString NthField(const QString& text, const QString& separator, int n);
int NthCharPos(const QString& text, QChar character, int n);
int NthCharPos(const QString& text, const QString& character, int n);
QString ReplaceFirst(const QString& text, const QString& oldText, const QString& newText);
QString ProperCase(const QString& text);
// Raw bytes made readable: printable ones as themselves, the others as "#code", each followed
// by a blank. The QString form reads the text as Windows-1252 bytes.
QString VisibleBytes(const QByteArray& bytes);
QString VisibleBytes(const QString& text);
bool IsDateTimeText(const QString& text);

// ---- Numbers ------------------------------------------------------------------------------
// Money as the screens keep it: formatted "########0.00" (decimal comma, no thousands
// separator) and "###,###,##0.00" to be shown, halves away from zero. Rounding to the cent
// is rtl::RoundCents.
QString MoneyText(rtl::Currency value);
QString MoneyDisplay(rtl::Currency value);
// An amount typed or shown as text, read from its digits, ',' and '-' only ("1.234,56",
// "R$ -7,5"); nothing left reads as 0, anything else that is no number raises EConvertError.
rtl::Currency AmountFromText(const QString& text);
QString FormatMoneyOrBlank(rtl::Currency value);
double AdjustHalfCentDown(int8_t decimals, double value);
// count equal parts truncated at the cents, the remainder on the last one, so that they add up
// to the total exactly. count < 1 raises.
std::vector<rtl::Currency> SplitInstalments(int count, rtl::Currency total);
// Constant instalment of the Price table, in four-decimal fixed point. A rate of 0 raises.
rtl::Currency PriceTableInstalment(int count, rtl::Currency value, rtl::Currency ratePercent);

// ---- Dates --------------------------------------------------------------------------------
QString WeekdayName(rtl::TDateTime date);
QString WeekdayNameByNumber(int n);
QString MonthName(int n);
rtl::TDateTime FirstDayOfMonth(rtl::TDateTime date);
rtl::TDateTime LastDayOfMonth(rtl::TDateTime date); // keeps the time part
rtl::TDateTime LastWorkingDayOfMonth(bool moveOffWeekend, rtl::TDateTime date);
int AgeInYears(rtl::TDateTime birthDate, rtl::TDateTime atDate);
QString DaysBetweenText(rtl::TDateTime start, rtl::TDateTime end);
QString WholeDaysBetweenText(rtl::TDateTime start, rtl::TDateTime end);

// ---- Screen helpers -----------------------------------------------------------------------
// Windows virtual-key numbers. Shift, Ctrl, Alt and the mouse buttons can be queried.
bool IsKeyDown(int virtualKey);
QVariant ChooseVariant(bool first, const QVariant& a, const QVariant& b);

// Colours (Windows $00BBGGRR numbers) of a flat button painted by the user's right.
struct TFlatButtonColors {
    int32_t Color = 0;
    int32_t ColorFocused = 0;
    int32_t ColorHighLight = 0;
    int32_t ColorShadow = 0;
    int32_t ColorDown = 0;
    int32_t ColorBorder = 0;
};
constexpr int32_t FlatButtonAllowedColor = 0xFFB366; // screens read it back: allowed
TFlatButtonColors FlatButtonStateColors(bool blackBorder, bool allowed);
void PaintFlatButtonState(TFlatButtonColors& button, bool blackBorder, bool allowed);
// Any flat button with the colour setters of the flat control pack.
template <class TButton> void PaintFlatButtonState(TButton* button, bool blackBorder, bool allowed)
{
    if (!button) return;
    const TFlatButtonColors c = FlatButtonStateColors(blackBorder, allowed);
    button->SetColor(c.Color);
    button->SetColorFocused(c.ColorFocused);
    button->SetColorHighLight(c.ColorHighLight);
    button->SetColorShadow(c.ColorShadow);
    button->SetColorDown(c.ColorDown);
    button->SetColorBorder(c.ColorBorder);
}

// ---- Brazilian identifiers and barcodes ---------------------------------------------------
QString FormatCpf(const QString& text);
QString FormatCnpj(const QString& text);
QString FormatCep(const QString& text); // rtl::Exception "CEP inválido." past 8 digits
bool IsValidCpfCnpj(const QString& text);
bool IsValidGtin(const QString& text);
bool IsValidAccessKey(const QString& text);
// The two-letter abbreviation of a Brazilian state from the form a column keeps it in: the
// abbreviation itself or the state's name, in any case, with or without accents ("SÃO PAULO",
// "Sao Paulo", "sp" give "SP"); "EX" (abroad) as it is. Empty when the text names no state.
QString StateAbbreviation(const QString& stored);
// The 95 EAN-13 modules ("0" space, "1" bar) of a 13-digit code; rtl::EConvertError when
// one of digits 2 to 13 is missing or not a digit.
QString Ean13Modules(const QString& code);
void DrawEan13Barcode(const QString& code, QPainter& canvas);
void DrawBarModules(const QString& modules, QPainter& canvas);

// ---- Accent folding and phonetic key ------------------------------------------------------
QString StripAccents(const QString& text);
QString NormalizeChars(const QString& text);
QString PhoneticKey(const QString& text);
// What the database function udf_CollateBr gives: accents folded, then capitals.
QString CollateBr(const QString& text);

// ---- Lookup query -------------------------------------------------------------------------
// The statement of a lookup: SQL lines with named parameters and the values that go with them.
struct TLookupSelect {
    QStringList SQL;
    QList<QPair<QString, QVariant>> Params;
    QString ValueField; // the extra column shown as money, empty when none
};
// Table and column names are identifiers written by the caller; anything else raises.
// extraCondition is an SQL fragment of the calling code, never typed text.
TLookupSelect BuildLookupSelectSql(const QString& search, const QString& table, const QString& codeColumn,
                                   const QString& descriptionColumn, const QString& extraColumn,
                                   const QString& extraKind, const QString& statusColumn,
                                   const QString& extraCondition);
// Writes the statement into query (the main data module's qryUpdate) and opens it.
void BuildLookupSelect(TQuery& query, const QString& search, const QString& table, const QString& codeColumn,
                       const QString& descriptionColumn, const QString& extraColumn, const QString& extraKind,
                       const QString& statusColumn, const QString& extraCondition);

// ---- Network, files and other programs ----------------------------------------------------
// Settings of HKEY_LOCAL_MACHINE\Software\Mirav (the data root's registry.ini); the default
// is used when one is absent or blank. SettingOn: "1", "S" or "SIM".
QString MiravSetting(const QString& valueName, const QString& defaultValue = QString());
bool SettingOn(const QString& valueName);
// The web address printed at the foot of the small receipts (cancellation, credit, play-area
// ticket): the setting "EnderecoWebRecibo", "www.mirav.com.br" when absent.
QString ReceiptWebAddress();
// A support file of c:\rivurudi\ (busca.txt and its kind: the last statement a screen ran, for
// whoever supports the installation), replaced whole and readable by its owner only.
void WriteSupportFile(const QString& fileName, const QString& text);
// Certificate authorities that TLS peers are checked against (CABundle); empty: the system's.
QString CaBundle();

// Messages of these routines go to the program's message box; the main program installs it.
using TMessageHandler = std::function<void(const QString&)>;
void SetMessageHandler(TMessageHandler handler);

bool FtpUploadFile(const QString& host, const QString& user, const QString& password, int port,
                   const QString& remoteFolder, const QString& localFile, const QString& nameSource);
bool FtpDeleteFile(const QString& host, const QString& user, const QString& password, int port,
                   const QString& remoteFolder, const QString& nameSource);
void DownloadUrlToStream(const QString& address, QIODevice& stream);
// A PNG of width x height pixels holding the text as a QR code (level 0 L, 1 M, 2 Q, 3 H),
// rendered here: the text never leaves the machine.
void FetchQrChart(int width, int height, int level, const QString& text, QIODevice& stream);
void SaveQrCodePng(const QString& text);
QString NfceConsultUrl(const QString& environment, const QString& state);
bool IsInternetConnected();
QString ComputerName();
QString MachineName();
int32_t FileSizeOf(const QString& fileName);
void CopyFileToFolder(const QString& sourceFile, const QString& destinationFolder);
QString BitmapToRtf(const QImage& bitmap);
int BankCodeByName(const QString& bankName);
void RunHidden(const QString& program, const QString& parameters);

} // namespace FuncoesU
