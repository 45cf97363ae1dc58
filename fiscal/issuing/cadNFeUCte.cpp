// The fiscal document manager's CT-e actions: transmit, print and e-mail, cancel, correction letter.

#include "core/ConfigFiscalU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/Funcoes/IniFiscal.h"
#include "fiscal/cte_mdfe/CteMdfeXml.h"
#include "fiscal/cte_mdfe/RvdCTe.h"
#include "fiscal/cte_mdfe/RvdCTeWebServices.h"
#include "fiscal/issuing/cadNFeCteRules.h"
#include "fiscal/issuing/cadNFeNfeRules.h"
#include "fiscal/issuing/cadNFeU.h"
#include "fiscal/issuing/cadNFeUTransporte.h"
#include "fiscal/issuing/dmNFEU.h"
#include "fiscal/prints/RvdCTeDACTeRL.h"
#include "platform/data/DBTables.h"
#include "platform/rvd/RERuZuze.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The data module owns one CT-e component, and every action here works on it. Its document list,
// event list and web service answers outlive a call, so an action loads or clears what it needs
// first and then works on item 0. Without the data module this raises instead of returning a null
// reference.
dfe::TRvdCTe& Cte()
{
    if (!issuing::dmNFEF) throw rtl::Exception(QStringLiteral("O módulo fiscal não foi iniciado."));
    return *issuing::dmNFEF->RvdCTe1;
}

// The CT-e component prints through the portrait DACTE; made once, on the first print.
dfe::TRvdCTeDACTeRL& Dacte()
{
    static dfe::TRvdCTeDACTeRL* dacte = nullptr;
    // The test is on the component, not on the static pointer: when the component has no report
    // attached, a leftover one is deleted and a new one made. The cast below is unchecked, so the
    // attached report must be a TRvdCTeDACTeRL.
    if (!Cte().DACTE()) {
        delete dacte;
        dacte = new dfe::TRvdCTeDACTeRL();
        dacte->SetRvdCTE(&Cte());
        dacte->MostraPreview = false;
    }
    return static_cast<dfe::TRvdCTeDACTeRL&>(*Cte().DACTE());
}

// The CT-e component sends its e-mail through a mail component of its own, given the account of
// the main data module's one (the "Email" section of nfe.ini) before each send.
dfe::TRvdMail& Mail()
{
    static dfe::TRvdMail* mail = nullptr;
    if (!Cte().MAIL()) {
        delete mail;
        mail = new dfe::TRvdMail();
        Cte().SetMAIL(mail);
    }
    return *Cte().MAIL();
}

// The text comes back untrimmed; callers trim where blanks would matter.
QString Campo(TQuery* q, const char* nome) { return q->FieldByName(QLatin1String(nome))->AsString(); }

QString CnpjEmpresa()
{
    // The company query is positioned only when closed. Once open, the CNPJ is that of the row it
    // already stands on, which FormShow chose. The events take digits only: "12.345.678/0001-90"
    // becomes "12345678000190".
    if (!dadosF->qryEmpresa->Active()) dadosF->PositionEmpresa();
    return rvd::OnlyNumber(dadosF->qryEmpresa->FieldByName(QStringLiteral("CNPJ"))->AsString());
}

} // namespace

bool TcadNFeF::CteAction(TObject* Sender)
{
    // A closed or empty list, or a row of another model, returns false so that the caller can
    // handle the button otherwise.
    if (!qryNFE->Active() || qryNFE->IsEmpty() || Campo(qryNFE, "NFE_MODELO") != QLatin1String("CT-E")) return false;
    // A transmit click on a CT-e row without a file path matches no branch and also returns false.
    if (Sender == btnValidar) ValidaCte();
    else if (Sender == btnTransmitir && !Campo(qryNFE, "NFE_CAMINHO").trimmed().isEmpty()) EmiteCte();
    else if (Sender == btnExcluir) ExcluiCte();
    else if (Sender == btnImprimir) ImprimeCte();
    else if (Sender == btnCancelar) CancelaCte();
    else if (Sender == btnCorrecao) CartaCorrecaoCte();
    else return false;
    // True means the action was run, not that it succeeded; the actions deal with their own
    // refusals and most failures.
    return true;
}

void TcadNFeF::CarregaDocumentoCte()
{
    cadNFeTransporte::CarregaDocumento(Cte().Conhecimentos(), Campo(qryNFE, "NFE_CAMINHO"));
}

void TcadNFeF::CopiaServidorCte()
{
    // Needs a document in the list, because the copy is made from item 0's file name and emission
    // date.
    if (!CopiaServidor) return;
    const dfe::Conhecimento& c = Cte().Conhecimentos().ItemAt(0);
    cadNFeTransporte::CopiaServidor(c.NomeArq, c.CTe().ide.dhEmi.date());
}

// Reopening reads the row's new state but loses the position, so callers take the codes they need
// from the row beforehand. A code of 0 skips the search, as after a deletion, when there is no row
// to return to.
void TcadNFeF::ReabreLista(int nfeCodigo)
{
    qryNFE->Close();
    qryNFE->Open();
    if (nfeCodigo > 0) qryNFE->Locate(QStringLiteral("NFE_CODIGO"), nfeCodigo);
}

void TcadNFeF::ValidaCte()
{
    const int codigo = qryNFE->FieldByName(QStringLiteral("NFE_CODIGO"))->AsInteger();
    // A marked row may already be with the authority, so it is refused before the document is
    // loaded or its stored state rewritten.
    if (cadNFeNfe::MarkedSent(db_, codigo)) {
        ShowMessage(cadNFeNfe::MarkedRefusal(QStringLiteral("assinar e validar o CT-e de novo")));
        return;
    }
    try {
        CarregaDocumentoCte();
        Cte().Conhecimentos().Assinar();
        Cte().Conhecimentos().Validar();
        // Inside the try, so a failure to store the result is recorded like a failed validation.
        cadNFeNfe::StoreValidated(db_, codigo);
    } catch (const rtl::Exception& e) {
        cadNFeNfe::StoreValidationFailure(db_, codigo, e.Message());
        ReabreLista(codigo);
        ShowMessage(e.Message().toUpper());
        return;
    }
    ReabreLista(codigo);
}

// The row ends in one of three states. It is transmitted when the authority has the document. It
// is awaiting when an error leaves the mark set and no answer was noted, which includes a failed
// consultation or a failed write after authorisation. Otherwise it is rejected, for example when
// signing or validation fails before the mark is made.
void TcadNFeF::EmiteCte()
{
    const int codigo = qryNFE->FieldByName(QStringLiteral("NFE_CODIGO"))->AsInteger();
    const int venda = qryNFE->FieldByName(QStringLiteral("VENDA_NOTAFISCAL"))->AsInteger();
    // Set when the authority's answer decides the row (a refusal clears the sent mark).
    bool respondida = false;
    try {
        CarregaDocumentoCte();
        // Sent before without an answer: the authority is asked by the key, never sent twice.
        if (!cadNFeNfe::MarkedSent(db_, codigo) || !RetomaCte()) {
            // Signed and validated before the mark: a document refused here never left.
            Cte().Conhecimentos().Assinar();
            Cte().Conhecimentos().Validar();
            // The mark must be written before the request leaves. If the program stops or the
            // reply is lost, the next transmission finds it and consults the key instead of
            // sending again.
            cadNFeNfe::MarkSent(db_, codigo, QDateTime::currentDateTime());
            try {
                Cte().SendWithBatchNumber(1, false, false);
            } catch (...) {
                // A non-zero status means the authority did answer, so the handler below stores a
                // rejection. With 0 the outcome is unknown and the row stays awaiting.
                respondida = Cte().WebServices().RetRecepcao().cStat != 0;
                throw;
            }
        }
        CopiaServidorCte();
        const dfe::Conhecimento& c = Cte().Conhecimentos().ItemAt(0);
        cadNFeCte::TTransmissao t;
        t.NfeCodigo = codigo;
        t.Venda = venda;
        t.Protocolo = c.CTe().protCTe.nProt;
        // Empty after a resumed transmission, because RetomaCte clears this answer; a receipt of
        // another document must not be stored here.
        t.Recibo = Cte().WebServices().RetRecepcao().GetReciboTrimmed();
        t.Caminho = c.NomeArq;
        t.Momento = QDateTime::currentDateTime();
        cadNFeCte::StoreTransmitted(db_, t);
    } catch (const cadNFeCte::TRecusa& e) {
        // This handler must stay ahead of the general one. RetomaCte raises the refusal with the
        // mark still set and respondida false, which the general handler would store as awaiting.
        cadNFeCte::StoreRejected(db_, codigo, e.Message());
        ReabreLista(codigo);
        return;
    } catch (const rtl::Exception& e) {
        // Without an answer the row stays marked: the next "F4 - Transmitir" asks the authority.
        if (cadNFeNfe::MarkedSent(db_, codigo) && !respondida) cadNFeCte::StoreAwaiting(db_, codigo, e.Message());
        else cadNFeCte::StoreRejected(db_, codigo, e.Message());
        ReabreLista(codigo);
        return;
    }
    ReabreLista(codigo);
    // Printing works on the current row, so the list has to be back on it first.
    btnImprimir->Click();
}

// Returns true with item 0 rebuilt as the authorised document, or false with the original reloaded
// for sending. Any other answer raises TRecusa.
bool TcadNFeF::RetomaCte()
{
    dfe::Conhecimento& enviado = Cte().Conhecimentos().ItemAt(0);
    enviado.Assinar();
    // Key and digest are copied now because the consultation empties the list, after which the
    // reference to the item is no longer valid.
    const QString chave = enviado.NumID();
    const QString digest = cadNFeCte::SignedDigest(enviado.XMLAssinado());
    Cte().QueryProtocol(chave); // empties the list
    const dfe::TCTeConsulta& q = Cte().WebServices().Consulta();
    // The digest tells whether the authorised document is this one: the same key with different
    // content must not mark the row as transmitted.
    switch (cadNFeNfe::ConsultOutcome(q.cStat, q.protCTe.digVal, digest)) {
    case cadNFeNfe::TConsultOutcome::Authorised: {
        CarregaDocumentoCte();
        dfe::Conhecimento& c = Cte().Conhecimentos().ItemAt(0);
        c.Assinar();
        c.CTe().protCTe = q.protCTe;
        const QString proc = CteMdfe::GerarProc(c.XMLAssinado(), q.protCTe, false, c.CTe().versao);
        // EmiteCte stores NomeArq as the row's path, so it must name the file that includes the
        // protocol.
        c.NomeArq = Cte().SalvarEm(Cte().PathCTe, c.NumID() + QStringLiteral("-cte.xml"), proc);
        c.LerXML(proc);
        Cte().WebServices().RetRecepcao().Clear();
        return true;
    }
    case cadNFeNfe::TConsultOutcome::NotFound:
        CarregaDocumentoCte(); // the same document goes again, same key and number
        return false;
    case cadNFeNfe::TConsultOutcome::DigestDiffers:
        throw cadNFeCte::TRecusa(QStringLiteral("A SEFAZ tem outro CT-e autorizado com a chave ") + chave +
                                 QStringLiteral(": o CT-e não foi marcado como transmitido."));
    case cadNFeNfe::TConsultOutcome::Other: break;
    }
    // With no reason text the status stands in: 999 gives "Rejeição: 999".
    throw cadNFeCte::TRecusa(q.xMotivo.isEmpty() ? QStringLiteral("Rejeição: ") + QString::number(q.cStat) : q.xMotivo);
}

void TcadNFeF::ExcluiCte()
{
    const int codigo = qryNFE->FieldByName(QStringLiteral("NFE_CODIGO"))->AsInteger();
    const int venda = qryNFE->FieldByName(QStringLiteral("VENDA_NOTAFISCAL"))->AsInteger();
    // The authority may hold a marked document, so its row and number must not be given up.
    if (cadNFeNfe::MarkedSent(db_, codigo)) {
        ShowMessage(cadNFeNfe::MarkedRefusal(QStringLiteral("excluir o documento")));
        return;
    }
    ExcluiPendente(codigo, venda);
}

void TcadNFeF::ExcluiPendente(int codigo, int venda)
{
    // Checked here as well because the method also serves MDF-e rows.
    if (Campo(qryNFE, "NFE_TRANSMITIDA") == QLatin1String("SIM")) return;
    NotaGerar = -1;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja EXCLUIR? "), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("Atenção"), {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes)
        return;
    // A failure comes back as text rather than an exception. It goes to the error log, and the
    // list is reopened either way.
    const QString erro = cadNFeNfe::ExcluiNFE(db_, codigo, venda, Campo(qryNFE, "NFE_MODELO").trimmed().toUpper());
    if (!erro.isEmpty())
        cadNFeNfe::WriteErrorLog(QDateTime::currentDateTime(), {QStringLiteral("EXCLUIR NFE - ") + erro.toUpper()});
    ReabreLista(0);
}

void TcadNFeF::ImprimeCte()
{
    CarregaDocumentoCte();
    dfe::TRvdCTeDACTeRL& dacte = Dacte();
    // Set on every print, since the shared report would otherwise keep the value of the previous
    // row.
    dacte.Cancelada = Campo(qryNFE, "NFE_CANCELADA") == QLatin1String("SIM");
    const dfe::Conhecimento& c = Cte().Conhecimentos().ItemAt(0);
    const QString pdf = dacte.PathPDF() + c.NumID() + QStringLiteral("-cte.pdf");
    try {
        Cte().Conhecimentos().Print();
    } catch (const rtl::Exception& e) {
        // Only a PDF held by another program gets the old text; any other failure says its own.
        ShowMessage(cadNFeTransporte::PdfPreso(pdf) ? QStringLiteral("Essa nota já esta aberta! Favor fechar.")
                                                    : e.Message());
        return;
    }
    // The row's address is only a suggestion. Cancelling the question skips the e-mail, and a
    // failed e-mail is shown; in both cases the PDF is still opened.
    QString para = Campo(qryNFE, "EMAIL");
    if (InputQuery(QStringLiteral("Será impresso após enviar ou cancelar"), QStringLiteral("Email de destino"), para)) {
        try {
            cadNFeTransporte::EnviaEmail(Mail(), Cte().Conhecimentos().ItemAt(0), para);
        } catch (const rtl::Exception& e) {
            ShowMessage(e.Message());
        }
    }
    // Decided: a PDF the e-mail did not write is written now, so that it opens.
    if (!QFileInfo::exists(pdf)) {
        try {
            dacte.ImprimirDACTEPDF(&Cte().Conhecimentos().ItemAt(0).CTe());
        } catch (const rtl::Exception& e) {
            ShowMessage(e.Message());
            return;
        }
    }
    win::ShellExecute(QStringLiteral("open"), pdf, QString(), QString(), win::SW_SHOWMAXIMIZED);
}

void TcadNFeF::CancelaCte()
{
    Cte().Conhecimentos().Clear();
    const int codigo = qryNFE->FieldByName(QStringLiteral("NFE_CODIGO"))->AsInteger();
    const int venda = qryNFE->FieldByName(QStringLiteral("VENDA_NOTAFISCAL"))->AsInteger();
    // A cancellation the authority registered while the rows' write failed: settled by the key,
    // without a second event.
    if (CteCanceladoNaSefaz()) {
        try {
            cadNFeCte::StoreCancelled(db_, codigo, venda);
        } catch (const rtl::Exception& ex) {
            ShowMessage(ex.Message());
            return;
        }
        ReabreLista(codigo);
        ShowMessage(QStringLiteral("CANCELADO COM SUCESSO!"));
        return;
    }
    // The consultation above may have left a document loaded; it is read again only once the user
    // has confirmed.
    Cte().Conhecimentos().Clear();
    // The justification goes to the authority: the user says it, the usual text offered.
    const std::optional<cadNFeTransporte::TCancelamento> pedido =
        cadNFeTransporte::PerguntaCancelamento(cadNFeCte::kJustificativaPadrao);
    if (!pedido) return;

    CarregaDocumentoCte();
    const CteMdfe::TCTe& cte = Cte().Conhecimentos().ItemAt(0).CTe();
    auto& eventos = Cte().EventoCTe().Evento;
    eventos.Clear();
    CteMdfe::TInfEventoCTe& e = eventos.AddItem().infEvento;
    e.nSeqEvento = 1;
    e.chCTe = cadNFeCte::KeyFromId(cte.Id);
    e.CNPJ = CnpjEmpresa();
    e.dhEvento = pedido->Quando;
    e.tpEvento = dfe::teCancelamento;
    e.detEvento.xJust = pedido->Justificativa;
    // The event must quote the protocol of the authorisation, so the row's file has to be the one
    // saved with it.
    e.detEvento.nProt = cte.protCTe.nProt;
    try {
        Cte().SendEvent(1);
        // A call that returns normally can still carry a refusal. The row is then left untouched.
        if (!cadNFeCte::EventRegistered(eventos.ItemAt(0).retEvento.cStat)) {
            ShowMessage(eventos.ItemAt(0).retEvento.xMotivo);
            return;
        }
        try {
            Cte().QueryProtocol();
        } catch (const rtl::Exception&) {
            // The cancellation is registered: the rows follow even when the refreshed state cannot be read.
        }
        CopiaServidorCte();
        // If this write or the copy before it fails, the event is already registered. The next
        // cancellation finds status 101 and writes the rows without a new event.
        cadNFeCte::StoreCancelled(db_, codigo, venda);
        ReabreLista(codigo);
        ShowMessage(QStringLiteral("CANCELADO COM SUCESSO!"));
    } catch (const rtl::Exception& ex) {
        ShowMessage(ex.Message());
    }
}

bool TcadNFeF::CteCanceladoNaSefaz()
{
    try {
        CarregaDocumentoCte();
        Cte().QueryProtocol(Cte().Conhecimentos().ItemAt(0).NumID());
    } catch (const rtl::Exception&) {
        return false; // unknown: the cancellation goes as usual
    }
    return Cte().WebServices().Consulta().cStat == 101;
}

void TcadNFeF::CartaCorrecaoCte()
{
    QString texto;
    if (!InputQuery(QStringLiteral("Carta de correção"), QStringLiteral("Discriminação"), texto)) return;
    const int codigo = qryNFE->FieldByName(QStringLiteral("NFE_CODIGO"))->AsInteger();
    // Passed on as a variant so that a null count stays distinguishable from 0.
    const QVariant qt = qryNFE->FieldByName(QStringLiteral("NFE_QTCORRECAO"))->Value();
    CarregaDocumentoCte();
    const QString chave = cadNFeCte::KeyFromId(Cte().Conhecimentos().ItemAt(0).CTe().Id);
    auto& eventos = Cte().EventoCTe().Evento;
    // The list is shared with the cancellation, and the answer is read from item 0, so the earlier
    // event must go.
    eventos.Clear();
    CteMdfe::TInfEventoCTe& e = eventos.AddItem().infEvento;
    e.chCTe = chave;
    e.CNPJ = CnpjEmpresa();
    // The first two digits of an access key are the code of the issuing state, for example 35 for
    // São Paulo.
    e.cOrgao = cadNFeCte::OrgaoFromKey(chave);
    e.dhEvento = QDateTime::currentDateTime();
    e.tpEvento = dfe::teCCe;
    e.nSeqEvento = cadNFeCte::NextCorrectionSequence(qt);
    e.detEvento.SetCondUsoText();
    e.detEvento.infCorrecao.Clear();
    CteMdfe::TInfCorrecao& c = e.detEvento.infCorrecao.AddItem();
    // The letter names a group and a field and gives the new value: the typed text is sent as xObs
    // of compl.
    c.grupoAlterado = QStringLiteral("compl");
    c.campoAlterado = QStringLiteral("xObs");
    c.valorAlterado = texto;
    c.nroItemAlterado = 1;
    try {
        Cte().SendEvent(1);
        if (!cadNFeCte::EventRegistered(eventos.ItemAt(0).retEvento.cStat)) {
            ShowMessage(eventos.ItemAt(0).retEvento.xMotivo);
            return;
        }
        LinhaSelecionada = codigo;
        // Stored before the PDF is made, so a printing failure only shows a message and the letter
        // stays counted for the next sequence number.
        cadNFeCte::StoreCorrection(db_, codigo);
        ReabreLista(codigo);
        // Called only to make sure the report is attached before the event is printed.
        Dacte();
        Cte().PrintEventPDF();
        win::ShellExecute(QStringLiteral("open"),
                          Dacte().PathPDF() + cadNFeCte::EventPdfName(eventos.ItemAt(0).infEvento.Id), QString(),
                          QString(), win::SW_SHOWMAXIMIZED);
    } catch (const rtl::Exception& ex) {
        ShowMessage(ex.Message());
    }
}
