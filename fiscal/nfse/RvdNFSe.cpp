// The least of the NFS-e component and the base of its print component.

#include "fiscal/nfse/RvdNFSe.h"

#include "platform/rvd/RvdUtil.h"


namespace nfse {

TRvdNFSe::TRvdNFSe(rvd::TRvdComponent* AOwner) : dfe::TRvdDFe(AOwner, false) { Init(); }

std::unique_ptr<dfe::TConfiguracoes> TRvdNFSe::CreateConfiguration()
{
    return std::make_unique<TConfiguracoesNFSe>(this);
}

TRvdNFSe::~TRvdNFSe() { SetDANFSE(nullptr); }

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

void TRvdNFSeDANFSeClass::VisualizarDANFSe(TNFSe*) { throw ERvdNFSeException(QStringLiteral("VisualizarDANFSe")); }
void TRvdNFSeDANFSeClass::ImprimirDANFSe(TNFSe*) { throw ERvdNFSeException(QStringLiteral("ImprimirDANFSe")); }
void TRvdNFSeDANFSeClass::ImprimirDANFSePDF(TNFSe*) { throw ERvdNFSeException(QStringLiteral("ImprimirDANFSePDF")); }

} // namespace nfse
