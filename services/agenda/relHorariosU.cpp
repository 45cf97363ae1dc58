/*
 * Lays out and fills a printed list of appointments. The constructor builds the bands once; text
 * that varies comes from OnPrint handlers, which read the query's current row or the public
 * members while a page prints. Open picks the statement for a scope, binds From and To and moves
 * the columns to suit the period, so the caller sets both ends before calling it. Grouped,
 * UserLogin and PrintedAt are read later, during printing.
 */
#include "services/agenda/relHorariosU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"

#include <QFileInfo>

namespace {

namespace P = AgendaPrintsRules;

// Adds an unnamed text 16 units high to the band and returns it, so that callers can still change
// its alignment or wrapping, or attach an OnPrint that supplies the text at print time.
TQRLabel* Label(TQRBand* band, const QString& caption, double left, double top, double width, bool bold = false,
                double size = 8)
{
    auto* l = band->Add<TQRLabel>(QString(), caption);
    l->SetBounds(left, top, width, 16);
    l->Font.Bold = bold;
    l->Font.Size = size;
    return l;
}

// The columns' places: "Data", "Início", "Fim", "Cliente", "Descrição", "Status", the last one.
constexpr double kLeft[] = {0, 62, 108, 154, 330, 540, 626};
// Left plus width stops 2 to 4 units short of the next column: 0 + 60 against 62, 154 + 172 = 326
// against 330. The last column ends at 626 + 92 = 718, the width the page-wide labels use.
constexpr double kWidth[] = {60, 44, 44, 172, 206, 84, 92};

} // namespace

// With a null db and no data module, db_ stays null. PrintedAt starts as the creation time and
// serves both the header and the rows' status, so one print judges its rows against one moment.
TrelHorariosF::TrelHorariosF(TDatabase* db) : PrintedAt(rtl::Now()), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    qryRelatorio = new TQuery(db_);
    QuickRep1 = new TQuickRep(QStringLiteral("relHorariosF"));
    QuickRep1->ReportTitle = QStringLiteral("Relatório de Horários");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    QuickRep1->SetDataSet(qryRelatorio);
    // Looks the field up at print time, because the query is not open yet when the bands are
    // built. The handlers hold copies of this lambda, and through it a pointer to this object,
    // which has to outlive the printing.
    auto field = [this](const char* name) { return qryRelatorio->FieldByName(QLatin1String(name)); };
    auto momento = [field](const char* name, const char* mask) {
        TField* f = field(name);
        // A null moment prints as blank, not as a formatted zero date.
        return f->IsNull() ? QString() : rtl::FormatDateTime(QLatin1String(mask), f->AsDateTime());
    };

    TQRBand* header = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    header->Height = 90;
    QRImage1 = header->Add<TQRImage>(QStringLiteral("QRImage1"));
    QRImage1->SetBounds(0, 0, 160, 60);
    QRImage1->Stretch = true;
    auto* sistema = Label(header, QStringLiteral("Mirav Rivurudi"), 500, 0, 218, true, 9);
    sistema->Alignment = taRightJustify;
    auto* quando = Label(header, QString(), 460, 18, 258);
    quando->Alignment = taRightJustify;
    quando->OnPrint = [this](QString& v) { v = P::PrintedAtText(PrintedAt); };
    lblTitulo = Label(header, QString(), 0, 64, 718, true, 11);
    lblTitulo->Height = 20;
    lblTitulo->Alignment = taCenter;
    lblTitulo->OnPrint = [this](QString& v) { v = P::ReportTitle(From, To); };
    auto* pagina = Label(header, QString(), 610, 36, 108);
    pagina->Alignment = taRightJustify;
    pagina->OnPrint = [this](QString& v) { v = QStringLiteral("Página:") + QString::number(QuickRep1->PageNumber()); };

    QRGroup1 = QuickRep1->AddGroup(QStringLiteral("QRGroup1"), QStringLiteral("NM_FUNCIONARIO"));
    QRGroup1->Height = 40;
    // The column headings sit in the group band, so rows that run over a page get them again on
    // the next one.
    QRGroup1->ReprintOnNewPage = true;
    Label(QRGroup1, QString(), 0, 2, 718, true, 9)->OnPrint = [this, field](QString& v) {
        v = P::GroupText(Grouped, field("NM_FUNCIONARIO")->AsString(), From, To);
    };
    lblData = Label(QRGroup1, QStringLiteral("Data"), kLeft[0], 22, kWidth[0], true);
    lblInicio = Label(QRGroup1, QStringLiteral("Início"), kLeft[1], 22, kWidth[1], true);
    lblFim = Label(QRGroup1, QStringLiteral("Fim"), kLeft[2], 22, kWidth[2], true);
    lblCliente = Label(QRGroup1, QStringLiteral("Cliente"), kLeft[3], 22, kWidth[3], true);
    Label(QRGroup1, QStringLiteral("Descrição"), kLeft[4], 22, kWidth[4], true);
    Label(QRGroup1, QStringLiteral("Status"), kLeft[5], 22, kWidth[5], true);
    lblAgendadoPor = Label(QRGroup1, QString(), kLeft[6], 22, kWidth[6], true);
    // The heading follows Grouped, whereas the cells below follow the scope_ kept by Open; the
    // caller has to make both describe the same choice.
    lblAgendadoPor->OnPrint = [this](QString& v) {
        v = Grouped ? QStringLiteral("Agendado por") : QStringLiteral("Reserva p/");
    };
    QRGroup1->Frame.DrawBottom = true;

    TQRBand* detail = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 18;
    txtData = Label(detail, QString(), kLeft[0], 1, kWidth[0]);
    txtData->OnPrint = [momento](QString& v) { v = momento("HORARIO_INICIO", "dd/mm/yy"); };
    txtInicio = Label(detail, QString(), kLeft[1], 1, kWidth[1]);
    txtInicio->OnPrint = [momento](QString& v) { v = momento("HORARIO_INICIO", "hh:nn"); };
    txtFim = Label(detail, QString(), kLeft[2], 1, kWidth[2]);
    txtFim->OnPrint = [momento](QString& v) { v = momento("HORARIO_FIM", "hh:nn"); };
    txtCliente = Label(detail, QString(), kLeft[3], 1, kWidth[3]);
    txtCliente->OnPrint = [field](QString& v) { v = field("HORARIO_NOME")->AsString(); };
    auto* descricao = Label(detail, QString(), kLeft[4], 1, kWidth[4]);
    descricao->WordWrap = true;
    descricao->AutoStretch = true;
    descricao->OnPrint = [field](QString& v) { v = field("HORARIO_DESCRICAO")->AsString(); };
    Label(detail, QString(), kLeft[5], 1, kWidth[5])->OnPrint = [this, field](QString& v) {
        TField* fim = field("HORARIO_FIM");
        // Anything but "S" in the three flags counts as no. A row without an end takes PrintedAt
        // as its end, so the two moments passed are then equal.
        v = P::Status(field("HORARIO_CONFIRMOU")->AsString() == QLatin1String("S"),
                      field("HORARIO_CANCELOU")->AsString() == QLatin1String("S"),
                      field("HORARIO_DESMARCOU")->AsString() == QLatin1String("S"),
                      fim->IsNull() ? PrintedAt : fim->AsDateTime(), PrintedAt);
    };
    // "TODOS" in one list names the reserved professional in the last column.
    Label(detail, QString(), kLeft[6], 1, kWidth[6])->OnPrint = [this, field](QString& v) {
        v = scope_ == P::TScope::AllUngrouped ? field("NM_FUNCIONARIO")->AsString() : field("USUARIO")->AsString();
    };
    detail->Frame.DrawBottom = true;
    detail->Frame.Style = Qt::DotLine;

    TQRBand* footer = QuickRep1->AddBand(rbPageFooter, QStringLiteral("PageFooterBand1"));
    footer->Height = 20;
    footer->Frame.DrawTop = true;
    Label(footer, QString(), 0, 2, 600)->OnPrint = [this](QString& v) {
        v = QStringLiteral("Relatório Impresso por: ") + P::FooterLogin(UserLogin);
    };
}

TrelHorariosF::~TrelHorariosF()
{
    // The report goes first because it was given the query as its data set.
    delete QuickRep1;
    delete qryRelatorio;
}

void TrelHorariosF::LoadLogo(const QString& fileName)
{
    QRImage1->Clear();
    if (fileName.trimmed().isEmpty() || !QFileInfo::exists(fileName)) return;
    if (!QRImage1->LoadFromFile(fileName)) QRImage1->Clear();
}

void TrelHorariosF::Open(AgendaPrintsRules::TScope scope, int professional)
{
    scope_ = scope;
    // The group breaks on the professional's name; the single list has no such break, and its rows
    // carry the name in the last column instead.
    QRGroup1->Expression = scope == P::TScope::AllUngrouped ? QString() : QStringLiteral("NM_FUNCIONARIO");
    qryRelatorio->Close();
    qryRelatorio->SQL.SetText(P::ReportSql(scope));
    qryRelatorio->ParamByName(QStringLiteral("pInicio")).SetAsDateTime(From);
    qryRelatorio->ParamByName(QStringLiteral("pFim")).SetAsDateTime(To);
    if (scope == P::TScope::Professional)
        qryRelatorio->ParamByName(QStringLiteral("pProfissional")).SetAsInteger(professional);
    qryRelatorio->Open();
    // One date for both ends: no "Data" column, the next three move to the first places.
    const bool umDia = P::SameDate(From, To);
    lblData->Enabled = txtData->Enabled = !umDia;
    TQRLabel* titulos[] = {lblInicio, lblFim, lblCliente};
    TQRLabel* valores[] = {txtInicio, txtFim, txtCliente};
    for (int i = 0; i < 3; ++i) {
        // For a single day Início, Fim and Cliente start at 0, 62 and 108, otherwise at 62, 108
        // and 154. Both cases are set, so the same report can be reopened for another period.
        // Cliente then gets 330 - 108 - 2 = 220 units in the first case and 174 in the second.
        const double left = umDia ? kLeft[i] : kLeft[i + 1];
        titulos[i]->Left = valores[i]->Left = left;
    }
    // The name takes the room up to "Descrição" wherever it starts.
    lblCliente->Width = txtCliente->Width = kLeft[4] - lblCliente->Left - 2;
}
