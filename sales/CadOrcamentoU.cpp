/*
 * Runs the quote screen: one header row of orcamento and its orcamento_item lines, edited as
 * cached updates in memory until the save button writes both in one transaction. FormShow reads
 * ViewMode, ChangeMode and ChosenQuote, so the caller sets them before showing the form; with
 * neither mode set it starts a new quote. Posting or deleting a line runs Somatudo, which writes
 * the totals into the header, and the header's data change then relabels the receive/pay panel.
 * The header's edit state also decides which boxes are enabled. Saving posts the header first,
 * because that step may change the quote number the lines have to carry.
 */
#include "sales/CadOrcamentoU.h"

#include "core/DadosU.h"
#include "people/PeopleScreens.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadOrcamentoItemU.h"
#include "sales/OrcamentoRules.h"

#include <QCursor>

namespace O = OrcamentoRules;

namespace {
TField* QuoteField(TDataSet* ds, const char* name) { return ds->FieldByName(QLatin1String(name)); }
} // namespace

// Builds the controls first and hooks up the handlers afterwards, since handlers such as
// FollowTotal touch controls that have to exist by then. No query is opened here; FormShow does
// that once the mode is known. Without a db the shared dadosF->Dados is used, so dadosF must exist
// in that case.
TCadOrcamentoF::TCadOrcamentoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    SetName(QStringLiteral("CadOrcamentoF"));
    SetCaption(QStringLiteral("Orçamento"));
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    tbClientes = new TQuery(db_);
    tbClientes->RequestLive = true;
    // Cached updates keep posted rows in memory: Post changes only the local copy, ApplyUpdates
    // sends it to the database, and CancelUpdates throws it away. Leaving without saving depends
    // on this for both queries.
    tbClientes->SetCachedUpdates(true);
    tbClientes->SQL.Add(QStringLiteral("select * from orcamento where cod_orcamento=:pOrc"));
    dsClientes = new TDataSource(tbClientes);
    tbOrcamentoItem = new TQuery(db_);
    tbOrcamentoItem->RequestLive = true;
    tbOrcamentoItem->SetCachedUpdates(true);
    tbOrcamentoItem->SQL.Add(QStringLiteral("select * from orcamento_item where cod_orcamento=:pOrc"));
    tbOrcamentoItem->SQL.Add(QStringLiteral("order by data_proposta, cod_orcamento_item"));
    dsOrcamentoItem = new TDataSource(tbOrcamentoItem);

    auto label = [](QWidget* parent, const QString& text, int left, int top, int width) {
        return vcl::MakeLabel(parent, text, {left, top, width, 18});
    };
    auto dbedit = [this](QWidget* parent, const char* name, const char* field, TDataSource* source, int left, int top,
                         int width) {
        auto* e = new TDBEdit(parent);
        e->SetName(QLatin1String(name));
        e->SetDataSource(source);
        e->SetDataField(QLatin1String(field));
        e->SetBounds(left, top, width, 24);
        return e;
    };
    label(this, QStringLiteral("Nº Proposta"), 10, 8, 90);
    DBEdit1 = dbedit(this, "DBEdit1", "COD_ORCAMENTO", dsClientes, 10, 26, 90);
    DBEdit1->SetReadOnly(true);
    label(this, QStringLiteral("Cliente*"), 110, 8, 90);
    suiComboBox1 = new TComboBox(this);
    suiComboBox1->SetName(QStringLiteral("suiComboBox1"));
    suiComboBox1->SetStyle(csDropDownList);
    suiComboBox1->SetBounds(110, 26, 430, 24);
    // Hidden partner of suiComboBox1: it holds the customer codes in the same order as the names,
    // so one index serves both lists.
    suiComboBox2 = new TComboBox(this);
    suiComboBox2->SetName(QStringLiteral("suiComboBox2"));
    suiComboBox2->SetVisible(false);
    suiButton1 = new TButton(this);
    suiButton1->SetName(QStringLiteral("suiButton1"));
    suiButton1->SetCaption(QStringLiteral("Novo"));
    suiButton1->SetBounds(545, 24, 60, 28);
    // The customer screen is an optional hook; when none is registered at this point the button
    // stays disabled.
    suiButton1->SetEnabled(bool(PeopleScreens::CustomerScreen()));
    label(this, QStringLiteral("Data Proposta*"), 612, 8, 110);
    suiDBEdit11 = dbedit(this, "suiDBEdit11", "DATA_ORCAMENTO", dsClientes, 612, 26, 100);
    label(this, QStringLiteral("Validade Proposta"), 725, 8, 120);
    suiDBEdit1 = dbedit(this, "suiDBEdit1", "VALIDADE_ORCAMENTO", dsClientes, 725, 26, 100);
    label(this, QStringLiteral("Aos cuidados de"), 10, 56, 200);
    suiDBEdit15 = dbedit(this, "suiDBEdit15", "AOS_CUIDADOS", dsClientes, 10, 74, 300);
    suiDBEdit15->SetCharCase(ecUpperCase);
    label(this, QStringLiteral("Atenciosamente"), 320, 56, 200);
    suiDBEdit16 = dbedit(this, "suiDBEdit16", "ATENCIOSAMENTE", dsClientes, 320, 74, 280);
    suiDBEdit16->SetCharCase(ecUpperCase);
    label(this, QStringLiteral("Status"), 612, 56, 100);
    suiDBComboBox1 = new TDBComboBox(this);
    suiDBComboBox1->SetName(QStringLiteral("suiDBComboBox1"));
    suiDBComboBox1->SetStyle(csDropDownList);
    for (const QString& s : {O::Aguardando, O::Aceito, O::NaoAceito}) suiDBComboBox1->Items().Add(s);
    suiDBComboBox1->SetDataSource(dsClientes);
    suiDBComboBox1->SetDataField(QStringLiteral("STATUS"));
    suiDBComboBox1->SetBounds(612, 74, 213, 24);
    suiDBComboBox1->SetEnabled(false);

    PageControl1 = new TPageControl(this);
    PageControl1->SetBounds(10, 106, 820, 300);
    auto* page = new TTabSheet(PageControl1);
    page->SetCaption(QStringLiteral("Movimentações da Prosta"));
    auto* receive = new TTabSheet(PageControl1);
    receive->SetCaption(QStringLiteral("Receber"));
    receive->SetEnabled(false);
    suiDBGrid4 = new TDBGrid(page);
    suiDBGrid4->SetName(QStringLiteral("suiDBGrid4"));
    suiDBGrid4->SetBounds(0, 0, 812, 270);
    suiDBGrid4->SetDataSource(dsOrcamentoItem);
    suiDBGrid4->SetReadOnly(true);
    // The grid selects whole rows and can't be edited in place; lines change through the item form
    // and the accept menu, which post them and so refresh the totals.
    suiDBGrid4->SetOptions((suiDBGrid4->Options() | dgRowSelect | dgMultiSelect) & ~dgEditing);
    const struct {
        const char* field;
        const char* title;
        int width;
    } columns[] = {{"STATUS_PROPOSTA_RECEBIDA", "Status", 90},
                   {"DATA_PROPOSTA", "Dt.Proposta", 80},
                   {"QTDE", "Qtde", 50},
                   {"DESCRICAO", "Descrição", 237},
                   {"VL_UNIT", "Vlr. Unitário", 85},
                   {"VL_BRUTO", "Vlr. Bruto", 85},
                   {"VL_DESCONTO", "Vlr. Desconto", 85},
                   {"VL_LIQUIDO", "Vlr. Líquido", 85}};
    // Field names are plain ASCII and can be read as Latin-1, but the titles carry accents and
    // need fromUtf8, or "Descrição" would show garbled.
    for (const auto& c : columns) suiDBGrid4->AddColumn(QLatin1String(c.field), QString::fromUtf8(c.title), c.width);

    label(this, QStringLiteral(" Legenda Proposta "), 10, 412, 150);
    const struct {
        const char* caption;
        int color;
    } legend[] = {{"Oferecida", 15574908}, {"Recebida", 15897008}, {"Recusada", 8684799}};
    int left = 10;
    for (const auto& l : legend) {
        auto* swatch = new TPanel(this);
        swatch->SetBounds(left, 432, 80, 22);
        swatch->SetColor(TColor(l.color));
        swatch->SetCaption(QString::fromUtf8(l.caption));
        // 84 is the swatch width of 80 plus a gap of 4, which puts the three swatches at 10, 94
        // and 178.
        left += 84;
    }
    label(this, QStringLiteral("Proposta Oferecida"), 270, 412, 200);
    label(this, QStringLiteral("Tot. Bruto"), 270, 430, 90);
    edtTotalBruto = dbedit(this, "edtTotalBruto", "TOTAL_BRUTO", dsClientes, 270, 448, 90);
    label(this, QStringLiteral("Tot. Desconto"), 364, 430, 90);
    edtTotalDesconto = dbedit(this, "edtTotalDesconto", "TOTAL_DESCONTO", dsClientes, 364, 448, 90);
    label(this, QStringLiteral("Tot. Líquido"), 458, 430, 90);
    edtTotalLiquido = dbedit(this, "edtTotalLiquido", "TOTAL_LIQUIDO", dsClientes, 458, 448, 90);
    label(this, QStringLiteral("Proposta Recebida"), 556, 412, 130);
    label(this, QStringLiteral("Total da Proposta"), 556, 430, 120);
    edtTotalOferecido = dbedit(this, "edtTotalOferecido", "TOTAL_OFERECIDO", dsClientes, 556, 448, 100);
    pnlValorReceber = new TPanel(this);
    pnlValorReceber->SetBounds(664, 412, 166, 62);
    lblValorReceber = label(pnlValorReceber, QStringLiteral("Valor a Receber"), 4, 2, 158);
    edtValorReceber = dbedit(pnlValorReceber, "edtValorReceber", "VALOR_RECEBER", dsClientes, 4, 24, 158);
    // Somatudo writes these fields from the lines, so typing into them is blocked.
    for (TDBEdit* e : {edtTotalBruto, edtTotalDesconto, edtTotalLiquido, edtTotalOferecido, edtValorReceber})
        e->SetReadOnly(true);

    label(this, QStringLiteral("Observações"), 10, 480, 200);
    suiDBEdit7 = new TDBMemo(this);
    suiDBEdit7->SetName(QStringLiteral("suiDBEdit7"));
    suiDBEdit7->SetDataSource(dsClientes);
    suiDBEdit7->SetDataField(QStringLiteral("OBSERVACAO"));
    suiDBEdit7->SetBounds(10, 498, 820, 90);
    suiButton3 = new TButton(this);
    suiButton3->SetName(QStringLiteral("suiButton3"));
    suiButton3->SetCaption(QStringLiteral("F4 - Salvar"));
    suiButton3->SetBounds(540, 596, 140, 32);
    suiButton3->SetEnabled(false);
    suiButton9 = new TButton(this);
    suiButton9->SetName(QStringLiteral("suiButton9"));
    suiButton9->SetCaption(QStringLiteral("F5 - Sair / Cancelar"));
    suiButton9->SetBounds(690, 596, 140, 32);
    label(this, QStringLiteral("...Sistema Mirav..."), 10, 604, 200);

    PopupMenu1 = new TPopupMenu(suiDBGrid4);
    CadastrarConta1 = PopupMenu1->Add(QStringLiteral("&Incluir Item (F2)"));
    ExcluirConta1 = PopupMenu1->Add(QStringLiteral("&Excluir Item (Delete)"));
    PopupMenu2 = new TPopupMenu(suiDBGrid4);
    AceitarProposta1 = PopupMenu2->Add(QStringLiteral("&Aceitar Proposta"));

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnCloseQuery = [this](TObject* s, bool& c) { FormCloseQuery(s, c); };
    OnResize = [this](TObject*) { FormCanResize(Width(), Height()); };
    tbClientes->BeforePost = [this](TDataSet* d) { tbClientesBeforePost(d); };
    // Runs inside the Append in FormShow. The validity starts ten days after today, so a quote
    // made on 25 January is valid until 4 February; FormShow sets the number right afterwards.
    tbClientes->OnNewRecord = [this](TDataSet*) {
        QuoteField(tbClientes, "DATA_ORCAMENTO")->SetAsDateTime(rtl::Date());
        QuoteField(tbClientes, "VALIDADE_ORCAMENTO")->SetAsDateTime(rtl::IncDay(rtl::Date(), 10));
        QuoteField(tbClientes, "OBSERVACAO")->SetAsString(O::NewRemarks());
        QuoteField(tbClientes, "STATUS")->SetAsString(O::Aguardando);
    };
    // Field formats are set here because the fields are reached through an open query. The display
    // format groups thousands and the edit format doesn't, so 1234.5 is shown grouped but edited
    // as plain digits with two decimals. Quote 7 shows as 00007.
    tbClientes->AfterOpen = [this](TDataSet*) {
        for (const char* f :
             {"TOTAL_UNIT", "TOTAL_BRUTO", "TOTAL_DESCONTO", "TOTAL_LIQUIDO", "TOTAL_OFERECIDO", "VALOR_RECEBER"}) {
            QuoteField(tbClientes, f)->DisplayFormat = QStringLiteral("###,###,##0.00");
            QuoteField(tbClientes, f)->EditFormat = QStringLiteral("########0.00");
        }
        QuoteField(tbClientes, "COD_ORCAMENTO")->DisplayFormat = QStringLiteral("00000");
        for (const char* f : {"DATA_ORCAMENTO", "VALIDADE_ORCAMENTO"}) {
            QuoteField(tbClientes, f)->DisplayFormat = QStringLiteral("dd/mm/yy");
            QuoteField(tbClientes, f)->EditFormat = QStringLiteral("dd/mm/yy");
        }
    };
    tbOrcamentoItem->AfterOpen = [this](TDataSet*) {
        for (const char* f : {"VL_UNIT", "VL_BRUTO", "VL_DESCONTO", "VL_LIQUIDO"}) {
            QuoteField(tbOrcamentoItem, f)->DisplayFormat = QStringLiteral("###,###,##0.00");
            QuoteField(tbOrcamentoItem, f)->EditFormat = QStringLiteral("########0.00");
        }
        QuoteField(tbOrcamentoItem, "DATA_PROPOSTA")->DisplayFormat = QStringLiteral("dd/mm/yy");
    };
    // Defaults for a line started by the item form: an offered product sold today. The quote
    // number is copied from the header, so the header row must already have its number.
    // COD_ORCAMENTO_ITEM isn't set here; its count is passed on through LastItemNumber.
    tbOrcamentoItem->OnNewRecord = [this](TDataSet*) {
        QuoteField(tbOrcamentoItem, "COD_ORCAMENTO")->SetValue(QuoteField(tbClientes, "COD_ORCAMENTO")->Value());
        QuoteField(tbOrcamentoItem, "TIPO_MOVIMENTACAO")->SetAsString(QStringLiteral("PRODUTO"));
        QuoteField(tbOrcamentoItem, "TIPO_PROPOSTA")->SetAsString(QStringLiteral("OFERECIDA"));
        QuoteField(tbOrcamentoItem, "STATUS_PROPOSTA_RECEBIDA")->SetAsString(QStringLiteral("VENDA"));
        QuoteField(tbOrcamentoItem, "DATA_PROPOSTA")->SetAsDateTime(rtl::Date());
    };
    tbOrcamentoItem->AfterPost = [this](TDataSet*) { Somatudo(); };
    tbOrcamentoItem->AfterDelete = [this](TDataSet*) { Somatudo(); };
    dsClientes->OnStateChange = [this](TDataSource*) { HeaderStateChanged(); };
    dsClientes->OnDataChange = [this](TDataSource*, TField*) { FollowTotal(); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiButton9->OnClick = [this](TObject*) { Close(); };
    CadastrarConta1->OnClick = [this](TObject* s) { CadastrarConta1Click(s); };
    ExcluirConta1->OnClick = [this](TObject*) { ExcluirItem(); };
    AceitarProposta1->OnClick = [this](TObject* s) { AceitarProposta1Click(s); };
    // The enabled flags are refreshed only when the menu opens, so the key shortcuts, which bypass
    // the popup, test ViewMode themselves.
    PopupMenu1->OnPopup = [this](TObject*) {
        CadastrarConta1->SetEnabled(!ViewMode);
        ExcluirConta1->SetEnabled(!ViewMode && tbOrcamentoItem->Active() && !tbOrcamentoItem->IsEmpty());
    };
    suiDBGrid4->OnCellClick = [this](TColumn*) { suiDBGrid4CellClick(); };
    suiDBGrid4->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                          TGridDrawState state) {
        // The brush has to be set before the default drawing, which paints the cell with it. RecNo
        // counts from 1 while RecordValue counts from 0, so the first row asks for the colour of
        // index 0.
        if (tbOrcamentoItem->Active() && !tbOrcamentoItem->IsEmpty() && suiDBGrid4->Canvas())
            suiDBGrid4->Canvas()->Brush().SetColor(TColor(LineColor(tbOrcamentoItem->RecNo() - 1)));
        suiDBGrid4->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    // Enter moves to the next control and Escape to the previous one. Delete only drops the
    // selection in the list; FormKeyDown leaves that key alone while this box is active, so it
    // doesn't delete a line.
    suiComboBox1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN || k == VK_ESCAPE) {
            SelectNext(suiComboBox1, k == VK_RETURN, true);
            k = 0;
        } else if (k == VK_DELETE) {
            k = 0;
            suiComboBox1->SetItemIndex(-1);
        }
    };
    suiDBEdit7->OnKeyPress = [this](TObject* s, QChar& k) { suiDBEdit7KeyPress(s, k); };
    suiDBEdit7->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_ESCAPE) return;
        k = 0;
        SelectNext(suiDBEdit7, false, true);
    };
    suiDBEdit7->OnExit = [this](TObject* s) { suiDBEdit7Exit(s); };
    for (TDBEdit* date : {suiDBEdit11, suiDBEdit1}) {
        date->OnKeyDown = [this, date](TObject*, Word& k, TShiftState) {
            QString digits = date->Text();
            digits.remove(QLatin1Char('/')).remove(QLatin1Char('_'));
            // The separators and blanks of the date mask are stripped before the test, so
            // "__/__/__" counts as empty. Backspace therefore works as usual while digits remain
            // in the proposal date and acts like Delete once none are left.
            const bool emptyProposal = date == suiDBEdit11 && digits.trimmed().isEmpty();
            if (k == VK_DELETE || (k == VK_BACK && emptyProposal)) {
                k = 0;
                // A field can be cleared only while its row is being edited; the focus moves on
                // either way.
                if (HeaderEditing()) date->Field()->Clear();
                SelectNext(date, true, true);
            }
        };
    }
    // A click selects the date, and the signer's first characters.
    for (TDBEdit* box : {suiDBEdit11, suiDBEdit1, suiDBEdit16})
        box->OnClick = [box, this](TObject*) { box->setSelection(0, box == suiDBEdit16 ? 20 : 14); };
    // UpdateRecord first copies the typed text into the field, so the new validity is counted from
    // what the user has just entered. An empty date leaves the validity as it was. The ten days
    // match the default given to a new quote.
    suiDBEdit11->OnExit = [this](TObject*) {
        if (!HeaderEditing()) return;
        suiDBEdit11->UpdateRecord();
        TField* date = QuoteField(tbClientes, "DATA_ORCAMENTO");
        if (!date->IsNull())
            QuoteField(tbClientes, "VALIDADE_ORCAMENTO")->SetAsDateTime(rtl::IncDay(date->AsDateTime(), 10));
    };
    SetClientSize(840, 636);
    DoCreate();
}

// Lets the item form be built from the quote screen directly, as CadastrarConta1Click does with
// this. The struct keeps pointers to the screen's queries and counter and owns none of them, so
// the screen must outlive the item form.
TQuoteLines::TQuoteLines(TCadOrcamentoF* quote)
    : TQuoteLines(*quote->tbOrcamentoItem, *quote->tbClientes, quote->LastItemNumber)
{
}

TCadOrcamentoF::~TCadOrcamentoF()
{
    // The handlers are unhooked first, because cancelling below changes states and data and would
    // otherwise call back into controls and totals while the form is being torn down.
    dsClientes->OnStateChange = nullptr;
    dsClientes->OnDataChange = nullptr;
    tbOrcamentoItem->AfterPost = nullptr;
    tbOrcamentoItem->AfterDelete = nullptr;
    if (tbOrcamentoItem->Active()) {
        if (tbOrcamentoItem->State() != dsBrowse) tbOrcamentoItem->Cancel();
        tbOrcamentoItem->CancelUpdates();
    }
    if (tbClientes->Active()) {
        if (HeaderEditing()) tbClientes->Cancel();
        tbClientes->CancelUpdates();
    }
    delete PopupMenu2;
    delete PopupMenu1;
    // Each data source goes before the query it points to, so it is never left with a deleted
    // dataset.
    delete dsOrcamentoItem;
    delete tbOrcamentoItem;
    delete dsClientes;
    delete tbClientes;
}

bool TCadOrcamentoF::HeaderEditing() const { return tbClientes->State() == dsEdit || tbClientes->State() == dsInsert; }

// Gives the highest saved number plus one: 42 after 41, and 1 for an empty table, where max is
// null and converts to 0. The number isn't reserved, and a new quote stays in the cache until it
// is saved, so two stations can be given the same one; tbClientesBeforePost checks for that.
int TCadOrcamentoF::NextNumber() const
{
    return db_->QueryValue(QStringLiteral("select max(cod_orcamento) from orcamento")).toInt() + 1;
}

// Opens the data for one of three modes. The header comes first because LoadCustomers reads its
// customer code when changing a quote, and new lines copy its number.
void TCadOrcamentoF::FormShow(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
    SetWindowState(wsMaximized);
    suiButton9->SetEnabled(true);
    // A new quote asks for number -1 so that both queries open without rows of an existing quote;
    // Append then adds the header row.
    const int quote = (ViewMode || ChangeMode) ? ChosenQuote : -1;
    tbClientes->ParamByName(QStringLiteral("pOrc")).SetAsInteger(quote);
    tbClientes->Open();
    if (ChangeMode) {
        suiButton3->SetEnabled(true);
        tbClientes->Edit();
    } else if (!ViewMode) {
        suiButton3->SetEnabled(true);
        tbClientes->Append();
        QuoteField(tbClientes, "COD_ORCAMENTO")->SetAsInteger(NextNumber());
    }
    tbOrcamentoItem->ParamByName(QStringLiteral("pOrc")).SetAsInteger(quote);
    tbOrcamentoItem->Open();
    LoadCustomers();
    if (ViewMode) {
        for (TControl* c : std::initializer_list<TControl*>{DBEdit1, suiDBEdit11, suiDBEdit1, suiComboBox1, suiButton1,
                                                            suiDBEdit15, suiDBEdit16, suiDBComboBox1, suiButton3})
            c->SetEnabled(false);
        // When viewing, the stored customer name replaces the whole list. The codes in
        // suiComboBox2 no longer match it by index, which doesn't matter while saving is disabled.
        suiComboBox1->Items().Clear();
        suiComboBox1->Items().Add(ChosenCustomerName);
        suiComboBox1->SetItemIndex(0);
    } else {
        suiComboBox1->SetFocus();
    }
    // Called once more because the mode's own enabling above has to end in line with the header's
    // state.
    HeaderStateChanged();
    FormCanResize(Width(), Height());
}

// Fills names and codes in the same loop so that their indexes stay paired; sorting or filtering
// only one of the lists would save the wrong customer. Reloading drops the current selection,
// which the caller has to restore.
void TCadOrcamentoF::LoadCustomers()
{
    suiComboBox1->Items().Clear();
    suiComboBox2->Items().Clear();
    TQuery customers(db_);
    customers.SQL.Add(QStringLiteral("select cod_cliente, nome_razao from clientes order by nome_razao"));
    customers.Open();
    for (; !customers.Eof(); customers.Next()) {
        suiComboBox1->Items().Add(customers.Fields(1)->AsString());
        suiComboBox2->Items().Add(customers.Fields(0)->AsString());
    }
    // A stored code that isn't in the list gives index -1, which leaves the box without a
    // selection.
    if (ChangeMode)
        suiComboBox1->SetItemIndex(suiComboBox2->Items().IndexOf(QuoteField(tbClientes, "COD_CLIENTE")->AsString()));
}

// Runs on each state change of the header, so posting or cancelling it locks the boxes and editing
// unlocks them. The validity date follows ViewMode instead of the edit state.
void TCadOrcamentoF::HeaderStateChanged()
{
    const bool editing = HeaderEditing();
    for (TControl* c :
         std::initializer_list<TControl*>{suiComboBox1, suiDBEdit7, suiDBEdit11, suiDBEdit15, suiDBEdit16})
        c->SetEnabled(editing);
    suiDBEdit1->SetEnabled(!ViewMode);
    FollowTotal();
}

void TCadOrcamentoF::FollowTotal()
{
    // A header that has just been appended may still count as empty, so the insert state is let
    // through; otherwise there is no row to read.
    if (!tbClientes->Active() || (tbClientes->IsEmpty() && tbClientes->State() != dsInsert)) return;
    // Zero counts as an amount to receive; at -50 the panel changes to "Valor a Pagar" and takes
    // the colour that the legend uses for a refused proposal.
    const bool toReceive = QuoteField(tbClientes, "VALOR_RECEBER")->AsFloat() >= 0;
    lblValorReceber->SetCaption(toReceive ? QStringLiteral("Valor a Receber") : QStringLiteral("Valor a Pagar"));
    pnlValorReceber->SetColor(TColor(toReceive ? 15201167 : 8684799));
}

// Relies on KeyPreview, which lets the form see keys before the active control. Handled keys are
// set to 0 so that the control doesn't act on them as well.
void TCadOrcamentoF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_F2) {
        Key = 0;
        if (CadastrarConta1->Enabled() && !ViewMode) CadastrarConta1->Click();
    } else if (Key == VK_F4) {
        Key = 0;
        // With Alt held down, F4 doesn't trigger a save.
        if (suiButton3->Enabled() && !IsKeyDown(VK_MENU)) suiButton3->Click();
    } else if (Key == VK_F5) {
        Key = 0;
        suiButton9->Click();
    } else if (Key == VK_DELETE && !dynamic_cast<TEdit*>(ActiveControl()) && !dynamic_cast<TMemo*>(ActiveControl()) &&
               ActiveControl() != suiComboBox1) {
        // Delete keeps its meaning in the typed boxes (and clears the customer or a date there).
        if (!tbOrcamentoItem->Active() || tbOrcamentoItem->IsEmpty() || ViewMode) return;
        Key = 0;
        ExcluirItem();
    }
}

// Works on the current line and asks first. The deletion stays in the cache until the quote is
// saved, and AfterDelete brings the totals up to date. ViewMode isn't tested here: the popup and
// the Delete key rule it out before calling.
void TCadOrcamentoF::ExcluirItem()
{
    if (!tbOrcamentoItem->Active() || tbOrcamentoItem->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    tbOrcamentoItem->Delete();
}

// Looks the number up in the database just before a new header is posted. Changing a quote skips
// this, because its own row would be found there.
void TCadOrcamentoF::tbClientesBeforePost(TDataSet*)
{
    if (ChangeMode) return;
    TQuery check(db_);
    check.SQL.Add(QStringLiteral("select * from orcamento"));
    check.SQL.Add(QStringLiteral("where cod_orcamento=:pOS"));
    check.ParamByName(QStringLiteral("pOS")).SetAsInteger(QuoteField(tbClientes, "COD_ORCAMENTO")->AsInteger());
    check.Open();
    if (!check.IsEmpty()) {
        // Another station saved a quote under this number meanwhile.
        QuoteField(tbClientes, "COD_ORCAMENTO")->SetAsInteger(NextNumber());
        MessageDlg(QStringLiteral("OS já cadastrada"), mtInformation, {mbOK}, QStringLiteral("Informação"));
        DBEdit1->SetColor(clRed);
        // Abort raises a silent exception that stops the Post and the rest of suiButton3Click, so
        // nothing is written. Say the screen opened with 42 and another station has since saved
        // 42: the header now holds 43 in a red box, and the user saves again.
        rtl::Abort();
    }
    DBEdit1->SetColor(clWindow);
}

// Opens the customer screen and reloads the list, since it may have changed there. The selection
// is found again by name, because indexes shift when a customer is added: the saved name wins,
// otherwise the earlier choice is kept. A name that isn't found leaves whatever LoadCustomers
// selected.
void TCadOrcamentoF::suiButton1Click(TObject*)
{
    if (!PeopleScreens::CustomerScreen()) return;
    PeopleScreens::TCustomerScreenRequest request;
    PeopleScreens::CustomerScreen()(request);
    const QString chosen = suiComboBox1->Text();
    LoadCustomers();
    const int again = suiComboBox1->Items().IndexOf(request.SavedName.isEmpty() ? chosen : request.SavedName);
    if (again >= 0) suiComboBox1->SetItemIndex(again);
}

// Saves in a fixed order: check the customer, post the header, align the lines with its number,
// then write both tables. The header's Post may abort, and no line has been touched by then.
void TCadOrcamentoF::suiButton3Click(TObject*)
{
    // Taking the focus away makes the box still being typed in finish its input, so its text
    // reaches the record before the Post.
    SetActiveControl(nullptr);
    const int index = suiComboBox1->ItemIndex();
    const bool chosen = index >= 0 && index < suiComboBox2->Items().Count();
    // Without a selection the save still goes ahead if the header already has a customer code, and
    // that code is kept.
    if (!chosen && QuoteField(tbClientes, "COD_CLIENTE")->IsNull()) {
        MessageDlg(QStringLiteral("Favor informar o cliente!"), mtWarning, {mbOK}, QStringLiteral("Informação"));
        suiComboBox1->SetFocus();
        return;
    }
    if (!HeaderEditing()) tbClientes->Edit();
    if (chosen) QuoteField(tbClientes, "COD_CLIENTE")->SetAsInteger(suiComboBox2->Items()[index].toInt());
    tbClientes->Post();
    // The lines follow the header's number (it may have moved past one another station took).
    const QVariant number = QuoteField(tbClientes, "COD_ORCAMENTO")->Value();
    for (tbOrcamentoItem->First(); !tbOrcamentoItem->Eof(); tbOrcamentoItem->Next()) {
        if (QuoteField(tbOrcamentoItem, "COD_ORCAMENTO")->Value() == number) continue;
        tbOrcamentoItem->Edit();
        QuoteField(tbOrcamentoItem, "COD_ORCAMENTO")->SetValue(number);
        tbOrcamentoItem->Post();
    }
    {
        // Commit is reached only after both ApplyUpdates calls have returned, so a header isn't
        // committed without its lines.
        TTransactionGuard guard(db_, QStringLiteral("salvar orçamento"));
        tbClientes->ApplyUpdates();
        tbOrcamentoItem->ApplyUpdates();
        guard.Commit();
    }
    // The caches are cleared only after the commit; if applying fails, an exception skips these
    // calls and the pending changes remain.
    tbClientes->CommitUpdates();
    tbOrcamentoItem->CommitUpdates();
    saved_ = true;
    MessageDlg(ChangeMode ? QStringLiteral("O.S. Alterada com Sucesso!") : QStringLiteral("O.S. Aberta com Sucesso!"),
               mtInformation, {mbOK}, QStringLiteral("Informação"));
    Close();
}

// A header that isn't being edited closes without a question, as does a quote opened for viewing.
// Answering no keeps the form open with its data; answering yes drops the cached changes of both
// the header and the lines.
void TCadOrcamentoF::FormCloseQuery(TObject*, bool& CanClose)
{
    if (ViewMode) {
        if (HeaderEditing()) tbClientes->Cancel();
        return;
    }
    if (!HeaderEditing()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja sair sem salvar?"), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("Informação"),
                   {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes) {
        CanClose = false;
        return;
    }
    tbClientes->Cancel();
    tbClientes->CancelUpdates();
    // A line still being edited must be cancelled before the cached changes of its query are
    // dropped.
    if (tbOrcamentoItem->State() != dsBrowse) tbOrcamentoItem->Cancel();
    tbOrcamentoItem->CancelUpdates();
}

void TCadOrcamentoF::CadastrarConta1Click(TObject*)
{
    if (ViewMode) return;
    int highest = 0;
    for (int i = 0; i < tbOrcamentoItem->RecordCount(); ++i)
        highest = std::max(highest,
                           tbOrcamentoItem->RecordValue(i, QuoteField(tbOrcamentoItem, "COD_ORCAMENTO_ITEM")).toInt());
    LastItemNumber = highest;
    {
        TCadOrcamentoItemF lines(nullptr, this);
        lines.ShowModal();
    }
    // The block above has already destroyed the item form, which shares this query. A line it
    // started but didn't post is dropped here, so no half-filled row stays among the lines.
    if (tbOrcamentoItem->State() == dsInsert) tbOrcamentoItem->Cancel();
}

// Only received proposals have a menu. Its caption depends on the line's present state, so it is
// set again on each click; when viewing, the menu still opens but its entry is disabled.
void TCadOrcamentoF::suiDBGrid4CellClick()
{
    if (!tbOrcamentoItem->Active() || tbOrcamentoItem->IsEmpty()) return;
    if (QuoteField(tbOrcamentoItem, "TIPO_PROPOSTA")->AsString() != QLatin1String("RECEBIDA")) return;
    AceitarProposta1->SetEnabled(!ViewMode);
    AceitarProposta1->SetCaption(
        O::ReceivedMenuCaption(QuoteField(tbOrcamentoItem, "STATUS_PROPOSTA_RECEBIDA")->AsString()));
    const QPoint at = QCursor::pos();
    PopupMenu2->Popup(at.x() + 5, at.y() + 5);
}

// Moves the line on to the state that NextReceivedState gives for its present one. Posting it runs
// Somatudo, so the totals follow the new state at once.
void TCadOrcamentoF::AceitarProposta1Click(TObject*)
{
    if (ViewMode || !tbOrcamentoItem->Active() || tbOrcamentoItem->IsEmpty()) return;
    TField* state = QuoteField(tbOrcamentoItem, "STATUS_PROPOSTA_RECEBIDA");
    tbOrcamentoItem->Edit();
    state->SetAsString(O::NextReceivedState(state->AsString()));
    tbOrcamentoItem->Post();
}

// Recomputes the totals from all loaded lines instead of adding differences, so edits, deletions
// and state changes need no separate handling. Rows are read by index because this runs inside
// AfterPost and AfterDelete, where stepping through the query would move the user's current line.
void TCadOrcamentoF::Somatudo()
{
    if (!tbClientes->Active() || !tbOrcamentoItem->Active()) return;
    std::vector<O::TLine> lines;
    auto value = [this](int i, const char* f) {
        return tbOrcamentoItem->RecordValue(i, QuoteField(tbOrcamentoItem, f));
    };
    // The values fill O::TLine by position: kind, state, gross, discount, net. Reordering its
    // fields would mix up the amounts without a compile error.
    for (int i = 0; i < tbOrcamentoItem->RecordCount(); ++i)
        lines.push_back({value(i, "TIPO_PROPOSTA").toString(), value(i, "STATUS_PROPOSTA_RECEBIDA").toString(),
                         rtl::Currency(value(i, "VL_BRUTO").toDouble()),
                         rtl::Currency(value(i, "VL_DESCONTO").toDouble()),
                         rtl::Currency(value(i, "VL_LIQUIDO").toDouble())});
    const O::TTotals t = O::Somatudo(lines);
    // The totals can be written only while the header is being edited, so it is put into that
    // state if needed; closing the screen then asks before dropping them. When viewing, or without
    // a header row, nothing is written.
    if (!HeaderEditing()) {
        if (ViewMode || tbClientes->IsEmpty()) return;
        tbClientes->Edit();
    }
    QuoteField(tbClientes, "TOTAL_BRUTO")->SetAsFloat(t.Gross.ToDouble());
    QuoteField(tbClientes, "TOTAL_DESCONTO")->SetAsFloat(t.Discount.ToDouble());
    QuoteField(tbClientes, "TOTAL_LIQUIDO")->SetAsFloat(t.Net.ToDouble());
    QuoteField(tbClientes, "TOTAL_OFERECIDO")->SetAsFloat(t.Received.ToDouble());
    QuoteField(tbClientes, "VALOR_RECEBER")->SetAsFloat(t.ToReceive.ToDouble());
    FollowTotal();
}

// Takes an index counted from 0, not RecNo, and reads that row without changing the current one.
int TCadOrcamentoF::LineColor(int recIndex) const
{
    return O::LineColor(
        tbOrcamentoItem->RecordValue(recIndex, QuoteField(tbOrcamentoItem, "TIPO_PROPOSTA")).toString(),
        tbOrcamentoItem->RecordValue(recIndex, QuoteField(tbOrcamentoItem, "STATUS_PROPOSTA_RECEBIDA")).toString());
}

// Enter is refused once the remarks have five lines; other characters are turned into capitals.
void TCadOrcamentoF::suiDBEdit7KeyPress(TObject*, QChar& Key)
{
    if (Key == QChar(13) && suiDBEdit7->Lines().Count() >= 5) {
        Key = QChar();
        return;
    }
    if (Key == QChar(0xE7)) Key = QChar(0xC7);
    else Key = Key.toUpper();
}

// Pasted text can exceed five lines without passing the Enter check, so the limit is applied again
// on leaving: the text is cut from the end until at most five lines remain. The box and its field
// are rewritten only if something changed.
void TCadOrcamentoF::suiDBEdit7Exit(TObject*)
{
    QString text = suiDBEdit7->Text().trimmed();
    while (text.split(QLatin1Char('\n')).size() > 5) text = text.left(text.size() - 3).trimmed();
    if (text != suiDBEdit7->Text()) {
        suiDBEdit7->SetText(text);
        suiDBEdit7->UpdateRecord();
    }
}

// Lays the controls out from the window width, using offsets from its right edge; the lower limits
// keep them from shrinking to nothing or to a negative size.
void TCadOrcamentoF::FormCanResize(int W, int H)
{
    suiComboBox1->SetWidth(std::max(W - 370, 120));
    suiButton1->SetLeft(W - 309);
    suiDBEdit11->SetLeft(W - 258);
    suiDBComboBox1->SetLeft(W - 258);
    suiDBEdit1->SetLeft(W - 145);
    suiDBEdit16->SetWidth(std::max(W - 522, 120));
    PageControl1->SetWidth(W - 27);
    PageControl1->SetHeight(std::max(H - 307, 120));
    // The description column takes up the spare width: 257 at a window width of 840, and 120 from
    // 703 downwards.
    if (TColumn* c = suiDBGrid4->ColumnByField(QStringLiteral("DESCRICAO"))) c->SetWidth(std::max(W - 583, 120));
    pnlValorReceber->SetWidth(std::max(W - 688, 166));
    suiDBEdit7->SetWidth(W - 29);
}

// Deletes the lines before their header within one transaction, so no lines are left behind
// without a quote. It works directly on the database given and uses none of the form's queries.
void TCadOrcamentoF::DeleteQuote(TDatabase& db, int quote)
{
    TTransactionGuard guard(&db, QStringLiteral("excluir orçamento"));
    db.ExecSQL(QStringLiteral("DELETE FROM ORCAMENTO_ITEM WHERE COD_ORCAMENTO=?"), {quote});
    db.ExecSQL(QStringLiteral("DELETE FROM ORCAMENTO WHERE COD_ORCAMENTO=?"), {quote});
    guard.Commit();
}
