/*
 * Pins the exact lines, parameters and value field that BuildLookupSelectSql returns for a lookup
 * by typed text. The typed text picks the condition: empty text lists the rows that have a code,
 * digits alone are compared with the code, and other text is searched for in the description.
 * Typed text travels in Params, while table and column names become part of the statement itself,
 * so a malformed name has to raise rtl::Exception.
 */
#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

using namespace FuncoesU;

TEST(FuncoesBusca, StatementLines)
{
    // With no typed text and no status column the condition only asks for a code, so there is
    // nothing to bind.
    const TLookupSelect all =
        BuildLookupSelectSql(QString(), QStringLiteral("CAD_ESPECIE"), QStringLiteral("ESPECIE_CODIGO"),
                             QStringLiteral("ESPECIE_DESCRICAO"), QString(), QString(), QString(), QString());
    EXPECT_EQ(all.SQL,
              (QStringList{QStringLiteral("SELECT CAD_ESPECIE.ESPECIE_CODIGO AS CODIGO,CAD_ESPECIE.ESPECIE_DESCRICAO "
                                          "AS DESCRICAO FROM CAD_ESPECIE"),
                           QStringLiteral("WHERE CAD_ESPECIE.ESPECIE_CODIGO IS NOT NULL"),
                           QStringLiteral("ORDER BY CAD_ESPECIE.ESPECIE_DESCRICAO")}));
    EXPECT_TRUE(all.Params.isEmpty());
    EXPECT_TRUE(all.ValueField.isEmpty());

    // One letter is enough to make 12A a description search. The status column given here is
    // compared with 'ATIVO', the value column joins the select list and is named in ValueField,
    // and the extra condition becomes a line of its own before ORDER BY.
    const TLookupSelect byText =
        BuildLookupSelectSql(QStringLiteral("12A"), QStringLiteral("CAD_BAIRRO"), QStringLiteral("BAIRRO_CODIGO"),
                             QStringLiteral("BAIRRO_NOME"), QStringLiteral("BAIRRO_VLTAXA"), QStringLiteral("VALOR"),
                             QStringLiteral("BAIRRO_STATUS"), QStringLiteral("and CAD_BAIRRO.BAIRRO_VLTAXA > 0"));
    EXPECT_EQ(
        byText.SQL,
        (QStringList{QStringLiteral("SELECT CAD_BAIRRO.BAIRRO_CODIGO AS CODIGO,CAD_BAIRRO.BAIRRO_NOME AS DESCRICAO, "
                                    "CAD_BAIRRO.BAIRRO_VLTAXA FROM CAD_BAIRRO"),
                     QStringLiteral("WHERE CAD_BAIRRO.BAIRRO_STATUS='ATIVO'"),
                     QStringLiteral("and udf_CollateBr(CAD_BAIRRO.BAIRRO_NOME)"),
                     QStringLiteral("LIKE udf_CollateBr(:BUSCA)"), QStringLiteral(" and CAD_BAIRRO.BAIRRO_VLTAXA > 0"),
                     QStringLiteral("ORDER BY CAD_BAIRRO.BAIRRO_NOME")}));
    ASSERT_EQ(byText.Params.size(), 1);
    EXPECT_EQ(byText.Params[0].second, QVariant(QStringLiteral("%12A%")));
    EXPECT_EQ(byText.ValueField, QStringLiteral("BAIRRO_VLTAXA"));

    // ATIVO as the status argument selects a column named STATUS, unlike BAIRRO_STATUS above,
    // which is used as the column itself. With kind TEXTO, ValueField stays empty although RACA_X
    // is given.
    const TLookupSelect byCode =
        BuildLookupSelectSql(QStringLiteral("123"), QStringLiteral("CAD_RACA"), QStringLiteral("RACA_CODIGO"),
                             QStringLiteral("RACA_DESCRICAO"), QStringLiteral("RACA_X"), QStringLiteral("TEXTO"),
                             QStringLiteral("ATIVO"), QString());
    EXPECT_EQ(byCode.SQL[1], QStringLiteral("WHERE CAD_RACA.STATUS='ATIVO'"));
    EXPECT_EQ(byCode.SQL[2], QStringLiteral("and (CAD_RACA.RACA_CODIGO)"));
    EXPECT_EQ(byCode.SQL[3], QStringLiteral("= (:CODIGO)"));
    ASSERT_EQ(byCode.Params.size(), 1);
    EXPECT_EQ(byCode.Params[0].second.toLongLong(), 123);
    EXPECT_TRUE(byCode.ValueField.isEmpty());
}

TEST(FuncoesBusca, TypedTextNeverBecomesSql)
{
    for (const QString& typed :
         {QStringLiteral("D'AVILA"), QStringLiteral("X' OR '1'='1"), QStringLiteral("'); DROP TABLE CAD_BAIRRO; --")}) {
        const TLookupSelect s =
            BuildLookupSelectSql(typed, QStringLiteral("CAD_BAIRRO"), QStringLiteral("BAIRRO_CODIGO"),
                                 QStringLiteral("BAIRRO_NOME"), QString(), QString(), QString(), QString());
        // No status column is passed, so the statement has no quoted 'ATIVO' of its own and an
        // apostrophe in a line could only come from the typed text.
        for (const QString& line : s.SQL) EXPECT_FALSE(line.contains(QLatin1Char('\''))) << qPrintable(line);
        ASSERT_EQ(s.Params.size(), 1);
        // The text is bound as typed, with its apostrophes undoubled: D'AVILA becomes %D'AVILA%.
        EXPECT_EQ(s.Params[0].second.toString(), QLatin1Char('%') + typed + QLatin1Char('%'));
    }
    for (const QString& bad : {QStringLiteral("CAD_BAIRRO;DELETE"), QStringLiteral("A B"), QString()}) {
        EXPECT_THROW(BuildLookupSelectSql(QString(), bad, QStringLiteral("C"), QStringLiteral("D"), QString(),
                                          QString(), QString(), QString()),
                     rtl::Exception);
        // An empty status column is legal, as the first test shows, so the empty entry is swapped
        // for 1=1, which is no column name and has to raise.
        EXPECT_THROW(BuildLookupSelectSql(QString(), QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("D"),
                                          QString(), QString(), bad.isEmpty() ? QStringLiteral("1=1") : bad, QString()),
                     rtl::Exception);
    }
}
