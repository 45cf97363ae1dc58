/*
 * Shows a cheque list with a filter panel, totals and a context menu, and leaves the SQL, the row
 * colours and the menu rules to cadChequesRules. Build() creates the controls and wires their
 * events; FormShow() then loads the pick lists, the marks and consumidor_. A filter run goes from
 * the controls through Filters() to a statement, which fills the grid and the totals and is kept
 * in LastStatement. While the shared flag loading_ is true, the handlers of the filter controls
 * ignore values set by code. Menu entries do no work themselves but call RunAction.
 */
#include "finance/cash/cadChequesU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "finance/cash/ChequesRules.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Look.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QIcon>

#include <cmath>

namespace {

// The 1 in the second part of the mask keeps the slashes in Text(), and DateOfText() needs them to
// parse the date.
const QString kPeriodMask = QStringLiteral("!99/99/0000;1;_");

// Gives 0, standing for no date, unless the text is a complete and real date. A half-filled mask
// such as 12/__/____ and a date such as 31/02/2024 both end there.
rtl::TDateTime DateOfText(const QString& text)
{
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? rtl::EncodeDate(d.year(), d.month(), d.day()) : 0;
}

QString MoneyText(rtl::Currency c) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c); }

struct TListColumn {
    const char* Field;
    const char* Title;
    int Width;
};
// The order here is the order of the grid columns. Each Field has to match a column name of the
// statement's result, because a title click hands that same name to TitleClick() as the new
// SortColumn.
const TListColumn kColumns[] = {
    {"NR_CHEQUE", "Nº Cheque", 70},
    {"DT_MOVIMENTO", "Ult. Movimento", 90},
    {"STATUS", "Movimentação", 130},
    {"NOME_RAZAO", "Emitente", 180},
    {"DT_EMISSAO", "Data Emissão", 110},
    {"DT_PREDATADO", "Dt.Predatado", 80},
    {"VL_CHEQUE", "Valor", 80},
    {"CHEQ_TX_JUROS_TROCA", "Taxa Troca", 70},
    {"CHEQ_VL_JUROS", "Vlr.Descontado", 90},
    {"DS_REPASSADO", "Destinatário", 150},
    {"BANCO", "Banco", 120},
    {"FUNC_COMISSAO1", "Func. Comissão 1", 120},
    {"PC_COMISSAO", "% Comissão", 70},
    {"VL_COMISSAO", "Vlr.Comissão", 80},
    {"FUNC_COMISSAO2", "Func. Comissão 2", 120},
    {"PC_COMISSAO2", "% Comissão", 70},
    {"VL_COMISSAO2", "Vlr. Comissão", 80},
    {"TITULAR", "Titular", 150},
    {"VOLTOU", "Voltou", 50},
    {"SN_EMPRESA", "Cheques Empresa (S/N)", 60},
    {"BANCO_1", "Banco feito deposito", 120},
};

} // namespace

TcadChequesF::TcadChequesF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    Build();
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    CustomerLookup = [this](const QString& typed) {
        TcadBuscaClienteF lookup(this, db_);
        lookup.suiEdit1->SetText(typed);
        lookup.ShowModal();
        return std::pair<int, QString>{lookup.CustomerCode, lookup.CustomerName};
    };
}

// The grid is a child of the form and is destroyed only after this body, so it is detached first.
// The data source goes before the query it was built on.
TcadChequesF::~TcadChequesF()
{
    suiDBGrid1->SetDataSource(nullptr);
    delete dsCheques;
    delete qryCheques;
}

// floor() drops the time of day, so the rules get a whole day: 45000.75 becomes 45000. Clock, when
// set, replaces the system time.
rtl::TDateTime TcadChequesF::Today() const { return std::floor(Clock ? Clock() : rtl::Now()); }

// Creates the controls first and attaches most events at the end. The order matters: the texts and
// ticks set here could otherwise run handlers such as EmitenteChange(), which opens the customer
// lookup, before the form is complete.
void TcadChequesF::Build()
{
    setObjectName(QStringLiteral("cadChequesF"));
    SetCaption(QStringLiteral("Cheques"));
    SetClientSize(1180, 640);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    auto label = [](QWidget* p, const QString& caption, int left, int top, int width = 110) {
        return vcl::MakeLabel(p, caption, {left, top, width, 18});
    };
    auto check = [](QWidget* p, const QString& name, const QString& caption, int left, int top, int width, bool on) {
        auto* c = new TCheckBox(p);
        c->SetName(name);
        c->SetCaption(caption);
        c->SetBounds(left, top, width, 20);
        c->SetChecked(on);
        return c;
    };
    auto button = [](QWidget* p, const QString& name, const QString& caption, int left, int top, int width) {
        return vcl::Make<TButton>(p, name, caption, {left, top, width, 26});
    };
    auto combo = [](QWidget* p, const QString& name, int left, int top, int width) {
        auto* c = new TComboBox(p);
        c->SetName(name);
        c->SetStyle(csDropDownList);
        c->SetBounds(left, top, width, 24);
        return c;
    };
    auto mask = [](QWidget* p, const QString& name, int left, int top) {
        auto* e = new TMaskEdit(p);
        e->SetName(name);
        e->SetEditMask(kPeriodMask);
        e->SetBounds(left, top, 95, 24);
        return e;
    };

    qryCheques = new TQuery(db_);
    dsCheques = new TDataSource(qryCheques);
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 10, 840, 530);
    suiDBGrid1->SetReadOnly(true);
    // Several rows selectable: the passing on takes every selected cheque.
    suiDBGrid1->SetOptions(dgTitles | dgColumnResize | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection |
                           dgMultiSelect);
    suiDBGrid1->SetDataSource(dsCheques);
    for (const TListColumn& c : kColumns)
        suiDBGrid1->AddColumn(QLatin1String(c.Field), QString::fromUtf8(c.Title), c.Width)
            ->SetTitleColor(QColorToColor(cadChequesRules::kTitleOther));

    int x = 10;
    for (auto [name, caption, target] : {std::tuple{"lblQtde", "Qtde", &lblQtde},
                                         {"lblBruto", "Total Bruto", &lblBruto},
                                         {"lblDescontado", "Tot.Descontado", &lblDescontado},
                                         {"lblLiquido", "Total Líquido", &lblLiquido},
                                         {"lblComissao", "Comissão Total", &lblComissao}}) {
        label(this, QString::fromUtf8(caption), x, 548, 100);
        *target = label(this, QString(), x, 566, 100);
        (*target)->setObjectName(QLatin1String(name));
        x += 110;
    }
    lblQtde->SetCaption(QStringLiteral("00"));
    btnLancarTerceiro =
        button(this, QStringLiteral("btnLancarTerceiro"), QStringLiteral("&Lançar Chq.Terceiro"), 570, 552, 135);
    btnLancarEmpresa =
        button(this, QStringLiteral("btnLancarEmpresa"), QStringLiteral("Lançar Chq.&Empresa"), 710, 552, 135);
    btnEsconde = button(this, QStringLiteral("btnEsconde"), QStringLiteral(">"), 855, 10, 20);

    pnlFiltro = new TPanel(this);
    pnlFiltro->SetName(QStringLiteral("pnlFiltro"));
    pnlFiltro->SetBounds(880, 10, 290, 620);
    QWidget* p = pnlFiltro;
    label(p, QStringLiteral("Filtro"), 8, 4);
    chkRepassado = check(p, QStringLiteral("chkRepassado"), QStringLiteral("Repassado"), 8, 24, 100, false);
    chkEmpresa = check(p, QStringLiteral("chkEmpresa"), QStringLiteral("Cheques da Empresa   "), 110, 24, 170, true);
    chkTerceiros = check(p, QStringLiteral("chkTerceiros"), QStringLiteral("Cheques de Terceiros"), 110, 44, 170, true);
    label(p, QStringLiteral("Cheque nº"), 8, 48, 90);
    edtNrCheque = new TEdit(p);
    edtNrCheque->SetName(QStringLiteral("edtNrCheque"));
    edtNrCheque->SetBounds(8, 66, 95, 24);

    auto listWithAll = [&](const QString& caption, const QString& name, int top, TComboBox*& list, TCheckBox*& all) {
        label(p, caption, 8, top, 200);
        all = check(p, name + QStringLiteral("Todos"), QStringLiteral("Todos"), 220, top, 62, true);
        list = combo(p, name, 8, top + 18, 274);
    };
    listWithAll(QStringLiteral("Banco"), QStringLiteral("cbBanco"), 94, cbBanco, chkTodosBanco);
    label(p, QStringLiteral("Emitente/Destinatário"), 8, 140, 200);
    chkTodosEmitente = check(p, QStringLiteral("chkTodosEmitente"), QStringLiteral("Todos"), 220, 140, 62, true);
    edtEmitente = new TEdit(p);
    edtEmitente->SetName(QStringLiteral("edtEmitente"));
    edtEmitente->SetBounds(8, 158, 274, 24);
    edtEmitente->SetCharCase(ecUpperCase);
    edtEmitente->SetText(cadChequesRules::kTodos);
    listWithAll(QStringLiteral("Funcionários"), QStringLiteral("cbFuncionario"), 186, cbFuncionario,
                chkTodosFuncionario);
    listWithAll(QStringLiteral("Tipo de Movimentação"), QStringLiteral("cbTipo"), 232, cbTipo, chkTodosTipo);
    // The entry at index 0 has to be the one for all types: Filters() ignores the text at index 0,
    // and KeepInStep() selects it when the box is ticked.
    for (const QString& t : cadChequesRules::MovementTypes()) cbTipo->Items().Add(t);
    cbTipo->SetItemIndex(0);

    label(p, QStringLiteral(" Período Predatado "), 8, 278, 200);
    edtPreDe = mask(p, QStringLiteral("edtPreDe"), 8, 296);
    edtPreAte = mask(p, QStringLiteral("edtPreAte"), 110, 296);
    label(p, QStringLiteral(" Período de Emissão "), 8, 324, 200);
    edtEmiDe = mask(p, QStringLiteral("edtEmiDe"), 8, 342);
    edtEmiAte = mask(p, QStringLiteral("edtEmiAte"), 110, 342);

    label(p, QStringLiteral("Filtrar Cheques"), 8, 372, 200);
    chkVencidos = check(p, QStringLiteral("chkVencidos"), QStringLiteral(" Vencidos"), 8, 390, 130, true);
    chkCompensados = check(p, QStringLiteral("chkCompensados"), QStringLiteral(" Compensados"), 140, 390, 140, false);
    chkAVencer = check(p, QStringLiteral("chkAVencer"), QStringLiteral(" A Vencer"), 8, 410, 130, true);
    chkACompensar = check(p, QStringLiteral("chkACompensar"), QStringLiteral(" A Compensar"), 140, 410, 140, true);

    label(p, QStringLiteral("Legenda"), 8, 436, 200);
    chkSemMarc = check(p, QStringLiteral("chkSemMarc"), QStringLiteral("Sem Marc."), 8, 454, 120, true);
    for (int i = 0; i < 3; ++i) {
        const int top = 476 + i * 28;
        chkMarc[i] = check(p, QStringLiteral("chkMarc%1").arg(i + 1), QStringLiteral("Marcação %1:").arg(i + 1), 8, top,
                           100, true);
        edtMarc[i] = new TEdit(p);
        edtMarc[i]->SetName(QStringLiteral("edtMarc%1").arg(i + 1));
        edtMarc[i]->SetBounds(110, top, 90, 24);
        edtMarc[i]->SetMaxLength(100);
        cbCor[i] = combo(p, QStringLiteral("cbCor%1").arg(i + 1), 204, top, 78);
        cbCor[i]->setToolTip(QStringLiteral("Cor"));
        // The items follow the order of MarkColors() in the rules, because FormShow() and
        // MarkColors() use the item index directly as an index into that list.
        for (const cadChequesRules::TNamedColor& c : cadChequesRules::MarkColors())
            cbCor[i]->Items().Add(QString::fromUtf8(c.Caption));
        cbCor[i]->OnChange = [this](TObject*) {
            if (!loading_ && qryCheques->Active()) Filtrar();
        };
    }
    btnFiltrar = button(p, QStringLiteral("btnFiltrar"), QStringLiteral("&Filtrar"), 8, 562, 130);
    btnVisualizar = button(p, QStringLiteral("btnVisualizar"), QStringLiteral("&Visualizar"), 150, 562, 130);
    chkMostrarConta =
        check(p, QStringLiteral("chkMostrarConta"), QStringLiteral("&Mostrar dados Conta"), 8, 592, 135, true);
    chkAgrupar = check(p, QStringLiteral("chkAgrupar"), QStringLiteral("&Agrupar Clientes"), 150, 592, 135, true);
    chkJuros =
        check(p, QStringLiteral("chkJuros"), QStringLiteral("Calcular juros de cheques devolvidos"), 8, 612, 270, true);
    // The last check box ends at 612 + 20 = 632, beyond the panel's first height of 620, so the
    // panel and the form are enlarged to 640 and 660.
    pnlFiltro->SetBounds(880, 10, 290, 640);
    SetClientSize(1180, 660);
    // The report and the actions come with the cheque actions.
    btnVisualizar->SetEnabled(false);
    btnLancarTerceiro->SetEnabled(false);
    btnLancarEmpresa->SetEnabled(false);

    PopupMenu1 = new TPopupMenu(this);
    // mnu is indexed by the TEntry value, which PopupMenu1Popup() relies on. e is captured by
    // value, so each item keeps its own entry; RunAction is tested at click time because it can be
    // set after construction.
    for (int e = 0; e < cadChequesRules::eEntryCount; ++e) {
        mnu[e] = PopupMenu1->Add(cadChequesRules::EntryCaption(cadChequesRules::TEntry(e), false));
        mnu[e]->OnClick = [this, e](TObject*) {
            if (RunAction) RunAction(cadChequesRules::TEntry(e));
        };
    }
    PopupMenu1->OnPopup = [this](TObject* s) { PopupMenu1Popup(s); };
    suiDBGrid1->SetPopupMenu(PopupMenu1);

    // ---- Events ------------------------------------------------------------------------
    btnEsconde->OnClick = [this](TObject*) {
        const bool hide = pnlFiltro->Visible();
        pnlFiltro->SetVisible(!hide);
        btnEsconde->SetCaption(hide ? QStringLiteral("<") : QStringLiteral(">"));
    };
    btnFiltrar->OnClick = [this](TObject*) {
        Filtrar();
        suiDBGrid1->SetFocus();
    };
    KeepInStep(cbBanco, chkTodosBanco);
    KeepInStep(cbFuncionario, chkTodosFuncionario);
    KeepInStep(cbTipo, chkTodosTipo);
    chkTodosEmitente->OnClick = [this](TObject*) {
        if (loading_ || !chkTodosEmitente->Checked()) return;
        // Without the guard, writing the text would reach EmitenteChange() and open the lookup.
        // The code is reset before Filtrar() so that Filters() no longer passes on the last chosen
        // customer.
        loading_ = true;
        edtEmitente->SetText(cadChequesRules::kTodos);
        loading_ = false;
        ChosenCustomerCode = -1;
        Filtrar();
    };
    edtEmitente->OnChange = [this](TObject*) { EmitenteChange(); };
    edtEmitente->OnExit = [this](TObject*) {
        if (edtEmitente->Text().trimmed().isEmpty()) chkTodosEmitente->SetChecked(true);
    };
    // Leaving a period's first date fills its last date with PeriodEnd(), replacing whatever stood
    // there. An empty or invalid first date gives 0 and leaves the last date alone.
    for (TMaskEdit* first : {edtPreDe, edtEmiDe}) {
        TMaskEdit* last = first == edtPreDe ? edtPreAte : edtEmiAte;
        first->OnExit = [first, last](TObject*) {
            const rtl::TDateTime d = DateOfText(first->Text());
            if (d != 0) last->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), cadChequesRules::PeriodEnd(d)));
        };
    }
    suiDBGrid1->OnTitleClick = [this](TColumn* c) {
        if (c) TitleClick(c->FieldName());
    };
    suiDBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                          TGridDrawState state) {
        TCanvas* canvas = suiDBGrid1->Canvas();
        if (canvas && qryCheques->Active() && !qryCheques->IsEmpty()) {
            // CurrentRow() reads the record the query stands on, so the colours are right only
            // while the grid has moved the query to the row being painted.
            if (const auto row = CurrentRow()) {
                const cadChequesRules::TColours c =
                    cadChequesRules::RowColours(*row, consumidor_, Today(), MarkColors());
                canvas->Brush().SetColor(QColorToColor(c.Background));
                canvas->Font().SetColor(c.Text ? QColorToColor(*c.Text) : clWindowText);
                // Set after the row colours so that a selected row stays recognisable, whatever
                // colour its state or mark gives it.
                if (state & gdSelected) {
                    canvas->Brush().SetColor(clHighlight);
                    canvas->Font().SetColor(clHighlightText);
                }
            }
        }
        suiDBGrid1->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    suiDBGrid1->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key != VK_RETURN) return;
        // Enter does not open the menu, so the enabled states could date from another row; they
        // are worked out again for the current one before eAlterar is tested.
        PopupMenu1Popup(nullptr);
        if (mnu[cadChequesRules::eAlterar]->Enabled() && RunAction) RunAction(cadChequesRules::eAlterar);
        key = 0;
    };
    suiDBGrid1->OnDblClick = [this](TObject*) {
        if (RunAction) RunAction(cadChequesRules::eAlterar);
    };
}

// Links a list with its box in both directions. Choosing a value clears the box, choosing kTodos
// ticks it, and ticking the box returns the list to index 0; clearing the box by hand leaves the
// list as it is. loading_ stops one handler from setting off the other. Neither starts a query:
// the choice counts from the next Filtrar().
void TcadChequesF::KeepInStep(TComboBox* list, TCheckBox* todos)
{
    list->OnChange = [this, list, todos](TObject*) {
        if (loading_) return;
        loading_ = true;
        todos->SetChecked(list->Text() == cadChequesRules::kTodos);
        list->setToolTip(list->Text());
        loading_ = false;
    };
    todos->OnClick = [this, list, todos](TObject*) {
        if (loading_ || !todos->Checked()) return;
        loading_ = true;
        list->SetItemIndex(0);
        list->setToolTip(list->Text());
        loading_ = false;
    };
}

// Runs on each text change outside loading_, so the first typed letter already opens the lookup
// with that text. The returned code and name then replace the typed text and the list is filtered
// at once. Without a CustomerLookup the typed text itself goes into the filter, with the code left
// at -1; blank text ticks the box for all.
void TcadChequesF::EmitenteChange()
{
    if (loading_) return;
    chkRepassado->SetChecked(false);
    ChosenCustomerCode = -1;
    const QString typed = edtEmitente->Text();
    // Held during the lookup too: SetText(name) can raise this same event, and without the guard
    // the lookup would open again for the name it just returned.
    loading_ = true;
    if (!typed.trimmed().isEmpty() && CustomerLookup) {
        const auto [code, name] = CustomerLookup(typed);
        ChosenCustomerCode = code;
        edtEmitente->SetText(name);
        chkTodosEmitente->SetChecked(false);
    } else if (typed.trimmed().isEmpty()) {
        chkTodosEmitente->SetChecked(true);
    }
    loading_ = false;
    Filtrar();
}

// Runs at each showing and sets the sort column, the four state ticks and the lists anew, while
// filters such as the cheque number keep their values. loading_ covers the load so that no handler
// filters halfway through.
void TcadChequesF::FormShow(TObject*)
{
    loading_ = true;
    SortColumn = QStringLiteral("DT_PREDATADO");
    chkVencidos->SetChecked(true);
    chkCompensados->SetChecked(false);
    chkAVencer->SetChecked(true);
    chkACompensar->SetChecked(true);
    cbFuncionario->Items().Clear();
    cbFuncionario->Items().Add(cadChequesRules::kTodos);
    cbBanco->Items().Clear();
    cbBanco->Items().Add(cadChequesRules::kTodos);
    {
        TQuery q(db_);
        q.SQL.Add(QStringLiteral(
            "SELECT NM_FUNCIONARIO FROM FUNCIONARIO WHERE FUNC_STATUS = 'ATIVO' ORDER BY NM_FUNCIONARIO"));
        q.Open();
        for (; !q.Eof(); q.Next())
            cbFuncionario->Items().Add(q.FieldByName(QStringLiteral("NM_FUNCIONARIO"))->AsString());
        q.Close();
        q.SQL.Clear();
        q.SQL.Add(QStringLiteral("SELECT BANCO FROM BANCOS ORDER BY BANCO"));
        q.Open();
        for (; !q.Eof(); q.Next()) cbBanco->Items().Add(q.FieldByName(QStringLiteral("BANCO"))->AsString());
    }
    cbFuncionario->SetItemIndex(0);
    cbBanco->SetItemIndex(0);
    const cadChequesRules::TMarks marks = cadChequesRules::LoadMarks(*db_);
    for (int i = 0; i < 3; ++i) {
        edtMarc[i]->SetText(marks.Captions[i]);
        // -1 leaves the list without a selection when the stored colour is not among the named
        // ones. MarkColors() then uses the default for that mark, and FormClose() stores that
        // default.
        int index = -1;
        const QList<cadChequesRules::TNamedColor>& all = cadChequesRules::MarkColors();
        for (int c = 0; c < all.size(); ++c)
            if (all[c].Color == marks.Colors[i]) index = c;
        cbCor[i]->SetItemIndex(index);
    }
    // Read before the filtering below, because Build() takes consumidor_ as an argument. With no
    // company row or a null code the value is 0.
    consumidor_ = db_->QueryValue(QStringLiteral("SELECT FIRST 1 EMPRESA_COD_CONSUMIDOR FROM EMPRESA")).toInt();
    loading_ = false;
    // Only an opener that set a receipt or payment code gets a filtered list at once; otherwise
    // the first run waits for the user.
    if (ReceiptCodeFilter > 0 || PaymentCodeFilter > 0) Filtrar();
}

// Mark captions and colours are written on each close, changed or not, and FormShow() loads them
// again.
void TcadChequesF::FormClose(TObject*, TCloseAction&)
{
    cadChequesRules::TMarks m;
    for (int i = 0; i < 3; ++i) m.Captions[i] = edtMarc[i]->Text();
    m.Colors = MarkColors();
    cadChequesRules::StoreMarks(*db_, m);
}

// Starts from the defaults and replaces only the marks with a valid selection. Selections of 2, -1
// and 0 give the named colour at index 2, the second default and the named colour at index 0.
QList<QColor> TcadChequesF::MarkColors() const
{
    QList<QColor> out = cadChequesRules::DefaultMarkColors();
    const QList<cadChequesRules::TNamedColor>& all = cadChequesRules::MarkColors();
    for (int i = 0; i < 3; ++i) {
        const int c = cbCor[i]->ItemIndex();
        if (c >= 0 && c < all.size()) out[i] = all[c].Color;
    }
    return out;
}

cadChequesRules::TFilters TcadChequesF::Filters() const
{
    cadChequesRules::TFilters f;
    f.Repassado = chkRepassado->Checked();
    f.Empresa = chkEmpresa->Checked();
    f.Terceiros = chkTerceiros->Checked();
    f.NrCheque = edtNrCheque->Text();
    // Index 0 is the entry for all and -1 is no selection; both become kTodos, so the rules have
    // one value to test for.
    f.Banco = cbBanco->ItemIndex() > 0 ? cbBanco->Text() : cadChequesRules::kTodos;
    f.Emitente = edtEmitente->Text().trimmed().isEmpty() ? cadChequesRules::kTodos : edtEmitente->Text();
    f.ChosenCustomerCode = ChosenCustomerCode;
    f.Funcionario = cbFuncionario->ItemIndex() > 0 ? cbFuncionario->Text() : cadChequesRules::kTodos;
    f.Tipo = cbTipo->ItemIndex() > 0 ? cbTipo->Text() : cadChequesRules::kTodos;
    f.PredatadoDe = DateOfText(edtPreDe->Text());
    f.PredatadoAte = DateOfText(edtPreAte->Text());
    f.EmissaoDe = DateOfText(edtEmiDe->Text());
    f.EmissaoAte = DateOfText(edtEmiAte->Text());
    f.Vencidos = chkVencidos->Checked();
    f.Compensados = chkCompensados->Checked();
    f.AVencer = chkAVencer->Checked();
    f.ACompensar = chkACompensar->Checked();
    f.SemMarcacao = chkSemMarc->Checked();
    for (int i = 0; i < 3; ++i) f.Marcacao[i] = chkMarc[i]->Checked();
    f.ReceiptCodeFilter = ReceiptCodeFilter;
    f.PaymentCodeFilter = PaymentCodeFilter;
    f.SortColumn = SortColumn;
    return f;
}

// Puts the filters back on the page after Build() has worked on them, so that the ticks match the
// rows listed. Only the four state ticks and an empty predated period are written back.
void TcadChequesF::ShowFilters(const cadChequesRules::TFilters& f)
{
    loading_ = true;
    chkVencidos->SetChecked(f.Vencidos);
    chkCompensados->SetChecked(f.Compensados);
    chkAVencer->SetChecked(f.AVencer);
    chkACompensar->SetChecked(f.ACompensar);
    if (f.PredatadoDe == 0) {
        edtPreDe->SetText(QString());
        edtPreAte->SetText(QString());
    }
    loading_ = false;
}

// Fills the list, its formats and the totals from one statement. The page is read once at the
// start; the query and the totals then share that statement, so they answer to the same filters.
void TcadChequesF::Filtrar()
{
    cadChequesRules::TFilters f = Filters();
    const cadChequesRules::TStatement s = cadChequesRules::Build(f, consumidor_, Today());
    // The codes are copied back after Build(), so one that it cleared in f no longer limits the
    // next run.
    ReceiptCodeFilter = f.ReceiptCodeFilter;
    PaymentCodeFilter = f.PaymentCodeFilter;
    ShowFilters(f);
    LastStatement = s;
    cadChequesRules::WriteStatementFile(s);
    cadChequesRules::Prepare(*qryCheques, s);
    qryCheques->Open();
    // The formats are set on the fields of the freshly opened result and before ApplyColumns(). A
    // column the statement does not return gives a null field and is passed over.
    for (const char* money : {"VL_CHEQUE", "CHEQ_VL_JUROS", "VL_COMISSAO", "VL_COMISSAO2"})
        if (TField* fld = qryCheques->FindField(QLatin1String(money)))
            fld->DisplayFormat = QStringLiteral("###,###,##0.00");
    // Pads short numbers: cheque 27 reads 0027.
    if (TField* fld = qryCheques->FindField(QStringLiteral("NR_CHEQUE"))) fld->DisplayFormat = QStringLiteral("0000");
    if (TField* fld = qryCheques->FindField(QStringLiteral("DT_EMISSAO")))
        fld->DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    if (TField* fld = qryCheques->FindField(QStringLiteral("DT_PREDATADO")))
        fld->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    suiDBGrid1->ApplyColumns();
    totals_ = cadChequesRules::Totals(*db_, s);
    lblQtde->SetCaption(cadChequesRules::QtdeText(totals_.Qtde));
    lblBruto->SetCaption(MoneyText(totals_.Bruto));
    lblDescontado->SetCaption(MoneyText(totals_.Descontado));
    lblLiquido->SetCaption(MoneyText(totals_.Liquido));
    lblComissao->SetCaption(MoneyText(totals_.Comissao));
}

// Does nothing before the first filtering. The order comes from the statement, not from the grid,
// so the list has to be run again with the new SortColumn; the title colours only show which
// column that is.
void TcadChequesF::TitleClick(const QString& field)
{
    if (!qryCheques->Active()) return;
    SortColumn = field;
    for (int i = 0; i < suiDBGrid1->ColumnCount(); ++i) {
        TColumn* c = suiDBGrid1->Columns(i);
        c->SetTitleColor(
            QColorToColor(c->FieldName() == field ? cadChequesRules::kTitleSorted : cadChequesRules::kTitleOther));
    }
    Filtrar();
}

// Gives nullopt when there is no record to read, and callers must test for it. The values are
// copied from the record the query stands on, so the result stays usable after the query moves.
std::optional<cadChequesRules::TRow> TcadChequesF::CurrentRow() const
{
    if (!qryCheques->Active() || qryCheques->IsEmpty()) return std::nullopt;
    auto text = [this](const char* f) { return qryCheques->FieldByName(QLatin1String(f))->AsString(); };
    cadChequesRules::TRow r;
    r.Status = text("STATUS");
    r.Compensado = text("SN_COMPENSADO") == QLatin1String("S");
    r.Empresa = text("SN_EMPRESA") == QLatin1String("S");
    r.Voltou = qryCheques->FieldByName(QStringLiteral("VOLTOU"))->AsInteger();
    // Null stays an empty optional, so that the rules can tell no recipient from a recipient with
    // code 0.
    TField* rep = qryCheques->FieldByName(QStringLiteral("COD_CLIENTE_REPASSADO"));
    if (!rep->IsNull()) r.CodClienteRepassado = rep->AsInteger();
    r.DsRepassado = text("DS_REPASSADO");
    r.Predatado = qryCheques->FieldByName(QStringLiteral("DT_PREDATADO"))->AsDateTime();
    r.Marcacao = qryCheques->FieldByName(QStringLiteral("CHEQUE_MARCACAO"))->AsInteger();
    return r;
}

// Brings the menu up to date for the current row; called when the menu opens and, with a null
// sender, on Enter. With no row the rules get an empty optional, and the captions are those for a
// cheque that is not the company's.
void TcadChequesF::PopupMenu1Popup(TObject*)
{
    const std::optional<cadChequesRules::TRow> row = CurrentRow();
    const int listed = qryCheques->Active() ? qryCheques->RecordCount() : 0;
    const cadChequesRules::TMenu m = cadChequesRules::Menu(row, qryCheques->Active(), listed, consumidor_);
    const bool empresa = row && row->Empresa;
    for (int e = 0; e < cadChequesRules::eEntryCount; ++e) {
        mnu[e]->SetCaption(cadChequesRules::EntryCaption(cadChequesRules::TEntry(e), empresa));
        const auto entry = cadChequesRules::TEntry(e);
        // An entry is enabled only when the rules allow it, RunAction is set and ActionAvailable,
        // if given, agrees.
        mnu[e]->SetEnabled(m.Enabled[e] && RunAction && (!ActionAvailable || ActionAvailable(entry)));
        // The padlock marks an entry without disabling it. The empty icon is set explicitly
        // because an earlier opening may have left a padlock there.
        mnu[e]->Action()->setIcon(ActionLocked && ActionLocked(entry) ? look::PadlockIcon() : QIcon());
    }
}
