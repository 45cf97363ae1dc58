// The NF-e by access key without the browser: the page text primitives, the decision on the
// captured page, the typed key and the conversion of a three-item 4.00 page into an unsigned XML
// file that the NF-e reader loads back.

#include "db/testing/TestDatabase.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/issuing/cadImportaNFERules.h"
#include "fiscal/issuing/cadImportaXMLRules.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "tests/fiscal_issuing/PortalPageFixture.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>

namespace importa_nfe_chave_test {

namespace R = ImportaNFERules;
using rtl::Currency;

using namespace portal_page_fixture;

// ---- Primitives ----------------------------------------------------------------------------

TEST(ImportaNFeChaveTexto, PreparedTextAndPrimitives)
{
    // Three breaks leave "|&||&|"; CR LF is one break; "&nbsp;" goes in any case.
    EXPECT_EQ(R::PreparePageText("a\n\n\nb"), "a|&||&|b");
    // Two line feeds in a row leave one mark, the same as a single break, so "b\n\nc" comes out as
    // "b|&|c" and an empty line between two fields adds no empty field.
    EXPECT_EQ(R::PreparePageText("a\r\nb\n\nc"), "a|&|b|&|c");
    // Five breaks give three marks: the two pairs collapse to one mark each and the odd break
    // keeps its own. Three breaks give two marks by the same count, half the breaks rounded up.
    EXPECT_EQ(R::PreparePageText("a\n\n\n\n\nb"), "a|&||&||&|b");
    // The entity is removed, not turned into a blank, so the words on its two sides join. A label
    // searched for in the captured text has to be written without that gap.
    EXPECT_EQ(R::CapturedText("x&nbsp;y&NBSP;z"), "xyz");

    // SplitAtMarker takes the rest by reference. It returns what stands before the marker and
    // leaves the rest beginning with the marker itself, so a later search can still find that
    // heading. A marker that is absent returns an empty text and leaves the rest untouched.
    QString rest = "aaa|&|Emitente|&|b";
    EXPECT_EQ(R::SplitAtMarker("EMITENTE", rest), "aaa|&|");
    EXPECT_EQ(rest, "Emitente|&|b");
    EXPECT_EQ(R::SplitAtMarker("ausente", rest), "");
    EXPECT_EQ(rest, "Emitente|&|b");

    // PageField looks for a label together with its mark, reads up to the next mark and trims the
    // result: " 11.222 " comes back as "11.222". A label that is not on the page gives an empty
    // text, not an error.
    const QString t = "x|&|cnpj|&| 11.222 |&|Código|&|ABCDEF|&|Número|&|42";
    EXPECT_EQ(R::PageField(t, "CNPJ|&|"), "11.222"); // A-Z ignore case
    EXPECT_EQ(R::PageField(t, "CÓDIGO|&|"), "");     // accented letters as written
    // The third argument is the end marker and the fourth caps the length, so "ABCDEF" read with a
    // cap of 3 gives "ABC".
    EXPECT_EQ(R::PageField(t, "Código|&|", "|&|", 3), "ABC");
    EXPECT_EQ(R::PageField(t, "Número|&|"), "42"); // no end marker: the rest
    EXPECT_EQ(R::PageField(t, "Série|&|"), "");
}

TEST(ImportaNFeChaveTexto, PortalAddresses)
{
    // An address that is empty or only blanks gives no URL at all, instead of a path without a
    // host.
    EXPECT_EQ(R::PortalUrl("", R::kConsultaPath), "");
    EXPECT_EQ(R::PortalUrl("  ", R::kConsultaPath), "");
    // The configured address may carry "http" and a closing slash. The result uses "https" and
    // joins host and path with a single slash.
    EXPECT_EQ(R::PortalUrl("http://nfe.portal.local/", R::kConsultaPath),
              "https://nfe.portal.local/portal/consultaCompleta.aspx?tipoConteudo=XbSeqxE8pl8=");
    // The page is recognised by its path and query, not by scheme, host or port: the first two
    // rows differ in all three and both mean Capturar. The query counts as well, since the same
    // consultaCompleta.aspx with another tipoConteudo gives Nada.
    struct {
        QString address;
        R::TNavegacao nav;
    } cases[] = {
        {"http://nfe.portal.local/portal/consultaCompleta.aspx?tipoConteudo=XbSeqxE8pl8=", R::TNavegacao::Capturar},
        {"https://127.0.0.1:4443/portal/consultaCompleta.aspx?tipoConteudo=XbSeqxE8pl8=", R::TNavegacao::Capturar},
        {"https://nfe.portal.local/portal/consultaRecaptcha.aspx?tipoConsulta=completa&tipoConteudo=XbSeqxE8pl8=",
         R::TNavegacao::PreencherChave},
        {"https://nfe.portal.local/portal/visualizacaoNFe/completa/Default.aspx", R::TNavegacao::ParaImpressao},
        {"https://nfe.portal.local/portal/consultaCompleta.aspx?tipoConteudo=outro", R::TNavegacao::Nada},
        {"about:blank", R::TNavegacao::Nada},
    };
    for (const auto& c : cases) EXPECT_EQ(R::NavigationFor(c.address), c.nav) << c.address.toStdString();
}

TEST(ImportaNFeChaveTexto, PageNumberIgnoresTheMachineLocale)
{
    // Both the default QLocale and LC_NUMERIC belong to the whole process, so their values are
    // kept here and put back at the end. Otherwise the tests that run later in this program would
    // format numbers differently.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The name is copied into a std::string because the buffer setlocale returns may be
    // overwritten by the next call to it.
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
    // Dots are thousands separators and the comma is the decimal mark, whatever the locale set
    // above: "1.200.000" is 1200000, not 1.2. Text that is no number gives 0, as does an empty
    // one, so the result alone does not tell a true zero from unreadable text.
    EXPECT_DOUBLE_EQ(R::PageNumber("1.234,56"), 1234.56);
    EXPECT_DOUBLE_EQ(R::PageNumber(" 0,8765 "), 0.8765);
    EXPECT_DOUBLE_EQ(R::PageNumber("1.200.000"), 1200000.0);
    EXPECT_DOUBLE_EQ(R::PageNumber("abc"), 0.0);
    EXPECT_DOUBLE_EQ(R::PageNumber(""), 0.0);
    // The restore is reached even when a check above fails, because EXPECT goes on. An ASSERT in
    // this test would return early and leave the changed locale behind.
    std::setlocale(LC_NUMERIC, numeric.c_str());
    QLocale::setDefault(before);
}

// ---- Key and decision ----------------------------------------------------------------------

TEST(ImportaNFeChaveDecisao, KeyAndRefusedPages)
{
    const QString key = Key();
    ASSERT_EQ(key.size(), 44);
    // Index 4 is the first separator of the formatted key. A dot there and two blanks at the end
    // show that KeyDigits drops any of these signs and keeps the 44 digits in order.
    const QString typed = dfe::FormatAccessKey(key).replace(4, 1, '.') + "  ";
    EXPECT_EQ(R::KeyDigits(typed), key);
    EXPECT_TRUE(R::IsValidKey(R::KeyDigits(typed)));
    QString wrong = key;
    // Moves the last digit, the check digit of the key, up by one with 9 wrapping to 0. The new
    // digit always differs from the right one, so the key keeps its length and fails only on the
    // check.
    wrong[43] = QChar('0' + (key[43].digitValue() + 1) % 10);
    EXPECT_FALSE(R::IsValidKey(wrong));
    EXPECT_FALSE(R::IsValidKey(key.left(43)));

    // The second text is a complete page with the cancellation phrase put where the additional
    // information stood, so the refusal has to win over content that could be converted. An empty
    // message goes with Converter and means that the import may go on.
    struct {
        QString text;
        R::TDecisao d;
        QString msg;
    } cases[] = {
        {Page(), R::TDecisao::Converter, ""},
        {Page().replace("Pedido 4512", "Ver Cancelamento pelo emitente em 16/03"), R::TDecisao::Cancelada,
         "Essa nota não deve ser lançada!"},
        {"A NF-e consultada está INEXISTENTE na base nacional", R::TDecisao::Inexistente,
         "NF-e INEXISTENTE na base nacional!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(R::Decide(c.text), c.d) << c.text.left(60).toStdString();
        EXPECT_EQ(R::DecisionMessage(c.d), c.msg);
    }
}

TEST(ImportaNFeChaveDecisao, KeyAlreadyEnteredAmongSalesNotExcluded)
{
    auto tdb = TestDatabase::Create();
    auto& db = *tdb->Database();
    const QString key = Key();
    // The same key is asked for in three states of the table: no sale at all, a sale marked as
    // excluded, and a sale that counts.
    EXPECT_FALSE(R::KeyAlreadyEntered(db, key));
    db.ExecSQL("INSERT INTO VENDA (NOTA_FISCAL, BO_ORCAMENTO, STATUS, NOTA_CHAVE_NFE, EXCLUIDO) VALUES (1, 'N', "
               "'FECHADO', ?, 'S')",
               {key});
    EXPECT_FALSE(R::KeyAlreadyEntered(db, key));
    // EXCLUIDO is left out of this row. A row where the column was never filled has to count as
    // entered; if it is NULL, a plain comparison with 'S' for "different" would drop the row in
    // SQL.
    db.ExecSQL("INSERT INTO VENDA (NOTA_FISCAL, BO_ORCAMENTO, STATUS, NOTA_CHAVE_NFE) VALUES (2, 'N', 'FECHADO', ?)",
               {key});
    EXPECT_TRUE(R::KeyAlreadyEntered(db, key));
    // The quotes are part of the value looked up. Joined into the statement as text, this key
    // would match the row inserted above and the answer would be true.
    EXPECT_FALSE(R::KeyAlreadyEntered(db, "' OR 1=1 OR ''='"));
    EXPECT_FALSE(R::KeyAlreadyEntered(db, ""));

    // Leaving the key box and submitting.
    EXPECT_EQ(R::KeyBoxLeft(db, key, true), "Chave já cadastrada!");
    // With the last argument false the same key in the same database brings no message, so the
    // duplicate is reported only when that argument is true. A key with 43 digits gets the message
    // about an invalid number instead.
    EXPECT_EQ(R::KeyBoxLeft(db, key, false), "");
    EXPECT_EQ(R::KeyBoxLeft(db, key.left(43), true), "Chave inválida, confira o número digitado!");
    // SubmitKey changes its argument: after an accepted key the variable holds the 44 bare digits,
    // without separators, blank or dot. An empty return means accepted, and a wrong check digit
    // returns the message.
    QString typed = dfe::FormatAccessKey(key) + " .";
    EXPECT_EQ(R::SubmitKey(typed), "");
    EXPECT_EQ(typed, key);
    typed = key.left(43) + QChar('0' + (key[43].digitValue() + 1) % 10);
    EXPECT_EQ(R::SubmitKey(typed), "Falha! Verifica a chave ou o captcha.");
}

TEST(ImportaNFeChaveDecisao, PageLoadProgress)
{
    // The position is a percentage, 50 of 200 giving 25. The bar shows only while progress is from
    // 0 up to below the total; a total of 0, a negative progress and one past the total are
    // treated like a finished load, with the bar hidden, the button enabled and the position at
    // 100. A total of 0 must not reach the division.
    struct {
        qint64 progress, total;
        bool visible, enabled;
        int position;
    } cases[] = {
        {10, 0, false, true, 100},    {0, 200, true, false, 0},    {50, 200, true, false, 25},
        {200, 200, false, true, 100}, {-1, 200, false, true, 100}, {300, 200, false, true, 100},
    };
    for (const auto& c : cases) {
        const auto p = R::ProgressFor(c.progress, c.total);
        EXPECT_EQ(p.BarVisible, c.visible) << c.progress << "/" << c.total;
        EXPECT_EQ(p.ContinuarEnabled, c.enabled) << c.progress << "/" << c.total;
        EXPECT_EQ(p.Position, c.position) << c.progress << "/" << c.total;
    }
}

// ---- Converter -----------------------------------------------------------------------------

class ImportaNFeChaveConversao : public ::testing::Test {
protected:
    // The test framework builds the fixture anew for each test, so each one gets its own empty
    // folder, which is removed with the object. A file found there can only come from the test
    // that is running.
    QTemporaryDir dir;
    // The expected name is put together here from the key, not taken from the converter's answer.
    // That lets the tests of refused pages ask for the file even though no path was returned.
    QString FileFor() const { return dir.path() + "/" + Key() + "-NFe.xml"; }
};

TEST_F(ImportaNFeChaveConversao, ThreeItemPageBecomesTheDocument)
{
    nfe::TNFe n;
    // A file of that name is replaced.
    {
        // The inner block closes and flushes the old file before the converter writes to the same
        // path. Its content is looked for again in the XML further down.
        QFile old(FileFor());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("velho");
    }
    const QString path = R::PortalPageToNFe(RawPage(Page()), dir.path(), n);
    EXPECT_EQ(path, FileFor());

    EXPECT_EQ(n.infNFe.ID, "NFe" + Key());
    EXPECT_EQ(n.Ide.nNF, 123);
    EXPECT_EQ(n.Ide.cNF, 12345678);
    EXPECT_EQ(n.Ide.modelo, 55);
    EXPECT_EQ(n.Ide.serie, 1);
    EXPECT_EQ(n.Ide.cUF, 35);
    // The page gives the issue as "15/03/2027 10:20:30", yet the value equals the bare date, so
    // the time of day is not carried into dEmi. The receipt time of the protocol below does keep
    // its hours.
    EXPECT_EQ(n.Ide.dEmi, rtl::EncodeDate(2027, 3, 15));
    EXPECT_EQ(n.Ide.natOp, "VENDA DE MERCADORIA");
    EXPECT_EQ(n.Ide.tpNF, dfe::tnSaida);
    EXPECT_EQ(n.Ide.cMunFG, 3550308);
    EXPECT_DOUBLE_EQ(n.infNFe.Versao(), 4.0);
    EXPECT_EQ(n.procNFe.nProt, "135270000000001");
    EXPECT_EQ(n.procNFe.digVal, "abcDEF123=");
    EXPECT_EQ(rtl::DateTimeToStr(n.procNFe.dhRecbto), "15/03/2027 10:30:00");
    EXPECT_EQ(n.Total.ICMSTot.vNF, Currency(1234.56));
    EXPECT_EQ(n.Total.ICMSTot.vFrete, Currency(10));
    EXPECT_EQ(n.Total.ICMSTot.vSeg, Currency(2.5));
    EXPECT_EQ(n.Total.ICMSTot.vOutro, Currency(1.25)); // not the first item's 0,25
    EXPECT_EQ(n.Total.ICMSTot.vIPI, Currency(15));

    const auto& e = n.Emit;
    EXPECT_EQ(e.CNPJCPF, kEmitente);
    EXPECT_EQ(e.xNome, "DISTRIBUIDORA SUL & CIA LTDA"); // the block's name replaces the heading's
    EXPECT_EQ(e.xFant, "SUL");
    EXPECT_EQ(e.IE, "123456789110");
    EXPECT_EQ(e.CRT, dfe::crtRegimeNormal);
    EXPECT_EQ(e.EnderEmit.xLgr, "Rua X");
    EXPECT_EQ(e.EnderEmit.nro, "123");
    EXPECT_EQ(e.EnderEmit.xBairro, "Centro");
    // The postal code is a number in the model, so a leading zero is not kept: 01001-000 is
    // 1001000.
    EXPECT_EQ(e.EnderEmit.CEP, 1001000);
    EXPECT_EQ(e.EnderEmit.cMun, 3550308);
    EXPECT_EQ(e.EnderEmit.xMun, "SAO PAULO");
    EXPECT_EQ(e.EnderEmit.fone, "1133334444");
    EXPECT_EQ(e.EnderEmit.cPais, 1058);
    EXPECT_EQ(e.EnderEmit.xPais, "BRASIL");

    const auto& d = n.Dest;
    EXPECT_EQ(d.CNPJCPF, "11444777000161");
    EXPECT_EQ(d.xNome, "MERCADO CENTRAL");
    EXPECT_EQ(d.IE, "987654321");
    EXPECT_EQ(d.EnderDest.xLgr, "Av Brasil");
    EXPECT_EQ(d.EnderDest.nro, "45");
    EXPECT_EQ(d.EnderDest.cMun, 3509502);
    // Compared without outer blanks, so this line does not settle whether the converter leaves any
    // around the city's name.
    EXPECT_EQ(d.EnderDest.xMun.trimmed(), "CAMPINAS");
    EXPECT_EQ(d.EnderDest.UF, "SP");

    const auto& t = n.Transp;
    EXPECT_EQ(t.modFrete, nfe::mfContaEmitente);
    EXPECT_EQ(t.Transporta.CNPJCPF, "22333444000190");
    EXPECT_EQ(t.Transporta.xNome, "TRANSPORTES RAPIDO LTDA");
    EXPECT_EQ(t.Transporta.xMun, "GUARULHOS");
    EXPECT_EQ(t.veicTransp.placa, "ABC1D23");
    ASSERT_EQ(t.Vol.Count(), 1);
    EXPECT_EQ(t.Vol[0].qVol, 3);
    EXPECT_EQ(t.Vol[0].esp, "CAIXA");
    EXPECT_EQ(t.Vol[0].pesoL, Currency(12.5));
    EXPECT_EQ(t.Vol[0].pesoB, Currency(13.75));

    ASSERT_EQ(n.Cobr.Dup.Count(), 2);
    EXPECT_EQ(n.Cobr.Dup[0].nDup, "001");
    EXPECT_EQ(n.Cobr.Dup[0].dVenc, rtl::EncodeDate(2027, 4, 15));
    EXPECT_EQ(n.Cobr.Dup[0].vDup, Currency(600));
    EXPECT_EQ(n.Cobr.Dup[1].nDup, "002");
    EXPECT_EQ(n.Cobr.Dup[1].vDup, Currency(634.56));

    EXPECT_EQ(n.InfAdic.infAdFisco, "Documento emitido por ME ou EPP");
    EXPECT_EQ(n.InfAdic.infCpl, "Pedido 4512");
    ASSERT_EQ(n.InfAdic.obsCont.Count(), 2);
    EXPECT_EQ(n.InfAdic.obsCont[0].xCampo, "PEDIDO");
    EXPECT_EQ(n.InfAdic.obsCont[0].xTexto, "4512");
    EXPECT_EQ(n.InfAdic.obsCont[1].xCampo, "VENDEDOR");
    EXPECT_EQ(n.InfAdic.obsCont[1].xTexto, "Carlos");

    ASSERT_EQ(n.Det.Count(), 3);
    // The expected totals are quantity times unit price, 24 x 1.25 = 30 for the first item.
    // FromRaw counts in units of 0.0001, so the two rounded totals are stated exactly instead of
    // through a floating-point value.
    struct {
        QString xProd, cProd, uCom;
        Currency qCom;
        double vUnCom;
        Currency vProd;
    } items[] = {
        {"AGUA MINERAL 500ML", "A100", "UN", 24, 1.25, 30},
        {"REFRIGERANTE 2L", "B200", "CX", 3, 33.3333333333, Currency::FromRaw(1000000)}, // 99.99999... to 4 places
        {"SUCO 1L", "C300", "UN", 1200.5, 0.8765, Currency::FromRaw(10522383)},          // 1052.23825 -> 1052.2383
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& det = n.Det[i];
        EXPECT_EQ(det.Prod.nItem, i + 1);
        EXPECT_EQ(det.Prod.xProd, items[i].xProd);
        EXPECT_EQ(det.Prod.cProd, items[i].cProd);
        EXPECT_EQ(det.Prod.NCM, "22021000");
        EXPECT_EQ(det.Prod.CFOP, "5102");
        EXPECT_EQ(det.Prod.uCom, items[i].uCom);
        EXPECT_EQ(det.Prod.qCom, items[i].qCom);
        EXPECT_EQ(det.Prod.qTrib, items[i].qCom);
        EXPECT_DOUBLE_EQ(det.Prod.vUnCom, items[i].vUnCom);
        EXPECT_EQ(det.Prod.vProd, items[i].vProd);
        EXPECT_EQ(det.Prod.vDesc, Currency(1.5));
        EXPECT_EQ(det.Prod.vOutro, Currency(0.25));
        // The freight of 10 appears in the document's totals only. It is not spread over the
        // items.
        EXPECT_EQ(det.Prod.vFrete, Currency(0));
        EXPECT_EQ(det.infAdProd, "LOTE " + QString::number(i + 1));
        EXPECT_EQ(det.Imposto.ICMS.CST, dfe::cst00);
        EXPECT_EQ(det.Imposto.ICMS.modBC, dfe::dbiValorOperacao);
        EXPECT_EQ(det.Imposto.ICMS.pICMS, Currency(18));
        EXPECT_EQ(det.Imposto.ICMS.vICMS, Currency(9));
        EXPECT_EQ(det.Imposto.IPI.cEnq, "999");
        EXPECT_EQ(det.Imposto.IPI.pIPI, Currency(10));
        EXPECT_EQ(det.Imposto.IPI.vIPI, Currency(5));
        EXPECT_EQ(det.Imposto.IPI.CST, dfe::ipi50);
    }

    // Well-formed, unsigned, and the reader gives the same values back.
    QProcess p;
    // The emitter's name contains "&", so the check for well-formed XML also fails if the writer
    // does not escape it.
    p.start("xmllint", {"--noout", "--nonet", path});
    // Also stops the test when xmllint could not be started, since waiting for such a process
    // returns false.
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    EXPECT_FALSE(xml.contains("velho"));
    EXPECT_FALSE(xml.contains("<Signature"));
    nfe::TNFe back;
    ASSERT_TRUE(ImportaXMLRules::LerTextoNFe(xml, back));
    EXPECT_EQ(back.infNFe.ID, n.infNFe.ID);
    EXPECT_EQ(back.Ide.nNF, 123);
    EXPECT_EQ(back.Emit.CNPJCPF, kEmitente);
    EXPECT_EQ(back.Emit.EnderEmit.xLgr, "Rua X");
    EXPECT_EQ(back.Total.ICMSTot.vNF, Currency(1234.56));
    ASSERT_EQ(back.Det.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back.Det[i].Prod.xProd, n.Det[i].Prod.xProd);
        EXPECT_EQ(back.Det[i].Prod.qCom, n.Det[i].Prod.qCom);
        // The third item has 1052.2383 in memory and comes back as 1052.24, so the document in
        // memory and the one read from the file are compared only after rounding to cents.
        EXPECT_EQ(back.Det[i].Prod.vProd, rtl::RoundCents(n.Det[i].Prod.vProd)); // the layout keeps two places
        EXPECT_EQ(back.Det[i].Imposto.ICMS.CST, dfe::cst00);
        EXPECT_EQ(back.Det[i].Imposto.IPI.vIPI, Currency(5));
    }
    ASSERT_EQ(back.Cobr.Dup.Count(), 2);
    EXPECT_EQ(back.Cobr.Dup[1].vDup, Currency(634.56));
    ASSERT_EQ(back.InfAdic.obsCont.Count(), 2);
    EXPECT_EQ(back.InfAdic.obsCont[1].xTexto, "Carlos");

    // The converted file has no signature, and the caption says so through its ending. Once
    // SignatureValue holds a text, only the name and the trade name in brackets remain.
    EXPECT_TRUE(R::SupplierCaption(back).endsWith(R::kNaoVerificada));
    back.signature.SignatureValue = "c2lnbmVk";
    EXPECT_EQ(R::SupplierCaption(back), "DISTRIBUIDORA SUL & CIA LTDA (SUL)");

    const QString summary = R::ParsedSummary(n);
    EXPECT_TRUE(summary.contains("DISTRIBUIDORA SUL & CIA LTDA"));
    EXPECT_TRUE(summary.contains("Número: 123"));
    EXPECT_TRUE(summary.contains("15/03/2027"));
    EXPECT_TRUE(summary.contains("1.234,56"));
    EXPECT_TRUE(summary.contains("Itens: 3"));
}

TEST_F(ImportaNFeChaveConversao, SimplesNacionalItemsCarryTheirCsosn)
{
    nfe::TNFe n;
    // The first argument of Page switches the emitter to Simples Nacional. The items are then
    // classified by CSOSN, where the other page fills CST.
    R::PortalPageToNFe(RawPage(Page(true)), dir.path(), n);
    EXPECT_EQ(n.Emit.CRT, dfe::crtSimplesNacional);
    ASSERT_EQ(n.Det.Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(n.Det[i].Imposto.ICMS.CSOSN, dfe::csosn102);
}

TEST_F(ImportaNFeChaveConversao, RefusedPagesWriteNoFile)
{
    // The expected texts are fragments looked for inside the message. "1,10" shows that the
    // version found on the page is named with a decimal comma, and 31/02/2027 is a date with a
    // valid pattern but no such day.
    struct {
        QString page, message;
    } cases[] = {
        {Page(false, "1.10"), "1,10"}, // another layout version, named
        {Page(false, "x"), "Versão XML inválida"},
        {"", "Versão XML inválida"}, // an empty capture
        {Page(false, "4.00", "três"), "Valor do item inválido"},
        {Page().replace("15/03/2027 10:20:30", "31/02/2027 10:20:30"), "Data de emissão inválida"},
    };
    for (const auto& c : cases) {
        nfe::TNFe n;
        // The conversion reports its refusal by an exception. Getting past the call is therefore
        // the failure, recorded by hand so that the remaining cases still run.
        try {
            R::PortalPageToNFe(RawPage(c.page), dir.path(), n);
            ADD_FAILURE() << "no error for " << c.message.toStdString();
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(c.message)) << e.what();
        }
        // The cases share one folder, so a file left by one of them would also fail the cases
        // after it.
        EXPECT_FALSE(QFile::exists(FileFor())) << c.message.toStdString();
    }
}

// "Gerar XML": a refused page closes the import and writes nothing; a conversion error keeps the
// screen open with its message; a converted page names its file for the import screen.
TEST_F(ImportaNFeChaveConversao, GenerateFromPage)
{
    const auto cancelled =
        R::GenerateFromPage(RawPage(Page().replace("Pedido 4512", "Cancelamento pelo emitente")), dir.path());
    EXPECT_TRUE(cancelled.CloseRequested);
    EXPECT_EQ(cancelled.Message, "Essa nota não deve ser lançada!");
    // This text already carries its marks and does not pass through RawPage, so the decision has
    // to work on prepared text too.
    const auto unknown = R::GenerateFromPage("Resultado|&|NF-e INEXISTENTE na base nacional|&|", dir.path());
    EXPECT_TRUE(unknown.CloseRequested);
    EXPECT_EQ(unknown.Message, "NF-e INEXISTENTE na base nacional!");
    const auto bad = R::GenerateFromPage(RawPage(Page(false, "1.10")), dir.path());
    EXPECT_FALSE(bad.CloseRequested);
    EXPECT_TRUE(bad.Message.contains("1,10"));
    EXPECT_FALSE(QFile::exists(FileFor()));

    // The result has three shapes: a close request with a message for a refused document, a
    // message alone for a conversion error, and no message with FileName, Path and Summary for
    // success. FileName is the bare name, Path the one that can be opened.
    const auto ok = R::GenerateFromPage(RawPage(Page()), dir.path());
    EXPECT_FALSE(ok.CloseRequested);
    EXPECT_TRUE(ok.Message.isEmpty());
    EXPECT_EQ(ok.FileName, Key() + "-NFe.xml");
    EXPECT_TRUE(QFile::exists(ok.Path));
    EXPECT_TRUE(ok.Summary.contains("Itens: 3"));
}

} // namespace importa_nfe_chave_test
