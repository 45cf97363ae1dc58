#pragma once
// The payable instalment (PARCELAS_PAGAR): its states as SQL conditions and as tests on a row, the
// amount paid, the value an instalment stands for in the totals, the deletion marks with their
// fallback to the purchase, one instalment addressed by its key and number, and the generators
// of the payables.
//
// The SQL pieces name the instalment `parcelas_pagar`, its purchase `venda` (outer join by
// NOTA_FISCAL) and its currency `cad_moeda` (outer join by MOEDA_ID); today is :pHoje.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>

#include <optional>

class TDataSet;
class TDatabase;

namespace PagarRules {

// The columns of a row the rules read, with the purchase's marks and the currency's rate. Null
// integers are empty optionals; null money is 0, as the console reads it.
struct TParcela {
    std::optional<int> Chave, PagarId, Parcela, NotaFiscal, MoedaId, Restante, Reparcelamento, PgtoCodigo, PgtoOrigem;
    std::optional<int> UsuarioCodigo, UsuarioExcluiu, UsuarioAutorizou, UsuarioDesfez;
    QString Status, BoRecebida, BoOrcamento;
    rtl::TDateTime DtVencimento = 0, DtPagamento = 0, DtExclusao = 0; // 0: empty
    rtl::Currency VlrParcela, VlrJuros, VlrDesconto;
    rtl::Currency VlRecDinheiro, VlRecCheque, VlRecBanco, VlRecCredcli;
    rtl::Currency VlTrocoDinheiro, VlTrocoCheque, VlTrocoBanco, VlTrocoCredcli;
    std::optional<double> MoedaReal; // CAD_MOEDA.MOEDA_REAL; empty without a currency
    // Of the purchase (VENDA.EXCLUIDO, NOTA_DTEXCLUSAO, USUARIO_CANCELOU, USUARIO_AUTORIZOU).
    QString VendaExcluido;
    rtl::TDateTime VendaDtExclusao = 0;
    std::optional<int> VendaUsuarioCancelou, VendaUsuarioAutorizou;
};

// Reads the current row of a dataset that selects PARCELAS_PAGAR columns (any subset) and,
// optionally, VENDA_EXCLUIDO, VENDA_DTEXCLUSAO, VENDA_USUARIO_CANCELOU, VENDA_USUARIO_AUTORIZOU
// and MOEDA_REAL.
TParcela ReadParcela(TDataSet& ds);

// ---- States --------------------------------------------------------------------------------
enum class TEstado {
    Aberta,      // open: not settled, not deleted, not hidden
    Vencida,     // open and due today or earlier
    Paga,        // settled
    Restante,    // open remainder of a partial payment
    Desfeita,    // a payment of it was undone
    Excluida,    // deleted, or of a cancelled purchase
    Orcamento,   // quotation entry
    Oculta,      // hidden from every listing and total
    Reparcelada, // replaced by or made by a renegotiation
};
const QList<TEstado>& AllStates();
QString StateName(TEstado e);
// The condition of a state, in parentheses; it holds no value (Vencida reads :pHoje).
QString StateSql(TEstado e);
bool InState(TEstado e, const TParcela& p, rtl::TDateTime today = 0);

// "Not deleted" and "deleted", with the purchase's cancellation.
QString NotExcludedSql();
QString ExcludedSql();
QString NotHiddenSql();

// ---- Amounts -------------------------------------------------------------------------------
// Cash + cheque + bank less the change in each (the creditor's credit apart).
rtl::Currency PaidAmount(const TParcela& p);
QString PaidAmountSql();
// What an instalment stands for in the totals: the paid amount plus discount less interest when
// the paid amount is positive, else VLR_PARCELA in reais (rate 1 without a currency).
rtl::Currency TotalsValue(const TParcela& p);
QString TotalsValueSql();
// The instalment in reais as the grid shows it: VLR_PARCELA when settled, else VLR_PARCELA times
// the rate; null without a currency.
QString ConvertedValueSql();
// The same counted at rate 1 without a currency: what sums of the converted value add.
QString ConvertedValueForSumsSql();

// ---- Deletion marks ------------------------------------------------------------------------
// The instalment's own marks, else the purchase's.
rtl::TDateTime DeletionDate(const TParcela& p);
std::optional<int> DeletingUser(const TParcela& p);
std::optional<int> AuthorisingUser(const TParcela& p);
QString DeletionDateSql();
QString DeletingUserSql();
QString AuthorisingUserSql();

// ---- One instalment ------------------------------------------------------------------------
// The instalment of key :pChave and number :pParcela.
QString OneInstalmentSql();
// How many rows that predicate finds (1 for a stored instalment).
int CountInstalment(TDatabase& db, int key, int parcela);

// ---- Generators ----------------------------------------------------------------------------
// Next value of GEN_PAGAR_ID, GEN_PARCELASPAGAR_ID, GEN_PAGAR_PGTO_ID (payment code),
// GEN_PAGAR_ORIGEM_ID (payment origin) or GEN_REPARCELAMENTO_PAGAR_ID; 0 gives 1. Any other name
// raises rtl::Exception.
int NextCode(TDatabase& db, const QString& generator);

} // namespace PagarRules
