/*
 * Prints a sale or quote on A4, as one copy or two, from a document loaded by its NOTA_FISCAL
 * number. The constructor builds the bands once and hangs closures on them; Abre then loads the
 * document into rows_, and the closures read the current row through Text, Number and Money while
 * the report renders. Empresa and the option flags have to be set before Abre, and Abre has to run
 * before Preview, ExportToPDF or PageImage. Totals, page counts and the hiding of values are
 * members that the bands change as they print, so the order of the bands matters.
 */
#include "sales/relVendaNovoU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QRDataSet.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaImpressaoRules.h"
#include "sales/SaleBusinessFacts.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentNames.h"
#include "sales/SalePrintValues.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// One clock for the whole file, shared by all instances of the print. While it is empty, Agora
// falls back to the system time.
TrelVendaNovoF::TClock g_relogio;
QDateTime Agora() { return g_relogio ? g_relogio() : QDateTime::currentDateTime(); }

namespace P = CadVendaImpressaoRules;

// Adds a label 15 high at the given place. Callers set OnPrint on the returned label when its text
// depends on the document, because the layout is built before any document is loaded.
TQRLabel* A4Label(TQRBand* band, double left, double top, double width, const QString& caption = QString(),
                  bool bold = false, double size = 8)
{
    auto* l = band->Add<TQRLabel>(QString(), caption);
    l->SetBounds(left, top, width, 15);
    l->Font.Bold = bold;
    l->Font.Size = size;
    return l;
}

namespace PV = SalePrintValues;

// The rows the layout reads: one per line not cancelled, by kind (a kind without a name first)
// then by key, each with the header's values; one row of the header alone when no line is left.
std::vector<QVariantList> VendaNovoRows(TDatabase& db, const SaleDocument::TSaleDocument& d, QStringList& fields)
{
    // The header's values are computed once and copied into each row, so the title, summary and
    // signature bands can read them whichever row the source stands on.
    const PV::TValues head = PV::Header(db, d);
    std::vector<const SaleDocument::TLine*> lines;
    // A line counts as cancelled as soon as Qtdecancelada holds a value, even zero; only null
    // keeps it in. The list holds pointers into d.Lines, so d must stay unchanged until the rows
    // are built.
    for (const SaleDocument::TLine& l : d.Lines)
        if (l.Qtdecancelada.isNull()) lines.push_back(&l);
    // The report group breaks when the kind changes from one row to the next, so lines of a kind
    // must be adjacent or the kind would print as several groups with partial totals.
    std::stable_sort(lines.begin(), lines.end(), [](const auto* a, const auto* b) {
        const QString ka = PV::Kind(*a), kb = PV::Kind(*b);
        if (ka.isNull() != kb.isNull()) return ka.isNull();
        if (ka != kb) return ka < kb;
        return a->CodVendaitem < b->CodVendaitem;
    });
    // The column list is taken from the header and from a blank line, so the line columns exist
    // even when the document has no lines. A name found in both lists appears twice, with the same
    // value in both places.
    fields = head.keys() + PV::Line(SaleDocument::TLine{}, {}).keys();
    // Flattens named values into the order of fields; a name without a value becomes a null
    // variant, which keeps all rows equally long.
    auto row = [&fields](const PV::TValues& values) {
        QVariantList r;
        for (const QString& f : fields) r << values.value(f);
        return r;
    };
    std::vector<QVariantList> rows;
    if (lines.empty()) rows.push_back(row(head));
    // The names are looked up for the whole document at once and then matched by CodVendaitem; the
    // lookup is skipped when no line is left.
    const QHash<int, SaleDocument::TLineNames> names =
        lines.empty() ? QHash<int, SaleDocument::TLineNames>() : SaleDocument::LineNames(db, d.Header.NotaFiscal);
    for (const SaleDocument::TLine* l : lines) {
        PV::TValues v = head;
        // Inserting over the copied header lets the line's value win where both have a column of
        // the same name.
        v.insert(PV::Line(*l, names.value(l->CodVendaitem)));
        rows.push_back(row(v));
    }
    return rows;
}

// Column positions of the lines: code, description, quantity, unit, unit value, gross, discount, net.
const double kCol[] = {2, 74, 372, 422, 456, 530, 604, 664};
// Widths pair with kCol by index, and each column ends just before the next begins: the
// description runs from 74 to 370 and the quantity starts at 372. The last one ends at 734.
// Headings, cells and the group's quantity total share these positions, so change both arrays
// together.
const double kColW[] = {70, 296, 48, 32, 72, 72, 58, 70};

} // namespace

// The document's rows as the layout reads them: one per line not cancelled (one without a line
// when there is none), each with the header's and the names' columns. Past the last row the last
// one stays readable, for the summary.
struct TrelVendaNovoF::TRows : TQRRowSource {
    QStringList Fields;
    // Maps a column name to its position in a row. Lookups convert the name to upper case, so the
    // keys must be upper case too, and the map must be rebuilt whenever Fields changes.
    QHash<QString, int> Index;
    std::vector<QVariantList> Rows;
    size_t Row = 0;
    bool First(QString&) override
    {
        Row = 0;
        return true;
    }
    bool Eof() const override { return Row >= Rows.size(); }
    void Next() override { ++Row; }
    QStringList FieldNames() const override { return Fields; }
    bool HasField(const QString& name) const override { return Index.contains(name.toUpper()); }
    QVariant Value(const QString& name) const override
    {
        // An unknown column gives a null variant, not an error, so a misspelt name prints as blank
        // or zero. The empty check must come before the clamp below, since Rows.size() - 1 would
        // wrap around on an empty vector.
        const int i = Index.value(name.toUpper(), -1);
        if (i < 0 || Rows.empty()) return QVariant();
        // With three rows and Row at 3, past the end, this reads index 2. The summary, signature
        // and payment bands rely on that for the header's values.
        return Rows[std::min(Row, Rows.size() - 1)].value(i);
    }
    int RecordCount() const override { return int(Rows.size()); }
};

QString TrelVendaNovoF::Text(const char* column) const
{
    return SalePrintValues::Text(rows_->Value(QLatin1String(column)));
}

double TrelVendaNovoF::Number(const char* column) const { return rows_->Value(QLatin1String(column)).toDouble(); }

rtl::Currency TrelVendaNovoF::Money(const char* column) const { return rtl::Currency(Number(column)); }

void TrelVendaNovoF::SetClock(TClock clock) { g_relogio = std::move(clock); }

// duasVias fixes the layout for the life of the object, while ImprimeDuasVias, which starts equal
// to it, decides at print time whether two copies run. The row source is created first because the
// report keeps a raw pointer to it.
TrelVendaNovoF::TrelVendaNovoF(TDatabase* db, bool duasVias) : db_(db ? db : dadosF->Dados), duasVias_(duasVias)
{
    ImprimeDuasVias = duasVias;
    rows_ = std::make_unique<TRows>();

    QuickRep1 = new TQuickRep(QStringLiteral("relVendaNovoF"));
    QuickRep1->ReportTitle = QStringLiteral("Venda");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    QuickRep1->TopMargin = 10;
    QuickRep1->BottomMargin = 10;
    QuickRep1->LeftMargin = 5;
    QuickRep1->RightMargin = 10;
    // A document that could not be loaded leaves no rows at all; with this set, the report still
    // prints its fixed parts.
    QuickRep1->PrintIfEmpty = true;
    QuickRep1->FirstPageHeader = true;
    QuickRep1->LastPageFooter = true;
    QuickRep1->TwoPass = TQuickRep::tpNever;
    QuickRep1->SetRowSource(rows_.get());

    // Each pass is one copy; the first copy of a print starts the shared counters.
    QuickRep1->BeforePrint = [this](bool&) {
        // Passes 1, 2, 3, 4 become copies 1, 2, 1, 2, so rendering the pair again starts from a
        // first copy. Preview, ExportToPDF and PageImage reset passes_ to 0 to begin on copy 1.
        ++passes_;
        copia_ = ImprimeDuasVias ? ((passes_ - 1) % 2) + 1 : 1;
        if (copia_ == 1) {
            ValoresOcultos = false;
            cabecalhos_ = paginasNoResumo_ = resumos_ = 0;
            paginaBase_ = 0;
            // The payment band may have been switched off at the end of the previous first copy,
            // so it is switched on again together with the reset of ValoresOcultos.
            ChildPagamento->Enabled = true;
        } else {
            // Page numbers continue into the second copy: if the first ended on page 2, the base
            // becomes 2 and the second copy's page 1 is numbered 3. This must happen before
            // paginasCopia_ is cleared below.
            paginaBase_ += paginasCopia_;
        }
        paginasCopia_ = 0;
        totalQuantidade_ = 0;
    };
    // The last page number reported during a pass is also its page count, which the next pass adds
    // to paginaBase_.
    QuickRep1->OnNewPage = [this](int page) {
        paginaAtual_ = page;
        paginasCopia_ = page;
    };

    // In the two-copy layout the header is a title band, printed once at the start of each copy;
    // otherwise it is a page header, repeated on each page.
    PageHeaderBand1 = QuickRep1->AddBand(duasVias_ ? rbTitle : rbPageHeader, QStringLiteral("PageHeaderBand1"));
    BuildHeader(PageHeaderBand1, 0);
    ChildFornecedor = PageHeaderBand1->AddChild(QStringLiteral("ChildFornecedor"));
    ChildFornecedor->Enabled = false;
    ChildFornecedor->Height = 60;
    // The supplier fields are added only in the one-copy layout, since with two copies this same
    // band becomes the customer block.
    if (!duasVias_) {
        TQRBand* b = ChildFornecedor;
        b->Frame.SetAll(true);
        A4Label(b, 4, 4, 70, QStringLiteral("Fornecedor:"), true);
        A4Label(b, 76, 4, 640)->OnPrint = [this](QString& v) {
            P::TParte p{Text("FORNECEDOR_CODIGO"), Text("FORNECEDOR_NOME_RAZAO"), Text("FORNECEDOR_FANTASIA"),
                        Text("FORNECEDOR_TIPO_CLIENTE"), Text("FORNECEDOR_CPF_CNPJ")};
            v = P::ClienteLinha(p, QString(), false);
        };
        // The first argument is the document number noted on the sale itself; the customer block
        // passes NOTA_CPFCNPJ there, while a supplier has none to pass.
        A4Label(b, 4, 20, 220)->OnPrint = [this](QString& v) {
            v = P::DocumentoRotulo(QString(), Text("FORNECEDOR_CPF_CNPJ"), Text("FORNECEDOR_TIPO_CLIENTE"));
        };
        A4Label(b, 230, 20, 180)->OnPrint = [this](QString& v) {
            v = (Text("FORNECEDOR_TIPO_CLIENTE") == QStringLiteral("FÍSICA") ? QStringLiteral("R.G.: ")
                                                                             : QStringLiteral("I.E.: ")) +
                Text("FORNECEDOR_RG_IE");
        };
        A4Label(b, 414, 20, 160)->OnPrint = [this](QString& v) {
            v = QStringLiteral("Telefone: ") + Text("FORNECEDOR_TELEFONE_RESIDENCIAL");
        };
        A4Label(b, 578, 20, 150)->OnPrint = [this](QString& v) {
            v = QStringLiteral("Celular: ") + Text("FORNECEDOR_CELULAR");
        };
        A4Label(b, 4, 36, 60, QStringLiteral("Endereço:"), true);
        A4Label(b, 66, 36, 660)->OnPrint = [this](QString& v) {
            v = P::Endereco(Text("FORNECEDOR_ENDERECO_RESIDENCIAL"), Text("FORNECEDOR_NR_RESIDENCIAL"),
                            Text("FORNECEDOR_REF_RESIDENCIAL"), Text("FORNECEDOR_BAIRRO_NOME"),
                            Text("FORNECEDOR_BAIRRO_RESIDENCIAL"), Text("FORNECEDOR_NOME_MUNICIPIO"),
                            Text("FORNECEDOR_UF"), Text("FORNECEDOR_CEP_RESIDENCIAL"));
        };
    }
    // The customer block: its own title band, or part of each copy's title in the two-copy layout.
    // The two-copy layout reuses the band below the header for the customer block.
    TitleBand1 = duasVias_ ? ChildFornecedor : QuickRep1->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    // Needed for the two-copy layout, where this band is ChildFornecedor and was disabled above.
    TitleBand1->Enabled = true;
    BuildCustomer(TitleBand1, 0);

    ChildOdonto = TitleBand1->AddChild(QStringLiteral("ChildOdonto"));
    ChildOdonto->Enabled = false;
    ChildOdonto->Height = 150;
    {
        TQRBand* b = ChildOdonto;
        A4Label(b, 4, 2, 200, QStringLiteral("Dente Permanente"), true);
        A4Label(b, 400, 2, 300, QStringLiteral("Dentes Deciduos (Dentes de leite)"), true);
        // Draws one row of teeth, each number above its box, 22 apart. Eight teeth from 4 end at
        // 180, so the other half starts at 184; five from 400 end at 510, and the other half
        // starts at 516. The names, such as s18 and d18, carry the tooth number that the
        // BeforePrint below reads back.
        auto row = [this, b](double left, double top, std::initializer_list<int> teeth) {
            double x = left;
            for (int n : teeth) {
                auto* s = b->Add<TQRShape>(QStringLiteral("s%1").arg(n));
                s->SetBounds(x, top + 14, 20, 14);
                s->Shape = qrsRectangle;
                auto* d = b->Add<TQRLabel>(QStringLiteral("d%1").arg(n), QString::number(n));
                d->SetBounds(x, top, 20, 13);
                d->Font.Size = 7;
                d->Alignment = taCenter;
                x += 22;
            }
        };
        row(4, 20, {18, 17, 16, 15, 14, 13, 12, 11});
        row(184, 20, {21, 22, 23, 24, 25, 26, 27, 28});
        row(4, 70, {48, 47, 46, 45, 44, 43, 42, 41});
        row(184, 70, {31, 32, 33, 34, 35, 36, 37, 38});
        row(400, 20, {55, 54, 53, 52, 51});
        row(516, 20, {61, 62, 63, 64, 65});
        row(400, 70, {85, 84, 83, 82, 81});
        row(516, 70, {71, 72, 73, 74, 75});
        for (double left : {4.0, 400.0}) {
            A4Label(b, left, 50, 170, QStringLiteral("Superior Direito"));
            A4Label(b, left + 180, 50, 170, QStringLiteral("Superior Esquerdo"));
            A4Label(b, left, 100, 170, QStringLiteral("Inferior Direito"));
            A4Label(b, left + 180, 100, 170, QStringLiteral("Inferior Esquerdo"));
        }
        // The marks are applied to all the teeth each time the band prints, set or cleared, so a
        // tooth marked for an earlier document does not stay marked.
        b->BeforePrint = [this, b](bool&) {
            for (const auto& c : b->Controls()) {
                bool ok = false;
                // Drops the first letter and parses the rest, so d18 and s18 both give 18.
                // Captions whose name holds no number are left alone.
                const int n = c->Name.mid(1).toInt(&ok);
                if (!ok) continue;
                const bool marked = DentesMarcados.contains(n);
                if (auto* l = dynamic_cast<TQRLabel*>(c.get())) {
                    l->Font.Bold = marked;
                    l->Font.Color = marked ? QColor(Qt::blue) : QColor(Qt::black);
                } else if (auto* s = dynamic_cast<TQRShape*>(c.get())) {
                    s->BrushStyle = marked ? Qt::SolidPattern : Qt::NoBrush;
                    s->BrushColor = marked ? QColor(192, 192, 192) : QColor(Qt::white);
                }
            }
        };
    }

    // Group of each line kind.
    TQRGroup* group = GroupHeader = QuickRep1->AddGroup(QStringLiteral("GroupHeader"), QStringLiteral("TIPOVENDAITEM"));
    group->Height = 20;
    group->Frame.DrawBottom = true;
    {
        const char* caps[] = {"Código",     "Produto / Serviço", "Qtde",       "Und",
                              "Vlr. Unit.", "Vlr. Bruto",        "Vlr. Desc.", "Vlr. Líq."};
        for (int i = 0; i < 8; ++i) {
            TQRLabel* l = A4Label(group, kCol[i], 3, kColW[i], QString::fromUtf8(caps[i]), true);
            if (i >= 2) l->Alignment = i == 3 ? taCenter : taRightJustify;
            if (i == 1)
                l->OnPrint = [this](QString& v) {
                    // A kind stored as PRODUTO prints as "Grupo: Produto". Without grouping, the
                    // plain column heading takes its place.
                    const QString kind = Text("TIPOVENDAITEM");
                    v = SemAgrupamento ? QStringLiteral("Produto / Serviço")
                                       : QStringLiteral("Grupo: ") + kind.left(1) + kind.mid(1).toLower();
                };
            if (i >= 4)
                l->OnPrint = [this](QString& v) {
                    if (ValoresOcultos) v.clear();
                };
        }
        // The group's sums start over with its heading; the detail band adds to them and the group
        // footer prints them.
        group->BeforePrint = [this](bool&) {
            grupoValor_ = rtl::Currency();
            grupoQtde_ = 0;
        };
    }

    TQRBand* detail = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 16;
    {
        // Places one cell in column i. It stays blank on the header-only row, recognised by an
        // empty COD_VENDAITEM, and money cells also go blank once ValoresOcultos is set. The text
        // function is captured by value because it runs long after the constructor has returned.
        auto cell = [&](int i, std::function<QString()> text, bool money) {
            TQRLabel* l = A4Label(detail, kCol[i], 1, kColW[i]);
            if (i >= 2) l->Alignment = i == 3 ? taCenter : taRightJustify;
            l->OnPrint = [this, text, money](QString& v) {
                v = Text("COD_VENDAITEM").isEmpty() || (money && ValoresOcultos) ? QString() : text();
            };
            return l;
        };
        // The bar code takes precedence; CODIGO is printed only when there is none.
        cell(
            0, [this] { return Text("COD_BARRAS").isEmpty() ? Text("CODIGO") : Text("COD_BARRAS"); }, false);
        TQRLabel* desc = cell(
            1,
            [this] {
                // The service text comes first, then the product's NOME_VULGAR behind a dash. That
                // dash means the all-digits test below can succeed only for a service text: for a
                // company that rents containers, service 12 prints as "CAÇAMBA 12".
                QString d = Text("SERVICO");
                if (d.isEmpty())
                    d = Text("NOME_VULGAR").isEmpty() ? QString() : QStringLiteral(" - ") + Text("NOME_VULGAR");
                bool digits = !d.isEmpty();
                for (QChar c : d) digits = digits && c.isDigit();
                if (SaleBusiness::FatosDoRamo(Empresa.value(QStringLiteral("EMPRESA_RAMOATIVIDADE"))).RentsContainers &&
                    digits)
                    d = QStringLiteral("CAÇAMBA ") + d;
                // Each complement goes on a line of its own below the description; the label wraps
                // and stretches to hold them.
                const QStringList compl_ = complementos_.value(Text("COD_VENDAITEM").toInt());
                for (const QString& c : compl_) d += QLatin1Char('\n') + c;
                return d;
            },
            false);
        desc->WordWrap = true;
        desc->AutoStretch = true;
        auto rooms = [this] { return Text("PROD_TIPOITEM") == QStringLiteral("APARTAMENTO"); };
        auto days = [this] { return double(std::llround(Number("QTDE"))); };
        cell(
            2,
            [this, rooms, days] {
                // Room lines show whole days with at least two digits: a QTDE of 2.6 prints as "03
                // Diária(s)".
                if (rooms()) return rtl::FormatFloat(QStringLiteral("00"), days()) + QStringLiteral(" Diária(s)");
                return P::Quantidade(Number("QTDE"));
            },
            false);
        cell(
            3, [this] { return Text("UNIDADE"); }, false);
        cell(
            4, [this] { return P::Dinheiro(Number("VL_UNIT")); }, true);
        // A room line with no NOTA_DT_ENTRADA is charged by rounded days, other lines by the exact
        // quantity. With QTDE 2.4 at 100.00, the first gives 200.00 and the second 240.00. The net
        // column starts from this same figure, so the two always agree.
        auto gross = [this, rooms, days] {
            if (rooms() && Text("NOTA_DT_ENTRADA").isEmpty()) return days() * Number("VL_UNIT");
            return Number("QTDE") * Number("VL_UNIT");
        };
        cell(
            5, [gross] { return P::Dinheiro(gross()); }, true);
        cell(
            6, [this] { return P::Dinheiro(Number("DESCONTO")); }, true);
        cell(
            7, [this, gross] { return P::Dinheiro(gross() - Number("DESCONTO")); }, true);
        // Sums are gathered here, before the line prints, and the header-only row adds nothing.
        // Room days stay out of the document's total quantity but do count in the group's. The
        // group's value adds up the stored VL_VENDIDO, not the net computed for the cell.
        detail->BeforePrint = [this, rooms](bool&) {
            if (Text("COD_VENDAITEM").isEmpty()) return;
            if (!rooms()) totalQuantidade_ += Number("QTDE");
            grupoValor_ += Money("VL_VENDIDO");
            grupoQtde_ += Number("QTDE");
        };
        // The line's teeth, four to a row.
        TQRBand* teeth = detail->AddChild(QStringLiteral("ChildDentes"));
        teeth->Height = 16;
        std::vector<TQRLabel*> cells;
        // A fixed grid of 32 labels, eight rows of four, is made once; each line fills as many as
        // it needs and the rest are disabled.
        for (int i = 0; i < 32; ++i) {
            TQRLabel* l = A4Label(teeth, 74 + (i % 4) * 166, (i / 4) * 16, 164);
            l->Font.Size = 7;
            cells.push_back(l);
        }
        teeth->BeforePrint = [this, teeth, cells](bool& print) {
            QStringList entries;
            // Numbers for which NomeDente gives no name are skipped, and entries past 32 are
            // dropped so that they fit the grid.
            for (int n : dentes_.value(Text("COD_VENDAITEM").toInt())) {
                const QString name = P::NomeDente(n);
                if (!name.isEmpty() && entries.size() < 32)
                    entries << QString::number(n) + QStringLiteral(" - ") + name;
            }
            print = !entries.isEmpty();
            for (int i = 0; i < 32; ++i) {
                cells[i]->Caption = i < entries.size() ? entries[i] : QString();
                cells[i]->Enabled = i < entries.size();
            }
            // Rounds up to full rows of four: five teeth need two rows, so the band becomes 32
            // high.
            teeth->Height = 16 * ((entries.size() + 3) / 4);
        };
    }

    GroupFooter = QuickRep1->AddBand(rbGroupFooter, QStringLiteral("GroupFooter"));
    group->FooterBand = GroupFooter;
    GroupFooter->Height = 18;
    GroupFooter->Frame.DrawTop = true;
    {
        TQRLabel* l = A4Label(GroupFooter, 74, 2, 440, QString(), true);
        // When values are hidden, the caption still prints and only the amount after the colon is
        // left out.
        l->OnPrint = [this](QString& v) {
            // Ungrouped, the one total covers every kind of line.
            v = (SemAgrupamento ? QStringLiteral("Total")
                                : QStringLiteral("Total ") + FuncoesU::ProperCase(grupoTipo_)) +
                QStringLiteral(": ") + (ValoresOcultos ? QString() : P::Dinheiro(grupoValor_));
        };
        TQRLabel* q = A4Label(GroupFooter, kCol[2], 2, kColW[2], QString(), true);
        q->Alignment = taRightJustify;
        q->OnPrint = [this](QString& v) { v = P::Quantidade(grupoQtde_); };
    }
    // Keeps the kind for the footer, whose caption then does not depend on which row the source
    // stands on when the group closes.
    group->AfterPrint = [this](bool) { grupoTipo_ = Text("TIPOVENDAITEM"); };

    SummaryBand1 = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    SummaryBand1->Height = 40;
    SummaryBand1->Frame.DrawTop = true;
    {
        TQRBand* b = SummaryBand1;
        A4Label(b, 4, 4, 70, QStringLiteral("Qtde Total:"), true);
        // Printing the total also empties it, so this label yields the sum once; a second
        // rendering without new lines would show zero.
        A4Label(b, 76, 4, 80)->OnPrint = [this](QString& v) {
            v = P::Quantidade(totalQuantidade_);
            totalQuantidade_ = 0;
        };
        const struct {
            const char* caption;
            double left;
        } caps[] = {{"Total Bruto:", 200}, {"Descontos:", 380}, {"Total Líquido:", 540}};
        for (int i = 0; i < 3; ++i) {
            TQRLabel* c = A4Label(b, caps[i].left, 4, 80, QString::fromUtf8(caps[i].caption), true);
            c->Alignment = taRightJustify;
            c->OnPrint = [this](QString& v) {
                if (ValoresOcultos) v.clear();
            };
            TQRLabel* val = A4Label(b, caps[i].left + 82, 4, 80);
            // The three figures come from the document's header values, not from the sums gathered
            // line by line. The net goes through TotalLiquido, which also takes the financed value
            // and the other expenses into account.
            val->OnPrint = [this, i](QString& v) {
                if (ValoresOcultos) return v.clear();
                if (i == 0) v = P::Dinheiro(Number("TOTAL_BRUTO"));
                else if (i == 1) v = P::Dinheiro(Number("DESCONTO_PRODUTOS"));
                else
                    v = P::Dinheiro(P::TotalLiquido(Money("VENDA_VALOR_FINAN"), Money("TOTAL_LIQUIDO"),
                                                    Money("TOTAL_BRUTO"), Money("DESCONTO_PRODUTOS"),
                                                    Money("NOTA_VL_OUTRAS_DESP")));
            };
        }
        TQRLabel* e1 = A4Label(b, 4, 22, 700);
        e1->Name = QStringLiteral("lblEntregarPara");
        // Without a named recipient, the identification noted on the sale is used.
        e1->OnPrint = [this](QString& v) {
            const QString to =
                Text("VENDA_ENTREGAR_PARA").isEmpty() ? Text("NOTA_IDENTIFICACAO") : Text("VENDA_ENTREGAR_PARA");
            v = QStringLiteral("Entregar para: ") + to + QLatin1Char(' ') + Text("VENDA_ENTREGAR_TELEFONE");
        };
        TQRLabel* e2 = A4Label(b, 4, 38, 700);
        e2->OnPrint = [this](QString& v) { v = QStringLiteral("Local de entrega: ") + Text("VENDA_ENTREGAR_LOCAL"); };
        // Sets the heights for what will print. The summary is 56 high with the two delivery lines
        // and 22 without. The signature band gets 68 when there is an OBSERVACAO; without one it
        // shrinks to 30, unless the sale is a delivery or this is one of the first three summaries
        // of a two-copy print, where it keeps its height.
        b->BeforePrint = [this, e1, e2](bool&) {
            const bool obs = !Text("OBSERVACAO").isEmpty();
            if (obs) ChildAssinatura->Height = 68;
            const bool delivery = Text("VENDA_ENTREGAR") == QLatin1String("S");
            e1->Enabled = e2->Enabled = delivery;
            SummaryBand1->Height = delivery ? 56 : 22;
            if (!delivery && !(ImprimeDuasVias && resumos_ < 3)) ChildAssinatura->Height = obs ? 68 : 30;
            ++resumos_;
        };
        b->AfterPrint = [this](bool) {
            // Freezes the header count at the end of the first copy. From here on cabecalhos_
            // equals paginasNoResumo_, and the header band stops counting.
            if (copia_ == 1) paginasNoResumo_ = cabecalhos_;
        };
    }

    ChildAssinatura = SummaryBand1->AddChild(QStringLiteral("ChildAssinatura"));
    ChildAssinatura->Height = 68;
    {
        TQRBand* b = ChildAssinatura;
        A4Label(b, 400, 16, 320, QStringLiteral("__________________________________________________"));
        TQRLabel* signer = A4Label(b, 400, 30, 320, QString(), true);
        signer->Alignment = taCenter;
        // The name is chosen from the customer's names and the identification on the sale, with
        // Consumidor telling whether the customer is the company's generic consumer.
        signer->OnPrint = [this](QString& v) {
            v = P::SignatarioNome(Text("NOME_RAZAO"), Text("FANTASIA"), Text("NOTA_IDENTIFICACAO"), Consumidor());
        };
        TQRLabel* seller = A4Label(b, 400, 44, 320);
        seller->OnPrint = [this](QString& v) {
            // The seller of the document; the print once showed its date here.
            v = Text("VENDA_ENTREGAR") == QLatin1String("S") ? QStringLiteral("Vendedor: ") + Vendedor() : QString();
        };
        A4Label(b, 4, 2, 120, QString(), true)->OnPrint = [this](QString& v) {
            v = SaleBusiness::FatosDoRamo(Empresa.value(QStringLiteral("EMPRESA_RAMOATIVIDADE"))).NotesGuests
                    ? QStringLiteral("Obs/Hóspede(s)")
                    : QStringLiteral("Observações:");
        };
        A4Label(b, 4, 18, 380)->OnPrint = [this](QString& v) {
            v = P::LocalData(Empresa.value(QStringLiteral("CIDADE")), Agora().date());
        };
        auto* memo = b->Add<TQRMemo>(QStringLiteral("memoObs"));
        memo->SetBounds(4, 34, 380, 15);
        memo->Font.Size = 8;
        memo->AutoStretch = true;
        memo->WordWrap = true;
        // The notes are joined in a fixed order: the delivery note, the company's standard note,
        // then the document's own OBSERVACAO. The standard note needs the company's flag for that
        // type of document: EMPRESA_OBSFIXA_VENDA when BO_ORCAMENTO is N,
        // EMPRESA_OBSFIXA_ORCAMENTO when it is S. With any other value it is left out.
        b->BeforePrint = [this, memo](bool&) {
            QString text;
            if (!Text("VENDA_ENTREGAR_OBS").isEmpty()) text += Text("VENDA_ENTREGAR_OBS") + QLatin1Char('\n');
            const QString note = Empresa.value(QStringLiteral("EMPRESA_OBSPADRAO")).trimmed();
            const bool closed = Text("BO_ORCAMENTO") == QLatin1String("N");
            if (!note.isEmpty() &&
                ((Empresa.value(QStringLiteral("EMPRESA_OBSFIXA_VENDA")) == QLatin1String("S") && closed) ||
                 (Empresa.value(QStringLiteral("EMPRESA_OBSFIXA_ORCAMENTO")) == QLatin1String("S") &&
                  Text("BO_ORCAMENTO") == QLatin1String("S"))))
                text += note + QLatin1Char('\n');
            text += Text("OBSERVACAO");
            memo->Lines = text.split(QLatin1Char('\n'));
        };
    }

    ChildPagamento = ChildAssinatura->AddChild(QStringLiteral("ChildPagamento"));
    ChildPagamento->Height = 32;
    {
        TQRBand* b = ChildPagamento;
        A4Label(b, 4, 2, 200, QStringLiteral("Forma de Pagamento:"), true);
        auto* memo = b->Add<TQRMemo>(QStringLiteral("memoPagamento"));
        memo->SetBounds(4, 18, 720, 14);
        memo->Font.Name = QStringLiteral("Courier New");
        memo->Font.Size = 7;
        memo->WordWrap = true;
        memo->AutoStretch = true;
        // The band is skipped when Abre produced no payment text.
        b->BeforePrint = [this, memo](bool& print) {
            print = !pagamento_.isEmpty();
            memo->Lines = pagamento_.split(QLatin1Char('\n'));
        };
        // When the second copy is to go without values, hiding starts after the first copy's
        // payment text, which comes below its totals. Setting the flag any earlier would blank
        // amounts on the first copy too.
        b->AfterPrint = [this](bool printed) {
            if (printed && SegundaViaSemValor && copia_ == 1) {
                ValoresOcultos = true;
                ChildPagamento->Enabled = false;
            }
        };
    }
}

TrelVendaNovoF::~TrelVendaNovoF()
{
    // The composite lists QuickRep1 and the report points at the rows, so each is released before
    // what it refers to.
    composite_.reset();
    delete QuickRep1;
    rows_.reset();
}

bool TrelVendaNovoF::Consumidor() const
{
    // The empty check matters: without a configured consumer code, a sale with no customer would
    // otherwise match as equal empty strings.
    const QString consumer = Empresa.value(QStringLiteral("EMPRESA_COD_CONSUMIDOR"));
    return !consumer.isEmpty() && consumer == Text("COD_CLIENTE");
}

QString TrelVendaNovoF::Vendedor() const
{
    // For these lines of business the signed-in user is printed instead of the document's seller.
    // Elsewhere the employee's name is used, or the login in USUARIO_IN when there is no name.
    if (SaleBusiness::FatosDoRamo(Empresa.value(QStringLiteral("EMPRESA_RAMOATIVIDADE"))).PrintsSignedInUser)
        return UsuarioLogin;
    return Text("NM_FUNCIONARIO").isEmpty() ? Text("USUARIO_IN") : Text("NM_FUNCIONARIO");
}

void TrelVendaNovoF::BuildHeader(TQRBand* b, double top)
{
    b->Height = top + 24;
    A4Label(b, 2, top + 2, 150)->OnPrint = [](QString& v) {
        v = QStringLiteral("Data: ") + Agora().date().toString(QStringLiteral("dd/MM/yyyy"));
    };
    A4Label(b, 154, top + 2, 120)->OnPrint = [](QString& v) {
        v = QStringLiteral("Hora: ") + Agora().time().toString(QStringLiteral("hh:mm:ss"));
    };
    // The number after the slash is the count of headers printed so far; it stops growing once the
    // first copy's summary has printed.
    A4Label(b, 280, top + 2, 160)->OnPrint = [this](QString& v) {
        v = QStringLiteral("Página: ") + QString::number(paginaBase_ + paginaAtual_) + QLatin1Char('/') +
            QString::number(cabecalhos_);
    };
    TQRLabel* site = A4Label(b, 480, top + 2, 250);
    site->Alignment = taRightJustify;
    site->Font.Underline = true;
    site->OnPrint = [this](QString& v) { v = Site; };
    QRImage1 = b->Add<TQRImage>(QStringLiteral("QRImage1"));
    QRImage1->SetBounds(0, top + 20, 737, 0);
    QRImage1->Center = true;
    // The logo takes 90 when a picture is loaded and nothing otherwise, so with top at 0 the
    // header is 114 or 24 high. This is worked out at print time because Abre loads the picture
    // after the layout is built.
    b->BeforePrint = [this, b, top](bool&) {
        QRImage1->Height = QRImage1->Picture().isNull() ? 0 : 90;
        b->Height = top + 24 + QRImage1->Height;
        // Both counters are 0 at the start of a first copy, and the test against zero lets
        // counting begin then. If the first copy had two headers, both stand at 2 after its
        // summary and later headers leave the count unchanged.
        if (!(cabecalhos_ == paginasNoResumo_ && cabecalhos_ != 0)) ++cabecalhos_;
    };
}

void TrelVendaNovoF::BuildCustomer(TQRBand* b, double top)
{
    b->Frame.SetAll(true);
    b->Height = top + 200;
    A4Label(b, 4, top + 4, 50, QStringLiteral("Cliente:"), true);
    A4Label(b, 56, top + 4, 430)->OnPrint = [this](QString& v) {
        P::TParte p{Text("COD_CLIENTE"), Text("NOME_RAZAO"), Text("FANTASIA"), Text("TIPO_CLIENTE"), Text("CPF_CNPJ")};
        // PosIdentificacao is passed on only for a point-of-sale print request; otherwise an empty
        // text goes in its place.
        v = P::ClienteLinha(p, Text("NOTA_IDENTIFICACAO"), Consumidor(), PrintRequest ? PosIdentificacao : QString());
    };
    A4Label(b, 490, top + 4, 60, QStringLiteral("Vendedor:"), true);
    A4Label(b, 552, top + 4, 180)->OnPrint = [this](QString& v) { v = Vendedor(); };
    A4Label(b, 4, top + 20, 220)->OnPrint = [this](QString& v) {
        v = P::DocumentoRotulo(Text("NOTA_CPFCNPJ"), Text("CPF_CNPJ"), Text("TIPO_CLIENTE"));
    };
    A4Label(b, 230, top + 20, 180)->OnPrint = [this](QString& v) {
        v = (Text("TIPO_CLIENTE") == QStringLiteral("FÍSICA") ? QStringLiteral("R.G.: ") : QStringLiteral("I.E.: ")) +
            Text("RG_IE");
    };
    A4Label(b, 414, top + 20, 160)->OnPrint = [this](QString& v) {
        v = QStringLiteral("Telefone: ") + Text("TELEFONE_RESIDENCIAL");
    };
    A4Label(b, 578, top + 20, 150)->OnPrint = [this](QString& v) { v = QStringLiteral("Celular: ") + Text("CELULAR"); };
    A4Label(b, 4, top + 36, 60, QStringLiteral("Endereço:"), true);
    A4Label(b, 66, top + 36, 660)->OnPrint = [this](QString& v) {
        v = P::Endereco(Text("ENDERECO_RESIDENCIAL"), Text("NR_RESIDENCIAL"), Text("REFERENCIA_RESIDENCIAL"),
                        Text("BAIRRO_NOME"), Text("BAIRRO_RESIDENCIAL"), Text("NOME_MUNICIPIO"), Text("UF"),
                        Text("CEP_RESIDENCIAL"));
    };
    TQRLabel* title = A4Label(b, 4, top + 54, 480, QString(), true, 10);
    title->OnPrint = [this](QString& v) {
        P::TTitulo t;
        t.BoOrcamento = Text("BO_ORCAMENTO");
        t.EntradaSaida = Text("ENTRADA_SAIDA");
        t.Ramo = Empresa.value(QStringLiteral("EMPRESA_RAMOATIVIDADE"));
        // Hands over the raw variant where TituloLinha is to receive numbers and dates, so null
        // and the value's type are not lost in a conversion to text.
        auto value = [this](const char* c) { return rows_->Value(QLatin1String(c)); };
        t.Nf = value("NF");
        t.NfEntrada = value("NF_ENTRADA");
        t.NrOrcamento = value("NR_ORCAMENTO");
        t.DtVenda = value("DT_VENDA");
        t.ValidadeOrc = value("VALIDADE_ORC");
        t.NotaDtEntrada = value("NOTA_DT_ENTRADA");
        t.OsCacamba = Text("OS_CACAMBA");
        t.PrintRequest = PrintRequest;
        t.PosMesa = PosMesa;
        t.EmpresaMesa = Empresa.value(QStringLiteral("EMPRESA_MESA"));
        v = P::TituloLinha(t);
    };
    A4Label(b, 490, top + 56, 240)->OnPrint = [this](QString& v) {
        v = QStringLiteral("Grupo: ") + Text("GRUPOCLI_DESCRICAO");
    };
    // The vehicle and service block.
    std::vector<TQRPrintable*> vehicle, defect;
    auto pair = [&](double left, double y, const QString& caption, std::function<QString()> text) {
        vehicle.push_back(A4Label(b, left, top + y, 110, caption, true));
        TQRLabel* l = A4Label(b, left + 112, top + y, 240);
        l->OnPrint = [text](QString& v) { v = text(); };
        vehicle.push_back(l);
    };
    pair(4, 76, QStringLiteral("Veículo:"), [this] { return Text("VEICULO"); });
    pair(370, 76, QStringLiteral("KM:"), [this] { return Text("KM"); });
    pair(4, 92, QStringLiteral("Placa:"), [this] { return Text("PLACA"); });
    pair(370, 92, QStringLiteral("Chassis:"), [this] { return Text("CHASSIS"); });
    pair(4, 108, QStringLiteral("Ano / Cor:"), [this] { return P::AnoCor(Text("ANO"), Text("COR")); });
    pair(370, 108, QStringLiteral("Outras Observações:"), [this] { return Text("OUTRAS"); });
    auto memo = [&](double left, const QString& caption, const char* column) {
        TQRLabel* c = A4Label(b, left, top + 126, 300, caption, true);
        auto* m = b->Add<TQRMemo>(QString());
        m->SetBounds(left, top + 142, 360, 15);
        m->Font.Size = 8;
        m->AutoStretch = true;
        m->WordWrap = true;
        const QString col = QLatin1String(column);
        // The column name is kept as a QString and converted back for Text; the temporary byte
        // array lives until the call has finished.
        m->OnPrint = [this, col](QString& v) { v = Text(col.toLatin1().constData()); };
        defect.push_back(c);
        defect.push_back(m);
        vehicle.push_back(c);
        vehicle.push_back(m);
    };
    memo(4, QStringLiteral("Defeito informado"), "DEFEITO");
    memo(370, QStringLiteral("Informações complementares"), "ACESSORIOS");
    // The order matters: the first loop sets all the vehicle controls, memos included, and the
    // second then decides the memos alone. The height follows the lowest part shown: 76 ends
    // before the vehicle rows, 128 leaves out the memos, and 164 is the full block. The lists are
    // captured by value because the originals end with BuildCustomer.
    b->BeforePrint = [this, b, top, vehicle, defect](bool&) {
        for (TQRPrintable* c : vehicle) c->Enabled = !SemBlocoVeiculo;
        if (!SemBlocoVeiculo)
            for (TQRPrintable* c : defect) c->Enabled = !SemBlocoDefeito;
        b->Height = top + (SemBlocoVeiculo ? 76 : SemBlocoDefeito ? 128 : 164);
        totalQuantidade_ = 0;
    };
}

void TrelVendaNovoF::Abre(int notaFiscal)
{
    // In the two-copy layout this band holds the customer, so FornecedorVisivel must not switch it
    // off.
    if (!duasVias_) ChildFornecedor->Enabled = FornecedorVisivel;
    ChildOdonto->Enabled = !DentesMarcados.isEmpty();
    // A print with marked teeth shows the dental chart and leaves out the group totals.
    GroupFooter->Enabled = DentesMarcados.isEmpty();
    // With a single group, its footer carries the overall total, so the summary's own figures are
    // switched off. Later calls do not put the expression or the summary back, so the choice holds
    // for the life of the object.
    if (SemAgrupamento) {
        GroupHeader->Expression.clear();
        SummaryBand1->Enabled = false;
    }
    // Cleared first, so a company without a logo, or whose file does not exist, does not print the
    // logo of an earlier call.
    QRImage1->Clear();
    const QString logo = Empresa.value(QStringLiteral("IMAGEM")).trimmed();
    if (!logo.isEmpty()) {
        const QString local = win::MapPath(logo);
        if (QFileInfo::exists(local)) QRImage1->LoadFromFile(local);
    }
    // Emptied before loading, so a document that is not found leaves no rows of the previous one
    // and the columns read as null.
    rows_->Rows.clear();
    std::optional<SaleDocument::TSaleDocument> doc = SaleDocument::Load(*db_, notaFiscal);
    if (doc) rows_->Rows = VendaNovoRows(*db_, *doc, rows_->Fields);
    rows_->Index.clear();
    for (int i = 0; i < rows_->Fields.size(); ++i) rows_->Index.insert(rows_->Fields[i], i);
    rows_->Row = 0;
    // The instalments (all of a quote's; the live ones otherwise), complements and teeth.
    const bool quote = Text("BO_ORCAMENTO") == QLatin1String("S");
    std::vector<P::TParcela> parcelas;
    if (doc) {
        std::vector<SaleDocument::TInstalment> receber;
        for (const SaleDocument::TInstalment& i : doc->Instalments)
            if (quote || i.Status.isNull()) receber.push_back(i);
        // A quote's planned instalments join the recorded ones. The stable sort orders them by
        // RecCodigo and keeps recorded ones ahead of planned ones with the same key.
        if (quote) receber.insert(receber.end(), doc->QuotePlan.begin(), doc->QuotePlan.end());
        std::stable_sort(receber.begin(), receber.end(),
                         [](const auto& a, const auto& b) { return a.RecCodigo < b.RecCodigo; });
        for (const SaleDocument::TInstalment& i : receber) {
            P::TParcela p;
            // A missing due date is passed as a null variant, not as an invalid date.
            p.Vencimento = i.DtVencimento.isValid() ? QVariant(i.DtVencimento) : QVariant();
            p.Recebida = i.BoRecebida;
            p.Valor = i.VlParcela;
            p.Cheque = i.VlRecCheque;
            // The amount paid is all that was received less the change given: 100.00 in cash with
            // 20.00 change counts as 80.00.
            p.Pago = i.VlRecDinheiro + i.VlRecCheque + i.VlRecBanco + i.VlCartaoCredito - i.VlTrocoDinheiro -
                     i.VlTrocoCheque - i.VlTrocoBanco;
            parcelas.push_back(p);
        }
    }
    // The payment text is composed here, once, from JurosMes and Empresa as they stand; changing
    // either later has no effect until the next Abre.
    pagamento_ = P::TextoPagamento(JurosMes, Empresa.value(QStringLiteral("JUROSIMPRESSAO")) == QLatin1String("S"),
                                   parcelas, Number("TOTAL_LIQUIDO"));
    // Complements and teeth are keyed by the line's code, which the detail and teeth bands look
    // up. They are cleared even when no document was found, so nothing from an earlier one
    // remains.
    complementos_.clear();
    dentes_.clear();
    if (doc) {
        SaleDocument::TLineDetails details = SaleDocument::LineDetails(*db_, *doc);
        complementos_ = std::move(details.Complements);
        dentes_ = std::move(details.Teeth);
    }
}

bool TrelVendaNovoF::Preview()
{
    passes_ = 0;
    if (!ImprimeDuasVias) return QuickRep1->Preview();
    composite_ = std::make_unique<TQRCompositeReport>();
    composite_->ReportTitle = QuickRep1->ReportTitle;
    // The same report is listed twice; BeforePrint tells the two runs apart by counting passes.
    // The composite is a member here, so it stays alive after Preview returns, while the PDF
    // export needs one only during the call.
    composite_->Reports = {QuickRep1, QuickRep1};
    const bool ok = composite_->Preview();
    erro_ = composite_->ErrorText();
    return ok;
}

bool TrelVendaNovoF::ExportToPDF(const QString& path)
{
    passes_ = 0;
    if (!ImprimeDuasVias) return QuickRep1->ExportToPDF(path);
    TQRCompositeReport c;
    c.ReportTitle = QuickRep1->ReportTitle;
    c.Reports = {QuickRep1, QuickRep1};
    const bool ok = c.ExportToPDF(path);
    // The composite's error is copied before the local object goes away, so that ErrorText can
    // still return it.
    erro_ = c.ErrorText();
    return ok;
}

// Prepares QuickRep1 directly, without the composite, so the image comes from the first copy even
// when two are to be printed. A failed Prepare gives a null image.
QImage TrelVendaNovoF::PageImage(int page)
{
    passes_ = 0;
    if (!QuickRep1->Prepare()) return {};
    return QuickRep1->PageImage(page);
}

// The composite's message from a two-copy run takes precedence over the report's own.
QString TrelVendaNovoF::ErrorText() const { return erro_.isEmpty() ? QuickRep1->ErrorText() : erro_; }
