/*
 * Draws a vehicle's entry form on a single tall band, from the heading down to the signatures. The
 * constructor places all the cells and gives them callbacks; Load then fetches one sale into row_,
 * and the callbacks look up its columns while printing. Load therefore has to come before
 * printing, and a later Load changes the data without a new layout. The closing block prints its
 * captions and values only when the row says the entry is closed. The vehicle pictures are fixed
 * in the constructor and do not depend on the row.
 */
#include "services/stays/relEntradaVeiculosU.h"

#include "core/DadosU.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"
#include "services/stays/EntradaVeiculosRules.h"
#include "services/stays/StaysCompanyLogo.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <vector>

namespace EV = EntradaVeiculosRules;

namespace {

using TText = std::function<QString()>;

// Returns the label so that the caller can still set its alignment. The height is fixed at 15,
// which suits rows that lie 18 apart.
TQRLabel* Caption(TQRBand* b, double left, double top, double width, const QString& text, bool bold = true,
                  double size = 8)
{
    auto* l = b->Add<TQRLabel>(QString(), text);
    l->SetBounds(left, top, width, 15);
    l->Font.Bold = bold;
    l->Font.Size = size;
    return l;
}

// The text is worked out at print time, so the cell follows the row that Load put in place after
// the layout was made.
TQRLabel* Value(TQRBand* b, double left, double top, double width, TText text, bool bold = false, double size = 8)
{
    TQRLabel* l = Caption(b, left, top, width, QString(), bold, size);
    l->OnPrint = [text = std::move(text)](QString& v) { v = text(); };
    return l;
}

// A null or absent column prints blank, while a stored zero prints as an amount with two decimals.
QString Money(const QVariant& v)
{
    return v.isNull() ? QString() : rtl::FormatFloat(QStringLiteral("###,###,##0.00"), v.toDouble());
}

// Gives an invalid moment for a null or absent column; callers test isValid, and DateTimeText
// turns it into an empty text.
QDateTime MomentOf(const QVariant& v) { return v.isNull() ? QDateTime() : v.toDateTime(); }

QString DateTimeText(const QDateTime& d)
{
    return d.isValid() ? rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), rtl::QDateTimeToDateTime(d))
                       : QString();
}

// A side view of a body type in a 112 x 56 box, drawn in outline for the attendant's marks.
// One line of a body's outline: its corners in order, closed back to the first or left open.
struct TOutline {
    // Needs at least one corner, because Drawn starts the line at corners.front().
    std::vector<QPointF> corners;
    bool closed = true;
};

struct TBodyShape {
    std::vector<TOutline> outlines;
    // Horizontal centres and radius in the drawing's 224 x 112 pixels; the height of the centres,
    // 86, is fixed in Drawn.
    double rearWheel, frontWheel, wheelRadius;
};

// Sedan, hatch, pickup, van and truck; the truck's cab is open at the bottom.
const std::vector<TBodyShape>& BodyShapes()
{
    // The order is that of the first five names in PictureNames, as one index picks both. The
    // motorcycle is index 5 and has no entry here: a sixth shape added to this list would be drawn
    // in its place.
    static const std::vector<TBodyShape> shapes = {
        {{{{{10, 86}, {10, 64}, {50, 58}, {78, 34}, {148, 34}, {176, 58}, {214, 64}, {214, 86}}}}, 56, 170, 14},
        {{{{{14, 86}, {14, 62}, {56, 56}, {82, 30}, {176, 30}, {204, 56}, {204, 86}}}}, 58, 164, 14},
        {{{{{8, 86}, {8, 58}, {40, 52}, {62, 28}, {112, 28}, {112, 56}, {216, 56}, {216, 86}}}}, 52, 176, 15},
        {{{{{10, 86}, {10, 50}, {40, 18}, {214, 18}, {214, 86}}}}, 54, 176, 14},
        {{{{{8, 86}, {8, 40}, {24, 20}, {62, 20}, {62, 86}}, false}, {{{68, 86}, {68, 10}, {216, 10}, {216, 86}}}},
         38,
         184,
         14},
    };
    return shapes;
}

QImage Drawn(int kind)
{
    // Twice the 112 x 56 cell in each direction; the image control stretches it down to size. The
    // shape coordinates are in these doubled pixels.
    QImage img(224, 112, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 3));
    auto wheels = [&p](double a, double b, double r) {
        p.drawEllipse(QPointF(a, 86), r, r);
        p.drawEllipse(QPointF(b, 86), r, r);
    };
    const auto& shapes = BodyShapes();
    // Takes an index outside the list, which for the callers' 0 to 5 means 5 alone.
    if (kind < 0 || kind >= int(shapes.size())) { // motorcycle
        p.drawLine(QPointF(60, 86), QPointF(100, 52));
        p.drawLine(QPointF(100, 52), QPointF(150, 52));
        p.drawLine(QPointF(150, 52), QPointF(168, 86));
        p.drawLine(QPointF(140, 52), QPointF(150, 30));
        p.drawLine(QPointF(90, 46), QPointF(124, 46));
        wheels(60, 168, 20);
        return img;
    }
    const TBodyShape& shape = shapes[kind];
    QPainterPath body;
    for (const TOutline& o : shape.outlines) {
        // moveTo starts a separate line within the same path, so the truck's cab and box are not
        // joined to each other.
        body.moveTo(o.corners.front());
        for (size_t i = 1; i < o.corners.size(); ++i) body.lineTo(o.corners[i]);
        if (o.closed) body.closeSubpath();
    }
    wheels(shape.rearWheel, shape.frontWheel, shape.wheelRadius);
    // No brush is set on the painter, so the body is only an outline and does not cover the wheels
    // drawn before it.
    p.drawPath(body);
    return img;
}

// A picture file under the data root comes first; if it is absent or cannot be loaded, the
// built-in drawing is used. The index has to be within PictureNames, as at() does not accept one
// outside the list.
QImage Picture(int kind)
{
    const QString file = win::DataRoot() + QStringLiteral("/imagens/veiculos/") +
                         relEntradaVeiculosU::PictureNames().at(kind) + QStringLiteral(".png");
    QImage img;
    if (QFileInfo::exists(file) && img.load(file)) return img;
    return Drawn(kind);
}

} // namespace

namespace relEntradaVeiculosU {

// The position in the list is the picture's index for both the file and the drawing, and the text
// is the file's base name. Reordering it would pair files with the wrong drawings.
QStringList PictureNames()
{
    return {QStringLiteral("sedan"),  QStringLiteral("hatch"),    QStringLiteral("picape"),
            QStringLiteral("furgao"), QStringLiteral("caminhao"), QStringLiteral("moto")};
}

} // namespace relEntradaVeiculosU

TrelEntradaVeiculosF::TrelEntradaVeiculosF(TDatabase* db) : db_(PeopleCommon::DatabaseOr(db))
{
    QuickRep1 = new TQuickRep(QStringLiteral("relEntradaVeiculosF"));
    QuickRep1->ReportTitle = QStringLiteral("Ficha de Entrada de Veículo");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    TQRBand* b = QuickRep1->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    // Positions are absolute and the band does not stretch, so whatever is added to the form has
    // to fit in this height.
    b->Height = 940;
    b->MayStretch = false;
    // Keeps only the pointer to the column name until printing, so it must be given string
    // literals, which live as long as the program.
    auto t = [this](const char* c) { return [this, c] { return Text(c); }; };
    // Wraps a text so that it prints blank unless the entry is closed. The test runs at print
    // time, when the row is known.
    auto closed = [this](TText f) { return [this, f = std::move(f)] { return Closed() ? f() : QString(); }; };

    // 1. The header.
    QRImage1 = b->Add<TQRImage>(QStringLiteral("QRImage1"));
    QRImage1->SetBounds(0, 0, 220, 60);
    QRImage1->Center = true;
    Caption(b, 560, 0, 158, QStringLiteral("Sistema Mirav"), false, 7)->Alignment = taRightJustify;
    Value(b, 560, 14, 158, [this] {
        return QStringLiteral("Data: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), now_);
    })->Alignment = taRightJustify;
    Value(b, 560, 28, 158, [this] {
        return QStringLiteral("Hora: ") + rtl::FormatDateTime(QStringLiteral("hh:nn"), now_);
    })->Alignment = taRightJustify;
    auto* page = b->Add<TQRSysData>(QStringLiteral("QRSysData1"), qrsPageNumber);
    page->Text = QStringLiteral("Página: ");
    page->SetBounds(560, 42, 158, 15);
    page->Font.Size = 8;
    page->Alignment = taRightJustify;

    // 2. The title and the entry's number.
    Caption(b, 0, 76, 540, QStringLiteral("FICHA DE ENTRADA DE VEÍCULO"), true, 14)->Alignment = taCenter;
    auto* box = b->Add<TQRShape>(QString());
    box->SetBounds(560, 66, 158, 44);
    Caption(b, 560, 70, 158, QStringLiteral("ORDEM DE SERVIÇO"), true, 8)->Alignment = taCenter;
    Value(b, 560, 88, 158, t("NF"), true, 11)->Alignment = taCenter;

    // 3 to 7. The customer, the trip and the vehicle.
    auto field = [b](double x, double y, double cw, const QString& caption, double vw, TText v) {
        Caption(b, x, y, cw, caption);
        Value(b, x + cw, y, vw, std::move(v));
    };
    field(0, 122, 60, QStringLiteral("Cliente:"), 480, t("FANTASIA"));
    field(560, 122, 80, QStringLiteral("Qtde Pessoas:"), 78, t("ENTVEIC_PESSOASBUSCAR"));
    field(0, 140, 60, QStringLiteral("Endereço:"), 658, [this] { return EV::FormAddress(row_); });
    field(0, 158, 60, QStringLiteral("Cidade:"), 300, [this] { return EV::FormCity(row_); });
    field(380, 158, 60, QStringLiteral("Telefone:"), 278, [this] { return EV::FormPhone(row_); });
    field(0, 176, 200, QStringLiteral("Pessoa autorlizada a retirar o veíc.:"), 220, t("ENTVEIC_AUTORIZADORETURAR"));
    field(430, 176, 80, QStringLiteral("Deixou Chave:"), 50, t("ENTVEIC_DEIXOUCHAVE"));
    // The caption itself depends on the unit price, so it is a printed value too and not a fixed
    // text.
    Value(
        b, 570, 176, 70,
        [this] { return EV::FormRateCaption(rtl::Currency(row_.value(QStringLiteral("VL_UNIT")).toDouble())); }, true);
    Value(b, 640, 176, 78, [this] { return Money(row_.value(QStringLiteral("VL_UNIT"))); });
    field(0, 194, 40, QStringLiteral("Tipo:"), 140, t("ENTVEIC_TIPOVEICULO"));
    field(190, 194, 50, QStringLiteral("Modelo"), 230, t("ENTVEIC_MODELO"));
    field(480, 194, 40, QStringLiteral("Placa:"), 90, t("ENTVEIC_PLACA"));
    field(620, 194, 30, QStringLiteral("Cor:"), 68, t("ENTVEIC_COR"));
    field(0, 212, 80, QStringLiteral("Data Entrada:"), 130, [this] {
        const QDateTime venda = MomentOf(row_.value(QStringLiteral("DT_VENDA")));
        const QDateTime volta = MomentOf(row_.value(QStringLiteral("NOTA_DT_ENTRADA")));
        // Prints the earlier of the two moments, and the return field below prints the later. With
        // a sale on the 10th and a return on the 8th, the entry shows the 8th and the return the
        // 10th, so the form does not show a return before its entry.
        return DateTimeText(volta.isValid() && volta < venda ? volta : venda);
    });
    field(230, 212, 70, QStringLiteral("Vôo de ida:"), 60, [this] {
        const QDateTime v = MomentOf(row_.value(QStringLiteral("ENTVEIC_VOO")));
        // Only the time of the stored moment prints. This is Qt's own format, where mm after hh
        // means minutes, unlike the hh:nn used with FormatDateTime.
        return v.isValid() ? v.time().toString(QStringLiteral("hh:mm")) : QString();
    });
    field(380, 212, 70, QStringLiteral("Companhia:"), 268, t("ENTVEIC_COMPANHIA"));
    field(0, 230, 80, QStringLiteral("Previs.Volta:"), 130, [this] {
        const QDateTime venda = MomentOf(row_.value(QStringLiteral("DT_VENDA")));
        const QDateTime volta = MomentOf(row_.value(QStringLiteral("NOTA_DT_ENTRADA")));
        // Without a return date the field stays blank instead of showing the sale's date.
        if (!volta.isValid()) return QString();
        return DateTimeText(venda.isValid() && venda > volta ? venda : volta);
    });
    field(230, 230, 70, QStringLiteral("Nº da Vaga:"), 60, t("NR_VAGA"));
    field(380, 230, 50, QStringLiteral("Seguro:"), 60, t("ENTVEIC_SEGURO"));
    field(520, 230, 70, QStringLiteral("Hodômetro:"), 128, t("ENTVEIC_HODOMETRO"));

    // 8. The checklist.
    const double top = 256, rowH = 18;
    const struct {
        const char* caption;
        double left, width;
    } cols[] = {{"DESCRIÇÃO", 0, 150}, {"ITEM", 150, 220}, {"EXISTENTE", 370, 90}, {"OBSERVAÇÕES", 460, 258}};
    for (const auto& c : cols) {
        auto* h = b->Add<TQRShape>(QString());
        h->SetBounds(c.left, top, c.width, rowH);
        Caption(b, c.left, top + 2, c.width, QString::fromUtf8(c.caption))->Alignment = taCenter;
    }
    for (int i = 0; i < EV::kItems; ++i) {
        const EV::TItemInfo& info = EV::Checklist()[size_t(i)];
        const double y = top + rowH * (i + 1);
        for (const auto& c : cols) {
            // The cell drawn for row 0 is 5 x 18 = 90 high and already covers rows 1 to 4 in the
            // first column.
            if (c.left == 0 && i > 0 && i < 5) continue; // the first group's cell spans its five rows
            auto* cell = b->Add<TQRShape>(QString());
            cell->SetBounds(c.left, y, c.width, c.left == 0 && i == 0 ? rowH * 5 : rowH);
        }
        // The tall cell carries its group name on two lines near its middle; rows 1 to 4 get no
        // group text, and from row 5 on each row prints its own.
        if (i == 0) {
            Caption(b, 4, y + 32, 144, info.PrintGroup, false);
            Caption(b, 4, y + 46, 144, QStringLiteral("obrigatórios"), false);
        } else if (i >= 5) {
            Caption(b, 4, y + 2, 144, info.PrintGroup, false);
        }
        Caption(b, 154, y + 2, 214, info.PrintItem, false);
        // Copied into the callbacks by value, because the loop's variables are gone by the time
        // the form prints.
        const QString state = EV::StateColumn(i), obs = EV::ObsColumn(i);
        Value(b, 370, y + 2, 90, [this, state] {
            // With no row loaded the cell stays blank and PrintedState is not asked to word an
            // empty state.
            return row_.isEmpty() ? QString() : EV::PrintedState(row_.value(state).toString());
        })->Alignment = taCenter;
        Value(b, 464, y + 2, 252, [this, obs] { return row_.value(obs).toString(); });
    }

    // 9. The pictures, twice.
    const double pics = top + rowH * (EV::kItems + 1) + 8;
    Caption(b, 0, pics, 300, QStringLiteral("Localização da avaria do veículo:"));
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 6; ++k) {
            auto* img = b->Add<TQRImage>(QStringLiteral("imgVeiculo%1_%2").arg(row + 1).arg(k + 1));
            // Six pictures at steps of 120 end at 5 x 120 + 112 = 712, inside the 718 width. The 6
            // has to match the number of names in PictureNames.
            img->SetBounds(k * 120, pics + 18 + row * 62, 112, 56);
            img->Stretch = true;
            img->SetPicture(Picture(k));
        }

    // 10 and 11. The remarks and the declaration.
    const double obsTop = pics + 18 + 2 * 62 + 6;
    Caption(b, 0, obsTop, 100, QStringLiteral("Observações:"));
    auto* memo = b->Add<TQRMemo>(QString());
    memo->SetBounds(0, obsTop + 16, 718, 30);
    memo->Font.Size = 8;
    memo->WordWrap = true;
    memo->OnPrint = [this](QString& v) { v = Text("OBSERVACAO"); };
    const double decl = obsTop + 52;
    // The sentence is broken by hand over three labels 14 apart, as each label is one line high. A
    // change of wording or font size needs the breaks chosen again.
    Caption(b, 0, decl, 718,
            QStringLiteral("           Declaro estar ciente das condições impostas por este estabelecimento, para "
                           "inspeção em meu veículo, portanto"),
            false, 7.5);
    Caption(b, 0, decl + 14, 718,
            QStringLiteral("nada tenho a declarar ou reclamar futuramente. Declaro também, estar ciente dos itens "
                           "apontados na inspeção visual,"),
            false, 7.5);
    Caption(b, 0, decl + 28, 718, QStringLiteral("concordando com os mesmos."), false, 7.5);

    // 12. The closing block, for a closed entry only.
    const double close = decl + 52;
    // The caption goes through the same test as its value, so an open entry shows neither. The
    // reference to closed is used only while the constructor runs; the callbacks it returns keep
    // their own copy of the text and the object pointer.
    auto closedField = [b, &closed](double x, double y, double cw, const QString& caption, double vw, TText v) {
        Value(b, x, y, cw, closed([caption] { return caption; }), true);
        Value(b, x + cw, y, vw, closed(std::move(v)));
    };
    // Days, hours and minutes each call this anew while printing, and all three come from the same
    // INICIO and FIM, so they describe one stay.
    auto stay = [this] {
        return EV::Stay(MomentOf(row_.value(QStringLiteral("INICIO"))), MomentOf(row_.value(QStringLiteral("FIM"))));
    };
    closedField(0, close, 80, QStringLiteral("Data Entrada:"), 120,
                [this] { return DateTimeText(MomentOf(row_.value(QStringLiteral("INICIO")))); });
    closedField(220, close, 80, QStringLiteral("Data Saída...:"), 120,
                [this] { return DateTimeText(MomentOf(row_.value(QStringLiteral("FIM")))); });
    closedField(0, close + 18, 70, QStringLiteral("Total Dias:"), 60, [stay] { return QString::number(stay().Days); });
    closedField(150, close + 18, 70, QStringLiteral("Total Horas:"), 60,
                [stay] { return QString::number(stay().Hours); });
    closedField(300, close + 18, 80, QStringLiteral("Total Minutos:"), 60, [stay] { return stay().Minutes; });
    closedField(0, close + 36, 80, QStringLiteral("Valor Diária:"), 90,
                [this] { return Money(row_.value(QStringLiteral("VL_UNIT"))); });
    closedField(180, close + 36, 70, QStringLiteral("Total Bruto:"), 90,
                [this] { return Money(row_.value(QStringLiteral("TOTAL_BRUTO"))); });
    closedField(350, close + 36, 60, QStringLiteral("Desconto:"), 90,
                [this] { return Money(row_.value(QStringLiteral("DESCONTO_PRODUTOS"))); });
    closedField(510, close + 36, 80, QStringLiteral("Total Líquido:"), 128,
                [this] { return Money(row_.value(QStringLiteral("TOTAL_LIQUIDO"))); });

    // 13. The signatures.
    const double sign = close + 96;
    // Two columns of 318; the second ends at 400 + 318 = 718, the right edge of the form.
    for (double x : {0.0, 400.0}) {
        Caption(b, x, sign, 318, QStringLiteral("_____________________________________________"), false)->Alignment =
            taCenter;
    }
    Caption(b, 0, sign + 16, 318, QStringLiteral("Cliente"), false)->Alignment = taCenter;
    Caption(b, 400, sign + 16, 318, QStringLiteral("Responsável pelo Estacionamento"), false)->Alignment = taCenter;
    Value(b, 0, sign + 32, 318, [this] { return EV::FormDocument(row_); })->Alignment = taCenter;

    // 14. The page footer.
    TQRBand* footer = QuickRep1->AddBand(rbPageFooter, QStringLiteral("PageFooterBand1"));
    footer->Height = 20;
    Caption(footer, 0, 2, 130, QStringLiteral("Relatório Impresso por:"), false, 7);
    Value(
        footer, 130, 2, 300, [this] { return login_; }, false, 7);
}

TrelEntradaVeiculosF::~TrelEntradaVeiculosF() { delete QuickRep1; }

// Null and absent columns both give an empty text, so the callbacks also work on an empty row
// before the first Load.
QString TrelEntradaVeiculosF::Text(const char* column) const
{
    const QVariant v = row_.value(QLatin1String(column));
    return v.isNull() ? QString() : v.toString();
}

// Only an explicit "N" counts as closed; a null, an absent column or an empty row leaves the
// closing block blank.
bool TrelEntradaVeiculosF::Closed() const { return Text("BO_ORCAMENTO") == QLatin1String("N"); }

void TrelEntradaVeiculosF::Load(int sale, const QVariantMap& company, rtl::TDateTime now, const QString& login)
{
    row_ = EV::FormRow(*db_, sale);
    // Numbers print as the shop reads them.
    if (row_.contains(QStringLiteral("ENTVEIC_HODOMETRO")) && !row_.value(QStringLiteral("ENTVEIC_HODOMETRO")).isNull())
        row_[QStringLiteral("ENTVEIC_HODOMETRO")] =
            rtl::FormatFloat(QStringLiteral("0.##"), row_.value(QStringLiteral("ENTVEIC_HODOMETRO")).toDouble());
    now_ = now != 0 ? now : rtl::Now();
    login_ = login;
    // The session's user stands in only when no login is given and the data module exists;
    // otherwise the footer's name stays empty.
    if (login_.isEmpty() && dadosF) login_ = dadosF->UserLogin;
    StaysCompanyLogo::LoadLogo(QRImage1, StaysCompanyLogo::CompanyRow(company));
}
