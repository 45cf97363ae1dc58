#pragma once
// "Baixa Parcial": an amount a guest pays before check-out. Shown for the sale the browser hands
// over (StaysScreens::PartialPayment); confirming an amount above zero hands it back, rounded to
// cents, with its description. Nothing is written here: the browser records the receipt.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"

#include <QString>

namespace cadBaixaParcialRules {
// Whether a key typed into "Valor Recebido" is taken: digits, Backspace and one comma.
bool AcceptsKey(const QString& text, QChar key);
// The typed value, a comma as decimal separator; 0 for empty or unreadable text.
rtl::Currency ValueOf(const QString& text);
} // namespace cadBaixaParcialRules

class TcadBaixaParcialF : public TForm {
public:
    explicit TcadBaixaParcialF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadBaixaParcialF() override;

    TEdit* edtValor;     // "Valor Recebido"
    TEdit* edtDescricao; // "Descrição da baixa parcial"
    TButton* btnOK;      // "&OK"
    TStatusBar* StatusBar1;

    void btnOKClick(TObject* Sender);

private:
    void FormShow(TObject* Sender);
    TDatabase* db_;
    bool enterOff_ = false;
};
