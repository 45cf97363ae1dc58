/*
 * Shows the card table and turns its buttons and function keys into changes of one TBoard. An
 * action typically opens a modal dialog, changes Board through the rules, redraws and calls Salva,
 * which stores the board as a new history row. ShowBoard repaints the seats, while Calcular lays
 * out the columns and refreshes the counters. When Board reports the match over, Ganhador opens
 * the winner dialog, and ending the game there leads straight into the new-match action. The last
 * stored row is loaded by a timer once the form is shown.
 */
#include "leisure/pontinho/cadPontinhoU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "leisure/pontinho/cadGanhadorU.h"
#include "leisure/pontinho/cadPontinhoLook.h"
#include "leisure/pontinho/cadPontosU.h"
#include "leisure/pontinho/cadRebuyU.h"
#include "leisure/pontinho/cadRecebPontinhoU.h"
#include "leisure/pontinho/cadRemoverJogadorU.h"
#include "leisure/pontinho/cadValorBuyinU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QListWidgetItem>

using namespace cadPontinhoRules;
using cadPontinhoLook::Bold;

namespace {

constexpr int kTopBar = 72;
constexpr int kCounters = 119;
constexpr int kHeader = 43;
// Two labels of 37 pixels, one above the other, fit in the 75; the 83 of the rebuy panel hold two
// 38-pixel buttons placed at 2 and 42.
constexpr int kSoma = 75;
constexpr int kRebuyPanel = 83;
constexpr int kLine = 35;

TButton* Button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new TButton(parent);
    b->SetName(name);
    b->SetCaption(caption);
    Bold(b, 14);
    return b;
}

// Autosize is off so that the bounds given later hold, and transparency is off so that the back
// colour shows. QuemdaFolha marks a seat by changing that colour.
TLabel* Label(QWidget* parent, const QString& name, const QString& caption, int pixels, TColor text, TColor back)
{
    auto* l = new TLabel(parent);
    l->SetName(name);
    l->SetCaption(caption);
    l->SetAutoSize(false);
    l->SetTransparent(false);
    l->SetColor(back);
    l->Font().SetColor(text);
    Bold(l, pixels);
    return l;
}

TPanel* Panel(QWidget* parent, const QString& name, TColor color)
{
    auto* p = new TPanel(parent);
    p->SetName(name);
    // Cleared after the name is set, since a VCL control can take its name as its caption.
    p->SetCaption(QString());
    p->SetBevelOuter(bvNone);
    p->SetColor(color);
    return p;
}

} // namespace

// Without a db the form and its history both fall back on dadosF->Dados, so dadosF must exist in
// that case. The widgets are created before the handlers that use them are attached.
TcadPontinhoF::TcadPontinhoF(QWidget* owner, TDatabase* db)
    : TForm(owner), History(db ? db : dadosF->Dados), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadPontinhoF"));
    SetCaption(QStringLiteral("Pontinho"));
    SetColor(cadPontinhoLook::kScreen);
    SetKeyPreview(true);
    SetClientSize(1366, 768);
    SetWindowState(wsMaximized);

    Panel14 = Panel(this, QStringLiteral("Panel14"), clBlack);
    Panel14->SetAlign(alLeft);
    Panel14->SetWidth(kCounters);
    // The three arrays run in parallel: entry k gives box k its title and the member that will
    // point to its value label, then that label's name, then its first text.
    const std::pair<const char*, TLabel**> counters[] = {
        {"Entradas", &Label5},  {"Jogando", &Label3},    {"Rebuys", &Label7},    {"R$ Inicial", &Label9},
        {"R$ Final", &Label10}, {"Rodada Nº", &Label13}, {"+ Pontos", &Label15}, {"- Pontos", &Label17}};
    const char* const names[] = {"Label5", "Label3", "Label7", "Label9", "Label10", "Label13", "Label15", "Label17"};
    const char* const initial[] = {"00", "00", "00", "0,00", "0,00", "01", "00", "00"};
    for (int k = 0; k < 8; ++k) {
        TPanel* box = Panel(Panel14, QStringLiteral("Box%1").arg(k + 1), clBlack);
        // The boxes are 80 high and start 82 apart, which leaves a gap of two pixels between them.
        box->SetBounds(2, 2 + k * 82, kCounters - 4, 80);
        TLabel* title = Label(box, QStringLiteral("Titulo%1").arg(k + 1), QString::fromUtf8(counters[k].first), 19,
                              clWhite, clBlack);
        title->SetBounds(2, 6, kCounters - 8, 28);
        title->SetAlignment(taCenter);
        TLabel* value = Label(box, QString::fromLatin1(names[k]), QString::fromLatin1(initial[k]), 19, clLime, clBlack);
        value->SetBounds(2, 40, kCounters - 8, 30);
        value->SetAlignment(taCenter);
        *counters[k].second = value;
    }

    Panel1 = Panel(this, QStringLiteral("Panel1"), cadPontinhoLook::kScreen);
    Panel1->SetAlign(alTop);
    Panel1->SetHeight(kTopBar);
    FlatButton4 = Button(Panel1, QStringLiteral("FlatButton4"), QStringLiteral("<"));
    FlatButton4->SetBounds(6, 8, 56, 56);
    FlatButton6 = Button(Panel1, QStringLiteral("FlatButton6"), QStringLiteral(">"));
    FlatButton6->SetBounds(66, 8, 56, 56);
    // Starts disabled to agree with the initial ForwardEnabled of the history.
    FlatButton6->SetEnabled(false);
    FlatButton13 = Button(Panel1, QStringLiteral("FlatButton13"), QStringLiteral("F2 - Novo Jogador"));
    FlatButton13->SetBounds(128, 8, 150, 56);
    FlatButton3 = Button(Panel1, QStringLiteral("FlatButton3"), QStringLiteral("F3 - Pontuar"));
    FlatButton3->SetBounds(282, 8, 120, 56);
    FlatButton1 = Button(Panel1, QStringLiteral("FlatButton1"), QStringLiteral("F4 - Remover/Ordernar"));
    FlatButton1->SetBounds(406, 8, 180, 56);
    FlatButton2 = Button(Panel1, QStringLiteral("FlatButton2"), QStringLiteral("F5 - Nova Partida"));
    FlatButton2->SetBounds(590, 8, 150, 56);
    Label1 = Label(Panel1, QStringLiteral("Label1"), QStringLiteral("Buy-in"), 14, clBlack, cadPontinhoLook::kScreen);
    Label1->SetBounds(746, 6, 110, 20);
    FlatEdit1 = new TFlatEdit(Panel1);
    FlatEdit1->SetName(QStringLiteral("FlatEdit1"));
    FlatEdit1->SetMirav_Tipo(Tmiravtipo::Moeda);
    FlatEdit1->SetText(QStringLiteral("0,00"));
    FlatEdit1->SetBounds(746, 28, 110, 36);
    Bold(FlatEdit1, 19);
    FlatButton5 = Button(Panel1, QStringLiteral("FlatButton5"), QStringLiteral("F6"));
    FlatButton5->SetBounds(862, 8, 60, 56);
    // Enabled only while a finished match is on the table; it reloads the row and so brings the
    // winner dialog back.
    FlatButton5->SetEnabled(false);
    FlatButton7 = Button(Panel1, QStringLiteral("FlatButton7"), QStringLiteral("F9"));
    FlatButton7->SetBounds(926, 8, 60, 56);
    // Hidden but still enabled, so F9 runs it through FormKeyDown.
    FlatButton7->SetVisible(false);
    Button1 = Button(Panel1, QStringLiteral("Button1"), QStringLiteral("Salva"));
    Button1->SetVisible(false);
    Button2 = Button(Panel1, QStringLiteral("Button2"), QStringLiteral("Carrega"));
    Button2->SetVisible(false);
    Panel4 = Panel(Panel1, QStringLiteral("Panel4"), clBlack);
    Panel4->SetAlign(alRight);
    // The panel takes what the display has beyond 1110 pixels: 256 on a display 1366 wide, and
    // nothing at 1110 or less.
    Panel4->SetWidth(PrizePanelWidth(Screen->Width()));
    Label16 = Label(Panel4, QStringLiteral("Label16"), QStringLiteral("R$ "), 32, clLime, clBlack);
    Label16->SetAlign(alClient);
    Label16->SetAlignment(taCenter);

    Panel2 = Panel(this, QStringLiteral("Panel2"), cadPontinhoLook::kScreen);
    Panel2->SetAlign(alBottom);
    Panel2->SetHeight(19);
    Panel3 = Panel(this, QStringLiteral("Panel3"), cadPontinhoLook::kScreen);
    Panel3->SetVisible(false);
    Panel8 = Panel(this, QStringLiteral("Panel8"), cadPontinhoLook::kScreen);
    Panel8->SetAlign(alClient);

    PopupMenu1 = new TPopupMenu(this);
    AlterarValor1 = PopupMenu1->Add(QStringLiteral("Alterar Valor"));
    AlterarValor1->SetName(QStringLiteral("AlterarValr1"));
    AlterarValor1->OnClick = [this](TObject* s) { AlterarValorClick(s); };

    // All ten seats are built once and stay hidden; MostraJogadores later shows the ones in use.
    // Seat numbers run from 1 and the arrays from 0, hence i and k. The handlers capture i by
    // value, so each keeps its own seat.
    for (int i = 1; i <= kSlots; ++i) {
        const size_t k = size_t(i - 1);
        J[k] = Panel(Panel8, QStringLiteral("J%1").arg(i), cadPontinhoLook::kScreen);
        J[k]->SetVisible(false);
        NomeTela[k] = Label(J[k], QStringLiteral("NomeTela%1").arg(i), QString(), 33, clYellow, clBlack);
        NomeTela[k]->SetAlign(alTop);
        NomeTela[k]->SetHeight(kHeader);
        R[k] = Panel(J[k], QStringLiteral("R%1").arg(i), cadPontinhoLook::kScreen);
        R[k]->SetAlign(alBottom);
        R[k]->SetHeight(kRebuyPanel);
        soma[k] = Panel(J[k], QStringLiteral("soma%1").arg(i), clBlack);
        soma[k]->SetAlign(alBottom);
        soma[k]->SetHeight(kSoma);
        FlatListBox[k] = new TListBox(J[k]);
        FlatListBox[k]->SetName(QStringLiteral("FlatListBox%1").arg(i));
        FlatListBox[k]->SetAlign(alClient);
        Bold(FlatListBox[k], 29);
        P[k] = Label(soma[k], QStringLiteral("P%1").arg(i), QStringLiteral("P00"), 31, clWhite, clRed);
        P[k]->SetBounds(0, 0, 200, 37);
        B[k] = Label(soma[k], QStringLiteral("B%1").arg(i), QStringLiteral("B99"), 31, clLime, clBlack);
        B[k]->SetBounds(0, 37, 200, 37);
        RR[k] = Button(R[k], QStringLiteral("RR%1").arg(i), QStringLiteral("Rebuy (0)"));
        RR[k]->SetBounds(0, 2, 200, 38);
        RR[k]->SetEnabled(false);
        D[k] = Button(R[k], QStringLiteral("D%1").arg(i), QStringLiteral("Débito"));
        D[k]->SetBounds(0, 42, 200, 38);
        // One menu serves all ten debit buttons, so AlterarValorClick learns the seat from
        // DebitoSelecionado.
        D[k]->SetPopupMenu(PopupMenu1);
        // These labels sit on a hidden panel: they carry the full caption with its prefix but are
        // not seen.
        Nome[k] = Label(Panel3, QStringLiteral("Nome%1").arg(i), QString(), 12, clBlack, cadPontinhoLook::kScreen);
        Nome[k]->SetVisible(false);

        NomeTela[k]->OnClick = [this, i](TObject*) { NomeTelaClick(i); };
        RR[k]->OnClick = [this, i](TObject*) { RebuyClick(i); };
        D[k]->OnClick = [this, i](TObject*) { DebitoClick(i); };
        // Any button: a right press that opens the menu selects the seat first.
        D[k]->OnMouseDown = [this, i](TObject*, TMouseButton, TShiftState, int, int) { DebitoSelecionado = i; };
    }

    suiMessageDialog1 = std::make_unique<TMessageDialog>();
    suiMessageDialog1->Caption = QStringLiteral("Informação");
    suiMessageDialog1->Type = mtInformation;
    suiMessageDialog1->Buttons = {mbYes, mbNo};
    suiMessageDialog1->ButtonCaptions = {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}};

    // The inner widths are set one tick after a resize, when the aligned panels have their new
    // size. The timer switches itself off first, so one request gives one pass.
    Timer1 = new TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    Timer1->SetInterval(1);
    Timer1->SetEnabled(false);
    Timer1->OnTimer = [this](TObject*) {
        Timer1->SetEnabled(false);
        ArrumarTamanho();
    };
    Timer2 = new TTimer(this);
    Timer2->SetName(QStringLiteral("Timer2"));
    Timer2->SetInterval(1);
    Timer2->SetEnabled(false);
    Timer2->OnTimer = [this](TObject* s) { Timer2Timer(s); };

    FlatButton4->OnClick = [this](TObject* s) { FlatButton4Click(s); };
    FlatButton6->OnClick = [this](TObject* s) { FlatButton6Click(s); };
    FlatButton5->OnClick = [this](TObject* s) { FlatButton5Click(s); };
    FlatButton13->OnClick = [this](TObject* s) { FlatButton13Click(s); };
    FlatButton3->OnClick = [this](TObject* s) { FlatButton3Click(s); };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    FlatButton7->OnClick = [this](TObject* s) { FlatButton7Click(s); };
    Button1->OnClick = [this](TObject*) { Salva(); };
    Button2->OnClick = [this](TObject*) { Carrega(); };
    FlatEdit1->OnClick = [this](TObject*) { FlatEdit1->SelectAll(); };
    FlatEdit1->OnExit = [this](TObject* s) { FlatEdit1Exit(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnShow = [this](TObject*) { Timer2->SetEnabled(true); };
    OnResize = [this](TObject*) { Timer1->SetEnabled(true); };
    DoCreate();
}

TcadPontinhoF::~TcadPontinhoF() = default;

// ---- History ------------------------------------------------------------------------------

void TcadPontinhoF::Timer2Timer(TObject*)
{
    // Switched off before loading, because ShowLoaded may open the modal winner dialog and a
    // running timer would fire again beneath it. With an empty history the fresh board stays as
    // built.
    Timer2->SetEnabled(false);
    if (History.Last(Board)) ShowLoaded();
}

// The buy-in comes from the edit, so the row stores what the screen shows. Saving drops the rows
// after the current one, so an action taken after stepping back discards the states ahead. Save
// also rewrites the last seat's labels, hence the redraw of that seat.
void TcadPontinhoF::Salva()
{
    Board.BuyIn = FlatEdit1->Mirav_Value();
    History.Save(Board);
    ShowSlot(kSlots);
}

// Whatever was changed in Board since the last save is replaced by the stored row.
void TcadPontinhoF::Carrega()
{
    if (History.Reload(Board)) ShowLoaded();
}

// The edit is filled because later actions copy it back into Board.BuyIn. Points and margins are
// shown as FromRow set them, without a recount. Calcular has to come before EndOfGameTest, since
// Ganhador considers only visible columns.
void TcadPontinhoF::ShowLoaded()
{
    FlatEdit1->SetMirav_Value(Board.BuyIn);
    ShowBoard();
    Calcular();
    EndOfGameTest();
}

// Ganhador comes last, as its dialog is modal and may start a new match before it returns.
void TcadPontinhoF::EndOfGameTest()
{
    const bool over = Board.MatchOver();
    FlatButton13->SetEnabled(!over);
    FlatButton3->SetEnabled(!over);
    FlatButton1->SetEnabled(!over);
    FlatButton5->SetEnabled(over);
    if (over) Ganhador();
}

void TcadPontinhoF::FlatButton4Click(TObject*)
{
    History.StepBack(Board);
    FlatButton4->SetEnabled(History.BackEnabled);
    FlatButton6->SetEnabled(History.ForwardEnabled);
    // A key of 0 means the history is empty; the board on the screen is then left alone.
    if (History.Current() > 0) ShowLoaded();
}

void TcadPontinhoF::FlatButton6Click(TObject*)
{
    History.StepForward(Board);
    FlatButton4->SetEnabled(History.BackEnabled);
    FlatButton6->SetEnabled(History.ForwardEnabled);
    if (History.Current() > 0) ShowLoaded();
}

// Going through ShowLoaded, the reload tests for the end of the match again.
void TcadPontinhoF::FlatButton5Click(TObject*) { Carrega(); }

// ---- Actions ------------------------------------------------------------------------------

void TcadPontinhoF::FlatButton13Click(TObject*)
{
    // The button is hidden at ten players, but F2 can still get here while it is enabled.
    if (Board.Players >= kSlots) return;
    ClienteEscolhido = -1;
    QString name;
    {
        TcadBuscaClienteF lookup(this, db_);
        lookup.ShowModal();
        ClienteEscolhido = lookup.CustomerCode;
        name = lookup.CustomerName;
    }
    // A negative code means nobody was chosen; nothing has been changed on the board yet.
    if (ClienteEscolhido < 0) return;
    // Must come before SeatPlayer, which charges Board.BuyIn.
    Board.BuyIn = FlatEdit1->Mirav_Value();
    SeatPlayer(Board, ClienteEscolhido, name);
    if (Board.Players == kSlots) FlatButton13->SetVisible(false);
    ShowSlot(Board.Players);
    Calcular();
    Salva();
}

// Starts a match in three steps: settle or carry over the open debits, confirm the buy-in, then
// reset and charge. Until the buy-in is confirmed everything can be undone, which is why the
// debits and the earlier answer are kept aside.
void TcadPontinhoF::FlatButton2Click(TObject*)
{
    const bool settled = Board.ContasAcertadas;
    // Not asked when nobody owes anything or when the winner dialog has already set the answer.
    // Answering no does not stop the new match: the old debits stay and the new buy-in is added to
    // them.
    if (Board.AnyDebit() && !Board.ContasAcertadas)
        Board.ContasAcertadas =
            suiMessageDialog1->ShowModal(QStringLiteral("Iniciar jogo sem acertar contas?")) == mrYes;
    // Copied before the debits are cleared, so that a cancelled dialog can put them back.
    std::array<rtl::Currency, kSlots> debits;
    for (int i = 1; i <= kSlots; ++i) debits[size_t(i - 1)] = Board.Slot(i).Debito;
    if (Board.ContasAcertadas)
        for (TSlot& s : Board.Slots) s.Debito = {};

    Board.BuyIn = FlatEdit1->Mirav_Value();
    bool confirmed = false;
    {
        TcadValorBuyinF dialog(this, &Board);
        dialog.FlatEdit1->SetMirav_Value(Board.BuyIn);
        dialog.ShowModal();
        confirmed = dialog.Confirmado;
    }
    if (!confirmed) {
        // Nothing starts: the debits and the question's answer stay as they were.
        for (int i = 1; i <= kSlots; ++i) Board.Slot(i).Debito = debits[size_t(i - 1)];
        Board.ContasAcertadas = settled;
        ShowBoard();
        return;
    }
    // The edit has to match the confirmed buy-in, because Salva reads it back into the board.
    FlatEdit1->SetMirav_Value(Board.BuyIn);
    // The previous match may have ended with these disabled by Ganhador.
    FlatButton13->SetEnabled(true);
    FlatButton3->SetEnabled(true);
    FlatButton1->SetEnabled(true);
    StartMatch(Board, Board.BuyIn);
    ShowBoard();
    Calcular();
    Salva();
}

// Opens the scoring dialog with the bare names, and redraws and stores only if a round was scored.
// The test for the end runs in either case, and after Salva, so the finished round is already in
// the history when the winner dialog opens.
void TcadPontinhoF::FlatButton3Click(TObject*)
{
    {
        TcadPontosF dialog(this, &Board);
        std::array<QString, kSlots> names;
        for (int i = 1; i <= kSlots; ++i) {
            const QString caption = Board.Slot(i).NameCaption;
            // Cuts the seat prefix: in " 01º- Ana" the dash is at 4, and the name starts at 6. A
            // caption without the dash is used whole.
            const int dash = int(caption.indexOf(QStringLiteral("- ")));
            names[size_t(i - 1)] = dash < 0 ? caption : caption.mid(dash + 2);
        }
        dialog.Prepare(names);
        dialog.ShowModal();
        if (dialog.Pontuou) {
            ShowBoard();
            Calcular();
            Salva();
        }
    }
    if (Board.MatchOver()) {
        FlatButton5->SetEnabled(true);
        Ganhador();
    } else {
        FlatButton5->SetEnabled(false);
    }
}

void TcadPontinhoF::FlatButton1Click(TObject*)
{
    bool changed = false;
    {
        TcadRemoverJogadorF dialog(this, this);
        dialog.ShowSeated();
        dialog.ShowModal();
        changed = dialog.Alterou;
    }
    // Closing the dialog without a change adds no history row.
    if (!changed) return;
    // Removing or reordering leaves points, margins and offers as they were on each seat, so the
    // recount comes before the save.
    SomaPontos();
    Calcular();
    Salva();
}

// The price doubles with each rebuy the seat has taken: at a buy-in of 20, the first costs 20 and
// the second 40. It is worked out before the dialog and the same value is charged, so nothing is
// read back from the dialog's edit.
void TcadPontinhoF::RebuyClick(int slot)
{
    Board.BuyIn = FlatEdit1->Mirav_Value();
    const double price = RebuyPrice(Board.BuyIn, Board.Slot(slot).Rebuy);
    bool confirmed = false;
    {
        TcadRebuyF dialog(this);
        dialog.FlatEdit1->SetMirav_Value(price);
        dialog.ShowModal();
        confirmed = dialog.Confirmado;
    }
    if (!confirmed) return;
    // Must run before the recount, because the rebuy line uses the highest total from before this
    // rebuy.
    TakeRebuy(Board, slot, price);
    D[size_t(slot - 1)]->SetEnabled(true);
    Calcular();
    SomaPontos();
    // Follows the recount, since the pass reads the new points. If the folha stood at 2 and
    // skipped seat 3 for its bust, the repeat starts at 3 and stops there once the rebuy has put
    // that seat below 100.
    RecalculaFolhaRebuy();
    Salva();
}

void TcadPontinhoF::RecalculaFolhaRebuy()
{
    cadPontinhoRules::RecalculaFolhaRebuy(Board);
    QuemdaFolha();
}

void TcadPontinhoF::DebitoClick(int slot) { Receber(slot); }

// Does nothing for a seat without an open debit. The dialog starts with the whole debit as the
// cash amount, and this method stores nothing after it closes.
void TcadPontinhoF::Receber(int slot)
{
    const TSlot& s = Board.Slot(slot);
    if (!(s.Debito > rtl::Currency())) return;
    TcadRecebPontinhoF dialog(this, this);
    dialog.Posicao = slot;
    dialog.ValorDebito = s.Debito;
    dialog.editDinheiro->SetMirav_Value(s.Debito.ToDouble());
    dialog.CodCliente = s.CodCliente;
    dialog.ShowModal();
}

// Changes a debit by hand, with the buy-in dialog in its debit mode. The seat is the one whose
// debit button was last pressed.
void TcadPontinhoF::AlterarValorClick(TObject*)
{
    bool confirmed = false;
    {
        TcadValorBuyinF dialog(this, &Board);
        dialog.ModoDebito = true;
        dialog.Posicao = DebitoSelecionado;
        // Guards the seat lookup, which does no range check of its own.
        if (DebitoSelecionado >= 1 && DebitoSelecionado <= kSlots)
            dialog.FlatEdit1->SetMirav_Value(Board.Slot(DebitoSelecionado).Debito.ToDouble());
        dialog.ShowModal();
        confirmed = dialog.Confirmado;
    }
    if (!confirmed) return;
    Salva();
    ShowBoard();
}

// Finds the winner, closes the table for play and shows the winner dialog. PontuacaoMaior must
// come from a recount or a loaded row, and the columns must already be laid out. If the dialog
// closes without ending the game, seating, scoring and removing stay disabled and F6 can open it
// again.
void TcadPontinhoF::Ganhador()
{
    FlatButton13->SetEnabled(false);
    FlatButton3->SetEnabled(false);
    FlatButton1->SetEnabled(false);
    FlatButton5->SetEnabled(true);
    bool encerrado = false, semAcertar = false;
    {
        TcadGanhadorF dialog(this, this);
        // The last seat in use on the highest total wins (a tie goes to the higher seat).
        for (int i = 1; i <= kSlots; ++i) {
            const TSlot& s = Board.Slot(i);
            // The highest total leaves busts out: with totals of 105, 87 and 110 it is 87, so the
            // seat at 87 matches. Hidden columns are passed over, since an empty seat may hold the
            // same total.
            if (s.Total != Board.PontuacaoMaior || !J[size_t(i - 1)]->Visible()) continue;
            const int dash = int(s.NameCaption.indexOf(QStringLiteral("- ")));
            dialog.Label2->SetCaption(dash < 0 ? s.NameCaption : s.NameCaption.mid(dash + 2));
            dialog.CodCliente = s.CodCliente;
            dialog.Posicao = i;
            dialog.DebitoAtual = s.Debito;
            Board.Folha = i;
        }
        dialog.Label16->SetCaption(Label16->Caption());
        // Open offers are withdrawn on the buttons and in the board, so a later redraw does not
        // enable them again.
        for (TButton* b : RR) b->SetEnabled(false);
        for (TSlot& s : Board.Slots) s.RebuyAllowed = false;
        dialog.ShowModal();
        encerrado = dialog.Encerrado;
        semAcertar = dialog.SemAcertar;
    }
    if (!encerrado) return;
    // FlatButton2Click reads this: true clears the debits without asking, false makes it ask if
    // anyone still owes. The dialog is already destroyed by then, as its block has ended.
    Board.ContasAcertadas = semAcertar;
    FlatButton2->Click();
}

// Brings Board.BuyIn up to date with the edit even if the edit has not lost the focus.
void TcadPontinhoF::TakeBuyIn() { Board.BuyIn = FlatEdit1->Mirav_Value(); }

// Changes the caption alone; the debit in Board is not touched, and the next ShowSlot writes the
// caption from Board again.
void TcadPontinhoF::ShowDebitSettled(int slot)
{
    D[size_t(slot - 1)]->SetCaption(QStringLiteral("Débito ") + cadPontinhoRules::MoneyText(rtl::Currency()));
}

// After a removal there is a free seat, so the button hidden at ten players comes back. Nothing is
// stored here.
void TcadPontinhoF::PlayersRemoved()
{
    FlatButton13->SetVisible(true);
    SomaPontos();
    Calcular();
}

// Collects who and where for a money posting. Department and till are read only from an open
// dataset with a row; otherwise those fields keep their defaults, as does the user when dadosF is
// null.
MoneyRows::TTablePosting TcadPontinhoF::Posting(int cliente) const
{
    MoneyRows::TTablePosting p;
    p.Cliente = cliente;
    // A nonzero Agora replaces the clock.
    p.Agora = Agora != 0 ? Agora : rtl::Now();
    if (dadosF) {
        p.Usuario = dadosF->UserCode;
        if (dadosF->qryDepartamentos && dadosF->qryDepartamentos->Active() && !dadosF->qryDepartamentos->IsEmpty())
            p.Departamento = dadosF->qryDepartamentos->FieldByName(QStringLiteral("COD_DEPARTAMENTO"))->AsInteger();
        if (dadosF->qryECF && dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty())
            p.Ecf = dadosF->qryECF->FieldByName(QStringLiteral("ECF_CODIGO"))->AsInteger();
    }
    return p;
}

// Redraws after a save made elsewhere: the seat concerned, if the number is valid, and the last
// seat, whose labels Save rewrites. The list colours and the other seats are not touched.
void TcadPontinhoF::ShowSaved(int slot)
{
    if (slot >= 1 && slot <= kSlots) ShowSlot(slot);
    ShowSlot(kSlots);
    ShowCounters();
}

void TcadPontinhoF::FlatButton7Click(TObject*)
{
    // The point of sale's own opener frees the instance left from earlier and makes the new one.
    if (principalF) PrincipalScreens::Open(QStringLiteral("TcadVendaMercadoF"), *principalF);
}

// Moves the folha by hand. The recount repaints the headers through ShowBoard. FolhaRebuy is left
// alone, so a rebuy taken afterwards passes the folha from the round's own seat and not from this
// one.
void TcadPontinhoF::NomeTelaClick(int slot)
{
    Board.Folha = slot;
    SomaPontos();
    Salva();
}

// Shows the pot for the new buy-in at once. It is stored only with the next save, and debits
// already charged do not change.
void TcadPontinhoF::FlatEdit1Exit(TObject*)
{
    Board.BuyIn = FlatEdit1->Mirav_Value();
    Calcular();
}

void TcadPontinhoF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    TButton* button = nullptr;
    switch (Key) {
    case VK_F2: button = FlatButton13; break;
    case VK_F3: button = FlatButton3; break;
    case VK_F4: button = FlatButton1; break;
    case VK_F5: button = FlatButton2; break;
    case VK_F6: button = FlatButton5; break;
    case VK_F9: button = FlatButton7; break;
    default: return;
    }
    // A key handled here is cleared so that the focused control does not act on it as well; this
    // holds even when the button is disabled and nothing runs. Other keys have returned above,
    // unchanged.
    Key = 0;
    // A hidden button still answers its key while it is enabled.
    if (button->Enabled()) button->Click();
}

// ---- Counting and showing -----------------------------------------------------------------

void TcadPontinhoF::SomaPontos()
{
    // The redraw reads points, margins and offers from the board, so it has to follow the recount.
    cadPontinhoRules::SomaPontos(Board);
    ShowBoard();
}

void TcadPontinhoF::AvancaFolha(int start)
{
    cadPontinhoRules::AvancaFolha(Board, start);
    QuemdaFolha();
}

// Lays the columns out again for the current number of players. It does not recount points: the
// counters show what the last recount or load left. The timer then fits labels and buttons to the
// new column width.
void TcadPontinhoF::Calcular()
{
    EscondeTodos();
    MostraJogadores();
    ShowCounters();
    Timer1->SetEnabled(true);
}

void TcadPontinhoF::ShowCounters()
{
    const TCounters c = cadPontinhoRules::Calcular(Board);
    Label5->SetCaption(c.Entradas);
    Label3->SetCaption(c.Jogando);
    Label7->SetCaption(c.Rebuys);
    Label9->SetCaption(c.Inicial);
    Label10->SetCaption(c.Final);
    Label16->SetCaption(c.Premio);
    Label13->SetCaption(Fmt00(Board.Rodada));
    Label15->SetCaption(Fmt00(Board.PontuacaoMaior));
    Label17->SetCaption(Fmt00(Board.PontuacaoMenor));
}

// All ten headers are repainted, so the seat that held the folha before goes back to yellow on
// black.
void TcadPontinhoF::QuemdaFolha()
{
    for (int i = 1; i <= kSlots; ++i) {
        const bool folha = i == Board.Folha;
        NomeTela[size_t(i - 1)]->SetColor(folha ? clYellow : clBlack);
        NomeTela[size_t(i - 1)]->Font().SetColor(folha ? clBlack : clYellow);
    }
}

void TcadPontinhoF::EscondeTodos()
{
    for (int i = 0; i < kSlots; ++i) {
        J[size_t(i)]->SetVisible(false);
        Nome[size_t(i)]->SetVisible(false);
    }
}

// At a width of 1366 with the 119-pixel counters and four players, 311.75 rounds to columns of
// 312. Seats beyond the players get bounds too but stay hidden, and with nobody seated the width
// is 0.
void TcadPontinhoF::MostraJogadores()
{
    const int width = ColumnWidth(Width(), Panel14->Width(), Board.Players);
    for (int i = 1; i <= kSlots; ++i) {
        TPanel* column = J[size_t(i - 1)];
        column->SetBounds((i - 1) * width, 0, width, Panel8->Height());
        column->SetVisible(i <= Board.Players);
    }
}

// The rebuy panel and the points panel span the same column, so the width of R serves the labels
// on soma as well.
void TcadPontinhoF::ArrumarTamanho()
{
    for (int k = 0; k < kSlots; ++k) {
        const int w = R[size_t(k)]->Width();
        RR[size_t(k)]->SetWidth(w);
        D[size_t(k)]->SetWidth(w);
        P[size_t(k)]->SetWidth(w);
        B[size_t(k)]->SetWidth(w);
    }
    Panel4->SetWidth(PrizePanelWidth(Screen->Width()));
}

// Repaints contents only; which columns are visible and how wide they are is settled in Calcular.
void TcadPontinhoF::ShowBoard()
{
    for (int i = 1; i <= kSlots; ++i) ShowSlot(i);
    ShowCounters();
    QuemdaFolha();
}

// Copies one seat from the board to its widgets. The debit caption is rewritten here, which ends
// the zero text of ShowDebitSettled.
void TcadPontinhoF::ShowSlot(int slot)
{
    const size_t k = size_t(slot - 1);
    const TSlot& s = Board.Slot(slot);
    Nome[k]->SetCaption(s.NameCaption);
    NomeTela[k]->SetCaption(s.HeaderCaption());
    P[k]->SetCaption(s.PointsLabel());
    B[k]->SetCaption(s.Margem);
    RR[k]->SetCaption(s.RebuyCaption());
    RR[k]->SetEnabled(s.RebuyAllowed);
    D[k]->SetCaption(s.DebitCaption());
    TListBox* list = FlatListBox[k];
    // Assigning the lines replaces the list's contents, so height and colours are set on the items
    // afterwards, row by row.
    list->Items().Assign(s.Lista);
    for (int n = 0; n < s.Lista.size(); ++n) {
        QListWidgetItem* item = list->item(n);
        item->setSizeHint(QSize(0, kLine));
        switch (LineLook(s, n)) {
        case TLineLook::Bust:
            item->setBackground(ColorToQColor(clRed));
            item->setForeground(ColorToQColor(clWhite));
            break;
        case TLineLook::Rebuy:
            item->setBackground(ColorToQColor(clLime));
            item->setForeground(ColorToQColor(clBlack));
            break;
        case TLineLook::Normal: break;
        }
    }
    // Selects the newest line; an empty list gives -1, which selects nothing.
    list->SetItemIndex(int(s.Lista.size()) - 1);
}

namespace cadPontinhoScreens {
// The form lives on the stack of the opener: it is built anew each time and destroyed when the
// modal call returns, so a reopened table starts from the stored history.
void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadPontinhoF"), [](TprincipalF& main) {
        TcadPontinhoF table(&main);
        table.ShowModal();
    });
}
} // namespace cadPontinhoScreens
