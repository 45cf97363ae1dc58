// The employee expenses on a real database: the period totals, the save with its payable in one
// transaction, edits and deletes of entries whose payable is open or settled.

#include "EmployeesFixture.h"
#include "consoles/employees/cadComissoesRules.h"
#include "platform/rtl/SysUtils.h"


namespace CR = cadComissoesRules;

namespace {

// Runs the save, load, delete and totals functions against a real database and checks the expense
// rows together with the payables they create. Employee 1 is set up for payables and employee 2 is
// not, so the choice of employee decides whether a save should write one. Entry builds a valid
// expense and For supplies who it is for and who is saving it. Each test varies these and then
// counts or reads rows by SQL, independently of the functions it checks.
class ExpensesDb : public EmployeesTest {
protected:
    // The base setup runs first because the inserts that follow need its database.
    void SetUp() override
    {
        EmployeesTest::SetUp();
        AddDepartment(1, "ADMINISTRAÇÃO");
        AddEmployee(1, "ANA");
        AddEmployee(2, "BETO");
        Exec("UPDATE FUNCIONARIO SET CONTAS_PAGAR = 'S', VL_SALARIO = 1500 WHERE COD_FUNCIONARIO = 1");
        Exec("UPDATE FUNCIONARIO SET CONTAS_PAGAR = 'N' WHERE COD_FUNCIONARIO = 2");
    }
    // No number is set, which is how Save recognises a new entry. An entry from LoadEntry carries
    // its number and is updated instead.
    static CR::TEntry Entry(double total, const QString& tipo = "PAGAR",
                            rtl::TDateTime when = rtl::EncodeDate(2025, 3, 10))
    {
        CR::TEntry e;
        e.Kind = "AVULSA";
        e.Emissao = e.Comissao = when;
        e.Departamento = 1;
        e.Total = rtl::Currency(total);
        e.Description = "PEDÁGIO";
        e.Tipo = tipo;
        return e;
    }
    static CR::TSaveContext For(int employee)
    {
        CR::TSaveContext c;
        c.Employee = employee;
        c.UserName = "MARIA";
        c.Company = 1;
        return c;
    }
    // Counts only payables not marked as excluded. A deleted expense leaves its payable row behind
    // with an exclusion date, so an unfiltered count would still find it.
    int Payables(int codigo)
    {
        return Value("SELECT COUNT(*) FROM PARCELAS_PAGAR WHERE PARCPAGAR_COMISSOES_CODIGO = ? AND PAGAR_DTEXCLUSAO IS "
                     "NULL",
                     {codigo})
            .toInt();
    }
    int Entries() { return Value("SELECT COUNT(*) FROM CAD_COMISSOES").toInt(); }
};

// Employee 2 is used so that only expense rows are involved. The dates sit on the edges of March:
// its first day, 18:00 on its last day, and the first day of April.
TEST_F(ExpensesDb, PeriodTotalsAgreeWithTheStoredRows)
{
    for (const auto& [total, tipo, when] : {std::tuple{116.67, "PAGAR", rtl::EncodeDate(2025, 3, 1)},
                                            std::tuple{262.50, "PAGAR", rtl::EncodeDate(2025, 3, 31) + 0.75},
                                            std::tuple{200.00, "DESCONTAR", rtl::EncodeDate(2025, 3, 15)},
                                            std::tuple{999.00, "PAGAR", rtl::EncodeDate(2025, 4, 1)}})
        ASSERT_EQ(CR::Save(db(), Entry(total, tipo, when), For(2)).Outcome, CR::TOutcome::Saved);
    // The end is given as a plain date but covers that whole day. The salary is passed in by the
    // caller, not read from the employee's row.
    const CR::TTotals t =
        CR::PeriodTotals(db(), 2, rtl::EncodeDate(2025, 3, 1), rtl::EncodeDate(2025, 3, 31), rtl::Currency(1500));
    // The entry at 18:00 of the last day counts; the next month's does not.
    EXPECT_EQ(t.Pagar, rtl::Currency(379.17));
    EXPECT_EQ(t.Descontar, rtl::Currency(200));
    EXPECT_EQ(t.Total, rtl::Currency(1879.17));
    EXPECT_EQ(t.AReceber, rtl::Currency(1679.17));
    // The comparison range stops before 1 April, because an upper limit of '2025-03-31' would mean
    // midnight and drop the 262,50 entered at 18:00.
    const QString range = "COMISSOES_COD_FUNCIONARIO = 2 AND COMISSOES_DT_COMISSAO >= '2025-03-01' AND "
                          "COMISSOES_DT_COMISSAO < '2025-04-01'";
    EXPECT_EQ(t.Pagar,
              rtl::Currency(
                  Value("SELECT SUM(COMISSOES_VL_TOTAL) FROM CAD_COMISSOES WHERE COMISSOES_TIPO = 'PAGAR' AND " + range)
                      .toDouble()));
    EXPECT_EQ(
        t.Descontar,
        rtl::Currency(
            Value("SELECT SUM(COMISSOES_VL_TOTAL) FROM CAD_COMISSOES WHERE COMISSOES_TIPO <> 'PAGAR' AND " + range)
                .toDouble()));
    // A month without rows must give zero sums, although SQL's SUM returns null when no row
    // matches, so the salary comes through unchanged.
    const CR::TTotals empty =
        CR::PeriodTotals(db(), 2, rtl::EncodeDate(2025, 5, 1), rtl::EncodeDate(2025, 5, 31), rtl::Currency(1500));
    EXPECT_EQ(empty.Total, rtl::Currency(1500));
    EXPECT_EQ(empty.AReceber, rtl::Currency(1500));
}

TEST_F(ExpensesDb, SaveWritesThePayableOnlyForEmployeesSetUpForIt)
{
    const CR::TSaveResult a = CR::Save(db(), Entry(30), For(1));
    ASSERT_EQ(a.Outcome, CR::TOutcome::Saved);
    EXPECT_EQ(a.Message, CR::kPayableMessage);
    EXPECT_EQ(Payables(a.Codigo), 1);
    // The values follow the column order of the query below. Its two dates come last and have no
    // entry here, which lets the loop stop before them.
    const QVariantList expected = {1, -11, 0.0, 0.0, "MARIA", 1, "PEDÁGIO", 1, 30.0, "N", 0.0, 0.0, 0.0, "", 1, 1};
    QVariantList row;
    TQuery q(&db());
    q.SQL.Add("SELECT COD_DEPARTAMENTO, COD_SETOR, VLR_JUROS, VLR_DESCONTO, DS_USUARIO_C, COD_FUNCIONARIO, DESCRICAO, "
              "NR_PARCELA, "
              "VLR_PARCELA, BO_RECEBIDA, VL_REC_DINHEIRO, VL_REC_CHEQUE, VL_REC_BANCO, NOTAFISCAL, CD_EMPRESA, "
              "MOEDA_ID, DT_CONTAPAGAR, "
              "DT_VENCIMENTO FROM PARCELAS_PAGAR WHERE PARCPAGAR_COMISSOES_CODIGO = :p");
    q.ParamByName("p").SetAsInteger(a.Codigo);
    q.Open();
    // Values are compared as text, so a column's numeric type does not matter: 30.0 and 30 both
    // read "30". The index is printed to show which column differs.
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(q.Fields(i)->Value().toString(), expected[i].toString()) << i;
    EXPECT_EQ(q.FieldByName("DT_VENCIMENTO")->AsDateTime(), rtl::EncodeDate(2025, 3, 10));

    const CR::TSaveResult b = CR::Save(db(), Entry(30), For(2));
    // The message tells the user which case applied. The expense is saved either way, and only the
    // payable depends on the employee's setting.
    EXPECT_EQ(b.Message, CR::kReportOnlyMessage);
    EXPECT_EQ(Payables(b.Codigo), 0);
    EXPECT_NE(a.Codigo, b.Codigo);
    EXPECT_EQ(
        Value("SELECT COMISSOES_COD_FUNCIONARIO FROM CAD_COMISSOES WHERE COMISSOES_CODIGO = ?", {b.Codigo}).toInt(), 2);
}

// Covers two ways of failing. Invalid input comes back as an outcome with a message before
// anything is written, while a database error during the save is thrown to the caller.
TEST_F(ExpensesDb, BadInputAndAFailedPayableWriteNothing)
{
    EXPECT_EQ(CR::Save(db(), Entry(0), For(1)).Outcome, CR::TOutcome::Warning);
    EXPECT_EQ(CR::Save(db(), Entry(0), For(1)).Message, CR::kTotalMessage);
    CR::TEntry noDepartment = Entry(10);
    noDepartment.Departamento.reset();
    EXPECT_EQ(CR::Save(db(), noDepartment, For(1)).Message, "O campo 'Departamento' deve ter um valor");
    CR::TEntry noDescription = Entry(10);
    // Blanks alone count as an empty description.
    noDescription.Description = "  ";
    EXPECT_EQ(CR::Save(db(), noDescription, For(1)).Outcome, CR::TOutcome::Refused);
    EXPECT_EQ(Entries(), 0);

    db().ExecDirect("CREATE EXCEPTION E_FALHA_TESTE 'falha forçada'");
    // The trigger fails only for the sector code -11 that Save writes on its payables, so the
    // error arises while the payable is being inserted.
    db().ExecDirect("CREATE TRIGGER PARCELAS_PAGAR_FALHA FOR PARCELAS_PAGAR BEFORE INSERT AS BEGIN "
                    "IF (NEW.COD_SETOR = -11) THEN EXCEPTION E_FALHA_TESTE; END");
    EXPECT_ANY_THROW(CR::Save(db(), Entry(10), For(1)));
    // No expense may remain without its payable. Both belong to one transaction, so the failed
    // insert takes the expense with it.
    EXPECT_EQ(Entries(), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM PARCELAS_PAGAR").toInt(), 0);
}

// A number worked out from the rows each station can see would repeat, as neither sees the other's
// uncommitted entry.
TEST_F(ExpensesDb, TwoStationsSavingAtOnceGetTwoNumbers)
{
    // The second station's save is still uncommitted when the first one saves.
    TDatabase other;
    // A second connection to the same database file stands in for the other station.
    other.Params << "SERVER NAME=" + t_->Path();
    other.Open();
    // With a transaction already open on this connection, Save works inside it, and its rows stay
    // uncommitted until the Commit below.
    other.StartTransaction();
    const int b = CR::Save(other, Entry(20), For(1)).Codigo;
    const int a = CR::Save(db(), Entry(10), For(1)).Codigo;
    // The commit has to come before the counts, or the second station's rows would not be visible
    // to them.
    other.Commit();
    other.Close();
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(Entries(), 2);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM PARCELAS_PAGAR WHERE COD_SETOR = -11").toInt(), 2);
}

// Follows one expense through its payable's states: open, settled, reopened and excluded. The
// steps depend on each other, since each starts from the rows the previous one left.
TEST_F(ExpensesDb, EditsAndDeletesFollowThePayablesState)
{
    const int n = CR::Save(db(), Entry(30), For(1)).Codigo;
    // An open payable follows the edit; the number stays.
    std::optional<CR::TEntry> e = CR::LoadEntry(db(), n);
    ASSERT_TRUE(e);
    e->Total = rtl::Currency(45);
    e->Comissao = rtl::EncodeDate(2025, 3, 20);
    e->Description = "PEDÁGIO E ESTACIONAMENTO";
    const CR::TSaveResult edit = CR::Save(db(), *e, For(1));
    EXPECT_EQ(edit.Codigo, n);
    EXPECT_EQ(Payables(n), 1);
    EXPECT_DOUBLE_EQ(
        Value("SELECT VLR_PARCELA FROM PARCELAS_PAGAR WHERE PARCPAGAR_COMISSOES_CODIGO = ?", {n}).toDouble(), 45.0);
    EXPECT_EQ(Value("SELECT DESCRICAO FROM PARCELAS_PAGAR WHERE PARCPAGAR_COMISSOES_CODIGO = ?", {n}).toString(),
              "PEDÁGIO E ESTACIONAMENTO");
    EXPECT_EQ(Entries(), 1);

    // Settled (with its cash row): neither the edit nor the delete changes anything.
    Exec("UPDATE PARCELAS_PAGAR SET BO_RECEBIDA = 'S', VL_REC_DINHEIRO = 45, DT_PAGAMENTO = '2025-03-21' WHERE "
         "PARCPAGAR_COMISSOES_CODIGO = ?",
         {n});
    Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, DEBITO, CAIXA_COMISSOES_CODIGO) VALUES (900, '2025-03-21', 45, ?)",
         {n});
    e->Total = rtl::Currency(50);
    const CR::TSaveResult refused = CR::Save(db(), *e, For(1));
    EXPECT_EQ(refused.Outcome, CR::TOutcome::Refused);
    EXPECT_EQ(refused.Message, CR::kPaidEditMessage);
    // The refused edit asked for 50, and the stored total is still the 45 of the last accepted
    // one.
    EXPECT_DOUBLE_EQ(Value("SELECT COMISSOES_VL_TOTAL FROM CAD_COMISSOES WHERE COMISSOES_CODIGO = ?", {n}).toDouble(),
                     45.0);
    const CR::TDeleteResult d = CR::Delete(db(), n, 50, 0);
    EXPECT_FALSE(d.Deleted);
    EXPECT_EQ(d.Message, CR::kPaidDeleteMessage);
    EXPECT_EQ(Entries(), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAIXA WHERE CAIXA_COMISSOES_CODIGO = ?", {n}).toInt(), 1);

    // Once the payment is undone elsewhere (the row excluded, the payable open), the delete goes
    // through and the payable is excluded, not deleted.
    Exec("UPDATE CAIXA SET DTEXCLUSAO = '2025-03-22' WHERE COD_CAIXA = 900");
    // The cash row is excluded and the payable reopened, so neither still marks the expense as
    // paid when the delete is tried again.
    Exec("UPDATE PARCELAS_PAGAR SET BO_RECEBIDA = 'N', VL_REC_DINHEIRO = 0, DT_PAGAMENTO = NULL WHERE "
         "PARCPAGAR_COMISSOES_CODIGO = ?",
         {n});
    EXPECT_TRUE(CR::Delete(db(), n, 50, 51).Deleted);
    EXPECT_EQ(Entries(), 0);
    EXPECT_EQ(Payables(n), 0);
    // The row is read without the exclusion filter, because it still exists and records who
    // deleted it, 50, and who authorised that, 51.
    EXPECT_EQ(Value("SELECT USUARIO_EXCLUIU || '/' || USUARIO_AUTORIZOU FROM PARCELAS_PAGAR WHERE "
                    "PARCPAGAR_COMISSOES_CODIGO = ?",
                    {n})
                  .toString(),
              "50/51");

    // An entry without a payable gets none on an edit; a settlement's entry gets none at all.
    const int m = CR::Save(db(), Entry(10), For(2)).Codigo;
    // The employee is switched to payables after the expense was saved without one. Saving it
    // again adds none, so the setting counts when the entry is created and not on later edits.
    Exec("UPDATE FUNCIONARIO SET CONTAS_PAGAR = 'S' WHERE COD_FUNCIONARIO = 2");
    std::optional<CR::TEntry> f = CR::LoadEntry(db(), m);
    CR::Save(db(), *f, For(2));
    EXPECT_EQ(Payables(m), 0);
    CR::TSaveContext settlement = For(1);
    // This overrides the employee's own setting: employee 1 normally gets a payable, and here none
    // is written.
    settlement.WithoutPayable = true;
    const int s = CR::Save(db(), Entry(1679.17, "DESCONTAR"), settlement).Codigo;
    EXPECT_EQ(Payables(s), 0);
}

// Times, decimals and unset fields must come back as they went in, since an edited entry is loaded
// from the database and recomputed from these values.
TEST_F(ExpensesDb, StoredEntryRoundTrips)
{
    CR::TEntry e = Entry(116.67);
    e.Kind = "HORAS";
    e.Unit = rtl::Currency(12.5);
    e.HrStart = rtl::EncodeTime(8, 0, 0, 0);
    e.HrEnd = rtl::EncodeTime(17, 20, 0, 0);
    e.HrTotal = rtl::EncodeTime(9, 20, 0, 0);
    e.Quantity = 9.33;
    e.KmStart = e.KmEnd = 0;
    e.Os = 77;
    const int n = CR::Save(db(), e, For(2)).Codigo;
    const std::optional<CR::TEntry> back = CR::LoadEntry(db(), n);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Kind, "HORAS");
    EXPECT_EQ(*back->Unit, rtl::Currency(12.5));
    // Checking the displayed text instead of the raw time avoids depending on the exact fraction
    // of a day that the database returns.
    EXPECT_EQ(CR::ColumnText(*back, CR::TKind::Horas, CR::TValueColumn::HrTotal), "09:20");
    EXPECT_EQ(CR::ColumnText(*back, CR::TKind::Horas, CR::TValueColumn::HrFinal), "17:20");
    EXPECT_DOUBLE_EQ(*back->Quantity, 9.33);
    EXPECT_EQ(back->Os, 77);
    // Litres was never set and must come back unset. Turning null into 0 would make an unused
    // field look filled in.
    EXPECT_FALSE(back->Litres.has_value());
    // The test never sets this field, so the value shown is the one a new entry gets by default.
    EXPECT_EQ(back->Pago, "NÃO");
}

} // namespace
