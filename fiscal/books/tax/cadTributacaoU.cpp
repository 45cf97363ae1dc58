/*
 * Runs the form that keeps a company's PIS and COFINS settings per NCM. Moving to another company
 * or changing the product group reruns VerificaNCM, which refreshes the counters and reopens the
 * NCM list. Scrolling that list loads the products, the group headings and the editors, and
 * records the row's values in Stored and HasStored, against which every later edit is compared.
 * Saving and removing act on the chosen NCMs through cadTributacaoRules and then reload the list.
 * The menus export workbooks or read one back, and what is read goes to the analysis form. No
 * query is opened before the first show.
 */
#include "fiscal/books/tax/cadTributacaoU.h"

#include "catalog/ConsultaPrecoU.h"
#include "catalog/cadProdutosBasicoU.h"
#include "catalog/cadTabelaImpostosU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/SplashU.h"
#include "core/controls/TFlatEditUnit.h"
#include "fiscal/books/tax/cadAnaliseNCMFU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"

#include <QCursor>

namespace R = cadTributacaoRules;

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO");
// TColor keeps red in the lowest byte, the reverse of the usual RGB notation: 13798993 is hex
// D28E51, so red is 51 (81), green 8E (142) and blue D2 (210).
const TColor kTitle = TColor(13798993);       // RGB 81,142,210
const TColor kSortTitle = TColor(8868643);    // RGB 35,83,135
const TColor kConfigured = TColor(16749092);  // RGB 36,146,255
const TColor kUnconfigured = TColor(4210943); // RGB 255,64,64
const QString kMoney = QStringLiteral("###,###,##0.00");

void Inform(const QString& text) { MessageDlg(text, mtWarning, {mbOK}, kAtencao); }

// Gives an empty string for a null, closed or empty dataset, for an unknown field and for NULL, so
// callers can test isEmpty() alone without checking the dataset first.
QString Text(TDataSet* ds, const char* field)
{
    TField* f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(QLatin1String(field)) : nullptr;
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Keeps NULL apart from zero: a missing field or a NULL becomes an invalid QVariant, while a
// stored 0 stays 0. UpdateButtons and the parametrisation sheet's rows rely on that difference.
QVariant Value(TField* f) { return !f || f->IsNull() ? QVariant() : f->Value(); }

// Fills the combo in the order of CstItems(), because qryNCMAfterScroll selects by the index that
// CstIndex returns. The drop-down list style allows no free text, so Text() is one of those items.
TComboBox* CstCombo(QWidget* parent, const char* name, vcl::TBounds b)
{
    auto* c = new TComboBox(parent);
    c->SetName(QLatin1String(name));
    c->SetStyle(csDropDownList);
    c->SetBounds(b.left, b.top, b.width, b.height);
    for (const QString& item : R::CstItems()) c->Items().Add(item);
    c->SetItemIndex(0);
    return c;
}

// Makes a money editor that starts at zero. Its value is read back through RateOf, which also
// accepts an emptied editor.
TFlatEdit* Rate(QWidget* parent, const char* name, vcl::TBounds b)
{
    auto* e = vcl::Make<TFlatEdit>(parent, QLatin1String(name), b);
    e->SetMirav_Tipo(Tmiravtipo::Moeda);
    e->SetText(QStringLiteral("0,00"));
    return e;
}

// The rate an editor holds; an empty text counts as 0.
double RateOf(TFlatEdit* e) { return e->Text().trimmed().isEmpty() ? 0.0 : e->Mirav_Value(); }

} // namespace

// Builds the controls and connects the handlers without opening a query; the data starts in
// FormShow. When db is null the connection comes from dadosF, which must exist by then.
TcadTributacaoF::TcadTributacaoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadTributacaoF"));
    SetCaption(QStringLiteral("Tributação"));
    SetClientSize(1100, 680);
    SetPosition(poScreenCenter);

    // ---- Companies and the product-group filter -----------------------------------------------
    qryEmpresa = new TQuery(db_);
    qryEmpresa->SQL.Add(
        QStringLiteral("SELECT COD_EMPRESA, RAZAO_SOCIAL, FANTASIA, CNPJ, CRT FROM EMPRESA ORDER BY COD_EMPRESA"));
    dsEmpresa = new TDataSource(qryEmpresa);
    suiDBGrid3 = vcl::Make<TDBGrid>(this, QStringLiteral("suiDBGrid3"), {8, 8, 540, 120});
    suiDBGrid3->SetDataSource(dsEmpresa);
    suiDBGrid3->SetOptions(dgTitles | dgIndicator | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
    suiDBGrid3->SetReadOnly(true);
    suiDBGrid3->AddColumn(QStringLiteral("COD_EMPRESA"), QStringLiteral("Código"), 60);
    suiDBGrid3->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 300);
    suiDBGrid3->AddColumn(QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 140);

    suiRadioGroup1 = vcl::Make<TRadioGroup>(this, QStringLiteral("suiRadioGroup1"), {556, 8, 190, 72});
    suiRadioGroup1->SetCaption(QStringLiteral(" Grupo de Produtos "));
    suiRadioGroup1->Items().Add(QStringLiteral("Produtos p/ Revenda"));
    suiRadioGroup1->Items().Add(QStringLiteral("Outros produtos"));
    suiRadioGroup1->SetItemIndex(0);
    // Connected after the first item is selected, so that selection does not call it;
    // suiRadioGroup1Click also ignores clicks until the form has been shown.
    suiRadioGroup1->OnClick = [this](TObject*) { suiRadioGroup1Click(); };

    // ---- Counters ------------------------------------------------------------------------------
    auto counter = [this](const QString& caption, const char* label, const char* shape, const char* button,
                          const QString& buttonCaption, int top, TLabel*& l, TShape*& s, TButton*& b) {
        // Each counter is one row of caption, number, circle and button. The circle starts hidden
        // and the button disabled until SetCounter gets a count of at least 1.
        vcl::MakeLabel(this, caption, {754, top + 4, 212, 18});
        l = vcl::Make<TLabel>(this, QLatin1String(label), QStringLiteral("0000"), {966, top + 4, 36, 18});
        l->Font().SetBold(true);
        s = vcl::Make<TShape>(this, QLatin1String(shape), {1004, top + 4, 16, 16});
        s->SetShape(stCircle);
        s->SetBrushColor(clRed);
        s->SetVisible(false);
        b = vcl::Make<TButton>(this, QLatin1String(button), buttonCaption, {1024, top, 72, 26});
        b->SetEnabled(false);
    };
    counter(QStringLiteral("Quantidade de NCMs inválidos:"), "Label16", "Shape4", "FlatButton3",
            QStringLiteral("Corrigir"), 8, Label16, Shape4, FlatButton3);
    counter(QStringLiteral("Quantidade de NCMs 00000000:"), "Label19", "Shape6", "FlatButton4",
            QStringLiteral("Configurar "), 38, Label19, Shape6, FlatButton4);
    counter(QStringLiteral("Quantidade de NCMs não configurados:"), "Label3", "Shape1", "suiButton3",
            QStringLiteral("Configurar "), 68, Label3, Shape1, suiButton3);
    GroupConfigurados = vcl::Make<TGroupBox>(this, QStringLiteral("GroupConfigurados"), {556, 84, 190, 46});
    GroupConfigurados->SetCaption(QStringLiteral(" Configurados "));
    Label11 = vcl::Make<TLabel>(GroupConfigurados, QStringLiteral("Label11"), QStringLiteral("Não (000000)"),
                                {8, 20, 88, 18});
    Label11->Font().SetColor(clRed);
    Label13 = vcl::Make<TLabel>(GroupConfigurados, QStringLiteral("Label13"), QStringLiteral("Sim (000000)"),
                                {98, 20, 88, 18});
    Label13->Font().SetColor(clBlue);

    // ---- NCMs ----------------------------------------------------------------------------------
    qryNCM = new TQuery(db_);
    // The statement is built in BeforeOpen, so closing and opening the query is enough to follow a
    // change of company or group.
    qryNCM->BeforeOpen = [this](TDataSet*) { qryNCMBeforeOpen(); };
    qryNCM->AfterOpen = [](TDataSet* d) {
        // The code is stored as digits and shown with its points.
        if (TField* f = d->FindField(QStringLiteral("NCM")))
            f->OnGetText = [](TField* field, QString& text, bool) {
                const QString v = field->AsString();
                // An eight-character code such as 12345678 is shown as 1234.56.78, and any other
                // length as stored. This changes the displayed text only: AsString still returns
                // the digits, which the statements and Locate need.
                text = v.size() == 8 ? v.left(4) + QLatin1Char('.') + v.mid(4, 2) + QLatin1Char('.') + v.mid(6) : v;
            };
    };
    qryNCM->AfterScroll = [this](TDataSet*) { qryNCMAfterScroll(); };
    dsNCM = new TDataSource(qryNCM);
    vcl::MakeLabel(this, QStringLiteral("NCMs dos produtos"), {8, 134, 200, 18});
    suiDBGrid1 = vcl::Make<TDBGrid>(this, QStringLiteral("suiDBGrid1"), {8, 152, 540, 480});
    suiDBGrid1->SetDataSource(dsNCM);
    suiDBGrid1->SetOptions(dgTitles | dgIndicator | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection |
                           dgMultiSelect);
    suiDBGrid1->SetReadOnly(true);
    // As the rows are chosen in a multi-select grid of Windows: a click chooses its row alone,
    // Ctrl adds or takes one, Shift a range.
    suiDBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    suiDBGrid1->AddColumn(QStringLiteral("NCM"), QStringLiteral("NCM"), 110);
    suiDBGrid1->AddColumn(QStringLiteral("NCM_SBST"), QStringLiteral("C/Subst"), 70);
    suiDBGrid1->AddColumn(QStringLiteral("NCM_DESCRICAO"), QStringLiteral("Descrição"), 320);
    suiDBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                          TGridDrawState state) {
        TCanvas* canvas = suiDBGrid1->Canvas();
        if (canvas && qryNCM->Active() && !qryNCM->IsEmpty()) {
            // A PISCOFINS_ID above 0 marks a row that has settings for the company;
            // qryNCMAfterScroll derives HasStored from the same column, so colour and buttons
            // agree.
            const bool configured = qryNCM->FieldByName(QStringLiteral("PISCOFINS_ID"))->AsInteger() > 0;
            canvas->Font().SetColor(configured ? kConfigured : kUnconfigured);
            // The strong background is used only while the grid has the focus. Without it, a
            // selected row keeps the text colour that tells configured from unconfigured.
            if ((state & gdSelected) && suiDBGrid1->hasFocus()) {
                canvas->Brush().SetColor(configured ? clBlue : clRed);
                canvas->Font().SetColor(clWhite);
            }
        }
        suiDBGrid1->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    suiDBGrid1->OnKeyPress = [this](TObject*, QChar& key) { suiDBGrid1KeyPress(key); };

    Label4 = vcl::Make<TLabel>(this, QStringLiteral("Label4"), QString(), {556, 136, 536, 40});
    Label4->SetWordWrap(true);
    vcl::MakeLabel(this, QStringLiteral("Grupo NCM"), {556, 178, 200, 18});
    FlatMemo1 = vcl::Make<TMemo>(this, QStringLiteral("FlatMemo1"), {556, 196, 536, 84});
    FlatMemo1->SetReadOnly(true);

    // ---- Editors -------------------------------------------------------------------------------
    vcl::MakeLabel(this, QStringLiteral("CST PIS"), {556, 286, 80, 18});
    comboCSTPIS = CstCombo(this, "comboCSTPIS", {556, 304, 70, 26});
    vcl::MakeLabel(this, QStringLiteral("Alíq. PIS"), {634, 286, 80, 18});
    FlatEdit47 = Rate(this, "FlatEdit47", {634, 304, 80, 26});
    vcl::MakeLabel(this, QStringLiteral("CST COFINS"), {722, 286, 90, 18});
    comboCSTCOFINS = CstCombo(this, "comboCSTCOFINS", {722, 304, 70, 26});
    vcl::MakeLabel(this, QStringLiteral("Alíq. COFINS"), {800, 286, 90, 18});
    FlatEdit1 = Rate(this, "FlatEdit1", {800, 304, 80, 26});
    FlatButton1 = vcl::Make<TButton>(this, QStringLiteral("FlatButton1"), QStringLiteral("Salvar"), {900, 302, 90, 30});
    FlatButton2 =
        vcl::Make<TButton>(this, QStringLiteral("FlatButton2"), QStringLiteral("Remover"), {998, 302, 94, 30});
    FlatButton1->SetEnabled(false);
    FlatButton2->SetEnabled(false);
    for (TComboBox* c : {comboCSTPIS, comboCSTCOFINS}) {
        c->OnChange = [this, c](TObject*) { comboCSTPISChange(c); };
        // KeepEnterKey belongs to the shared dadosF, so it is raised on entering a combo and
        // lowered on leaving it; left raised, it would stay in force for the other controls too.
        c->OnEnter = [](TObject*) {
            if (dadosF) dadosF->KeepEnterKey = true;
        };
        c->OnExit = [](TObject*) {
            if (dadosF) dadosF->KeepEnterKey = false;
        };
        c->OnKeyDown = [this](TObject*, Word& key, TShiftState) { comboCSTPISKeyDown(key); };
    }
    // The money entry keeps its value in step with the text first.
    for (TFlatEdit* e : {FlatEdit47, FlatEdit1})
        e->OnChange = [this, e, keep = e->OnChange](TObject* sender) {
            if (keep) keep(sender);
            comboCSTPISChange(e);
        };
    FlatButton1->OnClick = [this](TObject*) { FlatButton1Click(); };
    FlatButton2->OnClick = [this](TObject*) { FlatButton2Click(); };

    // ---- Products of the NCM -------------------------------------------------------------------
    qryProdutos = new TQuery(db_);
    // The formats are set after each open, on the fields of the result just opened. A column that
    // is not found is skipped.
    qryProdutos->AfterOpen = [](TDataSet* d) {
        for (const char* f : {"CUSTO", "VL_VENDA", "LUCRO"})
            if (TField* field = d->FindField(QLatin1String(f))) field->DisplayFormat = kMoney;
    };
    dsProdutos = new TDataSource(qryProdutos);
    suiDBGrid2 = vcl::Make<TDBGrid>(this, QStringLiteral("suiDBGrid2"), {556, 340, 536, 292});
    suiDBGrid2->SetDataSource(dsProdutos);
    suiDBGrid2->SetOptions(dgTitles | dgIndicator | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
    suiDBGrid2->SetReadOnly(true);
    const struct {
        const char* field;
        const char* title;
        int width;
    } productColumns[] = {{"CODIGO", "Código", 50},
                          {"COD_BARRAS", "Código Barras", 90},
                          {"PROD_TIPOITEM", "Tipo Produto", 90},
                          {"NOME_PRODUTO", "Produto", 120},
                          {"CUSTO", "Custo", 56},
                          {"VL_VENDA", "Vlr.Venda", 60},
                          {"LUCRO", "% Lucro", 50}};
    // The titles contain accented letters and are decoded as UTF-8; the field names are plain
    // ASCII, for which Latin-1 gives the same text.
    for (const auto& c : productColumns)
        suiDBGrid2->AddColumn(QLatin1String(c.field), QString::fromUtf8(c.title), c.width);
    suiDBGrid2->OnTitleClick = [this](TColumn* column) {
        if (column) suiDBGrid2TitleClick(column->FieldName());
    };
    suiDBGrid2->OnDblClick = [this](TObject*) { suiDBGrid2DblClick(); };

    // ---- Buttons and menus ---------------------------------------------------------------------
    FlatButton5 = vcl::Make<TButton>(this, QStringLiteral("FlatButton5"), QStringLiteral("Outras Configurações"),
                                     {8, 642, 180, 30});
    suiProgressBar1 = vcl::Make<TProgressBar>(this, QStringLiteral("suiProgressBar1"), {200, 646, 892, 22});
    suiProgressBar1->SetPosition(0);
    FlatButton3->OnClick = [this](TObject*) { FlatButton3Click(); };
    FlatButton4->OnClick = [this](TObject*) { FlatButton4Click(); };
    suiButton3->OnClick = [this](TObject*) { suiButton3Click(); };
    FlatButton5->OnClick = [this](TObject*) { FlatButton5Click(); };

    PopupMenu1 = new TPopupMenu(this);
    GerarArquivoExcelpParametrizao1 = PopupMenu1->Add(QStringLiteral("Gerar Arquivo Excel p/ Parametrização"));
    GerarArquivoExcelpParametrizao1->OnClick = [this](TObject*) { GerarArquivoExcelpParametrizao1Click(); };
    ImportarArquivoExcelConfigurado1 = PopupMenu1->Add(QStringLiteral("Importar Arquivo Excel Configurado"));
    ImportarArquivoExcelConfigurado1->OnClick = [this](TObject*) { ImportarArquivoExcelConfigurado1Click(); };
    // This menu serves the product sheets and PopupMenu1 the parametrisation sheet. The two
    // layouts have different readers, so each import entry must stay with the exports of its own
    // kind.
    PopupMenu2 = new TPopupMenu(this);
    SomenteNCM = PopupMenu2->Add(QStringLiteral("Somente NCM '00000000'"));
    MenuItem1 = SomenteNCM->Add(QStringLiteral("Gerar Arquivo Excel p/ Parametrização"));
    MenuItem1->OnClick = [this](TObject*) { MenuItem1Click(); };
    MenuItem2 = SomenteNCM->Add(QStringLiteral("Importar Arquivo Excel Configurado"));
    MenuItem2->OnClick = [this](TObject*) { MenuItem2Click(); };
    TodosNCM = PopupMenu2->Add(QStringLiteral("Todos NCM"));
    GerarArquivoExcelpParametrizao2 = TodosNCM->Add(QStringLiteral("Gerar Arquivo Excel p/ Parametrização"));
    GerarArquivoExcelpParametrizao2->OnClick = [this](TObject*) { GerarArquivoExcelpParametrizao2Click(); };
    ImportarTodos = TodosNCM->Add(QStringLiteral("Importar Arquivo Excel Configurado"));
    // Shares its handler with the import of the other submenu: both product exports are read back
    // by ReadProductSheet, which is not told which of them wrote the file.
    ImportarTodos->OnClick = [this](TObject*) { MenuItem2Click(); };

    OpenDialog1 = std::make_unique<TOpenDialog>();
    OpenDialog1->Title = QStringLiteral("Selecione o Certificado");
    OpenDialog1->Filter = QStringLiteral("Todos os Arquivos (*.*)|*.*");

    OnShow = [this](TObject*) { FormShow(); };
}

TcadTributacaoF::~TcadTributacaoF()
{
    // Both handlers capture this form. They are cleared first so that nothing done to the queries
    // during the teardown can call back into it.
    qryNCM->AfterScroll = nullptr;
    qryEmpresa->AfterScroll = nullptr;
    // The grids let go of their sources before these go.
    for (TDBGrid* g : {suiDBGrid1, suiDBGrid2, suiDBGrid3}) g->SetDataSource(nullptr);
    // The sources go before the queries they point to, so no source is left holding a deleted
    // dataset.
    delete dsProdutos;
    delete dsNCM;
    delete dsEmpresa;
    delete qryProdutos;
    delete qryNCM;
    delete qryEmpresa;
}

// ---- State -------------------------------------------------------------------------------------

int TcadTributacaoF::Company() const
{
    // Returns 0 when there is no current company. Callers take any value of 0 or less as a reason
    // to do nothing.
    if (!qryEmpresa->Active() || qryEmpresa->IsEmpty()) return 0;
    return qryEmpresa->FieldByName(QStringLiteral("COD_EMPRESA"))->AsInteger();
}

// Only the second item means Others; the first item, and also no selection (-1), count as Resale.
R::TGroup TcadTributacaoF::Group() const
{
    return suiRadioGroup1->ItemIndex() == 1 ? R::TGroup::Others : R::TGroup::Resale;
}

// Prefers the application's splash when there is one. Otherwise the form creates its own on first
// use and keeps it in waiting_, which owns it, so later waits reuse the same window.
TSplashF* TcadTributacaoF::Waiting()
{
    if (SplashF) return SplashF;
    if (!waiting_) waiting_ = std::make_unique<TSplashF>();
    return waiting_.get();
}

void TcadTributacaoF::Wait(const QString& text) { Waiting()->ShowStatus(text); }

void TcadTributacaoF::EndWait() { Waiting()->Hide(); }

// ---- Handlers ----------------------------------------------------------------------------------

void TcadTributacaoF::FormShow()
{
    // The loading runs on the first show only; showing the form again keeps the company, the list
    // and the editors as they were.
    if (shown_) return;
    shown_ = true;
    // Connected just before the open, so that this open is the first thing to trigger it.
    qryEmpresa->AfterScroll = [this](TDataSet*) { qryEmpresaAfterScroll(); };
    qryEmpresa->Open(); // its first row runs VerificaNCM
}

void TcadTributacaoF::qryEmpresaAfterScroll() { VerificaNCM(); }

void TcadTributacaoF::suiRadioGroup1Click()
{
    // A change made before the first show needs no action here, because FormShow leads to
    // VerificaNCM, which reads the group itself.
    if (shown_) VerificaNCM();
}

// Pads the number to four digits, so 7 reads 0007 while 12345 is shown whole. The circle and the
// button appear together, and only when there is something to correct.
void TcadTributacaoF::SetCounter(TLabel* label, TShape* circle, TButton* button, int count)
{
    label->SetCaption(rtl::FormatFloat(QStringLiteral("0000"), count));
    circle->SetVisible(count >= 1);
    button->SetEnabled(count >= 1);
}

// Recomputes everything that depends on the company and the group: the three counters, the NCM
// list and the two totals. Reopening the list also moves it to its first row, so callers that want
// to stay on an NCM go through Reload.
void TcadTributacaoF::VerificaNCM()
{
    Wait(QStringLiteral("Processando Aguarde..."));
    // The destructor hides the wait window on each way out: the normal end, the early return for
    // no company and an exception from a query.
    struct TEnd {
        TcadTributacaoF* f;
        ~TEnd() { f->EndWait(); }
    } end{this};
    const int company = Company();
    // Leaving here also keeps the open below from reaching qryNCMBeforeOpen without a company,
    // where it would be aborted.
    if (company <= 0) return;
    FuncoesU::WriteSupportFile(QStringLiteral("busca.txt"), R::CountersSql(Group()));
    const R::TCounts c = R::Counts(*db_, company, Group());
    SetCounter(Label16, Shape4, FlatButton3, c.Invalid);
    SetCounter(Label19, Shape6, FlatButton4, c.Zeros);
    SetCounter(Label3, Shape1, suiButton3, c.NotConfigured);
    Label11->SetCaption(QStringLiteral("Não (") + rtl::FormatFloat(QStringLiteral("000000"), c.NotConfigured) +
                        QLatin1Char(')'));
    qryNCM->Close();
    qryNCM->Open();
    // All rows are fetched first because RecordCount is used as the size of the whole list just
    // below; a partly fetched result could report fewer.
    qryNCM->FetchAll();
    // The configured total is the list size less the unconfigured count: 120 NCMs with 30 not
    // configured show 000090 here and 000030 in Label11. This holds only while both statements use
    // the same company and group and list each NCM once.
    Label13->SetCaption(QStringLiteral("Sim (") +
                        rtl::FormatFloat(QStringLiteral("000000"), qryNCM->RecordCount() - c.NotConfigured) +
                        QLatin1Char(')'));
}

void TcadTributacaoF::qryNCMBeforeOpen()
{
    const int company = Company();
    // With no company the list stays closed.
    if (company <= 0) throw rtl::EAbort();
    // The text is rebuilt on each open because the group changes the statement itself, whereas the
    // company is only a parameter and must be set again once the new text is in place.
    qryNCM->SQL.Clear();
    qryNCM->SQL.Add(R::NcmListSql(Group()));
    FuncoesU::WriteSupportFile(QStringLiteral("busca.txt"), qryNCM->SQL.Text());
    qryNCM->ParamByName(QStringLiteral("pEmpresa")).SetAsInteger(company);
}

// Reads the products of the current NCM. Unsorted means ordered by name with kits kept; sorted
// uses SortField and leaves kits out, so a click on a title can shorten the list as well as
// reorder it.
void TcadTributacaoF::OpenProducts(bool sorted)
{
    qryProdutos->Close();
    qryProdutos->SQL.Clear();
    qryProdutos->SQL.Add(R::ProductListSql(Group(), sorted ? SortField : QStringLiteral("NOME_PRODUTO"), sorted));
    qryProdutos->ParamByName(QStringLiteral("pNCM")).SetAsString(Text(qryNCM, "NCM"));
    qryProdutos->Open();
}

void TcadTributacaoF::LoadGroups(const QString& ncm)
{
    FlatMemo1->Clear();
    // A row without NCM_CODIGO has no headings to look up. The memo was cleared before this test,
    // so the headings of the previous row do not remain.
    if (Text(qryNCM, "NCM_CODIGO").isEmpty()) return;
    TQuery q(db_);
    q.SQL.Add(R::GroupHeadingsSql());
    const QVariantList prefixes = R::GroupPrefixes(ncm);
    // The names must follow the order of GroupPrefixes, longest first. For 12345678, p6 gets
    // 123456, p5 gets 12345, p4 gets 1234 and p3 gets 123.
    const char* names[] = {"p6", "p5", "p4", "p3"};
    for (int i = 0; i < 4; ++i) q.ParamByName(QLatin1String(names[i])).SetAsString(prefixes[i].toString());
    q.Open();
    QStringList descriptions;
    for (q.First(); !q.Eof(); q.Next()) descriptions << q.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    FlatMemo1->SetText(R::GroupMemo(descriptions));
}

void TcadTributacaoF::qryNCMAfterScroll()
{
    // Filling the editors below fires their OnChange. While loading_ is set, comboCSTPISChange
    // ignores those calls, which would otherwise overwrite Label4 and switch the buttons against
    // half-loaded values. The flag also stops this method from running inside itself, and TDone
    // clears it even after an exception.
    if (loading_) return;
    loading_ = true;
    struct TDone {
        bool& flag;
        ~TDone() { flag = false; }
    } done{loading_};
    for (int i = 0; i < suiDBGrid2->ColumnCount(); ++i)
        suiDBGrid2->Columns(i)->SetTitleColor(
            suiDBGrid2->Columns(i)->FieldName() == QLatin1String("NOME_PRODUTO") ? kSortTitle : kTitle);
    // A chosen sort order lasts only while the same NCM is current: each scroll returns to the
    // order by name, and the title colours are reset to match.
    SortField = QStringLiteral("NOME_PRODUTO");
    const QString ncm = Text(qryNCM, "NCM");
    OpenProducts(false);

    HasStored =
        qryNCM->Active() && !qryNCM->IsEmpty() && qryNCM->FieldByName(QStringLiteral("PISCOFINS_ID"))->AsInteger() >= 1;
    // Cleared before the test so that an NCM without settings does not inherit the values of the
    // row before it; it then shows empty CSTs and zero rates.
    Stored = {};
    if (HasStored) {
        Stored.CstPis = Value(qryNCM->FieldByName(QStringLiteral("PISCOFINS_CSTPIS")));
        Stored.CstCofins = Value(qryNCM->FieldByName(QStringLiteral("PISCOFINS_CSTCOFINS")));
        Stored.RatePis = qryNCM->FieldByName(QStringLiteral("PISCOFINS_ALIQUOTAPIS"))->AsFloat();
        Stored.RateCofins = qryNCM->FieldByName(QStringLiteral("PISCOFINS_ALIQUOTACOFINS"))->AsFloat();
    }
    comboCSTPIS->SetItemIndex(R::CstIndex(Stored.CstPis));
    comboCSTCOFINS->SetItemIndex(R::CstIndex(Stored.CstCofins));
    FlatEdit47->SetMirav_Value(Stored.RatePis);
    FlatEdit1->SetMirav_Value(Stored.RateCofins);
    // After loading, Remove depends on a stored row and Save is off because nothing has been
    // edited. From the first edit on, UpdateButtons decides both.
    FlatButton2->SetEnabled(HasStored);
    FlatButton1->SetEnabled(false);

    // With several rows chosen the editors start blank, so the values typed next go to all of them;
    // with one or none, the current row is the one the buttons act on.
    if (suiDBGrid1->SelectedRows().size() > 1) {
        // Only the editors are blanked. Stored and HasStored still describe the current row, and
        // UpdateButtons goes on comparing with them.
        comboCSTPIS->SetItemIndex(0);
        comboCSTCOFINS->SetItemIndex(0);
        FlatEdit47->SetMirav_Value(0);
        FlatEdit1->SetMirav_Value(0);
    }
    // The label shows the NCM's description after a scroll and changes to the description of the
    // CST once a combo is changed.
    Label4->SetCaption(Text(qryNCM, "NCM_DESCRICAO"));
    LoadGroups(ncm);
}

// Compares the editors with Stored and switches both buttons together. With nothing stored,
// choosing CST 01 turns them on and going back to the empty item turns them off; with a stored row
// they stay on even when the values are equal again.
void TcadTributacaoF::UpdateButtons()
{
    // A CST as the combos hold it (-1 for none) and a rate as the two-decimal editor shows it.
    auto cst = [](const QVariant& v) { return v.isNull() || !v.isValid() ? -1 : v.toInt(); };
    // Both sides are rounded because a stored rate can have more decimals than the editor: 1.6512
    // is shown as 1.65, and without rounding an untouched rate would count as changed.
    auto rate = [](double v) { return rtl::RoundDecimals(v, 2); };
    const bool same = cst(R::CstValue(comboCSTPIS->Text())) == cst(Stored.CstPis) &&
                      cst(R::CstValue(comboCSTCOFINS->Text())) == cst(Stored.CstCofins) &&
                      rate(RateOf(FlatEdit47)) == rate(Stored.RatePis) &&
                      rate(RateOf(FlatEdit1)) == rate(Stored.RateCofins);
    const bool on = same ? HasStored : true;
    FlatButton1->SetEnabled(on);
    FlatButton2->SetEnabled(on);
}

void TcadTributacaoF::comboCSTPISChange(QWidget* sender)
{
    if (loading_) return;
    // The cast to TComboBox holds only for these two senders. The rate editors also come here, and
    // for them the label stays as it is.
    if (sender == comboCSTPIS || sender == comboCSTCOFINS)
        Label4->SetCaption(R::CstDescription(static_cast<TComboBox*>(sender)->Text()));
    UpdateButtons();
}

void TcadTributacaoF::comboCSTPISKeyDown(Word& key)
{
    if (key != VK_ESCAPE) return;
    // Clearing the key ends its handling here, so Escape only moves the focus back to the previous
    // control.
    key = 0;
    SelectNext(ActiveControl(), false);
}

// Returns the NCMs that the buttons act on, or an empty list when there is no open, filled list.
// The cursor ends on the row where it started.
QStringList TcadTributacaoF::SelectedNcms()
{
    QStringList ncms;
    if (!qryNCM->Active() || qryNCM->IsEmpty()) return ncms;
    const std::vector<int> rows = suiDBGrid1->SelectedRows();
    // With no row or a single row chosen, the current row counts, as it is the one the editors
    // show.
    if (rows.size() <= 1) return {Text(qryNCM, "NCM")};
    // Moving over the rows must not reload the editors.
    qryNCM->AfterScroll = nullptr;
    const int current = qryNCM->RecNo();
    for (const int r : rows) {
        // The grid numbers its rows from 0 and the dataset its records from 1, so grid row 0 is
        // record 1.
        qryNCM->SetRecNo(r + 1);
        ncms << Text(qryNCM, "NCM");
    }
    // The cursor returns before the handler is connected again, so this last move does not reload
    // the editors either and what was typed is still there for FlatButton1Click to read. The new
    // handler must do the same as the one set in the constructor.
    qryNCM->SetRecNo(current);
    qryNCM->AfterScroll = [this](TDataSet*) { qryNCMAfterScroll(); };
    return ncms;
}

// Refreshes the counters and the list, then goes back to the given NCM. If the current filter no
// longer lists it, Locate finds nothing and the cursor stays on the row where the reopened list
// stands.
void TcadTributacaoF::Reload(const QString& ncm)
{
    VerificaNCM();
    if (!ncm.isEmpty()) qryNCM->Locate(QStringLiteral("NCM"), ncm);
}

void TcadTributacaoF::FlatButton1Click()
{
    // The NCMs are collected before anything is written, because Reload reopens the list they are
    // read from.
    const QStringList ncms = SelectedNcms();
    if (ncms.isEmpty()) return;
    // One set of values goes to all the chosen NCMs. An empty CST item is stored as NULL and an
    // empty rate as 0.
    R::TSettings s;
    s.CstPis = R::CstValue(comboCSTPIS->Text());
    s.CstCofins = R::CstValue(comboCSTCOFINS->Text());
    s.RatePis = RateOf(FlatEdit47);
    s.RateCofins = RateOf(FlatEdit1);
    R::SaveSettings(*db_, Company(), ncms, s);
    Reload(ncms.first());
    Inform(QStringLiteral("Salvo com sucesso!"));
    suiDBGrid1->SetFocus();
}

void TcadTributacaoF::FlatButton2Click()
{
    const QStringList ncms = SelectedNcms();
    if (ncms.isEmpty()) return;
    R::RemoveSettings(*db_, Company(), ncms);
    // The editors need no clearing here: going back to the NCM runs qryNCMAfterScroll, which finds
    // no settings and blanks them.
    Reload(ncms.first());
    Inform(QStringLiteral("Removido com sucesso!"));
    suiDBGrid1->SetFocus();
}

void TcadTributacaoF::suiDBGrid1KeyPress(QChar& key)
{
    if (!key.isPrint() || !qryNCM->Active()) return;
    // Jumps to an NCM that begins with the typed character. Keys are not accumulated: typing 8 and
    // then 4 ends on a code that begins with 4, not with 84.
    qryNCM->Locate(QStringLiteral("NCM"), QString(key), {loCaseInsensitive, loPartialKey});
}

void TcadTributacaoF::suiDBGrid2TitleClick(const QString& fieldName)
{
    // Only names from ProductColumns() go further, since the name decides the ordering of the
    // statement. A click on any other column changes neither the colours nor the order.
    if (!R::ProductColumns().contains(fieldName)) return;
    for (int i = 0; i < suiDBGrid2->ColumnCount(); ++i)
        suiDBGrid2->Columns(i)->SetTitleColor(suiDBGrid2->Columns(i)->FieldName() == fieldName ? kSortTitle : kTitle);
    SortField = fieldName;
    if (qryNCM->Active() && !qryNCM->IsEmpty()) OpenProducts(true);
}

void TcadTributacaoF::suiDBGrid2DblClick()
{
    // Opening a product requires S in the user's PRODUTOS field. With no dadosF, no user row or a
    // NULL, Text returns an empty string and the double click does nothing.
    if (Text(dadosF ? dadosF->qryUsuarios : nullptr, "PRODUTOS") != QLatin1String("S")) return;
    const QString code = Text(qryProdutos, "COD_PRODUTO");
    if (code.isEmpty()) return;
    const QString ncm = Text(qryNCM, "NCM");
    int shown = code.toInt();
    {
        TCadProdutosBasicoF form(this, db_);
        form.OpenProductCode = shown;
        form.OpenProductMode = true;
        form.ShowModal();
        // The code is read back because the form may hold another product when it closes; that one
        // is looked for in the list afterwards.
        shown = form.OpenProductCode;
    }
    // The NCM noted before the dialog is used, as the product may have been given another one
    // there. In that case the product is no longer in this NCM's list and the Locate below does
    // not find it.
    Reload(ncm);
    qryProdutos->Locate(QStringLiteral("COD_PRODUTO"), shown);
    suiDBGrid2->SetFocus();
}

void TcadTributacaoF::FlatButton3Click()
{
    {
        TConsultaPrecoF form(this, db_);
        form.TaxFixMode = true;
        form.BrowseMode = true;
        form.ShowModal();
    }
    // Products may have been corrected in the dialog, so the counters and the list are computed
    // again however it was closed.
    VerificaNCM();
}

void TcadTributacaoF::FlatButton4Click()
{
    const QPoint at = QCursor::pos();
    PopupMenu2->Popup(at.x(), at.y());
}

void TcadTributacaoF::suiButton3Click()
{
    const QPoint at = QCursor::pos();
    PopupMenu1->Popup(at.x(), at.y());
}

void TcadTributacaoF::FlatButton5Click()
{
    TcadTabelaImpostosF form(this, db_);
    form.ShowModal();
}

// ---- Workbooks ---------------------------------------------------------------------------------

bool TcadTributacaoF::SaveSheet(const win::TWorkbook& book, const QString& proposed)
{
    // Returns false when the user cancels, which callers treat as a normal end. A failed write
    // raises an exception with the writer's message, so the file is opened only after it was
    // saved.
    TSaveDialog dialog;
    dialog.Title = QStringLiteral("Salvar planilha");
    dialog.Filter = QStringLiteral("Planilhas (*.xlsx)|*.xlsx");
    dialog.DefaultExt = QStringLiteral("xlsx");
    dialog.FileName = win::MapFileForWriting(QStringLiteral("c:\\rivurudi\\planilhas\\") + proposed);
    if (!dialog.Execute()) return false;
    QString error;
    if (!book.SaveToFile(dialog.FileName, &error)) throw rtl::Exception(error);
    win::ShellExecute(QStringLiteral("open"), dialog.FileName);
    return true;
}

void TcadTributacaoF::MenuItem1Click()
{
    TQuery q(db_);
    // The LEFT JOIN keeps products whose NCM has no CAD_NCM row; their CEST is then NULL and
    // arrives as an empty text.
    q.SQL.Add(QStringLiteral("SELECT P.COD_PRODUTO, P.NCM, N.NCM_CEST, P.NOME_PRODUTO FROM PRODUTOS P "
                             "LEFT JOIN CAD_NCM N ON N.NCM_CODIGO = P.NCM "
                             "WHERE P.STATUS = 'ATIVO' AND P.NCM = '00000000' ORDER BY P.NOME_PRODUTO"));
    Wait(QStringLiteral("Exportando dados do dbGrid para o Excel"));
    QList<R::TProductRow> rows;
    {
        // The inner block ends the wait before SaveSheet, so the wait window is gone when the save
        // dialog appears. The other exports use the same arrangement.
        struct TEnd {
            TcadTributacaoF* f;
            ~TEnd() { f->EndWait(); }
        } end{this};
        q.Open();
        suiProgressBar1->SetPosition(0);
        // The maximum is kept at 1 or more, so an empty result still gives the bar a valid range.
        suiProgressBar1->SetMax(std::max(1, q.RecordCount()));
        for (q.First(); !q.Eof(); q.Next()) {
            R::TProductRow r;
            r.Code = q.FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
            r.Ncm = q.FieldByName(QStringLiteral("NCM"))->AsString();
            r.Cest = q.FieldByName(QStringLiteral("NCM_CEST"))->AsString();
            r.Name = q.FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString();
            rows << r;
            suiProgressBar1->StepBy(1);
        }
    }
    // Fills the bar whatever the number of steps, also when no row was read.
    suiProgressBar1->SetPosition(suiProgressBar1->Max());
    SaveSheet(R::ProductSheet(rows, false), QStringLiteral("NCM 00000000.xlsx"));
}

void TcadTributacaoF::GerarArquivoExcelpParametrizao2Click()
{
    TQuery q(db_);
    q.SQL.Add(QStringLiteral("SELECT P.COD_PRODUTO, P.NCM, N.NCM_CEST, P.NOME_PRODUTO, "
                             "CAST(N.NCM_DESCRICAO AS VARCHAR(8000)) AS NCM_DESCRICAO FROM PRODUTOS P "
                             "LEFT JOIN CAD_NCM N ON N.NCM_CODIGO = P.NCM "
                             "WHERE P.STATUS = 'ATIVO' ORDER BY P.NOME_PRODUTO"));
    FuncoesU::WriteSupportFile(QStringLiteral("busca.txt"), q.SQL.Text());
    // One query serves all products: its text is set once, and for each product it is closed,
    // given the four prefixes and opened again.
    TQuery groups(db_);
    groups.SQL.Add(R::GroupHeadingsSql());
    Wait(QStringLiteral("Exportando dados do dbGrid para o Excel"));
    QList<R::TProductRow> rows;
    {
        struct TEnd {
            TcadTributacaoF* f;
            ~TEnd() { f->EndWait(); }
        } end{this};
        q.Open();
        suiProgressBar1->SetPosition(0);
        suiProgressBar1->SetMax(std::max(1, q.RecordCount()));
        const char* names[] = {"p6", "p5", "p4", "p3"};
        for (q.First(); !q.Eof(); q.Next()) {
            R::TProductRow r;
            r.Code = q.FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
            r.Ncm = q.FieldByName(QStringLiteral("NCM"))->AsString();
            r.Cest = q.FieldByName(QStringLiteral("NCM_CEST"))->AsString();
            r.Name = q.FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString();
            r.Description = q.FieldByName(QStringLiteral("NCM_DESCRICAO"))->AsString();
            groups.Close();
            const QVariantList prefixes = R::GroupPrefixes(r.Ncm);
            for (int i = 0; i < 4; ++i) groups.ParamByName(QLatin1String(names[i])).SetAsString(prefixes[i].toString());
            groups.Open();
            // The headings are added in the order of the statement, widest first, and a product
            // without any keeps an empty list.
            for (groups.First(); !groups.Eof(); groups.Next())
                r.Headings << groups.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
            rows << r;
            suiProgressBar1->StepBy(1);
            // Each product costs a further query, so pending messages are handled in the loop to
            // let the window repaint and the bar move.
            Application->ProcessMessages();
        }
    }
    suiProgressBar1->SetPosition(suiProgressBar1->Max());
    SaveSheet(R::ProductSheet(rows, true), QStringLiteral("NCM Todos os Produtos.xlsx"));
}

void TcadTributacaoF::GerarArquivoExcelpParametrizao1Click()
{
    const int company = Company();
    if (company <= 0) return;
    TQuery q(db_);
    // The second argument asks for the columns of all the settings and the CEST, which the list on
    // the screen does not need.
    q.SQL.Add(R::NcmListSql(Group(), true));
    q.ParamByName(QStringLiteral("pEmpresa")).SetAsInteger(company);
    FuncoesU::WriteSupportFile(QStringLiteral("busca.txt"), q.SQL.Text());
    // Supplies an example product for each NCM: the active one with the lowest code. The order by
    // COD_PRODUTO makes the choice the same on each export.
    TQuery name(db_);
    name.SQL.Add(QStringLiteral("SELECT FIRST 1 NOME_PRODUTO FROM PRODUTOS WHERE STATUS = 'ATIVO' AND NCM = :pNCM "
                                "ORDER BY COD_PRODUTO"));
    R::TParamSheetSettings s;
    s.Company = company;
    s.Crt = Text(qryEmpresa, "CRT");
    Wait(QStringLiteral("Exportando dados do dbGrid para o Excel"));
    QList<R::TParamRow> rows;
    {
        struct TEnd {
            TcadTributacaoF* f;
            ~TEnd() { f->EndWait(); }
        } end{this};
        q.Open();
        suiProgressBar1->SetPosition(0);
        suiProgressBar1->SetMax(std::max(1, q.RecordCount()));
        for (q.First(); !q.Eof(); q.Next()) {
            // Goes through Value so that a setting that is NULL reaches the sheet as missing and
            // not as 0.
            auto v = [&q](const char* field) { return Value(q.FieldByName(QLatin1String(field))); };
            R::TParamRow r;
            r.Ncm = q.FieldByName(QStringLiteral("NCM"))->AsString();
            r.Cest = q.FieldByName(QStringLiteral("NCM_CEST"))->AsString();
            // The text flag becomes a number: SIM gives 1, and anything else, NULL included, gives
            // 0.
            r.Substitution = q.FieldByName(QStringLiteral("NCM_SBST"))->AsString() == QLatin1String("SIM") ? 1 : 0;
            r.CstPis = v("PISCOFINS_CSTPIS");
            r.AliqPis = v("ALIQPIS");
            r.CstCofins = v("PISCOFINS_CSTCOFINS");
            r.AliqCofins = v("ALIQCOFINS");
            r.CstPisIn = v("PISCOFINS_CSTPIS_ENTRADA");
            r.CstCofinsIn = v("PISCOFINS_CSTCOFINS_ENTRADA");
            r.CstIcmsIn = v("PISCOFINS_CSTICMS_ENTRADA");
            r.CstIcmsOut = v("PISCOFINS_CSTICMS_SAIDA");
            r.BaseIn = v("PISCOFINS_BCICMS_DENTRO");
            r.AliqIn = v("PISCOFINS_ALIQUFDENTRO");
            r.BaseOut = v("PISCOFINS_BCICMS_FORA");
            r.AliqOut = v("PISCOFINS_ALIQUFFORA");
            name.Close();
            name.ParamByName(QStringLiteral("pNCM")).SetAsString(r.Ncm);
            name.Open();
            // An NCM without an active product keeps an empty name, and its row is still exported.
            if (!name.IsEmpty()) r.ProductName = name.FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString();
            rows << r;
            suiProgressBar1->StepBy(1);
            Application->ProcessMessages();
        }
    }
    suiProgressBar1->SetPosition(suiProgressBar1->Max());
    SaveSheet(R::ParametrisationSheet(rows, s), QStringLiteral("Parametrizacao NCM.xlsx"));
}

// Reads a chosen workbook, sorts its lines into an analysis and hands that to the analysis form.
// pisCofins selects the parametrisation layout; otherwise the product sheet is expected.
void TcadTributacaoF::ReadSheet(bool pisCofins)
{
    if (!OpenDialog1->Execute()) return;
    const QString file = OpenDialog1->FileName;
    Wait(QStringLiteral("Importando arquivo..."));
    R::TAnalysis analysis;
    // Stays false when the file cannot be read and when the reader does not recognise the sheet,
    // so both cases end in the same message and the analysis form is not opened.
    bool ok = false;
    {
        struct TEnd {
            TcadTributacaoF* f;
            ~TEnd() { f->EndWait(); }
        } end{this};
        QList<QStringList> rows;
        if (win::ReadFirstSheet(file, rows)) {
            const R::TKnownNcm known = R::KnownNcmOf(*db_);
            if (pisCofins) {
                suiProgressBar1->SetPosition(0);
                suiProgressBar1->SetMax(std::max(1, int(rows.size())));
                // The company on the screen is passed along because this sheet names its company,
                // and its lines are judged against the chosen one.
                ok = R::ReadParametrisationSheet(rows, Company(), known, analysis, [this](int row) {
                    suiProgressBar1->SetPosition(row);
                    Application->ProcessMessages();
                });
            } else ok = R::ReadProductSheet(rows, known, analysis);
        }
    }
    if (!ok) {
        Inform(QStringLiteral("Arquivo inválido!"));
        return;
    }
    {
        TcadAnaliseNCMF form(this, db_);
        // The mode must match the reader used above, since the lines of the two layouts hold
        // different values in a different order.
        form.PisCofinsMode = pisCofins;
        form.SetAnalysis(analysis);
        form.ShowModal();
    }
    // Runs however the analysis form was closed, so changes it applied show in the counters and
    // the list at once.
    VerificaNCM();
    if (pisCofins) suiProgressBar1->SetPosition(suiProgressBar1->Max());
}

void TcadTributacaoF::MenuItem2Click() { ReadSheet(false); }

void TcadTributacaoF::ImportarArquivoExcelConfigurado1Click() { ReadSheet(true); }
