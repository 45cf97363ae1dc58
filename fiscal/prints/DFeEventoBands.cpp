// The building blocks of the event prints.

#include "fiscal/prints/DFeEventoBands.h"

#include "fiscal/core/report/RvdDFeReport.h"
#include "fiscal/prints/DANFeRL.h"
#include "fiscal/prints/DFeReportFortes.h"
#include "platform/report/QRPrinter.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace dfe {

// Finds a control by name across the bands of the whole form. An unknown name gives nullptr, which
// passes through the casts in Label and Memo unchanged, so SetText can test the result and do
// nothing.
TQRPrintable* TDFeEventoBands::Element(const QString& name) const
{
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// Only Lbl records tags. Memos, field boxes and controls entered through Register therefore answer
// 0, the same as a label made with the default tag.
int TDFeEventoBands::Tag(const TQRPrintable* element) const
{
    const auto it = tags_.find(element);
    return it == tags_.end() ? 0 : it->second;
}

TQRLabel* TDFeEventoBands::Lbl(TQRBand* band, const QString& name, const QString& caption, double l, double t, double w,
                               double h, double size, int tag, bool bold, TQRAlignment align)
{
    auto* label = band->Add<TQRLabel>(name, caption);
    label->SetBounds(l, t, w, h);
    label->Font.Name = familia_;
    label->Font.Size = size;
    label->Font.Bold = bold;
    label->Alignment = align;
    // The map holds one control per name, and a second control with the same name takes over the
    // entry, so SetText no longer reaches the first. EventBox, DocumentBox and VoidingBox share
    // names such as rllModelo, rllSerie, rllOrgao and rllStatus; check for clashes before putting
    // two of them on one form.
    byName_[name] = label;
    tags_[label] = tag;
    return label;
}

TQRMemo* TDFeEventoBands::AddMemo(TQRBand* band, const QString& name, double l, double t, double w, double h,
                                  double size)
{
    auto* memo = band->Add<TQRMemo>(name);
    memo->SetBounds(l, t, w, h);
    memo->Font.Name = familia_;
    memo->Font.Size = size;
    memo->WordWrap = true;
    // The text wraps at width w and the memo may grow downwards, so h is a starting height and not
    // a limit.
    memo->AutoStretch = true;
    byName_[name] = memo;
    return memo;
}

// Builds three controls from one name: name + "Box" for the frame, name + "Cap" for the caption
// and the bare name for the value, which starts empty and is filled later through SetText. With t
// = 18 the caption covers 20 to 29, the value 29 to 42 and the frame ends at 44. That is why
// stacked rows start at 18, 44 and 70: their frames touch without a gap.
void TDFeEventoBands::Field(TQRBand* band, const QString& name, const QString& caption, double l, double t, double w)
{
    // The frame is not entered in byName_, so Element cannot find it; code that needs the frames
    // has to walk the report's bands, as ThinRectangles does.
    auto* box = band->Add<TQRShape>(name + QStringLiteral("Box"));
    box->SetBounds(l, t, w, kFieldHeight);
    Lbl(band, name + QStringLiteral("Cap"), caption, l + 3, t + 2, w - 6, 9, 6, tagLegenda);
    Lbl(band, name, QString(), l + 3, t + 11, w - 6, 13, 8, tagValor);
}

// A name that the layout never created is skipped silently, so the filling routines can run
// against a layout that lacks some fields. A mistyped name gives no error either; the field simply
// stays blank.
void TDFeEventoBands::SetText(const QString& name, const QString& text)
{
    if (auto* label = Label(name)) label->Caption = text;
    else if (auto* memo = Memo(name)) memo->Lines = text.split(u'\n');
}

void TDFeEventoBands::PartyBox(TQRBand* b, const QString& p, const QString& titulo, const QString& cnpj)
{
    // The last row starts at 70 and is 26 high, so it ends at 96 and leaves 8 pixels below. A
    // further row needs a larger height. The widths in each row add up to kLargura, for instance
    // 420 + 210 + 110 = 740.
    b->Height = 104;
    // The suffix p keeps the names of two parties apart on one form: "Emit" gives rllRazaoEmit.
    // SetParty must receive the same suffix, or its texts find no control.
    Lbl(b, QStringLiteral("rllTitulo") + p, titulo, 0, 4, 400, 12, 7, tagTitulo, true);
    Field(b, QStringLiteral("rllRazao") + p, QStringLiteral("NOME / RAZÃO SOCIAL"), 0, 18, 520);
    Field(b, QStringLiteral("rllCnpj") + p, cnpj, 520, 18, 220);
    Field(b, QStringLiteral("rllEndereco") + p, QStringLiteral("ENDEREÇO"), 0, 44, 420);
    Field(b, QStringLiteral("rllBairro") + p, QStringLiteral("BAIRRO"), 420, 44, 210);
    Field(b, QStringLiteral("rllCep") + p, QStringLiteral("CEP"), 630, 44, 110);
    Field(b, QStringLiteral("rllMunicipio") + p, QStringLiteral("MUNICÍPIO"), 0, 70, 360);
    Field(b, QStringLiteral("rllFone") + p, QStringLiteral("FONE / FAX"), 360, 70, 160);
    Field(b, QStringLiteral("rllInscricao") + p, QStringLiteral("INSCRIÇÃO ESTADUAL"), 520, 70, 220);
}

void TDFeEventoBands::SetParty(const QString& p, const TParty& v)
{
    SetText(QStringLiteral("rllRazao") + p, v.Nome);
    SetText(QStringLiteral("rllCnpj") + p, dfeevento::CnpjCpf(v.CnpjCpf));
    SetText(QStringLiteral("rllEndereco") + p, v.Endereco);
    SetText(QStringLiteral("rllBairro") + p, v.Bairro);
    // FillParty passes an empty text for a postal code of 0, and it is kept empty here instead of
    // being sent to the formatter.
    SetText(QStringLiteral("rllCep") + p, v.Cep.isEmpty() ? QString() : rvd::FormatarCEP(v.Cep));
    SetText(QStringLiteral("rllMunicipio") + p, v.Municipio);
    SetText(QStringLiteral("rllFone") + p, rvd::FormatarFone(rvd::OnlyNumber(v.Fone)));
    SetText(QStringLiteral("rllInscricao") + p, v.Ie);
}

void TDFeEventoBands::EventBox(TQRBand* ev)
{
    ev->Height = 84;
    // This caption is only the initial text: SetEvent replaces it with the title of the event
    // being printed.
    Lbl(ev, QStringLiteral("rllTituloEvento"), QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"), 0, 4, 500, 12, 7,
        tagTitulo, true);
    Field(ev, QStringLiteral("rllOrgao"), QStringLiteral("ORGÃO"), 0, 18, 60);
    Field(ev, QStringLiteral("rllTipoAmbiente"), QStringLiteral("AMBIENTE"), 60, 18, 210);
    Field(ev, QStringLiteral("rllEmissaoEvento"), QStringLiteral("DATA E HORA DE EMISSÃO DO EVENTO"), 270, 18, 170);
    Field(ev, QStringLiteral("rllTipoEvento"), QStringLiteral("EVENTO"), 440, 18, 80);
    Field(ev, QStringLiteral("rllDescricaoEvento"), QStringLiteral("DESCRIÇÃO DO EVENTO"), 520, 18, 220);
    Field(ev, QStringLiteral("rllSequenciaEvento"), QStringLiteral("SEQUÊNCIA DO EVENTO"), 0, 44, 130);
    Field(ev, QStringLiteral("rllStatus"), QStringLiteral("STATUS"), 130, 44, 370);
    Field(ev, QStringLiteral("rllProtocolo"), QStringLiteral("N° PROTOCOLO"), 500, 44, 240);
}

// Unlike the other boxes, this one leaves the band's height to the caller, who needs at least 48
// pixels (row top 22 plus 26). The row ends at 400 of the 740 pixels, which leaves the right side
// free. The number field gets its name from the caller, and SetDocument must be given that same
// name.
void TDFeEventoBands::DocumentBox(TQRBand* band, const QString& titulo, const QString& numero)
{
    Lbl(band, QStringLiteral("rllTituloDocumento"), titulo, 0, 8, 400, 12, 7, tagTitulo, true);
    Field(band, QStringLiteral("rllModelo"), QStringLiteral("MODELO"), 0, 22, 70);
    Field(band, QStringLiteral("rllSerie"), QStringLiteral("SÉRIE"), 70, 22, 70);
    Field(band, numero, QStringLiteral("NÚMERO"), 140, 22, 110);
    Field(band, QStringLiteral("rllEmissao"), QStringLiteral("DATA E HORA DE EMISSÃO"), 250, 22, 150);
}

void TDFeEventoBands::SetDocument(const QString& numero, int modelo, int serie, const QString& numeroTexto,
                                  const QDateTime& emissao)
{
    SetText(QStringLiteral("rllModelo"), QString::number(modelo));
    SetText(QStringLiteral("rllSerie"), QString::number(serie));
    SetText(numero, numeroTexto);
    SetText(QStringLiteral("rllEmissao"), dfeevento::DataHora(emissao));
}

void TDFeEventoBands::SetEvent(const TEvent& v)
{
    SetText(QStringLiteral("rllTituloEvento"), v.Titulo);
    SetText(QStringLiteral("rllOrgao"), v.Orgao);
    // FillEventBox sets this flag only for the production environment, so every other value prints
    // the notice that the document has no fiscal value.
    SetText(QStringLiteral("rllTipoAmbiente"),
            v.Producao ? QStringLiteral("PRODUÇÃO") : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"));
    SetText(QStringLiteral("rllEmissaoEvento"), dfeevento::DataHora(v.Momento));
    SetText(QStringLiteral("rllTipoEvento"), v.Codigo);
    SetText(QStringLiteral("rllDescricaoEvento"), v.Descricao);
    SetText(QStringLiteral("rllSequenciaEvento"), QString::number(v.Sequencia));
    SetText(QStringLiteral("rllStatus"), QString::number(v.cStat) + QStringLiteral(" - ") + v.xMotivo);
    // When there is no valid registration moment DataHora returns an empty text, and only the
    // protocol number and the separating space remain.
    SetText(QStringLiteral("rllProtocolo"), v.nProt + u' ' + dfeevento::DataHora(v.Registro));
}

void TDFeEventoBands::TitleBox(TQRBand* titulo)
{
    titulo->Height = 66;
    titulo->Frame.DrawTop = titulo->Frame.DrawBottom = titulo->Frame.DrawLeft = titulo->Frame.DrawRight = true;
    // The three lines share the same left edge of 8 and width of 724, which leaves 8 pixels on
    // each side of the 740 and centres them on the band. They stay empty until SetTitle runs.
    Lbl(titulo, QStringLiteral("rllLinha1"), QString(), 8, 8, 724, 20, 12, tagCabecalho, true, taCenter);
    Lbl(titulo, QStringLiteral("rllLinha2"), QString(), 8, 30, 724, 14, 8, tagCabecalho, false, taCenter);
    Lbl(titulo, QStringLiteral("rllLinha3"), QString(), 8, 46, 724, 14, 8, tagCabecalho, true, taCenter);
}

void TDFeEventoBands::SetTitle(const QStringList& linhas)
{
    // QStringList::value gives an empty text past the end of the list, so a list of two lines
    // blanks the third label instead of failing. Entries after the third are ignored.
    for (int i = 0; i < 3; ++i) SetText(QStringLiteral("rllLinha%1").arg(i + 1), linhas.value(i));
}

TQRBand* TDFeEventoBands::HomologationNotice(TQRBand* band)
{
    // The child's name derives from its parent's, so notices under different bands get different
    // band names. The label's name is fixed, however, and Element finds only the notice made last.
    TQRBand* aviso = band->AddChild(band->Name + QStringLiteral("Homologacao"));
    aviso->Height = 34;
    Lbl(aviso, QStringLiteral("rllHomologacao"), QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), 0, 6,
        kLargura, 24, 16, 0, true, taCenter);
    return aviso;
}

void TDFeEventoBands::VoidingBox(TQRBand* inut)
{
    // The justification memo starts at 94 with a height of 30 and so ends at 124, inside the 132
    // of the band. Both field rows fill the full width: 60 + 250 + 60 + 70 + 70 + 230 and 440 +
    // 300 both give 740.
    inut->Height = 132;
    Lbl(inut, QStringLiteral("rllTituloInutilizacao"), QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO"), 0, 8, 400, 12, 7,
        tagTitulo, true);
    Field(inut, QStringLiteral("rllOrgao"), QStringLiteral("ORGÃO"), 0, 22, 60);
    Field(inut, QStringLiteral("rllTipoAmbiente"), QStringLiteral("AMBIENTE"), 60, 22, 250);
    Field(inut, QStringLiteral("rllAno"), QStringLiteral("ANO"), 310, 22, 60);
    Field(inut, QStringLiteral("rllModelo"), QStringLiteral("MODELO"), 370, 22, 70);
    Field(inut, QStringLiteral("rllSerie"), QStringLiteral("SÉRIE"), 440, 22, 70);
    Field(inut, QStringLiteral("rllNumeracao"), QStringLiteral("NÚMERAÇÃO INUTILIZADA"), 510, 22, 230);
    Field(inut, QStringLiteral("rllStatus"), QStringLiteral("STATUS"), 0, 48, 440);
    Field(inut, QStringLiteral("rllProtocolo"), QStringLiteral("Nº PROTOCOLO"), 440, 48, 300);
    Lbl(inut, QStringLiteral("rllTituloJustificativa"), QStringLiteral("JUSTIFICATIVA"), 0, 80, 400, 12, 7, tagLegenda);
    AddMemo(inut, QStringLiteral("rlmJustificativa"), 3, 94, kLargura - 6, 30, 8);
    inut->Frame.DrawTop = inut->Frame.DrawBottom = inut->Frame.DrawLeft = inut->Frame.DrawRight = true;
}

void TDFeEventoBands::VoidingFooter(TQRBand* rod)
{
    rod->Height = 20;
    rod->AlignToBottom = true;
    rod->Frame.DrawTop = true;
    Lbl(rod, QStringLiteral("rllDataHoraImpressao"), QString(), 0, 5, 400, 10, 6);
    Lbl(rod, QStringLiteral("rllSistema"), QString(), 400, 5, kLargura - 400, 10, 6, 0, false, taRightJustify);
}

// Every value arrives as finished text, so masks and code descriptions are the caller's work. The
// print moment is the exception: it is read from the clock when this method runs.
void TDFeEventoBands::SetVoiding(const TVoiding& v)
{
    SetText(QStringLiteral("rllOrgao"), v.Orgao);
    SetText(QStringLiteral("rllTipoAmbiente"), v.Ambiente);
    SetText(QStringLiteral("rllAno"), v.Ano);
    SetText(QStringLiteral("rllModelo"), v.Modelo);
    SetText(QStringLiteral("rllSerie"), v.Serie);
    SetText(QStringLiteral("rllNumeracao"), v.Numeracao);
    SetText(QStringLiteral("rllStatus"), v.Status);
    SetText(QStringLiteral("rllProtocolo"), v.Protocolo);
    SetText(QStringLiteral("rlmJustificativa"), v.Justificativa);
    SetText(QStringLiteral("rllDataHoraImpressao"),
            QStringLiteral("DATA E HORA DA IMPRESSÃO: ") + dfeevento::DataHora(rtl::DateTimeToQDateTime(rtl::Now())));
    SetText(QStringLiteral("rllSistema"), v.Sistema);
}

namespace dfeevento {

// Walks the controls of the bands instead of the registered names, because the frames made by
// Field are not registered. Shapes that are not rectangles, such as lines, keep their pen.
void ThinRectangles(TQuickRep& report)
{
    for (const auto& band : report.Bands())
        for (const auto& control : band->Controls())
            if (auto* shape = dynamic_cast<TQRShape*>(control.get()); shape && shape->Shape == qrsRectangle)
                shape->PenWidth = 1;
}

// The base form's constructor calls this, so paper, units and default font are settled before a
// derived layout starts placing controls.
void PageSetup(TQuickRep& report)
{
    report.PaperSize = A4;
    report.Orientation = poPortrait;
    report.Units = upPixels;
    report.Font.Name = QStringLiteral("Arial");
}

void PrintOrPreview(TQuickRep& report, const TRvdDFeReport& componente)
{
    if (!componente.MostraPreview) {
        if (!report.Print()) throw rtl::Exception(report.ErrorText());
        return;
    }
    QString error;
    // The printer object refers to the report and stays alive on this stack frame while the modal
    // preview is open.
    TQRPrinter printer(&report);
    if (!PreviewPrinter(printer, &error)) throw rtl::Exception(error);
}

void WritePdf(TQuickRep& report, const TDFePdfFilter& filtro)
{
    // The pages are read only after preparation has succeeded; a failure raises the report's own
    // error text and no file is written.
    if (!report.Prepare()) throw rtl::Exception(report.ErrorText());
    filtro.Write(report.Pages());
}

void Imprime(TQuickRep& report, TDFeReportSettings& settings, const TRvdDFeReport& componente, TMargens margens)
{
    TDFeReportFortes::ApplyPrintSettings(settings, componente);
    margens(report, componente);
    PrintOrPreview(report, componente);
}

void SalvaPdf(TQuickRep& report, TDFeReportSettings& settings, TDFePdfFilter& filtro, const TRvdDFeReport& componente,
              const QString& fileName, TMargens margens, const std::optional<TPdfInfo>& info, bool retangulosFinos)
{
    TDFeReportFortes::ApplyPrintSettings(settings, componente);
    // An empty name or a folder that cannot be created raises here, before the report is prepared.
    // On success the filter holds the resolved file name that WritePdf uses.
    TDFeReportFortes::ApplyPdfSettings(filtro, componente, fileName);
    margens(report, componente);
    // Without info the filter keeps its existing title and keywords.
    if (info) {
        filtro.Info.Title = info->Title;
        filtro.Info.Keywords = info->Keywords;
    }
    // This has to come before WritePdf, which prepares the pages from the controls. The pens stay
    // changed afterwards, but SavePdf makes a new form for each call, so a later print is not
    // affected.
    if (retangulosFinos) ThinRectangles(report);
    WritePdf(report, filtro);
}

// Reducing the value to its digits first makes masked and unmasked input give the same result. A
// text without a single digit comes back empty.
QString CnpjCpf(const QString& value)
{
    const QString d = rvd::OnlyNumber(value);
    return d.isEmpty() ? QString() : rvd::FormatarCNPJouCPF(d);
}

QString DataHora(const QDateTime& value)
{
    return value.isValid() ? value.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

QString TituloSequencia(int nSeqEvento) { return QStringLiteral("Evento: ") + TfrlDANFeRL::MaskedNumber(nSeqEvento); }

} // namespace dfeevento

} // namespace dfe
