#include "pos/cadVendaMercadoConta.h"

#include "platform/data/DBTables.h"
#include "platform/print/ReceiptPrinter.h"
#include "pos/cadTransfereMesaGrava.h"
#include "pos/cadVendaMercadoMesas.h"
#include "pos/cadVendaMercadoRulesSenha.h"
#include "pos/cadVendaMercadoRulesTeclas.h"

namespace cadVendaMercadoConta {

using namespace cadVendaMercadoRules;

TKindChange KindChange(int position, bool startingUp, double total, bool dated, rtl::TDateTime now, bool numberWanted)
{
    TKindChange change;
    change.Columns << std::pair(QStringLiteral("VENDA_ENTREGAR"), QVariant(cadVendaMercadoMesas::KindLetter(position)));
    if (startingUp) return change;
    if (position >= 3) {
        change.Discard = total == 0;
    } else {
        if (!dated) change.Columns << std::pair(QStringLiteral("DT_VENDA"), QVariant(now));
        change.Number = numberWanted;
    }
    return change;
}

TColumns IdentifiedBillColumns(bool byFingerprint, std::optional<int> table, int number, int code, const QString& name)
{
    TColumns columns;
    if (number != table.value_or(0) || (!byFingerprint && !table))
        columns << std::pair(QStringLiteral("NOTA_MESA"), QVariant(number));
    columns << std::pair(QStringLiteral("NOTA_IDENTIFICACAO"), QVariant(name))
            << std::pair(QStringLiteral("COD_CLIENTE"), QVariant(code));
    return columns;
}

std::optional<TMergeReload> MergeOpenBill(TDatabase& db, bool byComanda, qint64 key, int current, int cash,
                                          int consumer, const std::function<void()>& pause)
{
    const int merged = cadVendaMercadoDados::MergeSource(db, byComanda, key, current);
    if (merged <= 0) return std::nullopt;
    cadVendaMercadoDados::SignalSales(db, cash, {current, merged});
    if (pause) pause();
    cadTransfereMesaGrava::Merge(db, current, merged);
    // The merged bill as the merge left it.
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("SELECT NOTA_MESA, COD_CLIENTE FROM VENDA WHERE NOTA_FISCAL = :pNota"));
    q.ParamByName(QStringLiteral("pNota")).SetAsInteger(current);
    q.Open();
    return MergeReload(byComanda, q.FieldByName(QStringLiteral("NOTA_MESA"))->AsInteger(),
                       q.FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger(), consumer, current);
}

std::optional<cadVendaMercadoDados::TSignals> SignalsSeen(TDatabase& db, int lastId, int sale, int ownCash)
{
    try {
        return cadVendaMercadoDados::ReadSignals(db, lastId, sale, ownCash);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<TCancelSlip> CancelSlip(bool cancelled, const QString& reason,
                                      const cadVendaMercadoDados::TSetting& station)
{
    const QString printer = station(QStringLiteral("ECF_IMPRESSORA_NFCE")).trimmed();
    if (!cancelled || reason.isEmpty() || print::NoReceiptPrinter(printer)) return std::nullopt;
    TCancelSlip slip;
    slip.Printer = printer;
    slip.Margin = QString(station(QStringLiteral("ECF_MARGEM_ESQ")).toInt() + 1, QLatin1Char(' '));
    return slip;
}

bool OpensDrawer(const cadVendaMercadoDados::TSetting& station)
{
    return station(QStringLiteral("ECF_GAVETAFISCAL")) != QLatin1String("S");
}

TLoadFocus TablesFocus(bool entryShown, bool onlyTables, bool tableEmpty, bool sellerWanted)
{
    if (entryShown && onlyTables && tableEmpty) return TLoadFocus::TableField;
    if (entryShown && sellerWanted) return TLoadFocus::Seller;
    return TLoadFocus::Code;
}

TLoadFocus CancelledSaleFocus(bool headerShown, bool codeFirst, bool tableEnabled, bool sellerEnabled, bool onlyTables,
                              bool tableEmpty)
{
    if (!headerShown) return TLoadFocus::None;
    switch (FocusAfterCancel(codeFirst, tableEnabled, sellerEnabled, onlyTables, tableEmpty)) {
    case TCancelFocus::Table: return TLoadFocus::TableField;
    case TCancelFocus::Seller: return TLoadFocus::Seller;
    case TCancelFocus::Code: break;
    }
    return TLoadFocus::Code;
}

} // namespace cadVendaMercadoConta
