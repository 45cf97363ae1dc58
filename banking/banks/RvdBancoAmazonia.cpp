/*
 * Writes the bank's CNAB 240 remittance, reads its CNAB 400 and CNAB 240 returns, and forms the
 * nosso número, its check digit and the barcode. The carteira and the length of the agreement
 * number steer the number handling: they decide how long the number is, whether a digit follows it
 * and which columns a return keeps it in. A remittance takes its headers, three segments for each
 * title and a trailer that computes its counts from those three. In a return the header must be
 * read before the titles, because it may replace the agreement that the title readers measure.
 */
#include "banking/banks/RvdBancoAmazonia.h"

#include "banking/RvdCnab.h"
#include "banking/banks/RvdLeituraRetorno.h"
#include "banking/banks/RvdMovimentos.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/win/Paths.h"

namespace rvd {

namespace {

constexpr TRvdMovimento kMovimentos[] = {
    {"Remessa Baixar", 2},
    {"Remessa Conceder Abatimento", 4},
    {"Remessa Cancelar Abatimento", 5},
    {"Remessa Conceder Desconto", 7},
    {"Remessa Cancelar Desconto", 8},
    {"Remessa Alterar Vencimento", 6},
    {"Remessa Protestar", 9},
    {"Remessa Cancelar Instrucao Protesto", 10},
    {"Remessa Dispensar Juros", 31},
    {"Remessa Alterar Nome Endereco Sacado", 12},
};

// Compared as whole text. This carteira has numbers of 20 positions filled on the right, a barcode
// layout of its own and no separate digit in the remittance.
const QString kCarteira001 = QStringLiteral("001");

// The first character, "0" when there is none.
QString Right0(const QString& text) { return rvd::PadRight(text, 1, QLatin1Char('0')); }

QString Inscricao(const TRvdCedente& c)
{
    return c.TipoInscricao() == pFisica ? QStringLiteral("1") : QStringLiteral("2");
}

QString Date8OrZeros(bool set, rtl::TDateTime date)
{
    return set && date > 0 ? cnab::DDMMYYYY(date) : cnab::ZeroText(8);
}

[[noreturn]] void RaiseSemConvenio()
{
    throw rtl::Exception(QStringLiteral("Banco da Amazonia requer que o número do convênio seja informado."));
}

QString SemAcentos(const QString& text) { return cnab::StripAccents(text); }

} // namespace

TRvdBancoAmazonia::TRvdBancoAmazonia(TRvdBanco* banco) : TRvdBancoTabelado(banco)
{
    Digito = 5;
    Nome = QStringLiteral("Banco da Amazônia");
    Numero = 3;
    TamanhoMaximoNossoNum = 16;
    TamanhoConta = 7;
    TamanhoAgencia = 3;
    TamanhoCarteira = 3;
    CodigosMoraAceitos = QStringLiteral("123");
}

// The agreement is demanded even for carteira 001, whose length does not depend on it. Otherwise
// its length decides: "1234" gives numbers of 16 digits, "123456" gives 10.
int TRvdBancoAmazonia::MaxNossoNumeroLength(const QString& carteira, const QString&, const QString& convenio) const
{
    if (convenio.isEmpty()) RaiseSemConvenio();
    if (carteira == kCarteira001) return 20;
    return rtl::Trim(convenio).size() <= 4 ? 16 : 10;
}

bool TRvdBancoAmazonia::ZeroFillsNossoNumero(const QString& carteira) const { return carteira != kCarteira001; }

void TRvdBancoAmazonia::CheckNewTitle() const
{
    if (Boleto().Cedente().Convenio.isEmpty()) RaiseSemConvenio();
}

int TRvdBancoAmazonia::Tamanho(const QString& carteira) const
{
    return MaxNossoNumeroLength(carteira, QString(), Boleto().Cedente().Convenio);
}

QString TRvdBancoAmazonia::FormatarNossoNumero(const TRvdTitulo& t) const
{
    const int n = Tamanho(t.Carteira());
    return t.Carteira() == kCarteira001 ? rvd::PadRight(t.NossoNumero(), n) : cnab::Left0(t.NossoNumero(), n);
}

// Gives the weighted sum and not a digit; NossoNumeroCheckDigit takes the remainder by 11 itself,
// because it needs remainders 0 and 1 apart.
int TRvdBancoAmazonia::CalcularModulo11Amazonia(const QString& digits)
{
    TRvdCalcDigito calc;
    calc.Documento = digits;
    calc.PesoInicial = 9;
    calc.PesoFinal = 2;
    calc.Calcular();
    return calc.SomaDigitos;
}

// Over every digit of the number, so that its own digits and not its leading zeros decide; the
// remainder 1 is "X".
QString TRvdBancoAmazonia::NossoNumeroCheckDigit(const TRvdTitulo& t) const
{
    const QString digits = rvd::OnlyNumber(t.NossoNumero());
    const int r =
        CalcularModulo11Amazonia(t.Carteira() == kCarteira001 ? digits : cnab::Left0(digits, TamanhoMaximoNossoNum)) %
        11;
    // A sum of 22 leaves 0 and gives "0"; 25 leaves 3 and gives 11 - 3 = "8". A remainder of 1
    // would give 10, two characters in a field of one, hence the letter.
    if (r == 0) return QStringLiteral("0");
    if (r == 1) return QStringLiteral("X");
    return QString::number(11 - r);
}

QString TRvdBancoAmazonia::BuildBarcode(const TRvdTitulo& t) const
{
    const TRvdCedente& c = Boleto().Cedente();
    // Both forms must fill the 25 free positions of the barcode: here 3 + 1 + 7 + 6 + 8, below 3 +
    // 1 + 4 + 16 + 1. The branch and its digit are not zero-filled in this form, so they need to
    // hold three characters and one.
    if (t.Carteira() == kCarteira001)
        return AssembleBarcode(t, c.Agencia() + c.AgenciaDigito +
                                      cnab::Left0(rvd::OnlyNumber(t.NossoNumero()).right(7), 7) +
                                      cnab::DDMMYY(t.Vencimento()) + cnab::ZeroText(8));
    return AssembleBarcode(t, cnab::Left0(rvd::OnlyNumber(c.Agencia()), 3) +
                                  cnab::Left0(rvd::OnlyNumber(c.AgenciaDigito), 1) +
                                  cnab::Left0(rvd::OnlyNumber(c.Convenio), 4) +
                                  cnab::Left0(rvd::OnlyNumber(t.NossoNumero()), 16) + QStringLiteral("8"));
}

QString TRvdBancoAmazonia::FormatNossoNumeroField(const TRvdTitulo& t) const
{
    const QString numero = FormatarNossoNumero(t);
    if (Boleto().Cedente().Convenio.size() == 4 && t.Carteira() != kCarteira001)
        return numero + QLatin1Char('.') + NossoNumeroCheckDigit(t);
    return numero;
}

QString TRvdBancoAmazonia::FormatIssuerCodeField(const TRvdTitulo&) const
{
    const TRvdCedente& c = Boleto().Cedente();
    // Passing the account through a number drops its leading zeros: "0001234" prints as 1234, and
    // an account that is not numeric prints as 0.
    return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QStringLiteral(" / ") +
           QString::number(rtl::StrToInt64Def(rtl::Trim(c.Conta()), 0)) + QLatin1Char('-') + c.ContaDigito;
}

// "VAN_AMZ", the day, the issuer code and the layout, numbered from ".001" on; an earlier file of
// the day is never written over.
QString TRvdBancoAmazonia::RemittanceFileName() const
{
    const TRvdBoleto& b = Boleto();
    if (!b.NomeArqRemessa.isEmpty()) return b.RemittanceFolderFile(b.NomeArqRemessa);
    const QString nome = QStringLiteral("VAN_AMZ") + rtl::FormatDateTime(QStringLiteral("yyyymmdd"), b.Clock()) +
                         cnab::Left0(b.Cedente().CodigoCedente, 10) +
                         (b.LayoutRemessa == c400 ? QStringLiteral("_CNAB400REM") : QStringLiteral("_CNAB240REM"));
    // The first gap is taken: with .001 and .003 present the answer is .002. Nothing is created
    // here, so asking twice on one day before the file is written gives the same name.
    for (int seq = 1; seq <= 999; ++seq) {
        const QString arquivo = b.RemittanceFolderFile(nome + QLatin1Char('.') + cnab::Zeros(seq, 3));
        if (!win::FileExists(arquivo)) return arquivo;
    }
    throw rtl::Exception(QStringLiteral("Não há nome livre para o arquivo de remessa em:") + cnab::kCrLf +
                         b.DirArqRemessa);
}

// ---- CNAB 400: refused --------------------------------------------------------------------------

void TRvdBancoAmazonia::WriteHeader400(int, QStringList&) const
{
    // Only writing is refused; ReturnLayout400 declares the CNAB 400 return readable.
    throw rtl::Exception(QStringLiteral("CNAB 400 não implementado."));
}

void TRvdBancoAmazonia::WriteDetail400(const TRvdTitulo&, QStringList&) const
{
    throw rtl::Exception(QStringLiteral("CNAB 400 não implementado."));
}

void TRvdBancoAmazonia::WriteTrailer400(QStringList&) const
{
    throw rtl::Exception(QStringLiteral("CNAB 400 não implementado."));
}

// ---- CNAB 240 remittance -----------------------------------------------------------------------

QString TRvdBancoAmazonia::MovementCode(const TRvdTipoOcorrencia& tipo) { return MovementCodeOf(kMovimentos, tipo); }

// Returns both headers as one string with a line break inside. They thus make a single entry in
// the list that WriteTrailer240 counts.
QString TRvdBancoAmazonia::WriteHeader240(int numeroRemessa) const
{
    const TRvdBoleto& b = Boleto();
    const TRvdCedente& c = b.Cedente();
    const QString nome = cnab::Right(SemAcentos(c.Nome), 30);
    // The pieces add up to 240 columns and stand where ReadReturnHeader240 looks for them:
    // document at 19, agreement at 33, branch at 53, account at 59, name at 73, number at 158.
    // Widening one piece moves all that follow.
    const QString arquivo =
        QStringLiteral("00300000") + cnab::Blanks(9) + Inscricao(c) + cnab::Left0(rvd::OnlyNumber(c.CNPJCPF()), 14) +
        cnab::Right(rvd::OnlyNumber(c.Convenio), 20) + cnab::Left0(rvd::OnlyNumber(c.Agencia()), 5) +
        Right0(c.AgenciaDigito) + cnab::Left0(c.Conta(), 12) + cnab::Left0(c.ContaDigito, 1) + cnab::Blanks(1) + nome +
        cnab::Right(QStringLiteral("BANCO DA AMAZONIA"), 30) + cnab::Blanks(10) + QStringLiteral("1") +
        cnab::DDMMYYYY(b.Clock()) + cnab::HHMMSS(b.Clock()) + cnab::Zeros(numeroRemessa, 6) +
        QStringLiteral("09000000") + cnab::Blanks(20) +
        cnab::Right(b.Homologacao ? QStringLiteral("REMESSA-TESTE") : QStringLiteral("REMESSA-PRODUCAO"), 20) +
        cnab::Blanks(29);
    // The document takes 15 columns here against 14 in the file header, so the agreement, branch
    // and account stand one column further right.
    const QString lote = QStringLiteral("00300011R01") + cnab::Blanks(2) + QStringLiteral("047") + cnab::Blanks(1) +
                         Inscricao(c) + cnab::Left0(rvd::OnlyNumber(c.CNPJCPF()), 15) +
                         cnab::Right(rvd::OnlyNumber(c.Convenio), 20) + cnab::Left0(rvd::OnlyNumber(c.Agencia()), 5) +
                         Right0(c.AgenciaDigito) + cnab::Left0(c.Conta(), 12) + Right0(c.ContaDigito) +
                         cnab::Blanks(1) + nome + cnab::Blanks(80) + cnab::Zeros(numeroRemessa, 8) +
                         cnab::DDMMYYYY(b.Clock()) + cnab::ZeroText(8) + cnab::Blanks(33);
    return arquivo + cnab::kCrLf + lote;
}

// Segments P, Q and R numbered by the title's place in the list. The kind code is the record's:
// the title keeps its own.
QString TRvdBancoAmazonia::WriteDetail240(const TRvdTitulo& t) const
{
    const TRvdBoleto& b = Boleto();
    const TRvdCedente& c = b.Cedente();
    // The title is found by address, so t must be the list's own object and not a copy.
    const int i = b.ListadeBoletos().IndexOf(&t);
    const QString movimento = MovementCode(t.OcorrenciaOriginal.Tipo);
    // Three numbers per title, without gaps: the first title takes 1 to 3, and the third title's Q
    // is 3 * 2 + 2 = 8.
    auto inicio = [&](int k, const char* segmento) {
        return QStringLiteral("00300013") + cnab::Zeros(3 * i + k, 5) + QLatin1String(segmento) + cnab::Blanks(1) +
               movimento;
    };

    const int carteira = rtl::StrToIntDef(rtl::Trim(t.Carteira()), 0);
    QString nosso;
    static const QList<int> kSemNumero = {11, 12, 15, 17, 31, 51};
    // The number goes as zeros only when all three hold: a carteira of the list, an issuer other
    // than the client and a number that reads as zero.
    if (kSemNumero.contains(carteira) && c.ResponEmissao != tbCliEmite && rtl::StrToInt64Def(t.NossoNumero(), 0) == 0) {
        nosso = cnab::ZeroText(20);
    } else {
        const int n = Tamanho(t.Carteira());
        const int convenio = int(rtl::Trim(c.Convenio).size());
        // Drops the fill of FormatarNossoNumero but keeps the last character, so a number of zeros
        // still leaves "0".
        QString numero = FormatarNossoNumero(t);
        while (numero.size() > 1 && numero.startsWith(QLatin1Char('0'))) numero.remove(0, 1);
        // SemDigito repeats this condition to know whether a returned number ends in a digit; the
        // two must change together, or returned numbers lose a digit or gain one. With agreement
        // "1234", number 123 goes as "123" and its digit, at the left of the 20 columns.
        const bool semDigito = n == 20 || convenio == 7 || (convenio == 6 && n == 17);
        nosso = cnab::Right(numero + (semDigito ? QString() : NossoNumeroCheckDigit(t)), 20);
    }
    QString emissao = QStringLiteral("22");
    if (c.ResponEmissao == tbBancoEmite) emissao = QStringLiteral("11");
    if (c.ResponEmissao == tbBancoReemite) emissao = QStringLiteral("41");
    if (c.ResponEmissao == tbBancoNaoReemite) emissao = QStringLiteral("52");
    // The bank pre-issues, the client completes and distributes.
    if (c.ResponEmissao == tbBancoPreEmite) emissao = QStringLiteral("32");
    static const QList<std::pair<QString, QString>> kEspecies = {
        {QStringLiteral("DM"), QStringLiteral("02")}, {QStringLiteral("RC"), QStringLiteral("17")},
        {QStringLiteral("NP"), QStringLiteral("12")}, {QStringLiteral("NS"), QStringLiteral("16")},
        {QStringLiteral("ND"), QStringLiteral("19")}, {QStringLiteral("DS"), QStringLiteral("04")}};
    // A kind outside the list passes unchanged, so a title that already holds "02" keeps it.
    QString especie = t.EspecieDoc;
    for (const auto& [texto, codigo] : kEspecies)
        if (t.EspecieDoc == texto) especie = codigo;

    // These two flags drive code, date and amount together: without interest or discount the date
    // and amount go as zeros, whatever date the title still holds.
    const bool juros = t.ValorMoraJuros > rtl::Currency();
    const bool desconto = t.ValorDesconto > rtl::Currency();
    QString protesto = QStringLiteral("300");
    if (t.DataProtesto > 0 && rtl::DateOf(t.DataProtesto) > rtl::DateOf(t.Vencimento())) {
        // One digit of code and two of days: 10 days after the due date give "110", 3 days give
        // "203".
        const int dias = cnab::DaysAfter(t.Vencimento(), t.DataProtesto);
        protesto = (dias > 5 ? QStringLiteral("1") : QStringLiteral("2")) + cnab::Zeros(dias, 2);
    }
    const QString agencia = cnab::Left0(c.Agencia(), 5) + Right0(c.AgenciaDigito);
    // Adds up to 240. The nosso número must land on columns 38 to 57 and the carteira's first
    // digit on 58, where segment T of the return keeps them. The carteira is written from its
    // number, so "017" goes as 1.
    const QString p =
        inicio(1, "P") + agencia + cnab::Left0(c.Conta(), 12) + Right0(c.ContaDigito) + cnab::Blanks(1) + nosso +
        QString::number(carteira).left(1) + QStringLiteral("1") +
        QString::number(c.TipoDocumento == 0 ? 1 : c.TipoDocumento).left(1) + emissao +
        cnab::Right(t.NumeroDocumento, 15) + cnab::DDMMYYYY(t.Vencimento()) + cnab::Money(t.ValorDocumento(), 15) +
        agencia + cnab::Right(especie, 2) + (t.Aceite == 0 ? QStringLiteral("A") : QStringLiteral("N")) +
        cnab::DDMMYYYY(t.DataDocumento) + (juros ? QStringLiteral("1") : QStringLiteral("3")) +
        Date8OrZeros(juros, t.DataMoraJuros) + (juros ? cnab::Money(t.ValorMoraJuros, 15) : cnab::ZeroText(15)) +
        (!desconto            ? QStringLiteral("0")
         : t.DataDesconto > 0 ? QStringLiteral("1")
                              : QStringLiteral("3")) +
        Date8OrZeros(desconto, t.DataDesconto) + (desconto ? cnab::Money(t.ValorDesconto, 15) : cnab::ZeroText(15)) +
        cnab::Money(t.ValorIOF, 15) + cnab::Money(t.ValorAbatimento, 15) + cnab::Right(t.SeuNumero, 25) + protesto +
        QStringLiteral("0000") + QStringLiteral("09") + cnab::ZeroText(10) + cnab::Blanks(1);

    const TRvdSacado& s = t.Sacado;
    const QString q =
        inicio(2, "Q") + (s.Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1")) +
        cnab::Left0(rvd::OnlyNumber(s.CNPJCPF), 15) +
        SemAcentos(cnab::Right(s.NomeSacado, 40) +
                   cnab::Right(s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento, 40) +
                   cnab::Right(s.Bairro, 15) + rvd::PadLeft(s.CEP, 8) + cnab::Right(s.Cidade, 15) +
                   cnab::Right(s.UF, 2)) +
        QStringLiteral("0") + cnab::ZeroText(15) + cnab::Blanks(40) + QStringLiteral("000") + cnab::Blanks(28);

    // The fine's own date; a fixed fine is an amount in cents under its own code.
    QString multa = QStringLiteral("0") + cnab::ZeroText(23);
    // 24 columns either way: code, 8 of date, 15 of value. PercentualMulta holds an amount when
    // MultaValorFixo is set; otherwise 2.5 percent goes as 250.
    if (t.PercentualMulta > 0)
        multa = (t.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2")) + Date8OrZeros(true, t.DataMulta) +
                (t.MultaValorFixo ? cnab::Money(rtl::Currency(t.PercentualMulta), 15)
                                  : cnab::Scaled(t.PercentualMulta, 2, 15));
    // Written even without a fine, since the numbering in inicio and the counts of the trailer
    // rely on three segments per title.
    const QString r = inicio(3, "R") + cnab::ZeroText(48) + multa + cnab::Blanks(110) + cnab::ZeroText(8) +
                      QStringLiteral("000") + cnab::ZeroText(5) + QStringLiteral("0") + cnab::ZeroText(12) +
                      QStringLiteral("000") + cnab::Blanks(9);
    return p + cnab::kCrLf + q + cnab::kCrLf + r;
}

// The headers' entry and one per title.
QString TRvdBancoAmazonia::WriteTrailer240(const QStringList& lines) const
{
    // With two titles lines has 3 entries and n is 2: the lot counts 3 * 2 + 2 = 8 records, its
    // six segments with its own header and trailer, and the file 10, with the two file records.
    const int n = int(lines.size()) - 1;
    QString totais;
    for (int k = 0; k < 4; ++k) totais += cnab::ZeroText(6) + cnab::ZeroText(17);
    const QString lote =
        QStringLiteral("00300015") + cnab::Blanks(9) + cnab::Zeros(3 * n + 2, 6) + totais + cnab::Blanks(125);
    const QString arquivo =
        QStringLiteral("00399999") + cnab::Blanks(9) + QStringLiteral("000001") + cnab::Zeros(3 * n + 4, 6) +
        (TamanhoMaximoNossoNum == 20 ? QStringLiteral("000003") : cnab::Blanks(6)) + cnab::Blanks(205);
    return lote + cnab::kCrLf + arquivo;
}

// ---- Return files ------------------------------------------------------------------------------

using leitura::ReadDate6;
using leitura::ReadDate8;
using leitura::TakeNumber;
using leitura::TakeText;

// Loaded at the first call and shared by every instance. If a table is malformed the constructor
// raises, nothing is kept and the next call tries again.
const TRvdTabelaBanco& TRvdBancoAmazonia::Tabelas()
{
    static const TRvdTabelaBanco tabelas(QStringLiteral(":/banking/Amazonia.txt"),
                                         QStringLiteral(":/banking/Amazonia400.txt"),
                                         QStringLiteral(":/banking/Amazonia240.txt"));
    return tabelas;
}

// An unlisted reason gives an empty text instead of an error, so the readers can add it beside the
// code and keep their two lists equally long.
QString TRvdBancoAmazonia::RejectionReasonDescription(const TRvdTipoOcorrencia& tipo, int code) const
{
    return Tabelas().Motivo(Boleto().LayoutRemessa, tipo, code).value_or(QString());
}

bool TRvdBancoAmazonia::Sete() const { return rtl::Trim(Boleto().Cedente().Convenio).size() >= 7; }

TRvdRetorno400 TRvdBancoAmazonia::ReturnLayout400() const
{
    TRvdRetorno400 l;
    l.Lido = true;
    l.Header.Agencia = {27, 4};
    l.Header.Conta = {32, 8};
    // Each character is a record type of its own: "71" means types 7 and 1.
    l.TiposTitulo = Sete() ? QStringLiteral("71") : QStringLiteral("1");
    l.DataOcorrencia = {111, 6};
    l.DataCredito = {176, 6};
    return l;
}

// The issuer's document is checked by ReadReturn240 with the bank's message; the titles' accounts
// by the framing.
TRvdRetorno240 TRvdBancoAmazonia::ReturnLayout240() const
{
    TRvdRetorno240 l;
    l.Lido = true;
    // The struct's defaults would have the framing compare the header's and the lot's accounts;
    // emptying them leaves only the branch and account of segment T.
    l.Header = {};
    l.Lote = {};
    return l;
}

void TRvdBancoAmazonia::ReadReturnHeader400(const QString& header, const QString&)
{
    TRvdBoleto& b = Boleto();
    b.NumeroArquivo = int(cnab::Integer(header, 1, 101, 7));
    b.DataArquivo = ReadDate6(header, 1, 95);
    if (!b.LeCedenteRetorno) return;
    TRvdCedente& c = b.Cedente();
    TakeText(c.Nome, cnab::Text(header, 47, 30));
    const QString agencia = cnab::Text(header, 27, 4);
    TakeNumber(agencia, [&](const QString& d) { c.SetAgencia(d); });
    TakeText(c.AgenciaDigito, cnab::Text(header, 31, 1));
    const QString conta = cnab::Text(header, 32, 8);
    TakeNumber(conta, [&](const QString& d) { c.SetConta(d); });
    TakeText(c.ContaDigito, cnab::Text(header, 40, 1));
    // Sete() judges the agreement held before this file. The columns are chosen first and Convenio
    // is replaced last, since later calls of Sete() see the new value.
    const QString codigo = Sete() ? cnab::Text(header, 150, 7) : cnab::Text(header, 41, 6);
    TakeText(c.CodigoCedente, codigo);
    TakeText(c.Convenio, codigo);
}

// The carteira first: the number's length follows it.
void TRvdBancoAmazonia::ReadReturnDetail400(const QString& line, int n, TRvdTitulo& t)
{
    const bool sete = Sete();
    t.SetCarteira(cnab::DigitsField(line, n, 107, 2, QStringLiteral("carteira")));
    t.SeuNumero = cnab::Text(line, sete ? 39 : 38, 25);
    t.SetNossoNumero(sete ? cnab::DigitsField(line, n, 71, 10, QStringLiteral("nosso número"))
                          : cnab::DigitsField(line, n, 63, 11, QStringLiteral("nosso número")));
    t.NumeroDocumento = cnab::Text(line, 117, 10);
    const int ocorrencia = int(cnab::Integer(line, n, 109, 2));
    // Set before the reasons are read, because a reason code is looked up under the occurrence
    // type.
    t.OcorrenciaOriginal.Tipo = OccurrenceCodeToType(ocorrencia);
    if ((ocorrencia >= 5 && ocorrencia <= 8) || ocorrencia == 15 || ocorrencia == 46) {
        // With the long agreement the code keeps its zero, "06"; otherwise it is the bare number,
        // "6".
        t.CodigoLiquidacao = sete ? rtl::Copy(line, 109, 2) : QString::number(ocorrencia);
        t.DescricaoLiquidacao = OccurrenceDescription(t.OcorrenciaOriginal.Tipo);
    }
    if (ocorrencia >= 2 && ocorrencia <= 10) {
        const int col = sete ? 87 : 81;
        t.MotivoRejeicaoComando << rtl::Copy(line, col, 2);
        t.DescricaoMotivoRejeicaoComando << RejectionReasonDescription(t.OcorrenciaOriginal.Tipo,
                                                                       int(cnab::Integer(line, n, col, 2)));
    }
    leitura::ReadDetail400Values(line, n, t);
}

// The file's document, whatever its kind, must be the issuer's before anything else is read.
void TRvdBancoAmazonia::ReadReturn240(const QStringList& lines)
{
    TRvdBoleto& b = Boleto();
    // value(0) gives an empty text for an empty file, which then fails the bank check below
    // instead of reading past the list.
    const QString header = lines.value(0);
    if (rtl::StrToIntDef(rtl::Copy(header, 1, 3), 0) != Numero)
        throw rtl::Exception(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);
    if (!b.LeCedenteRetorno && rvd::OnlyNumber(rtl::Copy(header, 19, 14)) != rvd::OnlyNumber(b.Cedente().CNPJCPF()))
        throw rtl::Exception(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
    TRvdBancoTabelado::ReadReturn240(lines);
}

void TRvdBancoAmazonia::ReadReturnHeader240(const QString& header)
{
    TRvdBoleto& b = Boleto();
    b.DataArquivo = ReadDate8(header, 1, 144);
    b.NumeroArquivo = int(cnab::Integer(header, 1, 158, 6));
    // The segments' numbers are read with twenty digits; the engine gives the layout its own
    // value back once the file is read.
    TamanhoMaximoNossoNum = 20;
    // Like every other value of the issuer, its kind comes from the file only when asked.
    if (!b.LeCedenteRetorno) return;
    TRvdCedente& c = b.Cedente();
    c.TakeDocument(rtl::Copy(header, 18, 1) == QLatin1String("1") ? pFisica : pJuridica,
                   rvd::OnlyNumber(rtl::Copy(header, 19, 14)));
    TakeText(c.Nome, cnab::Text(header, 73, 30));
    // Length matters here: with its zeros "00001234" would count as more than four characters and
    // Tamanho would answer 10 instead of 16.
    QString convenio = cnab::Text(header, 33, 20);
    while (convenio.startsWith(QLatin1Char('0'))) convenio.remove(0, 1);
    TakeText(c.Convenio, convenio);
    const QString agencia = cnab::Text(header, 53, 5);
    TakeNumber(agencia, [&](const QString& d) { c.SetAgencia(d); });
    TakeText(c.AgenciaDigito, cnab::Text(header, 58, 1));
    const QString conta = cnab::Text(header, 59, 12);
    TakeNumber(conta, [&](const QString& d) { c.SetConta(d); });
    TakeText(c.ContaDigito, cnab::Text(header, 71, 1));
}

// The number as the boleto stored it: the field carries the check digit after it wherever the
// remittance writes one (`campo`, its last character), `numero` where it writes none.
QString TRvdBancoAmazonia::SemDigito(const TRvdTitulo& t, const QString& numero, const QString& campo) const
{
    // Needs the carteira already set, as Tamanho depends on it. Where a digit is written, the
    // field "1235" gives "123"; a field of one character cannot hold both number and digit, so
    // numero is returned.
    const int tamanho = Tamanho(t.Carteira());
    const int convenio = int(rtl::Trim(Boleto().Cedente().Convenio).size());
    if (tamanho == 20 || convenio == 7 || (convenio == 6 && tamanho == 17) || campo.size() < 2) return numero;
    return campo.left(campo.size() - 1);
}

// Segment T identifies the title and gives its occurrence; the code after its return reads U into
// the title. ReturnLayout240 lists no ignored segments, so no third letter is expected here.
void TRvdBancoAmazonia::ReadReturnSegment240(QChar segmento, const QString& line, int n, TRvdTitulo& t)
{
    if (segmento == QLatin1Char('T')) {
        t.SeuNumero = cnab::Text(line, 106, 25);
        t.NumeroDocumento = cnab::Text(line, 59, 15);
        // Before the number, whose digit SemDigito finds through the carteira.
        t.SetCarteira(cnab::DigitsField(line, n, 58, 1, QStringLiteral("carteira")));
        if (rtl::Copy(line, 74, 8) != QLatin1String("00000000")) t.SetVencimento(ReadDate8(line, n, 74));
        t.SetValorDocumento(cnab::Money(line, n, 82, 15));
        // The number's field ends at column 57, before the carteira; the remittance writes it
        // without its leading zeros and with its digit, "X" for a remainder of 1.
        const int col = rtl::Trim(Boleto().Cedente().Convenio).size() == 6 ? 44 : 38;
        // 20 columns from 38, or 14 from 44 under a six-character agreement; both end at 57.
        QString numero = cnab::Text(line, col, 58 - col);
        // The X is set aside before the numeric test, which would otherwise refuse a valid digit;
        // any other letter still fails it.
        const bool digitoX = numero.endsWith(QLatin1Char('X'));
        if (digitoX) numero.chop(1);
        if (!rvd::StrIsNumber(numero))
            cnab::RaiseInvalid(n, col, 58 - col, QStringLiteral("nosso número \"%1\" não numérico").arg(numero));
        t.SetNossoNumero(SemDigito(t, numero, cnab::Text(line, col, 58 - col)));
        // "X" is the digit of a remainder of 1 only; on another number it is a damaged digit.
        if (digitoX && NossoNumeroCheckDigit(t) != QLatin1String("X"))
            cnab::RaiseInvalid(n, col, 58 - col,
                               QStringLiteral("dígito \"X\" não confere com o nosso número \"%1\"").arg(numero));
        t.ValorDespesaCobranca = cnab::Money(line, n, 199, 15);
        t.OcorrenciaOriginal.Tipo = OccurrenceCodeToType(int(cnab::Integer(line, n, 16, 2)));
        // Up to five reasons of two columns each, from 214 to 223; blank ones are skipped and do
        // not end the search.
        for (int c = 214; c <= 222; c += 2) {
            const QString campo = rtl::Copy(line, c, 2);
            if (rtl::Trim(campo).isEmpty()) continue;
            t.MotivoRejeicaoComando << campo;
            t.DescricaoMotivoRejeicaoComando
                << RejectionReasonDescription(t.OcorrenciaOriginal.Tipo, int(cnab::Integer(line, n, c, 2)));
        }
        return;
    }
    // The bank's received amount stands where FEBRABAN puts the amount paid.
    leitura::ReadSegmentUAmounts(line, n, t);
    // Order matters: the amount is moved before ValorPago is cleared.
    t.ValorRecebido = t.ValorPago;
    t.ValorPago = rtl::Currency();
    // These are the columns TRvdRetorno240 names by default, so the framing and this reader look
    // at the same dates; zeros leave the title's date untouched.
    if (rtl::Copy(line, 138, 8) != QLatin1String("00000000")) t.DataOcorrencia = ReadDate8(line, n, 138);
    if (rtl::Copy(line, 146, 8) != QLatin1String("00000000")) t.DataCredito = ReadDate8(line, n, 146);
}

} // namespace rvd
