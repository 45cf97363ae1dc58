/*
 * Holds the query, report and title band that the reservation terms build on. A derived
 * constructor adds its labels through Label; later Open finds the booking and the OnPrint handlers
 * fetch its texts through Campo. The hall flag given at construction picks the statement Open
 * uses.
 */
#include "services/agenda/relTermoAgendaU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "services/agenda/AgendaPrintsRules.h"

#include <QFileInfo>

TrelTermoAgenda::TrelTermoAgenda(TDatabase* db, const QString& name, const QString& title, bool hall)
    : db_(db ? db : (dadosF ? dadosF->Dados : nullptr)), hall_(hall)
{
    qryTermo = new TQuery(db_);
    QuickRep1 = new TQuickRep(name);
    QuickRep1->ReportTitle = title;
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    TitleBand1 = QuickRep1->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    TitleBand1->Height = 1000;
    QRImage1 = TitleBand1->Add<TQRImage>(QStringLiteral("QRImage1"));
    QRImage1->SetBounds(0, 0, 160, 60);
    QRImage1->Stretch = true;
}

TrelTermoAgenda::~TrelTermoAgenda()
{
    // The report is deleted before the query because its handlers read from it.
    delete QuickRep1;
    delete qryTermo;
}

void TrelTermoAgenda::LoadLogo(const QString& fileName)
{
    // Clearing first drops an earlier logo even when the new name is blank or missing.
    QRImage1->Clear();
    if (fileName.trimmed().isEmpty() || !QFileInfo::exists(fileName)) return;
    if (!QRImage1->LoadFromFile(fileName)) QRImage1->Clear();
}

void TrelTermoAgenda::Open(rtl::TDateTime day, int professional)
{
    qryTermo->Close();
    qryTermo->SQL.SetText(AgendaPrintsRules::TermSql(hall_));
    qryTermo->ParamByName(QStringLiteral("pFunc")).SetAsInteger(professional);
    // The time of day is cut off: 14:30 on the 10th binds midnight of the 10th and midnight of the
    // 11th.
    qryTermo->ParamByName(QStringLiteral("pDia")).SetAsDateTime(rtl::DateOf(day));
    qryTermo->ParamByName(QStringLiteral("pDiaSeguinte")).SetAsDateTime(rtl::IncDay(rtl::DateOf(day)));
    qryTermo->Open();
}

QString TrelTermoAgenda::Campo(const char* name) const
{
    // Lets a term print with blanks when Open has not run or found no booking.
    if (!qryTermo->Active() || qryTermo->IsEmpty()) return QString();
    return qryTermo->FieldByName(QLatin1String(name))->AsString();
}

TQRLabel* TrelTermoAgenda::Label(const QString& caption, double left, double top, double width, bool bold, double size)
{
    auto* l = TitleBand1->Add<TQRLabel>(QString(), caption);
    l->SetBounds(left, top, width, 18);
    l->Font.Bold = bold;
    l->Font.Size = size;
    return l;
}
