#pragma once
// "Importar XML": the XML files of the company's import folder; the chosen supplier NF-e loaded
// into pre-entry rows (CAD_PRECOMPRA) shown in a grid with the purchase's totals; "F8 - Importar
// NFE" hands the rows to the purchase screen, which writes its lines and payables. Opened by the
// purchase screen's "Importar &XML" and "Importar &Chave".

#include "fiscal/issuing/cadImportaXMLGrade.h"
#include "fiscal/issuing/cadImportaXMLRules.h"
#include "platform/vcl/Forms.h"
#include "sales/SaleScreen.h"

#include <QStringList>

#include <functional>
#include <memory>

class TcadVendaF;

namespace nfe {
class TNFe;
}

class TcadImportaXMLF : public TForm {
public:
    // sale: the purchase screen whose header and lines the import fills (none in some tests).
    explicit TcadImportaXMLF(QWidget* owner = nullptr, TDatabase* db = nullptr, TcadVendaF* sale = nullptr);
    ~TcadImportaXMLF() override;

    // ---- Public fields ----------------------------------------------------------------------
    QString PendingAccessKey;  // a key handed in by "Importar &Chave"
    QString KeyImportFileName; // the file the key import wrote into the folder
    bool CloseRequested = false;

    // ---- Datasets ---------------------------------------------------------------------------
    TQuery* qryLista;    // the rows of the loaded document (pChave), live
    TQuery* qryProdutos; // the products of those rows, behind the grid's lookup columns
    TDataSource* dsLista;

    // ---- Folder panel -----------------------------------------------------------------------
    TPanel* pnlPasta;
    TEdit* edtPasta;       // "Pasta (diretório) dos arquivos XML"
    TButton* btnPasta;     // "..."
    TCheckBox* chkOcultar; // "Não listar XMLs importados"
    TButton* btnChave;     // "Importar pela CHAVE NFE"
    // ---- Supplier panel ---------------------------------------------------------------------
    TPanel* pnlFornecedor;
    TLabel* lblFornecedorXml;       // "Fornecedor XML:"
    TLabel* lblFornecedorSistema;   // "Fornecedor Sistema:"
    TButton* btnImportarFornecedor; // "F12 - Importar Fornecedor"
    TProgressBar* ProgressBar1;
    // ---- Pages ------------------------------------------------------------------------------
    TPageControl* PageControl1;
    TTabSheet* tabXml;      // "Selecione um XML"
    TTabSheet* tabProdutos; // "Produtos"
    TListBox* lstArquivos;
    TDBGrid* gridProdutos;
    TLabel* lblDescricao;
    // The sale header's totals, shown as the header holds them.
    TEdit *edtTotalFrete, *edtTotalSeguro, *edtOutrasDesp, *edtTotalIpi, *edtTotalNF;
    TButton* btnCadastrarTodos; // "Cadastrar Todos"
    TButton* btnSomar;          // "Somar"
    TEdit *edtCustoTotal, *edtValorVenda, *edtPcImposto, *edtVlImposto, *edtPcLucro, *edtVlLucro;
    TCheckBox* chkUltimoCusto; // "Mostrar Último Custo"
    // ---- Button bar -------------------------------------------------------------------------
    TButton* btnSelecionar;  // "F6 - Selecionar XML" (hidden: the load action)
    TButton* btnDanfe;       // "F7 - Imprimir DANFE"
    TButton* btnReferenciar; // "F2 - Referenciar Produto"
    TButton* btnCadastrar;   // "F4 - Cadastrar Produto"
    TButton* btnRemoverRef;  // "F3 - Remover referência"
    TButton* btnImportar;    // "F8 - Importar NFE"
    TButton* btnAtualizar;   // "F5 - Atualizar Cadastro"
    TButton* btnApagar;      // "F6 - Apagar Produto"
    TTimer* tmrFechar;

    // Refills the file list from a folder.
    void ListarArquivos(const QString& pasta);
    // The load action: the selected file (or KeyImportFileName) into pre-entry rows.
    void CarregaSelecionado();
    void CarregaArquivo(const QString& arquivo);
    // The last load's answer (tests and the key import read it).
    const ImportaXMLRules::TCarga& UltimaCarga() const { return carga_; }

    // The sale units the grid's "U.Venda" offers.
    static const QStringList& UnidadesVenda();
    // The import screen whose "Importar pela CHAVE NFE" is open, else nullptr.
    static TcadImportaXMLF* KeyImportCaller();

    // Hooks: the folder picker ("..." answers a folder or nothing), "F12"'s register, which
    // answers whether a supplier was saved, and the viewer of the DANFE's PDF. All have working
    // defaults.
    std::function<QString()> EscolherPasta;
    std::function<bool(const nfe::TNFe& nfe)> CadastrarFornecedor;
    std::function<void(const QString& pdf)> AbrirPdf;

private:
    void BuildTop();
    void BuildPages();
    void BuildButtons();
    void Wire();
    void FormShow();
    void FormKeyDown(Word& key, TShiftState shift);
    void PastaChange();
    void PastaExit();
    void PageChanged();
    void ListaEnter();
    void EstadoDanfe();
    void ImprimirDanfe();
    void ImportarNFe();
    void ImportarFornecedor();
    void ImportarChave();
    void ResizeColumns(int width);
    QString ArquivoAtual() const;
    void HeaderTotals(const ImportaXMLRules::TCarga& c);
    void SetHeader(const SaleDocumentHeader::THeaderChange& change);
    void MostraTotais();
    void AbreLista(const QString& chave);
    void ReabreProdutos(const QString& chave);
    void WireFields();
    void CampoMudou(int campo);
    void Somar();
    void BotoesDaLinha();
    void TiraProduto();
    void ReferenciarProduto();
    void RemoverReferencia();
    void ApagarProduto();
    // "F4", "F5" and "Cadastrar Todos": the product form filled from the row.
    void CadastrarProduto();
    void AtualizarCadastro();
    void CadastrarTodos();
    void DevolveProduto(int produto, bool atualizacao);
    void AplicaImposto();

    TDatabase* db_;
    std::unique_ptr<ISaleScreen> sale_;
    bool settingFolder_ = false;
    int widthBefore_ = 0;
    bool SupplierJustRegistered = false;
    bool SuppressWriteBack = false, SuppressRecalc = false, ReferencingPrice = false, RegisterAllMode = false,
         MarginFromPrice = false;
    bool applying_ = false;
    bool somado_ = false;
    ImportaXMLGrade::TSoma soma_;
    std::unique_ptr<nfe::TNFe> nfe_;
    QString arquivo_; // the file of the loaded document
    ImportaXMLRules::TCarga carga_;
};

// Registers the screen as the purchase screen's supplier XML import.
void RegisterImportaXML();
