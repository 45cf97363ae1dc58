// What the parts of the NFS-e component use of it, and the base of its print component.

#include "fiscal/nfse/RvdNFSeBase.h"

#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

TRvdNFSeBase::TRvdNFSeBase(rvd::TRvdComponent* AOwner) : dfe::TRvdDFe(AOwner, false) { Init(); }

TRvdNFSeBase::~TRvdNFSeBase() { SetDANFSE(nullptr); }

std::unique_ptr<dfe::TConfiguracoes> TRvdNFSeBase::CreateConfiguration()
{
    return std::make_unique<TConfiguracoesNFSe>(this);
}

void TRvdNFSeBase::SetStatus(TNFSeStatus value)
{
    if (value == FStatus) return;
    FStatus = value;
    if (OnStatusChange) OnStatusChange();
}

QString TRvdNFSeBase::SchemaNameForEvent(const QString& NomeServico)
{
    bool ok = false;
    const TnfseServico servico = MethodNameToNfseService(ok, NomeServico);
    return ok ? SchemaNFSeToText(NfseServiceToSchema(servico)) : QString();
}

void TRvdNFSeBase::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem,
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

QString TRvdNFSeBase::ServiceURL(TnfseServico servico, double& /*versao*/) const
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

QString TRvdNFSeBase::ServiceVersionText(TnfseServico servico)
{
    const dfe::TWebServicesConf& ws = Configuracoes().WebServices();
    const double v = LerVersaoDeParams(GetNomeModeloDFe(), ws.UF(), ws.Ambiente(), NfseServiceToMethodName(servico),
                                       VersaoNFSeToNumber(TVersaoNFSe::ve100));
    return QString::number(v, 'f', 2);
}

QString TRvdNFSeBase::HashWithAccessKey(const QString& texto)
{
    QByteArray dados;
    dados.reserve(texto.size() + Configuracoes().Geral().Emitente.WebChaveAcesso.size());
    for (const QChar c : texto)
        if (c.unicode() >= 33 && c.unicode() <= 126) dados += char(c.unicode());
    dados += Configuracoes().Geral().Emitente.WebChaveAcesso.toUtf8();
    return QString::fromLatin1(SSL().CalcHash(dados, dfe::dgstSHA512, dfe::outHexa, false)).toLower();
}

void TRvdNFSeBase::SetDANFSE(TRvdNFSeDANFSeClass* danfse)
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

void TRvdNFSeBase::Notification(rvd::TRvdComponent* AComponent, rvd::TOperation Operation)
{
    dfe::TRvdDFe::Notification(AComponent, Operation);
    if (Operation == rvd::opRemove && AComponent == FDANFSE) FDANFSE = nullptr;
}

QString TRvdNFSeBase::NFSeFileKey(const TNFSe* nfse) const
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
    TRvdNFSeBase* novo = dynamic_cast<TRvdNFSeBase*>(component);
    if (component && !novo) throw ERvdNFSeException(QStringLiteral("RvdDANFSe.NFSe deve ser do tipo TRvdNFSe"));
    if (FRvdNFSe == novo) return;
    TRvdNFSeBase* antigo = FRvdNFSe;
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
    const TNFSe* primeiro = FRvdNFSe ? FRvdNFSe->FirstDocument() : nullptr;
    if (!primeiro) return APath;
    const TNFSe& n = *primeiro;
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
