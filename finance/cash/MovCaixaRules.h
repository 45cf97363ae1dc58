#pragma once
// One manual movement of the cash book: a fund or change put into a register, a withdrawal, a
// free entry or exit of the cash book console, or the correction of a movement; with what may go
// along (the activity log row, the supplier's settled payable, an employee advance, a purchase
// of products paid from the cash and its stock), the withdrawal receipt, and the list and
// exclusion of a shift's manual movements. No widget: the movement screen and the change dialog
// call these.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TDatabase;

namespace MovCaixaRules {

// ---- Kinds ---------------------------------------------------------------------------------
enum class TKind { Fundos, Sangria, Entrada, Saida, Altera };
// "FUNDOS", "SANGRIA", "ENTRADA", "SAIDA", "ALTERA"; nullopt for anything else.
std::optional<TKind> ParseKind(const QString& word);
QString KindWord(TKind k);

struct TKindInfo {
    QString Caption;
    bool AmountInDebit = false;   // the amount field is DEBITO (else CREDITO)
    QStringList Forms;            // forms of payment offered
    bool NoPayablePreset = false; // "Não lançar no &contas a pagar" starts ticked
    bool StaysOpen = false;       // after a save: "Salvo com sucesso!" and a new movement
};
// `alteraDebit`: in "ALTERA", whether the movement's DEBITO is above 0.
TKindInfo KindInfo(TKind k, bool alteraDebit = false);

// ---- Amount side ---------------------------------------------------------------------------
struct TAmounts {
    rtl::Currency Credito, Debito;
};
// The entry/exit choice: the sum of both sides goes to DEBITO on "S", to CREDITO otherwise.
TAmounts MoveAmount(const QString& entradaSaida, TAmounts current);

// ---- Change entry --------------------------------------------------------------------------
// A fund with a credit whose description holds "TROCO" (exactly, upper case) goes to the
// change-fund group and, with a closing station, gets the counter-row there.
bool IsChangeEntry(TKind k, rtl::Currency credito, const QString& descricao);
constexpr double kChangeEntryDelay = 0.000006; // about half a second, in days
QString CounterRowDescription(const QString& login);

// ---- The purchase paid from the cash -------------------------------------------------------
struct TPurchaseLine {
    int Produto = 0; // PRODUTOS.COD_PRODUTO
    QString Codigo, CodBarras, Nome, Unidade;
    double Quantidade = 0;
    rtl::Currency Total; // VL_VENDIDO and VL_BRUTO
    rtl::Currency Custo;
};
// VL_UNIT: total over quantity, to four decimals.
rtl::Currency UnitPrice(const TPurchaseLine& l);
struct TPurchase {
    QList<TPurchaseLine> Lines;
    int TotItens = 0;
    rtl::Currency TotalBruto, TotalLiquido;
    void Add(const TPurchaseLine& l);
    void Remove(int index);
};

// ---- Saving --------------------------------------------------------------------------------
struct TMovement {
    TKind Kind = TKind::Sangria;
    std::optional<int> CodCaixa; // the movement corrected in "ALTERA"
    rtl::TDateTime Data = 0;
    QString Nf, Descricao;
    TAmounts Valor;
    QString Forma = QStringLiteral("DINHEIRO");
    std::optional<int> Setor = 0;
    int Departamento = 0;
    std::optional<int> Usuario; // the chosen user (none: the blank entry)
    QString UsuarioLogin;
    std::optional<int> Ecf;         // the chosen station
    std::optional<int> Cliente;     // the supplier paid (the customer in "ENTRADA")
    std::optional<int> Funcionario; // the employee who gets an advance
};
struct TSaveOptions {
    bool NoCashRow = false;      // "&Não lançar no caixa"
    bool NoPayable = false;      // "Não lançar no &contas a pagar"
    bool SupplierEnabled = true; // the supplier field could be used
    bool Purchase = false;       // "Lançar &Produtos"
};
struct TSaveContext {
    int LoggedUser = 0; // writes the activity log row
    rtl::TDateTime Now = 0;
    bool CaixaDepartamento = false; // EMPRESA.CAIXA_DEPARTAMENTO = 'S'
    // The purchase: EMPRESA.COD_CFOP_COMPRA_DENTRO, CST_COMPRA and the stock settings.
    QString CfopCompra, CstCompra;
    bool ControlsStock = true; // EMPRESA.NAOCONTROLAESTOQUE not 'S'
    bool LastCost = false;     // EMPRESA.ULTIMOCUSTO = 'S'
    bool QuotesMoveExits = false;
};
struct TSaveResult {
    QString Refusal; // empty when saved
    bool Ok() const { return Refusal.isEmpty(); }
    int CodCaixa = 0;   // 0 with "&Não lançar no caixa"
    int CounterRow = 0; // the change entry's counter-row, or 0
    int Purchase = 0;   // VENDA.NOTA_FISCAL of the purchase, or 0
};
// Checks the lock date, the user and the movement's required fields, then writes in one
// transaction the log row, the payable, the advance, the counter-row, the movement, the
// purchase with its lines and its stock; a refusal or a failure writes nothing (a failure
// raises with the database's message).
TSaveResult Save(TDatabase& db, TMovement m, const TSaveOptions& o, const TPurchase& purchase, const TSaveContext& c);

// The refusal texts of the save (the lock's are BloqueioRules').
inline const QString kNoUser = QStringLiteral("Favor informar um usuário!");
inline const QString kNoAmount = QStringLiteral("Favor informar um valor maior que zero!");

// ---- The receipt ---------------------------------------------------------------------------
struct TReceipt {
    TKind Kind = TKind::Sangria;
    QString Fantasia; // EMPRESA.FANTASIA
    QString Descricao;
    rtl::TDateTime Data = 0;
    QString Valor;           // the amount as shown
    QString Operador, Caixa; // the logged-in user's name, the register number
    QString WebAddress;      // the software supplier's address (a setting)
    int MargemEsq = 0;       // CAD_ECF.ECF_MARGEM_ESQ
    int LinhasSaltar = 0;    // CAD_ECF.ECF_LINHAS_SALTAR
};
QStringList ReceiptLines(const TReceipt& r);

// ---- The shift's manual movements (change dialog) ------------------------------------------
struct TListed {
    int CodCaixa = 0;
    rtl::TDateTime Data = 0;
    QString Descricao, Forma, Tipo; // Tipo: "SAÍDA" or "ENTRADA"
    rtl::Currency Valor;
    bool Exit() const;
};
// The statement of the list, with :pData1 and :pUsuario.
QString ShiftMovementsSql();
QList<TListed> ShiftMovements(TDatabase& db, rtl::TDateTime abertura, int usuario);

} // namespace MovCaixaRules
