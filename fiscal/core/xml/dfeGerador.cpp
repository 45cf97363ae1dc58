/*
 * Builds an XML document by appending groups and fields in order, gathers alerts on content
 * outside its limits, and fills a parallel TXT rendering when layout lines are given. The field
 * methods lead to Campo, which turns a value into text by its type, checks its length and writes
 * the element; wGrupo opens and closes groups and keeps the path that alerts quote.
 * Opcoes.SaidaUTF8 chooses one of two output buffers, so it has to stay the same during a
 * document. Within a group gtNivel must run before gtCampo, and gtAjustarRegistros comes last.
 * With Opcoes.SomenteValidar fields are checked but not written.
 */
#include "fiscal/core/xml/dfeGerador.h"

#include "fiscal/core/util/RvdDFeUtil.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

namespace dfe {

namespace {

const QChar kTremaTXT(0x00A8); // field marker of the TXT layout lines

// Campo recognises this message by its address, so the pointer there must refer to this object and
// not to an equal text.
const QString kNenhumValor = QStringLiteral("Nenhum valor informado");
const QString kTamanhoMenor = QStringLiteral("Tamanho menor que o mínimo permitido");
const QString kTamanhoMaior = QStringLiteral("Tamanho maior que o máximo permitido");
const QString kCasasDecimais = QStringLiteral("Numero máximo de casas decimais permitidas ");
const QString kConteudoInvalido = QStringLiteral("Conteúdo inválido");

QString VarToStr(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return QString();
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString();
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float: return rtl::FloatToStr(v.toDouble());
    case QMetaType::QDateTime: return rtl::DateTimeToStr(rtl::QDateTimeToDateTime(v.toDateTime()));
    case QMetaType::QDate: return rtl::DateToStr(rtl::QDateToDateTime(v.toDate()));
    default: return v.toString();
    }
}

// False, with out at 0, when the value is null, not finite, too large or no number. Campo ignores
// the result, so such a value is handled as a zero.
bool ReadInt(const QVariant& v, int64_t& out)
{
    out = 0;
    // An int, as the writers pass their values, read where the variant holds it.
    if (v.typeId() == QMetaType::Int) {
        out = *static_cast<const int*>(v.constData());
        return true;
    }
    if (!v.isValid() || v.isNull()) return false;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // The bound stays just under the int64 maximum of about 9.223e18; a larger double may have
        // no int64 value to be rounded to.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18) return false;
        out = rtl::Round(d);
        return true;
    }
    case QMetaType::QString: {
        bool ok = false;
        out = rtl::Trim(v.toString()).toLongLong(&ok);
        if (!ok) out = 0;
        return ok;
    }
    default: {
        bool ok = false;
        out = v.toLongLong(&ok);
        if (!ok) out = 0;
        return ok;
    }
    }
}

double ReadReal(const QVariant& v)
{
    // A double, as the writers pass their values, read where the variant holds it.
    if (v.typeId() == QMetaType::Double) {
        const double d = *static_cast<const double*>(v.constData());
        return std::isfinite(d) ? d : 0;
    }
    if (!v.isValid() || v.isNull()) return 0;
    double d = 0;
    if (v.typeId() == QMetaType::QString) d = rvd::StringToFloatDef(rtl::Trim(v.toString()), 0);
    else {
        bool ok = false;
        d = v.toDouble(&ok);
        if (!ok) d = 0;
    }
    return std::isfinite(d) ? d : 0;
}

// Raises rtl::EConvertError when the value is no date-time.
rtl::TDateTime ReadDateTime(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return 0;
    switch (v.typeId()) {
    case QMetaType::QDateTime: return rtl::QDateTimeToDateTime(v.toDateTime());
    case QMetaType::QDate: return rtl::QDateToDateTime(v.toDate());
    case QMetaType::QString: {
        const QString s = rtl::Trim(v.toString());
        rtl::TDateTime d = 0;
        if (rtl::TryStrToDateTime(s, d)) return d;
        const QDateTime iso = QDateTime::fromString(s, Qt::ISODate);
        if (iso.isValid()) return rtl::QDateTimeToDateTime(iso);
        throw rtl::EConvertError(QStringLiteral("'") + s + QStringLiteral("' não é uma data e hora válida"));
    }
    default: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            throw rtl::EConvertError(QStringLiteral("'") + VarToStr(v) +
                                     QStringLiteral("' não é uma data e hora válida"));
        return d;
    }
    }
}

QString Pad2(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }
QString Pad4(int v) { return QString::number(v).rightJustified(4, QLatin1Char('0')); }

} // namespace

namespace {

// The printable ASCII characters that need no entity, looked up once per character.
struct TAsciiSemEntidade {
    bool ok[128] = {};
    constexpr TAsciiSemEntidade()
    {
        for (int c = 0x20; c < 0x7F; ++c) ok[c] = c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
    }
};
constexpr TAsciiSemEntidade kAsciiSemEntidade;

// True when every step below would leave the text as it is: printable ASCII with nothing to code
// as an entity, no doubled blank and nothing to trim. Most fields are such texts.
// With copia, the text is copied there as bytes on the way (true only when it is whole).
bool TextoXmlJaNormal(QStringView texto, char* copia = nullptr)
{
    const char16_t* p = texto.utf16();
    const qsizetype n = texto.size();
    if (n == 0 || p[0] == u' ' || p[n - 1] == u' ') return false;
    char16_t anterior = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c >= 0x80 || !kAsciiSemEntidade.ok[c]) return false;
        if (c == u' ' && anterior == u' ') return false;
        anterior = c;
        // Room for n characters is the caller's duty: ElementoAscii tests the whole length first
        // and AnexarConteudo stops at 256. After a false return the copy is partial.
        if (copia) copia[i] = char(c);
    }
    return true;
}

// <tag>content</tag> (indented and ended by a line break when asked) appended in one piece, when
// the name is ASCII and the content is number digits or a text already in its coded form (a
// plain one, or any ASCII one taken as it is); false, with nothing written, otherwise.
bool ElementoAscii(std::string& b, QStringView tag, QLatin1String numero, QStringView texto, bool codificar,
                   int identacao, bool quebra)
{
    char buf[512];
    const qsizetype conteudo = numero.data() ? numero.size() : texto.size();
    // Five is the count of angle brackets and the slash. For tag vNF and content 10.00 the total
    // is 2 * 3 + 5 + 5 = 16, with 2 more for a line break. Anything over the buffer goes to the
    // general branches in Campo.
    const qsizetype total = identacao + 2 * tag.size() + 5 + conteudo + (quebra ? 2 : 0);
    if (total > qsizetype(sizeof buf) || tag.isEmpty()) return false;
    char* p = buf;
    std::memset(p, ' ', size_t(identacao));
    p += identacao;
    *p++ = '<';
    char* nome = p;
    for (const QChar c : tag) {
        if (c.unicode() >= 0x80) return false;
        *p++ = char(c.unicode());
    }
    *p++ = '>';
    if (numero.data()) {
        std::memcpy(p, numero.data(), size_t(conteudo));
    } else if (codificar) {
        // Giving up here leaves b untouched: the single append at the end is the first write to
        // it.
        if (!TextoXmlJaNormal(texto, p)) return false;
    } else {
        for (qsizetype i = 0; i < conteudo; ++i) {
            if (texto[i].unicode() >= 0x80) return false;
            p[i] = char(texto[i].unicode());
        }
    }
    p += conteudo;
    *p++ = '<';
    *p++ = '/';
    std::memcpy(p, nome, size_t(tag.size()));
    p += tag.size();
    *p++ = '>';
    if (quebra) {
        *p++ = '\r';
        *p++ = '\n';
    }
    b.append(buf, size_t(p - buf));
    return true;
}

// indexOf for the short paths of open groups: every needle starts with '<', which skips most
// positions without a call.
qsizetype PrimeiraOcorrencia(QStringView onde, QStringView alvo)
{
    const qsizetype n = onde.size(), m = alvo.size();
    if (m == 0) return 0;
    const char16_t* p = onde.utf16();
    const char16_t* a = alvo.utf16();
    // A plain loop: the library's compare costs more than these few characters (seen in profiles).
    for (qsizetype i = 0; i + m <= n; ++i) {
        if (p[i] != a[0]) continue;
        qsizetype k = 1;
        while (k < m && p[i + k] == a[k]) ++k;
        if (k == m) return i;
    }
    return -1;
}

// A '<' or '>' in a group's tag (a plain loop: tags are short, a library search costs more).
bool TemSinalDeTag(QStringView tag)
{
    for (const QChar c : tag)
        if (c == u'<' || c == u'>') return true;
    return false;
}

// s appended as UTF-8: ASCII through a buffer on the stack, the rest by Qt's encoder.
void AnexarUTF8(std::string& b, QStringView s)
{
    const char16_t* in = s.utf16();
    const qsizetype n = s.size();
    char buf[256];
    qsizetype i = 0;
    while (i < n) {
        const qsizetype fim = std::min<qsizetype>(n, i + qsizetype(sizeof buf));
        qsizetype k = 0;
        while (i < fim && in[i] < 0x80) buf[k++] = char(in[i++]);
        b.append(buf, size_t(k));
        // Stopping short of fim means a non-ASCII character. Everything from there on goes to Qt
        // in one piece, so a surrogate pair is not split; longer ASCII texts just take another
        // round of 256.
        if (i < fim) {
            const QByteArray resto = s.mid(i).toUtf8();
            b.append(resto.constData(), size_t(resto.size()));
            return;
        }
    }
}

// rtl::Trim without the copy.
QStringView Aparar(QStringView s)
{
    // Cuts blanks, tabs, line breaks and other control characters. The result points into s, so it
    // is valid only while that text lives and stays unchanged.
    qsizetype a = 0, b = s.size();
    while (a < b && s[a].unicode() <= ' ') ++a;
    while (b > a && s[b - 1].unicode() <= ' ') --b;
    return s.mid(a, b - a);
}

} // namespace

QString NormalizeXmlText(const QString& texto, bool retirarEspacos, bool retirarAcentos, bool substituirQuebrasLinha,
                         const QString& quebraDeLinha)
{
    if (TextoXmlJaNormal(texto)) return texto;
    QString s = texto;
    // Accents go first, while no entity has been coded yet. The order below matters as well: the
    // entities are coded before quebraDeLinha is put in, so markup in that text is not coded.
    if (retirarAcentos) {
        s = rvd::TiraAcentos(s);
        // An accented text that folds to one of those is done: every step below leaves it.
        if (TextoXmlJaNormal(s)) return s;
        s = rvd::BlankNonPrintable(s);
    }
    s = rvd::XmlEncodeEntities(s);
    if (retirarEspacos) s = rvd::RemoveDoubleBlanks(s);
    if (substituirQuebrasLinha && !rtl::Trim(s).isEmpty()) s = rvd::ChangeLineBreak(s, quebraDeLinha);
    return rtl::Trim(s);
}

namespace {

// a * 10^decimals rounded half up, exactly: a double is m / 2^s with a 53-bit m, so the product
// is m * 10^decimals / 2^s, whose quotient and remainder fit in 128 bits for the decimals and
// magnitudes the layouts use. False outside them.
bool EscalarMeioParaCima(double a, int decimals, unsigned __int128& escalado)
{
    // Negating the comparison refuses NaN too. The limits keep m below 2^53 and the power of ten
    // below 2^60, so their product stays under 2^113.
    if (decimals < 0 || decimals > 18 || !(a < 1e18)) return false;
    // a = m / 2^s straight from the bits (frexp and ldexp are calls): the 53-bit significand and
    // the exponent; a subnormal or zero scales to 0 below, as s >= 128.
    uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int expoente = int((bits >> 52) & 0x7FF);
    const uint64_t m = (bits & ((uint64_t(1) << 52) - 1)) | (expoente ? uint64_t(1) << 52 : 0);
    // 1075 is the exponent bias 1023 plus the 52 fraction bits. 2.5 is stored as 5 * 2^50 with
    // exponent 1024, so s is 51.
    const int s = expoente ? 1075 - expoente : 1074;
    static constexpr uint64_t kPotencias[19] = {1ULL,
                                                10ULL,
                                                100ULL,
                                                1000ULL,
                                                10000ULL,
                                                100000ULL,
                                                1000000ULL,
                                                10000000ULL,
                                                100000000ULL,
                                                1000000000ULL,
                                                10000000000ULL,
                                                100000000000ULL,
                                                1000000000000ULL,
                                                10000000000000ULL,
                                                100000000000000ULL,
                                                1000000000000000ULL,
                                                10000000000000000ULL,
                                                100000000000000000ULL,
                                                1000000000000000000ULL};
    const unsigned __int128 p10 = kPotencias[decimals];
    // From 2^52 on a double is whole and needs no rounding. Values stay below 2^60, so the shift
    // is at most 7 and the result fits in 64 bits.
    if (s <= 0) {
        escalado = static_cast<unsigned __int128>(m << -s) * p10;
        return true;
    }
    // The product is below 2^113, so dividing it by 2^128 or more rounds to 0. The case needs its
    // own exit because shifting a 128-bit number by its full width is undefined.
    if (s >= 128) {
        escalado = 0;
        return true;
    }
    const unsigned __int128 um = 1;
    const unsigned __int128 n = static_cast<unsigned __int128>(m) * p10;
    // Adds 1 when the part cut off is at least half of 2^s. For 2.5 without decimals: quotient 2,
    // remainder 2^50 of 2^51, so 3. A literal 1.005 with two decimals gives 100, because the
    // stored double is just below it.
    escalado = (n >> s) + ((n & ((um << s) - 1)) >= (um << (s - 1)) ? 1 : 0);
    return true;
}

// The exact decimal expansion: 1074 fractional digits hold every double, so the digit after the
// last kept one is the true one and a tie is a tie.
QByteArray DigitosPorExtenso(double a, int decimals)
{
    const int n = std::snprintf(nullptr, 0, "%.1074f", a);
    std::vector<char> buf(size_t(n) + 1);
    std::snprintf(buf.data(), buf.size(), "%.1074f", a);
    const QByteArray full(buf.data(), n);
    const int dot = int(full.indexOf('.'));
    QByteArray digits = full.left(dot) + full.mid(dot + 1, decimals);
    if (full.at(dot + 1 + decimals) >= '5') {
        // The carry turns each trailing 9 into 0 and raises the digit before them. When all are 9
        // a new digit goes in front: 999 becomes 1000, so the result may be one longer.
        int i = int(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) digits[i] = char(digits[i] + 1);
        else digits.prepend('1');
    }
    return digits;
}

} // namespace

namespace {

// The text of FormatDecimalHalfUp with '.' as separator, written into out (64 chars hold every
// value it takes); -1 beyond the 128-bit scaling, which the exact expansion then handles.
int FormatarDecimal(double v, int decimals, char* out)
{
    if (!std::isfinite(v)) v = 0;
    unsigned __int128 escalado = 0;
    if (!EscalarMeioParaCima(std::fabs(v), decimals, escalado)) return -1;
    // The digits (at least decimals + 1 of them, zeros on the left), then sign, integer part,
    // separator and decimals.
    char digitos[48];
    int n = 0;
    if (escalado <= UINT64_MAX) {
        n = int(std::to_chars(digitos, digitos + sizeof digitos, uint64_t(escalado)).ptr - digitos);
    } else {
        // 64-bit steps where the value fits: a 128-bit division is a library call per digit.
        char invertido[48];
        // Takes off the low digits, last one first, until the rest fits in 64 bits; they are put
        // back in reading order behind the digits of that rest.
        while (escalado > UINT64_MAX) {
            invertido[n++] = char('0' + int(escalado % 10));
            escalado /= 10;
        }
        char resto[24];
        const int r = int(std::to_chars(resto, resto + sizeof resto, uint64_t(escalado)).ptr - resto);
        std::memcpy(digitos, resto, size_t(r));
        for (int i = 0; i < n; ++i) digitos[r + i] = invertido[n - 1 - i];
        n += r;
    }
    // Tested after rounding, so -0.001 with two decimals is written 0.00 without a minus.
    const bool zero = n == 1 && digitos[0] == '0';
    // Makes sure of a digit before the separator: 0.05 with two decimals scales to 5, and two
    // zeros on the left give 005, written 0.05.
    const int falta = decimals + 1 - n;
    if (falta > 0) {
        std::memmove(digitos + falta, digitos, size_t(n));
        std::memset(digitos, '0', size_t(falta));
        n += falta;
    }
    char* p = out;
    if (v < 0 && !zero) *p++ = '-';
    const int inteiros = n - decimals;
    std::memcpy(p, digitos, size_t(inteiros));
    p += inteiros;
    if (decimals > 0) {
        *p++ = '.';
        std::memcpy(p, digitos + inteiros, size_t(decimals));
        p += decimals;
    }
    return int(p - out);
}

} // namespace

QString FormatDecimalHalfUp(double v, int decimals, QChar decimalChar)
{
    if (!std::isfinite(v)) v = 0;
    char texto[64];
    const int n = FormatarDecimal(v, decimals, texto);
    if (n >= 0) {
        QString result = QString::fromLatin1(texto, n);
        if (decimals > 0) result[n - decimals - 1] = decimalChar;
        return result;
    }
    // Values from 1e18 on and counts above 18 decimals come this far. intLen is taken from the
    // digits themselves, since a carry may have added one in front.
    const double a = std::fabs(v);
    const QByteArray digits = DigitosPorExtenso(a, decimals);
    const int intLen = int(digits.size()) - decimals;
    QString result = QString::fromLatin1(digits.left(intLen));
    if (decimals > 0) result += decimalChar + QString::fromLatin1(digits.mid(intLen));
    const bool zero = digits.count('0') == digits.size();
    if (v < 0 && !zero) result.prepend(QLatin1Char('-'));
    return result;
}

void TGerador::AcrescentarIdentacao()
{
    const int n = Opcoes.TamanhoIdentacao * Opcoes.NivelIdentacao;
    // A level at or below zero writes no indentation; without this exit a negative count would
    // turn into a huge size_t.
    if (n <= 0) return;
    if (Opcoes.SaidaUTF8) ArquivoUTF8.append(size_t(n), ' ');
    else ArquivoFormatoXML.append(QString(n, QLatin1Char(' ')));
}

void TGerador::Anexar(QLatin1String s)
{
    if (Opcoes.SaidaUTF8) ArquivoUTF8.append(s.data(), size_t(s.size())); // the generator's literals are ASCII
    else ArquivoFormatoXML += s;
}

void TGerador::Anexar(QStringView s)
{
    if (Opcoes.SaidaUTF8) AnexarUTF8(ArquivoUTF8, s);
    else ArquivoFormatoXML += s;
}

void TGerador::AnexarConteudo(QStringView s, bool codificar)
{
    // Short texts are checked and copied in one pass, and the limit is the size of the buffer.
    // Longer ones are checked first and appended after, with the same result.
    if (codificar && Opcoes.SaidaUTF8 && s.size() <= 256) {
        char copia[256];
        if (TextoXmlJaNormal(s, copia)) ArquivoUTF8.append(copia, size_t(s.size()));
        else Anexar(QStringView(NormalizeXmlText(s.toString(), Opcoes.RetirarEspacos, Opcoes.RetirarAcentos)));
        return;
    }
    if (!codificar || TextoXmlJaNormal(s)) Anexar(s);
    else Anexar(QStringView(NormalizeXmlText(s.toString(), Opcoes.RetirarEspacos, Opcoes.RetirarAcentos)));
}

TGerador::TListaNomes TGerador::SplitList(const QString& lista)
{
    TListaNomes l;
    // Empty parts have to go: front() below needs a character, and an empty name would match every
    // tag by startsWith.
    l.nomes = lista.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString& nome : l.nomes) {
        const char16_t c = nome.front().unicode();
        if (c < 128) l.inicial[c] = true;
        else l.outraInicial = true;
    }
    return l;
}

// Compares by the start of the name, so an entry det matches detPag too. A closing tag is compared
// with its slash and needs an entry of its own. The table of first characters can turn a tag down
// without a string compare.
bool TGerador::MatchesList(const QString& tag, const TListaNomes& lista)
{
    if (lista.nomes.isEmpty() || tag.isEmpty()) return false;
    const char16_t primeira = tag.front().unicode();
    if (primeira < 128 ? !lista.inicial[primeira] : !lista.outraInicial) return false;
    for (const QString& nome : lista.nomes) {
        if (tag.front() != nome.front()) continue;
        if (tag.startsWith(nome)) return true;
    }
    return false;
}

const QString& TGerador::TagNivel() const
{
    // While the levels are kept as a list, the text is made anew on each call. Once FNivelEmTexto
    // is set, FTagNivel itself is the record and must not be rebuilt from the then empty list.
    if (!FNivelEmTexto) {
        FTagNivel.clear();
        for (const QString& nivel : FNiveis) {
            FTagNivel += QLatin1Char('<');
            FTagNivel += nivel;
            FTagNivel += QLatin1Char('>');
        }
    }
    return FTagNivel;
}

void TGerador::NivelNoTexto(const QString& TAG, bool fechamento)
{
    if (!fechamento) {
        FTagNivel += QLatin1Char('<');
        FTagNivel += TAG;
        FTagNivel += QLatin1Char('>');
        return;
    }
    const QStringView nome = QStringView(TAG).mid(1);
    if (nome.startsWith(QLatin1String("det"))) {
        // Cuts the path from the first group whose name begins with det, with everything opened
        // inside it. An attribute in the opening tag thus needs no match.
        const int p = int(PrimeiraOcorrencia(FTagNivel, u"<det"));
        if (p >= 0) FTagNivel.truncate(p);
        return;
    }
    const QString alvo = QLatin1Char('<') + nome.toString() + QLatin1Char('>');
    const int p = int(PrimeiraOcorrencia(FTagNivel, alvo));
    // Takes out that one name wherever it stands; groups opened after it stay in the path.
    if (p >= 0) FTagNivel.remove(p, alvo.length());
}

void TGerador::wGrupo(const QString& TAG, const QString& ID, bool Identar)
{
    const bool escrever = !Opcoes.SomenteValidar;
    // Sets the current ID and copies the group's layout lines, which gtCampo just below needs to
    // find its field.
    if (escrever) gtNivel(ID);

    // An attribute of the group is a field of the TXT only.
    if (escrever && !LayoutArquivoTXT.isEmpty() && TAG.contains(QLatin1Char('"')) &&
        (TAG.contains(QLatin1String("=\"")) || TAG.contains(QLatin1String("= \"")))) {
        // Only the first attribute is read. For infNFe versao="4.00" the name is what lies between
        // blank and equals sign, versao, and the content what lies between the quotes, 4.00.
        const int blank = int(TAG.indexOf(QLatin1Char(' ')));
        const int igual = blank >= 0 ? int(TAG.indexOf(QLatin1Char('='), blank)) : -1;
        const int aspas1 = int(TAG.indexOf(QLatin1Char('"')));
        const int aspas2 = aspas1 >= 0 ? int(TAG.indexOf(QLatin1Char('"'), aspas1 + 1)) : -1;
        if (blank >= 0 && igual > blank && aspas2 > aspas1)
            gtCampo(TAG.mid(blank + 1, igual - blank - 1), TAG.mid(aspas1 + 1, aspas2 - aspas1 - 1));
    }

    const bool fechamento = TAG.startsWith(QLatin1Char('/'));
    if (!MatchesList(TAG, FIgnorarTagNivel)) {
        if (!FNivelEmTexto && TemSinalDeTag(TAG)) {
            // A tag that holds markup of its own may be more than one level, which a list entry
            // cannot express, so the path changes to text. TagNivel must run before the list is
            // cleared and the flag set, as it builds the text from the list.
            TagNivel();
            FNiveis.clear();
            FNivelEmTexto = true;
        }
        if (FNivelEmTexto) NivelNoTexto(TAG, fechamento);
        else if (!fechamento) FNiveis.push_back(TAG);
        else {
            // The first open group of that name (the text's first match); "/det..." closes every
            // group from the first "det..." on.
            const QStringView nome = QStringView(TAG).mid(1);
            const bool det = nome.startsWith(QLatin1String("det"));
            for (auto it = FNiveis.begin(); it != FNiveis.end(); ++it) {
                if (det ? QStringView(*it).startsWith(QLatin1String("det")) : QStringView(*it) == nome) {
                    if (det) FNiveis.erase(it, FNiveis.end());
                    else FNiveis.erase(it);
                    break;
                }
            }
        }
    }

    // A closing tag steps back before it is written and an opening one steps in after, which puts
    // both in the same column. The level is kept in SomenteValidar as well.
    if (Identar && fechamento) --Opcoes.NivelIdentacao;
    // A listed opening tag is written one level to the left; with Identar the step at the end
    // brings the level back to what it was.
    if (MatchesList(TAG, FIgnorarTagIdentacao)) --Opcoes.NivelIdentacao;

    if (escrever) {
        if (Opcoes.IdentarXML) AcrescentarIdentacao();
        // An ASCII tag of the UTF-8 output is put together on the stack and appended once.
        char pronto[128];
        const qsizetype tam = TAG.size();
        // Four extra characters: two angle brackets and a line break. A character beyond ASCII
        // ends the loop, and the half-filled buffer is then dropped for the general way below.
        bool ascii = Opcoes.SaidaUTF8 && tam + 4 <= qsizetype(sizeof pronto);
        for (qsizetype i = 0; ascii && i < tam; ++i) {
            const char16_t c = TAG.at(i).unicode();
            ascii = c < 0x80;
            pronto[i + 1] = char(c);
        }
        if (ascii) {
            pronto[0] = '<';
            qsizetype n = tam + 1;
            pronto[n++] = '>';
            if (Opcoes.IdentarXML) {
                pronto[n++] = '\r';
                pronto[n++] = '\n';
            }
            ArquivoUTF8.append(pronto, size_t(n));
        } else {
            Anexar(QLatin1String("<"));
            Anexar(QStringView(TAG));
            Anexar(Opcoes.IdentarXML ? QLatin1String(">\r\n") : QLatin1String(">"));
        }
    }

    if (Identar && !fechamento) ++Opcoes.NivelIdentacao;
}

namespace {

// What the field's body reads of its value, for a variant and for a text.
const QString* TextoDe(const QVariant& v)
{
    // The pointer leads into the variant itself and is valid only as long as that lives; nullptr
    // means the value is of another type.
    return v.typeId() == QMetaType::QString ? static_cast<const QString*>(v.constData()) : nullptr;
}
// These pairs of overloads let one Campo serve both value types, so a QString is not wrapped in a
// QVariant unless a conversion asks for it.
const QString* TextoDe(const QString& s) { return &s; }
bool InteiroZero(const QVariant& v)
{
    // Looks for exactly an int. A zero in a wider integer or in a text gives false and goes the
    // full way through Campo.
    return v.typeId() == QMetaType::Int && *static_cast<const int*>(v.constData()) == 0;
}
bool InteiroZero(const QString&) { return false; }
bool RealZero(const QVariant& v)
{
    return v.typeId() == QMetaType::Double && *static_cast<const double*>(v.constData()) == 0;
}
bool RealZero(const QString&) { return false; }
const QVariant& ComoVariante(const QVariant& v) { return v; }
QVariant ComoVariante(const QString& s) { return QVariant(s); }
QString VarToStr(const QString& s) { return s; }

} // namespace

void TGerador::wCampo(TdfeTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max, int ocorrencias,
                      const QVariant& valor, const QString& Descricao, bool ParseTextoXML, const QString& Atributo)
{
    Campo(Tipo, ID, TAG, min, max, ocorrencias, valor, Descricao, ParseTextoXML, Atributo);
}

void TGerador::wCampo(TdfeTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max, int ocorrencias,
                      const TSegredo& valor, const QString& Descricao, bool ParseTextoXML, const QString& Atributo)
{
    // The last argument marks a secret: an alert quotes it as three asterisks, while the element
    // itself still holds the real content.
    Campo(Tipo, ID, TAG, min, max, ocorrencias, valor.Valor, Descricao, ParseTextoXML, Atributo, true);
}

void TGerador::wCampoTexto(TdfeTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max, int ocorrencias,
                           const QString& valor, const QString& Descricao, bool ParseTextoXML, const QString& Atributo)
{
    Campo(Tipo, ID, TAG, min, max, ocorrencias, valor, Descricao, ParseTextoXML, Atributo);
}

// Converts, checks, then writes. An alert does not stop the element, so content of a wrong size
// still reaches the output; a date that cannot be read raises in ReadDateTime and nothing is
// written. min and max are copies that decimal fields change on the way.
template <typename V> void TGerador::Campo(TdfeTipoCampo Tipo, const QString& ID_, const QString& TAG_, int min,
                                           int max, int ocorrencias, const V& valor, const QString& Descricao,
                                           bool ParseTextoXML, const QString& Atributo_, bool segredo)
{
    // An optional field left empty writes nothing and raises nothing (its size is within the
    // bounds): most optional fields of an item are such, and they need none of the work below.
    if (ocorrencias == 0 && LayoutArquivoTXT.isEmpty() && max >= 0) {
        // With a TXT layout even an empty field has to clear its placeholder, so this way out is
        // closed then. Types without a case here, such as dates, go the full way.
        int casas = -1;
        switch (Tipo) {
        case tcStr:
            if (const QString* t = TextoDe(valor); t && Aparar(*t).isEmpty()) return;
            break;
        case tcInt:
            if (InteiroZero(valor) && std::max(1, min) <= max) return;
            break;
        case tcDe2: casas = 2; break;
        case tcDe3: casas = 3; break;
        case tcDe4: casas = 4; break;
        case tcDe6: casas = 6; break;
        case tcDe10: casas = 10; break;
        default: break;
        }
        // Zero as "0" (decimals suppressed) or "0.00...", zeros on the left up to the minimum,
        // which grows with the separator as the maximum does.
        if (casas >= 0 && RealZero(valor)) {
            const int extra = Opcoes.SuprimirDecimais ? 0 : 1;
            // With tcDe2, min 1, max 15 and decimals kept, 0.00 takes max(2 + 2, 1 + 1) = 4
            // characters against a limit of 16, so nothing is written.
            const int tamanho = std::max(Opcoes.SuprimirDecimais ? 1 : casas + 2, min + extra);
            if (tamanho <= max + extra) return;
        }
    }
    // The id only names the field in an alert.
    auto ID = [&ID_]() { return Aparar(ID_); };
    const QStringView TAG = Aparar(TAG_);
    const QStringView Atributo = Atributo_.isEmpty() ? QStringView() : Aparar(Atributo_);
    // The content: a view on the value's own text, a text made here, or, for a number, its ASCII
    // digits (tamNumero >= 0). Numbers and plain texts make no string of their own.
    QString dono;
    QStringView texto;
    char numero[96];
    int tamNumero = -1;
    bool estaVazio = false;

    auto proprio = [&](QString s) {
        // texto is a view on dono and has to be set again whenever dono is replaced; a number kept
        // in numero is given up at the same time.
        dono = std::move(s);
        texto = dono;
        tamNumero = -1;
    };
    auto textoDoValor = [&](bool aparar) {
        if (const QString* t = TextoDe(valor)) texto = QStringView(*t);
        else proprio(VarToStr(valor));
        if (aparar) texto = Aparar(texto);
    };
    // Zeros on the left up to min characters, as QString::rightJustified does.
    auto zerosAEsquerda = [&]() {
        if (tamNumero >= min) return;
        if (min > int(sizeof numero)) {
            proprio(QString::fromLatin1(numero, tamNumero).rightJustified(min, QLatin1Char('0')));
            return;
        }
        const int falta = min - tamNumero;
        std::memmove(numero + falta, numero, size_t(tamNumero));
        std::memset(numero, '0', size_t(falta));
        tamNumero = min;
    };

    const char16_t sep = Opcoes.DecimalChar.unicode();
    auto decimal = [&](int casas) {
        const double d = ReadReal(ComoVariante(valor));
        // With SuprimirDecimais a whole value loses its decimals but others keep the full count:
        // with tcDe2, 10 gives 10 and 10.5 gives 10.50.
        const bool inteiro = Opcoes.SuprimirDecimais && std::floor(d) == d;
        // The digit buffer is used only with a point or a comma; for another separator, or a value
        // beyond FormatarDecimal, the text is made as a string.
        tamNumero = (sep == u'.' || sep == u',') ? FormatarDecimal(d, inteiro ? 0 : casas, numero) : -1;
        if (tamNumero >= 0) {
            if (!inteiro && casas > 0) numero[tamNumero - casas - 1] = char(sep);
        } else proprio(inteiro ? FormatDecimalHalfUp(d, 0) : FormatDecimalHalfUp(d, casas, Opcoes.DecimalChar));
        // The limits leave out the separator, so it gets a place of its own: a max of 15 allows 16
        // characters. This must precede the padding, which reads the raised min.
        if (!Opcoes.SuprimirDecimais) {
            ++min;
            ++max;
        }
        if (tamNumero >= 0) zerosAEsquerda();
        else if (dono.length() < min) proprio(dono.rightJustified(min, QLatin1Char('0')));
        // Digits past the decimals the layout allows; the digits written here have exactly those.
        if (tamNumero < 0) {
            const qsizetype pos = dono.indexOf(Opcoes.DecimalChar);
            if (pos >= 0 && QStringView(dono).mid(pos + 1 + casas, 10).toLongLong() > 0)
                wAlerta(ID().toString(), TAG.toString(), Descricao, kCasasDecimais + QString::number(casas));
        }
        // A zero counts as empty only in an optional field; a mandatory one is written out and
        // raises no alert for a missing value.
        estaVazio = d == 0 && ocorrencias == 0;
    };

    switch (Tipo) {
    case tcStr:
        textoDoValor(true);
        estaVazio = texto.isEmpty();
        break;
    case tcStrOrig:
        // Blanks are kept here, so a text of blanks alone is content, unlike in tcStr. With
        // ParseTextoXML the coding in AnexarConteudo still trims it.
        textoDoValor(false);
        estaVazio = texto.isEmpty();
        break;
    case tcNumStr:
        textoDoValor(true);
        // Decided before the zeros are added: an empty value padded to 00000000 is still empty, so
        // an optional field is not written.
        estaVazio = texto.isEmpty();
        if (texto.length() < min) proprio(texto.toString().rightJustified(min, QLatin1Char('0')));
        break;
    case tcInt: {
        int64_t i = 0;
        ReadInt(ComoVariante(valor), i);
        tamNumero = int(std::to_chars(numero, numero + sizeof numero, i).ptr - numero);
        zerosAEsquerda();
        estaVazio = i == 0 && ocorrencias == 0;
        break;
    }
    case tcDe2: decimal(2); break;
    case tcDe3: decimal(3); break;
    case tcDe4: decimal(4); break;
    case tcDe6: decimal(6); break;
    case tcDe10: decimal(10); break;
    case tcDat:
    case tcDatCFe:
    case tcDatVcto:
    case tcDatHor: {
        const rtl::TDateTime d = ReadDateTime(ComoVariante(valor));
        int y = 0, m = 0, dd = 0;
        rtl::DecodeDate(d, y, m, dd);
        if (Tipo == tcDat) proprio(Pad4(y) + QLatin1Char('-') + Pad2(m) + QLatin1Char('-') + Pad2(dd));
        else if (Tipo == tcDatCFe) proprio(Pad4(y) + Pad2(m) + Pad2(dd));
        else if (Tipo == tcDatVcto) proprio(Pad2(dd) + QLatin1Char('/') + Pad2(m) + QLatin1Char('/') + Pad4(y));
        else {
            int h = 0, n = 0, s = 0, ms = 0;
            rtl::DecodeTime(d, h, n, s, ms);
            proprio(Pad4(y) + QLatin1Char('-') + Pad2(m) + QLatin1Char('-') + Pad2(dd) + QLatin1Char('T') + Pad2(h) +
                    QLatin1Char(':') + Pad2(n) + QLatin1Char(':') + Pad2(s));
        }
        // Only the day part decides: a null date and a bare time are both empty, whatever
        // ocorrencias says.
        estaVazio = rtl::DateOf(d) == 0;
        break;
    }
    case tcHor:
    case tcHorCFe: {
        const rtl::TDateTime d = ReadDateTime(ComoVariante(valor));
        int h = 0, n = 0, s = 0, ms = 0;
        rtl::DecodeTime(d, h, n, s, ms);
        if (Tipo == tcHor) proprio(Pad2(h) + QLatin1Char(':') + Pad2(n) + QLatin1Char(':') + Pad2(s));
        else proprio(Pad2(h) + Pad2(n) + Pad2(s));
        estaVazio = h == 0 && n == 0 && s == 0;
        break;
    }
    case tcEsp: {
        textoDoValor(true);
        if (!rvd::StrIsNumber(texto.toString())) wAlerta(ID().toString(), TAG.toString(), Descricao, kConteudoInvalido);
        estaVazio = TextoDe(valor) ? TextoDe(valor)->isEmpty() : VarToStr(valor).isEmpty();
        break;
    }
    case tcBoolStr: proprio(ComoVariante(valor).toBool() ? QStringLiteral("true") : QStringLiteral("false")); break;
    case tcDatHorCFe: break;
    }

    // Measures the content before coding, so an ampersand counts as one character although its
    // entity is longer.
    const qsizetype tamanho = tamNumero >= 0 ? tamNumero : texto.size();
    const QString* alerta = nullptr;
    // A missing value is reported only for a mandatory field with min above 0. Size 0 is not
    // called too short, and a size over max replaces either of the other messages.
    if (ocorrencias == 1 && estaVazio && min > 0) alerta = &kNenhumValor;
    else if (tamanho != 0 && tamanho < min) alerta = &kTamanhoMenor;
    if (tamanho > max) alerta = &kTamanhoMaior;
    if (alerta) {
        QString linha = *alerta;
        if (alerta != &kNenhumValor && !estaVazio)
            linha += QStringLiteral(" [") + (segredo ? QStringLiteral("***") : VarToStr(valor)) + QLatin1Char(']');
        wAlerta(ID().toString(), TAG.toString(), Descricao, linha);
    }

    if (Opcoes.SomenteValidar) return;

    // The TXT gets the content without entity coding. An empty value is passed too, as it has to
    // replace the field's placeholder.
    if (!LayoutArquivoTXT.isEmpty())
        gtCampo(TAG.toString(), estaVazio        ? QString()
                                : tamNumero >= 0 ? QString::fromLatin1(numero, tamNumero)
                                                 : texto.toString());

    // Appended piece by piece: the document grows in place, with no temporary per element.
    auto atributo = [&]() {
        if (Atributo.isEmpty()) return;
        Anexar(QLatin1String(" "));
        Anexar(Atributo);
    };
    // A mandatory field without a value keeps its place as an empty element. An optional one
    // matches none of the branches and leaves no trace.
    if (ocorrencias == 1 && estaVazio) {
        if (Opcoes.IdentarXML) AcrescentarIdentacao();
        Anexar(QLatin1String("<"));
        Anexar(TAG);
        if (!Opcoes.IdentarXML) atributo();
        if (Opcoes.TagVaziaNoFormatoResumido) Anexar(QLatin1String("/>"));
        else {
            Anexar(QLatin1String("></"));
            Anexar(TAG);
            Anexar(QLatin1String(">"));
        }
        if (Opcoes.IdentarXML) Anexar(QLatin1String("\r\n"));
    } else if (Opcoes.SaidaUTF8 && !estaVazio && Atributo.isEmpty() &&
               ElementoAscii(ArquivoUTF8, TAG, tamNumero >= 0 ? QLatin1String(numero, tamNumero) : QLatin1String(),
                             texto, ParseTextoXML, Opcoes.IdentarXML ? TamanhoIdentacaoAtual() : 0,
                             Opcoes.IdentarXML)) {
        // The common element: ASCII name and content, put together on the stack and appended once.
    } else if (Opcoes.SaidaUTF8 && !estaVazio) {
        // Here come elements with an attribute, a non-ASCII character, too much content for the
        // buffer or text to be coded. ElementoAscii wrote nothing in those cases, so the element
        // starts afresh.
        if (Opcoes.IdentarXML) AcrescentarIdentacao();
        std::string& b = ArquivoUTF8;
        b.push_back('<');
        AnexarUTF8(b, TAG);
        if (!Atributo.isEmpty()) {
            b.push_back(' ');
            AnexarUTF8(b, Atributo);
        }
        b.push_back('>');
        if (tamNumero >= 0) b.append(numero, size_t(tamNumero));
        else AnexarConteudo(texto, ParseTextoXML);
        b.append("</", 2);
        AnexarUTF8(b, TAG);
        b.push_back('>');
        if (Opcoes.IdentarXML) b.append("\r\n", 2);
    } else if (!estaVazio) {
        if (Opcoes.IdentarXML) AcrescentarIdentacao();
        Anexar(QLatin1String("<"));
        Anexar(TAG);
        atributo();
        Anexar(QLatin1String(">"));
        // Digits, sign and separator are what the coding would leave as they are.
        if (tamNumero >= 0) Anexar(QLatin1String(numero, tamNumero));
        else AnexarConteudo(texto, ParseTextoXML);
        Anexar(QLatin1String("</"));
        Anexar(TAG);
        Anexar(QLatin1String(">"));
        if (Opcoes.IdentarXML) Anexar(QLatin1String("\r\n"));
    }
}

void TGerador::wCampoCNPJCPF(const QString& ID1, const QString& ID2, const QString& CNPJCPF, bool obrigatorio,
                             bool PreencheZeros)
{
    QString numero = rvd::OnlyNumber(rtl::Trim(CNPJCPF));
    int n = int(numero.length());
    const int ocorrencias = obrigatorio ? 1 : 0;
    // One to 11 digits make a CPF; longer numbers and an empty one go to CNPJ. With PreencheZeros,
    // 123456789 becomes 00123456789 and n follows, so the length test at the end is met.
    if (n >= 1 && n <= 11) {
        if (PreencheZeros && n != 11) {
            numero = numero.rightJustified(11, QLatin1Char('0'));
            n = 11;
        }
        wCampo(tcStr, ID2, QStringLiteral("CPF"), 0, 11, ocorrencias, numero, QStringLiteral("CPF"));
        if (!IsValidCpf(numero)) wAlerta(ID2, QStringLiteral("CPF"), QStringLiteral("CPF"), kConteudoInvalido);
    } else {
        // With PreencheZeros an empty optional number stays empty, a mandatory one becomes 14
        // zeros, and one of more than 14 digits keeps its first 14.
        if (PreencheZeros && (obrigatorio || n > 0) && n != 14) {
            numero = numero.rightJustified(14, QLatin1Char('0')).left(14);
            n = 14;
        }
        // A min of 0 keeps Campo from reporting a missing or short value, so a short number is
        // judged only by the tests below.
        wCampo(tcStr, ID1, QStringLiteral("CNPJ"), 0, 14, ocorrencias, numero, QStringLiteral("CNPJ"));
        if (n > 0 && !IsValidCnpj(numero))
            wAlerta(ID1, QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), kConteudoInvalido);
    }
    if (n != 0 && n != 11 && n != 14)
        wAlerta(ID1 + QLatin1Char('-') + ID2, QStringLiteral("CNPJ-CPF"), QStringLiteral("CNPJ/CPF"),
                kConteudoInvalido);
}

void TGerador::wCampoCNPJ(const QString& ID, const QString& CNPJ, int cPais, bool obrigatorio)
{
    // For other country codes an empty CNPJ element is written; its limits of 0 and 0 keep Campo
    // from raising an alert.
    if (cPais == 1058) {
        const QString numero = rvd::OnlyNumber(rtl::Trim(CNPJ));
        wCampo(tcEsp, ID, QStringLiteral("CNPJ"), 14, 14, obrigatorio ? 1 : 0, numero, QStringLiteral("CNPJ(MF)"));
        if (!IsValidCnpj(numero)) wAlerta(ID, QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"), kConteudoInvalido);
    } else wCampo(tcStr, ID, QStringLiteral("CNPJ"), 0, 0, 1, QString());
}

void TGerador::wGrupoNFSe(const QString& TAG, const QString& ID, bool Identar)
{
    // The prefix belongs after the slash: with ns: as Prefixo, /Rps becomes /ns:Rps.
    if (TAG.startsWith(QLatin1Char('/'))) wGrupo(QLatin1Char('/') + Prefixo + TAG.mid(1), ID, Identar);
    else wGrupo(Prefixo + TAG, ID, Identar);
}

void TGerador::wCampoNFSe(TdfeTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max, int ocorrencias,
                          const QVariant& valor, const QString& Descricao, bool ParseTextoXML, const QString& Atributo)
{
    wCampo(Tipo, ID, Prefixo + TAG, min, max, ocorrencias, valor, Descricao, ParseTextoXML, Atributo);
}

void TGerador::wCampoNFSe(TdfeTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max, int ocorrencias,
                          const TSegredo& valor, const QString& Descricao, bool ParseTextoXML, const QString& Atributo)
{
    wCampo(Tipo, ID, Prefixo + TAG, min, max, ocorrencias, valor, Descricao, ParseTextoXML, Atributo);
}

void TGerador::wAlerta(const QString& ID, const QString& TAG, const QString& Descricao, const QString& Alerta)
{
    if (rtl::Trim(Alerta).isEmpty()) return;
    QString linha = Opcoes.FormatoAlerta;
    // The path is read at the time of the call, so an alert has to be raised while its group is
    // open.
    linha.replace(QLatin1String("%TAGNIVEL%"), TagNivel());
    linha.replace(QLatin1String("%TAG%"), TAG);
    linha.replace(QLatin1String("%ID%"), ID);
    linha.replace(QLatin1String("%MSG%"), Alerta);
    linha.replace(QLatin1String("%DESCRICAO%"), rtl::Trim(Descricao));
    ListaDeAlertas.append(linha);
}

void TGerador::wTexto(const QString& Texto) { Anexar(QStringView(Texto)); }

// ---- TXT rendering ---------------------------------------------------------------------------

void TGerador::gtNivel(const QString& ID)
{
    if (LayoutArquivoTXT.isEmpty()) return;
    IDNivel = ID.toUpper();
    if (ID.isEmpty()) return;
    // An empty text means a new rendering, so line numbers from an earlier one must go.
    if (ArquivoFormatoTXT.isEmpty()) FInicioNivelTXT.clear();
    // Every copied line ends in a carriage return, so counting them gives the index of the next
    // line. A repeated group overwrites its start, and gtCampo then leaves the records of earlier
    // repetitions alone.
    FInicioNivelTXT.insert(IDNivel, int(ArquivoFormatoTXT.count(QLatin1Char('\r'))));
    const QString marca = QLatin1Char('<') + IDNivel + QLatin1Char('>');
    for (const QString& linha : LayoutArquivoTXT) {
        if (linha.toUpper().contains(marca)) ArquivoFormatoTXT += linha + QLatin1Char('\r');
    }
}

void TGerador::gtCampo(const QString& Tag, const QString& ConteudoProcessado)
{
    if (LayoutArquivoTXT.isEmpty()) return;
    const QString marca = QLatin1Char('<') + IDNivel + QLatin1Char('>');
    // A placeholder is a bar, the name in upper case and the marker; the bar stays and the rest
    // gives way to the content. With CUF and SERIE open in a line, filling SERIE leaves CUF as it
    // is.
    const QString procurado = QLatin1Char('|') + Tag.toUpper() + kTremaTXT;
    const QString exato = QLatin1Char('|') + rtl::Trim(Tag).toUpper() + kTremaTXT;
    QStringList linhas = ArquivoFormatoTXT.split(QLatin1Char('\r'));
    for (qsizetype i = FInicioNivelTXT.value(IDNivel, 0); i < linhas.size(); ++i) {
        QString& linha = linhas[i];
        // Other groups' lines may hold the same field name, so the line must carry the current ID.
        // There is no break: each line of the group with that name is filled.
        if (!linha.contains(marca) || !linha.toUpper().contains(procurado)) continue;
        const int p = int(linha.indexOf(exato));
        if (p >= 0) linha.replace(p, exato.length(), QLatin1Char('|') + ConteudoProcessado);
    }
    ArquivoFormatoTXT = linhas.join(QLatin1Char('\r'));
}

void TGerador::gtAjustarRegistros(const QString& ID)
{
    // Belongs after the last field: the steps below strip the ID markers and placeholders that
    // gtCampo looks for, so nothing could be filled afterwards.
    if (LayoutArquivoTXT.isEmpty()) return;
    QStringList linhas = ArquivoFormatoTXT.split(QLatin1Char('\r'));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();

    // One entry per occurrence, so a record that repeats a field name loses every unfilled copy.
    QStringList campos;
    static const QRegularExpression kCampo(QStringLiteral("\\|[^|\\x{00A8}]*\\x{00A8}"));
    for (const QString& linha : LayoutArquivoTXT) {
        auto it = kCampo.globalMatch(linha);
        while (it.hasNext()) campos.append(it.next().captured(0));
    }

    QStringList resultado;
    for (QString linha : linhas) {
        // A line still equal to its layout line got no field at all and is left out of the result.
        if (linha.contains(kTremaTXT) && LayoutArquivoTXT.contains(linha)) continue;
        const int pId = int(linha.indexOf(QLatin1String("^ID^")));
        if (pId > 0) linha.replace(pId, 4, ID);
        for (const QString& token : campos) {
            // Each token takes out one copy; the bar stays so that the fields after it keep their
            // position.
            const int p = int(linha.indexOf(token));
            if (p >= 0) linha.replace(p, token.length(), QLatin1Char('|'));
        }
        const int fim = int(linha.indexOf(QLatin1Char('>')));
        if (fim >= 0) {
            linha = rtl::Trim(linha.mid(fim + 1));
            const int barra = int(linha.indexOf(QLatin1Char('|')));
            const QString registro = barra >= 0 ? linha.left(barra) : linha;
            // Lowers the last letter of a record name longer than two characters: B20A becomes
            // B20a, while B20 ends in a digit and stays.
            if (registro.length() > 2 && registro != QLatin1String("NOTA FISCAL") && !registro.back().isDigit()) {
                const QString novo = registro.left(registro.length() - 1) + registro.back().toLower();
                const int p = int(linha.indexOf(registro, 0, Qt::CaseInsensitive));
                if (p >= 0) linha.replace(p, registro.length(), novo);
            }
        }
        resultado.append(linha);
    }
    ArquivoFormatoTXT = resultado.join(QStringLiteral("\r\n"));
}

bool TGerador::SalvarArquivo(const QString& CaminhoArquivo, TdfeFormatoGravacao FormatoGravacao)
{
    const QString texto = FormatoGravacao == fgXML ? ArquivoFormatoXML : ArquivoFormatoTXT;
    // The pair has to come first in the pattern, or each CR LF would count as two breaks and add
    // empty lines.
    static const QRegularExpression kQuebra(QStringLiteral("\r\n|\r|\n"));
    QStringList linhas = texto.split(kQuebra);
    // Drops the piece after a final break, since the loop below ends each line with CR LF itself.
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    QByteArray dados;
    for (const QString& linha : linhas) dados += linha.toUtf8() + "\r\n";
    QFile arquivo(CaminhoArquivo);
    // A write that stores fewer bytes counts as a failure as well. The file was truncated on
    // opening, so its former content is gone by then; the method returns true or raises.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(dados) != dados.size())
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo ") + CaminhoArquivo +
                             QStringLiteral(": ") + arquivo.errorString());
    return true;
}

} // namespace dfe
