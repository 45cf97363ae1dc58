// The fiscal document manager's NF-e and NFC-e events: "F5 - Cancelar".

#include "core/DadosU.h"
#include "fiscal/issuing/cadNFeNfeEventos.h"
#include "fiscal/issuing/cadNFeU.h"
#include "fiscal/issuing/cadNFeUTransporte.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/messages/dfeEventoNFe.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/vcl/Dialogs.h"

// The NF-e actions' shared steps (cadNFeUNfe.cpp).
namespace nfe_acoes {
dfe::TRvdNFe& Nfe();
QString CampoNfe(TQuery* q, const char* nome);
QString Empresa(const char* campo);
void CarregaDocumento(const QString& nfeCaminho);
dfe::NotaFiscal& Documento();
void CopiaServidorNfe(bool regra);
bool RegraHost(bool nfce);
cadNFeNfe::TStockSettings Estoque();
} // namespace nfe_acoes

using namespace nfe_acoes;

void TcadNFeF::CancelaNfe()
{
    namespace N = cadNFeNfe;
    NotaGerar = -1;
    const int codigo = qryNFE->FieldByName(QStringLiteral("NFE_CODIGO"))->AsInteger();
    const int venda = qryNFE->FieldByName(QStringLiteral("VENDA_NOTAFISCAL"))->AsInteger();
    const QString modelo = CampoNfe(qryNFE, "NFE_MODELO").trimmed().toUpper();
    const bool nfce = !N::IsNfe(modelo);
    // The justification goes to the authority: the user says it, the usual text offered.
    const std::optional<cadNFeTransporte::TCancelamento> pedido = cadNFeTransporte::PerguntaCancelamento(N::kJustificativaCancelamento);
    if (!pedido) return;
    try {
        Nfe().Configuracoes().Geral().SetModeloDF(nfce ? nfe::moNFCe : nfe::moNFe);
        CarregaDocumento(CampoNfe(qryNFE, "NFE_CAMINHO"));
        nfe::TEventoNFe& eventos = Nfe().EventoNFe();
        eventos.Evento.clear();
        eventos.idLote = 1;
        nfe::TInfEvento& e = eventos.AddEvento().InfEvento;
        e.chNFe = N::KeyFromNfeId(Documento().NFe().infNFe.ID);
        e.CNPJ = rvd::OnlyNumber(Empresa("CNPJ"));
        e.dhEvento = rtl::QDateTimeToDateTime(pedido->Quando);
        e.tpEvento = dfe::teCancelamento;
        e.detEvento.xJust = pedido->Justificativa;
        Nfe().EnviarEvento(1);
        const nfe::TRetInfEvento& r = eventos.Evento.front()->RetInfEvento;
        if (!N::CancellationAccepted(r.cStat)) {
            ShowMessage(r.xMotivo);
            return;
        }
        Nfe().Consultar();
        CopiaServidorNfe(CopiaServidor || RegraHost(nfce));
        N::TCancelamentoNfe c;
        c.NfeCodigo = codigo;
        c.Venda = venda;
        c.Modelo = modelo;
        c.Numero = CampoNfe(qryNFE, "NF_EMISSOR");
        c.Excluida = N::SaleDeleted(db_, venda);
        c.Estoque = Estoque();
        N::StoreCancelledNfe(db_, c);
        ReabreLista(codigo);
        ShowMessage(N::kCanceladoSucesso);
    } catch (const std::exception& ex) {
        ShowMessage(N::ErrorText(QString::fromUtf8(ex.what())));
    }
}
