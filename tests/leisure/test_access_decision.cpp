// The access decision against the database, in both modes: the five squares, the remarks, the
// display text and whether the turnstile opens.

#include "AccessFixture.h"
#include "platform/rtl/Classes.h"

#include <QTemporaryDir>

#include <functional>

namespace Acc = cadEntradaClubeRules;

namespace {

using Acc::kLime;
using Acc::kNeutral;
using Acc::kOrange;
using Acc::kRed;
using Acc::kYellow;

// The display takes 16 characters per line. "Favor comparecer" fills the first exactly, so "na"
// follows with no space between.
const QString kFavor = QStringLiteral("Favor comparecerna Administração!");

// Captions are decoded from UTF-8, so that accented ones such as "Sócio" compare equal to the
// decision's own text.
Acc::TIndicator I(TColor c, const char* caption) { return {c, QString::fromUtf8(caption)}; }

// Runs each case through Conferencia on the AccessTest rows. A case states only what differs from
// them, and its changes are rolled back before the next one.
TEST_F(AccessTest, DecisionTable)
{
    using Setup = std::function<void(AccessTest&)>;
    // One row of the table: setup changes the database, switches changes the default switches, and
    // the remaining fields are the expected answer. The profileB flag goes only into the input; a
    // setup that also needs the company's setting in the database calls ProfileB itself.
    struct Case {
        const char* name;
        bool profileB;
        int code;
        Setup setup;
        std::function<void(Acc::TSwitches&)> switches;
        Acc::TIndicators want;
        QStringList remarks;
        QString text;
        // Stated separately because green squares do not settle it: EDU, aged 4 years and 11
        // months, gets five lime squares and the text "Criança", yet the turnstile stays closed.
        bool release;
    };
    // The same value goes in as in.Previous. A square expected as waiting.Card, waiting.Exam or
    // waiting.Kind therefore ends as it went in, as Card and Exam do in the profile B cases of
    // members and holders.
    const Acc::TIndicators waiting = Acc::WaitingIndicators();
    const Acc::TIndicator notMember = I(kNeutral, "Pendente - Não é associado");
    const Acc::TIndicator contractOk = I(kLime, "Autorizado - Vencimento Contrato");
    const Acc::TIndicator invoicesOk = I(kLime, "Autorizado - Faturas");
    const Acc::TIndicator cardOk = I(kLime, "Autorizado - Carteirinha");
    const Acc::TIndicator examOk = I(kLime, "Autorizado - Exame de Pele");
    const Acc::TIndicator titular = I(kLime, "Autorizado - Titular");
    const Acc::TIndicator socio = I(kLime, "Autorizado - Sócio");
    const Acc::TIndicator convidado = I(kNeutral, "Convidado");
    // Two fillers that change nothing: none keeps the fixture's rows, and all keeps the switches
    // at their defaults.
    auto none = [](AccessTest&) {};
    auto all = [](Acc::TSwitches&) {};
    // Returns a setup that turns profile B on and leaves ANA with one open contract instalment,
    // due the given number of days before 2025-06-15. For example, 45 gives 2025-05-01 and 46
    // gives 2025-04-30.
    auto lateBy = [](int days) {
        return [days](AccessTest& t) {
            t.ProfileB();
            // Instalment 501 is still open and due in July. Without it, the charge added next is
            // the only open one on the contract. Key 800 is clear of the fixture's charges, which
            // use 500, 501, 600 plus the exam key and 700 plus the card key.
            t.st.Exec("DELETE FROM RECEBER WHERE REC_CODIGO = 501");
            t.Charge(800, 10, "CONTRATOCLUB_CODIGO", 101, "N", 3,
                     rtl::FormatDateTime(QStringLiteral("yyyy-mm-dd"), rtl::EncodeDate(2025, 6, 15) - days));
        };
    };
    // "Liberado 10" has 11 characters and is padded with 5 spaces to 16, so the name starts the
    // second display line. The name is cut to 16 as well: FERNANDA DE SOUZA PINTO becomes
    // "FERNANDA DE SOUZ".
    const QString liberado10 = QStringLiteral("Liberado 10     ANA HOLDER");
    // The late cases fix the profile B limits: 10 days pass without a warning, 15 and 45 days show
    // the open invoice but still open the turnstile, and 46 days refuse. Turning Fatura off at 46
    // days changes the square from red to orange, while the entry is still refused.
    const Case cases[] = {
        {"a customer who is no member",
         false,
         90,
         none,
         all,
         {notMember, notMember, notMember, notMember, notMember},
         {},
         kFavor,
         false},
        {"no customer at all, profile B",
         true,
         99,
         [](AccessTest& t) { t.ProfileB(); },
         all,
         {notMember, notMember, notMember, notMember, notMember},
         {},
         kFavor,
         false},
        {"contract ended yesterday, invoices paid",
         false,
         10,
         [](AccessTest& t) { t.st.Exec("UPDATE CAD_CONTRATOCLUB SET CONTRATOCLUB_VENCIMENTO = '2025-06-14'"); },
         [](Acc::TSwitches& s) {
             // The contract square turns red, and the expected answer still opens the turnstile.
             // With Triagem off the text has no day count, although the exam is the same one that
             // gives "Ex.Pele 16 dias" in the next case.
             s.Contrato = true;
             s.Triagem = false;
         },
         {I(kRed, "Pendente - Vencimento Contrato"), invoicesOk, cardOk, examOk, titular},
         {},
         "Acesso Liberado DIVIRTA-SE!",
         true},
        {"contract and invoice due today",
         false,
         10,
         [](AccessTest& t) {
             // The last day still counts for both the contract and the invoice. The clock stands
             // at noon while these dates have no time, so a comparison that kept the time of day
             // would already call them past.
             t.st.Exec("UPDATE CAD_CONTRATOCLUB SET CONTRATOCLUB_VENCIMENTO = '2025-06-15'");
             t.st.Exec("UPDATE RECEBER SET DT_VENCIMENTO = '2025-06-15' WHERE REC_CODIGO = 501");
         },
         all,
         {contractOk, invoicesOk, cardOk, examOk, titular},
         {},
         "Acesso Liberado Ex.Pele 16 dias",
         true},
        {"no contract: invoices pending without open ones",
         false,
         10,
         [](AccessTest& t) { t.st.Exec("DELETE FROM CAD_CONTRATOCLUB"); },
         all,
         {I(kOrange, "Pendente - Sem Contrato"), I(kRed, "Pendente - Faturas"), cardOk, examOk, titular},
         {},
         kFavor,
         false},
        {"profile B, 10 days late",
         true,
         10,
         lateBy(10),
         all,
         {contractOk, invoicesOk, waiting.Card, waiting.Exam, socio},
         {},
         liberado10,
         true},
        {"profile B, 15 days late",
         true,
         10,
         lateBy(15),
         all,
         {contractOk, I(kLime, "Autorizado - 15 Dia(S) em aberto"), waiting.Card, waiting.Exam, socio},
         {},
         "Você possui     fatura em aberto!",
         true},
        {"profile B, 45 days late",
         true,
         10,
         lateBy(45),
         all,
         {contractOk, I(kLime, "Autorizado - 45 Dia(S) em aberto"), waiting.Card, waiting.Exam, socio},
         {},
         "Você possui     fatura em aberto!",
         true},
        {"profile B, 46 days late",
         true,
         10,
         lateBy(46),
         all,
         {contractOk, I(kRed, "Pendente - 46 Dia(S) em aberto"), waiting.Card, waiting.Exam, socio},
         {},
         kFavor,
         false},
        {"profile B, 46 days late, switch off",
         true,
         10,
         lateBy(46),
         [](Acc::TSwitches& s) { s.Fatura = false; },
         {contractOk, I(kOrange, "Pendente - 46 Dia(S) em aberto"), waiting.Card, waiting.Exam, socio},
         {},
         kFavor,
         false},
        {"profile B, holder of group 12 never refused",
         true,
         20,
         [lateBy](AccessTest& t) {
             // Builds the 46-day setup and runs it at once on this fixture. ANA would then be
             // refused, so the green invoice square can come only from the group and the covenant
             // set below.
             lateBy(46)(t);
             // The group is inserted before the customer row that refers to it.
             t.st.Exec("INSERT INTO CAD_GRUPOCLI (GRUPOCLI_CODIGO, GRUPOCLI_DESCRICAO) VALUES (12, 'ISENTOS')");
             t.st.Exec("UPDATE CLIENTES SET GRUPOCLI_CODIGO = 12 WHERE COD_CLIENTE = 10");
             // Ties BRUNO to ANA, whose group then decides for him. The display still carries his
             // own code and name, not hers.
             t.st.Exec("UPDATE CLIENTES SET CLI_CODIGO_CONVENIO = 10 WHERE COD_CLIENTE = 20");
         },
         all,
         {contractOk, invoicesOk, waiting.Card, waiting.Exam, socio},
         {},
         "Liberado 20     BRUNO FILHO",
         true},
        {"exam without pool",
         false,
         10,
         [](AccessTest& t) { t.st.Exec("UPDATE CAD_TRIAGEM SET TRIAGEM_APROVADO = 'NÃO'"); },
         all,
         {contractOk, invoicesOk, cardOk, I(kYellow, "Autorizado - Sem uso piscina"), titular},
         {},
         "Acesso Liberado Sem Piscina",
         true},
        {"4 years and 11 months without a card",
         false,
         22,
         none,
         all,
         {contractOk, invoicesOk, I(kLime, "Autorizado - Carteirinha - Criança"), examOk,
          I(kLime, "Autorizado - Dependente - Criança")},
         {},
         "Criança",
         false},
        {"the fifth birthday is no child",
         false,
         22,
         [](AccessTest& t) { t.st.Exec("UPDATE CLIENTES SET DT_NASCIMENTO = '2020-06-15' WHERE COD_CLIENTE = 22"); },
         all,
         {contractOk, invoicesOk, I(kRed, "Pendente - Carteirinha"), examOk, I(kLime, "Autorizado - Dependente")},
         {},
         kFavor,
         false},
        {"card ends before the exam",
         false,
         20,
         [](AccessTest& t) {
             // The card now ends in 5 days and the exam in 16. The display names the nearer of the
             // two.
             t.st.Exec("UPDATE CAD_CARTEIRINHA SET CARTEIRINHA_VALIDADE = '2025-06-20' WHERE COD_CLIENTE = 20");
         },
         all,
         {contractOk, invoicesOk, cardOk, examOk, I(kLime, "Autorizado - Dependente")},
         {},
         "Acesso Liberado Vcto Cart.5 dias",
         true},
        {"a guest on his entry day",
         false,
         21,
         [](AccessTest& t) {
             // DORA has neither exam nor card. An entry date equal to the current day opens the
             // turnstile all the same, with the exam square red and the wristband remark still
             // shown.
             t.st.Exec("UPDATE CAD_DEPENDENTESCLUB SET DEPENDENTESCLUB_NOVAENTRADA = '2025-06-15' WHERE "
                       "COD_CLIENTE_DEP = 21");
         },
         all,
         {convidado, convidado, convidado, I(kRed, "Pendente - Passar pela Triagem"),
          I(kLime, "Autorizado - Liberado apenas hoje!")},
         {"Acesso negado! Convidado só com pulseira.", ""},
         "Acesso Liberado Por 1 dia.",
         true},
        {"a guest on another day",
         false,
         21,
         [](AccessTest& t) {
             // One day off is enough to lose the entry: the squares fall back to the pending
             // captions, and Kind stays as it went in.
             t.st.Exec("UPDATE CAD_DEPENDENTESCLUB SET DEPENDENTESCLUB_NOVAENTRADA = '2025-06-14' WHERE "
                       "COD_CLIENTE_DEP = 21");
         },
         all,
         {I(kOrange, "Pendente - Sem Contrato"), I(kRed, "Pendente - Faturas"), I(kRed, "Pendente - Carteirinha"),
          I(kRed, "Pendente - Passar pela Triagem"), waiting.Kind},
         {"Acesso negado! Convidado só com pulseira.", ""},
         kFavor,
         false},
        {"profile B, code 42 with a long name",
         true,
         42,
         [](AccessTest& t) { t.ProfileB(); },
         all,
         {I(kOrange, "Pendente - Sem Contrato"), invoicesOk, waiting.Card, waiting.Exam, socio},
         {},
         "Liberado 42     FERNANDA DE SOUZ",
         true},
        {"a blocked holder",
         false,
         20,
         [](AccessTest& t) {
             // The check is for BRUNO, but the block and the remark come from the holder's row.
             // All five squares stay green, so the refusal shows only in the text, the remarks and
             // the release.
             t.st.Exec(
                 "UPDATE CLIENTES SET CLI_BLOQUEADO = 'S', OBSERVACAO = 'DEVE MENSALIDADE' WHERE COD_CLIENTE = 10");
         },
         all,
         {contractOk, invoicesOk, cardOk, examOk, I(kLime, "Autorizado - Dependente")},
         {"Cadastro Bloqueado!", "", "DEVE MENSALIDADE"},
         kFavor,
         false},
        {"an inactive member of a blocked holder",
         false,
         20,
         [](AccessTest& t) {
             // Both reasons apply here, and the member's own inactive status is the one reported.
             // The holder has no OBSERVACAO in this case, so the third remark is empty.
             t.st.Exec("UPDATE CLIENTES SET CLI_BLOQUEADO = 'S' WHERE COD_CLIENTE = 10");
             t.st.Exec("UPDATE CLIENTES SET CLI_STATUS = 'INATIVO' WHERE COD_CLIENTE = 20");
         },
         all,
         {contractOk, invoicesOk, cardOk, examOk, I(kLime, "Autorizado - Dependente")},
         {"Cadastro Inativo!", "", ""},
         kFavor,
         false},
        {"a blocked member",
         false,
         20,
         [](AccessTest& t) {
             // The member's own block has a different wording from the holder's, and its
             // observation comes second in the list instead of third.
             t.st.Exec("UPDATE CLIENTES SET CLI_BLOQUEADO = 'S', OBSERVACAO = 'PORTARIA' WHERE COD_CLIENTE = 20");
         },
         all,
         {contractOk, invoicesOk, cardOk, examOk, I(kLime, "Autorizado - Dependente")},
         {"Cliente Bloqueado!", "PORTARIA"},
         kFavor,
         false},
    };
    for (const Case& c : cases) {
        // Adds the case name to a failure message, since all the cases share the same checks
        // below.
        SCOPED_TRACE(c.name);
        // Done before the transaction starts, so the rollback does not bring passages back and
        // each case begins with an empty passage table.
        st.Exec("DELETE FROM CAD_ACESSOCLUB");
        // The setup must run inside the transaction, or its updates would stay for the cases that
        // follow. Conferencia gets the same database object and so works on the changed rows
        // before they are undone.
        st.db->Database()->StartTransaction();
        c.setup(*this);
        Acc::TDecisionInput in;
        in.Code = c.code;
        in.ProfileB = c.profileB;
        // Edits the default switches in place, so a case names only those it changes.
        c.switches(in.Switches);
        in.Now = Day();
        in.Previous = waiting;
        const Acc::TDecision d = Acc::Conferencia(*st.db->Database(), in);
        // These are EXPECT and not ASSERT checks on purpose: an ASSERT that failed would leave the
        // function before Rollback, with the transaction still open.
        EXPECT_EQ(d.Indicators.Contract, c.want.Contract);
        EXPECT_EQ(d.Indicators.Invoices, c.want.Invoices);
        EXPECT_EQ(d.Indicators.Card, c.want.Card);
        EXPECT_EQ(d.Indicators.Exam, c.want.Exam);
        EXPECT_EQ(d.Indicators.Kind, c.want.Kind);
        EXPECT_EQ(d.Remarks, c.remarks);
        // What counts is the number of entries, not their text: the guest's list has an empty
        // second entry and is shown.
        EXPECT_EQ(d.RemarksShown, !c.remarks.isEmpty());
        EXPECT_EQ(d.Text, c.text);
        EXPECT_EQ(d.Release, c.release);
        // IsReleaseText has only the display text to go by, so a new or changed text must keep
        // giving the same answer as Release.
        EXPECT_EQ(Acc::IsReleaseText(d.Text), d.Release) << "the release rule agrees with the decision";
        // Worked out from two other fields of the decision, so the table needs no column for the
        // photo.
        EXPECT_EQ(d.ShowPhoto, d.Member && !d.Denied) << "the photo follows a decision that did not refuse";
        st.db->Database()->Rollback();
    }
}

// BRUNO enters with his own code, 20, but the member selected is ANA, 10, because his covenant
// code points to her. Nothing is rolled back here, as the fixture prepares its rows again for each
// test.
TEST_F(AccessTest, ProfileBLogsTheHolderOfACovenant)
{
    ProfileB();
    st.Exec("UPDATE CLIENTES SET CLI_CODIGO_CONVENIO = 10 WHERE COD_CLIENTE = 20");
    Acc::TDecisionInput in;
    in.Code = 20;
    in.ProfileB = true;
    in.Now = Day();
    in.Previous = Acc::WaitingIndicators();
    const Acc::TDecision d = Acc::Conferencia(*st.db->Database(), in);
    // This has to be an ASSERT: the next line reads the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(d.SelectedMember.has_value());
    EXPECT_EQ(*d.SelectedMember, 10);
    EXPECT_EQ(Acc::PassageForm(true, d.Guest, d.Relative), "ASSOCIADO");
}

// Plain functions on texts and times, so no fixture or database is needed.
TEST(AccessRules, ReleaseTextsAndDisplayLines)
{
    struct Case {
        const char* text;
        bool release;
    };
    // The rule follows the wording, not the tone: the open-invoice warning releases, while
    // "Criança" and an empty text do not.
    const Case cases[] = {
        {"Acesso Liberado DIVIRTA-SE!", true},        {"Liberado 42     FERNANDA", true},
        {"Você possui     fatura em aberto!", true},  {"Criança", false},
        {"Favor comparecerna Administração!", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Acc::IsReleaseText(QString::fromUtf8(c.text)), c.release) << c.text;
    // The text is split after 16 characters with "}" between the parts. "Acesso Liberado " is 16
    // long with its trailing space, so the space stays in front of the mark.
    EXPECT_EQ(Acc::ReleaseText("5", "Acesso Liberado DIVIRTA-SE!"), "01+REON+00+5]5]Acesso Liberado }DIVIRTA-SE!]");
    EXPECT_EQ(Acc::RefusalText(QStringLiteral("Criança")), QStringLiteral("01+REON+00+30]5]Criança}]"))
        << "a text of 16 characters or fewer has an empty second line";
    EXPECT_EQ(Acc::CardNumber("01+REON+000+0]00000000000000012345"), "12345");
    // The cut to 20 characters comes before the leading zeros are dropped. Here the first 20 are
    // 19 zeros and a 1, which leaves "1"; dropping the zeros first would have given "123456".
    EXPECT_EQ(Acc::CardNumber("01+REON+000+0]0000000000000000000123456"), "1") << "at most 20 characters";
    // The four frames differ only in what follows the last plus sign, and an empty frame gives
    // None instead of an error.
    EXPECT_EQ(Acc::FrameKind("01+REON+000+81"), Acc::TFrameKind::Passage);
    EXPECT_EQ(Acc::FrameKind("01+REON+000+82"), Acc::TFrameKind::Timeout);
    EXPECT_EQ(Acc::FrameKind("01+REON+000+0]5"), Acc::TFrameKind::Card);
    EXPECT_EQ(Acc::FrameKind(""), Acc::TFrameKind::None);
    // Times are in days and a day has 1440 minutes, so 12.0 / 1440 before noon is 11:48. The
    // question is asked at 12 minutes and no longer at 31; these checks do not fix the exact limit
    // between them.
    const Acc::TReentry twelve =
        Acc::ReentryQuestion(rtl::EncodeDate(2025, 6, 15) + 0.5 - 12.0 / 1440, rtl::EncodeDate(2025, 6, 15) + 0.5);
    EXPECT_TRUE(twelve.Ask);
    EXPECT_EQ(twelve.Question, QStringLiteral("Cliente já entrou à 12 min\nDeseja autorizar novamente?"));
    EXPECT_FALSE(
        Acc::ReentryQuestion(rtl::EncodeDate(2025, 6, 15) + 0.5 - 31.0 / 1440, rtl::EncodeDate(2025, 6, 15) + 0.5).Ask);
    // A last passage of 0 stands for none at all.
    EXPECT_FALSE(Acc::ReentryQuestion(0, rtl::EncodeDate(2025, 6, 15)).Ask) << "no passage yet";
}

// Reads the settings from a file that has none, writes changed ones, then reads them back. The
// temporary folder is removed when dir goes out of scope.
TEST(AccessRules, CatracaSectionRoundTrip)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("CONFIG.INI");
    {
        // The inner block closes the file, so its two lines are on disk before ReadCatraca opens
        // it.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("SERVER NAME=localhost:/dados/mirav.fdb\nNR_CAIXA=01\n");
    }
    Acc::TCatraca defaults;
    // The file has no turnstile settings yet, so these values show what a new station starts with.
    // Contrato is the one switch that is off, which is why a case in the decision table turns it
    // on by hand.
    const Acc::TCatraca read0 = Acc::ReadCatraca(ini, defaults);
    EXPECT_TRUE(read0.Model7x);
    EXPECT_FALSE(read0.Switches.Contrato);
    EXPECT_TRUE(read0.Switches.Fatura && read0.Switches.Carteirinha && read0.Switches.Triagem &&
                read0.Switches.Titular && read0.Switches.Foto);
    EXPECT_FALSE(read0.Right);
    EXPECT_EQ(read0.Ip, "") << "no address is built in";
    EXPECT_EQ(read0.Port, "1001");
    // Each value set below differs from the one just read, so a setting that was not written or
    // not read back cannot pass as a default.
    Acc::TCatraca c;
    c.Model7x = false;
    c.Switches.Triagem = false;
    c.Right = true;
    c.Ip = "127.0.0.1";
    c.Port = "4100";
    Acc::WriteCatraca(ini, c);
    const QString text = QString::fromUtf8(rtl::LoadFromFile(ini, rtl::TEncoding::Auto).join('\n').toUtf8());
    EXPECT_TRUE(text.contains("SERVER NAME=localhost:/dados/mirav.fdb")) << "the station's other lines stay";
    // FATURA was left unchanged and is expected too: switches are written even when they hold
    // their default. TRIAGEM=NÃO also covers an accented value.
    for (const char* line : {"MODELO=8X", "TRIAGEM=NÃO", "FATURA=SIM", "POSICAO=DIREITA", "IP=127.0.0.1", "PORTA=4100"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
    // Read with the same untouched defaults as the first time, so 8X, the right-hand position and
    // port 4100 can come only from the file.
    const Acc::TCatraca back = Acc::ReadCatraca(ini, defaults);
    EXPECT_FALSE(back.Model7x);
    EXPECT_FALSE(back.Switches.Triagem);
    EXPECT_TRUE(back.Right);
    EXPECT_EQ(back.Port, "4100");
}

} // namespace
