/*
 * Computes an order's discount and totals on plain values, and reads and writes the warranty
 * defaults and the order itself through the database passed in. A typed discount goes through
 * FromBox, which makes money and percent agree, and then through Spread, which changes both the
 * discount and the items in place, so the caller has to write both back. Nothing is kept between
 * calls. StoreWarranty and Save each run in a transaction of their own.
 */
#include "services/orders/CadServicoOSRules.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "services/orders/OSRules.h"

namespace CadServicoOSRules {

TTotals Totals(const std::vector<TItemValues>& items)
{
    TTotals t;
    for (const TItemValues& it : items) {
        t.Total += it.Valor;
        t.Bruto += it.VlBruto;
        t.Desconto += it.Desconto;
    }
    return t;
}

TOrderDiscount FromBox(TOrderDiscount d, bool moneyMode, Currency totalBruto)
{
    if (moneyMode && d.Valor == Currency()) d.Percent = 0;
    if (!moneyMode && d.Percent == 0) d.Valor = Currency();
    // With a gross of 0 there is nothing to divide by, so the pair comes back with only the
    // clearing above applied. Otherwise 10.00 off a gross of 300.00 gives 3.33 percent in money
    // mode.
    if (totalBruto == Currency()) return d;
    if (d.Valor > Currency() || d.Percent > 0) {
        if (moneyMode) d.Percent = rtl::RoundCents(d.Valor.ToDouble() * 100.0 / totalBruto.ToDouble());
        else d.Valor = rtl::RoundCents(Currency(totalBruto.ToDouble() * d.Percent / 100.0));
    }
    return d;
}

TTotals Spread(TOrderDiscount& d, std::vector<TItemValues>& items, Currency totalBruto)
{
    if (totalBruto == Currency()) return Totals(items);
    Currency totalDesconto, refused;
    const double rate = rtl::RoundCents(d.Percent / 100.0);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const double gross = it->VlUnit.ToDouble() * it->Quantidade;
        Currency desconto;
        if (d.Valor > Currency())
            desconto = rtl::RoundCents(Currency(gross * 100.0 / totalBruto.ToDouble() * d.Valor.ToDouble() / 100.0));
        else desconto = rtl::RoundCents(Currency(gross * rate));
        const Currency floor = rtl::RoundCents(Currency(it->Quantidade * it->Minimo.ToDouble()));
        // An item may not fall below its quantity times its minimum price. Two units at 50.00 with
        // a minimum of 45.00 have a floor of 90.00, so a share of 15.00 is cut to 10.00 and the
        // other 5.00 goes to refused, which lowers the order discount after the loop.
        if (Currency(gross) - desconto < floor) {
            const Currency allowed = Currency(gross) - floor;
            refused += desconto - allowed;
            desconto = allowed;
        }
        it->Desconto = desconto;
        it->VlVendido = it->VlBruto - desconto;
        it->Valor = it->VlVendido;
        totalDesconto += desconto;
    }
    TTotals t;
    t.Bruto = totalBruto;
    t.Desconto = totalDesconto;
    t.Total = totalBruto - totalDesconto;
    d.Valor = d.Valor - refused;
    d.Percent = rtl::RoundCents(d.Valor.ToDouble() * 100.0 / totalBruto.ToDouble());
    return t;
}

QStringList WarrantyUnits()
{
    return {QString(),
            QStringLiteral("HORAS"),
            QStringLiteral("DIAS"),
            QStringLiteral("DIAS ÚTEIS"),
            QStringLiteral("SEMANAS"),
            QStringLiteral("MESES"),
            QStringLiteral("ANOS")};
}

TWarranty LoadWarranty(TDatabase& db)
{
    TWarranty w;
    TQuery q(&db);
    q.SQL.SetText(
        QStringLiteral("select obs_garantia, tempo_garantia, unidade_garantia from config_os where codigo=1"));
    q.Open();
    if (q.IsEmpty()) return w;
    w.Found = true;
    w.Obs = q.Fields(0)->AsString();
    w.Tempo = q.Fields(1)->AsInteger();
    w.Unidade = q.Fields(2)->AsString();
    return w;
}

void StoreWarranty(TDatabase& db, const QString& obs, const QVariant& tempo, const QString& unidade)
{
    TTransactionGuard guard(&db, QStringLiteral("GarantiaPadrao"));
    // An unset time becomes a typed integer null, so the column receives NULL and not 0.
    const QVariant t = tempo.isValid() ? tempo : QVariant(QMetaType(QMetaType::Int));
    if (db.QueryValue(QStringLiteral("select first 1 codigo from config_os")).isValid())
        db.ExecSQL(
            QStringLiteral("update config_os set obs_garantia=?, tempo_garantia=?, unidade_garantia=? where codigo=1"),
            {obs, t, unidade});
    else
        db.ExecSQL(
            QStringLiteral(
                "insert into config_os (codigo, obs_garantia, tempo_garantia, unidade_garantia) values (1, ?, ?, ?)"),
            {obs, t, unidade});
    guard.Commit();
}

QString NumberRefusal(TDatabase& db, int current, int wanted)
{
    // The unchanged number passes before the lookup, because the order being edited holds it
    // itself. Zero and negative numbers get the same message as a taken one.
    if (wanted == current) return QString();
    if (wanted <= 0 || OSRules::NumberTaken(db, wanted)) return OSRules::NumberTakenMessage();
    return QString();
}

void Save(TDatabase& db, int storedNumber, int number, const std::function<void()>& postOrder, TDataSet* items)
{
    TTransactionGuard guard(&db, QStringLiteral("AlterarOS"));
    const QString refusal = NumberRefusal(db, storedNumber, number);
    if (!refusal.isEmpty()) throw rtl::Exception(refusal);
    postOrder();
    if (items && items->UpdatesPending()) items->ApplyUpdates();
    guard.Commit();
    // The item cache is cleared only after the database has committed. If an earlier step raises,
    // the changes are still pending and the save can be tried again.
    if (items) items->CommitUpdates();
}

QString SavedMessage() { return QStringLiteral("O.S salva com Sucesso!"); }

QString LeaveQuestion() { return QStringLiteral("Tem certeza que deseja sair sem salvar?"); }

QString DeleteItemQuestion() { return QStringLiteral("Tem certeza que deseja excluir?"); }

} // namespace CadServicoOSRules
