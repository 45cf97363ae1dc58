// The CT-e and MDF-e XML of fixture sales: the reviewed bytes, the published schemas of the
// document and of its modal, reading back (bare and processed) into the same model, the
// processing wrapper, the event requests, the text tables and the contingency code.

#include "CteDocs.h"
#include "fiscal/cte_mdfe/CteMdfeEvento.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/Golden.h"

using namespace ctetest;

namespace {

// The protocol is tied to a document only by the key passed in. CT-e and MDF-e tests share it, so
// its reason text names the CT-e in both. The receipt time is one minute after issue, which a test
// below relies on.
TProtocolo Protocolo(const QString& chave)
{
    TProtocolo p;
    p.tpAmb = TAmbiente::Homologacao;
    p.verAplic = QStringLiteral("SVRS-1.0");
    p.chave = chave;
    p.dhRecbto = Emissao().addSecs(60);
    p.nProt = QStringLiteral("150260000000123");
    p.digVal = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
    p.cStat = 100;
    p.xMotivo = QStringLiteral("Autorizado o uso do CT-e");
    return p;
}

} // namespace

TEST(CteXml, AFixtureCteIsTheReviewedBytesAndPassesItsSchemas)
{
    // The writer reports its complaints about the model in this list and returns the XML all the
    // same, so the list has to be checked apart from the text.
    QStringList alertas;
    const QString xml = GerarXml(Cte(), &alertas);
    EXPECT_TRUE(alertas.isEmpty()) << alertas.join("\n").toStdString();
    Guardar("cte-sem-assinatura-valida.xml", xml);
    EXPECT_TRUE(golden::Matches(Golden("cte.xml"), xml.toUtf8()));
    // The document without its signature: the schema asks for one and for nothing else.
    const QString erros = SchemaErrors(xml, SchemaDir("CTe") + "/cte_v4.00.xsd");
    // Both halves are needed: the name alone would let further errors through, and the count alone
    // would accept one error about something else.
    EXPECT_TRUE(erros.contains("Signature") && erros.count("error") == 1) << erros.toStdString();
    // The road group is taken out of the document and validated alone, against the schema file of
    // its modal.
    EXPECT_EQ(SchemaErrors(Modal(xml, "rodo", kNsCte), SchemaDir("CTe") + "/cteModalRodoviario_v4.00.xsd"), "");
}

TEST(MdfeXml, AFixtureMdfeIsTheReviewedBytesAndPassesItsSchemas)
{
    QStringList alertas;
    const QString xml = GerarXml(Mdfe(), &alertas);
    EXPECT_TRUE(alertas.isEmpty()) << alertas.join("\n").toStdString();
    Guardar("mdfe-sem-assinatura-valida.xml", xml);
    EXPECT_TRUE(golden::Matches(Golden("mdfe.xml"), xml.toUtf8()));
    const QString erros = SchemaErrors(xml, SchemaDir("MDFe") + "/mdfe_v3.00.xsd");
    EXPECT_TRUE(erros.contains("Signature") && erros.count("error") == 1) << erros.toStdString();
    // The manifest has its own namespace and schema folder; with the CT-e's namespace the group
    // would not match this schema.
    EXPECT_EQ(SchemaErrors(Modal(xml, "rodo", kNsMdfe), SchemaDir("MDFe") + "/mdfeModalRodoviario_v3.00.xsd"), "");
}

TEST(CteXml, ReadingBackBareOrProcessedGivesTheSameModel)
{
    const TCTe original = Cte();
    const QString xml = GerarXml(original);
    // The flag tells the two families apart: false for a CT-e, true for an MDF-e. The last
    // argument is the version of the wrapper.
    const QString proc = GerarProc(xml, Protocolo(ChaveDoId(original.Id)), false, "4.00");
    for (const QString& texto : {xml, proc}) {
        TCTe lido;
        // An assertion and not an expectation, since the checks that follow mean nothing on a
        // model that was not read.
        ASSERT_TRUE(LerXml(texto, lido));
        // Every field the writer writes takes part: a field lost or changed changes the bytes.
        EXPECT_EQ(GerarXml(lido), xml);
        // The bytes show only what the writer puts out; these lines look at the model itself, with
        // an accented name among them.
        EXPECT_EQ(lido.Id, original.Id);
        EXPECT_EQ(lido.ide.dhEmi, original.ide.dhEmi);
        EXPECT_EQ(lido.dest.xNome, QStringLiteral("JOSÉ DA SILVA"));
        EXPECT_EQ(lido.infCTeNorm.infNFe, QStringList{ChaveNFe()});
    }
    // The protocol exists only in the processed text, so it is checked outside the loop that also
    // reads the bare one.
    TCTe lido;
    ASSERT_TRUE(LerXml(proc, lido));
    EXPECT_EQ(lido.protCTe.nProt, "150260000000123");
    EXPECT_EQ(lido.protCTe.cStat, 100);
    EXPECT_EQ(lido.protCTe.dhRecbto, Emissao().addSecs(60));
}

TEST(CteXml, AnAirCteWritesItsAirGroupWhichPassesItsSchemaAndReadsBack)
{
    TCTe original = Cte();
    // The modal alone does not switch the group: the writer also looks at whether there is air
    // data.
    original.ide.modal = TModal::Aereo;
    // Without air data the road group stays, as the sale screen's CT-e has it.
    EXPECT_TRUE(GerarXml(original).contains("<rodo>"));
    // A reference into the original, so the lines below fill the document that is written next.
    TCteAereo& a = original.infCTeNorm.aereo;
    a.nMinu = "000012345";
    a.nOCA = "12345678901";
    a.dPrevAereo = QDate(2026, 12, 21);
    a.xDime = "10X20X30";
    a.cInfManu = QStringList{"01", "99"};
    a.tarifa = {"G", "001", 1234.5};
    a.xLAgEmi = "LOJA CENTRO"; // older layouts only: not written
    QStringList alertas;
    const QString xml = GerarXml(original, &alertas);
    EXPECT_TRUE(alertas.isEmpty()) << alertas.join("\n").toStdString();
    // Once the air data is there, the air group replaces the road group instead of standing beside
    // it.
    EXPECT_FALSE(xml.contains("<rodo>") || xml.contains("LOJA CENTRO"));
    const QString erros = SchemaErrors(xml, SchemaDir("CTe") + "/cte_v4.00.xsd");
    EXPECT_TRUE(erros.contains("Signature") && erros.count("error") == 1) << erros.toStdString();
    EXPECT_EQ(SchemaErrors(Modal(xml, "aereo", kNsCte), SchemaDir("CTe") + "/cteModalAereo_v4.00.xsd"), "");

    TCTe lido;
    ASSERT_TRUE(LerXml(xml, lido));
    // This holds although one field of the original was never written: what the writer leaves out
    // cannot make the two texts differ.
    EXPECT_EQ(GerarXml(lido), xml);
    const TCteAereo& l = lido.infCTeNorm.aereo;
    // The text fields are joined so that one comparison covers them all. The separators show a
    // value that moved to its neighbour, and the leading zeros show that the numbers stay text.
    EXPECT_EQ(l.nMinu + "|" + l.nOCA + "|" + l.xDime + "|" + l.cInfManu.join(",") + "|" + l.tarifa.CL + "|" +
                  l.tarifa.cTar,
              "000012345|12345678901|10X20X30|01,99|G|001");
    EXPECT_EQ(l.dPrevAereo, QDate(2026, 12, 21));
    EXPECT_DOUBLE_EQ(l.tarifa.vTar, 1234.5);
}

TEST(MdfeXml, ReadingBackBareOrProcessedGivesTheSameModel)
{
    const TMDFe original = Mdfe();
    const QString xml = GerarXml(original);
    const QString proc = GerarProc(xml, Protocolo(ChaveDoId(original.Id)), true, "3.00");
    for (const QString& texto : {xml, proc}) {
        TMDFe lido;
        ASSERT_TRUE(LerXml(texto, lido));
        EXPECT_EQ(GerarXml(lido), xml);
        // The size is asserted before the first item is touched, since indexing an empty list is
        // undefined.
        ASSERT_EQ(lido.rodo.condutor.size(), 1u);
        EXPECT_EQ(lido.rodo.condutor[0].CPF, "52998224725");
        EXPECT_EQ(lido.rodo.veicTracao.UF, "MS");
        ASSERT_EQ(lido.infMunDescarga.size(), 1u);
        EXPECT_EQ(lido.infMunDescarga[0].chNFe, QStringList{ChaveNFe()});
    }
}

// Each non-road modal of the model 57: its group alone in infModal, valid against its own schema,
// and read back into the same values.
TEST(CteXml, TheNonRoadModalsPassTheirSchemasAndReadBack)
{
    // One row for each modal. The group name serves three times: to name the saved file, to take
    // the group out of the XML and to label a failure. The filler is a plain function pointer, so
    // its lambdas cannot capture anything.
    struct Caso {
        TModal modal;
        const char* grupo;
        const char* schema;
        void (*preenche)(TCteInfCTeNorm&);
    };
    const Caso casos[] = {
        {TModal::Aquaviario, "aquav", "cteModalAquaviario_v4.00.xsd",
         [](TCteInfCTeNorm& n) {
             // The values are given by position, so reordering the fields of the struct would
             // change what this line means. The same goes for the three fillers below.
             n.aquav = {1234.5, 0, QStringLiteral("NAVIO SÃO JOÃO"), QStringLiteral("N"), QStringLiteral("PP1234")};
         }},
        {TModal::Ferroviario, "ferrov", "cteModalFerroviario_v4.00.xsd",
         [](TCteInfCTeNorm& n) {
             n.ferrov = {2, QStringLiteral("FLX-77")};
         }},
        {TModal::Dutoviario, "duto", "cteModalDutoviario_v4.00.xsd",
         [](TCteInfCTeNorm& n) {
             n.duto = {QDate(2026, 12, 1), QDate(2026, 12, 31)};
         }},
        {TModal::Multimodal, "multimodal", "cteMultiModal_v4.00.xsd",
         [](TCteInfCTeNorm& n) {
             n.multimodal = {QStringLiteral("COTM 0042"), true};
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.grupo);
        // A new fixture for each modal, so that no group filled by an earlier case is left in this
        // one.
        TCTe original = Cte();
        original.ide.modal = k.modal;
        // The modal and its data are set together.
        k.preenche(original.infCTeNorm);
        QStringList alertas;
        const QString xml = GerarXml(original, &alertas);
        EXPECT_TRUE(alertas.isEmpty()) << alertas.join("\n").toStdString();
        Guardar(QString::fromLatin1(k.grupo) + "-sem-assinatura.xml", xml);
        const QString erros = SchemaErrors(xml, SchemaDir("CTe") + "/cte_v4.00.xsd");
        EXPECT_TRUE(erros.contains("Signature") && erros.count("error") == 1) << erros.toStdString();
        const QString modal = Modal(xml, k.grupo, kNsCte);
        EXPECT_EQ(SchemaErrors(modal, SchemaDir("CTe") + "/" + k.schema), "") << modal.toStdString();
        EXPECT_FALSE(xml.contains("<rodo>"));

        const QString proc = GerarProc(xml, Protocolo(ChaveDoId(original.Id)), false, "4.00");
        for (const QString& texto : {xml, proc}) {
            TCTe lido;
            ASSERT_TRUE(LerXml(texto, lido));
            EXPECT_EQ(lido.ide.modal, k.modal);
            // All four groups are compared in every case, not just the filled one: the other three
            // must come back as empty as they were, so a value read into the wrong group fails
            // here.
            EXPECT_TRUE(lido.infCTeNorm.aquav == original.infCTeNorm.aquav);
            EXPECT_TRUE(lido.infCTeNorm.ferrov == original.infCTeNorm.ferrov);
            EXPECT_TRUE(lido.infCTeNorm.duto == original.infCTeNorm.duto);
            EXPECT_TRUE(lido.infCTeNorm.multimodal == original.infCTeNorm.multimodal);
            EXPECT_EQ(GerarXml(lido), xml);
        }
    }
    // A waterway CT-e the sale built without the ship says what is missing.
    TCTe semNavio = Cte();
    // The modal is changed and nothing is filled in. The returned XML is dropped, because only the
    // alert naming the absent field matters here.
    semNavio.ide.modal = TModal::Aquaviario;
    QStringList alertas;
    GerarXml(semNavio, &alertas);
    EXPECT_TRUE(alertas.join("\n").contains("xNavio")) << alertas.join("\n").toStdString();
}

// Toll vouchers, owners, transported manifests and the waterway modal meet the document's and the
// modal's schemas and read back into the same model.
TEST(MdfeXml, TollVouchersOwnersAndTheWaterwayModalPassTheirSchemasAndReadBack)
{
    // The two manifests share one set of checks. What only one of them has, such as vouchers or
    // terminals, is checked after the loop.
    const struct {
        TMDFe doc;
        const char* modal;
        const char* schema;
    } casos[] = {{MdfeRodoCompleto(), "rodo", "mdfeModalRodoviario_v3.00.xsd"},
                 {MdfeAquaviario(), "aquav", "mdfeModalAquaviario_v3.00.xsd"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modal);
        QStringList alertas;
        const QString xml = GerarXml(c.doc, &alertas);
        EXPECT_TRUE(alertas.isEmpty()) << alertas.join("\n").toStdString();
        const QString erros = SchemaErrors(xml, SchemaDir("MDFe") + "/mdfe_v3.00.xsd");
        EXPECT_TRUE(erros.contains("Signature") && erros.count("error") == 1) << erros.toStdString();
        EXPECT_EQ(SchemaErrors(Modal(xml, c.modal, kNsMdfe), SchemaDir("MDFe") + "/" + c.schema), "");
        // Both fixtures carry a transported manifest, and the totals must count it.
        EXPECT_TRUE(xml.contains("<qMDFe>1</qMDFe>"));
        TMDFe lido;
        // The loop reads only the processed form; the bare form of both documents is read below.
        ASSERT_TRUE(LerXml(GerarProc(xml, Protocolo(ChaveDoId(c.doc.Id)), true, "3.00"), lido));
        EXPECT_EQ(GerarXml(lido), xml);
        EXPECT_EQ(lido.infMunDescarga[0].chMDFe, c.doc.infMunDescarga[0].chMDFe);
    }
    TMDFe lido;
    ASSERT_TRUE(LerXml(GerarXml(MdfeRodoCompleto()), lido));
    // Two vouchers, each checked for a different field, so that reading the first one twice would
    // show.
    ASSERT_EQ(lido.rodo.infANTT.valePed.disp.size(), 2u);
    EXPECT_EQ(lido.rodo.infANTT.valePed.disp[0].vValePed, rtl::Currency(45.9));
    EXPECT_EQ(lido.rodo.infANTT.valePed.disp[1].CPFPg, "52998224725");
    // The owner of the trailer has an RNTRC of its own, which must not be taken for the carrier's.
    EXPECT_EQ(lido.rodo.veicReboque[0].prop.RNTRC, "87654321");
    EXPECT_EQ(lido.rodo.veicReboque[0].UF, "MS"); // the vehicle's, not its owner's
    // In this layout the carrier's RNTRC belongs in infANTT, so the older field directly under
    // rodo stays empty. The next test shows the opposite case.
    EXPECT_TRUE(lido.rodo.RNTRC.isEmpty());
    // The same variable takes the second document after the first one.
    ASSERT_TRUE(LerXml(GerarXml(MdfeAquaviario()), lido));
    EXPECT_EQ(lido.ide.modal, 3);
    ASSERT_EQ(lido.aquav.infTermDescarreg.size(), 2u);
    EXPECT_EQ(lido.aquav.infTermDescarreg[1].nome, "TERMINAL GUARUJÁ");
}

// A manifest of an earlier layout: the rodo's own RNTRC and toll vouchers, the paper documents.
TEST(MdfeXml, AnEarlierLayoutReadsItsOwnRoadFieldsAndPaperDocuments)
{
    // Some names occur at two levels: RNTRC under rodo and under prop, UF under prop and under
    // veicTracao. The owner's UF, SP, comes before the vehicle's, MS, so a reader that took the
    // first match at any depth would return the wrong state.
    const QString xml =
        QStringLiteral("<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe versao=\"1.00\" "
                       "Id=\"MDFe50261211222333000181580010000000031876543210\">"
                       "<ide><modal>1</modal></ide><infModal "
                       "versaoModal=\"1.00\"><rodo><RNTRC>11111111</RNTRC><veicTracao><placa>ABC1234</placa>"
                       "<tara>1</tara><prop><CPF>52998224725</CPF><RNTRC>22222222</RNTRC><xNome>DONO</"
                       "xNome><IE>ISENTO</IE><UF>SP</UF><tpProp>0</tpProp>"
                       "</prop><condutor><xNome>JOAO</xNome><CPF>52998224725</CPF></condutor><tpRod>01</"
                       "tpRod><tpCar>02</tpCar><UF>MS</UF></veicTracao>"
                       "<valePed><disp><CNPJForn>11222333000181</CNPJForn><CNPJPg>22333444000181</CNPJPg><nCompra>998</"
                       "nCompra></disp></valePed>"
                       "</rodo></infModal><infDoc><infMunDescarga><cMunDescarga>3550308</"
                       "cMunDescarga><xMunDescarga>SAO PAULO</xMunDescarga>"
                       "<infCT><nCT>12</nCT><serie>1</serie></infCT><infNF><CNPJ>33444555000181</CNPJ><UF>SP</"
                       "UF><nNF>34</nNF><serie>2</serie>"
                       "</infNF></infMunDescarga></infDoc></infMDFe></MDFe>");
    TMDFe m;
    ASSERT_TRUE(LerXml(xml, m));
    // The version is taken from the document itself, not from the layout that the writer uses now.
    EXPECT_EQ(m.versao, "1.00");
    EXPECT_EQ(m.rodo.RNTRC, "11111111");
    // What the older layout keeps directly under rodo is read into rodo and not copied to infANTT;
    // the vouchers below follow the same rule.
    EXPECT_TRUE(m.rodo.infANTT.RNTRC.isEmpty());
    EXPECT_EQ(m.rodo.veicTracao.prop.RNTRC, "22222222");
    EXPECT_EQ(m.rodo.veicTracao.UF, "MS");
    ASSERT_EQ(m.rodo.valePed.disp.size(), 1u);
    EXPECT_EQ(m.rodo.valePed.disp[0].nCompra, "998");
    EXPECT_TRUE(m.rodo.infANTT.valePed.disp.empty());
    ASSERT_EQ(m.infMunDescarga.size(), 1u);
    // Paper documents have no key, so they go by number and series into lists of their own, apart
    // from the key lists.
    ASSERT_EQ(m.infMunDescarga[0].infCT.size(), 1u);
    EXPECT_EQ(m.infMunDescarga[0].infCT[0].nCT, "12");
    ASSERT_EQ(m.infMunDescarga[0].infNF.size(), 1u);
    EXPECT_EQ(m.infMunDescarga[0].infNF[0].nNF, "34");
    EXPECT_EQ(m.infMunDescarga[0].infNF[0].CNPJ, "33444555000181");
}

TEST(CteXml, AnOtherServicesCtePassesItsSchemaAndReadsBackItsTaker)
{
    const TCTe original = CteOS();
    QStringList alertas;
    const QString xml = GerarXml(original, &alertas);
    EXPECT_TRUE(alertas.isEmpty()) << alertas.join("\n").toStdString();
    Guardar("cteos-sem-assinatura-valida.xml", xml);
    const QString erros = SchemaErrors(xml, SchemaDir("CTe") + "/cteOS_v4.00.xsd");
    EXPECT_TRUE(erros.contains("Signature") && erros.count("error") == 1) << erros.toStdString();
    // This document names its taker in one group and has no sender, recipient or cargo group,
    // although the model still holds the customer in dest.
    EXPECT_EQ(xml.count("<toma>"), 1);
    EXPECT_FALSE(xml.contains("<rem>") || xml.contains("<dest>") || xml.contains("<infCarga>"));

    const QString proc = GerarProc(xml, Protocolo(ChaveDoId(original.Id)), false, "4.00");
    // The arguments are the same as for a model 57 CT-e, so the wrapper's name must come from the
    // XML handed in. Only the start of the text is printed on failure.
    EXPECT_TRUE(proc.contains("<cteOSProc ")) << proc.left(120).toStdString();
    for (const QString& texto : {xml, proc}) {
        TCTe lido;
        ASSERT_TRUE(LerXml(texto, lido));
        EXPECT_EQ(lido.Id, original.Id);
        EXPECT_EQ(lido.ide.mod, 67);
        EXPECT_EQ(lido.ide.tpServ, TTpServ::TransportePessoas);
        // The taker is the customer the sale named, now a taker of its own.
        EXPECT_EQ(lido.ide.toma, TToma::Outros);
        // The taker is filled in twice on reading, here and in tomaOS below, and both copies must
        // agree with the customer of the sale.
        EXPECT_EQ(lido.ide.toma4.xNome, original.dest.xNome);
        EXPECT_EQ(lido.ide.toma4.enderToma.xMun, original.dest.ender.xMun);
        // The description of the service is likewise read into two fields, proPred and xDescServ.
        EXPECT_EQ(lido.infCTeNorm.proPred, "FRETAMENTO EVENTUAL");
        // What its print shows comes back too.
        EXPECT_EQ(lido.xDescServ, "FRETAMENTO EVENTUAL");
        EXPECT_EQ(lido.tomaOS.xNome, original.dest.xNome);
        EXPECT_EQ(lido.tomaOS.enderToma.xMun, original.dest.ender.xMun);
        // The model read back differs from the original, as its taker is now Outros, yet it must
        // write the same bytes.
        EXPECT_EQ(GerarXml(lido), xml);
    }
    // A document issued elsewhere may carry the service's quantity and the states crossed.
    QString outro = xml;
    // The extra elements are spliced in after tags that the writer puts out. If one of those tags
    // were renamed, nothing would be inserted and the checks below would fail.
    outro.replace("</xDescServ>", "</xDescServ><infQ><qCarga>12.5000</qCarga></infQ>");
    outro.replace("</UFFim>",
                  "</UFFim><infPercurso><UFPer>MG</UFPer></infPercurso><infPercurso><UFPer>RJ</UFPer></infPercurso>");
    TCTe lido;
    ASSERT_TRUE(LerXml(outro, lido));
    EXPECT_DOUBLE_EQ(lido.qCargaServico, 12.5);
    EXPECT_EQ(lido.infPercurso, QStringList({"MG", "RJ"}));
}

TEST(CteXml, KeysOfTheDocuments)
{
    const TCTe cte = Cte();
    const QString chave = ChaveDoId(cte.Id);
    // The length comes first because the slices below count on fixed positions: 2 + 4 + 14 + 2 + 3
    // + 9 + 1 + 8 + 1 = 44.
    ASSERT_EQ(chave.size(), 44);
    EXPECT_TRUE(cte.Id.startsWith("CTe"));
    EXPECT_EQ(chave.left(6), "502612"); // state and year-month of issue
    EXPECT_EQ(chave.mid(6, 14), "11222333000181");
    EXPECT_EQ(chave.mid(20, 2), "57");
    // Series 1 in three digits followed by number 7 in nine.
    EXPECT_EQ(chave.mid(22, 12), "001000000007");
    EXPECT_EQ(chave.mid(34, 9), "112345678"); // emission type and numeric code
    // The check digit in the model and the one that ends the key must be the same.
    EXPECT_EQ(cte.ide.cDV, chave.right(1).toInt());
    // One digit short gives an empty key, not a padded or partial one.
    EXPECT_EQ(ChaveDoId("MDFe" + QString(43, '1')), "");
}

TEST(CteXml, OversizedOrForeignTextsAreNotRead)
{
    TCTe cte;
    EXPECT_FALSE(LerXml("<NFe><infNFe/></NFe>", cte));
    // The spaces stand before a good document, so it is the size that makes the reader refuse it.
    EXPECT_FALSE(LerXml(QString(kMaxXml + 1, ' ') + GerarXml(Cte()), cte));
    // Entities are decoded, never expanded from a declaration.
    const QString comEntidade =
        "<!DOCTYPE CTe [<!ENTITY x \"INJETADO\">]>" + GerarXml(Cte()).replace("SOJA EM GRÃOS", "&x;&amp;");
    ASSERT_TRUE(LerXml(comEntidade, cte));
    EXPECT_EQ(cte.infCTeNorm.proPred, "&x;&");
}

TEST(CteEvento, RequestsPassTheirDetailSchemas)
{
    struct Caso {
        dfe::TdfeTpEvento tipo;
        const char* schema;
        const char* grupo;
    };
    // The table pairs each event type with its schema and the element that holds its details.
    for (const Caso& c : {Caso{dfe::teCancelamento, "evCancCTe_v4.00.xsd", "evCancCTe"},
                          Caso{dfe::teCCe, "evCCeCTe_v4.00.xsd", "evCCeCTe"},
                          Caso{dfe::tePrestDesacordo, "evPrestDesacordo_v4.00.xsd", "evPrestDesacordo"}}) {
        SCOPED_TRACE(c.schema);
        TInfEventoCTe e;
        e.chCTe = ChaveDoId(Cte().Id);
        e.CNPJ = "11222333000181";
        e.dhEvento = Emissao().addDays(1);
        e.tpEvento = c.tipo;
        e.nSeqEvento = 1;
        // The details of all three types are filled in every pass. The writer has to pick those of
        // the type at hand, since the schema of a correction, for one, has no place for a
        // justification.
        e.detEvento.nProt = "150260000000123";
        e.detEvento.xJust = "ERRO NA DIGITACAO DO VALOR";
        e.detEvento.xObs = "SERVICO NAO CONTRATADO";
        // AddItem returns a reference to the item inside the list, so the assignment below fills
        // the stored one.
        TInfCorrecao& corr = e.detEvento.infCorrecao.AddItem();
        corr = {"ide", "natOp", "PRESTACAO DE SERVICO", 0};
        e.detEvento.SetCondUsoText();
        const QString xml = GerarXmlEvento(e);
        // Nothing above sets the id: GerarXmlEvento writes it into the event it is given. It is
        // "ID", six digits of type, the 44 of the key and the sequence in three, so sequence 1
        // ends in 001.
        EXPECT_EQ(e.Id, "ID" + e.EventTypeText() + e.chCTe + "001");
        EXPECT_EQ(SchemaErrors(Modal(xml, c.grupo, kNsCte), SchemaDir("CTe") + "/" + c.schema), "");
    }
    TInfEventoMDFe m;
    m.chMDFe = ChaveDoId(Mdfe().Id);
    m.CNPJ = "11222333000181";
    m.dhEvento = Emissao().addDays(1);
    m.tpEvento = dfe::teEncerramento;
    m.nSeqEvento = 1;
    m.detEvento.nProt = "950260000000001";
    m.detEvento.dtEnc = QDate(2026, 12, 18);
    m.detEvento.cUF = 35;
    m.detEvento.cMun = "3550308";
    const QString xml = GerarXmlEvento(m);
    EXPECT_EQ(SchemaErrors(Modal(xml, "evEncMDFe", kNsMdfe), SchemaDir("MDFe") + "/evEncMDFe_v3.00.xsd"), "");
    // Only the type changes on a request that has just been written, so the exception is about the
    // type: the MDF-e writer has no correction letter.
    m.tpEvento = dfe::teCCe;
    EXPECT_THROW(GerarXmlEvento(m), rtl::Exception);
    TInfEventoCTe epec;
    // The CT-e writer in turn refuses this type by throwing, not by returning an empty text.
    epec.tpEvento = dfe::teEPEC;
    EXPECT_THROW(GerarXmlEvento(epec), rtl::Exception);
}

TEST(CteEvento, AuthorityFallsBackToTheKeyAndTypesHaveTheirTexts)
{
    TInfEventoCTe e;
    e.chCTe = ChaveDoId(Cte().Id);
    // No authority is set yet, so the first two digits of the key, 50, are used. Once cOrgao has a
    // value, that value wins over the key.
    EXPECT_EQ(e.OrgaoCode(), 50);
    e.cOrgao = 91;
    EXPECT_EQ(e.OrgaoCode(), 91);
    // Without a type both texts are empty and nothing is thrown.
    EXPECT_EQ(e.EventDescription(), "");
    EXPECT_EQ(e.EventTypeText(), "");
    e.tpEvento = dfe::teCCe;
    EXPECT_EQ(e.EventDescription(), "Carta de Correcao");
    EXPECT_EQ(e.EventTypeText(), "110110");
    TInfEventoMDFe m;
    // Only the first two digits matter for the fallback, so zeros are enough for the rest of the
    // key.
    m.chMDFe = "35" + QString(42, '0');
    EXPECT_EQ(m.OrgaoCode(), 35);
    for (const auto& [tipo, texto, codigo] : {std::tuple{dfe::teCancelamento, "Cancelamento", "110111"},
                                              std::tuple{dfe::teEncerramento, "Encerramento", "110112"},
                                              std::tuple{dfe::teInclusaoCondutor, "Inclusao Condutor", "110114"}}) {
        m.tpEvento = tipo;
        EXPECT_EQ(m.EventDescription(), texto);
        EXPECT_EQ(m.EventTypeText(), codigo);
        // The code must lead back to the type it came from, so the two tables cannot drift apart
        // for these types.
        EXPECT_EQ(MdfeEventFromCode(codigo), tipo);
    }
}

TEST(CteTextos, EveryValueOfTheTables)
{
    const QStringList pagamento{"PAGO", "A PAGAR", "OUTROS"};
    // The cast from a number ties the texts to the numeric order of the enumeration, so a value
    // inserted in the middle would shift the texts after it. The takers and the CT-e types below
    // are checked the same way.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CtePaymentToText(TForPag(i)), pagamento[i]);
    // These are paired by name, so the check does not depend on the numbers behind them.
    const std::pair<TTpServ, const char*> servicos[] = {{TTpServ::Normal, "NORMAL"},
                                                        {TTpServ::Subcontratacao, "SUBCONTRATAÇÃO"},
                                                        {TTpServ::Redespacho, "REDESPACHO"},
                                                        {TTpServ::RedespachoIntermediario, "REDESP. INTERMEDIÁRIO"},
                                                        {TTpServ::VinculadoMultimodal, "VINC. A MULTIMODAL"},
                                                        {TTpServ::TransportePessoas, "TRANSP. PESSOAS"},
                                                        {TTpServ::TransporteValores, "TRANSP. VALORES"},
                                                        {TTpServ::ExcessoBagagem, "EXCESSO BAGAGEM"}};
    for (const auto& [v, t] : servicos) EXPECT_EQ(CteServiceTypeToText(v), QString::fromUtf8(t));
    const QStringList tomador{"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO", "OUTROS"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(CteTakerToText(TToma(i)), tomador[i]);
    const QStringList tipo{"NORMAL", "COMPLEMENTO", "ANULAÇÃO", "SUBSTITUTO"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(CteTypeToText(TTpCTe(i)), tipo[i]);
    const QStringList seguro{"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO", "EMITENTE", "TOMADOR SERVICO"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(CteInsuranceResponsibleToText(i), seguro[i]);
    // The manifest numbers its responsible parties differently: EMITENTE is 1 here and 4 in the
    // CT-e, TOMADOR SERVICO 2 against 5. One table cannot serve both, and a number outside the
    // table gives an empty text.
    EXPECT_EQ(MdfeInsuranceResponsibleToText(1), "EMITENTE");
    EXPECT_EQ(MdfeInsuranceResponsibleToText(2), "TOMADOR SERVICO");
    EXPECT_EQ(MdfeInsuranceResponsibleToText(3), "");
}

TEST(CteContingencia, TheCodeOfAFixtureCte)
{
    TCTe cte = Cte();
    // The emission type becomes the third digit of the code.
    cte.ide.tpEmis = 5;
    // 35 (taker in SP), 5, the taker's CPF in 14, 100.00 in cents in 14, no ICMS, no ST, day 17,
    // and the modulus-11 digit, worked out by hand.
    EXPECT_EQ(ContingencyKey(cte), "355000529982247250000000001000022173");
    // A foreign taker gets 99 in place of the state and fourteen zeros in place of the CPF, while
    // the emission type 5 stays between them. The padding keeps the length at 36.
    cte.dest.ender.UF = "EX";
    EXPECT_EQ(ContingencyKey(cte).left(17), "99500000000000000");
    EXPECT_EQ(ContingencyKey(cte).size(), 36);
}

TEST(CteXml, TheSaleWritesTheModelIntoTheGivenFileOrRaises)
{
    QTemporaryDir dir;
    TCTe cte = Cte();
    // The id is cleared, yet the file must end in the XML of the full fixture, so the save has to
    // make the id from the values again.
    cte.Id.clear();
    // The docs folder does not exist yet in the new temporary directory, so the save must create
    // it.
    SalvarXml(cte, dir.filePath("docs/CTe-7.xml"));
    QFile f(dir.filePath("docs/CTe-7.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString lido = QString::fromUtf8(f.readAll());
    // The XML declaration belongs to the file and not to what GerarXml returns, hence one check
    // for the start and one for the end.
    EXPECT_TRUE(lido.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CTe xmlns="));
    EXPECT_TRUE(lido.endsWith(GerarXml(Cte())));
    SalvarXml(Mdfe(), dir.filePath("MDFe-3.xml"));
    EXPECT_TRUE(QFile::exists(dir.filePath("MDFe-3.xml")));
    // A folder that cannot be made: the file would sit under a file.
    EXPECT_THROW(SalvarXml(Mdfe(), dir.filePath("MDFe-3.xml/x.xml")), rtl::Exception);
}

TEST(CteXml, AVoidingReadsItsRequestAndItsAnswer)
{
    // Request and answer share most element names but differ in tpAmb, 1 here and 2 in the answer,
    // so a value taken from the wrong half shows.
    const QString pedido = QStringLiteral(
        "<inutCTe versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><infInut "
        "Id=\"ID35261122233300018157001000000040000000045\"><tpAmb>1</tpAmb><xServ>INUTILIZAR</xServ><cUF>35</cUF>"
        "<ano>26</ano><CNPJ>11222333000181</CNPJ><mod>57</mod><serie>1</serie><nCTIni>40</nCTIni><nCTFin>45</nCTFin>"
        "<xJust>Numeracao pulada pelo sistema</xJust></infInut></inutCTe>");
    const QString resposta = QStringLiteral(
        "<retInutCTe versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><infInut><tpAmb>2</tpAmb>"
        "<verAplic>SP-CTe</verAplic><cStat>102</cStat><xMotivo>Inutilizacao de numero homologado</xMotivo><cUF>35</cUF>"
        "<ano>26</ano><CNPJ>11222333000181</CNPJ><mod>57</mod><serie>1</serie><nCTIni>40</nCTIni><nCTFin>45</nCTFin>"
        "<dhRecbto>2026-12-18T08:05:40-03:00</dhRecbto><nProt>135260000000888</nProt></infInut></retInutCTe>");

    TinutCTe i;
    ASSERT_TRUE(LerXmlInutCTe("<procInutCTe versao=\"3.00\">" + pedido + resposta + "</procInutCTe>", i));
    EXPECT_EQ(i.Id.toStdString(), "ID35261122233300018157001000000040000000045");
    EXPECT_EQ(i.tpAmb, TAmbiente::Producao);
    EXPECT_EQ(i.CNPJ.toStdString(), "11222333000181");
    // The numbers are compared as one list, so a failure shows them all together.
    EXPECT_EQ(std::vector<int>({i.cUF, i.ano, i.mod, i.serie, i.nCTIni, i.nCTFin}),
              std::vector<int>({35, 26, 57, 1, 40, 45}));
    EXPECT_EQ(i.xJust.toStdString(), "Numeracao pulada pelo sistema");
    const TRetInutCTe& r = i.RetInutCTe;
    EXPECT_EQ(r.tpAmb, TAmbiente::Homologacao);
    EXPECT_EQ(r.cStat, 102);
    EXPECT_EQ(r.xMotivo.toStdString(), "Inutilizacao de numero homologado");
    EXPECT_EQ(std::vector<int>({r.nCTIni, r.nCTFin}), std::vector<int>({40, 45}));
    EXPECT_EQ(r.nProt.toStdString(), "135260000000888");
    // The time keeps the offset it was written with and is not turned into UTC or local time.
    EXPECT_EQ(r.dhRecbto.toString(Qt::ISODate).toStdString(), "2026-12-18T08:05:40-03:00");
    // The id the values make is the one read.
    TinutCTe gerado = i;
    // The id is rebuilt from state 35, year 26, the CNPJ, model 57, series 001 and the range as
    // 000000040 and 000000045, after the letters ID.
    gerado.GerarId();
    EXPECT_EQ(gerado.Id, i.Id);

    // The answer alone leaves the request's values as they were; nothing of either is refused.
    TinutCTe so;
    // An answer without its wrapper or request still counts as read, with the request's id left
    // empty.
    ASSERT_TRUE(LerXmlInutCTe(resposta, so));
    EXPECT_TRUE(so.Id.isEmpty());
    EXPECT_EQ(so.RetInutCTe.cStat, 102);
    TinutCTe nada;
    EXPECT_FALSE(LerXmlInutCTe("<retConsStatServCTe/>", nada));
}
