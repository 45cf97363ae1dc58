/*
 * Turns one issuer's titles into Banestes check digits, a bar code and CNAB 400 records, and reads
 * the bank's CNAB 400 return back into them. Issuer data comes from the shared Boleto(), so the
 * issuer must be set before anything is built. Writing goes header, one record per title, trailer,
 * each numbered from the lines already in the list. Reading starts in ReadReturn400, which checks
 * bank, document and account before the base reader gets the lines; the header and detail
 * overrides then fill the issuer and the titles. Reason texts and movement codes come from tables,
 * not from branches in the code.
 */
#include "banking/banks/RvdBancoBanestes.h"

#include "banking/RvdCnab.h"
#include "banking/banks/RvdBanrisul.h"
#include "banking/banks/RvdLeituraRetorno.h"
#include "banking/banks/RvdMovimentos.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <algorithm>

namespace rvd {

namespace {

// Only types whose code differs from "01" need a row, since MovementCodeOf gives that code to a
// type it does not find. The text is the key, so it must match the occurrence type letter for
// letter.
constexpr TRvdMovimento kMovimentos[] = {
    {"Remessa Baixar", 2},
    {"Remessa Conceder Abatimento", 4},
    {"Remessa Cancelar Abatimento", 5},
    {"Remessa Alterar Vencimento", 6},
    {"Remessa Alterar Numero Controle", 8},
    {"Remessa Protestar", 9},
    {"Remessa Cancelar Instrucao Protesto", 18},
    {"Remessa Cancelar Instrucao Protesto Baixa", 20},
    {"Remessa Outras Ocorrencias", 31},
};

// A payer who is neither a natural nor a legal person still needs two columns, hence "99".
QString Pessoa2(TRvdPessoa p)
{
    return p == pFisica ? QStringLiteral("01") : p == pJuridica ? QStringLiteral("02") : QStringLiteral("99");
}

// The document kinds of the return's columns 174-175.
QString Especie(const QString& campo)
{
    // A blank field and an unknown one differ: blank gives "99", while a number outside the list
    // or a text that is no number (turned into -1) ends as "DV".
    if (rtl::Trim(campo).isEmpty()) return QStringLiteral("99");
    // Each kind answers to two codes twenty apart: "03" and "23" both give "NS", "11" and "31"
    // both give "DS".
    switch (rvd::StrIsNumber(campo) ? campo.toInt() : -1) {
    case 1:
    case 21: return QStringLiteral("DM");
    case 2:
    case 22: return QStringLiteral("NP");
    case 3:
    case 23: return QStringLiteral("NS");
    case 4:
    case 24: return QStringLiteral("CS");
    case 5:
    case 25: return QStringLiteral("RC");
    case 10:
    case 30: return QStringLiteral("LC");
    case 11:
    case 31: return QStringLiteral("DS");
    default: return QStringLiteral("DV");
    }
}

// The occurrences that write a title off, the only ones whose date is a write-off date.
bool Baixa(const TRvdTipoOcorrencia& tipo)
{
    // The prefix takes in every type whose text begins with "Retorno Baixado". "Retorno Baixa Por
    // Protesto" does not begin so, which is why it is compared by itself.
    return tipo.Descricao().startsWith(QLatin1String("Retorno Baixado")) ||
           tipo == QStringLiteral("Retorno Baixa Por Protesto");
}

} // namespace

TRvdBancoBanestes::TRvdBancoBanestes(TRvdBanco* banco) : TRvdBancoTabelado(banco)
{
    Digito = 3;
    Nome = QStringLiteral("Banestes");
    Numero = 21;
    // The 8 digits here and the 11 of TamanhoConta are the widths MontarCampoLivre counts on for
    // its 23 characters.
    TamanhoMaximoNossoNum = 8;
    TamanhoAgencia = 3;
    TamanhoConta = 11;
    TamanhoCarteira = 2;
}

const TRvdTabelaBanco& TRvdBancoBanestes::Tabelas()
{
    static const TRvdTabelaBanco tabelas(QStringLiteral(":/banking/Banestes.txt"), QString(),
                                         QStringLiteral(":/banking/Banestes240.txt"));
    return tabelas;
}

// ---- Check digits ------------------------------------------------------------------------------

// Modulus 11, weights 2 to 13 from the right: one digit over the number, the second over the
// number and the first.
QString TRvdBancoBanestes::NossoNumeroCheckDigit(const TRvdTitulo& t) const
{
    const QString numero = t.NossoNumero();
    // The first digit has to be ready before the second, because it is appended to the number as
    // the last digit of the second sum.
    const QString d1 = QString::number(TRvdBanrisul::Modulo11Remainder(numero, 13, false));
    return d1 + QString::number(TRvdBanrisul::Modulo11Remainder(numero + d1, 13, false));
}

// The two digits are those of Banrisul's control number: over 23 characters its weights from the
// right are the bank's "2121..." and "7654 32..." read from the left.
QString TRvdBancoBanestes::MontarCampoLivre(const TRvdTitulo& t) const
{
    const TRvdCedente& c = Boleto().Cedente();
    const QString modalidade = c.Modalidade.isEmpty() ? QStringLiteral("4") : c.Modalidade;
    // The widths are 8 + 11 + 1 + 3 = 23, and the two control digits make 25. left() cuts but does
    // not pad, so the number and the account must already have their full length and the modality
    // one character; a shorter one moves every digit after it.
    const QString base = t.NossoNumero().left(8) + rtl::Trim(c.Conta()).left(11) + modalidade + QStringLiteral("021");
    return base + TRvdBanrisul::ControlNumber(base);
}

QString TRvdBancoBanestes::BuildBarcode(const TRvdTitulo& t) const
{
    // CampoLivre is mutable so that this const method can leave the field for the caller; each bar
    // code overwrites the one before.
    CampoLivre = MontarCampoLivre(t);
    return AssembleBarcode(t, CampoLivre);
}

QString TRvdBancoBanestes::FormatNossoNumeroField(const TRvdTitulo& t) const
{
    return t.NossoNumero() + QLatin1Char('-') + NossoNumeroCheckDigit(t);
}

QString TRvdBancoBanestes::FormatIssuerCodeField(const TRvdTitulo&) const
{
    const TRvdCedente& c = Boleto().Cedente();
    return c.Agencia() + QLatin1Char('/') + c.Conta();
}

// ---- Codes -------------------------------------------------------------------------------------

QString TRvdBancoBanestes::MovementCode(const TRvdTipoOcorrencia& tipo) { return MovementCodeOf(kMovimentos, tipo); }

QString TRvdBancoBanestes::RejectionReasonDescription(const TRvdTipoOcorrencia& tipo, int code) const
{
    const auto& motivos = Tabelas().Comum().motivos;
    // A type with no reasons in the common table gets an empty text. A type that has reasons but
    // not this code gets the general text built from the code, so an unknown reason stays visible.
    if (std::none_of(motivos.begin(), motivos.end(), [&](const auto& m) { return m.first == tipo; })) return QString();
    return Tabelas().Motivo(Boleto().LayoutRemessa, tipo, code).value_or(TRvdTabelaBanco::OutrosMotivos(code));
}

// ---- CNAB 400 remittance -----------------------------------------------------------------------

QString TRvdBancoBanestes::Conta400() const
{
    const TRvdCedente& c = Boleto().Cedente();
    // mid() counts from zero, so mid(1, 11) drops the first character. Account "00012345678" with
    // digit "9" becomes "0012345678" + "9" = "00123456789", which fills the 11 columns; a shorter
    // result gets zeros on the left.
    return cnab::Left0(rvd::OnlyNumber(rtl::Trim(c.Conta()).mid(1, 11) + rtl::Trim(c.ContaDigito)), 11);
}

void TRvdBancoBanestes::WriteHeader400(int, QStringList& lines) const
{
    const TRvdBoleto& b = Boleto();
    // The widths add up to 400, with the account at column 27, the name at 47, the bank at 77 and
    // the date at 95. The return header is read at the same columns.
    cnab::AppendRecord400(lines, QStringLiteral("01REMESSA01") + cnab::Right(QStringLiteral("COBRANCA"), 15) +
                                     Conta400() + cnab::Blanks(9) + cnab::Right(b.Cedente().Nome, 30) +
                                     QStringLiteral("021BANESTES") + cnab::Blanks(7) + cnab::DDMMYY(b.Clock()) +
                                     cnab::Blanks(294) + QStringLiteral("000001"));
}

void TRvdBancoBanestes::WriteDetail400(const TRvdTitulo& t, QStringList& lines) const
{
    const TRvdCedente& c = Boleto().Cedente();
    const TRvdSacado& s = t.Sacado;
    const TRvdSacadoAvalista& a = s.SacadoAvalista;
    // The bank pre-issuing a boleto the client completes and sends counts as the client's.
    const bool banco = c.ResponEmissao == tbBancoEmite || c.ResponEmissao == tbBancoReemite;
    // Both texts have seven characters; the fields after them keep their columns only while that
    // holds.
    const QString emissao = banco ? QStringLiteral("0000021") : QStringLiteral("0050101");
    // A protest date counts only when it falls after the due date, and then replaces both
    // instructions: due on the 10th and protest on the 15th give "P605". Otherwise the two
    // instructions take two columns each, and an empty one becomes "00".
    const QString instrucoes =
        t.DataProtesto > 0 && rtl::DateOf(t.DataProtesto) > rtl::DateOf(t.Vencimento())
            ? QStringLiteral("P6") + cnab::Zeros(cnab::DaysAfter(t.Vencimento(), t.DataProtesto), 2)
            : cnab::Left0(rtl::Trim(t.Instrucao1), 2) + cnab::Left0(rtl::Trim(t.Instrucao2), 2);
    // Whether there is a guarantor is decided by the digits of the document, not by the person
    // type, so "0" goes together with a document field of zeros.
    const QString avalista = rvd::OnlyNumber(a.CNPJCPF).isEmpty() ? QStringLiteral("0")
                             : a.Pessoa == pFisica                ? QStringLiteral("1")
                             : a.Pessoa == pJuridica              ? QStringLiteral("2")
                                                                  : QStringLiteral("9");
    // An unset date lies far before the year 2000, so the comparison also catches it and writes
    // six zeros instead of a false date.
    const QString desconto =
        t.DataDesconto >= rtl::EncodeDate(2000, 1, 1) ? cnab::DDMMYY(t.DataDesconto) : cnab::ZeroText(6);
    // The fields are joined without separators and must total 400 columns; changing one width
    // shifts all that follow. SeuNumero lands at column 38, the number at 63, the carteira at 108
    // and the movement code at 109, where ReadReturnDetail400 looks for them. The last field is
    // the next line number: with only the header in the list, the first title gets 000002.
    const QString record =
        QStringLiteral("1") + (c.TipoInscricao() == pFisica ? QStringLiteral("01") : QStringLiteral("02")) +
        cnab::Left0(rvd::OnlyNumber(c.CNPJCPF()), 14) + Conta400() + cnab::Blanks(9) + cnab::Right(t.SeuNumero, 25) +
        rvd::PadRight(t.NossoNumero().left(8) + NossoNumeroCheckDigit(t), 10, QLatin1Char('0')) +
        (t.PercentualMulta > 0 ? QStringLiteral("1") : QStringLiteral("0")) + cnab::Scaled(t.PercentualMulta, 2, 9) +
        cnab::Blanks(6) + QStringLiteral("0000") + avalista + cnab::Left0(rvd::OnlyNumber(a.CNPJCPF), 14) +
        cnab::Zeros(rtl::StrToIntDef(rtl::Trim(t.Carteira()), 0), 1) + MovementCode(t.OcorrenciaOriginal.Tipo) +
        cnab::Right(t.NumeroDocumento, 10) + cnab::DDMMYY(t.Vencimento()) + QStringLiteral("000") +
        cnab::Money(t.ValorDocumento(), 10) + QStringLiteral("021") + emissao +
        (t.Aceite == 0 ? QStringLiteral("A") : QStringLiteral("N")) + cnab::DDMMYY(t.DataDocumento) + instrucoes +
        (t.CodigoMoraJuros != 0 ? QStringLiteral("1") : QStringLiteral("0")) + cnab::Money(t.ValorMoraJuros, 12) +
        desconto + cnab::Money(t.ValorDesconto, 13) + cnab::Money(t.ValorIOF, 13) + cnab::Money(t.ValorAbatimento, 13) +
        Pessoa2(s.Pessoa) + cnab::Left0(rvd::OnlyNumber(s.CNPJCPF), 14) + cnab::Right(s.NomeSacado, 40) +
        cnab::Right(s.Logradouro + s.Numero, 40) + cnab::Right(s.Bairro, 12) + cnab::Right(s.CEP, 8) +
        cnab::Right(s.Cidade, 15) + cnab::Right(s.UF, 2) + cnab::Right(t.Mensagem.value(0), 40) +
        QStringLiteral("000") + cnab::Zeros(lines.size() + 1, 6);
    cnab::AppendRecord400(lines, record);
}

void TRvdBancoBanestes::WriteTrailer400(QStringList& lines) const
{
    cnab::AppendRecord400(lines, QStringLiteral("9") + cnab::Blanks(393) + cnab::Zeros(lines.size() + 1, 6));
}

// ---- CNAB 400 return ---------------------------------------------------------------------------

using leitura::ReadDate6;
using leitura::TakeNumber;
using leitura::TakeText;

TRvdRetorno400 TRvdBancoBanestes::ReturnLayout400() const
{
    TRvdRetorno400 l;
    l.Lido = true;
    // The issuer's document and account are checked by ReadReturn400 with the bank's own messages.
    l.DataOcorrencia = {111, 6};
    // The credit date points at the occurrence date's columns, in step with ReadReturnDetail400,
    // which copies one date into the other.
    l.DataCredito = {111, 6};
    return l;
}

// The issuer's document (from the first title) and account (from the header) before anything else
// of the file is read.
void TRvdBancoBanestes::ReadReturn400(const QStringList& lines)
{
    TRvdBoleto& b = Boleto();
    // value() gives an empty text for a line that is not there, so an empty file has bank code 0
    // and stops at the bank test below.
    const QString header = lines.value(0);
    if (rtl::StrToIntDef(rtl::Copy(header, 77, 3), 0) != Numero)
        throw rtl::Exception(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);
    const QString primeiro = lines.value(1);
    // Both forms end at column 17: a CPF takes the last 11 columns, from 7, and a CNPJ all 14,
    // from 4.
    const QString documento =
        rtl::StrToIntDef(rtl::Copy(primeiro, 2, 2), 0) == 1 ? rtl::Copy(primeiro, 7, 11) : rtl::Copy(primeiro, 4, 14);
    const QString conta = cnab::Text(header, 27, 11);
    // When the issuer is to be taken from the file there is nothing to compare it with, so these
    // checks apply only to a configured issuer.
    if (!b.LeCedenteRetorno) {
        const TRvdCedente& c = b.Cedente();
        if (rvd::OnlyNumber(c.CNPJCPF()) != documento)
            throw rtl::Exception(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
        // A header without the account would match any account by its right-hand digits.
        const QString campo = cnab::DigitsField(header, 1, 27, 11, QStringLiteral("conta"));
        if (campo.count(QLatin1Char('0')) == campo.size())
            cnab::RaiseInvalid(1, 27, 11, QStringLiteral("o arquivo não traz a conta do cedente"));
        // Only as many right-hand digits as the file's account has are compared, so a configured
        // account with more digits on the left still matches.
        if (rvd::OnlyNumber(c.Conta()).right(conta.size()) != conta)
            throw rtl::Exception(QStringLiteral("Agencia\\Conta do arquivo inválido"));
    }
    // Nothing has been stored up to here, so a file refused above leaves the issuer and the titles
    // as they were.
    TRvdBancoTabelado::ReadReturn400(lines);
}

void TRvdBancoBanestes::ReadReturnHeader400(const QString& header, const QString& primeiroTitulo)
{
    TRvdBoleto& b = Boleto();
    // The file date is taken before the test below because it is wanted whether or not the issuer
    // is read.
    b.DataArquivo = ReadDate6(header, 1, 95);
    // The issuer comes from the file only when asked, and a blank value keeps the configured one.
    if (!b.LeCedenteRetorno) return;
    TRvdCedente& c = b.Cedente();
    const bool cpf = rtl::StrToIntDef(rtl::Copy(primeiroTitulo, 2, 2), 0) == 1;
    c.TakeDocument(cpf ? pFisica : pJuridica,
                   cpf ? rtl::Copy(primeiroTitulo, 7, 11) : rtl::Copy(primeiroTitulo, 4, 14));
    TakeText(c.Nome, cnab::Text(header, 47, 30));
    const QString conta = cnab::Text(header, 27, 11);
    TakeNumber(conta, [&](const QString& d) { c.SetConta(d); });
}

void TRvdBancoBanestes::ReadReturnDetail400(const QString& line, int n, TRvdTitulo& t)
{
    t.SeuNumero = cnab::Text(line, 38, 25);
    t.NumeroDocumento = cnab::Text(line, 117, 10);
    // The type must be set before the reasons and the dates: the reason texts are looked up by it,
    // and Baixa() tests it at the end.
    t.OcorrenciaOriginal.Tipo = OccurrenceCodeToType(int(cnab::Integer(line, n, 109, 2)));
    // Each reason code with its text at the same place of the two lists; "00" has none.
    for (int k = 0; k < 4; ++k) {
        // The codes stand at columns 378, 380, 382 and 384. A blank becomes "00", so both lists
        // get exactly four entries per title and an index in one matches the other.
        QString codigo = rtl::Copy(line, 378 + 2 * k, 2);
        if (rtl::Trim(codigo).isEmpty()) codigo = QStringLiteral("00");
        t.MotivoRejeicaoComando << codigo;
        t.DescricaoMotivoRejeicaoComando << (codigo == QLatin1String("00")
                                                 ? QString()
                                                 : RejectionReasonDescription(
                                                       t.OcorrenciaOriginal.Tipo,
                                                       int(cnab::Integer(line, n, 378 + 2 * k, 2))));
    }
    t.DataOcorrencia = ReadDate6(line, n, 111);
    t.EspecieDoc = Especie(rtl::Copy(line, 174, 2));
    t.SetVencimento(ReadDate6(line, n, 147));
    // The face value has 10 columns here, as in the remittance, while the other amounts have 13.
    t.SetValorDocumento(cnab::Money(line, n, 156, 10));
    t.ValorIOF = cnab::Money(line, n, 215, 13);
    t.ValorAbatimento = cnab::Money(line, n, 228, 13);
    t.ValorDesconto = cnab::Money(line, n, 241, 13);
    t.ValorRecebido = cnab::Money(line, n, 254, 13);
    t.ValorMoraJuros = cnab::Money(line, n, 267, 13);
    t.ValorOutrosCreditos = cnab::Money(line, n, 280, 13);
    t.SetNossoNumero(cnab::DigitsField(line, n, 63, 8, QStringLiteral("nosso número")));
    t.SetCarteira(rtl::Copy(line, 108, 1));
    t.ValorDespesaCobranca = cnab::Money(line, n, 176, 13);
    // The raw columns are tested first, so a title without an occurrence date keeps the credit and
    // write-off dates it had. The write-off date also needs a type accepted by Baixa().
    if (cnab::Integer(line, n, 111, 6) != 0) {
        t.DataCredito = t.DataOcorrencia;
        if (Baixa(t.OcorrenciaOriginal.Tipo)) t.DataBaixa = t.DataOcorrencia;
    }
    t.CodigoLiquidacao = rtl::Copy(line, 83, 2);
}

} // namespace rvd
