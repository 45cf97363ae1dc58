/*
 * Lays out a 740 unit wide portrait page as named report elements, fills them from the document
 * and feeds the item rows to the report engine. The first BeforePrint of the report runs
 * InitializeLayout, which builds the bands, sets up the item columns, applies the fonts and then
 * fills the values; the fill steps find elements by name and measure text, so they need the
 * elements and the final fonts. Elements register in byName_ and tags_ as they are created. The
 * engine makes two passes: each restarts the item cursor, and the pages counted in one pass become
 * the total printed in the next.
 */
#include "fiscal/prints/DANFeRLRetrato.h"

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/nfe/codes/dfeConversaoNFe.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"
#include "platform/report/QRPdfInfo.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/win/Paths.h"

#include <QFileInfo>

#include <cmath>

namespace dfe {

using namespace danfe;

namespace {

// Full width of the portrait bands. The cell widths of every grid row built below add up to it
// (for example 450 + 140 + 150), so a change here has to be carried into those rows too.
constexpr double kWidth = 740;
// Height shared by the issuer, title and key boxes. The grid below them starts two units further
// down, and FillIssuer measures the room left for the address against it.
constexpr double kIssuerBox = 117;
constexpr double kTitleHeight = 10;
// Distance from a value's top to the bottom line of its row. The label itself is one unit lower,
// so it stays clear of the line.
constexpr double kValueHeight = 12;
// Vertical step between two volumes in the transport block. RowHeights receives the same number,
// which keeps the frame in step with the labels that FillTransport adds.
constexpr double kVolumeLabelHeight = 12;
// The grey caption row of the items header.
constexpr double kHeaderTop = 11, kHeaderBottom = 30;
const QColor kGrey(0xDD, 0xDD, 0xDD);

QString Money(const rtl::Currency& v) { return rvd::FormatFloatBr(v.ToDouble()); }
QString Weight(const rtl::Currency& v) { return rvd::FormatFloatBr(v.ToDouble(), QStringLiteral(",0.000")); }
// Zero stands for a missing code and prints nothing. Other values are padded to eight digits
// first, since an integer loses its leading zeros: 1234567 becomes 01234567 before formatting.
QString Cep(int cep) { return cep == 0 ? QString() : rvd::FormatarCEP(QString::number(cep).rightJustified(8, u'0')); }
// A zero date means none was given and prints as an empty text instead of the calendar's base
// date.
QString Data(rtl::TDateTime d) { return d == 0 ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), d); }
// A street number of "0" counts as none. Callers test the result for empty and then leave out the
// comma as well.
QString NroComplemento(const QString& nro) { return nro.trimmed() == QStringLiteral("0") ? QString() : nro; }

// The watermark lies on the page, outside the bands: it never makes its band taller.
class TMarcaDagua : public TQRImage {
public:
    using TQRImage::TQRImage;
    // Top plus this height is zero, whatever Top the items header's BeforePrint gives the picture
    // on the current page.
    double MeasureHeight(TQRContext&) override { return -Top; }
};

} // namespace

TfrlDANFeRLRetrato::TfrlDANFeRLRetrato()
{
    RLNFe.ReportTitle = QStringLiteral("Danfe Retrato");
    // Every page says "FL. n/last": the page count comes from a first pass.
    RLNFe.TwoPass = TQuickRep::tpAlways;
    // The lambda calls a virtual method at print time, so the override of a derived layout runs
    // although the handler is set in this constructor.
    RLNFe.BeforePrint = [this](bool& print) { RLNFeBeforePrint(print); };
    // The report's rows are the items (one row per item of the document).
    RLNFe.OnNeedData = [this](bool& more) {
        // nextItem_ runs one ahead of CurrentItem, which stays on the row being printed so that
        // the band handlers can read it. With two items the calls give 0, then 1, then stop.
        // RLNFeBeforePrint sets both back to zero for the next pass.
        more = nextItem_ < ItemCount;
        if (more) CurrentItem = nextItem_++;
    };
}

TfrlDANFeRLRetrato::~TfrlDANFeRLRetrato() = default;

TfrlDANFeRL::TLayoutClass TfrlDANFeRLRetrato::Layout()
{
    // Hands out a factory, not an instance: each call of the returned function creates a new
    // layout, owned by the caller through the unique_ptr.
    return [] { return std::unique_ptr<TfrlDANFeRL>(new TfrlDANFeRLRetrato()); };
}

// Looks an element up by the name it was registered under and returns null for an unknown one.
// Many callers use the pointer directly, so renaming an element in BuildBands or SetupItems means
// renaming it in the fill steps as well. Registering a name twice leaves the later element in the
// map.
TQRPrintable* TfrlDANFeRLRetrato::Element(const QString& name) const
{
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// Null as well when the name belongs to an element that is not a label, which SetValue uses to
// tell labels from memos.
TQRLabel* TfrlDANFeRLRetrato::Label(const QString& name) const { return dynamic_cast<TQRLabel*>(Element(name)); }

// Elements without a role, such as lines, boxes and barcodes, are not in the map and give 0.
int TfrlDANFeRLRetrato::Tag(const TQRPrintable* element) const
{
    const auto it = tags_.find(element);
    return it == tags_.end() ? 0 : it->second;
}

// Creates a label, registers it by name and records its role tag. The Times New Roman set here is
// a starting point: ApplyFonts later runs the font rules over labels outside the item rows,
// choosing by the tag. A label created after ApplyFonts keeps the font it gets here unless its
// creator sets another.
TQRLabel* TfrlDANFeRLRetrato::Lbl(TQRBand* band, const QString& name, const QString& caption, double l, double t,
                                  double w, double h, double size, int tag, bool bold, TQRAlignment align)
{
    auto* label = band->Add<TQRLabel>(name, caption);
    label->SetBounds(l, t, w, h);
    label->Font.Name = QStringLiteral("Times New Roman");
    label->Font.Size = size;
    label->Font.Bold = bold;
    label->Alignment = align;
    tags_[label] = tag;
    byName_[name] = label;
    return label;
}

// The multi-line counterpart of Lbl, with word wrap on. It registers in the same two maps, so the
// font rules reach memos too.
TQRMemo* TfrlDANFeRLRetrato::Memo(TQRBand* band, const QString& name, double l, double t, double w, double h,
                                  double size, int tag)
{
    auto* memo = band->Add<TQRMemo>(name);
    memo->SetBounds(l, t, w, h);
    memo->Font.Name = QStringLiteral("Times New Roman");
    memo->Font.Size = size;
    memo->WordWrap = true;
    tags_[memo] = tag;
    byName_[name] = memo;
    return memo;
}

// Creates any shape, registered by name but without a tag. A horizontal line is passed with height
// 0 and a vertical one with width 0.
TQRShape* TfrlDANFeRLRetrato::Line(TQRBand* band, const QString& name, TQRShapeType shape, double l, double t, double w,
                                   double h)
{
    auto* line = band->Add<TQRShape>(name);
    line->Shape = shape;
    line->SetBounds(l, t, w, h);
    byName_[name] = line;
    return line;
}

TQRShape* TfrlDANFeRLRetrato::Box(TQRBand* band, const QString& name, double l, double t, double w, double h)
{
    return Line(band, name, qrsRectangle, l, t, w, h);
}

void TfrlDANFeRLRetrato::SetValue(const QString& name, const QString& text)
{
    // Labels take the text as it is, memos split it into lines at each CR LF pair. A name that is
    // unknown or belongs to another kind of element is passed over silently, so a misspelt name
    // shows up as an empty field and not as an error.
    if (auto* label = Label(name)) label->Caption = text;
    else if (auto* memo = dynamic_cast<TQRMemo*>(Element(name))) memo->Lines = text.split(QStringLiteral("\r\n"));
}

// Draws a frame with its row lines, column dividers, captions and value labels, and returns the
// frame's height. Generated names follow the position: prefix + "Cap0_1" is the caption of row 0,
// cell 1, and prefix + "V2_3" the divider before cell 3 of row 2. BuildBands and FillTransport
// look up such names, so inserting a cell shifts what they find.
double TfrlDANFeRLRetrato::Grid(TQRBand* band, const QString& prefix, double top,
                                const std::vector<std::vector<TCell>>& rows)
{
    const int L = Danfe->AltLinhaComun;
    // One unit more than the rows together, for the closing line: three rows of 30 give 91.
    const double height = rows.size() * L + 1;
    Box(band, prefix + QStringLiteral("Frame"), 0, top, kWidth, height);
    for (size_t r = 0; r < rows.size(); ++r) {
        const double rowTop = top + r * L;
        if (r > 0) Line(band, prefix + QStringLiteral("H") + QString::number(r), qrsHorLine, 0, rowTop, kWidth, 0);
        double x = 0;
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const TCell& cell = rows[r][c];
            // The divider stands at the left edge of its cell, so the first cell has none; the
            // frame closes that side.
            if (c > 0) Line(band, prefix + QStringLiteral("V%1_%2").arg(r).arg(c), qrsVertLine, x, rowTop, 0, L);
            if (!cell.Caption.isEmpty())
                Lbl(band, prefix + QStringLiteral("Cap%1_%2").arg(r).arg(c), cell.Caption, x + 2, rowTop + 1,
                    cell.Width - 4, 8, 5, tagLegenda);
            // The cell's Value is the name of the label to create, not its text. The label starts
            // empty and a fill step sets it later.
            if (!cell.Value.isEmpty()) {
                // Values sit on the row's bottom line.
                auto* value = Lbl(band, cell.Value, QString(), x + 3, rowTop + L - kValueHeight, cell.Width - 6,
                                  kValueHeight - 1, 8, tagValor, false, cell.Align);
                value->ShrinkToFit = false;
            }
            // Advances even for a cell without caption or value, which makes such a cell a blank
            // space of its width.
            x += cell.Width;
        }
    }
    return height;
}

// Creates the bands and their fixed elements; most values are still empty afterwards. The order of
// the AddBand calls matters: the items header walks RLNFe.Bands() up to itself and adds the
// heights it meets, so a band printed above the items has to be added before rlbCabecalhoItens. It
// runs once, from InitializeLayout, because a second run would add all the bands again.
void TfrlDANFeRLRetrato::BuildBands()
{
    const int L = Danfe->AltLinhaComun;
    const bool rodape = Danfe->PosCanhoto == prRodape;
    // Adds both kinds of stub and the cutting line, either as page headers before the issuer band
    // or as page footers after the additional data. Both stubs are built whatever the setting is;
    // RLNFeBeforePrint enables the one that PosCanhotoLayout asks for. Each of the three bands
    // checks the page number and prints on page 1 alone.
    auto addStubBands = [&](TQRBandType type) {
        // Standard stub.
        TQRBand* stub = RLNFe.AddBand(type, QStringLiteral("rlbReciboHeader"));
        stub->Height = 51;
        Box(stub, QStringLiteral("rliCanhoto"), 0, 0, kWidth, 50);
        auto* recibo = Memo(stub, QStringLiteral("rllRecebemosDe"), 3, 1, 610, 12, 6, tagCanhoto);
        // The %s is a placeholder that FillIssuer replaces with the issuer's name. It has to
        // survive until then, because this text becomes the receipt template when none was set.
        recibo->Lines = {
            QStringLiteral("RECEBEMOS DE %s OS PRODUTOS / SERVIÇOS CONSTANTES DA NOTA FISCAL INDICADO AO LADO")};
        Lbl(stub, QStringLiteral("rllResumo"), QString(), 3, 12, 610, 10, 6, tagOutros);
        Line(stub, QStringLiteral("rliCanhoto1"), qrsHorLine, 0, 25, 620, 0);
        Line(stub, QStringLiteral("rliCanhoto2"), qrsVertLine, 120, 25, 0, 25);
        Lbl(stub, QStringLiteral("rllDataRecebimento"), QStringLiteral("DATA DE RECEBIMENTO"), 3, 28, 110, 8, 5,
            tagLegenda);
        Lbl(stub, QStringLiteral("rllIdentificacao"), QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), 123,
            28, 300, 8, 5, tagLegenda);
        Line(stub, QStringLiteral("rliCanhoto3"), qrsVertLine, 620, 0, 0, 50);
        Lbl(stub, QStringLiteral("rllNFe"), QStringLiteral("NF-e"), 620, 3, 120, 14, 12, tagOutros, true, taCenter);
        Lbl(stub, QStringLiteral("rllNumNF0"), QString(), 620, 19, 120, 12, 8, tagOutros, true, taCenter);
        Lbl(stub, QStringLiteral("rllSERIE0"), QString(), 620, 32, 120, 12, 8, tagOutros, true, taCenter);
        stub->BeforePrint = [this](bool& print) { print = RLNFe.PageNumber() == 1; };

        // Bar stub.
        TQRBand* barra = RLNFe.AddBand(type, QStringLiteral("rlbReciboHeaderBarra"));
        // The extra 20 units make room for the summary line. LayoutReceiptStub works out the same
        // height again, so the two places have to agree.
        barra->Height = Danfe->ExibeResumoCanhoto ? 85 : 65;
        Box(barra, QStringLiteral("rliBarra"), 0, 0, kWidth, barra->Height - 1);
        Memo(barra, QStringLiteral("rllRecebemosDeBarra"), 3, 1, 440, 12, 6, tagCanhoto);
        // Gets its place and text in LayoutReceiptStub, after the key is known and when the bar
        // stub is the chosen one.
        auto* codigo = barra->Add<TQRBarcode>(QStringLiteral("rlbCodigoBarrasBarra"));
        codigo->Kind = TBarcodeKind::Code128C;
        byName_[codigo->Name] = codigo;
        barra->BeforePrint = [this](bool& print) { print = RLNFe.PageNumber() == 1; };

        // Cutting line.
        TQRBand* corte = RLNFe.AddBand(type, QStringLiteral("rlbDivisaoRecibo"));
        corte->Height = 16;
        auto* pontilhado = Line(corte, QStringLiteral("rliDivisao"), qrsHorLine, 0, 8, kWidth, 0);
        pontilhado->PenColor = Qt::black;
        corte->BeforePrint = [this](bool& print) { print = RLNFe.PageNumber() == 1; };
        return std::array<TQRBand*, 3>{stub, barra, corte};
    };
    std::array<TQRBand*, 3> stubs{};
    // Page header stubs are added before the issuer band, which puts them ahead of it among the
    // page headers. The footer variant is added at the end of this method, after the ISSQN and
    // additional data bands.
    if (!rodape) stubs = addStubBands(rbPageHeader);

    // Issuer, DANFE title and key box.
    TQRBand* emitBand = RLNFe.AddBand(rbPageHeader, QStringLiteral("rlbEmitente"));
    Box(emitBand, QStringLiteral("rliEmitente"), 0, 0, 273, kIssuerBox);
    Lbl(emitBand, QStringLiteral("rllIdentificacao2"), QStringLiteral("IDENTIFICAÇÃO DO EMITENTE"), 3, 1, 200, 8, 5,
        tagLegenda);
    auto* logo = emitBand->Add<TQRImage>(QStringLiteral("rliLogo"));
    // Place for a small logo at the left, with the address beside it from 94 on. InitializeLayout
    // and RLNFeBeforePrint move these elements when there is no logo, when it stands above the
    // name or when it fills the box.
    logo->SetBounds(4, 42, 86, 72);
    logo->Center = true;
    byName_[logo->Name] = logo;
    auto* nome = Memo(emitBand, QStringLiteral("rlmEmitente"), 4, 12, 265, 28, 8, tagEmitente);
    nome->Alignment = taCenter;
    nome->Font.Bold = true;
    Memo(emitBand, QStringLiteral("rlmEndereco"), 94, 40, 175, 62, 7, tagValor);
    Box(emitBand, QStringLiteral("rliDanfe"), 275, 0, 152, kIssuerBox);
    Lbl(emitBand, QStringLiteral("rllDANFE"), QStringLiteral("DANFE"), 275, 2, 152, 20, 14, tagOutros, true, taCenter);
    Lbl(emitBand, QStringLiteral("rllDocumento1"), QStringLiteral("DOCUMENTO AUXILIAR DA"), 275, 22, 152, 10, 7,
        tagOutros, false, taCenter);
    Lbl(emitBand, QStringLiteral("rllDocumento2"), QStringLiteral("NOTA FISCAL ELETRÔNICA"), 275, 31, 152, 10, 7,
        tagOutros, false, taCenter);
    Lbl(emitBand, QStringLiteral("rllTipoEntrada"), QStringLiteral("0 - ENTRADA"), 285, 46, 70, 10, 7, tagOutros);
    Lbl(emitBand, QStringLiteral("rllTipoSaida"), QStringLiteral("1 - SAÍDA"), 285, 57, 70, 10, 7, tagOutros);
    Box(emitBand, QStringLiteral("rliTipoEntrada"), 380, 44, 25, 25);
    Lbl(emitBand, QStringLiteral("rllEntradaSaida"), QString(), 380, 48, 25, 18, 14, tagOutros, true, taCenter);
    Lbl(emitBand, QStringLiteral("rllNumNF1"), QString(), 275, 74, 152, 14, 10, tagOutros, true, taCenter);
    Lbl(emitBand, QStringLiteral("rllSERIE1"), QString(), 275, 88, 152, 12, 8, tagOutros, true, taCenter);
    auto* folha =
        Lbl(emitBand, QStringLiteral("rllPageNumber"), QString(), 275, 101, 152, 12, 8, tagOutros, true, taCenter);
    // Worked out while printing, since neither number is known when the label is created.
    // lastPage_ is still 0 in the first pass and holds the real page count in the second.
    folha->OnPrint = [this](QString& value) { value = PaginaTexto(RLNFe.PageNumber(), lastPage_); };

    Box(emitBand, QStringLiteral("rliChave"), 429, 0, 311, kIssuerBox);
    auto* barras = emitBand->Add<TQRBarcode>(QStringLiteral("rlbCodigoBarras"));
    barras->Kind = TBarcodeKind::Code128C;
    // Fifteen units of quiet zone on each side: readers want ten modules.
    barras->SetBounds(444, 3, 281, 34);
    byName_[barras->Name] = barras;
    Lbl(emitBand, QStringLiteral("rllChaveAcesso"), QStringLiteral("CHAVE DE ACESSO"), 432, 38, 150, 8, 5, tagLegenda);
    auto* chave = Lbl(emitBand, QStringLiteral("rllChave"), QString(), 432, 46, 300, 12, 8, tagOutros, true);
    // The label follows the width of its text; FillKeyBox picks a font size by measuring the
    // formatted key.
    chave->AutoSize = true;
    // The status text sits under the key, clear of the barcode.
    Lbl(emitBand, QStringLiteral("rllXmotivo"), QString(), 429, 59, 311, 22, 14, tagOutros, true, taCenter);
    Lbl(emitBand, QStringLiteral("rllMsgTeste"), QStringLiteral("Consulta de autenticidade no portal nacional da NF-e"),
        429, 82, 311, 10, 7, tagConsulta, false, taCenter);
    Lbl(emitBand, QStringLiteral("rllMsgTeste2"), QStringLiteral("www.nfe.fazenda.gov.br/portal"), 429, 92, 311, 10, 7,
        tagConsulta, false, taCenter);
    Lbl(emitBand, QStringLiteral("rllMsgTeste3"), QStringLiteral("ou no site da Sefaz Autorizadora"), 429, 102, 311, 10,
        7, tagConsulta, false, taCenter);
    // Takes the same area as the three consultation notices above: it spans 82 to 114 and they
    // span 82 to 112. FillKeyBox therefore shows either this barcode or the notices, not both.
    auto* fs = emitBand->Add<TQRBarcode>(QStringLiteral("rlbCodigoBarrasFS"));
    fs->Kind = TBarcodeKind::Code128C;
    fs->SetBounds(444, 82, 281, 32);
    byName_[fs->Name] = fs;

    const double gridTop = kIssuerBox + 2;
    Grid(emitBand, QStringLiteral("rliEmitGrid"), gridTop,
         {{{QStringLiteral("NATUREZA DA OPERAÇÃO"), QStringLiteral("rllNatOperacao"), 429},
           {QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), QStringLiteral("rllDadosVariaveis3"), 311, taCenter}},
          {{QStringLiteral("INSCRIÇÃO ESTADUAL"), QStringLiteral("rllInscricaoEstadual"), 246},
           {QStringLiteral("INSCRIÇÃO ESTADUAL DO SUBST. TRIB."), QStringLiteral("rllInscrEstSubst"), 247},
           {QStringLiteral("CNPJ / CPF"), QStringLiteral("rllCNPJ"), 247, taCenter}}});
    // The protocol caption is the grid's caption of its cell.
    byName_[QStringLiteral("rllDadosVariaveis3_Descricao")] = Element(QStringLiteral("rliEmitGridCap0_1"));
    // Works out the heights of bands and frames in one place from the row height, the title height
    // and the number of volumes. FillTransport repeats the call with the same kinds of argument
    // after adding the volume labels, so both places have to pass matching values.
    const TRowHeights rows = RowHeights(L, int(kTitleHeight), Document->Transp.Vol.Count(), int(kVolumeLabelHeight));
    emitBand->Height = rows.IssuerBand;
    // As a page header this band comes up on each page and serves as the hook for per-page
    // changes. It records the highest page number seen, which becomes the total of the next pass.
    // From page 2 on it switches off the ISSQN and additional data footers and turns the items
    // title into its continuation form. RLNFeBeforePrint undoes these changes when a pass starts.
    emitBand->BeforePrint = [this](bool&) {
        const int page = RLNFe.PageNumber();
        pagesSeen_ = std::max(pagesSeen_, page);
        if (page > 1) {
            Band(QStringLiteral("rlbISSQN"))->Enabled = false;
            Band(QStringLiteral("rlbDadosAdicionais"))->Enabled = false;
            TQRBand* header = Band(QStringLiteral("rlbCabecalhoItens"));
            header->Enabled = ItemCount >= 1;
            Label(QStringLiteral("lblDadosDoProduto"))->Caption =
                QStringLiteral("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS");
        }
    };

    // Adds a title band with its heading in the top ten units. Title bands belong to the first
    // page, which is why the watermark calculation counts them on page 1 and not later.
    auto titled = [&](const QString& name, const QString& title) {
        TQRBand* band = RLNFe.AddBand(rbTitle, name);
        Lbl(band, name + QStringLiteral("Titulo"), title, 0, 0, 400, kTitleHeight, 6, tagTitulo, true);
        return band;
    };
    // Frames start one unit below the heading, at 11. The positions inside the titled bands and
    // the two first-page footers are built on this offset.
    const double frameTop = kTitleHeight + 1;

    TQRBand* dest = titled(QStringLiteral("rlbDestinatario"), QStringLiteral("DESTINATÁRIO / REMETENTE"));
    Grid(dest, QStringLiteral("rliDest"), frameTop,
         {{{QStringLiteral("NOME / RAZÃO SOCIAL"), QStringLiteral("rllDestNome"), 450},
           {QStringLiteral("CNPJ / CPF"), QStringLiteral("rllDestCNPJ"), 140, taCenter},
           {QStringLiteral("DATA DA EMISSÃO"), QStringLiteral("rllEmissao"), 150, taCenter}},
          {{QStringLiteral("ENDEREÇO"), QStringLiteral("rllDestEndereco"), 330},
           {QStringLiteral("BAIRRO / DISTRITO"), QStringLiteral("rllDestBairro"), 170},
           {QStringLiteral("CEP"), QStringLiteral("rllDestCEP"), 90, taCenter},
           {QStringLiteral("DATA SAÍDA / ENTRADA"), QStringLiteral("rllSaida"), 150, taCenter}},
          {{QStringLiteral("MUNICÍPIO"), QStringLiteral("rllDestCidade"), 270},
           {QStringLiteral("FONE / FAX"), QStringLiteral("rllDestFone"), 130},
           {QStringLiteral("UF"), QStringLiteral("rllDestUF"), 30, taCenter},
           {QStringLiteral("INSCRIÇÃO ESTADUAL"), QStringLiteral("rllDestIE"), 160},
           {QStringLiteral("HORA DA SAÍDA"), QStringLiteral("rllHoraSaida"), 150, taCenter}}});
    // Replaces the height Grid gave the frame, so that frame and band both come from RowHeights.
    Element(QStringLiteral("rliDestFrame"))->Height = rows.RecipientFrame;
    dest->Height = rows.RecipientBand;

    // Builds the block for a place of withdrawal or delivery. The text p becomes part of the
    // element names, as in rllEntregaNome, and FillPlace puts the same names together again from
    // its own prefix. Both sides have to use the identical spelling.
    auto place = [&](const QString& band, const QString& title, const QString& p) {
        TQRBand* b = titled(band, title);
        Grid(b, QStringLiteral("rli") + p, frameTop,
             {{{QStringLiteral("NOME / RAZÃO SOCIAL"), QStringLiteral("rll") + p + QStringLiteral("Nome"), 450},
               {QStringLiteral("CNPJ / CPF"), QStringLiteral("rll") + p + QStringLiteral("CNPJ"), 140, taCenter},
               {QStringLiteral("INSCRIÇÃO ESTADUAL"), QStringLiteral("rll") + p + QStringLiteral("IE"), 150}},
              {{QStringLiteral("ENDEREÇO"), QStringLiteral("rll") + p + QStringLiteral("Endereco"), 450},
               {QStringLiteral("BAIRRO / DISTRITO"), QStringLiteral("rll") + p + QStringLiteral("Bairro"), 200},
               {QStringLiteral("CEP"), QStringLiteral("rll") + p + QStringLiteral("CEP"), 90, taCenter}},
              {{QStringLiteral("MUNICÍPIO"), QStringLiteral("rll") + p + QStringLiteral("Cidade"), 450},
               {QStringLiteral("UF"), QStringLiteral("rll") + p + QStringLiteral("UF"), 60, taCenter},
               {QStringLiteral("TELEFONE / FAX"), QStringLiteral("rll") + p + QStringLiteral("Fone"), 230}}});
        b->Height = rows.RecipientBand;
    };
    place(QStringLiteral("rlbRetirada"), QStringLiteral("INFORMAÇÕES DO LOCAL DE RETIRADA"),
          QStringLiteral("Retirada"));
    place(QStringLiteral("rlbEntrega"), QStringLiteral("INFORMAÇÕES DO LOCAL DE ENTREGA"), QStringLiteral("Entrega"));

    // Invoice: a grey caption row and one value row.
    TQRBand* fatReal = titled(QStringLiteral("rlbFaturaReal"), QStringLiteral("FATURA"));
    auto* fundo = Box(fatReal, QStringLiteral("rliFaturaFundo"), 0, frameTop, kWidth, 9);
    fundo->BrushColor = kGrey;
    fundo->BrushStyle = Qt::SolidPattern;
    Box(fatReal, QStringLiteral("rliFatura"), 0, frameTop, kWidth, rows.InvoiceFrame);
    Lbl(fatReal, QStringLiteral("rllFatPagamentoCap"), QStringLiteral("PAGAMENTO"), 3, frameTop + 1, 250, 8, 5,
        tagLegenda);
    // Left edges of the four invoice columns, matched by index with the captions and value names
    // below. FillInvoice keeps the same order of names.
    const int fatLefts[] = {264, 439, 541, 652};
    const QString fatCaps[] = {QStringLiteral("NÚMERO"), QStringLiteral("VALOR ORIGINAL"),
                               QStringLiteral("VALOR DESCONTO"), QStringLiteral("VALOR LÍQUIDO")};
    const QString fatVals[] = {QStringLiteral("rllFaturaNumero"), QStringLiteral("rllFaturaValorOriginal"),
                               QStringLiteral("rllFaturaValorDesconto"), QStringLiteral("rllFaturaValorLiquido")};
    for (int i = 0; i < 4; ++i) {
        Lbl(fatReal, fatVals[i] + QStringLiteral("Cap"), fatCaps[i], fatLefts[i], frameTop + 1, 95, 8, 5, tagLegenda);
        // The invoice number is left-aligned as text and the three amounts are right-aligned, so
        // their decimals line up.
        Lbl(fatReal, fatVals[i], QString(), fatLefts[i], frameTop + rows.InvoiceFrame - kValueHeight, 95,
            kValueHeight - 1, 8, tagValor, false, i == 0 ? taLeftJustify : taRightJustify);
    }
    Lbl(fatReal, QStringLiteral("rllFatPagamento"), QString(), 3, frameTop + rows.InvoiceFrame - kValueHeight, 250,
        kValueHeight - 1, 8, tagValor);
    fatReal->Height = rows.InvoiceBand;

    // Duplicates: 60 slots, four a row.
    TQRBand* fat = titled(QStringLiteral("rlbFatura"), QStringLiteral("DUPLICATAS"));
    auto* dupFundo = Box(fat, QStringLiteral("rliFatFundo"), 0, frameTop, kWidth, 9);
    dupFundo->BrushColor = kGrey;
    dupFundo->BrushStyle = Qt::SolidPattern;
    Box(fat, QStringLiteral("rliFatura1"), 0, frameTop, kWidth, 27);
    // Four groups of 185 units fill the 740 wide band. The dividers start with the height of a
    // single row of slots, and FillDuplicates lengthens them together with the frame.
    for (int g = 0; g < 4; ++g) {
        const double x = g * 185;
        if (g > 0) Line(fat, QStringLiteral("rliFatDiv%1").arg(g), qrsVertLine, x, frameTop, 0, 27);
        Lbl(fat, QStringLiteral("rllFatCapNum%1").arg(g), QStringLiteral("Nº DUPLICATA"), x + 3, frameTop + 1, 60, 8, 5,
            tagLegenda);
        Lbl(fat, QStringLiteral("rllFatCapVenc%1").arg(g), QStringLiteral("VENC."), x + 70, frameTop + 1, 50, 8, 5,
            tagLegenda);
        Lbl(fat, QStringLiteral("rllFatCapValor%1").arg(g), QStringLiteral("VALOR"), x + 125, frameTop + 1, 55, 8, 5,
            tagLegenda, false, taRightJustify);
    }
    for (int slot = 1; slot <= kDuplicateSlots; ++slot) {
        // Slots count from 1, row and column from 0. Slot 6 lands in row 1, column 1, so x is 185
        // and y is 11 + 11 + 13 = 35.
        const int row = (slot - 1) / 4, col = (slot - 1) % 4;
        const double x = col * 185, y = frameTop + 11 + row * 13;
        Lbl(fat, QStringLiteral("rllFatNum%1").arg(slot), QString(), x + 3, y, 65, 12, 7, tagOutros);
        Lbl(fat, QStringLiteral("rllFatData%1").arg(slot), QString(), x + 70, y, 55, 12, 7, tagOutros);
        Lbl(fat, QStringLiteral("rllFatValor%1").arg(slot), QString(), x + 125, y, 55, 12, 7, tagOutros, false,
            taRightJustify);
    }

    // Tax totals.
    TQRBand* imp = titled(QStringLiteral("rlbImposto"), QStringLiteral("CÁLCULO DO IMPOSTO"));
    Box(imp, QStringLiteral("rliCalculoImposto"), 0, frameTop, kWidth, rows.TaxFrame);
    Line(imp, QStringLiteral("rliImpH"), qrsHorLine, 0, frameTop + L, kWidth, 0);
    const QString capsRow1[] = {
        QStringLiteral("BASE DE CÁLCULO DO ICMS"),   QStringLiteral("VALOR DO ICMS"),
        QStringLiteral("BASE CÁLC. ICMS SUBST."),    QStringLiteral("VALOR DO ICMS SUBST."),
        QStringLiteral("VALOR APROX. DOS TRIBUTOS"), QStringLiteral("VALOR TOTAL DOS PRODUTOS")};
    const QString valsRow1[] = {QStringLiteral("rllBaseICMS"),      QStringLiteral("rllValorICMS"),
                                QStringLiteral("rllBaseICMSST"),    QStringLiteral("rllValorICMSST"),
                                QStringLiteral("rllTotalTributos"), QStringLiteral("rllValorProdutos")};
    // Row 1 is created at the left edge, with provisional widths. FillTaxTotals moves each
    // caption, value and divider into place, because the columns depend on whether the approximate
    // taxes are shown. The first column has no divider.
    for (int i = 0; i < 6; ++i) {
        if (i > 0) Line(imp, QStringLiteral("rliImpDiv1_%1").arg(i), qrsVertLine, 0, frameTop, 0, L);
        Lbl(imp, valsRow1[i] + QStringLiteral("Cap"), capsRow1[i], 0, frameTop + 1, 100, 8, 5, tagLegenda);
        Lbl(imp, valsRow1[i], QString(), 0, frameTop + L - kValueHeight, 100, kValueHeight - 1, 8, tagValor, false,
            taRightJustify);
    }
    const QString capsRow2[] = {QStringLiteral("VALOR DO FRETE"), QStringLiteral("VALOR DO SEGURO"),
                                QStringLiteral("DESCONTO"),       QStringLiteral("OUTRAS DESP. ACESS."),
                                QStringLiteral("VALOR DO IPI"),   QStringLiteral("VALOR TOTAL DA NOTA")};
    const QString valsRow2[] = {QStringLiteral("rllValorFrete"), QStringLiteral("rllValorSeguro"),
                                QStringLiteral("rllDescontos"),  QStringLiteral("rllAcessorias"),
                                QStringLiteral("rllValorIPI"),   QStringLiteral("rllValorTotal")};
    // Grey background of the note's total. It starts at 617, the left edge of the sixth column (5
    // * 123.4), and ends at 739, inside the frame.
    auto* totalFundo =
        Box(imp, QStringLiteral("rliValorTotalFundo"), 617, frameTop + L + 1, 122, rows.TaxTotalBackground);
    totalFundo->BrushColor = kGrey;
    totalFundo->BrushStyle = Qt::SolidPattern;
    totalFundo->PenWidth = 0;
    for (int i = 0; i < 6; ++i) {
        // Row 2 has six equal columns whatever the document holds, so its places are final here,
        // unlike those of row 1.
        const double x = i * 123.4;
        if (i > 0) Line(imp, QStringLiteral("rliImpDiv2_%1").arg(i), qrsVertLine, x, frameTop + L, 0, L);
        Lbl(imp, valsRow2[i] + QStringLiteral("Cap"), capsRow2[i], x + 3, frameTop + L + 1, 115, 8, 5, tagLegenda);
        Lbl(imp, valsRow2[i], QString(), x + 7, frameTop + 2 * L - kValueHeight, 113, kValueHeight - 1, 8, tagValor,
            false, taRightJustify);
    }
    imp->Height = rows.TaxBand;

    // Transport.
    TQRBand* transp = titled(QStringLiteral("rlbTransp"), QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"));
    // The third row holds the first volume. FillTransport copies its labels downwards for further
    // volumes and lengthens the dividers rliTranspV2_1 to rliTranspV2_5 that this grid creates.
    Grid(transp, QStringLiteral("rliTransp"), frameTop,
         {{{QStringLiteral("RAZÃO SOCIAL"), QStringLiteral("rllTransNome"), 250},
           {QStringLiteral("FRETE POR CONTA"), QStringLiteral("rllTransModFrete"), 100},
           {QStringLiteral("CÓDIGO ANTT"), QStringLiteral("rllTransCodigoANTT"), 90},
           {QStringLiteral("PLACA DO VEÍCULO"), QStringLiteral("rllTransPlaca"), 80},
           {QStringLiteral("UF"), QStringLiteral("rllTransUFPlaca"), 30, taCenter},
           {QStringLiteral("CNPJ / CPF"), QStringLiteral("rllTransCNPJ"), 190, taCenter}},
          {{QStringLiteral("ENDEREÇO"), QStringLiteral("rllTransEndereco"), 350},
           {QStringLiteral("MUNICÍPIO"), QStringLiteral("rllTransCidade"), 170},
           {QStringLiteral("UF"), QStringLiteral("rllTransUF"), 30, taCenter},
           {QStringLiteral("INSCRIÇÃO ESTADUAL"), QStringLiteral("rllTransIE"), 190}},
          {{QStringLiteral("QUANTIDADE"), QStringLiteral("rllTransQTDE"), 90, taRightJustify},
           {QStringLiteral("ESPÉCIE"), QStringLiteral("rllTransEspecie"), 130},
           {QStringLiteral("MARCA"), QStringLiteral("rllTransMarca"), 130},
           {QStringLiteral("NUMERAÇÃO"), QStringLiteral("rllTransNumeracao"), 130},
           {QStringLiteral("PESO BRUTO"), QStringLiteral("rllTransPesoBruto"), 130, taRightJustify},
           {QStringLiteral("PESO LÍQUIDO"), QStringLiteral("rllTransPesoLiq"), 130, taRightJustify}}});
    transp->Height = rows.TransportBand;

    // Cancelled or denied banner, contingency notice.
    TQRBand* banner = RLNFe.AddBand(rbColumnHeader, QStringLiteral("rlbCanceladaDenegada"));
    banner->Height = 26;
    auto* bannerBox = Box(banner, QStringLiteral("rliCanceladaDenegada"), 0, 2, kWidth, 22);
    bannerBox->BrushColor = kGrey;
    bannerBox->BrushStyle = Qt::SolidPattern;
    Lbl(banner, QStringLiteral("rllCanceladaDenegada"), QString(), 0, 5, kWidth, 18, 12, tagOutros, true, taCenter);
    TQRBand* aviso = RLNFe.AddBand(rbColumnHeader, QStringLiteral("rlbAvisoContingencia"));
    aviso->Height = 34;
    auto* avisoLabel =
        Lbl(aviso, QStringLiteral("rllAvisoContingencia"), QString(), 0, 2, kWidth, 18, 12, tagOutros, true, taCenter);
    avisoLabel->Font.Color = QColor(0x80, 0x80, 0x80);
    Lbl(aviso, QStringLiteral("rllContingencia"), QString(), 0, 21, kWidth, 11, 7, tagOutros, false, taCenter);

    // Items header.
    TQRBand* cab = RLNFe.AddBand(rbColumnHeader, QStringLiteral("rlbCabecalhoItens"));
    cab->Height = 31;
    Lbl(cab, QStringLiteral("lblDadosDoProduto"), QStringLiteral("DADOS DO PRODUTO / SERVIÇOS"), 0, 0, 400,
        kTitleHeight, 6, tagTitulo, true);
    auto* cabFundo = Box(cab, QStringLiteral("rliCabecalhoItens"), 0, 11, kWidth, 19);
    cabFundo->BrushColor = kGrey;
    cabFundo->BrushStyle = Qt::SolidPattern;
    auto* marca = cab->Add<TMarcaDagua>(QStringLiteral("rliMarcaDagua1"));
    marca->SetBounds((kWidth - 327) / 2, 60, 327, 234);
    marca->Center = true;
    marca->Stretch = false;
    byName_[marca->Name] = marca;
    // Runs on each page that prints the items header and sets the picture's Top relative to that
    // band.
    cab->BeforePrint = [this, marca](bool&) {
        // Page 1: centred between the items header and the additional data; later pages: 300
        // from the page's top. The picture prints with the header, so its place is relative to it.
        const bool first = RLNFe.PageNumber() == 1;
        // Finds where the items header starts by adding the heights of the enabled bands before it
        // to the top margin. Title bands count on page 1, while the stubs and the cutting line are
        // left out on later pages, where they do not print.
        double headerTop = RLNFe.MMToUnits(RLNFe.TopMargin);
        for (const auto& band : RLNFe.Bands()) {
            if (band->Name == QStringLiteral("rlbCabecalhoItens")) break;
            const bool above = band->BandType == rbPageHeader || band->BandType == rbColumnHeader ||
                               (first && band->BandType == rbTitle);
            // The prefix rlbRecibo covers both kinds of stub. A stub placed in the footer is
            // already excluded because its band type is not a header.
            const bool pageOneOnly =
                band->Name.startsWith(QStringLiteral("rlbRecibo")) || band->Name == QStringLiteral("rlbDivisaoRecibo");
            if (band->Enabled && above && (first || !pageOneOnly)) headerTop += band->Height;
        }
        if (first) {
            double footers = 0;
            // Footers stand at the bottom of the page, so their heights are taken from the page
            // height to find where the item area ends.
            for (const auto& band : RLNFe.Bands())
                if (band->Enabled && band->BandType == rbPageFooter) footers += band->Height;
            const double dadosTop = RLNFe.PageHeightUnits() - RLNFe.MMToUnits(RLNFe.BottomMargin) - footers;
            // Half the free height minus half the picture. With the header at 500, the footers at
            // 900 and a picture 234 high, Top is 200 - 117 = 83 below the header's top.
            marca->Top = int(dadosTop - headerTop) / 2 - int(marca->Height) / 2;
        } else {
            // Turns the page position into one relative to the band: with the header at 250, Top
            // becomes 50.
            marca->Top = 300 - headerTop;
        }
    };

    // Item rows and their additional-information row.
    TQRBand* itens = RLNFe.AddBand(rbDetail, QStringLiteral("rlbItens"));
    itens->Height = 12;
    // Background of a highlighted row, created before SetupItems adds the cells. It is not
    // transparent, so its colour fills the row. FillItemRow switches it on or off and gives it the
    // row's height.
    auto* fundoItem = Lbl(itens, QStringLiteral("FundoItem"), QString(), 0, 0, kWidth, 12, 6, tagItem);
    fundoItem->Enabled = false;
    fundoItem->Transparent = false;
    // Called through the lambda so that the override of a derived layout fills the row.
    // CurrentItem has already been set by OnNeedData.
    itens->BeforePrint = [this](bool&) { FillItemRow(); };
    itens->AfterPrint = [](bool) {};
    // Child band of the item row, for the text printed under the item. Its font stays as set here,
    // because ApplyFonts leaves this band out.
    TQRBand* infAd = itens->AddChild(QStringLiteral("RLBandInfAd"));
    infAd->Height = 14;
    auto* memoInfAd = Memo(infAd, QStringLiteral("RLMemoInfAd"), 2, 1, 736, 12, 6, tagItem);
    memoInfAd->Font.Name = QStringLiteral("Arial");
    memoInfAd->AutoStretch = true;
    Line(infAd, QStringLiteral("LinhaInfAdEsquerda"), qrsVertLine, 0, 0, 0, 14);
    Line(infAd, QStringLiteral("LinhaInfAdDireita"), qrsVertLine, 739, 0, 0, 14);
    Line(infAd, QStringLiteral("LinhaInfAdInferior"), qrsHorLine, 0, 13, kWidth, 0);
    infAd->BeforePrint = [this](bool& print) {
        auto* memo = static_cast<TQRMemo*>(Element(QStringLiteral("RLMemoInfAd")));
        const QString text = ItemAdditionalInfoText(Document->Det[CurrentItem].infAdProd);
        // Prints only for an item that has text and only when the setting asks for a separate row.
        // Returning early leaves the sizes of the previous item in place, which does no harm as
        // the band is not printed.
        print = !text.isEmpty() && Danfe->ExibeInforAdicProduto == infSeparadamente;
        if (!print) return;
        memo->Lines = text.split(QStringLiteral("\r\n"));
        // The row is at least 14 high and otherwise as high as the wrapped text plus its top
        // offset and two units. Text 20 high gives 1 + 20 + 2 = 23, with side lines of 23 and the
        // bottom line at 22. Setting the height for each item also shrinks the row again after a
        // long text.
        const double h = std::max(14.0, memo->Top + QRTextHeight(memo->Font, text, memo->Width) + 2);
        for (const char* n : {"LinhaInfAdEsquerda", "LinhaInfAdDireita"})
            static_cast<TQRShape*>(Element(QString::fromLatin1(n)))->Height = h;
        Element(QStringLiteral("LinhaInfAdInferior"))->Top = h - 1;
        Band(QStringLiteral("RLBandInfAd"))->Height = h;
    };

    // Continuation of the additional information.
    TQRBand* cont = RLNFe.AddBand(rbSummary, QStringLiteral("rlbContinuacaoInformacoesComplementares"));
    cont->Height = 30;
    Lbl(cont, QStringLiteral("RLLabel16"), QStringLiteral("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES"), 3, 1, 400, 8,
        5, tagLegenda);
    Line(cont, QStringLiteral("LinhaDCSuperior"), qrsHorLine, 0, 10, kWidth, 0);
    auto* contMemo = Memo(cont, QStringLiteral("rlmContinuacaoDadosAdicionais"), 4, 12, 673, 12, 7, tagMemo);
    contMemo->AutoStretch = true;
    Line(cont, QStringLiteral("LinhaDCInferior"), qrsHorLine, 0, 26, kWidth, 0);
    Line(cont, QStringLiteral("LinhaDCEsquerda"), qrsVertLine, 0, 10, 0, 17);
    Line(cont, QStringLiteral("LinhaDCDireita"), qrsVertLine, 739, 10, 0, 17);
    // Decided when the band is about to print, since the page is not known earlier. If the items
    // end on page 1 and the setting forbids the continuation there, the text starts a new page; on
    // a later page it follows the items directly.
    cont->BeforePrint = [this](bool&) {
        Band(QStringLiteral("rlbContinuacaoInformacoesComplementares"))->ForceNewPage =
            !Danfe->ImprimeContinuacaoDadosAdicionaisPrimeiraPagina && RLNFe.PageNumber() == 1;
    };

    // ISSQN and additional data: page footers of the first page only.
    TQRBand* issqn = RLNFe.AddBand(rbPageFooter, QStringLiteral("rlbISSQN"));
    Lbl(issqn, QStringLiteral("rlbISSQNTitulo"), QStringLiteral("CÁLCULO DO ISSQN"), 0, 0, 400, kTitleHeight, 6,
        tagTitulo, true);
    Grid(issqn, QStringLiteral("rliISSQN"), frameTop,
         {{{QStringLiteral("INSCRIÇÃO MUNICIPAL"), QStringLiteral("rllISSQNInscricao"), 185},
           {QStringLiteral("VALOR TOTAL DOS SERVIÇOS"), QStringLiteral("rllISSQNValorServicos"), 185, taRightJustify},
           {QStringLiteral("BASE DE CÁLCULO DO ISSQN"), QStringLiteral("rllISSQNBaseCalculo"), 185, taRightJustify},
           {QStringLiteral("VALOR DO ISSQN"), QStringLiteral("rllISSQNValorISSQN"), 185, taRightJustify}}});
    // Heading offset, one row, its closing line and two units of space below.
    issqn->Height = frameTop + L + 1 + 2;

    TQRBand* dados = RLNFe.AddBand(rbPageFooter, QStringLiteral("rlbDadosAdicionais"));
    // The height available to the two memos sets the whole band. With 100, the frame runs from 11
    // to 127, the user and system texts stand at 129 and the band is 149 high.
    const double memoAd = AdditionalMemoHeight;
    dados->Height = memoAd + 49;
    // A fixed height keeps the footer from growing into the item area. SplitAdditional lifts this
    // when the setting allows the block to expand.
    dados->MayStretch = false;
    Lbl(dados, QStringLiteral("rllDadosAdicionais"), QStringLiteral("DADOS ADICIONAIS"), 0, 0, 400, kTitleHeight, 6,
        tagTitulo, true);
    Box(dados, QStringLiteral("rliDadosAdicionais"), 0, frameTop, kWidth, memoAd + 16);
    Line(dados, QStringLiteral("rliDadosAdicionaisDiv"), qrsVertLine, 468, frameTop, 0, memoAd + 16);
    Lbl(dados, QStringLiteral("rllInfCompl"), QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), 3, frameTop + 1, 200, 8, 5,
        tagLegenda);
    Lbl(dados, QStringLiteral("rllReservado"), QStringLiteral("RESERVADO AO FISCO"), 471, frameTop + 1, 200, 8, 5,
        tagLegenda);
    Memo(dados, QStringLiteral("rlmDadosAdicionais"), 5, frameTop + 10, 458, memoAd, 7, tagMemo);
    Memo(dados, QStringLiteral("rlmDadosFisco"), 473, frameTop + 10, 261, memoAd, 7, tagMemo);
    // Lies across both columns of the additional data and is enabled for documents of the test
    // environment alone.
    Lbl(dados, QStringLiteral("rllHomologacao"), QString(), 0, 70, kWidth, 22, 14, tagOutros, true, taCenter);
    Lbl(dados, QStringLiteral("rllUsuario"), QString(), 0, frameTop + memoAd + 18, 370, 10, 6, tagOutros);
    Lbl(dados, QStringLiteral("rllSistema"), QString(), 370, frameTop + memoAd + 18, 370, 10, 6, tagOutros, false,
        taRightJustify);

    if (rodape) stubs = addStubBands(rbPageFooter);
    // After the first page the stub, the cutting line, the ISSQN and the additional data are done:
    // each leaves the following pages' footer space free.
    for (TQRBand* b : {issqn, dados}) b->AfterPrint = [b](bool) { b->Enabled = false; };
    if (rodape) {
        // The cutting line comes first below the additional data, then the stub.
        std::swap(stubs[0], stubs[2]);
        for (TQRBand* b : stubs) b->AfterPrint = [b](bool) { b->Enabled = false; };
    }
}

// Runs at the start of each pass. The layout is built during the first one, because the document
// and the settings are needed for it and a second build would duplicate the bands. The rest puts
// back what printing changed: counters, switched-off bands and the items heading.
void TfrlDANFeRLRetrato::RLNFeBeforePrint(bool&)
{
    if (!initialized_) {
        InitializeLayout();
        initialized_ = true;
    }
    // Every pass starts over: items, page count, the footers of the first page.
    nextItem_ = 0;
    CurrentItem = 0;
    // The page count of the finished pass has to be saved before the counter is cleared. Three
    // pages seen in the first pass make the second print "n/3"; in the first pass the total is
    // still 0.
    lastPage_ = pagesSeen_;
    pagesSeen_ = 0;
    // Taken from the value FillIssqn worked out, not from the band itself, which has been switched
    // off after page 1 of the previous pass.
    Band(QStringLiteral("rlbISSQN"))->Enabled = issqnVisible_;
    Band(QStringLiteral("rlbDadosAdicionais"))->Enabled = true;
    // Of the two stub bands one is enabled and the other is not, so a single stub takes up room.
    const bool barra = Danfe->PosCanhotoLayout == prlBarra;
    Band(QStringLiteral("rlbReciboHeader"))->Enabled = !barra;
    Band(QStringLiteral("rlbReciboHeaderBarra"))->Enabled = barra;
    Band(QStringLiteral("rlbDivisaoRecibo"))->Enabled = true;
    Band(QStringLiteral("rlbCabecalhoItens"))->Enabled = true;
    Label(QStringLiteral("lblDadosDoProduto"))->Caption = QStringLiteral("DADOS DO PRODUTO / SERVIÇOS");
    RLNFe.ReportTitle = rvd::OnlyNumber(Document->infNFe.ID);
    // Stacks the block vertically: logo from 16 to 58, name from 58 and address from 80. As it
    // comes after InitializeLayout, it replaces the places chosen there, including the ones for a
    // missing logo. FillIssuer does not move the address in this mode.
    if (Danfe->LogoemCima) {
        Element(QStringLiteral("rliLogo"))->SetBounds(16 - 8, 16, 258, 42);
        Element(QStringLiteral("rlmEmitente"))->SetBounds(8, 58, 255, 28);
        Element(QStringLiteral("rlmEndereco"))->SetBounds(8, 80, 255, 25);
    }
}

// Builds, arranges and fills the page once, in a fixed order. The elements must exist before they
// are looked up, the status texts are needed by FillKeyBox, fonts must be final before text is
// measured, and LayoutReceiptStub comes near the end because it copies texts filled by earlier
// steps. Several steps are virtual, so a derived layout can replace them while the order stays.
void TfrlDANFeRLRetrato::InitializeLayout()
{
    TDFeReportFortes::ApplyMargins(RLNFe, *Danfe);
    BuildBands();
    const nfe::TNFe& nfe = *Document;
    Band(QStringLiteral("rlbCanceladaDenegada"))->Enabled = false;

    // Logo; without one the address takes the name's width.
    auto* logo = static_cast<TQRImage*>(Element(QStringLiteral("rliLogo")));
    // The result is kept, because the logo may fill the whole issuer box further down only if it
    // really loaded.
    const bool temLogo = TDFeReportFortes::LoadLogo(*logo, Danfe->Logo);
    if (!temLogo) {
        Element(QStringLiteral("rlmEndereco"))->Left = Element(QStringLiteral("rlmEmitente"))->Left;
        Element(QStringLiteral("rlmEndereco"))->Width = Element(QStringLiteral("rlmEmitente"))->Width;
        logo->Enabled = false;
    }
    auto* marca = static_cast<TQRImage*>(Element(QStringLiteral("rliMarcaDagua1")));
    const QString marcaArquivo =
        win::IsWindowsPath(Danfe->MarcadAgua) ? win::MapPath(Danfe->MarcadAgua) : Danfe->MarcadAgua;
    // Checked from left to right: a path was given, it names an existing file, and the picture
    // loads. A failure at any point hides the watermark and the print goes on without it.
    marca->Enabled = !marcaArquivo.isEmpty() && QFileInfo(marcaArquivo).isFile() && marca->LoadFromFile(marcaArquivo);

    // Stub summary.
    auto* resumo = Label(QStringLiteral("rllResumo"));
    resumo->Enabled = Danfe->ExibeResumoCanhoto;
    // A configured text wins over the built one, which joins issue date, recipient and total.
    // LayoutReceiptStub copies this caption into the bar stub, so it has to be set before that
    // step.
    if (Danfe->ExibeResumoCanhoto)
        resumo->Caption = !Danfe->TextoResumoCanhoto.isEmpty()
                              ? Danfe->TextoResumoCanhoto
                              : QStringLiteral("EMISSÃO: ") + Data(nfe.Ide.dEmi) + QStringLiteral("  -  ") +
                                    QStringLiteral("DEST. / REM.: ") + nfe.Dest.xNome + QStringLiteral("  -  ") +
                                    QStringLiteral("VALOR TOTAL: R$ ") + Money(nfe.Total.ICMSTot.vNF);
    // Without the summary the dividing line moves up from 25 to 15. The vertical line then becomes
    // 50 - 15 = 35 long, which keeps its foot on the frame's bottom line, and the two captions
    // stay three units below the dividing line.
    const double divisao = Danfe->ExibeResumoCanhoto ? 25 : 15;
    Element(QStringLiteral("rliCanhoto1"))->Top = divisao;
    Element(QStringLiteral("rliCanhoto2"))->Top = divisao;
    Element(QStringLiteral("rliCanhoto2"))->Height = 50 - divisao;
    Element(QStringLiteral("rllDataRecebimento"))->Top = divisao + 3;
    Element(QStringLiteral("rllIdentificacao"))->Top = divisao + 3;

    // Footer texts and homologation.
    auto* sistema = Label(QStringLiteral("rllSistema"));
    sistema->Caption = Danfe->Sistema;
    sistema->Enabled = !Danfe->Sistema.isEmpty();
    auto* usuario = Label(QStringLiteral("rllUsuario"));
    usuario->Caption = QStringLiteral("DATA / HORA DA IMPRESSÃO: ") +
                       rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), rtl::Now()) + QStringLiteral(" - ") +
                       Danfe->Usuario;
    // Without a user the whole line is hidden, including the print date.
    usuario->Enabled = !Danfe->Usuario.isEmpty();
    auto* homologacao = Label(QStringLiteral("rllHomologacao"));
    homologacao->Caption = QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL");
    homologacao->Enabled = nfe.Ide.tpAmb == taHomologacao;

    // Status texts.
    const bool contingencia = nfe.Ide.tpEmis == teContingencia || nfe.Ide.tpEmis == teFSDA;
    status_ = StatusTexts(nfe, Danfe->Cancelada, Danfe->Protocolo,
                          contingencia ? TRvdNFe::GerarChaveContingencia(nfe) : QString());
    Band(QStringLiteral("rlbCanceladaDenegada"))->Enabled = !status_.Banner.isEmpty();
    Label(QStringLiteral("rllCanceladaDenegada"))->Caption = status_.Banner;

    // Comes before ApplyFonts so that the column captions get the font rules. The row cells it
    // creates keep their own font, as ApplyFonts skips their band.
    SetupItems();

    // Switches off frames, captions and the issuer's block while the document's values stay. It
    // comes after the logo has loaded and after the summary was enabled, so neither step turns its
    // element on again. Names that do not exist are passed over.
    if (Danfe->FormularioContinuo) {
        for (const char* n : {"rllRecebemosDe",
                              "rllResumo",
                              "rllDataRecebimento",
                              "rllIdentificacao",
                              "rllNFe",
                              "rliCanhoto",
                              "rliCanhoto1",
                              "rliCanhoto2",
                              "rliCanhoto3",
                              "rliDivisao",
                              "rliTipoEntrada",
                              "rllDANFE",
                              "rllDocumento1",
                              "rllDocumento2",
                              "rllTipoEntrada",
                              "rllTipoSaida",
                              "rllIdentificacao2",
                              "rliLogo",
                              "rlmEmitente",
                              "rlmEndereco",
                              "rliEmitente",
                              "rllChaveAcesso",
                              "rliChave"})
            if (auto* e = Element(QString::fromLatin1(n))) e->Enabled = false;
    }
    // Only a logo that loaded takes the issuer's box: without one its name and address stay.
    if (Danfe->ExpandeLogoMarca && temLogo) {
        Element(QStringLiteral("rlmEmitente"))->Enabled = false;
        Element(QStringLiteral("rlmEndereco"))->Enabled = false;
        // Fills most of the 273 by 117 box, below the small caption at its top. Stretching is
        // needed here because the picture would otherwise keep its own size.
        logo->SetBounds(2, 14, 268, 101);
        logo->Stretch = true;
    }

    // Fonts: the issuer name's size, the family rules, then the address size.
    static_cast<TQRMemo*>(Element(QStringLiteral("rlmEmitente")))->Font.Size = Danfe->Fonte().TamanhoFonteRazaoSocial;
    ApplyFonts();
    // Set after the font rules so that the configured address size has the last word. Zero or a
    // negative size falls back to 7.
    static_cast<TQRMemo*>(Element(QStringLiteral("rlmEndereco")))->Font.Size =
        Danfe->Fonte().TamanhoFonteEndereco > 0 ? Danfe->Fonte().TamanhoFonteEndereco : 7;

    // Fill steps.
    FillKeyBox();
    FillIssuer();
    FillRecipient();
    FillTaxTotals();
    FillIssqn();
    FillTransport();
    FillPlace(QStringLiteral("Entrega"), nfe.Entrega);
    FillPlace(QStringLiteral("Retirada"), nfe.Retirada);
    // The street decides whether a place was given: without it the block is not printed and takes
    // no room on the page.
    Band(QStringLiteral("rlbEntrega"))->Enabled = !nfe.Entrega.xLgr.isEmpty();
    Band(QStringLiteral("rlbRetirada"))->Enabled = !nfe.Retirada.xLgr.isEmpty();
    FillInvoice();
    FillDuplicates();
    // Overrides captions that SetupItems created, so it has to come later. The texts depend on
    // both the settings and the document.
    const THeaderCaptions captions = SetItemHeaderCaptions(*Danfe, nfe);
    Label(QStringLiteral("rllCabCST"))->Caption = captions.Cst;
    Label(QStringLiteral("rllCabDescontoSup"))->Caption = captions.DiscountUpper;
    // A replacement for the lower caption means a two-line heading: the upper line is switched on
    // even if the column was laid out with one line, and the lower one moves to 21, the height of
    // the other second lines. An empty text leaves the headings as SetupItems made them.
    if (!captions.TotalLower.isEmpty()) {
        Label(QStringLiteral("rllCabTotalSup"))->Enabled = true;
        Label(QStringLiteral("rllCabTotalInf"))->Caption = captions.TotalLower;
        Label(QStringLiteral("rllCabTotalInf"))->Top = 21;
        Label(QStringLiteral("rllCabDescontoInf"))->Caption = captions.DiscountLower;
    }
    // Needs the final font of the additional data memo, because it measures how much text fits.
    SplitAdditional();
    // Copies the key, the number, the series, the summary and the receipt text, so the steps that
    // fill them have to be finished.
    LayoutReceiptStub();
    ItemCount = nfe.Det.Count();
}

// Runs the font rules over labels and memos, choosing by their tag. The item row and its
// information row are left out and keep their Arial. The vertical shift is added to the current
// position, so the method is meant to run once per layout.
void TfrlDANFeRLRetrato::ApplyFonts()
{
    const TFonte& fonte = Danfe->Fonte();
    for (const auto& band : RLNFe.Bands()) {
        if (band->Name == QStringLiteral("rlbItens") || band->Name == QStringLiteral("RLBandInfAd")) continue;
        for (const auto& control : band->Controls()) {
            auto* label = dynamic_cast<TQRCustomLabel*>(control.get());
            // Lines, boxes, pictures and barcodes carry no font and are passed over.
            if (!label) continue;
            const int tag = Tag(label);
            const TFontRuleResult r = ApplyFontRule(label->Font, tag, fonte);
            label->Font = r.Font;
            label->Top += r.TopDelta;
            // Memos with the same tag, such as the address, are not resized: their box is an area
            // for several lines and not a single line of text.
            if (tag == tagValor && dynamic_cast<TQRLabel*>(label)) {
                // Re-measured at the new font, on the same bottom line.
                const double bottom = label->Top + label->Height;
                // "Ag" has both an ascender and a descender, so it gives the full line height, and
                // the large width rules out a line break. A value at 20 with height 11 ends at 31;
                // if the new font needs 13, its top moves to 18 and the bottom line stays.
                label->Height = QRTextHeight(label->Font, QStringLiteral("Ag"), 10000);
                label->Top = bottom - label->Height;
                label->Width = ValueFieldWidth(label->Width, label->Alignment == taLeftJustify, PdfWidthCorrection);
            }
        }
    }
    // Courier New is a fixed-pitch font and runs wider than the other families, so the number and
    // the access key get smaller sizes to stay inside their boxes. The number also moves down by
    // one.
    if (fonte.Nome == nfCourierNew) {
        auto* numero = Label(QStringLiteral("rllNumNF1"));
        numero->Font.Size -= 3;
        numero->Top += 1;
        Label(QStringLiteral("rllChave"))->Font.Size -= 1;
    }
}

// Fills the key box, the number and series, the dates and the status fields. It uses status_,
// which InitializeLayout must have set before.
void TfrlDANFeRLRetrato::FillKeyBox()
{
    const nfe::TNFe& nfe = *Document;
    // The document's identifier can hold letters besides the key, and the numeric barcode needs
    // digits alone. The printed key is formatted from the same digits.
    const QString digits = rvd::OnlyNumber(nfe.infNFe.ID);
    auto* chave = Label(QStringLiteral("rllChave"));
    chave->Caption = FormatAccessKey(digits);
    // Offset of the text from the key box's left edge, which is at 429; with the label at 432 it
    // is 3.
    const double left = chave->Left - 429;
    // The callback measures the formatted key at a trial size, and KeyFontSize uses it to choose
    // the size. It works on a copy of the font, so the label keeps its size until the result is
    // assigned.
    chave->Font.Size = KeyFontSize(chave->Font.Size, left, [&](double size) {
        TQRFont f = chave->Font;
        f.Size = size;
        return QRTextLineWidth(f, chave->Caption);
    });
    auto* barras = static_cast<TQRBarcode*>(Element(QStringLiteral("rlbCodigoBarras")));
    barras->Text = digits;
    barras->Enabled = true;
    SetValue(QStringLiteral("rllNumNF0"), NumeroTexto(nfe.Ide.nNF));
    SetValue(QStringLiteral("rllNumNF1"), NumeroTexto(nfe.Ide.nNF));
    SetValue(QStringLiteral("rllSERIE0"), SerieTexto(nfe.Ide.serie));
    SetValue(QStringLiteral("rllSERIE1"), SerieTexto(nfe.Ide.serie));
    SetValue(QStringLiteral("rllNatOperacao"), nfe.Ide.natOp);
    SetValue(QStringLiteral("rllEntradaSaida"), OperationTypeToCode(nfe.Ide.tpNF));
    SetValue(QStringLiteral("rllEmissao"), Data(nfe.Ide.dEmi));
    SetValue(QStringLiteral("rllSaida"), DataSaida(nfe));
    SetValue(QStringLiteral("rllHoraSaida"), HoraSaida(nfe));

    SetValue(QStringLiteral("rllDadosVariaveis3_Descricao"), status_.ProtocolCaption);
    SetValue(QStringLiteral("rllDadosVariaveis3"), status_.ProtocolValue);
    // Caption and value are switched together. The caption is the grid's own label, reached
    // through the extra name that BuildBands registered for it.
    Element(QStringLiteral("rllDadosVariaveis3_Descricao"))->Enabled = status_.ProtocolLine;
    Element(QStringLiteral("rllDadosVariaveis3"))->Enabled = status_.ProtocolLine;
    auto* fs = static_cast<TQRBarcode*>(Element(QStringLiteral("rlbCodigoBarrasFS")));
    fs->Enabled = status_.SecondBarcode;
    fs->Text = status_.SecondBarcodeText;
    Band(QStringLiteral("rlbAvisoContingencia"))->Enabled = status_.ContingencyBand;
    SetValue(QStringLiteral("rllAvisoContingencia"), status_.ContingencyNotice);
    SetValue(QStringLiteral("rllContingencia"), status_.ContingencyLine);
    const char* notices[] = {"rllMsgTeste", "rllMsgTeste2", "rllMsgTeste3"};
    // Each notice has its own switch, but all of them give way to the second barcode, which takes
    // the same space.
    for (int i = 0; i < 3; ++i)
        Element(QString::fromLatin1(notices[i]))->Enabled = status_.Notices[i] && !status_.SecondBarcode;
    auto* xmotivo = Label(QStringLiteral("rllXmotivo"));
    xmotivo->Caption = status_.StatusText;
    xmotivo->Enabled = !status_.StatusText.isEmpty();
    // The status text ends at 81, directly above the first notice at 82, so the notices move down
    // by four when it is shown. The shift adds to the current place and relies on this method
    // running once.
    if (xmotivo->Enabled)
        for (const char* n : notices) Element(QString::fromLatin1(n))->Top += 4;
}

// Fills the receipt sentence and the issuer's block. The address position and height are worked
// out from the name's place, so a layout that moves the name also moves the address.
void TfrlDANFeRLRetrato::FillIssuer()
{
    const nfe::TNFe& nfe = *Document;
    auto* recibo = static_cast<TQRMemo*>(Element(QStringLiteral("rllRecebemosDe")));
    // The first run saves the sentence as built, with its %s, unless a template was set before.
    // The name goes into a copy, which leaves the template usable for another document.
    if (ReceiptTextTemplate.isEmpty()) ReceiptTextTemplate = recibo->Lines.join(QStringLiteral("\r\n"));
    QString receipt = ReceiptTextTemplate;
    receipt.replace(QStringLiteral("%s"), nfe.Emit.xNome);
    recibo->Lines = {receipt};
    static_cast<TQRMemo*>(Element(QStringLiteral("rllRecebemosDeBarra")))->Lines = {receipt};
    SetValue(QStringLiteral("rllInscricaoEstadual"), nfe.Emit.IE);
    SetValue(QStringLiteral("rllInscrEstSubst"), nfe.Emit.IEST);
    SetValue(QStringLiteral("rllCNPJ"), rvd::FormatarCNPJouCPF(nfe.Emit.CNPJCPF));
    auto* nome = static_cast<TQRMemo*>(Element(QStringLiteral("rlmEmitente")));
    nome->Lines = {Danfe->ManterNomeImpresso(nfe.Emit.xNome, nfe.Emit.xFant)};
    auto* endereco = static_cast<TQRMemo*>(Element(QStringLiteral("rlmEndereco")));
    // The address starts directly under the name, at 12 + 28 = 40 in the built layout. With the
    // logo above, RLNFeBeforePrint places it instead.
    if (!Danfe->LogoemCima) endereco->Top = nome->Top + nome->Height;
    const nfe::TenderEmit& e = nfe.Emit.EnderEmit;
    QString linha = e.xLgr.trimmed();
    const QString nro = NroComplemento(e.nro);
    if (!nro.isEmpty()) linha += QStringLiteral(", ") + nro;
    if (!e.xCpl.trimmed().isEmpty()) linha += u' ' + e.xCpl.trimmed();
    // The parts are joined as street, number, complement, district, postal code, city and state. A
    // missing number drops its comma and a missing complement its space, while the separators of
    // the other parts stay.
    linha += QStringLiteral(" - ") + e.xBairro.trimmed() + QStringLiteral(" - CEP:") + Cep(e.CEP) +
             QStringLiteral(" - ") + e.xMun + QStringLiteral(" - ") + e.UF;
    QStringList lines = {linha};
    QString fone = QStringLiteral("TEL: ") + rvd::FormatarFone(e.fone);
    // Fax, site and e-mail are optional and take no line when empty, so the address block has
    // between two and four lines.
    if (!Danfe->Fax.isEmpty()) fone += QStringLiteral(" - FAX: ") + rvd::FormatarFone(Danfe->Fax);
    lines << fone;
    if (!Danfe->Site.isEmpty()) lines << Danfe->Site;
    if (!Danfe->Email.isEmpty()) lines << Danfe->Email;
    endereco->Lines = lines;
    // What is left of the box below the address's top, less 15 units: at 40 this is 117 - 40 - 15
    // = 62, the height given in BuildBands.
    endereco->Height = kIssuerBox - endereco->Top - 15;
}

void TfrlDANFeRLRetrato::FillRecipient()
{
    const nfe::TNFe& nfe = *Document;
    const nfe::TDest& d = nfe.Dest;
    SetValue(QStringLiteral("rllDestNome"), d.xNome);
    // A foreign identifier is printed as it stands and takes the place of the CNPJ or CPF, whose
    // formatting would not suit it.
    SetValue(QStringLiteral("rllDestCNPJ"),
             !d.idEstrangeiro.isEmpty() ? d.idEstrangeiro : rvd::FormatarCNPJouCPF(d.CNPJCPF));
    QString endereco = d.EnderDest.xLgr;
    const QString nro = NroComplemento(d.EnderDest.nro);
    if (!nro.isEmpty()) endereco += QStringLiteral(", ") + nro;
    if (!d.EnderDest.xCpl.isEmpty()) endereco += u' ' + d.EnderDest.xCpl;
    SetValue(QStringLiteral("rllDestEndereco"), endereco);
    SetValue(QStringLiteral("rllDestBairro"), d.EnderDest.xBairro);
    SetValue(QStringLiteral("rllDestCEP"), Cep(d.EnderDest.CEP));
    SetValue(QStringLiteral("rllDestCidade"), d.EnderDest.xMun);
    SetValue(QStringLiteral("rllDestFone"), rvd::FormatarFone(d.EnderDest.fone));
    SetValue(QStringLiteral("rllDestUF"), d.EnderDest.UF);
    SetValue(QStringLiteral("rllDestIE"), d.IE);
}

// Fills a withdrawal or delivery block. With p as "Entrega" the names come out as rllEntregaNome
// and so on, matching those built in BuildBands. The complement is set off with a dash here, while
// the recipient's address uses a space.
void TfrlDANFeRLRetrato::FillPlace(const QString& p, const nfe::TLocal& place)
{
    const QString rll = QStringLiteral("rll") + p;
    SetValue(rll + QStringLiteral("Nome"), place.xNome);
    SetValue(rll + QStringLiteral("CNPJ"), rvd::FormatarCNPJouCPF(place.CNPJCPF));
    SetValue(rll + QStringLiteral("IE"), place.IE);
    QString endereco = place.xLgr;
    const QString nro = NroComplemento(place.nro);
    if (!nro.isEmpty()) endereco += QStringLiteral(", ") + nro;
    if (!place.xCpl.isEmpty()) endereco += QStringLiteral(" - ") + place.xCpl;
    SetValue(rll + QStringLiteral("Endereco"), endereco);
    SetValue(rll + QStringLiteral("Bairro"), place.xBairro);
    SetValue(rll + QStringLiteral("CEP"), Cep(place.CEP));
    SetValue(rll + QStringLiteral("Cidade"), place.xMun);
    SetValue(rll + QStringLiteral("UF"), place.UF);
    SetValue(rll + QStringLiteral("Fone"), rvd::FormatarFone(place.fone));
}

void TfrlDANFeRLRetrato::FillInvoice()
{
    const nfe::TNFe& nfe = *Document;
    TQRBand* band = Band(QStringLiteral("rlbFaturaReal"));
    const nfe::TFat& fat = nfe.Cobr.Fat;
    // Starting value for the whole block. The cases below can narrow it by asking for an invoice
    // number as well, but none of them shows a block the setting has turned off.
    band->Enabled = Danfe->ExibeCampoFatura;
    QString pagamento;
    // From version 4.0 on the payment indicator is not read: the block needs an invoice number and
    // gets a fixed heading. In earlier versions the indicator chooses the text, and payment at
    // sight or on term shows the block even without an invoice number.
    if (nfe.infNFe.Versao() >= 4.0) {
        pagamento = QStringLiteral("DADOS DA FATURA");
        band->Enabled = !fat.nFat.isEmpty() && Danfe->ExibeCampoFatura;
    } else {
        switch (nfe.Ide.indPag) {
        case ipVista: pagamento = QStringLiteral("PAGAMENTO A VISTA"); break;
        case ipPrazo: pagamento = QStringLiteral("PAGAMENTO A PRAZO"); break;
        case ipOutras:
            pagamento = QStringLiteral("OUTROS");
            band->Enabled = !fat.nFat.isEmpty() && Danfe->ExibeCampoFatura;
            break;
        case ipNenhum: break; // decided: no payment text
        }
    }
    SetValue(QStringLiteral("rllFatPagamento"), pagamento);
    const QString vals[] = {QStringLiteral("rllFaturaNumero"), QStringLiteral("rllFaturaValorOriginal"),
                            QStringLiteral("rllFaturaValorDesconto"), QStringLiteral("rllFaturaValorLiquido")};
    const QString caps[] = {QStringLiteral("NÚMERO"), QStringLiteral("VALOR ORIGINAL"),
                            QStringLiteral("VALOR DESCONTO"), QStringLiteral("VALOR LÍQUIDO")};
    const QString texts[] = {fat.nFat, Money(fat.vOrig), Money(fat.vDesc), Money(fat.vLiq)};
    // Without an invoice number the captions are cleared along with the values, so no amounts of
    // 0,00 appear; the payment text can still stand alone.
    for (int i = 0; i < 4; ++i) {
        Label(vals[i] + QStringLiteral("Cap"))->Caption = fat.nFat.isEmpty() ? QString() : caps[i];
        SetValue(vals[i], fat.nFat.isEmpty() ? QString() : texts[i]);
    }
}

// Writes the duplicates into the fixed slots and fits the block to the rows in use. Without
// duplicates the whole band is off and takes no room.
void TfrlDANFeRLRetrato::FillDuplicates()
{
    const nfe::TNFe& nfe = *Document;
    TQRBand* band = Band(QStringLiteral("rlbFatura"));
    const int count = nfe.Cobr.Dup.Count();
    band->Enabled = count > 0;
    // Clears the slots first, so those past the last duplicate hold no text.
    for (int slot = 1; slot <= kDuplicateSlots; ++slot)
        for (const char* n : {"rllFatNum", "rllFatData", "rllFatValor"})
            SetValue(QString::fromLatin1(n) + QString::number(slot), QString());
    // Duplicates beyond the last slot are not printed here; the loop takes them in document order.
    const int n = std::min(count, kDuplicateSlots);
    for (int i = 0; i < n; ++i) {
        const nfe::TDupCollectionItem& dup = nfe.Cobr.Dup[i];
        SetValue(QStringLiteral("rllFatNum%1").arg(i + 1), dup.nDup);
        SetValue(QStringLiteral("rllFatData%1").arg(i + 1), Data(dup.dVenc));
        SetValue(QStringLiteral("rllFatValor%1").arg(i + 1), Money(dup.vDup));
    }
    // Frame and dividers get the same height so that the lines end on the frame's bottom.
    const int frame = DuplicateFrameHeight(n);
    Element(QStringLiteral("rliFatura1"))->Height = frame;
    for (int g = 1; g < 4; ++g) Element(QStringLiteral("rliFatDiv%1").arg(g))->Height = frame;
    // Slots past the rows in use print nothing.
    for (int slot = 1; slot <= kDuplicateSlots; ++slot)
        for (const char* s : {"rllFatNum", "rllFatData", "rllFatValor"})
            Element(QString::fromLatin1(s) + QString::number(slot))->Enabled = slot <= DuplicateRows(n) * 4;
    // The band follows the rows in use, which leaves the rest of the page to the blocks below and
    // the items.
    band->Height = DuplicateBandHeight(n);
}

void TfrlDANFeRLRetrato::FillTaxTotals()
{
    const nfe::TNFe& nfe = *Document;
    const nfe::TICMSTot& t = nfe.Total.ICMSTot;
    const bool totTrib = t.vTotTrib.ToDouble() > 0;
    // The columns depend on whether there is an amount of approximate taxes; without it the
    // remaining ones share the width. The result is read by index, so it must have the same order
    // as the arrays below and as the names in BuildBands.
    const std::vector<TTaxColumn> cols = TaxRowColumns(totTrib);
    const QString vals[] = {QStringLiteral("rllBaseICMS"),      QStringLiteral("rllValorICMS"),
                            QStringLiteral("rllBaseICMSST"),    QStringLiteral("rllValorICMSST"),
                            QStringLiteral("rllTotalTributos"), QStringLiteral("rllValorProdutos")};
    const QString texts[] = {
        Money(t.vBC),  Money(t.vICMS), Money(t.vBCST), Money(t.vST), totTrib ? Money(t.vTotTrib) : QString(),
        Money(t.vProd)};
    for (int i = 0; i < 6; ++i) {
        const TTaxColumn& c = cols[size_t(i)];
        auto* value = Label(vals[i]);
        auto* caption = Label(vals[i] + QStringLiteral("Cap"));
        caption->Left = c.CaptionLeft;
        // The caption starts further left than the value and is four units wider.
        caption->Width = c.ValueWidth + 4;
        value->Left = c.ValueLeft;
        value->Width = c.ValueWidth;
        value->Caption = texts[i];
        // A hidden column loses caption, value and divider together, or an empty cell would remain
        // in the row.
        value->Enabled = caption->Enabled = c.Visible;
        if (i > 0) {
            auto* divider = Element(QStringLiteral("rliImpDiv1_%1").arg(i));
            divider->Left = c.Divider;
            divider->Enabled = c.Visible;
        }
    }
    SetValue(QStringLiteral("rllValorFrete"), Money(t.vFrete));
    SetValue(QStringLiteral("rllValorSeguro"), Money(t.vSeg));
    SetValue(QStringLiteral("rllDescontos"), Money(t.vDesc));
    SetValue(QStringLiteral("rllAcessorias"), Money(t.vOutro));
    SetValue(QStringLiteral("rllValorIPI"), Money(t.vIPI));
    SetValue(QStringLiteral("rllValorTotal"), Money(t.vNF));
}

void TfrlDANFeRLRetrato::FillTransport()
{
    const nfe::TNFe& nfe = *Document;
    const nfe::TTransp& tr = nfe.Transp;
    bool ok = true;
    SetValue(QStringLiteral("rllTransNome"), tr.Transporta.xNome);
    SetValue(QStringLiteral("rllTransModFrete"),
             FreightModeToText(tr.modFrete, nfe::NumberToNFeVersion(ok, nfe.infNFe.Versao())));
    SetValue(QStringLiteral("rllTransCodigoANTT"), tr.veicTransp.RNTC);
    SetValue(QStringLiteral("rllTransPlaca"), tr.veicTransp.placa);
    SetValue(QStringLiteral("rllTransUFPlaca"), tr.veicTransp.UF);
    SetValue(QStringLiteral("rllTransCNPJ"), rvd::FormatarCNPJouCPF(tr.Transporta.CNPJCPF));
    SetValue(QStringLiteral("rllTransEndereco"), tr.Transporta.xEnder);
    SetValue(QStringLiteral("rllTransCidade"), tr.Transporta.xMun);
    SetValue(QStringLiteral("rllTransUF"), tr.Transporta.UF);
    SetValue(QStringLiteral("rllTransIE"), tr.Transporta.IE);
    const QString names[] = {QStringLiteral("rllTransQTDE"),      QStringLiteral("rllTransEspecie"),
                             QStringLiteral("rllTransMarca"),     QStringLiteral("rllTransNumeracao"),
                             QStringLiteral("rllTransPesoBruto"), QStringLiteral("rllTransPesoLiq")};
    // Turns a volume into the six texts of its row, in the order of the names above. A zero
    // quantity or weight prints as an empty cell and not as 0.
    auto texts = [](const nfe::TVolCollectionItem& v) {
        return std::array<QString, 6>{v.qVol > 0 ? QString::number(v.qVol) : QString(),
                                      v.esp,
                                      v.marca,
                                      v.nVol,
                                      v.pesoB.ToDouble() > 0 ? Weight(v.pesoB) : QString(),
                                      v.pesoL.ToDouble() > 0 ? Weight(v.pesoL) : QString()};
    };
    const int volumes = tr.Vol.Count();
    if (volumes == 0)
        for (const QString& n : names) SetValue(n, QString());
    TQRBand* band = Band(QStringLiteral("rlbTransp"));
    // The first volume uses the labels built by the grid, and the following ones get labels of
    // their own. Volume index 2 creates rllTransQTDE2 at two steps of 12, 24 units below the
    // first.
    for (int k = 0; k < volumes; ++k) {
        const auto t = texts(tr.Vol[k]);
        for (int i = 0; i < 6; ++i) {
            TQRLabel* first = Label(names[i]);
            if (k == 0) {
                first->Caption = t[size_t(i)];
                continue;
            }
            // Each further volume: a copy of the first volume's label one label height lower.
            const QString name = names[i] + QString::number(k);
            TQRLabel* extra =
                Lbl(band, name, t[size_t(i)], first->Left, first->Top + k * kVolumeLabelHeight, first->Width,
                    first->Height, first->Font.Size, tagValor, first->Font.Bold, first->Alignment);
            // ApplyFonts has already run and does not reach labels created now, so the finished
            // font is copied whole from the first volume's label.
            extra->Font = first->Font;
            extra->AutoSize = first->AutoSize;
        }
    }
    // The frame and the row-3 dividers grow with the extra volume rows.
    const int L = Danfe->AltLinhaComun;
    const TRowHeights rows = RowHeights(L, int(kTitleHeight), volumes, int(kVolumeLabelHeight));
    Element(QStringLiteral("rliTranspFrame"))->Height = rows.TransportFrame;
    // These dividers belong to the third row, which starts two rows down; their height is what
    // remains of the frame. With 30 high rows and a frame of 115 that is 55.
    for (int c = 1; c < 6; ++c)
        if (auto* v = Element(QStringLiteral("rliTranspV2_%1").arg(c))) v->Height = rows.TransportFrame - 2 * L;
    band->Height = rows.TransportBand;
}

void TfrlDANFeRLRetrato::FillIssqn()
{
    const nfe::TNFe& nfe = *Document;
    const nfe::TISSQNtot& iss = nfe.Total.ISSQNtot;
    // Shown when the setting demands it, or when there is a service amount and the issuer has a
    // municipal registration. The result is kept in a member because the band is switched off
    // after page 1 and has to be restored for the next pass.
    issqnVisible_ = Danfe->ExibeDadosISSQN ||
                    ((iss.vServ.ToDouble() + iss.vBC.ToDouble() + iss.vISS.ToDouble()) > 0 && !nfe.Emit.IM.isEmpty());
    Band(QStringLiteral("rlbISSQN"))->Enabled = issqnVisible_;
    SetValue(QStringLiteral("rllISSQNInscricao"), nfe.Emit.IM);
    SetValue(QStringLiteral("rllISSQNValorServicos"), Money(iss.vServ));
    SetValue(QStringLiteral("rllISSQNBaseCalculo"), Money(iss.vBC));
    SetValue(QStringLiteral("rllISSQNValorISSQN"), Money(iss.vISS));
}

// Creates the column headings and the cells of the item row from the same two column descriptions,
// which keeps headings, cells and borders in line. The places from the NCM column at 243 on are
// fixed, except for quantity, unit value and total, whose widths depend on whether a discount
// column is shown.
void TfrlDANFeRLRetrato::SetupItems()
{
    TQRBand* cab = Band(QStringLiteral("rlbCabecalhoItens"));
    TQRBand* itens = Band(QStringLiteral("rlbItens"));
    const TCodeDescription cd = CodeDescription(Danfe->LarguraCodProd);
    // Whether the discount column appears is settled once for the whole document, from its total
    // discount and the settings, so all rows have the same columns.
    const TItemColumns ic = LayoutItemColumns(Danfe->ShowItemDiscount(Document->Total.ICMSTot.vDesc.ToDouble()));

    auto header = [&](const QString& name, const QString& caption, double l, double t, double w, double h = 7) {
        auto* label = Lbl(cab, name, caption, l, t, w, h, 5, tagLegenda, false, taCenter);
        // A caption higher than a single line of 7 wraps onto two lines; the others stay on one.
        label->WordWrap = h > 7;
        return label;
    };
    auto border = [&](const QString& name, double x, double t = kHeaderTop, double h = kHeaderBottom - kHeaderTop) {
        return Line(cab, name, qrsVertLine, x, t, 0, h);
    };
    // One line sits at 18 with height 7 and two lines at 14 with height 14, which centres both in
    // the grey row between 11 and 30.
    header(QStringLiteral("rllCabCodigo"), cd.CodeCaption, 1, cd.CodeTwoLines ? 14 : 18, cd.CodeWidth,
           cd.CodeTwoLines ? 14 : 7);
    border(QStringLiteral("rliCabCodigo"), cd.HeaderBorder);
    header(QStringLiteral("rllCabDescricao"), cd.DescCaption, cd.HeaderDescLeft, cd.DescTwoLines ? 14 : 18,
           cd.HeaderDescWidth, cd.DescTwoLines ? 14 : 7);
    border(QStringLiteral("rliCabNCM"), 243);
    header(QStringLiteral("rllCabNCM"), QStringLiteral("NCM / SH"), 244, 18, 38);
    border(QStringLiteral("rliCabCST"), 282);
    header(QStringLiteral("rllCabCST"), QStringLiteral("CST"), 284, 18, 22);
    border(QStringLiteral("rliCabCFOP"), 307);
    header(QStringLiteral("rllCabCFOP"), QStringLiteral("CFOP"), 308, 18, 21);
    border(QStringLiteral("rliCabUnidade"), 330);
    header(QStringLiteral("rllCabUnidade"), QStringLiteral("UNID."), 331, 18, 27);
    border(QStringLiteral("rliCabQuantidade"), 359);
    header(QStringLiteral("rllCabQuantidade"), ic.QuantityCaption, ic.QuantityLeft, 18, ic.QuantityWidth);
    border(QStringLiteral("rliCabValorUnitario"), ic.UnitBorder);
    auto* unitSup =
        header(QStringLiteral("rllCabValorUnitarioSup"), QStringLiteral("VALOR"), ic.UnitLeft, 14, ic.UnitWidth);
    // The upper line is created even when the caption fits in one, since InitializeLayout may
    // switch the one of the total column on later.
    unitSup->Enabled = ic.UnitUpperVisible;
    header(QStringLiteral("rllCabValorUnitarioInf"), ic.UnitLowerCaption, ic.UnitLeft, ic.UnitLowerTop, ic.UnitWidth);
    border(QStringLiteral("rliCabTotal"), ic.TotalBorder);
    auto* totalSup = header(QStringLiteral("rllCabTotalSup"), QStringLiteral("VALOR"), ic.TotalLeft, 14, ic.TotalWidth);
    totalSup->Enabled = ic.TotalUpperVisible;
    header(QStringLiteral("rllCabTotalInf"), ic.TotalLowerCaption, ic.TotalLeft, ic.TotalLowerTop, ic.TotalWidth);
    // Border, captions, cell and row line of the discount column share one switch. Leaving one of
    // them out would put a stray line or text in the widened columns.
    border(QStringLiteral("rliCabDesconto"), 508)->Enabled = ic.DiscountVisible;
    header(QStringLiteral("rllCabDescontoSup"), QStringLiteral("VALOR"), 509, 14, 44)->Enabled = ic.DiscountVisible;
    header(QStringLiteral("rllCabDescontoInf"), QStringLiteral("DESCONTO"), 509, 21, 44)->Enabled = ic.DiscountVisible;
    border(QStringLiteral("rliCabBase"), 554);
    header(QStringLiteral("rllCabBaseSup"), QStringLiteral("BASE"), 556, 14, 52);
    header(QStringLiteral("rllCabBaseInf"), QStringLiteral("CÁLC. ICMS"), 556, 21, 52);
    border(QStringLiteral("rliCabValorICMS"), 609);
    header(QStringLiteral("rllCabValorICMSSup"), QStringLiteral("VALOR"), 611, 14, 38);
    header(QStringLiteral("rllCabValorICMSInf"), QStringLiteral("I.C.M.S."), 611, 21, 38);
    border(QStringLiteral("rliCabValorIPI"), 650);
    header(QStringLiteral("rllCabValorIPISup"), QStringLiteral("VALOR"), 652, 14, 37);
    header(QStringLiteral("rllCabValorIPIInf"), QStringLiteral("I.P.I."), 652, 21, 37);
    border(QStringLiteral("rliCabAliquotas"), 690);
    header(QStringLiteral("rllCabAliquotas"), QStringLiteral("ALÍQUOTAS"), 692, 14, 46);
    // The rates column has a common heading with two halves below it. The line at 20 separates
    // them, and the inner border runs from 20 to 30 instead of the full height.
    Line(cab, QStringLiteral("rliCabAliquotasH"), qrsHorLine, 690, 20, 49, 0);
    header(QStringLiteral("rllCabAliqICMS"), QStringLiteral("ICMS"), 692, 21, 22);
    border(QStringLiteral("rliCabAliqIPI"), 714, 20, 10);
    header(QStringLiteral("rllCabAliqIPI"), QStringLiteral("IPI"), 716, 21, 22);

    // The row: cells of Arial 6 points, a border at each column edge.
    auto cell = [&](const QString& name, double l, double w, TQRAlignment align, bool multi) {
        auto* memo = Memo(itens, name, l, 1, w, 10, 6, tagItem);
        memo->Font.Name = QStringLiteral("Arial");
        memo->Alignment = align;
        // Cells marked multi may wrap and raise the row; FillItemRow measures exactly those. The
        // others stay on one line and do not affect the height.
        memo->AutoStretch = multi;
        memo->WordWrap = multi;
        return memo;
    };
    cell(QStringLiteral("txtCodigo"), 1, cd.CodeWidth, taLeftJustify, true);
    cell(QStringLiteral("txtDescricao"), cd.RowDescLeft, cd.RowDescWidth, taLeftJustify, true);
    cell(QStringLiteral("txtNCM"), 244, 38, taCenter, false);
    cell(QStringLiteral("txtCST"), 284, 22, taCenter, false);
    cell(QStringLiteral("txtCFOP"), 308, 21, taCenter, false);
    cell(QStringLiteral("txtUnidade"), 331, 27, taCenter, true);
    cell(QStringLiteral("txtQuantidade"), ic.QuantityLeft, ic.QuantityWidth, taRightJustify, true);
    cell(QStringLiteral("txtValorUnitario"), ic.UnitLeft, ic.UnitWidth, taRightJustify, true);
    cell(QStringLiteral("txtValorTotal"), ic.TotalLeft, ic.TotalWidth, taRightJustify, false);
    cell(QStringLiteral("txtValorDesconto"), 509, 44, taRightJustify, false)->Enabled = ic.DiscountVisible;
    cell(QStringLiteral("txtBaseICMS"), 556, 52, taRightJustify, false);
    cell(QStringLiteral("txtValorICMS"), 611, 38, taRightJustify, false);
    cell(QStringLiteral("txtValorIPI"), 652, 37, taRightJustify, false);
    cell(QStringLiteral("txtAliqICMS"), 692, 22, taRightJustify, false);
    cell(QStringLiteral("txtAliqIPI"), 716, 22, taRightJustify, false);
    // Vertical lines of the row, from the left to the right frame line. They repeat the heading's
    // borders; the one after the code comes from its own value for the row.
    const double borders[] = {0,
                              double(cd.RowBorder),
                              243,
                              282,
                              307,
                              330,
                              359,
                              double(ic.UnitBorder),
                              double(ic.TotalBorder),
                              508,
                              554,
                              609,
                              650,
                              690,
                              714,
                              739};
    int i = 0;
    for (double x : borders) {
        auto* line = Line(itens, QStringLiteral("LinhaItem%1").arg(i++), qrsVertLine, x, 0, 0, 12);
        if (x == 508) line->Enabled = ic.DiscountVisible;
        // Kept in a list so that FillItemRow can give them the height of each row without looking
        // up names. A second run of this method would add them twice.
        rowLines_.push_back(line);
    }
    Line(itens, QStringLiteral("LinhaItemInferior"), qrsHorLine, 0, 11, kWidth, 0);
}

// Fills the cells for CurrentItem and then fits the row to its tallest text. Lines, background and
// band all take their size from the one height found here.
void TfrlDANFeRLRetrato::FillItemRow()
{
    const TItemCells c = ItemCells(*Danfe, *Document, CurrentItem);
    // Pairs each cell's name with a pointer into c, which lives until the end of the method. The
    // order does not matter, because the cells are found by name.
    const std::pair<const char*, const QString*> cells[] = {{"txtCodigo", &c.Codigo},
                                                            {"txtDescricao", &c.Descricao},
                                                            {"txtNCM", &c.NCM},
                                                            {"txtCST", &c.CST},
                                                            {"txtCFOP", &c.CFOP},
                                                            {"txtUnidade", &c.Unidade},
                                                            {"txtQuantidade", &c.Quantidade},
                                                            {"txtValorUnitario", &c.ValorUnitario},
                                                            {"txtValorTotal", &c.Total},
                                                            {"txtValorDesconto", &c.Desconto},
                                                            {"txtBaseICMS", &c.BaseICMS},
                                                            {"txtValorICMS", &c.ValorICMS},
                                                            {"txtValorIPI", &c.ValorIPI},
                                                            {"txtAliqICMS", &c.AliqICMS},
                                                            {"txtAliqIPI", &c.AliqIPI}};
    // Starts from the minimum for each item, so a short row after a tall one shrinks back.
    double h = ItemRowMinHeight;
    for (const auto& [name, text] : cells) {
        auto* memo = static_cast<TQRMemo*>(Element(QString::fromLatin1(name)));
        memo->Lines = text->split(QStringLiteral("\r\n"));
        if (memo->AutoStretch)
            h = std::max(h, memo->Top + QRTextHeight(memo->Font, memo->Lines.join(u'\n'), memo->Width) + 1);
    }
    // Rounded up to a whole unit so that the text is not cut. A text 20.4 high at top 1 needs
    // 22.4, which gives a row of 23 with its bottom line at 22.
    h = std::ceil(h);
    for (TQRShape* line : rowLines_) line->Height = h;
    Element(QStringLiteral("LinhaItemInferior"))->Top = h - 1;
    auto* fundo = Label(QStringLiteral("FundoItem"));
    fundo->Enabled = c.Shaded;
    fundo->Height = h;
    fundo->Color = ItemHighlightColor;
    Band(QStringLiteral("rlbItens"))->Height = h;
}

// Divides the additional information between the first page's footer and the continuation band, by
// measuring the text in the footer memo's font and width. It must therefore come after ApplyFonts.
void TfrlDANFeRLRetrato::SplitAdditional()
{
    const nfe::TNFe& nfe = *Document;
    auto* footer = static_cast<TQRMemo*>(Element(QStringLiteral("rlmDadosAdicionais")));
    const TQRFont font = footer->Font;
    const double width = footer->Width, height = footer->Height;
    const QString text = Danfe->AdditionalInfoText(nfe);
    // The callback answers whether a piece of text fits the memo. The small tolerance keeps
    // rounding in the measured height from rejecting a text that fills the memo exactly.
    const TAdditionalSplit split = SplitAdditionalInfo(text, Danfe->ExpandirDadosAdicionaisAuto, [&](const QString& t) {
        return QRTextHeight(font, t, width) <= height + 0.01;
    });
    TQRBand* cont = Band(QStringLiteral("rlbContinuacaoInformacoesComplementares"));
    cont->Enabled = split.Continuation;
    footer->Lines = split.Footer.split(QStringLiteral("\r\n"));
    auto* fisco = static_cast<TQRMemo*>(Element(QStringLiteral("rlmDadosFisco")));
    // The message of the authorization goes into the column reserved for the tax office; without
    // one the column stays empty.
    fisco->Lines = nfe.procNFe.xMsg.isEmpty() ? QStringList() : QStringList{nfe.procNFe.xMsg};

    if (split.Continuation) {
        auto* memo = static_cast<TQRMemo*>(Element(QStringLiteral("rlmContinuacaoDadosAdicionais")));
        memo->Lines = split.Rest.split(QStringLiteral("\r\n"));
        // Takes at least the built height, so a very short remainder still gets a complete frame.
        const double memoHeight =
            std::max(memo->Height, QRTextHeight(memo->Font, memo->Lines.join(u'\n'), memo->Width));
        // The frame starts at 10 and follows the text. With the memo at 12 and 60 units of text,
        // the bottom line is at 74, the side lines are 65 long and the band is 76 high.
        const double bottom = memo->Top + memoHeight + 2;
        Element(QStringLiteral("LinhaDCInferior"))->Top = bottom;
        for (const char* n : {"LinhaDCEsquerda", "LinhaDCDireita"})
            Element(QString::fromLatin1(n))->Height = bottom - 10 + 1;
        cont->Height = bottom + 2;
    }
    // Lets the footer grow with its text instead of keeping the fixed height. Memo and band are
    // both allowed to stretch, and the frame, the divider and the lines below are moved by hand to
    // match.
    if (Danfe->ExpandirDadosAdicionaisAuto) {
        TQRBand* dados = Band(QStringLiteral("rlbDadosAdicionais"));
        dados->MayStretch = true;
        footer->AutoStretch = true;
        const double memoHeight = std::max(footer->Height, QRTextHeight(font, split.Footer, width));
        // Measured from the small caption's top to two units below the text. With the positions as
        // built and 100 units of text, the frame is 21 + 100 - 12 + 2 = 111 high, the user and
        // system texts stand at 124 and the band is 136 high.
        const double frame = footer->Top + memoHeight - Element(QStringLiteral("rllInfCompl"))->Top + 2;
        Element(QStringLiteral("rliDadosAdicionais"))->Height = frame;
        Element(QStringLiteral("rliDadosAdicionaisDiv"))->Height = frame;
        const double below = Element(QStringLiteral("rliDadosAdicionais"))->Top + frame + 2;
        Element(QStringLiteral("rllUsuario"))->Top = below;
        Element(QStringLiteral("rllSistema"))->Top = below;
        dados->Height = below + 12;
    }
}

// Finishes the bar stub, whose lines and labels are created here and not in BuildBands because
// they depend on filled texts and on the summary setting. It runs after ApplyFonts, so the labels
// added here keep the fonts that Lbl gives them.
void TfrlDANFeRLRetrato::LayoutReceiptStub()
{
    const bool barra = Danfe->PosCanhotoLayout == prlBarra;
    Band(QStringLiteral("rlbReciboHeader"))->Enabled = !barra;
    TQRBand* bar = Band(QStringLiteral("rlbReciboHeaderBarra"));
    bar->Enabled = barra;
    // The standard stub is complete already; the bar band stays disabled and its remaining
    // elements are not created.
    if (!barra) return;
    bar->Height = 65 + (Danfe->ExibeResumoCanhoto ? 20 : 0);
    Element(QStringLiteral("rliBarra"))->Height = bar->Height - 1;
    auto* codigo = static_cast<TQRBarcode*>(Element(QStringLiteral("rlbCodigoBarrasBarra")));
    const auto* chave = static_cast<TQRBarcode*>(Element(QStringLiteral("rlbCodigoBarras")));
    // Repeats the access key from the key box, which FillKeyBox must have filled before.
    codigo->Text = chave->Text;
    // Line under the receipt text. It moves down by 15 when the summary takes a place above it,
    // and the barcode and the signature captions follow it.
    const double line = Danfe->ExibeResumoCanhoto ? 40 : 25;
    // Quiet zone before the frame's right edge.
    codigo->SetBounds(454, line + 3, 270, chave->Height);
    Line(bar, QStringLiteral("rliBarraH"), qrsHorLine, 0, line, kWidth, 0);
    Lbl(bar, QStringLiteral("rllBarraData"), QStringLiteral("DATA DE RECEBIMENTO"), 3, line + 1, 110, 8, 5, tagLegenda);
    Lbl(bar, QStringLiteral("rllBarraAssinatura"), QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), 123,
        line + 1, 300, 8, 5, tagLegenda);
    // Runs from the dividing line to the frame's bottom: in a band 85 high with the line at 40 it
    // is 85 - 1 - 40 = 44 long.
    Line(bar, QStringLiteral("rliBarraV"), qrsVertLine, 120, line, 0, bar->Height - 1 - line);
    Line(bar, QStringLiteral("rliBarraNumero"), qrsVertLine, 447, 0, 0, bar->Height - 1);
    // With the summary the number stands about halfway above the dividing line, at 20 - 5 = 15;
    // without it there is less height and it goes to the top, at 1.
    const double numberLine = Danfe->ExibeResumoCanhoto ? int(line / 2) - 5 : 1;
    if (Danfe->ExibeResumoCanhoto) {
        // Below the receipt text however many lines it takes.
        const auto* recibo = static_cast<TQRMemo*>(Element(QStringLiteral("rllRecebemosDeBarra")));
        const double top =
            recibo->Top +
            std::max(recibo->Height, QRTextHeight(recibo->Font, recibo->Lines.join(u'\n'), recibo->Width)) + 2;
        Lbl(bar, QStringLiteral("rllResumoBarra"), Label(QStringLiteral("rllResumo"))->Caption, 3, top, 440, 10, 6,
            tagOutros);
    }
    Lbl(bar, QStringLiteral("rllBarraNFe"), QStringLiteral("NF-e"), 450, numberLine, 40, 12, 8, tagOutros, true);
    // Number and series are taken from the standard stub's labels, which are filled even when that
    // stub is not printed, so both kinds show the same text.
    Lbl(bar, QStringLiteral("rllBarraNumNF"), Label(QStringLiteral("rllNumNF0"))->Caption, 490, numberLine, 110, 12, 8,
        tagOutros, true);
    Lbl(bar, QStringLiteral("rllBarraSerie"), Label(QStringLiteral("rllSERIE0"))->Caption, 600, numberLine, 120, 12, 8,
        tagOutros, true);
}

} // namespace dfe
