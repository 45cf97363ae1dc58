/*
 * Builds the text receipt of a sale as a list of styled lines. Load reads the sale and its
 * instalments into a TData, Derive works out what is still owed, and Compose clears one TReceipt
 * and runs the section functions on it in print order. The sections share the receipt's Size and
 * Bold as a pen: whatever a section leaves set applies to the next line added. Items counts what
 * it prints, and Totals and Closing need those counts, so it runs before them. LoadClosing fills
 * the TClosing that Closing reads and so belongs before Compose, while Acknowledgement writes a
 * separate credit slip and the Nfce functions supply the fiscal texts.
 */
#include "programs/fila/ReciboRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "fiscal/core/xml/dfeLeitor.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Fonts.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentReceiptNames.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

namespace fila::recibo {

namespace {

const QString kDashes36 = QString(36, QLatin1Char('-'));

// Tests the printed text and not the number, so an amount that rounds to two zero decimals counts
// as zero. It relies on the formatter writing a decimal comma.
bool Zero(const QString& text) { return text == QStringLiteral("0,00"); }

// A document counts as blank when it is empty or is eleven zeros, bare or with the CPF
// punctuation. CustomerBlock and Acknowledgement use this to recognise a consumer who gave no
// document.
bool EmptyDocument(const QString& doc)
{
    return doc.isEmpty() || doc == QStringLiteral("00000000000") || doc == QStringLiteral("000.000.000-00");
}

// Characters 1 to 40, 41 to 80 and 81 to 120.
QStringList Pieces40(const QString& text) { return {text.mid(0, 40), text.mid(40, 40), text.mid(80, 40)}; }

} // namespace

// ---- The document ------------------------------------------------------------------------------

void TReceipt::Add(const QString& text)
{
    // The line copies the size and weight in force now, so changing Size or Bold later affects
    // only the lines added after it.
    TLine line;
    line.Text = text;
    line.Size = Size;
    line.Bold = Bold;
    lines_.append(line);
}

// Adds a line whose first k characters are bold, usually the label, and leaves Bold off for the
// next line. If Bold was already on, the whole line stays bold and k has no effect.
void TReceipt::AddPrefix(const QString& text, int k)
{
    Add(text);
    PrefixLast(k);
}

// Works on the line already added, which lets a section add a line first and decide on its
// emphasis afterwards. An empty receipt or a wholly bold last line is left as it is, but Bold is
// switched off in every case, and several callers use it just for that. The count starts at the
// first character of the line, margin blanks included.
void TReceipt::PrefixLast(int k)
{
    if (!lines_.isEmpty() && !lines_.last().Bold) lines_.last().BoldPrefix = k;
    Bold = false;
}

void TReceipt::AddPicture(const QString& file)
{
    // A filled Picture is what marks a line as an image; Texts, Dump and Html test it before they
    // use Text, which stays empty here.
    TLine line;
    line.Picture = file;
    line.Size = Size;
    lines_.append(line);
}

// The plain lines without styles. A picture gives a fixed mark instead of its path, so the result
// does not depend on where the image file lies.
QStringList TReceipt::Texts() const
{
    QStringList out;
    for (const TLine& l : lines_) out << (l.Picture.isEmpty() ? l.Text : QStringLiteral("[LOGO]"));
    return out;
}

// One row for each line: the size, then B for bold or b and the prefix length, a bar and the text.
// A line of size 9 with a bold prefix of 10 starts "9 b10|", which makes a change of style as
// visible as a change of wording.
QString TReceipt::Dump() const
{
    QString out;
    for (const TLine& l : lines_) {
        out += QString::number(l.Size);
        if (l.Bold) out += QStringLiteral(" B");
        else if (l.BoldPrefix > 0) out += QStringLiteral(" b") + QString::number(l.BoldPrefix);
        out += QLatin1Char('|') + (l.Picture.isEmpty() ? l.Text : QStringLiteral("[LOGO]")) + QLatin1Char('\n');
    }
    return out;
}

// Renders each line as its own paragraph in a fixed-width family with white-space:pre. Both
// matter: the columns are aligned with runs of blanks, which HTML would otherwise collapse and a
// proportional font would shift.
QString TReceipt::Html() const
{
    const QString family = fonts::Family(QStringLiteral("Lucida Console"));
    QString html = QStringLiteral("<html><body style=\"margin:0\">");
    for (const TLine& l : lines_) {
        const QString style =
            QStringLiteral("margin:0; margin-left:%1pt; white-space:pre; font-family:'%2'; font-size:%3pt; "
                           "font-weight:%4")
                .arg(Indent)
                .arg(family)
                .arg(l.Size)
                .arg(l.Bold ? 700 : 400);
        if (!l.Picture.isEmpty()) {
            html += QStringLiteral("<p style=\"margin:0\"><img src=\"%1\"></p>").arg(l.Picture.toHtmlEscaped());
            continue;
        }
        QString body;
        // The prefix is cut to the length of the text, so a prefix of 40 on a line of 30
        // characters makes all 30 bold. A bold line takes no prefix because the paragraph's weight
        // of 700 already covers it.
        const int k = l.Bold ? 0 : std::min<int>(l.BoldPrefix, int(l.Text.size()));
        if (k > 0) body = QStringLiteral("<b>") + l.Text.left(k).toHtmlEscaped() + QStringLiteral("</b>");
        body += l.Text.mid(k).toHtmlEscaped();
        // Style and body go into one arg call, which replaces both markers in a single pass; in
        // chained calls a "%2" inside the first value would be taken for a marker. The
        // non-breaking space gives an empty line its height, as a paragraph with no content would
        // collapse.
        html += QStringLiteral("<p style=\"%1\">%2</p>").arg(style, body.isEmpty() ? QStringLiteral("&nbsp;") : body);
    }
    return html + QStringLiteral("</body></html>");
}

// ---- Formatting ---------------------------------------------------------------------------------

QString Fmt(const QString& mask, double value) { return rtl::FormatFloat(mask, value); }
QString Money(rtl::Currency value) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), value); }

// Pads on the left to at least n characters. A longer text comes back whole and uncut, so a value
// wider than its column pushes the following ones to the right; LeftTo behaves the same way with
// the blanks on the other side.
QString RightTo(const QString& text, int n) { return text.size() >= n ? text : Blanks(n - int(text.size())) + text; }
QString LeftTo(const QString& text, int n) { return text.size() >= n ? text : text + Blanks(n - int(text.size())); }
// Counts below 1 give an empty text, so callers may pass the result of a subtraction or a negative
// margin without checking it.
QString Blanks(int n) { return n < 1 ? QString() : QString(n, QLatin1Char(' ')); }

// Adds blanks on the left only, so the result ends with the text itself and is usually shorter
// than width.
QString Centred(const QString& text, int width) { return Blanks(print::CentreBlanks(int(text.size()), width)) + text; }

// In a TDateTime the whole part is the day and the fraction the time. Zero stands for no date and
// gives an empty text; a value without a fraction prints the date alone, so a sale made exactly at
// midnight shows no time; one ending in .5 adds 12:00:00.
QString DateTimeText(rtl::TDateTime value)
{
    if (value == 0) return {};
    const QString date = rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), value);
    if (std::floor(value) == value) return date;
    return date + QLatin1Char(' ') + rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), value);
}

// Cuts by position and does not check the length: 12345678901 gives 123.456.789-01, and a shorter
// input still gets all the punctuation.
QString formataCPF(const QString& digits)
{
    return digits.mid(0, 3) + QLatin1Char('.') + digits.mid(3, 3) + QLatin1Char('.') + digits.mid(6, 3) +
           QLatin1Char('-') + digits.mid(9, 2);
}

// Cuts by position as formataCPF does, in groups of 2, 3, 3, 4 and 2: 12345678000199 gives
// 12.345.678/0001-99.
QString formatacnpj(const QString& digits)
{
    return digits.mid(0, 2) + QLatin1Char('.') + digits.mid(2, 3) + QLatin1Char('.') + digits.mid(5, 3) +
           QLatin1Char('/') + digits.mid(8, 4) + QLatin1Char('-') + digits.mid(12, 2);
}

// Eleven digits are taken for a CPF and any other count for a CNPJ. A text without digits
// therefore gives the bare punctuation "../-", which is why CustomerBlock tests EmptyDocument on
// the stored value before it prints the formatted one.
QString FormattedDocument(const QString& stored)
{
    const QString digits = FuncoesU::OnlyDigits(stored);
    return digits.size() == 11 ? formataCPF(digits) : formatacnpj(digits);
}

// The word printed before the table number. An unknown code is printed as it is, so a company can
// show a word other than the three listed.
QString TableWord(const QString& empresaMesa)
{
    if (empresaMesa == QStringLiteral("M")) return QStringLiteral("MESA");
    if (empresaMesa == QStringLiteral("C")) return QStringLiteral("COMANDA");
    if (empresaMesa == QStringLiteral("P")) return QStringLiteral("PULSEIRA");
    return empresaMesa;
}

// Pads to four digits without ever cutting: 57 gives 0057, 12345 stays whole, and a sale with no
// number gives 0000.
QString DocumentNumber(const QString& code)
{
    return code.size() >= 4 ? code : QString(4 - code.size(), QLatin1Char('0')) + code;
}

// Drops the decimals that say nothing: 10 is formatted as 10,00, loses two zeros and then the
// comma, and prints 10, while 12,50 prints 12,5. The loop stops after two characters so that the
// zeros of the whole part survive, as in 100.
QString PercentText(double percent)
{
    QString t = Fmt(QStringLiteral("########0.00"), percent);
    for (int i = 0; i < 2; ++i)
        if (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char(','))) t.chop(1);
    return t;
}

// ---- Inputs ------------------------------------------------------------------------------------

bool TStation::NfcePrinterConfigured() const
{
    return !ImpressoraNfce.isEmpty() && ImpressoraNfce != QStringLiteral("NENHUMA");
}

bool TJobKind::Nfce() const
{
    // The comparison is exact in case and accent, so E, Ê, e and ê are separate kinds. The
    // predicates below have lists of their own, and a new kind has to be considered in each of
    // them.
    static const QStringList kinds{"E", "Ê", "e", "ê", "O", "Ô"};
    return QrCode || kinds.contains(Tipo);
}
bool TJobKind::NfcePrinting() const { return QrCode || Tipo == QStringLiteral("Ë") || Tipo == QStringLiteral("E"); }
// Together with ItemHeading this decides what Items prints. The lists overlap only in part: kind e
// gets the lines without the heading, and kind O the heading without the lines.
bool TJobKind::ItemLines() const
{
    static const QStringList kinds{"N", "P", "E", "e"};
    return QrCode || kinds.contains(Tipo);
}
bool TJobKind::ItemHeading() const
{
    static const QStringList kinds{"N", "E", "P", "O"};
    return QrCode || kinds.contains(Tipo);
}

// The first row speaks for the whole sale, because Rows copies the customer and sale fields into
// each row. With no rows the reference goes to a shared empty row, so callers can read any field
// without a check. A reference to a real row holds only while Rows is left unchanged.
const TRow& TData::Sale() const
{
    static const TRow empty;
    return Rows.isEmpty() ? empty : Rows.first();
}

// ---- Derived amounts ----------------------------------------------------------------------------

TAmounts Derive(const TData& data, const TCompany& company)
{
    const TPaid& p = data.Paid;
    const TRow& sale = data.Sale();
    TAmounts a;
    const rtl::Currency changes = p.TrocoBanco + p.TrocoCheque + p.TrocoDinheiro + p.TrocoContraVale;
    // P1 covers the payments that decide whether something is still owed, with the change given
    // back taken off. Boleto, device, exchange and discount are not in it and enter through P2
    // below.
    a.P1 = p.Dinheiro + p.CredCli + p.Banco + p.Cheque + p.Online + p.ContraVale + p.CartaoCredito - p.TrocoCredito -
           changes;
    // Only when the net total exceeds P1 is there a credit part, and it is measured against the
    // wider P2. For a net total of 100 with 30 in cash and 20 by boleto, P1 is 30, P2 is 50 and
    // Aprazo is 50. Otherwise P2 and Aprazo keep their initial values.
    if (sale.TotalLiquido > a.P1) {
        a.P2 = p.Dinheiro + p.CredCli + p.Banco + p.Cheque + p.Online + p.ContraVale + p.Boleto + p.Aparelho +
               p.Permuta + p.CartaoCredito - p.TrocoCredito + p.Desconto - changes;
        a.Aprazo = sale.TotalLiquido - a.P2;
    }
    // A sale whose BoOrcamento is not N gets zero here, and that alone makes AcknowledgementDue
    // refuse the credit slip for it.
    a.AprazoAceite = sale.BoOrcamento == QStringLiteral("N") ? a.Aprazo : rtl::Currency();
    a.NomeEmpresaAceite = FuncoesU::StripAccents(company.Fantasia.left(40)).trimmed();
    a.Documento = DocumentNumber(sale.VendaMercadoCodigo);
    a.DocumentoCliente = FormattedDocument(sale.CpfCnpj);
    return a;
}

// ---- Queries ------------------------------------------------------------------------------------

namespace {

// The values of a row read through the statement cache, converted as the dataset's fields
// convert them (a null is an empty text, a zero, a zero amount or date).
QString TextOf(const QVariant& v)
{
    if (v.isNull()) return {};
    // Floating values go through the rtl conversion and not QVariant's own, which would write them
    // with a point whatever separator the rtl uses.
    return v.typeId() == QMetaType::Double ? rtl::FloatToStr(v.toDouble()) : v.toString();
}
double NumOf(const QVariant& v)
{
    if (v.isNull()) return 0;
    return v.typeId() == QMetaType::QString ? rtl::StrToFloat(v.toString().trimmed()) : v.toDouble();
}
rtl::Currency AmountOf(const QVariant& v)
{
    // Rounds to four decimals, halves to the even digit, before the value becomes a Currency. Rows
    // applies the same rounding to costs and unit prices, so amounts from either route compare
    // equal.
    return v.isNull() ? rtl::Currency() : rtl::Currency(rtl::RoundDecimals(NumOf(v), 4, rtl::Half::ToEven));
}


// Text compared as the engine compares it: trailing blanks do not count.
QString Bare(const QString& s)
{
    // Only blanks at the end go; leading blanks and tabs stay and still make two texts differ.
    // Rows also uses it to ask whether a field holds anything but blanks.
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ') --n;
    return s.left(n);
}

// A value of a line's row as the engine orders and groups it: null first, then numbers, or texts
// without their trailing blanks.
struct TKeyValue {
    // A value uses either Number or Text and leaves the other at its default, so one comparison
    // serves both sorts. A default-made value is null.
    bool Null = true;
    double Number = 0;
    QString Text;
    static TKeyValue Of(const QVariant& v)
    {
        TKeyValue k;
        k.Null = v.isNull();
        // Number stays 0 for a null, which makes any two nulls equal and lets them fall into one
        // group.
        if (!k.Null) k.Number = v.toDouble();
        return k;
    }
    static TKeyValue Of(double v) { return {false, v, {}}; }
    // A null QString and an empty one differ here: the first is a null key, the second a text of
    // no characters, so they form separate groups.
    static TKeyValue Of(const QString& v) { return {v.isNull(), 0, Bare(v)}; }
    auto Tie() const { return std::tie(Null, Number, Text); }
    // Tie cannot serve for ordering, since false sorts before true and would put the nulls last.
    // When just one side is null, returning this side's Null places the null first.
    bool operator<(const TKeyValue& o) const
    {
        if (Null != o.Null) return Null;
        return std::tie(Number, Text) < std::tie(o.Number, o.Text);
    }
    bool operator==(const TKeyValue& o) const { return Tie() == o.Tie(); }
};

// What a row groups the sale's lines by besides the sale, in the order the rows come: the line's
// code and seller, the product's unit, measures, cost, key, taxes and group, the line's name and
// note, its measures, material and colour.
using TGroupKey = std::vector<TKeyValue>;

// Whether a line's garments print under a row: every line of the sale of the row's code, cost,
// name, measures, material and colour (positions 0, 6, 10, 12 to 15 of the key).
bool SameGarments(const TGroupKey& row, const TGroupKey& line)
{
    // Seller, note and the product's own data are left out of the comparison. Two rows that differ
    // only in seller or note therefore match each other's lines, and both list the same garments.
    // The numbers are positions in the key built in Rows and have to move with it.
    for (size_t i : {0, 6, 10, 12, 13, 14, 15})
        if (!(row[i] == line[i])) return false;
    return true;
}

} // namespace

// Turns the sale into printable rows: fills one base row with the customer and sale fields, groups
// the uncancelled lines that share a sixteen-part key, sums their amounts, sorts the groups by
// that key and, for a laundry, attaches the garments. The result may be empty, which TData::Sale
// allows for.
QList<TRow> Rows(const SaleDocument::TSaleDocument& sale, const SaleDocument::TQueueReceiptNames& names,
                 const TCompany& company)
{
    const SaleDocument::THeader& h = sale.Header;
    const SaleDocument::TReceiptCustomer& c = names.Customer;
    // What every row repeats: the customer and the sale.
    TRow base;
    base.TipoCliente = c.TipoCliente;
    base.CliCredito = c.CliCredito;
    // A document typed on the sale wins over the one in the customer's register; one made of
    // blanks alone counts as not typed.
    base.CpfCnpj = !Bare(h.NotaCpfcnpj).isEmpty() ? h.NotaCpfcnpj : c.CpfCnpj;
    base.RgIe = c.RgIe;
    // The name typed on the sale replaces the registered one only for the generic consumer. Other
    // customers print their name when the type is FÍSICA and the Fantasia otherwise; Bare is
    // needed because the stored type may carry trailing blanks.
    if (h.CodCliente == company.CodConsumidor.toInt() && !Bare(h.NotaIdentificacao).isEmpty())
        base.NomeRazao = h.NotaIdentificacao;
    else base.NomeRazao = Bare(c.TipoCliente) == QStringLiteral("FÍSICA") ? c.NomeRazao : c.Fantasia;
    base.Celular = c.Celular;
    base.TelefoneResidencial = c.TelefoneResidencial;
    base.Convenio = c.ConvenioFantasia;
    base.EnderecoResidencial = c.EnderecoResidencial;
    base.NrResidencial = c.NrResidencial;
    base.BairroResidencial = c.BairroResidencial;
    // The invoice number comes first, then a quote number other than 0, and failing both an empty
    // text, which DocumentNumber later turns into 0000.
    base.VendaMercadoCodigo = !h.Nf.isNull()       ? h.Nf.toString()
                              : h.NrOrcamento != 0 ? QString::number(h.NrOrcamento)
                                                   : QString();
    base.TotRecParcial = h.NotaTotRecParcial;
    base.TrocoCredito = h.NotaTrocoCredito;
    base.EntregarObs = h.VendaEntregarObs;
    base.Observacao = h.Observacao;
    base.TotalBruto = h.TotalBruto;
    base.TotalLiquido = h.TotalLiquido;
    base.DescontoProdutos = h.DescontoProdutos;
    // Goes by whether a table was stored and not by its value, so a stored table 0 prints as 0.
    // The empty text is what DatesAndDocument and Totals read as a sale without a table.
    base.NotaMesa = h.NotaMesaStored.isNull() ? QString() : QString::number(h.NotaMesa);
    base.TotalJuros = h.TotalJuros;
    base.FormaPagamento = h.FormaPagamento;
    base.CelComplementares = h.CelularComplementares;
    base.CelDefeito = h.CelularDefeito;
    base.CelModelo = h.CelularModelo;
    base.CelCor = h.CelularCor;
    base.CelFabricante = h.CelularFabricante;
    base.CelImei = h.CelularImei;
    base.CelAcessorios = h.CelularAcessorios;
    base.BoOrcamento = h.BoOrcamento;
    // A missing date becomes 0, the value DateTimeText prints as an empty text.
    base.ValidadeOrc = h.ValidadeOrc.isValid() ? rtl::QDateTimeToDateTime(h.ValidadeOrc) : 0;
    base.DtVenda = h.DtVenda.isValid() ? rtl::QDateTimeToDateTime(h.DtVenda) : 0;
    base.ComEssencia = h.ComEssencia;
    // Left empty when the customer was not found, so the text does not match the generic
    // consumer's code unless that is empty too.
    base.CodCliente = c.Found ? QString::number(h.CodCliente) : QString();
    base.NomeMunicipio = c.NomeMunicipio;
    base.Uf = c.Uf;
    base.SenhaPainel = h.SenhaPainel;
    base.NotaIdentificacao = h.NotaIdentificacao;
    base.EntregarTelefone = h.VendaEntregarTelefone;
    base.EntregarLocal = h.VendaEntregarLocal;
    base.EntregarPara = h.VendaEntregarPara;
    // The sale's own district, written by the delivery fields, else the one of its code.
    base.BairroNome = !Bare(h.BairroNome).isEmpty() ? h.BairroNome : names.BairroNome;

    // A sale with no line at all still gives its row where a line needs no product.
    const bool market = company.Market();
    // The bare row has no product name, and that is how Items and Totals recognise that there is
    // nothing to list, while the customer and document sections still find their data.
    if (sale.Lines.isEmpty()) return market ? QList<TRow>() : QList<TRow>{base};

    struct TGrouped {
        TGroupKey Key;
        TRow Row;
        double VlUnit = 0;
    };
    std::vector<TGrouped> rows;
    // Keeps each accepted line with its own key even after it has merged into a row, because the
    // garments are matched line by line at the end. The pointers lead into sale.Lines, which does
    // not change during the call.
    std::vector<std::pair<const SaleDocument::TLine*, TGroupKey>> live;
    for (const SaleDocument::TLine& l : sale.Lines) {
        // Any recorded cancelled quantity drops the line, even a zero. If every line is dropped
        // the result is empty; the bare row above is given only for a sale that had no lines to
        // begin with.
        if (!l.Qtdecancelada.isNull()) continue;
        const auto found = names.Products.constFind(l.CodProduto);
        const SaleDocument::TQueueProduct* p = found == names.Products.cend() ? nullptr : &*found;
        // A supermarket prints only the lines of a product on the register with a group.
        if (market && !(p && p->Grouped)) continue;
        const QString material = names.Materials.value(l.MaterialCodigo);
        const QString colour = names.Colours.value(l.CorCodigo);
        // Both helpers give a null key when the source row is absent, so a line without a product,
        // material or colour groups apart from one whose value is merely empty or 0, and sorts
        // before it.
        auto text = [](bool has, const QString& v) { return has ? TKeyValue::Of(v) : TKeyValue{}; };
        auto number = [](bool has, double v) { return has ? TKeyValue::Of(v) : TKeyValue{}; };
        // The order of these entries is also the sort order of the printed rows, and SameGarments
        // picks entries by position. An entry inserted in the middle changes both.
        TGroupKey key{number(!l.Codigo.isEmpty(), l.Codigo.toDouble()),
                      number(l.CodFuncionario != 0, l.CodFuncionario),
                      text(p != nullptr, p ? p->Unidade : QString()),
                      number(p != nullptr, p ? p->Medida : 0),
                      number(p != nullptr, p ? p->QtEstoqueFiscal : 0),
                      number(p != nullptr, p ? p->QtUnd : 0),
                      TKeyValue::Of(l.VlCusto),
                      number(p != nullptr, l.CodProduto),
                      p ? TKeyValue::Of(p->CodImpostos) : TKeyValue{},
                      text(p && p->Grouped, p ? p->Grupo : QString()),
                      TKeyValue::Of(l.Servico),
                      TKeyValue::Of(l.Infadicional),
                      TKeyValue::Of(l.Altura),
                      TKeyValue::Of(l.Largura),
                      text(names.Materials.contains(l.MaterialCodigo), material),
                      text(names.Colours.contains(l.CorCodigo), colour)};
        live.emplace_back(&l, key);
        auto same = std::find_if(rows.begin(), rows.end(), [&](const TGrouped& g) { return g.Key == key; });
        if (same != rows.end()) {
            TRow& r = same->Row;
            r.Qtde += l.Qtde;
            // Unit prices are added up like the other amounts. Lines of 1 and 2 units at 5,00
            // merge into quantity 3, VlUnit 10 and total 15, so VlUnit is a price only for an
            // unmerged row. Items does not print it and divides the net total by the quantity
            // instead.
            same->VlUnit += l.VlUnit;
            r.VlTotal += l.VlBruto;
            r.VlDesconto += l.Desconto;
            r.VlTotalLiquido += l.VlVendido;
            continue;
        }
        TGrouped g{key, base, l.VlUnit};
        TRow& r = g.Row;
        r.Codigo = l.Codigo;
        r.CodFuncionario = l.CodFuncionario != 0 ? QString::number(l.CodFuncionario) : QString();
        r.Qtde = l.Qtde;
        r.VlTotal = l.VlBruto;
        r.VlDesconto = l.Desconto;
        r.VlTotalLiquido = l.VlVendido;
        r.VlCusto = rtl::Currency(rtl::RoundDecimals(l.VlCusto, 4, rtl::Half::ToEven));
        if (p) {
            r.Unidade = p->Unidade;
            r.Medida = p->Medida;
            r.QtUnd = p->QtUnd;
            r.CodProduto = QString::number(l.CodProduto);
            r.Grupo = p->Grupo;
        }
        r.NomeProduto = l.Servico;
        r.InfAdicional = l.Infadicional;
        r.Altura = l.Altura.toDouble();
        r.LarguraNull = l.Largura.isNull();
        r.Largura = l.Largura.toDouble();
        r.MaterialDescricao = material;
        r.CorDescricao = colour;
        rows.push_back(std::move(g));
    }
    // The rows in the order of what they group by.
    std::stable_sort(rows.begin(), rows.end(), [](const TGrouped& a, const TGrouped& b) { return a.Key < b.Key; });
    QList<TRow> out;
    for (TGrouped& g : rows) {
        // The sum is kept as a double and rounded once here, so the rounding of single lines does
        // not add up.
        g.Row.VlUnit = rtl::Currency(rtl::RoundDecimals(g.VlUnit, 4, rtl::Half::ToEven));
        // Walks all accepted lines for each row and appends the garments of every match in line
        // order. Nothing is merged, so a description found under two lines appears twice.
        if (company.Laundry())
            for (const auto& [line, key] : live)
                if (SameGarments(g.Key, key))
                    for (const SaleDocument::TGarment& garment : names.Garments.value(line->CodVendaitem))
                        g.Row.Garments.append({garment.Qtde, garment.Descricao});
        out << g.Row;
    }
    return out;
}

namespace {

// The payments summed over the sale's rows.
TPaid PaidOf(const QList<SaleDocument::TInstalment>& rows)
{
    TPaid p;
    // The number of card instalments is the largest found and not a sum: two rows that both say 3
    // give 3. The amounts above it are all added up.
    double cards = 0;
    for (const SaleDocument::TInstalment& i : rows) {
        p.Dinheiro += i.VlRecDinheiro;
        p.TrocoCredito += i.VlTrocoCredito;
        p.CredCli += i.VlRecCredcli;
        p.TrocoBanco += i.VlTrocoBanco;
        p.TrocoCheque += i.VlTrocoCheque;
        p.TrocoDinheiro += i.VlTrocoDinheiro;
        p.Banco += i.VlRecBanco;
        p.CartaoCredito += i.VlCartaoCredito;
        p.Cheque += i.VlRecCheque;
        p.ContraVale += i.VlRecContravale;
        p.TrocoContraVale += i.VlTrocoContravale;
        p.Aparelho += i.VlRecAparelho;
        p.Boleto += i.VlRecBoleto;
        p.Desconto += i.VlDesconto;
        p.Permuta += i.VlRecPermuta;
        p.Online += i.VlRecOutros;
        cards = std::max(cards, i.ParcelasCartao);
    }
    p.TotParcelas = int(rtl::Round(cards));
    return p;
}

// The rows not received, by their number (equal numbers by key).
QList<TParcela> OpenOf(const QList<SaleDocument::TInstalment>& rows)
{
    std::vector<const SaleDocument::TInstalment*> open;
    for (const SaleDocument::TInstalment& i : rows)
        if (i.BoRecebida == QLatin1String("N")) open.push_back(&i);
    // The key breaks ties because std::sort may leave equal elements in any order. The order
    // matters beyond printing: Totals and Closing read the first entry as the lowest-numbered open
    // instalment.
    std::sort(open.begin(), open.end(), [](const SaleDocument::TInstalment* a, const SaleDocument::TInstalment* b) {
        return std::pair(a->Parcela, a->RecCodigo) < std::pair(b->Parcela, b->RecCodigo);
    });
    QList<TParcela> out;
    for (const SaleDocument::TInstalment* i : open) {
        TParcela x;
        x.Parcela = i->Parcela;
        x.TrocoBanco = i->VlTrocoBanco;
        x.TrocoCheque = i->VlTrocoCheque;
        x.TrocoDinheiro = i->VlTrocoDinheiro;
        x.TrocoCredito = i->VlTrocoCredito;
        x.Banco = i->VlRecBanco;
        x.Cheque = i->VlRecCheque;
        x.Aprazo = i->ReceberAprazo;
        x.NrParcelas = i->ReceberNrparcelas;
        x.VlParcela = i->VlParcela;
        x.Vencimento = i->DtVencimento.isValid() ? rtl::QDateTimeToDateTime(i->DtVencimento) : 0;
        x.Dinheiro = i->VlRecDinheiro;
        x.Restante = i->VlRestante;
        out << x;
    }
    return out;
}

} // namespace

// Reads the document, then derives rows, payments and open instalments from it. If the sale is not
// found the result has no rows and zero amounts, and no error is raised. The tray callback is
// optional and runs after each of the three stages.
TData Load(TDatabase* db, int sale, const TCompany& company, const std::function<void(int)>& tray)
{
    TData d;
    SaleDocument::TLoadOptions every;
    // Makes the load include the hidden rows, which are joined to the visible instalments below.
    // Without them the payments summed by PaidOf and the list of open instalments would be
    // incomplete.
    every.HiddenRowsOfASale = true;
    const std::optional<SaleDocument::TSaleDocument> document = SaleDocument::Load(*db, sale, every);
    if (document) d.Rows = Rows(*document, SaleDocument::QueueReceiptNames(*db, *document, company.Laundry()), company);
    if (tray) tray(4);
    // Every RECEBER row of the sale: the shown ones and the hidden ones.
    const QList<SaleDocument::TInstalment> rows =
        document ? document->Instalments + document->QuotePlan : QList<SaleDocument::TInstalment>();
    d.Paid = PaidOf(rows);
    if (tray) tray(0);
    d.Parcelas = OpenOf(rows);
    if (tray) tray(4);
    return d;
}

// ---- Sections -----------------------------------------------------------------------------------

QString Margin(const TStation& station) { return Blanks(station.MargemEsq); }

void StationMessage(TReceipt& r, const TContext& c)
{
    if (c.Station.MsgCupom.isEmpty()) return;
    const QString m = Margin(c.Station);
    const QString stars(40, QLatin1Char('*'));
    r.Add(m + stars);
    QString msg = c.Station.MsgCupom;
    // The two-character break is replaced first; the other way round each one would become two
    // line breaks and print an empty line. One closing break is then dropped so that split does
    // not add an empty last line, while blank lines inside the message are kept.
    msg.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (msg.endsWith(QLatin1Char('\n'))) msg.chop(1);
    for (const QString& line : msg.split(QLatin1Char('\n'))) r.Add(m + line);
    r.Add(m + stars);
}

void Header(TReceipt& r, const TContext& c)
{
    const QString m = Margin(c.Station);
    const TCompany& co = c.Company;
    // The logo depends on NfcePrinting, whereas the fiscal title below depends on Nfce and a
    // configured printer. These are separate tests, so one can apply without the other.
    if (!c.Job.NfcePrinting() && !c.Logo.isEmpty()) r.AddPicture(c.Logo);

    r.Size = 9;
    r.Bold = false;
    if (c.Job.Nfce() && c.Station.NfcePrinterConfigured()) {
        r.Add(m);
        r.Add(m + kDashes36);
        r.Size = 7;
        r.Add(m + QStringLiteral("DOC.AUX.DA NOTA FISC.ELETRONICA DE CONS. FINAL"));
        r.Size = 9;
    }
    r.Add(m + kDashes36);

    r.Size = 11;
    r.Bold = true;
    // Centred over 26 columns and not 40, because fewer characters fit across the paper at size
    // 11.
    r.Add(m + Centred(co.Fantasia, 26));

    r.Size = 8;
    r.Bold = false;
    if (FuncoesU::IsValidCpfCnpj(co.Cnpj) && co.Cnpj != QStringLiteral("00000000000000") &&
        co.Cnpj != QStringLiteral("00000000000"))
        r.Add(m + QStringLiteral("        CNPJ: ") + FormattedDocument(co.Cnpj));
    if (!FuncoesU::OnlyDigits(co.Telefone).isEmpty()) {
        const QString phone = co.Telefone.left(40).trimmed();
        // Half of the free space less one column: a phone of 10 characters gets 15 - 1 = 14
        // blanks. One that fills all 40 gives -1, which Blanks turns into none.
        r.Add(m + Blanks(int(rtl::Round((40 - int(phone.size())) / 2.0)) - 1) + phone);
    }
    if (!co.Endereco.isEmpty()) {
        const QString first = co.Endereco + QStringLiteral(", ") + (co.Nr.isEmpty() ? QStringLiteral("S/N") : co.Nr);
        const QString second = co.Bairro + QStringLiteral(" - ") + co.Cidade + QLatin1Char('/') + co.Estado;
        for (const QString& text : {first, second}) {
            if (text.size() <= 40) {
                r.Add(m + Centred(text, 40));
                continue;
            }
            // Text longer than 40 characters certainly has a second piece, so only the third is
            // tested. Anything beyond 120 characters is not printed.
            const QStringList p = Pieces40(text);
            r.Add(m + Centred(p[0], 40));
            r.Add(m + Centred(p[1], 40));
            if (!p[2].trimmed().isEmpty()) r.Add(m + Centred(p[2], 40));
        }
    }
    r.Size = 9;
    r.Add(m + kDashes36);
}

void CustomerBlock(TReceipt& r, const TContext& c, const TData& d, const TAmounts& a)
{
    const TRow& s = d.Sale();
    // The generic consumer without a document gets no customer block at all. With a document the
    // block is printed, since that is then worth showing.
    if (s.CodCliente == c.Company.CodConsumidor && EmptyDocument(s.CpfCnpj)) return;
    const QString m = Margin(c.Station);
    // The prefix of 10 is the length of the label, so with no margin exactly "Cliente : " is bold
    // and the name is not.
    r.AddPrefix(m + QStringLiteral("Cliente : ") + s.CodCliente + QLatin1Char('-') + s.NomeRazao, 10);
    if (!s.Convenio.isEmpty())
        r.AddPrefix(m + QStringLiteral("Convênio: ") + FuncoesU::StripAccents(s.Convenio.left(30)), 10);
    // A production ticket stops after the name and the agreement; document, city and address stay
    // off it.
    if (c.Job.ProductionTicket()) return;
    if (!EmptyDocument(s.CpfCnpj)) {
        // The label follows the same test of eleven digits that FormattedDocument uses to choose
        // the format, so label and punctuation agree.
        const bool cpf = FuncoesU::OnlyDigits(a.DocumentoCliente).size() == 11;
        r.AddPrefix(m + (cpf ? QStringLiteral("CPF     : ") : QStringLiteral("CNPJ    : ")) + a.DocumentoCliente, 10);
    }
    if (!s.RgIe.isEmpty()) r.AddPrefix(m + QStringLiteral("Rg/Ie   : ") + s.RgIe, 10);
    r.AddPrefix(m + QStringLiteral("Cidade  : ") + s.NomeMunicipio + QLatin1Char('/') + s.Uf, 9);
    if (!s.EnderecoResidencial.isEmpty())
        r.AddPrefix(m + QStringLiteral("Endereco: ") + s.EnderecoResidencial + QStringLiteral(", ") +
                        (s.NrResidencial.isEmpty() ? QStringLiteral("S/N") : s.NrResidencial),
                    10);
    if (!s.BairroResidencial.isEmpty()) r.AddPrefix(m + QStringLiteral("Bairro  : ") + s.BairroResidencial, 10);
}

void DatesAndDocument(TReceipt& r, const TContext& c, const TData& d, const TAmounts& a)
{
    const TRow& s = d.Sale();
    const QString m = Margin(c.Station);
    r.AddPrefix(m + QStringLiteral("Dt.Venda: ") + DateTimeText(s.DtVenda), 10);
    if (c.Company.Laundry()) r.AddPrefix(m + QStringLiteral("Dt.Retir: ") + DateTimeText(s.ValidadeOrc), 10);
    // The same pair of conditions selects the fiscal title in Header and leaves out the Notice in
    // Closing. The three have to stay in step, or one receipt could carry both the fiscal title
    // and the non-fiscal notice.
    const bool fiscal = c.Job.Nfce() && c.Station.NfcePrinterConfigured();
    const QString notice = m + QStringLiteral("       NÃO É DOCUMENTO FISCAL");
    if (!s.NotaMesa.isEmpty()) {
        r.Bold = true;
        r.Add(m + TableWord(c.Company.Mesa) + QStringLiteral(": ") + s.NotaMesa + QStringLiteral(" DOCUMENTO: ") +
              a.Documento);
        if (!fiscal) r.Add(notice);
    } else {
        r.Add(m + QStringLiteral("Documen : ") + a.Documento);
        if (!fiscal) r.Add(notice);
        r.PrefixLast(10);
    }
    r.Bold = false;
}

// Prints the lines and counts them in one pass. The counting runs for every row even when the job
// prints no item lines, because Totals shows the counts anyway.
TItemCounts Items(TReceipt& r, const TContext& c, const TData& d)
{
    TItemCounts n;
    if (d.Rows.isEmpty() || d.Rows.first().NomeProduto.isEmpty()) return n;
    const QString m = Margin(c.Station);
    const bool laundry = c.Company.Laundry();
    const bool ticket = c.Job.ProductionTicket();
    if (c.Job.ItemHeading()) {
        r.Bold = false;
        r.Add(m + kDashes36);
        if (!ticket) r.AddPrefix(m + QStringLiteral("Código/Produto     Vlr.Unit  Total"), 45);
        else r.Add(m + QStringLiteral("CÓDIGO|DESC|UNIDADE|"));
    }
    for (const TRow& row : d.Rows) {
        if (c.Job.ItemLines()) {
            const QString code = LeftTo(row.Codigo, 6);
            QString qty = Fmt(QStringLiteral("#####0.000"), row.Qtde);
            if (!laundry) {
                qty = RightTo(qty, 7);
            } else {
                while (qty.endsWith(QLatin1Char('0'))) qty.chop(1);
                if (qty.endsWith(QLatin1Char(','))) qty.chop(1);
                // A measured piece shows its size instead of the quantity: width 1,5 and height 2
                // give "1,5 X 2". The width matters only for unit M, but a height above 1 is
                // enough with any unit.
                if ((row.Unidade == QStringLiteral("M") && row.Largura > 1) || row.Altura > 1)
                    qty = rtl::FloatToStr(row.Largura) + QStringLiteral(" X ") + rtl::FloatToStr(row.Altura);
                qty = LeftTo(qty, 7);
            }
            // Outside a laundry the unit is followed by a content figure: QtUnd with two decimals
            // for unit L, Medida as a whole number for the others.
            QString unit = row.Unidade.left(3).trimmed();
            if (!laundry)
                unit +=
                    QLatin1Char('/') + (row.Unidade == QStringLiteral("L") ? Fmt(QStringLiteral("####0.00"), row.QtUnd)
                                                                           : Fmt(QStringLiteral("###"), row.Medida));
            unit = LeftTo(unit, 7);
            // The mask sets the decimals of the unit price: two for goods by the kilo and for a
            // laundry, four for everything else, where a small price would lose precision.
            const QString priceMask = row.Unidade == QStringLiteral("KG") ? QStringLiteral("###0.00")
                                      : laundry                           ? QStringLiteral("#####0.00")
                                                                          : QStringLiteral("#####0.0000");
            // A line of quantity 0 prints the unit price 0.
            const double unitPrice = row.Qtde == 0 ? 0.0 : row.VlTotalLiquido.ToDouble() / row.Qtde;
            QString price = RightTo(Fmt(priceMask, unitPrice), 8);
            QString total = RightTo(Fmt(QStringLiteral("######0.00"), row.VlTotalLiquido.ToDouble()), 9);

            r.Size = 9;
            r.Bold = false;
            const QString description = (code + QLatin1Char(' ') + row.NomeProduto.trimmed()).left(36);
            if (!description.isEmpty()) r.Add(m + description);
            if (!row.InfAdicional.isEmpty()) {
                r.Size = 7;
                // The nine blanks indent the first piece only and use up part of the 120
                // characters, so at most 111 characters of the note are printed.
                for (const QString& piece : Pieces40(Blanks(9) + row.InfAdicional))
                    if (!piece.isEmpty()) r.Add(m + piece);
            }
            if (laundry) {
                QString extra;
                if (!row.MaterialDescricao.isEmpty()) extra += QLatin1Char('/') + row.MaterialDescricao;
                if (!row.CorDescricao.isEmpty()) extra += QLatin1Char('/') + row.CorDescricao;
                if (!extra.isEmpty()) r.Add(m + Blanks(7) + extra);
            }
            if (ticket) {
                price = Blanks(6);
                total = Blanks(5);
            }
            // Unit M in a laundry gets the size layout, and everything else the quantity layout.
            // In both, a production ticket leaves out the prices.
            if (!laundry || row.Unidade != QStringLiteral("M")) {
                r.Size = 8;
                if (!ticket) {
                    r.Add(m + QStringLiteral("Qtd:") + qty + QLatin1Char(' ') + unit + price + total);
                    r.Size = 9;
                    r.Add(m + kDashes36);
                } else {
                    r.Add(m + QStringLiteral("Qtde:  ") + qty.trimmed() + QLatin1Char(' ') + unit);
                }
            } else if (!ticket) {
                r.Add(m + QStringLiteral("TAM.") + qty + QLatin1Char('|') + unit + QLatin1Char('|') + price +
                      QLatin1Char('|') + total);
            } else {
                r.Add(m + QStringLiteral("Tam.:  ") + qty.trimmed() + QLatin1Char(' ') + unit);
            }
        }
        // Stands outside the test for item lines, so the garments and their piece count are
        // printed even for a job that shows no lines.
        if (laundry && !row.Garments.isEmpty()) {
            double pieces = 0;
            for (const TGarment& g : row.Garments) {
                r.Add(m + QStringLiteral("Qtde:  ") + Fmt(QStringLiteral("000"), g.Qtde) + QStringLiteral(" - ") +
                      g.Descricao);
                pieces += g.Qtde;
            }
            r.Add(m + QStringLiteral("Pecas: ") + Fmt(QStringLiteral("000"), pieces));
        }
        const int rounded = int(rtl::Round(row.Qtde));
        // A shop counts one item per printed row. A laundry counts COSTURA apart as sewing and
        // otherwise counts pieces: quantity 3 without a width adds 3, while a measured piece of
        // 2,5 adds 1.
        if (!laundry) n.Items += 1;
        else if (row.Grupo == QStringLiteral("COSTURA")) n.Sewing += rounded;
        else n.Items += row.LarguraNull ? rounded : 1;
        // A whole quantity adds itself and a fractional one adds 1, so 2 units and 1,234 kg make
        // 3.
        n.Pieces += row.Qtde == std::floor(row.Qtde) ? rounded : 1;
        // The last row with a seller decides which one the receipt names.
        if (!row.CodFuncionario.isEmpty()) n.Seller = row.CodFuncionario;
    }
    return n;
}

void Totals(TReceipt& r, const TContext& c, const TData& d, const TAmounts& a, const TItemCounts& n)
{
    const QString m = Margin(c.Station);
    r.Add(m + QLatin1Char(' '));
    // A production ticket shows piece counts and no money, so it leaves before any amount is
    // formatted.
    if (c.Job.ProductionTicket()) {
        r.Add(m + QStringLiteral("Total Peças: ") + QString::number(n.Items));
        if (n.Sewing > 0) r.Add(m + QStringLiteral("Total Costura: ") + QString::number(n.Sewing));
        return;
    }
    if (d.Rows.isEmpty() || d.Rows.last().NomeProduto.isEmpty()) return;
    const TRow& s = d.Sale();
    const TPaid& p = d.Paid;
    const bool laundry = c.Company.Laundry();

    const QString gross = Money(s.TotalBruto);
    // A gross total of 0 prints the discount without its percentage.
    QString discount = Money(s.DescontoProdutos);
    // The guard also prevents a division by zero. A discount of 5 on a gross total of 40 prints
    // "5,00 (12,5%)".
    if (s.TotalBruto != rtl::Currency())
        discount += QStringLiteral(" (") + PercentText(s.DescontoProdutos.ToDouble() * 100 / s.TotalBruto.ToDouble()) +
                    QStringLiteral("%)");
    rtl::Currency fee = s.TotalJuros;
    QString feeText = Money(fee);
    bool tableNumber = false;
    const int table = s.NotaMesa.toInt(&tableNumber);
    // The service fee is worked out here only for a numeric table up to 499, at a station that
    // charges commission, when the sale holds no TotalJuros of its own. A net total of 200 at a
    // rate of 10 gives 20,00. It exists only on the receipt: nothing writes it back to the sale,
    // and the totals below add it in.
    if (!s.NotaMesa.isEmpty() && tableNumber && table <= 499 && c.Station.Comissao == QStringLiteral("S") &&
        s.TotalJuros == rtl::Currency()) {
        const double value = s.TotalLiquido.ToDouble() * c.Station.Taxa / 100;
        fee = rtl::Currency(value);
        feeText = Fmt(QStringLiteral("########0.00"), value);
    }
    const bool hasDiscount = s.DescontoProdutos > rtl::Currency();
    // Judged by the printed text, so a fee that would show as 0,00 also does not switch the
    // receipt to the long form with gross and net totals.
    const bool hasFee = !Zero(feeText);

    r.Bold = true;
    if (!laundry) r.Add(m + QStringLiteral("TOTAL DE ITENS:      ") + QString::number(n.Items));
    else r.Add(m + QStringLiteral("TOTAL DE PEÇAS:   ") + RightTo(QString::number(n.Items), 17));
    r.Add(m + QStringLiteral("QUANTIDADE DE ITENS: ") + QString::number(n.Pieces));
    if (n.Sewing > 0) r.Add(m + QStringLiteral("TOTAL COSTURA :   ") + RightTo(QString::number(n.Sewing), 17));
    // The last line is already bold, so no prefix is set and the call just switches Bold off for
    // what follows.
    r.PrefixLast(40);

    if (!hasDiscount && !hasFee) {
        r.AddPrefix(m + QStringLiteral("VALOR TOTAL LÍQ.:    ") + Money(s.TotalLiquido), 40);
    } else {
        r.AddPrefix(m + QStringLiteral("VALOR TOTAL BRUTO:   ") + gross.trimmed(), 40);
        if (c.Station.Comissao != QStringLiteral("S") || !hasFee) {
            r.Bold = true;
            if (hasFee) r.Add(m + QStringLiteral("TAXA DE SERVICOS:    ") + feeText);
            if (hasDiscount) r.Add(m + QStringLiteral("VALOR DESCONTO:      ") + discount);
        } else {
            r.AddPrefix(m + QStringLiteral("TAXA DE SERVICOS:    ") + feeText.trimmed(), 40);
            if (hasDiscount) r.Add(m + QStringLiteral("VALOR DESCONTO: ") + discount.trimmed());
        }
        // Has two effects, depending on the branch taken. After bold lines it only switches Bold
        // off; after the commission branch it makes the first 40 characters of the last line bold,
        // which covers a discount line added without emphasis.
        r.PrefixLast(40);
        r.Add(m + QStringLiteral("TOTAL LÍQUIDO.:      ") + Money(s.TotalLiquido + fee));
        if (s.TotRecParcial > rtl::Currency()) {
            // The net total was added in normal weight, and this makes it bold before the two
            // partial payment lines follow. Without a partial payment the call after the block
            // does the same.
            r.PrefixLast(40);
            r.AddPrefix(m + QStringLiteral("TOTAL JÁ PAGO:       ") + Money(s.TotRecParcial), 40);
            r.Add(m + QStringLiteral("TOTAL RESTANTE:      ") + Money(a.Aprazo + fee));
        }
        r.PrefixLast(40);
    }
    r.Add(m + QLatin1Char(' '));
    r.Bold = true;

    // Payment summary.
    if (s.FormaPagamento == QStringLiteral("NÃO GERAR COBRANÇA")) {
        r.Add(m + FuncoesU::StripAccents(QStringLiteral("FORMA DE PGTO: NÃO GERAR COBRANÇA")));
        return;
    }
    if (s.FormaPagamento == QStringLiteral("RETIRADA")) {
        r.Add(m + QStringLiteral("FORMA DE PGTO:          NA RETIRADA"));
        return;
    }
    // A row with no BoOrcamento has no payment summary. The two forms of payment handled above end
    // the section earlier, each with a single line.
    if (s.BoOrcamento.isEmpty()) return;
    const rtl::Currency zero;
    const rtl::Currency card = p.Banco + p.CartaoCredito;
    r.Add(m + QStringLiteral("-- FORMA DE PAGAMENTO --"));
    if (p.CredCli > zero) r.Add(m + QStringLiteral("UTILIZ. DO CRÉDITO:  ") + Money(p.CredCli));
    if (s.CliCredito > zero && s.CodCliente.toInt() > 0)
        r.Add(m + QStringLiteral("CREDITO ATUAL:       ") + Money(s.CliCredito));
    if (p.Dinheiro > zero) r.Add(m + QStringLiteral("VLR PAGO DINHEIRO:   ") + Money(p.Dinheiro));
    // Bank and credit card amounts are shown as one card figure, followed by the number of
    // instalments, such as 3X, when there is at least one.
    if (card > zero)
        r.Add(m + QStringLiteral("VLR PAGO CARTÃO:     ") + Money(card) +
              (p.TotParcelas >= 1 ? QLatin1Char(' ') + QString::number(p.TotParcelas) + QLatin1Char('X') : QString()));
    if (p.Cheque > zero) r.Add(m + QStringLiteral("VLR PAGO CHEQUE:     ") + Money(p.Cheque));
    if (p.Aparelho > zero) r.Add(m + QStringLiteral("VLR PAGO APARELHO:     ") + Money(p.Aparelho));
    if (p.Boleto > zero) r.Add(m + QStringLiteral("VLR PAGO BOLETO:     ") + Money(p.Boleto));
    if (p.Permuta > zero) r.Add(m + QStringLiteral("VLR PAGO PERMUTA:     ") + Money(p.Permuta));
    if (p.Online > zero) r.Add(m + QStringLiteral("VLR PAGO ONLINE:     ") + Money(p.Online));
    if (p.ContraVale > zero) r.Add(m + QStringLiteral("VLR PAGO C.VALE:     ") + Money(p.ContraVale));
    const bool asCredit = s.TrocoCredito == QStringLiteral("S");
    // Change handed back is the sum of four kinds over all payments. Change kept as customer
    // credit is read from the first open instalment alone, so with none open the amount is zero
    // and no line is printed.
    const rtl::Currency change = !asCredit ? p.TrocoBanco + p.TrocoCheque + p.TrocoDinheiro + p.TrocoContraVale
                                 : d.Parcelas.isEmpty() ? zero
                                                        : d.Parcelas.first().TrocoCredito;
    if (change > zero)
        r.Add(m + (asCredit ? QStringLiteral("CRÉDITO CLIENTE:     ") : QStringLiteral("VLR DO TROCO:        ")) +
              Money(change));
}

// ---- Closing sections ---------------------------------------------------------------------------

void LoadClosing(TDatabase* db, const TRow& sale, const QString& seller, TClosing& out)
{
    // The first row, as the dataset showed it.
    const QList<QVariantList> debts = data::CachedRows(
        *db,
        QStringLiteral(
            "select sum(receber.vl_parcela),clientes.cli_vl_limite_mensal from receber left join venda on "
            "(receber.nota_fiscal=venda.nota_fiscal) left join clientes on (venda.cod_cliente=clientes.cod_cliente) "
            "where receber.cod_cliente=? and receber.cod_cliente>0 and venda.excluido is null and "
            "receber.usuario_excluiu "
            "is null and receber.bo_recebida='N' and venda.entrada_saida='SAÍDA' group by 2"),
        {sale.CodCliente.toInt()});
    // Without a matching row both amounts become zero, and AmountOf turns a null into zero as
    // well. The sum covers the customer's unreceived instalments from sales that were not
    // excluded, not just those of the sale being printed.
    out.Debts = debts.isEmpty() ? rtl::Currency() : AmountOf(debts.first().at(0));
    // The limit comes from the same row as the debts, so a customer with nothing open gets a limit
    // of 0. Closing shows the limit only when there are debts and so does not depend on it in that
    // case.
    out.Limit = debts.isEmpty() ? rtl::Currency() : AmountOf(debts.first().at(1));
    // Cleared before the early return, so a TClosing used for a second sale does not keep the name
    // of the previous seller.
    out.SellerName.clear();
    if (seller.isEmpty()) return;
    const QList<QVariantList> name = data::CachedRows(
        *db, QStringLiteral("SELECT FUNCIONARIO.NM_FUNCIONARIO FROM FUNCIONARIO WHERE FUNCIONARIO.COD_FUNCIONARIO=?"),
        {seller.toInt()});
    if (!name.isEmpty()) out.SellerName = TextOf(name.first().at(0));
}

QString DateText(rtl::TDateTime today)
{
    // The locale is fixed, so day and month names come out in Portuguese on any machine. The
    // upper-casing follows the formatting and turns the quoted "de" into DE too.
    const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
    return pt.toString(rtl::DateTimeToQDateTime(today).date(), QStringLiteral("dddd, d 'de' MMMM 'de' yyyy"))
               .toUpper() +
           QLatin1Char('.');
}

// Fills each line with as many words as fit and keeps the paragraphs of the input. At width 10,
// "um texto comprido" gives "um texto" and "comprido". Runs of blanks shrink to one, an empty
// paragraph gives an empty line, and an empty text gives one empty line. The width must be at
// least 1, or the loop that cuts long words would not end.
QStringList Wrap(const QString& text, int width)
{
    QStringList out;
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& paragraph : t.split(QLatin1Char('\n'))) {
        QString line;
        for (QString word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The 1 is the blank that joins the word to the line, so a line may reach exactly
            // width characters.
            if (!line.isEmpty() && line.size() + 1 + word.size() <= width) {
                line += QLatin1Char(' ') + word;
                continue;
            }
            if (!line.isEmpty()) out << line;
            // Cuts a word wider than the paper into full pieces; the rest starts a new line that
            // later words may still join.
            while (word.size() > width) {
                out << word.left(width);
                word = word.mid(width);
            }
            line = word;
        }
        out << line;
    }
    return out;
}

QStringList AcceptanceLines()
{
    return {QStringLiteral("RECONHECO E ACEITO O VALOR DO DEBITO"),
            QStringLiteral("ACIMA, FICANDO AUTORIZADO LANCAR O"), QStringLiteral("MESMO EM MINHA FICHA DO CREDIARIO,"),
            QStringLiteral("O QUAL SERA PAGO COMFORME CLAUSULAS"), QStringLiteral("CONTRATUAIS DO CREDIARIO DA LOJA.")};
}

// Decides by the formatted amount, so a remainder too small to show in two decimals does not call
// for the acceptance text.
bool OnCredit(rtl::Currency aprazo)
{
    const QString text = Money(aprazo);
    return !text.isEmpty() && !Zero(text);
}

namespace {

QString Dashes(int n) { return QString(n, QLatin1Char('-')); }

// One row for each open instalment, each followed by an empty line. Closing and Acknowledgement
// both use it, with the margin each has built for itself.
void InstalmentLines(TReceipt& r, const QString& m, const TData& d)
{
    for (const TParcela& p : d.Parcelas) {
        r.Add(m + QStringLiteral("PARC.:") + Fmt(QStringLiteral("00"), p.Parcela) + QStringLiteral(" VENC.: ") +
              rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), p.Vencimento) + QStringLiteral(" VLR: ") +
              Money(p.VlParcela));
        r.Add(QString());
    }
}

// Prints the date, eight empty lines as room to sign, then the rule and its caption. Both texts
// bring their own leading blanks, since nothing is centred here.
void Signature(TReceipt& r, const QString& m, const TClosing& k, const QString& rule, const QString& caption)
{
    r.Add(QString());
    r.Add(m + DateText(k.Today));
    for (int i = 0; i < 8; ++i) r.Add(QString());
    r.Add(m + rule);
    r.Add(m + caption);
}

} // namespace

void Notice(TReceipt& r, const TContext& c, const TClosing& k)
{
    const QString m = Margin(c.Station);
    r.Add(QStringLiteral("------------- PROCON --------------"));
    if (!c.Company.ObsProcon.isEmpty())
        for (const QString& line : Wrap(c.Company.ObsProcon, 46)) r.Add(m + line);
    // The web address is printed large and bold, and this style stays set afterwards. Closing
    // calls Notice last, so no other line of the receipt takes it over.
    r.Size = 14;
    r.Bold = true;
    r.Add(m + k.WebAddress);
}

void Closing(TReceipt& r, const TContext& c, const TData& d, const TAmounts& a, const TItemCounts& n, const TClosing& k)
{
    const TRow& s = d.Sale();
    const QString m = Margin(c.Station);
    const bool laundry = c.Company.Laundry();
    const bool ticket = c.Job.ProductionTicket();
    rtl::Currency aprazo = a.Aprazo;
    if (!ticket) {
        if (!s.SenhaPainel.isEmpty()) {
            const QString stars(30, QLatin1Char('*'));
            r.Bold = true;
            r.Size = 12;
            r.Add(m);
            r.Size = 10;
            r.Add(m + stars);
            r.Size = 12;
            r.Add(m + (k.SenhaAtendimento ? QStringLiteral("SENHA ATENDIMENTO: ") : QStringLiteral("SENHA PAINEL: ")) +
                  s.SenhaPainel);
            r.Size = 10;
            r.Add(m + stars);
        }
        r.Size = 9;
        r.Bold = false;
        // The delivery note switches the whole block on: without it the phone, place and payment
        // form are not printed even when they are filled. Unlike the other sections, the data
        // lines here carry no margin.
        if (!s.EntregarObs.isEmpty()) {
            r.Add(m + kDashes36);
            r.Add(m + QStringLiteral("*** !!!    DADOS DE ENTREGA   !!! **"));
            r.Add(m + kDashes36);
            if (!s.NotaIdentificacao.isEmpty()) {
                // The label takes up part of the row, so only 21 characters of the name fit beside
                // it and up to 36 more go on a second row.
                r.Add(QStringLiteral("IDENTIFICAÇÃO: ") + s.NotaIdentificacao.left(21));
                if (!s.NotaIdentificacao.mid(21, 36).trimmed().isEmpty()) r.Add(s.NotaIdentificacao.mid(21, 36));
            }
            r.Add(QStringLiteral("TELEFONE: ") + s.EntregarTelefone);
            QStringList texts;
            if (!s.EntregarLocal.isEmpty())
                texts << QStringLiteral("LOCAL DE ENTREGA: ") + s.EntregarLocal + QStringLiteral(" - ") + s.BairroNome;
            if (!s.EntregarPara.isEmpty()) texts << QStringLiteral("FORMA PGTO: ") + s.EntregarPara;
            texts << QStringLiteral("OBSERVAÇÕES: ") + s.EntregarObs;
            for (const QString& text : texts)
                for (const QString& line : Wrap(text, 37)) r.Add(line);
        }
        // Joins all the device fields and tests the result once, so any one of them is enough to
        // print the block.
        const bool repair = !(s.CelModelo + s.CelCor + s.CelFabricante + s.CelImei + s.CelAcessorios + s.CelDefeito +
                              s.CelComplementares)
                                 .isEmpty();
        if (repair) {
            r.Add(m + Dashes(40));
            r.Add(m + QStringLiteral("--- D A D O S   DO   A P A R E L H O ---"));
            r.Add(m + Dashes(40));
            const std::pair<QString, QString> fields[] = {{QStringLiteral("MODELO->"), s.CelModelo},
                                                          {QStringLiteral("COR->"), s.CelCor},
                                                          {QStringLiteral("FABRICANTE->"), s.CelFabricante},
                                                          {QStringLiteral("IMEI->"), s.CelImei},
                                                          {QStringLiteral("ACESSORIOS->"), s.CelAcessorios}};
            for (const auto& [label, value] : fields)
                if (!value.isEmpty()) r.Add(label + value.trimmed().left(40 - int(label.size())));
            const std::pair<QString, QString> texts[] = {
                {QStringLiteral("--- D E F E I T O  I N F O R M A D O ---"), s.CelDefeito},
                {QStringLiteral("---    INFORMACOES COMPLEMENTARES    ---"), s.CelComplementares}};
            for (const auto& [heading, text] : texts) {
                if (text.isEmpty()) continue;
                r.Add(m + Dashes(40));
                r.Add(m + heading);
                r.Add(m + Dashes(40));
                for (const QString& line : Wrap(text, 46)) r.Add(m + line);
                r.Add(m + Dashes(37));
            }
        }
        if (!laundry && !s.BoOrcamento.isEmpty() && aprazo > rtl::Currency()) {
            r.Bold = true;
            r.Add(m + QStringLiteral("VLR A PRAZO:         ") + Money(aprazo));
            if (!d.Parcelas.isEmpty() && d.Parcelas.first().VlParcela > aprazo) aprazo = d.Parcelas.first().VlParcela;
            r.Add(m + QStringLiteral("NR.PARCELAS: ") + Fmt(QStringLiteral("00"), double(d.Parcelas.size())));
            r.Add(QString());
            InstalmentLines(r, m, d);
        }
    }
    if (laundry) {
        r.Add(m + Dashes(35));
        r.AddPrefix(m + (s.ComEssencia == QStringLiteral("S") ? QStringLiteral("COM ESSENCIA")
                                                              : QStringLiteral("SEM ESSENCIA")),
                    40);
    }
    if (!ticket && k.Debts > rtl::Currency()) {
        if (!laundry) r.Add(m + QStringLiteral("TOT.DEBITOS(S/JUROS): ") + Money(k.Debts));
        if (k.Limit > rtl::Currency()) {
            // With a limit of 500 and debts of 620 it prints 120,00 as exceeded. Debts equal to
            // the limit count as within it and print 0,00 remaining. A limit of 0 is taken as no
            // limit set and prints neither line.
            if (k.Limit - k.Debts < rtl::Currency())
                r.Add(m + QStringLiteral("LIMITE EXCEDIDO: ") + Money(k.Debts - k.Limit));
            else r.Add(m + QStringLiteral("LIMITE RESTANTE: ") + Money(k.Limit - k.Debts));
        }
    }
    // The production ticket ends in empty fields to be filled in by hand for the steps of the
    // work.
    if (ticket) {
        const QString blank = m + QLatin1Char(' ');
        r.Add(blank);
        r.Add(m + QStringLiteral("PRE SERV:__________ COST:______________"));
        r.Add(blank);
        r.Add(m + QStringLiteral("LAV:_______________ SEC:_______________"));
        r.Add(blank);
        r.Add(m + QStringLiteral("PAS:_______________ EMB:_______________"));
        r.Add(blank);
    }
    if (!s.Observacao.isEmpty()) {
        r.Add(m + Dashes(37));
        r.Add(m + QStringLiteral("OBS:"));
        r.Size = 9;
        r.Bold = true;
        // Wraps twice, first to 46 and then each resulting line to 32. The breaks of the first
        // pass are kept by the join, so a full line of 46 becomes a long and a short one. Empty
        // lines are left out.
        for (const QString& line : Wrap(Wrap(s.Observacao, 46).join(QLatin1Char('\n')), 32))
            if (!line.isEmpty()) r.Add(m + line);
        r.Size = 10;
        r.Bold = false;
        r.Add(m + Dashes(32));
    }
    if (laundry && !ticket) {
        r.Add(QString());
        r.Size = 9;
        r.Add(m + DateText(k.Today));
        r.Size = 10;
        for (int i = 0; i < 8; ++i) r.Add(QString());
        r.Add(m + QStringLiteral("  ________________________"));
        r.Add(m + QStringLiteral("         ASSINATURA       "));
        r.Add(QString());
    }
    if (!n.Seller.isEmpty() && !k.SellerName.isEmpty()) r.Add(m + QStringLiteral("VENDEDOR: ") + k.SellerName);
    // Stations with Aprazo1Via set to S get the acceptance text and signature on this same
    // receipt. AcknowledgementDue tests for the opposite, so a sale does not get the acceptance
    // both here and on a separate slip.
    if (!s.BoOrcamento.isEmpty() && c.Station.Aprazo1Via == QStringLiteral("S") && OnCredit(aprazo)) {
        r.Add(m + kDashes36);
        r.Add(m);
        for (const QString& line : AcceptanceLines()) r.Add(m + line);
        Signature(r, m, k, QStringLiteral("        ________________________"),
                  QStringLiteral("              ASSINATURA"));
        r.Add(QString());
    }
    if (!(c.Job.Nfce() && c.Station.NfcePrinterConfigured())) Notice(r, c, k);
}

bool AcknowledgementDue(const TContext& c, const TAmounts& a)
{
    return !c.Company.Laundry() && c.Station.Aprazo1Via != QStringLiteral("S") && a.AprazoAceite > rtl::Currency();
}

// Writes the credit slip for the customer to sign. It clears the receipt it is given, so a sale
// receipt composed in the same object has to be printed or copied first.
void Acknowledgement(TReceipt& r, const TContext& c, const TData& d, const TAmounts& a, const TClosing& k)
{
    const TRow& s = d.Sale();
    const TCompany& co = c.Company;
    // The slip's margin is one blank wider than the receipt's, and a negative setting counts as 0.
    // Indent is separate: Html uses it as the left margin in points, 3 for each margin column.
    const QString m = Blanks(std::max(0, c.Station.MargemEsq) + 1);
    r.Clear();
    r.Indent = 3 * std::max(0, c.Station.MargemEsq);
    if (!c.Logo.isEmpty()) r.AddPicture(c.Logo);
    r.Size = 8;
    r.Bold = false;
    r.Add(m + Dashes(34));
    r.Size = 12;
    r.Bold = true;
    r.Add(m + QStringLiteral("    COMPROVANTE DE  "));
    r.Add(m + QStringLiteral("VENDA A PRAZO (ACEITE) "));
    r.Size = 8;
    r.Bold = false;
    r.Add(m + Dashes(34));
    r.Add(m);
    r.Size = 10;
    r.Bold = true;
    r.Add(m + a.NomeEmpresaAceite);
    r.Size = 8;
    r.Bold = false;
    if (!FuncoesU::OnlyDigits(co.Telefone).isEmpty()) r.Add(m + Centred(co.Telefone.left(40).trimmed(), 40));
    if (!co.Endereco.isEmpty()) {
        const QString address = co.Endereco + QStringLiteral(", ") + (co.Nr.isEmpty() ? QStringLiteral("S/N") : co.Nr) +
                                QStringLiteral(" - ") + co.Bairro + QStringLiteral(" - ") + co.Cidade +
                                QLatin1Char('/') + co.Estado;
        // Address and town form one text here, cut every 36 characters into up to three rows, so
        // at most 108 characters are printed. Text longer than 36 certainly fills a second row,
        // and only the third is tested.
        if (address.size() > 36) {
            r.Add(m + address.mid(0, 36).trimmed());
            r.Add(m + address.mid(36, 36).trimmed());
            if (!address.mid(72, 36).trimmed().isEmpty()) r.Add(m + address.mid(72, 36).trimmed());
        } else {
            r.Add(m + Centred(address, 36));
        }
    }
    r.Add(m + kDashes36);
    if (!(s.CodCliente == co.CodConsumidor && EmptyDocument(s.CpfCnpj))) {
        r.Add(m + QStringLiteral("CLIENTE : ") + FuncoesU::StripAccents(s.NomeRazao.left(30)));
        if (!s.Convenio.isEmpty())
            r.Add(m + QStringLiteral("CONVÊNIO: ") + FuncoesU::StripAccents(s.Convenio.left(30)));
        r.Add(m + QStringLiteral("CPF/CNPJ: ") + a.DocumentoCliente);
        if (!s.RgIe.isEmpty()) r.Add(m + QStringLiteral("RG/IE   : ") + s.RgIe);
    }
    r.Add(m + QStringLiteral("DT.VENDA: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), k.Today));
    if (!s.NotaMesa.isEmpty())
        r.Add(m + TableWord(co.Mesa) + QStringLiteral(": ") + s.NotaMesa + QStringLiteral(" DOCUMENTO: ") +
              a.Documento);
    else r.Add(m + QStringLiteral("DOCUMENT: ") + a.Documento);
    r.Add(m);
    r.Add(m + QStringLiteral("VLR A PRAZO: ") + Money(a.AprazoAceite));
    r.Add(m + QStringLiteral("NR.PARCELAS: ") + Fmt(QStringLiteral("00"), double(d.Parcelas.size())));
    r.Add(QString());
    InstalmentLines(r, m, d);
    r.Add(m);
    for (const QString& line : AcceptanceLines()) r.Add(m + line);
    Signature(r, m, k, QStringLiteral("        ________________________"), QStringLiteral("              ASSINATURA"));
    r.Add(m + kDashes36);
    r.Size = 12;
    r.Bold = true;
    r.Add(m + k.WebAddress);
    // A setting of 3 gives four blank lines and then a row with a single point, so the slip ends
    // in a printed mark and not in blank lines. A setting of 0 or less adds nothing.
    if (c.Station.LinhasSaltar > 0) {
        r.Bold = false;
        for (int i = 0; i < c.Station.LinhasSaltar + 1; ++i) r.Add(m + QLatin1Char(' '));
        r.Add(m + QLatin1Char('.'));
    }
}

// ---- The NFC-e consumer receipt's fiscal block -------------------------------------------------

TNfceDocument ReadNfceDocument(const QString& file)
{
    dfe::TLeitor l;
    if (!l.CarregarArquivo(file)) throw rtl::Exception(QStringLiteral("Arquivo da NFC-e ilegível: %1").arg(file));
    TNfceDocument doc;
    // Grupo is the part of the document that the field reads work on, so it is set before each set
    // of reads: the whole file for the Id, then ide, then ICMSTot. Moving a read past the next
    // assignment would search the wrong group.
    l.Grupo = l.Arquivo;
    doc.Id = l.rAtributo(QStringLiteral("Id"), QStringLiteral("infNFe"));
    l.Grupo = l.rExtrai(1, QStringLiteral("ide"));
    // A file that loads but has no ide group is rejected here, before its missing fields could be
    // read as zeros and empty texts.
    if (l.Grupo.isEmpty()) throw rtl::Exception(QStringLiteral("O arquivo não contém uma NFC-e: %1").arg(file));
    doc.nNF = l.rCampo(dfe::tcInt, QStringLiteral("nNF")).toInt();
    doc.serie = l.rCampo(dfe::tcStr, QStringLiteral("serie")).toString();
    l.Grupo = l.rExtrai(1, QStringLiteral("ICMSTot"));
    doc.vTotTrib = rtl::Currency(l.rCampo(dfe::tcDe2, QStringLiteral("vTotTrib")).toDouble());
    return doc;
}

// Takes the first "NFe" out of the Id, in any case, and leaves the digits of the access key:
// "NFe3519" gives "3519". An Id without that mark passes unchanged, and the result is limited to
// 99 characters.
QString NfceKey(const QString& id)
{
    QString key = id;
    const int at = int(key.indexOf(QLatin1String("NFe"), 0, Qt::CaseInsensitive));
    if (at >= 0) key.remove(at, 3);
    return key.left(99);
}

QString NfceConsultLine(const QString& state)
{
    QString url = FuncoesU::NfceConsultUrl(QStringLiteral("1"), state);
    const int at = int(url.indexOf(QLatin1String("http://"), 0, Qt::CaseInsensitive));
    if (at >= 0) url.remove(at, 7);
    return url;
}

// Returns seven lines in every case, with a missing date leaving its line blank, so the position
// of each text is fixed. Each line starts with 17 blanks that keep the left side of the paper
// free.
QStringList NfceFiscalLines(const TNfceDocument& doc, rtl::TDateTime emitted, const QString& protocol,
                            const QString& authorised)
{
    const QString b = Blanks(17);
    rtl::TDateTime when = 0;
    // The text must match this pattern exactly. Any other form gives an invalid date, when stays 0
    // and the authorisation line prints without one. Qt writes minutes as mm, while the rtl mask
    // below uses nn.
    const QDateTime parsed = QDateTime::fromString(authorised.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (parsed.isValid()) when = rtl::QDateTimeToDateTime(parsed);
    const QString mask = QStringLiteral("dd/mm/yy hh:nn:ss");
    return {b + QStringLiteral("NFC-E:") + Fmt(QStringLiteral("000000000"), doc.nNF) + QStringLiteral(" Série:") +
                doc.serie,
            b + QStringLiteral("DATA EMI:") + (emitted == 0 ? QString() : rtl::FormatDateTime(mask, emitted)),
            b + QStringLiteral("PROTOCOLO AUTORIZAÇÃO"),
            b + protocol,
            b + QStringLiteral("DATA AUTORIZAÇÃO"),
            b + (when == 0 ? QString() : rtl::FormatDateTime(mask, when)),
            b + QStringLiteral("VL.APROX.TRIBUTOS R$") + Fmt(QStringLiteral("########0.00"), doc.vTotTrib.ToDouble())};
}

// Starts by resetting the receipt's lines and style, so one object can serve for several sales.
// The counts are returned because the seller's code is found only while the items are printed.
TItemCounts Compose(TReceipt& r, const TContext& c, const TData& d, const TAmounts& a, const TClosing& k)
{
    r.Clear();
    r.Size = 9;
    r.Bold = false;
    r.Indent = 3 * std::max(0, c.Station.MargemEsq);
    StationMessage(r, c);
    Header(r, c);
    CustomerBlock(r, c, d, a);
    DatesAndDocument(r, c, d, a);
    // The order is the print order, but this step also has to come before the next two, which read
    // its counts and its seller.
    const TItemCounts n = Items(r, c, d);
    Totals(r, c, d, a, n);
    Closing(r, c, d, a, n, k);
    return n;
}

} // namespace fila::recibo
