// Receipt numbers on a real database: the two series per company, the settlement receipt, the
// same-receipt checks, the undo, one transaction for everything and two stations at once.

#include "FinanceStation.h"
#include "finance/receivables/ReciboRules.h"
#include "platform/data/LockRetry.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace recibo_rules {

namespace R = ReciboRules;
using R::TSerie;
using rtl::Currency;

const rtl::TDateTime kAgora = rtl::EncodeDate(2024, 3, 15) + 10.5 / 24;

class Recibo : public ::testing::Test {
protected:
    TFinanceStation st;

    // An instalment; `extra`/`values`: further columns.
    void Parcela(int code, const QString& extra = {}, const QString& values = {})
    {
        st.Exec(QStringLiteral("INSERT INTO RECEBER (REC_CODIGO, PARCELA, VL_PARCELA, BO_RECEBIDA, DT_VENCIMENTO%1) "
                               "VALUES (?, 1, 100, 'N', '2024-03-10'%2)")
                    .arg(extra, values),
                {code});
    }
    QString Row(int code, const QString& cols = "RECIBO, EMPRESA_RECIBO, RECIBO_FISCAL, EMPRESA_RECIBO_FISCAL")
    {
        TQuery q(&st.Db());
        q.SQL.SetText("SELECT " + cols + " FROM RECEBER WHERE REC_CODIGO = " + QString::number(code));
        q.Open();
        QStringList s;
        for (int i = 0; i < q.FieldCount(); ++i) s << (q.Fields(i)->IsNull() ? "-" : q.Fields(i)->AsString());
        return s.join(' ');
    }
    R::TNumerado Number(TDatabase& db, TSerie serie, int empresa, const QList<R::TVista>& rows,
                        std::optional<Currency> fiscal = {}, std::function<void(int)> antes = {})
    {
        R::TNumerar n;
        n.Serie = serie;
        n.Empresa = empresa;
        n.Agora = kAgora;
        n.Linhas = rows;
        n.VlFiscal = fiscal;
        n.Antes = std::move(antes);
        return R::Number(db, n);
    }
    R::TNumerado Number(TSerie serie, int empresa, const QList<int>& codes, std::optional<Currency> fiscal = {})
    {
        QList<R::TVista> rows;
        for (int c : codes) rows.append({c, 0, 0});
        return Number(st.Db(), serie, empresa, rows, fiscal);
    }
    static QString Refusal(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

// Each company's two series start at 1 and do not move each other; an existing number of the
// receipt is kept and takes nothing; excluded rows count; a number without company is none.
TEST_F(Recibo, TheSeriesRunPerCompany)
{
    for (int c = 1; c <= 8; ++c) Parcela(c);
    EXPECT_EQ(Number(TSerie::Normal, 1, {1}).Numero, 1);
    EXPECT_EQ(Number(TSerie::Fiscal, 1, {1}).Numero, 1);
    EXPECT_EQ(Number(TSerie::Normal, 2, {2}).Numero, 1);
    EXPECT_EQ(Number(TSerie::Normal, 1, {3}).Numero, 2);
    EXPECT_EQ(Number(TSerie::Fiscal, 2, {3}).Numero, 1);
    EXPECT_EQ(Row(1), "1 1 1 1");
    EXPECT_EQ(Row(2), "1 2 - -");
    EXPECT_EQ(Row(3), "2 1 1 2");

    // An excluded row keeps its number taken.
    st.Exec("UPDATE RECEBER SET USUARIO_EXCLUIU = 5 WHERE REC_CODIGO = 3");
    EXPECT_EQ(R::NextNumber(st.Db(), 1, TSerie::Normal), 3);

    // A number without its company counts as none: the row gets a new number and company.
    st.Exec("UPDATE RECEBER SET RECIBO = 77 WHERE REC_CODIGO = 4");
    const R::TNumerado n = Number(TSerie::Normal, 1, {4});
    EXPECT_EQ(n.Numero, 3);
    EXPECT_TRUE(n.Novo);
    EXPECT_EQ(Row(4), "3 1 - -");

    // A reprint of a numbered row writes nothing and takes no number.
    const R::TNumerado again = Number(st.Db(), TSerie::Normal, 1, {{4, 3, 1}});
    EXPECT_EQ(again.Numero, 3);
    EXPECT_FALSE(again.Novo);
    EXPECT_TRUE(again.Numeradas.isEmpty());
    EXPECT_EQ(R::NextNumber(st.Db(), 1, TSerie::Normal), 4);
}

// Three unnumbered rows get one number and one DT_COBRANCA, an earlier DT_COBRANCA stays; rows
// without a key above 0 are skipped.
TEST_F(Recibo, OneNumberPerReceiptAndTheCollectionDate)
{
    Parcela(1);
    Parcela(2);
    Parcela(3, ", DT_COBRANCA", ", '2024-01-02 08:00:00'");
    const R::TNumerado n = Number(TSerie::Normal, 1, {1, 2, 3, 0});
    EXPECT_EQ(n.Numero, 1);
    EXPECT_EQ(n.Numeradas, (QList<int>{1, 2, 3}));
    EXPECT_EQ(st.Value("SELECT COUNT(DISTINCT RECIBO) FROM RECEBER").toInt(), 1);
    EXPECT_EQ(Row(1, "DT_COBRANCA"), Row(2, "DT_COBRANCA"));
    EXPECT_TRUE(Row(1, "DT_COBRANCA").contains("10:30")) << Row(1, "DT_COBRANCA").toStdString();
    EXPECT_TRUE(Row(3, "DT_COBRANCA").contains("02/01/2024")) << Row(3, "DT_COBRANCA").toStdString();
}

// The declared fiscal value over three rows writes a third on each; a cancelled or empty value
// leaves VL_FISCAL empty; the normal undo leaves the fiscal receipt and the other way round.
TEST_F(Recibo, FiscalValueAndUndoOfEachSeries)
{
    for (int c = 1; c <= 3; ++c) Parcela(c);
    Number(TSerie::Normal, 1, {1, 2, 3});
    EXPECT_EQ(Number(TSerie::Fiscal, 1, {1, 2, 3}, Currency(300)).Numero, 1);
    for (int c = 1; c <= 3; ++c)
        EXPECT_DOUBLE_EQ(st.Value("SELECT VL_FISCAL FROM RECEBER WHERE REC_CODIGO = ?", {c}).toDouble(), 100);

    const QString cobranca = Row(1, "DT_COBRANCA");
    EXPECT_EQ(R::Undo(st.Db(), TSerie::Normal, {1, 2, 3}), 3);
    EXPECT_EQ(Row(1, "RECIBO, EMPRESA_RECIBO, RECIBO_FISCAL, EMPRESA_RECIBO_FISCAL, VL_FISCAL"), "- - 1 1 100");
    EXPECT_EQ(Row(1, "DT_COBRANCA"), cobranca);
    Number(TSerie::Normal, 1, {1, 2, 3});
    EXPECT_EQ(R::Undo(st.Db(), TSerie::Fiscal, {1, 2, 3}), 3);
    EXPECT_EQ(Row(2, "RECIBO, EMPRESA_RECIBO, RECIBO_FISCAL, EMPRESA_RECIBO_FISCAL, VL_FISCAL"), "1 1 - - -");

    // Cancelled value dialog: the number, no value.
    Number(TSerie::Fiscal, 1, {1, 2, 3});
    EXPECT_EQ(Row(3, "RECIBO_FISCAL, VL_FISCAL"), "1 -");

    // 100,00 over three rows: cut to cents, the last row carries the rest.
    EXPECT_EQ(R::Undo(st.Db(), TSerie::Fiscal, {1, 2, 3}), 3);
    Number(TSerie::Fiscal, 1, {1, 2, 3}, Currency(100));
    EXPECT_EQ(st.Value("SELECT LIST(CAST(VL_FISCAL AS NUMERIC(15, 2)), ' ') FROM (SELECT VL_FISCAL FROM RECEBER ORDER "
                       "BY REC_CODIGO)")
                  .toString(),
              "33.33 33.33 33.34");
}

// The checks that keep a receipt whole: a mixed selection, a completeness count, a partial undo.
TEST_F(Recibo, AReceiptIsTakenWhole)
{
    EXPECT_EQ(R::SameReceiptCheck(12, {12, 12}), QString());
    EXPECT_EQ(R::SameReceiptCheck(12, {0, 12, 13}), "Favor selecionar todas parcelas do recibo 12!");
    EXPECT_EQ(R::SameReceiptCheck(12, {13, 12}), "Favor selecionar todas parcelas do recibo 13!");
    EXPECT_EQ(R::SameReceiptCheck(0, {13, 0}), QString());

    for (int c = 1; c <= 4; ++c) Parcela(c);
    Number(TSerie::Normal, 1, {1, 2, 3});
    EXPECT_EQ(R::ReceiptCount(st.Db(), 2), 3);
    EXPECT_EQ(R::ReceiptCount(st.Db(), 4), 0);
    st.Exec("UPDATE RECEBER SET USUARIO_EXCLUIU = 5 WHERE REC_CODIGO = 3");
    EXPECT_EQ(R::ReceiptCount(st.Db(), 1), 2);
    st.Exec("UPDATE RECEBER SET USUARIO_EXCLUIU = NULL");
    // The fiscal number decides the count when there is one.
    Number(TSerie::Fiscal, 1, {1});
    EXPECT_EQ(R::ReceiptCount(st.Db(), 1), 1);

    // A partial undo is refused and writes nothing.
    EXPECT_EQ(Refusal([&] { R::Undo(st.Db(), TSerie::Normal, {1, 2}); }), R::kMesmoRecibo);
    EXPECT_EQ(Row(1), "1 1 1 1");
    EXPECT_EQ(Row(2), "1 1 - -");
    // Rows without a number of the series are left alone in an undo.
    EXPECT_EQ(R::Undo(st.Db(), TSerie::Fiscal, {1, 4}), 1);
}

// A fault at the third row leaves no row numbered and no number taken.
TEST_F(Recibo, AFaultLeavesNothingNumbered)
{
    for (int c = 1; c <= 3; ++c) Parcela(c);
    st.Db().ExecDirect("CREATE EXCEPTION E_RECIBO_TESTE 'falha forçada'");
    st.Db().ExecDirect("CREATE TRIGGER T_RECIBO_TESTE FOR RECEBER BEFORE UPDATE AS BEGIN "
                       "IF (NEW.REC_CODIGO = 3 AND NEW.RECIBO IS NOT NULL) THEN EXCEPTION E_RECIBO_TESTE; END");
    EXPECT_NE(Refusal([&] { Number(TSerie::Normal, 1, {1, 2, 3}); }), QString());
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE RECIBO IS NOT NULL OR DT_COBRANCA IS NOT NULL").toInt(), 0);
    EXPECT_EQ(R::NextNumber(st.Db(), 1, TSerie::Normal), 1);
}

// The settlement receipt continues its company's series; an instalment that carried receipt 12
// numbers every row settled with it 12 and takes no new number; DT_COBRANCA is overwritten.
TEST_F(Recibo, TheSettlementReceipt)
{
    Parcela(1, ", RECIBO, EMPRESA_RECIBO", ", 40, 2"); // another company's series
    Parcela(2, ", RECIBO, EMPRESA_RECIBO", ", 4, 1");
    for (int c = 3; c <= 5; ++c) Parcela(c, ", RECTO_CODIGO, DT_COBRANCA", ", 7, '2024-01-01'");
    st.Exec("UPDATE RECEBER SET BO_RECEBIDA = 'S' WHERE REC_CODIGO IN (3, 4)"); // 5 left open by the settlement
    const rtl::TDateTime when = rtl::EncodeDate(2024, 3, 20) + (14 * 60 + 5) / 1440.0;
    const R::TNumerado n = R::NumberSettlement(st.Db(), 7, 1, {}, when);
    EXPECT_EQ(n.Numero, 5);
    EXPECT_EQ(n.Numeradas, (QList<int>{3, 4}));
    EXPECT_EQ(Row(4, "RECIBO, EMPRESA_RECIBO"), "5 1");
    EXPECT_TRUE(Row(4, "DT_COBRANCA").contains("20/03/2024 14:05")) << Row(4, "DT_COBRANCA").toStdString();
    EXPECT_EQ(Row(5, "RECIBO"), "-");

    for (int c = 6; c <= 7; ++c) Parcela(c, ", RECTO_CODIGO", ", 8");
    st.Exec("UPDATE RECEBER SET BO_RECEBIDA = 'S' WHERE RECTO_CODIGO = 8");
    const R::TNumerado kept = R::NumberSettlement(st.Db(), 8, 1, {12, 2}, when);
    EXPECT_EQ(kept.Numero, 12);
    EXPECT_FALSE(kept.Novo);
    EXPECT_EQ(Row(7, "RECIBO, EMPRESA_RECIBO"), "12 2");
    EXPECT_EQ(R::NextNumber(st.Db(), 1, TSerie::Normal), 6);
}

// Two stations: different instalments at once get two numbers; the same instalments at once are
// numbered by one, the other stops with the same-receipt message.
TEST_F(Recibo, TwoStations)
{
    for (int c = 1; c <= 3; ++c) Parcela(c);
    TDatabase a, b;
    a.Params = st.db->Params();
    b.Params = st.db->Params();
    a.Params << "LOCK TIMEOUT=2";
    b.Params << "LOCK TIMEOUT=2";
    a.Open();
    b.Open();

    int numeroB = 0;
    QString erroB;
    std::thread other;
    const R::TNumerado na = Number(a, TSerie::Normal, 1, {{1, 0, 0}}, {}, [&](int) {
        other = std::thread([&] {
            try {
                numeroB = Number(b, TSerie::Normal, 1, {{2, 0, 0}}).Numero;
            } catch (const std::exception& e) {
                erroB = QString::fromUtf8(e.what());
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    });
    other.join();
    EXPECT_EQ(erroB, QString());
    EXPECT_EQ(na.Numero, 1);
    EXPECT_EQ(numeroB, 2);

    // The same instalment: b waits for a, finds it numbered and stops, writing nothing.
    const R::TNumerado sa = Number(a, TSerie::Normal, 1, {{3, 0, 0}}, {}, [&](int) {
        other = std::thread([&] { erroB = Refusal([&] { Number(b, TSerie::Normal, 1, {{3, 0, 0}}); }); });
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    });
    other.join();
    EXPECT_EQ(sa.Numero, 3);
    EXPECT_EQ(erroB, R::kMesmoRecibo);
    EXPECT_EQ(st.Value("SELECT COUNT(DISTINCT RECIBO) FROM RECEBER").toInt(), 3);
}

// The receipt list's missing numbers.
TEST(ReciboLista, MissingNumbers)
{
    using L = QList<std::optional<int>>;
    EXPECT_EQ(R::MissingNumbers(L{3, 4, 7, 9}), (QList<int>{5, 6, 8}));
    EXPECT_EQ(R::MissingNumbers(L{5}), QList<int>());
    EXPECT_EQ(R::MissingNumbers(L{3, std::nullopt, 6}), (QList<int>{4, 5}));
    EXPECT_EQ(R::MissingNumbers(L{}), QList<int>());
}

} // namespace recibo_rules
