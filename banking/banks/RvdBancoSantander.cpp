#include "banking/banks/RvdBancoSantander.h"

#include "banking/RvdCnab.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace rvd {

namespace {

// The bank's occurrences and their movement codes in each layout; the CNAB 240 codes are also the
// remittance codes read back.
struct TMovimento {
    const char* tipo;
    int c240;
    int c400;
};

constexpr TMovimento kMovimentos[] = {
    {"Remessa Baixar", 2, 2},
    {"Remessa Conceder Abatimento", 4, 4},
    {"Remessa Cancelar Abatimento", 5, 5},
    {"Remessa Conceder Desconto", 10, 1},
    {"Remessa Cancelar Desconto", 11, 1},
    {"Remessa Alterar Vencimento", 6, 6},
    {"Remessa Protestar", 9, 9},
    {"Remessa Cancelar Instrucao Protesto", 18, 18},
    {"Remessa Alterar Numero Controle", 8, 8},
    {"Remessa Alterar Controle Participante", 7, 7},
    {"Remessa Nao Protestar", 98, 98},
    {"Remessa Alterar Outros Dados", 31, 1},
};

} // namespace

TRvdBancoSantander::TRvdBancoSantander(TRvdBanco* banco) : TRvdBancoClass(banco)
{
    Digito = 7;
    Nome = QStringLiteral("Santander");
    Numero = 33;
    TamanhoMaximoNossoNum = 12;
    TamanhoCarteira = 3;
    TamanhoConta = 11;
}

// Modulus 11, weights 2 to 9 from the right; remainders 0 and 1 give 0.
QString TRvdBancoSantander::NossoNumeroCheckDigit(const TRvdTitulo& titulo) const
{
    const QString digits = rvd::OnlyNumber(titulo.NossoNumero());
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        soma += (digits.at(i).unicode() - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return QString::number(r <= 1 ? 0 : 11 - r);
}

TRvdTipoOcorrencia TRvdBancoSantander::RemittanceCodeToOccurrenceType(int code) const
{
    for (const TMovimento& m : kMovimentos)
        if (m.c240 == code) return TRvdTipoOcorrencia(QString::fromUtf8(m.tipo));
    return TRvdTipoOcorrencia(toRemessaRegistrar);
}

QString TRvdBancoSantander::MovementCode(const TRvdTipoOcorrencia& tipo, TRvdLayoutRemessa layout)
{
    for (const TMovimento& m : kMovimentos)
        if (tipo == QString::fromUtf8(m.tipo)) return cnab::Zeros(layout == c240 ? m.c240 : m.c400, 2);
    return QStringLiteral("01");
}

QString TRvdBancoSantander::CarteiraNormalizada(const QString& carteira)
{
    switch (rtl::StrToIntDef(rtl::Trim(carteira), -1)) {
    case 4:
        return QStringLiteral("102");
    case 5:
        return QStringLiteral("101");
    case 6:
        return QStringLiteral("201");
    default:
        return carteira;
    }
}

// "9", the issuer code, the number with its digit, the IOF digit "0" and the modality.
QString TRvdBancoSantander::BuildBarcode(const TRvdTitulo& titulo) const
{
    const TRvdCedente& c = Boleto().Cedente();
    const QString codigo = rtl::Trim(c.CodigoCedente);
    const QString modalidade = rtl::Trim(c.Modalidade);
    // A longer code would be cut to another issuer's, an empty one would name none.
    if (codigo.isEmpty() || codigo.size() > 7 || rvd::OnlyNumber(codigo) != codigo)
        throw rtl::Exception(TitleRef(titulo) +
                             QStringLiteral("código do cedente \"%1\" inválido para o Santander: são até 7 dígitos").arg(codigo));
    if (modalidade.size() > 3 || rvd::OnlyNumber(modalidade) != modalidade)
        throw rtl::Exception(TitleRef(titulo) +
                             QStringLiteral("modalidade \"%1\" inválida para o Santander: são até 3 dígitos").arg(modalidade));
    const QString campoLivre = QStringLiteral("9") + cnab::Left0(codigo, 7) +
                               cnab::Left0(rvd::OnlyNumber(titulo.NossoNumero()), 12) + NossoNumeroCheckDigit(titulo) +
                               QStringLiteral("0") + cnab::Left0(modalidade, 3);
    return AssembleBarcode(titulo, campoLivre);
}

QString TRvdBancoSantander::FormatNossoNumeroField(const TRvdTitulo& titulo) const
{
    return cnab::Left0(titulo.NossoNumero(), 12) + QLatin1Char(' ') + NossoNumeroCheckDigit(titulo);
}

QString TRvdBancoSantander::FormatIssuerCodeField(const TRvdTitulo&) const
{
    const TRvdCedente& c = Boleto().Cedente();
    return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + c.CodigoCedente;
}

QString TRvdBancoSantander::FormatCarteiraField(const TRvdTitulo& titulo) const
{
    return CarteiraNormalizada(titulo.Carteira());
}

} // namespace rvd
