/*
 * Prints an order's progress sheet: Data supplies the single-value fields, and qryOS, wrapped by
 * rows_, drives the item bands one row at a time. The constructor only builds the layout and the
 * statement; Load fills Data, the instalments and the query, and must come before the preview. One
 * Load overload reads the instalments from a dataset and passes them to the other, which does the
 * real work. The registered screen uses the latter with the lines left in the shared request.
 */
#include "services/orders/relAndamentoOSU.h"

#include "core/principalU.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/report/QRDataSet.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/Dialogs.h"
#include "services/orders/OSTelas.h"

namespace B = relOSBands;
namespace RS = relOSRules;

// The header only declares this type, so the destructor must stay in this file, where the type is
// complete, for unique_ptr to delete it.
struct TrelAndamentoOSF::TRows : TQRDataSetRows {
    using TQRDataSetRows::TQRDataSetRows;
};

TrelAndamentoOSF::TrelAndamentoOSF(TDatabase* db) : db_(PeopleCommon::DatabaseOr(db))
{
    qryOS = new TQuery(db_);
    qryOS->SQL.Add(QStringLiteral(
        "select ositem.nr_ositem, ositem.tipo_servico, ositem.descricao, ositem.tipo_cobranca, ositem.quantidade, "
        "ositem.vl_unit, ositem.vl_bruto, ositem.desconto, ositem.valor"));
    // The left join gives an order without items one row with null item columns; an order that
    // doesn't exist gives no row.
    qryOS->SQL.Add(QStringLiteral("from os left join ositem on (os.nr_os = ositem.nr_os)"));
    qryOS->SQL.Add(QStringLiteral("where os.nr_os=:pOS"));
    // Grouping by kind needs the rows of one tipo_servico next to each other; nr_ositem then fixes
    // their order within the kind.
    qryOS->SQL.Add(QStringLiteral("order by ositem.tipo_servico, ositem.nr_ositem"));
    rows_ = std::make_unique<TRows>(qryOS);

    QuickRep1 = new TQuickRep(QStringLiteral("relAndamentoOSF"));
    QuickRep1->ReportTitle = QStringLiteral("OS");
    QuickRep1->PaperSize = A4;
    QuickRep1->SetRowSource(rows_.get());
    const B::TSheetData* d = &Data;
    QRImage1 = B::PageHeader(QuickRep1, d);

    TQRBand* title = QuickRep1->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    title->Height = 26;
    B::Value(
        title, 0, 4, 718, [d] { return QStringLiteral("ORDEM DE SERVIÇO Nº:") + d->Row_("NR_OS"); }, true, 11)
        ->Alignment = taCenter;
    TQRBand* b = B::Customer(title, d, true, false);
    b = B::EquipmentBlock(b, d, RS::TSheet::Progress);
    b = B::Heading(b, B::AccessoriesHeading(d, RS::TSheet::Progress), [d] { return d->Row_("ACESSORIOS"); });
    B::Heading(b, B::Fixed(QStringLiteral("DEFEITO INFORMADO")), [d] { return d->Row_("DEFEITO_INFORMADO"); });

    // ItemGroups gets the address of groupSum_, and the footer prints what it holds at that
    // moment. It is a member because it's used long after the constructor has returned.
    TQRBand* footer = B::ItemGroups(QuickRep1, qryOS, &groupSum_);
    footer->Height = 96;
    B::Text(footer, 380, 3, 120, QStringLiteral("TOTAL LÍQUIDO:"), true);
    B::Value(
        footer, 498, 3, 220, [this] { return QStringLiteral("TOTAL: ") + RS::Money(groupSum_); }, true)
        ->Alignment = taRightJustify;
    const struct {
        const char* caption;
        const char* field;
    } totals[] = {{"TOTAL BRUTO:", "TOTAL_BRUTO"}, {"TOTAL DESCONTO:", "TOTAL_DESCONTO"}, {"TOTAL GERAL:", "TOTAL"}};
    double top = 21;
    for (const auto& t : totals) {
        B::Text(footer, 440, top, 160, QString::fromUtf8(t.caption), true)->Alignment = taRightJustify;
        // Captured by value below: the lambda runs at print time, when the loop variable and the
        // totals array no longer exist. The three lines land at 21, 39 and 57, above the place and
        // date at 76.
        const QString column = QLatin1String(t.field);
        B::Value(footer, 608, top, 110, [d, column] { return RS::Money(d->Row.value(column).toDouble()); })->Alignment =
            taRightJustify;
        top += 18;
    }
    B::Value(footer, 0, 76, 718, [d] { return RS::PlaceAndDate(d->Company_("CIDADE"), d->Now); });

    TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    summary->Height = 4;
    // ReprintMode and Instalments are read when the paragraph prints, so both can still be set
    // after construction.
    b = B::Paragraph(summary, [this, d] {
        return ReprintMode ? RS::ProgressMemo(d->Row_("OBSERVACOES"), Instalments) : d->Row_("OBSERVACOES");
    });
    TQRBand* warranty = B::Next(b, 40);
    B::Value(
        warranty, 0, 2, 80, [d] { return d->Row_("GARANTIA").isEmpty() ? QString() : QStringLiteral("GARANTIA"); },
        true);
    B::Value(warranty, 84, 2, 634,
             [d] { return d->Row_("GARANTIA") + QStringLiteral(" ") + d->Row_("UNIDADE_GARANTIA"); });
    auto* obs = warranty->Add<TQRMemo>(QString());
    obs->SetBounds(0, 20, 718, 16);
    obs->Font.Size = 9;
    obs->WordWrap = true;
    obs->AutoStretch = true;
    obs->OnPrint = [d](QString& v) { v = d->Row_("OBS_GARANTIA"); };
    // The company's name goes with the employee's signature only when the order has an employee
    // code; otherwise that name stays blank.
    b = B::Signatures(
        warranty, [d] { return d->Row_("NOME_RAZAO"); }, [] { return QStringLiteral("FUNCIONÁRIO RESPONSÁVEL"); },
        [d] { return d->Row_("COD_FUNCIONARIO").isEmpty() ? QString() : d->Company_("RAZAO_SOCIAL"); });
    TQRBand* authorisation = B::Next(b, 24);
    B::Text(authorisation, 0, 4, 718, QStringLiteral("Declaro que autorizo a realização do serviço orçado acima."));
}

TrelAndamentoOSF::~TrelAndamentoOSF()
{
    // Torn down from user to source: the report points at rows_, and rows_ at qryOS. Left to the
    // automatic member cleanup, rows_ would outlive the query it was built on.
    delete QuickRep1;
    rows_.reset();
    delete qryOS;
}

bool TrelAndamentoOSF::Load(int nrOs, TDataSet* receber, const QVariantMap& company, rtl::TDateTime now)
{
    QList<relOSRules::TInstalmentLine> lines;
    // With no dataset, or a closed one, the sheet loads with an empty instalment list.
    if (receber && receber->Active()) {
        // Rewinding makes the list start at the first instalment wherever the cursor stood.
        // Afterwards the dataset is left on its first row, not on the one the caller had selected.
        receber->First();
        lines = B::InstalmentLines(*receber);
        receber->First();
    }
    return Load(nrOs, lines, company, now);
}

bool TrelAndamentoOSF::Load(int nrOs, const QList<relOSRules::TInstalmentLine>& instalments, const QVariantMap& company,
                            rtl::TDateTime now)
{
    Data.Company = company.isEmpty() ? B::SessionCompany() : company;
    Data.Now = now != 0 ? now : rtl::Now();
    Data.Row = B::OpeningRow(*db_, nrOs);
    B::LoadLogo(QRImage1, Data.Company);
    Instalments = instalments;
    groupSum_ = 0;
    // Closed first so that Open runs the statement again with the new order number; the same
    // object can thus load one order after another.
    qryOS->Close();
    qryOS->ParamByName(QStringLiteral("pOS")).SetAsInteger(nrOs);
    qryOS->Open();
    // The answer depends on the order's own row, not on the items, so an order without items still
    // counts as found.
    return !Data.Row.isEmpty();
}

namespace relAndamentoOSU {

void RegisterScreens()
{
    PrincipalScreens::Register(pesqOSScreens::kAndamento, [](TprincipalF&) {
        const pesqOSScreens::TPedido& p = pesqOSScreens::Pedido();
        const int order = p.Ordem;
        if (order <= 0) return;
        TrelAndamentoOSF sheet;
        // Without this the memo would print the remarks alone and leave out the instalments passed
        // to Load.
        sheet.ReprintMode = true;
        if (!sheet.Load(order, p.Parcelas) || !sheet.QuickRep1->Preview())
            MessageDlg(QStringLiteral("Não foi possível imprimir a O.S. %1.").arg(order), mtError, {mbOK});
    });
}

} // namespace relAndamentoOSU
