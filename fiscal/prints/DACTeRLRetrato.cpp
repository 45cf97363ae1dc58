// The A4 portrait DACTE.

#include "fiscal/prints/DACTeRLRetrato.h"

#include "fiscal/core/report/RvdDFeReport.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/cte_mdfe/CteMdfeEvento.h"
#include "fiscal/prints/RvdCTeDACTeRL.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/vcl/ExtCtrls.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace dfe {

using namespace dacte;
using CteMdfe::TCTe;
using CteMdfe::TModal;
using CteMdfe::TTpCTe;

namespace {

// Width of the layout in report units, used for full-width boxes and rules. The two-column bands
// place their second column 370 to the right of the first, so a 360-wide control at x = 373 ends
// at 733, just inside it. A control placed by number rather than through kW has to be moved by
// hand if this changes.
constexpr double kW = 740;

// Pads the operation code to four digits before the description, so 353 gives "0353 - ..." and an
// unset 0 gives "0000 - ...". A longer code is kept whole, as rightJustified does not truncate
// here.
QString Cfop(const TCTe& c)
{
    return QString::number(c.ide.CFOP).rightJustified(4, u'0') + QStringLiteral(" - ") + c.ide.natOp;
}

} // namespace

// Only the paper is settled here, with the custom size in millimetres repeating the A4 format. No
// CT-e is known yet, so the bands wait for Preparar, and the title is a placeholder that
// RLCTeBeforePrint replaces with one made from the CT-e's number.
TfrmDACTeRLRetrato::TfrmDACTeRLRetrato()
{
    RLCTe.PaperSize = A4;
    RLCTe.CustomPaperMM = QSizeF(210, 297);
    RLCTe.ReportTitle = QStringLiteral("DACT-e Retrato");
}

TfrmDACTeRLRetrato::~TfrmDACTeRLRetrato() = default;

// Hands out a factory rather than a form: each call of the returned function makes a fresh
// TfrmDACTeRLRetrato that the caller owns through the unique_ptr. That matters for a chain of
// CT-e's, because page_, pages_, rows_ and filled_ belong to one form and one document. The lambda
// captures nothing, so it can be kept and called at any time.
TfrmDACTeRL::TLayout TfrmDACTeRLRetrato::Layout()
{
    return [] { return std::unique_ptr<TfrmDACTeRL>(new TfrmDACTeRLRetrato()); };
}

// Hooks the report's events to this form and then creates the bands. BuildBands dereferences CTe()
// and DACTe(), so both must have been received before this runs. The handlers capture this, so the
// form has to outlive the print run.
void TfrmDACTeRLRetrato::Preparar()
{
    // One record per page: the handlers know the page from it, whatever else the engine counts.
    RLCTe.SetRowSource(nullptr);
    // Drives the number of pages. With pages_ = 3 the calls set page_ to 1, 2 and 3 and report
    // more data; the fourth leaves page_ at 3 and ends the report. It relies on RLCTeBeforePrint
    // having reset page_ and computed pages_ before the first call, and the band handlers rely on
    // page_ having already advanced when they run.
    RLCTe.OnNeedData = [this](bool& more) {
        more = page_ < pages_;
        if (more) ++page_;
    };
    RLCTe.BeforePrint = [this](bool& print) { RLCTeBeforePrint(print); };
    BuildBands();
}

// Loads the originating documents into the in-memory table and puts the matching titles over both
// columns. The titles go through named labels, so BuildBands must have run, and DocumentPairs()
// dereferences the table, so that must exist too.
void TfrmDACTeRLRetrato::FillDocumentsTable()
{
    // RLCTeBeforePrint calls this at every start of the report; the flag keeps the rows from the
    // first call, so a later start reuses them together with rows_.
    if (filled_) return;
    filled_ = true;
    const TDocTitles t = DocumentTitles(*CTe());
    Set(QStringLiteral("rllTituloCNPJ1"), t.Cnpj);
    Set(QStringLiteral("rllTituloCNPJ2"), t.Cnpj);
    Set(QStringLiteral("rllTituloSerie1"), t.Serie);
    Set(QStringLiteral("rllTituloSerie2"), t.Serie);
    DocumentPairs().Rows() = DocumentRows(*CTe());
    // Counts table rows, not documents: a row holds a left and a right document, so five documents
    // need three rows. PageCount and PageRows both work on this figure and have to be given the
    // same one.
    rows_ = int(DocumentPairs().Rows().size());
}

// Prepares a whole run before its first page: resets the counters, loads the documents, works out
// the page count, sizes the bands that depend on the CT-e and fills the controls. The order
// counts: the table must be filled before PageCount reads rows_, and page_ must be back at 0
// before OnNeedData starts counting, or a second run of the same form would yield no pages.
void TfrmDACTeRLRetrato::RLCTeBeforePrint(bool& print)
{
    print = true;
    const TCTe& c = *CTe();
    page_ = 0;
    ContinuationLines = 0;
    FillDocumentsTable();
    pages_ = PageCount(c, rows_);
    RLCTe.ReportTitle = ReportTitle(c.ide.nCT);

    // Model 67 (CT-e OS) gets a taller band because the federal taxes panel spans 104 to 142,
    // which fits in 144 but not in 117. The panel is built disabled, and the loop below switches
    // it on for that model only.
    Band(QStringLiteral("rlb_06_ValorPrestacao"))->Height = c.ide.mod == 67 ? 144 : 117;
    for (const char* n : {"rlpnlTributosFederais", "rllTribFed"})
        if (auto* e = Element(QLatin1String(n))) e->Enabled = c.ide.mod == 67;
    // All modal bands are first closed to zero, then the switch opens those of the CT-e's own
    // modal. The air and waterway handlers test Height > 0, so these values decide whether those
    // bands are printed, not just how tall they are. A modal without a case leaves all six at
    // zero.
    for (const char* n : {"rlb_10_ModRodFracionado", "rlb_11_ModRodLot104", "rlb_12_ModAereo", "rlb_13_ModAquaviario",
                          "rlb_14_ModFerroviario", "rlb_15_ModDutoviario"})
        Band(QLatin1String(n))->Height = 0;
    switch (c.ide.modal) {
    case TModal::Rodoviario:
        Band(QStringLiteral("rlb_10_ModRodFracionado"))->Height = 44;
        // This opens the full-load band by the lota flag alone; its own BeforePrint additionally
        // demands a layout version below 3, so a newer CT-e still does not print it.
        if (c.infCTeNorm.lota) Band(QStringLiteral("rlb_11_ModRodLot104"))->Height = 107;
        break;
    case TModal::Aereo: Band(QStringLiteral("rlb_12_ModAereo"))->Height = 97; break;
    case TModal::Aquaviario: Band(QStringLiteral("rlb_13_ModAquaviario"))->Height = 92; break;
    default: break;
    }

    // The cast result is used without a test, so BuildBands must keep registering a TQRImage under
    // exactly this name.
    auto* qr = dynamic_cast<TQRImage*>(Element(QStringLiteral("imgQRCode")));
    // Without a QR code the barcode and the two consultation lines widen into the picture's place.
    // With one they keep the width of 300 given in BuildBands, which ends at x = 635, ten units
    // before the picture at 645.
    if (c.qrCodCTe.trimmed().isEmpty()) {
        qr->Enabled = false;
        for (const char* n : {"rlbCodigoBarras", "rllVariavel1", "rllVariavel2"})
            Element(QLatin1String(n))->Width = 419;
    } else {
        TPicture p;
        PaintQRCode(c.qrCodCTe, p, TQRTextEncoding::Utf8);
        qr->SetPicture(p.Image());
        qr->Enabled = true;
    }
    // The fillers look controls up by name and so need the finished bands. Running them once
    // before the first page means that a repeated band shows the same values on every page; only
    // the sheet number and the document lists are set page by page.
    FillHeader();
    FillParties();
    FillObservations();
}

// Creates every band with its controls and its BeforePrint handler. Fields known from the CT-e
// alone are written straight into the controls, while those created with an empty text are filled
// later by FillHeader, FillParties and FillObservations through their names. The names are
// therefore a contract between these methods: renaming a control here means changing the string
// there as well. The handlers run only at print time and decide by page, model and type whether
// their band appears.
void TfrmDACTeRLRetrato::BuildBands()
{
    // A reference here, but the handlers below that list c in their capture take a full copy of
    // the CT-e. Their decisions therefore rest on its state at the time the bands are built,
    // whereas RLCTeBeforePrint and the fillers read the live object through CTe().
    const TCTe& c = *CTe();
    TRvdCTeDACTeRL& d = *DACTe();
    const TStubs stubs = StubsFor(c, d.PosCanhoto);
    const bool os = c.ide.mod == 67;
    // Evaluated at print time, not now: it captures this, so each call compares the current page_.
    // Handlers take a copy of it because the local goes out of scope before anything is printed.
    auto page1 = [this] { return page_ == 1; };

    // 1: the receipt stub at the top.
    TQRBand* b = AddBand(QStringLiteral("rlb_01_Recibo"), 84);
    Box(b, QStringLiteral("rlsRecibo"), 0, 0, kW, 70);
    Memo(b, QStringLiteral("rlmDeclaracao"), 3, 2, 600, 16, 6)->Lines = {kDeclaracao};
    Lbl(b, QStringLiteral("rllNome"), QStringLiteral("NOME"), 3, 20, 200, 9);
    Lbl(b, QStringLiteral("rllRG"), QStringLiteral("RG"), 3, 44, 200, 9);
    Lbl(b, QStringLiteral("rllAssinatura"), QStringLiteral("ASSINATURA / CARIMBO"), 210, 44, 150, 9);
    Lbl(b, QStringLiteral("rllChegada"), QStringLiteral("CHEGADA DATA/HORA"), 370, 20, 110, 9);
    Lbl(b, QStringLiteral("rllChegadaBr"), QStringLiteral("__/__/__    __:__"), 370, 32, 110, 9);
    Lbl(b, QStringLiteral("rllSaida"), QStringLiteral("SAÍDA DATA/HORA"), 370, 44, 110, 9);
    Lbl(b, QStringLiteral("rllSaidaBr"), QStringLiteral("__/__/__    __:__"), 370, 56, 110, 9);
    Lbl(b, QStringLiteral("rllCTeRecibo"), os ? QStringLiteral("CT-E OS") : QStringLiteral("CT-E"), 610, 4, 125, 14, 10,
        true, taCenter);
    Lbl(b, QStringLiteral("rllNumRecibo"), QStringLiteral("N. ") + NumeroCTe(c.ide.nCT), 610, 22, 125, 10, 8, true,
        taCenter);
    Lbl(b, QStringLiteral("rllSerieRecibo"), QStringLiteral("SÉRIE: ") + QString::number(c.ide.serie), 610, 36, 125, 10,
        8, true, taCenter);
    // Decided: the top stub shows the summary when asked, as the bottom one does.
    Lbl(b, QStringLiteral("rllResumoCanhotoCTe"), d.ExibeResumoCanhoto ? StubSummaryText() : QString(), 3, 60, 600, 9);
    Box(b, QStringLiteral("rlsCorte"), 0, 78, kW, 0, qrsHorLine)->PenColor = Qt::gray;
    // b must be captured by value, since the variable is pointed at the next band a few lines on.
    // Two separate choices are made here: Top decides whether the band appears on page 1 at all,
    // and TopDrawn whether its contents are drawn. With Top set and TopDrawn not, the room of the
    // stub stays on the paper but is left blank.
    b->BeforePrint = [this, b, stubs, page1](bool& print) {
        print = page1() && stubs.Top;
        Blank(b, !stubs.TopDrawn);
    };

    // 2: the air receipt.
    b = AddBand(QStringLiteral("rlb_01_Recibo_Aereo"), 124);
    Box(b, QStringLiteral("rlsReciboAereo"), 0, 0, kW, 120);
    Memo(b, QStringLiteral("rlmAereo"), 3, 2, kW - 6, 40, 6)->Lines = {kDeclaracaoAereo};
    Lbl(b, QStringLiteral("rllExpedidor"), QStringLiteral("EXPEDIDOR / REMETENTE"), 3, 46, 360, 9, 6, true);
    Lbl(b, QStringLiteral("rllDestinatarioAereo"), QStringLiteral("DESTINATÁRIO / RECEBEDOR"), 373, 46, 360, 9, 6,
        true);
    // Builds the sender's and the receiver's signature fields from one pattern: i = 0 puts them at
    // x = 3 with names ending in 1, i = 1 at x = 373 with names ending in 2.
    for (int i = 0; i < 2; ++i) {
        const double x = 3 + i * 370;
        const QString s = QString::number(i + 1);
        Lbl(b, QStringLiteral("rllNomeA") + s, QStringLiteral("NOME"), x, 58, 170, 9);
        Lbl(b, QStringLiteral("rllRGA") + s, QStringLiteral("RG"), x + 180, 58, 170, 9);
        Lbl(b, QStringLiteral("rllDataA") + s, QStringLiteral("DATA / HORA"), x, 74, 170, 9);
        Lbl(b, QStringLiteral("rllAssA") + s, QStringLiteral("ASSINATURA"), x + 180, 74, 170, 9);
    }
    Memo(b, QStringLiteral("rlmDeclaracaoAereo"), 3, 96, kW - 6, 16, 6)->Lines = {kDeclaracao};
    // Same scheme as the ordinary stub, with the Air pair of flags: the band can hold its room on
    // the first page while staying empty.
    b->BeforePrint = [b, stubs, page1](bool& print) {
        print = page1() && stubs.Air;
        Blank(b, !stubs.AirDrawn);
    };

    // 3: the header, on every page.
    b = AddBand(QStringLiteral("rlb_02_Cabecalho"), 184);
    Box(b, QStringLiteral("rlsEmitente"), 0, 0, 330, 120);
    Box(b, QStringLiteral("rlsCabecalho"), 330, 0, kW - 330, 184);
    b->Add<TQRImage>(QStringLiteral("rliLogo"))->SetBounds(3, 5, 100, 60);
    // Controls made with Add bypass the helpers Lbl, Memo and Box, so they have to be entered in
    // byName_ by hand. FillHeader looks the logo up by this name, just as the barcodes and the QR
    // picture below are looked up by theirs.
    byName_[QStringLiteral("rliLogo")] = b->Controls().back().get();
    Lbl(b, QStringLiteral("rlmEmitente"), QString(), 110, 4, 215, 12, 8, true);
    Memo(b, QStringLiteral("rlmDadosEmitente"), 110, 18, 215, 100, 6);
    Lbl(b, QStringLiteral("rllDACTE"), QStringLiteral("DACTE"), 335, 2, 120, 14, 11, true, taCenter);
    Memo(b, QStringLiteral("rllDocAux"), 335, 16, 120, 20, 5)->Lines = {
        QStringLiteral("Documento Auxiliar do Conhecimento de Transporte Eletrônico")};
    Lbl(b, QStringLiteral("rllCapModal"), QStringLiteral("MODAL"), 460, 2, 270, 8, 5);
    Lbl(b, QStringLiteral("rllModal"), QString(), 460, 10, 270, 10, 8, true);
    const double y = 38;
    Box(b, QStringLiteral("rlsLinhaH01"), 330, y - 2, kW - 330, 0, qrsHorLine);
    const QStringList caps{QStringLiteral("MODELO"), QStringLiteral("SÉRIE"), QStringLiteral("NÚMERO"),
                           QStringLiteral("FOLHA"), QStringLiteral("DATA E HORA DE EMISSÃO")};
    // caps, vals, xs and ws run in parallel: entry i of each describes the same field. vals holds
    // the names that FillHeader and the page number handler use, and the caption's own name is the
    // same with rllCap in front. A new field needs an entry in all four and a larger loop bound.
    const QStringList vals{QStringLiteral("rllModelo"), QStringLiteral("rllSerie"), QStringLiteral("rllNumCTe"),
                           QStringLiteral("rllPageNumber"), QStringLiteral("rllEmissao")};
    const double xs[] = {333, 378, 418, 488, 540}, ws[] = {45, 40, 70, 50, 190};
    for (int i = 0; i < 5; ++i) {
        Lbl(b, QStringLiteral("rllCap") + vals[i], caps[i], xs[i], y, ws[i], 8, 5);
        Lbl(b, vals[i], QString(), xs[i], y + 8, ws[i], 10, 7, true);
    }
    auto* barras = b->Add<TQRBarcode>(QStringLiteral("rlbCodigoBarras"));
    // Code 128 set C encodes digits in pairs, so it can carry only digits, and an even number of
    // them. FillHeader strips all else from the CT-e's Id before assigning the text.
    barras->Kind = TBarcodeKind::Code128C;
    barras->SetBounds(335, 60, 300, 34);
    byName_[barras->Name] = barras;
    Lbl(b, QStringLiteral("rllCapChave"), QStringLiteral("Chave de acesso"), 335, 96, 300, 8, 5);
    Lbl(b, QStringLiteral("rllChave"), QString(), 335, 104, 300, 10, 7, true);
    Lbl(b, QStringLiteral("rllVariavel1"),
        QStringLiteral("Consulta de autenticidade no portal nacional do CT-e, no site da Sefaz"), 335, 116, 300, 8, 5);
    Lbl(b, QStringLiteral("rllVariavel2"), QString(), 335, 124, 300, 8, 5);
    auto* barras2 = b->Add<TQRBarcode>(QStringLiteral("RLBarcode1"));
    barras2->Kind = TBarcodeKind::Code128C;
    // Occupies the same area, 116 to 132, as the two consultation lines created just above.
    // FillHeader enables either the lines or this barcode according to the protocol form; with
    // both enabled they would print over each other.
    barras2->SetBounds(335, 116, 300, 16);
    byName_[barras2->Name] = barras2;
    Lbl(b, QStringLiteral("rllDescricao"), QStringLiteral("N. PROTOCOLO"), 335, 134, 300, 8, 5);
    Lbl(b, QStringLiteral("rllProtocolo"), QString(), 335, 142, 300, 10, 7, true);
    Lbl(b, QStringLiteral("rllCapSuframa"), QStringLiteral("INSC. SUFRAMA DO DESTINATÁRIO"), 335, 156, 200, 8, 5);
    Lbl(b, QStringLiteral("rllSuframa"), QString(), 335, 164, 200, 10, 7);
    auto* img = b->Add<TQRImage>(QStringLiteral("imgQRCode"));
    img->SetBounds(645, 60, 90, 90);
    img->Stretch = true;
    byName_[img->Name] = img;
    Lbl(b, QStringLiteral("rllCapTipoCTe"), QStringLiteral("TIPO DO CT-E"), 3, 124, 160, 8, 5);
    Lbl(b, QStringLiteral("rllTipoCte"), QString(), 3, 132, 160, 10, 7, true);
    Lbl(b, QStringLiteral("rllCapTipoServ"), QStringLiteral("TIPO DO SERVIÇO"), 168, 124, 160, 8, 5);
    Lbl(b, QStringLiteral("rllTipoServico"), QString(), 168, 132, 160, 10, 7, true);
    Lbl(b, QStringLiteral("rllTituloTomaServico"), QStringLiteral("TOMADOR DO SERVIÇO"), 3, 148, 160, 8, 5);
    Lbl(b, QStringLiteral("rllTomaServico"), QString(), 3, 156, 160, 10, 7, true);
    Lbl(b, QStringLiteral("rllTituloFormaPagamento"), QStringLiteral("FORMA DE PAGAMENTO"), 168, 148, 160, 8, 5);
    Lbl(b, QStringLiteral("rllFormaPagamento"), QString(), 168, 156, 160, 20, 7, true);
    // The header is the one place where the sheet number is known to be current, so it is set here
    // and not in FillHeader: on the second of three pages it reads "02/03".
    b->BeforePrint = [this](bool& print) {
        print = true;
        Set(QStringLiteral("rllPageNumber"), QString::number(page_).rightJustified(2, u'0') + QLatin1Char('/') +
                                                 QString::number(pages_).rightJustified(2, u'0'));
        // A continuation page starts with the header.
        Band(QStringLiteral("rlb_02_Cabecalho"))->ForceNewPage = page_ > 1;
    };

    // 4: the parties; its handler also fills the cargo and the service value.
    b = AddBand(QStringLiteral("rlb_03_DadosDACTe"), 202);
    Box(b, QStringLiteral("rlsDados"), 0, 0, kW, 200);
    Lbl(b, QStringLiteral("rllCapCFOP"), QStringLiteral("CFOP - NATUREZA DA OPERAÇÃO"), 3, 1, 400, 8, 5);
    Lbl(b, QStringLiteral("rllNatOperacao"), QString(), 3, 9, 400, 10, 7);
    Lbl(b, QStringLiteral("rllCapOrigem"), QStringLiteral("ORIGEM DA PRESTAÇÃO"), 3, 22, 360, 8, 5);
    Lbl(b, QStringLiteral("rllOrigem"), QString(), 3, 30, 360, 10, 7);
    Lbl(b, QStringLiteral("rllCapDestino"), QStringLiteral("DESTINO DA PRESTAÇÃO"), 373, 22, 360, 8, 5);
    Lbl(b, QStringLiteral("rllDestino"), QString(), 373, 30, 360, 10, 7);
    const QStringList partes{QStringLiteral("REMETENTE"), QStringLiteral("DESTINATÁRIO"), QStringLiteral("EXPEDIDOR"),
                             QStringLiteral("RECEBEDOR"), QStringLiteral("TOMADOR DO SERVIÇO")};
    // Places four parties in a two-by-two grid and the service taker below at full width. Index 2
    // gives x = 3 and top = 102 (44 + 58), index 3 gives x = 373 on the same row, and index 4 goes
    // to 160. i / 2 is an integer division, which keeps both parties of a row at one height. The
    // order of partes must match the rlmParte0 to rlmParte4 assignments in FillParties.
    for (int i = 0; i < 5; ++i) {
        const double x = i == 4 ? 3 : 3 + (i % 2) * 370;
        const double top = i == 4 ? 160 : 44 + (i / 2) * 58;
        const QString p = QStringLiteral("rlmParte") + QString::number(i);
        Lbl(b, p + QStringLiteral("Cap"), partes[i], x, top, 360, 8, 5, true);
        Memo(b, p, x, top + 8, i == 4 ? 730 : 360, i == 4 ? 30 : 48, 6);
    }
    // This band and the next one exclude each other: the model picks exactly one of them for the
    // first page, though both are always built and filled.
    b->BeforePrint = [os, page1](bool& print) { print = page1() && !os; };

    // 5: the CT-e OS taker.
    b = AddBand(QStringLiteral("rlb_03_DadosDACTe_OS"), 69);
    Box(b, QStringLiteral("rlsDadosOS"), 0, 0, kW, 68);
    Lbl(b, QStringLiteral("rllCapInicio"), QStringLiteral("INÍCIO DA PRESTAÇÃO"), 3, 1, 240, 8, 5);
    Lbl(b, QStringLiteral("rllInicioOS"), QString(), 3, 9, 240, 10, 7);
    Lbl(b, QStringLiteral("rllCapTermino"), QStringLiteral("TÉRMINO DA PRESTAÇÃO"), 250, 1, 240, 8, 5);
    Lbl(b, QStringLiteral("rllTerminoOS"), QString(), 250, 9, 240, 10, 7);
    Lbl(b, QStringLiteral("rllCapPercurso"), QStringLiteral("PERCURSO DO VEÍCULO"), 497, 1, 240, 8, 5);
    Lbl(b, QStringLiteral("rllPercursoOS"), QString(), 497, 9, 240, 10, 7);
    Lbl(b, QStringLiteral("rllCapTomadorOS"), QStringLiteral("TOMADOR DO SERVIÇO"), 3, 22, 400, 8, 5, true);
    Memo(b, QStringLiteral("rlmTomadorOS"), 3, 30, 730, 36, 6);
    b->BeforePrint = [os, page1](bool& print) { print = page1() && os; };

    // 6: the cargo.
    b = AddBand(QStringLiteral("rlb_04_DadosNotaFiscal"), 90);
    Box(b, QStringLiteral("rlsCarga"), 0, 0, kW, 88);
    Lbl(b, QStringLiteral("rllCapProdPred"), QStringLiteral("PRODUTO PREDOMINANTE"), 3, 1, 300, 8, 5);
    Lbl(b, QStringLiteral("rllProdPredominante"), QString(), 3, 9, 300, 10, 7);
    Lbl(b, QStringLiteral("rllCapOutrasCaract"), QStringLiteral("OUTRAS CARACTERÍSTICAS DA CARGA"), 310, 1, 250, 8, 5);
    Lbl(b, QStringLiteral("rllOutrasCaracteristicas"), QString(), 310, 9, 250, 10, 7);
    Lbl(b, QStringLiteral("rllCapVlrMerc"), QStringLiteral("VALOR TOTAL DA MERCADORIA"), 565, 1, 170, 8, 5);
    Lbl(b, QStringLiteral("rllVlrTotalMerc"), QString(), 565, 9, 170, 10, 7, false, taRightJustify);
    // The position in this list ties each caption to a memo rlmQtd0 to rlmQtd4, and FillParties
    // fills those in the same order. Reordering one side alone would print, say, the volumes under
    // the gross weight.
    const QStringList qcaps{QStringLiteral("PESO BRUTO (Kg)"), QStringLiteral("PESO BASE CÁLC. (Kg)"),
                            QStringLiteral("PESO AFERIDO (Kg)"), QStringLiteral("CUBAGEM (M3)"),
                            QStringLiteral("QTDE. VOLUMES (Unid)")};
    const double qx[] = {5, 154, 304, 449, 600};
    for (int i = 0; i < 5; ++i) {
        Lbl(b, QStringLiteral("rllCapQtd") + QString::number(i), qcaps[i], qx[i], 24, 136, 8, 5);
        Memo(b, QStringLiteral("rlmQtd") + QString::number(i), qx[i], 33, 136, 50, 7);
        // Each separator stands six units left of its column, so the first column, which starts at
        // the frame, gets none.
        if (i > 0) Box(b, QStringLiteral("rlsQtdV") + QString::number(i), qx[i] - 6, 22, 0, 66, qrsVertLine);
    }
    // Only normal and substitute CT-e's show cargo; for complements, annulments and the OS model
    // the band is dropped and the following ones move up.
    b->BeforePrint = [c, os, page1](bool& print) {
        print = page1() && !os && (c.ide.tpCTe == TTpCTe::Normal || c.ide.tpCTe == TTpCTe::Substituto);
    };

    // 7: the complemented CT-e.
    b = AddBand(QStringLiteral("rlb_05_Complemento"), 81);
    Lbl(b, QStringLiteral("rllTitComplemento"), QStringLiteral("CT-e COMPLEMENTADO"), 3, 1, 300, 10, 7, true);
    Lbl(b, QStringLiteral("rllCapChaveComp"), QStringLiteral("CHAVE DO CT-E COMPLEMENTADO"), 3, 14, 260, 8, 5);
    Lbl(b, QStringLiteral("rllCapValorComp"), QStringLiteral("VALOR COMPLEMENTADO"), 270, 14, 95, 8, 5);
    Lbl(b, QStringLiteral("rllCapChaveComp2"), QStringLiteral("CHAVE DO CT-E COMPLEMENTADO"), 373, 14, 260, 8, 5);
    Lbl(b, QStringLiteral("rllCapValorComp2"), QStringLiteral("VALOR COMPLEMENTADO"), 640, 14, 95, 8, 5);
    Lbl(b, QStringLiteral("rllChaveComp"), c.infCteComp, 3, 24, 260, 10, 7);
    // The amount shown as complemented is the CT-e's own service total.
    Lbl(b, QStringLiteral("rllValorComp"), Money(c.vTPrest), 270, 24, 95, 10, 7, false, taRightJustify);
    b->BeforePrint = [c, page1](bool& print) { print = page1() && c.ide.tpCTe == TTpCTe::Complemento; };

    // 8: dangerous goods.
    b = AddBand(QStringLiteral("rlb_06_ProdutosPerigosos"), 83);
    Lbl(b, QStringLiteral("rllTitPeri"), QStringLiteral("INFORMAÇÕES SOBRE OS PRODUTOS PERIGOSOS"), 3, 1, 400, 10, 7,
        true);
    {
        const QStringList pc{QStringLiteral("NRO. ONU"), QStringLiteral("NOME APROPRIADO"),
                             QStringLiteral("CLASSE/SUBCLASSE E RISCO SUBSIDIÁRIO"),
                             QStringLiteral("GRUPO DE EMBALAGEM"), QStringLiteral("QTDE TOTAL PRODUTO")};
        const double px[] = {3, 80, 330, 520, 630}, pw[] = {75, 245, 185, 105, 105};
        // One list per column rather than per product. Each product adds exactly one entry to each
        // of the five lists, even when a field is empty, so line n of every memo belongs to
        // product n. Skipping empty values would shift that column against the others.
        std::array<QStringList, 5> col;
        for (const auto& p : c.infCTeNorm.peri) {
            col[0] << p.nONU;
            col[1] << p.xNomeAE;
            col[2] << p.xClaRisco;
            col[3] << p.grEmb;
            col[4] << p.qTotProd;
        }
        for (int i = 0; i < 5; ++i) {
            Lbl(b, QStringLiteral("rllCapPeri") + QString::number(i), pc[i], px[i], 13, pw[i], 8, 5);
            Memo(b, QStringLiteral("rlmPeri") + QString::number(i), px[i], 22, pw[i], 12, 6)->Lines = col[i];
        }
    }
    b->BeforePrint = [c, page1](bool& print) { print = page1() && !c.infCTeNorm.peri.empty(); };

    // 9: the CT-e OS service, on every page.
    b = AddBand(QStringLiteral("rlb_CTeOS_PrestacaoServico"), 77);
    Lbl(b, QStringLiteral("rllTitServico"), QStringLiteral("INFORMAÇÕES DA PRESTAÇÃO DO SERVIÇO"), 3, 1, 400, 10, 7,
        true);
    Lbl(b, QStringLiteral("rllCapQtdServ"), QStringLiteral("QUANTIDADE"), 3, 13, 100, 8, 5);
    Lbl(b, QStringLiteral("rllCapDescServ"), QStringLiteral("DESCRIÇÃO DOS SERVIÇOS PRESTADOS"), 150, 13, 400, 8, 5);
    // The whole row is a single label: two spaces, the quantity, 25 spaces and the description. A
    // quantity of zero leaves its place empty instead of printing a zero.
    Lbl(b, QStringLiteral("rllServico"),
        QStringLiteral("  ") + (c.qCargaServico == 0 ? QString() : Quantity4(c.qCargaServico)) + QString(25, u' ') +
            c.xDescServ,
        3, 24, 730, 10, 7);
    b->BeforePrint = [os](bool& print) { print = os; };

    // 10: service value and taxes.
    b = AddBand(QStringLiteral("rlb_06_ValorPrestacao"), 117);
    Lbl(b, QStringLiteral("rllTitComp"), QStringLiteral("COMPONENTES DO VALOR DA PRESTAÇÃO DE SERVIÇO"), 3, 1, 500, 10,
        7, true);
    for (int i = 0; i < 3; ++i) {
        const double x = 3 + i * 185;
        Lbl(b, QStringLiteral("rllCapNome") + QString::number(i), QStringLiteral("NOME"), x, 12, 100, 8, 5);
        Lbl(b, QStringLiteral("rllCapValor") + QString::number(i), QStringLiteral("VALOR"), x + 110, 12, 70, 8, 5);
        Memo(b, QStringLiteral("rlmCompNome") + QString::number(i), x, 20, 105, 48, 6);
        // Names and values sit in separate memos, so the two lists that FillParties puts into a
        // pair must have their lines in the same order. The values are right-aligned to bring the
        // amounts to a common edge.
        Memo(b, QStringLiteral("rlmCompValor") + QString::number(i), x + 110, 20, 70, 48, 6)->Alignment =
            taRightJustify;
    }
    Lbl(b, QStringLiteral("rllCapVTotPrest"), QStringLiteral("VALOR TOTAL DO SERVIÇO"), 560, 12, 175, 8, 5);
    Lbl(b, QStringLiteral("rllVTotPrest"), QString(), 560, 20, 175, 10, 7, true, taRightJustify);
    Lbl(b, QStringLiteral("rllCapVRec"), QStringLiteral("VALOR A RECEBER"), 560, 36, 175, 8, 5);
    Lbl(b, QStringLiteral("rllVRec"), QString(), 560, 44, 175, 10, 7, true, taRightJustify);
    Lbl(b, QStringLiteral("rllTitImp"), QStringLiteral("INFORMAÇÕES RELATIVAS AO IMPOSTO"), 3, 70, 500, 10, 7, true);
    const QStringList icaps{QStringLiteral("SITUAÇÃO TRIBUTÁRIA"), QStringLiteral("% RED.BC.CALC."),
                            QStringLiteral("BASE DE CÁLCULO"),     QStringLiteral("ALÍQ. ICMS"),
                            QStringLiteral("VALOR ICMS"),          QStringLiteral("ICMS ST")};
    const double ix[] = {3, 260, 355, 450, 545, 640}, iw[] = {250, 90, 90, 90, 90, 95};
    for (int i = 0; i < 6; ++i) {
        Lbl(b, QStringLiteral("rllCapIcms") + QString::number(i), icaps[i], ix[i], 82, iw[i], 8, 5);
        Lbl(b, QStringLiteral("rllIcms") + QString::number(i), QString(), ix[i], 90, iw[i], 10, 7, false,
            i == 0 ? taLeftJustify : taRightJustify);
    }
    {
        auto* panel = Box(b, QStringLiteral("rlpnlTributosFederais"), 0, 104, kW, 38);
        // Stays off until RLCTeBeforePrint enables it for model 67 and raises the band to make
        // room. The captions and amounts within its area are separate controls of the band, so
        // each gets its own Enabled below.
        panel->Enabled = false;
        const QStringList fcaps{QStringLiteral("VALOR DO PIS"), QStringLiteral("VALOR COFINS"),
                                QStringLiteral("VALOR DO IMPOSTO DE RENDA"), QStringLiteral("VALOR DO INSS"),
                                QStringLiteral("VALOR DO CSLL")};
        // The amounts follow the order of fcaps, as both are read with the same index.
        const double fv[] = {c.infTribFed.vPIS, c.infTribFed.vCOFINS, c.infTribFed.vIR, c.infTribFed.vINSS,
                             c.infTribFed.vCSLL};
        for (int i = 0; i < 5; ++i) {
            const bool os67 = os;
            Lbl(b, QStringLiteral("rllCapTribFed") + QString::number(i), fcaps[i], 3 + i * 147, 108, 140, 8, 5)
                ->Enabled = os67;
            Lbl(b, QStringLiteral("rllTribFed") + QString::number(i), Money(fv[i]), 3 + i * 147, 118, 140, 10, 7, false,
                taRightJustify)
                ->Enabled = os67;
        }
    }
    b->BeforePrint = [page1](bool& print) { print = page1(); };

    // 11: the originating documents.
    b = AddBand(QStringLiteral("rlb_07_HeaderItens"), 81);
    Lbl(b, QStringLiteral("rllTitDocs"), QStringLiteral("DOCUMENTOS ORIGINÁRIOS"), 3, 1, 400, 10, 7, true);
    for (int i = 1; i <= 2; ++i) {
        const double x = 3 + (i - 1) * 370;
        const QString s = QString::number(i);
        Lbl(b, QStringLiteral("rllTituloTpDoc") + s, QStringLiteral("TP DOC."), x, 13, 60, 8, 5);
        Lbl(b, QStringLiteral("rllTituloCNPJ") + s, QStringLiteral("CNPJ/CPF EMITENTE"), x + 62, 13, 190, 8, 5);
        Lbl(b, QStringLiteral("rllTituloSerie") + s, QStringLiteral("SÉRIE/NRO. DOCUMENTO"), x + 255, 13, 110, 8, 5);
        auto* m = Memo(b, QStringLiteral("rlmDocs") + s, x, 22, 365, 12, 5);
        // One document must take one line: the band's handler computes the heights as 12 units for
        // each entry, and a wrapped line would overrun them.
        m->WordWrap = false;
    }
    Box(b, QStringLiteral("rld_07_headerItens"), 0, 0, kW, 69);
    // Refills the two lists for each page from the table. PageRows turns the page number and the
    // total of rows into the first row and the count for this page, and those must lie within the
    // table, as the rows are indexed directly. Reads page_, so it depends on OnNeedData having
    // advanced it.
    b->BeforePrint = [this, c](bool& print) {
        print = HasDocumentsBand(c);
        if (!print) return;
        int first = 0, count = 0;
        PageRows(page_, rows_, first, count);
        // A continuation page without rows of its own drops the band. The first page keeps it even
        // when it is empty, so that the titles and the frame still appear.
        if (page_ > 1 && count == 0) {
            print = false;
            return;
        }
        QStringList left, right;
        for (int r = first; r < first + count; ++r) {
            const QVariantList& row = DocumentPairs().Rows()[r];
            // A row whose left or right type is empty adds nothing on that side, as with the last
            // row of an odd number of documents. The two lists can therefore differ in length, and
            // the heights go by the longer one.
            if (!row[0].toString().isEmpty())
                left << DocumentLine(row[0].toString(), row[1].toString(), row[2].toString());
            if (!row[3].toString().isEmpty())
                right << DocumentLine(row[3].toString(), row[4].toString(), row[5].toString());
            // Counts table rows, not printed documents, and only from the second page on. The
            // total runs on from page to page until AfterPrint clears it once it has passed 70.
            if (page_ > 1) ++ContinuationLines;
        }
        SetLines(QStringLiteral("rlmDocs1"), left);
        SetLines(QStringLiteral("rlmDocs2"), right);
        const int lines = int(std::max(left.size(), right.size()));
        MemoOf(QStringLiteral("rlmDocs1"))->Height = 12 * std::max(1, lines);
        MemoOf(QStringLiteral("rlmDocs2"))->Height = 12 * std::max(1, lines);
        // The frame covers the titles (22) and the lines, but never shrinks below 69. Three lines
        // need 58 and keep 69; ten lines need 142 and get it. One line is the least the memos are
        // given, so an empty list still has a height.
        Element(QStringLiteral("rld_07_headerItens"))->Height = std::max(69.0, 22.0 + 12 * lines);
    };
    b->AfterPrint = [this](bool) {
        if (ContinuationLines > 70) ContinuationLines = 0;
    };

    // 12: annulled or substituted CT-e, on every page.
    b = AddBand(QStringLiteral("rlb_Cte_Anulado_Substituido"), 81);
    Lbl(b, QStringLiteral("rllTitAnulado"), QStringLiteral("CT-e  ANULADO / SUBSTITUÍDO"), 3, 1, 400, 10, 7, true);
    // The label names are the same in both branches, but the annulment key's two controls exist
    // only in the second one. The second branch is also taken for types that never print this
    // band, which merely leaves its controls unused.
    if (c.ide.tpCTe == TTpCTe::Anulacao) {
        Lbl(b, QStringLiteral("rlblChaveCteSubstituido"), ReplacedKeyCaption(c, QStringLiteral("ANUALADO")), 3, 14, 600,
            8, 6);
        Lbl(b, QStringLiteral("rlmCTeSubstituido"), ReplacedKeyLine(c.infCteAnu), 3, 24, 600, 10, 7);
    } else {
        Lbl(b, QStringLiteral("rlblChaveCteSubstituido"), ReplacedKeyCaption(c, QStringLiteral("SUBSTITUÍDO")), 3, 14,
            600, 8, 6);
        Lbl(b, QStringLiteral("rlmCTeSubstituido"), ReplacedKeyLine(c.infCteSub), 3, 24, 600, 10, 7);
        Lbl(b, QStringLiteral("rlblChaveCteAnulacao"), ReplacedKeyCaption(c, QStringLiteral("DE ANULAÇÃO")), 3, 40, 600,
            8, 6);
        Lbl(b, QStringLiteral("rlmCTeAnulacao"), ReplacedKeyLine(c.refCteAnu), 3, 50, 600, 10, 7);
    }
    b->BeforePrint = [c](bool& print) { print = c.ide.tpCTe == TTpCTe::Anulacao || c.ide.tpCTe == TTpCTe::Substituto; };

    // 13: cargo flow of an air CT-e.
    b = AddBand(QStringLiteral("rlb_Fluxo_Carga"), 44);
    Lbl(b, QStringLiteral("rllTitFluxo"), QStringLiteral("PREVISÃO DO FLUXO DA CARGA"), 3, 1, 400, 10, 7, true);
    Lbl(b, QStringLiteral("rllCapOrigFluxo"),
        QStringLiteral("SIGLA/CÓD. INT. DA FILIAL/PORTO/ESTAÇÃO/AEROPORTO DE ORIGEM"), 3, 12, 240, 8, 4);
    Lbl(b, QStringLiteral("rllOrigFluxo"), c.compl_.fluxoOrig, 3, 22, 240, 10, 7);
    Lbl(b, QStringLiteral("rllCapPassFluxo"),
        QStringLiteral("SIGLA/CÓD. INT. DA FILIAL/PORTO/ESTAÇÃO/AEROPORTO DE PASSAGEM"), 250, 12, 240, 8, 4);
    Memo(b, QStringLiteral("rlmPassFluxo"), 250, 22, 240, 10, 7)->Lines = c.compl_.fluxoPass;
    Lbl(b, QStringLiteral("rllCapDestFluxo"),
        QStringLiteral("SIGLA/CÓD. INT. DA FILIAL/PORTO/ESTAÇÃO/AEROPORTO DE DESTINO"), 497, 12, 240, 8, 4);
    Lbl(b, QStringLiteral("rllDestFluxo"), c.compl_.fluxoDest, 497, 22, 240, 10, 7);
    b->BeforePrint = [c, os, page1](bool& print) {
        print = page1() && c.versao.toDouble() >= 3 && !os && c.ide.modal == TModal::Aereo;
    };

    // 14: observations with the stamp.
    b = AddBand(QStringLiteral("rlb_09_Obs"), 70);
    Lbl(b, QStringLiteral("rllTitObs"), QStringLiteral("OBSERVAÇÕES"), 3, 1, 400, 10, 7, true);
    Memo(b, QStringLiteral("rlmObs"), 3, 12, kW - 6, 12, 7);
    // The stamp lies across the same area as the observations memo. FillObservations sets its
    // text, hides it when there is none, and sizes the memo and the band, so the heights given
    // here are only starting values.
    Lbl(b, QStringLiteral("rllMsgTeste"), QString(), 20, 18, kW - 40, 30, 18, true, taCenter);
    b->BeforePrint = [page1](bool& print) { print = page1(); };

    // 15: new vehicles.
    b = AddBand(QStringLiteral("rlb_06_VeiculosNovos"), 63);
    Lbl(b, QStringLiteral("rllTitVeic"), QStringLiteral("INFORMAÇÕES SOBRE OS VEÍCULOS NOVOS TRANSPORTADOS"), 3, 1, 400,
        10, 7, true);
    {
        const QStringList vc{QStringLiteral("CHASSI"), QStringLiteral("COR"), QStringLiteral("MARCA/MODELO"),
                             QStringLiteral("VR. UNIT. DO VEÍCULO"), QStringLiteral("FRETE UNITARIO")};
        std::array<QStringList, 5> col;
        // Writes the amount with two decimals and a decimal comma but no thousands separator:
        // 1234.5 becomes "1234,50".
        auto plain = [](double v) { return QString::number(v, 'f', 2).replace(u'.', u','); };
        for (const auto& v : c.infCTeNorm.veicNovos) {
            col[0] << v.chassi;
            // Colour code and colour name share one column, so the entry is always one line and
            // the five lists stay in step, vehicle by vehicle.
            col[1] << v.cCor + QStringLiteral(" - ") + v.xCor;
            col[2] << v.cMod;
            col[3] << plain(v.vUnit);
            col[4] << plain(v.vFrete);
        }
        for (int i = 0; i < 5; ++i) {
            Lbl(b, QStringLiteral("rllCapVeic") + QString::number(i), vc[i], 3 + i * 147, 13, 140, 8, 5);
            Memo(b, QStringLiteral("rlmVeic") + QString::number(i), 3 + i * 147, 22, 140, 12, 6)->Lines = col[i];
        }
    }
    b->BeforePrint = [c, page1](bool& print) { print = page1() && !c.infCTeNorm.veicNovos.empty(); };

    // 16: trip insurance, on every page.
    b = AddBand(QStringLiteral("rlb_Dados_Seguradora"), 44);
    Lbl(b, QStringLiteral("rllTitSeg"), QStringLiteral("SEGURO DA VIAGEM"), 3, 1, 400, 10, 7, true);
    {
        static const QStringList resp{QStringLiteral("Remetente"), QStringLiteral("Expedidor"),
                                      QStringLiteral("Recebedor"), QStringLiteral("Destinatário"),
                                      QStringLiteral("Emitente"),  QStringLiteral("Tomador")};
        QStringList r, n, a;
        for (const auto& s : c.infCTeNorm.seg) {
            // The code is used as an index into resp, so it is checked at both ends: 0 gives
            // "Remetente", 5 gives "Tomador", and anything else an empty text. The empty entry is
            // still added, since leaving it out would set the responsible party beside the wrong
            // insurer.
            r << (s.respSeg >= 0 && s.respSeg < resp.size() ? resp[s.respSeg] : QString());
            n << s.xSeg;
            a << s.nApol;
        }
        Lbl(b, QStringLiteral("rllCapRespSeg"), QStringLiteral("RESPONSÁVEL"), 3, 12, 200, 8, 5);
        Lbl(b, QStringLiteral("rllCapNomeSeg"), QStringLiteral("NOME DA SEGURADORA"), 210, 12, 300, 8, 5);
        Lbl(b, QStringLiteral("rllCapApolice"), QStringLiteral("NÚMERO DA APÓLICE"), 520, 12, 210, 8, 5);
        Memo(b, QStringLiteral("rlmRespSeg"), 3, 21, 200, 12, 6)->Lines = r;
        Memo(b, QStringLiteral("rlmNomeSeg"), 210, 21, 300, 12, 6)->Lines = n;
        Memo(b, QStringLiteral("rlmApolice"), 520, 21, 210, 12, 6)->Lines = a;
    }
    b->BeforePrint = [c, os](bool& print) { print = os || c.ide.modal == TModal::Multimodal; };

    // 17: road data.
    b = AddBand(QStringLiteral("rlb_10_ModRodFracionado"), 44);
    Lbl(b, QStringLiteral("rllTitRodo"), QStringLiteral("DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO"), 3, 1, 500, 10, 7,
        true);
    Lbl(b, QStringLiteral("rllCapRNTRC"), QStringLiteral("RNTRC DA EMPRESA"), 3, 12, 140, 8, 5);
    Lbl(b, QStringLiteral("rllRntrcEmpresa"), c.infCTeNorm.RNTRC, 3, 20, 140, 10, 7);
    Lbl(b, QStringLiteral("rllCapDataPrev"), QStringLiteral("DATA PREVISTA DE ENTREGA"), 154, 12, 140, 8, 5);
    // A missing delivery date prints as an empty field.
    Lbl(b, QStringLiteral("rllDataPrevEntrega"),
        c.compl_.dProg.isValid() ? c.compl_.dProg.toString(QStringLiteral("dd/MM/yyyy")) : QString(), 154, 20, 140, 10,
        7);
    Memo(b, QStringLiteral("rlmLegislacao"), 304, 12, 430, 20, 6)->Lines = {
        QStringLiteral("ESTE CONHECIMENTO DE TRANSPORTE ATENDE À LEGISLAÇÃO DE TRANSPORTE RODOVIÁRIO EM VIGOR")};
    // Layouts from 3.00 on carry neither CIOT nor the full-load indicator on this band.
    b->BeforePrint = [c, page1](bool& print) {
        // Narrower than the height rule in RLCTeBeforePrint, which looks at the modal alone: a
        // substitute or complementary road CT-e has the height set but does not print the band.
        print = page1() && c.ide.tpCTe == TTpCTe::Normal && c.ide.modal == TModal::Rodoviario;
    };

    // 18: full-load road data (layouts before 3.00).
    b = AddBand(QStringLiteral("rlb_11_ModRodLot104"), 107);
    Lbl(b, QStringLiteral("rllTitLot"), QStringLiteral("IDENTIFICAÇÃO DO CONJ. TRANSPORTADOR"), 3, 1, 400, 10, 7, true);
    b->BeforePrint = [c, page1](bool& print) {
        print = page1() && c.versao.toDouble() < 3 && c.infCTeNorm.lota && c.ide.modal == TModal::Rodoviario;
    };

    // 19-21: air, waterway, rail and pipeline: their bands take their room only for their modal.
    b = AddBand(QStringLiteral("rlb_12_ModAereo"), 97);
    Lbl(b, QStringLiteral("rllTitAereo"), QStringLiteral("INFORMAÇÕES ESPECÍFICAS DO MODAL AÉREO"), 3, 1, 400, 10, 7,
        true);
    Lbl(b, QStringLiteral("rllCapCaracSer"), QStringLiteral("CARACTERISTICAS ADICIONAIS DO SERVIÇO"), 3, 12, 360, 8, 5);
    Lbl(b, QStringLiteral("rllCaracSer"), c.compl_.xCaracSer, 3, 20, 360, 10, 7);
    Lbl(b, QStringLiteral("rllCapCaracAd"), QStringLiteral("CARACTERISTICAS ADICIONAIS DO TRANSPORTE"), 373, 12, 360, 8,
        5);
    Lbl(b, QStringLiteral("rllCaracAd"), c.compl_.xCaracAd, 373, 20, 360, 10, 7);
    Lbl(b, QStringLiteral("rllCapRetira"), QStringLiteral("RETIRA"), 3, 36, 100, 8, 5);
    Lbl(b, QStringLiteral("rllRetira"), c.ide.retira ? QStringLiteral("SIM") : QStringLiteral("NÃO"), 3, 44, 100, 10,
        7);
    Lbl(b, QStringLiteral("rllCapDetRetira"), QStringLiteral("DADOS RELATIVOS A RETIRADA DA CARGA"), 110, 36, 600, 8,
        5);
    Lbl(b, QStringLiteral("rllDetRetira"), c.ide.xDetRetira, 110, 44, 600, 10, 7);
    // Height is read at print time, after RLCTeBeforePrint has set it, so the band appears only
    // for the air modal. An air CT-e that is not of the normal type, a complement for instance,
    // keeps the 97 units of room but has nothing drawn in them.
    b->BeforePrint = [b, c, page1](bool& print) {
        print = page1() && b->Height > 0;
        Blank(b, !(c.ide.tpCTe == TTpCTe::Normal && c.ide.modal == TModal::Aereo));
    };
    b = AddBand(QStringLiteral("rlb_13_ModAquaviario"), 92);
    Lbl(b, QStringLiteral("rllTitAquav"), QStringLiteral("DADOS ESPECÍFICOS DO MODAL AQUAVIÁRIO"), 3, 1, 400, 10, 7,
        true);
    // Works as the air band does, with 92 units for the waterway modal.
    b->BeforePrint = [b, c, page1](bool& print) {
        print = page1() && b->Height > 0;
        Blank(b, !(c.ide.tpCTe == TTpCTe::Normal && c.ide.modal == TModal::Aquaviario));
    };
    // These two never print, yet they must exist: RLCTeBeforePrint sets the height of every modal
    // band by name without testing whether the band was found.
    for (const char* n : {"rlb_14_ModFerroviario", "rlb_15_ModDutoviario"}) {
        b = AddBand(QLatin1String(n), 0);
        b->BeforePrint = [](bool& print) { print = false; };
    }

    // 22: the issuer's and the tax authority's notes.
    b = AddBand(QStringLiteral("rlb_16_DadosExcEmitente"), 69);
    Box(b, QStringLiteral("RLDraw3"), 0, 0, kW, 68);
    Lbl(b, QStringLiteral("rllCapUsoEmissor"), QStringLiteral("USO EXCLUSIVO DO EMISSOR DO CT-E"), 3, 1, 440, 8, 5,
        true);
    Lbl(b, QStringLiteral("rllCapFisco"), QStringLiteral("RESERVADO AO FISCO"), 450, 1, 285, 8, 5, true);
    {
        // Turns a line break tag, raw or escaped and in either case, into a newline. It has to run
        // before the semicolons are split below, because the escaped form itself contains two of
        // them and would be torn apart. "A&lt;br&gt;B;C" becomes "A", "B" and "C" on three lines.
        auto fix = [](QString s) {
            static const QRegularExpression br(QStringLiteral("&lt;BR&gt;|<BR>"),
                                               QRegularExpression::CaseInsensitiveOption);
            s.replace(br, QStringLiteral("\n"));
            return s;
        };
        QStringList esq, dir;
        for (const auto& o : c.compl_.ObsCont) esq << fix(o.xCampo + QStringLiteral(": ") + o.xTexto);
        // The authority's additional information comes first in its column, ahead of the ObsFisco
        // entries, and is skipped when it holds only blanks.
        if (!c.infAdFisco.trimmed().isEmpty()) dir << fix(c.infAdFisco);
        for (const auto& o : c.compl_.ObsFisco) dir << fix(o.xCampo + QStringLiteral(": ") + o.xTexto);
        // A semicolon also ends a line in both columns. The empty case is tested separately
        // because splitting an empty string gives a list with one empty line, not an empty list.
        const QString e = esq.join(u'\n').replace(u';', u'\n'), f = dir.join(u'\n').replace(u';', u'\n');
        Memo(b, QStringLiteral("rlmObsExcEmitente"), 3, 11, 440, 12, 6)->Lines =
            e.isEmpty() ? QStringList() : e.split(u'\n');
        Memo(b, QStringLiteral("rlmObsFisco"), 450, 11, 285, 12, 6)->Lines =
            f.isEmpty() ? QStringList() : f.split(u'\n');
    }
    b->BeforePrint = [page1](bool& print) { print = page1(); };

    // 23: the footer.
    b = AddBand(QStringLiteral("rlb_17_Sistema"), 16);
    auto* hora = b->Add<TQRSysData>(QStringLiteral("rlsDataHora"), qrsDateTime);
    hora->Text = QStringLiteral("DATA E HORA DA IMPRESSÃO: ");
    hora->SetBounds(3, 2, 300, 10);
    hora->Font.Size = 6;
    // This control is not entered in byName_, so its settings are made here through the pointer
    // and the component's choice is read once, when the bands are built.
    hora->Enabled = d.ImprimirHoraSaida;
    Lbl(b, QStringLiteral("rllblSistema"), SystemLine(d.Sistema, d.Usuario), 400, 2, 335, 10, 6, false, taRightJustify);
    b->BeforePrint = [page1](bool& print) { print = page1(); };

    // 24: the receipt stub at the bottom.
    b = AddBand(QStringLiteral("rlb_18_Recibo"), 97);
    Box(b, QStringLiteral("rlsCorte2"), 0, 8, kW, 0, qrsHorLine)->PenColor = Qt::gray;
    Box(b, QStringLiteral("rlsRecibo2"), 0, 14, kW, 80);
    Memo(b, QStringLiteral("rlmDeclaracao2"), 3, 16, 600, 16, 6)->Lines = {kDeclaracao};
    Lbl(b, QStringLiteral("rllNome2"), QStringLiteral("NOME"), 3, 34, 200, 9);
    Lbl(b, QStringLiteral("rllRG2"), QStringLiteral("RG"), 3, 58, 200, 9);
    Lbl(b, QStringLiteral("rllAssinatura2"), QStringLiteral("ASSINATURA / CARIMBO"), 210, 58, 150, 9);
    Lbl(b, QStringLiteral("rllChegada2"), QStringLiteral("CHEGADA DATA/HORA"), 370, 34, 110, 9);
    Lbl(b, QStringLiteral("rllChegadaBr2"), QStringLiteral("__/__/__    __:__"), 370, 46, 110, 9);
    Lbl(b, QStringLiteral("rllSaida2"), QStringLiteral("SAÍDA DATA/HORA"), 370, 58, 110, 9);
    Lbl(b, QStringLiteral("rllSaidaBr2"), QStringLiteral("__/__/__    __:__"), 370, 70, 110, 9);
    Lbl(b, QStringLiteral("rllCTeRecibo2"), QStringLiteral("CT-E"), 610, 18, 125, 14, 10, true, taCenter);
    Lbl(b, QStringLiteral("rllNumRecibo2"), QStringLiteral("N. ") + NumeroCTe(c.ide.nCT), 610, 36, 125, 10, 8, true,
        taCenter);
    Lbl(b, QStringLiteral("rllSerieRecibo2"), QStringLiteral("SÉRIE: ") + QString::number(c.ide.serie), 610, 50, 125,
        10, 8, true, taCenter);
    Lbl(b, QStringLiteral("rllResumoCanhotoCTe2"), d.ExibeResumoCanhoto ? StubSummaryText() : QString(), 3, 82, 600, 9);
    // The bottom stub has no blank form: it is either printed on the first page or takes no room
    // at all.
    b->BeforePrint = [stubs, page1](bool& print) { print = page1() && stubs.Bottom; };
}

// Fills the header band: logo and issuer, identification, access key, and the protocol area.
// Changes made here to bounds, alignment and Enabled stay on the controls for all pages of the
// report.
void TfrmDACTeRLRetrato::FillHeader()
{
    const TCTe& c = *CTe();
    TRvdCTeDACTeRL& d = *DACTe();
    auto* logo = dynamic_cast<TQRImage*>(Element(QStringLiteral("rliLogo")));
    auto* dados = MemoOf(QStringLiteral("rlmDadosEmitente"));
    auto* nome = Label(QStringLiteral("rlmEmitente"));
    bool temLogo = false;
    // The setting may be a file path or the picture itself. An existing file is loaded as such,
    // and if that fails there is no further attempt. Otherwise the text is tried as Base64 and
    // then as raw image bytes; the second attempt runs only when the first yields no picture. If
    // nothing loads, temLogo stays false and the header goes on without a logo.
    if (!d.Logo.isEmpty()) {
        if (QFileInfo::exists(d.Logo)) temLogo = logo->LoadFromFile(d.Logo);
        else {
            QImage img;
            temLogo =
                img.loadFromData(QByteArray::fromBase64(d.Logo.toLatin1())) || img.loadFromData(d.Logo.toLatin1());
            if (temLogo) logo->SetPicture(img);
        }
    }
    logo->Enabled = temLogo;
    // The issuer's name and data move left into the empty logo space and are centred there, from 7
    // to 309, instead of starting at 110.
    if (!temLogo) {
        dados->Left = 7;
        dados->Width = 302;
        dados->Alignment = taCenter;
        nome->Left = 7;
        nome->Width = 302;
        nome->Alignment = taCenter;
    }
    // The enlarged logo replaces the issuer's text and nearly fills the 330 by 120 frame. It also
    // requires a loaded picture: with the option set but no usable logo, the text is kept, as the
    // frame would otherwise be empty.
    if (d.ExpandeLogoMarca && temLogo) {
        nome->Enabled = dados->Enabled = false;
        logo->SetBounds(3, 5, 324, 115);
        logo->Stretch = true;
    } else {
        nome->Caption = c.emit_.xNome;
        dados->Lines = IssuerLines(c.emit_, d.Site, d.Email);
    }

    // The two enumerations are numbered one apart, so the value is shifted by one before the cast.
    // Their members must stay in the same order for the name to be right.
    Set(QStringLiteral("rllModal"), TransportModalToName(static_cast<TcteModal>(int(c.ide.modal) - 1)));
    Set(QStringLiteral("rllModelo"), QString::number(c.ide.mod));
    Set(QStringLiteral("rllSerie"), QString::number(c.ide.serie));
    Set(QStringLiteral("rllNumCTe"), NumeroCTe(c.ide.nCT));
    Set(QStringLiteral("rllEmissao"), DateTimeBr(c.ide.dhEmi));
    // The barcode and the readable key are both made from the digits of the same Id, so what is
    // scanned and what is read cannot differ.
    dynamic_cast<TQRBarcode*>(Element(QStringLiteral("rlbCodigoBarras")))->Text = rvd::OnlyNumber(c.Id);
    Set(QStringLiteral("rllChave"), FormatAccessKey(rvd::OnlyNumber(c.Id)));
    Set(QStringLiteral("rllTipoCte"), CteMdfe::CteTypeToText(c.ide.tpCTe));
    Set(QStringLiteral("rllTipoServico"), CteMdfe::CteServiceTypeToText(c.ide.tpServ));
    Set(QStringLiteral("rllSuframa"), c.dest.ISUF);
    // The captions are replaced along with the values, so the titles given to these two fields in
    // BuildBands are only defaults.
    const THeaderFields h = HeaderFields(c);
    Set(QStringLiteral("rllTituloTomaServico"), h.Caption1);
    Set(QStringLiteral("rllTomaServico"), h.Value1);
    Set(QStringLiteral("rllTituloFormaPagamento"), h.Caption2);
    Set(QStringLiteral("rllFormaPagamento"), h.Value2);

    const TProtocolArea a = ProtocolArea(c);
    auto* v1 = Element(QStringLiteral("rllVariavel1"));
    auto* v2 = Element(QStringLiteral("rllVariavel2"));
    auto* bc = dynamic_cast<TQRBarcode*>(Element(QStringLiteral("RLBarcode1")));
    Set(QStringLiteral("rllVariavel2"),
        QStringLiteral("Autorizadora, ou em ") + d.PortalCTe + QStringLiteral("/portal"));
    Set(QStringLiteral("rllDescricao"), a.Title);
    Set(QStringLiteral("rllProtocolo"), a.Protocol);
    // The consultation lines and the second barcode share one place, and each case sets all three
    // switches so that just one of the two is visible. Contingency shows the barcode with the text
    // from ProtocolArea; the other two forms show the lines. The title and number above the switch
    // are set for every form.
    switch (a.Form) {
    case pfProtocol:
        v1->Enabled = v2->Enabled = true;
        bc->Enabled = false;
        break;
    case pfContingency:
        v1->Enabled = v2->Enabled = false;
        bc->Enabled = true;
        bc->Text = a.Barcode;
        break;
    case pfDesign:
        v1->Enabled = v2->Enabled = true;
        bc->Enabled = false;
        break;
    }
}

// Fills the party, OS taker, cargo and value bands in one go, whichever of them will be printed:
// the bands' own handlers make that choice. Most targets are numbered controls, so the order of
// the arrays here has to follow the order of the captions in BuildBands.
void TfrmDACTeRLRetrato::FillParties()
{
    const TCTe& c = *CTe();
    using CteMdfe::TParte;
    Set(QStringLiteral("rllNatOperacao"), Cfop(c));
    Set(QStringLiteral("rllOrigem"), Lugar(c.ide.xMunIni, c.ide.UFIni, c.ide.cMunIni));
    Set(QStringLiteral("rllDestino"), Lugar(c.ide.xMunFim, c.ide.UFFim, c.ide.cMunFim));
    auto parte = [](const TParte& p) {
        // The name decides whether a party exists. Without it the memo gets no lines, instead of a
        // block of labels with nothing after them.
        if (p.xNome.isEmpty()) return QStringList();
        const auto& e = p.ender;
        return QStringList{p.xNome,
                           QStringLiteral("ENDEREÇO: ") + e.xLgr + QStringLiteral(", ") + e.nro,
                           e.xCpl + QStringLiteral(" - ") + e.xBairro,
                           QStringLiteral("MUNICÍPIO: ") + e.xMun + QStringLiteral(" - ") + e.UF +
                               QStringLiteral("   CEP: ") + Cep(e.CEP),
                           QStringLiteral("CNPJ/CPF: ") + CnpjCpf(p.CNPJCPF) +
                               QStringLiteral("   INSCRIÇÃO ESTADUAL: ") + p.IE,
                           QStringLiteral("PAÍS: ") + e.xPais + QStringLiteral("   FONE: ") + Fone(p.fone)};
    };
    // Packs the same data into two long lines, because the service taker's memo is 730 wide but
    // only 30 high, against six lines for the other parties. It takes separate values rather than
    // a party, since the taker can come from three different types of source.
    auto tomador = [&](const QString& nome, const QString& doc, const QString& ie, const QString& fone,
                       const CteMdfe::TEndereco& e) {
        if (nome.isEmpty()) return QStringList();
        return QStringList{nome + QStringLiteral("   ENDEREÇO: ") + e.xLgr + QStringLiteral(", ") + e.nro +
                               QStringLiteral(" - ") + e.xCpl + QStringLiteral(" - ") + e.xBairro,
                           QStringLiteral("MUNICÍPIO: ") + e.xMun + QStringLiteral(" - ") + e.UF +
                               QStringLiteral("   CEP: ") + Cep(e.CEP) + QStringLiteral("   CNPJ/CPF: ") +
                               CnpjCpf(doc) + QStringLiteral("   INSCRIÇÃO ESTADUAL: ") + ie +
                               QStringLiteral("   PAÍS: ") + e.xPais + QStringLiteral("   FONE: ") + Fone(fone)};
    };
    SetLines(QStringLiteral("rlmParte0"), parte(c.rem));
    SetLines(QStringLiteral("rlmParte1"), parte(c.dest));
    SetLines(QStringLiteral("rlmParte2"), parte(c.exped));
    SetLines(QStringLiteral("rlmParte3"), parte(c.receb));
    // A taker given with its own data wins over the role code. Without a name there, the code in
    // toma points at one of the CT-e's parties, whose data is printed a second time. For Outros
    // without a name no party is chosen and the memo keeps the empty state from BuildBands.
    if (c.ide.toma4.xNome.isEmpty()) {
        const TParte* p = nullptr;
        switch (c.ide.toma) {
        case CteMdfe::TToma::Remetente: p = &c.rem; break;
        case CteMdfe::TToma::Expedidor: p = &c.exped; break;
        case CteMdfe::TToma::Recebedor: p = &c.receb; break;
        case CteMdfe::TToma::Destinatario: p = &c.dest; break;
        case CteMdfe::TToma::Outros: break;
        }
        if (p) SetLines(QStringLiteral("rlmParte4"), tomador(p->xNome, p->CNPJCPF, p->IE, p->fone, p->ender));
    } else {
        const auto& t = c.ide.toma4;
        SetLines(QStringLiteral("rlmParte4"), tomador(t.xNome, t.CNPJCPF, t.IE, t.fone, t.enderToma));
    }
    // CT-e OS.
    Set(QStringLiteral("rllInicioOS"), Lugar(c.ide.xMunIni, c.ide.UFIni, c.ide.cMunIni));
    Set(QStringLiteral("rllTerminoOS"), Lugar(c.ide.xMunFim, c.ide.UFFim, c.ide.cMunFim));
    Set(QStringLiteral("rllPercursoOS"), c.infPercurso.join(QStringLiteral(" - ")));
    // The OS taker is a field of its own and does not pass through the role choice above; an empty
    // name gives an empty memo here too.
    const auto& t = c.tomaOS;
    SetLines(QStringLiteral("rlmTomadorOS"), tomador(t.xNome, t.CNPJCPF, t.IE, t.fone, t.enderToma));

    // Cargo.
    Set(QStringLiteral("rllProdPredominante"), c.infCTeNorm.proPred);
    Set(QStringLiteral("rllOutrasCaracteristicas"), c.infCTeNorm.xOutCat);
    Set(QStringLiteral("rllVlrTotalMerc"), Money(c.infCTeNorm.vCarga));
    const TQuantities q = Quantities(c);
    // Pointers into q, in the column order of the cargo captions; q is a local that lives until
    // the end of the method, so they stay valid through the loop.
    const QStringList* cols[] = {&q.PesoBruto, &q.PesoBase, &q.PesoAferido, &q.Cubagem, &q.Volumes};
    for (int i = 0; i < 5; ++i) SetLines(QStringLiteral("rlmQtd") + QString::number(i), *cols[i]);

    // Service value and taxes.
    const TComponents comp = Components(c);
    // Names[i] and Values[i] fill the two memos of the same column, keeping each component next to
    // its amount.
    for (int i = 0; i < 3; ++i) {
        SetLines(QStringLiteral("rlmCompNome") + QString::number(i), comp.Names[i]);
        SetLines(QStringLiteral("rlmCompValor") + QString::number(i), comp.Values[i]);
    }
    Set(QStringLiteral("rllVTotPrest"), Money(c.vTPrest));
    Set(QStringLiteral("rllVRec"), Money(c.vRec));
    const TIcmsValues v = IcmsValues(c);
    // In the order of the captions rllCapIcms0 to rllCapIcms5: situation, base reduction, base,
    // rate, amount, ST.
    const QString iv[] = {v.Situacao, v.RedBC, v.BaseCalculo, v.Aliquota, v.Valor, v.ST};
    for (int i = 0; i < 6; ++i) Set(QStringLiteral("rllIcms") + QString::number(i), iv[i]);
}

// Sets the observations and the stamp, then sizes the band around them. The memo's height and the
// stamp's Enabled are both read in the last step, so they must be set before it.
void TfrmDACTeRLRetrato::FillObservations()
{
    const TCTe& c = *CTe();
    const TObservations o = Observations(c, DACTe()->Cancelada, DACTe()->EPECEnviado);
    auto* memo = MemoOf(QStringLiteral("rlmObs"));
    memo->Lines = o.Lines;
    // Allows 10 units a line and at least one line, so four lines give 40 and an empty list still
    // gives 10. The template argument is needed because size() returns qsizetype while the literal
    // 1 is an int.
    memo->Height = 10 * std::max<qsizetype>(1, o.Lines.size());
    auto* stamp = Label(QStringLiteral("rllMsgTeste"));
    stamp->Caption = o.Stamp;
    stamp->Enabled = !o.Stamp.isEmpty();
    Band(QStringLiteral("rlb_09_Obs"))->Height = ObservationsBandHeight(int(memo->Height), stamp->Enabled);
}

} // namespace dfe
