// Banestes CNAB 400 return files: hand-built returns read into titles with their amounts, dates,
// document kinds, occurrences and four reasons each; the write-off date only for a write-off; the
// issuer taken from the file only when asked and never emptied; and the refusals that leave no
// title.

#include "RetornoFixture.h"
#include "banking/banks/RvdBancoBanestes.h"

using namespace rvd;
using fixture::MessageOf;
using fixture::S;

// Named, as the unity build joins this file with others that have helpers of the same names.
namespace banestes_retorno {
namespace {

using retorno::Blank;
using retorno::Cents;
using retorno::Date;
using retorno::Issuer;
using retorno::Numbered400;
using retorno::Put;
using retorno::Reasons;

// Account 00000012345.
QString Header(const QString& banco = "021", const QString& conta = "00000012345", const QString& nome = "OUTRO NOME")
{
    QString l = Put(Blank(400), 1, "02RETORNO01COBRANCA");
    l = Put(l, 27, conta);
    l = Put(l, 47, nome.leftJustified(30) + banco + "BANESTES");
    return Put(l, 95, "200225");
}

// A title of 150,75 due on 10/03/2025, paid with 153,85 on 11/03/2025, of the issuer's CNPJ.
QString Detail(const QString& ocorrencia = "06", const QString& motivos = Blank(8), const QString& especie = "  ",
               const QString& documento = "0211222333000181")
{
    QString l = Put(Blank(400), 1, "1" + documento);
    l = Put(l, 38, QString("SEU 1001").leftJustified(25) + "00000016");
    l = Put(l, 83, "05");
    l = Put(l, 108, "1" + ocorrencia + "110325" + QString("1001/1").leftJustified(10));
    l = Put(l, 147, "100325" + QString("   ") + "0000015075");
    l = Put(l, 174, especie + "0000000000180");
    l = Put(l, 215,
            "0000000000010" + QString("0000000000020") + "0000000000030" + "0000000015385" + "0000000000310" +
                "0000000000040");
    return Put(l, 378, motivos);
}

QStringList File(const QStringList& lines) { return Numbered400(lines, Put(Blank(400), 1, "9")); }

class BanestesReturn : public retorno::TLeitura {
public:
    BanestesReturn() : TLeitura(cobBanestes, "BANESTES.RET") {}

    void SetUp() override
    {
        TLeitura::SetUp();
        boleto->Cedente().SetAgencia(QStringLiteral("123"));
    }

    TRvdBancoBanestes& Layout() { return dynamic_cast<TRvdBancoBanestes&>(boleto->Banco().BancoClass()); }
};

} // namespace

// A settlement, a write-off and a refusal: their amounts and dates, the kinds of 174-175 and the
// four reason codes each, "00" for blank columns with an empty text at the same place.
TEST_F(BanestesReturn, TitlesWithTheirAmountsDatesKindsAndReasons)
{
    Read(File({Header(), Detail("06"), Detail("09", "15      ", "22"), Detail("03", "0869    ", "ZZ"),
               Detail("25", Blank(8), "01")}));
    EXPECT_EQ(S(Date(boleto->DataArquivo)), "20/02/2025");
    ASSERT_EQ(boleto->ListadeBoletos().Count(), 4);
    const TRvdTitulo& pago = Titulo(0);
    EXPECT_EQ(S(pago.OcorrenciaOriginal.Tipo.Descricao()), "Retorno Liquidado");
    EXPECT_EQ(S(pago.NossoNumero()), "00000016");
    EXPECT_EQ(S(pago.Carteira()), "01");
    EXPECT_EQ(S(pago.SeuNumero), "SEU 1001");
    EXPECT_EQ(S(pago.NumeroDocumento), "1001/1");
    EXPECT_EQ(S(pago.CodigoLiquidacao), "05");
    EXPECT_EQ(S(Date(pago.Vencimento())), "10/03/2025");
    EXPECT_EQ(S(Date(pago.DataOcorrencia)), "11/03/2025");
    EXPECT_EQ(S(Date(pago.DataCredito)), "11/03/2025");
    EXPECT_EQ(S(Date(pago.DataBaixa)), "0");
    const QStringList valores = {Cents(pago.ValorDocumento()), Cents(pago.ValorDespesaCobranca),
                                 Cents(pago.ValorIOF),         Cents(pago.ValorAbatimento),
                                 Cents(pago.ValorDesconto),    Cents(pago.ValorRecebido),
                                 Cents(pago.ValorMoraJuros),   Cents(pago.ValorOutrosCreditos)};
    EXPECT_EQ(S(valores.join(" ")), "15075 180 10 20 30 15385 310 40");

    const struct {
        const char* tipo;
        const char* especie;
        const char* baixa;
        const char* motivos;
    } cases[] = {
        {"Retorno Liquidado", "99", "0", "00=;00=;00=;00="},
        {"Retorno Baixado", "NP", "11/03/2025", "15=TITULO EXCLUIDO;00=;00=;00="},
        {"Retorno Registro Recusado", "DV", "0", "08=NOSSO NUMERO INVALIDO;69=69 - Outros Motivos;00=;00="},
        {"Retorno Baixa Por Protesto", "DM", "11/03/2025", "00=;00=;00=;00="},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        const TRvdTitulo& t = Titulo(i);
        EXPECT_EQ(S(t.OcorrenciaOriginal.Tipo.Descricao()), cases[i].tipo);
        EXPECT_EQ(S(t.EspecieDoc), cases[i].especie);
        EXPECT_EQ(S(Date(t.DataBaixa)), cases[i].baixa);
        EXPECT_EQ(S(Reasons(t)), cases[i].motivos);
    }
}

// The issuer of a CPF is read from columns 7-17; with LeCedenteRetorno off nothing of the issuer
// changes, with it on the file's values are taken and a blank name keeps the configured one.
TEST_F(BanestesReturn, TheIssuerComesFromTheFileOnlyWhenAsked)
{
    boleto->Cedente().SetTipoInscricao(pFisica);
    boleto->Cedente().SetCNPJCPF(QStringLiteral("52998224725"));
    const QString antes = Issuer(boleto->Cedente());
    Read(File({Header(), Detail("06", Blank(8), "  ", "01   52998224725")}));
    EXPECT_EQ(boleto->ListadeBoletos().Count(), 1);
    EXPECT_EQ(S(Issuer(boleto->Cedente())), S(antes));

    SetUp();
    boleto->LeCedenteRetorno = true;
    Read(File({Header("021", "00000054321"), Detail("06", Blank(8), "  ", "0211444777000161")}));
    EXPECT_EQ(S(Issuer(boleto->Cedente())), "OUTRO NOME|11.444.777/0001-61|1|123-5|00000054321-6|4567890");
    SetUp();
    boleto->LeCedenteRetorno = true;
    boleto->Cedente().SetTipoInscricao(pJuridica);
    Read(File({Header("021", "00000054321", ""), Detail("06", Blank(8), "  ", "01   52998224725")}));
    EXPECT_EQ(S(Issuer(boleto->Cedente())), "Padaria São João Ltda|529.982.247-25|0|123-5|00000054321-6|4567890");
}

TEST_F(BanestesReturn, RefusalsLeaveNoTitleAndTheIssuerAsItWas)
{
    // Another bank, read by the layout itself.
    boleto->NewTitulo();
    EXPECT_EQ(S(MessageOf([&] {
                  Layout().ReadReturn400(File({Header("041"), Detail()}));
              })),
              "BANESTES.RETnão é um arquivo de retorno do Banestes");
    EXPECT_EQ(boleto->ListadeBoletos().Count(), 1);

    const struct {
        const char* name;
        QStringList lines;
        const char* message;
    } cases[] = {
        {"another bank", File({Header("041"), Detail()}), "Arquivo de retorno de banco diferente do Cedente"},
        {"another CNPJ", File({Header(), Detail("06", Blank(8), "  ", "0211444777000161")}),
         "CNPJ\\CPF do arquivo inválido"},
        {"another account", File({Header("021", "00000054321"), Detail()}), "Agencia\\Conta do arquivo inválido"},
        {"a header without the account", File({Header("021", Blank(11)), Detail()}),
         "Arquivo de retorno inválido: linha 1, colunas 27 a 37: o arquivo não traz a conta do cedente"},
        {"a header of zeros for the account", File({Header("021", "00000000000"), Detail()}),
         "Arquivo de retorno inválido: linha 1, colunas 27 a 37: o arquivo não traz a conta do cedente"},
        {"a letter in the account", File({Header("021", "0000001234X"), Detail()}),
         "Arquivo de retorno inválido: linha 1, colunas 27 a 37: conta \"0000001234X\" não numérico"},
        {"a truncated line",
         [] {
             QStringList l = File({Header(), Detail(), Detail()});
             l[2] = l[2].left(300);
             return l;
         }(),
         "Arquivo de retorno inválido: linha 3 com 300 colunas, esperadas 400"},
        {"a letter in an amount", File({Header(), Put(Detail(), 260, "O")}),
         "Arquivo de retorno inválido: linha 2, colunas 254 a 266: valor \"000000O015385\" não numérico"},
        {"a settlement without a date", File({Header(), Put(Detail(), 111, "000000")}),
         "Arquivo de retorno inválido: linha 2, colunas 111 a 116: título liquidado sem data de pagamento válida "
         "(\"000000\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(c.lines, c.message);
    }
}

} // namespace banestes_retorno
