// The A4 portrait NF-e event print.

#include "fiscal/prints/DANFeEventoRLRetrato.h"

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/nfe/messages/dfeEventoNFe.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/win/Paths.h"

#include <QFileInfo>

namespace dfe {

namespace {

// A picture drawn behind the bands: it never makes its band taller.
class TMarcaDaguaEvento : public TQRImage {
public:
    using TQRImage::TQRImage;
    // The result cancels Top: a picture at Top 300 measures -300, so the bottom edge it asks of
    // its band is 300 - 300 = 0. Top is read at the time of the call because PlaceWatermark moves
    // the picture after the band is built.
    double MeasureHeight(TQRContext&) override { return -Top; }
};

} // namespace

TfrlDANFeEventoRLRetrato::TfrlDANFeEventoRLRetrato() : TDFeEventoRetrato(QStringLiteral("Times New Roman"))
{
    // The handler leaves the print flag alone. The filling waits for it because the constructor is
    // given neither event nor component; BuildBands only creates named, placed elements with fixed
    // captions.
    RLEvento.BeforePrint = [this](bool&) { RLEventoBeforePrint(); };
    BuildBands();
}

TfrlDANFeEventoRLRetrato::~TfrlDANFeEventoRLRetrato() = default;

// Creates the bands and their elements once, from the page's top to its foot. The names are the
// keys by which the later methods find an element, often casting or using the result at once, so a
// renamed element has to be renamed there too.
void TfrlDANFeEventoRLRetrato::BuildBands()
{
    TQRBand* cab = RLEvento.AddBand(rbPageHeader, QStringLiteral("rlbCabecalho"));
    cab->Height = 72;
    cab->Frame.DrawTop = cab->Frame.DrawBottom = cab->Frame.DrawLeft = cab->Frame.DrawRight = true;
    auto* marca = cab->Add<TMarcaDaguaEvento>(QStringLiteral("rliMarcaDagua"));
    // The picture belongs to the header band, so it comes with the header, yet it lies far below
    // the band's 72 units. The Top of 300 is only a start value, from which PlaceWatermark works
    // out the final one.
    marca->SetBounds((kLargura - 327) / 2, 300, 327, 234);
    marca->Center = true;
    Register(marca);
    auto* logo = cab->Add<TQRImage>(QStringLiteral("rliLogo"));
    // The logo ends at 4 + 80 = 84 and the three header lines start at 88. FillHeader takes this
    // space back when there is no logo.
    logo->SetBounds(4, 4, 80, 64);
    logo->Center = true;
    Register(logo);
    Lbl(cab, QStringLiteral("rllTituloEvento"), QStringLiteral("NOME DO EVENTO"), 88, 8, 650, 20, 12, tagCabecalho,
        true, taCenter);
    Lbl(cab, QStringLiteral("rllLinha1"),
        QStringLiteral("Não possui valor fiscal. Simples representação do evento indicado abaixo."), 88, 32, 650, 14, 8,
        tagCabecalho, false, taCenter);
    Lbl(cab, QStringLiteral("rllLinha2"), QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA."), 88,
        50, 650, 14, 8, tagCabecalho, true, taCenter);

    TQRBand* nfe = RLEvento.AddBand(rbTitle, QStringLiteral("rlbNFe"));
    nfe->Height = 100;
    Lbl(nfe, QStringLiteral("rllTituloNFe"), QStringLiteral("NOTA FISCAL ELETRÔNICA"), 0, 8, 400, 12, 7, tagTitulo,
        true);
    // The first row's widths, 70 + 70 + 120 + 140, add up to the 400 of the key field below, which
    // leaves 420 to 740 for the bar code.
    Field(nfe, QStringLiteral("rllModelo"), QStringLiteral("MODELO"), 0, 22, 70);
    Field(nfe, QStringLiteral("rllSerie"), QStringLiteral("SÉRIE"), 70, 22, 70);
    Field(nfe, QStringLiteral("rllNumNFe"), QStringLiteral("NÚMERO"), 140, 22, 120);
    Field(nfe, QStringLiteral("rllEmissao"), QStringLiteral("MÊS / ANO DA EMISSÃO"), 260, 22, 140);
    Field(nfe, QStringLiteral("rllChave"), QStringLiteral("CHAVE DE ACESSO"), 0, 48, 400);
    auto* barras = nfe->Add<TQRBarcode>(QStringLiteral("rliBarCode"));
    // Code 128 set C packs two digits into each symbol, so it takes digits only; FillKeyAndEvent
    // gives it the key stripped of everything else.
    barras->Kind = TBarcodeKind::Code128C;
    barras->SetBounds(420, 24, 320, 48);
    Register(barras);

    TQRBand* ev = RLEvento.AddBand(rbTitle, QStringLiteral("rlbEvento"));
    ev->Height = 110;
    Lbl(ev, QStringLiteral("rllTituloEventoBox"), QStringLiteral("NOME DO EVENTO"), 0, 4, 500, 12, 7, tagTitulo, true);
    // Each row has to fill the same width: 60 + 210 + 150 + 80 + 240 = 740 here and 130 + 110 +
    // 180 + 320 = 740 in the next.
    Field(ev, QStringLiteral("rllOrgao"), QStringLiteral("ORGAO"), 0, 18, 60);
    Field(ev, QStringLiteral("rllTipoAmbiente"), QStringLiteral("AMBIENTE"), 60, 18, 210);
    Field(ev, QStringLiteral("rllEmissaoEvento"), QStringLiteral("DATA / HORA DO EVENTO"), 270, 18, 150);
    Field(ev, QStringLiteral("rllTipoEvento"), QStringLiteral("EVENTO"), 420, 18, 80);
    Field(ev, QStringLiteral("rllDescricaoEvento"), QStringLiteral("DESCRIÇÃO DO EVENTO"), 500, 18, 240);
    Field(ev, QStringLiteral("rllSequenciaEvento"), QStringLiteral("SEQUÊNCIA DO EVENTO"), 0, 44, 130);
    Field(ev, QStringLiteral("rllVersaoEvento"), QStringLiteral("VERSÃO DO EVENTO"), 130, 44, 110);
    Field(ev, QStringLiteral("rllProtocolo"), QStringLiteral("PROTOCOLO"), 240, 44, 180);
    Field(ev, QStringLiteral("rllDataHoraRegistro"), QStringLiteral("DATA / HORA DO REGISTRO"), 420, 44, 320);
    Field(ev, QStringLiteral("rllStatus"), QStringLiteral("STATUS"), 0, 70, kLargura);

    TQRBand* just = RLEvento.AddBand(rbTitle, QStringLiteral("rlbJustificativa"));
    just->Height = 46;
    Lbl(just, QStringLiteral("rllTituloJustificativa"), QStringLiteral("JUSTIFICATIVA"), 0, 4, 400, 12, 7, tagTitulo,
        true);
    AddMemo(just, QStringLiteral("rlmJustificativa"), 3, 20, kLargura - 6, 22, 8)->Frame.DrawBottom = false;

    // Emitter and recipient share one design. The suffix p makes the names differ, as in
    // rllRazaoEmit and rllRazaoDest, and FillParty must be called with the same two suffixes.
    for (const bool dest : {false, true}) {
        const QString p = dest ? QStringLiteral("Dest") : QStringLiteral("Emit");
        TQRBand* b =
            RLEvento.AddBand(rbTitle, dest ? QStringLiteral("rlbDestinatario") : QStringLiteral("rlbEmitente"));
        b->Height = 104;
        Lbl(b, QStringLiteral("rllTitulo") + p,
            dest ? QStringLiteral("DESTINATÁRIO / REMETENTE") : QStringLiteral("EMITENTE"), 0, 4, 400, 12, 7, tagTitulo,
            true);
        Field(b, QStringLiteral("rllRazao") + p, QStringLiteral("NOME / RAZÃO SOCIAL"), 0, 18, 520);
        Field(b, QStringLiteral("rllCnpj") + p, QStringLiteral("CNPJ / CPF"), 520, 18, 220);
        Field(b, QStringLiteral("rllEndereco") + p, QStringLiteral("ENDEREÇO"), 0, 44, 420);
        Field(b, QStringLiteral("rllBairro") + p, QStringLiteral("BAIRRO / DISTRITO"), 420, 44, 210);
        Field(b, QStringLiteral("rllCep") + p, QStringLiteral("CEP"), 630, 44, 110);
        Field(b, QStringLiteral("rllMunicipio") + p, QStringLiteral("MUNICÍPIO"), 0, 70, 300);
        Field(b, QStringLiteral("rllFone") + p, QStringLiteral("FONE / FAX"), 300, 70, 160);
        Field(b, QStringLiteral("rllUf") + p, QStringLiteral("UF"), 460, 70, 60);
        Field(b, QStringLiteral("rllInscricao") + p, QStringLiteral("INSCRIÇÃO ESTADUAL"), 520, 70, 220);
    }

    TQRBand* cond = RLEvento.AddBand(rbTitle, QStringLiteral("rlbCondUso"));
    cond->Height = 44;
    Lbl(cond, QStringLiteral("rllTituloCondUso"), QStringLiteral("CONDIÇÕES DE USO"), 0, 4, 400, 12, 7, tagTitulo,
        true);
    AddMemo(cond, QStringLiteral("rlmCondUso"), 3, 20, kLargura - 6, 20, 7);
    // The caption at the conditions box's foot, below the memo however far it grows.
    TQRBand* pe = cond->AddChild(QStringLiteral("rlbCondUsoCorrecao"));
    // As a child of the conditions band this caption is a band of its own, so ChooseBands can
    // switch it off while the conditions box stays.
    pe->Height = 20;
    Lbl(pe, QStringLiteral("rllCorrecao"), QStringLiteral("CORREÇÃO"), 0, 6, 400, 12, 7, tagTitulo, true);

    // A summary band comes after the title bands, which puts the correction text below everything
    // else that describes the event.
    TQRBand* corr = RLEvento.AddBand(rbSummary, QStringLiteral("rlbCorrecao"));
    corr->Height = 40;
    auto* memo = AddMemo(corr, QStringLiteral("rlmCorrecao"), 0, 0, kLargura, 36, 8);
    memo->Frame.DrawTop = memo->Frame.DrawBottom = memo->Frame.DrawLeft = memo->Frame.DrawRight = true;

    TQRBand* rod = RLEvento.AddBand(rbPageFooter, QStringLiteral("rlbUsuario"));
    rod->Height = 16;
    rod->AlignToBottom = true;
    Lbl(rod, QStringLiteral("rllUsuario"), QString(), 0, 3, 400, 10, 6, 0);
    Lbl(rod, QStringLiteral("rllSistema"), QString(), 400, 3, kLargura - 400, 10, 6, 0, false, taRightJustify);
}

void TfrlDANFeEventoRLRetrato::RLEventoBeforePrint()
{
    // Every pass of the report sees the same page: the bands are filled once.
    if (filled_ || !Evento || !Danfe) return;
    // The flag is set before the work because the steps below are not repeatable: a second run
    // would, for instance, take another point off the Courier New sizes.
    filled_ = true;
    const int tipo = Evento->InfEvento.tpEvento;
    // The margins come first, since PlaceWatermark reads TopMargin to turn page positions into
    // band positions.
    TDFeReportFortes::ApplyMargins(RLEvento, *Danfe);
    ApplyFonts();
    // Without the document there is nothing to put in the two party boxes, so both bands are
    // dropped and the FillParty calls below are skipped under the same condition.
    Band(QStringLiteral("rlbEmitente"))->Enabled = NFe != nullptr;
    Band(QStringLiteral("rlbDestinatario"))->Enabled = NFe != nullptr;
    ChooseBands(tipo);
    PlaceWatermark(tipo);
    FillHeader();
    FillKeyAndEvent();
    if (NFe) {
        FillParty(QStringLiteral("Emit"), NFe->Emit.xNome, NFe->Emit.CNPJCPF, NFe->Emit.IE, NFe->Emit.EnderEmit);
        FillParty(QStringLiteral("Dest"), NFe->Dest.xNome, NFe->Dest.CNPJCPF, NFe->Dest.IE, NFe->Dest.EnderDest);
    }
    FillEventTexts(tipo);
    FillFooter();
}

// Goes through the elements and changes those that are text; pictures and the bar code fail the
// cast and are passed over. The family applies to all text, the component's bold setting only to
// elements tagged as values, so titles and captions keep the weight BuildBands gave them.
void TfrlDANFeEventoRLRetrato::ApplyFonts()
{
    const TFonte& fonte = Danfe->Fonte();
    const QString familia = NomeFonteFamilia(fonte.Nome);
    for (const auto& band : RLEvento.Bands())
        for (const auto& control : band->Controls()) {
            auto* texto = dynamic_cast<TQRCustomLabel*>(control.get());
            if (!texto) continue;
            texto->Font.Name = familia;
            // The size is lowered relative to the design, so the event title goes from 12 to 11
            // and the 8 point lines to 7.
            if (fonte.Nome == nfCourierNew) texto->Font.Size -= 1;
            if (Tag(texto) == tagValor) texto->Font.Bold = fonte.Negrito;
        }
}

// Picks the boxes by event kind. The correction letter shows conditions, caption and correction
// text; cancellations and the recipient's manifestations show the justification. A new kind needs
// a case here, in PlaceWatermark and in FillEventTexts, as the three choose separately.
void TfrlDANFeEventoRLRetrato::ChooseBands(int tipo)
{
    TQRBand* just = Band(QStringLiteral("rlbJustificativa"));
    TQRBand* cond = Band(QStringLiteral("rlbCondUso"));
    TQRBand* pe = Band(QStringLiteral("rlbCondUsoCorrecao"));
    TQRBand* corr = Band(QStringLiteral("rlbCorrecao"));
    switch (TdfeTpEvento(tipo)) {
    case teCCe:
        just->Enabled = false;
        cond->Enabled = pe->Enabled = corr->Enabled = true;
        break;
    case teCancelamento:
    case teManifDestConfirmacao:
    case teManifDestCiencia:
    case teManifDestDesconhecimento:
    case teManifDestOperNaoRealizada:
    case teCancSubst:
        just->Enabled = true;
        cond->Enabled = pe->Enabled = corr->Enabled = false;
        break;
    case teEPECNFe:
        // This kind uses the conditions box for its own description, so the box is on while the
        // correction caption and text stay off. FillEventTexts changes the box's title to match.
        just->Enabled = false;
        cond->Enabled = true;
        pe->Enabled = corr->Enabled = false;
        break;
    // An unlisted kind leaves the four bands as BuildBands made them.
    default: break;
    }
}

// Centres the watermark between the page's top edge and the bottom of a chosen band, then loads
// the picture. The heights added up are those of the design, and bands switched off by ChooseBands
// count as well.
void TfrlDANFeEventoRLRetrato::PlaceWatermark(int tipo)
{
    auto* marca = static_cast<TQRImage*>(Element(QStringLiteral("rliMarcaDagua")));
    // The picture's centre at half the bottom edge of the box it stands for, in the bands' design.
    QString ate;
    if (tipo == teCCe || tipo == teEPECNFe) ate = QStringLiteral("rlbCorrecao");
    else if (tipo == teCancelamento || tipo == teCancSubst ||
             (tipo >= teManifDestConfirmacao && tipo <= teManifDestOperNaoRealizada))
        ate = QStringLiteral("rlbDestinatario");
    const double topo = RLEvento.MMToUnits(RLEvento.TopMargin);
    // For a kind without a chosen band the start position holds: the centre is 300 + 117 = 417,
    // which gives Top 300 less the top margin.
    double centro = 300 + marca->Height / 2;
    if (!ate.isEmpty()) {
        double fundo = topo;
        for (const auto& band : RLEvento.Bands()) {
            fundo += band->BandType == rbPageFooter ? 0 : band->Height;
            if (band->Name == ate) break;
        }
        // A cancellation adds 72 + 100 + 110 + 46 + 104 + 104 = 536 down to the recipient. With a
        // top margin of 30 units the bottom is 566 and the centre 283, so Top becomes 283 - 117 -
        // 30 = 136.
        centro = fundo / 2;
    }
    marca->Top = centro - marca->Height / 2 - topo;
    const QString arquivo = win::IsWindowsPath(Danfe->MarcadAgua) ? win::MapPath(Danfe->MarcadAgua) : Danfe->MarcadAgua;
    // The tests run from left to right, so loading is tried only for a name that points to an
    // existing file. When one of them fails the print goes on without a watermark.
    marca->Enabled = !arquivo.isEmpty() && QFileInfo(arquivo).isFile() && marca->LoadFromFile(arquivo);
}

void TfrlDANFeEventoRLRetrato::FillHeader()
{
    auto* logo = static_cast<TQRImage*>(Element(QStringLiteral("rliLogo")));
    const bool comLogo = TDFeReportFortes::LoadLogo(*logo, Danfe->Logo);
    logo->Enabled = comLogo;
    for (const char* nome : {"rllTituloEvento", "rllLinha1", "rllLinha2"}) {
        TQRLabel* l = Label(QString::fromLatin1(nome));
        // Both arrangements end at the same right edge, 88 + 650 = 738 and 8 + 730 = 738; only the
        // left edge moves into the logo's place.
        l->Left = comLogo ? 88 : 8;
        l->Width = comLogo ? 650 : 730;
    }
}

// Model, series, number and month of issue are cut out of the access key, so this box can be
// filled when no document is given. The lower half takes the event's own data from the request and
// the protocol, status and registration time from the answer.
void TfrlDANFeEventoRLRetrato::FillKeyAndEvent()
{
    const nfe::TInfEvento& e = Evento->InfEvento;
    const nfe::TRetInfEvento& r = Evento->RetInfEvento;
    // The offsets below count from the key's first digit, so any prefix or separator has to go
    // first.
    const QString k = rvd::OnlyNumber(e.chNFe);
    SetText(QStringLiteral("rllModelo"), k.mid(20, 2));
    SetText(QStringLiteral("rllSerie"), k.mid(22, 3));
    // The nine digits from offset 25 are grouped by three: 000001234 prints as 000.001.234. With
    // an empty key only the separators are left.
    SetText(QStringLiteral("rllNumNFe"), k.mid(25, 3) + u'.' + k.mid(28, 3) + u'.' + k.mid(31, 3));
    // The key holds the year before the month: 2403 at offset 2 prints as 03/24.
    SetText(QStringLiteral("rllEmissao"), k.mid(4, 2) + u'/' + k.mid(2, 2));
    SetText(QStringLiteral("rllChave"), FormatAccessKey(k));
    static_cast<TQRBarcode*>(Element(QStringLiteral("rliBarCode")))->Text = k;

    SetText(QStringLiteral("rllOrgao"), QString::number(e.cOrgao()));
    SetText(QStringLiteral("rllTipoAmbiente"), danfeevento::Ambiente(e.tpAmb));
    SetText(QStringLiteral("rllEmissaoEvento"), danfeevento::DataHora(e.dhEvento));
    SetText(QStringLiteral("rllTipoEvento"), e.TipoEvento());
    SetText(QStringLiteral("rllDescricaoEvento"), e.DescEvento());
    SetText(QStringLiteral("rllSequenciaEvento"), QString::number(e.nSeqEvento));
    SetText(QStringLiteral("rllVersaoEvento"), e.versaoEvento);
    SetText(QStringLiteral("rllStatus"), danfeevento::Status(r.cStat, r.xMotivo));
    SetText(QStringLiteral("rllProtocolo"), r.nProt);
    SetText(QStringLiteral("rllDataHoraRegistro"), danfeevento::DataHora(r.dhRegEvento));
}

// Fills the nine fields of one party box. The parameter p has to be one of the suffixes used in
// BuildBands, as it completes each element's name.
void TfrlDANFeEventoRLRetrato::FillParty(const QString& p, const QString& nome, const QString& cnpjCpf,
                                         const QString& ie, const nfe::TEndereco& end)
{
    SetText(QStringLiteral("rllRazao") + p, nome);
    SetText(QStringLiteral("rllCnpj") + p, dfeevento::CnpjCpf(cnpjCpf));
    // The complement follows the number after a space and adds nothing when empty: "Rua A, 10 Sala
    // 2" or "Rua A, 10".
    SetText(QStringLiteral("rllEndereco") + p,
            end.xLgr + QStringLiteral(", ") + end.nro + (end.xCpl.isEmpty() ? QString() : u' ' + end.xCpl));
    SetText(QStringLiteral("rllBairro") + p, end.xBairro);
    // The CEP is held as a number, so 0 stands for no value and prints blank.
    SetText(QStringLiteral("rllCep") + p, end.CEP == 0 ? QString() : rvd::FormatarCEP(QString::number(end.CEP)));
    SetText(QStringLiteral("rllMunicipio") + p, end.xMun);
    SetText(QStringLiteral("rllFone") + p, rvd::FormatarFone(rvd::OnlyNumber(end.fone)));
    SetText(QStringLiteral("rllUf") + p, end.UF);
    SetText(QStringLiteral("rllInscricao") + p, ie);
}

// Writes the texts of the boxes that ChooseBands switched on. The event title goes to two places,
// the page header and the title of the event box.
void TfrlDANFeEventoRLRetrato::FillEventTexts(int tipo)
{
    const nfe::TDetEvento& det = Evento->InfEvento.detEvento;
    const QString titulo = danfeevento::Titulo(tipo);
    SetText(QStringLiteral("rllTituloEvento"), titulo);
    switch (TdfeTpEvento(tipo)) {
    case teCCe:
        SetText(QStringLiteral("rllTituloCondUso"), QStringLiteral("CONDIÇÕES DE USO"));
        SetText(QStringLiteral("rlmCondUso"), danfeevento::CondicoesDeUso(det.xCondUso()));
        SetText(QStringLiteral("rlmCorrecao"), danfeevento::Correcao(det.xCorrecao));
        break;
    case teCancelamento:
    // Of the manifestations only this one brings a text; the other three reach the default case
    // and leave the justification memo untouched.
    case teManifDestOperNaoRealizada: SetText(QStringLiteral("rlmJustificativa"), det.xJust); break;
    case teEPECNFe:
        SetText(QStringLiteral("rllTituloCondUso"), QStringLiteral("DESCRIÇÃO"));
        Memo(QStringLiteral("rlmCondUso"))->Lines = danfeevento::LinhasEpec(det);
        break;
    // The referenced key goes on a second line of the same memo, under the justification.
    case teCancSubst: SetText(QStringLiteral("rlmJustificativa"), det.xJust + u'\n' + det.chNFeRef); break;
    default: break;
    }
    SetText(QStringLiteral("rllTituloEventoBox"), titulo);
}

void TfrlDANFeEventoRLRetrato::FillFooter()
{
    TQRLabel* sistema = Label(QStringLiteral("rllSistema"));
    sistema->Caption = Danfe->Sistema;
    sistema->Enabled = !Danfe->Sistema.isEmpty();
    TQRLabel* usuario = Label(QStringLiteral("rllUsuario"));
    // The print time shares a label with the user, so an empty user name hides both. The clock is
    // read while filling, which happens once, so all pages carry the same time.
    usuario->Caption = QStringLiteral("DATA / HORA DA IMPRESSÃO: ") + danfeevento::DataHora(rtl::Now()) +
                       QStringLiteral(" - ") + Danfe->Usuario;
    usuario->Enabled = !Danfe->Usuario.isEmpty();
}

} // namespace dfe
