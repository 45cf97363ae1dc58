// Caixa remittance files against golden files written field by field from the layout's column
// tables, and what every remittance must keep: the running segment numbers and counts, a fresh
// batch for each file, the titles unchanged by writing.

#include "BoletoFixture.h"
#include "CnabGolden.h"
#include "banking/banks/RvdBancoCaixa.h"
#include "platform/rvd/RvdUtil.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rvd;
using cnabgolden::Golden;
using cnabgolden::ReadFile;
using cnabgolden::ReadGolden;
using cnabgolden::Records;
using fixture::Day;
using fixture::MessageOf;
using fixture::S;

namespace {

// Accents and a punctuated CPF are deliberate input: the golden files fix how they come out in
// fixed-width ANSI records.
void PayerMaria(TRvdSacado& s)
{
    s.Pessoa = pFisica;
    s.CNPJCPF = QStringLiteral("123.456.789-09");
    s.NomeSacado = QStringLiteral("Maria da Conceição");
    s.Logradouro = QStringLiteral("Rua das Flores");
    s.Numero = QStringLiteral("100");
    s.Complemento = QStringLiteral("Apto 12");
    s.Bairro = QStringLiteral("Bela Vista");
    s.Cidade = QStringLiteral("São Paulo");
    s.UF = QStringLiteral("SP");
    s.CEP = QStringLiteral("01310-100");
}

// Complement, district, city, state and postal code are not set here, so the golden files also
// cover a payer whose address is incomplete.
void PayerMercado(TRvdSacado& s)
{
    s.Pessoa = pJuridica;
    s.CNPJCPF = QStringLiteral("11.444.777/0001-61");
    s.NomeSacado = QStringLiteral("Mercado Bom Preço Ltda");
    s.Logradouro = QStringLiteral("Avenida Brasil");
    s.Numero = QStringLiteral("2000");
}

// googletest builds a new object for each test, so the tests share neither titles nor files. The
// tests themselves write several files from one boleto, which is how counters left over from an
// earlier file come to light.
class CaixaRemessa : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can rely on the
    // directory and the boleto.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        boleto = fixture::Boleto(cobCaixaEconomica);
        TRvdCedente& c = boleto->Cedente();
        c.CodigoCedente = QStringLiteral("123456");
        c.SetAgencia(QStringLiteral("1234"));
        c.AgenciaDigito.clear();
        boleto->DirArqRemessa = dir.path();
    }

    const TRvdBancoCaixa& Layout() const { return dynamic_cast<const TRvdBancoCaixa&>(boleto->Banco().BancoClass()); }

    // Writes a remittance and returns the bytes from disk, taking the path from GerarRemessa. The
    // default number is fixed, so two calls can give equal bytes. If GerarRemessa throws, nothing
    // is read and the exception reaches the caller, which the refusal tests depend on.
    QByteArray Write(const QString& name, int numero = 7)
    {
        boleto->NomeArqRemessa = name;
        return ReadFile(boleto->GerarRemessa(numero));
    }

    // Three titles chosen to differ in what they fill in: interest, fine and e-mail on the first,
    // discount, protest and guarantor on the second, a rebate on the third. They carry one, two
    // and three message lines. A change to any value here needs the same change in the golden
    // file.
    void Fill240()
    {
        boleto->LayoutRemessa = c240;
        boleto->Homologacao = true;
        TRvdTitulo* t1 = boleto->NewTitulo();
        t1->SetCarteira(QStringLiteral("RG"));
        t1->SetNossoNumero(QStringLiteral("123"));
        t1->SeuNumero = QStringLiteral("VENDA 1001");
        t1->NumeroDocumento = QStringLiteral("1001/1");
        t1->SetVencimento(Day(2025, 3, 10));
        t1->SetValorDocumento(rtl::Currency(150.75));
        t1->DataDocumento = Day(2025, 2, 20);
        t1->ValorMoraJuros = rtl::Currency(0.05);
        t1->DataMoraJuros = Day(2025, 3, 11);
        t1->PercentualMulta = 2;
        PayerMaria(t1->Sacado);
        t1->Sacado.Email = QStringLiteral("maria@exemplo.com.br");
        t1->Mensagem = {QStringLiteral("Não receber após o vencimento")};

        // SeuNumero is left unset on this title, so the golden file shows what its columns hold
        // when only NumeroDocumento is given.
        TRvdTitulo* t2 = boleto->NewTitulo();
        t2->SetCarteira(QStringLiteral("SR"));
        t2->SetNossoNumero(QStringLiteral("4567"));
        t2->NumeroDocumento = QStringLiteral("1002/1");
        t2->SetVencimento(Day(2025, 3, 10));
        t2->SetValorDocumento(rtl::Currency(200));
        t2->DataDocumento = Day(2025, 2, 20);
        t2->ValorDesconto = rtl::Currency(10);
        t2->DataDesconto = Day(2025, 3, 5);
        t2->TipoDesconto = 1;
        // Date and day count agree: 10 March plus 5 days is 15 March.
        t2->DataProtesto = Day(2025, 3, 15);
        t2->DiasDeProtesto = 5;
        PayerMercado(t2->Sacado);
        t2->Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("José Avalista");
        t2->Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("529.982.247-25");
        t2->Mensagem = {QStringLiteral("Desconto de R$ 10,00 até 05/03/2025"),
                        QStringLiteral("Após o vencimento cobrar multa")};

        TRvdTitulo* t3 = boleto->NewTitulo();
        // The title sets BancoEmite itself and gets no nosso número, the one title of this set
        // without a number given by the issuer.
        t3->BancoEmite = 1;
        t3->SetCarteira(QStringLiteral("RG"));
        t3->SeuNumero = QStringLiteral("V3");
        t3->NumeroDocumento = QStringLiteral("1003/1");
        t3->SetVencimento(Day(2025, 4, 10));
        t3->SetValorDocumento(rtl::Currency(99.99));
        t3->DataDocumento = Day(2025, 2, 20);
        t3->EspecieDoc = QStringLiteral("NP");
        t3->Aceite = 0;
        t3->ValorAbatimento = rtl::Currency(5);
        t3->DataBaixa = Day(2025, 5, 10);
        // A movement other than the plain registration, so the movement columns are checked with a
        // second code.
        t3->OcorrenciaOriginal.Tipo = TRvdTipoOcorrencia(QStringLiteral("Remessa Conceder Abatimento"));
        PayerMaria(t3->Sacado);
        t3->Mensagem = {QStringLiteral("Linha um"), QStringLiteral("Linha dois"), QStringLiteral("Linha três")};
    }

    // The layout is not set here: the 400-column records the tests expect rely on the one the
    // boleto from the shared fixture already has.
    void Fill400()
    {
        boleto->Cedente().ResponEmissao = tbBancoEmite;
        TRvdTitulo* t1 = boleto->NewTitulo();
        t1->SetCarteira(QStringLiteral("RG"));
        t1->SetNossoNumero(QStringLiteral("123"));
        t1->SeuNumero = QStringLiteral("VENDA 1001");
        t1->NumeroDocumento = QStringLiteral("1001/1");
        t1->SetVencimento(Day(2025, 3, 10));
        t1->SetValorDocumento(rtl::Currency(150.75));
        t1->DataDocumento = Day(2025, 2, 20);
        t1->ValorMoraJuros = rtl::Currency(0.05);
        t1->DataMoraJuros = Day(2025, 3, 11);
        t1->PercentualMulta = 2;
        PayerMaria(t1->Sacado);
        // This line produces the extra record of type "2" after the first title's detail. The
        // second title has no message and so no such record.
        t1->Mensagem = {QStringLiteral("Não receber após o vencimento")};

        TRvdTitulo* t2 = boleto->NewTitulo();
        // The title says 0 while the issuer is set to tbBancoEmite, so the golden file fixes the
        // result when the two differ.
        t2->BancoEmite = 0;
        t2->SetCarteira(QStringLiteral("SR"));
        t2->SetNossoNumero(QStringLiteral("4567"));
        t2->SeuNumero = QStringLiteral("VENDA 1002");
        t2->NumeroDocumento = QStringLiteral("1002/1");
        t2->SetVencimento(Day(2025, 3, 10));
        t2->SetValorDocumento(rtl::Currency(200));
        t2->DataDocumento = Day(2025, 2, 20);
        t2->EspecieDoc = QStringLiteral("DS");
        t2->Aceite = 0;
        t2->ValorDesconto = rtl::Currency(10);
        // A discount date long before the title's own dates; the golden file fixes what is written
        // for it.
        t2->DataDesconto = Day(1999, 12, 31);
        t2->MultaValorFixo = true;
        t2->PercentualMulta = 5;
        // DiasDeProtesto is not set, so whatever the record says about protest has to come from
        // this date and the due date, ten days apart.
        t2->DataProtesto = Day(2025, 3, 20);
        t2->OcorrenciaOriginal.Tipo = TRvdTipoOcorrencia(QStringLiteral("Remessa Alterar Vencimento"));
        PayerMercado(t2->Sacado);
    }

    // Declared before the boleto and so destroyed after it: the directory is still there for as
    // long as the boleto that points to it.
    QTemporaryDir dir;
    std::unique_ptr<TRvdBoleto> boleto;
};

} // namespace

TEST_F(CaixaRemessa, Cnab240MatchesTheGoldenFile)
{
    Fill240();
    const Golden golden = ReadGolden(QStringLiteral("caixa_cnab240.txt"), 240);
    ASSERT_TRUE(golden.problem.isEmpty()) << S(golden.problem);
    const QByteArray bytes = Write(QStringLiteral("A.REM"));
    // The golden text goes through the same ANSI conversion as the remittance, so the comparison
    // is of bytes, line ends included.
    EXPECT_EQ(bytes.toStdString(), rvd::NativeStringToAnsi(golden.text).toStdString());

    QString problem;
    const QStringList records = Records(bytes, 240, problem);
    EXPECT_TRUE(problem.isEmpty()) << S(problem);
    // File header, batch header, 13 detail segments, batch trailer and file trailer.
    ASSERT_EQ(records.size(), 17);
    // The number is in columns 9-13. Records 2 to 14 are the details, so record 2 holds 1 and
    // record 14 holds 13, with no restart between titles.
    for (int i = 2; i < 15; ++i) EXPECT_EQ(records[i].mid(8, 5).toInt(), i - 1) << i; // the batch's running numbers
    // The batch trailer counts its own header and itself but not the two file records: 17 - 2 =
    // 15. The file trailer on the next line counts all 17.
    EXPECT_EQ(records[15].mid(17, 6).toInt(), records.size() - 2);
    EXPECT_EQ(records[16].mid(23, 6).toInt(), records.size());
    // The counter belongs to the layout object, which lives on after the file, so closing a batch
    // has to bring it back to zero.
    EXPECT_EQ(Layout().QtdRegistrosLote, 0);

    // The same titles written again give the same bytes, production mode aside.
    EXPECT_EQ(Write(QStringLiteral("B.REM")), bytes);
    boleto->Homologacao = false;
    // Columns 192-211 of the file header, padded with blanks to 20.
    EXPECT_EQ(S(Records(Write(QStringLiteral("C.REM")), 240, problem)[0].mid(191, 20)), "REMESSA-PRODUCAO    ");
}

TEST_F(CaixaRemessa, Cnab400MatchesTheGoldenFileAndLeavesTheTitles)
{
    Fill400();
    const Golden golden = ReadGolden(QStringLiteral("caixa_cnab400.txt"), 400);
    ASSERT_TRUE(golden.problem.isEmpty()) << S(golden.problem);
    const QByteArray bytes = Write(QStringLiteral("A.REM"));
    EXPECT_EQ(bytes.toStdString(), rvd::NativeStringToAnsi(golden.text).toStdString());

    QString problem;
    const QStringList records = Records(bytes, 400, problem);
    EXPECT_TRUE(problem.isEmpty()) << S(problem);
    // Header, first title, its message record, second title, trailer.
    ASSERT_EQ(records.size(), 5);
    // The last six columns number the records from 1, headers and message records included.
    for (int i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].right(6).toInt(), i + 1) << i;

    // The instructions written come from the dates; the titles keep their own.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(boleto->ListadeBoletos()[i]->Instrucao1.isEmpty());
        EXPECT_TRUE(boleto->ListadeBoletos()[i]->Instrucao2.isEmpty());
    }
    // Equal bytes on a second write also show that the first one changed nothing in the titles
    // that a later write would read.
    EXPECT_EQ(Write(QStringLiteral("B.REM")), bytes);

    // A short agreement writes "1" records.
    boleto->Cedente().Convenio = QStringLiteral("123456");
    const QStringList curto = Records(Write(QStringLiteral("C.REM")), 400, problem);
    // Only the details change with the agreement. The message record between them stays a "2" and
    // keeps its place.
    EXPECT_EQ(S(curto[1].left(1)), "1");
    EXPECT_EQ(S(curto[2].left(1)), "2");
    EXPECT_EQ(S(curto[3].left(1)), "1");
}

// Numbers and totals are kept in the layout object between calls, so the same content is written
// after a normal file, after a failure and after an abandoned batch. Each time it must match the
// first file byte for byte.
TEST_F(CaixaRemessa, EveryBatchStartsAtOne)
{
    Fill240();
    boleto->Homologacao = false;
    const QByteArray first = Write(QStringLiteral("A.REM"));
    // A second remittance in a row.
    EXPECT_EQ(Write(QStringLiteral("B.REM")), first);

    // A remittance that fails on its third title writes nothing and leaves no count behind.
    boleto->ListadeBoletos()[2]->SetCarteira(QStringLiteral("CS"));
    // By the time the third title is refused, the first two have already been numbered and added
    // up, which is what makes the checks on count and total below meaningful.
    EXPECT_EQ(MessageOf([&] { Write(QStringLiteral("C.REM")); }),
              QStringLiteral("Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\""));
    // No file at all, not a short one: the text has to be complete before the file is opened.
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/C.REM")));
    EXPECT_EQ(Layout().QtdRegistrosLote, 0);
    EXPECT_EQ(Layout().ValorTotalDocs, rtl::Currency());
    boleto->ListadeBoletos()[2]->SetCarteira(QStringLiteral("RG"));
    // With the carteira put right, the same boleto writes the first file again, so the failure
    // left nothing behind in the titles either.
    EXPECT_EQ(Write(QStringLiteral("D.REM")), first);

    // Even when a batch was left open by a caller, the next header starts it afresh.
    Layout().WriteHeader240(1);
    Layout().WriteDetail240(*boleto->ListadeBoletos()[0]);
    // A header and a detail with no trailer leave the counter above zero. This passes only if
    // WriteHeader240 resets it; a reset in the trailer alone would not be enough.
    EXPECT_EQ(Write(QStringLiteral("E.REM")), first);

    // The same refusal in CNAB 400, before any file is written.
    boleto->LayoutRemessa = c400;
    boleto->ListadeBoletos()[1]->SetCarteira(QStringLiteral("XX"));
    EXPECT_EQ(MessageOf([&] { Write(QStringLiteral("F.REM")); }),
              QStringLiteral("Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\""));
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/F.REM")));
}

// The two layouts treat the number of a bank-issued title differently: CNAB 400 writes zeros in
// its place, CNAB 240 keeps 123. FullNossoNumero is the same for both, so the difference must stay
// in the record writers. These are called directly, whatever layout the boleto is set to.
TEST_F(CaixaRemessa, NumberOfABankIssuedTitleInEachLayout)
{
    boleto->Cedente().ResponEmissao = tbBancoEmite;
    TRvdTitulo* t = boleto->NewTitulo();
    t->SetCarteira(QStringLiteral("RG"));
    t->SetNossoNumero(QStringLiteral("123"));
    t->SetVencimento(Day(2025, 3, 10));
    EXPECT_EQ(S(Layout().FullNossoNumero(*t)), "11000000000000123");
    QStringList lines;
    Layout().WriteDetail400(*t, lines);
    // A title without messages gives one record, so index 0 is its detail.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(S(lines[0].mid(56, 2)), "11");
    EXPECT_EQ(S(lines[0].mid(58, 15)), "000000000000000");
    // WriteDetail240 returns the title's segments as one text joined by CR LF, and the first of
    // them is segment P.
    const QString p = Layout().WriteDetail240(*t).split(QStringLiteral("\r\n")).value(0);
    EXPECT_EQ(S(p.mid(40, 2)), "11");
    EXPECT_EQ(S(p.mid(42, 15)), "000000000000123");

    // The issue and distribution codes of both layouts (segment P cols 61-62, detail cols 28-29).
    const struct {
        // CNAB 400 has fewer codes: the two reissue settings fall together with "11", and
        // tbBancoPreEmite goes with the client's "20". The title exists before the loop changes
        // the setting, so the writers must read it from the issuer at the time of the call.
        TRvdResponEmissao emissao;
        const char* c240;
        const char* c400;
    } cases[] = {{tbCliEmite, "20", "20"},
                 {tbBancoEmite, "11", "11"},
                 {tbBancoReemite, "41", "11"},
                 {tbBancoNaoReemite, "52", "11"},
                 {tbBancoPreEmite, "30", "20"}};
    for (const auto& c : cases) {
        boleto->Cedente().ResponEmissao = c.emissao;
        // A new list for each pass, so that index 0 is the record written with this setting.
        QStringList l400;
        Layout().WriteDetail400(*t, l400);
        // No split is needed here: segment P opens the text, so offset 60 is its column 61.
        EXPECT_EQ(S(Layout().WriteDetail240(*t).mid(60, 2)), c.c240) << int(c.emissao);
        EXPECT_EQ(S(l400[0].mid(27, 2)), c.c400) << int(c.emissao);
    }
}
