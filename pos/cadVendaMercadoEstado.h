#pragma once
// The point-of-sale screen's own state, apart from its widgets: the rule units that take it read
// it without the screen's header.

#include "platform/rtl/Currency.h"

#include <QString>

#include <functional>

// The private state of the screen, shared by every unit of the screen and by its other share
// (which adds its own fields in blocks of its own, never renaming these).
struct TcadVendaMercadoState {
    // ---- The sale record ----
    int LookupTable = 0;
    int LookupCustomer = -1;
    bool LookupBySale = false;
    int LookupSaleNumber = 0;
    int LastTable = 0;
    int NextCustomer = -1;
    bool DialogOpen = false;
    bool Closing = false;
    bool CashClosed = false;
    // A closing seen from the register screen: the next sale asks to open a register first.
    bool AskOpenAtNextSale = false;
    bool Parking = false;
    bool StartingUp = false;
    bool StockCountMode = false;
    bool StockCountLoss = false;
    bool StockCountShortage = false;
    QString TableKind;
    QString DataFolder;
    bool HasCostGroups = false;
    QString MaxComanda;
    QString ComEntrada;
    QString ParkedTableText;
    bool EmptyDelivery = false;
    bool CustomerPriceList = false;
    // ---- Closing signals: the newest FECHOUVENDA_ID handled, and a signal kept while a dialog
    // was open ----
    int LastSignalId = 0;
    bool SignalPending = false;
    // ---- Item list and totals ----
    bool TicketMode = false;
    QString PendingCode;
    bool TableReloadRequest = false;
    QString BonusEmployeeName;
    int LineCommissionEmployee = 0;
    int LineBonusEmployee = 0;
    // ---- Item entry ----
    bool MarkPrinted = false;
    bool UseSearchPrice = false;
    rtl::Currency SearchPrice;
    QString SearchName;
    bool KitExpanded = false;
    int KitProduct = 0;
    double KitQuantity = 0;
    bool InsidePromotion = false;
    int ChosenPriceTable = -1;
    bool UsePresetPrice = false;
    rtl::Currency PresetPrice;
    QString CurrentRestricted = QStringLiteral("N");
    bool NcmInvalid = false;
    bool PreviewShown = false; // the price preview shows a product
    bool SearchFromKeyboard = false;
    // The play-area charge the other share prices (empty: none).
    QString PlayTimerText;
    rtl::Currency PlayTimerPrice;
    // A kit found by the validation of the line being stored, expanded once that store ends.
    bool KitPending = false;
    // ---- Receipts, tickets and print routing ----
    bool ReprintRunning = false; // F7: the bill's grouping of weighed lines, the partial payment
    bool NfceRequested = false;  // the next job is an NFC-e
    bool PrintOnly = false;      // the next job only prints an NFC-e already issued
    QString ReceiptMargin;       // ECF_MARGEM_ESQ + 1 blanks
    // ---- Header and delivery fields, identification, merge and service numbers ----
    QString SavedSaleDate; // the sale-date field's text when the table field was entered
    rtl::Currency CustomerCreditLimit;
    bool NoCreditLimit = false;
    bool LimitOverridden = false; // reset by every run of the open-sale query
    bool UnifyByComanda = false;
    bool UnifyByName = false;
    bool UnifyByFingerprint = false;
    int CreditCheckCustomer = -1; // the identified customer whose limit the lines are held to
    // The pause between the merge's closing signals and the merge itself (500 ms).
    std::function<void()> UnifyPause;
    int LastPanelNumber = 0; // below 1: no service number called yet
    // ---- Keyboard commands ----
    rtl::Currency PartialAmount;   // paid in the partial-payment dialog (F6)
    bool ReopenTables = false;     // set by the cash screen: the next letter key reopens the tables map
    int SinglePrinterAtLogin = -1; // UNICAIMPRESSORA as the login left it (-1: not read yet)
    // ---- Line posting ----
    bool HasDrink = false;             // the line being posted is a drink
    bool RestrictedAuthorised = false; // a supervisor allowed restricted products in this sale
    QString RestrictedAuthoriser;      // the login of that supervisor
    bool EmployeeChooserUsed = false;  // the employee chooser ran (for the life of the screen)
    double StockQuantity = 0;          // QTDE_BAIXAR of the last new line
    // The commission chooser of the line being posted: what it is given and what it hands back
    // (SkipItem: the line is abandoned).
    rtl::Currency ItemBonusValue; // companion bonus per unit
    double ItemFichas = 0;        // PROD_FICHAS
    bool SkipItem = false;
    QString WaiterName, CompanionName;
    rtl::Currency WaiterCommission, CompanionBonus;
};
