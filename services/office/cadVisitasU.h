#pragma once
// "Controle de Visitas": the sales visits of the employees, listed by period and employee, entered,
// changed and deleted; a user linked to an employee who is not supervisor sees and records only
// his own (cadVisitasRules).

#include "platform/vcl/Forms.h"
#include "services/office/cadVisitasRules.h"

#include <functional>
#include <vector>

class TMaskEdit;
class TStatusBar;

class TcadVisitasF : public TForm {
public:
    // db: the database to edit; the main data module's when null. The user is the logged-in one
    // unless a caller sets User (and UserEmployeeName) before showing.
    explicit TcadVisitasF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadVisitasF() override;

    cadVisitasRules::TUserScope User;
    QString UserEmployeeName;
    // The clock (the machine's unless a test sets it): the period and a new visit's day and hour.
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

    TButton* btnCadastrar; // "F2 - Cadastrar"
    TButton* btnAlterar;   // "F3 - Alterar"
    TButton* btnSalvar;    // "F4 - Salvar"
    TButton* btnCancelar;  // "F5 - Cancelar"
    TButton* btnExcluir;   // "F6 - Excluir"
    TButton* btnRelatorio; // "F7 - Relatório"
    TComboBox* cbFuncionario;
    TMaskEdit* edtData;
    TEdit* edtHora;
    TEdit* edtEmpresa;
    TMaskEdit* edtFoneEmpresa;
    TEdit* edtResponsavel;
    TMaskEdit* edtFoneResponsavel;
    TComboBox* cbUF;
    TComboBox* cbCidade;
    TComboBox* cbMaquina;
    TButton* btnNova;       // "&Nova"
    TEdit* edtMaquinaTexto; // over the machine list while no visit is edited
    TEdit* edtNegociacao;
    TMaskEdit* edtPeriodo1;
    TMaskEdit* edtPeriodo2;
    TComboBox* cbFiltroFuncionario;
    TDBGrid* grdVisitas;
    TQuery* qryVisitas;
    TDataSource* dsVisitas;
    TStatusBar* StatusBar1;

    enum class TState { Browse, Insert, Edit };
    TState State() const { return state_; }

    void FormShow();
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void Atualiza();
    void AtualizaProdutos();
    void Cadastrar();
    void Alterar();
    void Salvar();
    void Cancelar();
    void Excluir();

    // The entries behind the lists (texts and codes).
    const std::vector<cadVisitasRules::TEntry>& Funcionarios() const { return funcionarios_; }
    const std::vector<cadVisitasRules::TEntry>& FiltroFuncionarios() const { return filtro_; }
    const std::vector<cadVisitasRules::TEntry>& Maquinas() const { return maquinas_; }

private:
    void Estado(TState state);
    void MostraAtual();
    void CarregaUFs(const QString& chosen);
    void CarregaCidades(const QString& state, const QString& chosen);
    QString CodigoEstado() const;
    QString CodigoCidade() const;
    TDatabase* db_;
    TState state_ = TState::Browse;
    int produtoSelecionado_ = 0;
    std::vector<cadVisitasRules::TEntry> funcionarios_, filtro_, maquinas_;
    std::vector<QString> ufs_, cidades_; // codes behind cbUF and cbCidade
    bool carregando_ = false;
};

namespace cadVisitasU {
// "Controle de Visitas" in the main window's registry.
void RegisterScreens();
} // namespace cadVisitasU
