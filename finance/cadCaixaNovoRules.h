#pragma once
// The operator's cash register screen without its widgets: the shift list and totals
// statements, the periods, the automatic daily shifts, the totals boxes, the confrontation with
// the declared amounts, the blind-closing gate, and the shift writes (automatic opening, delete,
// undoing a closing, excluding one movement).

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class TDatabase;
class TQuery;

namespace cadCaixaNovoRules {

// ---- Settings ------------------------------------------------------------------------------
struct TEmpresa {
    bool CaixaZeraAutomatico = false; // EMPRESA_CAIXAZERAAUTOMATICO = "S"
    bool ComissaoPdv = false;         // EMPRESA_COMISSAO_PDV = "S": the business day starts at noon
    QString CodConsumidor;            // EMPRESA_COD_CONSUMIDOR; empty: no consumer to leave out
    QString CodProdutoTaxa;           // COD_PRODUTO_TAXA; empty: the fee is product -1
};
TEmpresa ReadEmpresa(TDatabase& db);
// The station where registers are closed (first ECF_CODIGO_FECHAMENTO above 0), 0 when none.
int ClosingStation(TDatabase& db);

// "12:00:00" with the noon day, else "05:00:00"; "00:00:00" without automatic shifts (only an
// explicit "N" turns them off here, as the screen reads the setting).
QString DefaultBoundTime(const QString& comissaoPdv, const QString& caixaZeraAutomatico);

// ---- Periods -------------------------------------------------------------------------------
// Start of the bounds period: the day before at 23:59:59 when the time begins with "00:00" or
// "23:59", else the day at the time ("HH:MM" or "HH:MM:SS").
rtl::TDateTime BoundsStart(rtl::TDateTime day, const QString& time);
// End: the day at 23:59:59 for "00:00"/"23:59", else the day at the time with ":59" added.
rtl::TDateTime BoundsEnd(rtl::TDateTime day, const QString& time);

struct TShift {
    int Codigo = 0;
    rtl::TDateTime Abertura = 0;
    rtl::TDateTime Data = 0; // 0: open
    bool Open() const { return Data == 0; }
};
// End of the shift period of the totals row: the closing, else the opening plus a day with
// automatic shifts, else now plus a day.
rtl::TDateTime ShiftEnd(const TShift& s, bool caixaZeraAutomatico, rtl::TDateTime now);
// The withdrawals list always runs an open shift to now plus a day.
rtl::TDateTime WithdrawalsEnd(const TShift& s, rtl::TDateTime now);

// ---- Statements ----------------------------------------------------------------------------
// Every value is a parameter: pUsuario, pData1, pData2, pConsumidor, pTaxa, pEcf.
struct TFilter {
    std::optional<int> Usuario; // none: "TODOS"
    QString CodConsumidor;
    QString CodProdutoTaxa;
    int EstacaoFechamento = 0;
};
// The shift list of one user (newest opening first), or the one "TODOS" summary row.
QString ShiftListSql(bool todos);
// The totals row: thirty-one sub-selects and the constant DEVOLUCAO, from the one-row system
// table.
QString TotalsSql(const TFilter& f);
QString MovimentoSql(const TFilter& f);
QString SangriasSql(const TFilter& f);
QString AprazoSql(const TFilter& f);
QString RecContaSql(const TFilter& f);
// Binds what a statement of TFilter names (pData1/pData2 are the caller's).
void BindFilter(TQuery& q, const TFilter& f);
// Receipts before this day count for the user who recorded them too.
rtl::TDateTime CutOverDate();

// The totals row, read from the query.
struct TValores {
    rtl::Currency MESA, ENTREGA, BALCAO, IFOOD, ENTREGA_DINHEIRO, ENTREGA_TOT, EXCLUSAO, CREDITOADICIONADO,
        RECEBIMENTOS, CREDITOCLIENTE, DESCONTOS, DINHEIRO, SOLIDARIO, CREDITO, DEBITO, OUTROS, VALETROCO, CONTRAVALE,
        APRAZO, CHEQUE, PERMUTA, DEPOSITO, SANGRIA, SANGRIA_DINHEIRO, SANGRIA_CHEQUE, FUNDOS, DEVOLUCAO;
    int QTDEBITO = 0, QTCREDITO = 0, QTCANCELAMENTO = 0, ITENSCANCELADOS = 0, QTRESTRITO = 0;
};
TValores ReadValores(TQuery& q);
// Runs the totals row for one shift period.
TValores Totals(TDatabase& db, const TFilter& f, rtl::TDateTime data1, rtl::TDateTime data2);

// ---- Boxes ---------------------------------------------------------------------------------
struct TBoxes {
    rtl::Currency TotalBruto, TotalVendas, EntregaOutros, TotalRecebido, SaldoDinheiro, TotalVendasLiquido, SaldoCheque,
        TotalSaidas, SistemaCartao, SistemaTotal;
    bool SaldoDinheiroPositivo = true; // suiEdit9 lime, else light red
};
TBoxes ComputeBoxes(const TValores& v, rtl::Currency trocoInicial);

// ---- Confrontation -------------------------------------------------------------------------
struct TDeclarado {
    rtl::Currency Dinheiro, Moeda, Cheque, Cartao, Aprazo, ContraVale, Online, Permuta, Deposito, Boleto, Troco,
        TrocoInicial;
};
// The declared total of suiEdit23.
rtl::Currency DeclaredTotal(const TDeclarado& d);
// The total difference in ten-thousandths, rounded to the whole unit after each step.
rtl::Currency TotalDifference(const TDeclarado& d, const TValores& v);

enum class TCor { Nenhuma, Vermelho, AzulClaro, Lima };
struct TDiferenca {
    QString Texto;              // "X", or the amount "###,###,##0.00"
    TCor Fundo = TCor::Nenhuma; // Nenhuma: keeps its colour ("X")
    bool TextoBranco = false;
};
// One row: the shown texts of the system and the declared box.
TDiferenca RowDifference(const QString& sistema, const QString& declarado, bool linhaDinheiro);
// The total row: an open shift shows lime "0,00" and hides the panel.
struct TTotal {
    TDiferenca Diferenca;
    bool PainelVisivel = false;
};
TTotal TotalRow(rtl::Currency d, bool open);

// ---- Gate ----------------------------------------------------------------------------------
struct TGate {
    bool SaldoCaixa = false, Supervisor = false, BalanceView = false;
    rtl::TDateTime FechamentoData = 0; // 0: open
    bool BeginOfData = false;          // the list right after open or First
    bool Newest = false;               // the shift is the newest one
};
bool MayShowCount(const TGate& g, rtl::TDateTime today);

// ---- Writes --------------------------------------------------------------------------------
// The automatic daily shifts of one user: which days lack a shift (by opening date among all
// the user's rows), and the opening of each.
struct TAutoPlan {
    QList<rtl::TDateTime> Aberturas; // in insertion order: today, then yesterday
};
TAutoPlan PlanAutomaticShifts(const QList<rtl::TDateTime>& aberturasDoUsuario, rtl::TDateTime now, bool comissaoPdv);
// Inserts the planned shifts in one transaction; returns how many were inserted.
int OpenAutomaticShifts(TDatabase& db, int usuario, rtl::TDateTime now, bool comissaoPdv);

// The screen's automatic opening: nothing unless the company works with automatic shifts and
// one user is chosen (none: "TODOS").
int AbreCaixa(TDatabase& db, const TEmpresa& empresa, std::optional<int> usuario, rtl::TDateTime now);

// Deletes the shift row (its cash rows stay).
void DeleteShift(TDatabase& db, int fechamento);
// Reopens a closed shift in one transaction: with a closing station its CAIXA and CAIXA_BANCO
// rows go; every declared amount and the closing counter become 0; the opening change and the
// opening counter stay; a CAD_LOG row names the shift and the authorising supervisor.
void UndoClosing(TDatabase& db, int fechamento, int estacaoFechamento, int autorizou, int usuarioLogado);
// Marks one movement excluded (and the second leg of a transfer).
void ExcludeMovement(TDatabase& db, int codCaixa, int usuario, int autorizou, rtl::TDateTime quando);

} // namespace cadCaixaNovoRules
