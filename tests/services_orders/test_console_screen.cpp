// "Pesquisa de OS" offscreen against the test database: the filter panel, the enabling, the
// printed mark and the deletion's master password.

#include "OrdersFixture.h"
#include "core/principalU.h"
#include "db/Security.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "services/orders/pesqOSU.h"

#include <QImage>
#include <QPainter>

namespace {

// Drives the order search form over four seeded orders in different states: a test opens the form,
// presses its controls and compares what the grid lists and which buttons are enabled. Rights go
// in before the form is shown, and an expected dialog is declared before the press that raises it.
// The buttons, the receivables, the printed mark and the deletion act on the query's current row,
// so a test moves the cursor to its order first.
class ConsoleScreen : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        Places();
        // A null of string type is bound as SQL NULL, so these columns are unset rather than
        // empty. Orders 1 and 4 are open, 2 is closed, and 3 has both an exit date and the cancel
        // mark; the expected lists count on that mix.
        const QVariant none(QMetaType(QMetaType::QString));
        Order(1, 1, none, none, none);
        Order(2, 2, "2026-03-20", "N", "S");
        Order(3, 1, "2026-04-03", "S", none);
        Order(4, 2, none, none, "S");
    }
    void TearDown() override
    {
        form_.reset();
        vcltest::Verify();
        PrincipalScreens::Reset();
    }
    void Order(int nr, int customer, const QVariant& saida, const QVariant& cancelada, const QVariant& impresso)
    {
        Exec("INSERT INTO OS (NR_OS, DT_ENTRADA, COD_CLIENTE, COD_DEPARTAMENTO, DT_SAIDA, OS_CANCELADA_SN, IMPRESSO, "
             "APARELHO, TOTAL) "
             "VALUES (?, '2026-03-01', ?, 1, ?, ?, ?, 'TV', ?)",
             {nr, customer, saida, cancelada, impresso, nr * 10});
    }
    TpesqOSF& Open(pesqOSRules::TRights rights = {true, true, true, true}, bool excluirReceber = true)
    {
        form_ = std::make_unique<TpesqOSF>(nullptr, &db());
        form_->Rights = rights;
        form_->MayExcludeReceivables = excluirReceber;
        form_->UserCode = 1;
        vcltest::ShowForm(form_.get());
        return *form_;
    }
    // Walks the whole query and then rewinds it, so the cursor ends on the first row wherever it
    // was before. A test that needs a certain order must call Locate again afterwards.
    QList<int> Listed(TpesqOSF& f)
    {
        QList<int> out;
        for (f.qryOS->First(); !f.qryOS->Eof(); f.qryOS->Next()) out << f.qryOS->FieldByName("NR_OS")->AsInteger();
        f.qryOS->First();
        return out;
    }
    std::unique_ptr<TpesqOSF> form_;
};

TEST_F(ConsoleScreen, BoxesTriggerTheSearchAndTodasTicksAllOnce)
{
    TpesqOSF& f = Open();
    EXPECT_FALSE(f.qryOS->Active()); // closed until the first search
    EXPECT_TRUE(f.chkAbertas->Checked());
    EXPECT_EQ(f.cbDepartamento->Text(), "TODOS");
    EXPECT_TRUE(f.btnAbrir->Enabled());
    EXPECT_FALSE(f.btnAlterar->Enabled());
    vcltest::Press(f.btnFiltrar);
    EXPECT_EQ(Listed(f), QList<int>({4, 1}));
    EXPECT_TRUE(f.btnAlterar->Enabled() && f.btnEncerrar->Enabled() && f.btnCancelar->Enabled() &&
                f.btnExcluir->Enabled());
    // Not registered yet: the view, the prints and the export stay greyed.
    EXPECT_FALSE(f.btnVer->Enabled() || f.btnImprOS->Enabled() || f.btnImprVazia->Enabled() ||
                 f.btnExportar->Enabled());
    // Ticking this box searches by itself, with no press of the filter button.
    vcltest::Press(f.chkTodas);
    EXPECT_TRUE(f.chkEncerradas->Checked() && f.chkCanceladas->Checked());
    EXPECT_EQ(Listed(f), QList<int>({4, 3, 2, 1}));
    // Order 2 leaves the list but order 3 stays, although it has an exit date too: its cancel mark
    // puts it under the cancelled box, which is still ticked.
    vcltest::Press(f.chkEncerradas);
    EXPECT_FALSE(f.chkTodas->Checked());
    EXPECT_EQ(Listed(f), QList<int>({4, 3, 1}));
    // A closed row: nothing to edit or close; the closing print follows DT_SAIDA.
    PrincipalScreens::Register(pesqOSScreens::kEncerramento, [](TprincipalF&) {});
    // Moving the cursor is enough to redo the enabling. With the closing screen now registered the
    // date decides: order 3 has one and its print is enabled, order 1 has none and the print is
    // greyed.
    f.qryOS->Locate("NR_OS", 3);
    EXPECT_FALSE(f.btnAlterar->Enabled() || f.btnEncerrar->Enabled());
    EXPECT_TRUE(f.btnImprEncerramento->Enabled());
    f.qryOS->Locate("NR_OS", 1);
    EXPECT_FALSE(f.btnImprEncerramento->Enabled());
    vcltest::Press(f.chkTodas);
    f.qryOS->Locate("NR_OS", 1);
    vcltest::SavePng(&f, "pesquisa_os");
}

// The console with its F9 popup open at the button, as one picture.
TEST_F(ConsoleScreen, F9PopupSnapshot)
{
    PrincipalScreens::Register(pesqOSScreens::kAbrir, [](TprincipalF&) {});
    TpesqOSF& f = Open();
    vcltest::Press(f.btnFiltrar);
    ASSERT_TRUE(f.btnImprVazia->Enabled());
    const QString menu = vcltest::SaveMenuPng(*f.PopupMenu2, "pesquisa_os_f9_menu");
    ASSERT_FALSE(menu.isEmpty());
    QImage shot = f.grab().toImage();
    const QImage popup(menu);
    // The button's corner in form coordinates places the popup so that its bottom edge meets the
    // button's top. With the button at y 500 and a popup 120 high, drawing starts at y 380.
    const QPoint at = f.btnImprVazia->Widget()->mapTo(&f, QPoint(0, 0));
    QPainter painter(&shot);
    painter.drawImage(at.x(), at.y() - popup.height(), popup);
    painter.end();
    EXPECT_TRUE(shot.save(vcltest::OutputFolder() + "/pesquisa_os_f9.png"));
}

// The receivables follow the current row by its NOTA_FISCAL, in due-date order; an order without
// one has none, even beside an instalment stored without a number.
TEST_F(ConsoleScreen, ReceivablesFollowTheCurrentRow)
{
    // Orders 2 and 3 get the numbers 72 and 73, while 1 and 4 keep a null. Instalment 2 of number
    // 72 is inserted before instalment 1, so plain insertion order would give the wrong list.
    Exec("UPDATE OS SET NOTA_FISCAL = 70 + NR_OS WHERE NR_OS IN (2, 3)");
    Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, PARCELA, DT_VENCIMENTO, VL_PARCELA, BO_RECEBIDA) "
         "VALUES "
         "(1, 72, 2, 2, '2026-05-20', 30, 'N')");
    Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, PARCELA, DT_VENCIMENTO, VL_PARCELA, BO_RECEBIDA) "
         "VALUES "
         "(2, 72, 2, 1, '2026-04-20', 20, 'S')");
    Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, PARCELA, DT_VENCIMENTO, VL_PARCELA, BO_RECEBIDA) "
         "VALUES "
         "(3, 73, 1, 1, '2026-04-03', 30, 'N')");
    // Same customer as order 1, and no NOTA_FISCAL on either side: matching null to null, or by
    // customer, would show this row for order 1.
    Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, DT_VENCIMENTO, VL_PARCELA, BO_RECEBIDA) VALUES "
         "(4, 1, 1, '2026-04-03', 5, 'N')");
    TpesqOSF& f = Open();
    EXPECT_TRUE(f.tbReceber->Active());
    EXPECT_TRUE(f.tbReceber->IsEmpty());
    // Orders 2 and 3 are outside the default filter of open orders, so Locate would not find them
    // without this.
    vcltest::Press(f.chkTodas);
    auto instalments = [&f] {
        QStringList out;
        for (f.tbReceber->First(); !f.tbReceber->Eof(); f.tbReceber->Next())
            out << f.tbReceber->FieldByName("PARCELA")->AsString() + "/" +
                       f.tbReceber->FieldByName("BO_RECEBIDA")->AsString();
        return out;
    };
    const struct {
        int order;
        QStringList expected;
    } cases[] = {{2, {"1/S", "2/N"}}, {3, {"1/N"}}, {1, {}}, {2, {"1/S", "2/N"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        ASSERT_TRUE(f.qryOS->Locate("NR_OS", c.order));
        EXPECT_EQ(instalments(), c.expected);
    }
}

TEST_F(ConsoleScreen, TextLabelFollowsTheTitleAndTheIncrementalTimer)
{
    TpesqOSF& f = Open();
    f.TitleClick("NOME_MUNICIPIO");
    EXPECT_EQ(f.lblTexto->Caption(), "Cidade:");
    EXPECT_EQ(f.suiDBGrid1->ColumnByField("NOME_MUNICIPIO")->TitleColor(), pesqOSRules::TitleColor(true));
    EXPECT_EQ(f.suiDBGrid1->ColumnByField("NR_OS")->TitleColor(), pesqOSRules::TitleColor(false));
    // Order 2 has the same customer as order 4 but is closed, and the default filter still holds,
    // so 4 is the one match. The search switches the timer off, so a pause in typing searches
    // once.
    vcltest::Type(f.suiEdit1, "lond");
    EXPECT_TRUE(f.Timer1->Enabled());
    vcltest::FireTimer(f.Timer1);
    EXPECT_FALSE(f.Timer1->Enabled());
    EXPECT_EQ(Listed(f), QList<int>({4}));
}

TEST_F(ConsoleScreen, PrintedMark)
{
    TpesqOSF& f = Open();
    vcltest::Press(f.btnFiltrar);
    f.qryOS->Locate("NR_OS", 1);
    vcltest::ExpectDialog("Marcação efetuada com sucesso!");
    f.Marcar(true);
    // The search puts order 4 on top, so this shows that marking keeps the cursor on the marked
    // order.
    EXPECT_EQ(f.CurrentOrder(), 1);
    EXPECT_EQ(Value("SELECT IMPRESSO FROM OS WHERE NR_OS = 1").toString(), "S");
}

TEST_F(ConsoleScreen, DeletionWithAWrongMasterPasswordChangesNothing)
{
    // The table holds a hash, which the plain text typed at the prompt is checked against. This
    // user may exclude receivables, while the form below is opened for one who may not.
    Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, STATUS, MOV_CAIXA, EXCLUIR_RECEBER) VALUES (21, 'GERENTE', ?, "
         "'ATIVO', 'S', 'S')",
         {dbsecurity::HashPassword("GERENTE1")});
    TpesqOSF& f = Open({true, true, true, true}, false);
    vcltest::Press(f.btnFiltrar);
    f.qryOS->Locate("NR_OS", 1);
    vcltest::ExpectDialog("deseja excluir com a senha master?", mrYes);
    vcltest::ExpectInput("Senha master", "ERRADA");
    vcltest::ExpectDialog("SENHA INVÁLIDA");
    vcltest::Press(f.btnExcluir);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM OS").toInt(), 4);
    // The right master password: the short question for a never-closed order, and it goes.
    vcltest::ExpectDialog("deseja excluir com a senha master?", mrYes);
    vcltest::ExpectInput("Senha master", "GERENTE1");
    vcltest::ExpectDialog("Tem certeza que deseja excluir esta O.S.?", mrYes);
    vcltest::Press(f.btnExcluir);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM OS WHERE NR_OS = 1").toInt(), 0);
    EXPECT_EQ(Listed(f), QList<int>({4}));
}

} // namespace
