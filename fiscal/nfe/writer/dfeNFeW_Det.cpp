// The item half of the NF-e writer: det, prod with its sub-groups, and the imposto seam.

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/nfe/codes/dfeConversaoNFe.h"
#include "fiscal/nfe/codes/dfeGruposTXT.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/writer/dfeNFeW.h"
#include "fiscal/nfe/writer/dfeNFeWText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/rvd/RvdValidador.h"

namespace nfe {

namespace {

// Turns items of FNFe.Det, one index at a time, into det elements: GerarDet opens the element,
// GerarDetProd writes the goods and calls the product sub-groups, and GerarDetImposto writes the
// taxes. The methods look the item up again from its index and write through the shared FGerador,
// so the order of the calls is the order of the XML. A group opened with wGrupo is closed by its
// slash name in the same method. VersaoMinima picks the fields that fit the layout. Doubtful
// content is still written, then reported through wAlerta, and list sizes go to wLimite after the
// loop.
const QString kNumeroItem = QStringLiteral("Numero do item");
// Marks an item without a bar code. The gtin helper in GerarDetProd writes it like a code but
// skips the check of the digits, as it does for an empty text.
const QString kSemGtin = QStringLiteral("SEM GTIN");
// Takes the place of the first item's description in an NFC-e of the homologation environment.
// Only the output changes; xProd in the model keeps its own text.
const QString kXProdHomologacao = QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
constexpr int kGLP = 210203001;

} // namespace

// The index i is the position in FNFe.Det, while the number shown in the document is
// det.Prod.nItem; the two need not be equal. The calls follow the order of the layout: prod,
// imposto, the returned-tax group, then infAdProd as the last child of det.
void TNFeW::GerarDet(int i)
{
    const TDetCollectionItem& det = FNFe.Det.Items(i);
    const QString nItem = QString::number(det.Prod.nItem);
    // The attribute travels inside the group name, so item 3 opens as det nItem="3". The closing
    // call at the end names det alone, because an end tag carries no attribute.
    FGerador.wGrupo(QStringLiteral("det nItem=\"") + nItem + QLatin1Char('"'), GrupoTxt::Det);
    // The number is already in the XML as an attribute, so no wCampo writes it. gtCampo hands it
    // over apart, for the TXT record of the item.
    FGerador.gtCampo(QStringLiteral("nItem"), nItem);
    GerarDetProd(i);
    GerarDetImposto(i);
    // This group stands beside imposto, not inside it, so it is called after GerarDetImposto has
    // closed its group. A zero pDevol leaves it out.
    if (det.pDevol > 0) GerarImpostoDevol(i);
    // Made once: every item sets it.
    static const QString kNivelDet = QString(GrupoTxt::Det).toUpper();
    // The product and tax groups have moved the record level to their own records. It must return
    // to det before infAdProd, or the TXT field would be filed under the last sub-group written.
    FGerador.IDNivel = kNivelDet;
    FGerador.wCampo(dfe::tcStr, QStringLiteral("V01"), QStringLiteral("infAdProd"), 1, 500, 0, det.infAdProd,
                    QStringLiteral("Informações adicionais do Produto"));
    FGerador.wGrupo(QStringLiteral("/det"));
}

// Writes prod in schema order, which is why sub-groups are called between plain fields. In wCampo
// the two numbers after the tag are the minimum and maximum size, and the third is the occurrence:
// 1 asks for the field, 0 lets it be left out.
void TNFeW::GerarDetProd(int i)
{
    const TProd& p = FNFe.Det.Items(i).Prod;
    dfe::TGerador& g = FGerador;
    const bool v200 = VersaoMinima(2.00);
    const bool v400 = VersaoMinima(4.00);

    // Shared by cEAN and cEANTrib. The code is written first and checked afterwards, so a wrong
    // GTIN still appears in the XML, and the alert carries the validator's own message instead of
    // the general invalid-content text.
    auto gtin = [&g](const QString& id, const QString& tag, const QString& codigo, const QString& desc) {
        g.wCampo(dfe::tcStr, id, tag, 0, 14, 1, codigo, desc);
        if (codigo != kSemGtin && !codigo.isEmpty()) {
            const QString erro = rvd::ValidarGTIN(codigo);
            if (!erro.isEmpty()) g.wAlerta(id, tag, desc, erro);
        }
    };

    g.wGrupo(QStringLiteral("prod"), GrupoTxt::Prod);
    g.wCampo(dfe::tcStr, QStringLiteral("I02"), QStringLiteral("cProd"), 1, 60, 1, p.cProd,
             QStringLiteral("Código do produto ou serviço"));
    gtin(QStringLiteral("I03"), QStringLiteral("cEAN"), p.cEAN, QStringLiteral("Código de Barra do Item"));
    // All three tests must hold: item number 1, model 65 and the homologation environment. The
    // test reads nItem, not the index i, so reordering the list does not move the notice to
    // another item. Item 2 of the same document keeps its own description.
    const bool homologacao = p.nItem == 1 && FNFe.Ide.modelo == 65 && FNFe.Ide.tpAmb == dfe::taHomologacao;
    g.wCampo(dfe::tcStr, QStringLiteral("I04"), QStringLiteral("xProd"), 1, 120, 1,
             homologacao ? kXProdHomologacao : p.xProd, QStringLiteral("Descrição do Produto ou Serviço"));
    // The NCM is asked for from 2.00 on; in an older layout it may be left out.
    g.wCampo(dfe::tcStr, QStringLiteral("I05"), QStringLiteral("NCM"), 2, 8, v200 ? 1 : 0, p.NCM,
             QStringLiteral("Código NCM"));
    // NVE has its place between NCM and CEST. The call also puts the record level back to prod, so
    // the fields below stay in the right TXT record.
    GerarDetProdNVE(i);
    // Punctuation is dropped before the size is judged: "28.038.00" has nine characters but gives
    // the seven digits "2803800" that the field asks for.
    const QString cest = rvd::OnlyNumber(p.CEST);
    const QString descCest = QStringLiteral("Código Identificador da Substitução Tributária");
    if (v400) {
        // From 4.00 the scale indicator and the manufacturer's CNPJ depend on the CEST: without a
        // CEST neither is written, even if the model has them. cBenef stands outside this test and
        // does not need a CEST.
        if (!cest.isEmpty()) {
            g.wCampo(dfe::tcStr, QStringLiteral("I05c"), QStringLiteral("CEST"), 7, 7, 1, cest, descCest);
            g.wCampo(dfe::tcStr, QStringLiteral("I05d"), QStringLiteral("indEscala"), 1, 1, 0,
                     ScaleIndicatorToCode(p.indEscala), QStringLiteral("Indicador de Escala de Produção"));
            g.wCampo(dfe::tcStr, QStringLiteral("I05e"), QStringLiteral("CNPJFab"), 14, 14, 0, p.CNPJFab,
                     QStringLiteral("CNPJ do Fabricante da Mercadoria"));
        }
        g.wCampo(dfe::tcStr, QStringLiteral("I05f"), QStringLiteral("cBenef"), 8, 10, 0, p.cBenef,
                 QStringLiteral("Código de Benefício Fiscal na UF aplicado ao item"));
    } else g.wCampo(dfe::tcStr, QStringLiteral("I05w"), QStringLiteral("CEST"), 7, 7, 0, cest, descCest);
    g.wCampo(dfe::tcStr, QStringLiteral("I06"), QStringLiteral("EXTIPI"), 2, 3, 0, p.EXTIPI, QStringLiteral("EX_TIPI"));
    // CFOP is reduced to digits, so "5.102" goes out as the four digits "5102".
    g.wCampo(dfe::tcEsp, QStringLiteral("I08"), QStringLiteral("CFOP"), 4, 4, 1, rvd::OnlyNumber(p.CFOP),
             QStringLiteral("CFOP"));
    g.wCampo(dfe::tcStr, QStringLiteral("I09"), QStringLiteral("uCom"), 1, 6, 1, p.uCom,
             QStringLiteral("Unidade Comercial"));
    g.wCampo(dfe::tcDe4, QStringLiteral("I10"), QStringLiteral("qCom"), 0, 15, 1, p.qCom.ToDouble(),
             QStringLiteral("Quantidade Comercial"));
    // Unit prices have ten decimals from 2.00 and four before it. The same choice is made for
    // vUnTrib below, so the two must change together.
    g.wCampo(v200 ? dfe::tcDe10 : dfe::tcDe4, QStringLiteral("I10a"), QStringLiteral("vUnCom"), 0, 21, 1, p.vUnCom,
             QStringLiteral("Valor Unitário de Comercialização"));
    // The total comes from the model and is not multiplied here from quantity and price. It is
    // rounded to cents as Currency before it becomes a double, so 10.1267 reaches the generator as
    // 10.13 and binary rounding does not decide the cent.
    g.wCampo(dfe::tcDe2, QStringLiteral("I11"), QStringLiteral("vProd"), 0, 15, 1, rtl::RoundCents(p.vProd).ToDouble(),
             QStringLiteral("Valor Total Bruto dos Produtos ou Serviços"));
    gtin(QStringLiteral("I12"), QStringLiteral("cEANTrib"), p.cEANTrib,
         QStringLiteral("Código de Barra do Item Tributação"));
    g.wCampo(dfe::tcStr, QStringLiteral("I13"), QStringLiteral("uTrib"), 1, 6, 1, p.uTrib,
             QStringLiteral("Unidade Tributável"));
    g.wCampo(dfe::tcDe4, QStringLiteral("I14"), QStringLiteral("qTrib"), 0, 15, 1, p.qTrib.ToDouble(),
             QStringLiteral("Quantidade Tributável"));
    g.wCampo(v200 ? dfe::tcDe10 : dfe::tcDe4, QStringLiteral("I14a"), QStringLiteral("vUnTrib"), 0, 21, 1, p.vUnTrib,
             QStringLiteral("Valor unitário de Tributação"));
    // Freight, insurance, discount and other expenses have occurrence 0, unlike vProd, so an item
    // without them need not carry these fields.
    g.wCampo(dfe::tcDe2, QStringLiteral("I15"), QStringLiteral("vFrete"), 0, 15, 0,
             rtl::RoundCents(p.vFrete).ToDouble(), QStringLiteral("Valor Total do Frete"));
    g.wCampo(dfe::tcDe2, QStringLiteral("I16"), QStringLiteral("vSeg"), 0, 15, 0, rtl::RoundCents(p.vSeg).ToDouble(),
             QStringLiteral("Valor Total do Seguro"));
    g.wCampo(dfe::tcDe2, QStringLiteral("I17"), QStringLiteral("vDesc"), 0, 15, 0, rtl::RoundCents(p.vDesc).ToDouble(),
             QStringLiteral("Valor do desconto"));
    g.wCampo(dfe::tcDe2, QStringLiteral("I17a"), QStringLiteral("vOutro"), 0, 15, 0,
             rtl::RoundCents(p.vOutro).ToDouble(), QStringLiteral("Outras Despesas Acessórias"));
    if (v200)
        g.wCampo(dfe::tcStr, QStringLiteral("I17b"), QStringLiteral("indTot"), 1, 1, 1,
                 dfe::TotalIndicatorToCode(p.IndTot), QStringLiteral("Indicador de soma no total da NFe"));
    // Import declarations and export details come before xPed in the layout. Both loops write
    // nothing for an empty list, so no test is needed here.
    GerarDetProdDI(i);
    GerarDetProdDetExport(i);
    // The fields after the subgroups share the I record; the text made once, as every item sets it.
    static const QString prod = QString(GrupoTxt::Prod).toUpper();
    g.IDNivel = prod;
    g.wCampo(dfe::tcStr, QStringLiteral("I30"), QStringLiteral("xPed"), 1, 15, 0, p.xPed, QStringLiteral("Pedido"));
    g.wCampo(dfe::tcStr, QStringLiteral("I31"), QStringLiteral("nItemPed"), 1, 6, 0, rvd::OnlyNumber(p.nItemPed),
             QStringLiteral("Item do Pedido de Compra da DI – adição"));
    g.wCampo(dfe::tcStr, QStringLiteral("I70"), QStringLiteral("nFCI"), 36, 36, 0, p.nFCI,
             QStringLiteral("Número de Controle da FCI"));
    // From 4.00 the lot data lives in its own rastro group. Before that, GerarDetProdMed writes
    // lot, quantity and dates inside med.
    if (v400) GerarDetProdRastro(i);
    // This and the next three calls are made for each item. The callee decides by its own data
    // whether to write: a chassis for veicProd, a positive cProdANP for comb, a list that is not
    // empty for med and arma.
    GerarDetProdVeicProd(i);
    GerarDetProdMed(i);
    GerarDetProdArma(i);
    GerarDetProdComb(i);
    const QString descRecopi = QStringLiteral("Número do RECOPI");
    g.IDNivel = p.nRECOPI.isEmpty() ? QString() : prod; // no empty LB record for other items
    g.wCampo(dfe::tcStr, QStringLiteral("L109"), QStringLiteral("nRECOPI"), 20, 20, 0, p.nRECOPI, descRecopi);
    // The field is optional, so a blank text raises no alert here; only a filled number is put to
    // the RECOPI check.
    if (!rtl::Trim(p.nRECOPI).isEmpty() && !dfe::IsValidRecopiNumber(p.nRECOPI))
        g.wAlerta(QStringLiteral("L109"), QStringLiteral("nRECOPI"), descRecopi, kConteudoInvalido);
    g.wGrupo(QStringLiteral("/prod"));
}

// Writes the NVE codes as repeated fields straight inside prod, with no group around them. Because
// no wGrupo call starts a record, the TXT level is moved by hand in the loop and put back
// afterwards.
void TNFeW::GerarDetProdNVE(int i)
{
    const TNVECollection& lista = FNFe.Det.Items(i).Prod.NVE;
    const QString desc = QStringLiteral("Nomenclatura de Valor Aduaneiro e Estatística");
    for (int j = 0; j < lista.Count(); ++j) {
        const QString& nve = lista.Items(j).NVE;
        // One TXT record per code: the field repeats inside prod.
        FGerador.gtNivel(GrupoTxt::NVE);
        FGerador.wCampo(dfe::tcStr, QStringLiteral("I05a"), QStringLiteral("NVE"), 6, 6, 0, nve, desc);
        if (!dfe::IsValidNveCode(nve))
            FGerador.wAlerta(QStringLiteral("I05a"), QStringLiteral("NVE"), desc, kConteudoInvalido);
    }
    // With an empty list the loop never left the prod level, so there is nothing to restore. After
    // one or more codes, the CEST fields that follow need the prod record again.
    if (lista.Count() > 0) FGerador.IDNivel = QString(GrupoTxt::Prod).toUpper();
    // The count is checked after the loop, so a ninth code is still written and the limit of 8
    // cuts nothing off.
    wLimite(lista.Count(), 8, QStringLiteral("I05a"), QStringLiteral("NVE"), kNumeroItem);
}

// Writes one DI group per import declaration, with its additions nested inside. From 3.00 the
// group also holds the transport way, the AFRMM value and the intermediation fields, placed
// between the clearance date and the exporter code.
void TNFeW::GerarDetProdDI(int i)
{
    const TDICollection& lista = FNFe.Det.Items(i).Prod.DI;
    dfe::TGerador& g = FGerador;
    const bool v300 = VersaoMinima(3.00);
    for (int j = 0; j < lista.Count(); ++j) {
        const TDICollectionItem& di = lista.Items(j);
        g.wGrupo(QStringLiteral("DI"), GrupoTxt::DI);
        const QString descDI = QStringLiteral("Numero do Documento de Importação DI/DSI/DA");
        g.wCampo(dfe::tcStr, QStringLiteral("I19"), QStringLiteral("nDI"), 1, 12, 1, di.nDi, descDI);
        // Two number formats are accepted, so the alert needs both checks to fail; a number that
        // fits either one passes.
        if (!dfe::IsValidImportDocNumber12(di.nDi) && !dfe::IsValidImportDocNumber(di.nDi))
            g.wAlerta(QStringLiteral("I19"), QStringLiteral("nDI"), descDI, kConteudoInvalido);
        g.wCampo(dfe::tcDat, QStringLiteral("I20"), QStringLiteral("dDI"), 10, 10, 1, di.dDi,
                 QStringLiteral("Data de registro da DI/DSI/DA"));
        g.wCampo(dfe::tcStr, QStringLiteral("I21"), QStringLiteral("xLocDesemb"), 1, 60, 1, di.xLocDesemb,
                 QStringLiteral("Local de Desembaraço"));
        const QString descUF = QStringLiteral("Sigla da UF onde ocorreu o Desembaraço Aduaneiro");
        g.wCampo(dfe::tcStr, QStringLiteral("I22"), QStringLiteral("UFDesemb"), 2, 2, 1, di.UFDesemb, descUF);
        // UFDesemb is asked for, so it is checked with no test for empty first. UFTerceiro below
        // is optional and is checked only when filled.
        if (!dfe::IsValidUFSigla(di.UFDesemb))
            g.wAlerta(QStringLiteral("I22"), QStringLiteral("UFDesemb"), descUF, kConteudoInvalido);
        g.wCampo(dfe::tcDat, QStringLiteral("I23"), QStringLiteral("dDesemb"), 10, 10, 1, di.dDesemb,
                 QStringLiteral("Data do Desembaraço Aduaneiro"));
        if (v300) {
            g.wCampo(dfe::tcStr, QStringLiteral("I23a"), QStringLiteral("tpViaTransp"), 1, 2, 1,
                     dfe::ImportTransportWayToCode(di.tpViaTransp), QStringLiteral("Via de Transporte Internacional"));
            // Sea transport makes vAFRMM a required field, even with a value of zero. For the
            // other ways the occurrence is 0 and the field may be left out.
            g.wCampo(dfe::tcDe2, QStringLiteral("I23b"), QStringLiteral("vAFRMM"), 0, 15,
                     di.tpViaTransp == dfe::tvMaritima ? 1 : 0, rtl::RoundCents(di.vAFRMM).ToDouble(),
                     QStringLiteral("Valor da AFRMM"));
            g.wCampo(dfe::tcStr, QStringLiteral("I23c"), QStringLiteral("tpIntermedio"), 1, 1, 1,
                     dfe::ImportIntermediationToCode(di.tpIntermedio), QStringLiteral("Forma de Importação"));
            g.wCampo(dfe::tcStr, QStringLiteral("I23d"), QStringLiteral("CNPJ"), 14, 14, 0, di.CNPJ,
                     QStringLiteral("CNPJ(MF)"));
            g.wCampo(dfe::tcStr, QStringLiteral("I23e"), QStringLiteral("UFTerceiro"), 2, 2, 0, di.UFTerceiro,
                     QStringLiteral("Sigla da UF"));
            if (!di.UFTerceiro.isEmpty() && !dfe::IsValidUFSigla(di.UFTerceiro))
                g.wAlerta(QStringLiteral("I23e"), QStringLiteral("UFTerceiro"), QStringLiteral("Sigla da UF"),
                          kConteudoInvalido);
        }
        g.wCampo(dfe::tcStr, QStringLiteral("I24"), QStringLiteral("cExportador"), 1, 60, 1, di.cExportador,
                 QStringLiteral("Código do exportador"));
        // Only indexes are passed on; GerarDetProdDIadi finds the addition again from item,
        // declaration and position. The loop must stay before the closing of DI, as adi is its
        // child.
        for (int k = 0; k < di.adi.Count(); ++k) GerarDetProdDIadi(i, j, k);
        // Counted inside the loop because the limit of 100 additions holds for one declaration.
        // Two declarations with 60 each are within it, although the item has 120.
        wLimite(di.adi.Count(), 100, QStringLiteral("I25"), QStringLiteral("adi"), kNumeroItem);
        g.wGrupo(QStringLiteral("/DI"));
    }
    wLimite(lista.Count(), 100, QStringLiteral("I18"), QStringLiteral("DI"), kNumeroItem);
}

// All three indexes must be valid: i for the item, j for its declaration, k for the addition in
// that declaration. The caller's loop bounds ensure this for j and k.
void TNFeW::GerarDetProdDIadi(int i, int j, int k)
{
    const TAdiCollectionItem& a = FNFe.Det.Items(i).Prod.DI.Items(j).adi.Items(k);
    dfe::TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("adi"), GrupoTxt::Adi);
    g.wCampo(dfe::tcInt, QStringLiteral("I26"), QStringLiteral("nAdicao"), 1, 3, 1, a.nAdicao,
             QStringLiteral("Numero da Adição"));
    g.wCampo(dfe::tcInt, QStringLiteral("I27"), QStringLiteral("nSeqAdic"), 1, 3, 1, a.nSeqAdi,
             QStringLiteral("Numero seqüencial do item dentro da adição"));
    g.wCampo(dfe::tcStr, QStringLiteral("I28"), QStringLiteral("cFabricante"), 1, 60, 1, a.cFabricante,
             QStringLiteral("Fabricante"));
    g.wCampo(dfe::tcDe2, QStringLiteral("I29"), QStringLiteral("vDescDI"), 0, 15, 0,
             rtl::RoundCents(a.vDescDI).ToDouble(), QStringLiteral("Valor do desconto do item da DI – adição"));
    const QString descDraw = QStringLiteral("Número do Drawback");
    g.wCampo(dfe::tcStr, QStringLiteral("I29a"), QStringLiteral("nDraw"), 9, 11, 0, a.nDraw, descDraw);
    // The drawback number is optional: blank is accepted, and a filled one is checked after it has
    // been written. GerarDetProdDetExport applies the same rule to its own nDraw.
    if (!rtl::Trim(a.nDraw).isEmpty() && !dfe::IsValidDrawbackNumber(a.nDraw))
        g.wAlerta(QStringLiteral("I29a"), QStringLiteral("nDraw"), descDraw, kConteudoInvalido);
    g.wGrupo(QStringLiteral("/adi"));
}

// Writes one detExport group per entry. An entry with neither export registration nor access key
// still gets its group, holding at most the drawback number.
void TNFeW::GerarDetProdDetExport(int i)
{
    const TdetExportCollection& lista = FNFe.Det.Items(i).Prod.detExport;
    dfe::TGerador& g = FGerador;
    for (int j = 0; j < lista.Count(); ++j) {
        const TdetExportCollectionItem& e = lista.Items(j);
        g.wGrupo(QStringLiteral("detExport"), GrupoTxt::DetExport);
        const QString descDraw = QStringLiteral("Número do Drawback");
        g.wCampo(dfe::tcStr, QStringLiteral("I51"), QStringLiteral("nDraw"), 9, 11, 0, e.nDraw, descDraw);
        if (!rtl::Trim(e.nDraw).isEmpty() && !dfe::IsValidDrawbackNumber(e.nDraw))
            g.wAlerta(QStringLiteral("I51"), QStringLiteral("nDraw"), descDraw, kConteudoInvalido);
        // One of the two texts is enough to open exportInd, and then both fields and the quantity
        // are required. An entry with only chNFe therefore also has its empty nRE written as a
        // required field and put to the check. Spaces count as filled, since the test does not
        // trim.
        if (!e.nRE.isEmpty() || !e.chNFe.isEmpty()) {
            g.wGrupo(QStringLiteral("exportInd"), GrupoTxt::ExportInd);
            const QString descRE = QStringLiteral("Número do Registro de Exportação");
            g.wCampo(dfe::tcStr, QStringLiteral("I53"), QStringLiteral("nRE"), 12, 12, 1, e.nRE, descRE);
            if (!dfe::IsValidExportRegistration(e.nRE))
                g.wAlerta(QStringLiteral("I53"), QStringLiteral("nRE"), descRE, kConteudoInvalido);
            const QString descChave = QStringLiteral("Chave de acesso das NF-e referenciadas");
            g.wCampo(dfe::tcEsp, QStringLiteral("I54"), QStringLiteral("chNFe"), 44, 44, 1, rvd::OnlyNumber(e.chNFe),
                     descChave);
            if (!dfe::IsValidDfeAccessKey(e.chNFe))
                g.wAlerta(QStringLiteral("I54"), QStringLiteral("chNFe"), descChave, kConteudoInvalido);
            g.wCampo(dfe::tcDe4, QStringLiteral("I55"), QStringLiteral("qExport"), 0, 15, 1, e.qExport.ToDouble(),
                     QStringLiteral("Qtde Exportada"));
            g.wGrupo(QStringLiteral("/exportInd"));
        }
        g.wGrupo(QStringLiteral("/detExport"));
    }
    wLimite(lista.Count(), 500, QStringLiteral("I50"), QStringLiteral("detExport"), kNumeroItem);
}

// Does not test the layout itself: GerarDetProd calls it only from 4.00 on, and another caller
// would have to do the same.
void TNFeW::GerarDetProdRastro(int i)
{
    const TRastroCollection& lista = FNFe.Det.Items(i).Prod.rastro;
    dfe::TGerador& g = FGerador;
    for (int j = 0; j < lista.Count(); ++j) {
        const TRastroCollectionItem& r = lista.Items(j);
        g.wGrupo(QStringLiteral("rastro"), GrupoTxt::Rastro);
        g.wCampo(dfe::tcStr, QStringLiteral("I81"), QStringLiteral("nLote"), 1, 20, 1, r.nLote,
                 QStringLiteral("Número do Lote do medicamento"));
        // Lot quantities have three decimals, against four for qCom and qTrib, and are not passed
        // through RoundCents, which is for money.
        g.wCampo(dfe::tcDe3, QStringLiteral("I82"), QStringLiteral("qLote"), 0, 11, 1, r.qLote.ToDouble(),
                 QStringLiteral("Quantidade de produto no Lote do medicamento"));
        g.wCampo(dfe::tcDat, QStringLiteral("I83"), QStringLiteral("dFab"), 10, 10, 1, r.dFab,
                 QStringLiteral("Data de fabricação"));
        g.wCampo(dfe::tcDat, QStringLiteral("I84"), QStringLiteral("dVal"), 10, 10, 1, r.dVal,
                 QStringLiteral("Data de validade"));
        g.wCampo(dfe::tcStr, QStringLiteral("I85"), QStringLiteral("cAgreg"), 1, 20, 0, r.cAgreg,
                 QStringLiteral("Código de Agregação"));
        g.wGrupo(QStringLiteral("/rastro"));
    }
    wLimite(lista.Count(), 500, QStringLiteral("I80"), QStringLiteral("rastro"), kNumeroItem);
}

void TNFeW::GerarDetProdVeicProd(int i)
{
    const TveicProd& v = FNFe.Det.Items(i).Prod.veicProd;
    // The chassis decides whether the item is a vehicle. If it is blank the whole group is
    // skipped, even when other vehicle fields are filled.
    if (rtl::Trim(v.chassi).isEmpty()) return;
    dfe::TGerador& g = FGerador;
    const bool v200 = VersaoMinima(2.00);
    // Ids and tags are plain ASCII and can be read as Latin-1. Descriptions hold accents in UTF-8,
    // so they must go through S; read as Latin-1, each accented letter would become two
    // characters. Both helpers fix the occurrence at 1, so an optional field can't be written with
    // them.
    auto str = [&g](const char* id, const char* tag, int mn, int mx, const QString& valor, const char* desc) {
        g.wCampo(dfe::tcStr, QLatin1String(id), QLatin1String(tag), mn, mx, 1, valor, S(desc));
    };
    auto num = [&g](const char* id, const char* tag, int mn, int mx, int valor, const char* desc) {
        g.wCampo(dfe::tcInt, QLatin1String(id), QLatin1String(tag), mn, mx, 1, valor, S(desc));
    };
    g.wGrupo(QStringLiteral("veicProd"), GrupoTxt::VeicProd);
    str("J02", "tpOp", 1, 1, VehicleOperationToCode(v.tpOP), "Tipo da operação");
    str("J03", "chassi", 17, 17, v.chassi, "Número do chassi");
    str("J04", "cCor", 4, 4, v.cCor, "Cor do Veículo");
    str("J05", "xCor", 1, 40, v.xCor, "Descrição da Cor");
    str("J06", "pot", 1, 4, v.pot, "Potência Motor");
    // The id J07 and the value stay the same, but the tag is CM3 before 2.00 and cilin from then
    // on. J13 below changes from CMKG to CMT in the same way.
    str("J07", v200 ? "cilin" : "CM3", 4, 4, v.Cilin, "Cilindradas");
    str("J08", "pesoL", 0, 9, v.pesoL, "Peso Líquido (em kg)");
    str("J09", "pesoB", 0, 9, v.pesoB, "Peso Bruto (em kg)");
    str("J10", "nSerie", 0, 9, v.nSerie, "Número de série");
    str("J11", "tpComb", 2, 2, v.tpComb, "Tipo de combustível");
    str("J12", "nMotor", 0, 21, v.nMotor, "Número de Motor");
    str("J13", v200 ? "CMT" : "CMKG", 9, 9, v.CMT, "Capacidade Máxima de Tração");
    str("J14", "dist", 0, 4, v.dist, "Distância entre os eixos");
    num("J16", "anoMod", 0, 4, v.anoMod, "Ano do Modelo de Fabricação");
    num("J17", "anoFab", 0, 4, v.anoFab, "Ano de Fabricação");
    str("J18", "tpPint", 0, 1, v.tpPint, "Tipo de Pintura");
    num("J19", "tpVeic", 0, 2, v.tpVeic, "Tipo de Veículo");
    num("J20", "espVeic", 0, 1, v.espVeic, "Espécie de veículo");
    str("J21", "VIN", 0, 1, v.VIN, "Condição do VIN");
    str("J22", "condVeic", 0, 1, VehicleConditionToCode(v.condVeic), "Condições do Veículo");
    str("J23", "cMod", 0, 6, v.cMod, "Modelo do Veículo");
    // The layout before 2.00 ends at cMod; these three fields are added only from 2.00.
    if (v200) {
        str("J24", "cCorDENATRAN", 0, 2, v.cCorDENATRAN, "Código da Cor DENATRAN");
        num("J25", "lota", 1, 3, v.lota, "Indicador de lotação");
        num("J26", "tpRest", 1, 1, v.tpRest, "Restrição");
    }
    g.wGrupo(QStringLiteral("/veicProd"));
}

// The group changes meaning with the layout: from 4.00 it holds the ANVISA code and the reason for
// exemption, before that the lot, its quantity and its dates. The maximum price closes it in both
// cases.
void TNFeW::GerarDetProdMed(int i)
{
    const TmedCollection& lista = FNFe.Det.Items(i).Prod.med;
    dfe::TGerador& g = FGerador;
    const bool v400 = VersaoMinima(4.00);
    for (int j = 0; j < lista.Count(); ++j) {
        const TmedCollectionItem& m = lista.Items(j);
        g.wGrupo(QStringLiteral("med"), GrupoTxt::Med);
        if (v400) {
            const QString desc = QStringLiteral("Código de Produto da ANVISA");
            g.wCampo(dfe::tcStr, QStringLiteral("K01a"), QStringLiteral("cProdANVISA"), 6, 13, 1, m.cProdANVISA, desc);
            // The size range 6 to 13 lets the six-letter word ISENTO through, but also any other
            // text of six characters. This test separates them: "ISENTO" passes, while "123456"
            // fits the size and still gets an alert.
            if (m.cProdANVISA.length() == 6 && m.cProdANVISA != QLatin1String("ISENTO"))
                g.wAlerta(QStringLiteral("K01a"), QStringLiteral("cProdANVISA"), desc,
                          QStringLiteral("Valor inválido."));
            g.wCampo(dfe::tcStr, QStringLiteral("K01b"), QStringLiteral("xMotivoIsencao"), 1, 255, 0, m.xMotivoIsencao,
                     QStringLiteral("Motivo da isenção da ANVISA"));
        } else {
            g.wCampo(dfe::tcStr, QStringLiteral("K02"), QStringLiteral("nLote"), 1, 20, 1, m.nLote,
                     QStringLiteral("Número do Lote do medicamento"));
            g.wCampo(dfe::tcDe3, QStringLiteral("K03"), QStringLiteral("qLote"), 0, 11, 1, m.qLote.ToDouble(),
                     QStringLiteral("Quantidade de produto no Lote do medicamento"));
            g.wCampo(dfe::tcDat, QStringLiteral("K04"), QStringLiteral("dFab"), 10, 10, 1, m.dFab,
                     QStringLiteral("Data de fabricação"));
            g.wCampo(dfe::tcDat, QStringLiteral("K05"), QStringLiteral("dVal"), 10, 10, 1, m.dVal,
                     QStringLiteral("Data de validade"));
        }
        g.wCampo(dfe::tcDe2, QStringLiteral("K06"), QStringLiteral("vPMC"), 0, 15, 1,
                 rtl::RoundCents(m.vPMC).ToDouble(), QStringLiteral("Preço Máximo ao Consumidor"));
        g.wGrupo(QStringLiteral("/med"));
    }
    // One med per item is the limit from 4.00, 500 before it. The loop above has already written
    // the entries, so a second one in 4.00 is in the XML when the count is checked.
    wLimite(lista.Count(), v400 ? 1 : 500, QStringLiteral("K01"), QStringLiteral("med"), kNumeroItem);
}

// Writes one arma group per weapon, so an item covering several weapons lists each with its own
// serial and barrel number. All four fields are required.
void TNFeW::GerarDetProdArma(int i)
{
    const TarmaCollection& lista = FNFe.Det.Items(i).Prod.arma;
    dfe::TGerador& g = FGerador;
    for (int j = 0; j < lista.Count(); ++j) {
        const TarmaCollectionItem& a = lista.Items(j);
        g.wGrupo(QStringLiteral("arma"), GrupoTxt::Arma);
        g.wCampo(dfe::tcStr, QStringLiteral("L02"), QStringLiteral("tpArma"), 1, 1, 1, WeaponTypeToCode(a.tpArma),
                 QStringLiteral("Indicador do tipo de arma de fogo"));
        g.wCampo(dfe::tcStr, QStringLiteral("L03"), QStringLiteral("nSerie"), 1, 15, 1, a.nSerie,
                 QStringLiteral("Número de série"));
        g.wCampo(dfe::tcStr, QStringLiteral("L04"), QStringLiteral("nCano"), 1, 15, 1, a.nCano,
                 QStringLiteral("Numero de série do cano"));
        g.wCampo(dfe::tcStr, QStringLiteral("L05"), QStringLiteral("descr"), 1, 256, 1, a.descr,
                 QStringLiteral("Descrição completa"));
        g.wGrupo(QStringLiteral("/arma"));
    }
    wLimite(lista.Count(), 500, QStringLiteral("L01"), QStringLiteral("arma"), kNumeroItem);
}

void TNFeW::GerarDetProdComb(int i)
{
    const TComb& c = FNFe.Det.Items(i).Prod.comb;
    // The ANP product code marks an item as fuel. Zero or a negative code means no comb group,
    // whatever the other fuel fields hold.
    if (c.cProdANP <= 0) return;
    dfe::TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("comb"), GrupoTxt::Comb);
    g.wCampo(dfe::tcInt, QStringLiteral("L102"), QStringLiteral("cProdANP"), 9, 9, 1, c.cProdANP,
             QStringLiteral("Código do produto ANP"));
    if (VersaoMinima(4.00)) {
        g.wCampo(dfe::tcStr, QStringLiteral("LA03"), QStringLiteral("descANP"), 2, 95, 1, c.descANP,
                 QStringLiteral("Descrição do produto conforme ANP"));
        // The shares of petroleum gas and natural gas apply only to this product; other fuels in
        // 4.00 get the code and description alone at this point. Layouts before 4.00 have the
        // single optional pMixGN instead.
        if (c.cProdANP == kGLP) {
            // A whole hundred goes out with two decimals and may be left out; any other share
            // needs its four.
            auto percentual = [&g](const char* id, const char* tag, rtl::Currency v, const char* desc) {
                // The comparison is made on Currency, so it is exact: 100 takes the first form,
                // while 99.9999 and 0 take the second. A share of 60.5 goes out with four
                // decimals, as 60.5000.
                if (v == rtl::Currency(100))
                    g.wCampo(dfe::tcDe2, QLatin1String(id), QLatin1String(tag), 1, 7, 0, v.ToDouble(), S(desc));
                else g.wCampo(dfe::tcDe4, QLatin1String(id), QLatin1String(tag), 1, 7, 1, v.ToDouble(), S(desc));
            };
            percentual("LA03a", "pGLP", c.pGLP, "Percentual do GLP derivado do petróleo no produto GLP");
            percentual("LA03b", "pGNn", c.pGNn, "Percentual de Gás Natural Nacional – GLGNn para o produto GLP");
            percentual("LA03c", "pGNi", c.pGNi, "Percentual de Gás Natural Importado – GLGNi para o produto GLP");
            g.wCampo(dfe::tcDe2, QStringLiteral("LA03d"), QStringLiteral("vPart"), 1, 15, 1,
                     rtl::RoundCents(c.vPart).ToDouble(), QStringLiteral("Valor de partida"));
        }
    } else
        g.wCampo(dfe::tcDe4, QStringLiteral("L102a"), QStringLiteral("pMixGN"), 0, 6, 0, c.pMixGN.ToDouble(),
                 QStringLiteral("Percentual de Gás Natural"));
    // The outer test decides whether CODIF exists at all; once it does, it is required. qTemp
    // below works the same way, with zero meaning absent.
    if (!rtl::Trim(c.CODIF).isEmpty())
        g.wCampo(dfe::tcEsp, QStringLiteral("L103"), QStringLiteral("CODIF"), 0, 21, 1, c.CODIF,
                 QStringLiteral("Código de autorização / registro do CODIF"));
    if (c.qTemp != 0)
        g.wCampo(dfe::tcDe4, QStringLiteral("L104"), QStringLiteral("qTemp"), 1, 16, 1, c.qTemp.ToDouble(),
                 QStringLiteral("Quantidade de combustível faturada à temperatura ambiente."));

    // True when at least one of the eight ICMS amounts is above zero. It matters only below 2.00,
    // where it chooses between the two endings of the group.
    const bool valoresAntigos = c.ICMS.vBCICMS > 0 || c.ICMS.vICMS > 0 || c.ICMS.vBCICMSST > 0 || c.ICMS.vICMSST > 0 ||
                                c.ICMSInter.vBCICMSSTDest > 0 || c.ICMSInter.vICMSSTDest > 0 ||
                                c.ICMSCons.vBCICMSSTCons > 0 || c.ICMSCons.vICMSSTCons > 0;
    // Below 2.00 with such amounts, CIDE comes first, then the ICMS groups, and UFCons sits inside
    // ICMSCons. Otherwise, including an old layout with all amounts at zero, UFCons is a direct
    // child of comb and comes before CIDE. That difference in order is why CIDE is called in both
    // branches.
    if (!VersaoMinima(2.00) && valoresAntigos) {
        GerarDetProdCombCIDE(i);
        GerarDetProdCombICMS(i);
        GerarDetProdCombICMSInter(i);
        GerarDetProdCombICMSCons(i);
    } else {
        const QString desc = QStringLiteral("Sigla da UF de consumo");
        g.wCampo(dfe::tcStr, QStringLiteral("L120"), QStringLiteral("UFCons"), 2, 2, 1, c.UFcons, desc);
        if (!dfe::IsValidUFSigla(c.UFcons))
            g.wAlerta(QStringLiteral("L120"), QStringLiteral("UFCons"), desc, kConteudoInvalido);
        GerarDetProdCombCIDE(i);
        // A nozzle number above zero tells that pump readings were filled in;
        // GerarDetProdCombEncerrante makes no test of its own.
        if (c.encerrante.nBico > 0) GerarDetProdCombEncerrante(i);
    }
    g.wGrupo(QStringLiteral("/comb"));
}

void TNFeW::GerarDetProdCombCIDE(int i)
{
    const TCIDE& c = FNFe.Det.Items(i).Prod.comb.CIDE;
    // One positive value is enough to open the group, and then all three fields are required. With
    // a base of 100 and the others at zero, the two zeros are written as well.
    if (!(c.qBCProd > 0 || c.vAliqProd > 0 || c.vCIDE > 0)) return;
    dfe::TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("CIDE"), GrupoTxt::CIDE);
    g.wCampo(dfe::tcDe4, QStringLiteral("L106"), QStringLiteral("qBCProd"), 1, 16, 1, c.qBCProd.ToDouble(),
             QStringLiteral("BC da CIDE"));
    g.wCampo(dfe::tcDe4, QStringLiteral("L107"), QStringLiteral("vAliqProd"), 1, 15, 1, c.vAliqProd.ToDouble(),
             QStringLiteral("Valor da alíquota (em reais)"));
    g.wCampo(dfe::tcDe2, QStringLiteral("L108"), QStringLiteral("vCIDE"), 1, 15, 1, rtl::RoundCents(c.vCIDE).ToDouble(),
             QStringLiteral("Valor da CIDE"));
    g.wGrupo(QStringLiteral("/CIDE"));
}

// The pump number is the only optional field; nozzle, tank and both readings are required. The
// readings have three decimals and, not being money, are not rounded to cents.
void TNFeW::GerarDetProdCombEncerrante(int i)
{
    const Tencerrante& e = FNFe.Det.Items(i).Prod.comb.encerrante;
    dfe::TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("encerrante"), GrupoTxt::Encerrante);
    g.wCampo(dfe::tcInt, QStringLiteral("LA12"), QStringLiteral("nBico"), 1, 3, 1, e.nBico,
             QStringLiteral("Número de identificação do bico"));
    g.wCampo(dfe::tcInt, QStringLiteral("LA13"), QStringLiteral("nBomba"), 1, 3, 0, e.nBomba,
             QStringLiteral("Número de identificação da bomba"));
    g.wCampo(dfe::tcInt, QStringLiteral("LA14"), QStringLiteral("nTanque"), 1, 3, 1, e.nTanque,
             QStringLiteral("Número de identificação do tanque"));
    g.wCampo(dfe::tcDe3, QStringLiteral("LA15"), QStringLiteral("vEncIni"), 1, 15, 1, e.vEncIni.ToDouble(),
             QStringLiteral("Valor do Encerrante no início do abastecimento"));
    g.wCampo(dfe::tcDe3, QStringLiteral("LA16"), QStringLiteral("vEncFin"), 1, 15, 1, e.vEncFin.ToDouble(),
             QStringLiteral("Valor do Encerrante no final do abastecimento"));
    g.wGrupo(QStringLiteral("/encerrante"));
}

// Has no test for zero, unlike the two ICMS groups after it. It runs because some amount of the
// fuel is positive, which may be one of the other groups': with only vICMSSTDest filled, ICMSComb
// still goes out with four zeros.
void TNFeW::GerarDetProdCombICMS(int i)
{
    const TICMSComb& c = FNFe.Det.Items(i).Prod.comb.ICMS;
    FGerador.wGrupo(QStringLiteral("ICMSComb"), GrupoTxt::ICMSComb);
    wMoney(QStringLiteral("L110"), QStringLiteral("vBCICMS"), 1, c.vBCICMS, QStringLiteral("BC do ICMS"));
    wMoney(QStringLiteral("L111"), QStringLiteral("vICMS"), 1, c.vICMS, QStringLiteral("Valor do ICMS"));
    wMoney(QStringLiteral("L112"), QStringLiteral("vBCICMSST"), 1, c.vBCICMSST, QStringLiteral("BC do ICMS ST retido"));
    wMoney(QStringLiteral("L113"), QStringLiteral("vICMSST"), 1, c.vICMSST,
           QStringLiteral("Valor do ICMS Substituição Tributaria"));
    FGerador.wGrupo(QStringLiteral("/ICMSComb"));
}

void TNFeW::GerarDetProdCombICMSInter(int i)
{
    const TICMSInter& c = FNFe.Det.Items(i).Prod.comb.ICMSInter;
    // The group for the destination state is left out when both amounts are zero, so a sale inside
    // the state does not carry it.
    if (!(c.vBCICMSSTDest > 0 || c.vICMSSTDest > 0)) return;
    FGerador.wGrupo(QStringLiteral("ICMSInter"), GrupoTxt::ICMSInter);
    wMoney(QStringLiteral("L115"), QStringLiteral("vBCICMSSTDest"), 1, c.vBCICMSSTDest,
           QStringLiteral("BC do ICMS ST da UF de destino"));
    wMoney(QStringLiteral("L116"), QStringLiteral("vICMSSTDest"), 1, c.vICMSSTDest,
           QStringLiteral("Valor do ICMS Substituição Tributaria da UF de Destino"));
    FGerador.wGrupo(QStringLiteral("/ICMSInter"));
}

void TNFeW::GerarDetProdCombICMSCons(int i)
{
    const TICMSCons& c = FNFe.Det.Items(i).Prod.comb.ICMSCons;
    // The state alone would open this group, but the caller gets here only when one of the eight
    // amounts is positive. A state filled with all amounts at zero follows the other branch of
    // GerarDetProdComb, which reads UFcons from comb, not from this ICMSCons record.
    if (!(c.vBCICMSSTCons > 0 || c.vICMSSTCons > 0 || !rtl::Trim(c.UFcons).isEmpty())) return;
    FGerador.wGrupo(QStringLiteral("ICMSCons"), GrupoTxt::ICMSCons);
    wMoney(QStringLiteral("L118"), QStringLiteral("vBCICMSSTCons"), 1, c.vBCICMSSTCons,
           QStringLiteral("Valor do ICMS ST da UF de consumo"));
    wMoney(QStringLiteral("L119"), QStringLiteral("vICMSSTCons"), 1, c.vICMSSTCons,
           QStringLiteral("Valor do ICMS Substituição Tributaria da UF de Consumo"));
    const QString desc = QStringLiteral("Sigla da UF de consumo");
    FGerador.wCampo(dfe::tcStr, QStringLiteral("L120"), QStringLiteral("UFCons"), 2, 2, 1, c.UFcons, desc);
    if (!dfe::IsValidUFSigla(c.UFcons))
        FGerador.wAlerta(QStringLiteral("L120"), QStringLiteral("UFCons"), desc, kConteudoInvalido);
    FGerador.wGrupo(QStringLiteral("/ICMSCons"));
}

// Writes the taxes of the item, goods or service, and never both ICMS and ISSQN. PIS and COFINS
// follow in either case, and the interstate share closes the group.
void TNFeW::GerarDetImposto(int i)
{
    const TImposto& imp = FNFe.Det.Items(i).Imposto;
    FGerador.wGrupo(QStringLiteral("imposto"), GrupoTxt::Imposto);
    wMoney(QStringLiteral("M02"), QStringLiteral("vTotTrib"), 0, imp.vTotTrib,
           QStringLiteral("Valor Aproximado Total de Tributos"));
    // An ISSQN situation marks a service in any layout. A service list code alone does so only
    // above 3.00; the 1e-9 margin keeps a 3.00 stored as a double on the lower side, while 3.10
    // passes clearly.
    const bool servico = imp.ISSQN.cSitTrib != dfe::ISSQNcSitTribVazio ||
                         (FNFe.infNFe.Versao() > 3.00 + 1e-9 && !imp.ISSQN.cListServ.isEmpty());
    if (servico) {
        // A service has no ICMS or import tax group, but from 3.00 it may have IPI, which must
        // come before ISSQN. In older layouts ISSQN stands alone here.
        if (VersaoMinima(3.00)) GerarIPI(i);
        GerarISSQN(i);
    } else {
        // For goods the order is fixed as ICMS, IPI, II. The calls carry no condition, so whether
        // IPI or II has anything to write is left to those methods.
        GerarICMS(i);
        GerarIPI(i);
        GerarII(i);
    }
    GerarPIS(i);
    GerarPISST(i);
    GerarCOFINS(i);
    GerarCOFINSST(i);
    // The interstate share percentage is the sign that the operation has this group. At zero it is
    // left out, even if its other values are filled.
    if (imp.ICMSUFDest.pICMSInterPart > 0) GerarICMSUFDest(i);
    FGerador.wGrupo(QStringLiteral("/imposto"));
}

} // namespace nfe
