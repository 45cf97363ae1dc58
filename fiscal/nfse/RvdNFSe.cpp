// The NFS-e component and the base of its print component.

#include "fiscal/nfse/RvdNFSe.h"

#include "fiscal/nfse/component/RvdNFSeNotasFiscais.h"
#include "fiscal/nfse/component/RvdNFSeWebServices.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

TRvdNFSe::TRvdNFSe(rvd::TRvdComponent* AOwner) : dfe::TRvdDFe(AOwner, false)
{
    Init();
    FNotasFiscais = std::make_unique<TNotasFiscais>(this);
    FWebServices = std::make_unique<TWebServices>(*this);
}

std::unique_ptr<dfe::TConfiguracoes> TRvdNFSe::CreateConfiguration()
{
    return std::make_unique<TConfiguracoesNFSe>(this);
}

TRvdNFSe::~TRvdNFSe()
{
    SetDANFSE(nullptr);
    FNotasFiscais.reset();
    FWebServices.reset();
}

void TRvdNFSe::SetWebServices(std::unique_ptr<TWebServices> webServices)
{
    if (webServices) FWebServices = std::move(webServices);
}

void TRvdNFSe::SetStatus(TNFSeStatus value)
{
    if (value == FStatus) return;
    FStatus = value;
    if (OnStatusChange) OnStatusChange();
}

QString TRvdNFSe::SchemaNameForEvent(const QString& NomeServico)
{
    bool ok = false;
    const TnfseServico servico = MethodNameToNfseService(ok, NomeServico);
    return ok ? SchemaNFSeToText(NfseServiceToSchema(servico)) : QString();
}

void TRvdNFSe::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem,
                           const QStringList* sCC, const QStringList* Anexos, QIODevice* StreamNFe,
                           const QString& NomeArq, const QStringList* sReplyTo)
{
    SetStatus(TNFSeStatus::stEmailing);
    try {
        dfe::TRvdDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, Anexos, StreamNFe, NomeArq, sReplyTo);
    } catch (...) {
        SetStatus(TNFSeStatus::stIdle);
        throw;
    }
    SetStatus(TNFSeStatus::stIdle);
}

QString TRvdNFSe::ServiceURL(TnfseServico servico, double& /*versao*/) const
{
    const TGeralConfNFSe& g = Configuracoes().Geral();
    const bool h = Configuracoes().WebServices().Ambiente() == dfe::taHomologacao;
    switch (servico) {
    case TnfseServico::nsRecepcaoLote: return h ? g.URL_H_RecepcaoLoteRPS : g.URL_P_RecepcaoLoteRPS;
    case TnfseServico::nsConsultaLote: return h ? g.URL_H_ConsultaLoteRPS : g.URL_P_ConsultaLoteRPS;
    case TnfseServico::nsConsultaNfseRps: return h ? g.URL_H_ConsultaNFSeRPS : g.URL_P_ConsultaNFSeRPS;
    case TnfseServico::nsConsultaSitLoteRps: return h ? g.URL_H_ConsultaSitLoteRPS : g.URL_P_ConsultaSitLoteRPS;
    case TnfseServico::nsConsultaNfse: return h ? g.URL_H_ConsultaNFSe : g.URL_P_ConsultaNFSe;
    case TnfseServico::nsCancelaNfse: return h ? g.URL_H_CancelaNFSe : g.URL_P_CancelaNFSe;
    case TnfseServico::nsGerar: return h ? g.URL_H_GerarNFSe : g.URL_P_GerarNFSe;
    case TnfseServico::nsRecepcaoLoteSincrono: return h ? g.URL_H_RecepcaoSincrono : g.URL_P_RecepcaoSincrono;
    case TnfseServico::nsSubstituiNfse: return h ? g.URL_H_SubstituiNFSe : g.URL_P_SubstituiNFSe;
    case TnfseServico::nsAbrirSessao: return h ? g.URL_H_AbrirSessao : g.URL_P_AbrirSessao;
    case TnfseServico::nsFecharSessao: return h ? g.URL_H_FecharSessao : g.URL_P_FecharSessao;
    }
    return QString();
}

QString TRvdNFSe::ServiceVersionText(TnfseServico servico)
{
    const dfe::TWebServicesConf& ws = Configuracoes().WebServices();
    const double v = LerVersaoDeParams(GetNomeModeloDFe(), ws.UF(), ws.Ambiente(), NfseServiceToMethodName(servico),
                                       VersaoNFSeToNumber(TVersaoNFSe::ve100));
    return QString::number(v, 'f', 2);
}

QString TRvdNFSe::HashWithAccessKey(const QString& texto)
{
    QByteArray dados;
    dados.reserve(texto.size() + Configuracoes().Geral().Emitente.WebChaveAcesso.size());
    for (const QChar c : texto)
        if (c.unicode() >= 33 && c.unicode() <= 126) dados += char(c.unicode());
    dados += Configuracoes().Geral().Emitente.WebChaveAcesso.toUtf8();
    return QString::fromLatin1(SSL().CalcHash(dados, dfe::dgstSHA512, dfe::outHexa, false)).toLower();
}

void TRvdNFSe::AfterSend(bool AImprimir)
{
    if (!FDANFSE) return;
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

void TRvdNFSe::SetDANFSE(TRvdNFSeDANFSeClass* danfse)
{
    if (FDANFSE == danfse) return;
    TRvdNFSeDANFSeClass* antigo = FDANFSE;
    if (antigo) RemoveFreeNotification(antigo);
    FDANFSE = danfse;
    if (antigo && antigo->RvdNFSe() == this) antigo->SetRvdNFSe(nullptr);
    if (danfse) {
        FreeNotification(danfse);
        if (danfse->RvdNFSe() != this) danfse->SetRvdNFSe(this);
    }
}

void TRvdNFSe::Notification(rvd::TRvdComponent* AComponent, rvd::TOperation Operation)
{
    dfe::TRvdDFe::Notification(AComponent, Operation);
    if (Operation == rvd::opRemove && AComponent == FDANFSE) FDANFSE = nullptr;
}

QString TRvdNFSe::NFSeFileKey(const TNFSe* nfse) const
{
    if (!nfse) throw ERvdNFSeException(QStringLiteral("Não foi informado o objeto TNFSe para gerar a chave!"));
    const QString numero = nfse->Numero.isEmpty() ? nfse->IdentificacaoRps.Numero : nfse->Numero;
    if (!Configuracoes().Arquivos().NomeLongoNFSe) return numero + nfse->IdentificacaoRps.Serie;
    const QString cnpj = nfse->PrestadorServico.IdentificacaoPrestador.Cnpj.isEmpty()
                             ? nfse->Prestador.Cnpj
                             : nfse->PrestadorServico.IdentificacaoPrestador.Cnpj;
    bool ok = false;
    const qint64 n = numero.trimmed().toLongLong(&ok);
    return BuildNfseKey(Configuracoes().WebServices().UFCodigo(), rvd::OnlyNumber(cnpj), 56, ok ? n : 0,
                        nfse->DataEmissao);
}

TRvdNFSeDANFSeClass::TRvdNFSeDANFSeClass(rvd::TRvdComponent* AOwner) : dfe::TRvdDFeReport(AOwner) {}

TRvdNFSeDANFSeClass::~TRvdNFSeDANFSeClass() { SetRvdNFSe(nullptr); }

void TRvdNFSeDANFSeClass::SetRvdNFSe(rvd::TRvdComponent* component)
{
    TRvdNFSe* novo = dynamic_cast<TRvdNFSe*>(component);
    if (component && !novo) throw ERvdNFSeException(QStringLiteral("RvdDANFSe.NFSe deve ser do tipo TRvdNFSe"));
    if (FRvdNFSe == novo) return;
    TRvdNFSe* antigo = FRvdNFSe;
    if (antigo) RemoveFreeNotification(antigo);
    FRvdNFSe = novo;
    if (antigo && antigo->DANFSE() == this) antigo->SetDANFSE(nullptr);
    if (novo) {
        FreeNotification(novo);
        if (novo->DANFSE() != this) novo->SetDANFSE(this);
    }
}

void TRvdNFSeDANFSeClass::Notification(rvd::TRvdComponent* AComponent, rvd::TOperation Operation)
{
    dfe::TRvdDFeReport::Notification(AComponent, Operation);
    if (Operation == rvd::opRemove && AComponent == FRvdNFSe) FRvdNFSe = nullptr;
}

QString TRvdNFSeDANFSeClass::SeparatePath(const QString& APath)
{
    if (!FRvdNFSe || FRvdNFSe->NotasFiscais().Count() == 0) return APath;
    const TNFSe& n = FRvdNFSe->NotasFiscais().ItemAt(0).NFSe();
    TArquivosConfNFSe& a = FRvdNFSe->Configuracoes().Arquivos();
    const rtl::TDateTime data = a.EmissaoPathNFSe ? n.DataEmissao : rtl::Now();
    const QString literal = a.AdicionarLiteral ? FRvdNFSe->GetNomeModeloDFe() : QString();
    const TIdentificacaoPrestador& id = n.PrestadorServico.IdentificacaoPrestador;
    return a.GetPath(APath, literal, rvd::OnlyNumber(id.Cnpj), rvd::OnlyNumber(id.InscricaoEstadual), data);
}

void TRvdNFSeDANFSeClass::VisualizarDANFSe(TNFSe*) { throw ERvdNFSeException(QStringLiteral("VisualizarDANFSe")); }
void TRvdNFSeDANFSeClass::ImprimirDANFSe(TNFSe*) { throw ERvdNFSeException(QStringLiteral("ImprimirDANFSe")); }
void TRvdNFSeDANFSeClass::ImprimirDANFSePDF(TNFSe*) { throw ERvdNFSeException(QStringLiteral("ImprimirDANFSePDF")); }

} // namespace nfse
