#pragma once
// "Recebimento": the payment of what one player owes the table. Discount or interest, cash,
// cheque and cards, the rest left open on the customer's account; "Finalizar" posts it, clears
// the player's debit and stores the table, all or nothing.

#include "leisure/pontinho/cadRecebPontinhoRules.h"
#include "platform/vcl/Forms.h"

class TPontinhoMesa;
class TFlatEdit;
class TLabel;
class TButton;
class TComboBox;
class TMessageDialog;

class TcadRecebPontinhoF : public TForm {
public:
    TcadRecebPontinhoF(QWidget* owner, TPontinhoMesa* table);
    ~TcadRecebPontinhoF() override;

    int CodCliente = -1;
    int Posicao = 0;
    rtl::Currency ValorDebito;
    int UltimoReceber = 0;

    TFlatEdit *FlatEdit1, *FlatEdit11; // gross, net
    TFlatEdit *FlatEdit6, *FlatEdit8;  // discount % and R$
    TFlatEdit *FlatEdit9, *FlatEdit10; // interest % and R$
    TFlatEdit *editDinheiro, *EditCheque, *EditDebito, *EditCredito;
    TFlatEdit* EditAprazo;
    TFlatEdit* FlatEdit12; // the change (hidden)
    TLabel* Label14;       // "TROCO: "
    TButton* FlatButton1;  // "Finalizar"
    TLabel* Label15;       // "Conta Bancária" (hidden, with the two lists)
    TComboBox *suiComboBox5, *suiComboBox6;
    std::unique_ptr<TMessageDialog> suiMessageDialog4;

    void FormShow(TObject* Sender);
    void FlatEdit6Exit(TObject* Sender);
    void FlatEdit8Exit(TObject* Sender);
    void editDinheiroExit(TObject* Sender);
    void CalculaRestante();
    void FlatButton1Click(TObject* Sender);

    // The amounts as the fields hold them.
    cadRecebPontinhoRules::TAmounts Amounts() const;

private:
    void ShowAmounts(const cadRecebPontinhoRules::TAmounts& a);
    TPontinhoMesa* table_;
    cadRecebPontinhoRules::TAmounts amounts_;
};
