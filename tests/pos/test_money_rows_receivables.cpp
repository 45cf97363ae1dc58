// The receivables' money rows through their one writer, on a real database: a checkout of two
// instalments, the first settled with interest, discount and the customer's credit, the second in
// part (cash and debit card, the rest left as a new instalment), the first settlement undone, the
// first instalment and the rest renegotiated into a new plan and that renegotiation undone. After
// each step every column of every money row, of the replication log and of the customer's
// balances is checked against a committed dump made from the postings as they stood before they
// became operations of the writer.

#include "MoneyRowsSale.h"
#include "finance/receivables/BaixaReceberGrava.h"
#include "finance/receivables/ReceberDesfazerRules.h"
#include "finance/receivables/ReparcelamentoRules.h"
#include "finance/rows/MoneyRows.h"
#include "pos/cadFecharVendaGrava.h"
#include "tests/support/Golden.h"
#include "tests/support/Station.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace moneyrowsreceivables {

using rtl::Currency;

const rtl::TDateTime kDay = rtl::EncodeDate(2026, 3, 10);
const rtl::TDateTime kNow = kDay + rtl::EncodeTime(15, 30, 0, 0);
const rtl::TDateTime kLater = rtl::EncodeDate(2026, 3, 12) + rtl::EncodeTime(9, 0, 0, 0);

class TReceivablesStation : public TStation {
public:
    TReceivablesStation()
    {
        WriteConfig();
        Open();
    }
    TDatabase& Db() { return *dados->Dados; }
    TdadosF& Dados() { return *dados; }
    void Exec(const QString& sql, const QVariantList& params = {}) { Db().ExecSQL(sql, params); }
};

// Every column of every row of the money tables, of the replication log and of the customers'
// balances, nulls left out, keys in order. A moment taken from the clock reads "<agora>".
QString Dump(TDatabase& db)
{
    struct {
        const char* Table;
        const char* Columns;
        const char* Key;
    } tables[] = {{"CAIXA", "*", "COD_CAIXA"},
                  {"CAIXA_BANCO", "*", "COD_CAIXA_BANCO"},
                  {"RECEBER", "*", "REC_CODIGO"},
                  {"CHEQUES", "*", "NR_SEQ"},
                  {"PARCELAS_PAGAR", "*", "CD_CONTASPAGAR"},
                  {"CAD_REPLICA", "*", "REPLICA_CODIGO"},
                  {"CLIENTES", "COD_CLIENTE, CLI_CREDITO, CLI_CREDITO_PAGAR", "COD_CLIENTE"}};
    const QDate today = QDate::currentDate();
    QStringList out;
    for (const auto& t : tables) {
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                          .arg(QLatin1String(t.Columns), QLatin1String(t.Table), QLatin1String(t.Key)));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            QStringList cols;
            for (int i = 0; i < q.FieldCount(); ++i) {
                TField* f = q.Fields(i);
                if (f->IsNull()) continue;
                const QVariant v = f->Value();
                QString text;
                if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
                    const QDateTime when = v.toDateTime();
                    text = when.date() >= today.addDays(-1) ? QStringLiteral("<agora>")
                                                            : when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
                } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
                    text = QString::number(v.toDouble(), 'g', 15);
                } else {
                    text = v.toString();
                }
                cols << f->FieldName() + QLatin1Char('=') + text;
            }
            out << QLatin1String(t.Table) + QLatin1Char(' ') + cols.join(QStringLiteral("; "));
        }
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

class MoneyRowsReceivablesGolden : public ::testing::Test {
protected:
    void SetUp() override
    {
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (7, 'OPER1', 'ATIVO')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CREDITO) VALUES (1, 'CONSUMIDOR', "
                "'ATIVO', 0)");
        st.Exec(
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CREDITO) VALUES (5, 'MARIA', 'ATIVO', 50)");
        st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL') MATCHING (COD_BANCO)");
        st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, "
                "CONTA, DIGITO2, COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR) VALUES (1, 1, 1, 'CORRENTE', '1000', '5', "
                "'9901', '7', 1, 'SP', '1', 'LOJA')");
        // Fixed keys, so that the dump does not depend on the template's generators.
        for (const char* g :
             {"GEN_CAIXA_ID", "GEN_CAIXA_BANCO_ID", "GEN_RECEBER_ID", "GEN_CHEQUES_ID", "GEN_RECTO_CODIGO_ID",
              "GEN_RECTO_ORIGEM_ID", "GEN_PARCELASPAGAR_ID", "GEN_REPLICA_ID", "GEN_REPARCELAMENTO_RECEBER_ID"})
            st.Db().ExecDirect(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH 100").arg(QLatin1String(g)));
        st.Db().ExecDirect(QStringLiteral("DELETE FROM CAD_REPLICA"));
    }

    TReceivablesStation st;
};

BaixaReceberGrava::TAmbiente Station()
{
    BaixaReceberGrava::TAmbiente a;
    a.Usuario = 7;
    a.Departamento = 1;
    a.Ecf = 1;
    a.Agora = kNow;
    a.Replicacao = true;
    return a;
}

TEST_F(MoneyRowsReceivablesGolden, SettlementsTheirUndoAndARenegotiationLeaveTheRowsOfTheReference)
{
    TDatabase& db = st.Db();
    QString dump;
    auto step = [&](const char* name) { dump += QStringLiteral("-- ") + QLatin1String(name) + '\n' + Dump(db); };

    moneyrowssale::InsertSale(db, 123, 1);
    cadFecharVendaGrava::TClosing c = moneyrowssale::CashCardAndTwoInstalments(db, 123, 1);
    cadFecharVendaGrava::Record(db, c);
    const QVariantList open = [&] {
        QVariantList keys;
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral(
            "SELECT REC_CODIGO FROM RECEBER WHERE NOTA_FISCAL = 123 AND BO_RECEBIDA = 'N' ORDER BY REC_CODIGO"));
        q.Open();
        for (; !q.Eof(); q.Next()) keys << q.Fields(0)->Value();
        return keys;
    }();
    ASSERT_EQ(open.size(), 2);
    const int first = open[0].toInt(), second = open[1].toInt();

    // The first instalment with interest and discount, paid in cash and from the customer's credit.
    BaixaReceberGrava::TBaixa whole;
    whole.Origem = BaixaReceberGrava::Origem::Manual;
    whole.RecCodigo = first;
    whole.Parcela = Currency(30);
    whole.Juros = rtl::StrToCurr(QStringLiteral("1,50"));
    whole.Desconto = rtl::StrToCurr(QStringLiteral("0,50"));
    whole.Receber = Currency(31);
    whole.Dinheiro = Currency(21);
    whole.CredCli = Currency(10);
    whole.DtPgto = kNow;
    whole.UsuarioRecebeu = 7;
    whole.DiasAtraso = 3;
    BaixaReceberGrava::Post(db, whole, Station());

    // The second in part: cash and debit card on account 1, 10 left as a new instalment.
    BaixaReceberGrava::TBaixa part;
    part.Origem = BaixaReceberGrava::Origem::Manual;
    part.RecCodigo = second;
    part.Parcela = Currency(30);
    part.Receber = Currency(20);
    part.Dinheiro = Currency(12);
    part.Banco = Currency(8);
    part.Tipo = QStringLiteral("CARTÃO DÉBITO");
    part.Conta = 1;
    part.Restante = Currency(10);
    part.DtPgto = kNow;
    part.UsuarioRecebeu = 7;
    const BaixaReceberGrava::TResultado rpart = BaixaReceberGrava::Post(db, part, Station());
    ASSERT_GT(rpart.RestanteCodigo, 0);
    step("settled whole and in part");

    // The first settlement undone.
    ReceberDesfazerRules::UndoSettlements(st.Dados(), {{first, true, false}}, {7, 7, kLater});
    step("the first settlement undone");

    // The first instalment and the rest renegotiated into two.
    ReparcelamentoRules::TContexto ctx;
    ctx.Usuario = 7;
    ctx.CodCliente = 5;
    ctx.CodDepartamento = 1;
    ctx.CodSetor = 1;
    ctx.Agora = kLater;
    const QList<ReparcelamentoRules::TParcelaPlano> plan = {
        {1, rtl::EncodeDate(2026, 4, 12), Currency(20), QStringLiteral("REPARC. 1/2, REF OS:123.123")},
        {2, rtl::EncodeDate(2026, 5, 12), Currency(20), QStringLiteral("REPARC. 2/2, REF OS:123.123")}};
    const int n = ReparcelamentoRules::Confirma(db, ctx, {{first}, {rpart.RestanteCodigo}}, plan);
    ASSERT_GT(n, 0);
    step("renegotiated");

    // And the renegotiation undone from its first new row.
    const int planRow =
        db.QueryValue(QStringLiteral("SELECT MIN(REC_CODIGO) FROM RECEBER WHERE REC_REPARCELAMENTO = ? AND STATUS IS "
                                     "NULL"),
                      {n})
            .toInt();
    ASSERT_TRUE(ReparcelamentoRules::Desfaz(db, ReparcelamentoRules::TModo::Receber, planRow));
    step("renegotiation undone");

    EXPECT_TRUE(
        golden::Matches(QStringLiteral(MIRAV_POS_GOLDEN_DIR) + QStringLiteral("/linhas_dinheiro_receber.txt"), dump));
}

} // namespace moneyrowsreceivables
