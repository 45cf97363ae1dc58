// The "Compras / Vendas" filter offscreen: its option interplay, its lists and what
// "&Visualizar" hands to the report.

#include "consoles/reports/BuscaSuporte.h"
#include "consoles/reports/filVendaGrupoU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Registry.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace VendaGrupoRules;

namespace {

// A data root of its own for the settings and the support file.
struct OwnHome {
    // The old value is saved in the initialiser, before the body points the variable at the
    // temporary folder.
    OwnHome() : antes(qgetenv("MIRAV_HOME")) { qputenv("MIRAV_HOME", dir.path().toUtf8()); }
    ~OwnHome()
    {
        // A null value means that the variable was not set, so it is removed again instead of
        // being left set to an empty text.
        if (antes.isNull()) qunsetenv("MIRAV_HOME");
        else qputenv("MIRAV_HOME", antes);
    }
    // The folder is deleted with its contents after the destructor's body has restored the
    // variable.
    QTemporaryDir dir;
    const QByteArray antes;
};

// Two users, two groups, two cities with a customer each and three sales in May 2026 feed the
// dialog's lists. Tests adjust ctx_ first and then open a dialog with it.
class FilterDialog : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (50, 'GERENTE', 'ATIVO')");
        Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (51, 'ANA', 'ATIVO')");
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'BEBIDAS')");
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (2, 'LANCHES')");
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, NOME_MUNICIPIO) VALUES ('3550308', 'São Paulo')");
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, NOME_MUNICIPIO) VALUES ('3304557', 'Rio de Janeiro')");
        Exec(
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, COD_IBGE) VALUES (1, 'A', 'ATIVO', '3550308')");
        Exec(
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, COD_IBGE) VALUES (2, 'B', 'ATIVO', '3304557')");
        Sale(1, QDateTime(QDate(2026, 5, 3), QTime(10, 0)), 1);
        Sale(2, QDateTime(QDate(2026, 5, 8), QTime(10, 0)), 1);
        // The only sale of the second city: the last day of the month, in the evening.
        Sale(3, QDateTime(QDate(2026, 5, 31), QTime(18, 0)), 2);
        ctx_.Db = t_->Database();
        // A fixed day keeps the proposed month and the list of years independent of the clock.
        ctx_.Hoje = QDate(2026, 5, 20);
    }
    // The report callback is static and may hold references to a finished test's variables, so it
    // is cleared here.
    void TearDown() override
    {
        TfilVendaGrupoF::Relatorio() = nullptr;
        t_.reset();
        vcltest::TScreenTest::TearDown();
    }
    int Exec(const QString& sql, const QVariantList& p = {}) { return t_->Database()->ExecSQL(sql, p); }
    // The row is an outgoing movement and not a quotation, and the customer decides which city the
    // sale counts for.
    void Sale(int key, const QDateTime& when, int customer)
    {
        Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, DT_VENDA, ENTRADA_SAIDA, BO_ORCAMENTO) VALUES (?, ?, ?, "
             "'SAÍDA', 'N')",
             {key, customer, when});
    }
    std::unique_ptr<TfilVendaGrupoF> Dialog()
    {
        auto f = std::make_unique<TfilVendaGrupoF>(nullptr, ctx_);
        f->Show();
        return f;
    }

    TfilVendaGrupoContexto ctx_;
    std::unique_ptr<TestDatabase> t_;
};

TEST_F(FilterDialog, OpensOnTheCurrentMonthWithItsChoosersAndLists)
{
    ctx_.Mesa = "M";
    auto f = Dialog();
    // From 20/05/2026 the dialog proposes the whole month, the 1st to the 31st.
    EXPECT_EQ(f->edData1->Text(), "01/05/26");
    EXPECT_EQ(f->edData2->Text(), "31/05/26");
    // The years run from two before the current one to two after it.
    EXPECT_EQ(f->cbAno->Items().ToStringList(), (QStringList{"2024", "2025", "2026", "2027", "2028"}));
    EXPECT_EQ(f->Canais[0]->Caption(), "Venda Mesa");
    EXPECT_EQ(f->StatusBar1->SimpleText(), "::.Mirav Rivurudi.::");
    EXPECT_EQ(f->cbUsuario->Items().ToStringList(), (QStringList{"TODOS", "ADM", "ANA", "GERENTE"}));
    // This list runs parallel to the combo box: position 2 is "ANA" in one and "51" in the other.
    // The order is by login, so the codes are not ascending. User 1 is not inserted by SetUp and
    // comes with the test database.
    EXPECT_EQ(f->CodUsuarios, (QStringList{"TODOS", "1", "51", "50"}));
    EXPECT_EQ(f->lbGrupos->Items().ToStringList(), (QStringList{"BEBIDAS", "LANCHES"}));
    // The city whose only sale is on the last day at 18:00 is listed; leaving the first date
    // twice lists each place once.
    f->Data1Exit();
    f->Data1Exit();
    // Each line is the IBGE code, a dash and the name in capitals, although the table holds mixed
    // case. The code in front is what the options later carry.
    EXPECT_EQ(f->lbLugares->Items().ToStringList(), (QStringList{"3304557 - RIO DE JANEIRO", "3550308 - SÃO PAULO"}));
    f->rgLugar->SetItemIndex(1);
    EXPECT_EQ(f->lblLugares->Caption(), "Bairros");
}

TEST_F(FilterDialog, MovementDrivesTheDateBasisAndTheCostBox)
{
    auto f = Dialog();
    EXPECT_FALSE(f->ckCusto->isEnabled()); // no cost right
    // This movement leaves no choice of date basis: the group is disabled and its selection
    // cleared to -1. Returning to movement 0 must enable it and select the first entry again.
    f->rgMovimento->SetItemIndex(2);
    EXPECT_FALSE(f->rgFiltro->isEnabled());
    EXPECT_EQ(f->rgFiltro->ItemIndex(), -1);
    f->rgMovimento->SetItemIndex(0);
    EXPECT_TRUE(f->rgFiltro->isEnabled());
    EXPECT_EQ(f->rgFiltro->ItemIndex(), 0);
    EXPECT_EQ(f->lblCliente->Caption(), "Fornecedor");
    f->rgFiltro->SetItemIndex(1);
    f->rgOrdem->SetItemIndex(2); // still purchases: the basis stays as chosen
    EXPECT_EQ(f->rgFiltro->ItemIndex(), 1);
    // Without the cost right the box stays disabled whichever movement is chosen.
    for (int m : {1, 3, 0}) {
        f->rgMovimento->SetItemIndex(m);
        EXPECT_FALSE(f->ckCusto->isEnabled());
    }

    // The right is part of the context, so a second dialog is opened to see it.
    ctx_.VeCusto = true;
    auto g = Dialog();
    EXPECT_TRUE(g->ckCusto->isEnabled());
    // The right alone is not enough: purchases disable the box, and sales enable it again.
    g->rgMovimento->SetItemIndex(0);
    EXPECT_FALSE(g->ckCusto->isEnabled());
    g->rgMovimento->SetItemIndex(1);
    EXPECT_TRUE(g->ckCusto->isEnabled());
}

TEST_F(FilterDialog, GroupingItemTypeAndOutOfStockExcludeEachOther)
{
    auto f = Dialog();
    f->Agrupamentos[3]->SetChecked(true); // "Por Mês"
    EXPECT_TRUE(f->ckPgto->isEnabled());
    // Ticked on purpose before the grouping changes, to show that the box is cleared as well as
    // disabled. Otherwise a choice the user can no longer reach would stay in force.
    f->ckPgto->SetChecked(true);
    f->Agrupamentos[1]->SetChecked(true); // "Por Produto"
    EXPECT_FALSE(f->ckPgto->isEnabled());
    EXPECT_FALSE(f->ckPgto->Checked());
    // Choosing an item type drops the grouping, and choosing a grouping below drops the item type
    // to -1, so the two are not in force together.
    f->rgTipoServico->SetItemIndex(1);
    EXPECT_EQ(f->Opcoes().Agrupamento, TAgrupamento::Nenhum);
    EXPECT_EQ(f->Opcoes().TipoItem, TTipoItem::Servicos);
    f->Agrupamentos[5]->SetChecked(true);
    EXPECT_EQ(f->rgTipoServico->ItemIndex(), -1);
    // Unticked first, so that the tick found at the end must come from the out of stock box, which
    // also forces the grouping by group.
    f->ckAgrupar->SetChecked(false);
    f->ckFalta->SetChecked(true);
    EXPECT_EQ(f->Opcoes().Agrupamento, TAgrupamento::PorGrupo);
    EXPECT_TRUE(f->ckAgrupar->Checked());
}

TEST_F(FilterDialog, ChosenProductsLeaveTheSearchAndSwitchTheGrouping)
{
    // The three products get the barcodes 7891 to 7893, which appear in the chosen list in front
    // of the name.
    for (int i = 1; i <= 3; ++i)
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, COD_BARRAS) VALUES (?, ?, 'ATIVO', ?)",
             {i, QStringLiteral("PRODUTO %1").arg(i), QStringLiteral("789%1").arg(i)});
    auto f = Dialog();
    ASSERT_EQ(f->qryProdutos->RecordCount(), 3);
    f->qryProdutos->Last();
    f->btAdiciona->Click(); // the last one: the cursor goes to the one before
    EXPECT_EQ(f->qryProdutos->FieldByName("COD_PRODUTO")->AsInteger(), 2);
    // The shown line ends in a space after the name, and the comparison is exact.
    EXPECT_EQ(f->lbProdutosSel->Items().ToStringList(), QStringList{"7893 >> PRODUTO 3 "});
    // The codes are kept in a list parallel to the shown lines, in the order of choosing.
    EXPECT_EQ(f->CodProdutos, QStringList{"3"});
    EXPECT_EQ(f->qryProdutos->RecordCount(), 2);
    // Choosing a product switches the grouping to products without a click on it.
    EXPECT_EQ(f->Opcoes().Agrupamento, TAgrupamento::PorProduto);
    EXPECT_EQ(f->Opcoes().Produtos, QList<int>{3});
    f->qryProdutos->First();
    f->btAdiciona->Click(); // the first one: the cursor goes to the next
    EXPECT_EQ(f->qryProdutos->FieldByName("COD_PRODUTO")->AsInteger(), 2);
    // The chosen list now holds 3 and 1, so position 0 is product 3. Removing it leaves 1 chosen,
    // and the search shows 2 and 3 again.
    f->lbProdutosSel->SetItemIndex(0);
    f->btRemove->Click();
    EXPECT_EQ(f->CodProdutos, QStringList{"1"});
    EXPECT_EQ(f->qryProdutos->RecordCount(), 2);
    f->btAdicionaTodos->Click();
    // The remaining products are added behind the one already chosen.
    EXPECT_EQ(f->CodProdutos, (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(f->qryProdutos->IsEmpty());
    f->btLimpa->Click();
    EXPECT_TRUE(f->CodProdutos.isEmpty());
    EXPECT_EQ(f->qryProdutos->RecordCount(), 3);
}

TEST_F(FilterDialog, VisualizarHandsTheOptionsAndStopsSilentlyOnABadDate)
{
    int runs = 0;
    TOpcoes seen;
    // This takes the place of the report. It counts the runs, keeps the options and checks that
    // the statement handed over is the one Monta() builds from those same options.
    TfilVendaGrupoF::Relatorio() = [&](QWidget*, TDatabase&, const TOpcoes& o, const TConsulta& c) {
        ++runs;
        seen = o;
        EXPECT_EQ(c.Sql(), Monta(o).Sql());
    };
    auto f = Dialog();
    // Position 3 is "GERENTE", so the options must carry his code 50 and not the position.
    f->cbUsuario->SetItemIndex(3);
    f->lbGrupos->SetItemIndex(1);
    // With false the selected line moves to the other list. With true, as used further down, all
    // the remaining ones do.
    TfilVendaGrupoF::Move(f->lbGrupos, f->lbGruposSel, false);
    f->lbLugares->SetItemIndex(0);
    TfilVendaGrupoF::Move(f->lbLugares, f->lbLugaresSel, false);
    f->Canais[1]->SetChecked(false);
    EXPECT_EQ(f->cbCliente->Items().ToStringList(), (QStringList{"A", "B"}));
    f->cbCliente->SetItemIndex(1);
    EXPECT_EQ(f->Opcoes().Cliente, 2);
    // The handler takes the key by reference, so it needs a variable and not the constant.
    Word del = VK_DELETE;
    f->cbCliente->OnKeyDown(f->cbCliente, del, {});
    EXPECT_FALSE(f->Opcoes().Cliente.has_value());
    // The 31st of February does not exist. The click must not run the report, and the button must
    // be enabled again for the next try.
    f->edData2->SetText("31/02/26");
    f->btVisualizar->Click();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(f->btVisualizar->isEnabled());
    f->edData2->SetText("31/05/26");
    f->btVisualizar->Click();
    // Stops here if the report did not run, because "seen" would hold just its default values.
    ASSERT_EQ(runs, 1);
    EXPECT_EQ(seen.Usuario, 50);
    EXPECT_EQ(seen.Grupos, QStringList{"LANCHES"});
    // The line "3304557 - RIO DE JANEIRO" is cut down to its code.
    EXPECT_EQ(seen.Lugares, QStringList{"3304557"});
    EXPECT_FALSE(seen.CanalBalcao);
    EXPECT_EQ(seen.Data2, QDate(2026, 5, 31));
    EXPECT_TRUE(f->btVisualizar->isEnabled());
    // The product is added after the dialog opened, so typing has to search the database again.
    // The lower case "suco" must find the name in capitals.
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, COD_BARRAS) VALUES (7, 'SUCO DE UVA', 'ATIVO', "
         "'7897')");
    f->edProduto->SetText("suco");
    f->btAdiciona->Click();
    TfilVendaGrupoF::Move(f->lbGrupos, f->lbGruposSel, true);
    // "LANCHES" was moved earlier and keeps its place; the rest follows it.
    EXPECT_EQ(f->lbGruposSel->Items().ToStringList(), (QStringList{"LANCHES", "BEBIDAS"}));
    vcltest::SavePng(f.get(), "compras-vendas");
}

TEST_F(FilterDialog, CalendarFillsBothDatesAndTheChoosersMoveOnWithEnterAndEsc)
{
    auto f = Dialog();
    EXPECT_EQ(f->Calendario->selectedDate(), QDate(2026, 5, 20));
    f->Calendario->setSelectedDate(QDate(2026, 5, 12));
    // Setting the date in code does not emit clicked(), so the signal is sent by hand as a user's
    // click would send it.
    emit f->Calendario->clicked(QDate(2026, 5, 12));
    EXPECT_EQ(f->edData1->Text(), "12/05/26");
    EXPECT_EQ(f->edData2->Text(), "12/05/26");

    vcltest::ShowForm(f.get());
    f->cbMes->SetFocus();
    vcltest::PressKey(f->cbMes, VK_RETURN);
    EXPECT_EQ(QApplication::focusWidget(), f->cbAno);
    vcltest::PressKey(f->cbAno, VK_ESCAPE);
    EXPECT_EQ(QApplication::focusWidget(), f->cbMes);
    f->cbCliente->SetFocus();
    vcltest::PressKey(f->cbCliente, VK_RETURN);
    // The test asks that the focus moves on, not which control receives it.
    EXPECT_NE(QApplication::focusWidget(), f->cbCliente);
    EXPECT_TRUE(f->isVisible()); // Esc and Enter never close the dialog
}

TEST_F(FilterDialog, CustomerStaysChosenByEitherNameAndTheCfopHintShowsTheWholeLine)
{
    // The trade names sort the other way round from the company names. Customer 1 is first as "A"
    // but last as "ZETA", so a selection kept by its position would end up on customer 2.
    Exec("UPDATE CLIENTES SET FANTASIA='ZETA' WHERE COD_CLIENTE=1");
    Exec("UPDATE CLIENTES SET FANTASIA='ALFA' WHERE COD_CLIENTE=2");
    auto f = Dialog();
    f->cbCliente->SetItemIndex(0); // "A"
    f->rgNomeCliente->SetItemIndex(0);
    EXPECT_EQ(f->cbCliente->Items().ToStringList(), (QStringList{"ALFA", "ZETA"}));
    EXPECT_EQ(f->cbCliente->Text(), "ZETA");
    EXPECT_EQ(f->Opcoes().Cliente, 1);
    vcltest::PressKey(f->cbCliente, VK_DELETE);
    EXPECT_FALSE(f->Opcoes().Cliente.has_value());

    // The group's frame is drawn in the panel colour.
    const QImage img = f->rgNomeCliente->grab().toImage();
    const QColor painel = f->palette().color(QPalette::Window);
    // Samples the six outermost pixels on the left and right edges at half height, where a frame
    // in another colour would show.
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(img.pixelColor(x, img.height() / 2), painel) << x;
        EXPECT_EQ(img.pixelColor(img.width() - 1 - x, img.height() / 2), painel) << x;
    }

    const QString linha = "5102 - VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS";
    // The line goes straight into the list, since the hint depends on its text alone.
    f->lbCfops->Items().Add(linha);
    const QPoint sobre = f->lbCfops->visualItemRect(f->lbCfops->item(0)).center();
    // Item views receive the mouse on their viewport, so the made-up move is sent there, with the
    // position in both viewport and screen coordinates.
    auto aponta = [&](QPoint p) {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), f->lbCfops->viewport()->mapToGlobal(QPointF(p)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f->lbCfops->viewport(), &e);
    };
    aponta(sobre);
    EXPECT_EQ(f->lbCfops->Hint(), linha);
    // Two pixels above the lower edge lies no item, as the list has a single line, so the hint
    // must be emptied.
    aponta(QPoint(sobre.x(), f->lbCfops->viewport()->height() - 2));
    EXPECT_EQ(f->lbCfops->Hint(), "");
}

TEST_F(FilterDialog, InstallationSettingOpensOnTheOrderList)
{
    {
        // The block ends the temporary home before the dialog opens. The registry value is written
        // and read inside it and does not reach the real settings.
        OwnHome home;
        EXPECT_FALSE(TfilVendaGrupoF::PresetPedidosInstalacao());
        win::TRegistry reg;
        reg.RootKey = win::HKEY_LOCAL_MACHINE;
        // The true creates the key, which does not exist yet in a fresh home.
        reg.OpenKey("Software\\Mirav", true);
        reg.WriteString("RelVendasPresetPedidos", "S");
        EXPECT_TRUE(TfilVendaGrupoF::PresetPedidosInstalacao());
    }

    // The dialog takes the preset from its context, so the flag is set here directly and the
    // registry plays no part.
    ctx_.PresetPedidos = true;
    auto f = Dialog();
    const TOpcoes o = f->Opcoes();
    EXPECT_EQ(o.Agrupamento, TAgrupamento::PorPedido);
    EXPECT_EQ(o.Movimento, TMovimento::Orcamento);
    EXPECT_FALSE(o.AgruparProdutos);
    EXPECT_TRUE(o.MostrarEndereco);
    EXPECT_TRUE(o.MostrarObservacao);
    EXPECT_EQ(o.Ordem, TOrdem(2));
    EXPECT_TRUE(f->ckPgto->isEnabled());
    EXPECT_FALSE(f->rgFiltro->isEnabled());
}

TEST_F(FilterDialog, StatementGoesToTheSupportFileOnlyWithTheActivityLog)
{
    // Declared first so that the path below is worked out inside the temporary folder and the
    // folder outlives both dialogs.
    OwnHome home;
    QString visto;
    TfilVendaGrupoF::Relatorio() = [&](QWidget*, TDatabase&, const TOpcoes&, const TConsulta& c) { visto = c.Sql(); };
    const QString caminho = BuscaSuporte::Caminho();
    // Stops the test before anything is written if the path lies outside the temporary home.
    ASSERT_TRUE(caminho.startsWith(home.dir.path()));
    // The round without the log must come first: a file left by the other round would still exist
    // and spoil its check.
    for (bool log : {false, true}) {
        ctx_.LogAtividades = log;
        auto f = Dialog();
        // A group is chosen so that the statement has a value which must not turn up in the file.
        f->lbGrupos->SetItemIndex(1);
        TfilVendaGrupoF::Move(f->lbGrupos, f->lbGruposSel, false);
        f->btVisualizar->Click();
        ASSERT_FALSE(visto.isEmpty());
        // The closing time is worked out without touching the field.
        EXPECT_EQ(f->edHora2->EditMask(), "!99:99;1;_");
        EXPECT_EQ(f->edHora2->Text(), "05:00");
        EXPECT_EQ(QFile::exists(caminho), log);
    }
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(arquivo.readAll());
    EXPECT_EQ(texto, visto);
    // The file holds the statement's text without its values, so neither the chosen group nor the
    // year of the period may appear.
    EXPECT_FALSE(texto.contains("LANCHES"));
    EXPECT_FALSE(texto.contains("2026"));
    // Masking with the two read rights must leave nothing: neither the group nor other users may
    // read the file.
    EXPECT_EQ(arquivo.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

} // namespace
