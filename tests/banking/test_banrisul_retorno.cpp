// Banrisul return files: hand-built CNAB 240 and CNAB 400 returns read into titles with their
// amounts, dates, occurrences and reasons; the issuer taken from the file only when asked and never
// emptied; and the refusals that leave no title.

#include "RetornoFixture.h"
#include "banking/banks/RvdBanrisul.h"

using namespace rvd;
using fixture::MessageOf;
using fixture::S;

// Named, as the unity build joins this file with others that have helpers of the same names.
namespace banrisul_retorno {
namespace {

using retorno::Blank;
using retorno::Cents;
using retorno::Date;
using retorno::Put;
using retorno::Reasons;
using retorno::Seq;

// ---- CNAB 400: branch 0876, issuer code 305281946 -----------------------------------------------

QString Header400(const QString& banco = "041", const QString& conta = "0876305281946",
                  const QString& nome = "OUTRO NOME")
{
    // Column numbers count from 1, as in the layout tables, and the records below are built the
    // same way. The column ranges quoted in the refusal messages can therefore be checked against
    // these calls.
    QString l = Put(Blank(400), 1, "02RETORNO01COBRANCA");
    // Thirteen columns, 27 to 39: four of branch and nine of issuer code. "0876305281946" matches
    // the issuer set in SetUp, so a caller gets a refusal by changing one digit.
    l = Put(l, 27, conta);
    // The name must fill exactly 30 columns, 47 to 76, for the bank number to land on 77 to 79. A
    // longer name would push it to the right, as leftJustified pads but does not cut.
    l = Put(l, 47, nome.leftJustified(30) + banco + "BANRISUL");
    l = Put(l, 95, "200225");
    // Nine digits, 386 to 394, ending just before the sequence number that File400 writes at 395.
    return Put(l, 386, "000000042");
}

// A title of 150,75 due on 10/03/2025, paid with 153,85 on 11/03, credited on 12/03.
QString Detail400(const QString& ocorrencia = "06", const QString& nosso = "00000016",
                  const QString& motivos = Blank(10), const QString& valor = "0000000015075")
{
    QString l = Put(Blank(400), 1, "1");
    l = Put(l, 63, nosso);
    // Occurrence at 109-110, its date at 111-116 and the document number at 117-126. The code must
    // be two characters, or the fields after it shift.
    l = Put(l, 109, ocorrencia + "110325" + QString("1001/1").leftJustified(10));
    // The due date takes 147 to 152, so the value takes 153 to 165, the range named when a bad
    // value is refused.
    l = Put(l, 147, "100325" + valor);
    l = Put(l, 176, "0000000000180");
    // Received amount, then interest, 13 digits each in cents: 150,75 + 3,10 = 153,85. The 1,80 of
    // expenses at 176 is not part of that sum.
    l = Put(l, 254, "0000000015385" + QString("0000000000310"));
    l = Put(l, 296, "120325");
    // Ten columns hold up to five reasons of two characters, so a caller giving fewer pads with
    // blanks to keep the width.
    return Put(l, 383, motivos);
}

// Adds the trailer and then numbers every record from 1, header included: a header and one title
// give 000001 to 000003. Callers pass records without a trailer; the test of a file lacking one
// cuts it off afterwards.
QStringList File400(QStringList lines)
{
    lines << Put(Blank(400), 1, "9");
    for (int i = 0; i < lines.size(); ++i) lines[i] = Put(lines[i], 395, Seq(i + 1, 6));
    return lines;
}

// ---- CNAB 240: branch 0876, account 0012345-6, document 11.222.333/0001-81 ---------------------

QString Header240(const QString& banco = "041", const QString& nome = "OUTRO NOME")
{
    QString l = Put(Blank(240), 1, banco + "00000");
    l = Put(l, 18, "2" + QString("11222333000181") + "0000009876543");
    l = Put(l, 73, nome.leftJustified(30) + QString("BANRISUL").leftJustified(30));
    // The file's date is at 144-151, its time at 152-157 and its number at 158-163.
    return Put(l, 143, "2" + QString("20022025") + "143015" + "000042");
}

// The batch header holds the branch and account that are compared with the issuer's, and the
// credit date of the whole batch.
QString Lote240(const QString& agencia = "0876", const QString& conta = "0012345")
{
    QString l = Put(Blank(240), 1, "04100011T01  040 2");
    l = Put(l, 19, "011222333000181" + QString("0000009876543"));
    // Branch at 55-58, its digit 7 at 59, account at 65-71 and its digit 8 at 72. The configured
    // issuer has no branch digit and account digit 6, yet the default file is accepted: the two
    // digits take no part in the comparison.
    l = Put(l, 54, "0" + agencia + "7" + "00000" + conta + "8");
    return Put(l, 200, "21022025");
}

// Start of a detail record: the five zeros at 9 to 13 are a place for the sequence number, which
// File240 fills in; the segment letter falls on 14 and the movement code on 16-17.
QString Record240(const QString& segmento, const QString& ocorrencia)
{
    return Put(Blank(240), 1, "0410001300000" + segmento + " " + ocorrencia);
}

// First half of a title: number, due date, face value, payer, expenses and reasons. It must be
// followed by its SegmentU, which brings the amounts paid and the dates. The account block must
// stay 18 columns wide to keep the number at 38.
QString SegmentT(const QString& ocorrencia, const QString& nosso = "00000016", const QString& motivos = Blank(10),
                 const QString& valor = "000000000015075", const QString& conta = "00876 000000012345")
{
    QString l = Record240("T", ocorrencia);
    l = Put(l, 18, conta + "6" + " " + nosso);
    // One column of portfolio, 15 of document number and 8 of due date put the value at 82 to 96.
    l = Put(l, 58, "1" + QString("1001/1").leftJustified(15) + "10032025" + valor);
    l = Put(l, 133, "1" + QString("000052998224725") + QString("MARIA DA SILVA").leftJustified(40));
    return Put(l, 199, "000000000000180" + motivos);
}

// Second half of a title. Its defaults are those of a paid one; zeros stand for no payment and no
// date.
QString SegmentU(const QString& recebido = "000000000015385", const QString& pago = "11032025",
                 const QString& credito = "12032025")
{
    // The movement code here is 06 even for titles in transit or written off: the tests expect the
    // occurrence given by segment T, so this one must not replace it.
    QString l = Record240("U", "06");
    // Interest at 18-32, four amounts of 15 zeros, then the received amount at 93-107.
    l = Put(l, 18, "000000000000310" + QString(60, '0') + recebido);
    return Put(l, 138, pago + credito);
}

QStringList File240(const QStringList& detalhes, const QString& header = Header240(), const QString& lote = Lote240())
{
    QStringList out = {header, lote};
    for (int i = 0; i < detalhes.size(); ++i) out << Put(detalhes[i], 9, Seq(i + 1, 5));
    // The batch count includes its own header and trailer, and the file count adds the two file
    // records: six segments give 8 and 10.
    out << Put(Put(Blank(240), 1, "04100015"), 18, Seq(int(detalhes.size()) + 2, 6));
    out << Put(Put(Blank(240), 1, "04199999"), 18, "000001" + Seq(int(detalhes.size()) + 4, 6));
    return out;
}

// The issuer fields a return file could change, joined so that one comparison shows any
// difference. Tests take it before a read and again after it.
QString Issuer(const TRvdCedente& c)
{
    return QStringList{
        c.Nome,          c.CNPJCPF(), c.Agencia() + "-" + c.AgenciaDigito, c.Conta() + "-" + c.ContaDigito,
        c.CodigoCedente, c.Convenio}
        .join("|");
}

// Sets up a Banrisul component whose issuer agrees with the default records above, so a test
// changes only the field it is about.
class BanrisulReturn : public retorno::TLeitura {
public:
    BanrisulReturn() : TLeitura(cobBanrisul, "BR200225.RET") {}

    // Tests also call this between two reads to begin again from the configured issuer. The base
    // SetUp has to run first, as it restores the component whose issuer is then adjusted.
    void SetUp() override
    {
        TLeitura::SetUp();
        TRvdCedente& c = boleto->Cedente();
        c.SetAgencia("0876");
        c.AgenciaDigito.clear();
        c.CodigoCedente = "305281946";
    }

    // The cast holds because the constructor picks cobBanrisul. Through it a test can call a
    // layout's reader directly, without the checks the component makes first.
    TRvdBanrisul& Layout() { return static_cast<TRvdBanrisul&>(boleto->Banco().BancoClass()); }
};

} // namespace

// ---- CNAB 240 ----------------------------------------------------------------------------------

TEST_F(BanrisulReturn, Cnab240FileReadsIntoTitles)
{
    const QString antes = Issuer(boleto->Cedente());
    // Three T and U pairs make three titles: one paid, one in transit under the letter code AB,
    // and one written off with two reasons.
    Read(File240({SegmentT("06"), SegmentU(), SegmentT("AB", "00000265"),
                  SegmentU("000000000000000", "00000000", "00000000"), SegmentT("09", "00000001", "AA07" + Blank(6)),
                  SegmentU("000000000000000", "00000000", "00000000")}));
    EXPECT_EQ(boleto->LayoutRemessa, c240);
    EXPECT_EQ(boleto->NumeroArquivo, 42);
    EXPECT_EQ(S(Date(boleto->DataArquivo)), "20/02/2025");
    // Taken from the batch header, a day after the file's own date.
    EXPECT_EQ(S(Date(boleto->DataCreditoLanc)), "21/02/2025");
    // LeCedenteRetorno is off: the file's name and agreement are not taken.
    EXPECT_EQ(S(Issuer(boleto->Cedente())), S(antes));
    ASSERT_EQ(boleto->ListadeBoletos().Count(), 3);

    const TRvdTitulo& pago = Titulo(0);
    EXPECT_EQ(S(pago.OcorrenciaOriginal.Tipo.Descricao()), "Retorno Liquidado");
    EXPECT_EQ(S(pago.NossoNumero()), "00000016");
    EXPECT_EQ(S(pago.Carteira()), "1");
    EXPECT_EQ(S(pago.NumeroDocumento), "1001/1");
    EXPECT_EQ(S(pago.SeuNumero), "1001/1");
    EXPECT_EQ(S(Date(pago.Vencimento())), "10/03/2025");
    EXPECT_EQ(S(Cents(pago.ValorDocumento())), "15075");
    EXPECT_EQ(S(Cents(pago.ValorRecebido)), "15385");
    EXPECT_EQ(S(Cents(pago.ValorMoraJuros)), "310");
    EXPECT_EQ(S(Cents(pago.ValorDespesaCobranca)), "180");
    EXPECT_EQ(pago.Sacado.Pessoa, pFisica);
    EXPECT_EQ(S(pago.Sacado.CNPJCPF), "52998224725");
    EXPECT_EQ(S(pago.Sacado.NomeSacado), "MARIA DA SILVA");
    EXPECT_EQ(S(Date(pago.DataOcorrencia)), "11/03/2025");
    EXPECT_EQ(S(Date(pago.DataCredito)), "12/03/2025");
    EXPECT_EQ(S(Reasons(pago)), "");

    const TRvdTitulo& transito = Titulo(1);
    EXPECT_EQ(S(transito.OcorrenciaOriginal.Tipo.Descricao()), "Retorno Em Transito");
    EXPECT_EQ(S(transito.OcorrenciaOriginal.GetDescription()), "AB – Cobrança a Creditar (em trânsito)*");

    const TRvdTitulo& baixado = Titulo(2);
    EXPECT_EQ(S(baixado.OcorrenciaOriginal.Tipo.Descricao()), "Retorno Baixado");
    // The ten columns "AA07" and six blanks split into pairs: AA has its own text, 07 falls to the
    // general one, and the blank pairs add no reason.
    EXPECT_EQ(S(Reasons(baixado)), "AA=Baixa por pagamento;07=07 - Outros Motivos");
    EXPECT_EQ(Layout().TamanhoMaximoNossoNum, 8);
}

// ---- CNAB 400 ----------------------------------------------------------------------------------

TEST_F(BanrisulReturn, Cnab400FileReadsIntoTitles)
{
    const QString antes = Issuer(boleto->Cedente());
    // Code 09 means a write-off in CNAB 240 but has no type of its own in CNAB 400, so the third
    // title reads as another occurrence.
    Read(File400(
        {Header400(), Detail400(), Detail400("03", "00000265", "0809" + Blank(6)), Detail400("09", "00000001")}));
    EXPECT_EQ(boleto->LayoutRemessa, c400);
    EXPECT_EQ(boleto->NumeroArquivo, 42);
    EXPECT_EQ(S(Date(boleto->DataArquivo)), "20/02/2025");
    EXPECT_EQ(S(Issuer(boleto->Cedente())), S(antes));
    ASSERT_EQ(boleto->ListadeBoletos().Count(), 3);

    const TRvdTitulo& pago = Titulo(0);
    EXPECT_EQ(S(pago.OcorrenciaOriginal.Tipo.Descricao()), "Retorno Liquidado");
    EXPECT_EQ(S(pago.OcorrenciaOriginal.GetDescription()), "06-Liquidação Normal");
    EXPECT_EQ(S(pago.NossoNumero()), "00000016");
    EXPECT_EQ(S(pago.NumeroDocumento), "1001/1");
    EXPECT_EQ(S(Date(pago.Vencimento())), "10/03/2025");
    EXPECT_EQ(S(Date(pago.DataOcorrencia)), "11/03/2025");
    EXPECT_EQ(S(Date(pago.DataCredito)), "12/03/2025");
    EXPECT_EQ(S(Cents(pago.ValorDocumento())), "15075");
    EXPECT_EQ(S(Cents(pago.ValorRecebido)), "15385");
    EXPECT_EQ(S(Cents(pago.ValorMoraJuros)), "310");
    EXPECT_EQ(S(Cents(pago.ValorDespesaCobranca)), "180");
    EXPECT_EQ(S(Reasons(pago)), "");

    EXPECT_EQ(S(Titulo(1).OcorrenciaOriginal.Tipo.Descricao()), "Retorno Registro Recusado");
    EXPECT_EQ(S(Reasons(Titulo(1))), "08=08-Nosso Número inválido;09=09-Nosso Número duplicado");

    const TRvdTitulo& outras = Titulo(2);
    EXPECT_EQ(S(outras.OcorrenciaOriginal.Tipo.Descricao()), "Retorno Outras Ocorrencias");
    // The text is looked up from the type and not from the 09 in the file. This type leads back to
    // code 02, hence that text.
    EXPECT_EQ(S(outras.OcorrenciaOriginal.GetDescription()), "02–Confirmação de entrada");
}

// A header whose branch and account hold 12 digits has a three-digit branch, the account one
// column to the left.
TEST_F(BanrisulReturn, Cnab400HeaderWithAThreeDigitBranch)
{
    // The trailing blank keeps the field at 13 columns. Branch 876 is accepted as the configured
    // 0876, and the account is the nine digits after it.
    Read(File400({Header400("041", "876305281946 "), Detail400()}));
    EXPECT_EQ(boleto->ListadeBoletos().Count(), 1);
    SetUp();
    // With the issuer code one digit off, the same header is refused, which shows that the shifted
    // account is really compared and not skipped.
    boleto->Cedente().CodigoCedente = "305281947";
    EXPECT_EQ(S(MessageOf([&] {
                  Read(File400({Header400("041", "876305281946 "), Detail400()}));
              })),
              "Agência\\Conta do arquivo inválido");
}

// ---- The issuer ---------------------------------------------------------------------------------

TEST_F(BanrisulReturn, IssuerFromTheFileOnlyWhenAskedAndNeverEmptied)
{
    boleto->LeCedenteRetorno = true;
    // Branch and account both differ from the configured ones. With the flag off such a file is
    // refused; with it on they are taken over.
    Read(File400({Header400("041", "0877305281999", "OUTRA PADARIA"), Detail400()}));
    ASSERT_EQ(boleto->ListadeBoletos().Count(), 1);
    // The document, the agreement and the digits the file does not carry stay as configured.
    EXPECT_EQ(S(Issuer(boleto->Cedente())), "OUTRA PADARIA|11.222.333/0001-81|0877-|305281999-6|305281946|1234567");

    SetUp();
    boleto->LeCedenteRetorno = true;
    // The header's name is blank, so the configured one stays. The branch, the account and their
    // digits 7 and 8 come from the batch header, and segment T repeats the same branch and
    // account.
    Read(File240({SegmentT("06", "00000016", Blank(10), "000000000015075", "00877 000000054321"), SegmentU()},
                 Header240("041", ""), Lote240("0877", "0054321")));
    EXPECT_EQ(S(Issuer(boleto->Cedente())),
              "Padaria São João Ltda|11.222.333/0001-81|0877-7|0054321-8|305281946|0000009876543");
}

// ---- Refusals ----------------------------------------------------------------------------------

TEST_F(BanrisulReturn, RefusalsLeaveNoTitleAndTheIssuerAsItWas)
{
    // The layout's own readers: another bank, or a bank field that is no number, refused before
    // the list is touched.
    boleto->NewTitulo();
    // The second value begins with the letter O, not a zero, and the third is blank. Only the file
    // header changes; the other records still say 041.
    for (const char* banco : {"237", "O41", "   "}) {
        SCOPED_TRACE(banco);
        EXPECT_EQ(S(MessageOf([&] {
                      Layout().ReadReturn240(File240({SegmentT("06"), SegmentU()}, Header240(banco)));
                  })),
                  "\"BR200225.RET\" não é um arquivo de retorno do(a) BANRISUL");
        EXPECT_EQ(S(MessageOf([&] {
                      Layout().ReadReturn400(File400({Header400(banco), Detail400()}));
                  })),
                  "\"BR200225.RET\" não é um arquivo de retorno do(a) BANRISUL");
        // The one title is that added before the loop: a reader that cleared the list before
        // checking the bank would leave none.
        EXPECT_EQ(boleto->ListadeBoletos().Count(), 1);
    }

    // Opening of the message when the contents of a CNAB 240 record are refused. The cases for
    // CNAB 400, for a different bank and for a line of the wrong width expect their message
    // without it.
    const QString falha =
        "Não foi possível realizar a leitura do arquivo de retorno \"BR200225.RET\" do(a) BANRISUL\r\n";
    const struct {
        const char* name;
        QStringList lines;
        QString message;
    } cases[] = {
        {"another bank in CNAB 400", File400({Header400("237"), Detail400()}),
         "Arquivo de retorno de banco diferente do Cedente"},
        {"another bank in CNAB 240", File240({SegmentT("06"), SegmentU()}, Header240("237")),
         "Arquivo de retorno de banco diferente do Cedente"},
        // The component compares the file's bank with the issuer's before any layout reads it.
        {"a bank field that is no number in CNAB 400", File400({Header400("O41"), Detail400()}),
         "Arquivo de retorno de banco diferente do Cedente"},
        {"a bank field that is no number in CNAB 240", File240({SegmentT("06"), SegmentU()}, Header240("O41")),
         "Arquivo de retorno de banco diferente do Cedente"},
        {"another branch in CNAB 400", File400({Header400("041", "0877305281946"), Detail400()}),
         "Agência\\Conta do arquivo inválido"},
        {"another account in CNAB 400", File400({Header400("041", "0876305281947"), Detail400()}),
         "Agência\\Conta do arquivo inválido"},
        {"another branch in CNAB 240", File240({SegmentT("06"), SegmentU()}, Header240(), Lote240("0877")),
         falha +
             "Arquivo de retorno inválido: linha 2, colunas 55 a 71: Agencia: 0877 \\ Conta: 0012345 do arquivo não "
             "correspondem aos dados do Cedente!"},
        {"another account in CNAB 240", File240({SegmentT("06"), SegmentU()}, Header240(), Lote240("0876", "0012399")),
         falha +
             "Arquivo de retorno inválido: linha 2, colunas 55 a 71: Agencia: 0876 \\ Conta: 0012399 do arquivo não "
             "correspondem aos dados do Cedente!"},
        {"an unreadable second title in CNAB 240",
         File240({SegmentT("06"), SegmentU(), SegmentT("06", "00000265", Blank(10), "00000000001507X"), SegmentU(),
                  SegmentT("06"), SegmentU()}),
         falha + "Arquivo de retorno inválido: linha 5, colunas 82 a 96: valor \"00000000001507X\" não numérico"},
        {"a letter in a movement code of CNAB 240",
         File240({SegmentT("06"), SegmentU(), SegmentT("X6", "00000265"), SegmentU()}),
         falha + "Arquivo de retorno inválido: linha 5, colunas 16 a 17: código de movimento \"X6\" não numérico"},
        {"a bad value in CNAB 400", File400({Header400(), Detail400("06", "00000016", Blank(10), "00000000150 5")}),
         "Arquivo de retorno inválido: linha 2, colunas 153 a 165: valor \"00000000150 5\" não numérico"},
        {"a CNAB 400 file without its trailer", File400({Header400(), Detail400()}).mid(0, 2),
         "Arquivo de retorno inválido: linha 2, colunas 1 a 1: o arquivo não termina com o registro trailer (tipo 9)"},
        {"a truncated line",
         [&] {
             QStringList l = File240({SegmentT("06"), SegmentU()});
             // Index 3 is segment U, the file's fourth line, after the two headers and segment T.
             l[3] = l[3].left(200);
             return l;
         }(),
         "Arquivo de retorno inválido: linha 4 com 200 colunas, esperadas 240"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const QString antes = Issuer(boleto->Cedente());
        EXPECT_EQ(S(MessageOf([&] { Read(c.lines); })), S(c.message));
        // Holds also where the fault is in the second title: the first, already readable, must not
        // stay in the list.
        EXPECT_EQ(boleto->ListadeBoletos().Count(), 0);
        EXPECT_EQ(S(Issuer(boleto->Cedente())), S(antes));
        // The same layout object serves later reads and titles, so a refusal must not leave it
        // with another number width.
        EXPECT_EQ(Layout().TamanhoMaximoNossoNum, 8);
    }
}

} // namespace banrisul_retorno
