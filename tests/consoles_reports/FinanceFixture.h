#pragma once
// Real test databases for the financial movement, best-sellers, monthly figures and cash closings
// reports: payables settled in cash, in cash and bank, in bank only and by cheque; advances of the
// advances screen ("SIM" and "NÃO") and of the cash movement screen; receivables with change, of
// an excluded sale and at the 05:00 bounds; sales of two months with cancelled lines, a quote, a
// purchase, an excluded sale and a product without group; shifts open and closed with withdrawals
// at their bounds.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Currency.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
namespace rtl {
inline void PrintTo(Currency c, std::ostream* os) { *os << CurrToStr(c).toStdString(); }
} // namespace rtl

class ReportsDataTest : public ::testing::Test {
protected:
    void SetUp() override { t_ = TestDatabase::Create(); }
    void TearDown() override { t_.reset(); }

    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& params = {}) { return db().ExecSQL(sql, params); }
    rtl::Currency Money(const QString& sql) { return rtl::Currency(db().QueryValue(sql).toDouble()); }
    static QVariant At(int y, int m, int d, int h = 12, int mi = 0, int s = 0)
    {
        return QDateTime(QDate(y, m, d), QTime(h, mi, s));
    }

    // The movements of December 2026 (and their neighbours) of the financial movement report.
    void Movimentos()
    {
        Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'LOJA')");
        Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (2, 'D''ÁGUA')");
        Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (3, 'OFICINA')");
        Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (1, 'JOAO')");
        Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (2, 'MARIA')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (1, 'FORNECEDOR A')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (2, 'CLIENTE B')");
        Exec("INSERT INTO VENDA (NOTA_FISCAL, DT_VENDA, ENTRADA_SAIDA, BO_ORCAMENTO) VALUES (2001, ?, 'SAÍDA', 'N')",
             {At(2026, 12, 3)});
        Exec("INSERT INTO VENDA (NOTA_FISCAL, DT_VENDA, ENTRADA_SAIDA, BO_ORCAMENTO, EXCLUIDO) VALUES (2002, ?, "
             "'SAÍDA', 'N', 'S')",
             {At(2026, 12, 3)});

        // Payables: 50 cash + 50 bank (one settlement), 80 bank only, 30 cheque, an excluded one.
        Pagar(1, At(2026, 12, 5, 10), "ALUGUEL", "NF1", 1, 1, 50, 0, 50, 10);
        Banco(1, At(2026, 12, 5, 10), "ALUGUEL", 1, 1, 50, 10);
        Pagar(2, At(2026, 12, 7, 9), "LUZ", "NF2", 1, 3, 0, 0, 80, 11);
        Banco(2, At(2026, 12, 7, 9), "LUZ", 1, 3, 80, 11);
        Pagar(3, At(2026, 12, 6, 15), "AGUA", "NF3", 1, 2, 0, 30, 0, 12);
        Pagar(4, At(2026, 12, 6, 16), "EXCLUIDA", "NF4", 1, 1, 999, 0, 0, 13);
        Exec("UPDATE PARCELAS_PAGAR SET USUARIO_EXCLUIU = 1 WHERE CD_CONTASPAGAR = 4");
        // Bank: an excluded debit, the bank part of an advance, a fee.
        Banco(3, At(2026, 12, 8), "EXCLUIDO", 1, 1, 777, {});
        Exec("UPDATE CAIXA_BANCO SET USUARIO_EXCLUIU = 1 WHERE COD_CAIXA_BANCO = 3");
        Banco(4, At(2026, 12, 9, 11), "VALE JOAO", {}, 1, 40, {});
        Exec("UPDATE CAIXA_BANCO SET SEQ_VALES = 1 WHERE COD_CAIXA_BANCO = 4");
        Banco(5, At(2026, 12, 10, 8), "TARIFA", {}, 3, 12.34, {});
        // Advances: the advances screen's "SIM" with a bank part and its "NÃO", and one of the
        // cash movement screen (no department, the flag empty).
        Vale(1, At(2026, 12, 9, 11), 1, "ADIANTAMENTO", 10, 0, 40, 1, "SIM");
        Vale(2, At(2026, 12, 9, 12), 2, "SEM CAIXA", 500, 0, 0, 1, "NÃO");
        Vale(3, At(2026, 12, 11, 14), 2, "VALE DO CAIXA", 25, 0, 0, {}, {});
        // Receivables: cash with change, card and cheque; one of an excluded sale; one at 05:00 of
        // the first day and one at 04:59 of it; an excluded one; one of D'ÁGUA.
        Receber(1, 2001, At(2026, 12, 3, 18), "VENDA", 1, 60, 5, 0, 20, 10);
        Receber(2, 2002, At(2026, 12, 3, 18), "EXCLUIDA", 1, 300, 0, 0, 0, 0);
        Receber(3, {}, At(2026, 12, 1, 5, 0, 0), "AS CINCO", 1, 0, 0, 15, 0, 0);
        Receber(4, {}, At(2026, 12, 1, 4, 59, 59), "ANTES DAS CINCO", 1, 9, 0, 0, 0, 0);
        Receber(5, {}, At(2026, 12, 4), "EXCLUIDO", 1, 444, 0, 0, 0, 0);
        Exec("UPDATE RECEBER SET USUARIO_EXCLUIU = 1 WHERE REC_CODIGO = 5");
        Receber(6, {}, At(2026, 12, 31, 23, 0), "DAGUA", 2, 7, 0, 0, 0, 0);
    }

    void Pagar(int key, const QVariant& paid, const QString& desc, const QString& nf, int cli, int dep, double cash,
               double cheque, double bank, int pgto)
    {
        Exec("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, DT_VENCIMENTO, VLR_PARCELA, BO_RECEBIDA, "
             "DT_PAGAMENTO, "
             "DESCRICAO, NF, NOTAFISCAL, COD_CLIENTE, COD_DEPARTAMENTO, COD_SETOR, VL_REC_DINHEIRO, VL_REC_CHEQUE, "
             "VL_REC_BANCO, "
             "PGTO_CODIGO) VALUES (?, 1, ?, ?, 'S', ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?)",
             {key, paid, cash + cheque + bank, paid, desc, nf, nf, cli, dep, cash, cheque, bank, pgto});
    }
    void Banco(int key, const QVariant& when, const QString& desc, const QVariant& cli, int dep, double debit,
               const QVariant& pgto)
    {
        Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, DT_CAIXA_BANCO, DESCRICAO, COD_CLIENTE, COD_DEPARTAMENTO, "
             "DEBITO, CREDITO, "
             "PGTO_CODIGO, COD_CONTAS_EMPRESA) VALUES (?, ?, ?, ?, ?, ?, 0, ?, 1)",
             {key, when, desc, cli, dep, debit, pgto});
    }
    void Vale(int seq, const QVariant& when, int emp, const QString& why, double cash, double cheque, double bank,
              const QVariant& dep, const QVariant& semCaixa)
    {
        Exec(
            "INSERT INTO VALES (SEQ_VALES, DT_VALE, COD_FUNCIONARIO, MOTIVO, VALOR, VL_DINHEIRO, VL_CHEQUE, VL_CARTAO, "
            "COD_DEPARTAMENTO, VALES_SEM_CAIXA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {seq, when, emp, why, cash + cheque + bank, cash, cheque, bank, dep, semCaixa});
    }
    void Receber(int key, const QVariant& nota, const QVariant& when, const QString& desc, int dep, double cash,
                 double cheque, double bank, double card, double change)
    {
        Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, DT_PGTO, DESCRICAO, NF, COD_DEPARTAMENTO, "
             "VL_REC_DINHEIRO, VL_REC_CHEQUE, VL_REC_BANCO, VL_CARTAO_CREDITO, VL_TROCO_DINHEIRO, BO_RECEBIDA, VALOR) "
             "VALUES (?, ?, 2, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'S', ?)",
             {key, nota, when, desc, nota.isNull() ? QVariant(key) : nota, dep, cash, cheque, bank, card, change,
              cash + cheque + bank + card - change});
    }

    // The sales of November and December 2026 of the best-sellers and monthly figures reports.
    void Vendas()
    {
        Exec(
            "UPDATE OR INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (1, 'CONSUMIDOR') MATCHING (COD_CLIENTE)");
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'MERCEARIA')");
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (2, 'BEBIDAS')");
        Produto(10, "ARROZ", 1, 5, "7890000000010");
        Produto(11, "FEIJAO", 1, 3, "7890000000011");
        Produto(12, "CERVEJA", 2, 0, "7890000000012");
        Produto(13, "SEM GRUPO", {}, 2, "7890000000013");
        Produto(14, "ENCALHADO", 1, 9, "7890000000014");
        Produto(15, "SO ORCADO", 2, 4, "7890000000015");
        Produto(16, "RETROATIVO", 2, 6, "7890000000016");
        Venda(3001, At(2026, 12, 2, 10), 1);
        Item(3001, 1, 10, 2, 20, 6); // ARROZ 2, cost 12, sold 20
        Item(3001, 2, 11, 3, 15, 4); // FEIJAO 3, cost 12, sold 15
        Item(3001, 3, 12, 1, 8, 5);  // CERVEJA 1, cost 5, sold 8
        Item(3001, 4, 10, 5, 50, 6); // cancelled quantity only
        Exec("UPDATE VENDAITEM SET QTDECANCELADA = 5 WHERE NOTA_FISCAL = 3001 AND COD_VENDAITEM = 4");
        Item(3001, 5, 11, 4, 40, 4); // cancelled mark
        Exec("UPDATE VENDAITEM SET CANCELADO = 'S' WHERE NOTA_FISCAL = 3001 AND COD_VENDAITEM = 5");
        Item(3001, 6, 13, 1, 3, 2); // product without group
        Venda(3010, At(2026, 12, 31, 23, 59), 1);
        Item(3010, 1, 12, 2, 12, 5); // CERVEJA 2 at 23:59 of the last day
        Venda(3003, At(2026, 12, 10), 1, "BO_ORCAMENTO", "S");
        Item(3003, 1, 15, 9, 90, 4); // a quote
        Venda(3004, At(2026, 12, 10), 1, "ENTRADA_SAIDA", "ENTRADA");
        Item(3004, 1, 14, 7, 70, 9); // a purchase
        Venda(3006, At(2026, 12, 10), 1, "EXCLUIDO", "S");
        Item(3006, 1, 14, 8, 80, 9); // an excluded sale
        // Numbered inside December's range (3001 to 3010) but dated in November.
        Venda(3005, At(2026, 11, 20), 1);
        Item(3005, 1, 16, 1, 10, 6);
        Venda(3011, At(2027, 1, 1, 0, 0), 1);
        Item(3011, 1, 10, 1, 10, 6); // midnight after the last day
    }
    void Produto(int code, const QString& name, const QVariant& group, double stock, const QString& barcode)
    {
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, CODIGO_GRUPO, QT_ESTOQUE, CODIGO, COD_BARRAS, "
             "UNIDADE, "
             "FABRICANTE) VALUES (?, ?, 'ATIVO', ?, ?, ?, ?, 'UN', 'FABRICA')",
             {code, name, group, stock, code, barcode});
    }
    void Venda(int nota, const QVariant& when, int cli, const QString& column = {}, const QVariant& value = {})
    {
        Exec("INSERT INTO VENDA (NOTA_FISCAL, DT_VENDA, ENTRADA_SAIDA, BO_ORCAMENTO, COD_CLIENTE) VALUES (?, ?, "
             "'SAÍDA', 'N', ?)",
             {nota, when, cli});
        if (!column.isEmpty()) Exec("UPDATE VENDA SET " + column + " = ? WHERE NOTA_FISCAL = ?", {value, nota});
    }
    void Item(int nota, int line, int product, double qty, double sold, double cost)
    {
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, QTDE, VL_VENDIDO, VL_CUSTO) VALUES (?, "
             "?, ?, ?, ?, ?)",
             {nota, line, product, qty, sold, cost});
    }

    // Two operators' shifts of 15/12/2026, one still open, with withdrawals at the bounds.
    void Turnos()
    {
        for (auto [code, login] : {std::pair{60, "ANA"}, {61, "BETO"}, {62, "CAIO"}})
            Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (?, ?, 'ATIVO')", {code, login});
        Turno(1, 60, 1, At(2026, 12, 15, 8), At(2026, 12, 15, 14), 100, 50, 20, 10, 5);
        Turno(2, 61, 2, At(2026, 12, 15, 9), At(2026, 12, 15, 18), 200.10, 0, 0, 0.35, 0);
        Turno(3, 62, 3, At(2026, 12, 15, 15), {}, 0, 0, 0, 0, 0);                   // still open
        Turno(4, 60, 21, At(2026, 12, 14, 8), At(2026, 12, 14, 12), 1, 1, 1, 1, 1); // the day before
        Retirada(1, 60, At(2026, 12, 15, 8), 30, {});                               // at the opening
        Retirada(2, 60, At(2026, 12, 15, 14), 12.5, {});                            // at the closing
        Retirada(3, 60, At(2026, 12, 15, 14, 0, 1), 1000, {});                      // a second after
        Retirada(4, 60, At(2026, 12, 15, 10), 400, 3001);                           // of a sale
        Retirada(5, 60, At(2026, 12, 15, 11), 600, {});                             // excluded
        Exec("UPDATE CAIXA SET USUARIO_EXCLUIU = 1 WHERE COD_CAIXA = 5");
        Retirada(6, 61, At(2026, 12, 15, 12), 7.25, {});
    }
    void Turno(int key, int user, int register_, const QVariant& opened, const QVariant& closed, double cash,
               double card, double cheque, double online, double later)
    {
        Exec("INSERT INTO CAD_FECHAMENTO (FECHAMENTO_CODIGO, USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_ABERTURA, "
             "FECHAMENTO_DATA, "
             "FECHAMENTO_DINHEIRO, FECHAMENTO_CARTAO, FECHAMENTO_CHEQUE, FECHAMENTO_ONLINE, FECHAMENTO_APRAZO) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {key, user, register_, opened, closed, cash, card, cheque, online, later});
    }
    void Retirada(int key, int user, const QVariant& when, double debit, const QVariant& nota)
    {
        Exec("INSERT INTO CAIXA (COD_CAIXA, NOTA_FISCAL, USUARIO_CODIGO, DT_CAIXA, DESCRICAO, DEBITO, CREDITO) "
             "VALUES (?, ?, ?, ?, 'SANGRIA', ?, 0)",
             {key, nota, user, when, debit});
    }

private:
    std::unique_ptr<TestDatabase> t_;
};
