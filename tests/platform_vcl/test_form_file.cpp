// Form files: the controls they make, the order properties reach the setters, the values they
// accept, the errors that name their line, and the binding of a form's members.

#include "platform/data/DB.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

using namespace vcltest;

namespace {

class FormFileTest : public TScreenTest {};

// A form with the members the test form file binds.
struct TCabecalhoF : TForm {
    // Declared before the data source, whose initializer takes its address. Members are built in
    // this order and destroyed in reverse, so the query outlives the source that points to it.
    TQuery tbClientes;
    TDataSource dsClientes{&tbClientes};
    // The pointers stay null until BindFields fills them at the end of the constructor. Each must
    // have the class the form file gives its object, or the binding throws.
    TPanel* pnlCabecalho = nullptr;
    TLabel* lblVenda = nullptr;
    TDBEdit* DBEdit1 = nullptr;
    TDBComboBox* edtModelo = nullptr;
    TPageControl* pgcDados = nullptr;
    TTabSheet* tsSegunda = nullptr;
    TButton* btnGravar = nullptr;
    TTimer* tmrFechar = nullptr;
    // The components the loader made, in file order. It is the test's way to the label that has no
    // name.
    QList<TComponent*> made;

    // The order matters: first the names the file refers to, then the file, then the binding,
    // which can only find controls that already exist.
    TCabecalhoF()
    {
        // The dataset's name appears in the control tree as the first half of
        // "data=tbClientes.NF".
        tbClientes.Name = QStringLiteral("tbClientes");
        // Gives the data source a name under this form, so that a DataSource line in the file can
        // resolve to it. An unresolved name makes the load throw.
        vcl::NameComponent(this, QStringLiteral("dsClientes"), &dsClientes);
        made = vcl::LoadFormFile(this, nullptr, QStringLiteral(":/forms/tests/platform_vcl/FormFileTest.dfm"));
        // The table names members and not one form's controls, as the form is passed apart to
        // BindFields, so a single static copy serves each instance. lblVenda shows a member bound
        // to an object of another name, Label1.
        static const vcl::TFieldEntry<TCabecalhoF> fields[] = {
            VCL_FIELD(TCabecalhoF, pnlCabecalho), VCL_FIELD_AS(TCabecalhoF, lblVenda, "Label1"),
            VCL_FIELD(TCabecalhoF, DBEdit1),      VCL_FIELD(TCabecalhoF, edtModelo),
            VCL_FIELD(TCabecalhoF, pgcDados),     VCL_FIELD(TCabecalhoF, tsSegunda),
            VCL_FIELD(TCabecalhoF, btnGravar),    VCL_FIELD(TCabecalhoF, tmrFechar),
        };
        vcl::BindFields(*this, fields);
    }
};

// Gives null both when no object has the name and when it is of another class. findChild searches
// the whole tree below the owner, so controls inside panels are found too.
template <class T> T* Find(QObject& owner, const char* name)
{
    return dynamic_cast<T*>(owner.findChild<QObject*>(QLatin1String(name)));
}

// Turns the loader's exception into a value to compare: the message on failure, an empty string on
// success. Whatever a good load made stays on the form, so a second call on the same form adds to
// it.
QString Loaded(TForm& form, const QString& text)
{
    try {
        // This is the file name that the expected messages begin with, followed by the line number
        // counted from 1 in the text.
        vcl::LoadFormText(&form, nullptr, text, QStringLiteral("teste.dfm"));
    } catch (const vcl::EFormFileError& e) {
        return e.Message();
    }
    return QString();
}

TEST_F(FormFileTest, AFormFileMakesItsTreeInFileOrderAndBindsTheMembers)
{
    TCabecalhoF form;
    QStringList names;
    // An unnamed component is written as "-", so the joined string checks its place as well as the
    // order of the named ones.
    for (TComponent* c : form.made) names << (c->objectName().isEmpty() ? QStringLiteral("-") : c->objectName());
    EXPECT_EQ(names.join(' '), "pnlCabecalho Label1 DBEdit1 - edtModelo pgcDados tsPrimeira tsSegunda btnGravar "
                               "tmrFechar");

    // Children on their parent's client widget, placed and filled as the file says.
    EXPECT_EQ(form.pnlCabecalho->parentWidget(), &form);
    EXPECT_EQ(form.pnlCabecalho->geometry(), QRect(0, 24, 400, 150));
    EXPECT_EQ(form.lblVenda->parentWidget(), form.pnlCabecalho);
    EXPECT_EQ(form.lblVenda->Caption(), QString::fromUtf8("Nº Venda*"));
    EXPECT_EQ(form.DBEdit1->DataSource(), &form.dsClientes);
    EXPECT_EQ(form.DBEdit1->DataField(), "NF");
    EXPECT_EQ(form.DBEdit1->CharCase(), ecUpperCase);
    EXPECT_EQ(form.DBEdit1->MaxLength(), 3);
    EXPECT_FALSE(form.DBEdit1->Enabled());
    EXPECT_EQ(form.DBEdit1->geometry(), QRect(6, 20, 90, 22));
    EXPECT_EQ(form.edtModelo->Style(), csDropDownList);
    EXPECT_EQ(form.edtModelo->Items().ToStringList(), QStringList({"um", "dois"}));
    // The numbers agree with the places counted from Label1: Label1 0, DBEdit1 1, the unnamed
    // label 2, edtModelo 3.
    EXPECT_EQ(form.DBEdit1->TabOrder(), 1);
    EXPECT_EQ(form.edtModelo->TabOrder(), 3);

    // The unnamed label is made and placed like the others.
    auto* unnamed = dynamic_cast<TLabel*>(form.made[3]);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->Caption(), "sem nome");
    EXPECT_EQ(unnamed->parentWidget(), form.pnlCabecalho);

    // Pages on their page control; the active page names one made after it.
    EXPECT_EQ(form.tsSegunda->PageControl(), form.pgcDados);
    EXPECT_EQ(form.pgcDados->ActivePage(), form.tsSegunda);
    EXPECT_EQ(form.btnGravar->parentWidget(), form.tsSegunda);
    EXPECT_EQ(form.btnGravar->Caption(), "&Gravar");
    EXPECT_EQ(form.tmrFechar->Interval(), 200);
    EXPECT_FALSE(form.tmrFechar->Enabled());

    // The tree writer puts the edit under its panel and names the dataset and field it is bound to.
    const QString tree = ControlTree(form);
    // The leading line break and two spaces pin the nesting depth, and the space after "tab=1"
    // keeps a value such as 10 from matching. The four numbers are the geometry checked above.
    EXPECT_TRUE(tree.contains(QStringLiteral("\n  TDBEdit DBEdit1 in=pnlCabecalho at=6,20,90,22 tab=1 ")));
    EXPECT_TRUE(tree.contains(QStringLiteral(" data=tbClientes.NF ")));
}

TEST_F(FormFileTest, TheBoundsReachTheControlAfterItsOtherProperties)
{
    // Written before the caption, the bounds still come after it: a caption wider than its bounds
    // grows them as it does for a control placed by hand.
    const QString caption = QStringLiteral("Descrição completa do produto para a etiqueta");
    TForm form;
    // The label has its bounds before the caption, the check box has them on both sides of it.
    // Both uses of %1 take the same long caption, which does not fit in a width of 40.
    vcl::LoadFormText(&form, nullptr,
                      QStringLiteral("object lblLonga: TLabel\n  Left = 8\n  Top = 40\n  Width = 40\n"
                                     "  Height = 18\n  Caption = '%1'\nend\n"
                                     "object chkLonga: TCheckBox\n  Width = 40\n  Caption = '%1'\n"
                                     "  Left = 8\n  Top = 70\n  Height = 18\nend\n")
                          .arg(caption),
                      QStringLiteral("teste.dfm"));
    auto* label = Find<TLabel>(form, "lblLonga");
    auto* check = Find<TCheckBox>(form, "chkLonga");
    ASSERT_TRUE(label && check);
    // The grown size depends on the font, so no fixed number is expected. The same class made by
    // hand with the same caption and bounds must end up with the same geometry.
    EXPECT_EQ(label->geometry(), vcl::Make<TLabel>(&form, QString(), caption, {8, 40, 40, 18})->geometry());
    EXPECT_EQ(check->geometry(), vcl::Make<TCheckBox>(&form, QString(), caption, {8, 70, 40, 18})->geometry());
}

TEST_F(FormFileTest, StringValuesDecodeQuotesCharacterCodesAndJoins)
{
    // Each row pairs a value as written in a file with the caption it must give. A doubled quote
    // inside quotes is one quote, so four in a row are a single one. #231 and #227 are the codes
    // of ç and ã, #$41 is hexadecimal for 65, the letter A, and pieces written side by side join
    // with nothing between them. A plus sign carries the string on to the next line.
    const struct {
        const char* written;
        QString caption;
    } cases[] = {
        {"'it''s'", QStringLiteral("it's")},
        {"''''", QStringLiteral("'")},
        {"'a'#13#10'b'", QStringLiteral("a\r\nb")},
        {"'Descri'#231#227'o'", QString::fromUtf8("Descrição")},
        {"#$41'B'", QStringLiteral("AB")},
        {"'Nº de Parcelas:'", QString::fromUtf8("Nº de Parcelas:")},
        {"'linha ' +\n    'seguinte'", QStringLiteral("linha seguinte")},
        {"''", QString()},
    };
    for (const auto& c : cases) {
        // A new form for each row, so the name lbl can only find the label of this row.
        TForm form;
        vcl::LoadFormText(&form, nullptr,
                          QStringLiteral("object lbl: TLabel\n  Caption = %1\nend\n").arg(QString::fromUtf8(c.written)),
                          QStringLiteral("teste.dfm"));
        auto* label = Find<TLabel>(form, "lbl");
        ASSERT_NE(label, nullptr) << c.written;
        EXPECT_EQ(label->Caption(), c.caption) << c.written;
    }
}

TEST_F(FormFileTest, OtherValueKindsReachTheirSetters)
{
    TForm form;
    // FocusControl names edt before that object is made, so a reference must wait until the whole
    // text is read. If it did not resolve, the load would throw and the test would fail. The
    // lower-case false shows that Boolean words are taken in any case seen here, as other texts
    // write True and False.
    vcl::LoadFormText(&form, nullptr,
                      QStringLiteral("object pnl: TPanel // a comment\n"
                                     "  Color = $00F0F0F0\n  Font.Size = 18\n  Font.Style = [fsBold, fsItalic]\n"
                                     "  Left = -4\n  Top = 0\n  Width = 100\n  Height = 40\n"
                                     "  object lbl: TLabel\n    Font.Color = clRed\n    FocusControl = edt\n  end\n"
                                     "  object edt: TEdit\n    Text = 'x'\n    Visible = false\n  end\n"
                                     "end\n"),
                      QStringLiteral("teste.dfm"));
    auto* panel = Find<TPanel>(form, "pnl");
    auto* edit = Find<TEdit>(form, "edt");
    ASSERT_TRUE(panel && edit);
    // The written value has a leading zero byte, which does not change the number.
    EXPECT_EQ(panel->Color(), TColor(0xF0F0F0));
    EXPECT_EQ(panel->Font().Size(), 18);
    // The bracketed set becomes the two flags joined, with no third one allowed.
    EXPECT_EQ(panel->Font().Style(), fsBold | fsItalic);
    EXPECT_EQ(panel->Left(), -4);
    EXPECT_EQ(Find<TLabel>(form, "lbl")->Font().Color(), clRed);
    EXPECT_EQ(edit->Text(), "x");
    EXPECT_FALSE(edit->Visible());
}

TEST_F(FormFileTest, AGridTakesItsColumnsFromTheCollectionInFileOrder)
{
    TForm form;
    // Each item makes one column, even the last one, which is empty. After the closing > the
    // properties belong to the grid again, so Width = 300 is the grid's and Width = 70 the first
    // column's.
    vcl::LoadFormText(&form, nullptr,
                      QStringLiteral("object grd: TDBGrid\n  Columns = <\n"
                                     "    item\n      FieldName = 'COD'\n      Title.Caption = 'Código'\n"
                                     "      Width = 70\n      ReadOnly = True\n    end\n"
                                     "    item\n      FieldName = 'NOME'\n      Visible = False\n    end\n"
                                     "    item\n    end>\n"
                                     "  DefaultDrawing = False\n  Width = 300\nend\n"),
                      QStringLiteral("teste.dfm"));
    auto* grid = Find<TDBGrid>(form, "grd");
    ASSERT_NE(grid, nullptr);
    // Stops here on a wrong count, since the loop below reads columns 0 to 2.
    ASSERT_EQ(grid->ColumnCount(), 3);
    const struct {
        const char* field;
        const char* title;
        // -1 means the item gives no width, and the check is then skipped.
        int width;
        bool readOnly;
        bool visible;
    } want[] = {// without a title the column shows the field's label
                {"COD", "Código", 70, true, true},
                {"NOME", "NOME", -1, false, false},
                {"", "", -1, false, true}};
    for (int i = 0; i < 3; ++i) {
        TColumn* c = grid->Columns(i);
        EXPECT_EQ(c->FieldName(), QString::fromUtf8(want[i].field)) << i;
        EXPECT_EQ(c->TitleCaption(), QString::fromUtf8(want[i].title)) << i;
        if (want[i].width >= 0) { EXPECT_EQ(c->Width(), want[i].width) << i; }
        EXPECT_EQ(c->ReadOnly(), want[i].readOnly) << i;
        EXPECT_EQ(c->Visible(), want[i].visible) << i;
    }
    EXPECT_EQ(grid->Width(), 300);
    EXPECT_FALSE(grid->DefaultDrawing());

    const struct {
        const char* text;
        const char* message;
    } errors[] = {
        {"object grd: TDBGrid\n  Columns = <\n    item\n      Largura = 3\n    end>\nend\n",
         "teste.dfm:4: objeto grd (TDBGrid): propriedade desconhecida da coluna: Largura"},
        {"object grd: TDBGrid\n  Columns = <\n    FieldName = 'A'\n  >\nend\n",
         "teste.dfm:3: objeto grd (TDBGrid): esperado 'item' ou '>'"},
        {"object grd: TDBGrid\n  Columns = 3\nend\n",
         "teste.dfm:2: objeto grd (TDBGrid): valor inválido de Columns: 3"},
        {"object rg: TRadioGroup\n  Columns = <\n  >\nend\n",
         "teste.dfm:2: objeto rg (TRadioGroup): valor inválido de Columns"},
    };
    for (const auto& e : errors) {
        TForm other;
        // Only the start is compared, so a message may go on with a hint about what was expected.
        // The second Loaded call runs only when the check fails, to print the message.
        EXPECT_TRUE(Loaded(other, QString::fromUtf8(e.text)).startsWith(QString::fromUtf8(e.message)))
            << Loaded(other, QString::fromUtf8(e.text)).toStdString();
    }
}

TEST_F(FormFileTest, APopupMenuMakesItsItemsInFileOrderAndBindsTheMembers)
{
    struct TMenuF : TForm {
        TPopupMenu* pmLinhas = nullptr;
        TMenuItem* mnuIncluir = nullptr;
        // An array element has no name an object could share, so each one is bound below with the
        // object's name given apart.
        TMenuItem* mnuEntregas[2] = {};
        TMenuItem* mnuRemover = nullptr;
    } form;
    // The submenu items stand inside mnuEntrega, and the grid after the menu refers to it by name.
    // mnuColunas and mnuEntrega have no member and are reached by their place.
    vcl::LoadFormText(&form, nullptr,
                      QStringLiteral("object pmLinhas: TPopupMenu\n"
                                     "  object mnuIncluir: TMenuItem\n    Caption = '&Incluir'\n  end\n"
                                     "  object mnuColunas: TMenuItem\n    Caption = 'Colunas'\n    Visible = False\n"
                                     "    Enabled = False\n  end\n"
                                     "  object mnuEntrega: TMenuItem\n    Caption = 'Entrega'\n"
                                     "    object mnuEntregar: TMenuItem\n      Caption = 'Entregar'\n    end\n"
                                     "    object mnuDesfazer: TMenuItem\n      Caption = 'Desfazer'\n      Tag = 7\n"
                                     "    end\n  end\n"
                                     "  object mnuRemover: TMenuItem\n    Caption = 'Remover'\n    ShortCut = 16466\n"
                                     "  end\nend\n"
                                     "object grd: TDBGrid\n  PopupMenu = pmLinhas\nend\n"),
                      QStringLiteral("teste.dfm"));
    vcl::BindFields<TMenuF>(form, {VCL_MENU(TMenuF, pmLinhas), VCL_MENU(TMenuF, mnuIncluir),
                                   VCL_MENU_AS(TMenuF, mnuEntregas[0], "mnuEntregar"),
                                   VCL_MENU_AS(TMenuF, mnuEntregas[1], "mnuDesfazer"), VCL_MENU(TMenuF, mnuRemover)});
    ASSERT_NE(form.pmLinhas, nullptr);
    TMenuItem* root = form.pmLinhas->Items();
    // Only the top level is counted: Incluir, Colunas, Entrega and Remover. The two items inside
    // Entrega show up in its own count.
    ASSERT_EQ(root->Count(), 4);
    EXPECT_EQ(root->Items(0), form.mnuIncluir);
    EXPECT_EQ(form.mnuIncluir->Caption(), "&Incluir");
    EXPECT_FALSE(root->Items(1)->Visible());
    EXPECT_FALSE(root->Items(1)->Enabled());
    ASSERT_EQ(root->Items(2)->Count(), 2);
    EXPECT_EQ(root->Items(2)->Items(0), form.mnuEntregas[0]);
    EXPECT_EQ(form.mnuEntregas[1]->Caption(), "Desfazer");
    EXPECT_EQ(form.mnuEntregas[1]->Tag(), 7);
    // 16466 is 16384 + 82: the Ctrl flag plus 82, the code of the letter R.
    EXPECT_EQ(form.mnuRemover->ShortCut(), ShortCut('R', TShiftState{ssCtrl}));
    EXPECT_EQ(Find<TDBGrid>(form, "grd")->PopupMenu(), form.pmLinhas);

    // The message must name both the object looked for and the member that asked for it, as the
    // two differ here.
    try {
        vcl::BindFields<TMenuF>(form, {VCL_MENU_AS(TMenuF, mnuIncluir, "mnuNenhum")});
        ADD_FAILURE() << "a missing menu must throw";
    } catch (const vcl::EFormFileError& e) {
        EXPECT_EQ(e.Message(), "o formulário não tem o menu mnuNenhum (membro mnuIncluir)");
    }

    // Menu classes have their own nesting rules: an item needs a popup menu above it, a popup menu
    // cannot stand inside a control, and a menu takes nothing but items. Here the whole message is
    // compared.
    const struct {
        const char* text;
        const char* message;
    } errors[] = {
        {"object mnu: TMenuItem\nend\n", "teste.dfm:1: objeto mnu (TMenuItem): TMenuItem só fica num TPopupMenu"},
        {"object pnl: TPanel\n  object pm: TPopupMenu\n  end\nend\n",
         "teste.dfm:2: objeto pm (TPopupMenu): TPopupMenu não fica dentro de um controle"},
        {"object pm: TPopupMenu\n  object lbl: TLabel\n  end\nend\n",
         "teste.dfm:2: objeto lbl (TLabel): um menu só recebe TMenuItem"},
        {"object pm: TPopupMenu\n  object mnu: TMenuItem\n    Hint = 'x'\n  end\nend\n",
         "teste.dfm:3: objeto mnu (TMenuItem): propriedade desconhecida de TMenuItem: Hint"},
    };
    for (const auto& e : errors) {
        TForm other;
        EXPECT_EQ(Loaded(other, QString::fromUtf8(e.text)), QString::fromUtf8(e.message));
    }
    // A failed file leaves no menu behind: its name refers to nothing.
    TForm failed;
    Loaded(failed, QStringLiteral("object pmFalho: TPopupMenu\nend\nobject lbl: TLabell\nend\n"));
    // Loaded into the same form on purpose. Had the menu survived the failure, pmFalho would
    // resolve and no error would come back.
    EXPECT_TRUE(Loaded(failed, QStringLiteral("object grd: TDBGrid\n  PopupMenu = pmFalho\nend\n"))
                    .startsWith(QStringLiteral("teste.dfm:2: objeto grd (TDBGrid): referência não resolvida")));
}

TEST_F(FormFileTest, AnInheritedObjectChangesAndGrowsWhatAnEarlierFileMade)
{
    TForm form;
    vcl::LoadFormText(&form, nullptr,
                      QStringLiteral("object pnl: TPanel\n  Caption = 'Entrega'\n  Width = 100\n"
                                     "  object lblA: TLabel\n  end\nend\nobject edt: TEdit\nend\n"),
                      QStringLiteral("primeiro.dfm"));
    // The second text finds pnl by name on the same form, sets its properties again and adds a
    // label inside it. No second panel is made.
    const QList<TComponent*> made = vcl::LoadFormText(
        &form, nullptr,
        QStringLiteral("inherited pnl: TPanel\n  Caption = ''\n  Width = 300\n  object lblB: TLabel\n  end\nend\n"),
        QStringLiteral("segundo.dfm"));
    auto* panel = Find<TPanel>(form, "pnl");
    ASSERT_NE(panel, nullptr);
    // An empty string is a value like any other: it must clear the caption the first file set, not
    // be passed over.
    EXPECT_EQ(panel->Caption(), QString());
    EXPECT_EQ(panel->Width(), 300);
    // The list holds only what this call made, so the changed panel is not in it.
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0]->objectName(), "lblB");
    EXPECT_EQ(made[0]->parent(), panel);
    // lblA has place 0, so the label from the second file goes on counting at 1 instead of
    // starting over.
    EXPECT_EQ(dynamic_cast<TLabel*>(made[0])->TabOrder(), 1);
    // Among the panel's children the new label comes right after the earlier one, as if both had
    // stood in one file.
    EXPECT_EQ(panel->children().indexOf(made[0]), panel->children().indexOf(Find<TLabel>(form, "lblA")) + 1);

    // These run against the form filled above, which is why the second message can say that edt is
    // a TEdit. An inherited object without a name could not be matched to anything, so the name is
    // required.
    const struct {
        const char* text;
        const char* message;
    } errors[] = {
        {"inherited pnlNenhum: TPanel\nend\n", "teste.dfm:1: objeto pnlNenhum (TPanel): o formulário não tem o objeto "
                                               "pnlNenhum"},
        {"inherited edt: TPanel\nend\n", "teste.dfm:1: objeto edt (TPanel): o objeto edt é TEdit"},
        {"inherited TPanel\nend\n", "teste.dfm:1: 'inherited' precisa do nome do objeto"},
    };
    for (const auto& e : errors) EXPECT_EQ(Loaded(form, QString::fromUtf8(e.text)), QString::fromUtf8(e.message));
}

TEST_F(FormFileTest, EachErrorNamesTheFileTheLineAndTheObjectAndLeavesNothingMade)
{
    const struct {
        const char* what;
        const char* text;
        const char* message;
    } cases[] = {
        {"unknown class", "object pnl: TPanel\n  object lbl: TLabell\n  end\nend\n",
         "teste.dfm:2: objeto lbl (TLabell): classe desconhecida TLabell"},
        {"unknown property",
         "object pnl: TPanel\n  object lbl: TLabel\n    Caption = 'a'\n    MaxLength = 3\n"
         "  end\nend\n",
         "teste.dfm:4: objeto lbl (TLabel): propriedade desconhecida de TLabel: MaxLength"},
        {"bad value", "object pnl: TPanel\n  object TLabel\n    Visible = 3\n  end\nend\n",
         "teste.dfm:3: objeto sem nome (TLabel): valor inválido de Visible: 3 (esperado True ou False)"},
        {"bad enum constant", "object cb: TComboBox\n  Style = csLista\nend\n",
         "teste.dfm:2: objeto cb (TComboBox): valor inválido de Style: csLista"},
        {"unresolved data source", "object pnl: TPanel\n  object edt: TDBEdit\n    DataSource = dsNenhum\n  end\nend\n",
         "teste.dfm:3: objeto edt (TDBEdit): referência não resolvida em DataSource: dsNenhum"},
        {"unresolved control",
         "object pgc: TPageControl\n  ActivePage = tsNenhuma\n  object ts: TTabSheet\n  end\nend\n",
         "teste.dfm:2: objeto pgc (TPageControl): referência não resolvida em ActivePage: tsNenhuma"},
        {"missing end", "object pnl: TPanel\n  object lbl: TLabel\n    Caption = 'a'\nend\n",
         "teste.dfm:5: objeto pnl (TPanel): falta o 'end' do objeto"},
        {"open string", "object lbl: TLabel\n  Caption = 'a\nend\n", "teste.dfm:2: texto sem a aspa final"},
        {"property after a child", "object pnl: TPanel\n  object lbl: TLabel\n  end\n  Width = 3\nend\n",
         "teste.dfm:4: objeto pnl (TPanel): a propriedade Width vem depois dos objetos de dentro"},
        {"page outside a page control", "object pnl: TPanel\n  object ts: TTabSheet\n  end\nend\n",
         "teste.dfm:2: objeto ts (TTabSheet): TTabSheet só fica num TPageControl"},
        {"child of a timer", "object tmr: TTimer\n  object lbl: TLabel\n  end\nend\n",
         "teste.dfm:2: objeto tmr (TTimer): TTimer não recebe objetos dentro"},
    };
    for (const auto& c : cases) {
        TForm form;
        EXPECT_TRUE(Loaded(form, QString::fromUtf8(c.text)).startsWith(QString::fromUtf8(c.message)))
            << c.what << ": " << Loaded(form, QString::fromUtf8(c.text)).toStdString();
        // In most rows the panel or another outer object exists before the error is met, so a
        // failed load must remove it again. Direct children are enough to look at, since an inner
        // control hangs below one of them.
        EXPECT_TRUE(form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty()) << c.what;
    }

    TForm form;
    try {
        // A file that is not there has no line to name, so the message holds only the path and the
        // reason.
        vcl::LoadFormFile(&form, nullptr, QStringLiteral(":/forms/nenhuma/Nenhum.dfm"));
        ADD_FAILURE() << "a missing file must throw";
    } catch (const vcl::EFormFileError& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8(":/forms/nenhuma/Nenhum.dfm: arquivo de formulário não encontrado"));
    }
}

TEST_F(FormFileTest, BindingAMissingControlOrAnotherClassNamesBoth)
{
    // The two members cover the two failures: edtNome finds an object of another class, and
    // lblNome asks for a name the form does not have.
    struct TBindF : TForm {
        TEdit* edtNome = nullptr;
        TLabel* lblNome = nullptr;
    };
    TBindF form;
    // The object is a TLabel despite its name, which makes it clash with the TEdit member.
    vcl::LoadFormText(&form, nullptr, QStringLiteral("object edtNome: TLabel\nend\n"), QStringLiteral("teste.dfm"));
    const struct {
        vcl::TFieldEntry<TBindF> entry;
        const char* message;
    } cases[] = {
        {VCL_FIELD(TBindF, edtNome), "o controle edtNome é TLabel, o membro edtNome é TEdit"},
        {VCL_FIELD_AS(TBindF, lblNome, "lblSobrenome"),
         "o formulário não tem o controle lblSobrenome (membro lblNome)"},
    };
    for (const auto& c : cases) {
        try {
            // One entry at a time, because the first bad entry throws and would hide the next.
            vcl::BindFields(form, {c.entry});
            ADD_FAILURE() << c.message;
        } catch (const vcl::EFormFileError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
    }
    // The same object binds once the member's class fits. The class decides, not whether member
    // and object share a name.
    vcl::BindFields(form, {VCL_FIELD_AS(TBindF, lblNome, "edtNome")});
    EXPECT_EQ(form.lblNome, Find<TLabel>(form, "edtNome"));
}

} // namespace
