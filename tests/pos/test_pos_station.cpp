// The station settings screen over the test database: the first-open row, a new station, the
// config.ini options, the card administrators' automatic NFC-e and the reload command on closing.

#include "PosFixture.h"
#include "platform/data/DBEvents.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/DBGrids.h"
#include "pos/cadBancoNFCeU.h"
#include "pos/cadECFRules.h"
#include "pos/cadECFU.h"
#include "tests/support/EventWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

namespace ER = cadECFRules;

namespace {

// Opens the station settings form modally, runs a script of user actions inside it and then
// compares the stored rows, config.ini and the values in dadosF. While the script runs, Field()
// reads the row being edited; Row() reads what has reached the database, so the two together tell
// a typed value from a saved one. Closing the form also leaves a command for the stations, which
// one test hears through a database event. The config.ini rules are tested on their own, without
// the form.
class StationTest : public PosTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because dadosF is used right after it. A series of 0 keeps
        // the form from replacing a stored series unless a test asks for it.
        PosTest::SetUp();
        dadosF->FiscalSeries = 0;
    }
    // The screen shown as its caller shows it; the script runs while it is open.
    void Open(std::function<void(TcadECFF&)> script)
    {
        // The script has to be registered before ShowModal, which does not return until the form
        // is closed. Verify then reports a form or dialog that was expected and never came.
        vcltest::ExpectModal<TcadECFF>(std::move(script));
        TcadECFF form(nullptr);
        form.ShowModal();
        vcltest::Verify();
    }
    QVariant Row(int code, const QString& column)
    {
        // The column goes into the SQL text as written, while the code is bound as a parameter.
        return st.Value("SELECT " + column + " FROM CAD_ECF WHERE ECF_CODIGO = ?", {code});
    }
    QString Field(TcadECFF& f, const char* name) { return f.tbECF->FieldByName(QLatin1String(name))->AsString(); }
    QString ConfigPath() const { return st.work + "/CONFIG.INI"; }
};

TEST_F(StationTest, FirstOpeningCreatesTheRowWithItsDefaultsAndWritesTheLoginSeries)
{
    // No station has number 7, so the form opens on a new row. That row takes its number and
    // description from here and its series from the 3 below.
    dadosF->RegisterNumber = "7";
    dadosF->FiscalSeries = 3;
    Open([this](TcadECFF& f) {
        EXPECT_EQ(f.Caption(), "Impressoras");
        EXPECT_EQ(f.tbECF->State(), dsInsert);
        // The values are compared as text, so numeric columns such as ECF_LINHAS_SALTAR appear as
        // "0".
        const std::vector<std::pair<const char*, QString>> expected = {{"ECF_NRCAIXA", "7"},
                                                                       {"ECF_DESCRICAO", "CAIXA 7"},
                                                                       {"ECF_IMPRESSORA_FISCAL", "NENHUMA"},
                                                                       {"ECF_PORTA_COMUNICACAO", "NENHUMA"},
                                                                       {"ECF_IMPRESSORA_NFISCAL", "NENHUMA"},
                                                                       {"ECF_IMPRIMIR_EM", "NENHUMA"},
                                                                       {"ECF_IMPRESSORA_NFCE", "NENHUMA"},
                                                                       {"ECF_IMPRESSORA_ENTREGA", "NENHUMA"},
                                                                       {"ECF_MODELODOC", "2D"},
                                                                       {"ECF_SERIEDOC", "2D"},
                                                                       {"ECF_STATUS", "ATIVO"},
                                                                       {"ECF_FORCAR", "S"},
                                                                       {"ECF_GAVETA_SINAL_INVERTIDO", "N"},
                                                                       {"ECF_LINHAS_SALTAR", "0"},
                                                                       {"ECF_MARGEM_ESQ", "0"},
                                                                       {"ECF_SERIE", "3"}};
        for (const auto& [column, value] : expected) EXPECT_EQ(Field(f, column), value) << column;
        // The start date is today with no time of day, so it equals rtl::Date() exactly.
        EXPECT_DOUBLE_EQ(f.tbECF->FieldByName("ECF_DTINICIO")->AsDateTime(), rtl::Date());
        EXPECT_EQ(f.cbImpressora->Items()[0], "NENHUMA");
        EXPECT_EQ(f.cbImpressoraNFCe->Text(), "NENHUMA");
        vcltest::SavePng(&f, "impressoras_estacao");
        // F4 saves and closes. The result is mrCancel after a save as well, so the proof of saving
        // is the stored row checked below, not the modal result.
        vcltest::PressKey(nullptr, VK_F4);
        EXPECT_EQ(f.ModalResult(), mrCancel);
    });
    // The largest key + 1, read just before the post.
    EXPECT_EQ(Row(2, "ECF_NRCAIXA").toString(), "7");
    EXPECT_EQ(Row(2, "ECF_DESCRICAO").toString(), "CAIXA 7");
    EXPECT_EQ(Row(2, "ECF_SERIE").toInt(), 3);
    EXPECT_EQ(Row(2, "ECF_IMPRIMIR_EM").toString(), "NENHUMA");

    // An existing row: edited, and the series replaced only by a positive one.
    dadosF->RegisterNumber = "1";
    st.Exec("UPDATE CAD_ECF SET ECF_SERIE = 9, ECF_IMPRESSORA_NFCE = 'TERMICA' WHERE ECF_CODIGO = 1");
    // The order matters: 0 runs first and must leave the stored 9 alone, then 4 replaces it.
    for (int series : {0, 4}) {
        dadosF->FiscalSeries = series;
        Open([&](TcadECFF& f) {
            EXPECT_EQ(f.tbECF->State(), dsEdit);
            EXPECT_EQ(Field(f, "ECF_NRCAIXA"), "1");
            // A stored printer that is not installed stays.
            EXPECT_EQ(f.cbImpressoraNFCe->Text(), "TERMICA");
            f.btnSalvar->Click();
        });
        EXPECT_EQ(Row(1, "ECF_SERIE").toInt(), series > 0 ? series : 9) << series;
        EXPECT_EQ(Row(1, "ECF_IMPRESSORA_NFCE").toString(), "TERMICA");
    }
    // The second and third openings edited row 1, so no row was added beyond the one for register
    // 7.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_ECF").toInt(), 2);
}

// Tab in the stations' list goes on to the station's fields: it went round in the list, and the
// printers could not be reached from the keyboard.
TEST_F(StationTest, TabLeavesTheStationsList)
{
    Open([](TcadECFF& f) {
        vcltest::ShowForm(&f);
        f.DBGrid1->SetFocus();
        ASSERT_TRUE(f.DBGrid1->hasFocus());
        // Up to three presses are allowed, stopping at the first that moves the focus out. A list
        // that keeps Tab to itself still has the focus after the third.
        for (int i = 0; i < 3 && f.DBGrid1->hasFocus(); ++i) vcltest::PressKey(f.DBGrid1, VK_TAB);
        EXPECT_FALSE(f.DBGrid1->hasFocus());
    });
}

TEST_F(StationTest, NewStationTakesTheNextNumberNotFiscalAndTheCurrentAccount)
{
    // Key 4 and number 12 are the largest in use, so the new station must get 5 and 13. The gap in
    // the keys shows that the next one is not simply the row count plus one.
    st.Exec("INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA, ECF_DESCRICAO) VALUES (4, '12', 'BALCAO')");
    st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL')");
    // Selecting from EMPRESA gives the account the code of the company already in the database,
    // which the form's account list depends on.
    st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, "
            "COD_PAIS, COD_ESTADO, "
            "COD_IBGE, TITULAR) SELECT 30, COD_EMPRESA, 1, 'CORRENTE', '1234', '98765', 1058, '35', "
            "'3550308', 'LOJA' FROM EMPRESA");
    st.Exec("INSERT INTO CAD_DEPESTOQUE (DEPESTOQUE_CODIGO, DEPESTOQUE_DESCRICAO) VALUES (2, 'LOJA')");
    ReloadCompany();
    Open([this](TcadECFF& f) {
        EXPECT_EQ(f.qryContas->FieldByName("TEXTO")->AsString(), "BANCO DO BRASIL - AGÊNCIA: 1234 - CONTA: 98765");
        EXPECT_EQ(f.qryRetaguarda->RecordCount(), 2);
        vcltest::Type(f.edtDescricao, "CAIXA PRINCIPAL");
        // F2 is pressed while the typed description is still unsaved. It has to post that row
        // before starting the new one, otherwise CAIXA PRINCIPAL would be lost.
        vcltest::PressKey(f.edtDescricao, VK_F2);
        EXPECT_EQ(f.tbECF->State(), dsInsert);
        EXPECT_EQ(Field(f, "ECF_NRCAIXA"), "13");
        EXPECT_EQ(Field(f, "ECF_CODIGO"), "5");
        EXPECT_EQ(Field(f, "ECF_IMPRIMIR_EM"), "NÃO FISCAL");
        EXPECT_EQ(Field(f, "ECF_DESCRICAO"), "CAIXA 13");
        EXPECT_EQ(Field(f, "COD_CONTAS_EMPRESA"), "30");
        EXPECT_EQ(Field(f, "ECF_STATUS"), "ATIVO");
        EXPECT_TRUE(f.edtDescricao->Focused());
        // Delete clears the column of the focused list.
        f.tbECF->FieldByName("DEPESTOQUE_CODIGO")->SetAsInteger(2);
        // The depot was given a value first, so the NULL afterwards can only come from the Delete
        // key on the focused list.
        f.lkDepEstoque->SetFocus();
        vcltest::PressKey(f.lkDepEstoque, VK_DELETE);
        EXPECT_TRUE(f.tbECF->FieldByName("DEPESTOQUE_CODIGO")->IsNull());
        f.btnSalvar->Click();
    });
    // The row on screen before F2 was posted with what was typed.
    EXPECT_EQ(Row(1, "ECF_DESCRICAO").toString(), "CAIXA PRINCIPAL");
    EXPECT_EQ(Row(5, "ECF_NRCAIXA").toString(), "13");
    EXPECT_EQ(Row(5, "COD_CONTAS_EMPRESA").toInt(), 30);
    EXPECT_TRUE(Row(5, "DEPESTOQUE_CODIGO").isNull());
}

TEST_F(StationTest, ClosingLeavesOneReloadCommandAndARefusedPostKeepsTheScreen)
{
    // Two commands are left waiting: the same one for another register and a different one.
    // Closing must replace both, not just add its own.
    st.Exec("INSERT INTO CAD_COMANDOS (COMANDOS_CODIGO, COMANDOS_NRCAIXA, COMANDOS_DESCRICAO) VALUES (7, "
            "'3', 'ATUALIZAR_FILA')");
    st.Exec("INSERT INTO CAD_COMANDOS (COMANDOS_CODIGO, COMANDOS_NRCAIXA, COMANDOS_DESCRICAO) VALUES (8, "
            "'2', 'OUTRO')");
    TDatabaseEvents events(st.db->Database());
    events.Events << "COMANDOS";
    QStringList heard;
    QStringList rowsWhenHeard;
    // The table is read when the event arrives. Firebird delivers events on commit, so the new
    // command must already be there for whoever reacts to it.
    events.OnEventAlert = [&](const QString& name, int) {
        heard << name;
        rowsWhenHeard << st.Value("SELECT LIST(COMANDOS_CODIGO || '/' || COMANDOS_NRCAIXA || '/' || "
                                  "COMANDOS_DESCRICAO) FROM CAD_COMANDOS")
                             .toString();
    };
    events.RegisterEvents();
    // Events arrive some time after the commit, so the test waits for the first one, up to a
    // limit, instead of checking at once.
    auto waitForEvent = [&] { testsupport::WaitUntil([&] { return !heard.isEmpty(); }, 10000); };

    // Closed without saving: the typed description is dropped, the command replaced.
    Open([](TcadECFF& f) {
        vcltest::Type(f.edtDescricao, "NAO SALVO");
        vcltest::PressKey(f.edtDescricao, VK_ESCAPE);
        EXPECT_EQ(f.ModalResult(), mrCancel);
    });
    waitForEvent();
    // Exactly one event: removing the old commands and adding the new one are heard as a single
    // change.
    EXPECT_EQ(heard, QStringList{"COMANDOS"});
    // The table was emptied first, so the command starts again at key 1, here for register 1.
    EXPECT_EQ(rowsWhenHeard, QStringList{"1/1/ATUALIZAR_FILA"});
    EXPECT_NE(Row(1, "ECF_DESCRICAO").toString(), "NAO SALVO");

    // A post the database refuses is told with its cause; the screen stays with what was typed.
    st.Exec("ALTER TABLE CAD_ECF ADD CONSTRAINT CK_TESTE_MARGEM CHECK (ECF_MARGEM_ESQ < 20)");
    // Without this the next wait would end at once on the event of the first closing.
    heard.clear();
    Open([](TcadECFF& f) {
        // The field is emptied because typing adds to the text already there.
        f.edtMargemEsq->SetText("");
        vcltest::Type(f.edtMargemEsq, "25");
        vcltest::ExpectDialog("CK_TESTE_MARGEM");
        f.btnSalvar->Click();
        // Checked inside the script, so the refusal is known to have been shown before the value
        // is mended and saved again.
        vcltest::Verify();
        // mrNone means the form is still open. The row also still holds 25, so the user can
        // correct it without typing everything again.
        EXPECT_EQ(f.ModalResult(), mrNone);
        EXPECT_EQ(f.tbECF->FieldByName("ECF_MARGEM_ESQ")->AsInteger(), 25);
        EXPECT_EQ(f.edtMargemEsq->Text(), "25");
        // Mended, it saves and closes.
        f.edtMargemEsq->SetText("");
        vcltest::Type(f.edtMargemEsq, "5");
        f.btnSalvar->Click();
        EXPECT_EQ(f.ModalResult(), mrCancel);
    });
    EXPECT_EQ(Row(1, "ECF_MARGEM_ESQ").toInt(), 5);
    waitForEvent();
    EXPECT_EQ(heard, QStringList{"COMANDOS"});
    // One command after two closings: each closing replaces the command of the one before.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_COMANDOS").toInt(), 1);
    events.UnRegisterEvents();
}

// ---- config.ini -----------------------------------------------------------------------------

TEST(StationConfig, EachKeyIsTickedOnlyForExactlySim)
{
    // These rules need only a folder with a config.ini, so the test uses a temporary one and
    // neither the form nor the database.
    QTemporaryDir dir;
    const QString path = dir.path() + "/Config.ini";
    struct Case {
        const char* value; // nullptr: the key is missing
        bool ticked;
    };
    // The comparison is exact and minds the case: "sim" and "S" do not tick the option, and
    // neither does a missing key.
    const Case cases[] = {{"SIM", true}, {"NÃO", false}, {"sim", false}, {"S", false}, {"", false}, {nullptr, false}};
    // The order must match the flags listed further down, because key and flag are paired by
    // position.
    const char* keys[] = {"FICHA_SEMVALOR", "FICHAPORFICHA", "FICHA_GRUPO", "DUASVIAS", "SENHA_ATENDIMENTO",
                          "AVISAR_SPED",    "CAIXA_ITENS",   "COM_ENTRADA", "GERAR_LOG"};
    for (const Case& c : cases) {
        for (const char* key : keys) {
            QFile f(path);
            // The file is written anew for each key, so no line from an earlier pass can tick an
            // option.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("[BDE]\r\nSERVER NAME=x\r\n[CONFIG]\r\n");
            if (c.value) f.write(QByteArray(key) + "=" + QByteArray(c.value) + "\r\n");
            f.close();
            const ER::TConfigOptions o = ER::ReadConfig(ER::ConfigIniPath(dir.path()));
            // Only the key written may be ticked.
            ER::TConfigOptions expected;
            bool* flags[] = {&expected.TicketWithoutValue, &expected.TicketPerItem,  &expected.TicketPerGroup,
                             &expected.DeliveryTwoCopies,  &expected.ServiceNumbers, &expected.SpedReminder,
                             &expected.ClosingWithItems,   &expected.SaleAfterEntry, &expected.ActivityLog};
            // Compares the whole set and not just one flag: with FICHA_GRUPO=SIM, TicketPerGroup
            // must be true and the other eight false, so a key read into the wrong option is
            // found.
            for (size_t i = 0; i < std::size(keys); ++i) *flags[i] = keys[i] == key && c.ticked;
            EXPECT_EQ(o, expected) << key << "=" << (c.value ? c.value : "(missing)");

            DadosRules::TStationOptions login;
            // The login options start as true, so a key that is not SIM must be seen to switch its
            // option off, not merely leave it as it was.
            login.TicketPerTicket = login.TwoCopies = login.ServiceNumberTicket = login.ActivityLogOn = true;
            login.TicketWithoutValue = login.TicketPerGroup = true;
            ER::ApplyToLogin(o, login);
            const bool want = c.ticked;
            // Six of the nine keys have a login option to check; AVISAR_SPED, CAIXA_ITENS and
            // COM_ENTRADA have none here.
            if (QByteArray(key) == "FICHA_SEMVALOR") { EXPECT_EQ(login.TicketWithoutValue, want); }
            if (QByteArray(key) == "FICHAPORFICHA") { EXPECT_EQ(login.TicketPerTicket, want); }
            if (QByteArray(key) == "FICHA_GRUPO") { EXPECT_EQ(login.TicketPerGroup, want); }
            if (QByteArray(key) == "DUASVIAS") { EXPECT_EQ(login.TwoCopies, want); }
            if (QByteArray(key) == "SENHA_ATENDIMENTO") { EXPECT_EQ(login.ServiceNumberTicket, want); }
            if (QByteArray(key) == "GERAR_LOG") { EXPECT_EQ(login.ActivityLogOn, want); }
        }
    }
    // Only the exact texts A4-1 and A4-2 select their layouts. Any other value, "a4-2" included,
    // falls back to 0, the table's bill.
    const std::pair<const char*, int> f7[] = {{"CONTA", 0}, {"A4-1", 1}, {"A4-2", 2}, {"a4-2", 0}, {"OUTRO", 0}};
    for (const auto& [value, index] : f7) EXPECT_EQ(ER::F7Index(value), index) << value;
}

TEST_F(StationTest, OptionsWithoutTheirSectionOpenUntickedAndASaveRoundTrips)
{
    Open([](TcadECFF& f) {
        EXPECT_EQ(f.cbF7->Text(), "IMPRIME CONTA DA MESA");
        for (TCheckBox* c : {f.chkFichaSemValor, f.chkFichaPorFicha, f.chkFichaGrupo, f.chkDuasVias,
                             f.chkSenhaAtendimento, f.chkAvisarSped, f.chkCaixaItens, f.chkComEntrada, f.chkGerarLog})
            EXPECT_FALSE(c->Checked()) << c->Caption().toStdString();
        EXPECT_TRUE(f.edtMaxComanda->Text().isEmpty());
        // Position 2 is the layout stored as F7=A4-2, so the same choice is checked in the list,
        // in dadosF and in the file.
        f.cbF7->SetItemIndex(2);
        f.chkFichaPorFicha->SetChecked(true);
        f.chkDuasVias->SetChecked(true);
        f.chkSenhaAtendimento->SetChecked(true);
        f.chkAvisarSped->SetChecked(true);
        f.edtMaxComanda->SetText("300");
        f.btnSalvar->Click();
    });
    // The saved options take effect in the running program at once, without a new login.
    EXPECT_EQ(dadosF->F7PrintLayout, 2);
    EXPECT_TRUE(dadosF->TicketPerTicket);
    EXPECT_TRUE(dadosF->TwoCopies);
    EXPECT_TRUE(dadosF->ServiceNumberTicket);
    EXPECT_FALSE(dadosF->TicketWithoutValue);
    EXPECT_FALSE(dadosF->ActivityLogOn);
    // The file is read as raw text, which shows the stored words themselves: an unticked option is
    // written as NÃO, not left out.
    QFile file(ConfigPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("F7=A4-2"));
    EXPECT_TRUE(text.contains("FICHA_SEMVALOR=NÃO"));
    EXPECT_TRUE(text.contains("SENHA_ATENDIMENTO=SIM"));
    EXPECT_TRUE(text.contains("MAX_COMANDA=300"));
    // The connection lines are kept.
    EXPECT_TRUE(text.contains("SERVER NAME=" + st.db->Path()));
    // A second form reads the file from disk, so this part checks the reading of what the first
    // one wrote.
    Open([](TcadECFF& f) {
        EXPECT_EQ(f.cbF7->Text(), "IMP. ORÇAMENTO A4 - DUAS VIAS");
        EXPECT_TRUE(f.chkFichaPorFicha->Checked());
        EXPECT_TRUE(f.chkAvisarSped->Checked());
        EXPECT_FALSE(f.chkGerarLog->Checked());
        EXPECT_EQ(f.edtMaxComanda->Text(), "300");
        f.Close();
    });
}

// ---- Card administrators ------------------------------------------------------------------------

TEST_F(StationTest, CardSalesNfceMarksTheChosenAdministrators)
{
    // The number of active administrators decides the course. None or one needs no question, and a
    // single one is marked straight away. From two on the user chooses, and choosing none turns
    // the station's flag back to N.
    struct Case {
        int active;
        QList<int> ticks;   // positions ticked in "Bancos NFCe"
        QStringList marked; // FANTASIA of those marked 'S' afterwards
        QString stationFlag;
    };
    const QStringList names = {"ALELO", "BANRI", "CIELO", "ELO", "GETNET", "REDE", "STONE"};
    const std::vector<Case> cases = {
        {0, {}, {}, "S"},
        {1, {}, {"ALELO"}, "S"},
        {2, {1}, {"BANRI"}, "S"},
        {2, {}, {}, "N"},
        // The seventh is not offered and keeps the mark it had.
        {7, {0, 5}, {"ALELO", "REDE", "STONE"}, "S"},
    };
    for (const Case& c : cases) {
        // Clears the administrators of the previous case; the station's flag is reset too, so that
        // pressing the box ticks it.
        st.Exec("DELETE FROM CLIENTES WHERE COD_CLIENTE > 100");
        st.Exec("UPDATE CAD_ECF SET ECF_NFCE_CARTAO = 'N'");
        // The keys run against the alphabet: ALELO gets 116 and STONE 110. The dialog can
        // therefore show the names in order only by sorting on them. The seventh, STONE, starts
        // out marked.
        for (int i = 0; i < c.active; ++i)
            st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, CLI_ADMCARTAO, "
                    "CLI_NFCEAUTOMATICO) "
                    "VALUES (?, ?, ?, 'ATIVO', 'S', ?)",
                    {110 + (6 - i), names[i] + " LTDA", names[i], i == 6 ? "S" : "N"});
        // Its name would come first in the list, so an inactive administrator offered or counted
        // by mistake would shift every position checked below.
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, CLI_ADMCARTAO, "
                "CLI_NFCEAUTOMATICO) "
                "VALUES (101, 'AAA INATIVA', 'AAA', 'INATIVO', 'S', 'N')");
        Open([&](TcadECFF& f) {
            // Set in code, the box does nothing.
            f.tbECF->FieldByName("ECF_NFCE_CARTAO")->SetAsString("S");
            f.tbECF->FieldByName("ECF_NFCE_CARTAO")->SetAsString("N");
            // Lets anything queued by the change in code run now, before the dialog is announced,
            // so a dialog opened by the code's own change would not pass for the user's.
            vcltest::ProcessEvents();
            if (c.active >= 2)
                vcltest::ExpectModal<TcadBancoNFCeF>([&](TcadBancoNFCeF& d) {
                    // The dialog has room for six names, so with seven active administrators the
                    // last one is not shown.
                    const int offered = std::min(c.active, 6);
                    EXPECT_EQ(d.Caption(), "Bancos NFCe");
                    // The height follows the number of names offered, so the hidden boxes leave no
                    // gap.
                    EXPECT_EQ(d.ClientHeight(), ER::BancoNFCeHeight(offered));
                    for (int i = 0; i < 6; ++i) {
                        EXPECT_EQ(d.adm[i]->Visible(), i < offered);
                        if (i < offered) { EXPECT_EQ(d.adm[i]->Caption(), names[i]); }
                    }
                    for (int i : c.ticks) d.adm[i]->SetChecked(true);
                    if (c.active == 7) vcltest::SavePng(&d, "bancos_nfce");
                    d.btnOK->Click();
                });
            // The box acts only on a change made by the user, so it gets the focus and is pressed
            // rather than set in code.
            f.chkNfceCartao->SetFocus();
            vcltest::Press(f.chkNfceCartao);
            // The work started by the press, including the choice of administrators, has to finish
            // before the flag is read.
            vcltest::ProcessEvents();
            EXPECT_EQ(f.tbECF->FieldByName("ECF_NFCE_CARTAO")->AsString(), c.stationFlag) << c.active;
            f.btnSalvar->Click();
        });
        // The inner query sorts the names before LIST joins them, so the text can be compared with
        // the expected names in order.
        EXPECT_EQ(st.Value("SELECT LIST(FANTASIA) FROM (SELECT FANTASIA FROM CLIENTES WHERE "
                           "CLI_NFCEAUTOMATICO = 'S' ORDER BY FANTASIA)")
                      .toString(),
                  c.marked.join(","))
            << c.active;
        EXPECT_EQ(Row(1, "ECF_NFCE_CARTAO").toString(), c.stationFlag);
    }
    // Unticked by the user: every active administrator goes back to 'N'.
    Open([](TcadECFF& f) {
        // The last case left the flag on and three administrators marked, STONE among them.
        // Unticking clears that mark too, although the dialog never offered it.
        f.chkNfceCartao->SetFocus();
        vcltest::Press(f.chkNfceCartao);
        vcltest::ProcessEvents();
        // The form is closed without saving, so the count of 0 below shows that the marks are
        // cleared by the press itself.
        f.Close();
    });
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CLIENTES WHERE CLI_NFCEAUTOMATICO = 'S'").toInt(), 0);
}

} // namespace
