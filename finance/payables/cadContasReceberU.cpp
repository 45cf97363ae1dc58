/*
 * Runs the entry form for payable and receivable accounts, with ReceivableMode choosing between
 * the two. Build creates the controls and wires their events, FormShow loads the lists and incluir
 * puts the form in its blank state. From there suiButton1Click generates the instalments into
 * Instalments, suiButton15Click and suiButton16Click open and close their editing in the grid, and
 * suiButton150Click saves them, offers the settlement of the first one and starts over.
 * Instalments is the held copy that the grid displays, and nothing reaches the database before the
 * save. The mode and the salary fields must be set before the form is shown, because FormShow and
 * incluir read them.
 */
#include "finance/payables/cadContasReceberU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "finance/cadBuscaFinanceiraU.h"
#include "finance/cadPlanodeContasU.h"
#include "finance/payables/PayablesScreens.h"
#include "finance/receivables/cadBaixaReceberU.h"
#include "people/cadBuscaClienteU.h"
#include "people/cadBuscaMotoristaU.h"
#include "people/cadBuscaVeiculoU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

using rtl::Currency;
using namespace ContasReceberRules;

namespace {

const QString kMoneyMask = QStringLiteral("###,###,##0.00");

// A date of 0 means no date and gives an empty text, the counterpart of TextData.
QString DataText(rtl::TDateTime d)
{
    return d > 0 ? rtl::DateTimeToQDate(d).toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Text that does not read gives 0, so callers test for a value above 0 before using the date.
rtl::TDateTime TextData(const QString& s)
{
    rtl::TDateTime d = 0;
    return rtl::TryStrToDate(s.trimmed(), d) ? d : 0;
}

// An empty text passes because it stands for zero. Dots are dropped as thousands separators, so
// 1.234,56 is parsed as 1234,56.
bool MoneyReads(const QString& s)
{
    QString t = s.trimmed();
    t.remove(QLatin1Char('.'));
    Currency c;
    return t.isEmpty() || rtl::TryStrToCurr(t, c);
}

// Gives zero both for an empty text and for one that does not parse; where the difference matters,
// MoneyReads has to be asked as well.
Currency TextMoney(const QString& s)
{
    QString t = s.trimmed();
    t.remove(QLatin1Char('.'));
    Currency c;
    return rtl::TryStrToCurr(t, c) ? c : Currency();
}

// Returns an empty text when the user query is missing, closed or empty or lacks the column, so a
// permission compared with "S" is then refused.
QString UserField(const char* column)
{
    if (!dadosF || !dadosF->qryUsuarios->Active() || dadosF->qryUsuarios->IsEmpty()) return QString();
    TField* f = dadosF->qryUsuarios->FindField(QLatin1String(column));
    return f ? f->AsString().trimmed() : QString();
}

} // namespace

namespace cadContasReceberU {
// Returns the pointer by reference, so the same function serves to read the current form, to set
// it and to clear it.
TcadContasReceberF*& ContasReceberF()
{
    static TcadContasReceberF* f = nullptr;
    return f;
}
} // namespace cadContasReceberU

// Without a database argument the data module's is used, and db_ stays null when there is no data
// module either; the methods that query test for that. The lookups and settlements are replaceable
// functions, filled here with the real screens.
TcadContasReceberF::TcadContasReceberF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    Build();
    cadContasReceberU::ContasReceberF() = this;
    // Builds a lookup for any search screen that has a FlatEdit8 box. The two member pointers say
    // where the screen leaves the chosen code and name, which are read after ShowModal returns.
    auto finance = [this]<typename F>(auto code, auto name) {
        return [this, code, name](const QString& typed) {
            F lookup(this, db_);
            lookup.FlatEdit8->SetText(typed);
            lookup.ShowModal();
            return std::pair<int, QString>{lookup.*code, lookup.*name};
        };
    };
    CompanyLookup =
        finance.operator()<TcadBuscaEmpresaF>(&TcadBuscaEmpresaF::CompanyCode, &TcadBuscaEmpresaF::TradeName);
    DepartmentLookup = finance.operator()<TcadBuscaDepartamentoF>(&TcadBuscaDepartamentoF::DepartmentCode,
                                                                  &TcadBuscaDepartamentoF::DepartmentName);
    GroupLookup = finance.operator()<TcadBuscaGrupoF>(&TcadBuscaGrupoF::GroupCode, &TcadBuscaGrupoF::GroupName);
    AccountPlanLookup = [this](const QString& typed) {
        TcadPlanodeContasF lookup(this, db_);
        lookup.FlatEdit1->SetText(typed);
        lookup.ShowModal();
        // A code of 0 or less becomes -1, the form's value for nothing chosen.
        return std::pair<int, QString>{lookup.AccountCode > 0 ? lookup.AccountCode : -1, lookup.AccountText};
    };
    PartyLookup = [this](const QString& typed) {
        TcadBuscaClienteF lookup(this, db_);
        // Read when the lookup opens, not when it is built, so ReceivableMode may still be set
        // after construction.
        lookup.SuppliersOnly = !ReceivableMode;
        lookup.suiEdit1->SetText(typed);
        lookup.ShowModal();
        if (dadosF) dadosF->KeepEnterKey = false;
        return std::pair<int, QString>{lookup.CustomerCode, lookup.CustomerName};
    };
    EmployeeLookup = [this](const QString& typed) {
        TcadBuscaMotoristaF lookup(this, db_);
        lookup.SellersMode = true;
        lookup.suiEdit1->SetText(typed);
        lookup.ShowModal();
        return std::pair<int, QString>{lookup.EmployeeCode, lookup.EmployeeName};
    };
    VehicleLookup = [this](const QString& typed) {
        TcadBuscaVeiculoF lookup(this, db_);
        lookup.suiEdit1->SetText(typed);
        lookup.ShowModal();
        return std::pair<int, QString>{lookup.VehicleCode, lookup.VehicleText};
    };
    PayableSettlement = [this](int key, bool autoConfirm) {
        // The payable settlement reads its instalment from the request once it is registered.
        if (!principalF || !PrincipalScreens::Available(QStringLiteral("TcadBaixaPagarF"))) {
            Inform(QStringLiteral("Conta a Pagar Registrada com Sucesso!"));
            return;
        }
        auto& r = PayablesScreens::SettlementRequest();
        // The request is shared, so it is reset first; otherwise fields not set below would keep
        // the values of an earlier settlement.
        r = PayablesScreens::TSettlementRequest();
        r.Key = key;
        // Taken from settledFirst_ because suiButton150Click has already emptied Instalments by
        // the time this runs.
        r.Parcela = settledFirst_.Numero;
        r.OpenedFromEntryForm = true;
        r.AutoConfirm = autoConfirm;
        r.BaseAmount = settledFirst_.Valor;
        // Whole days between the dates, ignoring the time: due on the 10th and settled on the 13th
        // gives 3. A due date still ahead gives a negative number, which becomes 0 below.
        const int late = int(rtl::DateOf(Now()) - rtl::DateOf(settledFirst_.Vencimento));
        r.DiasAtraso = late > 0 ? late : 0;
        // The payment carries the instalment's due date with the current time of day, not today's
        // date.
        r.DtPagamento = rtl::DateOf(settledFirst_.Vencimento) + rtl::TimeOf(Now());
        r.Clock = Clock;
        PrincipalScreens::Open(QStringLiteral("TcadBaixaPagarF"), *principalF);
    };
    ReceivableSettlement = [this](int key, bool) {
        auto& p = BaixaReceberPedido();
        p = TBaixaReceberPedido();
        p.Origin = QStringLiteral("RECEBER MANUAL");
        p.CallerTag = QStringLiteral("RECEBER MANUAL");
        p.RecCodigo = key;
        // Read from the form's count box, so the settlement has to run before incluir sets that
        // box back to 1.
        p.DocumentInstalments = Entrada().Parcelas;
        TcadBaixaReceberF settle(this, db_);
        settle.ShowModal();
    };
}

TcadContasReceberF::~TcadContasReceberF()
{
    // Cleared only while it still points here, since a form built later may have taken the slot.
    if (cadContasReceberU::ContasReceberF() == this) cadContasReceberU::ContasReceberF() = nullptr;
}

// The form's own decisions about today go through here, so setting Clock moves the default dates,
// the due test and the red rows together.
rtl::TDateTime TcadContasReceberF::Now() const { return Clock ? Clock() : rtl::Now(); }

// Called by the constructor before the lookups are assigned, so the handlers wired here must reach
// them through the form or by address, never by copy.
void TcadContasReceberF::Build()
{
    setObjectName(QStringLiteral("cadContasReceberF"));
    SetCaption(QStringLiteral("Lançamento de Contas"));
    SetClientSize(760, 560);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    const vcl::TLabels label(this, 18, 120);
    auto edit = [this](const QString& name, int left, int top, int width) {
        return vcl::Make<TEdit>(this, name, {left, top, width, 24});
    };
    auto button = [this](const QString& name, const QString& caption, int left, int top, int width) {
        return vcl::Make<TButton>(this, name, caption, {left, top, width, 30});
    };
    label(QStringLiteral("NF/Documento"), 8, 8);
    suiDBEdit1 = edit(QStringLiteral("suiDBEdit1"), 8, 26, 130);
    suiCheckBox2 = new TCheckBox(this);
    suiCheckBox2->SetName(QStringLiteral("suiCheckBox2"));
    suiCheckBox2->SetBounds(146, 28, 18, 20);
    lblOrcamento = label(QStringLiteral("Orç."), 166, 30, 40);
    label(QStringLiteral("Data Conta*"), 212, 8);
    suiDBEdit2 = edit(QStringLiteral("suiDBEdit2"), 212, 26, 100);
    label(QStringLiteral("Caixa*"), 320, 8);
    suiDBLookupComboBox5 = new TComboBox(this);
    suiDBLookupComboBox5->SetName(QStringLiteral("suiDBLookupComboBox5"));
    suiDBLookupComboBox5->SetStyle(csDropDownList);
    suiDBLookupComboBox5->SetBounds(320, 26, 70, 24);
    label(QStringLiteral("Descrição*"), 398, 8);
    suiDBEdit3 = edit(QStringLiteral("suiDBEdit3"), 398, 26, 354);
    suiDBEdit3->SetCharCase(ecUpperCase);
    suiDBEdit3->SetMaxLength(150);

    label(QStringLiteral("Empresa*"), 8, 58);
    FlatEdit3 = edit(QStringLiteral("FlatEdit3"), 8, 76, 240);
    label(QStringLiteral("Departamento"), 256, 58);
    suiDBLookupComboBox3 = edit(QStringLiteral("suiDBLookupComboBox3"), 256, 76, 240);
    lblParte = label(QStringLiteral("Fornecedor"), 504, 58);
    FlatEdit9 = edit(QStringLiteral("FlatEdit9"), 504, 76, 248);
    label(QStringLiteral("Funcionário"), 8, 108);
    FlatEdit20 = edit(QStringLiteral("FlatEdit20"), 8, 126, 240);
    label(QStringLiteral("Grupo*"), 256, 108);
    FlatEdit2 = edit(QStringLiteral("FlatEdit2"), 256, 126, 240);
    label(QStringLiteral("Veículo"), 504, 108);
    FlatEdit22 = edit(QStringLiteral("FlatEdit22"), 504, 126, 248);
    label(QStringLiteral("Plano de Contas"), 8, 158);
    FlatEdit1 = edit(QStringLiteral("FlatEdit1"), 8, 176, 488);
    label(QStringLiteral("Moeda"), 504, 158);
    suiComboBox3 = new TComboBox(this);
    suiComboBox3->SetName(QStringLiteral("suiComboBox3"));
    suiComboBox3->SetStyle(csDropDownList);
    suiComboBox3->SetBounds(504, 176, 248, 24);

    label(QStringLiteral("Valor Total*"), 8, 208);
    suiDBEdit4 = edit(QStringLiteral("suiDBEdit4"), 8, 226, 120);
    label(QStringLiteral("Valor Entrada*"), 136, 208);
    suiDBEdit7 = edit(QStringLiteral("suiDBEdit7"), 136, 226, 120);
    label(QStringLiteral("Nº Pacelas*"), 264, 208);
    suiDBEdit5 = edit(QStringLiteral("suiDBEdit5"), 264, 226, 80);
    label(QStringLiteral("Dt 1º Vencimento*"), 352, 208, 140);
    // A date box: typing overwrites the preset date (digits typed before it made no date at all).
    auto* vencimento = new TMaskEdit(this);
    vencimento->SetName(QStringLiteral("suiDBEdit6"));
    // The 1 keeps the slashes in the text, so an untouched empty box is not an empty string; its
    // exit handler looks for digits instead.
    vencimento->SetEditMask(QStringLiteral("!99/99/0000;1;_"));
    vencimento->SetBounds(352, 226, 110, 24);
    suiDBEdit6 = vencimento;
    suiCheckBox1 = new TCheckBox(this);
    suiCheckBox1->SetName(QStringLiteral("suiCheckBox1"));
    suiCheckBox1->SetBounds(470, 228, 18, 20);
    Label9 = label(QStringLiteral("Lançar como pago"), 490, 230, 262);

    suiDBGrid2 = new TStringGrid(this);
    suiDBGrid2->SetName(QStringLiteral("suiDBGrid2"));
    suiDBGrid2->SetBounds(8, 262, 488, 250);
    suiDBGrid2->SetColCount(3);
    suiDBGrid2->SetFixedCols(0);
    // One title row and at least one data row, since the fixed row needs an ordinary one below it.
    // ShowRows keeps the same minimum.
    suiDBGrid2->SetRowCount(2);
    suiDBGrid2->SetFixedRows(1);
    suiDBGrid2->SetCells(0, 0, QStringLiteral("Nº Parcela"));
    suiDBGrid2->SetCells(1, 0, QStringLiteral("Data Venc."));
    suiDBGrid2->SetCells(2, 0, QStringLiteral("Vlr. Parcela"));
    for (int c = 0; c < 3; ++c) suiDBGrid2->SetColWidths(c, 150);
    suiDBGrid2->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect);
    suiDBGrid2->OnDrawCell = [this](TObject*, int col, int row, const TRect& rect, TGridDrawState state) {
        TCanvas* canvas = suiDBGrid2->Canvas();
        if (!canvas) return;
        // Grid row 1 shows instalment 0. The blank row of an empty list is not an instalment and
        // gets neither highlight nor red.
        const bool linha = row >= 1 && row <= Instalments.size();
        canvas->Brush().SetColor(row == 0 ? clBtnFace : ((state & gdSelected) && linha ? clHighlight : clWhite));
        TColor font = (state & gdSelected) && linha ? clHighlightText : clBlack;
        // Due by now in red; a settled row (none while the entry is held) would be blue.
        if (linha && Instalments.at(row - 1).Vencimento <= Now()) font = clRed;
        canvas->Font().SetColor(font);
        TCellDelegate::DrawDefault(*canvas, rect, suiDBGrid2->Cells(col, row), taLeftJustify);
    };

    suiButton1 = button(QStringLiteral("suiButton1"), QStringLiteral("&Gerar Parcelas"), 504, 262, 248);
    suiButton15 = button(QStringLiteral("suiButton15"), QStringLiteral("Alterar Valores / Vencimentos"), 504, 298, 248);
    lblSeta = label(QStringLiteral("<-"), 504, 338, 30);
    lblTotalCompra = label(QStringLiteral("Total Compra"), 540, 338, 100);
    suiEdit1 = edit(QStringLiteral("suiEdit1"), 644, 334, 108);
    lblSomaParcelas = label(QStringLiteral("Soma Parcelas"), 540, 368, 100);
    suiEdit2 = edit(QStringLiteral("suiEdit2"), 644, 364, 108);
    suiEdit1->SetReadOnly(true);
    suiEdit2->SetReadOnly(true);
    suiButton16 = button(QStringLiteral("suiButton16"), QStringLiteral("Salvar Alterações"), 504, 398, 248);
    suiButton150 = button(QStringLiteral("suiButton150"), QStringLiteral("Salvar / Incluir"), 504, 440, 248);
    suiButton6 = button(QStringLiteral("suiButton6"), QStringLiteral("Cancelar"), 504, 478, 248);
    // These belong to the editing of instalments: suiButton15Click shows them and suiButton16Click
    // hides them again.
    for (TControl* c :
         std::initializer_list<TControl*>{lblSeta, lblTotalCompra, suiEdit1, lblSomaParcelas, suiEdit2, suiButton16})
        c->SetVisible(false);

    // "Novo" beside the lookups: the register opened by the main window's registry, then the
    // field's text selected; a register not registered leaves its button disabled.
    const std::pair<TEdit*, const char*> registers[] = {
        {FlatEdit3, "TCadEmpresaF"},      {suiDBLookupComboBox3, "TcadDepartamentosF"},
        {FlatEdit9, "TCadClientesF"},     {FlatEdit20, "TCadFuncionariosF"},
        {FlatEdit2, "TcadSetoresF"},      {FlatEdit22, "TcadVeiculosF"},
        {FlatEdit1, "TcadPlanodeContasF"}};
    for (const auto& [field, screen] : registers) {
        auto* b = new TButton(this);
        b->SetName(QStringLiteral("btnNovo") + field->Name());
        b->SetCaption(QStringLiteral("Novo"));
        // The 52 pixels are the 50 of the button and a gap of 2, and the field shrinks first
        // because the button is placed from its new width. FlatEdit3, at 8 and 240 wide, becomes
        // 188 wide with its button at 198.
        field->SetWidth(field->Width() - 52);
        b->SetBounds(field->Left() + field->Width() + 2, field->Top() - 3, 50, 30);
        const QString name = QString::fromLatin1(screen);
        NovoButtons << b;
        b->SetEnabled(PrincipalScreens::Available(name));
        b->OnClick = [this, field, name](TObject*) {
            if (field == FlatEdit9 && dadosF) dadosF->KeepEnterKey = false;
            if (principalF) PrincipalScreens::Open(name, *principalF);
            field->SetFocus();
            field->SelectAll();
        };
    }
    auto* novaMoeda = new TButton(this);
    novaMoeda->SetName(QStringLiteral("suiButton9"));
    novaMoeda->SetCaption(QStringLiteral("Novo"));
    suiComboBox3->SetWidth(suiComboBox3->Width() - 52);
    novaMoeda->SetBounds(suiComboBox3->Left() + suiComboBox3->Width() + 2, suiComboBox3->Top() - 3, 50, 30);
    novaMoeda->SetEnabled(PrincipalScreens::Available(QStringLiteral("TcadMoedasF")));
    novaMoeda->OnClick = [this](TObject*) {
        if (principalF) PrincipalScreens::Open(QStringLiteral("TcadMoedasF"), *principalF);
        // Reloads the list so that a currency just registered can be chosen.
        buscamoeda();
    };
    NovoButtons << novaMoeda;

    // Delete clears the chosen register, which a drop-down list offers no other way to do here.
    // Handled keys are set to 0 so that they go no further; the others pass through untouched.
    suiDBLookupComboBox5->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_DELETE) suiDBLookupComboBox5->SetItemIndex(-1);
        else if (k == VK_RETURN) suiDBEdit3->SetFocus();
        else if (k == VK_ESCAPE) suiDBEdit2->SetFocus();
        else return;
        k = 0;
    };
    FlatEdit1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_ESCAPE) return;
        k = 0;
        FlatEdit2->SetFocus();
    };
    FlatEdit22->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        // The cast gives both branches one type; a disabled department box is skipped in favour of
        // the total.
        if (k == VK_RETURN)
            (suiDBLookupComboBox3->isEnabled() ? static_cast<TControl*>(suiDBLookupComboBox3) : suiDBEdit4)->SetFocus();
        else if (k == VK_ESCAPE) FlatEdit1->SetFocus();
        else return;
        k = 0;
    };

    OnShow = [this](TObject*) { FormShow(); };
    OnClose = [this](TObject*, TCloseAction&) {
        // An entry not saved leaves nothing behind: its rows were only held here.
        Instalments.clear();
        cadContasReceberU::ContasReceberF() = nullptr;
    };
    suiButton1->OnClick = [this](TObject*) { suiButton1Click(); };
    suiButton15->OnClick = [this](TObject*) { suiButton15Click(); };
    suiButton16->OnClick = [this](TObject*) { suiButton16Click(); };
    suiButton150->OnClick = [this](TObject*) { suiButton150Click(); };
    suiButton6->OnClick = [this](TObject*) { suiButton6Click(); };
    suiCheckBox1->OnClick = [this](TObject*) { suiCheckBox1Click(); };
    suiCheckBox2->OnClick = [this](TObject*) { suiCheckBox1Click(); };
    // Pairs each box with the address of its lookup and of its code. The addresses matter because
    // the lookup functions are still empty at this point and may be replaced later.
    const std::pair<TEdit*, std::pair<TLookup*, int*>> lookups[] = {
        {FlatEdit3, {&CompanyLookup, &CompanyCode}}, {suiDBLookupComboBox3, {&DepartmentLookup, &DepartmentCode}},
        {FlatEdit2, {&GroupLookup, &GroupCode}},     {FlatEdit1, {&AccountPlanLookup, &AccountPlanCode}},
        {FlatEdit9, {&PartyLookup, &PartyCode}},     {FlatEdit20, {&EmployeeLookup, &EmployeeCode}},
        {FlatEdit22, {&VehicleLookup, &VehicleCode}}};
    for (const auto& [field, what] : lookups) {
        TEdit* f = field;
        TLookup* l = what.first;
        int* code = what.second;
        // Runs on each change of the text, so typing the first character already opens the search.
        // Texts set by the form itself go through SetField, which keeps this from firing a search.
        f->OnChange = [this, f, l, code](TObject*) { Lookup(f, *l, *code); };
        f->OnEnter = [f](TObject*) { f->SelectAll(); };
    }
    suiDBEdit1->OnKeyPress = [this](TObject*, QChar& key) {
        // QChar::isDigit also accepts digits of other scripts, hence the limit to ASCII; character
        // 8 is backspace. A payable's document may hold any text.
        if (ReceivableMode && !(key.isDigit() && key.unicode() < 128) && key != QChar(8)) key = QChar();
    };
    suiDBEdit1->OnExit = [this](TObject*) { Duplicates(); };
    FlatEdit9->OnExit = [this](TObject*) { Duplicates(); };
    suiDBEdit2->OnExit = [this](TObject*) {
        // The first due date follows the account date whenever that box is left with a readable
        // date, replacing a due date typed earlier.
        if (TextData(suiDBEdit2->Text()) > 0) suiDBEdit6->SetText(DataText(TextData(suiDBEdit2->Text())));
    };
    for (TEdit* e : {suiDBEdit4, suiDBEdit5, suiDBEdit6}) {
        // Holds the text the box had on entry, so that leaving it unchanged does not invalidate
        // the generated instalments. It lives on the heap because both handlers share it, and it
        // goes when the box is destroyed.
        auto* text = new QString;
        connect(e, &QObject::destroyed, [text] { delete text; });
        e->OnEnter = [e, text](TObject*) { *text = e->Text(); };
        e->OnExit = [this, e, text](TObject*) {
            // Only a partly or wrongly typed date is refused here; a box without digits may be
            // left, and the generation refuses it later.
            if (e == suiDBEdit6 && !FuncoesU::OnlyDigits(e->Text()).isEmpty() && TextData(e->Text()) <= 0) {
                Refuse(QStringLiteral("Data inválida!"), e);
                return;
            }
            // An empty count becomes 1 before the test below, so only a typed zero, negative or
            // non-numeric count is refused.
            if (e == suiDBEdit5 && e->Text().trimmed().isEmpty()) e->SetText(QStringLiteral("1"));
            if (e == suiDBEdit5 && e->Text().trimmed().toInt() <= 0) {
                Refuse(QStringLiteral("A conta deve ter no mínimo 1 (uma) parcela"), e);
                return;
            }
            if (e->Text() != *text) TotalsChanged();
            const int n = CountWithDownPayment(TextMoney(suiDBEdit7->Text()), suiDBEdit5->Text().trimmed().toInt());
            // With 50,00 down and a count of 1 the box changes to 2. The due date has no bearing
            // on the count and is left out.
            if (e != suiDBEdit6 && n != suiDBEdit5->Text().trimmed().toInt()) suiDBEdit5->SetText(QString::number(n));
        };
    }
    suiDBEdit7->OnExit = [this](TObject*) {
        const int n = CountWithDownPayment(TextMoney(suiDBEdit7->Text()), suiDBEdit5->Text().trimmed().toInt());
        if (n != suiDBEdit5->Text().trimmed().toInt()) suiDBEdit5->SetText(QString::number(n));
    };
}

// The registers are loaded before incluir, which looks up the station's register in EcfIds to
// preselect it.
void TcadContasReceberF::FormShow()
{
    if (dadosF) dadosF->KeepEnterKey = false;
    if (ReceivableMode) {
        suiCheckBox2->SetVisible(false);
        lblOrcamento->SetVisible(false);
        suiDBEdit1->SetMaxLength(9);
    } else {
        suiDBEdit1->SetMaxLength(20);
    }
    suiDBLookupComboBox5->Items().Clear();
    EcfIds.clear();
    if (db_) {
        TQuery q(db_);
        q.SQL.SetText(QStringLiteral("SELECT ECF_CODIGO, ECF_NRCAIXA FROM CAD_ECF ORDER BY ECF_NRCAIXA"));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            // Pads the register number to two digits, so 3 is listed as 03.
            suiDBLookupComboBox5->Items().Add(QStringLiteral("%1").arg(
                q.FieldByName(QStringLiteral("ECF_NRCAIXA"))->AsInteger(), 2, 10, QLatin1Char('0')));
            // EcfIds runs parallel to the list items: the chosen item's index is the index of its
            // code.
            EcfIds << q.FieldByName(QStringLiteral("ECF_CODIGO"))->AsInteger();
        }
    }
    incluir();
    buscamoeda();
}

// Raises attaching_ while the text is set, because the change event would otherwise reach Lookup,
// reset the code and open a search.
void TcadContasReceberF::SetField(TEdit* field, const QString& text)
{
    attaching_ = true;
    field->SetText(text);
    attaching_ = false;
}

void TcadContasReceberF::Lookup(TEdit* field, const TLookup& lookup, int& code)
{
    if (attaching_) return;
    // Dropped before anything else, so a text that is changed or cleared never keeps the code of
    // the earlier choice.
    code = -1;
    if (field->Text().isEmpty() || !lookup) return;
    const auto [chosen, text] = lookup(field->Text());
    code = chosen;
    // Only -1 means nothing was chosen; codes below it count as real, as the -14 of VENDA MANUAL
    // does. Without a choice the typed text is removed, so the box never shows a name that has no
    // code.
    SetField(field, chosen >= 0 || chosen < -1 ? text : QString());
    field->SetHint(field->Text());
    if (field->isVisible()) focusNextChild();
}

// Puts the form back to a blank entry, on showing, after a save and on cancel. Once an entry was
// saved, the account date and the department carry over to the next one.
void TcadContasReceberF::incluir()
{
    Instalments.clear();
    PartyCode = EmployeeCode = VehicleCode = AccountPlanCode = -1;
    for (TEdit* e : {FlatEdit9, FlatEdit20, FlatEdit22, FlatEdit1, suiDBEdit1, suiDBEdit3}) SetField(e, QString());
    CompanyCode = -1;
    SetField(FlatEdit3, QString());
    // When there is just one company it is chosen in advance, sparing the search.
    if (dadosF && dadosF->qryEmpresa->Active() && dadosF->qryEmpresa->RecordCount() == 1) {
        CompanyCode = dadosF->qryEmpresa->FieldByName(QStringLiteral("COD_EMPRESA"))->AsInteger();
        SetField(FlatEdit3, dadosF->qryEmpresa->FieldByName(QStringLiteral("FANTASIA"))->AsString());
    }
    if (ReceivableMode) {
        // Every receivable starts in this fixed group, so CheckGeneration's group test passes
        // without a search.
        GroupCode = kGrupoVendaManual;
        SetField(FlatEdit2, QStringLiteral("VENDA MANUAL"));
        Label9->SetCaption(QStringLiteral("Lançar como recebido avista em dinheiro"));
        SetCaption(QStringLiteral("Contas a Receber"));
        const bool sindicato =
            dadosF && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty() &&
            dadosF->qryEmpresa->FindField(QStringLiteral("RAMO_ATIVIDADE")) &&
            dadosF->qryEmpresa->FieldByName(QStringLiteral("RAMO_ATIVIDADE"))->AsString().trimmed() ==
                QLatin1String("SINDICATO");
        lblParte->SetCaption(sindicato ? QStringLiteral("Associado*") : QStringLiteral("Cliente*"));
        suiDBGrid2->SetCells(0, 0, QStringLiteral("Nº Parcela"));
    } else {
        GroupCode = -1;
        SetField(FlatEdit2, QString());
    }
    if (!EntrySaved) DepartmentCode = -1;
    // Before the first save the date is today; afterwards it is the date of the last saved entry,
    // which helps when several accounts of one day are entered.
    const rtl::TDateTime day = EntrySaved ? RememberedDate : rtl::DateOf(Now());
    suiDBEdit2->SetText(DataText(day));
    suiDBEdit6->SetText(DataText(day));
    suiDBEdit4->SetText(QStringLiteral("0,00"));
    if (!ReceivableMode && SalaryEntryMode) {
        // The employee field stays empty: the one chosen there (or a supplier) makes the entry's party.
        suiDBEdit4->SetText(rtl::FormatCurr(kMoneyMask, SalaryAmount));
        if (SalaryDate > 0) suiDBEdit2->SetText(DataText(SalaryDate));
        suiDBEdit3->SetText(QString::fromUtf8("ACERTO DE SALÁRIO"));
        GroupCode = SalaryGroup();
    }
    suiDBEdit7->SetText(QStringLiteral("0,00"));
    suiDBEdit5->SetText(QStringLiteral("1"));
    if (dadosF && dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty()) {
        const int ecf = dadosF->qryECF->FieldByName(QStringLiteral("ECF_CODIGO"))->AsInteger();
        // indexOf gives -1 when the station's register is not in the list, and the box is then
        // left as it is.
        const int at = int(EcfIds.indexOf(ecf));
        if (at >= 0) suiDBLookupComboBox5->SetItemIndex(at);
    }
    ShowRows();
    // Nothing can be saved or edited until a generation succeeds, which enables both buttons
    // again.
    suiButton150->SetEnabled(false);
    suiButton15->SetEnabled(false);
    if (suiDBEdit1->isVisible()) suiDBEdit1->SetFocus();
}

void TcadContasReceberF::buscamoeda()
{
    suiComboBox3->Items().Clear();
    CurrencyIds.clear();
    if (!db_) return;
    TQuery q(db_);
    q.SQL.SetText(QStringLiteral("SELECT MOEDA_ID, MOEDA_DESCRICAO FROM CAD_MOEDA ORDER BY MOEDA_DESCRICAO"));
    q.Open();
    // Position of the currency with code 1, found during the load because the list is sorted by
    // description. If no such code exists it stays 0 and the first currency is chosen.
    int real = 0;
    for (; !q.Eof(); q.Next()) {
        if (q.FieldByName(QStringLiteral("MOEDA_ID"))->AsInteger() == 1) real = int(CurrencyIds.size());
        suiComboBox3->Items().Add(q.FieldByName(QStringLiteral("MOEDA_DESCRICAO"))->AsString());
        CurrencyIds << q.FieldByName(QStringLiteral("MOEDA_ID"))->AsInteger();
    }
    if (suiComboBox3->ItemIndex() < 0 && !CurrencyIds.isEmpty()) suiComboBox3->SetItemIndex(real);
}

// Takes a snapshot of the boxes and codes without judging them. Dates that do not read become 0
// and amounts become zero, so suiButton1Click tests the texts themselves where that would hide a
// mistake.
TEntrada TcadContasReceberF::Entrada() const
{
    TEntrada e;
    e.Receber = ReceivableMode;
    e.Nf = suiDBEdit1->Text().trimmed();
    e.DataConta = TextData(suiDBEdit2->Text());
    e.Vencimento1 = TextData(suiDBEdit6->Text());
    e.Descricao = suiDBEdit3->Text().trimmed();
    e.Empresa = CompanyCode;
    e.Parte = PartyCode;
    e.Funcionario = EmployeeCode;
    e.Grupo = GroupCode;
    e.Departamento = DepartmentCode;
    e.Veiculo = VehicleCode;
    e.PlanoContas = AccountPlanCode;
    const int ecf = suiDBLookupComboBox5->ItemIndex();
    if (ecf >= 0 && ecf < EcfIds.size()) e.Ecf = EcfIds.at(ecf);
    // The department remembered from the previous save, not the one chosen now; that one travels
    // in Departamento to the instalments.
    e.CodDepartamento = EntrySaved ? RememberedDepartment : 0;
    const int m = suiComboBox3->ItemIndex();
    e.Moeda = m >= 0 && m < CurrencyIds.size() ? CurrencyIds.at(m) : 1;
    e.Total = TextMoney(suiDBEdit4->Text());
    e.Entrada = TextMoney(suiDBEdit7->Text());
    // A text that is not a number gives 0, which CheckGeneration refuses.
    e.Parcelas = suiDBEdit5->Text().trimmed().toInt();
    e.Orcamento = !ReceivableMode && suiCheckBox2->Checked();
    e.Usuario = UserField("LOGIN");
    e.UsuarioCodigo = dadosF ? dadosF->UserCode : -1;
    // The station's own register, independent of the one picked in the list, which goes into Ecf.
    if (dadosF && dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty())
        e.EcfEstacao = dadosF->qryECF->FieldByName(QStringLiteral("ECF_CODIGO"))->AsInteger();
    return e;
}

// An empty text only moves the focus, as CheckGeneration asks for a bad instalment count.
void TcadContasReceberF::Refuse(const QString& text, TControl* focus)
{
    if (!text.isEmpty()) Inform(text);
    if (focus && focus->Visible()) focus->SetFocus();
}

void TcadContasReceberF::Inform(const QString& text)
{
    // Stored before the dialog opens, so it is already readable while the dialog waits.
    LastMessage = text;
    MessageDlg(text, mtInformation, {mbOK});
}

TControl* TcadContasReceberF::FieldOf(TCampo c) const
{
    switch (c) {
    case TCampo::Descricao: return suiDBEdit3;
    case TCampo::Empresa: return FlatEdit3;
    // A payable accepts a supplier or an employee, but a refusal for lack of both leads to this
    // one box.
    case TCampo::Parte: return FlatEdit9;
    case TCampo::Grupo: return FlatEdit2;
    case TCampo::Total: return suiDBEdit4;
    case TCampo::Entrada: return suiDBEdit7;
    case TCampo::Parcelas: return suiDBEdit5;
    case TCampo::Nenhum: break;
    }
    return nullptr;
}

void TcadContasReceberF::ShowRows()
{
    // With 3 instalments the grid has 4 rows, counting the title; with none it keeps 2.
    suiDBGrid2->SetRowCount(std::max(2, int(Instalments.size()) + 1));
    // Blanks the first data row, which would otherwise go on showing an old instalment when the
    // list is empty.
    for (int c = 0; c < 3; ++c) suiDBGrid2->SetCells(c, 1, QString());
    for (int i = 0; i < Instalments.size(); ++i) {
        const TParcela& p = Instalments.at(i);
        suiDBGrid2->SetCells(0, i + 1, QString::number(p.Numero));
        suiDBGrid2->SetCells(1, i + 1, DataText(p.Vencimento));
        suiDBGrid2->SetCells(2, i + 1, rtl::FormatCurr(kMoneyMask, p.Valor));
    }
}

// Works on a copy and hands it over only after the last row has been read, so a refused cell
// leaves Instalments as it was. Numbers and the down payment mark are not editable values and stay
// with their rows.
bool TcadContasReceberF::ReadRows()
{
    // Every edited cell must read before any is taken; the first that does not is refused in place.
    QList<TParcela> edited = Instalments;
    for (int i = 0; i < edited.size(); ++i) {
        const int row = i + 1;
        const rtl::TDateTime due = TextData(suiDBGrid2->Cells(1, row));
        const QString value = suiDBGrid2->Cells(2, row);
        const bool valueReads = MoneyReads(value);
        if (due <= 0 || !valueReads) {
            Inform(due <= 0
                       ? QStringLiteral("Vencimento inválido na parcela %1! Informe a data no formato DD/MM/AAAA.")
                             .arg(row)
                       : QStringLiteral("Valor inválido na parcela %1! Informe o valor no formato 0,00.").arg(row));
            suiDBGrid2->SetRow(row);
            // Places the cursor on the offending cell, the date taking precedence when both are
            // wrong.
            suiDBGrid2->SetCol(due <= 0 ? 1 : 2);
            if (suiDBGrid2->CanFocus()) suiDBGrid2->SetFocus();
            return false;
        }
        edited[i].Vencimento = due;
        edited[i].Valor = TextMoney(value);
    }
    Instalments = edited;
    // Shown before the comparison with the total, so the user sees how far apart the two sums are
    // when suiButton16Click refuses.
    suiEdit2->SetText(rtl::FormatCurr(kMoneyMask, Sum(Instalments)));
    return true;
}

// Clears the earlier instalments first, so a refused attempt leaves none; suiButton150Click does
// nothing with an empty list. The result tells suiCheckBox1Click whether to keep its box checked.
bool TcadContasReceberF::suiButton1Click()
{
    Instalments.clear();
    ShowRows();
    TEntrada e = Entrada();
    // A typed date or amount that does not read is refused in its box, never taken as nothing.
    if (TextData(suiDBEdit2->Text()) <= 0) {
        Refuse(QStringLiteral("Data da conta inválida! Informe a data no formato DD/MM/AAAA."), suiDBEdit2);
        return false;
    }
    if (TextData(suiDBEdit6->Text()) <= 0) {
        Refuse(QStringLiteral("Data inválida!"), suiDBEdit6);
        return false;
    }
    // The total needs no such test: one that does not read becomes zero and is refused by
    // CheckGeneration.
    if (!MoneyReads(suiDBEdit7->Text())) {
        Refuse(QStringLiteral("Valor de entrada inválido! Informe o valor no formato 0,00."), suiDBEdit7);
        return false;
    }
    const QString question = YearQuestion(e.Vencimento1, Now());
    // Any answer but Yes, including closing the dialog, stops the generation.
    if (!question.isEmpty() && MessageDlg(question, mtConfirmation, {mbYes, mbNo}, QStringLiteral("Atenção")) != mrYes)
        return false;
    if (const auto refusal = CheckGeneration(e)) {
        Refuse(refusal->Mensagem, FieldOf(refusal->Campo));
        return false;
    }
    Instalments = Generate(e);
    ShowRows();
    suiButton150->SetEnabled(true);
    suiButton15->SetEnabled(true);
    if (suiButton150->isVisible()) suiButton150->SetFocus();
    return true;
}

void TcadContasReceberF::suiCheckBox1Click()
{
    const bool on = suiCheckBox1->Checked();
    // An account entered as paid has one instalment due on its own date, so the count, the due
    // date and the entry are fixed while the box is checked.
    for (TControl* c : std::initializer_list<TControl*>{suiDBEdit5, suiDBEdit6, suiDBEdit7}) c->SetEnabled(!on);
    if (!on) return;
    suiDBEdit7->SetText(QStringLiteral("0,00"));
    suiDBEdit5->SetText(QStringLiteral("1"));
    suiDBEdit6->SetText(suiDBEdit2->Text());
    if (!suiButton1Click()) {
        // The box goes back without its signal, which would otherwise run this handler again from
        // inside itself. The three boxes are therefore enabled by hand below.
        suiCheckBox1->blockSignals(true);
        suiCheckBox1->SetChecked(false);
        suiCheckBox1->blockSignals(false);
        for (TControl* c : std::initializer_list<TControl*>{suiDBEdit5, suiDBEdit6, suiDBEdit7}) c->SetEnabled(true);
    }
}

// The held instalments no longer match the boxes, so saving is shut off until a new generation or
// an accepted edit enables it again.
void TcadContasReceberF::TotalsChanged()
{
    suiButton150->SetEnabled(false);
    suiCheckBox1->blockSignals(true);
    suiCheckBox1->SetChecked(false);
    suiCheckBox1->blockSignals(false);
}

void TcadContasReceberF::suiButton15Click()
{
    if (Instalments.isEmpty()) return;
    // Editing needs goRowSelect off, since a grid that selects whole rows offers no single cell to
    // type in.
    suiDBGrid2->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goEditing | goTabs |
                           goAlwaysShowEditor);
    suiButton15->SetVisible(false);
    for (TControl* c :
         std::initializer_list<TControl*>{lblSeta, lblTotalCompra, suiEdit1, lblSomaParcelas, suiEdit2, suiButton16})
        c->SetVisible(true);
    suiEdit1->SetText(rtl::FormatCurr(kMoneyMask, TextMoney(suiDBEdit4->Text())));
    // Starts equal to the total because the generated instalments add up to it; ReadRows replaces
    // it with the real sum.
    suiEdit2->SetText(rtl::FormatCurr(kMoneyMask, TextMoney(suiDBEdit4->Text())));
    suiButton150->SetEnabled(false);
    TotalsChanged();
}

bool TcadContasReceberF::suiButton16Click()
{
    // The cells have to be read first, as the comparison below works on Instalments and not on the
    // grid.
    if (!ReadRows()) return false;
    const QString refusal = CheckSums(TextMoney(suiDBEdit4->Text()), Instalments);
    if (!refusal.isEmpty()) {
        Inform(refusal);
        // The edited values stay in Instalments and the grid stays open for correction, with
        // saving still disabled by suiButton15Click.
        return false;
    }
    suiDBGrid2->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect);
    for (TControl* c :
         std::initializer_list<TControl*>{lblSeta, lblTotalCompra, suiEdit1, lblSomaParcelas, suiEdit2, suiButton16})
        c->SetVisible(false);
    suiButton15->SetVisible(true);
    suiButton150->SetEnabled(true);
    // Writes the accepted values back in the standard format, so 50 typed in a cell shows as
    // 50,00.
    ShowRows();
    return true;
}

// Only warns and never blocks the save. It runs when the document box or the party box is left,
// because a payable is matched on both.
void TcadContasReceberF::Duplicates()
{
    const QString nf = suiDBEdit1->Text().trimmed();
    if (nf.isEmpty() || !db_) return;
    if (ReceivableMode) {
        // A receivable is matched on its number alone, but the question waits until a party is
        // chosen and instalments exist.
        if (PartyCode >= 0 && !Instalments.isEmpty() && NotaJaLancada(*db_, nf))
            Refuse(QStringLiteral("Número de nota já lançada!"), suiDBEdit1);
    } else if (DocumentoJaLancado(*db_, nf, PartyCode)) {
        Inform(QStringLiteral("Documento/Boleto já lançado para este fornecedor"));
    }
    if (dadosF) dadosF->KeepEnterKey = false;
}

void TcadContasReceberF::suiButton150Click()
{
    if (Instalments.isEmpty() || !db_) return;
    const TEntrada e = Entrada();
    // If the save throws, nothing below runs: the instalments stay in the form and the entry is
    // not treated as saved.
    LastSaved = Save(*db_, e, Instalments, Now(), dadosF);
    EntrySaved = true;
    // Kept for incluir, which offers this date again, and for Entrada, which passes the department
    // to the next header.
    RememberedDate = e.DataConta;
    RememberedDepartment = e.Departamento >= 0 ? e.Departamento : 0;
    const TParcela first = Instalments.first();
    // Copied before the list is emptied, as the settlement still needs the number, value and due
    // date.
    settledFirst_ = first;
    Instalments.clear();
    // Compares dates only, so an instalment due today counts as due at any hour.
    const bool due = rtl::DateOf(Now()) >= rtl::DateOf(first.Vencimento);
    const bool may = UserField(ReceivableMode ? "BAIXA_RECEBER" : "BAIXA_PAGAR") == QLatin1String("S");
    const auto& settle = ReceivableMode ? ReceivableSettlement : PayableSettlement;
    // The settlement opens only for a first instalment already due and a user whose permission
    // column holds "S"; otherwise the plain success message is shown.
    if (due && may && settle && !LastSaved.Parcelas.isEmpty()) {
        // Passes the key of the first instalment's own row, not that of the header.
        settle(LastSaved.Parcelas.first(), suiCheckBox1->Checked());
    } else {
        Inform(ReceivableMode ? QStringLiteral("Conta a Receber Registrada com Sucesso!")
                              : QStringLiteral("Conta a Pagar Registrada com Sucesso!"));
    }
    suiCheckBox1->blockSignals(true);
    suiCheckBox1->SetChecked(false);
    suiCheckBox1->blockSignals(false);
    for (TControl* c : std::initializer_list<TControl*>{suiDBEdit5, suiDBEdit6, suiDBEdit7}) c->SetEnabled(true);
    if (!ReceivableMode && SalaryEntryMode) {
        // The employee expenses read what was entered, and the form closes.
        auto& h = PayablesScreens::SalaryHandOver();
        h.PaymentEntered = true;
        // Currency holds four decimals, so the day number times 10000 stores the date as a whole
        // amount: day 45000 becomes the value 45000.
        h.Date = Currency::FromRaw(int64_t(rtl::DateOf(e.DataConta)) * 10000);
        h.Amount = e.Total;
        h.Department = e.CodDepartamento;
        h.Description = e.Descricao;
        Close();
        // Returns without incluir, since the form is closing and needs no new blank entry.
        return;
    }
    incluir();
}

// Cancelling discards the entry and leaves the form open for another one.
void TcadContasReceberF::suiButton6Click() { incluir(); }

namespace cadContasReceberU {

// Makes the screen available by name to the main window's registry. The form lives only for the
// modal call, so each opening starts with a new one and remembers no earlier date or department.
void RegisterScreen()
{
    PrincipalScreens::Register(QStringLiteral("TcadContasReceberF"), [](TprincipalF&) {
        TcadContasReceberF form(nullptr);
        form.ShowModal();
    });
}

} // namespace cadContasReceberU
