// The console's rules without its screen: the colours of the grids, the screening search over a
// small set of exams, the enabling of the menus and the club's error files.

#include "ClubFixture.h"

#include <QFileInfo>

namespace {

namespace R = cadContratoClubeRules;
using rtl::EncodeDate;

// The clock stands at 09:36 (0.4 of a day), which shows whether the rules compare whole days. A
// card valid until 15/06/2025, stored as midnight, is already behind this moment and must still
// count as valid; a contract due today at 21:36 (0.9) is still ahead of it and must already count
// as due.
const rtl::TDateTime kToday = EncodeDate(2025, 6, 15) + 0.4;

TEST(ClubColours, EachRuleInTurnTheLaterOverTheEarlier)
{
    const R::TCellLook plain{};
    // For members only an open charge 'N' or a block gives this look; for cards and screenings a
    // missing charge gives it as well.
    const R::TCellLook debt{R::kLightRed, clWhite, false};
    struct Case {
        const char* name;
        R::TCellLook got, want;
    };
    auto member = [](QString charge, QString blocked, std::optional<rtl::TDateTime> birth, bool contracts = false,
                     rtl::TDateTime contract = 0) {
        return R::MemberLook({charge, blocked, birth, contracts, contract}, kToday);
    };
    auto card = [](std::optional<rtl::TDateTime> validity, QString charge) {
        // A card past its validity is struck out with light red text. An open or missing charge
        // paints the background light red and the text white, and the strike-out stays, which is
        // how the card of 01/01/2025 ends up light red, white and struck out.
        return R::CardLook({validity, charge, {}}, kToday);
    };
    auto screening = [](QString approved, QString charge, std::optional<rtl::TDateTime> validity = {}) {
        // The arguments come in another order than the fields, where the validity is first. For a
        // paid exam 'NÃO' gives fuchsia and an empty state purple, both with white text, while
        // 'SIM' leaves the cell to the other rules.
        return R::ScreeningLook({validity, charge, approved}, kToday);
    };
    // Two ages drive the members' colours. Today's age gives fuchsia at exactly 5: born 10/01/2020
    // is 5, born 16/06/2020 is 4 until tomorrow and stays plain. The age at the contract gives
    // violet: 2 for a birth on 02/03/2016 and a contract of 01/02/2019, 4 for 10/01/2020 and
    // 01/03/2024, while 5 on 01/02/2025 no longer does. Violet is applied after fuchsia and sets
    // the background only, so a debt's white text survives it.
    const Case cases[] = {
        {"member with an open charge", member("N", "N", EncodeDate(1990, 1, 1)), debt},
        {"blocked member", member("", "S", EncodeDate(1990, 1, 1)), debt},
        {"member paid up and free", member("S", "N", EncodeDate(1990, 1, 1)), plain},
        {"member without a birth date", member("", "", std::nullopt, true, EncodeDate(2019, 1, 1)), plain},
        {"age exactly 5, born five years before the contract",
         member("", "N", EncodeDate(2020, 1, 10), true, EncodeDate(2025, 2, 1)),
         {clFuchsia, clWindowText, false}},
        {"age exactly 5 without contracts", member("", "N", EncodeDate(2020, 1, 10)), {clFuchsia, clWindowText, false}},
        {"age 5 tomorrow", member("", "N", EncodeDate(2020, 6, 16)), plain},
        {"born 2016 under a 2019 contract: violet",
         member("", "N", EncodeDate(2016, 3, 2), true, EncodeDate(2019, 2, 1)),
         {R::kViolet, clWindowText, false}},
        {"age 5 born under four years before the contract: the later rule wins",
         member("", "N", EncodeDate(2020, 1, 10), true, EncodeDate(2024, 3, 1)),
         {R::kViolet, clWindowText, false}},
        {"violet over the debt's background, its white text kept",
         member("N", "N", EncodeDate(2016, 3, 2), true, EncodeDate(2019, 2, 1)),
         {R::kViolet, clWhite, false}},
        {"card past its validity, paid", card(EncodeDate(2025, 6, 14), "S"), {clWindow, R::kLightRed, true}},
        {"card valid today, paid", card(EncodeDate(2025, 6, 15), "S"), plain},
        {"card without any receivable", card(EncodeDate(2026, 1, 1), ""), debt},
        {"card past its validity and open", card(EncodeDate(2025, 1, 1), "N"), {R::kLightRed, clWhite, true}},
        {"screening 'NÃO', paid", screening("NÃO", "S", EncodeDate(2026, 1, 1)), {clFuchsia, clWhite, false}},
        {"screening awaiting, paid", screening("", "S", EncodeDate(2026, 1, 1)), {R::kPurple, clWhite, false}},
        {"screening approved, paid", screening("SIM", "S", EncodeDate(2026, 1, 1)), plain},
        {"screening approved and past", screening("SIM", "S", EncodeDate(2025, 6, 1)), {clWindow, R::kLightRed, true}},
        {"screening without a charge", screening("SIM", "", EncodeDate(2026, 1, 1)), debt},
        {"contract due today", R::ContractLook(EncodeDate(2025, 6, 15) + 0.9, false, kToday), {clWindow, clRed, false}},
        {"contract due tomorrow", R::ContractLook(EncodeDate(2025, 6, 16), false, kToday), plain},
        {"contract verified",
         R::ContractLook(EncodeDate(2026, 1, 1), true, kToday),
         {clMoneyGreen, clWindowText, false}},
        {"contract without a due date", R::ContractLook(std::nullopt, false, kToday), plain},
        {"instalment due and open", R::InstalmentLook(EncodeDate(2025, 6, 1), "N", kToday), {clWindow, clRed, false}},
        {"instalment received",
         R::InstalmentLook(EncodeDate(2025, 6, 1), "S", kToday),
         {clWindow, R::kReceivedBlue, false}},
        {"instalment to come", R::InstalmentLook(EncodeDate(2025, 7, 1), "N", kToday), plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got.Background, c.want.Background);
        EXPECT_EQ(c.got.Text, c.want.Text);
        EXPECT_EQ(c.got.StrikeOut, c.want.StrikeOut);
    }
    // The colours as their red, green and blue.
    EXPECT_EQ(ColorToQColor(R::kLightRed), QColor(255, 91, 91));
    // A TColor keeps red in its lowest byte and blue above green, so violet with red 128 and blue
    // 255 is 0x00FF0080. Written red first, the constants would come out with red and blue
    // swapped.
    EXPECT_EQ(ColorToQColor(R::kViolet), QColor(128, 0, 255));
    EXPECT_EQ(ColorToQColor(R::kPurple), QColor(176, 26, 198));
    EXPECT_EQ(ColorToQColor(R::kReceivedBlue), QColor(0, 128, 255));
}

TEST(ClubMenus, TheConsolesOwnRulesByState)
{
    using Act = R::TAction;
    // Each state is copied from an earlier one and then changed: none, empty, family, and from
    // family the other four. A field set on family after those copies would not reach them.
    R::TMenuState none;
    R::TMenuState empty = none;
    empty.HasHolder = empty.MembersOpen = true;
    R::TMenuState family = empty;
    family.MembersHaveRows = true;
    family.Kinship = "FILHO";
    R::TMenuState transferred = family;
    transferred.Kinship = "TRANSFERIDO";
    R::TMenuState guests = family;
    guests.View = R::TView::Convidados;
    R::TMenuState charged = family;
    charged.MemberCharge = "N";
    charged.ContractsOpen = charged.ContractsHaveRows = charged.ContractSelected = true;
    // Only 'N', an open charge, enables printing a charge: the screening's item is on with 'N',
    // the card's is off with 'S', and in family, where neither is set, both are off.
    charged.ScreeningCharge = "N";
    charged.CardCharge = "S";
    R::TMenuState noContracts = family;
    // An opened list without rows differs from one not opened. With the contracts closed
    // AlterarContrato is allowed, as in the first case, but once they are open and empty it is
    // not; ReceberParcela is refused in both.
    noContracts.ContractsOpen = true;
    struct Case {
        const char* name;
        const R::TMenuState& state;
        std::vector<Act> on, off;
    };
    const Case cases[] = {
        {"no holder, closed lists",
         none,
         {Act::CadastroClientes, Act::AcessoGratis, Act::IncluirContrato, Act::AlterarContrato, Act::ConferidoSim},
         {Act::IncluirDependente, Act::AlterarCadastro, Act::ExcluirMembro, Act::TransferirTitulo, Act::EmitirIngresso,
          Act::IncluirTriagem, Act::IncluirCarteirinha, Act::ReceberParcela, Act::AcessoPagoImprimir}},
        {"a holder with an empty list",
         empty,
         {Act::IncluirDependente, Act::IncluirConvidado},
         {Act::AlterarCadastro, Act::ExcluirMembro, Act::TransferirTitulo, Act::EmitirIngresso, Act::IncluirTriagem,
          Act::IncluirCarteirinha}},
        {"rows in Dependentes",
         family,
         {Act::AlterarCadastro, Act::ExcluirMembro, Act::EmitirIngresso, Act::TransferirTitulo, Act::IncluirTriagem,
          Act::IncluirCarteirinha},
         {Act::AcessoPagoImprimir, Act::ImprimirCobrancaTriagem, Act::ImprimirCobrancaCarteirinha}},
        {"a TRANSFERIDO row", transferred, {Act::ExcluirMembro, Act::EmitirIngresso}, {Act::TransferirTitulo}},
        {"rows in Convidados", guests, {Act::AlterarCadastro, Act::ExcluirMembro}, {Act::TransferirTitulo}},
        {"open charges and a contract",
         charged,
         {Act::AcessoPagoImprimir, Act::ReceberParcela, Act::ImprimirCobrancaTriagem, Act::AlterarContrato,
          Act::ExcluirContrato},
         {Act::ImprimirCobrancaCarteirinha}},
        {"an open, empty contracts list",
         noContracts,
         {Act::ConferidoNao},
         {Act::AlterarContrato, Act::ExcluirContrato, Act::ReceberParcela}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (A a : c.on) EXPECT_TRUE(R::ItemRuleAllows(a, c.state)) << int(a);
        for (A a : c.off) EXPECT_FALSE(R::ItemRuleAllows(a, c.state)) << int(a);
    }
}

class ClubScreeningSearch : public ClubTest {};

TEST_F(ClubScreeningSearch, TheRestrictionsOfTheFilterStates)
{
    Customer(1, "ANA");
    Customer(2, "BIA");
    Customer(3, "CAIO");
    Customer(4, "DECO");
    Customer(5, "ELI");
    // Each exam below has the same key as its customer, so the lists of keys can be read as people
    // too. An empty QVariant is stored as null, which stands for awaiting approval or for no
    // validity.
    auto exam = [&](int key, int customer, const QString& date, const QVariant& validity, const QVariant& approved) {
        st.Exec("INSERT INTO CAD_TRIAGEM (TRIAGEM_CODIGO, COD_CLIENTE, TRIAGEM_DTEXAME, TRIAGEM_VALIDADE, "
                "TRIAGEM_APROVADO) VALUES (?, ?, ?, ?, ?)",
                {key, customer, date, validity, approved});
    };
    exam(1, 1, "2025-06-01", "2025-06-10", "SIM");                 // past, received
    exam(2, 2, "2025-06-01", "2025-07-01", QStringLiteral("NÃO")); // to come, open
    exam(3, 3, "2025-06-01", "2025-07-01", {});                    // to come, no charge
    exam(4, 4, "2025-06-01", {}, {});                              // no validity, received
    exam(5, 5, "2025-05-01", "2025-07-01", {});                    // another day: never listed
    Charge(1, 1, "TRIAGEM_CODIGO", 1, "S");
    Charge(2, 2, "TRIAGEM_CODIGO", 2, "N");
    Charge(3, 4, "TRIAGEM_CODIGO", 4, "S");
    Charge(4, 5, "TRIAGEM_CODIGO", 5, "N");

    auto listed = [&](const R::TScreeningSearch& s) {
        TQuery q(st.db->Database());
        q.SQL.SetText(R::ScreeningSearchSql(s));
        q.ParamByName("pExame").SetAsDate(EncodeDate(2025, 6, 1));
        // pHoje is looked up with FindParam because the built statement may not contain it; pExame
        // is expected in every state.
        if (TParam* p = q.Params().FindParam("pHoje")) p->SetAsDate(EncodeDate(2025, 6, 15));
        q.Open();
        return Keys(&q, "TRIAGEM_CODIGO");
    };
    R::TScreeningSearch all;
    // The starting point has every box ticked; each case clears some of them on its own copy, so
    // the cases do not affect each other.
    all.Active = all.Aprovadas = all.Reprovadas = all.Aguardando = all.Recebidas = all.AReceber = all.Vencidas =
        all.AVencer = true;
    all.ExamDate = EncodeDate(2025, 6, 1);
    struct Case {
        const char* name;
        std::function<void(R::TScreeningSearch&)> change;
        QList<int> keys;
    };
    // The groups of boxes differ when left blank. No approval box or no charge box lists nothing,
    // but no validity box lists exam 4, the one without a validity. That exam is missing from
    // Vencidas alone and from A Vencer alone, yet present when both are ticked. Exam 3, with no
    // receivable, goes with À Receber.
    const Case cases[] = {
        {"every box", [](R::TScreeningSearch&) {}, {1, 2, 3, 4}},
        {"only Aguardando", [](R::TScreeningSearch& s) { s.Aprovadas = s.Reprovadas = false; }, {3, 4}},
        {"none of the three", [](R::TScreeningSearch& s) { s.Aprovadas = s.Reprovadas = s.Aguardando = false; }, {}},
        {"Aprovadas and Reprovadas", [](R::TScreeningSearch& s) { s.Aguardando = false; }, {1, 2}},
        {"only Recebidas", [](R::TScreeningSearch& s) { s.AReceber = false; }, {1, 4}},
        {"only À Receber: open or uncharged", [](R::TScreeningSearch& s) { s.Recebidas = false; }, {2, 3}},
        {"neither charge box", [](R::TScreeningSearch& s) { s.Recebidas = s.AReceber = false; }, {}},
        {"only Vencidas", [](R::TScreeningSearch& s) { s.AVencer = false; }, {1}},
        {"only A Vencer", [](R::TScreeningSearch& s) { s.Vencidas = false; }, {2, 3}},
        {"neither validity box: no validity only", [](R::TScreeningSearch& s) { s.Vencidas = s.AVencer = false; }, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        R::TScreeningSearch s = all;
        c.change(s);
        EXPECT_EQ(listed(s), c.keys);
    }
    // Ordered by the customer's name, whatever the keys.
    st.Exec("UPDATE CLIENTES SET NOME_RAZAO = 'ZECA' WHERE COD_CLIENTE = 1");
    // Until here keys and names run in the same order, ANA to ELI. Renaming customer 1 to ZECA
    // moves exam 1 to the end and shows which of the two sorts.
    EXPECT_EQ(listed(all), (QList<int>{2, 3, 4, 1}));
}

class ClubErrorFiles : public ClubTest {};

TEST_F(ClubErrorFiles, OneLinePerFileAndTwoFailuresOfOneSecondKeptApart)
{
    const rtl::TDateTime when = EncodeDate(2025, 6, 15) + rtl::EncodeTime(9, 5, 7, 0);
    // Day, month and year, then hour, minute and second, padded with zeros: 9:05:07 becomes
    // 090507.
    EXPECT_EQ(R::ErrorFileName(when), "c:\\rivurudi\\erros\\15062025-090507.txt");
    const QString first = R::WriteErrorFile(25, "Table unknown CAD_CONTRATOCLUB", when);
    // Both failures carry the same second, so they want the same name. The later one gets "-2"
    // instead of overwriting or extending the first.
    const QString second = R::WriteErrorFile(35, "lock conflict", when);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_EQ(QFileInfo(second).fileName(), "15062025-090507-2.txt");
    QFile a(first), b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // The line is CLUBE with the site number, then the message in capitals, ended with CR and LF.
    EXPECT_EQ(QString::fromUtf8(a.readAll()), "CLUBE25 - TABLE UNKNOWN CAD_CONTRATOCLUB\r\n");
    EXPECT_EQ(QString::fromUtf8(b.readAll()), "CLUBE35 - LOCK CONFLICT\r\n");
}

} // namespace

namespace {

class ClubActionWrites : public ClubTest {};

// An action's writes stand or fall together: a failing step rolls back the earlier ones, skips
// the later ones, files its site and says why; a clean run commits.
TEST_F(ClubActionWrites, AFailingStepRollsTheWholeActionBack)
{
    Customer(20, "BRUNO");
    Member(1, 10, 20, "FILHO", 0, {});
    TDatabase& db = *st.db->Database();
    bool thirdRan = false;
    R::TActionResult failed;
    {
        // Step 8 writes 'X', step 9 fails on a table that does not exist, and step 10 is skipped.
        // The block destroys the action before the table is read below.
        R::TClubAction action(db, "exclusão de pessoa");
        action.Step(8, [&] { db.ExecSQL("UPDATE CAD_DEPENDENTESCLUB SET DEPENDENTESCLUB_PARENTESTO = 'X'"); });
        action.Step(9, [&] { db.ExecSQL("DELETE FROM TABELA_QUE_NAO_EXISTE"); });
        action.Step(10, [&] { thirdRan = true; });
        failed = action.Finish();
    }
    EXPECT_FALSE(failed.Ok);
    EXPECT_EQ(failed.Site, 9);
    EXPECT_FALSE(thirdRan);
    EXPECT_FALSE(failed.Cause.isEmpty());
    // The single member row is back at FILHO although step 8 had already written 'X', which only a
    // rollback explains.
    EXPECT_EQ(st.Value("SELECT DEPENDENTESCLUB_PARENTESTO FROM CAD_DEPENDENTESCLUB").toString(), "FILHO");
    const QString errors = FilesText("c:\\rivurudi\\erros");
    EXPECT_TRUE(errors.startsWith("CLUBE9 - ")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("TABELA_QUE_NAO_EXISTE")) << errors.toStdString();

    // Run after the failed action on the same database, so it also shows that the failure left the
    // connection usable.
    R::TClubAction ok(db, "alteração de parentesco");
    ok.Step(13, [&] { db.ExecSQL("UPDATE CAD_DEPENDENTESCLUB SET DEPENDENTESCLUB_PARENTESTO = 'NETO'"); });
    EXPECT_TRUE(ok.Finish().Ok);
    EXPECT_EQ(st.Value("SELECT DEPENDENTESCLUB_PARENTESTO FROM CAD_DEPENDENTESCLUB").toString(), "NETO");

    // The console tells the operator, with the cause.
    TcadContratoClubeF& f = Open();
    vcltest::ExpectDialog("Não foi possível excluir a pessoa!");
    // ReportAction returns false for a failed result, so a caller can stop on it. The message
    // shown contains the cause besides the text passed in, while the dialog was announced by that
    // text alone.
    EXPECT_FALSE(f.ReportAction(failed, "Não foi possível excluir a pessoa!"));
    EXPECT_TRUE(vcltest::ShownTexts().last().contains(failed.Cause));
}

} // namespace
