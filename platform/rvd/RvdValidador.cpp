#include "platform/rvd/RvdValidador.h"

#include "platform/rvd/RvdUtil.h"

namespace rvd {

int CheckStateRegistration(const QString& ie, const QString& uf); // RvdInscEst.cpp

const char* const SCpfInvalido = "CPF inválido";
const char* const SCnpjInvalido = "CNPJ inválido";
const char* const SCpfCnpjTamanho = "CPF/CNPJ deve ter 11 ou 14 dígitos";
const char* const SIEInvalida = "Inscrição Estadual inválida";
const char* const SUFInvalida = "UF inválida para a Inscrição Estadual";
const char* const SGtinInvalido = "GTIN inválido";
const char* const SCepInvalido = "CEP inválido";
const char* const SDocumentoVazio = "Documento não informado";

namespace {

QString Msg(const char* text) { return QString::fromUtf8(text); }

bool OnlyDigitsAndSeparators(const QString& s)
{
    for (QChar c : s)
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('/') ||
              c == QLatin1Char(' ')))
            return false;
    return true;
}

} // namespace

int Modulo11(const QString& digits, int weightMin, int weightMax)
{
    int sum = 0, w = weightMin;
    for (int i = digits.size() - 1; i >= 0; --i) {
        sum += (digits[i].unicode() - '0') * w;
        if (++w > weightMax) w = weightMin;
    }
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

int GtinCheckDigit(const QString& digitsWithoutCheck) { return GtinCheckDigit(QStringView(digitsWithoutCheck)); }

int GtinCheckDigit(QStringView digitsWithoutCheck)
{
    int sum = 0, w = 3;
    for (int i = digitsWithoutCheck.size() - 1; i >= 0; --i) {
        sum += (digitsWithoutCheck[i].unicode() - '0') * w;
        w = w == 3 ? 1 : 3;
    }
    return (10 - sum % 10) % 10;
}

QString ValidarCPF(const QString& cpf)
{
    if (!OnlyDigitsAndSeparators(cpf)) return Msg(SCpfInvalido);
    const QString d = OnlyNumber(cpf);
    if (d.isEmpty()) return Msg(SDocumentoVazio);
    if (d.size() != 11 || CharIsRepeated(d)) return Msg(SCpfInvalido);
    // CPF weights keep growing (2..10, then 2..11): no restart below 11.
    const int d1 = Modulo11(d.left(9), 2, 11);
    const int d2 = Modulo11(d.left(9) + QString::number(d1), 2, 11);
    if (d1 != d[9].unicode() - '0' || d2 != d[10].unicode() - '0') return Msg(SCpfInvalido);
    return QString();
}

QString ValidarCNPJ(const QString& cnpj)
{
    if (!OnlyDigitsAndSeparators(cnpj)) return Msg(SCnpjInvalido);
    const QString d = OnlyNumber(cnpj);
    if (d.isEmpty()) return Msg(SDocumentoVazio);
    if (d.size() != 14 || CharIsRepeated(d)) return Msg(SCnpjInvalido);
    const int d1 = Modulo11(d.left(12), 2, 9);
    const int d2 = Modulo11(d.left(12) + QString::number(d1), 2, 9);
    if (d1 != d[12].unicode() - '0' || d2 != d[13].unicode() - '0') return Msg(SCnpjInvalido);
    return QString();
}

QString ValidarCNPJouCPF(const QString& doc)
{
    const QString d = OnlyNumber(doc);
    if (d.isEmpty()) return Msg(SDocumentoVazio);
    if (d.size() == 14) return ValidarCNPJ(doc);
    if (d.size() == 11) return ValidarCPF(doc);
    return Msg(SCpfCnpjTamanho);
}

QString ValidarIE(const QString& ie, const QString& uf)
{
    QString t = ie.trimmed();
    t.remove(QLatin1Char(' '));
    if (t.compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) == 0) {
        return CheckStateRegistration(QStringLiteral("0"), uf) < 0 ? Msg(SUFInvalida) : QString();
    }
    if (t.isEmpty()) return Msg(SDocumentoVazio);
    QString kept;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit()) kept += c;
        else if (i == 0 && (c == QLatin1Char('P') || c == QLatin1Char('p'))) kept += QLatin1Char('P');
        else if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('/')) return Msg(SIEInvalida);
    }
    const int r = CheckStateRegistration(kept, uf);
    if (r < 0) return Msg(SUFInvalida);
    return r == 1 ? QString() : Msg(SIEInvalida);
}

QString ValidarGTIN(const QString& gtin)
{
    const QString d = gtin.trimmed();
    if (d.isEmpty()) return Msg(SGtinInvalido);
    if (!StrIsNumber(d) || CharIsRepeated(d)) return Msg(SGtinInvalido);
    if (d.size() != 8 && d.size() != 12 && d.size() != 13 && d.size() != 14) return Msg(SGtinInvalido);
    if (GtinCheckDigit(QStringView(d).left(d.size() - 1)) != d.back().unicode() - '0') return Msg(SGtinInvalido);
    return QString();
}

QString ValidarCEP(const QString& cep)
{
    if (!OnlyDigitsAndSeparators(cep)) return Msg(SCepInvalido);
    const QString d = OnlyNumber(cep);
    if (d.size() != 8 || d == QLatin1String("00000000")) return Msg(SCepInvalido);
    return QString();
}

bool IsValidCPF(const QString& cpf) { return ValidarCPF(cpf).isEmpty(); }
bool IsValidCNPJ(const QString& cnpj) { return ValidarCNPJ(cnpj).isEmpty(); }
bool IsValidCNPJouCPF(const QString& doc) { return ValidarCNPJouCPF(doc).isEmpty(); }
bool IsValidIE(const QString& ie, const QString& uf) { return ValidarIE(ie, uf).isEmpty(); }
bool IsValidGTIN(const QString& gtin) { return ValidarGTIN(gtin).isEmpty(); }

bool TRvdValidador::Validar()
{
    QString doc = Documento;
    for (QChar c : IgnorarChar) doc.remove(c);
    doc = doc.trimmed();
    if (doc.isEmpty() && PermiteVazio) {
        msgErro_.clear();
        return true;
    }
    switch (TipoDocto) {
    case TRvdValTipoDocto::docCPF: msgErro_ = ValidarCPF(doc); break;
    case TRvdValTipoDocto::docCNPJ: msgErro_ = ValidarCNPJ(doc); break;
    case TRvdValTipoDocto::docCPFouCNPJ: msgErro_ = ValidarCNPJouCPF(doc); break;
    case TRvdValTipoDocto::docInscEst: msgErro_ = ValidarIE(doc, Complemento); break;
    case TRvdValTipoDocto::docGTIN: msgErro_ = ValidarGTIN(doc); break;
    case TRvdValTipoDocto::docCEP: msgErro_ = ValidarCEP(doc); break;
    }
    return msgErro_.isEmpty();
}

QString TRvdValidador::Formatar() const
{
    switch (TipoDocto) {
    case TRvdValTipoDocto::docCPF: return FormatarCPF(Documento);
    case TRvdValTipoDocto::docCNPJ: return FormatarCNPJ(Documento);
    case TRvdValTipoDocto::docCPFouCNPJ: return FormatarCNPJouCPF(Documento);
    case TRvdValTipoDocto::docCEP: return FormatarCEP(Documento);
    default: return Documento;
    }
}

} // namespace rvd
