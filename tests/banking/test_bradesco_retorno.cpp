// Bradesco return files and code tables: the data files against the bank's codes, hand-built
// CNAB 400 and CNAB 240 return files read into titles, the refusals, hostile lines and the issuer
// taken from the file.

#include "BoletoFixture.h"
#include "BradescoTrailer400.h"
#include "banking/RvdCnab.h"
#include "banking/RvdTabelas.h"
#include "banking/banks/RvdBancoBradesco.h"
#include "platform/rtl/Currency.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace rvd;
using fixture::MessageOf;
using fixture::S;

// Named, as the unity build joins this file with others that have helpers of the same names.
namespace bradesco_retorno {
namespace {

// Overwrites text from a column counted from 1, as in the bank's layouts, and returns a changed
// copy. The line keeps its length only while the text fits: six characters at 395 fill a
// 400-column record to its end, and a seventh would lengthen it. A column far past the end changes
// nothing.
QString Put(QString line, int col, const QString& text)
{
    line.replace(col - 1, text.size(), text);
    return line;
}

QString Blank(int n) { return QString(n, QLatin1Char(' ')); }

// ---- CNAB 400 ----------------------------------------------------------------------------------

struct THeader400 {
    QString banco = QStringLiteral("237");
    // The issuer code of the fixture, 4567890, zero-filled to the 20 columns 27 to 46. The
    // defaults of this record and of the detail agree with the configured issuer, so a test
    // changes just the field it wants refused.
    QString empresa = QStringLiteral("00000000000004567890");
    QString nome = QStringLiteral("PADARIA SAO JOAO LTDA");
    // Dates in the CNAB 400 records are ddmmyy in six digits, so this is 20/02/2025; the CNAB 240
    // records below use eight digits.
    QString data = QStringLiteral("200225");
    QString numero = QStringLiteral("00042");
    QString credito = QStringLiteral("210225");
};

// Builds the first record by laying fields over 400 blanks, so columns that are not set stay
// blank. The tests compare the file number, the file date and the credit date with what the reader
// leaves in the boleto.
QString Header400(const THeader400& h = {})
{
    QString l = Put(Blank(400), 1, QStringLiteral("02RETORNO01COBRANCA"));
    l = Put(l, 27, h.empresa);
    l = Put(l, 47, h.nome.leftJustified(30));
    l = Put(l, 77, h.banco);
    l = Put(l, 80, QStringLiteral("BRADESCO"));
    l = Put(l, 95, h.data);
    l = Put(l, 109, h.numero);
    l = Put(l, 380, h.credito);
    return Put(l, 395, QStringLiteral("000001"));
}

// Defaults describe one settled title, occurrence 06. Amounts are cents in 13 digits: the face
// value 0000000015075 is 150,75 and the amount received 148,25. The widths matter, because
// Detail400 joins neighbouring fields without separators: a value one digit short would shift
// those after it.
struct TDetail400 {
    QString inscricao = QStringLiteral("02");
    QString documento = QStringLiteral("11222333000181");
    QString agencia = QStringLiteral("1234");
    QString conta = QStringLiteral("0012345");
    QString seuNumero = QStringLiteral("NF 123/1");
    QString nossoNumero = QStringLiteral("00000000002");
    QString ocorrencia = QStringLiteral("06");
    QString data = QStringLiteral("110325");
    QString numeroDocumento = QStringLiteral("123/1");
    QString vencimento = QStringLiteral("100325");
    QString valor = QStringLiteral("0000000015075");
    QString despesa = QStringLiteral("0000000000250");
    QString outrasDespesas = QStringLiteral("0000000000100");
    QString iof = QStringLiteral("0000000000000");
    QString abatimento = QStringLiteral("0000000000000");
    QString desconto = QStringLiteral("0000000000500");
    QString recebido = QStringLiteral("0000000014825");
    QString mora = QStringLiteral("0000000000300");
    QString outrosCreditos = QStringLiteral("0000000000000");
    QString aceite = QStringLiteral(" ");
    QString credito = QStringLiteral("120325");
    // Five reason codes of two characters each, in columns 319 to 328.
    QString motivos = QStringLiteral("0000000000");
};

QString Detail400(const TDetail400& d = {})
{
    QString l = Put(Blank(400), 1, QStringLiteral("1") + d.inscricao + d.documento);
    // Column 21 is zero, the carteira 009 stands in 22 to 24 and another zero follows. Branch and
    // account then fill 26 to 36, the range named in the refusal messages, and the account digit
    // is in 37.
    l = Put(l, 21, QStringLiteral("00090") + d.agencia + d.conta + QStringLiteral("6"));
    l = Put(l, 38, d.seuNumero.leftJustified(25));
    l = Put(l, 71, d.nossoNumero + QStringLiteral("P"));
    l = Put(l, 109, d.ocorrencia + d.data + d.numeroDocumento.leftJustified(10));
    // The due date takes columns 147 to 152 and the value 153 to 165.
    l = Put(l, 147, d.vencimento + d.valor);
    l = Put(l, 176, d.despesa + d.outrasDespesas);
    // Six amounts of 13 digits follow one another from column 215: tax, rebate, discount, amount
    // received, interest and other credits. The order must stay as it is, since position alone
    // tells them apart.
    l = Put(l, 215, d.iof + d.abatimento + d.desconto + d.recebido + d.mora + d.outrosCreditos);
    // Column 295 is the mark that replaces the numeric reasons for occurrence 19; the credit date
    // follows in 296 to 301.
    l = Put(l, 295, d.aceite + d.credito);
    l = Put(l, 319, d.motivos);
    return Put(l, 395, QStringLiteral("000002"));
}

// Gives only the skeleton of the last record. Its totals are blank until Numbered400 replaces it
// with a trailer counted from the details, so a test file normally goes through that function.
QString Trailer400(int seq = 3)
{
    return Put(Put(Blank(400), 1, QStringLiteral("9201237")), 395,
               QStringLiteral("%1").arg(seq, 6, 10, QLatin1Char('0')));
}

// The records numbered in their order and the trailer's totals, as the bank writes them.
QStringList Numbered400(QStringList lines)
{
    // Lines of another length are left alone: a record cut short on purpose must reach the reader
    // as it was cut.
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].size() == 400)
            lines[i] = Put(lines[i], 395, QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
    // Replaces the trailer with one whose counts and sums come from the records between the first
    // and the last line. This happens just for a 400-column last line that starts with 9. Any
    // trailer value changed by a test before this point is lost, so such changes have to come
    // afterwards.
    if (lines.size() >= 2 && lines.last().size() == 400 && lines.last().startsWith(QLatin1Char('9')))
        lines.last() = bradescotrailer::Trailer400(lines.mid(1, lines.size() - 2), int(lines.size()));
    return lines;
}

// ---- CNAB 240 ----------------------------------------------------------------------------------

// The account 01234-5 / 000000012345-6 of the agreement 1234567.
QString Header240(const QString& banco = QStringLiteral("237"), const QString& cnpj = QStringLiteral("11222333000181"),
                  const QString& nome = QStringLiteral("PADARIA SAO JOAO LTDA"))
{
    // Bank, lot 0000 and record type 0: the lot number of zeros marks a record of the file itself,
    // not of a lot.
    QString l = Put(Blank(240), 1, banco + QStringLiteral("00000"));
    // Column 18 is the document kind, 19 to 32 the document and 33 to 52 the agreement,
    // zero-filled to 20 digits.
    l = Put(l, 18, QStringLiteral("2") + cnpj + QStringLiteral("00000000000001234567"));
    // Branch 01234 and digit 5 in columns 53 to 58, account 000000012345 and digit 6 in 59 to 71.
    l = Put(l, 53, QStringLiteral("012345") + QStringLiteral("0000000123456"));
    l = Put(l, 73, nome.leftJustified(30) + QStringLiteral("BRADESCO"));
    // A 2 in column 143 marks a return file. The date 20/02/2025, the time 14:30:15 and file
    // number 42 follow.
    return Put(l, 143, QStringLiteral("220022025") + QStringLiteral("143015") + QStringLiteral("000042"));
}

// Common start of the records inside lot 0001: the type goes in column 8 and the rest from column
// 9 on.
QString Record240(QChar type, const QString& rest = QString())
{
    return Put(Put(Blank(240), 1, QStringLiteral("2370001") + type), 9, rest);
}

// The lot header holds the document in 15 digits, one more than the file header. That is why the
// agreement and the account stand one column further right here, at 34 and 54. The 2 that ends the
// first text falls in column 18, the document kind.
QString Lote240(const QString& documento = QStringLiteral("011222333000181"))
{
    QString l = Record240(QLatin1Char('1'), QStringLiteral("T01  042 2"));
    l = Put(l, 19, documento + QStringLiteral("00000000000001234567"));
    return Put(l, 54, QStringLiteral("012345") + QStringLiteral("0000000123456"));
}

// A whole file around the detail records: its header, one lot with its trailer, the file trailer,
// the details numbered in the lot and the counts as the bank writes them.
QStringList File240(const QStringList& detalhes, const QString& header = Header240(), const QString& lote = Lote240())
{
    QStringList out = {header, lote};
    // Numbers the details from 1, over whatever number the segment builders wrote, so a test can
    // put segments in any order and still have a correct sequence.
    for (int i = 0; i < detalhes.size(); ++i)
        out << Put(detalhes[i], 9, QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')));
    // The lot count includes the lot's header and trailer, and the file count below also the two
    // file records. Two details give 000004 here and 000006 there.
    out << Put(Record240(QLatin1Char('5')), 18, QStringLiteral("%1").arg(detalhes.size() + 2, 6, 10, QLatin1Char('0')));
    out << Put(Put(Blank(240), 1, QStringLiteral("23799999")), 18,
               QStringLiteral("000001") + QStringLiteral("%1").arg(detalhes.size() + 4, 6, 10, QLatin1Char('0')));
    return out;
}

// Builds the first half of a title: numbers, due date, face value, bank charge and reasons. The
// document and own numbers come from the last three digits of nossoNumero, so 00000000007 becomes
// DOC-007 and SEU 007 and each title can be told apart in the results.
QString SegmentT(const QString& ocorrencia, const QString& nossoNumero, const QString& vencimento, const QString& valor,
                 const QString& motivos)
{
    QString l = Record240(QLatin1Char('3'), QStringLiteral("00001T ") + ocorrencia);
    l = Put(l, 18, QStringLiteral("012345") + QStringLiteral("0000000123456"));
    l = Put(l, 46, nossoNumero + QStringLiteral("P9") + QStringLiteral("DOC-") + nossoNumero.right(3));
    l = Put(l, 59, (QStringLiteral("DOC-") + nossoNumero.right(3)).leftJustified(15));
    l = Put(l, 74, vencimento + valor);
    l = Put(l, 106, (QStringLiteral("SEU ") + nossoNumero.right(3)).leftJustified(25));
    // The bank charge, 180 cents, in 15 digits from column 199; the ten characters of the reasons
    // start at 214.
    l = Put(l, 199, QStringLiteral("000000000000180") + motivos);
    return l;
}

// Builds the second half of a title: the amounts and the two dates. The reader takes it together
// with the segment T before it, so tests pass the two as a pair.
QString SegmentU(const QString& recebido, const QString& ocorrencia, const QString& credito)
{
    QString l = Record240(QLatin1Char('3'), QStringLiteral("00002U 06"));
    // Interest 310, discount 420, rebate 530 and tax 0, then the amount received in columns 78 to
    // 92. The nonzero amounts differ from each other, so two fields read from swapped columns show
    // up in the comparison.
    l = Put(l, 18,
            QStringLiteral("000000000000310") + QStringLiteral("000000000000420") + QStringLiteral("000000000000530") +
                QStringLiteral("000000000000000") + recebido);
    // Other expenses 150 and other credits 70, then the occurrence date in columns 138 to 145 and
    // the credit date in 146 to 153.
    l = Put(l, 108, QStringLiteral("000000000000150") + QStringLiteral("000000000000070") + ocorrencia + credito);
    return l;
}

// ---- Reading -----------------------------------------------------------------------------------

QString Date(rtl::TDateTime d) { return d == 0 ? QStringLiteral("0") : rtl::DateToStr(d); }

// Whole cents make the expected texts exact and independent of decimal separators: 150,75 is
// written as 15075.
QString Cents(rtl::Currency v) { return QString::number(rtl::CentsOf(v)); }

// One title as a line: numbers, type, dates, amounts in cents, then the reasons.
QString Describe(const TRvdTitulo& t)
{
    // The order here is the order of the expected strings in the file-reading tests. A field added
    // or moved changes them all.
    QStringList f = {t.SeuNumero,
                     t.NumeroDocumento,
                     t.Carteira(),
                     t.NossoNumero(),
                     t.OcorrenciaOriginal.Tipo.Descricao(),
                     Date(t.Vencimento()),
                     Date(t.DataOcorrencia),
                     Date(t.DataCredito),
                     Cents(t.ValorDocumento()),
                     Cents(t.ValorIOF),
                     Cents(t.ValorAbatimento),
                     Cents(t.ValorDesconto),
                     Cents(t.ValorMoraJuros),
                     Cents(t.ValorOutrosCreditos),
                     Cents(t.ValorOutrasDespesas),
                     Cents(t.ValorRecebido),
                     Cents(t.ValorDespesaCobranca)};
    // Code and text lists must run in step. A difference is reported as a failure of the calling
    // test, and value(i) below then gives an empty text instead of reading past the end.
    EXPECT_EQ(t.MotivoRejeicaoComando.size(), t.DescricaoMotivoRejeicaoComando.size());
    for (int i = 0; i < t.MotivoRejeicaoComando.size(); ++i)
        f << t.MotivoRejeicaoComando[i] + QLatin1Char('=') + t.DescricaoMotivoRejeicaoComando.value(i);
    return f.join(QLatin1Char('|'));
}

QStringList Titles(const TRvdBoleto& b)
{
    QStringList out;
    for (int i = 0; i < b.ListadeBoletos().Count(); ++i) out << Describe(*b.ListadeBoletos()[i]);
    return out;
}

// The reasons alone, as code=text. Some texts begin with their own code, which is why expected
// values look doubled, as in 00=00-Titulo pago com dinheiro.
QStringList Reasons(const TRvdTitulo& t)
{
    QStringList out;
    for (int i = 0; i < t.MotivoRejeicaoComando.size(); ++i)
        out << t.MotivoRejeicaoComando[i] + QLatin1Char('=') + t.DescricaoMotivoRejeicaoComando.value(i);
    return out;
}

// One line with all the issuer data a return file can change. Comparing it before and after a read
// shows whether any of them was touched. The document kind appears as its number: 1 with a CNPJ
// and 0 with a CPF.
QString Issuer(const TRvdCedente& c)
{
    return QStringList{c.Nome,
                       c.CodigoCedente,
                       c.CNPJCPF(),
                       QString::number(int(c.TipoInscricao())),
                       c.Agencia() + QLatin1Char('-') + c.AgenciaDigito,
                       c.Conta() + QLatin1Char('-') + c.ContaDigito,
                       c.Convenio}
        .join(QLatin1Char('|'));
}

// Holds a boleto whose return file is looked up in a temporary folder. Tests with several cases
// call SetUp again for each one: that makes a new boleto, with default options and an empty list,
// while the folder stays and the file is overwritten.
class BradescoReturn : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        boleto = fixture::Boleto();
        boleto->DirArqRetorno = dir.path();
        boleto->NomeArqRetorno = QStringLiteral("CB200225.RET");
    }

    void Write(const QStringList& lines)
    {
        QFile f(dir.filePath(boleto->NomeArqRetorno));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Latin-1 writes one byte for each character, so columns and bytes agree; in UTF-8 an
        // accented name would shift the fields after it.
        for (const QString& l : lines) f.write(l.toLatin1() + "\r\n");
    }

    // Takes the whole path: writes the file, reads it by LerRetorno and describes the titles. The
    // width of the first line decides whether the lines are numbered and given a trailer. Tests
    // that change the trailer must call Write themselves, or their change would be overwritten
    // here.
    QStringList Read(const QStringList& lines)
    {
        Write(lines.value(0).size() == 400 ? Numbered400(lines) : lines);
        boleto->LerRetorno();
        return Titles(*boleto);
    }

    // The cast holds as long as the boleto keeps a Bradesco layout, or one derived from it, as in
    // the segment test.
    TRvdBancoBradesco& Layout() { return static_cast<TRvdBancoBradesco&>(boleto->Banco().BancoClass()); }

    QTemporaryDir dir;
    std::unique_ptr<TRvdBoleto> boleto;
};

} // namespace

// ---- Tables ------------------------------------------------------------------------------------

TEST_F(BradescoReturn, EveryOccurrenceRowRoundTripsAndCarriesItsCode)
{
    const TRvdTabelaBanco& tabelas = TRvdBancoBradesco::Tabelas();
    // The row counts are fixed so that a row lost from a data file fails here; the loops below
    // would pass over a missing row without a sound.
    ASSERT_EQ(tabelas.Comum().ocorrencias.size(), 17);
    ASSERT_EQ(tabelas.Parte(c400).ocorrencias.size(), 17);
    ASSERT_EQ(tabelas.Parte(c240).ocorrencias.size(), 30);
    ASSERT_EQ(tabelas.Comum().remessa.size(), 16);
    for (TRvdLayoutRemessa layout : {c400, c240}) {
        boleto->LayoutRemessa = layout;
        // Goes through the part of the layout in use and the common part. LayoutRemessa has to be
        // set before, because the lookups below follow it.
        for (const TRvdTabelaBanco::TParte* parte : {&tabelas.Parte(layout), &tabelas.Comum()})
            for (const TRvdTabelaBanco::TOcorrencia& row : parte->ocorrencias) {
                SCOPED_TRACE(S(parte->arquivo + QLatin1Char(' ') + row.codigo));
                EXPECT_TRUE(row.texto.startsWith(row.codigo + QLatin1Char('-'))) << S(row.texto);
                const TRvdTipoOcorrencia tipo = Layout().OccurrenceCodeToType(row.codigo.toInt());
                EXPECT_EQ(S(tipo.Descricao()), S(row.tipo.Descricao()));
                // Code 20 of the common part gives way to 46 in CNAB 240 files.
                const bool sustar = layout == c240 && row.codigo == QLatin1String("20");
                EXPECT_EQ(S(Layout().OccurrenceTypeToCode(tipo)), sustar ? "46" : S(row.codigo));
                EXPECT_EQ(S(Layout().OccurrenceDescription(tipo)),
                          sustar ? "46-Instrução para Cancelar Protesto Confirmada" : S(row.texto));
            }
    }
}

TEST_F(BradescoReturn, OccurrenceCodesOfEachLayoutAndTheDefaults)
{
    // The same number can mean different things: 15 is one write-off type in CNAB 240 and a
    // settlement at the notary in CNAB 400. A code the layout does not have becomes Retorno Outras
    // Ocorrencias and is no error.
    const struct {
        TRvdLayoutRemessa layout;
        int code;
        const char* tipo;
    } codes[] = {
        {c240, 20, "Retorno Recebimento Instrucao Sustar Protesto"},
        {c240, 46, "Retorno Recebimento Instrucao Sustar Protesto"},
        {c400, 20, "Retorno Recebimento Instrucao Sustar Protesto"},
        {c400, 46, "Retorno Outras Ocorrencias"}, // a CNAB 240 code only
        {c240, 15, "Retorno Baixado FrancoPagamento"},
        {c400, 15, "Retorno Liquidado Em Cartorio"},
        {c240, 10, "Retorno Outras Ocorrencias"},
        {c400, 99, "Retorno Outras Ocorrencias"},
        {c240, 48, "Remessa Transferencia Carteira"},
    };
    for (const auto& c : codes) {
        SCOPED_TRACE(c.code);
        boleto->LayoutRemessa = c.layout;
        EXPECT_EQ(S(Layout().OccurrenceCodeToType(c.code).Descricao()), c.tipo);
    }

    const struct {
        TRvdLayoutRemessa layout;
        const char* tipo;
        const char* code;
        const char* text;
    } types[] = {
        {c240, "Retorno Recebimento Instrucao Sustar Protesto", "46", "46-Instrução para Cancelar Protesto Confirmada"},
        {c400, "Retorno Recebimento Instrucao Sustar Protesto", "20",
         "20-Confirmação Recebimento Instrução Sustação de Protesto"},
        {c400, "Retorno Registro Confirmado", "02", "02-Entrada Confirmada"},
        {c240, "Retorno Registro Confirmado", "02", "02-Entrada Confirmada"},
        {c400, "Retorno Baixado InstAgencia", "10", "10-Baixado Conforme Instruções da Agência"},
        // A type of the other layout, or of none, takes 02 and its text.
        {c240, "Retorno Baixado InstAgencia", "02", "02-Entrada Confirmada"},
        {c400, "Retorno Baixa Simples", "02", "02-Entrada Confirmada"},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.tipo);
        boleto->LayoutRemessa = t.layout;
        const TRvdTipoOcorrencia tipo{QString::fromUtf8(t.tipo)};
        EXPECT_EQ(S(Layout().OccurrenceTypeToCode(tipo)), t.code);
        EXPECT_EQ(S(Layout().OccurrenceDescription(tipo)), t.text);
    }
}

// Codes of remittance files do not depend on the layout, so each one is tried under both. The last
// two, 1 and 20, both come out as Remessa Registrar.
TEST_F(BradescoReturn, RemittanceCodes)
{
    const struct {
        int code;
        const char* tipo;
    } cases[] = {
        {2, "Remessa Baixar"},
        {3, "Remessa Protesto Fins Falimentares"},
        {9, "Remessa Protestar"},
        {18, "Remessa Cancelar Instrucao Protesto Baixa"},
        {19, "Remessa Cancelar Instrucao Protesto"},
        {22, "Remessa Transf Cessao Credito ID Prod10"},
        {31, "Remessa Outras Ocorrencias"},
        {69, "Remessa Cancelar Rateio Credito"},
        {1, "Remessa Registrar"},
        {20, "Remessa Registrar"},
    };
    for (TRvdLayoutRemessa layout : {c400, c240})
        for (const auto& c : cases) {
            SCOPED_TRACE(c.code);
            boleto->LayoutRemessa = layout;
            EXPECT_EQ(S(Layout().RemittanceCodeToOccurrenceType(c.code).Descricao()), c.tipo);
        }
}

// A reason code has a meaning only within its occurrence type: 116 has its own text for Retorno
// Ocorrencias Do Sacado, but under Retorno Liquidado it falls back to 116 - Outros Motivos. The
// fallback writes at least two digits, so 1 becomes 01.
TEST_F(BradescoReturn, ReasonTexts)
{
    const struct {
        const char* tipo;
        int code;
        const char* text;
    } cases[] = {
        {"Retorno Registro Recusado", 8, "Nosso numero invalido"},
        {"Retorno Registro Recusado", 2, "02-Codigo do registro detalhe invalido"},
        {"Retorno Registro Confirmado", 0, "00-Ocorrencia aceita"},
        {"Retorno Registro Confirmado", 7, "07 - Outros Motivos"},
        {"Retorno Liquidado", 0, "00-Titulo pago com dinheiro"},
        {"Retorno Liquidado Em Cartorio", 15, "15-Pago com cheque"},
        {"Retorno Baixado Via Arquivo", 10, "10=Baixa comandada pelo cliente"},
        {"Retorno Baixa Rejeitada", 77, "70-Transferencia para desconto nao permitido para a carteira"},
        {"Retorno Ocorrencias Do Sacado", 116, "116-Sacado aceita/reconhece o faturamento"},
        {"Retorno Alteracao Outros Dados Rejeitada", 48, "48-Cep Inválido"},
        {"Retorno Alteracao Outros Dados Rejeitada", 1, "01 - Outros Motivos"},
        {"Retorno Comando Recusado", 94, "94-Título Penhorado – Instrução Não Liberada pela Agência"},
        {"Retorno Debito Tarifas", 2, "02 - Outros Motivos"},
        {"Retorno Titulo Em Ser", 7, "07 - Outros Motivos"},
        {"Retorno Liquidado", 116, "116 - Outros Motivos"},
    };
    for (TRvdLayoutRemessa layout : {c400, c240})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.code));
            boleto->LayoutRemessa = layout;
            EXPECT_EQ(S(Layout().RejectionReasonDescription(TRvdTipoOcorrencia(QString::fromUtf8(c.tipo)), c.code)),
                      c.text);
        }
}

TEST_F(BradescoReturn, DataFileFaultsNameTheFileAndLine)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"[ocorrencias]\n02 | Retorno Registro Confirmad | 02-Entrada\n",
         "linha 2: tipo de ocorrência desconhecido: Retorno Registro Confirmad"},
        {"[ocorrencias]\n02 | Retorno Liquidado | a\n# note\n02 | Retorno Liquidado | b\n",
         "linha 4: código repetido: 02"},
        {"[motivos: Retorno Liquidado]\n00 | \n", "linha 2: esperados 2 campos não vazios"},
        {"02 | Remessa Baixar\n", "linha 1: linha fora de uma seção"},
        {"[tarifas]\n", "linha 1: seção desconhecida: tarifas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const QString name = dir.filePath(QStringLiteral("tabela.txt"));
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text);
        // Closing writes the buffered text to disk; the table constructor opens the same file by
        // name right after.
        f.close();
        EXPECT_EQ(S(MessageOf([&] {
                      const TRvdTabelaBanco tabela(name, QString(), QString());
                      (void)tabela;
                  })),
                  "Tabela de ocorrências " + S(name) + ", " + c.message);
    }
}

// ---- CNAB 400 ----------------------------------------------------------------------------------

TEST_F(BradescoReturn, Cnab400FileReadsIntoTitles)
{
    // Fields not set here keep the defaults of TDetail400, which is why the confirmed title still
    // shows discount 500, interest 300 and charge 250.
    TDetail400 rejected;
    rejected.seuNumero = QStringLiteral("NF 124/1");
    rejected.nossoNumero = QStringLiteral("00000000007");
    rejected.ocorrencia = QStringLiteral("03");
    rejected.numeroDocumento = QStringLiteral("124/1");
    // A date of zeros is read as no date and shows as 0; the blank credit date of the next title
    // has the same result.
    rejected.vencimento = QStringLiteral("000000");
    rejected.valor = QStringLiteral("0000000020000");
    rejected.despesa = rejected.outrasDespesas = rejected.desconto = rejected.recebido = rejected.mora =
        QStringLiteral("0000000000000");
    rejected.credito = QStringLiteral("000000");
    rejected.motivos = QStringLiteral("0800000000");
    TDetail400 confirmed;
    confirmed.seuNumero = QStringLiteral("NF 125/2");
    confirmed.nossoNumero = QStringLiteral("12345678902");
    confirmed.ocorrencia = QStringLiteral("02");
    confirmed.numeroDocumento = QStringLiteral("125/2");
    confirmed.vencimento = QStringLiteral("310325");
    confirmed.valor = QStringLiteral("0000000007550");
    confirmed.iof = QStringLiteral("0000000000012");
    confirmed.abatimento = QStringLiteral("0000000000200");
    confirmed.outrosCreditos = QStringLiteral("0000000000045");
    confirmed.recebido = QStringLiteral("0000000000000");
    confirmed.credito = QStringLiteral("      ");
    // The pairs are 00, 48, 00, 17, 00. A 00 counts as a reason only in first place, so the title
    // gets 00, 48 and 17.
    confirmed.motivos = QStringLiteral("0048001700");

    const QStringList titles =
        Read({Header400(), Detail400(), Detail400(rejected), Detail400(confirmed), Trailer400()});
    const QStringList expected = {
        "NF 123/1|123/1|009|00000000002|Retorno "
        "Liquidado|10/03/2025|11/03/2025|12/03/2025|15075|0|0|500|300|0|100|14825|250|"
        "00=00-Titulo pago com dinheiro",
        "NF 124/1|124/1|009|00000000007|Retorno Registro Recusado|0|11/03/2025|0|20000|0|0|0|0|0|0|0|0|"
        "08=Nosso numero invalido",
        "NF 125/2|125/2|009|12345678902|Retorno Registro "
        "Confirmado|31/03/2025|11/03/2025|0|7550|12|200|500|300|45|100|0|250|"
        "00=00-Ocorrencia aceita|48=48-CEP invalido|17=17-Data de vencimento anterior a data de emissão",
    };
    ASSERT_EQ(titles.size(), expected.size());
    for (int i = 0; i < titles.size(); ++i) EXPECT_EQ(S(titles[i]), S(expected[i]));
    // The boleto takes the layout, the file number and both dates from the file that was read.
    EXPECT_EQ(boleto->LayoutRemessa, c400);
    EXPECT_EQ(boleto->NumeroArquivo, 42);
    EXPECT_EQ(S(Date(boleto->DataArquivo)), "20/02/2025");
    EXPECT_EQ(S(Date(boleto->DataCreditoLanc)), "21/02/2025");
    // The descriptions follow the file's layout.
    EXPECT_EQ(S(boleto->ListadeBoletos()[0]->OcorrenciaOriginal.GetDescription()), "06-Liquidação Normal");
}

TEST_F(BradescoReturn, Cnab400Reasons)
{
    // Occurrence 19 ignores the numeric pairs and takes the mark of column 295: A gives Aceito,
    // and X keeps its letter with the text D - Desprezado. For the others the first pair always
    // counts, even 00 or blank, and later pairs of 00 or blanks are dropped: 0000410094 gives 00,
    // 41 and 94.
    const struct {
        const char* ocorrencia;
        const char* aceite;
        const char* motivos;
        QStringList reasons;
    } cases[] = {
        {"06", " ", "0000000000", {"00=00-Titulo pago com dinheiro"}},
        {"03", " ", "0800000000", {"08=Nosso numero invalido"}},
        {"11", " ", "0000000000", {"00=Sem Motivo"}},
        {"19", "A", "0800000000", {"A=A - Aceito"}},
        {"19", "X", "0000000000", {"X=D - Desprezado"}},
        {"02", " ", "0700000000", {"07=07 - Outros Motivos"}},
        {"11", " ", "0700000000", {"07=07 - Outros Motivos"}},
        {"99", " ", "0500000000", {"05=05 - Outros Motivos"}},
        {"09", " ", "1000000000", {"10=10=Baixa comandada pelo cliente"}},
        {"27", " ", "7700000000", {"77=70-Transferencia para desconto nao permitido para a carteira"}},
        {"30",
         " ",
         "0860010000",
         {"08=08-Nosso número inválido", "60=60-Movimento para Título não cadastrado", "01=01 - Outros Motivos"}},
        {"32",
         " ",
         "0000410094",
         {"00=Sem Motivo", "41=41-Pedido cancelamento/sustação para Título sem instrução de protesto",
          "94=94-Título Penhorado – Instrução Não Liberada pela Agência"}},
        // Blank or not a number: the code as it stands, with the fallback text.
        {"06", " ", "          ", {"  =   - Outros Motivos"}},
        {"03", " ", "08AB  0000", {"08=Nosso numero invalido", "AB=AB - Outros Motivos"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ocorrencia) + " " + c.motivos);
        TDetail400 d;
        d.ocorrencia = QString::fromLatin1(c.ocorrencia);
        d.aceite = QString::fromLatin1(c.aceite);
        d.motivos = QString::fromLatin1(c.motivos);
        // Calls the layout's reader without a file on disk. The boleto is the same in all cases,
        // so the count of 1 below also shows that a read replaces the earlier titles and does not
        // add to them.
        Layout().ReadReturn400(Numbered400({Header400(), Detail400(d), Trailer400()}));
        ASSERT_EQ(boleto->ListadeBoletos().Count(), 1);
        EXPECT_EQ(S(Reasons(*boleto->ListadeBoletos()[0]).join(QLatin1Char(';'))), S(c.reasons.join(QLatin1Char(';'))));
    }
}

// ---- CNAB 240 ----------------------------------------------------------------------------------

TEST_F(BradescoReturn, Cnab240FileReadsIntoTitles)
{
    // Starts from the other layout, so that the check for c240 below proves the value comes from
    // the file.
    boleto->LayoutRemessa = c400;
    const QString nada = QStringLiteral("000000000000000");
    // Four titles of two segments each. They cover a settlement, codes 20 and 46, which lead to
    // the same type, and a refusal whose reasons 08, 09 and A1 include one that is not a number.
    // The blank reasons of the second and third give no reason at all.
    const QStringList titles = Read(File240({
        SegmentT(QStringLiteral("06"), QStringLiteral("00000000002"), QStringLiteral("10032025"),
                 QStringLiteral("000000000015075"), QStringLiteral("00        ")),
        SegmentU(QStringLiteral("000000000014825"), QStringLiteral("11032025"), QStringLiteral("12032025")),
        SegmentT(QStringLiteral("20"), QStringLiteral("00000000003"), QStringLiteral("00000000"),
                 QStringLiteral("000000000002000"), Blank(10)),
        SegmentU(nada, QStringLiteral("00000000"), QStringLiteral("00000000")),
        SegmentT(QStringLiteral("46"), QStringLiteral("00000000004"), QStringLiteral("15042025"),
                 QStringLiteral("000000000003000"), Blank(10)),
        SegmentU(nada, QStringLiteral("        "), QStringLiteral("        ")),
        SegmentT(QStringLiteral("03"), QStringLiteral("00000000007"), QStringLiteral("20042025"),
                 QStringLiteral("000000000020000"), QStringLiteral("0809A1    ")),
        SegmentU(nada, QStringLiteral("12032025"), QStringLiteral("13032025")),
    }));
    const QStringList expected = {
        "SEU 002|DOC-002|09|00000000002|Retorno "
        "Liquidado|10/03/2025|11/03/2025|12/03/2025|15075|0|530|420|310|70|150|14825|180|"
        "00=00-Titulo pago com dinheiro",
        "SEU 003|DOC-003|09|00000000003|Retorno Recebimento Instrucao Sustar "
        "Protesto|0|0|0|2000|0|530|420|310|70|150|0|180",
        "SEU 004|DOC-004|09|00000000004|Retorno Recebimento Instrucao Sustar "
        "Protesto|15/04/2025|0|0|3000|0|530|420|310|70|150|0|180",
        "SEU 007|DOC-007|09|00000000007|Retorno Registro "
        "Recusado|20/04/2025|12/03/2025|13/03/2025|20000|0|530|420|310|70|150|0|180|"
        "08=Nosso numero invalido|09=Nosso numero duplicado|A1=A1 - Outros Motivos",
    };
    ASSERT_EQ(titles.size(), expected.size());
    for (int i = 0; i < titles.size(); ++i) EXPECT_EQ(S(titles[i]), S(expected[i]));
    EXPECT_EQ(boleto->LayoutRemessa, c240);
    EXPECT_EQ(boleto->NumeroArquivo, 42);
    EXPECT_EQ(S(Date(boleto->DataArquivo)), "20/02/2025");
    // This title came with code 20, yet its text is that of 46: the description is looked up from
    // the type, and in CNAB 240 that type belongs to 46.
    EXPECT_EQ(S(boleto->ListadeBoletos()[1]->OcorrenciaOriginal.GetDescription()),
              "46-Instrução para Cancelar Protesto Confirmada");
}

// ---- Refusals and the issuer from the file -----------------------------------------------------

TEST_F(BradescoReturn, OtherBankInEitherLayoutIsRefusedByTheReader)
{
    THeader400 other;
    other.banco = QStringLiteral("341");
    // A title already in the list shows that the bank is checked before anything is changed: after
    // both refusals it is still there and the file number is still 0.
    boleto->NewTitulo();
    EXPECT_EQ(S(MessageOf([&] {
                  Layout().ReadReturn400(Numbered400({Header400(other), Detail400(), Trailer400()}));
              })),
              "CB200225.RETnão é um arquivo de retorno do Bradesco");
    EXPECT_EQ(S(MessageOf([&] {
                  Layout().ReadReturn240(
                      File240({SegmentT(QStringLiteral("06"), QStringLiteral("00000000002"), QStringLiteral("10032025"),
                                        QStringLiteral("000000000015075"), Blank(10))},
                              Header240(QStringLiteral("341"))));
              })),
              "CB200225.RETnão é um arquivo de retorno do Bradesco");
    EXPECT_EQ(boleto->ListadeBoletos().Count(), 1); // untouched
    EXPECT_EQ(boleto->NumeroArquivo, 0);
}

// Reads each file twice. With the issuer checked it is refused, with the line and columns of the
// difference, and the configured data stay. With LeCedenteRetorno on, the same file is accepted
// and its issuer data replace the configured ones.
TEST_F(BradescoReturn, IssuerRefusalsAndTheIssuerTakenFromTheFile)
{
    const QString configured = Issuer(boleto->Cedente());
    ASSERT_EQ(S(configured), "Padaria São João Ltda|4567890|11.222.333/0001-81|1|1234-5|0012345-6|1234567");
    const auto file400 = [](THeader400 h, TDetail400 d) {
        return Numbered400({Header400(h), Detail400(d), Trailer400()});
    };
    THeader400 otherCompany;
    otherCompany.empresa = QStringLiteral("00000000000009999999");
    TDetail400 otherBranch;
    otherBranch.agencia = QStringLiteral("9999");
    TDetail400 otherAccount;
    otherAccount.conta = QStringLiteral("0054321");
    THeader400 noName;
    noName.nome = QString();
    TDetail400 badCpf;
    badCpf.inscricao = QStringLiteral("11");
    // A CPF fills the 14 columns with leading zeros; 00012345678900 is compared and reported as
    // 12345678900. Its check digits do not match, so it is not taken over even when the issuer
    // comes from the file.
    badCpf.documento = QStringLiteral("00012345678900");
    TDetail400 cpf;
    cpf.inscricao = QStringLiteral("11");
    cpf.documento = QStringLiteral("00052998224725");
    // The other CNPJ stands in both the file header and the lot header. CNAB 240 carries the
    // agreement and not the company code, so from this file the agreement changes and
    // CodigoCedente stays, the reverse of CNAB 400.
    const QStringList file240 =
        File240({SegmentT(QStringLiteral("02"), QStringLiteral("00000000002"), QStringLiteral("10032025"),
                          QStringLiteral("000000000015075"), Blank(10)),
                 SegmentU(QStringLiteral("000000000000000"), QStringLiteral("11032025"), QStringLiteral("00000000"))},
                Header240(QStringLiteral("237"), QStringLiteral("11444777000161"), QStringLiteral("MERCADO BOM PRECO")),
                Lote240(QStringLiteral("011444777000161")));
    const struct {
        const char* name;
        QStringList lines;
        const char* message;     // with the issuer checked
        const char* takenIssuer; // with LeCedenteRetorno on
    } cases[] = {
        {"other company code", file400(otherCompany, {}),
         "Arquivo de retorno inválido: linha 1, colunas 27 a 46: Código da Empresa do arquivo inválido",
         "PADARIA SAO JOAO LTDA|00000000000009999999|11.222.333/0001-81|1|1234-5|0012345-6|1234567"},
        {"other branch", file400({}, otherBranch),
         "Arquivo de retorno inválido: linha 2, colunas 26 a 36: Agencia: 9999 \\ Conta: 0012345 do arquivo não "
         "correspondem aos dados do Cedente!",
         "PADARIA SAO JOAO LTDA|00000000000004567890|11.222.333/0001-81|1|9999-5|0012345-6|1234567"},
        {"other account", file400({}, otherAccount),
         "Arquivo de retorno inválido: linha 2, colunas 26 a 36: Agencia: 1234 \\ Conta: 0054321 do arquivo não "
         "correspondem aos dados do Cedente!",
         "PADARIA SAO JOAO LTDA|00000000000004567890|11.222.333/0001-81|1|1234-5|0054321-6|1234567"},
        {"other CNPJ, CNAB 240", file240,
         "Arquivo de retorno inválido: linha 1, colunas 19 a 32: CNPJ\\CPF: 11444777000161 do arquivo não "
         "corresponde aos dados do Cedente!",
         "MERCADO BOM PRECO|4567890|11.444.777/0001-61|1|1234-5|0012345-6|00000000000001234567"},
        // Another document in a detail is another issuer's file; taken from the file, a blank
        // name and an invalid CPF keep the configured values, a valid CPF changes the kind with
        // the number.
        {"blank name, invalid CPF", file400(noName, badCpf),
         "Arquivo de retorno inválido: linha 2, colunas 4 a 17: CNPJ\\CPF: 12345678900 do arquivo não corresponde "
         "aos dados do Cedente!",
         "Padaria São João Ltda|00000000000004567890|11.222.333/0001-81|1|1234-5|0012345-6|1234567"},
        {"CPF", file400({}, cpf),
         "Arquivo de retorno inválido: linha 2, colunas 4 a 17: CNPJ\\CPF: 52998224725 do arquivo não corresponde "
         "aos dados do Cedente!",
         "PADARIA SAO JOAO LTDA|00000000000004567890|529.982.247-25|0|1234-5|0012345-6|1234567"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new boleto for each case: LeCedenteRetorno is switched on further down and the issuer
        // may have been replaced, and neither may reach the next case.
        SetUp();
        Write(c.lines);
        // The old title must be gone after the refusal: LerRetorno empties the list even when the
        // file is not accepted, unlike the layout's reader called directly with another bank's
        // file.
        boleto->NewTitulo();
        const QString message = MessageOf([&] { boleto->LerRetorno(); });
        if (*c.message) {
            EXPECT_EQ(S(message), c.message);
            EXPECT_EQ(boleto->ListadeBoletos().Count(), 0);
        } else {
            EXPECT_EQ(S(message), "<no error>");
        }
        EXPECT_EQ(S(Issuer(boleto->Cedente())), S(configured));

        // The file on disk is still the one just refused; only this switch changes between the two
        // reads.
        boleto->LeCedenteRetorno = true;
        EXPECT_EQ(S(MessageOf([&] { boleto->LerRetorno(); })), "<no error>");
        EXPECT_EQ(boleto->ListadeBoletos().Count(), 1);
        EXPECT_EQ(S(Issuer(boleto->Cedente())), c.takenIssuer);
    }
}

TEST_F(BradescoReturn, Cnab240HeaderOfAnIssuerWithCpf)
{
    // The CPF stands zero-filled in the 14 columns of the document.
    TRvdCedente& c = boleto->Cedente();
    c.SetTipoInscricao(pFisica);
    c.SetCNPJCPF(QStringLiteral("52998224725"));
    // The builder writes document kind 2, so column 18 is overwritten with 1 for a person. The lot
    // header below needs the same change, with the CPF filled to 15 digits.
    QString header = Put(Header240(QStringLiteral("237"), QStringLiteral("00052998224725")), 18, QStringLiteral("1"));
    const QStringList ok =
        File240({SegmentT(QStringLiteral("02"), QStringLiteral("00000000002"), QStringLiteral("10032025"),
                          QStringLiteral("000000000015075"), Blank(10)),
                 SegmentU(QStringLiteral("000000000000000"), QStringLiteral("11032025"), QStringLiteral("00000000"))},
                header, Put(Lote240(QStringLiteral("000052998224725")), 18, QStringLiteral("1")));
    EXPECT_EQ(Read(ok).size(), 1);
    QStringList other = ok;
    other[0] = Put(header, 19, QStringLiteral("00011144477735"));
    Write(other);
    EXPECT_EQ(S(MessageOf([&] { boleto->LerRetorno(); })),
              "Arquivo de retorno inválido: linha 1, colunas 19 a 32: CNPJ\\CPF: 11144477735 do arquivo não "
              "corresponde aos dados do Cedente!");
    EXPECT_EQ(boleto->ListadeBoletos().Count(), 0);
}

// The trailer keeps a count and a value of each occurrence group; both must be the file's. The
// layout leaves open whether the settlements' two values are face values or amounts paid: either
// is taken, anything else refuses the file before a title is read.
TEST_F(BradescoReturn, Cnab400TrailerTotalsAreThoseOfTheTitles)
{
    TDetail400 entrada;
    entrada.nossoNumero = QStringLiteral("00000000003");
    entrada.ocorrencia = QStringLiteral("02");
    entrada.valor = QStringLiteral("0000000002000");
    TDetail400 baixa;
    baixa.nossoNumero = QStringLiteral("00000000004");
    baixa.ocorrencia = QStringLiteral("10");
    baixa.valor = QStringLiteral("0000000003000");
    // The trailer is completed here, once, with correct totals: one settlement, one entry and one
    // write-off. Each case then starts from this file.
    const QStringList file =
        Numbered400({Header400(), Detail400(), Detail400(entrada), Detail400(baixa), Trailer400()});
    const struct {
        const char* name;
        QList<std::pair<int, const char*>> changes; // of the trailer
        const char* message;
    } cases[] = {
        {"as the bank writes them", {}, ""},
        {"the settlements' values the other way round", {{75, "000000015075"}, {92, "000000014825"}}, ""},
        {"a settlement more",
         {{87, "00002"}},
         "linha 5, colunas 87 a 91: o trailer conta 2 título(s) de ocorrência 06, o arquivo tem 1"},
        {"another amount paid",
         {{75, "000000014824"}},
         "linha 5, colunas 75 a 86: o trailer soma 148,24 nos títulos de ocorrência 06, o arquivo soma 150,75 ou "
         "148,25"},
        {"an entry of another value",
         {{63, "000000002001"}},
         "linha 5, colunas 63 a 74: o trailer soma 20,01 nos títulos de ocorrência 02, o arquivo soma 20,00"},
        {"a write-off lost",
         {{104, "00000"}},
         "linha 5, colunas 104 a 108: o trailer conta 0 título(s) de ocorrência 09 e 10, o arquivo tem 1"},
        {"a protest the file lacks",
         {{172, "00001"}},
         "linha 5, colunas 172 a 176: o trailer conta 1 título(s) de ocorrência 19, o arquivo tem 0"},
        {"a letter in a count", {{121, "0000O"}}, "linha 5, colunas 121 a 125: número \"0000O\" não numérico"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        QStringList lines = file;
        // The change comes after the totals were computed, and the lines go to Write directly.
        // Read would number them again and put the correct trailer back.
        for (const auto& [col, text] : c.changes) lines.last() = Put(lines.last(), col, QString::fromLatin1(text));
        Write(lines);
        const QString message = MessageOf([&] { boleto->LerRetorno(); });
        if (*c.message) {
            EXPECT_EQ(S(message), std::string("Arquivo de retorno inválido: ") + c.message);
            EXPECT_EQ(boleto->ListadeBoletos().Count(), 0);
        } else {
            EXPECT_EQ(S(message), "<no error>");
            EXPECT_EQ(boleto->ListadeBoletos().Count(), 3);
        }
    }
}

// ---- Hostile files and reading twice -----------------------------------------------------------

TEST_F(BradescoReturn, HostileLinesStopTheReadingNamingTheLine)
{
    TDetail400 letter;
    letter.valor = QStringLiteral("000000001O075");
    const struct {
        const char* name;
        QString line;
        const char* message;
    } cases[] = {
        {"cut short at column 300", Detail400().left(299),
         "Arquivo de retorno inválido: linha 3 com 299 colunas, esperadas 400"},
        {"letter O in the amount", Detail400(letter),
         "Arquivo de retorno inválido: linha 3, colunas 153 a 165: valor \"000000001O075\" não numérico"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Numbered400 leaves the line of 299 columns as it is, so the reader meets the short
        // record itself.
        Write(Numbered400({Header400(), Detail400(), c.line, Trailer400()}));
        EXPECT_EQ(S(MessageOf([&] { boleto->LerRetorno(); })), c.message);
        EXPECT_EQ(boleto->ListadeBoletos().Count(), 0);
        EXPECT_EQ(boleto->NumeroArquivo, 0);
    }
}

// A layout names the segments it passes over; the framing pairs T and U by their letters and
// refuses any other.
TEST_F(BradescoReturn, Cnab240SegmentsArePairedByTheirLetters)
{
    // A Bradesco layout that differs in one point: it names Y as a segment to pass over. The
    // pairing rules come from the base class unchanged.
    class TComSegmentoY : public TRvdBancoBradesco {
    public:
        using TRvdBancoBradesco::TRvdBancoBradesco;
        TRvdRetorno240 ReturnLayout240() const override
        {
            TRvdRetorno240 l = TRvdBancoBradesco::ReturnLayout240();
            l.SegmentosIgnorados = QStringLiteral("Y");
            return l;
        }
    };
    const QString t = SegmentT(QStringLiteral("06"), QStringLiteral("00000000002"), QStringLiteral("10032025"),
                               QStringLiteral("000000000015075"), Blank(10));
    const QString u =
        SegmentU(QStringLiteral("000000000014825"), QStringLiteral("11032025"), QStringLiteral("12032025"));
    // The same record as the U with another letter in column 14, so it carries the same amounts
    // and only the letter can decide how it is treated.
    const QString y = Put(u, 14, QStringLiteral("Y"));
    const struct {
        const char* name;
        bool comY;
        QStringList detalhes;
        const char* message;
    } cases[] = {
        {"a Y the layout passes over", true, {t, u, y}, ""},
        {"a Y the layout does not have", false, {t, u, y}, "linha 5, colunas 14 a 14: segmento \"Y\" desconhecido"},
        {"a Y before the U",
         true,
         {t, y, u},
         "linha 4, colunas 14 a 14: esperado o segmento U do segmento T da linha 3"},
        {"a Y before any title", true, {y, t, u}, "linha 3, colunas 14 a 14: segmento Y fora de um título"},
        {"a U before any T", false, {u, t, u}, "linha 3, colunas 14 a 14: segmento U sem o seu segmento T"},
        {"a T at the end of the lot",
         false,
         {t, u, t},
         "linha 6, colunas 14 a 14: esperado o segmento U do segmento T da linha 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Has to follow SetUp, which makes a new bank with the normal layout. The new layout is
        // tied to that bank, and ownership passes with the unique_ptr.
        if (c.comY) boleto->Banco().ExchangeLayout(std::make_unique<TComSegmentoY>(&boleto->Banco()), cobBradesco);
        Write(File240(c.detalhes));
        const QString message = MessageOf([&] { boleto->LerRetorno(); });
        if (*c.message) {
            EXPECT_EQ(S(message), std::string("Arquivo de retorno inválido: ") + c.message);
            EXPECT_EQ(boleto->ListadeBoletos().Count(), 0);
        } else {
            ASSERT_EQ(S(message), "<no error>");
            ASSERT_EQ(boleto->ListadeBoletos().Count(), 1);
            // The amount comes from the U segment, so 148.25 shows that the pair was joined and
            // that the Y did not disturb it.
            EXPECT_EQ(boleto->ListadeBoletos()[0]->ValorRecebido, rtl::Currency(148.25));
        }
    }
}

TEST_F(BradescoReturn, ReadingTwiceGivesEqualTitlesAndLeavesIssuerAndLayout)
{
    const QString issuer = Issuer(boleto->Cedente());
    TDetail400 second;
    second.nossoNumero = QStringLiteral("00000000009");
    second.ocorrencia = QStringLiteral("17");
    const QStringList lines = {Header400(), Detail400(), Detail400(second), Trailer400()};
    const QStringList first = Read(lines);
    ASSERT_EQ(first.size(), 2);
    // The second read goes into the same boleto. Equal lists mean that the titles were replaced:
    // had they been added, there would be four instead of two.
    EXPECT_EQ(Read(lines), first);
    EXPECT_EQ(S(Issuer(boleto->Cedente())), S(issuer));
    // Reading must also leave the bank as it was, with the Bradesco number length of 11 digits, so
    // the boleto can still be used to issue titles.
    EXPECT_EQ(boleto->Banco().TipoCobranca(), cobBradesco);
    EXPECT_EQ(boleto->Banco().GetTamanhoMaximoNossoNum(), 11);
}

} // namespace bradesco_retorno
