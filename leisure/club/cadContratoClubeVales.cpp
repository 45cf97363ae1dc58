/*
 * Builds the club's vouchers as lists of text and picture lines and prints them as rich text. The
 * voucher builders take the date, login, logo and footer from a THead. For a family, FamilyCharges
 * first loads the people with their charges from the database, and FamilyVoucher then keeps those
 * that pass Qualifies and adds them up. PrintTwice sends a finished voucher through the
 * replaceable function held by Printer(), which by default uses whichever printer is current, so
 * SelectReceiptPrinter has to run first when the station's own printer is wanted.
 */
#include "leisure/club/cadContratoClubeVales.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/print/Printers.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/vcl/Fonts.h"
#include "platform/win/Paths.h"

#include <QFileInfo>
#include <QImage>
#include <QUrl>

namespace cadContratoClubeVales {

namespace R = cadContratoClubeRules;

namespace {

const QString kSignature = QStringLiteral(" _________________________");
const QString kMoneyMask = QStringLiteral("###,###,##0.00");

TLine Line(const QString& text, int size = 11)
{
    TLine l;
    l.Text = text;
    l.Size = size;
    return l;
}

TLine PictureLine(const QString& file)
{
    TLine l;
    l.Picture = file;
    return l;
}

void AddHead(TVoucher& v, const THead& h)
{
    // QImage loads the file only to prove that it decodes, so a corrupt picture is dropped just
    // like an absent one. An empty name is caught before MapPath is asked for anything.
    const QString logo = h.LogoFile.isEmpty() ? QString() : win::MapPath(h.LogoFile);
    // A missing logo leaves the picture out: the voucher still prints.
    if (!logo.isEmpty() && QFileInfo(logo).isFile() && !QImage(logo).isNull())
        v.Lines << PictureLine(QFileInfo(logo).absoluteFilePath());
    v.Lines << Line(QStringLiteral(" "));
    v.Lines << Line(QStringLiteral(" DATA: ") + rtl::DateToStr(h.Now) + QLatin1Char(' ') +
                    rtl::FormatDateTime(QStringLiteral("hh:nn"), h.Now));
}

void AddFoot(TVoucher& v, const THead& h)
{
    v.Lines << Line(kSignature);
    v.Lines << Line(QStringLiteral(" USUARIO: ") + h.Login);
    v.Lines << Line(h.Footer, 9);
}

void AddLines(TVoucher& v, const QStringList& lines)
{
    for (const QString& l : lines) v.Lines << Line(l);
}

} // namespace

// Cuts at the first backslash after the host, so "\\srv\a\b" gives "a\b", and a bare "\\srv" gives
// "srv".
QString ShareName(const QString& stationPrinter)
{
    if (!stationPrinter.startsWith(QLatin1String("\\\\"))) return stationPrinter;
    const QString rest = stationPrinter.mid(2);
    const int slash = rest.indexOf(QLatin1Char('\\'));
    return slash < 0 ? rest : rest.mid(slash + 1);
}

int ReceiptPrinterIndex(const QStringList& printers, const QString& current, const QString& stationPrinter)
{
    const QString name = stationPrinter.toUpper();
    const QString share = ShareName(stationPrinter).toUpper();
    auto matches = [&](const QString& p) { return p.toUpper() == name || p.toUpper() == share; };
    // Tested before the list so that a fitting current printer is not swapped for an earlier
    // entry. With the list "EPSON", "\\srv\EPSON", the second one current and the station set to
    // "\\srv\EPSON", the loop alone would answer 0 through the share name.
    if (matches(current)) return -1;
    for (int i = 0; i < printers.size(); ++i)
        if (matches(printers[i])) return i;
    return -1;
}

void SelectReceiptPrinter(const QString& stationPrinter)
{
    // The leading :: is needed: inside this namespace a plain Printer() is the replaceable voucher
    // function, not the program's printer object.
    TPrinter& p = ::Printer();
    const int index = ReceiptPrinterIndex(p.Printers(), p.PrinterName(), stationPrinter);
    // A station name that matches nothing changes nothing and reports nothing; later jobs go to
    // the printer that was already current.
    if (index >= 0) p.SetPrinterIndex(index);
}

QString TVoucher::Text() const
{
    QStringList out;
    for (const TLine& l : Lines)
        if (l.Picture.isEmpty()) out << l.Text;
    return out.join(QLatin1Char('\n'));
}

// A line with a picture shows only the picture, and its Text is ignored, as Text() also does. The
// style "white-space:pre" keeps the leading spaces and the padding of centred lines, which HTML
// would otherwise collapse.
QString TVoucher::Html() const
{
    QString html =
        QStringLiteral("<html><body style=\"font-family:'%1'\">").arg(fonts::Family(QStringLiteral("Tahoma")));
    // The size is filled in before the text, so a "%1" inside a member's name is printed as it
    // stands and not taken for a place marker. An empty text becomes &nbsp; to give its line some
    // content.
    for (const TLine& l : Lines) {
        html += QStringLiteral("<div style=\"margin:0\">");
        if (!l.Picture.isEmpty())
            html += QStringLiteral("<img src=\"%1\">").arg(QUrl::fromLocalFile(l.Picture).toString().toHtmlEscaped());
        else
            html += QStringLiteral("<span style=\"font-size:%1pt;font-weight:700;white-space:pre\">%2</span>")
                        .arg(l.Size)
                        .arg(l.Text.isEmpty() ? QStringLiteral("&nbsp;") : l.Text.toHtmlEscaped());
        html += QStringLiteral("</div>");
    }
    return html + QStringLiteral("</body></html>");
}

// A plain Windows path; the voucher builders pass THead::LogoFile through win::MapPath before they
// look for the file.
QString LogoFile() { return QStringLiteral("c:\\rivurudi\\mirav\\imagens\\logocupom.bmp"); }

QString FooterText() { return FuncoesU::MiravSetting(QStringLiteral("Site"), QStringLiteral("www.rivurudi.com.br")); }

// "NOME: " is wrapped together with the name and uses up room on the first line, while the leading
// space is added after wrapping and is not measured. The 11 equals the default size of Line, so a
// change to one calls for the other.
QStringList NameLines(const QString& name)
{
    QStringList out;
    for (const QString& l : print::BreakToWidth(QStringLiteral("NOME: ") + name, 11, 228, QStringLiteral("Tahoma")))
        out << QLatin1Char(' ') + l;
    return out;
}

QString ValueLine(std::optional<rtl::Currency> value)
{
    return QStringLiteral(" VALOR: ") + rtl::FormatCurr(kMoneyMask, value.value_or(rtl::Currency()));
}

QStringList Description(TKind kind)
{
    switch (kind) {
    case TKind::Entrada: return {QStringLiteral(" DESCRIÇÃO: ENTRADA PAGA")};
    case TKind::Carteirinha: return {QStringLiteral(" DESCRIÇÃO: RENOVAÇÃO DE "), QStringLiteral(" CARTEIRINHA")};
    case TKind::Triagem: return {QStringLiteral(" DESCRIÇÃO: TRIAGEM DE PELE")};
    }
    return {};
}

// Prints the charge it is given without asking Qualifies; whether the charge is open or recent is
// up to the caller.
TVoucher SingleVoucher(const THead& head, TKind kind, const QString& name, std::optional<rtl::Currency> value)
{
    TVoucher v;
    AddHead(v, head);
    v.Lines << Line(QStringLiteral(" "));
    AddLines(v, NameLines(name));
    v.Lines << Line(QStringLiteral(" "));
    AddLines(v, Description(kind));
    v.Lines << Line(QStringLiteral(" "));
    v.Lines << Line(ValueLine(value));
    v.Lines << Line(QStringLiteral(" ")) << Line(QStringLiteral(" "));
    AddFoot(v, head);
    return v;
}

bool Qualifies(const TCharge& c, rtl::TDateTime today, bool myOnly, int user)
{
    if (c.Received != QLatin1String("N")) return false;
    // Both sides are cut to the day. With a sale at 08:00 and today passed as 15:30 the charge
    // still qualifies, while one sold yesterday at 23:59 does not. A charge without a sale date is
    // refused.
    if (!c.Sale || rtl::DateOf(*c.Sale) < rtl::DateOf(today)) return false;
    return !myOnly || c.User == user;
}

QList<TMember> FamilyCharges(TDatabase& db, int holder, R::TView view)
{
    QList<TMember> members;
    TQuery people(&db);
    people.SQL.SetText(R::MembersSql(view, false));
    people.ParamByName(QStringLiteral("pTitular")).SetAsInteger(holder);
    people.Open();
    // Shared by all the people of the loop below: the statements are set once and only pCliente
    // changes.
    TQuery cards(&db), exams(&db);
    cards.SQL.SetText(R::CardsSql());
    exams.SQL.SetText(R::ScreeningSql());
    // Reads a charge from the current row of any of the three queries, which therefore must all
    // supply these four columns. A null BO_RECEBIDA means the row carries no charge, so a person
    // can be listed without an Entry.
    auto charge = [](TDataSet& q) {
        std::optional<TCharge> c;
        TField* received = q.FieldByName(QStringLiteral("BO_RECEBIDA"));
        if (received->IsNull()) return c;
        c = TCharge{};
        c->Received = received->AsString();
        // The amount arrives as a double, so it is rounded to four decimals before it becomes a
        // Currency.
        c->Value = rtl::Currency(rtl::RoundDecimals(q.FieldByName(QStringLiteral("VL_PARCELA"))->AsFloat(), 4));
        TField* sale = q.FieldByName(QStringLiteral("DT_VENDA"));
        if (!sale->IsNull()) c->Sale = sale->AsDateTime();
        c->User = q.FieldByName(QStringLiteral("USUARIO_CODIGO"))->AsInteger();
        return c;
    };
    for (people.First(); !people.Eof(); people.Next()) {
        TMember m;
        m.Name = people.FieldByName(QStringLiteral("NOME_RAZAO"))->AsString();
        m.Entry = charge(people);
        const int person = people.FieldByName(QStringLiteral("COD_CLIENTE_DEP"))->AsInteger();
        // Pairs each query with the list it fills, by pointer, so that one body serves cards and
        // screenings and writes straight into m.
        for (auto [q, list] : {std::pair{&cards, &m.Cards}, std::pair{&exams, &m.Screenings}}) {
            // Closed first so that Open runs the statement again for this person; a query left
            // open would still hold the previous person's rows.
            q->Close();
            q->ParamByName(QStringLiteral("pCliente")).SetAsInteger(person);
            q->Open();
            for (q->First(); !q->Eof(); q->Next())
                if (auto c = charge(*q)) *list << *c;
        }
        // People without charges are kept too; FamilyVoucher simply prints nothing for them.
        members << m;
    }
    return members;
}

QString TypeLine(R::TView view)
{
    switch (view) {
    case R::TView::Dependentes: return QStringLiteral(" TIPO: SÓCIO/DEPENDENTE");
    case R::TView::Convidados: return QStringLiteral(" TIPO: CONVIDADO");
    case R::TView::Parente: return QStringLiteral(" TIPO: PARENTE");
    }
    return {};
}

TFamilyVoucher FamilyVoucher(const THead& head, R::TView view, const QList<TMember>& members, bool myOnly, int user)
{
    TFamilyVoucher out;
    TVoucher& v = out.Voucher;
    AddHead(v, head);
    v.Lines << Line(TypeLine(view)) << Line(QStringLiteral(" "));
    // Prints one charge with its own name, description, value and signature, so a member with an
    // entry and two cards appears three times. The filter comes before both the lines and the sum,
    // which keeps the total equal to what is printed.
    auto block = [&](const TMember& m, TKind kind, const TCharge& c) {
        if (!Qualifies(c, head.Now, myOnly, user)) return;
        AddLines(v, NameLines(m.Name));
        AddLines(v, Description(kind));
        v.Lines << Line(ValueLine(c.Value)) << Line(kSignature);
        out.Total = rtl::RoundDecimals(out.Total + c.Value, 4);
    };
    for (const TMember& m : members) {
        if (m.Entry) block(m, TKind::Entrada, *m.Entry);
        for (const TCharge& c : m.Cards) block(m, TKind::Carteirinha, c);
        for (const TCharge& c : m.Screenings) block(m, TKind::Triagem, c);
    }
    // Printed even when no charge qualified: the voucher then has its head, type line, a zero
    // total and the foot. A caller that wants no empty voucher has to check for that itself.
    v.Lines << Line(QStringLiteral(" TOTAL: ") + rtl::FormatCurr(kMoneyMask, out.Total)) << Line(QStringLiteral(" "));
    AddFoot(v, head);
    return out;
}

TVoucher RefundReceipt(const THead& head, const QString& tradeName, const QString& phone, const QString& name,
                       rtl::Currency amount, rtl::Currency balance)
{
    TVoucher v;
    const QString logo = head.LogoFile.isEmpty() ? QString() : win::MapPath(head.LogoFile);
    if (!logo.isEmpty() && QFileInfo(logo).isFile() && !QImage(logo).isNull())
        v.Lines << PictureLine(QFileInfo(logo).absoluteFilePath());
    const QString when =
        rtl::DateToStr(head.Now) + QLatin1Char(' ') + rtl::FormatDateTime(QStringLiteral("hh:nn"), head.Now);
    // Unlike kMoneyMask this one has no thousands groups, so 1234.5 prints without a separator
    // after the 1.
    const QString mask = QStringLiteral("########0.00");
    // Trade name and phone are cut to 36 characters before centring, so neither can exceed the 36
    // columns.
    for (const QString& line :
         {print::Centred(tradeName.left(36), 36), print::Centred(phone.left(36), 36), QStringLiteral(" "),
          QStringLiteral("   DEVOLUÇÃOD E CRÉDITO   "), QStringLiteral("  "), QStringLiteral("Data: ") + when,
          QStringLiteral("Cliente: ") + name, QStringLiteral("Crédito Devolvido: ") + rtl::FormatCurr(mask, amount),
          QStringLiteral("Saldo Disponível: ") + rtl::FormatCurr(mask, balance), QStringLiteral("-"),
          QStringLiteral(" DATA: ") + when, QStringLiteral(" USUARIO: ") + head.Login})
        v.Lines << Line(line, 12);
    v.Lines << Line(head.Footer, 9);
    return v;
}

// Returns a reference to one function object shared by the whole program, so assigning to it
// redirects the vouchers that PrintTwice prints afterwards.
TVoucherPrinter& Printer()
{
    static TVoucherPrinter printer = [](const TVoucher& v, const QString& title) {
        TPrinter& p = ::Printer();
        if (p.PrintRichText(title, v.Html())) return QString();
        // An empty answer means success to the callers, so a failure for which the printer gives
        // no text gets a message of its own.
        return p.LastError().isEmpty() ? QStringLiteral("Falha ao imprimir \"%1\".").arg(title) : p.LastError();
    };
    return printer;
}

// Stops at the first error. If the second job fails, one copy has already been sent, and calling
// again starts over with two.
QString PrintTwice(const TVoucher& v)
{
    for (int i = 0; i < 2; ++i)
        if (const QString error = Printer()(v, QStringLiteral("FICHA ENTRADA")); !error.isEmpty()) return error;
    return {};
}

} // namespace cadContratoClubeVales
