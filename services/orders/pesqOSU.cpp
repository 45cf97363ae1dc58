/*
 * Runs the service-order search window: it builds the controls, turns their contents into a
 * filter, runs the query and shows the rows in a coloured grid. Pesquisa() is the hub: Filter()
 * feeds R::SearchStatement, the result goes into qryOS, and Apply() and RowChanged() turn rights,
 * result and current row into enabled buttons. Actions that open, alter, close, delete or mark an
 * order end in a new search, usually followed by Locate(), because a search puts the cursor back
 * on the first row. Printing and export screens are opened by name through PrincipalScreens and
 * receive the order through the shared pesqOSScreens::Pedido(), filled just before the call and
 * emptied after it. The flag busy_ keeps changes made by the code itself from starting searches.
 */
#include "services/orders/pesqOSU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "services/orders/CadAbrirOSU.h"
#include "services/orders/CadEncerraOSU.h"
#include "services/orders/CadServicoOSU.h"
#include "services/orders/OSControls.h"
#include "services/orders/OSExportRules.h"
#include "services/orders/cadVerOSU.h"
#include "services/orders/relAbrirOSU.h"
#include "services/orders/relAndamentoOSU.h"
#include "services/orders/relEncerramentoOSU.h"
#include "services/orders/relOSBands.h"

#include <QCoreApplication>
#include <QCursor>

namespace R = pesqOSRules;

// The constructor sets it and the destructor clears it; the registered export action reaches the
// open console through it, so null means there is no console to export from.
TpesqOSF* pesqOSF = nullptr;

namespace {
const QString kTodos = QStringLiteral("TODOS");

// Reads one column of a session data set without raising: a null, closed or empty data set and an
// unknown column all give an empty text. Callers rely on that, since an empty text is not "S" (the
// right is refused) and its toInt() is 0.
QString Session(TDataSet* ds, const char* column)
{
    if (!ds || !ds->Active() || ds->IsEmpty()) return QString();
    TField* f = ds->FindField(QLatin1String(column));
    return f ? f->AsString().trimmed() : QString();
}
} // namespace

// Copies the session data into members first, then creates the data sets, the controls and last
// the event handlers. The session values are read once here, so a right or company setting changed
// while the window is open has no effect until the console is opened again.
TpesqOSF::TpesqOSF(QWidget* owner, TDatabase* db) : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    pesqOSF = this;
    setObjectName(QStringLiteral("pesqOSF"));
    SetCaption(QStringLiteral("Pesquisa de OS"));
    SetKeyPreview(true);
    if (dadosF) {
        // Only an exact "S" grants a right; "N", an empty value or a missing column all refuse it.
        auto has = [](const char* right) { return Session(dadosF->qryUsuarios, right) == QLatin1String("S"); };
        Rights = {has("OS_ABRIR"), has("OS_ALTERAR"), has("OS_ENCERRAR"), has("OS_EXCLUIR")};
        MayExcludeReceivables = has("EXCLUIR_RECEBER");
        LineOfBusiness = Session(dadosF->qryEmpresa, "EMPRESA_RAMOATIVIDADE");
        AutoPrintOpening = Session(dadosF->qryEmpresa, "OS_AUTOIMP_ABERTURA") == QLatin1String("S");
        UserCode = dadosF->UserCode;
        UserName = dadosF->UserLogin;
        TDataSet* ecf = dadosF->qryECF;
        TDataSet* empresa = dadosF->qryEmpresa;
        Station.Printer = Session(ecf, "ECF_IMPRESSORA_NFCE");
        Station.MargemEsq = Session(ecf, "ECF_MARGEM_ESQ").toInt();
        Station.LinhasSaltar = Session(ecf, "ECF_LINHAS_SALTAR").toInt();
        Station.DrawerOnFiscalPrinter = Session(ecf, "ECF_GAVETAFISCAL") == QLatin1String("S");
        Company = {Session(empresa, "FANTASIA"), Session(empresa, "TELEFONE"), Session(empresa, "ENDERECO"),
                   Session(empresa, "NR"),       Session(empresa, "BAIRRO"),   LineOfBusiness};
        Tax.Cfop = Session(empresa, "COD_CFOP");
        Tax.Cst = Session(empresa, "CST_VENDA");
        Tax.CfopSubst = Session(empresa, "COD_CFOP_SBST");
        Tax.CstSubst = Session(empresa, "CST_VENDA_SBT");
        Tax.CfopIndustrial = Session(empresa, "COD_CFOP_IND");
        Tax.CstIndustrial = Session(empresa, "CST_VENDA_IND");
        Tax.CfopResale = Session(empresa, "COD_CFOP_IND_REVENDA");
        Tax.CstResale = Session(empresa, "CST_VENDA_IND_REVENDA");
        Department = Session(dadosF->qryDepartamentos, "COD_DEPARTAMENTO").toInt();
    }
    qryOS = new TQuery(db_);
    dsOS = new TDataSource(qryOS);
    tbReceber = new TTable(db_);
    tbReceber->TableName = QStringLiteral("RECEBER");
    // Master and detail are joined on NOTA_FISCAL, so the table follows the order under the grid
    // cursor and lists its instalments by due date. HandOver() depends on this when it collects
    // the instalment lines without any filter of its own.
    tbReceber->IndexFieldNames = QStringLiteral("NOTA_FISCAL;DT_VENCIMENTO");
    tbReceber->MasterFields = QStringLiteral("NOTA_FISCAL");
    tbReceber->SetMasterSource(dsOS);
    tbReceber->SetUpdatesHandedOver(true); // read only: the console never writes an instalment
    dsReceber = new TDataSource(tbReceber);

    const vcl::TLabels label(this, 18);
    auto box = [this](const char* name, const QString& caption, bool checked, int x, int y, int w) {
        auto* c = new TCheckBox(this);
        c->SetName(QLatin1String(name));
        c->SetCaption(caption);
        c->SetChecked(checked);
        c->SetBounds(x, y, w, 20);
        return c;
    };
    label(QStringLiteral("F5 - Filtrar OS Nº:"), 10, 8, 130);
    suiNumberEdit1 = new TEdit(this);
    suiNumberEdit1->SetName(QStringLiteral("suiNumberEdit1"));
    // Nine digits reach 999999999 at most, which still fits a 32-bit int, so the toInt() calls on
    // this box cannot overflow.
    suiNumberEdit1->SetMaxLength(9);
    suiNumberEdit1->SetBounds(30, 26, 90, 24);
    lblF2 = label(QStringLiteral("F2"), 10, 29, 18);
    lblF2->Font().SetColor(clBlue);
    lblTexto = label(QStringLiteral("Cliente:"), 130, 8, 120);
    suiEdit1 = new TEdit(this);
    suiEdit1->SetName(QStringLiteral("suiEdit1"));
    suiEdit1->SetCharCase(ecUpperCase);
    suiEdit1->SetBounds(130, 26, 300, 24);
    btnFiltrar = new TButton(this);
    btnFiltrar->SetName(QStringLiteral("btnFiltrar"));
    btnFiltrar->SetCaption(QStringLiteral("&Filtrar"));
    btnFiltrar->SetBounds(440, 22, 90, 30);
    chkAbertas = box("chkAbertas", QStringLiteral("&Abertas"), true, 545, 6, 110);
    chkEncerradas = box("chkEncerradas", QStringLiteral("&Encerradas"), false, 545, 28, 110);
    chkCanceladas = box("chkCanceladas", QStringLiteral("&Canceladas"), false, 660, 6, 110);
    chkTodas = box("chkTodas", QStringLiteral("&Todas"), false, 660, 28, 110);
    label(QStringLiteral("Período :"), 10, 58, 70);
    edtData1 = new TMaskEdit(this);
    edtData1->SetName(QStringLiteral("edtData1"));
    edtData1->SetEditMask(QStringLiteral("!99/99/99;1;_"));
    edtData1->SetBounds(80, 56, 80, 24);
    label(QStringLiteral("a"), 166, 58, 12);
    edtData2 = new TMaskEdit(this);
    edtData2->SetName(QStringLiteral("edtData2"));
    edtData2->SetEditMask(QStringLiteral("!99/99/99;1;_"));
    edtData2->SetBounds(180, 56, 80, 24);
    label(QStringLiteral("Departamento:"), 270, 58, 100);
    cbDepartamento = new TComboBox(this);
    cbDepartamento->SetName(QStringLiteral("cbDepartamentoFiltro")); // the opening screen above has its own
    cbDepartamento->SetStyle(csDropDownList);
    cbDepartamento->SetBounds(370, 56, 200, 24);
    label(QStringLiteral("Clientes que"), 580, 58, 90);
    rbIniciaCom = new TRadioButton(this);
    rbIniciaCom->SetName(QStringLiteral("rbIniciaCom"));
    rbIniciaCom->SetCaption(QStringLiteral("&Inicia com..."));
    rbIniciaCom->SetBounds(670, 56, 110, 20);
    rbContenha = new TRadioButton(this);
    rbContenha->SetName(QStringLiteral("rbContenha"));
    rbContenha->SetCaption(QStringLiteral("&Contenha..."));
    rbContenha->SetBounds(780, 56, 110, 20);
    rbContenha->SetChecked(true);
    label(QStringLiteral("Preferências"), 900, 2, 100);
    chkIncremental = box("chkIncremental", QStringLiteral("I&ncremental"), true, 900, 20, 110);
    chkCrescente = box("chkCrescente", QStringLiteral("C&rescente"), false, 900, 44, 110);
    Timer1 = new TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    // Works as a one-shot delay of 100 ms for the incremental search: a key press starts it and
    // its own handler stops it.
    Timer1->SetInterval(100);
    Timer1->SetEnabled(false);

    // The first three legends take their colour from the same R::RowColor the grid paints with, so
    // a change to the row colours reaches the legend too.
    auto legend = [&](const QString& caption, TColor color, int x) {
        TLabel* l = label(caption, x, 86, 110);
        l->SetColor(color);
        return l;
    };
    legend(QStringLiteral("Abertas"), R::RowColor(false, QString()), 10);
    legend(QStringLiteral("Encerradas"), R::RowColor(true, QString()), 125);
    legend(QStringLiteral("Canceladas"), R::RowColor(true, QStringLiteral("S")), 240);
    legend(QStringLiteral("Impesso"), clYellow, 355);

    suiDBGrid1 = OSControls::Grid(this, "suiDBGrid1", dsOS, 10, 110, 1000, 380);
    for (const R::TGridColumn& c : R::GridColumns()) {
        TColumn* col = suiDBGrid1->AddColumn(c.Field, c.Title, c.Field == QLatin1String("NOME_RAZAO") ? 240 : 100);
        col->SetTitleColor(R::TitleColor(c.Field == SortColumn));
        // The column is hidden in the grid only; Ticket() still reads the field straight from
        // qryOS.
        if (c.Field == QLatin1String("DEFEITO_INFORMADO")) col->SetVisible(false);
    }
    PopupMenu1 = new TPopupMenu(suiDBGrid1);
    miImpresso = PopupMenu1->Add(QStringLiteral("Marcar Como Impresso"));
    miNaoImpresso = PopupMenu1->Add(QStringLiteral("Marcar como Não Impresso"));
    suiDBGrid1->SetPopupMenu(PopupMenu1);
    PopupMenu2 = new TPopupMenu(this);
    mi1Via = PopupMenu2->Add(QStringLiteral("Imprimir em 1 via"));
    mi2Vias = PopupMenu2->Add(QStringLiteral("Imprimir em 2 vias"));
    miMeiaFolha = PopupMenu2->Add(QStringLiteral("Imprimir Meia Folha"));

    auto button = [this](const char* name, const QString& caption, int x, int y) {
        auto* b = new TButton(this);
        b->SetName(QLatin1String(name));
        b->SetCaption(caption);
        b->SetBounds(x, y, 150, 30);
        // Every action button starts disabled and is switched on only through Apply(), once the
        // rights and the rows are known.
        b->SetEnabled(false);
        return b;
    };
    btnAbrir = button("btnAbrir", QStringLiteral("F3 - Abrir OS"), 10, 498);
    btnVer = button("btnVer", QStringLiteral("F4 - Ver OS"), 166, 498);
    btnAlterar = button("btnAlterar", QStringLiteral("F5 - Alterar OS"), 322, 498);
    btnEncerrar = button("btnEncerrar", QStringLiteral("F6 - Encerrar"), 478, 498);
    btnCancelar = button("btnCancelar", QStringLiteral("F7 - Cancelar"), 634, 498);
    btnExcluir = button("btnExcluir", QStringLiteral("F8 - Excluir"), 790, 498);
    btnImprVazia = button("btnImprVazia", QStringLiteral("F9 - Impr. OS vazia"), 10, 532);
    btnImprOS = button("btnImprOS", QStringLiteral("F10 - Imp. OS"), 166, 532);
    btnImprEncerramento = button("btnImprEncerramento", QStringLiteral("F11 - Imp. Encerramento"), 322, 532);
    btnImprTodas = button("btnImprTodas", QStringLiteral("F12 - Imp. Todas O.S."), 478, 532);
    btnExportar = button("btnExportar", QStringLiteral("Exportar p/ NotaFiscal"), 634, 532);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnClose = [](TObject*, TCloseAction&) { PeopleCommon::KeepEnterKey(false); };
    // A null field means that the row or the whole result changed; an event for a single field is
    // ignored because it does not move the cursor to another order.
    dsOS->OnDataChange = [this](TDataSource*, TField* field) {
        if (!field) RowChanged();
    };
    // Focus moves to the grid first, so after the search Enter and Delete act on the rows found
    // through the grid's own key handler.
    btnFiltrar->OnClick = [this](TObject*) {
        suiDBGrid1->SetFocus();
        Pesquisa();
    };
    for (TCheckBox* c : {chkAbertas, chkEncerradas, chkCanceladas})
        c->OnClick = [this, c](TObject*) { StateBoxClick(c); };
    chkTodas->OnClick = [this](TObject*) { TodasClick(); };
    chkCrescente->OnClick = [this](TObject*) {
        if (!busy_) Pesquisa();
    };
    cbDepartamento->OnChange = [this](TObject*) {
        if (!busy_) Pesquisa();
    };
    // The key press arrives before the character is in the text, so searching here would miss it.
    // The timer starts only when it is not already running: with keys at 0 and 60 ms, one search
    // runs at about 100 ms and sees both characters, while a key at 130 ms starts another delay.
    suiEdit1->OnKeyPress = [this](TObject*, QChar&) {
        if (chkIncremental->Checked() && !Timer1->Enabled()) Timer1->SetEnabled(true);
    };
    Timer1->OnTimer = [this](TObject*) {
        // Stopped before the search so that it fires once per start, and so that the next key
        // press finds it disabled and can start it again.
        Timer1->SetEnabled(false);
        Pesquisa();
    };
    suiNumberEdit1->OnKeyPress = [](TObject*, QChar& k) {
        // Digits, Backspace (8) and Enter (13) pass; any other character is replaced by a null
        // one, which drops it.
        if (!k.isDigit() && k != QChar(8) && k != QChar(13)) k = QChar();
    };
    suiNumberEdit1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        // Enter is consumed and used to walk through the filter: from the number to the text, and
        // from the text to the filter button.
        if (k != VK_RETURN) return;
        k = 0;
        suiEdit1->SetFocus();
    };
    suiEdit1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_RETURN) return;
        k = 0;
        btnFiltrar->SetFocus();
    };
    // Entering the box empties it, so F2 also removes the previous number filter; leaving it
    // without a new number means the next search runs without one.
    suiNumberEdit1->OnEnter = [this](TObject*) {
        PeopleCommon::KeepEnterKey(true);
        suiNumberEdit1->SetText(QString());
    };
    suiNumberEdit1->OnExit = [this](TObject*) {
        PeopleCommon::KeepEnterKey(false);
        // toInt() gives 0 for text that is not a number, so this clears both "0" and pasted
        // letters, leaving either a positive number or an empty box.
        if (suiNumberEdit1->Text().toInt() <= 0) suiNumberEdit1->SetText(QString());
    };
    suiEdit1->OnEnter = [](TObject*) { PeopleCommon::KeepEnterKey(true); };
    suiEdit1->OnExit = [](TObject*) { PeopleCommon::KeepEnterKey(false); };
    edtData1->OnExit = [this](TObject*) { Data1Exit(); };
    edtData2->OnExit = [this](TObject*) { Data2Exit(); };
    suiDBGrid1->OnTitleClick = [this](TColumn* column) { TitleClick(column->FieldName()); };
    // Sets the brush before the default drawing, which then paints the cell with it. The fields
    // read here belong to the row being painted, as the grid moves the data set along while it
    // draws. The selected row is skipped to keep its highlight, and yellow is set last so that it
    // replaces the row colour in the NR_OS cell alone.
    suiDBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                          TGridDrawState state) {
        TCanvas* canvas = suiDBGrid1->Canvas();
        if (canvas && qryOS->Active() && !qryOS->IsEmpty() && !(state & gdSelected)) {
            const bool closed = !qryOS->FieldByName(QStringLiteral("DT_SAIDA"))->IsNull();
            canvas->Brush().SetColor(
                R::RowColor(closed, qryOS->FieldByName(QStringLiteral("OS_CANCELADA_SN"))->AsString()));
            if (column && column->FieldName() == QLatin1String("NR_OS") &&
                R::NumberYellow(qryOS->FieldByName(QStringLiteral("IMPRESSO"))->AsString()))
                canvas->Brush().SetColor(clYellow);
        }
        suiDBGrid1->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    // The shortcuts test Enabled() and go through Click(), so the rights and row rules behind the
    // buttons hold for the keyboard as well.
    suiDBGrid1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN && btnAlterar->Enabled()) {
            k = 0;
            btnAlterar->Click();
        } else if (k == VK_DELETE && btnExcluir->Enabled()) {
            k = 0;
            btnExcluir->Click();
        }
    };
    suiDBGrid1->OnDblClick = [this](TObject*) {
        if (btnAlterar->Enabled()) btnAlterar->Click();
    };
    miImpresso->OnClick = [this](TObject*) { Marcar(true); };
    miNaoImpresso->OnClick = [this](TObject*) { Marcar(false); };
    // The argument travels to the printing screen as Copias: 1 or 2 copies, with 0 standing for
    // the half sheet.
    mi1Via->OnClick = [this](TObject*) { PrintOpening(1); };
    mi2Vias->OnClick = [this](TObject*) { PrintOpening(2); };
    miMeiaFolha->OnClick = [this](TObject*) { PrintOpening(0); };
    btnAbrir->OnClick = [this](TObject*) { btnAbrirClick(); };
    btnVer->OnClick = [this](TObject*) { OpenRegistered(pesqOSScreens::kVer); };
    btnAlterar->OnClick = [this](TObject*) { btnAlterarClick(); };
    btnEncerrar->OnClick = [this](TObject*) { btnEncerrarClick(false); };
    btnCancelar->OnClick = [this](TObject*) { btnEncerrarClick(true); };
    btnExcluir->OnClick = [this](TObject*) { btnExcluirClick(); };
    btnImprVazia->OnClick = [this](TObject*) {
        const QPoint at = QCursor::pos();
        PopupMenu2->Popup(at.x(), at.y());
    };
    btnImprOS->OnClick = [this](TObject*) { btnImprOSClick(); };
    // Both buttons share one handler and pass themselves, so that the one pressed is the one
    // disabled during the printing.
    btnImprEncerramento->OnClick = [this](TObject*) { btnImprEncerramentoClick(btnImprEncerramento); };
    btnImprTodas->OnClick = [this](TObject*) { btnImprEncerramentoClick(btnImprTodas); };
    btnExportar->OnClick = [this](TObject*) { OpenRegistered(pesqOSScreens::kExportar); };
    SetClientSize(1020, 570);
    DoCreate();
}

// The handler goes first, because closing or deleting the data sets can still raise a data change,
// and RowChanged() would then read a query being destroyed. The detail table is deleted before
// dsOS, its master source, and each data source before the data set it points to.
TpesqOSF::~TpesqOSF()
{
    if (pesqOSF == this) pesqOSF = nullptr;
    dsOS->OnDataChange = nullptr;
    delete PopupMenu1;
    delete PopupMenu2;
    delete dsReceber;
    delete tbReceber;
    delete dsOS;
    delete qryOS;
}

// Adapts the grid to the line of business and leaves the buttons in their state for "no rows". No
// search runs here: the grid stays empty until the user filters or changes an option.
void TpesqOSF::FormShow(TObject*)
{
    SetWindowState(wsMaximized);
    SortColumn = R::DefaultSortColumn();
    // Line-of-business titles and the fleet columns of a dealer.
    const bool workshop = LineOfBusiness == QStringLiteral("OFICINA MECÂNICA");
    const bool dealer = LineOfBusiness == QStringLiteral("CONCESSIONÁRIA");
    // ColumnByField may find no such column, so each result is tested before use.
    if (TColumn* c = suiDBGrid1->ColumnByField(QStringLiteral("NR_SERIE")))
        c->SetTitleCaption(workshop ? QStringLiteral("Placa") : QStringLiteral("Nr.Série"));
    if (TColumn* c = suiDBGrid1->ColumnByField(QStringLiteral("APARELHO")))
        c->SetTitleCaption(workshop ? QStringLiteral("Veículo") : QStringLiteral("Equipamento"));
    for (const char* f : {"NOME_PRODUTO", "NOME_VULGAR", "FROTA_CHASSIS", "FROTA_PLACA"})
        if (TColumn* c = suiDBGrid1->ColumnByField(QLatin1String(f))) c->SetVisible(dealer);
    LoadDepartments();
    tbReceber->Open();
    // Starts from an all-false TButtons and applies both rules with rows = false, so what is
    // enabled before the first search depends on the rights alone.
    Apply(R::AfterSearch(R::OnRow({}, Rights, false, {}), Rights, false));
    suiNumberEdit1->SetFocus();
}

void TpesqOSF::LoadDepartments()
{
    busy_ = true;
    cbDepartamento->Items().Clear();
    departments_.clear();
    cbDepartamento->Items().Add(kTodos);
    departments_ << -1;
    TQuery q(db_);
    q.SQL.SetText(QStringLiteral("select cod_departamento, departamento from departamentos order by departamento"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        cbDepartamento->Items().Add(q.Fields(1)->AsString());
        departments_ << q.Fields(0)->AsInteger();
    }
    cbDepartamento->SetItemIndex(0);
    busy_ = false;
}

// Takes a snapshot of the controls for R::SearchStatement and changes nothing. An empty or
// unreadable number becomes 0, which means no number filter.
R::TFilter TpesqOSF::Filter() const
{
    R::TFilter f;
    f.Abertas = chkAbertas->Checked();
    f.Encerradas = chkEncerradas->Checked();
    f.Canceladas = chkCanceladas->Checked();
    f.Number = suiNumberEdit1->Text().trimmed().toInt();
    f.Text = suiEdit1->Text();
    // The caption is more than decoration: it tells the statement what kind of value the text box
    // holds, so changing it elsewhere would change the search.
    f.Label = lblTexto->Caption();
    f.Contains = rbContenha->Checked();
    f.LineOfBusiness = LineOfBusiness;
    const int i = cbDepartamento->ItemIndex();
    // No selection (-1) or an index beyond the list falls back to -1, all departments.
    f.Department = i >= 0 && i < departments_.size() ? departments_[i] : -1;
    rtl::TDateTime from = 0, to = 0;
    // The period counts only when both dates are readable. With 01/02/24 in the first box and the
    // second empty, From and To both stay 0 and the search ignores the period.
    if (rtl::TryStrToDate(edtData1->Text(), from) && rtl::TryStrToDate(edtData2->Text(), to)) {
        f.From = from;
        f.To = to;
    }
    f.SortColumn = SortColumn;
    f.Ascending = chkCrescente->Checked();
    return f;
}

// Rebuilds and reopens the query from the controls, then recomputes the buttons, first for the
// result and then for the row. The cursor ends on the first row, so a caller that wants to keep
// its place must save the order number beforehand and call Locate() afterwards.
void TpesqOSF::Pesquisa()
{
    const R::TStatement s = R::SearchStatement(Filter());
    R::Prepare(*qryOS, s);
    LastSql = s.Lines.join(QLatin1Char('\n'));
    qryOS->Open();
    // The format is set after each Open(), when the field TOTAL is there to be found.
    qryOS->FieldByName(QStringLiteral("TOTAL"))->DisplayFormat = QStringLiteral("###,###,##0.00");
    qryOS->Last();
    qryOS->First();
    Apply(R::AfterSearch(buttons_, Rights, !qryOS->IsEmpty()));
    RowChanged();
}

// Stores the state given by the rules and shows it. buttons_ keeps that state without the check
// for registered screens, so the next AfterSearch or OnRow starts from the pure rule result. Ver,
// Exportar and the printing buttons also need their screen to be registered; the other buttons use
// forms created here directly.
void TpesqOSF::Apply(const R::TButtons& b)
{
    buttons_ = b;
    auto registered = [](const QString& screen) { return PrincipalScreens::Available(screen); };
    btnAbrir->SetEnabled(b.Abrir);
    btnVer->SetEnabled(b.Ver && registered(pesqOSScreens::kVer));
    btnAlterar->SetEnabled(b.Alterar);
    btnEncerrar->SetEnabled(b.Encerrar);
    btnCancelar->SetEnabled(b.Cancelar);
    btnExcluir->SetEnabled(b.Excluir);
    btnImprVazia->SetEnabled(b.ImprVazia && registered(pesqOSScreens::kAbrir));
    btnImprOS->SetEnabled(b.ImprOS && registered(pesqOSScreens::kAndamento));
    btnImprEncerramento->SetEnabled(b.ImprEncerramento && registered(pesqOSScreens::kEncerramento));
    btnImprTodas->SetEnabled(b.ImprTodas && registered(pesqOSScreens::kEncerramento));
    btnExportar->SetEnabled(b.Exportar && registered(pesqOSScreens::kExportar));
}

// Applies the row rule on top of the state left in buttons_. Without rows the default TRow is
// passed, since reading the fields of an empty result would give no order to judge. DT_SAIDA being
// set marks both closed and cancelled orders.
void TpesqOSF::RowChanged()
{
    const bool rows = qryOS->Active() && !qryOS->IsEmpty();
    R::TRow row;
    if (rows) {
        row.Closed = !qryOS->FieldByName(QStringLiteral("DT_SAIDA"))->IsNull();
        row.Total = qryOS->FieldByName(QStringLiteral("TOTAL"))->AsFloat();
    }
    Apply(R::OnRow(buttons_, Rights, rows, row));
}

// Gives 0 when there is no current row; the actions treat any value of 0 or less as "nothing
// selected" and stop.
int TpesqOSF::CurrentOrder() const
{
    return qryOS->Active() && !qryOS->IsEmpty() ? qryOS->FieldByName(QStringLiteral("NR_OS"))->AsInteger() : 0;
}

// The result is not checked: when the order no longer matches the filter, for example one just
// closed while only open orders are listed, the cursor stays where the search left it.
void TpesqOSF::Locate(int nrOs)
{
    if (qryOS->Active() && nrOs > 0) qryOS->Locate(QStringLiteral("NR_OS"), nrOs);
}

// Makes the clicked column the sort column and also changes what the text box searches, through
// the label that Filter() passes on. All titles are reset only when the column changes; a second
// click on the same title just searches again, as the direction comes from chkCrescente.
void TpesqOSF::TitleClick(const QString& field)
{
    if (field != SortColumn)
        for (int i = 0; i < suiDBGrid1->ColumnCount(); ++i) suiDBGrid1->Columns(i)->SetTitleColor(R::TitleColor(false));
    SortColumn = field;
    if (TColumn* c = suiDBGrid1->ColumnByField(field)) c->SetTitleColor(R::TitleColor(true));
    lblTexto->SetCaption(R::LabelFor(field, LineOfBusiness));
    Pesquisa();
}

void TpesqOSF::StateBoxClick(TCheckBox*)
{
    if (busy_) return;
    // Unticking chkTodas in code can raise its click event; busy_ makes TodasClick() return at
    // once, so one click gives one search.
    busy_ = true;
    chkTodas->SetChecked(false);
    busy_ = false;
    Pesquisa();
}

void TpesqOSF::TodasClick()
{
    if (busy_) return;
    // Ticking sets the three state boxes and runs a single search, since StateBoxClick() returns
    // while busy_ is set. Unticking leaves those boxes as they are and only repeats the search.
    if (chkTodas->Checked()) {
        busy_ = true;
        for (TCheckBox* c : {chkAbertas, chkEncerradas, chkCanceladas}) c->SetChecked(true);
        busy_ = false;
    }
    Pesquisa();
}

void TpesqOSF::Data1Exit()
{
    rtl::TDateTime d = 0;
    if (rtl::TryStrToDate(edtData1->Text(), d)) {
        // Proposes a period of one month from the first date: 15/01/24 gives 14/02/24, and
        // 01/02/24 gives 29/02/24. It replaces whatever the second box held.
        edtData2->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), rtl::IncDay(rtl::IncMonth(d, 1), -1)));
    } else if (!edtData1->Text().remove(QLatin1Char('/')).trimmed().isEmpty()) {
        edtData1->Clear();
        edtData2->SetFocus();
    }
}

void TpesqOSF::Data2Exit()
{
    rtl::TDateTime d = 0;
    // Unlike the first box, a valid date changes nothing here; only a text that is neither empty
    // nor a date is cleared.
    if (!rtl::TryStrToDate(edtData2->Text(), d) && !edtData2->Text().remove(QLatin1Char('/')).trimmed().isEmpty()) {
        edtData2->Clear();
        suiEdit1->SetFocus();
    }
}

void TpesqOSF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    // The key is consumed even when the button is disabled, so it does not go on to do something
    // else in the focused control.
    auto press = [&](TButton* b) {
        Key = 0;
        if (b->Enabled()) b->Click();
    };
    switch (Key) {
    case VK_F2:
        Key = 0;
        suiNumberEdit1->SetFocus();
        break;
    case VK_F3: press(btnAbrir); break;
    case VK_F4:
        // Alt+F4 must pass untouched, since it is the system's command to close the window.
        if (!Shift.Contains(ssAlt)) press(btnVer);
        break;
    case VK_F5: press(btnAlterar); break;
    case VK_F6: press(btnEncerrar); break;
    case VK_F7: press(btnCancelar); break;
    case VK_F8: press(btnExcluir); break;
    case VK_F9: press(btnImprVazia); break;
    case VK_F10: press(btnImprOS); break;
    case VK_F11: press(btnImprEncerramento); break;
    default: break;
    }
}

void TpesqOSF::btnAbrirClick()
{
    bool stored = false;
    int number = 0;
    {
        TCadAbrirOSF f(this, db_);
        f.ShowModal();
        stored = f.Stored;
        number = f.StoredNumber;
    }
    Pesquisa();
    if (stored && AutoPrintOpening) {
        // PrintOpening() prints the current row, so the new order has to be located before it is
        // called.
        Locate(number);
        PrintOpening(2);
    }
}

void TpesqOSF::btnAlterarClick()
{
    const int order = CurrentOrder();
    if (order <= 0) return;
    int shown = order;
    {
        TCadServicoOSF f(this, db_);
        f.OrderNumber = order;
        f.ShowModal();
        // The form reports the number it saved under, which is the one to look for afterwards;
        // without a save the original order is located again.
        if (f.Saved) shown = f.SavedNumber;
    }
    Pesquisa();
    Locate(shown);
}

// Closing and cancelling use the same form and differ only in CancelMode. The search runs whatever
// the user did in the form, and the member CancelMode is set back only after it.
void TpesqOSF::btnEncerrarClick(bool cancel)
{
    const int order = CurrentOrder();
    if (order <= 0) return;
    CancelMode = cancel;
    {
        TCadEncerraOSF f(this, db_);
        f.OrderNumber = order;
        f.CancelMode = cancel;
        f.ShowModal();
    }
    Pesquisa();
    CancelMode = false;
    Locate(order);
}

// Deletes the current order after up to two barriers: a user without EXCLUIR_RECEBER must confirm
// and give a master password, and then everyone must answer the deletion question. Any refusal,
// wrong password or failure returns before the final search.
void TpesqOSF::btnExcluirClick()
{
    const int order = CurrentOrder();
    if (order <= 0) return;
    int authorising = 0;
    if (!MayExcludeReceivables) {
        if (MessageDlg(R::NoRightsQuestion(), mtConfirmation, {mbYes, mbNo}, QString(),
                       {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}}) != mrYes)
            return;
        TInputDialog ask;
        ask.Caption = QStringLiteral("Senha master");
        ask.Prompt = QStringLiteral("Senha master");
        ask.PasswordChar = QLatin1Char('*');
        ask.ButtonCaptions = {{mbOK, QStringLiteral("&Confirmar")}, {mbCancel, QStringLiteral("&Cancelar")}};
        const bool typed = ask.Execute();
        // A cancelled dialog is turned into -1 and so ends in the same message as a wrong
        // password. After this block authorising is either a positive user code or the 0 that
        // means no password was asked.
        authorising = typed ? R::MasterPasswordUser(*db_, ask.Value) : -1;
        if (authorising <= 0) {
            MessageDlg(R::InvalidPassword(), mtError, {mbOK});
            return;
        }
    }
    if (MessageDlg(R::DeleteQuestion(*db_, order), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    R::TDeletion d;
    d.NrOs = order;
    d.User = UserCode;
    d.Authorising = authorising;
    d.Now = rtl::Now();
    // Set before the deletion starts, so that the text is in place while stock is being returned;
    // order 123 gives "EXCLUSÃO OS 123".
    if (dadosF) dadosF->StockLogText = QStringLiteral("EXCLUSÃO OS ") + QString::number(order);
    QString refusal;
    try {
        refusal = R::Delete(*db_, d);
    } catch (const rtl::Exception& e) {
        MessageDlg(QStringLiteral("Não foi possível excluir a O.S.: ") + e.Message(), mtError, {mbOK});
        return;
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("Não foi possível excluir a O.S.: ") + QString::fromUtf8(e.what()), mtError, {mbOK});
        return;
    }
    // A refusal is not an exception: the deletion returns its reason as text, and an empty text
    // means the order was deleted.
    if (!refusal.isEmpty()) {
        MessageDlg(refusal, mtWarning, {mbOK});
        return;
    }
    Pesquisa();
}

void TpesqOSF::Marcar(bool printed)
{
    // The number is kept in a local variable because Pesquisa() moves the cursor to the first row.
    const int order = CurrentOrder();
    if (order <= 0) return;
    R::MarkPrinted(*db_, order, printed);
    Pesquisa();
    Locate(order);
    MessageDlg(R::MarkedMessage(), mtInformation, {mbOK});
}

// Fills the shared request that the next screen reads. It is reset first, so no instalments from
// an earlier printing remain in it.
void TpesqOSF::HandOver(bool withInstalments)
{
    pesqOSScreens::TPedido& p = pesqOSScreens::Pedido();
    p = {};
    p.Ordem = CurrentOrder();
    p.Copias = PrintCopies;
    if (withInstalments && tbReceber->Active()) {
        // The list is read from the first instalment on, and the table is put back there
        // afterwards.
        tbReceber->First();
        p.Parcelas = relOSBands::InstalmentLines(*tbReceber);
        tbReceber->First();
    }
}

// Opens a screen by its registered name with the current order as its request. Instalments go
// along only for kAndamento. Without principalF nothing is opened and the user gets the message;
// after a successful opening the search is repeated, because the screen may have changed the
// order.
void TpesqOSF::OpenRegistered(const QString& screen)
{
    HandOver(screen == pesqOSScreens::kAndamento);
    const bool opened = principalF && PrincipalScreens::Open(screen, *principalF);
    pesqOSScreens::Pedido() = {}; // read while the screen ran; none left for a later opening
    if (!opened) {
        MessageDlg(QStringLiteral("Esta função ainda não está disponível."), mtInformation, {mbOK});
        return;
    }
    const int order = CurrentOrder();
    Pesquisa();
    Locate(order);
}

void TpesqOSF::PrintOpening(int copies)
{
    if (!PrincipalScreens::Available(pesqOSScreens::kAbrir) || !principalF) {
        MessageDlg(QStringLiteral("A impressão da O.S. ainda não está disponível."), mtInformation, {mbOK});
        return;
    }
    PrintCopies = copies;
    // F9 waits while the sheet is prepared.
    const bool f9 = btnImprVazia->Enabled();
    btnImprVazia->SetEnabled(false);
    HandOver(false);
    PrincipalScreens::Open(pesqOSScreens::kAbrir, *principalF);
    pesqOSScreens::Pedido() = {};
    btnImprVazia->SetEnabled(f9);
    if (MessageDlg(QStringLiteral("Deseja marcar esta O.S. como impressa?"), mtConfirmation, {mbYes, mbNo}) == mrYes)
        Marcar(true);
}

// Collects station, company, order and user into one value, so the receipt code needs no access to
// the query. A column missing from the result leaves its text empty.
OSTicketRules::TTicket TpesqOSF::Ticket() const
{
    OSTicketRules::TTicket t;
    t.Station = Station;
    t.Company = Company;
    auto text = [this](const char* column) {
        TField* f = qryOS->FindField(QLatin1String(column));
        return f ? f->AsString() : QString();
    };
    // Keeps a null apart from an empty text, which text() would merge, so the ticket rules can
    // tell "not filled in" from "filled in as empty".
    auto optional = [this](const char* column) -> std::optional<QString> {
        TField* f = qryOS->FindField(QLatin1String(column));
        if (!f || f->IsNull()) return std::nullopt;
        return f->AsString();
    };
    OSTicketRules::TOrder& o = t.Order;
    o.NrOs = CurrentOrder();
    if (TField* f = qryOS->FindField(QStringLiteral("TOTAL"))) o.Total = f->AsCurrency();
    o.Nome = text("NOME_RAZAO");
    o.TipoCliente = text("TIPO_CLIENTE");
    o.CpfCnpj = text("CPF_CNPJ");
    o.Celular = text("CELULAR");
    o.TelefoneResidencial = text("TELEFONE_RESIDENCIAL");
    o.RgIe = text("RG_IE").trimmed();
    o.EnderecoResidencial = text("ENDERECO_RESIDENCIAL");
    o.NrResidencial = text("NR_RESIDENCIAL");
    o.BairroNome = text("BAIRRO_NOME");
    o.BairroResidencial = text("BAIRRO_RESIDENCIAL");
    o.Aparelho = text("APARELHO");
    o.Modelo = text("MODELO");
    o.AnoChassis = text("OS_ANO_CHASSIS");
    o.Marca = text("MARCA");
    o.NrSerie = text("NR_SERIE");
    o.Acessorios = optional("ACESSORIOS");
    o.Defeito = optional("DEFEITO_INFORMADO");
    o.Observacoes = optional("OBSERVACOES");
    t.Now = QDateTime::currentDateTime();
    t.User = UserName;
    t.WebAddress = FuncoesU::ReceiptWebAddress();
    return t;
}

// Chooses the output by the station: without a receipt printer the order goes to the kAndamento
// screen, otherwise a ticket is built and sent. An empty error text means success, and both the
// logo failure and the printer failure end in the same message box.
void TpesqOSF::btnImprOSClick()
{
    if (CurrentOrder() <= 0) return;
    OSTicketRules::TTicket t = Ticket();
    if (print::NoReceiptPrinter(t.Station.Printer)) {
        OpenRegistered(pesqOSScreens::kAndamento);
        return;
    }
    // Disabled until the printing ends, so that a second click cannot send the ticket twice.
    btnImprOS->SetEnabled(false);
    t.Logo = OSTicketRules::LogoFile();
    print::TReceipt ticket;
    QString error;
    if (!OSTicketRules::OpeningTicket(t, ticket))
        error = QStringLiteral("Não foi possível carregar a imagem %1.").arg(t.Logo);
    else error = print::PrintReceipt(ticket, QStringLiteral("OS"), t.Station.Printer);
    btnImprOS->SetEnabled(true);
    if (!error.isEmpty()) MessageDlg(error, mtError, {mbOK});
}

void TpesqOSF::btnImprEncerramentoClick(TButton* button)
{
    if (CurrentOrder() <= 0) return;
    const OSTicketRules::TTicket t = Ticket();
    if (print::NoReceiptPrinter(t.Station.Printer)) {
        OpenRegistered(pesqOSScreens::kEncerramento);
        return;
    }
    button->SetEnabled(false);
    TField* nota = qryOS->FindField(QStringLiteral("NOTA_FISCAL"));
    // The payments are summed by the order's NOTA_FISCAL; when the query has no such column, 0 is
    // passed.
    const OSTicketRules::TPaymentSums sums = OSTicketRules::ReadPaymentSums(*db_, nota ? nota->AsInteger() : 0);
    const QString error =
        print::PrintReceipt(OSTicketRules::PaymentReceipt(t, sums), QStringLiteral("RECIBO"), t.Station.Printer);
    button->SetEnabled(true);
    if (!error.isEmpty()) MessageDlg(error, mtError, {mbOK});
    // The drawer opens unless the fiscal printer drives it.
    if (!t.Station.DrawerOnFiscalPrinter && principalF && principalF->Timer1) principalF->Timer1->SetEnabled(true);
}

// Turns the parts of the current order into a stored sale and then opens the sales screen on it.
// It is reached from btnExportar through the registered kExportar screen, so OpenRegistered()
// repeats the search once it returns.
void TpesqOSF::ExportarNotaFiscal()
{
    const int order = CurrentOrder();
    if (order <= 0) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja exportar para nota fiscal?"), mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return;
    const QList<OSExportRules::TProductLine> lines = OSExportRules::ProductLines(*db_, order);
    if (lines.isEmpty()) {
        MessageDlg(QStringLiteral("OS não contém produtos!"), mtInformation, {mbOK});
        return;
    }
    SaleDocumentSave::TOrderExport e;
    e.Order = order;
    if (TField* f = qryOS->FindField(QStringLiteral("COD_CLIENTE"))) e.Customer = f->AsInteger();
    e.User = UserCode;
    e.Department = Department;
    // The station is read only from an open data set with a row; otherwise e.Station keeps its
    // initial value.
    if (dadosF && dadosF->qryECF && dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty())
        e.Station = dadosF->qryECF->FieldByName(QStringLiteral("ECF_CODIGO"))->AsInteger();
    e.Now = QDateTime::currentDateTime();
    for (const OSExportRules::TProductLine& l : lines) {
        const bool resale =
            OSExportRules::Industrial(l.TipoItem) &&
            MessageDlg(QStringLiteral("Venda será para cliente revender?"), mtConfirmation, {mbYes, mbNo}) == mrYes;
        e.Parts << OSExportRules::Part(l, Tax, resale);
    }
    try {
        ExportTargetSale = SaleDocumentSave::StoreOrderExport(*db_, e);
    } catch (const std::exception& x) {
        MessageDlg(
            QStringLiteral("Não foi possível exportar a O.S. %1: %2").arg(order).arg(QString::fromUtf8(x.what())),
            mtError, {mbOK});
        return;
    }
    // The sale is already stored at this point; when the sales screen is not available, the export
    // stands and only the opening is skipped.
    if (!principalF || !PrincipalScreens::Available(QStringLiteral("TcadVendaF"))) return;
    principalF->ShowSplash(QStringLiteral("Iniciando tela de venda!"));
    // Lets the splash paint itself before the opening of the screen occupies the thread.
    QCoreApplication::processEvents();
    principalF->OpenAsPurchase = false;
    // The document number and the request flag are handed over through principalF, so they must be
    // set before Open() is called.
    principalF->OpenDocumentNumber = ExportTargetSale;
    principalF->OpenDocumentRequest = true;
    PrincipalScreens::Open(QStringLiteral("TcadVendaF"), *principalF);
    principalF->HideSplash();
}

namespace pesqOSU {

// Must run before the console is used: Apply() leaves the buttons of unregistered screens
// disabled, and OpenRegistered() only reports them as not available.
void RegisterScreens()
{
    relAbrirOSU::RegisterScreens();
    relEncerramentoOSU::RegisterScreens();
    cadVerOSU::RegisterScreens();
    relAndamentoOSU::RegisterScreens();
    PrincipalScreens::Register(pesqOSScreens::kExportar, [](TprincipalF&) {
        // The export works on the row selected in an open console, so without one the action does
        // nothing.
        if (pesqOSF) pesqOSF->ExportarNotaFiscal();
    });
    PrincipalScreens::Register(QStringLiteral("TpesqOSF"), [](TprincipalF&) {
        // The console lives on the stack for the length of ShowModal(), which also limits how long
        // the global pesqOSF points to it.
        TpesqOSF form(nullptr);
        form.ShowModal();
    });
}

} // namespace pesqOSU
