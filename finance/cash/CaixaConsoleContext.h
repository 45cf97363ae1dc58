#pragma once
// What the money console offers to the dialogs and reports it opens: they read these instead
// of reaching into its controls, and ask it to rebuild its listings after posting.

#include "finance/cash/CaixaConsoleRules.h"

#include <QList>
#include <QString>

#include <optional>

class TCaixaConsoleContext {
public:
    virtual ~TCaixaConsoleContext() = default;
    // The cash listing: its current row (nullptr when empty) and the selected rows.
    virtual const CaixaConsoleRules::TLinha* CurrentCashRow() const = 0;
    virtual QList<CaixaConsoleRules::TLinha> SelectedCashRows() const = 0;
    // The top panel: "Caixa:" (none for "TODOS") and "Usuários:" (code and login, none for "TODOS").
    virtual std::optional<int> ChosenRegister() const = 0;
    virtual std::optional<int> ChosenUser() const = 0;
    virtual QString ChosenUserLogin() const = 0;
    // The cash tab's calendar day and the filter of its last listing (period, boxes, texts).
    virtual rtl::TDateTime CashDay() const = 0;
    virtual const CaixaConsoleRules::TFiltro& CashFilter() const = 0;
    virtual bool CashPeriodTyped() const = 0; // the period flag
    // The balance fields as shown.
    virtual const CaixaConsoleRules::TQuadro& CashBalances() const = 0;
    // What the balance queries found (the print reads the entry and exit totals).
    virtual const CaixaConsoleRules::TSaldos& CashSums() const = 0;
    // Rebuilds the cash listing and its balances, as "&Filtrar" does.
    virtual void RefreshCash() = 0;
    // The bank tab: the COD_CAIXA_BANCO of its selected rows, and the rebuild of its listing.
    virtual QList<int> SelectedBankCodes() const { return {}; }
    virtual void RefreshBank() {}
};
