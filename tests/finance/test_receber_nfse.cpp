// Service invoices of receivable instalments on a real database, through a recording NFS-e
// hand-over: the document built from the instalment, the issue and its record, the undo, invoices
// recorded by hand and the waste-transport split with its undo.

#include "FinanceStation.h"
#include "finance/receivables/ReceberNfseRules.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdSecret.h"
#include "sales/SalesScreens.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace receber_nfse {

namespace N = ReceberNfse;
// TDateTime counts in days, so 10.0 / 24 is ten in the morning. A fixed moment keeps the tests
// independent of the day they run.
const rtl::TDateTime kAgora = rtl::EncodeDate(2024, 3, 15) + 10.0 / 24;

// The NFS-e area as the tests see it.
struct TNfseDouble {
    // Copied before the handler changes anything, so a test reads what the code proposed and not
    // what the user answered.
    std::vector<SalesScreens::TNfseDescricao> dialogs;
    // Filled before a failure is raised, so refused sends are counted here as well; an empty list
    // means the hand-over was not reached at all.
    std::vector<CadVendaNfse::TNfse> sent;
    std::vector<CadVendaNfse::TConfigNfse> configs;
    bool confirm = true, withheld = false;
    QString valor;   // typed over the proposal when set
    QString failure; // Envia raises it when set
    QString cancelFailure;
    // Characters 7 to 15 of the file name are 000000123, which gives the invoice number 123. The
    // name carries ten digits from character 6 on, so the first zero falls outside the range.
    QString file = "/nfse/202403/NFSe-0000000123-nfse.xml";
    int cancelled = 0;
    TNfseDouble()
    {
        SalesScreens::TNfseService& s = SalesScreens::NfseService();
        s.Descricao = [this](SalesScreens::TNfseDescricao& d) {
            dialogs.push_back(d);
            // An empty valor leaves the proposed amount as it came, which is the case of a user
            // who just confirms.
            if (!valor.isEmpty()) d.Valor = valor;
            d.Confirmado = confirm;
            d.IssRetido = withheld;
        };
        s.Envia = [this](const CadVendaNfse::TNfse& n, const CadVendaNfse::TConfigNfse& c) {
            sent.push_back(n);
            configs.push_back(c);
            if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
            // The empty third field means that the provider answered no number, so the code has to
            // fall back on the file name.
            return SalesScreens::TNfseEnviada{"PROT-9", file, QString()};
        };
    }
    // The constructor leaves Cancela unset, so a test that needs a provider cancellation has to
    // ask for it. A refusal is raised before the count, so cancelled holds the accepted ones.
    void WithCancel()
    {
        SalesScreens::NfseService().Cancela = [this](const QString&, const CadVendaNfse::TConfigNfse&) {
            if (!cancelFailure.isEmpty()) throw std::runtime_error(cancelFailure.toStdString());
            ++cancelled;
        };
    }
    // Empties the shared service, since the handlers would otherwise point to a destroyed double
    // when the next test runs.
    ~TNfseDouble() { SalesScreens::NfseService() = {}; }
};

// The fixture has the same name as the namespace under test and hides it here, which is why the
// code reaches the rules through the alias N. The station, the double and the dialog lists are
// rebuilt for each test.
class ReceberNfse : public ::testing::Test {
protected:
    TFinanceStation st;
    TNfseDouble nfse;
    int company = 0;
    // Notices and errors are kept apart, so a test can tell a check that stopped the issue from a
    // failure raised by the send.
    QStringList avisos, erros;
    // Customer code and the field to focus, one entry for each time the rules ask to open the
    // customer.
    QList<std::pair<int, N::TCampoTomador>> abertos;
    N::TDialogos dlg{[this](const QString& t) { avisos << t; }, [this](const QString& t) { erros << t; },
                     [this](int c, N::TCampoTomador f) {
                         abertos.append({c, f});
                     }};

    void SetUp() override
    {
        // Generated codes start far above the codes 1 to 9 that the tests insert by hand, so the
        // two cannot collide.
        st.Db().ExecDirect("ALTER SEQUENCE GEN_RECEBER_ID RESTART WITH 1000");
        company = st.Value("SELECT MIN(COD_EMPRESA) FROM EMPRESA").toInt();
        // There is no WHERE, so this has to run before the branch is inserted or the branch would
        // get the same counter. The odd spellings are on purpose: a decimal comma in the rate, a
        // trailing blank in CRT_ESP, a lower-case state. With NFSE_RPS at 41, the first invoice
        // takes 42.
        st.Exec(
            "UPDATE EMPRESA SET EMPRESA_COD_CONSUMIDOR = 1, EMPRESA_CONT_COD_IBGE = '5103403', NFSE_ALIQUOTA = '2,5', "
            "NFSE_RPS = 41, CRT = '1 - SIMPLES', CRT_ESP = '10 ', NFSE_CODSERVICO1 = '7.02', CNPJ = '11222333000181', "
            "ESTADO = 'mt', NFSE_AMBIENTE = NULL, NFSE_SENHA = ?",
            {rvd::EncryptSecret("s3nha-web")});
        // A second company whose counter stands at 7, there to show that an issue does not touch
        // it.
        st.Exec("INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, FANTASIA, NFSE_RPS) VALUES (?, 'FILIAL', 'FILIAL', 7)",
                {company + 1});
        // Customer 1 is the one that EMPRESA_COD_CONSUMIDOR names, so issuing to it must be
        // refused.
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (1, 'CONSUMIDOR', 'ATIVO')");
        // The ampersand, the dash in the CEP, the empty house number and the capitals in the
        // e-mail each exercise one clean-up of the document.
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CPF_CNPJ, TIPO_CLIENTE, CEP_RESIDENCIAL, "
                "ENDERECO_RESIDENCIAL, NR_RESIDENCIAL, BAIRRO_RESIDENCIAL, EMAIL) VALUES (4, 'A&B LTDA', 'ATIVO', "
                "'12345678000195', "
                "'JURÍDICA', '78000-100', 'AV GETULIO', '', 'CENTRO', 'Contato@AB.com')");
        // The document is valid and the address is filled in, so the empty CEP is the one thing
        // that can stop an issue to this customer.
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CPF_CNPJ, TIPO_CLIENTE, CEP_RESIDENCIAL, "
                "ENDERECO_RESIDENCIAL, BAIRRO_RESIDENCIAL) VALUES (5, 'SEM CEP LTDA', 'ATIVO', '12345678000195', "
                "'JURÍDICA', '', "
                "'RUA A', 'CENTRO')");
        for (int c : {1, 2, 3})
            st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, "
                    "DESCRICAO) "
                    "VALUES (?, 4, ?, 1000, 1000, 'N', 'MANUTENÇÃO')",
                    {c, c});
    }
    // Built in memory and not read from RECEBER: the value is 1000 whatever the row holds, even
    // for row 9, which is stored with 50.
    N::TParcelaNfse Parcela(int rec, int cliente = 4)
    {
        return {rec, cliente, "MANUTENÇÃO", rtl::Currency(1000), "Contato@AB.com"};
    }
    // Reads the configuration anew on each call, so an UPDATE on EMPRESA made between two issues
    // takes effect on the second. The default arguments are the case that succeeds.
    N::TEmissao Issue(TDatabase& db, int rec = 1, int cliente = 4, int selected = 1)
    {
        return N::EmiteNfse(db, company, Parcela(rec, cliente), selected,
                            N::ConfigNFSE(db, company, QDate(2024, 3, 15)), kAgora, dlg);
    }
    int Rps(int code) { return st.Value("SELECT NFSE_RPS FROM EMPRESA WHERE COD_EMPRESA = ?", {code}).toInt(); }
    // In SQL a NULL joined with || makes the whole text NULL, hence a COALESCE on each column. A
    // row without an invoice reads as three bare bars.
    QString Row(int rec)
    {
        return st
            .Value("SELECT COALESCE(NFSE_NR, '') || '|' || COALESCE(NFSE_PROTOCOLO, '') || '|' || "
                   "COALESCE(NFSE_TRANSMITIDA, '') "
                   "|| '|' || COALESCE(NFSE_CAMINHO, '') FROM RECEBER WHERE REC_CODIGO = ?",
                   {rec})
            .toString();
    }
};

// The document as a table of cases: regime, withheld or not, the RPS and the Simples text.
TEST_F(ReceberNfse, TheDocumentFollowsTheCompanyAndTheDialog)
{
    // The rate of 2,5 on 1000 gives an ISS of 25. Withheld, it is taken off the net value, 1000 -
    // 25 = 975; not withheld, the net stays 1000. CRT_ESP is read as a number with its blanks
    // ignored, and a text such as X gives regime 0.
    const struct {
        const char* crtEsp;
        bool withheld;
        int regime;
        double iss, retido, liquido;
    } cases[] = {
        {"10 ", true, 10, 25, 25, 975},
        {"1 ", false, 1, 25, 0, 1000},
        {"X", false, 0, 25, 0, 1000},
    };
    for (const auto& c : cases) {
        st.Exec("UPDATE EMPRESA SET CRT_ESP = ? WHERE COD_EMPRESA = ?", {c.crtEsp, company});
        nfse.withheld = c.withheld;
        // Typed with a thousands point, so the amount must be read as 1000 and not as 1.
        nfse.valor = "1.000,00";
        // Read again in each round because the counter moves on: the three cases start from 41, 42
        // and 43.
        const int before = Rps(company);
        const N::TEmissao e = Issue(st.Db());
        ASSERT_TRUE(e.Emitida) << c.crtEsp;
        const CadVendaNfse::TNfse& n = nfse.sent.back();
        EXPECT_EQ(n.RegimeEspecialTributacao, c.regime) << c.crtEsp;
        EXPECT_EQ(n.Valores.BaseCalculo, rtl::Currency(1000));
        EXPECT_EQ(n.Valores.ValorIss, rtl::Currency(c.iss)) << c.crtEsp;
        EXPECT_EQ(n.Valores.ValorIssRetido, rtl::Currency(c.retido)) << c.crtEsp;
        EXPECT_EQ(n.Valores.ValorLiquidoNfse, rtl::Currency(c.liquido)) << c.crtEsp;
        EXPECT_EQ(n.Valores.IssRetido, c.withheld);
        // The document carries the counter's value after the step, so the first case sends 42.
        EXPECT_EQ(n.Numero, QString::number(before + 1));
        EXPECT_EQ(n.Serie, "30");
        EXPECT_TRUE(n.OptanteSimplesNacional);
        EXPECT_TRUE(n.OutrasInformacoes.contains("Simples Nacional).\t- Cofins"));
        // The name reaches the document already escaped for XML; the stored A&B must not be sent
        // as it is.
        EXPECT_EQ(n.TomadorRazaoSocial, "A&amp;B LTDA");
        EXPECT_EQ(n.TomadorEndereco.Cep, "78000100");
        EXPECT_EQ(n.TomadorEndereco.Numero, "");
        EXPECT_EQ(n.TomadorEmail, "contato@ab.com");
        EXPECT_EQ(Rps(company), before + 1);
    }
    // What the dialog was given: the row's description and value, the taker's kind.
    EXPECT_EQ(nfse.dialogs.front().Servico, "MANUTENÇÃO");
    // The proposal has a decimal comma and no thousands point, unlike the amount the double types
    // over it.
    EXPECT_EQ(nfse.dialogs.front().Valor, "1000,00");
    EXPECT_EQ(nfse.dialogs.front().TipoCliente, "JURÍDICA");
    EXPECT_EQ(nfse.dialogs.front().Email, "contato@ab.com");
    // Outside the Simples the text is "...".
    st.Exec("UPDATE EMPRESA SET CRT = '3' WHERE COD_EMPRESA = ?", {company});
    Issue(st.Db());
    EXPECT_FALSE(nfse.sent.back().OptanteSimplesNacional);
    EXPECT_EQ(nfse.sent.back().OutrasInformacoes, "...");
    // None of the four issues may have raised a notice; the list is printed if one did.
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join("; ").toStdString();
    EXPECT_EQ(Rps(company + 1), 7); // only the logged company's counter moves
}

// The checks stop before the counter and open the customer on the field at fault.
TEST_F(ReceberNfse, ChecksStopBeforeTheCounter)
{
    // Row 9 belongs to customer 5, whose CEP is empty.
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, VL_RECEBER, BO_RECEBIDA) VALUES (9, 5, "
            "1, 50, 50, 'N')");
    const N::TEmissao e = Issue(st.Db(), 9, 5);
    EXPECT_FALSE(e.Emitida);
    EXPECT_EQ(avisos, QStringList{"Favor preencher o cep!"});
    // An assertion and not an expectation, since the next lines index the list.
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos[0].first, 5);
    EXPECT_EQ(abertos[0].second, N::TCampoTomador::Cep);
    EXPECT_EQ(Rps(company), 41);
    // The taker is checked before the dialog opens, so the user is not asked for data that would
    // then be thrown away.
    EXPECT_TRUE(nfse.dialogs.empty());

    // Each row but the last has a single fault. For 390533447 the check digits come out as 05, so
    // an ending of 00 is refused; 7800010 has seven digits and counts as a missing CEP. The last
    // row is complete and must give an empty message and Nenhum.
    const struct {
        const char *tipo, *doc, *cep, *endereco, *bairro, *message;
        N::TCampoTomador campo;
    } takers[] = {
        {"FÍSICA", "39053344700", "78000100", "R", "B", "Cliente com CPF inválido!", N::TCampoTomador::Documento},
        {"FÍSICA", "", "78000100", "R", "B", "Favor preencher o CPF!", N::TCampoTomador::Documento},
        {"JURÍDICA", "12345678000100", "78000100", "R", "B", "Fornecedor com CNPJ inválido!",
         N::TCampoTomador::Documento},
        {"JURÍDICA", "", "78000100", "R", "B", "Favor preencher o CNPJ!", N::TCampoTomador::Documento},
        {"FÍSICA", "39053344705", "7800010", "R", "B", "Favor preencher o cep!", N::TCampoTomador::Cep},
        {"FÍSICA", "39053344705", "78000100", "", "B", "Favor preencher o endereço!", N::TCampoTomador::Endereco},
        {"FÍSICA", "39053344705", "78000100", "R", "", "Favor preencher o bairro!", N::TCampoTomador::Bairro},
        {"FÍSICA", "39053344705", "78000100", "R", "B", "", N::TCampoTomador::Nenhum},
    };
    for (const auto& t : takers) {
        N::TTomador x;
        x.TipoCliente = QString::fromUtf8(t.tipo);
        x.CpfCnpj = t.doc;
        x.Cep = t.cep;
        x.Endereco = t.endereco;
        x.Bairro = t.bairro;
        // Works on the taker alone, without a database, so the table needs no customers stored.
        const N::TFalhaTomador f = N::ValidaTomador(x);
        EXPECT_EQ(f.Mensagem, QString::fromUtf8(t.message)) << t.doc;
        EXPECT_EQ(f.Campo, t.campo) << t.doc;
    }

    // The walk-in customer, two rows, no municipality, no rate, a dialog closed: nothing moves.
    avisos.clear();
    Issue(st.Db(), 1, 1);
    // The last argument is the number of selected rows; two stop the issue although the instalment
    // itself is good.
    Issue(st.Db(), 1, 4, 2);
    st.Exec("UPDATE EMPRESA SET NFSE_ALIQUOTA = NULL");
    Issue(st.Db());
    // The rate is still NULL here, yet this call adds no notice: closing the dialog ends the issue
    // before the rate is looked at.
    nfse.confirm = false;
    Issue(st.Db());
    st.Exec("UPDATE EMPRESA SET EMPRESA_CONT_COD_IBGE = NULL");
    Issue(st.Db());
    // Five calls give four notices, because the closed dialog is silent. The municipality notice
    // comes although confirm is still false, so that check runs ahead of the dialog, while the
    // rate is checked after it.
    EXPECT_EQ(avisos, (QStringList{"Não é possível fazer nf-e para consumidor!", "Favor selecionar somente 1 registro!",
                                   "Favor informar a alíquota nas configurações da NFSE!",
                                   "Favor informar o município do contador no cadastro de empresa!"}));
    EXPECT_EQ(Rps(company), 41);
    EXPECT_TRUE(nfse.sent.empty());
}

// The send: the number from the file's name, the provider's messages, the environment and state.
TEST_F(ReceberNfse, TheSendIsRecordedOnTheRow)
{
    const N::TEmissao e = Issue(st.Db());
    ASSERT_TRUE(e.Emitida);
    EXPECT_EQ(Row(1), "123|PROT-9|SIM|/nfse/202403/NFSe-0000000123-nfse.xml");
    // NFSE_AMBIENTE is NULL in the fixture, and an unset environment must lead to the test one,
    // not to production.
    EXPECT_EQ(nfse.configs.back().Ambiente, CadVendaNfse::TAmbiente::Homologacao);
    EXPECT_EQ(nfse.configs.back().Uf, "MT");
    // The column holds the encrypted password; the configuration hands it over decrypted.
    EXPECT_EQ(nfse.configs.back().WebSenha, "s3nha-web");

    // A name whose characters 7 to 15 are no number leaves NFSE_NR empty.
    nfse.file = "/nfse/abc.xml";
    ASSERT_TRUE(Issue(st.Db(), 2).Emitida);
    EXPECT_EQ(Row(2), "|PROT-9|SIM|/nfse/abc.xml");
    // Nine digits after the dash instead of ten: characters 7 to 15 are now 00000123 and a dash,
    // which is no number, so the result is 0.
    EXPECT_EQ(N::NumeroDoArquivo("C:\\rivurudi\\mirav\\nfse\\202403\\NFSe-000000123-nfse.xml"), 0);
    // Digits 1 to 6 are skipped and characters 7 to 15 are 000000123. The folder, with its
    // backslashes, does not count towards the positions.
    EXPECT_EQ(N::NumeroDoArquivo("C:\\x\\123456000000123-nfse.xml"), 123);
    // The provider's number, when it answered one, before the file's name.
    EXPECT_EQ(N::NumeroNfse({"P", "/nfse/abc.xml", "9001"}), 9001);
    EXPECT_EQ(N::NumeroNfse({"P", "C:\\x\\123456000000123-nfse.xml", ""}), 123);
    // A provider number that is not numeric is passed over in favour of the file name.
    EXPECT_EQ(N::NumeroNfse({"P", "C:\\x\\123456000000123-nfse.xml", "A-1"}), 123);
    // A value that is present wins over the text given as second argument; a null one gives way to
    // it.
    EXPECT_EQ(N::TextoNf(QVariant(qlonglong(123)), "77"), "123");
    EXPECT_EQ(N::TextoNf(QVariant(), "77"), "77");

    // The provider's CEP complaint opens the customer; other messages are shown without the password.
    nfse.failure = "E160 - O MUNICIPIO NAO CORRESPONDE AO CEP INFORMADO";
    EXPECT_FALSE(Issue(st.Db(), 3).Emitida);
    // The complaint about the CEP goes to the customer screen and not to the error list, which is
    // why erros later holds just the login message.
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos[0].second, N::TCampoTomador::Cep);
    nfse.failure = "Falha de login s3nha-web recusada";
    EXPECT_FALSE(Issue(st.Db(), 3).Emitida);
    EXPECT_EQ(erros, QStringList{"Falha de login **** recusada"});
    // A failed send must leave the row free of any trace, so that the instalment can be issued
    // again.
    EXPECT_EQ(Row(3), "|||");
    // Four sends so far, two accepted and two refused, take 42, 43, 44 and 45.
    EXPECT_EQ(Rps(company), 45); // a failed send still used its number

    st.Exec("UPDATE EMPRESA SET NFSE_AMBIENTE = 'PRODUÇÃO'");
    nfse.failure.clear();
    Issue(st.Db(), 3);
    EXPECT_EQ(nfse.configs.back().Ambiente, CadVendaNfse::TAmbiente::Producao);
}

// Two stations issuing at once take two numbers.
TEST_F(ReceberNfse, TwoStationsTakeTwoNumbers)
{
    // Each thread gets a connection of its own to the station's database, as two stations would
    // have.
    TDatabase a, b;
    a.Params = st.db->Params();
    b.Params = st.db->Params();
    a.Open();
    b.Open();
    int ra = 0, rb = 0;
    std::thread other([&] { rb = CadVendaNfse::AvancaRps(b, company); });
    ra = CadVendaNfse::AvancaRps(a, company);
    // The join comes before rb is read; without it the main thread could read the number while the
    // other one writes it.
    other.join();
    EXPECT_NE(ra, rb);
    // From 41, two steps end at 43. Together with the inequality above this excludes both a shared
    // number and a skipped one.
    EXPECT_EQ(std::max(ra, rb), 43);
    EXPECT_EQ(Rps(company + 1), 7);
}

// The undo: without a cancellation service the columns are cleared; a refused cancellation keeps them.
TEST_F(ReceberNfse, UndoOfAnIssuedInvoice)
{
    ASSERT_TRUE(Issue(st.Db()).Emitida);
    const CadVendaNfse::TConfigNfse cfg = N::ConfigNFSE(st.Db(), company, QDate(2024, 3, 15));
    nfse.WithCancel();
    nfse.cancelFailure = "Cancelamento recusado";
    // The refusal reaches the caller, and the next check shows that the provider is asked before
    // the columns are cleared: clearing first would lose the number of an invoice that is still
    // valid.
    EXPECT_THROW(N::DesfazNfseEmitida(st.Db(), 1, true, cfg), std::runtime_error);
    EXPECT_EQ(Row(1), "123|PROT-9|SIM|/nfse/202403/NFSe-0000000123-nfse.xml");
    nfse.cancelFailure.clear();
    N::DesfazNfseEmitida(st.Db(), 1, true, cfg);
    EXPECT_EQ(nfse.cancelled, 1);
    EXPECT_EQ(Row(1), "|||");
    // Undoing does not give the RPS back. The counter stays at 42, so the next issue takes 43.
    EXPECT_EQ(Rps(company), 42);
    EXPECT_EQ(QString::fromUtf8(N::kDesfeitaEmitida),
              "Desfeita com sucesso.\rFavor cancelar a nota manualmente no site da prefeitura!");
}

// Invoices recorded by hand: the checks in their order, every selected row written, the undo.
TEST_F(ReceberNfse, RecordedByHand)
{
    // The text of an empty date mask, blanks between the slashes. Each of the first three calls
    // has one fault, and the last has none and gives an empty message.
    EXPECT_EQ(N::ValidaInformada("  /  /    ", 5, rtl::Currency(10)), "Data Inválida!");
    EXPECT_EQ(N::ValidaInformada("15/03/2024", 0, rtl::Currency(10)), "Informar o número da nota!");
    EXPECT_EQ(N::ValidaInformada("15/03/2024", 5, rtl::Currency()), "Informar o valor da nota!");
    EXPECT_EQ(N::ValidaInformada("15/03/2024", 5, rtl::Currency(10)), "");
    // Row 2 is left out, so the list below also shows that an unselected row keeps its empty
    // columns.
    N::InformaNfse(st.Db(), {1, 3}, 88, rtl::Currency(120.5), rtl::EncodeDate(2024, 3, 15));
    // LIST follows the order in which rows reach it, hence the sorted inner query. The casts fix
    // the number and date formats, so 120.5 reads 120.50.
    EXPECT_EQ(st.Value("SELECT LIST(REC_CODIGO || ':' || COALESCE(NFSE_NR, '') || ':' || COALESCE(CAST(NFSE_VALOR AS "
                       "NUMERIC(15, 2)), '') || ':' || "
                       "COALESCE(CAST(NFSE_DATA AS DATE), ''), ',') FROM (SELECT * FROM RECEBER ORDER BY REC_CODIGO)")
                  .toString(),
              "1:88:120.50:2024-03-15,2:::,3:88:120.50:2024-03-15");
    N::DesfazNfseInformada(st.Db(), {1});
    // Row 3 is the one still counted, which shows that the undo keeps to the codes it is given.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE NFSE_NR IS NOT NULL OR NFSE_VALOR IS NOT NULL").toInt(), 1);
}

// Adds rows that the split must pass over to the three it must take, so one call can be given good
// and bad rows together.
class Residuo : public ReceberNfse {
protected:
    void SetUp() override
    {
        // The base goes first, since the statements below change the rows it inserts.
        ReceberNfse::SetUp();
        // Row 1 has a NULL discount and the others have 0, because a sum with NULL would itself be
        // NULL and lose the 15 taken off.
        st.Exec("UPDATE RECEBER SET VL_RECEBER = 100, VL_DESCONTO = CASE WHEN REC_CODIGO = 1 THEN NULL ELSE 0 END");
        // A row that already carries an ID_RESIDUO, at 100 - 15 = 85.
        st.Exec(
            "INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, ID_RESIDUO) "
            "VALUES (4, 4, 4, 100, 85, 'N', 77)");
        // Settled, so its value may no longer change.
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, VL_RECEBER, BO_RECEBIDA) VALUES "
                "(5, 4, 5, 100, 100, 'S')");
        // Worth 10, less than the 15 that the split takes from a row.
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, VL_RECEBER, BO_RECEBIDA) VALUES "
                "(6, 4, 6, 10, 10, 'N')");
    }
    // Covers the whole table, so besides changed values it also shows a row too many, such as a
    // carrier left behind.
    QString Rows()
    {
        return st
            .Value("SELECT LIST(REC_CODIGO || ':' || CAST(VL_RECEBER AS NUMERIC(15, 2)) || ':' || "
                   "COALESCE(CAST(VL_DESCONTO AS NUMERIC(15, 2)), '') || ':' || COALESCE(ID_RESIDUO, '') || ':' || "
                   "COALESCE(RESIDUO, ''), ',') FROM (SELECT * FROM RECEBER ORDER BY REC_CODIGO)")
            .toString();
    }
};

TEST_F(Residuo, SplitAndUndo)
{
    const QString before = Rows();
    const N::TSeparacao s = N::TiraValorResiduo(st.Db(), {1, 2, 3, 4, 5, 6}, 3, kAgora);
    // Six rows are given and three qualify; at 15,00 each the carrier is worth 3 x 15 = 45.
    EXPECT_EQ(s.Separadas, 3);
    EXPECT_EQ(s.Total, rtl::Currency(45));
    // The carrier is a new row with a generated code, above the six inserted by hand.
    ASSERT_GT(s.Carregadora, 6);
    EXPECT_EQ(st.Value("SELECT COD_CLIENTE || '|' || CAST(VL_PARCELA AS NUMERIC(15, 2)) || '|' || CAST(VL_RECEBER AS "
                       "NUMERIC(15, 2)) || '|' || DESCRICAO || '|' || RESIDUO || '|' || "
                       "COD_SETOR || '|' || COD_DEPARTAMENTO || '|' || BO_RECEBIDA || '|' || PARCELA FROM RECEBER "
                       "WHERE REC_CODIGO = ?",
                       {s.Carregadora})
                  .toString(),
              "4|45.00|45.00|3 SERVIÇO DE TRANSPORTE DE RESÍDUO R$ 15,00 CADA|1|-14|3|N|1");
    // Each row goes from 100 to 85 with the 15 booked as discount. ID_RESIDUO holds 1, the value
    // of the carrier's RESIDUO, and not the carrier's REC_CODIGO. There is no COALESCE here, so a
    // column left NULL would drop its row from the list and fail the comparison.
    EXPECT_EQ(st.Value("SELECT LIST(REC_CODIGO || ':' || CAST(VL_RECEBER AS NUMERIC(15, 2)) || ':' || CAST(VL_DESCONTO "
                       "AS NUMERIC(15, 2)) || ':' || "
                       "ID_RESIDUO || ':' || CAST(NFSE_VALOR AS NUMERIC(15, 2)), ',') "
                       "FROM (SELECT * FROM RECEBER WHERE REC_CODIGO <= 3 ORDER BY REC_CODIGO)")
                  .toString(),
              "1:85.00:15.00:1:15.00,2:85.00:15.00:1:15.00,3:85.00:15.00:1:15.00");
    // The settled row, the one of 10,00 and the one split before are left alone.
    EXPECT_EQ(st.Value("SELECT LIST(CAST(VL_RECEBER AS NUMERIC(15, 2)), ',') FROM (SELECT * FROM RECEBER WHERE "
                       "REC_CODIGO IN (4, 5, 6) ORDER BY REC_CODIGO)")
                  .toString(),
              "85.00,100.00,10.00");

    // Again over the same rows: nothing left to split.
    EXPECT_EQ(N::TiraValorResiduo(st.Db(), {1, 2, 3, 4}, 3, kAgora).Carregadora, 0);

    // A settled carrier refuses the undo; once open again, the undo on the carrier restores the rows.
    st.Exec("UPDATE RECEBER SET BO_RECEBIDA = 'S' WHERE REC_CODIGO = ?", {s.Carregadora});
    // Once the carrier is paid, giving the 15 back to the rows would charge the customer twice for
    // it.
    EXPECT_THROW(N::DesfazValorResiduo(st.Db(), s.Carregadora), rtl::Exception);
    st.Exec("UPDATE RECEBER SET BO_RECEBIDA = 'N' WHERE REC_CODIGO = ?", {s.Carregadora});
    EXPECT_EQ(N::DesfazValorResiduo(st.Db(), s.Carregadora), N::TDesfazResiduo::Desfeita);
    // A discount that was empty comes back as 0,00.
    const QString restored = QString(before).replace("1:100.00::", "1:100.00:0.00:");
    // Guards the replacement above: if the format of Rows() changed, replace would find nothing
    // and restored would silently equal before.
    EXPECT_NE(restored, before);
    // Also shows that the carrier is gone, since its row would appear at the end of the list.
    EXPECT_EQ(Rows(), restored);
    // After the undo row 2 has no link left, so a second attempt reports that and changes nothing.
    EXPECT_EQ(N::DesfazValorResiduo(st.Db(), 2), N::TDesfazResiduo::NadaADesfazer);
    EXPECT_EQ(Rows(), restored);
}

TEST_F(Residuo, AFaultAtTheCarrierLeavesTheRowsAsTheyWere)
{
    const QString before = Rows();
    // The last argument is called during the split and raises there, so the whole split has to be
    // undone and not just the carrier.
    EXPECT_THROW(N::TiraValorResiduo(st.Db(), {1, 2, 3}, 3, kAgora, [] { throw rtl::Exception("falha forçada"); }),
                 rtl::Exception);
    EXPECT_EQ(Rows(), before);
    // A database fault at the carrier's insert: a trigger raises on it.
    st.Db().ExecDirect("CREATE EXCEPTION E_CARREGADORA 'carregadora recusada'");
    // Limited to rows with a RESIDUO, which among the inserts here means the carrier. The
    // exception it names has to exist before the trigger is created.
    st.Db().ExecDirect("CREATE TRIGGER T_CARREGADORA FOR RECEBER BEFORE INSERT AS BEGIN "
                       "IF (NEW.RESIDUO IS NOT NULL) THEN EXCEPTION E_CARREGADORA; END");
    // Accepts any exception type, because this one comes from the database and not from the rules.
    EXPECT_ANY_THROW(N::TiraValorResiduo(st.Db(), {1, 2, 3}, 3, kAgora));
    EXPECT_EQ(Rows(), before);
}

} // namespace receber_nfse
