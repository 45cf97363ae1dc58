#pragma once
// The one writer of the money rows: CAIXA (cash movements), CAIXA_BANCO (bank movements),
// RECEBER (receivable instalments and their settlement), CHEQUES and PARCELAS_PAGAR (payable
// instalments), and the marks that exclude any of them. No other unit writes those tables.
//
// Each writer runs inside the caller's transaction (with a savepoint of it when the write runs
// more than one statement), else in a transaction of its own, and decides in one place what every
// copy used to decide again: the key from the table's generator, the cash period lock for every
// CAIXA row, the account's lock for every CAIXA_BANCO row, the replication log of RECEBER, the
// user and register columns.
//
// A row is a struct of the columns the screens use, each written only when set (a column left out
// holds null, as these tables have no defaults on them), and `More` for the columns a single
// screen writes. Column names are the caller's own literals; values always go as parameters.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <optional>

class TDatabase;
class TdadosF;

namespace MoneyRows {

enum class TTable { Caixa, CaixaBanco, Receber, Cheques, ParcelasPagar };

// A row (or the new values of one) refused by the cash lock or the account's lock: nothing was
// written. The message is the one the screens show.
class ELocked : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// Further columns, in the order set. A set QVariant() writes null.
class TColumns {
public:
    TColumns& Set(const char* column, const QVariant& value);
    // A change that depends on the row's own columns (changes only; the writer writes the
    // statement, the values go as parameters):
    // the column set to `value` where it is still null;
    TColumns& SetIfNull(const char* column, const QVariant& value);
    // set to `value` unless `value` is null (the row's own then stays);
    TColumns& SetUnlessNull(const char* column, const QVariant& value);
    // set to `value` only where it is set already (a null stays null);
    TColumns& ReplaceIfSet(const char* column, const QVariant& value);
    // set to `value` while the column `guard` is null, else kept;
    TColumns& SetWhileNull(const char* column, const char* guard, const QVariant& value);
    // kept where the column `guard` holds `text`, else cleared;
    TColumns& KeepWhere(const char* column, const char* guard, const QString& text);
    // the row's own column `from` copied;
    TColumns& CopyFrom(const char* column, const char* from);
    // raised by `amount` (lowered when negative), a null staying null, or counted as 0.
    TColumns& Add(const char* column, rtl::Currency amount);
    TColumns& AddFromZero(const char* column, rtl::Currency amount);
    // The columns of `more` over these: a column set again takes its new place and value.
    TColumns& Merge(const TColumns& more);
    // The checkout's payment row (column -> value); null values are left out.
    TColumns& SetAll(const QMap<QString, QVariant>& row);
    bool Has(const QString& column) const;
    QVariant Value(const QString& column) const;
    void Remove(const QString& column);
    const QList<QPair<QString, QVariant>>& Items() const { return items_; }
    bool IsEmpty() const { return items_.isEmpty() && expressions_.isEmpty(); }
    struct TExpression {
        QString Column, Sql;
        QVariantList Params;
    };
    const QList<TExpression>& Expressions() const { return expressions_; }

private:
    TColumns& Expression(const char* column, QString sql, const QVariantList& params,
                         std::initializer_list<const char*> others = {});
    QList<QPair<QString, QVariant>> items_;
    QList<TExpression> expressions_;
};

// The parameter forms of the money columns.
QVariant Money(rtl::Currency c);               // money as the DOUBLE PRECISION columns hold it
QVariant When(rtl::TDateTime d);               // a moment; 0 stays 0 (1899-12-30), as the cash writers bound it
std::optional<QString> Text(const QString& s); // none for an empty text (the column stays null)

// ---- CAIXA -------------------------------------------------------------------------------------
struct TCashMovement {
    std::optional<int> Key;                      // COD_CAIXA already drawn (a pair's counter-row), else the generator's
    rtl::TDateTime Data = 0;                     // DT_CAIXA: checked against the cash lock
    std::optional<QString> Descricao, Forma, Nf; // DESCRICAO, FORMAPGTO, NF
    std::optional<rtl::Currency> Credito, Debito; // CREDITO, DEBITO
    std::optional<int> Setor;                     // COD_SETOR: the group
    std::optional<int> Departamento;              // COD_DEPARTAMENTO
    std::optional<int> Usuario;                   // USUARIO_CODIGO: the user whose shift it is
    std::optional<int> Ecf;                       // ECF_CODIGO: the register it belongs to
    std::optional<int> NotaFiscal;                // NOTA_FISCAL: the sale
    std::optional<int> RecCodigo, RectoCodigo;    // REC_CODIGO, RECTO_CODIGO: the instalment and its settlement
    std::optional<int> Cliente, Funcionario;      // COD_CLIENTE, COD_FUNCIONARIO
    std::optional<int> Conta;                     // COD_CONTAS_EMPRESA
    std::optional<int> NrSeqCheque;               // NR_SEQ_CHEQUE
    TColumns More;
};
// Writes the row and returns its COD_CAIXA; ELocked inside the cash lock.
int AddCash(TDatabase& db, const TCashMovement& m);
// Changes the row `key` to the columns set in `m` (its Key is ignored); a DT_CAIXA set is checked
// against the cash lock. Returns the rows changed.
int ChangeCash(TDatabase& db, int key, const TCashMovement& m);

// ---- CAIXA_BANCO -------------------------------------------------------------------------------
struct TBankMovement {
    std::optional<int> Key;                       // COD_CAIXA_BANCO already drawn, else the generator's
    std::optional<int> Conta;                     // COD_CONTAS_EMPRESA: its lock is checked
    rtl::TDateTime Data = 0;                      // DT_CAIXA_BANCO
    std::optional<QString> Descricao, Forma, Nf;  // DESCRICAO, FORMA_DEPOSITO, NF
    std::optional<rtl::Currency> Credito, Debito; // CREDITO, DEBITO
    std::optional<int> Setor, Departamento, Usuario, Ecf;
    std::optional<int> NotaFiscal, RecCodigo, RectoCodigo;
    std::optional<int> Cliente, Funcionario;
    std::optional<int> Transacao;   // TRANSACAO_CODIGO: the CAIXA row of the pair
    std::optional<int> NrSeqCheque; // NR_SEQ_CHEQUE
    TColumns More;
};
// Writes the row and returns its COD_CAIXA_BANCO; ELocked inside the account's lock.
int AddBank(TDatabase& db, const TBankMovement& m);
// Changes the row `key`; a DT_CAIXA_BANCO set is checked against the lock of the account set in
// `m`, else the row's own.
int ChangeBank(TDatabase& db, int key, const TBankMovement& m);

// ---- RECEBER -----------------------------------------------------------------------------------
struct TReceivable {
    std::optional<int> Key; // REC_CODIGO already drawn, else the generator's
    std::optional<int> NotaFiscal, Cliente, Parcela, Setor, Departamento, Usuario, Ecf;
    std::optional<rtl::Currency> Valor; // VL_PARCELA
    std::optional<rtl::TDateTime> Venda, Vencimento;
    std::optional<QString> Descricao, Nf, Recebida; // DESCRICAO, NF, BO_RECEBIDA
    TColumns More;
    bool ReplaceSameKey = false; // a row of the given Key is replaced (the checkout's prepared payment row)
};
// Writes the instalment and returns its REC_CODIGO; with `replica` it logs the insert.
int AddReceivable(TDatabase& db, const TReceivable& r, TdadosF* replica = nullptr);
// A purchase paid from the customer's advance credit: CLI_CREDITO lowered by the amount.
void SpendCustomerCredit(TDatabase& db, int customer, rtl::Currency amount);
// The settlement of an instalment (or its undo): the columns the settlement writes on the row.
struct TSettlement {
    std::optional<QString> Recebida;      // BO_RECEBIDA
    std::optional<rtl::TDateTime> DtPgto; // DT_PGTO
    std::optional<int> RectoCodigo;       // RECTO_CODIGO
    std::optional<int> UsuarioRecebeu;    // USUARIO_RECEBEU
    TColumns More;
};
int ChangeReceivable(TDatabase& db, int recCodigo, const TSettlement& s, TdadosF* replica = nullptr);
// What a new instalment copies from the row it continues: the remainder of a settlement (the
// customer, the sale and its numbers, the links, the chain and the due date), the remainder of a
// part payment on the instalments' screen (the same and the plan, the programming and the company),
// or only the sale's date.
enum class TCopied { SettlementRemainder, PartPaymentRemainder, SaleDate };
// A new instalment copied from the row `from`: the `copied` columns take that row's values, then
// the columns of `r` are set over them.
int CopyReceivable(TDatabase& db, int from, TCopied copied, const TReceivable& r);
// Spends the credit voucher `number` handed in for `amount` (its NR_CONTRAVALE turns negative)
// when it is unspent and covers the amount; false, writing nothing, otherwise.
bool SpendVoucher(TDatabase& db, int number, rtl::Currency amount);

// ---- CHEQUES -----------------------------------------------------------------------------------
struct TChequeRow {
    std::optional<int> Key; // NR_SEQ already drawn, else GEN_CHEQUES_ID
    std::optional<int> NrCheque, CodBanco, Cliente, Conta, Departamento, Setor;
    std::optional<rtl::Currency> Valor; // VL_CHEQUE
    std::optional<QString> Status;
    TColumns More;
};
int AddCheque(TDatabase& db, const TChequeRow& c);
int ChangeCheque(TDatabase& db, int nrSeq, const TChequeRow& c);

// ---- PARCELAS_PAGAR ----------------------------------------------------------------------------
struct TPayable {
    std::optional<int> Key; // CD_CONTASPAGAR already drawn, else GEN_PARCELASPAGAR_ID
    std::optional<int> NotaFiscal, Cliente, Parcela, Setor, Departamento, CodCaixa;
    std::optional<rtl::Currency> Valor; // VLR_PARCELA
    std::optional<rtl::TDateTime> Vencimento, Pagamento;
    std::optional<QString> Descricao, Recebida; // DESCRICAO, BO_RECEBIDA
    // The document and its classification: PAGAR_ID, TOT_PARCELAS, COD_FUNCIONARIO, VEIC_CODIGO,
    // CD_EMPRESA, MOEDA_ID, ECF_CODIGO, PLANOCONTAS_CODIGO, USUARIO_CODIGO; the settlement's
    // PGTO_CODIGO and PGTO_ORIGEM; RESTANTE (1 on a remainder) and REPARCELAMENTO.
    std::optional<int> PagarId, TotParcelas, Funcionario, Veiculo, Empresa, Moeda, Ecf, PlanoContas, Usuario;
    std::optional<int> PgtoCodigo, PgtoOrigem, Restante, Reparcelamento;
    std::optional<rtl::TDateTime> DataConta; // DT_CONTAPAGAR
    // NF (the document number as typed), STATUS, BO_ORCAMENTO, DS_USUARIO_C.
    std::optional<QString> Nf, Status, Orcamento, UsuarioLancou;
    TColumns More;
};
int AddPayable(TDatabase& db, const TPayable& p);

// ---- A row as a map ----------------------------------------------------------------------------
// The screens that prepare a row as column -> value (the checkout, the settlement): the key, the
// date and the account are taken out of the map and the row goes through the table's writer
// (a RECEBER row of the map's key is replaced). Null values are left out. Returns the key.
int AddRow(TDatabase& db, TTable table, const QMap<QString, QVariant>& row);

// ---- Exclusion marks and row locks -------------------------------------------------------------
// Who excluded a row and when (money rows are never deleted: they carry these marks).
struct TExclusion {
    std::optional<int> Usuario, Autorizou;
    std::optional<rtl::TDateTime> Data;
    bool Again = false; // rows excluded already take the new marks too (the undo of a receivable)
};
// Takes the row's lock for the caller's transaction (an update that changes nothing), so that
// what is read next is the last committed state; a row held elsewhere raises the lock conflict.
void LockRow(TDatabase& db, TTable table, int key);

// ---- The locks -----------------------------------------------------------------------------------
// A day is locked when it is on or before the lock date; no date locks nothing.
bool IsLocked(rtl::TDateTime movimento, rtl::TDateTime bloqueio);
// CONFIGURACOES.DT_BLOQUEIO, and CONTAS_EMPRESAS.DT_BLOQUEIO of an account (0 when empty).
rtl::TDateTime CashLockDate(TDatabase& db);
rtl::TDateTime AccountLockDate(TDatabase& db, int conta);
// "Impossível salvar. Bloqueado caixa até dia DD/MM/YYYY!" ("Impossível excluir. ..." for an
// exclusion) when the day is inside the cash lock, else empty.
QString CashLock(TDatabase& db, rtl::TDateTime data, bool exclusao = false);
// "Impossível salvar. Conta bloqueada até dia DD/MM/YYYY!" when the day is inside the account's
// lock, else empty.
QString AccountLock(TDatabase& db, int conta, rtl::TDateTime data);

// ---- Rows named by their document ---------------------------------------------------------------
// What links a set of money rows to the document they belong to: the row's own key, the
// settlement (RECTO_CODIGO), the payment (PGTO_CODIGO), the cheque (NR_SEQ_CHEQUE on a movement),
// the pair of a transfer (TRANSACAO_CODIGO), the instalment (REC_CODIGO on a movement), the sale
// (NOTA_FISCAL), the cash row a payable or bank row was made from (COD_CAIXA), the boleto
// (BOLETO_CODIGO), the manual boleto (BOLETO_CODIGOMANUAL), the collection type
// (TPCOBRANCA_CODIGO) and the bank's return file (ARQUIVORETORNO).
enum class TLink {
    Row,
    Settlement,
    Payment,
    Cheque,
    Transaction,
    Instalment,
    Sale,
    CashRow,
    Boleto,
    ManualBoleto,
    Collection,
    ReturnFile,
    SaleItem,      // COD_VENDAITEM
    Customer,      // COD_CLIENTE
    Rental,        // LOCACAO_CODIGO
    Advance,       // SEQ_VALES: an employee's advance
    Closing,       // FECHAMENTO_CODIGO: a register's closing
    BoletoNumber,  // REC_NRBOLETO
    BoletoAccount, // COD_CONTA_BOLETO
    Commission     // PARCPAGAR_COMISSOES_CODIGO: the payable of an employee's commission
};
// Which of the linked rows: every one, those not excluded, those not settled (BO_RECEBIDA other
// than 'S', or null), those due (BO_RECEBIDA 'N'), or the kept ones of either.
enum class TState { Any, Kept, Open, KeptOpen, Due, KeptDue };
struct TRowsOf {
    TTable Table;
    TLink Link;
    QVariant Value;
    TState Only = TState::Any;
    // Only the rows where this column (a name of the caller's code) is null, or is set.
    const char* IfNull = nullptr;
    const char* IfSet = nullptr;
    // And a second link (the sale's item, the customer, the boleto's account).
    std::optional<QPair<TLink, QVariant>> Also{};
    // A CAIXA or CAIXA_BANCO row named by its key together with its copies (ID_REFCAIXA,
    // ID_REFCAIXABANCO).
    bool WithCopies = false;
    // CHEQUES only: the company's own cheques (SN_EMPRESA 'S'), or the customers' ones.
    std::optional<bool> Own{};
    // Only the rows where this column is null or 0.
    const char* IfNoneOrZero = nullptr;
};
// The columns of the rows changed; a change of CAIXA dates is checked against the cash lock.
// Returns the rows changed.
int Change(TDatabase& db, const TRowsOf& rows, const TColumns& set);
// The rows marked excluded (those not excluded yet, every one with Again). Returns how many.
int Exclude(TDatabase& db, const TRowsOf& rows, const TExclusion& e);
// The first refusal of the account locks over the bank rows (not excluded yet) of `rows`, else
// empty: what an exclusion of them would be refused with.
QString AccountLockOf(TDatabase& db, const TRowsOf& rows);

// The named deletes: the rows a screen takes back whole.
// A cheque excluded with its movements (after they are marked excluded).
int DeleteCheque(TDatabase& db, int nrSeq);
// The cheques received in a settlement being undone (a change given in cheque stays).
int DeleteSettlementCheques(TDatabase& db, int rectoCodigo);
// The bank row a boleto's settlement posted, before a return file posts it again.
int DeleteBoletoSettlementMovement(TDatabase& db, int rectoCodigo);
// An instalment a renegotiation made (RECEBER or PARCELAS_PAGAR), when the renegotiation is undone.
int DeleteRenegotiationInstalment(TDatabase& db, TTable table, int key);
// An instalment that carried an invoice's residue, when the residue is undone.
int DeleteResidueInstalment(TDatabase& db, int recCodigo);
// The postings of a register's closing made by the closing station, when the closing is undone.
int DeleteClosingPostings(TDatabase& db, int fechamento);
// The earlier postings of a shift closed again on the central register (group -19) excluded.
int ExcludeClosingPostings(TDatabase& db, int fechamento, const TExclusion& e);
// The batch of instalments of a multiple charge (no sale, group -16, not excluded) of the day
// `dtVenda` excluded.
int ExcludeChargeBatch(TDatabase& db, rtl::TDateTime dtVenda, const TExclusion& e);
// The instalments of the boleto `nossoNumero` of the account `conta` marked with the return file.
int MarkBoletoReturnFile(TDatabase& db, int conta, const QVariant& nossoNumero, const QString& arquivo);

// An instalment (RECEBER or PARCELAS_PAGAR) a document drops: the sale document's dropped row, the
// checkout's payment redone, a partial payment undone.
int DeleteDroppedInstalment(TDatabase& db, TTable table, int key);
// The cash and bank rows of a settlement, when a partial payment is undone.
int DeleteSettlementMovements(TDatabase& db, int rectoCodigo);
// The checkout's payment redone: its cash or bank rows (`table`) of the receipt and the sale, its
// cheques, and the payables of the earlier attempt.
int DeleteCheckoutMovements(TDatabase& db, TTable table, int rectoCodigo, int sale);
int DeleteCheckoutCheques(TDatabase& db, int rectoCodigo, int sale);
int DeleteCheckoutPayables(TDatabase& db, int sale);
// The old cash, bank and cheque rows of an altered sale: refused with ELocked, deleting nothing,
// when a cash row lies inside the cash lock or a bank row inside its account's lock.
void DeleteOldSaleMovements(TDatabase& db, int sale);
// The cheques of a sale (COD_ROMANEIO), which carry no exclusion marks, when its closing is undone.
int DeleteSaleCheques(TDatabase& db, int sale);
// The cash and bank rows of the settlements of a stay's open instalments excluded (its checkout undone).
int ExcludeStaySettlementMovements(TDatabase& db, int sale, const TExclusion& e);
// The movements named changed: refused with ELocked, changing nothing, when one of them lies inside
// the cash lock or its account's lock (a sale moved to another user or customer).
int ChangeMovements(TDatabase& db, const TRowsOf& rows, const TColumns& set);
// Every payable of a document carries its number: an exit's own (NF), an entry's from the
// supplier (NF and NOTAFISCAL); rows that carry it already are left alone.
int NumberDocumentPayables(TDatabase& db, int document, const QVariant& number);
int NumberEntryPayables(TDatabase& db, int document, const QVariant& number);

// A rental's instalments brought to nothing (due, of value 0) marked excluded. Returns how many.
int ExcludeEmptyRentalInstalments(TDatabase& db, int rental, const TExclusion& e);
// A rental's due instalments that what was received on them covers marked settled.
int SettleCoveredRentalInstalments(TDatabase& db, int rental);

// ---- The payables' operations ------------------------------------------------------------------
// The rows of PARCELAS_PAGAR an operation names: one instalment, the instalments of a payment, or
// those of a renegotiation.
enum class TPayables { Instalment, Payment, Renegotiation };
// The columns of the named instalments changed (an edit, a due date, a receipt number, the
// marks of who changed them). Returns the rows changed.
int ChangePayables(TDatabase& db, TPayables rows, int key, const TColumns& set);
// The instalment `key` marked excluded by `usuario` at `quando`.
int ExcludePayable(TDatabase& db, int key, int usuario, rtl::TDateTime quando);
// Who undid a payment, who authorised it and when.
struct TUndoMarks {
    int Usuario = 0, Autorizou = 0;
    rtl::TDateTime Agora = 0;
};
// The undo of the payment `pgto`, in its order: the open remainder it left on the origin `origem`
// (when it has one) deleted, its cheques released, its cash and bank movements excluded and its
// paid instalments reopened with the marks. Returns whether a remainder was deleted. The credit
// the instalments used or gave is the caller's (ReverseCredit), between the movements and the
// reopening.
bool DeletePaymentRemainder(TDatabase& db, int origem);
void ReleasePaymentCheques(TDatabase& db, int pgto);
void ExcludePaymentMovements(TDatabase& db, int pgto, const TExclusion& e);
int ReopenPayment(TDatabase& db, int pgto, const TUndoMarks& m);
// A cheque taken off a payment being altered: the company's own is void (deleted), a customer's
// is in hand again.
void TakeChequeOffPayment(TDatabase& db, int nrSeq, bool own);
// The cheques of the payment `from` moved to the payment `to` (a payment altered).
int MovePaymentCheques(TDatabase& db, int from, int to);

// ---- The customer's credit balances ----------------------------------------------------------
// CLIENTES.CLI_CREDITO (the credit a customer spends on sales and instalments) and
// CLI_CREDITO_PAGAR (the credit a supplier holds on the payables). Written here alone.
enum class TCreditBalance { Receber, Pagar };
// The balance raised by `amount` (a customer without a balance starts from zero); false when no
// such customer.
bool GiveCredit(TDatabase& db, int cliente, rtl::Currency amount, TCreditBalance which = TCreditBalance::Receber);
// The same for a customer that holds a store card (CARTAO_CODIGO other than empty or 0); false,
// writing nothing, for any other.
bool GiveCardHolderCredit(TDatabase& db, int cliente, rtl::Currency amount);
// The balance does not cover the credit spent: nothing was written. The message is the checkout's.
class EShortCredit : public rtl::Exception {
public:
    EShortCredit();
};
// The balance lowered by `amount` (spent on a sale or a settlement), under the row's lock;
// EShortCredit, writing nothing, when the balance does not cover it.
void UseCredit(TDatabase& db, int cliente, rtl::Currency amount, TCreditBalance which = TCreditBalance::Receber);
// The credit paid back to the customer: taken only when the balance still covers it (under the
// row's lock, so that a refund elsewhere in between is not paid twice); false, writing nothing,
// otherwise.
bool RefundCredit(TDatabase& db, int cliente, rtl::Currency amount);
// The balance set outright (the renewed limit of a customer card).
void SetCredit(TDatabase& db, int cliente, rtl::Currency limit);
// CLI_CREDITOPOSTERIOR: the credit of a rental kept for the customer's next one (set) or spent
// (cleared).
void KeepCreditForNextRental(TDatabase& db, int cliente, bool keep);

// ---- The replication log ---------------------------------------------------------------------
// A row of CAD_REPLICA for a receivable or a customer written by a settlement: `when` is the
// moment of the change (none for an insert).
enum class TReplicated { Receber, Clientes };
void LogReplica(TDatabase& db, TReplicated table, const char* kind, int key, std::optional<rtl::TDateTime> when);

} // namespace MoneyRows

namespace MoneyRows {

// ---- The club's rows -----------------------------------------------------------------------------
// RECEBER, CAIXA and CAIXA_BANCO carry one link column per club row that they charge: a contract,
// a member row, a skin screening, a member card.
enum class TClubLink { Contrato, Dependente, Triagem, Carteirinha };
// The cash and then the bank movements of the club row deleted, in the caller's transaction;
// refused with ELocked ("Impossível excluir. Bloqueado caixa até dia ..."), deleting nothing, when
// one of them lies inside the cash lock or its account's lock. Returns the rows deleted.
int DeleteClubMovements(TDatabase& db, TClubLink link, int key);
// The receivable instalments of the club row deleted (after its movements). Returns the rows.
int DeleteClubReceivables(TDatabase& db, TClubLink link, int key);
// The fee of a screening or card kept but moved: instalment 1, sub-instalment 1 of the row gets
// the due date and the sale date. Returns the rows changed.
int MoveClubFeeDates(TDatabase& db, TClubLink link, int key, rtl::TDateTime due, rtl::TDateTime sale);
// The instalment `recCodigo` of a club contract with a new value and collection type (none clears
// it): the contract screen's edited grid. Returns the rows changed.
int ChangeClubInstalment(TDatabase& db, int recCodigo, rtl::Currency value, std::optional<int> tipoCobranca);

} // namespace MoneyRows

namespace MoneyRows {

// ---- The card table's postings -----------------------------------------------------------------
// Every posting of the card table carries COD_SETOR -16, the customer, the station's department
// and register and the logged-in user.
struct TTablePosting {
    int Cliente = 0;
    std::optional<int> Departamento, Ecf;
    int Usuario = 0;
    rtl::TDateTime Agora = 0; // the moment of the postings; their day is its date
};
// A player's table debit paid at the table: the amounts by form, the change handed back in cash,
// the rest left open, and the company account the card forms go to.
struct TTableDebitPayment {
    rtl::Currency Dinheiro, Cheque, CartaoDebito, CartaoCredito, Troco, Aprazo;
    std::optional<int> Conta;
};
struct TTableDebitRows {
    int Pago = 0, Aberto = 0; // REC_CODIGO of the paid and of the open instalment (0: none)
};
// The paid instalment "PONTINHO" of what was paid (cash net of the change, the change in
// VL_TROCO_DINHEIRO), the open instalment of the rest (both due a month ahead when there is a rest,
// else today), then a CAIXA credit for cash (net of the change) and for cheque and a CAIXA_BANCO
// credit on `Conta` for each card form, each carrying the paid instalment's code. All or nothing;
// a card amount without an account writes nothing and raises.
TTableDebitRows PayTableDebit(TDatabase& db, const TTablePosting& p, const TTableDebitPayment& pay);
// The prize paid out of the cash register: a CAIXA debit "PAGAMENTO PONTINHO". Returns COD_CAIXA.
int PayTablePrize(TDatabase& db, const TTablePosting& p, rtl::Currency amount);
// The open instalment `recCodigo` settled from the customer's credit balance, with at most
// `credit`: in full, or in part with the remainder as a new open instalment "RESTANTE O PONTINHO "
// + its NF (due today, or on its own due date when that is later); the settled money goes into
// the cash book as "ABATIMENTO EM DÉBITOS". Returns the credit used.
rtl::Currency SettleFromCredit(TDatabase& db, const TTablePosting& p, int recCodigo, rtl::Currency credit);

} // namespace MoneyRows

namespace MoneyRows {

// ---- The receivables' operations ---------------------------------------------------------------
// An instalment settled (whole or in part, over one or several instalments), a settlement undone,
// open instalments renegotiated and the renegotiation undone: each one call inside the caller's
// transaction that writes all of its rows or none, with the cash and account locks checked inside.

// A settlement refused because the customer's credit balance could not be written: nothing of it
// was written.
class ECreditFailed : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// The settled instalment as read under its lock: what its movements, cheques and remainder copy.
struct TInstalmentLinks {
    int RecCodigo = 0;
    std::optional<int> NotaFiscal, Parcela, Subparcela, Cliente, Departamento, Setor;
    std::optional<int> Triagem, Contrato, Carteirinha, Dependente; // the club rows it charges
    QString Nf;
    bool MemberCard = false; // NR_CARTAO set: its changes go to the replication log
};
// The amounts an instalment holds once settled (what it held plus this settlement's share).
struct TSettledAmounts {
    rtl::Currency Juros, Desconto, Dinheiro, TrocoDinheiro, Cheque, TrocoCheque, CredCli, Banco, Aparelho, Permuta,
        CartaoCredito, TrocoCredito, Boleto, Deposito;
};
// The columns a settlement of one instalment typed at its screen writes besides.
struct TTypedSettlement {
    int DiasAtraso = 0, ParcelasCartao = 0; // 0 cards: none
    rtl::Currency Receber, Comissao;        // VL_RECEBER, VL_COMISSAO
    QString Bandeira, Autorizacao;          // the kind of the card/deposit amount, the card's authorisation
    double PcComissao = 0;
};
struct TSettledInstalment {
    TInstalmentLinks Links;
    TSettledAmounts Holds;
    rtl::Currency CreditUsed, CreditGiven;        // this settlement's share taken from / added to the balance
    std::optional<rtl::Currency> Restante;        // VL_RESTANTE
    std::optional<rtl::Currency> DescontoRateado; // the discount spread over the sale's lines
    std::optional<TTypedSettlement> Typed;
};
// A cash (or bank) movement of the settlement, on the instalment `Instalment` (an index of
// Instalments). A movement of the customer's credit first takes the instalment's CreditUsed from
// the balance, or adds its CreditGiven to it.
enum class TCreditMove { None, Used, Given };
struct TSettlementMovement {
    int Instalment = 0;
    bool Banco = false;
    QString Forma, Descricao, Nf; // Nf empty: the instalment's
    rtl::Currency Credito, Debito;
    std::optional<int> NrSeqCheque, Conta, Ecf, ParcelasCartao;
    int Usuario = 0;
    TCreditMove Credit = TCreditMove::None;
};
// A cheque of the settlement: a new row (received, or the company's or a customer's given as
// change) of the columns of `Row`, or a customer's cheque in hand `PassOn` handed on as change,
// refused when it is no longer in hand.
struct TSettlementCheque {
    QMap<QString, QVariant> Row; // column -> value, NR_SEQ drawn; null values are left out
    std::optional<int> PassOn;   // NR_SEQ of the cheque in hand
    TChequeRow PassedOn;         // its new columns
};
// The rest left open on the last instalment: a new instalment copied from it.
struct TSettlementRemainder {
    rtl::Currency Valor;
    QString Descricao;
};
struct TInstalmentSettlement {
    int RectoCodigo = 0, RectoOrigem = 0; // drawn by the caller
    rtl::TDateTime DtPgto = 0, Agora = 0; // the day of the movements (the cash lock's), the moment of the write
    int Usuario = 0, UsuarioRecebeu = 0;  // the logged user, who received (0: none)
    std::optional<int> Conta, ContaBoleto, Cobrador, UsuarioAutorizou;
    bool Replicate = false;                // the station logs its changes for replication
    std::optional<TReceivable> Partial;    // a quote's partial payment: its instalment, written first
    QList<TSettlementCheque> Cheques;      // in order, before the movements
    QList<TSettledInstalment> Instalments; // in order
    QList<TSettlementMovement> Movements;  // in order
    std::optional<TSettlementRemainder> Remainder;
};
struct TSettlementRows {
    int Restante = 0; // REC_CODIGO of the remainder (0: none)
};
// The settlement written: its cheques, the credit and the movements, the settled instalments and
// the remainder. Refused with ELocked (the cash lock's message) when a movement or cheque is dated
// inside the cash lock, or a bank movement inside its account's lock; with ECreditFailed when the
// balance cannot be written; with rtl::Exception when a cheque to pass on is no longer in hand.
TSettlementRows SettleInstalment(TDatabase& db, const TInstalmentSettlement& s);

// The undo of an instalment's settlement: the open remainders it left excluded with it, the
// customer's balance given back what the settlement took from it (less what it added), the cheques
// received in it deleted, its cash and bank movements excluded and the instalment open again with
// the marks of the first undo. Refused, writing nothing, with ELocked when a movement of the
// settlement lies inside the cash lock ("Impossível excluir. Bloqueado caixa até dia ...") or a
// bank movement inside its account's lock, and with rtl::Exception (`kMovedCheque`) when a cheque
// received in it has moved on.
extern const char* const kMovedCheque; // "Existe cheque desta baixa já movimentado! ..."
struct TSettlementUndo {
    int RecCodigo = 0;
    int RectoCodigo = 0;        // the settlement (0: none)
    QList<int> Remainders;      // REC_CODIGO of the open remainders it left
    std::optional<int> Cliente; // whose balance the credit goes back to
    rtl::Currency CreditBack;   // VL_REC_CREDCLI - VL_TROCO_CREDITO of the instalment
    rtl::Currency KeptDiscount; // a boleto's discount that stays on the instalment
    bool MemberCard = false;    // the instalment of a member card: its undo is logged before the rest
    TExclusion Marks;           // who undid it, who authorised, when
};
// `replica`: the station's data module when its changes are logged for replication.
void UndoSettlement(TDatabase& db, const TSettlementUndo& u, TdadosF* replica = nullptr);

// A receivable excluded from the receivables' list, as one call inside the caller's transaction,
// all or nothing: with `Settlement`, refused with ELocked ("Impossível excluir. Bloqueado caixa até
// dia ...") when a cash or bank movement of that settlement lies inside the cash lock, or with the
// account's message when a bank movement of it lies inside its account's lock; with
// `WithMovements` those movements are excluded and the later instalments of its chain (`Later`)
// marked too; then the instalment is logged as deleted for replication (with `replica`) and marked
// excluded, again if it was.
struct TReceivableExclusion {
    int RecCodigo = 0;
    std::optional<int> Settlement; // RECTO_CODIGO of the row
    bool WithMovements = false;    // a part payment's chain: its movements go with it
    QList<int> Later;
    TExclusion Marks;
};
void ExcludeReceivable(TDatabase& db, const TReceivableExclusion& x, TdadosF* replica = nullptr);

// A renegotiation: the open instalments `Old` (RECEBER or PARCELAS_PAGAR) hidden under the number,
// and the plan written as new open instalments of it.
struct TRenegotiatedInstalment {
    int Parcela = 0;
    rtl::TDateTime Vencimento = 0;
    rtl::Currency Valor;
    QString Descricao;
};
struct TRenegotiation {
    TTable Table = TTable::Receber;
    int Numero = 0;
    QList<int> Old;
    QList<TRenegotiatedInstalment> Plan;
    int Usuario = 0, Cliente = 0, Departamento = 0, Setor = 0, Moeda = 0;
    rtl::TDateTime Agora = 0;
};
// `beforeRow` runs before each plan row is written (with its instalment number).
void Renegotiate(TDatabase& db, const TRenegotiation& r, TdadosF* replica = nullptr,
                 const std::function<void(int parcela)>& beforeRow = {});
// The renegotiation undone: its plan rows deleted and the old rows shown again.
void UndoRenegotiation(TDatabase& db, TTable table, const QList<int>& plan, const QList<int>& old,
                       TdadosF* replica = nullptr);

// ---- The register's money and the accounts -------------------------------------------------------
// Money carried between the cash book and a company account, or between two accounts: each one
// call inside the caller's transaction that writes its pair of rows or nothing. A row inside the
// cash lock or its account's lock raises ELocked with the screens' message ("Impossível salvar.
// Bloqueado caixa até dia ..." / "Impossível salvar. Conta bloqueada até dia ...").
struct TAccountMove {
    rtl::TDateTime Data = 0; // the moment of both rows
    rtl::Currency Valor;
    QString Forma = QStringLiteral("DINHEIRO");
    std::optional<int> Departamento, Usuario, Ecf;
};
struct TPair {
    int First = 0, Second = 0; // deposit and withdrawal: COD_CAIXA, COD_CAIXA_BANCO; transfer: exit, entry
};
// Cash deposited into `conta` (group -13): a CAIXA exit carrying the account and the CAIXA_BANCO
// entry that names it.
TPair DepositCash(TDatabase& db, int conta, const TAccountMove& m);
// Money drawn from `conta` into the cash (group -20): a CAIXA entry `descricao` and the CAIXA_BANCO
// exit "SAQUE PARA CAIXA" that names it.
TPair WithdrawToCash(TDatabase& db, int conta, const TAccountMove& m, const QString& descricao);
// A transfer from `origem` to `destino` (group 13): the exit and the entry, each pointing at the
// other; the descriptions name the other account as the screens label it.
struct TAccountTransfer {
    int Origem = 0, Destino = 0;
    rtl::TDateTime Data = 0;
    rtl::Currency Valor; // kept to 4 decimals
    int Usuario = 0;
    QString DescricaoSaida, DescricaoEntrada;
};
TPair TransferBetweenAccounts(TDatabase& db, const TAccountTransfer& t);

// Money moved from one user's register to another's (group -19): the giving user's exit
// "TRANSFERÊNCIA DE <de> PARA <para>" and the receiving user's entry "TRANSFERÊNCIA DE <de>", each
// naming the other user (USUARIO_DESTINO). In the cash the entry names the exit (ID_REFCAIXA); on an
// account each names the other (ID_REFCAIXABANCO). ELocked, writing nothing, inside the cash lock,
// or on an account inside its lock. First: the exit, Second: the entry.
struct TRegisterTransfer {
    int De = 0, Para = 0;
    QString DeLogin, ParaLogin;
    rtl::TDateTime Data = 0;
    rtl::Currency Valor;
    QString Forma;
    std::optional<int> Ecf, Departamento; // the department goes on the cash rows only
    std::optional<int> Conta;             // on this account; none: in the cash
};
TPair TransferBetweenUsers(TDatabase& db, const TRegisterTransfer& t);

// A movement of the register's own cash: a supply of funds or change, a withdrawal, a free entry
// or exit. Its key is drawn by the caller, so that a payable of it names it first.
struct TRegisterMovement {
    int Key = 0; // COD_CAIXA
    rtl::TDateTime Data = 0;
    std::optional<QString> Nf;
    QString Descricao, Forma;
    rtl::Currency Credito, Debito;
    int Setor = 0, Usuario = 0;
    std::optional<int> Departamento, Ecf, Cliente, Funcionario;
};
// Change put into a register while another register closes them all is mirrored out of that one:
// the same amount the other way, "Descricao", on the closing register `Ecf` at `Data`.
struct TCounterRow {
    int Ecf = 0;
    rtl::TDateTime Data = 0;
    QString Descricao;
};
struct TRegisterPosted {
    int CodCaixa = 0, CounterRow = 0; // CounterRow: 0 without one
};
// The movement (after its counter-row, when it has one) as one call inside the caller's
// transaction, all or nothing; ELocked inside the cash lock.
TRegisterPosted RecordRegisterMovement(TDatabase& db, const TRegisterMovement& m,
                                       const std::optional<TCounterRow>& counter = std::nullopt);

} // namespace MoneyRows

namespace MoneyRows {

// ---- The cheques' operations ---------------------------------------------------------------------
// The row named was changed by another station since the caller read it: nothing was written.
class EChanged : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};
// No row of the key named: nothing was written.
class ENotFound : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};
// A cheque in hand deposited into an account (group -8): the cheque marked "DEPOSITADO EM CONTA"
// on the account and dated, then its CAIXA exit and CAIXA_BANCO entry "CHQ. TERCEIRO Nº.. DEPOSITADO",
// dated the deposit's day at the time of `Now`. ELocked inside the account's lock or the cash
// lock; with `ListedStatus` the cheque is locked and must still be in that state, else EChanged
// (two stations never deposit it twice).
struct TChequeDeposit {
    int NrSeq = 0, Conta = 0;
    rtl::TDateTime Data = 0, Now = 0;
    int Usuario = 0;
    std::optional<QString> ListedStatus;
};
TPair DepositCheque(TDatabase& db, const TChequeDeposit& d);
// A cheque received: its row under the key the caller drew, and with `cash` its CAIXA entry, which
// names it (NR_SEQ_CHEQUE); one call, all or nothing, ELocked inside the cash lock.
struct TRecordedCheque {
    int NrSeq = 0, CodCaixa = 0; // CodCaixa: 0 without a cash row
};
TRecordedCheque RecordCheque(TDatabase& db, const TChequeRow& cheque,
                             const std::optional<TCashMovement>& cash = std::nullopt);

} // namespace MoneyRows

namespace MoneyRows {

// ---- The register's closing ----------------------------------------------------------------------
// A posting of a closing on the central register: a CAIXA row, or a CAIXA_BANCO row on the
// station's account.
struct TClosingPosting {
    bool Banco = false;
    rtl::TDateTime Data = 0;
    int Ecf = 0;
    QString Descricao, Forma;
    rtl::Currency Debito, Credito;
};
struct TClosing {
    int Fechamento = 0;       // the shift (FECHAMENTO_CODIGO)
    int Usuario = 0;          // the shift's user
    std::optional<int> Conta; // the station's account, for the bank postings
    QList<TClosingPosting> Postings;
    TExclusion Marks; // who closes: the earlier postings of a shift closed again are excluded with these
};
// The closing's postings (group -19), in their order, after the earlier ones of the same shift
// are excluded; one call inside the caller's transaction, all or nothing. ELocked, writing
// nothing, when a posting lies inside the cash lock or the account's lock.
void PostClosing(TDatabase& db, const TClosing& c);

} // namespace MoneyRows

namespace MoneyRows {

// ---- A payable's payment undone ------------------------------------------------------------------
// What an undo did to a creditor's credit: the change left as credit taken back (Estornado), the
// credit the payment used given back (Devolvido).
struct TCreditReversal {
    int Cliente = 0;
    QString Nome;
    rtl::Currency Estornado, Devolvido;
};
// Gives back what the payments of the instalments `chaves` did to their creditors' credit, once:
// each instalment is marked (CREDITO_ESTORNADO), and the next settlement clears the mark.
QList<TCreditReversal> ReversePaymentCredit(TDatabase& db, const QList<int>& chaves);
struct TPaymentUndone {
    bool Restante = false; // an open remainder left on the origin was deleted
    QList<TCreditReversal> Creditos;
};
// The payment `pgto` undone as one call inside the caller's transaction: its paid instalments
// locked, the open remainder it left on the origin `origem` (when above 0) deleted, its cheques
// released, its cash and bank movements excluded, the creditors' credit given back and its
// instalments reopened with the marks. ELocked, writing nothing, when one of its movements lies
// inside the cash lock ("Impossível excluir. Bloqueado caixa até dia ...") or its account's lock.
TPaymentUndone UndoPayment(TDatabase& db, int pgto, int origem, const TUndoMarks& m);

// ---- A payable paid -------------------------------------------------------------------------------
// The instalment as the caller read it under its lock: what its settlement, postings and remainder
// copy.
struct TPayableRow {
    int Chave = 0; // CD_CONTASPAGAR
    QString Descricao, Nf;
    std::optional<int> PgtoOrigem, Cliente, Funcionario, Departamento, Setor, Parcela, TotParcelas, PagarId, Comissoes,
        PlanoContas, NotaFiscal, Fornecedor, NotaFiscalCompra, Empresa;
    rtl::TDateTime Vencimento = 0, DataConta = 0; // 0: none
};
// The amounts an instalment is settled with (its VL_*, VLR_JUROS and VLR_DESCONTO).
struct TPayableAmounts {
    rtl::Currency Receber, Dinheiro, Banco, Cheque, CredCli;
    rtl::Currency TrocoDinheiro, TrocoCredito, TrocoCheque, Juros, Desconto;
};
// A movement of the payment: a cash row (FORMAPGTO), or a bank row on the payment's account
// (FORMA_DEPOSITO). A credit line (the creditor's credit used or given) names the instalment
// (PARCELA, NOTA_FISCAL) rather than the payment.
struct TPaymentPosting {
    bool Banco = false;
    QString Forma, Descricao;
    rtl::Currency Debito, Credito;
    bool CreditLine = false;
};
// One instalment's part of the payment.
struct TPayableShare {
    TPayableRow Row;
    TPayableAmounts Valores;
    rtl::Currency CreditChange; // CLI_CREDITO_PAGAR raised (lowered when negative)
    QList<TPaymentPosting> Postings;
    std::optional<rtl::TDateTime> Vencimento; // the due date the console set on it
};
// A cheque of the payment: one given (an own cheque, or a customer's in hand passed on) or one
// received as change.
struct TPaymentCheque {
    int NrSeq = 0; // a customer's cheque in hand (with EmMaos): its row is changed
    bool EmMaos = false;
    int NrCheque = 0;
    std::optional<int> Banco, Cliente, Conta;
    int Departamento = 0, Setor = -3;
    rtl::Currency Valor;
    rtl::TDateTime Emissao = 0, Predatado = 0; // 0: none
    QString Cidade, Titular, CpfCnpj, Agencia, DigitoA, ContaCorrente, DigitoC;
    QString Empresa = QStringLiteral("N"); // SN_EMPRESA
    QString Repassado;                     // DS_REPASSADO
    std::optional<int> ClienteRepassado;   // COD_CLIENTE_REPASSADO of a cheque in hand
};
// A payment paid again: the earlier one's credit given back, its movements excluded, the cheques
// taken off it void (own) or in hand again, the rest moved to the new payment.
struct TPaymentRedone {
    int Anterior = 0; // its PGTO_CODIGO
    struct TTaken {
        int NrSeq = 0;
        bool Own = false;
    };
    QList<TTaken> Taken;
};
struct TPayablePayment {
    QList<TPayableShare> Shares;   // in order; the first names the change and its cheques, the last the cheques given
    rtl::TDateTime Data = 0;       // DT_PAGAMENTO and the movements' day
    int Usuario = 0;               // who paid, on the movements (USUARIO_CODIGO)
    int UsuarioParcelas = 0;       // on the instalments: who paid, else who is logged in
    int Marcou = 0;                // who marks the earlier payment's movements excluded
    std::optional<int> Ecf;        // the instalment's register
    std::optional<int> CaixaGeral; // the register of every cash row, when the installation has one
    std::optional<int> Conta;      // the company account
    QString Bandeira;              // the form's type (BANDEIRA); empty: none
    int ParcelasCartao = 1, DiasAtraso = 0;
    QList<TPaymentPosting> ChangeCheques, PaymentCheques; // the cheques' own movements
    QList<TPaymentCheque> Given, Change;
    // Left open as a remainder of the last instalment, with its description.
    struct TRemainder {
        rtl::Currency Valor;
        QString Descricao;
    };
    std::optional<TRemainder> Restante;
    QString UsuarioNome; // DS_USUARIO_C of the remainder
    std::optional<TPaymentRedone> Redo;
};
struct TPayablePaid {
    int PgtoCodigo = 0, PgtoOrigem = 0;
    int Restante = 0; // CD_CONTASPAGAR of the remainder, 0 without one
};
// The payment as one call inside the caller's transaction, all or nothing: a new payment code (the
// origin kept from the last instalment's chain, else new), the earlier payment undone, the cheques,
// the instalments settled with their credit and movements, and the remainder. ELocked, writing
// nothing, when a movement lies inside the cash lock or the account's lock, or an earlier payment's
// movement it excludes does ("Impossível excluir. Bloqueado caixa até dia ...").
TPayablePaid PayPayable(TDatabase& db, const TPayablePayment& p);

// ---- The checkout's operation -------------------------------------------------------------------
// A sale's payment and instalments recorded: the charity's payable, the customer's credit used or
// given, the payment row, the cash and bank movements, the cheques that paid it and the
// instalments left to receive,
// one call inside the checkout's transaction that writes all of its rows or none, with the cash
// and account locks checked inside before anything is written.

// The amounts of the payment row, each form of payment and each change.
struct TSaleTender {
    rtl::Currency Parcela, Receber, Restante, Juros, Desconto;
    rtl::Currency Dinheiro, Banco, CartaoCredito, Cheque, ContraVale, Outros, CredCli;
    rtl::Currency TrocoDinheiro, TrocoContraVale, TrocoCredito;
    std::optional<rtl::Currency> Solidario; // VL_TROCO_SOLIDARIO: the change given to charity
};
// The payment row: the columns the checkout prepared (column -> value, null values left out) and
// its amounts. A payment below a cent is not stored, as its table's own check abandons it.
struct TSalePaymentRow {
    QMap<QString, QVariant> Columns;
    TSaleTender Tender;
    std::optional<QString> Payer; // QUEMPAGOU
};
// A movement of the payment, in the cash (FORMAPGTO) or on the bank account (FORMA_DEPOSITO).
struct TSaleMovement {
    int Step = 0; // the checkout's step, told when its write fails
    bool Banco = false;
    bool WithNf = true; // the sale's NF on the row
    QString Forma, Descricao;
    rtl::Currency Credito, Debito;
    int Ecf = 0;
    std::optional<int> Conta; // a bank movement's account
};
// A cheque of someone else that paid the sale, held for the cheque console.
struct TSaleCheque {
    int NrCheque = 0;
    std::optional<int> Banco;
    rtl::Currency Valor;
    rtl::TDateTime Emissao = 0, Predatado = 0;
    QString Cidade, Titular, CpfCnpj, Agencia, DigitoA, Conta, DigitoC;
    int Cliente = 0, Setor = 0;
};
// An instalment left to receive.
struct TSaleInstalment {
    int Parcela = 0;
    rtl::TDateTime Vencimento = 0;
    rtl::Currency Valor;
};
// The change given to charity: a payable to the charity, due the day of the sale.
struct TSaleDonation {
    rtl::Currency Valor;
    std::optional<int> Cliente; // the charity
    std::optional<int> Nf;      // the sale's number as typed
};
struct TSalePayment {
    int Sale = 0;              // NOTA_FISCAL
    QVariant Nf;               // NF as the payment row holds it
    QString Pdv;               // PDV
    int Receipt = 0;           // RECTO_CODIGO; 0: drawn here when a row needs it
    rtl::TDateTime Moment = 0; // the day of the movements and cheques, the instalments' sale moment
    int Cliente = 0, Departamento = 0, Setor = 0, Usuario = 0, Ecf = 0;
    QString UsuarioNome;                    // who registered the instalments
    std::optional<int> Parcela, Subparcela; // the payment row's, on its movements
    std::optional<TSalePaymentRow> Payment;
    QList<TSaleMovement> Movements;
    QList<TSaleCheque> Cheques;
    QList<TSaleInstalment> Instalments;
    QString InstalmentText;          // DESCRICAO of the instalments
    std::optional<QString> Deferred; // RECEBER_APRAZO
    std::optional<QString> Payer;    // QUEMPAGOU of the instalments
    // Instalments charged to the customer's store card: fall due on the card's day.
    std::optional<qint64> StoreCard;
    // The customer's credit balance raised (given) or lowered (used, negative), in order; a change
    // that spends credit (VL_REC_CREDCLI) finds at least `Spent` on the balance, else EShortCredit.
    struct TCreditChange {
        rtl::Currency Delta, Spent;
    };
    QList<TCreditChange> CreditChanges;
    bool ReplacePayables = false; // the payables an earlier attempt left on the sale go first
    std::optional<TSaleDonation> Donation;
    // The credit voucher handed in, spent before anything else is written.
    struct TVoucher {
        int Number = 0;
        rtl::Currency Amount;
    };
    std::optional<TVoucher> Voucher;
    // The earlier payment of the sale, redone: the cash and bank movements and the cheques of its
    // receipts, and the instalments it left, deleted; the credit it used given back.
    struct TRedo {
        QList<int> Receipts, Rows;
        rtl::Currency CreditBack;
    };
    std::optional<TRedo> Redo;
};
// The steps a failure is told by, besides each movement's own.
enum TSalePaymentStep {
    kSaleRedoCashStep = 7,
    kSaleRedoBankStep = 8,
    kSaleRedoRowsStep = 10,
    kSaleRedoCreditStep = 11,
    kSalePaymentRowStep = 22,
    kSaleChequesStep = 22,
    kSaleInstalmentsStep = 23
};
// The voucher handed in is spent already, or does not cover its amount: nothing was written.
class EVoucherRefused : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};
// A write of a row that failed: nothing of the operation was written. `Step` names the checkout's
// step, `Cause` the engine's message. A lock conflict, and a failure of the customer's credit,
// pass as raised.
class ESalePaymentFailed : public rtl::Exception {
public:
    ESalePaymentFailed(int step, const QString& cause);
    int Step = 0;
    QString Cause;
};
struct TSalePaymentRows {
    int Receipt = 0; // RECTO_CODIGO used (0: none needed)
    int Instalments = 0;
    // What the redo deleted.
    int RedoneReceivables = 0, RedoneCash = 0, RedoneBank = 0, RedoneCheques = 0;
};
// In the checkout's order of refusals: the voucher (EVoucherRefused), then ELocked (the cash lock's
// message) when a movement or cheque is dated inside the cash lock, or a bank movement inside its
// account's lock, then the credit spent beyond the balance (EShortCredit).
TSalePaymentRows RecordSalePayment(TDatabase& db, const TSalePayment& p);

} // namespace MoneyRows

namespace MoneyRows {

// ---- The cheques' states after recording and deposit ----------------------------------------------
// Each one call inside the caller's transaction, all or nothing. The cheque is read again under its
// lock and must still be in the state the list showed (`ListedStatus`), else EChanged; a cash or
// bank row of a locked period raises ELocked with the screens' message before anything is written.
struct TListedCheque {
    int NrSeq = 0;
    QString Status; // STATUS as the list showed it
};
struct TChequeMoved {
    int Caixa = 0, Banco = 0; // rows written
    QString Previous;         // the cheque's state before
    bool Empresa = false;     // an own cheque
};
// The clearing needs an account chosen and none was: nothing was written.
class EAccountNeeded : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};
enum class TClearedBy { Banco, Dinheiro, Custodia };
// The STATUS a clearing saves.
QString ClearedStatus(TClearedBy c);
// Whether the clearing needs an account from the list: custody always; the bank clearing of a
// customers' cheque held in the cash that names no account of its own (its money goes to the bank).
bool ClearingNeedsAccount(TClearedBy c, bool empresa, const QString& previous, bool chequeHasAccount);
struct TChequeClearing {
    TListedCheque Cheque;
    TClearedBy Choice = TClearedBy::Banco;
    rtl::TDateTime Data = 0;
    std::optional<int> Conta; // the account chosen
    rtl::Currency Taxa;       // custody's fee
    int Usuario = 0;
    std::optional<int> Ecf;
};
// The cheque cleared at the bank, into the cash or in custody, with the movements its state before
// calls for, and the payable it paid dated; EAccountNeeded when it needs an account and has none.
TChequeMoved ClearCheque(TDatabase& db, const TChequeClearing& k);
// A new state that moves no money: back unpaid, the problem solved.
struct TChequeState {
    TListedCheque Cheque;
    rtl::TDateTime Data = 0;
    QString Status;
    std::optional<int> Voltou;
    bool Compensado = false;
};
void SetChequeState(TDatabase& db, const TChequeState& s);
// The cheque paid in cash: an own cheque paid out of the cash, a customer's cheque exchanged for
// its money in the cash.
TChequeMoved ChequePaidInCash(TDatabase& db, const TListedCheque& l, rtl::TDateTime data, int usuario,
                              std::optional<int> ecf);
// Whole days from `movimento` to the predated day; 0 when it is already due.
int DaysToPredated(rtl::TDateTime predatado, rtl::TDateTime movimento);
// The amount received for a cheque exchanged `dias` before it is due at the monthly `taxa` (%):
// valor × (1 − taxa/100, to 4 decimals) ^ (dias/30), to cents.
rtl::Currency ExchangeReceived(rtl::Currency valor, double taxa, int dias);
struct TChequePassOn {
    QList<TListedCheque> Cheques; // in their order
    int Recebedor = 0;            // COD_CLIENTE_REPASSADO
    QString Nome;                 // DS_REPASSADO
    rtl::TDateTime Data = 0;
    bool Trocado = false; // exchanged for money at `Taxa`
    double Taxa = 0;
    int Usuario = 0;
    std::optional<int> Ecf;
};
// Every cheque passed on with the same recipient, date and rate, each with its cash exit and, when
// exchanged, the money received.
TChequeMoved PassOnCheques(TDatabase& db, const TChequePassOn& p);

// Who moves a cheque: the user, the register and the moment whose time of day the return takes.
struct TChequeStateBy {
    int Usuario = 0;
    std::optional<int> Ecf;
    rtl::TDateTime Now = 0;
};
// The cheque returned to the company (an own cheque's clearing reversed), dated `data` at the time
// of `by.Now`: the cash and bank rows its state calls for, the payable it paid dated back to its
// emission, and the cheque back in hand.
TChequeMoved ReturnCheque(TDatabase& db, const TListedCheque& l, rtl::TDateTime data, const TChequeStateBy& by);
// The cheque still belongs to a settlement that stands (a receivable's, or with Payable a
// payment's): nothing was written.
class EChequeSettled : public rtl::Exception {
public:
    EChequeSettled(const QString& m, bool payable) : rtl::Exception(m), Payable(payable) {}
    bool Payable;
};
// The cheque reversed: its cash and bank rows marked excluded, then the cheque deleted. ELocked
// ("Impossível excluir. Bloqueado caixa até dia ..." or the account's message) when one of those
// rows lies in a locked period, EChequeSettled when its settlement still stands.
TChequeMoved ReverseCheque(TDatabase& db, const TListedCheque& l, const TExclusion& marks);

} // namespace MoneyRows
