// The fiscal document manager's NF-e and NFC-e events: "F5 - Cancelar", the late cancellations of
// its menu and "F7 - Carta de Correção".

#include "core/DadosU.h"
#include "fiscal/issuing/cadNFeCteRules.h"
#include "fiscal/issuing/cadNFeNfeEventos.h"
#include "fiscal/issuing/cadNFeU.h"
#include "fiscal/issuing/cadNFeUTransporte.h"
#include "fiscal/issuing/dmNFEU.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/messages/dfeEventoNFe.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/webservices/RvdNFeWebServices.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// The NF-e actions' shared steps (cadNFeUNfe.cpp).
namespace nfe_acoes {
// These signatures are repeated by hand rather than taken from a header, so a change to a
// definition has to be made here as well.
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

namespace {

namespace N = cadNFeNfe;

// The batch of one event for the key, as every NF-e event of the manager goes.
nfe::TInfEvento& NovoEvento(const QString& chave, rtl::TDateTime quando, dfe::TdfeTpEvento tipo)
{
    // The component holds one event batch, reused by every action here. Clearing it first drops
    // the events of an earlier action, so that front() in Resposta() is the event added below. The
    // returned reference points into that batch and must not be kept past the next call.
    nfe::TEventoNFe& eventos = Nfe().EventoNFe();
    eventos.Evento.clear();
    eventos.idLote = 1;
    nfe::TInfEvento& e = eventos.AddEvento().InfEvento;
    e.chNFe = chave;
    e.CNPJ = rvd::OnlyNumber(Empresa("CNPJ"));
    e.dhEvento = quando;
    e.tpEvento = tipo;
    return e;
}

// Valid only once NovoEvento has filled the batch, since front() on an empty list is undefined;
// its answer means something only after EnviarEvento has run.
const nfe::TRetInfEvento& Resposta() { return Nfe().EventoNFe().Evento.front()->RetInfEvento; }

// The authority's reason for the event, else the batch's.
QString Motivo()
{
    const QString m = Resposta().xMotivo;
    return m.isEmpty() ? Nfe().WebServices().EnvEvento().xMotivo : m;
}

} // namespace

// A row already marked as cancelled at the authority is completed first, without a new event.
// Otherwise the event is sent, and the database is touched only after the authority accepts it, so
// a refusal or a dismissed question leaves the row as it was.
void TcadNFeF::CancelaNfe()
{
    // GeraNfe builds a document only while NotaGerar is above zero, so -1 drops a sale still
    // waiting to be generated.
    NotaGerar = -1;
    const QString modelo = CampoNfe(qryNFE, "NFE_MODELO").trimmed().toUpper();
    const bool nfce = !N::IsNfe(modelo);
    // The order of the two tests matters: the authority is consulted only for a row whose error
    // text is the registered-cancellation mark. A false answer from CompletaCancelamento falls
    // through to the normal event.
    if (CampoNfe(qryNFE, "NFE_ERRO").trimmed() == N::kCancelamentoRegistrado && CompletaCancelamento(modelo, nfce))
        return;
    // The justification goes to the authority: the user says it, the usual text offered.
    const std::optional<cadNFeTransporte::TCancelamento> pedido =
        cadNFeTransporte::PerguntaCancelamento(N::kJustificativaCancelamento);
    if (!pedido) return;
    try {
        Nfe().Configuracoes().Geral().SetModeloDF(nfce ? nfe::moNFCe : nfe::moNFe);
        CarregaDocumento(CampoNfe(qryNFE, "NFE_CAMINHO"));
        nfe::TInfEvento& e = NovoEvento(N::KeyFromNfeId(Documento().NFe().infNFe.ID),
                                        rtl::QDateTimeToDateTime(pedido->Quando), dfe::teCancelamento);
        e.detEvento.xJust = pedido->Justificativa;
        Nfe().EnviarEvento(1);
        if (!N::CancellationAccepted(Resposta().cStat)) {
            ShowMessage(Motivo());
            return;
        }
        Nfe().Consultar();
        CopiaServidorNfe(CopiaServidor || RegraHost(nfce));
        // GravaCancelamento shows its own message when storing fails, so success is announced only
        // when it returns true.
        if (GravaCancelamento(modelo)) ShowMessage(N::kCanceladoSucesso);
    } catch (const std::exception& ex) {
        ShowMessage(N::ErrorText(QString::fromUtf8(ex.what())));
    }
}

// Returns true when the action is over, whether stored or failed with a message, and false only
// when the consultation does not show the document as cancelled, which tells CancelaNfe to send
// the event.
bool TcadNFeF::CompletaCancelamento(const QString& modelo, bool nfce)
{
    try {
        Nfe().Configuracoes().Geral().SetModeloDF(nfce ? nfe::moNFCe : nfe::moNFe);
        CarregaDocumento(CampoNfe(qryNFE, "NFE_CAMINHO"));
        Nfe().Consultar();
        // Not cancelled at the authority after all: the event goes as for any row.
        if (!N::ConsultationShowsCancelled(Nfe().WebServices().Consulta().cStat)) return false;
        CopiaServidorNfe(CopiaServidor || RegraHost(nfce));
        if (GravaCancelamento(modelo)) ShowMessage(N::kCanceladoSucesso);
    } catch (const std::exception& ex) {
        ShowMessage(N::ErrorText(QString::fromUtf8(ex.what())));
    }
    // Also reached after an exception: with the authority's state unknown, no second event is
    // sent, and the user can press "F5" again.
    return true;
}

// Stores a cancellation the authority already holds. It must run while qryNFE still stands on the
// cancelled row, because the code, sale and number are read from it. A storage error doesn't reach
// the caller: it is shown here and becomes false.
bool TcadNFeF::GravaCancelamento(const QString& modelo)
{
    // Read before the list is reopened, as both the mark and ReabreLista need the same row's code.
    const int codigo = qryNFE->FieldByName(QStringLiteral("NFE_CODIGO"))->AsInteger();
    N::TCancelamentoNfe c;
    c.NfeCodigo = codigo;
    c.Venda = qryNFE->FieldByName(QStringLiteral("VENDA_NOTAFISCAL"))->AsInteger();
    c.Modelo = modelo;
    c.Numero = CampoNfe(qryNFE, "NF");
    // Estoque() treats stock as controlled unless NAOCONTROLAESTOQUE is exactly "S", so an empty
    // field counts as controlled.
    c.Estoque = Estoque();
    try {
        N::StoreCancelledNfe(db_, c);
    } catch (const std::exception& ex) {
        // The authority has the event: the row says so, and the next "F5" completes it.
        try {
            N::MarkCancellationRegistered(db_, codigo);
        } catch (...) {
            // The error below is shown; the next "F5" marks it again.
        }
        ReabreLista(codigo);
        ShowMessage(N::kCancelamentoRegistrado + QStringLiteral("\r") + N::ErrorText(QString::fromUtf8(ex.what())));
        return false;
    }
    ReabreLista(codigo);
    return true;
}

// Cancels from an XML file the user picks, with the model given by the menu entry instead of the
// row. The file must carry the same key as the selected row, because GravaCancelamento writes to
// that row and not to the file's document.
void TcadNFeF::CancelaNfeExtemporanea(bool nfce)
{
    NotaGerar = -1;
    const QString modelo = nfce ? QStringLiteral("NFC-E") : QStringLiteral("NF-E");
    TOpenDialog dialogo;
    dialogo.Title = QStringLiteral("Selecione a NFe");
    dialogo.InitialDir = QStringLiteral("c:\\");
    dialogo.Filter =
        QStringLiteral("Arquivos NFE (*-nfe.XML)|*-nfe.XML|Arquivos XML (*.XML)|*.XML|Todos os Arquivos (*.*)|*.*");
    dialogo.FileName = UltimaNfeEscolhida;
    if (dialogo.Execute()) UltimaNfeEscolhida = dialogo.FileName;
    Nfe().NotasFiscais().Clear();
    const QString arquivo = win::MapPath(UltimaNfeEscolhida);
    if (UltimaNfeEscolhida.isEmpty() || !QFileInfo::exists(arquivo)) return;
    try {
        Nfe().Configuracoes().Geral().SetModeloDF(nfce ? nfe::moNFCe : nfe::moNFe);
        // The row's key, from the list or else from its own document.
        QString linha = rvd::OnlyNumber(CampoNfe(qryNFE, "NOTA_CHAVE_NFE"));
        if (linha.isEmpty()) {
            CarregaDocumento(CampoNfe(qryNFE, "NFE_CAMINHO"));
            linha = N::KeyFromNfeId(Documento().NFe().infNFe.ID);
            // Documento() reads item 0, so the row's own document has to go before the chosen file
            // is loaded; left there, the key check below could compare the row with itself.
            Nfe().NotasFiscais().Clear();
        }
        Nfe().NotasFiscais().LoadFromFile(arquivo, false);
        if (Nfe().NotasFiscais().Count() == 0) return;
        const QString chave = N::KeyFromNfeId(Documento().NFe().infNFe.ID);
        // The row is marked by the answer for its own document only.
        if (chave != linha) {
            ShowMessage(N::kOutroDocumento);
            return;
        }
        const std::optional<cadNFeTransporte::TCancelamento> pedido =
            cadNFeTransporte::PerguntaCancelamento(N::kJustificativaExtemporanea);
        if (!pedido) return;
        nfe::TInfEvento& e = NovoEvento(chave, rtl::QDateTimeToDateTime(pedido->Quando), dfe::teCancelamento);
        e.detEvento.xJust = pedido->Justificativa;
        // The protocol is taken from the authorisation recorded in the chosen file, not from the
        // row.
        e.detEvento.nProt = Documento().NFe().procNFe.nProt;
        Nfe().EnviarEvento(1);
        if (!N::LateCancellationApplies(Resposta().cStat, chave, linha)) {
            ShowMessage(Motivo());
            return;
        }
        Nfe().Consultar();
        if (GravaCancelamento(modelo)) ShowMessage(N::kCanceladaSucesso);
    } catch (const std::exception& ex) {
        ShowMessage(QString::fromUtf8(ex.what()).toUpper());
    }
}

// The text is asked for and its length checked before any document is loaded, so a short letter
// never reaches the authority.
void TcadNFeF::CartaCorrecaoNfe()
{
    NotaGerar = -1;
    QString texto;
    if (!InputQuery(QStringLiteral("Carta de correção"), QStringLiteral("Discriminação"), texto)) return;
    if (N::CorrectionTooShort(texto)) {
        ShowMessage(N::kCorrecaoCurta);
        return;
    }
    const bool nfce = !N::IsNfe(CampoNfe(qryNFE, "NFE_MODELO").trimmed().toUpper());
    try {
        Nfe().Configuracoes().Geral().SetModeloDF(nfce ? nfe::moNFCe : nfe::moNFe);
        CarregaDocumento(CampoNfe(qryNFE, "NFE_CAMINHO"));
        const QString chave = rvd::OnlyNumber(N::KeyFromNfeId(Documento().NFe().infNFe.ID));
        // Each call builds a fresh batch with the sequence number it is handed and returns the raw
        // answer for SendCorrection to judge. Resposta() afterwards therefore speaks for the last
        // event sent.
        const N::TCorrecaoResultado r = N::SendCorrection([&](int sequencia) {
            nfe::TInfEvento& e = NovoEvento(chave, rtl::Now(), dfe::teCCe);
            // The first two digits of an access key are the issuer's state code: a key starting
            // with 35 gives 35, São Paulo.
            e.SetcOrgao(chave.left(2).toInt());
            e.nSeqEvento = sequencia;
            e.detEvento.xCorrecao = texto;
            Nfe().EnviarEvento(1);
            return Nfe().WebServices().EnvEvento().RetWS;
        });
        try {
            LoadXML(Nfe().WebServices().EnvEvento().RetWS);
        } catch (...) {
            // The kept answer is for reading only: the letter stands without it.
        }
        // The print is of a registered letter only.
        if (r.Duplicidade || !cadNFeCte::EventRegistered(Resposta().cStat)) {
            ShowMessage(Motivo());
            return;
        }
        dfe::TRvdNFeDANFeRL* danfe = issuing::dmNFEF->RvdNFeDANFeRL1;
        Nfe().SetDANFE(danfe);
        Nfe().ImprimirEventoPDF();
        Nfe().SetDANFE(danfe);
        // The path is rebuilt from the event's id, so EventPdfName must keep giving the name
        // ImprimirEventoPDF saves under.
        win::ShellExecute(QStringLiteral("open"),
                          danfe->PathPDF() + N::EventPdfName(Nfe().EventoNFe().Evento.front()->InfEvento.id), QString(),
                          QString(), win::SW_SHOWMAXIMIZED);
    } catch (const std::exception& ex) {
        ShowMessage(N::ErrorText(QString::fromUtf8(ex.what())));
    }
}

// Overwrites temp.xml beside the executable, so only the latest answer is kept. An empty answer
// writes zero bytes and is no error; a folder that can't be written to throws, which
// CartaCorrecaoNfe ignores.
void TcadNFeF::LoadXML(const QString& resposta)
{
    QFile f(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("temp.xml")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(resposta.toUtf8()) < 0)
        throw rtl::Exception(QStringLiteral("Não foi possível gravar temp.xml"));
}
