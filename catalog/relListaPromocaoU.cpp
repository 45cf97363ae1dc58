/*
 * Lays out and prints the list of current offers on portrait A4. The constructor prepares the SQL
 * and the bands but reads nothing; OpenRows runs the query, and ShowPreview then prints one detail
 * line per row. The print handler and the query callback look fields up by name, so the column
 * names in the SQL and here must agree.
 */
#include "catalog/relListaPromocaoU.h"

#include "catalog/cadPromocaoRules.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"

TrelListaPromocaoF::TrelListaPromocaoF(TDatabase& db, rtl::TDateTime today)
{
    qryPromocao = new TQuery(&db);
    for (const QString& line : cadPromocaoRules::ListLines(cadPromocaoRules::TFilter::All, true))
        qryPromocao->SQL.Add(line);
    // The time of day is dropped, so a run at 15:30 passes the same pHoje as one at midnight.
    qryPromocao->ParamByName(QStringLiteral("pHoje")).SetAsDateTime(rtl::DateOf(today));
    // Formats are set after each opening because the fields have to exist before they can be given
    // one.
    qryPromocao->AfterOpen = [](TDataSet* ds) {
        ds->FieldByName(QStringLiteral("PROMOCAO_FIM"))->DisplayFormat = QStringLiteral("dd/mm/yyyy");
        ds->FieldByName(QStringLiteral("PROMOCAO_VALOR"))->DisplayFormat = QStringLiteral("###,###,##0.00");
    };

    QuickRep1 = new TQuickRep(QStringLiteral("relListaPromocaoF"));
    QuickRep1->ReportTitle = QStringLiteral("Ofertas");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    QuickRep1->PrintIfEmpty = true;
    QuickRep1->SetDataSet(qryPromocao);

    TQRBand* title = QuickRep1->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    title->Height = 40;
    lblTitulo = title->Add<TQRLabel>(QStringLiteral("lblTitulo"), QStringLiteral("ATENÇÃO PARA AS OFERTAS DE HOJE"));
    lblTitulo->SetBounds(0, 4, 718, 28);
    lblTitulo->Alignment = taCenter;
    lblTitulo->Font.Bold = true;
    lblTitulo->Font.Size = 16;

    TQRBand* header = QuickRep1->AddBand(rbColumnHeader, QStringLiteral("ColumnHeaderBand1"));
    header->Height = 22;
    header->Frame.DrawBottom = true;
    // The left and width values repeat those of the detail fields below; change both together or
    // headings and data no longer line up. The last column ends at 598 + 120 = 718, the title's
    // width.
    const struct {
        const char* caption;
        double left, width;
        TQRAlignment alignment;
    } columns[] = {{"Produto", 0, 460, taLeftJustify},
                   {"Promoção até", 470, 120, taLeftJustify},
                   {"Vlr.Promoção", 598, 120, taRightJustify}};
    for (const auto& c : columns) {
        // The captions are narrow literals with accented letters, so they are converted explicitly
        // from UTF-8.
        auto* l = header->Add<TQRLabel>(QString(), QString::fromUtf8(c.caption));
        l->SetBounds(c.left, 2, c.width, 18);
        l->Font.Bold = true;
        l->Alignment = c.alignment;
    }

    DetailBand1 = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    DetailBand1->Height = 20;
    auto* name = DetailBand1->Add<TQRLabel>(QStringLiteral("lblProduto"), QString());
    name->SetBounds(0, 1, 460, 18);
    // The number is the report's record position, not a stored code: the third row prints as "3 -
    // " and the product name.
    name->OnPrint = [this](QString& v) {
        v = QString::number(QuickRep1->RecordNumber()) + QStringLiteral(" - ") +
            qryPromocao->FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString();
    };
    auto* last = DetailBand1->Add<TQRDBText>(QStringLiteral("txtFim"));
    last->DataField = QStringLiteral("PROMOCAO_FIM");
    last->SetBounds(470, 1, 120, 18);
    auto* price = DetailBand1->Add<TQRDBText>(QStringLiteral("txtValor"));
    price->DataField = QStringLiteral("PROMOCAO_VALOR");
    price->SetBounds(598, 1, 120, 18);
    price->Alignment = taRightJustify;
}

TrelListaPromocaoF::~TrelListaPromocaoF()
{
    // The report refers to the query, so it is deleted before it.
    delete QuickRep1;
    delete qryPromocao;
}

void TrelListaPromocaoF::OpenRows()
{
    // Closing first makes a repeated call run the query again instead of keeping the rows already
    // read.
    qryPromocao->Close();
    qryPromocao->Open();
}

bool TrelListaPromocaoF::ShowPreview() { return QuickRep1->Preview(); }
