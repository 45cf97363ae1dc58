/*
 * Builds the bands of the printed order sheets as a chain: a block function takes the band it
 * follows, hangs a child band on it with Next and returns that for the following call. Layout and
 * data are separate: Value and the memos store a closure that yields the text when the band
 * prints. Those closures hold the TSheetData pointer, so the object must outlive the report, and
 * it can be refilled without a new layout. OpeningRow and SessionCompany supply maps for it, keyed
 * by upper-case column name; ItemGroups and InstalmentLines work on datasets instead.
 */
#include "services/orders/relOSBands.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QFileInfo>

namespace relOSBands {

namespace R = relOSRules;

TQRLabel* Text(TQRBand* band, double left, double top, double width, const QString& caption, bool bold, double size)
{
    auto* l = band->Add<TQRLabel>(QString(), caption);
    // The height is fixed at 16, which is why the blocks below place their rows 16 apart (22, 38,
    // 54, 70).
    l->SetBounds(left, top, width, 16);
    l->Font.Bold = bold;
    l->Font.Size = size;
    return l;
}

// The label starts empty and OnPrint writes its text each time it prints. The closure is moved
// into the handler, so whatever it captures by pointer or reference must still exist at print
// time.
TQRLabel* Value(TQRBand* band, double left, double top, double width, std::function<QString()> text, bool bold,
                double size)
{
    TQRLabel* l = Text(band, left, top, width, QString(), bold, size);
    l->OnPrint = [text = std::move(text)](QString& v) { v = text(); };
    return l;
}

TQRBand* Next(TQRBand* band, double height)
{
    TQRBand* b = band->AddChild();
    b->Height = height;
    return b;
}

TQRBand* Customer(TQRBand* after, const TSheetData* d, bool withEmail, bool halfPage, bool masked)
{
    // 92 takes the heading at 2 and four rows from 22 on; the last one starts at 70 and ends at
    // 86.
    TQRBand* b = Next(after, 92);
    Value(
        b, 0, 2, 718,
        [d, withEmail] {
            // The e-mail is looked up at print time, so an order whose customer has none gets the
            // plain heading, without empty brackets.
            const QString mail = d->Row_("EMAIL");
            return withEmail && !mail.isEmpty() ? QStringLiteral("DADOS DO CLIENTE  (") + mail + QStringLiteral(")")
                                                : QStringLiteral("DADOS DO CLIENTE");
        },
        true, 10)
        ->Frame.DrawBottom = true;
    Text(b, 0, 22, 70, QStringLiteral("Cliente:"), true);
    Value(b, 72, 22, 640, [d] { return d->Row_("NOME_RAZAO"); });
    Text(b, 0, 38, 70, QStringLiteral("Telefone:"), true);
    Value(b, 72, 38, 200, [d] { return d->Row_("TELEFONE_RESIDENCIAL"); });
    Text(b, 360, 38, 70, QStringLiteral("Celular.:"), true);
    Value(b, 432, 38, 280, [d] { return d->Row_("CELULAR"); });
    // Even the caption is a Value here, because the customer type decides it and may differ from
    // one loaded order to the next.
    Value(
        b, 0, 54, 70, [d] { return R::DocumentLabel(d->Row_("TIPO_CLIENTE")); }, true);
    Value(b, 72, 54, 280, [d, masked] {
        // MaskedDocument needs the customer type as well as the number, since the type decides
        // which mask applies.
        return masked ? R::MaskedDocument(d->Row_("TIPO_CLIENTE"), d->Row_("CPF_CNPJ")) : d->Row_("CPF_CNPJ");
    });
    Value(
        b, 360, 54, 70, [d] { return R::SecondDocumentLabel(d->Row_("TIPO_CLIENTE")); }, true);
    Value(b, 432, 54, 280, [d] { return d->Row_("RG_IE"); });
    Text(b, 0, 70, 70, QStringLiteral("Endereço:"), true);
    Value(b, 72, 70, 640, [d, halfPage] { return halfPage ? R::HalfPageAddress(d->Row) : R::Address(d->Row); });
    return b;
}

// Lays out six caption and value pairs in two columns. Captions depend on the line of business and
// the sheet, values on the order row and the line of business, and both are worked out afresh for
// each label as it prints.
TQRBand* EquipmentBlock(TQRBand* after, const TSheetData* d, relOSRules::TSheet sheet)
{
    TQRBand* b = Next(after, 76);
    // Turns a pointer to a TLabels member into a print closure, so one helper serves the heading
    // and all six captions.
    auto label = [d, sheet](QString R::TLabels::*m) {
        return [d, sheet, m] { return R::Labels(d->LineOfBusiness(), sheet).*m; };
    };
    auto value = [d](QString R::TEquipment::*m) {
        return [d, m] { return R::Equipment(d->Row, d->LineOfBusiness()).*m; };
    };
    Value(b, 0, 2, 718, label(&R::TLabels::Heading), true, 10)->Frame.DrawBottom = true;
    // The table only has to live while the loop runs: the closures copy the member pointers out of
    // it. A caption and its value share an entry, so they cannot drift apart when an entry moves.
    const struct {
        QString R::TLabels::*label;
        QString R::TEquipment::*value;
        double left, top;
    } places[] = {{&R::TLabels::Aparelho, &R::TEquipment::Aparelho, 0, 22},
                  {&R::TLabels::Modelo, &R::TEquipment::Modelo, 360, 22},
                  {&R::TLabels::NrSerie, &R::TEquipment::NrSerie, 0, 38},
                  {&R::TLabels::Ano, &R::TEquipment::Ano, 360, 38},
                  {&R::TLabels::Asset, &R::TEquipment::Asset, 0, 54},
                  {&R::TLabels::Fabricante, &R::TEquipment::Fabricante, 360, 54}};
    for (const auto& s : places) {
        // A caption is 96 wide and its value starts 98 to the right with a width of 256. The left
        // column so ends at 354, just before the right one begins at 360.
        Value(b, s.left, s.top, 96, label(s.label), true);
        Value(b, s.left + 98, s.top, 256, value(s.value));
    }
    return b;
}

// Lets constant text go where a closure is expected, such as the heading of Heading or the
// captions of Signatures. The text is captured by copy, so the caller's string may go away.
std::function<QString()> Fixed(const QString& text)
{
    return [text] { return text; };
}

std::function<QString()> AccessoriesHeading(const TSheetData* d, relOSRules::TSheet sheet)
{
    return [d, sheet] { return R::Labels(d->LineOfBusiness(), sheet).Acessorios; };
}

// Puts an underlined heading over a word-wrapped memo. Left and width apply to both, so the pair
// can be narrower than the page.
TQRBand* Heading(TQRBand* after, std::function<QString()> heading, std::function<QString()> text, double left,
                 double width)
{
    TQRBand* b = Next(after, 40);
    Value(b, left, 2, width, std::move(heading), true, 10)->Frame.DrawBottom = true;
    auto* memo = b->Add<TQRMemo>(QString());
    memo->SetBounds(left, 20, width, 16);
    memo->Font.Size = 9;
    memo->WordWrap = true;
    // The memo is laid out one line high; stretching lets longer text grow instead of being cut at
    // 16.
    memo->AutoStretch = true;
    memo->OnPrint = [text = std::move(text)](QString& v) { v = text(); };
    return b;
}

TQRBand* Paragraph(TQRBand* after, std::function<QString()> text)
{
    TQRBand* b = Next(after, 20);
    auto* memo = b->Add<TQRMemo>(QString());
    memo->SetBounds(0, 2, 718, 16);
    memo->Font.Size = 9;
    memo->WordWrap = true;
    memo->AutoStretch = true;
    memo->OnPrint = [text = std::move(text)](QString& v) { v = text(); };
    return b;
}

// Draws captions over empty boxes, to be filled in by hand. The four column widths add up to 718
// (60 + 438 + 110 + 110), the full width used by the other bands.
TQRBand* RuledTable(TQRBand* after, int rows)
{
    // With 10 rows the height is 204, while the last box ends at 18 + 10 * 18 = 198, so the boxes
    // stay inside the band.
    TQRBand* b = Next(after, 20 + rows * 18 + 4);
    const struct {
        const char* caption;
        double left, width;
    } cols[] = {{"QTDE", 0, 60}, {"PRODUTOS / SERVIÇOS", 60, 438}, {"VLR.UNIT.", 498, 110}, {"TOTAL", 608, 110}};
    for (const auto& c : cols) {
        // The captions are plain char pointers holding accented letters, hence the explicit UTF-8
        // decoding.
        TQRLabel* l = Text(b, c.left, 2, c.width, QString::fromUtf8(c.caption), true);
        l->Alignment = taCenter;
        l->Frame.SetAll(true);
        for (int r = 0; r < rows; ++r) {
            auto* cell = b->Add<TQRShape>(QString());
            cell->SetBounds(c.left, 18 + r * 18, c.width, 18);
        }
    }
    return b;
}

TQRBand* PlaceAndDate(TQRBand* after, const TSheetData* d)
{
    TQRBand* b = Next(after, 26);
    Value(b, 0, 6, 718, [d] { return R::PlaceAndDate(d->Company_("CIDADE"), d->Now); });
    return b;
}

// Draws two lines, at 0 and at 400, with a centred text of the same width under each.
TQRBand* Signatures(TQRBand* after, std::function<QString()> left, std::function<QString()> right,
                    std::function<QString()> rightBelow)
{
    TQRBand* b = Next(after, 70);
    for (double x : {0.0, 400.0}) {
        auto* line = b->Add<TQRShape>(QString());
        line->Shape = qrsHorLine;
        line->SetBounds(x, 30, 318, 2);
    }
    Value(b, 0, 34, 318, std::move(left))->Alignment = taCenter;
    Value(b, 400, 34, 318, std::move(right))->Alignment = taCenter;
    // An empty std::function tests false, so by default no third label is made; calling an empty
    // one at print time would throw.
    if (rightBelow) Value(b, 400, 50, 318, std::move(rightBelow))->Alignment = taCenter;
    return b;
}

// Returns the picture still empty, so that the caller can hand it to LoadLogo when an order is
// loaded.
TQRImage* PageHeader(TQuickRep* report, const TSheetData* d)
{
    TQRBand* header = report->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    header->Height = 102;
    Text(header, 0, 0, 300, QStringLiteral("Sistema Mirav"), false, 8);
    // Date and time come from the sheet's Now and not from the clock, so all pages of one printing
    // show the same moment.
    Value(
        header, 470, 0, 120,
        [d] { return QStringLiteral("Data: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), d->Now); }, false, 8);
    Value(
        header, 598, 0, 120,
        [d] { return QStringLiteral("Hora: ") + rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), d->Now); }, false, 8);
    auto* logo = header->Add<TQRImage>(QStringLiteral("QRImage1"));
    logo->SetBounds(0, 18, 718, 80);
    logo->Center = true;
    return logo;
}

// Sets up group header, detail and footer over one dataset. Control runs header, then for each
// item the addition and its line, then the footer, which can print *groupSum before it is cleared.
// The dataset and the groupSum target must outlive the report.
TQRBand* ItemGroups(TQuickRep* report, TDataSet* items, double* groupSum)
{
    // Looks the field up by name at each call, so the value belongs to the row the dataset stands
    // on while printing.
    auto item = [items](const char* f) { return items->FieldByName(QLatin1String(f)); };
    // A new group starts when TIPO_SERVICO changes from one row to the next, so the rows must
    // arrive ordered by it; otherwise one kind would print as several groups.
    TQRGroup* group = report->AddGroup(QStringLiteral("QRGroup1"), QStringLiteral("TIPO_SERVICO"));
    group->Height = 22;
    group->Frame.DrawBottom = true;
    Text(group, 0, 4, 60, QStringLiteral("QTDE"), true)->Alignment = taCenter;
    Value(
        group, 64, 4, 430, [item] { return R::KindHeading(item("TIPO_SERVICO")->AsString()); }, true);
    Text(group, 498, 4, 110, QStringLiteral("Vlr. Unit."), true)->Alignment = taRightJustify;
    Text(group, 608, 4, 110, QStringLiteral("Vlr. Total"), true)->Alignment = taRightJustify;

    TQRBand* detail = report->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 18;
    // The outer join gives an order without items one row without item values: an empty line.
    auto itemText = [item](const char* f, std::function<QString(TField*)> text) {
        // Captures by value, because the closure runs long after ItemGroups has returned. The null
        // test comes first, so the empty row prints blanks and not "0,00".
        return [item, f, text] {
            TField* field = item(f);
            return field->IsNull() ? QString() : text(field);
        };
    };
    Value(detail, 0, 1, 60, itemText("QUANTIDADE", [](TField* f) { return R::QuantityText(f->AsFloat()); }))
        ->Alignment = taCenter;
    Value(detail, 64, 1, 430, itemText("DESCRICAO", [](TField* f) { return f->AsString(); }));
    Value(detail, 498, 1, 110, itemText("VL_UNIT", [](TField* f) { return R::Money(f->AsFloat()); }))->Alignment =
        taRightJustify;
    Value(detail, 608, 1, 110, itemText("VL_BRUTO", [](TField* f) { return R::Money(f->AsFloat()); }))->Alignment =
        taRightJustify;
    detail->BeforePrint = [groupSum, item](bool&) {
        *groupSum = (rtl::Currency(*groupSum) + rtl::RoundCents(rtl::Currency(item("VL_BRUTO")->AsFloat()))).ToDouble();
    };

    TQRBand* footer = report->AddBand(rbGroupFooter, QStringLiteral("GroupFooterBand1"));
    footer->Frame.DrawTop = true;
    group->FooterBand = footer;
    // The reset waits until the footer has printed, since the caller's footer texts read the sum.
    // Without it the next group would start from this group's total.
    footer->AfterPrint = [groupSum](bool) { *groupSum = 0; };
    return footer;
}

// Reads forward without going back to the first row, and leaves the dataset at its end. A dataset
// already at its end gives an empty list.
QList<relOSRules::TInstalmentLine> InstalmentLines(TDataSet& q)
{
    QList<R::TInstalmentLine> out;
    auto money = [&q](const char* f) {
        // Rounds each column to cents before the arithmetic below, which then runs on Currency and
        // not on doubles.
        return rtl::RoundCents(rtl::Currency(q.FieldByName(QLatin1String(f))->AsFloat()));
    };
    for (; !q.Eof(); q.Next()) {
        R::TInstalmentLine l;
        l.Vencimento = q.FieldByName(QStringLiteral("DT_VENCIMENTO"))->AsDateTime();
        l.Valor = money("VL_PARCELA").ToDouble();
        l.Recebida = q.FieldByName(QStringLiteral("BO_RECEBIDA"))->AsString() == QLatin1String("S");
        // Adds cash, cheque and bank receipts and takes off the change given in each form: 60 in
        // cash with 10 of change counts as 50 received.
        l.Recebido = (money("VL_REC_DINHEIRO") + money("VL_REC_CHEQUE") + money("VL_REC_BANCO") -
                      money("VL_TROCO_DINHEIRO") - money("VL_TROCO_CHEQUE") - money("VL_TROCO_BANCO"))
                         .ToDouble();
        out << l;
    }
    return out;
}

// Left joins keep the order even when it has no customer, employee or vehicle; those columns are
// then null and print as empty text.
QVariantMap OpeningRow(TDatabase& db, int nrOs)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral(
        "select os.*, clientes.nome_razao, clientes.tipo_cliente, clientes.fantasia, clientes.endereco_residencial, "
        "clientes.bairro_residencial, clientes.cep_residencial, clientes.cidade_residencial, clientes.uf_residencial, "
        "clientes.telefone_residencial, clientes.celular, clientes.cpf_cnpj, clientes.rg_ie, clientes.email, "
        "funcionario.nm_funcionario, cad_frota.frota_chassis, cad_frota.frota_placa, produtos.nome_produto, "
        "produtos.nome_vulgar, produtos.fabricante, cad_bairro.bairro_codigo, cad_bairro.bairro_nome"));
    q.SQL.Add(QStringLiteral(" from os"));
    q.SQL.Add(QStringLiteral("left join clientes on (os.cod_cliente = clientes.cod_cliente)"));
    // The neighbourhood hangs on the customer and, further down, the product on the fleet vehicle,
    // so these joins must come after the tables they refer to.
    q.SQL.Add(QStringLiteral("left join cad_bairro on (cad_bairro.bairro_codigo=clientes.bairro_codigo)"));
    q.SQL.Add(QStringLiteral("left join funcionario on (os.cod_funcionario = funcionario.cod_funcionario)"));
    q.SQL.Add(QStringLiteral("left join cad_frota on (os.frota_codigo = cad_frota.frota_codigo)"));
    q.SQL.Add(QStringLiteral("left join produtos on (cad_frota.frota_produtos_codigo=produtos.cod_produto)"));
    q.SQL.Add(QStringLiteral("where os.nr_os=:pOS"));
    q.ParamByName(QStringLiteral("pOS")).SetAsInteger(nrOs);
    q.Open();
    QVariantMap row;
    if (q.IsEmpty()) return row;
    for (const QString& name : q.FieldNames()) {
        TField* f = q.FieldByName(name);
        const TFieldType t = f->DataType();
        const bool date = t == ftDate || t == ftDateTime;
        // Keys are upper case because the lookups in relOSRules ask for upper-case names and
        // QVariantMap is case-sensitive. Dates become QDateTime, the type relOSRules::Text
        // recognises and prints as day/month/year; a null date keeps its null value.
        row.insert(name.toUpper(),
                   date && !f->IsNull() ? QVariant(rtl::DateTimeToQDateTime(f->AsDateTime())) : f->Value());
    }
    return row;
}

QVariantMap SessionCompany()
{
    QVariantMap c;
    // The tests run from left to right, so the query is touched only once the module and the query
    // object are known to exist.
    if (dadosF && dadosF->qryEmpresa && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty())
        for (const QString& name : dadosF->qryEmpresa->FieldNames())
            c.insert(name.toUpper(), dadosF->qryEmpresa->FieldByName(name)->Value());
    return c;
}

void LoadLogo(TQRImage* image, const QVariantMap& company)
{
    // Clearing first keeps the previous logo from staying when the company names no file or the
    // file is not there.
    image->Clear();
    const QVariant v = company.value(QStringLiteral("IMAGEM"));
    // The column may arrive as bytes or as text; bytes are read as UTF-8.
    const QString name =
        (v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString()).trimmed();
    if (name.isEmpty()) return;
    // The stored name goes through MapPath before the existence test, so test and loading use the
    // same mapped path.
    const QString local = win::MapPath(name);
    if (QFileInfo::exists(local)) image->LoadFromFile(local);
}

} // namespace relOSBands
