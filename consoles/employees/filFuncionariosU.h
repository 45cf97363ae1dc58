#pragma once
// The filter of the employee list "Filtra Funcionarios": the departments and work locations to
// list, each chosen by moving names between an available and a selected list.

#include "platform/vcl/Forms.h"

#include <QStringList>

class TfilFuncionariosF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TfilFuncionariosF(QWidget* owner, TDatabase* db = nullptr);
    ~TfilFuncionariosF() override;

    // The footer's user and the logo file (EMPRESA.IMAGEM): the logged-in user's and the
    // company's when created.
    QString UserName;
    QString LogoFile;

    TListBox* lbDepartamentos;    // "Departamentos"
    TListBox* lbDepartamentosSel; // "Departamentos Selecionados"
    TListBox* lbLocais;           // "Local de Trabalho"
    TListBox* lbLocaisSel;        // "Local de Trabalho Selecionado"
    TButton* btnIncluirDep;       // "&Incluir"
    TButton* btnRetirarDep;       // "R&etirar"
    TButton* btnIncluirTodosDep;  // "Incluir &Todos"
    TButton* btnRetirarTodosDep;  // "Retirar T&odos"
    TButton* btnIncluirLocal;
    TButton* btnRetirarLocal;
    TButton* btnIncluirTodosLocal;
    TButton* btnRetirarTodosLocal;
    TButton* btnVisualizar; // "&Visualizar"

    void FormShow(TObject* Sender);
    void btnVisualizarClick(TObject* Sender);

    // The names of a list, first to last.
    static QStringList Names(TListBox* list);

private:
    TDatabase* db_;
};
