/*
 * SetUp opens the station, fills in company 1 and adds the three products, so a test starts with
 * no tank, pump or nozzle from this fixture. The test then builds its own with the helpers, which
 * insert straight into the tables and are tied together only by the codes passed to them: a nozzle
 * names its pump, tank and product, a sale its nozzle, a purchase its tank. Sales and purchases go
 * to the same two tables and draw their keys from one counter.
 */
#pragma once
// A fuel station for the fuel book's tests: the company, two fuels kept in the LMC and one product
// that is not, and helpers for tanks, pumps, nozzles, sales against a nozzle and purchases into a
// tank, written as the other screens leave them.

#include "core/DadosU.h"
#include "fiscal/books/fuel/cadLMCRules.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/Station.h"

#include <QDate>
#include <QDateTime>

namespace fueltest {

inline std::string Str(const QString& s) { return s.toStdString(); }

constexpr int kGasolina = 101, kDiesel = 102, kOleo = 103;
inline const QDate kRead(2024, 3, 10); // the day of the nozzle counter readings

class FuelTest : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        dadosF->CompanyCode = 1;
        st.Exec(QString::fromUtf8(
            "UPDATE EMPRESA SET RAZAO_SOCIAL = 'AUTO POSTO BOA VIAGEM LTDA', ENDERECO = 'AV. BRASIL', NR = '1500', "
            "BAIRRO = 'CENTRO', CEP = '78005000', CIDADE = 'CUIABÁ', ESTADO = 'MT', IE = '131234567', "
            "CNPJ = '12.345.678/0001-95', IM = '4455', POSTO_DISTRIBUIDORA = 'DISTRIBUIDORA CENTRO-OESTE', "
            "POSTO_CAPACIDADE = 45000, POSTO_RESP_NOME = 'JOÃO DA SILVA', POSTO_RESP_CPF = '12345678909' "
            "WHERE COD_EMPRESA = 1"));
        // Closed after the UPDATE, since an open query would go on holding the company row as it
        // was read before.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        Product(kGasolina, "GASOLINA COMUM", "S");
        Product(kDiesel, "OLEO DIESEL S10", "S");
        Product(kOleo, "OLEO LUBRIFICANTE", "N");
    }
    void TearDown() override
    {
        // The hook is a global that outlives the fixture: left set, it would run in the next test
        // and could reach objects of this one.
        cadLMCRules::BeforeWrite = nullptr;
        vcltest::TScreenTest::TearDown();
    }
    TDatabase& Db() { return *st.db->Database(); }
    void Product(int code, const char* name, const char* lmc)
    {
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, STATUS, UNIDADE, GERA_LMC) "
                "VALUES (?, ?, ?, 'ATIVO', 'L', ?)",
                {code, QString::number(code), QString::fromUtf8(name), QString::fromLatin1(lmc)});
    }
    void Tank(int n, const QDate& opened, int balance, double capacity = 15000)
    {
        st.Exec("INSERT INTO CAD_TANQUES (TANQUES_CODIGO, TANQUES_CAPACIDADE, TANQUES_DATAINICIAL, "
                "TANQUES_SALDOINICIAL) VALUES (?, ?, ?, ?)",
                {n, capacity, opened, balance});
    }
    void Pump(int n, const char* model = "DIGITAL")
    {
        st.Exec("INSERT INTO CAD_BOMBAS (BOMBAS_CODIGO, BOMBAS_MODELO) VALUES (?, ?)", {n, QString::fromLatin1(model)});
    }
    // An invalid date, such as QDate(), is stored as NULL, which gives a nozzle without an initial
    // reading date.
    void Nozzle(int n, int pump, int tank, int product, int counter, const QDate& read)
    {
        st.Exec("INSERT INTO CAD_BICOS (BICOS_CODIGO, BOMBAS_CODIGO, TANQUES_CODIGO, COD_PRODUTO, BICOS_CONTADOR, "
                "BICOS_DATAINICIAL) VALUES (?, ?, ?, ?, ?, ?)",
                {n, pump, tank, product, counter, read.isValid() ? QVariant(read) : QVariant()});
    }
    // A sale line of the nozzle at ten in the morning of the day.
    void Sale(int nozzle, const QDate& day, double litres, double price, double value = -1, bool cancelled = false)
    {
        // One key serves as sale number, invoice number and line code, so each call makes a sale
        // of exactly one line.
        const int key = ++documents_;
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, DT_VENDA, ENTRADA_SAIDA, BO_ORCAMENTO, STATUS) "
                "VALUES (?, ?, ?, 'SAÍDA', 'N', 'NORMAL')",
                {key, key, QDateTime(day, QTime(10, 0))});
        // A negative value means litres times price: 20 litres at 5.00 give 100.00, while an
        // explicit 0 is kept as 0. A cancelled line keeps its QTDE and repeats it in
        // QTDECANCELADA, which is otherwise NULL.
        st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, QTDE, VL_UNIT, VL_VENDIDO, "
                "BICOS_CODIGO, QTDECANCELADA) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {key, key, kGasolina, litres, price, value < 0 ? litres * price : value, nozzle,
                 cancelled ? QVariant(litres) : QVariant()});
    }
    // A purchase of the fuel unloaded into the tank, entered on the day.
    void Purchase(const QString& invoice, const QDate& day, int product, int tank, double litres)
    {
        // The invoice text goes to NF_ENTRADA and is not the key, so two purchases may bear the
        // same invoice number.
        const int key = ++documents_;
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF_ENTRADA, NOTA_DT_ENTRADA, DT_VENDA, ENTRADA_SAIDA, BO_ORCAMENTO) "
                "VALUES (?, ?, ?, ?, 'ENTRADA', 'N')",
                {key, invoice, QDateTime(day, QTime(8, 0)), QDateTime(day, QTime(8, 0))});
        st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, QTDE, TANQUES_CODIGO) "
                "VALUES (?, ?, ?, ?, ?)",
                {key, key, product, litres, tank});
    }
    QVariant Value(const QString& sql, const QVariantList& p = {}) { return st.Value(sql, p); }

    TStation st;
    // GoogleTest builds a new fixture for each test, so keys start again at 1.
    int documents_ = 0;
};

} // namespace fueltest
