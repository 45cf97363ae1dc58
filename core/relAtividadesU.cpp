#include "core/relAtividadesU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QRDataSet.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QFileInfo>

namespace {

TQRLabel* ActivityCaption(TQRBand* band, const QString& text, double left, double top, double width, bool bold = false,
                          double size = 9)
{
    auto* l = band->Add<TQRLabel>(QString(), text);
    l->SetBounds(left, top, width, 16);
    l->Font.Bold = bold;
    l->Font.Size = size;
    return l;
}

QString ActivityMoney(const rtl::Currency& c) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c); }

} // namespace

TrelAtividadesF::TrelAtividadesF(TDatabase* db) : PrintedAt(rtl::Now())
{
    qryLog = new TQuery(db ? db : dadosF->Dados);
    rows_ = std::make_unique<TQRDataSetRows>(qryLog);

    QuickRep1 = new TQuickRep(QStringLiteral("relAtividadesF"));
    QuickRep1->ReportTitle = QStringLiteral("RELATÓRIO DE ATIVIDADES");
    QuickRep1->PaperSize = A4;
    QuickRep1->SetRowSource(rows_.get());

    TQRBand* header = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    header->Height = 110;
    QRImage1 = header->Add<TQRImage>(QStringLiteral("QRImage1"));
    QRImage1->SetBounds(0, 0, 120, 50);
    QRImage1->Stretch = true;
    auto* title = ActivityCaption(header, QString(), 130, 4, 460, true, 11);
    title->OnPrint = [this](QString& v) {
        v = QStringLiteral("RELATÓRIO DE ATIVIDADES EM ") +
            rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), FirstDate) + QStringLiteral(" - ") + ChosenLogin;
    };
    ActivityCaption(header, QStringLiteral("Mirav Rivurudi"), 598, 4, 120, true);
    auto* when = ActivityCaption(header, QString(), 130, 30, 300);
    when->OnPrint = [this](QString& v) {
        v = QStringLiteral("Data: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), PrintedAt) +
            QStringLiteral(" Hora: ") + rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), PrintedAt);
    };
    auto* page = ActivityCaption(header, QString(), 598, 30, 120);
    page->OnPrint = [this](QString& v) { v = QStringLiteral("Página:") + QString::number(QuickRep1->PageNumber()); };
    ActivityCaption(header, QStringLiteral("Data / Hora"), 0, 88, 120, true);
    ActivityCaption(header, QStringLiteral("Descrição"), 140, 88, 364, true);
    auto* valor = ActivityCaption(header, QStringLiteral("Valor"), 508, 88, 100, true);
    valor->Alignment = taRightJustify;
    ActivityCaption(header, QStringLiteral("Moeda"), 616, 88, 100, true);
    header->Frame.DrawBottom = true;

    DetailBand1 = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    DetailBand1->Height = 18;
    auto field = [this](const QString& name, double left, double width, const QString& mask,
                        TQRAlignment a) -> TQRDBText* {
        auto* t = DetailBand1->Add<TQRDBText>(QString());
        t->DataField = name;
        t->Source = rows_.get();
        t->Mask = mask;
        t->SetBounds(left, 1, width, 16);
        t->Font.Size = 9;
        t->Alignment = a;
        return t;
    };
    field(QStringLiteral("LOG_DATA"), 0, 132, QString(), taLeftJustify)->OnPrint = [this](QString& v) {
        v = rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"),
                                qryLog->FieldByName(QStringLiteral("LOG_DATA"))->AsDateTime());
    };
    field(QStringLiteral("LOG_DESCRICAO"), 140, 364, QString(), taLeftJustify);
    field(QStringLiteral("LOG_VALOR"), 508, 100, QStringLiteral("###,###,##0.00"), taRightJustify);
    field(QStringLiteral("LOG_MOEDA"), 616, 100, QString(), taLeftJustify);
    QuickRep1->BeforePrint = [this](bool&) { CashTotal = ChequeTotal = OtherTotal = CancelTotal = rtl::Currency(); };
    DetailBand1->AfterPrint = [this](bool printed) {
        if (!printed) return;
        const rtl::Currency value = qryLog->FieldByName(QStringLiteral("LOG_VALOR"))->AsCurrency();
        const QString kind = qryLog->FieldByName(QStringLiteral("LOG_MOEDA"))->AsString();
        if (kind == QLatin1String("DINHEIRO")) CashTotal += value;
        else if (kind == QLatin1String("CHEQUE")) ChequeTotal += value;
        else OtherTotal += value;
        // Nothing in the log marks a cancellation: the total starts again at each withdrawal.
        if (value < rtl::Currency()) CancelTotal = rtl::Currency();
    };

    TQRBand* footer = QuickRep1->AddBand(rbPageFooter, QStringLiteral("PageFooterBand1"));
    footer->Height = 20;
    auto* by = ActivityCaption(footer, QString(), 0, 2, 400);
    by->OnPrint = [this](QString& v) { v = FooterText(PrintedBy); };

    TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    summary->Height = 90;
    summary->Frame.DrawTop = true;
    const struct {
        const char* caption;
        rtl::Currency TrelAtividadesF::*total;
    } totals[] = {{"Dinheiro:", &TrelAtividadesF::CashTotal},
                  {"Cheque:", &TrelAtividadesF::ChequeTotal},
                  {"Cartão/Depósito:", &TrelAtividadesF::OtherTotal},
                  {"Cancelamentos:", &TrelAtividadesF::CancelTotal}};
    for (int i = 0; i < 4; ++i) {
        ActivityCaption(summary, QString::fromUtf8(totals[i].caption), 400, 4 + i * 20, 110, true);
        auto* value = ActivityCaption(summary, QString(), 508, 4 + i * 20, 100);
        value->Alignment = taRightJustify;
        auto member = totals[i].total;
        value->OnPrint = [this, member](QString& v) { v = ActivityMoney(this->*member); };
    }
}

TrelAtividadesF::~TrelAtividadesF()
{
    delete QuickRep1;
    rows_.reset();
    delete qryLog;
}

void TrelAtividadesF::SetFilter(rtl::TDateTime from, rtl::TDateTime to, int userCode, bool withLogins)
{
    qryLog->Close();
    qryLog->SQL.Clear();
    qryLog->SQL.Add(QStringLiteral("select * from cad_log"));
    qryLog->SQL.Add(QStringLiteral("where cad_log.log_data>=:pData1 and cad_log.log_data<=:pData2"));
    qryLog->SQL.Add(QStringLiteral("and cad_log.usuario_codigo=:pUsuario"));
    if (!withLogins) qryLog->SQL.Add(QStringLiteral("and cad_log.log_tipo<>'LOGIN'"));
    qryLog->ParamByName(QStringLiteral("pData1")).SetAsDateTime(from);
    qryLog->ParamByName(QStringLiteral("pData2")).SetAsDateTime(to);
    qryLog->ParamByName(QStringLiteral("pUsuario")).SetAsInteger(userCode);
    qryLog->Open();
}

void TrelAtividadesF::LoadLogo(const QString& fileName)
{
    if (fileName.trimmed().isEmpty()) return;
    const QString local = win::MapPath(fileName.trimmed());
    if (QFileInfo::exists(local)) QRImage1->LoadFromFile(local);
}

bool TrelAtividadesF::Prepare() { return QuickRep1->Prepare(); }

bool TrelAtividadesF::ShowPreview() { return QuickRep1->Preview(); }

QString TrelAtividadesF::ErrorText() const { return QuickRep1->ErrorText(); }

QString TrelAtividadesF::FooterText(const QString& login)
{
    return QStringLiteral("Relatório Impresso por: ") + login.left(1) + login.mid(1).toLower();
}
