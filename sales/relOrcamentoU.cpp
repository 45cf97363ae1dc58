/*
 * Lays out the proposal letter once and fills it at print time from two maps, the quote's and the
 * company's values by column name, and from the item query behind the detail band. LoadFrom copies
 * datasets into such maps and hands them to Load, which keeps them, loads the letterhead picture
 * and reopens the query for the quote. One of the two must run before Preview or ExportToPDF, and
 * either can run again for another quote. A column missing from a map prints as empty text, or as
 * zero where it is money.
 */
#include "sales/relOrcamentoU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QRDataSet.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"
#include "sales/OrcamentoRules.h"

#include <QFileInfo>
#include <QImage>

namespace {

// A null value converts to 0 and so prints as zero with two decimals, not as a blank.
QString LetterMoney(const QVariant& v) { return rtl::FormatFloat(QStringLiteral("###,###,##0.00"), v.toDouble()); }

// Takes a day either as a number or as a date-time and gives the day number. A null gives 0, so a
// caller that wants a blank has to test for null first, as LetterDate does.
rtl::TDateTime LetterDay(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return 0;
    return v.typeId() == QMetaType::Double ? v.toDouble() : rtl::QDateTimeToDateTime(v.toDateTime());
}

QString LetterDate(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QString();
    return rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), LetterDay(v));
}

// The label starts empty: the caller sets Caption for a fixed text, or OnPrint for one that
// depends on the loaded quote.
TQRLabel* LetterText(TQRBand* band, double left, double top, double width, bool bold = false, double size = 9)
{
    auto* l = band->Add<TQRLabel>(QString(), QString());
    l->SetBounds(left, top, width, 16);
    l->Font.Bold = bold;
    l->Font.Size = size;
    return l;
}

} // namespace

// Completes the nested type behind rows_. It has to stand above the constructor and destructor,
// which make and destroy the object and need its full definition.
struct TrelOrcamentoF::TRows : TQRDataSetRows {
    using TQRDataSetRows::TQRDataSetRows;
};

// Without a db the global dadosF must already exist. The query is just composed here; Load gives
// it its parameter and opens it.
TrelOrcamentoF::TrelOrcamentoF(TDatabase* db) : db_(db ? db : dadosF->Dados)
{
    qryRelatorio = new TQuery(db_);
    qryRelatorio->SQL.Add(QStringLiteral("select * from ORCAMENTO_ITEM"));
    qryRelatorio->SQL.Add(
        QStringLiteral("LEFT JOIN FOTOSPRODUTO ON (ORCAMENTO_ITEM.COD_PRODUTO=FOTOSPRODUTO.COD_PRODUTO)"));
    // Takes the photo numbered 1, so a product with several photos does not repeat its item. The
    // null test keeps items for which the left join found no photo.
    qryRelatorio->SQL.Add(QStringLiteral("WHERE (seq_produto=1 or seq_produto is null)"));
    qryRelatorio->SQL.Add(QStringLiteral("and orcamento_item.cod_orcamento=:pOrcamento"));
    // In SQL a null status does not pass this comparison either, so an item needs a status other
    // than RECUSADA to print.
    qryRelatorio->SQL.Add(QStringLiteral("and orcamento_item.status_proposta_recebida<>'RECUSADA'"));
    qryRelatorio->SQL.Add(QStringLiteral("order by orcamento_item.data_proposta,orcamento_item.cod_orcamento_item"));
    // The adapter wraps the same query that the detail handlers read directly, so both see the
    // item being printed.
    rows_ = std::make_unique<TRows>(qryRelatorio);

    QuickRep1 = new TQuickRep(QStringLiteral("relOrcamentoF"));
    QuickRep1->ReportTitle = QStringLiteral("Proposta");
    QuickRep1->PaperSize = A4;
    QuickRep1->SetRowSource(rows_.get());

    TQRBand* title = QuickRep1->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    title->Height = 400;
    QRImage1 = title->Add<TQRImage>(QStringLiteral("QRImage1"));
    QRImage1->SetBounds(7, 0, 704, 181);
    QRImage1->Center = true;
    // Each handler keeps its own copy of the text function, because it runs long after the
    // constructor has returned.
    auto centred = [&](double top, std::function<QString()> text, bool bold = false, double size = 9) {
        TQRLabel* l = LetterText(title, 0, top, 718, bold, size);
        l->Alignment = taCenter;
        l->OnPrint = [text](QString& v) { v = text(); };
    };
    // Both lookups capture this and read the maps when called, so handlers set up here see the
    // values of a later Load.
    auto c = [this](const char* f) { return company_.value(QLatin1String(f)).toString(); };
    auto q = [this](const char* f) { return quote_.value(QLatin1String(f)); };
    centred(186, [c] {
        return c("ENDERECO") + QStringLiteral(" n º") + c("NR") + QStringLiteral(", ") + c("BAIRRO") +
               QStringLiteral(" - ") + c("CIDADE") + QStringLiteral(" - ") + c("ESTADO") + QStringLiteral(" -  ") +
               OrcamentoRules::CepText(c("CEP"));
    });
    centred(202, [c] { return QStringLiteral("Fones : ") + c("TELEFONE") + QStringLiteral("  ") + c("CELULAR"); });
    centred(218, [c] { return QStringLiteral("e-mail: ") + c("EMAIL").toLower(); });
    LetterText(title, 0, 246, 30, true)->Caption = QStringLiteral("À");
    LetterText(title, 30, 246, 680)->OnPrint = [q](QString& v) { v = q("NOME_RAZAO").toString(); };
    LetterText(title, 0, 262, 30, true)->Caption = QStringLiteral("A/C:");
    LetterText(title, 30, 262, 680)->OnPrint = [q](QString& v) { v = q("AOS_CUIDADOS").toString(); };
    LetterText(title, 0, 278, 400)->OnPrint = [q](QString& v) {
        // A home number that is blank after trimming gives way to the mobile one.
        const QString home = q("TELEFONE_RESIDENCIAL").toString().trimmed();
        v = QStringLiteral("Fone: ") + (home.isEmpty() ? q("CELULAR").toString() : home);
    };
    centred(
        306, [q] { return QStringLiteral("PROPOSTA VÁLIDA ATÉ DIA ") + LetterDate(q("VALIDADE_ORCAMENTO")); }, true,
        11);
    // The photo and the fields of the detail band are placed to match these columns, so a change
    // of position or width is needed in both.
    const struct {
        const char* caption;
        double left, width;
    } heads[] = {
        {"FOTO", 0, 110}, {"QTDE", 112, 50}, {"DESCRIÇÃO", 164, 340}, {"VLR. UNIT", 506, 100}, {"VLR.TOTAL", 608, 110}};
    for (const auto& h : heads) {
        TQRLabel* l = LetterText(title, h.left, 340, h.width, true);
        l->Caption = QString::fromUtf8(h.caption);
        l->Alignment = taCenter;
        l->Frame.DrawTop = true;
        l->Frame.DrawBottom = true;
        l->Frame.DrawRight = true;
    }

    DetailBand1 = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    DetailBand1->Height = 122;
    auto* photo = DetailBand1->Add<TQRDBImage>(QStringLiteral("QRDBImage1"));
    photo->DataField = QStringLiteral("FOTO");
    photo->Source = rows_.get();
    photo->SetBounds(3, 9, 104, 104);
    photo->Stretch = true;
    // Returns the text so that the caller can add a handler, which then receives or replaces the
    // column's own text.
    auto field = [this](const char* name, double left, double width, TQRAlignment alignment) {
        auto* t = DetailBand1->Add<TQRDBText>(QString());
        t->DataField = QLatin1String(name);
        t->Source = rows_.get();
        t->SetBounds(left, 7, width, 16);
        t->Font.Size = 9;
        t->Alignment = alignment;
        return t;
    };
    field("QTDE", 112, 50, taCenter)->OnPrint = [this](QString& v) {
        // At least two digits: 3 prints as 03 and 120 as 120.
        v = rtl::FormatFloat(QStringLiteral("00"), qryRelatorio->FieldByName(QStringLiteral("QTDE"))->AsFloat());
    };
    field("DESCRICAO", 164, 340, taLeftJustify)->OnPrint = [this](QString& v) {
        // Here v already holds the description, so the prefix goes before it. It marks goods that
        // the customer hands over as part of the deal.
        if (qryRelatorio->FieldByName(QStringLiteral("TIPO_PROPOSTA"))->AsString() == QLatin1String("RECEBIDA"))
            v = QStringLiteral("RECEBENDO DO CLIENTE: ") + v;
    };
    field("VL_UNIT", 506, 100, taRightJustify)->OnPrint = [this](QString& v) {
        v = LetterMoney(qryRelatorio->FieldByName(QStringLiteral("VL_UNIT"))->Value());
    };
    field("VL_BRUTO", 608, 110, taRightJustify)->OnPrint = [this](QString& v) {
        v = LetterMoney(qryRelatorio->FieldByName(QStringLiteral("VL_BRUTO"))->Value());
    };
    // Lines without a photo print compactly.
    DetailBand1->BeforePrint = [this, photo](bool&) {
        // Both joined tables have a COD_PRODUTO, and the suffixed name is the photo table's. It is
        // null when the join found no photo row.
        const bool hasPhoto = !qryRelatorio->FieldByName(QStringLiteral("COD_PRODUTO_1"))->IsNull();
        photo->Enabled = hasPhoto;
        // Both cases set the height and the photo's state, because the one band serves every item
        // and would keep the previous item's settings. The photo ends at 9 + 104 = 113, within
        // 122; the texts end at 7 + 16 = 23, within 30.
        DetailBand1->Height = hasPhoto ? 122 : 30;
    };

    TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    summary->Height = 150;
    summary->Frame.DrawTop = true;
    auto* remarks = summary->Add<TQRMemo>(QStringLiteral("QRMemo1"));
    remarks->SetBounds(0, 8, 440, 34);
    remarks->Font.Size = 9;
    // The remarks are set when the report starts, since no quote is loaded yet during
    // construction. Each line break in the text begins a new memo line.
    QuickRep1->BeforePrint = [this, remarks](bool&) {
        remarks->Lines = quote_.value(QStringLiteral("OBSERVACAO")).toString().split(QLatin1Char('\n'));
    };
    LetterText(summary, 0, 56, 110, true)->Caption = QStringLiteral("Atenciosamente:");
    LetterText(summary, 110, 56, 330)->OnPrint = [q](QString& v) { v = q("ATENCIOSAMENTE").toString(); };
    // The date is that of the quote, not the day of printing; LetterDay accepts it as a number or
    // a date-time.
    LetterText(summary, 0, 90, 440)->OnPrint = [this, c, q](QString& v) {
        const QVariant date = q("DATA_ORCAMENTO");
        v = c("CIDADE") + QStringLiteral(", ") + OrcamentoRules::DateInWords(LetterDay(date)) + QStringLiteral(".");
    };
    const struct {
        const char* caption;
        const char* field;
    } totals[] = {{"TOTAL BRUTO:", "TOTAL_BRUTO"},
                  {"TOTAL DESCONTOS:", "TOTAL_DESCONTO"},
                  {"TOTAL RECEBIDO:", "TOTAL_OFERECIDO"},
                  {"TOTAL LÍQUIDO:", "VALOR_RECEBER"}};
    double top = 8;
    for (const auto& t : totals) {
        TQRLabel* caption = LetterText(summary, 470, top, 130, true);
        caption->Caption = QString::fromUtf8(t.caption);
        caption->Alignment = taRightJustify;
        TQRLabel* value = LetterText(summary, 608, top, 110);
        value->Alignment = taRightJustify;
        // The handler captures this string by value, so it does not depend on the local table.
        const QString fieldName = QLatin1String(t.field);
        value->OnPrint = [this, fieldName](QString& v) { v = LetterMoney(quote_.value(fieldName)); };
        // The four totals stand at 8, 26, 44 and 62; the last ends at 78, within the band's 150.
        top += 18;
    }
}

// The order follows the pointers: the report uses the rows, and the rows use the query.
TrelOrcamentoF::~TrelOrcamentoF()
{
    delete QuickRep1;
    rows_.reset();
    delete qryRelatorio;
}

// Copies just the current record of quote, so the caller must have it open and on the right row.
// When the company query is closed or empty, its map stays empty and the letterhead texts print
// without values.
void TrelOrcamentoF::LoadFrom(TDataSet& quote)
{
    QVariantMap q, c;
    for (const QString& name : quote.FieldNames()) q.insert(name, quote.FieldByName(name)->Value());
    if (dadosF && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty())
        for (const QString& name : dadosF->qryEmpresa->FieldNames())
            c.insert(name, dadosF->qryEmpresa->FieldByName(name)->Value());
    Load(q, c);
}

void TrelOrcamentoF::Load(const QVariantMap& quote, const QVariantMap& company)
{
    quote_ = quote;
    company_ = company;
    // The letterhead names a picture file; an absent file leaves the area empty.
    QRImage1->Clear();
    // Going through bytes and UTF-8 reads the path alike whether the column arrives as text or as
    // binary data.
    const QString logo =
        QString::fromUtf8(company_.value(QStringLiteral("LOGO_OS_PERSONALIZADA")).toByteArray()).trimmed();
    if (!logo.isEmpty()) {
        const QString local = win::MapPath(logo);
        if (QFileInfo::exists(local)) QRImage1->LoadFromFile(local);
    }
    // The query is closed before its parameter changes and opened again to fetch the new quote's
    // items. A quote without COD_ORCAMENTO asks for number 0.
    qryRelatorio->Close();
    qryRelatorio->ParamByName(QStringLiteral("pOrcamento"))
        .SetAsInteger(quote_.value(QStringLiteral("COD_ORCAMENTO")).toInt());
    qryRelatorio->Open();
}

bool TrelOrcamentoF::Preview() { return QuickRep1->Preview(); }

bool TrelOrcamentoF::ExportToPDF(const QString& path) { return QuickRep1->ExportToPDF(path); }

QString TrelOrcamentoF::ErrorText() const { return QuickRep1->ErrorText(); }
