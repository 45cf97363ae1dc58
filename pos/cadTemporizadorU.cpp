/*
 * Runs the list of open play-area bookings: they are entered, started, paused, extended, prepaid,
 * ended and deleted here. The query behind the grid is read-only; the handlers write with direct
 * SQL and then call Reopen, which reloads the rows, the total and the buttons. CurrentEntry turns
 * the current row into the record that the rules work on, and the progress is computed at paint
 * time, not stored. An amount to charge leaves through ChargeAmount and ChargeText: the form
 * closes, and the registry entry passes both to the point of sale and rings up the product.
 */
#include "pos/cadTemporizadorU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/ReciboPequeno.h"
#include "pos/cadVendaMercadoU.h"

#include <QThread>

using namespace rtl;
using namespace cadTemporizadorRules;

namespace {

// The counterpart of DateOrZero: 0 means no date in the computations and becomes NULL in the
// database.
QVariant TimestampValue(TDateTime d) { return d == 0 ? QVariant() : QVariant(DateTimeToQDateTime(d)); }

// A NULL column becomes 0, the value that the rules test for as not started or not paused.
TDateTime DateOrZero(TField* f) { return f->IsNull() ? 0.0 : f->AsDateTime(); }

// A closed company query or an absent column gives an empty text, so the ticket can be built
// without either.
QString CompanyValue(const QString& column)
{
    if (!dadosF || !dadosF->qryEmpresa->Active()) return QString();
    TField* f = dadosF->qryEmpresa->FindField(column);
    return f ? f->AsString() : QString();
}

// Unlike the company's query, this one is also tested for having a row, since a station may have
// no record.
QString StationValue(const QString& column)
{
    if (!dadosF || !dadosF->qryECF->Active() || dadosF->qryECF->IsEmpty()) return QString();
    TField* f = dadosF->qryECF->FindField(column);
    return f ? f->AsString() : QString();
}

// The station's receipt printer, then the drawer when it is not fiscal.
void PrintOnReceiptPrinter(const print::TReceipt& ticket)
{
    // PrintReceipt reports failure as a text. Raising it here skips the drawer step and lets
    // PrintAfterStore show the reason.
    const QString error =
        print::PrintReceipt(ticket, QStringLiteral("COMPROVANTE"), StationValue(QStringLiteral("ECF_IMPRESSORA_NFCE")));
    if (!error.isEmpty()) throw Exception(error);
    // Holds the calling thread for 100 ms between the printing and the start of the main window's
    // timer.
    QThread::msleep(100);
    // Any value other than S starts the timer, including the empty text that StationValue gives
    // without a record.
    if (StationValue(QStringLiteral("ECF_GAVETAFISCAL")) != QLatin1String("S") && principalF && principalF->Timer1)
        principalF->Timer1->SetEnabled(true);
}

} // namespace

namespace cadTemporizadorHooks {
// Returns a reference, so the printing step can be replaced by assigning another function. Until
// then Imprime reaches PrintOnReceiptPrinter through it.
std::function<void(const print::TReceipt&)>& PrintTicket()
{
    static std::function<void(const print::TReceipt&)> printTicket = PrintOnReceiptPrinter;
    return printTicket;
}
} // namespace cadTemporizadorHooks

// A database passed in takes precedence over the shared one of dadosF. With neither, db_ is null.
TcadTemporizadorF::TcadTemporizadorF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadTemporizadorF"));
    SetCaption(QStringLiteral("Temporizador"));
    SetClientSize(1280, 720);
    SetKeyPreview(true);
    SetWindowState(wsMaximized);
    // Creation must come before Wire, which assigns handlers through the control and query
    // pointers set there.
    CreateComponents();
    Wire();
    DoCreate();
}

TcadTemporizadorF::~TcadTemporizadorF()
{
    Timer1->SetEnabled(false);
    // The grid lets go of the data source before it is deleted, and the query loses its handlers
    // so that closing it cannot call back into a form being destroyed.
    DBGrid1->SetDataSource(nullptr);
    tbTemporizador->AfterScroll = nullptr;
    tbTemporizador->AfterOpen = nullptr;
    // Neither object has the form as its parent, so both are deleted by hand, the data source
    // before the query it refers to.
    delete dsTemporizador;
    delete tbTemporizador;
}

void TcadTemporizadorF::CreateComponents()
{
    tbTemporizador = new TQuery(db_);
    tbTemporizador->SQL.Add(QStringLiteral("SELECT * FROM CAD_TEMPORIZADOR"));
    // A booking is open as long as it has no end time. Ending one therefore takes it off the list
    // at the next Reopen.
    tbTemporizador->SQL.Add(QStringLiteral("WHERE CAD_TEMPORIZADOR.TEMPORIZADOR_FIM IS NULL"));
    tbTemporizador->SQL.Add(QStringLiteral("ORDER BY CAD_TEMPORIZADOR.TEMPORIZADOR_CODIGO DESC"));
    dsTemporizador = new TDataSource(tbTemporizador);

    Panel1 = new TPanel(this);
    Panel1->SetName(QStringLiteral("Panel1"));
    Panel1->SetAlign(alRight);
    Panel1->SetBounds(1120, 0, 160, 720);
    Label1 = new TLabel(Panel1->Widget());
    Label1->SetCaption(QStringLiteral("Total R$"));
    Label1->SetBounds(10, 10, 140, 20);
    lblTotal = new TLabel(Panel1->Widget());
    lblTotal->SetName(QStringLiteral("lblTotal"));
    lblTotal->SetBounds(10, 32, 140, 30);
    lblTotal->Font().SetSize(16);
    lblTotal->Font().SetStyle({fsBold});
    int y = 80;
    // Stacks the buttons downwards: each is 40 high and the next starts 48 lower, at 80, 128, 176
    // and so on.
    auto button = [&](TButton*& b, const char* name, const QString& caption) {
        b = vcl::Make<TButton>(Panel1->Widget(), QLatin1String(name), caption, {10, y, 140, 40});
        y += 48;
    };
    button(btnIniciar, "btnIniciar", QStringLiteral("Iniciar"));
    button(btnPausar, "btnPausar", QStringLiteral("Pausar"));
    button(btnReiniciar, "btnReiniciar", QStringLiteral("Reiniciar"));
    button(btnExcluir, "btnExcluir", QStringLiteral("Excluir"));
    button(btnNovo, "btnNovo", QStringLiteral("Novo"));
    button(btnTempo, "btnTempo", QStringLiteral("+Tempo"));
    button(btnEncerrar, "btnEncerrar", QStringLiteral("Encerrar"));
    button(btnReceber, "btnReceber", QStringLiteral("Receber"));

    pnlNovo = new TPanel(this);
    pnlNovo->SetName(QStringLiteral("pnlNovo"));
    pnlNovo->SetAlign(alBottom);
    pnlNovo->SetBounds(0, 560, 1120, 160);
    pnlNovo->SetVisible(false);
    QWidget* np = pnlNovo->Widget();
    // Hands the label back, so those that cbTipoChange enables and disables can be kept in
    // members.
    auto label = [np](const QString& caption, int x, int top) {
        return vcl::MakeLabel(np, caption, {x, top, 110, 18});
    };
    auto edit = [np](TEdit*& e, const char* name, int x, int top, int w) {
        e = vcl::Make<TEdit>(np, QLatin1String(name), {x, top, w, 24});
    };
    label(QStringLiteral("Telefone"), 10, 8);
    edit(edtTelefone, "edtTelefone", 10, 26, 150);
    edtTelefone->SetMaxLength(14);
    label(QStringLiteral("Criança"), 170, 8);
    edit(edtCrianca, "edtCrianca", 170, 26, 250);
    edtCrianca->SetMaxLength(60);
    label(QStringLiteral("Idade"), 430, 8);
    edit(edtIdade, "edtIdade", 430, 26, 60);
    label(QStringLiteral("Responsável"), 500, 8);
    edit(edtResponsavel, "edtResponsavel", 500, 26, 250);
    edtResponsavel->SetMaxLength(60);
    label(QStringLiteral("Parentesco"), 760, 8);
    edit(edtParentesco, "edtParentesco", 760, 26, 150);
    edtParentesco->SetMaxLength(60);
    label(QStringLiteral("Tipo"), 10, 60);
    cbTipo = new TComboBox(np);
    cbTipo->SetName(QStringLiteral("cbTipo"));
    cbTipo->SetStyle(csDropDownList);
    // The order matters: edtTelefoneExit selects by index, 0 for kHora and 1 for kDiaria, while
    // the other handlers compare the text.
    cbTipo->Items().Add(kHora);
    cbTipo->Items().Add(kDiaria);
    cbTipo->SetItemIndex(0);
    cbTipo->SetBounds(10, 78, 110, 24);
    lblTempo = label(QStringLiteral("Tempo"), 130, 60);
    edit(edtTempo, "edtTempo", 130, 78, 70);
    lblMin = label(QStringLiteral("min."), 205, 82);
    lblValor = label(QStringLiteral("Valor"), 240, 60);
    edit(edtValor, "edtValor", 240, 78, 90);
    lblDataInicial = label(QStringLiteral("Data Inicial"), 350, 60);
    edit(edtDataInicial, "edtDataInicial", 350, 78, 100);
    lblDias = label(QStringLiteral("Dias"), 460, 60);
    edit(edtDias, "edtDias", 460, 78, 60);
    lblDataFinal = label(QStringLiteral("Data Final"), 530, 60);
    edit(edtDataFinal, "edtDataFinal", 530, 78, 100);
    lblVlrTotal = label(QStringLiteral("Vlr.Total"), 640, 60);
    edit(edtVlrTotal, "edtVlrTotal", 640, 78, 90);
    btnSalvar = new TButton(np);
    btnSalvar->SetName(QStringLiteral("btnSalvar"));
    btnSalvar->SetCaption(QStringLiteral("Salvar"));
    btnSalvar->SetBounds(760, 74, 100, 32);
    btnCancelar = new TButton(np);
    btnCancelar->SetName(QStringLiteral("btnCancelar"));
    btnCancelar->SetCaption(QStringLiteral("Cancelar"));
    btnCancelar->SetBounds(870, 74, 100, 32);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetAlign(alClient);
    DBGrid1->SetDataSource(dsTemporizador);
    DBGrid1->SetReadOnly(true);
    // Whole rows are selected and nothing is edited in place, because changes must go through the
    // handlers and their checks.
    DBGrid1->SetOptions((DBGrid1->Options() | dgRowSelect) & ~dgEditing);
    DBGrid1->SetDefaultRowHeight(26);
    DBGrid1->AddColumn(QStringLiteral("TEMPORIZADOR_CODIGO"), QStringLiteral("Código"), 60);
    DBGrid1->AddColumn(QStringLiteral("TEMPORIZADOR_CRIANCA"), QStringLiteral("Criança"), 170);
    DBGrid1->AddColumn(QStringLiteral("TEMPORIZADOR_IDADE"), QStringLiteral("Idade"), 50);
    DBGrid1->AddColumn(QStringLiteral("TEMPORIZADOR_RESPONSAVEL"), QStringLiteral("Rensponsável"), 160);
    DBGrid1->AddColumn(QStringLiteral("TEMPORIZADOR_PARENTESCO"), QStringLiteral("Parentesco"), 90);
    DBGrid1->AddColumn(QStringLiteral("TEMPORIZADOR_TELEFONE"), QStringLiteral("Telefone"), 110);
    DBGrid1->AddColumn(QStringLiteral("TEMPORIZADOR_TEMPO"), QStringLiteral("Tempo"), 60);
    DBGrid1->AddColumn(QStringLiteral("TEMPORIZADOR_VALOR"), QStringLiteral("Valor"), 80);
    DBGrid1->AddColumn(QStringLiteral("TEMPORIZADOR_RECEBIDO"), QStringLiteral("Vl.Recebido"), 90);
    DBGrid1->AddColumn(QStringLiteral("TEMPORIZADOR_PAUSADO"), QStringLiteral("Pausado"), 100);
    DBGrid1->AddColumn(QStringLiteral("TEMPORIZADOR_INICIO"), QStringLiteral("Início"), 150);
    // The end time is NULL in every listed row, so its column is free to carry the progress bar
    // painted by DrawCell.
    DBGrid1->AddColumn(QStringLiteral("TEMPORIZADOR_FIM"), QStringLiteral("Progresso"), 200);

    Timer1 = new TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    Timer1->SetInterval(1000);
    Timer1->SetEnabled(false);
}

void TcadTemporizadorF::Wire()
{
    OnShow = [this](TObject* s) { FormShow(s); };
    OnResize = [this](TObject* s) { FormResize(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    btnIniciar->OnClick = [this](TObject* s) { btnIniciarClick(s); };
    btnPausar->OnClick = [this](TObject* s) { btnPausarClick(s); };
    btnReiniciar->OnClick = [this](TObject* s) { btnReiniciarClick(s); };
    btnExcluir->OnClick = [this](TObject* s) { btnExcluirClick(s); };
    btnNovo->OnClick = [this](TObject* s) { btnNovoClick(s); };
    btnTempo->OnClick = [this](TObject* s) { btnTempoClick(s); };
    btnEncerrar->OnClick = [this](TObject* s) { btnEncerrarClick(s); };
    btnReceber->OnClick = [this](TObject* s) { btnReceberClick(s); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    btnCancelar->OnClick = [this](TObject* s) { btnCancelarClick(s); };
    cbTipo->OnChange = [this](TObject* s) { cbTipoChange(s); };
    edtDias->OnExit = [this](TObject* s) { edtDiasExit(s); };
    // Shares the handler of the days field, since the final date depends on both.
    edtDataInicial->OnExit = [this](TObject* s) { edtDiasExit(s); };
    edtTelefone->OnExit = [this](TObject* s) { edtTelefoneExit(s); };
    // Every move to another row refreshes the buttons, and with them hides the panel for a new
    // entry.
    tbTemporizador->AfterScroll = [this](TDataSet*) { AtualizaBotoes(); };
    // Applied after every open and not once at creation, because the field objects exist when the
    // query is open and Reopen closes it in between.
    tbTemporizador->AfterOpen = [this](TDataSet*) {
        tbTemporizador->FieldByName(QStringLiteral("TEMPORIZADOR_VALOR"))->DisplayFormat =
            QStringLiteral("###,###,##0.00");
        tbTemporizador->FieldByName(QStringLiteral("TEMPORIZADOR_RECEBIDO"))->DisplayFormat =
            QStringLiteral("###,###,##0.00");
        tbTemporizador->FieldByName(QStringLiteral("TEMPORIZADOR_TEMPO"))->OnGetText = [this](TField*, QString& t,
                                                                                              bool) {
            // Minutes or days depending on the type of the row: 90 minutes read 90m and 3 days
            // read 3d.
            t = TempoText(tbTemporizador->FieldByName(QStringLiteral("TEMPORIZADOR_TIPO"))->AsString(),
                          tbTemporizador->FieldByName(QStringLiteral("TEMPORIZADOR_TEMPO"))->AsInteger(),
                          tbTemporizador->FieldByName(QStringLiteral("TEMPORIZADOR_DIAS"))->AsInteger());
        };
        // CurrentEntry reads the dataset's current row, so this relies on the grid standing on the
        // row it is painting.
        tbTemporizador->FieldByName(QStringLiteral("TEMPORIZADOR_INICIO"))->OnGetText =
            [this](TField*, QString& t, bool) { t = InicioText(CurrentEntry()); };
        // Emptied, as is the end time below, so that the default drawing puts no text under the
        // bar.
        tbTemporizador->FieldByName(QStringLiteral("TEMPORIZADOR_PAUSADO"))->OnGetText = [](TField*, QString& t, bool) {
            t.clear();
        };
        tbTemporizador->FieldByName(QStringLiteral("TEMPORIZADOR_FIM"))->OnGetText = [](TField*, QString& t, bool) {
            t.clear();
        };
    };
    DBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                       TGridDrawState state) {
        // The default drawing comes first; in the opposite order it would paint over the bars.
        DBGrid1->DefaultDrawColumnCell(rect, dataCol, column, state);
        DrawCell(rect, column);
    };
}

// ---- Data -----------------------------------------------------------------------------------

bool TcadTemporizadorF::Empty() const { return !tbTemporizador->Active() || tbTemporizador->IsEmpty(); }

// Gives 0 when there is no row to act on; the handlers test Empty before they use the key.
int TcadTemporizadorF::CurrentKey() const
{
    return Empty() ? 0 : tbTemporizador->FieldByName(QStringLiteral("TEMPORIZADOR_CODIGO"))->AsInteger();
}

// Takes a copy of the current row, so changes to it, as in btnTempoClick, reach the database
// through Update and not by themselves. Without a row the entry is blank, with Inicio 0.
TEntry TcadTemporizadorF::CurrentEntry() const
{
    TEntry e;
    if (Empty()) return e;
    auto f = [this](const char* name) { return tbTemporizador->FieldByName(QLatin1String(name)); };
    e.Tipo = f("TEMPORIZADOR_TIPO")->AsString();
    e.Tempo = f("TEMPORIZADOR_TEMPO")->AsInteger();
    e.Valor = f("TEMPORIZADOR_VALOR")->AsCurrency();
    e.Recebido = f("TEMPORIZADOR_RECEBIDO")->AsCurrency();
    e.Inicio = DateOrZero(f("TEMPORIZADOR_INICIO"));
    e.InicioPausa = DateOrZero(f("TEMPORIZADOR_INICIOPAUSA"));
    // A time span kept in a timestamp column: 0.25 means six hours and is stored as six hours past
    // the zero point of TDateTime.
    e.Pausado = DateOrZero(f("TEMPORIZADOR_PAUSADO"));
    e.Inicial = DateOrZero(f("TEMPORIZADOR_INICIAL"));
    return e;
}

QString TcadTemporizadorF::ProgressoText() const { return ProgressText(CurrentEntry(), cadTemporizadorRules::Now()); }

// Reloads after a write by SQL, which the open query does not show by itself. With a key the
// cursor returns to that booking; without one it stays on the first row, the newest.
void TcadTemporizadorF::Reopen(const QVariant& key)
{
    tbTemporizador->Close();
    tbTemporizador->Open();
    if (key.isValid() && !tbTemporizador->IsEmpty()) tbTemporizador->Locate(QStringLiteral("TEMPORIZADOR_CODIGO"), key);
    soma();
    AtualizaBotoes();
}

// Writes columns of the current row; the daily copy of the time is rewritten with every post.
void TcadTemporizadorF::Update(const QString& assignments, const QVariantList& values)
{
    QVariantList params = values;
    // The key goes last because its placeholder in the WHERE clause follows those of the
    // assignments.
    params << CurrentKey();
    // The assignments become part of the statement, so they should hold column names and
    // placeholders, with the data in values. They must not be empty either, as a comma follows
    // them.
    db_->ExecSQL(QStringLiteral("UPDATE CAD_TEMPORIZADOR SET ") + assignments +
                     QStringLiteral(", TEMPORIZADOR_DIAS = TEMPORIZADOR_TEMPO WHERE TEMPORIZADOR_CODIGO = ?"),
                 params);
}

// Adds up the full prices of the open bookings, with the same filter as the list; neither the time
// used nor prepayments lower the figure. With no open booking the sum is NULL and shows as zero.
void TcadTemporizadorF::soma()
{
    const QVariant total =
        db_->QueryValue(QStringLiteral("select sum(cad_temporizador.temporizador_valor) as total from cad_temporizador "
                                       "where cad_temporizador.temporizador_fim is null"));
    lblTotal->SetCaption(FormatFloat(QStringLiteral("########0.00"), total.toDouble()));
}

// ---- Form -----------------------------------------------------------------------------------

void TcadTemporizadorF::FormShow(TObject*)
{
    // Cleared at the show, so closing without a charge leaves an empty ChargeText, which the
    // registry entry reads as nothing to ring up.
    ChargeAmount = 0.0;
    ChargeText.clear();
    Reopen();
    Timer1->SetEnabled(true);
}

void TcadTemporizadorF::FormResize(TObject*)
{
    // The start column takes the spare width but not less than 150: with a panel of 160, a form
    // 1280 wide leaves 50 and gets 150, one of 1920 gets 690.
    if (TColumn* c = DBGrid1->ColumnByField(QStringLiteral("TEMPORIZADOR_INICIO")))
        c->SetWidth(qMax(150, Width() - 1070 - Panel1->Width()));
}

void TcadTemporizadorF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    // While the entry panel is open Escape does not close the form, so a half-typed booking is not
    // lost to it.
    if (Key == VK_ESCAPE && !pnlNovo->Visible()) {
        Key = 0;
        Close();
    }
}

// Repaints without a query. DrawCell reads the clock anew, which is enough to move the bars on
// each second.
void TcadTemporizadorF::Timer1Timer(TObject*) { DBGrid1->viewport()->update(); }

void TcadTemporizadorF::AtualizaBotoes()
{
    const bool empty = Empty();
    // On an empty list this is a blank entry, so the pause caption falls back to Pausar.
    const TEntry e = CurrentEntry();
    const bool started = !empty && e.Inicio != 0;
    // Starting is for a booking without a start; from then on Reiniciar takes over.
    btnIniciar->SetEnabled(!empty && !started);
    btnReiniciar->SetEnabled(started);
    btnTempo->SetEnabled(!empty);
    btnExcluir->SetEnabled(!empty);
    // Daily bookings cannot be paused, as their share is counted in whole days since the start and
    // ignores pauses.
    btnPausar->SetEnabled(started && !e.Daily());
    // One button does both jobs; btnPausarClick makes the same test on InicioPausa to choose
    // between them.
    btnPausar->SetCaption(e.InicioPausa != 0 ? QStringLiteral("Continuar") : QStringLiteral("Pausar"));
    // Runs on each row change and each Reopen, so code that opens the panel must show it after any
    // such call.
    pnlNovo->SetVisible(false);
}

void TcadTemporizadorF::DrawCell(const QRect& rect, TColumn* column)
{
    TCanvas* canvas = DBGrid1->Canvas();
    // Without a row there is nothing to compute, and the canvas may be missing outside of
    // painting.
    if (!canvas || Empty() || !column) return;
    const QString field = column->FieldName();
    const bool progress = field == QLatin1String("TEMPORIZADOR_FIM");
    const bool pause = field == QLatin1String("TEMPORIZADOR_PAUSADO");
    if (!progress && !pause) return;
    const TEntry e = CurrentEntry();
    const TDateTime now = cadTemporizadorRules::Now();
    // A booking that was never paused keeps a blank cell, without even the frame.
    if (pause && e.InicioPausa == 0 && e.Pausado == 0) return;
    const int left = rect.left(), top = rect.top(), width = rect.width(), bottom = rect.top() + rect.height();
    canvas->Pen().SetColor(clBlue);
    canvas->Brush().SetColor(clWindow);
    canvas->Rectangle(left + 2, top + 2, left + width - 2, bottom - 2);
    // Stays at 100 for the pause column, whose bar is always full and speaks through its colour.
    double p = 100;
    TColor bar = clLime;
    QString text;
    if (progress) {
        p = UsedShare(e, now);
        // Turns red once the booked time is used up; UsedShare never goes above 100.
        bar = p < 100 ? clLime : clRed;
        text = ProgressText(e, now);
    } else {
        // Red while a pause is running, green when the text is the total of finished pauses.
        bar = e.InicioPausa != 0 ? clRed : clLime;
        text = SpanText(PausedSpan(e, now));
    }
    // The bar fits inside the frame, 3 pixels in on both sides: a cell 200 wide at 25 percent
    // gives 194 * 0.25 = 48.5, cut to 48.
    const int barWidth = int(Trunc((width - 6) * p / 100.0));
    if (barWidth > 0) {
        canvas->Brush().SetColor(bar);
        canvas->FillRect(Rect(left + 3, top + 3, left + 3 + barWidth, bottom - 3));
    }
    canvas->Font().SetName(QStringLiteral("Tahoma"));
    canvas->Font().SetSize(8);
    canvas->Font().SetColor(clBlack);
    canvas->TextOut(left + (width - canvas->TextWidth(text)) / 2, top + 2, text);
}

// ---- New entry ------------------------------------------------------------------------------

void TcadTemporizadorF::btnNovoClick(TObject*)
{
    for (TEdit* e : {edtTelefone, edtCrianca, edtIdade, edtResponsavel, edtParentesco, edtTempo}) e->SetText(QString());
    edtValor->SetText(QStringLiteral("0,00"));
    cbTipo->SetItemIndex(0);
    // Called directly, since setting the index from code is not a choice by the user. It clears
    // the daily fields and enables those for hours.
    cbTipoChange(cbTipo);
    pnlNovo->SetVisible(true);
    edtTelefone->SetFocus();
}

void TcadTemporizadorF::btnCancelarClick(TObject*)
{
    for (TEdit* e : {edtTelefone, edtCrianca, edtIdade, edtResponsavel, edtParentesco, edtTempo}) e->SetText(QString());
    edtValor->SetText(QStringLiteral("0,00"));
    pnlNovo->SetVisible(false);
}

// Switches between two sets of fields: time and price for hours; first day, days, last day and
// total for daily bookings. It clears the daily values each time, so callers that fill the form
// must do so afterwards.
void TcadTemporizadorF::cbTipoChange(TObject*)
{
    const bool daily = cbTipo->Text() == kDiaria;
    if (daily) {
        edtTempo->SetText(QString());
        edtDataInicial->SetText(DateToStr(Date()));
    } else {
        edtDataInicial->SetText(QString());
    }
    edtDias->SetText(QString());
    edtDataFinal->SetText(QString());
    edtVlrTotal->SetText(QStringLiteral("0,00"));
    // The element type is spelled out because edits and labels have no common type that the list
    // could deduce.
    for (TControl* c : std::initializer_list<TControl*>{edtDataInicial, edtDias, edtDataFinal, edtVlrTotal,
                                                        lblDataInicial, lblDias, lblDataFinal, lblVlrTotal})
        c->SetEnabled(daily);
    for (TControl* c : std::initializer_list<TControl*>{edtTempo, lblTempo, lblMin, edtValor, lblValor})
        c->SetEnabled(!daily);
}

void TcadTemporizadorF::edtDiasExit(TObject*)
{
    int days = 0;
    TDateTime first = 0;
    // With either field unreadable the final date is left as it was.
    if (!TryStrToInt(Trim(edtDias->Text()), days) || !TryStrToDate(Trim(edtDataInicial->Text()), first)) return;
    // The first day is included: 3 days from the 10th end on the 12th, as in InicioText.
    edtDataFinal->SetText(DateToStr(first + days - 1));
}

void TcadTemporizadorF::edtTelefoneExit(TObject*)
{
    const QString typed = edtTelefone->Text();
    if (Trim(typed).isEmpty()) return;
    // Three forms of one number, so a booking is found whether it was stored with or without the
    // extra digit. Their order matches the three parameters below.
    const QStringList phones = PhoneVariants(typed);
    TQuery q(db_);
    q.SQL.Add(QStringLiteral("select cad_temporizador.temporizador_crianca, cad_temporizador.temporizador_idade,"));
    q.SQL.Add(QStringLiteral("cad_temporizador.temporizador_responsavel, cad_temporizador.temporizador_parentesco,"));
    q.SQL.Add(QStringLiteral("cad_temporizador.temporizador_telefone, cad_temporizador.temporizador_tempo,"));
    q.SQL.Add(QStringLiteral("cad_temporizador.temporizador_tipo, cad_temporizador.temporizador_inicio, "
                             "cad_temporizador.temporizador_fim,"));
    q.SQL.Add(QStringLiteral("cad_temporizador.temporizador_inicial, cad_temporizador.temporizador_final,"));
    q.SQL.Add(QStringLiteral("cad_temporizador.temporizador_dias, cad_temporizador.temporizador_valor"));
    q.SQL.Add(QStringLiteral("from cad_temporizador"));
    q.SQL.Add(QStringLiteral("where ((cad_temporizador.temporizador_telefone=:pTelefone)or"));
    q.SQL.Add(QStringLiteral(
        "(cad_temporizador.temporizador_telefone=:pTelefone2)or(cad_temporizador.temporizador_telefone=:pTelefone3))"));
    // Ended bookings are searched too, and with the newest first the fields below come from the
    // latest visit.
    q.SQL.Add(QStringLiteral("order by cad_temporizador.temporizador_codigo desc"));
    q.ParamByName(QStringLiteral("pTelefone")).SetAsString(phones.at(0));
    q.ParamByName(QStringLiteral("pTelefone2")).SetAsString(phones.at(1));
    q.ParamByName(QStringLiteral("pTelefone3")).SetAsString(phones.at(2));
    q.Open();
    if (q.IsEmpty()) return;
    // Nothing on the panel is touched before the user agrees, so declining keeps what was typed.
    if (MessageDlg(QStringLiteral("Registro encontrado. Deseja utilizar?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    auto f = [&q](const char* name) { return q.FieldByName(QLatin1String(name)); };
    edtCrianca->SetText(f("TEMPORIZADOR_CRIANCA")->AsString());
    edtIdade->SetText(f("TEMPORIZADOR_IDADE")->AsString());
    edtResponsavel->SetText(f("TEMPORIZADOR_RESPONSAVEL")->AsString());
    edtParentesco->SetText(f("TEMPORIZADOR_PARENTESCO")->AsString());
    const bool daily = f("TEMPORIZADOR_TIPO")->AsString() == kDiaria;
    cbTipo->SetItemIndex(daily ? 1 : 0);
    // Must run before the values are filled in, because it clears the daily fields and, for a
    // daily booking, the time.
    cbTipoChange(cbTipo);
    const QString price = FormatFloat(QStringLiteral("########0.00"), f("TEMPORIZADOR_VALOR")->AsFloat());
    if (daily) {
        edtVlrTotal->SetText(price);
        // The earlier booking's dates are not reused: the new one starts today.
        if (!f("TEMPORIZADOR_INICIAL")->IsNull()) edtDataInicial->SetText(DateToStr(Date()));
        if (!f("TEMPORIZADOR_DIAS")->IsNull()) edtDias->SetText(f("TEMPORIZADOR_DIAS")->AsString());
        // Recomputes the last day from today's date and the copied number of days.
        edtDiasExit(edtDias);
    } else {
        edtTempo->SetText(f("TEMPORIZADOR_TEMPO")->AsString());
        edtValor->SetText(price);
    }
}

void TcadTemporizadorF::btnSalvarClick(TObject*)
{
    const bool daily = cbTipo->Text() == kDiaria;
    // A booking without time or price can be neither timed nor charged.
    int tempo = 0;
    // From here on tempo means days for a daily booking and minutes otherwise, as in the table.
    // Zero, negative and non-numeric entries stop the save and send the user back to the field.
    if (!TryStrToInt(Trim(daily ? edtDias->Text() : edtTempo->Text()), tempo) || tempo <= 0) {
        MessageDlg(QStringLiteral("Favor informar o tempo!"), mtWarning, {mbOK});
        (daily ? edtDias : edtTempo)->SetFocus();
        return;
    }
    double valor = 0;
    if (!TryStrToFloat(Trim(daily ? edtVlrTotal->Text() : edtValor->Text()), valor) || valor <= 0) {
        MessageDlg(QStringLiteral("Favor informar o valor!"), mtWarning, {mbOK});
        (daily ? edtVlrTotal : edtValor)->SetFocus();
        return;
    }
    // A field left blank is stored as NULL; other text goes in as typed, spaces at the ends
    // included.
    auto text = [](TEdit* e) { return Trim(e->Text()).isEmpty() ? QVariant() : QVariant(e->Text()); };
    int age = 0;
    // The age is optional: a text that is not a whole number is stored as NULL and does not stop
    // the save.
    const QVariant idade = TryStrToInt(Trim(edtIdade->Text()), age) ? QVariant(age) : QVariant();
    QVariant inicial, final;
    if (daily) {
        // Tested first because StrToDateTime raises an error on text that is no date; such a date
        // stays NULL.
        if (FuncoesU::IsDateTimeText(edtDataInicial->Text()))
            inicial = TimestampValue(StrToDateTime(edtDataInicial->Text()));
        if (FuncoesU::IsDateTimeText(edtDataFinal->Text())) final = TimestampValue(StrToDateTime(edtDataFinal->Text()));
    }
    // The time goes into both the time and the days column. No start is written, so the booking
    // waits on the list until btnIniciarClick sets one.
    db_->ExecSQL(
        QStringLiteral(
            "INSERT INTO CAD_TEMPORIZADOR (TEMPORIZADOR_TELEFONE, TEMPORIZADOR_CRIANCA, TEMPORIZADOR_IDADE, "
            "TEMPORIZADOR_RESPONSAVEL, TEMPORIZADOR_PARENTESCO, TEMPORIZADOR_TIPO, TEMPORIZADOR_TEMPO, "
            "TEMPORIZADOR_DIAS, TEMPORIZADOR_VALOR, TEMPORIZADOR_RECEBIDO, TEMPORIZADOR_INICIAL, TEMPORIZADOR_FINAL) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
        {text(edtTelefone), text(edtCrianca), idade, text(edtResponsavel), text(edtParentesco), daily ? kDiaria : kHora,
         tempo, tempo, valor, inicial, final});
    // Without a key the cursor lands on the first row, the highest code on the list.
    Reopen();
    MessageDlg(QStringLiteral("Savo com sucesso!"), mtInformation, {mbOK});
    pnlNovo->SetVisible(false);
}

// ---- Start, pause, extend -------------------------------------------------------------------

bool TcadTemporizadorF::AskStart(TDateTime& start)
{
    // Offers the present moment, which can be changed for a start in the past or the future. The
    // caller may use start when the answer is true; a cancel is silent, an unreadable date is
    // reported.
    QString value = DateTimeToStr(cadTemporizadorRules::Now());
    if (!InputQuery(QStringLiteral("Informe a data"), QStringLiteral("Data/Hora Ínicio"), value)) return false;
    if (!TryStrToDateTime(Trim(value), start)) {
        MessageDlg(QStringLiteral("Data inválida!"), mtError, {mbOK});
        return false;
    }
    return true;
}

// The row is stored first; a ticket that cannot be printed is then reported.
void TcadTemporizadorF::PrintAfterStore()
{
    // Callers run Reopen with the key first, because Imprime prints the current row and must find
    // the new values there.
    try {
        Imprime();
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("Não foi possível imprimir o comprovante: ") + QString::fromUtf8(e.what()), mtWarning,
                   {mbOK});
    }
}

void TcadTemporizadorF::btnIniciarClick(TObject*)
{
    // Repeats the condition under which the button is enabled, so a call from elsewhere cannot
    // overwrite an existing start.
    if (Empty() || CurrentEntry().Inicio != 0) return;
    TDateTime start = 0;
    if (!AskStart(start)) return;
    // Taken before the reload, which would otherwise leave the cursor on the first row.
    const int key = CurrentKey();
    Update(QStringLiteral("TEMPORIZADOR_INICIO = ?"), {TimestampValue(start)});
    Reopen(key);
    PrintAfterStore();
}

void TcadTemporizadorF::btnReiniciarClick(TObject*)
{
    if (Empty()) return;
    TDateTime start = 0;
    if (!AskStart(start)) return;
    const int key = CurrentKey();
    // Both pause columns are cleared along with the new start; otherwise earlier pauses would be
    // deducted from time that has only begun. Price, booked time and prepayments stay.
    Update(QStringLiteral("TEMPORIZADOR_INICIO = ?, TEMPORIZADOR_INICIOPAUSA = NULL, TEMPORIZADOR_PAUSADO = NULL"),
           {TimestampValue(start)});
    Reopen(key);
    PrintAfterStore();
}

void TcadTemporizadorF::btnPausarClick(TObject*)
{
    if (Empty()) return;
    const TEntry e = CurrentEntry();
    const TDateTime now = cadTemporizadorRules::Now();
    const int key = CurrentKey();
    // The first press notes when the pause began. The second adds it to the total and clears the
    // mark: with 5 minutes already paused and a pause from 10:20 to 10:30, the total becomes 15.
    if (e.InicioPausa == 0) Update(QStringLiteral("TEMPORIZADOR_INICIOPAUSA = ?"), {TimestampValue(now)});
    else
        Update(QStringLiteral("TEMPORIZADOR_PAUSADO = ?, TEMPORIZADOR_INICIOPAUSA = NULL"),
               {QVariant(DateTimeToQDateTime(PausedSpan(e, now)))});
    Reopen(key);
}

void TcadTemporizadorF::btnTempoClick(TObject*)
{
    if (Empty()) return;
    TEntry e = CurrentEntry();
    QString value;
    if (!InputQuery(QStringLiteral("Aumentar tempo"),
                    e.Daily() ? QStringLiteral("Dias à mais") : QStringLiteral("Minutos à mais"), value))
        return;
    int added = 0;
    if (!ParseExtension(value, added)) {
        MessageDlg(QStringLiteral("Quantidade inválida!"), mtError, {mbOK});
        return;
    }
    // Changes the local copy; the price follows the time, and Update below stores both in one
    // statement.
    Extend(e, added);
    const int key = CurrentKey();
    Update(QStringLiteral("TEMPORIZADOR_VALOR = ?, TEMPORIZADOR_TEMPO = ?"), {e.Valor.ToDouble(), e.Tempo});
    Reopen(key);
    // A started booking gets a new ticket, since its exit time has moved. One not yet started gets
    // its ticket from btnIniciarClick.
    if (e.Inicio != 0) PrintAfterStore();
}

// ---- End, prepay, delete --------------------------------------------------------------------

void TcadTemporizadorF::btnEncerrarClick(TObject*)
{
    if (Empty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja encerrar?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // Read once, so the charge and the stored end time refer to the same moment.
    const TDateTime now = cadTemporizadorRules::Now();
    const TEnd end = EndCharge(CurrentEntry(), now);
    // Stored before the charge is handed over: the booking counts as ended whatever happens at the
    // point of sale.
    Update(QStringLiteral("TEMPORIZADOR_DECORRIDO = ?, TEMPORIZADOR_FIM = ?"),
           {QVariant(DateTimeToQDateTime(end.Elapsed)), TimestampValue(now)});
    // Something is left to pay, so the form closes and the registry entry rings it up. No reload
    // is needed for a list that is going away.
    if (end.Charge > rtl::Currency()) {
        ChargeAmount = end.Charge;
        ChargeText = end.Text;
        SetModalResult(mrOk);
        Close();
        return;
    }
    // Nothing to charge, for instance 30.00 used with 30.00 prepaid: the form stays open and the
    // ended booking leaves the list.
    ChargeAmount = 0.0;
    ChargeText.clear();
    Reopen();
}

void TcadTemporizadorF::btnReceberClick(TObject*)
{
    if (Empty()) return;
    const TEntry e = CurrentEntry();
    // What is still open of the full price, not of the time used so far. At 0 the button does
    // nothing.
    const rtl::Currency rest = rtl::RoundCents(e.Valor - e.Recebido);
    if (rest <= rtl::Currency()) return;
    QString value = FuncoesU::MoneyText(rest);
    if (!InputQuery(QStringLiteral("Valor Recebido"), QStringLiteral("Valor"), value)) return;
    rtl::Currency v{};
    // The limit is checked against the entry read before the prompt opened.
    if (!ParsePrepayment(value, e, v)) {
        MessageDlg(QStringLiteral("Valor inválido!"), mtError, {mbOK});
        return;
    }
    const int key = CurrentKey();
    // Added to the amount in the row at this moment, with NULL counted as 0, rather than written
    // over it.
    Update(QStringLiteral("TEMPORIZADOR_RECEBIDO = COALESCE(TEMPORIZADOR_RECEBIDO, 0) + ?"), {v.ToDouble()});
    Reopen(key);
    ChargeAmount = v;
    // The text carries the whole booked time, as a prepayment is not tied to the time used: 90
    // minutes read 01:30:00.
    ChargeText = SpanText(e.Daily() ? double(e.Tempo) : e.Tempo / (24.0 * 60.0));
    // The amount has to be rung up now, so the form closes, though the booking itself stays open.
    SetModalResult(mrOk);
    Close();
}

void TcadTemporizadorF::btnExcluirClick(TObject*)
{
    if (Empty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // Removes the row for good, with no charge and whatever was prepaid; the question above is the
    // only barrier.
    db_->ExecSQL(QStringLiteral("DELETE FROM CAD_TEMPORIZADOR WHERE TEMPORIZADOR_CODIGO = ?"), {CurrentKey()});
    Reopen();
}

// ---- Ticket ---------------------------------------------------------------------------------

void TcadTemporizadorF::Imprime()
{
    if (Empty()) return;
    print::TReceipt ticket;
    ticket.Size = 12;
    // Added before the text lines, so the logo stands at the head of the ticket.
    ReciboPequeno::AddLogo(ticket);
    auto f = [this](const char* name) { return tbTemporizador->FieldByName(QLatin1String(name))->AsString(); };
    TTicketData d;
    d.TradeName = CompanyValue(QStringLiteral("FANTASIA"));
    d.Phone = CompanyValue(QStringLiteral("TELEFONE"));
    d.Now = cadTemporizadorRules::Now();
    // Derived from the Now already read, so the printed date and the entry time used for an
    // unstarted booking cannot fall on different days.
    d.Today = DateOf(d.Now);
    d.Responsavel = f("TEMPORIZADOR_RESPONSAVEL");
    d.Parentesco = f("TEMPORIZADOR_PARENTESCO");
    d.Telefone = f("TEMPORIZADOR_TELEFONE");
    d.Crianca = f("TEMPORIZADOR_CRIANCA");
    d.Idade = f("TEMPORIZADOR_IDADE");
    d.Entry = CurrentEntry();
    d.UserLogin = dadosF ? dadosF->UserLogin : QString();
    d.WebAddress = FuncoesU::ReceiptWebAddress();
    AddTicketLines(ticket, TicketLines(d));
    // An error raised by the printing step passes through here to PrintAfterStore.
    cadTemporizadorHooks::PrintTicket()(ticket);
}

// ---- Registration ---------------------------------------------------------------------------

namespace cadTemporizador {

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadTemporizadorF"), [](TprincipalF&) {
        TcadVendaMercadoF* pos = cadVendaMercadoF;
        rtl::Currency amount;
        QString text;
        {
            // Held by pointer because there may be no point of sale to mark. Declared before the
            // form, it outlives it, and both are gone before anything is rung up.
            std::unique_ptr<TcadVendaMercadoF::TDialogMark> mark;
            if (pos) mark = std::make_unique<TcadVendaMercadoF::TDialogMark>(*pos);
            if (dadosF) dadosF->KeepEnterKey = false;
            TcadTemporizadorF form(nullptr);
            form.ShowModal();
            // Copied out, because the form ends with this block.
            amount = form.ChargeAmount;
            text = form.ChargeText;
        }
        if (dadosF) dadosF->KeepEnterKey = true;
        if (!pos) return;
        // The text, not the amount, tells whether there is a charge. Clearing both fields keeps
        // values of an earlier run from reaching a later sale.
        if (text.isEmpty()) {
            pos->PlayTimerText.clear();
            pos->PlayTimerPrice = 0.0;
            return;
        }
        // Price and time are set before RingUpCode, as the code of the configured product carries
        // neither of them.
        pos->PlayTimerPrice = amount;
        pos->PlayTimerText = text;
        pos->RingUpCode(pos->Empresa(QStringLiteral("EMPRESA_KIDS_PRODUTO")));
    });
}

} // namespace cadTemporizador
