// The texts of the NFS-e enumerations.

#include "fiscal/nfse/NFSeModel.h"

namespace nfse {

// Turns enumeration values into the fixed Portuguese texts of the printed invoice, through
// functions that share no state and do not call each other. Three choose the text by a switch; the
// special regime indexes an array by the enumerator's integer value. The number at the start of a
// text is part of the literal, so changing an enumerator's value does not change what is printed.
// An unlisted value gives an empty text, not an error.
QString IssRetidoDescription(TnfseSituacaoTributaria t)
{
    switch (t) {
    case TnfseSituacaoTributaria::stRetencao: return QStringLiteral("1 - Sim");
    case TnfseSituacaoTributaria::stNormal: return QStringLiteral("2 - Não");
    case TnfseSituacaoTributaria::stSubstituicao: return QStringLiteral("3 - Substituição");
    }
    return QString();
}

QString NfseNaturezaOperacaoDescription(TnfseNaturezaOperacao t)
{
    // Enumerators without a case here take the default and print as empty, so a new one stays
    // blank until it gets its own line.
    switch (t) {
    case TnfseNaturezaOperacao::no1: return QStringLiteral("1 - Tributação no município");
    case TnfseNaturezaOperacao::no2: return QStringLiteral("2 - Tributação fora do município");
    case TnfseNaturezaOperacao::no3: return QStringLiteral("3 - Isenção");
    case TnfseNaturezaOperacao::no4: return QStringLiteral("4 - Imune");
    case TnfseNaturezaOperacao::no5: return QStringLiteral("5 - Exigibilidade susp. por decisão judicial");
    case TnfseNaturezaOperacao::no6: return QStringLiteral("6 - Exigibilidade susp. por proced. adm.");
    case TnfseNaturezaOperacao::no51: return QStringLiteral("5.1 - Tributacao No Municipio com retenção de ISS");
    case TnfseNaturezaOperacao::no101: return QStringLiteral("101 - ISS devido no município");
    default: break;
    }
    return QString();
}

QString NfseRegimeEspecialDescription(TnfseRegimeEspecialTributacao t)
{
    // The position ties a text to its enumerator: value 4 gives "4 - Cooperativa". Adding,
    // removing or reordering entries must follow the enumeration's integer values, or later
    // regimes print a neighbour's text.
    static const char* const textos[] = {"0 - Nenhum",
                                         "1 - Microempresa municipal",
                                         "2 - Estimativa",
                                         "3 - Sociedade de profissionais",
                                         "4 - Cooperativa",
                                         "5 - Microempresário Individual (MEI)",
                                         "6 - Microempresário e Empresa de Pequeno Porte (ME EPP)",
                                         "7 - Lucro Real",
                                         "8 - Lucro Presumido",
                                         "9 - Simples Nacional",
                                         "10 - Imune",
                                         "11 - Empresa Individual de Resp. Limitada (EIRELI)",
                                         "12 - Empresa de Pequeno Porte (EPP)",
                                         "13 - Microempresário",
                                         "14 - Outros/Sem Vinculo"};
    const int i = int(t);
    // The 15 entries accept 0 to 14; -1 or 15 gives empty text instead of reading outside the
    // array.
    return i >= 0 && i < int(std::size(textos)) ? QString::fromUtf8(textos[i]) : QString();
}

QString NfseSimNaoDescription(TnfseSimNao t)
{
    switch (t) {
    case TnfseSimNao::snSim: return QStringLiteral("Sim");
    case TnfseSimNao::snNao: return QStringLiteral("Não");
    }
    return QString();
}

} // namespace nfse
