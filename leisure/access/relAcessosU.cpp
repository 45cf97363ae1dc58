/*
 * Builds and previews the printed list of accesses. The constructor lays out the bands and
 * attaches print callbacks that read the object's fields only when a page is made, so Filter,
 * PrintedAt and UserName can be set afterwards. Then qryRelatorioBeforeOpen turns Filter into a
 * query, fits the layout to it and opens the rows, and ShowPreview runs the engine. The line
 * counters and the page count are shared between the callbacks and the preparing methods, so the
 * order of these calls matters.
 */
#include "leisure/access/relAcessosU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QFileInfo>

namespace {

QString ShortDate(rtl::TDateTime d) { return rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), d); }

// Adds a label of fixed height to the band. Callers with changing content pass an empty text and
// set OnPrint on the returned label.
TQRLabel* Caption(TQRBand* band, const QString& name, const QString& text, double left, double top, double width,
                  bool bold = false, double size = 9)
{
    auto* l = band->Add<TQRLabel>(name, text);
    l->SetBounds(left, top, width, 16);
    l->Font.Bold = bold;
    l->Font.Size = size;
    return l;
}

// Adds a column bound to a field of the report's data set; the name must match a column or alias
// in Statement.
TQRDBText* Field(TQRBand* band, const QString& field, double left, double width)
{
    auto* t = band->Add<TQRDBText>(QString());
    t->DataField = field;
    t->SetBounds(left, 1, width, 16);
    t->Font.Size = 9;
    return t;
}

// The login as the footers print it: the first character as it is, the rest in lower case.
QString FooterLogin(const QString& login) { return login.left(1) + login.mid(1).toLower(); }

} // namespace

// The callbacks capture this, so the object must stay at one address while the report exists;
// copying is deleted in the class.
TrelAcessosF::TrelAcessosF(TDatabase* db) : PrintedAt(rtl::Now())
{
    if (dadosF) UserName = dadosF->UserLogin;
    qryRelatorio = new TQuery(db ? db : dadosF->Dados);
    // The format is set after each opening, when the fields of the new result can be found. It
    // shows the time as well as the day of each access.
    qryRelatorio->AfterOpen = [](TDataSet* d) {
        if (TField* f = d->FindField(QStringLiteral("ACESSOCLUB_DATA")))
            f->DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    };

    QuickRep1 = new TQuickRep(QStringLiteral("relAcessosF"));
    QuickRep1->ReportTitle = QStringLiteral("Relatório de Acessos");
    QuickRep1->PaperSize = A4;
    QuickRep1->SetDataSet(qryRelatorio);
    // Counting starts from zero on each run. The report is prepared twice when pages are counted,
    // and without this the second pass would add to the totals of the first.
    QuickRep1->BeforePrint = [this](bool&) {
        groupLines_ = 0;
        allLines_ = 0;
    };

    QRBand1 = QuickRep1->AddBand(rbPageHeader, QStringLiteral("QRBand1"));
    QRBand1->Height = 169;
    QRImage1 = QRBand1->Add<TQRImage>(QStringLiteral("QRImage1"));
    QRImage1->SetBounds(0, 0, 120, 50);
    QRImage1->Stretch = true;
    auto* date = Caption(QRBand1, QStringLiteral("QRLabel3"), QString(), 560, 0, 158);
    date->OnPrint = [this](QString& v) {
        v = QStringLiteral("Data: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), PrintedAt);
    };
    auto* time = Caption(QRBand1, QStringLiteral("QRLabel4"), QString(), 560, 16, 158);
    time->OnPrint = [this](QString& v) {
        v = QStringLiteral("Hora: ") + rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), PrintedAt);
    };
    QRLabel24 = Caption(QRBand1, QStringLiteral("QRLabel24"), QString(), 560, 32, 158);
    // The total comes from pageCount_, which is known only after a full pass, so the first pass
    // over a new report prints 0 there.
    QRLabel24->OnPrint = [this](QString& v) {
        v = QStringLiteral("Página:") + QString::number(QuickRep1->PageNumber()) + QLatin1Char('/') +
            QString::number(pageCount_);
    };
    QRLabel6 = Caption(QRBand1, QStringLiteral("QRLabel6"), QString(), 0, 80, 718, true, 11);
    QRLabel6->Alignment = taCenter;
    QRLabel6->OnPrint = [this](QString& v) { v = Title(Filter); };
    auto* line = Caption(QRBand1, QStringLiteral("QRShape1"), QString(), 0, 104, 718);
    line->Frame.DrawBottom = true;
    line->Frame.Style = Qt::DotLine;
    lblGrupo = Caption(QRBand1, QStringLiteral("lblGrupo"), QStringLiteral("Grupo"), 0, 150, 200, true);
    lblAssociado = Caption(QRBand1, QStringLiteral("lblAssociado"), QStringLiteral("Associado"), 204, 150, 360, true);
    lblData = Caption(QRBand1, QStringLiteral("lblData"), QStringLiteral("Data"), 568, 150, 150, true);

    // Starts a new group whenever GRUPOCLI_DESCRICAO changes from one row to the next. This works
    // only if equal descriptions are adjacent, which the ByGroup order in Statement ensures.
    QRGroup1 = QuickRep1->AddGroup(QStringLiteral("QRGroup1"), QStringLiteral("GRUPOCLI_DESCRICAO"));
    QRGroup1->Height = 40;
    QRGroup1->ReprintOnNewPage = true;
    Caption(QRGroup1, QStringLiteral("QRLabel1"), QStringLiteral("Grupo:"), 0, 2, 50, true);
    auto* groupName = Field(QRGroup1, QStringLiteral("GRUPOCLI_DESCRICAO"), 52, 400);
    groupName->Font.Bold = true;
    lblGrupoGrupo = Caption(QRGroup1, QStringLiteral("lblGrupoGrupo"), QStringLiteral("Grupo"), 0, 22, 200, true);
    lblGrupoAssociado =
        Caption(QRGroup1, QStringLiteral("lblGrupoAssociado"), QStringLiteral("Associado"), 204, 22, 360, true);
    lblGrupoData = Caption(QRGroup1, QStringLiteral("lblGrupoData"), QStringLiteral("Data"), 568, 22, 150, true);

    TQRBand* detail = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 18;
    txtGrupo = Field(detail, QStringLiteral("GRUPOCLI_DESCRICAO"), 0, 200);
    Field(detail, QStringLiteral("NOME_RAZAO"), 204, 360);
    Field(detail, QStringLiteral("ACESSOCLUB_DATA"), 568, 150);
    // Counts each detail line for both totals. Groups of 3 and 2 lines print "Total Grupo: 3",
    // "Total Grupo: 2" and "Total Geral: 5".
    detail->BeforePrint = [this](bool&) {
        ++groupLines_;
        ++allLines_;
    };

    QRBand3 = QuickRep1->AddBand(rbGroupFooter, QStringLiteral("QRBand3"));
    QRBand3->Height = 24;
    QRBand3->Frame.DrawTop = true;
    QRGroup1->FooterBand = QRBand3;
    auto* groupTotal = Caption(QRBand3, QStringLiteral("QRLabel7"), QString(), 0, 3, 300, true);
    groupTotal->OnPrint = [this](QString& v) { v = QStringLiteral("Total Grupo: ") + QString::number(groupLines_); };
    // Reset only after the footer has printed, since its label still needs the count.
    QRBand3->AfterPrint = [this](bool) { groupLines_ = 0; };

    TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    summary->Height = 26;
    summary->Frame.DrawTop = true;
    auto* total = Caption(summary, QStringLiteral("QRLabel8"), QString(), 0, 4, 300, true);
    total->OnPrint = [this](QString& v) { v = QStringLiteral("Total Geral: ") + QString::number(allLines_); };

    TQRBand* footer = QuickRep1->AddBand(rbPageFooter, QStringLiteral("PageFooterBand1"));
    footer->Height = 20;
    auto* printedBy = Caption(footer, QStringLiteral("QRLabel9"), QString(), 0, 2, 718);
    printedBy->OnPrint = [this](QString& v) { v = QStringLiteral("Relatório Impresso por: ") + FooterLogin(UserName); };
}

// The report goes first because it holds qryRelatorio as its data set.
TrelAcessosF::~TrelAcessosF()
{
    delete QuickRep1;
    qryRelatorio->AfterOpen = nullptr;
    delete qryRelatorio;
}

// Adds a condition and its parameter only for the limits in use; qryRelatorioBeforeOpen repeats
// the same tests to bind them, so both must change together. WHERE 1 = 1 lets each condition start
// with AND. The LEFT JOIN keeps accesses of customers without a group.
QString TrelAcessosF::Statement(const TAccessReportFilter& f)
{
    QString sql =
        QStringLiteral("SELECT A.ACESSOCLUB_DATA, C.NOME_RAZAO, COALESCE(G.GRUPOCLI_DESCRICAO, '') AS "
                       "GRUPOCLI_DESCRICAO FROM CAD_ACESSOCLUB A JOIN CLIENTES C ON C.COD_CLIENTE = "
                       "A.COD_CLIENTE LEFT JOIN CAD_GRUPOCLI G ON G.GRUPOCLI_CODIGO = C.GRUPOCLI_CODIGO WHERE 1 = 1");
    // The upper limit is exclusive, so that times on the last day count. For 01/03 to 31/03 the
    // limits are 01/03 and 01/04 at midnight, and an access on 31/03 at 23:50 is listed.
    if (!f.AnyPeriod) sql += QStringLiteral(" AND A.ACESSOCLUB_DATA >= :pInicio AND A.ACESSOCLUB_DATA < :pFim");
    if (f.Group >= 0) sql += QStringLiteral(" AND C.GRUPOCLI_CODIGO = :pGrupo");
    if (f.Member >= 0) sql += QStringLiteral(" AND A.COD_CLIENTE = :pCliente");
    // ORDER BY 3 sorts by the third selected column, the group description, so moving the columns
    // would break the grouping. ACESSOCLUB_CODIGO settles the order of accesses at the same
    // moment.
    sql += f.ByGroup ? QStringLiteral(" ORDER BY 3, A.ACESSOCLUB_DATA, A.ACESSOCLUB_CODIGO")
                     : QStringLiteral(" ORDER BY A.ACESSOCLUB_DATA, A.ACESSOCLUB_CODIGO");
    return sql;
}

// The period is named only when it limits the rows, and the member only when one is chosen, so the
// title agrees with Statement.
QString TrelAcessosF::Title(const TAccessReportFilter& f)
{
    const bool member = f.Member >= 0;
    if (f.AnyPeriod)
        return member ? QStringLiteral("RELATÓRIO DE ACESSOS GERAL DE ") + f.MemberName
                      : QStringLiteral("RELATÓRIO DE ACESSOS GERAL");
    const QString days = QStringLiteral(" DO DIA ") + ShortDate(f.First) + QStringLiteral(" À ") + ShortDate(f.Last);
    return member ? QStringLiteral("RELATÓRIO DE ACESSOS DE ") + f.MemberName + days
                  : QStringLiteral("RELATÓRIO DE ACESSOS") + days;
}

// Call it after Filter is set and before preparing the report. Layout and statement come from the
// same Filter, so the bands shown match the order of the rows.
void TrelAcessosF::qryRelatorioBeforeOpen()
{
    qryRelatorio->Close();
    qryRelatorio->SQL.SetText(Statement(Filter));
    if (!Filter.AnyPeriod) {
        qryRelatorio->ParamByName(QStringLiteral("pInicio")).SetAsDateTime(rtl::DateOf(Filter.First));
        qryRelatorio->ParamByName(QStringLiteral("pFim")).SetAsDateTime(rtl::IncDay(rtl::DateOf(Filter.Last), 1));
    }
    if (Filter.Group >= 0) qryRelatorio->ParamByName(QStringLiteral("pGrupo")).SetAsInteger(Filter.Group);
    if (Filter.Member >= 0) qryRelatorio->ParamByName(QStringLiteral("pCliente")).SetAsInteger(Filter.Member);

    const bool member = Filter.Member >= 0;
    // With one member chosen, the group header drops its group and member column titles and keeps
    // the date title.
    lblGrupoGrupo->Enabled = !member;
    lblGrupoAssociado->Enabled = !member;
    if (Filter.ByGroup) {
        lblGrupo->Enabled = lblData->Enabled = lblAssociado->Enabled = false;
        txtGrupo->Enabled = false;
        // The column titles sit at 150 in this band. Grouped, they are off and the band ends above
        // them at 149, because QRGroup1 prints its own titles; ungrouped, 169 makes room for them.
        QRBand1->Height = 149;
        QRGroup1->Enabled = true;
        QRBand3->Enabled = true;
    } else {
        lblGrupo->Enabled = lblData->Enabled = lblAssociado->Enabled = true;
        txtGrupo->Enabled = true;
        QRBand1->Height = 169;
        // Without a group expression the rows, now sorted by date, cannot start a new group at
        // each change of description.
        QRGroup1->Expression.clear();
        QRGroup1->Enabled = false;
        QRBand3->Enabled = false;
    }
    qryRelatorio->Open();
}

// A blank path or a file that does not exist leaves the image as it is, so a missing logo does not
// stop the report.
void TrelAcessosF::LoadLogo(const QString& fileName)
{
    if (fileName.trimmed().isEmpty()) return;
    const QString local = win::MapPath(fileName.trimmed());
    if (QFileInfo::exists(local)) QRImage1->LoadFromFile(local);
}

// The page header needs the total before the last page exists. The first pass finds it and the
// second prints it, for example "Página:1/7".
bool TrelAcessosF::PrepareWithPageCount()
{
    if (!QuickRep1->Prepare()) return false;
    pageCount_ = QuickRep1->PageCount();
    return QuickRep1->Prepare();
}

// Stores the page count before Preview, so that headers made from then on can show it. On false,
// ErrorText gives the engine's message.
bool TrelAcessosF::ShowPreview()
{
    if (!QuickRep1->Prepare()) return false;
    pageCount_ = QuickRep1->PageCount();
    return QuickRep1->Preview();
}

QString TrelAcessosF::ErrorText() const { return QuickRep1->ErrorText(); }
