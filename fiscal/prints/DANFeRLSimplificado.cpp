/*
 * Prints the simplified DANFE of one NF-e on a 90 mm roll whose height grows with the content. The
 * constructor only sets up the report and its callbacks; the bands are built when the first run
 * starts, with every text that depends on the document left blank or at a default. Invoice and
 * duplicates are filled before printing begins, while most other bands fill themselves from
 * Document and Danfe just before they print. Element names tie the two halves together: building
 * registers them in a map and filling looks them up there, so building has to come first. The
 * detail band follows a shared item index that the data callback advances.
 */
#include "fiscal/prints/DANFeRLSimplificado.h"

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/nfe/codes/dfeConversaoNFe.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <algorithm>

namespace dfe {

namespace {

// Full width of the roll in layout units: rules span it and centred captions are centred over it.
constexpr double kRollWidth = 267;
// Number of duplicate rows built into the billing band and also the cap on how many are filled, so
// the name lookups in both places stay in step.
constexpr int kRollSlots = 15;

QString RollMoney(const rtl::Currency& v) { return rvd::FormatFloatBr(v.ToDouble()); }
// A date of 0 counts as absent and gives an empty text instead of the calendar's base date.
QString RollData(rtl::TDateTime d) { return d == 0 ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), d); }
QString RollDataHora(rtl::TDateTime d)
{
    return d == 0 ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), d);
}

// Street, number unless "0", complement, district, then city "/ " state.
QString RollEndereco(const nfe::TEndereco& e)
{
    QString s = e.xLgr;
    // The number is trimmed for the comparison, so "0" with blanks around it is left out too.
    // Street "Rua A", number "10", no complement, district "Centro", city "Campinas" and state
    // "SP" give "Rua A, 10, Centro, Campinas/ SP".
    if (e.nro.trimmed() != QStringLiteral("0")) s += QStringLiteral(", ") + e.nro;
    if (!e.xCpl.isEmpty()) s += QStringLiteral(", ") + e.xCpl;
    if (!e.xBairro.isEmpty()) s += QStringLiteral(", ") + e.xBairro;
    return s + QStringLiteral(", ") + e.xMun + QStringLiteral("/ ") + e.UF;
}

// Status codes under which the NF-e counts as cancelled. The protocol caption and the recipient's
// status text both ask here, so the two cannot disagree about a code.
bool RollCancelamento(int cStat) { return cStat == 101 || cStat == 151 || cStat == 155; }

} // namespace

TfrlDANFeRLSimplificado::TfrlDANFeRLSimplificado()
{
    RLNFe.ReportTitle = QStringLiteral("DANFe - Simplificado");
    RLNFe.PaperSize = Custom;
    RLNFe.CustomPaperMM = QSizeF(90, 280);
    RLNFe.UnlimitedHeight = true;
    RLNFe.Font.Name = QStringLiteral("Courier New");
    // Runs at the start of each print, when Document and Danfe must already be set. The
    // constructor cannot do this work because it has neither of them yet.
    RLNFe.BeforePrint = [this](bool&) {
        // Building twice would add every band again, so later runs reuse the same elements and the
        // fill methods write over what the last run left in them.
        if (!built_) {
            BuildBands();
            built_ = true;
        }
        // From here on elements are looked up by name, which works only after the bands exist.
        RLNFe.ReportTitle = QStringLiteral("NF-e: ") + MaskedNumber(Document->Ide.nNF);
        TDFeReportFortes::ApplyMargins(RLNFe, *Danfe);
        // The invoice and duplicates bands have no BeforePrint of their own. Their visibility, and
        // the height of the duplicates band, are settled here before the roll is laid out.
        FillBilling();
        // The item header prints before the first entry: its tax caption follows the regime.
        Label(QStringLiteral("rlCST"))->Caption =
            Document->Emit.CRT == crtSimplesNacional ? QStringLiteral("Csosn") : QStringLiteral("Cst");
        // Rewinds the item cursor so that printing the same report again starts at the first item.
        nextItem_ = 0;
        CurrentItem = 0;
    };
    RLNFe.OnNeedData = [this](bool& more) {
        // The cursor runs one ahead of CurrentItem. With two items the calls set CurrentItem to 0
        // and then 1, and the third reports no more data and leaves it at 1; a document without
        // items prints no detail band.
        more = nextItem_ < Document->Det.Count();
        if (more) CurrentItem = nextItem_++;
    };
}

// Returns a factory, not an instance: each call of it creates a new report that the caller owns
// through the base class pointer.
TfrlDANFeRL::TLayoutClass TfrlDANFeRLSimplificado::Layout()
{
    return [] { return std::unique_ptr<TfrlDANFeRL>(new TfrlDANFeRLSimplificado()); };
}

// Finds an element by the name it was registered under, or gives null. The fill methods cast and
// use the result without a check, so renaming an element means changing both its creation and its
// lookups.
TQRPrintable* TfrlDANFeRLSimplificado::Element(const QString& name) const
{
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// Adds a label and registers it by name for the fill methods. A name used twice would leave only
// the later label reachable.
TQRLabel* TfrlDANFeRLSimplificado::Lbl(TQRBand* band, const QString& name, const QString& caption, double l, double t,
                                       double w, double size, bool bold, TQRAlignment align)
{
    auto* label = band->Add<TQRLabel>(name, caption);
    // The height follows from the font size: 10 gives 18 and 7 gives 13.2. Callers that need
    // tighter rows set Height afterwards.
    label->SetBounds(l, t, w, size * 1.6 + 2);
    label->Font.Name = QStringLiteral("Times New Roman");
    label->Font.Size = size;
    label->Font.Bold = bold;
    label->Alignment = align;
    byName_[name] = label;
    return label;
}

// Adds a wrapping memo and registers it by name. The height passed in is only the starting height,
// since AutoStretch lets long addresses and descriptions grow.
TQRMemo* TfrlDANFeRLSimplificado::Memo(TQRBand* band, const QString& name, double l, double t, double w, double h,
                                       double size)
{
    auto* memo = band->Add<TQRMemo>(name);
    memo->SetBounds(l, t, w, h);
    memo->Font.Name = QStringLiteral("Times New Roman");
    memo->Font.Size = size;
    memo->WordWrap = true;
    memo->AutoStretch = true;
    byName_[name] = memo;
    return memo;
}

// Draws a separator across the whole roll; its height of 0 leaves just the line.
TQRShape* TfrlDANFeRLSimplificado::Rule(TQRBand* band, const QString& name, double top)
{
    auto* line = band->Add<TQRShape>(name);
    line->Shape = qrsHorLine;
    line->SetBounds(0, top, kRollWidth, 0);
    byName_[name] = line;
    return line;
}

// Creates the bands from the top of the roll to its end, with fixed captions in place and variable
// ones empty. The BeforePrint callbacks set here are what later call the fill methods, so nothing
// in this method reads the document itself.
void TfrlDANFeRLSimplificado::BuildBands()
{
    TQRBand* chave = RLNFe.AddBand(rbTitle, QStringLiteral("rlb01_Chave"));
    chave->Height = 132;
    Lbl(chave, QStringLiteral("rllTitulo"), QStringLiteral("DANFE Simplificado da NF-e"), 0, 3, kRollWidth, 10, true,
        taCenter);
    auto* barras = chave->Add<TQRBarcode>(QStringLiteral("RLBarcode1"));
    barras->Kind = TBarcodeKind::Code128C;
    barras->SetBounds(4, 23, 259, 34);
    byName_[barras->Name] = barras;
    Lbl(chave, QStringLiteral("rllChaveAcesso"), QStringLiteral("CHAVE DE ACESSO"), 0, 58, kRollWidth, 10, true,
        taCenter);
    Lbl(chave, QStringLiteral("rllChave"), QString(), 0, 76, 258, 7, false, taCenter);
    Lbl(chave, QStringLiteral("rllDescricao"), QStringLiteral("Protocolo de Autorização:"), 2, 94, 256, 10, false,
        taCenter);
    Lbl(chave, QStringLiteral("rllProtocolo"), QString(), 5, 113, 256, 10, false, taCenter);
    // The key prints once, at the top of the roll.
    chave->BeforePrint = [this](bool& print) {
        // Both title bands are built alike, but only this one is tied to page 1. On another page
        // the key is not filled either, as the band is not printed.
        print = RLNFe.PageNumber() == 1;
        if (print) FillKey();
    };

    TQRBand* emitente = RLNFe.AddBand(rbTitle, QStringLiteral("rlb02_Emitente"));
    emitente->Height = 148;
    Rule(emitente, QStringLiteral("rliEmitente"), 0);
    auto* logo = emitente->Add<TQRImage>(QStringLiteral("rliLogo"));
    logo->SetBounds(89, 1, 88, 65);
    logo->Center = true;
    logo->Stretch = true;
    byName_[logo->Name] = logo;
    Memo(emitente, QStringLiteral("rlmEmitente"), 2, 69, 255, 36, 8);
    emitente->BeforePrint = [this](bool&) { FillIssuer(); };

    TQRBand* gerais = RLNFe.AddBand(rbColumnHeader, QStringLiteral("rlb03_DadosGerais"));
    gerais->Height = 88;
    Rule(gerais, QStringLiteral("rliDadosGerais"), 0);
    Lbl(gerais, QStringLiteral("rllTipoEmissao"), QStringLiteral("EMISSÃO NORMAL"), 0, 3, kRollWidth, 12, false,
        taCenter);
    // The box behind the operation digit. It is not registered in the name map, so Element does
    // not find it; the label added next has the same left and width, which centres the digit in
    // it.
    auto* caixa = gerais->Add<TQRShape>(QStringLiteral("rliEntradaSaida"));
    caixa->SetBounds(60, 30, 22, 22);
    Lbl(gerais, QStringLiteral("rllEntradaSaida"), QString(), 60, 34, 22, 8, true, taCenter);
    Lbl(gerais, QStringLiteral("rllEntradaSaidaLegenda"), QStringLiteral("0 - ENTRADA / 1 - SAÍDA"), 86, 35, 150, 7);
    Lbl(gerais, QStringLiteral("lblNumero"), QString(), 0, 52, kRollWidth, 10, false, taCenter);
    Lbl(gerais, QStringLiteral("rllEmissao"), QString(), 0, 70, kRollWidth, 10, false, taCenter);
    gerais->BeforePrint = [this](bool&) { FillGeneral(); };

    TQRBand* dest = RLNFe.AddBand(rbColumnHeader, QStringLiteral("rlb04_Destinatario"));
    dest->Height = 90;
    Rule(dest, QStringLiteral("rliDestinatario"), 0);
    Lbl(dest, QStringLiteral("rllDestinatario"), QStringLiteral("DESTINATÁRIO"), 0, 3, kRollWidth, 10, true, taCenter);
    Lbl(dest, QStringLiteral("rllMsgTipoEmissao"), QString(), 24, 24, kRollWidth - 24, 10);
    Memo(dest, QStringLiteral("rlmDestinatario"), 3, 48, 255, 36, 8);
    dest->BeforePrint = [this](bool&) { FillRecipient(); };

    TQRBand* cab = RLNFe.AddBand(rbColumnHeader, QStringLiteral("rlb05a_Cab_Itens"));
    cab->Height = 33;
    Rule(cab, QStringLiteral("rliCabItensSup"), 0);
    Lbl(cab, QStringLiteral("rllCabItem"), QStringLiteral("Item"), 2, 2, 30, 8);
    Lbl(cab, QStringLiteral("rllCabCodigo"), QStringLiteral("Codigo"), 34, 2, 80, 8);
    Lbl(cab, QStringLiteral("rllCabDescricao"), QStringLiteral("Descrição do Produto"), 120, 2, 140, 8);
    Lbl(cab, QStringLiteral("rllCabCfop"), QStringLiteral("Cfop"), 3, 18, 30, 8);
    Lbl(cab, QStringLiteral("rlCST"), QStringLiteral("Cst"), 34, 18, 36, 8);
    Lbl(cab, QStringLiteral("rllCabQtd"), QStringLiteral("Qtd"), 72, 18, 26, 8);
    Lbl(cab, QStringLiteral("rllCabUnd"), QStringLiteral("Und"), 99, 18, 30, 8);
    Lbl(cab, QStringLiteral("rllCabVUnit"), QStringLiteral("V.Unit. (R$)"), 136, 18, 66, 8, false, taRightJustify);
    Lbl(cab, QStringLiteral("rllCabVItem"), QStringLiteral("V.Item (R$)"), 205, 18, 62, 8, false, taRightJustify);
    Rule(cab, QStringLiteral("rliCabItensInf"), 32);

    // One band per item. The top line holds number, code and description and the second line the
    // fiscal and value fields, under the matching header captions.
    TQRBand* item = RLNFe.AddBand(rbDetail, QStringLiteral("rlb05b_Desc_Itens"));
    item->Height = 34;
    Lbl(item, QStringLiteral("txtItem"), QString(), 2, 2, 30, 8);
    Lbl(item, QStringLiteral("txtCodigo"), QString(), 34, 2, 55, 8);
    Memo(item, QStringLiteral("txtDescricao"), 96, 2, 167, 14, 8);
    Lbl(item, QStringLiteral("txtCfop"), QString(), 3, 18, 25, 8);
    Lbl(item, QStringLiteral("txtCst"), QString(), 35, 18, 25, 8);
    Lbl(item, QStringLiteral("txtQtd"), QString(), 64, 18, 48, 8, false, taRightJustify);
    Lbl(item, QStringLiteral("txtUnd"), QString(), 104, 18, 32, 8, false, taCenter);
    Lbl(item, QStringLiteral("txtVUnit"), QString(), 133, 18, 69, 8, false, taRightJustify);
    Lbl(item, QStringLiteral("txtVItem"), QString(), 200, 18, 67, 8, false, taRightJustify);
    Rule(item, QStringLiteral("rliItem"), 33);
    // The data callback has set CurrentItem by the time this runs, and FillItem depends on that.
    item->BeforePrint = [this](bool&) { FillItem(); };

    TQRBand* totais = RLNFe.AddBand(rbSummary, QStringLiteral("rlb06a_Totais"));
    totais->Height = 40;
    // Captions and values sit in two memos with the same top, height and font size, so each line
    // of one stays level with its counterpart in the other. A new total needs a line in both, in
    // the same position.
    Memo(totais, QStringLiteral("rlmPagDesc"), 2, 2, 139, 34, 10)->Lines = {QStringLiteral("Qtde Total de Itens"),
                                                                            QStringLiteral("Valor Total")};
    auto* valores = Memo(totais, QStringLiteral("rlmPagValor"), 160, 2, 105, 34, 10);
    valores->Alignment = taRightJustify;
    Rule(totais, QStringLiteral("rliTotais"), 39);
    totais->BeforePrint = [this](bool&) {
        static_cast<TQRMemo*>(Element(QStringLiteral("rlmPagValor")))->Lines = {QString::number(Document->Det.Count()),
                                                                                RollMoney(Document->Total.ICMSTot.vNF)};
    };

    TQRBand* fatReal = RLNFe.AddBand(rbSummary, QStringLiteral("rlbFaturaReal"));
    fatReal->Height = 38;
    // Lbl sets Times New Roman, so the billing labels are switched to Arial afterwards. The label
    // is handed back so that the call can be chained, as the duplicate rows do to set their
    // height.
    auto arial = [](TQRLabel* l) {
        l->Font.Name = QStringLiteral("Arial");
        return l;
    };
    arial(Lbl(fatReal, QStringLiteral("rllFaturaTitulo"), QStringLiteral("FATURA"), 3, 2, 100, 6, true));
    // Element names are plain ASCII and go through fromLatin1, whereas the captions can hold
    // accents, as in "NÚMERO", and need fromUtf8.
    const std::pair<const char*, const char*> caps[] = {{"rllCabPagamento", "PAGAMENTO"},
                                                        {"rllCabNumero", "NÚMERO"},
                                                        {"rllCabValor", "Valor"},
                                                        {"rllCabDesconto", "Desconto"},
                                                        {"rllCabLiquido", "Valor Liquido"}};
    // These positions repeat the left edges of the five value labels below, so moving a column
    // means changing both.
    const double capLefts[] = {3, 53, 109, 157, 202};
    for (int i = 0; i < 5; ++i)
        arial(Lbl(fatReal, QString::fromLatin1(caps[i].first), QString::fromUtf8(caps[i].second), capLefts[i], 14, 50,
                  5));
    arial(Lbl(fatReal, QStringLiteral("rllFatPagamento"), QString(), 3, 23, 100, 7));
    arial(Lbl(fatReal, QStringLiteral("rllFatNumero"), QString(), 53, 23, 50, 7, false, taRightJustify));
    arial(Lbl(fatReal, QStringLiteral("rllFatValor"), QString(), 109, 23, 45, 7, false, taRightJustify));
    arial(Lbl(fatReal, QStringLiteral("rllFatDesconto"), QString(), 157, 23, 40, 7, false, taRightJustify));
    arial(Lbl(fatReal, QStringLiteral("rllFatLiquido"), QString(), 202, 23, 57, 7, false, taRightJustify));
    Rule(fatReal, QStringLiteral("rliFaturaReal"), 37);

    TQRBand* fat = RLNFe.AddBand(rbSummary, QStringLiteral("rlbFatura"));
    // Height of the headings alone. The rows built below start at 26, outside the band until
    // FillDuplicates enlarges it.
    fat->Height = 26;
    arial(Lbl(fat, QStringLiteral("rllDuplicatas"), QStringLiteral("DUPLICATAS"), 3, 2, 100, 6, true));
    arial(Lbl(fat, QStringLiteral("rllCabDupNum"), QStringLiteral("Nº DUPLICATA"), 3, 12, 66, 5));
    arial(Lbl(fat, QStringLiteral("rllCabDupVenc"), QStringLiteral("VENC."), 98, 12, 53, 5, false, taRightJustify));
    arial(Lbl(fat, QStringLiteral("rllCabDupValor"), QStringLiteral("VALOR"), 183, 12, 58, 5, false, taRightJustify));
    Rule(fat, QStringLiteral("rliDuplicatas"), 20);
    // Counts from 1 because the number becomes part of the element names, rllFatNum1 to
    // rllFatNum15, which FillDuplicateSlots rebuilds.
    for (int k = 1; k <= kRollSlots; ++k) {
        // Slot 1 sits at 26, slot 2 at 39 and slot 15 at 208. With a label height of 12 the last
        // one ends at 220, inside the 221 the band has when full.
        const double top = 26 + 13 * (k - 1);
        // One slot row is 13 apart: each label keeps to 12.
        arial(Lbl(fat, QStringLiteral("rllFatNum%1").arg(k), QString(), 3, top, 66, 7))->Height = 12;
        arial(Lbl(fat, QStringLiteral("rllFatData%1").arg(k), QString(), 98, top, 53, 7, false, taRightJustify))
            ->Height = 12;
        arial(Lbl(fat, QStringLiteral("rllFatValor%1").arg(k), QString(), 183, top, 58, 7, false, taRightJustify))
            ->Height = 12;
    }

    TQRBand* trib = RLNFe.AddBand(rbSummary, QStringLiteral("rlb06b_Tributos"));
    trib->Height = 20;
    Rule(trib, QStringLiteral("rliTributos"), 0);
    Lbl(trib, QStringLiteral("rllTributos"), QString(), 2, 4, kRollWidth - 2, 8);
    trib->BeforePrint = [this](bool&) {
        const nfe::TICMSTot& t = Document->Total.ICMSTot;
        const double vNF = t.vNF.ToDouble();
        // A total of zero would divide by zero, so the share is then shown as 0. Taxes of 185.50
        // on a total of 1000 give 18.55.
        const double percentual = vNF > 0 ? t.vTotTrib.ToDouble() / vNF * 100 : 0;
        Label(QStringLiteral("rllTributos"))->Caption =
            QStringLiteral("Valor aprox. dos tributos: ") + RollMoney(t.vTotTrib) + QStringLiteral("(") +
            rvd::FormatFloatBr(percentual) + QStringLiteral("%)(Fonte: IBPT)");
    };

    // Closes the page with a single line; the band is just high enough to hold it.
    TQRBand* fim = RLNFe.AddBand(rbPageFooter, QStringLiteral("rlb05c_Lin_Itens"));
    fim->Height = 1;
    Rule(fim, QStringLiteral("rliFim"), 0);
}

// Fills the barcode, the printed key and the protocol. It runs only when the key band is about to
// print.
void TfrlDANFeRLSimplificado::FillKey()
{
    const nfe::TNFe& nfe = *Document;
    // The ID carries the prefix "NFe" before the 44 digits. Code 128 C encodes digits in pairs, so
    // the prefix must go before the text reaches the barcode.
    const QString digits = rvd::OnlyNumber(nfe.infNFe.ID);
    static_cast<TQRBarcode*>(Element(QStringLiteral("RLBarcode1")))->Text = digits;
    Label(QStringLiteral("rllChave"))->Caption = FormatAccessKey(digits);
    // Only normal and SCAN emission choose the caption by status: 100 is authorised, 110 denied,
    // and the cancellation codes share one text. Any other status or emission type leaves the
    // caption as it is.
    if (nfe.Ide.tpEmis == teNormal || nfe.Ide.tpEmis == teSCAN) {
        const int cStat = nfe.procNFe.cStat;
        auto* descricao = Label(QStringLiteral("rllDescricao"));
        if (cStat == 100) descricao->Caption = QStringLiteral("Protocolo de Autorização");
        else if (RollCancelamento(cStat))
            descricao->Caption = QStringLiteral("Protocolo de Homologação de Cancelamento");
        else if (cStat == 110) descricao->Caption = QStringLiteral("Protocolo de Denegação de Uso");
    }
    // A protocol text set on the component wins over the document's own. Otherwise the number and
    // the time of receipt are joined by a blank, the time being empty when it is 0.
    Label(QStringLiteral("rllProtocolo"))->Caption =
        !Danfe->Protocolo.isEmpty() ? Danfe->Protocolo : nfe.procNFe.nProt + u' ' + RollDataHora(nfe.procNFe.dhRecbto);
}

// Fills the issuer block and fits it to the logo. The band is built 148 high with the text at 69;
// the steps below change both for a large or absent logo.
void TfrlDANFeRLSimplificado::FillIssuer()
{
    const nfe::TNFe& nfe = *Document;
    TQRBand* band = Band(QStringLiteral("rlb02_Emitente"));
    auto* logo = static_cast<TQRImage*>(Element(QStringLiteral("rliLogo")));
    auto* memo = static_cast<TQRMemo*>(Element(QStringLiteral("rlmEmitente")));
    // The enlarged logo ends at 121, so the text moves down to 124 and the band grows to 188.
    if (Danfe->ExpandeLogoMarca) {
        logo->SetBounds(2, 13, 284, 108);
        band->Height = 188;
        memo->Top = 124;
    }
    // Must come after the enlargement, because it overrides that height. Without a logo the band
    // shrinks to 80 and the text takes the logo's place, at 13 if the enlarged bounds were set and
    // at 1 with the built ones.
    if (!TDFeReportFortes::LoadLogo(*logo, Danfe->Logo)) {
        logo->Enabled = false;
        band->Height = 80;
        memo->Top = logo->Top;
    }
    memo->Enabled = true;
    memo->Lines = {Danfe->ManterNomeImpresso(nfe.Emit.xNome, nfe.Emit.xFant), RollEndereco(nfe.Emit.EnderEmit),
                   QStringLiteral("CNPJ: ") + rvd::FormatarCNPJouCPF(nfe.Emit.CNPJCPF) + QStringLiteral(" IE: ") +
                       nfe.Emit.IE};
}

void TfrlDANFeRLSimplificado::FillGeneral()
{
    const nfe::TNFe& nfe = *Document;
    // Both security-form emission types share one caption. Other types keep the text the label
    // already has, which is "EMISSÃO NORMAL" from the build.
    if (nfe.Ide.tpEmis == teContingencia || nfe.Ide.tpEmis == teFSDA)
        Label(QStringLiteral("rllTipoEmissao"))->Caption = QStringLiteral("CONTINGENCIA FS-DA");
    Label(QStringLiteral("rllEntradaSaida"))->Caption = OperationTypeToCode(nfe.Ide.tpNF);
    // The series is padded to three digits, so 1 prints as "001"; a longer series is not cut.
    Label(QStringLiteral("lblNumero"))->Caption = QStringLiteral("Número: ") + MaskedNumber(nfe.Ide.nNF) +
                                                  QStringLiteral(" - Série: ") +
                                                  QString::number(nfe.Ide.serie).rightJustified(3, u'0');
    Label(QStringLiteral("rllEmissao"))->Caption = QStringLiteral("Emissão: ") + RollDataHora(nfe.Ide.dEmi);
}

// Fills the recipient block and the single status line above it. Several conditions can hold at
// once, but the line has room for one text, so the order of the checks below is their priority.
void TfrlDANFeRLSimplificado::FillRecipient()
{
    const nfe::TNFe& nfe = *Document;
    static_cast<TQRMemo*>(Element(QStringLiteral("rlmDestinatario")))->Lines = {
        nfe.Dest.xNome, RollEndereco(nfe.Dest.EnderDest),
        QStringLiteral("CPF/CNPJ: ") + rvd::FormatarCNPJouCPF(nfe.Dest.CNPJCPF) + QStringLiteral(" IE: ") +
            nfe.Dest.IE};
    auto* status = Label(QStringLiteral("rllMsgTipoEmissao"));
    // Hidden first, so that a text from an earlier run does not show when no condition applies.
    status->Enabled = false;
    auto show = [status](const QString& text) {
        status->Caption = text;
        status->Enabled = true;
    };
    // Lowest priority: each later call of show replaces this text. An authorised test document
    // keeps it, as status 100 shows nothing, while a cancelled one reads "NF-e CANCELADA".
    if (nfe.Ide.tpAmb == taHomologacao) show(QStringLiteral("HOMOLOGAÇÂO - SEM VALOR FISCAL"));
    const int cStat = nfe.procNFe.cStat;
    // A status of 0 or less skips this whole block, so the component's cancelled flag takes effect
    // only together with a positive status. Codes without a text of their own show the reason
    // given in the protocol.
    if (cStat > 0) {
        if (Danfe->Cancelada || RollCancelamento(cStat)) show(QStringLiteral("NF-e CANCELADA"));
        else if (cStat == 110) show(QStringLiteral("NF-e DENEGADA"));
        else if (cStat != 100) show(nfe.procNFe.xMotivo);
    }
    // Checked last, so the contingency notice replaces whatever was chosen above, including a
    // cancellation.
    if (nfe.Ide.tpEmis == teContingencia || nfe.Ide.tpEmis == teFSDA)
        show(QStringLiteral("DANFE em Contingencia - impresso em decorrencia de problemas tecnicos"));
}

// Writes the item at CurrentItem into the detail band's single set of elements. Every field is
// assigned on each call, so nothing of the previous item remains.
void TfrlDANFeRLSimplificado::FillItem()
{
    const nfe::TNFe& nfe = *Document;
    const nfe::TDetCollectionItem& det = nfe.Det[CurrentItem];
    const nfe::TProd& p = det.Prod;
    const nfe::TICMS& icms = det.Imposto.ICMS;
    const bool simples = nfe.Emit.CRT == crtSimplesNacional;
    // CurrentItem counts from 0 and the printed number from 1: index 0 prints as "001".
    Label(QStringLiteral("txtItem"))->Caption = QString::number(CurrentItem + 1).rightJustified(3, u'0');
    Label(QStringLiteral("txtCodigo"))->Caption = Danfe->ManterCodigo(p.cEAN, p.cProd);
    QString descricao = p.xProd;
    if (!det.infAdProd.isEmpty()) descricao += QStringLiteral("\r\n\r\nInfAd: ") + det.infAdProd;
    // The memo takes a list of lines, so the text is split at its line breaks. "Parafuso" with the
    // additional information "Lote 7" becomes three lines: "Parafuso", an empty one and "InfAd:
    // Lote 7".
    static_cast<TQRMemo*>(Element(QStringLiteral("txtDescricao")))->Lines = descricao.split(QStringLiteral("\r\n"));
    Label(QStringLiteral("txtQtd"))->Caption = Danfe->FormatarQuantidade(p.qCom.ToDouble(), true);
    Label(QStringLiteral("txtCfop"))->Caption = p.CFOP;
    // The origin digit comes first, then the code of the issuer's regime: origin 0 with CST 00
    // gives "000", and with CSOSN 102 it gives "0102". The same test of CRT picks the column
    // caption before printing, so the two must change together.
    Label(QStringLiteral("txtCst"))->Caption =
        GoodsOriginToCode(icms.orig) + (simples ? CsosnToCode(icms.CSOSN) : IcmsCstToCode(icms.CST));
    Label(QStringLiteral("txtVUnit"))->Caption = Danfe->FormatarValorUnitario(p.vUnCom);
    Label(QStringLiteral("txtUnd"))->Caption = p.uCom;
    Label(QStringLiteral("txtVItem"))->Caption = RollMoney(p.vProd);
}

void TfrlDANFeRLSimplificado::FillBilling()
{
    FillInvoice();
    FillDuplicates();
}

// Decides whether the invoice band prints and what it says. An invoice counts as present when its
// number is not empty, whatever its amounts are.
void TfrlDANFeRLSimplificado::FillInvoice()
{
    const nfe::TNFe& nfe = *Document;
    TQRBand* band = Band(QStringLiteral("rlbFaturaReal"));
    const bool temFatura = !nfe.Cobr.Fat.nFat.isEmpty();
    // Starting value for documents before 4.00 paid at sight or in instalments: the band then
    // depends on the component's setting alone, because the payment text is worth printing without
    // an invoice.
    band->Enabled = Danfe->ExibeCampoFatura;
    auto* pagamento = Label(QStringLiteral("rllFatPagamento"));
    // From 4.00 on the payment indicator is not read, so without an invoice number there would be
    // nothing to show and the band is switched off.
    if (nfe.infNFe.Versao() >= 4.0) {
        pagamento->Caption = QStringLiteral("Fatura");
        band->Enabled = temFatura && Danfe->ExibeCampoFatura;
    } else {
        switch (nfe.Ide.indPag) {
        case ipVista: pagamento->Caption = QStringLiteral("PAGAMENTO A VISTA"); break;
        case ipPrazo: pagamento->Caption = QStringLiteral("PAGAMENTO A PRAZO"); break;
        default:
            pagamento->Caption = QStringLiteral("OUTROS");
            // "OUTROS" alone says too little to print, so this case needs an invoice as well.
            band->Enabled = temFatura && Danfe->ExibeCampoFatura;
            break;
        }
    }
    if (temFatura) {
        Label(QStringLiteral("rllFatNumero"))->Caption = nfe.Cobr.Fat.nFat;
        Label(QStringLiteral("rllFatValor"))->Caption = RollMoney(nfe.Cobr.Fat.vOrig);
        Label(QStringLiteral("rllFatDesconto"))->Caption = RollMoney(nfe.Cobr.Fat.vDesc);
        Label(QStringLiteral("rllFatLiquido"))->Caption = RollMoney(nfe.Cobr.Fat.vLiq);
    } else {
        // The band can still print without an invoice, to show the payment text. The other
        // captions and values are emptied so that no headings stand over blank columns and no
        // earlier invoice shows through.
        for (const char* n : {"rllCabNumero", "rllCabValor", "rllCabDesconto", "rllCabLiquido", "rllFatNumero",
                              "rllFatValor", "rllFatDesconto", "rllFatLiquido"})
            Label(QString::fromLatin1(n))->Caption.clear();
    }
}

// Shows the duplicates band only when there are duplicates, and fits its height to them.
void TfrlDANFeRLSimplificado::FillDuplicates()
{
    TQRBand* band = Band(QStringLiteral("rlbFatura"));
    band->Enabled = Document->Cobr.Dup.Count() > 0;
    if (!band->Enabled) return;
    // Clears all slots, not just those about to be filled: a document with two duplicates printed
    // after one with five would otherwise leave three old rows in the labels.
    for (int k = 1; k <= kRollSlots; ++k)
        for (const char* n : {"rllFatNum", "rllFatData", "rllFatValor"})
            Label(QString::fromLatin1(n) + QString::number(k))->Caption.clear();
    const int written = FillDuplicateSlots();
    // Sized to its slots so that none is cut (26 + 13 per duplicate).
    band->Height = 26 + 13 * written;
}

// Copies the duplicates into the slots in document order and returns how many were written, which
// sets the band's height.
int TfrlDANFeRLSimplificado::FillDuplicateSlots()
{
    // Limited to the slots that were built, since a lookup past them would find no label. Of 20
    // duplicates the first 15 are written.
    const int n = std::min(Document->Cobr.Dup.Count(), kRollSlots);
    for (int i = 0; i < n; ++i) {
        const nfe::TDupCollectionItem& dup = Document->Cobr.Dup[i];
        // The collection counts from 0 and the slot names from 1.
        Label(QStringLiteral("rllFatNum%1").arg(i + 1))->Caption = dup.nDup;
        Label(QStringLiteral("rllFatData%1").arg(i + 1))->Caption = RollData(dup.dVenc);
        Label(QStringLiteral("rllFatValor%1").arg(i + 1))->Caption = RollMoney(dup.vDup);
    }
    return n;
}

} // namespace dfe
