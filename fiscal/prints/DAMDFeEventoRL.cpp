// The MDF-e event print.

#include "fiscal/prints/DAMDFeEventoRL.h"

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/prints/DACTeEventoRL.h"
#include "fiscal/prints/DACTeRL.h"
#include "fiscal/prints/DANFeRL.h"
#include "fiscal/prints/RvdMDFeDAMDFeRL.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace dfe {

using CteMdfe::TAmbiente;

// Prints a single MDF-e event as a stack of bands: title, document, emitter, event, description
// and footer. The portrait form's constructor builds the bands with their fixed captions, and
// BeforePrint handlers fill them from Evento, MDFe and DAMDFe while the report runs. Evento and
// DAMDFe therefore have to be set before printing, while MDFe may stay null. The functions in
// damdfeevento choose the texts by event type and know nothing of the report, so the bands and the
// PDF data can share them.
TfrmMDFeDAEventoRL::TfrmMDFeDAEventoRL()
    : TDFeEventoForm(QStringLiteral("RLMDFeEvento"), TDFeReportFortes::ApplyMargins)
{
}

// Dereferences Evento, so an event has to be assigned before this is asked for; the manifest is
// not consulted.
std::optional<dfeevento::TPdfInfo> TfrmMDFeDAEventoRL::InfoPdf() const
{
    return dfeevento::TPdfInfo{damdfeevento::PdfTitle(*Evento), damdfeevento::PdfKeywords(*Evento)};
}

// The portrait form's parameterless Layout() supplies the form and PrintOuPdf does the rest. A
// null mdfe is accepted and drops two bands.
void TfrmMDFeDAEventoRL::Layout(TRvdMDFeDAMDFeRL& damdfe, CteMdfe::TEventoMDFeItem& evento, CteMdfe::TMDFe* mdfe,
                                const QString& fileName)
{
    PrintOuPdf(TfrmMDFeDAEventoRLRetrato::Layout(), damdfe, evento, mdfe, fileName);
}

TfrmMDFeDAEventoRLRetrato::TfrmMDFeDAEventoRLRetrato() : TDFeEventoRetrato(QStringLiteral("Arial"))
{
    TituloPelaSequencia();
    BuildBands();
}

// No event exists yet while the constructor runs this, so whatever depends on one is read inside
// the lambdas. They capture this and must not outlive the form.
void TfrmMDFeDAEventoRLRetrato::BuildBands()
{
    TQRBand* titulo = RLMDFeEvento.AddBand(rbTitle, QStringLiteral("rlb_01_Titulo"));
    TitleBox(titulo);
    titulo->BeforePrint = [this](bool&) { SetTitle(damdfeevento::Titulo(Evento->infEvento.tpEvento)); };

    TQRBand* doc = RLMDFeEvento.AddBand(rbColumnHeader, QStringLiteral("rlb_02_Documento"));
    doc->Height = 76;
    DocumentBox(doc, QStringLiteral("MANIFESTO ELETRÔNICO DE DOCUMENTOS FISCAIS- MDF-e"), QStringLiteral("rllNumMDFe"));
    Field(doc, QStringLiteral("rllChave"), QStringLiteral("Chave de acesso"), 400, 22, 340);
    // The return comes before the first use of MDFe, because the lines below would dereference a
    // null pointer when the event is printed without its manifest.
    doc->BeforePrint = [this](bool& imprime) {
        imprime = MDFe != nullptr;
        if (!imprime) return;
        SetDocument(QStringLiteral("rllNumMDFe"), MDFe->ide.mod, MDFe->ide.serie,
                    TfrlDANFeRL::MaskedNumber(MDFe->ide.nMDF), MDFe->ide.dhEmi);
        // The 44 characters after the "MDFe" prefix.
        SetText(QStringLiteral("rllChave"), FormatAccessKey(MDFe->Id.mid(4, 44)));
    };

    TQRBand* emitente = RLMDFeEvento.AddBand(rbColumnHeader, QStringLiteral("rlb_03_Emitente"));
    PartyBox(emitente, QStringLiteral("Emit"), QStringLiteral("EMITENTE"), QStringLiteral("CNPJ"));
    emitente->BeforePrint = [this](bool& imprime) {
        imprime = MDFe != nullptr;
        if (imprime) FillParty(QStringLiteral("Emit"), MDFe->emit_);
    };

    TQRBand* ev = RLMDFeEvento.AddBand(rbColumnHeader, QStringLiteral("rlb_05_Evento"));
    EventBox(ev);
    // The box takes the short name from TituloEvento, while the title band takes the lines from
    // Titulo.
    ev->BeforePrint = [this](bool&) { FillEventBox(*Evento, damdfeevento::TituloEvento(Evento->infEvento.tpEvento)); };

    TQRBand* desc = RLMDFeEvento.AddBand(rbColumnHeader, QStringLiteral("rlb_06_Descricao"));
    desc->Height = 44;
    Lbl(desc, QStringLiteral("rllTituloDescricao"), QStringLiteral("DESCRIÇÃO"), 0, 4, 400, 12, 7, tagTitulo, true);
    AddMemo(desc, QStringLiteral("rlmDescricao"), 3, 20, kLargura - 6, 20, 7);
    TQRBand* aviso = HomologationNotice(desc);
    // The band prints for either of two reasons. A cancellation in production shows the memo
    // without the notice; a type without text in homologation shows the notice without the memo;
    // the same type in production prints neither. Both Enabled flags are set on each call, so
    // nothing is left over from an earlier event.
    desc->BeforePrint = [this, aviso](bool& imprime) {
        const CteMdfe::TInfEventoMDFe& e = Evento->infEvento;
        const bool texto = damdfeevento::DescricaoComTexto(e.tpEvento);
        imprime = texto || e.tpAmb == TAmbiente::Homologacao;
        aviso->Enabled = imprime && e.tpAmb == TAmbiente::Homologacao;
        TQRMemo* memo = Memo(QStringLiteral("rlmDescricao"));
        memo->Enabled = texto;
        memo->Lines = damdfeevento::Descricao(e);
    };

    TQRBand* sistema = RLMDFeEvento.AddBand(rbPageFooter, QStringLiteral("rlb_10_Sistema"));
    sistema->Height = 16;
    sistema->AlignToBottom = true;
    Lbl(sistema, QStringLiteral("rllDataHoraImpressaoCap"), QStringLiteral("DATA E HORA DA IMPRESSÃO: "), 0, 3, 110, 10,
        6);
    // This control supplies the date and time itself, so the footer's handler only has to fill the
    // system line.
    auto* data = sistema->Add<TQRSysData>(QStringLiteral("rllDataHoraImpressao"), qrsDateTime);
    data->SetBounds(110, 3, 150, 10);
    data->Font.Name = QStringLiteral("Arial");
    data->Font.Size = 6;
    Lbl(sistema, QStringLiteral("rllSistema"), QString(), 300, 3, kLargura - 300, 10, 6, 0, false, taRightJustify);
    sistema->BeforePrint = [this](bool&) {
        SetText(QStringLiteral("rllSistema"), DAMDFe->Sistema + QStringLiteral(" - ") + DAMDFe->Usuario);
    };
}

namespace damdfeevento {

QStringList Titulo(TdfeTpEvento tipo)
{
    switch (tipo) {
    case teCancelamento: return dacteevento::Titulo(teCancelamento); // the same lines as the CT-e's
    case teEncerramento:
        return {QStringLiteral("ENCERRAMENTO"),
                QStringLiteral("Não possui valor fiscal, simples representação do Encerramento indicado abaixo."),
                QStringLiteral("CONSULTE A AUTENTICIDADE DO ENCERRAMENTO NO SITE DA SEFAZ AUTORIZADORA.")};
    case teInclusaoCondutor:
        return {
            QStringLiteral("INCLUSÃO DE CONDUTOR"),
            QStringLiteral("Não possui valor fiscal, simples representação da Inclusão de Condutor indicada abaixo."),
            QStringLiteral("CONSULTE A AUTENTICIDADE DA INCLUSÃO DE CONDUTOR NO SITE DA SEFAZ AUTORIZADORA.")};
    // A type without a case here gets the correction letter's lines, so a newly supported event
    // needs its own case both here and in TituloEvento.
    default: return dacteevento::Titulo(teCCe);
    }
}

QString TituloEvento(TdfeTpEvento tipo)
{
    switch (tipo) {
    case teCancelamento: return QStringLiteral("CANCELAMENTO");
    case teEncerramento: return QStringLiteral("ENCERRAMENTO");
    case teInclusaoCondutor: return QStringLiteral("INCLUSÃO DE CONDUTOR");
    default: return QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA");
    }
}

// Has to name the same types as the cases in Descricao. A type added only there would have its
// text hidden by the disabled memo; one added only here would print an empty memo.
bool DescricaoComTexto(TdfeTpEvento tipo)
{
    return tipo == teCancelamento || tipo == teEncerramento || tipo == teInclusaoCondutor;
}

// Within the cancellation and closure texts the labels are padded with spaces to 27 characters
// before the colon, so a new label should keep that length.
QStringList Descricao(const CteMdfe::TInfEventoMDFe& e)
{
    const CteMdfe::TDetEventoMDFe& d = e.detEvento;
    switch (e.tpEvento) {
    case teCancelamento:
        return {QStringLiteral("Protocolo do MDFe Cancelado: ") + d.nProt,
                QStringLiteral("Motivo do Cancelamento     : ") + d.xJust};
    case teEncerramento:
        // The closing date in the short date format, not the fixed one of the other dates.
        return {QStringLiteral("Protocolo do MDFe Encerrado: ") + d.nProt,
                QStringLiteral("Data do Encerramento       : ") +
                    rtl::DateToStr(rtl::QDateTimeToDateTime(d.dtEnc.startOfDay())),
                QStringLiteral("Código da UF               : ") + QString::number(d.cUF),
                QStringLiteral("Código do Município        : ") + d.cMun};
    case teInclusaoCondutor:
        return {QStringLiteral("Dados do Motorista"), QStringLiteral("CPF : ") + d.CPF,
                QStringLiteral("Nome: ") + d.xNome};
    default: return {};
    }
}

// The key is read from the registration answer in retEvento, not from the request in infEvento.
QString PdfTitle(const CteMdfe::TEventoMDFeItem& evento)
{
    return QStringLiteral("DAMDFe EVENTO - MDFe %1").arg(evento.retEvento.chave);
}

// The number is the event's sequence number, not the manifest's, and the date is that of the
// registration with its time dropped. The three-argument arg() substitutes in one pass, so a
// percent sign inside a value is not taken for a placeholder.
QString PdfKeywords(const CteMdfe::TEventoMDFeItem& evento)
{
    return QStringLiteral("Número: %1; Data de emissão: %2; CNPJ: %3")
        .arg(TfrlDANFeRL::MaskedNumber(evento.retEvento.nSeqEvento),
             evento.retEvento.dhRegEvento.date().toString(QStringLiteral("dd/MM/yyyy")), evento.infEvento.CNPJ);
}

} // namespace damdfeevento

} // namespace dfe
