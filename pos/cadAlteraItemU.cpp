/*
 * Edits one sale line in a dialog whose entries are not bound to data. FormShow copies the current
 * row of the caller's dataset into them, leaving an entry recomputes the two totals, and
 * btnAlterarClick hands the values to SaleLines::ChangeLine and reopens the dataset. Closing the
 * window any other way writes nothing. The waiter's name and code sit in two combo boxes that must
 * keep the same order, since one index serves both. FormShow and FormClose work as a pair around
 * the shared KeepEnterKey flag.
 */
#include "pos/cadAlteraItemU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadPrecoVendaRules.h"

namespace PVR = cadPrecoVendaRules;

namespace {

double EntryValue(TFlatEdit* e) { return PVR::MoneyValue(e->Text()); }

void ShowMoney(TFlatEdit* e, rtl::Currency v) { e->SetText(FuncoesU::MoneyText(v)); }

} // namespace

// A null db falls back to the main data module's database and may still end up null, which is why
// FormShow and btnAlterarClick test db_ before using it.
TcadAlteraItemF::TcadAlteraItemF(QWidget* owner, TDataSet* items, TDatabase* db)
    : TForm(owner), items_(items), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadAlteraItemF"));
    SetCaption(QStringLiteral("Altera Itens da venda"));
    SetClientSize(430, 250);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    SetKeyPreview(true);
    const vcl::TLabels label(this, 18);
    auto money = [this](const char* name, int left, int top, bool readOnly) {
        auto* e = new TFlatEdit(this);
        e->SetName(QLatin1String(name));
        e->SetMirav_Tipo(Tmiravtipo::Moeda);
        e->SetAlignment(taRightJustify);
        e->SetBounds(left, top, 130, 28);
        // The read-only entries are filled by Calcula, so they are also taken out of the tab
        // order.
        if (readOnly) {
            e->SetReadOnly(true);
            e->SetTabStop(false);
        }
        return e;
    };
    Label1 = label(QStringLiteral("Qtde"), 12, 10, 130);
    edtQtde = money("edtQtde", 12, 30, false);
    Label2 = label(QStringLiteral("Valor Unitário"), 150, 10, 130);
    edtUnitario = money("edtUnitario", 150, 30, false);
    Label3 = label(QStringLiteral("Total Bruto"), 288, 10, 130);
    edtBruto = money("edtBruto", 288, 30, true);
    Label4 = label(QStringLiteral("Desconto"), 12, 68, 130);
    edtDesconto = money("edtDesconto", 12, 88, false);
    Label5 = label(QStringLiteral("Total Líquido"), 288, 68, 130);
    edtLiquido = money("edtLiquido", 288, 88, true);
    Label6 = label(QStringLiteral("Entregador/Garçon"), 12, 126, 250);
    cbGarcom = new TComboBox(this);
    cbGarcom->SetName(QStringLiteral("cbGarcom"));
    cbGarcom->SetStyle(csDropDownList);
    cbGarcom->SetBounds(12, 146, 406, 28);
    cbCodigos = new TComboBox(this);
    cbCodigos->SetName(QStringLiteral("cbCodigos"));
    cbCodigos->SetVisible(false);
    btnAlterar = new TButton(this);
    btnAlterar->SetName(QStringLiteral("btnAlterar"));
    btnAlterar->SetCaption(QStringLiteral("F4 - Alterar"));
    btnAlterar->SetBounds(278, 196, 140, 42);
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    // Totals follow when the focus leaves an entry, not at each key, so they show the previous
    // figures while a number is being typed.
    for (TFlatEdit* e : {edtQtde, edtUnitario, edtDesconto}) e->OnExit = [this](TObject*) { Calcula(); };
    cbGarcom->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { cbGarcomKeyDown(s, k, sh); };
    btnAlterar->OnClick = [this](TObject* s) { btnAlterarClick(s); };
}

TcadAlteraItemF::~TcadAlteraItemF() = default;

void TcadAlteraItemF::FormShow(TObject*)
{
    if (dadosF) {
        // The earlier value is kept because the flag is shared by the whole program; FormClose
        // puts it back.
        keepEnterKey_ = dadosF->KeepEnterKey;
        dadosF->KeepEnterKey = true; // the waiter list takes Enter and Escape itself
    }
    auto number = [this](const char* field) {
        // Without an open dataset the entries start at zero instead of raising.
        return items_ && items_->Active() ? items_->FieldByName(QLatin1String(field))->AsFloat() : 0.0;
    };
    ShowMoney(edtQtde, number("QTDE"));
    ShowMoney(edtUnitario, number("VL_UNIT"));
    ShowMoney(edtBruto, number("VL_BRUTO"));
    ShowMoney(edtDesconto, number("DESCONTO"));
    ShowMoney(edtLiquido, number("VL_VENDIDO"));
    const QString waiter =
        items_ && items_->Active() ? items_->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsString() : QString();
    cbGarcom->Items().Clear();
    cbCodigos->Items().Clear();
    // Both lists begin with a blank, so index 0 means no waiter and the first one read lands on
    // index 1 in each.
    cbGarcom->Items().Add(QString());
    cbCodigos->Items().Add(QString());
    int chosen = 0;
    if (db_) {
        TQuery q(db_);
        q.SQL.Add(QStringLiteral("select cod_funcionario, nm_funcionario from funcionario where func_status=:pStatus "
                                 "order by nm_funcionario"));
        q.ParamByName(QStringLiteral("pStatus")).SetAsString(QStringLiteral("ATIVO"));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const QString code = q.Fields(0)->AsString();
            // The count is taken before the code is added, so it is the index that code is about
            // to get: with the blank and two codes present it gives 3. A waiter not in the list
            // leaves the choice on the blank.
            if (!waiter.isEmpty() && code == waiter) chosen = cbCodigos->Items().Count();
            cbGarcom->Items().Add(q.Fields(1)->AsString());
            cbCodigos->Items().Add(code);
        }
    }
    cbGarcom->SetItemIndex(chosen);
    cbCodigos->SetItemIndex(chosen);
    edtQtde->SetFocus();
}

void TcadAlteraItemF::FormClose(TObject*, TCloseAction&)
{
    if (dadosF) dadosF->KeepEnterKey = keepEnterKey_;
}

void TcadAlteraItemF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_F4) {
        Key = 0;
        btnAlterarClick(btnAlterar);
    }
}

// Works from the text of the three editable entries and writes only the two read-only ones, so
// calling it again without new typing gives the same result.
void TcadAlteraItemF::Calcula()
{
    const PVR::TItemTotals t = PVR::Calcula(EntryValue(edtQtde), EntryValue(edtUnitario), EntryValue(edtDesconto));
    ShowMoney(edtBruto, t.Bruto);
    ShowMoney(edtLiquido, t.Liquido);
}

void TcadAlteraItemF::cbGarcomKeyDown(TObject*, Word& Key, TShiftState)
{
    // A drop-down list has no text to erase, so Delete picks the blank entry. Escape goes back to
    // the discount and Enter on to the button.
    if (Key == VK_DELETE) {
        Key = 0;
        cbGarcom->SetItemIndex(0);
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        edtDesconto->SetFocus();
    } else if (Key == VK_RETURN) {
        Key = 0;
        btnAlterar->SetFocus();
    }
}

void TcadAlteraItemF::btnAlterarClick(TObject*)
{
    if (!items_ || !items_->Active() || items_->IsEmpty() || !db_) return;
    // The entry left last may not have run its exit yet.
    Calcula();
    cadAlteraItem::TChange c;
    c.Qtde = EntryValue(edtQtde);
    c.VlUnit = EntryValue(edtUnitario);
    c.VlBruto = EntryValue(edtBruto);
    c.Desconto = EntryValue(edtDesconto);
    c.VlVendido = EntryValue(edtLiquido);
    const int at = cbGarcom->ItemIndex();
    // The blank (0) and no selection (-1) both give 0; index 2 gives the code stored third in
    // cbCodigos.
    c.Funcionario = at > 0 && at < cbCodigos->Items().Count() ? cbCodigos->Items()[at].toInt() : 0;
    SaleLines::ChangeLine(*db_, items_->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger(),
                          items_->FieldByName(QStringLiteral("COD_VENDAITEM"))->AsInteger(), c);
    // Reopening makes the caller's list show the stored values. The keys were read for ChangeLine
    // beforehand, while the row was still current. If ChangeLine raises, neither the reopening nor
    // mrOk is reached and the entries stay as typed.
    items_->Close();
    items_->Open();
    SetModalResult(mrOk);
}
