/*
 * Builds the payables report as an A4 portrait page from a listing query and sends it to a preview
 * or a PDF. The constructor reads the rows once and has relPagarRules total them, then Build
 * creates the bands, whose OnPrint handlers fetch the current row's texts while a page is drawn.
 * Group footers take their sums from the totals computed beforehand: each detail line records its
 * row in lastRow_, and CurrentGroup maps that row to its group. The listing must therefore keep
 * the same rows in the same order from construction until the last drawing.
 */
#include "finance/payables/relPagarU.h"

#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"

#include <QFileInfo>

#include <functional>

using rtl::Currency;
namespace R = relPagarRules;

namespace {

// Adds one Arial label of fixed height to a band and returns it, so that callers can attach an
// OnPrint handler in the same expression. Labels filled by a handler are created with an empty
// caption.
TQRLabel* Text(TQRBand* band, const QString& name, const QString& caption, double left, double top, double width,
               bool bold = false, TQRAlignment align = taLeftJustify, double size = 7)
{
    auto* l = band->Add<TQRLabel>(name, caption);
    l->SetBounds(left, top, width, 13);
    l->Font.Name = QStringLiteral("Arial");
    l->Font.Size = size;
    l->Font.Bold = bold;
    l->Alignment = align;
    return l;
}

// The columns of a line: left and width.
struct TCol {
    double Left, Width;
};
// Columns run left to right without overlapping, and the last ends at 664 + 54 = 718, the width of
// the logo and the title. Titles, detail lines and totals share these positions, so widening one
// column means shifting those after it.
constexpr TCol kNf{0, 58}, kVencto{60, 52}, kParte{114, 160}, kDescricao{276, 130}, kValor{408, 62}, kParc{474, 30},
    kJuros{506, 50}, kDesconto{558, 48}, kPgto{612, 50}, kPago{664, 54};

// A null date prints as blank; an unpaid instalment without DT_PAGAMENTO leaves its column empty.
QString Day(TField* f)
{
    if (f->IsNull()) return QString();
    return rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime());
}

// Null counts as zero, so a missing interest or payment field does not disturb the sums. The value
// passes through a floating-point number, hence the rounding to four decimals before anything is
// added up.
Currency Amount(TField* f) { return f->IsNull() ? Currency() : rtl::RoundDecimals(Currency(f->AsFloat()), 4); }

// The figures of the listing's current row; `campo` the field the groups break on, if any.
R::TLinha LineOf(TQuery& q, const QString& campo)
{
    auto f = [&q](const char* n) { return q.FieldByName(QLatin1String(n)); };
    R::TLinha l;
    // The text is kept untrimmed here, and Totals compares it exactly as read.
    if (!campo.isEmpty()) l.Grupo = q.FieldByName(campo)->AsString();
    // The value in reais; an instalment without a currency at rate 1.
    l.Valor = Amount(f("MOEDA_VALOR_SOMA"));
    l.Juros = Amount(f("VLR_JUROS"));
    l.Desconto = Amount(f("VLR_DESCONTO"));
    l.Dinheiro = Amount(f("VL_REC_DINHEIRO"));
    l.Cheque = Amount(f("VL_REC_CHEQUE"));
    l.Banco = Amount(f("VL_REC_BANCO"));
    l.TrocoDinheiro = Amount(f("VL_TROCO_DINHEIRO"));
    l.TrocoCheque = Amount(f("VL_TROCO_CHEQUE"));
    l.TrocoBanco = Amount(f("VL_TROCO_BANCO"));
    return l;
}

} // namespace

// The handlers set in Build capture this object, so it must stay alive and in place for as long as
// QuickRep1 can draw.
TrelPagarF::TrelPagarF(TQuery& listagem, const TrelPagarRequest& r)
    : q_(listagem), r_(r), agrupamento_(R::Agrupamento(r.Opcoes))
{
    // Every figure before the first page, so that drawing the pages again prints the same.
    const QString campo = R::GroupField(agrupamento_);
    QList<R::TLinha> rows;
    // A listing that is not open gives no rows: the totals stay at zero and no dataset is attached
    // below.
    if (q_.Active()) {
        for (q_.First(); !q_.Eof(); q_.Next()) rows << LineOf(q_, campo);
        // The loop leaves the cursor past the last row; this puts it back at the start for the
        // report.
        q_.First();
    }
    // Must come before Build, which writes the count and the remainder of the summary straight
    // into captions. Without grouping, all rows fall into a single group.
    totals_ = R::Totals(rows, agrupamento_ != R::TAgrupamento::Nenhum);

    QuickRep1 = new TQuickRep(QStringLiteral("relPagarF"));
    QuickRep1->ReportTitle = QStringLiteral("RELATÓRIO DE CONTAS A PAGAR");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    QuickRep1->TopMargin = 10;
    QuickRep1->BottomMargin = 17;
    QuickRep1->LeftMargin = QuickRep1->RightMargin = 10;
    // An empty listing still produces a page, with the summary showing "Parcelas: 000" and zero
    // amounts.
    QuickRep1->PrintIfEmpty = true;
    if (q_.Active()) QuickRep1->SetDataSet(&q_);
    Build();
}

// The report is owned here, and its handlers, which point back to this object, go with it.
TrelPagarF::~TrelPagarF() { delete QuickRep1; }

R::TSomas TrelPagarF::CurrentGroup() const
{
    // Before the first detail line lastRow_ is -1, and an empty listing has no rows to map; both
    // give zero sums instead of an index out of range.
    if (lastRow_ < 0 || lastRow_ >= totals_.GrupoDaLinha.size()) return R::TSomas();
    return totals_.Grupos.value(totals_.GrupoDaLinha[lastRow_]);
}

// Creates the bands once, in the constructor. Handlers stored for printing run after this method
// has returned, so they must capture local values by copy, not by reference.
void TrelPagarF::Build()
{
    auto f = [this](const char* n) { return q_.FieldByName(QLatin1String(n)); };
    auto str = [f](const char* n) { return f(n)->AsString().trimmed(); };
    // Each drawing starts with no row, so a second preview does not begin with the last group of
    // the one before.
    QuickRep1->BeforePrint = [this](bool&) { lastRow_ = -1; };
    const bool agrupado = agrupamento_ != R::TAgrupamento::Nenhum;

    // ---- Page header ---------------------------------------------------------------------
    TQRBand* header = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    // The file must also exist on disk; otherwise the header is laid out as if no logo were set.
    const bool logo = !r_.Logo.isEmpty() && QFileInfo::exists(r_.Logo);
    // With a logo all header texts move down by 56, its height of 52 plus a gap of 4, and the band
    // grows from 72 to 128.
    const double top = logo ? 56 : 0;
    header->Height = top + 72;
    if (logo) {
        auto* image = header->Add<TQRImage>(QStringLiteral("QRImage1"));
        image->SetBounds(0, 0, 718, 52);
        image->Stretch = true;
        image->LoadFromFile(r_.Logo);
    }
    TQRLabel* sistema = Text(header, QStringLiteral("lblSistema"), QStringLiteral("Sistema Mirav"), 560, top, 158,
                             false, taRightJustify, 8);
    sistema->Font.Underline = true;
    // Date and time come from the request rather than the clock, so drawing the pages again prints
    // the same moment.
    Text(header, QStringLiteral("lblData"),
         QStringLiteral("Data: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), r_.Now), 560, top + 14, 158,
         false, taRightJustify);
    Text(header, QStringLiteral("lblHora"),
         QStringLiteral("Hora: ") + rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), r_.Now), 560, top + 26, 158, false,
         taRightJustify);
    auto* pagina = header->Add<TQRSysData>(QStringLiteral("QRSysData1"), qrsPageNumber);
    pagina->Text = QStringLiteral("Página: ");
    pagina->SetBounds(560, top + 38, 158, 13);
    pagina->Font.Size = 7;
    pagina->Alignment = taRightJustify;
    Text(header, QStringLiteral("lblTitulo"), QStringLiteral("RELATÓRIO DE CONTAS A PAGAR"), 0, top + 20, 718, true,
         taCenter, 11);
    Text(header, QStringLiteral("lblPeriodo"), R::PeriodLine(r_.DataInicial, r_.DataFinal, r_.UsuarioPagou), 0,
         top + 40, 718, false, taCenter, 8);

    // ---- Column titles: under the group value, or alone on each page ---------------------
    const R::TColunas colunas = R::Colunas(r_.Opcoes.ImprimirFornec, r_.Opcoes.ImprimirDescricao);
    // Capturing colunas by reference is enough here because titles is called during Build only;
    // the detail handlers below copy it.
    auto titles = [&colunas](TQRBand* band, double y) {
        const struct {
            const char* Name;
            QString Caption;
            TCol Col;
            TQRAlignment Align;
        } ts[] = {{"lblNF", QStringLiteral("Nota Fiscal"), kNf, taLeftJustify},
                  {"lblVencto", QStringLiteral("Vencto."), kVencto, taLeftJustify},
                  {"lblParte", colunas.TituloParte, kParte, taLeftJustify},
                  {"lblDescricao", colunas.TituloDescricao, kDescricao, taLeftJustify},
                  {"lblValor", QStringLiteral("Vlr. Parcela"), kValor, taRightJustify},
                  {"lblParc", QStringLiteral("Parc."), kParc, taCenter},
                  {"lblJuros", QStringLiteral("Vlr Juros"), kJuros, taRightJustify},
                  {"lblDesc", QStringLiteral("Vlr Desc."), kDesconto, taRightJustify},
                  {"lblPgto", QStringLiteral("Data Pgto."), kPgto, taLeftJustify},
                  {"lblPago", QStringLiteral("Vlr. Pago"), kPago, taRightJustify}};
        for (const auto& t : ts)
            Text(band, QLatin1String(t.Name), t.Caption, t.Col.Left, y, t.Col.Width, true, t.Align);
    };
    if (agrupado) {
        TQRGroup* grupo = QuickRep1->AddGroup(QStringLiteral("QRGroup1"), R::GroupField(agrupamento_));
        grupo->Height = 34;
        // A group that continues on another page repeats this band. It also carries the column
        // titles, so without the repeat the continued page would show figures under no headings.
        grupo->ReprintOnNewPage = true;
        Text(grupo, QStringLiteral("lblGrupo"), R::GroupCaption(agrupamento_), 0, 2, 120, true, taLeftJustify, 8);
        const QString campo = R::GroupField(agrupamento_);
        Text(grupo, QStringLiteral("qrGrupo"), QString(), R::GroupValueLeft(agrupamento_), 2, 600, true, taLeftJustify,
             8)
            ->OnPrint = [this, campo](QString& v) {
            // An empty listing still prints the page, and there is no row to read a group value
            // from.
            if (q_.IsEmpty()) return;
            v = q_.FieldByName(campo)->AsString().trimmed();
            // The employee given in the request follows the group value, as in "value - name",
            // unless grouping by supplier is ticked.
            if (!r_.Opcoes.AgruparFornec && !r_.Funcionario.isEmpty()) v += QStringLiteral(" - ") + r_.Funcionario;
        };
        titles(grupo, 19);
    } else {
        // Takes the name QRGroup1 although it is a plain column header, not a TQRGroup; code
        // looking the band up by that name must check agrupado first.
        TQRBand* cabecalho = QuickRep1->AddBand(rbColumnHeader, QStringLiteral("QRGroup1"));
        cabecalho->Height = 20;
        titles(cabecalho, 3);
    }

    // ---- Detail --------------------------------------------------------------------------
    TQRBand* detail = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 14;
    // RecNo counts from 1 and GrupoDaLinha from 0, so the third record is stored as row 2. The
    // group footer relies on this stored row, as the cursor may already stand on the next group
    // when the footer prints.
    detail->BeforePrint = [this](bool&) { lastRow_ = q_.RecNo() - 1; };
    // Rereads the current record for each label that needs computed figures. The group text plays
    // no part in them, so no field name is passed.
    auto row = [this] { return LineOf(q_, QString()); };
    Text(detail, QStringLiteral("qrNF"), QString(), kNf.Left, 0, kNf.Width)->OnPrint = [str](QString& v) {
        v = R::Document(str("NF"), str("BO_ORCAMENTO") == QLatin1String("S"));
    };
    Text(detail, QStringLiteral("qrVencto"), QString(), kVencto.Left, 0, kVencto.Width)->OnPrint = [f](QString& v) {
        v = Day(f("DT_VENCIMENTO"));
    };
    Text(detail, QStringLiteral("qrParte"), QString(), kParte.Left, 0, kParte.Width)->OnPrint = [str,
                                                                                                 colunas](QString& v) {
        // The column choice was fixed in Build, while the three texts are read from the record
        // being printed.
        v = R::Campo(colunas.Parte, str("NOME_RAZAO"), str("NM_FUNCIONARIO"), str("DESCRICAO"));
    };
    Text(detail, QStringLiteral("qrDescricao"), QString(), kDescricao.Left, 0, kDescricao.Width)->OnPrint =
        [str, colunas](QString& v) {
            v = R::Campo(colunas.Descricao, str("NOME_RAZAO"), str("NM_FUNCIONARIO"), str("DESCRICAO"));
        };
    Text(detail, QStringLiteral("qrValor"), QString(), kValor.Left, 0, kValor.Width, false, taRightJustify)->OnPrint =
        [row](QString& v) { v = R::Money(row().Valor); };
    Text(detail, QStringLiteral("qrParc"), QString(), kParc.Left, 0, kParc.Width, false, taCenter)->OnPrint =
        [f](QString& v) { v = R::Instalment(f("NR_PARCELA")->AsInteger(), f("NUMERODEPARCELAS")->AsInteger()); };
    Text(detail, QStringLiteral("qrJuros"), QString(), kJuros.Left, 0, kJuros.Width, false, taRightJustify)->OnPrint =
        [f](QString& v) { v = R::Money(Amount(f("VLR_JUROS"))); };
    Text(detail, QStringLiteral("qrDesc"), QString(), kDesconto.Left, 0, kDesconto.Width, false, taRightJustify)
        ->OnPrint = [f](QString& v) { v = R::Money(Amount(f("VLR_DESCONTO"))); };
    Text(detail, QStringLiteral("qrPgto"), QString(), kPgto.Left, 0, kPgto.Width)->OnPrint = [f](QString& v) {
        v = Day(f("DT_PAGAMENTO"));
    };
    // The paid amount is not a field of its own: Paid derives it from the six payment and change
    // fields, the same way the totals do, so lines and footers agree.
    Text(detail, QStringLiteral("qrPago"), QString(), kPago.Left, 0, kPago.Width, false, taRightJustify)->OnPrint =
        [row](QString& v) { v = R::Money(R::Paid(row())); };

    // ---- Group footer and summary: the figures computed up front --------------------------
    auto sums = [](TQRBand* band, double y, std::function<R::TSomas()> of) {
        Text(band, QStringLiteral("qrTotalLbl"), QStringLiteral("Total:"), kValor.Left - 44, y, 42, true,
             taRightJustify);
        Text(band, QStringLiteral("qrTotal"), QString(), kValor.Left, y, kValor.Width, true, taRightJustify)->OnPrint =
            [of](QString& v) { v = R::Money(of().Valor); };
        Text(band, QStringLiteral("qrTotJuros"), QString(), kJuros.Left, y, kJuros.Width, true, taRightJustify)
            ->OnPrint = [of](QString& v) { v = R::Money(of().Juros); };
        Text(band, QStringLiteral("qrTotDesc"), QString(), kDesconto.Left, y, kDesconto.Width, true, taRightJustify)
            ->OnPrint = [of](QString& v) { v = R::Money(of().Desconto); };
        Text(band, QStringLiteral("qrTotPago"), QString(), kPago.Left, y, kPago.Width, true, taRightJustify)->OnPrint =
            [of](QString& v) { v = R::Money(of().Pago); };
    };
    if (agrupado) {
        TQRBand* rodape = QuickRep1->AddBand(rbGroupFooter, QStringLiteral("QRBand4"));
        // The cast holds because this branch runs under the same agrupado condition that created
        // QRGroup1 as a TQRGroup. The link makes the band print as that group's footer.
        static_cast<TQRGroup*>(QuickRep1->FindBand(QStringLiteral("QRGroup1")))->FooterBand = rodape;
        rodape->Height = 20;
        // With the chart of accounts by payment date the remainder means nothing.
        if (!(agrupamento_ == R::TAgrupamento::PlanoContas && r_.DataPagamento)) {
            Text(rodape, QStringLiteral("lblRestante"), QStringLiteral("Vlr. Restante:"), 0, 3, 70, true);
            // Evaluated while printing, so each footer shows the remainder of the group whose last
            // line was just drawn.
            Text(rodape, QStringLiteral("qrRestante"), QString(), 72, 3, 80, true, taRightJustify)->OnPrint =
                [this](QString& v) { v = R::Money(CurrentGroup().Restante()); };
        }
        sums(rodape, 3, [this] { return CurrentGroup(); });
    }
    TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    summary->Height = 24;
    // Count and remainder are fixed captions, taken from the report totals at build time; they do
    // not depend on how many lines have been drawn.
    Text(summary, QStringLiteral("lblParcelas"),
         QStringLiteral("Parcelas: ") + R::CountText(totals_.Relatorio.Parcelas), 0, 6, 90, true);
    Text(summary, QStringLiteral("lblRestanteTotal"),
         QStringLiteral("Vlr. Restante: ") + R::Money(totals_.Relatorio.Restante()), 100, 6, 200, true);
    // The summary shares the group footer's layout but ignores lastRow_, since its figures cover
    // all rows.
    sums(summary, 6, [this] { return totals_.Relatorio; });

    // ---- Page footer ---------------------------------------------------------------------
    TQRBand* footer = QuickRep1->AddBand(rbPageFooter, QStringLiteral("PageFooterBand1"));
    footer->Height = 16;
    Text(footer, QStringLiteral("lblImpresso"), QStringLiteral("Relatório Impresso por: ") + r_.Usuario, 0, 2, 400);
}

// Draws from the bands and totals already prepared, so export and preview can follow each other in
// either order; the result is the one the report returns.
bool TrelPagarF::ExportToPDF(const QString& path) { return QuickRep1->ExportToPDF(path); }
bool TrelPagarF::Preview() { return QuickRep1->Preview(); }
