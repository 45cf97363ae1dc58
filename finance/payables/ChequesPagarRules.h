#pragma once
// The company cheque panel of the payables console without its widgets: the list statement and
// its count and total over the same rows, the status text, the row colours, the sort keys, the
// menu state, and the writes the panel makes itself (the clearing without movement and the
// reversal of a clearing). The statement carries only fixed words and the program's own sort
// keys: every value from the screen or the company row is a parameter.

#include "finance/cash/ChequeAcoesRules.h"
#include "finance/cash/cadChequesRules.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TDatabase;
class TQuery;

namespace ChequesPagarRules {

// "Tipo de Movimentação de Cheque", in the list's order.
const QStringList& MovementTypes();

// The period's date kind of the console: "Conta", "Vencimento", "Pagamento", "Exclusão".
enum class TTipoData { Conta, Vencimento, Pagamento, Exclusao };

struct TFiltro {
    QString DataInicial, DataFinal; // the two period fields as typed; both dates or no period
    TTipoData TipoData = TTipoData::Vencimento;
    bool Pagas = false, APagar = true, Vencidas = true, AVencer = true;
    QString NrCheque;          // "NF/Nr.Cheque*": its digits
    QString Banco;             // the bank's name; empty: "TODOS"
    QString Funcionario;       // either commission employee; empty: "TODOS"
    std::optional<int> Credor; // "Fornecedores": CreditorFilterCode
    std::optional<int> Grupo;  // "Grupos": the group's code
    QString CodigoPagamento;   // PaymentCodeFilter; empty: none
    QString Movimento;         // empty or "TODOS": every movement
    QString Valor1, Valor2;    // "Valor" as typed; "0,00" is no bound
    QString SortColumn;        // ChequeSortColumn: a grid field
    int Consumidor = 0;        // EMPRESA_COD_CONSUMIDOR
    rtl::TDateTime Hoje = 0;   // today
};

// The built list: the statement in the cheque report's form (its FROM carries the report's
// aliases), and what building changes on the screen.
struct TBusca {
    cadChequesRules::TStatement St;
    bool PagasAntes = false;  // "COMPENSADO": "Pagas" ticked before the clearing condition
    bool PagasDepois = false; // "PAGO EM DINHEIRO": "Pagas" ticked for the next search
};
// Builds the list statement; `f.Pagas` is ticked first for "COMPENSADO".
TBusca Build(TFiltro f);
// The list's select: every column of the panel's row over the statement's FROM and ordering.
QString ListSql(const cadChequesRules::TStatement& s);
// The count and the total over exactly the list's joins and conditions.
QString TotalsSql(const cadChequesRules::TStatement& s);
// Binds the statement's parameters by name (:p1, :p2, ...).
void Prepare(TQuery& q, const QString& sql, const cadChequesRules::TStatement& s);

struct TTotais {
    int Quantidade = 0;
    rtl::Currency Total;
};
TTotais Totals(TDatabase& db, const cadChequesRules::TStatement& s);
QString Money(rtl::Currency c); // "###,###,##0.00"

// ---- The grid ------------------------------------------------------------------------------
struct TColuna {
    QString Campo, Titulo;
    int Largura = 80;
};
// The 21 columns in their order.
const QList<TColuna>& Columns();
// "###,###,##0.00" for the money and rate columns, the day (and the time of the last movement) for
// the dates; empty for the rest.
QString DisplayFormat(const QString& field);
// The ORDER BY key of a grid field: the displayed column itself; DT_PREDATADO for anything else.
QString SortKey(const QString& field);
// An empty STATUS reads "REPASSADO" with a customer other than the consumer, else "EM CAIXA".
QString StatusText(const QString& status, std::optional<int> codCliente, int consumidor);

struct TCor {
    QColor Texto, Fundo; // invalid Fundo: the grid's own
    bool operator==(const TCor& o) const = default;
};
// Window text; red from the predated day on; blue once cleared (blue wins); a selected cell white
// on black.
TCor RowColour(rtl::TDateTime predatado, bool compensado, bool selecionada, rtl::TDateTime hoje);

// ---- The menu ------------------------------------------------------------------------------
enum TEntry {
    eLancar,       // "Lançar Cheque Empresa"
    eAlterar,      // "Alterar Cadastro (ENTER)"
    eSacado,       // "Sacado (Compensado)"
    eCompensarSem, // "Compensar sem mov. caixa"
    eVoltou1,      // "Voltou 1ªX"
    eVoltou2,      // "Voltou 2ªX"
    eDinheiro,     // "Recido em Dinheiro" / "Pago em Dinheiro"
    eDepositado,   // "Depositado em Conta"
    eRepassado,    // "Repassado / Trocado"
    eRetornou,     // "Retornou p/ Empresa" / "Extorno de Compensação"
    eExcluir,      // "&Excluir"
    eEntryCount
};
// The designed captions.
QString DesignedCaption(TEntry e);

struct TMenuRow {
    bool Compensado = false; // SN_COMPENSADO 'S'
    int Voltou = 0;
    QString Status;
    bool Repassado = false; // DS_REPASSADO filled
};
struct TMenu {
    bool Enabled[eEntryCount] = {};
    QString Captions[eEntryCount];
};
// `row`: the current cheque, none when the list is empty; `selected`: the rows the user picked.
TMenu Menu(bool listOpen, const std::optional<TMenuRow>& row, int selected);
// The statuses whose clearing the reversal undoes (the menu's "Extorno de Compensação").
bool Reversible(const QString& status, bool repassado);

// ---- Writes --------------------------------------------------------------------------------
using ChequeAcoesRules::TContext;
using ChequeAcoesRules::TResult;
inline const QString kCompensado = QStringLiteral("COMPENSADO");

// The cheque as the list showed it.
struct TListado {
    int NrSeq = 0;
    QString Status;
    QString DsRepassado;
};
// "Compensar sem mov. caixa": every row "COMPENSADO", cleared now, no cash or bank row; all rows
// or none, each read again under a lock and still as the list showed it.
TResult ClearWithoutMovement(TDatabase& db, const QList<TListado>& rows, const TContext& c);
// "Extorno de Compensação": the bank credit of the cheque's value when the clearing moved bank
// money, the paid instalment dated with the cheque's emission, the cheque reset. One transaction;
// the cheque read again under a lock must be as the list showed it.
TResult Reverse(TDatabase& db, const TListado& l, const TContext& c);
// "RETORNO CHQ. EMPRESA Nº07 SACADO".
QString ReversalDescription(int nrCheque);

} // namespace ChequesPagarRules
