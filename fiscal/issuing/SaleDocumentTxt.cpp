/*
 * Turns sale values that are already worked out into the pipe-separated text records of an NF-e or
 * NFC-e. The records come in three groups, header, items and totals, and each builder returns its
 * own lines in layout order. A record is told apart by its leading name and its fields by
 * position, so an absent value still has to leave its empty field. ItemRecords hands back the
 * approximate tax it printed, and TotalRecords takes such a figure for the document. The builders
 * keep no state between calls; the decisions that depend on the last item reach TotalRecords
 * through its input.
 */
#include "fiscal/issuing/SaleDocumentTxt.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rvd/RvdUtil.h"

#include <charconv>
#include <cstring>

namespace issuing::sale {

using FuncoesU::OnlyDigits;
using FuncoesU::StripAccents;

namespace {

// One record: its name and fields, each followed by "|"; written into one string of its size, as
// records are many.
QString Rec(QStringView name, std::initializer_list<QStringView> fields = {})
{
    // One bar for the name and one for each field, then the texts themselves. For "Z" with an
    // empty field and "abc" this is 1 + 1 + 2 + 3 = 7 characters, "Z||abc|". The size must match
    // what put writes exactly, because the buffer starts uninitialized and is filled without
    // bounds checks.
    qsizetype size = name.size() + 1 + qsizetype(fields.size());
    for (const QStringView f : fields) size += f.size();
    QString s(size, Qt::Uninitialized);
    QChar* p = s.data();
    auto put = [&p](QStringView v) {
        // An empty view may carry a null pointer, which memcpy must not receive even for zero
        // bytes; the bar is still written, so the field keeps its place.
        if (!v.isEmpty()) std::memcpy(static_cast<void*>(p), v.data(), size_t(v.size()) * sizeof(QChar));
        p += v.size();
        *p++ = QLatin1Char('|');
    };
    put(name);
    for (const QStringView f : fields) put(f);
    return s;
}

QString N(int v) { return QString::number(v); }
// At most seven characters are read after trimming, and blank or non-numeric text gives 0.
int IntOf(const QString& s) { return s.trimmed().left(7).toInt(); }

const QString kMoney = QStringLiteral("#############0.00");

} // namespace

// A number the records hold, read back: digits, "." and "-" only are read in place (correctly
// rounded, as Qt reads them); anything else goes to Qt.
double TxtNumberValue(const QString& s)
{
    char b[64];
    const qsizetype n = s.size();
    // Empty text and text that would not fit the buffer take the Qt path; empty text reads as 0.
    if (n == 0 || n >= qsizetype(sizeof b)) return s.toDouble();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s.at(i).unicode();
        if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'-')) return s.toDouble();
        b[i] = char(c);
    }
    double v = 0;
    const auto r = std::from_chars(b, b + n, v);
    // The whole text must be consumed. "1-2" passes the character test, but from_chars stops after
    // the 1, so Qt decides and gives 0 instead of a silent 1.
    if (r.ec != std::errc() || r.ptr != b + n) return s.toDouble();
    return v;
}

// Gives 0 for a cash sale and 2 for everything else; 1 is never returned. One instalment due on
// the sale date with one open receivable gives 0, while the same sale with no open receivable
// gives 2.
int PaymentIndicator(int nrParcelas, const QString& formaPagamento, rtl::TDateTime firstDue, rtl::TDateTime saleDate,
                     int openReceivables)
{
    // Tested first, so a sale without instalments gives 2 even when its payment form reads as
    // cash.
    if (nrParcelas == 0) return 2;
    const bool cash = formaPagamento == QStringLiteral("À VISTA") ||
                      (nrParcelas == 1 && rtl::DateOf(firstDue) == rtl::DateOf(saleDate));
    return cash && openReceivables != 0 ? 0 : 2;
}

bool RecipientIdentified(const TRecipient& r, bool nfce)
{
    const QString doc = OnlyDigits(r.CpfCnpj);
    // The two all-zero numbers are refused explicitly, so the answer does not depend on how the
    // validity check treats them.
    if (!FuncoesU::IsValidCpfCnpj(doc) || doc == QLatin1String("00000000000000") || doc == QLatin1String("00000000000"))
        return false;
    // A valid number is enough for an NF-e. An NFC-e also needs the postal code, the street and
    // one of the two district texts, since the address record is written together with the
    // document number.
    if (!nfce) return true;
    return !r.Cep.trimmed().isEmpty() && !r.CpfCnpj.trimmed().isEmpty() && !r.Endereco.trimmed().isEmpty() &&
           (!r.Bairro.trimmed().isEmpty() || !r.BairroNome.trimmed().isEmpty());
}

// The E record is written even for an unidentified recipient; the document number and address
// records follow only when RecipientIdentified accepts the row.
QStringList HeaderRecords(const TIdentification& id, const TIssuer& e, const TRecipient& r, bool nfce)
{
    QStringList out;
    out << QStringLiteral("NOTAFISCAL|1|");
    out << Rec(QStringLiteral("A"), {QStringLiteral("3.10"), QStringLiteral("NFe") + id.Key});
    // Day 0 of the date value is 30 December 1899, and the cast drops the time of day: 45000.75
    // becomes 2023-03-15. The record then carries a fixed hour.
    const QDate today = QDate(1899, 12, 30).addDays(qint64(id.Today));
    // The numeric code and the last field taken from the key, its check digit, are cut from the
    // same key as record A, so they cannot disagree with it.
    out << Rec(QStringLiteral("B"),
               {N(id.cUF),
                KeyNumericCode(id.Key),
                id.Nature,
                N(id.IndPag),
                N(id.Model),
                N(id.Series),
                N(id.Number),
                (today.year() > 0 && today.year() <= 9999 ? today.toString(Qt::ISODate)
                                                          : today.toString(QStringLiteral("yyyy-MM-dd"))) +
                    QStringLiteral(" 07:00:00"),
                QString(),
                id.Entrada ? QStringLiteral("0") : QStringLiteral("1"),
                QString(),
                N(IntOf(id.ContCodIbge)),
                QStringLiteral("1"),
                QStringLiteral("1"),
                id.Key.right(1),
                N(id.TpAmb),
                QStringLiteral("1"),
                QString(),
                QString(),
                QStringLiteral("0"),
                QStringLiteral("2.2.1"),
                QString(),
                QString()});
    if (!id.ReferencedKey.trimmed().isEmpty()) out << Rec(QStringLiteral("BA02"), {id.ReferencedKey.trimmed()});
    out << Rec(QStringLiteral("C"), {StripAccents(e.RazaoSocial), rvd::ParseText(StripAccents(e.Fantasia)),
                                     OnlyDigits(e.IE), QString(), OnlyDigits(e.IM), OnlyDigits(e.Cnae), e.Crt.left(1)});
    out << Rec(QStringLiteral("C02"), {e.Cnpj});
    // The issuer's number keeps digits alone: "123-A" gives "123" and "S/N" gives "SN". The
    // recipient's number below keeps its letters.
    const QString nr = OnlyDigits(e.Nr);
    out << Rec(QStringLiteral("C05"),
               {StripAccents(e.Endereco), nr.isEmpty() ? QStringLiteral("SN") : nr, StripAccents(e.Complemento),
                StripAccents(e.Bairro), N(IntOf(id.ContCodIbge)), StripAccents(e.Cidade), e.Estado, OnlyDigits(e.Cep),
                QStringLiteral("1058"), QStringLiteral("BRASIL"), OnlyDigits(e.Telefone)});
    const QString name = r.NomeRazao.trimmed().isEmpty() ? r.Fantasia : r.NomeRazao;
    out << Rec(QStringLiteral("E"),
               {rvd::ParseText(StripAccents(name).toUpper()), QString(),
                RecipientIE(r.TipoCliente, r.Produtor, r.RgIe, nfce), QString(), QString(), StripAccents(r.Email)});
    if (RecipientIdentified(r, nfce)) {
        out << Rec(r.TipoCliente == QStringLiteral("FÍSICA") ? QStringLiteral("E03") : QStringLiteral("E02"),
                   {r.CpfCnpj});
        // The choice is made on the digits, so a phone holding just punctuation falls back to the
        // mobile number.
        const QString phone = OnlyDigits(r.Telefone).isEmpty() ? OnlyDigits(r.Celular) : OnlyDigits(r.Telefone);
        const QString bairro = r.BairroNome.trimmed().isEmpty() ? r.Bairro : r.BairroNome;
        out << Rec(QStringLiteral("E05"),
                   {StripAccents(r.Endereco), r.Nr.trimmed().isEmpty() ? QStringLiteral("SN") : StripAccents(r.Nr),
                    StripAccents(r.Referencia), StripAccents(bairro), r.CodIbge.left(7), StripAccents(r.NomeMunicipio),
                    r.UF, OnlyDigits(r.Cep), r.CodPais.trimmed().isEmpty() ? QString() : N(r.CodPais.toInt()),
                    r.NomePais, phone});
    }
    return out;
}

// The invalid flag wins over a filled code. ItemRecords writes the NCM it receives unchanged, so
// this fallback has to be applied before that call.
QString ItemNcm(const QString& ncm, bool invalid)
{
    return ncm.trimmed().isEmpty() || invalid ? QStringLiteral("00000000") : ncm.trimmed();
}

QStringList ItemRecords(const TItemRecordInput& in, Currency& approxTax)
{
    QStringList out;
    out.reserve(16);
    const TItemValues& v = in.Values;
    out << Rec(QStringLiteral("H"), {N(in.Number), QString()});
    QString xProd = FuncoesU::ReplaceFirst(StripAccents(in.Servico), QStringLiteral("|"), QString()).left(120);
    const QString unit = in.Unidade.trimmed().isEmpty() ? QStringLiteral("UN") : in.Unidade.trimmed();
    // Barcode, unit, quantity and unit price appear twice, because the layout has separate
    // commercial and taxable fields and both get the same values here. Zero freight, insurance and
    // other expenses become blank fields.
    out << Rec(QStringLiteral("I"), {OnlyDigits(in.CodProduto),
                                     in.Barcode,
                                     xProd,
                                     in.Ncm,
                                     QString(),
                                     in.Cfop,
                                     unit,
                                     v.QCom,
                                     v.VUnCom,
                                     v.VProd,
                                     in.Barcode,
                                     unit,
                                     v.QCom,
                                     v.VUnCom,
                                     TxtMoneyOrBlank(in.Frete),
                                     TxtMoneyOrBlank(in.Seguro),
                                     v.VDesc,
                                     TxtMoneyOrBlank(in.Outras),
                                     QStringLiteral("1"),
                                     QString(),
                                     QString()});
    // Cleared first, so an item without approximate taxes does not leave the caller with the
    // previous item's amount.
    approxTax = Currency();
    if (in.ApproxTaxes) {
        const QString m = TxtNumber(QStringLiteral("#######0.00"), v.Product.ToDouble() * in.ApproxRate / 100);
        out << Rec(QStringLiteral("M"), {m});
        // Read back from the printed text so that a sum of these amounts agrees with the M
        // records. A product of 33.33 at 13.45% is 4.482885, printed and returned as 4.48.
        approxTax = Currency(TxtNumberValue(m));
    }
    out << Rec(QStringLiteral("N"));
    const TItemTaxRow& t = in.Tax;
    // Views of the codes at the head of the tax row's texts: no copy of each per item.
    const QStringView csosn = QStringView(t.Csosn).left(3).trimmed();
    // Compared below with two-digit codes, so the origin digit must not be in front: "060" would
    // miss the "60" case and end in N02.
    const QStringView cst = QStringView(t.Cst).left(3).trimmed();
    const QStringView orig = QStringView(t.Origem).left(1), modBC = QStringView(t.ModBC).left(1),
                      modBCST = QStringView(t.ModBCST).left(1);
    const QString zero = QStringLiteral("0.00");
    // This test must stay first, as the later branches would otherwise add a detail record. For a
    // substitute customer, CSOSN 2xx or 4xx, or CST 10, leaves the N record alone.
    if (in.ClienteSubstituto && (csosn.startsWith(QLatin1Char('2')) || csosn.startsWith(QLatin1Char('4')) ||
                                 cst.left(2) == QLatin1String("10"))) {
        // only the group
    } else if (csosn.isEmpty() && cst == QLatin1String("90")) {
        out << Rec(QStringLiteral("N10"),
                   {orig, cst, modBC, QString(), zero, zero, zero, modBCST, QString(), QString(), zero, zero, zero});
    } else if (csosn.isEmpty() && cst == QLatin1String("60")) {
        out << Rec(QStringLiteral("N08"), {orig, cst, QString(), QString()});
    } else if (csosn.isEmpty()) {
        out << Rec(QStringLiteral("N02"), {orig, cst, modBC, v.VProd, in.Icms.Rate, in.Icms.Value});
        // An internal rate of zero or less adds an empty O record after the ICMS detail.
        if (t.AliqDentro <= 0) out << QStringLiteral("O||||||");
    } else if (csosn == QLatin1String("500")) {
        out << Rec(QStringLiteral("N10g"), {orig, csosn, QString(), zero, zero});
    } else if (csosn == QLatin1String("101")) {
        // A rate that is no number ends the build, as the conversion does.
        const double rate = rtl::StrToFloat(in.CreditRateText.trimmed().replace(QLatin1Char('.'), QLatin1Char(',')));
        const QString mask = QStringLiteral("#################0.00");
        // The printed rate has two decimals, but the credit is computed from the rate as read. A
        // product of 200.00 at 1.25 gives "1.25" and "2.50".
        out << Rec(QStringLiteral("N10c"), {orig, csosn, TxtNumber(mask, Currency(rate)),
                                            TxtNumber(mask, v.Product.ToDouble() * rate / 100), QString()});
    } else {
        // Reached by CSOSN codes other than 500 and 101. A substitute customer's 102 is written as
        // 202; for other customers the code goes out unchanged.
        out << Rec(QStringLiteral("N10d"), {orig, in.ClienteSubstituto ? QStringView(u"202") : csosn});
    }
    if (!QStringView(t.CstIpi).trimmed().isEmpty()) out << Rec(QStringLiteral("O08"), {QStringView(t.CstIpi).left(2)});
    const QStringView code = QStringView(t.PisCofinsCst).left(2);
    // The default is reversed by the tax regime: without a CSOSN just code 08 takes the short
    // records, with one everything but 99 does. Code 49 is therefore short with CSOSN 102 and
    // detailed without a CSOSN.
    const bool simple = csosn.isEmpty() ? code == QLatin1String("08") : code != QLatin1String("99");
    if (simple) {
        out << Rec(QStringLiteral("Q")) << Rec(QStringLiteral("Q04"), {QString()}) << Rec(QStringLiteral("S"))
            << Rec(QStringLiteral("S04"), {QString()});
    } else if (csosn.isEmpty()) {
        out << Rec(QStringLiteral("Q")) << Rec(QStringLiteral("Q05"), {QString(), QString()})
            << QStringLiteral("Q10|0.0000|0.0000|") << Rec(QStringLiteral("S"))
            << Rec(QStringLiteral("S05"), {QString(), QString()}) << QStringLiteral("S09|0.0000|0.0000|");
    } else if (csosn == QLatin1String("101")) {
        // Q is the PIS group and S the COFINS group, and both take the same shape. CSOSN 101
        // differs from the case without CSOSN in printing 0.00 instead of a blank in Q05 and S05;
        // other CSOSN codes also replace Q10 and S09 with Q07 and S07.
        out << Rec(QStringLiteral("Q")) << Rec(QStringLiteral("Q05"), {QString(), zero})
            << QStringLiteral("Q10|0.0000|0.0000|") << Rec(QStringLiteral("S"))
            << Rec(QStringLiteral("S05"), {QString(), zero}) << QStringLiteral("S09|0.0000|0.0000|");
    } else {
        out << Rec(QStringLiteral("Q")) << Rec(QStringLiteral("Q05"), {QString(), zero})
            << QStringLiteral("Q07|0.00|0.00|") << Rec(QStringLiteral("S"))
            << Rec(QStringLiteral("S05"), {QString(), zero}) << QStringLiteral("S07|0.00|0.00|");
    }
    return out;
}

QStringList TotalRecords(const TTotalsInput& in)
{
    QStringList out;
    out << Rec(QStringLiteral("W"));
    // The net total arrives with the discount already taken off. Net 90.00 and discount 10.00 give
    // gross 100.00, and W02 subtracts the discount again to print 90.00.
    const Currency gross = in.Net + in.Discount;
    Currency vBC, vICMS, vProd = in.Products;
    const QString csosn = in.LastCsosn.trimmed();
    // The last item's CSOSN decides for the whole document: blank, 1xx and 2xx carry the ICMS
    // totals, while codes such as 500 leave base and tax at zero.
    const bool icmsCase = csosn.isEmpty() || csosn.startsWith(QLatin1Char('1')) || csosn.startsWith(QLatin1Char('2'));
    // Without a tax code on the last item, the product total is the gross and the ICMS totals stay
    // zero, whatever sums were passed in.
    if (in.LastCodImpostos.trimmed().isEmpty()) {
        vProd = gross;
    } else if (icmsCase) {
        vBC = in.IcmsBase;
        vICMS = in.Icms;
        // A substitution base mode of 4 replaces the summed products with the gross, though the
        // ICMS totals set above remain.
        if (in.LastModBCST.startsWith(QLatin1Char('4'))) vProd = gross;
    }
    const QString z = TxtNumber(kMoney, Currency());
    out << Rec(QStringLiteral("W02"), {TxtNumber(kMoney, vBC), TxtNumber(kMoney, vICMS), z, z, z,
                                       TxtNumber(kMoney, vProd), z, z, TxtNumber(kMoney, in.Discount), z, z, z, z, z,
                                       TxtNumber(kMoney, gross - in.Discount), TxtNumber(kMoney, in.Approx)});
    // Transport records belong to the NF-e alone, and X26 needs a volume count above zero; weights
    // print three decimals.
    if (!in.Nfce) {
        out << Rec(QStringLiteral("X"), {in.Frete.left(1)});
        if (in.VolumeQtde > 0) {
            const QString w = QStringLiteral("#############0.000");
            out << Rec(QStringLiteral("X26"), {N(in.VolumeQtde), in.VolumeEspecie, in.VolumeMarca, in.VolumeNumeracao,
                                               TxtNumber(w, in.PesoLiquido), TxtNumber(w, in.PesoBruto)});
        }
    }
    // Written even when the additional information is empty, unlike Z07, which needs a non-blank
    // justification.
    out << Rec(QStringLiteral("Z"), {QString(), in.InfCpl});
    if (!in.InfFisco.trimmed().isEmpty())
        out << Rec(QStringLiteral("Z07"), {QStringLiteral("JUSTIFICATIVA"), in.InfFisco});
    return out;
}

} // namespace issuing::sale
