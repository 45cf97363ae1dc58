#include "catalog/TaxLists.h"

namespace catalog {
namespace {

QStringList TaxListWithEmpty(std::initializer_list<const char*> items)
{
    QStringList out{QString()};
    for (auto* i : items) out << QString::fromUtf8(i);
    return out;
}

struct IcmsNationalCode {
    const char* code;
    const char* description;
    bool outgoing, incoming;
};

const IcmsNationalCode kIcmsNational[] = {
    {"00", "NACIONAL TRIBUTADA INTEGRALMENTE", true, true},
    {"10", "NACIONAL TRIBUTADA E COM COBRANCA DO ICMS POR ST", true, true},
    {"20", "NACIONAL COM REDUCAO DE BASE DE CALCULO", true, true},
    {"30", "NACIONAL ISENTA OU NAO TRIBUTADA E COM COBRANCA DO ICMS POR ST", true, true},
    {"40", "NACIONAL ISENTA", true, true},
    {"41", "NACIONAL NÃO TRIBUTADA", true, true},
    {"49", "NACIONAL OUTRAS OPERACOES DE SAIDA", true, false},
    {"50", "NACIONAL COM SUSPENSAO", true, true},
    {"51", "NACIONAL COM DIFERIMENTO", true, true},
    {"60", "NACIONAL ICMS COBRADO ANTERIORMENTE POR ST", true, true},
    {"70", "NACIONAL COM REDUCAO DE BASE DE CALCULO E COBRANCA DO ICMS POR ST", true, true},
    {"90", "NACIONAL OUTRAS", true, true},
    {"98", "NACIONAL OUTRAS", false, true},
    {"99", "NACIONAL OUTRAS", true, false},
};

// The foreign codes repeat these national ones behind the origin digit.
const char* const kIcmsForeignBase[] = {"00", "10", "20", "30", "40", "41", "50", "51", "60", "70", "90"};

QStringList IcmsList(bool outgoing)
{
    QStringList out{QString()};
    for (auto& c : kIcmsNational)
        if (outgoing ? c.outgoing : c.incoming)
            out << QString::fromUtf8(c.code) + QLatin1Char(' ') + QString::fromUtf8(c.description);
    const struct {
        char digit;
        const char* prefix;
    } origins[] = {{'1', "ESTRANGEIRA - IMPORTAÇÃO DIRETA - "}, {'2', "ESTRANGEIRA - ADQUIRIDA MERC. INTERNO - "}};
    for (auto& o : origins)
        for (auto* base : kIcmsForeignBase)
            for (auto& c : kIcmsNational)
                if (qstrcmp(c.code, base) == 0) {
                    QString desc = QString::fromUtf8(c.description).mid(int(qstrlen("NACIONAL ")));
                    out << QLatin1Char(o.digit) + QString::fromLatin1(base) + QLatin1Char(' ') + QString::fromUtf8(o.prefix) + desc;
                    break;
                }
    return out;
}

}  // namespace

QStringList OriginList()
{
    return TaxListWithEmpty({"0 - NACIONAL", "1 - ESTRANGEIRA - IMPORTAÇÃO DIRETA", "2 - ESTRANGEIRA - ADQUIRIDA NO MERCADO INTERNO"});
}

QStringList CsosnList()
{
    return TaxListWithEmpty({
        "101 - TRIBUTADA PELO SIMPLES NACIONAL COM PERMISSÃO DE CRÉDITO",
        "102 - TRIBUTADA PELO SIMPLES NACIONAL SEM PERMISSÃO DE CRÉDITO",
        "103 - ISENÇÃO DO ICMS NO SIMPLES NACIONAL PARA FAIXA DE RECEITA BRUTA",
        "201 - TRIBUTADA PELO SIMPLES NACIONAL COM PERMISSÃO DE CRÉDITO E COM COBRANÇA DO ICMS POR SUBSTITUIÇÃO TRIBUTÁRIA",
        "202 - TRIBUTADA PELO SIMPLES NACIONAL SEM PERMISSÃO DE CRÉDITO E COM COBRANÇA DO ICMS POR SUBSTITUIÇÃO TRIBUTÁRIA",
        "203 - ISENÇÃO DO ICMS NO SIMPLES NACIONAL PARA FAIXA DE RECEITA BRUTA E COM COBRANÇA DO ICMS POR SUBSTITUIÇÃO TRIBUTÁRIA",
        "300 - IMUNE",
        "400 - NÃO TRIBUTADA PELO SIMPLES NACIONAL",
        "500 - ICMS COBRADO ANTERIORMENTE POR SUBSTITUIÇÃO TRIBUTÁRIA (SUBSTITUÍDO) OU POR ANTECIPAÇÃO",
        "900 - OUTROS",
    });
}

QStringList IcmsOutgoingList() { return IcmsList(true); }
QStringList IcmsIncomingList() { return IcmsList(false); }

QStringList IpiOutgoingList()
{
    return TaxListWithEmpty({"50 - SAÍDA TRIBUTADA", "51 - SAÍDA TRIBUTADA COM ALÍQUOTA ZERO", "52 - SAÍDA ISENTA",
                             "53 - SAÍDA NÃO-TRIBUTADA", "54 - SAÍDA IMUNE", "55 - SAÍDA COM SUSPENSÃO", "99 - OUTRAS SAÍDAS"});
}

QStringList IpiIncomingList()
{
    return TaxListWithEmpty({"00 - ENTRADA COM RECUPERAÇÃO DE CRÉDITO", "01 - ENTRADA TRIBUTADA COM ALÍQUOTA ZERO",
                             "02 - ENTRADA ISENTA", "03 - ENTRADA NÃO-TRIBUTADA", "04 - ENTRADA IMUNE",
                             "05 - ENTRADA COM SUSPENSÃO", "49 - OUTRAS ENTRADAS"});
}

QStringList BaseModeList()
{
    return TaxListWithEmpty({"0 - MARGEM VALOR AGREGADO (%)", "1 - PAUTA (VALOR)", "2 - PREÇO TABELADO MÁX. (VALOR)",
                             "3 - VALOR DA OPERAÇÃO"});
}

QStringList StBaseModeList()
{
    return TaxListWithEmpty({"0 - PREÇO TABELADO OU MÁXIMO SUGERIDO", "1 - LISTA NEGATIVA (VALOR)", "2 - LISTA POSTIVA (VALOR)",
                             "3 - LISTA NEUTRA (VALOR)", "4 - MARGEM VALOR AGREGADO (%)", "5 - PAUTA (VALOR)"});
}

QStringList ReceiptRateList()
{
    QStringList out;
    for (auto* i : {"II = ISENTO", "NN = NAO INCIDENCIA", "FF = SUBSTITUIÇAO TRIBUTÁRIA", "SI = SERVIÇO ISENTO",
                    "SN = SERVIÇO NÃO TRIBUTADO", "SF = SERVIÇO SUBST.TRIBUTÁRIA", "T01", "T02", "T03", "T04", "T05", "T06",
                    "T07", "ALIQUOTA: 01 INDICE: 01 -> 0,01 TIPO: T", "ALIQUOTA: 02 INDICE: 02 -> 7 TIPO: T",
                    "ALIQUOTA: 03 INDICE: 03 -> 12 TIPO: T"})
        out << QString::fromUtf8(i);
    return out;
}

}  // namespace catalog
