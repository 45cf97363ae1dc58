// The supplier XML import without its form: the line rules (keys, barcodes, CFOPs, units, the
// suggested price, PIS/COFINS), the file list of a folder, the safe read of a supplier file and the
// load of a six-line supplier NF-e, written with the NF-e writer, into CAD_PRECOMPRA rows of the
// Firebird test database.

#include "catalog/ConsultaPrecoU.h"
#include "catalog/cadProdutosBasicoU.h"
#include "core/DadosU.h"
#include "db/testing/TestDatabase.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/issuing/cadImportaXMLRules.h"
#include "fiscal/issuing/cadImportaXMLU.h"
#include "fiscal/issuing/dmNFEU.h"
#include "fiscal/nfe/component/RvdDFeDANFeReport.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/writer/dfeNFeW.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"
#include "sales/ImportaItensU.h"
#include "tests/fiscal_ssl/SslFixture.h"
#include "tests/sales/SalesFixture.h"
#include "tests/support/Station.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace importa_xml_test {

namespace R = ImportaXMLRules;
using namespace nfe;
using rtl::Currency;

// ---- Rules ---------------------------------------------------------------------------------

TEST(ImportaXmlRules, KeysBarcodesAndCfops)
{
    // An EAN of 14 digits loses its first one, whether it is a packaging digit or a zero:
    // "17891000315504" gives "7891000315504". A shorter code keeps its zeros as a barcode but
    // loses them in the key, so "0007891" becomes "D47891". "SEM GTIN" and an empty EAN leave the
    // supplier's code alone as the key.
    struct Caso {
        const char *cProd, *ean, *key, *barcode;
    };
    for (const Caso& c :
         {Caso{"A1", "SEM GTIN", "A1", ""}, Caso{"B2", "17891000315504", "B27891000315504", "7891000315504"},
          Caso{"C3", "07891234567895", "C37891234567895", "7891234567895"}, Caso{"D4", "0007891", "D47891", "0007891"},
          Caso{"E5", "", "E5", ""}}) {
        SCOPED_TRACE(c.cProd);
        EXPECT_EQ(R::SupplierItemKey(c.cProd, c.ean), c.key);
        EXPECT_EQ(R::BarcodeOfEan(c.ean), c.barcode);
    }
    // A supplier CFOP with a fixed counterpart ignores the company's default: 5403 gives "1.102"
    // even with "1.949" configured. 5999 has none and takes the default, which is brought to the
    // dotted form, "1403" becoming "1.403".
    struct Cfop {
        const char *supplier, *company, *entry;
    };
    for (const Cfop& c : {Cfop{"5403", "1.949", "1.102"}, Cfop{"6403", "1.949", "2.403"}, Cfop{"5405", "", "1.403"},
                          Cfop{"6102", "", "2.102"}, Cfop{"5999", "1403", "1.403"}, Cfop{"5999", "1.556", "1.556"}}) {
        SCOPED_TRACE(c.supplier);
        EXPECT_EQ(R::EntryCfop(c.supplier, c.company), c.entry);
    }
    // The item type replaces the CFOP's last three digits and keeps its series, so raw material
    // entered from another state goes from "2.403" to "2.102".
    EXPECT_EQ(R::CfopForItemType("2.403", QStringLiteral("MATÉRIA-PRIMA")), "2.102");
    EXPECT_EQ(R::CfopForItemType("1.403", "MATERIAL PARA USO E CONSUMO"), "1.556");
    EXPECT_EQ(R::CfopForItemType("5.102", "ATIVO IMOBILIZADO"), "2.551"); // anything but 1 goes to the 2 series
    EXPECT_EQ(R::CfopForItemType("1.403", "PRODUTO"), "1.403");

    TICMS icms;
    icms.orig = oeNacional;
    icms.CST = cst60;
    EXPECT_EQ(R::IcmsSituation(icms), "060");
    // CST 60 is still set at this point, so a filled CSOSN wins over it. The CST form joins origin
    // and situation, "0" and "60", whereas the CSOSN is given alone.
    icms.CSOSN = csosn102;
    EXPECT_EQ(R::IcmsSituation(icms), "102");
}

TEST(ImportaXmlRules, SuggestedPriceAndPisCofinsTable)
{
    // The price is rounded to cents and the margin then worked back from it: 3.333 plus 30 % is
    // 4.3329, sold at 4.33, which is a margin of 29.91 %. The row in "L" already has a price, so
    // 12 stays and the margin becomes 20 %. With a cost of 0 the price becomes 0 and the margin is
    // left alone, as there is nothing to divide by.
    struct Caso {
        double custo, margem, venda;
        const char* unidade;
        double margemDepois, vendaDepois;
    };
    for (const Caso& c :
         {Caso{10, 100, 0, "UN", 100, 20}, Caso{3.333, 30, 0, "UN", 29.91, 4.33}, Caso{10, 100, 12, "L", 20, 12},
          Caso{10, 100, 0, "LT", 100, 20}, Caso{0, 100, 5, "UN", 100, 0}, Caso{2.005, 0, 0, "UN", 0.25, 2.01}}) {
        SCOPED_TRACE(c.custo);
        // Starts with "N" so that the check below can see SuggestedPrice clear the mark.
        R::TPreco p{c.margem, c.venda, QStringLiteral("N")};
        R::SuggestedPrice(c.custo, c.unidade, p);
        EXPECT_NEAR(p.Margem, c.margemDepois, 1e-9);
        EXPECT_EQ(p.Venda, Currency(c.vendaDepois));
        EXPECT_TRUE(p.Sugerido.isEmpty());
    }

    // Entry rows are passed over, and so is the row whose last field says its validity has ended.
    // Of the two PIS rows left the first one wins, 1.65 and not 2. The CST is the number at the
    // start of the text, so "06 - zero" gives 6.
    const QList<R::TPisCofinsTabela> rows = {
        {"PIS", "ENTRADA", "50 - entrada", 9, false},
        {"PIS", QStringLiteral("SAÍDA"), "01 - tributada", 1.65, false},
        {"PIS", QStringLiteral("SAÍDA"), "02 - outra", 2, false},
        {"COFINS", QStringLiteral("SAÍDA"), "01 - vencida", 7.6, true},
        {"COFINS", QStringLiteral("SAÍDA"), "06 - zero", 0, false},
    };
    const R::TPisCofins pc = R::PisCofinsDaTabela(rows);
    EXPECT_EQ(pc.CstPis, 1);
    EXPECT_DOUBLE_EQ(pc.AliqPis, 1.65);
    EXPECT_EQ(pc.CstCofins, 6);
    EXPECT_DOUBLE_EQ(pc.AliqCofins, 0);
}

// One document line for the unit rules.
TDetCollectionItem& Linha(TNFe& n, const char* cProd, const char* ean, const char* unidade, double qtde, double valor)
{
    // New appends to the document, so the count taken right after it is this line's own number,
    // starting at 1. Calling this repeatedly on one document makes lines in order.
    TDetCollectionItem& d = n.Det.New();
    d.Prod.nItem = n.Det.Count();
    d.Prod.cProd = cProd;
    d.Prod.cEAN = ean;
    d.Prod.cEANTrib = ean;
    d.Prod.xProd = QStringLiteral("ITEM ") + cProd;
    d.Prod.NCM = "22030000";
    d.Prod.CFOP = "5102";
    d.Prod.uCom = unidade;
    d.Prod.uTrib = unidade;
    d.Prod.qCom = qtde;
    d.Prod.qTrib = qtde;
    // A quantity of 0 gives a unit price of 0 instead of a division by zero. The "MIL" case with
    // no quantity relies on it.
    d.Prod.vUnCom = qtde > 0 ? valor / qtde : 0;
    d.Prod.vUnTrib = d.Prod.vUnCom;
    d.Prod.vProd = valor;
    d.Prod.IndTot = itSomaTotalNFe;
    return d;
}

TEST(ImportaXmlRules, UnitsFactorsAndMatches)
{
    // The lines of the cases pile up in this one document. That does no harm, because MontaLinha
    // is handed a single line and the checks look only at its result.
    TNFe n;
    R::TEmpresa empresa;
    // No lookup is set here, so no line finds a product or a mapping and the factor comes from the
    // unit alone.
    R::TConsultas none;
    // "MIL" has the factor 50: 2 bought become 100 to sell, 30 / 100 = 0.30 each, and a set of 50
    // costs 15. Factor 0 means not yet known: the sale quantity and the set cost stay 0 and the
    // unit cost is that of the purchase unit, 30 / 2 = 15. "cx " is read like "CX", and its factor
    // depends on the company's Fator1.
    struct Caso {
        const char* unidade;
        double qtde, valor;
        bool fator1;
        double fator, qtdeVenda, unitario, conjunto;
        const char* unidadeVenda;
    };
    for (const Caso& c :
         {Caso{"cx ", 2, 30, false, 0, 0, 15, 0, "UN"}, Caso{"CX", 2, 30, true, 1, 2, 15, 0, "UN"},
          Caso{"MIL", 2, 30, false, 50, 100, 0.3, 15, "UN"}, Caso{"MIL", 0, 30, false, 50, 0, 0, 0, "UN"},
          Caso{"SC", 4, 30, false, 0, 0, 7.5, 0, "KG"}, Caso{"PCS", 4, 30, false, 1, 4, 7.5, 0, "UN"}}) {
        SCOPED_TRACE(c.unidade);
        empresa.Fator1 = c.fator1;
        const R::TLinha l = R::MontaLinha(Linha(n, "X", "SEM GTIN", c.unidade, c.qtde, c.valor), "1", empresa, none);
        EXPECT_DOUBLE_EQ(l.Fator, c.fator);
        EXPECT_DOUBLE_EQ(l.QtdeVenda, c.qtdeVenda);
        EXPECT_NEAR(l.UnitarioCompra, c.unitario, 1e-9);
        EXPECT_EQ(l.CustoConjunto, Currency(c.conjunto));
        EXPECT_EQ(l.UnidadeVenda, c.unidadeVenda);
        EXPECT_FALSE(l.CodProduto);
    }

    // A mapping with factor 12: the sale quantity, the unit and box cost, the margin, the
    // product's prices and the validity of the document number (digits 26 to 34 of the key).
    R::TConsultas mapped;
    // The lookups note what they were asked for, so the test can check the key and the document
    // number MontaLinha passes on, not just what it does with the answers.
    QString askedKey, askedNumber;
    mapped.Mapeamento = [&](const QString& key) {
        askedKey = key;
        return std::optional<R::TMapeamento>(R::TMapeamento{10, 12.0, "PRODUTO", "UN", 2.5, 27});
    };
    mapped.Validade = [&](int, const QString& numero) {
        askedNumber = numero;
        return std::optional<rtl::TDateTime>(rtl::EncodeDate(2025, 1, 31));
    };
    // The number 1234 fills nine digits of the key as 000001234. The validity lookup receives it
    // without the leading zeros.
    const QString chave = dfe::BuildAccessKey(35, rtl::EncodeDate(2024, 5, 2), "11222333000181", 1, 1234, 1, 1, 55);
    // 2 boxes of 12 are 24 units, 48 / 24 = 2 each and 2 x 12 = 24 a box. The product's price of
    // 2.50 over a cost of 2 gives the margin of 25 %.
    const R::TLinha l = R::MontaLinha(Linha(n, "D4", "SEM GTIN", "CX", 2, 48), chave, empresa, mapped);
    EXPECT_EQ(askedKey, "D4");
    EXPECT_EQ(askedNumber, "1234");
    EXPECT_EQ(l.CodProduto, 10);
    EXPECT_DOUBLE_EQ(l.QtdeVenda, 24);
    EXPECT_DOUBLE_EQ(l.UnitarioCompra, 2);
    EXPECT_EQ(l.CustoConjunto, Currency(24));
    EXPECT_DOUBLE_EQ(l.Margem, 25);
    EXPECT_EQ(l.Venda, Currency(2.5));
    EXPECT_EQ(l.VendaConjunto, Currency(27));
    EXPECT_EQ(l.Sugerido, "N");
    ASSERT_TRUE(l.Validade);
    EXPECT_EQ(*l.Validade, rtl::EncodeDate(2025, 1, 31));
    // The mapping came out of the lookup, so there is nothing new to store. A product found by its
    // barcode is the case that gets recorded, as the load test shows for E5.
    EXPECT_FALSE(l.GravarMapeamento);

    // The "&#13;&#10;" a supplier writes into xProd is no part of the name of a product made from it.
    TDetCollectionItem& quebrado = Linha(n, "Q1", "SEM GTIN", "UN", 1, 10);
    // Each control character becomes one blank and the ends are trimmed. That is why CR and LF in
    // the middle leave two blanks, while the tab and the break at the end leave none.
    quebrado.Prod.xProd = QStringLiteral("CERVEJA LATA\r\n350ML\t\r\n");
    EXPECT_EQ(R::MontaLinha(quebrado, chave, empresa, none).Produto, "CERVEJA LATA  350ML");
}

// More items than the 990 of the layout: refused with its reason before any reading.
TEST(ImportaXmlRules, AFileOfMoreThan990ItemsIsRefusedWithItsReason)
{
    // Builds a document with just enough structure to count items. The items are empty, so it
    // serves the limit and not the reading of values.
    const auto documento = [](int itens) {
        QByteArray xml = "<NFe><infNFe Id=\"NFe1\" versao=\"4.00\">";
        for (int i = 1; i <= itens; ++i) xml += "<det nItem=\"" + QByteArray::number(i) + "\"><prod/></det>";
        return xml + "</infNFe></NFe>";
    };
    TNFe n;
    QString motivo;
    EXPECT_FALSE(R::LerTextoNFe(documento(991), n, &motivo));
    EXPECT_EQ(motivo, QString::fromUtf8("O arquivo tem 991 itens; uma NF-e tem no máximo 990."));
    QString nenhum;
    // At exactly 990 only the reason is checked, not the returned value: it must stay empty, which
    // places the limit between 990 and 991.
    R::LerTextoNFe(documento(990), n, &nenhum);
    EXPECT_TRUE(nenhum.isEmpty()) << nenhum.toStdString();
}

// ---- Files ---------------------------------------------------------------------------------

TEST(ImportaXmlFiles, ListsOnlyTheFolderFilesAndHidesImported)
{
    // The folder is named in Windows form, and MapFolder gives the place on this machine, with its
    // separator at the end so that names can be appended. The list itself must answer in Windows
    // form again.
    const QString pasta = QStringLiteral("c:\\rivurudi\\teste_importa_lista");
    const QString local = win::MapFolder(pasta);
    ASSERT_FALSE(local.isEmpty());
    // Removes what an earlier run may have left, since this is a fixed folder and not a temporary
    // one.
    QDir(local).removeRecursively();
    // A directory whose name ends in ".xml". It must not appear in the list, which takes files
    // only.
    QDir().mkpath(local + "c.xml");
    for (const char* name : {"a.xml", "(IMPORTADO) b.xml", "notas.txt"}) {
        QFile f(local + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The folder is passed with its closing backslash here and without it below, and both give
    // paths with a single separator. The empty files show that the list goes by name and does not
    // look at the content.
    EXPECT_EQ(R::ListarArquivos(pasta + "\\", true), QStringList{pasta + "\\a.xml"});
    QStringList both = R::ListarArquivos(pasta, false);
    // Sorted so that the comparison does not depend on the order in which the folder is read.
    both.sort();
    EXPECT_EQ(both, (QStringList{pasta + "\\(IMPORTADO) b.xml", pasta + "\\a.xml"}));

    EXPECT_EQ(R::PastaValida(pasta + "\\"), pasta);
    QDir(local).removeRecursively();
    // The default folder is removed with its content, so the next call has to create it and not
    // just name it. The empty setting further down leads to the same folder.
    QDir(win::MapPath(R::kPastaPadrao)).removeRecursively();
    EXPECT_EQ(R::PastaValida(pasta), R::kPastaPadrao);
    EXPECT_TRUE(win::DirectoryExists(R::kPastaPadrao));
    EXPECT_EQ(R::PastaValida(""), R::kPastaPadrao);
}

// ---- The load ------------------------------------------------------------------------------

const QString kEmitente = QStringLiteral("11222333000181");
// The same CNPJ as the company has in the fixtures below, where it is stored with or without
// punctuation. A document made with the default recipient is therefore addressed to this company.
const QString kDestinatario = QStringLiteral("11444777000161");

// The supplier's six-line NF-e.
void Documento(TNFe& n, const QString& destinatario = kDestinatario)
{
    n.infNFe.SetVersao(4.00);
    // The key is built from the state, date, emitter, series and number that are also set in the
    // fields below, so a change to one needs the other. The number 1234 is the one the
    // CAD_VALIDADE row of the load fixture answers to.
    n.infNFe.ID = "NFe" + dfe::BuildAccessKey(35, rtl::EncodeDate(2024, 5, 2), kEmitente, 1, 1234, 1, 24681357, 55);
    n.Ide.cUF = 35;
    n.Ide.natOp = "VENDA";
    n.Ide.modelo = 55;
    n.Ide.serie = 1;
    n.Ide.nNF = 1234;
    n.Ide.dEmi = rtl::EncodeDate(2024, 5, 2) + rtl::EncodeTime(10, 0, 0, 0);
    n.Ide.tpNF = tnSaida;
    n.Ide.cMunFG = 3550308;
    n.Ide.verProc = "Fornecedor 1.0";
    n.Emit.CNPJCPF = kEmitente;
    n.Emit.xNome = "DISTRIBUIDORA SUL LTDA";
    n.Emit.xFant = "SUL";
    n.Emit.EnderEmit.xLgr = "Rua A";
    n.Emit.EnderEmit.nro = "1";
    n.Emit.EnderEmit.xBairro = "Centro";
    n.Emit.EnderEmit.cMun = 3550308;
    n.Emit.EnderEmit.xMun = "Sao Paulo";
    n.Emit.EnderEmit.UF = "SP";
    n.Emit.EnderEmit.CEP = 1001000;
    n.Emit.IE = "123456789110";
    n.Dest.CNPJCPF = destinatario;
    n.Dest.xNome = "MERCADO CENTRAL";
    n.Dest.EnderDest.xLgr = "Rua B";
    n.Dest.EnderDest.nro = "2";
    n.Dest.EnderDest.xBairro = "Vila";
    n.Dest.EnderDest.cMun = 3550308;
    n.Dest.EnderDest.xMun = "Sao Paulo";
    n.Dest.EnderDest.UF = "SP";
    n.Dest.indIEDest = inNaoContribuinte;

    // Each reference returned by Linha is finished with before the next line is appended, so the
    // code does not rely on an earlier reference surviving the growth of the list.
    TDetCollectionItem& a = Linha(n, "A1", "SEM GTIN", "UN", 2, 20);
    a.Prod.CFOP = "5403";
    a.Imposto.ICMS.CST = cst60;
    // The line that carries every extra amount: 30 of goods, 3 of freight, 1.50 of IPI and 2.50 of
    // ICMS-ST, less 1 of discount, make the 36 that the load stores as its total. For 3 boxes that
    // is 12 each.
    TDetCollectionItem& b = Linha(n, "B2", "17891000315504", "CX", 3, 30);
    b.Prod.CFOP = "6403";
    b.Prod.NCM = "11111111";
    b.Prod.vFrete = 3;
    b.Prod.vDesc = 1;
    b.Imposto.ICMS.CST = cst10;
    b.Imposto.ICMS.vBCST = 30;
    b.Imposto.ICMS.pICMSST = 8.3333;
    b.Imposto.ICMS.vICMSST = 2.5;
    b.Imposto.IPI.CST = ipi50;
    b.Imposto.IPI.vBC = 30;
    b.Imposto.IPI.pIPI = 5;
    b.Imposto.IPI.vIPI = 1.5;
    // CFOP 5999 has no entry counterpart, so this line takes the company's default. "MIL"
    // multiplies by 50: 4 x 50 = 200 units at 100 / 200 = 0.50.
    TDetCollectionItem& c = Linha(n, "C3", "SEM GTIN", "MIL", 4, 100);
    c.Prod.CFOP = "5999";
    c.Prod.NCM = "22222222";
    Linha(n, "D4", "SEM GTIN", "CX", 2, 48);
    // The EAN has 14 digits with a zero in front, while the product in the load fixture stores 13.
    // The two match only after the first digit is dropped.
    TDetCollectionItem& e = Linha(n, "E5", "07891234567895", "UND", 10, 40);
    e.Prod.CFOP = "6403";
    Linha(n, "F6", "SEM GTIN", "L", 5, 25);
    TICMSTot& t = n.Total.ICMSTot;
    // The lines add up to 20 + 30 + 100 + 48 + 40 + 25 = 263. With freight 3, discount 1, IPI 1.50
    // and ST 2.50 the document comes to 269. Changing the value of a line means changing these
    // totals and the duplicates too.
    t.vProd = 263;
    t.vFrete = 3;
    t.vDesc = 1;
    t.vIPI = 1.5;
    t.vST = 2.5;
    t.vNF = 269;
    // Two duplicates billed for the purchase's payables.
    for (const auto& [dia, valor] : {std::pair{10, 134.5}, std::pair{20, 134.5}}) {
        TDupCollectionItem& d = n.Cobr.Dup.New();
        // Numbered from the count after New and padded to three digits, "001" and "002". The two
        // values of 134.50 add up to the 269 of the document.
        d.nDup = QStringLiteral("%1").arg(n.Cobr.Dup.Count(), 3, 10, QLatin1Char('0'));
        d.dVenc = rtl::EncodeDate(2024, 6, dia);
        d.vDup = valor;
    }
    TpagCollectionItem& pag = n.pag.New();
    pag.tPag = fpDuplicataMercantil;
    pag.vPag = 269;
}

// The test certificates of the certificate tests: the CTest fixture's folder when it is given,
// else made once beside this program (the script keeps a finished folder).
void Certificados()
{
    // A static initialised by a call runs once in the process, however many documents are signed.
    // Later calls return at once.
    static const bool prontos = [] {
        if (!ssltest::Fixture().isEmpty()) return true;
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/importa-xml-ssl");
        QDir().mkpath(pasta);
        // Test programs running side by side share this folder. The lock makes the second wait
        // until the first has finished the script, and it is released when the lambda returns.
        QLockFile lock(pasta + QStringLiteral("/.lock"));
        // Five minutes, in milliseconds. After that a lock left by a process that died no longer
        // holds up the others.
        lock.setStaleLockTime(300000);
        lock.lock();
        const QString script = QStringLiteral(MIRAV_SSL_SUPPORT_DIR) + QStringLiteral("/make_test_certs.sh");
        QProcess::execute(QStringLiteral("bash"), {script, pasta + QStringLiteral("/certs")});
        qputenv("MIRAV_TEST_FISCAL_SSL", pasta.toUtf8());
        return true;
    }();
    (void)prontos;
}

// The supplier's file as it arrives: written by the NF-e writer and signed by the signing code
// with the test company's certificate (the emitter's CNPJ). Its lines mix CFOPs from inside and
// outside the state to show both entry CFOPs, which the authority's rules would refuse, so it is
// signed as written rather than through the component's checked signing.
QByteArray Xml(void (*fill)(TNFe&, const QString&), const QString& destinatario = kDestinatario)
{
    // The certificates must be in place before the signing object is configured further down.
    Certificados();
    TNFe n;
    // The default recipient of Documento does not travel with a function pointer, so it has to be
    // passed explicitly.
    fill(n, destinatario);
    TNFeW w(n);
    // On failure both the writer's refusals and its list of alerts are printed, since either may
    // hold the reason.
    EXPECT_TRUE(w.GerarXml()) << w.Recusas().join(" | ").toStdString()
                              << w.Gerador().ListaDeAlertas.join(" | ").toStdString();
    dfe::TDFeSSL ssl;
    ssltest::ConfigurarOpenSSL(ssl);
    QByteArray assinado;
    // Mensagem runs the signing and returns the text of what it raised. The fixed text compared
    // below is its answer when nothing was raised, so a signing error shows up with its own
    // message.
    const QString erro = ssltest::Mensagem([&] {
        assinado =
            ssl.AssinarUTF8(w.Gerador().ArquivoFormatoXML.toUtf8(), QStringLiteral("NFe"), QStringLiteral("infNFe"));
    });
    EXPECT_EQ(erro.toStdString(), "(nada foi levantado)");
    return assinado;
}

// The six-line fixture is a valid NF-e 4.00 by the published schema (xmllint, no network) and
// its signature verifies against the test authority (xmlsec1).
TEST(ImportaXmlFiles, FixtureIsSignedAndMeetsTheSchema)
{
    // The schemas are looked up beside the test program, so they have to be there before it runs.
    // The check that follows tells a missing schema from an invalid document.
    const QString xsd = QCoreApplication::applicationDirPath() + QStringLiteral("/Schemas/nfe_v4.00.xsd");
    ASSERT_TRUE(QFile::exists(xsd)) << xsd.toStdString();
    const QByteArray xml = Xml(Documento);
    ASSERT_TRUE(xml.contains("<SignatureValue>"));
    QTemporaryDir dir;
    QFile f(dir.filePath("nota.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
    // Closed before xmllint starts, as data still in the buffer would not be in the file it reads.
    f.close();
    QProcess p;
    p.start(QStringLiteral("xmllint"),
            {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"), xsd, f.fileName()});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(ssltest::XmlsecErros(QString::fromUtf8(xml), {ssltest::kIdNFe}), "");
    // A byte changed inside the signed content no longer verifies.
    QByteArray changed = xml;
    // One letter of the emitter's name changes and the length stays the same. The document remains
    // well-formed, so only the signature can object.
    changed.replace("DISTRIBUIDORA SUL LTDA", "DISTRIBUIDORA SUL LTDB");
    EXPECT_NE(ssltest::XmlsecErros(QString::fromUtf8(changed), {ssltest::kIdNFe}), "");
}

class ImportaXmlLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A new database for each test, so the fixed codes inserted below cannot clash with those
        // of another test.
        tdb = TestDatabase::Create();
        // Company 1 may already exist, hence the update-or-insert. The values matter to the rows:
        // CNPJ with punctuation, the default CFOP without its dot, FATOR1 "N" so that "CX" gets
        // factor 0, and the tax regime under which the CST 60 line gets PIS and COFINS 04.
        Exec("UPDATE OR INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, CNPJ, COD_CFOP_COMPRA_DENTRO, CRT_ESP, FATOR1) "
             "VALUES (1, 'MERCADO CENTRAL', '11.444.777/0001-61', '1403', '8 - LUCRO PRESUMIDO', 'N') MATCHING "
             "(COD_EMPRESA)");
        // CLI_FOR_SN starts as "N": the load has to find the client by CNPJ although it is not
        // marked as a supplier, and then mark it.
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, TIPO_CLIENTE, CPF_CNPJ, CLI_STATUS, CLI_FOR_SN) "
             "VALUES (7, 'DISTRIBUIDORA SUL LTDA', 'SUL', 'JURÍDICA', ?, 'ATIVO', 'N')",
             {kEmitente});
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, UNIDADE, VL_VENDA, PROD_VLVENDA_ATACADO, "
             "PROD_TIPOITEM) "
             "VALUES (10, 'CAIXA D4', 'ATIVO', 'UN', 2.5, 27, 'PRODUTO')");
        // The product for the match by barcode. Its price is not fixed, so the row's price is
        // worked out from cost 4 plus 50 %, giving 6, and its type is the one that changes the
        // entry CFOP.
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, UNIDADE, COD_BARRAS, VALOR_FIXO, CUSTO, "
             "PC_LUCRO, "
             "PROD_TIPOITEM) VALUES (11, 'FARINHA E5', 'ATIVO', 'UN', '7891234567895', 'N', 4, 50, ?)",
             {QStringLiteral("MATÉRIA-PRIMA")});
        // Only D4 has a mapping at the start. E5 must therefore be found by its barcode, and A1,
        // B2, C3 and F6 find no product.
        Exec("INSERT INTO CAD_PRODFOR (PRODFOR_IDENTIFICACAO, COD_CLIENTE, COD_PRODUTO, PRODFOR_FATORCONVERSAO) VALUES "
             "('D4', 7, 10, 12)");
        Exec("INSERT INTO CAD_VALIDADE (COD_PRODUTO, COD_CLIENTE, VALIDADE_COMPRA, VALIDADE_DATA) VALUES (10, 7, 1234, "
             "'2025-01-31')");
        // Belongs to the NCM of line B2 alone and takes precedence over the general PISCOFINS
        // rows. The COFINS rate is left out, and the row must then show 0.
        Exec("INSERT INTO CAD_PISCOFINS (COD_EMPRESA, NCM_CODIGO, PISCOFINS_CSTPIS, PISCOFINS_CSTCOFINS, "
             "PISCOFINS_ALIQUOTAPIS) "
             "VALUES (1, '11111111', 50, 51, 1.65)");
        Exec("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO) VALUES (1, 'TRIBUTADO')");
        int k = 0;
        // The last value says whether the row has ended. The COFINS row "03" gets an end date in
        // 2021 and is passed over, which leaves "06" as the first that qualifies.
        for (const auto& r :
             {std::tuple{"PIS", "01 - TRIBUTADA", 1.65, false}, std::tuple{"COFINS", "03 - QTDE", 7.6, true},
              std::tuple{"COFINS", "06 - ALIQUOTA ZERO", 0.0, false}})
            Exec("INSERT INTO PISCOFINS (COD_PISCOFINS, COD_IMPOSTOS, BO_IMPOSTO, BO_ENTRADA_SAIDA, COD_CST, CST, "
                 "INCIDENCIA, "
                 "INICIO_VIGENCIA, FIM_VIGENCIA) VALUES (?, 1, ?, ?, 1, ?, ?, '2020-01-01', ?)",
                 {++k, std::get<0>(r), QStringLiteral("SAÍDA"), std::get<1>(r), std::get<2>(r),
                  std::get<3>(r) ? QVariant(QDate(2021, 1, 1)) : QVariant()});
        // Read after the company's row has been written. CarregaNFe works with this copy, so a
        // test that changes EMPRESA later has to read it again.
        empresa = R::LeEmpresa(db(), 1);
    }
    TDatabase& db() { return *tdb->Database(); }
    void Exec(const QString& sql, const QVariantList& p = {}) { db().ExecSQL(sql, p); }
    int Count(const QString& sql, const QVariantList& p = {}) { return db().QueryValue(sql, p).toInt(); }
    // Reads and loads in one step, without a progress callback. A text the reader refuses gives a
    // default result and never reaches the database.
    R::TCarga Load(const QByteArray& xml)
    {
        TNFe n;
        if (!R::LerTextoNFe(xml, n)) return {};
        return R::CarregaNFe(db(), n, empresa);
    }
    std::unique_ptr<TestDatabase> tdb;
    R::TEmpresa empresa;
};

TEST_F(ImportaXmlLoad, SixLinesBecomeRows)
{
    // The counters are filled by the progress callback. The last position reported, 19, is one
    // past the maximum of 18, so a bar fed by it has to accept a value beyond its end.
    int calls = 0, last = 0, maximum = 0;
    TNFe n;
    ASSERT_TRUE(R::LerTextoNFe(Xml(Documento), n));
    const R::TCarga c = R::CarregaNFe(db(), n, empresa, [&](int p, int m) { ++calls, last = p, maximum = m; });
    ASSERT_EQ(c.Estado, R::TCarga::Carregado) << c.Erro.toStdString();
    EXPECT_EQ(c.Chave.size(), 44);
    EXPECT_TRUE(c.Destinada); // EMPRESA.CNPJ stored with punctuation
    EXPECT_EQ(c.Fornecedor, 7);
    EXPECT_EQ(c.FornecedorXml, "DISTRIBUIDORA SUL LTDA (SUL)");
    EXPECT_EQ(c.FornecedorSistema, "DISTRIBUIDORA SUL LTDA (SUL)");
    EXPECT_EQ(c.Total, Currency(269));
    EXPECT_EQ(c.Frete, Currency(3));
    EXPECT_EQ(c.Ipi, Currency(1.5));
    EXPECT_EQ(maximum, 18);
    EXPECT_EQ(last, 19);
    EXPECT_EQ(calls, 13);
    // The client was inserted with "N"; being the emitter of a loaded document marks it as a
    // supplier.
    EXPECT_EQ(db().QueryValue("SELECT CLI_FOR_SN FROM CLIENTES WHERE COD_CLIENTE = 7").toString(), "S");

    struct Row {
        const char *id, *barcode, *cfop, *cst;
        double total, unitario, fator, qtdeVenda, conjunto;
        int pis, cofins;
        double aliqPis, aliqCofins;
        QVariant produto;
        double venda, margem;
        const char* unidadeVenda;
    };
    // The prices follow from unit cost and margin. B2 totals 36 for 3 boxes, so 12 each and 24 at
    // 100 %. D4 keeps its product's price of 2.50 and has the margin derived from it, while E5
    // adds its product's own 50 % to the cost of 4.
    const Row rows[] = {
        // SEM GTIN, 5403, CST 60 under "8 - LUCRO PRESUMIDO": 04 at 0, suggested price at 100 %.
        {"A1", "", "1.102", "060", 20, 10, 1, 2, 0, 4, 4, 0, 0, QVariant(), 20, 100, "UN"},
        // 14-digit GTIN, 6403, CX with FATOR1 off; the CAD_PISCOFINS row of its NCM (null rate: 0).
        {"B2", "7891000315504", "2.403", "010", 36, 12, 0, 0, 0, 50, 51, 1.65, 0, QVariant(), 24, 100, "UN"},
        // Unmapped CFOP: the company default; MIL: factor 50; first qualifying PISCOFINS rows.
        {"C3", "", "1.403", "000", 100, 0.5, 50, 200, 25, 1, 6, 1.65, 0, QVariant(), 50, 100, "UN"},
        // Mapped with factor 12: the product's price, unit and box cost, margin.
        {"D4", "", "1.102", "000", 48, 2, 12, 24, 24, 1, 6, 1.65, 0, 10, 2.5, 25, "UN"},
        // Barcode match (leading zero dropped): cost plus margin, MATÉRIA-PRIMA turns 2.403 into 2.102.
        {"E5", "7891234567895", "2.102", "000", 40, 4, 1, 10, 0, 1, 6, 1.65, 0, 11, 6, 50, "UN"},
        // A liquid bought without a price gets the suggested one; "L" has no factor yet.
        {"F6", "", "1.102", "000", 25, 5, 0, 0, 0, 1, 6, 1.65, 0, QVariant(), 10, 100, "UN"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        TQuery q(&db());
        q.SQL.SetText("SELECT * FROM CAD_PRECOMPRA WHERE PRECOMPRA_CHAVE = :k AND PRODFOR_IDENTIFICACAO = :i");
        q.ParamByName("k").SetAsString(c.Chave);
        // CAD_PRECOMPRA stores the supplier's bare code, "E5". CAD_PRODFOR is keyed by code plus
        // barcode, "E57891234567895", so the two tables are not searched with the same text.
        q.ParamByName("i").SetAsString(r.id);
        q.Open();
        // Stops here when the row is missing, because the field reads below would otherwise
        // compare values of no record.
        ASSERT_FALSE(q.Eof());
        auto f = [&q](const char* name) { return q.FieldByName(name); };
        EXPECT_EQ(f("COD_BARRAS")->AsString(), r.barcode);
        EXPECT_EQ(f("PRECOMPRA_CFOP")->AsString(), r.cfop);
        EXPECT_EQ(f("PRECOMPRA_CST")->AsString(), r.cst);
        EXPECT_NEAR(f("PRECOMPRA_TOTALCOMPRA")->AsFloat(), r.total, 1e-9);
        EXPECT_NEAR(f("PRECOMPRA_UNITARIOCOMPRA")->AsFloat(), r.unitario, 1e-9);
        EXPECT_DOUBLE_EQ(f("PRECOMPRA_FATORCONVERSAO")->AsFloat(), r.fator);
        EXPECT_DOUBLE_EQ(f("PRECOMPRA_QTDEVENDA")->AsFloat(), r.qtdeVenda);
        EXPECT_NEAR(f("PRECOMPRA_VALORCUSTOCONJUNTO")->AsFloat(), r.conjunto, 1e-9);
        EXPECT_EQ(f("PRECOMPRA_CSTPIS")->AsInteger(), r.pis);
        EXPECT_EQ(f("PRECOMPRA_CSTCOFINS")->AsInteger(), r.cofins);
        EXPECT_NEAR(f("PRECOMPRA_ALIQUOTAPIS")->AsFloat(), r.aliqPis, 1e-9);
        EXPECT_NEAR(f("PRECOMPRA_ALIQUOTACOFINS")->AsFloat(), r.aliqCofins, 1e-9);
        // A NULL product is compared as an empty variant, which keeps "no product" apart from a
        // product with code 0.
        EXPECT_EQ(f("COD_PRODUTO")->IsNull() ? QVariant() : QVariant(f("COD_PRODUTO")->AsInteger()), r.produto);
        EXPECT_NEAR(f("PRECOMPRA_VALORVENDA")->AsFloat(), r.venda, 1e-9);
        EXPECT_NEAR(f("PRECOMPRA_MARGEMLUCRO")->AsFloat(), r.margem, 1e-9);
        EXPECT_EQ(f("PRECOMPRA_UNIDADE_VENDA")->AsString(), r.unidadeVenda);
        EXPECT_EQ(f("COD_CLIENTE")->AsInteger(), 7);
    }
    // Comes from the CAD_VALIDADE row that matches in product, supplier and document number 1234.
    // D4 is the line whose mapping leads to that product.
    EXPECT_EQ(
        db().QueryValue("SELECT PRECOMPRA_VALIDADE FROM CAD_PRECOMPRA WHERE PRODFOR_IDENTIFICACAO = 'D4'").toDouble(),
        rtl::EncodeDate(2025, 1, 31));
    // The barcode match is recorded for the next load.
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM CAD_PRODFOR WHERE PRODFOR_IDENTIFICACAO = 'E57891234567895' AND COD_CLIENTE = 7 "
              "AND COD_PRODUTO = 11 AND PRODFOR_FATORCONVERSAO = 1"),
        1);

    // Loading again replaces the rows; other documents stay.
    Exec("INSERT INTO CAD_PRECOMPRA (PRECOMPRA_CODIGO, PRECOMPRA_CHAVE) VALUES (9000, 'OUTRA')");
    // Signed and read again from the start, but with the same key, which is what decides which
    // rows are replaced.
    const R::TCarga again = Load(Xml(Documento));
    ASSERT_EQ(again.Estado, R::TCarga::Carregado);
    // Still six and not twelve: the rows of this key are removed before the new ones are written.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_PRECOMPRA WHERE PRECOMPRA_CHAVE = ?", {c.Chave}), 6);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_PRECOMPRA WHERE PRECOMPRA_CHAVE = 'OUTRA'"), 1);
    // Keys from the generator, past the row written before it.
    EXPECT_GT(Count("SELECT MIN(PRECOMPRA_CODIGO) FROM CAD_PRECOMPRA WHERE PRECOMPRA_CHAVE = ?", {c.Chave}), 9000);
    // On this second load E5 is found through the mapping stored by the first one, so no second
    // mapping is added.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_PRODFOR WHERE PRODFOR_IDENTIFICACAO = 'E57891234567895'"), 1);
}

TEST_F(ImportaXmlLoad, SupplierAndRecipient)
{
    // Another recipient: not addressed to this company.
    R::TCarga c = Load(Xml(Documento, "99888777000100"));
    // A foreign recipient does not stop the load. The result only carries the fact, and it is for
    // the screen to warn.
    ASSERT_EQ(c.Estado, R::TCarga::Carregado);
    EXPECT_FALSE(c.Destinada);

    // An unknown emitter: the totals are known, no row is written.
    Exec("UPDATE CLIENTES SET CLI_STATUS = 'INATIVO'");
    c = Load(Xml(Documento));
    EXPECT_EQ(c.Estado, R::TCarga::SemFornecedor);
    EXPECT_EQ(c.Total, Currency(269));
    // The document loaded first in this test has the same key, since the recipient is no part of
    // it, and it left six rows. The zero therefore also shows that the earlier rows are gone when
    // no supplier is found.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_PRECOMPRA"), 0);

    // A supplier registered with the CNPJ's mask is found.
    Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CPF_CNPJ, CLI_STATUS) VALUES (8, 'SUL', 'SUL "
         "FILIAL', "
         "'11.222.333/0001-81', 'ATIVO')");
    c = Load(Xml(Documento));
    ASSERT_EQ(c.Estado, R::TCarga::Carregado);
    // Client 7 has the same CNPJ but is inactive by now, so the active client 8 is taken.
    EXPECT_EQ(c.Fornecedor, 8);
    EXPECT_EQ(c.FornecedorSistema, "SUL (SUL FILIAL)");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_PRECOMPRA WHERE COD_CLIENTE = 8"), 6);
}

TEST_F(ImportaXmlLoad, BadFilesAndFaultsChangeNothing)
{
    TNFe n;
    // Three kinds of unreadable text: well-formed markup with another root, a document cut off in
    // the middle, and nothing at all.
    EXPECT_FALSE(R::LerTextoNFe("<html><body>nota</body></html>", n));
    EXPECT_FALSE(R::LerTextoNFe("<NFe><infNFe", n));
    EXPECT_FALSE(R::LerTextoNFe("", n));
    const QByteArray good = Xml(Documento);
    QByteArray entity = good;
    // Placed directly before the root element, where a document type is allowed. The entity is
    // never used in the document, so the refusal is for the declaration itself.
    entity.insert(entity.indexOf("<NFe"), "<!DOCTYPE NFe [<!ENTITY x SYSTEM \"http://127.0.0.1:9/x\">]>");
    EXPECT_FALSE(R::LerTextoNFe(entity, n));
    QByteArray huge = good;
    // Blanks after the root element keep the XML well-formed. The text is refused for its size
    // alone, first from memory and then from a file.
    huge.append(QByteArray(R::kMaxArquivo, ' '));
    EXPECT_FALSE(R::LerTextoNFe(huge, n));
    QTemporaryDir dir;
    QFile big(dir.filePath("big.xml"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(huge);
    // The content has to be on disk before the reader opens the file by name.
    big.close();
    EXPECT_FALSE(R::LerArquivoNFe(big.fileName(), n));
    EXPECT_FALSE(R::LerArquivoNFe(dir.filePath("missing.xml"), n));
    QFile ok(dir.filePath("ok.xml"));
    ASSERT_TRUE(ok.open(QIODevice::WriteOnly));
    ok.write(good);
    ok.close();
    TNFe read;
    EXPECT_TRUE(R::LerArquivoNFe(ok.fileName(), read));
    EXPECT_EQ(read.Det.Count(), 6);

    // A document without key changes nothing.
    TNFe semChave;
    // Passed to the load as a model, without writing, signing or reading, so that the missing key
    // is the only difference from a good document.
    Documento(semChave);
    semChave.infNFe.ID.clear();
    EXPECT_EQ(R::CarregaNFe(db(), semChave, empresa).Estado, R::TCarga::SemChave);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_PRECOMPRA"), 0);

    // A fault on the fifth line (a supplier code too long for its column) keeps the rows of the
    // previous load.
    const R::TCarga first = Load(good);
    ASSERT_EQ(first.Estado, R::TCarga::Carregado);
    TNFe broken;
    ASSERT_TRUE(R::LerTextoNFe(good, broken));
    // Index 4 is line E5, so four lines have already been handled when the fault comes. The whole
    // load has to be undone, including the removal of the old rows.
    broken.Det[4].Prod.cProd = QString(50, 'Z');
    const R::TCarga fault = R::CarregaNFe(db(), broken, empresa);
    EXPECT_EQ(fault.Estado, R::TCarga::Falhou);
    EXPECT_FALSE(fault.Erro.isEmpty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_PRECOMPRA WHERE PRECOMPRA_CHAVE = ?", {first.Chave}), 6);
    // One row for A1, neither lost with the old rows nor doubled by the attempt that failed.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_PRECOMPRA WHERE PRODFOR_IDENTIFICACAO = 'A1'"), 1);
}

TEST_F(ImportaXmlLoad, FolderIsStored)
{
    R::GravaPasta(db(), 1, "c:\\notas");
    EXPECT_EQ(db().QueryValue("SELECT EMPRESA_CAMINHO_XML FROM EMPRESA WHERE COD_EMPRESA = 1").toString(), "c:\\notas");
}


// ---- The screen ----------------------------------------------------------------------------

class ImportaXmlScreen : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        // The configuration is written before the station opens. The company's row then goes in
        // before PositionEmpresa below reads it.
        st.WriteConfig();
        st.Open();
        st.Exec("UPDATE OR INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, CNPJ, COD_CFOP_COMPRA_DENTRO, "
                "EMPRESA_CAMINHO_XML) "
                "VALUES (1, 'MERCADO CENTRAL', '11.444.777/0001-61', '1.102', ?) MATCHING (COD_EMPRESA)",
                {kPasta});
        dadosF->CompanyCode = 1;
        // An open query would keep showing the company as it was. Closing it makes PositionEmpresa
        // fetch the row with the folder just stored.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        local = win::MapFolder(kPasta);
        QDir(local).removeRecursively();
        // A directory with the ending of a file, so that any test comparing the whole list also
        // notices a directory shown in it.
        QDir().mkpath(local + "c.xml");
    }
    void Write(const QString& name, const QByteArray& bytes)
    {
        QFile f(local + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Showing the form already reads the folder, and it also takes up a key handed in. Files,
    // requests and expected dialogs must be in place before this call.
    TcadImportaXMLF& Screen()
    {
        screen = std::make_unique<TcadImportaXMLF>(nullptr, st.db->Database());
        vcltest::ShowForm(screen.get());
        return *screen;
    }
    QStringList Items(TcadImportaXMLF& s)
    {
        QStringList out;
        for (int i = 0; i < s.lstArquivos->Items().Count(); ++i) out << s.lstArquivos->Items()[i];
        return out;
    }
    const QString kPasta = QStringLiteral("c:\\rivurudi\\notas_fornecedor");
    // Declared before the form so that it is destroyed after it: members go in reverse order, and
    // the form works on this station's database.
    TStation st;
    QString local;
    std::unique_ptr<TcadImportaXMLF> screen;
};

TEST_F(ImportaXmlScreen, FolderListAndItsStorage)
{
    Write("a.xml", "x");
    Write("(IMPORTADO) b.xml", "x");
    // A key handed in by "Importar &Chave" while the key import screen is not there yet.
    ImportaItens::Request().Chave = "35240511222333000181550010000012341246813570";
    // Announced before the form is shown, because the message appears during the showing and not
    // after a click.
    vcltest::ExpectDialog(QStringLiteral("A importação pela chave ainda não está disponível."));
    TcadImportaXMLF& s = Screen();
    // The key is taken out of the shared request, so opening the screen again does not handle it a
    // second time.
    EXPECT_TRUE(ImportaItens::Request().Chave.isEmpty());
    EXPECT_FALSE(s.btnChave->Enabled());
    EXPECT_FALSE(s.CloseRequested);
    EXPECT_EQ(s.edtPasta->Text(), kPasta);
    EXPECT_EQ(Items(s), QStringList{kPasta + "\\a.xml"});
    EXPECT_FALSE(s.btnDanfe->Enabled()); // no entry selected yet
    EXPECT_FALSE(s.btnImportar->Enabled());
    EXPECT_EQ(s.PageControl1->ActivePage(), s.tabProdutos);
    // Changing the filter reads the folder again and also brings the file tab to the front,
    // although the screen opened on the products tab.
    s.chkOcultar->SetChecked(false);
    vcltest::ProcessEvents();
    QStringList both = Items(s);
    both.sort();
    EXPECT_EQ(both, (QStringList{kPasta + "\\(IMPORTADO) b.xml", kPasta + "\\a.xml"}));
    EXPECT_EQ(s.PageControl1->ActivePage(), s.tabXml);
    EXPECT_TRUE(s.pnlPasta->Visible());
    EXPECT_FALSE(s.pnlFornecedor->Visible());

    // Every change is stored; the last text remains; leaving drops one trailing "\".
    s.edtPasta->SetText(QString());
    // Typed key by key into the emptied box. The trailing backslash is still stored at this stage,
    // because only leaving the box tidies the text.
    vcltest::Type(s.edtPasta, kPasta + "\\");
    EXPECT_EQ(st.Value("SELECT EMPRESA_CAMINHO_XML FROM EMPRESA WHERE COD_EMPRESA = 1").toString(), kPasta + "\\");
    // Moving the focus to the list is what leaves the box. The text and the stored value both lose
    // the backslash.
    s.lstArquivos->SetFocus();
    vcltest::ProcessEvents();
    EXPECT_EQ(s.edtPasta->Text(), kPasta);
    EXPECT_EQ(st.Value("SELECT EMPRESA_CAMINHO_XML FROM EMPRESA WHERE COD_EMPRESA = 1").toString(), kPasta);
    // While the list has the focus the Enter key is left to it, where it loads the selected file.
    EXPECT_TRUE(dadosF->KeepEnterKey); // the list has the focus

    // A missing folder becomes the default one, created.
    QDir(win::MapPath(ImportaXMLRules::kPastaPadrao)).removeRecursively();
    // The box has to hold the focus first, otherwise moving to the list would not count as leaving
    // it and the folder would not be checked.
    s.edtPasta->SetFocus();
    s.edtPasta->SetText("c:\\rivurudi\\nao_existe");
    s.lstArquivos->SetFocus();
    vcltest::ProcessEvents();
    EXPECT_EQ(s.edtPasta->Text(), ImportaXMLRules::kPastaPadrao);
    EXPECT_TRUE(win::DirectoryExists(ImportaXMLRules::kPastaPadrao));
    // Holds in either state of the focus: the flag may be set only while the list is the focused
    // control.
    EXPECT_FALSE(dadosF->KeepEnterKey && !s.lstArquivos->hasFocus());
}

TEST_F(ImportaXmlScreen, DanfeOfTheSelectedFile)
{
    Write("nota.xml", Xml(Documento));
    Write("ruim.xml", "<html/>");
    QTemporaryDir pdfs;
    // The module lives on this test's stack and is reached through a global pointer, which the
    // screen uses to print.
    issuing::TdmNFEF modulo(st.work);
    issuing::dmNFEF = &modulo;
    // Clears the global pointer however the test ends, including a failed ASSERT. Being declared
    // after the module, it is destroyed first, so the pointer never refers to a module already
    // gone.
    struct TBack {
        ~TBack() { issuing::dmNFEF = nullptr; }
    } back;
    dfe::TRvdDFeReport* danfe = modulo.RvdNFe1->DANFE();
    ASSERT_TRUE(danfe);
    danfe->SetPathPDF(pdfs.path() + "/");
    TcadImportaXMLF& s = Screen();
    QStringList abertos;
    // Starts as true so that the false expected later can only come from the moment of printing.
    bool logoAoImprimir = true;
    // Replaces the opening of a viewer. It notes the path and the logo setting at that instant,
    // which cannot be seen afterwards because the setting is back to true when the action ends.
    s.AbrirPdf = [&](const QString& pdf) {
        abertos << pdf;
        logoAoImprimir = danfe->ExpandeLogoMarca;
    };
    // Nothing selected: "F7" is off and its key does nothing.
    ASSERT_EQ(s.lstArquivos->ItemIndex(), -1);
    EXPECT_FALSE(s.btnDanfe->Enabled());
    vcltest::PressKey(s.edtPasta, VK_F7);
    EXPECT_TRUE(abertos.isEmpty());

    // The PDF opened is the one the component wrote, printed with the logo not expanded.
    s.lstArquivos->SetItemIndex(Items(s).indexOf(kPasta + "\\nota.xml"));
    EXPECT_TRUE(s.btnDanfe->Enabled());
    vcltest::PressKey(s.lstArquivos, VK_F7);
    TNFe n;
    Documento(n);
    // The file is named by the key without the "NFe" in front of the identifier, hence the first
    // three characters are dropped. Documento is filled again just to obtain that key.
    ASSERT_EQ(abertos, QStringList{pdfs.path() + "/" + n.infNFe.ID.mid(3) + "-nfe.pdf"});
    QFile pdf(abertos[0]);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    EXPECT_FALSE(logoAoImprimir);
    EXPECT_TRUE(danfe->ExpandeLogoMarca);

    // A file that is no NF-e ends the action with the message, nothing opened.
    s.lstArquivos->SetItemIndex(Items(s).indexOf(kPasta + "\\ruim.xml"));
    vcltest::ExpectDialog(QStringLiteral("Arquivo NFe Inválido"));
    vcltest::PressKey(s.lstArquivos, VK_F7);
    // Still the one PDF from before: the invalid file opened nothing.
    EXPECT_EQ(abertos.size(), 1);
}

// The background of a cell as the grid paints it.
QColor Fundo(TcadImportaXMLF& s, const char* chave, const char* campo)
{
    TDBGrid* g = s.gridProdutos;
    // Moves the dataset to the row, which stays the current record for the caller. A row or column
    // that is not found gives an invalid colour.
    if (!s.qryLista->Locate("PRODFOR_IDENTIFICACAO", chave)) return {};
    // RecNo counts from 1, the rows of the grid's model from 0.
    const int linha = s.qryLista->RecNo() - 1;
    for (int c = 0; c < g->ColumnCount(); ++c) {
        if (g->Columns(c)->FieldName() != QLatin1String(campo)) continue;
        // The current cell is painted as selected: stand on another column.
        g->SetSelectedIndex(c == 0 ? 1 : 0);
        const QModelIndex idx = g->model()->index(linha, c);
        // The picture taken below covers only the visible part of the grid, so the cell is brought
        // into view first.
        g->scrollTo(idx);
        vcltest::ProcessEvents();
        const QRect r = g->visualRect(idx);
        // The pixel is taken in the middle of the width and two pixels below the top edge, to read
        // the background and not the text or the grid line.
        return g->viewport()->grab().toImage().pixelColor(r.left() + r.width() / 2, r.top() + 2);
    }
    return {};
}

TEST_F(ImportaXmlScreen, ColoursTotalsAndTyping)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, CLI_STATUS) VALUES (7, 'SUL', ?, 'ATIVO')",
            {kEmitente});
    // The recipient is this company's own CNPJ, so no warning dialog is expected on loading.
    Write("nota.xml", Xml(Documento, "11444777000161"));
    TcadImportaXMLF& s = Screen();
    s.lstArquivos->SetFocus();
    s.lstArquivos->SetItemIndex(Items(s).indexOf(kPasta + "\\nota.xml"));
    vcltest::PressKey(s.lstArquivos, VK_RETURN);
    ASSERT_EQ(s.UltimaCarga().Estado, ImportaXMLRules::TCarga::Carregado) << s.UltimaCarga().Erro.toStdString();
    ASSERT_TRUE(s.qryLista->Active());

    // The colours of the rows as loaded (no product, "Mostrar Último Custo" unchecked).
    const QColor amarelo(255, 255, 0), vermelho(255, 0, 0), azul(0, 0, 255), pisCofins(0x24, 0x92, 0xFF),
        branco(Qt::white);
    // The same column changes colour with the state of its row: the factor is yellow where there
    // is one to check and red where it is 0. The set price is blue when a factor of 50 has no
    // price for the set and yellow at factor 1.
    const struct {
        const char *linha, *campo;
        QColor cor;
    } celulas[] = {
        {"A1", "PRODUTO_SISTEMA", vermelho},          // no product
        {"A1", "PRECOMPRA_FATORCONVERSAO", amarelo},  // to be checked
        {"B2", "PRECOMPRA_FATORCONVERSAO", vermelho}, // factor 0 ("CX")
        {"B2", "PRECOMPRA_QTDEVENDA", vermelho},      // sale quantity 0
        {"A1", "PRECOMPRA_CST", amarelo},
        {"A1", "PRECOMPRA_CSTPIS", pisCofins},
        {"C3", "PRECOMPRA_VALORVENDACONJUNTO", azul},    // factor 50 without box price
        {"A1", "PRECOMPRA_VALORVENDACONJUNTO", amarelo}, // factor 1
        {"A1", "PRECOMPRA_MARGEMLUCRO", branco},         // margin above 0
        {"A1", "PRECOMPRA_UNITARIOCOMPRA", branco},      // no last cost shown: no comparison
        {"A1", "PRECOMPRA_UNIDADE_VENDA", branco},       // yellow only with a product
    };
    for (const auto& c : celulas)
        EXPECT_EQ(Fundo(s, c.linha, c.campo).name(), c.cor.name()) << c.linha << " " << c.campo;
    // A price cleared turns red, unless the row is for the company's own use.
    st.Exec("UPDATE CAD_PRECOMPRA SET PRECOMPRA_VALORVENDA = 0");
    // 2.556 is the entry CFOP for goods of the company's own use. The price of this row was
    // cleared too, yet it stays yellow.
    st.Exec("UPDATE CAD_PRECOMPRA SET PRECOMPRA_CFOP = '2.556' WHERE PRODFOR_IDENTIFICACAO = 'B2'");
    // The updates above went past the grid's dataset, which shows them only after a refresh.
    s.qryLista->Refresh();
    EXPECT_EQ(Fundo(s, "A1", "PRECOMPRA_VALORVENDA").name(), vermelho.name());
    EXPECT_EQ(Fundo(s, "B2", "PRECOMPRA_VALORVENDA").name(), amarelo.name());

    // Totals of rows without prices: leaving "% Imposto" before any "Somar" gives what "Somar" gives.
    auto painel = [&s] {
        return QStringList{s.edtCustoTotal->Text(), s.edtValorVenda->Text(), s.edtPcImposto->Text(),
                           s.edtVlImposto->Text(),  s.edtVlLucro->Text(),    s.edtPcLucro->Text()};
    };
    // The box is entered and left without typing, since it is the leaving that triggers the
    // calculation.
    s.edtPcImposto->SetFocus();
    s.gridProdutos->SetFocus();
    vcltest::ProcessEvents();
    // Without prices the sale is 0, so the result is the cost as a loss: 0 - 0 - 269, or -100 % of
    // the cost. The empty rate has become "04".
    const QStringList semPrecos = {"269,00", "0,00", "04", "0,00", "-269,00", "-100,00"};
    EXPECT_EQ(painel(), semPrecos);
    // An emptied rate is filled with the default again by "Somar", which then puts the focus on
    // that box.
    s.edtPcImposto->SetText(QString());
    s.btnSomar->Click();
    EXPECT_EQ(painel(), semPrecos);
    EXPECT_TRUE(s.edtPcImposto->hasFocus());
    // Priced rows; a rate typed and left applies to the sums of the last "Somar".
    st.Exec("UPDATE CAD_PRECOMPRA SET PRECOMPRA_VALORVENDA = 10, PRECOMPRA_FATORCONVERSAO = 1");
    s.btnSomar->Click();
    // The bought quantities are 2 + 3 + 4 + 2 + 10 + 5 = 26, at factor 1 and a price of 10 giving
    // 260. Tax at 4 % is 10.40, 260 - 10.40 - 269 = -19.40, and that is -7.21 % of the cost.
    EXPECT_EQ(painel(), (QStringList{"269,00", "260,00", "04", "10,40", "-19,40", "-7,21"}));
    s.edtPcImposto->SetText("10");
    s.gridProdutos->SetFocus();
    vcltest::ProcessEvents();
    // No new "Somar" was made: cost and sale stay, and the rate of 10 % gives 26 of tax and 260 -
    // 26 - 269 = -35.
    EXPECT_EQ(painel(), (QStringList{"269,00", "260,00", "10", "26,00", "-35,00", "-13,01"}));

    // "U.Venda" picks from the sale units; every typed character is upper-cased, in any column.
    s.qryLista->Refresh();
    ASSERT_TRUE(s.qryLista->Locate("PRODFOR_IDENTIFICACAO", "B2"));
    auto coluna = [&s](const char* campo) {
        for (int c = 0; c < s.gridProdutos->ColumnCount(); ++c)
            if (s.gridProdutos->Columns(c)->FieldName() == QLatin1String(campo)) return c;
        return -1;
    };
    // The editor of a cell, opened over its text, all of it selected.
    auto editor = [&s, &coluna](const char* campo) -> QWidget* {
        s.gridProdutos->SetSelectedIndex(coluna(campo));
        s.gridProdutos->SetFocus();
        // Opens the cell's editor, which then takes the focus. That is how it is found below,
        // either as a combo box with its own line edit or as a plain line edit.
        s.gridProdutos->edit(s.gridProdutos->currentIndex());
        vcltest::ProcessEvents();
        QWidget* w = QApplication::focusWidget();
        auto* combo = qobject_cast<QComboBox*>(w);
        auto* line = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(w);
        // With all of the text selected, what is typed replaces the old value instead of being
        // added to it. Null is returned when no editor opened.
        if (line) line->selectAll();
        return line ? w : nullptr;
    };
    auto* combo = qobject_cast<QComboBox*>(editor("PRECOMPRA_UNIDADE_VENDA"));
    ASSERT_TRUE(combo);
    QStringList unidades;
    for (int i = 0; i < combo->count(); ++i) unidades << combo->itemText(i);
    EXPECT_EQ(unidades, TcadImportaXMLF::UnidadesVenda());
    EXPECT_TRUE(unidades.contains("MIL") && unidades.contains("PCT") && unidades.contains("UN"));
    vcltest::Type(combo, "kg");
    EXPECT_EQ(combo->currentText(), "KG");
    // Enter closes the editor and hands the value to the dataset. Until then only the box shows
    // it.
    vcltest::Type(combo, "\r");
    vcltest::ProcessEvents();
    EXPECT_EQ(s.qryLista->FieldByName("PRECOMPRA_UNIDADE_VENDA")->AsString(), "KG");
    QWidget* cst = editor("PRECOMPRA_CST");
    ASSERT_TRUE(cst);
    // The free column takes "ab1" as "AB1", so the upper case is not tied to the list of units.
    vcltest::Type(cst, "ab1\r");
    vcltest::ProcessEvents();
    EXPECT_EQ(s.qryLista->FieldByName("PRECOMPRA_CST")->AsString(), "AB1");
}

TEST_F(ImportaXmlScreen, LoadsAndLeadsToTheSupplierRegister)
{
    // Addressed to another company: warned on the first load only.
    Write("nota.xml", Xml(Documento, "99888777000100"));
    Write("ruim.xml", "<html/>");
    TcadImportaXMLF& s = Screen();
    s.lstArquivos->SetFocus();

    // "F8" before a load does nothing.
    vcltest::PressKey(s.lstArquivos, VK_F8);
    EXPECT_FALSE(s.btnImportar->Enabled());

    s.lstArquivos->SetItemIndex(Items(s).indexOf(kPasta + "\\ruim.xml"));
    vcltest::ExpectDialog(QStringLiteral("Arquivo NFe Inválido"));
    vcltest::PressKey(s.lstArquivos, VK_RETURN);
    // The refused file left no row behind, which makes the counts further down start from zero.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_PRECOMPRA").toInt(), 0);

    // No supplier registered yet.
    s.lstArquivos->SetItemIndex(Items(s).indexOf(kPasta + "\\nota.xml"));
    // The warning is expected once, here. The reload after the supplier is saved announces no
    // dialog.
    vcltest::ExpectDialog(QStringLiteral("Atenção! Está nota não é destinada à sua empresa."));
    vcltest::PressKey(s.lstArquivos, VK_RETURN);
    // The file was read and its amounts are known, but without a supplier no rows are written. The
    // screen offers to register the emitter instead.
    EXPECT_EQ(s.UltimaCarga().Estado, ImportaXMLRules::TCarga::SemFornecedor);
    EXPECT_EQ(s.lblFornecedorSistema->Caption(), "FAVOR IMPORTAR O FORNECEDOR (F12)");
    EXPECT_EQ(s.lblFornecedorXml->Caption(), "DISTRIBUIDORA SUL LTDA (SUL)");
    EXPECT_TRUE(s.btnImportarFornecedor->Enabled());
    EXPECT_TRUE(s.pnlFornecedor->Visible());
    EXPECT_EQ(s.PageControl1->ActivePage(), s.tabProdutos);
    vcltest::SavePng(&s, "importar-xml-fornecedor");

    // "F12": the register saves the emitter as a supplier; the reload writes the rows without
    // the warning.
    ImportaXMLRules::TFornecedorNovo filled;
    // Stands in for the supplier register. Returning true says that the supplier was saved, and
    // the screen then loads the same file again.
    s.CadastrarFornecedor = [&](const TNFe& n) {
        filled = ImportaXMLRules::FornecedorDoEmitente(n);
        st.Exec(
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CPF_CNPJ, CLI_STATUS, CLI_FOR_SN, CLI_CLI_SN) "
            "VALUES (20, ?, ?, ?, 'ATIVO', 'S', 'N')",
            {filled.Nome, filled.Fantasia, filled.CpfCnpj});
        return true;
    };
    vcltest::PressKey(nullptr, VK_F12);
    EXPECT_EQ(filled.Nome, "DISTRIBUIDORA SUL LTDA");
    EXPECT_EQ(s.UltimaCarga().Estado, ImportaXMLRules::TCarga::Carregado);
    // The rows carry code 20, the client inserted by the callback, so the reload looked the
    // emitter up again.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_PRECOMPRA WHERE COD_CLIENTE = 20").toInt(), 6);
    EXPECT_FALSE(s.btnImportarFornecedor->Enabled());
    EXPECT_TRUE(s.btnImportar->Enabled());
    EXPECT_TRUE(s.qryLista->Active());
    EXPECT_EQ(s.qryLista->RecordCount(), 6);
    EXPECT_TRUE(s.gridProdutos->Visible());
    vcltest::SavePng(&s, "importar-xml-produtos");

    // Editing a row: the factor typed in "Fracionar" runs the row's rules and is stored.
    TQuery* q = s.qryLista;
    ASSERT_TRUE(q->Locate("PRODFOR_IDENTIFICACAO", "A1"));
    EXPECT_EQ(q->FieldByName("CUSTO_ANTERIOR")->AsFloat(), 0); // "Mostrar Último Custo" unchecked
    // Puts the grid on the column first, as it would stand when a user types the factor there.
    s.gridProdutos->SetSelectedIndex(7);
    q->Edit();
    // With factor 12 the 2 units bought become 24 to sell, and 20 / 24 is stored as 0.8333. One
    // purchase unit keeps its cost of 10.
    q->FieldByName("PRECOMPRA_FATORCONVERSAO")->SetAsFloat(12);
    q->Post();
    EXPECT_DOUBLE_EQ(
        st.Value("SELECT PRECOMPRA_QTDEVENDA FROM CAD_PRECOMPRA WHERE PRODFOR_IDENTIFICACAO = 'A1'").toDouble(), 24);
    EXPECT_DOUBLE_EQ(
        st.Value("SELECT PRECOMPRA_UNITARIOCOMPRA FROM CAD_PRECOMPRA WHERE PRODFOR_IDENTIFICACAO = 'A1'").toDouble(),
        0.8333);
    EXPECT_DOUBLE_EQ(
        st.Value("SELECT PRECOMPRA_VALORCUSTOCONJUNTO FROM CAD_PRECOMPRA WHERE PRODFOR_IDENTIFICACAO = 'A1'")
            .toDouble(),
        10);
    // Rows come only from the load.
    try {
        // Adding a row may be refused by an exception or simply not happen. Both are accepted, and
        // the check is that the dataset did not enter insert mode.
        q->Append();
    } catch (const std::exception&) {
    }
    EXPECT_NE(q->State(), dsInsert);
    // "Somar": the document's cost and sale totals with the default 4 % of tax.
    s.btnSomar->Click();
    EXPECT_EQ(s.edtCustoTotal->Text(), "269,00");
    EXPECT_EQ(s.edtPcImposto->Text(), "04");
    EXPECT_FALSE(s.edtValorVenda->Text().isEmpty());
    s.PageControl1->SetActivePage(s.tabXml);
    vcltest::SavePng(&s, "importar-xml-arquivos");
}

TEST(ImportaXmlRules, NewSupplierFromTheEmitter)
{
    TNFe n;
    // The four digits after the first eight are the branch. 0002 adds " - FL.0002" to both names,
    // while the emitter with 0001 in the screen test keeps its name as it is.
    n.Emit.CNPJCPF = "11222333000281";
    n.Emit.xNome = "Distribuidora Sul";
    n.Emit.xFant = "Sul";
    n.Emit.EnderEmit.CEP = 1001000;
    n.Emit.EnderEmit.fone = "(11) 3333-4444";
    ImportaXMLRules::TFornecedorNovo f = ImportaXMLRules::FornecedorDoEmitente(n);
    EXPECT_EQ(f.Nome, "DISTRIBUIDORA SUL - FL.0002");
    EXPECT_EQ(f.Fantasia, "SUL - FL.0002");
    // The model holds the postal code as a number, so it is padded back to eight digits. The
    // telephone keeps its digits only.
    EXPECT_EQ(f.Cep, "01001000");
    EXPECT_EQ(f.Telefone, "1133334444");
    EXPECT_FALSE(f.Fisica);
    // Eleven digits are a CPF: the supplier is a person and the name gets no branch ending.
    n.Emit.CNPJCPF = "11144477735";
    f = ImportaXMLRules::FornecedorDoEmitente(n);
    EXPECT_EQ(f.Nome, "DISTRIBUIDORA SUL");
    EXPECT_TRUE(f.Fisica);
}

// The whole road: the purchase screen's document, the load and "F8 - Importar NFE".
class ImportaXmlPurchase : public SalesScreenTest {
protected:
    void SetUp() override
    {
        // The base fixture opens the station and the database first. The login and the data below
        // need both.
        SalesScreenTest::SetUp();
        LogIn();
        Business("COMÉRCIO");
        st.Exec("UPDATE EMPRESA SET CNPJ = '11444777000161', COD_CFOP_COMPRA_DENTRO = '1.102', EMPRESA_CAMINHO_XML = ?",
                {kPasta});
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, CLI_STATUS, CLI_FOR_SN) VALUES (7, 'SUL', ?, "
                "'ATIVO', 'S')",
                {kEmitente});
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, UNIDADE, NCM, GERA_LMC) VALUES (1, 'ITEM', "
                "'ATIVO', 'UN', "
                "'22030000', 'N')");
        // The keys are the supplier's code plus the barcode where the line has one, as the load
        // looks them up. All six lead to product 1 with factor 1, so every loaded row has a
        // product from the start.
        for (const char* key : {"A1", "B27891000315504", "C3", "D4", "E57891234567895", "F6"})
            st.Exec("INSERT INTO CAD_PRODFOR (PRODFOR_IDENTIFICACAO, COD_CLIENTE, COD_PRODUTO, PRODFOR_FATORCONVERSAO) "
                    "VALUES (?, 7, 1, 1)",
                    {QString::fromLatin1(key)});
        // The purchase starts with a total of 99 and a freight of 7, so the tests can tell whether
        // the import zeroed or replaced them.
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, DT_VENDA, COD_DEPARTAMENTO, COD_CFOP, "
                "USUARIO_CODIGO, ENTRADA_SAIDA, "
                "BO_ORCAMENTO, STATUS_NOTA, FORMA_PAGAMENTO, TOTAL_LIQUIDO, NOTA_VL_FRETE) VALUES (30, 30, 1, "
                "CURRENT_TIMESTAMP, 1, "
                "'1.102', 50, 'ENTRADA', 'N', 'VENDA', 'À VISTA', 99, 7)");
        const QString local = win::MapFolder(kPasta);
        QDir(local).removeRecursively();
        QDir().mkpath(local);
        QFile f(local + "nota.xml");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Xml(Documento));
    }
    void TearDown() override
    {
        // The import screen was built with a pointer to the purchase screen, so it goes before the
        // base fixture takes that one down.
        importScreen.reset();
        PrincipalHooks::Reset();
        SalesScreenTest::TearDown();
    }
    // The purchase open for editing and the import screen over it. The purchase keeps the NF-e's
    // date; the supervisor approves it.
    TcadImportaXMLF& Import()
    {
        PrincipalHooks::Keypad() = [](const QString&, const QString&) { return false; };
        TcadVendaF& f = Screen();
        // The request has to be set before the purchase is shown, since showing it is what opens
        // document 30.
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = 30;
        vcltest::ShowForm(&f);
        CadVendaCabecalhoEscrita::Comeca(*f.tbClientes);
        // Shown over the purchase already in edit, because loading and importing write into its
        // header and lines.
        importScreen = std::make_unique<TcadImportaXMLF>(nullptr, st.db->Database(), &f);
        vcltest::ShowForm(importScreen.get());
        return *importScreen;
    }
    void Load()
    {
        importScreen->lstArquivos->SetFocus();
        // The folder holds a single file, so the first entry is the note.
        importScreen->lstArquivos->SetItemIndex(0);
        vcltest::PressKey(importScreen->lstArquivos, VK_RETURN);
        // A failed ASSERT leaves only this helper. The test that called it goes on, and its later
        // checks fail as well.
        ASSERT_EQ(importScreen->UltimaCarga().Estado, ImportaXMLRules::TCarga::Carregado)
            << importScreen->UltimaCarga().Erro.toStdString();
    }
    const QString kPasta = QStringLiteral("c:\\rivurudi\\entradas_compra");
    std::unique_ptr<TcadImportaXMLF> importScreen;
};

TEST_F(ImportaXmlPurchase, ImportGivesTheLinesAndPayables)
{
    TcadImportaXMLF& import = Import();
    TcadVendaF& f = *screen;
    // Before a load "F8" only zeroes the header totals.
    vcltest::PressKey(import.lstArquivos, VK_F8);
    // The key did nothing while the button was off. The button is then enabled by hand to run its
    // action without a loaded document.
    EXPECT_FALSE(import.btnImportar->Enabled());
    import.btnImportar->SetEnabled(true);
    import.btnImportar->Click();
    // The header had 99 and 7 before, so the zeros come from the action. No line is created
    // without loaded rows.
    for (const char* c : {"TOTAL_LIQUIDO", "NOTA_VL_FRETE", "NOTA_VL_SEGURO", "NOTA_VL_OUTRAS_DESP", "NOTA_VL_IPI"})
        EXPECT_EQ(f.tbClientes->FieldByName(c)->AsFloat(), 0) << c;
    EXPECT_EQ(f.tbVendaItem->RecordCount(), 0);
    import.btnImportar->SetEnabled(false);

    Load();
    // The load already writes the totals into the purchase. The lines and payables follow only
    // with "F8".
    EXPECT_DOUBLE_EQ(f.tbClientes->FieldByName("TOTAL_LIQUIDO")->AsFloat(), 269);
    EXPECT_DOUBLE_EQ(f.tbClientes->FieldByName("NOTA_VL_FRETE")->AsFloat(), 3);
    EXPECT_EQ(f.tbClientes->FieldByName("NOTA_GERAR_SPED")->AsString(), "S");
    // The totals panel shows the header as the load left it.
    EXPECT_FALSE(import.edtTotalNF->Text().isEmpty());
    // Compared with the field's own display text, so the panel and the header must agree in format
    // as well as in value.
    EXPECT_EQ(import.edtTotalNF->Text(), f.tbClientes->FieldByName("TOTAL_LIQUIDO")->DisplayText());
    EXPECT_EQ(import.edtTotalFrete->Text(), f.tbClientes->FieldByName("NOTA_VL_FRETE")->DisplayText());
    vcltest::PressKey(import.lstArquivos, VK_F8);
    EXPECT_FALSE(import.CloseRequested);
    EXPECT_EQ(f.tbVendaItem->RecordCount(), 6);
    // One payable for each of the two duplicates of the document.
    EXPECT_EQ(f.tbPagar->RecordCount(), 2);
    // The purchase remembers the path in Windows form. Saving uses it to rename the file, which is
    // why the mark appears only after the save below.
    EXPECT_EQ(f.XmlImportado, kPasta + "\\nota.xml");
    EXPECT_EQ(f.tbClientes->FieldByName("COD_CLIENTE")->AsInteger(), 7);
    EXPECT_EQ(f.tbClientes->FieldByName("NF_ENTRADA")->AsInteger(), 1234);

    // Saving the purchase marks the file as imported; the list hides it from then on.
    vcltest::ExpectDialog(QStringLiteral("Compra Salva com Sucesso!"));
    f.btnSalvar->Click();
    EXPECT_TRUE(QFile::exists(win::MapPath(kPasta + "\\(IMPORTADO) nota.xml")));
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 30").toInt(), 6);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR WHERE NOTA_FISCAL = 30").toInt(), 2);
    EXPECT_TRUE(ImportaXMLRules::ListarArquivos(kPasta, true).isEmpty());
}

TEST_F(ImportaXmlPurchase, KeyHandedInThatMustNotBeEnteredClosesTheScreen)
{
    // The key import screen answers that the document must not be entered.
    QStringList chaves;
    // Takes the place of the key import screen: it notes the key it finds and asks for the import
    // screen to close. The member is already assigned when this runs, because the key is handled
    // while the form is being shown.
    PrincipalScreens::Register(QStringLiteral("TcadImportaNFEF"), [&](TprincipalF&) {
        chaves << ImportaItens::Request().Chave;
        importScreen->CloseRequested = true;
    });
    struct TBack {
        // The registered function refers to variables of this test, so it has to be removed on
        // every way out, a failed ASSERT included.
        ~TBack() { PrincipalScreens::Unregister(QStringLiteral("TcadImportaNFEF")); }
    } back;
    const QString chave = QStringLiteral("35240511222333000181550010000012341246813570");
    ImportaItens::Request().Chave = chave;
    TcadImportaXMLF& s = Import();
    EXPECT_EQ(chaves, QStringList{chave});
    EXPECT_TRUE(ImportaItens::Request().Chave.isEmpty());
    // The request does not close the form at once. It stays visible until the timer of 100 ms
    // runs.
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(s.tmrFechar->Interval(), 100);
    ASSERT_TRUE(s.tmrFechar->Enabled());
    // Fires the timer without waiting. It switches itself off and closes the form, so the closing
    // happens once.
    vcltest::FireTimer(s.tmrFechar);
    EXPECT_FALSE(s.tmrFechar->Enabled());
    EXPECT_FALSE(s.isVisible());

    // The same answer for a key typed after "Importar pela CHAVE NFE" leaves the screen open.
    importScreen = std::make_unique<TcadImportaXMLF>(nullptr, st.db->Database(), screen.get());
    vcltest::ShowForm(importScreen.get());
    EXPECT_FALSE(importScreen->tmrFechar->Enabled());
    ASSERT_TRUE(importScreen->btnChave->Enabled());
    importScreen->btnChave->Click();
    EXPECT_EQ(chaves.size(), 2);
    EXPECT_TRUE(importScreen->CloseRequested);
    // The answer is the same, but the timer is started only for a key handed in on opening. A key
    // typed by the user leaves the screen usable.
    EXPECT_FALSE(importScreen->tmrFechar->Enabled());
    EXPECT_TRUE(importScreen->isVisible());
    GiveUpHeader(*screen->tbClientes);
}

TEST_F(ImportaXmlPurchase, RemoveReferenceAndDeleteProduct)
{
    TcadImportaXMLF& import = Import();
    Load();
    TQuery* q = import.qryLista;
    ASSERT_TRUE(q->Locate("PRODFOR_IDENTIFICACAO", "A1"));
    // The row has a product through its mapping, which is what enables removing and deleting and
    // makes "F4" an alteration.
    EXPECT_TRUE(import.btnRemoverRef->Enabled());
    EXPECT_TRUE(import.btnApagar->Enabled());
    EXPECT_EQ(import.btnCadastrar->Caption(), "F4 - Alterar Cadastro");
    EXPECT_EQ(q->FieldByName("PRODUTO_SISTEMA")->AsString(), "ITEM");

    vcltest::ExpectDialog(QStringLiteral("Tem certeza que deseja remover referência?"), mrYes);
    vcltest::PressKey(import.lstArquivos, VK_F3);
    // The reference goes from three places: the row on screen, its stored record and the
    // supplier's mapping. If the mapping stayed, the next load would bring the product back.
    EXPECT_TRUE(q->FieldByName("COD_PRODUTO")->IsNull());
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_PRODFOR WHERE PRODFOR_IDENTIFICACAO = 'A1'").toInt(), 0);
    EXPECT_TRUE(st.Value("SELECT COD_PRODUTO FROM CAD_PRECOMPRA WHERE PRODFOR_IDENTIFICACAO = 'A1'").isNull());
    EXPECT_FALSE(import.btnRemoverRef->Enabled());
    EXPECT_EQ(import.btnCadastrar->Caption(), "F4 - Cadastrar Produto");

    // "F2": the product search in import mode hands a product back; the row and the mapping take it.
    QString caption;
    // The function runs when the search form opens and plays the user's choice by setting the
    // product code the search hands back. The name read from the form is the one the supplier gave
    // the item.
    vcltest::ExpectModal<TConsultaPrecoF>([&caption](TConsultaPrecoF& busca) {
        caption = busca.Label3->Caption();
        EXPECT_TRUE(busca.ImportMode);
        principalF->ChosenProductCode = 1;
    });
    // The row has no product at this point, so no question about replacing a reference is asked.
    vcltest::PressKey(import.lstArquivos, VK_F2);
    EXPECT_EQ(caption, "ITEM A1");
    EXPECT_EQ(q->FieldByName("COD_PRODUTO")->AsInteger(), 1);
    EXPECT_EQ(
        st.Value("SELECT COD_PRODUTO FROM CAD_PRODFOR WHERE PRODFOR_IDENTIFICACAO = 'A1' AND COD_CLIENTE = 7").toInt(),
        1);
    EXPECT_EQ(st.Value("SELECT COD_PRODUTO FROM CAD_PRECOMPRA WHERE PRODFOR_IDENTIFICACAO = 'A1'").toInt(), 1);
    EXPECT_EQ(st.Value("SELECT NCM FROM PRODUTOS WHERE COD_PRODUTO = 1").toString(), "22030000");
    EXPECT_TRUE(import.btnRemoverRef->Enabled());

    // "F6" in a purchase-only run also marks the external product table.
    dadosF->PurchaseOnlyRun = true;
    st.Exec("INSERT INTO MERCADORIAS (CODINTERNO, NOMEUN) VALUES (1, 'ITEM')");
    ASSERT_TRUE(q->Locate("PRODFOR_IDENTIFICACAO", "C3"));
    vcltest::ExpectDialog(QStringLiteral("Tem certeza que deseja apagar este produto?"), mrYes);
    vcltest::PressKey(import.lstArquivos, VK_F6);
    // The product is kept and only made inactive, while the mapping of this item is deleted. The
    // external table is marked through the product's internal code.
    EXPECT_EQ(st.Value("SELECT STATUS FROM PRODUTOS WHERE COD_PRODUTO = 1").toString(), "INATIVO");
    EXPECT_EQ(st.Value("SELECT MIGROU FROM MERCADORIAS WHERE CODINTERNO = 1").toString(), "E");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_PRODFOR WHERE PRODFOR_IDENTIFICACAO = 'C3'").toInt(), 0);
    EXPECT_TRUE(q->FieldByName("COD_PRODUTO")->IsNull());
    dadosF->PurchaseOnlyRun = false;
    // The supplier's document loaded again no longer matches the item.
    Load();
    ASSERT_TRUE(import.qryLista->Locate("PRODFOR_IDENTIFICACAO", "C3"));
    // Without the mapping and without a barcode on the line there is nothing left to find the
    // product by.
    EXPECT_TRUE(import.qryLista->FieldByName("COD_PRODUTO")->IsNull());
    GiveUpHeader(*screen->tbClientes);
}

TEST_F(ImportaXmlPurchase, ReferenceAnswersAndReplication)
{
    TcadImportaXMLF& import = Import();
    Load();
    TQuery* q = import.qryLista;
    // Priced already and without a box quantity (a factor it hands over would rewrite the
    // mapping): referencing it writes only the NCM into it.
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, UNIDADE, GERA_LMC, VALOR_FIXO, VL_VENDA, "
            "PROD_VLVENDA_ATACADO, "
            "PROD_QT_ATACADO) VALUES (2, 'OUTRO', 'ATIVO', 'UN', 'N', 'S', 5, 50, 0)");
    // The NCM is known in its padded form only, so the four digits typed below have to be padded
    // before they are looked up.
    st.Exec("INSERT INTO CAD_NCM (NCM_CODIGO) VALUES ('00002203')");
    dadosF->ReplicationOn = true;
    const auto replicas = [this] {
        return st.Value("SELECT COUNT(*) FROM CAD_REPLICA WHERE REPLICA_TABELA = 'PRODUTOS'").toInt();
    };
    // The later checks count from here, whatever earlier steps have written to the replication
    // table.
    const int antes = replicas();

    // "F2" on a referenced row answered "Não": the row takes the new product, the mapping keeps
    // the old one; a four-digit NCM is padded to 8 and, known to CAD_NCM, written with its
    // replication row.
    ASSERT_TRUE(q->Locate("PRODFOR_IDENTIFICACAO", "A1"));
    q->Edit();
    q->FieldByName("PRECOMPRA_NCM")->SetAsString("2203");
    q->Post();
    vcltest::ExpectModal<TConsultaPrecoF>([](TConsultaPrecoF&) { principalF->ChosenProductCode = 2; });
    // The "no" concerns the stored mapping only. The row takes product 2 all the same, and the
    // next load would offer product 1 again.
    vcltest::ExpectDialog(QStringLiteral("Desta trocar a referência anterior?"), mrNo);
    vcltest::PressKey(import.lstArquivos, VK_F2);
    EXPECT_EQ(q->FieldByName("COD_PRODUTO")->AsInteger(), 2);
    EXPECT_EQ(
        st.Value("SELECT COD_PRODUTO FROM CAD_PRODFOR WHERE PRODFOR_IDENTIFICACAO = 'A1' AND COD_CLIENTE = 7").toInt(),
        1);
    EXPECT_EQ(st.Value("SELECT NCM FROM PRODUTOS WHERE COD_PRODUTO = 2").toString(), "00002203");
    // Exactly one more: the change of the NCM is logged, and nothing else was written into the
    // product.
    EXPECT_EQ(replicas(), antes + 1);

    // A price typed on a referenced row updates the product once and logs it once.
    for (int i = 0; i < import.gridProdutos->ColumnCount(); ++i)
        if (import.gridProdutos->Columns(i)->FieldName() == "PRECOMPRA_VALORVENDA")
            import.gridProdutos->SetSelectedIndex(i);
    q->Edit();
    q->FieldByName("PRECOMPRA_VALORVENDA")->SetAsFloat(9.9);
    q->Post();
    EXPECT_DOUBLE_EQ(st.Value("SELECT VL_VENDA FROM PRODUTOS WHERE COD_PRODUTO = 2").toDouble(), 9.9);
    // One for the NCM and one for the price, so posting the row writes the product a single time.
    EXPECT_EQ(replicas(), antes + 2);

    // "F4" on a row whose factor is 0 refuses.
    ASSERT_TRUE(q->Locate("PRODFOR_IDENTIFICACAO", "C3"));
    q->Edit();
    // Factor 0 means that the unit has not been broken down yet. The refusal comes before the
    // product form opens, and the row keeps product 1.
    q->FieldByName("PRECOMPRA_FATORCONVERSAO")->SetAsFloat(0);
    q->Post();
    vcltest::ExpectDialog(QStringLiteral("Favor fracionar primeiro!"));
    vcltest::PressKey(import.lstArquivos, VK_F4);
    EXPECT_EQ(q->FieldByName("COD_PRODUTO")->AsInteger(), 1);
    dadosF->ReplicationOn = false;
    GiveUpHeader(*screen->tbClientes);
}

TEST_F(ImportaXmlPurchase, RegisterProductsFromRows)
{
    // Without mappings the load leaves the rows without products, the state from which they can be
    // registered.
    st.Exec("DELETE FROM CAD_PRODFOR");
    st.Exec("INSERT INTO CAD_NCM (NCM_CODIGO) VALUES ('22030000')");
    st.Exec("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO) VALUES (1, 'TRIBUTADO')");
    // The default group gives new products their group and, through it, the tax row inserted
    // above. Products registered without showing the form depend on such defaults.
    st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_PADRAO, COD_IMPOSTOS) VALUES (1, 'BEBIDAS', 'S', 1)");
    // Product 1 was inserted with a fixed code, past which the generator knows nothing. Starting
    // at 10 keeps the new codes clear of it.
    st.Exec("ALTER SEQUENCE GEN_PRODUTOS_ID RESTART WITH 10");
    TcadImportaXMLF& import = Import();
    Load();
    TQuery* q = import.qryLista;
    ASSERT_TRUE(q->Locate("PRODFOR_IDENTIFICACAO", "A1"));
    EXPECT_TRUE(q->FieldByName("COD_PRODUTO")->IsNull());
    EXPECT_TRUE(import.btnCadastrar->Enabled());
    EXPECT_FALSE(import.btnAtualizar->Enabled());
    // Alt+F4 is not "F4".
    vcltest::PressKey(import.lstArquivos, VK_F4, {ssAlt});
    // Two signs that the key was left alone: no product form is open and the row still has no
    // product.
    EXPECT_FALSE(vcltest::ShownModalForms().contains("TCadProdutosBasicoF"));
    EXPECT_TRUE(q->FieldByName("COD_PRODUTO")->IsNull());

    // "F4": the form opens over a new record filled from the row; its save hands the product back.
    q->Edit();
    // Padded, this would be 00002203, which CAD_NCM does not hold in this test. The new product
    // gets "00000000" instead of an unknown code.
    q->FieldByName("PRECOMPRA_NCM")->SetAsString("2203");
    q->Post();
    QString ncm, nome;
    vcltest::ExpectModal<TCadProdutosBasicoF>([&](TCadProdutosBasicoF& f) {
        ncm = f.tbProdutos->FieldByName("NCM")->AsString();
        nome = f.tbProdutos->FieldByName("NOME_PRODUTO")->AsString();
        // Saves through the form's own handler, so its checks run and the new code is handed back
        // to the row.
        f.btnSalvarClick(f.btnSalvar);
    });
    vcltest::PressKey(import.lstArquivos, VK_F4);
    EXPECT_EQ(ncm, "00000000");
    EXPECT_EQ(nome, "ITEM A1");
    ASSERT_FALSE(q->FieldByName("COD_PRODUTO")->IsNull());
    const int novo = q->FieldByName("COD_PRODUTO")->AsInteger();
    EXPECT_EQ(st.Value("SELECT NOME_PRODUTO FROM PRODUTOS WHERE COD_PRODUTO = ?", {novo}).toString(), "ITEM A1");
    EXPECT_EQ(
        st.Value("SELECT COD_PRODUTO FROM CAD_PRODFOR WHERE PRODFOR_IDENTIFICACAO = 'A1' AND COD_CLIENTE = 7").toInt(),
        novo);
    EXPECT_EQ(import.btnCadastrar->Caption(), "F4 - Alterar Cadastro");
    EXPECT_TRUE(import.btnAtualizar->Enabled());

    // "F5": the referenced product's record takes the row's NCM as it is; saved as a product for
    // the company's own use, the row's entry CFOP becomes "1.556".
    vcltest::ExpectModal<TCadProdutosBasicoF>([&](TCadProdutosBasicoF& f) {
        ncm = f.tbProdutos->FieldByName("NCM")->AsString();
        f.tbProdutos->FieldByName("PROD_TIPOITEM")->SetAsString("MATERIAL PARA USO E CONSUMO");
        f.btnSalvarClick(f.btnSalvar);
    });
    vcltest::PressKey(import.lstArquivos, VK_F5);
    // Updating copies the row's NCM unpadded, unlike the registration of a new product above.
    EXPECT_EQ(ncm, "2203");
    EXPECT_EQ(q->FieldByName("COD_PRODUTO")->AsInteger(), novo);
    EXPECT_EQ(q->FieldByName("PRECOMPRA_CFOP")->AsString(), "1.556");

    // "Cadastrar Todos": factors 0, 2 and empty become 1, 2 and 1; a failure forced on the
    // third unregistered row stops the run with its message, the rows before keep their products.
    const char* chaves[] = {"B2", "C3", "D4"};
    // The empty variant makes the factor NULL, which has to be treated like 0 and become 1. The 2
    // shows that a factor already given is kept.
    const QVariant fatores[] = {0.0, 2.0, QVariant()};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(q->Locate("PRODFOR_IDENTIFICACAO", chaves[i]));
        q->Edit();
        q->FieldByName("PRECOMPRA_FATORCONVERSAO")->SetValue(fatores[i]);
        q->Post();
    }
    st.Exec("CREATE EXCEPTION E_TESTE_CADASTRO 'Cadastro recusado pelo teste'");
    // Makes the database itself refuse one product by its name. E5 comes after B2, C3 and D4, so
    // three registrations have succeeded when the run meets it.
    st.Exec(
        "CREATE TRIGGER T_TESTE_CADASTRO FOR PRODUTOS BEFORE INSERT AS BEGIN IF (NEW.NOME_PRODUTO = 'ITEM E5') THEN "
        "EXCEPTION E_TESTE_CADASTRO; END");
    vcltest::ExpectDialog(QStringLiteral("Cadastro recusado pelo teste"));
    import.btnCadastrarTodos->Click();
    // These two read the table and not the grid's dataset, so they see what was really stored
    // before and after the failure.
    const auto fator = [this](const char* k) {
        return st
            .Value("SELECT PRECOMPRA_FATORCONVERSAO FROM CAD_PRECOMPRA WHERE PRODFOR_IDENTIFICACAO = ?",
                   {QString::fromLatin1(k)})
            .toDouble();
    };
    const auto produto = [this](const char* k) {
        return st.Value("SELECT COD_PRODUTO FROM CAD_PRECOMPRA WHERE PRODFOR_IDENTIFICACAO = ?",
                        {QString::fromLatin1(k)});
    };
    EXPECT_DOUBLE_EQ(fator("B2"), 1);
    EXPECT_DOUBLE_EQ(fator("C3"), 2);
    EXPECT_DOUBLE_EQ(fator("D4"), 1);
    for (const char* k : chaves) EXPECT_FALSE(produto(k).isNull()) << k;
    // Registered unseen with the "Demais" fiscal defaults.
    EXPECT_EQ(st.Value("SELECT COD_CFOP_DENTRO || '/' || COD_CFOP_FORA_ENTRADA || '/' || CST_DENTRO FROM PRODUTOS "
                       "WHERE COD_PRODUTO = ?",
                       {produto("C3")})
                  .toString(),
              "5.102/2.102/900");
    // E5 was refused and F6 was not reached, since the run stops at the first failure. A1 keeps
    // the product it already had and is not registered again.
    EXPECT_TRUE(produto("E5").isNull());
    EXPECT_TRUE(produto("F6").isNull());
    EXPECT_EQ(produto("A1").toInt(), novo);

    // The rest registered, "F8 - Importar NFE" gives the purchase lines with those products.
    st.Exec("DROP TRIGGER T_TESTE_CADASTRO");
    import.btnCadastrarTodos->Click();
    // The second run takes up only the rows still without a product.
    EXPECT_FALSE(produto("F6").isNull());
    vcltest::SavePng(&import, "importar-xml-cadastrados");
    vcltest::PressKey(import.lstArquivos, VK_F8);
    TDataSet* itens = screen->tbVendaItem;
    ASSERT_EQ(itens->RecordCount(), 6);
    QSet<int> linhas, registrados;
    for (itens->First(); !itens->Eof(); itens->Next()) linhas << itens->FieldByName("COD_PRODUTO")->AsInteger();
    for (const char* k : {"A1", "B2", "C3", "D4", "E5", "F6"}) registrados << produto(k).toInt();
    // Compared as sets, because the order of the lines does not matter here. The size of 6 below
    // shows that no two rows share a product.
    EXPECT_EQ(linhas, registrados);
    EXPECT_EQ(registrados.size(), 6);
    GiveUpHeader(*screen->tbClientes);
}

TEST_F(ImportaXmlPurchase, LastCostAndTheColoursOfReferencedRows)
{
    // An earlier entry of the rows' product at 11 a unit.
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, DT_VENDA, COD_DEPARTAMENTO, COD_CFOP, USUARIO_CODIGO, "
            "ENTRADA_SAIDA, "
            "BO_ORCAMENTO, STATUS_NOTA, FORMA_PAGAMENTO) VALUES (31, 31, 7, '2024-01-10', 1, '1.102', 50, 'ENTRADA', "
            "'N', 'VENDA', "
            "'À VISTA')");
    // This entry is the only one product 1 has, so its unit value of 11 is the last cost for every
    // row that refers to it.
    st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, QTDE, VL_UNIT, VL_VENDIDO) VALUES (31, 1, "
            "1, 2, 11, 22)");
    TcadImportaXMLF& import = Import();
    Load();
    TQuery* q = import.qryLista;
    const QString branco = QColor(Qt::white).name(), amarelo = QColor(255, 255, 0).name(),
                  vermelho = QColor(255, 0, 0).name();
    const QString custoMantido = QColor(0xA8, 0xFF, 0xA8).name(), custoSubiu = QColor(0xFF, 0x8C, 0x8C).name();
    // Moves the dataset to the row before reading, so the field reads that follow a call see the
    // same row.
    auto ultimo = [q](const char* linha) {
        q->Locate("PRODFOR_IDENTIFICACAO", linha);
        return q->FieldByName("CUSTO_ANTERIOR")->AsFloat();
    };
    // "Mostrar Último Custo" unchecked: every last cost is 0, no unit cost is compared.
    for (const char* linha : {"A1", "B2"}) {
        SCOPED_TRACE(linha);
        EXPECT_EQ(ultimo(linha), 0);
        EXPECT_EQ(Fundo(import, linha, "PRECOMPRA_UNITARIOCOMPRA").name(), branco);
    }
    // A referenced row shows its product and sale unit as to be checked.
    EXPECT_EQ(Fundo(import, "A1", "PRODUTO_SISTEMA").name(), amarelo);
    EXPECT_EQ(Fundo(import, "A1", "PRECOMPRA_UNIDADE_VENDA").name(), amarelo);

    // Checked: the last entry's unit cost; unit cost 10 did not rise, 12 did.
    import.chkUltimoCusto->SetChecked(true);
    vcltest::ProcessEvents();
    // A1 cost 20 / 2 = 10, which is below 11, and gets the colour of a cost that did not rise. B2
    // comes to 36 / 3 = 12 with its charges and gets the other one.
    EXPECT_DOUBLE_EQ(ultimo("A1"), 11);
    EXPECT_DOUBLE_EQ(q->FieldByName("PRECOMPRA_UNITARIOCOMPRA")->AsFloat(), 10);
    EXPECT_EQ(Fundo(import, "A1", "PRECOMPRA_UNITARIOCOMPRA").name(), custoMantido);
    EXPECT_DOUBLE_EQ(ultimo("B2"), 11);
    EXPECT_DOUBLE_EQ(q->FieldByName("PRECOMPRA_UNITARIOCOMPRA")->AsFloat(), 12);
    EXPECT_EQ(Fundo(import, "B2", "PRECOMPRA_UNITARIOCOMPRA").name(), custoSubiu);
    // A margin not above 0 is red.
    st.Exec("UPDATE CAD_PRECOMPRA SET PRECOMPRA_MARGEMLUCRO = 0 WHERE PRODFOR_IDENTIFICACAO = 'A1'");
    // The margin was changed directly in the table, so the dataset is read again before the colour
    // is taken.
    q->Refresh();
    EXPECT_EQ(Fundo(import, "A1", "PRECOMPRA_MARGEMLUCRO").name(), vermelho);
    vcltest::SavePng(&import, "importar-xml-ultimo-custo");
    GiveUpHeader(*screen->tbClientes);
}

TEST_F(ImportaXmlPurchase, UpdatedRegisterGivesTheRowItsUnitAndCfop)
{
    st.Exec("INSERT INTO CAD_NCM (NCM_CODIGO) VALUES ('22030000')");
    st.Exec("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO) VALUES (1, 'TRIBUTADO')");
    st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_PADRAO, COD_IMPOSTOS) VALUES (1, 'BEBIDAS', 'S', 1)");
    // The fields the product form requires.
    st.Exec("UPDATE PRODUTOS SET CODIGO_GRUPO = 1, COD_DEPARTAMENTO = 1, CUSTO = 2, PROD_TIPOITEM = 'MERCADORIA PARA "
            "REVENDA' "
            "WHERE COD_PRODUTO = 1");
    TcadImportaXMLF& import = Import();
    Load();
    TQuery* q = import.qryLista;
    // "F5" saves the referenced product as the form leaves it; the row takes its unit (a weighed
    // product gives "KG" for "KG", else "UN") and, for the company's own use, "1.556"/"2.556".
    const struct {
        // The three rows point to the same product, which each pass saves with another unit and
        // type. Only the row in hand is brought up to date, and a null cfop stands for one that
        // must stay unchanged.
        const char *linha, *unidade;
        double qtUnd;
        bool consumo;
        const char *unidadeLinha, *cfop;
    } casos[] = {
        {"B2", "KG", 1, true, "KG", "2.556"}, // entry from another state
        {"A1", "KG", 0.5, true, "KG", "1.556"},
        {"D4", "PC", 1, false, "UN", nullptr}, // weighed in another unit; CFOP as it was
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        ASSERT_TRUE(q->Locate("PRODFOR_IDENTIFICACAO", c.linha));
        ASSERT_TRUE(import.btnAtualizar->Enabled());
        // Read before "F5", as the expected value of the case where the CFOP must stay the same.
        const QString cfopAntes = q->FieldByName("PRECOMPRA_CFOP")->AsString();
        vcltest::ExpectModal<TCadProdutosBasicoF>([&c](TCadProdutosBasicoF& f) {
            TDataSet* p = f.tbProdutos;
            p->FieldByName("UNIDADE")->SetAsString(c.unidade);
            p->FieldByName("QT_UND")->SetAsFloat(c.qtUnd);
            p->FieldByName("PROD_TIPOITEM")
                ->SetAsString(c.consumo ? "MATERIAL PARA USO E CONSUMO" : "MERCADORIA PARA REVENDA");
            f.btnSalvarClick(f.btnSalvar);
        });
        vcltest::PressKey(import.lstArquivos, VK_F5);
        // First makes sure that the form really saved the product. Without that the checks on the
        // row would say nothing about how it follows the product.
        ASSERT_EQ(st.Value("SELECT UNIDADE FROM PRODUTOS WHERE COD_PRODUTO = 1").toString(), c.unidade);
        ASSERT_DOUBLE_EQ(st.Value("SELECT QT_UND FROM PRODUTOS WHERE COD_PRODUTO = 1").toDouble(), c.qtUnd);
        EXPECT_EQ(q->FieldByName("COD_PRODUTO")->AsInteger(), 1);
        EXPECT_EQ(q->FieldByName("PRECOMPRA_UNIDADE_VENDA")->AsString(), c.unidadeLinha);
        EXPECT_EQ(q->FieldByName("PRECOMPRA_CFOP")->AsString(), c.cfop ? QString(c.cfop) : cfopAntes);
        EXPECT_EQ(st.Value("SELECT PRECOMPRA_UNIDADE_VENDA FROM CAD_PRECOMPRA WHERE PRODFOR_IDENTIFICACAO = ?",
                           {QString(c.linha)})
                      .toString(),
                  c.unidadeLinha);
    }
    // The flag is shared through the main form and may still be set from the last choice, so it is
    // cleared for the tests that follow.
    principalF->ChosenIsForOwnUse = false;
    GiveUpHeader(*screen->tbClientes);
}

TEST_F(ImportaXmlPurchase, ReferencingProductsWithoutPrice)
{
    TcadImportaXMLF& import = Import();
    Load();
    TQuery* q = import.qryLista;
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, UNIDADE, GERA_LMC, VALOR_FIXO, VL_VENDA, "
            "PROD_TIPOITEM) VALUES "
            "(3, 'ALCOOL', 'ATIVO', 'L', 'N', 'S', 0, 'MERCADORIA PARA REVENDA')");
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, UNIDADE, GERA_LMC, VALOR_FIXO, VL_VENDA, "
            "PROD_TIPOITEM) VALUES "
            "(4, 'COPO', 'ATIVO', 'UN', 'N', 'S', 0, 'MATERIAL PARA USO E CONSUMO')");
    struct Caso {
        const char* linha;
        int produto;
        bool consumo;
        const char* unidade;
        double venda;
        const char* cfop;
    };
    // Sold in "L" without the fuel book: "UN", and the row's price goes into the product. For
    // the company's own use: price 0 in the row and the product, entry CFOP "1.556".
    for (const Caso& c : {Caso{"C3", 3, false, "UN", 20, "1.102"}, Caso{"D4", 4, true, "UN", 0, "1.556"}}) {
        // Both rows arrive with product 1 from their mapping, which is why the question about
        // replacing the reference is expected in each pass.
        ASSERT_TRUE(q->Locate("PRODFOR_IDENTIFICACAO", c.linha));
        q->Edit();
        // Price and CFOP are set to the same values in both rows, so the different results come
        // from the chosen product alone. C3 writes its 20 into the product, while D4 ends with 0
        // in row and product and with "1.556".
        q->FieldByName("PRECOMPRA_VALORVENDA")->SetAsFloat(20);
        q->FieldByName("PRECOMPRA_CFOP")->SetAsString("1.102");
        q->Post();
        // The search hands back two things, the product's code and whether it is for the company's
        // own use. The row's price and CFOP follow the second.
        vcltest::ExpectModal<TConsultaPrecoF>([&c](TConsultaPrecoF&) {
            principalF->ChosenProductCode = c.produto;
            principalF->ChosenIsForOwnUse = c.consumo;
        });
        vcltest::ExpectDialog(QStringLiteral("Desta trocar a referência anterior?"), mrYes);
        vcltest::PressKey(import.lstArquivos, VK_F2);
        EXPECT_EQ(q->FieldByName("COD_PRODUTO")->AsInteger(), c.produto) << c.linha;
        EXPECT_EQ(q->FieldByName("PRECOMPRA_UNIDADE_VENDA")->AsString(), c.unidade) << c.linha;
        EXPECT_DOUBLE_EQ(q->FieldByName("PRECOMPRA_VALORVENDA")->AsFloat(), c.venda) << c.linha;
        EXPECT_DOUBLE_EQ(st.Value("SELECT VL_VENDA FROM PRODUTOS WHERE COD_PRODUTO = ?", {c.produto}).toDouble(),
                         c.venda)
            << c.linha;
        EXPECT_EQ(q->FieldByName("PRECOMPRA_CFOP")->AsString(), c.cfop) << c.linha;
    }
    principalF->ChosenIsForOwnUse = false;
    GiveUpHeader(*screen->tbClientes);
}

} // namespace importa_xml_test
