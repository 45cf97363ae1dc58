// One December of an inn that also sells at the counter and repairs appliances: the two sales
// reports ("Resumo de Vendas" and "Compras / Vendas") against sums of the rows written here, so
// that the reports agree with each other and with the database.

#include "consoles/reports/ResumoVendasModelos.h"
#include "consoles/reports/ResumoVendasSql.h"
#include "consoles/reports/VendaGrupoRules.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Currency.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

// Money as the screens write it, so that a failure reads as figures.
std::string M(rtl::Currency c) { return rtl::CurrToStr(c).toStdString(); }

QDateTime Dez(int day, int hour = 10) { return QDateTime(QDate(2026, 12, day), QTime(hour, 0)); }

class MonthFigures : public ::testing::Test {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (50, 'ANA', 'ATIVO')");
        for (int e : {1, 2})
            Exec("UPDATE OR INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA) VALUES (?, ?) MATCHING (ECF_CODIGO)",
                 {e, QString::number(e)});
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (1, 'HOSPEDE')");
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'MERCEARIA')");
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (2, 'BEBIDAS')");
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (3, 'HOSPEDAGEM')");
        Product(1, "ARROZ", 1, "MERCADORIA PARA REVENDA", 2);
        Product(2, "CERVEJA", 2, "MERCADORIA PARA REVENDA", 4);
        Product(3, "APTO 101", 3, "APARTAMENTO", 0);
        Product(4, "MAO DE OBRA", 3, "SERVIÇOS", 0);

        // Counter sale, with a cancelled line.
        Sale(2001, 1, Dez(3), "N", "VENDA");
        Line(2001, 1, 1, 2, 20, 2, Dez(3));
        Line(2001, 2, 1, 1, 10, 2, Dez(3), "QTDECANCELADA", 1);
        // Back-office sale, at the station's register.
        Sale(2002, 2, Dez(5), "N", "VENDA");
        Line(2002, 1, 2, 3, 24, 4, Dez(5));
        // Open stays: as the check-in writes it, and one whose quote mark was left at 'N' by hand.
        Sale(2003, 2, Dez(20), "S", "ORÇAMENTO");
        Line(2003, 1, 3, 1, 150, 0, Dez(20));
        Line(2003, 2, 2, 1, 8, 4, Dez(21));
        Sale(2004, 2, Dez(22), "N", "ORÇAMENTO");
        Line(2004, 1, 3, 1, 150, 0, Dez(22));
        // Closed stay: two nights and a consumption carrying the product's cost.
        Sale(2005, 2, Dez(10), "N", "VENDA");
        Line(2005, 1, 3, 2, 300, 0, Dez(8));
        Line(2005, 2, 2, 2, 16, 4, Dez(9));
        // Service order exported to a sale: labour and a part.
        Sale(2006, 2, Dez(12), "N", "VENDA");
        Line(2006, 1, 4, 1, 80, 0, Dez(12), "TIPOVENDAITEM", "SERVIÇO");
        Line(2006, 2, 1, 1, 10, 2, Dez(12));
        // Cancelled sale.
        Sale(2007, 1, Dez(15), "N", "VENDA", "EXCLUIDO", "S");
        Line(2007, 1, 1, 5, 50, 2, Dez(15));
        // The months around it.
        Sale(2008, 1, QDateTime(QDate(2026, 11, 30), QTime(23, 0)), "N", "VENDA");
        Line(2008, 1, 1, 1, 10, 2, QDateTime(QDate(2026, 11, 30), QTime(23, 0)));
        Sale(2009, 1, QDateTime(QDate(2027, 1, 1), QTime(0, 0)), "N", "VENDA");
        Line(2009, 1, 1, 1, 10, 2, QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
    }
    void TearDown() override { t_.reset(); }

    TDatabase& db() { return *t_->Database(); }
    void Exec(const QString& sql, const QVariantList& p = {}) { db().ExecSQL(sql, p); }

    void Product(int code, const QString& name, int group, const QString& kind, double cost)
    {
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, PROD_TIPOITEM, CODIGO_GRUPO, CUSTO) VALUES "
             "(?, ?, 'ATIVO', ?, ?, ?)",
             {code, name, kind, group, cost});
    }
    void Sale(int nota, int ecf, const QDateTime& when, const QString& open, const QString& status,
              const QString& column = {}, const QVariant& value = {})
    {
        Exec("INSERT INTO VENDA (NOTA_FISCAL, ECF_CODIGO, USUARIO_CODIGO, COD_CLIENTE, DT_VENDA, ENTRADA_SAIDA, "
             "BO_ORCAMENTO, STATUS_NOTA, STATUS) VALUES (?, ?, 50, 1, ?, 'SAÍDA', ?, ?, 'NORMAL')",
             {nota, ecf, when, open, status});
        if (!column.isEmpty()) Exec("UPDATE VENDA SET " + column + " = ? WHERE NOTA_FISCAL = ?", {value, nota});
    }
    void Line(int nota, int line, int product, double qty, double sold, double cost, const QDateTime& start,
              const QString& column = {}, const QVariant& value = {})
    {
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_VENDIDO, "
             "VL_CUSTO, TIPOVENDAITEM, INICIO) VALUES (?, ?, ?, 'ITEM', ?, ?, ?, ?, 'PRODUTO', ?)",
             {nota, line, product, qty, sold / qty, sold, cost, start});
        if (!column.isEmpty())
            Exec("UPDATE VENDAITEM SET " + column + " = ? WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?",
                 {value, nota, line});
    }

    // The month's sales as the test counts them: closed exits of December, not deleted, and their
    // lines not cancelled.
    std::pair<rtl::Currency, rtl::Currency> SqlSums()
    {
        TQuery q(&db());
        q.SQL.SetText(
            "SELECT SUM(I.VL_VENDIDO), SUM(I.VL_VENDIDO - I.QTDE * I.VL_CUSTO) FROM VENDA V JOIN VENDAITEM I ON "
            "I.NOTA_FISCAL = V.NOTA_FISCAL WHERE V.DT_VENDA >= '2026-12-01' AND V.DT_VENDA < '2027-01-01' AND "
            "V.EXCLUIDO IS NULL AND V.BO_ORCAMENTO = 'N' AND V.STATUS_NOTA = 'VENDA' AND I.QTDECANCELADA IS NULL");
        q.Open();
        return {rtl::Currency(q.Fields(0)->AsFloat()), rtl::Currency(q.Fields(1)->AsFloat())};
    }

    std::unique_ptr<TestDatabase> t_;
};

TEST_F(MonthFigures, BothReportsAgreeWithTheRowsOfDecember)
{
    const auto [vendido, lucro] = SqlSums();
    // 20 + 24 + 300 + 16 + 80 + 10, less the costs 4 + 12 + 8 + 2.
    ASSERT_EQ(M(vendido), M(rtl::Currency(450.0))) << "the fixture's own figure";
    ASSERT_EQ(M(lucro), M(rtl::Currency(424.0)));

    // "Resumo de Vendas" by sales, for every grouping that sums the lines.
    for (int agrupar :
         {ResumoVendasSql::agCaixa, ResumoVendasSql::agDia, ResumoVendasSql::agGrupo, ResumoVendasSql::agProduto}) {
        ResumoVendasSql::TOpcoes o;
        o.Inicio = QDate(2026, 12, 1);
        o.Fim = QDate(2026, 12, 31);
        o.Agrupar = agrupar;
        TQuery q(&db());
        ResumoVendasModelos::Prepara(q, ResumoVendasSql::Graficos(o));
        q.Open();
        const ResumoVendasModelos::TGrafico g = ResumoVendasModelos::MontaGrafico(o, q);
        EXPECT_EQ(M(g.Total), M(vendido)) << "grouping " << agrupar;
        EXPECT_EQ(M(g.Lucro), M(lucro)) << "grouping " << agrupar;
    }

    // "Compras / Vendas" of the sales by group, whole days, at an inn.
    VendaGrupoRules::TOpcoes o;
    o.Movimento = VendaGrupoRules::TMovimento::Venda;
    o.Agrupamento = VendaGrupoRules::TAgrupamento::PorGrupo;
    o.Data1 = QDate(2026, 12, 1);
    o.Data2 = QDate(2026, 12, 31);
    o.Hora1 = o.Hora2 = "00:00";
    o.Ramo = "HOTEL";
    const VendaGrupoRules::TConsulta c = VendaGrupoRules::Monta(o);
    TQuery q(&db());
    for (const QString& l : c.Linhas) q.SQL.Add(l);
    for (const auto& [n, v] : c.Parametros) q.ParamByName(n).SetValue(v);
    q.Open();
    rtl::Currency total, custo;
    std::set<int> notas;
    for (; !q.Eof(); q.Next()) {
        total += rtl::Currency(q.FieldByName("VL_VENDIDO")->AsFloat());
        custo += rtl::Currency(q.FieldByName("QTDE")->AsFloat() * q.FieldByName("VL_CUSTO")->AsFloat());
        notas.insert(q.FieldByName("NOTA_FISCAL")->AsInteger());
    }
    EXPECT_EQ(notas, (std::set<int>{2001, 2002, 2005, 2006})) << "no open stay, no cancelled sale";
    EXPECT_EQ(M(total), M(vendido));
    EXPECT_EQ(M(total - custo), M(lucro));
}

} // namespace
