#pragma once
// "Filtro" of the user activity statement: an employee, a period from a month and a year or typed,
// and the kinds of activity to list; "&Visualizar Relatório" previews the earnings statement of
// those choices. A user who is not a supervisor sees only his own employee.

#include "consoles/employees/relVendaPorFuncionarioRules.h"
#include "consoles/reports/FiltroPeriodo.h"
#include "platform/vcl/Forms.h"

#include <QDate>

#include <functional>
#include <utility>
#include <vector>

class TFiltroAtividadesF : public TForm {
public:
    // db: the database to read; the main data module's when null. today: the current date unless
    // given.
    explicit TFiltroAtividadesF(QWidget* owner = nullptr, TDatabase* db = nullptr, QDate today = QDate());
    ~TFiltroAtividadesF() override;

    // The logged-in user as the dialog reads him at showing: the main data module's rights user
    // unless set before.
    bool Supervisor = false;    // USUARIOS.SUPERVISOR = 'S'
    int FuncionarioProprio = 0; // USUARIOS.COD_FUNCIONARIO
    bool UsuarioLido = false;

    TComboBox* cbFuncionario; // "Selecione um Usuário"
    TFiltroPeriodo Periodo;   // " Período Relatório "
    TMonthCalendar* MonthCalendar1;
    TCheckBox *chkOrcamentos, *chkVendas, *chkProdutosServicos, *chkRecebimentos, *chkDescontos, *chkExclusoes;
    TButton* btnVisualizar; // "&Visualizar Relatório"

    std::vector<std::pair<int, QString>> Funcionarios; // the list's employees (code, name)

    void FormShow(TObject* Sender);
    void btnVisualizarClick(TObject* Sender);
    // The statement's options as the controls stand, for the period given.
    relVendaPorFuncionarioRules::TOpcoes Opcoes(const QDate& d1, const QDate& d2) const;
    // What the statement would be built from, instead of previewing it (tests).
    std::function<void(const relVendaPorFuncionarioRules::TOpcoes&)> OnVisualizar;

private:
    TDatabase* db_;
    relVendaPorFuncionarioRules::TOpcoes empresa_;
    QString data1Entrada_;
};

namespace FiltroAtividadesU {
// "TFiltroAtividadesF": the main window's "Atividades do usuário".
void RegisterScreens();
} // namespace FiltroAtividadesU
