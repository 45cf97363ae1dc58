// The NF-e / NFC-e component: its parts, the sends through them and the link to its DANFE.

#include "fiscal/nfe/component/RvdNFe.h"

#include "fiscal/nfe/component/RvdDFeDANFeReport.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/messages/dfeEventoNFe.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/webservices/RvdNFeWebServices.h"

namespace dfe {

// FNotas and FServicos own the objects; FNotasFiscais and FWebServices are plain pointers to them
// and must be cleared whenever the owners are reset. The documents are created first because the
// services refer to them.
TRvdNFe::TRvdNFe(rvd::TRvdComponent* AOwner) : TRvdNFeBase(AOwner)
{
    FNotas = std::make_unique<TNotasFiscais>(this);
    FNotasFiscais = FNotas.get();
    FServicos = std::make_unique<TWebServices>(*this);
    FWebServices = FServicos.get();
}

TRvdNFe::~TRvdNFe()
{
    // The report is unlinked while this object is still whole, since SetDANFE calls into the
    // report, which looks back at DANFE().
    SetDANFE(nullptr);
    // The calls refer to the documents and events, so they go first (the events last, with the
    // base).
    FWebServices = nullptr;
    FServicos.reset();
    FNotasFiscais = nullptr;
    FNotas.reset();
}

// Takes 1 to 50 documents: 50 pass, 51 are refused. The previous answers are cleared before the
// count is checked, so a refused call does not leave old results to be read as new.
bool TRvdNFe::Enviar(const QString& ALote, bool Imprimir, bool Sincrono, bool Zipado)
{
    FWebServices->Enviar().Clear();
    FWebServices->Retorno().Clear();
    const int n = FNotasFiscais->Count();
    if (n <= 0) {
        GerarException(QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));
        return false;
    }
    if (n > 50) {
        GerarException(QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. "
                                      "Quantidade atual: ") +
                       QString::number(n));
        return false;
    }
    // Signing comes first so that validation sees the documents in the form in which they are
    // sent.
    FNotasFiscais->Assinar();
    FNotasFiscais->Validar();
    const bool resultado = FWebServices->Envia(ALote, Sincrono, Zipado);
    // Printing goes by each document's own cStat and not by the overall result, so the confirmed
    // ones in a partly rejected batch are still printed.
    if (FDANFE && Imprimir)
        for (int i = 0; i < FNotasFiscais->Count(); ++i) {
            NotaFiscal& nota = FNotasFiscais->Items(i);
            if (CstatConfirmada(nota.cStat())) nota.Imprimir();
        }
    return resultado;
}

bool TRvdNFe::Consultar(const QString& AChave)
{
    if (FNotasFiscais->Count() == 0 && AChave.isEmpty()) {
        GerarException(QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!"));
        return true;
    }
    TNFeConsulta& c = FWebServices->Consulta();
    if (!AChave.isEmpty()) {
        // A query by explicit key empties the list of loaded documents, so the caller must have
        // finished with them.
        FNotasFiscais->Clear();
        c.SetNFeChave(AChave);
        c.Executar();
        return true;
    }
    // One query object serves all the documents in turn, so after the loop it holds the key of the
    // last.
    for (int i = 0; i < FNotasFiscais->Count(); ++i) {
        c.SetNFeChave(FNotasFiscais->Items(i).NumID());
        c.Executar();
    }
    return true;
}

// Completes each event from the loaded documents, then sends them as one batch of at most 20. The
// events are changed in place, so those handled before an error keep their filled-in values.
bool TRvdNFe::EnviarEvento(int idLote)
{
    auto& eventos = EventoNFe().Evento;
    if (eventos.empty()) {
        GerarException(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
        return false;
    }
    if (eventos.size() > 20) {
        GerarException(QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. "
                                      "Quantidade atual: ") +
                       QString::number(eventos.size()));
        return false;
    }
    TNFeEnvEvento& envio = FWebServices->EnvEvento();
    envio.idLote = idLote;
    for (auto& item : eventos) {
        nfe::TInfEvento& e = item->InfEvento;
        if (e.nSeqEvento == 0) e.nSeqEvento = 1;
        // The configured environment replaces whatever the caller had set in the event.
        e.tpAmb = Configuracoes().WebServices().Ambiente();
        // With no documents loaded there is nothing to complete from, so the caller must supply
        // the CNPJ, key and protocol.
        if (FNotasFiscais->Count() == 0) continue;
        e.chNFe = NFeSoDigitosWs(e.chNFe);
        NotaFiscal* nota = nullptr;
        if (!e.chNFe.isEmpty()) {
            for (int i = 0; i < FNotasFiscais->Count() && !nota; ++i)
                if (FNotasFiscais->Items(i).NumID() == e.chNFe) nota = &FNotasFiscais->Items(i);
            if (!nota) {
                GerarException(QStringLiteral("Não existe NFe com a chave [") + e.chNFe +
                               QStringLiteral("] carregada"));
                return false;
            }
        } else nota = &FNotasFiscais->Items(0);
        // An event without a key belongs to the first loaded document. CNPJ and key are filled
        // only when blank, so values set by the caller stay.
        if (e.CNPJ.trimmed().isEmpty()) e.CNPJ = nota->NFe().Emit.CNPJCPF;
        if (e.chNFe.isEmpty()) e.chNFe = nota->NumID();
        // A cancellation needs the authorisation protocol. It is taken from the event, then from
        // the document, and only when both are blank from a query by key, which costs an extra
        // service call.
        if (e.tpEvento == teCancelamento && e.detEvento.nProt.trimmed().isEmpty()) {
            QString protocolo = nota->NFe().procNFe.nProt.trimmed();
            if (protocolo.isEmpty()) {
                TNFeConsulta& c = FWebServices->Consulta();
                c.SetNFeChave(e.chNFe);
                if (!c.Executar()) GerarException(c.Msg);
                protocolo = c.Protocolo;
            }
            e.detEvento.nProt = protocolo;
        }
    }
    const bool resultado = envio.Executar();
    if (!resultado) GerarException(envio.Msg);
    return resultado;
}

// Mirror of SetRvdNFe in the report. FDANFE is set before either report is called, so the call
// that comes back finds the link already in place and ends. A report linked to another component
// is moved here, and that component loses it.
void TRvdNFe::SetDANFE(TRvdDFeDANFeReport* value)
{
    if (FDANFE == value) return;
    TRvdDFeDANFeReport* antigo = FDANFE;
    if (antigo) RemoveFreeNotification(antigo);
    FDANFE = value;
    if (antigo && antigo->RvdNFe() == this) antigo->SetRvdNFe(nullptr);
    if (value) {
        FreeNotification(value);
        if (value->RvdNFe() != this) value->SetRvdNFe(this);
    }
}

void TRvdNFe::Notification(rvd::TRvdComponent* component, rvd::TOperation operation)
{
    TRvdNFeBase::Notification(component, operation);
    // Clears the pointer when the report is destroyed first, so the FDANFE tests before printing
    // stay valid.
    if (operation == rvd::opRemove && component == FDANFE) FDANFE = nullptr;
}

void TRvdNFe::ImprimirEventoPDF()
{
    if (!FDANFE) GerarException(QStringLiteral("Componente DANFE não associado."));
    else FDANFE->ImprimirEVENTOPDF();
}

void TRvdNFe::ImprimirInutilizacao()
{
    if (!FDANFE) GerarException(QStringLiteral("Componente DANFE não associado."));
    else FDANFE->ImprimirINUTILIZACAO();
}

// Null tells SeparatePath to leave the folder unchanged. The pointer leads into the document list,
// so it must not be kept across a change to that list.
const nfe::TNFe* TRvdNFe::FirstDocument() const { return FNotas->Count() == 0 ? nullptr : &FNotas->Items(0).NFe(); }

} // namespace dfe
