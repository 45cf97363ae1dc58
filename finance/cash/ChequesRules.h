#pragma once
// The cheque record: the states a cheque goes through and their families, the passed-on test,
// the cheque's key, the CPF/CNPJ check with the holder's fill from the customer register, the
// checks of the registration dialog per mode and the save of a hand-typed cheque with its cash
// row. No widget: the registration dialog and the cheque console call these.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>

#include <optional>

class TDatabase;

namespace ChequesRules {

// ---- States --------------------------------------------------------------------------------
namespace Status {
inline const QString EmAberto;                                // in hand: STATUS empty
inline const QString Repassado = QStringLiteral("REPASSADO"); // passed on, or an own cheque handed over
inline const QString Depositado = QStringLiteral("DEPOSITADO EM CONTA");
inline const QString CompensadoBanco = QStringLiteral("COMPENSADO BANCO");
inline const QString CompensadoDinheiro = QStringLiteral("COMPENSADO DINHEIRO");
inline const QString CustodiadoBanco = QStringLiteral("CUSTODIADO BANCO");
inline const QString CompensadoSemMov = QStringLiteral("COMPENSADO S/ MOV.");
inline const QString RecebidoDinheiro = QStringLiteral("RECEBIDO EM DINHEIRO");
inline const QString PagoDinheiro = QStringLiteral("PAGO EM DINHEIRO");
inline const QString Voltou1 = QStringLiteral("VOLTOU 1(UMA) VEZ");
inline const QString Voltou2 = QStringLiteral("VOLTOU 2(DUAS) VEZES");
} // namespace Status

struct TState {
    QString Status;
    bool Compensado; // sets SN_COMPENSADO 'S'
    int Voltou;      // the VOLTOU it sets, or -1 when unchanged
};
// Every state, in-hand first.
const QList<TState>& States();
// Printed name of a state: "EM ABERTO" for the empty one.
QString StatusCaption(const QString& status);

// Families by prefix: "COMPENSADO" and "CUSTODIADO" (first 10 characters), "VOLTOU" (first 6).
bool IsCompensadoFamily(const QString& status);
bool IsCustodiadoFamily(const QString& status);
bool IsVoltouFamily(const QString& status);

// A cheque passed on: STATUS "REPASSADO", or a recipient set and not the walk-in consumer.
// `withDeposit` also counts "DEPOSITADO EM CONTA" (the console menu's reading).
bool IsPassedOn(const QString& status, std::optional<int> codClienteRepassado, int consumidor,
                bool withDeposit = false);

// ---- Key -----------------------------------------------------------------------------------
// NR_SEQ of a new cheque, from its generator: every creator takes it, so stations creating
// cheques at the same moment, or one creator holding several unsaved, never repeat a value.
int NextNrSeq(TDatabase& db);

// ---- CPF / CNPJ ----------------------------------------------------------------------------
// The mask of the field for the digits typed: 11 digits the CPF mask, any other count the CNPJ's.
QString CpfCnpjMask(const QString& digits);
// Empty when valid; else "C.P.F. Inválido!" (11 characters stored) or "C.N.P.J. Inválido!".
// All zeros is invalid.
QString CpfCnpjRefusal(const QString& digits);
struct THolderFill {
    QString Titular, Cidade; // what goes into the fields (unchanged when they were not empty)
    bool Found = false;
};
// The customer with that CPF_CNPJ (digits) fills an empty holder with NOME_RAZAO and an empty
// city with the municipality name, " - " and the UF.
THolderFill FillFromCustomer(TDatabase& db, const QString& digits, const QString& titular, const QString& cidade);

// ---- The cheque ----------------------------------------------------------------------------
enum class TMode { Receber, Manual, Vale };
// "RECEBER", "MANUAL", "VALE"; nullopt for anything else.
std::optional<TMode> ParseMode(const QString& word);

struct TCheque {
    int NrSeq = 0;
    int NrCheque = 0;
    std::optional<int> CodBanco;
    rtl::Currency Valor;
    rtl::TDateTime Emissao = 0; // 0: none
    rtl::TDateTime Predatado = 0;
    QString Cidade, Titular, CpfCnpj, Agencia, DigitoA, Conta, DigitoC;
    std::optional<int> CodCliente;
    std::optional<int> CodContasEmpresa;
    int CodDepartamento = 0;
    int CodSetor = -3;
    QString SnEmpresa = "N";
    // A customers' cheque in hand handed on by the cheque picker: its row exists and is changed,
    // not inserted, when the opener saves (passed on to DS_REPASSADO / COD_CLIENTE_REPASSADO).
    bool EmMaos = false;
    QString DsRepassado;
    std::optional<int> CodClienteRepassado, RecCodigo, CdContasPagar, PgtoCodigo, Parcela, SeqVales, CodFuncionario;
    bool ChequeTroco = false;
};

// Rows a caller holds unsaved (the settlement's or the advance form's cheques), one of them in
// insert or edit state while the registration dialog runs. Cancel drops only the row in insert
// (or restores the one in edit); the other pending rows stay.
struct TPendingCheques {
    enum TState { Browse, Inserting, Modifying };
    QList<TCheque> Rows;
    int Current = -1;
    TState State = Browse;
    void Insert(const TCheque& c);
    void Edit(int index);
    void Post(const TCheque& c);
    void Cancel();
    bool Editing() const { return State != Browse; }
    const TCheque& Row() const { return Rows[Current]; }

private:
    TCheque saved_;
};

// The defaults of a hand-typed received cheque: in hand, dated now, due today, the lowest
// department code, group -3, a new NR_SEQ.
TCheque ManualDefaults(TDatabase& db, rtl::TDateTime now);

// The field a refusal points at.
enum class TFocus { Nenhum, Valor, Banco, Conta, NrCheque, Emitente };
struct TRefusal {
    QString Text; // empty when accepted
    TFocus Field = TFocus::Nenhum;
    bool Ok() const { return Text.isEmpty(); }
};
inline const QString kValorZero = QStringLiteral("O valor do cheque deve ser maior que 0,00 (Zero)");
inline const QString kSemConta = QStringLiteral("Favor informar uma conta bancária!");
inline const QString kRepetido = QStringLiteral("Já existe um cheque cadastrado nesta conta com este número");
inline const QString kSemBanco = QStringLiteral("Favor informar a conta bancária!");
inline const QString kSemCliente = QStringLiteral("Favor informar o cliente!");
inline const QString kNoCaixa = QStringLiteral("O cheque foi adicionado no caixa!");

// The checks of "&OK", in order, for a mode. `emitente` is the text of "Emitente*".
// "VALE" looks for the number on the chosen account; "MANUAL" accepts a repeated number.
TRefusal Check(TDatabase& db, TMode mode, const TCheque& c, const QString& emitente);

// ---- Save of a hand-typed cheque -----------------------------------------------------------
struct TManualContext {
    rtl::TDateTime Now = 0;
    int Usuario = 0;         // the logged-in user
    std::optional<int> Ecf;  // the station's CAD_ECF code when it has one
    bool LancarCaixa = true; // "Lançar"/"Caixa"
};
struct TManualResult {
    TRefusal Refusal;
    int NrSeq = 0;
    int CodCaixa = 0; // 0 without a cash row
};
// "CHEQ. TERCEIRO Nº" + the number ("00") + " DO BANCO " + the bank name.
QString CashDescription(int nrCheque, const QString& banco);
// Checks as "MANUAL" and the required number, city, due date and holder ("O campo 'CIDADE' deve
// ter um valor"), refuses a cash row on a locked day ("Impossível salvar. Bloqueado caixa até
// dia DD/MM/YYYY!"), then writes the cheque (a new NR_SEQ when it has none) and, when asked, its
// cash row in one transaction: a failure writes neither and raises with the database's message.
TManualResult SaveManual(TDatabase& db, TCheque c, const QString& emitente, const TManualContext& ctx);

} // namespace ChequesRules
