/*
 * Reads XML by searching its text. Arquivo holds the whole document; rExtrai cuts one group out of
 * the text last stored for the level above and keeps the result both in FNivel and in Grupo.
 * rCampo, rCampoCNPJCPF and rAtributo then read values out of Grupo, so groups must be extracted
 * from the outside in before their fields are read. Text values pass through DecodeXmlEntities,
 * while dates and times are taken from fixed character positions.
 */
#include "fiscal/core/xml/dfeLeitor.h"

#include "fiscal/core/util/RvdDFeException.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace dfe {

namespace {

struct TEntidade {
    QLatin1String texto;
    QChar valor;
};

// No entry is a prefix of another, so their order does not affect the result.
const TEntidade kEntidades[] = {
    {QLatin1String("&amp;"), QLatin1Char('&')},  {QLatin1String("&lt;"), QLatin1Char('<')},
    {QLatin1String("&gt;"), QLatin1Char('>')},   {QLatin1String("&quot;"), QLatin1Char('"')},
    {QLatin1String("&#39;"), QLatin1Char('\'')}, {QLatin1String("&apos;"), QLatin1Char('\'')},
};

// Checked before toUInt, which by itself would also take surrounding blanks. An empty text is
// refused.
bool IsHexDigits(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s) {
        if (!c.isDigit() && !(c >= QLatin1Char('a') && c <= QLatin1Char('f')) &&
            !(c >= QLatin1Char('A') && c <= QLatin1Char('F')))
            return false;
    }
    return true;
}

// Characters inicio..inicio+tamanho-1 (1-based) as a number; EConvertError when they are not one.
int Numero(const QString& s, int inicio, int tamanho) { return rtl::StrToInt(rtl::Copy(s, inicio, tamanho)); }

// Positions are 1-based: "2024-03-15" is read with 1, 6, 9 and "20240315" with 1, 5, 7.
rtl::TDateTime Data(const QString& s, int pAno, int pMes, int pDia)
{
    return rtl::EncodeDate(Numero(s, pAno, 4), Numero(s, pMes, 2), Numero(s, pDia, 2));
}

rtl::TDateTime Hora(const QString& s, int pHora, int pMin, int pSeg)
{
    return rtl::EncodeTime(Numero(s, pHora, 2), Numero(s, pMin, 2), Numero(s, pSeg, 2), 0);
}

// Accepts a comma or a point as decimal separator. Unlike the dates, an unreadable number gives 0
// instead of raising; "1.234,56" becomes "1.234.56" and so gives 0.
double Real(const QString& s)
{
    QString t = s;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? d : 0.0;
}

} // namespace

QString DecodeXmlEntities(const QString& texto)
{
    static const QString kCdataIni = QStringLiteral("<![CDATA[");
    static const QString kCdataFim = QStringLiteral("]]>");
    // Entities inside CDATA are literal text, so this branch returns before any decoding:
    // "<![CDATA[a &amp; b]]>" gives "a &amp; b". Without a closing marker only the opening one is
    // removed.
    if (texto.contains(kCdataIni)) {
        QString s = texto;
        s.remove(s.indexOf(kCdataIni), kCdataIni.length());
        const int fim = int(s.indexOf(kCdataFim));
        if (fim >= 0) s.remove(fim, kCdataFim.length());
        return rtl::Trim(s);
    }

    QString result;
    result.reserve(texto.size());
    const int n = int(texto.size());
    int i = 0;
    while (i < n) {
        if (texto.at(i) != QLatin1Char('&')) {
            result += texto.at(i++);
            continue;
        }
        bool feito = false;
        for (const TEntidade& e : kEntidades) {
            if (QStringView(texto).mid(i).startsWith(e.texto)) {
                result += e.valor;
                // Moves past the whole entity, so its result is not decoded again: "&amp;lt;"
                // gives "&lt;", not "<".
                i += int(e.texto.size());
                feito = true;
                break;
            }
        }
        if (feito) continue;
        // Character references, hexadecimal ("&#xE3;") or decimal ("&#227;"), as XML reads them.
        const bool hex = QStringView(texto).mid(i).startsWith(QLatin1String("&#x"));
        // "&#" without a digit after it is no reference and is copied as plain text.
        const bool dec =
            !hex && QStringView(texto).mid(i).startsWith(QLatin1String("&#")) && i + 2 < n && texto.at(i + 2).isDigit();
        if (hex || dec) {
            const int ini = i + (hex ? 3 : 2);
            const int fim = int(texto.indexOf(QLatin1Char(';'), ini));
            const QString digitos = fim < 0 ? texto.mid(ini) : texto.mid(ini, fim - ini);
            // The length limits keep the number well inside 32 bits: at most 0xFFFFFF in
            // hexadecimal and 9999999 in decimal.
            bool ok = hex ? IsHexDigits(digitos) && digitos.size() <= 6
                          : !digitos.isEmpty() && digitos.size() <= 7 &&
                                std::all_of(digitos.begin(), digitos.end(),
                                            [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
            const uint codigo = ok ? digitos.toUInt(&ok, hex ? 16 : 10) : 0;
            // Zero, the surrogate range and values above 0x10FFFF are not characters; their digits
            // are copied instead, so "&#xD800;" gives "D800".
            if (ok && codigo > 0 && codigo <= 0x10FFFF && (codigo < 0xD800 || codigo > 0xDFFF)) {
                const char32_t cp = codigo;
                result += QString::fromUcs4(&cp, 1);
            } else result += digitos;
            // Without a semicolon the rest of the text was taken as the digits, so nothing is left
            // to read.
            i = fim < 0 ? n : fim + 1;
            continue;
        }
        result += texto.at(i++);
    }
    return rtl::Trim(result);
}

TLeitor::TLeitor()
{
    // Every level exists from the start, which lets rExtrai assign by index; level 0 is for the
    // whole document.
    for (int i = 0; i < NiveisLeitor; ++i) FNivel.append(QString());
}

bool TLeitor::CarregarArquivo(const QString& CaminhoArquivo)
{
    Arquivo = rtl::Text(rtl::LoadFromFile(CaminhoArquivo));
    return true;
}

// Skips the closing tags of the earlier items, limits the search to the text up to the next
// closing tag, and looks for the opening tag in there. An item of 0 or less acts as 1.
QString TLeitor::rExtrai(int nivel, const QString& TagInicio_, const QString& TagFim_, int item)
{
    if (nivel < 1 || nivel >= NiveisLeitor) return QString();
    // Arquivo is public and may have been assigned directly, so level 0 is refreshed on each call.
    FNivel[0] = Arquivo;
    const QString TagInicio = rtl::Trim(TagInicio_);
    const QString TagFim = rtl::Trim(TagFim_).isEmpty() ? TagInicio : rtl::Trim(TagFim_);
    const QString texto = FNivel.at(nivel - 1);
    // Cleared before the search, so that an absent group leaves no fields of the previous one to
    // be read by mistake.
    Grupo.clear();

    const QString fecha = QStringLiteral("</") + TagFim + QLatin1Char('>');
    const QString fechaNs = QStringLiteral("</") + TagFim + QLatin1Char(':');

    // Past the closings of the items before this one, from where the previous item of the same
    // parent ended when there is one.
    TCursor& cursor = FCursor[nivel];
    qsizetype inicio = 0;
    int pulados = 0;
    // The cursor holds only for the same text buffer and closing tag, and only when it is not
    // already past the wanted item. After item 3 it has skipped 2 closings, so item 4 skips just
    // one more, while item 1 starts again from the beginning.
    if (!cursor.Texto.isNull() && cursor.Texto.constData() == texto.constData() &&
        cursor.Texto.size() == texto.size() && cursor.Fecha == fecha && cursor.Item <= item - 1) {
        inicio = cursor.Posicao;
        pulados = cursor.Item;
    }
    for (; pulados < item - 1; ++pulados) {
        const qsizetype p = texto.indexOf(fecha, inicio);
        if (p < 0) return QString();
        inicio = p + fecha.length();
    }
    // Stored after the skipped closings, not after the group returned, so the same item can be
    // asked for again.
    cursor = {texto, fecha, pulados, inicio};

    // End (exclusive) of the first closing tag at or after de, in the view; -1 when none.
    auto fimFechamento = [&](QStringView s, qsizetype de) -> qsizetype {
        qsizetype p = s.indexOf(fecha, de);
        if (p >= 0) return p + fecha.length();
        // The second form, "</tag:", ends at the next '>', or at the end of the text when there is
        // none.
        p = s.indexOf(fechaNs, de);
        if (p < 0) return -1;
        const qsizetype gt = s.indexOf(QLatin1Char('>'), p);
        return gt < 0 ? s.length() : gt + 1;
    };

    QStringView resto = QStringView(texto).mid(inicio);
    const qsizetype corte = fimFechamento(resto, 0);
    // Cutting here keeps the search from running into a later item when this stretch has no
    // opening tag.
    if (corte >= 0) resto.truncate(corte);

    // Tries the plain tag first, then a tag followed by attributes, then one followed by a colon.
    qsizetype abre = resto.indexOf(QString(QLatin1Char('<') + TagInicio + QLatin1Char('>')));
    if (abre < 0) abre = resto.indexOf(QString(QLatin1Char('<') + TagInicio + QLatin1Char(' ')));
    if (abre < 0) abre = resto.indexOf(QString(QLatin1Char('<') + TagInicio + QLatin1Char(':')));
    if (abre < 0) return QString();

    const qsizetype fim = fimFechamento(resto, abre);
    if (fim < 0) return QString();
    const QString result = rtl::TrimRight(resto.mid(abre, fim - abre).toString());
    FNivel[nivel] = result;
    Grupo = result;
    return result;
}

const QString& TLeitor::GrupoMaiusculo()
{
    // Grupo is public and can change without notice, so the text itself is compared; differing
    // sizes settle most changes cheaply.
    if (FGrupoConvertido.isNull() || Grupo.size() != FGrupoConvertido.size() || Grupo != FGrupoConvertido) {
        FGrupoConvertido = Grupo;
        FGrupoMaiusculo = rtl::UpperCase(Grupo);
    }
    return FGrupoMaiusculo;
}

QVariant TLeitor::rCampo(TdfeTipoCampo Tipo, const QString& TAG_, const QString& TAGparada)
{
    const QString TAG = rtl::UpperCase(rtl::Trim(TAG_));
    const QString& grupo = GrupoMaiusculo(); // ASCII only, so positions match Grupo
    const QString abre = QLatin1Char('<') + TAG + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + TAG + QLatin1Char('>');

    // Finds the tag only without attributes; -1 is handled below.
    const int de = int(grupo.indexOf(abre));
    int limite;
    // A field that starts after the stop tag counts as absent. In "<A><B><X>1</X></B></A>",
    // reading X with stop tag B puts the limit at 3 and X at 6, so nothing is read. A stop tag
    // that is not found sets no limit.
    if (!rtl::Trim(TAGparada).isEmpty()) {
        limite = int(grupo.indexOf(QLatin1Char('<') + rtl::UpperCase(rtl::Trim(TAGparada)) + QLatin1Char('>')));
        if (limite < 0) limite = de;
    } else limite = int(grupo.indexOf(fecha));

    QString conteudo;
    if (limite >= de && limite >= 0) {
        int inicio;
        // When the opening tag carries attributes, the content starts after the last '>' before
        // the limit.
        if (de >= 0) inicio = de + int(abre.length());
        else inicio = int(grupo.lastIndexOf(QLatin1Char('>'), limite > 0 ? limite - 1 : 0)) + 1;
        const int fim = int(grupo.indexOf(fecha));
        // Positions come from the upper-case copy, but the value is cut from Grupo to keep its
        // letter case.
        if (inicio > 0 && fim >= inicio) conteudo = rtl::Trim(Grupo.mid(inicio, fim - inicio));
    }

    // Tested before the kind, so an empty date gives 0 instead of raising.
    if (conteudo.isEmpty()) {
        if (Tipo == tcStr || Tipo == tcEsp) return QString();
        return 0;
    }

    switch (Tipo) {
    case tcStr: return DecodeXmlEntities(conteudo);
    case tcEsp: return conteudo;
    case tcInt: {
        QString digitos;
        // Keeps the digits alone, so "12.345" gives 12345; a number too large for 64 bits gives 0.
        for (QChar c : conteudo) {
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digitos += c;
        }
        bool ok = false;
        const qlonglong v = digitos.toLongLong(&ok);
        return ok ? v : 0LL;
    }
    case tcDe2:
    case tcDe3:
    case tcDe4:
    case tcDe6:
    case tcDe10: return Real(conteudo);
    case tcDat: return Data(conteudo, 1, 6, 9);
    case tcDatCFe: return Data(conteudo, 1, 5, 7);
    case tcDatVcto: return rtl::EncodeDate(Numero(conteudo, 7, 4), Numero(conteudo, 4, 2), Numero(conteudo, 1, 2));
    case tcDatHor:
        // A slash marks the day-first form, "15/03/2024 10:20:30". The time stands at 12, 15 and
        // 18 in both forms, and whatever follows the seconds, such as a UTC offset, is not read.
        if (conteudo.contains(QLatin1Char('/')))
            return rtl::EncodeDate(Numero(conteudo, 7, 4), Numero(conteudo, 4, 2), Numero(conteudo, 1, 2)) +
                   Hora(conteudo, 12, 15, 18);
        return Data(conteudo, 1, 6, 9) + Hora(conteudo, 12, 15, 18);
    case tcHor: return Hora(conteudo, 1, 4, 7);
    case tcHorCFe: return Hora(conteudo, 1, 3, 5);
    case tcDatHorCFe: return Data(conteudo, 1, 5, 7) + Hora(conteudo, 9, 11, 13);
    // These kinds have no reading here and reach the exception below once they have content.
    case tcBoolStr:
    case tcStrOrig:
    case tcNumStr: break;
    }
    throw ERvdDFeException(QStringLiteral("Tag <") + TAG + QStringLiteral("> com conteúdo inválido. ") + conteudo);
}

QString TLeitor::rCampoCNPJCPF(const QString& TAGparada)
{
    const QString cnpj = rCampo(tcStr, QStringLiteral("CNPJ"), TAGparada).toString();
    // CNPJ wins when both are present; CPF is read only when CNPJ is absent or blank.
    if (!rtl::Trim(cnpj).isEmpty()) return cnpj;
    return rCampo(tcStr, QStringLiteral("CPF"), TAGparada).toString();
}

QString TLeitor::rAtributo(const QString& Atributo, const QString& Tag)
{
    if (rtl::Trim(Atributo).isEmpty()) return QString();
    const QString tag = rtl::Trim(Tag);
    const int posTag = tag.isEmpty() ? -1 : int(Grupo.indexOf(tag));

    auto procura = [&](const QString& nome) {
        int p = int(Grupo.indexOf(nome));
        // Tag only moves the starting point: a match before it is replaced by the first one from
        // there on.
        if (p >= 0 && posTag >= 0 && p < posTag) p = int(Grupo.indexOf(nome, posTag));
        return p;
    };

    QString nome = Atributo;
    if (!nome.endsWith(QLatin1Char('='))) nome += QLatin1Char('=');
    int p = procura(nome);
    if (p < 0) {
        // Second try, for a blank between the name and the equals sign.
        nome = rtl::Trim(Atributo) + QLatin1Char(' ');
        p = procura(nome);
    }
    if (p < 0) return QString();

    const int de = p + int(nome.length());
    const int aspasD = int(Grupo.indexOf(QLatin1Char('"'), de));
    const int aspasS = int(Grupo.indexOf(QLatin1Char('\''), de));
    // Whichever quote comes first opens the value and the same character must close it, so the
    // other kind may appear inside.
    int abre;
    if (aspasD < 0) abre = aspasS;
    else if (aspasS < 0) abre = aspasD;
    else abre = qMin(aspasD, aspasS);
    if (abre < 0) return QString();
    const int fecha = int(Grupo.indexOf(Grupo.at(abre), abre + 1));
    if (fecha < 0) return QString();
    const QString valor = rtl::Trim(Grupo.mid(abre + 1, fecha - abre - 1));
    if (valor.isEmpty()) return QString();
    return DecodeXmlEntities(valor);
}

// The result is 1-based, 0 when there is no match. Matches may overlap: "aa" in "aaa" gives 2.
int TLeitor::PosLast(const QString& SubStr, const QString& S)
{
    if (SubStr.isEmpty()) return 0;
    int ultimo = 0;
    int p = int(S.indexOf(SubStr));
    while (p >= 0) {
        ultimo = p + 1;
        p = int(S.indexOf(SubStr, p + 1));
    }
    return ultimo;
}

} // namespace dfe
