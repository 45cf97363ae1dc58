/*
 * Fills the screen with an invitation to scan and waits for the end of a read. FormShow resets the
 * state and puts the focus into the off-screen edit; key preview lets the form see Enter and
 * Escape before the edit does, and Scanned tells the caller whether Enter closed it.
 */
#include "pos/cadTelaDescancoBuscaPrecoU.h"

#include "core/DadosU.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

TcadTelaDescancoBuscaPrecoF::TcadTelaDescancoBuscaPrecoF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("cadTelaDescancoBuscaPrecoF"));
    SetCaption(QStringLiteral("Busca Preço"));
    SetClientSize(1024, 700);
    SetKeyPreview(true);
    SetWindowState(wsMaximized);
    SetColor(clWhite);
    Image1 = new TImage(this);
    Image1->SetName(QStringLiteral("Image1"));
    Image1->SetBounds(20, 100, 360, 480);
    int top = 150;
    for (auto [label, text] :
         {std::pair{&Label1, QStringLiteral("CONSULTE")}, std::pair{&Label2, QStringLiteral("O PREÇO")},
          std::pair{&Label3, QStringLiteral("AQUI   >>>>>")}}) {
        *label = new TLabel(this);
        (*label)->SetCaption(text);
        (*label)->SetBounds(400, top, 620, 110);
        (*label)->Font().SetSize(60);
        (*label)->Font().SetStyle({fsBold});
        // The three tops come out at 150, 280 and 410.
        top += 130;
    }
    Edit1 = new TEdit(this);
    Edit1->SetName(QStringLiteral("Edit1"));
    // Moved out of view rather than hidden, because an invisible control could not take the focus
    // in FormShow.
    Edit1->SetBounds(-500, -500, 200, 24);
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    DoCreate();
}

void TcadTelaDescancoBuscaPrecoF::FormShow(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = true;
    // Cleared here, so a form shown again does not report the previous read.
    Scanned = false;
    Edit1->SetFocus();
}

void TcadTelaDescancoBuscaPrecoF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        Key = 0;
        Scanned = true;
        Close();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
    }
}
