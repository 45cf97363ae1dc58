/*
 * Turns the row values of one sale into a filled document model, in two passes over the same data.
 * The first pass walks the sale's lines, writes their TXT records, and collects the net, product,
 * discount and approximate-tax sums. The reader then loads those records, and the second pass
 * overwrites item taxes, totals, payments, parties and dates in the model. An index list ties each
 * model item back to its source line, because some lines write no item. Later steps read what
 * earlier ones left in the model (nature, recipient, note total), so their order matters.
 */
#include "fiscal/issuing/SaleDocumentBuild.h"

#include "core/Funcoes/FuncoesU.h"
#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/nfe/codes/dfeConversaoNFe.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/reader/dfeNFeRTXT.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace issuing::sale {

using FuncoesU::OnlyDigits;

namespace {

// The LPG code the schema's notes give its percentages for.
const QString kLpgCode = QStringLiteral("210203001");

// Runs a code-to-enum converter and, when it does not know the code, converts the fallback
// instead. The second outcome is not checked, so the fallback has to be a code the converter
// knows: an unknown payment means passed with "01" comes back as the value of "01".
template <class T> T Code(T (*convert)(bool&, const QString&), const QString& code, const QString& fallback)
{
    bool ok = false;
    const T t = convert(ok, code);
    if (ok) return t;
    return convert(ok, fallback);
}

// Tells whether a line may become an item. An empty sale type counts as a product, so only an
// explicit other type, a service product or a blank product code keeps the line out.
bool FiscalLine(const TBuildLine& l)
{
    return (l.TipoVendaItem.isEmpty() || l.TipoVendaItem == QLatin1String("PRODUTO")) &&
           l.ProdTipoItem != QStringLiteral("SERVIÇO") && !l.CodProduto.trimmed().isEmpty();
}

// Both spellings are needed: the nature made by NatureText has lost its accents, while one from
// the dialog passes only through CutNature and keeps them. The comparison expects upper case.
bool IsReturn(const QString& natOp)
{
    return natOp.startsWith(QLatin1String("DEVOLUCAO")) || natOp.startsWith(QStringLiteral("DEVOLUÇÃO"));
}

// Drops the payments the reader loaded before writing the new ones, since otherwise both sets
// would be in the document. Card data is copied only for payments flagged as card, and a brand the
// converter does not know becomes "99".
void ReplacePayments(nfe::TNFe& m, const std::vector<TPayment>& pays)
{
    m.pag.Clear();
    for (const TPayment& p : pays) {
        nfe::TpagCollectionItem& e = m.pag.New();
        e.tPag = Code(dfe::CodeToPaymentMeans, p.tPag, QStringLiteral("01"));
        e.vPag = p.vPag;
        e.xPag = p.xPag;
        if (p.Card) {
            e.tpIntegra = dfe::tiPagNaoIntegrado;
            e.CNPJ = p.CNPJ;
            e.tBand = Code(dfe::CodeToCardBrand, p.tBand, QStringLiteral("99"));
            e.cAut = p.cAut;
        }
    }
}

} // namespace

TBuiltDocument BuildDocument(const TBuildCompany& company, const TRecipient& recipient, const TBuildSale& sale,
                             const std::vector<TBuildLine>& lines, const TBuildOptions& opt, nfe::TNFe& m)
{
    TBuiltDocument out;
    const TIssuer& issuer = company.Issuer;
    const bool simples = company.Simples();
    // Either exactly 44 digits or empty. The same value supplies the billing number near the end,
    // so without a full key that number is empty too.
    const QString key = KeyDigits(opt.Key);

    // ---- TXT: identification, parties, the item pass, totals and remarks
    TIdentification id;
    id.Key = key;
    id.cUF = company.cUF;
    id.Nature = NatureText(sale.CfopNature, sale.Estorno);
    id.IndPag =
        PaymentIndicator(sale.NrParcelas, sale.FormaPagamento, sale.Dt1Vencimento, sale.DtVenda, sale.OpenReceivables);
    id.Model = opt.Nfce ? 65 : 55;
    id.Series = opt.Series;
    id.Number = opt.Number;
    id.Today = rtl::DateOf(opt.Now);
    id.Entrada = sale.Entrada;
    id.ContCodIbge = company.ContCodIbge;
    id.TpAmb = opt.TpAmb;
    id.ReferencedKey = sale.ReferencedKey;
    QStringList txt = HeaderRecords(id, issuer, recipient, opt.Nfce);
    // An item takes about a dozen records.
    txt.reserve(txt.size() + 16 * qsizetype(lines.size()) + 16);

    Currency net, products, discount, approx, icmsBase, icms;
    std::vector<size_t> itemLine;
    QString refs;
    // A rate of 0 or below counts as not configured and takes 11.45.
    const double approxRate = company.ApproxRate > 0 ? company.ApproxRate : 11.45;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TBuildLine& l = lines[i];
        // Stands before the filters below, so the service order of a line that writes no item is
        // still listed in the remarks.
        if (opt.FormsMode) refs = AddReference(refs, l.VendaItemOs + l.VendaItemLetra);
        // Starts from the columns already stored in the line. A line that is not fiscal is
        // reported back with those values unchanged.
        TBuiltDocument::TLineDeclared dl{
            l.CodVendaItem,
            {l.Values.QtTransmitida, l.Values.QtFiscal, l.Values.BrutoTransmitido, l.Values.DescTransmitido}};
        if (!FiscalLine(l)) {
            out.Lines.push_back(dl);
            continue;
        }
        dl.Fiscal = true;
        // A line without an NCM, blank or eight zeros, is left out when the company asks for it.
        // It has already been marked fiscal and gets zeroed columns, which tells it apart from a
        // service line that keeps its stored ones.
        if (company.LeaveOutWithoutNcm && (l.Ncm.trimmed().isEmpty() || l.Ncm.trimmed() == QLatin1String("00000000"))) {
            dl.Declared = TDeclared{};
            out.Lines.push_back(dl);
            continue;
        }
        // The order is fixed: first the declared quantity, gross and discount, then the prices
        // worked out from them. A surcharge can make ItemValues hand back a different discount,
        // which must be in the columns before they are stored in the result.
        TDeclared d = DeclaredColumns(l.Values, company.Stock, opt.Mode, opt.DiscountOnNote);
        const TItemValues v = ItemValues(l.Values, d, opt.Mode, opt.DiscountOnNote);
        if (v.NewDiscount) d.Desc = *v.NewDiscount;
        // One line cut to its fiscal stock is enough to flag the whole document.
        out.CutToStock = out.CutToStock || d.CutToStock;
        dl.Declared = d;
        out.Lines.push_back(dl);
        // These sums grow only for lines that become items. They are used twice, in the TXT totals
        // and again when the model's totals are corrected.
        net += v.NetGrowth;
        products += v.Product;
        discount += v.DiscountGrowth;

        TItemRecordInput r;
        r.Number = ++out.Items;
        r.CodProduto = l.CodProduto;
        // The layout wants this literal text for a product without a valid barcode, not an empty
        // field.
        r.Barcode = FuncoesU::IsValidGtin(l.CodBarras) ? l.CodBarras : QStringLiteral("SEM GTIN");
        r.Servico = l.Servico;
        r.Ncm = ItemNcm(l.Ncm, l.NcmInvalido);
        r.Cfop = OnlyDigits(l.CodCfop);
        r.Unidade = l.Unidade;
        r.Values = v;
        r.Frete = l.Values.VlFrete;
        r.Seguro = l.Values.VlSeguro;
        r.Outras = l.Values.VlOutrasDesp;
        r.ApproxTaxes = !opt.NoApproxTaxes;
        r.ApproxRate = approxRate;
        r.Icms = IcmsTexts(v.Product, l.Tax.AliqDentro, l.Tax.AliqFora, recipient.CpfCnpj, recipient.Produtor,
                           recipient.RgIe, sale.CustomerUF, issuer.Estado);
        r.Tax = l.Tax;
        r.ClienteSubstituto = sale.ClienteSubstituto;
        r.CreditRateText = company.CreditRateText;
        Currency itemApprox;
        txt << ItemRecords(r, itemApprox);
        approx += itemApprox;
        const double icmsValue = TxtNumberValue(r.Icms.Value);
        // The base takes the product value only when the item really has ICMS, so untaxed items do
        // not widen it.
        if (icmsValue > 0) {
            icmsBase += v.Product;
            icms += Currency(icmsValue);
        }
        itemLine.push_back(i);
    }
    // The trimmed list replaces the working one, because both the TXT remark and the final remark
    // are built from it.
    out.References = refs = TrimReferences(refs);

    TTotalsInput t;
    t.Net = net;
    t.Discount = discount;
    t.Approx = approx;
    t.IcmsBase = icmsBase;
    t.Icms = icms;
    t.Products = products;
    // The last line of the sale is used whether or not it became an item. The check keeps back()
    // from being called on an empty vector.
    if (!lines.empty()) {
        t.LastCodImpostos = lines.back().CodImpostos;
        t.LastCsosn = lines.back().Tax.Csosn.left(3);
        t.LastModBCST = lines.back().Tax.ModBCST;
    }
    t.Nfce = opt.Nfce;
    t.Frete = sale.Frete;
    t.VolumeQtde = sale.VolumeQtde;
    t.VolumeEspecie = sale.VolumeEspecie;
    t.VolumeMarca = sale.VolumeMarca;
    t.VolumeNumeracao = sale.VolumeNumeracao;
    t.PesoLiquido = sale.PesoLiquido;
    t.PesoBruto = sale.PesoBruto;
    t.InfCpl = TxtAdditionalInfo(refs, sale.ObsNfe, sale.Nf, opt.FiscalRemark, sale.Observacao);
    t.InfFisco = sale.InfFisco;
    txt << TotalRecords(t);
    out.Txt = txt;

    // ---- the model from the TXT
    nfe::TNFeRTXT reader(m);
    reader.ConteudoArquivo = txt;
    out.Loaded = reader.LerTxt();
    // The records, line columns and references are already filled in at this point, but none of
    // the corrections below have been made to the model.
    if (!out.Loaded || out.Items == 0) return out;

    // Identification, issuer and recipient.
    nfe::TIde& ide = m.Ide;
    m.infNFe.SetVersao(4.0);
    ide.verProc = opt.ProgramVersion;
    // Only the leading digit counts, so "2 - COMPLEMENTAR" gives purpose 2. With an empty value
    // the purpose read from the TXT stays.
    if (!sale.SitDocumento.isEmpty())
        ide.finNFe = Code(nfe::CodeToNFePurpose, sale.SitDocumento.left(1), QStringLiteral("1"));
    // Must come before the two IsReturn checks below, which decide the payment and the purpose
    // from the nature that ends up in the model.
    if (!sale.DialogNature.isEmpty()) ide.natOp = CutNature(sale.DialogNature);
    ide.tpEmis =
        Code(dfe::CodeToEmissionType, QString::number(EmissionType(opt.Contingency, opt.Nfce)), QStringLiteral("1"));
    // For an NFC-e the address is emptied and the buyer is the one named on the note. This comes
    // before the document digits are taken below, so the indicator and CSOSN rules judge by the
    // note's CPF or CNPJ.
    if (opt.Nfce) {
        m.Dest.EnderDest.cMun = 0;
        m.Dest.EnderDest.xMun.clear();
        m.Dest.EnderDest.UF.clear();
        m.Dest.EnderDest.CEP = 0;
        m.Dest.CNPJCPF = OnlyDigits(sale.NotaCpfCnpj);
        m.Dest.xNome = sale.NotaIdentificacao;
    }
    // The contingency time and reason are filled only in contingency. A blank reason takes the
    // standard text, so the field is not sent empty.
    if (opt.Contingency) {
        ide.dhCont = opt.Now;
        ide.xJust = opt.Justification.trimmed().isEmpty() ? kContingencyJustification : opt.Justification.trimmed();
    }
    m.infNFe.ID = OnlyDigits(m.infNFe.ID);

    // Totals from the sale, the recipient's indicator and the reset of the ICMS totals.
    nfe::TICMSTot& tot = m.Total.ICMSTot;
    tot.vFrete = sale.NotaVlFrete;
    tot.vSeg = sale.NotaVlSeguro;
    tot.vOutro = sale.NotaVlOutras;
    // The sum of the declared discounts from the first pass, which includes any discount
    // recalculated for a surcharge.
    tot.vDesc = discount;
    tot.vIPI = sale.NotaVlIpi;
    // Holds only when no item passes the goods test in the loop; otherwise the loop replaces it
    // with the product sum.
    tot.vProd = tot.vProd - sale.NotaVlFrete - sale.NotaVlOutras;
    const QString docDigits = OnlyDigits(m.Dest.CNPJCPF);
    // No verdict from the rule leaves the indicator as the reader set it.
    if (const std::optional<int> ind = RecipientIndicator(docDigits, recipient.Produtor, m.Dest.IE)) {
        // The rule's 0, 1 and 2 are the indicator's contributor, exempt and non-contributor.
        m.Dest.indIEDest = static_cast<dfe::TdfeindIEDest>(*ind);
        // A non-contributor is also a final consumer, so both fields are set together.
        if (*ind == 2) ide.indFinal = dfe::cfConsumidorFinal;
    }
    // The loop adds these four up again item by item. Without the reset, the totals read from the
    // TXT would be counted on top.
    tot.vBCST = tot.vST = tot.vBC = tot.vICMS = Currency();
    if (!company.RespTecCnpj.trimmed().isEmpty()) {
        m.infRespTec.CNPJ = OnlyDigits(company.RespTecCnpj);
        m.infRespTec.xContato = company.RespTecContato;
        m.infRespTec.email = company.RespTecEmail;
        m.infRespTec.fone = OnlyDigits(company.RespTecFone);
    }

    // Per-item taxes, each item from the line it was written from.
    Currency ipiTotal, pisTotal, cofinsTotal;
    // One CFOP, that of the first item, decides the destination shares of every item and later the
    // destination of the whole document.
    const QString firstCfop = m.Det.Count() > 0 ? m.Det.Items(0).Prod.CFOP : QString();
    bool goods = false;
    // Stops at the shorter of the two lists, so an item without a source line is never looked up.
    for (int i = 0; i < m.Det.Count() && size_t(i) < itemLine.size(); ++i) {
        nfe::TDetCollectionItem& item = m.Det.Items(i);
        const TBuildLine& l = lines[itemLine[size_t(i)]];
        nfe::TICMS& ic = item.Imposto.ICMS;
        if (!l.AnpCodigo.trimmed().isEmpty()) {
            item.Prod.comb.cProdANP = l.AnpCodigo.trimmed().toInt();
            item.Prod.comb.descANP = l.AnpProduto;
            item.Prod.comb.UFcons = sale.CustomerUF;
            // The three percentages add up to 100: 60 + 40 + 0.
            if (l.AnpCodigo.trimmed() == kLpgCode) {
                item.Prod.comb.pGLP = 60;
                item.Prod.comb.pGNn = 40;
                item.Prod.comb.pGNi = 0;
                item.Prod.comb.vPart = 20;
            }
        }
        item.infAdProd = l.InfAdicional;
        static const QStringList notGoods = {QStringLiteral("APARTAMENTO"), QStringLiteral("KIT"),
                                             QStringLiteral("SERVIÇO")};
        // Items that fail this test keep the ICMS read from the TXT and add nothing to the ICMS,
        // IPI or note totals. The export rule, PIS, COFINS and the Simples credit after it still
        // apply to them.
        if (!notGoods.contains(l.ProdTipoItem) && !l.CodProduto.trimmed().isEmpty()) {
            goods = true;
            if (const auto share =
                    DestinationShare(issuer.Estado, firstCfop, rtl::YearOf(opt.Now), company.DestRates)) {
                nfe::TICMSUFDest& u = item.Imposto.ICMSUFDest;
                u.vBCUFDest = share->vBCUFDest;
                u.pICMSUFDest = share->pICMSUFDest;
                u.pICMSInter = share->pICMSInter;
                if (share->pICMSInterPart) u.pICMSInterPart = *share->pICMSInterPart;
                // Only the rates are stated here; the fund rate and the amounts are set to 0.
                u.pFCPUFDest = u.vFCPUFDest = u.vICMSUFDest = u.vICMSUFRemet = Currency();
            }
            const QString csosn = ItemCsosn(l.LineCst, simples, docDigits, recipient.Produtor, m.Dest.IE);
            // Both codes come from the same three characters. "060" is no CSOSN, so its last two
            // give CST 60; "500" is taken as the CSOSN and leaves CST 00. Outside Simples
            // Nacional, a line without a known CSOSN gets the empty value.
            ic.CSOSN = csosn.isEmpty() ? dfe::csosnVazio : Code(dfe::CodeToCsosn, csosn, QStringLiteral("900"));
            ic.CST = Code(dfe::CodeToIcmsCst, l.LineCst.mid(1, 2), QStringLiteral("00"));
            // A single item with CSOSN 900 turns the recipient into an exempt one for the whole
            // document, and later items see the changed indicator. The final-consumer flag set
            // earlier is not taken back.
            if (simples && m.Dest.indIEDest == dfe::inNaoContribuinte && ic.CSOSN == dfe::csosn900)
                m.Dest.indIEDest = dfe::inIsento;
            ic.orig = Code(dfe::CodeToGoodsOrigin, QString::number(l.OrigemCst), QStringLiteral("0"));
            // An issuer document of 11 digits is a CPF and takes base mode 0; a CNPJ takes 3.
            ic.modBC = Code(dfe::CodeToIcmsBaseMode,
                            OnlyDigits(issuer.Cnpj).size() == 11 ? QStringLiteral("0") : QStringLiteral("3"),
                            QStringLiteral("3"));
            if (l.BcIcmsSt > Currency()) ic.vBCST = l.BcIcmsSt;
            ic.modBCST = Code(dfe::CodeToIcmsStBaseMode, QStringLiteral("4"), QStringLiteral("4"));
            // The sale line decides over the TXT: without an ICMS value of its own, the rate, base
            // and value the reader loaded are zeroed, and the totals do not grow.
            if (l.VlIcms > Currency()) {
                ic.pICMS = l.PcIcms;
                ic.vBC = l.BcIcms;
                ic.vICMS = l.VlIcms;
                tot.vBC += ic.vBC;
                tot.vICMS += ic.vICMS;
            } else {
                ic.pICMS = ic.vBC = ic.vICMS = Currency();
            }
            // Substitution has an order: the value from the TXT, then the line's value if that is
            // 0, and the presumed rate only when both are 0.
            if (ic.vICMSST == Currency()) ic.vICMSST = l.Values.VlIcmsSubst;
            // A presumed substitution only where the company names its rate.
            if (ic.vICMSST == Currency() && company.PresumedStRate &&
                (sale.NotaBcIcmsSubst > Currency() || tot.vBCST > Currency())) {
                if (ic.vBCST == Currency()) ic.vBCST = item.Prod.vProd;
                // A base of 200.00 at a rate of 17.5 gives 35.00. The base falls back to the
                // product value when the item has none.
                ic.vICMSST = Currency(rtl::RoundCents(ic.vBCST.ToDouble() * *company.PresumedStRate / 100));
                ic.pICMSST = Currency(*company.PresumedStRate);
                ic.CSOSN = dfe::csosn201;
            }
            // The line's own substitution has the last word, and it has to be settled before the
            // totals below add the item.
            if (l.Values.VlIcmsSubst > Currency()) {
                ic.vBCST = l.BcIcmsSt;
                ic.vICMSST = l.Values.VlIcmsSubst;
            }
            tot.vBCST += ic.vBCST;
            tot.vST += ic.vICMSST;
            // Net and products already cover the whole document, so they are assigned, not added;
            // repeating this for each item gives the same result.
            tot.vNF = net;
            tot.vProd = products;
            if (!opt.NoApproxTaxes) tot.vTotTrib = approx;
            if (l.PcIpi > Currency() || l.VlIpi > Currency()) {
                ipiTotal += l.VlIpi;
                item.Imposto.IPI.pIPI = l.PcIpi;
                item.Imposto.IPI.vIPI = l.VlIpi;
                item.Imposto.IPI.vBC = l.Values.VlVendido;
            }
        }
        // Runs after the codes chosen above and overrides them, using the CFOP of this line rather
        // than the first one. It also precedes the CST 60 test below, so outside Simples Nacional
        // an export item, now CST 41, does not match it.
        if (const auto ex = ExportTax(OnlyDigits(l.CodCfop), simples)) {
            if (ex->Csosn) ic.CSOSN = dfe::csosn300;
            else ic.CST = Code(dfe::CodeToIcmsCst, ex->Code, QStringLiteral("41"));
        }
        nfe::TPIS& pis = item.Imposto.PIS;
        nfe::TCOFINS& cof = item.Imposto.COFINS;
        // PIS and COFINS have three sources, and the first that applies wins: single-phase
        // taxation with CST 04 and everything at 0, the company's classification of the NCM, then
        // the tax table.
        if (PisCofinsMonophase(dfe::IcmsCstToCode(ic.CST), company.CrtEsp)) {
            pis.CST = Code(dfe::CodeToPisCst, QStringLiteral("04"), QStringLiteral("04"));
            cof.CST = Code(dfe::CodeToCofinsCst, QStringLiteral("04"), QStringLiteral("04"));
            pis.pPIS = pis.vPIS = pis.vBC = pis.qBCProd = pis.vAliqProd = Currency();
            cof.pCOFINS = cof.vCOFINS = cof.vBC = cof.qBCProd = cof.vAliqProd = Currency();
        } else if (l.Classification) {
            const auto& c = *l.Classification;
            // The tax over the sold value, in its total; the group takes it only when above 0.
            auto value = [&](double rate, Currency& total) {
                // Rounded per item before it is added, so the total is the sum of the item values:
                // 200.00 sold at 1.65 gives 3.30.
                const Currency v(rtl::RoundCents(l.Values.VlVendido.ToDouble() * rate / 100));
                total += v;
                return v;
            };
            auto cst = [](int code) {
                // Builds the two digits directly, 1 becoming "01". Other values go through the
                // general formatter, and a code the converter then refuses ends as 99.
                if (code >= 0 && code <= 99) {
                    const QChar digits[2] = {QChar(u'0' + code / 10), QChar(u'0' + code % 10)};
                    return QString(digits, 2);
                }
                return QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0'));
            };
            pis.CST = Code(dfe::CodeToPisCst, cst(c.CstPis), QStringLiteral("99"));
            if (const Currency vp = value(c.AliqPis, pisTotal); vp > Currency()) {
                pis.pPIS = Currency(c.AliqPis);
                pis.vPIS = pis.vAliqProd = vp;
                pis.vBC = pis.qBCProd = l.Values.VlVendido;
            }
            cof.CST = Code(dfe::CodeToCofinsCst, cst(c.CstCofins), QStringLiteral("99"));
            if (const Currency vc = value(c.AliqCofins, cofinsTotal); vc > Currency()) {
                cof.pCOFINS = Currency(c.AliqCofins);
                cof.vCOFINS = cof.vAliqProd = vc;
                cof.vBC = cof.qBCProd = l.Values.VlVendido;
            }
        } else {
            // The tax table's rows from the last: the first current exit row of each tax.
            bool pisSet = false, cofinsSet = false;
            // The rows are ordered by start of validity, so walking backwards meets the latest
            // first. The two flags keep an older row from replacing it or from being added to the
            // total as well.
            for (auto it = l.PisCofinsRows.rbegin(); it != l.PisCofinsRows.rend(); ++it) {
                if (it->Ended || it->EntradaSaida != QStringLiteral("SAÍDA")) continue;
                const Currency v(rtl::RoundCents(l.Values.VlVendido.ToDouble() * it->Incidencia / 100));
                if (it->Imposto == QLatin1String("COFINS") && !cofinsSet) {
                    cofinsSet = true;
                    cof.CST = Code(dfe::CodeToCofinsCst, it->Cst.left(2), QStringLiteral("99"));
                    cof.pCOFINS = cof.vAliqProd = Currency(it->Incidencia);
                    cof.vBC = cof.qBCProd = l.Values.VlVendido;
                    cof.vCOFINS = v;
                    cofinsTotal += v;
                } else if (it->Imposto == QLatin1String("PIS") && !pisSet) {
                    pisSet = true;
                    pis.CST = Code(dfe::CodeToPisCst, it->Cst.left(2), QStringLiteral("99"));
                    pis.pPIS = pis.vAliqProd = Currency(it->Incidencia);
                    pis.vBC = pis.qBCProd = l.Values.VlVendido;
                    pis.vPIS = v;
                    pisTotal += v;
                }
            }
        }
        // Only a company customer receives the Simples Nacional credit. The rate text has its dot
        // turned into a comma for the parser, and unreadable text gives 0; 400.00 at 1.25 gives a
        // credit of 5.00.
        if (simples && recipient.TipoCliente == QStringLiteral("JURÍDICA") && company.AliqCredIcms > 0) {
            // The credit with the base and rate of the item's own Simples Nacional record.
            const double rate =
                rtl::StrToFloatDef(company.CreditRateText.trimmed().replace(QLatin1Char('.'), QLatin1Char(',')), 0);
            ic.pCredSN = Currency(company.AliqCredIcms);
            ic.vCredICMSSN = Currency(rtl::RoundCents(item.Prod.vProd.ToDouble() * rate / 100));
        }
    }
    (void)goods;

    // Remarks and the NFC-e settings.
    TRemarkInput rem;
    rem.References = refs;
    rem.FiscalRemark = opt.FiscalRemark;
    rem.Observacao = sale.Observacao;
    rem.StandardRemark = company.ObsPadrao;
    rem.ObsNfe = sale.ObsNfe;
    rem.Nfce = opt.Nfce;
    rem.FixedNfe = company.ObsFixaNfe;
    rem.FixedNfce = company.ObsFixaNfce;
    rem.Nf = sale.Nf;
    // Still the total without IPI, since Payments adds that further down; the credit amount in the
    // remark is worked out from this value.
    rem.vNF = tot.vNF;
    rem.CreditRate = company.AliqCredIcms;
    m.InfAdic.infCpl = AdditionalInfo(rem);
    tot.vICMSDeson = Currency();
    if (opt.Nfce) m.Transp.modFrete = nfe::mfSemFrete;

    // Payments, duplicates, the final totals and the billing.
    TPaymentInput pin;
    pin.Nfce = opt.Nfce;
    pin.FormsMode = opt.FormsMode;
    pin.Return = IsReturn(ide.natOp);
    pin.vNF = tot.vNF;
    // Passed apart from the note total, because payments are split over the total without IPI and
    // the IPI is added afterwards.
    pin.Ipi = ipiTotal;
    pin.BillingNumber = KeyNumericCode(key);
    pin.Receivables = sale.Receivables;
    pin.Forms = sale.Forms;
    pin.Now = opt.Now;
    const TPaymentResult pr = Payments(pin);
    ReplacePayments(m, pr.Payments);
    m.Cobr.Dup.Clear();
    for (const TDuplicate& d : pr.Duplicates) {
        nfe::TDupCollectionItem& e = m.Cobr.Dup.New();
        e.nDup = d.nDup;
        e.dVenc = d.dVenc;
        e.vDup = d.vDup;
    }
    if (pr.OtherIndicator) ide.indPag = dfe::ipOutras;
    // A total of 0 does not overwrite what the reader loaded.
    if (pisTotal > Currency()) tot.vPIS = pisTotal;
    if (cofinsTotal > Currency()) tot.vCOFINS = cofinsTotal;
    // The total including IPI, which is why this follows both the remark and the payment split.
    tot.vNF = pr.vNF;
    if (pr.Billing) {
        m.Cobr.Fat.nFat = pr.nFat;
        m.Cobr.Fat.vOrig = pr.vOrig;
        m.Cobr.Fat.vDesc = Currency();
        m.Cobr.Fat.vLiq = pr.vLiq;
    }

    // Carrier and vehicle.
    if (!sale.CarrierNome.trimmed().isEmpty()) {
        m.Transp.Transporta.CNPJCPF = OnlyDigits(sale.CarrierDoc);
        // Plain text: the writer escapes it (escaped here it would reach the document as "&amp;amp;").
        m.Transp.Transporta.xNome = sale.CarrierNome;
        m.Transp.Transporta.xEnder =
            sale.CarrierEndereco + QStringLiteral(", ") + sale.CarrierNr + QStringLiteral(" - ") + sale.CarrierBairro;
        m.Transp.Transporta.xMun = sale.CarrierMunicipio;
        m.Transp.Transporta.UF = sale.CarrierUF;
    }
    // The vehicle fields do not depend on the carrier: a plate is stated even when no carrier is
    // named.
    if (!sale.VeicPlaca.trimmed().isEmpty()) m.Transp.veicTransp.placa = sale.VeicPlaca.trimmed();
    if (!sale.VeicAntt.trimmed().isEmpty()) m.Transp.veicTransp.RNTC = sale.VeicAntt.trimmed();
    if (!sale.VeicUF.trimmed().isEmpty()) m.Transp.veicTransp.UF = sale.VeicUF.trimmed();

    // Final consumer, the NFC-e's own fields, dates, export, destination and purpose.
    if (!opt.Nfce && recipient.TipoCliente == QStringLiteral("FÍSICA")) ide.indFinal = dfe::cfConsumidorFinal;
    if (opt.Nfce) {
        ide.modelo = 65;
        ide.tpImp = Code(dfe::CodeToDanfePrintFormat, QStringLiteral("4"), QStringLiteral("4"));
        ide.indFinal = dfe::cfConsumidorFinal;
        ide.indPres = dfe::pcPresencial;
    }
    ide.dEmi = ide.dSaiEnt = opt.Now;
    // A date from the dialog counts only when it is another day. Choosing today keeps the current
    // time instead of replacing it.
    if (opt.IssueDateTime != 0 && rtl::DateOf(opt.IssueDateTime) != rtl::DateOf(opt.Now))
        ide.dEmi = ide.dSaiEnt = opt.IssueDateTime;
    // Comes after the issue date, so an exit date from the dialog wins over the one just copied
    // from it.
    if (opt.ExitDate != 0 && rtl::DateOf(opt.ExitDate) != rtl::DateOf(opt.Now)) ide.dSaiEnt = opt.ExitDate;
    // The export data looks at the last line of the sale, while the destination below looks at the
    // first item.
    const QString lastCfop = lines.empty() ? QString() : OnlyDigits(lines.back().CodCfop);
    if (lastCfop.startsWith(QLatin1Char('7')) || lastCfop.startsWith(QLatin1Char('3'))) {
        m.exporta.UFSaidaPais = issuer.Estado.left(2);
        m.exporta.xLocExporta = issuer.Cidade;
        m.exporta.xLocDespacho = issuer.Cidade;
    }
    if (!firstCfop.isEmpty()) {
        // The first digit gives the destination for exits and entries alike: 5 or 1 inside the
        // state, 6 or 2 another state, 7 or 3 abroad. Any other digit leaves the reader's value.
        const QChar c = firstCfop.at(0);
        if (c == QLatin1Char('5') || c == QLatin1Char('1')) ide.idDest = dfe::doInterna;
        else if (c == QLatin1Char('6') || c == QLatin1Char('2')) ide.idDest = dfe::doInterestadual;
        else if (c == QLatin1Char('7') || c == QLatin1Char('3')) ide.idDest = dfe::doExterior;
    }
    // Set late so that a return nature wins over the purpose taken from the sale's document
    // situation.
    if (IsReturn(ide.natOp)) ide.finNFe = nfe::fnDevolucao;
    for (const QString& ref : sale.ReferencedDocuments) ide.NFref.New().refNFe = ref;
    m.infNFe.ID = OnlyDigits(m.infNFe.ID);
    return out;
}

} // namespace issuing::sale
