// The fiscal document manager's MDF-e actions: validate, transmit, print and e-mail, cancel, close,
// add a driver, add a loaded document, delete a pending row, and the query of open manifests.

#include "core/ConfigFiscalU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/Funcoes/IniFiscal.h"
#include "fiscal/cte_mdfe/CteMdfeBuild.h"
#include "fiscal/cte_mdfe/CteMdfeXml.h"
#include "fiscal/cte_mdfe/RvdCTe.h"
#include "fiscal/cte_mdfe/RvdMDFe.h"
#include "fiscal/cte_mdfe/RvdMDFeWebServices.h"
#include "fiscal/issuing/cadNFeCteRules.h"
#include "fiscal/issuing/cadNFeMdfeRules.h"
#include "fiscal/issuing/cadNFeNfeRules.h"
#include "fiscal/issuing/cadNFeU.h"
#include "fiscal/issuing/cadNFeUTransporte.h"
#include "fiscal/issuing/dmNFEU.h"
#include "platform/data/DBTables.h"
#include "platform/rvd/RERuZuze.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"
#include "sales/SalesScreens.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Access to the MDF-e component for the functions below. Without the fiscal data module it throws
// an rtl::Exception with a readable text instead of following a null pointer.
dfe::TRvdMDFe& Mdfe()
{
    if (!issuing::dmNFEF) throw rtl::Exception(QStringLiteral("O módulo fiscal não foi iniciado."));
    return *issuing::dmNFEF->RvdMDFe1;
}

// The MDF-e component sends its e-mail through a mail component of its own, given the account of
// the main data module's one before each send.
dfe::TRvdMail& MailMdfe()
{
    // The static pointer remembers the last mail component made here. When the MDF-e component has
    // none attached, the remembered one is deleted before its successor is made, so repeated calls
    // do not pile them up; otherwise the attached one is returned.
    static dfe::TRvdMail* mail = nullptr;
    if (!Mdfe().MAIL()) {
        delete mail;
        mail = new dfe::TRvdMail();
        Mdfe().SetMAIL(mail);
    }
    return *Mdfe().MAIL();
}

QString CampoMdfe(TQuery* q, const char* nome) { return q->FieldByName(QLatin1String(nome))->AsString(); }

QString CnpjEmpresaMdfe()
{
    // An open qryEmpresa is used at the row where it stands; PositionEmpresa runs here just when
    // it is closed.
    if (!dadosF->qryEmpresa->Active()) dadosF->PositionEmpresa();
    return rvd::OnlyNumber(dadosF->qryEmpresa->FieldByName(QStringLiteral("CNPJ"))->AsString());
}

// The input boxes of the inclusions leave the Enter key to themselves.
struct TCaixasDeEntrada {
    // The flag lasts as long as the object, so a cancelled box that returns early still clears it.
    // The destructor sets false rather than the earlier value, so nesting two of these would end
    // the outer one's effect early.
    TCaixasDeEntrada() { dadosF->KeepEnterKey = true; }
    ~TCaixasDeEntrada() { dadosF->KeepEnterKey = false; }
};

} // namespace

void TcadNFeF::BuildMdfe()
{
    // Both controls are owned by the form, which frees them with itself.
    FlatButton3 = new TButton(this);
    FlatButton3->SetName(QStringLiteral("FlatButton3"));
    FlatButton3->SetCaption(QStringLiteral("Procurar MDF-e não encerradas"));
    FlatButton3->SetBounds(640, 633, 230, 26);
    FlatButton3->OnClick = [this](TObject* s) { FlatButton3Click(s); };
    MemoResp = new TMemo(this);
    MemoResp->SetName(QStringLiteral("MemoResp"));
    MemoResp->SetReadOnly(true);
    MemoResp->SetBounds(876, 632, 294, 27);
}

// Returns true when the click has been dealt with, even if the user answered No; false lets
// ActionClick ask the next handler.
bool TcadNFeF::MdfeAction(TObject* Sender)
{
    // The captions of a transmitted manifest decide the action whatever the row.
    if (Sender == btnTransmitir && btnTransmitir->Caption() == cadNFeMdfe::kEncerrar) {
        // Disabled before the question so that a second click cannot start another closing. No
        // enables it again; after Yes it stays off until the button states are next set from a
        // row.
        btnTransmitir->SetEnabled(false);
        if (MessageDlg(QStringLiteral("Tem certeza que deseja ENCERRAR? "), mtConfirmation, {mbYes, mbNo},
                       QStringLiteral("Atenção"),
                       {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) == mrYes)
            EncerraMDFe();
        else btnTransmitir->SetEnabled(true);
        return true;
    }
    if (Sender == btnValidar && btnValidar->Caption() == cadNFeMdfe::kIncluirCondutor) {
        IncluiCondutorMDFe();
        return true;
    }
    if (Sender == btnExcluir && btnExcluir->Caption() == cadNFeMdfe::kIncluirChave) {
        IncluiChaveDFe();
        return true;
    }
    if (!qryNFE->Active() || qryNFE->IsEmpty() || CampoMdfe(qryNFE, "NFE_MODELO") != QLatin1String("MDF-E"))
        return false;
    // The chain also ends in false for btnTransmitir when NFE_CAMINHO is blank, since there is no
    // XML to load.
    if (Sender == btnValidar) ValidaMDFe();
    else if (Sender == btnTransmitir && !CampoMdfe(qryNFE, "NFE_CAMINHO").trimmed().isEmpty()) EmiteMDFe();
    else if (Sender == btnImprimir || Sender == btnImpA4) ImprimeMDFe(); // the DAMDFE is an A4 print either way
    else if (Sender == btnCorrecao) ShowMessage(QStringLiteral("O MDF-e não tem carta de correção."));
    else if (Sender == btnCancelar) CancelaMDFe();
    else if (Sender == btnExcluir) ExcluiMDFe();
    else return false;
    return true;
}

// Loads the XML named by the current row. The steps that read ItemAt(0) depend on this having run
// for the same row.
void TcadNFeF::CarregaDocumentoMdfe()
{
    cadNFeTransporte::CarregaDocumento(Mdfe().Manifestos(), CampoMdfe(qryNFE, "NFE_CAMINHO"));
}

void TcadNFeF::CopiaServidorMdfe()
{
    // Without the CopiaServidor setting nothing is copied. With it, the name and issue date come
    // from item 0, so a manifest must be loaded by then.
    if (!CopiaServidor) return;
    const dfe::Manifesto& m = Mdfe().Manifestos().ItemAt(0);
    cadNFeTransporte::CopiaServidor(m.NomeArq, m.MDFe().ide.dhEmi.date());
}

void TcadNFeF::ValidaMDFe()
{
    // The key is taken while the row is current; the update and the reopening of the list both
    // need it afterwards.
    const int codigo = qryNFE->FieldByName(QStringLiteral("NFE_CODIGO"))->AsInteger();
    CarregaDocumentoMdfe();
    QString erro, validada = QStringLiteral("SIM"), mensagem;
    try {
        // Signing comes first because the MDF-e schema requires the signature element, and an
        // unsigned document would fail validation.
        Mdfe().Manifestos().Assinar();
        Mdfe().Manifestos().Validar();
        erro = QStringLiteral("VALIDADA COM SUCESSO");
    } catch (const rtl::Exception& e) {
        mensagem = e.Message().toUpper();
        // The row gets the part before the first apostrophe, while the user sees the whole message
        // in capitals. From "Campo 'xNome' inválido" ErrorText receives "Campo ". A message
        // without an apostrophe leaves NFE_ERRO empty, and the box is then the one place where it
        // appears.
        erro = cadNFeCte::ErrorText(e.Message().section(QLatin1Char('\''), 0, 0));
        if (!e.Message().contains(QLatin1Char('\''))) erro.clear();
        validada = QStringLiteral("NÃO");
    }
    db_->ExecSQL(QStringLiteral("UPDATE CAD_NFE SET NFE_ERRO = ?, NFE_VALIDADA = ? WHERE NFE_CODIGO = ?"),
                 {erro, validada, codigo});
    ReabreLista(codigo);
    if (!mensagem.isEmpty()) ShowMessage(mensagem);
}

// Transmits the manifest, or recovers one already sent, then stores the protocol, receipt and file
// path and prints. A failure on the way is stored in the row and ends before the print.
void TcadNFeF::EmiteMDFe()
{
    btnTransmitir->SetEnabled(false);
    const int codigo = qryNFE->FieldByName(QStringLiteral("NFE_CODIGO"))->AsInteger();
    const int venda = qryNFE->FieldByName(QStringLiteral("VENDA_NOTAFISCAL"))->AsInteger();
    // Read before StoreSent touches the row, so it tells of an earlier attempt and not of this
    // one.
    const bool enviado = CampoMdfe(qryNFE, "NFE_RECIBO") == cadNFeMdfe::kEnviado;
    try {
        CarregaDocumentoMdfe();
        // A manifest sent before without a stored answer: its protocol by key, never a second send.
        if (!enviado || !RetomaMDFe()) {
            // The mark is stored before the send. If the answer is lost, the row still shows that
            // the manifest went out: the next attempt asks for its protocol first, and ExcluiMDFe
            // refuses to delete it.
            cadNFeMdfe::StoreSent(db_, codigo);
            Mdfe().SendWithBatchNumber(1, false, false);
        }
        CopiaServidorMdfe();
        const dfe::Manifesto& m = Mdfe().Manifestos().ItemAt(0);
        cadNFeMdfe::TTransmissao t;
        t.NfeCodigo = codigo;
        t.Venda = venda;
        t.Protocolo = m.MDFe().protMDFe.nProt;
        // After RetomaMDFe the receipt is empty, because no batch was sent in this run.
        t.Recibo = Mdfe().WebServices().RetRecepcao().GetReciboTrimmed();
        t.Caminho = m.NomeArq;
        t.Momento = QDateTime::currentDateTime();
        cadNFeMdfe::StoreTransmitted(db_, t);
    } catch (const rtl::Exception& e) {
        cadNFeCte::StoreFailure(db_, codigo, e.Message());
        ReabreLista(codigo);
        return;
    }
    ReabreLista(codigo);
    // The print goes through the button and so works on the current row, which is why the list is
    // reopened on codigo first.
    btnImprimir->Click();
}

// Asks the authority about a manifest that may have arrived earlier. True means it was authorised
// and item 0 now stands as after a normal send; false tells EmiteMDFe to send it.
bool TcadNFeF::RetomaMDFe()
{
    dfe::Manifesto& m = Mdfe().Manifestos().ItemAt(0);
    // The signed XML is needed below, where it is joined with the protocol into the processed
    // document.
    m.Assinar();
    Mdfe().QueryProtocol();
    // Status 100 is the authority's code for an authorised document; with another one there is no
    // protocol to recover.
    if (m.MDFe().protMDFe.cStat != 100) return false;
    const QString proc = CteMdfe::GerarProc(m.XMLAssinado(), m.MDFe().protMDFe, true, m.MDFe().versao);
    // NomeArq must point to the file with the protocol, since EmiteMDFe stores it as the row's
    // path.
    m.NomeArq = Mdfe().SalvarEm(Mdfe().PathMDFe, m.NumID() + QStringLiteral("-mdfe.xml"), proc);
    // The item is read again from the joined text, so that memory and the saved file agree.
    m.LerXML(proc);
    // Drops a receipt left by an earlier send, which would otherwise be stored with this manifest.
    Mdfe().WebServices().RetRecepcao().Recibo.clear();
    return true;
}

// Prints, offers the e-mail and then opens the PDF. A failed print ends the method, while a
// refused or failed e-mail does not.
void TcadNFeF::ImprimeMDFe()
{
    CarregaDocumentoMdfe();
    dfe::TRvdMDFeDAMDFeClass* damdfe = Mdfe().DAMDFE();
    if (damdfe) {
        // Cancellation and closing are taken from the row's columns and have to be set before
        // Print, which draws the document.
        damdfe->Cancelada = CampoMdfe(qryNFE, "NFE_CANCELADA") == QLatin1String("SIM");
        damdfe->Encerrado = CampoMdfe(qryNFE, "NFE_ERRO") == cadNFeMdfe::kEncerrada;
    }
    // The path is worked out before printing because the error branch tests whether this very file
    // is held open, and the steps after the e-mail look for it again.
    const QString pdf =
        (damdfe ? damdfe->PathPDF() : QString()) + cadNFeMdfe::PdfName(Mdfe().Manifestos().ItemAt(0).MDFe().Id);
    try {
        Mdfe().Manifestos().Print();
    } catch (const rtl::Exception& e) {
        // Only a PDF held by another program gets the old text; any other failure says its own.
        ShowMessage(cadNFeTransporte::PdfPreso(pdf) ? QStringLiteral("Essa nota já esta aberta! Favor fechar.")
                                                    : e.Message());
        return;
    }
    QString para = CampoMdfe(qryNFE, "EMAIL");
    // Cancelling the box skips just the e-mail.
    if (InputQuery(QStringLiteral("Será impresso após enviar ou cancelar"), QStringLiteral("Email de destino"), para)) {
        try {
            cadNFeTransporte::EnviaEmail(MailMdfe(), Mdfe().Manifestos().ItemAt(0), para);
        } catch (const rtl::Exception& e) {
            ShowMessage(e.Message());
        }
    }
    // Decided, as for the CT-e: a PDF the e-mail did not write is written now, so that it opens.
    if (!QFileInfo::exists(pdf)) {
        try {
            damdfe->ImprimirDAMDFePDF(&Mdfe().Manifestos().ItemAt(0).MDFe());
        } catch (const rtl::Exception& e) {
            ShowMessage(e.Message());
            return;
        }
    }
    win::ShellExecute(QStringLiteral("open"), pdf, QString(), QString(), win::SW_SHOWMAXIMIZED);
}

// The questions come before the document is loaded, so giving up sends nothing and leaves the row
// as it was.
void TcadNFeF::CancelaMDFe()
{
    Mdfe().Manifestos().Clear();
    // The justification goes to the authority: the user says it, the usual text offered.
    const std::optional<cadNFeTransporte::TCancelamento> pedido =
        cadNFeTransporte::PerguntaCancelamento(cadNFeMdfe::kJustificativaPadrao);
    if (!pedido) return;

    const int codigo = qryNFE->FieldByName(QStringLiteral("NFE_CODIGO"))->AsInteger();
    const int venda = qryNFE->FieldByName(QStringLiteral("VENDA_NOTAFISCAL"))->AsInteger();
    CarregaDocumentoMdfe();
    auto& eventos = Mdfe().EventoMDFe().Evento;
    // Events of an earlier action are dropped, so that ItemAt(0) below is this cancellation and
    // its answer.
    eventos.Clear();
    CteMdfe::TInfEventoMDFe& e = eventos.AddItem().infEvento;
    // A cancellation uses sequence 1, unlike the inclusions, which can repeat and take theirs from
    // NextSequence.
    e.nSeqEvento = 1;
    e.dhEvento = pedido->Quando;
    e.tpEvento = dfe::teCancelamento;
    e.detEvento.xJust = pedido->Justificativa;
    try {
        Mdfe().SendEvent(1);
        // SendEvent returning without an exception does not mean acceptance. The event's own
        // status decides, and a refusal shows the authority's reason without changing the row.
        if (!cadNFeMdfe::EventRegistered(eventos.ItemAt(0).retEvento.cStat)) {
            ShowMessage(eventos.ItemAt(0).retEvento.xMotivo);
            return;
        }
        Mdfe().QueryProtocol();
        CopiaServidorMdfe();
        cadNFeMdfe::StoreCancelled(db_, codigo, venda);
        ReabreLista(codigo);
        ShowMessage(QStringLiteral("CANCELADO COM SUCESSO!"));
    } catch (const rtl::Exception& ex) {
        ShowMessage(ex.Message());
    }
}

// One event of a transmitted manifest, filled from item 0 of the loaded document.
static CteMdfe::TInfEventoMDFe& NovoEvento(dfe::TdfeTpEvento tipo, int sequencia)
{
    // Needs a loaded manifest that carries its protocol. The reference returned points into the
    // component's event list, so it holds until that list is cleared; callers add the fields of
    // their event type and then send.
    const CteMdfe::TMDFe& m = Mdfe().Manifestos().ItemAt(0).MDFe();
    auto& eventos = Mdfe().EventoMDFe().Evento;
    eventos.Clear();
    CteMdfe::TInfEventoMDFe& e = eventos.AddItem().infEvento;
    // The document's Id is the 44-digit key with the letters MDFe in front, while chMDFe takes the
    // digits alone.
    e.chMDFe = cadNFeMdfe::KeyFromId(m.Id);
    e.CNPJ = CnpjEmpresaMdfe();
    e.dhEvento = QDateTime::currentDateTime();
    e.tpEvento = tipo;
    e.nSeqEvento = sequencia;
    e.detEvento.nProt = m.protMDFe.nProt;
    return e;
}

void TcadNFeF::EncerraMDFe()
{
    const int codigo = qryNFE->FieldByName(QStringLiteral("NFE_CODIGO"))->AsInteger();
    // Mended: a closing refused or failed says why and leaves the row transmitted.
    try {
        CarregaDocumentoMdfe();
        const CteMdfe::TMDFe& m = Mdfe().Manifestos().ItemAt(0).MDFe();
        // Reading front() of an empty list is undefined, so this check has to come before the
        // event is filled.
        if (m.infMunDescarga.empty())
            throw rtl::Exception(QStringLiteral("O MDF-e não tem município de descarregamento."));
        CteMdfe::TInfEventoMDFe& e = NovoEvento(dfe::teEncerramento, 1);
        e.detEvento.dtEnc = QDate::currentDate();
        // The closing is declared at the first unloading municipality of the manifest. The state
        // follows from the code, as an IBGE municipality code starts with the state's two digits:
        // 3550308 belongs to state 35.
        e.detEvento.cMun = m.infMunDescarga.front().cMunDescarga.trimmed();
        e.detEvento.cUF = cadNFeMdfe::UfFromMunicipality(e.detEvento.cMun);
        Mdfe().SendEvent(1);
        const CteMdfe::TRetEvento& r = Mdfe().EventoMDFe().Evento.ItemAt(0).retEvento;
        // Throwing the refusal's reason sends it down the same path as a failed call: list
        // reopened, message shown, nothing stored as closed.
        if (!cadNFeMdfe::EventRegistered(r.cStat)) throw rtl::Exception(r.xMotivo);
    } catch (const rtl::Exception& ex) {
        ReabreLista(codigo);
        ShowMessage(ex.Message());
        return;
    }
    CopiaServidorMdfe();
    cadNFeMdfe::StoreClosed(db_, codigo);
    ReabreLista(codigo);
    ShowMessage(QStringLiteral("ENCERRADA COM SUCESSO!"));
}

// The common ending of both inclusions. It expects the event ready at item 0; condutor chooses
// which inclusion is stored and which message appears, and the rest is the same.
void TcadNFeF::EnviaInclusaoMDFe(bool condutor)
{
    try {
        Mdfe().SendEvent(1);
        auto& item = Mdfe().EventoMDFe().Evento.ItemAt(0);
        if (!cadNFeMdfe::EventRegistered(item.retEvento.cStat)) {
            ShowMessage(item.retEvento.xMotivo);
            return;
        }
        const int codigo = qryNFE->FieldByName(QStringLiteral("NFE_CODIGO"))->AsInteger();
        LinhaSelecionada = codigo;
        // Stored after the authority has registered the event, so a refused inclusion does not
        // count in the row.
        if (condutor) cadNFeMdfe::StoreDriverAdded(db_, codigo);
        else cadNFeMdfe::StoreDocumentAdded(db_, codigo);
        ReabreLista(codigo);
        try {
            LoadXML(Mdfe().WebServices().EnvEvento().RetWS);
        } catch (...) {
            // The kept answer is for reading only: the inclusion stands without it.
        }
        ShowMessage(condutor ? QStringLiteral("CONDUTOR INCLUÍDO COM SUCESSO!")
                             : QStringLiteral("CHAVE INCLUÍDA COM SUCESSO!"));
        // The event goes to the PDF that is opened next.
        Mdfe().PrintEventPDF();
        const QString pasta = Mdfe().DAMDFE() ? Mdfe().DAMDFE()->PathPDF() : QString();
        win::ShellExecute(QStringLiteral("open"), pasta + cadNFeMdfe::EventPdfName(item.infEvento.Id), QString(),
                          QString(), win::SW_SHOWMAXIMIZED);
    } catch (const rtl::Exception& ex) {
        ShowMessage(ex.Message());
    }
}

void TcadNFeF::IncluiCondutorMDFe()
{
    QString nome, cpf;
    {
        // The inner scope ends with the last box, so the Enter key is back to normal before the
        // event is sent and its messages appear.
        TCaixasDeEntrada caixas;
        if (!InputQuery(QStringLiteral("Inclusão de Condutor"), QStringLiteral("Nome"), nome)) return;
        if (!InputQuery(QStringLiteral("Inclusão de Condutor"), QStringLiteral("CPF"), cpf)) return;
    }
    cpf = cadNFeMdfe::CpfDigits(cpf);
    // A CPF from which no digits remain ends the inclusion quietly, before an event is built.
    if (cpf.isEmpty()) return;
    // Drivers and documents are counted in separate columns because the sequence number runs
    // separately for each event type. Value() hands a null to NextSequence as it is, where
    // AsInteger would turn it into 0.
    const QVariant qt = qryNFE->FieldByName(QStringLiteral("NFE_QTCONDUTOR"))->Value();
    CarregaDocumentoMdfe();
    CteMdfe::TInfEventoMDFe& e = NovoEvento(dfe::teInclusaoCondutor, cadNFeMdfe::NextSequence(qt));
    e.detEvento.xNome = nome.toUpper();
    e.detEvento.CPF = cpf;
    EnviaInclusaoMDFe(true);
}

void TcadNFeF::IncluiChaveDFe()
{
    // The order of the questions fixes the indexes used below: 0 and 1 are the loading
    // municipality, 2 and 3 the unloading one, 4 the document key.
    QString respostas[5];
    {
        TCaixasDeEntrada caixas;
        const char* perguntas[5] = {"Código do Municipio de Carregamento", "Nome do Municipio de Carregamento",
                                    "Código do Municipio de Descarregamento", "Nome do Municipio de Descarregamento",
                                    "Chave da NF-e/CT-e"};
        // Cancelling one box drops the whole inclusion, including the answers already given.
        for (int i = 0; i < 5; ++i)
            if (!InputQuery(QStringLiteral("Inclusão de DF-e"), QString::fromUtf8(perguntas[i]), respostas[i])) return;
    }
    const QVariant qt = qryNFE->FieldByName(QStringLiteral("NFE_QTDFE"))->Value();
    CarregaDocumentoMdfe();
    CteMdfe::TInfEventoMDFe& e = NovoEvento(dfe::teInclusaoDFe, cadNFeMdfe::NextSequence(qt));
    // The typed code goes through a number and back, so a leading zero is not carried into the
    // event.
    e.detEvento.cMunCarrega = QString::number(cadNFeMdfe::MunicipalityCode(respostas[0]));
    e.detEvento.xMunCarrega = respostas[1];
    e.detEvento.infDoc.Clear();
    CteMdfe::TInfDocMDFe& d = e.detEvento.infDoc.AddItem();
    d.cMunDescarga = QString::number(cadNFeMdfe::MunicipalityCode(respostas[2]));
    d.xMunDescarga = respostas[3];
    d.chNFe = respostas[4];
    EnviaInclusaoMDFe(false);
}

// Reached while btnExcluir does not bear the caption for adding a document; under that caption
// MdfeAction takes the click to IncluiChaveDFe.
void TcadNFeF::ExcluiMDFe()
{
    // A manifest sent without a stored answer may be known to the authority: it and its number stay.
    if (CampoMdfe(qryNFE, "NFE_RECIBO") == cadNFeMdfe::kEnviado) {
        ShowMessage(cadNFeNfe::MarkedRefusal(QStringLiteral("excluir o documento")));
        return;
    }
    ExcluiPendente(qryNFE->FieldByName(QStringLiteral("NFE_CODIGO"))->AsInteger(),
                   qryNFE->FieldByName(QStringLiteral("VENDA_NOTAFISCAL"))->AsInteger());
}

void TcadNFeF::FlatButton3Click(TObject*)
{
    const QString cnpj = CnpjEmpresaMdfe();
    try {
        Mdfe().WebServices().QueryNotClosed(cnpj);
    } catch (...) {
        // The raw answer is shown after a failure too, since it may hold the reason; the rethrow
        // leaves the error to be reported as usual.
        MemoResp->SetText(Mdfe().WebServices().ConsNaoEnc().RetWS);
        throw;
    }
    MemoResp->SetText(Mdfe().WebServices().ConsNaoEnc().RetWS);
}

namespace {

// The builders' input from what the sale screen gathered.
CteMdfe::TCteEntrada EntradaCte(const CadVendaTransporte::TCteDados& d)
{
    // Copied field by field between two separate types. A field added to both needs its line here
    // as well, or the builder sees its default.
    CteMdfe::TCteEntrada in;
    in.cte = d.cte;
    in.empresa = d.empresa;
    in.remetente = d.remetente;
    in.cliente = d.cliente;
    in.natureza = d.natureza;
    in.origemNome = d.origemNome;
    in.origemUf = d.origemUf;
    in.destinoNome = d.destinoNome;
    in.destinoUf = d.destinoUf;
    in.motoristaNome = d.motoristaNome;
    in.motoristaCpf = d.motoristaCpf;
    in.observacao = d.observacao;
    in.obsNaNota = d.obsNaNota;
    in.numero = d.numero;
    in.serie = d.serie;
    in.dhEmi = d.dhEmi;
    in.versaoSistema = d.versaoSistema;
    in.producao = d.producao;
    in.cCT = d.cCT;
    return in;
}

CteMdfe::TMdfeEntrada EntradaMdfe(const CadVendaTransporte::TMdfeDados& d)
{
    CteMdfe::TMdfeEntrada in;
    in.mdfe = d.mdfe;
    in.empresa = d.empresa;
    in.tracao = d.tracao;
    in.reboques = d.reboques;
    in.carregamentoCodigo = d.carregamentoCodigo;
    in.carregamentoNome = d.carregamentoNome;
    in.carregamentoUf = d.carregamentoUf;
    // Ten fixed unloading slots are copied, unused ones included. The braces fill each slot by
    // position, so codigo, nome, uf and chave must keep the order in which the target declares
    // them.
    for (int i = 0; i < 10; ++i)
        in.descarga[i] = {d.descarga[i].codigo, d.descarga[i].nome, d.descarga[i].uf, d.descarga[i].chave};
    in.motoristaNome = d.motoristaNome;
    in.motoristaCpf = d.motoristaCpf;
    in.numero = d.numero;
    in.serie = d.serie;
    in.carregamentoPosterior = d.carregamentoPosterior;
    in.dhEmi = d.dhEmi;
    in.versaoSistema = d.versaoSistema;
    in.producao = d.producao;
    in.cMDF = d.cMDF;
    in.infCpl = d.infCpl;
    // Also filled by position: reordering the target's fields would mix up contact, e-mail and
    // phone without a compile error.
    in.respTec = {d.respTec.CNPJ, d.respTec.xContato, d.respTec.email, d.respTec.fone};
    return in;
}

} // namespace

// Fills the function slots through which the sale screens reach the builders and the manager.
// Emissor is wrapped just when it is already set, so its own registration has to come before this
// call.
void RegisterTransportManager()
{
    SalesScreens::TTransportHandOver& h = SalesScreens::TransportHandOver();
    // The documents' environment is the components' one at the time of the issue.
    if (h.Emissor) {
        // The earlier function is copied before the slot is overwritten. Calling through h.Emissor
        // from inside the wrapper would call the wrapper itself without end.
        auto emissor = h.Emissor;
        h.Emissor = [emissor](SalesScreens::TEmissorRequest& request) {
            if (issuing::dmNFEF)
                SalesScreens::TransportHandOver().Producao =
                    (request.Mdfe ? static_cast<dfe::TRvdDocTransporte*>(issuing::dmNFEF->RvdMDFe1)
                                  : static_cast<dfe::TRvdDocTransporte*>(issuing::dmNFEF->RvdCTe1))
                        ->Configuracoes()
                        .WebServices()
                        .Ambiente() == dfe::taProducao;
            return emissor(request);
        };
    }
    h.SalvaCte = [](const CadVendaTransporte::TCteDados& cte, const QString& path) {
        CteMdfe::SalvarXml(CteMdfe::MontaCte(EntradaCte(cte)), path);
    };
    h.SalvaMdfe = [](const CadVendaTransporte::TMdfeDados& mdfe, const QString& path) {
        CteMdfe::SalvarXml(CteMdfe::MontaMdfe(EntradaMdfe(mdfe)), path);
    };
    // The manager on the sale's CT-e (2) or MDF-e (3), the newest row of that model selected.
    h.Gerenciador = [](int modelo, int venda) {
        TcadNFeF manager;
        // A sale number of 0 or less leaves the box blank, so the list is not narrowed to one
        // sale.
        manager.edtVenda->SetText(venda > 0 ? QString::number(venda) : QString());
        manager.rgTipo->SetItemIndex(modelo == 2 ? cadNFeRules::tnCTe : cadNFeRules::tnMDFe);
        // The form's own OnShow is kept and runs first; the row is looked for afterwards and just
        // if the query is open by then. Capturing manager by reference holds because ShowModal
        // returns before it goes out of scope.
        const TNotifyEvent show = manager.OnShow;
        manager.OnShow = [&manager, show](TObject* sender) {
            if (show) show(sender);
            if (!manager.qryNFE->Active()) return;
            // The highest NFE_CODIGO counts as the newest: 12, 31 and 27 select 31. The walk ends
            // past the last row, so Locate is needed to go back; an empty list leaves 0 and
            // nothing is selected.
            int codigo = 0;
            for (manager.qryNFE->First(); !manager.qryNFE->Eof(); manager.qryNFE->Next())
                codigo = std::max(codigo, manager.qryNFE->FieldByName(QStringLiteral("NFE_CODIGO"))->AsInteger());
            if (codigo > 0) manager.qryNFE->Locate(QStringLiteral("NFE_CODIGO"), codigo);
        };
        manager.ShowModal();
    };
}
