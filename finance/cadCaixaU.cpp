/*
 * Shows the cash listing with its balance fields on one tab and the bank account listing on
 * another, and lets the user filter, sort, print and act on rows. The controls are the only store
 * of the filter apart from the sort column: ReadFilter gathers them into a TFiltro, and
 * RefreshCash passes that to the balance calculation and the listing reader, then fills the fields
 * and the grid. Nearly every filter control ends in FilterChanged, which does nothing while
 * loading_ is set or before opened_ is true. The first load runs from a one-shot timer started by
 * FormShow, and opened_ is set at its end. The combo boxes for groups, registers and users each
 * have a parallel list of codes, so a combo and its list must be filled together and in the same
 * order.
 */
#include "finance/cadCaixaU.h"

#include "core/DadosU.h"
#include "core/SenhaMasterU.h"
#include "core/principalU.h"
#include "finance/FiltraCaixaU.h"
#include "finance/cadBloqueioU.h"
#include "finance/cadCaixaBancoU.h"
#include "finance/cadMovCaixaU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableWidget>

using namespace CaixaConsoleRules;
using rtl::Currency;

namespace {

// The middle field of the mask, 1, keeps the slashes in the text, so ReadPeriodDate receives a
// date such as 05/03/24 and not bare digits.
const QString kCaixaDateMask = QStringLiteral("!99/99/00;1;_");

// One grid column. Title is UTF-8 and has to go through fromUtf8. Sort is the name SortBy stores
// in the filter and DrawCell compares with to mark the sorted title.
struct TCaixaColumn {
    const char* Title;
    const char* Sort; // the sort column of a title click, empty when the title sorts nothing
    int Width;
};
// The grid's columns, in order.
const TCaixaColumn kCaixaColumns[] = {
    {"Data", "DT_CAIXA", 100},
    {"Apto", "", 40},
    {"N.F.", "NF", 60},
    {"Beneficiado", "NOME_RAZAO", 160},
    {"Descrição", "DESCRICAO", 220},
    {"Usuário", "LOGIN", 70},
    {"Valor", "VALOR", 80},
    {"Saldo", "", 80},
    {"Caixa", "ECF_DESCRICAO", 80},
    {"Movimentação", "FORMAPGTO", 110},
    {"Parcelas", "", 55},
    {"Grupo", "SETOR", 100},
    {"Departamento", "DEPARTAMENTO", 100},
    {"Usu.Exluiu", "", 70},
    {"Usu.Autorizou", "", 80},
    {"Data Exclusão", "", 100},
};
// These values index kCaixaColumns and the grid alike, so a new column needs an entry at the same
// position in both lists. colCount has to stay last: it sizes the grid and bounds the loops over
// the column table.
enum {
    colData,
    colApto,
    colNf,
    colBeneficiado,
    colDescricao,
    colUsuario,
    colValor,
    colSaldo,
    colCaixa,
    colForma,
    colParcelas,
    colGrupo,
    colDepartamento,
    colUsuExcluiu,
    colUsuAutorizou,
    colDataExclusao,
    colCount
};

const char* kCaixaMonths[] = {"TODOS", "JANEIRO", "FEVEREIRO", "MARÇO",   "ABRIL",    "MAIO",    "JUNHO",
                              "JULHO", "AGOSTO",  "SETEMBRO",  "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

// Reads an amount as the user typed it. Digits, comma and minus are kept and the rest is dropped,
// so "R$ 1.234,50" becomes "1234,50"; a dot therefore counts as a thousands mark and not as the
// decimal point. Empty text and text that does not parse, such as "5-3", give zero instead of an
// error, because the filter is read on each keystroke.
Currency CaixaReadMoney(const QString& text)
{
    QString t;
    for (QChar c : text)
        if (c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('-')) t += c;
    double v = 0;
    return t.isEmpty() || !rtl::TryStrToFloat(t, v) ? Currency() : Currency(v);
}

// Takes a colour written as 0xRRGGBB and splits it for RGB, since a TColor stores the bytes the
// other way round. 0xFFD3A8 becomes red 255, green 211, blue 168.
TColor CaixaRgb(unsigned rgb) { return RGB(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)); }

} // namespace

// When no database is passed, dadosF supplies it and so must already exist. With one passed,
// dadosF may be missing, which is why the other methods test it before use. The controls are built
// before DoCreate so that they are there for whatever runs on creation.
TcadCaixaF::TcadCaixaF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    Build();
    DoCreate();
}

TcadCaixaF::~TcadCaixaF() = default;

// Creates the controls first and connects the events last, so the starting values set along the
// way do not run the handlers below. Each control has a parent widget, which also deletes it.
void TcadCaixaF::Build()
{
    setObjectName(QStringLiteral("cadCaixaF"));
    SetCaption(QStringLiteral("Caixa"));
    SetClientSize(1280, 760);
    SetWindowState(wsMaximized);
    // Lets the form see a key before the focused control does. FormKeyDown depends on it to take
    // Enter, Delete and the Ctrl letters while a grid has the focus.
    SetKeyPreview(true);

    auto label = [](QWidget* parent, const QString& caption, int left, int top, int width = 90) {
        return vcl::MakeLabel(parent, caption, {left, top, width, 18});
    };
    auto edit = [](QWidget* parent, const QString& name, int left, int top, int width) {
        return vcl::Make<TEdit>(parent, name, {left, top, width, 24});
    };
    auto combo = [](QWidget* parent, const QString& name, int left, int top, int width) {
        auto* c = new TComboBox(parent);
        c->SetName(name);
        c->SetStyle(csDropDownList);
        c->SetBounds(left, top, width, 24);
        return c;
    };
    auto button = [](QWidget* parent, const QString& name, const QString& caption, int left, int top, int width) {
        return vcl::Make<TButton>(parent, name, caption, {left, top, width, 26});
    };
    auto check = [](QWidget* parent, const QString& name, const QString& caption, int left, int top) {
        auto* c = new TCheckBox(parent);
        c->SetName(name);
        c->SetCaption(caption);
        c->SetBounds(left, top, 110, 20);
        // The boxes start ticked, meaning that kind of movement is included; the one exception is
        // cleared after its creation.
        c->SetChecked(true);
        return c;
    };
    auto radio = [](QWidget* parent, const QString& name, const QString& caption, QStringList items, int index,
                    int left, int top) {
        auto* r = new TRadioGroup(parent);
        r->SetName(name);
        r->SetCaption(caption);
        for (const QString& i : items) r->Items().Add(i);
        // As many columns as items puts the choices side by side in one row.
        r->SetColumns(int(items.size()));
        r->SetItemIndex(index);
        r->SetBounds(left, top, 250, 44);
        return r;
    };

    pnlFiltro = new TPanel(this);
    pnlFiltro->SetName(QStringLiteral("pnlFiltro"));
    pnlFiltro->SetBounds(0, 0, 1280, 56);
    label(pnlFiltro, QStringLiteral("Descrição:"), 8, 4);
    edtDescricao = edit(pnlFiltro, QStringLiteral("edtDescricao"), 8, 24, 200);
    label(pnlFiltro, QStringLiteral("Doc:"), 216, 4, 40);
    edtDoc = edit(pnlFiltro, QStringLiteral("edtDoc"), 216, 24, 90);
    label(pnlFiltro, QStringLiteral("Valor:"), 314, 4, 50);
    edtValor1 = edit(pnlFiltro, QStringLiteral("edtValor1"), 314, 24, 80);
    label(pnlFiltro, QStringLiteral("a"), 398, 28, 12);
    edtValor2 = edit(pnlFiltro, QStringLiteral("edtValor2"), 412, 24, 80);
    label(pnlFiltro, QStringLiteral("Caixa:"), 500, 4, 50);
    cbCaixa = combo(pnlFiltro, QStringLiteral("cbCaixa"), 500, 24, 150);
    label(pnlFiltro, QStringLiteral("Usuários:"), 658, 4, 70);
    cbUsuarios = combo(pnlFiltro, QStringLiteral("cbUsuarios"), 658, 24, 130);
    btnBloquear = button(pnlFiltro, QStringLiteral("btnBloquear"), QStringLiteral("Bloquear período"), 796, 22, 130);
    label(pnlFiltro, QStringLiteral("Caixa Bloqueado até:"), 936, 4, 200);
    // Stays empty here; ShowLocks fills this label and the one for the account.
    lblBloqueioCaixa = label(pnlFiltro, QString(), 1136, 4, 120);
    label(pnlFiltro, QStringLiteral("Conta Corrente Bloqueada até:"), 936, 28, 200);
    lblBloqueioConta = label(pnlFiltro, QString(), 1136, 28, 120);

    PageControl1 = new TPageControl(this);
    PageControl1->SetName(QStringLiteral("PageControl1"));
    PageControl1->SetBounds(0, 58, 1280, 700);
    tsCaixa = new TTabSheet(PageControl1);
    tsCaixa->SetCaption(QStringLiteral("&Caixa"));
    tsContaCorrente = new TTabSheet(PageControl1);
    tsContaCorrente->SetCaption(QStringLiteral("Conta Corrente"));
    tabBanco = new TcadCaixaBancoTab(tsContaCorrente, *this, *db_);
    // The bank tab is a widget inside the sheet and does not follow its size by itself, so it is
    // stretched at each resize.
    tsContaCorrente->OnResize = [this](TObject*) {
        tabBanco->SetBounds(0, 0, tsContaCorrente->Width(), tsContaCorrente->Height());
    };

    grdCaixa = new TStringGrid(tsCaixa);
    grdCaixa->SetName(QStringLiteral("grdCaixa"));
    grdCaixa->SetBounds(0, 0, 860, 470);
    grdCaixa->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect | goRangeSelect);
    // Lets several rows be picked with Ctrl and Shift; SelectedCashRows collects them for the
    // actions that work on more than one row.
    grdCaixa->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdCaixa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCaixa->SetFixedCols(0);
    grdCaixa->SetColCount(colCount);
    // One title row and one body row. The grid needs a row beyond its fixed ones, so ShowRows
    // never goes below two either, even with nothing to list.
    grdCaixa->SetRowCount(2);
    grdCaixa->SetFixedRows(1);
    grdCaixa->SetDefaultRowHeight(20);
    for (int c = 0; c < colCount; ++c) {
        grdCaixa->SetColWidths(c, kCaixaColumns[c].Width);
        grdCaixa->SetCells(c, 0, QString::fromUtf8(kCaixaColumns[c].Title));
    }
    btnPainel = button(tsCaixa, QStringLiteral("btnPainel"), QStringLiteral(">"), 862, 0, 16);

    pnlDireita = new TPanel(tsCaixa);
    pnlDireita->SetName(QStringLiteral("pnlDireita"));
    pnlDireita->SetBounds(880, 0, 390, 486);
    label(pnlDireita, QStringLiteral("Grupo"), 6, 2, 60);
    listagrupo = combo(pnlDireita, QStringLiteral("listagrupo"), 6, 20, 180);
    label(pnlDireita, QStringLiteral("Mês"), 192, 2, 40);
    cbMes = combo(pnlDireita, QStringLiteral("cbMes"), 192, 20, 110);
    for (const char* m : kCaixaMonths) cbMes->Items().Add(QString::fromUtf8(m));
    label(pnlDireita, QStringLiteral("Ano"), 306, 2, 40);
    cbAno = combo(pnlDireita, QStringLiteral("cbAno"), 306, 20, 76);
    label(pnlDireita, QStringLiteral("Período "), 6, 50, 60);
    edtDe = new TMaskEdit(pnlDireita);
    edtDe->SetName(QStringLiteral("edtDe"));
    edtDe->SetEditMask(kCaixaDateMask);
    edtDe->SetBounds(70, 48, 80, 24);
    label(pnlDireita, QStringLiteral("a"), 156, 52, 12);
    edtAte = new TMaskEdit(pnlDireita);
    edtAte->SetName(QStringLiteral("edtAte"));
    edtAte->SetEditMask(kCaixaDateMask);
    edtAte->SetBounds(172, 48, 80, 24);
    MonthCalendar1 = new TMonthCalendar(pnlDireita);
    MonthCalendar1->SetName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->SetBounds(6, 78, 250, 170);
    btnHoje = button(pnlDireita, QStringLiteral("btnHoje"), QStringLiteral("Hoje"), 262, 78, 56);
    btnOntem = button(pnlDireita, QStringLiteral("btnOntem"), QStringLiteral("Ontem"), 322, 78, 56);
    btnAnterior = button(pnlDireita, QStringLiteral("btnAnterior"), QStringLiteral("<"), 262, 110, 56);
    btnProximo = button(pnlDireita, QStringLiteral("btnProximo"), QStringLiteral(">"), 322, 110, 56);
    chkSaldoIni = check(pnlDireita, QStringLiteral("chkSaldoIni"), QStringLiteral("&Saldo Ini."), 6, 254);
    chkDinheiro = check(pnlDireita, QStringLiteral("chkDinheiro"), QStringLiteral("&Dinheiro"), 122, 254);
    chkCheque = check(pnlDireita, QStringLiteral("chkCheque"), QStringLiteral("C&heque"), 238, 254);
    chkBanco = check(pnlDireita, QStringLiteral("chkBanco"), QStringLiteral("&Banco"), 6, 276);
    chkAPrazo = check(pnlDireita, QStringLiteral("chkAPrazo"), QStringLiteral("A &prazo"), 122, 276);
    chkContVale = check(pnlDireita, QStringLiteral("chkContVale"), QStringLiteral("Cont.Vale"), 238, 276);
    chkOutros = check(pnlDireita, QStringLiteral("chkOutros"), QStringLiteral("Outros"), 6, 298);
    chkBens = check(pnlDireita, QStringLiteral("chkBens"), QStringLiteral("Bens"), 122, 298);
    chkBens->SetColor(CaixaRgb(0xFFD3A8));
    chkPermuta = check(pnlDireita, QStringLiteral("chkPermuta"), QStringLiteral("Permuta"), 238, 298);
    chkPermuta->SetColor(CaixaRgb(0xFF9FFF));
    chkTransferencias =
        check(pnlDireita, QStringLiteral("chkTransferencias"), QStringLiteral("Transferências"), 6, 320);
    // Transfers start out of the listing, against the default of the other boxes. The click
    // handler is connected further down, so this does not go through chkTransferenciasClick.
    chkTransferencias->SetChecked(false);
    // ReadFilter interprets the three radio groups by position and not by caption, so the order of
    // the items here is part of the logic. The number after each list is the starting choice:
    // Ambos, Não and Não Excl.
    rgTipoMov = radio(pnlDireita, QStringLiteral("rgTipoMov"), QStringLiteral(" Tipo de Mov."),
                      {QStringLiteral("Entrada"), QStringLiteral("Saída"), QStringLiteral("Ambos")}, 2, 6, 344);
    rgSeparaDC = radio(pnlDireita, QStringLiteral("rgSeparaDC"), QStringLiteral(" Separa Débito/Crédito "),
                       {QStringLiteral("Sim"), QStringLiteral("Não")}, 1, 6, 392);
    rgExclusao = radio(pnlDireita, QStringLiteral("rgExclusao"), QStringLiteral(" Exclusão "),
                       {QStringLiteral("Não Excl."), QStringLiteral("Excluídos"), QStringLiteral("Todos")}, 0, 6, 440);
    btnFiltrar = button(pnlDireita, QStringLiteral("btnFiltrar"), QStringLiteral("&Filtrar"), 262, 344, 116);
    btnGaveta = button(pnlDireita, QStringLiteral("btnGaveta"), QStringLiteral("&A.Gaveta"), 262, 376, 116);
    btnImprimir = button(pnlDireita, QStringLiteral("btnImprimir"), QStringLiteral("&Imprimir"), 262, 408, 116);

    BuildBalances();
    ProgressBar1 = new TProgressBar(tsCaixa);
    ProgressBar1->SetName(QStringLiteral("ProgressBar1"));
    ProgressBar1->SetBounds(0, 472, 860, 14);
    // The maximum has to match the number of steps that ComputeSaldos reports through its callback
    // in RefreshCash.
    ProgressBar1->SetMax(kBalanceSteps);
    ProgressBar1->SetVisible(false);

    Timer1 = new TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    Timer1->SetInterval(500);
    // Left off until FormShow has filled the lists; the first refresh would otherwise read combos
    // without a choice.
    Timer1->SetEnabled(false);

    // ---- Events --------------------------------------------------------------------------
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    btnFiltrar->OnClick = [this](TObject* s) { btnFiltrarClick(s); };
    btnImprimir->OnClick = [this](TObject* s) { btnImprimirClick(s); };
    btnGaveta->OnClick = [this](TObject* s) { btnGavetaClick(s); };
    btnBloquear->OnClick = [this](TObject* s) { btnBloquearClick(s); };
    // Nothing happens before opened_ is set, because the bank tab is first loaded by Timer1Timer
    // and must not be refreshed ahead of that.
    PageControl1->OnChange = [this](TObject*) {
        // Switching to the bank tab focuses and rebuilds its listing.
        if (PageControl1->ActivePage() != tsContaCorrente || !opened_) return;
        tabBanco->grdBanco->SetFocus();
        tabBanco->Refresh();
    };
    // The arguments are codes and not plain offsets; MoveDay explains them.
    btnHoje->OnClick = [this](TObject*) { MoveDay(0); };
    btnOntem->OnClick = [this](TObject*) { MoveDay(-1); };
    btnProximo->OnClick = [this](TObject*) { MoveDay(1); };
    btnAnterior->OnClick = [this](TObject*) { MoveDay(-2); };
    MonthCalendar1->OnChange = [this](TObject*) { CalendarChanged(); };
    btnPainel->OnClick = [this](TObject*) {
        pnlDireita->SetVisible(!pnlDireita->Visible());
        btnPainel->SetCaption(pnlDireita->Visible() ? QStringLiteral(">") : QStringLiteral("<"));
    };
    chkTransferencias->OnClick = [this](TObject* s) { chkTransferenciasClick(s); };
    // Ticking or clearing one of the ordinary boxes ends the transfers mode. The loading_ flag
    // around the change makes chkTransferenciasClick return at once, or it would rearrange the box
    // the user has just clicked. These clicks do not reload the listing: the new choice counts
    // from the next refresh, for instance by btnFiltrar.
    for (TCheckBox* c :
         {chkSaldoIni, chkDinheiro, chkCheque, chkBanco, chkAPrazo, chkContVale, chkOutros, chkBens, chkPermuta})
        c->OnClick = [this](TObject*) {
            if (!loading_ && !chkTransferencias->Focused() && chkTransferencias->Checked()) {
                loading_ = true;
                chkTransferencias->SetChecked(false);
                loading_ = false;
            }
        };
    for (TRadioGroup* r : {rgTipoMov, rgSeparaDC, rgExclusao})
        r->OnClick = [this](TObject*) {
            if (opened_) FilterChanged();
        };
    for (TEdit* e : {edtDescricao, edtDoc, edtValor2}) e->OnChange = [this](TObject*) { FilterChanged(); };
    // The first amount is copied to the second, so typing 50 searches for exactly 50, and a range
    // such as 50 to 80 is made by editing the second field afterwards. The copy runs under
    // loading_ so that the change of edtValor2 does not start a refresh of its own; one follows at
    // the end.
    edtValor1->OnChange = [this](TObject*) {
        if (loading_) return;
        loading_ = true;
        edtValor2->SetText(edtValor1->Text());
        loading_ = false;
        FilterChanged();
    };
    cbCaixa->OnChange = [this](TObject*) { FilterChanged(); };
    // Enter lists the period in the date fields, provided a month and a year are chosen. Unlike
    // btnFiltrarClick there is no message for an unreadable date: ReadFilter then falls back to
    // the day of the calendar.
    cbCaixa->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN && cbMes->ItemIndex() >= 0 && cbAno->ItemIndex() >= 0) {
            periodTyped_ = true;
            RefreshCash();
        }
    };
    cbUsuarios->OnEnter = [this](TObject* s) { cbUsuariosEnter(s); };
    cbUsuarios->OnExit = [this](TObject* s) { cbUsuariosExit(s); };
    cbUsuarios->OnChange = [this](TObject*) {
        // Another user's rows only for a supervisor or after the keypad's consent.
        if (!loading_ && !(dadosF && dadosF->IsSupervisor) && !usersGranted_) {
            // Puts the last accepted user back. SetItemIndex may raise this same event again, and
            // loading_ keeps that second pass from being refused in turn.
            loading_ = true;
            cbUsuarios->SetItemIndex(usersIndex_);
            loading_ = false;
            return;
        }
        // Remembers the accepted position, which is the one restored if a later change is refused.
        usersIndex_ = cbUsuarios->ItemIndex();
        FilterChanged();
    };
    // Choosing a group does not refresh by itself; it takes Enter here or any other refresh.
    listagrupo->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) FilterChanged();
    };
    // Month and year only write the two date fields. The listing follows when the user presses
    // Enter or btnFiltrar, so both can be set without loading an intermediate period.
    cbMes->OnChange = [this](TObject*) { MonthChosen(); };
    cbAno->OnChange = [this](TObject*) { MonthChosen(); };
    cbAno->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            periodTyped_ = true;
            RefreshCash();
        }
    };
    edtDe->OnExit = [this](TObject* s) { edtDeExit(s); };
    grdCaixa->OnDrawCell = [this](TObject*, int c, int r, const TRect& rect, TGridDrawState st) {
        DrawCell(c, r, rect, st);
    };
    // Row 0 of the grid holds the titles, so a click there arrives as an ordinary cell click and
    // means sorting.
    QObject::connect(grdCaixa, &QTableWidget::cellClicked, grdCaixa, [this](int row, int col) {
        if (row == 0) SortBy(col);
    });
    grdCaixa->horizontalHeader()->setSectionsClickable(true);
    if (db_) {
        // The installed menus keep their items by entry number. FormKeyDown and CashDoubleClick
        // use that to ask whether an entry is enabled before running it.
        CashMenu = cadCaixaMenuU::Install(*this, *db_);
        BankMenu = cadCaixaBancoMenuU::Install(*this, *db_);
    }
    QObject::connect(grdCaixa, &QTableWidget::cellDoubleClicked, grdCaixa, [this](int row, int) {
        if (row >= 1 && db_) CashDoubleClick();
    });
}

// Builds the read-only total fields from two tables of captions. The caption is also the key by
// which Box finds a field, so a text changed here must be changed in ShowBalances too, or that
// field stays at 0,00. The twelve fields on the left have a panel of their own so that FormShow
// can hide them together.
void TcadCaixaF::BuildBalances()
{
    pnlSaldos = new TPanel(tsCaixa);
    pnlSaldos->SetName(QStringLiteral("pnlSaldos"));
    pnlSaldos->SetBounds(0, 490, 1270, 180);
    pnlSaldosEsquerda = new TPanel(pnlSaldos);
    pnlSaldosEsquerda->SetName(QStringLiteral("pnlSaldosEsquerda"));
    pnlSaldosEsquerda->SetBounds(0, 0, 594, 180);
    const char* leftColumn[4][3] = {{"Saldo Inicial do Caixa:", "Saldo Inicial Dinheiro:", "Saldo Inicial Cheque:"},
                                    {"Total Entradas Dinheiro:", "Total Entradas Cheque:", "Total Entradas:"},
                                    {"Total Saídas Dinheiro:", "Total Saídas Cheque:", "Total Saídas:"},
                                    {"Saldo em Dinheiro:", "Saldo em Cheque:", "Saldo Final do Caixa:"}};
    const char* rightColumn[4][4] = {{"Entradas Dinheiro", "Cartão Crédito", "Cartão Débito", "Entradas Cheque"},
                                     {"Venda à Prazo", "Contra Vales", "Vale Troco", "MultVale"},
                                     {"Boleto/Dep/Transf", "Aparelhos", "Permuta", nullptr},
                                     {"Total c/ Aprazo", "Total s/ Aprazo", nullptr, nullptr}};
    // Each caption above its field.
    auto add = [this](QWidget* parent, const char* caption, int left, int top, int width) {
        auto* l = new TLabel(parent);
        l->SetCaption(QString::fromUtf8(caption));
        l->SetBounds(left, top, width, 18);
        auto* e = new TEdit(parent);
        // Names are numbered in order of creation: the left table gives edtSaldo1 to edtSaldo12,
        // and "Entradas Dinheiro", the first on the right, is edtSaldo13. Inserting a caption
        // shifts the names after it.
        e->SetName(QStringLiteral("edtSaldo%1").arg(boxes_.size() + 1));
        e->SetReadOnly(true);
        e->SetAlignment(taRightJustify);
        e->SetTabStop(false);
        e->SetBounds(left, top + 18, width, 22);
        e->SetText(QStringLiteral("0,00"));
        boxes_ << qMakePair(QString::fromUtf8(caption), e);
    };
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            add(pnlSaldosEsquerda, leftColumn[row][col], 6 + col * 196, 2 + row * 44, 186);
    // A null caption leaves its place empty without moving the fields that follow in the row.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            if (rightColumn[row][col]) add(pnlSaldos, rightColumn[row][col], 600 + col * 164, 2 + row * 44, 154);
}

// Compares the exact caption, including accents and a final colon, and returns null when there is
// no such field, so the caller has to test the result.
TEdit* TcadCaixaF::Box(const QString& caption) const
{
    for (const auto& b : boxes_)
        if (b.first == caption) return b.second;
    return nullptr;
}

// The current day without its time, taken from Clock when one is set. Code in this screen that
// needs today should call this and not rtl::Now, or a replaced clock would apply to only part of
// it.
rtl::TDateTime TcadCaixaF::Today() const { return rtl::DateOf(Clock ? Clock() : rtl::Now()); }

// Returns a trimmed column of the logged-in user. A closed or empty dataset and an unknown column
// all give an empty string, so callers have to decide what an empty answer means.
QString TcadCaixaF::UserText(const char* column) const
{
    if (!dadosF || !dadosF->qryUsuarios->Active() || dadosF->qryUsuarios->IsEmpty()) return QString();
    TField* f = dadosF->qryUsuarios->FindField(QLatin1String(column));
    return f ? f->AsString().trimmed() : QString();
}

// The same for the company record, with the same empty answer when there is nothing to read.
QString TcadCaixaF::CompanyText(const char* column) const
{
    if (!dadosF || !dadosF->qryEmpresa->Active() || dadosF->qryEmpresa->IsEmpty()) return QString();
    TField* f = dadosF->qryEmpresa->FindField(QLatin1String(column));
    return f ? f->AsString().trimmed() : QString();
}

// ---- Start-up ------------------------------------------------------------------------------------

void TcadCaixaF::FormShow(TObject*)
{
    // The two tests treat an empty setting differently. Without a value the listing gets false for
    // saldoCaixa_, yet the left balance panel remains visible, since only an explicit N hides it.
    saldoCaixa_ = UserText("USUARIOS_SALDOCAIXA") == QLatin1String("S");
    pnlSaldosEsquerda->SetVisible(UserText("USUARIOS_SALDOCAIXA") != QLatin1String("N"));
    const QString ramo = CompanyText("EMPRESA_RAMOATIVIDADE");
    grdCaixa->setColumnHidden(colApto, ramo != QLatin1String("HOTEL"));
    // For a hotel the description column carries the check-out and the amount and register columns
    // are hidden. Hidden columns keep their positions, so the column constants remain valid.
    if (ramo == QLatin1String("HOTEL")) {
        grdCaixa->SetCells(colDescricao, 0, QStringLiteral("Check-out"));
        grdCaixa->setColumnHidden(colValor, true);
        grdCaixa->setColumnHidden(colCaixa, true);
    } else if (ramo == QLatin1String("SINDICATO")) {
        grdCaixa->SetCells(colDescricao, 0, QStringLiteral("Associado / Fornecedor"));
    }
    // Red tells a user who is not a supervisor that the list is closed to them until the keypad
    // gives consent.
    PaintUsers(!(dadosF && dadosF->IsSupervisor));
    // A company named in the installation's settings starts without bank, instalments,
    // vouchers, goods and barter.
    const QString variant = rtl::TIniFile(win::DataRoot() + QStringLiteral("/mirav.ini"))
                                .ReadString(QStringLiteral("CONFIG"), QStringLiteral("CaixaEmpresaVariante"), QString())
                                .trimmed();
    // The test for an empty setting is needed because every name contains the empty string, which
    // would clear the boxes for all companies.
    if (!variant.isEmpty() && CompanyText("FANTASIA").contains(variant, Qt::CaseInsensitive))
        for (TCheckBox* c : {chkBanco, chkAPrazo, chkContVale, chkBens, chkPermuta}) c->SetChecked(false);
    ShowLocks();
    // What comes before this line is repeated each time the form is shown; the lists and the first
    // load below belong to the first time only, so later shows keep the user's choices.
    if (!firstPaint_) return;
    firstPaint_ = false;
    // Filling the combos and setting their position can raise change events; the flag makes
    // FilterChanged ignore them.
    loading_ = true;
    MonthCalendar1->SetDate(Today());
    FillGroups();
    // Has to be read before FillRegisters, which uses it to preselect the register.
    closingRegister_ = ClosingRegister(*db_);
    FillRegisters();
    FillUsers();
    loading_ = false;
    PageControl1->SetActivePage(tsCaixa);
    // The first load is left to the timer, so the window can appear before the queries run.
    Timer1->SetEnabled(true);
}

// Runs once: it switches itself off first, so a slow load cannot be started a second time by the
// next tick.
void TcadCaixaF::Timer1Timer(TObject*)
{
    Timer1->SetEnabled(false);
    loading_ = true;
    const int year = rtl::YearOf(Today());
    cbAno->Items().Clear();
    // Offers last year, this year and next year, so position 1 is the current one. In 2024 the
    // list is 2023, 2024, 2025. loading_ keeps MonthChosen from writing the date fields meanwhile.
    for (int y = year - 1; y <= year + 1; ++y) cbAno->Items().Add(QString::number(y));
    cbAno->SetItemIndex(1);
    loading_ = false;
    RefreshCash();
    tabBanco->Load();
    // Set last, after both tabs have their data. From here on, changes to the filter controls
    // refresh the listing.
    opened_ = true;
}

// Reads both locks from the database again and shows them, blue when a lock is in force and red
// when not. It runs whenever the form is shown and after the locking dialog closes.
void TcadCaixaF::ShowLocks()
{
    const TLockLabel cash = CashLockLabel(*db_), account = AccountLockLabel(*db_);
    lblBloqueioCaixa->SetCaption(cash.Text);
    lblBloqueioCaixa->Font().SetColor(cash.Locked ? clBlue : clRed);
    lblBloqueioConta->SetCaption(account.Text);
    lblBloqueioConta->Font().SetColor(account.Locked ? clBlue : clRed);
}

void TcadCaixaF::FillGroups()
{
    const QString before = listagrupo->Text();
    listagrupo->Items().Clear();
    groupCodes_.clear();
    listagrupo->Items().Add(QStringLiteral("TODOS"));
    groupCodes_ << -1;
    TQuery q(db_);
    q.SQL.SetText(QStringLiteral("SELECT DISTINCT c.COD_SETOR, s.SETOR FROM CAIXA c JOIN SETORES s ON s.COD_SETOR = "
                                 "c.COD_SETOR ORDER BY s.SETOR"));
    q.Open();
    int index = 0;
    for (; !q.Eof(); q.Next()) {
        const QString name = q.FieldByName(QStringLiteral("SETOR"))->AsString();
        // The size of the code list before the new code is added equals the position the name is
        // about to take in the combo.
        if (name == before) index = int(groupCodes_.size());
        listagrupo->Items().Add(name);
        groupCodes_ << q.FieldByName(QStringLiteral("COD_SETOR"))->AsInteger();
    }
    listagrupo->SetItemIndex(index);
}

void TcadCaixaF::FillRegisters()
{
    cbCaixa->Items().Clear();
    registerCodes_ = {-1};
    cbCaixa->Items().Add(QStringLiteral("TODOS"));
    TQuery q(db_);
    q.SQL.SetText(QStringLiteral("SELECT ECF_CODIGO, ECF_DESCRICAO FROM CAD_ECF ORDER BY ECF_DESCRICAO"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        cbCaixa->Items().Add(q.FieldByName(QStringLiteral("ECF_DESCRICAO"))->AsString());
        registerCodes_ << q.FieldByName(QStringLiteral("ECF_CODIGO"))->AsInteger();
    }
    int preset = -1;
    if (closingRegister_ != -1) preset = closingRegister_;
    else if (CompanyText("CAIXAPORUSUARIO") == QLatin1String("S") && dadosF && dadosF->qryECF->Active() &&
             !dadosF->qryECF->IsEmpty())
        preset = dadosF->qryECF->FieldByName(QStringLiteral("ECF_CODIGO"))->AsInteger();
    cbCaixa->SetItemIndex(std::max(0, int(registerCodes_.indexOf(preset))));
}

void TcadCaixaF::FillUsers()
{
    cbUsuarios->Items().Clear();
    userCodes_ = {-1};
    cbUsuarios->Items().Add(QStringLiteral("TODOS"));
    TQuery q(db_);
    q.SQL.SetText(QStringLiteral("SELECT CODIGO, LOGIN FROM USUARIOS WHERE STATUS = 'ATIVO' ORDER BY LOGIN"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        cbUsuarios->Items().Add(q.FieldByName(QStringLiteral("LOGIN"))->AsString());
        userCodes_ << q.FieldByName(QStringLiteral("CODIGO"))->AsInteger();
    }
    int index = 0;
    if (CompanyText("CAIXAPORUSUARIO") == QLatin1String("S") && dadosF)
        index = std::max(0, int(userCodes_.indexOf(dadosF->UserCode)));
    cbUsuarios->SetItemIndex(index);
    // Keeps the position that the change handler restores when a user without consent picks
    // somebody else.
    usersIndex_ = index;
}

void TcadCaixaF::PaintUsers(bool red)
{
    cbUsuarios->SetColor(red ? clRed : clWindow);
    cbUsuarios->Font().SetColor(red ? clWhite : clWindowText);
}

// ---- Access to other users' rows -----------------------------------------------------------------

void TcadCaixaF::cbUsuariosEnter(TObject*)
{
    if (dadosF && dadosF->IsSupervisor) return;
    // A true result from the keypad hook means the consent was not given. The focus then moves to
    // the register list, so the user is not left in a list whose changes would be undone.
    if (PrincipalHooks::Keypad()(QStringLiteral("SUPERVISOR"), QStringLiteral("VER CAIXA OUTRO USUÁRIO"))) {
        usersGranted_ = false;
        cbCaixa->SetFocus();
        return;
    }
    usersGranted_ = true;
    PaintUsers(false);
}

// The consent covers a single visit to the list: leaving it closes the list again and turns it
// red. The user chosen meanwhile stays selected and continues to filter the rows.
void TcadCaixaF::cbUsuariosExit(TObject*)
{
    if (dadosF && dadosF->IsSupervisor) return;
    usersGranted_ = false;
    PaintUsers(true);
}

// ---- Period ----------------------------------------------------------------------------------------

rtl::TDateTime TcadCaixaF::CashDay() const { return rtl::DateOf(MonthCalendar1->Date()); }

// 0 and -1 are today and yesterday by the clock, whatever the calendar shows, while 1 and any
// other value step one day forward or back from the calendar. With the calendar on the 10th and
// today the 20th, -1 goes to the 19th, -2 to the 9th and 1 to the 11th.
void TcadCaixaF::MoveDay(int days)
{
    rtl::TDateTime d = CashDay();
    if (days == 0) d = Today();
    else if (days == -1) d = Today() - 1;
    else if (days == 1) d = d + 1;
    else d = d - 1;
    MonthCalendar1->SetDate(d);
    CalendarChanged();
}

void TcadCaixaF::CalendarChanged()
{
    // A day picked in the calendar replaces a typed period; RefreshCash then writes that day into
    // both date fields.
    periodTyped_ = false;
    RefreshCash();
}

void TcadCaixaF::MonthChosen()
{
    // Both lists need a choice, since half a period cannot be worked out. The guard also covers
    // the time when the lists are being filled.
    if (loading_ || cbMes->ItemIndex() < 0 || cbAno->ItemIndex() < 0) return;
    const auto p = MonthPeriod(cbMes->ItemIndex(), cbAno->Text().toInt());
    edtDe->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), p.first));
    edtAte->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), p.second));
}

void TcadCaixaF::edtDeExit(TObject*)
{
    // Leaving the first date moves the second one to match it. An unreadable first date leaves the
    // second as it is; the complaint comes only from btnFiltrarClick.
    if (const auto d = ReadPeriodDate(edtDe->Text()))
        edtAte->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), ToAfterFrom(*d)));
}

// Checks both dates before switching to the typed period, so a bad date leaves the listing and the
// current mode alone. FilterChanged also calls it, with no sender.
void TcadCaixaF::btnFiltrarClick(TObject*)
{
    if (!ReadPeriodDate(edtDe->Text()) || !ReadPeriodDate(edtAte->Text())) {
        ShowMessage(kBadPeriod);
        edtDe->SetFocus();
        return;
    }
    periodTyped_ = true;
    RefreshCash();
}

// The common end of the filter events. While the bank tab is in front only that listing is
// refreshed; the cash listing is not reloaded when the user returns to it.
void TcadCaixaF::FilterChanged()
{
    if (loading_ || !opened_) return;
    if (PageControl1->ActivePage() == tsContaCorrente) {
        tabBanco->Refresh();
        return;
    }
    // With a typed period the refresh goes through the date check again, because the fields may
    // have been edited since they were last accepted.
    if (periodTyped_) btnFiltrarClick(nullptr);
    else RefreshCash();
}

// Entering or leaving the transfers mode rearranges the other boxes as ToggleTransfers decides.
// They are set under loading_, since their own click handler would otherwise clear
// chkTransferencias again. A single refresh follows when all are in place.
void TcadCaixaF::chkTransferenciasClick(TObject*)
{
    if (loading_) return;
    loading_ = true;
    TBoxes b = ToggleTransfers(ReadFilter().Boxes, chkTransferencias->Checked());
    chkDinheiro->SetChecked(b.Dinheiro);
    chkBanco->SetChecked(b.Banco);
    for (auto [box, on] : {std::pair{chkSaldoIni, b.SaldoIni},
                           {chkOutros, b.Outros},
                           {chkAPrazo, b.APrazo},
                           {chkCheque, b.Cheque},
                           {chkContVale, b.ContVale},
                           {chkBens, b.Bens},
                           {chkPermuta, b.Permuta}})
        box->SetChecked(on);
    loading_ = false;
    if (opened_) FilterChanged();
}

// ---- Listing ---------------------------------------------------------------------------------------

TFiltro TcadCaixaF::ReadFilter() const
{
    TFiltro f;
    // The sort column has no control of its own, so it is carried over from the last filter;
    // without this each refresh would forget it.
    f.SortColumn = filtro_.SortColumn;
    const auto de = ReadPeriodDate(edtDe->Text()), ate = ReadPeriodDate(edtAte->Text());
    // The typed period needs the flag and two readable dates. In any other case the listing covers
    // just the day of the calendar, as both its first and its last day.
    if (periodTyped_ && de && ate) {
        f.De = *de;
        f.Ate = *ate;
    } else {
        f.De = f.Ate = CashDay();
    }
    f.Visao = rgExclusao->ItemIndex() == 1   ? CaixaRules::TVisao::Excluidos
              : rgExclusao->ItemIndex() == 2 ? CaixaRules::TVisao::Todos
                                             : CaixaRules::TVisao::NaoExcluidos;
    if (listagrupo->ItemIndex() > 0) f.Grupo = groupCodes_.value(listagrupo->ItemIndex());
    f.Usuario = ChosenUser();
    f.Caixa = ChosenRegister();
    f.ClosingRegister = closingRegister_;
    f.Descricao = edtDescricao->Text();
    f.Doc = edtDoc->Text();
    f.ValorDe = CaixaReadMoney(edtValor1->Text());
    f.ValorAte = CaixaReadMoney(edtValor2->Text());
    f.Boxes.SaldoIni = chkSaldoIni->Checked();
    f.Boxes.Dinheiro = chkDinheiro->Checked();
    f.Boxes.Cheque = chkCheque->Checked();
    f.Boxes.Banco = chkBanco->Checked();
    f.Boxes.APrazo = chkAPrazo->Checked();
    f.Boxes.ContVale = chkContVale->Checked();
    f.Boxes.Outros = chkOutros->Checked();
    f.Boxes.Bens = chkBens->Checked();
    f.Boxes.Permuta = chkPermuta->Checked();
    f.Boxes.Transferencias = chkTransferencias->Checked();
    f.Tipo = rgTipoMov->ItemIndex() == 0   ? TTipoMov::Entrada
             : rgTipoMov->ItemIndex() == 1 ? TTipoMov::Saida
                                           : TTipoMov::Ambos;
    f.SeparaDC = rgSeparaDC->ItemIndex() == 0;
    f.Ramo = CompanyText("EMPRESA_RAMOATIVIDADE");
    return f;
}

// Reads the filter, computes the balances, reads the rows and only then replaces what the screen
// holds. The results stay in local variables until all queries have succeeded, so the fields, the
// rows and the filter in memory always belong together.
void TcadCaixaF::RefreshCash()
{
    TFiltro f = ReadFilter();
    // Shows the day being listed in the date fields. A typed period is left as the user wrote it.
    if (!periodTyped_) {
        loading_ = true;
        edtDe->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), f.De));
        edtAte->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), f.Ate));
        loading_ = false;
    }
    ProgressBar1->SetPosition(0);
    ProgressBar1->SetVisible(true);
    // A database error leaves the fields and the listing as they were.
    struct THide {
        // The destructor hides the progress bar however the method ends, including when a query
        // throws.
        TProgressBar* bar;
        ~THide() { bar->SetVisible(false); }
    } hide{ProgressBar1};
    const TSaldos saldos = ComputeSaldos(*db_, f, [this](int step) { ProgressBar1->SetPosition(step); });
    // Has to come before the listing is read, because the reader takes the opening cash balance
    // from this result.
    const TQuadro quadro = FillBoxes(saldos, f);
    // The reader is created at the first refresh and kept for the later ones.
    if (!listing_) listing_ = std::make_unique<TListingReader>(*db_);
    QList<TLinha> rows = listing_->Read(f, quadro.SaldoInicialDinheiro, saldoCaixa_);
    // Storing the filter is also what lets DrawCell mark the sorted title and the next ReadFilter
    // keep the sort column.
    filtro_ = f;
    saldos_ = saldos;
    quadro_ = quadro;
    rows_ = std::move(rows);
    ShowBalances();
    ShowRows();
}

// Pairs each caption with its amount. The captions have to equal those in BuildBalances to the
// letter; one that finds no field is skipped without notice.
void TcadCaixaF::ShowBalances()
{
    const QList<QPair<const char*, Currency>> values{
        {"Saldo Inicial do Caixa:", quadro_.SaldoInicialCaixa},
        {"Saldo Inicial Dinheiro:", quadro_.SaldoInicialDinheiro},
        {"Saldo Inicial Cheque:", quadro_.SaldoInicialCheque},
        {"Total Entradas Dinheiro:", quadro_.TotalEntradasDinheiro},
        {"Total Entradas Cheque:", quadro_.TotalEntradasCheque},
        {"Total Entradas:", quadro_.TotalEntradas},
        {"Total Saídas Dinheiro:", quadro_.TotalSaidasDinheiro},
        {"Total Saídas Cheque:", quadro_.TotalSaidasCheque},
        {"Total Saídas:", quadro_.TotalSaidas},
        {"Saldo em Dinheiro:", quadro_.SaldoDinheiro},
        {"Saldo em Cheque:", quadro_.SaldoCheque},
        {"Saldo Final do Caixa:", quadro_.SaldoFinal},
        {"Entradas Dinheiro", quadro_.EntradasDinheiro},
        {"Cartão Crédito", quadro_.CartaoCredito},
        {"Cartão Débito", quadro_.CartaoDebito},
        {"Entradas Cheque", quadro_.EntradasCheque},
        {"Venda à Prazo", quadro_.VendaPrazo},
        {"Contra Vales", quadro_.ContraVales},
        {"Vale Troco", quadro_.ValeTroco},
        {"MultVale", quadro_.MultVale},
        {"Boleto/Dep/Transf", quadro_.BoletoDepTransf},
        {"Aparelhos", quadro_.Aparelhos},
        {"Permuta", quadro_.Permuta},
        {"Total c/ Aprazo", quadro_.TotalComPrazo},
        {"Total s/ Aprazo", quadro_.TotalSemPrazo},
    };
    for (const auto& v : values)
        if (TEdit* e = Box(QString::fromUtf8(v.first))) e->SetText(Shown(v.second));
}

void TcadCaixaF::ShowRows()
{
    // One row for the titles plus the listing, with a minimum of two. With no rows the remaining
    // body row still holds the text of the previous listing, so it is blanked.
    grdCaixa->SetRowCount(std::max(2, int(rows_.size()) + 1));
    if (rows_.isEmpty())
        for (int c = 0; c < colCount; ++c) grdCaixa->SetCells(c, 1, QString());
    auto code = [](const std::optional<int>& v) { return v ? QString::number(*v) : QString(); };
    for (int i = 0; i < rows_.size(); ++i) {
        const TLinha& l = rows_[i];
        // Grid row r shows rows_[r - 1]; DrawCell, CurrentCashRow and SelectedCashRows count on
        // this shift by one.
        const int r = i + 1;
        grdCaixa->SetCells(colData, r, rtl::FormatDateTime(QStringLiteral("dd/mm/yy hh:nn"), l.DtCaixa));
        grdCaixa->SetCells(colApto, r, l.ProdApto ? QString::number(l.ProdApto) : QString());
        grdCaixa->SetCells(colNf, r, l.Nf);
        grdCaixa->SetCells(colBeneficiado, r, l.NomeRazao);
        grdCaixa->SetCells(colDescricao, r, l.Descricao);
        grdCaixa->SetCells(colUsuario, r, l.Login);
        // A sale on credit shows its own value. Other rows show debit and credit added together,
        // so a row with 0 and 50 shows 50; the colour set in DrawCell comes from RowLook.
        grdCaixa->SetCells(colValor, r, Shown(l.Tipo == QLatin1String("A PRAZO") ? l.Valor : l.Debito + l.Credito));
        grdCaixa->SetCells(colSaldo, r, l.Saldo ? Shown(*l.Saldo) : QString());
        grdCaixa->SetCells(colCaixa, r, l.EcfDescricao);
        grdCaixa->SetCells(colForma, r, l.Forma);
        grdCaixa->SetCells(colParcelas, r, l.ParcelasCartao ? QString::number(l.ParcelasCartao) : QString());
        grdCaixa->SetCells(colGrupo, r, l.Setor);
        grdCaixa->SetCells(colDepartamento, r, l.Departamento);
        // Shows the login, or the user's code when no login came with the row. If there is
        // neither, the cell stays empty.
        grdCaixa->SetCells(colUsuExcluiu, r, l.LoginExcluiu.isEmpty() ? code(l.UsuarioExcluiu) : l.LoginExcluiu);
        grdCaixa->SetCells(colUsuAutorizou, r,
                           l.LoginAutorizou.isEmpty() ? code(l.UsuarioAutorizou) : l.LoginAutorizou);
        grdCaixa->SetCells(colDataExclusao, r,
                           l.DtExclusao != 0 ? rtl::FormatDateTime(QStringLiteral("dd/mm/yy hh:nn"), l.DtExclusao)
                                             : QString());
    }
    // The colours come from rows_ and not from the cell texts, so the visible part is redrawn even
    // where the texts did not change.
    grdCaixa->viewport()->update();
}

// Draws one cell from the text in the grid and the look that RowLook gives its row. A selected row
// is white on black and hides that look; otherwise a struck row is black throughout, and only the
// amount of other rows is blue or red.
void TcadCaixaF::DrawCell(int col, int row, const TRect& rect, int state)
{
    TCanvas* canvas = grdCaixa->Canvas();
    if (!canvas) return;
    const TAlignment alignment = col == colValor || col == colSaldo ? taRightJustify : taLeftJustify;
    const QString text = grdCaixa->Cells(col, row);
    // The titles and the blank body row of an empty listing have no entry in rows_, so they must
    // be finished here before rows_ is indexed.
    if (row == 0 || row > rows_.size()) {
        const bool sorted = row == 0 && QLatin1String(kCaixaColumns[col].Sort) == filtro_.SortColumn;
        canvas->Brush().SetColor(row == 0 ? (sorted ? clSkyBlue : clBtnFace) : clWhite);
        canvas->Font().SetColor(clBlack);
        TCellDelegate::DrawDefault(*canvas, rect, text, alignment);
        return;
    }
    const TLinha& l = rows_[row - 1];
    const TRowLook look = RowLook(l);
    if (state & gdSelected) {
        canvas->Brush().SetColor(clBlack);
        canvas->Font().SetColor(clWhite);
    } else {
        canvas->Brush().SetColor(CaixaRgb(look.Background));
        if (look.Struck) {
            canvas->Font().SetColor(clBlack);
            canvas->Font().SetStyle(fsStrikeOut);
        } else if (col == colValor) {
            canvas->Font().SetColor(look.AmountBlue ? clBlue : clRed);
        } else {
            canvas->Font().SetColor(clBlack);
        }
    }
    TCellDelegate::DrawDefault(*canvas, rect, text, alignment);
    // The canvas is shared by the cells, so the strike-out has to be taken off again or the cells
    // drawn next would show it too.
    canvas->Font().SetStyle({});
}

// Columns without a sort name are ignored. The choice goes into filtro_, from where ReadFilter
// carries it into the refresh that follows, so the rows are read again in the new order and not
// rearranged in the grid.
void TcadCaixaF::SortBy(int gridColumn)
{
    if (gridColumn < 0 || gridColumn >= colCount || !*kCaixaColumns[gridColumn].Sort) return;
    filtro_.SortColumn = QLatin1String(kCaixaColumns[gridColumn].Sort);
    FilterChanged();
}

// ---- Keys --------------------------------------------------------------------------------------------

void TcadCaixaF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    // The bank tab gets the key first, and what it handles goes no further.
    if (PageControl1->ActivePage() == tsContaCorrente && tabBanco->KeyDown(Key)) return;
    if (PageControl1->ActivePage() == tsContaCorrente && tabBanco->grdBanco->Focused() && BankMenu.Menu && db_) {
        using namespace CaixaMenuRules;
        std::optional<TBankEntry> entry;
        if (Key == VK_DELETE) entry = bExcluir;
        // For letters the key code equals the capital letter, so one comparison serves whether or
        // not Shift is held.
        if (Shift.Contains(ssCtrl))
            for (auto [k, e] : {std::pair{'E', bEntrada},
                                {'S', bSaida},
                                {'D', bAlterarData},
                                {'A', bAlterar},
                                {'C', bSacar},
                                {'T', bTransfUsuarios},
                                {'R', bTransfContas}})
                if (Key == Word(k)) entry = e;
        if (Key == VK_F2) {
            // A key that is handled is set to 0 so that the focused control does not act on it as
            // well.
            Key = 0;
            const QPoint at = tabBanco->grdBanco->mapToGlobal(QPoint(40, 40));
            BankMenu.Menu->Popup(at.x(), at.y());
            return;
        }
        if (entry) {
            Key = 0;
            // The entries are enabled according to the current row, so the menu is updated before
            // it is asked. A disabled entry does nothing, but its key is still used up.
            cadCaixaBancoMenuU::Update(*this, BankMenu);
            if (BankMenu.Items[*entry]->Enabled()) cadCaixaBancoMenuU::Run(*this, *db_, *entry);
            return;
        }
    }
    if (PageControl1->ActivePage() == tsCaixa && grdCaixa->Focused() && CashMenu.Menu && db_) {
        // The row menu's keys: F2 opens it, the shortcuts and Enter run its entries.
        using namespace CaixaMenuRules;
        std::optional<TCashEntry> entry;
        // Enter and Ctrl+A both lead to the alter entry, as the double click can.
        if (Key == VK_RETURN) entry = cAlterar;
        if (Key == VK_DELETE) entry = cExcluir;
        if (Shift.Contains(ssCtrl)) {
            for (auto [k, e] :
                 {std::pair{'E', cEntrada}, {'S', cSaida}, {'A', cAlterar}, {'D', cDepositar}, {'T', cTransfUsuarios}})
                if (Key == Word(k)) entry = e;
        }
        if (Key == VK_F2) {
            Key = 0;
            const QPoint at = grdCaixa->mapToGlobal(QPoint(40, 40));
            CashMenu.Menu->Popup(at.x(), at.y());
            return;
        }
        if (entry) {
            Key = 0;
            // Same order as for the bank: update the menu for the current row first, then test the
            // entry.
            cadCaixaMenuU::Update(*this, CashMenu);
            if (CashMenu.Items[*entry]->Enabled()) cadCaixaMenuU::Run(*this, *db_, *entry);
            return;
        }
    }
    if (Key == VK_ESCAPE) {
        // Escape works in two steps on the cash tab: from the grid it only moves the focus to the
        // previous control, and from elsewhere it closes the window. On the bank tab, outside its
        // grid, it is swallowed and the window stays open.
        if (grdCaixa->Focused()) {
            focusPreviousChild();
        } else if (PageControl1->ActivePage() == tsCaixa) {
            Close();
        }
        Key = 0;
    } else if (Key == VK_TAB && Shift.Contains(ssCtrl)) {
        const bool toBank = PageControl1->ActivePage() == tsCaixa;
        PageControl1->SetActivePage(toBank ? tsContaCorrente : tsCaixa);
        if (toBank) {
            // Setting the active page from code does not raise OnChange, so it is called here to
            // give the bank tab its focus and refresh.
            PageControl1->OnChange(PageControl1);
        } else {
            grdCaixa->SetFocus();
        }
        Key = 0;
    } else if (Key == VK_CONTROL) {
        // Pressing Ctrl alone moves the focus to the grid of the current tab. The letter pressed
        // next then finds the grid focused, which is the condition for the shortcuts above, so
        // they work from the filter fields too.
        if (PageControl1->ActivePage() == tsContaCorrente) tabBanco->grdBanco->SetFocus();
        else grdCaixa->SetFocus();
    }
}

void TcadCaixaF::btnImprimirClick(TObject*)
{
    // The button is disabled while the dialog is open and repainted at once, so the change shows
    // before the modal loop takes over.
    btnImprimir->SetEnabled(false);
    btnImprimir->Repaint();
    TFiltraCaixaF filter(this, *this, db_);
    filter.ShowModal();
    btnImprimir->SetEnabled(true);
}

void TcadCaixaF::btnGavetaClick(TObject*)
{
    // Only an explicit S passes without a question; an empty or missing setting is treated as no
    // right. Anyone else may go on with an administrator's password, checked with the two rights
    // named below, and a refusal at either step leaves the drawer closed.
    if (UserText("SUPERVISOR") != QLatin1String("S")) {
        if (MessageDlg(QStringLiteral("Acesso negado! Deseja digitar a senha de um administrador?"), mtConfirmation,
                       {mbYes, mbNo}, QStringLiteral("Confirmação")) != mrYes)
            return;
        if (!db_) return;
        SenhaMaster::TCheck check;
        check.Right = QStringLiteral("MOV_CAIXA");
        check.AlsoRight = QStringLiteral("EXCLUIR_RECEBER");
        if (SenhaMaster::Ask(*db_, QStringLiteral("Senha master"), QStringLiteral("SENHA INVÁLIDA!"), check) !=
            SenhaMaster::TResult::Granted)
            return;
    }
    // A drawer wired to the fiscal printer is opened by the printer itself.
    QString gavetaFiscal;
    if (dadosF && dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty())
        if (TField* f = dadosF->qryECF->FindField(QStringLiteral("ECF_GAVETAFISCAL")))
            gavetaFiscal = f->AsString().trimmed();
    // The drawer is not opened directly: the timer of the main window is switched on for it.
    // Without a register record or without that column the text stays empty, which counts as a
    // drawer not wired to the printer.
    if (gavetaFiscal != QLatin1String("S") && principalF && principalF->Timer1) principalF->Timer1->SetEnabled(true);
}

// The menu is updated first so that the answer on the alter entry fits this row. The rules then
// choose between altering the movement and opening the document behind it, which is found by the
// invoice, receipt or payment number.
void TcadCaixaF::CashDoubleClick()
{
    const TLinha* l = CurrentCashRow();
    if (!l) return;
    cadCaixaMenuU::Update(*this, CashMenu);
    const bool alter = CashMenu.Items[CaixaMenuRules::cAlterar]->Enabled();
    const CaixaMenuRules::TRoute route =
        CaixaMenuRules::CashDoubleClick(*l, cadCaixaMenuU::HasServiceOrder(*db_, l->NotaFiscal), alter);
    if (route == CaixaMenuRules::TRoute::Alterar) cadCaixaMenuU::Run(*this, *db_, CaixaMenuRules::cAlterar);
    else cadCaixaMenuU::OpenRoute(route, l->NotaFiscal, l->RectoCodigo, l->PgtoCodigo);
}

// Opens the movement form for the given kind. ALTERA needs a current row of type CAIXA and returns
// silently without one, as other types are not edited in this form; the remaining kinds do not
// depend on a row.
void TcadCaixaF::OpenMovement(const QString& kind)
{
    TcadMovCaixaF form(this, db_);
    form.Kind = kind;
    if (kind == QLatin1String("ALTERA")) {
        const TLinha* l = CurrentCashRow();
        if (!l || l->Tipo != QLatin1String("CAIXA")) return;
        form.CodCaixa = l->CodCaixa;
    }
    form.AfterKeypad = true; // from the console the cursor starts in the document number
    // The day comes from the calendar even when a typed period is being listed, so a new movement
    // starts on the calendar's day.
    form.ConsoleDay = CashDay();
    form.ConsoleStation = ChosenRegister();
    // Called back by the form to bring the console up to date. The groups are read again because a
    // movement can bring in one that was not listed before. Capturing this is sound since the form
    // is modal and ends within this method.
    form.ReopenConsole = [this] {
        FillGroups();
        RefreshCash();
    };
    form.ShowModal();
}

void TcadCaixaF::btnBloquearClick(TObject*)
{
    if (!TcadBloqueioF::MayOpen()) return;
    TcadBloqueioF dialog(this, db_);
    dialog.ConsoleAccountIndex = tabBanco->cbConta->ItemIndex();
    dialog.ShowModal();
    // The dialog may have changed either lock, so both labels are read again however it was
    // closed.
    ShowLocks();
}

// ---- The console context -------------------------------------------------------------------------

QList<int> TcadCaixaF::SelectedBankCodes() const { return tabBanco->SelectedCodes(); }

void TcadCaixaF::RefreshBank() { tabBanco->Refresh(); }

bool TcadCaixaF::BankTabShown() const { return PageControl1->ActivePage() == tsContaCorrente; }

// Returns null on the title row and on the blank row of an empty listing. The pointer leads into
// rows_, which RefreshCash replaces, so it must not be kept across a refresh.
const TLinha* TcadCaixaF::CurrentCashRow() const
{
    const int r = grdCaixa->Row();
    return r >= 1 && r <= rows_.size() ? &rows_[r - 1] : nullptr;
}

// Returns copies of the selected rows, which remain valid after a refresh. The selection has one
// index per cell, so a fully selected row turns up many times and is reduced to one entry. Sorting
// restores the order of the listing, since Qt promises none for the selection.
QList<TLinha> TcadCaixaF::SelectedCashRows() const
{
    QList<TLinha> out;
    QList<int> seen;
    for (const QModelIndex& i : grdCaixa->selectionModel()->selectedIndexes())
        if (i.row() >= 1 && i.row() <= rows_.size() && !seen.contains(i.row())) seen << i.row();
    std::sort(seen.begin(), seen.end());
    for (int r : seen) out << rows_[r - 1];
    return out;
}

std::optional<int> TcadCaixaF::ChosenRegister() const
{
    const int i = cbCaixa->ItemIndex();
    return i > 0 ? std::optional<int>(registerCodes_.value(i)) : std::nullopt;
}

std::optional<int> TcadCaixaF::ChosenUser() const
{
    const int i = cbUsuarios->ItemIndex();
    return i > 0 ? std::optional<int>(userCodes_.value(i)) : std::nullopt;
}

QString TcadCaixaF::ChosenUserLogin() const { return ChosenUser() ? cbUsuarios->Text() : QString(); }

// ---- Registration --------------------------------------------------------------------------------

namespace cadCaixaU {

// Makes the screen available to the main window by its class name. The form lives only while it is
// shown: each opening builds a new one and loads its data afresh.
void RegisterScreen()
{
    PrincipalScreens::Register(QStringLiteral("TcadCaixaF"), [](TprincipalF&) {
        TcadCaixaF form(nullptr);
        form.ShowModal();
    });
}

} // namespace cadCaixaU
