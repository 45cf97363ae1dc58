/*
 * Builds two read-only columns side by side, both starting with the same ten numbered lines, and
 * closes on Escape from either.
 */
#include "pos/cadMultiplicaU.h"

#include "platform/vcl/StdCtrls.h"

TcadMultiplicaF::TcadMultiplicaF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("cadMultiplicaF"));
    SetCaption(QStringLiteral("Tabela de preço"));
    SetClientSize(520, 300);
    SetPosition(poScreenCenter);
    QStringList start;
    // Padded to two digits, so 1 gives "01" and the column stays aligned up to "10".
    for (int i = 1; i <= 10; ++i) start << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    auto memo = [&](const char* name, int x) {
        auto* m = new TMemo(this);
        m->SetName(QLatin1String(name));
        m->SetReadOnly(true);
        m->Font().SetSize(12);
        m->SetBounds(x, 8, 248, 284);
        m->Lines().SetText(start.join(QLatin1Char('\n')));
        m->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { MemoKeyDown(s, k, sh); };
        return m;
    };
    Memo1 = memo("Memo1", 8);
    Memo2 = memo("Memo2", 264);
}

TcadMultiplicaF::~TcadMultiplicaF() = default;

void TcadMultiplicaF::MemoKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_ESCAPE) return;
    // Zeroed so that the Escape used here is not handled again elsewhere.
    Key = 0;
    Close();
}
