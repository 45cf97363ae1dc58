#pragma once
// The rules of excluding a document: the texts by kind of document, the fiscal-stock mode of an
// excluded purchase, the lines of the cancellation ticket, and the exclusion the save routine is
// asked for, built from the document's row and the company's. No control.

#include "platform/rtl/Currency.h"
#include "sales/SaleDocumentSave.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace CadVendaExclusaoRules {

// The maker's web address printed on the documents and tickets (setting "Site").
QString SiteFabricante();

// What the texts depend on.
struct TKind {
    QString BoOrcamento; // 'S' open form, otherwise closed
    QString EntradaSaida;
    QString Ramo; // EMPRESA_RAMOATIVIDADE
    // From the document's VENDA row and the company's row.
    static TKind FromRows(const TDataSet* venda, const TDataSet* empresa);
};

// "... nº 0012 excluída por outro usuário!" for a row that another station removed.
QString VanishedText(const TKind& kind, int number);
// The yes/no question before the exclusion.
QString ConfirmText(const TKind& kind);
// The success text (shown unless the exclusion runs in a batch).
QString SuccessText(const TKind& kind);

// The least number of characters of a typed reason, after trimming.
constexpr int kMinReason = 10;
bool ReasonAccepted(const QString& typed);

// The document was already paid on `today` or before it (whatever the hour): an exclusion by a
// user without cash rights is refused.
bool RecebidaAte(TDatabase& db, int nota, const QDate& today);

// The fiscal-stock mode of an excluded purchase.
struct TStockFlags {
    bool QuestionarBaixaEntrada = false; // QUESTIONARBAIXAENTRADA = 'S'
    bool EstoqueFiscal = false;          // EMPRESA_BO_ESTOQUE_FISCAL = 'S'
    bool DocumentoFiscal = false;        // SPED, issued, NFS-e sent or cancelled, cancelled, returned
};
QString PurchaseStockMode(const TStockFlags& flags);

// The cancellation ticket, 30 characters wide after the margin.
struct TTicket {
    int Margin = 0;    // ECF_MARGEM_ESQ
    QString TradeName; // FANTASIA
    QString Reason;
    QString Date, Time;    // as printed
    QString Number;        // NF
    rtl::Currency Total{}; // TOTAL_LIQUIDO
    QString Operator;
    QString WebLine; // the maker's line, a setting
};
QStringList TicketLines(const TTicket& ticket);

// The station's receipt printer (ECF_IMPRESSORA_NFCE of its row); empty when it names none or
// "NENHUMA".
QString ImpressoraCupom(const TDataSet* estacao);
// The ticket's lines on the printer `impressora` (chosen upper-cased; the current one when none
// matches), job "CANCELAMENTO"; false with the reason.
bool ImprimeTicket(const QStringList& linhas, const QString& impressora, QString& erro);
// Told, with that reason, when the document is excluded and its ticket did not print.
inline constexpr const char* TicketNaoImpresso =
    "O documento foi excluído, mas o comprovante de cancelamento não foi impresso: ";
// What is printed of an exclusion at `now`: the station's margin (ECF_MARGEM_ESQ), the company's
// FANTASIA and the maker's site, cut to 30 characters and centred.
struct TExcluido {
    QString Reason;
    int Number = 0;
    rtl::Currency Total{};
    QString Operator, Site;
};
TTicket Ticket(const TDataSet* estacao, const TDataSet* empresa, const TExcluido& excluido, const QDateTime& now);

// Where the screen goes once the document is excluded: a new document (with the customer edit
// cleared), closed in a stay business's batch, or to the sales browser.
enum class TApos { Novo, NovoSemCliente, Fecha, Pesquisa };
TApos Apos(const QString& ramo, bool estadia, bool lote);

// The room list of a stay's log row: the rooms in ascending order, joined with ", ".
using SaleDocumentSave::RoomList;

// The document has a fiscal life: SPED, issued, NFS-e sent or cancelled, cancelled, returned.
bool DocumentoFiscal(const TDataSet* venda);

// Who excludes and why.
struct TExcluding {
    int User = 0, Authorising = 0;
    QString Reason;
    QString ShownNumber; // the number the screen shows, for the stock log
};
// The exclusion of the document in `venda` (its VENDA row) under the company row `empresa`.
SaleDocumentSave::TExclusion Exclusion(const TDataSet* venda, const TDataSet* empresa, const TExcluding& by);

// The stock request of a saved document: an entry's fiscal-stock mode as its exclusion's, and
// both stocks for an entry that generates SPED whatever the company keeps.
DadosEstoque::TStockRequest SaveStock(const TDataSet* venda, const TDataSet* empresa, int user);

} // namespace CadVendaExclusaoRules
