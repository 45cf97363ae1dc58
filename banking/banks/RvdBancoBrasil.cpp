/*
 * Builds and reads Banco do Brasil's collection data, with the length of the issuer's Convenio
 * choosing the shape of the nosso número, the bar code and the CNAB 400 columns.
 * FormatarNossoNumero is the common source of the number for the check digit, the bar code, the
 * printed field and both remittance layouts. In CNAB 240 the header, detail and trailer writers
 * share a mutable segment counter, so they have to run in that order for one file. On the way back
 * the Convenio must be settled from the header before the titles are read, because the column
 * choices depend on it.
 */
#include "banking/banks/RvdBancoBrasil.h"

#include "banking/RvdCnab.h"
#include "banking/banks/RvdLeituraRetorno.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace rvd {

using cnab::Blanks;
using cnab::ZeroText;

namespace {

// Blanks around the Convenio do not count. The thresholds used with this length are 4, 6 and 7
// characters, so one character more or less moves a file to another layout.
int ConvenioLength(const TRvdCedente& c) { return int(rtl::Trim(c.Convenio).size()); }

// Matches the text exactly, so "016" does not match "16" and an empty value matches none of the
// options used here.
bool OneOf(const QString& value, std::initializer_list<const char*> options)
{
    for (const char* o : options)
        if (value == QLatin1String(o)) return true;
    return false;
}

// An unset date (zero or below) fills the field with zeros, keeping it six characters wide.
QString Date6(rtl::TDateTime date) { return date > 0 ? cnab::DDMMYY(date) : QStringLiteral("000000"); }

QString Date8(rtl::TDateTime date) { return date > 0 ? cnab::DDMMYYYY(date) : QStringLiteral("00000000"); }

// Padded on the left with blanks; a longer text keeps its first characters.
QString BlankLeft(const QString& text, int n) { return text.rightJustified(n, QLatin1Char(' '), true); }

// Any kind other than pJuridica is written as "1", so a person kind added later would fall there
// too.
QString InscriptionKind240(const TRvdCedente& c)
{
    return c.TipoInscricao() == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
}

// An empty digit becomes "0" and a longer text gives its first character, so the columns after it
// do not shift.
QString Digit0(const QString& digit) { return rvd::PadRight(digit, 1, QLatin1Char('0')).left(1); }

// CNAB 240 kind codes; a kind not listed is written as it stands.
QString KindCode240(const QString& especie)
{
    // The code is the position in this list plus one: "CH" gives "01", "DS" gives "04" and "PC"
    // gives "22". Inserting or reordering entries would change the code of each kind after them.
    static const char* const kinds[] = {"CH", "DM",  "DMI", "DS", "DSI", "DR", "LC",  "NCC", "NCE", "NCI", "NCR",
                                        "NP", "NPR", "TM",  "TS", "NS",  "RC", "FAT", "ND",  "AP",  "ME",  "PC"};
    for (int i = 0; i < int(std::size(kinds)); ++i)
        if (especie == QLatin1String(kinds[i])) return cnab::Zeros(i + 1, 2);
    return especie;
}

// CNAB 400 has its own codes, unrelated to the 240 list: "DM" is "01" here and "02" there, "DS" is
// "12" here and "04" there. A kind not listed becomes "00" instead of passing through as text.
QString KindCode400(const QString& especie)
{
    static const std::pair<const char*, const char*> codes[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                                                                {"LC", "08"}, {"DS", "12"}, {"ND", "13"}};
    for (const auto& [kind, code] : codes)
        if (especie == QLatin1String(kind)) return QString::fromLatin1(code);
    return QStringLiteral("00");
}

using leitura::ReadDate6;
using leitura::ReadDate8;

// The two lists run in parallel, the text at an index describing the code at the same index, so
// both must grow together.
void AddReason(TRvdTitulo& t, const QString& code, const QString& text)
{
    t.MotivoRejeicaoComando << code;
    t.DescricaoMotivoRejeicaoComando << text;
}

// The issuer's document from the file; a number it does not carry, or one that is not valid,
// leaves both the document and its kind as configured.
void TakeDocument(TRvdCedente& c, TRvdPessoa kind, const QString& digits)
{
    // The default of 0 covers blank and non-numeric text as well as a field of zeros.
    if (rtl::StrToInt64Def(digits, 0) == 0) return;
    const TRvdPessoa before = c.TipoInscricao();
    // The kind goes in before the number and is put back if SetCNPJCPF throws, so a refused number
    // does not leave the issuer with a new kind and an old document.
    c.SetTipoInscricao(kind);
    try {
        c.SetCNPJCPF(digits);
    } catch (const rtl::Exception&) {
        c.SetTipoInscricao(before);
    }
}

// A blank field in the file keeps the configured value.
void TakeText(QString& target, const QString& value)
{
    if (!value.isEmpty()) target = value;
}

} // namespace

TRvdBancoBrasil::TRvdBancoBrasil(TRvdBanco* banco) : TRvdBancoTabelado(banco)
{
    Digito = 9;
    Nome = QStringLiteral("Banco do Brasil");
    Numero = 1;
    // Holds 0 outside the reading of a return file; ReadReturnHeader400 sets it to 11 or 20 and
    // ReadReturnHeader240 to 20.
    TamanhoMaximoNossoNum = 0;
    TamanhoConta = 12;
    TamanhoAgencia = 4;
    TamanhoCarteira = 2;
    CodigosMoraAceitos = QStringLiteral("123");
}

// ---- Nosso número, bar code, printed fields ------------------------------------------------

int TRvdBancoBrasil::MaxNossoNumeroLength(const QString& carteira, const QString& nossoNumero,
                                          const QString& convenio) const
{
    // Both values take part in choosing the length, so a missing one stops the call before any
    // length is returned.
    if (rtl::Trim(convenio).isEmpty())
        throw rtl::Exception(QStringLiteral("Banco do Brasil requer que o Convênio do Cedente seja informado."));
    if (rtl::Trim(carteira).isEmpty())
        throw rtl::Exception(
            QStringLiteral("Banco do Brasil requer que a carteira seja informada antes do Nosso Número."));
    const int l = int(rtl::Trim(convenio).size());
    const QString c = rtl::Trim(carteira);
    // Tested first because the same Convenio lengths would otherwise return 5, 10 or 11 below. The
    // number as given decides: more than 10 characters asks for the long form.
    if (rtl::Trim(nossoNumero).size() > 10 &&
        ((l == 6 && OneOf(c, {"16", "18"})) || (l == 7 && c == QLatin1String("18"))))
        return 17;
    if (l <= 4) return 7;
    if (l == 5) return 5;
    if (l >= 7) return 10;
    // Reached only with a Convenio of six characters. Carteira 17 then gives 5 and carteira 11
    // gives 11.
    return OneOf(c, {"12", "15", "17", "18"}) ? 5 : 11;
}

// The title keeps its number padded to the length its given number chose: 17 digits only for a
// number given longer than 10 characters, 11 or 5 for a shorter one. Its padded text, longer than
// 10, must not choose again.
bool TRvdBancoBrasil::Numero17(const TRvdTitulo& t) const
{
    const QString& k = Boleto().Cedente().Convenio;
    // With carteira 16, a number given with 8 characters is padded to 11 and fails this test,
    // while one given with 12 is padded to 17 and passes it.
    return k.size() == 6 && OneOf(rtl::Trim(t.Carteira()), {"16", "18"}) && rtl::Trim(t.NossoNumero()).size() > 11;
}

// Tells which numbers are shown and sent without a check digit: those of a seven-character
// Convenio and the 17-digit ones. FormatNossoNumeroField and WriteDetail240 both rely on it, so
// the printed slip and the file agree.
bool TRvdBancoBrasil::SemDigito(const TRvdTitulo& t) const
{
    return Boleto().Cedente().Convenio.size() == 7 || Numero17(t);
}

// Joins the Convenio and the title's number. Convenio 123456 with number 00000000042 gives
// 12345600042 (6 + 5 digits), and 1234567 with 42 gives 12345670000000042 (7 + 10).
QString TRvdBancoBrasil::FormatarNossoNumero(const TRvdTitulo& t) const
{
    const QString& k = Boleto().Cedente().Convenio;
    const QString& n = t.NossoNumero();
    // Has to come before the test for six characters, which would cut a 17-digit number to its
    // last five digits.
    if (Numero17(t)) return cnab::Left0(n, 17);
    if (k.size() <= 4) return cnab::Left0(k, 4) + cnab::Left0(n, 7);
    // The last five digits: a number padded to eleven (carteira 11 and others) keeps its value.
    if (k.size() <= 6) return cnab::Left0(k, 6) + cnab::Left0(n.right(5), 5);
    if (k.size() == 7) return cnab::Left0(k, 7) + cnab::Left0(n.right(10), 10);
    // A Convenio of eight or more characters is not put in front; the number goes out as the title
    // holds it.
    return n;
}

// Modulo 11 over the joined number, with weights 9 down to 2 taken from the right and starting
// again at 9. For 12345600042 the sum is 147 and 147 % 11 = 4, so the digit is "4". The remainder
// itself is the digit, with 10 written as "X". The joined number has to be numeric, as digitValue
// gives -1 for other characters.
QString TRvdBancoBrasil::NossoNumeroCheckDigit(const TRvdTitulo& t) const
{
    const QString numero = FormatarNossoNumero(t);
    int soma = 0, peso = 9;
    for (int i = int(numero.size()) - 1; i >= 0; --i) {
        soma += numero.at(i).digitValue() * peso;
        peso = peso == 2 ? 9 : peso - 1;
    }
    const int r = soma % 11;
    return r == 10 ? QStringLiteral("X") : QString::number(r);
}

QString TRvdBancoBrasil::BuildBarcode(const TRvdTitulo& t) const
{
    const TRvdCedente& c = Boleto().Cedente();
    const QString numero = FormatarNossoNumero(t);
    QString campoLivre;
    // Each branch has to yield the 25 digits of the bar code's free field: 6 + 17 + 2 here, 6 + 17
    // + 2 for a seven-character Convenio, and 11 + 4 + 8 + 2 for the shorter ones. Only the last
    // form carries the branch and the account. A carteira of other than two characters would break
    // the last two sums.
    if (ConvenioLength(c) == 6 && Numero17(t)) campoLivre = rtl::Trim(c.Convenio) + numero + QStringLiteral("21");
    else if (ConvenioLength(c) == 7) campoLivre = QStringLiteral("000000") + numero + t.Carteira();
    else
        campoLivre = numero + cnab::Left0(rvd::OnlyNumber(c.Agencia()), 4) +
                     cnab::Zeros(rtl::StrToInt64Def(rvd::OnlyNumber(c.Conta()), 0), 8) + t.Carteira();
    return AssembleBarcode(t, campoLivre);
}

QString TRvdBancoBrasil::FormatNossoNumeroField(const TRvdTitulo& t) const
{
    const QString numero = FormatarNossoNumero(t);
    // For example 12345600042 is printed as 12345600042-4, while a 17-digit number stands alone.
    return SemDigito(t) ? numero : numero + QLatin1Char('-') + NossoNumeroCheckDigit(t);
}

QString TRvdBancoBrasil::FormatIssuerCodeField(const TRvdTitulo&) const
{
    // The account passes through an integer, which drops its leading zeros: "00012345" prints as
    // 12345. An account without digits prints as 0. The branch keeps its text as stored.
    const TRvdCedente& c = Boleto().Cedente();
    return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') +
           QString::number(rtl::StrToInt64Def(rvd::OnlyNumber(c.Conta()), 0)) + QLatin1Char('-') + c.ContaDigito;
}

QString TRvdBancoBrasil::FormatCarteiraField(const TRvdTitulo& t) const
{
    // With carteira 17 and modalidade 019 the field reads 17/019; without a modalidade there is no
    // slash.
    const QString& modalidade = Boleto().Cedente().Modalidade;
    return modalidade.isEmpty() ? t.Carteira() : t.Carteira() + QLatin1Char('/') + modalidade;
}

QString TRvdBancoBrasil::MovementCode(const TRvdTipoOcorrencia& tipo, TRvdLayoutRemessa layout)
{
    struct Linha {
        const char* tipo;
        const char* c400;
        const char* c240;
    };
    // The two layouts disagree on several types: granting a discount is "01" in CNAB 400 and "07"
    // in CNAB 240. Some types share a code, such as both protest cancellations with "10" in CNAB
    // 400, so the table cannot be searched from code back to type.
    static const Linha tabela[] = {
        {"Remessa Baixar", "02", "02"},
        {"Remessa Conceder Abatimento", "04", "04"},
        {"Remessa Cancelar Abatimento", "05", "05"},
        {"Remessa Conceder Desconto", "01", "07"},
        {"Remessa Cancelar Desconto", "32", "08"},
        {"Remessa Alterar Vencimento", "06", "06"},
        {"Remessa Protestar", "09", "09"},
        {"Remessa Cancelar Instrucao Protesto Baixa", "10", "01"},
        {"Remessa Cancelar Instrucao Protesto", "10", "10"},
        {"Remessa Dispensar Juros", "11", "31"},
        {"Remessa Alterar Nome Endereco Sacado", "12", "12"},
        {"Remessa Alterar Numero Controle", "08", "01"},
        {"Remessa Outras Ocorrencias", "31", "01"},
        {"Remessa Alterar Controle Participante", "07", "01"},
        {"Remessa Alterar Modalidade", "40", "01"},
    };
    // The type is compared by its full text, so a name spelled differently here falls through to
    // "01" without an error.
    for (const Linha& l : tabela)
        if (tipo == QString::fromUtf8(l.tipo)) return QString::fromLatin1(layout == c240 ? l.c240 : l.c400);
    return QStringLiteral("01");
}

QString TRvdBancoBrasil::OccurrenceTypeToRemittanceCode(const TRvdTitulo& titulo) const
{
    // Follows the layout configured on the boleto, whereas WriteDetail400 and WriteDetail240 pass
    // their own layout and do not depend on that setting.
    return MovementCode(titulo.OcorrenciaOriginal.Tipo, Boleto().LayoutRemessa);
}

// ---- CNAB 400 ----------------------------------------------------------------------------------

void TRvdBancoBrasil::WriteHeader400(int numeroRemessa, QStringList& lines) const
{
    const TRvdBoleto& b = Boleto();
    const TRvdCedente& c = b.Cedente();
    const QString convenio = rtl::Trim(c.Convenio);
    // A Convenio of seven or more characters does not fit the six columns from 41, so those are
    // zeroed and it goes to column 130. Both forms of the tail take 287 characters (22 + 7 + 258),
    // which keeps the record at 400.
    const bool sete = convenio.size() >= 7;
    const QString record =
        QStringLiteral("01REMESSA01") + cnab::Right(QStringLiteral("COBRANCA"), 15) +
        cnab::Left0(rtl::RightStr(c.Agencia(), 4), 4) + cnab::Right(c.AgenciaDigito, 1) +
        cnab::Left0(rtl::RightStr(c.Conta(), 8), 8) + cnab::Right(c.ContaDigito, 1) +
        (sete ? QStringLiteral("000000") : cnab::Left0(convenio, 6)) + cnab::Right(c.Nome, 30) + QStringLiteral("001") +
        cnab::Right(QStringLiteral("BANCO DO BRASIL"), 15) + cnab::DDMMYY(b.Clock()) + cnab::Zeros(numeroRemessa, 7) +
        (sete ? Blanks(22) + cnab::Left0(convenio, 7) + Blanks(258) : Blanks(287)) + QStringLiteral("000001");
    cnab::AppendRecord400(lines, record);
}

void TRvdBancoBrasil::WriteDetail400(const TRvdTitulo& t, QStringList& lines) const
{
    const TRvdBoleto& b = Boleto();
    const TRvdCedente& c = b.Cedente();
    const QString convenio = rtl::Trim(c.Convenio);
    // Chooses the record variant: type 7 with a seven-character Convenio and a 17-digit number, or
    // type 1 with six and 11 plus the check digit.
    const bool sete = convenio.size() > 6;

    bool numerica = false;
    const int carteira = rtl::Trim(t.Carteira()).toInt(&numerica);
    // Raised before anything is appended, so a refused title leaves the lines as they were.
    if (!numerica)
        throw rtl::Exception(QStringLiteral("Carteira inválida no título ") + t.NumeroDocumento + QStringLiteral(": ") +
                             t.Carteira());

    // a. The bank numbers the titles of some carteiras.
    QString nossoNumero, digito;
    // Carteiras 11, 31 and 51 go out without a number whoever issues the slip; 12, 15 and 17 only
    // when the issuer does not print it. Twenty zeros are enough for either width of the number
    // field.
    if (carteira == 11 || carteira == 31 || carteira == 51 ||
        ((carteira == 12 || carteira == 15 || carteira == 17) && c.ResponEmissao != tbCliEmite)) {
        nossoNumero = ZeroText(20);
        digito = Blanks(1);
    } else {
        nossoNumero = FormatarNossoNumero(t);
        digito = NossoNumeroCheckDigit(t);
    }

    // b. Kind of collection.
    QString cobranca = Blanks(5);
    // Other carteiras, and the remaining kinds of title in these two, keep five blanks.
    if (carteira == 11 || carteira == 17) {
        if (c.CaracTitulo == tcVinculada) cobranca = QStringLiteral("02VIN");
        else if (c.CaracTitulo == tcDescontada) cobranca = QStringLiteral("04DSC");
        else if (c.CaracTitulo == tcVendor) cobranca = QStringLiteral("08VDR");
    }

    // e. Instructions and protest days, written without touching the title.
    const QString i1Lido = rtl::Trim(t.Instrucao1);
    const QString i1 = cnab::Left0(i1Lido, 2);
    const QString i2 = cnab::Left0(rtl::Trim(t.Instrucao2), 2);
    QString instrucoes, diasProtesto = Blanks(2);
    // An "88" in either place sends both instructions as given and takes the days from
    // DiasDeProtesto. Otherwise the days come from the distance between the due date and the
    // protest date.
    if (i1 != QLatin1String("88") && i2 != QLatin1String("88")) {
        if (t.DataProtesto > 0 && rtl::DateOf(t.DataProtesto) > rtl::DateOf(t.Vencimento())) {
            const int n = cnab::DaysAfter(t.Vencimento(), t.DataProtesto);
            // Three to five days have their own code, and longer terms use "06" with the days in a
            // separate field: 5 days give "05" and blanks, 10 days give "06" and "10". One or two
            // days give no code, and the instructions go out as given.
            const QString codigo = n >= 3 && n <= 5 ? cnab::Zeros(n, 2) : n > 5 ? QStringLiteral("06") : QString();
            // The derived code fills the first place only when that is empty or already holds the
            // same code, so another instruction set by the user is not overwritten.
            instrucoes = !codigo.isEmpty() && (i1Lido.isEmpty() || i1 == codigo) ? codigo + i2 : i1 + i2;
            if (n > 5) diasProtesto = cnab::Left0(QString::number(n), 2);
        } else {
            // Without a protest date later than the due date, "07" takes the first place and the
            // second instruction is kept.
            instrucoes = QStringLiteral("07") + i2;
        }
    } else {
        instrucoes = i1 + i2;
        diasProtesto = cnab::Left0(QString::number(t.DiasDeProtesto), 2);
    }

    // f. Discount date.
    QString dataDesconto = QStringLiteral("000000");
    // A discount dated 1 January 2000 or earlier, or not dated, is sent with "777777" in the date
    // field. Zeros mean there is no discount amount.
    if (t.ValorDesconto != rtl::Currency())
        dataDesconto =
            t.DataDesconto > rtl::EncodeDate(2000, 1, 1) ? cnab::DDMMYY(t.DataDesconto) : QStringLiteral("777777");

    // h. Kinds of the payer and the issuer.
    const TRvdSacado& s = t.Sacado;
    const QString pagador = s.Pessoa == pFisica     ? QStringLiteral("01")
                            : s.Pessoa == pJuridica ? QStringLiteral("02")
                                                    : QStringLiteral("00");
    const QString cedente = c.TipoInscricao() == pFisica ? QStringLiteral("01") : QStringLiteral("02");

    // i. Observation.
    const TRvdSacadoAvalista& a = s.SacadoAvalista;
    // Also decides the "A" mark in the record below, whichever text ends up in the observation.
    const QString docAvalista = rvd::OnlyNumber(a.CNPJCPF);
    QString observacao;
    // The first message wins over the guarantor. The guarantor's name is cut so the text fits the
    // 40 columns with a full document: 21 + 5 + 14 for a CNPJ and 25 + 4 + 11 for a CPF.
    if (!t.Mensagem.isEmpty()) observacao = t.Mensagem.first();
    else if (!rtl::Trim(a.CNPJCPF).isEmpty())
        observacao = a.Pessoa == pJuridica ? a.NomeAvalista.left(21) + QStringLiteral(" CNPJ") + docAvalista
                                           : a.NomeAvalista.left(25) + QStringLiteral(" CPF") + docAvalista;

    const QString endereco = rtl::Trim(s.Logradouro) + QStringLiteral(", ") + rtl::Trim(s.Numero) +
                             QStringLiteral(", ") + rtl::Trim(s.Complemento);
    // The variants differ in width after the account and meet again at column 102. Convenio,
    // number and zero run add up to 31 either way: 7 + 17 + 7, or 6 + 12 + 13. A change to one of
    // these widths has to be balanced in the same variant, or the later fields shift.
    QString record =
        (sete ? QStringLiteral("7") : QStringLiteral("1")) + cedente + cnab::Left0(rvd::OnlyNumber(c.CNPJCPF()), 14) +
        cnab::Left0(c.Agencia(), 4) + cnab::Right(c.AgenciaDigito, 1) + cnab::Left0(rtl::RightStr(c.Conta(), 8), 8) +
        cnab::Right(c.ContaDigito, 1) + BlankLeft(convenio, sete ? 7 : 6) + cnab::Right(t.SeuNumero, 25) +
        (sete ? cnab::Left0(nossoNumero, 17) : BlankLeft(nossoNumero, 11) + digito) + QStringLiteral("0000") +
        Blanks(3) + (docAvalista.isEmpty() ? Blanks(1) : QStringLiteral("A")) + Blanks(3) +
        cnab::Left0(rtl::Trim(c.Modalidade), 3) + ZeroText(sete ? 7 : 13) + cobranca + cnab::Left0(t.Carteira(), 2) +
        MovementCode(t.OcorrenciaOriginal.Tipo, c400) + cnab::Right(t.NumeroDocumento, 10) +
        cnab::DDMMYY(t.Vencimento()) + cnab::Money(t.ValorDocumento(), 13) + QStringLiteral("001") +
        QStringLiteral("0000") + Blanks(1) + KindCode400(t.EspecieDoc) +
        (t.Aceite == 0 ? QStringLiteral("A") : QStringLiteral("N")) + cnab::DDMMYY(t.DataDocumento) + instrucoes +
        cnab::Money(t.ValorMoraJuros, 13) + dataDesconto + cnab::Money(t.ValorDesconto, 13) +
        cnab::Money(t.ValorIOF, 13) + cnab::Money(t.ValorAbatimento, 13) + pagador +
        cnab::Left0(rvd::OnlyNumber(s.CNPJCPF), 14) + cnab::Right(s.NomeSacado, 37) + Blanks(3) +
        cnab::Right(endereco, 40) + cnab::Right(rtl::Trim(s.Bairro), 12) + BlankLeft(rvd::OnlyNumber(s.CEP), 8) +
        cnab::Right(rtl::Trim(s.Cidade), 15) + cnab::Right(s.UF, 2) + cnab::Right(observacao, 40) + diasProtesto +
        Blanks(1) + cnab::Zeros(lines.size() + 1, 6);

    // g. The fine record follows every title.
    const bool multa = t.PercentualMulta != 0;
    // Goes out even without a fine, then with "9" and a zero date. Title and fine records are
    // numbered from the same lines.size(): with only the header in the list, they are 000002 and
    // 000003.
    record += cnab::kCrLf + QStringLiteral("5") + QStringLiteral("99") +
              (!multa             ? QStringLiteral("9")
               : t.MultaValorFixo ? QStringLiteral("1")
                                  : QStringLiteral("2")) +
              (multa ? Date6(t.DataMulta) : QStringLiteral("000000")) + cnab::Scaled(t.PercentualMulta, 2, 12) +
              Blanks(372) + cnab::Zeros(lines.size() + 2, 6);
    cnab::AppendRecord400(lines, record);
}

void TRvdBancoBrasil::WriteTrailer400(QStringList& lines) const
{
    // The last number follows on from the records already in the list, so nothing may be appended
    // after this call.
    cnab::AppendRecord400(lines, QStringLiteral("9") + Blanks(393) + cnab::Zeros(lines.size() + 1, 6));
}

// ---- CNAB 240 ----------------------------------------------------------------------------------

QString TRvdBancoBrasil::WriteHeader240(int numeroRemessa) const
{
    // A file starts its counts afresh, whatever an earlier one left after an error.
    qtdeSegmentosS_ = 0;
    registros240_ = 0;
    const TRvdBoleto& b = Boleto();
    const TRvdCedente& c = b.Cedente();
    const rtl::TDateTime agora = b.Clock();
    const TListadeBoletos& lista = b.ListadeBoletos();
    // One carteira stands for the whole file in both headers and comes from the first title; an
    // empty list gives "00".
    const QString carteira = cnab::Left0(lista.Count() > 0 ? lista[0]->Carteira() : QString(), 2);
    const QString agencia = cnab::Left0(rvd::OnlyNumber(c.Agencia()), 5);
    const QString conta = cnab::Left0(rvd::OnlyNumber(c.Conta()), 12);
    // Branch, account and their digits make 19 characters (5 + 1 + 12 + 1), used unchanged in both
    // headers.
    const QString contaCompleta = agencia + Digit0(c.AgenciaDigito) + conta + Digit0(c.ContaDigito);

    const QString arquivo =
        QStringLiteral("001") + QStringLiteral("0000") + QStringLiteral("0") + Blanks(9) + InscriptionKind240(c) +
        cnab::Left0(rvd::OnlyNumber(c.CNPJCPF()), 14) + cnab::Left0(c.Convenio, 9) + QStringLiteral("0014") + carteira +
        cnab::Left0(rtl::Trim(c.Modalidade), 3) + Blanks(2) + contaCompleta + Blanks(1) +
        cnab::Right(cnab::StripAccents(c.Nome.toUpper()), 30) + cnab::Right(QStringLiteral("BANCO DO BRASIL"), 30) +
        Blanks(10) + QStringLiteral("1") + cnab::DDMMYYYY(agora) + cnab::HHMMSS(agora) +
        cnab::Left0(QString::number(numeroRemessa), 6) + QStringLiteral("030") + QStringLiteral("00000") + Blanks(20) +
        ZeroText(20) + Blanks(11) + QStringLiteral("CSP") + QStringLiteral("000") + Blanks(2) + Blanks(10);
    // The document is 15 wide here and 14 in the file header, which moves the Convenio from column
    // 33 to 34. ReturnLayout240 expects the same shift.
    const QString lote = QStringLiteral("001") + QStringLiteral("0001") + QStringLiteral("1") + QStringLiteral("R") +
                         QStringLiteral("01") + QStringLiteral("00") + QStringLiteral("020") + Blanks(1) +
                         InscriptionKind240(c) + cnab::Left0(rvd::OnlyNumber(c.CNPJCPF()), 15) +
                         cnab::Left0(c.Convenio, 9) + QStringLiteral("0014") + carteira + cnab::Left0(c.Modalidade, 3) +
                         Blanks(2) + contaCompleta + Blanks(1) + cnab::Right(c.Nome, 30) + Blanks(40) + Blanks(40) +
                         cnab::Left0(QString::number(numeroRemessa), 8) + cnab::DDMMYYYY(agora) +
                         QStringLiteral("00000000") + Blanks(33);
    // Both headers come back as one text holding two records, since the file has a single lot.
    return arquivo + cnab::kCrLf + lote;
}

QString TRvdBancoBrasil::WriteDetail240(const TRvdTitulo& t) const
{
    const TRvdCedente& c = Boleto().Cedente();
    const QString movimento = MovementCode(t.OcorrenciaOriginal.Tipo, c240);
    // The first message travels in segment R, so a segment S is needed only for the e-mail or from
    // the second message on.
    const bool segmentoS = t.BancoEmite == 2 || t.Mensagem.size() >= 2;
    // Numbered across the file, so a title with a segment S does not leave a gap or a repeat.
    int registro = registros240_;
    // Each call takes the next record number, so the segments must be built in the order they are
    // written: P, Q, R, then S. The 17 characters it returns end with the movement code in columns
    // 16 and 17.
    const auto inicio = [&](const char* segmento) {
        return QStringLiteral("001") + QStringLiteral("0001") + QStringLiteral("3") + cnab::Zeros(++registro, 5) +
               QLatin1String(segmento) + Blanks(1) + movimento;
    };

    const int carteira = rtl::StrToIntDef(rtl::Trim(t.Carteira()), 0);
    QString nossoNumero;
    // Zeros ask for a number only when the title has none of its own; a number already given is
    // sent even if the issuer does not print the slip. Otherwise an 11-digit number carries its
    // check digit and a 17-digit one does not, as SemDigito decides.
    if (OneOf(QString::number(carteira), {"11", "12", "15", "17", "31", "51"}) && c.ResponEmissao != tbCliEmite &&
        rtl::StrToInt64Def(rvd::OnlyNumber(t.NossoNumero()), 0) == 0)
        nossoNumero = ZeroText(20);
    else nossoNumero = cnab::Right(FormatarNossoNumero(t) + (SemDigito(t) ? QString() : NossoNumeroCheckDigit(t)), 20);

    // Derived from the enumerator's position plus one, so reordering the CaracTitulo values would
    // change what is sent.
    const QString k = QString::number(int(c.CaracTitulo) + 1);
    QString tipoCarteira = QStringLiteral("7");
    // The title's kind replaces the default "7" only in these combinations. Carteira 17 with kind
    // "4" sends "4", but with kind "1" it stays "7"; 31 and 51 take the kind as it is.
    if (((carteira == 11 || carteira == 12) && k == QLatin1String("1")) ||
        ((carteira == 11 || carteira == 17) && OneOf(k, {"2", "3", "4"})) || carteira == 31 || carteira == 51)
        tipoCarteira = k;

    const bool email = t.BancoEmite == 2;
    // "22" remains when none of the bank's three modes applies. Sending by e-mail changes the code
    // for the first two modes but not for tbBancoNaoReemite.
    QString emissao = QStringLiteral("22");
    if (c.ResponEmissao == tbBancoEmite) emissao = email ? QStringLiteral("13") : QStringLiteral("11");
    else if (c.ResponEmissao == tbBancoReemite) emissao = email ? QStringLiteral("43") : QStringLiteral("41");
    else if (c.ResponEmissao == tbBancoNaoReemite) emissao = QStringLiteral("52");

    const bool juros = t.ValorMoraJuros > rtl::Currency();
    // A code set on the title wins; without one, the amount chooses between "1" and "3". The date
    // in segment P depends on the amount alone, not on this code.
    const QString codigoMora = !t.CodigoMora().isEmpty() ? t.CodigoMora()
                               : juros                   ? QStringLiteral("1")
                                                         : QStringLiteral("3");
    const bool desconto = t.ValorDesconto != rtl::Currency();
    // A discount without a date is "3" whatever its type; the type matters only once a date is
    // present.
    const QString codigoDesconto = !desconto             ? QStringLiteral("0")
                                   : t.DataDesconto == 0 ? QStringLiteral("3")
                                   : t.TipoDesconto == 2 ? QStringLiteral("2")
                                                         : QStringLiteral("1");
    QString protesto = QStringLiteral("300");
    // Needs both a date and a number of days, or the default "300" stands. CodigoNegativacao 1, 2
    // or 4 overrides the kind of days: 5 days with kind 0 give "105", but "805" when that field is
    // 4.
    if (t.DataProtesto > 0 && t.DiasDeProtesto > 0) {
        QString codigo = t.TipoDiasProtesto == 0   ? QStringLiteral("1")
                         : t.TipoDiasProtesto == 1 ? QStringLiteral("2")
                                                   : QStringLiteral("3");
        if (t.CodigoNegativacao == 1) codigo = QStringLiteral("1");
        else if (t.CodigoNegativacao == 2) codigo = QStringLiteral("2");
        else if (t.CodigoNegativacao == 4) codigo = QStringLiteral("8");
        protesto = codigo + cnab::Left0(QString::number(t.DiasDeProtesto), 2);
    }

    const QString agencia =
        cnab::Left0(c.Agencia(), 5) + Digit0(c.AgenciaDigito) + cnab::Left0(c.Conta(), 12) + Digit0(c.ContaDigito);
    // The interest date is blanked to zeros without an interest amount, and the discount date
    // without a discount. The final kind field is two wide, which the list codes fill and an
    // unlisted kind is fitted to.
    const QString p =
        inicio("P") + agencia + Blanks(1) + nossoNumero + tipoCarteira + QStringLiteral("1") +
        QString::number(c.TipoDocumento).left(1) + emissao + cnab::Right(t.NumeroDocumento, 15) +
        cnab::DDMMYYYY(t.Vencimento()) + cnab::Money(t.ValorDocumento(), 15) + QStringLiteral("00000") + Blanks(1) +
        cnab::Right(KindCode240(t.EspecieDoc), 2) + (t.Aceite == 0 ? QStringLiteral("A") : QStringLiteral("N")) +
        cnab::DDMMYYYY(t.DataDocumento) + cnab::Right(rtl::Trim(codigoMora), 1) +
        (juros ? Date8(t.DataMoraJuros) : QStringLiteral("00000000")) + cnab::Money(t.ValorMoraJuros, 15) +
        codigoDesconto + (desconto ? Date8(t.DataDesconto) : QStringLiteral("00000000")) +
        cnab::Money(t.ValorDesconto, 15) + cnab::Money(t.ValorIOF, 15) + cnab::Money(t.ValorAbatimento, 15) +
        cnab::Right(t.SeuNumero, 25) + protesto + QStringLiteral("0") + QStringLiteral("000") + QStringLiteral("09") +
        ZeroText(10) + Blanks(1);

    const TRvdSacado& s = t.Sacado;
    const TRvdSacadoAvalista& a = s.SacadoAvalista;
    const QString tipoAvalista = a.Pessoa == pJuridica             ? QStringLiteral("2")
                                 : !rtl::Trim(a.CNPJCPF).isEmpty() ? QStringLiteral("1")
                                                                   : QStringLiteral("0");
    const QString q = inicio("Q") + (s.Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1")) +
                      cnab::Left0(rvd::OnlyNumber(s.CNPJCPF), 15) + cnab::Right(s.NomeSacado, 40) +
                      cnab::Right(s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento, 40) +
                      cnab::Right(s.Bairro, 15) + cnab::Left0(rvd::OnlyNumber(s.CEP), 8) + cnab::Right(s.Cidade, 15) +
                      cnab::Right(s.UF, 2) + tipoAvalista + cnab::Left0(rvd::OnlyNumber(a.CNPJCPF), 15) +
                      cnab::Right(a.NomeAvalista, 40) + QStringLiteral("000") + Blanks(20) + Blanks(8);

    const bool multa = t.PercentualMulta != 0;
    // Written for each title, with or without a fine, because it also carries the first message.
    const QString r = inicio("R") + ZeroText(48) +
                      (!multa             ? QStringLiteral("0")
                       : t.MultaValorFixo ? QStringLiteral("1")
                                          : QStringLiteral("2")) +
                      (multa ? Date8(t.DataMulta) : QStringLiteral("00000000")) +
                      (multa ? cnab::Scaled(t.PercentualMulta, 2, 15) : ZeroText(15)) + Blanks(10) +
                      cnab::Right(t.Mensagem.value(0), 40) + Blanks(60) + ZeroText(8) + ZeroText(33);

    QString texto = p + cnab::kCrLf + q + cnab::kCrLf + r;
    // Either body fills 222 columns: the e-mail form is 2 + 140 + 2 + 78, and the messages, second
    // to sixth at 40 each, reach 200 and are padded. With the e-mail form the further messages are
    // not written.
    if (segmentoS) {
        QString corpo;
        if (email) {
            corpo = QStringLiteral("00") + cnab::Right(s.Email, 140) + QStringLiteral("00") + Blanks(78);
        } else {
            for (int i = 1; i < t.Mensagem.size() && i <= 5; ++i) corpo += cnab::Right(t.Mensagem[i], 40);
        }
        texto +=
            cnab::kCrLf + inicio("S") + (email ? QStringLiteral("8") : QStringLiteral("3")) + cnab::Right(corpo, 222);
    }
    // The members change only once every segment has been built, so an exception above leaves the
    // numbering where the previous title ended.
    registros240_ = registro;
    if (segmentoS) ++qtdeSegmentosS_;
    return texto;
}

QString TRvdBancoBrasil::WriteTrailer240(const QStringList&) const
{
    // The counts are of the segments written, not of the titles.
    const int segmentos = registros240_;
    // The count is copied before the reset, so a second call for the same file would report no
    // segments.
    qtdeSegmentosS_ = 0;
    registros240_ = 0;
    // The lot adds its header and trailer to the segments, and the file adds two more. Two titles,
    // one of them with a segment S, make 7 segments, hence 000009 here and 000011 in the file
    // trailer.
    const QString lote = QStringLiteral("001") + QStringLiteral("0001") + QStringLiteral("5") + Blanks(9) +
                         cnab::Zeros(segmentos + 2, 6) + (QStringLiteral("000000") + ZeroText(17)).repeated(4) +
                         Blanks(8) + Blanks(117);
    const QString arquivo = QStringLiteral("001") + QStringLiteral("9999") + QStringLiteral("9") + Blanks(9) +
                            QStringLiteral("000001") + cnab::Zeros(segmentos + 4, 6) + Blanks(6) + Blanks(205);
    return lote + cnab::kCrLf + arquivo;
}

// ---- Code tables -------------------------------------------------------------------------------

const TRvdTabelaBanco& TRvdBancoBrasil::Tabelas()
{
    // Built on the first call and shared by every instance of the class until the program ends;
    // the paths are Qt resources.
    static const TRvdTabelaBanco tabelas(QStringLiteral(":/banking/BancoBrasil.txt"),
                                         QStringLiteral(":/banking/BancoBrasil400.txt"),
                                         QStringLiteral(":/banking/BancoBrasil240.txt"));
    return tabelas;
}

QString TRvdBancoBrasil::RejectionReasonDescription(const TRvdTipoOcorrencia& tipo, int code) const
{
    const TRvdLayoutRemessa layout = Boleto().LayoutRemessa;
    if (const std::optional<QString> texto = Tabelas().Motivo(layout, tipo, code)) return *texto;
    // A type the bank lists whole has no text for another code; the types it lists only a few
    // codes of, and those it does not list, name the code.
    static const QStringList kParciais240 = {
        QStringLiteral("Retorno Baixa Solicitada"), QStringLiteral("Retorno Debito Em Conta"),
        QStringLiteral("Retorno Registro Confirmado"), QStringLiteral("Retorno Confirmacao Receb Pedido Negativacao"),
        QStringLiteral("Retorno Debito Tarifas")};
    static const QStringList kParciais400 = {QStringLiteral("Retorno Comando Recusado")};
    const auto& motivos = Tabelas().Parte(layout).motivos;
    // A type counts as listed when the table has at least one reason for it in this layout. Then
    // an unknown code returns an empty text, unless the type is in the partial list of the same
    // layout.
    const bool listado = std::any_of(motivos.begin(), motivos.end(), [&](const auto& m) { return m.first == tipo; });
    if (listado && !(layout == c240 ? kParciais240 : kParciais400).contains(tipo.Descricao())) return QString();
    return TRvdTabelaBanco::OutrosMotivos(code);
}

// ---- Return files ------------------------------------------------------------------------------

void TRvdBancoBrasil::ReadReturn400(const QStringList& lines)
{
    TRvdBoleto& b = Boleto();
    // The agreement chooses the variant, so it comes from the header before the file is read;
    // the engine puts the issuer back when the reading fails.
    if (b.LeCedenteRetorno) {
        // value(0) gives an empty text for a file without lines, where indexing would fail.
        const QString header = lines.value(0);
        const QString empresa = cnab::Text(header, 41, 6);
        // Zeros or non-numeric text in the six columns mean the longer Convenio, which is then
        // taken from column 150.
        const QString convenio = rtl::StrToInt64Def(empresa, 0) != 0 ? empresa : cnab::Text(header, 150, 7);
        TakeText(b.Cedente().Convenio, convenio);
    }
    // Runs last because the layout, header and detail methods below measure the Convenio set above
    // to find their columns.
    TRvdBancoClass::ReadReturn400(lines);
}

TRvdRetorno400 TRvdBancoBrasil::ReturnLayout400() const
{
    TRvdRetorno400 l;
    l.Lido = true;
    // The pairs are a column, counted from 1, and a width.
    l.Header.Agencia = {27, 4};
    l.Header.Conta = {32, 8};
    l.Detalhe.Agencia = {18, 4};
    l.Detalhe.Conta = {23, 8};
    // With a Convenio of seven or more characters, records of type 7 and of type 1 are both taken
    // as titles; with a shorter one, only type 1.
    l.TiposTitulo = ConvenioLength(Boleto().Cedente()) < 7 ? QStringLiteral("1") : QStringLiteral("71");
    l.DataOcorrencia = {111, 6};
    l.DataCredito = {176, 6};
    return l;
}

TRvdRetorno240 TRvdBancoBrasil::ReturnLayout240() const
{
    TRvdRetorno240 l;
    l.Lido = true;
    l.Header.Convenio = {33, 9};
    l.Lote.Convenio = {34, 9};
    return l;
}

void TRvdBancoBrasil::ReadReturnHeader400(const QString& header, const QString&)
{
    TRvdBoleto& b = Boleto();
    TRvdCedente& c = b.Cedente();
    const bool sete = ConvenioLength(c) >= 7;
    b.NumeroArquivo = int(cnab::Integer(header, 1, 101, 7));
    b.DataArquivo = ReadDate6(header, 1, 95);
    // The engine gives the layout its own value back once the file is read.
    TamanhoMaximoNossoNum = sete ? 20 : 11;
    // The file number and date are kept in any case; the issuer's data is replaced only when the
    // caller asked for it.
    if (!b.LeCedenteRetorno) return;
    TakeText(c.Nome, cnab::Text(header, 47, 30));
    // Branch and account go through setters, so TakeText cannot serve them and the blank test is
    // made here.
    const QString agencia = cnab::Text(header, 27, 4);
    if (!agencia.isEmpty()) c.SetAgencia(agencia);
    TakeText(c.AgenciaDigito, cnab::Text(header, 31, 1));
    const QString conta = cnab::Text(header, 32, 8);
    if (!conta.isEmpty()) c.SetConta(conta);
    TakeText(c.ContaDigito, cnab::Text(header, 40, 1));
    const QString codigo = sete ? cnab::Text(header, 150, 7) : cnab::Text(header, 41, 6);
    TakeText(c.CodigoCedente, codigo);
    TakeText(c.Convenio, codigo);
}

void TRvdBancoBrasil::ReadReturnDetail400(const QString& line, int n, TRvdTitulo& t)
{
    const bool sete = ConvenioLength(Boleto().Cedente()) >= 7;
    t.SetCarteira(cnab::DigitsField(line, n, 107, 2, QStringLiteral("carteira")));
    // The seven-character variant starts this field one column later, as in the remittance record.
    t.SeuNumero = cnab::Text(line, sete ? 39 : 38, 25);
    // Only the title's own part is read, skipping the Convenio in front of it: 64 + 7 = 71 with
    // ten digits, or 63 + 6 = 69 with five.
    t.SetNossoNumero(sete ? cnab::DigitsField(line, n, 71, 10, QStringLiteral("nosso número"))
                          : cnab::DigitsField(line, n, 69, 5, QStringLiteral("nosso número")));
    t.NumeroDocumento = cnab::Text(line, 117, 10);
    const int ocorrencia = int(cnab::Integer(line, n, 109, 2));
    t.OcorrenciaOriginal.Tipo = OccurrenceCodeToType(ocorrencia);
    const TRvdTipoOcorrencia& tipo = t.OcorrenciaOriginal.Tipo;
    if ((ocorrencia >= 5 && ocorrencia <= 8) || ocorrencia == 15 || ocorrencia == 46) {
        // The longer variant keeps the two characters of the file, such as "06", while the shorter
        // one drops the leading zero and stores "6".
        t.CodigoLiquidacao = sete ? rtl::Copy(line, 109, 2) : QString::number(ocorrencia);
        t.DescricaoLiquidacao = OccurrenceDescription(tipo);
    }
    if (ocorrencia >= 2 && ocorrencia <= 10) {
        const QString campo = rtl::Copy(line, sete ? 87 : 81, 2);
        bool numero = false;
        const int motivo = campo.toInt(&numero);
        // The longer variant looks up a non-numeric reason as code 0, while the shorter one
        // describes it by its text. There StrIsNumber is needed besides toInt, which would accept
        // a sign or surrounding blanks.
        if (sete) AddReason(t, campo, RejectionReasonDescription(tipo, numero ? motivo : 0));
        else
            AddReason(t, campo,
                      numero && rvd::StrIsNumber(campo) ? RejectionReasonDescription(tipo, motivo)
                                                        : TRvdTabelaBanco::OutrosMotivos(campo));
    }
    leitura::ReadDetail400Values(line, n, t);
}

// Undoes FormatarNossoNumero on the 20 columns from 38, leaving out the Convenio and the check
// digit. With Convenio 123456, "123456000424" gives "00042". The 17-digit form must be tested
// first, as the same Convenio length would otherwise yield five digits.
QString TRvdBancoBrasil::ExtrairNossoNumero(const QString& convenio, const QString& line)
{
    const int k = int(convenio.size());
    if (k == 6 && cnab::Text(line, 38, 20).size() == 17) return rtl::Copy(line, 38, 17);
    if (k <= 4) return rtl::Copy(line, 42, 7);
    if (k <= 6) return rtl::Copy(line, 44, 5);
    if (k == 7) return rtl::Copy(line, 45, 10);
    return rtl::Copy(line, 38, 20);
}

void TRvdBancoBrasil::ReadReturnHeader240(const QString& header)
{
    TRvdBoleto& b = Boleto();
    TRvdCedente& c = b.Cedente();
    b.DataArquivo = ReadDate8(header, 1, 144);
    b.NumeroArquivo = int(cnab::Integer(header, 1, 158, 6));
    // Leaves room for the whole 20-column field, which ExtrairNossoNumero returns for a Convenio
    // of more than seven characters.
    TamanhoMaximoNossoNum = 20;
    if (!b.LeCedenteRetorno) return;
    // The field is 14 wide from column 19, and an 11-digit CPF sits at its right end, from column
    // 22.
    const bool cpf = rtl::Copy(header, 18, 1) == QLatin1String("1");
    TakeDocument(c, cpf ? pFisica : pJuridica,
                 rvd::OnlyNumber(cpf ? rtl::Copy(header, 22, 11) : rtl::Copy(header, 19, 14)));
    TakeText(c.Nome, cnab::Text(header, 73, 30));
    // The zeros filling the field to nine must go, because the length of the Convenio selects the
    // columns in ExtrairNossoNumero: "000123456" has to count as six. A field of zeros ends up
    // empty and keeps the configured value.
    QString convenio = cnab::Text(header, 33, 9);
    while (convenio.startsWith(QLatin1Char('0'))) convenio.remove(0, 1);
    TakeText(c.Convenio, convenio);
    const QString agencia = cnab::Text(header, 53, 5);
    if (!agencia.isEmpty()) c.SetAgencia(agencia);
    TakeText(c.AgenciaDigito, cnab::Text(header, 58, 1));
    const QString conta = cnab::Text(header, 59, 12);
    if (!conta.isEmpty()) c.SetConta(conta);
    TakeText(c.ContaDigito, cnab::Text(header, 71, 1));
}

void TRvdBancoBrasil::ReadReturnSegment240(QChar segmento, const QString& line, int n, TRvdTitulo& t)
{
    // Segment T identifies the title and gives its reasons; any other segment passed in is read as
    // the amounts and dates of segment U.
    if (segmento == QLatin1Char('T')) {
        t.SeuNumero = cnab::Text(line, 106, 25);
        t.NumeroDocumento = cnab::Text(line, 59, 15);
        t.SetCarteira(cnab::DigitsField(line, n, 58, 1, QStringLiteral("carteira")));
        // Eight zeros mean no date was sent, so the title's due date is left alone.
        if (rtl::Copy(line, 74, 8) != QLatin1String("00000000")) t.SetVencimento(ReadDate8(line, n, 74));
        t.SetValorDocumento(cnab::Money(line, n, 82, 15));
        const QString numero = ExtrairNossoNumero(rtl::Trim(Boleto().Cedente().Convenio), line);
        // Blanks or letters in the extracted part stop the reading with the position of the field,
        // rather than giving the title a damaged number.
        if (rvd::OnlyNumber(numero) != numero || numero.isEmpty())
            cnab::RaiseInvalid(n, 38, 20, QStringLiteral("nosso número \"%1\" não numérico").arg(numero));
        t.SetNossoNumero(numero);
        t.ValorDespesaCobranca = cnab::Money(line, n, 199, 15);
        // Set before the loop below, since the text of a reason depends on the occurrence type.
        t.OcorrenciaOriginal.Tipo = OccurrenceCodeToType(int(cnab::Integer(line, n, 16, 2)));
        // Five reasons of two characters start at columns 214, 216, 218, 220 and 222. Blank ones
        // are skipped, and one with letters is described by its text because it has no number to
        // look up.
        for (int col = 214; col <= 222; col += 2) {
            const QString campo = rtl::Copy(line, col, 2);
            if (rtl::Trim(campo).isEmpty()) continue;
            AddReason(t, campo,
                      rvd::StrIsNumber(campo) ? RejectionReasonDescription(t.OcorrenciaOriginal.Tipo, campo.toInt())
                                              : TRvdTabelaBanco::OutrosMotivos(campo));
        }
        return;
    }
    leitura::ReadSegmentUAmounts(line, n, t);
    // Zeros again mean no date, and the title keeps the one it had.
    if (rtl::Copy(line, 138, 8) != QLatin1String("00000000")) t.DataOcorrencia = ReadDate8(line, n, 138);
    if (rtl::Copy(line, 146, 8) != QLatin1String("00000000")) t.DataCredito = ReadDate8(line, n, 146);
}

} // namespace rvd
