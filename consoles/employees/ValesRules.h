#pragma once
// The employee advances: the total, the postings of a new advance, the save, the change and the
// delete of an advance with its cheques and postings (each one transaction, through the money-row
// writer), the 40-column receipt and the list filters. No widget: the advances screen calls these.

#include "finance/cash/ChequesRules.h"
#include "money/MoneyRows.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <variant>
#include <vector>

class TDatabase;

namespace ValesRules {

inline const char* const kZeroMessage = "O valor do vale deve ser maior do que 0(zero)!";
inline const char* const kNegativeMessage = "O valor do vale não pode ser negativo!";
inline const char* const kSavedMessage = "Registro Salvo com Sucesso!";
inline const char* const kAlteredMessage = "Registro Alterado com Sucesso!";

// A moment as the data layer reads it (a day number, a date or a date and time); 0 for null.
rtl::TDateTime Moment(const QVariant& v);

// The brands of the bank part, in the order of the box.
QStringList Bandeiras();

struct TVale {
    int Seq = 0; // SEQ_VALES; 0 until saved
    int Funcionario = 0;
    std::optional<int> Departamento;
    rtl::TDateTime DtVale = 0, DtCaixa = 0;
    QString Motivo;
    rtl::Currency Dinheiro, Cartao, Cheque, Valor; // VL_DINHEIRO, VL_CARTAO, VL_CHEQUE, VALOR
    double Fichas = 0;
    QString Bandeira;
    std::optional<int> Conta; // COD_CONTAS_EMPRESA
    bool LancarCaixa = true;  // VALES_SEM_CAIXA "SIM"
};

// A new advance of the employee: dated now, zero amounts, "SIM", the only department when exactly
// one exists.
TVale NewVale(TDatabase& db, int funcionario, rtl::TDateTime now);

// "SomaTudo": VALOR = cash + bank part + each cheque, VL_CHEQUE = the cheques; tokens stay out.
void SomaTudo(TVale& v, const QList<ChequesRules::TCheque>& cheques);

// Empty when the advance can be saved; else the message that refuses it.
QString Refusal(const TVale& v);

// FORMA_DEPOSITO of the bank part: "CARTÃO " and the brand for a card, else the brand.
QString FormaDeposito(const QString& bandeira);

// What the postings carry besides the advance.
struct TContext {
    QString Nome; // the employee's name
    std::optional<int> Ecf, Usuario;
};

using TPosting = std::variant<MoneyRows::TCashMovement, MoneyRows::TBankMovement>;
// The postings of a new advance, in the order they are written: cash, each cheque by its kind
// (a company cheque to CAIXA_BANCO, a received one to CAIXA), then the bank part.
std::vector<TPosting> Postings(const TVale& v, const QList<ChequesRules::TCheque>& cheques, const TContext& ctx);

// A company cheque of the advance, as the cheque dialog starts it.
ChequesRules::TCheque CompanyCheque(TDatabase& db, const TVale& v);
// A received cheque chosen to be handed to the employee.
void HandOn(ChequesRules::TCheque& c, const TVale& v, const QString& nome);

// Saves a new advance (its number from GEN_VALES_ID), its company cheques, the ties of its
// received cheques and its postings in one transaction; returns the number. Nothing is written
// when the posting date lies inside the cash lock (MoneyRows::ELocked) or any write fails.
int SaveNew(TDatabase& db, TVale& v, const QList<ChequesRules::TCheque>& cheques, const TContext& ctx);

// Saves the changes of an advance (date, posting date, department, description, "Lançar Saída
// Caixa:"); a change of posting date, department or "Lançar Saída Caixa:" rewrites its postings
// in the same transaction, the lock checked for the old and the new date.
void SaveEdit(TDatabase& db, const TVale& before, const TVale& after);

// Deletes the advance `seq` in one transaction: its postings and company cheques excluded (they
// stay, marked), its received cheques released, the VALES row removed. Refused with ELocked
// inside the cash lock, nothing changed.
void Delete(TDatabase& db, int seq, std::optional<int> usuario, rtl::TDateTime now);

// The advance `seq` and its cheques as stored.
TVale Load(TDatabase& db, int seq);
QList<ChequesRules::TCheque> LoadCheques(TDatabase& db, int seq);

// ---- The receipt ------------------------------------------------------------------------------
struct TReceipt {
    QString Fantasia, Motivo, Valor, Nome; // Valor as shown on the screen
    rtl::TDateTime Now = 0;
    int Margem = 0; // ECF_MARGEM_ESQ
};
// The 40-column receipt, each line led by the margin.
QStringList ReceiptLines(const TReceipt& r);

// ---- The list filters ---------------------------------------------------------------------------
struct TFilter {
    QString Sql; // the statement over VALES, ordered by DT_VALE
    QVariantList Params;
    QString Periodo; // the printed list's "PERÍODO: ..."
    QString Error;   // a refusal: the list stays as it was
};
// The month names of the box: "TODOS", "JANEIRO" .. "DEZEMBRO".
QStringList Meses();
// By month: `mes` 0 for "TODOS", 1..12; the year as typed.
TFilter MonthFilter(int funcionario, int mes, const QString& ano);
// By period ("DD/MM/YYYY" texts, both empty for none) and number (empty for none).
TFilter PeriodFilter(int funcionario, const QString& de, const QString& ate, const QString& numero);

// The "Qtde. Vales:" and "Total Vales:" texts of a list.
QString CountText(int n);
QString TotalText(rtl::Currency total);

// The receipt sentence of TrelValesUnicoF.
QString ReceiptSentence(const QString& nome, const QString& cpf, rtl::Currency valor, rtl::TDateTime dtCaixa,
                        rtl::TDateTime dtVale);

} // namespace ValesRules
