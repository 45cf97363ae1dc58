// The A5 DACTE.

#include "fiscal/prints/DACTeRLRetratoA5.h"

#include "fiscal/core/report/RvdDFeReport.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/cte_mdfe/CteMdfeEvento.h"
#include "fiscal/prints/DFeReportFortes.h"
#include "fiscal/prints/RvdCTeDACTeRL.h"
#include "platform/rvd/RvdUtil.h"

namespace dfe {

using namespace dacte;
using CteMdfe::TCTe;
using CteMdfe::TModal;
using CteMdfe::TTpCTe;

namespace {

// Full-width boxes and rules take this as their width, and right-hand boxes take what is left of
// it: the header's right box starts at 330 and is 740 - 330 = 410 wide, the stub's number box
// starts at 605 and is 135 wide. Many positions below are fixed numbers chosen to end before 740,
// so changing this value alone would not move them.
constexpr double kLargura = 740;

// A party box: name, address, place and registrations.
QStringList ParteA5(const CteMdfe::TParte& p)
{
    // A party without a name counts as absent and gives no lines, so its memo stays empty. Past
    // this point four lines are returned whatever else is missing: an empty field leaves its
    // caption and separators standing, for example "CEP: " with nothing of the address after it.
    if (p.xNome.isEmpty()) return {};
    const auto& e = p.ender;
    return {p.xNome,
            QStringLiteral("ENDEREÇO: ") + e.xLgr + QStringLiteral(", ") + e.nro + QStringLiteral(" ") + e.xCpl +
                QStringLiteral(" - ") + e.xBairro,
            QStringLiteral("MUNICÍPIO: ") + e.xMun + QStringLiteral(" - ") + e.UF + QStringLiteral("   CEP: ") +
                Cep(e.CEP) + QStringLiteral("   PAÍS: ") + e.xPais,
            QStringLiteral("CNPJ/CPF: ") + CnpjCpf(p.CNPJCPF) + QStringLiteral("   INSCRIÇÃO ESTADUAL: ") + p.IE +
                QStringLiteral("   FONE: ") + Fone(p.fone)};
}

// Band names, not captions: they must match the strings given to AddBand in BuildModals, since
// RLCTeBeforePrint looks up all five by name. The first three are also used there by index
// together with the heights array, so their order matters.
const char* const kModais[] = {"rlb_15_ModDutoviario", "rlb_14_ModFerroviario", "rlb_13_ModAquaviario",
                               "rlb_12_ModAereo", "rlb_11_ModRodLot104"};

} // namespace

// Only the sheet is set up here. The bands wait for Preparar, because they read the document and
// the print options, which the constructor does not receive.
TfrmDACTeRLRetratoA5::TfrmDACTeRLRetratoA5()
{
    RLCTe.PaperSize = Custom;
    // Width first, then height: 210 mm across and 148 mm down, which is half an A4 sheet. The
    // horizontal positions therefore span a full A4 width while the height is what runs short.
    RLCTe.CustomPaperMM = QSizeF(210, 148);
    RLCTe.ReportTitle = QStringLiteral("DACTe Retrato A5");
    // "FOLHA" needs the number of sheets: a first pass counts them.
    RLCTe.TwoPass = TQuickRep::tpAlways;
}

TfrmDACTeRLRetratoA5::~TfrmDACTeRLRetratoA5() = default;

// Returns a factory rather than a form. Each call of the factory makes a new object and hands its
// ownership to the caller through the unique_ptr, so running state such as documentPage_ is not
// shared between two reports.
TfrmDACTeRL::TLayout TfrmDACTeRLRetratoA5::Layout()
{
    return [] { return std::unique_ptr<TfrmDACTeRL>(new TfrmDACTeRLRetratoA5()); };
}

// Creates a band and fixes its height in one step. The name is the key by which Band() finds it
// again later, so renaming a band here means changing the lookups in RLCTeBeforePrint as well.
TQRBand* TfrmDACTeRLRetratoA5::AddBand(TQRBandType type, const QString& name, double height)
{
    TQRBand* b = RLCTe.AddBand(type, name);
    b->Height = height;
    return b;
}

// Builds the fixed structure once, while the Fill methods put the values in when a pass starts.
// The builders already read CTe() and DACTe(), so both must be available before this runs. Every
// control that a Fill method looks up by name has to be created in one of these calls.
void TfrmDACTeRLRetratoA5::Preparar()
{
    RLCTe.BeforePrint = [this](bool& print) { RLCTeBeforePrint(print); };
    BuildStubs();
    BuildHeader();
    BuildData();
    BuildRows();
    BuildModals();
    BuildSummary();
}

void TfrmDACTeRLRetratoA5::FillDocumentsTable()
{
    // Rows are loaded only before the first page has begun. Once the page number is 1 or more the
    // call does nothing, so the pairs are not replaced while the detail band is walking through
    // them.
    if (RLCTe.PageNumber() >= 1) return;
    DocumentPairs().Rows() = DocumentRows(*CTe());
}

// With TwoPass set this handler runs for the counting pass and again for the printing pass. Both
// must start from the same state, or they would break pages differently and the sheet total
// counted first would not fit the printed result.
void TfrmDACTeRLRetratoA5::RLCTeBeforePrint(bool& print)
{
    // Runs before each pass: the running state starts again.
    print = true;
    const TCTe& c = *CTe();
    // These three values belong together: rows on the current page, the page of rows being filled,
    // and the break asked of the next row. Left over from the counting pass, they would move the
    // first break of the printing pass or hide the bands that print only while documentPage_ is 1.
    DocumentRowsOnPage = 0;
    documentPage_ = 1;
    Band(QStringLiteral("rlb_08_Itens"))->ForceNewPage = false;
    FillDocumentsTable();
    // The heights given in BuildModals are dropped here and only the air band gets its 97 back,
    // when the modal is Aereo. For a road document all five stay at 0 and are disabled just below;
    // for an air document only rlb_12_ModAereo stays enabled.
    for (const char* n : kModais) Band(QLatin1String(n))->Height = 0;
    if (c.ide.modal == TModal::Aereo) Band(QStringLiteral("rlb_12_ModAereo"))->Height = 97;
    // A band without height takes no room, whatever its controls measure; the full-load band
    // never prints.
    for (const char* n : kModais) Band(QLatin1String(n))->Enabled = Band(QLatin1String(n))->Height > 0;
    Band(QStringLiteral("rlb_11_ModRodLot104"))->Enabled = false;
    // Replaces the general title set in the constructor with one made from this document's number.
    RLCTe.ReportTitle = ReportTitle(c.ide.nCT);
    FillHeader();
    FillData();
    FillObservations();
}

// Draws one receipt stub, used for both the top and the bottom one. The suffix s keeps control
// names apart, giving rllNome and rllNome2, and top shifts every control by the same amount. The
// numero argument is the text put before the document number, which differs between the two stubs.
void TfrmDACTeRLRetratoA5::Stub(TQRBand* b, const QString& s, double top, const QString& numero)
{
    const TCTe& c = *CTe();
    Box(b, QStringLiteral("rlsRecibo") + s, 0, top, kLargura, 52);
    Memo(b, QStringLiteral("rlmDeclaracao") + s, 3, top + 2, 600, 10, 5)->Lines = {kDeclaracao};
    Lbl(b, QStringLiteral("rllNome") + s, QStringLiteral("NOME"), 3, top + 17, 200, 9, 6);
    Lbl(b, QStringLiteral("rllRG") + s, QStringLiteral("RG"), 3, top + 36, 200, 9, 6);
    Lbl(b, QStringLiteral("rllAssinatura") + s, QStringLiteral("ASSINATURA / CARIMBO"), 210, top + 36, 150, 9, 6);
    Lbl(b, QStringLiteral("rllChegada") + s, QStringLiteral("CHEGADA DATA/HORA  __/__/__  __:__"), 370, top + 17, 230,
        9, 6);
    Lbl(b, QStringLiteral("rllSaida") + s, QStringLiteral("SAÍDA DATA/HORA  __/__/__  __:__"), 370, top + 36, 230, 9,
        6);
    // This box is drawn over the right end of the wide one, so its left edge at 605 serves as the
    // dividing line. The declaration memo ends at 603, just before it.
    Box(b, QStringLiteral("rlsReciboCTe") + s, 605, top, kLargura - 605, 52);
    Lbl(b, QStringLiteral("rllCTeRecibo") + s, QStringLiteral("CT-E"), 610, top + 4, 125, 14, 10, true, taCenter);
    Lbl(b, QStringLiteral("rllNumRecibo") + s, numero + NumeroCTe(c.ide.nCT), 610, top + 20, 125, 11, 8, true,
        taCenter);
    Lbl(b, QStringLiteral("rllSerieRecibo") + s, QStringLiteral("SÉRIE: ") + A5Serie(c.ide.serie), 610, top + 35, 125,
        11, 8, true, taCenter);
}

void TfrmDACTeRLRetratoA5::BuildStubs()
{
    const TCTe& c = *CTe();
    // Decided once, at build time, from the document and the PosCanhoto option. The handlers below
    // capture the result by value because this local variable is gone by the time they run.
    const TStubs stubs = A5StubsFor(c, DACTe()->PosCanhoto);

    // 1: the receipt stub at the top.
    TQRBand* b = AddBand(rbPageHeader, QStringLiteral("rlb_01_Recibo"), 56);
    // The stub covers 0 to 52, the cut line sits at 54 and the band ends at 56. Making the stub
    // taller means moving the other two along with it.
    Stub(b, QString(), 0, QStringLiteral("No "));
    Box(b, QStringLiteral("rlsCorte"), 0, 54, kLargura, 0, qrsHorLine)->PenColor = Qt::gray;
    // Printing and drawing are decided separately. Top says whether the band takes part on the
    // first sheet, while TopDrawn is handed to Blank to say whether its contents show. The air
    // receipt below follows the same scheme with Air and AirDrawn.
    b->BeforePrint = [this, b, stubs](bool& print) {
        print = Sheet1() && stubs.Top;
        Blank(b, !stubs.TopDrawn);
    };

    // 2: the air receipt.
    b = AddBand(rbPageHeader, QStringLiteral("rlb_01_Recibo_Aereo"), 146);
    Box(b, QStringLiteral("rlsReciboAereo"), 0, 0, kLargura, 140);
    Memo(b, QStringLiteral("rlmAereo"), 3, 2, kLargura - 6, 44, 6)->Lines = {kDeclaracaoAereo};
    Lbl(b, QStringLiteral("rllExpedidor"), QStringLiteral("EXPEDIDOR / REMETENTE"), 3, 50, 360, 9, 6, true);
    Lbl(b, QStringLiteral("rllDestinatarioAereo"), QStringLiteral("DESTINATÁRIO / RECEBEDOR"), 373, 50, 360, 9, 6,
        true);
    // Two equal signature blocks, 370 apart. For i = 0 the columns start at 3 and 183, for i = 1
    // at 373 and 553, which places them under the two headings above. The suffixes 1 and 2 keep
    // the names unique.
    for (int i = 0; i < 2; ++i) {
        const double x = 3 + i * 370;
        const QString s = QString::number(i + 1);
        Lbl(b, QStringLiteral("rllNomeA") + s, QStringLiteral("NOME"), x, 64, 170, 9, 6);
        Lbl(b, QStringLiteral("rllRGA") + s, QStringLiteral("RG"), x + 180, 64, 170, 9, 6);
        Lbl(b, QStringLiteral("rllDataA") + s, QStringLiteral("DATA / HORA"), x, 86, 170, 9, 6);
        Lbl(b, QStringLiteral("rllAssA") + s, QStringLiteral("ASSINATURA"), x + 180, 86, 170, 9, 6);
    }
    Memo(b, QStringLiteral("rlmDeclaracaoAereo"), 3, 112, kLargura - 6, 20, 6)->Lines = {kDeclaracao};
    b->BeforePrint = [this, b, stubs](bool& print) {
        print = Sheet1() && stubs.Air;
        Blank(b, !stubs.AirDrawn);
    };
}

// Captions get their text here, while the value labels are created empty and filled by FillHeader.
// The sheet number is the exception: it changes from page to page, so the band's own handler sets
// it.
void TfrmDACTeRLRetratoA5::BuildHeader()
{
    // 3: the header, on every page.
    TQRBand* b = AddBand(rbPageHeader, QStringLiteral("rlb_02_Cabecalho"), 148);
    Box(b, QStringLiteral("rlsEmitente"), 0, 0, 330, 146);
    Box(b, QStringLiteral("rlsCabecalho"), 330, 0, kLargura - 330, 146);
    auto* logo = b->Add<TQRImage>(QStringLiteral("rliLogo"));
    logo->SetBounds(3, 3, 90, 60);
    // Lbl, Memo and Box are not used for this control, so it has to be entered in byName_ by hand.
    // FillHeader later asks for it by this name and uses the result without a null check.
    byName_[logo->Name] = logo;
    Lbl(b, QStringLiteral("rlmEmitente"), QString(), 98, 3, 228, 12, 8, true);
    Memo(b, QStringLiteral("rlmDadosEmitente"), 98, 16, 228, 68, 6);
    Box(b, QStringLiteral("rlsLinhaTipos"), 0, 86, 330, 0, qrsHorLine);
    Lbl(b, QStringLiteral("rllCapTipoCTe"), QStringLiteral("TIPO DO CT-E"), 3, 88, 160, 8, 5);
    Lbl(b, QStringLiteral("rllTipoCte"), QString(), 3, 96, 160, 11, 7, true);
    Lbl(b, QStringLiteral("rllCapTipoServ"), QStringLiteral("TIPO DO SERVIÇO"), 168, 88, 158, 8, 5);
    Lbl(b, QStringLiteral("rllTipoServico"), QString(), 168, 96, 158, 11, 7, true);
    Box(b, QStringLiteral("rlsLinhaToma"), 0, 113, 330, 0, qrsHorLine);
    Lbl(b, QStringLiteral("rllTituloTomaServico"), QStringLiteral("TOMADOR DO SERVIÇO"), 3, 115, 160, 8, 5);
    Lbl(b, QStringLiteral("rllTomaServico"), QString(), 3, 123, 160, 11, 7, true);
    Lbl(b, QStringLiteral("rllCapSuframa"), QStringLiteral("INSC. SUFRAMA DO DESTINATÁRIO"), 168, 115, 158, 8, 5);
    Lbl(b, QStringLiteral("rllSuframa"), QString(), 168, 123, 158, 11, 7);

    Lbl(b, QStringLiteral("rllDACTE"), QStringLiteral("DACTE"), 335, 2, 110, 14, 11, true, taCenter);
    Memo(b, QStringLiteral("rllDocAux"), 335, 18, 110, 17, 4.5)->Lines = {
        QStringLiteral("Documento Auxiliar do Conhecimento de Transporte Eletrônico")};
    Lbl(b, QStringLiteral("rllCapModal"), QStringLiteral("MODAL"), 450, 3, 280, 8, 5);
    Lbl(b, QStringLiteral("rllModal"), QString(), 450, 11, 280, 12, 8, true);
    const QStringList caps{QStringLiteral("MODELO"), QStringLiteral("SÉRIE"), QStringLiteral("NÚMERO"),
                           QStringLiteral("FOLHA"), QStringLiteral("DATA E HORA DE EMISSÃO")};
    const QStringList vals{QStringLiteral("rllModelo"), QStringLiteral("rllSerie"), QStringLiteral("rllNumCTe"),
                           QStringLiteral("rllPageNumber"), QStringLiteral("rllEmissao")};
    // Positions and widths run in step with caps and vals, five entries each. The columns touch
    // one another: 333 + 45 = 378, 378 + 40 = 418, 418 + 70 = 488. A new column needs an entry in
    // all four arrays and a higher loop bound.
    const double xs[] = {333, 378, 418, 488, 540}, ws[] = {45, 40, 70, 50, 190};
    Box(b, QStringLiteral("rlsLinhaH01"), 330, 36, kLargura - 330, 0, qrsHorLine);
    for (int i = 0; i < 5; ++i) {
        // The caption's name is the prefix plus the full name of the value label, so the first one
        // becomes rllCaprllModelo.
        Lbl(b, QStringLiteral("rllCap") + vals[i], caps[i], xs[i], 37, ws[i], 8, 5);
        Lbl(b, vals[i], QString(), xs[i], 45, ws[i], 11, 8, true);
    }
    Box(b, QStringLiteral("rlsLinhaH02"), 330, 58, kLargura - 330, 0, qrsHorLine);
    auto* barras = b->Add<TQRBarcode>(QStringLiteral("rliBarCode"));
    // Code set C packs two digits into each symbol and cannot hold letters. The text must
    // therefore be digits only and even in number, which is why FillHeader strips everything else
    // from the document's Id.
    barras->Kind = TBarcodeKind::Code128C;
    barras->SetBounds(345, 61, 380, 32);
    byName_[barras->Name] = barras;
    Lbl(b, QStringLiteral("rllCapChave"), QStringLiteral("Chave de acesso"), 335, 96, 400, 8, 5);
    Lbl(b, QStringLiteral("rllChave"), QString(), 335, 104, 400, 11, 8, true);
    Box(b, QStringLiteral("rlsLinhaH03"), 330, 117, kLargura - 330, 0, qrsHorLine);
    Lbl(b, QStringLiteral("rllDescricao"), QStringLiteral("N° PROTOCOLO"), 335, 119, 400, 8, 5);
    Lbl(b, QStringLiteral("rllProtocolo"), QString(), 335, 128, 400, 11, 8, true);
    b->BeforePrint = [this](bool& print) {
        print = true;
        // Set for each page, since the header repeats. The total is known only because the
        // counting pass has already run; during that first pass the value does not matter, as
        // nothing from it is kept.
        Set(QStringLiteral("rllPageNumber"), A5Folha(RLCTe.PageNumber(), RLCTe.TotalPages()));
    };
}

// Builds the first sheet's data bands. Most value controls stay empty until FillData or
// FillObservations finds them by name; the road values are the exception and are written straight
// into their labels.
void TfrmDACTeRLRetratoA5::BuildData()
{
    const TCTe& c = *CTe();
    const bool normal = c.ide.tpCTe == TTpCTe::Normal;

    // 4: sender and addressee; its handler also fills bands 5, 6 and 8.
    TQRBand* b = AddBand(rbPageHeader, QStringLiteral("rlb_03_DadosDACTe"), 81);
    Box(b, QStringLiteral("rlsDados"), 0, 0, kLargura, 79);
    Lbl(b, QStringLiteral("rllCapCFOP"), QStringLiteral("CFOP - NATUREZA DA OPERAÇÃO"), 3, 1, 300, 8, 5);
    Lbl(b, QStringLiteral("rllNatOperacao"), QString(), 3, 9, 300, 10, 7);
    Lbl(b, QStringLiteral("rllCapOrigem"), QStringLiteral("ORIGEM DA PRESTAÇÃO"), 310, 1, 210, 8, 5);
    Lbl(b, QStringLiteral("rllOrigem"), QString(), 310, 9, 210, 10, 7);
    Lbl(b, QStringLiteral("rllCapDestino"), QStringLiteral("DESTINO DA PRESTAÇÃO"), 525, 1, 210, 8, 5);
    Lbl(b, QStringLiteral("rllDestino"), QString(), 525, 9, 210, 10, 7);
    Box(b, QStringLiteral("rlsLinhaPartes"), 0, 21, kLargura, 0, qrsHorLine);
    // The index into this list is also the number in the memo names. Entries 0 and 1 are built in
    // this band, 2 and 3 in the next, and FillData fills rlmParte0 to rlmParte3 in the same order,
    // so reordering the list would put parties under the wrong titles.
    const QStringList partes{QStringLiteral("REMETENTE"), QStringLiteral("DESTINATÁRIO"), QStringLiteral("EXPEDIDOR"),
                             QStringLiteral("RECEBEDOR")};
    for (int i = 0; i < 2; ++i) {
        const double x = 3 + i * 370;
        Lbl(b, QStringLiteral("rlmParte%1Cap").arg(i), partes[i], x, 23, 360, 8, 5, true);
        Memo(b, QStringLiteral("rlmParte%1").arg(i), x, 31, 362, 46, 6);
    }
    b->BeforePrint = [this](bool& print) { print = Sheet1(); };

    // 5: shipper and receiver, only when there is either.
    b = AddBand(rbPageHeader, QStringLiteral("rlb_03_DadosRedespachoExpedidor"), 65);
    Box(b, QStringLiteral("rlsRedespacho"), 0, 0, kLargura, 63);
    for (int i = 2; i < 4; ++i) {
        // Subtracting 2 brings these back to the same two columns as the band above: i = 2 gives 3
        // and i = 3 gives 373.
        const double x = 3 + (i - 2) * 370;
        Lbl(b, QStringLiteral("rlmParte%1Cap").arg(i), partes[i], x, 2, 360, 8, 5, true);
        Memo(b, QStringLiteral("rlmParte%1").arg(i), x, 10, 362, 50, 6);
    }
    // Settled at build time from the names alone, the same test that ParteA5 uses for an absent
    // party. If only one of the two is named, the band prints with the other memo empty.
    b->Enabled = !c.exped.xNome.isEmpty() || !c.receb.xNome.isEmpty();
    b->BeforePrint = [this](bool& print) { print = Sheet1(); };

    // 6: cargo, insurance and the tax situation, four lines of boxes.
    b = AddBand(rbPageHeader, QStringLiteral("rlb_04_DadosNotaFiscal"), 65);
    Box(b, QStringLiteral("rlsCarga"), 0, 0, kLargura, 64);
    // The rules at 15, 37 and 51 start the second, third and fourth lines of boxes. The captions
    // below use these same numbers as their top, so a rule and its captions must move together.
    const double linhas[] = {15, 37, 51};
    for (int i = 0; i < 3; ++i)
        Box(b, QStringLiteral("rlsLinhaCarga%1").arg(i + 1), 0, linhas[i], kLargura, 0, qrsHorLine);
    Lbl(b, QStringLiteral("rllCapProdPred"), QStringLiteral("PRODUTO PREDOMINANTE"), 3, 0, 300, 7, 4.5);
    Lbl(b, QStringLiteral("rllProdPredominante"), QString(), 3, 6, 300, 9, 5.5);
    Lbl(b, QStringLiteral("rllCapOutrasCaract"), QStringLiteral("OUTRAS CARACTERÍSTICAS DA CARGA"), 310, 0, 250, 7,
        4.5);
    Lbl(b, QStringLiteral("rllOutrasCaracteristicas"), QString(), 310, 6, 250, 9, 5.5);
    Lbl(b, QStringLiteral("rllCapVlrMerc"), QStringLiteral("VALOR TOTAL DA MERCADORIA"), 565, 0, 170, 7, 4.5);
    Lbl(b, QStringLiteral("rllVlrTotalMerc"), QString(), 565, 6, 170, 9, 5.5, false, taRightJustify);
    // Same order as the cols array in FillData, which fills rlmQtd0 to rlmQtd4 by position.
    // Columns start 147 apart, at 5, 152, 299, 446 and 593, and the last ends at 733, inside the
    // frame.
    const QStringList qcaps{QStringLiteral("CUBAGEM (M3)"), QStringLiteral("PESO BRUTO (Kg)"),
                            QStringLiteral("PESO BASE CÁLC. (Kg)"), QStringLiteral("PESO AFERIDO (Kg)"),
                            QStringLiteral("QTDE. VOLUMES (Unid)")};
    // Each quantity column holds its measure's name and value: two lines.
    for (int i = 0; i < 5; ++i) {
        Lbl(b, QStringLiteral("rllCapQtd%1").arg(i), qcaps[i], 5 + i * 147, 15, 140, 7, 4.5);
        Memo(b, QStringLiteral("rlmQtd%1").arg(i), 5 + i * 147, 21, 140, 15, 5);
    }
    const QStringList scaps{QStringLiteral("NOME DA SEGURADORA"), QStringLiteral("RESPONSÁVEL"),
                            QStringLiteral("NÚMERO DA APÓLICE"), QStringLiteral("NÚMERO DA AVERBAÇÃO")};
    for (int i = 0; i < 4; ++i) {
        Lbl(b, QStringLiteral("rllCapSeg%1").arg(i), scaps[i], 3 + i * 184, 37, 180, 7, 4.5);
        Lbl(b, QStringLiteral("rllSeg%1").arg(i), QString(), 3 + i * 184, 43, 180, 8, 5.5);
    }
    const QStringList icaps{QStringLiteral("SITUAÇÃO TRIBUTÁRIA"), QStringLiteral("% RED.BC.CALC."),
                            QStringLiteral("BASE DE CÁLCULO"),     QStringLiteral("ALÍQ. ICMS"),
                            QStringLiteral("VALOR ICMS"),          QStringLiteral("ICMS ST")};
    // Six positions and widths matching icaps here and iv in FillData. The last column ends at 640
    // + 95 = 735.
    const double ix[] = {3, 260, 355, 450, 545, 640}, iw[] = {250, 90, 90, 90, 90, 95};
    for (int i = 0; i < 6; ++i) {
        Lbl(b, QStringLiteral("rllCapIcms%1").arg(i), icaps[i], ix[i], 51, iw[i], 7, 4.5);
        Lbl(b, QStringLiteral("rllIcms%1").arg(i), QString(), ix[i], 57, iw[i], 8, 5.5, false,
            i == 0 ? taLeftJustify : taRightJustify);
    }
    // For a CT-e that is not Normal the band is still allowed to print on the first sheet, and
    // Blank is told to hide its contents. Setting print to false instead would let the bands after
    // it move up.
    b->BeforePrint = [this, b, normal](bool& print) {
        print = Sheet1();
        Blank(b, !normal);
    };

    // 7: the complemented CT-e: not printed in this layout.
    b = AddBand(rbPageHeader, QStringLiteral("rlb_05_Complemento"), 61);
    b->BeforePrint = [](bool& print) { print = false; };

    // 8: the service value.
    b = AddBand(rbPageHeader, QStringLiteral("rlb_06_ValorPrestacao"), 47);
    Box(b, QStringLiteral("rlsValor"), 0, 0, kLargura, 45);
    // Each column pairs a list of names with a list of values. The pairs start at 3, 188 and 373,
    // so the last value memo ends at 373 + 110 + 70 = 553, just before the vertical line at 557.
    // Both memos have the same top, height and font size, which keeps a name level with its value.
    for (int i = 0; i < 3; ++i) {
        const double x = 3 + i * 185;
        Lbl(b, QStringLiteral("rllCapNome%1").arg(i), QStringLiteral("NOME"), x, 1, 100, 8, 5);
        Lbl(b, QStringLiteral("rllCapValor%1").arg(i), QStringLiteral("VALOR"), x + 110, 1, 70, 8, 5);
        Memo(b, QStringLiteral("rlmCompNome%1").arg(i), x, 9, 105, 35, 5);
        Memo(b, QStringLiteral("rlmCompValor%1").arg(i), x + 110, 9, 70, 35, 5)->Alignment = taRightJustify;
    }
    Box(b, QStringLiteral("rlsLinhaTotais"), 557, 0, 0, 45, qrsVertLine);
    Lbl(b, QStringLiteral("rllCapVTotPrest"), QStringLiteral("VALOR TOTAL DO SERVIÇO"), 560, 1, 175, 8, 5);
    Lbl(b, QStringLiteral("rllVTotPrest"), QString(), 560, 9, 175, 12, 8, true, taRightJustify);
    Lbl(b, QStringLiteral("rllCapVRec"), QStringLiteral("VALOR A RECEBER"), 560, 23, 175, 8, 5);
    Lbl(b, QStringLiteral("rllVRec"), QString(), 560, 31, 175, 12, 8, true, taRightJustify);
    b->BeforePrint = [this](bool& print) { print = Sheet1(); };

    // 9: road data, observations, the tax authority's reserve and the stamp.
    b = AddBand(rbPageHeader, QStringLiteral("rlb_09_Obs"), 56);
    b->AlignToBottom = true;
    Box(b, QStringLiteral("rlsObs"), 0, 0, kLargura, 54);
    // Read while building, so these four labels hold the document's road data from here on;
    // neither FillData nor FillObservations touches them.
    const TA5Road road = A5Road(c);
    Lbl(b, QStringLiteral("rllCapRNTRC"), QStringLiteral("RNTRC DA EMPRESA"), 3, 1, 90, 7, 5);
    Lbl(b, QStringLiteral("rllRNTRC"), road.RNTRC, 3, 8, 90, 9, 6);
    Lbl(b, QStringLiteral("rllCapCIOT"), QStringLiteral("CIOT"), 96, 1, 90, 7, 5);
    Lbl(b, QStringLiteral("rllCIOT"), road.CIOT, 96, 8, 90, 9, 6);
    Lbl(b, QStringLiteral("rllCapLotacao"), QStringLiteral("LOTAÇÃO"), 189, 1, 50, 7, 5);
    Lbl(b, QStringLiteral("rllLotacao"), road.Lotacao, 189, 8, 50, 9, 6);
    Lbl(b, QStringLiteral("rllCapDtPrevEntrega"), QStringLiteral("DATA PREVISTA DE ENTREGA"), 242, 1, 100, 7, 5);
    Lbl(b, QStringLiteral("rllDtPrevEntrega"), road.DataPrevista, 242, 8, 100, 9, 6);
    Lbl(b, QStringLiteral("rllLegislacao"),
        QStringLiteral("ESSE CT-e DE TRANSP. ATENDE LEGISLAÇÃO DE TRANSP. RODO.EM VIGOR"), 345, 5, 390, 9, 6, true);
    Box(b, QStringLiteral("rlsObsLinha"), 0, 18, kLargura, 0, qrsHorLine);
    Lbl(b, QStringLiteral("rllCapObs"), QStringLiteral("Observações - Informações Complementares"), 3, 19, 480, 7, 5,
        true);
    Memo(b, QStringLiteral("rlmObs"), 3, 26, 480, 26, 5);
    Lbl(b, QStringLiteral("rllCapFisco"), QStringLiteral("RESERVADO AO FISCO"), 490, 19, 245, 7, 5, true);
    Memo(b, QStringLiteral("rlmObsFisco"), 490, 26, 245, 26, 5);
    // This label lies across the observations memo, which covers the same area from 3 to 483.
    // FillObservations enables it only when there is a stamp to show.
    Lbl(b, QStringLiteral("rllMsgTeste"), QString(), 10, 24, 470, 22, 14, true, taCenter);
    b->BeforePrint = [this](bool& print) { print = Sheet1(); };
}

void TfrmDACTeRLRetratoA5::BuildRows()
{
    const TCTe& c = *CTe();
    const bool normal = c.ide.tpCTe == TTpCTe::Normal;

    // 10: titles of the document rows, on every page.
    TQRBand* b = AddBand(rbColumnHeader, QStringLiteral("rlb_07_HeaderItens"), 11);
    for (int i = 1; i <= 2; ++i) {
        const double x = 3 + (i - 1) * 370;
        const QString s = QString::number(i);
        Lbl(b, QStringLiteral("rllTituloTpDoc") + s, QStringLiteral("TP DOC."), x, 2, 60, 8, 5, true);
        Lbl(b, QStringLiteral("rllTituloCNPJ") + s, QStringLiteral("CNPJ/CPF EMITENTE"), x + 62, 2, 128, 8, 5, true);
        Lbl(b, QStringLiteral("rllTituloSerie") + s, QStringLiteral("SÉRIE/NRO. DOCUMENTO"), x + 192, 2, 170, 8, 5,
            true);
    }
    Box(b, QStringLiteral("rlsHeaderItens"), 0, 0, kLargura, 11);
    b->BeforePrint = [](bool& print) { print = true; };

    // 11: one row of DocumentPairs, two documents.
    b = AddBand(rbDetail, QStringLiteral("rlb_08_Itens"), 16);
    // Field and control names are completed with the document's place in the row, 1 or 2. These
    // prefixes must match the column names of DocumentPairs, since a field is found by its text.
    const QString campos[] = {QStringLiteral("TIPO_"), QStringLiteral("CNPJCPF_"), QStringLiteral("DOCUMENTO_")};
    const QString nomes[] = {QStringLiteral("rldbtTpDoc"), QStringLiteral("rldbtCnpjEmitente"),
                             QStringLiteral("rldbtDocumento")};
    const double dx[] = {0, 62, 192}, dw[] = {60, 128, 170};
    for (int i = 1; i <= 2; ++i)
        for (int k = 0; k < 3; ++k) {
            auto* t = b->Add<TQRDBText>(nomes[k] + QString::number(i));
            t->DataField = campos[k] + QString::number(i);
            // For the second document's CNPJ, i = 2 and k = 1, the left edge is 3 + 370 + 62 = 435
            // and the width 128. That is the same position as its title in the column header.
            t->SetBounds(3 + (i - 1) * 370 + dx[k], 3, dw[k], 10);
            t->Font.Size = 6;
            byName_[t->Name] = t;
        }
    b->BeforePrint = [this, b, normal](bool& print) {
        print = true;
        Blank(b, !normal);
        for (int i = 1; i <= 2; ++i) {
            // The room given to the issuer's CNPJ depends on the document text beside it. The
            // width is set again for every row and both halves, because the control is reused and
            // would otherwise keep the width of the row before.
            const QString documento = RLCTe.RowSource()->Value(QStringLiteral("DOCUMENTO_%1").arg(i)).toString();
            Element(QStringLiteral("rldbtCnpjEmitente%1").arg(i))->Width = A5CnpjWidth(documento);
        }
        // Counted before the row is printed, so AfterPrint sees a number that already includes
        // this row.
        ++DocumentRowsOnPage;
    };
    b->AfterPrint = [this, b](bool) {
        // A break holds for one row only. Without this line, the row that opened a new page would
        // leave the flag set and each following row would start a page of its own.
        b->ForceNewPage = false;
        // The first test finds a full page, the second that more pairs follow. Without the second,
        // a list that exactly fills its page would still ask for a break after its last pair and
        // raise documentPage_, which would suppress the summary bands.
        if (DocumentRowsOnPage >= kA5RowsPerPage && RLCTe.RecordNumber() < DocumentPairs().RecordCount()) {
            DocumentRowsOnPage = 0;
            b->Height = 16;
            b->ForceNewPage = true;
            ++documentPage_;
        }
    };
}

void TfrmDACTeRLRetratoA5::BuildModals()
{
    const TCTe& c = *CTe();
    // 12-14: pipeline, rail and waterway: no data, no room.
    const int heights[] = {6, 7, 90};
    for (int i = 0; i < 3; ++i) {
        TQRBand* b = AddBand(rbColumnFooter, QLatin1String(kModais[i]), heights[i]);
        b->BeforePrint = [this, b](bool& print) { print = documentPage_ == 1 && b->Height > 0; };
    }

    // 15: the air band, under the first page's rows.
    TQRBand* b = AddBand(rbColumnFooter, QStringLiteral("rlb_12_ModAereo"), 97);
    Box(b, QStringLiteral("rlsAereo"), 0, 0, kLargura, 95);
    Lbl(b, QStringLiteral("rllTitAereo"), QStringLiteral("INFORMAÇÕES ESPECÍFICAS DO MODAL AÉREO"), 3, 1, 400, 10, 7,
        true);
    Box(b, QStringLiteral("rlsLinhaAereo1"), 0, 12, kLargura, 0, qrsHorLine);
    Lbl(b, QStringLiteral("rllCapCaracSer"), QStringLiteral("CARACTERISTICAS ADICIONAIS DO SERVIÇO"), 3, 13, 360, 8, 5);
    Lbl(b, QStringLiteral("rllCaracSer"), c.compl_.xCaracSer, 3, 21, 360, 10, 7);
    Lbl(b, QStringLiteral("rllCapCaracAd"), QStringLiteral("CARACTERISTICAS ADICIONAIS DO TRANSPORTE"), 373, 13, 360, 8,
        5);
    Lbl(b, QStringLiteral("rllCaracAd"), c.compl_.xCaracAd, 373, 21, 360, 10, 7);
    Box(b, QStringLiteral("rlsLinhaAereo2"), 0, 33, kLargura, 0, qrsHorLine);
    // The air values are read once here and written into the labels as they are created; no Fill
    // method changes them later.
    const TA5Air a = A5Air(c);
    // One entry of the table below: control name, caption, value, left edge and width. The
    // captions hold accented letters and are read as UTF-8, while the names are plain ASCII and
    // can be taken as Latin-1.
    struct Caixa {
        const char *nome, *titulo;
        QString valor;
        double x, w;
    };
    const Caixa linha2[] = {{"rllNumeroOperacional", "NÚMERO OPERACIONAL", a.OperationalNumber, 3, 122},
                            {"rllClasse", "CL", a.Class, 130, 40},
                            {"rllCodigoTarifa", "CÓDIGO", a.TariffCode, 175, 60},
                            {"rllValorTarifa", "VALOR", a.TariffValue, 240, 90},
                            {"rllTrecho", "TRECHO", QString(), 335, 130},
                            {"rllContaCorrente", "CONTA CORRENTE", a.Account, 470, 130},
                            {"rllMinuta", "NÚMERO DA MINUTA", a.Minuta, 605, 130}};
    // A heading over the three tariff columns, CL, CÓDIGO and VALOR, which together run from 130
    // to 330.
    Lbl(b, QStringLiteral("rllCapTarifa"), QStringLiteral("DADOS DA TARIFA"), 130, 34, 200, 8, 5, true);
    for (const Caixa& k : linha2) {
        // The caption takes the value's name with Cap at the end, such as rllClasse and
        // rllClasseCap, so each entry gives two distinct names.
        Lbl(b, QLatin1String(k.nome) + QStringLiteral("Cap"), QString::fromUtf8(k.titulo), k.x, 42, k.w, 8, 5);
        Lbl(b, QLatin1String(k.nome), k.valor, k.x, 50, k.w, 10, 7, false,
            QLatin1String(k.nome) == QLatin1String("rllValorTarifa") ? taRightJustify : taLeftJustify);
    }
    Box(b, QStringLiteral("rlsLinhaAereo3"), 0, 62, kLargura, 0, qrsHorLine);
    Lbl(b, QStringLiteral("rllCapAgente"), QStringLiteral("LOJA OU AGENTE EMISSOR"), 3, 63, 250, 8, 5);
    Lbl(b, QStringLiteral("rllAgente"), a.Agent, 3, 71, 250, 10, 7);
    Lbl(b, QStringLiteral("rllCapRetira"), QStringLiteral("RETIRA"), 260, 63, 60, 8, 5);
    Lbl(b, QStringLiteral("rllRetira"), a.Retira, 260, 71, 60, 10, 7);
    Lbl(b, QStringLiteral("rllCapDetRetira"), QStringLiteral("DADOS RELATIVOS A RETIRADA DA CARGA"), 325, 63, 410, 8,
        5);
    Lbl(b, QStringLiteral("rllDetRetira"), c.ide.xDetRetira, 325, 71, 410, 10, 7);
    // Capturing c by value copies the whole document into the handler, although c is a reference
    // here. The test below therefore uses the document as it was when the band was built.
    b->BeforePrint = [this, b, c](bool& print) {
        print = documentPage_ == 1 && b->Height > 0;
        Blank(b, !(c.ide.tpCTe == TTpCTe::Normal && c.ide.modal == TModal::Aereo));
    };

    // 16: road, full load: not printed in this layout.
    b = AddBand(rbColumnFooter, QStringLiteral("rlb_11_ModRodLot104"), 108);
    b->Enabled = false;
}

void TfrmDACTeRLRetratoA5::BuildSummary()
{
    const TCTe& c = *CTe();
    TRvdCTeDACTeRL& d = *DACTe();
    const TStubs stubs = A5StubsFor(c, d.PosCanhoto);

    // 17: the receipt stub at the bottom, after the rows of the first page only.
    TQRBand* b = AddBand(rbSummary, QStringLiteral("rlb_18_Recibo"), 68);
    Box(b, QStringLiteral("rlsCorte2"), 0, 4, kLargura, 0, qrsHorLine)->PenColor = Qt::gray;
    // The suffix 2 keeps these names apart from the top stub's. Starting at 10, the stub ends at
    // 62, inside the band's 68, with the cut line above it at 4.
    Stub(b, QStringLiteral("2"), 10, QStringLiteral("N° "));
    // The summary follows the last row, and documentPage_ is raised as soon as a row break is
    // arranged. It is still 1 here only if the rows needed no such break.
    b->BeforePrint = [this, stubs](bool& print) { print = documentPage_ == 1 && stubs.Bottom; };

    // 18: the footer, likewise.
    b = AddBand(rbSummary, QStringLiteral("rlb_17_Sistema"), 13);
    b->AlignToBottom = true;
    // The moment beside the caption, as the portrait prints it: only when asked for.
    if (d.ImprimirHoraSaida) {
        // This field adds the current date and time after its Text. Both branches give the control
        // the same name and place, so only one of them may run, and the plain label shows the
        // caption with nothing after it.
        auto* hora = b->Add<TQRSysData>(QStringLiteral("rlsDataHora"), qrsDateTime);
        hora->Text = QStringLiteral("DATA E HORA DA IMPRESSÃO: ");
        hora->SetBounds(3, 2, 300, 9);
        hora->Font.Size = 5;
        byName_[hora->Name] = hora;
    } else Lbl(b, QStringLiteral("rlsDataHora"), QStringLiteral("DATA E HORA DA IMPRESSÃO: "), 3, 2, 300, 9, 5);
    Lbl(b, QStringLiteral("rllblSistema"), d.Sistema + QStringLiteral(" - ") + d.Usuario, 400, 2, 335, 9, 5, false,
        taRightJustify);
    b->BeforePrint = [this](bool& print) { print = documentPage_ == 1; };
}

// Fills the controls made by BuildHeader, except the sheet number. The casts rely on the names and
// types used there: a renamed logo or bar code would come back as null and be dereferenced.
void TfrmDACTeRLRetratoA5::FillHeader()
{
    const TCTe& c = *CTe();
    TRvdCTeDACTeRL& d = *DACTe();
    auto* logo = dynamic_cast<TQRImage*>(Element(QStringLiteral("rliLogo")));
    auto* dados = MemoOf(QStringLiteral("rlmDadosEmitente"));
    auto* nome = Label(QStringLiteral("rlmEmitente"));
    // A file name or the picture's own data, as the portrait takes it.
    const bool temLogo = TDFeReportFortes::LoadLogo(*logo, d.Logo);
    // With no picture loaded the image is switched off, and the issuer's name and lines keep their
    // own place to the right.
    logo->Enabled = temLogo;
    // The enlarged logo stands in for the issuer's text, so the name and address are switched off
    // and not filled.
    if (d.ExpandeLogoMarca) {
        logo->SetBounds(2, 2, 330, 142);
        logo->Stretch = true;
        nome->Enabled = dados->Enabled = false;
    } else {
        nome->Caption = c.emit_.xNome;
        dados->Lines = A5IssuerLines(c.emit_, d.Site);
    }
    // The two modal enumerations are numbered one apart: a TModal value of 1 corresponds to the
    // TcteModal value 0. Without the subtraction each modal would show the name of the next one.
    Set(QStringLiteral("rllModal"), TransportModalToName(static_cast<TcteModal>(int(c.ide.modal) - 1)));
    Set(QStringLiteral("rllModelo"), QString::number(c.ide.mod));
    Set(QStringLiteral("rllSerie"), A5Serie(c.ide.serie));
    Set(QStringLiteral("rllNumCTe"), NumeroCTe(c.ide.nCT));
    Set(QStringLiteral("rllEmissao"), DateTimeBr(c.ide.dhEmi));
    // The Id begins with the letters CTe before the key's digits. The same stripped digits feed
    // the bar code and the readable key, so the two agree.
    dynamic_cast<TQRBarcode*>(Element(QStringLiteral("rliBarCode")))->Text = rvd::OnlyNumber(c.Id);
    Set(QStringLiteral("rllChave"), FormatAccessKey(rvd::OnlyNumber(c.Id)));
    Set(QStringLiteral("rllTipoCte"), CteMdfe::CteTypeToText(c.ide.tpCTe));
    Set(QStringLiteral("rllTipoServico"), CteMdfe::CteServiceTypeToText(c.ide.tpServ));
    Set(QStringLiteral("rllTomaServico"), A5Taker(c));
    Set(QStringLiteral("rllSuframa"), c.dest.ISUF);
    const TProtocolArea a = A5ProtocolArea(c);
    // Replaces the default caption given in BuildHeader. Title and number come from the same
    // result and must be set together, so that the caption fits what stands under it.
    Set(QStringLiteral("rllDescricao"), a.Title);
    Set(QStringLiteral("rllProtocolo"), a.Protocol);
}

// Fills the controls of BuildData by name. It may write to controls in a disabled band, as with
// parties 2 and 3, which does no harm because that band does not print.
void TfrmDACTeRLRetratoA5::FillData()
{
    const TCTe& c = *CTe();
    Set(QStringLiteral("rllNatOperacao"),
        QString::number(c.ide.CFOP).rightJustified(4, u'0') + QStringLiteral(" - ") + c.ide.natOp);
    Set(QStringLiteral("rllOrigem"), Lugar(c.ide.xMunIni, c.ide.UFIni, c.ide.cMunIni));
    Set(QStringLiteral("rllDestino"), Lugar(c.ide.xMunFim, c.ide.UFFim, c.ide.cMunFim));
    SetLines(QStringLiteral("rlmParte0"), ParteA5(c.rem));
    SetLines(QStringLiteral("rlmParte1"), ParteA5(c.dest));
    SetLines(QStringLiteral("rlmParte2"), ParteA5(c.exped));
    SetLines(QStringLiteral("rlmParte3"), ParteA5(c.receb));

    Set(QStringLiteral("rllProdPredominante"), c.infCTeNorm.proPred);
    Set(QStringLiteral("rllOutrasCaracteristicas"), c.infCTeNorm.xOutCat);
    // Decided: the boxes the portrait fills are filled here with its values.
    Set(QStringLiteral("rllVlrTotalMerc"), Money(c.infCTeNorm.vCarga));
    const TQuantities q = Quantities(c);
    // Pointers into q avoid copying the lists; q lives until the method ends, well past the loop.
    // The order must match qcaps in BuildData, where the captions are placed.
    const QStringList* cols[] = {&q.Cubagem, &q.PesoBruto, &q.PesoBase, &q.PesoAferido, &q.Volumes};
    for (int i = 0; i < 5; ++i) SetLines(QStringLiteral("rlmQtd%1").arg(i), *cols[i]);
    const TA5Insurance s = A5Insurance(c);
    const QString sv[] = {s.Seguradora, s.Responsavel, s.Apolice, s.Averbacao};
    for (int i = 0; i < 4; ++i) Set(QStringLiteral("rllSeg%1").arg(i), sv[i]);
    const TIcmsValues v = IcmsValues(c);
    // Same order as icaps in BuildData: situation, reduction, base, rate, value and ST. A swap
    // here would print a figure under another one's caption without any error.
    const QString iv[] = {A5Situacao(c), v.RedBC, v.BaseCalculo, v.Aliquota, v.Valor, v.ST};
    for (int i = 0; i < 6; ++i) Set(QStringLiteral("rllIcms%1").arg(i), iv[i]);

    const TComponents comp = Components(c);
    // Names and values of one column are written from the same index, so line n of one memo stands
    // beside line n of the other as long as both lists run in parallel.
    for (int i = 0; i < 3; ++i) {
        SetLines(QStringLiteral("rlmCompNome%1").arg(i), comp.Names[i]);
        SetLines(QStringLiteral("rlmCompValor%1").arg(i), comp.Values[i]);
    }
    Set(QStringLiteral("rllVTotPrest"), Money(c.vTPrest));
    Set(QStringLiteral("rllVRec"), Money(c.vRec));
}

// Runs at the start of each pass, after FillData. It sets both observation memos and then decides
// whether the stamp lies over the left one.
void TfrmDACTeRLRetratoA5::FillObservations()
{
    const TCTe& c = *CTe();
    const TObservations o = A5Observations(c);
    SetLines(QStringLiteral("rlmObs"), o.Lines);
    SetLines(QStringLiteral("rlmObsFisco"), A5FiscoLines(c));
    auto* stamp = Label(QStringLiteral("rllMsgTeste"));
    stamp->Caption = o.Stamp;
    // Set both ways on each pass, so the label follows the current stamp text and does not depend
    // on its earlier state.
    stamp->Enabled = !o.Stamp.isEmpty();
}

} // namespace dfe
