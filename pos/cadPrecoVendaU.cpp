/*
 * Asks for the price and description of one sale line, plus the nozzle for fuel, and writes them
 * into that line. Run copies a request into the form, shows it modally and turns the result into
 * an answer. Inside the form, entering the price field remembers its value, leaving it applies
 * PriceExit, and saving passes the corrected price through Save before touching the dataset.
 * Registered as a screen, the dialog takes its request from Pending and leaves its result in
 * LastAnswer, so Pending must be filled before the screen opens.
 */
#include "pos/cadPrecoVendaU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/controls/TecladoAlphaU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PointOfSaleOpen.h"

#include <memory>

namespace PVR = cadPrecoVendaRules;

namespace {

// Null for a missing or closed dataset as well as for an unknown column, so callers need a single
// test.
TField* FieldOf(TDataSet* d, const char* name)
{
    return d && d->Active() ? d->FindField(QLatin1String(name)) : nullptr;
}

} // namespace

// db_ may end up null when neither a database nor dadosF is given; FormShow then leaves the nozzle
// list empty.
TcadPrecoVendaF::TcadPrecoVendaF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadPrecoVendaF"));
    SetCaption(QStringLiteral("Alterar"));
    SetClientSize(470, 236);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    Label1 = new TLabel(this);
    Label1->SetCaption(QStringLiteral("Valor"));
    Label1->SetBounds(12, 10, 120, 18);
    FlatEdit1 = new TFlatEdit(this);
    FlatEdit1->SetName(QStringLiteral("FlatEdit1"));
    FlatEdit1->SetMirav_Tipo(Tmiravtipo::Moeda);
    FlatEdit1->SetAlignment(taRightJustify);
    FlatEdit1->Font().SetSize(14);
    FlatEdit1->SetBounds(12, 30, 150, 32);
    lblBicos = new TLabel(this);
    lblBicos->SetCaption(QStringLiteral("Bicos"));
    lblBicos->SetBounds(176, 10, 120, 18);
    lblBicos->SetVisible(false);
    cbBicos = new TComboBox(this);
    cbBicos->SetName(QStringLiteral("cbBicos"));
    cbBicos->SetStyle(csDropDownList);
    cbBicos->SetBounds(176, 30, 120, 32);
    cbBicos->SetVisible(false);
    Label2 = new TLabel(this);
    Label2->SetCaption(QStringLiteral("Descrição"));
    Label2->SetBounds(12, 72, 120, 18);
    FlatEdit2 = new TEdit(this);
    FlatEdit2->SetName(QStringLiteral("FlatEdit2"));
    FlatEdit2->SetCharCase(ecUpperCase);
    FlatEdit2->SetMaxLength(150);
    FlatEdit2->SetBounds(12, 92, 386, 32);
    btnTeclado = new TButton(this);
    btnTeclado->SetName(QStringLiteral("btnTeclado"));
    btnTeclado->SetCaption(QStringLiteral("⌨"));
    btnTeclado->SetBounds(406, 92, 52, 32);
    btnTeclado->SetTabStop(false);
    CheckBox1 = new TCheckBox(this);
    CheckBox1->SetName(QStringLiteral("CheckBox1"));
    CheckBox1->SetCaption(QStringLiteral("&Avisar que tem bebida"));
    CheckBox1->SetBounds(12, 134, 220, 22);
    Label4 = new TLabel(this);
    Label4->SetName(QStringLiteral("Label4"));
    Label4->Font().SetColor(clRed);
    Label4->SetBounds(12, 162, 446, 18);
    btnSalvar = new TButton(this);
    btnSalvar->SetName(QStringLiteral("btnSalvar"));
    btnSalvar->SetCaption(QStringLiteral("&Salvar"));
    btnSalvar->SetBounds(338, 188, 120, 36);

    // Taken before OnKeyDown is replaced below. FlatEdit1KeyDown hands other keys on to it, and
    // without this copy the money field would lose its own key handling.
    moneyKeys_ = FlatEdit1->OnKeyDown;
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    FlatEdit1->OnEnter = [this](TObject* s) { FlatEdit1Enter(s); };
    FlatEdit1->OnExit = [this](TObject* s) { FlatEdit1Exit(s); };
    FlatEdit1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FlatEdit1KeyDown(s, k, sh); };
    FlatEdit2->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FlatEdit2KeyDown(s, k, sh); };
    cbBicos->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { cbBicosKeyDown(s, k, sh); };
    btnTeclado->OnClick = [this](TObject* s) { btnTecladoClick(s); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    // The caller ticks the box before showing: its click handler only moves the focus.
    CheckBox1->OnClick = [this](TObject* s) { CheckBox1Click(s); };
}

TcadPrecoVendaF::~TcadPrecoVendaF() = default;

double TcadPrecoVendaF::Price() const { return PVR::MoneyValue(FlatEdit1->Text()); }

void TcadPrecoVendaF::SetPrice(double value) { FlatEdit1->SetText(FuncoesU::MoneyText(value)); }

QString TcadPrecoVendaF::Company(const char* column) const
{
    TField* f = FieldOf(dadosF ? dadosF->qryEmpresa : nullptr, column);
    return f ? f->AsString() : QString();
}

// No user record, or a value other than "S", means the price may not be lowered.
bool TcadPrecoVendaF::MayChangePrice() const
{
    TField* f = FieldOf(dadosF ? dadosF->qryUsuarios : nullptr, "ALTERAR_VL_PRODUTO");
    return f && f->AsString() == QLatin1String("S");
}

void TcadPrecoVendaF::FormShow(TObject*)
{
    Confirmed = false;
    if (dadosF) {
        // The previous setting is remembered so that FormClose can put it back for the screen
        // underneath.
        keepEnterKey_ = dadosF->KeepEnterKey;
        dadosF->KeepEnterKey = true; // the fields take Enter and Escape themselves
    }
    // The line's price comes from this dialog only.
    if (Line) {
        // Only a browsing line is switched to edit; one already being inserted or edited keeps its
        // state and its pending values.
        if (Line->State() == dsBrowse) Line->Edit();
        // Stays 0 until btnSalvarClick writes the price.
        Line->FieldByName(QStringLiteral("VL_UNIT"))->SetAsFloat(0);
    }
    // The space lets the operator go on typing after the existing description; Save trims it if
    // nothing follows.
    if (Price() > 0) FlatEdit2->SetText(FlatEdit2->Text() + QLatin1Char(' '));
    CheckBox1->SetVisible(Company("EMPRESA_RAMOATIVIDADE") == QLatin1String("LANCHONETE"));
    // Fuel booked in the fuel book: its nozzles.
    const bool fuel = PVR::ShowsNozzles(Product);
    lblBicos->SetVisible(fuel);
    cbBicos->SetVisible(fuel);
    cbBicos->Items().Clear();
    if (fuel) {
        FlatEdit1->SetVisible(true);
        Label1->SetVisible(true);
        if (db_) {
            TQuery q(db_);
            q.SQL.Add(
                QStringLiteral("select bicos_codigo from cad_bicos where cod_produto=:pProduto order by bicos_codigo"));
            q.ParamByName(QStringLiteral("pProduto")).SetAsInteger(Product.CodProduto);
            q.Open();
            for (; !q.Eof(); q.Next()) cbBicos->Items().Add(q.Fields(0)->AsString());
        }
        // The first nozzle is preselected, so saving without touching the list books that one.
        if (cbBicos->Items().Count() > 0) cbBicos->SetItemIndex(0);
    }
    // The caret at the end of the description, or the price first by plate.
    FlatEdit2->SetFocus();
    FlatEdit2->SetSelStart(int(FlatEdit2->Text().size()));
    // Runs last because it overrides the focus just given to the description; a disabled price
    // field is passed over.
    if (dadosF && dadosF->PlateLookup && FlatEdit1->Enabled()) FlatEdit1->SetFocus();
}

void TcadPrecoVendaF::FormClose(TObject*, TCloseAction&)
{
    if (dadosF) dadosF->KeepEnterKey = keepEnterKey_;
}

// The value on entry is the floor PriceExit holds the user to, so it is read again on each visit
// to the field.
void TcadPrecoVendaF::FlatEdit1Enter(TObject*) { kept_ = Price(); }

void TcadPrecoVendaF::FlatEdit1Exit(TObject*)
{
    const double maxDiversos = rtl::StrToFloatDef(Company("EMPRESA_MAXIMODIVERSOS"), 0);
    const PVR::TPriceExit r = PVR::PriceExit(kept_, Price(), MayChangePrice(), ZeroPriceMode, maxDiversos);
    // Rewritten only when a rule changed the value, which leaves an accepted entry as it was
    // typed.
    if (r.Value != Price()) SetPrice(r.Value);
    // QuantityField is optional. When the ceiling cut the price, the quantity goes back to 1, so a
    // larger one does not multiply the capped amount.
    if (r.QuantityToOne && QuantityField) QuantityField->SetText(QStringLiteral("1"));
}

void TcadPrecoVendaF::FlatEdit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_RETURN) {
        Key = 0;
        // Enter walks from price to nozzle to description, skipping a hidden nozzle list; Escape
        // closes from here.
        if (cbBicos->Visible()) cbBicos->SetFocus();
        else FlatEdit2->SetFocus();
        return;
    }
    if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
        return;
    }
    if (moneyKeys_) moneyKeys_(Sender, Key, Shift);
}

void TcadPrecoVendaF::FlatEdit2KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        Key = 0;
        btnSalvarClick(btnSalvar);
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        // Escape walks back one field: to the nozzle if shown, else to the price if it can take
        // the focus, and closes the form otherwise.
        if (cbBicos->Visible()) cbBicos->SetFocus();
        else if (FlatEdit1->Enabled() && FlatEdit1->Visible()) FlatEdit1->SetFocus();
        else Close();
    }
}

void TcadPrecoVendaF::cbBicosKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_ESCAPE) {
        Key = 0;
        if (FlatEdit1->Enabled()) FlatEdit1->SetFocus();
        else Close();
    } else if (Key == VK_DELETE) {
        Key = 0;
        // Delete clears the choice, and with index -1 btnSalvarClick saves no nozzle.
        cbBicos->SetItemIndex(-1);
    } else if (Key == VK_RETURN) {
        Key = 0;
        FlatEdit2->SetFocus();
    }
}

void TcadPrecoVendaF::btnTecladoClick(TObject*)
{
    TTecladoAlphaF keyboard(this);
    keyboard.FlatEdit1->SetText(FlatEdit2->Text());
    keyboard.ShowModal();
    const QString typed = keyboard.FlatEdit1->Text();
    // A cancelled or empty entry leaves the description untouched. Upper case matches what the box
    // itself accepts.
    if (keyboard.Confirmed && !typed.isEmpty()) FlatEdit2->SetText(typed.toUpper());
    FlatEdit2->SetFocus();
}

void TcadPrecoVendaF::CheckBox1Click(TObject*)
{
    // Run sets the tick before the form is shown, when there is no visible field to focus yet.
    if (isVisible()) FlatEdit2->SetFocus();
}

void TcadPrecoVendaF::btnSalvarClick(TObject*)
{
    // The price field's checks run as it is left, also when Enter saves from elsewhere.
    if (FlatEdit1->Focused()) FlatEdit1Exit(FlatEdit1);
    // Read after the exit checks, so Save works with the corrected price. Running those checks
    // again when the field really loses the focus changes nothing: a value already raised or
    // capped comes out the same.
    const PVR::TSaved s = PVR::Save(Product, Price(), FlatEdit2->Text());
    Saved = s;
    // Cleared first, so a hidden or emptied list does not leave the nozzle of an earlier save
    // behind.
    Nozzle.reset();
    if (cbBicos->Visible() && cbBicos->ItemIndex() >= 0) Nozzle = cbBicos->Text().toInt();
    if (Line) {
        if (Line->State() == dsBrowse) Line->Edit();
        Line->FieldByName(QStringLiteral("VL_UNIT"))->SetAsFloat(s.VlUnit);
        // QTDE is overwritten only for fuel sold by amount; for other products the line keeps its
        // quantity.
        if (s.SetsQtde) Line->FieldByName(QStringLiteral("QTDE"))->SetAsFloat(s.Qtde);
        Line->FieldByName(QStringLiteral("SERVICO"))->SetAsString(s.Servico);
        if (Nozzle) Line->FieldByName(QStringLiteral("BICOS_CODIGO"))->SetAsInteger(*Nozzle);
    }
    // Run tells a save from a plain close by this flag. The line is left in edit state here;
    // posting it is up to the caller.
    Confirmed = true;
    SetModalResult(mrOk);
}

namespace cadPrecoVenda {

TAnswer Run(const TRequest& request)
{
    // Held in a local so that the mark lasts until Run returns, by whichever path.
    const std::shared_ptr<void> mark = PointOfSaleOpen::MarkDialog();
    TcadPrecoVendaF form(PointOfSaleOpen::Current().Widget);
    form.Line = request.Line;
    form.Product = request.Product;
    form.QuantityField = request.QuantityField;
    form.ZeroPriceMode = request.ZeroPriceMode;
    // Must precede ShowModal: FormShow looks at the price to decide whether to add the space to
    // the description.
    form.SetPrice(request.Price);
    form.FlatEdit1->SetEnabled(request.PriceEnabled);
    form.FlatEdit2->SetText(request.Description);
    form.Label4->SetCaption(request.Note);
    form.CheckBox1->SetChecked(request.HasDrink);
    form.ShowModal();
    // The drink tick is returned even when the dialog was not confirmed; price, quantity,
    // description and nozzle are filled in only after a save.
    TAnswer answer{form.Confirmed, form.CheckBox1->Checked()};
    if (!form.Confirmed) return answer;
    answer.VlUnit = form.Saved.VlUnit;
    if (form.Saved.SetsQtde) answer.Qtde = form.Saved.Qtde;
    answer.Servico = form.Saved.Servico;
    answer.Nozzle = form.Nozzle;
    return answer;
}

// Returned by reference, so assigning to it replaces the dialog that the registered screen runs;
// Run is the default.
TDialog& Dialog()
{
    static TDialog dialog = Run;
    return dialog;
}

TRequest& Pending()
{
    static TRequest request;
    return request;
}

// Holds the latest result only: each opening of the screen overwrites it.
TAnswer& LastAnswer()
{
    static TAnswer answer;
    return answer;
}

void RegisterScreens()
{
    // The screen callback returns nothing, hence the detour through Pending and LastAnswer. With
    // an empty Dialog the answer is a default one, which also replaces an older result.
    PrincipalScreens::Register(QStringLiteral("TcadPrecoVendaF"),
                               [](TprincipalF&) { LastAnswer() = Dialog() ? Dialog()(Pending()) : TAnswer{}; });
}

} // namespace cadPrecoVenda
