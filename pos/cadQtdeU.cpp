/*
 * Asks for a whole quantity in a small modal window and hands it back to whoever opened it. Text
 * stays the single source of the value: the buttons, the OK check and Quantity() read FlatEdit3
 * through the cadQtdeRules functions. A caller sets the caption, the bound and the start text,
 * shows the window, then reads Confirmed before trusting Quantity(). RegisterScreens does this for
 * the table transfer's shared request.
 */
#include "pos/cadQtdeU.h"

#include "core/principalU.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadTransfereMesaU.h"

#include <cmath>

namespace cadQtdeRules {

// Text that is not an integer also counts as 1, so "2,5" gives 1, while "0" is a number and stays
// 0.
int Value(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? 1 : rtl::StrToIntDef(t, 1);
}

// With a bound of 5, "4" gives 5 and "5" stays 5; a typed "9" is returned as 9, since lowering it
// is left to btnOKClick.
int Plus(const QString& text, int maxQuantity)
{
    const int v = Value(text);
    return v + 1 <= maxQuantity ? v + 1 : v;
}

int Minus(const QString& text)
{
    const int v = Value(text);
    return v - 1 > 0 ? v - 1 : v;
}

} // namespace cadQtdeRules

TcadQtdeF::TcadQtdeF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("cadQtdeF"));
    SetCaption(QStringLiteral("cadQtdeF"));
    SetClientSize(300, 170);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    SetKeyPreview(true);
    Label9 = new TLabel(this);
    Label9->SetName(QStringLiteral("Label9"));
    Label9->SetCaption(QStringLiteral("Qtde. Transferida"));
    Label9->SetBounds(12, 8, 276, 22);
    FlatEdit3 = new TEdit(this);
    FlatEdit3->SetName(QStringLiteral("FlatEdit3"));
    FlatEdit3->SetText(QStringLiteral("1"));
    FlatEdit3->Font().SetSize(18);
    FlatEdit3->SetBounds(12, 34, 150, 40);
    auto button = [this](const char* name, const QString& caption, int x, int y, int w) {
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {x, y, w, 40});
    };
    btnMais = button("btnMais", QStringLiteral("+1"), 172, 34, 56);
    btnMenos = button("btnMenos", QStringLiteral("-1"), 232, 34, 56);
    btnOK = button("btnOK", QStringLiteral("OK"), 12, 110, 200);
    btnFechar = button("btnFechar", QStringLiteral("X"), 222, 110, 66);
    btnMais->OnClick = [this](TObject* s) { btnMaisClick(s); };
    btnMenos->OnClick = [this](TObject* s) { btnMenosClick(s); };
    btnOK->OnClick = [this](TObject* s) { btnOKClick(s); };
    btnFechar->OnClick = [this](TObject*) { Close(); };
    FlatEdit3->OnKeyPress = [this](TObject* s, QChar& k) { FlatEdit3KeyPress(s, k); };
}

TcadQtdeF::~TcadQtdeF() = default;

int TcadQtdeF::Quantity() const { return cadQtdeRules::Value(FlatEdit3->Text()); }

void TcadQtdeF::btnMaisClick(TObject*)
{
    FlatEdit3->SetText(QString::number(cadQtdeRules::Plus(FlatEdit3->Text(), MaxQuantity)));
}

void TcadQtdeF::btnMenosClick(TObject*) { FlatEdit3->SetText(QString::number(cadQtdeRules::Minus(FlatEdit3->Text()))); }

// A value above the bound is replaced by the bound and the window stays open, so the user sees the
// corrected number and has to confirm it again.
void TcadQtdeF::btnOKClick(TObject*)
{
    if (Quantity() > MaxQuantity) {
        FlatEdit3->SetText(QString::number(MaxQuantity));
        FlatEdit3->SetFocus();
        return;
    }
    Confirmed = true;
    Close();
}

void TcadQtdeF::FlatEdit3KeyPress(TObject*, QChar& Key)
{
    // A whole quantity: digits and the editing keys only.
    if (Key.isPrint() && !Key.isDigit()) Key = QChar(0);
    // Enter is not printable, so it passes the filter above; it is consumed here and acts as "OK".
    if (Key == QLatin1Char('\r')) {
        Key = QChar(0);
        btnOKClick(btnOK);
    }
}

namespace cadQtde {

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadQtdeF"), [](TprincipalF& main) {
        TransfereMesaQtde::TRequest& ask = TransfereMesaQtde::Request();
        TcadQtdeF dialog(&main);
        if (!ask.Caption.isEmpty()) dialog.Label9->SetCaption(ask.Caption);
        // A fractional bound is cut down: with Max 2.5 at most 2 can be confirmed. ask.Value
        // changes only on confirmation.
        dialog.MaxQuantity = int(std::floor(ask.Max));
        dialog.FlatEdit3->SetText(QString::number(qMax(1, int(std::floor(ask.Value)))));
        dialog.ShowModal();
        ask.Confirmed = dialog.Confirmed;
        if (dialog.Confirmed) ask.Value = dialog.Quantity();
    });
}

} // namespace cadQtde
