/*
 * Builds, checks and takes apart the 44-digit access key, and tests other codes and numbers of a
 * fiscal document. BuildAccessKey sets the position of each field, and IsValidDfeAccessKey and the
 * key readers cut at those same positions, so a change of layout must reach all of them.
 * Mod11Digit gives the check digit of the key and of several other numbers, the caller choosing
 * the weights. The municipality lookups read their file again on each call. Bad input is answered
 * with a return value such as false, 0 or an empty string.
 */
#include "fiscal/core/util/RvdDFeUtil.h"

#include "fiscal/core/util/dfeAuxiliar.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/rvd/RvdValidador.h"
#include "platform/win/Paths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace dfe {

namespace {

// Zero-padded to width; a longer number keeps its first digits.
QString FixedInt(int64_t v, int width)
{
    // At width 3, 7 gives "007" and 1234 gives "123". The cut keeps a too long value from shifting
    // the key fields after it.
    return QString::number(v).rightJustified(width, QLatin1Char('0')).left(width);
}

// Modulus-11 digit over weights wMin..wMax from the right (restarting): 11 - r, 0 when r < 2.
int Mod11Digit(const QString& digits, int wMin, int wMax)
{
    // With weights 2 to 9, "123" sums 3*2 + 2*3 + 1*4 = 16; 16 % 11 is 5, so the digit is 6. The
    // caller must pass digits only, as digitValue is -1 for other characters.
    int sum = 0;
    int weight = wMin;
    for (int i = int(digits.length()) - 1; i >= 0; --i) {
        sum += digits[i].digitValue() * weight;
        weight = weight >= wMax ? wMin : weight + 1;
    }
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

// The digit test comes first because toInt would also take a sign or surrounding blanks. A number
// too large for int gives def as well.
int ToIntDef(const QString& s, int def = 0)
{
    if (!IsDigitsOnly(s)) return def;
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok ? v : def;
}

// Compares two-digit years: when the current year ends in 25, a margin of 1 accepts 24, 25 and 26.
bool WithinYears(int yy, int years)
{
    const int current = QDate::currentDate().year() % 100;
    return std::abs(yy - current) <= years;
}

// Repeated digits and ascending runs, seen as eight-digit text: 0 is 00000000 and 1234567 is
// 01234567.
constexpr int kForbiddenCodes[] = {0,        11111111, 22222222, 33333333, 44444444, 55555555, 66666666,
                                   77777777, 88888888, 99999999, 12345678, 23456789, 34567890, 45678901,
                                   56789012, 67890123, 78901234, 89012345, 90123456, 1234567};

// Not in ascending order, so it can only be searched linearly. Codes below 1000 lose their leading
// zero here: 132 is 0132.
constexpr int kCountries[] = {
    132,  7560, 175,  230,  370,  400,  418,  434,  477,  531,  590,  639,  647,  655,  698,  728,  736,  779,  809,
    817,  833,  850,  876,  884,  2291, 906,  973,  981,  1015, 1058, 1082, 1112, 310,  1155, 1198, 1279, 1457, 1414,
    1490, 1511, 1546, 1376, 1538, 7889, 1589, 1600, 1635, 5118, 7412, 1651, 1694, 1732, 1775, 8885, 1830, 1872, 1902,
    1937, 1961, 1988, 1953, 1996, 2321, 7838, 2356, 2402, 6874, 2445, 2399, 2437, 2470, 2461, 2453, 2496, 2518, 2534,
    2550, 2593, 8702, 2674, 2712, 1619, 2755, 2810, 2852, 2895, 2917, 2933, 2976, 3018, 3050, 3093, 3131, 3174, 1504,
    3379, 3255, 3298, 3344, 3310, 3417, 3450, 3514, 3557, 3573, 3611, 3654, 3727, 3697, 3751, 3794, 3832, 3867, 3913,
    3999, 1508, 3964, 4030, 4111, 4200, 4235, 4260, 4278, 4316, 4340, 4383, 4405, 4421, 4456, 4472, 4499, 4502, 4525,
    4553, 4588, 4618, 4642, 4677, 3595, 4723, 4740, 4766, 4774, 4855, 4880, 4936, 930,  4995, 4901, 5053, 4944, 4952,
    4979, 4985, 5010, 5070, 5088, 5177, 5215, 5258, 5282, 5312, 5355, 5380, 5428, 5487, 5568, 5665, 5738, 5754, 5800,
    5452, 5762, 5860, 5894, 5932, 5991, 6033, 6114, 6076, 6238, 6254, 6289, 6408, 6475, 6602, 6700, 6750, 6769, 6858,
    6781, 6777, 6904, 6912, 6971, 7102, 7153, 6955, 7005, 7056, 7285, 7358, 7370, 7315, 7447, 7480, 7501, 7544, 7595,
    7641, 7676, 7706, 7722, 7765, 7803, 7919, 7820, 7951, 8001, 8109, 8052, 8150, 8206, 8230, 8249, 8273, 8281, 8311,
    8338, 8451, 8478, 5517, 8486, 8508, 8583, 8630, 8664, 8737, 8907, 6653,
};

struct TRange {
    int First, Last;
};
// Both ends of a range are included, and the gaps matter: 713 and 716 are accepted, 714 and 715
// are not.
constexpr TRange kServiceItems[] = {{101, 108},   {201, 201},   {302, 305},   {401, 423},   {501, 509},   {601, 605},
                                    {701, 713},   {716, 722},   {801, 802},   {901, 903},   {1001, 1010}, {1101, 1104},
                                    {1201, 1217}, {1302, 1305}, {1401, 1413}, {1501, 1518}, {1601, 1601}, {1701, 1706},
                                    {1708, 1724}, {1801, 1801}, {1901, 1901}, {2001, 2003}, {2101, 2101}, {2201, 2201},
                                    {2301, 2301}, {2401, 2401}, {2501, 2504}, {2601, 2601}, {2701, 2701}, {2801, 2801},
                                    {2901, 2901}, {3001, 3001}, {3101, 3101}, {3201, 3201}, {3301, 3301}, {3401, 3401},
                                    {3501, 3501}, {3601, 3601}, {3701, 3701}, {3801, 3801}, {3901, 3901}, {4001, 4001}};

// Codes whose last digit differs from the one IsValidMunicipalityCode calculates: for 2201919 the
// sum gives 1, not 9. They have to be listed to be accepted.
constexpr int kMunicipalityExceptions[] = {2201919, 2201988, 2202251, 2611533, 3117836,
                                           3152131, 4305871, 5203939, 5203962};

} // namespace

// ---- Access key ------------------------------------------------------------------------------

bool IsValidNumericCode(int codigo, int numeroDocumento)
{
    if (codigo == numeroDocumento) return false;
    return std::find(std::begin(kForbiddenCodes), std::end(kForbiddenCodes), codigo) == std::end(kForbiddenCodes);
}

// Draws from 0 to 99999998 until the code is neither the document number nor a forbidden one. As 0
// is forbidden, the result is never 0, the value BuildAccessKey takes as a request to draw.
int RandomNumericCode(int numeroDocumento)
{
    int codigo = 0;
    do {
        codigo = int(QRandomGenerator::system()->bounded(99999999));
    } while (!IsValidNumericCode(codigo, numeroDocumento));
    return codigo;
}

// digito is set to 0 even on failure. The length is not checked here, so callers cut or build the
// 43 digits themselves.
bool AccessKeyCheckDigitCalc(const QString& chave43, int& digito)
{
    digito = 0;
    if (!IsDigitsOnly(chave43)) return false;
    digito = Mod11Digit(chave43, 2, 9);
    return true;
}

QString BuildAccessKey(int cUF, rtl::TDateTime dataEmissao, const QString& cnpjCpf, int serie, int numero, int tpEmis,
                       int codigoNumerico, int modelo)
{
    int codigo = codigoNumerico;
    // Zero asks for a random code, so the same arguments then give a different key on each call. A
    // negative value asks for eight zeros. Any other value is used without passing through
    // IsValidNumericCode.
    if (codigo == 0) codigo = RandomNumericCode(numero);
    else if (codigo < 0) codigo = 0;
    int ano = 0, mes = 0, dia = 0;
    rtl::DecodeDate(dataEmissao, ano, mes, dia);
    // An 11-digit CPF gets three zeros in front, so in the finished key it starts at position 9
    // instead of 6.
    const QString doc = rvd::OnlyNumber(cnpjCpf).rightJustified(14, QLatin1Char('0')).left(14);
    // Positions counted from 0: cUF 0, year 2, month 4, doc 6, modelo 20, serie 22, numero 25,
    // tpEmis 34, codigo 35. These are 43 digits, and the check digit goes to 43.
    const QString chave = FixedInt(cUF, 2) + ZeroPadInt(ano % 100, 2) + ZeroPadInt(mes, 2) + doc + FixedInt(modelo, 2) +
                          FixedInt(serie, 3) + FixedInt(numero, 9) + FixedInt(tpEmis, 1) + FixedInt(codigo, 8);
    int digito = 0;
    AccessKeyCheckDigitCalc(chave, digito);
    return chave + QString::number(digito);
}

bool IsValidDfeAccessKey(const QString& chave)
{
    const QString k = rvd::OnlyNumber(chave);
    // The exact length is settled first, since k[43] is read below.
    if (k.length() != 44) return false;
    int digito = 0;
    if (!AccessKeyCheckDigitCalc(k.left(43), digito) || digito != k[43].digitValue()) return false;
    if (!IsValidUFCode(ToIntDef(k.mid(0, 2), -1))) return false;
    if (!IsValidYearMonth(k.mid(2, 4))) return false;
    // Series 920 to 969 mark a key issued under a CPF, which sits behind the three padding zeros;
    // in other series the whole 14-digit field must be a valid CNPJ.
    const int serie = ToIntDef(k.mid(22, 3));
    if (serie >= 920 && serie <= 969) return IsValidCpf(k.mid(9, 11));
    return IsValidCnpj(k.mid(6, 14));
}

// Cuts the digits without validating the key. Input too short to hold the field gives 0.
int AccessKeyUFCode(const QString& chave) { return ToIntDef(rvd::OnlyNumber(chave).mid(0, 2)); }

QString AccessKeyCnpj(const QString& chave) { return rvd::OnlyNumber(chave).mid(6, 14); }

// Unlike the other readers, this one checks the whole key first and returns an empty string when
// it is not valid.
QString AccessKeyModel(const QString& chave)
{
    if (!IsValidDfeAccessKey(chave)) return QString();
    return rvd::OnlyNumber(chave).mid(20, 2);
}

namespace {
// Keys of model 59 are laid out differently after position 22: the series field takes nine digits,
// the numeric code is six digits from 37, and there is no emission type, for which
// AccessKeyEmissionType returns 0.
bool IsCFeKey(const QString& digits) { return digits.mid(20, 2) == QLatin1String("59"); }
} // namespace

int AccessKeySeries(const QString& chave)
{
    const QString k = rvd::OnlyNumber(chave);
    return ToIntDef(IsCFeKey(k) ? k.mid(22, 9) : k.mid(22, 3));
}

int AccessKeyNumericCode(const QString& chave)
{
    const QString k = rvd::OnlyNumber(chave);
    return ToIntDef(IsCFeKey(k) ? k.mid(37, 6) : k.mid(35, 8));
}

int AccessKeyEmissionType(const QString& chave)
{
    const QString k = rvd::OnlyNumber(chave);
    return IsCFeKey(k) ? 0 : ToIntDef(k.mid(34, 1));
}

int AccessKeyCheckDigit(const QString& chave) { return ToIntDef(rvd::OnlyNumber(chave).right(1)); }

QString FormatAccessKey(const QString& chave)
{
    const QString k = rvd::OnlyNumber(chave);
    QString result;
    // A full key gives eleven groups of four; the blank after the last one is trimmed below.
    for (int i = 0; i < k.length(); i += 4) result += k.mid(i, 4) + QLatin1Char(' ');
    return result.trimmed();
}

QString FormatDocumentNumber(const QString& numero)
{
    // "1234" becomes "000001234" and then "000.001.234". A longer text keeps its first nine
    // characters.
    const QString n = rtl::Trim(numero).rightJustified(9, QLatin1Char('0')).left(9);
    return n.mid(0, 3) + QLatin1Char('.') + n.mid(3, 3) + QLatin1Char('.') + n.mid(6, 3);
}

// ---- Validators ------------------------------------------------------------------------------

bool IsValidYearMonth(const QString& aamm)
{
    if (aamm.length() != 4 || !IsDigitsOnly(aamm)) return false;
    const int mes = aamm.mid(2, 2).toInt();
    return mes >= 1 && mes <= 12;
}

// Returns 1 for a listed code, 0 for an unlisted one whose check digit is right, and -1 otherwise,
// so the result must not be used as a bool.
int IsValidCountryCode(int cPais)
{
    if (std::find(std::begin(kCountries), std::end(kCountries), cPais) != std::end(kCountries)) return 1;
    const QString c = ZeroPadInt(cPais, 4);
    if (!IsDigitsOnly(c)) return -1;
    // For 19, padded to 0019, the sum is 1*2 = 2 and the expected last digit is 11 - 2 = 9, so the
    // answer is 0.
    const int r = (c[0].digitValue() * 4 + c[1].digitValue() * 3 + c[2].digitValue() * 2) % 11;
    const int quarto = c[3].digitValue();
    if (r < 2) return quarto == 0 ? 0 : -1;
    return quarto == 11 - r ? 0 : -1;
}

bool IsValidServiceListItem(int item)
{
    return std::any_of(std::begin(kServiceItems), std::end(kServiceItems),
                       [item](const TRange& r) { return item >= r.First && item <= r.Last; });
}

bool IsValidMunicipalityCode(int cMun)
{
    // Accepted before the state and check digit tests are reached.
    if (cMun == 9999999) return true;
    const QString s = QString::number(cMun);
    // The exceptions' first six digits, made once: every document checks a few codes.
    static const std::vector<QString> kPrefixos = [] {
        std::vector<QString> r;
        for (int excecao : kMunicipalityExceptions) r.push_back(QString::number(excecao).left(6));
        return r;
    }();
    const QStringView inicio = QStringView(s).left(6);
    for (const QString& prefixo : kPrefixos) {
        // A prefix from the exception list decides the matter alone: 2201919 is accepted, while
        // 2201911 is refused although its check digit would calculate.
        if (inicio == prefixo)
            return std::find(std::begin(kMunicipalityExceptions), std::end(kMunicipalityExceptions), cMun) !=
                   std::end(kMunicipalityExceptions);
    }
    if (s.length() != 7 || !IsValidUFCode(QStringView(s).left(2).toInt()) ||
        QStringView(s).mid(2, 4) == QLatin1String("0000"))
        return false;
    // The final weight 0 keeps the check digit out of its own sum. A two-digit product counts as
    // the sum of its digits: 3550308 gives 3 + 1 + 5 + 0 + 3 + 0 = 12, and 10 - 2 = 8 matches the
    // last digit.
    static constexpr int kWeights[] = {1, 2, 1, 2, 1, 2, 0};
    int total = 0;
    for (int i = 0; i < 7; ++i) {
        const int p = s[i].digitValue() * kWeights[i];
        total += p >= 10 ? p / 10 + p % 10 : p;
    }
    const int r = total % 10;
    return s[6].digitValue() == (r == 0 ? 0 : 10 - r);
}

// The rvd validators return the problem as text, so an empty answer means the number is valid.
bool IsValidCnpj(const QString& cnpj) { return rvd::ValidarCNPJ(cnpj).isEmpty(); }
bool IsValidCpf(const QString& cpf) { return rvd::ValidarCPF(cpf).isEmpty(); }
bool IsValidCpfOrCnpj(const QString& doc) { return rvd::ValidarCNPJouCPF(doc).isEmpty(); }
bool IsValidStateRegistration(const QString& ie, const QString& uf) { return rvd::ValidarIE(ie, uf).isEmpty(); }

bool IsValidSuframa(const QString& suframa)
{
    const QString s = rvd::OnlyNumber(suframa);
    if (s.length() < 9) return false;
    int sum = 0;
    for (int i = 0; i < 9; ++i) sum += s[i].digitValue() * (9 - i);
    int d = 11 - sum % 11;
    if (d > 9) d = 0;
    return d == s[8].digitValue();
}

bool IsValidRefInvoiceModel(int modelo, double versao)
{
    if (versao >= 4.0) return modelo == 1 || modelo == 2;
    return modelo == 1;
}

bool IsValidImportDocNumber(const QString& nDI)
{
    const QString s = rvd::OnlyNumber(nDI);
    if (s.length() != 11 && s.length() != 12) return false;
    if (s[0] != QLatin1Char('2') && s[0] != QLatin1Char('4')) return false;
    // The year is the two digits after the leading 2 or 4.
    if (!WithinYears(s.mid(1, 2).toInt(), 1)) return false;
    return Mod11Digit(s.left(s.length() - 1), 2, 9) == s.right(1).toInt();
}

bool IsValidImportDocNumber12(const QString& nDI)
{
    // Punctuation is not stripped here, so a formatted number is refused. There is no check digit
    // to test.
    return nDI.length() == 12 && IsDigitsOnly(nDI) && WithinYears(nDI.left(2).toInt(), 1);
}

bool IsValidExportRegistration(const QString& nRE)
{
    if (nRE.length() != 12 || !IsDigitsOnly(nRE) || !WithinYears(nRE.left(2).toInt(), 1)) return false;
    // The last three digits are a sequence that may not be 000.
    const int sufixo = nRE.mid(9, 3).toInt();
    return sufixo >= 1 && sufixo <= 999;
}

bool IsValidDrawbackNumber(const QString& nDraw)
{
    QString s = rvd::OnlyNumber(nDraw);
    // The 11-digit form carries two more digits in front; without them both forms start with the
    // two-digit year.
    if (s.length() == 11) s = s.mid(2, 9);
    if (s.length() != 9 || !WithinYears(s.left(2).toInt(), 2)) return false;
    return Mod11Digit(s.left(8), 2, 9) == s[8].digitValue();
}

bool IsValidRecopiNumber(const QString& nRecopi)
{
    const QString s = rvd::OnlyNumber(nRecopi);
    if (s.length() != 20) return false;
    // Two check digits in a row: the second is calculated over the first 19 digits, the first
    // check digit included. The top weight equals the number of digits, so the weights do not
    // restart.
    return Mod11Digit(s.left(18), 1, 18) == s[18].digitValue() && Mod11Digit(s.left(19), 1, 19) == s[19].digitValue();
}

bool IsValidNveCode(const QString& nve)
{
    if (nve.length() != 6) return false;
    // Only unaccented letters count, which QChar::isLetter would not ensure.
    auto isLetter = [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    };
    return isLetter(nve[0]) && isLetter(nve[1]) && IsDigitsOnly(nve.mid(2));
}

// ---- Municipality files ----------------------------------------------------------------------

QString MunicipalityFileName(const QString& uf, const QString& pasta)
{
    QString dir = rtl::Trim(pasta);
    // A blank folder name means the MunIBGE folder beside the executable.
    if (dir.isEmpty()) dir = QCoreApplication::applicationDirPath() + QStringLiteral("/MunIBGE");
    // The state code is a number, so the name cannot leave the folder.
    return rtl::IncludeTrailingPathDelimiter(dir) + QStringLiteral("MunIBGE-UF") + QString::number(UFSiglaToCode(uf)) +
           QStringLiteral(".txt");
}

namespace {
QStringList ReadMunicipalityFile(const QString& uf, const QString& pasta)
{
    // Found whatever the letter case of its name, as on Windows.
    const QString arquivo = win::ResolveCase(MunicipalityFileName(uf, pasta));
    // A file that is absent and one that cannot be read both give an empty list, so the lookups
    // below report "not found" instead of throwing.
    if (!QFileInfo(arquivo).isFile()) return {};
    try {
        return rtl::LoadFromFile(arquivo, rtl::TEncoding::Auto);
    } catch (const rtl::Exception&) {
        return {};
    }
}
} // namespace

QString MunicipalityNameFromFile(const QString& uf, int cMun, const QString& pasta)
{
    const QString codigo = QString::number(cMun);
    // Each line is taken as a copy because the code is cut out of it; what remains, trimmed, is
    // the name.
    for (QString linha : ReadMunicipalityFile(uf, pasta)) {
        const int p = int(linha.indexOf(codigo));
        if (p >= 0) return linha.remove(p, codigo.length()).trimmed();
    }
    return QString();
}

int MunicipalityCodeFromFile(const QString& nome, const QString& uf, const QString& pasta)
{
    const QString procurado = rvd::TiraAcentos(nome).toUpper();
    // An empty name would be a prefix of the first line and return its code.
    if (procurado.isEmpty()) return 0;
    int prefixo = 0;
    for (const QString& linha : ReadMunicipalityFile(uf, pasta)) {
        const QString texto = rvd::TiraAcentos(linha).toUpper();
        // A line holds the code in its first seven characters and the name from position 8. Both
        // sides are compared without accents and in upper case.
        if (!texto.mid(8).startsWith(procurado)) continue;
        const int codigo = ToIntDef(linha.left(7));
        // A name that merely begins another one ("SANTA RITA" in "SANTA RITA DO SUL") must not
        // hide the exact municipality further down the file.
        if (rtl::Trim(texto.mid(8 + procurado.length())).isEmpty()) return codigo;
        // Only the first partial match is kept, and it is returned when no exact name follows.
        // Without either the result is 0.
        if (prefixo == 0) prefixo = codigo;
    }
    return prefixo;
}

QString CsrtHash(const QString& csrt, const QString& chave)
{
    // The order matters: csrt first, then the key. The 20 raw bytes of the digest are encoded, not
    // their hexadecimal text.
    return rvd::EncodeBase64(QCryptographicHash::hash((csrt + chave).toUtf8(), QCryptographicHash::Sha1));
}

} // namespace dfe
