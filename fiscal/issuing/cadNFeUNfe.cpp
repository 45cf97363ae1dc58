// The fiscal document manager's NF-e and NFC-e actions: validate, transmit (with the resume of a
// document sent without answer and the duplicity reconciliation), transmit the pending ones,
// delete and generate.

#include "core/DadosEstoque.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/issuing/SaleIssueDialog.h"
#include "fiscal/issuing/cadNF_EmissorU.h"
#include "fiscal/issuing/cadNFeCteRules.h"
#include "fiscal/issuing/cadNFeNfeRules.h"
#include "fiscal/issuing/cadNFeU.h"
#include "fiscal/issuing/dmNFEU.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/webservices/RvdNFeWebServices.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "platform/win/WindowTitle.h"

#include <QFile>
#include <QFileInfo>

namespace nfe_acoes {

namespace N = cadNFeNfe;

dfe::TRvdNFe& Nfe()
{
    if (!issuing::dmNFEF) throw rtl::Exception(QStringLiteral("O módulo fiscal não foi iniciado."));
    return *issuing::dmNFEF->RvdNFe1;
}

QString CampoNfe(TQuery* q, const char* nome) { return q->FieldByName(QLatin1String(nome))->AsString(); }

// The moment of issue on the issuer state's clock, the zone the document states, whatever the
// machine's.
rtl::TDateTime AgoraNoEstado()
{
    return dfe::UFLocalTime(Nfe().Configuracoes().WebServices().UF(), QDateTime::currentDateTimeUtc());
}

QString Empresa(const char* campo)
{
    dadosF->PositionEmpresa();
    return dadosF->qryEmpresa->IsEmpty() ? QString()
                                         : dadosF->qryEmpresa->FieldByName(QLatin1String(campo))->AsString();
}

// Loads the row's document from this station, else from the database server's share.
void CarregaDocumento(const QString& nfeCaminho)
{
    const QString local = cadNFeCte::LocalPath(nfeCaminho);
    Nfe().NotasFiscais().Clear();
    if (QFileInfo::exists(win::MapPath(local))) Nfe().NotasFiscais().LoadFromFile(win::MapPath(local), false);
    else Nfe().NotasFiscais().LoadFromFile(win::MapPath(cadNFeCte::SharePath(dadosF->ServerHost, local)), false);
    if (Nfe().NotasFiscais().Count() == 0)
        throw rtl::Exception(QStringLiteral("Arquivo da nota não encontrado: ") + local);
}

dfe::NotaFiscal& Documento() { return Nfe().NotasFiscais().Items(0); }

void GravaAssinado(const QString& nfeCaminho)
{
    QFile f(win::MapFileForWriting(cadNFeCte::LocalPath(nfeCaminho)));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(Documento().XMLAssinado().toUtf8()) < 0)
        throw rtl::Exception(QStringLiteral("Não foi possível gravar a nota assinada: ") +
                             cadNFeCte::LocalPath(nfeCaminho));
}

// The processed file goes to the server's fiscal folder; a failure never fails the action.
void CopiaServidorNfe(bool regra)
{
    if (!regra) return;
    try {
        const dfe::NotaFiscal& n = Documento();
        FuncoesU::CopyFileToFolder(
            n.NomeArq,
            cadNFeCte::ServerCopyFolder(dadosF->ServerHost,
                                        rtl::DateTimeToQDateTime(Nfe().NotasFiscais().Items(0).NFe().Ide.dEmi).date()));
    } catch (...) {
        // The server copy is a spare: the document stays in the local folder.
    }
}

bool RegraHost(bool nfce)
{
    const QString host = dadosF->ServerHost.trimmed().toUpper();
    if (FuncoesU::ComputerName().trimmed().toUpper() == host || host == QLatin1String("C:")) return false;
    return !(nfce && host == QLatin1String("LOCALHOST"));
}

N::TStockSettings Estoque()
{
    N::TStockSettings s;
    s.Controls = Empresa("NAOCONTROLAESTOQUE") != QLatin1String("S");
    s.LastCost = Empresa("ULTIMOCUSTO") == QLatin1String("S");
    s.QuotesMoveExits = DadosEstoque::QuotesMoveExits(Empresa("EMPRESA_RAMOATIVIDADE"));
    s.UserCode = dadosF->UserCode;
    return s;
}

// The authorisation of the loaded document, as its protocol record holds it.
N::TAutorizacao Autorizacao(int codigo, int venda, const QString& modelo, const QString& numero)
{
    nfe::TNFe& d = Documento().NFe();
    N::TAutorizacao a;
    a.NfeCodigo = codigo;
    a.Venda = venda;
    a.Modelo = modelo;
    a.Numero = numero;
    a.Protocolo = d.procNFe.nProt;
    a.Recebido = rtl::DateTimeToQDateTime(d.procNFe.dhRecbto);
    a.Caminho = Documento().NomeArq;
    a.QrCode = d.infNFeSupl.qrCode;
    a.Emissao = rtl::DateTimeToQDateTime(d.Ide.dEmi);
    a.Agora = QDateTime::currentDateTime();
    a.Estoque = Estoque();
    return a;
}

// The answer text of the batch (synchronous or from the receipt).
QString RespostaEnvio()
{
    const QString r = Nfe().WebServices().Retorno().RetWS;
    return r.isEmpty() ? Nfe().WebServices().Enviar().RetWS : r;
}

bool Respondeu()
{
    return Nfe().WebServices().Enviar().cStat != 0 || Nfe().WebServices().Retorno().cStat != 0 ||
           (Nfe().NotasFiscais().Count() > 0 && Documento().cStat() != 0);
}

int CStatDocumento()
{
    const int c = Nfe().NotasFiscais().Count() > 0 ? Documento().cStat() : 0;
    return c != 0 ? c : Nfe().WebServices().Enviar().cStat;
}

} // namespace nfe_acoes

using namespace nfe_acoes;

bool TcadNFeF::NfeAction(TObject* Sender)
{
    if (Sender == btnGerar) {
        GeraNfe();
        return true;
    }
    if (Sender == btnTransmitirP) {
        TransmitePendentes();
        return true;
    }
    if (!qryNFE->Active() || qryNFE->IsEmpty()) return false;
    const QString modelo = CampoNfe(qryNFE, "NFE_MODELO").trimmed().toUpper();
    if (!N::IsNfe(modelo) && modelo != QLatin1String("NFC-E")) return false;
    if (Sender == btnValidar) ValidaNfe();
    else if (Sender == btnTransmitir) TransmiteNfe();
    else if (Sender == btnExcluir) ExcluiNfe();
    else if (Sender == btnCancelar) CancelaNfe();
    else if (Sender == btnCorrecao) CartaCorrecaoNfe();
    else if (Sender == mnuCancExtNFCe->Action() || Sender == mnuCancExtNFe->Action())
        CancelaNfeExtemporanea(Sender == mnuCancExtNFCe->Action());
    else return false;
    return true;
}

void TcadNFeF::ValidaNfe()
{
    const int codigo = qryNFE->FieldByName(QStringLiteral("NFE_CODIGO"))->AsInteger();
    const int venda = qryNFE->FieldByName(QStringLiteral("VENDA_NOTAFISCAL"))->AsInteger();
    const QString modelo = CampoNfe(qryNFE, "NFE_MODELO").trimmed().toUpper();
    if (N::MarkedSent(db_, codigo)) {
        ShowMessage(N::MarkedRefusal(QStringLiteral("assinar e validar a nota de novo")));
        return;
    }
    if (CampoNfe(qryNFE, "NFE_CAMINHO").trimmed().isEmpty()) {
        // No file to validate (the queue program keeps none of an NFC-e it could not validate or
        // that was refused): the row keeps its reason, which the failure to read no file replaced.
        ShowMessage(QStringLiteral("NOTA SEM ARQUIVO PARA VALIDAR: ") + CampoNfe(qryNFE, "NFE_ERRO").trimmed() +
                    (N::IsNfe(modelo) ? QString() : QStringLiteral("\nF4 - Transmitir a entrega de novo à fila.")));
        return;
    }
    Nfe().NotasFiscais().Clear();
    if (N::IsNfe(modelo)) {
        Nfe().Configuracoes().Geral().SetModeloDF(nfe::moNFe);
        // Only this station's own queue program is ended, and the manager starts it again.
        if (win::FindWindow(QStringLiteral("Fila Mirav")))
            N::QueueJob(db_, N::kFilaEncerra, venda, QString(), dadosF->RegisterNumber, dadosF->UserLogin);
    } else {
        Nfe().Configuracoes().Geral().SetModeloDF(nfe::moNFCe);
    }
    try {
        CarregaDocumento(CampoNfe(qryNFE, "NFE_CAMINHO"));
        Nfe().NotasFiscais().Assinar();
        Nfe().NotasFiscais().Validar();
        N::StoreValidated(db_, codigo);
    } catch (const std::exception& e) {
        QString msg = QString::fromUtf8(e.what());
        if (Nfe().NotasFiscais().Count() > 0 && !Documento().ErroValidacaoCompleto().isEmpty())
            msg = Documento().ErroValidacaoCompleto();
        N::StoreValidationFailure(db_, codigo, msg);
        ReabreLista(codigo);
        ShowMessage(msg.toUpper());
        return;
    }
    ReabreLista(codigo);
}

void TcadNFeF::tmrFilaTimer()
{
    if (filaVenda_ <= 0) {
        tmrFila->SetEnabled(false);
        return;
    }
    // The job still waits, or the queue program still works on the sale's document.
    if (db_->QueryValue(QStringLiteral("SELECT COUNT(*) FROM CAD_FILA WHERE FILA_NOTAFISCAL = ?"), {filaVenda_})
            .toInt() > 0)
        return;
    const QVariantList row = data::CachedRow(
        *db_,
        QStringLiteral("SELECT FIRST 1 NFE_CODIGO, NFE_TRANSMITIDA, NFE_ERRO FROM CAD_NFE WHERE VENDA_NOTAFISCAL = ? "
                       "AND NFE_MODELO = 'NFC-E' ORDER BY NFE_CODIGO DESC"),
        {filaVenda_});
    const int codigo = row.isEmpty() ? 0 : row[0].toInt();
    const bool ended = codigo != filaNfe_ && (row.isEmpty() || row[1].toString().trimmed() == QLatin1String("SIM") ||
                                              !row[2].toString().trimmed().isEmpty());
    if (!ended) return;
    tmrFila->SetEnabled(false);
    filaVenda_ = filaNfe_ = 0;
    ReabreLista(codigo);
    dsNFEDataChange();
}

void TcadNFeF::TransmiteNfe()
{
    const int codigo = qryNFE->FieldByName(QStringLiteral("NFE_CODIGO"))->AsInteger();
    const int venda = qryNFE->FieldByName(QStringLiteral("VENDA_NOTAFISCAL"))->AsInteger();
    const QString modelo = CampoNfe(qryNFE, "NFE_MODELO").trimmed().toUpper();
    const QString numero = CampoNfe(qryNFE, "NF_EMISSOR");
    const bool nfce = !N::IsNfe(modelo);
    if (CampoNfe(qryNFE, "NFE_CAMINHO").trimmed().isEmpty()) {
        // An NFC-e the queue program has not built yet: it builds and sends it, and the row is
        // shown again when it has done so.
        N::QueueJob(db_, N::kFilaTransmite, venda, dadosF->PrinterRegisterNumber, dadosF->RegisterNumber,
                    dadosF->UserLogin);
        filaVenda_ = venda;
        filaNfe_ = codigo;
        btnTransmitir->SetEnabled(false);
        tmrFila->SetEnabled(true);
        return;
    }
    btnTransmitir->SetEnabled(false);
    DBGrid1->SetEnabled(false);
    struct TReativa {
        TcadNFeF* f;
        ~TReativa()
        {
            f->DBGrid1->SetEnabled(true);
            f->dsNFEDataChange();
        }
    } reativa{this};

    QString texto;
    // Set once the authority authorised the document: a failure after it stores nothing and
    // leaves the row marked, so that the next "F4 - Transmitir" completes it.
    bool autorizada = false;
    // Set when this press marked the row: a send that then never left the machine clears it.
    bool marcadaAgora = false;
    try {
        Nfe().Configuracoes().Geral().SetModeloDF(nfce ? nfe::moNFCe : nfe::moNFe);
        CarregaDocumento(CampoNfe(qryNFE, "NFE_CAMINHO"));
        const bool retomada = N::MarkedSent(db_, codigo);
        if (retomada) {
            // Sent before without an answer: the authority is asked first.
            Nfe().Consultar();
            dfe::TNFeConsulta& c = Nfe().WebServices().Consulta();
            switch (N::ConsultOutcome(c.cStat, c.protNFe().digVal, Documento().NFe().signature.DigestValue)) {
            case N::TConsultOutcome::Authorised:
                autorizada = true;
                N::StoreAuthorised(db_, Autorizacao(codigo, venda, modelo, numero));
                CopiaServidorNfe(CopiaServidor || RegraHost(nfce));
                ReabreLista(codigo);
                return;
            case N::TConsultOutcome::NotFound: break; // the same document goes again, same key and number
            case N::TConsultOutcome::DigestDiffers:
            case N::TConsultOutcome::Other:
                texto = N::ErrorText(c.XMotivo.isEmpty() ? QStringLiteral("Rejeição: ") + QString::number(c.cStat)
                                                         : c.XMotivo);
                N::StoreRejected(db_, codigo, texto);
                ReabreLista(codigo);
                ShowMessage(texto);
                return;
            }
        } else if (nfce && Documento().NFe().Ide.tpEmis == nfe::teNormal) {
            // Only a normal NFC-e sent for the first time takes the moment of transmission, and
            // only within the year and month its access key carries.
            const rtl::TDateTime agora = AgoraNoEstado();
            if (rtl::DateTimeToQDateTime(agora).toString(QStringLiteral("yyMM")) ==
                Documento().NFe().infNFe.ID.mid(5, 4))
                Documento().NFe().Ide.dEmi = agora;
        }
        Nfe().NotasFiscais().GerarNFe();
        // The signed document replaces the row's file before it leaves: a resume consults and
        // sends again exactly what the authority may have received.
        Nfe().NotasFiscais().Assinar();
        GravaAssinado(CampoNfe(qryNFE, "NFE_CAMINHO"));
        Nfe().WebServices().Enviar().Clear();
        N::MarkSent(db_, codigo, QDateTime::currentDateTime());
        marcadaAgora = true;
        ReabreLista(codigo); // the row says it waits for the authority while the call runs
        Nfe().Enviar(1, false, N::Synchronous(Empresa("ESTADO")), false);
        if (N::Denied(Documento().cStat())) {
            // Denied: the number is used for good and the document cannot go again.
            texto = N::ErrorText(Documento().Msg().isEmpty()
                                     ? QStringLiteral("Uso denegado: ") + QString::number(Documento().cStat())
                                     : Documento().Msg());
            N::StoreDenied(db_, codigo, texto);
            ReabreLista(codigo);
            ShowMessage(texto);
            return;
        }
        autorizada = true;
        Nfe().Consultar();
        CopiaServidorNfe(CopiaServidor);
        const bool host = RegraHost(nfce);
        N::StoreAuthorised(db_, Autorizacao(codigo, venda, modelo, numero));
        CopiaServidorNfe(host);
        ReabreLista(codigo);
        ImprimeTransmitida();
        return;
    } catch (const std::exception& e) {
        texto = N::ErrorText(QString::fromUtf8(e.what()));
    }

    if (autorizada) {
        ReabreLista(codigo);
        ShowMessage(texto + QLatin1Char('\r') + N::kAguardando);
        return;
    }
    if (texto.toUpper().contains(QLatin1String("UPLICIDADE DE NF-E"))) {
        // Its own message names both keys when it is not reconciled.
        Duplicidade(codigo, venda, modelo, numero, texto);
        ReabreLista(codigo);
        return;
    }
    if (!N::MarkedSent(db_, codigo)) {
        N::StoreRejected(db_, codigo, texto);
    } else if (marcadaAgora && !Respondeu() && !Nfe().WebServices().Enviar().RequisicaoPodeTerSidoAceita()) {
        // Nothing reached the authority (no address, no connection, stopped before the call):
        // the row is as it was before, with the reason.
        N::StoreNotSent(db_, codigo, texto);
    } else if (Respondeu()) {
        if (N::Denied(CStatDocumento())) N::StoreDenied(db_, codigo, texto);
        else N::StoreRejected(db_, codigo, texto);
    }
    // Without an answer the row stays marked: the next "F4 - Transmitir" asks the authority.
    const bool aguardando = N::MarkedSent(db_, codigo);
    ReabreLista(codigo);
    ShowMessage(aguardando ? texto + QLatin1Char('\r') + N::kAguardando : texto);
}

void TcadNFeF::Duplicidade(int codigo, int venda, const QString& modelo, const QString& numero, const QString& texto)
{
    const QString propria = Documento().NFe().infNFe.ID.mid(3);
    const QString nomeada = N::DuplicityKey(RespostaEnvio());
    if (!nomeada.isEmpty() && nomeada == propria) {
        try {
            Nfe().Consultar();
            dfe::TNFeConsulta& c = Nfe().WebServices().Consulta();
            if (N::ConsultOutcome(c.cStat, c.protNFe().digVal, Documento().NFe().signature.DigestValue) ==
                N::TConsultOutcome::Authorised) {
                N::StoreAuthorised(db_, Autorizacao(codigo, venda, modelo, numero));
                return;
            }
        } catch (const std::exception&) {
            // Told below with both keys.
        }
    }
    N::StoreDenied(db_, codigo, texto);
    ShowMessage(QStringLiteral("Duplicidade: a SEFAZ informou a chave ") +
                (nomeada.isEmpty() ? QStringLiteral("(nenhuma)") : nomeada) + QStringLiteral(" para a nota de chave ") +
                propria + QStringLiteral(". A nota não foi marcada como transmitida."));
}

void TcadNFeF::TransmitePendentes()
{
    btnSomarClick(btnSomar);
    const QString pergunta = QStringLiteral("Encontrado ") + QString::number(qryNFE->RecordCount()) +
                             QStringLiteral(" Notas.\rValor Total: ") + lblTotal->Caption() +
                             QStringLiteral("\rTem certeza que deseja transmitir essas notas?");
    if (MessageDlg(pergunta, mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    qryNFE->First();
    while (!qryNFE->Eof()) {
        N::QueueJob(db_, N::kFilaTransmite, qryNFE->FieldByName(QStringLiteral("VENDA_NOTAFISCAL"))->AsInteger(),
                    dadosF->PrinterRegisterNumber, dadosF->RegisterNumber, dadosF->UserLogin);
        qryNFE->Next();
    }
}

void TcadNFeF::ExcluiNfe()
{
    const int codigo = qryNFE->FieldByName(QStringLiteral("NFE_CODIGO"))->AsInteger();
    const int venda = qryNFE->FieldByName(QStringLiteral("VENDA_NOTAFISCAL"))->AsInteger();
    if (N::MarkedSent(db_, codigo)) {
        ShowMessage(N::MarkedRefusal(QStringLiteral("excluir a nota")));
        return;
    }
    NotaGerar = -1;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja EXCLUIR? "), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    const QString erro = N::ExcluiNFE(db_, codigo, venda, CampoNfe(qryNFE, "NFE_MODELO").trimmed().toUpper());
    if (!erro.isEmpty())
        N::WriteErrorLog(QDateTime::currentDateTime(), {QStringLiteral("EXCLUIR NFE - ") + erro.toUpper()});
    DBGrid1->SetFocus();
    ReabreLista(0);
}

void TcadNFeF::GeraNfe()
{
    Nfe().NotasFiscais().Clear();
    ReabreLista(0);
    if (NotaGerar > 0) {
        const int existente = N::ExistingDocument(db_, NotaGerar, TipoNotaGerar);
        if (existente > 0) {
            qryNFE->Locate(QStringLiteral("NFE_CODIGO"), existente);
            if (N::MarkedSent(db_, existente)) ShowMessage(N::MarkedRefusal(QStringLiteral("gerar a nota de novo")));
            NotaGerar = -1;
            IssueDialogConfirmed = true;
            DBGrid1->SetFocus();
            return;
        }
        const rtl::TDateTime agora = AgoraNoEstado();
        TcadNF_EmissorF dialogo(this);
        issuing::PresetIssueDialog(dialogo,
                                   issuing::IssuePresets(*db_, dadosF->CompanyCode, NotaGerar, TipoNotaGerar != 0,
                                                         dadosF->FiscalSeries, agora),
                                   agora);
        dialogo.ShowModal();
        issuing::TIssueAnswers respostas = issuing::IssueAnswersFrom(dialogo);
        if (respostas.Confirmed && respostas.Contingency &&
            !issuing::AskContingencyJustification(respostas.Justification))
            respostas.Confirmed = false;
        IssueDialogConfirmed = respostas.Confirmed;
        if (respostas.Confirmed) {
            issuing::TBuildEnvironment env;
            env.CompanyCode = dadosF->CompanyCode;
            env.UserCode = dadosF->UserCode;
            env.XmlFolder = cadNFeCte::kPastaNfe;
            env.Now = agora;
            env.TpAmb = Nfe().Configuracoes().WebServices().Ambiente() == dfe::taProducao ? 1 : 2;
            env.ProgramVersion = dadosF->ProgramVersion;
            env.FormsMode = dadosF->ModoEstadia; // the payment forms mode
            issuing::LoadTechnicalResponsible(env);
            Nfe().NotasFiscais().Clear();
            dadosF->NotaFiscalAtual = NotaGerar;
            dadosF->NoFiscalProduct = false;
            const issuing::TBuildResult r = issuing::BuildSaleFiscalDocument(*db_, TipoNotaGerar, NotaGerar, respostas,
                                                                             env, Nfe().NotasFiscais().Add().NFe());
            issuing::RecordBuildState(*dadosF, respostas, r);
            if (!r.Message.isEmpty()) ShowMessage(r.Message);
            // A stop leaves the row with its reason: the list shows it, the sale screen gives it up
            // for the next build.
            if (TipoNotaGerar == 0 && r.Outcome == issuing::TBuildOutcome::Built) N::AddNfceReference(db_, NotaGerar);
            ReabreLista(r.RegistryCode);
        }
    }
    if (Empresa("CRT").trimmed().isEmpty())
        ShowMessage(QStringLiteral("Favor informar o Código de Regime tributário no cadastro de empresa!"));
    DBGrid1->SetEnabled(true);
    DBGrid1->SetFocus();
}
