// The fiscal document manager's hidden "QRCODE": the NFC-e receipt of the current row drawn
// straight on the station's receipt printer. A row without protocol asks the authority first and
// prints the protocol it answered.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "fiscal/core/report/RvdDFeReport.h"
#include "fiscal/issuing/NfceDirectReceipt.h"
#include "fiscal/issuing/cadNFeNfePrintRules.h"
#include "fiscal/issuing/cadNFeU.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/model/dfeProcNFe.h"
#include "fiscal/nfe/webservices/RvdNFeWebServices.h"
#include "platform/data/DBTables.h"
#include "platform/print/Printers.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Dialogs.h"

namespace nfe_acoes {
dfe::TRvdNFe& Nfe();
void CarregaDocumento(const QString& nfeCaminho);
} // namespace nfe_acoes

namespace {

QString CampoRecibo(TQuery* q, const char* nome) { return q->FieldByName(QLatin1String(nome))->AsString().trimmed(); }

QString Estacao(const char* nome)
{
    try {
        if (!dadosF->qryECF->Active()) dadosF->ReopenECF();
    } catch (const std::exception&) {
        return QString();
    }
    if (dadosF->qryECF->IsEmpty()) return QString();
    return dadosF->qryECF->FieldByName(QLatin1String(nome))->AsString().trimmed();
}

} // namespace

void TcadNFeF::Button1Click(TObject*)
{
    if (!qryNFE->Active() || qryNFE->IsEmpty()) return;
    const int codigo = qryNFE->FieldByName(QStringLiteral("NFE_CODIGO"))->AsInteger();
    cadNFeNfePrint::TProtocolo protocolo{CampoRecibo(qryNFE, "NFE_PROTOCOLO"), CampoRecibo(qryNFE, "NFE_RECIBO")};
    nfceDireto::TReceiptInput in;
    in.Numero = CampoRecibo(qryNFE, "NF_EMISSOR").toInt();
    in.Serie = CampoRecibo(qryNFE, "NOTA_SERIE");
    in.Chave = cadNFeNfePrint::AccessKey(CampoRecibo(qryNFE, "NOTA_CHAVE_NFE"));
    if (protocolo.Protocolo.isEmpty()) {
        // The authority may have authorised it meanwhile: its protocol is stored and printed.
        try {
            nfe_acoes::Nfe().NotasFiscais().Clear();
            nfe_acoes::Nfe().Configuracoes().Geral().SetModeloDF(nfe::moNFCe);
            nfe_acoes::CarregaDocumento(CampoRecibo(qryNFE, "NFE_CAMINHO"));
            const QString chave = cadNFeNfePrint::AccessKey(nfe_acoes::Nfe().NotasFiscais().Items(0).NFe().infNFe.ID);
            dfe::TNFeConsulta& c = nfe_acoes::Nfe().WebServices().Consulta();
            c.SetNFeChave(chave);
            // A document the authority holds with another digest is not this one: its protocol is not printed.
            c.Executar();
            const bool autorizada = !c.protNFe().nProt.trimmed().isEmpty();
            protocolo = cadNFeNfePrint::StoreConsultedProtocol(
                db_, codigo, autorizada ? c.protNFe().nProt : c.Protocolo,
                rtl::DateTimeToQDateTime(autorizada ? c.protNFe().dhRecbto : c.DhRecbto));
        } catch (const std::exception&) {
            // No answer from the authority: the receipt prints without the protocol.
        }
    }
    in.Protocolo = protocolo.Protocolo;
    in.Recibo = protocolo.Recibo;
    in.QrCode = qryNFE->FieldByName(QStringLiteral("NFE_QRCODE"))->AsString();
    in.MargemEsq = Estacao("ECF_MARGEM_ESQ").toInt();
    in.LinhasSaltar = Estacao("ECF_LINHAS_SALTAR").toInt();
    in.TipoImpressora = Estacao("ECF_IMPRESSORA");
    in.Rodape = dfe::SistemaPadraoDFe();
    {
        TQuery cliente(db_);
        cliente.SQL.Add(QStringLiteral("SELECT CPF_CNPJ, NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = :pCliente"));
        cliente.ParamByName(QStringLiteral("pCliente"))
            .SetAsInteger(qryNFE->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger());
        cliente.Open();
        if (!cliente.IsEmpty()) {
            in.CpfCnpj = cliente.FieldByName(QStringLiteral("CPF_CNPJ"))->AsString().trimmed();
            in.NomeRazao = cliente.FieldByName(QStringLiteral("NOME_RAZAO"))->AsString().trimmed();
        }
    }
    const QString estado = db_->QueryValue(QStringLiteral("SELECT ESTADO FROM EMPRESA WHERE COD_EMPRESA = ?"),
                                           {qryNFE->FieldByName(QStringLiteral("COD_EMPRESA"))->AsInteger()})
                               .toString()
                               .trimmed();
    in.UrlConsulta = FuncoesU::NfceConsultUrl(QStringLiteral("1"), estado);

    // The picture is this document's, rendered now; without it nothing is printed.
    QString erro;
    const QImage qr = in.Protocolo.isEmpty() ? QImage() : nfceDireto::RenderQr(in.QrCode, erro);
    if (!erro.isEmpty()) {
        ShowMessage(erro);
        return;
    }
    Printer().SetPrinterByName(Estacao("ECF_IMPRESSORA_NFCE"));
    const QString naoFiscal = Estacao("ECF_IMPRESSORA_NFISCAL");
    if (naoFiscal.isEmpty() || naoFiscal.toUpper() == QLatin1String("NENHUMA")) return;
    // A printer's failure stops nothing: the receipt can be asked for again.
    nfceDireto::Print(in, qr, Printer());
}
