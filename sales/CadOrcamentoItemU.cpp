/*
 * Enters the items of a quote one after another. A search fills the product list, each move in
 * that list copies the current product and its price into the line being inserted, and the include
 * button posts the line and opens the next one. The amounts live in the line's fields, but the
 * calculation starts from UnitPrice and GrossAmount, which the exit handlers of the edits use and
 * keep up to date. Those handlers do nothing while the lines dataset is in browse state, and
 * pricing_ marks writes made by the code so that they are not taken for typing.
 */
#include "sales/CadOrcamentoItemU.h"

#include "catalog/ProductByCode.h"
#include "catalog/cadProdutosBasicoU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/OrcamentoRules.h"
#include "sales/PgtoSession.h"

namespace O = OrcamentoRules;

namespace {
const QString kInfoCaption = QStringLiteral("               Informação");
QString ItemMoney(double v) { return rtl::FormatFloat(QStringLiteral("###,###,##0.00"), v); }
} // namespace

// A function-local static gives one flag for the whole program, and the returned reference lets
// callers assign to it. While it is set, the form closes itself after an included line instead of
// waiting for more.
bool& TCadOrcamentoItemF::QuickSaleActive()
{
    static bool active = false;
    return active;
}

// Set by Timer1Timer just before it closes the form. This form does not clear it, so it has to be
// false again before another quick sale, or the form stays open after the include.
bool& TCadOrcamentoItemF::QuickSaleDone()
{
    static bool done = false;
    return done;
}

// The connection is taken from the lines dataset, so the search, the options and the price bands
// are read from the same database the quote is written to.
TCadOrcamentoItemF::TCadOrcamentoItemF(QWidget* owner, const TQuoteLines& quote)
    : TForm(owner), quote_(quote), db_(quote.Lines->Database())
{
    SetName(QStringLiteral("CadOrcamentoItemF"));
    SetCaption(QStringLiteral("Itens do Orçamento"));
    SetPosition(poScreenCenter);
    // Lets FormKeyDown see F2, F4 and F5 before the focused control does.
    SetKeyPreview(true);
    qryLocaliza = new TQuery(db_);
    dsLocaliza = new TDataSource(qryLocaliza);
    dsItem = new TDataSource(quote_.Lines);

    const vcl::TLabels label(this, 18);
    // Builds an edit bound to one field of the current quote line. It relies on dsItem, which
    // therefore has to exist before the first call.
    auto dbedit = [this](const char* name, const char* field, int left, int top, int width) {
        auto* e = new TDBEdit(this);
        e->SetName(QLatin1String(name));
        e->SetDataSource(dsItem);
        e->SetDataField(QLatin1String(field));
        e->SetBounds(left, top, width, 24);
        return e;
    };
    label(QStringLiteral("Data Proposta*"), 10, 6, 110);
    suiDBEdit11 = dbedit("suiDBEdit11", "DATA_PROPOSTA", 10, 24, 100);
    label(QStringLiteral("F2"), 120, 6, 20);
    label(QStringLiteral("Produtos (Pressione ENTER p/ localizar)"), 140, 6, 300);
    suiEdit1 = new TEdit(this);
    suiEdit1->SetName(QStringLiteral("suiEdit1"));
    suiEdit1->SetCharCase(ecUpperCase);
    suiEdit1->SetBounds(120, 24, 420, 24);
    label(QStringLiteral("Digite o nome do produto, do grupo, do código, fabricante ou o modelo."), 120, 50, 520);
    suiButton3 = new TButton(this);
    suiButton3->SetName(QStringLiteral("suiButton3"));
    suiButton3->SetCaption(QStringLiteral("&Novo"));
    suiButton3->SetBounds(548, 22, 70, 28);
    label(QStringLiteral(" Procurar produtos que "), 630, 2, 200);
    rbIniciaCom = new TRadioButton(this);
    rbIniciaCom->SetName(QStringLiteral("rbIniciaCom"));
    rbIniciaCom->SetCaption(QStringLiteral("&Inicia com..."));
    rbIniciaCom->SetBounds(630, 20, 120, 20);
    // The defaults are set before any OnClick handler is attached, so building the form does not
    // save options.
    rbIniciaCom->SetChecked(true);
    rbContenha = new TRadioButton(this);
    rbContenha->SetName(QStringLiteral("rbContenha"));
    rbContenha->SetCaption(QStringLiteral("&Contenha..."));
    rbContenha->SetBounds(750, 20, 120, 20);
    chkIncremental = new TCheckBox(this);
    chkIncremental->SetName(QStringLiteral("chkIncremental"));
    chkIncremental->SetCaption(QStringLiteral("Incremental"));
    chkIncremental->SetBounds(630, 40, 120, 20);
    chkIncremental->SetChecked(true);
    chkEnterIncluir = new TCheckBox(this);
    chkEnterIncluir->SetName(QStringLiteral("chkEnterIncluir"));
    chkEnterIncluir->SetCaption(QStringLiteral("Incluir 1 Produto ao pressionar &enter sobre ele"));
    chkEnterIncluir->SetBounds(630, 60, 330, 20);
    chkLeitor = new TCheckBox(this);
    chkLeitor->SetName(QStringLiteral("chkLeitor"));
    chkLeitor->SetCaption(QStringLiteral("&Vender 1 produto ao passar o leitor de código de barras"));
    chkLeitor->SetBounds(630, 80, 360, 20);
    chkLeitor->SetChecked(true);

    label(QStringLiteral("Lista de Produtos"), 10, 104, 200);
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 122, 980, 240);
    suiDBGrid1->SetDataSource(dsLocaliza);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    // These field names double as the permitted sort columns: localiza looks SortField up among
    // them before putting it into the SQL.
    const struct {
        const char* field;
        const char* title;
        int width;
    } columns[] = {{"COD_BARRAS", "Código", 110}, {"NOME_PRODUTO", "Produto", 300},  {"QT_ESTOQUE", "Qtde", 70},
                   {"UNIDADE", "Unidade", 60},    {"FABRICANTE", "Fabricante", 120}, {"NOME_VULGAR", "Modelo", 120},
                   {"GRUPO", "Grupo", 110},       {"MEDIDA", "Medida", 60}};
    for (const auto& c : columns)
        suiDBGrid1->AddColumn(QLatin1String(c.field), QString::fromUtf8(c.title), c.width)
            ->SetTitleColor(TColor(13798993));
    // The second colour marks the column the list is sorted by, here matching the NOME_PRODUTO
    // order that FormShow selects. A click on a title moves the mark.
    suiDBGrid1->ColumnByField(QStringLiteral("NOME_PRODUTO"))->SetTitleColor(TColor(8868643));
    lblEncontrados = label(QStringLiteral("Produtos encontrados: 000000000"), 10, 366, 300);

    rgSaida = new TDBRadioGroup(this);
    rgSaida->SetName(QStringLiteral("rgSaida"));
    rgSaida->SetCaption(QStringLiteral(" Saída de "));
    rgSaida->Items().Add(QStringLiteral("&Produto"));
    rgSaida->Items().Add(QStringLiteral("&Serviço"));
    // These are the strings stored in the field. Other methods compare against them exactly,
    // accent included, so a change here has to be made there too.
    rgSaida->Values = {QStringLiteral("PRODUTO"), QStringLiteral("SERVIÇO")};
    rgSaida->SetDataSource(dsItem);
    rgSaida->SetDataField(QStringLiteral("TIPO_MOVIMENTACAO"));
    rgSaida->SetBounds(10, 390, 180, 50);
    rgTipo = new TDBRadioGroup(this);
    rgTipo->SetName(QStringLiteral("rgTipo"));
    rgTipo->SetCaption(QStringLiteral(" Tipo da Proposta "));
    rgTipo->Items().Add(QStringLiteral("&Oferecida"));
    rgTipo->Items().Add(QStringLiteral("&Recebida"));
    rgTipo->Values = {QStringLiteral("OFERECIDA"), QStringLiteral("RECEBIDA")};
    rgTipo->SetDataSource(dsItem);
    rgTipo->SetDataField(QStringLiteral("TIPO_PROPOSTA"));
    rgTipo->SetBounds(200, 390, 200, 50);
    lblDescricao = label(QStringLiteral("Descrição do Produto*"), 410, 390, 300);
    DBEdit1 = dbedit("DBEdit1", "DESCRICAO", 410, 410, 580);
    DBEdit1->SetCharCase(ecUpperCase);

    label(QStringLiteral("Qtde Vendida*"), 10, 446, 110);
    suiDBEdit3 = dbedit("suiDBEdit3", "QTDE", 10, 464, 100);
    label(QStringLiteral("Vlr. Unitário"), 120, 446, 110);
    suiDBEdit1 = dbedit("suiDBEdit1", "VL_UNIT", 120, 464, 110);
    lblTotalBruto = label(QStringLiteral("Total Bruto"), 240, 446, 110);
    suiDBEdit5 = dbedit("suiDBEdit5", "VL_BRUTO", 240, 464, 110);
    label(QStringLiteral("Desc. (R$)"), 360, 446, 110);
    suiDBEdit2 = dbedit("suiDBEdit2", "VL_DESCONTO", 360, 464, 110);
    label(QStringLiteral("Desc. (%)"), 480, 446, 110);
    suiEdit3 = new TEdit(this);
    suiEdit3->SetName(QStringLiteral("suiEdit3"));
    suiEdit3->SetText(QStringLiteral("0,00"));
    suiEdit3->SetBounds(480, 464, 90, 24);
    lblTotalLiquido = label(QStringLiteral("Total Líquido"), 580, 446, 110);
    suiDBEdit4 = dbedit("suiDBEdit4", "VL_LIQUIDO", 580, 464, 110);
    // Initial state for a user without the price right: unit and gross are closed and the net is
    // typed, with NetExit working back from it. FormShow reverses this for users who have the
    // right.
    suiDBEdit1->SetEnabled(false);
    suiDBEdit5->SetEnabled(false);

    pnlIncluido = new TPanel(this);
    pnlIncluido->SetCaption(QStringLiteral("INCLUÍDO COM SUCESSO"));
    pnlIncluido->SetBounds(10, 500, 400, 36);
    pnlIncluido->SetVisible(false);
    suiButton1 = new TButton(this);
    suiButton1->SetName(QStringLiteral("suiButton1"));
    suiButton1->SetCaption(QStringLiteral("F4 - Fechar"));
    suiButton1->SetBounds(700, 500, 140, 34);
    suiButton2 = new TButton(this);
    suiButton2->SetName(QStringLiteral("suiButton2"));
    suiButton2->SetCaption(QStringLiteral("F5 - Incluir Produto"));
    suiButton2->SetBounds(850, 500, 140, 34);
    Timer1 = new TTimer(this);
    Timer1->SetEnabled(false);
    Timer1->SetInterval(1000);
    Timer2 = new TTimer(this);
    Timer2->SetEnabled(false);
    Timer2->SetInterval(1200);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    // The flag sits on the shared dadosF object and would otherwise stay set after this form is
    // gone.
    OnClose = [](TObject*, TCloseAction&) {
        if (dadosF) dadosF->KeepEnterKey = false;
    };
    // Every move in the list, including one made by a search or by type-ahead, reprices the line
    // being entered.
    qryLocaliza->AfterScroll = [this](TDataSet*) { PegaValorProduto(); };
    suiButton1->OnClick = [this](TObject*) { Close(); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    // The inner block destroys the product dialog before the search runs again, which lets a newly
    // registered product show up in the list.
    suiButton3->OnClick = [this](TObject*) {
        {
            TCadProdutosBasicoF products(nullptr, db_);
            products.ShowModal();
        }
        localiza();
    };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    Timer2->OnTimer = [this](TObject*) {
        Timer2->SetEnabled(false);
        TypeAhead.clear();
    };
    suiEdit1->OnEnter = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = true;
    };
    suiEdit1->OnExit = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = false;
    };
    // The key arrives before the edit's text contains it, so localiza gets it as an argument. In
    // incremental mode each key searches again, otherwise only Enter does. Clearing k keeps Enter
    // from being processed further.
    suiEdit1->OnKeyPress = [this](TObject*, QChar& k) {
        LastKey = k;
        const bool enter = k == QChar(13);
        if (chkIncremental->Checked()) {
            localiza(k);
            if (enter) {
                if (rbContenha->Checked() || rbIniciaCom->Checked()) suiDBGrid1->SetFocus();
                k = QChar();
            }
        } else if (enter) {
            k = QChar();
            localiza(QChar(13));
        }
    };
    suiEdit1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_ESCAPE) return;
        k = 0;
        suiDBEdit11->SetFocus();
    };
    // Enter includes the product only when the option is on and the list has a row; otherwise it
    // moves on to the fields below. Cursor keys drop the type-ahead text, because the user has
    // left the row it led to.
    suiDBGrid1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            if (chkEnterIncluir->Checked() && qryLocaliza->Active() && !qryLocaliza->IsEmpty())
                suiButton2Click(nullptr);
            else rgSaida->SetFocus();
        } else if (k == VK_UP || k == VK_DOWN || k == VK_LEFT || k == VK_RIGHT) {
            TypeAhead.clear();
        } else if (k == VK_ESCAPE) {
            k = 0;
            suiEdit1->SetFocus();
        }
    };
    suiDBGrid1->OnKeyPress = [this](TObject*, QChar& k) { GridKeyPress(k); };
    suiDBGrid1->OnDblClick = [this](TObject*) { suiButton2Click(nullptr); };
    suiDBGrid1->OnEnter = [this](TObject*) { GridEnter(); };
    suiDBGrid1->OnCellClick = [this](TColumn*) { TypeAhead.clear(); };
    suiDBGrid1->OnTitleClick = [this](TColumn* column) {
        if (!qryLocaliza->Active()) return;
        for (int i = 0; i < suiDBGrid1->ColumnCount(); ++i) suiDBGrid1->Columns(i)->SetTitleColor(TColor(13798993));
        column->SetTitleColor(TColor(8868643));
        if (!suiDBGrid1->ColumnByField(column->FieldName())) return;
        SortField = column->FieldName();
        // Replaces only the sort line, so the filter of the last search stays in force.
        qryLocaliza->SQL.SetLine(qryLocaliza->SQL.Count() - 1, QStringLiteral("ORDER BY ") + SortField);
        qryLocaliza->Close();
        qryLocaliza->Open();
    };
    for (TCheckBox* c : {chkIncremental})
        c->OnClick = [this](TObject*) {
            // FormShow ticks these controls while loading. Without this test its own SetChecked
            // calls would save half-loaded options and move the focus.
            if (loadingOptions_) return;
            SaveOptions();
            suiEdit1->SetFocus();
        };
    for (TRadioButton* r : {rbIniciaCom, rbContenha})
        r->OnClick = [this](TObject*) {
            if (loadingOptions_) return;
            SaveOptions();
            suiEdit1->SetFocus();
        };
    chkEnterIncluir->OnClick = [this](TObject*) {
        if (!loadingOptions_) SaveOptions();
    };
    DBEdit1->OnChange = [this](TObject*) {
        // PegaValorProduto also writes the description; pricing_ keeps that write from turning a
        // product line into a service.
        if (pricing_ || quote_.Lines->State() == dsBrowse) return;
        // Typed by the user: a service line, whose amounts the user types too.
        if (!DBEdit1->hasFocus()) return;
        TField* kind = quote_.Lines->FieldByName(QStringLiteral("TIPO_MOVIMENTACAO"));
        if (kind->AsString() == QStringLiteral("SERVIÇO")) return;
        // Puts the typed text into the line before its kind changes, so the record already holds
        // the description that made it a service.
        DBEdit1->UpdateRecord();
        kind->SetAsString(QStringLiteral("SERVIÇO"));
        RelabelKind();
    };
    rgTipo->OnChange = [this](TObject*) {
        // Clears the description only when the user switches the type on a line still being
        // inserted; a line opened for editing keeps its text.
        if (pricing_ || quote_.Lines->State() != dsInsert || !rgTipo->hasFocus()) return;
        quote_.Lines->FieldByName(QStringLiteral("DESCRICAO"))->Clear();
    };
    dsItem->OnDataChange = [this](TDataSource*, TField* field) {
        // A null field means the whole record changed, for example after a move to another line,
        // so the captions are refreshed then too.
        if (!field || field->FieldName() == QLatin1String("TIPO_MOVIMENTACAO")) RelabelKind();
    };
    rgSaida->OnChange = [this](TObject*) { RelabelKind(); };
    for (TDBEdit* e : {DBEdit1, suiDBEdit3})
        e->OnEnter = [](TObject*) {
            if (dadosF) dadosF->KeepEnterKey = false;
        };
    // Takes the unit price from the line on entry, because QuantityExit multiplies UnitPrice and
    // not the field. Assigning this handler replaces the one from the loop above, hence the
    // repeated flag reset.
    suiDBEdit3->OnEnter = [this](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = false;
        UnitPrice = rtl::Currency(Line("VL_UNIT"));
    };
    suiDBEdit3->OnExit = [this](TObject*) { QuantityExit(); };
    suiDBEdit4->OnExit = [this](TObject*) { NetExit(); };
    // Keeps the unit price text so that PriceExit can tell whether the unit price itself was
    // retyped or only the gross or the discount.
    for (TDBEdit* e : {suiDBEdit1, suiDBEdit2}) e->OnEnter = [this](TObject*) { rememberedUnit_ = suiDBEdit1->Text(); };
    for (TDBEdit* e : {suiDBEdit1, suiDBEdit5, suiDBEdit2}) e->OnExit = [this](TObject*) { PriceExit(); };
    // Lets through digits, Backspace and a single comma: after "5,0" a second comma is swallowed.
    suiEdit3->OnKeyPress = [this](TObject*, QChar& k) {
        if (k.isDigit() || k == QChar(8)) return;
        if (k == QLatin1Char(',') && !suiEdit3->Text().contains(QLatin1Char(','))) return;
        k = QChar();
    };
    // The limit is checked at every change of the text, but the percentage is applied to the
    // amounts only on exit.
    suiEdit3->OnChange = [this](TObject*) { PercentChange(); };
    suiEdit3->OnEnter = [this](TObject*) { percentOnEnter_ = suiEdit3->Text(); };
    suiEdit3->OnExit = [this](TObject*) { PercentExit(); };
    suiDBEdit11->OnExit = [this](TObject*) { DateExit(); };
    SetClientSize(1000, 546);
    DoCreate();
}

// The handlers are detached first, so nothing triggered during teardown runs PegaValorProduto or
// RelabelKind on a form that is half destroyed. The data sources go before the query. The quote's
// own datasets are not deleted here.
TCadOrcamentoItemF::~TCadOrcamentoItemF()
{
    qryLocaliza->AfterScroll = nullptr;
    dsItem->OnDataChange = nullptr;
    delete dsItem;
    delete dsLocaliza;
    delete qryLocaliza;
}

bool TCadOrcamentoItemF::PriceRight() const { return PgtoSession::UserHas("ALTERAR_VL_PRODUTO"); }

double TCadOrcamentoItemF::Line(const char* field) const
{
    return quote_.Lines->FieldByName(QLatin1String(field))->AsFloat();
}

void TCadOrcamentoItemF::SetLine(const char* field, double value)
{
    quote_.Lines->FieldByName(QLatin1String(field))->SetAsFloat(value);
}

// For amounts already held as Currency, which are stored without a detour through double. Plain
// literals such as 0 and 1 go to the double overload.
void TCadOrcamentoItemF::SetLine(const char* field, rtl::Currency value)
{
    quote_.Lines->FieldByName(QLatin1String(field))->SetAsCurrency(value);
}

// Reads the edit's text and not the QTDE field, so a quantity typed but not yet written to the
// line already counts.
double TCadOrcamentoItemF::Qty() const { return O::QuantityOf(suiDBEdit3->Text()); }

// Leaves the dataset in insert state with quantity 1 and zero amounts, so later sums do not start
// from nulls. UnitPrice is left alone, and suiButton2Click uses it for the following line.
void TCadOrcamentoItemF::NewLine()
{
    quote_.Lines->Append();
    SetLine("QTDE", 1);
    for (const char* f : {"VL_UNIT", "VL_DESCONTO", "VL_BRUTO", "VL_LIQUIDO"}) SetLine(f, 0);
}

void TCadOrcamentoItemF::FormShow(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = true;
    SetWindowState(wsMaximized);
    // Opens the line before anything else here writes to it; the zeroing for the price right below
    // needs a line in insert state.
    NewLine();
    loadingOptions_ = true;
    TQuery options(db_);
    options.SQL.Add(QStringLiteral(
        "select first 1 enter_incluir, vendaitem_iniciarcom, vendaitem_contenha, vendaitem_incremental"));
    options.SQL.Add(QStringLiteral("from configuracoes"));
    options.Open();
    if (!options.IsEmpty()) {
        const QString enter = options.Fields(0)->AsString().trimmed();
        // An empty setting counts as "S" here, while an empty incremental setting turns that
        // option off.
        chkEnterIncluir->SetChecked(enter.isEmpty() || enter == QLatin1String("S"));
        if (options.Fields(1)->AsString() == QLatin1String("S")) rbIniciaCom->SetChecked(true);
        // Checked after rbIniciaCom, so if both columns hold "S" the "contains" search wins.
        if (options.Fields(2)->AsString() == QLatin1String("S")) rbContenha->SetChecked(true);
        chkIncremental->SetChecked(options.Fields(3)->AsString() == QLatin1String("S"));
    }
    loadingOptions_ = false;
    SortField = QStringLiteral("NOME_PRODUTO");
    suiEdit1->SetFocus();
    // With the price right the user types unit and gross, and the net becomes the derived amount;
    // its field is closed and its label turns blue.
    if (PriceRight()) {
        for (const char* f : {"VL_BRUTO", "VL_LIQUIDO", "VL_DESCONTO"}) SetLine(f, 0);
        UnitPrice = rtl::Currency();
        suiDBEdit1->SetEnabled(true);
        suiDBEdit5->SetEnabled(true);
        lblTotalBruto->Font().SetColor(clWindowText);
        suiDBEdit4->SetEnabled(false);
        lblTotalLiquido->Font().SetColor(clBlue);
    }
}

// The options belong to the database, not to the user. The statement has no WHERE, so every row of
// CONFIGURACOES gets the same values and FormShow's "first 1" finds them whichever row it reads.
void TCadOrcamentoItemF::SaveOptions()
{
    auto yes = [](bool on) { return on ? QStringLiteral("S") : QStringLiteral("N"); };
    db_->ExecSQL(
        QStringLiteral("UPDATE CONFIGURACOES SET ENTER_INCLUIR = ?, VENDAITEM_INICIARCOM = ?, VENDAITEM_CONTENHA = ?, "
                       "VENDAITEM_INCREMENTAL = ?"),
        {yes(chkEnterIncluir->Checked()), yes(rbIniciaCom->Checked()), yes(rbContenha->Checked()),
         yes(chkIncremental->Checked())});
}

void TCadOrcamentoItemF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_F2) {
        Key = 0;
        suiEdit1->SetFocus();
    } else if (Key == VK_F4) {
        Key = 0;
        Close();
    } else if (Key == VK_F5) {
        Key = 0;
        // The button is disabled while an include is running, so this test keeps a second F5 from
        // starting another one in the middle of it.
        if (suiButton2->Enabled()) suiButton2Click(nullptr);
    }
}

// Rebuilds and opens the product search from the text, the radio buttons and the key just pressed.
// It then puts the cursor on a scanned product and prices the line from the current row. Called
// without a key, it searches for the text as it stands.
void TCadOrcamentoItemF::localiza(QChar typed)
{
    const QString text = suiEdit1->Text();
    // The columns go through soundexptbr in the SQL and the text through PhoneticKey here, so the
    // two codings have to agree for a LIKE to match.
    const QString key = FuncoesU::PhoneticKey(text);
    qryLocaliza->Close();
    TSQLStrings& sql = qryLocaliza->SQL;
    sql.Clear();
    sql.Add(QStringLiteral("select cod_produto,cod_barras,nome_produto,"));
    sql.Add(QStringLiteral("nome_vulgar,fabricante,qt_estoque,"));
    sql.Add(QStringLiteral("custo,grupo,medida,unidade,vl_venda,VALOR_FIXO,pc_lucro"));
    sql.Add(QStringLiteral("from produtos,grupo"));
    sql.Add(QStringLiteral("where produtos.codigo_grupo = grupo.codigo_grupo"));
    bool nameFilter = true;
    QString pattern;
    if (rbContenha->Checked()) {
        pattern = QStringLiteral("%") + key + QStringLiteral("%");
        QString group =
            QStringLiteral("and (soundexptbr(nome_produto) LIKE :pChave or soundexptbr(fabricante) LIKE :pChave "
                           "or soundexptbr(nome_vulgar) LIKE :pChave or soundexptbr(grupo.grupo) LIKE :pChave");
        // Barcodes are compared whole, once as typed and once with digits only: "789-12" is looked
        // up as "789-12" and as "78912". Each branch also closes the bracket opened above, so that
        // the OR terms stay apart from the join and status conditions. The two extra parameters
        // exist only when there are digits, and are bound only then.
        const QString digits = FuncoesU::OnlyDigits(text);
        if (!digits.isEmpty()) group += QStringLiteral(" or cod_barras = :pBarras or cod_barras = :pDigitos)");
        else group += QStringLiteral(" or soundexptbr(cod_barras) LIKE :pChave)");
        sql.Add(group);
        // Active products only, with or without stock: the scanner option decides the include, not the list.
        sql.Add(QStringLiteral("and produtos.status='ATIVO'"));
        qryLocaliza->ParamByName(QStringLiteral("pChave")).SetAsString(pattern);
        if (!digits.isEmpty()) {
            qryLocaliza->ParamByName(QStringLiteral("pBarras")).SetAsString(text.toUpper());
            qryLocaliza->ParamByName(QStringLiteral("pDigitos")).SetAsString(digits);
        }
    } else {
        if (!chkIncremental->Checked()) {
            pattern = key + QStringLiteral("%");
        } else if (typed == QChar(8)) {
            // Backspace has not yet changed the text, so its last character is dropped here: with
            // "CANO" in the edit the search uses "CAN".
            pattern = FuncoesU::PhoneticKey(text.left(text.size() - 1)) + QStringLiteral("%");
        } else if (!typed.isNull() && typed.isPrint()) {
            // The new character is not yet in the text and is added to the key: "CAN" plus "o"
            // gives the pattern "CANO%".
            pattern = (key + typed).toUpper() + QStringLiteral("%");
        } else if (!text.isEmpty()) {
            pattern = key + QStringLiteral("%");
        } else {
            // No text and no printable key: the list shows all active products.
            nameFilter = false;
        }
        if (nameFilter) {
            sql.Add(QStringLiteral("and soundexptbr(nome_produto) like :pChave"));
            qryLocaliza->ParamByName(QStringLiteral("pChave")).SetAsString(pattern);
        }
        // Active products only, as every other search.
        sql.Add(QStringLiteral("and produtos.status='ATIVO'"));
    }
    // The sort column is one of the grid's own fields.
    const QString sort = suiDBGrid1->ColumnByField(SortField) ? SortField : QStringLiteral("NOME_PRODUTO");
    // Has to remain the last line of the SQL, because a click on a column title overwrites the
    // last line with the new order.
    sql.Add(QStringLiteral("ORDER BY ") + sort);
    if (dadosF) dadosF->KeepEnterKey = false;
    qryLocaliza->Open();
    lblEncontrados->SetCaption(QStringLiteral("Produtos encontrados: ") +
                               rtl::FormatFloat(QStringLiteral("000000000"), qryLocaliza->RecordCount()));
    // A scanned barcode: its product is the current row of the list.
    if (FuncoesU::OnlyDigits(text).size() >= 4) {
        // From four digits on, the text is also tried as a barcode; "789" is not. If the product
        // is found but not in the list, Locate leaves the cursor where it was.
        const ProductByCode::TMatch scanned = ProductByCode::Find(*db_, text.toUpper(), ProductByCode::TMode::Barcode);
        if (scanned.Found()) qryLocaliza->Locate(QStringLiteral("COD_PRODUTO"), scanned.Product);
    }
    // Called once more after Locate, so the line takes its price from the row the cursor finally
    // rests on.
    PegaValorProduto();
    if (!chkIncremental->Checked()) {
        // Incremental search keeps the focus in the edit so typing can go on. Otherwise the focus
        // moves to the grid, where GridEnter may include a scanned product at once.
        if (rbContenha->Checked() || typed == QChar(13)) suiDBGrid1->SetFocus();
    }
}

// Copies the current product into the line and works out its price. It does nothing without a
// product row, or when the line is neither being inserted nor edited, since the list can also
// scroll then.
void TCadOrcamentoItemF::PegaValorProduto()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    TDataSet* line = quote_.Lines;
    if (line->State() != dsInsert && line->State() != dsEdit) return;
    // Stays set until the last line of the method, so no early return may be added in between, or
    // later typing would be ignored.
    pricing_ = true;
    auto p = [this](const char* f) { return qryLocaliza->FieldByName(QLatin1String(f)); };
    line->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(p("NOME_PRODUTO")->AsString());
    line->FieldByName(QStringLiteral("TIPO_MOVIMENTACAO"))->SetAsString(QStringLiteral("PRODUTO"));
    RelabelKind();
    O::TProduct product{p("VALOR_FIXO")->AsString(), p("CUSTO")->AsFloat(), p("PC_LUCRO")->AsFloat(),
                        p("VL_VENDA")->AsFloat()};
    O::TBands bands;
    if (product.FixedPrice == QLatin1String("N")) {
        // Any tells "no bands exist" apart from "no band fits this cost". In the second case
        // Markup keeps the initial value from TBands, and UnitPriceOf receives both.
        bands.Any = db_->QueryValue(QStringLiteral("Select count(*) from grupocusto")).toInt() > 0;
        if (bands.Any) {
            TQuery band(db_);
            band.SQL.Add(QStringLiteral("Select * from grupocusto"));
            band.SQL.Add(QStringLiteral("where :pCusto  <= grupocusto.TETO"));
            // The ascending order makes the first row the lowest ceiling that covers the cost.
            // With ceilings 10, 50 and 100, a cost of 30 takes the markup of 50 and a cost of
            // exactly 10 that of 10; a cost of 120 finds no row.
            band.SQL.Add(QStringLiteral("order by grupocusto.teto"));
            band.ParamByName(QStringLiteral("pCusto")).SetAsFloat(product.Cost);
            band.Open();
            if (!band.IsEmpty()) bands.Markup = band.FieldByName(QStringLiteral("PC_LUCRO"))->AsFloat();
        }
    }
    UnitPrice = O::UnitPriceOf(product, bands);
    // A discount given on the previously selected product does not carry over to this one.
    SetLine("VL_DESCONTO", 0);
    suiEdit3->SetText(QStringLiteral("0,00"));
    const QString qtyText = suiDBEdit3->Text().trimmed();
    // Without a quantity the amounts are zero, but UnitPrice already holds the product's price.
    if (qtyText.isEmpty() || qtyText == QLatin1String("0")) {
        GrossAmount = rtl::Currency();
        for (const char* f : {"VL_LIQUIDO", "VL_UNIT", "VL_BRUTO"}) SetLine(f, 0);
    } else {
        O::TAmounts a;
        a.Qty = Qty();
        // Quantity 3 at 2.50 gives a gross of 7.50, from which FromGrossAmount fills in the other
        // amounts.
        GrossAmount = rtl::Currency(a.Qty * UnitPrice.ToDouble());
        O::FromGrossAmount(a, GrossAmount);
        SetLine("VL_LIQUIDO", a.Net);
        SetLine("VL_UNIT", a.Unit);
        SetLine("VL_BRUTO", a.Gross);
    }
    pricing_ = false;
}

// Reprices the line for a new quantity, keeping the discount as an amount and not as a percentage.
// At a unit price of 2.50, going from 1 to 4 makes the gross 10.00.
void TCadOrcamentoItemF::QuantityExit()
{
    TDataSet* line = quote_.Lines;
    if (line->State() == dsBrowse) return;
    suiDBEdit3->UpdateRecord();
    O::TAmounts a;
    a.Qty = Qty();
    // Writes back the quantity as parsed, so the stored value is the one the amounts are based on.
    SetLine("QTDE", a.Qty);
    // Quantity and discount have to be in place before FromGrossAmount is called, since it works
    // on the same struct.
    a.Discount = Line("VL_DESCONTO");
    GrossAmount = rtl::Currency(a.Qty * UnitPrice.ToDouble());
    O::FromGrossAmount(a, GrossAmount);
    SetLine("VL_LIQUIDO", a.Net);
    SetLine("VL_UNIT", a.Unit);
    SetLine("VL_BRUTO", a.Gross);
}

// The reverse of QuantityExit: the net is given, and unit and gross are derived from it together
// with the discount. The net itself is not written back.
void TCadOrcamentoItemF::NetExit()
{
    if (quote_.Lines->State() == dsBrowse) return;
    suiDBEdit4->UpdateRecord();
    O::TAmounts a;
    a.Qty = Qty();
    a.Net = Line("VL_LIQUIDO");
    a.Discount = Line("VL_DESCONTO");
    O::FromNet(a);
    SetLine("VL_UNIT", a.Unit);
    SetLine("VL_BRUTO", a.Gross);
}

// Shared exit handler of unit price, gross and discount. It first settles which amount leads, then
// derives the percentage and the net from the resulting gross.
void TCadOrcamentoItemF::PriceExit()
{
    if (quote_.Lines->State() == dsBrowse) return;
    for (TDBEdit* e : {suiDBEdit1, suiDBEdit5, suiDBEdit2}) e->UpdateRecord();
    const double d = Line("VL_DESCONTO");
    // A discount above the gross is set to zero and the user is sent back to it. A discount equal
    // to the gross is accepted.
    if (Line("VL_BRUTO") < d) {
        MessageDlg(QStringLiteral("O desconto não pode ser maior do que o total bruto!"), mtInformation, {mbOK},
                   kInfoCaption);
        SetLine("VL_DESCONTO", 0);
        suiDBEdit2->SetFocus();
        return;
    }
    if (suiEdit3->Text().trimmed().isEmpty()) suiEdit3->SetText(QStringLiteral("0,00"));
    const double q = Qty();
    // The unit price was not retyped, so the gross leads and the unit follows, rounded to cents.
    // Gross 10.00, quantity 3 and no discount give a unit of 3.33, so the gross becomes 9.99 and
    // the net below follows it to 9.99.
    if (suiDBEdit1->Text() == rememberedUnit_) {
        SetLine("VL_DESCONTO", rtl::RoundCents(d));
        SetLine("VL_LIQUIDO", rtl::RoundCents(Line("VL_BRUTO") - Line("VL_DESCONTO")));
        SetLine("VL_UNIT", rtl::RoundCents((Line("VL_LIQUIDO") + Line("VL_DESCONTO")) / q));
        SetLine("VL_BRUTO", Line("VL_UNIT") * q);
    } else {
        // The unit price was retyped and leads: 2.50 with quantity 4 makes the gross 10.00,
        // whatever it was before.
        SetLine("VL_UNIT", rtl::RoundCents(Line("VL_UNIT")));
        SetLine("VL_DESCONTO", rtl::RoundCents(d));
        SetLine("VL_BRUTO", Line("VL_UNIT") * q);
    }
    if (Line("VL_BRUTO") > 0) {
        // A discount of 1.00 on 10.00 shows as 10 percent. Changing the text runs PercentChange,
        // so the maximum also applies to discounts typed as an amount. It may reset VL_DESCONTO to
        // zero, which is why the net is computed after this line.
        suiEdit3->SetText(ItemMoney(Line("VL_DESCONTO") * 100.0 / Line("VL_BRUTO")));
        GrossAmount = rtl::Currency(Line("VL_BRUTO"));
        SetLine("VL_LIQUIDO", rtl::RoundCents(Line("VL_BRUTO") - Line("VL_DESCONTO")));
    } else {
        suiEdit3->SetText(QStringLiteral("0,00"));
    }
    // Leaving another price field without a new unit price then counts as unchanged.
    rememberedUnit_ = suiDBEdit1->Text();
}

void TCadOrcamentoItemF::PercentChange()
{
    double p = 0;
    // Text that is not a number leaves p at 0 and passes, so an edit emptied while typing raises
    // no message.
    rtl::TryStrToFloat(suiEdit3->Text(), p);
    const double maximum = dadosF ? dadosF->MaxDiscount.ToDouble() : 0;
    // A maximum of 0 refuses every positive percentage; without dadosF no limit is applied.
    if (p <= maximum || !dadosF) return;
    MessageDlg(QStringLiteral("O desconto máximo é de ") + rtl::FloatToStr(maximum) + QStringLiteral("% !"),
               mtInformation, {mbOK}, kInfoCaption);
    if (quote_.Lines->State() != dsBrowse) SetLine("VL_DESCONTO", 0);
    // This runs the handler again with 0, which a maximum of zero or more lets through, so the
    // message is not repeated.
    suiEdit3->SetText(QStringLiteral("0,00"));
    suiDBEdit2->SetFocus();
}

void TCadOrcamentoItemF::PercentExit()
{
    if (suiEdit3->Text().trimmed().isEmpty()) suiEdit3->SetText(QStringLiteral("0,00"));
    // Just passing through the field changes nothing. Recomputing from an unchanged, rounded
    // percentage could shift the amounts.
    if (suiEdit3->Text() == percentOnEnter_ || quote_.Lines->State() == dsBrowse) return;
    double p = 0;
    rtl::TryStrToFloat(suiEdit3->Text(), p);
    O::TAmounts a;
    a.Qty = Qty();
    a.Gross = Line("VL_BRUTO");
    // Works from GrossAmount, the gross last settled by the other handlers, changes the struct in
    // place and returns the percentage text to show.
    const QString text = O::FromPercentage(a, GrossAmount, p);
    SetLine("VL_DESCONTO", a.Discount);
    SetLine("VL_LIQUIDO", a.Net);
    SetLine("VL_UNIT", a.Unit);
    SetLine("VL_BRUTO", a.Gross);
    suiEdit3->SetText(text);
    // Remembers the text set here, so it is not taken for a new entry on the next exit.
    percentOnEnter_ = text;
}

// Clears a proposal date earlier than the quote's and returns to the field. If either date is
// missing there is nothing to compare.
void TCadOrcamentoItemF::DateExit()
{
    TDataSet* line = quote_.Lines;
    if (line->State() == dsBrowse) return;
    suiDBEdit11->UpdateRecord();
    TField* date = line->FieldByName(QStringLiteral("DATA_PROPOSTA"));
    TField* quoteDate = quote_.Quote->FieldByName(QStringLiteral("DATA_ORCAMENTO"));
    if (date->IsNull() || quoteDate->IsNull()) return;
    // Only the days count: a quote dated 15:00 accepts a proposal of the same day stored as
    // midnight.
    if (rtl::DateOf(quoteDate->AsDateTime()) > rtl::DateOf(date->AsDateTime())) {
        MessageDlg(QStringLiteral("A data da proposta deve ser maior do que ") +
                       rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), quoteDate->AsDateTime()),
                   mtInformation, {mbOK}, kInfoCaption);
        date->Clear();
        suiDBEdit11->SetFocus();
    }
}

void TCadOrcamentoItemF::GridKeyPress(QChar& Key)
{
    if (Key == QChar(8)) {
        // On an empty text chop does nothing, so extra Backspaces do no harm.
        TypeAhead.chop(1);
    } else if (Key.isPrint()) {
        TypeAhead += Key;
    } else {
        return;
    }
    // Switching the timer off and on restarts its full 1200 ms, so the text is dropped only after
    // a pause in typing.
    Timer2->SetEnabled(false);
    Timer2->SetEnabled(true);
    if (!qryLocaliza->Active() || TypeAhead.isEmpty()) return;
    // Searches the column the list is sorted by, matching the start of the value without regard to
    // case: "p", "a", "r" goes to a row beginning with "PAR". The move also reprices the line.
    qryLocaliza->Locate(SortField, TypeAhead, TLocateOptions{loCaseInsensitive, loPartialKey});
}

void TCadOrcamentoItemF::GridEnter()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    const QString text = suiEdit1->Text().trimmed();
    // Only a text equal to the current row's whole barcode counts as a scan. After a search by
    // name the user just lands in the grid to choose a row.
    if (text.isEmpty() || text.toUpper() != qryLocaliza->FieldByName(QStringLiteral("COD_BARRAS"))->AsString()) return;
    // A scanned barcode.
    if (chkLeitor->Checked()) suiButton2Click(nullptr);
    else suiDBEdit3->SetFocus();
}

// Checks the line, completes it, posts it and opens the next one. The button is disabled
// throughout, so each way out has to enable it again.
void TCadOrcamentoItemF::suiButton2Click(TObject*)
{
    TDataSet* line = quote_.Lines;
    // The line may already have been posted or cancelled; the steps below need one that can be
    // written to.
    if (line->State() == dsBrowse) NewLine();
    suiButton2->SetEnabled(false);
    // F5 does not move the focus, so the field being typed in may not have passed its text to the
    // line yet.
    for (TDBEdit* e : {DBEdit1, suiDBEdit3, suiDBEdit1, suiDBEdit5, suiDBEdit2, suiDBEdit4, suiDBEdit11})
        e->UpdateRecord();
    // Only a negative net is refused; an item for zero is allowed.
    if (Line("VL_LIQUIDO") < 0) {
        MessageDlg(QStringLiteral("O valor não pode ser negativo!"), mtInformation, {mbOK}, kInfoCaption);
        if (suiDBEdit5->Enabled()) suiDBEdit5->SetFocus();
        suiButton2->SetEnabled(true);
        return;
    }
    if (line->FieldByName(QStringLiteral("DESCRICAO"))->AsString().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Favor Informar a Descrição!"), mtInformation, {mbOK}, kInfoCaption);
        DBEdit1->SetFocus();
        suiButton2->SetEnabled(true);
        return;
    }
    pnlIncluido->SetCaption(QStringLiteral("INCLUINDO..."));
    pnlIncluido->SetColor(clYellow);
    pnlIncluido->SetVisible(true);
    // The counter itself goes up only after Post, so a line that fails to post does not use up a
    // number.
    line->FieldByName(QStringLiteral("COD_ORCAMENTO_ITEM"))->SetAsInteger(*quote_.LastItemNumber + 1);
    const double q = Qty();
    // Unit and gross are brought back in line with net and discount: net 9.00 plus discount 1.00
    // over quantity 4 gives a unit of 2.50 and a gross of 10.00.
    SetLine("VL_UNIT", rtl::RoundCents((Line("VL_LIQUIDO") + Line("VL_DESCONTO")) / q));
    SetLine("VL_BRUTO", rtl::RoundCents(Line("VL_UNIT") * q));
    // Only a product line takes the code of the list's current row; a service has no link to
    // whatever product happens to be selected.
    if (line->FieldByName(QStringLiteral("TIPO_MOVIMENTACAO"))->AsString() == QLatin1String("PRODUTO") &&
        qryLocaliza->Active() && !qryLocaliza->IsEmpty())
        line->FieldByName(QStringLiteral("COD_PRODUTO"))
            ->SetAsInteger(qryLocaliza->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger());
    // A received proposal starts out waiting for an answer; for an offered one the status is not
    // set here.
    if (line->FieldByName(QStringLiteral("TIPO_PROPOSTA"))->AsString() == QLatin1String("RECEBIDA"))
        line->FieldByName(QStringLiteral("STATUS_PROPOSTA_RECEBIDA"))->SetAsString(QStringLiteral("AGUARDANDO"));
    line->Post();
    pnlIncluido->SetCaption(QStringLiteral("INCLUÍDO COM SUCESSO"));
    pnlIncluido->SetColor(TColor(10223515));
    // Normally the message stays for a second; in a quick sale the form closes through the same
    // timer, so the wait is cut to 100 ms.
    Timer1->SetInterval(QuickSaleActive() ? 100 : 1000);
    Timer1->SetEnabled(true);
    // Done between Post and NewLine: the exit handler of the field being left finds the dataset in
    // browse state and returns, and so cannot write into the fresh line.
    suiEdit1->SetFocus();
    pricing_ = true;
    NewLine();
    // The new line has quantity 1, so its gross equals the last unit price. The net is proposed
    // from it, while unit and gross stay at zero until a product is chosen or an amount is
    // settled.
    GrossAmount = rtl::Currency(UnitPrice.ToDouble());
    SetLine("VL_LIQUIDO", rtl::RoundCents(GrossAmount.ToDouble()));
    pricing_ = false;
    *quote_.LastItemNumber += 1;
    suiEdit3->SetText(QStringLiteral("0,00"));
    suiButton2->SetEnabled(true);
}

void TCadOrcamentoItemF::Timer1Timer(TObject*)
{
    Timer1->SetEnabled(false);
    pnlIncluido->SetVisible(false);
    if (QuickSaleActive() && !QuickSaleDone()) {
        // Set before Close, so a later tick cannot close the form a second time.
        QuickSaleDone() = true;
        Close();
    }
}

// Adapts the description label and the include button to the kind of line; it changes no data.
void TCadOrcamentoItemF::RelabelKind()
{
    TDataSet* line = quote_.Lines;
    // An empty dataset has no record to read the kind from, unless its first line is just being
    // inserted.
    if (!line->Active() || (line->IsEmpty() && line->State() != dsInsert)) return;
    // Any other value, an empty one included, is labelled as a product.
    const bool service =
        line->FieldByName(QStringLiteral("TIPO_MOVIMENTACAO"))->AsString() == QStringLiteral("SERVIÇO");
    lblDescricao->SetCaption(service ? QStringLiteral("Descrição do Serviço*")
                                     : QStringLiteral("Descrição do Produto*"));
    suiButton2->SetCaption(service ? QStringLiteral("F5 - Incluir Serviço") : QStringLiteral("F5 - Incluir Produto"));
}
