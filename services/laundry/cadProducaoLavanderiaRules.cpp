/*
 * Decides what the laundry board shows and hands its stamps to SaleLines. The list query gives the
 * order of the rows, Stage turns the two time stamps of a row into its state, and CellColor turns
 * that state into a colour. Marcar and Desfazer translate the board's lines and action into
 * SaleLines terms and need a non-null database.
 */
#include "services/laundry/cadProducaoLavanderiaRules.h"

#include "platform/data/DBTables.h"
#include "sales/SaleLinesWork.h"

namespace cadProducaoLavanderiaRules {

std::function<rtl::TDateTime()>& Clock()
{
    // One shared function object, returned by reference: assigning to Clock() changes it for all
    // callers, and Clock()() reads the time.
    static std::function<rtl::TDateTime()> clock = [] { return rtl::Now(); };
    return clock;
}

TStage Stage(bool hasStart, bool hasFinish)
{
    // The start decides first, so a finish without a start still counts as waiting.
    if (!hasStart) return TStage::Aguardando;
    return hasFinish ? TStage::Concluido : TStage::EmProducao;
}

// TDateTime counts days, so the limit is 5/30 of a day, or 4 hours: 3 hours ahead gives 0.125 x 30
// = 3.75 and is near, 6 hours gives 7.5 and is not. An overdue pick-up is negative and so also
// near.
bool PickupNear(rtl::TDateTime pickup, rtl::TDateTime now) { return (pickup - now) * 30 < 5; }

int CellColor(bool hasStart, bool hasFinish, bool pickupColumn, rtl::TDateTime pickup, rtl::TDateTime now)
{
    // Colours are 0xBBGGRR, blue in the high byte, so 0x0000FF is red.
    switch (Stage(hasStart, hasFinish)) {
    case TStage::EmProducao: return 0xFFFF00; // aqua
    case TStage::Concluido: return 0x00FF00;  // lime
    case TStage::Aguardando: break;
    }
    return pickupColumn && PickupNear(pickup, now) ? 0x0000FF : -1; // red
}

void MontarLista(TQuery& q)
{
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("SELECT V.DT_VENDA, C.FANTASIA, I.QTDE, I.SERVICO, G.GRUPO, I.USUARIO_INICIOU_HORA,"));
    q.SQL.Add(QStringLiteral(
        "  FI.NM_FUNCIONARIO AS FUNC_INICIOU, I.USUARIO_CONCLUIU_HORA, FC.NM_FUNCIONARIO AS FUNC_CONCLUIU,"));
    q.SQL.Add(QStringLiteral("  V.VALIDADE_ORC, I.NOTA_FISCAL, I.COD_VENDAITEM"));
    q.SQL.Add(QStringLiteral("FROM VENDAITEM I"));
    q.SQL.Add(QStringLiteral("LEFT JOIN VENDA V ON V.NOTA_FISCAL = I.NOTA_FISCAL"));
    q.SQL.Add(QStringLiteral("LEFT JOIN CLIENTES C ON C.COD_CLIENTE = V.COD_CLIENTE"));
    q.SQL.Add(QStringLiteral("LEFT JOIN PRODUTOS P ON P.COD_PRODUTO = I.COD_PRODUTO"));
    q.SQL.Add(QStringLiteral("LEFT JOIN GRUPO G ON G.CODIGO_GRUPO = P.CODIGO_GRUPO"));
    q.SQL.Add(QStringLiteral("LEFT JOIN FUNCIONARIO FI ON FI.COD_FUNCIONARIO = I.USUARIO_INICIOU"));
    q.SQL.Add(QStringLiteral("LEFT JOIN FUNCIONARIO FC ON FC.COD_FUNCIONARIO = I.USUARIO_CONCLUIU"));
    // These conditions on left-joined tables also drop items with no matching group or sale.
    q.SQL.Add(QStringLiteral("WHERE G.GRUPO IN ('LAVAR', 'PASSAR', 'COMPLETO') AND V.VALIDADE_ORC IS NOT NULL"));
    q.SQL.Add(QStringLiteral("  AND V.EXCLUIDO IS NULL AND I.QTDECANCELADA IS NULL"));
    // A missing time counts as the year 9999, so descending order puts unfinished items first and,
    // among them, those not started, earliest pick-up on top. Finished items follow, latest finish
    // first.
    q.SQL.Add(QStringLiteral("ORDER BY COALESCE(I.USUARIO_CONCLUIU_HORA, CAST('9999-01-01' AS TIMESTAMP)) DESC,"));
    q.SQL.Add(
        QStringLiteral("  COALESCE(I.USUARIO_INICIOU_HORA, CAST('9999-01-01' AS TIMESTAMP)) DESC, V.VALIDADE_ORC"));
}

namespace {

SaleLines::TWorkStep Step(TAction action)
{
    return action == TAction::Iniciar ? SaleLines::TWorkStep::Started : SaleLines::TWorkStep::Finished;
}

std::vector<SaleLines::TLineKey> Keys(const std::vector<TLine>& lines)
{
    std::vector<SaleLines::TLineKey> keys;
    keys.reserve(lines.size());
    for (const TLine& l : lines) keys.push_back({l.first, l.second});
    return keys;
}

} // namespace

void Marcar(TDatabase* db, const std::vector<TLine>& lines, TAction action, int employee)
{
    // The clock is read once, so all lines of one call get the same time.
    SaleLines::MarkWork(*db, Keys(lines), Step(action), employee, rtl::DateTimeToQDateTime(Clock()()));
}

void Desfazer(TDatabase* db, const std::vector<TLine>& lines, TAction action)
{
    SaleLines::UndoWork(*db, Keys(lines), Step(action));
}

} // namespace cadProducaoLavanderiaRules
