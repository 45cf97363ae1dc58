// The payables console's alteration, receipt and renegotiation entries on a real database: the
// batch alteration dialog and what it copies (the marks, the shared values, the creditor, vehicle
// and account, a settled row's value refused, a row changed meanwhile, the selection alone), the
// due date of a payable, the receipt of the selection read back from the PDF, the renegotiation
// and its undo, and the rights check of each entry.

#include "FinanceStation.h"
#include "core/cadInputBoxU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "finance/cadAlteraDataBancoU.h"
#include "finance/cadPlanodeContasU.h"
#include "finance/cash/cadChequesU.h"
#include "finance/cash/cadLancaChequesU.h"
#include "finance/payables/AlteraPagarRules.h"
#include "finance/payables/cadAlteraPagarU.h"
#include "finance/payables/cadBaixaPagarRules.h"
#include "finance/payables/cadConsultaPagarU.h"
#include "finance/payables/cadContasReceberU.h"
#include "finance/receivables/ReparcelamentoRules.h"
#include "finance/receivables/cadReceberDialogosU.h"
#include "finance/receivables/cadReparcelamentoU.h"
#include "people/CadClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QRPrinter.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/Golden.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace consulta_pagar_acoes {

namespace A = AlteraPagarRules;
using A::TCampo;
// Fixed "today" that Open hands to the console, so results do not depend on the machine's clock.
// It lies between the two due dates most tests use: 10/03/2024 is already past and 10/04/2024 is
// still to come.
const rtl::TDateTime kHoje = rtl::EncodeDate(2024, 3, 15);

// Runs the external pdftotext tool, which must be installed. "-layout" keeps the columns of the
// page and the final "-" sends the text to standard output, where it is read as UTF-8.
QString PdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // False when the tool cannot be started as well as when it passes 30 seconds. The caller then
    // gets an empty text, so the receipt test fails on its comparison and does not hang.
    if (!p.waitForFinished(30000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A test normally goes through Row, Open, Select and Menu in that order: Open lists the rows
// already inserted, and Select and Menu dereference the console that Open creates. The modal forms
// and dialogs an entry will show are queued before Menu is called, because the click is what runs
// them.
class ConsultaPagarAcoes : public vcltest::TScreenTest {
protected:
    // Declared before the console, so it is destroyed after it: the console works on a pointer to
    // this station's database.
    TFinanceStation st;
    // Null until Open is called. A test that builds a dialog by itself leaves it null and may then
    // use neither Select nor Menu.
    std::unique_ptr<TcadConsultaPagarF> console;
    QStringList asked; // the keypad's requests
    // What the keypad hook returns: true plays a user who cancels. The hook reads it at the moment
    // of the request, so a test may set it after SetUp has run.
    bool refuse = false;

    void SetUp() override
    {
        // The forms reach the data module through this global, so it has to point to the station
        // before OpenUsuarios is called through it below.
        dadosF = st.dados.get();
        st.AddUser(5, "ANA", "SEGREDO");
        // Both rights are granted before OpenUsuarios runs. A test that withdraws one has to open
        // the user again for the change to count.
        st.Exec("UPDATE USUARIOS SET EXCLUIR_PAGAR = 'S', BAIXA_PAGAR = 'S' WHERE CODIGO = 5");
        dadosF->OpenUsuarios("ANA");
        dadosF->UserCode = 5;
        dadosF->UserLogin = "ANA";
        // Replaces the rights prompt. A request is kept as the right, a space and the text, for
        // example "EXCLUIR_PAGAR ALTERAR PARCELA PAGAR". The lambda holds this fixture's address,
        // so TearDown has to remove it.
        PrincipalHooks::Keypad() = [this](const QString& right, const QString& text) {
            asked << right + " " + text;
            return refuse;
        };
        // Supplier 7 is the creditor Row gives its instalments and is identified by a CNPJ.
        // Supplier 8 below has a CPF stored as bare digits, which lets the receipt test see the
        // punctuation being added.
        st.Exec(
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CPF_CNPJ) VALUES (7, 'FORNECEDOR SA', 'ATIVO', "
            "'11.222.333/0001-81')");
        st.Exec(
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CPF_CNPJ) VALUES (8, 'JOSE DA SILVA', 'ATIVO', "
            "'39053344705')");
        // The alteration dialog shows this vehicle as plate, description and maker: "ABC1234 -
        // CAMINHAO - VOLVO".
        st.Exec("INSERT INTO CAD_VEIC (VEIC_CODIGO, VEIC_DESCRICAO, VEIC_FABRICANTE, VEIC_PLACA) VALUES (3, "
                "'CAMINHAO', 'VOLVO', "
                "'ABC1234')");
        // Account 10 is the one Row writes on its instalments; account 11 below exists so that the
        // batch test has another one to change to.
        st.Exec("INSERT INTO CAD_PLANOCONTAS (PLANOCONTAS_CODIGO, PLANOCONTAS_PLANO, PLANOCONTAS_DESCRICAO) VALUES "
                "(10, '1.1', "
                "'ALUGUEIS')");
        st.Exec("INSERT INTO CAD_PLANOCONTAS (PLANOCONTAS_CODIGO, PLANOCONTAS_PLANO, PLANOCONTAS_DESCRICAO) VALUES "
                "(11, '1.2', "
                "'FRETES')");
        // Instalments the program creates get keys from 1000 up. Keys passed to Row must therefore
        // stay below 1000, both to avoid a collision and because Column's default filter uses that
        // limit to leave generated rows out.
        st.Db().ExecDirect("ALTER SEQUENCE GEN_PARCELASPAGAR_ID RESTART WITH 1000");
    }
    void TearDown() override
    {
        // The console goes first, while the data module and the hooks it may use are still in
        // place. The hooks go next because the keypad lambda points into this fixture, and the
        // base class comes last.
        console.reset();
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    // An open instalment of 100,00 of document 4512 (three instalments) of the supplier 7.
    void Row(int key, int parcela, const QDate& vencimento, const QString& more = QString(),
             const QVariantList& values = {})
    {
        // One "?" for each extra value, so `more` has to name exactly as many columns as `values`
        // holds. "PGTO_CODIGO, DT_PAGAMENTO" with two values adds ", ?, ?" to the VALUES list.
        QStringList marks;
        for (int i = 0; i < values.size(); ++i) marks << "?";
        // The three fixed parameters are bound first and the extra ones follow in the order of
        // `more`. BO_RECEBIDA is always written as 'N' here, so a test that needs a settled row
        // updates it afterwards.
        st.Exec(
            QString(
                "INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, TOT_PARCELAS, VLR_PARCELA, VL_RECEBER, "
                "BO_RECEBIDA, "
                "DT_VENCIMENTO, NF, DESCRICAO, COD_CLIENTE, MOEDA_ID, COD_SETOR, VEIC_CODIGO, PLANOCONTAS_CODIGO%1) "
                "VALUES (?, ?, 3, 100, 100, 'N', ?, '4512', 'ALUGUEL', 7, 1, 3, 3, 10%2)")
                .arg(more.isEmpty() ? QString() : ", " + more, marks.isEmpty() ? QString() : ", " + marks.join(", ")),
            QVariantList{key, parcela, vencimento} + values);
    }
    TcadConsultaPagarF& Open()
    {
        console = std::make_unique<TcadConsultaPagarF>(nullptr, &st.Db());
        // Set before the form is shown, so that nothing it does on opening uses the real date.
        console->Hoje = kHoje;
        vcltest::ShowForm(console.get());
        // Both boxes are ticked so that settled and open instalments are listed together; several
        // tests select a mixture of the two. The button pressed afterwards applies the filter.
        console->cbPagas->SetChecked(true);
        console->cbAPagar->SetChecked(true);
        vcltest::Press(console->suiButton13);
        return *console;
    }
    // The rows of these keys selected, the cursor on `cursor`.
    void Select(const QList<int>& keys, int cursor)
    {
        TcadConsultaPagarF& c = *console;
        // The loops below run up to RecordCount, so the rows are fetched completely first; a row
        // not yet fetched could not be selected.
        c.qryReceber->FetchAll();
        // Clears what an earlier call or the form itself left selected, so the selection ends up
        // being exactly `keys`.
        for (int r = 0; r < c.qryReceber->RecordCount(); ++r) c.suiDBGrid1->SelectRow(r, false);
        for (int r = 0; r < c.qryReceber->RecordCount(); ++r)
            if (keys.contains(c.qryReceber->RecordValue(r, c.qryReceber->FieldByName("CD_CONTASPAGAR")).toInt()))
                c.suiDBGrid1->SelectRow(r, true);
        // Done last and independently of the selection: the cursor may stand on a row that is not
        // selected, as in Select({2}, 1). Some entries work on the selection and others on the
        // cursor's row.
        c.qryReceber->Locate("CD_CONTASPAGAR", cursor);
    }
    // The caption must match the key exactly, including the "&" of the shortcut letter and the
    // accents. An unknown caption gives a null item and the assertion leaves this helper only, so
    // the test itself goes on. A disabled item is reported but still clicked.
    void Menu(const char* caption)
    {
        TMenuItem* m = console->ItensMenu.value(QString::fromUtf8(caption));
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->Enabled()) << caption;
        m->Click();
    }
    // Evaluates `expr` on the matching instalments in key order and joins the results with spaces,
    // for example "31 31 31" for three receipt numbers. A null gives "-". Since "||" with a null
    // operand is null, callers wrap nullable parts in COALESCE, or the whole row would collapse to
    // "-". The text of one row must fit in 60 characters.
    QString Column(const QString& expr, const QString& where = "CD_CONTASPAGAR < 1000")
    {
        return st
            .Value("SELECT LIST(X, ' ') FROM (SELECT COALESCE(CAST(" + expr +
                   " AS VARCHAR(60)), '-') AS X FROM PARCELAS_PAGAR WHERE " + where + " ORDER BY CD_CONTASPAGAR)")
            .toString();
    }
    // A snapshot to compare before and after an entry that must write nothing. A row starts like
    // "1:2024-03-10:ALUGUEL:7:", and nulls are replaced column by column so that one does not hide
    // the others. The "1 = 1" filter takes in generated rows too, so an inserted or deleted
    // instalment also shows. Amounts are not part of it.
    QString Rows()
    {
        QStringList cols;
        for (const char* c : {"CD_CONTASPAGAR", "CAST(DT_VENCIMENTO AS DATE)", "DESCRICAO", "COD_CLIENTE", "NR_RECIBO",
                              "STATUS", "REPARCELAMENTO", "USUARIO_AUTORIZOU", "DT_PAGAMENTO"})
            cols << QString("COALESCE(CAST(%1 AS VARCHAR(30)), '-')").arg(c);
        return Column(cols.join(" || ':' || "), "1 = 1");
    }
    // Follows the order of Campos(), not the order in which the marks were set, so expected lists
    // have to be written in that order.
    static QList<TCampo> MarkedOf(const TcadAlteraPagarF& d)
    {
        QList<TCampo> out;
        for (TCampo c : A::Campos())
            if (d.Marked(c)) out << c;
        return out;
    }
    // Moves the focus on as a user would with Tab. Typed values are checked for their mark after
    // this exit, because that is when the edit has finished.
    static void Leave(TControl* field) { vcltest::PressKey(field->Widget(), VK_TAB); }
};

// Opened and closed untouched: no mark, nothing written. Two rows of different due dates and
// instalment numbers: the due date starts empty, the number is disabled; a typed due date and
// description are marked (the picture) and written to both, with who authorised it.
TEST_F(ConsultaPagarAcoes, TheBatchAlterationCopiesOnlyTheMarkedColumns)
{
    Row(1, 1, QDate(2024, 3, 10));
    Row(2, 2, QDate(2024, 4, 10));
    Open();
    const QString before = Rows();
    Select({1, 2}, 1);
    // The first opening ends with mrCancel after looking only. It shows that filling the dialog
    // from two rows sets no mark by itself, which would otherwise copy values nobody typed.
    vcltest::ExpectModal<TcadAlteraPagarF>(
        [](TcadAlteraPagarF& d) {
            EXPECT_EQ(d.Caption(), "Altera Contas a Pagar");
            EXPECT_TRUE(d.BatchMode);
            EXPECT_EQ(d.suiDBEdit3->Text(), "4512");
            // Looks for digits and not for an empty text, because a date edit may still show its
            // separators when it holds no date.
            EXPECT_FALSE(d.suiDBEdit1->Text().contains(QRegularExpression("\\d")))
                << d.suiDBEdit1->Text().toStdString();
            // Zero is the value for "no common date": 10/03 and 10/04 differ, so there is nothing
            // to share.
            EXPECT_EQ(d.SharedDtVencimento, rtl::Currency());
            EXPECT_FALSE(d.suiDBEdit4->Enabled()) << "the rows differ in their number";
            EXPECT_EQ(d.FlatEdit22->Text(), "ABC1234 - CAMINHAO - VOLVO");
            EXPECT_EQ(d.FlatEdit1->Text(), "ALUGUEIS");
            EXPECT_TRUE(MarkedOf(d).isEmpty());
            EXPECT_FALSE(d.suiButton1->Enabled());
        },
        mrCancel);
    Menu("Alterar");
    EXPECT_EQ(Rows(), before);

    vcltest::ExpectModal<TcadAlteraPagarF>([](TcadAlteraPagarF& d) {
        // Day, month and two-digit year without separators: 200424 is stored as 2024-04-20.
        vcltest::Type(d.suiDBEdit1, "200424");
        Leave(d.suiDBEdit1);
        EXPECT_EQ(MarkedOf(d), QList<TCampo>{TCampo::DtVencimento});
        EXPECT_TRUE(d.suiButton1->Enabled());
        d.suiDBEdit6->SetFocus();
        // Selecting the text first makes the typing replace "ALUGUEL" instead of adding to it. The
        // description is typed in lower case and is expected in capitals in the database.
        d.suiDBEdit6->SelectAll();
        vcltest::Type(d.suiDBEdit6, "aluguel marco");
        Leave(d.suiDBEdit6);
        EXPECT_EQ(MarkedOf(d), (QList<TCampo>{TCampo::DtVencimento, TCampo::Descricao}));
        EXPECT_FALSE(vcltest::SavePng(&d, "altera_pagar").isEmpty());
        vcltest::Press(d.suiButton1);
    });
    Menu("Alterar");
    // The instalment numbers 1 and 2 and the document 4512 are read back as well, to prove that
    // the unmarked columns kept the value of their own row. The trailing 5 and ANA are the user's
    // code and login.
    EXPECT_EQ(Column("CAST(DT_VENCIMENTO AS DATE) || ':' || DESCRICAO || ':' || NR_PARCELA || ':' || NF || ':' || "
                     "USUARIO_AUTORIZOU || "
                     "':' || DS_USUARIO_A"),
              "2024-04-20:ALUGUEL MARCO:1:4512:5:ANA 2024-04-20:ALUGUEL MARCO:2:4512:5:ANA");
    // The authorisation is kept in the shared data module, so it must be back at -1 after the
    // entry; otherwise a later write could be recorded under it.
    EXPECT_EQ(dadosF->AuthorisingUserCode, -1);
}

// The creditor cleared with Delete, the vehicle emptied and a new account chosen: the creditor
// and the vehicle are null on both rows, the account is the chosen one.
TEST_F(ConsultaPagarAcoes, TheCreditorVehicleAndAccountOfTheBatch)
{
    // Both rows have the same number and due date this time, which is why the number field is
    // enabled below, unlike in the previous test.
    Row(1, 1, QDate(2024, 3, 10));
    Row(2, 1, QDate(2024, 3, 10));
    Open();
    Select({1, 2}, 1);
    vcltest::ExpectModal<TcadAlteraPagarF>([](TcadAlteraPagarF& d) {
        EXPECT_TRUE(d.suiDBEdit4->Enabled());
        EXPECT_EQ(d.suiDBLookupComboBox2->Text(), "FORNECEDOR SA");
        d.suiDBLookupComboBox2->SetFocus();
        vcltest::PressKey(d.suiDBLookupComboBox2->Widget(), VK_DELETE);
        EXPECT_EQ(MarkedOf(d), QList<TCampo>{TCampo::Cliente});
        d.FlatEdit22->SetFocus();
        d.FlatEdit22->SetText(QString());
        Leave(d.FlatEdit22);
        // -1 is the dialog's "no vehicle"; it has to reach the rows as a null, which the query at
        // the end shows as 0.
        EXPECT_EQ(d.VehicleCode, -1);
        EXPECT_TRUE(d.Marked(TCampo::Veiculo));
        // Queued before "FRE" is set, because that change of text alone opens the account search.
        // The search receives the typed fragment, and the callback fills in the choice directly,
        // as picking a row would.
        vcltest::ExpectModal<TcadPlanodeContasF>([](TcadPlanodeContasF& p) {
            EXPECT_EQ(p.FlatEdit1->Text(), "FRE");
            p.AccountCode = 11;
            p.AccountText = "FRETES";
        });
        d.FlatEdit1->SetFocus();
        d.FlatEdit1->SetText("FRE");
        EXPECT_EQ(d.AccountPlanCode, 11);
        EXPECT_EQ(d.FlatEdit1->Text(), "FRETES");
        EXPECT_TRUE(d.Marked(TCampo::PlanoContas)) << "before the column changes";
        vcltest::Press(d.suiButton1);
    });
    Menu("Alterar");
    // The nullable columns become 0 so that a null does not blank the whole row: "0:0:11" reads as
    // no creditor, no vehicle and account 11.
    EXPECT_EQ(Column("COALESCE(COD_CLIENTE, 0) || ':' || COALESCE(VEIC_CODIGO, 0) || ':' || PLANOCONTAS_CODIGO"),
              "0:0:11 0:0:11");
}

// "Orç." toggled while the caller prefills marks nothing and moves nowhere; once BatchMode is
// set it marks its column and moves to "Nr.Parcela".
TEST_F(ConsultaPagarAcoes, OrcamentoReactsOnlyInBatchMode)
{
    // Built without the console, so the moment between filling the fields and entering batch mode
    // can be held still. BatchMode is off until the test sets it.
    TcadAlteraPagarF d(nullptr, &st.Db());
    d.Prepare();
    vcltest::ShowForm(&d);
    // The focus starts on another field so that a jump to suiDBEdit4 can be noticed.
    d.suiDBEdit6->SetFocus();
    vcltest::Press(d.suiDBCheckBox1);
    EXPECT_EQ(d.tbPagar->FieldByName("BO_ORCAMENTO")->AsString(), "S");
    EXPECT_TRUE(MarkedOf(d).isEmpty());
    EXPECT_FALSE(d.suiButton1->Enabled());
    EXPECT_FALSE(d.suiDBEdit4->Widget()->hasFocus());
    // The second press toggles the same box again and is now marked: the mark follows the change
    // made in batch mode, not the value the box ends up with.
    d.BatchMode = true;
    vcltest::Press(d.suiDBCheckBox1);
    EXPECT_EQ(MarkedOf(d), QList<TCampo>{TCampo::Orcamento});
    EXPECT_TRUE(d.suiDBEdit4->Widget()->hasFocus());
}

// A new value for a settled row is refused and nothing is written; so is a batch over a row
// another station changed since the dialog was filled.
TEST_F(ConsultaPagarAcoes, SettledValuesAndChangedRowsAreRefused)
{
    // The row carries a settlement code and a payment date, and the update below marks it as
    // settled. Row 2 stays open, so one settled row in the selection is enough to refuse the
    // amount for the whole batch.
    Row(1, 1, QDate(2024, 3, 10), "PGTO_CODIGO, DT_PAGAMENTO", {40, QDateTime(QDate(2024, 3, 10), QTime(9, 0))});
    st.Exec("UPDATE PARCELAS_PAGAR SET BO_RECEBIDA = 'S' WHERE CD_CONTASPAGAR = 1");
    Row(2, 2, QDate(2024, 4, 10));
    Open();
    const QString before = Rows();
    Select({1, 2}, 1);
    vcltest::ExpectModal<TcadAlteraPagarF>([](TcadAlteraPagarF& d) {
        d.suiDBEdit5->SetFocus();
        d.suiDBEdit5->SelectAll();
        vcltest::Type(d.suiDBEdit5, "120");
        Leave(d.suiDBEdit5);
        // The description is altered too because Rows compares it and leaves the amount out. If
        // the marked description were written in spite of the refusal, the snapshots would differ.
        d.suiDBEdit6->SetFocus();
        d.suiDBEdit6->SelectAll();
        vcltest::Type(d.suiDBEdit6, "NOVA");
        Leave(d.suiDBEdit6);
        EXPECT_TRUE(d.Marked(TCampo::VlrParcela));
        vcltest::ExpectDialog(A::kValoresPagas);
        vcltest::Press(d.suiButton1);
    });
    Menu("Alterar");
    EXPECT_EQ(Rows(), before);

    vcltest::ExpectModal<TcadAlteraPagarF>([this](TcadAlteraPagarF& d) {
        d.suiDBEdit6->SetFocus();
        d.suiDBEdit6->SelectAll();
        vcltest::Type(d.suiDBEdit6, "NOVA");
        Leave(d.suiDBEdit6);
        // Plays the other station, after the dialog has read the rows and before it writes them.
        // NF is not a marked column, so the test shows that the check covers more than the columns
        // being altered.
        st.Exec("UPDATE PARCELAS_PAGAR SET NF = '9999' WHERE CD_CONTASPAGAR = 2");
        vcltest::ExpectDialog(cadBaixaPagarRules::kContaAlterada);
        vcltest::Press(d.suiButton1);
    });
    Menu("Alterar");
    // Only row 2 was changed elsewhere, yet row 1 keeps its description as well: the batch is
    // written as a whole or not at all.
    EXPECT_EQ(Column("DESCRICAO"), "ALUGUEL ALUGUEL");
}

// One row selected with the cursor on another: only the selected row changes.
TEST_F(ConsultaPagarAcoes, OnlyTheSelectedRowIsAltered)
{
    Row(1, 1, QDate(2024, 3, 10));
    Row(2, 2, QDate(2024, 4, 10));
    Open();
    // Selection and cursor differ on purpose. The dialog must show instalment 2, from the selected
    // row, and not instalment 1, where the cursor stands.
    Select({2}, 1);
    ASSERT_EQ(console->suiDBGrid1->SelectedRows().size(), 1u);
    vcltest::ExpectModal<TcadAlteraPagarF>([](TcadAlteraPagarF& d) {
        EXPECT_EQ(d.suiDBEdit4->Text(), "2");
        d.suiDBEdit6->SetFocus();
        d.suiDBEdit6->SelectAll();
        vcltest::Type(d.suiDBEdit6, "SO ESTA");
        Leave(d.suiDBEdit6);
        vcltest::Press(d.suiButton1);
    });
    Menu("Alterar");
    EXPECT_EQ(Column("DESCRICAO"), "ALUGUEL SO ESTA");
}

// The due date of the row under the cursor: written on the payable, a receivable of the same key
// untouched; closed otherwise, nothing changes.
TEST_F(ConsultaPagarAcoes, TheDueDateOfAPayable)
{
    Row(1, 1, QDate(2024, 3, 10));
    Row(2, 2, QDate(2024, 4, 10));
    // The receivable has the same key, 1, as the payable being changed, so an update sent to the
    // wrong table would show in its due date.
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, BO_RECEBIDA, DT_VENCIMENTO) VALUES (1, "
            "7, 1, 50, 'N', "
            "'2024-05-01')");
    Open();
    // Both rows are selected, but this entry works on the cursor's row: in the result below row 2
    // keeps 2024-04-10.
    Select({1, 2}, 1);
    vcltest::ExpectModal<TalteraVencimentoF>([](TalteraVencimentoF& d) {
        EXPECT_TRUE(d.PayablesMode);
        EXPECT_EQ(d.edtParcela->Text(), "1");
        EXPECT_EQ(d.edtVencimento->Text(), "10/03/24");
        // The schedule and interest fields are disabled in payables mode.
        EXPECT_FALSE(d.edtProgramacao->Enabled());
        EXPECT_FALSE(d.edtJuros->Enabled());
        d.edtVencimento->SetText("25/04/2024");
        vcltest::ExpectDialog(A::kVencimentoAlterado);
        vcltest::Press(d.btnOK);
    });
    Menu("Alterar Vencimento");
    EXPECT_EQ(Column("CAST(DT_VENCIMENTO AS DATE)"), "2024-04-25 2024-04-10");
    EXPECT_EQ(st.Value("SELECT CAST(CAST(DT_VENCIMENTO AS DATE) AS VARCHAR(10)) FROM RECEBER WHERE REC_CODIGO = 1")
                  .toString(),
              "2024-05-01");
    // A new date is entered but the form is left with mrCancel, so the typed text must not reach
    // the row.
    vcltest::ExpectModal<TalteraVencimentoF>([](TalteraVencimentoF& d) { d.edtVencimento->SetText("01/01/2025"); },
                                             mrCancel);
    // Puts the cursor back on row 1, wherever the first change left it, because the entry takes
    // its row from there.
    console->qryReceber->Locate("CD_CONTASPAGAR", 1);
    Menu("Alterar Vencimento");
    EXPECT_EQ(Column("CAST(DT_VENCIMENTO AS DATE)"), "2024-04-25 2024-04-10");
}

// Adds company data for the receipt heading and replaces the print preview by an export to PDF,
// whose text is collected in `pdfs` in the order of printing.
class ConsultaPagarRecibo : public ConsultaPagarAcoes {
protected:
    QTemporaryDir dir;
    QStringList pdfs;
    void SetUp() override
    {
        // The base comes first because the lines below use dadosF, which it sets.
        ConsultaPagarAcoes::SetUp();
        st.Exec("UPDATE EMPRESA SET RAZAO_SOCIAL = 'PADARIA PAO BOM LTDA', CNPJ = '12345678000195', CIDADE = 'CUIABÁ', "
                "IE = '131234567'");
        // The company query is closed and positioned again so that the updated name, CNPJ and city
        // are read before a receipt is printed.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        dadosF->CompanyCode = dadosF->qryEmpresa->FieldByName("COD_EMPRESA")->AsInteger();
        // Files are numbered by the texts collected so far: r0.pdf, r1.pdf. A failed assertion
        // leaves only this lambda and adds no text, which the tests then notice by checking the
        // size of `pdfs`.
        SetPreviewHook([this](TQRPrinter& printer) {
            ASSERT_TRUE(printer.Generate());
            const QString pdf = dir.filePath(QStringLiteral("r%1.pdf").arg(pdfs.size()));
            ASSERT_TRUE(printer.Pages().ExportToPDF(pdf));
            pdfs << PdfText(pdf);
        });
    }
    void TearDown() override
    {
        // The hook points to this fixture's directory and list, so it is removed before they are
        // destroyed.
        SetPreviewHook(nullptr);
        ConsultaPagarAcoes::TearDown();
    }
    // Queues the number prompt: `proposto` is what it must offer and `numero` is what is then
    // entered. Both are captured by value, since the callback runs after this function has
    // returned.
    static void Prompt(const QString& numero, const QString& proposto)
    {
        vcltest::ExpectModal<TcadInputBoxF>([numero, proposto](TcadInputBoxF& f) {
            EXPECT_EQ(f.FlatEdit1->Text(), proposto);
            f.FlatEdit1->SetText(numero);
            f.FlatButton15Click(nullptr);
        });
    }
};

// Three instalments of one document of a supplier with a CPF, two open of 100,00 and one settled
// paid 150,00 in cash with 10,00 change: 340,00, the three texts with "," and " E ", both payment
// lines; the number lands on the three. Two of them again: 200,00 and the same number.
TEST_F(ConsultaPagarRecibo, TheReceiptOfTheSelection)
{
    for (int k = 1; k <= 3; ++k) Row(k, k, QDate(2024, 3, 9 + k));
    st.Exec("UPDATE PARCELAS_PAGAR SET COD_CLIENTE = 8");
    // The cash handed over less the change gives the instalment's value, 150 - 10 = 140. With the
    // two open ones the receipt adds up to 100 + 100 + 140 = 340,00.
    st.Exec("UPDATE PARCELAS_PAGAR SET BO_RECEBIDA = 'S', VLR_PARCELA = 140, PGTO_CODIGO = 40, VL_REC_DINHEIRO = 150, "
            "VL_TROCO_DINHEIRO = 10 "
            "WHERE CD_CONTASPAGAR = 3");
    Open();
    Select({1, 2, 3}, 3);
    // The date is asked before the number, so the two expectations are queued in that order. No
    // row has a receipt number yet, and the prompt proposes 1.
    vcltest::ExpectInput("Data Recibo", "20/03/2024");
    Prompt("31", "1");
    Menu("&Imprimir Recibo");
    vcltest::Verify();
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE(
        golden::Matches(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR "/recibo-console-pagar.txt"), pdfs[0].toUtf8()));
    // Runs of spaces and line breaks become single spaces, so a phrase is found even where the
    // page wraps it. The golden comparison above uses the text as it was extracted.
    const QString t = pdfs[0].simplified();
    for (const char* s : {"RECIBO Nº31", "R$ 340,00",
                          "PAGAMENTO DA PARC.1/3 DO DOC 4512 REF: ALUGUEL, PAGAMENTO DA PARC.2/3 DO DOC 4512 REF: "
                          "ALUGUEL E PAGAMENTO DA PARC.3/3 DO DOC 4512 REF: ALUGUEL.",
                          "PAGO EM DINHEIRO: 150,00", "TROCO EM DINHEIRO: 10,00", "CPF/CNPJ: 390.533.447-05",
                          "CUIABÁ, 20 DE MARÇO DE 2024"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    EXPECT_EQ(Column("NR_RECIBO"), "31 31 31");

    Select({1, 2}, 1);
    vcltest::ExpectInput("Data Recibo", "21/03/2024");
    // The selected rows already carry number 31, so it is proposed again. The total covers just
    // the two selected rows, 100 + 100, though the third has the same number.
    Prompt("31", "31");
    Menu("&Imprimir Recibo");
    ASSERT_EQ(pdfs.size(), 2);
    EXPECT_TRUE(pdfs[1].simplified().contains("RECIBO Nº31"));
    EXPECT_TRUE(pdfs[1].simplified().contains("R$ 200,00")) << pdfs[1].toStdString();

    // Undone on the first two; the third keeps its number.
    Select({1, 2}, 1);
    vcltest::ExpectDialog("Tem certeza que desfazer o recibo?", mrYes);
    Menu("Desfazer Recibo");
    // "0:5" is a removed number with the user who authorised it. "31:0" on the third row also
    // shows that printing the receipt had recorded no authorising user.
    EXPECT_EQ(Column("COALESCE(NR_RECIBO, 0) || ':' || COALESCE(USUARIO_AUTORIZOU, 0)"), "0:5 0:5 31:0");
}

// A receipt date cancelled prints nothing and writes nothing; a cancelled number prompt neither.
TEST_F(ConsultaPagarRecibo, CancelledPromptsWriteNothing)
{
    Row(1, 1, QDate(2024, 3, 10));
    Open();
    Select({1}, 1);
    // No number prompt is queued here: cancelling the date has to end the entry before the number
    // is asked.
    vcltest::ExpectInput("Data Recibo", "20/03/2024", mrCancel);
    Menu("&Imprimir Recibo");
    vcltest::ExpectInput("Data Recibo", "20/03/2024");
    vcltest::ExpectModal<TcadInputBoxF>([](TcadInputBoxF&) {}, mrCancel);
    Menu("&Imprimir Recibo");
    EXPECT_TRUE(pdfs.isEmpty());
    EXPECT_EQ(Column("COALESCE(NR_RECIBO, 0)"), "0");
}

// The renegotiation of two open rows from the console, its undo refused while a new instalment is
// settled and then done; a settled row is not renegotiated; a row of no renegotiation says so.
TEST_F(ConsultaPagarAcoes, RenegotiationAndItsUndo)
{
    Row(1, 1, QDate(2024, 3, 10));
    Row(2, 2, QDate(2024, 4, 10));
    Row(3, 3, QDate(2024, 5, 10), "PGTO_CODIGO", {41});
    st.Exec("UPDATE PARCELAS_PAGAR SET BO_RECEBIDA = 'S' WHERE CD_CONTASPAGAR = 3");
    Open();
    // One open and one settled row: the settled one makes the whole request be refused, and the
    // row count below confirms that no instalment was created.
    Select({1, 3}, 1);
    vcltest::ExpectDialog(QString::fromUtf8(ReparcelamentoRules::kSomenteAbertas));
    Menu("Re&parcelamento");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR").toInt(), 3);

    // A row deleted by another station while the dialog is open is not renegotiated.
    Select({1, 2}, 1);
    vcltest::ExpectModal<TcadReparcelamentoF>(
        [this](TcadReparcelamentoF& d) {
            d.edtParcelas->SetText("2");
            d.edtVencimento->SetText("15/04/24");
            vcltest::Press(d.btnGerar);
            // A deletion is recorded by filling USUARIO_EXCLUIU while the row stays in the table.
            // It happens after the new instalments were generated in the dialog, so only a check
            // made on confirming can find it.
            st.Exec("UPDATE PARCELAS_PAGAR SET USUARIO_EXCLUIU = 9 WHERE CD_CONTASPAGAR = 2");
            vcltest::ExpectDialog(cadBaixaPagarRules::kContaAlterada);
            vcltest::Press(d.btnConfirmar);
        },
        mrCancel);
    Menu("Re&parcelamento");
    EXPECT_EQ(
        st.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR WHERE STATUS IS NOT NULL OR REPARCELAMENTO IS NOT NULL").toInt(),
        0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR").toInt(), 3);
    // Removes the deletion mark so that row 2 can take part in the successful renegotiation that
    // follows.
    st.Exec("UPDATE PARCELAS_PAGAR SET USUARIO_EXCLUIU = NULL WHERE CD_CONTASPAGAR = 2");

    Select({1, 2}, 1);
    vcltest::ExpectModal<TcadReparcelamentoF>([](TcadReparcelamentoF& d) {
        // The proposed total is the sum of the two rows, 100 + 100, with no interest added.
        EXPECT_EQ(d.edtTotal->Text(), "200,00");
        EXPECT_EQ(d.edtJuros->Text(), "0,00");
        d.edtParcelas->SetText("2");
        d.edtVencimento->SetText("15/04/24");
        vcltest::Press(d.btnGerar);
        vcltest::ExpectDialog("Reparcelamento efetuado com sucesso!");
        vcltest::Press(d.btnConfirmar);
    });
    Menu("Re&parcelamento");
    const int n = st.Value("SELECT MAX(REPARCELAMENTO) FROM PARCELAS_PAGAR").toInt();
    EXPECT_GT(n, 0);
    // In key order: the two originals hidden under the number n, row 3 untouched, then the two new
    // instalments with the same n and no status. The "1 = 1" filter is needed because the new keys
    // start at 1000. Both places of %1 are filled with n.
    EXPECT_EQ(
        Column("COALESCE(STATUS, '-') || ':' || COALESCE(REPARCELAMENTO, 0) || ':' || COALESCE(USUARIO_AUTORIZOU, 0)",
               "1 = 1"),
        QString("OCULTA:%1:5 OCULTA:%1:5 -:0:0 -:%1:5 -:%1:5").arg(n));

    // A new instalment settled: the undo is refused with the payables text.
    const int nova =
        st.Value("SELECT MIN(CD_CONTASPAGAR) FROM PARCELAS_PAGAR WHERE STATUS IS NULL AND REPARCELAMENTO = ?", {n})
            .toInt();
    const int outra =
        st.Value("SELECT MAX(CD_CONTASPAGAR) FROM PARCELAS_PAGAR WHERE STATUS IS NULL AND REPARCELAMENTO = ?", {n})
            .toInt();
    ASSERT_NE(nova, outra);
    st.Exec("UPDATE PARCELAS_PAGAR SET BO_RECEBIDA = 'S' WHERE CD_CONTASPAGAR = ?", {nova});
    // The instalment was settled directly in the database, so the console has to read its rows
    // again before one is selected.
    console->Filtrar();
    // The selected instalment is the unpaid one. The undo must still be refused, because the whole
    // renegotiation is examined and not just the selected row.
    Select({outra}, outra);
    vcltest::ExpectDialog("Tem certeza que deseja desfazer reparcelamento?", mrYes);
    vcltest::ExpectDialog(QString::fromUtf8(ReparcelamentoRules::kPlanoPago));
    Menu("Desfa&zer Reparcelamento");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR").toInt(), 5);

    st.Exec("UPDATE PARCELAS_PAGAR SET BO_RECEBIDA = 'N' WHERE CD_CONTASPAGAR = ?", {nova});
    console->Filtrar();
    Select({outra}, outra);
    vcltest::ExpectDialog("Tem certeza que deseja desfazer reparcelamento?", mrYes);
    Menu("Desfa&zer Reparcelamento");
    // Three rows remain: the new instalments are gone and the originals have lost both the hidden
    // status and the number. Reading with "1 = 1" would reveal a generated row left behind.
    EXPECT_EQ(Column("COALESCE(STATUS, '-') || ':' || COALESCE(REPARCELAMENTO, 0)", "1 = 1"), "-:0 -:0 -:0");

    Select({1}, 1);
    vcltest::ExpectDialog(A::kSemReparcelamento);
    Menu("Desfa&zer Reparcelamento");
    EXPECT_EQ(dadosF->AuthorisingUserCode, -1);
}

// A user without EXCLUIR_PAGAR who cancels the keypad: each entry asks with its own text and
// changes nothing.
TEST_F(ConsultaPagarAcoes, CancellingTheKeypadChangesNothing)
{
    st.Exec("UPDATE USUARIOS SET EXCLUIR_PAGAR = 'N' WHERE CODIGO = 5");
    // Opened again so that the right just withdrawn takes effect.
    dadosF->OpenUsuarios("ANA");
    refuse = true;
    // The row has a settlement, a receipt number and a renegotiation number, so the entries
    // clicked below are enabled for it.
    Row(1, 1, QDate(2024, 3, 10), "PGTO_CODIGO, NR_RECIBO, REPARCELAMENTO", {40, 31, 7});
    st.Exec("UPDATE PARCELAS_PAGAR SET BO_RECEBIDA = 'S', DT_PAGAMENTO = '2024-03-10 09:00'");
    Open();
    const QString before = Rows();
    Select({1}, 1);
    // Menu clicks the items without opening the popup, so its handler is called by hand to bring
    // their state up to date with the selected row.
    console->suiPopupMenu1->OnPopup(nullptr);
    for (const char* item : {"Alterar", "Alterar Vencimento", "Alterar Data Baixa", "Desfazer Recibo",
                             "Re&parcelamento", "Desfa&zer Reparcelamento"})
        Menu(item);
    // The order follows the clicks. Renegotiation asks for the right even on this settled row and
    // shows no other dialog, so the right comes before the check of the row's state.
    EXPECT_EQ(asked, (QStringList{"EXCLUIR_PAGAR ALTERAR PARCELA PAGAR", "EXCLUIR_PAGAR ALTERAR VENCIMENTO PAGAR",
                                  "EXCLUIR_PAGAR ALTERAR DATA BAIXA PAGAR", "EXCLUIR_PAGAR DESFAZER RECIBO PAGAR",
                                  "EXCLUIR_PAGAR REPARCELAR PAGAR", "EXCLUIR_PAGAR DESFAZER REPARCELAMENTO PAGAR"}));
    EXPECT_TRUE(vcltest::ShownModalForms().isEmpty());
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(dadosF->AuthorisingUserCode, -1);
}

// "Lançar Conta a Pagar" opens the entry form in payable mode; "Alterar Data Baixa" moves the
// payment and its cash row, and says who authorised it; "&Ver Cadastro" shows the supplier and
// "* Visualizar Cheques *" the cheques of the payment.
TEST_F(ConsultaPagarAcoes, TheEntryTheSettlementDateTheSupplierAndTheCheques)
{
    // Code 40 ties together the instalment, the cash row and the cheque inserted below; the
    // settlement date and the cheque list are reached through it.
    Row(1, 1, QDate(2024, 3, 10), "PGTO_CODIGO, DT_PAGAMENTO, VL_REC_CHEQUE",
        {40, QDateTime(QDate(2024, 3, 10), QTime(9, 0)), 100});
    st.Exec("UPDATE PARCELAS_PAGAR SET BO_RECEBIDA = 'S'");
    st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, DESCRICAO, DEBITO, CREDITO, FORMAPGTO, PGTO_CODIGO) VALUES (900, "
            "'2024-03-10 09:00', "
            "'ALUGUEL', 100, 0, 'CHEQUE', 40)");
    st.Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, VL_CHEQUE, SN_EMPRESA, SN_COMPENSADO, CHEQUE_TROCO, PGTO_CODIGO, "
            "STATUS, TITULAR, "
            "DT_PREDATADO) VALUES (70, 123, 100, 'S', 'N', 'N', 40, 'REPASSADO', 'PADARIA', '2024-03-10')");
    Open();
    Select({1}, 1);
    console->suiPopupMenu1->OnPopup(nullptr);
    vcltest::ExpectModal<TcadContasReceberF>([](TcadContasReceberF& f) { EXPECT_FALSE(f.ReceivableMode); }, mrCancel);
    Menu("Lançar Conta a Pagar");

    vcltest::ExpectModal<TcadAlteraDataBancoF>([](TcadAlteraDataBancoF& d) {
        EXPECT_TRUE(d.PayablesMode);
        EXPECT_EQ(d.SettlementCode, 40);
        d.edtData->SetText("12/03/2024 15:30");
        vcltest::ExpectDialog("Data alterada com sucesso!");
        vcltest::Press(d.btnOK);
    });
    Menu("Alterar Data Baixa");
    // The new date must stand on both sides of the settlement: here on the instalment, with the
    // authorising user, and below on the cash row with the same time.
    EXPECT_EQ(Column("CAST(DT_PAGAMENTO AS TIMESTAMP) || ':' || USUARIO_AUTORIZOU || ':' || DS_USUARIO_A"),
              "2024-03-12 15:30:00.0000:5:ANA");
    EXPECT_EQ(st.Value("SELECT CAST(DT_CAIXA AS VARCHAR(30)) FROM CAIXA WHERE COD_CAIXA = 900").toString(),
              "2024-03-12 15:30:00.0000");

    vcltest::ExpectModal<TCadClientesF>([](TCadClientesF& f) { EXPECT_EQ(f.CustomerToEdit, 7); }, mrCancel);
    Menu("&Ver Cadastro");
    // Brings the items' state up to date again, since the payment was altered after the first
    // call.
    console->suiPopupMenu1->OnPopup(nullptr);
    vcltest::ExpectModal<TcadChequesF>(
        [](TcadChequesF& f) {
            ASSERT_TRUE(f.qryCheques->Active());
            EXPECT_EQ(f.qryCheques->RecordCount(), 1);
            EXPECT_EQ(f.qryCheques->FieldByName("NR_SEQ")->AsInteger(), 70);
        },
        mrCancel);
    Menu("* Visualizar Cheques *");
}

// The double click on a row of a cheque that belongs to a purchase: the cheque read-only first,
// then the purchase on the sale screen; a console opened from the sale screen hands the purchase
// to the screen underneath and closes.
TEST_F(ConsultaPagarAcoes, TheDoubleClickOpensTheChequeThenThePurchase)
{
    // The double click reaches the sale screen through the global main form, so one is created
    // here. This function owns it and clears the global at the end.
    auto window = std::make_unique<TprincipalF>();
    principalF = window.get();
    QStringList opened;
    // The registered screens only note how they were called. They hold a reference to the local
    // list `opened`, so they have to be unregistered before the test returns.
    PrincipalScreens::Register("TcadVendaF", [&](TprincipalF& m) {
        opened << QString("venda %1 %2 %3").arg(m.OpenDocumentNumber).arg(m.OpenAsPurchase).arg(m.OpenDocumentRequest);
    });
    PrincipalScreens::Register("TcadVendaF.Reload",
                               [&](TprincipalF& m) { opened << QString("recarrega %1").arg(m.OpenDocumentNumber); });
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, ENTRADA_SAIDA) VALUES (900, 'E')");
    st.Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, VL_CHEQUE, SN_EMPRESA, SN_COMPENSADO, CHEQUE_TROCO, STATUS, "
            "TITULAR, DT_PREDATADO) "
            "VALUES (70, 123, 100, 'S', 'N', 'N', 'REPASSADO', 'PADARIA', '2024-03-10')");
    // NR_SEQ 70 links the instalment to the cheque and NOTA_FISCAL 900 to the purchase, so that
    // one double click has both to show.
    Row(1, 1, QDate(2024, 3, 10), "NR_SEQ, NOTA_FISCAL", {70, 900});
    Open();
    vcltest::ExpectModal<TcadLancaChequesF>([](TcadLancaChequesF& f) { EXPECT_FALSE(f.suiDBEdit1->Enabled()); },
                                            mrCancel);
    console->suiDBGrid1->OnDblClick(nullptr);
    EXPECT_EQ(opened, QStringList{"venda 900 1 1"});

    // Switches to the second route: the same double click still shows the cheque first, then calls
    // the reload entry instead of opening a new sale screen.
    console->OpenedFromSale = true;
    vcltest::ExpectModal<TcadLancaChequesF>([](TcadLancaChequesF&) {}, mrCancel);
    console->suiDBGrid1->OnDblClick(nullptr);
    EXPECT_EQ(opened.last(), "recarrega 900");
    EXPECT_FALSE(console->isVisible());
    // The console is destroyed while the main form still exists, the registrations that refer to
    // `opened` are dropped next, and the global is cleared before `window` frees the form.
    console.reset();
    PrincipalScreens::Reset();
    principalF = nullptr;
}

} // namespace consulta_pagar_acoes
