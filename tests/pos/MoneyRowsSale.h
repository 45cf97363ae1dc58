/*
 * Supplies one fixed sale and the matching checkout, so that tests in different places record the
 * same amounts. InsertSale writes the sale's header and its single line; CashCardAndTwoInstalments
 * then fills a closing for that sale without recording it. Callers insert the sale first, build
 * the closing with the same sale and register numbers, and hand it to cadFecharVendaGrava::Record.
 */
#pragma once
// A counter sale of one line of 100 and its checkout, paid 25 in cash, 15 by debit card and two
// instalments of 30, on a register: the sale the money rows' tests record.

#include "platform/data/DBTables.h"
#include "pos/cadFecharVendaGrava.h"

#include <QDateTime>

namespace moneyrowssale {

inline void InsertSale(TDatabase& db, int sale, int ecf)
{
    db.ExecSQL(
        QStringLiteral("INSERT INTO VENDA (NOTA_FISCAL, NF, ECF_CODIGO, COD_CLIENTE, BO_ORCAMENTO, ENTRADA_SAIDA, "
                       "TOTAL_LIQUIDO, TOTAL_BRUTO, DESCONTO_PRODUTOS, NOTA_TOT_REC_PARCIAL, VENDA_ENTREGAR, DT_VENDA) "
                       "VALUES (?, ?, ?, 5, '', 'SAÍDA', 100, 100, 0, 0, 'N', '2026-03-10 10:30:00')"),
        {sale, QString::number(sale), ecf});
    db.ExecSQL(
        QStringLiteral("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, SERVICO, QTDE, QTDE_BAIXAR, "
                       "VL_VENDIDO, VL_BRUTO, DESCONTO, UNIDADE, VL_UNIT, JUROS) "
                       "VALUES (1, ?, 1, 'ARROZ', 1, 1, 100, 100, 0, 'UN', 100, 0)"),
        {sale});
}

// The checkout of customer 5 by user 7 ("OPER1") on 10/03/2026 at noon.
inline cadFecharVendaGrava::TClosing CashCardAndTwoInstalments(TDatabase& db, int sale, int ecf)
{
    using rtl::Currency;
    cadFecharVendaGrava::TClosing c;
    c.Sale = sale;
    c.Nf = QString::number(sale);
    c.TotalBruto = Currency(100);
    c.Ecf = ecf;
    c.UserCode = 7;
    c.UserName = QStringLiteral("OPER1");
    c.CashRegisterNumber = QString::number(ecf);
    c.Consumer = 1;
    c.CustomerCode = 5;
    c.SaleCustomer = 5;
    c.InstalmentCount = 2;
    c.InstalmentValue = Currency(30);
    c.FirstDue = rtl::EncodeDate(2026, 4, 10);
    // Half a day after midnight is noon, the same moment as the QDateTime used in the row below.
    c.Now = rtl::EncodeDate(2026, 3, 10) + 0.5;
    const QDateTime when(QDate(2026, 3, 10), QTime(12, 0));
    // The key is drawn from the generator here, so each call of this function uses up one number
    // and gives a closing with another REC_CODIGO.
    c.Row = {{"REC_CODIGO", int(db.GenId("GEN_RECEBER_ID"))},
             {"NOTA_FISCAL", sale},
             {"NF", QString::number(sale)},
             {"PARCELA", 1},
             {"BO_RECEBIDA", "S"},
             {"COD_CLIENTE", 5},
             {"COD_SETOR", -16},
             {"ECF_CODIGO", ecf},
             {"DT_VENDA", when},
             {"DT_PGTO", when},
             {"DT_VENCIMENTO", QDateTime(QDate(2026, 3, 10), QTime())},
             {"DESCRICAO", "CAIXA: 1 - MATRIZ"}};
    c.Money.Parcela = Currency(100);
    c.Money.Receber = Currency(100);
    c.Money.Dinheiro = Currency(25);
    c.Money.Banco = Currency(15);
    // 100 - 25 in cash - 15 by card leaves 60, which is the two instalments of 30; changing one
    // amount means changing the others.
    c.Money.Restante = Currency(60);
    return c;
}

} // namespace moneyrowssale
