#pragma once
// A real test database per test, with helpers for the rows stays and rentals stand on.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "services/stays/ControleOSRules.h"
#include "tests/support/PasswordUsers.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// A report exported to PDF as pdftotext reads it with its layout; checks that it exported and,
// when `pages` is given, that it has that many pages (empty when it did not export).
template <class TReport> QString ReportPdfText(TReport& report, int pages = -1)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("relatorio.pdf");
    const bool exported = report.ExportToPDF(pdf);
    EXPECT_TRUE(exported) << report.ErrorText().toStdString();
    if (!exported) return {};
    if (pages >= 0) { EXPECT_EQ(report.PageCount(), pages); }
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

class StaysTest : public vcltest::TScreenTest {
protected:
    void SetUp() override { t_ = TestDatabase::Create(); }
    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& params = {}) { return db().ExecSQL(sql, params); }
    QVariant Value(const QString& sql, const QVariantList& params = {}) { return db().QueryValue(sql, params); }
    // Every row of a query, its cells joined by " | " (null cells empty).
    QStringList Rows(const QString& sql)
    {
        TQuery q(&db());
        q.SQL.SetText(sql);
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) {
            QStringList cells;
            for (int i = 0; i < q.FieldCount(); ++i)
                cells << (q.Fields(i)->IsNull() ? QString() : q.Fields(i)->AsString());
            out << cells.join(" | ");
        }
        return out;
    }
    void AddCustomer(int code, const QString& name, const QString& document = QString())
    {
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, CLI_STATUS) VALUES (?, ?, ?, 'ATIVO')",
             {code, name, document});
    }
    void AddEmployee(int code, const QString& name)
    {
        Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS) VALUES (?, ?, 'ATIVO')",
             {code, name});
    }
    // A unit that is let: a product with its unit number.
    void AddUnit(int product, int number, const QString& kind = "LOCAÇÃO", const QString& occupied = "N")
    {
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_APTO, PROD_TIPOITEM, PROD_APTO_OCUPADO, STATUS) "
             "VALUES (?, ?, ?, ?, ?, 'ATIVO')",
             {product, QString("UNIDADE %1").arg(number), number, kind, occupied});
    }
    void AddSale(int sale, const QString& status, const QVariant& excluded = QVariant(), int customer = 1)
    {
        Exec("INSERT INTO VENDA (NOTA_FISCAL, NR_ORCAMENTO, STATUS_NOTA, BO_ORCAMENTO, EXCLUIDO, COD_CLIENTE) VALUES "
             "(?, ?, ?, ?, ?, ?)",
             {sale, sale, status, status == "VENDA" ? "N" : "S",
              excluded.isValid() ? excluded : QVariant(QMetaType(QMetaType::QString)), customer});
    }
    // The database refusing an update of `table` where `condition` holds of the row (its exception
    // and trigger named after `name`), for the saves that must be undone as a whole.
    void FaultOnUpdate(const QString& name, const QString& table, const QString& condition)
    {
        Exec("CREATE EXCEPTION E_" + name + " 'forced'");
        Exec("CREATE TRIGGER T_" + name + " FOR " + table + " BEFORE UPDATE AS BEGIN IF (" + condition +
             ") THEN EXCEPTION E_" + name + "; END");
    }
    // A block of form numbers of driver 7, saved; its code (0 when the save refused it).
    int AddFormBlock(int first, int last, const QDateTime& start = QDateTime(), const QString& letter = QString())
    {
        ControleOSRules::TBlock b;
        b.First = first;
        b.Last = last;
        b.Letter = letter;
        b.Employee = 7;
        b.Start = start;
        QString message;
        EXPECT_TRUE(ControleOSRules::SaveBlock(db(), b, message)) << message.toStdString();
        return b.Code;
    }
    // The cashier and the manager of the master password.
    void AddPasswordUsers() { testsupport::AddPasswordUsers(db()); }
    // A value lowered without the right: the master password declined, the cashier's refused and the
    // manager's taken; the value shown after each.
    struct TPasswordCase {
        TModalResult Answer;
        const char* Password; // null: not asked
        bool Refused;
        const char* Shown;
    };
    static std::vector<TPasswordCase> PasswordCases(const char* kept, const char* lowered)
    {
        return {{mrNo, nullptr, false, kept}, {mrYes, "CAIXA1", true, kept}, {mrYes, "GERENTE1", false, lowered}};
    }
    static void ExpectPasswordDialogs(const TPasswordCase& c)
    {
        vcltest::ExpectDialog("Acesso negado! Deseja digitar a senha de um administrador?", c.Answer);
        if (c.Password) vcltest::ExpectInput("Senha master", c.Password);
        if (c.Refused) vcltest::ExpectDialog("SENHA INVÁLIDA!");
    }
    std::unique_ptr<TestDatabase> t_;
};
