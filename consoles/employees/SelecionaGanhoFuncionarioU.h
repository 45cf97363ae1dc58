#pragma once
// The filter of the earnings statement "Filtro": one employee or all, an optional customer, the
// period from a month and a year or typed, and the options of the statement. A user without the
// right to see every commission gets only his own employee's statement until a supervisor
// unlocks the choice. The statement reads only the options this dialog fills.

#include "consoles/employees/relVendaPorFuncionarioRules.h"
#include "platform/vcl/Forms.h"

#include <QDate>

#include <utility>
#include <vector>

// The openings of the statement outside the main window (the registry's "F11", the expenses
// screen's "F7"): the supervisor keypad "RE.COMISSÃO" unless the user may see commissions, as the
// main window asks; then the filter. False when the keypad refused.
bool AbreGanhosComPermissao();

class TSelecionaGanhoFuncionarioF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TSelecionaGanhoFuncionarioF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TSelecionaGanhoFuncionarioF() override;

    // The logged-in user's rights as the dialog reads them at showing: the main data module's
    // rights user unless set before.
    bool VerTodos = false;      // USUARIOS.RELATORIO_COMISSAO = 'S'
    int FuncionarioProprio = 0; // USUARIOS.COD_FUNCIONARIO, 0 when none
    bool DireitosLidos = false;

    TLabel* lblFuncionario;
    TComboBox* cbFuncionario; // "Selecione um Funcionário"
    TLabel* lblDesconto;
    TEdit* edtDesconto;   // "% Desc."
    TComboBox* cbCliente; // "Selecione um Cliente (Opcional)"
    TEdit* edtVeiculo;    // "Veículo"
    TComboBox* cbMes;     // "TODOS", "JANEIRO" … "DEZEMBRO"
    TComboBox* cbAno;     // five years around the current one
    TMaskEdit* edtData1;  // "Período"
    TMaskEdit* edtData2;  // "a"
    TMonthCalendar* MonthCalendar1;
    TCheckBox *chkMostrarCliente, *chkPorRecebimento, *chkMostrarPagas, *chkMostrarZeradas, *chkMostrarTotalVenda,
        *chkResumido, *chkAgrupar;
    TRadioGroup* rgFiltrar; // " Filtrar por "
    TRadioGroup* rgOrdenar; // " Ordernar por "
    TButton* btnVisualizar; // "&Visualizar Rel."
    TButton* btnVerTodos;   // "Ver comissão de todos funcionários"
    int Veiculo = 0;        // > 0 chosen, -1 cleared

    // The employees and customers listed, in the lists' order (code, name).
    std::vector<std::pair<int, QString>> Funcionarios, Clientes;

    void FormShow(TObject* Sender);
    void btnVisualizarClick(TObject* Sender);
    void btnVerTodosClick(TObject* Sender);
    // The period of the month and year lists into the two dates.
    void PreenchePeriodo();

    // The options of the statement as the controls stand (the period as read by Periodo).
    relVendaPorFuncionarioRules::TOpcoes Opcoes(const QDate& d1, const QDate& d2) const;
    // What the statement would be built from, without showing it; set by btnVisualizarClick.
    std::function<void(const relVendaPorFuncionarioRules::TOpcoes&)> OnVisualizar;

    // month 0: the whole year.
    static std::pair<QDate, QDate> PeriodoMesAno(int mes, int ano);
    // The "% Desc." text on leaving: empty "0,00", else its number with two decimals.
    static QString TextoDesconto(const QString& texto);

private:
    void CarregaFuncionarios(const QString& filtro, int codigo = 0);
    void CarregaClientes();
    TDatabase* db_;
    relVendaPorFuncionarioRules::TOpcoes empresa_; // the company row and installation settings
    QString data1Entrada_;
    bool preenchendoVeiculo_ = false; // the lookup's text, written back without a new lookup
};
