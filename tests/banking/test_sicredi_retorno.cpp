// Sicredi return files: the code tables by layout, hand-built CNAB 400 and CNAB 240 returns read
// into titles with their settled amounts and reasons, the issuer taken from a file only when
// asked, and the refusals that leave no title.

#include "RetornoFixture.h"
#include "banking/banks/RvdBancoSicredi.h"

using namespace rvd;
using fixture::MessageOf;
using fixture::S;

// Named, as the unity build joins this file with others that have helpers of the same names.
namespace sicredi_retorno {
namespace {

using retorno::Blank;
using retorno::Cents;
using retorno::Date;
using retorno::Issuer;
using retorno::Put;
using retorno::Reasons;

// ---- CNAB 400: issuer code 12345 --------------------------------------------------------------

QString Header400(const QString& banco = "748", const QString& codigo = "12345",
                  const QString& documento = "11222333000181")
{
    // Columns count from 1. The issuer code fills 27 to 31 and the document 32 to 45, so a longer
    // code would push the document out of its place.
    QString l = Put(Blank(400), 1, "02RETORNO01COBRANCA");
    l = Put(l, 27, codigo + documento);
    l = Put(l, 77, banco + "SICREDI");
    // The date is year first, then eight blanks, and the file number falls at 111 to 117; the
    // reader gives it back as NumeroArquivo 42.
    return Put(l, 95, QString("20250311") + Blank(8) + "0000042");
}

// The variable fields of one CNAB 400 detail. The defaults describe a title paid with 0,75 of
// interest, so a test sets only the fields its case is about. Each value must keep its full width,
// as Detail400 lays several of them side by side.
struct TDetail400 {
    QString carteira = "1";
    // The field has fifteen columns: nine digits and six blanks. Carteira "1" reads all fifteen,
    // carteira "3" only the first nine.
    QString nossoNumero = QString("192001231").leftJustified(15);
    QString ocorrencia = "06";
    QString data = "110325";
    QString especie = "C";
    // Thirteen digits, the last two being cents: 150,75, the face value of 150,00 plus 0,75.
    QString recebido = "0000000015075";
    QString decisao = " ";
    // Five reason codes of two characters each, ten columns in all; blank groups still take up
    // their space.
    QString motivos = "00" + Blank(8);
    // Year first, unlike `data` above, which is day, month and a two-digit year.
    QString credito = "20250312";
};

QString Detail400(const TDetail400& d = {})
{
    QString l = Put(Blank(400), 1, "1");
    l = Put(l, 14, d.carteira);
    l = Put(l, 48, d.nossoNumero);
    // Occurrence at 109, its date at 111 and the document number at 117, padded to ten columns.
    l = Put(l, 109, d.ocorrencia + d.data + QString("NF55").leftJustified(10));
    // Due date at 147, face value at 153, kind at 175 and the charge of 1,80 at 176. The nine
    // blanks keep the kind in its column.
    l = Put(l, 147, "100325" + QString("0000000015000") + "         " + d.especie + "0000000000180" + QString(13, '0'));
    // The 26 zeros bring `recebido` to columns 254 to 266, the range that the refusal for a letter
    // in an amount quotes; the interest of 0,75 follows at 267.
    l = Put(l, 228, QString(26, '0') + d.recebido + "0000000000075" + QString(13, '0'));
    l = Put(l, 295, d.decisao);
    // The ten columns end at 328, right before the credit date at 329; a longer value would be
    // overwritten by that date.
    l = Put(l, 319, d.motivos);
    return Put(l, 329, d.credito);
}

// Closes the lines with a record of type 9, so a header and one detail give three lines. The "no
// trailer" case cuts that last line off again.
QStringList File400(const QStringList& lines) { return retorno::Numbered400(lines, Put(Blank(400), 1, "9")); }

// ---- CNAB 240: cooperative 0710, service point 05, issuer code 12345 ---------------------------

QString Header240(const QString& banco = "748", const QString& agencia = "0710",
                  const QString& nome = "OUTRO NOME NO ARQUIVO")
{
    QString l = Put(Blank(240), 1, banco + "00000");
    // Person type at 18, document at 19 to 32 and issuer code at 33 to 37.
    l = Put(l, 18, "2" + QString("11222333000181") + "12345");
    // Branch at 54, its digit at 58, the account in twelve columns from 59 and its digit at 71.
    // The account 54321-9 differs from the configured one, so a test can tell which of the two the
    // issuer holds.
    l = Put(l, 54, agencia + "5" + "000000054321" + "9");
    // The default name also differs from the configured issuer's, so it would show up in Issuer()
    // if the reader took it without being asked. An empty name becomes thirty blanks.
    l = Put(l, 73, nome.leftJustified(30) + "SICREDI");
    // Date at 144, time at 152 and file number at 158, the last read back as 42.
    return Put(l, 143, "2" + QString("11032025") + "143015" + "000042");
}

QString Record240(QChar type, const QString& rest = QString())
{
    // Bank, lot 0001 and record type fill columns 1 to 8, so `rest` starts at column 9; "00000T
    // 06" puts the segment letter at 14 and the occurrence at 16.
    return Put(Put(Blank(240), 1, "7480001" + QString(type)), 9, rest);
}

// The lot's header carries the day of the credit at 200-207.
QStringList File240(const QStringList& detalhes, const QString& header = Header240())
{
    return retorno::Lote240("748", header, Put(Record240('1', "R01  040 2"), 200, "12032025"), detalhes);
}

// A title of 150,00 due on 10/03/2025 paid by `pessoa` with the document of columns 134-148.
QString SegmentT(const QString& ocorrencia, const QString& pessoa, const QString& documento,
                 const QString& motivos = Blank(10))
{
    // The segments come in pairs, T and then U: T carries the title and its payer, U the amounts
    // paid and the dates.
    QString l = Record240('3', "00000T " + ocorrencia);
    // The number with its digit, as the remittance writes it.
    l = Put(l, 38, "192001231" + Blank(11) + "1" + QString("NF55").leftJustified(15));
    l = Put(l, 74, "10032025" + QString("000000000015000"));
    // This becomes SeuNumero, apart from the document number at 59. In CNAB 400 one field fills
    // both.
    l = Put(l, 106, QString("VENDA 55").leftJustified(25));
    // The document takes fifteen columns with zeros on the left: a CNPJ has one leading zero, a
    // CPF four.
    l = Put(l, 133, pessoa + documento + QString("MARIA DA SILVA").leftJustified(40));
    // The charge of 1,80 fills 199 to 213 and the five reason codes start at 214.
    return Put(l, 199, "000000000000180" + motivos);
}

QString SegmentU(const QString& pago, const QString& credito = "12032025")
{
    QString l = Record240('3', "00000U 06");
    // Interest of 0,75 at 18, then 45 zeros, then the same amount twice, at 78 and 93; the title
    // must show it in both ValorPago and ValorRecebido.
    l = Put(l, 18, "000000000000075" + QString(45, '0') + pago + pago);
    // Payment day at 138 and credit day at 146. Eight blanks in `credito` stand for a file that
    // gives no credit day.
    return Put(l, 108, QString(30, '0') + "11032025" + credito);
}

// Fixes the bank and the file name for the tests of this file; the name "SICREDI.RET" comes back
// in some refusal messages. SetUp configures the issuer that the default headers describe, so a
// plain file is accepted and a test has to change a header to get a refusal.
class SicrediReturn : public retorno::TLeitura {
public:
    SicrediReturn() : TLeitura(cobSicred, "SICREDI.RET") {}

    void SetUp() override
    {
        // The base class goes first, as the lines below fill in the issuer of the boleto it
        // prepares.
        TLeitura::SetUp();
        TRvdCedente& c = boleto->Cedente();
        c.SetAgencia(QStringLiteral("0710"));
        c.AgenciaDigito = QStringLiteral("05");
        c.CodigoCedente = QStringLiteral("12345");
    }

    // The cast is not checked at run time and holds only while the boleto's bank is Sicredi, which
    // the constructor fixes.
    TRvdBancoSicredi& Layout() { return static_cast<TRvdBancoSicredi&>(boleto->Banco().BancoClass()); }
};

} // namespace

// ---- Code tables -------------------------------------------------------------------------------

TEST_F(SicrediReturn, OccurrenceAndReasonTablesByLayout)
{
    // The same code can mean different things under another occurrence: in CNAB 240, "08" is an
    // invalid number for a refused instruction and protest costs for a charge. The expected texts
    // are exact down to blanks, dashes and capitals, which differ between the layouts.
    const struct {
        TRvdLayoutRemessa layout;
        const char* tipo;
        const char* codigo;
        const char* texto;
    } motivos[] = {
        {c400, "Retorno Liquidado", "X7", "X7-Pago com cheque - bloqueado 48 horas"},
        {c400, "Retorno Liquidado", "00", "00-Ocorrência aceita, liquidação normal"},
        // A blank or a letter where the bank writes numbers: the text of any unlisted code.
        {c400, "Retorno Liquidado", "  ", "   - Outros Motivos"},
        {c400, "Retorno Registro Confirmado", "Z1", "Z1 - Outros Motivos"},
        {c400, "Retorno Registro Recusado", "A1", "A1-Praça do sacado não cadastrada"},
        {c400, "Retorno Registro Recusado", "02", "02-Código do registro detalhe inválido"},
        {c400, "Retorno Baixa Rejeitada", "07", "07 - Outros Motivos"},
        {c400, "Retorno Instrucao Rejeitada", "99", "99 - Outros Motivos"},
        {c400, "Retorno Instrucao Rejeitada", "Z9", "Z9 - Motivos não identificados"},
        {c400, "Retorno Exlusão de Negativação Rejeitada", "S1",
         "S1 – Rejeitado pela empresa de negativação parceira."},
        {c400, "Retorno Entrada de Negativação Rejeitada", "S2", "S2 - Motivos não identificados"},
        {c400, "Retorno Outras Ocorrencias", "01", "01 - Motivos não identificados"},
        {c240, "Retorno Liquidado", "04", "04 - Compensação eletrônica"},
        {c240, "Retorno Liquidado", "  ", "   - Outros motivos"},
        {c240, "Retorno Baixado", "09", "09 - Comandada banco"},
        {c240, "Retorno Baixado", "04", "04 - Compensação eletrônica"},
        {c240, "Retorno Instrucao Rejeitada", "08", "08 - Nosso número inválido"},
        {c240, "Retorno Registro Confirmado", "A6", "A6 -  Código do Convenente Inválido ou Encerrado"},
        {c240, "Retorno Registro Recusado", "90", "90 - e-mail devolvido - caixa postal cheia "},
        {c240, "Retorno Registro Recusado", "77", "77 - Outros motivos"},
        {c240, "Retorno Registro Recusado", "Z1", ""},
        {c240, "Retorno Debito Tarifas", "08", "08 - Custas de protesto"},
        {c240, "Retorno Debito Tarifas", "S5", "S5 - Tarifa de Exclusão Negativação"},
        {c240, "Retorno Entrada Em Cartorio", "G2", "G2 - Outros motivos"},
    };
    for (const auto& m : motivos) {
        SCOPED_TRACE(std::string(m.tipo) + " " + m.codigo);
        // The layout chooses the table, so it must be set before the lookup; the rows switch
        // between the two on one boleto.
        boleto->LayoutRemessa = m.layout;
        EXPECT_EQ(S(Layout().RejectionReasonDescriptionText(TRvdTipoOcorrencia(QString::fromUtf8(m.tipo)), m.codigo)),
                  m.texto);
    }

    // Each row goes from code to type and from type to text. Code 52 shows why both steps are
    // checked: CNAB 240 has a type for it, while CNAB 400 gives the general type, whose text is
    // that of "02".
    const struct {
        TRvdLayoutRemessa layout;
        int codigo;
        const char* tipo;
        const char* descricao;
    } ocorrencias[] = {
        {c240, 27, "Retorno Alteracao Uso Cedente", "27-Confirmação do Pedido de Alteração de Outros Dados"},
        {c400, 27, "Retorno Baixa Rejeitada", "27-Baixa Rejeitada"},
        {c400, 10, "Retorno Baixado InstAgencia", "10-Baixado Conforme Instruções da Cooperativa de Crédito"},
        // CNAB 240 has no code of its own for it: the type maps back to "02".
        {c240, 10, "Retorno Baixado InstAgencia", "02-Entrada Confirmada"},
        {c400, 83, "Retorno Exlusão de Negativação Rejeitada", "83-Exclusão de Negativação Rejeitada"},
        {c240, 52, "Retorno Titulo DDA Nao Reconhecido Pagador", "52-Título Dda não Reconhecido Pelo Pagador"},
        {c400, 52, "Retorno Outras Ocorrencias", "02-Entrada Confirmada"},
    };
    for (const auto& o : ocorrencias) {
        SCOPED_TRACE(o.codigo);
        boleto->LayoutRemessa = o.layout;
        const TRvdTipoOcorrencia tipo = Layout().OccurrenceCodeToType(o.codigo);
        EXPECT_EQ(S(tipo.Descricao()), o.tipo);
        EXPECT_EQ(S(Layout().OccurrenceDescription(tipo)), o.descricao);
    }
    // The loop above leaves the layout at c400, and the checks from here on run under it. Two
    // types share the code "09", so the code alone cannot tell them apart.
    EXPECT_EQ(S(Layout().OccurrenceTypeToCode(TRvdTipoOcorrencia(QStringLiteral("Retorno Baixado")))), "09");
    EXPECT_EQ(S(Layout().OccurrenceTypeToCode(TRvdTipoOcorrencia(QStringLiteral("Retorno Baixado Via Arquivo")))),
              "09");
    EXPECT_EQ(S(Layout().RemittanceCodeToOccurrenceType(18).Descricao()), "Remessa Cancelar Instrucao Protesto Baixa");
    EXPECT_EQ(S(Layout().RemittanceCodeToOccurrenceType(31).Descricao()), "Remessa Outras Ocorrencias");
    EXPECT_EQ(S(Layout().RemittanceCodeToOccurrenceType(7).Descricao()), "Remessa Registrar");
}

// ---- CNAB 400 ----------------------------------------------------------------------------------

TEST_F(SicrediReturn, Cnab400FileReadsIntoTitles)
{
    TDetail400 semRegistro;
    semRegistro.carteira = "3";
    // The six nines after the number must not reach the title: for carteira "3" only columns 48 to
    // 56 are read.
    semRegistro.nossoNumero = "192001240" + QString("999999");
    semRegistro.especie = "A";
    semRegistro.motivos = "X7" + QString("A8C6H5H6");
    TDetail400 motivos;
    motivos.ocorrencia = "03";
    motivos.credito = "00000000";
    // Read in pairs: 00, A1, 00, blank and B4, of which three are kept.
    motivos.motivos = "00" + QString("A1") + "00" + "  " + "B4";
    TDetail400 protesto;
    protesto.ocorrencia = "19";
    protesto.credito = "00000000";
    // The decision column alone gives this title its reason; the "00" left in the reason groups
    // adds none.
    protesto.decisao = "D";
    // Taken before the read. LeCedenteRetorno is not set here, so the issuer must come out the
    // same.
    const QString antes = Issuer(boleto->Cedente());
    Read(File400({Header400(), Detail400(), Detail400(semRegistro), Detail400(motivos), Detail400(protesto)}));

    EXPECT_EQ(boleto->LayoutRemessa, c400);
    EXPECT_EQ(boleto->NumeroArquivo, 42);
    EXPECT_EQ(S(Date(boleto->DataArquivo)), "11/03/2025");
    EXPECT_EQ(S(Issuer(boleto->Cedente())), S(antes));
    // Nine-digit numbers were just read, yet the limit has to be 8 again afterwards, or the read
    // would change what the layout accepts later.
    EXPECT_EQ(Layout().TamanhoMaximoNossoNum, 8);
    // Fatal on purpose: the lines below index the titles up to 3.
    ASSERT_EQ(boleto->ListadeBoletos().Count(), 4);

    const TRvdTitulo& pago = Titulo(0);
    EXPECT_EQ(S(pago.OcorrenciaOriginal.Tipo.Descricao()), "Retorno Liquidado");
    EXPECT_EQ(S(pago.Carteira()), "1");
    EXPECT_EQ(S(pago.NossoNumero()), "192001231");
    EXPECT_EQ(S(pago.NumeroDocumento), "NF55");
    EXPECT_EQ(S(pago.SeuNumero), "NF55");
    // The file says "C" and the title gets "NP", the reverse of what the remittance does.
    EXPECT_EQ(S(pago.EspecieDoc), "NP");
    EXPECT_EQ(S(Date(pago.Vencimento())), "10/03/2025");
    EXPECT_EQ(S(Date(pago.DataOcorrencia)), "11/03/2025");
    EXPECT_EQ(S(Date(pago.DataCredito)), "12/03/2025");
    EXPECT_EQ(S(Cents(pago.ValorDocumento())), "15000");
    EXPECT_EQ(S(Cents(pago.ValorRecebido)), "15075");
    EXPECT_EQ(S(Cents(pago.ValorMoraJuros)), "75");
    EXPECT_EQ(S(Cents(pago.ValorDespesaCobranca)), "180");
    EXPECT_EQ(S(Reasons(pago)), "00=00-Ocorrência aceita, liquidação normal");

    // Carteira "3": nine digits and the first reason only; no due date or kind is read.
    const TRvdTitulo& avulso = Titulo(1);
    EXPECT_EQ(S(avulso.NossoNumero()), "192001240");
    EXPECT_EQ(S(avulso.EspecieDoc), "DM");
    // Date() shows a title without a date as "0".
    EXPECT_EQ(S(Date(avulso.Vencimento())), "0");
    EXPECT_EQ(S(Reasons(avulso)), "X7=X7-Pago com cheque - bloqueado 48 horas");

    // Five groups: a first "00" is kept, later "00" and blank ones are skipped.
    EXPECT_EQ(S(Titulo(2).OcorrenciaOriginal.Tipo.Descricao()), "Retorno Registro Recusado");
    EXPECT_EQ(S(Reasons(Titulo(2))),
              "00=00 - Outros Motivos;A1=A1-Praça do sacado não cadastrada;B4=B4-Tipo de moeda inválido");
    EXPECT_EQ(S(Reasons(Titulo(3))), "D=D - Desprezado");
}

// ---- CNAB 240 ----------------------------------------------------------------------------------

TEST_F(SicrediReturn, Cnab240FileReadsIntoTitles)
{
    const QString antes = Issuer(boleto->Cedente());
    // Four records make two titles. The first pair has a reason and no credit day, the second a
    // credit day and no reason.
    Read(File240({SegmentT("06", "2", "011444777000161", "04" + Blank(8)), SegmentU("000000000015075", Blank(8)),
                  SegmentT("06", "1", "000052998224725"), SegmentU("000000000014000")}));
    EXPECT_EQ(boleto->LayoutRemessa, c240);
    EXPECT_EQ(boleto->NumeroArquivo, 42);
    EXPECT_EQ(S(Date(boleto->DataArquivo)), "11/03/2025");
    // This day comes from columns 200 to 207 of the lot's header, not from a segment.
    EXPECT_EQ(S(Date(boleto->DataCreditoLanc)), "12/03/2025");
    EXPECT_EQ(S(Issuer(boleto->Cedente())), S(antes));
    EXPECT_EQ(Layout().TamanhoMaximoNossoNum, 8);
    ASSERT_EQ(boleto->ListadeBoletos().Count(), 2);

    const TRvdTitulo& empresa = Titulo(0);
    EXPECT_EQ(S(empresa.OcorrenciaOriginal.Tipo.Descricao()), "Retorno Liquidado");
    EXPECT_EQ(empresa.Sacado.Pessoa, pJuridica);
    // The column of zeros on the left is dropped by person type: fourteen digits stay for "2", and
    // eleven for "1" in the second title.
    EXPECT_EQ(S(empresa.Sacado.CNPJCPF), "11444777000161");
    EXPECT_EQ(S(empresa.Sacado.NomeSacado), "MARIA DA SILVA");
    EXPECT_EQ(S(empresa.NossoNumero()), "192001231");
    EXPECT_EQ(S(empresa.Carteira()), "1");
    EXPECT_EQ(S(empresa.NumeroDocumento), "NF55");
    EXPECT_EQ(S(empresa.SeuNumero), "VENDA 55");
    EXPECT_EQ(S(Date(empresa.Vencimento())), "10/03/2025");
    EXPECT_EQ(S(Cents(empresa.ValorDocumento())), "15000");
    EXPECT_EQ(S(Cents(empresa.ValorPago)), "15075");
    EXPECT_EQ(S(Cents(empresa.ValorRecebido)), "15075");
    EXPECT_EQ(S(Cents(empresa.ValorMoraJuros)), "75");
    EXPECT_EQ(S(Cents(empresa.ValorDespesaCobranca)), "180");
    EXPECT_EQ(S(Reasons(empresa)), "04=04 - Compensação eletrônica");
    // No credit date in the file: the day of the payment.
    EXPECT_EQ(S(Date(empresa.DataOcorrencia)), "11/03/2025");
    // The 12/03/2025 of the lot's header does not stand in for the missing day, although
    // DataCreditoLanc holds it.
    EXPECT_EQ(S(Date(empresa.DataCredito)), "11/03/2025");

    const TRvdTitulo& pessoa = Titulo(1);
    EXPECT_EQ(pessoa.Sacado.Pessoa, pFisica);
    EXPECT_EQ(S(pessoa.Sacado.CNPJCPF), "52998224725");
    EXPECT_EQ(S(Cents(pessoa.ValorPago)), "14000");
    EXPECT_EQ(S(Date(pessoa.DataCredito)), "12/03/2025");
}

// ---- The issuer ---------------------------------------------------------------------------------

TEST_F(SicrediReturn, IssuerFromTheFileOnlyWhenAskedAndNeverBlank)
{
    // Has to be set before the read. The header's issuer code 54321 then replaces the configured
    // 12345 instead of refusing the file.
    boleto->LeCedenteRetorno = true;
    Read(File400({Header400("748", "54321", "33000167000101"), Detail400()}));
    // A CNAB 400 header gives only the document and the code, so name, branch and account keep
    // their configured values.
    EXPECT_EQ(S(Issuer(boleto->Cedente())), "Padaria São João Ltda|33.000.167/0001-01|1|0710-05|12345-6|54321");

    // Starts again from the configured issuer, so the second half does not inherit the code and
    // document just read; the flag is then set again.
    SetUp();
    boleto->LeCedenteRetorno = true;
    // Another cooperative; the name is blank in the file, so the configured one stays.
    Read(File240({SegmentT("06", "1", "000052998224725"), SegmentU("000000000015000")}, Header240("748", "0711", "")));
    // The CNAB 240 header also carries branch and account, so both change here: 0711-5 and
    // 54321-9.
    EXPECT_EQ(S(Issuer(boleto->Cedente())), "Padaria São João Ltda|11.222.333/0001-81|1|0711-5|54321-9|12345");
}

// ---- Refusals ----------------------------------------------------------------------------------

TEST_F(SicrediReturn, RefusalsLeaveNoTitleAndTheIssuerAsItWas)
{
    // Another bank, read by the layout itself.
    boleto->NewTitulo();
    boleto->LayoutRemessa = c240;
    // Called on the layout directly, another bank gives a message of the layout's own; the same
    // header read through the boleto, in the cases below, gives a different one.
    EXPECT_EQ(S(MessageOf([&] { Layout().ReadReturn240(File240({}, Header240("237"))); })),
              "\"SICREDI.RET\" não é um arquivo de retorno do(a) SICREDI");
    boleto->LayoutRemessa = c400;
    EXPECT_EQ(S(MessageOf([&] {
                  Layout().ReadReturn400(File400({Header400("237"), Detail400()}));
              })),
              "SICREDI.RETnão é um arquivo de retorno do Sicredi");
    EXPECT_EQ(boleto->ListadeBoletos().Count(), 1);

    TDetail400 longo;
    // Fifteen digits with no padding. Carteira "1" reads the whole field and refuses more than
    // nine, while carteira "3" would take the first nine.
    longo.nossoNumero = "192001231000009";
    TDetail400 letra;
    // The letter O stands where a zero belongs; the amount must be refused rather than read as
    // some other number.
    letra.recebido = "00000000150O5";
    // Boleto 1X1 is not boleto 11: the damaged number refuses the file.
    TDetail400 numeroLetra;
    numeroLetra.nossoNumero = QString("1920012X1").leftJustified(15);
    TDetail400 numeroBranco;
    // A blank between digits is refused, while the blanks that pad the number on the right are
    // accepted.
    numeroBranco.nossoNumero = QString("19200 231").leftJustified(15);
    TDetail400 avulsoLetra;
    avulsoLetra.carteira = "3";
    avulsoLetra.nossoNumero = "1920012X0" + QString("999999");
    QString tLetra = SegmentT("06", "1", "000052998224725");
    // Overwrites only the number at 38 to 46, so the rest of the segment stays valid and the
    // refusal can come from nothing else.
    tLetra = Put(tLetra, 38, "1920012X1");
    const struct {
        const char* name;
        QStringList lines;
        const char* message;
    } cases[] = {
        {"another bank in CNAB 400", File400({Header400("237"), Detail400()}),
         "Arquivo de retorno de banco diferente do Cedente"},
        {"another bank in CNAB 240",
         File240({SegmentT("06", "1", "000052998224725"), SegmentU("000000000015000")}, Header240("341")),
         "Arquivo de retorno de banco diferente do Cedente"},
        {"another issuer code in CNAB 400", File400({Header400("748", "54321"), Detail400()}),
         "Agencia\\Conta do arquivo inválido"},
        {"another branch in CNAB 240",
         File240({SegmentT("06", "1", "000052998224725"), SegmentU("000000000015000")}, Header240("748", "0711")),
         "Agencia: 0711 \\ Conta: 12345 do arquivo não correspondem aos dados do Cedente!"},
        {"a truncated line",
         [] {
             QStringList l = File400({Header400(), Detail400(), Detail400()});
             l[2] = l[2].left(300);
             return l;
         }(),
         "Arquivo de retorno inválido: linha 3 com 300 colunas, esperadas 400"},
        {"ten digits in a carteira 1 number", File400({Header400(), Detail400(), Detail400(longo)}),
         "Arquivo de retorno inválido: linha 3, colunas 48 a 62: Tamanho Máximo do Nosso Número é: 9"},
        {"a letter in an amount", File400({Header400(), Detail400(), Detail400(letra)}),
         "Arquivo de retorno inválido: linha 3, colunas 254 a 266: valor \"00000000150O5\" não numérico"},
        {"a letter inside a carteira 1 number", File400({Header400(), Detail400(), Detail400(numeroLetra)}),
         "Arquivo de retorno inválido: linha 3, colunas 48 a 62: nosso número \"1920012X1      \" não numérico"},
        {"a blank inside a carteira 1 number", File400({Header400(), Detail400(numeroBranco)}),
         "Arquivo de retorno inválido: linha 2, colunas 48 a 62: nosso número \"19200 231      \" não numérico"},
        {"a letter inside a number without registration", File400({Header400(), Detail400(avulsoLetra)}),
         "Arquivo de retorno inválido: linha 2, colunas 48 a 56: nosso número \"1920012X0\" não numérico"},
        {"a letter inside a segment T number", File240({tLetra, SegmentU("000000000015000")}),
         "Arquivo de retorno inválido: linha 3, colunas 38 a 46: nosso número \"1920012X1\" não numérico"},
        {"no trailer", File400({Header400(), Detail400()}).mid(0, 2),
         "Arquivo de retorno inválido: linha 2, colunas 1 a 1: o arquivo não termina com o registro trailer (tipo 9)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(c.lines, c.message);
        // A refusal in the middle of a read must also leave the limit at 8, although the message
        // for a long number quotes 9.
        EXPECT_EQ(Layout().TamanhoMaximoNossoNum, 8);
    }
}

} // namespace sicredi_retorno
