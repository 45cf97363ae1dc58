// The fiscal pages' dataset steps without the screen, on a real database: the CFOPs and the
// direction they give, the freight row handed to the freight dialog, the CT-e row's freight and its
// sender's origin, the header a supplier's key fills and the first digits of its key, the
// referenced keys, the company row and the tooth chart of the A4 print.

#include "SalesFixture.h"
#include "platform/data/DBTables.h"
#include "platform/data/ScratchRow.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "sales/CadVendaColeta.h"
#include "sales/CadVendaFiscalDados.h"
#include "sales/CadVendaTela.h"
#include "sales/SaleDocumentDraft.h"

#include <memory>

namespace {

namespace FDados = CadVendaFiscalDados;

class SaleFiscalData : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        Document(10);
        st.Exec("INSERT INTO ESTADOS (COD_ESTADO, UF) VALUES ('50', 'MS')");
        st.Exec(
            "INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('5002704', '50', 'CAMPO GRANDE')");
    }
    // The rows of a table of the document 10.
    std::unique_ptr<TTable> Rows(const char* table)
    {
        auto t = std::make_unique<TTable>(dadosF->Dados);
        t->TableName = QLatin1String(table);
        t->SetFilter(QStringLiteral("NOTA_FISCAL=10"));
        t->SetFiltered(true);
        return t;
    }
};

TEST_F(SaleFiscalData, TheCfopsTheExchangeChangedAreWrittenAndTheDirectionFollows)
{
    st.Exec("INSERT INTO CAD_CTE (CTE_CODIGO, NOTA_FISCAL, COD_CFOP) VALUES (1, 10, '5.353')");
    const std::unique_ptr<TTable> venda = Rows("VENDA");
    const std::unique_ptr<TTable> cte = Rows("CAD_CTE");
    venda->Open();
    cte->Open();
    venda->Edit();
    auto in = [](const char* documento, const char* transporte) {
        CadVendaFiscal::TCfopEntrada e;
        e.Documento = QString::fromLatin1(documento);
        e.Transporte = QString::fromLatin1(transporte);
        return e;
    };
    // The transport row's writer: here the row edited and posted.
    QStringList handed;
    const auto transporte = [&](const TCampos& c) {
        for (const auto& [column, value] : c) handed << QString::fromLatin1(column) + "=" + value.toString();
        cte->Edit();
        CampoGravaTodos(cte.get(), c);
        cte->Post();
    };
    // The document's CFOP only: the transport row is left alone.
    FDados::GravaCfops(*venda, transporte, in("5.102", "5.353"), {"6.102", "5.353", true});
    EXPECT_EQ(CampoTexto(venda.get(), "COD_CFOP"), "6.102");
    EXPECT_EQ(cte->State(), dsBrowse);
    EXPECT_TRUE(handed.isEmpty());
    // The transport row's, through its writer; none given: nothing of it.
    FDados::GravaCfops(*venda, nullptr, in("6.102", "5.353"), {"6.102", "6.353", true});
    EXPECT_EQ(st.Value("SELECT COD_CFOP FROM CAD_CTE WHERE CTE_CODIGO = 1").toString(), "5.353");
    FDados::GravaCfops(*venda, transporte, in("6.102", "5.353"), {"6.102", "6.353", true});
    EXPECT_EQ(handed, QStringList{"COD_CFOP=6.353"});
    EXPECT_EQ(cte->State(), dsBrowse);
    EXPECT_EQ(CampoTexto(cte.get(), "COD_CFOP"), "6.353");

    // A typed substitution entry is taken as its pair, then looked up in the CFOP table.
    st.Exec("DELETE FROM CFOP WHERE COD_CFOP IN ('1.403', '1.405', '9.991')");
    st.Exec("INSERT INTO CFOP (COD_CFOP) VALUES ('1.403')");
    const struct {
        const char* typed;
        const char* kept;
        bool found;
    } typedCases[] = {{"1.405", "1.403", true}, {"1.403", "1.403", true}, {"9.991", "9.991", false}};
    for (const auto& c : typedCases) {
        SCOPED_TRACE(c.typed);
        CampoGrava(venda.get(), "COD_CFOP", QString::fromLatin1(c.typed));
        EXPECT_EQ(FDados::CfopDigitadoCadastrado(*dadosF->Dados, *venda), c.found);
        EXPECT_EQ(CampoTexto(venda.get(), "COD_CFOP"), c.kept);
    }

    const struct {
        const char* cfop;
        bool saida;
        const char* direcao;
    } cases[] = {
        {"5.102", true, "SAÍDA"}, {"6.108", true, "SAÍDA"}, {"1.202", false, "ENTRADA"}, {"2.102", false, "ENTRADA"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cfop);
        EXPECT_EQ(FDados::GravaDirecao(*venda, c.cfop), c.saida);
        EXPECT_EQ(CampoTexto(venda.get(), "ENTRADA_SAIDA"), QString::fromUtf8(c.direcao));
    }
    venda->Cancel();
}

// The lines not cancelled follow the document's CFOP, without the lines' own post rules; the
// document then takes its first line's CFOP when that one has one, cancelled or not.
TEST_F(SaleFiscalData, TheLinesFollowTheDocumentsCfopAndTheDocumentTakesTheFirstLines)
{
    const struct {
        const char* name;
        const char* cfop;
        std::vector<std::pair<const char*, double>> lines; // CFOP, quantity cancelled
        QStringList after;
        const char* documento;
        QStringList drafted; // the lines the document's draft holds changed, as "key=CFOP"
    } cases[] = {
        {"out of the state, the substitution pair",
         "6.102",
         {{"5.102", 0}, {"5.405", 0}},
         {"6.102", "6.403"},
         "6.102",
         {"1=6.102", "2=6.403"}},
        {"back inside",
         "5.102",
         {{"6.102", 0}, {"6.403", 0}, {"6.405", 0}},
         {"5.102", "5.405", "5.405"},
         "5.102",
         {"1=5.102", "2=5.405", "3=5.405"}},
        {"a cancelled line keeps its own and still gives it",
         "6.102",
         {{"5.102", 1}, {"5.102", 0}},
         {"5.102", "6.102"},
         "5.102",
         {"2=6.102"}},
        // The blank CFOP is written over the null one, as it always was.
        {"a first line without one leaves the document's",
         "6.102",
         {{"", 0}, {"5.102", 0}},
         {"", "6.102"},
         "5.929",
         {"1=", "2=6.102"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        st.Exec("DELETE FROM VENDAITEM WHERE NOTA_FISCAL = 10");
        int code = 0;
        for (const auto& [cfop, cancelled] : c.lines)
            st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, QTDE, VL_VENDIDO, COD_CFOP, QTDECANCELADA) "
                    "VALUES (10, ?, 2, 10, ?, ?)",
                    {++code, *cfop ? QVariant(QString::fromLatin1(cfop)) : QVariant(),
                     cancelled > 0 ? QVariant(cancelled) : QVariant()});
        SaleDocument::TLinesDraft draft; // outlives the lines that tell it their changes
        const std::unique_ptr<TTable> venda = Rows("VENDA");
        const std::unique_ptr<TTable> itens = Rows("VENDAITEM");
        itens->IndexFieldNames = QStringLiteral("COD_VENDAITEM");
        itens->SetCachedUpdates(true);
        venda->Open();
        itens->Open();
        CadVendaColeta::SegueLinhas(*itens, draft);
        venda->Edit();
        CampoGrava(venda.get(), "COD_CFOP", QStringLiteral("5.929"));
        int rules = 0;
        itens->BeforePost = [&](TDataSet*) { ++rules; };
        bool busy = false;
        FDados::CfopNasLinhas(*itens, &draft, *venda, QString::fromLatin1(c.cfop), busy);
        // The lines are left on their first.
        EXPECT_EQ(CampoTexto(itens.get(), "COD_VENDAITEM"), "1");
        QStringList after;
        for (itens->First(); !itens->Eof(); itens->Next()) after << CampoTexto(itens.get(), "COD_CFOP");
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(CampoTexto(venda.get(), "COD_CFOP"), c.documento);
        EXPECT_EQ(rules, 0);
        EXPECT_FALSE(busy);
        QStringList drafted;
        for (const SaleLines::TLineEdit& e : draft.Edits())
            for (const auto& [column, value] : e.Columns)
                if (column == QLatin1String("COD_CFOP")) drafted << QString::number(e.Item) + "=" + value.toString();
        EXPECT_EQ(drafted, c.drafted);
        // The CFOP typed into the document, on every line.
        FDados::CfopEmTodasAsLinhas(*itens, &draft, QStringLiteral("6.108"), busy);
        after.clear();
        for (itens->First(); !itens->Eof(); itens->Next()) after << CampoTexto(itens.get(), "COD_CFOP");
        EXPECT_EQ(after, QStringList(int(c.lines.size()), QStringLiteral("6.108")));
        EXPECT_EQ(rules, 0);
        EXPECT_FALSE(busy);
        venda->Cancel();
    }
}

// The same passes as values, from the last line up.
TEST_F(SaleFiscalData, TheCfopPassesAsValuesFromTheLastLineUp)
{
    auto shown = [](const std::vector<TLinhaAlterada>& changes) {
        QStringList out;
        for (const TLinhaAlterada& c : changes) out << c.Key.toString() + "=" + c.Columns.value(0).second.toString();
        return out;
    };
    const std::vector<FDados::TLinhaCfop> lines{{1, "5.102", 1}, {2, "5.405", 0}, {3, "", 0}};
    const FDados::TCfopsDasLinhas following = FDados::CfopsDasLinhas(lines, QStringLiteral("6.102"));
    EXPECT_EQ(shown(following.Linhas), (QStringList{"3=", "2=6.403"}));
    EXPECT_EQ(following.Documento, "5.102");
    EXPECT_EQ(shown(FDados::CfopEmTodas(lines, QStringLiteral("6.108"))),
              (QStringList{"3=6.108", "2=6.108", "1=6.108"}));
    EXPECT_TRUE(FDados::CfopsDasLinhas({}, QStringLiteral("6.102")).Linhas.empty());
    EXPECT_TRUE(FDados::CfopsDasLinhas({}, QStringLiteral("6.102")).Documento.isEmpty());
}

TEST_F(SaleFiscalData, ARowIsPutInEditOnlyWhenBrowsedBeforeItsColumnsAreWritten)
{
    st.Exec("INSERT INTO CAD_MDFE (MDFE_CODIGO, NOTA_FISCAL) VALUES (1, 10)");
    const std::unique_ptr<TTable> mdfe = Rows("CAD_MDFE");
    mdfe->Open();
    FDados::GravaEmEdicao(*mdfe, {{"MDFE_SEG_XSEG", QStringLiteral("SEGURADORA")}, {"MDFE_SEG_CNPJ", QVariant()}});
    EXPECT_EQ(mdfe->State(), dsEdit);
    EXPECT_EQ(CampoTexto(mdfe.get(), "MDFE_SEG_XSEG"), "SEGURADORA");
    EXPECT_TRUE(mdfe->FieldByName("MDFE_SEG_CNPJ")->IsNull());
    mdfe->Cancel();
    // A new row stays new.
    mdfe->Append();
    FDados::GravaEmEdicao(*mdfe, {{"MDFE_SEG_XSEG", QStringLiteral("OUTRA")}});
    EXPECT_EQ(mdfe->State(), dsInsert);
    EXPECT_EQ(CampoTexto(mdfe.get(), "MDFE_SEG_XSEG"), "OUTRA");
    mdfe->Cancel();
}

TEST_F(SaleFiscalData, TheFreightRowIsStartedOnceThenReopenedWithItsOrigin)
{
    const std::unique_ptr<TTable> frete = Rows("CAD_FRETE");
    // Closed and empty: a new row from the generator, paid as asked, on a row of its own; the
    // dialog starts with no origin.
    TScratchRow row;
    SalesScreens::TFreightRequest r =
        FDados::AbreFrete(*dadosF->Dados, *frete, row, 10, "1 - POR CONTA DO DESTINATÁRIO");
    ASSERT_EQ(row.State(), dsInsert);
    EXPECT_EQ(frete->State(), dsBrowse);
    EXPECT_TRUE(frete->IsEmpty());
    EXPECT_EQ(r.IbgeOrigem, "-1");
    EXPECT_TRUE(r.CidadeOrigem.isEmpty());
    EXPECT_EQ(row.FieldByName("NOTA_FISCAL")->AsInteger(), 10);
    EXPECT_EQ(row.FieldByName("FRETE_TIPOFRETE")->AsString(), "1 - POR CONTA DO DESTINATÁRIO");
    const int code = row.FieldByName("FRETE_CODIGO")->AsInteger();
    EXPECT_GT(code, 0);
    row.FieldByName("COD_IBGE_ORIGEM")->SetAsString("5002704");
    row.Post();
    // The document's row as the dialog left it.
    frete->Append();
    for (const auto& [name, value] : row.Values()) frete->FieldByName(name)->SetValue(value);
    frete->Post();

    // The row it has is edited, not doubled, and its origin goes to the dialog with its city.
    TScratchRow again;
    r = FDados::AbreFrete(*dadosF->Dados, *frete, again, 10, "0 - POR CONTA DO EMITENTE");
    EXPECT_EQ(again.State(), dsEdit);
    EXPECT_EQ(frete->State(), dsBrowse);
    EXPECT_EQ(frete->RecordCount(), 1);
    EXPECT_EQ(again.FieldByName("FRETE_CODIGO")->AsInteger(), code);
    EXPECT_EQ(again.FieldByName("FRETE_TIPOFRETE")->AsString(), "1 - POR CONTA DO DESTINATÁRIO");
    EXPECT_EQ(r.IbgeOrigem, "5002704");
    EXPECT_EQ(r.CidadeOrigem, "CAMPO GRANDE / MS");
    again.Cancel();
}

TEST_F(SaleFiscalData, TheCteRowsFreightFollowsItsServiceValueAndItsSenderSetsTheOrigin)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, COD_IBGE) VALUES (2, 'REMETENTE', 'ATIVO', "
            "'5002704')");
    st.Exec("INSERT INTO CAD_CTE (CTE_CODIGO, NOTA_FISCAL, COD_IBGE_ORIGEM) VALUES (1, 10, '3550308')");
    const std::unique_ptr<TTable> cte = Rows("CAD_CTE");
    cte->Open();
    cte->Edit();
    const struct {
        const char* name;
        double vPrest;
        const char* forPag;
        double totalBruto;
        double vRec;
        const char* freteNota; // CTE_FRETENOTA after the edit
        double saleFreight;    // what the sale carries
    } cases[] = {
        {"to receive follows the service", 120, "1 - A PAGAR", 50, 120, "NÃO", 0},
        {"never negative", -5, "1 - A PAGAR", 50, 0, "NÃO", 0},
        {"paid: nothing to receive", 120, "0 - PAGO", 50, 0, "NÃO", 0},
        {"a sale without items takes the freight", 80, "1 - A PAGAR", 0, 80, "SIM", 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CampoGrava(cte.get(), "CTE_FRETENOTA", QStringLiteral("NÃO"));
        CampoGravaNumero(cte.get(), "CTE_VPREST", c.vPrest);
        CampoGrava(cte.get(), "CTE_FORPAG", QString::fromUtf8(c.forPag));
        CampoGravaTodos(cte.get(), FDados::FreteAposEdicao(*cte, rtl::Currency(c.totalBruto)));
        EXPECT_DOUBLE_EQ(CampoNumero(cte.get(), "CTE_VREC"), c.vRec);
        EXPECT_EQ(CampoTexto(cte.get(), "CTE_FRETENOTA"), QString::fromUtf8(c.freteNota));
        SaleDocumentHeader::THeaderChange freight;
        freight.NotaVlFrete = rtl::Currency(c.saleFreight);
        EXPECT_TRUE(FDados::FreteDaVenda(cte.get()) == freight) << "the freight carried and nothing else";
    }

    // The sale takes the freight only while it is being edited.
    const std::unique_ptr<TTable> venda = Rows("VENDA");
    venda->Open();
    CampoGravaNumero(cte.get(), "CTE_VPREST", 80);
    CampoGrava(cte.get(), "CTE_FRETENOTA", QStringLiteral("SIM"));
    EXPECT_FALSE(FDados::FreteNaVenda(*venda, *cte));
    EXPECT_EQ(venda->State(), dsBrowse);
    venda->Edit();
    EXPECT_TRUE(FDados::FreteNaVenda(*venda, *cte));
    EXPECT_DOUBLE_EQ(CampoNumero(venda.get(), "NOTA_VL_FRETE"), 80);
    CampoGrava(cte.get(), "CTE_FRETENOTA", QStringLiteral("NÃO"));
    EXPECT_TRUE(FDados::FreteNaVenda(*venda, *cte));
    EXPECT_DOUBLE_EQ(CampoNumero(venda.get(), "NOTA_VL_FRETE"), 0);
    venda->Cancel();

    // The sender's municipality becomes the origin; a sender without one clears it.
    const TCampos origin = FDados::OrigemDoRemetente(*dadosF->Dados, 2);
    ASSERT_EQ(origin.size(), 1u);
    EXPECT_STREQ(origin.front().first, "COD_IBGE_ORIGEM");
    EXPECT_EQ(origin.front().second.toString(), "5002704");
    CampoGravaTodos(cte.get(), origin);
    EXPECT_EQ(CampoTexto(cte.get(), "COD_IBGE_ORIGEM"), "5002704");
    const TCampos none = FDados::OrigemDoRemetente(*dadosF->Dados, 1);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(none.front().second.isNull());
    CampoGravaTodos(cte.get(), none);
    EXPECT_TRUE(cte->FieldByName("COD_IBGE_ORIGEM")->IsNull());
    cte->Cancel();
}

TEST_F(SaleFiscalData, TheSuppliersKeyNamesItsCustomerAndStartsFromTheDocument)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CPF_CNPJ, COD_ESTADO) VALUES (7, "
            "'FORNECEDOR', 'ATIVO', '12345678000195', '35')");
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CPF_CNPJ, COD_ESTADO) VALUES (8, "
            "'MARIA', 'ATIVO', '52998224725', '35')");
    st.Exec("UPDATE VENDA SET DT_VENDA = ?, NOTA_MODELO = '55 NOTA FISCAL ELETRÔNICA', NF_ENTRADA = '123', "
            "COD_CLIENTE = 7 WHERE NOTA_FISCAL = 10",
            {QDateTime(QDate(2024, 1, 15), QTime(10, 0))});
    TQuery list(dadosF->Dados);
    list.SQL.SetText("SELECT COD_CLIENTE, CPF_CNPJ, COD_ESTADO FROM CLIENTES ORDER BY COD_CLIENTE");
    EXPECT_FALSE(FDados::ClienteDaChave(list, "12345678000195")) << "a closed list names nobody";
    list.Open();
    const std::optional<QVariant> found = FDados::ClienteDaChave(list, "12345678000195");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->toInt(), 7);
    EXPECT_FALSE(FDados::ClienteDaChave(list, "1234567800")) << "no customer of that CNPJ";

    const std::unique_ptr<TTable> venda = Rows("VENDA");
    venda->Open();
    ASSERT_TRUE(list.Locate("COD_CLIENTE", 7));
    // State, year and month, CNPJ, model, series and number.
    EXPECT_EQ(FDados::ChaveInicial(venda.get(), &list, "1"), "35"
                                                             "2401"
                                                             "12345678000195"
                                                             "55"
                                                             "001"
                                                             "000000123");
    // The list standing on another customer (the last document's): no key from that one's CPF.
    ASSERT_TRUE(list.Locate("COD_CLIENTE", 8));
    EXPECT_TRUE(FDados::ChaveInicial(venda.get(), &list, "1").isEmpty()) << "another customer's CPF";
    st.Exec("UPDATE VENDA SET COD_CLIENTE = 1 WHERE NOTA_FISCAL = 10");
    venda->Refresh();
    ASSERT_TRUE(list.Locate("COD_CLIENTE", 1));
    EXPECT_TRUE(FDados::ChaveInicial(venda.get(), &list, "1").isEmpty()) << "a supplier without CPF/CNPJ";

    // The whole key fills the header: the first day of its month, the number and series without
    // zeros, and the supplier of its CNPJ.
    const QString key = QStringLiteral("35"
                                       "2402"
                                       "12345678000195"
                                       "55"
                                       "002"
                                       "000000456"
                                       "1"
                                       "12345678"
                                       "9");
    venda->Edit();
    FDados::AplicaChave(*venda, list, key);
    EXPECT_EQ(rtl::DateTimeToQDateTime(venda->FieldByName("DT_VENDA")->AsDateTime()),
              QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    EXPECT_EQ(CampoTexto(venda.get(), "NF_ENTRADA"), "456");
    EXPECT_EQ(CampoTexto(venda.get(), "NOTA_SERIE"), "2");
    EXPECT_EQ(CampoTexto(venda.get(), "COD_CLIENTE"), "7");
    // A CNPJ the list does not hold leaves the customer.
    CampoGrava(venda.get(), "COD_CLIENTE", 1);
    FDados::AplicaChave(*venda, list, QString(key).replace(6, 14, "99999999000199"));
    EXPECT_EQ(CampoTexto(venda.get(), "COD_CLIENTE"), "1");
    EXPECT_EQ(CampoTexto(venda.get(), "NF_ENTRADA"), "456");
    venda->Cancel();
}

TEST_F(SaleFiscalData, AReferencedKeyIsAddedToTheDocumentsRows)
{
    const std::unique_ptr<TTable> refs = Rows("CAD_NFREF");
    refs->SetViewOnly(true);
    CadVendaColeta::TRascunhos drafts;
    const SaleDocument::TRowsDraft& held = drafts.Linhas[refs.get()];
    const QString key = QStringLiteral("35240212345678000195550020000004561123456789");
    FDados::AcrescentaReferenciada(drafts, *refs, 10, key);
    EXPECT_TRUE(refs->Active());
    EXPECT_EQ(refs->State(), dsBrowse);
    EXPECT_EQ(refs->RecordCount(), 1);
    EXPECT_EQ(CampoTexto(refs.get(), "CHAVE"), key);
    // Shown with the key its insert stores, so that it is found again after the save.
    const QVariant own = refs->FieldByName("NFREF_COFIGO")->Value();
    EXPECT_GT(own.toInt(), 0);
    // The document holds it until its save.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_NFREF WHERE NOTA_FISCAL = 10").toInt(), 0);
    const std::vector<TPendingChange> changes = held.Changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes.front().Kind, usInserted);
    EXPECT_TRUE(changes.front().Values.contains({QStringLiteral("CHAVE"), key}));
    EXPECT_TRUE(changes.front().Values.contains({QStringLiteral("NOTA_FISCAL"), 10}));
    EXPECT_TRUE(changes.front().Values.contains({QStringLiteral("NFREF_COFIGO"), own}));
}

TEST_F(SaleFiscalData, TheA4PrintTakesTheCompanyRowAndTheMarkedTeeth)
{
    TQuery empresa(dadosF->Dados);
    empresa.SQL.SetText("SELECT EMPRESA_RAMOATIVIDADE FROM EMPRESA");
    EXPECT_TRUE(FDados::CamposDaLinha(&empresa).isEmpty());
    EXPECT_TRUE(FDados::CamposDaLinha(nullptr).isEmpty());
    st.Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = 'ODONTOLOGIA'");
    empresa.Open();
    const QMap<QString, QString> row = FDados::CamposDaLinha(&empresa);
    EXPECT_EQ(row.size(), 1);
    EXPECT_EQ(row.value("EMPRESA_RAMOATIVIDADE"), "ODONTOLOGIA");

    for (int tooth : {11, 24, 11})
        st.Exec("INSERT INTO CAD_ODONTOGRAMA (NOTA_FISCAL, COD_VENDAITEM, ODONTOGRAMA_DENTE) VALUES (10, 1, ?)",
                {tooth});
    const std::unique_ptr<TTable> chart = Rows("CAD_ODONTOGRAMA");
    // Closed: opened to be read.
    EXPECT_EQ(FDados::DentesMarcados(*chart), QSet<int>({11, 24}));
}

// A restricted user's command goes on only with a supervisor's password: declining or a wrong
// password stops it and authorises nobody; the supervisor found becomes the authorising user.
TEST_F(SaleFiscalData, ARestrictedUsersCommandWaitsForASupervisorsPassword)
{
    st.AddUser(60, "CHEFE", "CERTA", "ATIVO", "S");
    dadosF->AuthorisingUserCode = 0;
    EXPECT_TRUE(CadVendaTela::ConfirmaSupervisor("N")) << "an unrestricted user is asked nothing";
    vcltest::ExpectDialog("Acesso Bloqueado!", mrNo);
    EXPECT_FALSE(CadVendaTela::ConfirmaSupervisor("S"));
    vcltest::ExpectDialog("Acesso Bloqueado!", mrYes);
    vcltest::ExpectInput("Senha master", "errada", mrOk);
    vcltest::ExpectDialog(QString::fromUtf8("SENHA INVÁLIDA!"), mrOk);
    EXPECT_FALSE(CadVendaTela::ConfirmaSupervisor("S"));
    vcltest::ExpectDialog("Acesso Bloqueado!", mrYes);
    vcltest::ExpectInput("Senha master", "CERTA", mrCancel);
    EXPECT_FALSE(CadVendaTela::ConfirmaSupervisor("S"));
    vcltest::Verify();
    EXPECT_EQ(dadosF->AuthorisingUserCode, 0);
    vcltest::ExpectDialog("Acesso Bloqueado!", mrYes);
    vcltest::ExpectInput("Senha master", "certa", mrOk);
    EXPECT_TRUE(CadVendaTela::ConfirmaSupervisor("S"));
    vcltest::Verify();
    EXPECT_EQ(dadosF->AuthorisingUserCode, 60);
}

// The screen's notice and focus helpers: the first control of a list that can take the focus
// takes it, hidden and disabled ones passed over, and a notice comes before the focus moves.
TEST_F(SaleFiscalData, TheFocusGoesToTheFirstControlThatCanTakeIt)
{
    TForm form;
    TEdit* edits[3];
    for (int i = 0; i < 3; ++i) {
        edits[i] = new TEdit(&form);
        edits[i]->SetBounds(0, 30 * i, 120, 24);
    }
    vcltest::ShowForm(&form);
    edits[0]->SetVisible(false);
    edits[1]->SetEnabled(false);
    CadVendaTela::Foco({nullptr, edits[0], edits[1], edits[2]});
    EXPECT_TRUE(edits[2]->Focused());
    edits[1]->SetEnabled(true);
    CadVendaTela::Foco({edits[0], edits[1], edits[2]});
    EXPECT_TRUE(edits[1]->Focused());

    vcltest::ExpectDialog("CNPJ/CPF Inválido");
    CadVendaTela::AvisoEFoco("CNPJ/CPF Inválido", edits[2]);
    EXPECT_TRUE(edits[2]->Focused());
    // A control that cannot take the focus leaves it where it was, after the notice.
    vcltest::ExpectDialog("Chave inválida");
    CadVendaTela::AvisoEFoco("Chave inválida", edits[0]);
    EXPECT_TRUE(edits[2]->Focused());
}

} // namespace
