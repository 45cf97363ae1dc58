#pragma once
// "Pontinho": the card table. Up to ten seated customers play matches with a buy-in; each round's
// points go into the seat's column, a seat over 100 points is out unless it rebuys, and the house
// keeps each player's debit. The board (cadPontinhoRules) is the state; the screen renders it and
// every action ends by storing the whole board as a new row of the history, which Back and
// Forward walk like undo and redo.

#include "leisure/pontinho/PontinhoMesa.h"
#include "leisure/pontinho/cadPontinhoRules.h"
#include "money/MoneyRows.h"
#include "platform/vcl/Forms.h"

#include <array>
#include <memory>

class TButton;
class TFlatEdit;
class TLabel;
class TListBox;
class TPanel;
class TPopupMenu;
class TMenuItem;
class TTimer;
class TMessageDialog;

class TcadPontinhoF : public TForm, public TPontinhoMesa {
public:
    // db: the main data module's when null.
    explicit TcadPontinhoF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadPontinhoF() override;

    cadPontinhoRules::TBoard Board;
    cadPontinhoRules::THistory History;
    int ClienteEscolhido = -1;
    int DebitoSelecionado = 0;
    rtl::TDateTime Agora = 0; // the moment of the table's postings; 0: the clock

    // ---- Components --------------------------------------------------------------------------
    TPanel* Panel1;                                                  // top bar
    TButton *FlatButton4, *FlatButton6;                              // Back, Forward
    TButton *FlatButton13, *FlatButton3, *FlatButton1, *FlatButton2; // F2, F3, F4, F5
    TLabel* Label1;
    TFlatEdit* FlatEdit1;               // the buy-in
    TButton *FlatButton5, *FlatButton7; // "F6", "F9" (hidden)
    TPanel* Panel4;
    TLabel* Label16;            // the prize
    TButton *Button1, *Button2; // hidden: "Salva", "Carrega"
    TPanel* Panel14;            // counters
    TLabel *Label5, *Label3, *Label7, *Label9, *Label10, *Label13, *Label15, *Label17;
    TPanel* Panel8; // player area
    TPanel* Panel3; // hidden name captions
    TPanel* Panel2;
    std::array<TPanel*, cadPontinhoRules::kSlots> J{}, soma{}, R{};
    std::array<TLabel*, cadPontinhoRules::kSlots> NomeTela{}, P{}, B{}, Nome{};
    std::array<TListBox*, cadPontinhoRules::kSlots> FlatListBox{};
    std::array<TButton*, cadPontinhoRules::kSlots> RR{}, D{};
    TPopupMenu* PopupMenu1;
    TMenuItem* AlterarValor1;
    TTimer *Timer1, *Timer2;
    std::unique_ptr<TMessageDialog> suiMessageDialog1;

    // ---- Behaviour ---------------------------------------------------------------------------
    void Salva();                            // Button1Click
    void Carrega();                          // Button2Click
    void FlatButton4Click(TObject* Sender);  // Back
    void FlatButton6Click(TObject* Sender);  // Forward
    void FlatButton5Click(TObject* Sender);  // "F6"
    void FlatButton13Click(TObject* Sender); // "F2 - Novo Jogador"
    void FlatButton3Click(TObject* Sender);  // "F3 - Pontuar"
    void FlatButton1Click(TObject* Sender);  // "F4 - Remover/Ordernar"
    void FlatButton2Click(TObject* Sender);  // "F5 - Nova Partida"
    void FlatButton7Click(TObject* Sender);  // "F9"
    void NomeTelaClick(int slot);
    void RebuyClick(int slot);
    void DebitoClick(int slot); // D1Click to D10Click
    void Receber(int slot);
    void AlterarValorClick(TObject* Sender);
    void FlatEdit1Exit(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void Timer2Timer(TObject* Sender);

    void SomaPontos();
    void Calcular();
    void AvancaFolha(int start);
    void RecalculaFolhaRebuy();
    void QuemdaFolha();
    void EscondeTodos();
    void MostraJogadores();
    void ArrumarTamanho();
    // The winner step: the table closed to new players, scoring and removals, and "Fim de Jogo".
    void Ganhador();

    // The board shown on the screen: labels, lists, captions and counters.
    void ShowBoard();

    // For the table's dialogs, which store the board with their money: the database, the buy-in
    // of the top bar taken into the board, who and where a posting is made, and the screen
    // brought up to a state stored by them.
    TDatabase* Database() const override { return db_; }
    cadPontinhoRules::TBoard& Mesa() override { return Board; }
    cadPontinhoRules::THistory& Historico() override { return History; }
    void TakeBuyIn() override;
    MoneyRows::TTablePosting Posting(int cliente) const override;
    void ShowSaved(int slot) override;
    void ShowDebitSettled(int slot) override;
    void PlayersRemoved() override;

private:
    void ShowLoaded();
    void ShowSlot(int slot);
    void ShowCounters();
    void EndOfGameTest();
    TDatabase* db_;
};

namespace cadPontinhoScreens {
// The main window's "Torneios" opens the table modally.
void RegisterScreens();
} // namespace cadPontinhoScreens
