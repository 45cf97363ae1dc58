// Item groups: one row per case, each with the fragment or alert it must produce.

#include "NFeDocs.h"

#include <functional>

using namespace nfetest;

namespace {

// Chooses the filler that builds a row's starting document, and with it model and layout version.
// A new value also needs a branch in the switch of ItemGroupsByCase, or preparar would get an
// unfilled document.
enum Base { bNFe400, bNFCe400, bNFe310 };

// preparar receives the filled document, its first item and the writer, so a row can change
// options as well as data. The texts in alertas are substrings: a row may give just the end of an
// alert or only its ID and field name.
struct Caso {
    const char* nome;
    Base base;
    std::function<void(TNFe&, TDetCollectionItem&, TNFeW&)> preparar;
    QStringList presentes;
    QStringList ausentes;
    QStringList alertas; // each must appear exactly once, and no other alert
};

class ItensTest : public NFeFixture {};

// Decodes a UTF-8 literal, needed for the accented letters in alert texts.
QString U(const char* s) { return QString::fromUtf8(s); }

} // namespace

TEST_F(ItensTest, ItemGroupsByCase)
{
    // The rows for pICMS leave the item alone: the 3.10 document gives 18.0000, and the same
    // document set to version 3.00 gives 18.00. The CFOP 3102 row shows that this code alone
    // brings out the II group, with four zero amounts.
    const std::vector<Caso> casos = {
        {"Simples Nacional writes the CSOSN whatever the CST",
         bNFCe400,
         [](TNFe&, TDetCollectionItem& d, TNFeW&) {
             // CST and vBC are filled next to the CSOSN to show that they lose: the group is
             // ICMSSN102, and neither of them appears in it.
             d.Imposto.ICMS.CST = cst00;
             d.Imposto.ICMS.vBC = 10;
             d.Imposto.ICMS.CSOSN = csosn102;
         },
         {"<ICMS><ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102></ICMS>"},
         {"<ICMS00>", "<CST>00</CST>"},
         {}},
        {"CST 60 with repasse on 4.00 is ICMSST",
         bNFe400,
         [](TNFe&, TDetCollectionItem& d, TNFeW&) {
             // The same CST lands in a different group by version, ICMSST for 4.00 and ICMS60 for
             // 3.10 in the next row. The two Dest amounts are not set and are still written, as
             // 0.00.
             d.Imposto.ICMS.CST = cstRep60;
             d.Imposto.ICMS.vBCSTRet = 10;
             d.Imposto.ICMS.vICMSSTRet = 1.8;
         },
         {"<ICMS><ICMSST><orig>0</orig><CST>60</CST><vBCSTRet>10.00</vBCSTRet><vICMSSTRet>1.80</vICMSSTRet>"
          "<vBCSTDest>0.00</vBCSTDest><vICMSSTDest>0.00</vICMSSTDest></ICMSST></ICMS>"},
         {},
         {}},
        {"CST 60 with repasse on 3.10 is ICMS60",
         bNFe310,
         [](TNFe&, TDetCollectionItem& d, TNFeW&) {
             d.Imposto.ICMS.CST = cstRep60;
             d.Imposto.ICMS.vBCSTRet = 10;
         },
         {"<ICMS><ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>10.00</vBCSTRet><vICMSSTRet>0.00</vICMSSTRet>"
          "<vBCSTDest>0.00</vBCSTDest><vICMSSTDest>0.00</vICMSSTDest></ICMS60></ICMS>"},
         {},
         {}},
        {"forced vICMSSubstituto in homologation",
         bNFe400,
         [](TNFe& n, TDetCollectionItem& d, TNFeW& w) {
             // Options must be set before GerarXml, which is why the row gets the writer. With
             // this choice the zero vICMSSubstituto is forced out when tpAmb is homologation.
             w.Opcoes().ForcarGerarTagRejeicao938 = dfe::fgtSomenteHomologacao;
             n.Ide.tpAmb = taHomologacao;
             n.Ide.indFinal = cfNao;
             d.Imposto.ICMS.CST = cst60;
         },
         {"<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>0.00</vBCSTRet><pST>0.0000</pST>"
          "<vICMSSubstituto>0.00</vICMSSubstituto><vICMSSTRet>0.00</vICMSSTRet></ICMS60>"},
         {},
         {}},
        {"vICMSSubstituto left out in production",
         bNFe400,
         [](TNFe& n, TDetCollectionItem& d, TNFeW& w) {
             // Same option and item, but tpAmb is left as the base document has it. The zero
             // vICMSSubstituto disappears, while the zero vBCSTRet, pST and vICMSSTRet stay.
             w.Opcoes().ForcarGerarTagRejeicao938 = dfe::fgtSomenteHomologacao;
             n.Ide.indFinal = cfNao;
             d.Imposto.ICMS.CST = cst60;
         },
         {"<vBCSTRet>0.00</vBCSTRet><pST>0.0000</pST><vICMSSTRet>0.00</vICMSSTRet></ICMS60>"},
         {"<vICMSSubstituto>"},
         {}},
        {"pICMS with four decimals from 3.10",
         bNFe310,
         [](TNFe&, TDetCollectionItem&, TNFeW&) {},
         {"<vBC>100.00</vBC><pICMS>18.0000</pICMS><vICMS>18.00</vICMS>"},
         {},
         {}},
        {"pICMS with two decimals below 3.10",
         bNFe310,
         [](TNFe& n, TDetCollectionItem&, TNFeW&) { n.infNFe.SetVersao(3.00); },
         {"<vBC>100.00</vBC><pICMS>18.00</pICMS><vICMS>18.00</vICMS>"},
         {},
         {}},
        // UFST and pBCOp exist only in ICMSPart, so a CST 10 carrying them is written there.
        {"CST 10 with UFST goes to ICMSPart, pRedBC with two decimals",
         bNFe400,
         [](TNFe&, TDetCollectionItem& d, TNFeW&) {
             TICMS& c = d.Imposto.ICMS;
             c.CST = cst10;
             c.vBC = 100;
             // Written as 10.00 while pICMS gets four decimals, 18.0000. pBCOp is never set here
             // and comes out as 0.0000.
             c.pRedBC = 10;
             c.pICMS = 18;
             c.UFST = "RJ";
             // The FCP values are cleared because ICMSPart has no place for them; the "partilha
             // with FCP" row further down shows such a document being refused.
             c.pFCP = 0;
             c.vFCP = 0;
         },
         {"<ICMSPart><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>100.00</vBC><pRedBC>10.00</pRedBC>"
          "<pICMS>18.0000</pICMS>",
          "<vICMSST>0.00</vICMSST><pBCOp>0.0000</pBCOp><UFST>RJ</UFST></ICMSPart>"},
         {},
         {}},
        {"IPI CST 52 all zero",
         bNFe400,
         [](TNFe&, TDetCollectionItem& d, TNFeW&) { d.Imposto.IPI.CST = ipi52; },
         {"</ICMS><IPI><cEnq>999</cEnq><IPINT><CST>52</CST></IPINT></IPI><PIS>"},
         {},
         {}},
        {"an NFC-e item never gets IPI",
         bNFCe400,
         [](TNFe&, TDetCollectionItem& d, TNFeW&) {
             // Model 65 drops the whole IPI group without an alert, even with real amounts. On the
             // model 55 document of the row before, CST 52 is written although every amount is
             // zero. The row after this one shows PIS CST 01 with zeros being dropped as well,
             // with COFINS following ICMS directly.
             d.Imposto.IPI.CST = ipi50;
             d.Imposto.IPI.vBC = 10;
             d.Imposto.IPI.pIPI = 5;
             d.Imposto.IPI.vIPI = 0.5;
         },
         {},
         {"<IPI>"},
         {}},
        {"PIS CST 01 all zero on an NFC-e",
         bNFCe400,
         [](TNFe&, TDetCollectionItem& d, TNFeW&) { d.Imposto.PIS.CST = pis01; },
         {"</ICMS><COFINS>"},
         {"<PIS>"},
         {}},
        {"PISST with both bases",
         bNFe400,
         [](TNFe&, TDetCollectionItem& d, TNFeW&) {
             // Value-based and quantity-based fields exclude each other, yet both are filled. The
             // writer raises one alert and still writes two PISST groups, repeating the same vPIS
             // of 1.00 in both.
             TPISST& p = d.Imposto.PISST;
             p.vBc = 10;
             p.pPis = 1.65;
             p.qBCProd = 2;
             p.vAliqProd = 0.5;
             p.vPIS = 1;
         },
         {"</PIS><PISST><vBC>10.00</vBC><pPIS>1.6500</pPIS><vPIS>1.00</vPIS></PISST><PISST><qBCProd>2.0000"
          "</qBCProd><vAliqProd>0.5000</vAliqProd><vPIS>1.00</vPIS></PISST><COFINS>"},
         {},
         {U("ID:R01/PISST(Grupo de PIS Substituição Tributária) - As TAG <vBC> e <pPIS> não podem ser "
            "informadas em conjunto com as TAG <qBCProd> e <vAliqProd>.")}},
        {"COFINS other operations with both bases",
         bNFe400,
         [](TNFe&, TDetCollectionItem& d, TNFeW&) {
             // The conflict is the same, but here a single group is written: the quantity pair
             // wins, and vBC and pCOFINS are dropped.
             TCOFINS& c = d.Imposto.COFINS;
             c.CST = cof99;
             c.vBC = 10;
             c.pCOFINS = 7.6;
             c.qBCProd = 2;
             c.vAliqProd = 0.5;
             c.vCOFINS = 1;
         },
         {"<COFINS><COFINSOutr><CST>99</CST><qBCProd>2.0000</qBCProd><vAliqProd>0.5000</vAliqProd>"
          "<vCOFINS>1.00</vCOFINS></COFINSOutr></COFINS>"},
         {},
         {U("ID:S05/COFINSOutr(Grupo COFINS outras operações) - As TAG <vBC> e <pCOFINS> não podem ser "
            "informadas em conjunto com as TAG <qBCProd> e <vAliqProd>.")}},
        {"COFINSST with both bases",
         bNFe400,
         [](TNFe&, TDetCollectionItem& d, TNFeW&) {
             // Behaves like PISST and not like COFINSOutr: two groups, each with vCOFINS 1.00, and
             // one alert.
             TCOFINSST& c = d.Imposto.COFINSST;
             c.vBC = 10;
             c.pCOFINS = 7.6;
             c.qBCProd = 2;
             c.vAliqProd = 0.5;
             c.vCOFINS = 1;
         },
         {"</COFINS><COFINSST><vBC>10.00</vBC><pCOFINS>7.6000</pCOFINS><vCOFINS>1.00</vCOFINS></COFINSST>"
          "<COFINSST><qBCProd>2.0000</qBCProd><vAliqProd>0.5000</vAliqProd><vCOFINS>1.00</vCOFINS></COFINSST>"},
         {},
         {U("ID:T01/COFINSST(Grupo de COFINS Substituição Tributária) - As TAG <vBC> e <pCOFINS> não podem "
            "ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>.")}},
        {"CFOP 3102 gives II with zeros",
         bNFe400,
         [](TNFe&, TDetCollectionItem& d, TNFeW&) { d.Prod.CFOP = "3102"; },
         {"</ICMS><II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>0.00</vIOF></II><PIS>"},
         {},
         {}},
        {"vII and vIOF both carry P04",
         bNFe400,
         [](TNFe&, TDetCollectionItem& d, TNFeW&) {
             // 1e13 is too large for both fields. Their alerts share the ID P04, so the expected
             // texts include the field name and the parenthesis to tell them apart.
             d.Imposto.II.vII = 1e13;
             d.Imposto.II.vIOF = 1e13;
         },
         {"<II>"},
         {},
         {"ID:P04/vII(", "ID:P04/vIOF("}},
        {"pGLP 100 with two decimals",
         bNFe400,
         [](TNFe&, TDetCollectionItem& d, TNFeW&) {
             TComb& c = d.Prod.comb;
             c.cProdANP = 210203001;
             c.descANP = "GLP";
             // Exactly 100 is written with two decimals, whereas 60.5 gives 60.5000. pGNi is zero
             // and is written all the same, as 0.0000.
             c.pGLP = 100;
             c.pGNn = 60.5;
             c.pGNi = 0;
             c.vPart = 1;
             c.UFcons = "SP";
         },
         {"<comb><cProdANP>210203001</cProdANP><descANP>GLP</descANP><pGLP>100.00</pGLP><pGNn>60.5000</pGNn>"
          "<pGNi>0.0000</pGNi><vPart>1.00</vPart><UFCons>SP</UFCons></comb>"},
         {},
         {}},
        {"a second med on 4.00",
         bNFe400,
         [](TNFe&, TDetCollectionItem& d, TNFeW&) {
             // Layout 4.00 allows one med for each item. As with the header lists, the extra one
             // is written and a single alert is raised; the last row does the same with 991 items
             // against a maximum of 990.
             for (int k = 0; k < 2; ++k) {
                 TmedCollectionItem& m = d.Prod.med.New();
                 m.cProdANVISA = "1234567890123";
                 m.vPMC = 10;
             }
         },
         {"<med><cProdANVISA>1234567890123</cProdANVISA><vPMC>10.00</vPMC></med><med>"},
         {},
         {U("ID:K01/med(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 1.")}},
        {"a 991st item",
         bNFe400,
         [](TNFe& n, TDetCollectionItem&, TNFeW&) {
             while (n.Det.Count() < 991) Item(n, "X", "5102", 1).Imposto.ICMS.CST = cst41;
         },
         {"<det nItem=\"991\">"},
         {},
         {U("ID:H02/nItem(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo "
            "990.")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe n;
        switch (c.base) {
        case bNFe400: NFe400(n); break;
        case bNFCe400: NFCe400(n); break;
        case bNFe310: NFe310(n); break;
        }
        TNFeW w(n);
        // Set before preparar runs, so a row could still override it.
        w.Opcoes().GerarTagAssinatura = dfe::taSempre;
        c.preparar(n, n.Det.Items(0), w);
        // The result is ignored because several rows expect alerts; the list is compared below
        // instead.
        w.GerarXml();
        const QStringList alertas = w.Gerador().ListaDeAlertas;
        const QString xml = w.Gerador().ArquivoFormatoXML;
        for (const QString& p : c.presentes)
            EXPECT_TRUE(xml.contains(p)) << p.toStdString() << "\n in \n" << xml.toStdString();
        for (const QString& a : c.ausentes) EXPECT_FALSE(xml.contains(a)) << a.toStdString();
        // The count catches alerts the row does not name, and the filter below catches a named one
        // that is missing or repeated.
        EXPECT_EQ(alertas.size(), c.alertas.size()) << alertas.join("\n").toStdString();
        for (const QString& a : c.alertas)
            EXPECT_EQ(alertas.filter(a).size(), 1) << a.toStdString() << "\n" << alertas.join("\n").toStdString();
    }
}

// ICMS values the filler may set in combinations the schema has no place for: each document is
// either accepted by the 4.00 schema or refused naming the field, never written half-right.
TEST_F(ItensTest, IcmsCombinationsAreSchemaValidOrRefused)
{
    // A row sets either grupo or recusa and leaves the other null. When recusa is null the
    // document must be accepted, so grupo has to be given. simples switches the issuer to Simples
    // Nacional, where the CSOSN selects the group.
    struct CasoIcms {
        const char* nome;
        bool simples;
        std::function<void(TICMS&)> preparar;
        const char* grupo;  // the group written when accepted
        const char* recusa; // the refused field, or nullptr
    };
    const std::vector<CasoIcms> casos = {
        {"CST 10 with pBCOp only", false,
         [](TICMS& c) {
             c.CST = cst10;
             c.pBCOp = 100;
             c.UFST = "RJ";
         },
         "<ICMSPart>", nullptr},
        {"CST 90 with UFST", false,
         [](TICMS& c) {
             c.CST = cst90;
             // UFST by itself is enough to move a CST 90 into ICMSPart.
             c.UFST = "MG";
         },
         "<ICMSPart>", nullptr},
        {"partilha with FCP", false,
         [](TICMS& c) {
             // The FCP amount has nowhere to go in ICMSPart, so the writer refuses it by name
             // instead of dropping it silently.
             c.CST = cstPart90;
             c.UFST = "MG";
             c.vFCP = 1;
         },
         nullptr, "vFCP"},
        {"CST 90 with FCP and its base", false,
         [](TICMS& c) {
             c.CST = cst90;
             c.vBC = 100;
             c.pICMS = 18;
             c.vICMS = 18;
             c.pFCP = 2;
             c.vFCP = 2;
         },
         "<ICMS90>", nullptr},
        {"CST 90 with only the FCP percentage", false,
         [](TICMS& c) {
             // pICMS and vFCP stay at zero. The FCP percentage alone is accepted because the item
             // has a tax base, vBC.
             c.CST = cst90;
             c.vBC = 100;
             c.vICMS = 18;
             c.pFCP = 2;
         },
         "<ICMS90>", nullptr},
        {"CST 90 with FCP and no base", false,
         [](TICMS& c) {
             // Here vBC is zero, so the FCP amount has no base to belong to and is refused.
             c.CST = cst90;
             c.vFCP = 2;
         },
         nullptr, "vFCP"},
        {"CST 90 with FCP-ST and no ST", false,
         [](TICMS& c) {
             // The same rule for FCP-ST: without ST values, a percentage alone is refused, and the
             // refusal names the field that was filled.
             c.CST = cst90;
             c.pFCPST = 2;
         },
         nullptr, "pFCPST"},
        {"CSOSN 900 with FCP-ST and no ST", true,
         [](TICMS& c) {
             // The rule does not depend on the regime; CSOSN 900 is refused like CST 90, this time
             // for the amount.
             c.CSOSN = csosn900;
             c.vFCPST = 1;
         },
         nullptr, "vFCPST"},
        {"CSOSN 201 with one FCP-ST value", true,
         [](TICMS& c) {
             c.CSOSN = csosn201;
             c.vBCST = 10;
             c.pICMSST = 18;
             c.vICMSST = 1.8;
             // With the ST values present, one FCP-ST field is enough, although its base and
             // percentage are left at zero.
             c.vFCPST = 1;
         },
         "<ICMSSN201>", nullptr},
    };
    for (const CasoIcms& k : casos) {
        SCOPED_TRACE(k.nome);
        TNFe n;
        NFe400(n);
        // The regime belongs to the issuer and so covers the whole document. The second item needs
        // a CSOSN too, or it would disturb a row that is about the first item.
        if (k.simples) {
            n.Emit.CRT = crtSimplesNacional;
            n.Det.Items(1).Imposto.ICMS.CSOSN = csosn102;
        }
        TICMS& c = n.Det.Items(0).Imposto.ICMS;
        // c is a reference, so this clears the item's ICMS in place. Values left by NFe400 would
        // otherwise mix with the row's own and could change the chosen group.
        c = TICMS();
        c.modBC = dbiValorOperacao;
        k.preparar(c);
        TNFeW w(n);
        // The NF-e schema requires a Signature element, so the block is requested even for an
        // unsigned document.
        w.Opcoes().GerarTagAssinatura = dfe::taSempre;
        w.GerarXml();
        const QString xml = w.Gerador().ArquivoFormatoXML;
        if (k.recusa) {
            // Exactly one refusal, starting with the field name and the item, for example "vFCP:
            // Item 1:". Items are counted from 1 here, although the index is 0.
            ASSERT_EQ(w.Recusas().size(), 1) << w.Recusas().join("\n").toStdString();
            EXPECT_TRUE(w.Recusas().first().startsWith(QLatin1String(k.recusa) + ": Item 1:"))
                << w.Recusas().first().toStdString();
        } else {
            EXPECT_TRUE(w.Recusas().isEmpty()) << w.Recusas().join("\n").toStdString();
            EXPECT_TRUE(xml.contains(QLatin1String(k.grupo)));
            // Validates the whole document, so the base from NFe400 has to be valid too. The
            // totals are not adjusted to the changed item; an XSD does not compare sums.
            EXPECT_EQ(SchemaErrors(xml, "nfe_v4.00.xsd").toStdString(), "");
        }
    }
}

TEST_F(ItensTest, IpiStoresTheDefaultEnquadramento)
{
    TNFe n;
    NFe400(n);
    // cEnq is not set by this test. The writer fills in 999 while writing and stores it in the
    // item, so the model afterwards matches the XML.
    n.Det.Items(0).Imposto.IPI.CST = ipi52;
    Escrever(n);
    EXPECT_EQ(n.Det.Items(0).Imposto.IPI.cEnq, "999");
}

TEST_F(ItensTest, GtinErrorTextIsForwarded)
{
    TNFe n;
    NFe400(n);
    // The last digit is wrong: weighting 789100031550 by 1 and 3 in turn gives 73, so the check
    // digit would have to be 7, not 8.
    n.Det.Items(0).Prod.cEAN = "7891000315508";
    QStringList alertas;
    Escrever(n, &alertas);
    ASSERT_EQ(alertas.size(), 1);
    // Compares the end of the alert, so the group path before the ID is not fixed here. The
    // closing words are the text of the GTIN check, passed on unchanged.
    EXPECT_TRUE(alertas[0].endsWith(U("ID:I03/cEAN(Código de Barra do Item) - GTIN inválido.")))
        << alertas[0].toStdString();
}
