#pragma once
// The group filter "Filtro" of the exit-command sheet: the chosen groups' marked products print
// on the multi-product sheet.

#include "platform/vcl/Forms.h"

#include <functional>

class TFiltraComandoF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TFiltraComandoF(QWidget* owner, TDatabase* db = nullptr);

    TListBox* lstGrupos;       // "Selecione os Grupos"
    TListBox* lstSelecionados; // "Grupos Selecionados"
    TButton *btnIncluir, *btnRetirar, *btnIncluirTodos, *btnRetirarTodos;
    TButton* btnVisualizar; // "&Visualizar Comando"

    void FormShow(TObject* Sender);
    void FormResize(TObject* Sender);
    void btnIncluirClick(TObject* Sender);
    void btnRetirarClick(TObject* Sender);
    void btnIncluirTodosClick(TObject* Sender);
    void btnRetirarTodosClick(TObject* Sender);
    void btnVisualizarClick(TObject* Sender);

private:
    void FillGroups();
    TDatabase* db_;
};

extern TFiltraComandoF* FiltraComandoF;
