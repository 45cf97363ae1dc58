/*
 * Builds the cup screen in code and drives it through one handler: type, size and ingredient
 * buttons all reach tp1Click, which changes Selection, repaints, re-reads the prices and
 * recalculates the total. Three states must agree: Selection holds the flags, Slots the captions
 * at the same positions, and Prices the result of the last price read. FormShow loads ingredients
 * and prices before the first type is chosen, because that choice needs both. A sale line opened
 * for editing stays so until btnOKClick saves it or the closing form cancels it.
 */
#include "pos/cadAcaiU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadCancelaItemMercadoU.h"
#include "pos/cadVendaMercadoU.h"

#include <memory>

// Points to the form constructed last; a destructor resets it only if no later form has taken the
// place.
TcadAcaiF* cadAcaiF = nullptr;

namespace AR = cadAcaiRules;

// ---- Screen -------------------------------------------------------------------------------------

namespace {

// Marks an empty slot as well as being its caption: tp1Click ignores a button that shows it, so an
// empty slot cannot be switched on by a click.
const QString kNoIngredient = QStringLiteral("---");
constexpr int kSlotFont = 12; // Tahoma bold, 16 pixels high

// The bounds are set last, so the rectangle given here stands whatever the font and caption did to
// the button's size.
TButton* NewButton(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                   int height, int points = 10)
{
    auto* b = new TButton(parent);
    b->SetName(name);
    b->Font().SetName(QStringLiteral("Tahoma"));
    b->Font().SetSize(points);
    b->Font().SetBold(true);
    b->SetCaption(caption);
    b->SetBounds(left, top, width, height);
    return b;
}

// The height follows the font: 9 points give 22 pixels, 28 points give 60. Auto-size is off so
// that a label created empty, such as Label7, keeps its width for the text it gets later.
TLabel* NewLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                 int points = 9, bool bold = false)
{
    auto* l = new TLabel(parent);
    l->SetName(name);
    l->SetAutoSize(false);
    l->Font().SetSize(points);
    l->Font().SetBold(bold);
    l->SetCaption(caption);
    l->SetBounds(left, top, width, points * 2 + 4);
    return l;
}

// A caption that keeps the button where the grid put it.
void SetSlotCaption(TButton* b, const QString& caption, int category)
{
    const QRect keep = b->geometry();
    // An empty slot skips the length rule and, like a result of zero or less, takes kSlotFont. The
    // size is set on each call, so a small font chosen for a long caption is not passed on to the
    // next caption.
    const int points = caption == kNoIngredient ? 0 : AR::SlotFontSize(category, int(caption.size()));
    b->Font().SetSize(points > 0 ? points : kSlotFont);
    b->SetCaption(caption);
    b->setGeometry(keep);
}

void PaintButton(TButton* b, bool selected)
{
    const AR::TPaint p = AR::Paint(selected);
    b->SetColor(TColor(p.Color));
    b->setProperty("ColorFocused", p.ColorFocused);
}

} // namespace

// The items object is borrowed and may be null; the closing handler and the destructor can still
// call Cancel on it, so it must outlive the form. Without a db the shared dadosF->Dados is used,
// and dadosF must then exist.
TcadAcaiF::TcadAcaiF(QWidget* owner, TDatabase* db, TAcaiItems* items)
    : TForm(owner), db_(db ? db : dadosF->Dados), items_(items)
{
    setObjectName(QStringLiteral("cadAcaiF"));
    SetCaption(QStringLiteral("Personalização de Açaí"));
    SetClientSize(927, 646);
    SetBorderStyle(bsSingle); // fixed at that size
    SetPosition(poScreenCenter);
    cadAcaiF = this;

    // Stays closed here. ConfiguraValores opens it for each read and takes the first row, the one
    // with the lowest VLACAI_CODIGO if there are several.
    qryVlAcai = new TQuery(db_);
    qryVlAcai->SQL.Add(QStringLiteral("SELECT * FROM CAD_VLACAI ORDER BY VLACAI_CODIGO"));

    Label1 = NewLabel(this, QStringLiteral("Label1"), QStringLiteral("Personalização de Açaí"), 0, 4, 927, 16, true);
    Label1->SetAlignment(taCenter);

    // Tamanho: the bowls of 200 to 400 ml in two columns, each label under its button.
    NewLabel(this, QStringLiteral("LabelTamanho"), QStringLiteral("Tamanho"), 12, 36, 120, 10, true);
    NewLabel(this, QStringLiteral("LabelTigela"), QStringLiteral("Tigela"), 12, 56, 120, 9, true);
    const struct {
        int left, top;
    } topSizes[] = {{12, 76}, {150, 76}, {12, 132}, {150, 132}};
    // The band below: the other three bowls, the six cups ("Copo") and the pot ("Pote").
    NewLabel(this, QStringLiteral("LabelCopo"), QStringLiteral("Copo"), 246, 194, 80, 9, true);
    NewLabel(this, QStringLiteral("LabelPote"), QStringLiteral("Pote"), 790, 194, 80, 9, true);
    // The index decides the place: 0 to 3 use the table above, 4 to 6 start at 12 in steps of 78,
    // the cups from 7 start at 246 in steps of 88, and the pot stands at 790. Size 8, the second
    // cup, lands at 246 + 88 = 334 and is 84 wide, which leaves 4 pixels to the next.
    for (int s = 0; s < AR::kSizes; ++s) {
        int left = 0, top = 212;
        const int width = s < 4 ? 130 : 74;
        if (s < 4) {
            left = topSizes[s].left;
            top = topSizes[s].top;
        } else if (s < 7) left = 12 + (s - 4) * 78;
        else if (s < AR::kPot) left = 246 + (s - 7) * 88;
        else left = 790;
        const AR::TSizeInfo& info = AR::Size(s);
        SizeButtons[size_t(s)] = NewButton(this, QLatin1String(info.Button), QString::fromUtf8(info.Caption), left, top,
                                           s < 7 || s == AR::kPot ? width : 84, 34);
        SizeLabels[size_t(s)] = NewLabel(this, QLatin1String(info.PriceLabel), QString(), left, top + 35, 100, 9, true);
        sizeOf_.insert(SizeButtons[size_t(s)], s);
    }

    // Tipo, at the top right: Açaí Natural, Sorvete, Salada Frutas, Açaí na Barca.
    NewLabel(this, QStringLiteral("LabelTipo"), QStringLiteral("Tipo"), 330, 36, 120, 10, true);
    const int typeLeft[AR::kTypes] = {330, 476, 768, 622}; // the boat (tp3) stands last
    for (int t = 0; t < AR::kTypes; ++t) {
        const AR::TTypeInfo& info = AR::Type(t);
        TypeButtons[size_t(t)] =
            NewButton(this, QLatin1String(info.Button), QString::fromUtf8(info.Caption), typeLeft[t], 96, 140, 72, 11);
        typeOf_.insert(TypeButtons[size_t(t)], t);
    }
    tp1 = TypeButtons[AR::Natural];
    tp2 = TypeButtons[AR::Sorvete];
    tp3 = TypeButtons[AR::Barca];
    tp4 = TypeButtons[AR::Salada];
    Label19 = NewLabel(this, QStringLiteral("Label19"), QString(), 768, 72, 140, 10, true);

    // The tabs in their positions, "Obs" last; 24 slots in 4 rows of 6 on each.
    suiPageControl1 = new TPageControl(this);
    suiPageControl1->SetName(QStringLiteral("suiPageControl1"));
    suiPageControl1->SetBounds(27, 272, 873, 238);
    // Positions count from 1 and are translated to categories. Tabs and SlotButtons are indexed by
    // category, so a tab is looked up through Tabs and not by its page position.
    for (int position = 1; position <= AR::kCategories; ++position) {
        const int c = AR::CategoryAtTab(position);
        const AR::TCategoryInfo& info = AR::Category(c);
        TTabSheet* tab = new TTabSheet(suiPageControl1);
        tab->SetName(QStringLiteral("Tab") + QLatin1String(info.SlotPrefix));
        tab->SetCaption(QString::fromUtf8(info.TabCaption));
        Tabs[size_t(c)] = tab;
        for (int i = 0; i < AR::kSlots; ++i) {
            // Slot 8, counted from 0, falls in column 2 of row 1: left 4 + 2 * 143 = 290, top 4 +
            // 50 = 54. Names count from 1, so its name ends in 9.
            TButton* b = NewButton(tab, QLatin1String(info.SlotPrefix) + QString::number(i + 1), kNoIngredient,
                                   4 + (i % 6) * 143, 4 + (i / 6) * 50, 140, 47, kSlotFont);
            SlotButtons[size_t(c)][size_t(i)] = b;
            // One number holds category and slot. With 24 slots, category 2 and slot 5 give 53,
            // which tp1Click splits again into 53 / 24 = 2 and 53 % 24 = 5.
            slotOf_.insert(b, c * AR::kSlots + i);
        }
    }
    TabObs = new TTabSheet(suiPageControl1);
    TabObs->SetName(QStringLiteral("TabObs"));
    TabObs->SetCaption(QStringLiteral("Obs"));
    FlatMemo1 = new TMemo(TabObs);
    FlatMemo1->SetName(QStringLiteral("FlatMemo1"));
    FlatMemo1->SetBounds(4, 4, 858, 200);
    FlatMemo1->Font().SetSize(12);

    // At the bottom: the hints, the quantity, the total and "OK".
    Label7 = NewLabel(this, QStringLiteral("Label7"), QString(), 16, 530, 280, 10, true);
    Label8 = NewLabel(this, QStringLiteral("Label8"), QString(), 16, 560, 280, 10, true);
    NewLabel(this, QStringLiteral("LabelQtde"), QStringLiteral("Qtde"), 330, 522, 120, 10, true);
    FlatButton2 = NewButton(this, QStringLiteral("FlatButton2"), QStringLiteral("-"), 330, 546, 44, 44, 16);
    FlatSpinEditInteger1 = new TFlatEdit(this);
    FlatSpinEditInteger1->SetName(QStringLiteral("FlatSpinEditInteger1"));
    FlatSpinEditInteger1->SetMirav_Tipo(Tmiravtipo::Numero);
    FlatSpinEditInteger1->SetMirav_Casasdecimais(0);
    FlatSpinEditInteger1->SetBounds(378, 548, 70, 40);
    FlatSpinEditInteger1->Font().SetSize(16);
    FlatButton1 = NewButton(this, QStringLiteral("FlatButton1"), QStringLiteral("+"), 452, 546, 44, 44, 16);
    NewLabel(this, QStringLiteral("LabelRS"), QStringLiteral("R$"), 530, 522, 60, 10, true);
    Label18 = NewLabel(this, QStringLiteral("Label18"), QStringLiteral("0,00"), 530, 542, 220, 28, true);
    btnOK = NewButton(this, QStringLiteral("btnOK"), QStringLiteral("OK"), 770, 530, 140, 80, 18);

    for (TButton* b : TypeButtons) b->OnClick = [this](TObject* s) { tp1Click(s); };
    for (TButton* b : SizeButtons) b->OnClick = [this](TObject* s) { tp1Click(s); };
    for (auto& row : SlotButtons)
        for (TButton* b : row) b->OnClick = [this](TObject* s) { tp1Click(s); };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    btnOK->OnClick = [this](TObject* s) { btnOKClick(s); };
    // Typing a quantity does not change the total until the field is left, which is why btnOKClick
    // recalculates before saving.
    FlatSpinEditInteger1->OnExit = [this](TObject* s) { FlatSpinEditInteger1Exit(s); };
    FlatMemo1->OnKeyPress = [](TObject*, QChar& k) { k = k.toUpper(); };
    OnShow = [this](TObject* s) { FormShow(s); };
    // Closing without "OK" drops the pending edit of the line. Clearing editing_ keeps the
    // destructor from cancelling a second time.
    OnClose = [this](TObject*, TCloseAction&) {
        if (editing_ && !Confirmado && items_) items_->Cancel();
        editing_ = false;
    };
    FormCreate();
}

TcadAcaiF::~TcadAcaiF()
{
    // Covers a form destroyed while its line is still in edit, without the closing handler having
    // run.
    if (editing_ && !Confirmado && items_) items_->Cancel();
    delete qryVlAcai;
    if (cadAcaiF == this) cadAcaiF = nullptr;
}

// Searches types, sizes and slots in that order; controls outside these arrays, such as btnOK,
// give null.
TButton* TcadAcaiF::Button(const QString& name) const
{
    for (TButton* b : TypeButtons)
        if (b->Name() == name) return b;
    for (TButton* b : SizeButtons)
        if (b->Name() == name) return b;
    for (const auto& row : SlotButtons)
        for (TButton* b : row)
            if (b->Name() == name) return b;
    return nullptr;
}

void TcadAcaiF::FormCreate()
{
    for (int c = 0; c < AR::kCategories; ++c)
        base_.Captions[size_t(c)] = QStringList(QList<QString>(AR::kSlots, kNoIngredient));
    Slots = base_;
    ShowSlots();
    PaintButtons();
}

void TcadAcaiF::FillSlots()
{
    const AR::TStatement s = AR::SlotStatement();
    TQuery q(db_);
    for (const QString& l : s.Lines) q.SQL.Add(l);
    for (const auto& p : s.Params) q.ParamByName(p.first).SetValue(p.second);
    q.Open();
    QList<AR::TIngredient> rows;
    for (; !q.Eof(); q.Next())
        rows << AR::TIngredient{q.FieldByName(QStringLiteral("INGREDIENTE_DESCRICAO"))->AsString(),
                                q.FieldByName(QStringLiteral("INGREDIENTE_TIPO"))->AsString()};
    q.Close();
    // base_ keeps the full layout as loaded. DesmarcaItens may replace Slots with the boat's
    // version and later restores it from here without another query.
    base_ = AR::FillSlots(rows);
    Slots = base_;
    BoatLayout = false;
    ShowSlots();
    ShowTabs(-1);
}

void TcadAcaiF::FormShow(TObject*)
{
    // Both loads come before a type is chosen: Preset compares descriptions with the captions in
    // Slots, and Tipo takes the offer of each size from Prices.
    FillSlots();
    ConfiguraValores();
    for (int i = 0; i < suiPageControl1->PageCount(); ++i)
        if (suiPageControl1->Pages(i)->TabVisible()) {
            suiPageControl1->SetActivePageIndex(i);
            break;
        }
    if (CodigoAcai > 0) OpenStored();
    else tp1Click(tp1);
    // Needed after OpenStored, which sets the quantity and the ingredient flags after its last
    // simulated click, when the total has already been worked out.
    Soma();
}

void TcadAcaiF::OpenStored()
{
    // CodigoAcai is only the starting key: a cup code found on the line itself replaces it unless
    // that field is null.
    int key = CodigoAcai;
    QVariant itemQuantity;
    if (items_ && items_->Find(CodigoItem)) {
        // The edit opens now and lasts until the screen ends; editing_ records that it still has
        // to be confirmed or cancelled.
        items_->Edit();
        editing_ = true;
        const QVariant k = items_->Field(QStringLiteral("ACAI_CODIGO"));
        if (!k.isNull()) key = k.toInt();
        itemQuantity = items_->Field(QStringLiteral("QTDE"));
    }
    const AR::TStatement s = AR::StoredCupStatement(key);
    TQuery q(db_);
    for (const QString& l : s.Lines) q.SQL.Add(l);
    for (const auto& p : s.Params) q.ParamByName(p.first).SetValue(p.second);
    q.Open();
    // -1 means none chosen. DesmarcaItens(-1) clears flags and returns before it touches presets
    // or the layout.
    Selection.Type = Selection.Size = -1;
    DesmarcaItens(-1);
    PaintButtons();
    const bool found = !q.IsEmpty();
    if (found) {
        const int type = AR::TypeOfStored(q.FieldByName(QStringLiteral("ACAI_TIPO"))->AsString());
        // The order matters: choosing a type clears the size and resets ingredient flags, so the
        // type comes first, then the size, then the stored ingredients. A size applied earlier
        // would be lost.
        if (type >= 0) tp1Click(TypeButtons[size_t(type)]);
        const QString size = q.FieldByName(QStringLiteral("ACAI_TAMANHO"))->AsString();
        const int sizeIndex = AR::SizeOfStored(size);
        if (sizeIndex >= 0) tp1Click(SizeButtons[size_t(sizeIndex)]);
        else if (size == QLatin1String("BARCA")) tp1Click(tp3);
        FlatSpinEditInteger1->SetMirav_Value(double(qRound(q.FieldByName(QStringLiteral("ACAI_QTDE"))->AsFloat())));
        for (int c = 0; c < AR::kCategories; ++c)
            for (int i = 0; i < AR::kSlots; ++i) {
                // Columns count from 1 and slots from 0, so slot 4 reads the column ending in 5. A
                // column that the result lacks is passed over.
                TField* f = q.FindField(QLatin1String(AR::Category(c).Column) + QString::number(i + 1));
                if (f && !f->AsString().isEmpty()) Selection.Slots[size_t(c)][size_t(i)] = true;
            }
        FlatMemo1->SetText(q.FieldByName(QStringLiteral("ACAI_OBS"))->AsString());
        PaintButtons();
        btnOK->SetFocus();
    }
    q.Close();
    // True without a cup row, and also when the row names no known type; the screen then falls
    // back to the first type button.
    if (Selection.Type < 0) {
        // A line whose cup row is gone opens as a new cup of the line's own quantity.
        if (!found && itemQuantity.isValid() && !itemQuantity.isNull())
            FlatSpinEditInteger1->SetMirav_Value(double(qRound(itemQuantity.toDouble())));
        tp1Click(tp1);
    }
}

void TcadAcaiF::tp1Click(TObject* Sender)
{
    // FormShow and OpenStored call this directly to simulate a click, so their calls also repaint,
    // read the prices and recalculate. A sender that is no TButton is ignored.
    auto* b = dynamic_cast<TButton*>(Sender);
    if (!b || b->Caption() == kNoIngredient || b->Caption() == QLatin1String("OK")) return;
    if (typeOf_.contains(b)) {
        const int type = typeOf_.value(b);
        Selection.Size = -1;
        // Tipo leaves Selection.Type at -1, hence the assignment after it. ShowTabs comes later
        // still, because Tipo may swap Slots for the boat's layout and visibility is read from
        // Slots.Filled.
        Tipo(type);
        Selection.Type = type;
        ShowTabs(type);
        const int active = type == AR::Sorvete ? AR::Sorvetes : AR::Livres;
        if (Tabs[size_t(active)]->TabVisible()) suiPageControl1->SetActivePage(Tabs[size_t(active)]);
    } else if (sizeOf_.contains(b)) {
        Tamanho(sizeOf_.value(b));
    } else if (slotOf_.contains(b)) {
        const int at = slotOf_.value(b);
        // A reference into Selection, so the flip changes the stored flag; a second click switches
        // the ingredient off again.
        bool& on = Selection.Slots[size_t(at / AR::kSlots)][size_t(at % AR::kSlots)];
        on = !on;
    }
    PaintButtons();
    // Prices depend on the type now in Selection, and Soma works from Prices, so this call stands
    // between the change and the total.
    ConfiguraValores();
    Soma();
}

void TcadAcaiF::Tipo(int type)
{
    Selection.Type = -1; // the other types return to not selected
    for (int s = 0; s < AR::kSizes; ++s) {
        const AR::TSizeOffer o = AR::SizeOffer(Prices, s, type);
        SizeButtons[size_t(s)]->SetCaption(o.Caption);
        SizeButtons[size_t(s)]->SetEnabled(o.Enabled);
        SizeLabels[size_t(s)]->SetCaption(o.Label);
    }
    DesmarcaItens(type);
}

// Selection holds a single size index, so sizes exclude each other; clicking the chosen size again
// keeps it, unlike an ingredient.
void TcadAcaiF::Tamanho(int size) { Selection.Size = size; }

void TcadAcaiF::DesmarcaItens(int type)
{
    // Categories that the rule does not name keep their flags when the type changes.
    for (int c = 0; c < AR::kCategories; ++c)
        if (AR::ClearedOnTypeChange(c)) Selection.Clear(c);
    if (type < 0) return;
    // Another type after the boat's single ADIC tab gets every ADIC tab back with its own ingredients.
    const bool boat = type == AR::Barca && AR::UsesBoatLayout(Prices);
    if (BoatLayout && !boat) {
        Slots = base_;
        BoatLayout = false;
        ShowSlots();
    }
    if (type == AR::Sorvete || type == AR::Salada) {
        // Preset only switches flags on, so it relies on the clearing above. The loop after it
        // needs the categories from Adic100 to Adic500 to have consecutive numbers.
        Preset(type, AR::Livres);
        for (int c = AR::Adic100; c <= AR::Adic500; ++c) Preset(type, c);
    } else if (boat) {
        const AR::TStatement s = AR::BoatStatement();
        TQuery q(db_);
        for (const QString& l : s.Lines) q.SQL.Add(l);
        for (const auto& p : s.Params) q.ParamByName(p.first).SetValue(p.second);
        q.Open();
        QStringList adic;
        for (; !q.Eof(); q.Next()) adic << q.FieldByName(QStringLiteral("INGREDIENTE_DESCRICAO"))->AsString();
        q.Close();
        // Built from base_ and not from Slots, so a second click on the boat starts from the full
        // layout again.
        Slots = AR::BoatLayout(base_, adic);
        BoatLayout = true;
        ShowSlots();
    }
}

void TcadAcaiF::Preset(int type, int category)
{
    const AR::TStatement s = AR::PresetStatement(type, category);
    TQuery q(db_);
    for (const QString& l : s.Lines) q.SQL.Add(l);
    for (const auto& p : s.Params) q.ParamByName(p.first).SetValue(p.second);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const QString d = q.FieldByName(QStringLiteral("INGREDIENTE_DESCRICAO"))->AsString();
        // The match is by exact text, letter case included; an ingredient that stands in no slot
        // of this category is passed over.
        for (int i = 0; i < AR::kSlots; ++i)
            if (Slots.Captions[size_t(category)][i] == d) Selection.Slots[size_t(category)][size_t(i)] = true;
    }
    q.Close();
}

void TcadAcaiF::ShowSlots()
{
    for (int c = 0; c < AR::kCategories; ++c)
        for (int i = 0; i < AR::kSlots; ++i) {
            // The boat's tab takes the font rule of ADIC.2,00 for its captions of any price.
            SetSlotCaption(SlotButtons[size_t(c)][size_t(i)], Slots.Captions[size_t(c)][i], c);
        }
}

void TcadAcaiF::ShowTabs(int type)
{
    for (int c = 0; c < AR::kCategories; ++c) {
        // The type rules can only hide a tab, not bring up one without ingredients. For Sorvete,
        // Cremes and Frutas disappear and Sorvetes shows if it is filled; "Obs" is not in Tabs and
        // stays as it is.
        bool visible = Slots.Filled[size_t(c)];
        if (type >= 0 && (c == AR::Cremes || c == AR::Frutas)) visible = visible && type == AR::Salada;
        if (type >= 0 && c == AR::Sorvetes) visible = visible && type == AR::Sorvete;
        Tabs[size_t(c)]->SetTabVisible(visible);
    }
}

void TcadAcaiF::PaintButtons()
{
    // Colours come from Selection alone, so code that sets flags directly, as Preset and
    // OpenStored do, needs a repaint afterwards.
    for (int t = 0; t < AR::kTypes; ++t) PaintButton(TypeButtons[size_t(t)], Selection.Type == t);
    for (int s = 0; s < AR::kSizes; ++s) PaintButton(SizeButtons[size_t(s)], Selection.Size == s);
    for (int c = 0; c < AR::kCategories; ++c)
        for (int i = 0; i < AR::kSlots; ++i) PaintButton(SlotButtons[size_t(c)][size_t(i)], Selection.Slot(c, i));
}

void TcadAcaiF::ConfiguraValores()
{
    // Reopened on each call, so a price changed in the table is picked up at the next click. An
    // empty table passes on a row without values.
    qryVlAcai->Close();
    qryVlAcai->Open();
    AR::TPriceRow row;
    if (!qryVlAcai->IsEmpty())
        for (const QString& c : AR::TableColumns()) row.Values.insert(c, qryVlAcai->FieldByName(c)->AsFloat());
    qryVlAcai->Close();
    Prices = AR::ConfiguraValores(row, Selection.Type);
    Label7->SetCaption(Prices.Label7);
    Label8->SetCaption(Prices.Label8);
    tp1->SetEnabled(Prices.Tp1Enabled);
    tp2->SetEnabled(true);
    tp3->SetEnabled(Prices.Tp3Enabled);
    Label19->SetEnabled(Prices.Label19Enabled);
    Label19->SetCaption(Prices.Label19);
    tp4->SetEnabled(Prices.Tp4Enabled);
    // In tp1Click this runs after Tipo, so for the pot these values replace the enabled state and
    // price label that Tipo wrote; the button's caption stays as Tipo set it.
    SizeButtons[AR::kPot]->SetEnabled(Prices.Pt1Enabled);
    SizeLabels[AR::kPot]->SetEnabled(Prices.Pt1Enabled);
    SizeLabels[AR::kPot]->SetCaption(Prices.Label17);
}

void TcadAcaiF::Soma()
{
    ValorTotal = AR::Soma(Prices, Selection, FlatSpinEditInteger1->Mirav_Value());
    Label18->SetCaption(AR::TotalCaption(ValorTotal));
}

void TcadAcaiF::FlatButton1Click(TObject*)
{
    FlatSpinEditInteger1->SetText(AR::QuantityPlus(FlatSpinEditInteger1->Text()));
    Soma();
}

void TcadAcaiF::FlatButton2Click(TObject*)
{
    FlatSpinEditInteger1->SetText(AR::QuantityMinus(FlatSpinEditInteger1->Text()));
    Soma();
}

void TcadAcaiF::FlatSpinEditInteger1Exit(TObject*) { Soma(); }

void TcadAcaiF::btnOKClick(TObject*)
{
    Soma(); // the quantity as typed, also when the edit still has the focus
    cadAcaiRecord::TCup cup;
    cup.Selection = Selection;
    // Flags and captions are matched by position, so the captions must come from the layout shown:
    // under the boat's layout a slot can stand for another ingredient than in base_.
    cup.Captions = Slots.Captions;
    cup.Quantity = FlatSpinEditInteger1->Mirav_Value();
    cup.Total = ValorTotal;
    cup.Observation = FlatMemo1->Text();
    cadAcaiRecord::TTarget target;
    target.CodigoAcai = CodigoAcai;
    target.CodigoItem = CodigoItem;
    target.NotaFiscal = cadVendaMercadoF ? cadVendaMercadoF->CurrentSale() : 0;
    target.Item = items_;
    // A new cup counts its line as current; a stored one does so only if OpenStored found the line
    // and put it in edit. CodigoAcai 15 with no line found gives false.
    target.ItemCurrent = CodigoAcai < 1 || editing_;
    const cadAcaiRecord::TSaveResult r = cadAcaiRecord::Save(*db_, cup, target);
    if (r.Outcome != cadAcaiRecord::TOutcome::Saved) {
        // Nothing written and the line untouched: the cashier corrects the cup or leaves.
        ShowMessage(r.Message);
        return;
    }
    // Both flags change before Close, whose handler would otherwise cancel the line. After a
    // refusal they keep their values, so leaving the screen still cancels the edit.
    Confirmado = true;
    editing_ = false;
    SetModalResult(mrOk);
    Close();
}

// ---- Registration -------------------------------------------------------------------------------

namespace cadAcai {

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadAcaiF"), [](TprincipalF& main) {
        const cadCancelaItemMercado::TBuilder line = cadCancelaItemMercado::TakeBuilder();
        TcadVendaMercadoF* pos = cadVendaMercadoF;
        // Declared before the form and therefore destroyed after it, since the form's destructor
        // may still call Cancel on these lines.
        std::unique_ptr<TAcaiItems> items = pos ? pos->BuilderLines() : nullptr;
        TcadAcaiF builder(&main, pos ? pos->BancoDefault : nullptr, items.get());
        // The point of sale posting a new line asks for a new cup of its quantity field's number;
        // the item screen asks for the stored cup of the line it chose.
        const bool posting = pos && pos->PostingLine().Inserting;
        if (posting) {
            const QString quantity = pos->QuantityTyped().trimmed();
            // CodigoAcai stays 0 on this path, so FormShow opens a new cup and leaves this
            // quantity alone. A blank field counts as 1.
            builder.FlatSpinEditInteger1->SetText(quantity.isEmpty() ? QStringLiteral("1") : quantity);
        } else {
            builder.CodigoAcai = line.AcaiCode;
            builder.CodigoItem = line.Item;
        }
        // Returns when the screen closes; in the posting case Confirmado then decides whether the
        // caller goes on or is stopped by EAbort.
        builder.ShowModal();
        // A cup not confirmed leaves the line unposted.
        if (posting && !builder.Confirmado) throw rtl::EAbort();
    });
}

} // namespace cadAcai
