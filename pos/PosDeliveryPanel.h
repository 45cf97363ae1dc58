#pragma once
// The point of sale's delivery panel: the order's date, the phone (which fills the customer's
// last delivery or registered address when asked, and lists the last sales to it), the F2
// customer search, the place, the forms of payment with the change, the receiver, the notes and
// the delivery person. Its fields show the sale's row and write their columns into it.

#include "platform/vcl/Dialogs.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TComboBox;
class TControl;
class TDatabase;
class TDataSet;
class TDBComboBox;
class TDBEdit;
class TEdit;
class TForm;
class TLabel;
class TPosNeighbourhoodField;
class TSpeedButton;

class TPosDeliveryPanel {
public:
    struct TCalls {
        std::function<QString(const QString& column)> Company;
        std::function<TModalResult(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                   const QString& caption)>
            Ask;                                       // a message of the screen, under its mark
        std::function<std::shared_ptr<void>()> Dialog; // held while a dialog of the screen is open
        std::function<int()> Sale;                     // the sale on the screen
        std::function<int()> Search;                   // the customer search: the code chosen, below 1 none
        // The customer the search chose (below 1: none), with the name the register holds, before
        // the sale's row takes it.
        std::function<void(int code, const std::optional<QString>& name)> CustomerChosen;
        std::function<void(const QString& phone)> History; // the sales to a phone
        std::function<void()> Searched;                    // after the search, chosen or not
    };
    // The fields of the panel are the controls of those names under `screen`; `sale` is the row they
    // show. The focus leaves for `code` (the product code field) and `identification`.
    TPosDeliveryPanel(TForm& screen, TDatabase& db, TDataSet& sale, TPosNeighbourhoodField& neighbourhoods,
                      TControl* code, TControl* identification, TCalls calls);
    TPosDeliveryPanel(const TPosDeliveryPanel&) = delete;
    TPosDeliveryPanel& operator=(const TPosDeliveryPanel&) = delete;

    TEdit* suiDBEdit8 = nullptr;            // "Data/Hr. Pedido:"
    TEdit* suiDBEdit6 = nullptr;            // "Fone:"
    TSpeedButton* FlatButton22 = nullptr;   // "F2"
    TSpeedButton* FlatButton26 = nullptr;   // "Vendas"
    TDBEdit* suiDBEdit4 = nullptr;          // VENDA_ENTREGAR_LOCAL
    TDBComboBox* suiDBComboBox10 = nullptr; // NOTA_FORMAPGTO_ENTREGA
    TDBEdit* suiDBEdit10 = nullptr;         // NOTA_TROCOPARA
    TDBComboBox* suiDBComboBox1 = nullptr;  // NOTA_FORMAPGTO_ENTREGA2
    TDBEdit* suiDBEdit11 = nullptr;         // "Vlr.Forma2:" (NOTA_TROCOPARA2)
    TDBEdit* suiDBEdit5 = nullptr;          // VENDA_ENTREGAR_PARA
    TDBEdit* suiDBEdit7 = nullptr;          // VENDA_ENTREGAR_OBS
    TComboBox* suiDBComboBox2 = nullptr;    // "Entregador": names
    TComboBox* suiDBComboBox3 = nullptr;    // their codes (hidden)
    TLabel* Label17 = nullptr;              // the last sales to the phone

    void PhoneEnter();
    void PhoneExit();
    void DateExit();
    // F2: the customer searched and, when one is chosen, the sale's delivery customer.
    void SearchCustomer();
    // "Vendas": the sales to the phone typed.
    void ShowHistory();
    void PaymentChange();
    // The change of the sale's delivery, stored (`post`) or left in the row.
    void ComputeChange(bool post);
    void DeliverersEnter();
    void DeliverersExit();

private:
    void ChangeFieldState();
    TDatabase& db_;
    TDataSet& sale_;
    TPosNeighbourhoodField& neighbourhoods_;
    TControl* code_;
    TControl* identification_;
    TCalls calls_;
};
