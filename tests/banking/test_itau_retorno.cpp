// Itaú return files and code tables: the data files against the bank's codes, hand-built CNAB 400
// and CNAB 240 return files read into titles, the refusals, and the issuer left as configured.

#include "RetornoFixture.h"
#include "banking/RvdTabelas.h"
#include "banking/banks/RvdBancoItau.h"

using namespace rvd;
using fixture::MessageOf;
using fixture::S;

// Named, as the unity build joins this file with others that have helpers of the same names.
namespace itau_retorno {
namespace {

using retorno::Blank;
using retorno::Cents;
using retorno::Date;
using retorno::Put;
using retorno::Reasons;
using retorno::Seq;

// ---- CNAB 400: branch 1234, account 12345-6 of the fixture's issuer ----------------------------

QString Header400(const QString& banco = "341", const QString& nome = "PADARIA SAO JOAO LTDA",
                  const QString& agencia = "1234", const QString& conta = "12345", const QString& dac = "6")
{
    QString l = Put(Blank(400), 1, "02RETORNO01COBRANCA");
    l = Put(l, 27, agencia + "00" + conta + dac);
    l = Put(l, 47, nome.leftJustified(30));
    l = Put(l, 77, banco + "BANCO ITAU SA");
    l = Put(l, 95, "200225");
    l = Put(l, 109, "00042" + QString("210225"));
    return l;
}

struct TDetail400 {
    QString documento = "0211222333000181"; // kind and CNPJ
    QString agencia = "1234", conta = "12345";
    QString seuNumero = "VENDA 1001";
    QString nossoNumero = "12345678";
    QString carteira = "109";
    QString ocorrencia = "06";
    QString data = "110325";
    QString numeroDocumento = "1001/1";
    QString vencimento = "100325";
    QString valor = "0000000015075";
    QString cobradora = "3410057";
    QString especie = "  ";
    QString despesa = "0000000000250";
    QString valores = "0000000000000"
                      "0000000000000"
                      "0000000000300"
                      "0000000015075"
                      "0000000000300"
                      "0000000000000";
    QString credito = "120325";
    QString motivo4 = "    ";
    QString nome = "MARIA DA CONCEICAO";
    QString motivos = "        ";
    QString canal = "AA";
};

QString Detail400(const TDetail400& d = {})
{
    QString l = Put(Blank(400), 1, "1" + d.documento + d.agencia + "00" + d.conta + "6");
    l = Put(l, 38, d.seuNumero.leftJustified(25) + d.nossoNumero);
    l = Put(l, 83, d.carteira);
    l = Put(l, 109, d.ocorrencia + d.data + d.numeroDocumento.leftJustified(10));
    l = Put(l, 147, d.vencimento + d.valor + d.cobradora + " " + d.especie + d.despesa);
    l = Put(l, 215, d.valores);
    l = Put(l, 296, d.credito + d.motivo4);
    l = Put(l, 325, d.nome.leftJustified(30));
    l = Put(l, 378, d.motivos);
    return Put(l, 393, d.canal);
}

// The records numbered by their line, the trailer last with the value of the titles given in the
// file at 221-234, as the bank writes it.
QStringList File400(QStringList lines)
{
    qint64 total = 0;
    for (int i = 1; i < lines.size(); ++i)
        if (lines[i].startsWith(QLatin1Char('1'))) total += lines[i].mid(152, 13).toLongLong();
    lines << Put(Put(Blank(400), 1, "9201341"), 221, Seq(int(total), 14));
    for (int i = 0; i < lines.size(); ++i) lines[i] = Put(lines[i], 395, Seq(i + 1, 6));
    return lines;
}

// ---- CNAB 240 ----------------------------------------------------------------------------------

QString Header240(const QString& banco = "341", const QString& cnpj = "11222333000181")
{
    QString l = Put(Blank(240), 1, banco + "00000");
    l = Put(l, 18, "2" + cnpj);
    l = Put(l, 53, "01234 000000012345 6");
    l = Put(l, 73, QString("PADARIA SAO JOAO LTDA").leftJustified(30) + "BANCO ITAU SA");
    return Put(l, 143, "2" + QString("20022025") + "143015" + "000042");
}

QString Record240(QChar type, const QString& rest = QString())
{
    return Put(Put(Blank(240), 1, "3410001" + QString(type)), 9, rest);
}

QString Lote240()
{
    QString l = Record240('1', "T01  030 2");
    l = Put(l, 19, "011222333000181");
    return Put(l, 54, "01234 000000012345 6");
}

QStringList File240(const QStringList& detalhes)
{
    QStringList out = {Header240(), Lote240()};
    for (int i = 0; i < detalhes.size(); ++i) out << Put(detalhes[i], 9, Seq(i + 1, 5));
    out << Put(Record240('5'), 18, Seq(int(detalhes.size()) + 2, 6));
    out << Put(Put(Blank(240), 1, "34199999"), 18, "000001" + Seq(int(detalhes.size()) + 4, 6));
    return out;
}

QString SegmentT(const QString& ocorrencia, const QString& nossoNumero, const QString& motivos = Blank(8))
{
    QString l = Record240('3', "00000T " + ocorrencia);
    l = Put(l, 18, "01234 000000012345 6109" + nossoNumero + "4");
    l = Put(l, 59, QString("DOC-" + nossoNumero.right(3)).leftJustified(10));
    l = Put(l, 74, "10032025" + QString("000000000015075"));
    l = Put(l, 106, QString("SEU " + nossoNumero.right(3)).leftJustified(25));
    return Put(l, 199, "000000000000180" + motivos);
}

QString SegmentU(const QString& ocorrencia = "11032025", const QString& credito = "12032025")
{
    QString l = Record240('3', "00000U 06");
    l = Put(l, 18,
            "000000000000310"
            "000000000000000"
            "000000000000000"
            "000000000000000"
            "000000000015385");
    return Put(l, 108, "000000000000070" + Blank(15) + ocorrencia + credito);
}

// ---- Reading -----------------------------------------------------------------------------------

QString Issuer(const TRvdCedente& c)
{
    return QStringList{c.Nome, c.CNPJCPF(), QString::number(int(c.TipoInscricao())),
                       c.Agencia() + "-" + c.AgenciaDigito, c.Conta() + "-" + c.ContaDigito}
        .join("|");
}

class ItauReturn : public retorno::TLeitura {
public:
    ItauReturn() : TLeitura(cobItau, "IT200225.RET") {}

    TRvdBancoItau& Layout() { return static_cast<TRvdBancoItau&>(boleto->Banco().BancoClass()); }
};

} // namespace

// ---- Tables ------------------------------------------------------------------------------------

TEST_F(ItauReturn, EveryOccurrenceRowRoundTripsInItsLayout)
{
    const TRvdTabelaBanco& tabelas = TRvdBancoItau::Tabelas();
    EXPECT_EQ(tabelas.Comum().ocorrencias.size(), 72);
    EXPECT_EQ(tabelas.Parte(c400).ocorrencias.size(), 9);
    EXPECT_EQ(tabelas.Parte(c240).ocorrencias.size(), 1);
    for (TRvdLayoutRemessa layout : {c400, c240}) {
        boleto->LayoutRemessa = layout;
        for (const TRvdTabelaBanco::TParte* parte : {&tabelas.Comum(), &tabelas.Parte(layout)})
            for (const auto& o : parte->ocorrencias) {
                SCOPED_TRACE(S(o.codigo) + " " + std::to_string(int(layout)));
                EXPECT_EQ(S(Layout().OccurrenceCodeToType(o.codigo.toInt()).Descricao()), S(o.tipo.Descricao()));
                EXPECT_EQ(S(Layout().OccurrenceTypeToCode(o.tipo)), S(o.codigo));
                EXPECT_EQ(S(Layout().OccurrenceDescription(o.tipo)), S(o.texto));
                EXPECT_TRUE(o.texto.startsWith(o.codigo + "-"));
            }
    }
}

TEST_F(ItauReturn, CodesOfEachLayoutAndTheDefaults)
{
    const struct {
        TRvdLayoutRemessa layout;
        int code;
        const char* tipo;
    } codes[] = {
        {c240, 7, "Retorno Outras Ocorrencias"},
        {c400, 7, "Retorno Liquidado Parcialmente"},
        {c240, 94, "Retorno Confirma Recebimento Instrucao NaoNegativar"},
        {c400, 94, "Retorno Outras Ocorrencias"},
        {c240, 6, "Retorno Liquidado"},
        {c400, 59, "Retorno Baixa Credito CC Atraves Sispag"},
        {c240, 59, "Retorno Outras Ocorrencias"},
        {c400, 1, "Retorno Outras Ocorrencias"},
    };
    for (const auto& c : codes) {
        SCOPED_TRACE(c.code);
        boleto->LayoutRemessa = c.layout;
        EXPECT_EQ(S(Layout().OccurrenceCodeToType(c.code).Descricao()), c.tipo);
    }
    // A type the layout's table lacks takes 02 and its text.
    boleto->LayoutRemessa = c240;
    const TRvdTipoOcorrencia parcial("Retorno Liquidado Parcialmente");
    EXPECT_EQ(S(Layout().OccurrenceTypeToCode(parcial)), "02");
    EXPECT_EQ(S(Layout().OccurrenceDescription(parcial)), "02-Entrada Confirmada");

    const struct {
        int code;
        const char* tipo;
    } remessa[] = {{2, "Remessa Baixar"},
                   {9, "Remessa Protestar"},
                   {18, "Remessa Cancelar Instrucao Protesto Baixa"},
                   {37, "Remessa Alterar Vencimento Sustar Protesto"},
                   {47, "Remessa Cedente Solicita Dispensa Juros"},
                   {1, "Remessa Registrar"},
                   {12, "Remessa Registrar"}};
    for (const auto& c : remessa) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(S(Layout().RemittanceCodeToOccurrenceType(c.code).Descricao()), c.tipo);
    }

    const struct {
        const char* code;
        const char* text;
    } canais[] = {{"AA", "CAIXA ELETRÔNICO BANCO ITAÚ"},
                  {"b1 ", "OUTROS BANCOS – PELO CÓDIGO DE BARRAS"},
                  {"ST", "PAGAMENTO VIA SELTEC"},
                  {"ZZ", ""},
                  {"  ", ""}};
    for (const auto& c : canais) EXPECT_EQ(S(TRvdBancoItau::CodigoLiquidacaoDescription(c.code)), c.text) << c.code;
}

TEST_F(ItauReturn, ReasonTexts)
{
    const struct {
        const char* tipo;
        int code;
        const char* text;
    } cases[] = {
        {"Retorno Registro Recusado", 5,
         "DATA VENCIMENTO -PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO"},
        {"Retorno Entrada Rejeitada Carne", 99,
         "FLASH INVÁLIDO -CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE MENSAGEM CORRESPONDENTE"},
        {"Retorno Registro Recusado", 6, "06 - Outros Motivos"},
        {"Retorno Registro Confirmado", 3,
         "BOLETO NÃO LIQUIDADO NO DESCONTO DE DUPLICATAS E TRANSFERIDO PARA COBRANÇA SIMPLES"},
        {"Retorno Baixa Rejeitada", 11, "PAGO ATRAVÉS DO SISPAG POR CRÉDITO EM C/C E NÃO BAIXADO"},
        {"Retorno Cobranca Contratual", 42, "CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"},
        {"Retorno Instrucao Cancelada", 2261, "DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"},
        {"Retorno Alegacao DoSacado", 1339, "NÃO RECEBEU A MERCADORIA"},
        {"Retorno Liquidado", 5, "05 - Outros Motivos"},
        // The groups the bank gives by their codes only, and longer codes: the first two digits.
        {"Retorno Instrucao Protesto Rejeitada Sustada Ou Pendente", 3103, "31 - Outros Motivos"},
        {"Retorno Alegacao DoSacado", 1321, "13 - Outros Motivos"},
    };
    for (TRvdLayoutRemessa layout : {c400, c240})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.code));
            boleto->LayoutRemessa = layout;
            EXPECT_EQ(S(Layout().RejectionReasonDescription(TRvdTipoOcorrencia(QString::fromUtf8(c.tipo)), c.code)),
                      c.text);
        }
}

// ---- CNAB 400 ----------------------------------------------------------------------------------

TEST_F(ItauReturn, Cnab400FileReadsIntoTitles)
{
    TDetail400 recusado;
    recusado.ocorrencia = "03";
    recusado.nossoNumero = "00000006";
    recusado.especie = "14";
    recusado.motivos = "00050012";
    recusado.credito = "000000";
    TDetail400 protesto;
    protesto.ocorrencia = "24";
    protesto.especie = "01";
    protesto.motivo4 = "3103";
    protesto.motivos = "05000000"; // not read for this occurrence
    protesto.credito = "000000";
    TDetail400 baixa;
    baixa.ocorrencia = "09";
    baixa.data = "150325";
    baixa.especie = "17";
    baixa.credito = "000000";
    TDetail400 parcial;
    parcial.ocorrencia = "07";
    parcial.canal = "ZZ";
    const QString antes = Issuer(boleto->Cedente());
    // A credit split record ("4") after the first title is passed over.
    Read(File400({Header400("341", "OUTRO NOME"), Detail400(), Put(Blank(400), 1, "4"), Detail400(recusado),
                  Detail400(protesto), Detail400(baixa), Detail400(parcial)}));

    EXPECT_EQ(boleto->LayoutRemessa, c400);
    EXPECT_EQ(boleto->NumeroArquivo, 42);
    EXPECT_EQ(S(Date(boleto->DataArquivo)), "20/02/2025");
    EXPECT_EQ(S(Date(boleto->DataCreditoLanc)), "21/02/2025");
    EXPECT_EQ(S(Issuer(boleto->Cedente())), S(antes)); // the file's name is not taken: LeCedenteRetorno is off
    ASSERT_EQ(boleto->ListadeBoletos().Count(), 5);

    const TRvdTitulo& pago = Titulo(0);
    EXPECT_EQ(S(pago.OcorrenciaOriginal.Tipo.Descricao()), "Retorno Liquidado");
    EXPECT_EQ(S(pago.SeuNumero), "VENDA 1001");
    EXPECT_EQ(S(pago.NumeroDocumento), "1001/1");
    EXPECT_EQ(S(pago.Carteira()), "109");
    EXPECT_EQ(S(pago.NossoNumero()), "12345678");
    EXPECT_EQ(S(pago.EspecieDoc), "99"); // blank kind
    EXPECT_EQ(S(Date(pago.Vencimento())), "10/03/2025");
    EXPECT_EQ(S(Date(pago.DataOcorrencia)), "11/03/2025");
    EXPECT_EQ(S(Date(pago.DataCredito)), "12/03/2025");
    EXPECT_EQ(S(Date(pago.DataBaixa)), "0"); // a payment is no write-off
    EXPECT_EQ(S(Cents(pago.ValorDocumento())), "15075");
    EXPECT_EQ(S(Cents(pago.ValorDesconto)), "300");
    EXPECT_EQ(S(Cents(pago.ValorRecebido)), "15075");
    EXPECT_EQ(S(Cents(pago.ValorMoraJuros)), "300");
    EXPECT_EQ(S(Cents(pago.ValorDespesaCobranca)), "250");
    EXPECT_EQ(S(pago.Sacado.NomeSacado), "MARIA DA CONCEICAO");
    EXPECT_EQ(pago.Liquidacao.Banco, 341);
    EXPECT_EQ(S(pago.Liquidacao.Agencia), "0057");
    EXPECT_EQ(S(pago.CodigoLiquidacao), "AA");
    EXPECT_EQ(S(pago.DescricaoLiquidacao), "CAIXA ELETRÔNICO BANCO ITAÚ");
    EXPECT_EQ(S(Reasons(pago)), "");

    EXPECT_EQ(S(Titulo(1).OcorrenciaOriginal.Tipo.Descricao()), "Retorno Registro Recusado");
    EXPECT_EQ(S(Titulo(1).EspecieDoc), "DV");
    EXPECT_EQ(S(Reasons(Titulo(1))), "05=DATA VENCIMENTO -PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O "
                                     "MÁXIMO;12=SACADOR / AVALISTA -NOME NÃO INFORMADO OU DESLOCADO (BANCOS "
                                     "CORRESPONDENTES)");
    EXPECT_EQ(S(Date(Titulo(1).DataCredito)), "0");

    EXPECT_EQ(S(Titulo(2).OcorrenciaOriginal.Tipo.Descricao()),
              "Retorno Instrucao Protesto Rejeitada Sustada Ou Pendente");
    EXPECT_EQ(S(Titulo(2).EspecieDoc), "DM");
    EXPECT_EQ(S(Reasons(Titulo(2))), "3103=31 - Outros Motivos");

    EXPECT_EQ(S(Titulo(3).OcorrenciaOriginal.Tipo.Descricao()), "Retorno Baixa Simples");
    EXPECT_EQ(S(Titulo(3).EspecieDoc), "PS");
    EXPECT_EQ(S(Date(Titulo(3).DataBaixa)), "15/03/2025");

    EXPECT_EQ(S(Titulo(4).OcorrenciaOriginal.Tipo.Descricao()), "Retorno Liquidado Parcialmente");
    EXPECT_EQ(S(Titulo(4).DescricaoLiquidacao), "");
    EXPECT_EQ(Layout().TamanhoMaximoNossoNum, 8);
}

TEST_F(ItauReturn, Cnab400IssuerFromTheFileOnlyWhenAskedAndNeverBlank)
{
    boleto->LeCedenteRetorno = true;
    TDetail400 outra;
    outra.documento = "0233000167000101";
    outra.agencia = "4321";
    outra.conta = "54321";
    Read(File400({Header400("341", "", "4321", "54321", " "), Detail400(outra)}));
    ASSERT_EQ(boleto->ListadeBoletos().Count(), 1);
    // The name and the account digit are blank in the file: the configured ones stay.
    EXPECT_EQ(S(Issuer(boleto->Cedente())), "Padaria São João Ltda|33.000.167/0001-01|1|4321-5|54321-6");
}

TEST_F(ItauReturn, Cnab400RefusalsLeaveNoTitle)
{
    // Another bank, read by the layout itself: the file name joined to the text without a blank.
    boleto->NewTitulo();
    EXPECT_EQ(S(MessageOf([&] {
                  Layout().ReadReturn400(File400({Header400("237"), Detail400()}));
              })),
              "IT200225.RETnão é um arquivo de retorno do Banco Itau");
    QStringList outroBanco = File240({SegmentT("06", "12345678"), SegmentU()});
    outroBanco[0] = Header240("237");
    EXPECT_EQ(S(MessageOf([&] { Layout().ReadReturn240(outroBanco); })),
              "IT200225.RETnão é um arquivo de retorno do Banco Itau");
    EXPECT_EQ(boleto->ListadeBoletos().Count(), 1);

    TDetail400 outra;
    outra.documento = "0233000167000101";
    const struct {
        const char* name;
        QStringList lines;
        const char* message;
    } cases[] = {
        {"another issuer's document", File400({Header400(), Detail400(), Detail400(outra)}),
         "Arquivo de retorno inválido: linha 3, colunas 4 a 17: CNPJ\\CPF: 33000167000101 do arquivo não "
         "corresponde aos dados do Cedente!"},
        {"another account", File400({Header400("341", "X", "1234", "54321")}),
         "Arquivo de retorno inválido: linha 1, colunas 27 a 37: Agencia: 1234 \\ Conta: 54321 do arquivo não "
         "correspondem aos dados do Cedente!"},
        {"a truncated line",
         [&] {
             QStringList l = File400({Header400(), Detail400(), Detail400()});
             l[2] = l[2].left(399);
             return l;
         }(),
         "Arquivo de retorno inválido: linha 3 com 399 colunas, esperadas 400"},
        // The trailer's value of the titles given: a copy cut short of a title and renumbered.
        {"a title cut out and the rest renumbered",
         [&] {
             QStringList l = File400({Header400(), Detail400(), Detail400()});
             l.removeAt(2);
             for (int i = 0; i < l.size(); ++i) l[i] = Put(l[i], 395, Seq(i + 1, 6));
             return l;
         }(),
         "Arquivo de retorno inválido: linha 3, colunas 221 a 234: o trailer soma 301,50 nos títulos de todas as "
         "ocorrências, o arquivo soma 150,75"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EXPECT_EQ(S(MessageOf([&] { Read(c.lines); })), c.message);
        EXPECT_EQ(boleto->ListadeBoletos().Count(), 0);
    }
}

// ---- CNAB 240 ----------------------------------------------------------------------------------

TEST_F(ItauReturn, Cnab240FileReadsIntoTitles)
{
    Read(File240({SegmentT("06", "12345678"), SegmentU(), SegmentT("03", "00000006", "05  0012"),
                  SegmentU("00000000", "00000000"), SegmentT("07", "00000007"), SegmentU("00000000", "00000000")}));
    EXPECT_EQ(boleto->LayoutRemessa, c240);
    EXPECT_EQ(boleto->NumeroArquivo, 42);
    EXPECT_EQ(S(Date(boleto->DataArquivo)), "20/02/2025");
    ASSERT_EQ(boleto->ListadeBoletos().Count(), 3);
    const TRvdTitulo& pago = Titulo(0);
    EXPECT_EQ(S(pago.OcorrenciaOriginal.Tipo.Descricao()), "Retorno Liquidado");
    EXPECT_EQ(S(pago.SeuNumero), "SEU 678");
    EXPECT_EQ(S(pago.NumeroDocumento), "DOC-678");
    EXPECT_EQ(S(pago.Carteira()), "109");
    EXPECT_EQ(S(pago.NossoNumero()), "12345678");
    EXPECT_EQ(S(Date(pago.Vencimento())), "10/03/2025");
    EXPECT_EQ(S(Cents(pago.ValorDocumento())), "15075");
    EXPECT_EQ(S(Cents(pago.ValorDespesaCobranca)), "180");
    EXPECT_EQ(S(Cents(pago.ValorMoraJuros)), "310");
    EXPECT_EQ(S(Cents(pago.ValorRecebido)), "15385");
    EXPECT_EQ(S(Cents(pago.ValorOutrosCreditos)), "70");
    EXPECT_EQ(S(Date(pago.DataOcorrencia)), "11/03/2025");
    EXPECT_EQ(S(Date(pago.DataCredito)), "12/03/2025");
    EXPECT_EQ(S(Date(pago.DataBaixa)), "0");
    EXPECT_EQ(S(Reasons(pago)), "");
    EXPECT_EQ(S(Reasons(Titulo(1))), "05=DATA VENCIMENTO -PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O "
                                     "MÁXIMO;12=SACADOR / AVALISTA -NOME NÃO INFORMADO OU DESLOCADO (BANCOS "
                                     "CORRESPONDENTES)");
    EXPECT_EQ(S(Titulo(2).OcorrenciaOriginal.Tipo.Descricao()), "Retorno Outras Ocorrencias");
    EXPECT_EQ(Layout().TamanhoMaximoNossoNum, 8);
    EXPECT_EQ(S(Issuer(boleto->Cedente())), "Padaria São João Ltda|11.222.333/0001-81|1|1234-5|12345-6");
}

TEST_F(ItauReturn, Cnab240MisplacedRecordsAndOtherIssuerAreRefused)
{
    QStringList semTrailer = File240({SegmentT("06", "12345678"), SegmentU()});
    semTrailer.removeLast();
    QStringList outro = File240({SegmentT("06", "12345678"), SegmentU()});
    outro[0] = Header240("341", "33000167000101");
    const struct {
        const char* name;
        QStringList lines;
        const char* message;
    } cases[] = {
        // The file's structure is checked whole: a U with no T before it, or a detail where the
        // trailer belongs, is refused rather than skipped.
        {"a U before any T", File240({SegmentU(), SegmentT("06", "12345678"), SegmentU()}),
         "Arquivo de retorno inválido: linha 3, colunas 14 a 14: segmento U sem o seu segmento T"},
        {"a detail as the last line",
         [&] {
             QStringList l = File240({SegmentT("06", "12345678"), SegmentU()});
             l.removeLast();
             l.removeLast();
             return l;
         }(),
         "Arquivo de retorno inválido: linha 4, colunas 8 a 8: o arquivo não termina com o trailer de arquivo (tipo "
         "9)"},
        {"no file trailer", semTrailer,
         "Arquivo de retorno inválido: linha 5, colunas 8 a 8: o arquivo não termina com o trailer de arquivo (tipo "
         "9)"},
        {"another issuer", outro,
         "Arquivo de retorno inválido: linha 1, colunas 19 a 32: CNPJ\\CPF: 33000167000101 do arquivo não "
         "corresponde aos dados do Cedente!"},
        {"a truncated segment",
         [&] {
             QStringList l = File240({SegmentT("06", "12345678"), SegmentU()});
             l[3] = l[3].left(200);
             return l;
         }(),
         "Arquivo de retorno inválido: linha 4 com 200 colunas, esperadas 240"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EXPECT_EQ(S(MessageOf([&] { Read(c.lines); })), c.message);
        EXPECT_EQ(boleto->ListadeBoletos().Count(), 0);
        EXPECT_EQ(Layout().TamanhoMaximoNossoNum, 8);
    }
}

} // namespace itau_retorno
