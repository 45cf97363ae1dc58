// The NFS-e component: its parts and the sends through them.

#include "fiscal/nfse/RvdNFSe.h"

#include "fiscal/nfse/component/RvdNFSeNotasFiscais.h"
#include "fiscal/nfse/component/RvdNFSeWebServices.h"

namespace nfse {

TRvdNFSe::TRvdNFSe(rvd::TRvdComponent* AOwner) : TRvdNFSeBase(AOwner)
{
    FNotas = std::make_unique<TNotasFiscais>(this);
    FNotasFiscais = FNotas.get();
    FServicos = std::make_unique<TWebServices>(*this);
    FWebServices = FServicos.get();
}

TRvdNFSe::~TRvdNFSe()
{
    SetDANFSE(nullptr);
    FNotasFiscais = nullptr;
    FNotas.reset();
    FWebServices = nullptr;
    FServicos.reset();
}

void TRvdNFSe::SetWebServices(std::unique_ptr<TWebServices> webServices)
{
    if (!webServices) return;
    FServicos = std::move(webServices);
    FWebServices = FServicos.get();
}

void TRvdNFSe::AfterSend(bool AImprimir)
{
    if (!DANFSE()) return;
    if (AImprimir)
        for (int i = 0; i < FNotasFiscais->Count(); ++i)
            if (FNotasFiscais->ItemAt(i).Confirmed) FNotasFiscais->ItemAt(i).Print();
    SetStatus(TNFSeStatus::stIdle);
}

bool TRvdNFSe::SendBatch(const QString& ALote, bool AImprimir)
{
    const int n = FNotasFiscais->Count();
    if (n <= 0) GerarException(QStringLiteral("ERRO: Nenhum RPS adicionado ao Lote"));
    if (n > 50)
        GerarException(
            QStringLiteral("ERRO: Conjunto de RPS transmitidos (máximo de 50 RPS) excedido. Quantidade atual: ") +
            QString::number(n));
    FNotasFiscais->SignAll(Configuracoes().Geral().Assinar_RPS);
    const bool ok = FWebServices->SendAndQueryBatch(ALote);
    AfterSend(AImprimir);
    return ok;
}

bool TRvdNFSe::GenerateNFSe(int ARps, int ALote, bool AImprimir)
{
    const int n = FNotasFiscais->Count();
    if (n <= 0) GerarException(QStringLiteral("ERRO: Nenhum RPS adicionado ao componente"));
    // Three RPS where the provider takes them in one generation, one elsewhere.
    const TnfseProvedor p = Configuracoes().Geral().Provedor();
    const int maximo = (p == TnfseProvedor::proWebISS || p == TnfseProvedor::proBHISS) ? 3 : 1;
    if (n > maximo)
        GerarException(
            QStringLiteral("ERRO: Conjunto de RPS transmitidos (máximo de %1 RPS) excedido. Quantidade atual: %2")
                .arg(maximo)
                .arg(n));
    FNotasFiscais->SignAll(Configuracoes().Geral().Assinar_RpsGerar);
    const bool ok = FWebServices->Generate(ARps, ALote);
    AfterSend(AImprimir);
    return ok;
}

bool TRvdNFSe::CancelNFSe(const QString& ACodigoCancelamento, const QString& ANumeroNFSe,
                          const QString& AMotivoCancelamento, const QString& ANumLote)
{
    if (FNotasFiscais->Count() <= 0) GerarException(QStringLiteral("ERRO: Nenhuma NFS-e carregada ao componente"));
    if (Configuracoes().Geral().Provedor() == TnfseProvedor::proIPM && FNotasFiscais->Count() > 0) {
        TNFSe& n = FNotasFiscais->ItemAt(0).NFSe();
        n.Status = TnfseStatusRPS::srCancelado;
        if (!ANumeroNFSe.isEmpty()) n.Numero = ANumeroNFSe;
        if (!AMotivoCancelamento.isEmpty()) n.OutrasInformacoes = AMotivoCancelamento;
        bool ok = false;
        const int rps = n.IdentificacaoRps.Numero.trimmed().toInt(&ok);
        return GenerateNFSe(ok ? rps : 0, 1, false);
    }
    return FWebServices->Cancel(ACodigoCancelamento, ANumeroNFSe, AMotivoCancelamento, ANumLote);
}

const TNFSe* TRvdNFSe::FirstDocument() const { return FNotas->Count() == 0 ? nullptr : &FNotas->ItemAt(0).NFSe(); }

} // namespace nfse
