/*
 * Turns titles into Caixa CNAB 240 and CNAB 400 remittance records, reads the bank's return files
 * back into titles, and builds the number, check digits and bar code of the printed boleto. Both
 * the printed fields and the records start from a two-digit carteira code joined to the title's
 * zero-padded number. CNAB 240 writing keeps a running record count and total between calls: the
 * header clears them, each title adds to them and the trailer prints and clears them, so the calls
 * must come in that order. CNAB 400 writing takes its sequence numbers from the size of the list
 * it appends to. Return reading goes through TRvdBancoClass, and for CNAB 240 a second pass here
 * adds the batch dates, the issuer and the segment W reasons.
 */
#include "banking/banks/RvdBancoCaixa.h"

#include "banking/RvdCnab.h"
#include "banking/banks/RvdLeituraRetorno.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <cmath>
#include <utility>

namespace rvd {

using cnab::Blanks;
using cnab::DaysAfter;
using cnab::ZeroText;

namespace {

const QString kBanco = QStringLiteral("104");
// Stands for an absent DDMMYYYY date in segments P and R, so the fields after it keep their
// columns.
const QString kZeros8 = QStringLiteral("00000000");

// Marked noreturn because CarteiraCode ends in this call with no value to return.
[[noreturn]] void RaiseCarteira()
{
    throw rtl::Exception(QStringLiteral("Carteira Inválida.") + cnab::kCrLf +
                         QStringLiteral("Utilize \"RG\" ou \"SR\""));
}

// Padded on the right with "0", cut to n.
QString Right0(const QString& text, int n) { return text.left(n).leftJustified(n, QLatin1Char('0')); }

// Padded on the left with blanks, cut to n.
QString LeftBlank(const QString& text, int n) { return text.left(n).rightJustified(n, QLatin1Char(' ')); }

// A CNPJ typed with its mask has 18 characters for a 14-character field, so documents, postal
// codes and numbers are reduced to digits before they are padded.
QString Digits(const QString& text) { return rvd::OnlyNumber(text); }

// Compares whole days: a protest dated later on the due day itself does not count as after it.
bool After(rtl::TDateTime a, rtl::TDateTime b) { return rtl::DateOf(a) > rtl::DateOf(b); }

// The match is exact and case-sensitive; an unlisted or empty kind gives "00". CNAB 240 takes its
// kind codes from cnab::KindCode240 instead.
QString KindCode400(const QString& especie)
{
    static const QList<std::pair<QString, QString>> codes = {
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("DS"), QStringLiteral("03")}, {QStringLiteral("NS"), QStringLiteral("05")},
        {QStringLiteral("LC"), QStringLiteral("06")}, {QStringLiteral("OU"), QStringLiteral("09")}};
    for (const auto& [kind, code] : codes)
        if (kind == especie) return code;
    return QStringLiteral("00");
}

// Whatever is not pFisica is written as a company. The CNAB 400 detail needs the two-digit form
// and builds it on its own.
QString InscriptionKind(const TRvdCedente& c)
{
    return c.TipoInscricao() == pFisica ? QStringLiteral("1") : QStringLiteral("2");
}

// The CNAB 240 issue and distribution code. A pre-issued boleto is the standard's issue code 3,
// distributed as a client-issued one.
QString IssueCode240(TRvdResponEmissao r)
{
    switch (r) {
    case tbCliEmite: return QStringLiteral("20");
    case tbBancoEmite: return QStringLiteral("11");
    case tbBancoReemite: return QStringLiteral("41");
    case tbBancoNaoReemite: return QStringLiteral("52");
    case tbBancoPreEmite: return QStringLiteral("30");
    }
    // Reached only by a value outside the cases above, which is then treated as issued by the
    // client.
    return QStringLiteral("20");
}

// CNAB 400 knows the client and the bank issuing: a title the bank prints (again or not) is the
// bank's, a pre-issued one is completed and sent by the client.
QString IssueCode400(TRvdResponEmissao r)
{
    return r == tbCliEmite || r == tbBancoPreEmite ? QStringLiteral("20") : QStringLiteral("11");
}

// Searches the CNAB 400 remittance table backwards, from type to code, and the first match wins.
// It names the layout itself, so it does not depend on LayoutRemessa; an unlisted type goes out as
// "01". OccurrenceTypeToRemittanceCode does the same for CNAB 240.
QString MovementCode400(const TRvdTipoOcorrencia& tipo)
{
    for (const auto& [codigo, t] : TRvdBancoCaixa::Tabelas().Parte(c400).remessa)
        if (t == tipo) return codigo;
    return QStringLiteral("01");
}

// The parts are joined untrimmed, so an empty complement only leaves a trailing blank, which the
// padding to 40 columns absorbs. Address400 trims the parts and puts a comma before the number:
// "Rua A" and "10" give "Rua A 10 " here and "Rua A, 10 " there.
QString Address240(const TRvdSacado& s)
{
    return s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento;
}

QString Address400(const TRvdSacado& s)
{
    return rtl::Trim(s.Logradouro) + QStringLiteral(", ") + rtl::Trim(s.Numero) + QLatin1Char(' ') +
           rtl::Trim(s.Complemento);
}

} // namespace

TRvdBancoCaixa::TRvdBancoCaixa(TRvdBanco* banco) : TRvdBancoClass(banco)
{
    Digito = 0;
    Nome = QStringLiteral("Caixa Economica Federal");
    Numero = 104;
    TamanhoAgencia = 5;
    TamanhoMaximoNossoNum = kTamanhoNossoNumero;
    TamanhoCarteira = 2;
    // WriteHeader240 prints this as "050", and segment Q compares it with 50 to choose between
    // three blanks and "000" near its end, so a change here alters both records.
    LayoutVersaoArquivo = 50;
    LayoutVersaoLote = 30;
    // One entry for the bank's customer-service lines, whose wording the installation gives.
    OrientacoesBanco.clear();
    OrientacoesBanco << QString();
}

QString TRvdBancoCaixa::DefaultPaymentPlace() const
{
    return QStringLiteral("Preferencialmente nas Casas Lotéricas até o valor limite");
}

// Weights run 9 down to 2 from the rightmost digit and then start again at 9. The remainder is
// itself the check digit, with 10 written as "0"; this equals the usual 2 to 9 weights with the
// subtraction from 11. For "123": 3*9 + 2*8 + 1*7 = 50, and 50 % 11 gives "6". The text must hold
// digits only, as digitValue() returns -1 for other characters and would quietly distort the sum;
// an empty text gives "0".
QString TRvdBancoCaixa::Modulo11(const QString& digits)
{
    int sum = 0, weight = 9;
    for (int i = int(digits.size()) - 1; i >= 0; --i) {
        sum += digits.at(i).digitValue() * weight;
        weight = weight == 2 ? 9 : weight - 1;
    }
    const int r = sum % 11;
    return QString::number(r == 10 ? 0 : r);
}

// ---- Numbers and the bar code ------------------------------------------------------------------

QString TRvdBancoCaixa::CarteiraCode(const TRvdTitulo& titulo) const
{
    // The first digit separates RG from SR; the second is 1 when the title's BancoEmite is set and
    // 4 otherwise. The issue code in the records comes from the issuer's ResponEmissao instead, so
    // the two settings are read independently of each other.
    const QString carteira = rtl::Trim(titulo.Carteira());
    const bool banco = titulo.BancoEmite != 0;
    if (carteira == QLatin1String("RG")) return banco ? QStringLiteral("11") : QStringLiteral("14");
    if (carteira == QLatin1String("SR")) return banco ? QStringLiteral("21") : QStringLiteral("24");
    // An empty carteira ends here too, and so does a number code such as "14". The exception
    // passes through FullNossoNumero, so the bar code, the printed number and both detail writers
    // refuse such a title.
    RaiseCarteira();
}

int TRvdBancoCaixa::CarteiraCodeNumber(const TRvdTitulo& titulo) const { return CarteiraCode(titulo).toInt(); }

// The result starts with the carteira code, and callers rely on that: mid(2) drops it to get the
// bare number, and BuildBarcode picks its two digits apart. With a 15-digit number length,
// carteira RG issued by the client and number "123" give "14000000000000123".
QString TRvdBancoCaixa::FullNossoNumero(const TRvdTitulo& titulo) const
{
    return CarteiraCode(titulo) + cnab::Left0(Digits(titulo.NossoNumero()), kTamanhoNossoNumero);
}

QString TRvdBancoCaixa::NossoNumeroCheckDigit(const TRvdTitulo& titulo) const
{
    // The carteira code takes part in the sum, so the same number has a different digit under
    // another carteira or issuing mode if the weighted sum changes.
    return Modulo11(FullNossoNumero(titulo));
}

QString TRvdBancoCaixa::IssuerCodeCheckDigit(const TRvdTitulo&) const
{
    // A code shorter than six digits needs no padding here, because leading zeros add nothing to
    // the weighted sum. The title is not used: the digit depends on the issuer alone.
    return Modulo11(rtl::RightStr(Digits(Boleto().Cedente().CodigoCedente), 6));
}

QString TRvdBancoCaixa::BuildBarcode(const TRvdTitulo& titulo) const
{
    const QString n = FullNossoNumero(titulo);
    // The free field is 24 digits before its own check digit: issuer code (6), its digit (1), then
    // the number in pieces of 3, 3 and 9 with the two carteira digits placed between them. For
    // "14000000000000123" the pieces are "000", "1", "000", "4" and "000000123". The offsets
    // assume a 17-digit full number; another length would shift or shorten the field.
    const QString campo = cnab::Left0(Digits(Boleto().Cedente().CodigoCedente), 6) + IssuerCodeCheckDigit(titulo) +
                          n.mid(2, 3) + n.mid(0, 1) + n.mid(5, 3) + n.mid(1, 1) + n.mid(8, 9);
    // The last digit covers the whole field, the issuer's check digit included, so it can only be
    // computed once the other 24 are in place. It brings the field to 25 digits.
    return AssembleBarcode(titulo, campo + Modulo11(campo));
}

QString TRvdBancoCaixa::FormatNossoNumeroField(const TRvdTitulo& titulo) const
{
    // For "14000000000000123" the weighted sum is 67 and 67 % 11 is 1, so the field reads
    // "14000000000000123-1".
    return FullNossoNumero(titulo) + QLatin1Char('-') + NossoNumeroCheckDigit(titulo);
}

QString TRvdBancoCaixa::FormatIssuerCodeField(const TRvdTitulo& titulo) const
{
    const TRvdCedente& c = Boleto().Cedente();
    // Agency "01234" and code "123456" give "1234/123456-0", since the code's weighted sum is 154,
    // a multiple of 11.
    return rtl::RightStr(c.Agencia(), 4) + QLatin1Char('/') + c.CodigoCedente + QLatin1Char('-') +
           IssuerCodeCheckDigit(titulo);
}

// ---- Code tables -------------------------------------------------------------------------------

const TRvdTabelaBanco& TRvdBancoCaixa::Tabelas()
{
    // A function-local static: the tables are built on the first call and then shared by every
    // instance. It is a static member so that the free helpers in this file can use it without a
    // bank object.
    static const TRvdTabelaBanco tabelas(QString(), QStringLiteral(":/banking/Caixa400.txt"),
                                         QStringLiteral(":/banking/Caixa240.txt"));
    return tabelas;
}

namespace {

// CNAB 240 "17": a settlement after a write-off or of an unregistered title. It reads as that
// type, but the type has no code of its own in this layout, so it has no text either.
constexpr int kLiquidadoAposBaixa240 = 17;

// The types whose reasons are another type's list.
TRvdTipoOcorrencia GrupoMotivos(TRvdLayoutRemessa layout, const TRvdTipoOcorrencia& tipo)
{
    // Applies to both layouts, so a written-off title explains its reasons with the settlement
    // list.
    if (tipo == QStringLiteral("Retorno Baixado")) return TRvdTipoOcorrencia(QStringLiteral("Retorno Liquidado"));
    // These three share the refusal list in CNAB 240 only; in CNAB 400 each is looked up under its
    // own type.
    if (layout == c240 && (tipo == QStringLiteral("Retorno Alteracao Outros Dados Rejeitada") ||
                           tipo == QStringLiteral("Retorno Instrucao Rejeitada") ||
                           tipo == QStringLiteral("Retorno Registro Confirmado")))
        return TRvdTipoOcorrencia(QStringLiteral("Retorno Registro Recusado"));
    return tipo;
}

// Separates a type that has no reason list, which gets no text, from a list that merely lacks the
// code, which may get the generic text. It expects a type already mapped by GrupoMotivos.
bool TemMotivos(TRvdLayoutRemessa layout, const TRvdTipoOcorrencia& tipo)
{
    for (const auto& grupo : TRvdBancoCaixa::Tabelas().Parte(layout).motivos)
        if (grupo.first == tipo) return true;
    return false;
}

} // namespace

TRvdTipoOcorrencia TRvdBancoCaixa::OccurrenceCodeToType(int code) const
{
    // The same number can stand for different occurrences in the two layouts, so LayoutRemessa
    // must be set before a return file is read.
    const TRvdLayoutRemessa layout = Boleto().LayoutRemessa;
    if (layout == c240 && code == kLiquidadoAposBaixa240)
        return TRvdTipoOcorrencia(QStringLiteral("Retorno Liquidado Apos Baixa Ou Nao Registro"));
    // An unknown code becomes toTipoOcorrenciaNenhum instead of raising, so one unexpected
    // occurrence does not stop the reading.
    return Tabelas().TipoOcorrencia(layout, code).value_or(TRvdTipoOcorrencia(toTipoOcorrenciaNenhum));
}

QString TRvdBancoCaixa::OccurrenceTypeToCode(const TRvdTipoOcorrencia& tipo) const
{
    // An empty result means that the type has no code in the current layout, and
    // OccurrenceDescription relies on this to return no text.
    return Tabelas().CodigoOcorrencia(Boleto().LayoutRemessa, tipo).value_or(QString());
}

QString TRvdBancoCaixa::OccurrenceDescription(const TRvdTipoOcorrencia& tipo) const
{
    const QString code = OccurrenceTypeToCode(tipo);
    if (code.isEmpty()) return QString();
    return Tabelas().TextoOcorrencia(Boleto().LayoutRemessa, code).value_or(QString());
}

QString TRvdBancoCaixa::RejectionReasonDescription(const TRvdTipoOcorrencia& tipo, int code) const
{
    const TRvdLayoutRemessa layout = Boleto().LayoutRemessa;
    const TRvdTipoOcorrencia grupo = GrupoMotivos(layout, tipo);
    // This test comes first: without it a type that has no list would fall through to the generic
    // text at the end.
    if (!TemMotivos(layout, grupo)) return QString();
    if (const auto texto = Tabelas().Motivo(layout, grupo, code))
        // A text of several lines keeps its line breaks as "\n" in the data file.
        return QString(*texto).replace(QStringLiteral("\\n"), cnab::kCrLf);
    // CNAB 400's rejection and fee lists leave an unknown code without text.
    if (layout == c400 && grupo != QStringLiteral("Retorno Liquidado")) return QString();
    // Reached by an unknown code in a CNAB 240 list or in CNAB 400's settlement list. In CNAB 400
    // an unknown reason on "Retorno Baixado" therefore gets this text, as it is mapped to "Retorno
    // Liquidado", while one on "Retorno Registro Recusado" has already returned empty.
    return TRvdTabelaBanco::OutrosMotivos(code);
}

TRvdTipoOcorrencia TRvdBancoCaixa::RemittanceCodeToOccurrenceType(int code) const
{
    // Uses the CNAB 240 table whatever LayoutRemessa says; a code not in it gives a
    // default-constructed type.
    return Tabelas().TipoRemessa(c240, code).value_or(TRvdTipoOcorrencia());
}

QString TRvdBancoCaixa::OccurrenceTypeToRemittanceCode(const TRvdTitulo& titulo) const
{
    // Also fixed to CNAB 240, where WriteDetail240 needs it. It looks at the title's
    // OcorrenciaOriginal, and a type without a code goes out as "01".
    for (const auto& [codigo, tipo] : Tabelas().Parte(c240).remessa)
        if (tipo == titulo.OcorrenciaOriginal.Tipo) return codigo;
    return QStringLiteral("01");
}

QString TRvdBancoCaixa::CodigoLiquidacaoDescription(int code)
{
    // The position in the array is the bank's code, so names must keep their places: 2 is the
    // first with a text and 14 the last. The two null entries hold the places of 0 and 1.
    static const char* const nomes[] = {nullptr,
                                        nullptr,
                                        "Casa Lotérica",
                                        "Agências CAIXA",
                                        "Compensação Eletrônica",
                                        "Compensação Convencional",
                                        "Internet Banking",
                                        "Correspondente Bancário",
                                        "Em Cartório",
                                        "Comandada Banco",
                                        "Comandada Cliente via Arquivo",
                                        "Comandada Cliente On-line",
                                        "Decurso Prazo - Cliente",
                                        "Decurso Prazo - Banco",
                                        "Protestado"};
    // Code 0 is what the segment T reader passes for a field that is not a number, and it gets an
    // empty text like other codes without a name.
    if (code < 0 || code >= int(std::size(nomes)) || !nomes[code]) return QString();
    return QString::fromUtf8(nomes[code]);
}

// ---- CNAB 240 remittance -----------------------------------------------------------------------

QString TRvdBancoCaixa::WriteHeader240(int numeroRemessa) const
{
    // Cleared here as well as in the trailer, so figures left by a remittance that never reached
    // its trailer do not enter this one.
    QtdRegistrosLote = 0;
    ValorTotalDocs = rtl::Currency();
    const TRvdBoleto& b = Boleto();
    const TRvdCedente& c = b.Cedente();
    // The clock is read once, so the file and batch headers carry the same date even when the call
    // runs across midnight.
    const rtl::TDateTime agora = b.Clock();
    // Five digits and one check digit. Right0 turns an empty digit into "0", which keeps the six
    // columns filled.
    const QString agencia = cnab::Left0(Digits(c.Agencia()), 5) + Right0(c.AgenciaDigito, 1);
    const QString codigo = cnab::Left0(c.CodigoCedente, 6);

    // The widths add up to 240, so a field can only change size if a neighbour makes up for it.
    // The remittance number lands in columns 158 to 163, the place from which ReadReturnHeader240
    // takes the return's number.
    const QString arquivo =
        kBanco + QStringLiteral("0000") + QStringLiteral("0") + Blanks(9) + InscriptionKind(c) +
        cnab::Left0(Digits(c.CNPJCPF()), 14) + ZeroText(20) + agencia + codigo + ZeroText(7) + QStringLiteral("0") +
        cnab::Right(c.Nome, 30) + cnab::Right(QStringLiteral("CAIXA ECONOMICA FEDERAL"), 30) + Blanks(10) +
        QStringLiteral("1") + cnab::DDMMYYYY(agora) + cnab::HHMMSS(agora) +
        cnab::Left0(QString::number(numeroRemessa), 6) + cnab::Left0(QString::number(LayoutVersaoArquivo), 3) +
        ZeroText(5) + Blanks(20) +
        cnab::Right(b.Homologacao ? QStringLiteral("REMESSA-TESTE") : QStringLiteral("REMESSA-PRODUCAO"), 20) +
        Blanks(4) + Blanks(25);

    // Also 240 columns, but with other widths than the file header: the document takes 15 digits
    // instead of 14 and the remittance number 8 instead of 6. The creation date falls at column
    // 192 and the zeroed date at 200, where ReadReturn240 looks for its two dates.
    const QString lote =
        kBanco + QStringLiteral("0001") + QStringLiteral("1") + QStringLiteral("R") + QStringLiteral("01") +
        QStringLiteral("00") + cnab::Left0(QString::number(LayoutVersaoLote), 3) + Blanks(1) + InscriptionKind(c) +
        cnab::Left0(Digits(c.CNPJCPF()), 15) + codigo + ZeroText(14) + agencia + codigo + ZeroText(7) +
        QStringLiteral("0") + cnab::Right(c.Nome, 30) + Blanks(40) + Blanks(40) +
        cnab::Left0(QString::number(numeroRemessa), 8) + cnab::DDMMYYYY(agora) + ZeroText(8) + Blanks(33);
    return arquivo + cnab::kCrLf + lote;
}

QString TRvdBancoCaixa::WriteDetail240(const TRvdTitulo& t) const
{
    // The body advances the record counter as it goes, so a title that fails halfway would leave
    // it pointing at records that were not returned.
    try {
        const TRvdCedente& c = Boleto().Cedente();
        const QString movimento = OccurrenceTypeToRemittanceCode(t);
        const QString carteira = CarteiraCode(t);
        // A title without a number goes out with 15 zeros in segment P. Its carteira is still
        // checked by the line above, so an invalid one raises either way.
        const QString nossoNumero = rtl::Trim(t.NossoNumero()).isEmpty() ? QString() : FullNossoNumero(t);
        // Each segment takes the next number of the batch.
        auto inicio = [&](const char* segmento) {
            // The counter advances at the moment of the call, so segments must be built in the
            // order they are written and a call whose text is dropped would leave a gap. The
            // prefix fills columns 1 to 17, with the movement code in the last two.
            return kBanco + QStringLiteral("0001") + QStringLiteral("3") + cnab::Zeros(++QtdRegistrosLote, 5) +
                   QLatin1String(segmento) + Blanks(1) + movimento;
        };

        const bool temJuros = t.ValorMoraJuros > rtl::Currency();
        const QString dataJuros = temJuros && t.DataMoraJuros > 0 ? cnab::DDMMYYYY(t.DataMoraJuros) : kZeros8;
        // The title's own code wins, cut to one character. Without one, "1" goes with an interest
        // amount and "3" with none. A code of its own does not bring in an amount: date and value
        // stay zero unless ValorMoraJuros is positive.
        const QString codigoJuros = temJuros && t.CodigoMora().isEmpty() ? QStringLiteral("1")
                                    : t.CodigoMora().isEmpty()           ? QStringLiteral("3")
                                                                         : t.CodigoMora().left(1);
        const QString valorJuros = temJuros ? cnab::Money(t.ValorMoraJuros, 15) : ZeroText(15);

        // Either branch gives 24 characters (kind 1, date 8, amount 15), so the rest of segment P
        // stays aligned. Type 2 is written as "2" and other types as "1"; a discount without a
        // date keeps its amount and gets a zero date.
        QString desconto;
        if (t.ValorDesconto > rtl::Currency())
            desconto = (t.TipoDesconto == 2 ? QStringLiteral("2") : QStringLiteral("1")) +
                       (t.DataDesconto > 0 ? cnab::DDMMYYYY(t.DataDesconto) : kZeros8) +
                       cnab::Money(t.ValorDesconto, 15);
        else desconto = QStringLiteral("0") + kZeros8 + ZeroText(15);

        // PercentualMulta holds an amount or a percentage depending on MultaValorFixo, and the
        // first character says which. Without DataMulta the fine starts the day after the due
        // date: due on the 10th, it runs from the 11th.
        QString multa;
        if (t.PercentualMulta > 0)
            multa = (t.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2")) +
                    cnab::DDMMYYYY(t.DataMulta > 0 ? t.DataMulta : rtl::IncDay(rtl::DateOf(t.Vencimento()))) +
                    cnab::Scaled(t.PercentualMulta, 2, 15);
        else multa = QStringLiteral("0") + kZeros8 + ZeroText(15);

        // Both a date and a number of days are required. Five days give "105"; if either is
        // missing the field is "300".
        const QString protesto = t.DataProtesto > 0 && t.DiasDeProtesto > 0
                                     ? QStringLiteral("1") + cnab::Zeros(t.DiasDeProtesto, 2)
                                     : QStringLiteral("300");
        // A write-off date after the due date takes precedence over a protest. Written off 30 days
        // after it gives "1030"; a protest after it with no such write-off gives "2000"; neither
        // gives "1000".
        const bool baixaDepois = t.DataBaixa > 0 && After(t.DataBaixa, t.Vencimento());
        const QString baixa =
            (t.DataProtesto > 0 && After(t.DataProtesto, t.Vencimento()) && !baixaDepois ? QStringLiteral("2")
                                                                                         : QStringLiteral("1")) +
            (baixaDepois ? cnab::Zeros(DaysAfter(t.Vencimento(), t.DataBaixa), 3) : QStringLiteral("000"));

        // The carteira has its own field just before the number, which is why mid(2) removes it
        // from the full number. SeuNumero falls back to NumeroDocumento when empty, so the title
        // can still be identified by that field. The segment's widths add up to 240.
        const QString p = inicio("P") + cnab::Left0(Digits(c.Agencia()), 5) + Right0(c.AgenciaDigito, 1) +
                          cnab::Left0(c.CodigoCedente, 6) + ZeroText(11) + carteira +
                          (nossoNumero.isEmpty() ? ZeroText(15) : cnab::Left0(nossoNumero.mid(2), 15)) +
                          QStringLiteral("112") + IssueCode240(c.ResponEmissao) + cnab::Right(t.NumeroDocumento, 11) +
                          Blanks(4) + cnab::DDMMYYYY(t.Vencimento()) + cnab::Money(t.ValorDocumento(), 15) +
                          ZeroText(5) + QStringLiteral("0") + cnab::Right(cnab::KindCode240(t.EspecieDoc), 2) +
                          (t.Aceite == 0 ? QStringLiteral("A") : QStringLiteral("N")) +
                          cnab::DDMMYYYY(t.DataDocumento) + codigoJuros + dataJuros + valorJuros + desconto +
                          cnab::Money(t.ValorIOF, 15) + cnab::Money(t.ValorAbatimento, 15) +
                          cnab::Right(t.SeuNumero.isEmpty() ? t.NumeroDocumento : t.SeuNumero, 25) + protesto + baixa +
                          QStringLiteral("09") + ZeroText(10) + Blanks(1);

        const TRvdSacado& s = t.Sacado;
        const TRvdSacadoAvalista& a = s.SacadoAvalista;
        // The guarantor's name decides whether there is one: without a name the kind is "0".
        const QString avalista = a.NomeAvalista.isEmpty() ? QStringLiteral("0")
                                 : a.Pessoa == pJuridica  ? QStringLiteral("2")
                                                          : QStringLiteral("1");
        const QString q = inicio("Q") + (s.Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1")) +
                          cnab::Left0(Digits(s.CNPJCPF), 15) + cnab::Right(s.NomeSacado, 40) +
                          cnab::Right(Address240(s), 40) + cnab::Right(s.Bairro, 15) + cnab::Left0(Digits(s.CEP), 8) +
                          cnab::Right(s.Cidade, 15) + cnab::Right(s.UF, 2) + avalista +
                          cnab::Left0(Digits(a.CNPJCPF), 15) + cnab::Right(a.NomeAvalista, 40) +
                          (LayoutVersaoArquivo == 50 ? Blanks(3) : QStringLiteral("000")) + Blanks(20) + Blanks(8);

        // Written even when there is no fine, since the payer's e-mail also travels in this
        // segment.
        const QString r = inicio("R") + QStringLiteral("0") + ZeroText(8) + ZeroText(15) + QStringLiteral("0") +
                          ZeroText(8) + ZeroText(15) + multa + Blanks(10) + Blanks(40) + Blanks(40) +
                          cnab::Right(s.Email, 50) + Blanks(11);

        // The title's segments are returned as one text, joined by line breaks and without one at
        // the end. WriteTrailer240 counts titles by list entries, so they must stay together in
        // one entry.
        QString texto = p + cnab::kCrLf + q + cnab::kCrLf + r;
        const QStringList& m = t.Mensagem;
        if (!m.isEmpty()) {
            // Lines 1 and 2 go in a type-2 record; lines 3 to 7, when there are any, in a type-3
            // record after it.
            const QString linhas = m.size() == 1 ? m[0] : m[0] + QStringLiteral(" / ") + m[1];
            // The two messages share 140 columns, so a long first one pushes the second out of the
            // record.
            texto += cnab::kCrLf + inicio("S") + QStringLiteral("2") + QStringLiteral("00") + cnab::Right(linhas, 140) +
                     QStringLiteral("00") + Blanks(78);
            if (m.size() >= 3) {
                QString resto;
                // Messages 3 to 7 get 40 columns each, which makes up the record's 200; missing
                // ones are filled by the padding below, and an eighth or later message is not
                // sent.
                for (int i = 2; i < 7 && i < m.size(); ++i) resto += cnab::Right(m[i], 40);
                texto += cnab::kCrLf + inicio("S") + QStringLiteral("3") + cnab::Right(resto, 200) + Blanks(22);
            }
        }
        ValorTotalDocs += t.ValorDocumento();
        return texto;
    } catch (...) {
        // The remittance stops here; the next one starts its batch from nothing.
        QtdRegistrosLote = 0;
        ValorTotalDocs = rtl::Currency();
        // The original exception goes on to the caller, so an invalid carteira keeps its own
        // message.
        throw;
    }
}

QString TRvdBancoCaixa::WriteTrailer240(const QStringList& lines) const
{
    // Expects one entry with both headers followed by one entry per title: four entries mean three
    // titles, however many segments each has.
    const int titulos = int(lines.size()) - 1;
    // The counter holds only the titles' segments. The batch adds its own header and trailer (+2),
    // and the file trailer below also counts the file's header and trailer (+4). Three titles with
    // P, Q and R make 9 segments, so the two records show 11 and 13.
    const QString lote = kBanco + QStringLiteral("0001") + QStringLiteral("5") + Blanks(9) +
                         cnab::Zeros(QtdRegistrosLote + 2, 6) + cnab::Zeros(titulos, 6) +
                         cnab::Money(ValorTotalDocs, 17) + ZeroText(6) + ZeroText(17) + ZeroText(6) + ZeroText(17) +
                         Blanks(31) + Blanks(117);
    const QString arquivo = kBanco + QStringLiteral("9999") + QStringLiteral("9") + Blanks(9) +
                            QStringLiteral("000001") + cnab::Zeros(QtdRegistrosLote + 4, 6) + Blanks(6) + Blanks(205);
    // Must stay after both trailers are built, as they print these figures.
    QtdRegistrosLote = 0;
    ValorTotalDocs = rtl::Currency();
    return lote + cnab::kCrLf + arquivo;
}

// ---- CNAB 400 remittance -----------------------------------------------------------------------

void TRvdBancoCaixa::WriteHeader400(int numeroRemessa, QStringList& lines) const
{
    const TRvdBoleto& b = Boleto();
    const TRvdCedente& c = b.Cedente();
    // The sequence number is fixed at 000001, so this has to be the first record in the list.
    // Agency, issuer code, name, date and file number fall at columns 27, 31, 47, 95 and 390, the
    // same ones ReadReturnHeader400 reads.
    cnab::AppendRecord400(lines, QStringLiteral("01REMESSA01") + cnab::Right(QStringLiteral("COBRANCA"), 15) +
                                     rtl::RightStr(c.Agencia(), 4) + cnab::Left0(c.CodigoCedente, 6) + Blanks(10) +
                                     cnab::Right(c.Nome, 30) + kBanco +
                                     cnab::Right(QStringLiteral("C ECON FEDERAL"), 15) + cnab::DDMMYY(b.Clock()) +
                                     Blanks(289) + cnab::Zeros(numeroRemessa, 5) + QStringLiteral("000001"));
}

void TRvdBancoCaixa::WriteDetail400(const TRvdTitulo& t, QStringList& lines) const
{
    const TRvdCedente& c = Boleto().Cedente();
    const QString carteira = CarteiraCode(t);
    // Under carteira "11" the number is sent as zeros even if the title has one; the other
    // carteiras send the full number without its two-digit code.
    const QString nossoNumero =
        cnab::Left0((carteira == QLatin1String("11") ? ZeroText(20) : FullNossoNumero(t)).mid(2), 15);
    const bool temJuros = t.ValorMoraJuros > rtl::Currency();
    // A TDateTime counts days, so 0.00125 is 108 seconds: a date of zero, or within that distance
    // of it, counts as not set.
    const QString dataJuros = temJuros && t.DataMoraJuros >= 0.00125 ? cnab::DDMMYY(t.DataMoraJuros) : ZeroText(6);
    // A fine without a date takes the interest date, which may itself be zeros. This differs from
    // CNAB 240, where the fallback is the day after the due date.
    const QString dataMulta =
        t.PercentualMulta > 0 ? (t.DataMulta > 0 ? cnab::DDMMYY(t.DataMulta) : dataJuros) : ZeroText(6);
    // The fine in cents: a fixed amount as it stands, a percentage of the title's value.
    const double multa = t.MultaValorFixo ? t.PercentualMulta * 100 : t.PercentualMulta * t.ValorDocumento().ToDouble();
    // An agreement of seven or more characters, not counting outer blanks, opens the title record
    // with "7". The message record starts with "2" in both cases.
    const QString tipoRegistro = rtl::Trim(c.Convenio).size() > 6 ? QStringLiteral("7") : QStringLiteral("1");
    const QString movimento = MovementCode400(t.OcorrenciaOriginal.Tipo);
    // Decides both the first instruction and the number of days below, so the two cannot disagree.
    const bool protesta = t.DataProtesto > 0 && After(t.DataProtesto, t.Vencimento());
    // Written from the dates; the title's own instructions stay as they are.
    const QString instrucoes = (protesta ? QStringLiteral("01") : QStringLiteral("02")) + QStringLiteral("00");
    QString desconto, dataDesconto;
    if (t.ValorDesconto > rtl::Currency()) {
        // An unset date is zero and so falls before 2000-01-01; a discount without a usable date
        // is sent as "777777".
        dataDesconto = rtl::DateOf(t.DataDesconto) <= rtl::EncodeDate(2000, 1, 1) ? QStringLiteral("777777")
                                                                                  : cnab::DDMMYY(t.DataDesconto);
        // Types 1 to 6 go out as they are and others become "1", whereas segment P only tells type
        // 2 from the rest.
        desconto = t.TipoDesconto >= 1 && t.TipoDesconto <= 6 ? QString::number(t.TipoDesconto) : QStringLiteral("1");
    } else {
        dataDesconto = ZeroText(6);
        desconto = QStringLiteral("0");
    }
    // Here a protest comes before a write-off, the reverse of segment P. Due on the 10th and
    // protested on the 15th gives "05"; with neither date after the due date the field is "99".
    const QString dias = protesta ? cnab::Zeros(DaysAfter(t.Vencimento(), t.DataProtesto), 2)
                         : t.DataBaixa > 0 && After(t.DataBaixa, t.Vencimento())
                             ? cnab::Zeros(DaysAfter(t.Vencimento(), t.DataBaixa), 2)
                             : QStringLiteral("99");
    const QString inscricao = c.TipoInscricao() == pFisica ? QStringLiteral("01") : QStringLiteral("02");
    // The 26 columns after the record type, shared by the title record and its message record so
    // that both name the issuer identically.
    const QString empresa = inscricao + cnab::Left0(Digits(c.CNPJCPF()), 14) +
                            cnab::Left0(rtl::RightStr(Digits(c.Agencia()), 4), 4) +
                            cnab::Left0(Digits(c.CodigoCedente), 6);
    const TRvdSacado& s = t.Sacado;

    // The widths add up to 400. SeuNumero keeps only its digits, so "AB-12" is sent as "12" after
    // 23 blanks. The percentage fine needs no division by 100 because it is wanted in cents: 2% of
    // 150.00 is 2 * 150.00 = 300. With only the header in the list, this record is numbered
    // 000002.
    QString record =
        tipoRegistro + empresa + IssueCode400(c.ResponEmissao) + QStringLiteral("00") +
        LeftBlank(Digits(t.SeuNumero), 25) + carteira + nossoNumero + Blanks(3) + Blanks(1) + dataJuros + desconto +
        Blanks(22) + QStringLiteral("01") + movimento + cnab::Right(t.NumeroDocumento, 10) +
        cnab::DDMMYY(t.Vencimento()) + cnab::Money(t.ValorDocumento(), 13) + kBanco + QStringLiteral("00000") +
        KindCode400(t.EspecieDoc) + (t.Aceite == 0 ? QStringLiteral("A") : QStringLiteral("N")) +
        cnab::DDMMYY(t.DataDocumento) + instrucoes + cnab::Money(t.ValorMoraJuros, 13) + dataDesconto +
        cnab::Money(t.ValorDesconto, 13) + cnab::Money(t.ValorIOF, 13) + cnab::Money(t.ValorAbatimento, 13) +
        (s.Pessoa == pFisica ? QStringLiteral("01") : QStringLiteral("02")) + cnab::Left0(Digits(s.CNPJCPF), 14) +
        cnab::Right(s.NomeSacado, 40) + cnab::Right(Address400(s), 40) + cnab::Right(s.Bairro, 12) +
        cnab::Left0(Digits(s.CEP), 8) + cnab::Right(rtl::Trim(s.Cidade), 15) + cnab::Right(s.UF, 2) + dataMulta +
        cnab::Zeros(std::llround(multa), 10) + cnab::Right(s.NomeSacado, 22) + QStringLiteral("00") + dias +
        QStringLiteral("1") + cnab::Zeros(lines.size() + 1, 6);

    if (!t.Mensagem.isEmpty()) {
        QString mensagens;
        // The record has room for exactly six messages of 40 columns. value(i) gives an empty text
        // past the end of the list, so missing ones become blanks; a seventh is not sent here,
        // though segment S has room for it.
        for (int i = 0; i < 6; ++i) mensagens += cnab::Right(t.Mensagem.value(i), 40);
        // Repeats the issuer, carteira, number and movement of the title record at the same
        // columns, and takes the sequence number after it, because the list has not grown yet.
        record += cnab::kCrLf + QStringLiteral("2") + empresa + Blanks(4) + Blanks(25) + carteira + nossoNumero +
                  Blanks(33) + QStringLiteral("01") + movimento + Blanks(29) + kBanco + mensagens + Blanks(12) +
                  cnab::Zeros(lines.size() + 2, 6);
    }
    cnab::AppendRecord400(lines, record);
}

void TRvdBancoCaixa::WriteTrailer400(QStringList& lines) const
{
    // The sequence number is one more than the entries already in the list, so this must come
    // after the last title.
    cnab::AppendRecord400(lines, QStringLiteral("9") + Blanks(393) + cnab::Zeros(lines.size() + 1, 6));
}

// ---- Return files ------------------------------------------------------------------------------

namespace {

using leitura::ReadDate6;
using leitura::ReadDate8;

// Each code adds one entry to both lists, so a code and its text share an index. The title's
// occurrence type must already be set, because it selects the list of reasons.
void AddReason(const TRvdBancoClass& layout, TRvdTitulo& t, int code)
{
    // Zero stands for a blank or absent reason and adds nothing.
    if (code == 0) return;
    t.MotivoRejeicaoComando << cnab::Zeros(code, 2);
    t.DescricaoMotivoRejeicaoComando << layout.RejectionReasonDescription(t.OcorrenciaOriginal.Tipo, code);
}

// Puts the layout's own "nosso número" length back when a reading ends, however it ends.
class TTamanhoNossoNumero {
public:
    explicit TTamanhoNossoNumero(TRvdBanco& banco) : banco_(banco)
    {
        // The length is also set at the start, so a value left by earlier work on the same bank
        // object does not affect the reading.
        banco_.SetTamanhoMaximoNossoNum(TRvdBancoCaixa::kTamanhoNossoNumero);
    }
    ~TTamanhoNossoNumero() { banco_.SetTamanhoMaximoNossoNum(TRvdBancoCaixa::kTamanhoNossoNumero); }
    TTamanhoNossoNumero(const TTamanhoNossoNumero&) = delete;
    TTamanhoNossoNumero& operator=(const TTamanhoNossoNumero&) = delete;

private:
    // Only a reference: the bank object must outlive the guard.
    TRvdBanco& banco_;
};

// The issuer as the file names it; a blank value keeps the configured one, and so does a document
// that is not valid.
void TakeIssuer240(TRvdCedente& c, const QString& header, const QString& lote)
{
    const QString nome = cnab::Text(header, 73, 30);
    const QString agencia = cnab::Text(header, 53, 5);
    const QString conta = cnab::Text(header, 59, 5);
    const QString digito = cnab::Text(header, 64, 1);
    if (!nome.isEmpty()) c.Nome = nome;
    if (!agencia.isEmpty()) {
        c.SetAgencia(agencia);
        // The agency digit is not taken from the header; setting "0" keeps the configured digit
        // from staying next to a different agency.
        c.AgenciaDigito = QStringLiteral("0");
    }
    // Columns 59 to 64 serve as account and issuer code at once: "12345" and "6" give account
    // 12345-6 and code "123456".
    if (!conta.isEmpty()) {
        c.SetConta(conta);
        c.ContaDigito = digito;
        c.CodigoCedente = conta + digito;
    }
    // Anything but "1" is read as a company, including the empty text passed for a file without a
    // batch header; in that case the document is empty too and the function returns below.
    const TRvdPessoa kind = rtl::Copy(lote, 18, 1) == QLatin1String("1") ? pFisica : pJuridica;
    // The field is 15 digits wide and right-aligned, so a CPF is its last 11 columns, 23 to 33,
    // and a CNPJ its last 14.
    const QString documento = kind == pJuridica ? rtl::RightStr(rtl::Trim(rtl::Copy(lote, 19, 15)), 14)
                                                : rtl::RightStr(rtl::Trim(rtl::Copy(lote, 23, 11)), 11);
    if (rtl::StrToInt64Def(Digits(documento), 0) == 0) return;
    const TRvdPessoa before = c.TipoInscricao();
    // The kind changes before the document is set and goes back if the document is refused, so the
    // configured pair stays together.
    c.SetTipoInscricao(kind);
    try {
        c.SetCNPJCPF(Digits(documento));
    } catch (const rtl::Exception&) {
        c.SetTipoInscricao(before);
    }
}

} // namespace

TRvdRetorno400 TRvdBancoCaixa::ReturnLayout400() const
{
    TRvdRetorno400 l;
    l.Lido = true;
    // Positions are a column counted from 1 and a length. These and the dates below repeat columns
    // used by ReadReturnHeader400 and ReadReturnDetail400, so they must change together.
    l.Header.Agencia = {27, 4};
    l.Header.CodigoEmpresa = {31, 6};
    l.Detalhe.Documento = {4, 14};
    l.TiposTitulo = QStringLiteral("17");
    l.DataOcorrencia = {111, 6};
    l.DataCredito = {294, 6};
    return l;
}

TRvdRetorno240 TRvdBancoCaixa::ReturnLayout240() const
{
    TRvdRetorno240 l;
    l.Lido = true;
    l.Header = {{19, 14}, {53, 5}, {}, {}, {59, 6}, {}};
    l.Lote = {{19, 15}, {54, 5}, {}, {}, {34, 6}, {}};
    l.SegmentoT = {{}, {18, 5}, {}, {}, {24, 6}, {}};
    // Segment W is left out of the general reading because ReadReturn240 handles it in its own
    // pass.
    l.SegmentosIgnorados = QStringLiteral("W");
    l.SegmentoUSemTituloIgnorado = true;
    return l;
}

void TRvdBancoCaixa::ReadReturn400(const QStringList& lines)
{
    // The guard needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, before the reading starts.
    const TTamanhoNossoNumero tamanho(*RvdBanco());
    TRvdBancoClass::ReadReturn400(lines);
}

void TRvdBancoCaixa::ReadReturn240(const QStringList& lines)
{
    const TTamanhoNossoNumero tamanho(*RvdBanco());
    // The batch header's dates are read first, so that a bad one refuses the file before anything
    // changes; a file without batches has none.
    const QString lote = lines.value(1);
    // value(1) is an empty text when the file has fewer than two lines, so this test is also false
    // for an empty list.
    const bool temLote = rtl::Copy(lote, 8, 1) == QLatin1String("1");
    const rtl::TDateTime dataArquivo = temLote ? ReadDate8(lote, 2, 192) : 0;
    const rtl::TDateTime dataCredito = temLote ? ReadDate8(lote, 2, 200) : 0;
    TRvdBancoClass::ReadReturn240(lines);

    TRvdBoleto& b = Boleto();
    // Assigned only after the base reading has returned, so a failure there leaves the two dates
    // as they were.
    b.DataArquivo = dataArquivo;
    b.DataCreditoLanc = dataCredito;
    if (b.LeCedenteRetorno) TakeIssuer240(b.Cedente(), lines.value(0), temLote ? lote : QString());
    // Pairs segments with titles by position: the n-th segment T belongs to the n-th entry of
    // ListadeBoletos. This holds only while the base reading adds one title per segment T, in file
    // order, to a list that starts empty.
    int titulo = -1;
    // The first line is the file header and the last its trailer, so neither is examined.
    for (int i = 1; i < int(lines.size()) - 1; ++i) {
        const QString& line = lines[i];
        if (rtl::Copy(line, 8, 1) != QLatin1String("3")) continue;
        const QString segmento = rtl::Copy(line, 14, 1);
        if (segmento == QLatin1String("T")) {
            // A segment W belongs to the latest T before it; one that comes before the first T is
            // ignored.
            ++titulo;
        } else if (segmento == QLatin1String("W") && titulo >= 0) {
            TRvdTitulo& t = *b.ListadeBoletos()[titulo];
            const QString motivo = rtl::Copy(line, 29, 2);
            // The reason is looked up under the movement code of the W line itself, not under the
            // occurrence already stored in the title.
            const TRvdTipoOcorrencia tipo = OccurrenceCodeToType(rtl::StrToIntDef(rtl::Copy(line, 16, 2), 0));
            t.MotivoRejeicaoComando << motivo;
            // A reason that is not a number is still shown, as an unknown one.
            t.DescricaoMotivoRejeicaoComando
                << (motivo.size() == 2 && rvd::StrIsNumber(motivo) ? RejectionReasonDescription(tipo, motivo.toInt())
                                                                   : TRvdTabelaBanco::OutrosMotivos(motivo));
        }
    }
}

void TRvdBancoCaixa::ReadReturnHeader400(const QString& header, const QString&)
{
    TRvdBoleto& b = Boleto();
    // Number and date are taken in any case; only the issuer's data depends on LeCedenteRetorno.
    b.NumeroArquivo = int(cnab::Integer(header, 1, 390, 5));
    b.DataArquivo = ReadDate6(header, 1, 95);
    if (!b.LeCedenteRetorno) return;
    TRvdCedente& c = b.Cedente();
    const QString nome = cnab::Text(header, 47, 30);
    const QString agencia = cnab::Text(header, 27, 4);
    const QString codigo = cnab::Text(header, 31, 6);
    // A blank field keeps the configured value instead of erasing it.
    if (!nome.isEmpty()) c.Nome = nome;
    if (!agencia.isEmpty()) c.SetAgencia(agencia);
    if (!codigo.isEmpty()) c.CodigoCedente = codigo;
}

void TRvdBancoCaixa::ReadReturnDetail400(const QString& line, int n, TRvdTitulo& t)
{
    t.SeuNumero = cnab::Text(line, 32, 25);
    t.NumeroDocumento = cnab::Text(line, 117, 10);
    t.OcorrenciaOriginal.Tipo = OccurrenceCodeToType(int(cnab::Integer(line, n, 109, 2)));
    t.DataOcorrencia = ReadDate6(line, n, 111);
    t.SetVencimento(ReadDate6(line, n, 147));
    t.SetValorDocumento(cnab::Money(line, n, 153, 13));
    // The six amounts from IOF to other credits are adjacent 13-column fields, from column 215 to
    // 292. The collection expense stands apart, at 176.
    t.ValorIOF = cnab::Money(line, n, 215, 13);
    t.ValorAbatimento = cnab::Money(line, n, 228, 13);
    t.ValorDesconto = cnab::Money(line, n, 241, 13);
    t.ValorRecebido = cnab::Money(line, n, 254, 13);
    t.ValorMoraJuros = cnab::Money(line, n, 267, 13);
    t.ValorOutrosCreditos = cnab::Money(line, n, 280, 13);
    t.ValorDespesaCobranca = cnab::Money(line, n, 176, 13);
    t.SetCarteira(cnab::Text(line, 57, 2));
    t.SetNossoNumero(cnab::DigitsField(line, n, 59, 15, QStringLiteral("nosso número")));
    t.DataCredito = ReadDate6(line, n, 294);
    // Only a refused title takes its reason from columns 80 and 81. The occurrence type has to be
    // set first, both for this test and for the text AddReason looks up.
    if (t.OcorrenciaOriginal.Tipo == QStringLiteral("Retorno Registro Recusado"))
        AddReason(*this, t, int(cnab::Integer(line, n, 80, 2)));
}

void TRvdBancoCaixa::ReadReturnHeader240(const QString& header)
{
    // Only the number is taken here. The dates and the issuer's document are in the batch header,
    // so ReadReturn240 takes them once it has both lines.
    Boleto().NumeroArquivo = int(cnab::Integer(header, 1, 158, 6));
}

void TRvdBancoCaixa::ReadReturnSegment240(QChar segmento, const QString& line, int n, TRvdTitulo& t)
{
    // Segment T identifies the title, its payer and its occurrence; what is left after this branch
    // is read as segment U, with the amounts and their dates.
    if (segmento == QLatin1Char('T')) {
        t.SeuNumero = cnab::Text(line, 106, 25);
        t.NumeroDocumento = cnab::Text(line, 59, 11);
        const int ocorrencia = int(cnab::Integer(line, n, 16, 2));
        t.OcorrenciaOriginal.Tipo = OccurrenceCodeToType(ocorrencia);
        const QString pessoa = rtl::Copy(line, 133, 1);
        // Another character leaves the payer's kind as it was.
        if (pessoa == QLatin1String("0")) t.Sacado.Pessoa = pOutras;
        else if (pessoa == QLatin1String("1")) t.Sacado.Pessoa = pFisica;
        else if (pessoa == QLatin1String("2")) t.Sacado.Pessoa = pJuridica;
        t.Sacado.CNPJCPF = cnab::Text(line, 134, 15);
        t.Sacado.NomeSacado = cnab::Text(line, 149, 40);
        t.SetVencimento(ReadDate8(line, n, 74));
        t.SetValorDocumento(cnab::Money(line, n, 82, 15));
        t.ValorDespesaCobranca = cnab::Money(line, n, 199, 15);
        t.SetNossoNumero(cnab::DigitsField(line, n, 42, 15, QStringLiteral("nosso número")));
        t.SetCarteira(cnab::Text(line, 40, 2));
        // Columns 214 and 215 change meaning with the occurrence: for 6, 9 and 17 they tell how
        // the title was settled, and for 2, 3, 26 and 30 they hold a reason. The two groups must
        // not overlap, or one value would be read both ways.
        if (ocorrencia == 6 || ocorrencia == 9 || ocorrencia == 17) {
            t.CodigoLiquidacao = rtl::Copy(line, 214, 2);
            t.DescricaoLiquidacao = CodigoLiquidacaoDescription(rtl::StrToIntDef(t.CodigoLiquidacao, 0));
            const int forma = rtl::StrToIntDef(rtl::Copy(line, 216, 2), 0);
            t.Liquidacao.FormaPagto = forma == 1   ? QStringLiteral("Dinheiro")
                                      : forma == 2 ? QStringLiteral("Cheque")
                                                   : QString();
        }
        if (ocorrencia == 2 || ocorrencia == 3 || ocorrencia == 26 || ocorrencia == 30)
            AddReason(*this, t, rtl::StrToIntDef(rtl::Copy(line, 214, 2), 0));
        const int banco = rtl::StrToIntDef(rtl::Copy(line, 97, 3), -1);
        // Bank zero is taken as Caixa itself, while text that is not a number stays -1, so the two
        // cases can be told apart.
        t.Liquidacao.Banco = banco == 0 ? Numero : banco;
        t.Liquidacao.Agencia = rtl::Copy(line, 100, 5);
        t.Liquidacao.Origem.clear();
        return;
    }
    leitura::ReadSegmentUAmounts(line, n, t);
    t.DataOcorrencia = ReadDate8(line, n, 138);
    t.DataCredito = ReadDate8(line, n, 146);
}

} // namespace rvd
