/*
 * Builds a printed visit report on a query and lays its bands out once, in the constructor. Texts
 * that depend on the data or the caller's choices are set by OnPrint handlers, so they take their
 * values while a page prints. Choice decides three things that must agree: the expression that
 * breaks the groups, the group heading, and the two detail columns left to show. Set it before
 * Open, which turns it into the group expression and then runs the caller's SQL. The printed
 * visits are counted as the detail bands pass, and the summary reads the total.
 */
#include "services/office/relVisitasU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "services/office/cadVisitasRules.h"

#include <QFileInfo>

namespace {

namespace F = FiltraVisitaRules;

// Returns the label so that a caller can attach OnPrint or adjust it. Labels given an empty
// caption here get their text from such a handler.
TQRLabel* Label(TQRBand* band, const QString& caption, double left, double top, double width, bool bold = false,
                double size = 9)
{
    auto* l = band->Add<TQRLabel>(QString(), caption);
    l->SetBounds(left, top, width, 16);
    l->Font.Bold = bold;
    l->Font.Size = size;
    return l;
}

// The dotted line under a group's header and a visit, and over the summary.
void Dots(TQRBand* band, bool top = false)
{
    (top ? band->Frame.DrawTop : band->Frame.DrawBottom) = true;
    // The style belongs to the whole frame, so a band has one line style for whichever sides it
    // draws.
    band->Frame.Style = Qt::DotLine;
}

} // namespace

// PrintedAt is taken once here, so the pages of a run carry the same date and hour however long
// printing takes. A caller may still replace it before printing.
TrelVisitasF::TrelVisitasF(TDatabase* db) : PrintedAt(rtl::Now()), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    qryRelatorio = new TQuery(db_);
    QuickRep1 = new TQuickRep(QStringLiteral("relVisitasF"));
    QuickRep1->ReportTitle = QStringLiteral("Relatório de Visitas");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    QuickRep1->PreviewMaximized = true;
    QuickRep1->PreviewWholePage = true;
    QuickRep1->SetDataSet(qryRelatorio);
    // The report object can be run more than once, for instance previewed and then printed.
    // Without this reset the second run would add to the first count: 12 visits would be shown as
    // 24.
    QuickRep1->BeforePrint = [this](bool&) { quantidade_ = 0; };
    // Looks the field up at each call, because the query is still closed while the constructor
    // runs. The handlers capture this helper by value, since the local variable is gone by the
    // time they print.
    auto field = [this](const char* name) { return qryRelatorio->FieldByName(QLatin1String(name)); };
    // A visit without a product gives an empty text, and MachineText is not called for it.
    auto maquina = [field] {
        return field("NOME_PRODUTO")->IsNull()
                   ? QString()
                   : cadVisitasRules::MachineText(field("NOME_PRODUTO")->AsString(), field("NOME_VULGAR")->AsString());
    };
    auto cidade = [field] {
        return field("NOME_MUNICIPIO")->AsString() + QStringLiteral("/") + field("UF")->AsString();
    };

    TQRBand* header = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    header->Height = 96;
    QRImage1 = header->Add<TQRImage>(QStringLiteral("QRImage1"));
    // The layout is 718 units wide, and the right-hand labels are sized to end there: 520 + 198
    // for the date, 610 + 108 for the page number.
    QRImage1->SetBounds(0, 0, 718, 50);
    QRImage1->Stretch = true;
    Label(header, QStringLiteral("Sistema Mirav"), 0, 52, 300, true);
    Label(header, QString(), 520, 52, 198, false, 8)->OnPrint = [this](QString& v) {
        v = QStringLiteral("Data: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), PrintedAt);
    };
    Label(header, QString(), 520, 68, 198, false, 8)->OnPrint = [this](QString& v) {
        v = QStringLiteral("Hora: ") + rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), PrintedAt);
    };
    auto* titulo = Label(header, QString(), 0, 76, 600, true, 10);
    titulo->Height = 18;
    // The grey background shows only when the label is not transparent.
    titulo->Transparent = false;
    titulo->Color = QColor(0xC0, 0xC0, 0xC0);
    titulo->OnPrint = [this](QString& v) { v = F::Title(From, To); };
    auto* pagina = Label(header, QString(), 610, 78, 108, false, 8);
    pagina->Alignment = taRightJustify;
    pagina->OnPrint = [this](QString& v) { v = QStringLiteral("Página:") + QString::number(QuickRep1->PageNumber()); };

    // This expression suits the default Choice, Employee. Open replaces it according to the Choice
    // then in force.
    QRGroup1 = QuickRep1->AddGroup(QStringLiteral("QRGroup1"), QStringLiteral("NM_FUNCIONARIO"));
    QRGroup1->Height = 24;
    auto* grupo = Label(QRGroup1, QString(), 0, 2, 110, true);
    grupo->OnPrint = [this](QString& v) {
        v = Choice == F::TChoice::City       ? QStringLiteral("Cidade:")
            : Choice == F::TChoice::Employee ? QStringLiteral("Funcionário:")
                                             : QStringLiteral("Máquina:");
    };
    Label(QRGroup1, QString(), 112, 2, 600, true)->OnPrint = [this, field, maquina](QString& v) {
        v = Choice == F::TChoice::City       ? field("NOME_MUNICIPIO")->AsString()
            : Choice == F::TChoice::Employee ? field("NM_FUNCIONARIO")->AsString()
                                             : maquina();
    };
    Dots(QRGroup1);

    TQRBand* detail = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 74;
    // Counts a visit as its detail band is about to print, so the total is complete when the
    // summary band comes.
    detail->BeforePrint = [this](bool&) { ++quantidade_; };
    Label(detail, QStringLiteral("Data"), 0, 2, 40, true);
    Label(detail, QString(), 42, 2, 70)->OnPrint = [field](QString& v) {
        v = field("VISITA_DATA")->IsNull()
                ? QString()
                : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), field("VISITA_DATA")->AsDateTime());
    };
    Label(detail, QStringLiteral("Hora"), 120, 2, 40, true);
    Label(detail, QString(), 162, 2, 50)->OnPrint = [field](QString& v) { v = field("VISITA_HORA")->AsString(); };
    // The next two columns show what the group heading does not: by city, the employee and the
    // machine; by employee, the city and the machine; by machine, the city and the employee. A
    // caption and its value test the same Choice and must be changed together.
    Label(detail, QString(), 220, 2, 80, true)->OnPrint = [this](QString& v) {
        v = Choice == F::TChoice::City ? QStringLiteral("Funcionário") : QStringLiteral("Cidade");
    };
    Label(detail, QString(), 302, 2, 180)->OnPrint = [this, field, cidade](QString& v) {
        v = Choice == F::TChoice::City ? field("NM_FUNCIONARIO")->AsString() : cidade();
    };
    Label(detail, QString(), 486, 2, 76, true)->OnPrint = [this](QString& v) {
        v = Choice == F::TChoice::Machine ? QStringLiteral("Funcionário") : QStringLiteral("Máquina");
    };
    Label(detail, QString(), 564, 2, 154)->OnPrint = [this, field, maquina](QString& v) {
        v = Choice == F::TChoice::Machine ? field("NM_FUNCIONARIO")->AsString() : maquina();
    };
    // The dash depends on the phone being null, not on the text being empty. Company and contact
    // share this rule.
    auto comFone = [field](const char* text, const char* phone) {
        QString v = field(text)->AsString();
        if (!field(phone)->IsNull()) v += QStringLiteral(" - ") + field(phone)->AsString();
        return v;
    };
    Label(detail, QStringLiteral("Empresa:"), 0, 20, 90, true);
    Label(detail, QString(), 92, 20, 626)->OnPrint = [comFone](QString& v) {
        v = comFone("VISITA_EMPRESA", "VISITA_FONEEMPRESA");
    };
    Label(detail, QStringLiteral("Responsável:"), 0, 36, 90, true);
    Label(detail, QString(), 92, 36, 626)->OnPrint = [comFone](QString& v) {
        v = comFone("VISITA_RESPONSAVEL", "VISITA_FONERESPONSAVEL");
    };
    Label(detail, QStringLiteral("Negociação:"), 0, 52, 90, true);
    Label(detail, QString(), 92, 52, 626)->OnPrint = [field](QString& v) {
        v = field("VISITA_NEGOCIACAO")->AsString();
    };
    Dots(detail);

    TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    summary->Height = 24;
    Dots(summary, true);
    Label(summary, QStringLiteral("Quantidade:"), 0, 4, 90, true);
    Label(summary, QString(), 92, 4, 80)->OnPrint = [this](QString& v) { v = F::QuantityText(quantidade_); };

    TQRBand* footer = QuickRep1->AddBand(rbPageFooter, QStringLiteral("PageFooterBand1"));
    footer->Height = 20;
    footer->Frame.DrawTop = true;
    Label(footer, QString(), 0, 2, 600, false, 8)->OnPrint = [this](QString& v) {
        v = QStringLiteral("Relatório Impresso por: ") + UserName;
    };
}

TrelVisitasF::~TrelVisitasF()
{
    // The report goes first because it still refers to the query as its data set.
    delete QuickRep1;
    delete qryRelatorio;
}

void TrelVisitasF::LoadLogo(const QString& fileName)
{
    // A logo that cannot be read is left out; the report still prints.
    QRImage1->Clear();
    // The image has already been cleared, so a blank or missing name also removes a logo loaded
    // earlier.
    if (fileName.trimmed().isEmpty() || !QFileInfo::exists(fileName)) return;
    // Clears again in case a failed load left something in the image.
    if (!QRImage1->LoadFromFile(fileName)) QRImage1->Clear();
}

void TrelVisitasF::Open(const QString& sql, const QVariantList& params)
{
    // A group breaks when this value changes from one row to the next, so the SQL must return the
    // rows ordered by the same fields. With cities A, B, A the heading for A would print twice.
    QRGroup1->Expression = Choice == F::TChoice::City       ? QStringLiteral("NOME_MUNICIPIO")
                           : Choice == F::TChoice::Employee ? QStringLiteral("NM_FUNCIONARIO")
                                                            : QStringLiteral("NOME_PRODUTO+NOME_VULGAR");
    qryRelatorio->Close();
    qryRelatorio->SQL.SetText(sql);
    // Values are bound by position, so they must follow the order of the parameters in the SQL and
    // not outnumber them. The text is set first because the parameters come from it.
    for (int i = 0; i < params.size(); ++i) qryRelatorio->Params()[i].SetValue(params[i]);
    qryRelatorio->Open();
}

QString TrelVisitasF::ErrorText() const { return QuickRep1->ErrorText(); }
