#pragma once
// The sale document screen "Venda": one long-lived form on which every commercial document that
// is not rung up at the counter is opened, typed, saved and printed (sales, quotes, conditional
// sales, purchases, returns, stays, rentals, tickets). This header is the frame: its datasets,
// the start modes handed over by other screens, the show and close handlers, the key map, the
// browse and edit states, the timers and the command bar. The handlers of each area live in
// their own source file (CadVendaU*.cpp).
//
// One instance is created after the login and reached through cadVendaF; closing only hides it,
// and its datasets stay open between uses.

#include "platform/data/ScratchRow.h"
#include "platform/vcl/Forms.h"
#include "sales/CadVendaBuscas.h"
#include "sales/CadVendaBusy.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaClienteVista.h"
#include "sales/CadVendaColeta.h"
#include "sales/CadVendaCondicionalView.h"
#include "sales/CadVendaDescontoView.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/CadVendaEstadoRules.h"
#include "sales/CadVendaEstadoVista.h"
#include "sales/CadVendaGradeItensView.h"
#include "sales/CadVendaItemDados.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaListasView.h"
#include "sales/CadVendaNfseRules.h"
#include "sales/CadVendaPagarView.h"
#include "sales/CadVendaParcelasView.h"
#include "sales/CadVendaPgtoNfeView.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaValidadeView.h"
#include "sales/CadVendaVeiculoView.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentSave.h"

#include <QDateTime>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

class TCadClientesF;
class TCadVendaTransporteVista;
class TCadVendaNfseMenu;
class TCadVendaEntregasMenu;
class TCadVendaImpressaoMenu;
class TCadVendaFreteVista;
class TCadVendaReferenciadasVista;
class TCadVendaChaveVista;
namespace CadVendaSalvar {
struct TEntrada;
}
namespace CadVendaExclusaoRules {
struct TTicket;
}
namespace CadVendaImpressaoRules {
struct TLayoutVenda;
}
namespace CadVendaTransporte {
struct TCtePagina;
struct TMdfePagina;
}
namespace ImportaItens {
struct TNFe;
}
namespace CadVendaDocumento {
enum class TComando;
}
class QDateTime;

// The sale-item form as the document screen drives it; the form's own area registers one
// (TcadVendaF::LinhaForm). While none is registered, "Incluir", "Alterar" and "&Incluir Item (F2)"
// stay disabled.
class TLinhaForm {
public:
    virtual ~TLinhaForm() = default;
    virtual bool Salvando() const = 0;       // the form is running its own save
    virtual QString BotaoSalvar() const = 0; // caption of its save button
    virtual void PressionaSalvar() = 0;      // "F4 - Salvar", save requested, button pressed
    virtual bool GradeComFoco() const = 0;   // its line grid has the focus (during a save: when it began)
    virtual int QuantidadeCaixa() const = 0; // wholesale box quantity of its product
    virtual double FatorEstoque() const = 0;
    virtual int MaiorItem() const = 0;
    virtual void SetMaiorItem(int key) = 0;
    virtual void MostraProduto(int productCode) = 0; // its product query and the three price edits
    virtual TModalResult Mostra(TDataSource* lines) = 0;
    // Told before Mostra: the document's lines, a list the form only moves over, and the line's
    // complement row, which the form edits apart from the document until the line's save.
    virtual void MostraAoLado(TDataSource* /*documentLines*/, TDataSource* /*complement*/) {}
    // The document's total as the screen shows it, told before the form shows and at each change
    // while it is open.
    virtual void MostraTotal(const QString& /*total*/) {}
};

class TcadVendaF : public TForm {
public:
    // db: the database (the data module's when null).
    explicit TcadVendaF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadVendaF() override;

    // ---- Datasets (other screens use them by name) -------------------------------------------
    TTable* tbClientes; // VENDA: the document header, one row at a time
    TDataSource* dsClientes;
    TTable* tbVendaItem; // VENDAITEM: the active lines
    TDataSource* dsVendaItem;
    // The line the item form adds or changes, apart from the lines until it saves: tbVendaItem's
    // fields and the line's rules; its save hands the line to the document and the list shows it.
    std::unique_ptr<TScratchRow> tbLinhaForm = std::make_unique<TScratchRow>();
    std::unique_ptr<TDataSource> dsLinhaForm = std::make_unique<TDataSource>(tbLinhaForm.get());
    // That line's complement, as the item form edits it: apart from the document's complements
    // until the line's save hands both over; the form's cancel gives both up.
    std::unique_ptr<TScratchRow> tbComplForm = std::make_unique<TScratchRow>();
    std::unique_ptr<TDataSource> dsComplForm = std::make_unique<TDataSource>(tbComplForm.get());
    TTable* tbVendaitemCompl; // CAD_VENDAITEMCOMPL of the current line
    TDataSource* dsVendaitemCompl;
    TTable* tbParcelas; // RECEBER: receivable instalments
    TDataSource* dsReceber;
    TTable* tbPagar; // PARCELAS_PAGAR: payable instalments
    TDataSource* dsPagar;
    TTable* tbFrete; // CAD_FRETE
    TDataSource* dsFrete;
    TTable* tbPgtoNfe; // CAD_FORMAPGTONFE
    TDataSource* dsPgtoNfe;
    TTable* tbRemovidoCondicional; // VENDAITEM lines taken out of a conditional sale
    TDataSource* dsItensRemovidos;
    TTable* tbPecas; // CAD_ROUPAS of the current line
    TDataSource* dsPecas;
    TTable* tbOdontoGrama; // CAD_ODONTOGRAMA
    TDataSource* dsOdontoGrama;
    TTable* tbColunas; // CAD_COLUNAS
    TDataSource* dsColunas;
    TQuery* tbDevolucao; // CAD_NFREF by :pNotafiscal
    TDataSource* dsDevolucao;
    TQuery* tbTransporte; // CAD_CTE by :pNotafiscal
    TDataSource* dsTransporte;
    TQuery* tbMDFe; // CAD_MDFE by :pNotafiscal
    TDataSource* dsMDFe;
    TTable* tbFormapgto; // CAD_FORMAPGTOITEM of the chosen payment plan
    TDataSource* dsFormapgto;
    TTable* tbFuncionarios; // FUNCIONARIO, active
    TDataSource* dsFuncionarios;
    TTable* tbDepartamentos; // DEPARTAMENTOS
    TDataSource* dsDepartamentos;
    TTable* tbFinancimentos; // CAD_FINAN
    TDataSource* dsFinancimentos;
    TQuery* qryTransportadoras; // carriers
    TDataSource* dsTransportadoras;
    TQuery* qryListaClientes; // the customer of the document
    TDataSource* dsListaClientes;
    TQuery* qryUsuarios; // select * from usuarios

    // ---- Controls ----------------------------------------------------------------------------
    TPanel* pnlCabecalho;          // header panel
    TLabel* Label1;                // "Nº Venda*"
    TDBEdit* DBEdit1;              // document number (NF)
    TLabel* Label4;                // "Cliente*"
    TEdit* edtCliente;             // the customer edit (COD_CLIENTE holds the choice)
    TLabel* lblFornecedor;         // supplier lookup label
    TEdit* edtFornecedor;          // the supplier edit (COD_FORNECEDOR holds the choice)
    TDBGrid* suiDBGrid3;           // the customer drop-down list, serving one edit at a time
    TButton* btnAlterarFornecedor; // "Alterar"
    TButton* btnNovoFornecedor;    // "Novo"
    TLabel* Label22;               // "Dt. Venda*"
    TDBEdit* edtDtVenda;           // DT_VENDA
    TDBEdit* edtCfop;              // COD_CFOP
    TLabel* lblFuncionario;
    TDBEdit* edtFuncionario; // COD_FUNCIONARIO
    TButton* btnNovoFuncionario;
    TDBEdit* edtDepartamento;     // COD_DEPARTAMENTO
    TDBComboBox* edtModelo;       // NOTA_MODELO, "Modelo do Documento"
    TDBEdit* edtSerie;            // NOTA_SERIE
    TDBComboBox* edtFinalidade;   // NOTA_SIT_DOCUMENTO, "Finalidade NF-e" of the fiscal block
    TDBComboBox* cbFinalidadeRef; // the same on the tab "Documentos Referenciados"
    TDBComboBox* edtFrete;        // FRETE, "Frete*" of the fiscal block
    TDBEdit* edtDesconto;         // TOTAL_DESCONTO
    TDBEdit* edtPcDesconto;       // PC_DESCONTO
    TLabel* lblChave;             // access key
    TDBEdit* edtChave;            // NOTA_CHAVE_NFE
    TLabel* Label47;              // "Válido por"
    TLabel* Label16;              // "Validade"
    TDBEdit* suiDBEdit15;         // validity in days
    TDBEdit* suiDBEdit8;          // validity date
    TCheckBox* chkGerarSped;      // "Gerar &SPED"
    TDBCheckBox* suiDBCheckBox1;  // " Orçamento" (BO_ORCAMENTO)
    TDBMemo* memoObservacao;      // OBSERVACAO
    TDBMemo* memoEstadia;         // stay memo (hotel)

    TPageControl* suiPageControl1; // the document's tabs
    TTabSheet* tsItens;            // 0 "Itens da Venda"
    TTabSheet* tsColunas;          // 1 "Colunas"
    TTabSheet* tsRemovidos;        // 2 "Itens Removidos"
    TTabSheet* tsCelular;          // 3 "Celular"
    TTabSheet* tsVeiculo;          // 4 "Veículo"
    TTabSheet* tsTransporte;       // 5 "Transporte"
    TTabSheet* tsReceber;          // 6 "Receber"
    TTabSheet* tsReferenciados;    // 7 "Documentos Referenciados"
    TTabSheet* tsFormaPagamento;   // 8 "Forma de Pagamento"
    TPageControl* suiPageControl2; // transport sub-pages
    TDBGrid* gridItens;            // lines
    TDBGrid* gridParcelas;         // instalments
    TDBGrid* gridPagar;            // payables
    TDBEdit* edtCelularModelo;     // CELULAR_MODELO
    TDBEdit* edtVeiculo;           // VEICULO
    TDBEdit* edtFormaPgto;         // FORMAPGTO_CODIGO (payment-forms lookup)
    TLabel* lblFormaPgto;
    TComboBox* cbFormaPagamento; // payment-form list
    TRadioButton* rbFixas;       // "Fixas"
    TRadioButton* rbOutras;      // "Outras"
    TEdit* edtChaveReferenciada; // referenced access key
    TButton* btnAdicionarChave;  // "Adicionar Chave"
    TDBGrid* gridReferenciados;  // the referenced keys, column "Chave"
    TPopupMenu* pmReferenciados;
    TMenuItem* mnuExcluirChave;     // "Excluir"
    TButton* btnLancarFrete;        // "Lançar Frete"
    TButton* btnRemoverFrete;       // "Remover Frete"
    TComboBox* cbPgtoNfe;           // payment list of the fiscal document
    TDBComboBox* cbModalidadeFrete; // FRETE, "Modalidade Frete*" of the transport tab
    TDBEdit* edtCte;                // first CT-e edit
    TLabel* lblParcelas[5]; // "Nº de Parcelas:", "Valor  Entrada:", "1ª à vista:", "Dias p/ Vencim.:", "1º Vencimento:"
    TPanel* pnlResumoFiscal; // fiscal document summary
    TDBCheckBox*
        chkFaturaLocacao;     // the first check box: "Fatura de Locação" (BO_LOCACAO), "Com essência" for laundries
    TPanel* pnlFiscalCompra;  // the fiscal block of purchases (100 pixels when shown)
    TPanel* pnlComissao;      // "Indicou a venda:" / "Efetuou a venda" (82 pixels)
    TPanel* pnlAviso;         // notice panel (56 pixels)
    TLabel* lblAviso;         // "NF CANCELADA", "CUPOM CANCELADO", "NF DEVOLUÇÃO", "NF DEVOLVIDA"
    TLabel* lblNfeCaption;    // "Esta é a NF-e nº:"
    TLabel* lblNfeNumero;     // the NF-e number, "000" when none
    TPanel* pnlTotais;        // general totals (132 pixels)
    TLabel* lblRestante;      // "Vlr. Restante" / "Vlr. Juros"
    TDBEdit* edtRestante;     // NOTA_TOT_RESTANTE or TOTAL_JUROS
    TDBEdit* edtTotalBruto;   // TOTAL_BRUTO
    TDBEdit* edtTotalLiquido; // TOTAL_LIQUIDO
    TPanel* pnlResumoEstadia; // stay summary of a hotel (95 pixels)
    TPanel* pnlParcelasAlterar;     // the instalment-change panel
    TLabel* lblValorVenda;          // "Valor da Venda"
    TLabel* lblJurosParcelas;       // "Juros"
    TLabel* lblValorLiquido;        // "Valor Venda Líquida"
    TLabel* lblSomaParcelas;        // "Soma das Parcelas"
    TButton* btnAlterarVencValores; // "Alterar Venc/Valores"
    TButton* btnGerarParcelas;      // "&Gerar Parcelas"
    TButton* btnLancarColunas;      // "Lançar Colunas no pedido"
    TPanel* pnlPagarLateral;        // the payables side panel and its four pickers
    TLabel* lblPaga;                // legend "Paga"
    TEdit* FlatEdit20;              // "Funcionário"
    TEdit* FlatEdit7;               // "Grupo*"
    TEdit* FlatEdit22;              // "Veículo"
    TEdit* FlatEdit8;               // "Departamento*"
    TLabel* lblPickers[4];
    TPanel* pnlBotoesItens;           // the line buttons
    TButton* btnIncluirItem;          // "Incluir"
    TButton* btnAlterarItem;          // "Alterar"
    TButton* btnExcluirItem;          // "Excluir"
    TButton* btnDevolvCodigo;         // "Devolv.Codigo"
    TButton* btnDevolvSelecion;       // "Devolv.Selecion."
    TButton* btnFaturar;              // "Faturar"
    TPanel* pnlOrdemLinhas;           // the line-order panel, browse state only
    TButton* FlatButton15;            // "/\\"
    TButton* FlatButton16;            // "\\/"
    TMenuItem* mnuImprimirColunas;    // "Imprimir &Colunas"
    TMenuItem* mnuRemoverSelecionado; // "Remover Selecionado"

    TPanel* pnlBotoes;               // the command bar
    TButton* btnNovo;                // "F2 - Novo"
    TButton* btnAlterar;             // "F3  -  Alterar"
    TButton* btnSalvar;              // "F4  -  Salvar"
    TButton* btnCancelar;            // "F5 - Cancelar"
    TButton* btnExcluir;             // "F6 - Excluir"
    TButton* btnPesquisar;           // "F7 - Pesquisar"
    TButton* btnImpVenda;            // "F8 - Imp.Venda"
    TButton* btnImpCupom;            // "F9 - Imp.Cupom"
    TButton* btnNotasLancar;         // "Notas à Lancar"
    TButton* btnLocalizarKit;        // "Localizar KIT"
    TButton* btnNfe;                 // "F10 - NF-e"
    TButton* btnNfse;                // "F11 - NFS-e"
    TButton* btnNfce;                // "F12 - NFC-e"
    TButton* btnCte;                 // "CRL+T - CT-e"
    TButton* btnMdfe;                // "CTR+M - MDF-e"
    TButton* btnDuplicar;            // "Duplicar"
    TButton* btnUnificar;            // "Unificar"
    TButton* btnReceber;             // "Receber"
    TButton* btnCorrPesagem;         // "Corr.Pesagem"
    TButton* btnRessomar;            // "Ressomar"
    TButton* btnConsProdutos;        // "Cons. Produtos"
    TButton* btnImportarXml;         // "Importar &XML"
    TButton* btnCalcularAntecipacao; // "Calcular Antecipação"
    TButton* btnFunrural;            // "Funrural"
    TStatusBar* StatusBar1;
    TMainMenu* MainMenu1;
    TMenuItem* Configuraes1;         // "&Configurações"
    TPopupMenu* PopupMenu1;          // line menu
    TMenuItem* mnuIncluirItem;       // "&Incluir Item (F2)"
    TMenuItem* mnuLinhas[4];         // the four line items
    TMenuItem* mnuAlterarQuantidade; // "Alterar &Quantidade"
    TMenuItem* mnuColunas[3];        // "Incluir Colunas", "Alterar Colunas", "Excluir Colunas"
    TTimer* TimerClose;
    TTimer* timerhide;
    TTimer* TimerTAB;
    TTimer* timerOrcamento;

    // ---- State shared with the other screens and areas ---------------------------------------
    bool Ocupado = false;
    bool IniciandoEdicao = false;
    bool Descartando = false;
    bool Cancelando = false;
    bool ModoAlteracao = false;
    bool AlterandoSalvo = false;
    rtl::Currency TotalBase;
    QString RecebidaBase;
    QString TipoAoEditar;
    QString NumeroDigitado, NumeroAoEntrar, NumeroProximo, NumeroDuplicado, OrcamentoAoAlterar, NotaAtual;
    bool EstadoMudou = false;
    bool PesquisarAoMostrar = false;
    bool VoltarAoNavegador = false;
    bool ModoEstadia = false;
    bool AbertoComoVenda = false;
    bool ModoReserva = false;
    bool ModoCheckIn = false;
    bool CheckInCombinado = false;
    int ProximaCombinada = 0;
    rtl::Currency ValorCheckIn;
    bool CarregandoDeFora = false;
    QString XmlImportado;
    int VendaPendenteUsuario = -1;
    QString TextoAoEntrar;
    bool ExclusaoEmLote = false;
    bool CFOPAlterado = false;
    // The discounts' state, which the discount edits keep (see Descontos).
    CadVendaDesconto::TEstado EstadoDesconto;
    bool& DescontoValorProduto = EstadoDesconto.ValorProduto; // the product-value discount may be spread
    bool Excluindo = false;
    // The payables pickers' chosen codes, which the payables panel keeps (see Pagar).
    CadVendaPagar::TEscolhidos EscolhidosPagar;
    int& FuncionarioEscolhido = EscolhidosPagar.Funcionario;
    int& GrupoEscolhido = EscolhidosPagar.Grupo;
    int& VeiculoEscolhido = EscolhidosPagar.Veiculo;
    int& DepartamentoEscolhido = EscolhidosPagar.Departamento;
    int ChaveGravando = -1; // the key of the header row being posted
    // The stored document the screen shows, as the sale document reads it: loaded when the header
    // shows it and again after its save; none for a new one.
    std::optional<SaleDocument::TSaleDocument> Documento;
    // The document's lines, and those taken out of a conditional sale, as the document holds them
    // until the save, which writes them: they follow every post and deletion of tbVendaItem and
    // tbRemovidoCondicional as it is made.
    SaleDocument::TLinesDraft Linhas, LinhasRemovidas;
    // The header, the other details and the money rows as the document holds them until the save.
    CadVendaColeta::TRascunhos Rascunhos;
    // Every write of the header reaches that document (CadVendaCabecalhoEscrita) while the screen lives.
    std::unique_ptr<CadVendaCabecalhoEscrita::TDocumentoDoCabecalho> DocumentoDoCabecalho;
    // The item form's next new line was priced by a plan it kept: its hand-over goes through the
    // document's add-line (LinhaNova over the plan), once; the refusal's text, empty when held.
    std::function<QString(TDataSet& lines, SaleDocument::TLinesDraft& draft, const TDataSet& row)> LinhaNovaPlanejada;
    QString NFLocacaoAoEditar;
    int MaiorColuna = 0; // highest CAD_COLUNAS code of the document
    // The payment plan's state, which the tab "Receber" edits: the chosen plan (code -1 = none) and
    // the customer's monthly limit.
    CadVendaParcelas::TEstado EstadoParcelas;
    CadVendaLeituras::TPlano& PlanoEscolhido = EstadoParcelas.Plano;
    rtl::Currency& LimiteMensalCliente = EstadoParcelas.Limite;
    rtl::Currency LimiteCliente;
    bool SemCadastro = false;
    // Quantities committed by the lines posted since the header entered insert or edit:
    // "product=quantity" lines.
    QStringList QuantidadesPendentes;
    // Line posting.
    bool ItemEmEdicao = false, ImportandoItens = false, ExcluindoItens = false, AlterandoItem = false;
    bool PrimeiroItemHotel = false;
    QString ApartmentName; // the room of a hotel document's first line
    CadVendaRules::TLineValues ValoresAnteriores;
    TLinhaForm* LinhaForm = nullptr;
    TCheckBox* chkSemIcmsSt; // "Sem ICMS ST" (hidden)
    TPanel* pnlInformacoes;  // the strip holding the credit panel (56 pixels)
    TPanel* pnlCredito;
    TLabel* lblLimiteAtual;      // "Limite Atual:" figure
    TLabel* lblLimiteDisponivel; // "Limite Disponível:" figure
    TLabel* lblDebitoAtual;      // "Débito Atual:" figure
    TLabel* lblAvisoCliente;     // "CPF/CNPJ INVÁLIDO" / "CLIENTE COM SUBSTITUIÇÃO TRIBUTÁRIA"
    TLabel* lblTotalKit;         // "Total: " of the kit search
    TButton* btnAlterarCliente;  // "Alterar" beside the customer
    TButton* btnHist;            // "Hist."
    TButton* suiButton13;        // "Novo" beside the customer

    // ---- Commands, header edits, discounts and apportionment --------------------------------
    TDBEdit* edtDescontoServico;    // DESCONTO_SERVICO
    TDBEdit* edtPcDescontoServico;  // PCDESCONTO_SERVICO
    TDBEdit* edtDescontoProdutos;   // "Total Desc." (read-only)
    TDBEdit* edtBcIcmsSubst;        // NOTA_BC_ICMS_SUBST
    TDBEdit* edtVlIcmsSubst;        // NOTA_VL_ICMS_SUBST (read-only)
    TDBEdit* edtVlIpi;              // NOTA_VL_IPI
    TDBEdit* edtVlFrete;            // NOTA_VL_FRETE
    TDBEdit* edtVlSeguro;           // NOTA_VL_SEGURO
    TDBEdit* edtVlOutrasDesp;       // NOTA_VL_OUTRAS_DESP
    TMonthCalendar* MonthCalendar2; // under the validity date edit
    TButton* btnNovoDepartamento;   // "Novo" beside the department
    TButton* btnNovoFuncionarioComissao;
    TDBEdit* edtComissaoVenda;     // FUNC_COMISSAO_VENDA
    TDBEdit* edtComissaoIndicacao; // FUNC_COMISSAO_INDICACAO
    TDBEdit* edtPlaca;             // vehicle tab: PLACA, ANO, COR, KM, CHASSIS, OUTRAS
    TDBEdit* edtAno;
    TDBEdit* edtCor;
    TDBEdit* edtKm;
    TDBEdit* edtChassis;
    TDBEdit* edtOutras;
    TDBMemo* memoDefeito;    // DEFEITO
    TDBMemo* memoAcessorios; // ACESSORIOS
    TQuery* qryVeiculos;     // the customer's earlier vehicles
    TDataSource* dsVeiculos;
    TDBGrid* suiDBGrid9;    // the vehicle picker
    TDBEdit* edtCelularCor; // phone tab
    TDBEdit* edtCelularFabricante;
    TDBEdit* edtCelularImei;
    TDBEdit* edtCelularAcessorios;
    TDBMemo* memoCelularDefeito;
    TDBMemo* memoCelularComplementares;
    TQuery* qryNF; // the duplicate-number check

    int NumeroAnterior = 0;
    bool EstadoInsercao = false; // the header's current change began as an insert
    // The product discount pair on the last entry to its edits (restored on a refusal).
    rtl::Currency& DescontoLembrado = EstadoDesconto.Lembrado;
    double& PcDescontoLembrado = EstadoDesconto.PcLembrado;

    // Saving: what the checks found to be written with the document, in its one transaction.
    using TGravacao = SaleDocumentSave::TChecks;
    // The altered sale's total changed: its old cash rows go with the next committed save.
    bool BaixasPendentes = false;
    CadVendaSalvar::TEntrada EntradaSalvar(bool inserting) const;
    // The quote switch after a click on the quote box.
    void timerOrcamentoTimer(TObject* Sender);
    // Writes the document in one transaction; false (nothing written, the failure shown, the
    // screen still editing with its cached changes) when any write fails.
    bool GravaVenda(const TGravacao& gravacao);
    // The number a failed save drew for this document, used again by the next try.
    CadVendaColeta::TSorteado NumeroSorteado;
    // The missing tax regime is told once per document.
    int RegimeAvisadoDe = 0;

    // ---- Instalment plan of the tab "Receber" -------------------------------------------------
    // The tab's view, over the plan's state above.
    std::unique_ptr<CadVendaParcelas::TView> Parcelas;
    // The quick-sale dialog's payment choice (its "Forma de Pagamento" group: 0 "&Venda à Vista",
    // 1 "Cartão &Débito", 2 "Cartão &Crédito", 3 "C. Créd. &Parc.", 4 "&Informar Depois"), set by
    // the dialog; -1 none.
    int FormaVendaRapida = -1;
    // The reservation being turned into a check-in (RESERVA_CODIGO), set by the reservations
    // screen; the save deletes it with the document. -1 none.
    int ReservaCodigo = -1;
    // With it, what the new stay takes from the reservation: customer, remark (OBSERVACAO), booking
    // moment (DT_RESERVA) and the user who stored it (USUARIO_RESERVA).
    struct TReservaCabecalho {
        int Cliente = 0;
        QString Observacao;
        QDateTime Data;
        int Usuario = 0;
    } ReservaCabecalho;
    // What "Sim" to the closing's NFS-e question runs in place of the menu item "Gerar NFS-e"
    // (a recording stand-in); while it is empty the menu item runs, once the NFS-e area is there.
    std::function<void()> OfertaNFSe;
    // The quick-sale fill-in of the closing.
    void PreencheVendaRapida();
    // After the commit: the settlement of the saved first instalment (or payable) when it is due.
    void BaixaImediata();
    void CreateParcelasControls();
    void WireParcelas();
    // The payables side panel's view.
    std::unique_ptr<CadVendaPagar::TView> Pagar;

    void CreateCommandControls();
    void WireCommands();
    // Commands.
    void suiButton5Click(TObject* Sender); // "Receber" / "Pagar"
    void IniciaCte();
    void IniciaMDFe();
    // ---- Transport ("Dados CT-e") and manifest ("MDF-e") pages ----
    // A view of the sale's CAD_CTE and CAD_MDFE rows, made by CreateTransportView.
    TCadVendaTransporteVista* Transporte = nullptr;
    // The header's access key, and the referenced documents' tab over tbDevolucao.
    TCadVendaChaveVista* Chave = nullptr;
    TCadVendaReferenciadasVista* Referenciadas = nullptr;
    void CreateTransportView();
    // A picker's typed text looked up: shown with its companion (a state, a CPF), kept pending.
    bool EscolheNoPicker(TEdit* name, TEdit* extra, int& pending, const CadVendaBuscas::TBusca& lookup);
    // The transport checks of ValidaCliente for "CTE" and "MDFE"; false after the refusal's notice,
    // with the user sent to the field.
    bool ValidaTransporte(const QString& kind);
    // The customer's municipality becomes the CT-e's destination.
    void CteDestinoDoCliente(const QVariant& customer);
    void GerarCte(const QString& numero, const QDateTime& emissao);
    void GerarMDFE(const QString& numero, bool carregamentoPosterior);
    // ---- end of the transport pages ----
    // Header number, dates and lookups.
    void DBEdit1Enter(TObject* Sender);
    void DBEdit1KeyPress(TObject* Sender, QChar& Key);
    void DBEdit1Exit(TObject* Sender);
    void VerificaNFCadastrada();
    void suiDBEdit17Enter(TObject* Sender);
    void suiDBEdit17Exit(TObject* Sender);
    // The validity pair: the view, made on first use, behind the handlers the screen wires.
    CadVendaValidade::TView& Validade();
    std::unique_ptr<CadVendaValidade::TView> validade_;
    void suiDBEdit8Enter(TObject* Sender);
    void suiDBEdit8Exit(TObject* Sender);
    void suiDBEdit8KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBEdit15Exit(TObject* Sender);
    void MonthCalendar2Click(TObject* Sender);
    // The lookups' keys and "Novo" buttons: the view, made on first use, behind the handlers wired.
    CadVendaListas::TView& Listas();
    std::unique_ptr<CadVendaListas::TView> listas_;
    void suiDBLookupComboBox2KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBLookupComboBox3KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBLookupComboBox8KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBLookupComboBox6KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiButton18Click(TObject* Sender);
    void suiButton19Click(TObject* Sender);
    void suiDBCheckBox1Click(TObject* Sender);
    // Discounts, commissions and the line grid.
    void CalculaDesconto();
    void RecalculaComissao();
    // The discounts: the view, made on first use, behind the handlers the screen wires.
    CadVendaDesconto::TView& Descontos();
    std::unique_ptr<CadVendaDesconto::TView> descontos_;
    void DescontoEnter(TDBEdit* edit);
    void DescontoExit(TDBEdit* edit);
    // The line grid's colours for the row being drawn (selected: one of the chosen rows).
    // The line grid and its buttons: the view, made on first use, behind the handlers wired.
    CadVendaGradeItens::TView& GradeItens();
    std::unique_ptr<CadVendaGradeItens::TView> gradeItens_;
    void suiDBGrid2DrawColumnCell(bool selected);
    void suiDBGrid2DblClick(TObject* Sender);
    void suiDBGrid2KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    // Apportionment, re-summing, stay and vehicle data.
    void Rateio();
    void RecalculaFrete();
    void RecalculaTotais();
    void DespesaExit(TDBEdit* edit);
    void btnFunruralClick(TObject* Sender);
    void Label1DblClick(TObject* Sender);
    void suiDBEdit52Change(TObject* Sender);
    void suiDBEdit52KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBEdit52Exit(TObject* Sender);
    // The vehicle picker: the view, made on first use, behind the handlers the screen wires.
    CadVendaVeiculo::TView& Veiculos();
    std::unique_ptr<CadVendaVeiculo::TView> veiculos_;
    void suiDBGrid9DblClick(TObject* Sender);
    void suiDBGrid9KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBEdit59Change(TObject* Sender);
    void suiDBMemo1KeyPress(TObject* Sender, QChar& Key);
    void DBCheckBox1Click(TObject* Sender);

    // ---- Weighing correction, garments, dental chart, quick sale and columns -----------------
    bool OdontoContinuar = false; // the line entry was opened from the dental chart
    bool EditandoColunas = false; // "Incluir Colunas" or "Alterar Colunas" runs
    // The column the columns screen edits, and the garment the garments' list edits, each held
    // apart until it is stored.
    std::optional<CadVendaDetalhes::TEmEdicao> ColunaEmEdicao, PecaEmEdicao;
    bool ConfereEntradaCriada = false;
    TMenuItem* mnuIncluirItemOdonto; // "Incluir Item Odonto"
    TDBGrid* gridColunas;            // the columns of the tab "Colunas"
    TLabel* lblTotalColunas;         // "Total:"
    TButton* btnSomarColunas;        // "Somar"
    void CreateSatelites();          // the controls and handlers of these areas
    void SeguePecas();               // tbPecas and tbVendaitemCompl show the current line's garments and complement
    void suiButton6Click(TObject* Sender); // "Corr.Pesagem"
    void IncluirItemOdonto1Click(TObject* Sender);
    void IncluirColunas1Click(TObject* Sender);
    void AlterarColunas1Click(TObject* Sender);
    void EditaColunas(bool nova);
    void ExcluirColunas1Click(TObject* Sender);
    void SomarColunas();                       // "Somar"
    void LancarColunas(TObject* Sender);       // "Lançar Colunas no pedido"
    void btnNotasLancarClick(TObject* Sender); // "Notas à Lancar"
    void btnFaturarClick(TObject* Sender);     // "Faturar"
    void tbColunasBeforeInsert(TDataSet* DataSet);

    // ---- The frame ---------------------------------------------------------------------------
    void OpenDataSets();
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void HabilitaTodos();
    void DesabilitaTodos();
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormKeyPress(TObject* Sender, QChar& Key);
    void FormCanResize();
    void suiPageControl1Change(TObject* Sender);
    void suiPageControl2Change(TObject* Sender);
    void TimerCloseTimer(TObject* Sender);
    void timerhideTimer(TObject* Sender);
    void TimerTABTimer(TObject* Sender);
    void Configuraes1Click(TObject* Sender);

    // ---- Routines of the other areas (filled by their own source files) ----------------------
    void TrocaLabel();
    // Document numbers: the proposal of the sale number and its stamping on the money rows, and
    // the switch between sale and open form.
    void SequenciaVenda();
    void DefineOrcamento();
    void VerificaVendaUsuario();
    // The header's employee changed: asks whether every line takes the employee and its
    // commission, and re-spreads the line commissions by line kind on yes.
    void AlteraComissaoItens();
    // Header events.
    void tbClientesNewRecord(TDataSet* DataSet);
    void tbClientesAfterInsert(TDataSet* DataSet);
    void tbClientesAfterEdit(TDataSet* DataSet);
    void tbClientesBeforePost(TDataSet* DataSet);
    // The header's work before it is stored, a step of the save: the purchase's date, the
    // approval, the customer on the money rows, the columns stamped at the save, the definitive
    // number and the transport rows' pending typing.
    void CabecalhoAoGravar();
    void tbClientesAfterPost(TDataSet* DataSet);
    void tbClientesAfterScroll(TDataSet* DataSet);
    void CarregaDocumento();
    void dsClientesStateChange(TDataSource* Sender);
    CadVendaEstado::TTela TelaEstado() const;
    void AplicaBotoes(const CadVendaEstado::TBotoes& botoes);
    void dsClientesDataChange(TDataSource* Sender, TField* Field);
    // The direction check: switches between the purchase and the sale layout.
    void VerificaEntradaSaida();

    // Fiscal data: the document CFOP following the customer's place and the lines, the CFOP edit,
    // the supplier's access key, and the hand-over of "F10 - NF-e" and "F12 - NFC-e".
    void TrocaCFOP();
    void edtCfopEnter(TObject* Sender);
    void edtCfopExit(TObject* Sender);
    void PesquisaCfop();
    void btnNfeClick(TObject* Sender);
    void btnNfceClick(TObject* Sender);
    // Freight modality, freight rows and referenced keys.
    // The show-time layout by line of business.
    void LayoutRamoAtividade();
    // The customer and supplier of the shown document in their edits (walk-in mode included).
    void MostraParceiros();
    void EscondeListaClientes();
    // MODELO_FRETE of section CONFIG of the station's config.ini; empty when absent.
    QString ModeloFreteEstacao() const;
    // A picker's text set without running its change handler.
    static void SetPickerText(TEdit* picker, const QString& text);
    // The handlers of the lines.
    void tbVendaItemBeforeInsert(TDataSet* DataSet);
    void tbVendaItemNewRecord(TDataSet* DataSet);
    void tbVendaItemAfterInsert(TDataSet* DataSet);
    void tbVendaItemBeforeEdit(TDataSet* DataSet);
    void tbVendaItemBeforePost(TDataSet* DataSet);
    void tbVendaItemAfterPost(TDataSet* DataSet);
    void tbVendaItemBeforeCancel(TDataSet* DataSet);
    void tbVendaItemBeforeDelete(TDataSet* DataSet);
    void tbVendaItemAfterDelete(TDataSet* DataSet);
    void tbVendaItemAfterScroll(TDataSet* DataSet);
    void tbVendaItemCalcFields(TDataSet* DataSet);
    void dsVendaItemDataChange(TDataSource* Sender, TField* Field);
    // A value of a line being edited changed (the list's own row or the item form's).
    void LinhaMuda(TDataSet* l, TDataSource* source, TField* Field);
    // The item form's row over the current line, as the document holds it.
    void AbreLinhaDoForm();
    // The item form's row posted: its changed columns go to the document's lines and the list.
    void EntregaLinhaDoForm(TDataSet* row);
    // The item form's row posted a new line: the document's lines take it and the list shows it.
    void EntregaLinhaNova(TDataSet* row);
    // What the document's add-line takes beside a line's plan, from this screen's own document: its
    // header as it stands, the company's settings (read once), the user and the header's department
    // as the station, and the lines' generator for further keys.
    SaleDocument::TLinesDraft::TAddLine AcrescimoDaLinha();
    // The item form's row started as a new line (the line's insert events: its keys and defaults).
    TDataSet* NovaLinhaDoForm();
    // The item form's complement row: empty for a new line, the line's complement as the document
    // holds it for a changed one; at the line's save, what it holds goes to the document.
    void AbreComplementoDoForm(bool novaLinha);
    void EntregaComplementoDoForm(const TDataSet& line);
    // The line the line's details (complement, garments) follow: the item form's new line until
    // the lines take it, otherwise the current line of the list.
    TDataSet* LinhaAtual() const;
    void dsVendaItemStateChange(TDataSource* Sender);
    // The credit panel's three figures from LimiteCliente and NOTA_TOT_RESTANTE.
    void MostraCredito();
    // The product data of the document's lines, read in one statement.
    void CarregaProdutosLinhas();
    // Line commands.
    void BotoesVendaitem();
    void suiPopupMenu1Popup(TObject* Sender);
    void CadastrarConta1Click(TObject* Sender);
    void AlterarItem1Click(TObject* Sender);
    void AlterarCadastro1Click(TObject* Sender); // "Alterar &Quantidade"
    void ExcluirCont1Click(TObject* Sender);
    void FlatButton15Click(TObject* Sender);
    void FlatButton16Click(TObject* Sender);
    void suiButton20Click(TObject* Sender);
    void FlatButton17Click(TObject* Sender);
    // The supervisor check of a restricted user; false stops the command.
    bool ConfirmaSupervisor();
    // Customer and supplier picking, and the state the screen shows: views of their own, made with
    // the controls.
    std::unique_ptr<TCadVendaClienteVista> cliente_;
    std::unique_ptr<TCadVendaEstadoVista> estado_;
    void CriaVistas();
    // The partner checks before an NF-e ("NFE"), a CT-e ("CTE") or an MDF-e ("MDFE"); the outcome
    // is left in ClienteValido.
    void ValidaCliente(const QString& kind);
    bool ClienteValido = false;
    QString cfopAoEntrar_;                          // the CFOP edit's text on entering it
    bool ReabreListaClientes(const QVariant& code); // every active customer, on `code`, quietly
    // A payables picker's text changed: its lookup, then its code into every payable row.
    void PickerChange(TEdit* picker);
    void PickersCompra(); // a purchase's payables start with the group "COMPRAS" and the first department
    // The payables grid's row colour ("Pendente" red, "A Vencer" the text colour, "Paga" $FF8000).
    void suiDBGrid1DrawColumnCell();
    // Moves the current line one place (-1 up, 1 down) among the saved lines of the document.
    void MoveLinha(int step);
    void Resumo();
    void SomaRemovidos();
    void CadastraItem();
    void RecalculaDesconto();
    void btnNovoClick(TObject* Sender);
    void btnAlterarClick(TObject* Sender);
    void IniciaAlteracao(); // the shown document opened for editing: its commands and entry controls
    void btnSalvarClick(TObject* Sender);
    void btnCancelarClick(TObject* Sender);
    void btnExcluirClick(TObject* Sender);
    void btnPesquisarClick(TObject* Sender);
    void btnCteClick(TObject* Sender);
    void btnMdfeClick(TObject* Sender);
    void EntregaAoGerenciador(int modelo, const TButton* command);
    void EmiteTransporte(bool mdfe);

    // ---- Supplier NF-e import, goods on approval and partial deliveries ----------------------
    TButton* btnImportarChave; // "Importar &Chave"
    TDBGrid* gridRemovidos;    // tab "Itens Removidos"
    TPopupMenu* PopupRemovidos;
    TMenuItem* mnuRetornarCondicional; // "Retornar p/ Condicional"
    TMenuItem* mnuExcluirRemovidos;    // "Excluir"
    TMenuItem* mnuRemoverCodigo;       // "Remover por Código" (Ctrl+R)
    TLabel* lblTotalItensRemovidos;    // "Total Itens:" figure
    TLabel* lblValorTotalRemovidos;    // "Valor Total:" figure
    TMenuItem* mnuControleEntrega;     // "&Controle Entrega"
    // "Entregar Selecionados", "Desfazer Entrega", "Visualizar Entregas", "Imprimir Entregas do
    // Item", "Imprimir Entregas da Venda", "Imprimir última entrega dos itens".
    TMenuItem* mnuEntregas[6];
    void CreateEntregasControls();
    // "Importar &XML" and "Importar &Chave" together; on only while the import screen is registered.
    void BotoesImportacao(bool on);
    void suiButton35Click(TObject* Sender); // "Importar &XML"
    void suiButton36Click(TObject* Sender); // "Importar &Chave"
    void ImportaItens(ImportaItens::TNFe& nfe);
    // Goods on approval: the view, made on first use, and the commands the screen wires to it.
    CadVendaCondicional::TView& Condicional();
    std::unique_ptr<CadVendaCondicional::TView> condicional_;
    void RemoverSelecionados();
    void RemoverPorCodigo();
    void RetornarCondicional();
    void ExcluirRemovidos();
    // The partial deliveries behind "&Controle Entrega", made by CreateEntregasControls.
    TCadVendaEntregasMenu* Entregas = nullptr;
    void TotalEntregue();
    // The line menu's entries of this area (open: the header is edited outside a hotel).
    void MenusCondicionalEntrega(bool open, bool lines);

    // The line of business of the logged company (EMPRESA_RAMOATIVIDADE).
    QString RamoAtividade() const;
    // True while the header is being edited or inserted.
    bool HeaderEditing() const;
    // The command buttons that open another subsystem's screen, and its class.
    QString ScreenOf(const TButton* button) const;
    // Enables those commands whose screen is registered (the others stay disabled).
    void ApplyScreenAvailability();
    // The caches the command gives up, discarded.
    void DescartaCaches(CadVendaDocumento::TComando comando);
    bool DeixaDocumento();

    // ---- Prints, exclusion and the fiscal note's payment forms ----------------------------------
    // The maker's web address printed on the documents (setting "Site").
    static QString SiteFabricante();
    // The cancellation ticket on the receipt printer, then the drawer.
    void ImprimeCancelamento(const CadVendaExclusaoRules::TTicket& ticket);
    TPopupMenu* suiPopupMenu3;       // "F8 - Imp.Venda" menu
    TMenuItem* ImprimirVendaem1via1; // "Imprimir Venda em &uma via"
    TMenuItem* relven;               // "Imprimir Venda em &duas Vias"
    TMenuItem* ImprimirVendaemduasVias2SemValor1;
    TMenuItem* MenuItem1;            // "&Imprimir Carnê"
    TMenuItem* ImprimirPromissria1;  // "Imprimir &Promissória"
    TMenuItem* ImprimirNotaAvulsta1; // "Imprimir Nota Fiscal A1"
    TPopupMenu* suiPopupMenu6;       // the laundry's "F9 - Imp.Cupom" menu
    TMenuItem* MenuItem3;            // "&Imprimir via Cliente"
    TMenuItem* MenuItem4;            // "Imprimir p/  Produção"
    // The print and send commands, made by CreatePrintControls.
    TCadVendaImpressaoMenu* Impressao = nullptr;
    void CreatePrintControls();
    // The layout of another subsystem that "F8 - Imp.Venda" prints for this document and company;
    // empty for the A4 print.
    CadVendaImpressaoRules::TLayoutVenda LayoutImpVenda() const;
    // The service invoice's e-mail: asks the destination, loads the mail account and hands them to
    // the NFS-e area's sender (its subject and message lines); then opens pdfFile when it lies in
    // the NFS-e folder, and clears the report's address and subject.
    using TEnviaNfse = std::function<void(const QString& to, const QString& subject, const QStringList& message)>;
    void mandaemail(const QString& pdfFile, const TEnviaNfse& send);
    // Payment forms of the fiscal note: the tab's view, and the two calls the document makes of it.
    std::unique_ptr<CadVendaPgtoNfe::TView> PgtoNfe;
    void CreatePaymentFormControls();
    void SomaPgto();
    void AdmCartao();

    // ---- Duplicate, purchase return and merge -------------------------------------------------
    // "Duplicar" (in purchase mode "Devolver"): the shown document copied into a new one, which
    // the screen then shows (a return held in edit, to be completed and saved).
    void btnDuplicarClick(TObject* Sender);
    // "Unificar": the pending details discarded, the merge dialog shown.
    void suiButton41Click(TObject* Sender);
    // The screen turned to the document a merge created.
    void MostraUnificada(int notaFiscal);

    // ---- The freight: the tab "Dados de Transporte" and the freight dialog ----------------------
    TCadVendaFreteVista* Frete = nullptr;
    void CreateTransportControls();

    // ---- The service invoice (NFS-e) ------------------------------------------------------------
    TPopupMenu* suiPopupMenu4; // "F11 - NFS-e" menu
    TMenuItem* GerarNFSe1;     // "Gerar NFS-e"
    TMenuItem* CancelarNFSe1;  // "Cancelar NFS-e"
    TMenuItem* ImprimirNFSe1;  // "Imprimir NFS-e"
    // The service invoice behind "F11 - NFS-e" and its menu, made by CreateNfseControls.
    TCadVendaNfseMenu* Nfse = nullptr;
    void CreateNfseControls();
    void GerarNFSe1Click(TObject* Sender); // "Gerar NFS-e"

private:
    void CreateDataSets();
    void CreateControls();
    void CreateCommandBar();
    void Wire();
    QString CompanyText(const char* column) const;
    QString UserText(const char* column) const;
    void SetHeaderEntry(bool on);
    void ClickIfEnabled(TButton* button);
    void DiscardAndCancelHeader();
    TDatabase* db_;
    bool afterScrollAttached_ = true;
    bool verificandoDirecao_ = false;
    // The registration on `code` (null: a new register); the code saved there (-1: none) and its name.
    int AbreCadastroCliente(const QVariant& code, std::function<void(TCadClientesF&)> prepare, QString* name = nullptr);
    std::function<void(TDataSource*, TField*)> itemDataChange_;
    using TProdutoLinha = CadVendaItemDados::TProduto;
    CadVendaItemDados::TProdutosLinhas produtosLinhas_;
    std::pair<double, double> commissionBefore_{0, 0}; // PC_COMISSAO and COMISSAO of the current line
    bool removedService_ = false;
    bool linhaFormNova_ = false; // the item form's row posts a new line
    QRect hiddenFrom_;           // where the screen stood before a print hid it off the desktop
    // The company's settings the add-line takes, read at the first line.
    std::optional<SaleLines::TSaleSettings> lineSettings_;
    const TProdutoLinha*
    ProdutoLinha(const QVariant& code); // the purchase layout hid the validity days, employee and department
};

extern TcadVendaF* cadVendaF;
