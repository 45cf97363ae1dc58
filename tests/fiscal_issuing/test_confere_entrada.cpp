// The purchase invoices at the state portal without the browser: the period, the check letters,
// the login outcomes, the keys of the three result pages, the entered check against VENDA and the
// protected password of config.ini.

#include "db/testing/TestDatabase.h"
#include "fiscal/issuing/cadConfereEntradaRules.h"
#include "platform/data/DBTables.h"
#include "platform/rvd/RvdSecret.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace confere_entrada_test {

namespace R = ConfereEntradaRules;
using rtl::EncodeDate;

// The four 44-digit keys differ only in the document number (123 to 126) and the last digit. They
// share their first 33 digits, so a comparison on a prefix would take one for another.
const QString K1 = QString("35270311222333000181550010000001231123456780");
const QString K2 = QString("35270311222333000181550010000001241123456781");
const QString K3 = QString("35270311222333000181550010000001251123456782");
const QString K4 = QString("35270311222333000181550010000001261123456783");

TEST(ConfereEntradaRegras, PeriodDatesAndLetters)
{
    // The default period is the whole calendar month before today: 15/03/2027 gives 01/02 to
    // 28/02. The other rows cover the step back over the new year, and a leap February reached
    // from a day 31 that February does not have.
    struct {
        rtl::TDateTime today, ini, fim;
    } periods[] = {
        {EncodeDate(2027, 3, 15), EncodeDate(2027, 2, 1), EncodeDate(2027, 2, 28)},
        {EncodeDate(2027, 1, 1), EncodeDate(2026, 12, 1), EncodeDate(2026, 12, 31)},
        {EncodeDate(2028, 3, 31), EncodeDate(2028, 2, 1), EncodeDate(2028, 2, 29)},
    };
    for (const auto& p : periods) {
        const auto r = R::DefaultPeriod(p.today);
        EXPECT_EQ(r.Inicial, p.ini) << rtl::DateToStr(p.today).toStdString();
        EXPECT_EQ(r.Final, p.fim) << rtl::DateToStr(p.today).toStdString();
    }
    const auto today = EncodeDate(2027, 3, 15);
    // A final date after today is pulled back to today, while an earlier or equal one stays. Text
    // that is no real date, such as 31/02/2027 or a word, comes back unchanged instead of being
    // replaced.
    EXPECT_EQ(R::CapFinalDate("20/03/2027", today), "15/03/2027");
    EXPECT_EQ(R::CapFinalDate("10/03/2027", today), "10/03/2027");
    EXPECT_EQ(R::CapFinalDate("15/03/2027", today), "15/03/2027");
    EXPECT_EQ(R::CapFinalDate("31/02/2027", today), "31/02/2027");
    EXPECT_EQ(R::CapFinalDate("amanhã", today), "amanhã");

    // Three and five characters are both refused. Four are accepted, with digits and upper and
    // lower case mixed.
    EXPECT_FALSE(R::CaptchaOk("abc"));
    EXPECT_FALSE(R::CaptchaOk("abcde"));
    EXPECT_TRUE(R::CaptchaOk("aB3x"));
}

TEST(ConfereEntradaRegras, LoginOutcomesAndResultLinks)
{
    // The first two outcomes must be found in the address alone, since their html is empty. The
    // next two must be found in the page text, since their address carries no message. An ordinary
    // page such as the menu has no outcome, and its message is empty.
    struct {
        QString address, html;
        QString message;
    } cases[] = {
        {"https://portal.local/acessoweb/login/LoginUsuarioContribuinte.jsp?msg=Senha+incorreta", "",
         "Login ou senha do contribuinte inválidos! Digite novamente."},
        {"https://portal.local/acessoweb/login/LoginUsuarioContribuinte.jsp?msg=caracteres+inválido", "",
         "Letras inválidas! Digite novamente."},
        {"https://portal.local/acessoweb/outra.jsp", "<p>Senha expirado</p>", "Senha Expirada! Favor alterar a senha!"},
        {"https://portal.local/acessoweb/outra.jsp", "<p>Senha alterada com sucesso</p>",
         "Senha alterada com sucesso. Digite a nova senha!"},
        {"https://portal.local/acessoweb/menu/ViewApp.jsp", "<p>menu</p>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R::LoginMessage(R::LoginOutcome(c.address, c.html)), c.message) << c.address.toStdString();

    // Page 3 stands before page 2 on purpose: the link is found by the page number in its address,
    // not by its position in the list. A page without a link gives an empty string.
    const QStringList links{"https://portal.local/nfe/portal/consultanfectbndest?a-p=3&parmDataIni=01/02/2027",
                            "https://portal.local/nfe/portal/consultanfectbndest?a-p=2&parmDataIni=01/02/2027"};
    EXPECT_EQ(R::ResultPageLink(links, 2), links[1]);
    EXPECT_EQ(R::ResultPageLink(links, 4), "");
    EXPECT_TRUE(R::IsResultPage(links[0], 3));
}

// A search through the portal: the stored password starts the login once; the letters are
// checked before anything is sent; LastKey survives "Continuar"; the menu clears DatesSubmitted.
TEST(ConfereEntradaRegras, SearchThroughThePages)
{
    const QString base = "https://portal.local";
    R::TBusca b;
    // Without a stored password nothing starts, and the single automatic login is not used up: the
    // next call, with a password, still starts it. The same call at the end of this test gives
    // false.
    EXPECT_FALSE(R::LoginOnShow(b, ""));
    EXPECT_TRUE(R::LoginOnShow(b, "s3nha"));

    const QString login = base + R::kLoginPath;
    auto p = R::PageComplete(b, login, base);
    EXPECT_TRUE(p.PaginaLogin);
    EXPECT_FALSE(p.Encerrado);

    // The list is filled beforehand to show what "Continuar" does to it. Letters of the wrong
    // length are refused first. Good letters on a page other than the login only reload the login,
    // and on the login page they are sent. By then the keys are gone, but LastKey is still K2.
    b.Lista = {{K1, K2}, K2};
    EXPECT_EQ(R::Continue(b, login, "abc"), R::TContinuar::Recusar);
    EXPECT_EQ(R::Continue(b, login, "abcde"), R::TContinuar::Recusar);
    EXPECT_EQ(R::Continue(b, base + R::kMenuPath, "abcd"), R::TContinuar::RecarregarLogin);
    EXPECT_EQ(R::Continue(b, login, "abcd"), R::TContinuar::Enviar);
    EXPECT_TRUE(b.Lista.Keys.isEmpty());
    EXPECT_EQ(b.Lista.LastKey, K2);

    p = R::PageComplete(b, base + R::kSecondLoginPath, base);
    EXPECT_TRUE(p.SegundoLogin && p.Encerrado);
    // The error text arrives here under "erro=" and in the login outcomes test under "msg=", so
    // the outcome hangs on the text and not on the parameter's name. Either error ends the
    // attempt, whereas the plain login page above left Encerrado false.
    p = R::PageComplete(b, login + "?erro=Senha+incorreta", base);
    EXPECT_EQ(p.Login, R::TLogin::SenhaIncorreta);
    EXPECT_TRUE(p.Encerrado);
    p = R::PageComplete(b, login + "?erro=caracteres+inválido", base);
    EXPECT_EQ(p.Login, R::TLogin::LetrasInvalidas);

    p = R::PageComplete(b, base + R::kMenuPath, base);
    EXPECT_TRUE(p.LerPagina && p.IrParaConsulta);
    EXPECT_FALSE(b.DatesSubmitted);
    // The same query address means two things, told apart by DatesSubmitted. The first time the
    // flag is false, so the period is sent and the flag set; the second time the page is read as
    // the first page of results. Without the flag cleared at the menu, a new search would skip
    // sending its period.
    p = R::PageComplete(b, base + R::kQueryPath, base);
    EXPECT_TRUE(p.EnviarPeriodo);
    EXPECT_FALSE(p.PrimeiraPagina);
    EXPECT_TRUE(b.DatesSubmitted);
    p = R::PageComplete(b, base + R::kQueryPath, base);
    EXPECT_TRUE(p.PrimeiraPagina);
    // ResultPage says which page is awaited, and the address must carry that number to count as a
    // following page. The letter before "-p=" differs from the links tested above, and both forms
    // are accepted.
    b.ResultPage = 2;
    p = R::PageComplete(b, base + R::kQueryPath + "?x-p=2&parmDataIni=01/02/2027", base);
    EXPECT_TRUE(p.PaginaSeguinte);
    EXPECT_FALSE(p.PrimeiraPagina);

    // Shown again after the search: no new login, only the re-check.
    EXPECT_FALSE(R::LoginOnShow(b, "s3nha"));
}

// Three result pages with the three kinds of key line; a key repeated on consecutive lines is
// listed once, one that comes back after another twice, and LastKey carries over a new search.
TEST(ConfereEntradaRegras, KeysOfTheResultPages)
{
    // The lines hold a key in a plain cell, a key split by a space after 22 digits, one inside a
    // script call, and two in styled cells, one of them within a link. The split key must be
    // joined again to match K1. The line with the total has no key and adds nothing.
    const QString first = "<table>\n"
                          "<TR><TD>" +
                          K1 +
                          "</TD></TR>\n"
                          "<TD>Chave " +
                          K1.left(22) + " " + K1.mid(22) +
                          "</TD>\n" // same key, consecutive
                          "<a href=\"javascript:verNFe(\"" +
                          K2 +
                          "\")\">NF 124</a>\n"
                          "<TD style=\"WIDTH: 348px\">" +
                          K3 +
                          "</TD><TD>1</TD>\n"
                          "<TD style=\"WIDTH: 348px\"><a href=\"#\">" +
                          K1 +
                          "</a></TD>\n" // comes back after K3
                          "<TD>Total: 4 notas</TD>\n";
    R::TChaves list;
    R::ReadFirstResultPage(first, list);
    // Each key is compared only with LastKey: the second K1 equals it and is dropped, K2 and K3
    // are added, and the last K1 now follows K3, so it is added again.
    EXPECT_EQ(list.Keys, (QStringList{K1, K2, K3, K1}));
    EXPECT_EQ(list.LastKey, K1);

    // The comparison runs on across pages. LastKey is still K1 from the first page, so the K1
    // opening this page is dropped and only K4 is added.
    R::ReadFurtherResultPage("<tr><td>" + K1 + "</td></tr>\n<tr><td>" + K4 + "</td></tr>\n<p>Página 2</p>", list);
    EXPECT_EQ(list.Keys, (QStringList{K1, K2, K3, K1, K4}));
    // Here the key stands on a line of its own, with its cell tags on the lines around it.
    R::ReadFurtherResultPage("<td>\n" + K2 + "\n</td>\n", list);
    EXPECT_EQ(list.Keys.last(), K2);

    // "Continuar" cuts the list to its header; LastKey stays.
    list.Keys.clear();
    // LastKey is K2 from the page read just before, so the K2 at the top of this new list is left
    // out and only K3 is listed.
    R::ReadFirstResultPage("<td>" + K2 + "</td>\n<td>" + K3 + "</td>", list);
    EXPECT_EQ(list.Keys, (QStringList{K3}));

    R::TChaves empty;
    R::ReadFirstResultPage("<p>Nenhuma nota encontrada</p>", empty);
    EXPECT_TRUE(empty.Keys.isEmpty());
}

TEST(ConfereEntradaDb, EnteredCheckAndSelection)
{
    auto tdb = TestDatabase::Create();
    auto& db = *tdb->Database();
    db.ExecSQL("INSERT INTO VENDA (NOTA_FISCAL, BO_ORCAMENTO, STATUS, NOTA_CHAVE_NFE) VALUES (1, 'N', 'FECHADO', ?)",
               {K1});
    db.ExecSQL("INSERT INTO VENDA (NOTA_FISCAL, BO_ORCAMENTO, STATUS, NOTA_CHAVE_NFE, EXCLUIDO) VALUES (2, 'N', "
               "'FECHADO', ?, 'S')",
               {K2});
    // An empty EXCLUIDO counts as not deleted, like the null of the first row. Only the 'S' of the
    // second row hides an invoice from the check.
    db.ExecSQL("INSERT INTO VENDA (NOTA_FISCAL, BO_ORCAMENTO, STATUS, NOTA_CHAVE_NFE, EXCLUIDO) VALUES (3, 'N', "
               "'FECHADO', ?, '')",
               {K3});
    // The quote must be compared as part of the key. Joined into the SQL text, this value would
    // make the condition true for every row and give "SIM" instead of "NÃO". The answers come back
    // in the order of the keys given.
    const QString quoted = K4.left(10) + "' OR ''='";
    EXPECT_EQ(R::EnteredStates(db, {K1, K2, K3, K4, quoted}), (QStringList{"SIM", "NÃO", "SIM", "NÃO", "NÃO"}));

    // Recorded meanwhile: the next check turns it "SIM".
    db.ExecSQL("INSERT INTO VENDA (NOTA_FISCAL, BO_ORCAMENTO, STATUS, NOTA_CHAVE_NFE) VALUES (4, 'N', 'FECHADO', ?)",
               {K4});
    EXPECT_EQ(R::EnteredStates(db, {K4}), (QStringList{"SIM"}));

    // Only "SIM" replaces the key with a word; with any other state tested here the key itself is
    // handed over.
    EXPECT_EQ(R::SelectedKeyFor(K1, "SIM"), "LANÇADO");
    EXPECT_EQ(R::SelectedKeyFor(K2, "NÃO"), K2);
    EXPECT_EQ(R::SelectedKeyFor(K3, ""), K3); // not yet checked: still handed over
}

// The test framework builds a new fixture for each test, so the temporary folder and its
// config.ini are not shared between tests. MIRAV_HOME points there before the test body runs.
class ConfereEntradaConfig : public ::testing::Test {
protected:
    QTemporaryDir home;
    void SetUp() override { qputenv("MIRAV_HOME", QByteArray(home.path().toUtf8())); }
    QString Ini() const { return home.filePath("config.ini"); }
    // A file that cannot be opened reads as empty text, which would satisfy a check that something
    // is absent. The check for INSCRICAO= in the test below therefore also proves that the file
    // was written.
    QString FileText() const
    {
        QFile f(Ini());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(ConfereEntradaConfig, PasswordIsKeptProtected)
{
    R::SaveContribuinte(Ini(), {"123.456.789.110", "s3nh@Portal"});
    EXPECT_TRUE(FileText().contains("INSCRICAO=123.456.789.110"));
    EXPECT_FALSE(FileText().contains("s3nh@Portal"));
    auto c = R::ReadContribuinte(Ini());
    EXPECT_EQ(c.Inscricao, "123.456.789.110");
    EXPECT_EQ(c.Senha, "s3nh@Portal");

    // A plain value is read as it is and rewritten protected at once.
    QFile f(Ini());
    // Truncating drops the protected value saved above, leaving only the plain one. The file must
    // be closed before it is read again, or the new text might still be in the buffer.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[CONTRIBUINTE]\r\nINSCRICAO=\r\nSENHA=antiga123\r\n");
    f.close();
    c = R::ReadContribuinte(Ini());
    EXPECT_EQ(c.Senha, "antiga123");
    // Reading is what rewrites the file, since no save is called in between. The second read
    // proves that the protected form still gives back the same password.
    EXPECT_FALSE(FileText().contains("antiga123"));
    EXPECT_EQ(R::ReadContribuinte(Ini()).Senha, "antiga123");

    // The registration read last is empty, so the company's number is used, stripped of its dots.
    // A registration that is filled in wins and comes back as it is.
    EXPECT_EQ(R::RegistrationOrCompanyIe(c.Inscricao, "123.456.789.110"), "123456789110");
    EXPECT_EQ(R::RegistrationOrCompanyIe("99", "123.456.789.110"), "99");
}

} // namespace confere_entrada_test
