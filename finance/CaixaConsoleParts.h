#pragma once
// The money console as its own parts see it: the "Conta Corrente" tab and the two row menus.
// They are built by the console and hold it by this interface, so that the console includes
// them and none of them includes the console.

#include "finance/cash/CaixaConsoleContext.h"

#include <functional>

class TComboBox;
class TForm;
class TStringGrid;
class TcadCaixaBancoTab;

class TCaixaConsoleParts : public TCaixaConsoleContext {
public:
    // The console's form: the owner of the dialogs its parts open; the bank tab's Esc closes it.
    virtual TForm& Form() = 0;
    // The clock tests set; empty for the machine's.
    virtual std::function<rtl::TDateTime()> CashClock() const = 0;
    // Today's day by that clock.
    virtual rtl::TDateTime TodayDay() const = 0;
    // The top panel's filters as the cash tab reads them; the bank tab reads its texts too.
    virtual CaixaConsoleRules::TFiltro TopPanel() const = 0;
    // "Usuários:" and the codes behind its entries (0: "TODOS").
    virtual TComboBox* UsersBox() const = 0;
    virtual const QList<int>& UserCodes() const = 0;

    // The cash tab: its listing, whether one was made, and its rows.
    virtual TStringGrid* CashGrid() const = 0;
    virtual bool ListingOpen() const = 0;
    virtual const QList<CaixaConsoleRules::TLinha>& CashRows() const = 0;
    // "Movimentação de Caixa" in a mode ("ENTRADA", "SAIDA", "ALTERA" on the current cash row).
    virtual void OpenMovement(const QString& kind) = 0;

    // The bank tab, and whether it is the page shown.
    virtual TcadCaixaBancoTab& BankTab() = 0;
    virtual bool BankTabShown() const = 0;
};
