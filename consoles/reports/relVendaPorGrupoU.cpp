/*
 * Queries sales, turns them into a model of ready-made texts and prints that model as a grouped
 * report. Visualiza drives the whole path: Consulta reads the lines and payments and gets the
 * model, the constructor lays out the bands from the model's layout flags, Gera counts the pages,
 * and Preview shows them. Each printed row carries the index of its group in column G, and the
 * group's titles and totals are looked up through it in the stored model at print time. The model
 * and the rows must therefore live as long as the report. Gera has to run before Preview or
 * ExportToPDF for the page total to be known.
 */
#include "consoles/reports/relVendaPorGrupoU.h"

#include "consoles/reports/BuscaSuporte.h"
#include "core/SplashU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QDateTime>
#include <QFileInfo>

using namespace RelVendaPorGrupo;
using rtl::Currency;

namespace {

enum TColuna { cGrupo, cData, cItem, cQtde, cValor, cCusto, cTotal, cLucro };

// The label is returned so that a caller can still change its font or attach an OnPrint, as the
// page number does.
TQRLabel* Rotulo(TQRBand* band, const QString& name, double left, double top, double width, const QString& caption,
                 bool bold = false, TQRAlignment align = taLeftJustify)
{
    auto* l = band->Add<TQRLabel>(name, caption);
    l->SetBounds(left, top, width, 15);
    l->Font.Size = 8;
    l->Font.Bold = bold;
    l->Alignment = align;
    return l;
}

// A field of the prepared row; `texto` turns the group index into the group's text.
TQRDBText* Campo(TQRBand* band, const QString& name, double left, double top, double width, const QString& field,
                 TQRAlignment align = taLeftJustify, bool bold = false)
{
    auto* t = band->Add<TQRDBText>(name);
    t->SetBounds(left, top, width, 15);
    t->DataField = field;
    t->Font.Size = 8;
    t->Font.Bold = bold;
    t->Alignment = align;
    return t;
}

} // namespace

// Same order as the values pushed in Linhas. G, the group's index, is both the break expression of
// the group and the key for its texts.
QStringList TrelVendaPorGrupoF::Colunas()
{
    return {QStringLiteral("G"),     QStringLiteral("DATA"),  QStringLiteral("ITEM"),  QStringLiteral("QTDE"),
            QStringLiteral("VALOR"), QStringLiteral("CUSTO"), QStringLiteral("TOTAL"), QStringLiteral("LUCRO")};
}

std::vector<QVariantList> TrelVendaPorGrupoF::Linhas(const TModelo& m)
{
    std::vector<QVariantList> out;
    out.reserve(m.Linhas.size());
    for (const TLinhaImpressa& l : m.Linhas)
        out.push_back({l.Grupo, l.Data, l.Item, l.Qtde, l.Valor, l.Custo, l.Total, l.Lucro});
    return out;
}

// Only modelo_ is used after the move, as the parameter has been emptied. The options and the logo
// path serve the layout alone; no print callback keeps a reference to them.
TrelVendaPorGrupoF::TrelVendaPorGrupoF(const TOpcoes& opcoes, TModelo modelo, const QString& logo)
    : QuickRep1(new TQuickRep(QStringLiteral("relVendaPorGrupoF"))), modelo_(std::move(modelo))
{
    rows_ = std::make_unique<TQRMemoryRows>(Colunas(), Linhas(modelo_));
    Monta(opcoes, logo);
}

TrelVendaPorGrupoF::~TrelVendaPorGrupoF()
{
    // The report holds a raw pointer to the rows, so it goes first.
    delete QuickRep1;
    rows_.reset();
}

// Builds the page header, the group header and the detail, then one of three footer and summary
// pairs: standard, cost with totals only, or cost with lines. Header and detail take their
// horizontal positions from the same values, so a column has to be moved in both.
void TrelVendaPorGrupoF::Monta(const TOpcoes& o, const QString& logo)
{
    const TLayout& y = modelo_.Layout;
    const TCabecalhos& h = modelo_.Cabecalhos;
    TQuickRep* r = QuickRep1;
    r->ReportTitle = QStringLiteral("RELATÓRIO DE VENDAS");
    r->PaperSize = A4;
    r->Orientation = poPortrait;
    r->LeftMargin = r->RightMargin = r->TopMargin = r->BottomMargin = 10;
    // A selection without rows still gives a page with its header and summary.
    r->PrintIfEmpty = true;
    r->FirstPageHeader = r->LastPageFooter = true;
    r->PreviewMaximized = r->PreviewWholePage = true;
    r->TwoPass = TQuickRep::tpNever; // the page count is the first generation's (Gera)
    r->SetRowSource(rows_.get());
    // Finds the group from the text of G. An index out of range gives an empty group, which is
    // static because the lambda returns a reference.
    auto grupo = [this](const QString& v) -> const TGrupo& {
        static const TGrupo vazio;
        const int i = v.toInt();
        return i >= 0 && i < int(modelo_.Grupos.size()) ? modelo_.Grupos[size_t(i)] : vazio;
    };
    // A field of the row's group.
    auto doGrupo = [&](TQRBand* band, const QString& name, double left, double top, double width,
                       std::function<QString(const TGrupo&)> texto, TQRAlignment align = taLeftJustify,
                       bool bold = false) {
        // The field is bound to G, so OnPrint receives the index and replaces it with the text:
        // "2" becomes the chosen text of modelo_.Grupos[2]. Both helpers are captured by value
        // because the callback runs long after Monta has returned.
        TQRDBText* t = Campo(band, name, left, top, width, QStringLiteral("G"), align, bold);
        t->OnPrint = [grupo, texto](QString& v) { v = texto(grupo(v)); };
        return t;
    };

    // ---- Page header ----
    const bool comLogo = !logo.isEmpty() && QFileInfo::exists(logo);
    TQRBand* band1 = r->AddBand(rbPageHeader, QStringLiteral("QRBand1"));
    // The logo covers 18 to 58, so the title then starts at 62 and the band is 102 high; without a
    // logo they are 20 and 60.
    const double topo = comLogo ? 62 : 20;
    band1->Height = topo + 40;
    Rotulo(band1, QStringLiteral("QRLabel1"), 0, 0, 150, QStringLiteral("Mirav Rivurudi"), true);
    Rotulo(band1, QStringLiteral("QRLabel2"), 250, 0, 30, QStringLiteral("Data:"), true);
    // One reading of the clock: a date and a time read apart disagree across midnight.
    const QDateTime emissao = modelo_.Emissao.isValid() ? modelo_.Emissao : QDateTime::currentDateTime();
    // The date and time become plain captions here, so pages drawn again later keep the same
    // moment.
    Rotulo(band1, QStringLiteral("QRLabel3"), 282, 0, 70, emissao.toString(QStringLiteral("dd/MM/yyyy")));
    Rotulo(band1, QStringLiteral("QRLabel5"), 370, 0, 30, QStringLiteral("Hora:"), true);
    Rotulo(band1, QStringLiteral("QRLabel4"), 402, 0, 60, emissao.toString(QStringLiteral("hh:mm:ss")));
    // Evaluated for each page. During the count in Gera the total is still 0; the pages drawn
    // afterwards read the final number.
    Rotulo(band1, QStringLiteral("QRLabel24"), 568, 0, 150, QString(), true, taRightJustify)->OnPrint =
        [this](QString& v) {
            v = QStringLiteral("Página:") + QString::number(QuickRep1->PageNumber()) + QLatin1Char('/') +
                QString::number(TotalPaginas);
        };
    if (comLogo) {
        auto* img = band1->Add<TQRImage>(QStringLiteral("QRImage1"));
        img->SetBounds(0, 18, 718, 40);
        img->Stretch = true;
        img->LoadFromFile(logo);
    }
    TQRLabel* titulo = Rotulo(band1, QStringLiteral("QRLabel16"), 0, topo, 718, modelo_.Titulo, true, taCenter);
    titulo->Font.Size = 10;
    Rotulo(band1, QStringLiteral("QRLabel32"), 0, topo + 18, 718, modelo_.Filtro, false, taCenter);

    // ---- Group header ----
    TQRGroup* grupo1 = r->AddGroup(QStringLiteral("QRGroup1"), QStringLiteral("G"));
    // A group that runs over a page break gets its title and column headings again.
    grupo1->ReprintOnNewPage = true;
    const bool endereco = y.Endereco;
    grupo1->Height = endereco ? 62 : 40;
    // With totals only, the header and detail are switched off, but the group itself stays because
    // its footer prints the totals.
    grupo1->Enabled = !y.SomenteTotal;
    auto* regua = grupo1->Add<TQRShape>(QStringLiteral("QRShape4"));
    regua->Shape = qrsHorLine;
    regua->SetBounds(0, 0, 718, 3);
    // By day or by order, a date caption takes the place of the group title. Both sit at 4, 4, so
    // the title has to be disabled in these two cases.
    const bool cabecalhoNota = y.PorDia || y.PorPedido;
    TQRDBText* tituloGrupo = doGrupo(
        grupo1, QStringLiteral("QRLabel6"), 4, 4, 600, [](const TGrupo& g) { return g.Titulo; }, taLeftJustify,
        !y.SomenteTotal);
    tituloGrupo->Enabled = !y.PorDia;
    if (cabecalhoNota) {
        const bool compra = o.Movimento == VendaGrupoRules::TMovimento::Compra;
        Rotulo(grupo1, QStringLiteral("QRLabel30"), 4, 4, 75, h.DtGrupo, true);
        doGrupo(grupo1, QStringLiteral("QRDBText7"), compra ? 235 : 81, 4, 130,
                [](const TGrupo& g) { return g.DtGrupo; });
        // The customer follows the date on the same row; for purchases both are set further right.
        if (y.PorPedido) {
            tituloGrupo->Enabled = false;
            Rotulo(grupo1, QStringLiteral("QRLabel26"), compra ? 325 : 235, 4, 80, h.ClienteGrupo, true);
            doGrupo(grupo1, QStringLiteral("QRDBText8"), compra ? 418 : 300, 4, 418,
                    [](const TGrupo& g) { return g.ClienteGrupo; });
        }
    }
    // The address takes the row at 24, which is why the column headings move from 22 to 42 and the
    // band grows from 40 to 62.
    if (endereco) {
        TQRDBText* e =
            doGrupo(grupo1, QStringLiteral("QRLabel50"), 4, 24, 711, [](const TGrupo& g) { return g.Endereco; });
        e->AutoSize = false;
    }
    // Columns: the cost layout moves them 88 left, the standard one moves the quantity 88 right.
    const double cols = y.Custo ? -88 : 0;
    // Standard layout: 364 + 0 + 88 = 452. Cost layout: 364 - 88 = 276. The Laboratorio layout
    // ignores both shifts and puts the quantity at the right edge, 675 to 718.
    const double qtdeLeft = y.Laboratorio ? 675 : 364 + cols + (!y.Custo ? 88 : 0);
    const double qtdeWidth = y.Laboratorio ? 43 : 60;
    // The item moves to the left margin when there is no date column: 4 by order, and 92 - 88 = 4
    // in the cost layout.
    const double itemLeft = y.PorPedido ? 4 : 92 + cols;
    const double topoColunas = endereco ? 42 : 22;
    // By order, the date already stands in the group header; the cost layout gives its place to
    // the item.
    const bool data = !y.Custo && !y.PorPedido;
    if (data) Rotulo(grupo1, QStringLiteral("QRLabel7"), 4, topoColunas, 80, h.Data, true);
    Rotulo(grupo1, QStringLiteral("QRLabel8"), itemLeft, topoColunas, y.LarguraItem, h.Item, true);
    Rotulo(grupo1, QStringLiteral("QRLabel10"), qtdeLeft, topoColunas, qtdeWidth, h.Qtde, true, taRightJustify);
    // Governs the unit columns only: the total column depends on Laboratorio alone and so still
    // prints for Lugares.
    const bool valores = !y.Laboratorio && !y.Lugares;
    // In the cost layout Valor1 heads the CUSTO field and Valor2 the VALOR field, at 342 and 432.
    // Without cost only Valor2 remains, at 520.
    if (y.Custo && valores)
        Rotulo(grupo1, QStringLiteral("QRLabel52"), 430 + cols, topoColunas, 88, h.Valor1, true, taRightJustify);
    if (valores)
        Rotulo(grupo1, QStringLiteral("QRLabel9"), 520 + cols, topoColunas, 88, h.Valor2, true, taRightJustify);
    if (!y.Laboratorio)
        Rotulo(grupo1, QStringLiteral("QRLabel11"), 612 + cols, topoColunas, 103, h.Total, true, taRightJustify);
    if (y.Custo)
        Rotulo(grupo1, QStringLiteral("QRLabel54"), 656, topoColunas, 60, QStringLiteral("% Lucro"), true,
               taRightJustify);

    // ---- Detail ----
    TQRBand* band2 = r->AddBand(rbDetail, QStringLiteral("QRBand2"));
    band2->Height = 16;
    band2->Enabled = !y.SomenteTotal;
    // The conditions from here on repeat those of the headings; changing one side alone leaves a
    // heading without values or values without a heading.
    if (data) Campo(band2, QStringLiteral("QRDBText2"), 4, 0, 85, QStringLiteral("DATA"));
    TQRDBText* item = Campo(band2, QStringLiteral("QRDBText3"), itemLeft, 0, y.LarguraItem, QStringLiteral("ITEM"));
    item->WordWrap = item->AutoStretch = true; // the place lines carry the customer below the item
    Campo(band2, QStringLiteral("QRDBText4"), qtdeLeft, 0, qtdeWidth, QStringLiteral("QTDE"), taRightJustify);
    if (y.Custo && valores)
        Campo(band2, QStringLiteral("QRExpr16"), 430 + cols, 0, 88, QStringLiteral("CUSTO"), taRightJustify);
    if (valores) Campo(band2, QStringLiteral("QRDBText5"), 520 + cols, 0, 88, QStringLiteral("VALOR"), taRightJustify);
    if (!y.Laboratorio)
        Campo(band2, QStringLiteral("QRDBText6"), 612 + cols, 0, 103, QStringLiteral("TOTAL"), taRightJustify);
    if (y.Custo) Campo(band2, QStringLiteral("QRDBText1"), 630, 0, 85, QStringLiteral("LUCRO"), taRightJustify);

    // The grand totals are written into the summary as fixed captions now, while the group totals
    // are looked up as each footer prints.
    const TTotais& geral = modelo_.Geral;
    // Passed as the bold argument: the group's total line is bold below printed lines and plain
    // when only totals are printed.
    const bool regular = !y.SomenteTotal;
    if (!y.Custo) {
        // ---- Standard footer and summary ----
        TQRBand* band3 = r->AddBand(rbGroupFooter, QStringLiteral("QRBand3"));
        // The total line is 30 high and may wrap, so the band needs 32; without it one row fits in
        // 18.
        band3->Height = y.LinhaGrupo ? 32 : 18;
        grupo1->FooterBand = band3;
        if (y.LinhaGrupo) {
            TQRDBText* linha = doGrupo(
                band3, QStringLiteral("QRLabel31"), 4, 1, y.Cacambas ? 345 : 340,
                [](const TGrupo& g) { return g.LinhaTotal; }, taLeftJustify, regular);
            linha->WordWrap = linha->AutoStretch = true;
            linha->Height = 30;
        }
        // With the total line at the left, the quantity moves from 360 to 474. Its value then ends
        // at 572, just before the standard total caption at 575.
        const bool qtdeAFrente = y.LinhaGrupo;
        if (y.Itens) {
            // With Cacambas and totals only, the item count moves to 355, clear of the total line
            // that ends at 349.
            Rotulo(band3, QStringLiteral("QRLabel13"), y.Cacambas && y.SomenteTotal ? 355 : 240, 1, 50,
                   QStringLiteral("Q.Itens:"), true);
            doGrupo(
                band3, QStringLiteral("QRExpr1"), y.Cacambas && y.SomenteTotal ? 415 : 290, 1, 50,
                [](const TGrupo& g) { return g.Totais.TItens; }, y.Laboratorio ? taLeftJustify : taRightJustify);
        }
        Rotulo(band3, QStringLiteral("QRLabel48"), qtdeAFrente ? 474 : 360, 1, 38, h.QtdeRodape, true);
        doGrupo(
            band3, QStringLiteral("QRExpr13"), qtdeAFrente ? 512 : 398, 1, 60,
            [](const TGrupo& g) { return g.Totais.TQtde; }, taRightJustify);
        const double totalLeft = y.Laboratorio ? 565 : 575;
        Rotulo(band3, QStringLiteral("QRLabel12"), totalLeft, 1, y.Laboratorio ? 95 : 36, h.TotalRodape, true);
        doGrupo(
            band3, QStringLiteral("QRExpr2"), y.Laboratorio ? 667 : 612, 1, y.Laboratorio ? 48 : 103,
            [](const TGrupo& g) { return g.Totais.TTotal; }, taRightJustify, true);
        if (y.Pagamentos) {
            TQRBand* child1 = band3->AddChild(QStringLiteral("ChildBand1"));
            child1->Height = 16;
            // Seven cells of 102 fill the width: the last starts at 4 + 6 * 102 = 616 and ends at
            // 718. The names run from QRLabel33 to QRLabel39, and the summary's from 40 to 46, so
            // they don't collide. The index is captured by value because the loop is over when the
            // cell prints.
            for (int i = 0; i < kPagamentos; ++i)
                doGrupo(child1, QStringLiteral("QRLabel%1").arg(33 + i), 4 + i * 102.0, 0, 102, [i](const TGrupo& g) {
                    return QString::fromUtf8(kPagamentoRotulo[i]) + Dinheiro(g.Pagamentos[size_t(i)]);
                })->Font.Size = 7;
        }
        // Repeats the footer's horizontal positions, so the grand totals stand below the group
        // totals.
        TQRBand* band5 = r->AddBand(rbSummary, QStringLiteral("QRBand5"));
        band5->Height = 20;
        band5->Frame.DrawTop = true;
        if (!o.AgruparProdutos)
            Rotulo(band5, QStringLiteral("QRLabel27"), 4, 3, 80, QStringLiteral("Total Geral"), true);
        if (y.Pagamentos)
            Rotulo(band5, QStringLiteral("QRLabel47"), 100, 3, 100, QStringLiteral("Total Recebido"), true);
        if (y.Itens) {
            Rotulo(band5, QStringLiteral("QRLabel18"), 210, 3, 70, QStringLiteral("Qtde.Total:"), true);
            Rotulo(band5, QStringLiteral("QRExpr5"), 290, 3, 50, geral.TItens, false,
                   y.Laboratorio ? taLeftJustify : taRightJustify);
        }
        Rotulo(band5, QStringLiteral("QRLabel49"), qtdeAFrente ? 474 : 360, 3, 38, h.QtdeResumo, true);
        Rotulo(band5, QStringLiteral("QRExpr14"), qtdeAFrente ? 512 : 398, 3, 60, geral.TQtde, false, taRightJustify);
        Rotulo(band5, QStringLiteral("QRLabel17"), totalLeft, 3, y.Laboratorio ? 95 : 36, h.TotalRodape, true);
        Rotulo(band5, QStringLiteral("QRExpr6"), y.Laboratorio ? 667 : 612, 3, y.Laboratorio ? 48 : 103, geral.TTotal,
               true, taRightJustify);
        if (y.Pagamentos) {
            TQRBand* child2 = band5->AddChild(QStringLiteral("ChildBand2"));
            child2->Height = 16;
            for (int i = 0; i < kPagamentos; ++i)
                Rotulo(child2, QStringLiteral("QRLabel%1").arg(40 + i), 4 + i * 102.0, 0, 102,
                       QString::fromUtf8(kPagamentoRotulo[i]) + Dinheiro(modelo_.Pagamentos[size_t(i)]))
                    ->Font.Size = 7;
        }
    } else if (o.AgruparProdutos) {
        // ---- Cost layout, totals only: QRBand6 per group, QRBand4 as the summary ----
        auto linha = [&](TQRBand* band, const char* prefixo, bool doResumo) {
            // Lets one routine fill both bands. The summary takes the figure from the grand totals
            // at once; the footer wraps the same function so that it reads the totals of the group
            // being printed.
            auto valor = [&](const QString& name, double left, double width, std::function<QString(const TTotais&)> f) {
                if (doResumo) Rotulo(band, name, left, 2, width, f(geral), false, taRightJustify);
                else
                    doGrupo(
                        band, name, left, 2, width, [f](const TGrupo& g) { return f(g.Totais); }, taRightJustify);
            };
            // The band's prefix keeps the names apart, as in QRBand6Qtde and QRBand4Qtde.
            Rotulo(band, QStringLiteral("%1a").arg(QLatin1String(prefixo)), 260, 2, 40, QStringLiteral("Qtde.:"), true);
            valor(QStringLiteral("%1Qtde").arg(QLatin1String(prefixo)), 300, 60,
                  [](const TTotais& t) { return t.TQtde; });
            Rotulo(band, QStringLiteral("%1b").arg(QLatin1String(prefixo)), 368, 2, 40, QStringLiteral("Custo:"), true);
            valor(QStringLiteral("%1Custo").arg(QLatin1String(prefixo)), 405, 80,
                  [](const TTotais& t) { return t.TCusto; });
            Rotulo(band, QStringLiteral("%1c").arg(QLatin1String(prefixo)), 492, 2, 40, QStringLiteral("Venda:"), true);
            valor(QStringLiteral("%1Venda").arg(QLatin1String(prefixo)), 530, 80,
                  [](const TTotais& t) { return t.TVenda; });
            Rotulo(band, QStringLiteral("%1d").arg(QLatin1String(prefixo)), 617, 2, 36, QStringLiteral("Lucro:"), true);
            valor(QStringLiteral("%1Lucro").arg(QLatin1String(prefixo)), 650, 65,
                  [](const TTotais& t) { return t.TLucro; });
        };
        TQRBand* band6 = r->AddBand(rbGroupFooter, QStringLiteral("QRBand6"));
        band6->Height = 18;
        // The link makes this band close each group; the other two layouts link their own footer
        // in the same way.
        grupo1->FooterBand = band6;
        doGrupo(
            band6, QStringLiteral("QRLabel29"), 4, 2, 250, [](const TGrupo& g) { return g.TituloCusto; }, taLeftJustify,
            true);
        linha(band6, "QRBand6", false);
        TQRBand* band4 = r->AddBand(rbSummary, QStringLiteral("QRBand4"));
        band4->Height = 20;
        band4->Frame.SetAll(true);
        band4->Frame.Style = Qt::DotLine;
        Rotulo(band4, QStringLiteral("QRLabel28"), 4, 2, 120, QStringLiteral("Total Geral"), true);
        linha(band4, "QRBand4", true);
    } else {
        // ---- Cost layout with lines: QRBand7 per group, QRBand8 as the summary ----
        auto linha = [&](TQRBand* band, const char* prefixo, bool doResumo) {
            // As in the totals-only layout, but in bold and with a top position.
            auto valor = [&](const QString& name, double left, double top, double width,
                             std::function<QString(const TTotais&)> f) {
                if (doResumo) Rotulo(band, name, left, top, width, f(geral), true, taRightJustify);
                else
                    doGrupo(
                        band, name, left, top, width, [f](const TGrupo& g) { return f(g.Totais); }, taRightJustify,
                        true);
            };
            const QString p = QLatin1String(prefixo);
            Rotulo(band, p + QStringLiteral("Rotulo"), 230, 2, 36, QStringLiteral("Total:"), true);
            valor(p + QStringLiteral("Itens"), 266, 2, 70, [](const TTotais& t) { return t.TItens; });
            // With cols at -88 these three land at 342, 432 and 524, right below the cost, value
            // and total columns of the detail.
            valor(p + QStringLiteral("Custo"), 430 + cols, 2, 88, [](const TTotais& t) { return t.TCusto; });
            valor(p + QStringLiteral("Venda"), 520 + cols, 2, 88, [](const TTotais& t) { return t.TVenda; });
            valor(p + QStringLiteral("Lucro"), 612 + cols, 2, 103, [](const TTotais& t) { return t.TLucro; });
            // Shares left and width with the LUCRO field of the detail, so the percentage closes
            // the same column.
            valor(p + QStringLiteral("Perc"), 630, 2, 85, [](const TTotais& t) { return t.TPerc; });
        };
        TQRBand* band7 = r->AddBand(rbGroupFooter, QStringLiteral("QRBand7"));
        band7->Height = 36;
        grupo1->FooterBand = band7;
        // The width of 132 ends the title at 136, before the caption at 230.
        doGrupo(
            band7, QStringLiteral("QRLabel58"), 4, 2, 220 - 88, [](const TGrupo& g) { return g.TituloCusto; },
            taLeftJustify, true);
        linha(band7, "QRBand7", false);
        // The second row, products and services, exists per group only, hence a height of 36 here
        // against 20 in the summary.
        Rotulo(band7, QStringLiteral("QRLabel59"), 4, 18, 90, QStringLiteral("Total Produtos:"), true);
        doGrupo(
            band7, QStringLiteral("QRExpr22"), 94, 18, 90, [](const TGrupo& g) { return g.Totais.TProdutos; },
            taRightJustify);
        Rotulo(band7, QStringLiteral("QRLabel60"), 220, 18, 90, QStringLiteral("Total Serviços:"), true);
        doGrupo(
            band7, QStringLiteral("QRExpr23"), 310, 18, 90, [](const TGrupo& g) { return g.Totais.TServicos; },
            taRightJustify);
        TQRBand* band8 = r->AddBand(rbSummary, QStringLiteral("QRBand8"));
        band8->Height = 20;
        band8->Frame.SetAll(true);
        band8->Frame.Style = Qt::DotLine;
        Rotulo(band8, QStringLiteral("QRLabel62"), 4, 2, 120, QStringLiteral("Total Geral"), true);
        linha(band8, "QRBand8", true);
    }
}

// Clears the total first, so a failed count leaves 0 and not the number of an earlier run. On
// false the reason is in ErrorText.
bool TrelVendaPorGrupoF::Gera()
{
    TotalPaginas = 0;
    // Only counted: the pages are drawn when shown or written, each then laid out again.
    if (!QuickRep1->CountPages()) return false;
    TotalPaginas = QuickRep1->PageCount();
    return true;
}

bool TrelVendaPorGrupoF::Preview() { return QuickRep1->Preview(); }
bool TrelVendaPorGrupoF::ExportToPDF(const QString& path) { return QuickRep1->ExportToPDF(path); }
QString TrelVendaPorGrupoF::ErrorText() const { return QuickRep1->ErrorText(); }

namespace RelVendaPorGrupoU {

// Reads all customers in one pass, so the lines can find an address without a query each. If a
// code came twice, the later row would replace the earlier one.
QHash<int, TCliente> Clientes(TDatabase& db)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("select clientes.cod_cliente,clientes.endereco_residencial,clientes.bairro_residencial,"
                             "clientes.nr_residencial,clientes.telefone_residencial,clientes.celular,"
                             "REFERENCIA_RESIDENCIAL from clientes"));
    q.Open();
    QHash<int, TCliente> out;
    for (; !q.Eof(); q.Next()) {
        auto s = [&q](const char* n) { return q.FieldByName(QLatin1String(n))->AsString(); };
        // The values fill TCliente by position, so their order must follow its fields.
        out.insert(q.FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger(),
                   {s("ENDERECO_RESIDENCIAL"), s("BAIRRO_RESIDENCIAL"), s("NR_RESIDENCIAL"), s("TELEFONE_RESIDENCIAL"),
                    s("CELULAR"), s("REFERENCIA_RESIDENCIAL")});
    }
    return out;
}

// The parameters are set after the whole statement has been added and before it is opened. The
// lines are read completely into memory and the query is closed before the payment statements run.
TModelo Consulta(TDatabase& db, const TOpcoes& o, const TConsulta& consulta, const TTextos& textos, bool logAtividades)
{
    TQuery q(&db);
    for (const QString& l : consulta.Linhas) q.SQL.Add(l);
    for (const auto& [n, v] : consulta.Parametros) q.ParamByName(n).SetValue(v);
    q.Open();
    if (SplashF) {
        // At least 1, so that an empty result still gives the bar a usable range. The progress
        // window may not exist, hence the test.
        SplashF->ProgressBar1->SetMax(std::max(1, q.RecordCount()));
        SplashF->ProgressBar1->SetPosition(0);
    }
    // The customer table is read only when addresses are to be printed; otherwise the lines get an
    // empty map.
    const std::vector<TLinha> linhas = LeLinhas(q, o.MostrarEndereco ? Clientes(db) : QHash<int, TCliente>());
    q.Close();
    TQuery pgto(&db);
    // Handed to Prepara, which decides for which lines payments are needed. One query object is
    // reused, so it is closed and its statement cleared before the next one is added.
    auto pagamentos = [&](const TLinha& l) {
        const TConsulta c = ConsultaPagamentos(o, l);
        BuscaSuporte::Grava(logAtividades, c.Sql());
        pgto.Close();
        pgto.SQL.Clear();
        for (const QString& s : c.Linhas) pgto.SQL.Add(s);
        for (const auto& [n, v] : c.Parametros) pgto.ParamByName(n).SetValue(v);
        pgto.Open();
        TPagamentos p{};
        // The position is the only link between a column and its printed caption, so this order
        // must match kPagamentoRotulo.
        const char* const colunas[kPagamentos] = {"APRAZO", "DINHEIRO", "DEBITO",  "CREDITO",
                                                  "CHEQUE", "DEPOSITO", "DESCONTO"};
        for (int i = 0; i < kPagamentos; ++i) {
            TField* f = pgto.FieldByName(QLatin1String(colunas[i]));
            // A null, such as an SQL sum over no rows gives, counts as zero.
            p[size_t(i)] = f->IsNull() ? Currency() : f->AsCurrency();
        }
        return p;
    };
    return Prepara(o, textos, linhas, pagamentos);
}

namespace {

// The progress window of one step, closed however the step ends.
class TPasso {
public:
    // Without a progress window the step does nothing, and the report runs all the same.
    explicit TPasso(const QString& texto)
    {
        if (!SplashF) return;
        SplashF->ProgressBar1->SetPosition(0);
        SplashF->ShowStatus(texto);
    }
    ~TPasso()
    {
        // Being in the destructor, this also runs when the step ends in an exception.
        if (SplashF) SplashF->Hide();
    }
    // A copy would hide the window when it was destroyed, while the original step was still
    // running.
    TPasso(const TPasso&) = delete;
    TPasso& operator=(const TPasso&) = delete;
};

} // namespace

// Each of the first two steps has its own block, so its progress message is closed before the next
// one opens. An exception from any step passes to the caller once the guards have tidied the
// window.
void Visualiza(QWidget*, TDatabase& db, const TOpcoes& o, const TConsulta& consulta, const TTextos& textos,
               bool logAtividades, const QString& logo)
{
    // Declared first and so destroyed last: the bar is hidden after the report is gone, whether
    // the function returns or throws.
    struct TFim {
        ~TFim()
        {
            if (SplashF) SplashF->ProgressBar1->hide();
        }
    } fim;
    // Outside the block because the model must outlive the query step; it is then moved into the
    // report.
    TModelo modelo;
    {
        TPasso passo(QStringLiteral("Efetuando Consulta!"));
        modelo = Consulta(db, o, consulta, textos, logAtividades);
    }
    TrelVendaPorGrupoF rel(o, std::move(modelo), logo);
    {
        TPasso passo(QStringLiteral("Processando itens!"));
        // The message is copied into the exception before the unwinding destroys rel.
        if (!rel.Gera()) throw std::runtime_error(rel.ErrorText().toStdString());
    }
    // Not in a block of its own: this step lasts through the preview, until the function ends.
    TPasso passo(QStringLiteral("Totalizando relatório!"));
    if (SplashF) {
        // The bar counts in lines while the report tells its progress in percent, so the callback
        // below converts.
        SplashF->ProgressBar1->SetMax(std::max(1, int(rel.Modelo().Linhas.size())));
        SplashF->ProgressBar1->show();
    }
    // With 250 lines, 40 percent gives 40 * 250 / 100 = 100; the minimum keeps the position within
    // the bar. SplashF is tested on each call, since the callback runs later, during the preview.
    rel.QuickRep1->OnProgress = [](int percent) {
        if (SplashF)
            SplashF->ProgressBar1->SetPosition(
                std::min(SplashF->ProgressBar1->Max(), percent * SplashF->ProgressBar1->Max() / 100));
    };
    rel.Preview();
}

} // namespace RelVendaPorGrupoU
