#pragma once
// "Contas a Receber": the receivables console. The filters build a ConsultaReceberRules::TFiltro;
// the listing and the totals come from the statements of those rules.

#include "finance/receivables/CarneRules.h"
#include "finance/receivables/ReceberDesfazerRules.h"
#include "finance/receivables/ReciboRules.h"
#include "finance/receivables/cadConsultaReceberGridRules.h"
#include "finance/receivables/cadConsultaReceberRules.h"
#include "fiscal/nfse/NfseSettings.h"
#include "platform/vcl/Forms.h"

#include <QList>
#include <QMap>

#include <functional>
#include <optional>

namespace ReceberNfse {
enum class TStatusNfse;
}

class TrelReceberF;

class TcadConsultaReceberF : public TForm {
public:
    explicit TcadConsultaReceberF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadConsultaReceberF() override;

    // Entry settings, set by the caller before showing.
    bool PorCliente = false, ComRecebidas = false, FiltrarAoAbrir = false, SemRecebidas = false, MovimentoDoDia = false;
    int NumeroOS = 0, CodigoContrato = 0, CodigoOrigem = -1, CodigoEmpresa = -1, ContaRetorno = 0;
    int ContaRemessa = 0; // the account of "Filtrar Contas de Remessa à Enviar"
    QString CodigoRecto;
    std::optional<QList<int>> CondicaoLivre;
    bool UltimoRecibo = false, RemessaPendente = false, DebitoPendente = false, StatusInvalido = false,
         NaoPublicados = false;
    QString CampoOrdem = QStringLiteral("RECEBER.DT_VENCIMENTO");
    // Opened from the sales browser: Esc closes it, its first "Filtrar Parcelas" option is ticked
    // at showing, its grid does not take the focus, and picking a rental's receivable closes it;
    // with OitoParcelas the first eight options are ticked.
    bool DaPesquisa = false, OitoParcelas = false;
    // The showing again (the browser opened from this console hands it back).
    void Recarrega() { FormShow(); }
    QStringList TiposSelecionados;
    rtl::TDateTime Hoje = 0; // 0: the current date
    // The amount its caller settles against (the card table's prize still to settle).
    rtl::Currency Valor;

    TPanel* pnlParcelas;
    TLabel* lblParcelas; // "Parcelas"
    TDBGrid* suiDBGrid1;
    TQuery* qryReceber;
    TDataSource* dsReceber;
    TButton* btnTravarCtrl; // "Travar CTRL" / "Destravar CTRL"
    TButton* btnEsconde;    // ">" / "<"
    TPageControl* PageControl1;
    TTabSheet* tsFiltro;
    TTabSheet* tsRemessa;
    // The lists of the filter, each starting with "TODOS" and with a "Todos" box of its own, with
    // their codes in the same order; on a page of their own.
    struct TListaFiltro {
        TComboBox* Lista = nullptr;
        TCheckBox* Todos = nullptr;
        QList<int> Codigos; // parallel to the entries; -1 for "TODOS"
        std::optional<int> Codigo() const;
        QString Texto() const; // empty for "TODOS"
    };
    TTabSheet* tsOutrosFiltros;
    TListaFiltro lstFuncionarios, lstDepartamentos, lstGrupoCliente, lstRetornoBoleto, lstCobrancaCliente,
        lstCobrancaManual;
    void CarregaListas();

    TGroupBox* gbFiltrarParcelas; // "Filtrar Parcelas"
    TCheckBox* cbItem[ConsultaReceberRules::ItemCount];
    TRadioGroup* rgData; // " Filtrar data por "
    TEdit* edtInicio;
    TEdit* edtFim;
    TButton* btnLimpaDatas;
    TLabel* lblNumero1;
    TLabel* lblNumero2;
    TEdit* edtNumero1;
    TEdit* edtNumero2;
    TEdit* edtRecibo;
    TEdit* edtBoleto;
    TEdit* edtArquivoRetorno;
    TCheckBox* cbNaoRetiradas;
    TCheckBox* cbCartao;
    TCheckBox* cbNfse;
    TCheckBox* cbVendas;
    TCheckBox* cbPermutas;
    TCheckBox* cbDepositos;
    TCheckBox* cbArquivadas;
    TEdit* edtCliente;
    TCheckBox* cbTodosClientes;
    TCheckBox* cbConveniados;
    TEdit* edtEmpresa;
    TEdit* edtOrigem;
    TEdit* edtDescricao;
    TComboBox* cbxUsuarios;
    TCheckBox* cbTodosUsuarios;
    TLabel* lblTiposSelecionados;
    TButton* btnSelecionarTipos; // "Selecionar Tipos de Cobranças"
    TCheckBox* cbSomenteOS;      // "Somente de Origem O.S."
    // For skip rentals and rentals only.
    TCheckBox* cbApenasMensalistas; // "Apenas Mensalistas"
    TCheckBox* cbContasSemOS;       // "Contas sem OS"
    TButton* btnListaMensalista;    // "Lista &Mensalista"

    // The customer search panel "Clientes" over the grid (the customer box or Alt+C).
    TPanel* pnlBuscaCliente;
    TEdit* edtBuscaCliente;
    TRadioButton *rbContenha, *rbIniciaCom; // "C&ontenha..." / "&Inicia com..."
    TDBGrid* grdBuscaCliente;
    TQuery* qryBuscaCliente;
    TDataSource* dsBuscaCliente;
    TLabel* lblBuscaCliente;                // the current result's name and address
    TButton *btnBuscaOK, *btnBuscaCancelar; // "F4 - OK" / "F3 - Cancelar"
    TTimer* tmBuscaCliente;                 // 300 ms of quiet after typing
    void AbrirBuscaCliente();
    void BuscaCliente();
    void ConfirmarBuscaCliente();
    void FecharBuscaCliente();
    TButton* btnFiltrar;
    TButton* btnZerar;
    QList<TButton*> LaterButtons; // laid out; their actions come with later screens
    TButton* btnImprimir;         // the printed list
    // The print options beside the totals.
    TCheckBox *cbImprimirJuros, *cbTotalizar, *cbSomenteTotais, *cbMostrarDescricao, *cbTipoCobr, *cbIdentificacao;
    // Shows the printed list; the preview unless a test puts something else here.
    std::function<void(TrelReceberF&)> ShowReport;
    void Imprimir();

    TLabel* lblTotalContas;
    TLabel* lblJuros;
    TLabel* lblRecebidos;
    TLabel* lblDesc;
    TLabel* lblBruto;
    TLabel* lblLiqui;
    TLabel* lblQtdContas;
    TLabel* lblQtdClientes;
    TLabel* lblSelJuros;
    TLabel* lblSelRecebidos;
    TLabel* lblSelDesc;
    TLabel* lblSelBruto;
    TLabel* lblSelLiqui;
    TLabel* lblCartaoCred;
    TLabel* lblCartaoDeb;
    TLabel* lblTotCartao;
    TLabel* lblCheque;
    TTimer* tmSoma;   // one second of quiet before the selection totals
    TTimer* tmTotais; // the totals after the first page is on screen

    // The filter as the boxes hold it; EConvertError for a date that does not convert.
    ConsultaReceberRules::TFiltro Filtro() const;
    void Filtrar();
    void ZerarFiltro();
    void Soma();
    void MostraSelecionados(const ConsultaReceberRules::TSelecionados& s);
    bool CtrlTravado() const { return ctrlLocked_; }

    // The row menu "pmParcelas"; its entries by the keys of ConsultaReceberGridRules::BuildMenu.
    TPopupMenu* pmParcelas;
    QMap<QString, TMenuItem*> ItensMenu;
    // Applies the enabling of the row menu (as it opens); `sobreTitulos`: a right click over the
    // column titles.
    void PrepararMenu(bool sobreTitulos);
    void DesfazerRecebimentos();
    void Excluir();
    void DesfazerRecibo(bool fiscal);
    void FazerRecibo(bool fiscal);
    void ImprimirRecibo1a1();
    // The A4 receipt through the receipt generator (cadConsultaReceberReciboA4.cpp). The company
    // chooser of a multi-company installation: false when closed without a company.
    bool EscolheEmpresaRecibo(int preselecionada, int& empresa);
    struct TReciboA4 {
        bool Fiscal = false, UmAUm = false, CobrarJuros = false;
        rtl::TDateTime Data = 0;
        QString Fixa;
        int Empresa = 0, Cursor = 0;
        QList<int> Codigos;
        QList<ReciboRules::TVista> Vistas; // the rows' numbers of the series as listed
        // The grid's selected rows a reprint must match (the one-by-one receipt prints fewer).
        int Selecionadas = -1; // -1: the rows printed
    };
    // False when the receipt stopped (its message shown, nothing written).
    bool ReciboA4(const TReciboA4& r);
    void SelecionarTodos();
    void VerCadastro();
    void VisualizarCheques(); // the cheques of the row's receipt
    // The row menu's small dialogs: over the selected rows (the due date: the current row's
    // dialog, its dates then copied to the other selected rows).
    void AlterarDescricao();
    void AlterarVencimento();
    void AlterarGrupo();
    void AlterarTipoCobranca();
    bool AbrirVenda(int notaFiscal); // 0: a new sale
    void AbrirOrigem();              // the double click
    // The menu "NFS-e / NF-e" and "Selecionar Todos (ctrl+a)" (cadConsultaReceberNfse.cpp).
    TButton* suiButton16; // "Selecionar Todos (ctrl+a)"
    NfseSettings::TConfigNfse NfseConfig;
    QString CaminhoNfse; // the NFS-e folder of the month
    void ConfigNFSE();
    void GerarNFSe1Click();
    void ImprimirNFSe1Click();
    void DesfazerNFSe2Click(); // the issued invoice
    void InformarNFSe1Click();
    void DesfazerNFSe1Click(); // the invoice recorded by hand
    void irarNFSE1Click();     // "Tirar Vlr. NFS-e"
    void DesfazerVlrNFSe1Click();
    void suiButton16Click();
    void RvdNFSe1StatusChange(ReceberNfse::TStatusNfse status); // the progress panel
    // "Re&parcelamento" and "Desfa&zer Reparcelamento" (cadConsultaReceberReparc.cpp).
    void Reparcelamento1Click();
    void DesfazerReparcelamento1Click();
    void LancamentoMultiplo(); // "Lançar" > "Múltiplas Contas"
    void LancarContaAvulsa();  // "Lançar" > "Conta Avulsa": the entry form in its receivables mode
    // "Imprimir &Carnê" and "I&mprimir Promissória" (cadConsultaReceberCarne.cpp): the selection, or the current row
    // with it.
    QList<CarneRules::TChave> ChavesSelecionadas();
    void ImprimirPromissria1Click();
    void ImprimirCarn1Click();
    void ImprimirCapa1Click();   // "Boleto" → "Imprimir Capa"
    void ImprimirAceite1Click(); // the "&Imprimir" button's right-click menu: every row of the result
    // The colours of a cell of the current record.
    ConsultaReceberGridRules::TCor CorDaCelula(const QString& field, bool selecionada) const;

private:
    TDatabase* db_;
    QString ramo_;
    QList<int> userCodes_;
    bool ctrlLocked_ = false;
    ConsultaReceberRules::TFiltro lastFilter_;
    ConsultaReceberRules::TTotais totais_; // the totals shown
    bool alterarDestravado_ = false;

    void BuildRowMenu();
    void LigarNfse();
    void LigarRecibos(); // "Último Recibo" and "Relatórios" > "Sequência de Recibos"
    void AbreClienteNfse(int cliente, int campo);
    void ImprimeEEnvia(const QString& arquivo);
    void mandaemail(const QString& pdf, const QString& arquivo);
    void AlterarComCadeado();
    QList<ReceberDesfazerRules::TLinhaVista> LinhasSelecionadas();
    bool Direito(const QString& column) const;
    void VoltarPara(int recCodigo);
    QList<int> CodigosSelecionados();
    void AlterarNumero(bool os);
    void Arquivar();

    void FormShow();
    void FormKeyDown(Word& key, TShiftState shift);
    void Arrange();
    void qryReceberAfterOpen();
    void edtInicioExit();
    void NumberListExit(TEdit* edit);
    void suiDBGrid1TitleClick(const QString& field);
    void btnTravarCtrlClick();
    void btnEscondeClick();
    void ShowTotals(const ConsultaReceberRules::TTotais& t);
};

extern TcadConsultaReceberF* cadConsultaReceberF;

namespace cadConsultaReceberU {
// Registers the console with the main window ("TcadConsultaReceberF").
void RegisterScreen();
// "Busca Origem" of the "Origem" box, set by the folder that builds it: the typed text in, the
// chosen origin out (a code of 0 or less: none, every origin). The box stays disabled while unset.
struct TOriginChoice {
    int Code = -1;
    QString Name;
};
using TOriginLookup = std::function<TOriginChoice(TDatabase* db, const QString& typed)>;
TOriginLookup& OriginLookup();
// The machine-rental screen shown on the rental of an instalment, set by the folder that builds it;
// while unset the console says it is not available.
using TRentalScreen = std::function<void(TDatabase* db, int rental)>;
TRentalScreen& RentalScreen();
}
