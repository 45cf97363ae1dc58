#pragma once
// "Selecione os Departamentos": every department starts on the right (chosen); the four buttons
// and double clicks move names across. "C&onfirmar" hands the chosen names back and retitles the
// filter's grouping item; "&Cancelar" changes nothing.

#include "platform/vcl/Forms.h"

#include <QStringList>

class TfilSelecionaDepartamentosF : public TForm {
public:
    // escolhidos and item: the filter's chosen list and its grouping item "Departamento".
    TfilSelecionaDepartamentosF(QWidget* owner, TDatabase& db, QStringList& escolhidos, TCheckBox* item);

    TListBox *lbDepartamentos, *lbSelecionados;
    TButton *btIncluir, *btRetirar, *btIncluirTodos, *btRetirarTodos, *btConfirmar, *btCancelar;

    void Confirmar();
    // The grouping item's caption for a count of chosen departments.
    static QString Titulo(int quantidade);

private:
    QStringList& escolhidos_;
    TCheckBox* item_;
};
