#pragma once
// "Remover Jogadores": the seated players of the card table, one per seat. "Remover" takes a
// player off (the seats behind move up, nothing is settled); the position boxes with "+" and "-"
// give a new seating order, which "Ordenar" writes into the table before closing. The dialog
// works on the table's board; the table recounts and stores it when `Alterou` is set.

#include "leisure/pontinho/cadPontinhoRules.h"
#include "platform/vcl/Forms.h"

#include <array>

class TPontinhoMesa;
class TFlatEdit;
class TButton;

class TcadRemoverJogadorF : public TForm {
public:
    TcadRemoverJogadorF(QWidget* owner, TPontinhoMesa* table);
    ~TcadRemoverJogadorF() override;

    bool Alterou = false;
    cadPontinhoRules::TPositions Posicoes;

    std::array<TButton*, cadPontinhoRules::kSlots> J{}, R{};
    std::array<TFlatEdit*, cadPontinhoRules::kSlots> posicao{};
    std::array<TButton*, cadPontinhoRules::kSlots> Mais{}, Menos{}; // FlatButton<2k-1>, FlatButton<2k>
    TButton* FlatButton21;                                          // "Ordenar"

    // The table's opening: each seated player's name (his caption after its first "- ") on his
    // seat's button, which is enabled with its "Remover".
    void ShowSeated();

    void FormShow(TObject* Sender);
    void Remover(int slot);
    void MaisClick(int slot);
    void MenosClick(int slot);
    void FlatButton21Click(TObject* Sender);
    void AtualizaOrdem();

private:
    void ShowPositions();
    TPontinhoMesa* table_;
};
