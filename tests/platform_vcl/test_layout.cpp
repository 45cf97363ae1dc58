// Controls made by the placement helper stand where, and as, the same controls made by hand do.

#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <QApplication>

using namespace vcltest;

namespace {

class LayoutTest : public TScreenTest {};

// Builds the reference control through its own setters, one at a time. The bounds come last, with
// the caption already in place, so growth caused by the text shows in the geometry. The parent
// owns the returned pointer, so callers never delete it.
template <class T> T* ByHand(QWidget* parent, const QString& name, const QString& caption, vcl::TBounds b)
{
    auto* c = new T(parent);
    c->SetName(name);
    c->SetCaption(caption);
    c->SetBounds(b.left, b.top, b.width, b.height);
    return c;
}

TEST_F(LayoutTest, PlacedControlsMatchTheOnesMadeByHand)
{
    // The long captions do not fit their bounds: both ways must grow them alike.
    const QString longCaption = QStringLiteral("Descrição completa do produto para a etiqueta");
    struct Case {
        const char* what;
        QString caption;
        vcl::TBounds bounds;
    } cases[] = {
        {"fits", QStringLiteral("Código"), {10, 12, 120, 18}},
        {"wider than its bounds", longCaption, {8, 40, 40, 18}},
        {"lower than its font", QStringLiteral("F2 - Cadastrar"), {200, 300, 140, 6}},
    };
    for (const Case& c : cases) {
        // A new form for each case keeps names such as suiButton3 from repeating under one parent
        // and destroys the controls of the case before.
        TForm form;
        auto* label = vcl::MakeLabel(&form, c.caption, c.bounds);
        // ByHand is not used here because it sets a name, while a label from MakeLabel must have
        // none.
        auto* labelByHand = new TLabel(&form);
        labelByHand->SetCaption(c.caption);
        labelByHand->SetBounds(c.bounds.left, c.bounds.top, c.bounds.width, c.bounds.height);
        EXPECT_EQ(label->Caption(), c.caption) << c.what;
        EXPECT_EQ(label->geometry(), labelByHand->geometry()) << c.what;
        EXPECT_TRUE(label->objectName().isEmpty()) << c.what;

        auto* button = vcl::Make<TButton>(&form, QStringLiteral("suiButton3"), c.caption, c.bounds);
        // The two buttons are compared with each other and not with c.bounds, since the size they
        // grow to depends on the font of the machine.
        auto* buttonByHand = ByHand<TButton>(&form, QStringLiteral("suiButton4"), c.caption, c.bounds);
        EXPECT_EQ(button->Name(), "suiButton3") << c.what;
        EXPECT_EQ(button->Caption(), c.caption) << c.what;
        EXPECT_EQ(button->geometry(), buttonByHand->geometry()) << c.what;

        auto* check = vcl::Make<TCheckBox>(&form, QStringLiteral("chkAtivo"), c.caption, c.bounds);
        EXPECT_EQ(check->geometry(), ByHand<TCheckBox>(&form, QString(), c.caption, c.bounds)->geometry()) << c.what;
        EXPECT_EQ(check->parentWidget(), &form) << c.what;
        // The null argument stands where a data source would, so this covers the stored field name
        // and the bounds without a data set. The geometry is measured against the unbound check
        // box, already matched to one made by hand.
        auto* bound = vcl::MakeBound<TDBCheckBox>(&form, QStringLiteral("chkOrcamento"), c.caption, nullptr,
                                                  QStringLiteral("BO_ORCAMENTO"), c.bounds);
        EXPECT_EQ(bound->geometry(), check->geometry()) << c.what;
        EXPECT_EQ(bound->DataField(), "BO_ORCAMENTO") << c.what;
    }

    TForm form;
    auto* edit = vcl::Make<TEdit>(&form, QStringLiteral("edtDescricao"), {10, 28, 280, 24});
    EXPECT_EQ(edit->Name(), "edtDescricao");
    EXPECT_EQ(edit->geometry(), QRect(10, 28, 280, 24));
}

TEST_F(LayoutTest, AFormsLabelsTakeItsHeightAndItsUsualWidthUnlessAWidthIsGiven)
{
    TForm form;
    // The form, the height 18 and the usual width 140 are fixed once; a call gives caption, left,
    // top and perhaps a width. So "Data*" at 10, 8 gets the bounds {10, 8, 140, 18}, and a fourth
    // argument of 40 replaces the 140.
    const vcl::TLabels label(&form, 18, 140);
    const QString longCaption = QStringLiteral("Descrição completa do produto para a etiqueta");
    EXPECT_EQ(label(QStringLiteral("Data*"), 10, 8)->geometry(),
              vcl::MakeLabel(&form, QStringLiteral("Data*"), {10, 8, 140, 18})->geometry());
    EXPECT_EQ(label(longCaption, 8, 40, 40)->geometry(),
              vcl::MakeLabel(&form, longCaption, {8, 40, 40, 18})->geometry());
    TLabel* made = label(QStringLiteral("Caixa*"), 340, 54);
    EXPECT_EQ(made->parentWidget(), &form);
    EXPECT_EQ(made->Caption(), "Caixa*");
}

TEST_F(LayoutTest, TabGoesInTheOrderTheControlsWereMade)
{
    TForm form;
    // The tops are 80, 20 and 120. Going by position, the control after edtNome would be
    // btnSalvar; going by the order of making it is edtCodigo, which is what the steps below
    // expect.
    auto* first = vcl::Make<TEdit>(&form, QStringLiteral("edtNome"), {10, 80, 200, 24});
    vcl::MakeLabel(&form, QStringLiteral("Nome"), {10, 60, 200, 18});
    // Made second but placed above: the order of making, not the position, leads the Tab key.
    auto* second = vcl::Make<TEdit>(&form, QStringLiteral("edtCodigo"), {10, 20, 80, 24});
    auto* third = vcl::Make<TButton>(&form, QStringLiteral("btnSalvar"), QStringLiteral("&Salvar"), {10, 120, 100, 30});
    form.resize(300, 200);
    // A widget gets the focus only in a shown window, so the form is shown before SetFocus.
    ShowForm(&form);
    first->SetFocus();
    ASSERT_EQ(QApplication::focusWidget(), first);
    form.SelectNext(first, true, true);
    EXPECT_EQ(QApplication::focusWidget(), second);
    form.SelectNext(second, true, true);
    EXPECT_EQ(QApplication::focusWidget(), third);
}

} // namespace
