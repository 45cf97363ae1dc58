#pragma once
// The cheque entry "Cadastro de Cheques" without a widget: the prefill from the previous cheque,
// the commissions, the company account list and its copy into the cheque, the fleet list, the
// names of an existing cheque, and the save with its cash row and the corrections of the rows
// already posted. The form collects, asks, calls these and shows what they answer.

#include "finance/cash/ChequesRules.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>

#include <optional>

class TDatabase;

namespace cadLancaChequesRules {

inline const QString kObrigatorios = QStringLiteral("Favor Preencher os Campos Obrigatórios!");
inline const QString kValorZero = QStringLiteral("O valor do cheque de ser maior que zero!");
inline const QString kSalvo = QStringLiteral("Salvo com sucesso!");
inline const QString kNoCaixa = QStringLiteral("O cheque foi adicionado no caixa!");

// ---- The previous cheque ------------------------------------------------------------------
struct TPrevious {
    int NrCheque = 0;
    rtl::Currency Valor;
    rtl::TDateTime Predatado = 0;
    std::optional<int> Setor;
    std::optional<int> Conta; // COD_CONTAS_EMPRESA
};
struct TRepeat {
    int NrCheque = 0;
    rtl::Currency Valor;
    rtl::TDateTime Predatado = 0; // one calendar month on, the day clamped to the month's end
    std::optional<int> Setor;
};
TRepeat Repeat(const TPrevious& p);

// ---- Commissions --------------------------------------------------------------------------
// round(valor × pct / 100, 2).
rtl::Currency CommissionValue(rtl::Currency valor, rtl::Currency pct);
// round(vlComissao × 100 / valor, 2); 0 for a value of 0.
rtl::Currency CommissionPct(rtl::Currency valor, rtl::Currency vlComissao);
// The employee's percentages (FUNCIONARIO.PC_CHEQUE, PC_SERVICO, PC_PRODUTO).
struct TEmployeeRates {
    rtl::Currency Cheque, Servico, Produto;
};
TEmployeeRates EmployeeRates(TDatabase& db, int codFuncionario);
// The dialog is asked when the employee earns on services or products.
bool AsksKind(const TEmployeeRates& r);
// The percentage applied: the one chosen in the dialog when above 0, else PC_CHEQUE.
rtl::Currency AppliedPct(rtl::Currency chosen, rtl::Currency pcCheque);
// The dialog's rows: 'CHEQUE', 'PRODUTO', 'SERVICO', 'OUTROS' (0).
struct TKind {
    QString Tipo;
    rtl::Currency Pct;
};
QList<TKind> Kinds(const TEmployeeRates& r);
// "&CONFIRMAR": the typed percentage to four decimals.
rtl::Currency ConfirmedPct(const QString& typed);

// One employee's pair of columns.
struct TCommission {
    std::optional<int> Funcionario;
    rtl::Currency Pct, Valor;
};
// Leaving "Valor*" or a "Comissão (%)": the value from the percentage (both 0 without employee).
TCommission FromPct(rtl::Currency valor, TCommission c);
// Leaving "Comissão (R$)": the percentage from the value, or the value from the percentage when
// the cheque's value is 0.
TCommission FromValue(rtl::Currency valor, TCommission c);

// ---- Company accounts ---------------------------------------------------------------------
struct TAccount {
    int Codigo = 0;
    QString Banco, Titular, Agencia, Digito, Conta, Digito2;
};
// "BANCO - TITULAR - AG:0001 DÍG:5 CONTA:123 DÍG:9" (" DÍG:" of the agency only when it has one).
QString AccountText(const TAccount& a);
// CONTAS_EMPRESAS joined with BANCOS, in bank-name order.
QList<TAccount> Accounts(TDatabase& db);
// The index remembered for the previous cheque: the last account of that code, else the first
// (-1 for no accounts).
int PreviousAccountIndex(const QList<TAccount>& accounts, std::optional<int> previous);
// What the chosen account copies into the cheque.
struct TAccountCopy {
    int Codigo = 0;
    std::optional<int> CodBanco, CodPais;
    QString TipoConta, Agencia, DigitoA, Conta, DigitoC, Titular, CpfCnpj, CodEstado, CodIbge;
};
std::optional<TAccountCopy> ReadAccount(TDatabase& db, int codContasEmpresa);

// ---- Fleet ---------------------------------------------------------------------------------
struct TVehicle {
    int Codigo = 0;
    QString Texto; // "NOME_PRODUTO - NOME_VULGAR - CHASSIS"
};
QList<TVehicle> Fleet(TDatabase& db, int codCliente);

// ---- The cheque ----------------------------------------------------------------------------
struct TEntry {
    ChequesRules::TCheque Base; // number, value, dates, account data, holder, issuer, group...
    rtl::TDateTime Movimento = 0;
    QString TipoConta, Desde, CodEstado, CodIbge, Obs;
    std::optional<int> CodPais, Frota;
    std::optional<int> ClienteRepassado; // COD_CLIENTE_REPASSADO
    QString Status, DsRepassado;
    TCommission Comissao1, Comissao2;
    rtl::Currency Negociado, TxJuros;
};
// The cheque stored (CHEQUE_TROCO 'N'); nullopt when there is none.
std::optional<TEntry> ReadEntry(TDatabase& db, int nrSeq);
// The names of an existing cheque, read in one statement.
struct TNames {
    std::optional<int> Emitente, Destinatario;
    QString NomeEmitente, NomeDestinatario, Funcionario; // Funcionario: COD_FUNCIONARIO_REPASSADO's
};
TNames ReadNames(TDatabase& db, int nrSeq);

// ---- Save ----------------------------------------------------------------------------------
enum class TFoco { Nenhum, NrCheque, Valor, Predatado, Departamento, Conta, Banco, Titular };
struct TSaveInput {
    TEntry Cheque;
    bool Novo = true;           // a new row, else the listed cheque corrected
    bool EmpresaMode = false;   // the company account row shown and required
    bool Settlement = false;    // the settlement's cached list: nothing written here
    bool LancarCaixa = true;    // "Lançar"/"Caixa"
    QString AccountText;        // the account list's text
    std::optional<int> Conta;   // the chosen account's code
    int Emitente = -1;          // IssuerCustomer
    int Destinatario = -1;      // RecipientCustomer
    QString DestinatarioTexto;  // "Destinatário"
    std::optional<int> Veiculo; // the fleet vehicle chosen
};
struct TContext {
    rtl::TDateTime Now = 0;
    int Usuario = 0;
    std::optional<int> Ecf;
};
struct TSaveResult {
    QString Refusal; // empty when saved
    TFoco Focus = TFoco::Nenhum;
    QString Message;  // the closing message, empty for none
    TEntry Cheque;    // as saved (for a settlement, the row for its list)
    int CodCaixa = 0; // a cash row written (or its entry row moved)
    bool Ok() const { return Refusal.isEmpty(); }
};
// Steps 2 to 8 on the typed cheque: the issuer and recipient columns, the vehicle, the account,
// the refusals. Writes nothing.
TSaveResult Prepare(const TSaveInput& in);
// The whole save in one transaction: the cheque, the corrections of its posted rows (only the
// rows that carry its old face value; the emission date moves only its entry row) and its new
// cash row. A failure writes nothing and answers the database's message as the refusal.
TSaveResult Save(TDatabase& db, const TSaveInput& in, const TContext& ctx);

// ---- The company cheque given as change in the receivables settlement ----------------------
struct TChangeCheque {
    ChequesRules::TCheque Cheque;
    rtl::Currency TrocoDinheiro; // the change left in cash
};
// Dated the settlement's day, the receivable's department, company cheque, group -7, the paying
// customer's, the company's city, a new NR_SEQ; its value is the change owed less the change in
// cash, and when the two are equal the cash becomes 0 and the cheque takes the whole change.
TChangeCheque CompanyChangeCheque(TDatabase& db, rtl::TDateTime data, int departamento, rtl::Currency troco,
                                  rtl::Currency trocoDinheiro, int cliente, const QString& cidade);

} // namespace cadLancaChequesRules
