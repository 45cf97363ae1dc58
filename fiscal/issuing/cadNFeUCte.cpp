// The fiscal document manager's CT-e actions: transmit, print and e-mail, cancel, correction letter.

#include "core/ConfigFiscalU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/Funcoes/IniFiscal.h"
#include "fiscal/cte_mdfe/RvdCTe.h"
#include "fiscal/cte_mdfe/RvdCTeWebServices.h"
#include "fiscal/issuing/cadNFeCteRules.h"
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

dfe::TRvdCTe& Cte()
{
    if (!issuing::dmNFEF) throw rtl::Exception(QStringLiteral("O módulo fiscal não foi iniciado."));
    return *issuing::dmNFEF->RvdCTe1;
}

// The CT-e component prints through the portrait DACTE; made once, on the first print.
dfe::TRvdCTeDACTeRL& Dacte()
{
    static dfe::TRvdCTeDACTeRL* dacte = nullptr;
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

QString Campo(TQuery* q, const char* nome) { return q->FieldByName(QLatin1String(nome))->AsString(); }

QString CnpjEmpresa()
{
    if (!dadosF->qryEmpresa->Active()) dadosF->PositionEmpresa();
    return rvd::OnlyNumber(dadosF->qryEmpresa->FieldByName(QStringLiteral("CNPJ"))->AsString());
}

} // namespace

bool TcadNFeF::CteAction(TObject* Sender)
{
    if (!qryNFE->Active() || qryNFE->IsEmpty() || Campo(qryNFE, "NFE_MODELO") != QLatin1String("CT-E")) return false;
    if (Sender == btnTransmitir && !Campo(qryNFE, "NFE_CAMINHO").trimmed().isEmpty())
        EmiteCte();
    else if (Sender == btnImprimir)
        ImprimeCte();
    else if (Sender == btnCancelar)
        CancelaCte();
    else if (Sender == btnCorrecao)
        CartaCorrecaoCte();
    else
        return false;
    return true;
}

void TcadNFeF::CarregaDocumentoCte() { cadNFeTransporte::CarregaDocumento(Cte().Conhecimentos(), Campo(qryNFE, "NFE_CAMINHO")); }

void TcadNFeF::CopiaServidorCte()
{
    if (!CopiaServidor) return;
    const dfe::Conhecimento& c = Cte().Conhecimentos().ItemAt(0);
    cadNFeTransporte::CopiaServidor(c.NomeArq, c.CTe().ide.dhEmi.date());
}

void TcadNFeF::ReabreLista(int nfeCodigo)
{
    qryNFE->Close();
    qryNFE->Open();
    if (nfeCodigo > 0) qryNFE->Locate(QStringLiteral("NFE_CODIGO"), nfeCodigo);
}

void TcadNFeF::EmiteCte()
{
    const int codigo = qryNFE->FieldByName(QStringLiteral("NFE_CODIGO"))->AsInteger();
    const int venda = qryNFE->FieldByName(QStringLiteral("VENDA_NOTAFISCAL"))->AsInteger();
    try {
        CarregaDocumentoCte();
        Cte().SendWithBatchNumber(1, false, false);
        CopiaServidorCte();
        const dfe::Conhecimento& c = Cte().Conhecimentos().ItemAt(0);
        cadNFeCte::TTransmissao t;
        t.NfeCodigo = codigo;
        t.Venda = venda;
        t.Protocolo = c.CTe().protCTe.nProt;
        t.Recibo = Cte().WebServices().RetRecepcao().GetReciboTrimmed();
        t.Caminho = c.NomeArq;
        t.Momento = QDateTime::currentDateTime();
        cadNFeCte::StoreTransmitted(db_, t);
    } catch (const rtl::Exception& e) {
        cadNFeCte::StoreFailure(db_, codigo, e.Message());
        ReabreLista(codigo);
        return;
    }
    ReabreLista(codigo);
    btnImprimir->Click();
}

void TcadNFeF::ImprimeCte()
{
    CarregaDocumentoCte();
    dfe::TRvdCTeDACTeRL& dacte = Dacte();
    dacte.Cancelada = Campo(qryNFE, "NFE_CANCELADA") == QLatin1String("SIM");
    const dfe::Conhecimento& c = Cte().Conhecimentos().ItemAt(0);
    const QString pdf = dacte.PathPDF() + c.NumID() + QStringLiteral("-cte.pdf");
    try {
        Cte().Conhecimentos().Print();
    } catch (const rtl::Exception& e) {
        // Only a PDF held by another program gets the old text; any other failure says its own.
        ShowMessage(cadNFeTransporte::PdfPreso(pdf) ? QStringLiteral("Essa nota já esta aberta! Favor fechar.") : e.Message());
        return;
    }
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
    // The justification goes to the authority: the user says it, the usual text offered.
    const std::optional<cadNFeTransporte::TCancelamento> pedido = cadNFeTransporte::PerguntaCancelamento(cadNFeCte::kJustificativaPadrao);
    if (!pedido) return;

    const int codigo = qryNFE->FieldByName(QStringLiteral("NFE_CODIGO"))->AsInteger();
    const int venda = qryNFE->FieldByName(QStringLiteral("VENDA_NOTAFISCAL"))->AsInteger();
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
    e.detEvento.nProt = cte.protCTe.nProt;
    try {
        Cte().SendEvent(1);
        if (!cadNFeCte::EventRegistered(eventos.ItemAt(0).retEvento.cStat)) {
            ShowMessage(eventos.ItemAt(0).retEvento.xMotivo);
            return;
        }
        Cte().QueryProtocol();
        CopiaServidorCte();
        cadNFeCte::StoreCancelled(db_, codigo, venda);
        ReabreLista(codigo);
        ShowMessage(QStringLiteral("CANCELADO COM SUCESSO!"));
    } catch (const rtl::Exception& ex) {
        ShowMessage(ex.Message());
    }
}

void TcadNFeF::CartaCorrecaoCte()
{
    QString texto;
    if (!InputQuery(QStringLiteral("Carta de correção"), QStringLiteral("Discriminação"), texto)) return;
    const int codigo = qryNFE->FieldByName(QStringLiteral("NFE_CODIGO"))->AsInteger();
    const QVariant qt = qryNFE->FieldByName(QStringLiteral("NFE_QTCORRECAO"))->Value();
    CarregaDocumentoCte();
    const QString chave = cadNFeCte::KeyFromId(Cte().Conhecimentos().ItemAt(0).CTe().Id);
    auto& eventos = Cte().EventoCTe().Evento;
    eventos.Clear();
    CteMdfe::TInfEventoCTe& e = eventos.AddItem().infEvento;
    e.chCTe = chave;
    e.CNPJ = CnpjEmpresa();
    e.cOrgao = cadNFeCte::OrgaoFromKey(chave);
    e.dhEvento = QDateTime::currentDateTime();
    e.tpEvento = dfe::teCCe;
    e.nSeqEvento = cadNFeCte::NextCorrectionSequence(qt);
    e.detEvento.SetCondUsoText();
    e.detEvento.infCorrecao.Clear();
    CteMdfe::TInfCorrecao& c = e.detEvento.infCorrecao.AddItem();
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
        cadNFeCte::StoreCorrection(db_, codigo);
        ReabreLista(codigo);
        Dacte();
        Cte().PrintEventPDF();
        win::ShellExecute(QStringLiteral("open"), Dacte().PathPDF() + cadNFeCte::EventPdfName(eventos.ItemAt(0).infEvento.Id),
                          QString(), QString(), win::SW_SHOWMAXIMIZED);
    } catch (const rtl::Exception& ex) {
        ShowMessage(ex.Message());
    }
}
