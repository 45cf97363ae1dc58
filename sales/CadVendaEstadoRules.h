#pragma once
// The document screen's commands and notices worked out from the document it shows: the header
// row read into plain values, the screen's settings and rights beside it, and what follows for
// the command buttons, the pickers, the money tabs and the notice panel. The screen reads, calls
// and shows; it decides none of it itself.

#include "platform/data/DB.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaLeituras.h"
#include "sales/SaleDocumentHeader.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TDataSet;

namespace CadVendaEstado {

// The header's columns the state reads, as the screen shows them (trimmed; empty when no
// document is shown).
struct TCabecalho {
    bool Vazio = true; // no document shown
    QString EntradaSaida, BoOrcamento, Status, StatusNota, TipoNota, Excluido, Cupom, NfEmissor, Chave, NfeTransmitida,
        Cfop, Modelo, Cliente, NotaTotHosp;
    double TotalJuros = 0;
    static TCabecalho FromRow(const TDataSet& row);
    bool Saida() const;
    bool Aberto() const { return BoOrcamento == QLatin1String("S"); }
    bool Excluida() const { return Excluido == QLatin1String("S"); }
};

// The screen's settings, rights and hand-overs the state reads.
struct TTela {
    QString Ramo;            // EMPRESA_RAMOATIVIDADE
    bool ModoCompra = false; // the main window in purchase mode
    bool OcultaValores = false;
    bool ExcluirVenda = false, AlterarVenda = false; // the user's rights
    bool ConfereEntrada = false;                     // the entry check screen is registered
    bool Grupos = false, Departamentos = false;      // the group and department lookups handed over
    bool Trelicas = false;                           // the column calculator is registered
    bool FormLinha = false;                          // the line form handed over
    bool Linhas = false;                             // the document has lines
    // The company's line of business and the user's rights; the rest is the screen's to fill.
    static TTela FromRows(const TDataSet* empresa, const TDataSet* usuario);
};

enum class TBotao {
    Novo,
    Alterar,
    Excluir,
    ImpVenda,
    ImpCupom,
    Nfe,
    Nfce,
    Nfse,
    Cte,
    Mdfe,
    Duplicar,
    Salvar,
    Funrural,
    Cancelar,
    Ressomar
};
// Buttons set in order: a later setting of the same button wins.
using TBotoes = std::vector<std::pair<TBotao, bool>>;

// The header as the document holds its edit (the screen asks the header's writer).
enum class TEstadoCab { Navega, Edita, Insere, Outro };

// ---- A command started or given up ----------------------------------------------------------------
// A new document or an alteration: saving and cancelling on, browsing and the fiscal documents off.
TBotoes EmEdicao();
// The edit given up: a new document by the user's right, the fiscal documents of a saved sale (or
// of a container rental's open one).
TBotoes Cancelado(bool incluir, const QString& boOrcamento, const QString& ramo);
// A new document that failed to start: only a new one again, by the user's right.
TBotoes NovoFalhou(bool incluir);
// Then, with the document shown again: altering by the user's right, nothing without a document.
TBotoes AposCancelar(bool vazio, bool alterar);

// ---- The header's state changed -------------------------------------------------------------------
struct TComandos {
    bool OrdemLinhas = false; // the line order panel (browse state)
    bool NotasLancar = false; // "launch notes" of a new purchase
    // Busy: only the two above are applied.
    bool Editando = false, Navegando = false;
    std::optional<bool> Seletores;                 // the four pickers on (editing) or off (browse)
    bool Disponivel[4] = {true, true, true, true}; // a picker waits for its lookup
    QString DuplicarTexto;                         // the duplicate button's caption; empty: unchanged
    TBotoes Botoes;
    bool Edicao = false;            // columns, instalments and invoicing commands
    bool ColunasCalculadas = false; // including and altering columns
    bool ComLinhas = false;         // excluding a line and the returns
    bool Incluir = false, AlterarItem = false;
};
TComandos Comandos(TEstadoCab estado, const TCabecalho& c, const TTela& t);

// ---- A document shown (the header scrolled) -------------------------------------------------------
struct TMostrar {
    TEstadoCab Estado = TEstadoCab::Navega;
    bool Carregando = false;   // discarding, starting an edit or excluding: the document block is left
    QString NfeNumeroMostrado; // the NF-e number caption as shown now
    // Read only when the state needs them.
    std::function<QString()> Financeiro;  // the CFOP's CFOP_FINANCEIRO_SN (purchase read)
    std::function<bool()> ClienteProprio; // the customer's CNPJ is the company's
};

// Those reads from the database: the CFOP's flag (from the statement cache) and the CNPJ of the
// header's customer against the company's.
void LeMostrar(TMostrar& m, TDatabase& db, const QString& cfop, const QVariant& cliente, const QString& cnpjEmpresa);

// The hotel's stay summary is worked out again before the document is shown.
bool Resumo(const TMostrar& m, const TCabecalho& c, const TTela& t);

enum class TEntrada { Nada, Desabilita, Habilita }; // the header's entry controls
struct TMostrado {
    bool Saida = false; // the outgoing controls shown
    bool Comissao = false;
    TEntrada Entrada = TEntrada::Nada;
    TBotoes Botoes;
    bool AlterarVencValores = false; // the instalment date edit goes off
    bool NfeZerada = false;          // the NF-e number "000" and the notice hidden
    std::optional<bool> ChaveHabilitada, AbaReceber, AbaPagamento;
    QString Aviso;             // the notice's caption; empty: unchanged
    bool AvisoVisivel = false; // the notice shown
    QString NfeTitulo;         // the NF-e caption; empty: unchanged
    bool NfeOculta = false;    // the NF-e caption and number hidden
    // The rest's caption and the column its edit shows: the interest while there is any.
    QString Restante = QStringLiteral("Vlr. Restante"), CampoRestante = QStringLiteral("NOTA_TOT_RESTANTE");
};
TMostrado Mostrado(const TMostrar& m, const TCabecalho& c, const TTela& t, bool comissaoIndicacao);
// DT_VENDA's display format: a sale's date with its time, a purchase's date only.
QString FormatoData(bool saida);

// ---- The direction check --------------------------------------------------------------------------
struct TDirecaoIn {
    QString Cfop, Devolucao, BoOrcamento, Nf, NrOrcamento, GerarSped, Modelo, SitDocumento;
    std::optional<double> DtVenda; // DT_VENDA; none when null
    QString Ramo;
    bool ModoCompra = false; // the main window in purchase mode
    bool Navegando = false, Inserindo = false;
    bool Estadia = false;                // the station or the screen in stay mode
    std::function<QString()> Financeiro; // the CFOP's CFOP_FINANCEIRO_SN, read only for a CFOP with digits
    // Its columns and state, and the company's line of business.
    static TDirecaoIn FromRow(const TDataSet& header, const TDataSet* empresa = nullptr);
};
struct TDirecao {
    bool Compra = false;                           // the purchase layout (else the sale layout)
    QString Titulo, Receber, CampoData, CampoDias; // the caption, the receive button, the date and days edits
    SaleDocumentHeader::THeaderChange Cabecalho;   // ENTRADA_SAIDA and a new purchase's defaults
    std::optional<bool> Fatura;                    // the invoice box shown
    QString CampoFatura, TextoFatura;              // its field and caption in the sale layout
    bool Sequencia = false, Orcamento = false;     // the sale's or the quote's number drawn
    std::optional<bool> AbaReceber, AbaPagamento;
    bool SemCobranca = false; // the CFOP moves no money: no charge and no instalments
};
TDirecao Direcao(const TDirecaoIn& in);

// ---- A new document or an edit started ------------------------------------------------------------
// The quantities waiting for the stock are dropped for a sale that moves the stock (saved, or open
// where an open document takes its goods from the stock, a conditional) when the company keeps no
// stock.
bool LimpaPendentes(bool saida, const QString& boOrcamento, bool abertoBaixaEstoque, bool semEstoque);

struct TEdicaoIn {
    QString EntradaSaida, BoOrcamento, BoLocacao, Nf;
    double TotalDesconto = 0;
    rtl::Currency TotalLiquido, TotRecParcial;
    bool AbertoBaixaEstoque = false; // an open document takes its goods from the stock
    bool SemEstoque = false;         // EMPRESA_SEMESTOQUE
    // The header's columns and the company's two settings above.
    static TEdicaoIn FromRow(const TDataSet& header, const TDataSet* empresa = nullptr);
};
struct TEdicao {
    bool LimpaPendentes = false;
    QString TipoAoEditar;              // BO_ORCAMENTO as the edit found it
    bool EraOrcamento = false;         // an open document
    std::optional<QString> NfLocacao;  // a rental's NF, kept to tell a changed one
    bool DescontoValorProduto = false; // no discount yet: a discount is given by value
    rtl::Currency Restante;            // NOTA_TOT_RESTANTE of a document with instalments
};
TEdicao Edicao(const TEdicaoIn& in);

// The header's entry controls switched on: the access key by the model, the department kept off
// while a saved sale is altered, the employee for a sale of a company that keeps commissions, the
// stay's memo for a hotel (the freight modality for the others), and the entry's boleto column
// cleared below two instalments before none (kept as the rule stands: no count is that low).
struct THabilitaIn {
    QString Modelo;              // the model's text
    double NrParcelas = 0;       // NR_PARCELAS
    bool AlterandoSalvo = false; // a saved sale altered
    bool Entrada = false;        // a purchase
    bool Comissao = false;       // EMPRESA_CONTROLA_COMISSAO = "S"
    QString Ramo;
};
struct THabilita {
    bool Chave = false, Departamento = true, Funcionario = false, Estadia = false, Modalidade = true;
    bool LimpaBoletoEntrada = false;
};
THabilita Habilita(const THabilitaIn& in);

// A transport document's status that colours its button as issued.
bool Emitido(const QString& status);
// The fiscal documents shown as issued: the CT-e and the MDF-e by their statuses, the NF-e and
// the NFC-e by the models issued for an issued or cancelled document (read only then).
CadVendaLeituras::TEmitidas Emitidas(const TCabecalho& c, const QString& cte, const QString& mdfe,
                                     const std::function<CadVendaLeituras::TEmitidas()>& modelos);

} // namespace CadVendaEstado
