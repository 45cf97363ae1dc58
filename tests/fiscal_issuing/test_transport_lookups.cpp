// The lookups of the sale screen's transport pages: municipalities over the public IBGE tables,
// insurers of earlier manifests by how they sound, issued NF-e and CT-e keys; and the sale
// screen with them registered as the main program registers them.

#include "core/Funcoes/FuncoesU.h"
#include "db/Seed.h"
#include "db/testing/TestDatabase.h"
#include "fiscal/issuing/cadBuscaChaveU.h"
#include "fiscal/issuing/cadBuscaMunicipioU.h"
#include "fiscal/issuing/cadBuscaSeguradoraMDFEU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaTransporteVista.h"
#include "tests/fiscal_issuing/TransportFixture.h"

#include <QFile>

namespace transport_lookups_test {

// Reads one column of the whole result in row order, then goes back to the first row. Callers rely
// on that: a field read straight after Column belongs to row one.
QStringList Column(TQuery* q, const char* column)
{
    QStringList out;
    for (q->First(); !q->Eof(); q->Next()) out << q->FieldByName(QLatin1String(column))->AsString();
    q->First();
    return out;
}

// Every state and municipality of the public tables, loaded once for the suite.
class MunicipioLookup : public vcltest::TScreenTest {
protected:
    static void SetUpTestSuite()
    {
        // The suite takes over ownership through a raw static pointer, which TearDownTestSuite
        // deletes. The tests share this database, so a row changed by one would be seen by those
        // that run after it.
        db_ = TestDatabase::Create().release();
        dbseed::SeedPublicTables(*db_->Database());
    }
    static void TearDownTestSuite()
    {
        delete db_;
        db_ = nullptr;
    }
    void TearDown() override
    {
        // Registration outlives a single form, so the lookups are dropped after each test.
        // Otherwise those registered by one test would still be there for the next.
        ForgetTransportLookups();
        vcltest::TScreenTest::TearDown();
    }
    TDatabase* db() { return db_->Database(); }
    // The list after typing text and the pause.
    static QStringList Search(TcadBuscaMunicipioF& f, const QString& text, const char* column = "NOME_MUNICIPIO")
    {
        f.FlatEdit8->SetText(text);
        // The pause is ended by hand, so no test waits for real time to pass.
        vcltest::FireTimer(f.Timer1);
        return Column(f.qryBusca, column);
    }
    static TestDatabase* db_;
};
TestDatabase* MunicipioLookup::db_ = nullptr;

TEST_F(MunicipioLookup, ByNameWithOrWithoutAccentsOrByState)
{
    TcadBuscaMunicipioF f(nullptr, db());
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.Caption(), "Busca Município");
    EXPECT_EQ(f.Label1->Caption(), "F2 - Pesquisa:");
    EXPECT_EQ(f.qryBusca->RecordCount(), db()->QueryValue("SELECT COUNT(*) FROM MUNICIPIOS").toInt()) << "empty: all";

    const QStringList names = Search(f, "SAO JO");
    EXPECT_TRUE(names.contains("SÃO JOSÉ")) << names.join(", ").toStdString();
    EXPECT_GT(names.size(), 20);
    for (const QString& n : names) EXPECT_TRUE(FuncoesU::CollateBr(n).contains("SAO JO")) << n.toStdString();
    // std::sort compares QStrings by character code, not by locale, so the list must come back in
    // exactly that order for this search.
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted) << "by name";
    EXPECT_EQ(Search(f, "SÃO JÓ"), names) << "the accents typed change nothing";

    // Two letters: the names holding them and every municipality of that state.
    const QStringList states = Search(f, "SP", "UF");
    // Read from the same result as the states, with no new search in between, so index i means the
    // same row in both lists.
    const QStringList spNames = Column(f.qryBusca, "NOME_MUNICIPIO");
    EXPECT_EQ(states.count("SP"), db()->QueryValue("SELECT COUNT(*) FROM MUNICIPIOS WHERE COD_ESTADO = '35'").toInt());
    // There must be rows from other states as well, or the loop below would skip every row and
    // check nothing.
    EXPECT_GT(states.size(), states.count("SP"));
    for (int i = 0; i < states.size(); ++i) {
        if (states[i] == "SP") continue;
        EXPECT_TRUE(FuncoesU::CollateBr(spNames[i]).contains("SP")) << spNames[i].toStdString();
    }

    // A quote is part of the name, not of the statement.
    const QStringList oeste = Search(f, "D'OESTE");
    EXPECT_GE(oeste.size(), 5);
    EXPECT_TRUE(oeste.contains("ALTA FLORESTA D'OESTE"));
    for (const QString& n : oeste) EXPECT_TRUE(n.contains("D'OESTE")) << n.toStdString();
    // The whole text is looked up as a name and matches none. The search for CAMPO GRANDE further
    // down also shows that the table is still there.
    EXPECT_TRUE(Search(f, "'; DROP TABLE MUNICIPIOS; --").isEmpty());

    // The line under the list follows the row.
    Search(f, "CAMPO GRANDE");
    // With a single row, Last and First would stay on the same record and the label would have
    // nothing to follow.
    ASSERT_GE(f.qryBusca->RecordCount(), 2);
    f.qryBusca->Last();
    EXPECT_EQ(f.Label2->Caption(), f.qryBusca->FieldByName("NOME_MUNICIPIO")->AsString());
    f.qryBusca->First();
    EXPECT_EQ(f.Label2->Caption(), "CAMPO GRANDE");
    EXPECT_FALSE(f.FlatButton2->Enabled()) << "no register of origins yet";
}

TEST_F(MunicipioLookup, KeystrokesWithinThePauseReadTheListOnce)
{
    TcadBuscaMunicipioF f(nullptr, db());
    vcltest::ShowForm(&f);
    // Showing the form already reads the list once, so the later counts are taken relative to this
    // number.
    const int shown = f.Searches();
    EXPECT_EQ(shown, 1);
    vcltest::Type(f.FlatEdit8, "cam");
    EXPECT_EQ(f.FlatEdit8->Text(), "CAM");
    EXPECT_EQ(f.Searches(), shown) << "nothing read while typing";
    // Typing leaves the timer running. The search happens when it fires, and it then stops itself,
    // so one pause gives one search.
    EXPECT_TRUE(f.Timer1->Enabled());
    EXPECT_EQ(f.Timer1->Interval(), 300);
    vcltest::FireTimer(f.Timer1);
    EXPECT_EQ(f.Searches(), shown + 1);
    EXPECT_FALSE(f.Timer1->Enabled());
    f.FlatEdit8->SetText(" ");
    EXPECT_EQ(f.FlatEdit8->Text(), "") << "one blank is no search";
    // Narrows the list again so that the saved picture shows a search with its result.
    f.FlatEdit8->SetText("CAMPO GRANDE");
    vcltest::FireTimer(f.Timer1);
    vcltest::SavePng(&f, "busca-municipio");
}

TEST_F(MunicipioLookup, EnterChoosesEscapeAndAnEmptyListChooseNothing)
{
    RegisterFreightAndLookups();
    const auto& lookup = SalesScreens::MunicipioLookup();
    // Stops the test here if nothing was registered, since the cases below call the lookup
    // directly.
    ASSERT_TRUE(lookup);
    const struct {
        const char* caso;
        const char* typed;
        bool escape; // Escape in the search field, else Down and Enter in the list
        int code;
        const char* name;
        const char* uf;
    } cases[] = {
        {"chosen", "ponta pora", false, 5006606, "PONTA PORÃ", "MS"},
        {"Escape", "ponta pora", true, -1, "", ""},
        {"empty list", "XYZXYZ", false, -1, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        // The handler is queued before the call because the lookup does not return until its form
        // has closed.
        vcltest::ExpectModal<TcadBuscaMunicipioF>([&c](TcadBuscaMunicipioF& f) {
            // Shown on the text typed so far.
            EXPECT_EQ(f.FlatEdit8->Text(), QString(c.typed).toUpper());
            if (c.escape) {
                vcltest::PressKey(f.FlatEdit8, VK_ESCAPE);
                return;
            }
            // No timer is fired before Down and Enter, yet Enter must take the row that fits the
            // typed text. With the empty list the same two keys must leave the code at -1 and the
            // name and state blank.
            vcltest::PressKey(f.FlatEdit8, VK_DOWN);
            vcltest::PressKey(f.suiDBGrid3, VK_RETURN);
        });
        const SalesScreens::TMunicipioChoice choice = lookup(db(), c.typed);
        EXPECT_EQ(choice.Code, c.code);
        EXPECT_EQ(choice.Name, c.name);
        EXPECT_EQ(choice.Uf, c.uf);
    }
}

// Runs the lookups against the sale screen's own database. IssuedDocuments adds the sales that the
// key search has to list or leave out, and the constants below are the keys they carry.
class TransportLookupsScreen : public TransportScreenTest {
protected:
    // Sales 20 to 24: two issued NF-e keys on sale 20 and an issued CT-e on sale 23 are listed; a
    // pending NF-e, a deleted sale's, an NFC-e and a pending CT-e are not.
    void IssuedDocuments()
    {
        // COD_IBGE is what gives a listed key its municipality: 5002704 comes out as CAMPO GRANDE
        // and 3550308 as SÃO PAULO. Sales 20 to 22 belong to the first customer, 23 and 24 to the
        // second.
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, COD_IBGE) VALUES (3, 'MERCADO LTDA', "
                "'MERCADO CENTRAL', '5002704')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, COD_IBGE) VALUES (4, 'POSTO LTDA', 'POSTO "
                "NORTE', "
                "'3550308')");
        const struct {
            int sale, nf, customer;
            const char* date;
            const char* status;
            const char* deleted;
            int model, model2;
            const char* key;
            const char* key2;
        } sales[] = {
            {20, 120, 3, "2026-12-10 10:00:00", "EMITIDA", nullptr, 55, 55, kKey1, kKey2},
            {21, 121, 3, "2026-12-11 10:00:00", "PENDENTE", nullptr, 55, 0, kKey3, nullptr},
            {22, 122, 3, "2026-12-11 11:00:00", "EMITIDA", "S", 55, 0, kKey4, nullptr},
            {23, 123, 4, "2026-12-12 10:00:00", "VENDA", nullptr, 0, 0, nullptr, nullptr},
            {24, 124, 4, "2026-12-13 10:00:00", "EMITIDA", nullptr, 65, 0, kKey6, nullptr},
        };
        // A null pointer in the table is bound as SQL NULL, so a sale that is not deleted has a
        // null EXCLUIDO and sale 23 has no key of its own.
        for (const auto& s : sales)
            st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, DT_VENDA, STATUS_NOTA, EXCLUIDO, MODELO, "
                    "MODELO2, CHAVE, "
                    "CHAVE2, TOTAL_LIQUIDO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1500.5)",
                    {s.sale, s.nf, s.customer, QString(s.date), QString(s.status),
                     s.deleted ? QVariant(s.deleted) : QVariant(), s.model, s.model2,
                     s.key ? QVariant(s.key) : QVariant(), s.key2 ? QVariant(s.key2) : QVariant()});
        st.Exec("INSERT INTO CAD_CTE (CTE_CODIGO, NOTA_FISCAL, CTE_STATUS, CTE_CHAVE) VALUES (1, 23, 'EMITIDA', ?)",
                {kKey5});
        // Both CT-e hang on sale 23, whose own status is VENDA. One is listed and the other is
        // not, so what counts is the status of the CT-e and not that of the sale.
        st.Exec("INSERT INTO CAD_CTE (CTE_CODIGO, NOTA_FISCAL, CTE_STATUS, CTE_CHAVE) VALUES (2, 23, 'PENDENTE', ?)",
                {kKey7});
    }
    static constexpr const char* kKey1 = "50261211222333000181550010000001201000001201";
    // Differs from kKey1 in two digits, 1 against 9, so a search for 0000001209 finds this key and
    // not the other one of the same sale.
    static constexpr const char* kKey2 = "50261211222333000181550010000001209000001209";
    static constexpr const char* kKey3 = "50261211222333000181550010000001211000001211";
    static constexpr const char* kKey4 = "50261211222333000181550010000001221000001221";
    static constexpr const char* kKey5 = "50261211222333000181570010000000231000000231";
    static constexpr const char* kKey6 = "50261211222333000181650010000001241000001241";
    static constexpr const char* kKey7 = "50261211222333000181570010000000232000000232";
};

TEST_F(TransportLookupsScreen, TheTransportPagesLookupsAreEnabledOnceRegistered)
{
    TcadVendaF& f = AlteredSale();
    // The first slot and the one at index 9 stand for the whole row of destinations and key
    // buttons.
    for (TControl* c : std::initializer_list<TControl*>{
             f.Transporte->FlatEdit14, f.Transporte->FlatEdit15, f.Transporte->edtMdfeCarregamento,
             f.Transporte->edtMdfeDestino[0], f.Transporte->edtMdfeDestino[9], f.Transporte->btnMdfeChave[0],
             f.Transporte->btnMdfeChave[9], f.Transporte->btnMdfeSeguradora})
        EXPECT_TRUE(c->Enabled()) << c->Name().toStdString();

    // The CT-e's origin in another state makes the sale interstate, and back.
    WriteHeader(*f.tbClientes, "COD_CFOP", QStringLiteral("5.102"));
    // Takes the first row found: the timer narrows the list, Down goes to the grid and Enter
    // chooses. The expected towns therefore depend on the order of the names in this fixture's
    // database.
    auto choose = [](TcadBuscaMunicipioF& l) {
        vcltest::FireTimer(l.Timer1);
        vcltest::PressKey(l.FlatEdit8, VK_DOWN);
        vcltest::PressKey(l.suiDBGrid3, VK_RETURN);
    };
    vcltest::ExpectModal<TcadBuscaMunicipioF>(choose);
    // Setting the text is enough to open the lookup, so the expectation has to be queued before
    // this line.
    f.Transporte->FlatEdit14->SetText("sao");
    EXPECT_EQ(f.Transporte->FlatEdit14->Text(), "SÃO PAULO");
    EXPECT_EQ(f.Transporte->edtCteUfOrigem->Text(), "SP");
    EXPECT_EQ(f.Transporte->CteOrigemPendente, 3550308);
    // The first digit tells a sale within the state (5) from one to another state (6). Choosing SP
    // turns 5.102 into 6.102, choosing MS turns it back, and the remaining digits stay as they
    // were.
    EXPECT_EQ(f.tbClientes->FieldByName("COD_CFOP")->AsString(), "6.102");
    EXPECT_FALSE(dadosF->KeepEnterKey) << "Enter is the program's again once the lookup is closed";
    vcltest::ExpectModal<TcadBuscaMunicipioF>(choose);
    f.Transporte->FlatEdit14->SetText("CAMPO");
    EXPECT_EQ(f.Transporte->edtCteUfOrigem->Text(), "MS");
    EXPECT_EQ(f.tbClientes->FieldByName("COD_CFOP")->AsString(), "5.102");
    GiveUpHeader(*f.tbClientes);
}

TEST_F(TransportLookupsScreen, IssuedKeysNewestFirstNarrowedByTheText)
{
    IssuedDocuments();
    TcadBuscaChaveF l(nullptr, st.db->Database());
    vcltest::ShowForm(&l);
    EXPECT_EQ(l.Caption(), "Busca Chave NFE/CTE");
    const QStringList all = Column(l.qryBusca, "CHAVE");
    // An assertion, because the checks below index the first element and take a range starting at
    // the second.
    ASSERT_EQ(all.size(), 3) << all.join(" ").toStdString();
    EXPECT_EQ(all[0], kKey5) << "the CT-e of the newest sale first";
    // Compared as a set, because the two keys share a sale and the test does not fix which of them
    // comes first.
    EXPECT_EQ(QSet<QString>(all.begin() + 1, all.end()), (QSet<QString>{kKey1, kKey2})) << "both keys of sale 20";
    EXPECT_EQ(Column(l.qryBusca, "NF"), (QStringList{"123", "120", "120"}));
    EXPECT_EQ(Column(l.qryBusca, "NOME_MUNICIPIO"), (QStringList{"SÃO PAULO", "CAMPO GRANDE", "CAMPO GRANDE"}));
    // Column left the cursor on the first row, the CT-e's. Its 1500.5 is shown with a thousands
    // point and two decimals.
    EXPECT_EQ(l.qryBusca->FieldByName("TOTAL_LIQUIDO")->DisplayText(), "1.500,50");

    const struct {
        const char* typed;
        QStringList keys;
    } cases[] = {
        {"0000001209", {kKey2}},                   // digits within a key
        {"5026.1211.2223", {kKey5, kKey1, kKey2}}, // with the separators of a printed key
        {"123", {kKey5}},                          // the sale number
        {"mercado", {kKey1, kKey2}},               // the trade name, any case
        {"sao paulo", {kKey5}},                    // the municipality, without its accent
        {"o'brien", {}},
    };
    for (const auto& c : cases) {
        // The new text replaces that of the previous case, so the cases do not narrow one another.
        // For 123 the match can come from the sale number alone, as none of the three listed keys
        // contains those digits.
        l.FlatEdit8->SetText(c.typed);
        vcltest::FireTimer(l.Timer1);
        QStringList got = Column(l.qryBusca, "CHAVE");
        QStringList want = c.keys;
        // Order was checked above, so here both sides are sorted and just the set of keys found
        // matters.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.typed;
    }
}

TEST_F(TransportLookupsScreen, TheManifestSlotTakesTheKeyTheMunicipalityAndTheState)
{
    IssuedDocuments();
    // Inserted before the sale is opened, so that tbMDFe has a manifest record to take the chosen
    // key.
    st.Exec("INSERT INTO CAD_MDFE (MDFE_CODIGO, NOTA_FISCAL, MDFE_MODELO) VALUES (1, 10, 58)");
    TcadVendaF& f = AlteredSale();
    ASSERT_TRUE(f.Transporte->Aberta(*f.tbMDFe));
    // A double click chooses the row under it.
    vcltest::ExpectModal<TcadBuscaChaveF>([](TcadBuscaChaveF& l) {
        // Locate makes the CT-e the current row, and the event is then called directly with the
        // grid as its sender, with no mouse involved.
        l.qryBusca->Locate("CHAVE", kKey5);
        l.suiDBGrid3->OnDblClick(l.suiDBGrid3);
    });
    // The controls count from 0 and the columns from 1: button 2 fills COD_CHAVE_DESTINO_3. The
    // town and state come from customer 4, who bought on sale 23, to which the CT-e belongs.
    f.Transporte->btnMdfeChave[2]->Click();
    EXPECT_EQ(f.tbMDFe->FieldByName("COD_CHAVE_DESTINO_3")->AsString(), kKey5);
    EXPECT_EQ(f.Transporte->edtMdfeDestino[2]->Text(), "SÃO PAULO");
    EXPECT_EQ(f.Transporte->edtMdfeUfDestino[2]->Text(), "SP");
    EXPECT_EQ(f.Transporte->MdfeDestinoPendente[2], 3550308);
    // Leaving without a choice changes nothing.
    vcltest::ExpectModal<TcadBuscaChaveF>([](TcadBuscaChaveF& l) { vcltest::PressKey(l.FlatEdit8, VK_ESCAPE); });
    f.Transporte->btnMdfeChave[3]->Click();
    EXPECT_TRUE(f.tbMDFe->FieldByName("COD_CHAVE_DESTINO_4")->IsNull());
    GiveUpHeader(*f.tbClientes);
}

TEST_F(TransportLookupsScreen, InsurersOfEarlierManifestsBySoundOnceEachCombination)
{
    // Sale 30 stays valid and sale 31 is marked deleted just below, so the two differ in whether
    // their manifests count.
    Document(30);
    Document(31);
    st.Exec("UPDATE VENDA SET EXCLUIDO = 'S' WHERE NOTA_FISCAL = 31");
    const struct {
        int code;
        QVariant sale;
        const char* name;
        const char* policy;
    } rows[] = {
        {1, 30, "SOUZA SEGUROS", "111"},   {2, 30, "SOUZA SEGUROS", "222"},  // another policy: another row
        {3, 30, "SOUZA SEGUROS", "111"},                                     // the same four values: one row
        {4, 31, "APAGADA SEGUROS", "333"}, {5, QVariant(), "MAPFRE", "444"}, // a manifest without a sale counts
        {6, 30, nullptr, "555"},                                             // without a name: never listed
    };
    // CNPJ and version are the same in every row, so name and policy alone decide whether two
    // manifests count as the same insurer.
    for (const auto& r : rows)
        st.Exec("INSERT INTO CAD_MDFE (MDFE_CODIGO, NOTA_FISCAL, MDFE_SEG_XSEG, MDFE_SEG_CNPJ, MDFE_SEG_NAPOL, "
                "MDFE_SEG_NVER) "
                "VALUES (?, ?, ?, '11.222.333/0001-81', ?, '9')",
                {r.code, r.sale, r.name ? QVariant(r.name) : QVariant(), QString(r.policy)});

    TcadBuscaSeguradoraMDFEF l(nullptr, st.db->Database());
    vcltest::ShowForm(&l);
    EXPECT_EQ(l.Caption(), "Busca Seguradora MDFE");
    // Six manifests give three rows: 1 and 3 merge, 2 differs by its policy, 4 falls out with its
    // deleted sale, 5 stays though it has no sale, and 6 has no name.
    EXPECT_EQ(Column(l.qryBusca, "MDFE_SEG_XSEG"), (QStringList{"MAPFRE", "SOUZA SEGUROS", "SOUZA SEGUROS"}));
    EXPECT_EQ(Column(l.qryBusca, "MDFE_SEG_NAPOL"), (QStringList{"444", "111", "222"}));
    // Another spelling sounds the same.
    l.FlatEdit8->SetText("sousa segurus");
    vcltest::FireTimer(l.Timer1);
    EXPECT_EQ(Column(l.qryBusca, "MDFE_SEG_NAPOL"), (QStringList{"111", "222"}));
    // The search writes its statement to this file, so it can be read only after a search has run.
    // It must show the parameter's name but not the phonetic key that was searched for.
    QFile trace(win::MapPath("c:\\rivurudi\\busca.txt"));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(trace.readAll());
    EXPECT_TRUE(written.contains(":pFonetico"));
    EXPECT_FALSE(written.contains(FuncoesU::PhoneticKey("SOUSA"))) << "names only, no values";

    // "Buscar Seguradora em Outra Venda" copies the row chosen into the manifest.
    st.Exec("INSERT INTO CAD_MDFE (MDFE_CODIGO, NOTA_FISCAL, MDFE_MODELO) VALUES (7, 10, 58)");
    TcadVendaF& f = AlteredSale();
    ASSERT_TRUE(f.Transporte->btnMdfeSeguradora->Enabled());
    vcltest::ExpectModal<TcadBuscaSeguradoraMDFEF>([](TcadBuscaSeguradoraMDFEF& s) {
        s.FlatEdit8->SetText("SOUZA");
        vcltest::FireTimer(s.Timer1);
        // Moves to policy 222, the second of the two SOUZA rows, so that the checks below tell the
        // chosen row from simply the first one.
        s.qryBusca->Last();
        vcltest::PressKey(s.FlatEdit8, VK_DOWN);
        vcltest::PressKey(s.suiDBGrid3, VK_RETURN);
    });
    f.Transporte->btnMdfeSeguradora->Click();
    EXPECT_EQ(f.tbMDFe->FieldByName("MDFE_SEG_XSEG")->AsString(), "SOUZA SEGUROS");
    EXPECT_EQ(f.tbMDFe->FieldByName("MDFE_SEG_NAPOL")->AsString(), "222");
    EXPECT_EQ(f.tbMDFe->FieldByName("MDFE_SEG_NVER")->AsString(), "9");
    EXPECT_EQ(f.tbMDFe->FieldByName("MDFE_SEG_CNPJ")->AsString(), "11.222.333/0001-81");
    GiveUpHeader(*f.tbClientes);
}

} // namespace transport_lookups_test
