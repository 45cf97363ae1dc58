/*
 * Gives every test a throwaway home folder, a freshly seeded database and an importer whose clock
 * and ticket printing are replaced by hooks. A test writes its input with Order and OpenSale,
 * adjusts settings or hooks, then calls Import, which runs the importer over the fixture's own
 * connection. Results are read back from the tables with Value, Count and Stock, from the error
 * folder with ErrorFiles, and from the list of tickets. SetUp runs before each test, so the seeded
 * prices, stocks and codes are the figures that the expected values are worked out from.
 */
#pragma once
// A restaurant's database for the order importer: the company's tax codes, groups naming the bar
// and the kitchen, products with and without a promotion, own tax codes, tokens and commission,
// an employee with and without the bonus, and orders written as the terminals write them. The
// clock is fixed; tickets go to a list unless a test prints them.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/win/Paths.h"
#include "programs/server/PrincipalRules.h"
#include "programs/ventrax/VendaMobile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// QString lives in the global namespace, so gtest finds this overload by argument-dependent lookup
// and a failed comparison shows readable text, also for the elements of a QStringList.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The home lies inside the temporary folder, and the variable is set before the database
        // is created. The variable belongs to the whole process; the next test's SetUp overwrites
        // it.
        home = dir.path() + "/home";
        QDir().mkpath(home);
        qputenv("MIRAV_HOME", home.toUtf8());
        db = TestDatabase::Create();
        // MATCHING makes this work whether or not the new database already holds company 1. The
        // four CFOP and CST pairs all differ, so a line that took the wrong pair shows in its
        // codes.
        Exec("UPDATE OR INSERT INTO EMPRESA (COD_EMPRESA, COD_CFOP, CST_VENDA, COD_CFOP_SBST, CST_VENDA_SBT, "
             "COD_CFOP_IND, CST_VENDA_IND, COD_CFOP_IND_SBST, CST_VENDA_IND_SBT) VALUES "
             "(1, '5.102', '102', '5.405', '500', '5.101', '101', '5.401', '201') MATCHING (COD_EMPRESA)");
        // The bar stands in the first printer column and the kitchen in the second, so reading one
        // column alone would miss a group. Unused columns are not written alike: some say NENHUMA,
        // this row also has a NULL.
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_IMPRESSORA, GRUPO_IMPRESSORA2, GRUPO_IMPRESSORA3) "
             "VALUES (1, 'BEBIDAS', 'BAR', 'NENHUMA', NULL)");
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_IMPRESSORA, GRUPO_IMPRESSORA2, GRUPO_IMPRESSORA3) "
             "VALUES (2, 'PRATOS', 'NENHUMA', 'COZINHA', '')");
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_IMPRESSORA, GRUPO_IMPRESSORA2, GRUPO_IMPRESSORA3) "
             "VALUES (3, 'DIVERSOS', 'NENHUMA', 'NENHUMA', 'NENHUMA')");
        // code, name, group, price, stock, kind, substitution, own CFOP, own CST, tokens, commission
        Product(1, "REFRIGERANTE LATA", 1, 5, 100);
        Product(2, "FILE A PARMEGIANA", 2, 40, 50);
        Product(3, "SUCO DE LARANJA", 1, 10, 30);
        Product(4, "PIZZA", 2, 50, 20);
        // Products 5 to 8 are the tax cases: substitution, made in the house, both at once, and
        // codes of the product's own.
        Product(5, "CERVEJA LONG NECK", 1, 12, 80, "REVENDA", "S");
        Product(6, "MOLHO DA CASA", 3, 8, 10, "PRODUTO ACABADO");
        Product(7, "GELEIA ARTESANAL", 3, 15, 10, "PRODUTO ACABADO", "S");
        Product(8, "CAFE ESPECIAL", 3, 6, 10, "REVENDA", "N", "5102", "060");
        Product(9, "FICHA DE BRINQUEDO", 3, 0, 10, "REVENDA", "N", "", "", 2, 7.5);
        // Covers the fixed clock's day: juice listed at 10 sells at 8, so two of them carry a
        // discount of 4.
        Exec("INSERT INTO CAD_PROMOCAO (PROMOCAO_CODIGO, PROMOCAO_INICIO, PROMOCAO_FIM, PROMOCAO_VALOR, COD_PRODUTO) "
             "VALUES (1, '2026-03-13', '2026-03-15 23:59:59', 8, 3)");
        // Ends the evening before the fixed clock's day. If the end date were ignored, product 1
        // would sell at 1 instead of 5.
        Exec("INSERT INTO CAD_PROMOCAO (PROMOCAO_CODIGO, PROMOCAO_INICIO, PROMOCAO_FIM, PROMOCAO_VALOR, COD_PRODUTO) "
             "VALUES (2, '2026-02-01', '2026-03-13 23:59:59', 1, 1)");
        Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_BONUS, PC_SERVICO, PC_PRODUTO) "
             "VALUES (1, 'ANA GARCOM', 'S', 0, 5)");
        Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_BONUS, PC_SERVICO, PC_PRODUTO) "
             "VALUES (2, 'JOAO', '', 0, 0)");
        // User 7 is the one Order writes on each line.
        Exec("UPDATE OR INSERT INTO USUARIOS (CODIGO, LOGIN) VALUES (7, 'ana') MATCHING (CODIGO)");
        // This importer's own register; a sale it opens carries 1 in ECF_CODIGO.
        settings.NrCaixa = "1";
        hooks.Print = [this](const PrincipalRules::TTicketJob& job) {
            printed << job;
            return QString();
        };
        // Must stay inside promotion 1 and after the end of promotion 2, or the expected discounts
        // change.
        hooks.Clock = [] { return QDateTime(QDate(2026, 3, 14), QTime(20, 15, 30)); };
    }

    int Exec(const QString& sql, const QVariantList& params = {}) { return db->Database()->ExecSQL(sql, params); }
    QVariant Value(const QString& sql, const QVariantList& params = {})
    {
        return db->Database()->QueryValue(sql, params);
    }
    void Product(int code, const QString& name, int group, double price, double stock, const QString& kind = "REVENDA",
                 const QString& subst = "N", const QString& cfop = "", const QString& cst = "", double fichas = 0,
                 double commission = 0)
    {
        // The cost is half the price, and the barcode is 789 plus the code padded to ten digits:
        // code 1 gives 7890000000001. An omitted CFOP or CST is bound as a typed NULL, not as
        // empty text.
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, VL_VENDA, CUSTO, QT_ESTOQUE, "
             "STATUS, UNIDADE, CODIGO_GRUPO, PROD_TIPOITEM, PROD_SUBST, COD_CFOP_DENTRO, CST_DENTRO, PROD_FICHAS, "
             "PROD_PCCOMISSAO, NCM) VALUES (?, ?, ?, ?, ?, ?, ?, 'ATIVO', 'UN', ?, ?, ?, ?, ?, ?, ?, '22021000')",
             {code, code, QString("789%1").arg(code, 10, 10, QChar('0')), name, price, price / 2, stock, group, kind,
              subst, cfop.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(cfop),
              cst.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(cst), fichas, commission});
    }

    // A line of an order: product, quantity, value (the unit price is the value per unit).
    struct TLine {
        int Produto;
        double Qtde;
        double Valor;
    };
    // An order as the terminals write it; `mesa` 0 is a line without a table (a delivery), given
    // its address. Returns its number.
    int Order(int mesa, const QList<TLine>& lines, int funcionario = 1, const QString& ident = "",
              const QString& local = "", const QString& telefone = "")
    {
        // The lines share one generated number and count their items from 1. A quantity of 0 is
        // written with a unit price of 0 rather than dividing by it, so tests can queue such a
        // line.
        const int codigo = int(db->Database()->GenId("GEN_VENDAMOBILE_ID"));
        int item = 0;
        for (const TLine& l : lines)
            Exec("INSERT INTO CAD_VENDAMOBILE (VENDAMOBILE_CODIGO, VENDAMOBILE_ITEM, VENDAMOBILE_MESA, "
                 "VENDAMOBILE_QTDE, COD_PRODUTO, VENDAMOBILE_UNIT, VENDAMOBILE_VALOR, COD_FUNCIONARIO, "
                 "USUARIO_CODIGO, NOTA_IDENTIFICACAO, VENDAMOBILE_IDENTIFICACAO, VENDAMOBILE_LOCAL, "
                 "VENDAMOBILE_TELEFONE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 7, ?, ?, ?, ?)",
                 {codigo, ++item, mesa > 0 ? QVariant(mesa) : QVariant(QMetaType(QMetaType::Int)), l.Qtde, l.Produto,
                  l.Qtde != 0 ? l.Valor / l.Qtde : 0, l.Valor, funcionario, ident, ident, local, telefone});
        // One queue row for the order, however many lines it has.
        Exec("INSERT INTO CAD_IMPRIMEMOBILE (VENDAMOBILE_CODIGO) VALUES (?)", {codigo});
        return codigo;
    }
    // An open table sale as a station keeps it, with its register.
    int OpenSale(int mesa, int ecf, int ecf2 = 0, double total = 10)
    {
        const int nf = int(db->Database()->GenId("GEN_VENDA_ID"));
        Exec("INSERT INTO VENDA (NOTA_FISCAL, DT_VENDA, BO_ORCAMENTO, NOTA_MESA, ECF_CODIGO, ECF_CODIGO2, "
             "TOTAL_BRUTO, TOTAL_LIQUIDO, TOTAL_DESCONTO, DESCONTO_PRODUTOS, NOTA_TOT_RESTANTE, STATUS_NOTA, "
             "ENTRADA_SAIDA, STATUS) VALUES (?, CURRENT_TIMESTAMP, '', ?, ?, ?, ?, ?, 0, 0, ?, 'ORÇAMENTO PDV', "
             "'SAÍDA', 'NORMAL')",
             {nf, mesa, ecf, ecf2 > 0 ? QVariant(ecf2) : QVariant(QMetaType(QMetaType::Int)), total, total, total});
        // The line is fixed at 2 units of 5, which agrees with the default total of 10; another
        // total changes the line's value but not its quantity or unit price. No statement here
        // lowers the stock.
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_PRODUTO, CODIGO, SERVICO, QTDE, VL_UNIT, VL_BRUTO, DESCONTO, "
             "VL_VENDIDO) VALUES (?, 1, '1', 'REFRIGERANTE LATA', 2, 5, ?, 0, ?)",
             {nf, total, total});
        return nf;
    }
    PrincipalRules::TRunResult Import(int wakeUps = 1)
    {
        // Set anew on each call, so a wake-up left by an earlier run is replaced, not added to.
        // After the run, 0 means it was served and 1 that the run ended early.
        state.QtEnvio = wakeUps;
        return PrincipalRules::IncluiVenda(*db->Database(), settings, state, hooks);
    }
    double Stock(int product)
    {
        return Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO=?", {product}).toDouble();
    }
    int Count(const QString& table) { return Value("SELECT COUNT(*) FROM " + table).toInt(); }
    // Every error file's text, joined.
    QString ErrorFiles() const
    {
        QString out;
        // A folder that does not exist lists no files, so an empty result also stands for no error
        // at all.
        const QDir errors(win::MapPath("c:\\rivurudi\\erros\\"));
        for (const QString& name : errors.entryList(QDir::Files)) {
            QFile f(errors.filePath(name));
            if (f.open(QIODevice::ReadOnly)) out += QString::fromUtf8(f.readAll());
        }
        return out;
    }

    // Declared before the database so that it is destroyed after it: the folder is removed only
    // once the database object is gone.
    QTemporaryDir dir;
    QString home;
    std::unique_ptr<TestDatabase> db;
    PrincipalRules::TSettings settings;
    PrincipalRules::TState state;
    PrincipalRules::THooks hooks;
    QList<PrincipalRules::TTicketJob> printed;
};
