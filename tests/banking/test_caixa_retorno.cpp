// Caixa return files and code tables: the data files against the bank's codes, hand-built CNAB 240
// and CNAB 400 return files read through the engine into titles, the refusals, hostile lines and
// the issuer taken from the file.

#include "BoletoFixture.h"
#include "banking/RvdTabelas.h"
#include "banking/banks/RvdBancoCaixa.h"
#include "platform/rvd/RvdUtil.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rvd;
using fixture::Day;
using fixture::MessageOf;
using fixture::S;

// Named, as the unity build joins this file with others that have helpers of the same names.
namespace caixa_retorno {
namespace {

// Columns count from 1, as in the bank's layout tables. The text replaces as many characters as it
// has, so the record keeps its length while the text ends within it; beyond the last column the
// record would grow. The line is passed by value, so the caller's copy stays as it was and the
// result must be assigned.
QString Put(QString line, int col, const QString& text)
{
    line.replace(col - 1, text.size(), text);
    return line;
}

QString Blank(int n) { return QString(n, QLatin1Char(' ')); }

// Pads with zeros to the width, so Seq(5, 5) is "00005". A number wider than that is not cut and
// would push the columns after it.
QString Seq(int n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

// ---- CNAB 240 ----------------------------------------------------------------------------------

QString Header240(const QString& banco = QStringLiteral("104"), const QString& codigo = QStringLiteral("123456"),
                  const QString& nome = QStringLiteral("PADARIA SAO JOAO LTDA"))
{
    // After the bank come batch 0000 and record type 0, which mark the file header. Bank, code and
    // name are parameters because the tests on refusals and on the issuer change just these.
    QString l = Put(Blank(240), 1, banco + QStringLiteral("00000"));
    l = Put(l, 18, QStringLiteral("2") + QStringLiteral("11222333000181"));
    // Agency in columns 53-57, its digit in 58 and the issuer's code in 59-64. The reader compares
    // the code with the issuer of the boleto, or takes it over when LeCedenteRetorno is set.
    l = Put(l, 53, QStringLiteral("01234") + QStringLiteral("0") + codigo);
    l = Put(l, 73, nome.leftJustified(30));
    // Type 2 marks a return file. Then come the date as day, month and year, and the time:
    // 21022025 is read back as 21 February 2025.
    l = Put(l, 143, QStringLiteral("2") + QStringLiteral("21022025") + QStringLiteral("101500"));
    // The file number, read back as 42, and the layout version.
    return Put(l, 158, QStringLiteral("000042") + QStringLiteral("050"));
}

QString Lote240()
{
    // The tax number has 15 digits here, with a zero in front, against 14 in the file header.
    QString l = Put(Blank(240), 1, QStringLiteral("10400011T01  030 2011222333000181123456"));
    l = Put(l, 54, QStringLiteral("01234") + QStringLiteral("0") + QStringLiteral("123456"));
    // Two dates side by side, the file's and the credit's, on different days so that a reader
    // taking one for the other would be noticed.
    return Put(l, 192, QStringLiteral("21022025") + QStringLiteral("22022025"));
}

// The defaults describe a title settled in cash, so a test names only the values in which its
// record differs.
struct TSegmentoT {
    QString ocorrencia = QStringLiteral("06");
    QString nossoNumero = QStringLiteral("000000000000123");
    // Zeros stand for the bank's own network and are read as 104; another code, such as 237, is
    // kept as it is.
    QString banco = QStringLiteral("000");
    QString motivo = QStringLiteral("03"); // cols 214-215: the channel of a settlement, else a reason
    // How the payer paid: 01 is read as "Dinheiro", 02 as "Cheque".
    QString forma = QStringLiteral("01");
};

QString SegmentoT(int seq, const TSegmentoT& t = {})
{
    // Columns 9-13 number the segment within the batch, column 14 holds its letter and 16-17 the
    // occurrence.
    QString l = Put(Blank(240), 1, QStringLiteral("10400013") + Seq(seq, 5) + QStringLiteral("T ") + t.ocorrencia);
    l = Put(l, 18, QStringLiteral("01234") + QStringLiteral("0") + QStringLiteral("123456"));
    // The carteira comes back as the numeric code 14, not as "RG", with the 15-digit number right
    // after it.
    l = Put(l, 40, QStringLiteral("14") + t.nossoNumero);
    l = Put(l, 59, QStringLiteral("1001/1     "));
    // Amounts are whole cents with leading zeros: 000000000015075 is 150.75.
    l = Put(l, 74, QStringLiteral("10032025") + QStringLiteral("000000000015075"));
    l = Put(l, 97, t.banco + QStringLiteral("01234"));
    l = Put(l, 106, QStringLiteral("VENDA 1001").leftJustified(25));
    l = Put(l, 133,
            QStringLiteral("1") + QStringLiteral("000012345678909") +
                QStringLiteral("MARIA DA CONCEICAO").leftJustified(40));
    // The bank's fee, 2.50. It is also the difference between the amount paid and the amount
    // credited in segment U.
    l = Put(l, 199, QStringLiteral("000000000000250"));
    // Four columns with two meanings: 214-215 hold the reason or the settlement channel, depending
    // on the occurrence, and 216-217 the form of payment.
    return Put(l, 214, t.motivo + t.forma);
}

QString SegmentoU(int seq, const QString& pagamento = QStringLiteral("12032025"),
                  const QString& credito = QStringLiteral("13032025"))
{
    // The occurrence stays 06 here even when the T before it carries another one. The tests still
    // expect the occurrence of T in the title, so the reader must not take it from U.
    QString l = Put(Blank(240), 1, QStringLiteral("10400013") + Seq(seq, 5) + QStringLiteral("U 06"));
    l = Put(l, 18, QStringLiteral("000000000000010"));
    // Amount paid and net amount: 150.85 is the 150.75 of the title plus 0.10 of interest, and
    // 148.35 is what remains after the fee of 2.50.
    l = Put(l, 78, QStringLiteral("000000000015085") + QStringLiteral("000000000014835"));
    return Put(l, 138, pagamento + credito);
}

// Carries one further reason for a title already opened by a T, in columns 29-30. It has no number
// or name of its own, so its place in the file decides which title it belongs to.
QString SegmentoW(int seq, const QString& ocorrencia, const QString& motivo)
{
    QString l = Put(Blank(240), 1, QStringLiteral("10400013") + Seq(seq, 5) + QStringLiteral("W ") + ocorrencia);
    return Put(l, 29, motivo);
}

QString TrailerLote240(int registros)
{
    // Record type 5 closes the batch. The count covers the batch header, the details and this
    // trailer.
    return Put(Put(Blank(240), 1, QStringLiteral("10400015")), 18, Seq(registros, 6));
}

QString Trailer240(int lotes, int registros)
{
    return Put(Put(Blank(240), 1, QStringLiteral("10499999")), 18, Seq(lotes, 6) + Seq(registros, 6));
}

// A file of one batch around the details.
QStringList File240(const QStringList& detalhes)
{
    QStringList l{Header240(), Lote240()};
    l << detalhes;
    // With two details the batch count is 4. On the next line the list holds five records, and the
    // trailer counts itself as well: 6.
    l << TrailerLote240(int(detalhes.size()) + 2);
    l << Trailer240(1, int(l.size()) + 1);
    return l;
}

// ---- CNAB 400 ----------------------------------------------------------------------------------

QString Header400(const QString& banco = QStringLiteral("104"))
{
    // The opening 0 is the record type and the 2 marks a return file.
    QString l = Put(Blank(400), 1, QStringLiteral("02RETORNO01COBRANCA"));
    l = Put(l, 27, QStringLiteral("1234") + QStringLiteral("123456"));
    // The name fills columns 47-76 and the bank's number follows in 77-79, which is where the
    // reader finds out whose file it is.
    l = Put(l, 47, QStringLiteral("PADARIA SAO JOAO LTDA").leftJustified(30) + banco);
    l = Put(l, 80, QStringLiteral("C ECON FEDERAL"));
    l = Put(l, 95, QStringLiteral("210225"));
    // The file number has five digits here, and the last six columns hold the record number,
    // always 1 for the header.
    return Put(l, 390, QStringLiteral("00042") + QStringLiteral("000001"));
}

QString Detail400(int seq, const QString& ocorrencia, const QString& motivo = QStringLiteral("00"),
                  const QString& tipo = QStringLiteral("1"))
{
    // The record type is a parameter because details may come as "1" or as "7", and both must give
    // a title.
    QString l = Put(Blank(400), 1, tipo + QStringLiteral("02") + QStringLiteral("11222333000181"));
    l = Put(l, 18, QStringLiteral("1234") + QStringLiteral("123456"));
    // Right-justified in columns 32-56, so the control number ends directly before the carteira in
    // 57. A reader off by one column would mix the two.
    l = Put(l, 32, QStringLiteral("1001").rightJustified(25));
    l = Put(l, 57, QStringLiteral("14") + QStringLiteral("000000000000123"));
    l = Put(l, 80, motivo);
    // Dates have two-digit years in this layout: 120325 is 12 March 2025.
    l = Put(l, 109, ocorrencia + QStringLiteral("120325") + QStringLiteral("1001/1    "));
    l = Put(l, 147, QStringLiteral("100325") + QStringLiteral("0000000015075"));
    l = Put(l, 176, QStringLiteral("0000000000250"));
    // Net amount and interest: 148.35 and 0.10. Unlike segment U, this record as built here
    // carries no separate amount paid.
    l = Put(l, 254, QStringLiteral("0000000014835") + QStringLiteral("0000000000010"));
    l = Put(l, 294, QStringLiteral("130325"));
    return Put(l, 395, Seq(seq, 6));
}

QString Trailer400(int seq) { return Put(Put(Blank(400), 1, QStringLiteral("9")), 395, Seq(seq, 6)); }

// Works on real files in a temporary directory: the tests build lines, Read writes them to disk
// and the engine picks the layout from the file, so most tests set no layout first. The issuer
// matches the one in the header builders; otherwise the engine would refuse the files.
class CaixaRetorno : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        boleto = fixture::Boleto(cobCaixaEconomica);
        TRvdCedente& c = boleto->Cedente();
        c.CodigoCedente = QStringLiteral("123456");
        c.SetAgencia(QStringLiteral("1234"));
        c.AgenciaDigito.clear();
    }

    // Writes the lines as the bank sends them and reads them through the engine.
    void Read(const QStringList& lines)
    {
        // A new name for each read, so that no test can pass on a file left by an earlier read.
        const QString name = dir.path() + QStringLiteral("/RET%1.RET").arg(++files);
        QFile f(name);
        // A fatal assertion returns from Read alone, so the calling test goes on. The macro also
        // requires the function to return void.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The text is written in the ANSI code page, with CR LF after the last line too.
        f.write(rvd::NativeStringToAnsi(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        f.close();
        boleto->NomeArqRetorno = name;
        boleto->LerRetorno();
    }

    QString ReadError(const QStringList& lines)
    {
        // The text of the exception that refuses the file. The read leaves its usual traces, such
        // as a new NomeArqRetorno and an emptied list of titles.
        return MessageOf([&] { Read(lines); });
    }

    int Count() const { return boleto->ListadeBoletos().Count(); }
    // The reference is good until the next Read, which starts the list anew.
    TRvdTitulo& Titulo(int i) const { return *boleto->ListadeBoletos()[i]; }
    // The same object answers for both layouts and looks at LayoutRemessa at the time of the call.
    // The table tests therefore set the layout before they ask for a code.
    TRvdBancoClass& Layout() const { return boleto->Banco().BancoClass(); }

    QTemporaryDir dir;
    int files = 0;
    std::unique_ptr<TRvdBoleto> boleto;
};

} // namespace

// ---- Code tables -------------------------------------------------------------------------------

TEST_F(CaixaRetorno, OccurrenceTables)
{
    // The same number means different things in the two layouts: 6 is a settlement in CNAB 240 and
    // a changed company field in CNAB 400, where 21 is the settlement. An unknown code gives the
    // "Tipo Ocorrencia Nenhum" type, not an error.
    const struct {
        TRvdLayoutRemessa layout;
        int code;
        const char* tipo;
        const char* texto; // of the type, through its code
    } cases[] = {
        {c240, 2, "Retorno Registro Confirmado", "02-Entrada Confirmada"},
        {c240, 6, "Retorno Liquidado", "06-Liquidação"},
        {c240, 9, "Retorno Baixado", "09-Baixa"},
        {c240, 17, "Retorno Liquidado Apos Baixa Ou Nao Registro", ""}, // no code the other way
        {c240, 27, "Retorno Alteracao Uso Cedente", "27-Confirmação do Pedido de Alteração de Outros Dados"},
        {c240, 62, "Retorno Confirmacao Alteracao Valor Percentual Minimo Maximo",
         "62-Confirmação de Alteração do Valor/Percentual Mínimo/Máximo"},
        {c240, 21, "Tipo Ocorrencia Nenhum", ""},
        {c400, 1, "Retorno Registro Confirmado", "01-Entrada Confirmada"},
        {c400, 6, "Retorno Alteracao Uso Cedente", "06-Uso da Empresa Alterado"},
        {c400, 21, "Retorno Liquidado", "21-Liquidação"},
        {c400, 99, "Retorno Registro Recusado", "99-Rejeição do Título"},
        {c400, 17, "Tipo Ocorrencia Nenhum", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.layout)) + "/" + std::to_string(c.code));
        boleto->LayoutRemessa = c.layout;
        const TRvdTipoOcorrencia tipo = Layout().OccurrenceCodeToType(c.code);
        EXPECT_EQ(S(tipo.Descricao()), c.tipo);
        EXPECT_EQ(S(Layout().OccurrenceDescription(tipo)), c.texto);
        const QString code = Layout().OccurrenceTypeToCode(tipo);
        // An empty expected text marks a type without a code of its own, and then the way back has
        // to be empty too; -1 stands for that, as no real code is negative.
        EXPECT_EQ(code.isEmpty() ? -1 : code.toInt(), *c.texto ? c.code : -1);
    }
    // Every row of the data files, both ways.
    for (TRvdLayoutRemessa layout : {c240, c400}) {
        boleto->LayoutRemessa = layout;
        const TRvdTabelaBanco::TParte& parte = TRvdBancoCaixa::Tabelas().Parte(layout);
        // The row counts catch a line lost from a data file, which the loop below could not
        // notice.
        EXPECT_EQ(parte.ocorrencias.size(), layout == c240 ? 37 : 27);
        for (const auto& o : parte.ocorrencias) {
            // The codes are kept as text with their leading zero, so "02" is looked up as 2, and
            // the way back must restore the zero. Code 17 can't be among these rows, since its
            // type has no way back.
            EXPECT_EQ(Layout().OccurrenceCodeToType(o.codigo.toInt()), o.tipo) << S(o.codigo);
            EXPECT_EQ(Layout().OccurrenceTypeToCode(o.tipo), o.codigo);
            EXPECT_TRUE(o.texto.startsWith(o.codigo + QLatin1Char('-'))) << S(o.texto);
        }
    }
}

TEST_F(CaixaRetorno, ReasonTables)
{
    // The text depends on the occurrence as well as on the number. The form tells where it comes
    // from: "14-Protestado" is a row of the table, "15 - Outros Motivos", with blanks round the
    // dash, is made up for a missing row. Some occurrences, and some gaps such as 72 in CNAB 400,
    // give an empty text.
    const struct {
        TRvdLayoutRemessa layout;
        const char* tipo;
        int code;
        const char* texto;
    } cases[] = {
        {c240, "Retorno Registro Recusado", 8, "08-Nosso Número Inválido"},
        {c240, "Retorno Instrucao Rejeitada", 99, "99-Código de DDD inválido"},
        {c240, "Retorno Alteracao Outros Dados Rejeitada", 48, "48-CEP Inválido"},
        {c240, "Retorno Registro Confirmado", 1, "01-Código do Banco Inválido"},
        {c240, "Retorno Registro Recusado", 60,
         "60-Movimento para Título Não Cadastrado. Erro genérico para as situações:\r\n"
         "\"Cedente não cadastrado\" ou\r\n\"Agência Cedente não cadastrada ou desativada\""},
        {c240, "Retorno Registro Recusado", 0, "00 - Outros Motivos"},
        {c240, "Retorno Liquidado", 2, "02-Casa Lotérica"},
        {c240, "Retorno Baixado", 14, "14-Protestado"},
        {c240, "Retorno Baixado", 15, "15 - Outros Motivos"},
        {c240, "Retorno Debito Tarifas", 45, "45-Emissão de 2ª via de Bloqueto Cobrança Registrada"},
        {c240, "Retorno Debito Tarifas", 22, "22 - Outros Motivos"},
        {c240, "Retorno Encaminhado A Cartorio", 1, ""},
        {c400, "Retorno Registro Recusado", 55, "Solicitacao nao permitida para titulo incluido somente para protesto"},
        {c400, "Retorno Registro Recusado", 56, "Identificacao inválida da empresa na CAIXA"},
        {c400, "Retorno Registro Recusado", 57, "Identificacao inválida da empresa na CAIXA"},
        {c400, "Retorno Registro Recusado", 58, "Identificacao inválida da empresa na CAIXA"},
        {c400, "Retorno Registro Recusado", 59, "Identificacao inválida da empresa na CAIXA"},
        {c400, "Retorno Registro Recusado", 53, "“USO DA EMPRESA” obrigatório"},
        {c400, "Retorno Registro Recusado", 72, ""},
        {c400, "Retorno Liquidado", 7, "07-Correspondente CAIXAqui"},
        {c400, "Retorno Baixado", 5, "05 - Outros Motivos"},
        {c400, "Retorno Tarifa De Manutencao De Titulos Vencidos", 12,
         "12-Alteração da opção de Devolução para Protesto"},
        {c400, "Retorno Tarifa De Manutencao De Titulos Vencidos", 13, ""},
        {c400, "Retorno Debito Tarifas", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + "/" + std::to_string(c.code));
        boleto->LayoutRemessa = c.layout;
        EXPECT_EQ(S(Layout().RejectionReasonDescription(TRvdTipoOcorrencia(QString::fromUtf8(c.tipo)), c.code)),
                  c.texto);
    }
    // value() gives an empty default when the group doesn't exist, so a missing table shows up as
    // a wrong size, not as a crash.
    EXPECT_EQ(TRvdBancoCaixa::Tabelas().Parte(c240).motivos.value(0).second.size(), 99);
    EXPECT_EQ(TRvdBancoCaixa::Tabelas().Parte(c400).motivos.value(1).second.size(), 71);
    EXPECT_EQ(S(TRvdBancoCaixa::CodigoLiquidacaoDescription(3)), "Agências CAIXA");
    EXPECT_EQ(S(TRvdBancoCaixa::CodigoLiquidacaoDescription(14)), "Protestado");
    // The codes 1 and 15, just outside the ones checked above, have no text, and no "Outros
    // Motivos" is made up for them here.
    EXPECT_EQ(S(TRvdBancoCaixa::CodigoLiquidacaoDescription(1)), "");
    EXPECT_EQ(S(TRvdBancoCaixa::CodigoLiquidacaoDescription(15)), "");

    // The remittance movement codes, both ways.
    EXPECT_EQ(S(Layout().RemittanceCodeToOccurrenceType(31).Descricao()), "Remessa Alterar Nome Endereco Sacado");
    EXPECT_EQ(S(Layout().RemittanceCodeToOccurrenceType(3).Descricao()), "Remessa Registrar");
    TRvdTitulo* t = boleto->NewTitulo();
    for (const auto& [codigo, tipo] : TRvdBancoCaixa::Tabelas().Parte(c240).remessa) {
        // The conversion to a remittance code takes a whole title, so one title is reused and
        // given each type in turn.
        t->OcorrenciaOriginal.Tipo = tipo;
        EXPECT_EQ(Layout().OccurrenceTypeToRemittanceCode(*t), codigo);
        EXPECT_EQ(Layout().RemittanceCodeToOccurrenceType(codigo.toInt()), tipo);
    }
}

// ---- CNAB 240 ----------------------------------------------------------------------------------

TEST_F(CaixaRetorno, Cnab240SettlementRejectionAndSegmentW)
{
    TSegmentoT recusado;
    recusado.ocorrencia = QStringLiteral("03");
    recusado.motivo = QStringLiteral("08");
    // Copied after the changes above, so it keeps occurrence 03 and differs from the rejected
    // title in the reason alone.
    TSegmentoT semMotivo = recusado;
    semMotivo.motivo = QStringLiteral("00");
    TSegmentoT aposBaixa;
    aposBaixa.ocorrencia = QStringLiteral("17");
    // Another bank, and below another form of payment, so that these fields are seen to follow the
    // record and not the defaults.
    aposBaixa.banco = QStringLiteral("237");
    aposBaixa.forma = QStringLiteral("02");
    // The order carries the meaning: a T opens a title, the U after it completes it, and a W adds
    // to the title opened last. The W segments 5 and 6 therefore belong to the T numbered 3.
    Read(File240({SegmentoT(1), SegmentoU(2), SegmentoT(3, recusado), SegmentoU(4, "00000000", "00000000"),
                  SegmentoW(5, "03", "48"), SegmentoW(6, "03", "X1"), SegmentoT(7, semMotivo), SegmentoU(8),
                  SegmentoT(9, aposBaixa), SegmentoU(10)}));
    EXPECT_EQ(boleto->LayoutRemessa, c240);
    EXPECT_EQ(boleto->NumeroArquivo, 42);
    EXPECT_EQ(boleto->DataArquivo, Day(2025, 2, 21));
    EXPECT_EQ(boleto->DataCreditoLanc, Day(2025, 2, 22));
    // Reading must leave the layout's limit at 15, or numbers set afterwards would be checked
    // against another length.
    EXPECT_EQ(boleto->Banco().GetTamanhoMaximoNossoNum(), 15);
    // Ten segments, four of them T, give four titles.
    ASSERT_EQ(Count(), 4);

    const TRvdTitulo& pago = Titulo(0);
    EXPECT_EQ(S(pago.OcorrenciaOriginal.Tipo.Descricao()), "Retorno Liquidado");
    EXPECT_EQ(S(pago.SeuNumero), "VENDA 1001");
    EXPECT_EQ(S(pago.NumeroDocumento), "1001/1");
    EXPECT_EQ(S(pago.NossoNumero()), "000000000000123");
    EXPECT_EQ(S(pago.Carteira()), "14");
    EXPECT_EQ(pago.Vencimento(), Day(2025, 3, 10));
    EXPECT_EQ(pago.ValorDocumento(), rtl::Currency(150.75));
    EXPECT_EQ(pago.ValorDespesaCobranca, rtl::Currency(2.5));
    EXPECT_EQ(pago.ValorMoraJuros, rtl::Currency(0.1));
    EXPECT_EQ(pago.ValorPago, rtl::Currency(150.85));
    // The amount credited, from columns 93-107: 150.85 less the fee of 2.50.
    EXPECT_EQ(pago.ValorRecebido, rtl::Currency(148.35));
    EXPECT_EQ(pago.DataOcorrencia, Day(2025, 3, 12));
    EXPECT_EQ(pago.DataCredito, Day(2025, 3, 13));
    // For a settlement, columns 214-215 go here as the channel and not to the list of reasons,
    // which is why that list is expected empty below.
    EXPECT_EQ(S(pago.CodigoLiquidacao), "03");
    EXPECT_EQ(S(pago.DescricaoLiquidacao), "Agências CAIXA");
    EXPECT_EQ(S(pago.Liquidacao.FormaPagto), "Dinheiro");
    EXPECT_EQ(pago.Liquidacao.Banco, 104); // "000": the collecting bank is Caixa itself
    EXPECT_EQ(S(pago.Liquidacao.Agencia), "01234");
    EXPECT_EQ(pago.Sacado.Pessoa, pFisica);
    EXPECT_EQ(S(pago.Sacado.NomeSacado), "MARIA DA CONCEICAO");
    // The 15 digits are kept as they come, without dropping the zeros before the CPF.
    EXPECT_EQ(S(pago.Sacado.CNPJCPF), "000012345678909");
    EXPECT_TRUE(pago.MotivoRejeicaoComando.isEmpty());

    // A rejection with its reason in T, then two W segments: one of the table, one not a number.
    const TRvdTitulo& recusa = Titulo(1);
    EXPECT_EQ(S(recusa.OcorrenciaOriginal.Tipo.Descricao()), "Retorno Registro Recusado");
    // The reason in T comes first, then those of the W segments in file order. "X1" can't be
    // looked up as a number, yet it is kept as it is and given the general text, so one odd reason
    // doesn't stop the file.
    EXPECT_EQ(recusa.MotivoRejeicaoComando, (QStringList{"08", "48", "X1"}));
    EXPECT_EQ(recusa.DescricaoMotivoRejeicaoComando,
              (QStringList{"08-Nosso Número Inválido", "48-CEP Inválido", "X1 - Outros Motivos"}));
    EXPECT_EQ(recusa.DataOcorrencia, 0); // all-zero dates stay unset
    EXPECT_EQ(recusa.DataCredito, 0);

    // Rejection "03" with reason "00" adds nothing.
    EXPECT_TRUE(Titulo(2).MotivoRejeicaoComando.isEmpty());
    EXPECT_TRUE(Titulo(2).DescricaoMotivoRejeicaoComando.isEmpty());

    // "17": a settlement whose type has no code, so no text, still with its channel.
    const TRvdTitulo& apos = Titulo(3);
    EXPECT_EQ(S(apos.OcorrenciaOriginal.Tipo.Descricao()), "Retorno Liquidado Apos Baixa Ou Nao Registro");
    EXPECT_EQ(S(apos.OcorrenciaOriginal.GetDescription()), "");
    EXPECT_EQ(S(apos.CodigoLiquidacao), "03");
    EXPECT_EQ(S(apos.Liquidacao.FormaPagto), "Cheque");
    EXPECT_EQ(apos.Liquidacao.Banco, 237);
}

TEST_F(CaixaRetorno, Cnab240EmptyFileAndAUBeforeAnyT)
{
    // Two records and no batch: a file with nothing to report is valid.
    Read({Header240(), Trailer240(0, 2)});
    EXPECT_EQ(Count(), 0);
    Read(File240({}));
    EXPECT_EQ(Count(), 0);
    // A U before any T is passed over while it settles nothing; one that pays is a title whose T
    // was lost, and its payment would reach no instalment.
    Read(File240({Put(SegmentoU(1), 78, QString(30, '0')), SegmentoT(2), SegmentoU(3)}));
    // The first U has thirty zeros from column 78, which cover both the amount paid and the net
    // amount. It is dropped, and the title comes from the pair after it.
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(Titulo(0).ValorRecebido, rtl::Currency(148.35));
    const QString perdido = ReadError(File240({SegmentoU(1), SegmentoT(2), SegmentoU(3)}));
    EXPECT_TRUE(perdido.contains("linha 3, colunas 14 a 14: segmento U sem o seu segmento T")) << S(perdido);
    // The good pair that follows is not kept either: a refused file leaves no titles.
    EXPECT_EQ(Count(), 0);
    // A U without its T after a title is still a broken file.
    EXPECT_TRUE(
        ReadError(File240({SegmentoT(1), SegmentoU(2), SegmentoU(3)})).contains("segmento U sem o seu segmento T"));
}

TEST_F(CaixaRetorno, Cnab240Refusals)
{
    // The layout's own check, as the engine only calls it for bank 104.
    boleto->NomeArqRetorno = QStringLiteral("RET.RET");
    QStringList outro = File240({SegmentoT(1), SegmentoU(2)});
    // Just the file header names another bank; the records after it still say 104, so the header
    // alone decides.
    outro[0] = Header240(QStringLiteral("237"));
    // The layout puts NomeArqRetorno in front of its message, which is why the name was set by
    // hand for this direct call.
    EXPECT_EQ(S(MessageOf([&] { Layout().ReadReturn240(outro); })),
              "RET.RETnão é um arquivo de retorno do Caixa Economica Federal");
    // Through the engine the same lines get a different message, as the bank is checked there
    // before a layout reads them.
    EXPECT_EQ(S(ReadError(outro)), "Arquivo de retorno de banco diferente do Cedente");
    EXPECT_EQ(Count(), 0);

    // Another issuer.
    QStringList emissor = File240({SegmentoT(1), SegmentoU(2)});
    emissor[0] = Header240(QStringLiteral("104"), QStringLiteral("654321"));
    EXPECT_TRUE(ReadError(emissor).contains(QStringLiteral("linha 1"))) << S(ReadError(emissor));
    EXPECT_EQ(Count(), 0);

    // A nosso número that is not a number, and a truncated line, named by their line numbers.
    TSegmentoT letras;
    // Still 15 characters, so the columns after it stay in place and the letter is the one thing
    // wrong.
    letras.nossoNumero = QStringLiteral("00000000000012X");
    EXPECT_TRUE(ReadError(File240({SegmentoT(1, letras), SegmentoU(2)})).contains(QStringLiteral("linha 3")));
    EXPECT_EQ(Count(), 0);
    QStringList curto = File240({SegmentoT(1), SegmentoU(2)});
    curto[3] = curto[3].left(120);
    const QString erro = ReadError(curto);
    EXPECT_TRUE(erro.contains(QStringLiteral("linha 4"))) << S(erro);
    EXPECT_EQ(Count(), 0);
    // The limit is back at 15 after a read that failed too, so it doesn't depend on reaching the
    // end of the file.
    EXPECT_EQ(boleto->Banco().GetTamanhoMaximoNossoNum(), 15);

    // A batch header whose date is not a number refuses the file before a title is read.
    Read(File240({SegmentoT(1), SegmentoU(2)}));
    // A good read first, so that the zero count after the refusal shows that the earlier title was
    // cleared and not merely that none was added.
    ASSERT_EQ(Count(), 1);
    QStringList data = File240({SegmentoT(1), SegmentoU(2)});
    // The third character of the date is the letter O, not a zero.
    data[1] = Put(data[1], 192, QStringLiteral("21O22025"));
    EXPECT_TRUE(ReadError(data).contains(QStringLiteral("linha 2"))) << S(ReadError(data));
    EXPECT_EQ(Count(), 0);
}

TEST_F(CaixaRetorno, Cnab240IssuerFromTheFile)
{
    // With this set the file's issuer replaces the one in the boleto, so the code 999999 below
    // doesn't lead to the refusal that a different issuer meets otherwise.
    boleto->LeCedenteRetorno = true;
    TRvdCedente& c = boleto->Cedente();
    c.CodigoCedente = QStringLiteral("999999");
    c.SetAgencia(QStringLiteral("777"));
    c.SetCNPJCPF(QString());
    QStringList f = File240({SegmentoT(1), SegmentoU(2)});
    f[0] = Header240(QStringLiteral("104"), QStringLiteral("123456"), QStringLiteral("MERCADO BOM PRECO"));
    Read(f);
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(S(c.Nome), "MERCADO BOM PRECO");
    EXPECT_EQ(S(c.CodigoCedente), "123456");
    // The last digit of the issuer's code 123456.
    EXPECT_EQ(S(c.ContaDigito), "6");
    EXPECT_EQ(S(c.Agencia()), "01234");
    EXPECT_EQ(c.TipoInscricao(), pJuridica);
    // Compared by its digits, so the test doesn't depend on whether the setter adds punctuation.
    EXPECT_EQ(S(rvd::OnlyNumber(c.CNPJCPF())), "11222333000181");

    // A blank name keeps the one taken before.
    f[0] = Header240(QStringLiteral("104"), QStringLiteral("123456"), QString());
    // The same boleto is read into again, so the name at stake is the one the first file put
    // there.
    Read(f);
    EXPECT_EQ(S(c.Nome), "MERCADO BOM PRECO");
}

// ---- CNAB 400 ----------------------------------------------------------------------------------

TEST_F(CaixaRetorno, Cnab400SettlementAndRejections)
{
    // The records are numbered from 2, as the header is 1. The last detail has type "7" and must
    // be read like the others.
    Read({Header400(), Detail400(2, "21"), Detail400(3, "99", "56"), Detail400(4, "99", "00"),
          Detail400(5, "01", "00", "7"), Trailer400(6)});
    EXPECT_EQ(boleto->LayoutRemessa, c400);
    EXPECT_EQ(boleto->NumeroArquivo, 42);
    EXPECT_EQ(boleto->DataArquivo, Day(2025, 2, 21));
    // As in CNAB 240, the limit must be unchanged once the file has been read.
    EXPECT_EQ(boleto->Banco().GetTamanhoMaximoNossoNum(), 15);
    ASSERT_EQ(Count(), 4);

    const TRvdTitulo& pago = Titulo(0);
    EXPECT_EQ(S(pago.OcorrenciaOriginal.Tipo.Descricao()), "Retorno Liquidado");
    // The issuer's control number and the bank's number come from their own columns.
    EXPECT_EQ(S(pago.SeuNumero), "1001");
    EXPECT_EQ(S(pago.NossoNumero()), "000000000000123");
    EXPECT_EQ(S(pago.Carteira()), "14");
    EXPECT_EQ(S(pago.NumeroDocumento), "1001/1");
    EXPECT_EQ(pago.DataOcorrencia, Day(2025, 3, 12));
    EXPECT_EQ(pago.DataCredito, Day(2025, 3, 13));
    EXPECT_EQ(pago.Vencimento(), Day(2025, 3, 10));
    EXPECT_EQ(pago.ValorDocumento(), rtl::Currency(150.75));
    // The net amount in columns 254-266, as in CNAB 240, and not the value of the title.
    EXPECT_EQ(pago.ValorRecebido, rtl::Currency(148.35));
    EXPECT_EQ(pago.ValorMoraJuros, rtl::Currency(0.1));
    EXPECT_EQ(pago.ValorDespesaCobranca, rtl::Currency(2.5));

    // The reason is kept as its two-digit text, and its description comes from the CNAB 400 table,
    // whose texts don't begin with the number.
    EXPECT_EQ(Titulo(1).MotivoRejeicaoComando, QStringList{"56"});
    EXPECT_EQ(Titulo(1).DescricaoMotivoRejeicaoComando, QStringList{"Identificacao inválida da empresa na CAIXA"});
    // Reason "00" adds nothing here either, although the occurrence is a rejection.
    EXPECT_TRUE(Titulo(2).MotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(S(Titulo(3).OcorrenciaOriginal.Tipo.Descricao()), "Retorno Registro Confirmado"); // a "7" record
}

TEST_F(CaixaRetorno, Cnab400EmptyFileAndRefusals)
{
    // Header and trailer alone, numbered 1 and 2, are a valid file without titles.
    Read({Header400(), Trailer400(2)});
    EXPECT_EQ(Count(), 0);

    boleto->NomeArqRetorno = QStringLiteral("RET.RET");
    const QStringList outro{Header400(QStringLiteral("237")), Detail400(2, "21"), Trailer400(3)};
    // As for CNAB 240, the layout's own check is called directly, because the engine stops such a
    // file earlier with the message expected two lines below.
    EXPECT_EQ(S(MessageOf([&] { Layout().ReadReturn400(outro); })),
              "RET.RETnão é um arquivo de retorno do Caixa Economica Federal");
    EXPECT_EQ(S(ReadError(outro)), "Arquivo de retorno de banco diferente do Cedente");

    QStringList curto{Header400(), Detail400(2, "21"), Trailer400(3)};
    // Cut to half its length, the record still has a readable occurrence and due date but has lost
    // the net amount, the credit date and the record number. It must be refused, not read with
    // blanks.
    curto[1] = curto[1].left(200);
    EXPECT_TRUE(ReadError(curto).contains(QStringLiteral("linha 2"))) << S(ReadError(curto));
    EXPECT_EQ(Count(), 0);
    // Checked after the refusals, so an exception in the middle of a file can't leave another
    // limit behind.
    EXPECT_EQ(boleto->Banco().GetTamanhoMaximoNossoNum(), 15);
}

} // namespace caixa_retorno
