// Totals, transport, billing, payment and additional information: one row per case.

#include "NFeDocs.h"

#include <functional>

using namespace nfetest;

namespace {

// Chooses the builder that fills the document before a case changes it. The switch in the loop
// handles these three values and has no default, so a new value needs its own case there, or its
// rows would run on an empty TNFe.
enum Base { bNFe400, bNFCe400, bNFe310 };

// One row of the table. Rows are filled by position, so the order of these members is part of the
// table's format. Only contagens checks how often a text occurs: a text in presentes passes
// however many times it appears.
struct Caso {
    const char* nome;
    Base base;
    // Runs after the base document is built and after the writer is constructed on it, but before
    // GerarXml. It can therefore change both the document and the writer's options, and relies on
    // the writer reading the document when it generates.
    std::function<void(TNFe&, TNFeW&)> preparar;
    QStringList presentes;
    QStringList ausentes;
    QStringList alertas; // the beginnings of the alerts, in this order, and no other alert
    std::vector<std::pair<QString, int>> contagens;
};

QString U(const char* s) { return QString::fromUtf8(s); }

class TailTest : public NFeFixture {};

} // namespace

TEST_F(TailTest, TailGroupsByCase)
{
    const std::vector<Caso> casos = {
        // From 4.00 pag needs a detPag: neither an empty group nor the change alone is accepted.
        {"4.00 without payments is refused",
         bNFCe400,
         [](TNFe& n, TNFeW&) {
             // Both steps count here: the payments go and the change is zeroed, so the group has
             // nothing to show. The next row clears the payments alone and expects the same
             // refusal, with neither pag nor vTroco written.
             n.pag.Clear();
             n.pag.vTroco = 0;
         },
         {},
         {"<pag>"},
         {U("TAG: ID:YA01a/detPag(Grupo Detalhamento do Pagamento) - Nenhuma forma de pagamento informada")},
         {}},
        {"4.00 with only change is refused",
         bNFCe400,
         [](TNFe& n, TNFeW&) { n.pag.Clear(); },
         {},
         {"<pag>", "<vTroco>"},
         {U("TAG: ID:YA01a/detPag")},
         {}},
        {"3.10 NFC-e with two payments",
         bNFCe400,
         [](TNFe& n, TNFeW&) {
             // Turns the 4.00 NFC-e into a 3.10 one, where every payment is a pag of its own
             // without detPag. The change of 2 is set to prove that it is left out. The first
             // payment keeps its default tPag, which is written as 01.
             n.infNFe.SetVersao(3.10);
             n.pag.Clear();
             n.pag.vTroco = 2;
             n.pag.New().vPag = 5;
             TpagCollectionItem& p = n.pag.New();
             p.tPag = fpCheque;
             p.vPag = 5;
         },
         {"</transp><pag><tPag>01</tPag><vPag>5.00</vPag></pag><pag><tPag>02</tPag><vPag>5.00</vPag></pag>"
          "</infNFe>"},
         {"<vTroco>", "<detPag>"},
         {},
         {}},
        {"121 instalments alert after them",
         bNFe400,
         [](TNFe& n, TNFeW&) {
             // Makes the first instalment's amount too large for its field. The loop then fills up
             // to 121, one over the limit of 120, whatever number the base document starts with.
             // The amount alert comes first because the items are written before their number is
             // checked, and all 121 are still written.
             n.Cobr.Dup.Items(0).vDup = 1e13;
             while (n.Cobr.Dup.Count() < 121) {
                 TDupCollectionItem& d = n.Cobr.Dup.New();
                 d.nDup = "003";
                 d.dVenc = rtl::EncodeDate(2019, 6, 5);
                 d.vDup = 1;
             }
         },
         {},
         {},
         {U("TAG:<cobr><dup> ID:Y10/vDup(Valor da duplicata) - Tamanho maior que o máximo permitido"),
          U("TAG:<cobr> ID:Y07/dup(Numero do item) - Número de ocorrências maior que o máximo permitido - "
            "Máximo 120.")},
         {{"<dup>", 121}}},
        {"six trailers alert before them",
         bNFe400,
         [](TNFe& n, TNFeW&) {
             // The order of alerts is the reverse of the instalments' case: the number of trailers
             // is checked first, 6 against 5, then the items are written. Only the sixth, k == 5,
             // has a state that does not exist, so exactly one item alert follows.
             n.Transp.veicTransp = TveicTransp();
             for (int k = 0; k < 6; ++k) {
                 TreboqueCollectionItem& r = n.Transp.Reboque.New();
                 r.placa = "XYZ9876";
                 r.UF = k == 5 ? "XX" : "SP";
             }
         },
         {"<reboque><placa>XYZ9876</placa><UF>SP</UF></reboque>"},
         {},
         {U("TAG:<transp> ID:X22/reboque(Reboque) - Número de ocorrências maior que o máximo permitido - "
            "Máximo 5."),
          U("TAG:<transp><reboque> ID:X24/UF(Sigla da UF) - Conteúdo inválido.")},
         {{"<reboque>", 6}}},
        {"fat with only vLiq, mandatory fields",
         bNFe400,
         [](TNFe& n, TNFeW&) {
             // Empties the number and the original amount but leaves the net amount of 150. With
             // the fields mandatory, the default here, the empty ones are written as an empty tag
             // or 0.00, and only the number raises an alert. Without instalments, cobr closes
             // right after fat.
             n.Cobr.Fat.nFat.clear();
             n.Cobr.Fat.vOrig = 0;
             n.Cobr.Dup.Clear();
         },
         {"<cobr><fat><nFat/><vOrig>0.00</vOrig><vDesc>0.00</vDesc><vLiq>150.00</vLiq></fat></cobr>"},
         {},
         {U("TAG:<cobr><fat> ID:Y03/nFat(Número da fatura) - Nenhum valor informado.")},
         {}},
        {"fat with only vLiq, optional fields",
         bNFe400,
         [](TNFe& n, TNFeW& w) {
             // The same data as the row before, with the option off: the empty fields vanish from
             // the text and the missing number is no longer an alert.
             w.Opcoes().CamposFatObrigatorios = false;
             n.Cobr.Fat.nFat.clear();
             n.Cobr.Fat.vOrig = 0;
             n.Cobr.Dup.Clear();
         },
         {"<cobr><fat><vLiq>150.00</vLiq></fat></cobr>"},
         {},
         {},
         {}},
        {"carrier IE isento in lower case",
         bNFe400,
         [](TNFe& n, TNFeW&) { n.Transp.Transporta.IE = "isento"; },
         {"<xNome>Transportes Rapidos</xNome><xEnder>"},
         {"<IE>isento</IE>"},
         {},
         {}},
        {"carrier IE ISENTO",
         bNFe400,
         [](TNFe&, TNFeW&) {},
         {"<xNome>Transportes Rapidos</xNome><IE>ISENTO</IE><xEnder>"},
         {},
         {},
         {}},
        {"ICMSTot on 3.10",
         bNFe310,
         [](TNFe&, TNFeW&) {},
         {"<ICMSTot><vBC>100.00</vBC><vICMS>18.00</vICMS><vICMSDeson>0.00</vICMSDeson><vBCST>0.00</vBCST>"
          "<vST>0.00</vST><vProd>100.00</vProd>",
          "<vIPI>0.00</vIPI><vPIS>0.00</vPIS>"},
         {"<vFCP>", "<vFCPST>", "<vFCPSTRet>", "<vIPIDevol>"},
         {},
         {}},
        {"eleven obsCont",
         bNFe400,
         [](TNFe& n, TNFeW&) {
             // Eleven is one over the limit of 10. The excess raises an alert but drops nothing,
             // so the text still holds all eleven entries.
             for (int k = 0; k < 11; ++k) {
                 TobsContCollectionItem& o = n.InfAdic.obsCont.New();
                 o.xCampo = "Campo";
                 o.xTexto = "Texto";
             }
         },
         {"<infCpl>Pedido 42</infCpl><obsCont xCampo=\"Campo\"><xTexto>Texto</xTexto></obsCont>"},
         {},
         {U("TAG:<infAdic> ID:Z04/obsCont(Observações de interesse do contribuite) - Número de ocorrências "
            "maior que o máximo permitido - Máximo 10.")},
         {{"<obsCont ", 11}}},
        {"xCampo blanks kept in obsCont, trimmed in obsFisco",
         bNFe400,
         [](TNFe& n, TNFeW&) {
             // The same name goes into both lists to show the difference: obsCont writes it with
             // its outer blanks, obsFisco trims it. In both, the ampersand is escaped inside the
             // attribute.
             TobsContCollectionItem& o = n.InfAdic.obsCont.New();
             o.xCampo = " Campo & 1 ";
             o.xTexto = "A";
             TobsFiscoCollectionItem& f = n.InfAdic.obsFisco.New();
             f.xCampo = " Campo & 1 ";
             f.xTexto = "B";
         },
         {"<obsCont xCampo=\" Campo &amp; 1 \"><xTexto>A</xTexto></obsCont>"
          "<obsFisco xCampo=\"Campo &amp; 1\"><xTexto>B</xTexto></obsFisco></infAdic>"},
         {},
         {},
         {}},
    };
    // Document and writer are built anew for each row, so neither data nor options such as
    // CamposFatObrigatorios carry over to the next one.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe n;
        switch (c.base) {
        case bNFe400: NFe400(n); break;
        case bNFCe400: NFCe400(n); break;
        case bNFe310: NFe310(n); break;
        }
        TNFeW w(n);
        w.Opcoes().GerarTagAssinatura = dfe::taSempre;
        c.preparar(n, w);
        w.GerarXml();
        const QString xml = w.Gerador().ArquivoFormatoXML;
        for (const QString& p : c.presentes)
            EXPECT_TRUE(xml.contains(p)) << p.toStdString() << "\n in \n" << xml.toStdString();
        for (const QString& a : c.ausentes) EXPECT_FALSE(xml.contains(a)) << a.toStdString();
        const QStringList& alertas = w.Gerador().ListaDeAlertas;
        // Has to be an ASSERT: the loop below indexes both lists with the same k and would read
        // past the end of the shorter one. A failure here also ends the test, so the later rows do
        // not run.
        ASSERT_EQ(alertas.size(), c.alertas.size()) << alertas.join("\n").toStdString();
        for (int k = 0; k < alertas.size(); ++k)
            EXPECT_TRUE(alertas[k].startsWith(c.alertas[k])) << alertas[k].toStdString();
        for (const auto& [texto, vezes] : c.contagens) EXPECT_EQ(xml.count(texto), vezes) << texto.toStdString();
    }
}

TEST_F(TailTest, CsrtNeedsBothSettingsAndStaysOutOfTheDocument)
{
    // IdCSRT is 1 in both passes and only the code changes. Without a code, infRespTec closes
    // right after fone. With one, the identifier follows as two digits, 01, and then the hash. The
    // code itself must not appear in the text in either pass.
    for (const QString& csrt : {QString(), kCSRT}) {
        TNFe n;
        NFe400(n);
        TNFeW w(n);
        w.IdCSRT = 1;
        w.CSRT = csrt;
        w.GerarXml();
        const QString xml = w.Gerador().ArquivoFormatoXML;
        EXPECT_TRUE(xml.contains("<fone>1133334444</fone>" +
                                 QString(csrt.isEmpty() ? "</infRespTec>" : "<idCSRT>01</idCSRT><hashCSRT>")));
        EXPECT_FALSE(xml.contains(kCSRT));
    }
}

// Every means of payment the authority lists, alone on a document: schema-valid, and the means
// "99" with the description the authority requires of it (its own, or "Outros" without one).
TEST_F(TailTest, EveryMeansOfPaymentAsTheAuthorityTakesIt)
{
    // The last member is the whole expected content of detPag. Since it is compared between the
    // opening and closing tags, an xPag written for a means other than 99 would fail the row too.
    const struct {
        TdfeFormaPagamento tPag;
        const char* xPag;
        const char* grupo;
    } casos[] = {
        {fpDinheiro, "", "<tPag>01</tPag><vPag>150.00</vPag>"},
        {fpCheque, "", "<tPag>02</tPag><vPag>150.00</vPag>"},
        {fpCartaoCredito, "", "<tPag>03</tPag><vPag>150.00</vPag>"},
        {fpCartaoDebito, "", "<tPag>04</tPag><vPag>150.00</vPag>"},
        {fpCreditoLoja, "", "<tPag>05</tPag><vPag>150.00</vPag>"},
        {fpValeAlimentacao, "", "<tPag>10</tPag><vPag>150.00</vPag>"},
        {fpDuplicataMercantil, "", "<tPag>14</tPag><vPag>150.00</vPag>"},
        {fpBoletoBancario, "", "<tPag>15</tPag><vPag>150.00</vPag>"},
        {fpDepositoBancario, "", "<tPag>16</tPag><vPag>150.00</vPag>"},
        {fpPagamentoInstantaneo, "", "<tPag>17</tPag><vPag>150.00</vPag>"},
        {fpTransferenciaBancaria, "", "<tPag>18</tPag><vPag>150.00</vPag>"},
        {fpProgramaFidelidade, "", "<tPag>19</tPag><vPag>150.00</vPag>"},
        {fpOutro, "A PRAZO", "<tPag>99</tPag><xPag>A PRAZO</xPag><vPag>150.00</vPag>"},
        {fpOutro, "", "<tPag>99</tPag><xPag>Outros</xPag><vPag>150.00</vPag>"},
        // A blank or one-letter description would be refused by the schema.
        {fpOutro, " X ", "<tPag>99</tPag><xPag>Outros</xPag><vPag>150.00</vPag>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.grupo);
        TNFe n;
        NFe400(n);
        // Removes the payments of the base document, so that the one added below stands alone.
        n.pag.Clear();
        TpagCollectionItem& p = n.pag.New();
        p.tPag = c.tPag;
        // The text goes in untouched, and the writer decides on it. For example \" X \" has three
        // characters but only one once trimmed, so the expected description is Outros, as for an
        // empty one.
        p.xPag = QString::fromUtf8(c.xPag);
        p.vPag = 150;
        QStringList alertas;
        const QString xml = Escrever(n, &alertas);
        EXPECT_TRUE(alertas.isEmpty()) << alertas.join("\n").toStdString();
        EXPECT_TRUE(xml.contains(QStringLiteral("<detPag>") + c.grupo + QStringLiteral("</detPag>")))
            << xml.toStdString();
        // The schema check covers the whole document, not just the payment group; an empty result
        // means that no error was found.
        EXPECT_EQ(SchemaErrors(xml, "nfe_v4.00.xsd").toStdString(), "");
    }
}
