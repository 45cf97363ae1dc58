#pragma once
// The receivable instalment (RECEBER): its states as SQL conditions and as tests on a row, the
// values derived from a row, the interest and fine of an open instalment (the same rule as an SQL
// expression for the consoles and as a function for the settlement), the remainder row of a
// partial settlement, keys from the generators and the replication log of its writers.
//
// The SQL pieces name the instalment `receber`, its sale `venda` (outer join by NOTA_FISCAL) and
// the interest settings `juros` (JoinJuros); the date of today is the parameter :pHoje.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>

#include <optional>

class TDataSet;
class TDatabase;
class TdadosF;

namespace ReceberRules {

// The columns of a row the rules read, with the sale's marks. Null integers are empty optionals;
// null money is 0, as the consoles read it.
struct TParcela {
    std::optional<int> RecCodigo, NotaFiscal, Nf, Parcela, Subparcela;
    std::optional<int> UsuarioExcluiu, UsuarioDesfez, RecCodigoRestante, RecReparcelamento, BoletoCodigo, RecDebauto;
    std::optional<qint64> NfseNr, NrCartao;
    QString Status, BoRecebida, ReceberRestante, RecArquivada;
    rtl::TDateTime DtVencimento = 0, DtVencCobranca = 0; // 0: empty
    rtl::Currency VlParcela, VlDesconto, VlJuros, VlRestante;
    rtl::Currency VlRecDinheiro, VlRecCheque, VlRecBanco, VlRecBoleto, VlRecOutros, VlRecContravale, VlRecDeposito,
        VlRecCredcli, VlCartaoCredito;
    rtl::Currency VlTrocoDinheiro, VlTrocoCheque, VlTrocoBanco, VlTrocoContravale, VlTrocoCredito;
    // Of the sale (VENDA.EXCLUIDO, VENDA.BO_ORCAMENTO); empty without a sale.
    QString VendaExcluido, VendaOrcamento;
};

// Reads the current row of a dataset that selects RECEBER columns (any subset) and, optionally,
// the sale's as VENDA_EXCLUIDO and VENDA_BO_ORCAMENTO.
TParcela ReadParcela(TDataSet& ds);

// ---- States --------------------------------------------------------------------------------
enum class TEstado {
    Oculta,           // hidden
    Excluida,         // excluded
    Aberta,           // open
    RecebidaParcial,  // open, partly received
    Baixada,          // settled
    BaixadaParcial,   // settled with a remainder carried over
    Desfeita,         // settlement undone
    Arquivada,        // archived
    Reparcelada,      // renegotiated
    ComBoleto,        // with boleto
    DebitoAutomatico, // in automatic debit
    ComNfse,          // with service invoice
    CartaoLoja,       // store-card instalment
    DaOS,             // from a service order
};
const QList<TEstado>& AllStates();
QString StateName(TEstado e);
// The condition of a state over `receber` and `venda`, in parentheses; it holds no value.
QString StateSql(TEstado e);
bool InState(TEstado e, const TParcela& p);

// ---- Derived values ------------------------------------------------------------------------
rtl::Currency ReceivedAmount(const TParcela& p);    // VL_RECEBIDO
rtl::Currency Debt(const TParcela& p);              // VL_DIVIDA
rtl::Currency ShownRemaining(const TParcela& p);    // "Vlr.Restante"
rtl::TDateTime ReferenceDueDate(const TParcela& p); // DT_VENC_COBRANCA, else DT_VENCIMENTO
QString ReceivedAmountSql();
QString DebtSql();
QString ShownRemainingSql();
QString ReferenceDueDateSql();
// The customer's name as listed: the sale's identification for a walk-in consumer (customer 0)
// when it has one, else the customer's trade name.
QString DisplayName(int customer, const QString& saleIdentification, const QString& tradeName);
QString DisplayNameSql(const QString& customerAlias = QStringLiteral("clientes"));

// ---- Interest and fine ---------------------------------------------------------------------
// The single JUROS row; Joined is false when no row has a positive rate (the join finds none).
struct TJuros {
    bool Joined = false;
    std::optional<double> PcMes, AposVencimento, Aprazo;
    int Apos = 0; // grace days; an empty value counts as none
    QString Simples;
};
TJuros ReadJuros(TDatabase& db);
// "LEFT JOIN JUROS juros ON ...": the row joins only when one of its rates is positive.
QString JoinJuros();
// Interest and fine of the row as of `today` (a date): unrounded as the console shows it, to
// four decimals, and rounded to the cent as the settlement takes it over.
double InterestAmount(const TParcela& p, const TJuros& j, rtl::TDateTime today);
rtl::Currency Interest(const TParcela& p, const TJuros& j, rtl::TDateTime today);
rtl::Currency SettlementInterest(const TParcela& p, const TJuros& j, rtl::TDateTime today);
// The same, as a double-precision SQL expression over receber, venda, juros and :pHoje.
QString InterestSql();
// Open and due today or earlier (reference due date).
bool IsOverdue(const TParcela& p, rtl::TDateTime today);
QString OverdueSql();

// ---- Remainder of a partial settlement -----------------------------------------------------
// What a remainder row takes that is not a copy of the settled row.
struct TRestante {
    int ChainHead = 0; // REC_CODIGO_RESTANTE
    int Subparcela = 1;
    QString Descricao;
    rtl::Currency Valor; // VL_PARCELA and VL_RECEBER
};
// `sameInstalmentRows`: the rows with the settled row's sale and instalment number.
TRestante BuildRemainder(const TParcela& settled, rtl::Currency unpaid, int sameInstalmentRows,
                         const QString& lineOfBusiness);

// Closes the settled row `recCodigo` with `unpaid` carried over (VL_RESTANTE; its face value is
// kept) and inserts its remainder row, in one transaction; returns the new key. Raises
// rtl::Exception when the row does not exist or `unpaid` is not positive.
int CarryRemainder(TdadosF& dados, int recCodigo, rtl::Currency unpaid, const QString& lineOfBusiness);

// Excludes the rows (user, authorising user, time), leaving those already excluded; returns how
// many were excluded.
int ExcludeInstalments(TdadosF& dados, const QList<int>& codes, int user, int authorising, rtl::TDateTime when);

// ---- Keys ----------------------------------------------------------------------------------
// Next value of GEN_RECEBER_ID, GEN_RECTO_CODIGO_ID, GEN_RECTO_ORIGEM_ID, GEN_CAIXA_ID or
// GEN_CAIXA_BANCO_ID; 0 gives 1. Any other name raises rtl::Exception.
int NextKey(TDatabase& db, const QString& generator);

} // namespace ReceberRules
