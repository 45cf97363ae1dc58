// Event tickets: one per name and copy, the payments checked with profile A, what was paid booked
// before printing (the receivables and one movement per form), the two settings files.

#include "ClubFixture.h"
#include "core/SenhaTecladoU.h"
#include "core/controls/TFlatEditUnit.h"
#include "leisure/club/cadIngressoU.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/IniFiles.h"

namespace {

namespace I = cadIngressoRules;

// Fixture for the ticket screen. Receipts are collected in jobs as title and text instead of being
// printed, so a test can count them and read them, and an empty list proves that nothing was
// issued.
class ClubTickets : public ClubTest {
protected:
    void SetUp() override
    {
        ClubTest::SetUp();
        Login("GERENTE", 61);
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (9901, 'BANCO UM')");
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (9902, 'BANCO DOIS')");
        // Account 71 has an agency digit and 72 has none, which gives both forms of the caption in
        // the account list. That list is sorted by bank name, so BANCO DOIS (72) is index 0 and
        // BANCO UM (71) index 1.
        for (auto [code, bank, digit] : {std::tuple{71, 9901, "5"}, std::tuple{72, 9902, ""}})
            st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, "
                    "CONTA, DIGITO2, COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR) VALUES (?, 1, ?, 'CORRENTE', '1000', ?, "
                    "'9901', '7', 1, 'SP', '1', 'CLUBE')",
                    {code, bank, QString(digit)});
    }
    void TearDown() override
    {
        delete form;
        ClubTest::TearDown();
    }
    // Opens the screen with a filled-in event at 20,00 a ticket. Folder, clock and print hook are
    // set before the form is shown, so nothing done on opening touches other files or the real
    // date. Each name is added through its button, as a user would. A test that opens a second
    // screen must delete the first one itself.
    TcadIngressoF& Screen(const QStringList& names = {}, int copies = 1)
    {
        form = new TcadIngressoF(nullptr, st.db->Database());
        form->Folder = st.work;
        form->Clock = [] { return Day(); };
        form->PrintJob = [this](const print::TReceipt& r, const QString& title) {
            // The empty string reports no error, and the form goes on to its success message.
            jobs << title + "\n" + r.Text();
            return QString();
        };
        vcltest::ShowForm(form);
        form->edtEvento->SetText("BAILE DE VERAO");
        form->FlatEdit1->SetText("20/06/2025");
        form->edtLocal->SetText("SALAO");
        form->FlatEdit2->SetMirav_Value(20);
        form->FlatEdit3->SetText(QString::number(copies));
        for (const QString& n : names) {
            form->edtNome->SetText(n);
            form->Button3Click(nullptr);
        }
        return *form;
    }
    // Expects exactly the one dialog given, the success text by default. Tests that expect a
    // refusal pass its message.
    void Print(const char* message = "Imgressos emitidos com sucesso!")
    {
        vcltest::ExpectDialog(message);
        form->Button2Click(nullptr);
        vcltest::Verify();
    }
    int Count(const QString& sql) { return st.Value(sql).toInt(); }
    // A date column may arrive as a date, a timestamp or a plain day number; all three become the
    // same text. Qt writes the month as MM, since its mm means minutes, while the rtl function
    // takes mm for the month.
    static QString DayText(const QVariant& v)
    {
        if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString("dd/MM/yyyy");
        if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().toString("dd/MM/yyyy");
        return rtl::FormatDateTime("dd/mm/yyyy", v.toDouble());
    }
    TcadIngressoF* form = nullptr;
    QStringList jobs;
};

TEST_F(ClubTickets, OneTicketPerNameAndCopy)
{
    TcadIngressoF& f = Screen({"CAIO", "ANA", "BIA"}, 2);
    Print();
    // Three names times two copies. The names were entered as CAIO, ANA, BIA, yet ANA's ticket
    // comes first: they are printed in alphabetical order. The year typed as 2025 is printed as
    // 25.
    ASSERT_EQ(jobs.size(), 6);
    EXPECT_TRUE(jobs.first().startsWith("INGRESSOS\nCliente\nANA\nBAILE DE VERAO\nData\n20/06/25\n"))
        << jobs.first().toStdString();
    EXPECT_TRUE(jobs.first().contains("Valor\nR$ 20,00\n\n\n\n--------------------------\nAUTORIZADO POR GERENTE"));
    EXPECT_TRUE(f.Printed);
    // These amounts are only for the picture; they go back to 0 without a print in between, so
    // they are never booked.
    f.edtDinheiro->SetMirav_Value(40);
    f.edtAPrazo->SetMirav_Value(20);
    EXPECT_FALSE(vcltest::SavePng(&f, "ingressos").isEmpty());
    f.edtDinheiro->SetMirav_Value(0);
    f.edtAPrazo->SetMirav_Value(0);
    // No payment, profile A off: nothing booked.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM RECEBER"), 0);

    jobs.clear();
    delete form;
    // Cleared as well as deleted, so that TearDown does not delete the old form again should the
    // new one fail to build.
    form = nullptr;
    // Without names the copies alone set the number of tickets, and the "Cliente" block is left
    // out.
    Screen({}, 2);
    Print();
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_FALSE(jobs.join("").contains("Cliente"));
    // The event is remembered.
    EXPECT_EQ(I::ReadEvent(form->EventFile()).Evento.toStdString(), "BAILE DE VERAO");
}

TEST_F(ClubTickets, PaymentsAreBookedBeforePrinting)
{
    // A receivable reads as amount, received, due date, on credit, cash received; rows are joined
    // by " | ". An empty string means no row in that table.
    struct Case {
        const char* name;
        double cash, credit, debit;
        std::string receivables, cash_rows, bank_rows;
    };
    // Any amount on credit moves the due date of both receivables one month on, from 15/06 to
    // 15/07, and marks both as on credit, even the 50.00 already paid. Without credit the due date
    // is the day itself. Cash goes to CAIXA and debit to CAIXA_BANCO; the part on credit makes no
    // movement.
    const Case cases[] = {
        {"cash and on credit", 50, 30, 0, "50.00 S 15/07/2025 S 50.00 | 30.00 N 15/07/2025 S 0.00",
         "50.00 DINHEIRO paid", ""},
        {"cash alone", 50, 0, 0, "50.00 S 15/06/2025 N 50.00", "50.00 DINHEIRO paid", ""},
        {"debit", 0, 0, 20, "20.00 S 15/06/2025 N 0.00", "", "20.00 CARTÃO DÉBITO 71 paid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty tables. The movements, which refer to a receivable by
        // RECTO_CODIGO, are removed before the receivables.
        st.Exec("DELETE FROM CAIXA");
        st.Exec("DELETE FROM CAIXA_BANCO");
        st.Exec("DELETE FROM RECEBER");
        delete form;
        form = nullptr;
        TcadIngressoF& f = Screen({"ANA"});
        // One ticket costs 20,00, but 50 and 30 are accepted: profile A is off here, so the
        // payments are not compared with the price.
        f.edtDinheiro->SetMirav_Value(c.cash);
        f.edtAPrazo->SetMirav_Value(c.credit);
        f.edtDebito->SetMirav_Value(c.debit);
        // Index 1 is account 71, the one the debit case expects in its bank row.
        f.cbContas->SetItemIndex(1);
        Print();
        auto& db = *st.db->Database();
        QStringList r;
        for (const QVariantList& row : data::CachedRows(
                 db, "SELECT VL_PARCELA, BO_RECEBIDA, DT_VENCIMENTO, RECEBER_APRAZO, VL_REC_DINHEIRO, DESCRICAO, "
                     "REC_ADDCREDITO, COD_SETOR FROM RECEBER ORDER BY REC_CODIGO")) {
            r << QString("%1 %2 %3 %4 %5")
                     .arg(row[0].toDouble(), 0, 'f', 2)
                     .arg(row[1].toString(), DayText(row[2]), row[3].toString())
                     .arg(row[4].toDouble(), 0, 'f', 2);
            // These three columns are the same for every receivable in every case, so they are
            // checked here and kept out of the table.
            EXPECT_EQ(row[5].toString(), "INGRESSO");
            EXPECT_EQ(row[6].toString(), "S");
            EXPECT_EQ(row[7].toInt(), -16);
        }
        EXPECT_EQ(r.join(" | ").toStdString(), c.receivables);
        // Serves both tables. Only the bank query has a fifth column, the account, which is put
        // after the payment form: "CARTÃO DÉBITO 71". Receivable codes differ from case to case,
        // so the row says "paid" when it points to the receivable the form reports as paid.
        auto movements = [&](const QString& sql) {
            QStringList out;
            for (const QVariantList& row : data::CachedRows(db, sql))
                out << QString("%1 %2%3 %4")
                           .arg(row[0].toDouble(), 0, 'f', 2)
                           .arg(row[1].toString(), row.size() > 4 ? " " + row[4].toString() : QString(),
                                row[2].toInt() == f.PaidReceivable ? "paid" : "other");
            return out.join(" | ").toStdString();
        };
        EXPECT_EQ(movements("SELECT CREDITO, FORMAPGTO, RECTO_CODIGO, DESCRICAO FROM CAIXA"), c.cash_rows);
        EXPECT_EQ(movements("SELECT CREDITO, FORMA_DEPOSITO, RECTO_CODIGO, DESCRICAO, COD_CONTAS_EMPRESA FROM "
                            "CAIXA_BANCO"),
                  c.bank_rows);
        // The payments went back to 0.
        EXPECT_EQ(f.Payments().Total(), rtl::Currency());
    }
    // Without the console: "CRÉDITO AO CLIENTE".
    EXPECT_EQ(st.Value("SELECT DESCRICAO FROM CAIXA_BANCO").toString().toStdString(), "CRÉDITO AO CLIENTE");
}

TEST_F(ClubTickets, ChecksAndFaultsPrintNothing)
{
    st.Exec("UPDATE EMPRESA SET EMPRESA_CLUBPROFILEA = 'S'");
    TcadIngressoF& f = Screen({"ANA"});
    // One ticket at 40,00. With profile A on, no payment at all gives the first message, and 30
    // against 40 the second.
    f.FlatEdit2->SetMirav_Value(40);
    Print("Favor informar um valor!");
    f.edtDinheiro->SetMirav_Value(30);
    Print("Favor informar o valor recebido corretamente!");
    EXPECT_TRUE(jobs.isEmpty());
    EXPECT_FALSE(f.Printed);

    // A fault between the receivables and the movements books nothing and prints nothing.
    auto& db = *st.db->Database();
    db.ExecDirect("CREATE EXCEPTION E_TESTE_INGRESSO 'recusado'");
    // The receivable is written first and the cash movement hits this trigger. RECEBER being empty
    // afterwards shows that the receivable was rolled back too. The 40 stays in its field, unlike
    // after a success, so the user can try again.
    db.ExecDirect("CREATE TRIGGER T_TESTE_INGRESSO FOR CAIXA BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_INGRESSO; END");
    f.edtDinheiro->SetMirav_Value(40);
    Print("Não foi possível lançar os ingressos");
    EXPECT_TRUE(jobs.isEmpty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM RECEBER"), 0);
    EXPECT_EQ(f.Payments().Dinheiro, rtl::Currency(40));
    // Dropped before the next step, so that an empty RECEBER there is due to the refused keypad
    // and not to the trigger.
    db.ExecDirect("DROP TRIGGER T_TESTE_INGRESSO");

    // A user without RECEBER is asked the keypad; refused, nothing happens.
    st.Exec("UPDATE USUARIOS SET RECEBER = 'N' WHERE CODIGO = 61");
    Login("GERENTE", 61);
    // The handler checks which right is asked for and approves nothing, which counts as a refusal.
    // The button is clicked directly because Print() would wait for a message that does not come.
    vcltest::ExpectModal<TSenhaTecladoF>([](TSenhaTecladoF& k) { EXPECT_EQ(k.Permission.toStdString(), "RECEBER"); });
    f.Button2Click(nullptr);
    vcltest::Verify();
    EXPECT_TRUE(jobs.isEmpty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM RECEBER"), 0);
}

TEST_F(ClubTickets, MembersTicketsAndTheSettingsFiles)
{
    Customer(20, "BRUNO FILHO");
    TcadIngressoF& f = Screen({"BRUNO FILHO"});
    // Member and mode are set from outside the screen. The customer's code then goes into both the
    // receivable and the movement, and the movement's text becomes "INGRESSO(S)".
    f.TicketMode = true;
    f.Member = 20;
    f.edtDinheiro->SetMirav_Value(20);
    Print();
    EXPECT_EQ(st.Value("SELECT DESCRICAO || ' ' || COD_CLIENTE FROM CAIXA").toString().toStdString(), "INGRESSO(S) 20");
    EXPECT_EQ(st.Value("SELECT COD_CLIENTE FROM RECEBER").toInt(), 20);

    // Bank accounts by bank name; the one without an agency digit without its "DÍG:".
    ASSERT_EQ(f.cbContas->Items().Count(), 2);
    EXPECT_EQ(f.cbContas->Items()[0].toStdString(), "BANCO DOIS - CLUBE - AG:1000 CONTA:9901 DÍG:7");
    EXPECT_EQ(f.cbContas->Items()[1].toStdString(), "BANCO UM - CLUBE - AG:1000 DÍG:5 CONTA:9901 DÍG:7");

    // Ticket types: twenty stored, two saved empty the rest.
    {
        rtl::TIniFile ini(f.TypesFile());
        for (int i = 1; i <= 20; ++i) ini.WriteString("INGRESSO", QString("TIPO%1").arg(i), QString("T%1").arg(i));
    }
    // The label works as a switch: the first click shows the stored types in the list, the second
    // one saves the list to the file.
    f.Label9Click(nullptr);
    EXPECT_EQ(f.ListBox2->Items().Count(), 20);
    f.ListBox2->Items().Clear();
    for (const char* t : {"INTEIRA", "MEIA"}) {
        f.edtTipo->SetText(t);
        f.Button1Click(nullptr);
    }
    f.Label9Click(nullptr);
    EXPECT_EQ(I::ReadTicketTypes(f.TypesFile()).join(",").toStdString(), "INTEIRA,MEIA");
    rtl::TIniFile ini(f.TypesFile());
    // Saving two types still writes the later keys, but empty. The default "x" tells an empty key
    // from a missing one: getting "" back means that TIPO3 is there without a value.
    // ReadTicketTypes skips such keys and returns two.
    EXPECT_TRUE(ini.ValueExists("INGRESSO", "TIPO20"));
    EXPECT_EQ(ini.ReadString("INGRESSO", "TIPO3", "x").toStdString(), "");
    EXPECT_EQ(f.suiComboBox1->Items().Count(), 2);
}

} // namespace
