/*
 * Builds a small window of up to six check boxes and reports which of them were ticked. The
 * constructor creates the boxes hidden, then Offer names, shows and sizes them, and Ticked is read
 * afterwards. A position from Ticked is an index into the list last given to Offer, so the caller
 * must keep that list.
 */
#include "pos/cadBancoNFCeU.h"

#include "platform/vcl/StdCtrls.h"
#include "pos/cadECFRules.h"

TcadBancoNFCeF::TcadBancoNFCeF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("cadBancoNFCeF"));
    SetCaption(QStringLiteral("Bancos NFCe"));
    SetClientSize(330, 195);
    SetPosition(poScreenCenter);
    for (int i = 0; i < 6; ++i) {
        adm[i] = new TCheckBox(this);
        adm[i]->SetName(QStringLiteral("adm%1").arg(i + 1));
        adm[i]->SetCaption(QStringLiteral("NOME DA ADM CARTÃO"));
        adm[i]->SetBounds(16, 14 + 41 * i, 298, 24);
        adm[i]->SetVisible(false);
    }
    btnOK = new TButton(this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("OK"));
    btnOK->SetBounds(115, 0, 100, 34);
    btnOK->OnClick = [this](TObject* s) { btnOKClick(s); };
    // An empty offer gives the form and the button their starting layout; btnOK must exist by now
    // because Offer moves it.
    Offer({});
}

TcadBancoNFCeF::~TcadBancoNFCeF() = default;

void TcadBancoNFCeF::Offer(const QStringList& tradeNames)
{
    const int n = qMin<int>(tradeNames.size(), cadECFRules::kMaxOffered);
    for (int i = 0; i < 6; ++i) {
        adm[i]->SetVisible(i < n);
        // Ticks from an earlier offer would otherwise pass to a different name.
        adm[i]->SetChecked(false);
        if (i < n) adm[i]->SetCaption(tradeNames[i]);
    }
    const int height = cadECFRules::BancoNFCeHeight(n);
    SetClientSize(330, height);
    btnOK->SetTop(height - 46);
}

QList<int> TcadBancoNFCeF::Ticked() const
{
    QList<int> ticked;
    for (int i = 0; i < 6; ++i)
        if (adm[i]->Visible() && adm[i]->Checked()) ticked.append(i);
    return ticked;
}

void TcadBancoNFCeF::btnOKClick(TObject*) { Close(); }
