// A "BANCO DO BRASIL" account end to end on a real database: the boletos of an instalment with
// their PDF (the bar code read back by zbarimg), the CNAB 400 remittance and a hand-built return
// that settles the instalment with its bank credit.

#include "FinanceStation.h"
#include "Refusal.h"
#include "banking/RvdBoletoFC.h"
#include "finance/receivables/BoletoGrava.h"
#include "finance/receivables/BoletoRemessa.h"
#include "finance/receivables/BoletoRetorno.h"
#include "tests/support/PdfPages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace boleto_bancobrasil {

namespace G = BoletoGrava;
namespace M = BoletoRemessa;
namespace R = BoletoRetorno;
using financetest::Refusal;
// A fixed instant handed to the component clocks and to TAmbiente, so nothing dated from them
// changes with the day the test runs.
const rtl::TDateTime kAgora = rtl::EncodeDate(2025, 2, 20) + rtl::EncodeTime(10, 20, 30, 0);

// A record of blanks with each text at its column.
QString Line(const QList<std::pair<int, QString>>& campos)
{
    // Columns count from 1 as in a bank layout, hence col - 1. Each text replaces as many blanks
    // as it has characters, so later fields keep their place: {395, "000001"} fills columns 395 to
    // 400 and ends the record exactly.
    QString line(400, QLatin1Char(' '));
    for (const auto& [col, text] : campos) line.replace(col - 1, text.size(), text);
    return line;
}

class BoletoBancoBrasil : public ::testing::Test {
protected:
    TFinanceStation st;
    QTemporaryDir pasta;

    void SetUp() override
    {
        // The counter BOLETO_NOSSONUMERO starts at 100, so the first boleto must take 101. The six
        // digits 765432 come back in the bar code, the remittance and the return.
        st.Exec(
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, CONTA, "
            "DIGITO2, "
            "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR, CPF_CNPJ, BOLETO_BANCO, BOLETO_CARTEIRA, BOLETO_NOSSONUMERO, "
            "BOLETO_CODCEDENTE, BOLETO_CONVENIO, BOLETO_SEQUENCIA) VALUES (1, 1, 1, 'CC', '1234', '5', '12345', '6', "
            "1058, '1', '1', 'PADARIA LTDA', '11222333000181', 'BANCO DO BRASIL', '18', 100, '765432', '765432', 6)");
        st.Exec(
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, ENDERECO_RESIDENCIAL, CEP_RESIDENCIAL) VALUES "
            "(1, 'MARIA', '52998224725', 'RUA A', '86020123')");
        // Value and due date must match the hand-built return below, which carries them as
        // 0000000015075 and 100325.
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, "
                "DT_VENCIMENTO, "
                "NF) VALUES (1, 1, 1, 150.75, 150.75, 'N', '2025-03-10', '55')");
    }
};

TEST_F(BoletoBancoBrasil, BoletoRemittanceAndReturnSettleTheInstalment)
{
    // "Gerar Boleto": the rows and the PDF the screen writes after the group is committed.
    rvd::TRvdBoleto comp;
    comp.Clock = [] { return kAgora; };
    G::TAmbiente amb;
    amb.Agora = kAgora;
    amb.PastaBoletos = pasta.path() + "/boletos";
    G::TLinha l;
    l.RecCodigo = 1;
    l.VlDivida = rtl::Currency(150.75);
    rvd::TRvdBoletoFCFortes fc;
    QString pdf, barras;
    const QString erro = Refusal([&] {
        // The callback runs inside Gerar, while comp still holds the group's boleto. Both results
        // leave through captured references, and the bar code text comes from the same boleto that
        // was printed.
        G::Gerar(st.Db(), comp, G::LoadAccount(st.Db(), 1), {l}, {}, amb, [&](const G::TGrupo& g) {
            fc.NomeArquivo = g.Pdf;
            pdf = fc.GerarPDF(comp);
            barras = comp.Banco().BuildBarcode(*comp.ListadeBoletos()[0]);
        });
    });
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(st.Value("SELECT BOLETO_NOSSONUMERO FROM CAD_BOLETO").toLongLong(), 101);
    // This is the twelve-digit number of the remittance, 765432001017, without its first three
    // digits: agreement 765432, then 00101, then the check digit 7.
    EXPECT_EQ(st.Value("SELECT REC_NRBOLETO FROM RECEBER WHERE REC_CODIGO = 1").toLongLong(), 432001017);
    // The length is asserted first because the checks below cut the text at fixed positions.
    ASSERT_EQ(barras.size(), 44);
    EXPECT_EQ(barras.left(4), "0019");
    // Agreement 765432 and the number 101 padded to five digits make eleven characters; the check
    // digit is left out here.
    EXPECT_EQ(barras.mid(19, 11), "76543200101");
    EXPECT_EQ(testsupport::ReadBarcodes(pdf, pasta.path()), QStringList{barras});

    // "Remessa Boleto": the bank's CNAB 400 file with the title of kind 1 and its fine record.
    rvd::TRvdBoleto remessa;
    remessa.Clock = [] { return kAgora; };
    M::TOpcoes o;
    o.Numero = 7;
    o.Pasta = pasta.path() + "/remessa";
    // A new component is used, so the titles have to come from the database rows and not from what
    // comp still holds.
    QFile rem(M::Generate(st.Db(), remessa, 1, o));
    ASSERT_TRUE(rem.open(QIODevice::ReadOnly));
    // Splitting on the line feed yields an empty last piece after a final line feed, so the count
    // below is of pieces, not of records.
    const QList<QByteArray> records = rem.readAll().split('\n');
    ASSERT_EQ(records.size(), 5);
    // mid counts from 0, so index 76 is column 77, the same column where the return header below
    // has its 001.
    EXPECT_EQ(records[0].mid(76, 3), "001");
    EXPECT_EQ(records[1].left(1), "1");
    EXPECT_EQ(records[1].mid(62, 12), "765432001017"); // the number 101 with its digit
    // Thirteen digits in cents without a separator: 150.75 becomes 15075, padded with zeros on the
    // left.
    EXPECT_EQ(records[1].mid(126, 13), "0000000015075");
    EXPECT_EQ(records[2].left(3), "599");

    // The bank's return paying that boleto, read on the same page.
    const QString ret = pasta.path() + "/bb110301.ret";
    {
        // The inner block closes the file, which flushes it to disk before ImportFile reads it.
        QFile f(ret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Field 69 of the second record holds 00101, the boleto number that leads back to the
        // instalment. Its dates differ: due on 100325, occurrence 06 on 110325 and 120325 at
        // column 176, so the payment date checked below shows which one was used.
        const QStringList lines = {Line({{1, "02RETORNO01COBRANCA"},
                                         {27, "12345"},
                                         {32, "000123456"},
                                         {41, "765432"},
                                         {47, "PADARIA LTDA"},
                                         {77, "001BANCO DO BRASIL"},
                                         {95, "1103250000001"},
                                         {395, "000001"}}),
                                   Line({{1, "102"},
                                         {4, "11222333000181"},
                                         {18, "12345"},
                                         {23, "000123456"},
                                         {32, "765432"},
                                         {69, "00101"},
                                         {81, "01"},
                                         {107, "18"},
                                         {109, "06110325"},
                                         {147, "100325"},
                                         {153, "0000000015075"},
                                         {176, "120325"},
                                         {182, "0000000"},
                                         {254, "0000000015075"},
                                         {395, "000002"}}),
                                   Line({{1, "9"}, {395, "000003"}})};
        // Latin-1 writes one byte per character, which keeps columns and bytes equal. The last
        // record gets its line break too.
        f.write((lines.join("\r\n") + "\r\n").toLatin1());
    }
    R::TAmbiente ramb;
    ramb.Usuario = 1;
    rvd::TRvdBoleto leitor;
    R::TResultado r;
    const QString erroRetorno = Refusal([&] { r = R::ImportFile(st.Db(), leitor, ret, 1, pasta.path(), ramb); });
    ASSERT_TRUE(erroRetorno.isEmpty()) << erroRetorno.toStdString();
    EXPECT_EQ(r.Liquidados, 1);
    // Three values are joined into one text for a single comparison. The casts fix two decimals
    // and the date form; the day is the 11th, from the occurrence, not the 12th.
    EXPECT_EQ(st.Value("SELECT BO_RECEBIDA || '|' || CAST(VL_REC_BOLETO AS NUMERIC(12,2)) || '|' || "
                       "CAST(CAST(DT_PGTO AS DATE) AS VARCHAR(10)) FROM RECEBER WHERE REC_CODIGO = 1")
                  .toString(),
              "S|150.75|2025-03-11");
    // The sum covers the whole table, so a credit posted twice would show as 301.50.
    EXPECT_EQ(st.Value("SELECT CAST(SUM(CREDITO) AS NUMERIC(12,2)) FROM CAIXA_BANCO").toString(), "150.75");
    EXPECT_EQ(leitor.Banco().GetTamanhoMaximoNossoNum(), 0);
}

} // namespace boleto_bancobrasil
