/*
 * Builds the receipt in two stages: the constructor lays out the bands and gives them OnPrint
 * handlers, and Prepara later fills the rows and member texts those handlers read while printing.
 * Prepara therefore has to run before a preview or an export, or the receipt has neither rows nor
 * customer data. The detail band and its handlers share the in-memory rows, and the handlers read
 * the record being printed. Document and customer come from SaleDocument, deliveries from one
 * query per document, and company data from the global dadosF.
 */
#include "sales/relEntregaVendaitemU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaEntregasRules.h"
#include "sales/SaleBusinessFacts.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentNames.h"
#include "sales/SalePrintValues.h"

#include <QFileInfo>
#include <QMultiHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <tuple>

namespace {

namespace ER = CadVendaEntregasRules;

// Gives an empty string when the company query is absent or closed or lacks the column, so callers
// can join or test the result without checks of their own.
QString ReciboEmpresa(const char* column)
{
    if (!dadosF || !dadosF->qryEmpresa || !dadosF->qryEmpresa->Active()) return QString();
    TField* f = dadosF->qryEmpresa->FindField(QLatin1String(column));
    return f ? f->AsString().trimmed() : QString();
}

// Callers that pass an empty text set OnPrint on the returned label, which supplies the text at
// print time.
TQRLabel* ReciboLabel(TQRBand* band, const QString& text, double left, double top, double width, bool bold = false,
                      double size = 9)
{
    auto* l = band->Add<TQRLabel>(QString(), text);
    l->SetBounds(left, top, width, 16);
    l->Font.Bold = bold;
    l->Font.Size = size;
    return l;
}

// The order is a contract: Prepara pushes its values by position, while the detail band looks them
// up by these names. A column added here needs its value at the same place there.
QStringList RowFields()
{
    return {QStringLiteral("COD_VENDAITEM"),
            QStringLiteral("SERVICO"),
            QStringLiteral("UNIDADE"),
            QStringLiteral("ENTREGAPARC_CODIGO"),
            QStringLiteral("ENTREGAPARC_DTENTREGA"),
            QStringLiteral("ENTREGAPARC_QTDE"),
            QStringLiteral("ENTREGAPARC_LOCALENTREGA"),
            QStringLiteral("NM_FUNCIONARIO")};
}

// A delivery of a line (CAD_ENTREGAPARC) with the name of the employee who made it; the day as
// the engine's days, null when none.
struct TDelivery {
    // Variants keep "no value" apart from zero. A default-made delivery, all null with quantity 0,
    // stands for a line without deliveries.
    QVariant Codigo, Day, Local, Employee;
    double Qtde = 0;
};

// Reads the deliveries of the whole document at once and groups them by line code, so Prepara
// needs no query per line. The left join keeps a delivery that has no employee.
QMultiHash<int, TDelivery> Deliveries(TDatabase& db, int sale)
{
    QMultiHash<int, TDelivery> of;
    for (const QVariantList& r : data::CachedRows(
             db,
             QStringLiteral("select E.COD_VENDAITEM, E.ENTREGAPARC_CODIGO, E.ENTREGAPARC_DTENTREGA, "
                            "E.ENTREGAPARC_QTDE, E.ENTREGAPARC_LOCALENTREGA, F.NM_FUNCIONARIO from CAD_ENTREGAPARC E "
                            "left join FUNCIONARIO F on F.COD_FUNCIONARIO=E.COD_FUNCIONARIO where E.NOTA_FISCAL=?"),
             {sale})) {
        const auto value = [&r](int i) { return r.value(i).isNull() ? QVariant() : r.value(i); };
        QVariant day = value(2);
        if (day.typeId() == QMetaType::QDateTime) day = rtl::QDateTimeToDateTime(day.toDateTime());
        // The braces follow the member order of TDelivery, not that of the select: the quantity,
        // column 3 of the query, comes last.
        of.insert(r.value(0).toInt(), {value(1), day, value(4), value(5), r.value(3).toDouble()});
    }
    return of;
}

// Line points into the list of lines held by Prepara, so a TRowOf must not outlive that list.
struct TRowOf {
    const SaleDocument::TLine* Line;
    TDelivery Delivery;
};

} // namespace

// Without a db the global dadosF must already exist. PrintedAt is taken once here, so the date,
// the time and the signing line's month all come from one instant.
TrelEntregaVendaitemF::TrelEntregaVendaitemF(TDatabase* db) : PrintedAt(rtl::Now()), db_(db ? db : dadosF->Dados)
{
    // Made before the report because the row source and the detail texts keep its raw pointer.
    // Prepara changes the contents and never replaces the object, so those pointers stay good.
    rows_ = std::make_unique<TQRMemoryRows>(RowFields(), std::vector<QVariantList>{});
    QuickRep1 = new TQuickRep(QStringLiteral("relEntregaVendaitemF"));
    QuickRep1->ReportTitle = QStringLiteral("CONFIRMAÇÃO DE RECEBIMENTO DE MATERIAL");
    QuickRep1->PaperSize = A4;
    QuickRep1->SetRowSource(rows_.get());

    TQRBand* header = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    header->Height = 210;
    QRImage1 = header->Add<TQRImage>(QStringLiteral("QRImage1"));
    QRImage1->SetBounds(0, 0, 120, 50);
    QRImage1->Stretch = true;
    ReciboLabel(header, QStringLiteral("Sistema Mirav"), 130, 0, 200, true);
    ReciboLabel(header, QString(), 440, 0, 120)->OnPrint = [this](QString& v) {
        v = QStringLiteral("Data: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), PrintedAt);
    };
    ReciboLabel(header, QString(), 440, 16, 120)->OnPrint = [this](QString& v) {
        v = QStringLiteral("Hora: ") + rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), PrintedAt);
    };
    ReciboLabel(header, QString(), 580, 0, 120)->OnPrint = [this](QString& v) {
        v = QStringLiteral("Página: ") + QString::number(QuickRep1->PageNumber());
    };
    ReciboLabel(header, QStringLiteral("CONFIRMAÇÃO DE RECEBIMENTO DE MATERIAL"), 130, 30, 500, true, 12);
    // The table holds pointers to members rather than texts, because the texts are still empty
    // here and are filled by Prepara.
    const struct {
        const char* caption;
        QString TrelEntregaVendaitemF::*text;
        double left, top;
    } fields[] = {{"Cliente:", &TrelEntregaVendaitemF::Cliente, 0, 60},
                  {"Endereço:", &TrelEntregaVendaitemF::Endereco, 0, 78},
                  {"Telefone:", &TrelEntregaVendaitemF::Telefone, 0, 96},
                  {"Celular:", &TrelEntregaVendaitemF::Celular, 360, 96},
                  {"C.N.P.J.:", &TrelEntregaVendaitemF::CpfCnpj, 0, 114},
                  {"I.E.:", &TrelEntregaVendaitemF::IE, 360, 114},
                  {"Usuário:", &TrelEntregaVendaitemF::Usuario, 0, 132},
                  {"O.S.:", &TrelEntregaVendaitemF::OS, 360, 132},
                  {"Local de Entrega:", &TrelEntregaVendaitemF::LocalEntrega, 0, 150}};
    for (const auto& f : fields) {
        ReciboLabel(header, QString::fromUtf8(f.caption), f.left, f.top, 112, true);
        auto member = f.text;
        // The handler keeps its own copy of the member pointer, as the table is gone when it runs.
        // A right-hand text starts at 360 + 116 = 476 and, 240 wide, ends at 716.
        ReciboLabel(header, QString(), f.left + 116, f.top, f.left > 0 ? 240 : 590)->OnPrint =
            [this, member](QString& v) { v = this->*member; };
    }
    // The detail texts below repeat these left positions and widths, so a column moved here must
    // be moved there too.
    const struct {
        const char* caption;
        double left, width;
    } columns[] = {{"Materiais", 0, 300},
                   {"UND", 304, 50},
                   {"Dt.Entrega", 358, 110},
                   {"Entregue por", 472, 150},
                   {"Total Entregue", 626, 100}};
    for (const auto& c : columns) ReciboLabel(header, QString::fromUtf8(c.caption), c.left, 188, c.width, true);
    header->Frame.DrawBottom = true;

    TQRBand* detail = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 18;
    auto text = [this, detail](const QString& name, double left, double width) {
        auto* t = detail->Add<TQRDBText>(QString());
        t->DataField = name;
        t->Source = rows_.get();
        t->SetBounds(left, 1, width, 16);
        t->Font.Size = 9;
        return t;
    };
    text(QStringLiteral("SERVICO"), 0, 300);
    text(QStringLiteral("UNIDADE"), 304, 50);
    // The row holds a day number, which would print as a plain figure, so the handler formats it.
    // A line without deliveries has a null day and prints blank.
    text(QStringLiteral("ENTREGAPARC_DTENTREGA"), 358, 110)->OnPrint = [this](QString& v) {
        const QVariant day = rows_->Value(QStringLiteral("ENTREGAPARC_DTENTREGA"));
        v = day.isNull() ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), day.toDouble());
    };
    text(QStringLiteral("NM_FUNCIONARIO"), 472, 150);
    text(QStringLiteral("ENTREGAPARC_QTDE"), 626, 100)->OnPrint = [this](QString& v) {
        v = ER::ReceiptQuantity(rows_->Value(QStringLiteral("ENTREGAPARC_QTDE")).toDouble());
    };

    TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    summary->Height = 190;
    summary->Frame.DrawTop = true;
    // Kept in a member so that Prepara can switch the caption on or off. The amount beside it is a
    // separate label and prints either way.
    lblTotal = ReciboLabel(summary, QStringLiteral("Total:"), 540, 4, 80, true);
    ReciboLabel(summary, QString(), 626, 4, 100, true)->OnPrint = [this](QString& v) {
        v = ER::ReceiptQuantity(Total);
    };
    ReciboLabel(summary, QStringLiteral("Confirmo o recebimento dos materiais acima."), 0, 40, 500);
    ReciboLabel(summary, QStringLiteral("________________________________________"), 180, 90, 360);
    ReciboLabel(summary, QStringLiteral("NOME / ASSINATURA"), 280, 108, 200);
    ReciboLabel(summary, QString(), 0, 140, 500)->OnPrint = [this](QString& v) { v = LocalData; };
    ReciboLabel(summary, QString(), 0, 166, 500)->OnPrint = [this](QString& v) {
        v = QStringLiteral("Relatório Impresso por: ") + ImpressoPor;
    };
}

// The report goes first because its row source and detail texts still point at the rows.
TrelEntregaVendaitemF::~TrelEntregaVendaitemF()
{
    delete QuickRep1;
    rows_.reset();
}

int TrelEntregaVendaitemF::RowCount() const { return rows_->RecordCount(); }

void TrelEntregaVendaitemF::Prepara(int document, const QList<QVariant>& lines, bool lastOnly, bool totalLabel)
{
    lblTotal->Enabled = totalLabel;
    const std::optional<SaleDocument::TSaleDocument> doc = SaleDocument::Load(*db_, document);
    QSet<int> chosen;
    for (const QVariant& l : lines) chosen.insert(l.toInt());
    const QMultiHash<int, TDelivery> deliveries = Deliveries(*db_, document);
    std::vector<TRowOf> made;
    // A local list, since the rows made below point at its elements until they are copied into
    // rows_.
    const QList<SaleDocument::TLine> docLines = doc ? doc->Lines : QList<SaleDocument::TLine>{};
    for (const SaleDocument::TLine& l : docLines) {
        // A cancelled quantity that is present drops the line whatever its number, even when the
        // caller chose that line. An empty choice lets every other line through.
        if ((l.Qtdecancelada.isValid() && !l.Qtdecancelada.isNull()) ||
            (!chosen.isEmpty() && !chosen.contains(l.CodVendaitem)))
            continue;
        QList<TDelivery> of = deliveries.values(l.CodVendaitem);
        if (lastOnly && !of.isEmpty()) {
            // The last delivery is the one with the highest code, not the latest day: code 8 of 2
            // March wins over code 7 of 5 March.
            const auto last = std::max_element(of.begin(), of.end(), [](const TDelivery& x, const TDelivery& y) {
                return x.Codigo.toInt() < y.Codigo.toInt();
            });
            // The braces copy the delivery before the list that last points into is replaced.
            of = {*last};
        }
        // An empty delivery gives the line its one row, with quantity 0 and no day.
        if (of.isEmpty()) of = {TDelivery{}};
        for (const TDelivery& d : of) made.push_back({&l, d});
    }
    // By delivery day (a line of none first), line and delivery.
    std::stable_sort(made.begin(), made.end(), [](const TRowOf& x, const TRowOf& y) {
        // False sorts before true, so the leading flag puts lines without a day first. Days then
        // compare as numbers, and the line and delivery codes settle equal days, so the print
        // order does not depend on the hash's order.
        const auto key = [](const TRowOf& r) {
            return std::tuple(!r.Delivery.Day.isNull(), r.Delivery.Day.toDouble(), r.Line->CodVendaitem,
                              !r.Delivery.Codigo.isNull(), r.Delivery.Codigo.toInt());
        };
        return key(x) < key(y);
    });
    std::vector<QVariantList>& rows = rows_->Rows();
    rows.clear();
    Total = 0;
    LocalEntrega.clear();
    for (const TRowOf& r : made) {
        // The values must stay in the order of RowFields.
        rows.push_back({r.Line->CodVendaitem, r.Line->Servico, r.Line->Unidade, r.Delivery.Codigo, r.Delivery.Day,
                        r.Delivery.Qtde, r.Delivery.Local, r.Delivery.Employee});
        Total += r.Delivery.Qtde;
        const QString place = r.Delivery.Local.toString().trimmed();
        // The last place that is not blank in print order wins, normally that of the latest day:
        // "Depósito", "Obra" and a blank leave "Obra".
        if (!place.isEmpty()) LocalEntrega = place;
    }

    // A document or customer that is not found becomes an empty record, so the texts below come
    // out blank instead of keeping those of an earlier call.
    const SaleDocument::THeader h = doc ? doc->Header : SaleDocument::THeader{};
    const SaleDocument::TParty c = SaleDocument::Party(*db_, h.CodCliente).value_or(SaleDocument::TParty{});
    const QString nome = c.NomeRazao.trimmed();
    // A trimmed name of fewer than two characters, such as a lone dash, counts as missing and
    // gives way to Fantasia.
    Cliente = nome.size() < 2 ? c.Fantasia.trimmed() : nome;
    Endereco = c.EnderecoResidencial.trimmed();
    if (!c.NrResidencial.trimmed().isEmpty()) Endereco += QStringLiteral(", ") + c.NrResidencial.trimmed();
    if (!c.ReferenciaResidencial.trimmed().isEmpty())
        Endereco += QStringLiteral(", ") + c.ReferenciaResidencial.trimmed();
    // The district falls back when its first source is blank, the town just when its name is null.
    // A blank but non-null town name is kept and then left out by the loop.
    const QString district = !c.BairroNome.trimmed().isEmpty() ? c.BairroNome.trimmed() : c.BairroResidencial.trimmed();
    // The registered town, else the one typed when the customer has none.
    const QString town = (c.NomeMunicipio.isNull() ? c.CidadeResidencial : c.NomeMunicipio).trimmed();
    for (const QString& part : {district, town, c.UfResidencial.trimmed(), c.CepResidencial.trimmed()})
        if (!part.isEmpty()) Endereco += QStringLiteral(" - ") + part;
    Telefone = c.TelefoneResidencial.trimmed();
    Celular = c.Celular.trimmed();
    const QString number = c.CpfCnpj.trimmed();
    // Exactly "FÍSICA" selects the CPF format; any other customer type, a blank one included, gets
    // the CNPJ format.
    CpfCnpj =
        c.TipoCliente.trimmed() == QStringLiteral("FÍSICA") ? rvd::FormatarCPF(number) : rvd::FormatarCNPJ(number);
    // Drops whatever the formatter made of a blank number, so nothing prints after the caption.
    if (number.isEmpty()) CpfCnpj.clear();
    IE = c.RgIe.trimmed();
    const QString business = ReciboEmpresa("EMPRESA_RAMOATIVIDADE");
    // The line of business decides between the signed-in user and the user recorded on the
    // document. Without dadosF it is the document's user.
    Usuario = SaleBusiness::FatosDoRamo(business).PrintsSignedInUser && dadosF
                  ? dadosF->UserLogin
                  : SaleDocument::UserLogin(*db_, h.UsuarioCodigo).trimmed();
    OS = SalePrintValues::Text(h.Nf);
    ImpressoPor = dadosF ? dadosF->UserLogin : QString();
    int y, m, d;
    rtl::DecodeDate(PrintedAt, y, m, d);
    const QString city = ReciboEmpresa("CIDADE");
    // The day is left as a blank to fill in by hand; month and year come from PrintedAt.
    LocalData = ER::ProperCase(city.trimmed()) + QStringLiteral(", _____ de ") + ER::MonthName(m) +
                QStringLiteral(" de ") + QString::number(y);
    const QString logo = ReciboEmpresa("IMAGEM");
    if (!logo.isEmpty()) {
        // The stored path is mapped to a local one before the check. When the file is absent, the
        // image stays as it was.
        const QString local = win::MapPath(logo);
        if (QFileInfo::exists(local)) QRImage1->LoadFromFile(local);
    }
}

bool TrelEntregaVendaitemF::ShowPreview() { return QuickRep1->Preview(); }
bool TrelEntregaVendaitemF::ExportToPDF(const QString& path) { return QuickRep1->ExportToPDF(path); }
QString TrelEntregaVendaitemF::ErrorText() const { return QuickRep1->ErrorText(); }
