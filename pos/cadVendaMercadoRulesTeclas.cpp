/*
 * Turns a key, its modifiers, the focus and the screen's state into one command, and supplies the
 * texts, queries and focus choices of cancelling, reprinting, calling and stale sessions.
 * FocusOfChain first reduces control names to the focus kind that the key functions test.
 * KeyDownCommand and KeyPressCommand then search two fixed tables through Matches, and Result
 * swaps in Blocked during a stock count. Nothing here runs a command or a query; the caller acts
 * on the returned value.
 */
#include "pos/cadVendaMercadoRulesTeclas.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"

#include <cmath>
#include <functional>

namespace cadVendaMercadoRules {

namespace {

// One row of a key table: the key (virtual key or character), the modifiers it needs and those
// it must not have, a further condition, whether the stock count blocks it, and the command.
struct TRow {
    // Zero in the rows for characters, which KeyPressCommand looks up with key 0.
    int Key;
    // A null character means that the row does not test the character, as in all key-down rows and
    // the digit row.
    QChar Char;
    // Bits that must all be held. Further modifiers do not hinder a match unless Refuses names
    // them.
    int Needs;
    int Refuses;
    // Called without a check, so a row with no condition of its own must hold Always; an empty
    // function would throw.
    std::function<bool(const TKeyState&)> When;
    bool Blockable;
    TCommand Command;
};

bool Always(const TKeyState&) { return true; }
bool IsDelivery(TFocus f) { return f == TFocus::DeliveryField || f == TFocus::DeliveryCombo10; }

const QList<TRow>& KeyDownRows()
{
    // The first matching row wins. F4 refuses Alt, so Alt+F4 never becomes Receivables.
    static const QList<TRow> rows = {
        {'I', {}, kmAlt, 0, Always, false, TCommand::FocusIdentification},
        {'L',
         {},
         kmAlt,
         0,
         [](const TKeyState& k) { return k.DeliveryPlaceVisible; },
         false,
         TCommand::FocusDeliveryPlace},
        {'P', {}, kmCtrl, 0, Always, false, TCommand::Scale},
        {VK_F1, {}, 0, 0, Always, false, TCommand::Shortcuts},
        {VK_F2, {}, 0, 0, Always, false, TCommand::Identify},
        {VK_F3, {}, 0, 0, Always, true, TCommand::Fingerprint},
        {VK_F4, {}, 0, kmAlt, Always, true, TCommand::Receivables},
        {VK_F5, {}, 0, 0, Always, false, TCommand::Calculator},
        {VK_F6, {}, 0, 0, Always, true, TCommand::PartialPayment},
        {VK_F7, {}, 0, 0, Always, false, TCommand::PrintF7},
        {VK_F10, {}, 0, 0, Always, false, TCommand::PrintF10},
        {VK_F12, {}, 0, 0, Always, false, TCommand::ChangeOperator},
        {VK_SPACE,
         {},
         0,
         0,
         [](const TKeyState& k) { return !IsDelivery(k.Focus) && k.Focus != TFocus::RadioGroup; },
         true,
         TCommand::ProductSearch},
    };
    return rows;
}

// The first four rows work whatever has the focus; the letter rows follow.
constexpr int kAnyFocusRows = 4;

// The order of the first kAnyFocusRows rows matters: a row inserted among them pushes the last one
// into the part that the delivery fields suppress. The two "+" rows have opposite conditions, so
// exactly one applies. In the remaining rows a character may stand only once, because the search
// there ends at the first row with that character.
const QList<TRow>& KeyPressRows()
{
    auto ch = [](char c) { return QChar(QLatin1Char(c)); };
    static const QList<TRow> rows = {
        {0,
         {},
         0,
         0,
         [](const TKeyState& k) { return k.Char.isDigit() && k.Focus == TFocus::ItemList; },
         false,
         TCommand::DigitFocus},
        {0, ch('/'), 0, 0, Always, false, TCommand::Park},
        {0, ch('+'), 0, 0, [](const TKeyState& k) { return !k.CodeTyped; }, false, TCommand::CreditTopUp},
        {0, ch('+'), 0, 0, [](const TKeyState& k) { return k.CodeTyped; }, false, TCommand::PriceTable},
        {0, ch('M'), 0, 0, Always, true, TCommand::TablesMap},
        {0, ch('N'), 0, 0, Always, true, TCommand::TablesMap},
        {0, ch('V'), 0, 0, Always, false, TCommand::FullSaleScreen},
        {0, ch('P'), 0, 0, Always, false, TCommand::PriceCheck},
        {0, ch('H'), 0, 0, Always, false, TCommand::CallRequest},
        {0, ch('U'), 0, 0, [](const TKeyState& k) { return k.IdentOrTable || k.StockCount; }, true, TCommand::Merge},
        {0, ch('G'), 0, 0, Always, false, TCommand::Drawer},
        {0, ch('X'), 0, 0, Always, false, TCommand::TicketReprint},
        {0, ch('Z'), 0, 0, Always, false, TCommand::SendTickets},
        {0, ch('T'), 0, 0, Always, false, TCommand::PrinterSettings},
        {0, ch('-'), 0, 0, Always, false, TCommand::CloseSale},
        {0, ch('F'), 0, 0, Always, false, TCommand::CloseSale},
        {0, ch('C'), 0, 0, Always, false, TCommand::CancelSale},
        {0, ch('R'), 0, 0, Always, false, TCommand::CloseScreen},
        {0, ch('S'), 0, 0, Always, true, TCommand::CashMovement},
        {0, ch('I'), 0, kmAlt, Always, true, TCommand::CancelItems},
        {0, ch('D'), 0, kmAlt, Always, true, TCommand::ChangeItems},
    };
    return rows;
}

bool Matches(const TRow& r, const TKeyState& k, int key, QChar c)
{
    if (r.Key != key) return false;
    if (!r.Char.isNull() && r.Char != c) return false;
    // With Ctrl+Alt held Modifiers is 6; a row needing kmCtrl (4) still matches, since 6 & 4 is 4,
    // while a row refusing kmAlt (2) does not, since 6 & 2 is not 0.
    if ((k.Modifiers & r.Needs) != r.Needs || (k.Modifiers & r.Refuses) != 0) return false;
    return r.When(k);
}

TCommand Result(const TRow& r, const TKeyState& k)
{
    // Blocking comes after the match. During a stock count "U" passes its condition even without a
    // table or identification, and so yields Blocked rather than None.
    return r.Blockable && k.StockCount ? TCommand::Blocked : r.Command;
}

} // namespace

TFocus FocusOfControl(const QString& name)
{
    static const QStringList delivery = {"suiDBEdit3", "suiDBEdit4",     "suiDBEdit5",      "suiDBEdit6",
                                         "suiDBEdit7", "suiDBEdit8",     "suiDBEdit10",     "suiDBEdit11",
                                         "editBairro", "suiDBComboBox1", "suiDBComboBox10", "gridPesq"};
    // This name is in the list as well, so it must be tested first to keep its own focus kind.
    if (name == QLatin1String("suiDBComboBox10")) return TFocus::DeliveryCombo10;
    if (delivery.contains(name)) return TFocus::DeliveryField;
    if (name == QLatin1String("RichEdit1")) return TFocus::ItemList;
    if (name == QLatin1String("DBRadioGroup1")) return TFocus::RadioGroup;
    if (name == QLatin1String("suiEdit1")) return TFocus::ProductEdit;
    return TFocus::Other;
}

TFocus FocusOfChain(const QStringList& names)
{
    // Names that are not known are passed over, so an unknown inner control takes the kind of the
    // nearest known control that holds it.
    for (const QString& name : names)
        if (const TFocus f = FocusOfControl(name); f != TFocus::Other) return f;
    return TFocus::Other;
}

TCommand KeyDownCommand(const TKeyState& k)
{
    // The delivery fields take every key but F1 to F12.
    if (IsDelivery(k.Focus) && !(k.Key >= VK_F1 && k.Key <= VK_F12)) return TCommand::None;
    for (const TRow& r : KeyDownRows())
        if (Matches(r, k, k.Key, QChar())) return Result(r, k);
    return TCommand::None;
}

TCommand KeyPressCommand(const TKeyState& k)
{
    // A character typed with Alt is a menu key, not a command.
    if (k.Char.isNull() || (k.Modifiers & kmAlt && k.Char.isLetter())) return TCommand::None;
    // The table holds capitals only, so "m" and "M" reach the same row.
    const QChar c = k.Char.toUpper();
    const QList<TRow>& rows = KeyPressRows();
    for (int i = 0; i < kAnyFocusRows; ++i)
        if (Matches(rows[i], k, 0, c)) return Result(rows[i], k);
    if (IsDelivery(k.Focus)) return TCommand::None;
    // The row of the character decides alone. If its condition fails the answer is None, not
    // ReopenTables: "U" without identification, table or stock count does nothing even while the
    // map is to be reopened. Only characters without a row here, such as a digit typed outside the
    // item list, go on to the last line.
    for (int i = kAnyFocusRows; i < rows.size(); ++i)
        if (rows[i].Char == c) return Matches(rows[i], k, 0, c) ? Result(rows[i], k) : TCommand::None;
    return k.ReopenTables ? TCommand::ReopenTables : TCommand::None;
}

QString CommandName(TCommand c)
{
    // Indexed by the enum's value without a range check, so a new TCommand needs its name at the
    // same position here.
    static const char* const names[] = {
        "None",        "Blocked",        "FocusIdentification", "FocusDeliveryPlace", "Scale",          "Shortcuts",
        "Identify",    "Fingerprint",    "Receivables",         "Calculator",         "PartialPayment", "PrintF7",
        "PrintF10",    "ChangeOperator", "ProductSearch",       "DigitFocus",         "Park",           "CreditTopUp",
        "PriceTable",  "TablesMap",      "FullSaleScreen",      "PriceCheck",         "CallRequest",    "Merge",
        "Drawer",      "TicketReprint",  "SendTickets",         "PrinterSettings",    "CloseSale",      "CancelSale",
        "CloseScreen", "CashMovement",   "CancelItems",         "ChangeItems",        "ReopenTables"};
    return QString::fromLatin1(names[int(c)]);
}

// ---- Cancelling a sale ------------------------------------------------------------------------

QString AcceptedReason(const QString& typed)
{
    // Trimming comes before the count, so blanks cannot fill up a short reason: "  erro  " counts
    // as 4 characters and is refused.
    const QString t = typed.trimmed();
    return t.size() < 10 ? QString() : t;
}

TCancelFocus FocusAfterCancel(bool codeFirst, bool tableEnabled, bool sellerEnabled, bool onlyTables, bool tableEmpty)
{
    if (codeFirst || tableEnabled || !sellerEnabled) return TCancelFocus::Code;
    return onlyTables && tableEmpty ? TCancelFocus::Table : TCancelFocus::Seller;
}

QStringList CancelReceiptLines(const TCancelReceipt& r)
{
    // The margin has at least one blank: 0 or a negative value gives one, 3 gives four.
    const QString margin(std::max(0, r.Margin) + 1, QLatin1Char(' '));
    const QString rule(30, QLatin1Char('-'));
    // The name is cut to 30 characters before trimming, and the blanks for centring are counted
    // from the trimmed length, so the name fits between the rules.
    const QString name = FuncoesU::StripAccents(r.Fantasia.left(30)).trimmed();
    const QString company = QString(print::CentreBlanks(int(name.size()), 30), QLatin1Char(' ')) + name;
    QStringList lines{rule, company, rule, QStringLiteral("-------- CANCELAMENTO --------"), rule, r.Reason.mid(0, 40)};
    // The reason takes at most two lines of 40 characters: one of 50 prints as 40 and 10, and
    // whatever follows the 80th character is not printed. A blank second part adds no line.
    if (!r.Reason.mid(40, 40).trimmed().isEmpty()) lines << r.Reason.mid(40, 40);
    lines << rule << QStringLiteral("DATA    : ") + r.Date << QStringLiteral("HORA    : ") + r.Time
          << QStringLiteral("NUMERO  : ") + r.Nf
          << QStringLiteral("VALOR   : ") + rtl::FormatCurr(QStringLiteral("########0.00"), r.Total)
          << QStringLiteral("OPERADOR: ") + r.Operator;
    for (int i = 0; i < 4; ++i) lines << QStringLiteral(" ");
    lines << QStringLiteral("     ____________________     ") << QStringLiteral("          ASSINATURA          ")
          << QStringLiteral(" ") << r.WebAddress << rule;
    // Done last, so that the rules, the blank lines and the signature move with the margin too.
    for (QString& l : lines) l.prepend(margin);
    return lines;
}

// ---- F10 and H --------------------------------------------------------------------------------

QString LastSaleSql()
{
    // The inner select finds the station's latest sale time under the same total and quotation
    // conditions as the outer one. Several sales may share that time; the descending order puts
    // the highest NOTA_FISCAL first, so the first row is the one wanted. Both places use the same
    // parameter name, pEcf.
    return QStringLiteral(
        "SELECT venda2.dt_venda,venda2.nota_fiscal,venda2.cod_cliente,venda2.nf_emissor,"
        "(select venda.forma_pagamento from venda where venda.nota_fiscal= venda2.nota_fiscal) FROM venda venda2 "
        "where venda2.ecf_codigo=:pEcf and venda2.total_liquido>0 and venda2.bo_orcamento='N' "
        "and venda2.dt_venda=(select max(venda3.dt_venda) "
        "from venda venda3 where venda3.total_liquido>0 and venda3.bo_orcamento='N' and venda3.ecf_codigo=:pEcf) "
        "order by venda2.nota_fiscal desc");
}

QString CallFolder(const QString& serverHost, const QString& databasePath)
{
    const QString host = serverHost.toUpper();
    if (host == QLatin1String("LOCALHOST") || host == QLatin1String("C:")) {
        // Everything up to the first colon is dropped, then the file name:
        // "LOCALHOST:C:\dados\x.fdb" becomes "C:\dados\" and finally "C:\dados\fala\". Without a
        // colon the search gives -1, so the path is taken from its start.
        const int colon = databasePath.indexOf(QLatin1Char(':'));
        const QString path = databasePath.mid(colon + 1, 300);
        QString folder = path.left(path.lastIndexOf(QLatin1Char('\\')) + 1);
        if (folder.endsWith(QLatin1Char('\\'))) folder.chop(1);
        return folder + QStringLiteral("\\fala\\");
    }
    return QStringLiteral("\\\\") + serverHost + QStringLiteral("\\rivurudi\\mirav\\dados\\fala\\");
}

QString CallLine(const QString& cashNumber)
{
    // Only one character remains: "012" is called as "2", and so is "2".
    return QStringLiteral("FISCAL DE CAIXA, FAVOR COMPARECER AO CAIXA ") +
           FuncoesU::StripLeadingZeros(cashNumber.trimmed()).right(1);
}

bool IsSnackBarBusiness(const QString& lineOfBusiness)
{
    // The comparison is exact, including case and accent. The accented word needs QStringLiteral,
    // because QLatin1String would read its UTF-8 bytes as separate characters.
    return lineOfBusiness == QLatin1String("LANCHONETE") || lineOfBusiness == QStringLiteral("COMÉRCIO");
}

bool CallThroughPanel(const QString& lineOfBusiness) { return IsSnackBarBusiness(lineOfBusiness); }

TReprintF10 ReprintF10(const QString& printsOn, bool receiptPrinter, bool unprintedShown, const QString& fichaComanda)
{
    // Tested before the receipt printer, so A4 wins whether or not the station has one; blanks and
    // letter case in the setting do not matter.
    if (printsOn.trimmed().toUpper() == QLatin1String("A4")) return TReprintF10::InvoiceA4;
    if (!receiptPrinter) return TReprintF10::SaleScreen;
    return unprintedShown && fichaComanda == QLatin1String("XXXX") ? TReprintF10::OpenTickets : TReprintF10::LastSale;
}

QString StaleSessionMessage(bool perRegister, rtl::TDateTime opened, rtl::TDateTime today)
{
    // Flooring drops the time of day, so calendar days are compared. Opened at 11.1 with today at
    // 12.9 is one day apart and passes, though 1.8 days have gone by; opened at 10.9 it is two
    // days and gives the message.
    if (!perRegister || std::floor(today) - std::floor(opened) <= 1) return QString();
    return QStringLiteral("Favor fechar o caixa!\r\rAberto desde ") + rtl::DateToStr(opened);
}

} // namespace cadVendaMercadoRules
