// Brazilian identifiers (CPF, CNPJ, CEP, GTIN, access key) and the EAN-13 drawing.
#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/rvd/RvdValidador.h"

#include <QFontMetrics>
#include <QPainter>

namespace FuncoesU {

using namespace rtl;

QString FormatCpf(const QString& text)
{
    return Copy(text, 1, 3) + QLatin1Char('.') + Copy(text, 4, 3) + QLatin1Char('.') + Copy(text, 7, 3) +
           QLatin1Char('-') + Copy(text, 10, 2);
}

QString FormatCnpj(const QString& text)
{
    return Copy(text, 1, 2) + QLatin1Char('.') + Copy(text, 3, 3) + QLatin1Char('.') + Copy(text, 6, 3) +
           QLatin1Char('/') + Copy(text, 9, 4) + QLatin1Char('-') + Copy(text, 13, 2);
}

QString FormatCep(const QString& text)
{
    QString digits = OnlyDigits(text);
    if (digits.size() > 8) throw Exception(QStringLiteral("CEP inválido."));
    digits = QString(8 - digits.size(), QLatin1Char('0')) + digits;
    return Copy(digits, 1, 2) + QLatin1Char('.') + Copy(digits, 3, 3) + QLatin1Char('-') + Copy(digits, 6, 3);
}

bool IsValidCpfCnpj(const QString& text)
{
    const QString digits = OnlyDigits(text);
    const bool cnpj = digits.size() == 14;
    if (digits.size() != 11 && !cnpj) return false;
    const QString base = digits.left(digits.size() - 2);
    QString computed;
    for (int pass = 1; pass <= 2; ++pass) {
        int weight = pass == 1 ? 2 : 3;
        int sum = pass == 1 ? 0 : 2 * computed[0].digitValue();
        for (qsizetype i = base.size() - 1; i >= 0; --i) {
            sum += base[i].digitValue() * weight;
            ++weight;
            if (cnpj && weight > 9) weight = 2;
        }
        int check = 11 - sum % 11;
        if (check >= 10) check = 0;
        computed += QChar(u'0' + check);
    }
    return computed == digits.right(2);
}

bool IsValidGtin(const QString& text)
{
    const QString checked = rvd::CharIsRepeated(text) ? QString() : text;
    return rvd::IsValidGTIN(checked);
}

bool IsValidAccessKey(const QString& text)
{
    if (text.isEmpty() || text.size() != 44) return false;
    QString key = text;
    key.remove(QLatin1Char(' '));
    if (key.size() != 44) return false;
    int sum = 0;
    int weight = 2;
    for (int p = 43; p >= 1; --p) {
        const QChar c = key[p - 1];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        sum += c.digitValue() * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const QChar last = key[43];
    if (last < QLatin1Char('0') || last > QLatin1Char('9') || sum == 0) return false;
    const int remainder = sum % 11;
    const int check = remainder <= 1 ? 0 : 11 - remainder;
    return check == last.digitValue();
}

QString StateAbbreviation(const QString& stored)
{
    // The 27 states as the IBGE lists them.
    static const std::pair<const char*, const char*> states[] = {
        {"AC", "ACRE"},
        {"AL", "ALAGOAS"},
        {"AP", "AMAPA"},
        {"AM", "AMAZONAS"},
        {"BA", "BAHIA"},
        {"CE", "CEARA"},
        {"DF", "DISTRITO FEDERAL"},
        {"ES", "ESPIRITO SANTO"},
        {"GO", "GOIAS"},
        {"MA", "MARANHAO"},
        {"MT", "MATO GROSSO"},
        {"MS", "MATO GROSSO DO SUL"},
        {"MG", "MINAS GERAIS"},
        {"PA", "PARA"},
        {"PB", "PARAIBA"},
        {"PR", "PARANA"},
        {"PE", "PERNAMBUCO"},
        {"PI", "PIAUI"},
        {"RJ", "RIO DE JANEIRO"},
        {"RN", "RIO GRANDE DO NORTE"},
        {"RS", "RIO GRANDE DO SUL"},
        {"RO", "RONDONIA"},
        {"RR", "RORAIMA"},
        {"SC", "SANTA CATARINA"},
        {"SP", "SAO PAULO"},
        {"SE", "SERGIPE"},
        {"TO", "TOCANTINS"},
    };
    const QString text = StripAccents(stored).simplified().toUpper();
    for (const auto& [abbreviation, name] : states)
        if (text == QLatin1String(abbreviation) || text == QLatin1String(name)) return QLatin1String(abbreviation);
    return text == QLatin1String("EX") ? text : QString();
}

// ---- EAN-13 -------------------------------------------------------------------------------

namespace {

const char* const kSetL[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                               "0110001", "0101111", "0111011", "0110111", "0001011"};
const char* const kSetG[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                               "0111001", "0000101", "0010001", "0001001", "0010111"};
const char* const kSetR[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                               "1001110", "1010000", "1000100", "1001000", "1110100"};
const char* const kParity[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                 "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};

bool IsGuardModule(int k) { return k <= 3 || (k >= 46 && k <= 50) || (k >= 93 && k <= 95); }

} // namespace

QString Ean13Modules(const QString& code)
{
    const QChar first = code.isEmpty() ? QLatin1Char('0') : code[0];
    const int firstDigit = (first >= QLatin1Char('0') && first <= QLatin1Char('9')) ? first.digitValue() : 0;
    const QString sets = QLatin1String(kParity[firstDigit]) + QStringLiteral("RRRRRR");

    QString modules = QStringLiteral("101");
    for (int k = 1; k <= 12; ++k) {
        const int digit = StrToInt(Copy(code, k + 1, 1));
        if (digit < 0 || digit > 9)
            throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(Copy(code, k + 1, 1)));
        const QChar set = sets[k - 1];
        const char* const* table = set == QLatin1Char('L') ? kSetL : set == QLatin1Char('G') ? kSetG : kSetR;
        modules += QLatin1String(table[digit]);
        if (k == 6) modules += QStringLiteral("01010");
    }
    modules += QStringLiteral("101");
    return modules;
}

void DrawBarModules(const QString& modules, QPainter& canvas)
{
    for (qsizetype i = 0; i < modules.size(); ++i) {
        const int k = int(i) + 1;
        const int x = 9 + k;
        const int bottom = IsGuardModule(k) ? 55 : 50;
        canvas.fillRect(QRect(x, 0, 1, bottom), modules[i] == QLatin1Char('1') ? Qt::black : Qt::white);
    }
}

void DrawEan13Barcode(const QString& code, QPainter& canvas)
{
    const QString modules = Ean13Modules(code);

    canvas.save();
    QFont font = canvas.font();
    font.setPointSize(12);
    canvas.setFont(font);
    canvas.setPen(Qt::black);
    canvas.setBackground(Qt::white);
    canvas.setBackgroundMode(Qt::OpaqueMode);
    const int ascent = QFontMetrics(font, canvas.device()).ascent();
    // Positions are the top-left corners of the texts.
    canvas.drawText(2, 51 + ascent, Copy(code, 1, 1));
    canvas.drawText(13, 51 + ascent, Copy(code, 2, 6));
    canvas.drawText(60, 51 + ascent, Copy(code, 8, 6));
    canvas.restore();

    DrawBarModules(modules, canvas);
}

} // namespace FuncoesU
