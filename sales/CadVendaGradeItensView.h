#pragma once
// The tab "Itens da Venda"'s grid of lines and its line buttons: how the grid draws a line and
// answers a double click, Delete and Ctrl+A, and which line commands are on.

#include <cstdint>
#include <functional>

class QObject;
class TButton;
class TDBGrid;
class TDataSet;
class TMenuItem;
class TPanel;

namespace CadVendaGradeItens {

struct TUi {
    TDBGrid* gridItens = nullptr;
    TPanel* pnlBotoesItens = nullptr;
    TButton* btnIncluirItem = nullptr;    // "Incluir"
    TButton* btnAlterarItem = nullptr;    // "Alterar"
    TButton* btnExcluirItem = nullptr;    // "Excluir"
    TButton* btnDevolvCodigo = nullptr;   // goods on approval, by code
    TButton* btnDevolvSelecion = nullptr; // goods on approval, the selected lines
    TButton* btnFaturar = nullptr;
    TMenuItem* mnuIncluirItem = nullptr;
    // The line menu: include, alter, exclude and cancel a line, the quantity and goods on approval.
    TMenuItem* mnuLinhas[4] = {};
    TMenuItem* mnuAlterarQuantidade = nullptr;
    TMenuItem* mnuRemoverSelecionado = nullptr;

    // Finds them among the screen's widgets by name.
    void Setup(const QObject& owner);
};

// The line commands the grid runs, and what it asks.
struct THost {
    std::function<bool()> Editando;      // the header is being edited
    std::function<bool()> Aberto;        // the header is open and in edit (dsEdit)
    std::function<bool()> ComFormulario; // the line form is there
    std::function<void()> Incluir, Alterar, Excluir;
};

class TView {
public:
    // `header` and `lines` are the document's.
    TView(const QObject& owner, TDataSet* header, TDataSet* lines, THost host);
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // The line being drawn (selected: one of the chosen rows) in its colours.
    void Desenha(bool selected);
    // A described line is altered, an empty one included.
    void DuploClique();
    void Tecla(uint16_t& key, bool ctrl);
    // The line buttons on or off by the document's state.
    void Botoes();
    // The line menu as it opens: shown on the lines' page, on by the document's state (`open`: a
    // document in edit whose lines this menu may change).
    void Menu(bool itemsPage, bool open);

    TUi Ui;

private:
    TDataSet* header_;
    TDataSet* lines_;
    THost host_;
};

} // namespace CadVendaGradeItens
