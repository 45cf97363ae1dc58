// Accent folding and the phonetic key used by the searches. The database functions
// udf_CollateBr and soundexPTBR (db/schema) repeat these steps one for one: change both together.
#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/SysUtils.h"

#include <QHash>

namespace FuncoesU {

using namespace rtl;

namespace {

QHash<QChar, QChar> PairTable(const QString& from, const QString& to)
{
    QHash<QChar, QChar> table;
    for (qsizetype i = 0; i < from.size(); ++i)
        if (!table.contains(from[i])) table.insert(from[i], to[i]);
    return table;
}

const QHash<QChar, QChar>& AccentTable()
{
    static const QHash<QChar, QChar> table = PairTable(QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜºª'´\"^~"),
                                                       QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU       "));
    return table;
}

const QHash<QChar, QChar>& NormalizeTable()
{
    static const QHash<QChar, QChar> table = PairTable(QStringLiteral("[]{}<>:|#%&+*?\\/-!@#$%¨&*()_=§\"¹²³£¢¬"
                                                                      "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÜÚÞß"
                                                                      "àáâãäåæçèéêëìíîïðñòóôõö÷øùüúþÿ"),
                                                       QStringLiteral("                                     "
                                                                      "AAAAAAACEEEEIIIIDNOOOOOxOUUUbB"
                                                                      "aaaaaaaceeeeiiiionooooo ouuuby"));
    return table;
}

bool IsVowel(QChar c) { return QStringView(u"AEIOU").contains(c); }

void ReplaceAll(QString& s, QStringView pattern, QStringView replacement)
{
    while (s.contains(pattern)) s.replace(pattern.toString(), replacement.toString());
}

} // namespace

QString StripAccents(const QString& text)
{
    const QHash<QChar, QChar>& table = AccentTable();
    // ASCII other than the table's four marks is kept as it is, without a lookup; a text with
    // nothing to replace is returned itself.
    auto trocado = [&table](QChar c, QChar& por) {
        const char16_t u = c.unicode();
        if (u < 0x80 && u != u'\'' && u != u'"' && u != u'^' && u != u'~') return false;
        const auto it = table.constFind(c);
        if (it == table.constEnd()) return false;
        por = it.value();
        return true;
    };
    qsizetype i = 0;
    QChar por;
    while (i < text.size() && !trocado(text.at(i), por)) ++i;
    QString out = text;
    if (i == text.size()) {
        // An empty text still comes back empty and non-null, as a copy made for writing does.
        if (out.isEmpty()) out.detach();
        return out;
    }
    QChar* dados = out.data();
    dados[i] = por;
    for (++i; i < out.size(); ++i)
        if (trocado(dados[i], por)) dados[i] = por;
    return out;
}

QString NormalizeChars(const QString& text)
{
    const QHash<QChar, QChar>& table = NormalizeTable();
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u == u' ' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')) continue;
        c = table.value(c, QLatin1Char(' '));
    }
    return out;
}

QString PhoneticKey(const QString& text)
{
    QString s = Trim(StripAccents(text));

    // Doubled characters: the walk goes on after a deletion, so runs keep two.
    const qsizetype start2 = s.size();
    for (qsizetype p = 0; p < start2; ++p)
        if (p + 1 < s.size() && s[p] == s[p + 1]) s.remove(p, 1);

    ReplaceAll(s, u"W", u"V");
    while (s.indexOf(QLatin1Char('U')) == 0 && s.size() > 1 && IsVowel(s[1])) s[0] = QLatin1Char('V');
    ReplaceAll(s, u"Y", u"I");
    ReplaceAll(s, u"G", u"J");
    while (s.indexOf(QLatin1Char('C')) == 0 && s.size() > 1 && (s[1] == QLatin1Char('E') || s[1] == QLatin1Char('I')))
        s[0] = QLatin1Char('S');
    ReplaceAll(s, u"K", u"C");
    ReplaceAll(s, u"PH", u"F");
    ReplaceAll(s, u"SCH", u"X");
    ReplaceAll(s, u"CH", u"X");
    ReplaceAll(s, u"SH", u"X");
    ReplaceAll(s, u"X", u"Z");
    ReplaceAll(s, u"Z", u"S");

    // Silent H at the start of a word; NH, LH and a final H stay.
    const qsizetype start12 = s.size();
    for (qsizetype p = 0; p < start12; ++p)
        if (p + 1 < s.size() && s[p] == QLatin1Char('H') && (p == 0 || s[p - 1] == QLatin1Char(' '))) s.remove(p, 1);

    ReplaceAll(s, u"QU", u"C");
    ReplaceAll(s, u"O", u"U");
    ReplaceAll(s, u"E", u"I");
    ReplaceAll(s, u"L", u"U");
    ReplaceAll(s, u"C", u"S");

    const qsizetype zero = s.indexOf(QChar(0));
    return zero >= 0 ? s.left(zero) : s;
}

QString CollateBr(const QString& text)
{
    QString out = StripAccents(text);
    for (QChar& c : out) c = c.toUpper();
    return out;
}

} // namespace FuncoesU
