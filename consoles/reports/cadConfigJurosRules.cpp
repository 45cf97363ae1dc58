/*
 * Reads the JUROS row into a TJurosConfig, describes how two such values differ, and writes a new
 * one back with a log entry. Save ties the steps together: it loads the stored row, asks Changes
 * for the difference, and stops there if the text is empty. Otherwise the row and its CAD_LOG
 * entry are written under one transaction guard, so Commit covers both.
 */
#include "consoles/reports/cadConfigJurosRules.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <QStringList>

namespace cadConfigJurosRules {

namespace {

// One to three decimals, so 2 reads "2,0" and 2.125 reads "2,125".
QString Rate(double v) { return rtl::FormatFloat(QStringLiteral("0.0##"), v); }

// The row's values in one line for the log's before and after columns.
QString Values(const std::optional<TJurosConfig>& c)
{
    if (!c) return QStringLiteral("(sem configuração)");
    return QStringList{Rate(c->PcMes),          Rate(c->PcCheque), QString::number(c->Apos), c->Simples,
                       Rate(c->AposVencimento), Rate(c->Aprazo),   c->ImbutirVenda}
        .join(QStringLiteral(" / "));
}

} // namespace

std::optional<TJurosConfig> Load(TDatabase& db)
{
    TQuery q(&db);
    // Same order as the key query in Save, so the row compared is the row updated when the table
    // holds several.
    q.SQL.Add(QStringLiteral(
        "SELECT FIRST 1 PC_MES, PC_CHEQUE, JUROS_APOS, JUROS_SIMPLES, JUROS_APOSVENCIMENTO, JUROS_APRAZO, "
        "JUROS_IMBUTIRVENDA FROM JUROS ORDER BY JUROS_CODIGO"));
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    TJurosConfig c;
    c.PcMes = q.FieldByName(QStringLiteral("PC_MES"))->AsFloat();
    c.PcCheque = q.FieldByName(QStringLiteral("PC_CHEQUE"))->AsFloat();
    c.Apos = q.FieldByName(QStringLiteral("JUROS_APOS"))->AsInteger();
    // Trimmed because a padded value would differ from the plain "S" or "N" the dialog sends and
    // count as a change.
    c.Simples = q.FieldByName(QStringLiteral("JUROS_SIMPLES"))->AsString().trimmed();
    c.AposVencimento = q.FieldByName(QStringLiteral("JUROS_APOSVENCIMENTO"))->AsFloat();
    c.Aprazo = q.FieldByName(QStringLiteral("JUROS_APRAZO"))->AsFloat();
    c.ImbutirVenda = q.FieldByName(QStringLiteral("JUROS_IMBUTIRVENDA"))->AsString().trimmed();
    return c;
}

QString Changes(const std::optional<TJurosConfig>& before, const TJurosConfig& after)
{
    // With no stored row, each field is reported even where old and new agree, as in "PC_MES 0,0 >
    // 0,0". The result is then never empty, which is what lets Save create the row when the rates
    // are zero.
    const TJurosConfig old = before.value_or(TJurosConfig{0, 0, 0, QString(), 0, 0, QString()});
    QStringList out;
    auto rate = [&](const char* name, double a, double b) {
        if (!before || a != b) out << QStringLiteral("%1 %2 > %3").arg(QLatin1String(name), Rate(a), Rate(b));
    };
    auto text = [&](const char* name, const QString& a, const QString& b) {
        if (!before || a != b) out << QStringLiteral("%1 %2 > %3").arg(QLatin1String(name), a, b);
    };
    rate("PC_MES", old.PcMes, after.PcMes);
    rate("PC_CHEQUE", old.PcCheque, after.PcCheque);
    text("JUROS_APOS", QString::number(old.Apos), QString::number(after.Apos));
    text("JUROS_SIMPLES", old.Simples, after.Simples);
    rate("JUROS_APOSVENCIMENTO", old.AposVencimento, after.AposVencimento);
    rate("JUROS_APRAZO", old.Aprazo, after.Aprazo);
    text("JUROS_IMBUTIRVENDA", old.ImbutirVenda, after.ImbutirVenda);
    return out.join(QStringLiteral("; "));
}

bool Save(TDatabase& db, const TJurosConfig& c, int user)
{
    TTransactionGuard guard(&db, QStringLiteral("Configurar juros"));
    const std::optional<TJurosConfig> before = Load(db);
    const QString changes = Changes(before, c);
    // Nothing has been written yet, so leaving without Commit loses nothing.
    if (changes.isEmpty()) return false;
    const QVariantList values = {c.PcMes, c.PcCheque, c.Apos, c.Simples, c.AposVencimento, c.Aprazo, c.ImbutirVenda};
    // The first row takes the key 1, so that two stations confirming an empty table at once
    // leave one row.
    const QVariant key = db.QueryValue(QStringLiteral("SELECT FIRST 1 JUROS_CODIGO FROM JUROS ORDER BY JUROS_CODIGO"));
    // The key is appended last to match JUROS_CODIGO at the end of the column list.
    db.ExecSQL(
        QStringLiteral(
            "UPDATE OR INSERT INTO JUROS (PC_MES, PC_CHEQUE, JUROS_APOS, JUROS_SIMPLES, JUROS_APOSVENCIMENTO, "
            "JUROS_APRAZO, JUROS_IMBUTIRVENDA, JUROS_CODIGO) VALUES (?, ?, ?, ?, ?, ?, ?, ?) MATCHING (JUROS_CODIGO)"),
        values + QVariantList{key.isValid() && !key.isNull() ? key.toInt() : 1});
    // The texts are cut to 150 and 100 characters; a first save lists seven fields and can exceed
    // the former.
    db.ExecSQL(
        QStringLiteral(
            "INSERT INTO CAD_LOG (USUARIO_CODIGO, LOG_TIPO, LOG_DATA, LOG_DESCRICAO, LOG_ANTERIOR, LOG_ATUAL) "
            "VALUES (?, 'CONFIGURAR JUROS', ?, ?, ?, ?)"),
        {user, rtl::DateTimeToQDateTime(rtl::Now()), changes.left(150), Values(before).left(100), Values(c).left(100)});
    guard.Commit();
    return true;
}

} // namespace cadConfigJurosRules
