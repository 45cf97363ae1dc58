/*
 * Shows a label sheet as clickable positions, fills the marked ones from the current product and
 * previews the sheet for printing. The controls themselves hold the state: a lime shape means
 * selected, the captions hold code and price, and the hints hold name and reference, which
 * SheetInput reads back. LabelCode and ProductId name the product for the next fill, and a
 * right-click can change them through the price search. The radio group picks the sheet, while the
 * active tab decides which positions and margin columns apply. Both position lists must be
 * complete before they are wired, because the handlers keep pointers into them.
 */
#include "catalog/SelecionaEtiquetaU.h"

#include "catalog/ConsultaPrecoU.h"
#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <QThread>

// Set by the constructor and cleared by the destructor, so it points at the form created last
// while that one lives.
TSelecionaEtiquetaF* SelecionaEtiquetaF = nullptr;

namespace ER = SelecionaEtiquetaRules;

namespace {

// Page "40": per row, the left and the right position's tail, boxes, code label and price label.
struct TOpticalRow {
    // These are the number parts of control names, joined to "Shape" or "Label" in BuildPage40.
    // The first of the three shapes is the tail, the other two are the boxes behind the code and
    // the price.
    int left[3], leftCode, leftPrice;
    int right[3], rightCode, rightPrice;
};
const TOpticalRow kOpticalRows[20] = {
    {{68, 66, 67}, 9, 53, {69, 70, 71}, 10, 73},        {{74, 72, 73}, 11, 54, {75, 76, 77}, 12, 74},
    {{80, 78, 79}, 13, 55, {81, 82, 83}, 14, 75},       {{86, 84, 85}, 15, 56, {87, 88, 89}, 16, 76},
    {{92, 90, 91}, 17, 57, {93, 94, 95}, 18, 77},       {{98, 96, 97}, 19, 58, {99, 100, 101}, 20, 78},
    {{104, 102, 103}, 21, 59, {105, 106, 107}, 22, 79}, {{110, 108, 109}, 23, 60, {111, 112, 113}, 24, 80},
    {{116, 114, 115}, 25, 61, {117, 118, 119}, 26, 81}, {{122, 120, 121}, 27, 62, {123, 124, 125}, 28, 82},
    {{128, 126, 127}, 29, 63, {129, 130, 131}, 30, 83}, {{134, 132, 133}, 31, 64, {135, 136, 137}, 32, 84},
    {{140, 138, 139}, 33, 65, {141, 142, 143}, 34, 85}, {{146, 144, 145}, 35, 66, {147, 148, 149}, 36, 86},
    {{152, 150, 151}, 37, 67, {153, 154, 155}, 38, 87}, {{158, 156, 157}, 39, 68, {159, 160, 161}, 40, 88},
    {{170, 168, 169}, 43, 69, {171, 172, 173}, 44, 89}, {{176, 174, 175}, 45, 70, {177, 178, 179}, 46, 90},
    {{188, 186, 187}, 49, 71, {189, 190, 191}, 50, 91}, {{194, 192, 193}, 51, 72, {195, 196, 197}, 52, 92},
};

// Column names of the four saved margins. They go into SQL as text, so they must remain fixed
// names from this file.
struct TMarginColumns {
    const char* esquerda;
    const char* direita;
    const char* sobe;
    const char* desce;
};
const TMarginColumns kMargins65 = {"ETIQUETAS_ESQUERDA", "ETIQUETAS_DIREITA", "ETIQUETAS_SOBE", "ETIQUETAS_DESCE"};
const TMarginColumns kMargins40 = {"E40_ESQUERDA", "E40_DIREITA", "E40_SOBE", "E40_DESCE"};
// Reads and writes share this condition, so both hit the row with the lowest key even when the
// table holds several.
const char* const kSettingsRow = "COD_CONFIGURACAO = (select min(COD_CONFIGURACAO) from CONFIGURACOES)";

} // namespace

// The first shape speaks for the whole position, since SelecionaPosition treats all shapes of a
// position alike.
bool TSelecionaEtiquetaF::TPosition::Selected() const
{
    return !Shapes.empty() && Shapes.front()->BrushColor() == clLime;
}

// Builds the controls first, then attaches the handlers, so setting the initial radio item and
// page here runs none of this form's code. The margins are loaded later, when the form is shown.
TSelecionaEtiquetaF::TSelecionaEtiquetaF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("SelecionaEtiquetaF"));
    SetCaption(QStringLiteral("Selecione as Etiquetas"));
    SetClientSize(900, 640);
    SetKeyPreview(true);
    SelecionaEtiquetaF = this;
    // The label name is optional: without an open company record or that field, CompanyLabelName
    // is left as it was and the form still opens.
    if (dadosF && dadosF->qryEmpresa && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty())
        if (TField* f = dadosF->qryEmpresa->FindField(QStringLiteral("NOME_ETIQUETA")))
            CompanyLabelName = f->AsString();

    suiRadioGroup1 = new TRadioGroup(this);
    suiRadioGroup1->SetName(QStringLiteral("suiRadioGroup1"));
    suiRadioGroup1->SetCaption(QStringLiteral(" Qtde "));
    suiRadioGroup1->SetColumns(3);
    suiRadioGroup1->Items().Add(QStringLiteral("25"));
    suiRadioGroup1->Items().Add(QStringLiteral("65"));
    suiRadioGroup1->Items().Add(QStringLiteral("40"));
    suiRadioGroup1->SetBounds(8, 4, 200, 44);
    suiRadioGroup1->SetItemIndex(1);
    Label1 = new TLabel(this);
    Label1->SetCaption(QStringLiteral("Clique nas posições que deseja imprimir a etiqueta"));
    Label1->SetBounds(216, 8, 340, 18);
    Label2 = new TLabel(this);
    Label2->SetCaption(QStringLiteral("Com o botão direito, permite a troca de produto"));
    Label2->SetBounds(216, 28, 340, 18);
    auto edit = [this](const char* name, const char* caption, int left, int top) {
        auto* l = new TLabel(this);
        l->SetCaption(QString::fromUtf8(caption));
        // Captions from x 480 on get the wide label, which only the instalment edit needs; the
        // edit itself starts 2 pixels after its label.
        const int width = left >= 480 ? 120 : 60;
        l->SetBounds(left, top, width, 18);
        auto* e = vcl::Make<TEdit>(this, QString::fromLatin1(name), {left + width + 2, top - 2, 36, 22});
        e->SetText(QStringLiteral("0"));
        return e;
    };
    Edit1 = edit("Edit1", "Esqueda", 8, 56);
    Edit2 = edit("Edit2", "Direita", 112, 56);
    // Edit4 is Sobe and Edit3 is Desce, so the numbers do not follow the screen order.
    // MarginColumn and Shifts depend on this pairing.
    Edit4 = edit("Edit4", "Sobe", 216, 56);
    Edit3 = edit("Edit3", "Desce", 320, 56);
    Edit5 = edit("Edit5", "Parcelado em até:", 480, 56);
    auto* x = new TLabel(this);
    x->SetCaption(QStringLiteral("X"));
    x->SetBounds(642, 56, 12, 18);
    suiCheckBox1 = new TCheckBox(this);
    suiCheckBox1->SetName(QStringLiteral("suiCheckBox1"));
    suiCheckBox1->SetCaption(QStringLiteral("Não mostra valor"));
    suiCheckBox1->SetBounds(660, 56, 140, 20);
    suiButton15 = new TButton(this);
    suiButton15->SetName(QStringLiteral("suiButton15"));
    suiButton15->SetCaption(QStringLiteral("Im&primir"));
    suiButton15->SetHint(QStringLiteral("Imprimir código de barras"));
    suiButton15->SetBounds(560, 6, 100, 40);
    Label3 = new TLabel(this);
    Label3->SetCaption(QStringLiteral("Obs: CTRL A ou T"));
    Label3->SetBounds(668, 8, 120, 16);
    Label5 = new TLabel(this);
    Label5->SetCaption(QStringLiteral("seleciona todas."));
    Label5->SetBounds(668, 26, 120, 16);

    suiPageControl1 = new TPageControl(this);
    suiPageControl1->SetName(QStringLiteral("suiPageControl1"));
    suiPageControl1->SetBounds(8, 88, 884, 544);
    TabSheet1 = new TTabSheet(suiPageControl1);
    TabSheet1->SetCaption(QStringLiteral("25/65"));
    TabSheet2 = new TTabSheet(suiPageControl1);
    TabSheet2->SetCaption(QStringLiteral("40"));
    // The pages come after their tab sheets, which are the parents of the shapes and labels.
    BuildPage65();
    BuildPage40();
    suiPageControl1->SetActivePageIndex(0);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    suiRadioGroup1->OnClick = [this](TObject* s) { suiRadioGroup1Click(s); };
    suiPageControl1->OnChange = [this](TObject* s) { suiPageControl1TabActive(s); };
    suiButton15->OnClick = [this](TObject* s) { suiButton15Click(s); };
    // The edit is captured by value because the loop variable is gone when the handler runs.
    for (TEdit* e : {Edit1, Edit2, Edit3, Edit4}) e->OnExit = [this, e](TObject*) { EditExit(e); };
    Edit5->OnExit = [this](TObject* s) { Edit5Exit(s); };
    DoCreate();
}

TSelecionaEtiquetaF::~TSelecionaEtiquetaF()
{
    // The test keeps a form that is being destroyed from clearing the pointer of one created after
    // it.
    if (SelecionaEtiquetaF == this) SelecionaEtiquetaF = nullptr;
}

// Creates the 65 positions shared by the 25 and 65 sheets, five to a row. Names follow the
// position number: position 7 is Shape7, C7 and V7.
void TSelecionaEtiquetaF::BuildPage65()
{
    const int xs[] = {8, 114, 220, 326, 432};
    for (int n = 1; n <= 65; ++n) {
        const int x = xs[(n - 1) % 5];
        // Rows are 37 pixels apart and start at 5, so position 7, in the second row, lies at x 114
        // and y 42.
        const int y = 5 + ((n - 1) / 5) * 37;
        TPosition p;
        auto* s = new TShape(TabSheet1);
        s->SetName(QStringLiteral("Shape%1").arg(n));
        s->SetShape(stRoundRect);
        s->SetBounds(x, y, 104, 34);
        s->SetCursor(crHandPoint);
        p.Shapes.push_back(s);
        p.Code = new TLabel(TabSheet1);
        p.Code->SetName(QStringLiteral("C%1").arg(n));
        p.Code->SetAlignment(taCenter);
        p.Code->SetBounds(x + 2, y + 2, 100, 15);
        p.Price = new TLabel(TabSheet1);
        p.Price->SetName(QStringLiteral("V%1").arg(n));
        p.Price->SetAlignment(taCenter);
        p.Price->Font().SetBold(true);
        p.Price->SetBounds(x + 2, y + 17, 100, 15);
        Positions65.push_back(p);
    }
    // Wired in a second pass: adding to the vector can move its elements, and a pointer taken
    // inside the loop above would then dangle.
    for (const TPosition& p : Positions65) WirePosition(p);
}

// Adds the left and then the right tag of each row. BuildOpticalSheet computes its index in the
// same order, so a change here has to be made there too.
void TSelecionaEtiquetaF::BuildPage40()
{
    for (int row = 0; row < 20; ++row) {
        const TOpticalRow& r = kOpticalRows[row];
        const int y = 5 + row * 24;
        for (int col = 0; col < 2; ++col) {
            const int* shapes = col == 0 ? r.left : r.right;
            const int x = col == 0 ? 8 : 230;
            TPosition p;
            for (int i = 0; i < 3; ++i) {
                auto* s = new TShape(TabSheet2);
                s->SetName(QStringLiteral("Shape%1").arg(shapes[i]));
                s->SetShape(stRoundRect);
                s->SetCursor(crHandPoint);
                // The tail is a thin strip, 47 by 7, set 8 pixels down; the two boxes follow at x
                // + 47 and x + 120, each 73 wide.
                if (i == 0) s->SetBounds(x, y + 8, 47, 7);
                else s->SetBounds(x + 47 + (i - 1) * 73, y, 73, 23);
                p.Shapes.push_back(s);
            }
            p.Code = new TLabel(TabSheet2);
            p.Code->SetName(QStringLiteral("Label%1").arg(col == 0 ? r.leftCode : r.rightCode));
            p.Code->SetAlignment(taCenter);
            p.Code->SetBounds(x + 49, y + 4, 69, 15);
            p.Price = new TLabel(TabSheet2);
            p.Price->SetName(QStringLiteral("Label%1").arg(col == 0 ? r.leftPrice : r.rightPrice));
            p.Price->SetAlignment(taCenter);
            p.Price->Font().SetBold(true);
            p.Price->SetBounds(x + 122, y + 4, 69, 15);
            Positions40.push_back(p);
        }
    }
    // Runs after the list is complete, for the same reason as on the other page.
    for (const TPosition& p : Positions40) WirePosition(p);
}

// Gives every part of a position the same handlers, so a click on the text counts like a click on
// the shape. The argument must be an element of a position vector, not a copy, as its address
// outlives this call.
void TSelecionaEtiquetaF::WirePosition(const TPosition& p)
{
    std::vector<TControl*> parts(p.Shapes.begin(), p.Shapes.end());
    parts.push_back(p.Code);
    parts.push_back(p.Price);
    const TPosition* pos = &p;
    for (TControl* c : parts) {
        c->OnMouseDown = [this, pos](TObject*, TMouseButton b, TShiftState, int, int) { PositionMouseDown(*pos, b); };
        c->OnMouseUp = [this, pos](TObject*, TMouseButton b, TShiftState, int, int) { PositionMouseUp(*pos, b); };
    }
}

// Each showing starts on the 65 sheet. The tab handler is called directly so that the margins are
// loaded even if setting the radio item fires nothing.
void TSelecionaEtiquetaF::FormShow(TObject*)
{
    SetWindowState(wsMaximized);
    suiRadioGroup1->SetItemIndex(1);
    suiPageControl1TabActive(suiPageControl1);
}

void TSelecionaEtiquetaF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    // Only Ctrl with A or T is handled; other keys pass on unchanged.
    if (!Shift.Contains(ssCtrl) || (Key != 'A' && Key != 'T')) return;
    Key = 0;
    // The flag flips on each press and takes no account of single clicks. Positions already filled
    // keep their product when all are selected, because mode 1 acts on free ones only.
    SelectAllState = !SelectAllState;
    const auto& page = suiPageControl1->ActivePageIndex() == 1 ? Positions40 : Positions65;
    for (const TPosition& p : page) SelecionaPosition(p, SelectAllState ? 1 : 0);
}

void TSelecionaEtiquetaF::suiRadioGroup1Click(TObject*)
{
    // Item 2, the 40 sheet, has its own tab; items 0 and 1 share the first one.
    suiPageControl1->SetActivePageIndex(suiRadioGroup1->ItemIndex() == 2 ? 1 : 0);
    suiPageControl1TabActive(suiPageControl1);
}

// Picks the settings column by edit and active page. The 25 and 65 sheets therefore share one set
// of margins, and any edit other than the three tested is taken as Desce.
QString TSelecionaEtiquetaF::MarginColumn(TEdit* edit) const
{
    const TMarginColumns& m = suiPageControl1->ActivePageIndex() == 1 ? kMargins40 : kMargins65;
    const char* c = edit == Edit1 ? m.esquerda : edit == Edit2 ? m.direita : edit == Edit4 ? m.sobe : m.desce;
    return QString::fromLatin1(c);
}

void TSelecionaEtiquetaF::suiPageControl1TabActive(TObject*)
{
    const bool page40 = suiPageControl1->ActivePageIndex() == 1;
    // A click on the tab brings the radio group into line. The test on the item ends the round
    // trip should the change call the click handler, which comes back here.
    if (page40 && suiRadioGroup1->ItemIndex() != 2) suiRadioGroup1->SetItemIndex(2);
    // The edits are refilled from the settings of the page now active, replacing what they showed
    // for the other page.
    for (TEdit* e : {Edit1, Edit2, Edit4, Edit3}) {
        const QVariant v = db_->QueryValue(
            QStringLiteral("select %1 from CONFIGURACOES where %2").arg(MarginColumn(e), QLatin1String(kSettingsRow)));
        e->SetText(v.isNull() || !v.isValid() ? QStringLiteral("0") : v.toString());
    }
}

// Saves one margin as soon as its edit is left. The column name comes from the fixed tables, and
// the value goes in as a parameter.
void TSelecionaEtiquetaF::EditExit(TEdit* edit)
{
    const QString text = edit->Text().trimmed();
    // An empty edit stores null; a text that is no whole number stores nothing and is reported.
    const QVariant value = text.isEmpty() ? QVariant() : QVariant(rtl::StrToInt(text));
    db_->ExecSQL(
        QStringLiteral("update CONFIGURACOES set %1 = ? where %2").arg(MarginColumn(edit), QLatin1String(kSettingsRow)),
        {value});
}

void TSelecionaEtiquetaF::Edit5Exit(TObject*)
{
    if (Edit5->Text().isEmpty()) Edit5->SetText(QStringLiteral("0"));
}

// Applies one mode to the whole position: 1 fills it, 0 clears it and -1 toggles it. On the 40
// page the two labels are handled once per shape, three times in all, with the same result each
// time.
void TSelecionaEtiquetaF::SelecionaPosition(const TPosition& p, int mode)
{
    for (TShape* s : p.Shapes) Seleciona(p.Code, p.Price, s, mode);
}

void TSelecionaEtiquetaF::Seleciona(TLabel* code, TLabel* price, TShape* shape, int mode)
{
    // Each shape is judged by its own colour. If the test were on the position, colouring the
    // first shape would leave the other two of a tag white.
    const bool free = shape->BrushColor() != clLime;
    if (free && (mode == -1 || mode == 1)) {
        // The padded code is stored back, so "12" remains "0012" for later fills; padding it again
        // changes nothing.
        LabelCode = ER::PadCode(LabelCode);
        code->SetCaption(LabelCode);
        shape->SetBrushColor(clLime);
        // The product row and the cost-range check are read once per product, so selecting all
        // positions does not repeat them. The prices below are queried on every fill.
        if (loadedProduct_ != ProductId) {
            costRanges_ = db_->QueryValue(QStringLiteral("select count(*) from GRUPOCUSTO")).toInt() > 0;
            TQuery q(db_);
            q.SQL.Add(QStringLiteral(
                "select NOME_PRODUTO, PROD_BALANCA, CODIGO, COD_BARRAS, CUSTO, PC_LUCRO, VL_VENDA, VALOR_FIXO "
                "from PRODUTOS where COD_PRODUTO = :pProduto"));
            q.ParamByName(QStringLiteral("pProduto")).SetAsInteger(ProductId);
            q.Open();
            auto f = [&q](const char* n) { return q.FieldByName(QString::fromLatin1(n)); };
            product_ = ER::TLabelProduct{f("NOME_PRODUTO")->AsString(), f("PROD_BALANCA")->AsString(),
                                         f("CODIGO")->AsString(),       f("COD_BARRAS")->AsString(),
                                         f("CUSTO")->AsFloat(),         f("PC_LUCRO")->AsFloat(),
                                         f("VL_VENDA")->AsFloat(),      f("VALOR_FIXO")->AsString()};
            loadedProduct_ = ProductId;
        }
        const QString name = ER::LabelName(product_);
        shape->SetHint(name);
        code->SetHint(name);
        // The hints carry data as well as tooltips: SheetInput takes the name from the code label
        // and the reference from the price label.
        price->SetHint(ER::Reference(product_));
        std::optional<double> markup;
        QList<double> values;
        // The same test as the first rule of PriceLine, so only the figures that rule or its
        // successors will use are fetched.
        if (product_.ValorFixo == QLatin1String("N") && costRanges_) {
            TQuery teto(db_);
            // The first row is the lowest ceiling that covers the cost: with ceilings of 5, 20 and
            // 50, a cost of 10 takes the markup of 20. Above 50 there is no row, markup stays
            // empty and PriceLine counts it as 0.
            teto.SQL.Add(QStringLiteral("select PC_LUCRO from GRUPOCUSTO where TETO >= :pCusto order by TETO"));
            teto.ParamByName(QStringLiteral("pCusto")).SetAsFloat(product_.Custo);
            teto.Open();
            if (!teto.Eof()) markup = teto.FieldByName(QStringLiteral("PC_LUCRO"))->AsFloat();
        } else {
            TQuery prices(db_);
            prices.SQL.Add(QStringLiteral("SELECT cad_preco.preco_valor from cad_preco"));
            prices.SQL.Add(QStringLiteral("where cad_preco.cod_produto=:pCodigo order by 1"));
            prices.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(ProductId);
            for (prices.Open(); !prices.Eof(); prices.Next()) values << prices.Fields(0)->AsFloat();
        }
        price->SetCaption(ER::PriceLine(product_, costRanges_, markup, values));
    } else if (!free && (mode == -1 || mode == 0)) {
        // Hints are cleared with the captions, since a leftover name or reference would be read
        // back as part of the position.
        code->SetCaption(QString());
        price->SetCaption(QString());
        shape->SetHint(QString());
        code->SetHint(QString());
        price->SetHint(QString());
        shape->SetBrushColor(clWhite);
    }
}

// Runs the price search as a modal dialog, whose callback sets the code and the product together.
// If it closes without a choice, both keep their earlier values.
void TSelecionaEtiquetaF::BotaoDireito()
{
    TConsultaPrecoF search(this, db_);
    search.LabelMode = true;
    search.OnLabelChosen = [this](const QString& code, int id) {
        LabelCode = code;
        ProductId = id;
    };
    search.ShowModal();
}

void TSelecionaEtiquetaF::PositionMouseDown(const TPosition& p, TMouseButton button)
{
    if (button != mbRight) return;
    // Cleared first because mode 1 skips a position that is already filled. After the search it is
    // filled with the product then current, which is the earlier one if nothing was chosen.
    SelecionaPosition(p, 0);
    BotaoDireito();
    SelecionaPosition(p, 1);
}

void TSelecionaEtiquetaF::PositionMouseUp(const TPosition& p, TMouseButton button)
{
    // The right button's release after the search does not toggle the position again.
    if (button == mbRight) return;
    SelecionaPosition(p, -1);
}

// A bad text only warns. Printing goes on with the shifts read before it, in the order Direita,
// Esquerda, Sobe, Desce, and 0 for the rest.
ER::TShifts TSelecionaEtiquetaF::Shifts()
{
    ER::TShifts s;
    if (!ER::ReadShifts(Edit1->Text(), Edit2->Text(), Edit4->Text(), Edit3->Text(), s))
        MessageDlg(QStringLiteral("Margens inválidas!"), mtWarning, {mbOK});
    return s;
}

ER::TSheetInput TSelecionaEtiquetaF::SheetInput(bool page40) const
{
    ER::TSheetInput in;
    // The order of these values must follow the fields of TLabelContent: selected, code, name,
    // price, reference. Unselected positions are included, so an index stays equal to a place on
    // the sheet.
    for (const TPosition& p : page40 ? Positions40 : Positions65)
        in.Positions.push_back({p.Selected(), p.Code->Caption(), p.Code->Hint(), p.Price->Caption(), p.Price->Hint()});
    in.CompanyLabelName = CompanyLabelName;
    in.HidePrice = suiCheckBox1->Checked();
    int n = 0;
    // Text that is no whole number counts as 0, which InstalmentLine treats as no instalments.
    in.Instalments = rtl::TryStrToInt(Edit5->Text().trimmed(), n) ? n : 0;
    return in;
}

// Takes over the report, which is freed on return. The whole-page setting belongs to the shared
// data module, so its earlier value is put back after the preview.
void TSelecionaEtiquetaF::Preview(std::unique_ptr<TQuickRep> rep)
{
    const bool whole = dadosF ? dadosF->PreviewWholePage : false;
    if (dadosF) dadosF->PreviewWholePage = true;
    rep->Preview();
    if (dadosF) dadosF->PreviewWholePage = whole;
}

// Passes all 65 positions of the shared page; BuildSheet25 prints from the first 25.
void TSelecionaEtiquetaF::Etiqueta25()
{
    ER::TSheetInput in = SheetInput(false);
    in.Shifts = Shifts();
    Preview(ER::BuildSheet25(in));
}

void TSelecionaEtiquetaF::Etiqueta65()
{
    QThread::msleep(200);
    ER::TSheetInput in = SheetInput(false);
    in.Shifts = Shifts();
    QThread::msleep(200);
    auto rep = ER::BuildSheet65(in);
    QThread::msleep(200);
    Preview(std::move(rep));
}

void TSelecionaEtiquetaF::suiButton15Click(TObject*)
{
    suiButton15->SetEnabled(false);
    suiButton15->Repaint();
    // The destructor enables the button on every way out, including an exception while the sheet
    // is built or previewed.
    struct TEnableAgain {
        TButton* b;
        ~TEnableAgain() { b->SetEnabled(true); }
    } again{suiButton15};
    // The sheet follows the radio group; only item 2 reads the positions of the 40 page.
    switch (suiRadioGroup1->ItemIndex()) {
    case 0: Etiqueta25(); break;
    case 1: Etiqueta65(); break;
    case 2: {
        ER::TSheetInput in = SheetInput(true);
        in.Shifts = Shifts();
        Preview(ER::BuildOpticalSheet(in));
        break;
    }
    default: break;
    }
}
