// Santander return files: hand-built CNAB 240 and CNAB 400 returns read into titles, the face value
// kept whatever was paid, the issuer left as configured, and the refusals that leave no title.

#include "RetornoFixture.h"
#include "banking/banks/RvdBancoSantander.h"

using namespace rvd;
using fixture::MessageOf;
using fixture::S;

// Named, as the unity build joins this file with others that have helpers of the same names.
namespace santander_retorno {
namespace {

using retorno::Blank;
using retorno::Cents;
using retorno::Date;
using retorno::Put;
using retorno::Reasons;
using retorno::Seq;

// ---- CNAB 400: the fixture's issuer, branch 1234, account 1234-5 split as the bank writes it ---

QString Header400(const QString& banco = "033", const QString& nome = "OUTRO NOME NO ARQUIVO")
{
    // Positions passed to Put are the bank's columns, counted from 1, over a line of 400 blanks,
    // so a column left unwritten stays blank.
    QString l = Put(Blank(400), 1, "02RETORNO01COBRANCA");
    // Padding to 30 fills columns 47 to 76, so an empty name reaches the reader as blanks and not
    // as a shorter line.
    l = Put(l, 47, nome.leftJustified(30));
    // The bank number takes columns 77 to 79 and is a parameter so that a test can pass 353, which
    // is accepted, or 237, which is refused.
    l = Put(l, 77, banco + "SANTANDER");
    return Put(l, 95, "200225");
}

// One detail line in its changeable parts. The defaults describe a title paid in full that belongs
// to the configured issuer; a test overrides just the fields it is about. Strings go in as they
// are, so an override must keep the width of the default or the columns after it shift.
struct TDetail400 {
    // Two digits of registration type, then the 14 digits of the CNPJ, which land in columns 4 to
    // 17.
    QString documento = "0211222333000181";
    // The account is cut in three: eight digits in columns 22 to 29, its ninth at 384 and the
    // check digit at 385. With the defaults, "00001234" and "5" make 000012345, digit 6.
    QString agencia = "1234", conta = "00001234", contaFim = "5", digito = "6";
    QString nossoNumero = "0000123";
    QString ocorrencia = "06";
    QString data = "110325";
    // Two leading characters, then three reason codes of three characters each, here blank: 11
    // columns starting at 135.
    QString motivos = "00" + Blank(9);
    QString especie = "01";
    QString recebido = "0000000015075";
    QString credito = "120325";
};

QString Detail400(const TDetail400& d = {})
{
    // The document starts at column 2, the branch at 18 and the account at 22.
    QString l = Put(Blank(400), 1, "1" + d.documento + d.agencia + d.conta);
    // The 25 columns of the issuer's own reference push the seven-digit number to columns 63 to
    // 69, the range quoted when it holds a letter.
    l = Put(l, 38, QString("VENDA 1001").leftJustified(25) + d.nossoNumero);
    l = Put(l, 108, "5" + d.ocorrencia + d.data + QString("1001/1").leftJustified(10));
    l = Put(l, 135, d.motivos);
    // From column 147: due date, face value, bank, kind at 174, then three amounts of 13 digits in
    // cents: the charge of 2,50, other expenses of zero and a first interest amount of 1,00.
    l = Put(l, 147,
            "100325" + QString("0000000015075") + "0330000 " + d.especie + "0000000000250" + QString(13, '0') +
                "0000000000100");
    // The 39 zeros lead to the amount received at 254. The 0,20 after it is the second interest
    // amount, so the title is expected to show 100 + 20 = 120 cents. The credit date ends at
    // column 301.
    l = Put(l, 215, QString(39, '0') + d.recebido + "0000000000020" + QString(13, '0') + " N " + d.credito);
    l = Put(l, 302, QString("MARIA DA SILVA").leftJustified(36));
    return Put(l, 384, d.contaFim + d.digito);
}

// Takes the list by value, since it appends the trailer and then numbers the lines in place. The
// trailer keeps 033 whatever bank the header names.
QStringList File400(QStringList lines)
{
    lines << Put(Blank(400), 1, "9201033");
    // Numbering comes last so that the trailer is counted too: a header and one detail give 000001
    // to 000003 in columns 395 to 400.
    for (int i = 0; i < lines.size(); ++i) lines[i] = Put(lines[i], 395, Seq(i + 1, 6));
    return lines;
}

// ---- CNAB 240 ----------------------------------------------------------------------------------

QString Header240(const QString& banco = "033", const QString& documento = "011222333000181",
                  const QString& conta = "1234"
                                         "5"
                                         "000012345"
                                         "6",
                  const QString& nome = "OUTRO NOME NO ARQUIVO")
{
    QString l = Put(Blank(240), 1, banco + "00000");
    // The document fills columns 18 to 32 as 15 digits, a zero before the CNPJ. The account block
    // follows as branch, branch digit, nine account digits and account digit.
    l = Put(l, 17, "2" + documento + conta);
    l = Put(l, 53, "004567890");
    l = Put(l, 73, nome.leftJustified(30) + "BANCO SANTANDER");
    // Day, time and file number sit side by side from column 144; the last six digits are the 42
    // expected in NumeroArquivo.
    return Put(l, 143, "2" + QString("20022025") + "143015" + "000042");
}

QString Record240(QChar type, const QString& rest = QString())
{
    // The record type goes to column 8 and the rest starts at 9, so a segment's text begins with
    // five zeros that File240 later overwrites with the sequence.
    return Put(Put(Blank(240), 1, "0330001" + QString(type)), 9, rest);
}

QStringList File240(const QStringList& detalhes, const QString& header = Header240())
{
    // The batch names the header's issuer.
    QStringList out = {header, Put(Record240('1', "T01  040 2"), 19, header.mid(17, 15))};
    for (int i = 0; i < detalhes.size(); ++i) out << Put(detalhes[i], 9, Seq(i + 1, 5));
    // The batch count includes its own header and trailer: two details give 4.
    out << Put(Record240('5'), 18, Seq(int(detalhes.size()) + 2, 6));
    // The file count adds the file's header and trailer as well: two details give 6, after a batch
    // count of 1.
    out << Put(Put(Blank(240), 1, "03399999"), 18, "000001" + Seq(int(detalhes.size()) + 4, 6));
    return out;
}

// A title of 150,75 due on 10/03/2025; the number as the bank writes it, with its digit.
QString SegmentT(const QString& ocorrencia, const QString& nossoNumero = "0000000001236",
                 const QString& motivos = "0000000000",
                 const QString& conta = "1234"
                                        "5"
                                        "000012345"
                                        "6")
{
    // The segment letter falls on column 14 and the movement code on 16 and 17, the columns named
    // by the refusals below.
    QString l = Record240('3', "00000T " + ocorrencia);
    // Fifteen digits of account and eight blanks put the thirteen-digit number at column 41. Its
    // last digit is the check digit, so 0000000001236 stands for number 123.
    l = Put(l, 18, conta + Blank(8) + nossoNumero + "5" + QString("1001/1").leftJustified(15));
    l = Put(l, 70, "10032025" + QString("000000000015075"));
    l = Put(l, 101, QString("VENDA 1001").leftJustified(25));
    l = Put(l, 128, "1" + QString("000052998224725") + QString("MARIA DA SILVA").leftJustified(40));
    // The charge is 15 digits in cents, 1,80 here, and the reasons follow as pairs of digits:
    // "0800000000" is reason 08 and four empty pairs.
    return Put(l, 194, "000000000000180" + motivos);
}

QString SegmentU(const QString& pago, const QString& ocorrencia = "11032025", const QString& credito = "12032025")
{
    // The movement code stays 06 even when the T before it says 03 or 25, so the expected
    // occurrences can come only from the T.
    QString l = Record240('3', "00000U 06");
    // Interest of 3,10 comes first. The same amount is written twice, at columns 78 and 93, which
    // is why ValorPago and ValorRecebido are expected to be equal.
    l = Put(l, 18, "000000000000310" + QString(45, '0') + pago + pago);
    return Put(l, 108, QString(30, '0') + ocorrencia + credito);
}

// Flattens the issuer to one string, so a single comparison before and after a read catches a
// change in the name, document, branch, account, either digit or issuer code.
QString Issuer(const TRvdCedente& c)
{
    return QStringList{c.Nome,
                       c.CNPJCPF(),
                       QString::number(int(c.TipoInscricao())),
                       c.Agencia() + "-" + c.AgenciaDigito,
                       c.Conta() + "-" + c.ContaDigito,
                       c.CodigoCedente}
        .join("|");
}

class SantanderReturn : public retorno::TLeitura {
public:
    // The file name matters: the layout's own refusals begin with it.
    SantanderReturn() : TLeitura(cobSantander, "ST200225.RET") {}

    // The cast holds only because the constructor picks cobSantander. It goes through boleto at
    // each call, so it must not be kept across a SetUp().
    TRvdBancoSantander& Layout() { return static_cast<TRvdBancoSantander&>(boleto->Banco().BancoClass()); }
};

} // namespace

// ---- CNAB 240 ----------------------------------------------------------------------------------

TEST_F(SantanderReturn, Cnab240FileReadsIntoTitlesAndKeepsTheFaceValue)
{
    // Taken before the read: both the header and the segments carry issuer data that could
    // overwrite the configured issuer.
    const QString antes = Issuer(boleto->Cedente());
    // Paid less than the face value, paid more, refused with one reason, a U before any T that
    // settles nothing.
    Read(File240({SegmentU("000000000000000"), SegmentT("06"), SegmentU("000000000014000"),
                  SegmentT("06", "0000000001244"), SegmentU("000000000015385"),
                  SegmentT("03", "0000000001252", "0800000000"), SegmentU("000000000000000", "00000000", "00000000"),
                  SegmentT("25", "0000000001260"), SegmentU("000000000000000", "00000000", "00000000")}));
    EXPECT_EQ(boleto->LayoutRemessa, c240);
    // Read from "000042" in the header.
    EXPECT_EQ(boleto->NumeroArquivo, 42);
    EXPECT_EQ(S(Date(boleto->DataArquivo)), "20/02/2025");
    // The file's name is not taken: LeCedenteRetorno is off.
    EXPECT_EQ(S(Issuer(boleto->Cedente())), S(antes));
    // Nine details give four titles: four T and U pairs, plus the leading U, which pays zero and
    // is passed over.
    ASSERT_EQ(boleto->ListadeBoletos().Count(), 4);

    const TRvdTitulo& menos = Titulo(0);
    EXPECT_EQ(S(menos.OcorrenciaOriginal.Tipo.Descricao()), "Retorno Liquidado");
    // The check digit is dropped and the other twelve digits are kept.
    EXPECT_EQ(S(menos.NossoNumero()), "000000000123");
    EXPECT_EQ(S(menos.Carteira()), "005");
    EXPECT_EQ(S(menos.NumeroDocumento), "1001/1");
    EXPECT_EQ(S(menos.SeuNumero), "VENDA 1001");
    EXPECT_EQ(S(Date(menos.Vencimento())), "10/03/2025");
    EXPECT_EQ(S(Cents(menos.ValorDocumento())), "15075");
    // The 140,00 of the U goes to the paid amount while the face value stays at the 150,75 of the
    // T.
    EXPECT_EQ(S(Cents(menos.ValorPago)), "14000");
    EXPECT_EQ(S(Cents(menos.ValorRecebido)), "14000");
    EXPECT_EQ(S(Cents(menos.ValorMoraJuros)), "310");
    EXPECT_EQ(S(Cents(menos.ValorDespesaCobranca)), "180");
    EXPECT_EQ(menos.Sacado.Pessoa, pFisica);
    EXPECT_EQ(S(menos.Sacado.CNPJCPF), "52998224725");
    EXPECT_EQ(S(menos.Sacado.NomeSacado), "MARIA DA SILVA");
    EXPECT_EQ(S(Date(menos.DataOcorrencia)), "11/03/2025");
    EXPECT_EQ(S(Date(menos.DataCredito)), "12/03/2025");
    EXPECT_EQ(S(Reasons(menos)), "");

    const TRvdTitulo& mais = Titulo(1);
    EXPECT_EQ(S(Cents(mais.ValorDocumento())), "15075");
    EXPECT_EQ(S(Cents(mais.ValorPago)), "15385");

    EXPECT_EQ(S(Titulo(2).OcorrenciaOriginal.Tipo.Descricao()), "Retorno Registro Recusado");
    // The zero pairs after 08 add no reason of their own.
    EXPECT_EQ(S(Reasons(Titulo(2))), "08=Nosso numero invalido");
    EXPECT_EQ(S(Titulo(3).OcorrenciaOriginal.Tipo.Descricao()), "Retorno Baixa Por Protesto");
    // The thirteen digits hold only while the file is read.
    EXPECT_EQ(Layout().TamanhoMaximoNossoNum, 12);
}

// ---- CNAB 400 ----------------------------------------------------------------------------------

TEST_F(SantanderReturn, Cnab400FileReadsIntoTitles)
{
    TDetail400 recusado;
    recusado.ocorrencia = "03";
    recusado.nossoNumero = "0000124";
    // Blank middle slot: the reader must skip it and still reach 007, and the leading "03" is not
    // taken for a reason.
    recusado.motivos = "03"
                       "001"
                       "   "
                       "007";
    recusado.credito = "000000";
    recusado.especie = "05";
    TDetail400 protesto;
    protesto.ocorrencia = "25";
    protesto.nossoNumero = "0000125";
    // 99 has no kind of its own in the layout, so this checks the fallback.
    protesto.especie = "99";
    protesto.credito = "000000";
    const QString antes = Issuer(boleto->Cedente());
    // The bank's headers may carry its other number.
    Read(File400({Header400("353"), Detail400(), Detail400(recusado), Detail400(protesto)}));

    EXPECT_EQ(boleto->LayoutRemessa, c400);
    EXPECT_EQ(S(Date(boleto->DataArquivo)), "20/02/2025");
    EXPECT_EQ(S(Date(boleto->DataCreditoLanc)), "20/02/2025");
    EXPECT_EQ(S(Issuer(boleto->Cedente())), S(antes));
    ASSERT_EQ(boleto->ListadeBoletos().Count(), 3);

    const TRvdTitulo& pago = Titulo(0);
    EXPECT_EQ(S(pago.OcorrenciaOriginal.Tipo.Descricao()), "Retorno Liquidado");
    // The CNAB 400 number has no check digit here: all seven digits count, padded with zeros to
    // twelve.
    EXPECT_EQ(S(pago.NossoNumero()), "000000000123");
    EXPECT_EQ(S(pago.Carteira()), "005");
    EXPECT_EQ(S(pago.SeuNumero), "VENDA 1001");
    EXPECT_EQ(S(pago.NumeroDocumento), "1001/1");
    EXPECT_EQ(S(pago.EspecieDoc), "DM");
    EXPECT_EQ(S(Date(pago.Vencimento())), "10/03/2025");
    EXPECT_EQ(S(Date(pago.DataOcorrencia)), "11/03/2025");
    EXPECT_EQ(S(Date(pago.DataCredito)), "12/03/2025");
    EXPECT_EQ(S(Cents(pago.ValorDocumento())), "15075");
    EXPECT_EQ(S(Cents(pago.ValorRecebido)), "15075");
    EXPECT_EQ(S(Cents(pago.ValorDespesaCobranca)), "250");
    EXPECT_EQ(S(Cents(pago.ValorOutrasDespesas)), "0");
    // Interest in both of its fields.
    EXPECT_EQ(S(Cents(pago.ValorMoraJuros)), "120");
    EXPECT_EQ(pago.Aceite, 1);
    EXPECT_EQ(S(pago.Sacado.NomeSacado), "MARIA DA SILVA");

    EXPECT_EQ(S(Titulo(1).OcorrenciaOriginal.Tipo.Descricao()), "Retorno Registro Recusado");
    EXPECT_EQ(S(Reasons(Titulo(1))), "001=001-NOSSO NUMERO NAO NUMERICO;007=007-ESPECIE DO DOCUMENTO INVALIDA");
    // A credit date of "000000" is read as no date.
    EXPECT_EQ(S(Date(Titulo(1).DataCredito)), "0");
    EXPECT_EQ(S(Titulo(1).EspecieDoc), "RC");

    const TRvdTitulo& protestar = Titulo(2);
    // Code 25 depends on the layout: a protest instruction here, a write-off by protest in the
    // CNAB 240 test.
    EXPECT_EQ(S(protestar.OcorrenciaOriginal.Tipo.Descricao()), "Retorno Recebimento Instrucao Protestar");
    EXPECT_EQ(S(Layout().OccurrenceDescription(protestar.OcorrenciaOriginal.Tipo)), "25-Protestar Título");
    EXPECT_EQ(S(protestar.EspecieDoc), "DM"); // an unknown kind leaves the title's
}

// ---- The issuer ---------------------------------------------------------------------------------

TEST_F(SantanderReturn, IssuerFromTheFileOnlyWhenAskedAndNeverBlank)
{
    boleto->LeCedenteRetorno = true;
    TDetail400 outra;
    outra.documento = "0233000167000101";
    outra.agencia = "4321";
    // Joined with the "1" at column 384, this gives 000054321, expected as 00000054321. The detail
    // has no branch digit, so the configured 0 remains in 4321-0.
    outra.conta = "00005432";
    outra.contaFim = "1";
    outra.digito = " ";
    Read(File400({Header400("033", ""), Detail400(outra)}));
    ASSERT_EQ(boleto->ListadeBoletos().Count(), 1);
    // The name and the account digit are blank in the file: the configured ones stay.
    EXPECT_EQ(S(Issuer(boleto->Cedente())), "Padaria São João Ltda|33.000.167/0001-01|1|4321-0|00000054321-6|4567890");

    // Starts the second half from the fixture's setup rather than from the issuer changed above;
    // the option is then turned on again.
    SetUp();
    boleto->LeCedenteRetorno = true;
    Read(File240({SegmentT("06", "0000000001236", "0000000000",
                           "4321"
                           "7"
                           "000054321"
                           "8"),
                  SegmentU("000000000015075")},
                 Header240("033", "033000167000101",
                           "4321"
                           "7"
                           "000054321"
                           "8",
                           "OUTRA PADARIA")));
    // CNAB 240 carries both digits and the issuer code, so each part comes from the file, the code
    // with its leading zeros.
    EXPECT_EQ(S(Issuer(boleto->Cedente())), "OUTRA PADARIA|33.000.167/0001-01|1|4321-7|00000054321-8|004567890");
}

// ---- Refusals ----------------------------------------------------------------------------------

TEST_F(SantanderReturn, RefusalsLeaveNoTitleAndTheIssuerAsItWas)
{
    // Another bank, read by the layout itself.
    boleto->NewTitulo();
    // The layout is called directly, because Read refuses another bank first, with the message of
    // the first case below.
    QStringList outro240 = File240({SegmentT("06"), SegmentU("000000000015075")}, Header240("237"));
    EXPECT_EQ(S(MessageOf([&] { Layout().ReadReturn240(outro240); })),
              "ST200225.RETnão é um arquivo de retorno do banco\r\nSantander");
    EXPECT_EQ(S(MessageOf([&] {
                  Layout().ReadReturn400(File400({Header400("237"), Detail400()}));
              })),
              "ST200225.RETnão é um arquivo de retorno do Santander");
    // The title added beforehand is still alone: a refused file neither clears the list nor adds
    // to it.
    EXPECT_EQ(boleto->ListadeBoletos().Count(), 1);

    TDetail400 outraConta;
    outraConta.contaFim = "9";
    TDetail400 outroDocumento;
    outroDocumento.documento = "0233000167000101";
    TDetail400 letra;
    // A capital O in place of a zero, easily missed when reading the expected message.
    letra.nossoNumero = "00001O3";
    // Each case pairs a complete file with the exact text of its refusal, so line and column
    // numbers are checked too.
    const struct {
        const char* name;
        QStringList lines;
        const char* message;
    } cases[] = {
        {"another bank", File400({Header400("237"), Detail400()}), "Arquivo de retorno de banco diferente do Cedente"},
        {"another issuer in CNAB 240",
         File240({SegmentT("06"), SegmentU("000000000015075")}, Header240("033", "033000167000101")),
         "Arquivo de retorno inválido: linha 1, colunas 18 a 32: CNPJ\\CPF: 33000167000101 do arquivo não corresponde "
         "aos "
         "dados do Cedente!"},
        {"another issuer in CNAB 400", File400({Header400(), Detail400(), Detail400(outroDocumento)}),
         "Arquivo de retorno inválido: linha 3, colunas 4 a 17: CNPJ\\CPF: 33000167000101 do arquivo não corresponde "
         "aos "
         "dados do Cedente!"},
        // The account's last digit stands apart from the others, and is checked with them.
        {"another account's last digit", File400({Header400(), Detail400(outraConta)}),
         "Arquivo de retorno inválido: linha 2, colunas 18 a 384: Agencia: 1234 \\ Conta: 000012349 do arquivo não "
         "correspondem aos dados do Cedente!"},
        {"a letter in the number", File400({Header400(), Detail400(letra)}),
         "Arquivo de retorno inválido: linha 2, colunas 63 a 69: nosso número \"00001O3\" não numérico"},
        {"a letter in the movement code", File240({SegmentT("X6"), SegmentU("000000000015075")}),
         "Arquivo de retorno inválido: linha 3, colunas 16 a 17: código de movimento \"X6\" não numérico"},
        {"a payment whose T is missing at the start of the lot",
         File240({SegmentU("000000000099999"), SegmentT("06"), SegmentU("000000000015075")}),
         "Arquivo de retorno inválido: linha 3, colunas 14 a 14: segmento U sem o seu segmento T"},
        {"a truncated line",
         [&] {
             QStringList l = File240({SegmentT("06"), SegmentU("000000000015075")});
             l[3] = l[3].left(200);
             return l;
         }(),
         "Arquivo de retorno inválido: linha 4 com 200 colunas, esperadas 240"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs its own setup, or one refusal could hide what an earlier one left
        // behind.
        SetUp();
        const QString antes = Issuer(boleto->Cedente());
        EXPECT_EQ(S(MessageOf([&] { Read(c.lines); })), c.message);
        EXPECT_EQ(boleto->ListadeBoletos().Count(), 0);
        EXPECT_EQ(S(Issuer(boleto->Cedente())), S(antes));
        // The limit raised for thirteen digits must come back to 12 even when reading ends in an
        // exception.
        EXPECT_EQ(Layout().TamanhoMaximoNossoNum, 12);
    }
}

} // namespace santander_retorno
