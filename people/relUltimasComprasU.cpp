#include "people/relUltimasComprasU.h"

#include "core/Funcoes/FuncoesU.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QFileInfo>

// The customers' rows in last-purchase order, most recent first; a row whose age is below the
// number of days is passed over as the cursor moves, which leaves exactly the older ones.
struct TrelUltimasComprasF::TRows : TQRRowSource {
    TrelUltimasComprasF* report = nullptr;

    int Age() const
    {
        const rtl::TDateTime last = report->qryClientes->FieldByName(QStringLiteral("DATA"))->AsDateTime();
        return FuncoesU::WholeDaysBetweenText(last, report->Today).toInt(); // from the purchase to today
    }
    void SkipYoung()
    {
        while (!report->qryClientes->Eof() && Age() < report->Days) report->qryClientes->Next();
    }
    bool First(QString& error) override
    {
        if (!report->qryClientes->Active()) {
            error = QStringLiteral("A consulta de clientes não está aberta.");
            return false;
        }
        report->qryClientes->First();
        SkipYoung();
        return true;
    }
    bool Eof() const override { return report->qryClientes->Eof(); }
    void Next() override
    {
        report->qryClientes->Next();
        SkipYoung();
    }
    QStringList FieldNames() const override { return report->qryClientes->FieldNames() << QStringLiteral("DIAS"); }
    bool HasField(const QString& name) const override
    {
        return name.compare(QLatin1String("DIAS"), Qt::CaseInsensitive) == 0 ||
               report->qryClientes->FindField(name.toUpper());
    }
    QVariant Value(const QString& name) const override
    {
        if (name.compare(QLatin1String("DIAS"), Qt::CaseInsensitive) == 0) return Age();
        return report->qryClientes->FieldByName(name.toUpper())->Value();
    }
    QString DisplayText(const QString& name) const override
    {
        if (name.compare(QLatin1String("DATA"), Qt::CaseInsensitive) == 0)
            return rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"),
                                       report->qryClientes->FieldByName(QStringLiteral("DATA"))->AsDateTime());
        return Value(name).toString();
    }
};

namespace {

TQRLabel* AddCaption(TQRBand* band, const QString& text, double left, double top, double width, bool bold = false,
                     double size = 9)
{
    auto* l = band->Add<TQRLabel>(QString(), text);
    l->SetBounds(left, top, width, 16);
    l->Font.Bold = bold;
    l->Font.Size = size;
    return l;
}

TQRDBText* AddField(TQRBand* band, TQRRowSource* rows, const QString& field, double left, double width,
                    TQRAlignment alignment = taLeftJustify)
{
    auto* t = band->Add<TQRDBText>(QString());
    t->DataField = field;
    t->Source = rows;
    t->SetBounds(left, 1, width, 16);
    t->Font.Size = 9;
    t->Alignment = alignment;
    return t;
}

} // namespace

TrelUltimasComprasF::TrelUltimasComprasF(TDatabase* db)
    : Today(rtl::Date()), PrintedAt(rtl::Now()), rows_(std::make_unique<TRows>())
{
    rows_->report = this;
    qryClientes = new TQuery(PeopleCommon::DatabaseOr(db));
    qryClientes->SQL.Add(
        QStringLiteral("SELECT CAST(MAX(R.DT_VENDA) AS DATE) AS DATA, C.COD_CLIENTE, C.NOME_RAZAO, C.CELULAR,"));
    qryClientes->SQL.Add(QStringLiteral("  C.TELEFONE_RESIDENCIAL, M.NOME_MUNICIPIO"));
    qryClientes->SQL.Add(QStringLiteral("FROM CLIENTES C JOIN RECEBER R ON R.COD_CLIENTE = C.COD_CLIENTE"));
    qryClientes->SQL.Add(QStringLiteral("LEFT JOIN MUNICIPIOS M ON M.COD_IBGE = C.COD_IBGE"));
    // Not later than today: before the start of tomorrow, whatever the time of the sale.
    qryClientes->SQL.Add(
        QStringLiteral("WHERE C.CLI_STATUS = 'ATIVO' AND R.DT_VENDA IS NOT NULL AND R.DT_VENDA < :pAmanha"));
    qryClientes->SQL.Add(
        QStringLiteral("GROUP BY C.COD_CLIENTE, C.NOME_RAZAO, C.CELULAR, C.TELEFONE_RESIDENCIAL, M.NOME_MUNICIPIO"));
    qryClientes->SQL.Add(QStringLiteral("ORDER BY 1 DESC, C.NOME_RAZAO"));

    QuickRep1 = new TQuickRep(QStringLiteral("relUltimasComprasF"));
    QuickRep1->ReportTitle = QStringLiteral("Clientes afastados");
    QuickRep1->PaperSize = A4;
    QuickRep1->SetRowSource(rows_.get());

    TQRBand* header = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    header->Height = 132;
    AddCaption(header, QStringLiteral("Mirav Rivurudi"), 0, 0, 200, true, 10);
    QRImage1 = header->Add<TQRImage>(QStringLiteral("QRImage1"));
    QRImage1->SetBounds(598, 0, 120, 50);
    QRImage1->Stretch = true;
    auto* date = AddCaption(header, QString(), 0, 20, 200);
    date->OnPrint = [this](QString& v) {
        v = QStringLiteral("Data: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), PrintedAt);
    };
    auto* time = AddCaption(header, QString(), 0, 36, 200);
    time->OnPrint = [this](QString& v) {
        v = QStringLiteral("Hora: ") + rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), PrintedAt);
    };
    lblPagina = AddCaption(header, QString(), 0, 52, 200);
    lblPagina->OnPrint = [this](QString& v) {
        v = QStringLiteral("Página:") + QString::number(QuickRep1->PageNumber()) + QLatin1Char('/') +
            QString::number(pageCount_);
    };
    lblTitulo = AddCaption(header, QString(), 0, 78, 718, true, 11);
    lblTitulo->Alignment = taCenter;
    lblTitulo->OnPrint = [this](QString& v) {
        v = QStringLiteral("RELATÓRIO DE CLIENTES QUE NÃO COMPRAM HÁ MAIS DE ") + QString::number(Days) +
            QStringLiteral(" DIAS");
    };
    const struct {
        const char* caption;
        double left, width;
    } columns[] = {{"Últ.Compra", 0, 70},  {"Cliente", 72, 258},   {"Dias", 332, 40},
                   {"Telefone", 380, 100}, {"Telefone", 482, 100}, {"Cidade", 584, 134}};
    for (const auto& c : columns) AddCaption(header, QString::fromUtf8(c.caption), c.left, 110, c.width, true);
    header->Frame.DrawBottom = true;

    DetailBand1 = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    DetailBand1->Height = 18;
    AddField(DetailBand1, rows_.get(), QStringLiteral("DATA"), 0, 70);
    AddField(DetailBand1, rows_.get(), QStringLiteral("NOME_RAZAO"), 72, 258);
    AddField(DetailBand1, rows_.get(), QStringLiteral("DIAS"), 332, 40, taRightJustify);
    AddField(DetailBand1, rows_.get(), QStringLiteral("CELULAR"), 380, 100);
    AddField(DetailBand1, rows_.get(), QStringLiteral("TELEFONE_RESIDENCIAL"), 482, 100);
    AddField(DetailBand1, rows_.get(), QStringLiteral("NOME_MUNICIPIO"), 584, 134);
    // Alternating rows: grey (the button face) for the first, white for the second, and so on.
    QuickRep1->BeforePrint = [this](bool&) { grey_ = false; };
    DetailBand1->BeforePrint = [this](bool&) {
        grey_ = !grey_;
        DetailBand1->Color = grey_ ? QColor(240, 240, 240) : QColor(Qt::white);
    };
}

TrelUltimasComprasF::~TrelUltimasComprasF()
{
    delete QuickRep1;
    delete qryClientes;
}

void TrelUltimasComprasF::LoadLogo(const QString& fileName)
{
    if (fileName.trimmed().isEmpty()) return;
    const QString local = win::MapPath(fileName.trimmed());
    if (QFileInfo::exists(local)) QRImage1->LoadFromFile(local);
}

void TrelUltimasComprasF::OpenRows()
{
    qryClientes->Close();
    qryClientes->ParamByName(QStringLiteral("pAmanha")).SetAsDate(rtl::IncDay(rtl::DateOf(Today), 1));
    qryClientes->Open();
}

bool TrelUltimasComprasF::PrepareWithPageCount()
{
    if (!QuickRep1->Prepare()) return false;
    pageCount_ = QuickRep1->PageCount();
    return QuickRep1->Prepare();
}

QString TrelUltimasComprasF::ErrorText() const { return QuickRep1->ErrorText(); }

bool TrelUltimasComprasF::ShowPreview()
{
    if (!QuickRep1->Prepare()) return false;
    pageCount_ = QuickRep1->PageCount();
    return QuickRep1->Preview();
}
