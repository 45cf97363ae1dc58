#pragma once
// "Selecione os grupos": chooses the account groups the payables listing is limited to.

#include "platform/vcl/Forms.h"

#include <QStringList>

class TSelecionaGrupoF : public TForm {
public:
    explicit TSelecionaGrupoF(QWidget* owner, TDatabase* db = nullptr);

    TListBox* suiListBox1;    // "Grupos"
    TListBox* suiListBox2;    // "Selecione os Grupos"
    TButton* btnIncluir;      // "&Incluir"
    TButton* btnRetirar;      // "R&etirar"
    TButton* btnIncluirTodos; // "Incluir &Todos"
    TButton* btnRetirarTodos; // "Retirar T&odos"
    TButton* btnConfirmar;    // "C&onfirmar"
    TButton* btnCancelar;     // "&Cancelar"

    // After "C&onfirmar": the chosen names and the console's caption (" Grupos", " Grupo").
    bool Confirmado = false;
    QStringList Escolhidos;
    QString Legenda;

    static QString Caption(int chosen);

private:
    void Move(TListBox* from, TListBox* to, bool all);
};
