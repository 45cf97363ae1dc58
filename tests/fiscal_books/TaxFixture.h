#pragma once
// Two companies and the products of a shop whose NCMs the tax classification works on: two with
// an NCM the public table lacks, "00000000" ones of a resale and of an own-use kind, a water under
// tax substitution configured for the second company only, milk configured for the first, a kit
// and an inactive product; helpers for settings rows and for workbooks made and read by openpyxl.

#include "core/DadosU.h"
#include "db/Seed.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Shell.h"
#include "tests/support/Station.h"

#include <QProcess>
#include <QUrl>

namespace taxtest {

inline std::string Str(const QString& s) { return s.toStdString(); }

const QString kResale = QStringLiteral("MERCADORIA PARA REVENDA");
const QString kFinished = QStringLiteral("PRODUTO ACABADO");
const QString kOwnUse = QStringLiteral("MATERIAL PARA USO E CONSUMO");

// Runs a script of Debian's python3 (with openpyxl) on its arguments; its output, or empty when it
// failed.
inline QString Python(const QString& script, const QStringList& args = {})
{
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    py.waitForFinished(60000);
    if (py.exitCode() != 0) ADD_FAILURE() << py.readAllStandardError().toStdString();
    return py.exitCode() == 0 ? QString::fromUtf8(py.readAllStandardOutput()) : QString();
}

class TaxTest : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        // The NCM table and its headings as a fresh installation gets them.
        dbseed::SeedPublicTables(Db());
        st.Open();
        dadosF->CompanyCode = 1;
        st.Exec("UPDATE OR INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, CNPJ, CRT) VALUES "
                "(1, 'MERCADO CENTRAL LTDA', '12.345.678/0001-95', '3') MATCHING (COD_EMPRESA)");
        st.Exec("UPDATE OR INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, CNPJ, CRT) VALUES "
                "(2, 'MERCADO FILIAL ME', '98.765.432/0001-10', '1') MATCHING (COD_EMPRESA)");
        st.Exec("UPDATE CAD_NCM SET NCM_SBST = 1 WHERE NCM_CODIGO = '22021000'");
        win::SetDesktopOpener([this](const QUrl& url, int) {
            opened << url.toLocalFile();
            return true;
        });
    }
    void TearDown() override
    {
        win::SetDesktopOpener({});
        vcltest::TScreenTest::TearDown();
    }
    TDatabase& Db() { return *st.db->Database(); }
    QVariant Value(const QString& sql, const QVariantList& p = {}) { return st.Value(sql, p); }
    void Product(int code, const QString& name, const QString& ncm, const QString& kind, double cost = 1,
                 double price = 2, const QString& status = QStringLiteral("ATIVO"))
    {
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, NCM, PROD_TIPOITEM, CUSTO, VL_VENDA, STATUS) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {code, QString::number(code), name, ncm, kind, cost, price, status});
    }
    void Settings(int company, const QString& ncm, QVariant cstPis = 1, QVariant cstCofins = 1, double pis = 0.65,
                  double cofins = 3)
    {
        st.Exec("INSERT INTO CAD_PISCOFINS (COD_EMPRESA, NCM_CODIGO, PISCOFINS_CSTPIS, PISCOFINS_CSTCOFINS, "
                "PISCOFINS_ALIQUOTAPIS, PISCOFINS_ALIQUOTACOFINS) VALUES (?, ?, ?, ?, ?, ?)",
                {company, ncm, cstPis, cstCofins, pis, cofins});
    }
    // The shop every test starts from.
    void Shop()
    {
        Product(1, "CERVEJA ARTESANAL A", "99999999", kResale);
        Product(2, "CERVEJA ARTESANAL B", "99999999", kResale);
        Product(3, "BALA DE GOMA", "00000000", kResale);
        Product(4, "SACOLA PLASTICA", "00000000", kOwnUse);
        Product(5, "AGUA COM GAS", "22021000", kResale, 1, 2.5);
        Product(6, "LEITE UHT INTEGRAL", "04011010", kFinished, 0, 4.5);
        Product(7, "LEITE UHT DESNATADO", "04011010", kResale, 2, 3);
        Product(8, "CESTA DE NATAL", "17049020", QStringLiteral("KIT"));
        Product(9, "CERVEJA ANTIGA", "88888888", kResale, 1, 2, QStringLiteral("INATIVO"));
        Settings(2, "22021000");
        Settings(2, "99999999");
        Settings(1, "04011010", 1, 1, 0.65, 3);
    }
    // The rows of CAD_PISCOFINS as "company/ncm/cstpis/cstcofins/pis/cofins/icms in/icms out/bc in/aliq in",
    // NULL as "-".
    QString Rows()
    {
        QStringList out;
        TQuery q(&Db());
        q.SQL.Add(QStringLiteral(
            "SELECT COD_EMPRESA, NCM_CODIGO, PISCOFINS_CSTPIS, PISCOFINS_CSTCOFINS, PISCOFINS_ALIQUOTAPIS, "
            "PISCOFINS_ALIQUOTACOFINS, PISCOFINS_CSTICMS_ENTRADA, PISCOFINS_CSTICMS_SAIDA, PISCOFINS_BCICMS_DENTRO, "
            "PISCOFINS_ALIQUFDENTRO FROM CAD_PISCOFINS ORDER BY COD_EMPRESA, NCM_CODIGO"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList cells;
            for (int i = 0; i < q.FieldCount(); ++i)
                cells << (q.Fields(i)->IsNull() ? QStringLiteral("-") : q.Fields(i)->AsString());
            out << cells.join(QLatin1Char('/'));
        }
        return out.join(QLatin1Char('\n'));
    }

    TStation st;
    QStringList opened;
};

} // namespace taxtest
