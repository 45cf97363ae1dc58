#pragma once
// The document screen's key map on plain values: which command a key runs in the state the
// screen is in. The screen clicks the command's button (through its enabled state where the map
// says so), moves the focus and, on Ctrl+Tab, shows the next visible tab.

#include <QString>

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

// The customer's and the supplier's edits: page down and down show the list (refilled when it
// was hidden) and enter it; on the customer's edit any key takes the list's row whose name the
// edit holds. Where the focus goes; the grid is entered before the row is taken.
enum class TFoco { Fica, Cliente, Fornecedor, Grade, Data, Cfop };
struct TSeletorIn {
    int Key = 0;
    bool Fornecedor = false;        // the supplier's edit
    bool GradeVisivel = false;      // the list's grid shown (once shown for page down)
    bool ListaVazia = false;        // the list has no row
    bool FornecedorVisivel = false; // the supplier's edit shown
    bool NomeDaLista = false;       // the customer's edit holds the name of the list's row
};
struct TSeletor {
    TFoco Foco = TFoco::Fica;
    bool Toma = false; // the list's row becomes the header's customer
};
// The keys that show the list.
bool AbreLista(int key);
TSeletor Seletor(const TSeletorIn& in);

// A tab of the document's pages shown (by its index): the control that takes the focus (the
// payment's: the plan's edit where it shows, else the form's list), and whether the line menu
// holds the columns' commands instead of the lines' (a hardware store's tab "Colunas").
enum class TFocoAba { Nenhum, Celular, Veiculo, Pagamento, Referenciada, PgtoNfe };
struct TAba {
    TFocoAba Foco = TFocoAba::Nenhum;
    bool Colunas = false;
};
TAba Aba(int pagina, const QString& ramo);

} // namespace CadVendaTeclas
