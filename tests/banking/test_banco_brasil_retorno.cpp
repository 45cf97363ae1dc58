// Banco do Brasil return files, built by hand column by column, read through the engine into a
// table of expected titles; the code tables of both layouts; the refusals of foreign or broken files.

#include "BoletoFixture.h"
#include "banking/RvdCnab.h"
#include "banking/banks/RvdBancoBrasil.h"
#include "platform/rvd/RvdUtil.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace rvd;
using fixture::Day;
using fixture::MessageOf;
using fixture::S;

namespace {

using Campos = std::vector<std::pair<int, QString>>;

// A record of blanks with each text at its column.
QString Line(int width, const Campos& campos)
{
    // Columns are numbered from 1 as in the bank's layouts, hence col - 1. Each text overwrites as
    // many blanks as it has characters, so the record keeps its width as long as the text ends
    // inside it; one that ran past the end would lengthen the line. Where fields overlap, the
    // later entry wins.
    QString line(width, QLatin1Char(' '));
    for (const auto& [col, text] : campos) line.replace(col - 1, text.size(), text);
    return line;
}

// The two agreement arguments fill separate places, columns 41 and 150, and a test passes blanks
// or zeros in the one it does not use. Column 95 packs two values: "2002250000012" is read as the
// date 20/02/2025 and file number 12.
QString Header400(const QString& convenio6, const QString& convenio7)
{
    return Line(400, {{1, "02RETORNO01COBRANCA"},
                      {27, "12345"},
                      {32, "000123456"},
                      {41, convenio6},
                      {47, "PADARIA SAO JOAO LTDA"},
                      {77, "001BANCO DO BRASIL"},
                      {95, "2002250000012"},
                      {150, convenio7},
                      {395, "000001"}});
}

// `sete` picks the 7-digit agreement's record, which changes the kind digit and moves three
// fields. The texts are written as given, so `numero` and `motivo` must already have the length
// their columns expect.
struct Detalhe400 {
    bool sete;
    QString numero, ocorrencia, motivo;
};

QString Detail400(const Detalhe400& d, int seq)
{
    // Amounts are in cents without a separator: "0000000015075" is 150.75 and the shorter
    // "0000150" at column 182 is 1.50. Dates are ddmmyy, so "120325" is 12/03/2025. These fixed
    // values are what the assertions on the titles expect.
    Campos c = {{1, d.sete ? "7" : "1"},
                {2, "02"},
                {4, "11222333000181"},
                {18, "1234"},
                {22, "5"},
                {23, "00012345"},
                {31, "6"},
                {d.sete ? 39 : 38, "VENDA 1001"},
                {107, "18"},
                {109, d.ocorrencia},
                {111, "120325"},
                {117, "1001/1"},
                {147, "100325"},
                {153, "0000000015075"},
                {176, "130325"},
                {182, "0000150"},
                {189, "0000000000000"},
                {215, "0000000000000"},
                {228, "0000000000000"},
                {241, "0000000000000"},
                {254, "0000000015075"},
                {267, "0000000000000"},
                {280, "0000000000000"},
                {395, cnab::Zeros(seq, 6)}};
    // The number starts at column 69 with 5 digits for the 6-digit agreement, and at column 71
    // with 10 digits for the 7-digit one. The reason moves too, from 81 to 87.
    c.push_back({d.sete ? 71 : 69, d.numero});
    c.push_back({d.sete ? 87 : 81, d.motivo});
    return Line(400, c);
}

// The header is record 1 and details count from 2, so a file with three details closes with 5.
QString Trailer400(int seq) { return Line(400, {{1, "9"}, {395, cnab::Zeros(seq, 6)}}); }

// The document number is a parameter so that a test can present a file of another issuer. Column
// 144 holds the date as ddmmyyyy and column 158 the file number, "000045" being read as 45.
QString Header240(const QString& cnpj = "11222333000181")
{
    return Line(240, {{1, "00100000"},
                      {18, "2"},
                      {19, cnpj},
                      {33, "001234567"},
                      {53, "01234"},
                      {58, "5"},
                      {59, "000000012345"},
                      {71, "6"},
                      {73, "PADARIA SAO JOAO LTDA"},
                      {143, "2"},
                      {144, "12032025"},
                      {158, "000045"}});
}

// The agreement takes columns 38 to 44 and `numero` follows directly at 45, so a 10-digit number
// ends at column 54. `motivos` is a run of two-character codes: "0005" gives reasons 00 and 05,
// while in "01  " the blank pair adds no reason.
QString SegmentT(int seq, const QString& ocorrencia, const QString& numero, const QString& motivos)
{
    return Line(240, {{1, "00100013"},
                      {9, cnab::Zeros(seq, 5)},
                      {14, "T"},
                      {16, ocorrencia},
                      {18, "01234"},
                      {24, "000000012345"},
                      {38, "1234567"},
                      {45, numero},
                      {58, "7"},
                      {59, "1001/1"},
                      {74, "10032025"},
                      {82, "000000000015075"},
                      {106, "VENDA 1001"},
                      {199, "000000000000150"},
                      {214, motivos}});
}

QString SegmentU(int seq)
{
    return Line(240, {{1, "00100013"},
                      {9, cnab::Zeros(seq, 5)},
                      {14, "U"},
                      {18, "000000000000000"},
                      {78, "000000000015075"},
                      {93, "000000000014925"},
                      {138, "12032025"},
                      {146, "13032025"}});
}

// GoogleTest builds a new fixture for each test, so changes to the issuer or the layout do not
// pass from one test to the next. Within a test the same boleto serves several reads and keeps its
// settings between them.
class BancoBrasilRetorno : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<TRvdBoleto> b = fixture::Boleto(cobBancoDoBrasil);

    void Read(const QStringList& lines)
    {
        // Every read uses the same path, and WriteOnly truncates the file, so nothing of the
        // previous one remains. The name also stays set afterwards, which the refusal test relies
        // on.
        b->NomeArqRetorno = dir.filePath("bb.ret");
        QFile f(b->NomeArqRetorno);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Records are joined with CR LF and the last one is terminated too. The text is converted
        // to the ANSI code page before writing.
        f.write(rvd::NativeStringToAnsi(lines.join("\r\n") + "\r\n"));
        // Closing flushes the buffered data, without which the engine could open an incomplete
        // file.
        f.close();
        b->LerRetorno();
    }
    QString Refusal(const QStringList& lines)
    {
        // A failed ASSERT inside Read only returns from Read and raises nothing, so it shows up as
        // a test failure and not as a refusal text.
        return MessageOf([&] { Read(lines); });
    }
    // The index is not checked here, so tests assert the list's count first. The reference points
    // into the current list and should not be kept across another Read.
    const TRvdTitulo& T(int i) { return *b->ListadeBoletos()[i]; }
};

} // namespace

TEST_F(BancoBrasilRetorno, OccurrenceAndReasonTables)
{
    // The tables consult the boleto's current layout, so LayoutRemessa has to be set before each
    // lookup through this reference.
    const TRvdBancoClass& l = b->Banco().BancoClass();
    const struct {
        TRvdLayoutRemessa layout;
        int code;
        const char* tipo;
        const char* texto;
    } occurrences[] = {
        {c400, 7, "Retorno Liquidado PorConta", "07-Liquidação por Conta"},
        {c400, 97, "Retorno Despesas Sustacao Protesto", "97-Despesas de Sustação de Protesto"},
        {c400, 24, "Retorno Protesto Sustado", "24-Sustar Protesto"},
        {c400, 5, "Retorno Liquidado Sem Registro", "05-Liquidado sem registro"},
        {c240, 17, "Retorno Liquidado Sem Registro", "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
        {c240, 50, "Retorno Cheque Pendente Compensacao", "50 – Título pago com cheque pendente de compensação"},
        {c240, 2, "Retorno Registro Confirmado", "02 – Entrada confirmada"},
        {c240, 77, "Retorno Outras Ocorrencias", "02 – Entrada confirmada"}, // no row: the type has none either
    };
    for (const auto& o : occurrences) {
        SCOPED_TRACE(o.code);
        b->LayoutRemessa = o.layout;
        // The text is looked up from the type and not from the number. Code 5 in CNAB 400 and 17
        // in CNAB 240 give the same type, yet each layout describes it with its own code and
        // wording.
        const TRvdTipoOcorrencia tipo = l.OccurrenceCodeToType(o.code);
        EXPECT_EQ(S(tipo.Descricao()), o.tipo);
        EXPECT_EQ(S(l.OccurrenceDescription(tipo)), o.texto);
    }
    b->LayoutRemessa = c240;
    // The type that CNAB 400 knows as 24 has no code in CNAB 240, so it falls back to "02".
    EXPECT_EQ(S(l.OccurrenceTypeToCode(TRvdTipoOcorrencia("Retorno Protesto Sustado"))), "02");
    EXPECT_EQ(S(l.RemittanceCodeToOccurrenceType(40).Descricao()), "Remessa Alterar Modalidade");
    EXPECT_EQ(S(l.RemittanceCodeToOccurrenceType(3).Descricao()), "Remessa Registrar");

    // A reason means something only together with its occurrence: 2 is "02-Parcial" for one
    // write-off type and "02 - Outros Motivos" for another. An unknown code gives either that
    // generic text, with spaces around the dash, or an empty one, depending on the type. Texts are
    // compared exactly, including the trailing space of reason 29.
    const struct {
        TRvdLayoutRemessa layout;
        const char* tipo;
        int code;
        const char* texto;
    } reasons[] = {
        {c240, "Retorno Registro Confirmado", 0, "00-Por meio magnético"},
        {c240, "Retorno Registro Confirmado", 5, "05 - Outros Motivos"},
        {c240, "Retorno Registro Recusado", 29, "29-Valor do desconto maior ou igual ao valor do titulo "},
        {c240, "Retorno Registro Recusado", 70, ""},
        {c240, "Retorno Baixa Automatica", 2, "02-Parcial"},
        {c240, "Retorno Baixa Automatica", 90, "90-Baixa automática"},
        {c240, "Retorno Baixa Solicitada", 2, "02 - Outros Motivos"},
        {c240, "Retorno Confirmacao Pedido Excl Negativacao", 15,
         "09-Exclusão negativação recusada - motivos diversos"},
        {c240, "Retorno Debito Tarifas", 3, "03-Tarifa de Sustação"},
        {c240, "Retorno Debito Tarifas", 7, "07 - Outros Motivos"}, // not entered yet
        {c400, "Retorno Liquidado PorConta", 9, "09-Liquidação em cartório"},
        {c400, "Retorno Liquidado", 6, ""},
        {c400, "Retorno Comando Recusado", 63, "63-DV do nosso número inválido"},
        {c400, "Retorno Comando Recusado", 40, "40 - Outros Motivos"}, // not entered yet
        {c400, "Retorno Registro Confirmado", 0, "00 - Outros Motivos"},
    };
    for (const auto& r : reasons) {
        SCOPED_TRACE(std::string(r.tipo) + " " + std::to_string(r.code));
        // Reason 0 of a confirmed entry has its own text in CNAB 240 but only the generic one in
        // CNAB 400.
        b->LayoutRemessa = r.layout;
        EXPECT_EQ(S(l.RejectionReasonDescription(TRvdTipoOcorrencia(r.tipo), r.code)), r.texto);
    }
}

TEST_F(BancoBrasilRetorno, Cnab400BothVariants)
{
    // 6-digit agreement: kind 1 details, the settlement channel without its leading zero.
    b->Cedente().Convenio = "765432";
    Read({Header400("765432", ""), Detail400({false, "00056", "06", "01"}, 2),
          Detail400({false, "00057", "03", "  "}, 3), Detail400({false, "00058", "02", "A1"}, 4), Trailer400(5)});
    // ASSERT and not EXPECT, as the lines below index the list and must not run if titles are
    // lacking.
    ASSERT_EQ(b->ListadeBoletos().Count(), 3);
    EXPECT_EQ(b->NumeroArquivo, 12);
    EXPECT_EQ(b->DataArquivo, Day(2025, 2, 20));
    // With a maximum of 0 the number is expected to keep the digits it has in the file: "00056"
    // here and "0000000056" in the second read, without padding to a common length.
    EXPECT_EQ(b->Banco().GetTamanhoMaximoNossoNum(), 0);
    EXPECT_EQ(S(T(0).NossoNumero()), "00056");
    EXPECT_EQ(S(T(0).Carteira()), "18");
    EXPECT_EQ(S(T(0).SeuNumero), "VENDA 1001");
    EXPECT_EQ(S(T(0).NumeroDocumento), "1001/1");
    EXPECT_EQ(S(T(0).OcorrenciaOriginal.Tipo.Descricao()), "Retorno Liquidado");
    EXPECT_EQ(S(T(0).CodigoLiquidacao), "6");
    EXPECT_EQ(S(T(0).DescricaoLiquidacao), "06-Liquidação Normal");
    EXPECT_EQ(T(0).DescricaoMotivoRejeicaoComando, QStringList{"01-Liquidação normal"});
    EXPECT_EQ(T(0).ValorRecebido, rtl::Currency(150.75));
    EXPECT_EQ(T(0).ValorDespesaCobranca, rtl::Currency(1.50));
    EXPECT_EQ(T(0).Vencimento(), Day(2025, 3, 10));
    EXPECT_EQ(T(0).DataOcorrencia, Day(2025, 3, 12));
    EXPECT_EQ(T(0).DataCredito, Day(2025, 3, 13));
    // A blank or non-numeric reason reads as it stands.
    EXPECT_EQ(T(1).DescricaoMotivoRejeicaoComando, QStringList{"   - Outros Motivos"});
    EXPECT_EQ(T(2).DescricaoMotivoRejeicaoComando, QStringList{"A1 - Outros Motivos"});

    // 7-digit agreement taken from the header: kind 7 details, the channel as written.
    b->Cedente().Convenio = "999";
    // Lets the file overwrite the issuer, so the configured "999" is replaced by the header's
    // "1234567" in both the agreement and the issuer code.
    b->LeCedenteRetorno = true;
    Read({Header400("000000", "1234567"), Detail400({true, "0000000056", "06", "01"}, 2), Trailer400(3)});
    // One title and not four: the second read replaces the titles of the first.
    ASSERT_EQ(b->ListadeBoletos().Count(), 1);
    EXPECT_EQ(S(b->Cedente().Convenio), "1234567");
    EXPECT_EQ(S(b->Cedente().CodigoCedente), "1234567");
    EXPECT_EQ(S(T(0).NossoNumero()), "0000000056");
    EXPECT_EQ(S(T(0).CodigoLiquidacao), "06");
    EXPECT_EQ(T(0).DescricaoMotivoRejeicaoComando, QStringList{"01-Liquidação normal"});
    EXPECT_EQ(b->Banco().GetTamanhoMaximoNossoNum(), 0);
}

TEST_F(BancoBrasilRetorno, Cnab240ReadsSegmentsTAndU)
{
    b->Cedente().Convenio = "1234567";
    b->Cedente().Nome = "Configurada";
    // Eight records, as the file trailer's "000008" states: file header, batch header, two T and U
    // pairs, batch trailer and file trailer. The batch trailer's "000006" leaves out the two file
    // records.
    Read({Header240(),
          Line(240, {{1, "00100011"},
                     {18, "2"},
                     {19, "011222333000181"},
                     {34, "001234567"},
                     {54, "01234"},
                     {60, "000000012345"}}),
          SegmentT(1, "06", "0000000056", "01  "), SegmentU(2), SegmentT(3, "02", "0000000057", "0005"), SegmentU(4),
          Line(240, {{1, "00100015"}, {18, "000006"}}), Line(240, {{1, "00199999"}, {18, "000001000008"}})});
    ASSERT_EQ(b->ListadeBoletos().Count(), 2);
    EXPECT_EQ(S(b->Cedente().Nome), "Configurada"); // LeCedenteRetorno off
    EXPECT_EQ(b->NumeroArquivo, 45);
    EXPECT_EQ(b->DataArquivo, Day(2025, 3, 12));
    EXPECT_EQ(b->Banco().GetTamanhoMaximoNossoNum(), 0);
    EXPECT_EQ(S(T(0).NossoNumero()), "0000000056"); // columns 45-54
    // The file has the single digit "7" at column 58, which is widened to two.
    EXPECT_EQ(S(T(0).Carteira()), "07");
    EXPECT_EQ(S(T(0).OcorrenciaOriginal.Tipo.Descricao()), "Retorno Liquidado");
    // The same reason 01 of a settlement reads "01-Liquidação normal" in CNAB 400, so the text
    // depends on the layout.
    EXPECT_EQ(T(0).DescricaoMotivoRejeicaoComando, QStringList{"01-Por saldo"});
    EXPECT_EQ(T(0).ValorPago, rtl::Currency(150.75));
    EXPECT_EQ(T(0).ValorRecebido, rtl::Currency(149.25));
    EXPECT_EQ(T(0).ValorDespesaCobranca, rtl::Currency(1.50));
    EXPECT_EQ(T(0).DataCredito, Day(2025, 3, 13));
    EXPECT_EQ(T(1).DescricaoMotivoRejeicaoComando, (QStringList{"00-Por meio magnético", "05 - Outros Motivos"}));

    // The agreement's length decides the cut in the field starting at column 38: after 4 digits
    // the next 7 are the number, after 6 digits the next 5. A 17-digit field that does not begin
    // with the agreement comes back whole.
    EXPECT_EQ(S(TRvdBancoBrasil::ExtrairNossoNumero("4321", Line(240, {{38, "43210000056"}}))), "0000056");
    EXPECT_EQ(S(TRvdBancoBrasil::ExtrairNossoNumero("765432", Line(240, {{38, "76543200056"}}))), "00056");
    EXPECT_EQ(S(TRvdBancoBrasil::ExtrairNossoNumero("765432", Line(240, {{38, "12345678901234567"}}))),
              "12345678901234567");
}

TEST_F(BancoBrasilRetorno, RefusalsLeaveNoTitle)
{
    b->Cedente().Convenio = "765432";
    // An acceptable file; each case below copies it and spoils one thing, so the message can only
    // come from that change.
    const QStringList good = {Header400("765432", ""), Detail400({false, "00056", "06", "01"}, 2), Trailer400(3)};

    QStringList otherBank = good;
    // Index 76 is column 77, the bank code. Replacing three characters with three keeps the record
    // at 400 columns, so the width check is not what refuses it.
    otherBank[0].replace(76, 3, "237");
    EXPECT_EQ(S(Refusal(otherBank)), "Arquivo de retorno de banco diferente do Cedente");
    TRvdBancoClass& l = b->Banco().BancoClass();
    // Calling the layout directly passes by the engine's own bank check and reaches the layout's.
    // The message starts with the file name left by the Refusal call above, so that call must come
    // first.
    EXPECT_EQ(S(MessageOf([&] { l.ReadReturn400(otherBank); })),
              S(b->NomeArqRetorno + "não é um arquivo de retorno do Banco do Brasil"));

    QStringList truncated = good;
    truncated[1].chop(1);
    EXPECT_EQ(S(Refusal(truncated)), "Arquivo de retorno inválido: linha 2 com 399 colunas, esperadas 400");

    QStringList letter = good;
    // Index 160 is column 161, the ninth character of the amount in 153 to 165, where the "1" of
    // "0000000015075" becomes a letter O.
    letter[1].replace(160, 1, "O");
    EXPECT_EQ(S(Refusal(letter)),
              "Arquivo de retorno inválido: linha 2, colunas 153 a 165: valor \"00000000O5075\" não numérico");
    EXPECT_EQ(b->ListadeBoletos().Count(), 0);

    b->Cedente().Convenio.clear();
    // The file is the unspoiled one, so only the emptied agreement can cause this refusal.
    EXPECT_EQ(S(Refusal(good)), "Banco do Brasil requer que o Convênio do Cedente seja informado.");
    EXPECT_EQ(b->ListadeBoletos().Count(), 0);

    b->Cedente().Convenio = "1234567";
    const QStringList otherCnpj = {Header240("11444777000161"), Line(240, {{1, "00199999"}, {18, "000000000002"}})};
    EXPECT_EQ(S(Refusal(otherCnpj)), "Arquivo de retorno inválido: linha 1, colunas 19 a 32: CNPJ\\CPF: "
                                     "11444777000161 do arquivo não corresponde aos dados do Cedente!");
    EXPECT_EQ(b->ListadeBoletos().Count(), 0);
    EXPECT_EQ(b->Banco().GetTamanhoMaximoNossoNum(), 0);
}
