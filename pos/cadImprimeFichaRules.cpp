// The ticket line model, its formats and every block of an order ticket.

#include "pos/cadImprimeFichaRules.h"

#include "platform/print/ReceiptPrinter.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Fonts.h"
#include "platform/win/Paths.h"

#include <QFileInfo>

#include <cmath>

namespace cadImprimeFichaRules {

namespace {
constexpr int kTicketBoxWidth = 270; // pixels of the line-breaking box
const QString kTicketNenhuma = QStringLiteral("NENHUMA");

// Spaced puts a blank between hyphens but not after the last: 1 blank and 3 hyphens give " - - -".
QString TicketHyphens(int blanks, int count, bool spaced)
{
    QString s(blanks, QLatin1Char(' '));
    for (int i = 0; i < count; ++i) {
        if (i > 0 && spaced) s += QLatin1Char(' ');
        s += QLatin1Char('-');
    }
    return s;
}
} // namespace

// ---- The ticket ---------------------------------------------------------------------------------

void TTicket::Add(const QString& text)
{
    TLine l;
    l.Text = text;
    // The line keeps a copy of Cur, so later changes leave it alone, while Cur itself carries over
    // to the next line. The blocks below rely on both and often set only what differs.
    l.Attrs = Cur;
    lines_ << l;
}

void TTicket::AddPicture(const QString& file, const QString& rtf)
{
    TLine l;
    l.Attrs = Cur;
    l.Picture = file;
    l.PictureRtf = rtf;
    lines_ << l;
}

QString TTicket::Text() const
{
    QStringList out;
    for (const TLine& l : lines_) out << (l.Picture.isEmpty() ? l.Text : QStringLiteral("[LOGO]"));
    return out.join(QLatin1Char('\n'));
}

// Face, size and marks stand before the bar: bold Tahoma 12 gives "Tahoma 12 B |" and then the
// text. Black, being 0, is not mentioned; colour 255 adds #0000ff.
QString TTicket::Dump() const
{
    QStringList out;
    for (const TLine& l : lines_) {
        QString a = l.Attrs.Face + QLatin1Char(' ') + QString::number(l.Attrs.Size);
        if (l.Attrs.Bold) a += QStringLiteral(" B");
        if (l.Attrs.Underline) a += QStringLiteral(" U");
        if (l.Attrs.Color != 0) a += QStringLiteral(" #%1").arg(l.Attrs.Color, 6, 16, QLatin1Char('0'));
        out << a + QStringLiteral(" |") + (l.Picture.isEmpty() ? l.Text : QStringLiteral("[LOGO]"));
    }
    return out.join(QLatin1Char('\n'));
}

QString TTicket::Html() const
{
    QString html = QStringLiteral("<html><body style=\"margin:0\">");
    for (const TLine& l : lines_) {
        const TAttrs& a = l.Attrs;
        QString style =
            QStringLiteral("margin:0; white-space:pre; font-family:'%1'; font-size:%2pt; font-weight:%3; color:#%4")
                .arg(fonts::Family(a.Face))
                .arg(a.Size)
                .arg(a.Bold ? 700 : 400)
                .arg(a.Color, 6, 16, QLatin1Char('0'));
        if (a.Underline) style += QStringLiteral("; text-decoration:underline");
        // An empty line gets a non-breaking space so that its paragraph keeps its height. Texts
        // and paths are escaped, as they may hold & or <.
        if (!l.Picture.isEmpty())
            html += QStringLiteral("<p style=\"margin:0\"><img src=\"%1\"></p>").arg(l.Picture.toHtmlEscaped());
        else
            html += QStringLiteral("<p style=\"%1\">%2</p>")
                        .arg(style, l.Text.isEmpty() ? QStringLiteral("&nbsp;") : l.Text.toHtmlEscaped());
    }
    return html + QStringLiteral("</body></html>");
}

// ---- Formats and small rules --------------------------------------------------------------------

QString Money(double v) { return rtl::FormatFloat(QStringLiteral("#########0.00"), v); }
QString Money(rtl::Currency v) { return rtl::FormatCurr(QStringLiteral("#########0.00"), v); }
QString Weight(double v) { return rtl::FormatFloat(QStringLiteral("#########0.000"), v); }
QString UnitPrice(double v) { return rtl::FormatFloat(QStringLiteral("########0.00"), v); }
// Widths in characters: 3 blanks, 34 hyphens and 33 blanks between them make 70 here, then 42, 28
// and 32 for the three below.
QString LongRule() { return TicketHyphens(3, 34, true); }
QString MediumRule() { return TicketHyphens(1, 21, true); }
QString ShortRule() { return TicketHyphens(1, 14, true); }
QString DashLine() { return TicketHyphens(1, 31, false); }

// ItemBlock takes an amount with decimals as a weight: 0.35 is printed in KG and 2 as a count,
// unless tickets go per unit.
bool HasFraction(double qtde) { return qtde != std::floor(qtde); }

// Blank names and " nenhuma " both give false, since blanks and case are evened out first.
bool Named(const QString& printer)
{
    const QString n = printer.trimmed();
    return !n.isEmpty() && n.toUpper() != kTicketNenhuma;
}

// A weighed item is one unit whatever it weighs: 0.35 and 2.5 give 1, 3 gives 3. Zero and negative
// amounts give 0.
int Units(double qtde)
{
    if (HasFraction(qtde)) return qtde > 0 ? 1 : 0;
    return qtde > 0 ? int(qtde) : 0;
}

// Ties go to the even number, so 2.5 gives 2 and 3.5 gives 4; negative amounts end at 0.
int RoundedUnits(double qtde) { return std::max(0, int(rtl::RoundDecimals(qtde, 0, rtl::Half::ToEven))); }

// \\SERVER\KITCHEN gives KITCHEN, and a name without the leading double backslash comes back as it
// is. A host without a share gives an empty string.
QString ShareName(const QString& printer)
{
    if (!printer.startsWith(QStringLiteral("\\\\"))) return printer;
    const QString rest = printer.mid(2);
    const int slash = rest.indexOf(QLatin1Char('\\'));
    return slash < 0 ? QString() : rest.mid(slash + 1);
}

QString FirstName(const QString& name)
{
    const int blank = name.indexOf(QLatin1Char(' '));
    return blank < 0 ? name : name.left(blank);
}

QString LogoFile()
{
    for (const char* f : {"c:\\rivurudi\\mirav\\imagens\\corvel.bmp", "c:\\rivurudi\\mirav\\imagens\\cupom.bmp"}) {
        const QString path = win::MapPath(QLatin1String(f));
        if (QFileInfo::exists(path)) return path;
    }
    return QString();
}

QStringList BreakLines(const QString& text, int points) { return print::BreakToWidth(text, points, kTicketBoxWidth); }

// ---- The blocks ---------------------------------------------------------------------------------

void TBlocks::Broken(const QString& text, int points)
{
    // The same point size must go to Cur and to Break, or lines measured for one size would be
    // printed in another and miss the box width. Each piece gets its leading blank after the
    // measuring.
    T.Cur.Size = points;
    for (const QString& line : Break(text, points)) T.Add(QLatin1Char(' ') + line);
}

void TBlocks::Logo()
{
    if (!C.LogoFile.isEmpty()) T.AddPicture(C.LogoFile, C.LogoRtf);
    T.Add(QStringLiteral(" "));
}

// The first header closes with a rule and, when Bebida is set, the drink warning. Later headers
// get just the rule, and only with a single printer or ImprimeTodos, and not with tickets per
// unit.
void TBlocks::ReprintHeader(bool first)
{
    Logo();
    T.Cur.Face = QStringLiteral("Arial Black");
    T.Cur.Size = 16;
    T.Cur.Bold = true;
    if (!C.Screen.Mesa.isEmpty())
        T.Add(QStringLiteral(" MESA:") + C.Screen.Mesa + QLatin1Char(' ') +
              rtl::FormatDateTime(QStringLiteral("dd/mm"), C.Now) + QLatin1Char(' ') +
              rtl::FormatDateTime(QStringLiteral("hh:nn"), C.Now));
    else
        T.Add(QStringLiteral(" DATA:") + rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), C.Now) + QLatin1Char(' ') +
              rtl::FormatDateTime(QStringLiteral("hh:nn"), C.Now));
    T.Cur.Face = QStringLiteral("Tahoma");
    T.Cur.Bold = false;
    if (first) {
        T.Cur.Size = 8;
        T.Add(LongRule());
        if (C.Screen.Bebida) DrinkWarning();
    } else if ((C.Options.SinglePrinter || C.ImprimeTodos) && !C.Options.TicketPerUnit) {
        T.Cur.Size = 8;
        T.Add(LongRule());
    }
}

// Ends in regular Tahoma 8, whatever was set before, so a caller that goes on writing in another
// size has to set it again.
void TBlocks::DrinkWarning()
{
    T.Cur.Face = QStringLiteral("Tahoma");
    T.Cur.Bold = true;
    T.Cur.Size = 24;
    T.Add(QStringLiteral("!!!  L E V A R  !!!"));
    T.Add(QStringLiteral("!!! B E B I D A !!!"));
    T.Cur.Bold = false;
    T.Cur.Size = 8;
    T.Add(LongRule());
}

void TBlocks::ItemBlock(const TItemRow& r)
{
    QString line;
    // The order of the tests counts: with tickets per unit even 0.35 prints as 1 at the unit
    // price. Otherwise a weight and an ordinary item show VlVendido, and the cup shows VlUnit
    // under a shortened name.
    if (C.Options.TicketPerUnit) line = QStringLiteral("1 ") + r.Servico + QStringLiteral(" $") + Money(r.VlUnit);
    else if (HasFraction(r.Qtde))
        line = QStringLiteral("QTD:") + Weight(r.Qtde) + QStringLiteral("KG - ") + r.Servico + QStringLiteral(" $") +
               Money(r.VlVendido);
    else if (r.Servico == QStringLiteral("AÇAÍ PERSONALIZADO"))
        line = QStringLiteral("QTD:") + rtl::FloatToStr(r.Qtde) + QStringLiteral(" - AÇAÍ $") + Money(r.VlUnit);
    else
        line = QStringLiteral("QTD:") + rtl::FloatToStr(r.Qtde) + QStringLiteral(" - ") + r.Servico +
               QStringLiteral(" $") + Money(r.VlVendido);
    Broken(line, 18);
    if (!r.Funcionario.isEmpty()) {
        T.Cur.Size = 11;
        T.Add(QStringLiteral("  Comanda:") + C.Screen.Mesa + QStringLiteral(" / Vendedor: ") +
              FirstName(r.Funcionario));
    }
    // Both are called only when set. They write between the item line and the pizza lines and hand
    // on the attributes they leave, of which PizzaLines changes just the size and, further down,
    // the colour.
    if (ImprimeMacarrao) ImprimeMacarrao(*this, r);
    if (ImprimeAcai) ImprimeAcai(*this, r);
    PizzaLines(r);
    T.Cur.Size = 4;
    T.Add(QStringLiteral("-"));
}

void TBlocks::PizzaLines(const TItemRow& r)
{
    if (r.Servico != QStringLiteral("PIZZA") && r.Servico != QStringLiteral("PIZZA ENTREGA")) return;
    T.Cur.Size = 9;
    if (!r.PizzaTamanho.isEmpty()) {
        const QString size = r.PizzaTamanho == QStringLiteral("1/2")  ? QStringLiteral("1/2 METRO")
                             : r.PizzaTamanho == QStringLiteral("1m") ? QStringLiteral("1 METRO")
                                                                      : r.PizzaTamanho;
        T.Add(QStringLiteral("  TAMANHO: ") + size);
    }
    // Printed for every pizza: anything but "S", an empty field included, reads as NÃO.
    T.Add(r.PizzaBorda == QStringLiteral("S") ? QStringLiteral("  BORDA RECHEADA: SIM")
                                              : QStringLiteral("  BORDA RECHEADA: NÃO"));
    if (!r.PizzaSaborBorda.isEmpty()) T.Add(QStringLiteral("  BORDA: ") + r.PizzaSaborBorda);
    if (!r.PizzaObs.isEmpty()) T.Add(QStringLiteral("  OBS: ") + r.PizzaObs);
    T.Cur.Color = 0;
    // The number is that of the slot, not a running count: slots 1 and 3 filled print SABOR1 and
    // SABOR3.
    for (int k = 0; k < 5; ++k)
        if (!r.PizzaSabor[k].isEmpty()) T.Add(QStringLiteral("  SABOR%1: ").arg(k + 1) + r.PizzaSabor[k]);
    if (!r.PizzaPromocional.isEmpty()) T.Add(r.PizzaPromocional);
}

void TBlocks::Separator()
{
    T.Cur.Size = 8;
    if (!C.Options.TicketPerUnit) T.Add(LongRule());
}

bool TBlocks::ShowsTotal(bool last) const
{
    // The total needs the last ticket in each case. Tickets without values still show it on a
    // single printer, while tickets per unit do not show it at all.
    return !C.Options.TicketPerUnit && last && (!C.Options.TicketsWithoutValues || C.Options.SinglePrinter);
}

void TBlocks::OrderInfo(bool last)
{
    const TScreenTexts& s = C.Screen;
    // "N" skips the table and total lines and leaves the customer block; "S" and "I" end in the
    // delivery block, other values in the customer block after those lines.
    if (s.Entregar == QStringLiteral("N")) {
        Customer();
        return;
    }
    T.Cur.Size = 12;
    if (!C.Options.TicketPerUnit) T.Add(MediumRule());
    if (ShowsTotal(last)) T.Add(QStringLiteral("  TOT.CONTA: ") + s.Total);
    T.Cur.Size = 12;
    if (!s.MesaComanda.isEmpty()) {
        T.Add(QStringLiteral("  COMANDA: ") + s.Mesa + QStringLiteral(" - ") + s.Identificacao);
        // With service numbers in use, a MesaComanda that starts with a hyphen gets no table line;
        // CheckoutFooter applies the same test to its own Mesa.
        if (!(ServiceNumbers() && s.MesaComanda.startsWith(QLatin1Char('-'))))
            T.Add(QStringLiteral("  MESA: ") + s.MesaComanda);
    }
    // The number shown is one below what OrderPad returns, 7 for a return of 8. In the first case
    // a filled Mesa adds no line here.
    if (s.MesaVisible || C.Options.NoTable) {
        if (s.Mesa.isEmpty())
            T.Add(QStringLiteral("  COMANDA: %1 - ").arg(OrderPad(false, true) - 1) + s.Identificacao);
    } else if (s.Mesa.isEmpty()) {
        T.Add(QStringLiteral("  COMANDA: %1").arg(OrderPad(false, false) - 1));
    } else {
        T.Add(QStringLiteral("  COMANDA: ") + s.Mesa +
              (s.Identificacao.isEmpty() ? QString() : QStringLiteral(" MESA:") + s.Identificacao));
    }
    if (s.Entregar == QStringLiteral("S") || s.Entregar == QStringLiteral("I")) Delivery(last);
    else Customer();
}

void TBlocks::Delivery(bool last)
{
    const TScreenTexts& s = C.Screen;
    T.Cur.Bold = false;
    T.Cur.Size = 8;
    T.Add(LongRule());
    T.Cur.Size = 12;
    T.Add(QStringLiteral(" *** !!! DADOS DE ENTREGA !!! **"));
    if (s.Bebida) DrinkWarning();
    if (ShowsTotal(last)) {
        T.Cur.Size = 12;
        T.Add(QStringLiteral("  TOT.CONTA: ") + s.Total);
    }
    // Collected now but written further down by one Broken call, so these lines follow the COMANDA
    // line that is added directly to the ticket.
    QStringList box;
    if (!s.Mesa.isEmpty()) box << QStringLiteral("COMANDA: ") + s.Mesa;
    if (!s.MesaVisible && !C.Options.NoTable)
        T.Add(QStringLiteral("  COMANDA: %1 - ").arg(OrderPad(true, false) - 1) + s.Identificacao);
    else if (s.Mesa.isEmpty())
        T.Add(QStringLiteral("  COMANDA: %1 - ").arg(OrderPad(false, true) - 1) + s.Identificacao);
    box << QStringLiteral("CLIENTE: ") + s.Identificacao;
    Broken(box.join(QLatin1Char('\n')), 12);
    T.Add(QStringLiteral(" TELEFONE: ") + s.Telefone);
    if (!s.Local.isEmpty())
        Broken(QStringLiteral("LOCAL DE ENTREGA: ") + s.Local + QStringLiteral(" - ") + s.Bairro, 12);
    if (!s.Para.isEmpty()) Broken(QStringLiteral("FORMA PGTO: ") + s.Para, 12);
    if (!s.Para.isEmpty() || !s.Telefone.isEmpty()) {
        T.Cur.Size = 8;
        T.Add(LongRule());
    }
    if (!s.Obs.isEmpty()) {
        T.Cur.Size = 14;
        T.Cur.Bold = true;
        T.Add(QStringLiteral("------- OBSERVAÇÕES -------"));
        T.Cur.Bold = false;
        Broken(s.Obs, 12);
    }
}

void TBlocks::Customer()
{
    const TScreenTexts& s = C.Screen;
    // An order without a customer name, or tickets without values, gets no customer block at all.
    // No size is set before the first dashed line, so it takes the caller's.
    if (C.Options.TicketsWithoutValues || s.Identificacao.isEmpty()) return;
    T.Add(DashLine());
    T.Add(QStringLiteral("  ** !!! DADOS DO CLIENTE !!! **"));
    T.Add(DashLine());
    Broken(QStringLiteral(" CLIENTE: ") + s.Identificacao, 10);
    if (!s.Local.isEmpty()) Broken(QStringLiteral("ENDEREÇO: ") + s.Local, 10);
    if (!s.Para.isEmpty() || !s.Telefone.isEmpty()) {
        T.Cur.Size = 8;
        T.Add(LongRule());
    }
    if (!s.Obs.isEmpty()) Broken(QStringLiteral("OBSERVAÇÕES: ") + s.Obs, 10);
}

void TBlocks::ReprintFooter()
{
    T.Cur.Size = 4;
    T.Add(QStringLiteral("-"));
    T.Cur.Size = 8;
    T.Add(QStringLiteral("  USUARIO: ") + C.Station.UserName);
    T.Add(QStringLiteral("  ") + C.Station.WebAddress);
}

// Differs from ReprintHeader in that the rule is written on every call and drinks get no warning.
void TBlocks::CheckoutHeader()
{
    Logo();
    T.Cur.Face = QStringLiteral("Arial Black");
    T.Cur.Size = 16;
    T.Cur.Bold = true;
    if (!C.Screen.Mesa.isEmpty())
        T.Add(QStringLiteral(" Nº:") + C.Screen.Mesa + QStringLiteral(" - ") +
              rtl::FormatDateTime(QStringLiteral("dd/mm"), C.Now) + QLatin1Char(' ') +
              rtl::FormatDateTime(QStringLiteral("hh:nn"), C.Now));
    else
        T.Add(QStringLiteral(" DATA:") + rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), C.Now) + QLatin1Char(' ') +
              rtl::FormatDateTime(QStringLiteral("hh:nn"), C.Now));
    T.Cur.Face = QStringLiteral("Tahoma");
    T.Cur.Bold = false;
    T.Cur.Size = 8;
    T.Add(LongRule());
}

void TBlocks::CheckoutUnitLine(const TItemRow& r)
{
    T.Cur.Size = 18;
    // A price of zero counts as no price. The line with a price is added whole, while the one
    // without goes through Broken and may wrap.
    if (!C.Options.TicketsWithoutValues && r.VlUnit > 0)
        T.Add(QStringLiteral("QTD:1 - ") + r.Servico + QStringLiteral(" $") + UnitPrice(r.VlUnit));
    else Broken(QStringLiteral("QTD:1 - ") + r.Servico, 18);
}

void TBlocks::CheckoutLogoHeader() { Logo(); }

void TBlocks::RoutedUnitLine(const TItemRow& r)
{
    // With values, 0.5 at a unit price of 20 prints the weight and 10; with tickets per unit q
    // becomes 1 and the line shows 20. A whole amount prints as QTD:1 whatever its size, so 3
    // still gives the line of one unit.
    const double q = C.Options.TicketPerUnit ? 1.0 : r.Qtde;
    QString line;
    if (C.Options.TicketsWithoutValues)
        line = !HasFraction(r.Qtde) ? QStringLiteral("QTD:1 - ") + r.Servico
                                    : QStringLiteral("QTD:") + Weight(q) + QStringLiteral("KG - ") + r.Servico;
    else if (!HasFraction(q)) line = QStringLiteral("QTD:1 - ") + r.Servico + QStringLiteral(" $") + Money(r.VlUnit);
    else
        line = QStringLiteral("QTD:") + Weight(q) + QStringLiteral("KG - ") + r.Servico + QStringLiteral(" $") +
               Money(r.VlUnit * q);
    Broken(line, 18);
}

void TBlocks::CheckoutFooter()
{
    if (C.Options.ServiceNumberTicket) {
        T.Cur.Size = 14;
        T.Add(QStringLiteral("  ***********************"));
        T.Add(QStringLiteral("    SENHA ATENDIMENTO: ") + C.SenhaAtendimento);
        T.Add(QStringLiteral("  ***********************"));
    }
    T.Cur.Size = 12;
    // The order and table numbers come from C.Comanda and C.Mesa here, not from the C.Screen
    // fields that the reprint blocks read; just the name is taken from there.
    if (!C.Comanda.isEmpty())
        T.Add(QStringLiteral("  COMANDA:") + C.Comanda + QStringLiteral(" - ") + C.Screen.Identificacao);
    if (!C.Mesa.isEmpty() && !(ServiceNumbers() && C.Mesa.startsWith(QLatin1Char('-'))))
        T.Add(QStringLiteral("  MESA:") + C.Mesa);
    T.Add(QStringLiteral("  DATA: ") + rtl::DateToStr(C.Now) + QLatin1Char(' ') + rtl::TimeToStr(C.Now));
    T.Add(QStringLiteral("  USUARIO: ") + C.Station.UserName);
    T.Cur.Size = 9;
    T.Add(QStringLiteral("   ") + C.Station.WebAddress);
}

} // namespace cadImprimeFichaRules
