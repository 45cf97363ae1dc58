#pragma once
// The sales browser "Pesquisa": one instance created after the login and kept for the whole
// run. Callers set its fields (through the typed requests of PesqVendaPedidos.h) and show it; every
// action reads the selected row of qryLocaliza. The statement is PesqVendaRules; what it writes
// goes through PesqVendaDados.

#include "consoles/browser/PesqVendaConsoleLocacao.h"
#include "consoles/browser/PesqVendaDesfaz.h"
#include "consoles/browser/PesqVendaDiariasPasso.h"
#include "consoles/browser/PesqVendaFiltros.h"
#include "consoles/browser/PesqVendaLocacaoMenu.h"
#include "consoles/browser/PesqVendaPainelMotoristas.h"
#include "consoles/browser/PesqVendaPainelUnidades.h"
#include "consoles/browser/PesqVendaReceber.h"
#include "consoles/browser/PesqVendaRules.h"
#include "consoles/browser/PesqVendaRulesAcoes.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"

#include <QDateTime>
#include <QImage>
#include <QSet>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;

class TpesqVendaF : public TForm {
public:
    // db: the database to search; the main data module's when null.
    explicit TpesqVendaF(QWidget* owner, TDatabase* db = nullptr);
    ~TpesqVendaF() override;

    // ---- Caller fields ---------------------------------------------------------------------
    QString Ramo;
    bool SoNFe = false;
    qint64 CodigoAbrir = 0;
    bool CodigoEhCliente = false;
    qint64 ClienteFiltro = -1;
    QString NotasFiltro;
    bool ApagaNotas = false;
    QString Ordem;
    PesqVendaRules::TCondicaoExtra CondicaoExtra;
    QString UltimaPesquisa;
    QString ReferenciaSalva, ItemSalvo;
    bool SomenteHoje = false;
    bool SemAviso = false;
    bool Preparar = false;
    bool VendaCarregada = false;
    QString TipoJanela;
    // Set by the receivables console's rental double click (the hotel view reads it).
    bool DoContasReceber = false;
    // The rental branch of "Excluir" sets it around AbreVenda: the row is cancelled, not opened.
    bool ExcluindoPelaPesquisa = false;
    // Receber works on line 2 of the sale (the second line of a combined rental); the caller's.
    bool SegundaLinha = false;
    // "Atualizar Diárias" recomputes only the row ReferenciaSalva/ItemSalvo.
    bool SomenteUm = false;
    // Set by the automatic daily-charge pass: a refusal goes to the error file, not to a dialog.
    bool ReceberAutomatico = false;
    // A user's "Atualizar Diárias" rewrites every open row; cleared when that pass ends, so the
    // timer's passes rewrite only the rows whose count changed.
    bool ForcarDiarias = false;
    // The timer's click on "Atualizar Diárias": messages go to the error file.
    bool AtualizandoDiarias = false;
    // The moments typed on "Data da Entrada", written by the next single-row pass.
    std::optional<PesqVendaRules::TTrocaEntrada> TrocaEntrada;
    // What the last daily pass did.
    PesqVendaRules::TResultadoPasso UltimoPasso;

    // ---- Datasets --------------------------------------------------------------------------
    TQuery* qryLocaliza;
    TDataSource* dsLocaliza;
    TQuery* qryTodosReceber; // RECEBER by NOTA_FISCAL, then BO_RECEBIDA (rental mode's lookup)
    TQuery* qryCaixaAberto;  // the user's open cash register

    // ---- Controls --------------------------------------------------------------------------
    // The filter panel: the status, preset, period and rental-state boxes and the month tree.
    std::unique_ptr<TPesqVendaFiltros> Filtros;
    TEdit* edtPesquisa; // the search text
    TDBGrid* suiDBGrid1;
    TPanel* pnlApartamentos; // the units panel
    TLabel* lblApartamentos;
    TLabel* lblOcupados;
    TPanel* pnlLegenda;     // the state legend (special modes)
    TPanel* pnlBotoes;      // the bottom bar
    TButton* btnIncluir;    // "Incluir Venda"
    TButton* btnEncerrar;   // "Encerrar Venda"
    TButton* btnVisualizar; // hidden: AbreVenda
    TButton* btnExcluir;    // "Excluir"
    TButton* btnAlterar;    // "Alterar"
    TButton *btnComprovante, *btnNfce, *btnTransmitir, *btnA4;
    TButton* btnContasReceber; // "Alterar diária / apartamento"
    TButton *btnAtualizarDiarias, *btnOutrosServicos, *btnProdutos, *btnVenda, *btnReservas, *btnDataEntrada;
    TButton *btnReceberParcial, *btnRecebimentos;
    TStatusBar* StatusBar1;
    TPopupMenu* suiPopupMenu2; // the sale menu
    TPopupMenu *pmLocacao, *pmHotel, *pmEstacionamento;
    TMenuItem* miAprovar;            // "Aprovar/Não Aprovar"
    TMenuItem* miDesfazerFechamento; // "Desfazer Fechamento"
    TMenuItem* miVoltarMesa;         // "(NOVO) Voltar como mesa"
    TTimer* TimerClose;              // 1 ms: closes the form
    TTimer* TimerDiarias;            // the daily-charge timer (6000 ms)

    // The sale menu's payment changes; the hotel menu's closing.
    TMenuItem* miAlterarFormaPgtoPdv; // "Alterar Forma Pgto - PDV"
    TMenuItem* miAlterarFormaPgto;    // "Alterar Forma Pgto"
    TMenuItem* miEncerrarHotel;       // "Facher Check-Out (ENCERRAR)"

    // ---- Filters, totals and timers --------------------------------------------------------
    TButton *btnContenha, *btnIniciaCom; // "&Contenha..." / "&Inicia com..."
    TEdit* edtMinutos;                   // the late-delivery minutes
    TButton* btnAtrasadas;               // its refresh
    TButton* btnAtualizar;               // "Atualizar" (rental bar)
    TButton *btnFiltro1, *btnFiltro2;    // "Ocultar/Exibir Filtro&1" / "&2"
    TButton *btnSomar, *btnExportar;
    TEdit *edtTotal, *edtQtde; // "Total:" and "Qtde:"
    TLabel *lblTotal, *lblQtde;
    TLabel* lblRegistros;    // the record counter
    TMenuItem* miMostrarCpf; // "Mostrar/Ocultar CPF"
    TTimer* Timer1;          // 1 ms: the saved grid layout
    TTimer* Timer4;          // 800 ms: the incremental search
    TTimer* Timer6;          // the search timer
    // The clock of the rental colours and state boxes; the system clock unless a test sets one.
    std::function<QDateTime()> Relogio;
    // The searches run since the form was made (the timers' tests count them).
    int Pesquisas = 0;

    void SomaGrade();
    // The result as a workbook in `pasta` (the user's temporary folder when empty), opened with the
    // desktop's handler; the file, or empty when it could not be written (the message was shown).
    QString ExportaExcel(const QString& pasta = QString());
    void MostrarOcultarCpf();
    // What the colour rules take from the form and the company for one paint of the grid, and
    // the receivables of the current row (rental mode).
    PesqVendaRules::TPintura Pintura() const;
    QString BoRecebidaLinha() const;
    // The grid's columns as the showing and the saved layout left them.
    std::vector<PesqVendaRules::TColunaGrade> Colunas;
    void AplicaColunas();
    void LayoutSalvo();
    void TituloClick(const QString& campo);

    // ---- Operations ------------------------------------------------------------------------
    void ExecutaPesquisa();
    void AtualizaPesquisa();
    // The current row's RECEBER instalments brought in line with its line's value
    // (PesqVendaReceber); neither refreshes nor moves the grid.
    void Receber();
    // The single-row refresh: the daily charges of an open document, Receber of a closed one, then
    // the search again on the same row.
    void AtualizaUm();
    // The current row as Receber reads it.
    PesqVendaReceber::TLinha LinhaReceber() const;
    PesqVendaReceber::TContexto ContextoReceber() const;
    // "Atualizar Diárias": the daily pass over the open rows (PesqVendaDiariasPasso), the counts
    // of the units and the search again. The timer (6000 ms) takes the installation's marker and
    // clicks it once for the day and, in hotel mode, once after noon.
    void AtualizarDiarias();
    void AtualiDiariasTimer();
    std::vector<PesqVendaRules::TLinhaPasso> LinhasDiarias() const;
    // The undo of the current row's closing: the question, the keypad for a user without the right
    // to exclude receivables, then one transaction (PesqVendaDesfaz) and the search again.
    void DesfazerFechamento();
    void VoltarComoMesa();
    // Popup 4 (hotel) and popup 1 (parking): "Desfazer Checkout" of the selected stays or of the
    // entry (the question, the keypad with EXCLUIR_RECEBER, one transaction each), and "Trocar
    // Cliente" (the keypad with SUPERVISOR, the customer lookup, the question naming both).
    TMenuItem *miTrocarCliente, *miDesfazerCheckout, *miDesfazerCheckoutEstacionamento;
    TMenuItem* miCheckinHotel; // "Fazer Check-IN (INICIAR)"
    // Popup 4 on opening: from the list every item but the check-in; from the units grid the
    // list goes to the unit's stay and an occupied unit offers every item but the check-in, a
    // free one only the check-in ("Desfazer Checkout" stays as it was).
    void MenuHotelPopup();
    void DesfazerCheckout();
    void DesfazerCheckoutEstacionamento();
    // The parking menu: "Alterar dados de entrada" (the entry screen on the selected sale),
    // "Imprimir" (its entry form) and "Imprimir ficha vazia" (the blank form).
    void AbreEntradaVeiculo(bool alterar, bool vazia);
    int VendaSelecionada() const; // the current row's REFERENCIA, 0 when none
    // ---- The units panel (hotel, parking and container modes) --------------------------------
    std::unique_ptr<TPainelUnidades> Unidades;
    QString AptoCheckin; // the unit handed to the check-in screen
    // The list and the counts of the mode; the reserved apartments in hotel mode.
    void AbreUnidades();
    // "Atualizar": the occupancy rebuilt from the stays (an error is shown), then the list again.
    void AtualizarUnidades();
    // Double click or Enter on a unit: "Apartamento Ocupado!", or "Incluir Venda" with AptoCheckin.
    void CheckinUnidade();
    // "Check-out de hoje" and the stay buttons of the other areas' screens, each off with the
    // registry's notice until its screen registers.
    TButton* btnCheckoutHoje;
    void CheckoutDeHoje();
    void VisualizarCheckin();
    void BotoesEstadia();
    // The stay dialogs of the other areas, opened by name through the main window's registry
    // (the notice "ainda não está disponível" until one registers): "Alterar Data Entrada" (its
    // moments written by a single-row pass, the stay marked for re-sending), "Troca de
    // apartamento", and popup 1's "Alterar dados de entrada" and its hidden ticket prints.
    TButton* btnTrocaApto;                                                  // "Troca de apartamento"
    TMenuItem* miDataEntradaHotel;                                          // popup 4 "Alterar Data de Entrada"
    TMenuItem *miAlterarEntrada, *miImprimirEntrada, *miImprimirFichaVazia; // popup 1
    // Popup 4's "Entrada/Saída Hóspede" and "Corrigir Valores" (the change dialog) and "Alterar
    // Consumo", each the button of the same screen, enabled with it.
    TMenuItem *miEntradaSaidaHospede, *miCorrigirValores, *miAlterarConsumo;
    static bool AbreTelaEstadia(const QString& tela, const QString& titulo);
    void AlterarDataEntrada();
    void TrocaApartamento();
    // The calls of the current stay posted from the exchange's log (hotel mode, before it opens).
    void LigacoesDaLinha();
    // Container mode's "Contas a Receber": the right RECEBER or the keypad, then the receivables
    // console on the row's customer (with `ctrl`, also on its document and every open kind); the
    // console this browser was opened from is reloaded instead and the browser closes.
    void ContasReceberLocacao(bool ctrl);
    std::array<TPanel*, 7> CoresLegenda; // the legend's coloured squares, by state box
    void TrocarCliente();
    // The customer lookup (tests script it): the code chosen, 0 when closed without a choice.
    std::function<int(QString& nome)> BuscaCliente;
    // "Incluir Venda" (the generic mode: a new document), "Alterar" and "Encerrar Venda" (the
    // closing state around AbreVenda; a rental customer with a container not withdrawn is refused).
    void IncluirVenda();
    void AlterarVenda();
    void EncerrarVenda();
    // "Alterar Forma Pgto - PDV": the right or the keypad, then the checkout on the row's sale
    // and the search again. "Alterar Forma Pgto": a supervisor or the right, else the question
    // and the keypad; then the sale screen on the row's document, asked for its "Receber" page.
    void AlterarFormaPgtoPdv();
    void AlterarFormaPgto();
    // The sale menu's items for the current row and mode, on every opening.
    void MenuVendaPopup();
    // The supervisor keypad for `permissao` titled `titulo`: the authorising user, 0 when refused.
    // Tests script it.
    std::function<int(const QString& permissao, const QString& titulo)> PedeSenha;
    void AbreVenda();
    // The options of the next search from the fields and controls.
    PesqVendaRules::TOpcoes Opcoes() const;
    PesqVendaRules::TModo Modo() const { return PesqVendaRules::ModoDe(Ramo); }
    // The last message of a refused search (upper case), empty after a good one.
    QString UltimoErro;
    // The rental mode's BO_RECEBIDA of the selected row ('N' wins); empty in the other modes.
    QString BoRecebida();
    // Installation settings: the address the status bar shows after a search, and the grid's
    // city column (shown when set). Both empty unless the installation names them.
    QString EnderecoWeb;
    bool ColunaCidade = false;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

    // ---- Prints, jobs, delivery state, approval, change of user and counters ----------------
    TMenuItem* miEntregueDescartado; // "Entregue/Descartado"
    TMenuItem *miFoiEntregue, *miEntregaParcial, *miNaoEntregue, *miDescartado;
    TMenuItem *miAprovado, *miNaoAprovado; // under "Aprovar/Não Aprovar"
    TMenuItem* miTrocarUsuario;            // "(NOVO) Trocar de usuário"
    TMenuItem* miImprimirA4;               // "Imprimir Venda A4"
    TMenuItem *miUmaVia, *miDuasVias;
    TLabel *lblRetiradas, *lblEntregas; // "Existem 000 retiradas" / "Existem 000 entregas"
    // The drivers panel: the period and the summary of each driver's work in it.
    std::unique_ptr<TPainelMotoristas> Motoristas;
    // A click on an overdue counter filters the list down to that late work.
    void LigaContadores();
    void ContadorClick(bool retiradas);
    TLabel *lblDisponiveisQtde, *lblOcupadosQtde; // the "000" beside "Disponíveis" and "Ocupados"
    // The rows of a multi-row action: the grid's selected rows, else the current row, else none.
    std::vector<int> LinhasDaAcao() const;
    void Comprovante();
    void Nfce();
    void Transmitir();
    // "A4": the NFC-e page of the row's sale; false with the reason shown when there is none.
    bool ImprimeNfceA4();
    void MarcaEntrega(PesqVendaRules::TEntrega e);
    void Aprovar(bool aprovado);
    void TrocarUsuario();
    void Atrasadas();
    void Conta();
    void DesfazControleOS();
    // "Imprimir Venda A4": the current row joins the selection and each document is loaded into
    // the sale screen and printed in one copy, or two on a page (the second without values).
    void ImprimeVendaA4(bool duasVias);
    // The NFC-e page print (the landed receipt layout unless a test sets one).
    std::function<bool(int venda, int cliente, QString& erro)> ImprimeNfce;

    // ---- The rental menu (pmLocacao, the container logistics) ---------------------------------
    // The rentals' console on this list; pmLocacao is its menu.
    std::unique_ptr<PesqVendaLocacao::TConsole> Locacao;
    TMenuItem* miVerCadastroHotel = nullptr; // the hotel menu's "Ver cadastro do cliente"
    TMenuItem* EntradaLocacao(PesqVendaLocacao::TEntrada e) const { return Locacao->Entrada(e); }
    // The rows of a rental action in marking order (else the current row), and a row as read.
    std::vector<int> LinhasMarcadas() const;
    PesqVendaLocacao::TLinhaLocacao LinhaLocacao() const;
    void Vercadastrodocliente1Click();

    // Whether the next showing repeats the set-up (after a real close only).
    bool Fechada() const { return fechada_; }

    // ---- Deleting documents; the receiving and cash actions ---------------------------------
    // "Excluir" and "Excluir (Desfazer Entrada)": the question, the right or the keypad, the
    // reason, then each row's document excluded in a transaction of its own (PesqVendaExclui)
    // and its slips printed after the commit.
    TMenuItem* miExcluirHotel; // "Excluir (Desfazer Entrada)"
    void Excluir();
    // The partial-receipt dialog fills these (ParcialConfirmado: an amount above 0 was confirmed).
    rtl::Currency ValorParcial{};
    QString DescricaoParcial;
    bool ParcialConfirmado = false;
    TButton *btnTrocoRetirada, *btnSaldoCaixa, *btnControleOS;
    void ReceberParcial();
    void Recebimentos();
    void Venda();
    void TrocoRetirada();
    void SaldoCaixa();
    void ControleOS();
    // The partial-receipt dialog is another area's: "Receb.Parcial" stays off until it registers.
    bool ParcialDisponivel() const;

private:
    void CriaFiltros();
    void LigaFiltros();
    void BotoesDaLinha();
    bool LinhaOrcamento() const; // the current row is an order (STATUS_NOTA "ORÇAMENTO")
    void TrocaAptoDaLinha();
    void PesquisaChange();
    void PesquisaKeyDown(Word& key);
    void Incremental();
    void PesquisaNoFoco();
    QString ArquivoConfig() const;
    void LeMinutos();
    bool pesquisando_ = false;
    // The user's right `coluna` ('S'), the keypad for it, or either: who authorises, 0 when
    // refused.
    bool DireitoDoUsuario(const QString& coluna) const;
    int Teclado(const QString& direito, const QString& titulo);
    int Autoriza(const QString& direito, const QString& titulo);
    // The row's document into the sale screen as opening it does (the screen made when missing);
    // false without a screen.
    bool CarregaVenda(int nota);
    bool formaPgtoOculta_ = false;
    bool Desfaz(const char* pergunta, const QString& titulo,
                PesqVendaDesfaz::TResultado (*desfaz)(TDatabase&, int, const PesqVendaDesfaz::TQuem&));
    void ConfiguraModo();
    void CriaAcoesCaixa();
    void MostraAcoesCaixa();
    QString Estacao(const char* column) const;
    void CriaUnidades();
    void CriaAcoesEstadia();
    void LigaLegenda();
    void AcoesEstadiaDoModo();
    // The timer's pass first closes an open menu or drop-down list, as an Esc would.
    void EscDoTimer();
    void LigaAcoes();
    // The supervisor's approval for `titulo`: the authorising user, 0 when refused.
    int AutorizaSupervisor(const QString& titulo);
    // The register of the queue jobs; none, the refusal shown, when it is not a number.
    std::optional<int> CaixaDaFila();
    bool Enfileira(const std::vector<PesqVendaRules::TJob>& jobs);
    std::vector<PesqVendaRules::TLinhaFila> LinhasFila();
    void ArrumaBotoes();
    void CriaMenuLocacao();
    void AbreMenuLocacao();
    void Recarrega(const PesqVendaLocacao::TRecarga& r);
    void DiariaDeUm();
    std::vector<int> ordemMarcas_;
    void PrimeiraPesquisa();
    void GridDblClick();
    void AbreInformacoes(); // "Informações" of the current rental row
    void GridKeyPress(QChar& key);
    void ShowWait(const QString& text);
    void HideWait();
    QString Empresa(const char* column) const;
    TDatabase* db_;
    bool fechada_ = true;
    bool primeiraFeita_ = false;
};

extern TpesqVendaF* pesqVendaF;
