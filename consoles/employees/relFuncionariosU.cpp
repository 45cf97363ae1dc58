/*
 * Lays out a portrait A4 employee list grouped by DEPARTAMENTO, with a count under each group and
 * a grand total at the end. The constructor only builds bands and attaches callbacks, which read
 * the query's current row, the counters and the public inputs while the report prints. A caller
 * therefore sets UserName, loads the logo and calls OpenRows before Prepare or ShowPreview. The
 * rows need to arrive ordered by department, since a group ends when that value changes.
 */
#include "consoles/employees/relFuncionariosU.h"

#include "catalog/relProdutosRules.h"
#include "consoles/employees/FuncionariosRules.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/win/Paths.h"

#include <QFileInfo>

namespace {

// Returns the label so that the caller can align it or give it an OnPrint, which supplies the text
// of those created with an empty caption.
TQRLabel* Text(TQRBand* band, const QString& caption, double left, double top, double width, bool bold = false,
               double size = 9)
{
    auto* l = band->Add<TQRLabel>(QString(), caption);
    l->SetBounds(left, top, width, 16);
    l->Font.Bold = bold;
    l->Font.Size = size;
    return l;
}

// One table places both the captions in the group header and the values in the detail band, so the
// two cannot drift apart.
struct TColumnAt {
    const char* caption;
    const char* field;
    double left, width;
};
// Each column starts 4 units after the previous one ends (0 + 250, then 254), and the last ends at
// 562 + 156 = 718, the width of the title.
constexpr TColumnAt kColumns[] = {{"Nome", "NM_FUNCIONARIO", 0, 250},
                                  {"Apelido", "APELIDO", 254, 150},
                                  {"Local de Trabalho", "LOCALTRABALHO", 408, 150},
                                  {"Cargo", "FUNC_CARGO", 562, 156}};

} // namespace

TrelFuncionariosF::TrelFuncionariosF(TDatabase* db) : PrintedAt(rtl::Now()), db_(PeopleCommon::DatabaseOr(db))
{
    qryFuncionarios = new TQuery(db_);
    QuickRep1 = new TQuickRep(QStringLiteral("relFuncionariosF"));
    QuickRep1->ReportTitle = QStringLiteral("Relatório de Funcionários");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    QuickRep1->PreviewWholePage = true;
    QuickRep1->SetDataSet(qryFuncionarios);
    // Resets the counters at the start of each run, so a report prepared and then previewed does
    // not count its rows twice.
    QuickRep1->BeforePrint = [this](bool&) { groupCount_ = totalCount_ = 0; };
    auto field = [this](const char* name) { return qryFuncionarios->FieldByName(QLatin1String(name))->AsString(); };

    TQRBand* header = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    header->Height = 70;
    header->Frame.DrawBottom = true;
    QRImage1 = header->Add<TQRImage>(QStringLiteral("QRImage1"));
    QRImage1->SetBounds(0, 0, 110, 44);
    QRImage1->Stretch = true;
    Text(header, QStringLiteral("Mirav Rivurudi"), 120, 0, 300, true, 9);
    auto* when = Text(header, QString(), 420, 0, 298, false, 8);
    when->Alignment = taRightJustify;
    // Reads the stored PrintedAt rather than the clock, so all pages carry the same time. In this
    // format "nn" is minutes.
    when->OnPrint = [this](QString& v) {
        v = QStringLiteral("Data: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), PrintedAt) +
            QStringLiteral(" Hora: ") + rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), PrintedAt);
    };
    auto* page = Text(header, QString(), 420, 16, 298, false, 8);
    page->Alignment = taRightJustify;
    page->OnPrint = [this](QString& v) { v = QStringLiteral("Página:") + QString::number(QuickRep1->PageNumber()); };
    auto* title = Text(header, QStringLiteral("RELATÓRIO DE FUNCIONÁRIOS"), 0, 46, 718, true, 12);
    title->Height = 20;
    title->Alignment = taCenter;

    TQRGroup* group = QuickRep1->AddGroup(QStringLiteral("QRGroup1"), QStringLiteral("DEPARTAMENTO"));
    group->Height = 40;
    auto* department = Text(group, QString(), 0, 2, 500, true, 10);
    department->OnPrint = [field](QString& v) { v = QStringLiteral("Departamento: ") + field("DEPARTAMENTO"); };
    for (const TColumnAt& c : kColumns) Text(group, QString::fromUtf8(c.caption), c.left, 22, c.width, true);
    group->Frame.DrawBottom = true;

    TQRBand* detail = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 18;
    // Counting happens here, once per row, rather than in a label's callback.
    detail->BeforePrint = [this](bool&) {
        ++groupCount_;
        ++totalCount_;
    };
    for (const TColumnAt& c : kColumns) {
        auto* t = Text(detail, QString(), c.left, 1, c.width);
        // Copies the field helper and the name, as both the helper and the loop variable are gone
        // by the time the report prints.
        t->OnPrint = [field, name = c.field](QString& v) { v = field(name); };
    }

    TQRBand* footer = QuickRep1->AddBand(rbGroupFooter, QStringLiteral("GroupFooterBand1"));
    footer->Height = 22;
    footer->Frame.DrawTop = true;
    group->FooterBand = footer;
    auto* count = Text(footer, QString(), 0, 3, 300, true);
    count->OnPrint = [this](QString& v) { v = QStringLiteral("Total Departamento: ") + QString::number(groupCount_); };
    // Cleared only after the footer has printed its count. Departments of 3 and 2 employees print
    // 3 and 2, while totalCount_ runs on to 5 for the summary.
    footer->AfterPrint = [this](bool) { groupCount_ = 0; };

    TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    summary->Height = 24;
    auto* total = Text(summary, QString(), 0, 4, 300, true, 10);
    total->OnPrint = [this](QString& v) { v = QStringLiteral("Total Funcionários: ") + QString::number(totalCount_); };

    TQRBand* pageFooter = QuickRep1->AddBand(rbPageFooter, QStringLiteral("PageFooterBand1"));
    pageFooter->Height = 20;
    pageFooter->Frame.DrawTop = true;
    auto* user = Text(pageFooter, QString(), 0, 2, 500, false, 8);
    user->OnPrint = [this](QString& v) { v = relProdutosRules::PrintedBy(UserName); };
}

TrelFuncionariosF::~TrelFuncionariosF()
{
    // The report goes first because it still points to the query as its data set.
    delete QuickRep1;
    delete qryFuncionarios;
}

// A blank name or a file that does not exist leaves the image empty, and the report prints without
// a logo.
void TrelFuncionariosF::LoadLogo(const QString& fileName)
{
    if (fileName.trimmed().isEmpty()) return;
    const QString local = win::MapPath(fileName.trimmed());
    if (QFileInfo::exists(local)) QRImage1->LoadFromFile(local);
}

// Replaces any earlier statement, so it can be called again with another filter. ParamNames and
// Params run in parallel: each name needs a value at the same index, and all are bound as strings.
void TrelFuncionariosF::OpenRows(const FuncionariosRules::TListStatement& statement)
{
    qryFuncionarios->Close();
    qryFuncionarios->SQL.Clear();
    for (const QString& l : statement.Lines) qryFuncionarios->SQL.Add(l);
    for (int i = 0; i < statement.ParamNames.size(); ++i)
        qryFuncionarios->ParamByName(statement.ParamNames[i]).SetAsString(statement.Params[i].toString());
    qryFuncionarios->Open();
}

bool TrelFuncionariosF::Prepare() { return QuickRep1->Prepare(); }

// On false, ErrorText gives the message to show.
bool TrelFuncionariosF::ShowPreview() { return QuickRep1->Preview(); }

QString TrelFuncionariosF::ErrorText() const { return QuickRep1->ErrorText(); }
