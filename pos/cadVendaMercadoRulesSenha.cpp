/*
 * Works out a paying sale's service number, the missing-rights marks and the next focus from plain
 * values, keeping no state between calls. For a number, ServiceNumberDue comes first, the caller
 * runs the query of ServiceNumberSql, and its single value goes through NextServiceNumber before
 * ServiceNumberCaption words it.
 */
#include "pos/cadVendaMercadoRulesSenha.h"

#include <algorithm>

namespace cadVendaMercadoRules {

bool ServiceNumberDue(bool panel, bool ticket, int current, rtl::Currency totalLiquido)
{
    return (panel || ticket) && current <= 0 && totalLiquido > rtl::Currency();
}

TSqlText ServiceNumberSql(int tableGroup, int stationEcf, const QDateTime& startOfToday)
{
    TSqlText s;
    s.Lines << QStringLiteral("select coalesce(max(senha_painel), 0) from venda where excluido is null")
            << QStringLiteral(
                   "and entrada_saida = :pSaida and senha_painel > 0 and total_liquido > 0 and dt_venda >= :pHoje");
    // The same test picks the column here and the value bound to pCaixa below; the two must agree,
    // or a group's number would be compared with a station's code.
    const bool group = tableGroup > 0;
    s.Lines << (group ? QStringLiteral("and ecf_codigo2 = :pCaixa") : QStringLiteral("and ecf_codigo = :pCaixa"));
    s.Params << qMakePair(QStringLiteral("pSaida"), QVariant(QStringLiteral("SAÍDA")))
             << qMakePair(QStringLiteral("pHoje"), QVariant(startOfToday))
             << qMakePair(QStringLiteral("pCaixa"), QVariant(group ? tableGroup : stationEcf));
    return s;
}

// With no sale today the query's coalesce gives 0, so the first number is 20; after 20 comes 21.
int NextServiceNumber(int largest) { return std::max(20, largest + 1); }

QString ServiceNumberCaption(bool panel, int number)
{
    return (panel ? QStringLiteral("Senha Painel: ") : QStringLiteral("Senha Atendimento: ")) + QString::number(number);
}

TRightsMarks RightsMarks(const QString& caixa, const QString& receber)
{
    TRightsMarks m;
    m.Cash = caixa != QLatin1String("S");
    m.Receivables = receber != QLatin1String("S");
    return m;
}

TLoadFocus LoadFocus(bool saleEditing, bool deliveryVisible, const QString& onlyTables, const QString& tableText)
{
    if (!saleEditing) return TLoadFocus::None;
    if (deliveryVisible) return TLoadFocus::Phone;
    if (onlyTables != QLatin1String("S")) return TLoadFocus::Code;
    return tableText.isEmpty() ? TLoadFocus::TableField : TLoadFocus::Code;
}

TLoadFocus NextSaleFocus(const TNextSaleView& v)
{
    const bool onlyTables = v.OnlyTables == QLatin1String("S");
    if (v.TableShown && v.ComandaShown) return TLoadFocus::TableField;
    // This stands before the delivery test, so a parked table's empty field takes the focus away
    // from a visible delivery panel.
    if (v.TableShown && v.TableEmpty && v.Parked) return onlyTables ? TLoadFocus::Table : TLoadFocus::MarkedCode;
    if (v.DeliveryShown) return TLoadFocus::Delivery;
    return onlyTables && v.TableEmpty ? TLoadFocus::Table : TLoadFocus::MarkedCode;
}

TLoadFocus LeftSaleFocus(bool comandaFree, const QString& onlyTables, bool tableEmpty)
{
    if (!comandaFree) return TLoadFocus::MarkedCode;
    return onlyTables == QLatin1String("S") && tableEmpty ? TLoadFocus::Table : TLoadFocus::Seller;
}

} // namespace cadVendaMercadoRules
