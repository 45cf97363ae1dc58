// The NFC-e text of a queued sale: the rules of its lines in tables, nfe.ini read by the fiscal
// data module, and the issue on the test database down to the model read back from the file.

#include "FilaAuthority.h"
#include "FilaFixture.h"
#include "core/Funcoes/FuncoesU.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/reader/dfeNFeRTXT.h"
#include "platform/rvd/RvdSecret.h"
#include "programs/fila/DadosU.h"
#include "programs/fila/FilaFuncoes.h"
#include "programs/fila/FilaNfce.h"
#include "programs/fila/NfceText.h"
#include "programs/fila/dmNFEU.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>

using namespace fila;

namespace {

// Checks the way of a queued sale to an NFC-e, from rules on plain values up to a signed document
// answered by the fake server. The plain tests call the rules without a database. The fixture
// NfceIssue seeds a company and products, writes sales and runs the issue under a fixed clock;
// NfceAuthority adds the certificate, the schemas and prepared answers. nfe.ini must be written
// before Open, because the fiscal module reads it when it is built, and the sale's rows before
// Issue. The job object lives through a whole test, so its counters pass from one issue to the
// next.
QVariant NullText() { return QVariant(QMetaType(QMetaType::QString)); }

// The text file read into a fresh model, as the issue reads it before its corrections.
std::unique_ptr<nfe::TNFe> ReadBack(const QString& file)
{
    // The model is on the heap, so returning it does not move the object the reader has filled. A
    // failed load is reported but does not stop the test: the caller then gets a model that is
    // empty or half filled, and its own checks fail as well.
    auto m = std::make_unique<nfe::TNFe>();
    nfe::TNFeRTXT reader(*m);
    EXPECT_TRUE(reader.CarregarArquivo(file));
    EXPECT_TRUE(reader.LerTxt());
    return m;
}

// Replaces the whole file, with CRLF after each line. The folder must exist already. The ASSERT
// leaves this helper only, so after a failed open the calling test still runs on, marked as
// failed.
void WriteFile(const QString& path, const QStringList& lines)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((lines.join("\r\n") + "\r\n").toUtf8());
}

} // namespace

// ---- Rules ---------------------------------------------------------------------------------

TEST(NfceText, DeclaredQuantitiesOfAnItem)
{
    struct Case {
        const char* name;
        bool fiscalOnly, saida, cpf;
        double stock;
        TDeclare outcome;
        bool write;
        TDeclared columns;
    };
    // The values an item already holds. They differ from every result computed below, so a case
    // that must not write shows them unchanged, and a wrongly computed set cannot pass for them.
    const TDeclared stored{7, 70, 3};
    // The input is 5 units at 10 with a discount of 1. With a fiscal stock of 2 the line is cut to
    // 2: gross 2 x 10 = 20 and discount 1 x 2 / 5 = 0.40. A CPF on the sale lifts the cut, and
    // even a stock of 0 then declares all 5. Only a sale without CPF and without stock is left
    // out. The gross is 5 x 10 = 50 at a fiscal-only station, and the item's own 48 elsewhere.
    const Case cases[] = {
        {"fiscal-only, stock 2, no CPF", true, true, false, 2, TDeclare::Included, true, {2, 20, 0.40}},
        {"fiscal-only, stock 2, CPF", true, true, true, 2, TDeclare::Included, true, {5, 50, 1}},
        {"fiscal-only, enough stock", true, true, false, 9, TDeclare::Included, true, {5, 50, 1}},
        {"fiscal-only, stock 0, no CPF", true, true, false, 0, TDeclare::LeftOut, false, stored},
        {"fiscal-only, stock 0, CPF", true, true, true, 0, TDeclare::Included, true, {5, 50, 1}},
        {"fiscal-only, not a sale", true, false, false, 0, TDeclare::Included, false, stored},
        {"not fiscal-only", false, true, false, 0, TDeclare::Included, true, {5, 48, 1}},
    };
    for (const Case& c : cases) {
        TDeclareInput in;
        in.FiscalOnly = c.fiscalOnly;
        in.Saida = c.saida;
        in.SaleCpf = c.cpf;
        in.Qtde = 5;
        in.VlUnit = 10;
        in.VlBruto = 48; // the item's own gross, which only a station not fiscal-only declares
        in.Desconto = 1;
        in.EstoqueFiscal = c.stock;
        in.Current = stored;
        const TDeclaration d = Declare(in);
        EXPECT_EQ(d.Outcome, c.outcome) << c.name;
        EXPECT_EQ(d.Write, c.write) << c.name;
        EXPECT_DOUBLE_EQ(d.Columns.Qt, c.columns.Qt) << c.name;
        EXPECT_DOUBLE_EQ(d.Columns.Bruto, c.columns.Bruto) << c.name;
        EXPECT_DOUBLE_EQ(d.Columns.Desc, c.columns.Desc) << c.name;
    }
}

TEST(NfceText, LineValuesAndTheNegativeDiscount)
{
    struct Case {
        double unit, qty, discount;
        const char *vUnCom, *vProd, *vDesc;
        double net, stored;
    };
    // The two ways of showing no discount differ: a line without one gives an empty vDesc, while a
    // line whose increase went into the unit price gives "0,0000000000". The third row shows the
    // rounding of the total: 3 x 3.333 = 9.999 is written as 10,00, and the net follows it to 10.
    const Case cases[] = {
        {10, 2, 1, "10,0000000000", "20,00", "1,00", 19, 1},
        {10, 2, 0, "10,0000000000", "20,00", "", 20, 0},
        {3.333, 3, 0, "3,3330000000", "10,00", "", 10, 0},
        // An increase of 2,00 on one unit: the unit price takes it, no discount is left.
        {10, 1, -2, "12,0000000000", "12,00", "0,0000000000", 12, 0},
        // An increase of 2,00 on a line of two units: each unit 1,00 dearer, no discount shown (the
        // line took 2,00 on each unit, and showed a discount of 2,00 on a base 2,00 too high).
        {10.45, 2, -2, "11,4500000000", "22,90", "0,0000000000", 22.90, 0},
        // Rounding of the new unit price leaves a part of the increase as a discount.
        {1.001, 3, -0.004, "1,0023333333", "3,01", "0,0060000000", 3, 0.006},
    };
    for (const Case& c : cases) {
        const TLineValues v = LineValues(c.unit, c.qty, c.discount);
        EXPECT_EQ(v.vUnCom, c.vUnCom) << c.unit << " " << c.discount;
        EXPECT_EQ(v.vProd, c.vProd) << c.unit << " " << c.discount;
        EXPECT_EQ(v.vDesc, c.vDesc) << c.unit << " " << c.discount;
        EXPECT_EQ(v.Net, rtl::Currency(c.net)) << c.unit << " " << c.discount;
        EXPECT_EQ(v.Discount, rtl::Currency(c.stored)) << c.unit << " " << c.discount;
    }
}

TEST(NfceText, RecipientLines)
{
    TRecipient base;
    base.NomeRazao = "José | Filhos & Cia";
    base.TipoCliente = "FÍSICA";
    base.CpfCnpj = "529.982.247-25";
    base.Endereco = "Rua A";
    base.Bairro = "Centro";
    base.Cep = "78005-000";
    base.CodIbge = "5103403";
    base.UF = "MT";
    base.CodPais = "01058";
    struct Case {
        const char* name;
        std::function<void(TRecipient&)> change;
        QStringList tags;
    };
    // Each case changes one thing in a complete recipient, apart from the company, which needs its
    // type and its number together. The name record E stays in all of them. The document and the
    // address go together: a valid CPF without a CEP, or a good address with a wrong check digit,
    // leaves neither E03 nor E05. A person's number goes into E03, a company's into E02.
    const Case cases[] = {
        {"identified person", [](TRecipient&) {}, {"E", "E03", "E05"}},
        {"valid CPF without CEP", [](TRecipient& r) { r.Cep = "  "; }, {"E"}},
        {"all zeros", [](TRecipient& r) { r.CpfCnpj = "000.000.000-00"; }, {"E"}},
        {"wrong check digit", [](TRecipient& r) { r.CpfCnpj = "529.982.247-26"; }, {"E"}},
        {"no neighbourhood", [](TRecipient& r) { r.Bairro = ""; }, {"E"}},
        {"company",
         [](TRecipient& r) {
             r.TipoCliente = "JURÍDICA";
             r.CpfCnpj = "11.222.333/0001-81";
         },
         {"E", "E02", "E05"}},
    };
    for (const Case& c : cases) {
        TRecipient r = base;
        c.change(r);
        QStringList tags;
        for (const QString& l : RecipientLines(r)) tags << l.section('|', 0, 0);
        EXPECT_EQ(tags, c.tags) << c.name;
    }
    const QStringList lines = RecipientLines(base);
    // The name is upper-cased and loses its accents, the "|" is removed with both blanks around it
    // kept, and "&" is written as an entity. In the address below, the missing street number
    // becomes SN, the CEP keeps its digits alone, and the country 01058 loses its leading zero.
    EXPECT_EQ(lines[0], "E|JOSE  FILHOS &amp; CIA||||");
    EXPECT_EQ(lines[1], "E03|529.982.247-25|");
    EXPECT_EQ(lines[2], "E05|Rua A|SN||Centro|5103403||MT|78005000|1058|||");
}

TEST(NfceText, SmallRules)
{
    const QString sixtyOne = QString(61, 'a');
    // The limit is 60 characters, dots included: 61 letters are cut to 57 plus "...", while
    // exactly 60 stay whole. The flag in the last call replaces the text by a fixed one, which
    // keeps its accent although the ordinary texts lose theirs.
    EXPECT_EQ(NatOp(sixtyOne, false), QString(57, 'A') + "...");
    EXPECT_EQ(NatOp(QString(60, 'a'), false), QString(60, 'A'));
    EXPECT_EQ(NatOp("Venda de produção", false), "VENDA DE PRODUCAO");
    EXPECT_EQ(NatOp("Venda", true), QStringLiteral("999 ESTORNO DE NF-E NÃO CANCELADA NO PRAZO LEGAL"));

    EXPECT_EQ(IndPag(0, "À VISTA", true, 0), 2);
    EXPECT_EQ(IndPag(3, "À VISTA", false, 3), 0);
    EXPECT_EQ(IndPag(1, "A PRAZO", true, 1), 0);
    // This call and the next differ in the last argument alone, 1 against 0, and that turns the
    // result from 2 to 0. The payment text by itself does not settle it either: "À VISTA" gives 2
    // in the first call and 0 in the second.
    EXPECT_EQ(IndPag(2, "A PRAZO", false, 1), 2);
    EXPECT_EQ(IndPag(2, "A PRAZO", false, 0), 0);

    EXPECT_EQ(NfceNumber(120, 0), 121);
    // The count of refusals is added on top of the usual step: 120 + 2 + 1 = 123.
    EXPECT_EQ(NfceNumber(120, 2), 123);

    // An empty kind on the line is no obstacle when the product is a merchandise. A service is
    // excluded whichever side says so, the product in the third call or the line in the fourth,
    // and the two sides spell it differently, with and without the cedilla.
    EXPECT_TRUE(ItemCandidate("", "MERCADORIA", "10"));
    EXPECT_TRUE(ItemCandidate("PRODUTO", "KIT", "10"));
    EXPECT_FALSE(ItemCandidate("PRODUTO", "SERVIÇO", "10"));
    EXPECT_FALSE(ItemCandidate("SERVICO", "", "10"));
    EXPECT_FALSE(ItemCandidate("", "", " "));
    // Eight zeros count as no NCM, the same as an empty text. The first argument "S" switches the
    // check off; the seeded company has SEMNCM = 'N', so the check applies in the database tests.
    EXPECT_TRUE(NcmMissing("N", "00000000"));
    EXPECT_TRUE(NcmMissing("N", ""));
    EXPECT_FALSE(NcmMissing("S", ""));

    // The description loses "|" before the cut to 30; a missing unit is "UN".
    TItem item;
    // The order of the two steps shows in the result: with the five pipes removed first, "Pao" and
    // 27 letters fill the 30 places. Cutting first would spend five of the places on pipes and
    // leave 25 characters.
    item.nItem = 1;
    item.CodProduto = "7";
    item.Servico = "|||Pão||" + QString(40, 'x');
    item.Values = LineValues(1, 1, 0);
    item.Cst = "00";
    item.AliqDentro = 17;
    item.CustomerInState = true;
    const QStringList lines = ItemLines(item);
    const QStringList fields = lines[1].split('|');
    EXPECT_EQ(fields[3], "Pao" + QString(27, 'x'));
    EXPECT_EQ(fields[7], "UN");
    EXPECT_EQ(fields[4], "00000000");
    // One unit at 1,00 for a customer in the company's state takes the internal rate: 1,00 x 17% =
    // 0,17.
    EXPECT_EQ(lines.last(), "N02||00||1,00|17,00|0,17|");

    // The name carries the number and the time of day, with no date in it: 9:05:07 becomes
    // 09_05_07, padded with zeros.
    EXPECT_EQ(TextFileName("c:\\rivurudi\\txt\\", 121, rtl::EncodeDate(2026, 12, 18) + rtl::EncodeTime(9, 5, 7, 0)),
              "c:\\rivurudi\\txt\\NF-121-09_05_07.TXT");
}

TEST(NfceText, NextNumberAfterRefusalsOfTheNumber)
{
    struct Case {
        const char* name;
        int last, duplicidade, refused, next;
    };
    // The results follow the greater of the last authorised and the refused number, plus one: last
    // 5 and refused 7 give 8, last 7 and refused 6 give 8 too. Adding the count to a last number
    // that has itself moved on would skip a number. When the refused number is not known (0), the
    // count is all there is: 5 + 2 + 1 = 8.
    const Case cases[] = {
        {"no refusal", 5, 0, 0, 6},
        {"number used outside the database", 5, 1, 6, 7},
        {"twice", 5, 2, 7, 8},
        {"another register took the refused number", 6, 1, 6, 7},
        {"and the next one as well", 7, 1, 6, 8},
        {"refused number not known", 5, 2, 0, 8},
    };
    for (const Case& c : cases) {
        TNfceJob job;
        job.Duplicidade = c.duplicidade;
        job.Refused = c.refused;
        EXPECT_EQ(NextNfceNumber(c.last, job), c.next) << c.name;
    }
}

// ---- nfe.ini -------------------------------------------------------------------------------

TEST_F(FilaTest, FiscalModuleReadsNfeIniOnceAtCreation)
{
    const QString ini = work + "/nfe.ini";
    // The sections are written in lower case here and in mixed case further down, and both are
    // read. The ID loses its leading zeros on reading, and the token and the proxy password are
    // stored encrypted and handed on in plain text.
    WriteFile(ini, {"[webservice]", "UF=PR", "Ambiente=1", "[nfc-e]", "ID=000002",
                    "Token=" + rvd::EncryptSecret("CSC-SECRETO"), "[Proxy]", "Host=proxy.local",
                    "Pass=" + rvd::EncryptSecret("pw")});
    {
        TdmNFEF dm(work);
        // The environment is counted differently in the file and in the document: Ambiente=1 is
        // homologation, which the document writes as tpAmb 2, and Ambiente=0 is production.
        // AmbienteSet tells a 0 that was written from a key that is missing.
        EXPECT_TRUE(dm.Ini.AmbienteSet);
        EXPECT_EQ(dm.RvdNFe1->Configuracoes().WebServices().Ambiente(), dfe::taHomologacao);
        EXPECT_EQ(TpAmb(dm.Ini.Ambiente), 2);
        EXPECT_EQ(dm.Ini.IdCSC, "2");
        EXPECT_EQ(dm.Token, "CSC-SECRETO");
        EXPECT_EQ(dm.RvdNFe1->Configuracoes().Geral().CSC(), "CSC-SECRETO");
        EXPECT_EQ(dm.RvdNFe1->Configuracoes().WebServices().UF(), "PR");
        EXPECT_EQ(dm.RvdNFe1->Configuracoes().WebServices().ProxyPass(), "pw");
        // This and the next two checks concern settings that the file above does not contain, so
        // they hold for a station whatever its nfe.ini says about the rest.
        EXPECT_EQ(dm.RvdNFe1->Configuracoes().WebServices().Tentativas(), 15);
        EXPECT_EQ(dm.RvdNFe1->Configuracoes().WebServices().QuebradeLinha, "|");
        EXPECT_TRUE(dm.RvdNFe1->Configuracoes().Geral().ValidarDigest);
        // A later change of the file is not seen by the running module.
        WriteFile(ini, {"[WebService]", "Ambiente=0"});
        EXPECT_EQ(dm.RvdNFe1->Configuracoes().WebServices().Ambiente(), dfe::taHomologacao);
    }
    // Unusable values fall back: the state XX, which does not exist, becomes MT, and the empty ID
    // becomes 1. The environment is still taken from the file.
    WriteFile(ini, {"[WebService]", "UF=XX", "Ambiente=0", "[NFC-E]", "ID="});
    {
        TdmNFEF dm(work);
        EXPECT_TRUE(dm.Ini.AmbienteSet);
        EXPECT_EQ(dm.RvdNFe1->Configuracoes().WebServices().Ambiente(), dfe::taProducao);
        EXPECT_EQ(dm.RvdNFe1->Configuracoes().WebServices().UF(), "MT");
        EXPECT_EQ(dm.Ini.IdCSC, "1");
    }
    // A valid state does not make up for a missing environment. AmbienteSet stays false, exactly
    // as without a file, and a later test shows that nothing is issued then.
    WriteFile(ini, {"[WebService]", "UF=SP"});
    EXPECT_FALSE(TdmNFEF(work).Ini.AmbienteSet);
    QFile::remove(ini);
    const TdmNFEF none(work);
    EXPECT_FALSE(none.Ini.AmbienteSet);
    EXPECT_EQ(none.Ini.IdCSC, "1");
    EXPECT_EQ(none.RvdNFe1->Configuracoes().WebServices().UF(), "MT");
}

// ---- The issue on the database ---------------------------------------------------------------

namespace {

// The base of the database tests. A test writes nfe.ini, adds products, a sale and items, calls
// Open for the two modules and then Issue, and checks the result, the rows and the files. The
// database and the work folder last for the whole test, while Open may be called again to get
// fresh modules over them.
class NfceIssue : public FilaTest {
protected:
    void SetUp() override
    {
        FilaTest::SetUp();
        WriteConfig({"NR_CAIXA=3", "SERIE=1"});
        filatest::SeedNfceCompany(db->Database());
        // The four products cover the ways an item goes into the text: 101 is complete, with the
        // tax table 1; 102 is a service and stays out; 103 has no NCM and is declared as nothing;
        // 104 is a kit of the tax table 2 with no unit, a barcode that is not a valid one, and an
        // EX TIPI of one digit.
        Product(101, "MERCADORIA", "19052090", "7891234567895", "UN", 1);
        Product(102, "SERVIÇO", "", "", "UN", 1);
        Product(103, "MERCADORIA", "", "", "UN", 1);
        Product(104, "KIT", "21069090", "1111111111111", "", 2, "1");
    }

    void Product(int code, const QString& kind, const QString& ncm, const QString& barcode, const QString& unit,
                 int group, const QString& exTipi = QString())
    {
        // Empty arguments are stored as NULL, not as empty texts, so the tests cover columns that
        // were never filled in. The pack size is 1 and the fiscal stock 0, so a stock that has
        // moved shows the quantity itself.
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_TIPOITEM, NCM, COD_BARRAS, UNIDADE, CODIGO_GRUPO, "
             "EX_TIPI, QT_UND, QT_ESTOQUE_FISCAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, 0)",
             {code, "P" + QString::number(code), kind, ncm.isEmpty() ? NullText() : QVariant(ncm),
              barcode.isEmpty() ? NullText() : QVariant(barcode), unit.isEmpty() ? NullText() : QVariant(unit), group,
              exTipi.isEmpty() ? NullText() : QVariant(exTipi)});
    }

    void Sale(int sale, int customer = 7)
    {
        // The key 'OLD' and the model 55 are leftovers on purpose. After an issue they tell three
        // outcomes apart: replaced by the new key and 65, cleared to NULL, or not touched at all.
        // The NF 4321 returns in the access key as the document's code.
        Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, ENTRADA_SAIDA, FORMA_PAGAMENTO, NR_PARCELAS, DT_VENDA, "
             "VENDA_INF_FISCO, VENDA_CHAVE_REFERENCIADA, CHAVE, MODELO) VALUES (?, 4321, ?, 'SAÍDA', 'À VISTA', 1, "
             "'2026-12-18', 'Venda presencial | balcão', '51261211222333000181650010000001201000043217', 'OLD', 55)",
             {sale, customer});
    }

    void Item(int sale, int key, int product, double qty, double unit, double discount, const QString& text)
    {
        // The amounts are kept consistent: 2 at 10 with a discount of 1 gives a gross of 20 and 19
        // sold. The line's own UNIDADE stays unset, so the unit comes from the product unless a
        // test fills it in.
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, QTDE, VL_UNIT, VL_BRUTO, DESCONTO, "
             "VL_VENDIDO, SERVICO, COD_CFOP, TIPOVENDAITEM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '5102', 'PRODUTO')",
             {sale, key, product, qty, unit, qty * unit, discount, qty * unit - discount, text});
    }

    // The order matters: the connection comes before the rows, and the fiscal module reads nfe.ini
    // in its constructor, so a file written after this call has no effect until Open is called
    // again. A second call replaces both modules, and settings made by hand on the old ones are
    // lost.
    void Open()
    {
        dados = std::make_unique<TDadosF>(work);
        dados->Connect();
        dados->CodigoEmpresa = 1;
        dados->OpenCompany();
        dados->OpenStation();
        nfe = std::make_unique<TdmNFEF>(work);
    }

    // The message starts as "antes", so a test that finds it empty knows that the issue cleared
    // it. Both sale numbers of the data module are set, as for a queued job. The clock is the
    // fixed `now`, which makes the names of the text and error files predictable.
    TNfceIssued Issue(int sale, int duplicidade = 0)
    {
        dados->NotaFiscal = dados->TransmitirCupom = sale;
        message = "antes";
        job.Duplicidade = duplicidade;
        job.NotaFiscal = sale;
        return IssueQueuedNfce(*dados, *nfe, 1, sale, job, message, now);
    }

    // Writes the pair of rows the numbering reads: the sale with its number, series and model in
    // two sets of columns, and its CAD_NFE row. Despite the name, `transmitted` can make it a
    // pending one. The CAD_NFE key is 1000 + sale, so each call of a test needs another sale.
    void Authorised(int sale, const QString& emissor, const QVariant& serie, int modelo, int emissor2 = 0,
                    int serie2 = 0, int modelo2 = 0, int company = 1, const QString& transmitted = "SIM",
                    const QString& kind = "NFC-E")
    {
        Exec("INSERT INTO VENDA (NOTA_FISCAL, NF_EMISSOR, NOTA_SERIE, MODELO, NF_EMISSOR2, NOTA_SERIE2, MODELO2) "
             "VALUES (?, ?, ?, ?, ?, ?, ?)",
             {sale, emissor, serie, modelo, emissor2, serie2, modelo2});
        Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, COD_EMPRESA, NFE_TRANSMITIDA) "
             "VALUES (?, ?, ?, ?, ?)",
             {1000 + sale, sale, kind, company, transmitted});
    }

    void NfeIni(const QStringList& lines) { WriteFile(work + "/nfe.ini", lines); }

    std::unique_ptr<TDadosF> dados;
    std::unique_ptr<TdmNFEF> nfe;
    QString message;
    TNfceJob job;
    const rtl::TDateTime now = rtl::EncodeDate(2026, 12, 18) + rtl::EncodeTime(10, 20, 30, 0);
};

} // namespace

TEST_F(NfceIssue, NumberIsTheGreatestAuthorisedOfCompanySeriesAndModelPlusOne)
{
    Open();
    struct Step {
        const char* name;
        std::function<void()> rows;
        int last;
    };
    // The steps add up: each one leaves its rows for the next, and `last` is the number expected
    // for company 1 and series 1 after all rows so far. In the second step a comparison as text
    // would choose 99, because "9" sorts after "1".
    const Step steps[] = {
        {"none", [] {}, 0},
        {"120 and 99, compared as numbers",
         [&] {
             Authorised(1, "120", "1", 65);
             Authorised(2, "99", "1", 65);
         },
         120},
        {"other company, series, model, not transmitted, an NF-e row",
         [&] {
             Authorised(3, "200", "1", 65, 0, 0, 0, 2);
             Authorised(4, "300", "2", 65);
             Authorised(5, "400", "1", 55);
             Authorised(6, "500", "1", 65, 0, 0, 0, 1, "NÃO");
             Authorised(7, "600", "1", 65, 0, 0, 0, 1, "SIM", "NF-E");
             Authorised(8, "0", "9", 65, 700, 1, 55);
             Authorised(9, "0", "9", 65, 800, 2, 65);
         },
         120},
        {"the sale's second document columns", [&] { Authorised(10, "0", "9", 65, 130, 1, 65); }, 130},
        {"series written with zeros and blanks; pending numbers above, one without a number",
         [&] {
             Authorised(11, "125", "001", 65);
             Authorised(12, "126", " 1", 65);
             Authorised(13, "140", "1", 65, 0, 0, 0, 1, "NÃO");
             Authorised(14, "150", "1", 65, 0, 0, 0, 1, "NÃO");
             Exec("INSERT INTO VENDA (NOTA_FISCAL, NOTA_SERIE, MODELO) VALUES (15, '1', 65)");
             Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, COD_EMPRESA, NFE_TRANSMITIDA) "
                  "VALUES (1015, 15, 'NFC-E', 1, 'SIM')");
         },
         130},
        {"a number above the second column's", [&] { Authorised(16, "131", "001", 65); }, 131},
    };
    // What the number was read with before the index: every authorised NFC-e of the company.
    const QString scan =
        QStringLiteral("select (select coalesce(max(id),0) as sequencia from ("
                       "select max(cast(venda.nf_emissor as integer)) as id from cad_nfe "
                       "left join venda on (cad_nfe.venda_notafiscal=venda.nota_fiscal) "
                       "where cad_nfe.nfe_modelo='NFC-E' and cad_nfe.nfe_transmitida='SIM' "
                       "and venda.nota_serie=cast(? as integer) and venda.modelo='65' and cad_nfe.cod_empresa=? "
                       "union all "
                       "select max(venda.nf_emissor2) as id from cad_nfe "
                       "left join venda on (cad_nfe.venda_notafiscal=venda.nota_fiscal) "
                       "where cad_nfe.nfe_modelo='NFC-E' and cad_nfe.nfe_transmitida='SIM' "
                       "and venda.nota_serie2=cast(? as integer) and venda.modelo2='65' and cad_nfe.cod_empresa=?"
                       ")) as sequencia from rdb$database");
    for (const Step& s : steps) {
        s.rows();
        EXPECT_EQ(LastAuthorisedNumber(*dados, 1, 1), s.last) << s.name;
        // Besides the expected number, the result is compared with the long query for two
        // companies and three series after each step. This covers combinations without any row,
        // which must give 0, and numbers that belong to other series, such as the 800 of series 2.
        for (const int company : {1, 2})
            for (const int serie : {1, 2, 9})
                EXPECT_EQ(LastAuthorisedNumber(*dados, company, serie),
                          dados->Dados->QueryValue(scan, {serie, company, serie, company}).toInt())
                    << s.name << " company " << company << " series " << serie;
    }
    NfeIni({"[WebService]", "Ambiente=1"});
    // Opened a second time because nfe.ini was written after the first Open, and the first fiscal
    // module does not know the environment.
    Open();
    Sale(50);
    Item(50, 1, 101, 1, 5, 0, "Pão");
    EXPECT_EQ(Issue(50).Number, 132);
    // The first issue used 132 but was not authorised, so the greatest authorised number is still
    // 131, and the count of 2 gives 131 + 2 + 1 = 134. A number counts as taken once its document
    // is authorised, not when it is written into a text.
    EXPECT_EQ(Issue(50, 2).Number, 134);
    // The number takes nine digits of the 44-digit key, after 25 others: state 2, year and month
    // 4, CNPJ 14, model 2 and series 3.
    EXPECT_EQ(Value("SELECT CHAVE FROM VENDA WHERE NOTA_FISCAL = 50").toString().mid(25, 9), "000000134");
}

TEST_F(NfceIssue, TheWholeTextOfASaleAndTheModelReadBackFromIt)
{
    NfeIni({"[WebService]", "Ambiente=1", "UF=MT"});
    Sale(500);
    Item(500, 1, 101, 2, 10, 1, "Pão de queijo | tradicional grande especial");
    Item(500, 2, 102, 1, 30, 0, "Entrega");
    Item(500, 3, 103, 1, 4, 0, "Sem NCM");
    Item(500, 4, 104, 1, 15, 0, "Cesta café");
    // Opened after nfe.ini, the sale and its items are in place. Of the four items, the first and
    // the fourth reach the document.
    Open();
    const TNfceIssued issued = Issue(500);
    ASSERT_TRUE(issued.Document);
    EXPECT_TRUE(issued.Loaded);
    EXPECT_EQ(issued.Number, 1);

    const QString golden = QStringLiteral(FILA_TEST_DATA) + "/nfce_venda500.txt";
    // The text is compared line by line with a stored file, so a change of any field, even an
    // intended one, needs that file changed too. The fixed clock and the fixed NF keep the key and
    // the dates the same on each run. On a difference the whole text is printed.
    const QStringList lines = rtl::LoadFromFile(issued.TextFile);
    EXPECT_EQ(lines, rtl::LoadFromFile(golden)) << lines.join("\n").toStdString();
    EXPECT_TRUE(issued.TextFile.endsWith("/nfe/txt/NF-1-10_20_30.TXT", Qt::CaseInsensitive))
        << issued.TextFile.toStdString();

    // The sale keeps its key; the items their declared values; the service is untouched and the
    // item without NCM declared as nothing.
    EXPECT_EQ(Value("SELECT CHAVE || '/' || MODELO FROM VENDA WHERE NOTA_FISCAL = 500").toString(),
              issued.Chave + "/65");
    // COALESCE to -1 tells a column that was never written from one written as 0: the service
    // shows -1 throughout, while the item without NCM shows zeros, which were stored for it.
    EXPECT_EQ(Value("SELECT LIST(COD_VENDAITEM || ':' || CAST(COALESCE(QT_FISCAL, -1) AS DECIMAL(9,2)) || '/' || "
                    "CAST(COALESCE(VENDAITEM_QT_TRANSMITIDA, -1) AS DECIMAL(9,2)) || '/' || "
                    "CAST(COALESCE(VENDAITEM_BRUTO_TRANSMITIDO, -1) AS DECIMAL(9,2)) || '/' || "
                    "CAST(COALESCE(VENDAITEM_DESC_TRANSMITIDO, -1) AS DECIMAL(9,2)), ' ') FROM (SELECT * FROM "
                    "VENDAITEM WHERE NOTA_FISCAL = 500 "
                    "ORDER BY COD_VENDAITEM)")
                  .toString(),
              "1:2.00/2.00/20.00/1.00 2:-1.00/-1.00/-1.00/-1.00 3:0.00/0.00/0.00/0.00 4:1.00/1.00/15.00/0.00");

    // Every line kind reaches the model.
    ASSERT_EQ(nfe->RvdNFe1->NotasFiscais().Count(), 1);
    EXPECT_EQ(FuncoesU::OnlyDigits(nfe->RvdNFe1->NotasFiscais().Items(0).NFe().infNFe.ID), issued.Chave);

    // This station has no certificate: the signature fails, the row and the error file say so.
    EXPECT_TRUE(message.startsWith("FILA - FALHA AO VALIDAR: ")) << message.toStdString();
    EXPECT_FALSE(issued.Validated);
    EXPECT_FALSE(issued.Sent);
    // The row exists although nothing was sent, which is how the failure stays visible on the
    // sale. The path is an empty text here and not NULL, which would show as "-" between the
    // slashes.
    EXPECT_EQ(
        Value("SELECT NFE_MODELO || '/' || NFE_VALIDADA || '/' || NFE_ASSINADA || '/' || NFE_TRANSMITIDA || '/' || "
              "COALESCE(NFE_CAMINHO, '-') || '/' || LEFT(NFE_ERRO, 7) FROM CAD_NFE WHERE VENDA_NOTAFISCAL = 500")
            .toString(),
        QStringLiteral("NFC-E/NÃO/NÃO/NÃO//FILA - "));
    // The number went to no document: the sale keeps none, and the next document takes it.
    EXPECT_EQ(Value("SELECT COALESCE(NF_EMISSOR, '-') || '/' || NOTA_SERIE || '/' || STATUS_NOTA FROM VENDA WHERE "
                    "NOTA_FISCAL = 500")
                  .toString(),
              "-/1/PENDENTE");
    // The name is made of the day and the time of the fixed clock, 18/12/2026 10:20:30. One file
    // is expected, so the failure is logged once.
    ASSERT_EQ(ErrorFiles(), QStringList{"FILA 18122026-102030.txt"});
    const QStringList errorLines = rtl::LoadFromFile(win::MapPath("c:\\rivurudi\\erros\\FILA 18122026-102030.txt"));
    ASSERT_EQ(errorLines.size(), 1);
    EXPECT_TRUE(errorLines[0].startsWith("FILA - FALHA AO VALIDAR: "));
    EXPECT_TRUE(QFile::exists(win::MapPath("c:\\rivurudi\\mirav\\nfe\\NFCE-NFCE-1_10-20-30.XML")));
    // From here on the model comes from the text file alone, through a new reader, and not from
    // the fiscal component, which may have corrected its own copy after loading.
    const auto read = ReadBack(issued.TextFile);
    const nfe::TNFe& m = *read;
    EXPECT_EQ(FuncoesU::OnlyDigits(m.infNFe.ID), issued.Chave);
    EXPECT_EQ(m.Ide.cUF, 51);
    EXPECT_EQ(m.Ide.cNF, 4321); // the sale's NF, the 8 digits before the check digit
    EXPECT_EQ(m.Ide.cDV, issued.Chave.right(1).toInt());
    EXPECT_EQ(m.Ide.natOp, "VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS");
    EXPECT_EQ(m.Ide.modelo, 65);
    EXPECT_EQ(m.Ide.serie, 1);
    EXPECT_EQ(m.Ide.nNF, 1);
    EXPECT_EQ(m.Ide.dEmi, rtl::EncodeDate(2026, 12, 18));
    EXPECT_EQ(m.Ide.cMunFG, 5103403);
    EXPECT_EQ(m.Ide.tpAmb, dfe::taHomologacao);
    ASSERT_EQ(m.Ide.NFref.Count(), 1);
    EXPECT_EQ(m.Ide.NFref.Items(0).refNFe, "51261211222333000181650010000001201000043217");
    // The CNPJ keeps its punctuation in the text, while the IE below is reduced to its digits:
    // 13.345.678-9 becomes 133456789.
    EXPECT_EQ(m.Emit.CNPJCPF, "11.222.333/0001-81");
    EXPECT_EQ(m.Emit.xNome, "Padaria Sao Joao Ltda");
    EXPECT_EQ(m.Emit.xFant, "Pao & Cia");
    EXPECT_EQ(m.Emit.IE, "133456789");
    EXPECT_EQ(m.Emit.CRT, dfe::crtSimplesNacional);
    // The seeded street number is 120A; the letter is dropped.
    EXPECT_EQ(m.Emit.EnderEmit.nro, "120");
    EXPECT_EQ(m.Emit.EnderEmit.cMun, 5103403);
    EXPECT_EQ(m.Emit.EnderEmit.CEP, 78005000);
    EXPECT_EQ(m.Dest.xNome, "JOSE DA SILVA  FILHOS & CIA");
    EXPECT_EQ(m.Dest.CNPJCPF, "529.982.247-25");
    EXPECT_EQ(m.Dest.EnderDest.xMun, "SAO PAULO");
    EXPECT_EQ(m.Dest.EnderDest.UF, "SP");
    EXPECT_EQ(m.Dest.EnderDest.fone, "11988887777");
    ASSERT_EQ(m.Det.Count(), 2);
    const nfe::TProd& p1 = m.Det.Items(0).Prod;
    // The position in the document counts from 1 and is separate from cProd, the code of the
    // product in the register.
    EXPECT_EQ(p1.nItem, 1);
    EXPECT_EQ(p1.cProd, "101");
    EXPECT_EQ(p1.cEAN, "7891234567895");
    // The pipe goes and its two blanks stay, then the text is cut at 30 characters: "Pao de
    // queijo" (13), two blanks, "tradicional" (11) and " gra" (4).
    EXPECT_EQ(p1.xProd, "Pao de queijo  tradicional gra");
    EXPECT_EQ(p1.CFOP, "5102");
    EXPECT_EQ(p1.qCom, rtl::Currency(2));
    EXPECT_DOUBLE_EQ(p1.vUnCom, 10);
    EXPECT_EQ(p1.vProd, rtl::Currency(20));
    EXPECT_EQ(p1.vDesc, rtl::Currency(1));
    const nfe::TProd& p2 = m.Det.Items(1).Prod;
    // The kit's barcode of thirteen ones is no valid EAN-13: its first twelve digits weigh 6 x 1 +
    // 6 x 3 = 24, which asks for the check digit 6. The document therefore says SEM GTIN. The
    // missing unit became UN, and the EX TIPI 1 got a second digit.
    EXPECT_EQ(p2.cEAN, "SEM GTIN");
    EXPECT_EQ(p2.uCom, "UN");
    EXPECT_EQ(p2.EXTIPI, "01");
    EXPECT_EQ(m.Det.Items(0).Imposto.vTotTrib, rtl::Currency(3.69));
    EXPECT_EQ(m.Det.Items(0).Imposto.ICMS.CSOSN, dfe::csosn102);
    EXPECT_EQ(m.Det.Items(1).Imposto.ICMS.CSOSN, dfe::csosn500);
    EXPECT_EQ(m.Det.Items(1).Imposto.ICMS.orig, dfe::oeEstrangeiraAdquiridaBrasil);
    // Only the declared items count: 20 + 15 = 35, less the discount of 1, gives 34. The service
    // of 30 and the item of 4 without NCM are in none of the totals.
    EXPECT_EQ(m.Total.ICMSTot.vProd, rtl::Currency(35));
    EXPECT_EQ(m.Total.ICMSTot.vDesc, rtl::Currency(1));
    EXPECT_EQ(m.Total.ICMSTot.vNF, rtl::Currency(34));
    EXPECT_EQ(m.Total.ICMSTot.vTotTrib, rtl::Currency(6.46));
    ASSERT_EQ(m.InfAdic.obsFisco.Count(), 1);
    EXPECT_EQ(m.InfAdic.obsFisco.Items(0).xCampo, "JUSTIFICATIVA");
    // The pipe is removed from the sale's note, but its accent stays, unlike in the names and
    // descriptions above.
    EXPECT_EQ(m.InfAdic.obsFisco.Items(0).xTexto, QStringLiteral("Venda presencial  balcão"));
}

// A service and an item without NCM leave nothing to declare. This is an ordinary outcome and not
// a failure: the message is empty, although it started as "antes", and no CAD_NFE row is left.
TEST_F(NfceIssue, ASaleWithoutAFiscalItemIssuesNothing)
{
    NfeIni({"[WebService]", "Ambiente=0"});
    Sale(600);
    Item(600, 1, 102, 1, 30, 0, "Entrega");
    Item(600, 2, 103, 1, 4, 0, "Sem NCM");
    Open();
    const TNfceIssued issued = Issue(600);
    EXPECT_FALSE(issued.Document);
    EXPECT_EQ(message, "");
    // Both columns are NULL now, although the sale started with 'OLD' and 55: the issue takes the
    // key back from a sale that got no document.
    EXPECT_EQ(Value("SELECT COALESCE(CHAVE, '-') || '/' || COALESCE(MODELO, -1) FROM VENDA WHERE NOTA_FISCAL = 600")
                  .toString(),
              "-/-1");
    // The module has no current sale any more; -1 stands for none in both fields.
    EXPECT_EQ(dados->NFEVenda, -1);
    EXPECT_EQ(dados->NotaFiscal, -1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_NFE WHERE VENDA_NOTAFISCAL = 600").toInt(), 0);
}

TEST_F(NfceIssue, WithoutTheEnvironmentInNfeIniNothingIsIssued)
{
    Sale(700);
    Item(700, 1, 101, 1, 5, 0, "Pão");
    // Two ways to have no environment: no nfe.ini at all, and one that names only the state.
    // Neither may fall back to production or homologation, because a document would then go out
    // under an environment nobody chose.
    for (const QStringList& ini : {QStringList{}, QStringList{"[WebService]", "UF=MT"}}) {
        QFile::remove(work + "/nfe.ini");
        if (!ini.isEmpty()) NfeIni(ini);
        // Emptied before each pass, so the one error text counted below belongs to this pass.
        QDir(win::MapPath("c:\\rivurudi\\erros")).removeRecursively();
        Open();
        const TNfceIssued issued = Issue(700);
        EXPECT_FALSE(issued.Document);
        EXPECT_EQ(message, kNoAmbienteMessage);
        EXPECT_EQ(ErrorTexts().size(), 1);
        EXPECT_TRUE(ErrorTexts().value(0).startsWith(kNoAmbienteMessage));
        // The key is still 'OLD' and the item has no declared quantity: the refusal comes before
        // the sale is touched. Compare the sale without a fiscal item, whose key is cleared.
        EXPECT_EQ(Value("SELECT CHAVE FROM VENDA WHERE NOTA_FISCAL = 700").toString(), "OLD");
        EXPECT_EQ(Value("SELECT COALESCE(QT_FISCAL, -1) FROM VENDAITEM WHERE NOTA_FISCAL = 700").toDouble(), -1);
    }
}

TEST_F(NfceIssue, TheOtherLineKindsReachTheModel)
{
    NfeIni({"[WebService]", "Ambiente=0"});
    Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, TIPO_CLIENTE, CPF_CNPJ, ENDERECO_RESIDENCIAL, "
         "BAIRRO_RESIDENCIAL, COD_IBGE, CEP_RESIDENCIAL, CLI_SUBSTITUTO) VALUES (8, 'Mercado Bom Preço', 'JURÍDICA', "
         "'12.345.678/0001-95', 'Rua B', 'Porto', '5103403', '78000-000', 'S')");
    Exec("INSERT INTO IMPOSTOS (COD_IMPOSTOS, ORIGEM, CSOSN, CST, ALIQ_DENTRO, ALIQ_FORA, IMPOSTOS_MODBC) VALUES "
         "(3, '0', '101', '', 17, 12, '3')");
    Exec("INSERT INTO IMPOSTOS (COD_IMPOSTOS, ORIGEM, CSOSN, CST, ALIQ_DENTRO, ALIQ_FORA, IMPOSTOS_MODBC, "
         "IMPOSTOS_MODBCST) VALUES (4, '0', '', '90', 17, 12, '3', '4')");
    Exec("INSERT INTO IMPOSTOS (COD_IMPOSTOS, ORIGEM, CSOSN, CST, ALIQ_DENTRO) VALUES (5, '0', '', '60', 17)");
    Exec("INSERT INTO IMPOSTOS (COD_IMPOSTOS, ORIGEM, CSOSN, CST, ALIQ_DENTRO, ALIQ_FORA) VALUES (6, '0', '', '00', 0, "
         "0)");
    Exec("INSERT INTO IMPOSTOS (COD_IMPOSTOS, ORIGEM, CSOSN, CST, ALIQ_DENTRO, ALIQ_FORA, IMPOSTOS_MODBC) VALUES "
         "(7, '0', '', ' 00 ', 18, 12, '3')");
    Exec("INSERT INTO IMPOSTOS (COD_IMPOSTOS, ORIGEM, CSOSN) VALUES (8, '0', '400')");
    // One number ties the rows together: the tax table g belongs to the group 10 + g and the
    // product 200 + g. The tables 1 and 2 are taken by the seeded company.
    const int groups[] = {3, 4, 5, 6, 7, 8};
    for (int g : groups) {
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, COD_IMPOSTOS) VALUES (?, ?, ?)",
             {10 + g, "G" + QString::number(g), g});
        Product(200 + g, "MERCADORIA", "19052090", "", "UN", 10 + g);
    }
    Sale(800, 8);
    int key = 0;
    // The table 7 comes last on purpose. It has a CST and no CSOSN, and the totals checked at the
    // end depend on what the last item's table holds. Putting the table 8 last would change what
    // is tested.
    for (int g : {3, 4, 5, 6, 8, 7}) Item(800, ++key, 200 + g, 1, 100, 0, "Item " + QString::number(g));
    Open();
    const TNfceIssued issued = Issue(800);
    ASSERT_TRUE(issued.Loaded);
    QStringList tags;
    for (const QString& l : rtl::LoadFromFile(issued.TextFile)) tags << l.section('|', 0, 0);
    // The filter keeps the recipient, ICMS and IPI records. The N records follow the order of the
    // items: N10c for CSOSN 101, N10 for CST 90, N08 for 60, N02 for 00, N10d for the 400 turned
    // into 202, and N02 again.
    EXPECT_EQ(tags.filter(QRegularExpression("^(E\\d*|N\\d.*|O\\d*)$")),
              (QStringList{"E", "E02", "E05", "N10c", "N10", "N08", "N02", "O", "N10d", "N02"}));

    const auto read = ReadBack(issued.TextFile);
    const nfe::TNFe& m = *read;
    EXPECT_EQ(m.Ide.tpAmb, dfe::taProducao);
    EXPECT_EQ(m.Dest.CNPJCPF, "12.345.678/0001-95");
    ASSERT_EQ(m.Det.Count(), 6);
    const nfe::TICMS& sn101 = m.Det.Items(0).Imposto.ICMS;
    EXPECT_EQ(sn101.CSOSN, dfe::csosn101);
    // The rate of the credit is the company's own, stored as '2,5' with a decimal comma; on an
    // item of 100 it gives 2.50.
    EXPECT_EQ(sn101.pCredSN, rtl::Currency(2.5));
    EXPECT_EQ(sn101.vCredICMSSN, rtl::Currency(2.5));
    EXPECT_EQ(m.Det.Items(1).Imposto.ICMS.CST, dfe::cst90);
    EXPECT_EQ(m.Det.Items(2).Imposto.ICMS.CST, dfe::cst60);
    EXPECT_EQ(m.Det.Items(3).Imposto.ICMS.CST, dfe::cst00);
    EXPECT_EQ(m.Det.Items(3).Imposto.ICMS.vICMS, rtl::Currency());
    // A substitute customer turns the other CSOSN into 202.
    EXPECT_EQ(m.Det.Items(4).Imposto.ICMS.CSOSN, dfe::csosn202);
    // The customer is in the company's state: the internal rate.
    const nfe::TICMS& n02 = m.Det.Items(5).Imposto.ICMS;
    // The table stores its CST as ' 00 ' with blanks around it and is still handled as 00. The
    // internal rate 18 applies, not the 12 for other states: 100 x 18% = 18.
    EXPECT_EQ(n02.vBC, rtl::Currency(100));
    EXPECT_EQ(n02.pICMS, rtl::Currency(18));
    EXPECT_EQ(n02.vICMS, rtl::Currency(18));
    // The last table has no CSOSN: the totals carry the rate's ICMS of every item without a CSOSN,
    // the 90 and 60 ones too (17 + 17 + 18 on 300,00), whatever their lines say.
    EXPECT_EQ(m.Total.ICMSTot.vBC, rtl::Currency(300));
    // The item of table 6 has CST 00 at a rate of 0 and adds neither ICMS nor base, which is why
    // the base is 300 and not 400. The document's total of 600 is the six items of 100, with no
    // ICMS added on top.
    EXPECT_EQ(m.Total.ICMSTot.vICMS, rtl::Currency(52));
    EXPECT_EQ(m.Total.ICMSTot.vNF, rtl::Currency(600));
}

// What each line's text takes from the registers, at a station that declares only the fiscal
// stock: a boxed product on a line of no unit, cut to its 60 units in boxes of 12; a product by
// the kilogram on a line of its own unit; a line cancelled at 0 left out. A sale of no line at
// all still writes its header and recipient.
TEST_F(NfceIssue, EachLinesTextAsItsProductIsRegistered)
{
    NfeIni({"[WebService]", "Ambiente=0"});
    // Switches both stations to declaring no more than the fiscal stock. It must come before Open,
    // which reads the station's row.
    Exec("UPDATE CAD_ECF SET ECF_SOFISCAL = 'S'");
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_TIPOITEM, NCM, COD_BARRAS, UNIDADE, CODIGO_GRUPO, "
         "QT_UND, QT_ESTOQUE_FISCAL) VALUES (301, 'LEITE', 'MERCADORIA', '04012010', '7891000100103', 'CX', 1, 12, "
         "60)");
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_TIPOITEM, NCM, UNIDADE, CODIGO_GRUPO, "
         "QT_ESTOQUE_FISCAL) VALUES (302, 'QUEIJO', 'MERCADORIA', '04069000', 'KG', 1, 3.5)");
    Sale(900);
    // The stock is in units and the line in boxes: 60 / 12 = 5 boxes, so 5 of the 8 are declared,
    // 5 x 60 = 300. The customer's registered CPF does not lift the cut here; the CPF that does is
    // the one of the sale, which this sale lacks.
    Item(900, 1, 301, 8, 60, 0, "Leite cx 12");
    Item(900, 2, 302, 2, 40, 0, "Queijo minas");
    Item(900, 3, 301, 1, 60, 0, "Leite cancelado em zero");
    // The unit on the line wins over the KG of the product. The stock of 3.5 covers the 2 sold, so
    // this line is declared in full, 2 x 40 = 80.
    Exec("UPDATE VENDAITEM SET UNIDADE = 'PC' WHERE NOTA_FISCAL = 900 AND COD_VENDAITEM = 2");
    // A 0 in this column marks the line as cancelled just as a quantity would; a line that was not
    // cancelled has NULL.
    Exec("UPDATE VENDAITEM SET QTDECANCELADA = 0 WHERE NOTA_FISCAL = 900 AND COD_VENDAITEM = 3");
    Open();
    const TNfceIssued issued = Issue(900);
    ASSERT_TRUE(issued.Loaded);
    const QStringList text = rtl::LoadFromFile(issued.TextFile);
    EXPECT_EQ(text.filter(QRegularExpression("^(B|I)\\|")),
              (QStringList{"B|51|00004321|VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS|0|65|1|1|2026-12-18|||1|5103403|1|"
                           "1|0|1|1|0|3.1|||",
                           "I|301|7891000100103|Leite cx 12|04012010||5102|CX|5,0000|60,0000000000|300,00|"
                           "7891000100103|CX|5,0000|60,0000000000|||||1||||",
                           "I|302|SEM GTIN|Queijo minas|04069000||5102|PC|2,0000|40,0000000000|80,00|SEM GTIN|PC|"
                           "2,0000|40,0000000000|||||1||||"}))
        << text.join("\n").toStdString();

    Sale(901);
    Open();
    const TNfceIssued none = Issue(901);
    // The text file exists although there is no document, because the header and the recipient are
    // written before it is known that no item follows. The operation in the B record is empty:
    // without an item there is no CFOP to take it from.
    EXPECT_FALSE(none.Document);
    EXPECT_EQ(rtl::LoadFromFile(none.TextFile).filter(QRegularExpression("^(B|E\\d*)\\|")),
              (QStringList{"B|51|00004321||0|65|1|1|2026-12-18|||1|5103403|1|1|0|1|1|0|3.1|||",
                           "E|JOSE DA SILVA  FILHOS &amp; CIA|||jose@exemplo.com.br|", "E03|529.982.247-25|",
                           "E05|Av. Paulista|1000|Apto 5|Bela Vista|3550308|SAO PAULO|SP|01310100|1058|BRASIL|"
                           "11988887777|"}))
        << rtl::LoadFromFile(none.TextFile).join("\n").toStdString();
}

// A product of a pack size of 0 declares its fiscal stock as stored, as the note builder reads
// it; the job used to stop on the division.
TEST_F(NfceIssue, AProductOfNoPackSizeDeclaresItsFiscalStockAsStored)
{
    NfeIni({"[WebService]", "Ambiente=0"});
    Exec("UPDATE CAD_ECF SET ECF_SOFISCAL = 'S'");
    // With a pack size of 0 the stock of 2 is not divided and counts as 2 of the line's unit, so
    // the 5 sold are cut to 2, and 2 x 9 = 18.
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_TIPOITEM, NCM, UNIDADE, CODIGO_GRUPO, QT_UND, "
         "QT_ESTOQUE_FISCAL) VALUES (303, 'OVOS', 'MERCADORIA', '04072100', 'DZ', 1, 0, 2)");
    Sale(902);
    Item(902, 1, 303, 5, 9, 0, "Ovos dz");
    Open();
    const TNfceIssued issued = Issue(902);
    ASSERT_TRUE(issued.Loaded);
    EXPECT_EQ(rtl::LoadFromFile(issued.TextFile).filter(QRegularExpression("^I\\|")),
              (QStringList{"I|303|SEM GTIN|Ovos dz|04072100||5102|DZ|2,0000|9,0000000000|18,00|SEM GTIN|DZ|2,0000|"
                           "9,0000000000|||||1||||"}));
}

TEST_F(NfceIssue, TheAuthoritysAnswersAreRecorded)
{
    NfeIni({"[WebService]", "Ambiente=1"});
    // The flag lets sales under this CFOP move the fiscal stock; without it the check for -2
    // further down would find 0.
    Exec("UPDATE CFOP SET CFOP_ESTOQUE_FISCAL_SN = 'S' WHERE COD_CFOP = '5102'");
    for (int sale : {901, 902, 903, 904}) {
        Sale(sale);
        Item(sale, 1, 101, 2, 10, 0, "Pão");
    }
    Exec("UPDATE VENDA SET BO_ORCAMENTO = 'N'");
    Open();
    // Plays one job to its end without a server: the issue runs as far as it can without a
    // certificate, then RecordOutcome is called with an outcome chosen by the test. It gets a copy
    // of the result, so the value handed back is still what Issue gave. The count defaults to 2,
    // which makes the first number 0 + 2 + 1 = 3.
    auto answer = [&](int sale, TOutcome outcome, const QString& failure, int duplicidade = 2) {
        const TNfceIssued issued = Issue(sale, duplicidade);
        EXPECT_TRUE(issued.Document);
        TNfceIssued out = issued;
        nfe::TNFe& m = nfe->RvdNFe1->NotasFiscais().Items(0).NFe();
        // Fills in by hand what an accepted transmission leaves in the model: the protocol, the
        // time of receipt, the QR text and the name of the saved file. The other outcomes leave
        // them as the issue did.
        if (outcome == TOutcome::Authorised) {
            m.procNFe.nProt = "151260000000001";
            m.procNFe.dhRecbto = rtl::EncodeDate(2026, 12, 18) + rtl::EncodeTime(10, 21, 5, 0);
            m.infNFeSupl.qrCode = "https://qr.example/?p=" + issued.Chave;
            nfe->RvdNFe1->NotasFiscais().Items(0).NomeArq =
                win::MapPath("c:\\rivurudi\\mirav\\nfe\\" + issued.Chave + "-nfe.xml");
        }
        RecordOutcome(*dados, *nfe, sale, job, out, outcome, failure, message, now);
        return issued;
    };
    auto row = [&](int sale) {
        return Value(
                   "SELECT NFE_TRANSMITIDA || '|' || COALESCE(NFE_CAMINHO, '-') || '|' || COALESCE(NFE_PROTOCOLO, '-') "
                   "|| '|' || COALESCE(NFE_RECIBO, '-') || '|' || COALESCE(NFE_ERRO, '-') FROM CAD_NFE WHERE "
                   "VENDA_NOTAFISCAL = ?",
                   {sale})
            .toString();
    };
    auto saleColumns = [&](int sale) {
        return Value("SELECT COALESCE(NFE_TRANSMITIDA, '-') || '|' || COALESCE(STATUS_NOTA, '-') || '|' || "
                     "COALESCE(NF_EMISSOR, '-') || '|' || COALESCE(CHAVE, '-') FROM VENDA WHERE NOTA_FISCAL = ?",
                     {sale})
            .toString();
    };

    // Authorised: the row, the sale, the fiscal stock, the counter back to 0.
    const TNfceIssued a = answer(901, TOutcome::Authorised, "");
    // The stored time is 10:21:05, the authority's time of receipt, and not the 10:20:30 of the
    // station's clock.
    EXPECT_EQ(row(901), "SIM|" + win::MapPath("c:\\rivurudi\\mirav\\nfe\\" + a.Chave + "-nfe.xml") +
                            "|151260000000001|18/12/2026 10:21:05|TRANSMITIDA COM SUCESSO");
    EXPECT_EQ(Value("SELECT NFE_QRCODE FROM CAD_NFE WHERE VENDA_NOTAFISCAL = 901").toString(),
              "https://qr.example/?p=" + a.Chave);
    EXPECT_EQ(saleColumns(901), "S|EMITIDA|3|" + a.Chave);
    // The product started at 0, so two sold leave -2: the fiscal stock may go below zero.
    EXPECT_EQ(Value("SELECT CAST(QT_ESTOQUE_FISCAL AS INTEGER) FROM PRODUTOS WHERE COD_PRODUTO = 101").toInt(), -2);
    EXPECT_EQ(job.Duplicidade, 0);
    // Issued again, the authorised sale gives nothing.
    EXPECT_FALSE(Issue(901).Document);
    // The second attempt is stopped by the authorised row of the sale: the message says so, and
    // the count below shows that no second row was added.
    EXPECT_EQ(message, kAlreadyAuthorised);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_NFE WHERE VENDA_NOTAFISCAL = 901").toInt(), 1);

    // A used number: the row says so, the sale loses its key and number, the job is queued again
    // and its retry is numbered one higher.
    const int before = Value("SELECT COUNT(*) FROM CAD_FILA").toInt();
    // The job queued again must copy this kind, as the "902/E/3" below shows together with the
    // sale and the register.
    job.Tipo = "E";
    const TNfceIssued d = answer(902, TOutcome::Retry, "Rejeicao: Duplicidade de NF-e", 0);
    // The greatest authorised number is the 3 of sale 901, and this sale asks for 4. When 4 is
    // refused as used, the retry below takes 5, although 3 is still the greatest authorised one.
    EXPECT_EQ(d.Number, 4);
    // (The path went with the signature's failure on this station without a certificate.)
    EXPECT_EQ(row(902), QStringLiteral("NÃO||-|-|REJEICAO: DUPLICIDADE DE NF-E"));
    // All three columns are NULL, not empty texts. Taking back the number and the key is what lets
    // the retry build new ones.
    EXPECT_EQ(saleColumns(902), "-|PENDENTE|-|-");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_FILA").toInt(), before + 1);
    EXPECT_EQ(Value("SELECT FIRST 1 FILA_NOTAFISCAL || '/' || FILA_TIPO || '/' || ECF_NRCAIXA FROM CAD_FILA ORDER BY "
                    "FILA_CODIGO DESC")
                  .toString(),
              "902/E/3");
    EXPECT_EQ(job.Duplicidade, 1);
    EXPECT_EQ(Issue(902, job.Duplicidade).Number, 5);

    // Another refusal: upper-cased, no path, no job.
    answer(903, TOutcome::Refused, "Rejeicao: IE do emitente nao cadastrada", 0);
    EXPECT_EQ(row(903), QStringLiteral("NÃO||-|-|REJEICAO: IE DO EMITENTE NAO CADASTRADA"));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_FILA").toInt(), before + 1);

    // Sent without a protocol and without a failure: the row stays and says so.
    answer(904, TOutcome::NoProtocol, "", 0);
    // With no failure text to record, the row would say nothing about why it is not authorised, so
    // a text of its own is stored. The sale stays pending, and its CAD_NFE row is kept.
    EXPECT_TRUE(row(904).startsWith(QStringLiteral("NÃO|")));
    EXPECT_TRUE(row(904).endsWith(QStringLiteral("|SEM PROTOCOLO DE AUTORIZAÇÃO"))) << row(904).toStdString();
    EXPECT_EQ(saleColumns(904).section('|', 1, 1), "PENDENTE");
}

namespace {

// Unlike WriteFile, makes the folder when it is missing and writes the bytes as they are, with no
// line end added. The answers for the server need both.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

namespace {

// Wraps an answer as the web service sends it, in a SOAP 1.2 body whose result element names the
// service in its namespace. The content goes in as it is, so it must be well-formed XML already.
QByteArray Envelope(const QString& service, const QString& content)
{
    return ("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
            "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
            "<soap:Body><nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/" +
            service + "\">" + content + "</nfeResultMsg></soap:Body></soap:Envelope>")
        .toUtf8();
}

// The protocol of one document. A refused one has no nProt element at all, rather than an empty
// one. The number and the time are fixed, and the tests look for the same protocol number in the
// rows.
QString Prot(const QString& chave, int cStat, const QString& motivo, bool authorised)
{
    return "<protNFe versao=\"4.00\"><infProt Id=\"ID151260000000001\"><tpAmb>2</tpAmb><verAplic>MT</verAplic><chNFe>" +
           chave + "</chNFe><dhRecbto>2026-12-18T10:21:05-04:00</dhRecbto>" +
           (authorised ? QString("<nProt>151260000000001</nProt>") : QString()) + "<cStat>" + QString::number(cStat) +
           "</cStat><xMotivo>" + motivo + "</xMotivo></infProt></protNFe>";
}

// Two states are nested here. The outer 104 says that the batch was processed, and it is the same
// for an accepted and a refused document; the inner one, in the protocol, decides. The protocol
// gets a number for 100 alone.
QByteArray Authorisation(const QString& chave, int cStat, const QString& motivo)
{
    return Envelope(
        "NFeAutorizacao4",
        "<retEnviNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb><verAplic>MT"
        "</verAplic><cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>51</cUF><dhRecbto>"
        "2026-12-18T10:21:05-04:00</dhRecbto>" +
            Prot(chave, cStat, motivo, cStat == 100) + "</retEnviNFe>");
}

// The answer to a query about one key: 100 with the protocol inside, or 217 and no protocol when
// the authority does not know the key. The duplicate cases depend on which of the two comes back.
QByteArray Consultation(const QString& chave, bool authorised)
{
    return Envelope(
        "NFeConsultaProtocolo4",
        "<retConsSitNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb><verAplic>"
        "MT</verAplic><cStat>" +
            QString(authorised ? "100" : "217") + "</cStat><xMotivo>" +
            QString(authorised ? "Autorizado o uso da NF-e" : "Rejeicao: NF-e nao consta na base de dados da SEFAZ") +
            "</xMotivo><cUF>51</cUF><dhRecbto>2026-12-18T10:21:05-04:00</dhRecbto><chNFe>" + chave + "</chNFe>" +
            (authorised ? Prot(chave, 100, "Autorizado o uso da NF-e", true) : QString()) + "</retConsSitNFe>");
}

} // namespace

// Runs the whole job over HTTPS: the document is signed with the test certificate, checked against
// the schemas and sent to the fake server, which replies with what the test prepared. Each sale
// has its own path on the server, and this keeps the answers and the logged requests of different
// sales apart. A test sets `kept` and `answered` before the call they are meant for.
class NfceAuthority : public NfceIssue {
protected:
    // The sale issued against the test authority, whose answers the test gives.
    TNfceIssued Transmitted(int sale, int number, int cStat, const QString& motivo, bool consultAuthorised,
                            const std::function<void()>& prepare = {})
    {
        const QString fixture = kept ? filatest::KeptAuthority() : filatest::Authority();
        const int port = filatest::PortOf(fixture);
        // An EXPECT, because this helper returns a value and a failing ASSERT can be used only in
        // functions returning void.
        EXPECT_GT(port, 0);
        NfeIni({"[WebService]", "Ambiente=1", "UF=MT", "[NFC-E]", "Token=CSCTESTE0123", "ID=1"});
        Open();
        // Runs after Open, because Open builds a new data module and would discard anything set on
        // the old one, and before the issue, which uses the settings.
        if (prepare) prepare();
        const QString path = QString("/ws/fila-%1-%2").arg(QCoreApplication::applicationPid()).arg(sale);
        const QString url = QString("https://127.0.0.1:%1%2").arg(port).arg(path);
        const QString ini = work + "/RvdNFeServicos.ini";
        filatest::WriteServices(ini, url, "urn:fila");
        dfe::TConfiguracoesNFe& c = nfe->RvdNFe1->Configuracoes();
        c.Arquivos().SetIniServicos(ini);
        c.Arquivos().SetPathSchemas(QStringLiteral(FILA_NFE_SCHEMAS) + "/");
        dfe::TDFeSSL& ssl = nfe->RvdNFe1->SSL();
        ssl.SetSSLCryptLib(dfe::cryOpenSSL);
        ssl.SetSSLHttpLib(dfe::httpOpenSSL);
        ssl.SetSSLXmlSignLib(dfe::xsLibXml2);
        ssl.SetArquivoPFX(fixture + "/certs/empresa.pfx");
        ssl.SetSenha("1234");
        ssl.ArquivoCA = fixture + "/certs/ca.pem";
        // The key is worked out here, before the issue, because the answers must name it and must
        // be in place when the request arrives. The caller therefore has to know which number the
        // issue will choose; with a wrong one the comparison of the keys below fails.
        const QString chave = dfe::BuildAccessKey(51, now, "11.222.333/0001-81", 1, number, 1, 4321, 65);
        // The server finds an answer by the path with its slashes turned into underscores: for
        // process 77 and sale 950, /ws/fila-77-950/aut is looked up as ws_fila-77-950_aut.
        const QString answers = fixture + "/server/answers/" + path.mid(1).replace('/', '_');
        // Without the two files the server has nothing to reply with for this sale's path, which
        // is how a test makes an exchange fail.
        if (answered) {
            WriteBytes(answers + "_aut", Authorisation(chave, cStat, motivo));
            WriteBytes(answers + "_sit", Consultation(chave, consultAuthorised));
        }
        // The job's own count is passed on, so a sale sent again after a duplicate is numbered as
        // a retry without the test saying so.
        const TNfceIssued issued = Issue(sale, job.Duplicidade);
        EXPECT_EQ(issued.Chave, chave);
        EXPECT_TRUE(issued.Validated) << message.toStdString();
        return issued;
    }
    QString Row(int sale)
    {
        return Value("SELECT NFE_TRANSMITIDA || '|' || NFE_ASSINADA || '|' || COALESCE(NFE_PROTOCOLO, '-') || '|' || "
                     "COALESCE(NFE_ERRO, '-') FROM CAD_NFE WHERE VENDA_NOTAFISCAL = ?",
                     {sale})
            .toString();
    }
    int Jobs(int sale) { return Value("SELECT COUNT(*) FROM CAD_FILA WHERE FILA_NOTAFISCAL = ?", {sale}).toInt(); }
    // The connections the requests of a sale's job came on, in their order.
    QList<int> Connections(int sale) const
    {
        const QString path = QString("/ws/fila-%1-%2").arg(QCoreApplication::applicationPid()).arg(sale);
        const QDir folder((kept ? filatest::KeptAuthority() : filatest::Authority()) + "/server/requests");
        QList<int> found;
        for (const QString& name : folder.entryList({"*.json"}, QDir::Files, QDir::Name)) {
            QFile f(folder.filePath(name));
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QJsonObject r = QJsonDocument::fromJson(f.readAll()).object();
            // Matches by the start of the path, so the sending (/aut) and the query (/sit) of the
            // sale are both found. The files are read in the order of their names.
            if (r.value("path").toString().startsWith(path)) found << r.value("connection").toInt();
        }
        return found;
    }
    bool kept = false;    // against the authority that keeps its connections open
    bool answered = true; // the authority given its answers to the job
    // Closed sales of two loaves each, whose CFOP moves the fiscal stock.
    void StockSales(std::initializer_list<int> sales)
    {
        // Needed for the stock to move at all. This runs before the first transmission of a test,
        // and the update at the end closes every sale in the table, not just the ones listed.
        Exec("UPDATE CFOP SET CFOP_ESTOQUE_FISCAL_SN = 'S' WHERE COD_CFOP = '5102'");
        for (int sale : sales) {
            Sale(sale);
            Item(sale, 1, 101, 2, 10, 0, "Pão");
        }
        Exec("UPDATE VENDA SET BO_ORCAMENTO = 'N'");
    }
};

TEST_F(NfceAuthority, AuthorisedDuplicateAndRefused)
{
    // The numbers given below follow from one another: 950 takes 1, 951 is refused with 2 and
    // authorised with 3, 952 takes 4 and 953 takes 5. Adding a sale in between shifts the numbers
    // after it.
    StockSales({950, 951, 952, 953});

    // Authorised: the row, its QR code, the sale, the fiscal stock; the saved XML passes the schema.
    job.Duplicidade = 0;
    Transmitted(950, 1, 100, "Autorizado o uso da NF-e", true);
    EXPECT_EQ(message, "TRANSMITIDA COM SUCESSO");
    EXPECT_EQ(Row(950), "SIM|SIM|151260000000001|TRANSMITIDA COM SUCESSO");
    EXPECT_TRUE(Value("SELECT NFE_QRCODE FROM CAD_NFE WHERE VENDA_NOTAFISCAL = 950")
                    .toString()
                    .startsWith("https://mt.teste/qrcode"));
    // Nineteen characters are a full date and time, as in 18/12/2026 10:21:05. The length is
    // checked here and not the value.
    EXPECT_EQ(Value("SELECT NFE_RECIBO FROM CAD_NFE WHERE VENDA_NOTAFISCAL = 950").toString().size(), 19);
    // The receipt's QR picture holds the stored QR text.
    const QString qr = Value("SELECT NFE_QRCODE FROM CAD_NFE WHERE VENDA_NOTAFISCAL = 950").toString();
    SaveQrCodePng(qr);
    if (!QStandardPaths::findExecutable("zbarimg").isEmpty()) {
        QProcess zbar;
        zbar.start("zbarimg", {"--raw", "-q", win::MapPath(QrCodeFile())});
        ASSERT_TRUE(zbar.waitForFinished(20000));
        EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), qr);
    }
    EXPECT_EQ(Value("SELECT NFE_TRANSMITIDA || '|' || STATUS_NOTA FROM VENDA WHERE NOTA_FISCAL = 950").toString(),
              "S|EMITIDA");
    EXPECT_EQ(Value("SELECT CAST(QT_ESTOQUE_FISCAL AS INTEGER) FROM PRODUTOS WHERE COD_PRODUTO = 101").toInt(), -2);
    // The path is read from the row and not built by the test, so the check covers both that the
    // file was saved and that the row points at it.
    const QString xml = Value("SELECT NFE_CAMINHO FROM CAD_NFE WHERE VENDA_NOTAFISCAL = 950").toString();
    ASSERT_TRUE(QFile::exists(win::MapPath(xml))) << xml.toStdString();
    if (!QStandardPaths::findExecutable("xmllint").isEmpty()) {
        QProcess lint;
        lint.start("xmllint",
                   {"--noout", "--schema", QStringLiteral(FILA_NFE_SCHEMAS) + "/procNFe_v4.00.xsd", win::MapPath(xml)});
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    }

    // A duplicate whose own key is not authorised: the job again, numbered one higher next time.
    Transmitted(951, 2, 539, "Rejeicao: Duplicidade de NF-e", false);
    // The refusal 539 alone does not queue the job again: the key was also looked up, and the
    // authority did not know it, so another document holds the number.
    EXPECT_EQ(Jobs(951), 1);
    EXPECT_EQ(job.Duplicidade, 1);
    EXPECT_TRUE(Row(951).startsWith(QStringLiteral("NÃO|SIM|-|REJEICAO: DUPLICIDADE DE NF-E")))
        << Row(951).toStdString();
    EXPECT_TRUE(Value("SELECT CHAVE FROM VENDA WHERE NOTA_FISCAL = 951").isNull());
    // The last authorised number is 1 and 2 was refused, so the retry gets 3. Being authorised
    // sets the count back to 0.
    const TNfceIssued retry = Transmitted(951, 3, 100, "Autorizado o uso da NF-e", true);
    EXPECT_EQ(retry.Number, 3);
    EXPECT_EQ(job.Duplicidade, 0);

    // A duplicate whose own key the consultation finds authorised: recorded, no job.
    Transmitted(952, 4, 539, "Rejeicao: Duplicidade de NF-e", true);
    // The same refusal 539 as for sale 951, but here the query finds this very key authorised. The
    // document had reached the authority before, so a retry with a new number would declare the
    // sale twice. The protocol comes from the query's answer.
    EXPECT_EQ(Jobs(952), 0);
    EXPECT_TRUE(Row(952).startsWith("SIM|SIM|151260000000001|")) << Row(952).toStdString();

    // Another refusal: its text upper-cased, no path, no job.
    Transmitted(953, 5, 230, "Rejeicao: IE do emitente nao cadastrada", false);
    EXPECT_EQ(Jobs(953), 0);
    EXPECT_TRUE(Row(953).startsWith(QStringLiteral("NÃO|SIM|-|"))) << Row(953).toStdString();
    EXPECT_TRUE(Row(953).contains("IE DO EMITENTE NAO CADASTRADA")) << Row(953).toStdString();
    // The row's path is an empty text: a refused document has no file to point at.
    EXPECT_EQ(Value("SELECT COALESCE(NFE_CAMINHO, '-') FROM CAD_NFE WHERE VENDA_NOTAFISCAL = 953").toString(), "");
}

// Against an authority that keeps its connections open, the jobs of a run ride on one
// connection; a job whose exchange fails leaves it, and the next job connects anew.
TEST_F(NfceAuthority, JobsInARowKeepOneConnectionAndAFailedOneOpensANewOne)
{
    kept = true;
    StockSales({970, 971, 972, 973});
    Transmitted(970, 1, 100, "Autorizado o uso da NF-e", true);
    EXPECT_EQ(message, "TRANSMITIDA COM SUCESSO");
    Transmitted(971, 2, 100, "Autorizado o uso da NF-e", true);
    EXPECT_EQ(message, "TRANSMITIDA COM SUCESSO");
    answered = false; // the authority answers 404
    // The state and the text are not used, since no answer is written for this sale; the number
    // is, for the key. The document is still validated, as the failure comes later, in the
    // exchange.
    Transmitted(972, 3, 100, "", false);
    EXPECT_NE(message, "TRANSMITIDA COM SUCESSO");
    answered = true;
    // Number 3 again: the failed job was not authorised and gave its number back.
    Transmitted(973, 3, 100, "Autorizado o uso da NF-e", true);
    EXPECT_EQ(message, "TRANSMITIDA COM SUCESSO");

    const QList<int> first = Connections(970), second = Connections(971), failed = Connections(972),
                     after = Connections(973);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    ASSERT_FALSE(failed.isEmpty());
    ASSERT_FALSE(after.isEmpty());
    const int one = first.first();
    // All requests of the first two jobs came on the connection that the first one opened. The
    // lists are compared whole, so one extra connection in the middle of a job would show.
    for (const QList<int>& sends : {first, second}) EXPECT_EQ(sends, QList<int>(sends.size(), one));
    // The failing job starts on the kept connection as well. What it uses afterwards is left open,
    // and the last check makes sure that the next job takes none of it over.
    EXPECT_EQ(failed.first(), one);
    EXPECT_EQ(after, QList<int>(after.size(), after.first()));
    EXPECT_NE(after.first(), one);
    EXPECT_FALSE(failed.contains(after.first()));
}

// Line breaks, NUL and "|" typed into the customer's name and address and an item's description:
// the text keeps one line per record and every field in its place, and the document is valid.
TEST_F(NfceAuthority, LineBreaksAndPipesInTheSaleKeepEveryFieldInItsPlace)
{
    // The NUL is added as a QChar, because inside the literal it would end the text. Both columns
    // are values the recipient's records are built from.
    Exec("UPDATE CLIENTES SET NOME_RAZAO = ?, ENDERECO_RESIDENCIAL = ? WHERE COD_CLIENTE = 7",
         {QString("Maria\r\nda Silva | ME"), QString("Av. Paulista\n| bloco") + QChar(0) + QString("2\r\n")});
    Sale(960);
    Item(960, 1, 101, 2, 10, 0, QString("P\u00e3o\r\nde | queijo\t"));
    const TNfceIssued issued = Transmitted(960, 1, 100, "Autorizado o uso da NF-e", true);
    EXPECT_EQ(message, "TRANSMITIDA COM SUCESSO");
    const QStringList lines = rtl::LoadFromFile(issued.TextFile);
    for (const QString& l : lines) {
        // A record ends with "|", except for the header with the count of documents. A line break
        // left inside a value would split its record and leave a piece that does not end so.
        EXPECT_TRUE(l.endsWith('|') || l == "NOTAFISCAL|1") << l.toStdString();
        EXPECT_FALSE(l.contains(QChar(0)) || l.contains('\t')) << l.toStdString();
    }
    const auto read = ReadBack(issued.TextFile);
    const nfe::TNFe& m = *read;
    // The CR and the LF each become a blank, which gives the two between the first words. The pipe
    // is dropped and the blanks around it stay.
    EXPECT_EQ(m.Dest.xNome, "MARIA  DA SILVA  ME");
    // The line feed and the blank after the removed pipe make the first gap, the NUL becomes the
    // single blank before the 2, and the break at the end is trimmed.
    EXPECT_EQ(m.Dest.EnderDest.xLgr, "Av. Paulista  bloco 2");
    // The fields after the changed one are the real check: a pipe left in the street would move
    // the number, the district and the city one place on.
    EXPECT_EQ(m.Dest.EnderDest.nro, "1000");
    EXPECT_EQ(m.Dest.EnderDest.xBairro, "Bela Vista");
    EXPECT_EQ(m.Dest.EnderDest.cMun, 3550308);
    ASSERT_EQ(m.Det.Count(), 1);
    const nfe::TProd& p = m.Det.Items(0).Prod;
    EXPECT_EQ(p.xProd, "Pao  de  queijo");
    EXPECT_EQ(p.NCM, "19052090");
    EXPECT_EQ(p.CFOP, "5102");
    EXPECT_EQ(p.uCom, "UN");
    EXPECT_EQ(p.qCom, rtl::Currency(2));
    EXPECT_DOUBLE_EQ(p.vUnCom, 10);
    EXPECT_EQ(p.vProd, rtl::Currency(20));
    const QString xml = Value("SELECT NFE_CAMINHO FROM CAD_NFE WHERE VENDA_NOTAFISCAL = 960").toString();
    ASSERT_TRUE(QFile::exists(win::MapPath(xml))) << xml.toStdString();
    // The tool is required here, while the test of the authorised and refused answers leaves its
    // schema check out when xmllint is missing.
    ASSERT_FALSE(QStandardPaths::findExecutable("xmllint").isEmpty());
    QProcess lint;
    lint.start("xmllint",
               {"--noout", "--schema", QStringLiteral(FILA_NFE_SCHEMAS) + "/procNFe_v4.00.xsd", win::MapPath(xml)});
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
}

TEST_F(NfceAuthority, ShareCopyMidwayFaultAndAJournalThatCannotBeWritten)
{
    StockSales({960, 961, 962, 963});
    auto stock = [&] {
        return Value("SELECT CAST(QT_ESTOQUE_FISCAL AS INTEGER) FROM PRODUTOS WHERE COD_PRODUTO = 101").toInt();
    };

    // On a shared server the authorised XML is copied into the month's folder of the server.
    const QString share = win::MapPath("\\\\servidor\\rivurudi\\mirav\\nfe");
    // The folder on the server must exist beforehand, because the copy creates no more than the
    // one level below it, the month's folder.
    ASSERT_TRUE(QDir().mkpath(share));
    job.Duplicidade = 0;
    // The sharing settings go in through `prepare`, as Transmitted builds a new data module first.
    // The later calls leave them out, so their documents are not copied.
    Transmitted(960, 1, 100, "Autorizado o uso da NF-e", true, [&] {
        dados->SERVIDORCOMPARTILHADO = true;
        dados->NomeComputador = "servidor";
    });
    const QString xml = win::MapPath(Value("SELECT NFE_CAMINHO FROM CAD_NFE WHERE VENDA_NOTAFISCAL = 960").toString());
    ASSERT_TRUE(QFileInfo::exists(xml)) << xml.toStdString();
    // The month of the document's own issue date.
    const QRegularExpressionMatch issued =
        QRegularExpression("<dhEmi>(\\d{4})-(\\d{2})-").match(rtl::LoadFromFile(xml).join("\n"));
    ASSERT_TRUE(issued.hasMatch());
    // Year and month together name the folder, 2026 and 12 giving 202612.
    const QString month = issued.captured(1) + issued.captured(2);
    const QString copy = share + "/" + month + "/" + QFileInfo(xml).fileName();
    ASSERT_TRUE(QFileInfo::exists(copy)) << copy.toStdString();
    EXPECT_EQ(QFileInfo(copy).size(), QFileInfo(xml).size());
    EXPECT_EQ(stock(), -2);

    // A fault while the sale is written: the row keeps its state before the outcome, no journal
    // row, no stock moved.
    db->Database()->ExecDirect("CREATE EXCEPTION E_TESTE_VENDA 'venda recusada'");
    // The trigger looks for the one sale and for the state EMITIDA. The earlier updates of the
    // issue, which write the key and the pending state, pass, and the fault comes in the middle of
    // recording the outcome. Other sales are not affected, so the trigger can stay.
    db->Database()->ExecDirect(
        "CREATE TRIGGER T_TESTE_VENDA FOR VENDA BEFORE UPDATE AS BEGIN "
        "IF (NEW.NOTA_FISCAL = 961 AND NEW.STATUS_NOTA = 'EMITIDA') THEN EXCEPTION E_TESTE_VENDA; END");
    EXPECT_THROW(Transmitted(961, 2, 100, "Autorizado o uso da NF-e", true), std::exception);
    // Signed but not transmitted, with no protocol and no error text: this is the row as the issue
    // left it, before the outcome. The authority did accept the document; only the recording was
    // undone.
    EXPECT_EQ(Row(961), QStringLiteral("NÃO|SIM|-|-"));
    EXPECT_EQ(Value("SELECT STATUS_NOTA FROM VENDA WHERE NOTA_FISCAL = 961").toString(), "PENDENTE");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_UPDATE").toInt(), 0);
    EXPECT_EQ(stock(), -2);
    // After the exception the connection must be free again, or the next job would run inside the
    // broken transaction.
    EXPECT_FALSE(db->Database()->InTransaction());

    // A fault while a used number's job is queued again: the row and the sale as before.
    db->Database()->ExecDirect("CREATE EXCEPTION E_TESTE_FILA 'fila recusada'");
    db->Database()->ExecDirect(
        "CREATE TRIGGER T_TESTE_FILA FOR CAD_FILA BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_FILA; END");
    // Number 2 once more, because the authorisation of sale 961 was undone and 1 is still the
    // greatest recorded number.
    EXPECT_THROW(Transmitted(963, 2, 539, "Rejeicao: Duplicidade de NF-e", false), std::exception);
    EXPECT_EQ(Row(963), QStringLiteral("NÃO|SIM|-|-"));
    // An undone retry must leave the sale its key: with the key cleared and no job queued, nothing
    // would tell which number had been tried. For the same reason the count below stays at 0 and
    // does not run ahead of the queue.
    EXPECT_EQ(Value("SELECT CHAVE FROM VENDA WHERE NOTA_FISCAL = 963").toString().mid(25, 9), "000000002");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_FILA").toInt(), 0);
    EXPECT_EQ(job.Duplicidade, 0);
    // This trigger refuses every new job, without regard to the sale, so it is removed before the
    // next part.
    db->Database()->ExecDirect("DROP TRIGGER T_TESTE_FILA");

    // A journal that cannot be written: the authorisation is recorded, the error file names the
    // sale, no stock moved.
    db->Database()->ExecDirect("CREATE EXCEPTION E_TESTE_JORNAL 'jornal recusado'");
    db->Database()->ExecDirect("CREATE TRIGGER T_TESTE_JORNAL FOR CAD_UPDATE BEFORE INSERT AS BEGIN "
                               "EXCEPTION E_TESTE_JORNAL; END");
    job.Duplicidade = 0;
    Transmitted(962, 2, 100, "Autorizado o uso da NF-e", true);
    // The stock journal is treated differently from the sale's row: a fault in the sale undoes the
    // whole recording, while a fault in the journal keeps the authorisation, which the authority
    // has already given, and reports the missing stock movement in an error file.
    EXPECT_EQ(Row(962), "SIM|SIM|151260000000001|TRANSMITIDA COM SUCESSO");
    EXPECT_EQ(Value("SELECT STATUS_NOTA FROM VENDA WHERE NOTA_FISCAL = 962").toString(), "EMITIDA");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_UPDATE").toInt(), 0);
    EXPECT_EQ(stock(), -2);
    const QStringList errors = ErrorTexts();
    // One file for the whole test: the two earlier faults reached the caller as exceptions and
    // left no error file.
    ASSERT_EQ(errors.size(), 1) << errors.join("\n").toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("ESTOQUE FISCAL DA VENDA 962 NÃO GRAVADO")))
        << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains("jornal recusado")) << errors[0].toStdString();
}

namespace {

// The program's output checked by the independent tools: the published schema of the authorised
// document and its signature against the test authority's CA. "" when both pass.
QString ToolComplaints(const QString& xml)
{
    // Both tools run even if the first one complains, so one failure shows everything that is
    // wrong. A tool that cannot be started or does not finish in 30 seconds counts as a complaint
    // too, not as a pass.
    QStringList complaints;
    QProcess lint;
    lint.start("xmllint", {"--noout", "--schema", QStringLiteral(FILA_NFE_SCHEMAS) + "/procNFe_v4.00.xsd", xml});
    if (!lint.waitForFinished(30000) || lint.exitCode() != 0)
        complaints << "xmllint: " + QString::fromUtf8(lint.readAllStandardError());
    QProcess sign;
    // The signature refers to the infNFe element by its Id. Without a DTD, xmlsec1 does not know
    // which attribute is an identifier, so the option names it, and the reference could not be
    // resolved without it.
    sign.start("xmlsec1", {"--verify", "--trusted-pem", filatest::Authority() + "/certs/ca.pem", "--id-attr:Id",
                           "http://www.portalfiscal.inf.br/nfe:infNFe", xml});
    if (!sign.waitForFinished(30000) || sign.exitCode() != 0)
        complaints << "xmlsec1: " + QString::fromUtf8(sign.readAllStandardError());
    return complaints.join("\n");
}

} // namespace

// Every kind of sale the point of sale makes, one sale each: the tax situations of the Simples and
// of the normal regime, a discount, a surcharge, cash with change and several kinds of payment.
// Each passes the rules checked before signing, is authorised, and its saved document passes the
// schema and its signature verifies.
TEST_F(NfceAuthority, EveryKindOfSaleIsAuthorisedAndValid)
{
    // Both tools are required, since a run without them would check little more than the answers
    // the test wrote itself.
    ASSERT_FALSE(QStandardPaths::findExecutable("xmllint").isEmpty());
    ASSERT_FALSE(QStandardPaths::findExecutable("xmlsec1").isEmpty());
    struct TPaid {
        double dinheiro = 0, troco = 0, debito = 0, credito = 0;
        const char* autorizacao = "";
    };
    // Each case fills either the CSOSN, under the Simples, or the CST, under the normal regime,
    // and leaves the other empty. A case without payments gets no RECEBER rows at all.
    struct Case {
        const char* name;
        const char* crt;
        const char* csosn;
        const char* cst;
        double rate;
        double discount; // below 0 a surcharge
        QList<TPaid> paid;
    };
    const char* simples = "1 - Simples Nacional";
    const char* normal = "3 - Regime Normal";
    const Case cases[] = {
        {"CSOSN 101", simples, "101", "", 17, 0, {}},
        {"CSOSN 102", simples, "102", "", 17, 0, {}},
        {"CSOSN 103", simples, "103", "", 17, 0, {}},
        {"CSOSN 300", simples, "300", "", 17, 0, {}},
        {"CSOSN 400", simples, "400", "", 17, 0, {}},
        {"CSOSN 500", simples, "500", "", 17, 0, {}},
        {"CSOSN 900", simples, "900", "", 17, 0, {}},
        {"CST 00", normal, "", "00", 18, 0, {}},
        {"CST 20", normal, "", "20", 18, 0, {}},
        {"CST 40", normal, "", "40", 18, 0, {}},
        {"CST 41", normal, "", "41", 18, 0, {}},
        {"CST 60", normal, "", "60", 18, 0, {}},
        {"discount", simples, "102", "", 17, 1.90, {}},
        {"surcharge", normal, "", "00", 18, -2.00, {}},
        {"cash with change", simples, "102", "", 17, 0, {{50, 29.10}}},
        {"cash, debit and credit card",
         normal,
         "",
         "00",
         18,
         0,
         {{10}, {0, 0, 5.90, 0, "123456"}, {0, 0, 0, 5, "654321"}}},
    };
    // Both counters are raised before use, so the first case is sale 1001 with the tax table 41
    // and the product 141, clear of the seeded rows. The expected number is sale - 1000, which
    // holds as long as each earlier case was authorised: one failed case makes the later numbers
    // wrong too.
    int sale = 1000, table = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++sale;
        ++table;
        // The regime is changed in the company's row before Transmitted, which opens the modules
        // again and so reads the new one.
        Exec("UPDATE EMPRESA SET CRT = ? WHERE COD_EMPRESA = 1", {QString(c.crt)});
        Exec("INSERT INTO IMPOSTOS (COD_IMPOSTOS, ORIGEM, CSOSN, CST, ALIQ_DENTRO, ALIQ_FORA, IMPOSTOS_MODBC) "
             "VALUES (?, '0 - Nacional', ?, ?, ?, ?, '3 - Valor')",
             {table, QString(c.csosn), QString(c.cst), c.rate, c.rate});
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, COD_IMPOSTOS) VALUES (?, ?, ?)",
             {table, "G" + QString::number(table), table});
        Product(table + 100, "MERCADORIA", "19052090", "", "UN", table);
        Sale(sale);
        Item(sale, 1, table + 100, 2, 10.45, c.discount, "Pão de forma");
        // The line's own code as the point of sale writes it: the CSOSN, or the origin and the CST.
        Exec("UPDATE VENDAITEM SET CST = ? WHERE NOTA_FISCAL = ?",
             {*c.csosn ? QString(c.csosn) : "0" + QString(c.cst), sale});
        // Two at 10.45 make 20.90. The discount of 1.90 leaves 19.00, and the surcharge, a
        // discount of -2.00, gives 22.90.
        Exec("UPDATE VENDA SET BO_ORCAMENTO = 'N', TOTAL_LIQUIDO = ? WHERE NOTA_FISCAL = ?",
             {20.90 - c.discount, sale});
        int rec = 0;
        // The parts paid add up to the sale: 50 in cash with 29.10 of change is 20.90, and so are
        // 10 + 5.90 + 5 by three means. Each payment becomes a parcel of its own with its value
        // net of change. The key is sale x 10 + parcel, which leaves room for nine parcels in a
        // sale.
        for (const TPaid& p : c.paid)
            Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, VL_PARCELA, BO_RECEBIDA, VL_REC_DINHEIRO, "
                 "VL_TROCO_DINHEIRO, VL_REC_BANCO, VL_CARTAO_CREDITO, REC_AUTORIZACAO_CARTAO) VALUES (?, ?, ?, ?, 'S', "
                 "?, ?, ?, ?, ?)",
                 {sale * 10 + ++rec, sale, rec, p.dinheiro - p.troco + p.debito + p.credito, p.dinheiro, p.troco,
                  p.debito, p.credito, QString(p.autorizacao)});
        job.Duplicidade = 0;
        Transmitted(sale, sale - 1000, 100, "Autorizado o uso da NF-e", true);
        EXPECT_EQ(message, "TRANSMITIDA COM SUCESSO");
        EXPECT_TRUE(Row(sale).startsWith("SIM|SIM|151260000000001|")) << Row(sale).toStdString();
        const QString xml =
            win::MapPath(Value("SELECT NFE_CAMINHO FROM CAD_NFE WHERE VENDA_NOTAFISCAL = ?", {sale}).toString());
        ASSERT_TRUE(QFile::exists(xml)) << xml.toStdString();
        EXPECT_EQ(ToolComplaints(xml), "");
        // The products at what the customer paid for them, a surcharge in the prices.
        const QString text = rtl::LoadFromFile(xml).join("\n");
        // The dot does not match a line break, so this expects the totals on a single line of the
        // saved file, with vProd before vNF.
        const auto total = QRegularExpression("<ICMSTot>.*<vProd>([0-9.]+)</vProd>.*<vNF>([0-9.]+)</vNF>").match(text);
        ASSERT_TRUE(total.hasMatch());
        // A discount leaves the products at 20.90 and lowers the total to 19.00. A surcharge is
        // spread over the unit prices, so the products and the total both come to 22.90.
        EXPECT_EQ(total.captured(1), QString::number(c.discount < 0 ? 20.90 - c.discount : 20.90, 'f', 2));
        EXPECT_EQ(total.captured(2), QString::number(20.90 - c.discount, 'f', 2));
    }
}
