#pragma once
// The document screen's cached datasets turned into the save's document and back: the master
// links held apart while the document is collected (a posted header would read its details again
// and lose what is cached), the money rows, the header's row and change, every cached detail in
// the order the save writes it, and once the save committed, the rows forgetting their changes
// and showing what the save stored; the cached changes given up, the reads and the error file the
// screen's commands share. Datasets only: the screen hands over what it shows.

#include "platform/rtl/Currency.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/CadVendaLeituras.h"
#include "sales/SaleDocumentDraft.h"
#include "sales/SaleDocumentHeader.h"
#include "sales/SaleDocumentSave.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

class TDataSet;
class TDatabase;
class TDataSource;
class TQuery;
class TTable;
namespace CadVendaRules {
struct TShowLayout;
}

namespace CadVendaColeta {

// Events of a dataset left out for the life of a programmatic step, put back however it ends.
class TSemEventos {
public:
    using TEvento = std::function<void(TDataSet*)> TDataSet::*;
    TSemEventos(TDataSet& dataSet, std::initializer_list<TEvento> events);
    ~TSemEventos();
    TSemEventos(const TSemEventos&) = delete;
    TSemEventos& operator=(const TSemEventos&) = delete;

private:
    TDataSet& dataSet_;
    std::vector<std::pair<TEvento, std::function<void(TDataSet*)>>> saved_;
};

// The header's edit and cancel without their events: a failed save's header back in edit, a
// header given up with its cached changes.
void EditaSemEventos(TDataSet& header);
void CancelaCabecalho(TDataSet& header);
// The header given up with its events: its edit cancelled, its cached changes (a failed save left
// it in the cache) and what the document alone held of it.
void DescartaCabecalho(TDataSet& header);

// The number a failed save drew for a document, used again by that document's next try (a
// generator does not roll back).
struct TSorteado {
    int De = 0;
    qint64 Numero = 0;
};

// What the screen knows of the document beyond its header row.
struct TDocumentoTela {
    QString Ramo;           // EMPRESA_RAMOATIVIDADE
    bool Inserindo = false; // a new document (also one a failed save left editing)
    bool Digitado = false;  // the number was typed
    QString CampoNumero;    // the number edit's column
    TSorteado Sorteado;     // the number an earlier failed save drew
    bool Alterando = false; // a stored document altered
    bool EstoqueControlado = true;
    const TDataSet* Empresa = nullptr; // the company's row
    int Usuario = 0;
    int Reserva = -1; // the reservation handed over; -1: none
};
// The save's document from the header row as it stands: its key, where its definitive number
// comes from, its kind and stock.
SaleDocumentSave::TDocument Documento(const TDataSet& header, const TDocumentoTela& t);

// The details follow no master while the document is collected and written; Religa restores
// them (also on destruction).
class TDesligados {
public:
    explicit TDesligados(std::initializer_list<TTable*> details);
    ~TDesligados();
    void Religa();
    TDesligados(const TDesligados&) = delete;
    TDesligados& operator=(const TDesligados&) = delete;

private:
    std::vector<std::pair<TTable*, TDataSource*>> links_;
};

// The header's values a save writes before it posts: the status by the kind and a sale's number
// from the entry number it was given; then the entry number gone outside the purchase panel and
// today's date taking the hour of the save.
void StatusAoGravar(TDataSet& header);
void EntradaAoGravar(TDataSet& header, bool fiscalCompra);

// The document's lines shown by a dataset marked a view (every change goes to the draft through
// the lines' writers): a value a routine stored with a statement of its own reaches the draft, and
// the draft is given up or forgotten with the dataset's cache; the draft outlives the dataset.
void SegueLinhas(TDataSet& lines, SaleDocument::TLinesDraft& draft);

// The document's header and rows follow every post and deletion of the datasets that show them,
// as each is made, and are given up or forgotten with their caches; the drafts outlive the
// datasets.
void SegueDocumento(TDataSet& header, std::initializer_list<TDataSet*> rows, TRascunhos& drafts);

// The instalments and payables as the document holds them.
void Dinheiro(TDataSet* parcelas, TDataSet* pagar, const TDataSet& header, const TRascunhos& drafts,
              SaleDocumentSave::TDocument& in);
// The header's row (data columns) and its change as the document holds it.
void Cabecalho(const TDataSet& header, const SaleDocument::THeaderDraft& draft, SaleDocumentSave::TDocument& in);

// The screen's details, with the facts that choose which of them are written.
struct TDetalhes {
    TDataSet *Itens = nullptr, *ItensCompl = nullptr, *Frete = nullptr, *Odonto = nullptr, *Removidos = nullptr,
             *PgtoNfe = nullptr, *Pecas = nullptr, *Devolucao = nullptr, *Transporte = nullptr, *Mdfe = nullptr,
             *Colunas = nullptr;
    QString Ramo{};
    bool Saida = false;
    bool AbaPagamento = false; // the payment form tab shown
    // The document's lines and the lines taken out of a conditional sale, as the document holds
    // them: what the save writes of Itens and Removidos.
    const SaleDocument::TLinesDraft *Linhas = nullptr, *LinhasRemovidas = nullptr;
    // The other details and the money rows as the document holds them.
    const TRascunhos* Rascunhos = nullptr;
};
// Every cached detail but the money rows, posted and added in the order written (from the
// document's drafts, never from a dataset's changes); returns the datasets whose changes went in.
std::vector<TDataSet*> Detalhes(const TDetalhes& d, SaleDocumentSave::TDocument& in);

// After the commit: the written rows, the money rows and the header forget their changes, the
// header shows the values the save stored, and an entry's fiscal queries are read again.
void Confirma(TDataSet& header, const std::vector<TDataSet*>& written, std::initializer_list<TDataSet*> money,
              const QList<QPair<QString, QVariant>>& stored, bool saida, std::initializer_list<TQuery*> refresh);

// Every row of `money` takes the customer (changed row by row with the rows' post events; rows that
// have it stay).
void ClienteNasLinhas(TDataSet* money, const QVariant& customer);
// An altered sale's instalments against the total it had when the edit began: true when the
// total moved (its old cash rows are to go); when nothing moved and its only line and the first
// instalment's receipt mark are as they were, the instalments without a description are posted
// again as they are.
bool Alterada(TDataSet* parcelas, TDataSet* itens, const TDataSet& header, rtl::Currency totalBase,
              const QString& recebidaBase);

// The number of the document on the header taken by another document meanwhile: a sale's NF the
// highest outside the company's blocked range (EMPRESA_BLOQNF1 to EMPRESA_BLOQNF2), or a quote's
// number used by another quote of the customer.
bool NumeroTomado(TDatabase& db, const TDataSet& header, bool venda, const TDataSet* empresa);

// A sale's approval of its credit by its instalments: how many and the first one's due date.
QString Aprovacao(TDataSet* parcelas, const QDate& today);

// The definitive number of a new document, drawn when the header is posted so that two stations
// never share one: the sale's or the quote's number, or no change when the source gives none.
SaleDocumentHeader::THeaderChange NumeroDefinitivo(TDatabase& db, CadVendaRules::TNumberSource source);

// Whether the document has a receipt paid up to `moment`, that moment included.
bool RecebidoAte(TDatabase& db, const QVariant& nota, const QDateTime& moment);

// Each cached dataset's pending changes discarded on its own: one that fails leaves the others
// to be discarded.
void Descarta(std::initializer_list<TDataSet*> sets);
// The same for a screen that closes, each dataset closed after: one that fails goes with the
// connection, and the others still close.
void Fecha(const std::vector<TDataSet*>& sets);
// A new document is appended on no shown one: the header is filtered to no document first,
// its after-scroll left out, unless a detail still holds changes.
void SaiDoMostrado(TTable* header, std::initializer_list<TDataSet*> details);
// The error file of a step that must not stop the user (c:\rivurudi\erros\, date-time.txt).
void ArquivoErro(const QString& text);

// The instalments shown by the document's kind: an open document shows its hidden ones too, none
// shows the partial ones.
void FiltroParcelas(TDataSet* parcelas, const TDataSet& header);
// Other stations' pending stock rows written after a commit; a failure leaves them for the next.
void RepeteEstoque(TDatabase& db);

// Each dataset opened when closed; one that cannot open stays closed and the others go on.
void Abre(std::initializer_list<TDataSet*> sets);
// A tab's dataset open while its tab is shown and closed while it is not; one that fails stays
// as it is.
void SegueAba(TDataSet* set, bool shown);
// The display formats a layout gives the open header's validity and dates and the open lines'
// columns; an empty format leaves the field's own.
void Formatos(const CadVendaRules::TShowLayout& layout, TDataSet* header, TDataSet* lines);
// The garments of the document shown for the current line (none without one); a garment being
// edited keeps them as they are.
void PecasDaLinha(TDataSet* pieces, const TDataSet* lines);
// A cache that starts empty: closed and opened again outside cached updates, cached afterwards
// whether or not it opened.
void ReabreVazio(TDataSet* cache);
// The dataset is editing or inserting a row.
bool Editando(const TDataSet& s);
// The header opened when closed, its after-scroll left out; one that cannot open stays closed.
void AbreCabecalho(TTable& header);
// The header turned to one document by its key, its after-scroll left out, and opened.
void FiltraDocumento(TTable& header, int key);
// The same for a document shown from outside (a print of another screen): a header that cannot
// open stays closed, and the lines are read again (opened when closed) all the same.
void MostraDocumentoComLinhas(TTable& header, TDataSet* lines, TDataSet* linesCompl, int key);

// The customer list on one customer, by its code (a search may have left it on another
// statement); a list that cannot open stays closed.
void AbreListaCliente(TQuery& list, int code);

// The payment plan of a code; none when it is missing or cannot be read.
std::optional<CadVendaLeituras::TPlano> PlanoLido(TDatabase& db, int code);

// The key of a new document, from the sale generator.
int NovaChave(TDatabase& db);
// A credit given to the customer, and the message that tells it with the customer's credit now.
QString TextoCredito(TDatabase& db, int cliente, double credito);

// The document lines of a hardware store's columns as the document holds them, rods first: the
// draft's rows are written and weighed inside a transaction that is rolled back, so that they
// reach the database only with the document's save (colunas: none, the stored rows alone).
std::vector<TCampos> LinhasDasColunas(TDatabase& db, const SaleDocument::TRowsDraft* colunas, const QVariant& sale,
                                      const QVariant& cfop);
// The columns' total (COLUNAS_VALOR) over every row, the current one kept; 0 while the dataset is
// closed, empty or editing a row.
double TotalDasColunas(TDataSet* colunas);

} // namespace CadVendaColeta
