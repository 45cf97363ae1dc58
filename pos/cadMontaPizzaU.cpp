/*
 * Runs the dialog that composes a pizza from up to five flavours, five yes/no choices, a size and
 * a quantity. The choices live in the form's fields; a handler that changes one the price depends
 * on calls Calcula, which prices Choice() from the cad_precopizza row and then calls Paint.
 * Flavours do not enter the price, so adding or removing one calls Paint alone. btnOKClick checks
 * the composition and sets Confirmed, and Line() gives the values for the sale line, reading the
 * edits of the form, which must therefore still exist.
 */
#include "pos/cadMontaPizzaU.h"

#include "core/DadosU.h"
#include "core/controls/TecladoAlphaU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/RemoveSaborU.h"
#include "pos/SelecionaSaborTecladoU.h"

#include <QPaintEvent>
#include <QPainter>

// Points to the form built last; its destructor clears it, unless a newer form has taken the
// place.
TcadMontaPizzaF* cadMontaPizzaF = nullptr;

namespace R = cadMontaPizzaRules;

// The pie of the flavours: equal slices in the order they were chosen.
class TPizzaChart : public TControlOf<QWidget> {
public:
    explicit TPizzaChart(QWidget* parent) : TControlOf<QWidget>(parent) {}
    // Assigning this does not redraw the chart: Paint of the form calls update() afterwards.
    QStringList Slices;

protected:
    // Draws the title, the pie and below it a legend with one line for each flavour; slice and
    // legend line share the colour of their index.
    void paintEvent(QPaintEvent*) override
    {
        static const QColor colours[] = {Qt::yellow, Qt::blue, Qt::red, Qt::green, QColor(128, 0, 128)};
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        QFont title = font();
        title.setBold(true);
        title.setPointSize(12);
        p.setFont(title);
        p.drawText(QRect(0, 4, width(), 22), Qt::AlignHCenter, QStringLiteral("Pizza"));
        // Room for five legend lines is reserved whatever the number of flavours, so the pie keeps
        // its size as they are added. In the 330 by 470 chart the side is min(314, 328) = 314.
        const int legend = 20 * 5 + 8;
        const int side = qMax(10, qMin(width() - 16, height() - 34 - legend));
        const QRect pie((width() - side) / 2, 30, side, side);
        p.setPen(QPen(Qt::darkGray, 1));
        // With no flavours an empty circle is drawn; going on would divide by zero below.
        if (Slices.isEmpty()) {
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(pie);
            return;
        }
        const int n = int(Slices.size());
        // Qt counts angles in sixteenths of a degree, 5760 to the circle, counter-clockwise from
        // three o'clock. Starting at 90 * 16 with negative spans therefore runs clockwise from the
        // top.
        const int span = 360 * 16 / n;
        for (int i = 0; i < n; ++i) {
            p.setBrush(colours[i % 5]);
            // The last slice takes what the integer division leaves, so the pie closes. One to
            // five flavours divide evenly; seven would give six slices of 822 and a last one of
            // 828.
            p.drawPie(pie, 90 * 16 - i * span, i == n - 1 ? -(360 * 16 - i * span) : -span);
        }
        QFont text = font();
        text.setPointSize(9);
        p.setFont(text);
        p.setPen(Qt::black);
        for (int i = 0; i < n; ++i) {
            const int y = pie.bottom() + 8 + i * 20;
            p.setBrush(colours[i % 5]);
            p.drawRect(8, y + 3, 12, 12);
            p.drawText(QRect(26, y, width() - 30, 18), Qt::AlignVCenter | Qt::AlignLeft,
                       p.fontMetrics().elidedText(Slices[i], Qt::ElideRight, width() - 30));
        }
    }
};

namespace {

constexpr TColor kSelected = clLime;
constexpr TColor kUnselected = TColor(0xF3C4A7);
// Captions of the size buttons when not selling by the metre. The rules build the price column
// from the caption, so a size that their own list lacks would add no price.
const char* const kSizes[] = {"P", "M", "G", "EG", "EP"};

TSpeedButton* BigButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width = 90,
                        int height = 50)
{
    auto* b = new TSpeedButton(parent);
    b->SetName(QString::fromLatin1(name));
    b->SetCaption(caption);
    b->SetBounds(left, top, width, height);
    b->Font().SetSize(14);
    b->Font().SetBold(true);
    return b;
}

TLabel* BigLabel(QWidget* parent, const QString& text, int left, int top, int width, int size = 12)
{
    auto* l = new TLabel(parent);
    l->SetCaption(text);
    l->SetBounds(left, top, width, 24);
    l->Font().SetSize(size);
    l->Font().SetBold(true);
    return l;
}

} // namespace

// Builds the controls first, then Wire, which needs their pointers, and Paint, which shows the
// starting values. Without a database given it uses dadosF->Dados, so dadosF must exist then.
TcadMontaPizzaF::TcadMontaPizzaF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadMontaPizzaF"));
    SetCaption(QStringLiteral("Sabores Pizza"));
    SetClientSize(900, 600);
    SetKeyPreview(true);
    cadMontaPizzaF = this;

    // Only prepared here; Calcula opens it when the first price is needed.
    qryPrecoPizza = new TQuery(db_);
    qryPrecoPizza->SQL.Add(QStringLiteral("select * from cad_precopizza"));

    Label1 = BigLabel(this, QStringLiteral("SABORES"), 16, 14, 110, 14);
    btnMaisSabor = BigButton(this, "btnMaisSabor", QStringLiteral("+1"), 130, 4, 80, 44);
    btnMenosSabor = BigButton(this, "btnMenosSabor", QStringLiteral("-1"), 214, 4, 80, 44);
    lblTotalSabores = BigLabel(this, QStringLiteral("0"), 304, 14, 40, 14);
    Chart1 = new TPizzaChart(this);
    Chart1->SetName(QStringLiteral("Chart1"));
    Chart1->SetBounds(16, 56, 330, 470);

    const int x = 370;
    struct Pair {
        TSpeedButton** yes;
        TSpeedButton** no;
        const char* yesName;
        const char* noName;
        const char* caption;
        const char* yesText;
        const char* noText;
        int top;
    } const pairs[] = {
        {&btnMetroSim, &btnMetroNao, "btnMetroSim", "btnMetroNao", "PIZZA POR METRO", "SIM", "NÃO", 4},
        {&btnDoceSim, &btnDoceNao, "btnDoceSim", "btnDoceNao", "PIZZA DOCE", "SIM", "NÃO", 64},
        {&btnBordaSim, &btnBordaNao, "btnBordaSim", "btnBordaNao", "COM BORDA", "SIM", "NÃO", 124},
        {&btnEspecialSim, &btnEspecialNao, "btnEspecialSim", "btnEspecialNao", "ESPECIAL", "S", "Ñ", 184},
        {&btnPromoSim, &btnPromoNao, "btnPromoSim", "btnPromoNao", "PROMOCINAL", "S", "Ñ", 244},
    };
    // The table holds the addresses of the member pointers, so this loop both creates the ten
    // buttons and stores them in the form.
    for (const Pair& p : pairs) {
        BigLabel(this, QString::fromUtf8(p.caption), x, p.top + 14, 200);
        *p.yes = BigButton(this, p.yesName, QString::fromUtf8(p.yesText), x + 210, p.top);
        *p.no = BigButton(this, p.noName, QString::fromUtf8(p.noText), x + 306, p.top);
    }
    lblTamanho = BigLabel(this, QStringLiteral("TAMANHO"), x, 318, 110);
    // The order counts: the first two buttons become "1/2m" and "1m" by the metre, and Line()
    // treats index 0 as the first size button. The fifth ends at 480 + 4 * 84 + 80 = 896, inside
    // the width of 900.
    for (int i = 0; i < 5; ++i)
        SizeButtons.push_back(BigButton(this, QStringLiteral("btnTamanho%1").arg(i + 1).toLatin1().constData(),
                                        QString::fromLatin1(kSizes[i]), x + 110 + i * 84, 304, 80));
    lblQuantidade = BigLabel(this, QStringLiteral("Quantidade: 1"), x, 378, 200);
    btnQtdeMais = BigButton(this, "btnQtdeMais", QStringLiteral("+1"), x + 210, 364);
    btnQtdeMenos = BigButton(this, "btnQtdeMenos", QStringLiteral("-1"), x + 306, 364);
    BigLabel(this, QStringLiteral("Observações Pizza"), x, 424, 200, 10);
    memoObs = new TMemo(this);
    memoObs->SetName(QStringLiteral("memoObs"));
    memoObs->SetBounds(x, 446, 400, 56);
    memoObs->SetMaxLength(150);
    btnTecladoObs = BigButton(this, "btnTecladoObs", QStringLiteral("⌨"), x + 406, 446, 50, 56);
    BigLabel(this, QStringLiteral("Sabor Borda"), x, 506, 200, 10);
    editSaborBorda = new TEdit(this);
    editSaborBorda->SetName(QStringLiteral("editSaborBorda"));
    editSaborBorda->SetCharCase(ecUpperCase);
    editSaborBorda->SetMaxLength(60);
    editSaborBorda->SetBounds(x, 528, 400, 30);
    btnTecladoBorda = BigButton(this, "btnTecladoBorda", QStringLiteral("⌨"), x + 406, 528, 50, 30);
    BigLabel(this, QStringLiteral("Valor Total"), 16, 540, 120);
    lblValorTotal = BigLabel(this, QStringLiteral("0,00"), 140, 534, 200, 18);
    btnOK = new TButton(this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("OK"));
    btnOK->SetBounds(x + 466, 446, 64, 112);
    btnOK->Font().SetSize(16);
    btnOK->Font().SetBold(true);

    Wire();
    Paint();
    DoCreate();
}

// The query was given no parent widget, so it is deleted by hand. The global is cleared only if it
// still points here.
TcadMontaPizzaF::~TcadMontaPizzaF()
{
    if (cadMontaPizzaF == this) cadMontaPizzaF = nullptr;
    delete qryPrecoPizza;
}

void TcadMontaPizzaF::Wire()
{
    btnMaisSabor->OnClick = [this](TObject* s) { btnMaisSaborClick(s); };
    btnMenosSabor->OnClick = [this](TObject* s) { btnMenosSaborClick(s); };
    btnMetroSim->OnClick = [this](TObject* s) { btnMetroSimClick(s); };
    btnMetroNao->OnClick = [this](TObject* s) { btnMetroNaoClick(s); };
    // The choices that just set a flag and reprice share one handler. Both metre buttons and "no
    // border" are wired apart, because they also change other controls.
    struct Choice {
        TSpeedButton* button;
        bool TcadMontaPizzaF::*flag;
        bool value;
    } const choices[] = {
        {btnDoceSim, &TcadMontaPizzaF::Doce, true},          {btnDoceNao, &TcadMontaPizzaF::Doce, false},
        {btnBordaSim, &TcadMontaPizzaF::Borda, true},        {btnEspecialSim, &TcadMontaPizzaF::Especial, true},
        {btnEspecialNao, &TcadMontaPizzaF::Especial, false}, {btnPromoSim, &TcadMontaPizzaF::Promocional, true},
        {btnPromoNao, &TcadMontaPizzaF::Promocional, false}};
    for (const Choice& c : choices) {
        // Flag and value are copied because the table is local to Wire and gone by the time a
        // button is clicked.
        auto flag = c.flag;
        const bool value = c.value;
        c.button->OnClick = [this, flag, value](TObject*) {
            this->*flag = value;
            Calcula();
        };
    }
    btnBordaNao->OnClick = [this](TObject* s) { btnBordaNaoClick(s); };
    for (int i = 0; i < int(SizeButtons.size()); ++i)
        SizeButtons[size_t(i)]->OnClick = [this, i](TObject*) { SizeButtonClick(i); };
    btnQtdeMais->OnClick = [this](TObject* s) { btnQtdeMaisClick(s); };
    btnQtdeMenos->OnClick = [this](TObject* s) { btnQtdeMenosClick(s); };
    editSaborBorda->OnChange = [this](TObject* s) { editSaborBordaChange(s); };
    // The memo is put in upper case key by key, while the border edit does it through its
    // character case.
    memoObs->OnKeyPress = [](TObject*, QChar& k) { k = k.toUpper(); };
    btnTecladoObs->OnClick = [this](TObject* s) { btnTecladoObsClick(s); };
    btnTecladoBorda->OnClick = [this](TObject* s) { btnTecladoBordaClick(s); };
    btnOK->OnClick = [this](TObject* s) { btnOKClick(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnKeyPress = [this](TObject* s, QChar& k) { FormKeyPress(s, k); };
    // The keys "+", "-" and F4 work at once: the focus starts on "OK", not in a text box.
    OnShow = [this](TObject*) { btnOK->SetFocus(); };
}

// The caption of the chosen button is the size itself. It is empty when none is chosen or the
// chosen button is hidden, which the price and "OK" take as no size.
QString TcadMontaPizzaF::SizeText() const
{
    if (SizeIndex < 0 || SizeIndex >= int(SizeButtons.size()) || !SizeButtons[size_t(SizeIndex)]->Visible())
        return QString();
    return SizeButtons[size_t(SizeIndex)]->Caption();
}

R::TPizzaChoice TcadMontaPizzaF::Choice() const
{
    R::TPizzaChoice c;
    c.Metro = Metro;
    c.Doce = Doce;
    c.Borda = Borda;
    c.Especial = Especial;
    c.Promocional = Promocional;
    c.Size = SizeText();
    c.Quantity = Quantity;
    c.DeliveryPrices = DeliveryPrices;
    return c;
}

// Uses Total as last computed rather than pricing again, so a change to a priced field has to go
// through Calcula before this is called.
R::TPizzaLine TcadMontaPizzaF::Line() const
{
    return R::LineOf(Choice(), Flavours, Total, SizeIndex == 0, editSaborBorda->Text().trimmed(), memoObs->Text());
}

// Lights one button of each pair, so a "no" is shown as a choice too, and marks the chosen size;
// with SizeIndex at -1 no size is lit.
void TcadMontaPizzaF::Paint()
{
    auto pair = [](TSpeedButton* yes, TSpeedButton* no, bool on) {
        yes->SetColor(on ? kSelected : kUnselected);
        no->SetColor(on ? kUnselected : kSelected);
    };
    pair(btnMetroSim, btnMetroNao, Metro);
    pair(btnDoceSim, btnDoceNao, Doce);
    pair(btnBordaSim, btnBordaNao, Borda);
    pair(btnEspecialSim, btnEspecialNao, Especial);
    pair(btnPromoSim, btnPromoNao, Promocional);
    for (int i = 0; i < int(SizeButtons.size()); ++i)
        SizeButtons[size_t(i)]->SetColor(i == SizeIndex ? kSelected : kUnselected);
    lblTotalSabores->SetCaption(QString::number(Flavours.size()));
    lblQuantidade->SetCaption(QStringLiteral("Quantidade: ") + QString::number(Quantity));
    lblValorTotal->SetCaption(rtl::FormatCurr(QStringLiteral("###,###,##0.00"), Total));
    Chart1->Slices = Flavours;
    Chart1->update();
}

// Prices the current choices and repaints. When PizzaTotal returns nothing, as without a size on a
// pizza that is not promotional, the previous total stays.
void TcadMontaPizzaF::Calcula()
{
    const auto total = R::PizzaTotal(Choice(), [this](const QString& column) {
        // The query stays open after the first price, so later clicks read the row already
        // fetched. An empty table or an unknown column counts as 0.
        if (!qryPrecoPizza->Active()) qryPrecoPizza->Open();
        if (qryPrecoPizza->IsEmpty()) return 0.0;
        TField* f = qryPrecoPizza->FindField(column);
        return f ? f->AsFloat() : 0.0;
    });
    if (total) Total = *total;
    Paint();
}

// Five is the limit that the chart's legend, the removal dialog and LineOf also work with.
void TcadMontaPizzaF::btnMaisSaborClick(TObject*)
{
    if (Flavours.size() >= 5) {
        MessageDlg(QStringLiteral("Máximo 5 sabores!"), mtWarning, {mbOK});
        return;
    }
    QString chosen;
    {
        TSelecionaSaborTecladoF search(this, db_);
        search.ShowModal();
        // Copied out before the search dialog is destroyed at the end of the block; empty means
        // nothing was chosen.
        chosen = search.ChosenFlavour;
    }
    if (!chosen.isEmpty()) Flavours << chosen.left(60);
    Paint();
}

void TcadMontaPizzaF::btnMenosSaborClick(TObject*)
{
    if (Flavours.isEmpty()) {
        MessageDlg(QStringLiteral("Não há sabores!"), mtWarning, {mbOK});
        return;
    }
    int slot = 0;
    {
        TRemoveSaborF removal(this);
        for (int i = 0; i < 5; ++i) removal.Slots[size_t(i)]->SetCaption(i < Flavours.size() ? Flavours[i] : QString());
        removal.ShowModal();
        slot = removal.RemovedSlot;
    }
    // Slots count from 1 and 0 means none: with three flavours, slot 2 removes Flavours[1], and
    // slot 4, which was shown empty, is ignored.
    if (slot > 0 && slot <= Flavours.size()) Flavours.removeAt(slot - 1);
    Paint();
}

// A size chosen before a switch between the metre and the sizes is dropped: the buttons take
// other sizes, so "OK" asks for one of the new set.
void TcadMontaPizzaF::btnMetroSimClick(TObject*)
{
    Metro = true;
    SizeIndex = -1;
    lblTamanho->SetCaption(QStringLiteral("TAM:"));
    SizeButtons[0]->SetCaption(QStringLiteral("1/2m"));
    SizeButtons[0]->SetWidth(120);
    SizeButtons[1]->SetCaption(QStringLiteral("1m"));
    // The first button has grown to 120, so the second moves to 124 from its left edge to keep the
    // gap of 4.
    SizeButtons[1]->SetLeft(SizeButtons[0]->Left() + 124);
    for (size_t i = 2; i < SizeButtons.size(); ++i) SizeButtons[i]->SetVisible(false);
    Calcula();
}

void TcadMontaPizzaF::btnMetroNaoClick(TObject*)
{
    Metro = false;
    SizeIndex = -1;
    lblTamanho->SetCaption(QStringLiteral("TAMANHO"));
    SizeButtons[0]->SetWidth(80);
    SizeButtons[1]->SetLeft(SizeButtons[0]->Left() + 84);
    // The first two captions were overwritten for the metre, so they are restored from kSizes
    // along with the hidden buttons.
    for (size_t i = 0; i < SizeButtons.size(); ++i) {
        SizeButtons[i]->SetCaption(QString::fromLatin1(kSizes[i]));
        SizeButtons[i]->SetVisible(true);
    }
    Calcula();
}

void TcadMontaPizzaF::SizeButtonClick(int index)
{
    SizeIndex = index;
    Calcula();
}

void TcadMontaPizzaF::btnQtdeMaisClick(TObject*)
{
    ++Quantity;
    Calcula();
}

void TcadMontaPizzaF::btnQtdeMenosClick(TObject*)
{
    // The quantity never goes below 1, which LineOf relies on when it divides by it.
    if (Quantity > 1) --Quantity;
    Calcula();
}

void TcadMontaPizzaF::btnBordaNaoClick(TObject*)
{
    // Emptying the edit may raise editSaborBordaChange, which ignores empty text and so does not
    // turn the border back on.
    editSaborBorda->SetText(QString());
    Borda = false;
    Calcula();
}

// Typing a border flavour implies a border, so the flag and price follow at the first character.
// Once Borda is set further typing skips the repricing, and emptying the text leaves the border
// on.
void TcadMontaPizzaF::editSaborBordaChange(TObject*)
{
    if (editSaborBorda->Text().isEmpty() || Borda) return;
    Borda = true;
    Calcula();
}

// Reads the flag from a query opened elsewhere and does not open it; a missing or closed query, or
// a missing field, counts as no touch station.
bool TcadMontaPizzaF::TouchStation() const
{
    if (!dadosF || !dadosF->qryECF || !dadosF->qryECF->Active()) return false;
    TField* f = dadosF->qryECF->FindField(QStringLiteral("ECF_TOUCH"));
    return f && f->AsString() == QLatin1String("S");
}

// text goes in as the starting value and changes only on a confirmed, non-empty entry. An existing
// text therefore can't be cleared from this keyboard.
bool TcadMontaPizzaF::Keyboard(QString& text)
{
    TTecladoAlphaF keyboard(this);
    keyboard.FlatEdit1->SetText(text);
    keyboard.ShowModal();
    const QString typed = keyboard.FlatEdit1->Text().toUpper();
    if (!keyboard.Confirmed || typed.isEmpty()) return false;
    text = typed;
    return true;
}

void TcadMontaPizzaF::btnTecladoObsClick(TObject*)
{
    if (!TouchStation()) return;
    QString text = memoObs->Text();
    if (Keyboard(text)) memoObs->SetText(text.left(150));
}

void TcadMontaPizzaF::btnTecladoBordaClick(TObject*)
{
    QString text = editSaborBorda->Text();
    // Setting the edit can raise its change event, so a flavour entered here turns the border on
    // just as typing does.
    if (Keyboard(text)) editSaborBorda->SetText(text.left(60));
}

void TcadMontaPizzaF::btnOKClick(TObject*)
{
    if (Flavours.isEmpty()) {
        MessageDlg(QStringLiteral("Favor escolher os sabores!"), mtWarning, {mbOK}, QStringLiteral("ATENÇÃO"));
        return;
    }
    // A promotional pizza has a price of its own and may go without a size.
    if (SizeText().isEmpty() && !Promocional) {
        MessageDlg(QStringLiteral("Favor selecionar um tamanho!"), mtWarning, {mbOK});
        return;
    }
    // A total of zero does not confirm: the dialog then closes with mrCancel, and the caller sees
    // Confirmed as false.
    Confirmed = !Flavours.isEmpty() && Total > rtl::Currency();
    SetModalResult(Confirmed ? mrOk : mrCancel);
    // The modal result ends a modal dialog; shown any other way, the form has to be closed here.
    if (!IsModal()) Close();
}

void TcadMontaPizzaF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_F4) {
        Key = 0;
        btnOKClick(this);
    }
}

// "+" and "-" add and remove flavours from anywhere but the two text boxes, where they are
// typed as text.
void TcadMontaPizzaF::FormKeyPress(TObject*, QChar& Key)
{
    if (memoObs->Focused() || editSaborBorda->Focused()) return;
    if (Key == QLatin1Char('+')) {
        // The character is cleared before the dialog opens, so the focused control does not
        // receive it as well.
        Key = QChar();
        btnMaisSaborClick(this);
    } else if (Key == QLatin1Char('-')) {
        Key = QChar();
        btnMenosSaborClick(this);
    }
}
