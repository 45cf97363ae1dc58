// The e-mail of the document's service invoice: the destination is asked, the installation's
// mail account is loaded and the NFS-e area's sender mails the invoice; then its PDF opens, but
// only from inside the NFS-e folder of the data root.

#include "core/ConfigFiscalU.h"
#include "core/DadosU.h"
#include "core/Funcoes/IniFiscal.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"
#include "sales/CadVendaImpressaoRules.h"
#include "sales/CadVendaU.h"

void TcadVendaF::mandaemail(const QString& pdfFile, const TEnviaNfse& send)
{
    QString to = dadosF ? dadosF->ReportEmailTo.toLower() : QString();
    if (InputQuery(QStringLiteral("Será impresso após enviar ou cancelar"), QStringLiteral("Email de destino"), to)) {
        try {
            FuncoesU::LoadMailSettings();
            const FuncoesU::TIniFiscal s = FuncoesU::ReadIniFiscal(FuncoesU::IniFiscalPath(dadosF->WorkingFolder(), 0));
            if (send) send(to.trimmed(), s.EmailAssunto, s.EmailMensagem);
        } catch (const std::exception&) {
            // A failed send does not keep the invoice from being shown.
        }
    }
    const QString folder = win::MapFolder(QStringLiteral("c:\\rivurudi\\mirav\\nfse"));
    const QString pdf = CadVendaImpressaoRules::PdfNfsePermitido(win::MapPath(pdfFile), folder);
    if (pdf.isEmpty())
        MessageDlg(QStringLiteral("O arquivo da NFS-e não foi encontrado na pasta das NFS-e: ") + pdfFile, mtWarning,
                   {mbOK}, QStringLiteral("ATENÇÃO"));
    else win::ShellExecute(QStringLiteral("open"), pdf, QString(), QString(), win::SW_SHOWMAXIMIZED);
    if (dadosF) {
        dadosF->ReportEmailTo.clear();
        dadosF->ReportEmailSubject.clear();
    }
}
