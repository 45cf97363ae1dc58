/*
 * Prints an order's closing document, with items and group totals driven by qryOS and the order's
 * totals, instalments and warranty after them. The constructor lays out the bands; Load reads the
 * order row first, because its NOTA_FISCAL decides whether receivables are looked up, and then
 * opens the items. Printing only makes sense after Load. The registered screen serves two callers:
 * one leaves a number in PendingOrder(), the other relies on the order in the shared request.
 */
#include "services/orders/relEncerramentoOSU.h"

#include "core/principalU.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/report/QRDataSet.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Dialogs.h"
#include "services/orders/OSTelas.h"

namespace B = relOSBands;
namespace RS = relOSRules;

struct TrelEncerramentoOSF::TRows : TQRDataSetRows {
    using TQRDataSetRows::TQRDataSetRows;
};

TrelEncerramentoOSF::TrelEncerramentoOSF(TDatabase* db) : db_(PeopleCommon::DatabaseOr(db))
{
    qryOS = new TQuery(db_);
    qryOS->SQL.Add(QStringLiteral(
        "select ositem.nr_ositem, ositem.cod_funcionario, ositem.vl_bruto, ositem.tipo_servico, ositem.descricao, "
        "ositem.tipo_cobranca, ositem.quantidade, ositem.vl_unit, ositem.valor"));
    // Starting from os keeps an order without items at one row, its item columns null.
    qryOS->SQL.Add(QStringLiteral("from os left join ositem on (os.nr_os = ositem.nr_os)"));
    qryOS->SQL.Add(QStringLiteral("where os.nr_os=:pOS"));
    qryOS->SQL.Add(QStringLiteral("order by ositem.tipo_servico, ositem.nr_ositem"));
    rows_ = std::make_unique<TRows>(qryOS);

    QuickRep1 = new TQuickRep(QStringLiteral("relEncerramentoOSF"));
    QuickRep1->ReportTitle = QStringLiteral("OS");
    QuickRep1->PaperSize = A4;
    // The report keeps a plain pointer, while rows_ stays owned by this object.
    QuickRep1->SetRowSource(rows_.get());
    const B::TSheetData* d = &Data;

    QRImage1 = B::PageHeader(QuickRep1, d);

    TQRBand* title = QuickRep1->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    title->Height = 26;
    B::Value(
        title, 0, 4, 718,
        [d] {
            return QStringLiteral("ORDEM DE SERVIÇO Nº:") + d->Row_("NR_OS") + QStringLiteral(" / NF:") + d->Row_("NF");
        },
        true, 11)
        ->Alignment = taCenter;
    TQRBand* b = B::Customer(title, d, false, false, true);
    b = B::EquipmentBlock(b, d, RS::TSheet::Closing);
    b = B::Heading(b, B::AccessoriesHeading(d, RS::TSheet::Closing), [d] { return d->Row_("ACESSORIOS"); });
    b = B::Heading(b, B::Fixed(QStringLiteral("DEFEITO INFORMADO")), [d] { return d->Row_("DEFEITO_INFORMADO"); });
    B::Heading(b, B::Fixed(QStringLiteral("LAUDO FINAL")), [d] { return d->Row_("LAUDO_FINAL"); });

    // The footer belongs to a group and shows the running groupSum_; the totals of the whole order
    // wait for the summary band.
    TQRBand* footer = B::ItemGroups(QuickRep1, qryOS, &groupSum_);
    footer->Height = 22;
    B::Value(
        footer, 498, 3, 220, [this] { return QStringLiteral("TOTAL: ") + RS::Money(groupSum_); }, true)
        ->Alignment = taRightJustify;

    TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    summary->Height = 62;
    const struct {
        const char* caption;
        const char* field;
    } totals[] = {{"TOTAL BRUTO:", "TOTAL_BRUTO"}, {"TOTAL DESCONTO:", "TOTAL_DESCONTO"}, {"TOTAL GERAL:", "TOTAL"}};
    double top = 4;
    // The lines fall at 4, 22 and 40, inside the band's height of 62; a fourth at 58 would not fit
    // without raising it.
    for (const auto& t : totals) {
        B::Text(summary, 440, top, 160, QString::fromUtf8(t.caption), true)->Alignment = taRightJustify;
        const QString column = QLatin1String(t.field);
        B::Value(summary, 608, top, 110, [d, column] {
            return RS::Money(d->Row.value(column).toDouble());
        })->Alignment = taRightJustify;
        top += 18;
    }
    b = B::Paragraph(summary, [d] { return d->Row_("OBSERVACOES"); });
    b = B::Paragraph(b, [this] { return RS::InstalmentParagraph(Instalments); });
    TQRBand* warranty = B::Next(b, 40);
    B::Value(
        warranty, 0, 2, 80, [d] { return d->Row_("GARANTIA").isEmpty() ? QString() : QStringLiteral("Garantia:"); },
        true);
    // A GARANTIA of 90 with the unit "DIAS" prints "90 DIAS". When GARANTIA is empty the caption
    // and this value are both blank, so a unit never prints alone.
    B::Value(warranty, 84, 2, 634, [d] {
        return d->Row_("GARANTIA").isEmpty() ? QString()
                                             : d->Row_("GARANTIA") + QStringLiteral(" ") + d->Row_("UNIDADE_GARANTIA");
    });
    auto* obs = warranty->Add<TQRMemo>(QString());
    obs->SetBounds(0, 20, 718, 16);
    obs->Font.Size = 9;
    obs->WordWrap = true;
    obs->AutoStretch = true;
    obs->OnPrint = [d](QString& v) { v = d->Row_("OBS_GARANTIA"); };
    TQRBand* declaration = B::Next(warranty, 40);
    B::Text(declaration, 0, 4, 718,
            QStringLiteral("Declaro estar recebendo o equipamento devidamente equipado com todos os acessórios, e"));
    B::Text(declaration, 0, 20, 718,
            QStringLiteral("responsabilizo-me expressamente pelo pgto. de acordo com as condições acima mencionadas."));
    b = B::PlaceAndDate(declaration, d);
    TQRBand* signatures = B::Signatures(
        b, [] { return QStringLiteral("CLIENTE"); }, [] { return QStringLiteral("FUNCIONÁRIO RESPONSÁVEL"); },
        [d] { return d->Row_("NM_FUNCIONARIO"); });
    // The customer's signature is captioned with a fixed word here, so the name is added
    // separately, centred over the left 318 units.
    B::Value(signatures, 0, 50, 318, [d] { return d->Row_("NOME_RAZAO"); })->Alignment = taCenter;
}

TrelEncerramentoOSF::~TrelEncerramentoOSF()
{
    // The report goes before the row source it reads, and the row source before its query.
    delete QuickRep1;
    rows_.reset();
    delete qryOS;
}

bool TrelEncerramentoOSF::Load(int nrOs, const QVariantMap& company, rtl::TDateTime now)
{
    Data.Company = company.isEmpty() ? B::SessionCompany() : company;
    Data.Now = now != 0 ? now : rtl::Now();
    Data.Row = B::OpeningRow(*db_, nrOs);
    B::LoadLogo(QRImage1, Data.Company);
    // Needed when the object is loaded again: an order without a NOTA_FISCAL skips the query below
    // and would otherwise print the previous order's instalments.
    Instalments.clear();
    groupSum_ = 0;
    // A missing row, a null or a non-numeric value all convert to 0, which means no receivables to
    // read.
    const int nota = Data.Row.value(QStringLiteral("NOTA_FISCAL")).toInt();
    if (nota > 0) {
        TQuery q(db_);
        q.SQL.Add(QStringLiteral(
            "select dt_vencimento, vl_parcela, bo_recebida, vl_rec_dinheiro, vl_rec_cheque, vl_rec_banco, "
            "vl_troco_dinheiro, vl_troco_cheque, vl_troco_banco from receber"));
        // Instalments due on the same day are put in order by parcela.
        q.SQL.Add(QStringLiteral("where nota_fiscal=:pNota order by nota_fiscal, dt_vencimento, parcela"));
        q.ParamByName(QStringLiteral("pNota")).SetAsInteger(nota);
        q.Open();
        // The lines are taken into a list now because q is destroyed at the end of this block,
        // well before the paragraph prints.
        Instalments = B::InstalmentLines(q);
    }
    qryOS->Close();
    qryOS->ParamByName(QStringLiteral("pOS")).SetAsInteger(nrOs);
    qryOS->Open();
    return !Data.Row.isEmpty();
}

namespace relEncerramentoOSU {

void RegisterScreens()
{
    PrincipalScreens::Register(pesqOSScreens::kEncerramento, [](TprincipalF&) {
        const int pending = PendingOrder();
        // Cleared before anything can return, so a pending number serves one opening only, even if
        // printing fails. With 57 pending and 40 in the request, the first opening prints 57 and
        // the next prints 40.
        PendingOrder() = 0;
        const int order = pending > 0 ? pending : pesqOSScreens::Pedido().Ordem;
        if (order <= 0) return;
        TrelEncerramentoOSF doc;
        doc.ReprintMode = pending <= 0;
        // A missing order stops at Load, so no empty document is previewed.
        if (!doc.Load(order) || !doc.QuickRep1->Preview())
            MessageDlg(QStringLiteral("Não foi possível imprimir o encerramento da O.S. %1.").arg(order), mtError,
                       {mbOK});
    });
}

} // namespace relEncerramentoOSU
