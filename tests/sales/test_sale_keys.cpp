// The document screen's key map: the command of each key by the screen's state.

#include "platform/vcl/Controls.h"
#include "sales/CadVendaTeclasRules.h"

#include <gtest/gtest.h>

namespace K = CadVendaTeclas;

// The command and the taking of the key are separate answers. Esc while editing runs nothing yet
// is consumed, whereas key 0, left by a control that already used it, still closes the screen
// without being consumed.
TEST(SaleScreenKeys, EachKeyRunsItsCommandInTheStateItBelongsTo)
{
    // The state goes by position: key, Ctrl, Shift, Alt, editing, save allowed. Values left out
    // are false, so a case with only a key means browse state with no modifier.
    const struct {
        const char* name;
        K::TEstado state;
        K::TComando command;
        bool taken;
    } cases[] = {
        {"Esc closes in browse state", {VK_ESCAPE}, K::TComando::Fecha, true},
        {"Esc while editing is only taken", {VK_ESCAPE, false, false, false, true}, K::TComando::Nenhum, true},
        {"a key a control took still closes in browse state", {0}, K::TComando::Fecha, false},
        {"F2 in browse state: a new document", {VK_F2}, K::TComando::Novo, true},
        {"F2 while editing: the line form", {VK_F2, false, false, false, true}, K::TComando::Item, true},
        {"F4 saves when it may", {VK_F4, false, false, false, true, true}, K::TComando::Salvar, true},
        {"Alt+F4 is left to the window", {VK_F4, false, false, true, true, true}, K::TComando::Nenhum, false},
        {"F4 with the save disabled goes on", {VK_F4, false, false, false, true, false}, K::TComando::Nenhum, false},
        {"Ctrl+T: the CT-e", {'T', true}, K::TComando::Cte, true},
        {"T alone is no command", {'T'}, K::TComando::Nenhum, false},
        {"Ctrl+Shift+Tab: the tabs", {VK_TAB, true, true}, K::TComando::Aba, true},
        {"Tab alone moves the focus", {VK_TAB}, K::TComando::Nenhum, false},
        {"F12: the NFC-e", {VK_F12}, K::TComando::Nfce, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const K::TTecla t = K::Tecla(c.state);
        EXPECT_EQ(t.Comando, c.command);
        // A key that is not consumed goes on to its usual handling, which is what lets Alt+F4
        // reach the window and Tab move the focus.
        EXPECT_EQ(t.Consome, c.taken);
    }
}

// One routine serves both the supplier and the customer edit, told apart by Fornecedor. Entering
// the list depends on its being visible, and leaving the customer by Enter goes to the supplier if
// that edit is shown, else to the date.
TEST(SaleScreenKeys, ThePartnerEditsKeysMoveTheFocusAndTakeTheNamedRow)
{
    using F = K::TFoco;
    // Members not named in a case are false, so each one lists only what matters to it. An empty
    // list sends Down back to the customer instead of into a grid without rows.
    const struct {
        const char* name;
        K::TSeletorIn in;
        F focus;
        bool taken;
    } cases[] = {
        {"page down enters the list", {.Key = VK_NEXT, .GradeVisivel = true}, F::Grade, false},
        {"down on an empty list goes back to the customer",
         {.Key = VK_DOWN, .Fornecedor = true, .GradeVisivel = true, .ListaVazia = true},
         F::Cliente,
         false},
        {"page down does not take the named row",
         {.Key = VK_NEXT, .GradeVisivel = true, .NomeDaLista = true},
         F::Grade,
         false},
        {"Enter on the supplier enters the shown list",
         {.Key = VK_RETURN, .Fornecedor = true, .GradeVisivel = true},
         F::Grade,
         false},
        {"Enter on the supplier without the list: the date", {.Key = VK_RETURN, .Fornecedor = true}, F::Data, false},
        {"Esc on the supplier: the customer",
         {.Key = VK_ESCAPE, .Fornecedor = true, .GradeVisivel = true},
         F::Cliente,
         false},
        {"the supplier never takes a customer", {.Key = 'A', .Fornecedor = true, .NomeDaLista = true}, F::Fica, false},
        {"Enter on the customer enters the shown list and takes its row",
         {.Key = VK_RETURN, .GradeVisivel = true, .FornecedorVisivel = true, .NomeDaLista = true},
         F::Grade,
         true},
        {"Enter on the customer without the list: the supplier",
         {.Key = VK_RETURN, .FornecedorVisivel = true},
         F::Fornecedor,
         false},
        {"Enter on the customer, no supplier edit: the date", {.Key = VK_RETURN}, F::Data, false},
        {"Esc on the customer without the list: the CFOP", {.Key = VK_ESCAPE}, F::Cfop, false},
        {"Esc on the customer with the list stays", {.Key = VK_ESCAPE, .GradeVisivel = true}, F::Fica, false},
        {"a letter on the customer takes the row it names", {.Key = 'A', .NomeDaLista = true}, F::Fica, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const K::TSeletor s = K::Seletor(c.in);
        EXPECT_EQ(s.Foco, c.focus);
        // Taking the row is independent of the focus: Enter both moves and takes, a letter takes
        // without moving, page down moves without taking, and the supplier edit does not take a
        // row even when the list names one.
        EXPECT_EQ(s.Toma, c.taken);
    }
}
