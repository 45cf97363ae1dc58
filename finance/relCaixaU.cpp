/*
 * Prints the cash listing for the console's filter, either row by row or, with Agrupar, as one
 * line of sums per group. The constructor runs the query, takes the summary figures from the
 * console and then calls Build, which creates the bands and their callbacks. While pages are
 * drawn, the detail band's BeforePrint adds the current row to the shared sums, the labels read
 * those sums, and the AfterPrint of the footer and summary bands clears them. The order of these
 * callbacks is therefore part of the calculation, and BeforePrint of the report restores the
 * starting values for another rendering.
 */
#include "finance/relCaixaU.h"

#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <QFileInfo>
#include <QImage>

using namespace RelCaixaRules;
using CaixaConsoleRules::Shown;
using rtl::Currency;

namespace {

// Returns the label for a later OnPrint or alignment. Numeric columns pass right as true so that
// their digits line up.
TQRLabel* Text(TQRBand* band, const QString& name, const QString& caption, double left, double top, double width,
               const char* font = "Tahoma", double size = 7, bool bold = false, bool right = false)
{
    auto* l = band->Add<TQRLabel>(name, caption);
    l->SetBounds(left, top, width, 14);
    l->Font.Name = QLatin1String(font);
    l->Font.Size = size;
    l->Font.Bold = bold;
    if (right) l->Alignment = taRightJustify;
    return l;
}

void Rule(TQRBand* band, const QString& name, double top)
{
    auto* s = band->Add<TQRShape>(name);
    s->Shape = qrsHorLine;
    s->SetBounds(0, top, 718, 2);
}

} // namespace

TrelCaixaF::TrelCaixaF(TDatabase& db, const TCaixaConsoleContext& console, const TRelCaixaOptions& options)
    : console_(console), options_(options)
{
    const CaixaConsoleRules::TFiltro& f = console.CashFilter();
    const CaixaConsoleRules::TStatement s = Statement(f, options.Modo);
    // The statement is written out before the query is opened, so this happens even when Open then
    // fails.
    CaixaConsoleRules::WriteStatementFile(s);
    qryRelatorio = new TQuery(&db);
    qryRelatorio->SQL.SetText(s.Text());
    for (const auto& p : s.Params) qryRelatorio->ParamByName(p.first).SetValue(p.second);
    qryRelatorio->Open();
    // BankExits is called only when the bank box is part of the filter; otherwise the bank exits
    // count as zero. Resumo has to be filled before Build, which copies its figures into captions
    // and chooses the summary's height from Curto.
    Resumo = Summary(console.CashBalances(), console.CashSums(), f,
                     f.Boxes.Banco ? CaixaConsoleRules::BankExits(db, f) : Currency(), options.Modo);
    // Kept apart from running_, which changes with the rows, so that the balance can be put back
    // to its start.
    initial_ = InitialBalance(console.CashBalances(), f);
    Build();
}

TrelCaixaF::~TrelCaixaF()
{
    // The report is deleted before the query it uses as its dataset.
    delete QuickRep1;
    delete qryRelatorio;
}

// Reads the row the query stands on, so it gives a detail value only while that row is being
// printed.
QString TrelCaixaF::Field(const char* name) const { return qryRelatorio->FieldByName(QLatin1String(name))->AsString(); }

// Converts to Currency at once, so the sums are added in fixed decimals and not as doubles.
Currency TrelCaixaF::Money(const char* name) const
{
    return Currency(qryRelatorio->FieldByName(QLatin1String(name))->AsFloat());
}

void TrelCaixaF::Build()
{
    const CaixaConsoleRules::TFiltro& f = console_.CashFilter();
    const CaixaConsoleRules::TQuadro& q = console_.CashBalances();
    // Two separate choices shape the layout. porGrupo leaves out the balance column and moves the
    // amounts to the right; agrupar hides the rows and prints a line of column sums per group
    // instead.
    const bool porGrupo = options_.Modo == TModo::PorGrupo;
    const bool agrupar = options_.Agrupar;

    QuickRep1 = new TQuickRep(QStringLiteral("relCaixaF"));
    QuickRep1->ReportTitle = QStringLiteral("CAIXA");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    QuickRep1->PrintIfEmpty = true;
    QuickRep1->SetDataSet(qryRelatorio);
    // Runs at the start of a rendering. Without it, printing after a preview could go on from sums
    // left by the earlier pass.
    QuickRep1->BeforePrint = [this](bool&) {
        running_ = initial_;
        groupDebit_ = groupCredit_ = Currency();
        for (int i = 0; i < cColunas; ++i) groupSums_[i] = reportSums_[i] = Currency();
    };

    TQRBand* page = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    page->Height = 134;
    page->BeforePrint = [this](bool&) {
        // Counts pages until the count matches the total stored by SummaryBand1, then stays there.
        // For three pages, the first pass of the row layout prints 1/1, 2/2 and 3/3; once
        // pageTotal_ is 3, a later pass prints 1/3, 2/3 and 3/3.
        if (!(pageCounter_ == pageTotal_ && pageCounter_ != 0)) ++pageCounter_;
    };
    Text(page, QStringLiteral("lblData"), QStringLiteral("Data:"), 4, 4, 45, "Courier New", 10);
    Text(page, QStringLiteral("lblDataValor"), QString(), 49, 4, 85, "Courier New", 10)->OnPrint = [](QString& v) {
        v = rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), rtl::Date());
    };
    Text(page, QStringLiteral("lblHora"), QStringLiteral("Hora:"), 136, 4, 45, "Courier New", 10);
    Text(page, QStringLiteral("lblHoraValor"), QString(), 181, 4, 85, "Courier New", 10)->OnPrint = [](QString& v) {
        v = rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), rtl::Now());
    };
    Text(page, QStringLiteral("lblSistema"), QStringLiteral("Sistema Mirav"), 606, 4, 112, "Courier New", 10)
        ->Font.Underline = true;
    Text(page, QStringLiteral("lblPagina"), QString(), 4, 23, 300, "Courier New", 10)->OnPrint = [this](QString& v) {
        v = QStringLiteral("Página:") + QString::number(QuickRep1->PageNumber()) + QStringLiteral("/") +
            QString::number(pageCounter_);
    };
    Rule(page, QStringLiteral("QRShape1"), 41);
    auto* logo = page->Add<TQRImage>(QStringLiteral("QRImage1"));
    logo->SetBounds(1, 48, 715, 80);
    QImage picture;
    // The picture is placed only if the path is given, the file exists and it can be read;
    // otherwise the space stays empty.
    if (!options_.Logo.isEmpty() && QFileInfo::exists(options_.Logo) && picture.load(options_.Logo))
        logo->SetPicture(picture);

    TQRBand* title = QuickRep1->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    title->Height = 44;
    auto* heading = Text(title, QStringLiteral("lblTitulo"),
                         QStringLiteral("CAIXA - ") + options_.Login.toUpper() + QStringLiteral(" - PERÍODO: ") +
                             rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), f.De) + QStringLiteral(" A ") +
                             rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), f.Ate),
                         0, 9, 718, "Courier New", 10);
    // The helper aligns only to the left or right, so centring is set afterwards.
    heading->Alignment = taCenter;
    // The row layout has its column headings in the group band, so the title shows the opening
    // balance. It is left blank for PorGrupo, which has no balance column.
    if (!agrupar) {
        Text(title, QStringLiteral("lblInicial"), porGrupo ? QString() : QStringLiteral("Inicial:"), 579, 27, 58,
             "Courier New", 8);
        Text(title, QStringLiteral("lblInicialValor"), porGrupo ? QString() : TitleInitial(q), 639, 27, 76,
             "Courier New", 8, false, true);
    } else {
        // The headings of the grouped layout sit here, above the footers that serve as its lines.
        // The left positions and widths of the payment columns repeat sumLefts and sumWidths
        // further down and must change together with them.
        const bool byDay = GroupField(options_.Modo) == QLatin1String("DATA");
        struct THead {
            const char* Caption;
            double Left, Width;
        } heads[] = {{byDay ? "Data" : "Grupo", 0, 77},
                     {"Dinheiro", 240, 77},
                     {"Cheque", 331, 77},
                     {"Banco", 415, 77},
                     {"Aprazo", 498, 68},
                     {"Permuta", 569, 68},
                     {"Total", 639, 76}};
        int i = 0;
        for (const THead& h : heads) {
            ++i;
            // The first heading stands over names or dates and stays left; the others are
            // right-justified like the amounts below them.
            Text(title, QStringLiteral("lblCab%1").arg(i), QString::fromUtf8(h.Caption), h.Left, 28, h.Width,
                 "Courier New", 8, true, i > 1);
        }
    }

    const QString groupField = GroupField(options_.Modo);
    // A new group starts when this field's value changes from one row to the next. The rows must
    // therefore arrive ordered by it, or a value that returns later would open a second group.
    TQRGroup* group = QuickRep1->AddGroup(QStringLiteral("QRGroup1"), groupField);
    // The caption line takes 16 units. Without a grouping mode the band is 22 high with headings
    // at 4; with one it is 36 high with headings at 20.
    group->Height = options_.Modo == TModo::Nenhum ? 22 : 36;
    // In the grouped layout this band with its row headings is switched off, and the footers carry
    // the content.
    group->Enabled = !agrupar;
    const double heads = options_.Modo == TModo::Nenhum ? 4 : 20;
    if (options_.Modo != TModo::Nenhum) {
        Text(group, QStringLiteral("lblGrupo"), GroupCaption(options_.Modo), 0, 4, 70, "Courier New", 8, true);
        // The left position follows the length of the caption before it, so each mode has its own.
        auto* value = Text(group, QStringLiteral("lblGrupoValor"), QString(),
                           options_.Modo == TModo::PorDia     ? 41
                           : options_.Modo == TModo::PorGrupo ? 55
                                                              : 75,
                           4, 600, "Courier New", 8, true);
        value->OnPrint = [this](QString& v) {
            v = options_.Modo == TModo::PorDia
                    ? rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"),
                                          qryRelatorio->FieldByName(QStringLiteral("DATA"))->AsDateTime())
                    : Field(options_.Modo == TModo::PorGrupo ? "SETOR" : "NOME_RAZAO");
        };
    }
    // Without the balance column debit and credit move right to fill its place: credit then ends
    // at 645 + 68 = 713, close to the 715 where the balance would end.
    const double debitLeft = porGrupo ? 573 : 498, creditLeft = porGrupo ? 645 : 569;
    const double formLeft = porGrupo ? 480 : 413;
    // The description starts at 157. With the payment form shown in the layouts that have a
    // balance, a width of 253 ends it at 410, just before the form column at 413.
    const double descWidth = porGrupo ? 400 : options_.MostrarTipo ? 253 : 344;
    Text(group, QStringLiteral("lblCabData"), QStringLiteral("Data"), 0, heads, 79, "Tahoma", 8, true);
    Text(group, QStringLiteral("lblCabNF"), QStringLiteral("Nota Fisc."), 91, heads, 64, "Tahoma", 8, true);
    Text(group, QStringLiteral("lblCabBenef"), QStringLiteral("Beneficiado"), 157, heads, 98, "Tahoma", 8, true);
    if (options_.MostrarTipo)
        Text(group, QStringLiteral("lblCabTipo"), QStringLiteral("Tipo Mov."), formLeft, heads, 77, "Tahoma", 8, true);
    Text(group, QStringLiteral("lblCabDebito"), QStringLiteral("Débito"), debitLeft, heads, 68, "Tahoma", 8, true,
         true);
    Text(group, QStringLiteral("lblCabCredito"), QStringLiteral("Crédito"), creditLeft, heads, 68, "Tahoma", 8, true,
         true);
    Text(group, QStringLiteral("lblCabSaldo"), porGrupo ? QString() : QStringLiteral("Saldo"), 639, heads, 76, "Tahoma",
         8, true, true);

    TQRBand* detail = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    // In the grouped layout the band has no height but must remain, because its BeforePrint is
    // what adds the rows to the sums.
    detail->Height = agrupar ? 0 : 14;
    // Runs before the row's labels, so the balance printed on a row already includes it. From
    // 100.00, a credit of 30.00 gives 130.00 and a debit of 50.00 then gives 80.00. Every row
    // enters the column and debit/credit sums, but only those accepted by MovesBalance change the
    // running balance.
    detail->BeforePrint = [this](bool&) {
        const QString tipo = Field("TIPO").trimmed(), forma = Field("FORMAPGTO").trimmed();
        const Currency amount = Money("CREDITO") - Money("DEBITO");
        const TColuna c = PaymentColumn(tipo, forma);
        groupSums_[c] += amount;
        reportSums_[c] += amount;
        groupDebit_ += Money("DEBITO");
        groupCredit_ += Money("CREDITO");
        if (MovesBalance(tipo, forma, options_.Somar)) running_ += amount;
    };
    if (!agrupar) {
        Text(detail, QStringLiteral("lblDtCaixa"), QString(), 0, 0, 90)->OnPrint = [this](QString& v) {
            v = rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"),
                                    qryRelatorio->FieldByName(QStringLiteral("DT_CAIXA"))->AsDateTime());
        };
        Text(detail, QStringLiteral("lblNF"), QString(), 91, 0, 64)->OnPrint = [this](QString& v) { v = Field("NF"); };
        Text(detail, QStringLiteral("lblDescricao"), QString(), 157, 0, descWidth)->OnPrint = [this](QString& v) {
            // A row without a name shows its description instead.
            const QString nome = Field("NOME_RAZAO").trimmed();
            v = nome.isEmpty() ? Field("DESCRICAO") : nome;
        };
        if (options_.MostrarTipo)
            Text(detail, QStringLiteral("lblForma"), QString(), formLeft, 0, 140)->OnPrint = [this](QString& v) {
                v = PrintedForm(Field("FORMAPGTO").trimmed());
            };
        Text(detail, QStringLiteral("lblDebito"), QString(), debitLeft, 0, 68, "Tahoma", 7, false, true)->OnPrint =
            [this](QString& v) { v = Shown(Money("DEBITO")); };
        Text(detail, QStringLiteral("lblCredito"), QString(), creditLeft, 0, 68, "Tahoma", 7, false, true)->OnPrint =
            [this](QString& v) { v = Shown(Money("CREDITO")); };
        Text(detail, QStringLiteral("lblSaldo"), QString(), 639, 0, 76, "Tahoma", 7, false, true)->OnPrint =
            [this](QString& v) {
                // This decides only whether the balance is printed. A blank here does not stop
                // running_, which was already updated in BeforePrint.
                v = ShowsBalance(Field("TIPO").trimmed(), Field("FORMAPGTO"), options_.Somar, options_.Modo)
                        ? Shown(running_)
                        : QString();
            };
    }

    TQRBand* footer = QuickRep1->AddBand(rbGroupFooter, QStringLiteral("GroupFooterBand1"));
    footer->Height = 16;
    group->FooterBand = footer;
    if (!agrupar) {
        Text(footer, QStringLiteral("lblTotal"), QStringLiteral("Total:"), porGrupo ? 467 : 440, 1, 57, "Courier New",
             8, true, true);
        Text(footer, QStringLiteral("lblTotalDebito"), QString(), debitLeft, 1, 68, "Courier New", 8, true, true)
            ->OnPrint = [this](QString& v) { v = Shown(groupDebit_); };
        Text(footer, QStringLiteral("lblTotalCredito"), QString(), creditLeft, 1, 68, "Courier New", 8, true, true)
            ->OnPrint = [this](QString& v) { v = Shown(groupCredit_); };
    } else {
        Text(footer, QStringLiteral("lblGrupoNome"), QString(), 0, 1, 233, "Courier New", 8)->OnPrint =
            [this](QString& v) {
                // A mode without a grouping field falls back to SETOR, so the line still has a
                // name. Only DATA is formatted as a date; other fields print as text.
                const QString field =
                    GroupField(options_.Modo).isEmpty() ? QStringLiteral("SETOR") : GroupField(options_.Modo);
                v = field == QLatin1String("DATA") ? rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"),
                                                                         qryRelatorio->FieldByName(field)->AsDateTime())
                                                   : qryRelatorio->FieldByName(field)->AsString();
            };
    }
    const double sumLefts[cColunas] = {240, 331, 415, 498, 569};
    const double sumWidths[cColunas] = {77, 77, 77, 68, 68};
    if (agrupar) {
        // The column index c is captured by value because the callbacks run after this loop has
        // ended.
        for (int c = 0; c < cColunas; ++c)
            Text(footer, QStringLiteral("lblSoma%1").arg(c), QString(), sumLefts[c], 1, sumWidths[c], "Courier New", 8,
                 false, true)
                ->OnPrint = [this, c](QString& v) { v = Shown(groupSums_[c]); };
        // Adds up the payment columns when drawn, so the total agrees with the sums printed to its
        // left.
        Text(footer, QStringLiteral("lblSomaTotal"), QString(), 639, 1, 76, "Courier New", 8, false, true)->OnPrint =
            [this](QString& v) {
                Currency t;
                for (const Currency& s : groupSums_) t += s;
                v = Shown(t);
            };
    }
    // Clearing has to wait until the footer is printed, since its labels read these sums. running_
    // is left alone, so the balance carries on from one group into the next.
    footer->AfterPrint = [this](bool) {
        groupDebit_ = groupCredit_ = Currency();
        for (Currency& s : groupSums_) s = Currency();
    };

    // Just one of the two is created below, GrandTotalBand with agrupar and SummaryBand1 without;
    // the other stays null, so users of these pointers must check them.
    GrandTotalBand = nullptr;
    SummaryBand1 = nullptr;
    if (agrupar) {
        GrandTotalBand = QuickRep1->AddBand(rbSummary, QStringLiteral("GrandTotalBand"));
        GrandTotalBand->Height = 18;
        Text(GrandTotalBand, QStringLiteral("lblTotalGeral"), QStringLiteral("Total:"), 176, 2, 57, "Courier New", 8,
             true, true);
        // Uses reportSums_, which the group footers do not clear, and the same positions as the
        // footer so that totals stand under their columns.
        for (int c = 0; c < cColunas; ++c)
            Text(GrandTotalBand, QStringLiteral("lblGeral%1").arg(c), QString(), sumLefts[c], 2, sumWidths[c],
                 "Courier New", 8, true, true)
                ->OnPrint = [this, c](QString& v) { v = Shown(reportSums_[c]); };
        Text(GrandTotalBand, QStringLiteral("lblGeralTotal"), QString(), 639, 2, 76, "Courier New", 8, true, true)
            ->OnPrint = [this](QString& v) {
            Currency t;
            for (const Currency& s : reportSums_) t += s;
            v = Shown(t);
        };
        GrandTotalBand->AfterPrint = [this](bool) {
            for (Currency& s : reportSums_) s = Currency();
        };
        // The grouped layout ends with its grand total; the rest builds the summary of the row
        // layout only.
        return;
    }

    SummaryBand1 = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    const bool shortForm = Resumo.Curto;
    // Both heights end right after a closing line of 2 units: 96 + 2 = 98 in the short form and
    // 154 + 2 = 156 in the long one.
    SummaryBand1->Height = shortForm ? 98 : 156;
    Rule(SummaryBand1, QStringLiteral("QRShape2"), 0);
    Rule(SummaryBand1, QStringLiteral("QRShape3"), 96);
    const TResumo& r = Resumo;
    // Has no thousands separator: 1234.5 gets two decimals and no grouping of digits.
    const QString flat = QStringLiteral("########0.00");
    struct TRow {
        double Top;
        const char* L1;
        QString V1;
        const char* L2;
        QString V2;
        const char* L3;
        QString V3;
        bool Long;
    };
    // The values are turned into text now, so the summary shows the figures held at construction.
    // The first rows pair entries and exits with their difference: 500.00 in and 120.00 out give
    // 380.00. Credit sales have no exits, so their balance equals the entries, and the bank
    // balance is zero unless the bank box is in the filter.
    const QList<TRow> rows{
        {5, "Entradas Dinheiro:", Shown(r.EntDinheiro), "Saídas Dinheiro...:", Shown(r.SaiDinheiro),
         "Saldo Dinheiro:", Shown(r.EntDinheiro - r.SaiDinheiro), false},
        {23, "Entradas Cheque..:", Shown(r.EntCheque), "Saídas Cheque.....:", Shown(r.SaiCheque),
         "Saldo Cheque..:", Shown(r.EntCheque - r.SaiCheque), false},
        {41, "Entradas Banco...:", rtl::FormatCurr(flat, r.EntBanco), "Saídas Banco......:", Shown(r.SaiBanco),
         "Saldo Banco...:", f.Boxes.Banco ? Shown(r.SaldoBanco) : rtl::FormatCurr(flat, Currency()), false},
        {59, "Entradas Aprazo..:", rtl::FormatCurr(flat, r.EntAprazo),
         "Saídas Aprazo.....:", rtl::FormatCurr(flat, Currency()), "Saldo Aprazo..:", Shown(r.EntAprazo), false},
        {77, "Total Entradas...:", Shown(r.TotalEntradas), "Total Saídas......:", Shown(r.TotalSaidas),
         "Saldo Geral...:", Shown(r.TotalEntradas - r.TotalSaidas), false},
        {101, "Inicial Cheque...:", Shown(q.SaldoInicialCheque), "Inicial Dinheiro..:", Shown(q.SaldoInicialDinheiro),
         "", QString(), true},
        {119, porGrupo ? "" : "Movimento Cheque.:", Shown(r.EntCheque - r.SaiCheque),
         porGrupo ? "" : "Movimento Dinheiro:", Shown(r.EntDinheiro - r.SaiDinheiro), "", QString(), true},
        {137, porGrupo ? "" : "Saldo Cheque.....:", Shown(q.SaldoCheque),
         porGrupo ? "" : "Saldo Dinheiro....:", Shown(q.SaldoDinheiro), "Saldo Geral...:", Shown(q.SaldoFinal), true},
    };
    int n = 0;
    for (const TRow& row : rows) {
        // The rows marked Long start at 101, below the short form's height of 98, so they are left
        // out there.
        if (row.Long && shortForm) continue;
        const struct {
            const char* Label;
            QString Value;
            double L, V;
        } cols[] = {{row.L1, row.V1, 0, 132}, {row.L2, row.V2, 255, 394}, {row.L3, row.V3, 507, 615}};
        for (const auto& c : cols) {
            // Counts across rows, three per row, which keeps the names unique: the first row uses
            // 1 to 3, the second 4 to 6.
            ++n;
            Text(SummaryBand1, QStringLiteral("lblResumo%1").arg(n), QString::fromUtf8(c.Label), c.L, row.Top, 130,
                 "Courier New", 8);
            Text(SummaryBand1, QStringLiteral("lblResumoValor%1").arg(n), c.Value, c.V, row.Top, 100, "Courier New", 8,
                 false, true);
        }
    }
    if (!shortForm) Rule(SummaryBand1, QStringLiteral("QRShape4"), 154);
    // The page count is final once the summary is out, so it is stored here for the page header to
    // use as the total in a later rendering. The balance and the column sums go back to their
    // starting values at the same time.
    SummaryBand1->AfterPrint = [this](bool) {
        pageTotal_ = pageCounter_;
        running_ = initial_;
        for (Currency& s : groupSums_) s = Currency();
    };
}

// The query and the layout are ready since construction, so this only draws the pages. The result
// of the report is passed on unchanged, as in ShowPreview.
bool TrelCaixaF::PreparePages() { return QuickRep1->Prepare(); }

bool TrelCaixaF::ShowPreview() { return QuickRep1->Preview(); }
