#pragma once
// The document screen's key map on plain values: which command a key runs in the state the
// screen is in, and the tab Ctrl+Tab moves to. The screen clicks the command's button (through
// its enabled state where the map says so) and moves the focus.

#include <QList>

namespace CadVendaTeclas {

enum class TComando {
    Nenhum,
    Fecha,  // Esc in browse state
    Aba,    // Ctrl+Tab, Ctrl+Shift+Tab
    Item,   // F2 while editing: the line form
    Salvar, // F4, unless with Alt
    Cte,
    Mdfe, // Ctrl+T, Ctrl+M, clicked whatever their state
    // Clicked only when enabled.
    Novo,
    Alterar,
    Cancelar,
    Excluir,
    Pesquisar,
    ImpVenda,
    ImpCupom,
    Nfe,
    Nfse,
    Nfce,
};

struct TTecla {
    TComando Comando = TComando::Nenhum;
    bool Consome = false; // the key goes no further
};

struct TEstado {
    int Key = 0; // the virtual key (0: already taken by a control)
    bool Ctrl = false, Shift = false, Alt = false;
    bool Editando = false;         // the header in edit or insert state
    bool SalvarHabilitado = false; // "F4  -  Salvar" enabled
};

TTecla Tecla(const TEstado& e);

// The page Ctrl+Tab shows: the next visible one after `index` (the one before it going back),
// wrapping round; `index` itself when no other page is visible.
int ProximaAba(int index, const QList<bool>& visiveis, bool voltando);

} // namespace CadVendaTeclas
