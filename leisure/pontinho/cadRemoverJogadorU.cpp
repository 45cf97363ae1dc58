/*
 * Lets the operator take seated players off the board and renumber the others. ShowSeated enables
 * the buttons of occupied seats and must run before the form is shown, because AtualizaOrdem,
 * called on showing, hides the position controls of each seat whose button is disabled. Remover
 * changes the board at once and redraws the seats from it; "+" and "-" change just Posicoes, which
 * reaches the board when the order button calls Ordenar. Alterou records that the board was
 * touched.
 */
#include "leisure/pontinho/cadRemoverJogadorU.h"

#include "core/controls/TFlatEditUnit.h"
#include "leisure/pontinho/PontinhoMesa.h"
#include "leisure/pontinho/cadPontinhoLook.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QRect>

using namespace cadPontinhoRules;

namespace {

constexpr int kRowTops[5] = {13, 103, 193, 283, 373};
// Left edges of "+", "-" (the box under them stands at the "+"), the player and "Remover".
constexpr int kLefts[2][4] = {{11, 34, 64, 377}, {531, 554, 584, 897}};

TButton* Button(QWidget* parent, const QString& name, const QString& caption, QRect at, int pixels, bool bold)
{
    auto* b = new TButton(parent);
    b->SetName(name);
    b->SetCaption(caption);
    b->SetBounds(at.x(), at.y(), at.width(), at.height());
    cadPontinhoLook::Bold(b, pixels);
    // Comes after the Bold call, so that the caller's choice has the last word.
    b->Font().SetBold(bold);
    return b;
}

QString PlayerName(const QString& caption)
{
    // "3 - JOGADOR" has its first "- " at index 2, and the text from index 4 on, "JOGADOR", is the
    // name. A caption without the mark is taken whole.
    const int dash = int(caption.indexOf(QStringLiteral("- ")));
    return dash < 0 ? caption : caption.mid(dash + 2);
}

} // namespace

TcadRemoverJogadorF::TcadRemoverJogadorF(QWidget* owner, TPontinhoMesa* table) : TForm(owner), table_(table)
{
    setObjectName(QStringLiteral("cadRemoverJogadorF"));
    SetCaption(QStringLiteral("Remover Jogadores"));
    SetPosition(poScreenCenter);
    SetClientSize(1035, 556);
    SetBorderStyle(bsSingle); // the system menu and the minimise box
    SetColor(cadPontinhoLook::kScreen);

    for (int k = 1; k <= kSlots; ++k) {
        const size_t i = size_t(k - 1);
        // Seats 1 to 5 fill the left column and the next ones the right: seat 7 takes kLefts[1]
        // and row 6 % 5 = 1, top 103, with FlatButton13 and FlatButton14.
        const int* left = kLefts[k <= 5 ? 0 : 1];
        const int top = kRowTops[(k - 1) % 5];
        Mais[i] = Button(this, QStringLiteral("FlatButton%1").arg(2 * k - 1), QStringLiteral("+"),
                         QRect(left[0], top, 25, 37), 24, true);
        Menos[i] = Button(this, QStringLiteral("FlatButton%1").arg(2 * k), QStringLiteral("-"),
                          QRect(left[1], top, 25, 37), 24, true);
        posicao[i] = new TFlatEdit(this);
        posicao[i]->SetName(QStringLiteral("posicao%1").arg(k));
        posicao[i]->SetMirav_Tipo(Tmiravtipo::Numero);
        posicao[i]->SetBounds(left[0], top + 36, 48, 39);
        posicao[i]->SetMirav_Value(k);
        posicao[i]->SetEnabled(false);
        posicao[i]->SetTabStop(false);
        cadPontinhoLook::Bold(posicao[i], 27);
        J[i] = Button(this, QStringLiteral("J%1").arg(k), QStringLiteral("JOGADOR"), QRect(left[2], top, 298, 75), 13,
                      true);
        // The enabled state of this button doubles as the mark of a taken seat, which
        // AtualizaOrdem reads.
        J[i]->SetEnabled(false);
        R[i] = Button(this, QStringLiteral("R%1").arg(k), QStringLiteral("Remover"), QRect(left[3], top, 88, 75), 16,
                      true);
        R[i]->SetEnabled(false);

        // The seat number is captured by value, as the loop variable is gone when the click comes.
        Mais[i]->OnClick = [this, k](TObject*) { MaisClick(k); };
        Menos[i]->OnClick = [this, k](TObject*) { MenosClick(k); };
        R[i]->OnClick = [this, k](TObject*) { Remover(k); };
    }
    auto* columns = new TBevel(this);
    columns->SetName(QStringLiteral("Bevel1"));
    columns->SetBounds(499, 13, 2, 435);
    auto* rows = new TBevel(this);
    rows->SetName(QStringLiteral("Bevel2"));
    rows->SetBounds(11, 458, 1013, 2);
    FlatButton21 =
        Button(this, QStringLiteral("FlatButton21"), QStringLiteral("Ordenar"), QRect(824, 469, 161, 37), 19, false);
    FlatButton21->OnClick = [this](TObject* s) { FlatButton21Click(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    DoCreate();
}

TcadRemoverJogadorF::~TcadRemoverJogadorF() = default;

void TcadRemoverJogadorF::ShowSeated()
{
    // The seats are counted from 1 and the arrays from 0; the second limit keeps the index inside
    // the arrays.
    for (int k = 1; k <= table_->Mesa().Players && k <= kSlots; ++k) {
        const size_t i = size_t(k - 1);
        J[i]->SetCaption(PlayerName(table_->Mesa().Slot(k).NameCaption));
        J[i]->SetEnabled(true);
        R[i]->SetEnabled(true);
    }
}

void TcadRemoverJogadorF::FormShow(TObject*) { AtualizaOrdem(); }

void TcadRemoverJogadorF::AtualizaOrdem()
{
    for (int k = kSlots; k >= 1; --k) {
        const size_t i = size_t(k - 1);
        // An occupied seat is left as it is. Nothing here shows a hidden seat again, which suits a
        // dialog that can empty seats but not fill them.
        if (J[i]->Enabled()) continue;
        Posicoes.Shown[i] = false;
        Mais[i]->SetVisible(false);
        Menos[i]->SetVisible(false);
        posicao[i]->SetVisible(false);
    }
    ShowPositions();
}

void TcadRemoverJogadorF::ShowPositions()
{
    for (int k = 1; k <= kSlots; ++k) posicao[size_t(k - 1)]->SetMirav_Value(Posicoes.At(k));
}

void TcadRemoverJogadorF::Remover(int slot)
{
    TBoard& board = table_->Mesa();
    // Refused before Alterou is set, so a click on an empty seat leaves no trace.
    if (slot < 1 || slot > board.Players) return;
    Alterou = true;
    RemovePlayer(board, slot);
    // The whole board is redrawn, since players behind the removed one have changed seats; the
    // seat freed at the end goes back to "JOGADOR".
    for (int k = 1; k <= kSlots; ++k) {
        const size_t i = size_t(k - 1);
        const bool seated = k <= board.Players;
        J[i]->SetCaption(seated ? board.Slot(k).NomeJogador : QStringLiteral("JOGADOR"));
        J[i]->SetEnabled(seated);
        R[i]->SetEnabled(seated);
    }
    table_->PlayersRemoved();
    // Hides the freed seat in Posicoes first, so that Renumber works on the seats still shown; the
    // boxes are then refreshed with the new numbers.
    AtualizaOrdem();
    Posicoes.Renumber();
    ShowPositions();
}

void TcadRemoverJogadorF::MaisClick(int slot)
{
    Posicoes.Up(slot);
    ShowPositions();
}

void TcadRemoverJogadorF::MenosClick(int slot)
{
    Posicoes.Down(slot);
    ShowPositions();
}

void TcadRemoverJogadorF::FlatButton21Click(TObject*)
{
    // The order is written into the board before the dialog closes, so the table finds it there
    // afterwards.
    Ordenar(table_->Mesa(), Posicoes);
    Alterou = true;
    SetModalResult(mrOk);
}
