// Recording a closed sale on the embedded database: a 50-line sale with an extra discount and
// three instalments through the recording routine, against the raw parameterised inserts and
// updates of the same rows in one transaction, measured in the same run. Prints the ratio.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "pos/cadFecharVendaGrava.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace G = cadFecharVendaGrava;
using rtl::Currency;

namespace {

constexpr int kLines = 50;
constexpr int kRuns = 40;

void MakeSale(TDatabase& db, int sale)
{
    db.ExecSQL("INSERT INTO VENDA (NOTA_FISCAL, NF, ECF_CODIGO, COD_CLIENTE, BO_ORCAMENTO, TOTAL_LIQUIDO, TOTAL_BRUTO, DESCONTO_PRODUTOS, "
               "NOTA_TOT_REC_PARCIAL, DT_VENDA) VALUES (?, ?, 1, 7, '', ?, ?, 0, 0, '2026-03-01 10:30:00')",
               {sale, sale, kLines * 10.0, kLines * 10.0});
    db.ExecDirect(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                 "INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, SERVICO, QTDE, VL_VENDIDO, VL_BRUTO, DESCONTO, "
                                 "VL_UNIT, JUROS) VALUES (:I, %2, 1, 'ITEM', 1, 10, 10, 0, 10, 0); I = I + 1; END END")
                      .arg(kLines)
                      .arg(sale));
}

G::TClosing Closing(TDatabase& db, int sale)
{
    G::TClosing c;
    c.Sale = sale;
    c.Nf = QString::number(sale);
    c.TotalBruto = kLines * 10;
    c.Ecf = 1;
    c.UserCode = 50;
    c.UserName = "CAIXA";
    c.CashRegisterNumber = "1";
    c.Consumer = 1;
    c.CustomerCode = 7;
    c.SaleCustomer = 7;
    c.InstalmentCount = 3;
    c.InstalmentValue = Currency(100);
    c.FirstDue = rtl::EncodeDate(2026, 3, 1);
    const QDateTime when(QDate(2026, 3, 1), QTime(10, 30));
    c.Row = {{"REC_CODIGO", int(db.GenId("GEN_RECEBER_ID"))}, {"NOTA_FISCAL", sale}, {"NF", QString::number(sale)}, {"PARCELA", 1}, {"BO_RECEBIDA", "S"}, {"COD_CLIENTE", 7}, {"COD_SETOR", -16}, {"ECF_CODIGO", 1}, {"DT_VENDA", when}, {"DT_PGTO", when}};
    c.Money.Parcela = kLines * 10;
    c.Money.Receber = kLines * 10;
    c.Money.Desconto = 20;
    c.Money.Dinheiro = 180;
    c.Money.Restante = 300;
    return c;
}

// The same rows written directly.
void Raw(TDatabase& db, int sale)
{
    TTransactionGuard guard(&db, "raw");
    const QDateTime now = QDateTime::currentDateTime();
    db.ExecSQL("update venda set bo_orcamento=bo_orcamento where nota_fiscal=? and (forma_pagamento is null or forma_pagamento='')", {sale});
    db.ExecSQL("delete from parcelas_pagar where nota_fiscal=?", {sale});
    db.ExecSQL("update venda set cod_cliente=?, total_juros=0, nota_vlaprazo=300, forma_pagamento='OUTRO', nr_parcelas=3, bo_orcamento='N', "
               "usuario_codigo=50, status_nota='PDV', desconto_produtos=20, total_desconto=20, total_liquido=total_bruto-20, dias_vencimento=30, "
               "validade_orc=?, dt_venda=? where nota_fiscal=?",
               {7, now, now, sale});
    for (int i = 1; i <= kLines; ++i)
        db.ExecSQL("update vendaitem set desconto=coalesce(desconto,0)+?, vl_vendido=vl_bruto-(coalesce(desconto,0)+?) where nota_fiscal=? "
                   "and qtdecancelada is null and cod_vendaitem=?",
                   {0.4, 0.4, sale, i});
    const int receipt = int(db.GenId("GEN_RECTO_CODIGO_ID"));
    db.ExecSQL("insert into receber (rec_codigo, nota_fiscal, nf, parcela, bo_recebida, cod_cliente, cod_setor, ecf_codigo, dt_venda, dt_pgto, "
               "vl_parcela, vl_receber, vl_rec_dinheiro, vl_desconto, vl_restante, recto_codigo) values (?,?,?,1,'S',7,-16,1,?,?,200,200,180,20,300,?)",
               {int(db.GenId("GEN_RECEBER_ID")), sale, QString::number(sale), now, now, receipt});
    db.ExecSQL("insert into caixa (cod_caixa, usuario_codigo, ecf_codigo, parcela, cod_setor, cod_departamento, dt_caixa, nota_fiscal, pdv, "
               "cod_cliente, recto_codigo, descricao, debito, credito, formapgto) values (?,50,1,1,-16,0,?,?,'1',7,?,?,0,180,'DINHEIRO')",
               {int(db.GenId("GEN_CAIXA_ID")), now, sale, receipt, QStringLiteral("VENDA PDV Nº %1").arg(sale, 6, 10, QLatin1Char('0'))});
    for (int i = 2; i <= 4; ++i)
        db.ExecSQL("insert into receber (rec_codigo, ecf_codigo, nota_fiscal, nf, bo_recebida, cod_departamento, cod_cliente, dt_vencimento, "
                   "dt_programacao, cod_setor, usuario_codigo, descricao, dt_venda, parcela, pdv, vl_parcela, vl_receber, recto_codigo) "
                   "values (?,1,?,?,'N',0,7,?,?,-16,50,'CAIXA: 1 - MATRIZ',?,?,'1',100,100,?)",
                   {int(db.GenId("GEN_RECEBER_ID")), sale, QString::number(sale), now, now, now, i, receipt});
    db.QueryValue("select sum(vl_rec_dinheiro) from receber where nota_fiscal=?", {sale});
    db.ExecSQL("update venda set nota_formapgto='DIN+APRAZO', nota_identificacao=null, nota_cpfcnpj=null where nota_fiscal=?", {sale});
    db.ExecSQL("update venda set total_liquido=total_liquido+coalesce(total_juros,0) where nota_fiscal=?", {sale});
    guard.Commit();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("MIRAV_HOME", dir.path().toUtf8());
    auto testDb = TestDatabase::Create();
    TDatabase& db = *testDb->Database();
    db.ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CREDITO) VALUES (7, 'MARIA', 'ATIVO', 0)");
    for (int i = 0; i < 2 * kRuns + 10; ++i) MakeSale(db, 1000 + i);
    // Warm-up of both paths.
    for (int i = 0; i < 5; ++i) {
        G::TClosing c = Closing(db, 1000 + i);
        G::Record(db, c);
        Raw(db, 1005 + i);
    }
    std::vector<double> closing, raw;
    int sale = 1010;
    QElapsedTimer t;
    for (int i = 0; i < kRuns; ++i) {
        G::TClosing c = Closing(db, sale);
        t.start();
        G::Record(db, c);
        closing.push_back(double(t.nsecsElapsed()) / 1e6);
        ++sale;
        t.start();
        Raw(db, sale);
        raw.push_back(double(t.nsecsElapsed()) / 1e6);
        ++sale;
    }
    const double a = Median(closing), b = Median(raw);
    std::printf("closing of a %d-line sale (extra discount, 3 instalments): %.2f ms\n", kLines, a);
    std::printf("raw inserts and updates of the same rows, one transaction: %.2f ms\n", b);
    std::printf("ratio closing/raw: %.2f (limit 3)\n", a / b);
    return a / b <= 3.0 ? 0 : 1;
}
