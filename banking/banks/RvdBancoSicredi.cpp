/*
 * Writes the remittance files of bank 748 in the CNAB 400 and CNAB 240 layouts, builds its check
 * digits and bar code, and reads the bank's returns into titles. The number formatted with its
 * digit feeds the bar code and both layouts, so a change to it reaches every one of them. Writers
 * run header, details, trailer, because record numbers and totals come from the lines gathered so
 * far. Return reading checks bank and issuer, lets the base class walk the lines, and gets called
 * back for header and details. During a return the bank's number limit goes from 8 to 9 digits,
 * then back.
 */
#include "banking/banks/RvdBancoSicredi.h"

#include "banking/RvdCnab.h"
#include "banking/banks/RvdLeituraRetorno.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/win/Paths.h"

#include <QScopeGuard>

#include <cmath>
#include <optional>

namespace rvd {

using cnab::Blanks;
using cnab::DaysAfter;
using cnab::ZeroText;

namespace {

// Right-aligned digits padded on the right with "0", cut to the first n.
QString Right0(const QString& text, int n)
{
    // The first n characters stay, so "12" in four columns gives "1200". In the segment P this
    // keeps the title's number at the left of its field, where the segment T of a return is read.
    if (text.size() >= n) return text.left(n);
    return text + ZeroText(n - text.size());
}

// Pads on the left with blanks, so "12" in four columns gives two blanks and "12". Longer text
// loses its end, which keeps the record's width.
QString LeftBlank(const QString& text, int n)
{
    if (text.size() >= n) return text.left(n);
    return Blanks(n - text.size()) + text;
}

// Weights 2 to 9 from the right over every character (a non-digit counts as 0); 11 minus the
// remainder, 0 for a remainder of 0 or 1.
QString Modulo11(const QString& text)
{
    int soma = 0;
    // Worked example: "123" sums 3*2 + 2*3 + 1*4 = 16, the remainder by 11 is 5 and the digit is
    // 6. After weight 9 the count goes back to 2.
    int peso = 2;
    for (int i = text.size() - 1; i >= 0; --i) {
        const QChar ch = text.at(i);
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) soma += (ch.unicode() - '0') * peso;
        // The weight moves on for a non-digit too, so a stray separator would change the weight of
        // the digits to its left. Callers pass text without separators.
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return QString::number(r <= 1 ? 0 : 11 - r);
}

QString YearOf(const TRvdTitulo& t) { return rtl::FormatDateTime(QStringLiteral("yy"), t.DataDocumento); }

// The last five characters, whether the number holds eight digits or the nine of a return, so the
// two lengths yield different sequences for one title.
QString Sequence(const TRvdTitulo& t) { return t.NossoNumero().right(5); }

QString Plain(const QString& text) { return cnab::StripAccents(text); }

// A year of two digits cannot tell centuries apart, so dates before 2000, the zero of an unset
// date included, are written as six zeros.
QString Ddmmyy2000(rtl::TDateTime date)
{
    return date < rtl::EncodeDate(2000, 1, 1) ? QStringLiteral("000000") : cnab::DDMMYY(date);
}

// "A" registered (Modalidade empty, "1" or not a number), "C" otherwise.
bool Registered(const TRvdCedente& c) { return rtl::StrToIntDef(rtl::Trim(c.Modalidade), 1) == 1; }

// Instruction "06" and its days when the date is at least three days after the due date.
QString DaysInstruction(const TRvdTitulo& t, rtl::TDateTime data)
{
    // Whole days are compared, so the time of day plays no part. Two days after the due date gives
    // "0000"; three days after is the first date that yields "06" with a count.
    if (data > 0 && rtl::DateOf(t.Vencimento()) + 3 <= rtl::DateOf(data))
        return QStringLiteral("06") + cnab::Zeros(DaysAfter(t.Vencimento(), data), 2);
    return QStringLiteral("0000");
}

// Translates the title's kind into the layout's single letter. A kind outside the list, "DM" for
// one, gets "A", the same letter as "DMI". ReadReturnDetail400 holds the reverse table, so a new
// letter belongs in both.
QString KindLetter400(const QString& especie)
{
    static const QList<std::pair<QString, QString>> letras = {
        {QStringLiteral("DMI"), QStringLiteral("A")}, {QStringLiteral("DR"), QStringLiteral("B")},
        {QStringLiteral("NP"), QStringLiteral("C")},  {QStringLiteral("NR"), QStringLiteral("D")},
        {QStringLiteral("NS"), QStringLiteral("E")},  {QStringLiteral("RC"), QStringLiteral("G")},
        {QStringLiteral("LC"), QStringLiteral("H")},  {QStringLiteral("ND"), QStringLiteral("I")},
        {QStringLiteral("DSI"), QStringLiteral("J")}, {QStringLiteral("OS"), QStringLiteral("K")}};
    for (const auto& [kind, letra] : letras)
        if (kind == especie) return letra;
    return QStringLiteral("A");
}

// The caller chooses the digit for a person of neither kind: the issuer and the payer use "9", the
// guarantor "0".
QString InscriptionKind(TRvdPessoa p, const char* outra)
{
    return p == pFisica ? QStringLiteral("1") : p == pJuridica ? QStringLiteral("2") : QString::fromLatin1(outra);
}

// An empty part keeps its comma: "Rua A", "" and "Centro" give "Rua A,,Centro". Accents go after
// the joining, and the caller cuts the result to its field.
QString Joined(const QStringList& parts) { return Plain(parts.join(QLatin1Char(','))); }

// The date a discount holds until, none without a discount.
QString DiscountDate(rtl::Currency valor, rtl::TDateTime data)
{
    // Either a zero amount or a missing date blanks the field with zeros, so a date never goes out
    // without its discount.
    return valor == rtl::Currency() || data <= 0 ? ZeroText(8) : cnab::DDMMYYYY(data);
}

} // namespace

TRvdBancoSicredi::TRvdBancoSicredi(TRvdBanco* banco) : TRvdBancoTabelado(banco)
{
    Digito = 10;
    Nome = QStringLiteral("Sicredi");
    Numero = 748;
    // Eight is two digits of year, one generation code and five of sequence. The return methods
    // raise it to nine for the check digit and put this value back, so a change here must be made
    // there too.
    TamanhoMaximoNossoNum = 8;
    TamanhoAgencia = 4;
    TamanhoConta = 5;
    TamanhoCarteira = 1;
    CodigosMoraAceitos = QStringLiteral("AB012");
    CodigosGeracaoAceitos = QStringLiteral("23456789");
    // Both versions are written with three digits in the CNAB 240 headers, as "081" and "040".
    LayoutVersaoArquivo = 81;
    LayoutVersaoLote = 40;
}

QString TRvdBancoSicredi::DefaultPaymentPlace() const
{
    return QStringLiteral("Pagável preferencialmente nas cooperativas de crédito do %1").arg(Nome);
}

QString TRvdBancoSicredi::NossoNumeroCheckDigit(const TRvdTitulo& t) const
{
    const TRvdCedente& c = Boleto().Cedente();
    // Branch 0100, digit 02, issuer 12345, year 07, code 2 and sequence 00004 make
    // "0100021234507200004". Its weighted sum is 145, the remainder 2 and the digit 9. The inner
    // parts are padded because a missing zero would shift the digits to its left to other weights.
    return Modulo11(c.Agencia() + cnab::Left0(c.AgenciaDigito, 2) + cnab::Left0(c.CodigoCedente, 5) + YearOf(t) +
                    t.CodigoGeracao() + Sequence(t));
}

QString TRvdBancoSicredi::FormatNossoNumeroField(const TRvdTitulo& t) const
{
    // The example of the check digit prints as "07/200004-9". The bar code and the remittances
    // strip the separators and rely on nine digits being left, so extra digits in this text would
    // break their fields.
    return YearOf(t) + QLatin1Char('/') + t.CodigoGeracao() + Sequence(t) + QLatin1Char('-') + NossoNumeroCheckDigit(t);
}

QString TRvdBancoSicredi::FormatIssuerCodeField(const TRvdTitulo&) const
{
    const TRvdCedente& c = Boleto().Cedente();
    return c.Agencia() + QLatin1Char('.') + cnab::Left0(c.AgenciaDigito, 2) + QLatin1Char('.') +
           cnab::Left0(c.CodigoCedente, 5);
}

QString TRvdBancoSicredi::DiscountKindCode(int kind) const
{
    const QString base = TRvdBancoClass::DiscountKindCode(kind);
    // The letters follow the layout set on the boleto, not the method that asks. WriteDetail400
    // therefore needs LayoutRemessa to be c400, or the base's code would land in its one-column
    // field.
    if (Boleto().LayoutRemessa != c400) return base;
    return (kind == 2 || kind == 5 || kind == 6) ? QStringLiteral("B") : QStringLiteral("A");
}

// Where CNAB 400 has "01" and CNAB 240 a code of its own, the change is told apart only in the
// latter: granting a discount is "01" in one and "07" in the other. A type outside the table gives
// "01" in both.
QString TRvdBancoSicredi::MovementCode(const TRvdTipoOcorrencia& tipo, TRvdLayoutRemessa layout)
{
    struct Linha {
        const char* tipo;
        const char* c400;
        const char* c240;
    };
    static const Linha tabela[] = {
        {"Remessa Baixar", "02", "02"},
        {"Remessa Conceder Abatimento", "04", "04"},
        {"Remessa Cancelar Abatimento", "05", "05"},
        {"Remessa Conceder Desconto", "01", "07"},
        {"Remessa Cancelar Desconto", "01", "08"},
        {"Remessa Alterar Vencimento", "06", "06"},
        {"Remessa Protestar", "09", "09"},
        {"Remessa Cancelar Instrucao Protesto Baixa", "18", "10"},
        {"Remessa Cancelar Instrucao Protesto", "19", "11"},
        {"Remessa Dispensar Juros", "01", "13"},
        {"Remessa Outras Ocorrencias", "31", "31"},
        {"Remessa Negativacao Serasa", "45", "45"},
        {"Remessa Excluir Negativacao Serasa", "75", "75"},
        {"Remessa Alterar Juros e Mora", "01", "12"},
        {"Remessa Alterar Valor/Data de Desconto", "01", "16"},
        {"Remessa Não Conceder Desconto", "01", "17"},
        {"Remessa Excluir Negativacao Serasa e Baixar", "76", "76"},
    };
    // The names are read as UTF-8 because one of them has an accent. Any layout other than c240
    // takes the CNAB 400 column.
    for (const Linha& l : tabela)
        if (tipo == QString::fromUtf8(l.tipo)) return QString::fromLatin1(layout == c240 ? l.c240 : l.c400);
    return QStringLiteral("01");
}

QString TRvdBancoSicredi::OccurrenceTypeToRemittanceCode(const TRvdTitulo& titulo) const
{
    return MovementCode(titulo.OcorrenciaOriginal.Tipo, Boleto().LayoutRemessa);
}

// ---- Code tables -------------------------------------------------------------------------------

const TRvdTabelaBanco& TRvdBancoSicredi::Tabelas()
{
    // Built at the first call and shared by all instances; the language runs the construction once
    // even when two threads arrive together. The order of the paths matters: the general table,
    // then CNAB 400, then CNAB 240.
    static const TRvdTabelaBanco tabelas(QStringLiteral(":/banking/Sicredi.txt"),
                                         QStringLiteral(":/banking/Sicredi400.txt"),
                                         QStringLiteral(":/banking/Sicredi240.txt"));
    return tabelas;
}

TRvdTipoOcorrencia TRvdBancoSicredi::OccurrenceCodeToType(int code) const
{
    // Both layouts return 10 for a write-off the cooperative ordered; only CNAB 400 has its text.
    if (code == 10) return TRvdTipoOcorrencia(QStringLiteral("Retorno Baixado InstAgencia"));
    // Code 10 never gets this far, so an entry for it in the tables has no effect on the type.
    return TRvdBancoTabelado::OccurrenceCodeToType(code);
}

QString TRvdBancoSicredi::OccurrenceTypeToCode(const TRvdTipoOcorrencia& tipo) const
{
    // Answered before the base is asked, so this type is "09" whatever the tables list for it.
    if (tipo == QStringLiteral("Retorno Baixado")) return QStringLiteral("09");
    return TRvdBancoTabelado::OccurrenceTypeToCode(tipo);
}

namespace {

// The reasons a layout part lists for a type; none when it has no section for the type.
std::optional<QList<TRvdTabelaBanco::TMotivo>> Secao(const TRvdTabelaBanco::TParte& parte, const QString& tipo)
{
    // A section that exists but is empty differs from a missing one: Motivo400 answers "Outros
    // Motivos" for the first and "Motivos não identificados" for the second.
    for (const auto& [t, motivos] : parte.motivos)
        if (t == tipo) return motivos;
    return std::nullopt;
}

// The text of a code: the code's text first, then the code as a number.
std::optional<QString> Procura(const QList<TRvdTabelaBanco::TMotivo>& motivos, const QString& codigo)
{
    // The exact pass goes first so that a code written just as the table has it wins over another
    // of the same value.
    for (const TRvdTabelaBanco::TMotivo& m : motivos)
        if (m.codigo == codigo) return m.texto;
    if (!rvd::StrIsNumber(codigo)) return std::nullopt;
    // Here "1" finds "01". Both sides must be numbers, since toInt gives 0 for a text such as "A1"
    // and it would then match "00".
    for (const TRvdTabelaBanco::TMotivo& m : motivos)
        if (rvd::StrIsNumber(m.codigo) && m.codigo.toInt() == codigo.toInt()) return m.texto;
    return std::nullopt;
}

QString Padded(const QString& codigo) { return cnab::Left0(codigo, 2); }

// Three outcomes: the table's text, "Motivos não identificados" when the type has no section, and
// "Outros Motivos" when the section lacks the code. The tests below move some unlisted codes from
// the third outcome to the second.
QString Motivo400(const TRvdTipoOcorrencia& tipo, const QString& codigo)
{
    const TRvdTabelaBanco::TParte& parte = TRvdBancoSicredi::Tabelas().Parte(c400);
    const auto motivos = Secao(parte, tipo.Descricao());
    const QString naoIdentificados = Padded(codigo) + QStringLiteral(" - Motivos não identificados");
    if (!motivos) return naoIdentificados;
    if (const auto texto = Procura(*motivos, codigo)) return *texto;
    // An unlisted code of these two types counts as unidentified, even when it is a number.
    if (tipo == QStringLiteral("Retorno Entrada de Negativação Rejeitada") ||
        tipo == QStringLiteral("Retorno Exlusão de Negativação Rejeitada"))
        return naoIdentificados;
    // For a refused instruction an unlisted "A5" gives "A5 - Motivos não identificados", while an
    // unlisted 77 goes on to "77 - Outros Motivos".
    if (tipo == QStringLiteral("Retorno Instrucao Rejeitada") && !rvd::StrIsNumber(codigo)) return naoIdentificados;
    // A blank or a letter where the bank writes numbers reads as any code it does not list.
    return Padded(codigo) + QStringLiteral(" - Outros Motivos");
}

// Unlike Motivo400, this does not look for the type's own section. Types are put in groups that
// share a list, and a type outside the groups gets "Outros motivos" with its code and no lookup.
QString Motivo240(const TRvdTipoOcorrencia& tipo, const QString& codigo)
{
    const TRvdTabelaBanco::TParte& parte = TRvdBancoSicredi::Tabelas().Parte(c240);
    const QString outros = Padded(codigo) + QStringLiteral(" - Outros motivos");
    // A missing section becomes an empty list, so the lookup finds nothing and the caller's
    // fallback text applies.
    const auto lista = [&](const char* nome) {
        return Secao(parte, QString::fromUtf8(nome)).value_or(QList<TRvdTabelaBanco::TMotivo>());
    };
    static const QStringList rejeicoes = {
        QStringLiteral("Retorno Alteracao Dados Rejeitados"), QStringLiteral("Retorno Instrucao Rejeitada"),
        QStringLiteral("Retorno Registro Confirmado"), QStringLiteral("Retorno Registro Recusado")};
    static const QStringList liquidacoes = {QStringLiteral("Retorno Baixado"), QStringLiteral("Retorno Liquidado"),
                                            QStringLiteral("Retorno Liquidado Apos Baixa Ou Nao Registro")};
    if (rejeicoes.contains(tipo.Descricao())) {
        // All four rejection types read the list of "Retorno Registro Recusado". An unlisted
        // number gets "Outros motivos", an unlisted letter an empty text.
        if (const auto texto = Procura(lista("Retorno Registro Recusado"), codigo)) return *texto;
        // The rejections name their other letters nothing.
        return rtl::StrToIntDef(rtl::Trim(codigo), -1) >= 0 ? outros : QString();
    }
    if (liquidacoes.contains(tipo.Descricao())) {
        // A write-off tries its own list first and then the settlement list, so a code present in
        // both takes the write-off's text. Settlements go straight to the second list.
        if (tipo == QStringLiteral("Retorno Baixado"))
            if (const auto texto = Procura(lista("Retorno Baixado"), codigo)) return *texto;
        return Procura(lista("Retorno Liquidado"), codigo).value_or(outros);
    }
    if (tipo == QStringLiteral("Retorno Debito Tarifas"))
        return Procura(lista("Retorno Debito Tarifas"), codigo).value_or(outros);
    return outros;
}

} // namespace

QString TRvdBancoSicredi::RejectionReasonDescriptionText(const TRvdTipoOcorrencia& tipo, const QString& code) const
{
    // The layout set on the boleto picks the table, so it must match the file being read; the same
    // code can have another text in the other layout.
    return Boleto().LayoutRemessa == c240 ? Motivo240(tipo, code) : Motivo400(tipo, code);
}

QString TRvdBancoSicredi::BuildBarcode(const TRvdTitulo& t) const
{
    const TRvdCedente& c = Boleto().Cedente();
    const QString modalidade = rtl::Trim(c.Modalidade);
    // These parts add up to 24 digits: 1 + 1 + 9 + 4 + 2 + 5 + 2. The nine are the formatted
    // number without its separators, check digit included. An empty Modalidade counts as "1".
    QString livre = (modalidade.isEmpty() ? QStringLiteral("1") : modalidade.left(1)) + QStringLiteral("1") +
                    rvd::OnlyNumber(FormatNossoNumeroField(t)) + cnab::Left0(rvd::OnlyNumber(c.Agencia()), 4) +
                    cnab::Left0(c.AgenciaDigito, 2) + cnab::Left0(rvd::OnlyNumber(c.CodigoCedente), 5) +
                    QStringLiteral("10");
    // The digit is computed over the 24 before it joins them, making 25. With the numbers of the
    // check digit example, "110720000490100021234510" sums 270, the remainder is 6 and the digit
    // 5.
    livre += Modulo11(livre);
    return AssembleBarcode(t, livre);
}

QString TRvdBancoSicredi::RemittanceFileName() const
{
    const TRvdBoleto& b = Boleto();
    // A name set by the caller is taken as it is, without looking for an existing file.
    if (!b.NomeArqRemessa.isEmpty()) return b.RemittanceFolderFile(b.NomeArqRemessa);
    const rtl::TDateTime hoje = b.Clock();
    const int mes = rtl::FormatDateTime(QStringLiteral("m"), hoje).toInt();
    // The month takes one character: 1 to 9 as digits, then O, N and D for 10, 11 and 12. Issuer
    // 12345 on 5 October gives the stem "12345O05".
    const QString letraMes = mes <= 9 ? QString::number(mes) : QStringLiteral("OND").mid(mes - 10, 1);
    const QString stem = b.Cedente().CodigoCedente.left(5) + letraMes + rtl::FormatDateTime(QStringLiteral("dd"), hoje);
    // Ten candidates in order: .crm, .rm2 to .rm9, and .rm0 as the tenth. No extension .rm1 is
    // used.
    QStringList nomes{stem + QStringLiteral(".crm")};
    for (int n = 2; n <= 9; ++n) nomes << stem + QStringLiteral(".rm") + QString::number(n);
    nomes << stem + QStringLiteral(".rm0");
    for (const QString& nome : nomes) {
        const QString full = b.RemittanceFolderFile(nome);
        // The first name not yet on disk wins. Nothing is created here, so a second call before
        // the file is written returns the same name.
        if (!win::FileExists(full)) return full;
    }
    // Reached when all ten names of the day exist; an earlier file is never chosen for
    // overwriting.
    throw rtl::Exception(QStringLiteral("Número máximo de 10 arquivos de remessa alcançado"));
}

// ---- CNAB 400 ----------------------------------------------------------------------------------

void TRvdBancoSicredi::WriteHeader400(int numeroRemessa, QStringList& lines) const
{
    const TRvdBoleto& b = Boleto();
    const TRvdCedente& c = b.Cedente();
    // The widths add up to 400 columns. Bank, issuer code, document, date and file number stand at
    // columns 77, 27, 32, 95 and 111, where the return header is read too. The sequence is fixed
    // at 000001, so this must be the first record in the list.
    const QString record =
        QStringLiteral("01REMESSA01") + cnab::Right(QStringLiteral("COBRANCA"), 15) + cnab::Left0(c.CodigoCedente, 5) +
        cnab::Left0(rvd::OnlyNumber(c.CNPJCPF()), 14) + Blanks(31) + QStringLiteral("748") +
        cnab::Right(QStringLiteral("SICREDI"), 15) + rtl::FormatDateTime(QStringLiteral("yyyymmdd"), b.Clock()) +
        Blanks(8) + cnab::Zeros(numeroRemessa, 7) + Blanks(273) + QStringLiteral("2.00") + QStringLiteral("000001");
    cnab::AppendRecord400(lines, record);
}

void TRvdBancoSicredi::WriteDetail400(const TRvdTitulo& titulo, QStringList& lines) const
{
    const TRvdBoleto& b = Boleto();
    const TRvdCedente& c = b.Cedente();
    const TRvdTitulo& t = titulo;
    // Checked before anything is appended, so a refused title leaves the list of lines as it was.
    if (t.ListaAuxiliar1.size() > kMaxLinhasInformativas)
        throw rtl::Exception(QStringLiteral("Sicredi aceita no máximo 8 linhas informativas por título. Título ") +
                             t.NumeroDocumento + QStringLiteral("."));
    // The layout knows interest codes "A" and "B" only; the title keeps its own.
    const QString mora = t.CodigoMora() == QLatin1String("A") || t.CodigoMora() == QLatin1String("B")
                             ? t.CodigoMora()
                             : QStringLiteral("A");

    // This flag picks one of two forms of the same record. Many fields below are filled in the
    // registered form and blank in the other.
    const bool a = Registered(c);
    // The bank prints unless the issuer issues its own and the title's BancoEmite is zero as well.
    const bool bancoImprime = c.ResponEmissao != tbCliEmite || t.BancoEmite != 0;
    const bool carne = t.TipoImpressao == 0;
    const QString nosso = cnab::Left0(rvd::OnlyNumber(FormatNossoNumeroField(t)), 9);
    // The length decides the kind written below: up to 11 digits, an empty document included,
    // gives "1", more gives "2".
    const QString sacadoDoc = rvd::OnlyNumber(t.Sacado.CNPJCPF);
    const TRvdSacado& s = t.Sacado;
    const TRvdSacadoAvalista& av = s.SacadoAvalista;
    const QString hoje = rtl::FormatDateTime(QStringLiteral("yyyymmdd"), b.Clock());

    // Both forms must fill the same columns: the allowance is 9 + 13 or 22 zeros, and the block
    // after the postal code is 5 + 14 + 41 or 25 + 2 + 5 + 28, always 60. A change in one branch
    // needs the same width in the other, or the fields after it move.
    const QString record =
        QStringLiteral("1") + (a ? QStringLiteral("A") : QStringLiteral("C")) + (a ? QStringLiteral("A") : Blanks(1)) +
        (carne ? QStringLiteral("B") : QStringLiteral("A")) + Blanks(12) + QStringLiteral("A") +
        DiscountKindCode(t.TipoDesconto) + mora + Blanks(28) + nosso +
        (a ? Blanks(6) : QStringLiteral(" B") + Blanks(4)) + (a ? hoje : Blanks(8)) + Blanks(1) +
        (bancoImprime ? QStringLiteral("S") : QStringLiteral("N")) + Blanks(1) +
        (a ? (bancoImprime ? QStringLiteral("A") : QStringLiteral("B")) : Blanks(1)) +
        (carne && t.Parcela > 0 ? cnab::Zeros(t.Parcela, 2) : Blanks(2)) +
        (carne && t.TotalParcelas > 0 ? cnab::Zeros(t.TotalParcelas, 2) : Blanks(2)) + Blanks(4) +
        cnab::Money(t.ValorDescontoAntDia, 10) + cnab::Scaled(t.PercentualMulta, 2, 4) + Blanks(12) +
        MovementCode(t.OcorrenciaOriginal.Tipo, c400) + cnab::Right(t.NumeroDocumento, 10) +
        cnab::DDMMYY(t.Vencimento()) + cnab::Money(t.ValorDocumento(), 13) + Blanks(9) + KindLetter400(t.EspecieDoc) +
        (a ? (t.Aceite == 0 ? QStringLiteral("S") : QStringLiteral("N")) : Blanks(1)) + cnab::DDMMYY(t.DataDocumento) +
        (a ? DaysInstruction(t, t.DataProtesto) : Blanks(4)) + cnab::Money(t.ValorMoraJuros, 13) +
        Ddmmyy2000(t.DataDesconto) + cnab::Money(t.ValorDesconto, 13) +
        (a ? DaysInstruction(t, t.DataNegativacao) : Blanks(4)) +
        (a ? ZeroText(9) + cnab::Money(t.ValorAbatimento, 13) : ZeroText(22)) +
        (sacadoDoc.size() <= 11 ? QStringLiteral("1") : QStringLiteral("2")) + (a ? QStringLiteral("0") : Blanks(1)) +
        cnab::Left0(sacadoDoc, 14) + cnab::Right(Plain(s.NomeSacado), 40) +
        cnab::Right(a ? Joined({s.Logradouro, s.Numero, s.Bairro, s.Cidade, s.UF})
                      : Joined({s.Logradouro, s.Numero, s.Bairro}),
                    40) +
        QStringLiteral("00000") + QStringLiteral("000000") + Blanks(1) + cnab::Right(rvd::OnlyNumber(s.CEP), 8) +
        (a ? QStringLiteral("00000") + cnab::Right(rvd::OnlyNumber(av.CNPJCPF), 14) +
                 cnab::Right(Plain(av.NomeAvalista), 41)
           : cnab::Right(Plain(s.Cidade), 25) + cnab::Right(s.UF, 2) + QStringLiteral("00000") + Blanks(28)) +
        cnab::Zeros(lines.size() + 1, 6);
    // Appending here advances the numbering, since later records take lines.size() + 1. After a
    // lone header this title is 000002 and its first informative record 000003.
    cnab::AppendRecord400(lines, record);

    // Informative lines: four to a record, two records at most.
    const QStringList& info = t.ListaAuxiliar1;
    for (int r = 0; r < 2 && r * 4 < info.size(); ++r) {
        QString linhas;
        for (int k = 0; k < 4; ++k) {
            const int n = r * 4 + k;
            // Past the end of the list value() returns an empty text, so the slot keeps its number
            // and 80 blanks. Each slot takes 82 columns and the record needs all four to reach
            // 400.
            linhas += cnab::Zeros(n + 1, 2) + cnab::Right(info.value(n), 80);
        }
        const QString kind = r == 0 ? (a ? QStringLiteral("A") : QStringLiteral("C")) : QStringLiteral("A");
        cnab::AppendRecord400(lines, QStringLiteral("5E") + cnab::Left0(c.CodigoCedente, 5) +
                                         (a ? cnab::Right(t.NumeroDocumento, 10) : cnab::Left0(nosso, 10)) + Blanks(1) +
                                         kind + linhas + Blanks(47) + cnab::Zeros(lines.size() + 1, 6));
    }

    // The guarantor's record goes out only with name, document, street, postal code, state and
    // city all present; blanks alone count as missing. Number, district and complement may be
    // empty.
    const auto filled = [](const QString& v) { return !rtl::Trim(v).isEmpty(); };
    if (filled(av.NomeAvalista) && filled(av.CNPJCPF) && filled(av.Logradouro) && filled(av.CEP) && filled(av.UF) &&
        filled(av.Cidade)) {
        cnab::AppendRecord400(lines,
                              QStringLiteral("6") + LeftBlank(nosso, 15) + cnab::Right(t.NumeroDocumento, 10) +
                                  QStringLiteral("00000") + cnab::Left0(rvd::OnlyNumber(av.CNPJCPF), 14) +
                                  cnab::Right(Plain(av.NomeAvalista), 41) +
                                  cnab::Right(Joined({av.Logradouro, av.Numero, av.Bairro, av.Complemento}), 45) +
                                  cnab::Right(Plain(av.Cidade), 20) + cnab::Right(av.CEP, 8) + cnab::Right(av.UF, 2) +
                                  Blanks(233) + cnab::Zeros(lines.size() + 1, 6));
    }

    // The second discount needs both an amount and a date. Its record repeats the title's number
    // and document, which tie it to the detail above.
    if (t.ValorDesconto2 > rtl::Currency() && t.DataDesconto2 > 0) {
        cnab::AppendRecord400(lines, QStringLiteral("7") + LeftBlank(nosso, 15) + cnab::Right(t.NumeroDocumento, 10) +
                                         cnab::Left0(sacadoDoc, 14) + cnab::Left0(rvd::OnlyNumber(av.CNPJCPF), 14) +
                                         Ddmmyy2000(t.DataDesconto2) + cnab::Money(t.ValorDesconto2, 13) +
                                         QStringLiteral("000000") + ZeroText(13) + Blanks(302) +
                                         cnab::Zeros(lines.size() + 1, 6));
    }
}

void TRvdBancoSicredi::WriteTrailer400(QStringList& lines) const
{
    // The last sequence number counts the trailer itself, so it equals the number of records in
    // the file. This must be appended after the last title.
    cnab::AppendRecord400(lines, QStringLiteral("91748") + cnab::Left0(Boleto().Cedente().CodigoCedente, 5) +
                                     Blanks(384) + cnab::Zeros(lines.size() + 1, 6));
}

// ---- CNAB 240 ----------------------------------------------------------------------------------

QString TRvdBancoSicredi::WriteHeader240(int numeroRemessa) const
{
    const TRvdBoleto& b = Boleto();
    const TRvdCedente& c = b.Cedente();
    const rtl::TDateTime agora = b.Clock();
    const QString inscricao = InscriptionKind(c.TipoInscricao(), "9");
    const QString agencia = cnab::Left0(rvd::OnlyNumber(c.Agencia()), 5);
    const QString conta = cnab::Left0(rvd::OnlyNumber(c.Conta()), 12);

    // Two records of 240 columns, the file's and the batch's, leave as one text joined by a line
    // break. The caller's list therefore holds a single entry for both, and WriteTrailer240 counts
    // on that.
    const QString arquivo = QStringLiteral("74800000") + Blanks(9) + inscricao +
                            cnab::Left0(rvd::OnlyNumber(c.CNPJCPF()), 14) + Blanks(20) + agencia + Blanks(1) + conta +
                            Right0(c.ContaDigito, 1) + cnab::Right(c.DigitoVerificadorAgenciaConta, 1) +
                            cnab::Right(c.Nome, 30) + cnab::Right(QStringLiteral("SICREDI"), 30) + Blanks(10) +
                            QStringLiteral("1") + cnab::DDMMYYYY(agora) + cnab::HHMMSS(agora) +
                            cnab::Zeros(numeroRemessa, 6) + cnab::Zeros(LayoutVersaoArquivo, 3) +
                            QStringLiteral("01600") + Blanks(69);
    const QString lote = QStringLiteral("74800011R01") + Blanks(2) + cnab::Zeros(LayoutVersaoLote, 3) + Blanks(1) +
                         inscricao + cnab::Left0(rvd::OnlyNumber(c.CNPJCPF()), 15) + Blanks(20) + agencia + Blanks(1) +
                         conta + cnab::Right(c.ContaDigito, 1) + cnab::Right(c.DigitoVerificadorAgenciaConta, 1) +
                         cnab::Right(c.Nome, 30) + Blanks(80) + cnab::Zeros(numeroRemessa, 8) + cnab::DDMMYYYY(agora) +
                         QStringLiteral("00000000") + Blanks(33);
    // Upper case is applied to the whole text at the end, names included, and does not change the
    // fixed columns.
    return rtl::AnsiUpperCase(arquivo + cnab::kCrLf + lote);
}

QString TRvdBancoSicredi::WriteDetail240(const TRvdTitulo& t) const
{
    const TRvdBoleto& b = Boleto();
    const TRvdCedente& c = b.Cedente();
    // The title is found by its address, so it must be the object held in the boleto's list and
    // not a copy. Its position numbers the segments: the first title has 1, 2 and 3, the second 4,
    // 5 and 6.
    const int i = b.ListadeBoletos().IndexOf(&t);
    const QString movimento = MovementCode(t.OcorrenciaOriginal.Tipo, c240);
    const TRvdSacado& s = t.Sacado;
    const TRvdSacadoAvalista& av = s.SacadoAvalista;

    QString protesto, dias;
    // Protest comes before negative listing when both dates are set. Protest needs a date after
    // the due date, listing one at least three days after it; with neither, code "3" and zero days
    // are written.
    if (t.DataProtesto > 0 && rtl::DateOf(t.DataProtesto) > rtl::DateOf(t.Vencimento())) {
        protesto = QStringLiteral("1");
        dias = cnab::Zeros(DaysAfter(t.Vencimento(), t.DataProtesto), 2);
    } else if (t.DataNegativacao > 0 && rtl::DateOf(t.Vencimento()) + 3 <= rtl::DateOf(t.DataNegativacao)) {
        protesto = QStringLiteral("8");
        dias = cnab::Zeros(DaysAfter(t.Vencimento(), t.DataNegativacao), 2);
    } else {
        protesto = QStringLiteral("3");
        dias = QStringLiteral("00");
    }
    // These two movements replace the code chosen above but keep its days. Hence the test comes
    // after the choice.
    if (movimento == QLatin1String("75") || movimento == QLatin1String("76")) protesto = QStringLiteral("9");

    QString emissao;
    // Each case gives two characters for two columns; any other length would move the due date and
    // all that follows in the segment P.
    switch (c.ResponEmissao) {
    case tbCliEmite: emissao = QStringLiteral("22"); break;
    case tbBancoEmite: emissao = QStringLiteral("11"); break;
    case tbBancoReemite: emissao = QStringLiteral("41"); break;
    case tbBancoNaoReemite: emissao = QStringLiteral("52"); break;
    case tbBancoPreEmite:
        emissao = QStringLiteral("32"); // the FEBRABAN codes: pre-issued by the bank, the client distributes
        break;
    }

    const bool temJuros = t.ValorMoraJuros > rtl::Currency();
    // The title's own code wins, cut to its first character. Without one, the amount decides: "1"
    // with interest, "3" without.
    const QString codigoJuros =
        t.CodigoMora().isEmpty() ? (temJuros ? QStringLiteral("1") : QStringLiteral("3")) : t.CodigoMora().left(1);
    const QString especie = (t.EspecieDoc == QLatin1String("DM") || t.EspecieDoc == QLatin1String("DMI"))
                                ? QStringLiteral("03")
                                : QStringLiteral("99");
    const QString sem = QStringLiteral("00000000");
    const QString cep = cnab::Left0(rvd::OnlyNumber(s.CEP), 8);

    // The number is padded with zeros on the right to 20 columns from column 38, so its nine
    // digits stand first, where the segment T is read. The pieces must add up to 240 columns.
    const QString p =
        QStringLiteral("74800013") + cnab::Zeros(3 * i + 1, 5) + QStringLiteral("P") + Blanks(1) + movimento +
        cnab::Left0(rvd::OnlyNumber(c.Agencia()), 5) + Blanks(1) + cnab::Left0(rvd::OnlyNumber(c.Conta()), 12) +
        cnab::Right(c.ContaDigito, 1) + Blanks(1) + Right0(rvd::OnlyNumber(FormatNossoNumeroField(t)), 20) +
        QStringLiteral("11") + QString::number(c.TipoDocumento).left(1) + emissao + cnab::Right(t.NumeroDocumento, 15) +
        cnab::DDMMYYYY(t.Vencimento()) + cnab::Money(t.ValorDocumento(), 15) + QStringLiteral("00000") + Blanks(1) +
        especie + (t.Aceite == 0 ? QStringLiteral("A") : QStringLiteral("N")) + cnab::DDMMYYYY(t.DataDocumento) +
        codigoJuros + (t.DataMoraJuros > 0 ? cnab::DDMMYYYY(t.DataMoraJuros) : sem) +
        cnab::Money(t.ValorMoraJuros, 15) + DiscountKindCode(t.TipoDesconto) +
        DiscountDate(t.ValorDesconto, t.DataDesconto) + cnab::Money(t.ValorDesconto, 15) + cnab::Money(t.ValorIOF, 15) +
        cnab::Money(t.ValorAbatimento, 15) + cnab::Right(t.SeuNumero, 25) + protesto + dias +
        QStringLiteral("1060090000000000") + Blanks(1);

    QString endereco = s.Logradouro;
    // The comma comes with the number, so an address without one does not end in a loose comma.
    if (!s.Numero.isEmpty()) endereco += QStringLiteral(", ") + s.Numero;
    const QString q = QStringLiteral("74800013") + cnab::Zeros(3 * i + 2, 5) + QStringLiteral("Q") + Blanks(1) +
                      movimento + InscriptionKind(s.Pessoa, "9") + cnab::Left0(rvd::OnlyNumber(s.CNPJCPF), 15) +
                      cnab::Right(Plain(s.NomeSacado), 40) + cnab::Right(rtl::Trim(endereco), 40) +
                      cnab::Right(Plain(s.Bairro), 15) + cep.left(5) + cep.mid(5, 3) +
                      cnab::Right(Plain(s.Cidade), 15) + LeftBlank(s.UF, 2) + InscriptionKind(av.Pessoa, "0") +
                      Right0(rvd::OnlyNumber(av.CNPJCPF), 15) + cnab::Right(Plain(av.NomeAvalista), 40) +
                      QStringLiteral("000") + Blanks(28);

    // Written for every title, even without a second discount, fine or messages, because the
    // numbering and the trailer assume three segments per title. Missing values become zeros, and
    // value() gives empty text for a missing message.
    const QString r = QStringLiteral("74800013") + cnab::Zeros(3 * i + 3, 5) + QStringLiteral("R") + Blanks(1) +
                      movimento + DiscountKindCode(t.TipoDesconto2) + DiscountDate(t.ValorDesconto2, t.DataDesconto2) +
                      cnab::Money(t.ValorDesconto2, 15) + DiscountKindCode(t.TipoDesconto2) + sem + ZeroText(15) +
                      QStringLiteral("2") + (t.DataMulta > 0 ? cnab::DDMMYYYY(t.DataMulta) : sem) +
                      (t.PercentualMulta > 0 ? cnab::Scaled(t.PercentualMulta, 2, 15) : ZeroText(15)) + Blanks(10) +
                      cnab::Right(t.Mensagem.value(0).left(40), 40) + cnab::Right(t.Mensagem.value(1).left(40), 40) +
                      Blanks(20) + sem + QStringLiteral("000") + QStringLiteral("00000") + Blanks(1) + ZeroText(12) +
                      Blanks(2) + QStringLiteral("0") + Blanks(9);

    // One text with three records, so a title adds a single entry to the caller's list.
    return rtl::AnsiUpperCase(p + cnab::kCrLf + q + cnab::kCrLf + r);
}

QString TRvdBancoSicredi::WriteTrailer240(const QStringList& lines) const
{
    // The list has one entry for the headers and one per title. Two titles give 3 entries and n =
    // 6 segments. The batch then counts 8 with its own header and trailer, and the file 10 with
    // the two file records.
    const int n = 3 * (int(lines.size()) - 1);
    const QString zeros6 = QStringLiteral("000000");
    const QString lote = cnab::Zeros(Numero, 3) + QStringLiteral("00015") + Blanks(9) + cnab::Zeros(n + 2, 6) + zeros6 +
                         ZeroText(17) + zeros6 + ZeroText(17) + zeros6 + ZeroText(17) + zeros6 + ZeroText(17) +
                         Blanks(8) + Blanks(117);
    const QString arquivo = QStringLiteral("74899999") + Blanks(9) + QStringLiteral("000001") + cnab::Zeros(n + 4, 6) +
                            zeros6 + Blanks(205);
    return lote + cnab::kCrLf + arquivo;
}


// ---- Return files ------------------------------------------------------------------------------

namespace {

using leitura::ReadDate6;
using leitura::ReadDate8;
using leitura::TakeNumber;
using leitura::TakeText;

// A setter's refusal of a value read from the file (a number too long for the bank) names the
// line and the columns, as any other field the file gets wrong.
template <typename F> void FromField(int lineNo, int col, int width, F&& set)
{
    // The first handler lets an error that already names its line and columns pass unchanged, as
    // those of NossoNumeroField do. It must come before the general one, which would wrap it
    // again.
    try {
        set();
    } catch (const cnab::EArquivoRetornoInvalido&) {
        throw;
    } catch (const rtl::Exception& e) {
        cnab::RaiseInvalid(lineNo, col, width, e.Message());
    }
}

// The two lists grow together, so the description at an index belongs to the code at the same
// index.
void AddReason(TRvdTitulo& t, const QString& codigo, const QString& texto)
{
    t.MotivoRejeicaoComando << codigo;
    t.DescricaoMotivoRejeicaoComando << texto;
}

// The number as the bank left-aligns it in a wider field: digits, then blanks only. A letter or a
// blank among the digits refuses the file; read as the digits left, it would be another title's.
QString NossoNumeroField(const QString& line, int lineNo, int col, int width)
{
    // "072000049" followed by blanks is accepted; "07200 049" or a leading blank is refused. A
    // field of blanks alone comes back as an empty number.
    const QString field = rtl::Copy(line, col, width);
    const QString number = rtl::TrimRight(field);
    for (QChar c : number)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            cnab::RaiseInvalid(lineNo, col, width,
                               QStringLiteral("nosso número \"") + field + QStringLiteral("\" não numérico"));
    return number;
}

// Lets "00123" and "123" compare equal as issuer codes. A text of zeros alone ends up empty.
QString WithoutLeadingZeros(const QString& digits)
{
    QString d = digits;
    while (d.startsWith(QLatin1Char('0'))) d.remove(0, 1);
    return d;
}

} // namespace

TRvdRetorno400 TRvdBancoSicredi::ReturnLayout400() const
{
    TRvdRetorno400 l;
    l.Lido = true;
    // The header names the issuer by its code, checked before the framing runs.
    l.DataOcorrencia = {111, 6};
    // The same columns that ReadReturnDetail400 reads: the occurrence with six digits, the credit
    // with eight.
    l.DataCredito = {329, 8};
    return l;
}

TRvdRetorno240 TRvdBancoSicredi::ReturnLayout240() const
{
    TRvdRetorno240 l;
    l.Lido = true;
    // The bank names the issuer by its cooperative and code, checked with the header.
    l.Header = {};
    l.Lote = {};
    l.SegmentoT = {};
    return l;
}

void TRvdBancoSicredi::ReadReturn400(const QStringList& lines)
{
    TRvdBoleto& b = Boleto();
    const QString header = lines.value(0);
    // An empty file gives an empty header, which reads as -1 and is refused here as another
    // bank's.
    if (rtl::StrToIntDef(rtl::Copy(header, 77, 3), -1) != Numero)
        throw rtl::Exception(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);
    // With LeCedenteRetorno the file itself supplies the issuer, so there is nothing to compare.
    // Otherwise the code must be a number equal to the configured one, leading zeros aside.
    if (!b.LeCedenteRetorno) {
        const QString codigo = rtl::Trim(rtl::Copy(header, 27, 5));
        const QString cedente = rvd::OnlyNumber(b.Cedente().CodigoCedente);
        if (codigo.isEmpty() || !rvd::StrIsNumber(codigo) ||
            WithoutLeadingZeros(codigo) != WithoutLeadingZeros(cedente))
            throw rtl::Exception(QStringLiteral("Agencia\\Conta do arquivo inválido"));
    }
    // The details carry the number with its digit; any other work keeps eight.
    const auto oito = qScopeGuard([this] { RvdBanco()->SetTamanhoMaximoNossoNum(8); });
    TRvdBancoTabelado::ReadReturn400(lines);
}

void TRvdBancoSicredi::ReadReturnHeader400(const QString& header, const QString&)
{
    TRvdBoleto& b = Boleto();
    b.NumeroArquivo = int(cnab::Integer(header, 1, 111, 7));
    b.DataArquivo = cnab::Date(header, 1, 95, cnab::TDateFormat::yyyymmdd, 0);
    // Must happen before the first detail, whose number has nine digits with its check digit and
    // would exceed the usual limit of eight.
    RvdBanco()->SetTamanhoMaximoNossoNum(9);
    // The issuer comes from the file only when asked; the header carries no name, branch or
    // account, so those stay as configured.
    if (!b.LeCedenteRetorno) return;
    TRvdCedente& c = b.Cedente();
    const QString documento = rtl::Trim(rtl::Copy(header, 32, 14));
    // Ten leading zeros mean the document was not filled in, and the configured one stays.
    // Otherwise three leading zeros mark an eleven-digit personal document; anything else is taken
    // whole as a company's.
    if (documento.left(10) != cnab::ZeroText(10)) {
        if (documento.startsWith(QLatin1String("000"))) c.TakeDocument(pFisica, documento.mid(3));
        else c.TakeDocument(pJuridica, documento);
    }
    TakeText(c.CodigoCedente, rtl::Trim(rtl::Copy(header, 27, 5)));
}

void TRvdBancoSicredi::ReadReturnDetail400(const QString& line, int n, TRvdTitulo& t)
{
    t.SetCarteira(rtl::Copy(line, 14, 1));
    // A registered title has a number field of 15 columns, a kind, charges and five reasons. The
    // other form has a number of 9 columns and a single reason.
    const bool registrada = t.Carteira() == QLatin1String("1") || t.Carteira() == QLatin1String("A");
    if (registrada) {
        FromField(n, 48, 15, [&] { t.SetNossoNumero(NossoNumeroField(line, n, 48, 15)); });
        t.SetVencimento(ReadDate6(line, n, 147));
        // The reverse of KindLetter400, with a blank added that also reads as "OS". A letter
        // outside the list leaves the title's kind untouched.
        static const QList<std::pair<QString, QString>> especies = {{QString(), QStringLiteral("OS")},
                                                                    {QStringLiteral("K"), QStringLiteral("OS")},
                                                                    {QStringLiteral("A"), QStringLiteral("DMI")},
                                                                    {QStringLiteral("B"), QStringLiteral("DR")},
                                                                    {QStringLiteral("C"), QStringLiteral("NP")},
                                                                    {QStringLiteral("D"), QStringLiteral("NR")},
                                                                    {QStringLiteral("E"), QStringLiteral("NS")},
                                                                    {QStringLiteral("G"), QStringLiteral("RC")},
                                                                    {QStringLiteral("H"), QStringLiteral("LC")},
                                                                    {QStringLiteral("I"), QStringLiteral("ND")},
                                                                    {QStringLiteral("J"), QStringLiteral("DSI")}};
        const QString letra = rtl::Trim(rtl::Copy(line, 175, 1));
        for (const auto& [codigo, especie] : especies)
            if (codigo == letra) t.EspecieDoc = especie;
        t.ValorDespesaCobranca = cnab::Money(line, n, 176, 13);
        t.ValorOutrasDespesas = cnab::Money(line, n, 189, 13);
    } else {
        FromField(n, 48, 9, [&] { t.SetNossoNumero(NossoNumeroField(line, n, 48, 9)); });
    }
    t.SeuNumero = cnab::Text(line, 117, 10);
    // The return brings one reference, which fills both fields.
    t.NumeroDocumento = t.SeuNumero;
    t.SetValorDocumento(cnab::Money(line, n, 153, 13));
    t.ValorAbatimento = cnab::Money(line, n, 228, 13);
    t.ValorDesconto = cnab::Money(line, n, 241, 13);
    t.ValorRecebido = cnab::Money(line, n, 254, 13);
    t.ValorMoraJuros = cnab::Money(line, n, 267, 13);
    t.ValorOutrosCreditos = cnab::Money(line, n, 280, 13);
    // Eight zeros mean no credit yet and are no valid date, so the title's credit date is left
    // alone.
    if (cnab::Integer(line, n, 329, 8) != 0) t.DataCredito = cnab::Date(line, n, 329, cnab::TDateFormat::yyyymmdd, 0);
    const int ocorrencia = int(cnab::Integer(line, n, 109, 2));
    // The type must be set before the reasons are read, because their texts depend on it.
    t.OcorrenciaOriginal.Tipo = OccurrenceCodeToType(ocorrencia);
    t.DataOcorrencia = ReadDate6(line, n, 111);

    // This occurrence gives its outcome as one letter at column 295 and returns before the reason
    // columns. Any letter other than "A" is described as passed over, while the code is kept as
    // read.
    if (ocorrencia == 19) {
        // The protest instruction: accepted or passed over.
        const QString decisao = rtl::Copy(line, 295, 1);
        AddReason(t, decisao,
                  decisao == QLatin1String("A") ? QStringLiteral("A - Aceito") : QStringLiteral("D - Desprezado"));
        return;
    }
    // Five pairs take columns 319 to 328, right before the credit date at 329.
    const int grupos = registrada ? 5 : 1;
    for (int k = 0; k < grupos; ++k) {
        const QString codigo = rtl::Copy(line, 319 + 2 * k, 2);
        // The first pair is recorded even when it is "00" or blank, so a title has at least one
        // reason; later pairs are skipped when they say nothing.
        if (k > 0 && (codigo == QLatin1String("00") || rtl::Trim(codigo).isEmpty())) continue;
        AddReason(t, codigo, RejectionReasonDescriptionText(t.OcorrenciaOriginal.Tipo, codigo));
    }
}

void TRvdBancoSicredi::ReadReturn240(const QStringList& lines)
{
    TRvdBoleto& b = Boleto();
    if (rtl::StrToIntDef(rtl::Copy(lines.value(0), 1, 3), -1) != Numero)
        throw rtl::Exception(QStringLiteral("\"") + b.NomeArqRetorno +
                             QStringLiteral("\" não é um arquivo de retorno do(a) ") + rtl::AnsiUpperCase(Nome));
    // The segment T carries the number as the remittance wrote it, with its digit, which the
    // settlement of the receivables expects; any other work keeps eight.
    const auto oito = qScopeGuard([this] { RvdBanco()->SetTamanhoMaximoNossoNum(8); });
    // Raised before the base reads any line, where CNAB 400 does it in its header method. The
    // guard is already in place, so an error in the file also puts the limit back.
    RvdBanco()->SetTamanhoMaximoNossoNum(9);
    TRvdBancoTabelado::ReadReturn240(lines);
    const QString lote = lines.value(1);
    const QString dia = rtl::Copy(lote, 200, 2);
    // The credit date of the whole batch is at column 200 of the second line. Zeros or blanks in
    // the day leave the boleto's date unchanged.
    if (dia != QLatin1String("00") && !rtl::Trim(dia).isEmpty()) b.DataCreditoLanc = ReadDate8(lote, 2, 200);
}

void TRvdBancoSicredi::ReadReturnHeader240(const QString& header)
{
    TRvdBoleto& b = Boleto();
    // Four columns from 54: the file header keeps five for the branch from 53, and the first is
    // the padding zero for a branch of four digits.
    const QString agencia = rtl::Copy(header, 54, 4);
    const QString codigo = rtl::Copy(header, 33, 5);
    // The check comes before anything is stored, so number, date and issuer data are taken only
    // after it.
    CheckReturnIssuer(agencia, codigo, true, QString());
    b.NumeroArquivo = int(cnab::Integer(header, 1, 158, 6));
    b.DataArquivo = ReadDate8(header, 1, 144);
    if (!b.LeCedenteRetorno) return;
    TRvdCedente& c = b.Cedente();
    TakeText(c.Nome, cnab::Text(header, 73, 30));
    const QString documento = rtl::Copy(header, 19, 14);
    if (documento.left(10) != cnab::ZeroText(10)) {
        // The field has 14 columns; a personal document is its last 11, and column 18 tells which
        // kind it is.
        const bool cpf = rtl::Copy(header, 18, 1) == QLatin1String("1");
        c.TakeDocument(cpf ? pFisica : pJuridica, cpf ? documento.right(11) : documento);
    }
    TakeText(c.CodigoCedente, rtl::Trim(codigo));
    TakeNumber(agencia, [&](const QString& v) { c.SetAgencia(v); });
    TakeText(c.AgenciaDigito, cnab::Text(header, 58, 1));
    TakeNumber(rtl::Copy(header, 59, 12), [&](const QString& v) { c.SetConta(v); });
    TakeText(c.ContaDigito, cnab::Text(header, 71, 1));
}

void TRvdBancoSicredi::ReadReturnSegment240(QChar segmento, const QString& line, int n, TRvdTitulo& t)
{
    if (segmento == QLatin1Char('T')) {
        const QString pessoa = rtl::Copy(line, 133, 1);
        TRvdSacado& s = t.Sacado;
        s.Pessoa = pessoa == QLatin1String("1") ? pFisica : pessoa == QLatin1String("2") ? pJuridica : pOutras;
        // The document ends at column 148 in each case, and the kind sets where it begins: 11
        // digits from 138, 14 from 135, or all 15 from 134 when the kind is neither.
        s.CNPJCPF = s.Pessoa == pFisica     ? cnab::Text(line, 138, 11)
                    : s.Pessoa == pJuridica ? cnab::Text(line, 135, 14)
                                            : cnab::Text(line, 134, 15);
        s.NomeSacado = cnab::Text(line, 149, 40);
        t.NumeroDocumento = cnab::Text(line, 59, 15);
        t.SeuNumero = cnab::Text(line, 106, 25);
        t.SetCarteira(rtl::Copy(line, 58, 1));
        // Nine of the twenty columns the remittance fills are read; the zeros after them are
        // padding and would make the number too long.
        FromField(n, 38, 9, [&] { t.SetNossoNumero(NossoNumeroField(line, n, 38, 9)); });
        t.SetVencimento(ReadDate8(line, n, 74));
        t.SetValorDocumento(cnab::Money(line, n, 82, 15));
        t.ValorDespesaCobranca = cnab::Money(line, n, 199, 15);
        t.OcorrenciaOriginal.Tipo = OccurrenceCodeToType(int(cnab::Integer(line, n, 16, 2)));
        // Five pairs from column 214 to 223. Blank pairs are skipped, the first included, so
        // unlike CNAB 400 a title may end with no reason.
        for (int col = 214; col <= 222; col += 2) {
            const QString codigo = rtl::Copy(line, col, 2);
            if (!rtl::Trim(codigo).isEmpty())
                AddReason(t, codigo, RejectionReasonDescriptionText(t.OcorrenciaOriginal.Tipo, codigo));
        }
        return;
    }
    // Any segment other than T comes here. Amounts and dates go to the same title object, adding
    // to what its segment T stored.
    leitura::ReadSegmentUAmounts(line, n, t);
    // Read before the credit date, which falls back on it.
    t.DataOcorrencia = ReadDate8(line, n, 138);
    // A credit date the bank leaves blank is the day of the occurrence.
    t.DataCredito = rtl::Trim(rtl::Copy(line, 146, 2)).isEmpty() ? t.DataOcorrencia : ReadDate8(line, n, 146);
}

} // namespace rvd
