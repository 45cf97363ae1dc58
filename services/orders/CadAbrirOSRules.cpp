/*
 * Holds the parts of opening a service order that need no screen: default remarks, text clean-up,
 * the choice of customer and the insert. The text and customer functions work on their arguments
 * alone, while the remarks and the order go through the database passed in. Store expects values
 * already checked by its caller and turns blanks into nulls.
 */
#include "services/orders/CadAbrirOSRules.h"

#include "platform/data/DBTables.h"
#include "services/orders/OSRules.h"

namespace CadAbrirOSRules {

QStringList BuiltInRemarks()
{
    return {QStringLiteral("- O PRAZO PARA RETIRAR É DE 90 DIAS"), QStringLiteral("- GARANTIA SOMENTE COM O RECIBO"),
            QStringLiteral("- ENTREGA SOMENTE COM ESTA ORDEM DE SERVIÇO (O.S.)"),
            QStringLiteral("- REAJUSTE DE 10% A CADA 30 DIAS VENCIDOS (TAXA DE CONSERVAÇÃO)")};
}

QString DefaultRemarks(TDatabase& db)
{
    // With several rows the lowest codigo wins.
    const QString stored =
        db.QueryValue(QStringLiteral("select first 1 observacoes from config_os order by codigo")).toString();
    const QString word = stored.trimmed();
    // The word is matched trimmed but case-sensitive, so " PADRÃO " selects the built-in lines and
    // "padrão" is returned as ordinary text.
    if (word == QStringLiteral("PADRÃO") || word == QLatin1String("PADRAO"))
        return BuiltInRemarks().join(QLatin1Char('\n'));
    return stored;
}

void StoreDefaultRemarks(TDatabase& db, const QString& remarks)
{
    TTransactionGuard guard(&db, QStringLiteral("ObservacaoPadrao"));
    // A value that is not valid means the table has no row. The update has no condition, so
    // DefaultRemarks finds the new text whichever row comes first.
    if (db.QueryValue(QStringLiteral("select first 1 codigo from config_os")).isValid())
        db.ExecSQL(QStringLiteral("update config_os set observacoes=?"), {remarks});
    else db.ExecSQL(QStringLiteral("insert into config_os (codigo, observacoes) values (1, ?)"), {remarks});
    guard.Commit();
}

QChar Capital(QChar c)
{
    static const QString lower = QStringLiteral("áéíóúâêîôõûãç");
    static const QString upper = QStringLiteral("ÁÉÍÓÚÂÊÎÔÕÛÃÇ");
    // The two strings are paired by position, so a letter must be added to both at the same index:
    // "ã" is at 11, and so is "Ã".
    const qsizetype i = lower.indexOf(c);
    if (i >= 0) return upper.at(i);
    return c.toUpper();
}

QString Capitals(const QString& text)
{
    QString out = text;
    for (QChar& c : out) c = Capital(c);
    return out;
}

// A trailing break counts as a further line: "a" is 1, "a" plus a break is 2.
int LineCount(const QString& text) { return text.isEmpty() ? 0 : int(text.count(QLatin1Char('\n'))) + 1; }

QString CutToFiveLines(const QString& text)
{
    // If the sixth line is "abc", one pass removes it and the trim drops the break before it,
    // leaving five lines.
    QString t = text.trimmed();
    while (LineCount(t) > 5) t = t.left(t.size() - 3).trimmed();
    return t;
}

int CustomerToStore(int chosen, const QVariant& defaultConsumer)
{
    // Zero and negative codes mean no choice: -1 with a default of 12 gives 12, and with a null
    // default 0.
    if (chosen > 0) return chosen;
    const int consumer = defaultConsumer.isNull() ? 0 : defaultConsumer.toInt();
    return consumer > 0 ? consumer : 0;
}

QString CustomerMissingMessage() { return QStringLiteral("Favor escolher um cliente!"); }

int Store(TDatabase& db, const TNewOrder& o, QString* message)
{
    // Blanks become nulls that keep their column type, and so do codes of zero or less.
    auto text = [](const QString& s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); };
    auto code = [](int c) { return c > 0 ? QVariant(c) : QVariant(QMetaType(QMetaType::Int)); };
    const bool fleet = o.Fleet > 0;
    return OSRules::StoreUnderFreeNumber(
        db, o.Number,
        [&](int number) {
            db.ExecSQL(
                QStringLiteral("insert into os (nr_os, dt_entrada, cod_cliente, cod_funcionario, cod_departamento, "
                               "aparelho, marca, modelo, nr_serie, os_ano_chassis, nr_patrimonio, kilometragem, "
                               "acessorios, defeito_informado, observacoes, frota_codigo, total) "
                               "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                {number, rtl::DateTimeToQDateTime(o.Entrada), code(o.Customer), code(o.Employee), o.Department,
                 fleet ? text({}) : text(o.Aparelho), fleet ? text({}) : text(o.Marca),
                 fleet ? text({}) : text(o.Modelo), fleet ? text({}) : text(o.NrSerie),
                 fleet ? text({}) : text(o.AnoChassis), text(o.NrPatrimonio),
                 o.Kilometragem.isValid() ? o.Kilometragem : QVariant(QMetaType(QMetaType::Int)), text(o.Acessorios),
                 text(o.Defeito), text(o.Observacoes), code(o.Fleet)});
        },
        message);
}

} // namespace CadAbrirOSRules
