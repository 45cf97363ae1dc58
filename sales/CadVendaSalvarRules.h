#pragma once
// "F4  -  Salvar" of the document screen worked out on plain values: the checks and corrections
// before the save, step by step in the order the screen runs them (each step decided on the
// header as it stands when the step comes, since the steps before it may have changed it), and
// what the screen does once the document is stored. The screen reads the values, asks, runs the
// step and shows; the write itself is SaleDocumentSave's.

#include "platform/rtl/Currency.h"
#include "sales/CadVendaCampos.h"
#include "sales/SaleDocumentHeader.h"
#include "sales/SaleDocumentSave.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class TDataSet;

namespace CadVendaSalvar {

// The values the steps read: the header's columns, the screen's state and the company's settings.
struct TEntrada {
    // The header's columns, from its current row, the company's line of business and plate rule
    // from its row, and what the customer list and the money rows hold; the rest is the screen's
    // to fill.
    static TEntrada FromRow(const TDataSet& header, const TDataSet* empresa = nullptr, const TDataSet* lista = nullptr,
                            const TDataSet* parcelas = nullptr, const TDataSet* pagar = nullptr);
    QString Ramo;               // EMPRESA_RAMOATIVIDADE
    bool Editando = false;      // the header in edit or insert state
    bool Inserindo = false;     // a new document, also one a failed save left editing
    QString EntradaSaida;       // ENTRADA_SAIDA as the header holds it now
    QString Cfop;               // COD_CFOP
    double Liquido = 0;         // TOTAL_LIQUIDO
    rtl::Currency TotalBase;    // the total when the edit began
    double Restante = 0;        // NOTA_TOT_RESTANTE
    QString Orcamento;          // BO_ORCAMENTO
    QString TipoAoEditar;       // BO_ORCAMENTO when the edit began
    QString FormaPagamento;     // FORMA_PAGAMENTO
    bool SoUmaOperacao = false; // the program runs for sales or for purchases only
    bool ExigePlaca = false;    // the company's EXIGIRPLACA
    QString Placa, Km;
    QString Numero; // the number edit's text
    bool NumeroDuplicado = false;
    bool FiscalCompra = false; // the purchase's fiscal panel shown
    QString Cliente;           // COD_CLIENTE
    QString ClienteDigitado;   // the customer edit's text
    bool CheckIn = false;
    bool ModoCompra = false; // the main window in purchase mode
    QString Departamento;    // COD_DEPARTAMENTO
    double DepartamentoCodigo = 0;
    bool DespesasNota = false; // note expenses to spread over the lines
    bool ListaCliente = false; // the customer list holds the customer's row
    QString ClienteMarcado;    // its CLI_CLI_SN
    bool AlterandoSalvo = false;
    bool ParcelasAtivas = false;
    // The closing.
    QString GerarSped, Modelo, Chave; // NOTA_GERAR_SPED, NOTA_MODELO, NOTA_CHAVE_NFE
    bool Parcelas = false;            // instalment rows
    bool Pagar = false;               // payable rows
    bool SomaConfere = false;         // the instalments' sum shown equals the rest shown
    bool PlanoVisivel = false;        // the payment plan picker shown
    bool AbasPagamento = false;       // the instalment or the payment form tab shown
    bool Estadia = false;             // the station in stay mode
};

// The steps, in the screen's order.
enum class TPasso {
    LimpaPagamento, // the total changed after the payment form was chosen: the form goes
    MarcaCliente,   // the customer's flag, written with the document
    CompraZerada,
    Direcao,         // ENTRADA_SAIDA follows the CFOP
    NumeroDuplicado, // a purchase number refused on leaving its edit: the save stops silently
    SemCobranca,     // "NÃO GERAR COBRANÇA" and the instalments generated again
    Placa,
    Numero,
    Credito,         // a return paid as the customer's credit
    NumeroVenda,     // a sale number another document took meanwhile
    NumeroOrcamento, // a quote number another document took meanwhile
    Reinicia,        // the save starts: the hand-over flags and the cancel mark go
    Cliente,
    Departamento,
    Alterada, // an altered sale: its instalments and old cash rows
    Rateio,   // the note's expenses spread over the lines
    // Closing a sale (Fecha), one after the other.
    Cfop,
    DepartamentoFecha,
    Chave,
    VendaRapida, // the quick sale's payment and the instalments' customer
    Pagamento,
    // An open document that is not closed.
    PagamentoOrcamento,
};

// The steps of each phase of a save, in order.
namespace PassosDa {
inline constexpr TPasso Inicio[] = {TPasso::LimpaPagamento};
inline constexpr TPasso Marca[] = {TPasso::MarcaCliente};
inline constexpr TPasso Verificacoes[] = {
    TPasso::CompraZerada, TPasso::Direcao,      TPasso::NumeroDuplicado, TPasso::SemCobranca,     TPasso::Placa,
    TPasso::Numero,       TPasso::Credito,      TPasso::NumeroVenda,     TPasso::NumeroOrcamento, TPasso::Reinicia,
    TPasso::Cliente,      TPasso::Departamento, TPasso::Alterada,        TPasso::Rateio};
inline constexpr TPasso Fechamento[] = {TPasso::Cfop, TPasso::DepartamentoFecha, TPasso::Chave, TPasso::VendaRapida,
                                        TPasso::Pagamento};
inline constexpr TPasso Orcamento[] = {TPasso::PagamentoOrcamento};
} // namespace PassosDa

// Where a refusal sends the user.
enum class TAba { Nenhuma, Veiculo, Receber };
enum class TFoco { Nenhum, Placa, Km, Numero, Cliente, Departamento, FormaPagamento, Cfop, Chave };
struct TRecusa {
    QString Texto;
    TAba Aba = TAba::Nenhuma;
    TFoco Foco = TFoco::Nenhum;
    bool AbaAntes = false; // the tab is shown before the message
};

struct TDecisao {
    bool Age = false;              // the step's action runs
    bool Para = false;             // the save stops without a message
    std::optional<TRecusa> Recusa; // the save stops with this message
    QString Valor;                 // Direcao: the direction to write
    double Credito = 0;            // Credito: the amount
    // The header's columns the step's action writes, before the rest of it.
    SaleDocumentHeader::THeaderChange Campos;
};

TDecisao Decide(TPasso passo, const TEntrada& in);


// Whether the closing checks run (a sale, or any clothing shop document) instead of the open
// document's payment check.
bool Fecha(const TEntrada& in);

// The altered sale's instalments: re-posted as they are when nothing changed, or its old cash
// rows to go when the total moved.
enum class TAlterada { Nada, RepostaParcelas, BaixasPendentes };
TAlterada Alterada(rtl::Currency totalBase, double liquido, double devolvido, bool recebidaIgual, int linhas,
                   bool parcelas);

// The number edit of a new document after the quote switch: the values written before the edit
// takes its column, the column, and the values written after, in order.
struct TCampoNumero {
    SaleDocumentHeader::THeaderChange Antes, Depois;
    QString Campo;
};
TCampoNumero CampoNumero(bool entrada, bool aberto, int anterior);

// The steps of a save as the screen takes them: the start, the customer's mark, the checks, then
// the closing (`Fecha`) or the open document's payment check. Each step is decided as the steps
// before it left the header; a refusal is shown and ends the walk, a stop ends it quietly, an
// acting step runs. `Antes` runs before each phase after the start. False when the save stops.
enum class TFase { Marca, Verificacoes, Fechamento, Orcamento };
struct TPercurso {
    std::function<TDecisao(TPasso)> Decide;
    std::function<bool()> Fecha;
    std::function<void(TFase)> Antes;
    std::function<void(const TRecusa&)> Recusa;
    std::function<void()> Para;
    std::function<void(TPasso, const TDecisao&)> Age;
};
bool Percorre(const TPercurso& p);

// The splash text of the save.
QString TextoAguarde(bool saida);

// ---- After the commit -----------------------------------------------------------------------------

struct TDepois {
    // The header's columns, from its current row, the company's line of business and the user's
    // INCLUIR_VENDA from theirs.
    static TDepois FromRow(const TDataSet& header, const TDataSet* empresa = nullptr,
                           const TDataSet* usuario = nullptr);
    QString Ramo;
    bool Saida = false, Aberto = false; // ENTRADA_SAIDA "SAÍDA"; BO_ORCAMENTO 'S'
    bool Reserva = false, CheckIn = false;
    bool EmissaoFiscal = false; // the sale was handed over for an NF-e or an NFC-e
    bool IncluirVenda = false;  // the user's INCLUIR_VENDA
    bool Devolucao = false;     // DEVOLUCAO 'S'
    bool ModoCompra = false, Estadia = false;
    bool SemNfe = false;        // NOTA_SONFE filled
    bool NfseOferecida = false; // an NFS-e can be offered
    bool NfsePendente = false;  // no NFS-e sent yet, or the sent one cancelled
};

enum class TSeguinte {
    NovaCompra,  // a new purchase at once
    EncerraModo, // the reservation or check-in mode ends and the screen closes
    Fecha,       // a check-out or a rental closing: the print and the NFS-e offered, then the screen closes
    Fica,        // the screen stays on the saved document
};

struct TPlanoDepois {
    QString Sucesso; // the success message; empty: none
    TSeguinte Seguinte = TSeguinte::Fica;
    QString PerguntaImprimir;  // asked before the print; empty: no print offered
    bool PerguntaNfse = false; // "Deseja fazer uma NFS-E?" after the print question
};

TPlanoDepois Depois(const TDepois& in);

// A failed save: the text of the error file, and the messages shown one after the other (the
// failure's own texts, the database's cause added to the last one when it does not hold it yet).
struct TFalha {
    QString Arquivo;
    QStringList Mensagens;
};
TFalha Falha(const QString& causa, bool estoque, QStringList textos, const QString& motivo);
// The same for a save that did not store the document: its failure read as the program shows
// errors (the known database errors in Portuguese, and their cause).
TFalha Falha(const SaleDocumentSave::TResult& saved);

} // namespace CadVendaSalvar
