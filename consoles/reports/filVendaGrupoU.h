#pragma once
// "Compras / Vendas": the filter of the sales and purchases report. It fills one
// VendaGrupoRules::TOpcoes from its controls; "&Visualizar" builds the statement from that and
// hands both to the report. The dialog writes nothing to the database.

#include "consoles/reports/RelVendaPorGrupoRules.h"
#include "consoles/reports/VendaGrupoRules.h"
#include "platform/vcl/Forms.h"

#include <QStringList>

#include <array>
#include <functional>

// What the dialog reads of the installation and of the logged-in user.
struct TfilVendaGrupoContexto {
    TDatabase* Db = nullptr;
    bool VeCusto = false;       // USUARIOS.CUSTO_PRODUTO = 'S'
    bool LogAtividades = false; // the activity log: the statement goes to the support file
    QString Ramo;               // EMPRESA.EMPRESA_RAMOATIVIDADE
    QString Mesa;               // EMPRESA.EMPRESA_MESA
    bool PresetPedidos = false; // the order-list presets (PresetPedidosInstalacao)
    QDate Hoje;
    QString Logo; // EMPRESA.IMAGEM: the picture file of the report's header
};

class TfilVendaGrupoF : public TForm {
public:
    TfilVendaGrupoF(QWidget* owner, const TfilVendaGrupoContexto& contexto);
    ~TfilVendaGrupoF() override;

    // The report run by "&Visualizar" with the options and their statement (modal): the printed
    // report by default; tests put their own in.
    using TRelatorio = std::function<void(QWidget* owner, TDatabase& db, const VendaGrupoRules::TOpcoes& opcoes,
                                          const VendaGrupoRules::TConsulta& consulta)>;
    static TRelatorio& Relatorio();
    // The installation that opens the dialog on its order list ("Por Pedido", "Orçam.", address
    // and notes): the setting "RelVendasPresetPedidos" (1, S or SIM).
    static bool PresetPedidosInstalacao();

    // The options as the controls stand.
    VendaGrupoRules::TOpcoes Opcoes() const;
    // The texts of the controls that the report prints (customer, employee, CFOPs, dates).
    RelVendaPorGrupo::TTextos Textos() const;
    const TfilVendaGrupoContexto& Contexto() const { return ctx_; }

    TRadioGroup *rgMovimento, *rgFiltro, *rgTipoServico, *rgOrdem, *rgLugar;
    std::array<TRadioButton*, 8> Agrupamentos; // "Por Grupo" ... "Por Departamento"
    TMaskEdit *edData1, *edData2, *edHora1, *edHora2;
    TComboBox *cbMes, *cbAno, *cbUsuario, *cbCaixa, *cbFuncionario, *cbCliente;
    TMonthCalendar* Calendario;                                       // a click puts its day into both dates
    QStringList CodUsuarios, CodCaixas, CodFuncionarios, CodClientes; // hidden, parallel to the choosers
    TRadioGroup* rgNomeCliente;                                       // "Fantasia", "Razão"
    TListBox *lbGrupos, *lbGruposSel, *lbCfops, *lbCfopsSel, *lbLugares, *lbLugaresSel;
    TLabel *lblCliente, *lblLugares;
    TCheckBox *ckCusto, *ckAgrupar, *ckFuncionario, *ckFalta, *ckPgto, *ckFiscal, *ckEndereco, *ckObservacao,
        *ckBaixadas, *ckTaxa, *ckCustoAtual;
    std::array<TCheckBox*, 4> Canais; // table, counter, delivery, app
    // The product search and the chosen products (visible lines, codes at the same positions).
    TEdit* edProduto;
    TQuery* qryProdutos;
    TDataSource* dsProdutos;
    TDBGrid* gridProdutos;
    TListBox* lbProdutosSel;
    QStringList CodProdutos;
    TButton *btAdiciona, *btAdicionaTodos, *btRemove, *btLimpa;
    TButton* btVisualizar;
    TStatusBar* StatusBar1;

    void FormShow(TObject* Sender);
    void MovimentoClick();
    void AplicaMes();
    void Data1Exit();
    void CalendarioClick();
    void CarregaCfops();
    void CarregaLugares();
    void AgrupamentoClick(int indice);
    // Checks one grouping button and clears the others; -1 clears them all.
    void MarcaAgrupamento(int indice);
    void OpcaoClick();
    void VisualizarClick();
    // The active customers and suppliers by the name the user chose, no one chosen.
    void CarregaClientes();
    void BuscaProdutos();
    void AdicionaProdutos();
    void AdicionaTodos();
    void RemoveProduto();
    void LimpaProdutos();
    // The four move buttons of a pair of lists: one across, one back, all across, all back.
    static void Move(TListBox* de, TListBox* para, bool todos);

private:
    TfilVendaGrupoContexto ctx_;
    bool filtroDesabilitado_ = true;
};
