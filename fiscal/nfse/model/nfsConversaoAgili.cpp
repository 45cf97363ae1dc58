#include "fiscal/nfse/model/nfsConversaoAgili.h"

#include "fiscal/core/codes/dfeConversao.h"

namespace nfse {

namespace nfse_codigos_agili {

using dfe::TCodeRow;
using enum TnfseResponsavelRetencao;
using enum TnfseRegimeEspecialTributacao;
using enum TnfseExigibilidadeISS;
using enum TnfseTipoRPS;

constexpr TCodeRow<TnfseSimNao> kAgiliSimNao[] = {{"1", TnfseSimNao::snSim}, {"0", TnfseSimNao::snNao}};
// "-2" and "-3" both name the intermediary; the last row is the one written.
constexpr TCodeRow<TnfseResponsavelRetencao> kAgiliResponsavel[] = {
    {"-1", rrTomador}, {"-2", rrIntermediario}, {"-3", rrIntermediario}};
constexpr TCodeRow<TnfseRegimeEspecialTributacao> kAgiliRegime[] = {
    {"-1", retNenhum},
    {"-2", retEstimativa},
    {"-4", retCooperativa},
    {"-5", retMicroempresarioIndividual},
    {"-6", retMicroempresarioEmpresaPP},
};
constexpr TCodeRow<TnfseExigibilidadeISS> kAgiliExigibilidade[] = {
    {"-1", exiExigivel},
    {"-2", exiNaoIncidencia},
    {"-3", exiIsencao},
    {"-4", exiExportacao},
    {"-5", exiImunidade},
    {"-6", exiSuspensaDecisaoJudicial},
    {"-7", exiSuspensaProcessoAdministrativo},
};
constexpr TCodeRow<TnfseTipoRPS> kAgiliTipoRps[] = {{"-2", trRps}, {"-4", trNotaConjugada}, {"-5", trCupom}};

} // namespace nfse_codigos_agili

using namespace nfse_codigos_agili;

TnfseSimNao AgiliCodeToSimNao(bool& ok, const QString& s)
{
    return dfe::LookupEnumByCode<TnfseSimNao>(ok, s, kAgiliSimNao);
}
TnfseResponsavelRetencao AgiliCodeToResponsavelRetencao(bool& ok, const QString& s)
{
    return dfe::LookupEnumByCode<TnfseResponsavelRetencao>(ok, s, kAgiliResponsavel);
}
TnfseRegimeEspecialTributacao AgiliCodeToRegimeEspecial(bool& ok, const QString& s)
{
    return dfe::LookupEnumByCode<TnfseRegimeEspecialTributacao>(ok, s, kAgiliRegime);
}
TnfseExigibilidadeISS AgiliCodeToExigibilidade(bool& ok, const QString& s)
{
    return dfe::LookupEnumByCode<TnfseExigibilidadeISS>(ok, s, kAgiliExigibilidade);
}
TnfseTipoRPS AgiliCodeToTipoRps(bool& ok, const QString& s)
{
    return dfe::LookupEnumByCode<TnfseTipoRPS>(ok, s, kAgiliTipoRps);
}

QString SimNaoToAgiliCode(TnfseSimNao t) { return dfe::LookupCodeByEnum<TnfseSimNao>(t, kAgiliSimNao); }
QString ResponsavelRetencaoToAgiliCode(TnfseResponsavelRetencao t)
{
    return dfe::LookupCodeByEnum<TnfseResponsavelRetencao>(t, kAgiliResponsavel);
}
QString RegimeEspecialToAgiliCode(TnfseRegimeEspecialTributacao t)
{
    return t == retNenhum ? QString() : dfe::LookupCodeByEnum<TnfseRegimeEspecialTributacao>(t, kAgiliRegime);
}
QString ExigibilidadeToAgiliCode(TnfseExigibilidadeISS t)
{
    return dfe::LookupCodeByEnum<TnfseExigibilidadeISS>(t, kAgiliExigibilidade);
}
QString TipoRpsToAgiliCode(TnfseTipoRPS t) { return dfe::LookupCodeByEnum<TnfseTipoRPS>(t, kAgiliTipoRps); }

} // namespace nfse
