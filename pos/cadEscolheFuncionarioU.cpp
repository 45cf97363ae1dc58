/*
 * Assigns a waiter and a companion to one sale line and works out their commission, vouchers and
 * bonus. ChooseForItem clears the line's commission columns, passes the sale's context to the
 * form, shows it modally and copies the outcome back to the sale screen. Inside the form each pick
 * is written to the item at once, and the read-only boxes merely mirror it through ShowValues. The
 * share formulas come from cadMesasRules. SkipItem is set on show and cleared only by Confirm and
 * NoCommission, so closing the window any other way reports the line as skipped.
 */
#include "pos/cadEscolheFuncionarioU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadImprimeFichaZonaU.h"
#include "pos/cadMesasRules.h"
#include "pos/cadVendaMercadoU.h"

namespace MR = cadMesasRules;
using rtl::Currency;

namespace cadEscolheFuncionario {

// Adapter between the chooser and the sale screen's posting line. Reads and writes go straight
// through, so a pick changes the line before the user confirms.
QVariant TPosLineItem::Value(const QString& column) const { return pos_.PostingLineValue(column); }

void TPosLineItem::SetValue(const QString& column, const QVariant& value) { pos_.SetPostingLineValue(column, value); }

// Splits the staff on FUNC_BONUS: 'S' gives the companions, 'N' or null the waiters, and a row
// with another value appears in neither list. The result's order matters, because the combo boxes
// are filled from it and their item index is used as an index into it.
QList<TEmployee> Employees(TDatabase& db, bool companions)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("select * from funcionario"));
    q.SQL.Add(companions ? QStringLiteral("where funcionario.FUNC_BONUS='S'")
                         : QStringLiteral("where funcionario.FUNC_BONUS='N' or funcionario.FUNC_BONUS is null"));
    q.SQL.Add(QStringLiteral("order by NM_FUNCIONARIO"));
    q.Open();
    QList<TEmployee> out;
    for (q.First(); !q.Eof(); q.Next())
        out << TEmployee{q.FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger(),
                         q.FieldByName(QStringLiteral("NM_FUNCIONARIO"))->AsString(),
                         q.FieldByName(QStringLiteral("PC_PRODUTO"))->AsFloat(),
                         q.FieldByName(QStringLiteral("FUNC_BONUS"))->AsString() == QLatin1String("S")};
    q.Close();
    return out;
}

} // namespace cadEscolheFuncionario

namespace {

// A null or non-numeric column counts as zero, so callers need no check for unset values.
Currency ItemMoney(const cadEscolheFuncionario::TItem& item, const QString& column)
{
    return Currency(item.Value(column).toDouble());
}

// Two decimals with at least one digit before the separator, so zero appears as a full amount and
// not as an empty box.
QString Money(double v) { return rtl::FormatFloat(QStringLiteral("########0.00"), v); }

// The parent passed to the constructor owns the control, so the form never deletes it.
template <class C> C* ChooserMake(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    C* c = new C(parent);
    c->SetName(QString::fromLatin1(name));
    c->SetBounds(left, top, width, height);
    return c;
}

TLabel* ChooserCaption(QWidget* parent, const QString& text, int left, int top, int width = 150)
{
    auto* l = new TLabel(parent);
    l->SetCaption(text);
    l->SetBounds(left, top, width, 16);
    return l;
}

} // namespace

// The item is borrowed, not owned, and must outlive the form. It may be null, in which case picks
// compute nothing and Confirm returns zero amounts. Without a database the lists stay empty.
TcadEscolheFuncionarioF::TcadEscolheFuncionarioF(QWidget* owner, TDatabase* db, cadEscolheFuncionario::TItem* item)
    : TForm(owner), Banco(db), Item(item)
{
    setObjectName(QStringLiteral("cadEscolheFuncionarioF"));
    SetCaption(QStringLiteral("Seleciona Comissão"));
    SetClientSize(560, 330);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    SetKeyPreview(true);
    ChooserCaption(this, QStringLiteral("Produto"), 10, 8);
    edtProduto = ChooserMake<TEdit>(this, "edtProduto", 10, 26, 400, 26);
    edtProduto->SetReadOnly(true);
    edtProduto->SetTabStop(false);
    ChooserCaption(this, QStringLiteral("Valor"), 420, 8);
    edtValor = ChooserMake<TEdit>(this, "edtValor", 420, 26, 130, 26);
    edtValor->SetReadOnly(true);
    edtValor->SetTabStop(false);
    ChooserCaption(this, QStringLiteral("GARÇON"), 10, 62);
    cbGarcon = ChooserMake<TComboBox>(this, "cbGarcon", 10, 80, 250, 26);
    btnNovoGarcon = ChooserMake<TButton>(this, "btnNovoGarcon", 266, 80, 60, 26);
    btnNovoGarcon->SetCaption(QStringLiteral("Novo"));
    ChooserCaption(this, QStringLiteral("Comissão (%)"), 336, 62, 100);
    edtPcComissao = ChooserMake<TEdit>(this, "edtPcComissao", 336, 80, 100, 26);
    ChooserCaption(this, QStringLiteral("Comissão (R$)"), 446, 62, 104);
    edtComissao = ChooserMake<TEdit>(this, "edtComissao", 446, 80, 104, 26);
    ChooserCaption(this, QStringLiteral("ACOMPANHANTE"), 10, 120);
    cbAcompanhante = ChooserMake<TComboBox>(this, "cbAcompanhante", 10, 138, 250, 26);
    btnNovoAcompanhante = ChooserMake<TButton>(this, "btnNovoAcompanhante", 266, 138, 60, 26);
    btnNovoAcompanhante->SetCaption(QStringLiteral("Novo"));
    ChooserCaption(this, QStringLiteral("Ficha(s)"), 336, 120, 100);
    edtFichas = ChooserMake<TEdit>(this, "edtFichas", 336, 138, 100, 26);
    ChooserCaption(this, QStringLiteral("Comissão"), 446, 120, 104);
    edtBonus = ChooserMake<TEdit>(this, "edtBonus", 446, 138, 104, 26);
    // These four are results, computed from the picks; they are kept out of the tab order so that
    // the keyboard moves only between inputs.
    for (TEdit* e : {edtPcComissao, edtComissao, edtFichas, edtBonus}) {
        e->SetReadOnly(true);
        e->SetTabStop(false);
    }
    suiButton1 = ChooserMake<TButton>(this, "suiButton1", 10, 270, 170, 44);
    suiButton1->SetCaption(QStringLiteral("F4 - Confirmar"));
    suiButton2 = ChooserMake<TButton>(this, "suiButton2", 190, 270, 180, 44);
    suiButton2->SetCaption(QStringLiteral("F3 - Não Pagar Comissão"));
    suiButton3 = ChooserMake<TButton>(this, "suiButton3", 380, 270, 170, 44);
    suiButton3->SetCaption(QStringLiteral("F2 - Não incluir produto"));

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    // Only a change made while the box has the focus counts as the user's pick. Code that selects
    // an entry itself, as FormShow does, calls ChooseWaiter or ChooseCompanion explicitly when it
    // wants the shares computed.
    cbGarcon->OnChange = [this](TObject*) {
        if (cbGarcon->Focused()) ChooseWaiter(cbGarcon->ItemIndex());
    };
    cbAcompanhante->OnChange = [this](TObject*) {
        if (cbAcompanhante->Focused()) ChooseCompanion(cbAcompanhante->ItemIndex());
    };
    cbGarcon->OnKeyDown = [this](TObject*, Word& k, TShiftState) { PickerKeyDown(cbGarcon, k); };
    cbAcompanhante->OnKeyDown = [this](TObject*, Word& k, TShiftState) { PickerKeyDown(cbAcompanhante, k); };
    edtValor->OnExit = [this](TObject* s) { edtValorExit(s); };
    suiButton1->OnClick = [this](TObject*) { Confirm(); };
    suiButton2->OnClick = [this](TObject*) { NoCommission(); };
    suiButton3->OnClick = [this](TObject*) { Refuse(); };
    auto novo = [this](bool companions) {
        if (PrincipalScreens::Available(QStringLiteral("TCadFuncionariosF")) && principalF)
            PrincipalScreens::Open(QStringLiteral("TCadFuncionariosF"), *principalF);
        else MessageDlg(QStringLiteral("A tela \"Funcionários\" ainda não está disponível."), mtInformation, {mbOK});
        (void)companions;
        // Read again whether or not the staff screen could be opened; the current picks survive
        // because LoadLists restores them from the item.
        LoadLists();
    };
    btnNovoGarcon->OnClick = [novo](TObject*) { novo(false); };
    btnNovoAcompanhante->OnClick = [novo](TObject*) { novo(true); };
}

TcadEscolheFuncionarioF::~TcadEscolheFuncionarioF() = default;

// Refills both boxes and reselects by the employee codes stored in the item, not by the old
// positions, so a changed list order does no harm. A code that is not in its list leaves that box
// without a selection. No share is computed here.
void TcadEscolheFuncionarioF::LoadLists()
{
    if (!Banco) return;
    Waiters = cadEscolheFuncionario::Employees(*Banco, false);
    Companions = cadEscolheFuncionario::Employees(*Banco, true);
    // A null code converts to 0, the same as having no item.
    const int waiter = Item ? Item->Value(QStringLiteral("COD_FUNCIONARIO")).toInt() : 0;
    const int companion = Item ? Item->Value(QStringLiteral("COD_FUNCIONARIO_BONUS")).toInt() : 0;
    cbGarcon->Items().Clear();
    cbAcompanhante->Items().Clear();
    for (const auto& e : Waiters) cbGarcon->Items().Add(e.Name);
    for (const auto& e : Companions) cbAcompanhante->Items().Add(e.Name);
    cbGarcon->SetItemIndex(-1);
    cbAcompanhante->SetItemIndex(-1);
    for (int i = 0; i < Waiters.size(); ++i)
        if (Waiters[i].Code == waiter) cbGarcon->SetItemIndex(i);
    for (int i = 0; i < Companions.size(); ++i)
        if (Companions[i].Code == companion) cbAcompanhante->SetItemIndex(i);
}

// One-way copy from the item to the boxes. Every method that changes the item calls it last, since
// the boxes do not follow the item by themselves.
void TcadEscolheFuncionarioF::ShowValues()
{
    if (!Item) return;
    edtProduto->SetText(Item->Value(QStringLiteral("SERVICO")).toString());
    edtValor->SetText(Money(Item->Value(QStringLiteral("VL_VENDIDO")).toDouble()));
    edtPcComissao->SetText(Money(Item->Value(QStringLiteral("PC_COMISSAO")).toDouble()));
    edtComissao->SetText(Money(Item->Value(QStringLiteral("COMISSAO")).toDouble()));
    edtFichas->SetText(Money(Item->Value(QStringLiteral("FICHAS")).toDouble()));
    edtBonus->SetText(Money(Item->Value(QStringLiteral("VL_COMISSAO_BONUS")).toDouble()));
}

// The order of the steps matters: load the lists, propose the people of the previous line, then
// apply the product's restriction, which may take the proposed waiter away again.
void TcadEscolheFuncionarioF::FormShow(TObject*)
{
    // Refusal is the starting state, so closing by the window frame has the same result as F2.
    SkipItem = true;
    // A flag in the shared data module, off while this form is open because the pickers handle
    // Enter themselves. FormClose sets it to true whatever it was before.
    if (dadosF) dadosF->KeepEnterKey = false;
    // Besides opening the box for typing, the tab stop is what PickerKeyDown tests to decide
    // whether Esc may go back to the value.
    if (CanChangeValue) {
        edtValor->SetReadOnly(false);
        edtValor->SetTabStop(true);
        edtValor->SetColor(clWindow);
    }
    LoadLists();
    cbGarcon->SetFocus();
    // The code has to be in the item before LoadLists, which selects by it; ChooseWaiter then
    // computes the commission from the resulting index. The companion below follows the same three
    // steps.
    if (Item && LastWaiter > 0) {
        Item->SetValue(QStringLiteral("COD_FUNCIONARIO"), LastWaiter);
        LoadLists();
        ChooseWaiter(cbGarcon->ItemIndex());
    }
    if (Item && LastCompanion > 0) {
        Item->SetValue(QStringLiteral("COD_FUNCIONARIO_BONUS"), LastCompanion);
        LoadLists();
        cbAcompanhante->SetFocus();
        ChooseCompanion(cbAcompanhante->ItemIndex());
    }
    const QVariant product = Item ? Item->Value(QStringLiteral("COD_PRODUTO")) : QVariant();
    const bool companionOnly =
        Banco &&
        Banco->QueryValue(QStringLiteral("select prod_somenteacompanhante from produtos where produtos.cod_produto=?"),
                          {product})
                .toString() == QLatin1String("S");
    // A product marked for companions only takes no waiter. This has to come after the proposal
    // above, because it wipes the code, rate and commission that the proposal may just have
    // written.
    if (companionOnly) {
        for (TControl* c : std::initializer_list<TControl*>{cbGarcon, btnNovoGarcon, edtPcComissao, edtComissao})
            c->SetEnabled(false);
        Item->SetValue(QStringLiteral("COD_FUNCIONARIO"), QVariant());
        Item->SetValue(QStringLiteral("PC_COMISSAO"), 0);
        Item->SetValue(QStringLiteral("COMISSAO"), 0);
        cbGarcon->SetItemIndex(-1);
        cbAcompanhante->SetFocus();
    } else if (LastCompanion <= 0) {
        // With a companion proposed, the focus stays in the companion box where the step above put
        // it.
        cbGarcon->SetFocus();
    }
    ShowValues();
}

void TcadEscolheFuncionarioF::FormClose(TObject*, TCloseAction&)
{
    if (dadosF) dadosF->KeepEnterKey = true;
}

// Stores the waiter's code, then the rate and commission that WaiterShare derives from the line
// total and the employee's own rate. The values are replaced, not added, so edtValorExit can run
// it again after a price change. An index of -1 or past the list changes nothing.
void TcadEscolheFuncionarioF::ChooseWaiter(int index)
{
    if (!Item || index < 0 || index >= Waiters.size()) return;
    const auto& e = Waiters[index];
    Item->SetValue(QStringLiteral("COD_FUNCIONARIO"), e.Code);
    const MR::TWaiterShare share = MR::WaiterShare(ItemMoney(*Item, QStringLiteral("VL_VENDIDO")), e.Rate);
    Item->SetValue(QStringLiteral("PC_COMISSAO"), share.Rate);
    Item->SetValue(QStringLiteral("COMISSAO"), share.Commission.ToDouble());
    ShowValues();
}

// Unlike the waiter's share, this one also depends on the quantity and on ItemBonusValue and
// ItemFichas. Both must be set before the form is shown, since FormShow may already call this for
// the previous companion.
void TcadEscolheFuncionarioF::ChooseCompanion(int index)
{
    if (!Item || index < 0 || index >= Companions.size()) return;
    const auto& e = Companions[index];
    Item->SetValue(QStringLiteral("COD_FUNCIONARIO_BONUS"), e.Code);
    const MR::TCompanionShare share =
        MR::CompanionShare(e.Companion, Item->Value(QStringLiteral("QTDE")).toDouble(), ItemBonusValue, ItemFichas,
                           ItemMoney(*Item, QStringLiteral("VL_VENDIDO")));
    Item->SetValue(QStringLiteral("FICHAS"), share.Fichas);
    Item->SetValue(QStringLiteral("VL_COMISSAO_BONUS"), share.Bonus.ToDouble());
    Item->SetValue(QStringLiteral("PC_COMISSAO_BONUS"), share.Percent);
    ShowValues();
}

// Takes the waiter off the line. The code becomes null, not 0, while the amounts become 0; the box
// is cleared even when there is no item.
void TcadEscolheFuncionarioF::ClearWaiter()
{
    cbGarcon->SetItemIndex(-1);
    if (!Item) return;
    Item->SetValue(QStringLiteral("COD_FUNCIONARIO"), QVariant());
    Item->SetValue(QStringLiteral("PC_COMISSAO"), 0);
    Item->SetValue(QStringLiteral("COMISSAO"), 0);
    ShowValues();
}

void TcadEscolheFuncionarioF::ClearCompanion()
{
    cbAcompanhante->SetItemIndex(-1);
    if (!Item) return;
    Item->SetValue(QStringLiteral("COD_FUNCIONARIO_BONUS"), QVariant());
    Item->SetValue(QStringLiteral("PC_COMISSAO_BONUS"), 0);
    Item->SetValue(QStringLiteral("VL_COMISSAO_BONUS"), 0);
    ShowValues();
}

// Keyboard path through the form: Enter goes from waiter to companion to the confirm button, Esc
// goes back, and Delete removes the person in the current box. Handled keys are set to 0 so that
// they are not processed further.
void TcadEscolheFuncionarioF::PickerKeyDown(TComboBox* picker, Word& Key)
{
    if (Key == VK_DELETE) {
        Key = 0;
        picker == cbGarcon ? ClearWaiter() : ClearCompanion();
    } else if (Key == VK_RETURN) {
        Key = 0;
        if (picker == cbGarcon) cbAcompanhante->SetFocus();
        else suiButton1->SetFocus();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        // When the waiter box is disabled, Esc in the companion box goes to the value instead, and
        // if the value is not editable the focus stays where it is.
        if (picker == cbAcompanhante && cbGarcon->Enabled()) cbGarcon->SetFocus();
        else if (edtValor->TabStop()) edtValor->SetFocus();
    }
}

// Applies a typed line total. The box holds the total and not the unit price, so the unit price is
// derived from it and the quantity.
void TcadEscolheFuncionarioF::edtValorExit(TObject*)
{
    if (!Item || edtValor->ReadOnly()) return;
    // Text that is not a number falls back to the present total, so a typing error leaves the
    // price as it was.
    const Currency value(rtl::StrToFloatDef(edtValor->Text(), Item->Value(QStringLiteral("VL_VENDIDO")).toDouble()));
    const Currency unit = MR::UnitFromValue(value, Item->Value(QStringLiteral("QTDE")).toDouble());
    Item->SetValue(QStringLiteral("VL_VENDIDO"), value.ToDouble());
    // The gross value below is rebuilt from this unit price, so it carries the unit's rounding: a
    // unit of 3.33 with QTDE 3 gives 9.99.
    Item->SetValue(QStringLiteral("VL_UNIT"), unit.ToDouble());
    // The gross value follows the line total, which the rest of the sale reads.
    Item->SetValue(QStringLiteral("VL_BRUTO"), (unit.ToDouble() * Item->Value(QStringLiteral("QTDE")).toDouble()));
    // Both shares depend on the line total and would be stale after a new price. A box without a
    // selection is passed over.
    if (cbGarcon->ItemIndex() >= 0) ChooseWaiter(cbGarcon->ItemIndex());
    if (cbAcompanhante->ItemIndex() >= 0) ChooseCompanion(cbAcompanhante->ItemIndex());
    ShowValues();
}

void TcadEscolheFuncionarioF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    // Alt+F4 is left to the window system; it closes the form without confirming, so SkipItem
    // stays true.
    if (Key == VK_F4 && !Shift.Contains(ssAlt)) {
        Key = 0;
        Confirm();
    } else if (Key == VK_F3) {
        Key = 0;
        NoCommission();
    } else if (Key == VK_F2) {
        Key = 0;
        Refuse();
    }
}

// Accepts the line. The results are copied into the form's fields first, because the voucher
// printing and the caller read them from there.
void TcadEscolheFuncionarioF::Confirm()
{
    // Pressing F4 does not move the focus, so a value still being typed has not gone through
    // OnExit yet. Applying it here brings the total and both shares up to date before they are
    // read.
    if (edtValor->Focused()) edtValorExit(edtValor);
    Hide();
    SkipItem = false;
    WaiterName = cbGarcon->Text();
    WaiterCommission = Item ? ItemMoney(*Item, QStringLiteral("COMISSAO")) : Currency();
    CompanionName = cbAcompanhante->Text();
    const double fichas = Item ? Item->Value(QStringLiteral("FICHAS")).toDouble() : 0;
    CompanionBonus =
        MR::CompanionResult(Item ? ItemMoney(*Item, QStringLiteral("VL_COMISSAO_BONUS")) : Currency(), fichas);
    const bool hasCompanion = Item && Item->Value(QStringLiteral("COD_FUNCIONARIO_BONUS")).toInt() > 0;
    // PrintsVoucher decides from the voucher count, the presence of a companion and the product's
    // name. A PrintVouchers callback, when set, replaces the built-in voucher form completely.
    if (MR::PrintsVoucher(fichas, hasCompanion, Item ? Item->Value(QStringLiteral("SERVICO")).toString() : QString())) {
        if (PrintVouchers) PrintVouchers(*this);
        else ImprimeFichas();
    }
    Close();
}

// Fills the voucher form from the item and from CompanionName, which Confirm has to set
// beforehand.
void TcadEscolheFuncionarioF::ImprimeFichas()
{
    if (!Item) return;
    TcadImprimeFichaZonaF vouchers(this);
    vouchers.Fichas = Item->Value(QStringLiteral("FICHAS")).toDouble();
    vouchers.Qtde = Item->Value(QStringLiteral("QTDE")).toDouble();
    vouchers.VlUnit = ItemMoney(*Item, QStringLiteral("VL_UNIT"));
    vouchers.Comanda = Comanda;
    vouchers.Companion = CompanionName;
    // The printer comes from the station's settings row. If the query is closed or empty, or lacks
    // the column, the voucher form keeps its own initial PrinterName.
    if (dadosF && dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty())
        if (TField* f = dadosF->qryECF->FindField(QStringLiteral("ECF_IMPRESSORA_NFCE")))
            vouchers.PrinterName = f->AsString();
    vouchers.ShowModal();
}

// Keeps the product in the sale but pays nobody: people, rates, amounts and vouchers are all
// cleared, and SkipItem is false so the line still counts. Nothing is printed, since only Confirm
// reaches the vouchers.
void TcadEscolheFuncionarioF::NoCommission()
{
    if (Item) {
        for (const char* c : {"PC_COMISSAO_BONUS", "PC_COMISSAO", "VL_COMISSAO_BONUS", "FICHAS", "COMISSAO"})
            Item->SetValue(QString::fromLatin1(c), 0);
        Item->SetValue(QStringLiteral("COD_FUNCIONARIO"), QVariant());
        Item->SetValue(QStringLiteral("COD_FUNCIONARIO_BONUS"), QVariant());
    }
    WaiterName.clear();
    CompanionName.clear();
    WaiterCommission = Currency();
    CompanionBonus = Currency();
    SkipItem = false;
    Close();
}

// Signals the refusal through SkipItem alone. Picks already written to the item are not undone, so
// the caller must act on the flag.
void TcadEscolheFuncionarioF::Refuse()
{
    SkipItem = true;
    Close();
}

namespace cadEscolheFuncionario {

// Returns true when the line should go into the sale, with or without commission, and false when
// the user refused it.
bool ChooseForItem(TcadVendaMercadoF& pos)
{
    TPosLineItem item(pos);
    // Starts from zero so that amounts left in the posting line cannot pass for this product's
    // commission if no one is picked.
    for (const char* c : {"PC_COMISSAO", "COMISSAO", "PC_COMISSAO_BONUS", "VL_COMISSAO_BONUS", "FICHAS"})
        item.SetValue(QString::fromLatin1(c), 0);
    TcadEscolheFuncionarioF chooser(&pos, pos.BancoDefault, &item);
    // Everything up to ShowModal is input that FormShow uses immediately; setting it later would
    // have no effect on the proposal.
    chooser.ItemBonusValue = pos.ItemBonusValue;
    chooser.ItemFichas = pos.ItemFichas;
    const auto saleColumn = [&pos](const char* column) { return pos.SaleRowText(QString::fromLatin1(column)); };
    // Empty text converts to 0, which FormShow takes as no previous person to propose.
    chooser.LastWaiter = saleColumn("ULTIMOFUC_COMMISSAO1").toInt();
    chooser.LastCompanion = saleColumn("ULTIMOFUC_BONUS1").toInt();
    chooser.Comanda = saleColumn("NOTA_MESA");
    // Editing the value is a right of the logged-in user, granted only by 'S'. Without an open
    // user row the form keeps its default.
    if (dadosF && dadosF->qryUsuarios->Active() && !dadosF->qryUsuarios->IsEmpty())
        if (TField* f = dadosF->qryUsuarios->FindField(QStringLiteral("ALTERAR_VL_PRODUTO")))
            chooser.CanChangeValue = f->AsString() == QLatin1String("S");
    chooser.ShowModal();
    // The chooser is a local object, so its results have to be copied to the sale screen before it
    // goes out of scope. On a refusal they are copied too, and SkipItem tells the difference.
    pos.SkipItem = chooser.SkipItem;
    pos.WaiterName = chooser.WaiterName;
    pos.CompanionName = chooser.CompanionName;
    pos.WaiterCommission = chooser.WaiterCommission;
    pos.CompanionBonus = chooser.CompanionBonus;
    return !pos.SkipItem;
}

} // namespace cadEscolheFuncionario
