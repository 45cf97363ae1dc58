/*
 * Shows the pasta dish dialog and keeps its controls in step with Dish, the model that the rules
 * functions change. A click on a box, a toggle or "Cliente Montar" changes Dish.State through a
 * rules function, and Paint then copies the flags back to the controls; painting_ keeps such
 * changes from counting as clicks. Quantity, unit price and note stay in their edits until
 * btnSalvarClick gathers them for Save. FormShow reads NotaFiscal, Telefone and CodigoMacarrao, so
 * they must be set before the dialog is shown. RegisterScreens keeps that order and aborts the
 * posting when a new dish was not saved.
 */
#include "pos/cadMontaMacarraoU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadAcaiU.h"
#include "pos/cadCancelaItemMercadoU.h"
#include "pos/cadVendaMercadoU.h"

#include <memory>

namespace MacR = cadMontaMacarraoRules;

namespace {

template <class C> C* Make(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* c = new C(parent);
    c->SetName(name);
    c->SetBounds(left, top, width, height);
    return c;
}

TCheckBox* Box(QWidget* parent, const QString& name, const QString& caption, int left, int top)
{
    auto* b = Make<TCheckBox>(parent, name, left, top, 150, 24);
    b->Font().SetName(QStringLiteral("Tahoma"));
    b->Font().SetSize(10);
    b->Font().SetBold(true);
    b->SetCaption(caption);
    return b;
}

} // namespace

// Without a database the form takes dadosF->Dados, so dadosF must exist in that case. The items
// pointer is kept but not deleted here: its owner has to outlive the form.
TcadMontaMacarraoF::TcadMontaMacarraoF(QWidget* owner, TDatabase* db, TAcaiItems* items)
    : TForm(owner), db_(db ? db : dadosF->Dados), items_(items)
{
    setObjectName(QStringLiteral("cadMontaMacarraoF"));
    SetCaption(QStringLiteral("Montar Macarrão"));
    SetClientSize(700, 560);
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    // The boxes need captions while they are built; FormShow replaces the fifteen ingredient ones
    // with those of the database.
    Dish.Captions = MacR::DesignCaptions();

    gbMassas = Make<TGroupBox>(this, QStringLiteral("gbMassas"), 8, 8, 200, 170);
    gbMassas->SetCaption(QStringLiteral(" Massas "));
    gbMolhos = Make<TGroupBox>(this, QStringLiteral("gbMolhos"), 216, 8, 300, 170);
    gbMolhos->SetCaption(QStringLiteral(" Molhos "));
    gbIngredientes = Make<TGroupBox>(this, QStringLiteral("gbIngredientes"), 8, 186, 684, 180);
    gbIngredientes->SetCaption(QStringLiteral(" Ingredientes "));
    for (int b = 0; b < MacR::kBoxes; ++b) {
        QWidget* parent = b < MacR::kFirstSauce ? gbMassas : b < MacR::kFirstIngredient ? gbMolhos : gbIngredientes;
        int left = 10, top = 22;
        if (b < MacR::kFirstSauce) top += b * 28;
        else if (b < MacR::kFirstIngredient) top += (b - MacR::kFirstSauce) * 28;
        else {
            // Ingredients fill rows of three: box 14 is i = 4, so column 1 and row 1, at left 170
            // and top 52.
            const int i = b - MacR::kFirstIngredient;
            left = 10 + (i % 3) * 160;
            top += (i / 3) * 30;
        }
        Boxes[size_t(b)] = Box(parent, MacR::BoxName(b), Dish.Captions[size_t(b)], left, top);
        Boxes[size_t(b)]->OnClick = [this, b](TObject*) {
            // Setting the tick from Paint can raise this handler too; without the test the flag
            // would be flipped back by its own painting.
            if (painting_) return;
            MacR::ClickBox(Dish.State, b);
            Paint();
        };
    }
    // Toggle 0 sits beside the sauces, the other five beside the ingredient rows with the same
    // spacing of 30: toggle 3 has top 82, as has the third row.
    for (int t = 0; t < MacR::kToggles; ++t) {
        QWidget* parent = t == 0 ? gbMolhos : gbIngredientes;
        Toggles[size_t(t)] = Box(parent, QStringLiteral("Todos%1").arg(t + 1), QStringLiteral("&%1-Todos").arg(t + 1),
                                 t == 0 ? 170 : 500, t == 0 ? 22 : 22 + (t - 1) * 30);
        Toggles[size_t(t)]->SetWidth(110);
        Toggles[size_t(t)]->OnClick = [this, t](TObject*) {
            if (painting_) return;
            MacR::ClickToggle(Dish.State, t);
            Paint();
        };
    }
    cbClienteMontar = Box(this, QStringLiteral("cbClienteMontar"), QStringLiteral("&Cliente Montar"), 530, 30);
    cbClienteMontar->OnClick = [this](TObject*) {
        if (painting_) return;
        MacR::ClickClientAssembles(Dish.State);
        Paint();
    };

    rgTamanho = Make<TRadioGroup>(this, QStringLiteral("rgTamanho"), 8, 374, 300, 60);
    rgTamanho->SetCaption(QStringLiteral(" Tamanho em Gramas "));
    rgTamanho->SetColumns(4);
    // The items are added in size order, so the group's item index is the size number the rules
    // expect.
    for (int s = 0; s < MacR::kSizes; ++s) rgTamanho->Items().Add(QString::number(MacR::SizeGrams(s)));
    rgTamanho->OnClick = [this](TObject*) {
        if (!painting_) tam1Click();
    };

    auto* lq = Make<TLabel>(this, QStringLiteral("lblQtde"), 320, 380, 80, 18);
    lq->SetCaption(QStringLiteral("Quantidade"));
    btnMenos = Make<TButton>(this, QStringLiteral("btnMenos"), 320, 400, 40, 28);
    btnMenos->SetCaption(QStringLiteral("-1"));
    qt1 = Make<TEdit>(this, QStringLiteral("qt1"), 364, 400, 50, 28);
    qt1->SetText(QStringLiteral("1"));
    btnMais = Make<TButton>(this, QStringLiteral("btnMais"), 418, 400, 40, 28);
    btnMais->SetCaption(QStringLiteral("+1"));
    btnMenos->OnClick = [this](TObject*) { qt1->SetText(MacR::StepQuantity(qt1->Text(), -1)); };
    btnMais->OnClick = [this](TObject*) { qt1->SetText(MacR::StepQuantity(qt1->Text(), 1)); };
    auto* lv = Make<TLabel>(this, QStringLiteral("lblValor"), 480, 380, 100, 18);
    lv->SetCaption(QStringLiteral("Valor Unitário"));
    FlatEdit1 = Make<TFlatEdit>(this, QStringLiteral("FlatEdit1"), 480, 400, 120, 28);
    FlatEdit1->SetMirav_Tipo(Tmiravtipo::Moeda);

    auto* lo = Make<TLabel>(this, QStringLiteral("lblObs"), 8, 440, 120, 18);
    lo->SetCaption(QStringLiteral("Observações"));
    FlatMemo1 = Make<TMemo>(this, QStringLiteral("FlatMemo1"), 8, 460, 440, 90);
    // Setting the upper-case text can raise this event again; the second pass finds nothing to
    // change and returns. The caret is put back because replacing the text may move it.
    FlatMemo1->OnChange = [this](TObject*) {
        const QString text = FlatMemo1->Text();
        const QString upper = text.toUpper();
        if (upper == text) return;
        const int at = FlatMemo1->SelStart();
        FlatMemo1->SetText(upper);
        FlatMemo1->SetSelStart(at);
    };

    btnRepetir = Make<TButton>(this, QStringLiteral("btnRepetir"), 460, 460, 232, 40);
    btnRepetir->SetCaption(QStringLiteral("F2 Repetir Últ. Macarrão"));
    btnRepetir->OnClick = [this](TObject* s) { btnRepetirClick(s); };
    btnSalvar = Make<TButton>(this, QStringLiteral("btnSalvar"), 460, 508, 232, 42);
    btnSalvar->SetCaption(QStringLiteral("F4 Salvar"));
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject*, Word& key, TShiftState shift) {
        // Alt+F4 is let through so that it can still close the window. A zeroed key is spent and
        // goes no further.
        if (key == VK_F4 && !shift.Contains(ssAlt)) {
            key = 0;
            btnSalvar->Click();
        } else if (key == VK_F2) {
            key = 0;
            if (btnRepetir->Enabled()) btnRepetir->Click();
        }
    };
}

TcadMontaMacarraoF::~TcadMontaMacarraoF() = default;

// The order matters: the captions decide which boxes are enabled, and a stored dish is loaded over
// that state before Paint shows it. A size the caller has set is painted without running
// tam1Click, so the price already in FlatEdit1 stays.
void TcadMontaMacarraoF::FormShow(TObject*)
{
    Dish.Product.reset();
    TQuery q(db_);
    q.SQL.Add(QStringLiteral("select cad_ingrediente.ingrediente_codigo, cad_ingrediente.ingrediente_descricao, "
                             "cad_ingrediente.ingrediente_tipo"));
    // Column 2 is the description, so the captions reach the boxes in alphabetical order, as
    // IngredientCaptions expects.
    q.SQL.Add(QStringLiteral("from cad_ingrediente where cad_ingrediente.ingrediente_tipo='MACARRÃO' order by 2"));
    q.Open();
    QStringList descriptions;
    for (; !q.Eof(); q.Next()) descriptions << q.Fields(1)->AsString();
    const auto ingredients = MacR::IngredientCaptions(descriptions);
    for (int i = 0; i < MacR::kIngredients; ++i)
        Dish.Captions[size_t(MacR::kFirstIngredient + i)] = ingredients[size_t(i)];
    MacR::ApplyCaptions(Dish.State, Dish.Captions);
    for (int b = 0; b < MacR::kBoxes; ++b) {
        Boxes[size_t(b)]->SetCaption(Dish.Captions[size_t(b)]);
        TFontStyles style = fsBold;
        if (Dish.Captions[size_t(b)] == MacR::kUnavailable) style = style | fsStrikeOut;
        Boxes[size_t(b)]->Font().SetStyle(style);
    }
    // Found once per showing; btnRepetirClick uses this key, and F2 does nothing while the button
    // is disabled.
    UltimoMacarrao = MacR::LastDish(*db_, NotaFiscal, Telefone);
    btnRepetir->SetEnabled(UltimoMacarrao > 0);
    // When the stored dish can't be loaded, the quantity and note edits keep what they held.
    if (CodigoMacarrao > 0 && MacR::Reopen(*db_, CodigoMacarrao, Dish)) {
        qt1->SetText(Dish.Quantity);
        FlatMemo1->SetText(Dish.Note);
    }
    Paint();
}

// Copies the flags and the size to the controls, but not quantity, price or note, which the user
// may have edited. painting_ is a plain flag, not a counter, so it is already false when this
// returns and must not be relied on by an outer caller.
void TcadMontaMacarraoF::Paint()
{
    painting_ = true;
    for (int b = 0; b < MacR::kBoxes; ++b) {
        Boxes[size_t(b)]->SetEnabled(Dish.State.Enabled[size_t(b)]);
        Boxes[size_t(b)]->SetChecked(Dish.State.Ticked[size_t(b)]);
    }
    for (int t = 0; t < MacR::kToggles; ++t) Toggles[size_t(t)]->SetChecked(Dish.State.Toggles[size_t(t)]);
    cbClienteMontar->SetChecked(Dish.State.ClientAssembles);
    rgTamanho->SetItemIndex(Dish.Size);
    painting_ = false;
}

// The group's own click is silenced and tam1Click called directly, so the lookup runs once even if
// the size was already marked, as it is after the Paint in btnRepetirClick.
void TcadMontaMacarraoF::SelecionaTamanho(int size)
{
    Dish.Size = size;
    painting_ = true;
    rgTamanho->SetItemIndex(size);
    painting_ = false;
    tam1Click();
}

// Takes the size from the radio group and looks up its product, whose price goes to the price
// edit. With no product the size falls back to -1, so Dish never holds a size whose lookup has
// just failed.
void TcadMontaMacarraoF::tam1Click()
{
    const int size = rgTamanho->ItemIndex();
    Dish.Size = size;
    Dish.Product = MacR::SizeProduct(*db_, size);
    if (!Dish.Product) {
        Dish.Size = -1;
        // Clearing the mark must not count as a click, or the lookup would run again for -1 and
        // show a second message.
        painting_ = true;
        rgTamanho->SetItemIndex(-1);
        painting_ = false;
        ShowMessage(MacR::kSizeUnknown);
        rgTamanho->SetFocus();
        return;
    }
    FlatEdit1->SetMirav_Value(Dish.Product->Price.ToDouble());
}

// Takes the user to the control a refusal is about; for a group of boxes that is its first one,
// index 0, 5 or 10.
void TcadMontaMacarraoF::Focus(MacR::TFocus focus)
{
    switch (focus) {
    case MacR::TFocus::None: break;
    case MacR::TFocus::FirstPasta: Boxes[0]->SetFocus(); break;
    case MacR::TFocus::FirstSauce: Boxes[MacR::kFirstSauce]->SetFocus(); break;
    case MacR::TFocus::FirstIngredient: Boxes[MacR::kFirstIngredient]->SetFocus(); break;
    case MacR::TFocus::Size: rgTamanho->SetFocus(); break;
    case MacR::TFocus::Quantity: qt1->SetFocus(); break;
    }
}

// Moves the edits into Dish and leaves the checks to Save. The quantity goes as typed text, so
// that Save can judge it. A refusal shows its message and keeps the dialog open with the entries
// intact.
void TcadMontaMacarraoF::btnSalvarClick(TObject*)
{
    Dish.Quantity = qt1->Text();
    Dish.UnitPrice = rtl::Currency(FlatEdit1->Mirav_Value());
    Dish.Note = FlatMemo1->Text();
    const MacR::TSaveResult r = MacR::Save(*db_, Dish, NotaFiscal, items_, CodigoMacarrao, CodigoItem);
    if (!r.Saved) {
        ShowMessage(r.Refusal.Message);
        Focus(r.Refusal.Focus);
        return;
    }
    // RegisterScreens reads this after ShowModal returns, so it has to be set before the dialog
    // closes.
    Salvo = true;
    SetModalResult(mrOk);
    Close();
}

// Replaces the ticks and size by those of the last dish. The quantity edit is left alone, and a
// blank note does not wipe what is in the memo.
void TcadMontaMacarraoF::btnRepetirClick(TObject*)
{
    if (UltimoMacarrao <= 0) return;
    if (!MacR::Repeat(*db_, UltimoMacarrao, Dish)) return;
    if (!Dish.Note.trimmed().isEmpty()) FlatMemo1->SetText(Dish.Note);
    Paint();
    // Today's price of the size, not the one the dish was sold at.
    if (Dish.Size >= 0) SelecionaTamanho(Dish.Size);
}

// ---- Registration -------------------------------------------------------------------------------

namespace cadMontaMacarrao {

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadMontaMacarraoF"), [](TprincipalF& main) {
        // Says whether the item screen asked for a stored dish; a PastaCode of 0 or less means a
        // new line is being posted.
        const cadCancelaItemMercado::TBuilder line = cadCancelaItemMercado::TakeBuilder();
        TcadVendaMercadoF* pos = cadVendaMercadoF;
        // Declared before the builder, so destroyed after it: the form holds a plain pointer to
        // these lines.
        std::unique_ptr<TAcaiItems> items = pos ? pos->BuilderLines() : nullptr;
        TcadMontaMacarraoF builder(&main, pos ? pos->BancoDefault : nullptr, items.get());
        // The item screen asks for the stored dish of the line it chose, at the line's unit price;
        // otherwise the point of sale is posting a new line.
        const bool posting = line.PastaCode <= 0;
        if (!posting) {
            builder.CodigoMacarrao = line.PastaCode;
            builder.CodigoItem = line.Item;
            builder.FlatEdit1->SetMirav_Value(line.UnitPrice);
        }
        if (pos) {
            builder.NotaFiscal = pos->CurrentSale();
            builder.Telefone = pos->SaleRowText(QStringLiteral("VENDA_ENTREGAR_TELEFONE"));
            // Only a new line hands over its quantity, price and product; for a stored dish these
            // would overwrite the unit price set above.
            if (const TcadVendaMercadoF::TPostingLine posted = pos->PostingLine(); posting && posted.Open) {
                builder.qt1->SetText(QString::number(MacR::QuantityOf(posted.Quantity)));
                builder.FlatEdit1->SetMirav_Value(posted.UnitPrice);
                // Assigned directly and not through SelecionaTamanho, which would replace the
                // line's price by that of the size product. A name without a size gives -1, and no
                // size is marked.
                builder.Dish.Size = MacR::SizeOfProductName(posted.Product);
            }
        }
        if (dadosF) dadosF->KeepEnterKey = false; // Enter moves on between the dialog's fields
        builder.ShowModal();
        // A dish not saved leaves the line unposted.
        if (posting && !builder.Salvo) throw rtl::EAbort();
    });
}

} // namespace cadMontaMacarrao
