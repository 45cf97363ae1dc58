/*
 * Asks which number to call next and composes the announcement for it in an editable field. The
 * last number is held by reference, so a call changes the caller's variable directly. Typing a
 * number recomposes the message; F4, F5 and their buttons set Confirmed and close. The registry
 * entry runs the dialog modally over the point of sale's number, or over one of its own without a
 * point of sale, and copies the outcome into the shared LastResult.
 */
#include "pos/cadSenhaPainelU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadVendaMercadoRulesCampos.h"
#include "pos/cadVendaMercadoU.h"

TcadSenhaPainelF::TcadSenhaPainelF(QWidget* owner, int& lastPanelNumber, const QString& tradeName)
    : TForm(owner), last_(lastPanelNumber), tradeName_(tradeName)
{
    setObjectName(QStringLiteral("cadSenhaPainelF"));
    SetCaption(QStringLiteral("Senha Painel"));
    SetClientSize(440, 190);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    // Off while the dialog is up; FormClose sets it to true without looking at what it was before.
    if (dadosF) dadosF->KeepEnterKey = false;
    Label1 = new TLabel(this);
    Label1->SetCaption(QStringLiteral("Senha"));
    Label1->SetBounds(8, 8, 100, 18);
    FlatEdit1 = new TEdit(this);
    FlatEdit1->SetName(QStringLiteral("FlatEdit1"));
    FlatEdit1->SetBounds(8, 28, 120, 32);
    FlatEdit1->Font().SetSize(16);
    Label3 = new TLabel(this);
    Label3->SetName(QStringLiteral("Label3"));
    Label3->SetBounds(140, 34, 290, 20);
    Label3->SetVisible(false);
    Label2 = new TLabel(this);
    Label2->SetCaption(QStringLiteral("Mensagem"));
    Label2->SetBounds(8, 68, 100, 18);
    FlatEdit4 = new TEdit(this);
    FlatEdit4->SetName(QStringLiteral("FlatEdit4"));
    FlatEdit4->SetBounds(8, 88, 424, 28);
    FlatEdit4->SetCharCase(ecUpperCase);
    FlatEdit4->SetMaxLength(150);
    FlatButton1 = new TButton(this);
    FlatButton1->SetName(QStringLiteral("FlatButton1"));
    FlatButton1->SetCaption(QStringLiteral("F4 - Chamar"));
    FlatButton1->SetBounds(8, 130, 200, 44);
    FlatButton2 = new TButton(this);
    FlatButton2->SetName(QStringLiteral("FlatButton2"));
    FlatButton2->SetCaption(QStringLiteral("F5 - Repetir Senha Anterior"));
    FlatButton2->SetBounds(216, 130, 216, 44);
    if (last_ < 1) FlatButton2->SetEnabled(false);
    else {
        Label3->SetCaption(QStringLiteral("Última senha: ") + QString::number(last_));
        Label3->SetVisible(true);
    }
    FlatEdit1->OnChange = [this](TObject* s) { FlatEdit1Change(s); };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    // The message stands composed from the start, so an empty number still calls.
    FlatEdit1Change(FlatEdit1);
}

TcadSenhaPainelF::~TcadSenhaPainelF() = default;

void TcadSenhaPainelF::FlatEdit1Change(TObject*)
{
    // Replaces the whole message, so wording edited by hand is lost when the number changes
    // afterwards.
    FlatEdit4->SetText(cadVendaMercadoRules::PanelMessage(tradeName_, FlatEdit1->Text()));
}

void TcadSenhaPainelF::FlatButton1Click(TObject*)
{
    Confirmed = true;
    const QString typed = FlatEdit1->Text().trimmed();
    // The call is confirmed whatever was typed, but last_ takes whole numbers alone: 57 is stored,
    // while an empty field or A12 leaves the old value.
    if (!typed.isEmpty()) {
        bool ok = false;
        const int n = typed.toInt(&ok);
        if (ok) last_ = n;
    }
    Close();
}

void TcadSenhaPainelF::FlatButton2Click(TObject*)
{
    if (!FlatButton2->isEnabled()) return;
    Confirmed = true;
    // Repeating leaves last_ as it is: with 42 stored, 42 is called again.
    FlatEdit1->SetText(QString::number(last_));
    Close();
}

void TcadSenhaPainelF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_F4) {
        Key = 0;
        FlatButton1Click(FlatButton1);
    } else if (Key == VK_F5 && FlatButton2->isEnabled()) {
        Key = 0;
        FlatButton2Click(FlatButton2);
    }
}

void TcadSenhaPainelF::FormClose(TObject*, TCloseAction&)
{
    if (dadosF) dadosF->KeepEnterKey = true;
}

namespace cadSenhaPainel {

TResult& LastResult()
{
    static TResult result;
    return result;
}

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadSenhaPainelF"), [](TprincipalF&) {
        // Takes the place of the point of sale's last number; static, because the dialog keeps a
        // reference to it and the next run offers it for repeating.
        static int noScreenNumber = 0;
        TcadVendaMercadoF* pos = cadVendaMercadoF;
        const QString trade = pos ? pos->Empresa(QStringLiteral("FANTASIA")) : QString();
        // Reset before the dialog runs, so the outcome of an earlier run cannot be taken for this
        // one.
        LastResult() = TResult();
        if (pos) {
            TcadVendaMercadoF::TDialogMark mark(*pos);
            TcadSenhaPainelF panel(pos, pos->LastPanelNumber, trade);
            panel.ShowModal();
            // Read while the panel still exists; Message is filled even when Confirmed is false.
            LastResult() = {panel.Confirmed, panel.FlatEdit4->Text()};
        } else {
            TcadSenhaPainelF panel(nullptr, noScreenNumber, trade);
            panel.ShowModal();
            LastResult() = {panel.Confirmed, panel.FlatEdit4->Text()};
        }
    });
}

} // namespace cadSenhaPainel
