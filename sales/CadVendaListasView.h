#pragma once
// The header's employee, commission and department lookups: their keys (Delete empties the
// lookup's columns, Enter moves on, Esc moves back) and their "Novo" buttons, which open the
// register and read its list again.

#include "sales/SaleDocumentHeader.h"

#include <cstdint>
#include <functional>
#include <initializer_list>

class QObject;
class TControl;
class TDBEdit;
class TDataSet;

namespace CadVendaListas {

struct TUi {
    TDBEdit* edtFuncionario = nullptr;       // COD_FUNCIONARIO
    TDBEdit* edtComissaoVenda = nullptr;     // FUNC_COMISSAO_VENDA, FUNC_PC_VENDA
    TDBEdit* edtComissaoIndicacao = nullptr; // FUNC_COMISSAO_INDICACAO, FUNC_PC_INDICACAO

    // Finds them among the screen's widgets by name.
    void Setup(const QObject& owner);
};

class TView {
public:
    // `header` is the document's header; `employees` and `departments` the lists the lookups show;
    // `editing` says whether the header is being edited.
    TView(const QObject& owner, TDataSet* header, TDataSet* employees, TDataSet* departments,
          std::function<bool()> editing);
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // A key on a lookup whose columns are `columns`.
    // Delete writes the changes in turn: the employee emptied first, then its rate, which the
    // employee's reaction would otherwise give back.
    void Tecla(TControl* lookup, uint16_t& key, std::initializer_list<SaleDocumentHeader::THeaderChange> emptied);
    void TeclaFuncionario(uint16_t& key);
    void TeclaComissaoVenda(uint16_t& key);
    void TeclaComissaoIndicacao(uint16_t& key);
    // "Novo": the register, then its list read again.
    void NovoFuncionario();
    void NovoDepartamento();

    TUi Ui;

private:
    TDataSet* header_;
    TDataSet* employees_;
    TDataSet* departments_;
    std::function<bool()> editing_;
};

} // namespace CadVendaListas
