/*
 * Builds the lines of the NFC-e text file, in which each line is a tag followed by fields closed
 * with "|". ReadNfeIni supplies the settings; the header, issuer, recipient and item functions
 * each turn a plain structure into a list of lines and keep no state between calls. An item's
 * Values, as LineValues computes them, must be filled before ItemLines prints them or AddItem sums
 * them. AddItem must have run for each item before TotalLines prints the TTotals they share. Tags
 * and field positions are the format itself, so an unused field stays in place as an empty string.
 */
#include "programs/fila/NfceText.h"

#include "core/Funcoes/FuncoesU.h"
#include "core/Funcoes/IniFiscal.h"
#include "fiscal/issuing/dmNFEU.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <QDir>
#include <QFileInfo>

namespace fila {

const QString kNoAmbienteMessage = QStringLiteral("NFC-E NÃO EMITIDA: AMBIENTE NÃO CONFIGURADO EM NFE.INI");

namespace {

const QString kZero = QStringLiteral("0.00");

// Every field of a line as the layout can carry it: one line, its fields split by "|", so a line
// break, NUL or other control character becomes a blank and a "|" goes, whatever field it is in.
QString Field(const QString& text) { return rvd::ControlsToBlanks(NoPipe(text)); }

// The last field is closed with a "|" too, so an empty trailing field still counts: tag "E02" with
// the one field "123" gives "E02|123|". Fields are cleaned here whatever the caller did before;
// the tag is not.
QString Line(const QString& tag, const QStringList& fields)
{
    QString out = tag + QLatin1Char('|');
    for (const QString& f : fields) out += Field(f) + QLatin1Char('|');
    return out;
}

QString Money(const char* mask, rtl::Currency value) { return rtl::FormatCurr(QLatin1String(mask), value); }

// A municipality code as the layout takes it: its first 7 digits as a number; a stray character
// (a "|" typed into the code) is no digit of it.
QString Municipio(const QString& codIbge)
{
    // The cut comes before the conversion, so "3550308-9" gives 3550308. Passing through a number
    // drops leading zeros, and a code without digits stays an empty field instead of becoming "0".
    const QString code = FuncoesU::OnlyDigits(codIbge).left(7);
    return code.isEmpty() ? QString() : QString::number(code.toLongLong());
}

} // namespace

// ---- nfe.ini ---------------------------------------------------------------------------------

QString NfeIniPath(const QString& workingFolder) { return FuncoesU::IniFiscalPath(workingFolder, 0); }

TNfeIni ReadNfeIni(const QString& fileName)
{
    TNfeIni out;
    out.Exists = QFileInfo::exists(fileName);
    if (!out.Exists) {
        // Even without a file the identifier goes through IdCSCText, so a missing file and an
        // empty setting give the same text.
        out.IdCSC = issuing::IdCSCText(QString());
        return out;
    }
    const FuncoesU::TIniFiscal s = FuncoesU::ReadIniFiscal(fileName);
    const rtl::TIniFile ini(fileName);
    out.NumSerie = s.CertificadoNumSerie;
    out.UF = s.UF.trimmed();
    // Taken from the raw text of the key, not from the parsed Ambiente: an absent or blank key
    // counts as not set, whatever number Ambiente then holds.
    out.AmbienteSet =
        !ini.ReadString(QStringLiteral("WebService"), QStringLiteral("Ambiente"), QString()).trimmed().isEmpty();
    out.Ambiente = s.Ambiente;
    out.Visualizar = s.Visualizar;
    out.ProxyHost = s.ProxyHost;
    out.ProxyPorta = s.ProxyPorta;
    out.ProxyUser = s.ProxyUser;
    out.ProxyPass = s.ProxyPass;
    out.Token = s.NfceToken;
    out.IdCSC = issuing::IdCSCText(s.NfceID);
    return out;
}

int TpAmb(int ambiente) { return issuing::AmbienteCodigo(ambiente); }

// ---- Header values ---------------------------------------------------------------------------

int NfceNumber(int sequencia, int duplicidade) { return sequencia + 1 + duplicidade; }

QString NatOp(const QString& naturezaCfop, bool estorno)
{
    // A reversal has its own fixed nature, so the CFOP's text is ignored.
    if (estorno) return QStringLiteral("999 Estorno de NF-e não cancelada no prazo legal").toUpper();
    QString text = FuncoesU::StripAccents(naturezaCfop).toUpper();
    // The result never passes 60 characters: a text of exactly 60 stays whole, one of 61 keeps its
    // first 57 and gets three dots.
    if (text.size() > 60) text = text.left(57) + QStringLiteral("...");
    return text;
}

// Gives 0 for payment at sight and 2 for the other cases; 1 is never returned. The first test that
// matches decides, so a sale without instalments is 2 even when its form is "À VISTA". Past the
// early cases the receivables decide: three instalments with one unpaid give 2, the same three all
// paid give 0.
int IndPag(int nrParcelas, const QString& formaPagamento, bool firstDueOnSaleDay, int unpaidReceivables)
{
    if (nrParcelas == 0) return 2;
    if (formaPagamento == QStringLiteral("À VISTA")) return 0;
    if (nrParcelas == 1 && firstDueOnSaleDay) return 0;
    return unpaidReceivables > 0 ? 2 : 0;
}

// ---- Text cleaning ---------------------------------------------------------------------------

QString XmlRefs(const QString& text)
{
    // One pass over the source text, so the ampersand of an inserted reference is not escaped
    // again. Calling this twice on the same text would escape it twice, and the result can be
    // longer than the input, so any length limit has to be applied before.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '\'': out += QStringLiteral("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}

// The bar is removed, not replaced by a blank: "A|B" gives "AB". A second pass changes nothing, so
// text cleaned here can go through Line again.
QString NoPipe(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char('|'));
    return out;
}

QString Clean(const QString& text) { return NoPipe(FuncoesU::StripAccents(text)); }

// ---- Recipient -------------------------------------------------------------------------------

bool RecipientIdentified(const TRecipient& r)
{
    // Length is judged on the digits alone, so a punctuated CPF (11) or CNPJ (14) passes.
    const QString digits = FuncoesU::OnlyDigits(r.CpfCnpj);
    if (digits.size() != 11 && digits.size() != 14) return false;
    // All zeros satisfy the check-digit arithmetic, since every weighted sum is 0, so they are
    // turned away by a test of their own.
    if (digits == QString(14, QLatin1Char('0')) || digits == QString(11, QLatin1Char('0'))) return false;
    if (!FuncoesU::IsValidCpfCnpj(digits)) return false;
    // A valid number is not enough: with the CEP, street or district blank the recipient counts as
    // unidentified, and RecipientLines then leaves out both the document line and the address
    // line.
    for (const QString* field : {&r.Cep, &r.CpfCnpj, &r.Endereco, &r.Bairro})
        if (field->trimmed().isEmpty()) return false;
    return true;
}

QStringList RecipientLines(const TRecipient& r)
{
    const QString name = r.NomeRazao.trimmed().isEmpty() ? r.Fantasia : r.NomeRazao;
    // The order of the calls matters: upper case comes before XmlRefs, or the names of the
    // references would be capitalised too.
    QStringList lines{
        Line(QStringLiteral("E"), {XmlRefs(Clean(name).toUpper()), QString(), QString(), Clean(r.Email)})};
    if (!RecipientIdentified(r)) return lines;
    const bool person = r.TipoCliente.trimmed().toUpper() == QStringLiteral("FÍSICA");
    lines << Line(person ? QStringLiteral("E03") : QStringLiteral("E02"), {NoPipe(r.CpfCnpj)});
    bool ok = false;
    // Through a number, "01058" becomes "1058"; text that is no number leaves the country code
    // empty, not 0.
    const int pais = r.CodPais.trimmed().toInt(&ok);
    QString phone = FuncoesU::OnlyDigits(r.Telefone);
    // The mobile number stands in only when the telephone holds no digit at all.
    if (phone.isEmpty()) phone = FuncoesU::OnlyDigits(r.Celular);
    lines << Line(QStringLiteral("E05"),
                  {Clean(r.Endereco), r.Nr.trimmed().isEmpty() ? QStringLiteral("SN") : Clean(r.Nr),
                   Clean(r.Referencia), Clean(r.Bairro), Municipio(r.CodIbge), Clean(r.Municipio), NoPipe(r.UF),
                   FuncoesU::OnlyDigits(r.Cep), ok ? QString::number(pais) : QString(), Clean(r.NomePais), phone});
    return lines;
}

// ---- Issuer ----------------------------------------------------------------------------------

QStringList IssuerLines(const TIssuer& e)
{
    // Only the digits of the issuer's street number are kept: "123-A" gives "123", and a text
    // without digits gives "SN". The recipient's number, by contrast, keeps its letters.
    const QString nr = FuncoesU::OnlyDigits(e.Nr);
    return {Line(QStringLiteral("C"),
                 {Clean(e.RazaoSocial), XmlRefs(Clean(e.Fantasia)), FuncoesU::OnlyDigits(e.IE), QString(),
                  FuncoesU::OnlyDigits(e.IM), FuncoesU::OnlyDigits(e.Cnae), e.Crt.trimmed().left(1)}),
            Line(QStringLiteral("C02"), {NoPipe(e.Cnpj)}),
            Line(QStringLiteral("C05"),
                 {Clean(e.Endereco), nr.isEmpty() ? QStringLiteral("SN") : nr, Clean(e.Complemento), Clean(e.Bairro),
                  Municipio(e.CodIbge), Clean(e.Cidade), NoPipe(e.Estado), FuncoesU::OnlyDigits(e.Cep),
                  QStringLiteral("1058"), QStringLiteral("BRASIL"), FuncoesU::OnlyDigits(e.Telefone)})};
}

// ---- Header lines ----------------------------------------------------------------------------

// The key's numeric code: the 8 digits before its check digit (39 to 46 of the "NFe" id).
QString CNFText(const QString& chave) { return chave.mid(35, 8); }

QStringList HeaderLines(const THeader& h)
{
    QStringList lines{QStringLiteral("NOTAFISCAL|1"), Line(QStringLiteral("A"), {QStringLiteral("2.00"), h.Chave})};
    // Fields go by position, so adding or dropping one shifts those after it. Chave must be the
    // bare 44-digit key: CNFText takes its digits 36 to 43 and right(1) the 44th, the check digit.
    // With "NFe" in front, the numeric code would be cut three places off.
    lines << Line(QStringLiteral("B"), {QString::number(h.cUF),
                                        CNFText(h.Chave),
                                        NoPipe(h.natOp),
                                        QString::number(h.indPag),
                                        QStringLiteral("65"),
                                        QString::number(h.Serie),
                                        QString::number(h.nNF),
                                        rtl::FormatDateTime(QStringLiteral("yyyy-mm-dd"), h.Emissao),
                                        QString(),
                                        QString(),
                                        QStringLiteral("1"),
                                        Municipio(h.CodIbge),
                                        QStringLiteral("1"),
                                        QStringLiteral("1"),
                                        h.Chave.right(1),
                                        QString::number(h.tpAmb),
                                        QStringLiteral("1"),
                                        QStringLiteral("0"),
                                        QStringLiteral("3.1"),
                                        QString(),
                                        QString()});
    if (!h.ChaveReferenciada.trimmed().isEmpty())
        lines << Line(QStringLiteral("B13"), {NoPipe(h.ChaveReferenciada.trimmed())});
    return lines;
}

// ---- Items -----------------------------------------------------------------------------------

bool ItemCandidate(const QString& tipoVendaItem, const QString& prodTipoItem, const QString& codProduto)
{
    // A blank sale type counts as a product. The product's own type is tested as well, so a
    // service is refused even on a row typed "PRODUTO".
    const QString tipo = tipoVendaItem.trimmed();
    return (tipo.isEmpty() || tipo == QStringLiteral("PRODUTO")) &&
           prodTipoItem.trimmed() != QStringLiteral("SERVIÇO") && !codProduto.trimmed().isEmpty();
}

bool NcmMissing(const QString& semNcm, const QString& ncm)
{
    // Eight zeros count as no NCM, as a blank does. Only the flag "N" makes the lack matter; with
    // any other flag, blank included, the answer is false.
    const QString n = ncm.trimmed();
    return semNcm.trimmed() == QStringLiteral("N") && (n.isEmpty() || n == QStringLiteral("00000000"));
}

// Decides which quantity, gross value and discount of a row are declared. The tests run from the
// widest case to the narrowest: everything is declared, the row is no outgoing one, no fiscal
// stock is left, stock covers part of the quantity, stock covers all of it. SaleCpf lifts both
// stock limits.
TDeclaration Declare(const TDeclareInput& in)
{
    TDeclaration d;
    // Without the fiscal restriction the row's stored gross value is used as it is; the stock
    // cases further down recompute it from the unit price.
    if (!in.FiscalOnly) {
        d.Write = true;
        d.Columns = {in.Qtde, in.VlBruto, in.Desconto};
        return d;
    }
    if (!in.Saida) {
        d.Columns = in.Current;
        return d;
    }
    if (in.EstoqueFiscal <= 0 && !in.SaleCpf) {
        d.Outcome = TDeclare::LeftOut;
        d.Columns = in.Current;
        return d;
    }
    d.Write = true;
    // Only the part in stock is declared, with its share of the discount. Quantity 10, stock 4,
    // unit price 5.00 and discount 3.00 give 4, 20.00 and 3.00 / 10 * 4 = 1.20.
    if (in.Qtde > in.EstoqueFiscal && !in.SaleCpf) {
        const double stock = in.EstoqueFiscal;
        d.Columns = {stock, stock * in.VlUnit,
                     in.Qtde != 0 ? rtl::RoundDecimals(in.Desconto / in.Qtde * stock, 2) : 0.0};
    } else {
        d.Columns = {in.Qtde, in.Qtde * in.VlUnit, in.Desconto};
    }
    return d;
}

// A negative discount is an increase. Price 10, quantity 3 and discount -1 give a unit price of
// 10.3333333333 and a Prod of 31.00; the list gross is 30.00, the 1.00 over it equals the
// increase, so Discount is 0. With a quantity of zero or less the increase is not spread, which
// avoids the division.
TLineValues LineValues(double vlUnit, double quantity, double discount)
{
    static const QString kTen = QStringLiteral("#####################0.0000000000");
    TLineValues v;
    v.qCom = rtl::FormatFloat(QStringLiteral("###############0.0000"), quantity);
    // An increase is the line's, as a discount is: each unit takes its share of it.
    const double unit = rtl::RoundDecimals(discount >= 0 || quantity <= 0 ? vlUnit : vlUnit - discount / quantity, 10);
    v.vUnCom = rtl::FormatFloat(kTen, unit);
    // Prod is computed from the unit price already rounded to ten decimals, the one printed in
    // vUnCom, and not from vlUnit.
    v.Prod = rtl::Currency(rtl::RoundDecimals(unit * quantity, 2));
    v.vProd = Money("#############0.00", v.Prod);
    if (discount >= 0) {
        v.Discount = rtl::Currency(discount);
        const QString desc = rtl::FormatFloat(QStringLiteral("#############0.00"), discount);
        // A discount that rounds to 0.00 leaves the field blank. The branch for an increase always
        // fills it, with ten decimals.
        v.vDesc = rtl::RoundCents(v.Discount) == rtl::Currency() ? QString() : desc;
    } else {
        // An increase: the unit price takes it; what rounding leaves over is a discount.
        const rtl::Currency listGross(rtl::RoundDecimals(rtl::RoundDecimals(vlUnit, 10) * quantity, 2));
        const rtl::Currency over = v.Prod - listGross;
        v.Discount = over > rtl::Currency(-discount) ? over + rtl::Currency(discount) : rtl::Currency();
        v.vDesc = rtl::FormatFloat(kTen, v.Discount.ToDouble());
    }
    // Starts from the unrounded product instead of Prod, so rounding to cents happens once, after
    // the discount is taken off.
    v.Net = rtl::Currency(rtl::RoundDecimals(unit * quantity - v.Discount.ToDouble(), 2));
    return v;
}

// ItemLines prints these texts and AddItem sums Value, so the item's line and the totals rest on
// one calculation. Value is the amount rounded to cents: 18 % of a Prod of 50.00 gives 9.00.
TItemIcms ItemIcms(const TItem& item)
{
    TItemIcms out;
    // An item with a CSOSN carries no ICMS of its own: both texts are "0" and Value keeps its
    // initial state.
    if (!item.Csosn.trimmed().isEmpty()) {
        out.pICMS = out.vICMS = QStringLiteral("0");
        return out;
    }
    const double rate = item.CustomerInState ? item.AliqDentro : item.AliqFora;
    out.pICMS = rtl::FormatFloat(QStringLiteral("#######0.00"), rate);
    const double value = rate / 100.0 * item.Values.Prod.ToDouble();
    out.vICMS = rtl::FormatFloat(QStringLiteral("#################0.00"), value);
    out.Value = rtl::Currency(rtl::RoundDecimals(value, 2));
    return out;
}

// A flat 18.45 % of the gross value: 100.00 gives 18.45. It is rounded per item, and AddItem sums
// the rounded amounts, so the total in W02 equals the sum of the M lines.
rtl::Currency TotTrib(rtl::Currency vProd) { return rtl::RoundCents(vProd * rtl::Currency(0.1845)); }

QStringList ItemLines(const TItem& item)
{
    // A blank or invalid barcode becomes "SEM GTIN". The same value fills both barcode fields of
    // line I, just as unit, quantity and price appear there twice.
    const QString cEAN =
        FuncoesU::IsValidGtin(item.CodBarras.trimmed()) ? item.CodBarras.trimmed() : QStringLiteral("SEM GTIN");
    const QString ncm =
        item.Ncm.trimmed().isEmpty() || item.NcmInvalido ? QStringLiteral("00000000") : item.Ncm.trimmed();
    // ExTipiSet tells an absent exception from number 0: absent leaves the field empty, 0 prints
    // "00" and 5 prints "05".
    const QString exTipi = item.ExTipiSet ? rtl::FormatFloat(QStringLiteral("00"), item.ExTipi.toInt()) : QString();
    const QString uCom = item.Unidade.trimmed().isEmpty() ? QStringLiteral("UN") : NoPipe(item.Unidade.trimmed());
    // Cut to 30 characters after the cleaning, so removed bars do not use up the limit.
    const QString xProd = Clean(item.Servico).left(30);
    const TLineValues& v = item.Values;
    // For optional amounts: one that rounds to 0.00 is written as an empty field.
    auto blankZero = [](rtl::Currency c) {
        return rtl::RoundCents(c) == rtl::Currency() ? QString() : Money("#############0.00", c);
    };
    QStringList lines{Line(QStringLiteral("H"), {QString::number(item.nItem), QString()})};
    lines << Line(QStringLiteral("I"), {FuncoesU::OnlyDigits(item.CodProduto),
                                        cEAN,
                                        xProd,
                                        NoPipe(ncm),
                                        exTipi,
                                        FuncoesU::OnlyDigits(item.CodCfop),
                                        uCom,
                                        v.qCom,
                                        v.vUnCom,
                                        v.vProd,
                                        cEAN,
                                        uCom,
                                        v.qCom,
                                        v.vUnCom,
                                        blankZero(item.Frete),
                                        QString(),
                                        v.vDesc,
                                        blankZero(item.Outras),
                                        QStringLiteral("1"),
                                        QString(),
                                        QString(),
                                        QString()});
    lines << Line(QStringLiteral("M"), {Money("#######0.00", TotTrib(v.Prod))});
    lines << QStringLiteral("N|");

    const QString orig = item.Origem.trimmed().left(1);
    const QString csosn = item.Csosn.trimmed().left(3);
    const QString cst = item.Cst.trimmed().left(3);
    const QString modBC = item.ModBC.trimmed().left(1);
    const QString modBCST = item.ModBCST.trimmed().left(1);
    const TItemIcms icms = ItemIcms(item);
    bool n02 = false;
    // Exactly one ICMS line is written per item. A CSOSN takes precedence, and the CST is looked
    // at only when there is none; a CST other than 90 and 60 falls to N02, the one line here that
    // carries the calculated tax.
    if (csosn == QStringLiteral("500")) {
        lines << Line(QStringLiteral("N10g"), {orig, csosn, QString(), kZero, kZero});
    } else if (csosn == QStringLiteral("101")) {
        // The rate is rounded before it is applied, so the printed credit follows from the printed
        // rate: 200.00 at 1.25 gives 2.50.
        const rtl::Currency rate = rtl::RoundCents(item.PCredSN);
        const rtl::Currency credit = rtl::RoundCents(v.Prod * rate / rtl::Currency(100));
        lines << Line(QStringLiteral("N10c"),
                      {orig, csosn, Money("#####0.00", rate), Money("#####0.00", credit), QString()});
    } else if (!csosn.isEmpty()) {
        // For a substitute customer, 202 replaces the item's own code; codes 500 and 101 have been
        // dealt with above and are not affected.
        lines << Line(QStringLiteral("N10d"), {orig, item.CliSubstituto ? QStringLiteral("202") : csosn});
    } else if (cst == QStringLiteral("90")) {
        lines << Line(QStringLiteral("N10"), {orig, cst, modBC, QString(), kZero, kZero, kZero, modBCST, QString(),
                                              QString(), kZero, kZero, kZero});
    } else if (cst == QStringLiteral("60")) {
        lines << Line(QStringLiteral("N08"), {orig, cst, QString(), QString(), QString()});
    } else {
        lines << Line(QStringLiteral("N02"), {orig, cst, modBC, v.vProd, icms.pICMS, icms.vICMS});
        n02 = true;
    }
    // The empty O line goes only with an N02 line, which is why the branch taken is remembered.
    if (n02 && item.AliqDentro <= 0) lines << QStringLiteral("O||||||");
    if (!item.CstIpi.trimmed().isEmpty()) lines << Line(QStringLiteral("O08"), {item.CstIpi.trimmed().left(2)});
    return lines;
}

// ---- Totals ----------------------------------------------------------------------------------

void AddItem(TTotals& totals, const TItem& item)
{
    totals.Net += item.Values.Net;
    totals.Discount += item.Values.Discount;
    const TItemIcms icms = ItemIcms(item);
    // The base grows only together with a tax amount, so an item whose ICMS is zero, such as one
    // with a CSOSN, adds nothing to either total.
    if (icms.Value > rtl::Currency()) {
        totals.IcmsBase += item.Values.Prod;
        totals.Icms += icms.Value;
    }
    totals.TotTrib += TotTrib(item.Values.Prod);
    ++totals.Items;
}

QStringList TotalLines(const TTotals& t)
{
    // The sums are kept in any case; without IcmsTotals they are printed as 0.00.
    const QString vBC = t.IcmsTotals ? Money("#######0.00", t.IcmsBase) : kZero;
    const QString vICMS = t.IcmsTotals ? Money("#######0.00", t.Icms) : kZero;
    // The gross total is rebuilt as net plus discount, so gross less discount always equals the
    // net printed: 95.00 and 5.00 give 100.00.
    QStringList lines{
        QStringLiteral("W|"),
        Line(QStringLiteral("W02"), {vBC, vICMS, kZero, kZero, Money("#############0.00", t.Net + t.Discount), kZero,
                                     kZero, Money("###############0.00", t.Discount), kZero, kZero, kZero, kZero, kZero,
                                     Money("#############0.00", t.Net), Money("#######0.00", t.TotTrib)})};
    if (!t.InfFisco.trimmed().isEmpty())
        lines << Line(QStringLiteral("Z07"), {QStringLiteral("JUSTIFICATIVA"), NoPipe(t.InfFisco)});
    return lines;
}

QString TextFileName(const QString& folder, int number, rtl::TDateTime now)
{
    // Trailing separators go first, so the folder may be given with or without one and the name
    // still gets exactly one backslash.
    QString base = folder.trimmed();
    while (base.endsWith(QLatin1Char('\\')) || base.endsWith(QLatin1Char('/'))) base.chop(1);
    // In this mask "nn" is the minutes, and underscores stand where Windows allows no colon:
    // number 123 at 14:05:09 ends in "NF-123-14_05_09.TXT". The name holds no date, so it can
    // recur on another day at the same time.
    return base + QStringLiteral("\\NF-") + QString::number(number) + QLatin1Char('-') +
           rtl::FormatDateTime(QStringLiteral("hh_nn_ss"), now) + QStringLiteral(".TXT");
}

} // namespace fila
