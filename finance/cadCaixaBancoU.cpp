/*
 * Runs the bank ledger tab of the money console: builds its controls, turns them into a filter and
 * shows the rows and balances that CaixaBancoRules gives for it. A change of account, user,
 * exclusion view or day leads to Refresh, which reads the filter, fetches, stores the result in
 * filtro_, saldos_ and rows_, and then fills the boxes and the grid from them. Drawing, selection
 * and printing work from that stored state, where grid row r stands for rows_[r - 1]. The
 * constructor only builds; Load has to fill the users and accounts afterwards, with loading_
 * keeping the boxes' own events from starting a Refresh meanwhile.
 */
#include "finance/cadCaixaBancoU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "finance/CaixaConsoleParts.h"
#include "finance/relCaixaBancoU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableWidget>

using namespace CaixaBancoRules;
using CaixaConsoleRules::Shown;
using rtl::Currency;

namespace {

// The middle part of the mask keeps the slashes in Text, so an unfilled box does not read as an
// empty string; btnOKClick therefore looks for digits to tell whether it is blank.
const QString kBancoDateMask = QStringLiteral("!99/99/00;1;_");

struct TBancoColumn {
    const char* Title;
    const char* Sort; // empty: the title sorts nothing
    int Width;
};
// Indexed by the bc... values below: the order here and in the enum must stay the same, or a
// cell's text lands under another title and a click sorts by another column.
const TBancoColumn kBancoColumns[] = {
    {"Data", "DT_CAIXA_BANCO", 100},
    {"N.F.", "NF", 60},
    {"Beneficiado", "NOME_RAZAO", 160},
    {"Descrição", "DESCRICAO", 240},
    {"Valor", "VALOR", 80},
    {"Saldo", "", 90},
    {"Movimentação", "FORMA_DEPOSITO", 110},
    {"Caixa", "ECF_DESCRICAO", 80},
    {"Usuário", "LOGIN", 70},
    {"Departamento", "DEPARTAMENTO", 100},
    {"Grupo", "SETOR", 100},
    {"Usu.Exluiu", "", 70},
    {"Usu.Autorizou", "", 80},
    {"Data Exclusão", "", 100},
};
// bcCount gives the grid its column count and bounds the loops over kBancoColumns, so a new column
// needs an entry in both places, before bcCount.
enum {
    bcData,
    bcNf,
    bcBeneficiado,
    bcDescricao,
    bcValor,
    bcSaldo,
    bcForma,
    bcCaixa,
    bcUsuario,
    bcDepartamento,
    bcGrupo,
    bcUsuExcluiu,
    bcUsuAutorizou,
    bcDataExclusao,
    bcCount
};

// No value comes back both for a blank box and for an unreadable date; a caller that must tell
// them apart checks the text itself.
std::optional<rtl::TDateTime> BancoReadDay(const QString& text) { return CaixaConsoleRules::ReadPeriodDate(text); }

} // namespace

// The console and the database are kept as references and used by later events, so both must
// outlive the tab.
TcadCaixaBancoTab::TcadCaixaBancoTab(QWidget* parent, TCaixaConsoleParts& console, TDatabase& db)
    : TPanel(parent), console_(console), db_(db)
{
    Build();
}

// Controls get their first values before their events are assigned further down, so that setting
// the radio group to 0, for instance, cannot start a Refresh while the tab is half built.
void TcadCaixaBancoTab::Build()
{
    SetName(QStringLiteral("pnlContaCorrente"));
    SetBounds(0, 0, 1272, 670);
    auto label = [this](QWidget* parent, const QString& caption, int left, int top, int width) {
        return vcl::MakeLabel(parent ? parent : this, caption, {left, top, width, 18});
    };
    auto button = [this](QWidget* parent, const QString& name, const QString& caption, int left, int top, int width) {
        return vcl::Make<TButton>(parent ? parent : this, name, caption, {left, top, width, 26});
    };
    // A read-only amount box, left out of the tab order. The print reads these texts back, so they
    // hold results and not just decoration.
    auto amount = [](QWidget* parent, const QString& name, int left, int top, int width) {
        auto* e = new TEdit(parent);
        e->SetName(name);
        e->SetReadOnly(true);
        e->SetTabStop(false);
        e->SetAlignment(taRightJustify);
        e->SetBounds(left, top, width, 22);
        e->SetText(QStringLiteral("0,00"));
        return e;
    };

    label(nullptr, QStringLiteral("Conta"), 4, 4, 40);
    lblSelecione = label(nullptr, QStringLiteral("(Selecione um Conta Bancária)"), 48, 4, 220);
    lblSelecione->Font().SetColor(clRed);
    cbConta = new TComboBox(this);
    cbConta->SetName(QStringLiteral("cbConta"));
    cbConta->SetStyle(csDropDownList);
    cbConta->SetBounds(4, 22, 520, 24);
    // No click handler is assigned here; the bank menu's Install wires it.
    btnNovo = button(nullptr, QStringLiteral("btnNovo"), QStringLiteral("&Novo"), 530, 21, 70);
    label(nullptr, QStringLiteral("Usuário"), 608, 4, 60);
    cbUsuario = new TComboBox(this);
    cbUsuario->SetName(QStringLiteral("cbUsuario"));
    cbUsuario->SetStyle(csDropDownList);
    cbUsuario->SetBounds(608, 22, 130, 24);
    rgExclusao = new TRadioGroup(this);
    rgExclusao->SetName(QStringLiteral("rgExclusaoBanco"));
    rgExclusao->SetCaption(QStringLiteral(" Exclusão "));
    // The order is read back by ReadFilter as an index: 0 not excluded, 1 excluded, 2 all.
    for (const char* i : {"Não Excl.", "Excluídos", "Todos"}) rgExclusao->Items().Add(QString::fromUtf8(i));
    rgExclusao->SetColumns(3);
    rgExclusao->SetItemIndex(0);
    rgExclusao->SetBounds(744, 2, 260, 44);
    btnImprimir = button(nullptr, QStringLiteral("btnImprimirBanco"), QStringLiteral("&Imprimir"), 1010, 21, 90);

    grdBanco = new TStringGrid(this);
    grdBanco->SetName(QStringLiteral("grdBanco"));
    grdBanco->SetBounds(0, 50, 880, 440);
    grdBanco->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect | goRangeSelect);
    // Several rows can be marked at once; SelectedCodes turns the marked cells into movement
    // codes.
    grdBanco->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdBanco->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBanco->SetFixedCols(0);
    grdBanco->SetColCount(bcCount);
    // Row 0 holds the titles as ordinary cell text and is then fixed, so the grid needs a second
    // row even before there is data.
    grdBanco->SetRowCount(2);
    grdBanco->SetFixedRows(1);
    grdBanco->SetDefaultRowHeight(20);
    for (int c = 0; c < bcCount; ++c) {
        grdBanco->SetColWidths(c, kBancoColumns[c].Width);
        grdBanco->SetCells(c, 0, QString::fromUtf8(kBancoColumns[c].Title));
    }
    pnlTotal = new TPanel(this);
    pnlTotal->SetName(QStringLiteral("pnlTotalBanco"));
    pnlTotal->SetBounds(0, 492, 880, 24);
    lblTotal = new TLabel(pnlTotal);
    lblTotal->SetName(QStringLiteral("lblTotalBanco"));
    lblTotal->SetBounds(4, 3, 880 - 24, 18);
    lblTotal->SetCaption(QStringLiteral("TOTAL "));

    // The panel's left edge is only a starting value; OnResize moves it, with its width of 386
    // kept.
    auto* right = pnlDireita = new TPanel(this);
    right->SetName(QStringLiteral("pnlBancoDireita"));
    right->SetBounds(884, 50, 386, 466);
    MonthCalendar1 = new TMonthCalendar(right);
    MonthCalendar1->SetName(QStringLiteral("MonthCalendarBanco"));
    MonthCalendar1->SetBounds(4, 4, 250, 170);
    btnHoje = button(right, QStringLiteral("btnHojeBanco"), QStringLiteral("Hoje"), 260, 4, 56);
    btnOntem = button(right, QStringLiteral("btnOntemBanco"), QStringLiteral("Ontem"), 320, 4, 56);
    btnAnterior = button(right, QStringLiteral("btnAnteriorBanco"), QStringLiteral("<"), 260, 36, 56);
    btnProximo = button(right, QStringLiteral("btnProximoBanco"), QStringLiteral(">"), 320, 36, 56);
    label(right, QStringLiteral("Período "), 4, 184, 60);
    edtDe = new TMaskEdit(right);
    edtDe->SetName(QStringLiteral("edtDeBanco"));
    edtDe->SetEditMask(kBancoDateMask);
    edtDe->SetBounds(66, 180, 80, 24);
    label(right, QStringLiteral("a"), 150, 184, 12);
    edtAte = new TMaskEdit(right);
    edtAte->SetName(QStringLiteral("edtAteBanco"));
    edtAte->SetEditMask(kBancoDateMask);
    edtAte->SetBounds(164, 180, 80, 24);
    btnOK = button(right, QStringLiteral("btnOKBanco"), QStringLiteral("&OK"), 250, 179, 50);

    // The two balance boxes and their sum.
    auto box = [&](const QString& caption, int top, TEdit** fields, const QString& prefix) {
        auto* g = new TGroupBox(right);
        g->SetCaption(caption);
        g->SetBounds(4, top, 376, 104);
        const char* captions[] = {"Saldo Inicial:", "Total Entradas:", "Total Saídas:", "Saldo Final:"};
        // Lays the four amounts out two by two. For i = 3 the column is 1 and the row is 1: label
        // at 8 + 186 = 194, 18 + 42 = 60, and its box at 194, 78.
        for (int i = 0; i < 4; ++i) {
            label(g, QString::fromUtf8(captions[i]), 8 + (i % 2) * 186, 18 + (i / 2) * 42, 170);
            fields[i] = amount(g, prefix + QString::number(i + 1), 8 + (i % 2) * 186, 36 + (i / 2) * 42, 170);
        }
    };
    // Filled by box in the order of its captions: opening, entries, exits, final. The assignments
    // to the named members below rely on that order.
    TEdit* din[4];
    TEdit* chq[4];
    box(QStringLiteral("DINHEIRO"), 212, din, QStringLiteral("edtDinheiro"));
    box(QStringLiteral("CHEQUE"), 320, chq, QStringLiteral("edtCheque"));
    edtDinInicial = din[0], edtDinEntradas = din[1], edtDinSaidas = din[2], edtDinFinal = din[3];
    edtChqInicial = chq[0], edtChqEntradas = chq[1], edtChqSaidas = chq[2], edtChqFinal = chq[3];
    label(right, QStringLiteral("SALDO FINAL:"), 12, 434, 120);
    edtSaldoFinal = amount(right, QStringLiteral("edtSaldoFinalBanco"), 194, 430, 182);
    edtSaldoFinal->Font().SetStyle(fsBold);

    // ---- Events --------------------------------------------------------------------------
    // The listing and its line take the width the right panel leaves; the line's text its
    // panel's less 24 pixels.
    OnResize = [this](TObject*) {
        // With the built size of 1272 by 670 the listing gets 1272 - 386 - 4 = 882 pixels and the
        // panel starts at 886; the grid is 670 - 50 - 28 = 592 high and the total line sits at
        // 644. The minimums of 200 and 100 keep the sizes positive in a very small window.
        const int listing = std::max(200, Width() - pnlDireita->Width() - 4);
        pnlDireita->SetLeft(listing + 4);
        grdBanco->SetBounds(0, 50, listing, std::max(100, Height() - 50 - 28));
        pnlTotal->SetBounds(0, grdBanco->Top() + grdBanco->Height() + 2, listing, 24);
    };
    pnlTotal->OnResize = [this](TObject*) { lblTotal->SetWidth(pnlTotal->Width() - 24); };
    cbConta->OnChange = [this](TObject*) {
        if (loading_) return;
        lblSelecione->SetVisible(false);
        Refresh();
    };
    cbConta->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            // Zeroing the key marks it as used, so Enter only moves on to the listing.
            k = 0;
            grdBanco->SetFocus();
        }
    };
    cbUsuario->OnEnter = [this](TObject*) { UserEnter(); };
    // A keypad grant lasts for one stay in the box: a user who is not a supervisor has to be
    // authorised again on the next entry.
    cbUsuario->OnExit = [this](TObject*) {
        if (!(dadosF && dadosF->IsSupervisor)) usersGranted_ = false;
    };
    cbUsuario->OnChange = [this](TObject*) {
        if (loading_) return;
        // Without a grant the box goes back to the last accepted user. loading_ is raised around
        // the step so that the OnChange it may cause returns at once.
        if (!(dadosF && dadosF->IsSupervisor) && !usersGranted_) {
            loading_ = true;
            cbUsuario->SetItemIndex(usersIndex_);
            loading_ = false;
            return;
        }
        usersIndex_ = cbUsuario->ItemIndex();
        Refresh();
    };
    rgExclusao->OnClick = [this](TObject*) {
        if (!loading_) Refresh();
    };
    btnImprimir->OnClick = [this](TObject*) { btnImprimirClick(); };
    btnHoje->OnClick = [this](TObject*) { MoveDay(0); };
    btnOntem->OnClick = [this](TObject*) { MoveDay(-1); };
    btnProximo->OnClick = [this](TObject*) { MoveDay(1); };
    btnAnterior->OnClick = [this](TObject*) { MoveDay(-2); };
    // Choosing a calendar day ends a typed period, even if the date boxes still hold text.
    MonthCalendar1->OnChange = [this](TObject*) {
        periodTyped_ = false;
        if (Showing()) Refresh();
    };
    btnOK->OnClick = [this](TObject*) { btnOKClick(); };
    // Leaving the start box with a readable date rewrites the end box from it, replacing an end
    // typed earlier; an unreadable start leaves the end alone.
    edtDe->OnExit = [this](TObject*) {
        if (const auto d = BancoReadDay(edtDe->Text()))
            edtAte->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), CaixaConsoleRules::ToAfterFrom(*d)));
    };
    grdBanco->OnDrawCell = [this](TObject*, int c, int r, const TRect& rect, TGridDrawState st) {
        DrawCell(c, r, rect, st);
    };
    // The titles are cells of row 0, so a click there arrives as a normal cell click and means
    // sorting.
    QObject::connect(grdBanco, &QTableWidget::cellClicked, grdBanco, [this](int row, int col) {
        if (row == 0) SortBy(col);
    });
}

bool TcadCaixaBancoTab::Showing() const { return console_.BankTabShown(); }

// The time part is dropped, so that the filter and the day buttons work with whole days.
rtl::TDateTime TcadCaixaBancoTab::Day() const { return rtl::DateOf(MonthCalendar1->Date()); }

std::optional<int> TcadCaixaBancoTab::ChosenAccount() const
{
    const int i = cbConta->ItemIndex();
    return i > 0 ? std::optional<int>(accountCodes_.value(i)) : std::nullopt;
}

std::optional<int> TcadCaixaBancoTab::ChosenUser() const
{
    const int i = cbUsuario->ItemIndex();
    return i > 0 ? std::optional<int>(userCodes_.value(i)) : std::nullopt;
}

QString TcadCaixaBancoTab::ChosenUserLogin() const { return ChosenUser() ? cbUsuario->Text() : QString(); }

// Null on the title row and on the blank row of an empty listing. The pointer goes into rows_, so
// it must not be kept across a Refresh.
const CaixaBancoRules::TLinha* TcadCaixaBancoTab::CurrentRow() const
{
    const int r = grdBanco->Row();
    return r >= 1 && r <= rows_.size() ? &rows_[r - 1] : nullptr;
}

// Fills the day, the users and then the accounts. It does not build the listing itself.
void TcadCaixaBancoTab::Load()
{
    loading_ = true;
    MonthCalendar1->SetDate(console_.CashDay());
    cbUsuario->Items().Clear();
    userCodes_ = {-1};
    cbUsuario->Items().Add(QStringLiteral("TODOS"));
    TQuery q(&db_);
    q.SQL.SetText(QStringLiteral("SELECT CODIGO, LOGIN FROM USUARIOS WHERE STATUS = 'ATIVO' ORDER BY LOGIN"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        cbUsuario->Items().Add(q.FieldByName(QStringLiteral("LOGIN"))->AsString());
        userCodes_ << q.FieldByName(QStringLiteral("CODIGO"))->AsInteger();
    }
    // The same start as the top panel's "Usuários:".
    usersIndex_ = std::max(0, int(userCodes_.indexOf(console_.ChosenUser().value_or(-1))));
    cbUsuario->SetItemIndex(usersIndex_);
    const bool supervisor = dadosF && dadosF->IsSupervisor;
    // Red marks the box as one that asks for a supervisor before it can be used.
    cbUsuario->SetColor(supervisor ? clWindow : clRed);
    cbUsuario->Font().SetColor(supervisor ? clWindowText : clWhite);
    loading_ = false;
    LoadAccounts();
}

// Can be called again when the accounts change. The choice is carried over by code, since a new
// account may shift positions, and the listing is not refreshed here.
void TcadCaixaBancoTab::LoadAccounts()
{
    loading_ = true;
    // Must be read before the box and accountCodes_ are cleared, because it is worked out from
    // both.
    const std::optional<int> before = ChosenAccount();
    cbConta->Items().Clear();
    accountCodes_ = {-1};
    cbConta->Items().Add(QStringLiteral("TODOS"));
    const QList<TConta> accounts = Accounts(db_);
    for (const TConta& c : accounts) {
        cbConta->Items().Add(ConsoleLabel(c));
        accountCodes_ << c.Codigo;
    }
    int index = -1;
    if (before) index = int(accountCodes_.indexOf(*before));
    if (index < 0 && accounts.size() == 1) index = 1;
    cbConta->SetItemIndex(index);
    lblSelecione->SetVisible(index < 0);
    loading_ = false;
}

void TcadCaixaBancoTab::UserEnter()
{
    if (dadosF && dadosF->IsSupervisor) return;
    // True from the keypad means refused. The focus then goes to the account box, so that the user
    // box is not left open to changes.
    if (PrincipalHooks::Keypad()(QStringLiteral("SUPERVISOR"), QStringLiteral("VER CAIXA OUTRO USUÁRIO"))) {
        usersGranted_ = false;
        cbConta->SetFocus();
        return;
    }
    usersGranted_ = true;
}

// Only reads the controls and stores nothing; Refresh keeps the result once the data has been
// fetched.
TFiltro TcadCaixaBancoTab::ReadFilter() const
{
    TFiltro f;
    // No control holds the sort column, so it is carried over from the last filter; otherwise each
    // Refresh would lose the order chosen by a title click.
    f.SortColumn = filtro_.SortColumn;
    const auto de = BancoReadDay(edtDe->Text()), ate = BancoReadDay(edtAte->Text());
    // A typed period counts only after btnOKClick accepted it. With a start of 05/03/24 and no
    // readable end, both ends become 05/03/24; without a typed period both are the calendar day.
    if (periodTyped_ && de) {
        f.De = *de;
        f.Ate = ate ? *ate : *de;
    } else {
        f.De = f.Ate = Day();
    }
    f.Conta = ChosenAccount();
    f.Visao = rgExclusao->ItemIndex() == 1   ? CaixaRules::TVisao::Excluidos
              : rgExclusao->ItemIndex() == 2 ? CaixaRules::TVisao::Todos
                                             : CaixaRules::TVisao::NaoExcluidos;
    const int u = cbUsuario->ItemIndex();
    if (u > 0) f.Usuario = userCodes_.value(u);
    // The top panel's user is not taken over, as this tab has a user box of its own.
    const CaixaConsoleRules::TFiltro top = console_.TopPanel();
    f.Caixa = top.Caixa;
    f.Descricao = top.Descricao;
    f.Doc = top.Doc;
    f.ValorDe = top.ValorDe;
    f.ValorAte = top.ValorAte;
    return f;
}

// Decides whether the typed period or the calendar day applies. A blank start goes back to the
// calendar; bad text stops with a message and leaves the listing and periodTyped_ as they were.
void TcadCaixaBancoTab::btnOKClick()
{
    if (!BancoReadDay(edtDe->Text())) {
        bool blank = true;
        for (QChar c : edtDe->Text())
            if (c.isDigit()) blank = false;
        if (!blank) {
            ShowMessage(CaixaConsoleRules::kBadPeriod);
            edtDe->SetFocus();
            return;
        }
        periodTyped_ = false;
    } else {
        // A blank end is allowed, and ReadFilter then uses the start for both; only an end with
        // digits that cannot be read is refused.
        bool blank = true;
        for (QChar c : edtAte->Text())
            if (c.isDigit()) blank = false;
        if (!blank && !BancoReadDay(edtAte->Text())) {
            ShowMessage(CaixaConsoleRules::kBadPeriod);
            edtDe->SetFocus();
            return;
        }
        periodTyped_ = true;
    }
    Refresh();
}

// "Hoje" and "Ontem" count from the console's today, the arrows from the day shown. With today the
// 15th and the calendar on the 10th, 0 gives the 15th, -1 the 14th, 1 the 11th and -2 the 9th.
void TcadCaixaBancoTab::MoveDay(int days)
{
    const rtl::TDateTime today = console_.TodayDay();
    rtl::TDateTime d = Day();
    if (days == 0) d = today;
    else if (days == -1) d = today - 1;
    else if (days == 1) d = d + 1;
    else d = d - 1;
    MonthCalendar1->SetDate(d);
    // Must be cleared before Refresh, or ReadFilter would still take the typed period instead of
    // the new day.
    periodTyped_ = false;
    if (Showing()) Refresh();
}

void TcadCaixaBancoTab::Refresh()
{
    const TFiltro f = ReadFilter();
    // A right of the logged-in user, handed to the listing. It counts as absent when the user
    // query is closed or empty.
    const bool saldoCaixa =
        dadosF && dadosF->qryUsuarios->Active() && !dadosF->qryUsuarios->IsEmpty() &&
        dadosF->qryUsuarios->FieldByName(QStringLiteral("USUARIOS_SALDOCAIXA"))->AsString().trimmed() ==
            QLatin1String("S");
    // The balances only while the tab shows; they keep their values behind the cash tab.
    TSaldos s = Showing() ? ComputeSaldos(db_, f) : saldos_;
    // The running balance starts from the opening of the balances just obtained, so those have to
    // come first.
    QList<TLinha> rows = ReadListing(db_, f, s.Abertura(), saldoCaixa);
    // The members change only after both calls have returned; if one throws, the old filter,
    // balances and rows still belong together.
    filtro_ = f;
    saldos_ = s;
    rows_ = std::move(rows);
    ShowBalances();
    ShowRows();
}

// The two finals and the overall final are computed from the stored sums at the time of display,
// so they cannot drift from the entries and exits beside them.
void TcadCaixaBancoTab::ShowBalances()
{
    edtDinInicial->SetText(Shown(saldos_.InicialDinheiro));
    edtDinEntradas->SetText(Shown(saldos_.EntradasDinheiro));
    edtDinSaidas->SetText(Shown(saldos_.SaidasDinheiro));
    edtDinFinal->SetText(Shown(saldos_.FinalDinheiro()));
    edtChqInicial->SetText(Shown(saldos_.InicialCheque));
    edtChqEntradas->SetText(Shown(saldos_.EntradasCheque));
    edtChqSaidas->SetText(Shown(saldos_.SaidasCheque));
    edtChqFinal->SetText(Shown(saldos_.FinalCheque()));
    edtSaldoFinal->SetText(Shown(saldos_.Final()));
    lblTotal->SetCaption(TotalLine(saldos_));
}

void TcadCaixaBancoTab::ShowRows()
{
    // One title row plus the data, but at least two rows. With no rows the second is blanked, as
    // it may still show an old movement.
    grdBanco->SetRowCount(std::max(2, int(rows_.size()) + 1));
    if (rows_.isEmpty())
        for (int c = 0; c < bcCount; ++c) grdBanco->SetCells(c, 1, QString());
    // The excluding and the authorising user appear by login; when that is empty the code is shown
    // instead, and nothing if there is no code either.
    auto code = [](const std::optional<int>& v) { return v ? QString::number(*v) : QString(); };
    for (int i = 0; i < rows_.size(); ++i) {
        const TLinha& l = rows_[i];
        const int r = i + 1;
        grdBanco->SetCells(bcData, r,
                           l.Data != 0 ? rtl::FormatDateTime(QStringLiteral("dd/mm/yy hh:nn"), l.Data) : QString());
        grdBanco->SetCells(bcNf, r, l.Nf);
        grdBanco->SetCells(bcBeneficiado, r, l.NomeRazao);
        grdBanco->SetCells(bcDescricao, r, l.Descricao);
        grdBanco->SetCells(bcValor, r, Shown(l.Valor));
        grdBanco->SetCells(bcSaldo, r, Shown(l.Saldo));
        grdBanco->SetCells(bcForma, r, l.Forma);
        grdBanco->SetCells(bcCaixa, r, l.EcfDescricao);
        grdBanco->SetCells(bcUsuario, r, l.Login);
        grdBanco->SetCells(bcDepartamento, r, l.Departamento);
        grdBanco->SetCells(bcGrupo, r, l.Setor);
        grdBanco->SetCells(bcUsuExcluiu, r, l.LoginExcluiu.isEmpty() ? code(l.UsuarioExcluiu) : l.LoginExcluiu);
        grdBanco->SetCells(bcUsuAutorizou, r, l.LoginAutorizou.isEmpty() ? code(l.UsuarioAutorizou) : l.LoginAutorizou);
        grdBanco->SetCells(bcDataExclusao, r,
                           l.DtExclusao != 0 ? rtl::FormatDateTime(QStringLiteral("dd/mm/yy hh:nn"), l.DtExclusao)
                                             : QString());
    }
    grdBanco->viewport()->update();
}

void TcadCaixaBancoTab::DrawCell(int col, int row, const TRect& rect, int state)
{
    TCanvas* canvas = grdBanco->Canvas();
    if (!canvas) return;
    const TAlignment alignment = col == bcValor || col == bcSaldo ? taRightJustify : taLeftJustify;
    const QString text = grdBanco->Cells(col, row);
    // Titles and the blank row have no entry in rows_, so they are drawn here and the function
    // returns before rows_ is indexed.
    if (row == 0 || row > rows_.size()) {
        const bool sorted = row == 0 && QLatin1String(kBancoColumns[col].Sort) == filtro_.SortColumn;
        canvas->Brush().SetColor(row == 0 ? (sorted ? clSkyBlue : clBtnFace) : clWhite);
        canvas->Font().SetColor(clBlack);
        TCellDelegate::DrawDefault(*canvas, rect, text, alignment);
        return;
    }
    const TRowLook look = RowLook(rows_[row - 1]);
    // Selection is tested first: a selected excluded row is drawn white on black, without the red
    // and the strike-out.
    if (state & gdSelected) {
        canvas->Brush().SetColor(clBlack);
        canvas->Font().SetColor(clWhite);
    } else if (look.Struck) {
        canvas->Brush().SetColor(clRed);
        canvas->Font().SetColor(clBlack);
        canvas->Font().SetStyle(fsStrikeOut);
    } else {
        canvas->Brush().SetColor(clWhite);
        canvas->Font().SetColor(col == bcValor ? (look.AmountBlue ? clBlue : clRed) : clBlack);
    }
    TCellDelegate::DrawDefault(*canvas, rect, text, alignment);
    // The style is reset because the canvas is reused; the strike-out would otherwise carry on
    // into cells drawn later.
    canvas->Font().SetStyle({});
}

// Columns with an empty Sort, such as "Saldo", are ignored. The new column goes into filtro_
// because ReadFilter picks it up there during the Refresh.
void TcadCaixaBancoTab::SortBy(int gridColumn)
{
    if (gridColumn < 0 || gridColumn >= bcCount || !*kBancoColumns[gridColumn].Sort) return;
    filtro_.SortColumn = QLatin1String(kBancoColumns[gridColumn].Sort);
    Refresh();
}

// The selection lists cells, so a fully marked row turns up once per column; seen keeps it once.
// Title and blank rows are left out.
QList<int> TcadCaixaBancoTab::SelectedCodes() const
{
    QList<int> seen, out;
    for (const QModelIndex& i : grdBanco->selectionModel()->selectedIndexes())
        if (i.row() >= 1 && i.row() <= rows_.size() && !seen.contains(i.row())) seen << i.row();
    // Sorted so that the codes come in listing order, whatever order the rows were marked in.
    std::sort(seen.begin(), seen.end());
    for (int r : seen) out << rows_[r - 1].CodCaixaBanco;
    return out;
}

// Escape steps back: from the listing to the account box, and from there it closes the console.
// With the focus elsewhere the key is left to the caller.
bool TcadCaixaBancoTab::KeyDown(Word& key)
{
    if (key == VK_ESCAPE) {
        if (grdBanco->Focused()) cbConta->SetFocus();
        else if (cbConta->Focused()) console_.Form().Close();
        else return false;
        key = 0;
        return true;
    }
    if (key == VK_RETURN && grdBanco->Focused()) {
        btnHoje->SetFocus();
        key = 0;
        return true;
    }
    return false;
}

void TcadCaixaBancoTab::btnImprimirClick()
{
    btnImprimir->SetEnabled(false);
    btnImprimir->Repaint();
    // Turns the button on again however the function is left, including by an exception that the
    // catch below does not take.
    struct TEnable {
        TButton* b;
        ~TEnable() { b->SetEnabled(true); }
    } enable{btnImprimir};
    // The boxes as shown, read back as the print takes them.
    auto value = [](TEdit* e) {
        // Text without a usable number counts as zero, so a blank box does not stop the print.
        double v = 0;
        const QString t = FuncoesU::NumericChars(e->Text());
        return t.isEmpty() || !rtl::TryStrToFloat(t, v) ? Currency() : Currency(v);
    };
    TRelCaixaBancoDados d;
    // This is the filter of the last Refresh, so the print follows the rows on screen.
    d.Filtro = filtro_;
    d.PeriodoDigitado = periodTyped_;
    d.De = edtDe->Text().trimmed();
    d.Ate = edtAte->Text().trimmed();
    d.Dia = Day();
    d.InicialDinheiro = value(edtDinInicial);
    d.EntradasDinheiro = value(edtDinEntradas);
    d.SaidasDinheiro = value(edtDinSaidas);
    d.FinalDinheiro = value(edtDinFinal);
    d.InicialCheque = value(edtChqInicial);
    d.EntradasCheque = value(edtChqEntradas);
    d.SaidasCheque = value(edtChqSaidas);
    d.FinalCheque = value(edtChqFinal);
    // The logo is optional: without an open company record or an IMAGEM field it stays unset.
    if (dadosF && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty())
        if (TField* f = dadosF->qryEmpresa->FindField(QStringLiteral("IMAGEM"))) d.Logo = f->AsString().trimmed();
    try {
        // The opening of the running balance: the cheque box's plus the previous bank money.
        TRelCaixaBancoExtrato report(db_, d, (d.InicialCheque + saldos_.InicialDinheiro).Raw());
        // A ShowReport hook takes the place of the preview. The report lives on the stack, so the
        // hook must not keep a reference to it.
        if (ShowReport) ShowReport(report);
        else report.Preview();
    } catch (const rtl::Exception& e) {
        MessageDlg(e.Message(), mtError, {mbOK});
    }
}
