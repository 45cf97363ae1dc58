/*
 * Builds and runs the form that records, edits, deletes, lists and prints one employee's advances.
 * Two pages share the loaded record (`vale_`, `cheques_`): choosing a row in the list loads it,
 * and the record page shows it and reads it back. `state_` (Browse, Inserting, Editing) decides
 * which boxes and buttons work, so a handler fills `vale_` first, then calls SetState, then
 * ShowVale. Totals are worked out again from the boxes through SomaTudo, and saving goes through
 * the checks and statements in ValesRules. The filter that ran last is kept in `lastFilter_`, so
 * that deleting can refresh the list and the list report can use the same query.
 */
#include "consoles/employees/cadValesU.h"

#include "catalog/cadDepartamentoU.h"
#include "consoles/employees/relValesU.h"
#include "consoles/employees/relValesUnicoU.h"
#include "core/DadosU.h"
#include "core/cadEmpresaU.h"
#include "core/principalU.h"
#include "finance/cash/cadChequeTerceiroU.h"
#include "finance/cash/cadChequesRecebidosU.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/print/Printers.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QHeaderView>

namespace V = ValesRules;

namespace {

const char* const kMoney = "###,###,##0.00";
// In this format `mm` is the month and `nn` the minutes. ParseWhen uses Qt's letters instead (`MM`
// month, `mm` minutes, `HH` 24-hour). The two must go on describing the same text, because a date
// shown by ShowVale is read back by ParseWhen on saving.
const char* const kWhen = "dd/mm/yyyy hh:nn";

QString MoneyText(rtl::Currency c) { return rtl::FormatFloat(QString::fromLatin1(kMoney), c.ToDouble()); }

// A typed amount: empty is 0; thousands points are ignored.
rtl::Currency ParseMoney(const QString& text)
{
    double v = 0;
    // A point does not count as a decimal separator here: "1.234,50" becomes "1234,50", and
    // "1.234" reads as 1234. Text that is no number gives zero, just as an empty box does.
    QString t = text.trimmed();
    t.remove(QLatin1Char('.'));
    if (t.isEmpty() || !rtl::TryStrToFloat(t, v)) return rtl::Currency();
    return rtl::Currency(v);
}

// "DD/MM/YYYY HH:MM"; 0 when it does not read.
rtl::TDateTime ParseWhen(const QString& text)
{
    const QDateTime d = QDateTime::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm"));
    if (d.isValid()) return rtl::QDateTimeToDateTime(d);
    // A date without a time is accepted too and stands for midnight. Since 0 means "not read",
    // callers can test the result as a condition.
    rtl::TDateTime day = 0;
    return rtl::TryStrToDate(text.trimmed(), day) ? day : 0;
}

void Info(const QString& text) { MessageDlg(text, mtInformation, {mbOK}); }
bool Ask(const QString& text)
{
    // Any answer but mrYes counts as no.
    return MessageDlg(text, mtConfirmation, {mbYes, mbNo}, QStringLiteral("Informação")) == mrYes;
}

} // namespace

// The order matters: controls first, then handlers, then the lists and the month and year boxes,
// then Browse and the first query, which reads those boxes. The start of a new record comes last
// because it needs all of them.
TcadValesF::TcadValesF(QWidget* owner, int funcionario, bool advanceMode, TDatabase* db)
    : TForm(owner), db_(PeopleCommon::DatabaseOr(db)), funcionario_(funcionario), advanceMode_(advanceMode)
{
    setObjectName(QStringLiteral("cadValesF"));
    SetCaption(QStringLiteral("Cadastro de Vales"));
    SetClientSize(760, 520);
    SetPosition(poScreenCenter);
    // With key preview on, the form sees keys before the focused control, which is what lets
    // FormKeyDown serve F2 to F8, Ctrl+Tab and Esc from any box.
    SetKeyPreview(true);

    PageControl1 = new TPageControl(this);
    PageControl1->SetBounds(8, 8, 744, 448);
    tsCadastro = new TTabSheet(PageControl1);
    tsCadastro->SetCaption(QStringLiteral("Cadastro de Vale"));
    tsConsulta = new TTabSheet(PageControl1);
    tsConsulta->SetCaption(QStringLiteral("Consulta de Vales"));

    auto label = [](QWidget* parent, const QString& caption, int x, int y, int w) {
        return vcl::MakeLabel(parent, caption, {x, y, w, 18});
    };
    auto edit = [&](QWidget* parent, const char* name, const QString& caption, int x, int y, int w) {
        label(parent, caption, x, y, w);
        return vcl::Make<TEdit>(parent, QLatin1String(name), {x, y + 18, w, 24});
    };
    // `list` true gives a pick-only list; false lets the user type a value that is not in it, as
    // the year box needs.
    auto combo = [&](QWidget* parent, const char* name, const QString& caption, int x, int y, int w, bool list = true) {
        if (!caption.isEmpty()) label(parent, caption, x, y, w);
        auto* c = new TComboBox(parent);
        c->SetName(QLatin1String(name));
        c->SetStyle(list ? csDropDownList : csDropDown);
        c->SetBounds(x, y + 18, w, 24);
        return c;
    };
    auto button = [](QWidget* parent, const char* name, const QString& caption, int x, int y, int w) {
        return vcl::Make<TButton>(parent, QLatin1String(name), caption, {x, y, w, 26});
    };

    // ---- The record page
    QWidget* p = tsCadastro;
    edtNumero = edit(p, "edtNumero", QStringLiteral("Vale Nº*"), 8, 4, 70);
    edtNumero->SetReadOnly(true);
    edtData = edit(p, "edtData", QStringLiteral("Data Comissão*"), 86, 4, 130);
    edtDataCaixa = edit(p, "edtDataCaixa", QStringLiteral("Data Mov. Caixa*"), 224, 4, 130);
    cbDepartamento = combo(p, "cbDepartamento", QStringLiteral("Departamento*"), 362, 4, 290);
    btnNovoDepartamento = button(p, "btnNovoDepartamento", QStringLiteral("No&vo"), 660, 22, 68);
    edtMotivo = edit(p, "edtMotivo", QStringLiteral("Descrição do Vale"), 8, 50, 720);
    edtMotivo->SetMaxLength(100);
    edtMotivo->SetCharCase(ecUpperCase);
    lblTitulo = label(p, QString(), 8, 98, 400);
    edtDinheiro = edit(p, "edtDinheiro", QStringLiteral("Dinheiro"), 8, 116, 100);
    edtCartao = edit(p, "edtCartao", QStringLiteral("Conta Bancária"), 116, 116, 100);
    cbBandeira = combo(p, "cbBandeira", QStringLiteral("Bandeira / Tipo*"), 224, 116, 120);
    for (const QString& b : V::Bandeiras()) cbBandeira->Items().Add(b);
    cbConta = combo(p, "cbConta", QStringLiteral("Conta Bancária*"), 352, 116, 300);
    btnNovaConta = button(p, "btnNovaConta", QStringLiteral("&Nova"), 660, 134, 68);
    // Read-only because it is a result: ShowVale and SomaTudo write it from `vale_`. The same
    // holds for `edtValor` below.
    edtTotalCheque = edit(p, "edtTotalCheque", QStringLiteral("Total Cheque"), 8, 162, 100);
    edtTotalCheque->SetReadOnly(true);
    lblFichas = label(p, QStringLiteral("Fichas"), 116, 162, 80);
    edtFichas = new TEdit(p);
    edtFichas->SetName(QStringLiteral("edtFichas"));
    edtFichas->SetBounds(116, 180, 80, 24);
    cbLancar = combo(p, "cbLancar", QStringLiteral("Lançar Saída Caixa:"), 224, 162, 120);
    // The positions carry meaning: ShowVale selects 0 for yes and 1 for no, and ReadFields tests
    // for 1. Keep this order if entries are added.
    cbLancar->Items().Add(QStringLiteral("SIM"));
    cbLancar->Items().Add(QStringLiteral("NÃO"));
    edtValor = edit(p, "edtValor", QStringLiteral("Valor do Vale"), 608, 162, 120);
    edtValor->SetReadOnly(true);
    grdCheques = new TStringGrid(p);
    grdCheques->SetName(QStringLiteral("grdCheques"));
    grdCheques->SetBounds(8, 214, 720, 196);
    // The five columns must agree with the titles below and with the cells FillCheques writes. Row
    // 0 holds the titles, so cheque i sits in row i + 1.
    grdCheques->SetColCount(5);
    grdCheques->SetFixedCols(0);
    grdCheques->SetRowCount(1);
    grdCheques->SetOptions(grdCheques->Options() | goRowSelect);
    const QStringList chequeTitles{QStringLiteral("Nº Cheque"), QStringLiteral("Dt.Predatado"),
                                   QStringLiteral("Vlr.Cheque"), QStringLiteral("Cidade"), QStringLiteral("Titular")};
    for (int i = 0; i < chequeTitles.size(); ++i) grdCheques->SetCells(i, 0, chequeTitles[i]);
    pmCheques = new TPopupMenu(this);
    miChequeEmpresa = pmCheques->Add(QStringLiteral("&Incluir Cheque da Empresa"));
    miChequeTerceiro = pmCheques->Add(QStringLiteral("Incluir Cheque de &Terceiro"));
    miExcluirCheque = pmCheques->Add(QStringLiteral("&Exluir Cheque"));
    grdCheques->SetPopupMenu(pmCheques);

    // ---- The list page
    QWidget* q = tsConsulta;
    cbMes = combo(q, "cbMes", QStringLiteral("Mês"), 8, 4, 130);
    for (const QString& m : V::Meses()) cbMes->Items().Add(m);
    cbAno = combo(q, "cbAno", QStringLiteral("Ano"), 146, 4, 80, false);
    const int year = rtl::YearOf(rtl::Date());
    // Last year, this year and next are offered; other years can be typed.
    for (int y : {year - 1, year, year + 1}) cbAno->Items().Add(QString::number(y));
    btnFiltrarMes = button(q, "btnFiltrarMes", QStringLiteral("&Filtrar por Mês"), 234, 22, 120);
    edtDe = edit(q, "edtDe", QStringLiteral("Periodo:"), 370, 4, 90);
    edtAte = edit(q, "edtAte", QStringLiteral("a"), 468, 4, 90);
    edtNumeroFiltro = edit(q, "edtNumeroFiltro", QStringLiteral("Vale Nº:"), 566, 4, 70);
    btnFiltrar = button(q, "btnFiltrar", QStringLiteral("Filtrar"), 644, 22, 84);
    grdVales = new TStringGrid(q);
    grdVales->SetName(QStringLiteral("grdVales"));
    grdVales->SetBounds(8, 54, 720, 330);
    // Column order follows the result columns that RunFilter reads: number, date, amount, reason.
    grdVales->SetColCount(4);
    grdVales->SetFixedCols(0);
    grdVales->SetRowCount(1);
    grdVales->SetOptions(grdVales->Options() | goRowSelect);
    grdVales->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const QStringList titles{QStringLiteral("Vale Nº"), QStringLiteral("Data do Vale"), QStringLiteral("Valor"),
                             QStringLiteral("Motivo")};
    for (int i = 0; i < titles.size(); ++i) grdVales->SetCells(i, 0, titles[i]);
    grdVales->SetColWidths(1, 120);
    grdVales->SetColWidths(3, 380);
    label(q, QStringLiteral("Qtde. Vales:"), 8, 392, 80);
    lblQtde = label(q, QStringLiteral("000"), 90, 392, 50);
    label(q, QStringLiteral("Total Vales:"), 500, 392, 80);
    lblTotal = label(q, QStringLiteral("0,00"), 584, 392, 140);

    // ---- The keys
    int x = 8;
    // Places the buttons from left to right, 4 pixels apart: the first starts at 8 and is 100
    // wide, so the second starts at 112 and, being 90 wide, puts the third at 206. The F-key in a
    // caption is plain text; the real key is tied to its button in FormKeyDown.
    auto key = [&](const char* name, const QString& caption, int w) {
        TButton* b = button(this, name, caption, x, 470, w);
        x += w + 4;
        return b;
    };
    btnCadastrar = key("btnCadastrar", QStringLiteral("F2 - Cadastrar"), 100);
    btnAlterar = key("btnAlterar", QStringLiteral("F3 - Alterar"), 90);
    btnSalvar = key("btnSalvar", QStringLiteral("F4 - Salvar"), 90);
    btnCancelar = key("btnCancelar", QStringLiteral("F5 - Cancelar"), 96);
    btnExcluir = key("btnExcluir", QStringLiteral("F6 - Excluir"), 90);
    btnImprimirLista = key("btnImprimirLista", QStringLiteral("F7 - Imprimir lista"), 120);
    btnImprimirSelecionado = key("btnImprimirSelecionado", QStringLiteral("F8 - Imprimir selecionado"), 140);

    btnCadastrar->OnClick = [this](TObject*) { btnCadastrarClick(); };
    btnAlterar->OnClick = [this](TObject*) { btnAlterarClick(); };
    btnSalvar->OnClick = [this](TObject*) { btnSalvarClick(); };
    btnCancelar->OnClick = [this](TObject*) { btnCancelarClick(); };
    btnExcluir->OnClick = [this](TObject*) { btnExcluirClick(); };
    btnImprimirLista->OnClick = [this](TObject*) { PrintList(); };
    btnImprimirSelecionado->OnClick = [this](TObject*) { PrintSelected(); };
    btnFiltrarMes->OnClick = [this](TObject*) { btnFiltrarMesClick(); };
    btnFiltrar->OnClick = [this](TObject*) { btnFiltrarClick(); };
    btnNovoDepartamento->OnClick = [this](TObject*) {
        TcadDepartamentosF form(this, db_);
        form.ShowModal();
        // Departments may have been added or renamed in the dialog, so the list is read again;
        // FillDepartments keeps the current choice.
        FillDepartments();
    };
    btnNovaConta->OnClick = [this](TObject*) {
        TCadEmpresaF form(this);
        form.PageControl1->SetActivePage(form.tsContas);
        form.ShowModal();
        FillAccounts();
    };
    miChequeEmpresa->OnClick = [this](TObject*) { miChequeEmpresaClick(); };
    miChequeTerceiro->OnClick = [this](TObject*) { miChequeTerceiroClick(); };
    miExcluirCheque->OnClick = [this](TObject*) { miExcluirChequeClick(); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    edtDinheiro->OnExit = [this](TObject*) { SomaTudo(); };
    edtFichas->OnExit = [this](TObject*) { SomaTudo(); };
    // The flag lives in the shared `dadosF`, so it is raised while this box has the focus and
    // lowered on leaving it. The destructor lowers it as well, for a form that goes away with the
    // focus still here.
    edtCartao->OnEnter = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = true;
    };
    edtCartao->OnExit = [this](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = false;
        if (edtCartao->Text().trimmed().isEmpty()) edtCartao->SetText(MoneyText(0));
    };
    edtCartao->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            // Enter is consumed here, and edtCartaoEnter decides where the focus goes next.
            k = 0;
            edtCartaoEnter();
        }
    };
    for (TComboBox* c : {cbDepartamento, cbBandeira, cbConta})
        c->OnKeyDown = [this, c](TObject*, Word& k, TShiftState sh) {
            // Delete clears the choice. ReadFields turns position -1 into no department, no
            // account or an empty card brand.
            if (k == VK_DELETE) c->SetItemIndex(-1);
            if (k == VK_F4 && !sh.Contains(ssAlt) && c != cbDepartamento) k = 0; // the lists' own F4
        };
    PageControl1->OnChange = [this](TObject*) {
        if (PageControl1->ActivePage() == tsConsulta) {
            // Opening the list page queries again: by period when both dates are filled in,
            // otherwise by month.
            if (!edtDe->Text().trimmed().isEmpty() && !edtAte->Text().trimmed().isEmpty()) btnFiltrarClick();
            else btnFiltrarMesClick();
        }
    };
    // Relies on the row having been loaded by OnSelectCell; btnAlterarClick works on whatever
    // `vale_` holds and does nothing outside Browse.
    grdVales->OnDblClick = [this](TObject*) {
        PageControl1->SetActivePage(tsCadastro);
        btnAlterarClick();
    };
    grdVales->OnSelectCell = [this](TObject*, int, int row, bool&) {
        // Row 0 is the title row, and the blank row of an empty list lies beyond `listed_`. The
        // Browse test keeps a click in the list from overwriting a record that is being typed or
        // edited.
        if (row >= 1 && row <= listed_.size() && state_ == Browse) {
            vale_ = V::Load(*db_, listed_[row - 1]);
            cheques_ = V::LoadCheques(*db_, vale_.Seq);
            ShowVale();
        }
    };

    // The departments, and the tokens by the company's setting.
    FillDepartments();
    // The token box is shown when the company's setting is "S". The value is also captured by the
    // resize handler, which outlives this constructor.
    const bool fichas =
        db_->QueryValue(QStringLiteral("SELECT FIRST 1 EMPRESA_FICHA FROM EMPRESA")).toString() == QStringLiteral("S");
    lblFichas->SetVisible(fichas);
    edtFichas->SetVisible(fichas);
    lblTitulo->SetCaption(fichas ? QStringLiteral("VALE EM DINHEIRO / CARTÃO / FICHA")
                                 : QStringLiteral("VALE EM DINHEIRO / CARTÃO"));
    // The month number is used as the position directly, so January selects position 1, not 0.
    // Month and year must be set before btnFiltrarMesClick below reads them.
    cbMes->SetItemIndex(rtl::MonthOf(rtl::Date()));
    cbAno->SetText(QString::number(year));
    PageControl1->SetActivePage(tsCadastro);
    SetState(Browse);
    btnFiltrarMesClick();
    // The wide fields grow with the window; the amount and the two buttons keep to the right edge.
    OnResize = [this, fichas](TObject*) {
        // Sizes are worked out from the design width of 760 at each resize instead of being added
        // to the current ones, so repeated resizing does not drift. At 860, `grow` is 100: the
        // pages become 844 wide and the account list 400, or 320 when tokens are shown.
        const int grow = ClientWidth() - 760;
        PageControl1->SetWidth(744 + grow);
        cbDepartamento->SetWidth(290 + grow);
        btnNovoDepartamento->SetLeft(660 + grow);
        edtMotivo->SetWidth(720 + grow);
        cbConta->SetWidth(300 + grow - (fichas ? 80 : 0));
        btnNovaConta->SetLeft(660 + grow - (fichas ? 80 : 0));
        edtValor->SetLeft(608 + grow);
        grdCheques->SetWidth(720 + grow);
        grdVales->SetWidth(720 + grow);
    };
    SetActiveControl(grdCheques);
    DoCreate();
    // In this mode the form opens straight on a new advance, and closes itself after that advance
    // is saved or cancelled.
    if (advanceMode_) btnCadastrarClick();
}

TcadValesF::~TcadValesF()
{
    if (dadosF) dadosF->KeepEnterKey = false;
}

QString TcadValesF::Nome() const
{
    return db_
        ->QueryValue(QStringLiteral("SELECT NM_FUNCIONARIO FROM FUNCIONARIO WHERE COD_FUNCIONARIO = ?"), {funcionario_})
        .toString();
}

// Needs the user's delete right, a form in Browse and a list whose first entry is a real number.
// btnExcluirClick relies on this: once it passes, `listed_` has at least one entry.
bool TcadValesF::CanDelete() const
{
    const bool right =
        dadosF && dadosF->qryUsuarios->Active() && !dadosF->qryUsuarios->IsEmpty() &&
        dadosF->qryUsuarios->FieldByName(QStringLiteral("EXCLUIR_VENDA"))->AsString() == QLatin1String("S");
    return right && state_ == Browse && !listed_.isEmpty() && listed_.first() >= 1;
}

// Must run after a change to `state_`, `vale_`, `cheques_`, `listed_` or `editedOnce_`, since the
// buttons are derived from them. SetState and RunFilter call it themselves; code that changes only
// the cheques has to call it.
void TcadValesF::UpdateButtons()
{
    const bool editing = state_ != Browse;
    btnCadastrar->SetEnabled(!editing);
    // After one save or confirmed cancel `editedOnce_` stays set, and F3 remains off for as long
    // as this form lives.
    btnAlterar->SetEnabled(!editing && !editedOnce_ && vale_.Seq > 0);
    btnImprimirLista->SetEnabled(!editing);
    btnSalvar->SetEnabled(editing);
    btnCancelar->SetEnabled(editing);
    btnExcluir->SetEnabled(CanDelete());
    for (TMenuItem* m : {miChequeEmpresa, miChequeTerceiro}) m->SetEnabled(state_ == Inserting);
    miExcluirCheque->SetEnabled(state_ == Inserting && !cheques_.isEmpty());
}

// `vale_` must already hold the record when this is called: the bank boxes depend on its card
// amount, and F3 on its number.
void TcadValesF::SetState(TState s)
{
    state_ = s;
    const bool insert = s == Inserting, editing = s != Browse;
    for (TEdit* e : {edtData, edtDataCaixa, edtMotivo}) e->SetReadOnly(!editing);
    cbDepartamento->SetEnabled(editing);
    cbLancar->SetEnabled(editing);
    // The amounts open for a new advance only. Editing a stored one is limited to dates,
    // department, reason and the cash entry choice.
    for (TEdit* e : {edtDinheiro, edtCartao, edtFichas}) e->SetReadOnly(!insert);
    const bool bank = insert && vale_.Cartao > rtl::Currency();
    cbBandeira->SetEnabled(bank);
    cbConta->SetEnabled(bank);
    btnNovaConta->SetEnabled(bank);
    UpdateButtons();
}

// Copies `vale_` and `cheques_` to the boxes, overwriting what was typed. It is the reverse of
// ReadFields, so a field added to one usually belongs in the other.
void TcadValesF::ShowVale()
{
    // Number 42 shows as 00042; a record without a number shows an empty box.
    edtNumero->SetText(vale_.Seq > 0 ? QStringLiteral("%1").arg(vale_.Seq, 5, 10, QLatin1Char('0')) : QString());
    edtData->SetText(vale_.DtVale ? rtl::FormatDateTime(QString::fromLatin1(kWhen), vale_.DtVale) : QString());
    edtDataCaixa->SetText(vale_.DtCaixa ? rtl::FormatDateTime(QString::fromLatin1(kWhen), vale_.DtCaixa) : QString());
    // `departments_` holds the codes in the order of the list entries, so a code's index is its
    // position. A code that is no longer in the list gives -1, which leaves nothing selected.
    cbDepartamento->SetItemIndex(vale_.Departamento ? int(departments_.indexOf(*vale_.Departamento)) : -1);
    edtMotivo->SetText(vale_.Motivo);
    edtDinheiro->SetText(MoneyText(vale_.Dinheiro));
    edtCartao->SetText(MoneyText(vale_.Cartao));
    cbBandeira->SetItemIndex(int(V::Bandeiras().indexOf(vale_.Bandeira)));
    // Accounts are loaded when first needed. Without this, a stored account could not be found in
    // the still empty `accounts_` and the box would stay blank.
    if (vale_.Conta && accounts_.isEmpty()) FillAccounts();
    cbConta->SetItemIndex(vale_.Conta ? int(accounts_.indexOf(*vale_.Conta)) : -1);
    edtFichas->SetText(rtl::FloatToStr(vale_.Fichas));
    edtTotalCheque->SetText(MoneyText(vale_.Cheque));
    edtValor->SetText(MoneyText(vale_.Valor));
    cbLancar->SetItemIndex(vale_.LancarCaixa ? 0 : 1);
    FillCheques();
}

void TcadValesF::ReadFields()
{
    // An unreadable date leaves the earlier value in `vale_`. That lets SomaTudo run while a date
    // is half typed; btnSalvarClick tests both boxes itself before it calls this.
    if (const rtl::TDateTime d = ParseWhen(edtData->Text())) vale_.DtVale = d;
    if (const rtl::TDateTime d = ParseWhen(edtDataCaixa->Text())) vale_.DtCaixa = d;
    const int dep = cbDepartamento->ItemIndex();
    vale_.Departamento = dep >= 0 && dep < departments_.size() ? std::optional<int>(departments_[dep]) : std::nullopt;
    vale_.Motivo = edtMotivo->Text().trimmed();
    // Nothing selected counts as yes; position 1 alone means no.
    vale_.LancarCaixa = cbLancar->ItemIndex() != 1;
    // Outside an insert these boxes are locked, so the loaded amounts, brand and account stay as
    // they are instead of being rebuilt from formatted text.
    if (state_ == Inserting) {
        vale_.Dinheiro = ParseMoney(edtDinheiro->Text());
        vale_.Cartao = ParseMoney(edtCartao->Text());
        double f = 0;
        vale_.Fichas = rtl::TryStrToFloat(edtFichas->Text().trimmed(), f) ? f : 0;
        vale_.Bandeira = cbBandeira->ItemIndex() >= 0 ? V::Bandeiras().value(cbBandeira->ItemIndex()) : QString();
        const int a = cbConta->ItemIndex();
        vale_.Conta = a >= 0 && a < accounts_.size() ? std::optional<int>(accounts_[a]) : std::nullopt;
    }
}

// Reads the boxes, lets ValesRules work out the totals from the record and its cheques, and writes
// the results back. It runs on leaving the cash or token box, after Enter in the bank amount and
// after a change to the cheques. In Browse it does nothing, so moving through the boxes cannot
// alter a loaded record.
void TcadValesF::SomaTudo()
{
    if (state_ == Browse) return;
    ReadFields();
    V::SomaTudo(vale_, cheques_);
    edtDinheiro->SetText(MoneyText(vale_.Dinheiro));
    edtTotalCheque->SetText(MoneyText(vale_.Cheque));
    edtValor->SetText(MoneyText(vale_.Valor));
    if (edtFichas->Text().trimmed().isEmpty()) edtFichas->SetText(QStringLiteral("0"));
}

void TcadValesF::FillCheques()
{
    // There is at least one row under the titles: no cheques gives 2 rows, three cheques give 4.
    // Row 1 is blanked first, otherwise an empty list would go on showing the previous first
    // cheque.
    grdCheques->SetRowCount(1 + std::max<int>(1, int(cheques_.size())));
    for (int c = 0; c < 5; ++c) grdCheques->SetCells(c, 1, QString());
    for (int i = 0; i < cheques_.size(); ++i) {
        const ChequesRules::TCheque& c = cheques_[i];
        grdCheques->SetCells(0, i + 1, QString::number(c.NrCheque));
        grdCheques->SetCells(1, i + 1, c.Predatado ? rtl::DateToStr(c.Predatado) : QString());
        grdCheques->SetCells(2, i + 1, MoneyText(c.Valor));
        grdCheques->SetCells(3, i + 1, c.Cidade);
        grdCheques->SetCells(4, i + 1, c.Titular);
    }
}

void TcadValesF::FillDepartments()
{
    // The chosen code, not its position, is kept across the reload, since a new department can
    // shift the alphabetical order. With nothing chosen, or a code that has gone, the search gives
    // -1 and the box ends up empty.
    const int chosen = cbDepartamento->ItemIndex() >= 0 ? departments_.value(cbDepartamento->ItemIndex(), -1) : -1;
    departments_.clear();
    cbDepartamento->Items().Clear();
    for (const QVariantList& r : data::CachedRows(
             *db_, QStringLiteral("SELECT COD_DEPARTAMENTO, DEPARTAMENTO FROM DEPARTAMENTOS ORDER BY DEPARTAMENTO"))) {
        // Code and caption are added in the same pass, so that position i in the list and
        // `departments_[i]` stay the same department.
        departments_ << r[0].toInt();
        cbDepartamento->Items().Add(r[1].toString());
    }
    cbDepartamento->SetItemIndex(int(departments_.indexOf(chosen)));
}

// Fills `accounts_` and the list in step, as FillDepartments does, but does not restore an earlier
// choice. A sole account is selected at once.
void TcadValesF::FillAccounts()
{
    accounts_.clear();
    cbConta->Items().Clear();
    for (const QVariantList& r : data::CachedRows(
             *db_,
             QStringLiteral(
                 "SELECT C.COD_CONTAS_EMPRESA, B.BANCO, C.AGENCIA, C.DIGITO, C.CONTA, C.DIGITO2 FROM CONTAS_EMPRESAS C "
                 "JOIN BANCOS B ON B.COD_BANCO = C.COD_BANCO ORDER BY B.BANCO"))) {
        accounts_ << r[0].toInt();
        QString text = r[1].toString() + QStringLiteral(" - AGÊNCIA:") + r[2].toString();
        // The branch digit is left out when blank.
        if (!r[3].toString().trimmed().isEmpty()) text += QStringLiteral(" DÍGITO:") + r[3].toString();
        text += QStringLiteral(" CONTA:") + r[4].toString() + QStringLiteral(" DÍGITO:") + r[5].toString();
        cbConta->Items().Add(text);
    }
    if (accounts_.size() == 1) cbConta->SetItemIndex(0);
}

// Runs on Enter in the bank amount. An amount above zero loads the accounts and opens brand,
// account and the new-account button, moving the focus to the brand. Zero clears and locks them,
// so that SomaTudo, which reads the boxes again at the end, stores no brand or account.
void TcadValesF::edtCartaoEnter()
{
    if (state_ != Inserting) return;
    vale_.Cartao = ParseMoney(edtCartao->Text());
    const bool bank = vale_.Cartao > rtl::Currency();
    if (bank) {
        FillAccounts();
    } else {
        cbBandeira->SetItemIndex(-1);
        cbConta->SetItemIndex(-1);
    }
    cbBandeira->SetEnabled(bank);
    cbConta->SetEnabled(bank);
    btnNovaConta->SetEnabled(bank);
    (bank ? static_cast<QWidget*>(cbBandeira) : edtTotalCheque)->setFocus();
    SomaTudo();
}

void TcadValesF::btnCadastrarClick()
{
    if (state_ != Browse) return;
    PageControl1->SetActivePage(tsCadastro);
    // Record and cheques are replaced before SetState, which looks at the card amount and the
    // cheque list to decide what to enable.
    vale_ = V::NewVale(*db_, funcionario_, rtl::Now());
    cheques_.clear();
    SetState(Inserting);
    ShowVale();
    // The number box stays empty during an insert, whatever number the new record carries;
    // ShowVale fills it after saving.
    edtNumero->SetText(QString());
    edtDinheiro->setFocus();
}

void TcadValesF::btnAlterarClick()
{
    if (state_ != Browse || vale_.Seq <= 0 || editedOnce_) return;
    // This snapshot has two uses: btnCancelarClick restores it, and SaveEdit receives it beside
    // the changed record.
    before_ = vale_;
    SetState(Editing);
}

// Checks run from cheap to final: dates, then the rules in Refusal, then the database. Each
// failure returns with `state_` unchanged, so the typed values stay on screen and the user can
// correct them and press F4 again.
void TcadValesF::btnSalvarClick()
{
    if (state_ == Browse) return;
    PageControl1->SetActivePage(tsCadastro);
    // A typed date that does not read is refused in its box, never left at the one shown before.
    const std::pair<TEdit*, const char*> dates[] = {
        {edtData, "Data da comissão inválida! Informe a data no formato DD/MM/AAAA HH:MM."},
        {edtDataCaixa, "Data do movimento de caixa inválida! Informe a data no formato DD/MM/AAAA HH:MM."}};
    for (const auto& [box, message] : dates) {
        if (ParseWhen(box->Text()) != 0) continue;
        Info(QString::fromUtf8(message));
        box->setFocus();
        return;
    }
    ReadFields();
    // Totals are refreshed here because F4 can be pressed with the focus still in an amount box,
    // before its OnExit has run. Refusal below must judge the current figures.
    if (state_ == Inserting) V::SomaTudo(vale_, cheques_);
    const QString refusal = V::Refusal(vale_);
    if (!refusal.isEmpty()) {
        Info(refusal);
        if (refusal == QString::fromUtf8(V::kZeroMessage)) edtDinheiro->setFocus();
        return;
    }
    // Remembered now because SetState(Browse) further down wipes out the difference between a new
    // and an edited advance.
    const bool novo = state_ == Inserting;
    try {
        if (novo) {
            V::TContext ctx;
            ctx.Nome = Nome();
            if (dadosF) {
                // User and cash station are filled in when known; without a valid user code, or
                // without an open station record, they keep their defaults in `ctx`.
                if (dadosF->UserCode > 0) ctx.Usuario = dadosF->UserCode;
                if (dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty())
                    if (TField* f = dadosF->qryECF->FindField(QStringLiteral("ECF_CODIGO")); f && !f->IsNull())
                        ctx.Ecf = f->AsInteger();
            }
            V::SaveNew(*db_, vale_, cheques_, ctx);
        } else {
            V::SaveEdit(*db_, before_, vale_);
        }
    } catch (const rtl::Exception& e) {
        Info(e.Message());
        return;
    }
    Info(QString::fromUtf8(novo ? V::kSavedMessage : V::kAlteredMessage));
    editedOnce_ = true;
    SetState(Browse);
    // Has to come before printing: PrintReceipt takes the amount from the text of `edtValor`.
    ShowVale();
    grdCheques->setFocus(); // Esc reaches the form from the grid (it moves back from the fields)
    if (novo && Ask(QStringLiteral("Deseja imprimir?"))) PrintReceipt();
    // Closing comes after the print question, because PrintReceipt still uses this form's boxes
    // and record.
    if (novo && advanceMode_) Close();
}

void TcadValesF::btnCancelarClick()
{
    if (state_ == Browse || !Ask(QStringLiteral("Tem certeza que deseja Cancelar?"))) return;
    // A cancelled edit goes back to the snapshot; a cancelled insert leaves an empty record. The
    // cheques are then read again for a stored advance, or emptied for one without a number.
    if (state_ == Editing) vale_ = before_;
    else vale_ = V::TVale();
    cheques_ = vale_.Seq > 0 ? V::LoadCheques(*db_, vale_.Seq) : QList<ChequesRules::TCheque>();
    editedOnce_ = true;
    SetState(Browse);
    ShowVale();
    grdCheques->setFocus();
    if (advanceMode_) Close();
}

void TcadValesF::btnExcluirClick()
{
    if (!CanDelete() || !Ask(QStringLiteral("Tem certeza que deseja Excluir?"))) return;
    QList<int> seqs;
    if (PageControl1->ActivePage() == tsCadastro)
        for (const QModelIndex& i : grdVales->selectionModel()->selectedRows())
            if (i.row() >= 1 && i.row() <= listed_.size()) seqs << listed_[i.row() - 1];
    if (seqs.isEmpty()) {
        const int row = grdVales->Row();
        // Without collected rows the current row is used. If that is the title row, the first
        // listed advance is taken, which CanDelete has shown to exist.
        seqs << listed_.value(row >= 1 ? row - 1 : 0);
    }
    try {
        // An exception ends the loop, so the numbers after the failing one are not tried. The list
        // is queried again in either case and shows what is left.
        for (int seq : seqs)
            V::Delete(*db_, seq, dadosF ? std::optional<int>(dadosF->UserCode) : std::nullopt, rtl::Now());
    } catch (const rtl::Exception& e) {
        Info(e.Message());
    }
    // The loaded record may be one of those just deleted, so it is dropped before the boxes are
    // redrawn.
    vale_ = V::TVale();
    cheques_.clear();
    ShowVale();
    RerunLast();
}

// Runs a filter's statement and fills grid, count and total. The result must supply number, date,
// amount and reason in that order. `listed_` keeps the numbers by position, so grid row r stands
// for `listed_[r - 1]`; selecting, deleting and printing depend on that.
void TcadValesF::RunFilter(const V::TFilter& f)
{
    lastFilter_ = f;
    // Emptied before the grid changes, so that a selection event arriving meanwhile finds no
    // number and loads nothing.
    listed_.clear();
    rtl::Currency total;
    const QList<QVariantList> rows = data::CachedRows(*db_, f.Sql, f.Params);
    // Keeps one blank row when nothing was found, so 0 results give 2 rows and 10 results give 11.
    grdVales->SetRowCount(1 + std::max<int>(1, int(rows.size())));
    for (int c = 0; c < 4; ++c) grdVales->SetCells(c, 1, QString());
    for (int i = 0; i < rows.size(); ++i) {
        const QVariantList& r = rows[i];
        listed_ << r[0].toInt();
        // Amounts are turned into Currency before they are added, which keeps the binary rounding
        // of doubles from building up in the total.
        total += rtl::Currency(r[2].toDouble());
        grdVales->SetCells(0, i + 1, QStringLiteral("%1").arg(r[0].toInt(), 5, 10, QLatin1Char('0')));
        grdVales->SetCells(
            1, i + 1, r[1].isNull() ? QString() : rtl::FormatDateTime(QString::fromLatin1(kWhen), V::Moment(r[1])));
        grdVales->SetCells(2, i + 1, MoneyText(r[2].toDouble()));
        grdVales->SetCells(3, i + 1, r[3].toString());
    }
    lblQtde->SetCaption(V::CountText(int(rows.size())));
    lblTotal->SetCaption(V::TotalText(total));
    UpdateButtons();
}

// The statement that ran last, as it ran: a box changed since and not applied does not count.
void TcadValesF::RerunLast()
{
    // Passes a copy, because RunFilter assigns its argument to `lastFilter_` and would otherwise
    // be handed that same object. An empty statement means that no filter has run yet.
    if (!lastFilter_.Sql.isEmpty()) RunFilter(V::TFilter(lastFilter_));
}

void TcadValesF::btnFiltrarMesClick()
{
    // With no month selected, position 0 is passed instead of -1. A filter that carries an error
    // is not run, so the list and `lastFilter_` stay as they were.
    const V::TFilter f = V::MonthFilter(funcionario_, std::max(0, cbMes->ItemIndex()), cbAno->Text());
    if (!f.Error.isEmpty()) {
        Info(f.Error);
        cbAno->setFocus();
        return;
    }
    RunFilter(f);
}

void TcadValesF::btnFiltrarClick()
{
    // Takes both dates and the number as typed; reading and checking them is left to PeriodFilter,
    // which reports a problem through `Error`.
    const V::TFilter f = V::PeriodFilter(funcionario_, edtDe->Text(), edtAte->Text(), edtNumeroFiltro->Text());
    if (!f.Error.isEmpty()) {
        Info(f.Error);
        return;
    }
    RunFilter(f);
}

// The dialog works on a copy of the cheque list that already has a new company cheque in it.
// ReadFields comes first so that CompanyCheque is built from the boxes as typed, not from an older
// `vale_`.
void TcadValesF::miChequeEmpresaClick()
{
    if (state_ != Inserting) return;
    ReadFields();
    ChequesRules::TPendingCheques pending;
    pending.Rows = cheques_;
    pending.Insert(V::CompanyCheque(*db_, vale_));
    TcadChequesRecebidosF dialog(this, db_);
    dialog.Mode = QStringLiteral("VALE");
    dialog.Pending = &pending;
    dialog.ShowModal();
    // If the dialog closes while a row is still being edited, that row's edit is cancelled before
    // the list is taken back. `pending` is declared before the dialog, so it outlives the pointer
    // the dialog holds.
    if (pending.Editing()) pending.Cancel();
    cheques_ = pending.Rows;
    FillCheques();
    SomaTudo();
    UpdateButtons();
}

void TcadValesF::miChequeTerceiroClick()
{
    if (state_ != Inserting) return;
    ReadFields();
    ChequesRules::TPendingCheques pending;
    pending.Rows = cheques_;
    const QString nome = Nome();
    TcadChequeTerceiroF chooser(this, db_);
    chooser.RecipientName = nome;
    chooser.ForAdvance = true;
    chooser.Pending = &pending;
    chooser.Document.Funcionario = funcionario_;
    chooser.ShowModal();
    if (pending.Editing()) pending.Cancel();
    cheques_ = pending.Rows;
    // Runs over the whole list, not just the cheques chosen now: those not marked "S" as the
    // company's own are tied to this advance and the employee's name on each visit.
    for (ChequesRules::TCheque& c : cheques_)
        if (c.SnEmpresa != QStringLiteral("S")) V::HandOn(c, vale_, nome);
    FillCheques();
    SomaTudo();
    UpdateButtons();
}

void TcadValesF::miExcluirChequeClick()
{
    // Row 1 is cheque 0. On an empty list the blank row gives 0, which is not below the size of 0,
    // so the method returns before asking.
    const int row = grdCheques->Row() - 1;
    if (state_ != Inserting || row < 0 || row >= cheques_.size() ||
        !Ask(QStringLiteral("Tem certeza que deseja Excluir?")))
        return;
    cheques_.removeAt(row);
    FillCheques();
    SomaTudo();
    UpdateButtons();
}

// Prints the loaded advance as plain text on the station's receipt printer. Without such a printer
// it filters the list by the advance's number and opens the single-advance report instead.
void TcadValesF::PrintReceipt()
{
    TQuery* ecf = dadosF && dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty() ? dadosF->qryECF : nullptr;
    // Gives empty text when there is no open station record or the column does not exist; for the
    // margin that becomes 0 through `toInt`.
    auto station = [ecf](const char* column) {
        TField* f = ecf ? ecf->FindField(QLatin1String(column)) : nullptr;
        return f ? f->AsString() : QString();
    };
    const QString printer = station("ECF_IMPRESSORA_NFCE");
    if (print::NoReceiptPrinter(printer)) {
        // The advance on the list page, by its number.
        PageControl1->SetActivePage(tsConsulta);
        edtNumeroFiltro->SetText(QString::number(vale_.Seq));
        btnFiltrarClick();
        PrintSelected();
        return;
    }
    V::TReceipt r;
    r.Fantasia = db_->QueryValue(QStringLiteral("SELECT FIRST 1 FANTASIA FROM EMPRESA")).toString();
    r.Motivo = vale_.Motivo;
    r.Valor = edtValor->Text();
    r.Nome = Nome();
    r.Now = rtl::Now();
    r.Margem = station("ECF_MARGEM_ESQ").toInt();
    // One plain-text document on the printer of that name (the current one when it already is).
    TPrinter& device = Printer();
    // Names are compared without regard to case, so a mere difference in capitals does not switch
    // printers.
    if (device.PrinterName().toUpper() != printer.toUpper()) device.SetPrinterByName(printer);
    if (!device.PrintText(QStringLiteral("CAIXA"), V::ReceiptLines(r).join(QLatin1Char('\n')))) {
        MessageDlg(QStringLiteral("O vale foi salvo, mas o recibo não foi impresso: ") + device.LastError(), mtWarning,
                   {mbOK}, QStringLiteral("Informação"));
        // Returning here also skips the drawer step below. The advance itself is already stored,
        // so a failed print is a warning and undoes nothing.
        return;
    }
    // The drawer opens unless the fiscal printer drives it.
    if (station("ECF_GAVETAFISCAL") != QStringLiteral("S") && principalF) principalF->Timer1->SetEnabled(true);
}

QString TcadValesF::UserName() const { return dadosF ? dadosF->UserLogin : QString(); }

void TcadValesF::PrintList()
{
    PageControl1->SetActivePage(tsConsulta);
    TrelValesF report(db_);
    report.Funcionario = Nome();
    // Period and rows both come from `lastFilter_`, so the heading matches the query even if the
    // filter boxes have been changed since.
    report.Periodo = lastFilter_.Periodo;
    report.UserName = UserName();
    report.LoadLogo(relValesU::LogoFile(*db_));
    report.OpenRows(lastFilter_);
    report.ShowPreview();
}

void TcadValesF::PrintSelected()
{
    PageControl1->SetActivePage(tsConsulta);
    const int row = grdVales->Row();
    // The current row comes first, then the loaded record if it has a number. With neither, the
    // result is 0 and no report is opened.
    const int seq = row >= 1 && row <= listed_.size() ? listed_[row - 1] : (vale_.Seq > 0 ? vale_.Seq : 0);
    if (seq <= 0) return;
    TrelValesUnicoF report(db_);
    report.UserName = UserName();
    report.LoadLogo(relValesU::LogoFile(*db_));
    report.OpenVale(seq);
    report.ShowPreview();
}

void TcadValesF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if (Key == VK_TAB && Shift.Contains(ssCtrl)) {
        PageControl1->SetActivePage(PageControl1->ActivePage() == tsCadastro ? tsConsulta : tsCadastro);
        Key = 0;
        return;
    }
    // F4 is left alone when Alt is held, so that Alt+F4 keeps its usual meaning of closing the
    // window.
    TButton* b = Key == VK_F2                             ? btnCadastrar
                 : Key == VK_F3                           ? btnAlterar
                 : Key == VK_F4 && !Shift.Contains(ssAlt) ? btnSalvar
                 : Key == VK_F5                           ? btnCancelar
                 : Key == VK_F6                           ? btnExcluir
                 : Key == VK_F7                           ? btnImprimirLista
                 : Key == VK_F8                           ? btnImprimirSelecionado
                                                          : nullptr;
    if (b) {
        // The key is consumed even if its button is disabled, so it does not reach the focused
        // control. The button's enabled state is the test, which makes UpdateButtons the one place
        // that rules both mouse and keyboard.
        Key = 0;
        if (b->isEnabled()) b->Click();
        return;
    }
    // Esc closes the form in Browse only; during an insert or edit the user has to save or cancel
    // first.
    if (Key == VK_ESCAPE && state_ == Browse) {
        Key = 0;
        Close();
    }
}
