/*
 * Runs the NFS-e flows by filling the fields of service objects, calling Executar and passing
 * results on to the next service. The objects live as long as the container and keep their fields
 * between calls, so each flow first clears the protocols of the two batch queries. A false result
 * goes to Falhou, which throws, so the code after such a check runs on success. After a send or a
 * cancellation the provider and the settings decide which query follows, with waits made through
 * the replaceable Pausa.
 */
#include "fiscal/nfse/component/RvdNFSeWebServices.h"

#include "fiscal/nfse/RvdNFSeBase.h"
#include "fiscal/nfse/component/RvdNFSeNotasFiscais.h"

#include <algorithm>

namespace nfse {

using enum TnfseProvedor;

TWebServices::TWebServices(TRvdNFSeBase& owner) : Pausa(PausaDaThread()), FOwner(owner)
{
    BatchGenerator = std::make_unique<TNFSeGerarLoteRPS>(&owner);
    BatchSender = std::make_unique<TNFSeEnviarLoteRPS>(&owner);
    SyncSender = std::make_unique<TNFSeEnviarSincrono>(&owner);
    NFSeGenerator = std::make_unique<TNFSeGerarNFSe>(&owner);
    BatchSituationQuery = std::make_unique<TNFSeConsultarSituacaoLoteRPS>(&owner);
    BatchQuery = std::make_unique<TNFSeConsultarLoteRPS>(&owner);
    RpsQuery = std::make_unique<TNFSeConsultarNFSeRPS>(&owner);
    NFSeQuery = std::make_unique<TNFSeConsultarNFSe>(&owner);
    Canceller = std::make_unique<TNFSeCancelarNFSe>(&owner);
    Substituter = std::make_unique<TNFSeSubstituirNFSe>(&owner);
    SessionOpener = std::make_unique<TNFSeAbrirSessao>(&owner);
    SessionCloser = std::make_unique<TNFSeFecharSessao>(&owner);
    GenericSender = std::make_unique<TNFSeEnvioWebService>(&owner);
    BatchSendTest = std::make_unique<TNFSeTesteEnvioLoteRPS>(&owner);
    // The lambda reads Pausa when it is called, so a pause put in later also reaches this service.
    // It holds this container's address.
    BatchSituationQuery->Pausa = [this](unsigned ms) { Pausa(ms); };
}

TWebServices::~TWebServices()
{
    // Pausa is declared after the services, so implicit destruction would end it first. The
    // explicit resets remove the services while the Pausa that the situation query refers to still
    // exists.
    BatchGenerator.reset();
    BatchSender.reset();
    SyncSender.reset();
    NFSeGenerator.reset();
    BatchSituationQuery.reset();
    BatchQuery.reset();
    RpsQuery.reset();
    NFSeQuery.reset();
    Canceller.reset();
    Substituter.reset();
    SessionOpener.reset();
    SessionCloser.reset();
    GenericSender.reset();
    BatchSendTest.reset();
}

void TWebServices::Falhou(const dfe::TDFeWebService& servico) const
{
    FOwner.GerarException(servico.Msg);
    // A log handler may take the failure; the flow still ends here.
    throw ERvdNFSeException(servico.Msg);
}

void TWebServices::Aguardar() const
{
    // Zero means no wait: Pausa is then not called at all.
    const unsigned ms = FOwner.Configuracoes().WebServices().AguardarConsultaRet;
    if (ms > 0) Pausa(ms);
}

bool TWebServices::SendAndQueryBatch(const QString& ALote)
{
    // The protocols of an earlier send never outlive this one.
    BatchSituationQuery->Protocolo.clear();
    BatchQuery->Protocolo.clear();

    SyncSender->NumeroLote = ALote;
    bool ok = SyncSender->Executar();
    // Copied before the check of ok, because Falhou throws and would otherwise leave the queries
    // without this send's protocol.
    BatchSituationQuery->Protocolo = SyncSender->Protocolo;
    BatchSituationQuery->NumeroLote = SyncSender->NumeroLote;
    BatchQuery->Protocolo = SyncSender->Protocolo;
    if (!ok) Falhou(*SyncSender);
    if (SyncSender->TemCompNfse) return ok;

    const TConfiguracoesNFSe& conf = FOwner.Configuracoes();
    if (!conf.Geral().ConsultaLoteAposEnvio) return ok;

    const TnfseProvedor provedor = conf.Geral().Provedor();
    const TVersaoNFSe versao = ProviderToVersaoNFSe(provedor);
    // The situation query belongs to version 1.00 providers; those at 1.10 or 2.00 go straight on.
    if (versao == TVersaoNFSe::ve100) {
        ok = BatchSituationQuery->Executar();
        if (!ok) Falhou(*BatchSituationQuery);
    }

    const bool homologacao = conf.WebServices().Ambiente() == dfe::taHomologacao;
    // For these providers the flow ends as a success without the batch query.
    if (provedor == proInfisc || provedor == proInfiscv11 || (provedor == pro4R && homologacao)) return true;

    Aguardar();
    ok = BatchQuery->Executar();
    if (versao == TVersaoNFSe::ve200 || provedor == proIssDSF) {
        // The floor keeps a small setting from flooding the provider: 200 becomes 1000, 3000 stays
        // 3000.
        const unsigned intervalo = std::max(1000u, conf.WebServices().IntervaloTentativas());
        try {
            // The first query is already done, so Tentativas counts the repeats: with 3, up to
            // four queries run in all.
            for (int tentativa = 0; BatchQuery->EmProcessamento && tentativa < conf.WebServices().Tentativas();
                 ++tentativa) {
                Pausa(intervalo);
                ok = BatchQuery->Executar();
            }
        } catch (...) {
            // The status goes back to idle on a failed repeat too, before the exception travels
            // on.
            FOwner.SetStatus(TNFSeStatus::stIdle);
            throw;
        }
        FOwner.SetStatus(TNFSeStatus::stIdle);
        // A batch still in processing after the last attempt is no success.
        if (BatchQuery->EmProcessamento) {
            // Falhou raises whatever Msg holds, so the text must be set before the check below.
            BatchQuery->Msg = kLoteEmProcessamento + u'.';
            ok = false;
        }
    }
    if (!ok) Falhou(*BatchQuery);
    return ok;
}

bool TWebServices::Generate(int ARps, int ALote)
{
    // Drops the protocols of an earlier batch, which have nothing to do with this generation.
    BatchSituationQuery->Protocolo.clear();
    BatchQuery->Protocolo.clear();
    NFSeGenerator->NumeroRps = QString::number(ARps);
    NFSeGenerator->NumeroLote = QString::number(ALote);
    const bool ok = NFSeGenerator->Executar();
    if (!ok) Falhou(*NFSeGenerator);
    return ok;
}

bool TWebServices::Cancel(const QString& ACodigoCancelamento, const QString& ANumeroNFSe,
                          const QString& AMotivoCancelamento, const QString& ANumLote)
{
    BatchSituationQuery->Protocolo.clear();
    BatchQuery->Protocolo.clear();
    Canceller->CodigoCancelamento = ACodigoCancelamento;
    Canceller->NumeroNFSe = ANumeroNFSe;
    Canceller->MotivoCancelamento = AMotivoCancelamento;
    Canceller->NumeroLote = ANumLote;
    bool ok = Canceller->Executar();
    if (!ok) Falhou(*Canceller);

    const TnfseProvedor p = FOwner.Configuracoes().Geral().Provedor();
    // Providers named here get no follow-up query; the cancellation's own result ends the flow.
    switch (p) {
    case proISSNET:
    case proEL:
    case proCONAM:
    case proABase:
    case proSMARAPD:
    case proIPM: return ok;
    case proWebISSv2:
    case proInfisc:
    case proInfiscv11:
    case proSafeWeb:
    case proTiplanv2:
    case proTcheInfov2: return true;
    default: break;
    }
    const TNotasFiscais& notas = FOwner.NotasFiscais();
    // The follow-up query is about the first document of the list, so the list must hold at least
    // one by now.
    const TNFSe& primeiro = notas.ItemAt(0).NFSe();
    Aguardar();
    // This provider is queried by the number of the NFS-e, the remaining ones by the number,
    // series and type of the RPS.
    if (p == proSystemPro) {
        NFSeQuery->NumeroNFSe = primeiro.Numero;
        NFSeQuery->Pagina = 1;
        ok = NFSeQuery->Executar();
        if (!ok) Falhou(*NFSeQuery);
        return ok;
    }
    RpsQuery->NumeroRps = primeiro.IdentificacaoRps.Numero;
    RpsQuery->SerieRps = primeiro.IdentificacaoRps.Serie;
    RpsQuery->TipoRps = NfseTipoRPSToText(primeiro.IdentificacaoRps.Tipo);
    ok = RpsQuery->Executar();
    if (!ok) Falhou(*RpsQuery);
    return ok;
}

} // namespace nfse
