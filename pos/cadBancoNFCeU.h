#pragma once
// "Bancos NFCe": the card administrators whose card sales issue an NFC-e by themselves, one box
// each for at most six of them.

#include "platform/vcl/Forms.h"

#include <QList>

class TcadBancoNFCeF : public TForm {
public:
    explicit TcadBancoNFCeF(QWidget* owner);
    ~TcadBancoNFCeF() override;

    // Shows one box per name (the first six), sized for their number.
    void Offer(const QStringList& tradeNames);
    // The positions of the ticked boxes, in order.
    QList<int> Ticked() const;

    TCheckBox* adm[6]; // adm1 ... adm6, "NOME DA ADM CARTÃO", hidden until offered
    TButton* btnOK;    // "OK"

    void btnOKClick(TObject* Sender);
};
