#include "fiscal/issuing/NumberVoidingDialog.h"

#include "fiscal/issuing/NumberVoidingRules.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

namespace {

void DigitsOnly(TObject*, QChar& key)
{
    if (!(key >= QLatin1Char('0') && key <= QLatin1Char('9')) && key != QChar(8)) key = QChar();
}

} // namespace

TcadInutilizaNFCeU::TcadInutilizaNFCeU(QWidget* owner) : TForm(owner)
{
    SetName(QStringLiteral("cadInutilizaNFCeU"));
    SetCaption(QStringLiteral("Inutilização de NFC-e"));
    SetClientSize(520, 330);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);

    const vcl::TLabels label(this, 18);
    label(QStringLiteral("Notas a serem inutilizadas"), 12, 10, 250);
    mmNotas = new TMemo(this);
    mmNotas->SetName(QStringLiteral("mmNotas"));
    mmNotas->SetBounds(12, 28, 250, 90);
    mmNotas->Lines().Clear();
    label(QStringLiteral("Exemplo: 100,102,105 (Para inutilizar 1 a 1)."), 272, 28, 240);
    label(QStringLiteral("Exemplo: 100-105 (Para inutilizar a faixa inteira)."), 272, 50, 240);
    label(QStringLiteral("Não pressione enter para separar."), 272, 72, 240);
    auto numeric = [this](const char* name, int left, int top) {
        auto* e = vcl::Make<TEdit>(this, QLatin1String(name), {left, top, 80, 24});
        e->OnKeyPress = DigitsOnly;
        return e;
    };
    label(QStringLiteral("Série:"), 12, 128, 60);
    edtSerie = numeric("edtSerie", 12, 146);
    label(QStringLiteral("Ano:"), 102, 128, 60);
    edtAno = numeric("edtAno", 102, 146);
    label(QStringLiteral("Justificativa"), 12, 180, 200);
    mmJustificativa = new TMemo(this);
    mmJustificativa->SetName(QStringLiteral("mmJustificativa"));
    mmJustificativa->SetBounds(12, 198, 496, 70);
    mmJustificativa->Lines().Clear();
    mmJustificativa->Lines().Add(QStringLiteral("Sistema pulou numeração."));
    chkNaoImprimir = new TCheckBox(this);
    chkNaoImprimir->SetName(QStringLiteral("chkNaoImprimir"));
    chkNaoImprimir->SetCaption(QStringLiteral("Não Imprimir"));
    chkNaoImprimir->SetBounds(12, 288, 150, 20);
    FlatButton6 = new TButton(this);
    FlatButton6->SetName(QStringLiteral("FlatButton6"));
    FlatButton6->SetCaption(QStringLiteral("Inutilizar agora"));
    FlatButton6->SetBounds(358, 282, 150, 32);

    int order = 0;
    for (TControl* c :
         std::initializer_list<TControl*>{mmNotas, edtSerie, edtAno, mmJustificativa, chkNaoImprimir, FlatButton6})
        c->SetTabOrder(order++);
    FlatButton6->OnClick = [this](TObject* s) { FlatButton6Click(s); };
    DoCreate();
}

void TcadInutilizaNFCeU::FlatButton6Click(TObject*)
{
    const QString notas = mmNotas->Text().trimmed();
    const QString justificativa = mmJustificativa->Text().trimmed();
    const issuing::voiding::TDialogCheck check = issuing::voiding::CheckDialog(notas, justificativa, edtSerie->Text());
    if (check.Field != issuing::voiding::TDialogField::None) {
        ShowMessage(check.Message);
        switch (check.Field) {
        case issuing::voiding::TDialogField::List: mmNotas->SetFocus(); break;
        case issuing::voiding::TDialogField::Justification: mmJustificativa->SetFocus(); break;
        default: edtSerie->SetFocus(); break;
        }
        return;
    }
    Notas = notas;
    Serie = edtSerie->Text().trimmed();
    Ano = edtAno->Text().trimmed();
    Justificativa = justificativa;
    NaoImprimir = chkNaoImprimir->Checked();
    SetModalResult(mrOk);
}
