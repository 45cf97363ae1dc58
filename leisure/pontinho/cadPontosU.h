#pragma once
// "Pontuação": the points of one round, one field per seat still in, with the numeric keypad
// beside each; "OK" appends the round to the table's lists and counts it.

#include "leisure/pontinho/cadPontinhoRules.h"
#include "platform/vcl/Forms.h"

#include <array>

class TFlatEdit;
class TLabel;
class TButton;

class TcadPontosF : public TForm {
public:
    TcadPontosF(QWidget* owner, cadPontinhoRules::TBoard* board);
    ~TcadPontosF() override;

    // Set when "OK" has recorded the round.
    bool Pontuou = false;

    std::array<TLabel*, cadPontinhoRules::kSlots> jg{};       // "JOGADOR n", then the player's name
    std::array<TFlatEdit*, cadPontinhoRules::kSlots> Edits{}; // FlatEdit1..FlatEdit10
    std::array<TButton*, cadPontinhoRules::kSlots> Marcar{};  // by seat: FlatButton2..6, FlatButton11..7
    std::array<TLabel*, cadPontinhoRules::kSlots> B{};        // the seat's margin
    TButton* FlatButton1;                                     // "OK"

    // The table's opening of the dialog: the names of the seats in use, and the fields of those
    // still in enabled at "00" with their margins.
    void Prepare(const std::array<QString, cadPontinhoRules::kSlots>& names);

    void MarcarClick(int slot);
    void FlatButton1Click(TObject* Sender);

    static QString DesignCaption(int slot) { return QStringLiteral("JOGADOR %1").arg(slot); }

private:
    cadPontinhoRules::TBoard* board_;
};
