#pragma once
// The console's vouchers without their widgets: the choice of the station's receipt printer, the
// voucher's lines (a paid entry, a card renewal, a skin screening, and a whole family's open
// charges of the day), its rich text, and the charges that qualify for "Imprimir Tudo".

#include "leisure/club/cadContratoClubeRules.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TDatabase;

namespace cadContratoClubeVales {

// ---- The receipt printer -------------------------------------------------------------------

// "\\host\share" gives "share"; any other name is itself.
QString ShareName(const QString& stationPrinter);
// The index in `printers` that becomes current: -1 when the current one already matches the
// station's name or its share name (upper case), or when none matches.
int ReceiptPrinterIndex(const QStringList& printers, const QString& current, const QString& stationPrinter);
// Makes the station's receipt printer the program's current printer.
void SelectReceiptPrinter(const QString& stationPrinter);

// ---- The voucher ---------------------------------------------------------------------------

struct TLine {
    QString Text;
    int Size = 11;   // Tahoma, bold
    QString Picture; // a picture line: the logo's file
};
struct TVoucher {
    QList<TLine> Lines;
    QString Text() const; // the text lines joined by "\n"
    QString Html() const;
};

// Where the voucher's head and foot come from.
struct THead {
    QString LogoFile; // missing: no picture
    rtl::TDateTime Now = 0;
    QString Login; // " USUARIO: "
    QString Footer;
};
// The logo file under the data root and the footer's address (a setting).
QString LogoFile();
QString FooterText();

// The name block: "NOME: " + name as the narrow editor (228 pixels) wraps it, each line led by a space.
QStringList NameLines(const QString& name);
// " VALOR: " + the value ("###,###,##0.00"), "0,00" without one.
QString ValueLine(std::optional<rtl::Currency> value);

enum class TKind { Entrada, Carteirinha, Triagem };
// The description line(s) of a kind.
QStringList Description(TKind kind);
// A single voucher of the current member.
TVoucher SingleVoucher(const THead& head, TKind kind, const QString& name, std::optional<rtl::Currency> value);

// ---- "Imprimir Tudo" -----------------------------------------------------------------------

struct TCharge {
    QString Received; // BO_RECEBIDA
    rtl::Currency Value;
    std::optional<rtl::TDateTime> Sale; // DT_VENDA
    int User = 0;
};
// Open, sold today or later, and with `myOnly` the user's own.
bool Qualifies(const TCharge& c, rtl::TDateTime today, bool myOnly, int user);
struct TMember {
    QString Name;
    std::optional<TCharge> Entry; // the open charge of his row
    QList<TCharge> Cards, Screenings;
};
// The people of one view of the holder with their charges, as the console lists them.
QList<TMember> FamilyCharges(TDatabase& db, int holder, cadContratoClubeRules::TView view);
// " TIPO: SÓCIO/DEPENDENTE", " TIPO: CONVIDADO", " TIPO: PARENTE".
QString TypeLine(cadContratoClubeRules::TView view);
struct TFamilyVoucher {
    TVoucher Voucher;
    rtl::Currency Total;
};
TFamilyVoucher FamilyVoucher(const THead& head, cadContratoClubeRules::TView view, const QList<TMember>& members,
                             bool myOnly, int user);

// ---- The refund receipt --------------------------------------------------------------------

// "RECIBO" of a refund of credit: the company's trade name and telephone centred in 36 columns,
// the title, the day, the person, the amount and the balance left, the user and the footer.
TVoucher RefundReceipt(const THead& head, const QString& tradeName, const QString& phone, const QString& name,
                       rtl::Currency amount, rtl::Currency balance);

// ---- Printing ------------------------------------------------------------------------------

// Prints a voucher as one job (the current printer); the error, empty when printed. Tests replace it.
using TVoucherPrinter = std::function<QString(const TVoucher&, const QString& title)>;
TVoucherPrinter& Printer();
// The voucher twice, each job "FICHA ENTRADA"; the first error.
QString PrintTwice(const TVoucher& v);

} // namespace cadContratoClubeVales
