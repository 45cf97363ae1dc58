#pragma once
// "Seleciona Comissão": attributes the item being posted to a waiter (a percentage of its value)
// and a companion (bonus or tokens), or refuses the item. It edits the item through TItem, which
// the point of sale implements over its current item row; nothing is written to the database.
// Created, shown modally and freed by the point of sale.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"

#include <QList>
#include <QVariant>

#include <functional>

class TcadVendaMercadoF;
namespace cadEscolheFuncionario {
// The item being posted, by VENDAITEM column.
class TItem {
public:
    virtual ~TItem() = default;
    virtual QVariant Value(const QString& column) const = 0;
    virtual void SetValue(const QString& column, const QVariant& value) = 0;
};
// The line the point of sale is ringing up.
class TPosLineItem : public TItem {
public:
    explicit TPosLineItem(TcadVendaMercadoF& pos) : pos_(pos) {}
    QVariant Value(const QString& column) const override;
    void SetValue(const QString& column, const QVariant& value) override;

private:
    TcadVendaMercadoF& pos_;
};
struct TEmployee {
    int Code = 0;
    QString Name;
    double Rate = 0; // PC_PRODUTO
    bool Companion = false;
};
// Waiters (FUNC_BONUS not 'S') or companions ('S'), by name.
QList<TEmployee> Employees(TDatabase& db, bool companions);
} // namespace cadEscolheFuncionario

namespace cadEscolheFuncionario {
// The item posting's step: zeroes the commission columns of the point of sale's current item,
// shows the chooser over it and hands the results to the point of sale. False = the item is
// abandoned (SkipItem stays set for the caller to clear).
bool ChooseForItem(TcadVendaMercadoF& pos);
} // namespace cadEscolheFuncionario

class TcadEscolheFuncionarioF : public TForm {
public:
    TcadEscolheFuncionarioF(QWidget* owner, TDatabase* db, cadEscolheFuncionario::TItem* item);
    ~TcadEscolheFuncionarioF() override;

    TDatabase* Banco;
    cadEscolheFuncionario::TItem* Item;
    TEdit* edtProduto;   // "Produto"
    TEdit* edtValor;     // "Valor"
    TComboBox* cbGarcon; // "GARÇON"
    TEdit* edtPcComissao;
    TEdit* edtComissao;
    TComboBox* cbAcompanhante; // "ACOMPANHANTE"
    TEdit* edtFichas;
    TEdit* edtBonus;
    TButton* btnNovoGarcon;
    TButton* btnNovoAcompanhante;
    TButton* suiButton1; // "F4 - Confirmar"
    TButton* suiButton2; // "F3 - Não Pagar Comissão"
    TButton* suiButton3; // "F2 - Não incluir produto"

    // ---- Set by the point of sale ----
    rtl::Currency ItemBonusValue; // companion bonus per unit
    double ItemFichas = 0;        // PROD_FICHAS
    int LastWaiter = 0;           // ULTIMOFUC_COMMISSAO1
    int LastCompanion = 0;        // ULTIMOFUC_BONUS1
    bool CanChangeValue = false;  // ALTERAR_VL_PRODUTO
    QString Comanda;              // the sale's NOTA_MESA, on the vouchers
    // Prints the companion's vouchers ("F4 - Confirmar"); by default the voucher form on the
    // station's consumer-receipt printer.
    std::function<void(TcadEscolheFuncionarioF& chooser)> PrintVouchers;
    void ImprimeFichas();

    // ---- Results ----
    bool SkipItem = true;
    QString WaiterName, CompanionName;
    rtl::Currency WaiterCommission, CompanionBonus;

    QList<cadEscolheFuncionario::TEmployee> Waiters, Companions;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void PickerKeyDown(TComboBox* picker, Word& Key);
    void ChooseWaiter(int index);
    void ChooseCompanion(int index);
    void ClearWaiter();
    void ClearCompanion();
    void edtValorExit(TObject* Sender);
    void Confirm();      // F4
    void NoCommission(); // F3
    void Refuse();       // F2
    void LoadLists();
    void ShowValues();
};
