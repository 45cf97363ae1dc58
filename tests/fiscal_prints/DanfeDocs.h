/*
 * Fills NF-e documents for the DANFE tests and reads the printed PDFs back as text or barcodes.
 * Autorizada builds a complete authorised document from Chave and Item, and Longa stretches that
 * same document to eighty items and a long note. On the reading side PdfText and Barcodes hand
 * their arguments to Run, which starts the outside program and returns its output. The fillers
 * append to the collections of the document they get, so start from an empty one. OutputFolder
 * must be called while a test is running.
 */
#pragma once
// The documents of the DANFE tests and the tools that read the PDFs back (pdftotext, pdfinfo,
// pdftoppm, zbarimg).

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "platform/rtl/DateUtils.h"
#include "tests/support/PdfPages.h"

#include <QDir>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace danfetest {

using namespace nfe;

// Shared by Chave and Autorizada, so the date inside the access key and the issue date of the
// document agree. A time is added to a date as a fraction, which is also how the exit and receipt
// times are derived from it.
inline const rtl::TDateTime kEmissao = rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(10, 20, 30, 0);

// The state 35, the CNPJ, series 1 and the date must stay equal to what Autorizada writes into the
// document; otherwise the key would describe another NF-e. Pass tpEmis to get the key of another
// emission type for the same number.
inline QString Chave(int numero, int tpEmis = 1)
{
    return dfe::BuildAccessKey(35, kEmissao, "11222333000181", 1, numero, tpEmis, 24681357, 55);
}

// Appends one item and derives its amounts from quantity and price: 2 at 50 gives vProd 100, a
// base of 100 and ICMS of 18. The discount is recorded in vDesc but taken off neither vProd nor
// the base. The number i also shapes the code and the name, so 3 gives P0003.
inline void Item(TNFe& n, int i, double qCom, double vUnCom, double vDesc = 0)
{
    TDetCollectionItem& d = n.Det.Add();
    d.Prod.nItem = i;
    d.Prod.cProd = QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'));
    d.Prod.cEAN = QStringLiteral("SEM GTIN");
    d.Prod.xProd = QStringLiteral("PRODUTO DE TESTE NUMERO %1").arg(i);
    d.Prod.NCM = QStringLiteral("84713012");
    d.Prod.CFOP = QStringLiteral("5102");
    d.Prod.uCom = d.Prod.uTrib = QStringLiteral("UN");
    d.Prod.qCom = d.Prod.qTrib = rtl::Currency(qCom);
    d.Prod.vUnCom = d.Prod.vUnTrib = vUnCom;
    d.Prod.vProd = rtl::Currency(qCom * vUnCom);
    d.Prod.vDesc = rtl::Currency(vDesc);
    d.Imposto.ICMS.orig = oeNacional;
    d.Imposto.ICMS.CST = cst00;
    d.Imposto.ICMS.vBC = d.Prod.vProd;
    d.Imposto.ICMS.pICMS = rtl::Currency(18);
    d.Imposto.ICMS.vICMS = rtl::Currency(qCom * vUnCom * 0.18);
}

// An authorised NF-e of a few items, with carrier, three volumes and five duplicates.
inline void Autorizada(TNFe& n, int numero = 1234, int itens = 3)
{
    // The ID is the key behind the prefix NFe; procNFe.chNFe at the end takes the bare key from
    // the same call, so the protocol belongs to this document.
    n.infNFe.ID = QStringLiteral("NFe") + Chave(numero);
    n.infNFe.SetVersao(4.0);
    n.Ide.cUF = 35;
    n.Ide.nNF = numero;
    n.Ide.serie = 1;
    n.Ide.natOp = QStringLiteral("VENDA DE MERCADORIA");
    n.Ide.dEmi = kEmissao;
    // One hour after issue, 11:20:30; the protocol's receipt time further down is five minutes
    // after issue, 10:25:30.
    n.Ide.dSaiEnt = kEmissao + rtl::EncodeTime(1, 0, 0, 0);
    n.Ide.tpNF = tnSaida;
    n.Ide.tpEmis = teNormal;
    n.Ide.tpAmb = taProducao;
    n.Emit.CNPJCPF = QStringLiteral("11222333000181");
    n.Emit.xNome = QStringLiteral("COMERCIO EXEMPLO LTDA");
    n.Emit.IE = QStringLiteral("111222333444");
    n.Emit.EnderEmit.xLgr = QStringLiteral("RUA DAS FLORES");
    n.Emit.EnderEmit.nro = QStringLiteral("100");
    n.Emit.EnderEmit.xBairro = QStringLiteral("CENTRO");
    n.Emit.EnderEmit.CEP = 1001000;
    n.Emit.EnderEmit.cMun = 3550308;
    n.Emit.EnderEmit.xMun = QStringLiteral("SAO PAULO");
    n.Emit.EnderEmit.UF = QStringLiteral("SP");
    n.Emit.EnderEmit.fone = QStringLiteral("1133334444");
    n.Emit.CRT = crtRegimeNormal;
    n.Dest.CNPJCPF = QStringLiteral("44555666000199");
    n.Dest.xNome = QStringLiteral("CLIENTE DESTINO SA");
    n.Dest.IE = QStringLiteral("555666777888");
    n.Dest.EnderDest.xLgr = QStringLiteral("AVENIDA BRASIL");
    n.Dest.EnderDest.nro = QStringLiteral("2000");
    n.Dest.EnderDest.xBairro = QStringLiteral("JARDINS");
    n.Dest.EnderDest.CEP = 1415000;
    n.Dest.EnderDest.cMun = 3550308;
    n.Dest.EnderDest.xMun = QStringLiteral("SAO PAULO");
    n.Dest.EnderDest.UF = QStringLiteral("SP");
    double total = 0;
    for (int i = 1; i <= itens; ++i) {
        Item(n, i, 2, 50);
        // Must stay equal to the quantity times price passed to Item above (2 x 50), because the
        // totals come from this sum and not from the items. Three items give 300 with ICMS of 54;
        // eighty give 8000 and 1440.
        total += 100;
    }
    n.Total.ICMSTot.vBC = n.Total.ICMSTot.vProd = n.Total.ICMSTot.vNF = rtl::Currency(total);
    n.Total.ICMSTot.vICMS = rtl::Currency(total * 0.18);
    n.Transp.modFrete = mfContaEmitente;
    n.Transp.Transporta.CNPJCPF = QStringLiteral("99888777000166");
    n.Transp.Transporta.xNome = QStringLiteral("TRANSPORTES RAPIDOS LTDA");
    n.Transp.Transporta.xEnder = QStringLiteral("RODOVIA DOS BANDEIRANTES KM 20");
    n.Transp.Transporta.xMun = QStringLiteral("JUNDIAI");
    n.Transp.Transporta.UF = QStringLiteral("SP");
    n.Transp.veicTransp.placa = QStringLiteral("ABC1D23");
    n.Transp.veicTransp.UF = QStringLiteral("SP");
    // Quantity and weights grow with v, so the three volumes can be told apart on paper: gross
    // 10.5, 21 and 31.5 against net 10, 20 and 30.
    for (int v = 1; v <= 3; ++v) {
        TVolCollectionItem& vol = n.Transp.Vol.Add();
        vol.qVol = v;
        vol.esp = QStringLiteral("CAIXA");
        vol.marca = QStringLiteral("MARCA%1").arg(v);
        vol.pesoB = rtl::Currency(10.5 * v);
        vol.pesoL = rtl::Currency(10 * v);
    }
    n.Cobr.Fat.nFat = QStringLiteral("FAT-1234");
    n.Cobr.Fat.vOrig = n.Cobr.Fat.vLiq = n.Total.ICMSTot.vNF;
    for (int d = 1; d <= 5; ++d) {
        TDupCollectionItem& dup = n.Cobr.Dup.Add();
        dup.nDup = QStringLiteral("%1").arg(d, 3, 10, QLatin1Char('0'));
        // Due dates run from 5 April (d = 1) to 5 August (d = 5). The month is a plain sum, so
        // more than nine duplicates would pass December.
        dup.dVenc = rtl::EncodeDate(2024, 3 + d, 5);
        // Five equal parts of the total: 60 for the default 300.
        dup.vDup = rtl::Currency(total / 5);
    }
    n.InfAdic.infCpl = QStringLiteral("PEDIDO 5544; VENDEDOR JOAO");
    n.procNFe.cStat = 100;
    n.procNFe.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    n.procNFe.nProt = QStringLiteral("135240000012345");
    n.procNFe.dhRecbto = kEmissao + rtl::EncodeTime(0, 5, 0, 0);
    n.procNFe.chNFe = Chave(numero);
}

// Eighty items and complementary information that overflows the footer box.
inline void Longa(TNFe& n)
{
    Autorizada(n, 1235, 80);
    QStringList partes;
    for (int i = 1; i <= 120; ++i)
        partes << QStringLiteral("OBSERVACAO COMPLEMENTAR NUMERO %1 DO PEDIDO DE VENDA").arg(i);
    // Set after Autorizada, which writes its own short note into the same field. The closing words
    // mark the end of the text, so a test can tell whether the note was printed to its last word.
    n.InfAdic.infCpl = partes.join(u' ') + QStringLiteral(" FIM DAS OBSERVACOES");
}

// Gives a null string when the program cannot start or is still running after 60 seconds;
// otherwise its standard output read as UTF-8. The exit code is not looked at.
inline QString Run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Page 0 reads the whole document; a page from 1 up sets both first and last page to it. The
// options go before the file name, and the final dash sends the text to standard output, where Run
// picks it up.
inline QString PdfText(const QString& pdf, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    return Run(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
}

// The codes zbarimg reads on page 1 rendered at 300 dpi, or on the strip of the given height in
// pixels from its top (the PNG is kept at png).
inline QStringList Barcodes(const QString& pdf, const QString& png, int stripHeight = 0)
{
    // pdftoppm adds the extension itself, so the prefix is png without its last four characters;
    // png therefore has to end in .png.
    const QString prefix = png.left(png.size() - 4);
    QStringList args{QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-singlefile"),
                     QStringLiteral("-f"), QStringLiteral("1"),   QStringLiteral("-l"),
                     QStringLiteral("1")};
    // The strip starts at the top left corner and is 2480 pixels wide, the 210 mm of an A4 page at
    // 300 dpi (210 / 25.4 x 300). A height of 300 thus covers the top inch.
    if (stripHeight > 0)
        args << QStringLiteral("-x") << QStringLiteral("0") << QStringLiteral("-y") << QStringLiteral("0")
             << QStringLiteral("-W") << QStringLiteral("2480") << QStringLiteral("-H") << QString::number(stripHeight);
    testsupport::PdfToPng(args, pdf, prefix);
    return Run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), png})
        .split(u'\n', Qt::SkipEmptyParts);
}

// The folder of this test's kept outputs (page snapshots) under the build's test output.
inline QString OutputFolder()
{
    // The environment variable wins over the folder compiled in.
    QString root = qEnvironmentVariable("MIRAV_TEST_OUTPUT");
#ifdef MIRAV_TEST_OUTPUT_PADRAO
    if (root.isEmpty()) root = QStringLiteral(MIRAV_TEST_OUTPUT_PADRAO);
#endif
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name form a single folder name joined by a dot, so two tests do not share
    // their files.
    const QString dir = root + QStringLiteral("/fiscal_prints/") + QString::fromUtf8(t->test_suite_name()) + u'.' +
                        QString::fromUtf8(t->name());
    QDir().mkpath(dir);
    return dir;
}

} // namespace danfetest
