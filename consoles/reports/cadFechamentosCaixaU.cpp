/*
 * Lists closed cash shifts for a period and a set of ticked users, with totals below the grid. The
 * first display ticks the users, sets both dates to the given day and runs the filter; later, the
 * Filtrar button and the calendar lead to the same FiltrarClick. That method validates the dates,
 * queries, refills Linhas, and derives both the grid and the totals from it. The list items and
 * CodUsuarios are parallel and must stay in the same order, since a tick is turned into a user
 * code by index.
 */
#include "consoles/reports/cadFechamentosCaixaU.h"

#include "consoles/reports/MovFinanceiraRules.h"
#include "consoles/reports/RelatoriosDados.h"
#include "consoles/reports/RelatoriosLayout.h"
#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>
#include <QListWidget>

namespace FC = FechamentosCaixaRules;
using RelatoriosLayout::Valor;

// When db is null, dadosF must already exist, since its database is used instead.
TcadFechamentosCaixaF::TcadFechamentosCaixaF(QWidget* owner, TDatabase* db, QDate hoje)
    : TForm(owner), db_(db ? db : dadosF->Dados), hoje_(hoje)
{
    setObjectName(QStringLiteral("cadFechamentosCaixaF"));
    SetCaption(QStringLiteral("Lista de Fechamentos de Caixa"));
    SetClientSize(1010, 560);
    SetPosition(poScreenCenter);
    const vcl::TLabels label(this, 18);
    label(QStringLiteral("Usuários"), 10, 8, 160);
    clbUsuarios = new TListBox(this);
    clbUsuarios->SetBounds(10, 28, 180, 180);
    pmUsuarios = new TPopupMenu(this);
    // Changing the ticks does not run the query; the grid keeps its rows until the next filter.
    pmUsuarios->Add(QStringLiteral("Marcar Todos"))->OnClick = [this](TObject*) { Marca(true); };
    pmUsuarios->Add(QStringLiteral("Descarmar Todos"))->OnClick = [this](TObject*) { Marca(false); };
    clbUsuarios->SetPopupMenu(pmUsuarios);
    Calendario = new TMonthCalendar(this);
    Calendario->SetBounds(200, 8, 260, 200);
    label(QStringLiteral("Data Inicial"), 470, 8, 100);
    edData1 = new TMaskEdit(this);
    edData1->SetEditMask(QStringLiteral("!99/99/99;1;_"));
    edData1->SetBounds(470, 28, 90, 24);
    label(QStringLiteral("Data Final"), 570, 8, 100);
    edData2 = new TMaskEdit(this);
    edData2->SetEditMask(QStringLiteral("!99/99/99;1;_"));
    edData2->SetBounds(570, 28, 90, 24);
    btFiltrar = new TButton(this);
    btFiltrar->SetCaption(QStringLiteral("&Filtrar"));
    btFiltrar->SetBounds(470, 64, 120, 32);
    btVisualizar = new TButton(this);
    btVisualizar->SetCaption(QStringLiteral("&Visualizar Imp."));
    btVisualizar->SetBounds(600, 64, 120, 32);
    btVisualizar->SetEnabled(false);
    pnProcessando = new TPanel(this);
    pnProcessando->SetCaption(QStringLiteral("Processando..."));
    pnProcessando->SetBounds(400, 300, 220, 50);
    pnProcessando->SetVisible(false);

    Grid = new TStringGrid(this);
    Grid->SetBounds(10, 216, 990, 270);
    // The order must match celulas in FiltrarClick, which fills the columns by index. The widths
    // add up to 3 × 120 + 7 × 88 = 976, inside the grid's 990.
    const char* titulos[] = {"Usuário", "Abertura", "Fechamento", "Dinheiro", "Retiradas",
                             "Cartão",  "Cheque",   "Online",     "À Prazo",  "Total"};
    Grid->SetColCount(10);
    Grid->SetRowCount(1);
    Grid->SetFixedRows(1);
    for (int c = 0; c < 10; ++c) {
        Grid->SetCells(c, 0, QString::fromUtf8(titulos[c]));
        Grid->SetColWidths(c, c < 3 ? 120 : 88);
    }
    // Not the grid's order: Retiradas comes just before Total here, but fifth in the grid. valores
    // in FiltrarClick follows this one.
    const char* totais[] = {"Dinheiro", "Cartão", "Cheque", "Online", "À Prazo", "Retiradas", "Total"};
    for (int i = 0; i < 7; ++i) {
        label(QString::fromUtf8(totais[i]), 10 + i * 140, 494, 130);
        auto* e = new TEdit(this);
        e->SetBounds(10 + i * 140, 514, 130, 24);
        e->SetReadOnly(true);
        e->SetAlignment(taRightJustify);
        e->SetText(QStringLiteral("0,00"));
        Totais[size_t(i)] = e;
    }
    btFiltrar->OnClick = [this](TObject*) { FiltrarClick(); };
    Calendario->OnChange = [this](TObject*) { CalendarioClick(); };
    // The flag keeps the ticks and dates the user has chosen when the form is hidden and shown
    // again.
    OnShow = [this](TObject*) {
        if (!exibido_) PrimeiraExibicao();
    };
}

TcadFechamentosCaixaF::~TcadFechamentosCaixaF() = default;

void TcadFechamentosCaixaF::PrimeiraExibicao()
{
    exibido_ = true;
    clbUsuarios->clear();
    CodUsuarios.clear();
    for (const QVariantList& u :
         RelatoriosDados::Linhas(*db_, {{QStringLiteral("SELECT CODIGO, LOGIN FROM USUARIOS ORDER BY LOGIN")}, {}})) {
        // Giving the list as parent inserts the item and makes the list its owner. The code
        // appended below takes the same index.
        auto* item = new QListWidgetItem(u.value(1).toString(), clbUsuarios);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        CodUsuarios << u.value(0).toInt();
    }
    Calendario->SetDate(rtl::QDateToDateTime(hoje_));
    // Two-digit day, month and year, to fit the 99/99/99 mask.
    edData1->SetText(hoje_.toString(QStringLiteral("dd/MM/yy")));
    edData2->SetText(hoje_.toString(QStringLiteral("dd/MM/yy")));
    FiltrarClick();
}

void TcadFechamentosCaixaF::Marca(bool todos)
{
    for (int i = 0; i < clbUsuarios->count(); ++i)
        clbUsuarios->item(i)->setCheckState(todos ? Qt::Checked : Qt::Unchecked);
}

// Returns the codes of the ticked users in list order, empty when none is ticked. The loop is
// bounded by both lengths, so CodUsuarios is never read past its end.
QList<int> TcadFechamentosCaixaF::Marcados() const
{
    QList<int> codigos;
    for (int i = 0; i < clbUsuarios->count() && i < CodUsuarios.size(); ++i)
        if (clbUsuarios->item(i)->checkState() == Qt::Checked) codigos << CodUsuarios[i];
    return codigos;
}

void TcadFechamentosCaixaF::CalendarioClick()
{
    const QString dia = rtl::DateTimeToQDate(Calendario->Date()).toString(QStringLiteral("dd/MM/yy"));
    // Both ends get the same day, making a one-day period.
    edData1->SetText(dia);
    edData2->SetText(dia);
    FiltrarClick();
}

void TcadFechamentosCaixaF::FiltrarClick()
{
    const QString erro = MovFinanceiraRules::ValidaPeriodo(edData1->Text(), edData2->Text());
    // Checked before anything is cleared, so a refused period leaves the previous rows and totals
    // on screen.
    if (!erro.isEmpty()) {
        MessageDlg(erro, mtWarning, {mbOK}, QStringLiteral("Atenção"));
        return;
    }
    pnProcessando->SetVisible(true);
    pnProcessando->BringToFront();
    // Lets the panel paint before the query blocks the thread. User input is held back so that a
    // second click cannot re-enter this method halfway.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Hides the panel on leaving the method, also when the query throws.
    struct Esconde {
        TPanel* p;
        ~Esconde() { p->SetVisible(false); }
    } esconde{pnProcessando};
    Linhas.clear();
    const auto consulta = FC::Fechamentos(MovFinanceiraRules::DataDigitada(edData1->Text()),
                                          MovFinanceiraRules::DataDigitada(edData2->Text()), Marcados());
    for (const QVariantList& r : RelatoriosDados::Linhas(*db_, consulta)) Linhas.push_back(FC::LinhaDe(r));
    // One extra row for the titles; with no shifts found the grid shrinks to the titles alone.
    Grid->SetRowCount(int(Linhas.size()) + 1);
    const QString formato = QStringLiteral("dd/MM/yy HH:mm");
    for (size_t i = 0; i < Linhas.size(); ++i) {
        const FC::TLinha& l = Linhas[i];
        const QString celulas[] = {l.Login,
                                   l.Abertura.toString(formato),
                                   l.Fechamento.toString(formato),
                                   Valor(l.Dinheiro),
                                   Valor(l.Retirados),
                                   Valor(l.Cartao),
                                   Valor(l.Cheque),
                                   Valor(l.Online),
                                   Valor(l.Aprazo),
                                   Valor(l.Total())};
        // Row 0 holds the titles, so shift i goes to row i + 1.
        for (int c = 0; c < 10; ++c) Grid->SetCells(c, int(i) + 1, celulas[c]);
    }
    // Summed from the currency values in Linhas, not from the formatted cells. With no rows this
    // still runs, so the totals of an earlier filter do not linger.
    const FC::TTotais t = FC::Soma(Linhas);
    const rtl::Currency valores[] = {t.Dinheiro, t.Cartao, t.Cheque, t.Online, t.Aprazo, t.Retirados, t.Total()};
    for (int i = 0; i < 7; ++i) Totais[size_t(i)]->SetText(Valor(valores[i]));
}
