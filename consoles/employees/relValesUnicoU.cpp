/*
 * Lays out a one-record receipt in code: the constructor creates the query, the report and its
 * bands, and gives each variable text a callback that reads the query's current row at print time.
 * The SQL is set and opened later by OpenVale, so a caller opens the record first and then calls
 * Prepare or ShowPreview. UserName may be filled in after construction, since the footer reads it
 * when it prints.
 */
#include "consoles/employees/relValesUnicoU.h"

#include "catalog/relProdutosRules.h"
#include "consoles/employees/ValesRules.h"
#include "consoles/employees/relValesU.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"

#include <QFileInfo>


TrelValesUnicoF::TrelValesUnicoF(TDatabase* db) : PrintedAt(rtl::Now()), db_(PeopleCommon::DatabaseOr(db))
{
    qryVale = new TQuery(db_);
    QuickRep1 = new TQuickRep(QStringLiteral("relValesUnicoF"));
    QuickRep1->ReportTitle = QStringLiteral("Recibo de Vale");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    QuickRep1->SetDataSet(qryVale);
    // Looks the field up at each call, so the callbacks below can be set now, while the query
    // still has no SQL and no fields.
    auto field = [this](const char* name) { return qryVale->FieldByName(QLatin1String(name)); };

    TQRBand* header = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    header->Height = 146;
    // The report receives the address of PrintedAt, not a copy; the member keeps that address
    // because the class cannot be copied.
    QRImage1 = relValesU::PageTop(QuickRep1, header, &PrintedAt);
    auto* sentence = relValesU::Label(header, QString(), 0, 56, 718, false, 10);
    sentence->Height = 64;
    sentence->WordWrap = true;
    sentence->OnPrint = [field](QString& v) {
        v = ValesRules::ReceiptSentence(field("NM_FUNCIONARIO")->AsString(), field("CPF")->AsString(),
                                        field("VALOR")->AsFloat(), field("DT_CAIXA")->AsDateTime(),
                                        field("DT_VALE")->AsDateTime());
    };
    relValesU::Label(header, QString(), 0, 124, 500, true)->OnPrint = [field](QString& v) {
        v = field("NM_FUNCIONARIO")->AsString();
    };
    header->Frame.DrawBottom = true;

    TQRBand* columns = QuickRep1->AddBand(rbColumnHeader, QStringLiteral("ColumnHeaderBand1"));
    columns->Height = 18;
    relValesU::Label(columns, QStringLiteral("Data / Hora"), 0, 1, 120, true);
    relValesU::Label(columns, QStringLiteral("Valor"), 124, 1, 100, true)->Alignment = taRightJustify;
    relValesU::Label(columns, QStringLiteral("Descrição"), 240, 1, 478, true);

    TQRBand* detail = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 18;
    relValesU::Label(detail, QString(), 0, 1, 120)->OnPrint = [field](QString& v) {
        v = rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), field("DT_VALE")->AsDateTime());
    };
    auto* valor = relValesU::Label(detail, QString(), 124, 1, 100);
    valor->Alignment = taRightJustify;
    valor->OnPrint = [field](QString& v) { v = ValesRules::TotalText(field("VALOR")->AsFloat()); };
    relValesU::Label(detail, QString(), 240, 1, 478)->OnPrint = [field](QString& v) {
        v = field("MOTIVO")->AsString();
    };

    TQRBand* pageFooter = QuickRep1->AddBand(rbPageFooter, QStringLiteral("PageFooterBand1"));
    pageFooter->Height = 20;
    pageFooter->Frame.DrawTop = true;
    relValesU::Label(pageFooter, QString(), 0, 2, 500, false, 8)->OnPrint = [this](QString& v) {
        v = relProdutosRules::PrintedBy(UserName);
    };
}

TrelValesUnicoF::~TrelValesUnicoF()
{
    // The report holds a pointer to the query as its data set, so it goes first.
    delete QuickRep1;
    delete qryVale;
}

void TrelValesUnicoF::LoadLogo(const QString& fileName)
{
    // A blank name or a missing file leaves the image as it is.
    if (!fileName.isEmpty() && QFileInfo::exists(fileName)) QRImage1->LoadFromFile(fileName);
}

void TrelValesUnicoF::OpenVale(int seq)
{
    // Closing first lets the same object print one advance after another. The inner join means
    // that an advance whose employee record is gone opens with no row.
    qryVale->Close();
    qryVale->SQL.Clear();
    qryVale->SQL.Add(QStringLiteral(
        "SELECT V.SEQ_VALES, V.DT_VALE, V.DT_CAIXA, V.VALOR, V.MOTIVO, F.NM_FUNCIONARIO, F.CPF FROM VALES V "
        "JOIN FUNCIONARIO F ON F.COD_FUNCIONARIO = V.COD_FUNCIONARIO WHERE V.SEQ_VALES = :pSeq"));
    qryVale->ParamByName(QStringLiteral("pSeq")).SetAsInteger(seq);
    qryVale->Open();
}

bool TrelValesUnicoF::Prepare() { return QuickRep1->Prepare(); }
bool TrelValesUnicoF::ShowPreview() { return QuickRep1->Preview(); }
