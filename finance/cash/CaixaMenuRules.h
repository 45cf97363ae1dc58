#pragma once
// The money console's row menus without their widgets: which entries of the cash tab's and the
// bank tab's menus are enabled and which show the lock picture, which keypad an action asks for,
// and where a double click on a row leads.

#include "finance/cash/CaixaConsoleRules.h"

#include <QString>

#include <optional>

namespace CaixaMenuRules {

// ---- The cash tab's menu ------------------------------------------------------------------
enum TCashEntry { cEntrada, cSaida, cAlterar, cDepositar, cTransfUsuarios, cExcluir, cCashCount };
struct TCashEntryInfo {
    const char* Caption;
    const char* Shortcut; // as the menu shows it
};
const TCashEntryInfo& CashEntry(TCashEntry e);
struct TRights {
    bool CaixaManual = false; // USUARIOS_CAIXAMANUAL
    bool MovCaixa = false;    // MOV_CAIXA
    bool DoisAdm = false;     // EMPRESA_CAIXA2ADM
};
struct TCashMenu {
    bool Enabled[cCashCount] = {};
    bool Locked[cCashCount] = {}; // the lock picture: the user lacks the entry's right
};
TCashMenu CashMenu(bool listOpen, int rows, const CaixaConsoleRules::TLinha* current, const TRights& r);

// ---- The bank tab's menu ------------------------------------------------------------------
enum TBankEntry {
    bEntrada,
    bSaida,
    bAlterarData,
    bAlterar,
    bSacar,
    bTransfUsuarios,
    bTransfContas,
    bExcluir,
    bBankCount
};
const TCashEntryInfo& BankEntry(TBankEntry e);
struct TBankMenu {
    bool Enabled[bBankCount] = {};
};
// `accountIndex`: the item chosen in "Conta" (-1: none; 0: "TODOS"); `userChosen`: the tab's
// "Usuário" is not "TODOS".
TBankMenu BankMenu(int accountIndex, bool userChosen, int rows);

// ---- The keypad ---------------------------------------------------------------------------
struct TKeypad {
    QString Right, Purpose;
};
// Entries and exits of the cash: none when the user may post by hand and one administrator is
// enough.
std::optional<TKeypad> EntryKeypad(const TRights& r, bool saida);
// Alteration of a movement: by MOV_CAIXA only.
std::optional<TKeypad> AlterKeypad(const TRights& r);
// Exclusions of both tabs.
std::optional<TKeypad> ExclusionKeypad(const TRights& r);

// ---- Double click -------------------------------------------------------------------------
enum class TRoute {
    Nada,
    Venda,        // the sale form on the sale
    OrdemServico, // the service order view
    Pagar,        // the payables console on PGTO_CODIGO
    Receber,      // the receivables console with CodigoRecto
    Alterar
}; // the movement dialog in "ALTERA"
// A cash row: a sale without a payable header goes to the sale (or its service order); else,
// when alteration is enabled, a payment, a settlement or the movement dialog.
TRoute CashDoubleClick(const CaixaConsoleRules::TLinha& l, bool serviceOrder, bool alterEnabled);
// A bank row: a payment, a settlement, a sale, else the bank movement dialog while rows exist.
TRoute BankDoubleClick(std::optional<int> pgto, std::optional<int> recto, std::optional<int> notaFiscal,
                       bool serviceOrder, int rows);

} // namespace CaixaMenuRules
