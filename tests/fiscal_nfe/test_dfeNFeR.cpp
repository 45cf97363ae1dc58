// The XML reader: reading rules by case, the mended item search, and bad input.

#include "NFeDocs.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/nfe/reader/dfeNFeR.h"

#include <QRegularExpression>

#include <functional>

using namespace nfetest;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

QString Golden(const char* nome) { return LerArquivo(GoldenPath(nome)); }

// Reads into the document it is given without clearing it first, which lets a case put values in
// the model beforehand and see whether they survive.
void Ler(TNFe& n, const QString& xml)
{
    TNFeR r(n);
    r.Leitor().Arquivo = xml;
    EXPECT_TRUE(r.LerXml());
}

// Cuts from the first de to the end of the first ate that follows it, both included. The text
// comes by value, so the caller's copy is untouched, and it is returned unchanged when either mark
// is missing.
QString Sem(QString xml, const QString& de, const QString& ate)
{
    const int a = xml.indexOf(de);
    const int b = xml.indexOf(ate, a);
    if (a >= 0 && b >= 0) xml.remove(a, b + ate.length() - a);
    return xml;
}

class ReaderTest : public NFeFixture {};

} // namespace

TEST_F(ReaderTest, ReadingRulesByCase)
{
    // A row runs in the order of its fields: texto builds the XML, antes may prepare the model,
    // the reader runs, and depois checks the result. An empty antes means reading into a fresh
    // document.
    struct Caso {
        const char* nome;
        std::function<QString()> texto;
        std::function<void(TNFe&)> antes;
        std::function<void(const TNFe&)> depois;
    };
    const std::vector<Caso> casos = {
        {"items numbered 5, 9, 12 are held as 1, 2, 3",
         [] {
             // The third item is added to the two the document already has, then the numbers are
             // set with gaps, so the XML carries 5, 9 and 12.
             TNFe n;
             NFe400(n);
             Item(n, "003", "5102", 1).Imposto.ICMS.CST = cst41;
             n.Det.Items(0).Prod.nItem = 5;
             n.Det.Items(1).Prod.nItem = 9;
             n.Det.Items(2).Prod.nItem = 12;
             return Escrever(n);
         },
         {},
         [](const TNFe& n) {
             ASSERT_EQ(n.Det.Count(), 3);
             // The number comes from the place in the list and not from the attribute: the item
             // written as 12 is read as 3.
             for (int k = 0; k < 3; ++k) EXPECT_EQ(n.Det.Items(k).Prod.nItem, k + 1);
             EXPECT_EQ(n.Det.Items(2).Prod.cProd, "003");
         }},
        {"a missing dest makes the buyer a non-contributor and nothing else",
         [] { return Golden("nfce_400_simples-sem-assinatura-valida.xml"); },
         [](TNFe& n) {
             // These values are there before reading. The contributor indicator must be
             // overwritten and the name kept, which shows that a missing group does not reset the
             // recipient.
             n.Dest.indIEDest = inContribuinte;
             n.Dest.xNome = "Antes";
         },
         [](const TNFe& n) {
             EXPECT_EQ(n.Dest.indIEDest, inNaoContribuinte);
             EXPECT_EQ(n.Dest.xNome, "Antes");
         }},
        {"an indTot no integer holds is a code the table does not list",
         [] {
             // Forty-one nines overflow any built-in integer type, so the conversion cannot yield
             // a number. The reader must fall back to the value for unlisted codes instead of
             // raising.
             return Golden("nfe_400-sem-assinatura-valida.xml")
                 .replace("<indTot>1</indTot>", "<indTot>" + QString(41, '9') + "</indTot>");
         },
         {},
         [](const TNFe& n) {
             ASSERT_GT(n.Det.Count(), 0);
             // The replacement hits each matching tag in the text, so the expectation covers all
             // items, not just the first.
             for (int k = 0; k < n.Det.Count(); ++k) EXPECT_EQ(n.Det.Items(k).Prod.IndTot, itNaoSomaTotalNFe);
         }},
        {"cNF 0 gives -2",
         [] { return Golden("nfe_400-sem-assinatura-valida.xml").replace("<cNF>24681357</cNF>", "<cNF>0</cNF>"); },
         {},
         [](const TNFe& n) { EXPECT_EQ(n.Ide.cNF, -2); }},
        {"cNF 00000000 gives -2",
         [] {
             // Eight zeros have the same value as a single one, so the special result depends on
             // the number and not on how it is written.
             return Golden("nfe_400-sem-assinatura-valida.xml").replace("<cNF>24681357</cNF>", "<cNF>00000000</cNF>");
         },
         {},
         [](const TNFe& n) { EXPECT_EQ(n.Ide.cNF, -2); }},
        {"no ide leaves Ide and NFref untouched",
         [] { return Sem(Golden("nfe_400-sem-assinatura-valida.xml"), "<ide>", "</ide>"); },
         [](TNFe& n) {
             // A reader that cleared the group or its list before finding it in the XML would lose
             // these two values.
             n.Ide.natOp = "ANTES";
             n.Ide.NFref.New().refNFe = "1";
         },
         [](const TNFe& n) {
             EXPECT_EQ(n.Ide.natOp, "ANTES");
             EXPECT_EQ(n.Ide.NFref.Count(), 1);
             // The groups after the missing one must still be read, so the absence of ide does not
             // end the reading.
             EXPECT_EQ(n.Emit.xNome, "Loja Teste");
             EXPECT_EQ(n.Det.Count(), 2);
         }},
        {"payments from pag occurrences on 3.10",
         [] {
             TNFe n;
             NFCe400(n);
             // Changing the version makes the writer use the older payment form, with one pag
             // group per payment and no change amount. The added cheque gives two groups to read.
             n.infNFe.SetVersao(3.10);
             n.pag.New().tPag = fpCheque;
             return Escrever(n);
         },
         {},
         [](const TNFe& n) {
             ASSERT_EQ(n.pag.Count(), 2);
             EXPECT_EQ(n.pag.Items(0).vPag, Currency(12));
             EXPECT_EQ(n.pag.Items(1).tPag, fpCheque);
             // Nothing in the 3.10 text fills the change, so it keeps the zero of a fresh
             // document.
             EXPECT_EQ(n.pag.vTroco, Currency(0));
         }},
        {"payments from detPag and vTroco on 4.00",
         [] { return Golden("nfce_400_simples-sem-assinatura-valida.xml"); },
         {},
         [](const TNFe& n) {
             // In 4.00 the payments are detPag entries inside a single pag, so counting pag groups
             // would not give their number.
             ASSERT_EQ(n.pag.Count(), 1);
             EXPECT_EQ(n.pag.Items(0).tPag, fpDinheiro);
             EXPECT_EQ(n.pag.Items(0).indPag, ipVista);
             EXPECT_EQ(n.pag.vTroco, Currency(2));
         }},
        {"ICMSPart gives the partilha CST",
         [] {
             TNFe n;
             NFe400(n);
             // The shared-ICMS variant is written in the group ICMSPart with the plain code 10.
             // Reading it back as cstPart10 and not cst10 therefore depends on the group's name.
             n.Det.Items(0).Imposto.ICMS.CST = cstPart10;
             return Escrever(n);
         },
         {},
         [](const TNFe& n) { EXPECT_EQ(n.Det.Items(0).Imposto.ICMS.CST, cstPart10); }},
        {"ICMSST gives the repasse CST",
         [] {
             TNFe n;
             NFe400(n);
             // Likewise the code inside ICMSST is the plain 60, and the group is what turns it
             // into cstRep60.
             n.Det.Items(0).Imposto.ICMS.CST = cstRep60;
             return Escrever(n);
         },
         {},
         [](const TNFe& n) { EXPECT_EQ(n.Det.Items(0).Imposto.ICMS.CST, cstRep60); }},
        {"an ICMS41 without ICMSST stays 41",
         [] {
             TNFe n;
             NFe400(n);
             // The counterpart of the two cases above: with an ordinary group the code must not be
             // refined into a special variant.
             n.Det.Items(0).Imposto.ICMS.CST = cst41;
             return Escrever(n);
         },
         {},
         [](const TNFe& n) { EXPECT_EQ(n.Det.Items(0).Imposto.ICMS.CST, cst41); }},
        {"IPI without IPITrib or IPINT on an exit document",
         [] {
             return Golden("nfe_400-sem-assinatura-valida.xml")
                 .replace("</ICMS><PIS>", "</ICMS><IPI><cEnq>999</cEnq></IPI><PIS>");
         },
         {},
         [](const TNFe& n) { EXPECT_EQ(dfe::IpiCstToCode(n.Det.Items(0).Imposto.IPI.CST), "03"); }},
        {"IPI without IPITrib or IPINT on an entry document",
         [] {
             return Golden("nfe_400-sem-assinatura-valida.xml")
                 .replace("</ICMS><PIS>", "</ICMS><IPI><cEnq>999</cEnq></IPI><PIS>")
                 .replace("<tpNF>1</tpNF>", "<tpNF>0</tpNF>");
         },
         {},
         [](const TNFe& n) { EXPECT_EQ(dfe::IpiCstToCode(n.Det.Items(0).Imposto.IPI.CST), "53"); }},
        {"refNFP mod 04 is held as 4",
         [] {
             TNFe n;
             NFe400(n);
             TRefNFP& p = n.Ide.NFref.New().RefNFP;
             p.cUF = 35;
             p.AAMM = "1903";
             p.CNPJCPF = "11144477735";
             p.IE = "ISENTO";
             // The model goes out with its leading zero and comes back without it, so code that
             // compares this field after reading has to expect "4".
             p.modelo = "04";
             p.serie = 1;
             p.nNF = 9;
             return Escrever(n);
         },
         {},
         [](const TNFe& n) {
             ASSERT_EQ(n.Ide.NFref.Count(), 1);
             EXPECT_EQ(n.Ide.NFref.Items(0).RefNFP.modelo, "4");
             EXPECT_EQ(n.Ide.NFref.Items(0).RefNFP.CNPJCPF, "11144477735");
             EXPECT_EQ(n.Ide.NFref.Items(0).RefNFP.nNF, 9);
         }},
        {"a CDATA qrCode comes back as written",
         [] { return Golden("nfce_400_simples-sem-assinatura-valida.xml").replace("|2|2|1|", "|2|2|1|&amp;"); },
         {},
         [](const TNFe& n) {
             // Inside CDATA an entity is ordinary text, so the five characters of &amp; must
             // arrive undecoded. The expected value gets the same replacement as the file.
             EXPECT_EQ(n.infNFeSupl.qrCode, QString(QrCode(Chave(65))).replace("|2|2|1|", "|2|2|1|&amp;"));
         }},
        {"mended: without total every item is still read",
         [] { return Sem(Golden("nfe_400-sem-assinatura-valida.xml"), "<total>", "</total>"); },
         {},
         [](const TNFe& n) {
             // With total gone, no such tag follows the last item. A search that needed it as an
             // end mark would lose item 002.
             ASSERT_EQ(n.Det.Count(), 2);
             EXPECT_EQ(n.Det.Items(1).Prod.cProd, "002");
             EXPECT_EQ(n.Det.Items(1).Imposto.ICMS.CST, cst60);
         }},
        {"mended: an item tag with two blanks hides nothing",
         [] { return Golden("nfe_400-sem-assinatura-valida.xml").replace("<det nItem=\"1\">", "<det  nItem=\"1\">"); },
         {},
         [](const TNFe& n) {
             // The tag no longer matches a search text with a single blank. Both items must be
             // found, with the first still in first place.
             ASSERT_EQ(n.Det.Count(), 2);
             EXPECT_EQ(n.Det.Items(0).Prod.cProd, "001");
             EXPECT_EQ(n.Det.Items(1).Prod.cProd, "002");
         }},
        {"mended: another attribute before nItem",
         [] {
             return Golden("nfe_400-sem-assinatura-valida.xml")
                 .replace("<det nItem=\"1\">", "<det x=\"y\" nItem=\"1\">");
         },
         {},
         [](const TNFe& n) { EXPECT_EQ(n.Det.Count(), 2); }},
        {"CR LF inside an item is removed",
         [] {
             // Only the break goes: "Lote", CR LF and " 12" join into "Lote 12" because the blank
             // after the break is kept.
             return Golden("nfe_400-sem-assinatura-valida.xml").replace("<infAdProd>Lote 12", "<infAdProd>Lote\r\n 12");
         },
         {},
         [](const TNFe& n) { EXPECT_EQ(n.Det.Items(0).infAdProd, "Lote 12"); }},
        {"an nfeProc fills the protocol",
         [] {
             // The protocol fields are set before writing, so they travel in the XML. The model
             // read into is a new one and can get them from nowhere else.
             TNFe n;
             NFe400(n);
             n.procNFe.nProt = "135190000000001";
             n.procNFe.cStat = 100;
             n.procNFe.xMotivo = "Autorizado o uso da NF-e";
             n.procNFe.dhRecbto = kEmissao;
             return Escrever(n);
         },
         {},
         [](const TNFe& n) {
             EXPECT_EQ(n.procNFe.nProt, "135190000000001");
             EXPECT_EQ(n.procNFe.cStat, 100);
             EXPECT_DOUBLE_EQ(n.procNFe.dhRecbto, kEmissao);
             EXPECT_EQ(n.Det.Count(), 2);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString xml = c.texto();
        // An empty text means the case could not be built, for instance from a golden file that
        // was not loaded, and the table stops there.
        ASSERT_FALSE(xml.isEmpty());
        TNFe n;
        if (c.antes) c.antes(n);
        Ler(n, xml);
        // A failed ASSERT inside depois leaves only that function, so the remaining rows still
        // run.
        c.depois(n);
    }
}

TEST_F(ReaderTest, RefusalsAreExact)
{
    const QString xml = Golden("nfe_400-sem-assinatura-valida.xml");
    // Each row breaks one attribute in a copy of the valid text. An Id with no digits after NFe
    // and a version that is not a number give the same message as a missing attribute. The
    // replacements depend on the exact spelling in the golden file: if one no longer matched, the
    // text would stay valid and the row would fail for lack of a refusal.
    const struct {
        QString texto;
        const char* mensagem;
    } casos[] = {
        {QString(xml).replace("Id=\"NFe", "Xd=\"NFe"), "Não encontrei o atributo: Id"},
        {QString(xml).replace(QRegularExpression("Id=\"NFe[0-9]+\""), "Id=\"NFe\""), "Não encontrei o atributo: Id"},
        {QString(xml).replace("<infNFe versao=\"4.00\"", "<infNFe"), "Não encontrei o atributo: versao"},
        {QString(xml).replace("<infNFe versao=\"4.00\"", "<infNFe versao=\"x\""), "Não encontrei o atributo: versao"},
    };
    for (const auto& c : casos) {
        TNFe n;
        TNFeR r(n);
        r.Leitor().Arquivo = c.texto;
        try {
            r.LerXml();
            // Reached only if LerXml returns instead of raising.
            ADD_FAILURE() << c.mensagem;
        } catch (const ERvdDFeException& e) {
            EXPECT_EQ(e.Message(), U(c.mensagem));
        }
        // The refusal has to come before the items are read, so the caller is left with an empty
        // item list.
        EXPECT_EQ(n.Det.Count(), 0);
    }
}

// Truncated and garbled copies end with a refusal, a conversion error or a partly filled model.
TEST_F(ReaderTest, BadInputNeverCrashes)
{
    const QString xml = Golden("nfe_400-sem-assinatura-valida.xml");
    std::vector<std::pair<std::string, QString>> textos;
    // Hand-picked cuts from the empty text up to one just short of the end. The cast keeps all
    // elements int, since a braced list of mixed types does not compile in a range loop.
    for (int corte : {0, 1, 10, 60, 120, 400, 700, 1000, 1500, 2000, 2500, 3000, int(xml.length()) - 7})
        textos.push_back({"cut at " + std::to_string(corte), xml.left(corte)});
    // Steps of 37 characters spread further cuts over the whole text, so they land inside tags,
    // attributes and values alike.
    for (int corte = 0; corte < xml.length(); corte += 37)
        textos.push_back({"cut at " + std::to_string(corte), xml.left(corte)});
    // Each pair is applied to all its occurrences. The rows range from one bad date or item number
    // to texts in which no tag opening is left.
    const struct {
        const char* de;
        const char* para;
    } trocas[] = {
        {"2019-03-05T10", "2019-0X-05T10"},
        {"<det nItem=\"2\">", "<det nItem=\"dois\">"},
        {"<dVenc>2019-04-05", "<dVenc>2019-4-5"},
        {"</prod>", ""},
        {"</det>", ""},
        {"<", "&"},
        {">", "<"},
        {"\"", "'"},
        {"</ICMS>", "</ICMSx>"},
        {"<total>", "<total"},
    };
    for (const auto& t : trocas)
        textos.push_back({std::string("changed ") + t.de, QString(xml).replace(U(t.de), U(t.para))});
    for (const auto& [nome, texto] : textos) {
        SCOPED_TRACE(nome);
        TNFe n;
        TNFeR r(n);
        r.Leitor().Arquivo = texto;
        try {
            // Two endings pass: a true result, or an exception derived from rtl::Exception. A
            // false result or any other exception type fails the row.
            EXPECT_TRUE(r.LerXml());
        } catch (const rtl::Exception&) {
            // a refusal or a conversion error: the model keeps what was read
        }
    }
}
