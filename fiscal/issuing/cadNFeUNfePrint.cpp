// The fiscal document manager's prints of an NF-e or NFC-e row: "F2 - Imprimir" (the queue
// program's print job at a station with both printers, else the DANFE) and "F8 - IMP. A4", each
// offering the e-mail and showing the DANFE in the program's preview, also when the PDF is held
// open by another program.

#include "core/ConfigFiscalU.h"
#include "core/DadosU.h"
#include "core/Funcoes/IniFiscal.h"
#include "core/principalServicesU.h"
#include "core/principalU.h"
#include "fiscal/core/service/RvdDFe.h"
#include "fiscal/issuing/cadNFeCteRules.h"
#include "fiscal/issuing/cadNFeNfePrintRules.h"
#include "fiscal/issuing/cadNFeNfeRules.h"
#include "fiscal/issuing/cadNFeU.h"
#include "fiscal/issuing/cadNFeUAbertura.h"
#include "fiscal/issuing/dmNFEU.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"
#include "platform/data/DBTables.h"
#include "platform/rvd/RERuZuze.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"

#include <QFileInfo>

// The NF-e component and the loading of a row's document, as the transmission uses them
// (cadNFeUNfe.cpp).
namespace nfe_acoes {
dfe::TRvdNFe& Nfe();
void CarregaDocumento(const QString& nfeCaminho);
} // namespace nfe_acoes

namespace {

namespace P = cadNFeNfePrint;
using nfe_acoes::CarregaDocumento;
dfe::TRvdNFe& NfeComp() { return nfe_acoes::Nfe(); }

// The NF-e component sends through a mail component of its own, given the account of the main
// data module's one before each send.
dfe::TRvdMail& MailNfe()
{
    static dfe::TRvdMail* mail = nullptr;
    if (!NfeComp().MAIL()) {
        delete mail;
        mail = new dfe::TRvdMail();
        NfeComp().SetMAIL(mail);
    }
    return *NfeComp().MAIL();
}

QString CampoImp(TQuery* q, const char* nome) { return q->FieldByName(QLatin1String(nome))->AsString(); }

P::TStation Estacao()
{
    P::TStation s;
    try {
        if (!dadosF->qryECF->Active()) dadosF->ReopenECF();
    } catch (const std::exception&) {
        return s; // a station without its register number has no printer of its own
    }
    if (dadosF->qryECF->IsEmpty()) return s;
    s.NonFiscalPrinter = dadosF->qryECF->FieldByName(QStringLiteral("ECF_IMPRESSORA_NFISCAL"))->AsString();
    s.NfcePrinter = dadosF->qryECF->FieldByName(QStringLiteral("ECF_IMPRESSORA_NFCE"))->AsString();
    return s;
}

// The document's XML (key + "-nfe.xml") and its DANFE's PDF to para, with the [Email] account.
void EnviaEmailNfe(const QString& para)
{
    FuncoesU::LoadMailSettings();
    MailNfe().Mail() = *dadosF->RERuZuze1;
    // Subject and message go as UTF-8: the data module's Latin-1 would turn a dash or a quote into "?".
    MailNfe().Mail().CharSet = rvd::TMailCharset::UTF_8;
    const QString assunto = FuncoesU::ReadIniFiscal(FuncoesU::IniFiscalPath(dadosF->WorkingFolder(), 0)).EmailAssunto;
    const QStringList linhas = dadosF->ScratchList;
    NfeComp().NotasFiscais().Items(0).EnviarEmail(para, assunto, &linhas, true);
}

void OfereceEmail(const QString& titulo, const QString& email)
{
    QString para = email;
    if (!InputQuery(titulo, QStringLiteral("Email de destino"), para)) return;
    try {
        EnviaEmailNfe(para.trimmed());
    } catch (const std::exception& e) {
        ShowMessage(QString::fromUtf8(e.what()));
    }
}

// The loaded document's DANFE in the program's own preview, which prints it or saves its PDF: a
// station without a PDF viewer still shows it.
void MostraDanfe(dfe::TRvdNFeDANFeRL& danfe)
{
    const bool antes = danfe.MostraPreview;
    danfe.MostraPreview = true;
    try {
        NfeComp().NotasFiscais().Items(0).Imprimir();
    } catch (const std::exception& e) {
        danfe.MostraPreview = antes;
        ShowMessage(QString::fromUtf8(e.what()));
        return;
    }
    danfe.MostraPreview = antes;
}

} // namespace

bool TcadNFeF::NfePrintAction(TObject* Sender)
{
    if (Sender != btnImprimir && Sender != btnImpA4) return false;
    if (!qryNFE->Active() || qryNFE->IsEmpty()) return false;
    const QString modelo = CampoImp(qryNFE, "NFE_MODELO");
    const P::TRoute rota = Sender == btnImprimir ? P::PrintRoute(modelo, Estacao()) : P::A4Route(modelo);
    switch (rota) {
    case P::TRoute::Cte:
    case P::TRoute::Mdfe: return false; // the CT-e and MDF-e prints are theirs
    case P::TRoute::NfceReport:
        if (!cadNFeAbertura::NfceReportPreview()) return false;
        ImprimeNfceRelatorio(Sender == btnImprimir);
        return true;
    case P::TRoute::QueueHandOff: EntregaFilaNfce(); return true;
    case P::TRoute::Danfe: ImprimeDanfe(Sender == btnImpA4); return true;
    }
    return false;
}

void TcadNFeF::EntregaFilaNfce()
{
    const int venda = qryNFE->FieldByName(QStringLiteral("VENDA_NOTAFISCAL"))->AsInteger();
    NotaFiscalAtual = venda;
    P::QueuePrintJob(db_, venda, dadosF->PrinterRegisterNumber, dadosF->RegisterNumber, dadosF->UserLogin);
    // The receipt prints here when the queue program signals it.
    AguardaImpressaoNFCe = true;
    if (principalF) PrincipalServices(*principalF).ManagerPrintRequest = true;
}

void TcadNFeF::ImprimeNfceRelatorio(bool f2)
{
    cadNFeAbertura::TNfceReport r;
    r.Venda = qryNFE->FieldByName(QStringLiteral("VENDA_NOTAFISCAL"))->AsInteger();
    r.Cliente = qryNFE->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
    r.SemProdutos = chkSemProdutos->Checked();
    if (!f2) {
        // "F8 - IMP. A4" has no handling of its own: its errors reach the program's handler.
        cadNFeAbertura::NfceReportPreview()(r);
        return;
    }
    r.Email = CampoImp(qryNFE, "EMAIL");
    try {
        cadNFeAbertura::NfceReportPreview()(r);
    } catch (const std::exception& e) {
        ShowMessage(cadNFeNfe::ValidationErrorText(QString::fromUtf8(e.what())));
    }
}

void TcadNFeF::ImprimeDanfe(bool a4)
{
    const QString email = CampoImp(qryNFE, "EMAIL");
    QString pdf;
    dfe::TRvdNFeDANFeRL* danfe = nullptr;
    try {
        NfeComp(); // the fiscal data module is there
        danfe = issuing::dmNFEF->RvdNFeDANFeRL1;
        NfeComp().SetDANFE(danfe);
        danfe->Cancelada = CampoImp(qryNFE, "NFE_CANCELADA") == QLatin1String("SIM");
        NfeComp().Configuracoes().Geral().SetModeloDF(nfe::moNFe);
        CarregaDocumento(CampoImp(qryNFE, "NFE_CAMINHO"));
        pdf = P::DanfePdfPath(danfe->PathPDF(), NfeComp().NotasFiscais().Items(0).NFe().infNFe.ID);
        NfeComp().NotasFiscais().ImprimirPDF();
    } catch (const std::exception& e) {
        const QString texto = cadNFeNfe::ValidationErrorText(QString::fromUtf8(e.what()));
        if (!P::PdfHeldOpen(texto) || pdf.isEmpty()) {
            ShowMessage(texto);
            return;
        }
        // The PDF is open in another program: the e-mail and the existing PDF are still offered.
    }
    if (a4) {
        MostraDanfe(*danfe);
        OfereceEmail(QStringLiteral("Enviar Email"), email);
    } else {
        OfereceEmail(QStringLiteral("Será impresso após enviar ou cancelar"), email);
        MostraDanfe(*danfe);
    }
}

void TcadNFeF::ImprimeTransmitida()
{
    try {
        NfePrintAction(btnImprimir);
    } catch (const std::exception& e) {
        ShowMessage(QString::fromUtf8(e.what()));
    }
}
