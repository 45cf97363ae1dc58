/*
 * Turns invoice data and print options into plain structs of texts, flags, widths and heights, and
 * draws nothing. Text measuring comes in as callbacks, so the font and splitting rules hold no
 * printer code. The functions keep no state of their own, but SetItemHeaderCaptions may switch off
 * ImprimeTotalLiquido on the report object, and ItemCells reads that option. The headers therefore
 * have to be settled before the item rows are filled, or captions and values may disagree.
 */
#include "fiscal/prints/DANFeRLRetratoRules.h"

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <algorithm>

namespace dfe::danfe {

namespace {

bool In(int v, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), v) != list.end(); }
bool Cancelled(int cStat) { return In(cStat, {101, 135, 151, 155}); }
bool Denied(int cStat) { return In(cStat, {110, 205, 301, 302}); }
bool NormalGroup(TdfeTipoEmissao t) { return In(t, {teNormal, teSCAN, teSVCAN, teSVCRS, teSVCSP}); }

// A zero date means none was given and yields an empty text instead of the calendar's base date.
QString DataHora(rtl::TDateTime d)
{
    return d == 0 ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), d);
}

QString MoneyText(const rtl::Currency& v) { return rvd::FormatFloatBr(v.ToDouble()); }

} // namespace

// The cancelada flag outranks the answer code throughout. The texts for the answer are settled
// first, then the emission type fills the protocol box and may override the contingency defaults
// set just before it.
TStatusTexts StatusTexts(const nfe::TNFe& nfe, bool cancelada, const QString& protocolo, const QString& contingencyCode)
{
    TStatusTexts s;
    const int cStat = nfe.procNFe.cStat;
    const TdfeTipoEmissao tpEmis = nfe.Ide.tpEmis;
    const bool semResposta = cStat < 1;
    const bool normalOuScan = tpEmis == teNormal || tpEmis == teSCAN;

    if (cancelada) s.Banner = QStringLiteral("NF-e CANCELADA");
    else if (Denied(cStat)) s.Banner = QStringLiteral("NF-e DENEGADA");

    // The first match wins, so a cancelled document never reads as unsent. Code 100 leaves the
    // text empty, and a code outside the known groups shows the answer's own reason text.
    if (cancelada) s.StatusText = QStringLiteral("NF-e CANCELADA");
    else if (semResposta) s.StatusText = normalOuScan ? QStringLiteral("NF-E NÃO ENVIADA PARA SEFAZ") : QString();
    else if (cStat == 100) s.StatusText.clear();
    else if (Cancelled(cStat)) s.StatusText = QStringLiteral("NF-e CANCELADA");
    else if (Denied(cStat)) s.StatusText = QStringLiteral("NF-e DENEGADA");
    else s.StatusText = nfe.procNFe.xMotivo;

    // A document without an answer still shows its contingency data; an answer outside the known
    // outcomes shows no protocol.
    if (!cancelada &&
        ((semResposta && normalOuScan) || (!semResposta && cStat != 100 && !Cancelled(cStat) && !Denied(cStat))))
        s.ProtocolLine = false;

    s.ProtocolCaption = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO");
    s.SecondBarcode = tpEmis == teContingencia || tpEmis == teFSDA;
    // A starting value for every type but teNormal; the teDPEC branch below decides it again from
    // the protocol number.
    s.ContingencyBand = tpEmis != teNormal;
    if (s.ContingencyBand)
        s.ContingencyNotice = QStringLiteral("DANFE em Contingência - Impresso em decorrência de problemas técnicos");
    // With neither a protocol number nor a date this is a lone blank, not an empty text, so
    // isEmpty() on it is false.
    const QString autorizacao = nfe.procNFe.nProt + u' ' + DataHora(nfe.procNFe.dhRecbto);
    if (tpEmis == teContingencia || tpEmis == teFSDA) {
        s.ProtocolCaption = QStringLiteral("DADOS DA NF-E");
        // The barcode takes the code as it came, while the readable field gets it through
        // FormatAccessKey.
        s.SecondBarcodeText = contingencyCode;
        s.ProtocolValue = FormatAccessKey(contingencyCode);
    } else if (tpEmis == teDPEC) {
        s.Notices[0] = s.Notices[1] = true;
        // The band stays only while the document has no protocol number. Once one is there, the
        // notice is cleared and the box shows number and date like a normal authorisation.
        s.ContingencyBand = nfe.procNFe.nProt.isEmpty();
        if (s.ContingencyBand) {
            s.ContingencyNotice = QStringLiteral(
                "DANFE impresso em contingência - DPEC regularmente recebida pela Receita Federal do Brasil");
            s.ProtocolCaption = QStringLiteral("NÚMERO DE REGISTRO DO EPEC");
            if (!protocolo.isEmpty()) s.ProtocolValue = protocolo;
        } else {
            s.ContingencyNotice.clear();
            s.ProtocolValue = autorizacao;
        }
    } else if (NormalGroup(tpEmis)) {
        const bool answered = cStat > 0;
        s.Notices[0] = s.Notices[1] = s.Notices[2] = answered;
        // A protocol text handed in by the caller takes precedence over the one built from the
        // answer.
        s.ProtocolValue = protocolo.isEmpty() ? autorizacao : protocolo;
        // The protocol of a cancelled or denied document says so.
        if (cancelada || Cancelled(cStat))
            s.ProtocolCaption = QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO");
        else if (Denied(cStat)) s.ProtocolCaption = QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO");
    }
    // Both the entry time and the justification must be present, whatever the emission type; one
    // alone prints nothing.
    if (nfe.Ide.dhCont > 0 && !nfe.Ide.xJust.isEmpty())
        s.ContingencyLine = QStringLiteral("Data / Hora da entrada em contingência: ") + DataHora(nfe.Ide.dhCont) +
                            QStringLiteral(" Motivo contingência: ") + nfe.Ide.xJust;
    return s;
}

// Zeros pad to nine digits, so 1234 gives "Nº 000001234"; a longer number is kept whole, not cut.
QString NumeroTexto(int nNF) { return QStringLiteral("Nº ") + QString::number(nNF).rightJustified(9, u'0'); }
QString SerieTexto(int serie) { return QStringLiteral("SÉRIE ") + QString::number(serie).rightJustified(3, u'0'); }
QString PaginaTexto(int page, int lastPage)
{
    return QStringLiteral("FL. ") + QString::number(page) + u'/' + QString::number(lastPage);
}

QString DataSaida(const nfe::TNFe& nfe)
{
    return nfe.Ide.dSaiEnt == 0 ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), nfe.Ide.dSaiEnt);
}

QString HoraSaida(const nfe::TNFe& nfe)
{
    // Version 2.0 reads the time from its own field; the other versions take it from the time part
    // of dSaiEnt.
    if (nfe.infNFe.Versao() == 2.0)
        return nfe.Ide.hSaiEnt == 0 ? QString() : rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), nfe.Ide.hSaiEnt);
    // The remainder may also fall just short of the next midnight: 86399.99 seconds round to
    // 86400, and 86400 % 86400 is 0, so the time stays blank. An exit at exactly midnight
    // therefore prints no time either.
    const rtl::TDateTime t = rtl::TimeOf(nfe.Ide.dSaiEnt);
    // Whole seconds: a stored midnight may carry a rounding remainder.
    if (nfe.Ide.dSaiEnt == 0 || qRound64(t * 86400.0) % 86400 == 0) return QString();
    return rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), nfe.Ide.dSaiEnt);
}

// Each frame is its rows of height L plus a little for lines, and each titled band adds the title,
// one unit and two below. With L = 20, a title of 10 and three volumes of label height 8, the
// transport frame is 61 + 2 * 8 = 77 and its band 11 + 77 + 2 = 90.
TRowHeights RowHeights(int L, int titleHeight, int volumes, int volumeLabelHeight)
{
    TRowHeights r{};
    r.IssuerGridFrame = 2 * L + 1;
    r.IssuerBand = r.IssuerGridFrame + 117 + 2;
    const int frameTop = titleHeight + 1;
    r.RecipientFrame = 3 * L + 2;
    r.RecipientBand = frameTop + r.RecipientFrame + 2;
    r.InvoiceFrame = L + 1;
    r.InvoiceBand = frameTop + r.InvoiceFrame + 2;
    r.TaxFrame = 2 * L + 1;
    r.TaxBand = frameTop + r.TaxFrame + 2;
    r.TaxTotalBackground = L - 1;
    // The first volume is already within the three rows, so zero and one volume give the same
    // height.
    r.TransportFrame = 3 * L + 1 + std::max(0, volumes - 1) * volumeLabelHeight;
    r.TransportBand = frameTop + r.TransportFrame + 2;
    return r;
}

int DuplicateRows(int duplicates)
{
    // Negative counts become zero and those beyond the slots are cut off. Adding 3 before dividing
    // rounds up to rows of four, and an empty list still keeps one row.
    const int n = std::clamp(duplicates, 0, kDuplicateSlots);
    return std::max(1, (n + 3) / 4);
}
// Two rows give a frame of 27 + 13 = 40 and a band of 57.
int DuplicateFrameHeight(int duplicates) { return 27 + 13 * (DuplicateRows(duplicates) - 1); }
int DuplicateBandHeight(int duplicates) { return DuplicateFrameHeight(duplicates) + 17; }

// Six columns are returned in both cases, so indexes stay fixed; index 4 is the optional one. With
// it the dividers are 0, 112, 228, 344, 460, 573; without it 0, 141, 285, 429, 573, 573.
std::vector<TTaxColumn> TaxRowColumns(bool withTotTrib)
{
    // Dividers from the right: the last one (before the products' total) stays at 573.
    std::vector<int> dividers(6, 0);
    dividers[5] = 573;
    if (withTotTrib) {
        dividers[4] = 460;
        for (int i = 3; i >= 1; --i) dividers[i] = dividers[i + 1] - 116;
    } else {
        dividers[4] = 573; // hidden column
        dividers[3] = 573 - 144;
        for (int i = 2; i >= 1; --i) dividers[i] = dividers[i + 1] - 144;
    }
    std::vector<TTaxColumn> out(6);
    for (int i = 0; i < 6; ++i) {
        TTaxColumn& c = out[size_t(i)];
        // Callers must heed this flag: the hidden column shares its divider with the last one, and
        // its width works out at 573 - 573 - 1 - 10 = -11.
        c.Visible = withTotTrib || i != 4;
        c.Divider = dividers[size_t(i)];
        c.CaptionLeft = c.Divider + 3;
        c.ValueLeft = c.Divider + 7;
        // The right edge of the row, used by the last column: 740 - 573 - 1 - 10 = 156.
        int next = 740;
        for (int j = i + 1; j < 6; ++j)
            if (withTotTrib || j != 4) {
                next = dividers[size_t(j)];
                break;
            }
        // A divider takes one unit of the column it starts.
        c.ValueWidth = (i == 0 ? dividers[1] : next - c.Divider - 1) - 10;
    }
    return out;
}

// Works on a copy of the font. Pass the design font, not an earlier result: except for tagValor,
// whose size is set afresh, Courier's reduction would add up with each call.
TFontRuleResult ApplyFontRule(TQRFont font, int tag, const TFonte& fonte)
{
    TFontRuleResult r;
    // Must come before the font name is chosen, since Courier takes one point off the size set
    // here: 10 ends up as 9.
    if (tag == tagValor) {
        font.Bold = fonte.Negrito;
        font.Italic = font.Underline = font.StrikeOut = false;
        font.Size = fonte.TamanhoFonteDemaisCampos;
    }
    switch (fonte.Nome) {
    case nfCourierNew:
        font.Name = QStringLiteral("Courier New");
        if (tag == tagOutros || tag == tagValor || tag == tagConsulta || tag == tagItem) font.Size -= 1;
        if (tag == tagItem) r.TopDelta = -1;
        break;
    case nfArial:
        // Memos keep their own font here and under Times New Roman; Courier New replaces it
        // everywhere.
        if (tag != tagMemo) font.Name = QStringLiteral("Arial");
        break;
    case nfTimesNewRoman:
        if (tag != tagMemo) font.Name = QStringLiteral("Times New Roman");
        break;
    }
    r.Font = font;
    return r;
}

double ValueFieldWidth(double measured, bool leftAligned, int pdfWidthCorrection)
{
    return leftAligned ? measured - pdfWidthCorrection : measured;
}

// Goes down a point at a time, keeping 10 units spare. With left 5, a box of 300 and 30 units per
// point, size 10 needs 315 and size 9 needs 285, so 9 is returned. The loop ends at size 1 or
// below even if the text is still too wide.
double KeyFontSize(double size, double left, const std::function<double(double)>& widthAt, double boxWidth)
{
    while (size > 1 && left + widthAt(size) + 10 > boxWidth) size -= 1;
    return size;
}

// The description ends near 243, so what the code column gains the description loses. A code width
// of 60 puts the header border at 62 and leaves 243 - 64 - 3 = 176 for the header description and
// 243 - 60 - 24 = 159 for the row's.
TCodeDescription CodeDescription(int larguraCodProd)
{
    TCodeDescription c{};
    c.CodeWidth = larguraCodProd;
    c.HeaderBorder = larguraCodProd + 2;
    c.HeaderDescLeft = c.HeaderBorder + 2;
    c.HeaderDescWidth = 243 - c.HeaderDescLeft - 3;
    // The row's border follows the code width too, so a wider code narrows the description.
    c.RowBorder = larguraCodProd;
    c.RowDescLeft = c.RowBorder + 2;
    c.RowDescWidth = 243 - c.RowBorder - 24;
    // Separate from the choice of caption, which changes at 114: a width of 100 takes the short
    // caption on a single line.
    c.CodeTwoLines = c.CodeWidth < 91;
    c.CodeCaption = CodeCaption(c.CodeWidth);
    c.DescTwoLines = c.HeaderDescWidth < 129;
    c.DescCaption = DescCaption(c.HeaderDescWidth);
    return c;
}

TItemColumns LayoutItemColumns(bool discountVisible)
{
    TItemColumns c{};
    c.DiscountVisible = discountVisible;
    if (discountVisible) {
        c.QuantityLeft = 359;
        c.QuantityWidth = 45;
        c.UnitBorder = 404;
        c.UnitLeft = 405;
        c.UnitWidth = 50;
        c.TotalBorder = 455;
        c.TotalLeft = 455;
        c.TotalWidth = 52;
    } else {
        // Without the discount column the three share 359 to 553: 60 each for quantity and unit
        // value, and 66 for the total.
        ShareQuantityUnitTotal(c, 359, 553);
    }
    // Needs the widths set above, as it picks captions by them.
    ItemColumnCaptions(c, 21, 18);
    return c;
}

QString CodeCaption(int width)
{
    return width < 114 ? QStringLiteral("CÓDIGO DO PROD. / SERV.") : QStringLiteral("CÓDIGO DO PRODUTO / SERVIÇO");
}

QString DescCaption(int width)
{
    return width < 73 ? QStringLiteral("DESCR. PROD. / SERV.") : QStringLiteral("DESCRIÇÃO DO PRODUTO / SERVIÇO");
}

void ShareQuantityUnitTotal(TItemColumns& c, int left, int right)
{
    // Integer division drops the remainder, so the total is measured back from the right edge and
    // absorbs it: (553 - 359 - 12) / 3 = 60, and the total gets 553 - 487 = 66.
    const int w = (right - left - 12) / 3;
    c.QuantityLeft = left;
    c.QuantityWidth = w;
    c.UnitBorder = left + w + 2;
    c.UnitLeft = left + w + 4;
    c.UnitWidth = w;
    c.TotalBorder = c.UnitLeft + w + 2;
    c.TotalLeft = c.UnitLeft + w + 4;
    c.TotalWidth = right - c.TotalLeft;
}

void ItemColumnCaptions(TItemColumns& c, int twoLineTop, int oneLineTop)
{
    c.QuantityCaption = c.QuantityWidth < 48 ? QStringLiteral("QUANT.") : QStringLiteral("QUANTIDADE");
    // A narrow column splits its caption over two lines: the upper label appears and the lower one
    // moves to twoLineTop.
    c.UnitUpperVisible = c.UnitWidth < 62;
    c.UnitLowerCaption = c.UnitUpperVisible ? QStringLiteral("UNITÁRIO") : QStringLiteral("VALOR UNITÁRIO");
    c.UnitLowerTop = c.UnitUpperVisible ? twoLineTop : oneLineTop;
    c.TotalUpperVisible = c.TotalWidth < 53;
    c.TotalLowerCaption = c.TotalUpperVisible ? QStringLiteral("TOTAL") : QStringLiteral("VALOR TOTAL");
    c.TotalLowerTop = c.TotalUpperVisible ? twoLineTop : oneLineTop;
}

THeaderCaptions SetItemHeaderCaptions(TRvdNFeDANFeRL& danfe, const nfe::TNFe& nfe)
{
    THeaderCaptions h;
    h.Cst = nfe.Emit.CRT == crtSimplesNacional ? QStringLiteral("CSOSN") : QStringLiteral("CST");
    if (danfe.ImprimeDescPorPercentual) {
        h.DiscountUpper = QStringLiteral("PERC.(%)");
        // A percentage cannot share the columns with the net total, so the option is turned off on
        // the report itself, which also changes what ItemCells returns.
        danfe.ImprimeTotalLiquido = false;
    } else {
        h.DiscountUpper = QStringLiteral("VALOR");
    }
    // The two columns change meaning here: the total column carries the discount and the discount
    // column the net value, matching the swap in ItemCells.
    if (danfe.ImprimeTotalLiquido) {
        h.TotalLower = QStringLiteral("DESCONTO");
        h.DiscountLower = QStringLiteral("LÍQUIDO");
    }
    return h;
}

QString ItemAdditionalInfoText(const QString& infAdProd)
{
    // Trimming comes before the semicolons become line breaks, so a closing semicolon still leaves
    // an empty last line.
    QString s = infAdProd.trimmed();
    s.replace(u';', QStringLiteral("\r\n"));
    return s;
}

// The item is a zero-based index into nfe.Det and must exist.
TItemCells ItemCells(TRvdNFeDANFeRL& danfe, const nfe::TNFe& nfe, int item)
{
    TItemCells c;
    const nfe::TDetCollectionItem& det = nfe.Det[item];
    const nfe::TProd& p = det.Prod;
    const nfe::TICMS& icms = det.Imposto.ICMS;
    c.Codigo = danfe.ManterCodigo(p.cEAN, p.cProd);
    c.Descricao = danfe.ManterXProd(nfe, item);
    c.InfAd = ItemAdditionalInfoText(det.infAdProd);
    c.NCM = p.NCM;
    c.CST = GoodsOriginToCode(icms.orig) +
            (nfe.Emit.CRT == crtSimplesNacional ? CsosnToCode(icms.CSOSN) : IcmsCstToCode(icms.CST));
    c.CFOP = p.CFOP;
    // When both units are asked for but are the same, the commercial values alone are shown,
    // through the last branch below.
    const bool both = danfe.ImprimeValor == iuComercialETributavel && p.uCom != p.uTrib;
    if (both) {
        c.Unidade = danfe.ManterUnidades(p.uCom, p.uTrib);
        c.Quantidade = danfe.ManterQuantidades(p.qCom.ToDouble(), p.qTrib.ToDouble());
        c.ValorUnitario = danfe.ManterValoresUnitarios(p.vUnCom, p.vUnTrib);
    } else if (danfe.ImprimeValor == iuTributavel) {
        c.Unidade = p.uTrib;
        c.Quantidade = danfe.FormatarQuantidade(p.qTrib.ToDouble(), true);
        c.ValorUnitario = danfe.FormatarValorUnitario(p.vUnTrib);
    } else {
        c.Unidade = p.uCom;
        c.Quantidade = danfe.FormatarQuantidade(p.qCom.ToDouble(), true);
        c.ValorUnitario = danfe.FormatarValorUnitario(p.vUnCom);
    }
    const double discount = danfe.DiscountValue(p.vDesc.ToDouble(), p.qCom.ToDouble(), p.vUnCom);
    // For a product of 100 with a discount of 10, Total holds 10 and Desconto holds 90.
    if (danfe.ImprimeTotalLiquido) {
        c.Total = rvd::FormatFloatBr(discount);
        c.Desconto = rvd::FormatFloatBr(p.vProd.ToDouble() - discount);
    } else {
        c.Total = MoneyText(p.vProd);
        c.Desconto = rvd::FormatFloatBr(discount);
    }
    c.BaseICMS = MoneyText(icms.vBC);
    c.ValorICMS = MoneyText(icms.vICMS);
    c.ValorIPI = MoneyText(det.Imposto.IPI.vIPI);
    c.AliqICMS = MoneyText(icms.pICMS);
    c.AliqIPI = MoneyText(det.Imposto.IPI.pIPI);
    // Odd indexes are shaded, that is the second, fourth and so on.
    c.Shaded = danfe.AlternaCoresProdutos && item % 2 == 1;
    return c;
}

// With expandir the whole text goes to the footer unmeasured. Otherwise "aaa bbb ccc" with room
// for seven characters gives the footer "aaa bbb" and the rest "ccc".
TAdditionalSplit SplitAdditionalInfo(const QString& text, bool expandir,
                                     const std::function<bool(const QString&)>& fits)
{
    TAdditionalSplit s;
    if (expandir || fits(text)) {
        s.Footer = text;
        return s;
    }
    s.Continuation = true;
    // The longest text up to a blank that fits: a shorter text never takes more lines, so the
    // blanks are searched by halves instead of one by one from the end.
    std::vector<qsizetype> blanks;
    // Only the plain space is a place to cut; line breaks are not.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u' ') blanks.push_back(i);
    qsizetype cut = -1;
    size_t lo = 0, hi = blanks.size();
    // Blanks before lo are known to fit and those from hi on are not, so cut ends as the last one
    // that fits. This relies on fits never refusing a shorter text after accepting a longer one.
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (fits(text.left(blanks[mid]))) {
            cut = blanks[mid];
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    // No blank that fits: what does not fit goes whole to the continuation.
    const QString current = cut < 0 ? QString() : text.left(cut);
    s.Footer = current;
    // The blank at the cut is dropped, so the continuation does not start with it.
    s.Rest = cut < 0 ? text : text.mid(cut + 1);
    return s;
}

} // namespace dfe::danfe
