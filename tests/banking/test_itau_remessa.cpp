// Itaú remittance files against golden files written field by field from the layout's column
// tables: a CNAB 240 file mixing registering and written-off titles, a CNAB 400 file with the
// records of a carteira the bank does not print and the fine and guarantor records.

#include "BoletoFixture.h"
#include "CnabGolden.h"
#include "banking/banks/RvdBancoItau.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rvd;
using fixture::Day;
using fixture::S;

// Named, as the unity build joins this file with others that have helpers of the same names.
namespace itau_remessa {
namespace {

using namespace cnabgolden;

void Maria(TRvdSacado& s)
{
    s.Pessoa = pFisica;
    s.CNPJCPF = "123.456.789-09";
    s.NomeSacado = "Maria da Conceição";
    s.Logradouro = "Rua das Flores";
    s.Numero = "100";
    s.Complemento = "Apto 12";
    s.Bairro = "Centro";
    s.CEP = "80010-000";
    s.Cidade = "Curitiba";
    s.UF = "PR";
    s.SacadoAvalista.Pessoa = pJuridica;
    s.SacadoAvalista.NomeAvalista = "Distribuidora Sul Ltda";
    s.SacadoAvalista.CNPJCPF = "11444777000161";
}

void Mercado(TRvdSacado& s)
{
    s.Pessoa = pJuridica;
    s.CNPJCPF = "33.000.167/0001-01";
    s.NomeSacado = "Mercado Bom Preço Ltda";
    s.Logradouro = "Av. Rio Branco";
    s.Numero = "156";
    s.Complemento = "Loja 3";
    s.Bairro = "Centro";
    s.CEP = "20040-002";
    s.Cidade = "Rio de Janeiro";
    s.UF = "RJ";
}

void Fill240(TRvdBoleto& b)
{
    b.LayoutRemessa = c240;
    TRvdTitulo* a = b.NewTitulo();
    a->SetCarteira("109");
    a->SetNossoNumero("12345678");
    a->SeuNumero = "VENDA 1001";
    a->NumeroDocumento = "1001/1";
    a->SetVencimento(Day(2025, 3, 10));
    a->SetValorDocumento(rtl::Currency(150.75));
    a->DataDocumento = Day(2025, 2, 20);
    a->EspecieDoc = "XX";
    a->ValorMoraJuros = rtl::Currency(0.1);
    a->DataMoraJuros = Day(2025, 3, 11);
    a->ValorDesconto = rtl::Currency(3);
    a->DataDesconto = Day(2025, 3, 5);
    a->DiasDeProtesto = 5;
    a->DataProtesto = Day(2025, 3, 15);
    a->PercentualMulta = 2;
    a->DataMulta = Day(2025, 3, 11);
    Maria(a->Sacado);

    TRvdTitulo* t = b.NewTitulo();
    t->OcorrenciaOriginal.Tipo = TRvdTipoOcorrencia("Remessa Baixar");
    t->SetCarteira("112");
    t->SetNossoNumero("6");
    t->NumeroDocumento = "1002/1";
    t->SetVencimento(Day(2025, 3, 15));
    t->SetValorDocumento(rtl::Currency(200));
    t->DataDocumento = Day(2025, 2, 20);
    t->EspecieDoc = "dm";
    t->Aceite = 0;
    t->ValorIOF = rtl::Currency(0.25);
    t->ValorAbatimento = rtl::Currency(1.5);
    t->DataBaixa = Day(2025, 4, 14);
    t->CodigoNegativacao = 4;
    t->PercentualMulta = 10; // no segment R: a written-off title carries no fine
    Mercado(t->Sacado);
}

void Fill400(TRvdBoleto& b)
{
    TRvdTitulo* a = b.NewTitulo();
    a->SetCarteira("196");
    a->SetNossoNumero("4321");
    a->SeuNumero = "VENDA 2001";
    a->SetVencimento(Day(2025, 3, 10));
    a->SetValorDocumento(rtl::Currency(89.9));
    a->DataDocumento = Day(2025, 2, 20);
    a->EspecieDoc = "XX";
    a->LocalPagamento = "Pagável em qualquer banco até o vencimento";
    a->Mensagem = {"Nota fiscal 2001", "Não receber após 30 dias", "Linha 3", "Linha 4", "Linha 5", "Linha 6",
                   "Linha 7"};
    Maria(a->Sacado);

    TRvdTitulo* t = b.NewTitulo();
    t->SetCarteira("109");
    t->SetNossoNumero("12345678");
    t->SeuNumero = "VENDA 2002";
    t->NumeroDocumento = "2002/1";
    t->SetVencimento(Day(2025, 3, 15));
    t->SetValorDocumento(rtl::Currency(200));
    t->DataDocumento = Day(2025, 2, 20);
    t->Instrucao2 = " 5";
    t->ValorMoraJuros = rtl::Currency(0.1);
    t->DataMoraJuros = Day(2025, 3, 16);
    t->DataProtesto = Day(2025, 3, 20);
    t->PercentualMulta = 2;
    t->DataMulta = Day(2025, 3, 16);
    Mercado(t->Sacado);
    TRvdSacadoAvalista& g = t->Sacado.SacadoAvalista;
    g.Pessoa = pJuridica;
    g.NomeAvalista = "Distribuidora Sul Ltda";
    g.CNPJCPF = "11444777000161";
    g.Email = "financeiro@distribuidorasul.com.br";
    g.Logradouro = "Rua XV de Novembro";
    g.Numero = "50";
    g.Complemento = "Sala 2";
    g.Bairro = "Centro";
    g.CEP = "80020-310";
    g.Cidade = "Curitiba";
    g.UF = "PR";
}

class ItauRemessa : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        boleto = fixture::Boleto(cobItau);
        boleto->DirArqRemessa = dir.path();
    }

    QByteArray Write(const QString& name)
    {
        boleto->NomeArqRemessa = name;
        return ReadFile(boleto->GerarRemessa(7));
    }

    const TRvdBancoItau& Layout() const { return dynamic_cast<const TRvdBancoItau&>(boleto->Banco().BancoClass()); }

    QTemporaryDir dir;
    std::unique_ptr<TRvdBoleto> boleto;
};

} // namespace

TEST_F(ItauRemessa, Cnab240MixingMovementsCountsTheSegmentsWritten)
{
    Fill240(*boleto);
    const Golden golden = ReadGolden("itau_cnab240.txt", 240);
    ASSERT_TRUE(golden.problem.isEmpty()) << S(golden.problem);
    const QByteArray bytes = Write("IT2002A.REM");
    EXPECT_EQ(bytes.toStdString(), rvd::NativeStringToAnsi(golden.text).toStdString());

    QString problem;
    const QStringList records = Records(bytes, 240, problem);
    EXPECT_TRUE(problem.isEmpty()) << S(problem);
    ASSERT_EQ(records.size(), 9);
    for (int i = 2; i < 7; ++i) EXPECT_EQ(records[i].mid(8, 5).toInt(), i - 1) << i;
    EXPECT_EQ(Layout().QtdRegistrosLote, 0); // the trailer closed the batch
    EXPECT_EQ(Layout().ValorTotalDocs, rtl::Currency());
    EXPECT_EQ(S(Layout().UltimoCodigoMovimento), "02");

    // Printing the titles and writing again change nothing.
    for (int i = 0; i < boleto->ListadeBoletos().Count(); ++i) {
        const TRvdTitulo& t = *boleto->ListadeBoletos()[i];
        boleto->Banco().BuildDigitableLine(boleto->Banco().BuildBarcode(t));
        boleto->Banco().FormatNossoNumeroField(t);
    }
    EXPECT_EQ(Write("IT2002B.REM"), bytes);

    // A file abandoned after its first title leaves nothing for the next one: it starts at
    // segment 00001 and counts only its own segments and values.
    const TRvdBancoClass& layout = boleto->Banco().BancoClass();
    layout.WriteHeader240(8);
    layout.WriteDetail240(*boleto->ListadeBoletos()[0]);
    EXPECT_EQ(Layout().QtdRegistrosLote, 3);
    EXPECT_EQ(Write("IT2002C.REM"), bytes);
}

TEST_F(ItauRemessa, Cnab400InCapitalsWithTheRecordsOfEachCarteira)
{
    Fill400(*boleto);
    const Golden golden = ReadGolden("itau_cnab400.txt", 400);
    ASSERT_TRUE(golden.problem.isEmpty()) << S(golden.problem);
    const QByteArray bytes = Write("IT2002A.REM");
    EXPECT_EQ(bytes.toStdString(), rvd::NativeStringToAnsi(golden.text).toStdString());

    QString problem;
    const QStringList records = Records(bytes, 400, problem);
    EXPECT_TRUE(problem.isEmpty()) << S(problem);
    ASSERT_EQ(records.size(), 7);
    for (int i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].right(6).toInt(), i + 1) << i;
        EXPECT_EQ(S(records[i]), S(records[i].toUpper())) << i;
    }
    EXPECT_EQ(Write("IT2002B.REM"), bytes);
}

TEST_F(ItauRemessa, Cnab400CarteiraWithoutMessagesAndShortCarteira)
{
    TRvdTitulo* t = boleto->NewTitulo();
    t->SetCarteira("196");
    t->SetNossoNumero("4321");
    QStringList lines;
    const TRvdBancoClass& layout = boleto->Banco().BancoClass();
    layout.WriteHeader400(1, lines);
    layout.WriteDetail400(*t, lines);
    ASSERT_EQ(lines.size(), 2); // record "61" alone
    EXPECT_EQ(S(lines[1].left(2)), "61");

    // A carteira of letters is not padded by its setter: blanks on its left in the record.
    t->SetCarteira("ab");
    layout.WriteDetail400(*t, lines);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(S(lines[2].mid(83, 3)), " AB");
    EXPECT_EQ(S(lines[2].right(6)), "000003");
    boleto->LayoutRemessa = c240;
    const QString p = layout.WriteDetail240(*t).section("\r\n", 0, 0);
    EXPECT_EQ(S(p.mid(37, 3)), " ab"); // CNAB 240 keeps the case
}

TEST(ItauCodes, MovementAndKindCodesOfEachLayout)
{
    const struct {
        const char* tipo;
        const char* c240;
        const char* c400;
    } movimentos[] = {
        {"Remessa Registrar", "01", "01"},
        {"Remessa Baixar", "02", "02"},
        {"Remessa Conceder Abatimento", "04", "04"},
        {"Remessa Cancelar Abatimento", "05", "05"},
        {"Remessa Alterar Vencimento", "06", "06"},
        {"Remessa Protestar", "01", "09"},
        {"Remessa Sustar Protesto", "18", "18"},
        {"Remessa Cancelar Instrucao Protesto", "10", "01"},
        {"Remessa Alterar SeuNumero", "01", "08"},
        {"Remessa Alterar Uso Empresa", "01", "07"},
        {"Remessa Nao Protestar", "01", "10"},
        {"Remessa Protesto Fins Falimentares", "01", "11"},
        {"Remessa Baixa Por Pagto Direto Cedente", "01", "34"},
        {"Remessa Cancelar Instrucao", "01", "35"},
        {"Remessa Alterar Venc Sustar Protesto", "01", "37"},
        {"Remessa Cedente Discorda Sacado", "01", "38"},
        {"Remessa Cedente Solicita Dispensa Juros", "01", "47"},
        {"Remessa Outras Alteracoes", "01", "31"},
        {"Remessa Conceder Desconto", "01", "01"}, // not the bank's
    };
    for (const auto& m : movimentos) {
        SCOPED_TRACE(m.tipo);
        const TRvdTipoOcorrencia tipo{QString::fromUtf8(m.tipo)}; // raises for a name that is no type
        EXPECT_EQ(S(TRvdBancoItau::MovementCode(tipo, c240)), m.c240);
        EXPECT_EQ(S(TRvdBancoItau::MovementCode(tipo, c400)), m.c400);
    }
    const struct {
        const char* especie;
        const char* c240;
        const char* c400;
    } especies[] = {
        {"DM", "01", "01"}, {"dm", "01", ""},  {" DM ", "99", "01"}, {"CTR", "06", ""},
        {"CT", "99", "06"}, {"CPS", "17", ""}, {"PS", "99", "17"},   {"BDP", "18", ""},
        {"DV", "99", "99"}, {"XX", "99", ""},  {"", "99", ""},
    };
    for (const auto& e : especies) {
        SCOPED_TRACE(e.especie);
        EXPECT_EQ(S(TRvdBancoItau::KindCode(e.especie, c240)), e.c240);
        EXPECT_EQ(S(TRvdBancoItau::KindCode(e.especie, c400)), e.c400);
    }
}

} // namespace itau_remessa
