// The pages "Dados CT-e" and "MDF-e" on a real database: the rows every new sale carries, the
// freight carried into the sale's totals, the origin that moves the sale's CFOP, the pending
// lookup codes written at post, the station's freight modality, the manifest's lookups and the
// pages' snapshots.

#include "SalesFixture.h"
#include "core/cadSelecionaEmpresaU.h"
#include "people/cadBuscaClienteU.h"
#include "people/cadBuscaMotoristaU.h"
#include "people/cadBuscaVeiculoU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaTransporteEmissao.h"
#include "sales/CadVendaTransporteRules.h"
#include "sales/CadVendaTransporteVista.h"
#include "sales/SaleDocumentDraft.h"
#include "sales/SaleDocumentHeader.h"
#include "sales/SaleDocumentSave.h"
#include "sales/SalesScreens.h"

#include <memory>

namespace {

// Opens the sale screen on a database with one company and two states, each with one municipality.
// NewSale and AlteredSale bring the screen into its two starting states, and the Write helpers
// store a page's row as the sale's save does.
class SaleTransport : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        Business("COMÉRCIO");
        // Sets the company's state and its CFOP, against which the origin tests tell a sale inside
        // the state from one between states.
        st.Exec("UPDATE EMPRESA SET COD_CFOP = '5.102', ESTADO = 'MS'");
        // The company row was changed by SQL, beneath the dataset. Closing it and positioning it
        // again makes the screen work with the new values.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        dadosF->DepartmentCode = 1;
        st.Exec("INSERT INTO ESTADOS (COD_ESTADO, UF) VALUES ('50', 'MS')");
        st.Exec("INSERT INTO ESTADOS (COD_ESTADO, UF) VALUES ('35', 'SP')");
        st.Exec(
            "INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('5002704', '50', 'CAMPO GRANDE')");
        st.Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3550308', '35', 'SÃO PAULO')");
    }
    void TearDown() override
    {
        // The lookups are shared by all tests, and the functions put there capture a test's local
        // variables. They are emptied before the base class tears down, so that nothing calls into
        // a test that has ended.
        SalesScreens::MunicipioLookup() = nullptr;
        SalesScreens::ChaveLookup() = nullptr;
        SalesScreenTest::TearDown();
    }
    TcadVendaF& NewSale()
    {
        TcadVendaF& f = Screen();
        vcltest::ShowForm(&f);
        EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::New);
        return f;
    }
    // A stored sale with its rows, altered on the screen.
    TcadVendaF& AlteredSale()
    {
        // Rows that belong to the sale, such as its CT-e, have to be inserted before this helper
        // is called, because the form reads them when it opens.
        Document(10);
        TcadVendaF& f = Screen();
        // The request and the number are set before the form is shown, so that it opens on sale 10
        // instead of starting a new one.
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = 10;
        vcltest::ShowForm(&f);
        f.btnAlterarClick(nullptr);
        return f;
    }
    // A page's row as the sale's save takes it: what its page holds, then the document's draft of it
    // written.
    void WriteRow(TcadVendaF& f, TDataSet* row, const char* table)
    {
        // Moves the codes that the page still holds as pending into the row. Without this step the
        // draft would be written with the codes from before the last lookup.
        f.Transporte->AntesDeGravar();
        // Only the columns in the draft's changes are handed over, as the screen's dataset itself
        // does not write to the table.
        SaleDocumentSave::StoreRows(*dadosF->Dados, {table, f.Rascunhos.De(row)->Changes()});
    }
    void WriteMdfe(TcadVendaF& f) { WriteRow(f, f.tbMDFe, "CAD_MDFE"); }
    void WriteCte(TcadVendaF& f) { WriteRow(f, f.tbTransporte, "CAD_CTE"); }
    // Columns of the CT-e's row written as its page writes them.
    void SetCte(TcadVendaF& f, const char* column, const QVariant& value)
    {
        // Going through the page's own write, rather than setting the field, lets the page react:
        // the amount to receive and the sale's totals are worked out from there.
        f.Transporte->Grava(*f.tbTransporte, {{column, value}});
    }
    QString Cte(TcadVendaF& f, const char* c) { return f.tbTransporte->FieldByName(c)->AsString(); }
    double CteNum(TcadVendaF& f, const char* c) { return f.tbTransporte->FieldByName(c)->AsFloat(); }
};

TEST_F(SaleTransport, ANewSaleCarriesBothRowsWithTheirInitialValuesAndSavesThem)
{
    TcadVendaF& f = NewSale();
    // The number is read before the header is posted, since the rows are later looked up in the
    // database by it.
    const int sale = f.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger();
    ASSERT_TRUE(f.Transporte->Aberta(*f.tbTransporte));
    const struct {
        const char* column;
        const char* value;
    } cte[] = {{"CTE_MODELO", "57"},
               {"COD_CFOP", "5.353"},
               {"CTE_TPSERV", "0 - NORMAL"},
               {"CTE_FORPAG", "0 - PAGO"},
               {"CTE_RETIRA", "SIM"},
               {"CTE_MODTRANSP", "01 - RODOVIÁRIO"},
               {"CTE_TPCTE", "0 - CT-E NORMAL"},
               {"CTE_TOMA03", "3-DESTINATÁRIO"},
               {"CTE_FRETENOTA", "NÃO"},
               {"CTE_CUNID", "02-TON"},
               {"CTE_TPMED", "PESO BRUTO"},
               {"CTE_STATUS", ""}};
    for (const auto& c : cte) EXPECT_EQ(Cte(f, c.column), QString::fromUtf8(c.value)) << c.column;
    EXPECT_EQ(f.tbTransporte->FieldByName("NOTA_FISCAL")->AsInteger(), sale);
    EXPECT_EQ(f.tbMDFe->FieldByName("MDFE_MODELO")->AsInteger(), 58);
    EXPECT_EQ(f.tbMDFe->FieldByName("MDFE_SEG_RESPSEG")->AsString(), "1 - EMITENTE DO MDF-E");
    EXPECT_EQ(f.tbMDFe->FieldByName("MDFE_TOT_CUNID")->AsString(), "02-TON");
    // Posted with the sale's header, written with its save.
    WriteHeader(*f.tbClientes, "COD_CLIENTE", 1);
    f.tbClientes->Post();
    // Both rows only show the document: its drafts hold the new rows.
    for (TDataSet* row : {static_cast<TDataSet*>(f.tbTransporte), static_cast<TDataSet*>(f.tbMDFe)}) {
        // The datasets must hold no update of their own. If they did, the row could be written
        // twice, once from the dataset and once from the draft.
        EXPECT_TRUE(row->ViewOnly()) << row->Name.toStdString();
        EXPECT_FALSE(row->UpdatesPending()) << row->Name.toStdString();
    }
    WriteCte(f);
    WriteMdfe(f);
    EXPECT_EQ(st.Value("SELECT CTE_TOMA03 FROM CAD_CTE WHERE NOTA_FISCAL = ?", {sale}).toString(), "3-DESTINATÁRIO");
    EXPECT_EQ(st.Value("SELECT MDFE_MODELO FROM CAD_MDFE WHERE NOTA_FISCAL = ?", {sale}).toInt(), 58);
    // The stored row must have received a key of its own, above 0.
    EXPECT_GT(st.Value("SELECT CTE_CODIGO FROM CAD_CTE WHERE NOTA_FISCAL = ?", {sale}).toInt(), 0);
}

TEST_F(SaleTransport, TheFreightValueRulesTheAmountToReceiveAndTheSaleTotals)
{
    TcadVendaF& f = NewSale();
    // The freight is payable from here on, which is the state in which the amount to receive
    // follows its value.
    SetCte(f, "CTE_FORPAG", "1 - À PAGAR");
    // No items yet: the freight typed goes into the sale.
    TDBEdit* freight = f.Transporte->edtCteVPrest;
    // Selecting the old text first makes the typed amount replace it instead of being added to it.
    freight->selectAll();
    vcltest::Type(freight, "100");
    // Moves the edit's text into the row, as leaving the field would; until then the typed 100 is
    // only in the control.
    f.tbTransporte->UpdateRecord();
    EXPECT_DOUBLE_EQ(CteNum(f, "CTE_VREC"), 100);
    // A new sale starts with the freight outside its totals. Typing a value on a sale without
    // items switches this to SIM, and the header's freight and net both become 100.
    EXPECT_EQ(Cte(f, "CTE_FRETENOTA"), "SIM");
    EXPECT_DOUBLE_EQ(f.tbClientes->FieldByName("NOTA_VL_FRETE")->AsFloat(), 100);
    EXPECT_DOUBLE_EQ(f.tbClientes->FieldByName("TOTAL_LIQUIDO")->AsFloat(), 100);
    // While the freight is payable the amount to receive is not free to choose: a smaller, a
    // larger and a negative amount are all put back to 100.
    for (double typed : {80.0, 120.0, -5.0}) {
        SetCte(f, "CTE_VREC", typed);
        EXPECT_DOUBLE_EQ(CteNum(f, "CTE_VREC"), 100) << typed;
    }
    SetCte(f, "CTE_FORPAG", "0 - PAGO");
    // The freight value is written again after the form of payment changed, and with a paid
    // freight the amount to receive comes out as 0.
    SetCte(f, "CTE_VPREST", 100);
    EXPECT_DOUBLE_EQ(CteNum(f, "CTE_VREC"), 0);
    // Leaving the freight out of the sale takes it from the totals.
    SetCte(f, "CTE_FRETENOTA", "NÃO");
    // Freight and net go back to 0 together. The freight value on the CT-e is not what is checked
    // here, only the share of it that the sale carried.
    EXPECT_DOUBLE_EQ(f.tbClientes->FieldByName("NOTA_VL_FRETE")->AsFloat(), 0);
    EXPECT_DOUBLE_EQ(f.tbClientes->FieldByName("TOTAL_LIQUIDO")->AsFloat(), 0);
}

TEST_F(SaleTransport, AnOriginInAnotherStateMakesTheSaleInterstate)
{
    QStringList asked;
    // Stands in for the lookup dialog and records each text it is asked for, so the test can also
    // check how often it ran. It is set before the screen is made, because the edits are enabled
    // only when a lookup exists.
    SalesScreens::MunicipioLookup() = [&](TDatabase*, const QString& typed) {
        asked << typed;
        return typed == "SAO" ? SalesScreens::TMunicipioChoice{3550308, "SÃO PAULO", "SP"}
                              : SalesScreens::TMunicipioChoice{5002704, "CAMPO GRANDE", "MS"};
    };
    TcadVendaF& f = NewSale();
    ASSERT_TRUE(f.Transporte->FlatEdit14->Enabled());
    // Gives the sale a CFOP for business inside the state, the one the origin is going to move.
    WriteHeader(*f.tbClientes, "COD_CFOP", QStringLiteral("5.102"));
    f.Transporte->FlatEdit14->SetText("SAO");
    // The origin is in SP and the company in MS, so the first digit goes from 5 to 6 and the rest
    // of the code stays.
    EXPECT_EQ(f.tbClientes->FieldByName("COD_CFOP")->AsString(), "6.102");
    EXPECT_EQ(f.Transporte->FlatEdit14->Text(), "SÃO PAULO");
    EXPECT_EQ(f.Transporte->edtCteUfOrigem->Text(), "SP");
    // The code waits on the page; it reaches the row only through AntesDeGravar.
    EXPECT_EQ(f.Transporte->CteOrigemPendente, 3550308);
    f.Transporte->FlatEdit14->SetText("CAMPO");
    // The move works in both directions: an origin back in MS restores the 5.
    EXPECT_EQ(f.tbClientes->FieldByName("COD_CFOP")->AsString(), "5.102");
    f.Transporte->AntesDeGravar();
    EXPECT_EQ(Cte(f, "COD_IBGE_ORIGEM"), "5002704");
    // Two entries for two typed texts: replacing the typed text with the chosen name does not
    // start another lookup.
    EXPECT_EQ(asked, (QStringList{"SAO", "CAMPO"}));
}

TEST_F(SaleTransport, WithoutTheMunicipalityLookupItsEditsStayDisabled)
{
    TcadVendaF& f = NewSale();
    // Covers one control of each kind that depends on a lookup: the origin and destination edits,
    // the manifest's loading and unloading places, the key button and the insurer button. The
    // casts give the list a single element type.
    for (TControl* c :
         {static_cast<TControl*>(f.Transporte->FlatEdit14), static_cast<TControl*>(f.Transporte->FlatEdit15),
          static_cast<TControl*>(f.Transporte->edtMdfeCarregamento),
          static_cast<TControl*>(f.Transporte->edtMdfeDestino[0]),
          static_cast<TControl*>(f.Transporte->btnMdfeChave[0]),
          static_cast<TControl*>(f.Transporte->btnMdfeSeguradora)})
        EXPECT_FALSE(c->Enabled());
}

TEST_F(SaleTransport, AChosenSenderSetsTheOriginAndAnUnchosenDriverIsClearedAtPost)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, COD_IBGE) VALUES (2, 'REMETENTE', 'ATIVO', "
            "'5002704')");
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, CPF) VALUES (5, 'MOTORISTA', '12345678909')");
    // Stored before the sale is opened, so the form finds a CT-e that already names driver 5.
    st.Exec("INSERT INTO CAD_CTE (NOTA_FISCAL, CTE_MODELO, COD_MOTORISTA, COD_CFOP) VALUES (10, 57, 5, '5.353')");
    TcadVendaF& f = AlteredSale();
    EXPECT_TRUE(f.Transporte->Aberta(*f.tbTransporte));
    EXPECT_EQ(f.Transporte->FlatEdit19->Text(), "MOTORISTA");
    EXPECT_EQ(f.Transporte->edtCteCpfMotorista->Text(), "12345678909");
    // The stored code is taken over as the pending one. Otherwise a save without any new choice
    // would clear the driver.
    EXPECT_EQ(f.Transporte->CteMotoristaPendente, 5);
    // The expectation has to be in place before the text is set, because setting it opens the
    // modal dialog and does not return until that has closed.
    vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF& l) {
        EXPECT_EQ(l.suiEdit1->Text(), "REM");
        l.CustomerCode = 2;
        l.CustomerName = "REMETENTE";
    });
    f.Transporte->FlatEdit16->SetText("REM");
    EXPECT_EQ(f.Transporte->FlatEdit16->Text(), "REMETENTE");
    // The sender's own municipality goes straight into the row as the origin, and the page shows
    // its name and state without a lookup of the municipality.
    EXPECT_EQ(Cte(f, "COD_IBGE_ORIGEM"), "5002704");
    EXPECT_EQ(f.Transporte->FlatEdit14->Text(), "CAMPO GRANDE");
    EXPECT_EQ(f.Transporte->edtCteUfOrigem->Text(), "MS");
    // The driver lookup closed without a choice.
    vcltest::ExpectModal<TcadBuscaMotoristaF>([](TcadBuscaMotoristaF&) {}, mrCancel);
    f.Transporte->FlatEdit19->SetText("OUTRO");
    // A lookup closed without a choice empties the edit instead of keeping the typed text, which
    // belongs to no registered driver.
    EXPECT_EQ(f.Transporte->FlatEdit19->Text(), "");
    WriteCte(f);
    // The emptied driver reaches the table as null and not as the earlier 5, while the sender and
    // the origin chosen in the same session are stored.
    EXPECT_TRUE(st.Value("SELECT COD_MOTORISTA FROM CAD_CTE WHERE NOTA_FISCAL = 10").isNull());
    EXPECT_EQ(st.Value("SELECT COD_REMETENTE FROM CAD_CTE WHERE NOTA_FISCAL = 10").toInt(), 2);
    EXPECT_EQ(st.Value("SELECT COD_IBGE_ORIGEM FROM CAD_CTE WHERE NOTA_FISCAL = 10").toString(), "5002704");
    GiveUpHeader(*f.tbClientes);
}

TEST_F(SaleTransport, TheCustomersMunicipalityBecomesTheDestination)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, COD_IBGE) VALUES (3, 'DESTINO', 'ATIVO', "
            "'3550308')");
    TcadVendaF& f = NewSale();
    // Writing the customer on the header is enough; the transport page fills in the destination
    // from the customer's registration.
    WriteHeader(*f.tbClientes, "COD_CLIENTE", 3);
    EXPECT_EQ(Cte(f, "COD_IBGE_DESTINO"), "3550308");
    // Row and pending code are set together, so the step before the save does not undo the
    // destination.
    EXPECT_EQ(f.Transporte->CteDestinoPendente, 3550308);
    EXPECT_EQ(f.Transporte->FlatEdit15->Text(), "SÃO PAULO");
    EXPECT_EQ(f.Transporte->edtCteUfDestino->Text(), "SP");
    // A customer without one leaves it.
    WriteHeader(*f.tbClientes, "COD_CLIENTE", 1);
    // Customer 1 has no municipality, and the destination already there is kept rather than
    // emptied.
    EXPECT_EQ(Cte(f, "COD_IBGE_DESTINO"), "3550308");
    GiveUpHeader(*f.tbClientes);
}

TEST_F(SaleTransport, TheTransportChecksSendTheUserToTheMissingField)
{
    // The company's transport registration is one of the things the checks ask for, so it is
    // filled in and read again before the form opens; the cases below then fail for their own
    // field only.
    st.Exec("UPDATE EMPRESA SET RNTRC = '12345678'");
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, CPF) VALUES (5, 'MOTORISTA', '12345678909')");
    st.Exec("INSERT INTO CAD_CTE (NOTA_FISCAL, CTE_MODELO, COD_REMETENTE, COD_MOTORISTA, CTE_PROD_PREDOMINANTE, "
            "CTE_VPREST) "
            "VALUES (10, 57, 1, 5, 'AREIA', 10)");
    TcadVendaF& f = AlteredSale();
    // Each value makes one column count as missing: the freight value by being 0, the text and the
    // model by being empty.
    const struct {
        const char* column;
        QVariant value;
        const char* text;
    } cte[] = {{"CTE_VPREST", 0, "Favor informar o valor do frete!"},
               {"CTE_PROD_PREDOMINANTE", QVariant(), "Favor informar o produto predominante!"},
               {"CTE_MODELO", QVariant(), "Favor informar o modelo!"}};
    for (const auto& c : cte) {
        // The value is kept so that it can be put back after the check. With two columns missing
        // at once, only the first one would be named.
        const QVariant before = f.tbTransporte->FieldByName(c.column)->Value();
        SetCte(f, c.column, c.value);
        // The notice is expected before the check is called, because the check shows it while it
        // runs.
        vcltest::ExpectDialog(QString::fromUtf8(c.text));
        EXPECT_FALSE(f.ValidaTransporte("CTE")) << c.column;
        // The failed check also brings its page to the front: index 1 for the CT-e, 2 for the
        // manifest.
        EXPECT_EQ(f.suiPageControl2->ActivePageIndex(), 1);
        SetCte(f, c.column, before);
    }
    vcltest::ExpectDialog("Favor informar o nota fiscal da carga!");
    // Everything else is in place again, so what is left to ask for is the key of the carried
    // document.
    EXPECT_FALSE(f.ValidaTransporte("CTE"));
    // A key in the second column is enough, and a single digit passes: this check looks at whether
    // a key is present, not at its form.
    SetCte(f, "CTE_CHAVE_REF2", "1");
    EXPECT_TRUE(f.ValidaTransporte("CTE"));
    vcltest::ExpectDialog("Favor o CNPJ/CPF do contratante!");
    // Sale 10 has no manifest stored, and the first piece asked for is the contractor's document.
    EXPECT_FALSE(f.ValidaTransporte("MDFE"));
    EXPECT_EQ(f.suiPageControl2->ActivePageIndex(), 2);
    GiveUpHeader(*f.tbClientes);
}

TEST_F(SaleTransport, AnInvalidReferencedKeyIsRefused)
{
    TcadVendaF& f = NewSale();
    SetCte(f, "CTE_CHAVE_REF1", "1234");
    vcltest::ExpectDialog("CHAVE INVÁLIDA");
    // The handler is called with the edit itself, as leaving the field would call it, and reads
    // the key the row holds.
    f.Transporte->ChaveExit(f.Transporte->edtCteChaveRef[0]);
    // An empty key passes silently.
    SetCte(f, "CTE_CHAVE_REF1", QVariant());
    f.Transporte->ChaveExit(f.Transporte->edtCteChaveRef[0]);
    // Nothing left pending means that the notice for the short key was really shown.
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
}

TEST_F(SaleTransport, TheFixedFreightModalityIsTakenByTheNextSale)
{
    TcadVendaF& f = NewSale();
    const QString cif = "0 - CONTRATAÇÃO DO FRETE POR CONTA DO REMETENTE (CIF)";
    WriteHeader(*f.tbClientes, "FRETE", cif);
    vcltest::ExpectDialog("Fixado com sucesso!");
    // The button keeps the header's modality for the station, beyond the sale at hand.
    f.Transporte->FlatButton25->Click();
    EXPECT_EQ(f.ModeloFreteEstacao(), cif);
    GiveUpHeader(*f.tbClientes);
    // The first sale is given up before a new one is started, so the modality found on the next
    // header can only come from the station's setting.
    f.btnNovo->Click();
    EXPECT_EQ(f.tbClientes->FieldByName("FRETE")->AsString(), cif);
    GiveUpHeader(*f.tbClientes);
}

TEST_F(SaleTransport, TheManifestsLookupsFillTheirRowsAndEmptiedEditsClearAtPost)
{
    // Answers as if a document had been chosen, with a key of 44 characters and the place where it
    // is delivered. It has to be set before the screen is made for the key buttons to be enabled.
    SalesScreens::ChaveLookup() = [](TDatabase*) {
        return SalesScreens::TChaveChoice{true, QString(44, QLatin1Char('5')), "3550308", "SÃO PAULO", "SP"};
    };
    st.Exec("INSERT INTO CAD_VEIC (VEIC_CODIGO, VEIC_DESCRICAO, VEIC_PLACA) VALUES (7, 'CAMINHÃO', 'ABC-1234')");
    st.Exec("INSERT INTO CAD_MDFE (NOTA_FISCAL, MDFE_MODELO, VEIC_CODINTERNO_TRACAO) VALUES (10, 58, 7)");
    // The company will be chosen as the contractor: its document, its CIOT number and its
    // municipality are the three things the choice is to bring along.
    st.Exec("UPDATE EMPRESA SET CNPJ = '11.222.333/0001-81', CIOT_NR = '123456', EMPRESA_CONT_COD_IBGE = '5002704', "
            "CIDADE = 'CAMPO GRANDE'");
    TcadVendaF& f = AlteredSale();
    ASSERT_TRUE(f.Transporte->Aberta(*f.tbMDFe));
    // The row stores the vehicle by code, and the page shows the plate belonging to code 7.
    EXPECT_EQ(f.Transporte->edtMdfeVeiculo[0]->Text(), "ABC-1234");
    // The key lookup of the second row.
    ASSERT_TRUE(f.Transporte->btnMdfeChave[1]->Enabled());
    f.Transporte->btnMdfeChave[1]->Click();
    // The controls count from 0 and the columns from 1: button 1 fills the column ending in 2,
    // together with the place at index 1.
    EXPECT_EQ(f.tbMDFe->FieldByName("COD_CHAVE_DESTINO_2")->AsString(), QString(44, QLatin1Char('5')));
    EXPECT_EQ(f.Transporte->edtMdfeDestino[1]->Text(), "SÃO PAULO");
    EXPECT_EQ(f.Transporte->edtMdfeUfDestino[1]->Text(), "SP");
    EXPECT_EQ(f.Transporte->MdfeDestinoPendente[1], 3550308);
    // The contracting company with a CIOT.
    vcltest::ExpectModal<TcadSelecionaEmpresaF>([](TcadSelecionaEmpresaF& c) {
        EXPECT_TRUE(c.SelectionMode);
        c.suiComboBox8->SetItemIndex(0);
        // Choosing in the dialog is done by its own button, so the selection goes the way a user's
        // would.
        c.suiButton3->Click();
    });
    f.Transporte->btnMdfeContratante->Click();
    EXPECT_EQ(f.tbMDFe->FieldByName("MDFE_CIOT_NR")->AsString(), "123456");
    // The contractor has a CIOT number, so the same document is written in both columns.
    EXPECT_EQ(f.tbMDFe->FieldByName("MDFE_CIOT_CNPJ_CPF")->AsString(),
              f.tbMDFe->FieldByName("MDFE_CNPJ_CPF_CONTRATANTE")->AsString());
    // Without this check the comparison above would also pass with two empty columns.
    EXPECT_FALSE(f.tbMDFe->FieldByName("MDFE_CNPJ_CPF_CONTRATANTE")->AsString().isEmpty());
    // The contractor's municipality also becomes the place of loading, again as a code pending
    // until the save.
    EXPECT_EQ(f.Transporte->MdfeCarregamentoPendente, 5002704);
    EXPECT_EQ(f.Transporte->edtMdfeCarregamento->Text(), "CAMPO GRANDE");
    // The traction vehicle's edit emptied.
    f.Transporte->edtMdfeVeiculo[0]->SetText("");
    // Emptying the edit does not touch the row yet; the stored vehicle is still there until the
    // row is written.
    EXPECT_FALSE(f.tbMDFe->FieldByName("VEIC_CODINTERNO_TRACAO")->IsNull());
    WriteMdfe(f);
    EXPECT_TRUE(st.Value("SELECT VEIC_CODINTERNO_TRACAO FROM CAD_MDFE WHERE NOTA_FISCAL = 10").isNull());
    // The second unloading place and the loading place were only pending as well, and the same
    // step before the save puts them in the row. The loading place is kept in the origin column.
    EXPECT_EQ(st.Value("SELECT COD_IBGE_DESTINO_2 FROM CAD_MDFE WHERE NOTA_FISCAL = 10").toString(), "3550308");
    EXPECT_EQ(st.Value("SELECT COD_IBGE_ORIGEM FROM CAD_MDFE WHERE NOTA_FISCAL = 10").toString(), "5002704");
    GiveUpHeader(*f.tbClientes);
}

TEST_F(SaleTransport, TheManifestsDocumentAndKeyChecks)
{
    TcadVendaF& f = NewSale();
    // Fourteen digits are checked and laid out as a CNPJ, eleven as a CPF. The third number
    // differs from the first in its last check digit only and is refused, and an empty document
    // passes without a notice.
    const struct {
        const char* typed;
        const char* shown; // nullptr: refused
    } cases[] = {{"11222333000181", "11.222.333/0001-81"},
                 {"52998224725", "529.982.247-25"},
                 {"11222333000182", nullptr},
                 {"", ""}};
    for (const auto& c : cases) {
        f.Transporte->Grava(*f.tbMDFe, {{"MDFE_CNPJ_CPF_CONTRATANTE", QString(c.typed)}});
        // A refusal has to be expected before the handler runs. For the accepted documents no
        // notice is announced.
        if (!c.shown) vcltest::ExpectDialog("CNPJ/CPF Inválido");
        f.Transporte->MdfeDocumentoExit(f.Transporte->edtMdfeContratante);
        if (c.shown) { EXPECT_EQ(f.tbMDFe->FieldByName("MDFE_CNPJ_CPF_CONTRATANTE")->AsString(), c.shown) << c.typed; }
    }
    f.Transporte->Grava(*f.tbMDFe, {{"COD_CHAVE_DESTINO_1", QStringLiteral("123")}});
    vcltest::ExpectDialog("Chave inválida, confira o número digitado!");
    // The key of the first unloading place has an exit check of its own, with a different notice
    // from that of the CT-e's keys.
    f.Transporte->MdfeChave1Exit();
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
}

// The manifest's checks on plain values, in their order: each case leaves one piece out of a
// complete manifest and expects its notice and the control the focus goes to.
TEST(SaleTransportChecks, AKeyOfTheLoadIsAnyOfTheDocumentsOwnKeyColumns)
{
    // The CT-e looks at its reference keys and the manifest at its destination keys, up to the
    // tenth. A key in the other document's columns does not count, which the third and the sixth
    // case show.
    const struct {
        bool cte;
        const char* filled; // the one column with a value
        bool keyed;
    } cases[] = {
        {true, "CTE_CHAVE_REF1", true},
        {true, "CTE_CHAVE_REF4", true},
        {true, "COD_CHAVE_DESTINO_1", false},
        {false, "COD_CHAVE_DESTINO_1", true},
        {false, "COD_CHAVE_DESTINO_10", true},
        {false, "CTE_CHAVE_REF1", false},
        {false, "", false},
    };
    // The check asks for columns by name through a function, so it can be tried here without a
    // row: exactly one column answers with a value and the others are empty.
    for (const auto& c : cases)
        EXPECT_EQ(CadVendaTransporte::ComChave(
                      c.cte,
                      [&](const char* column) { return QByteArray(column) == c.filled ? QString("3524") : QString(); }),
                  c.keyed)
            << c.cte << " " << c.filled;
}

TEST(SaleTransportChecks, TheManifestNamesTheFirstMissingPiece)
{
    namespace T = CadVendaTransporte;
    // A manifest with every piece present. Each case below takes a copy and removes something, so
    // a new required piece has to be added here too, or every case would name it first.
    const T::TMdfeConferencia complete{"58",
                                       "11.222.333/0001-81",
                                       "CAMPO GRANDE",
                                       "MOTORISTA",
                                       "529.982.247-25",
                                       "123",
                                       "10",
                                       "01 - KG",
                                       "ABC1234",
                                       100,
                                       {QVariant(1), 1000, 2000, 30, 1, 2},
                                       true};
    // An empty text means that nothing is missing.
    EXPECT_TRUE(T::FaltaMdfe(complete).Text.isEmpty());
    const struct {
        // A plain function pointer is enough, because the lambdas capture nothing and change only
        // the manifest they are handed.
        void (*leaveOut)(T::TMdfeConferencia&);
        const char* text;
        const char* control; // "": none
        // Tells the caller that what is missing belongs to the vehicle's registration and not to a
        // field of the page; those cases name no control.
        bool vehicle;
    } cases[] = {
        {[](T::TMdfeConferencia& d) { d.Modelo.clear(); }, "Favor informar o modelo!", "edtMdfeModelo", false},
        {[](T::TMdfeConferencia& d) { d.Carregamento = " "; }, "Favor informar o município de origem!",
         "edtMdfeCarregamento", false},
        {[](T::TMdfeConferencia& d) { d.Rntrc.clear(); }, "Favor informar o RNTRC da empresa no Cadastro de Empresa!",
         "", false},
        {[](T::TMdfeConferencia& d) { d.CUnid.clear(); }, "Favor informar o peso da carga!", "cbMdfeTotUnid", false},
        {[](T::TMdfeConferencia& d) { d.QCarga.clear(); }, "Favor informar o peso da carga!", "edtMdfeTotQCarga",
         false},
        {[](T::TMdfeConferencia& d) { d.Veiculo[3] = QVariant(); }, "Favor informar a veic_capacidade/m3 do veículo!",
         "", true},
        {[](T::TMdfeConferencia& d) { d.Veiculo.clear(); }, "Favor informar o número do renavam do veículo!", "", true},
        {[](T::TMdfeConferencia& d) { d.Chave = false; }, "Favor informar o nota fiscal da carga!", "edtMdfeChave1",
         false},
        // Two pieces missing: the earlier one is named.
        {[](T::TMdfeConferencia& d) { d.Chave = false, d.Placa.clear(); }, "Favor informar a placa do veículo!",
         "edtMdfeVeiculo1", false},
    };
    // A single space counts as missing, as the loading place shows. An emptied vehicle list gives
    // the notice for its first figure, the renavam, so the check must cope with a list shorter
    // than it expects. With both plate and key missing the plate is named, because it comes
    // earlier in the order.
    for (const auto& c : cases) {
        T::TMdfeConferencia d = complete;
        c.leaveOut(d);
        const T::TFalta missing = T::FaltaMdfe(d);
        EXPECT_EQ(missing.Text, QString::fromUtf8(c.text));
        EXPECT_EQ(missing.Control, QLatin1String(c.control)) << c.text;
        EXPECT_EQ(missing.Veiculo, c.vehicle) << c.text;
    }
}

TEST_F(SaleTransport, PageSnapshots)
{
    TcadVendaF& f = NewSale();
    f.suiPageControl1->SetActivePage(f.tsTransporte);
    // Index 1 is the CT-e's page and index 2 the manifest's. An empty path from SavePng would mean
    // that the picture was not written.
    for (int page : {1, 2}) {
        f.suiPageControl2->SetActivePageIndex(page);
        EXPECT_FALSE(
            vcltest::SavePng(f.suiPageControl2->Widget(), page == 1 ? "sale_transport_cte" : "sale_transport_mdfe")
                .isEmpty());
    }
    GiveUpHeader(*f.tbClientes);
}

} // namespace

// ---- Numbering and registration -------------------------------------------------------------------

#include "sales/CadVendaTransporteRegistro.h"

#include <QFileInfo>

namespace {

namespace R = CadVendaTransporte;

// Starts with three sales whose CT-es stand at different points: 10 has no number yet, 20 is
// issued with number 6, and 30 is pending with number 5. Sale 10 also has an unsent registry
// draft. The tests register sale 10 and watch what happens to the other two.
class SaleTransportRegistry : public SaleTransport {
protected:
    void SetUp() override
    {
        SaleTransport::SetUp();
        for (int sale : {10, 20, 30}) Document(sale);
        st.Exec("INSERT INTO CAD_CTE (NOTA_FISCAL, CTE_MODELO) VALUES (10, 57)");
        // An issued document, whose number must not be taken or changed by a registration of
        // another sale.
        st.Exec("INSERT INTO CAD_CTE (NOTA_FISCAL, CTE_MODELO, CTE_STATUS, CTE_NUMERO, CTE_SERIE, COD_EMPRESA) "
                "VALUES (20, 57, 'EMITIDA', 6, 1, 1)");
        // A pending document with no registry row behind it, so its number 5 can be taken over by
        // sale 10.
        st.Exec("INSERT INTO CAD_CTE (NOTA_FISCAL, CTE_MODELO, CTE_STATUS, CTE_NUMERO, CTE_SERIE, COD_EMPRESA) "
                "VALUES (30, 57, 'PENDENTE', 5, 1, 1)");
        // A draft of an earlier build of sale 10.
        st.Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_NUMERO, NFE_TRANSMITIDA, "
                "NFE_CANCELADA) "
                "VALUES (900, 10, 'CT-E', 4, 'NÃO', 'NÃO')");
    }
    // Hides the base fixture's function of the same name: this one reads the stored table by sale
    // number, not the row on the screen.
    QVariant Cte(int sale, const char* column)
    {
        return st.Value(QStringLiteral("SELECT %1 FROM CAD_CTE WHERE NOTA_FISCAL = ?").arg(column), {sale});
    }
    int Registry(int sale)
    {
        // Counts the rows of all models, so a sale with a CT-e and a manifest would give 2.
        return st.Value("SELECT COUNT(*) FROM CAD_NFE WHERE VENDA_NOTAFISCAL = ?", {sale}).toInt();
    }
    // A manifest for each sale, with what its build needs: the company's registration, a driver, a
    // vehicle.
    void ManifestReady(std::initializer_list<int> sales = {10})
    {
        // The manifest's check reads the company's registration from the open dataset, so the row
        // has to be read again after the update.
        st.Exec("UPDATE EMPRESA SET RNTRC = '12345678', CNPJ = '11222333000181', CEP = '79000000'");
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, CPF) "
                "VALUES (5, 'MOTORISTA', '12345678909')");
        // Every figure the vehicle check asks for is filled in, even if only with 1; an empty one
        // would stop the build with a notice.
        st.Exec("INSERT INTO CAD_VEIC (VEIC_CODIGO, VEIC_DESCRICAO, VEIC_PLACA, VEIC_RENAVAM, VEIC_TARA_KG, "
                "VEIC_CAPACIDADE_KG, VEIC_CAPACIDADE_M3, VEIC_TP_CARROCERIA, VEIC_TP_RODADO) "
                "VALUES (7, 'CAMINHÃO', 'ABC-1234', '1', 1, 1, 1, 'ABERTA', 'TOCO')");
        // Each manifest gets its own row but shares driver 5 and vehicle 7. One key in the first
        // destination column is enough to pass the check.
        for (int sale : sales)
            st.Exec("INSERT INTO CAD_MDFE (NOTA_FISCAL, MDFE_MODELO, MDFE_CNPJ_CPF_CONTRATANTE, COD_IBGE_ORIGEM, "
                    "COD_MOTORISTA, MDFE_TOT_VCARGA, MDFE_TOT_QCARGA, MDFE_TOT_CUNID, VEIC_CODINTERNO_TRACAO, "
                    "COD_CHAVE_DESTINO_1) "
                    "VALUES (?, 58, '22333444000155', '5002704', 5, 100, 10, '02 - TON', 7, '1')",
                    {sale});
    }
};

TEST_F(SaleTransportRegistry, BuildingTwiceLeavesOneRowAndTakesTheNumber)
{
    // A draft of sale 30 that was never sent holds number 5 too.
    st.Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_NUMERO, NFE_SERIE, NFE_TRANSMITIDA, "
            "NFE_CANCELADA) "
            "VALUES (901, 30, 'CT-E', 5, 1, 'NÃO', 'NÃO')");
    // A number can be taken by the list of used numbers alone, with no CT-e or registry row in
    // this setup to show it.
    st.Exec("INSERT INTO NFE_NUMERO_USADO (COD_EMPRESA, MODELO, SERIE, NUMERO, NFE_CODIGO, NOTA_FISCAL) VALUES (1, 57, "
            "1, 8, 0, 40)");
    // The highest number among the CT-es is 6, but the list of used numbers has 8, so the proposal
    // is 9.
    EXPECT_EQ(R::NumeroProposto(*dadosF->Dados, R::TDocTransporte::Cte, 10, QVariant(), 1, 1), 9); // past the taken 8
    EXPECT_EQ(R::NumeroProposto(*dadosF->Dados, R::TDocTransporte::Cte, 10, QVariant(), 2, 1),
              1); // another company's series
    // The second build finds its own rows from the first. It must replace them and accept its own
    // number again instead of seeing it as taken.
    for (int build = 0; build < 2; ++build)
        EXPECT_TRUE(R::RegistraDocumento(*dadosF->Dados, R::TDocTransporte::Cte, 10, 5, 1, 1,
                                         "c:\\rivurudi\\mirav\\nfe\\CTe-5.XML"));
    // Neither the earlier draft, number 900, nor the row of the first build is left beside the new
    // one.
    EXPECT_EQ(Registry(10), 1);
    EXPECT_EQ(
        st.Value("SELECT NFE_CAMINHO || '/' || NFE_NUMERO || '/' || NFE_VALIDADA || NFE_ASSINADA || NFE_TRANSMITIDA || "
                 "NFE_CANCELADA FROM CAD_NFE WHERE VENDA_NOTAFISCAL = 10")
            .toString(),
        QString::fromUtf8("c:\\rivurudi\\mirav\\nfe\\CTe-5.XML/5/NÃONÃONÃONÃO"));
    // For every holder of number 5 this lists the sale and the owner of the registry row it points
    // to. The single pair 10:10 shows that there is one holder and that its link leads to the
    // registry row that now exists, not to one replaced on the way.
    EXPECT_EQ(st.Value("SELECT LIST(NOTA_FISCAL || ':' || (SELECT VENDA_NOTAFISCAL FROM CAD_NFE C WHERE C.NFE_CODIGO = "
                       "U.NFE_CODIGO)) FROM NFE_NUMERO_USADO U WHERE MODELO = 57 AND NUMERO = 5")
                  .toString(),
              "10:10");
    EXPECT_EQ(Cte(10, "CTE_STATUS").toString(), "PENDENTE");
    EXPECT_EQ(Cte(10, "CTE_NUMERO").toInt(), 5);
    // The number is kept in three places that must agree: the sale, its CT-e row and the registry.
    EXPECT_EQ(st.Value("SELECT CTE_NF FROM VENDA WHERE NOTA_FISCAL = 10").toInt(), 5);
    // The documents of sale 30 never sent lose the number; the authorised one of sale 20 keeps its own.
    EXPECT_TRUE(Cte(30, "CTE_NUMERO").isNull());
    // Company, number and registry draft go together, so sale 30 is left without a claim on the
    // number and gets a new one when it is built.
    EXPECT_TRUE(Cte(30, "COD_EMPRESA").isNull());
    EXPECT_EQ(Registry(30), 0);
    EXPECT_EQ(Cte(20, "CTE_NUMERO").toInt(), 6);
    // With a number of its own the sale proposes it again.
    EXPECT_EQ(R::NumeroProposto(*dadosF->Dados, R::TDocTransporte::Cte, 10, 5, 1, 1), 5);
}

// Each kind writes its own number columns of the sale and of its row, and takes the number from the
// row of a sale that never sent it; a row with another number keeps its own.
TEST_F(SaleTransportRegistry, EachKindsNumberGoesToItsOwnColumnsAndLeavesOtherSalesRowsTheirOwn)
{
    // Sets the manifests up like the CT-es of the fixture: one without a number, one issued with 6
    // and one pending with 5.
    st.Exec("INSERT INTO CAD_MDFE (MDFE_CODIGO, NOTA_FISCAL) VALUES (1, 10)");
    st.Exec("INSERT INTO CAD_MDFE (MDFE_CODIGO, NOTA_FISCAL, MDFE_STATUS, MDFE_NUMERO, MDFE_SERIE, COD_EMPRESA) "
            "VALUES (2, 20, 'EMITIDA', 6, 1, 1)");
    st.Exec("INSERT INTO CAD_MDFE (MDFE_CODIGO, NOTA_FISCAL, MDFE_STATUS, MDFE_NUMERO, MDFE_SERIE, COD_EMPRESA) "
            "VALUES (3, 30, 'PENDENTE', 5, 1, 1)");
    // The names are given per kind, so a registration that wrote the other kind's columns would
    // leave the expected ones empty. Both kinds register number 5 for sale 10, which works because
    // numbers are counted by model.
    const struct {
        R::TDocTransporte kind;
        const char *table, *prefix, *saleNumber, *saleSeries;
    } cases[] = {
        {R::TDocTransporte::Cte, "CAD_CTE", "CTE", "CTE_NF", "CTE_SERIE"},
        {R::TDocTransporte::Mdfe, "CAD_MDFE", "MDFE", "MDFE_NF", "MDFE_SERIE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        ASSERT_TRUE(R::RegistraDocumento(*dadosF->Dados, c.kind, 10, 5, 1, 1, "DOC-5.XML"));
        EXPECT_EQ(st.Value(QStringLiteral("SELECT %1 || '/' || %2 FROM VENDA WHERE NOTA_FISCAL = 10")
                               .arg(c.saleNumber, c.saleSeries))
                      .toString(),
                  "5/1");
        // Puts four columns in one text. The COALESCE calls are needed because in SQL joining a
        // null makes the whole text null; an emptied number, series or company shows as 0.
        const auto row = [&](int sale) {
            return st
                .Value(QStringLiteral("SELECT COALESCE(%1_STATUS, '-') || '/' || COALESCE(%1_NUMERO, 0) || '/' || "
                                      "COALESCE(%1_SERIE, 0) || '/' || COALESCE(COD_EMPRESA, 0) FROM %2 "
                                      "WHERE NOTA_FISCAL = ?")
                           .arg(c.prefix, c.table),
                       {sale})
                .toString();
        };
        EXPECT_EQ(row(10), "PENDENTE/5/1/1");
        EXPECT_EQ(row(20), "EMITIDA/6/1/1");
        // The unsent sale loses number, series and company but stays pending, while the issued
        // sale keeps everything.
        EXPECT_EQ(row(30), "PENDENTE/0/0/0");
    }
}

TEST_F(SaleTransportRegistry, TheNatureOfACteIsItsCfopsOrItsKinds)
{
    st.Exec("INSERT INTO CFOP (COD_CFOP, NATUREZA_CFOP) VALUES ('5.353', 'Prestação de serviço de transporte')");
    st.Exec("INSERT INTO CFOP (COD_CFOP, NATUREZA_CFOP) VALUES ('6.353', ?)", {QString(70, QLatin1Char('x'))});
    // A normal CT-e, or one with no kind given, takes the nature of its CFOP in capitals. Any
    // other kind names itself, even when the CFOP is known, and an unknown CFOP without a kind
    // gives an empty nature.
    const struct {
        const char *cfop, *kind, *nature;
    } cases[] = {
        {"5.353", "", "PRESTAÇÃO DE SERVIÇO DE TRANSPORTE"},
        {"5.353", "0 - CT-E NORMAL", "PRESTAÇÃO DE SERVIÇO DE TRANSPORTE"},
        {"5.353", "1 - CT-E COMPLEMENTAR", "1 - CT-E COMPLEMENTAR"},
        {"9.999", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R::NaturezaCte(*dadosF->Dados, c.cfop, QString::fromUtf8(c.kind)), QString::fromUtf8(c.nature))
            << c.cfop << " " << c.kind;
    // Long natures are shortened, not refused: 57 characters and three dots make the 60.
    EXPECT_EQ(R::NaturezaCte(*dadosF->Dados, "6.353", ""), QString(57, QLatin1Char('X')) + "..."); // cut to 60
}

TEST_F(SaleTransportRegistry, TheManifestsVehiclesAreItsTractionUnitAndTrailers)
{
    st.Exec("INSERT INTO CAD_VEIC (VEIC_CODIGO, VEIC_DESCRICAO, VEIC_PLACA, VEIC_TP_RODADO) VALUES "
            "(7, 'CAVALO', 'ABC-1234', 'TOCO')");
    st.Exec("INSERT INTO CAD_VEIC (VEIC_CODIGO, VEIC_DESCRICAO, VEIC_PLACA, VEIC_TP_RODADO) VALUES "
            "(8, 'CARRETA', 'XYZ-9876', 'TRUCK')");
    CadVendaTransporte::TMdfeDados m;
    // The first place is the traction unit and the other three are trailers. Both 0 and -1 stand
    // for no vehicle chosen.
    const int pending[4] = {7, 0, 8, -1};
    R::Veiculos(*dadosF->Dados, pending, m);
    EXPECT_EQ(m.tracao.value("VEIC_PLACA"), "ABC-1234");
    EXPECT_EQ(m.tracao.value("VEIC_TP_RODADO"), "TOCO");
    // The empty places are skipped, so vehicle 8 from the third place is the first trailer in the
    // list. The size is asserted before the list is indexed.
    ASSERT_EQ(m.reboques.size(), 1u);
    EXPECT_EQ(m.reboques[0].value("VEIC_PLACA"), "XYZ-9876");
    EXPECT_FALSE(m.reboques[0].contains("VEIC_TP_RODADO")); // the wheelset is the traction unit's only
    // No traction unit chosen: none is sent, the trailers still are.
    CadVendaTransporte::TMdfeDados trailers;
    // With no traction unit chosen, the first trailer must not move up into its place.
    const int without[4] = {-1, 8, -1, -1};
    R::Veiculos(*dadosF->Dados, without, trailers);
    EXPECT_TRUE(trailers.tracao.isEmpty());
    EXPECT_EQ(trailers.reboques.size(), 1u);
}

// A number whose document may have reached the authority is never used twice, and the sale's own
// row marked sent is never replaced: nothing is written either way.
TEST_F(SaleTransportRegistry, ANumberOfASentDocumentIsRefusedNamingItsSale)
{
    // A number counts as sent by any one of several signs: an issued CT-e, a time of sending or
    // the sent mark in the registry, or a time of sending in the list of used numbers. The last
    // case marks sale 10's own row 900 and is not undone, so it has to stay last.
    const struct {
        const char* setup; // makes sale 30's number 5 one the authority may know; empty: sale 20's authorised 6
        int number;
        R::TRegistroResultado result;
        const char* sale;
    } cases[] = {
        {"", 6, R::TRegistroResultado::NumeroOcupado, "venda 20"},
        {"INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_NUMERO, NFE_SERIE, NFE_ENVIO) VALUES "
         "(901, 30, "
         "'CT-E', 5, 1, CURRENT_TIMESTAMP)",
         5, R::TRegistroResultado::NumeroOcupado, "venda 30"},
        {"INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_NUMERO, NFE_SERIE, NFE_TRANSMITIDA) "
         "VALUES (901, 30, "
         "'CT-E', 5, 1, 'SIM')",
         5, R::TRegistroResultado::NumeroOcupado, "venda 30"},
        {"INSERT INTO NFE_NUMERO_USADO (COD_EMPRESA, MODELO, SERIE, NUMERO, NFE_CODIGO, NOTA_FISCAL, ENVIO) VALUES (1, "
         "57, 1, 5, "
         "901, 30, CURRENT_TIMESTAMP)",
         5, R::TRegistroResultado::NumeroOcupado, "venda 30"},
        {"UPDATE CAD_NFE SET NFE_ENVIO = CURRENT_TIMESTAMP WHERE NFE_CODIGO = 900", 5, R::TRegistroResultado::Mantido,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setup);
        if (*c.setup) st.Exec(c.setup);
        const R::TRegistro r =
            R::RegistraDocumento(*dadosF->Dados, R::TDocTransporte::Cte, 10, c.number, 1, 1, "CTe.XML");
        // The result is compared as a number, so that a failure can print it.
        EXPECT_EQ(int(r.Resultado), int(c.result));
        // Where no sale is expected the text is empty, and every message contains an empty text;
        // that case checks only the result.
        EXPECT_TRUE(r.Mensagem.contains(c.sale)) << r.Mensagem.toStdString();
        // After a refusal the draft is still the old row 900, the sale has no number, and sale 30
        // keeps its 5: the number is tested before anything is changed, or the changes are undone.
        EXPECT_EQ(st.Value("SELECT LIST(NFE_CODIGO) FROM CAD_NFE WHERE VENDA_NOTAFISCAL = 10").toString(), "900");
        EXPECT_TRUE(st.Value("SELECT CTE_NF FROM VENDA WHERE NOTA_FISCAL = 10").isNull());
        EXPECT_EQ(Cte(30, "CTE_NUMERO").toInt(), 5);
        // Removes what the case inserted. Otherwise the sign of one case would still be there to
        // cause the refusal of the next.
        st.Exec("DELETE FROM CAD_NFE WHERE NFE_CODIGO = 901");
        st.Exec("DELETE FROM NFE_NUMERO_USADO");
    }
}

TEST_F(SaleTransportRegistry, ATransmittedDocumentStaysAndAFailureChangesNothing)
{
    st.Exec("UPDATE CAD_NFE SET NFE_TRANSMITIDA = 'SIM' WHERE NFE_CODIGO = 900");
    // The returned record can be tested as a truth value: false when the registration was not
    // made.
    EXPECT_FALSE(R::RegistraDocumento(*dadosF->Dados, R::TDocTransporte::Cte, 10, 5, 1, 1, "CTe-5.XML"));
    EXPECT_EQ(Registry(10), 1);
    // The CT-e row is not marked pending either, since a document already sent is kept as a whole.
    EXPECT_TRUE(Cte(10, "CTE_STATUS").isNull());
    st.Exec("UPDATE CAD_NFE SET NFE_TRANSMITIDA = 'NÃO' WHERE NFE_CODIGO = 900");
    // The mark fails: the draft, the sale's number and the other sale's number stay.
    st.Exec("CREATE EXCEPTION E_MARCA 'falha'");
    // The trigger lets other updates of the table through, among them the one that takes the
    // number from sale 30, and fails only when sale 10 is marked pending. The failure therefore
    // falls inside the registration, where a part of the work could already be done.
    st.Exec("CREATE TRIGGER CAD_CTE_FALHA FOR CAD_CTE BEFORE UPDATE AS BEGIN "
            "IF (NEW.CTE_STATUS = 'PENDENTE' AND NEW.NOTA_FISCAL = 10) THEN EXCEPTION E_MARCA; END");
    // The error reaches the caller, and the checks below show that the registration holds together
    // as one unit: the old draft, the sale and the number of sale 30 are as before.
    EXPECT_ANY_THROW(R::RegistraDocumento(*dadosF->Dados, R::TDocTransporte::Cte, 10, 5, 1, 1, "CTe-5.XML"));
    EXPECT_EQ(st.Value("SELECT NFE_CODIGO FROM CAD_NFE WHERE VENDA_NOTAFISCAL = 10").toInt(), 900);
    EXPECT_TRUE(st.Value("SELECT CTE_NF FROM VENDA WHERE NOTA_FISCAL = 10").isNull());
    EXPECT_EQ(Cte(30, "CTE_NUMERO").toInt(), 5);
    EXPECT_EQ(R::NomeArquivo(R::TDocTransporte::Mdfe, 12), "MDFe-12.XML");
}

TEST_F(SaleTransportRegistry, TheCommandsThroughARecordingHandOver)
{
    ManifestReady();
    // The two commands are to behave differently: the CT-e is already issued, the manifest has not
    // been built yet.
    st.Exec("UPDATE CAD_CTE SET CTE_STATUS = 'EMITIDA' WHERE NOTA_FISCAL = 10");
    TcadVendaF& f = Screen();
    main->OpenDocumentRequest = true;
    main->OpenDocumentNumber = 10;
    vcltest::ShowForm(&f);
    // Not registered yet.
    vcltest::ExpectDialog("A emissão de MDF-e ainda não está disponível.");
    // With no dialog function set, the command shows a notice and stops, which is why this click
    // comes before the functions are put in place.
    f.btnMdfe->Click();
    QStringList calls;
    // A reference to the functions that the commands call out to. Each one put there records its
    // call, so the order of the steps can be checked.
    auto& h = SalesScreens::TransportHandOver();
    h.Emissor = [&](SalesScreens::TEmissorRequest& r) {
        calls << "emissor " + r.Numero;
        // Changes the request the command passed in. The answer has to arrive in the data of the
        // document, where the saving function below reports it.
        r.CarregamentoPosterior = true;
        return true;
    };
    h.SalvaCte = [&](const CadVendaTransporte::TCteDados&, const QString& path) {
        calls << "cte " + QFileInfo(path).fileName();
    };
    h.SalvaMdfe = [&](const CadVendaTransporte::TMdfeDados& m, const QString& path) {
        calls << "mdfe " + QFileInfo(path).fileName() + (m.carregamentoPosterior ? " posterior" : "");
    };
    // The manager is told the kind by number, 2 for the CT-e and 3 for the manifest, and then the
    // sale.
    h.Gerenciador = [&](int model, int sale) { calls << QStringLiteral("gerenciador %1 %2").arg(model).arg(sale); };
    // An issued CT-e only opens the manager.
    f.btnCte->Click();
    EXPECT_EQ(calls, QStringList{"gerenciador 2 10"});
    calls.clear();
    f.btnMdfe->Click();
    // The order is part of the rule: the dialog, then the file under its temporary name, then the
    // manager. The proposed number is 1 because no manifest has been numbered yet.
    EXPECT_EQ(calls, (QStringList{"emissor 1", "mdfe MDFe-1.XML.tmp posterior", "gerenciador 3 10"}));
    EXPECT_EQ(st.Value("SELECT MDFE_STATUS FROM CAD_MDFE WHERE NOTA_FISCAL = 10").toString(), "PENDENTE");
    EXPECT_EQ(st.Value("SELECT NFE_MODELO FROM CAD_NFE WHERE VENDA_NOTAFISCAL = 10 AND NFE_NUMERO = 1").toString(),
              "MDF-E");
    EXPECT_EQ(st.Value("SELECT MDFE_NF FROM VENDA WHERE NOTA_FISCAL = 10").toInt(), 1);
    // The registration writes to the database, so the row on the screen has to be brought up to
    // date separately.
    EXPECT_EQ(f.tbMDFe->FieldByName("MDFE_STATUS")->AsString(), "PENDENTE");
    // Built again while the sale is being edited: the sale's own number, one registry row, and the
    // cached rows carry what was written.
    f.btnAlterarClick(nullptr);
    ASSERT_TRUE(f.Transporte->Aberta(*f.tbMDFe));
    calls.clear();
    f.btnMdfe->Click();
    // The sale's own number is proposed again, not the next one: building a second time does not
    // use up a number.
    EXPECT_EQ(calls.value(0), "emissor 1");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_NFE WHERE VENDA_NOTAFISCAL = 10 AND NFE_MODELO = 'MDF-E'").toInt(), 1);
    // Checked while the sale is still being edited: the open rows must carry the registered
    // values, or a later save would put the old ones back.
    EXPECT_EQ(f.tbMDFe->FieldByName("MDFE_NUMERO")->AsInteger(), 1);
    EXPECT_EQ(f.tbMDFe->FieldByName("MDFE_STATUS")->AsString(), "PENDENTE");
    EXPECT_EQ(f.tbClientes->FieldByName("MDFE_NF")->AsInteger(), 1);
    GiveUpHeader(*f.tbClientes);

    // The XML goes under a temporary name and into place once registered, its full path in the row.
    const QString xml = win::MapPath("c:\\rivurudi\\mirav\\nfe\\MDFe-1.XML");
    // A file that cannot be opened reads as empty, so a missing file shows up as a wrong content
    // and not as an error.
    const auto conteudo = [&xml] {
        QFile arquivo(xml);
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    };
    // Captured by reference, so changing it later changes what the next build would write.
    QByteArray gerado = "primeiro";
    h.SalvaMdfe = [&](const CadVendaTransporte::TMdfeDados&, const QString& path) {
        QFile arquivo(path);
        // An assertion may stand here because the lambda returns nothing; it leaves only the
        // lambda, not the test.
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(gerado);
    };
    calls.clear();
    f.btnMdfe->Click();
    EXPECT_EQ(conteudo(), "primeiro");
    EXPECT_FALSE(QFileInfo::exists(xml + ".tmp"));
    // The registry holds the path in its Windows form, while the test opens the file through the
    // mapped one.
    EXPECT_EQ(
        st.Value("SELECT NFE_CAMINHO FROM CAD_NFE WHERE VENDA_NOTAFISCAL = 10 AND NFE_MODELO = 'MDF-E'").toString(),
        "c:\\rivurudi\\mirav\\nfe\\MDFe-1.XML");
    // Marked sent: generating again leaves the sent file byte for byte and opens the manager on it.
    st.Exec("UPDATE CAD_NFE SET NFE_RECIBO = 'ENVIADO' WHERE VENDA_NOTAFISCAL = 10 AND NFE_MODELO = 'MDF-E'");
    gerado = "segundo";
    calls.clear();
    // The saving function would now write "segundo". That the file still reads "primeiro" shows
    // that the new content never replaced the sent one, and no temporary file is left behind.
    f.btnMdfe->Click();
    EXPECT_EQ(calls.value(calls.size() - 1), "gerenciador 3 10");
    EXPECT_EQ(conteudo(), "primeiro");
    EXPECT_FALSE(QFileInfo::exists(xml + ".tmp"));
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_NFE WHERE VENDA_NOTAFISCAL = 10 AND NFE_MODELO = 'MDF-E'").toInt(), 1);
    // A number whose document another sale sent is refused, naming that sale; no manager.
    st.Exec("UPDATE CAD_NFE SET NFE_RECIBO = NULL WHERE VENDA_NOTAFISCAL = 10");
    // Marks number 2 as sent by sale 20. Company and series are copied from sale 10's manifest,
    // since the number is only taken if it falls in the same numbering.
    st.Exec("INSERT INTO NFE_NUMERO_USADO (COD_EMPRESA, MODELO, SERIE, NUMERO, NFE_CODIGO, NOTA_FISCAL, ENVIO) "
            "SELECT COD_EMPRESA, 58, MDFE_SERIE, 2, 0, 20, CURRENT_TIMESTAMP FROM CAD_MDFE WHERE NOTA_FISCAL = 10");
    h.Emissor = [&](SalesScreens::TEmissorRequest& r) {
        calls << "emissor " + r.Numero;
        // Plays a user who types 2 over the proposed number. The call is recorded first, so the
        // list shows the proposal.
        r.Numero = "2";
        return true;
    };
    calls.clear();
    vcltest::ExpectDialog("venda 20");
    f.btnMdfe->Click();
    // The manager is missing from the calls, so the command ends at the refusal.
    EXPECT_EQ(calls, QStringList{"emissor 1"});
    // The sale keeps the number registered before, and the temporary file made for number 2 is
    // gone as well.
    EXPECT_EQ(st.Value("SELECT MDFE_NF FROM VENDA WHERE NOTA_FISCAL = 10").toInt(), 1);
    EXPECT_FALSE(QFileInfo::exists(win::MapPath("c:\\rivurudi\\mirav\\nfe\\MDFe-2.XML.tmp")));
    // The functions hold references to this test's local variables and must be removed before
    // those go out of scope.
    h = {};
}

// What the manager leaves reaches the screen's row: the next command only opens the manager, and a
// save of the sale being edited keeps the manager's status.
TEST_F(SaleTransportRegistry, TheManagersOutcomeReachesTheScreensRow)
{
    ManifestReady();
    TcadVendaF& f = Screen();
    main->OpenDocumentRequest = true;
    main->OpenDocumentNumber = 10;
    vcltest::ShowForm(&f);
    QStringList calls;
    // Read by the manager's function at each call, so the test can change the outcome from one
    // click to the next.
    QString resultado = "EMITIDA";
    auto& h = SalesScreens::TransportHandOver();
    h.Emissor = [&](SalesScreens::TEmissorRequest& r) {
        calls << "emissor " + r.Numero;
        return true;
    };
    h.SalvaCte = [](const CadVendaTransporte::TCteDados&, const QString&) {};
    h.SalvaMdfe = [](const CadVendaTransporte::TMdfeDados&, const QString&) {};
    // The manager transmits the manifest, or cancels it.
    h.Gerenciador = [&](int model, int sale) {
        // Writes to the table directly, as a separate program would, so the screen does not learn
        // of it through its own datasets.
        calls << QStringLiteral("gerenciador %1 %2").arg(model).arg(sale);
        st.Exec("UPDATE CAD_MDFE SET MDFE_STATUS = ? WHERE NOTA_FISCAL = 10", {resultado});
    };
    f.btnMdfe->Click();
    EXPECT_EQ(calls, (QStringList{"emissor 1", "gerenciador 3 10"}));
    // The command reads the row again once the manager has closed, or the screen would still show
    // it as pending.
    EXPECT_EQ(f.tbMDFe->FieldByName("MDFE_STATUS")->AsString(), "EMITIDA");
    calls.clear();
    f.btnMdfe->Click();
    // The second click makes no proposal and builds nothing, because the row on the screen already
    // says issued.
    EXPECT_EQ(calls, QStringList{"gerenciador 3 10"});

    // Cancelled while the sale is being edited: saving the sale keeps the cancellation.
    f.btnAlterarClick(nullptr);
    ASSERT_TRUE(f.Transporte->Aberta(*f.tbMDFe));
    resultado = "CANCELADA";
    f.btnMdfe->Click();
    EXPECT_EQ(f.tbMDFe->FieldByName("MDFE_STATUS")->AsString(), "CANCELADA");
    // The step that prepares the save must not carry the earlier status back over the
    // cancellation.
    f.Transporte->AntesDeGravar();
    EXPECT_EQ(f.tbMDFe->FieldByName("MDFE_STATUS")->AsString(), "CANCELADA");
    EXPECT_EQ(st.Value("SELECT MDFE_STATUS FROM CAD_MDFE WHERE NOTA_FISCAL = 10").toString(), "CANCELADA");
    GiveUpHeader(*f.tbClientes);
    h = {};
}

// What the registration and the manager write to the database while a stored sale is being
// altered: the document's number on the sale and its row's number and status are what the header
// and the row show and hold as stored, so that the sale's save finds both rows as they now stand
// and stores the alteration with them, putting no earlier value back.
TEST_F(SaleTransportRegistry, WhatATransportDocumentsRegistrationWritesWhileTheSaleIsAlteredIsKeptByItsSave)
{
    // Sale 40 is left out on purpose: its manifest row is first added during the alteration.
    ManifestReady({20, 30});
    // The cases differ in when the document was built and in who wrote last, the registration or
    // the manager. Sale 10 is not marked as built before because its issued CT-e is put in place
    // by SQL.
    const struct {
        const char* name;
        int sale;
        bool cte;
        bool builtBefore;   // built and issued before the alteration: the manager alone runs in it
        const char* status; // what the manager leaves; empty: it leaves the registration's
    } cases[] = {{"a manifest built for the first time", 20, false, false, ""},
                 {"a manifest cancelled by the manager", 30, false, true, "CANCELADA"},
                 {"a CT-e cancelled by the manager", 10, true, false, "CANCELADA"},
                 {"a manifest whose row the alteration adds", 40, false, false, ""}};
    // Sale 40 has no manifest yet: the alteration adds its row, typed before the build.
    Document(40);
    // Sale 10's CT-e issued as number 4.
    st.Exec("UPDATE CAD_CTE SET CTE_STATUS = 'EMITIDA', CTE_NUMERO = 4, CTE_SERIE = 1, COD_EMPRESA = 1 "
            "WHERE NOTA_FISCAL = 10");
    // The sale carries the same number and series as its CT-e, as a registration would have left
    // it.
    st.Exec("UPDATE VENDA SET CTE_NF = 4, CTE_SERIE = 1 WHERE NOTA_FISCAL = 10");
    auto& h = SalesScreens::TransportHandOver();
    // The status the manager is to leave. It is changed within each case, and while it is empty
    // the manager writes nothing.
    QString leaves;
    h.Emissor = [](SalesScreens::TEmissorRequest&) { return true; };
    h.SalvaCte = [](const CadVendaTransporte::TCteDados&, const QString&) {};
    h.SalvaMdfe = [](const CadVendaTransporte::TMdfeDados&, const QString&) {};
    h.Gerenciador = [&](int model, int sale) {
        if (leaves.isEmpty()) return;
        st.Exec(model == 2 ? "UPDATE CAD_CTE SET CTE_STATUS = ? WHERE NOTA_FISCAL = ?"
                           : "UPDATE CAD_MDFE SET MDFE_STATUS = ? WHERE NOTA_FISCAL = ?",
                {leaves, sale});
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString kind = c.cte ? QStringLiteral("CTE") : QStringLiteral("MDFE");
        const QString table = c.cte ? QStringLiteral("CAD_CTE") : QStringLiteral("CAD_MDFE");
        // Reads the database and not the screen, so each value can be checked on both sides.
        const auto stored = [&](const QString& column, const QString& from) {
            return st.Value(QStringLiteral("SELECT %1 FROM %2 WHERE NOTA_FISCAL = ?").arg(column, from), {c.sale});
        };
        TcadVendaF& f = Screen();
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = c.sale;
        vcltest::ShowForm(&f);
        TDataSet* row = c.cte ? f.tbTransporte : f.tbMDFe;
        TButton* command = c.cte ? f.btnCte : f.btnMdfe;
        leaves = "EMITIDA";
        // Building before the alteration gives the manifest its number and the status issued. The
        // click made later, during the alteration, then only opens the manager.
        if (c.builtBefore) command->Click();
        f.btnAlterarClick(nullptr);
        ASSERT_TRUE(f.HeaderEditing());
        ASSERT_TRUE(f.Transporte->Aberta(*row));
        // Finds out whether the alteration itself is adding the row: of the four sales, only 40
        // has none stored.
        const bool added = stored("COUNT(*)", table).toInt() == 0;
        if (added) {
            // Typed through the page, with all that the manifest's check asks for, so the build
            // below is not stopped by a notice.
            f.Transporte->Grava(*row, {{"MDFE_CNPJ_CPF_CONTRATANTE", "22333444000155"},
                                       {"COD_IBGE_ORIGEM", "5002704"},
                                       {"COD_MOTORISTA", 5},
                                       {"MDFE_TOT_VCARGA", 100},
                                       {"MDFE_TOT_QCARGA", 10},
                                       {"MDFE_TOT_CUNID", "02 - TON"},
                                       {"VEIC_CODINTERNO_TRACAO", 7},
                                       {"COD_CHAVE_DESTINO_1", "1"}});
            // The page shows the row as typed, as on its next scroll.
            row->AfterScroll(row);
        }
        // An alteration that has nothing to do with transport. It gives the save something to
        // store and shows later that it was not lost.
        CadVendaCabecalhoEscrita::Grava(*f.tbClientes, SaleDocumentHeader::Observation(QStringLiteral("PORTÃO")));
        leaves = QString::fromUtf8(c.status);
        command->Click();
        // The number is taken from the database after the command and used as the expected value,
        // so the test does not depend on which number was proposed.
        const QVariant number = stored(kind + "_NF", "VENDA");
        const QString status = *c.status ? QString::fromUtf8(c.status) : QStringLiteral("PENDENTE");
        ASSERT_FALSE(number.isNull());
        // An added row is stored by the sale's save alone, with what the registration wrote on it.
        if (!added) { EXPECT_EQ(stored(kind + "_STATUS", table).toString(), status); }
        // The command must not end the alteration, and the open header must already hold the
        // number the registration stored beneath it.
        EXPECT_TRUE(f.HeaderEditing());
        EXPECT_EQ(f.tbClientes->FieldByName(kind + "_NF")->AsInteger(), number.toInt());
        EXPECT_EQ(row->FieldByName(kind + "_STATUS")->AsString(), status);

        vcltest::ExpectDialog("Venda Salva com Sucesso!");
        // The save has to find the rows as they now stand. With the values from before the command
        // it would either fail to match them or put the old number and status back.
        EXPECT_TRUE(f.GravaVenda(TcadVendaF::TGravacao{}));
        EXPECT_FALSE(f.HeaderEditing());
        EXPECT_EQ(stored("OBSERVACAO", "VENDA").toString(), "PORTÃO");
        EXPECT_EQ(stored(kind + "_NF", "VENDA"), number);
        // For sale 40 this is the first time the manifest row is in the table, and it must arrive
        // with the number and status the registration left on the open row.
        EXPECT_EQ(stored(kind + "_NUMERO", table), number);
        EXPECT_EQ(stored(kind + "_STATUS", table).toString(), status);
        EXPECT_EQ(f.tbClientes->FieldByName(kind + "_NF")->AsInteger(), number.toInt());
    }
    h = {};
}

// The documents' values and checks gathered from the sale's rows and the pages, without a form.
class SaleTransportRows : public SaleTransportRegistry {
protected:
    // The row of a table by its key column, opened as the screen keeps it.
    std::unique_ptr<TQuery> Row(const char* table, int key, const char* column = "NOTA_FISCAL")
    {
        // The query is handed over already open and belongs to the caller. It shows the row as it
        // was at that moment, so it has to be made after the updates a case needs.
        auto q = std::make_unique<TQuery>(st.db->Database());
        // Table and column names are put into the text, as they cannot be bound; only the key is a
        // parameter.
        q->SQL.Add(QStringLiteral("SELECT * FROM %1 WHERE %2 = :p").arg(table, column));
        q->ParamByName("p").SetAsInteger(key);
        q->Open();
        return q;
    }
};

TEST_F(SaleTransportRows, ACteCarriesItsRowsTheSenderAndTheNotesPlace)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, COD_IBGE, CLI_STATUS) "
            "VALUES (2, 'REMETENTE', '11222333000181', '5002704', 'ATIVO')");
    st.Exec("UPDATE CAD_CTE SET COD_REMETENTE = 2, CTE_VPREST = 50 WHERE NOTA_FISCAL = 10");
    namespace T = CadVendaTransporte;
    // What the page shows and the row does not hold as text: the nature, the sender, origin and
    // destination with their states, and the driver with the CPF.
    const T::TCtePagina page{"NATUREZA", "REMETENTE", "CAMPO GRANDE", "MS", "SÃO PAULO", "SP", "MOTORISTA", "123"};
    // Sale 10, number 5 and series 1 come first. The time of issue and the mark for production
    // follow and are passed on unchanged.
    const T::TEmissao e{10, 5, 1, 1, QDateTime(QDate(2026, 3, 4), QTime(10, 0)), "1.0", true};
    const struct {
        const char* obs; // VENDA.NOTA_OBS_NFE; nullptr: none
        bool onTheNote;
    } cases[] = {{"S", true}, {"N", false}, {nullptr, false}};
    // The observation is the same in the three cases; only the mark changes. The text is handed
    // over each time, and the mark alone decides whether it goes on the note, with an empty mark
    // counting as no.
    for (const auto& c : cases) {
        st.Exec("UPDATE VENDA SET OBSERVACAO = 'FRÁGIL', NOTA_OBS_NFE = ? WHERE NOTA_FISCAL = 10",
                {c.obs ? QVariant(QString(c.obs)) : QVariant()});
        const auto cte = Row("CAD_CTE", 10);
        const auto sale = Row("VENDA", 10);
        const auto customer = Row("CLIENTES", 1, "COD_CLIENTE");
        // The sender is not passed in: it is looked up by the code in the CT-e row, hence the
        // database as the first argument.
        const T::TCteDados d = T::CteDados(*dadosF->Dados, *cte, dadosF->qryEmpresa, customer.get(), *sale, page, e);
        EXPECT_EQ(d.obsNaNota, c.onTheNote) << (c.obs ? c.obs : "null");
        EXPECT_EQ(d.observacao, QString::fromUtf8("FRÁGIL"));
        EXPECT_EQ(d.cte.value("CTE_MODELO"), "57");
        EXPECT_EQ(d.empresa.value("ESTADO"), "MS");
        EXPECT_EQ(d.remetente.value("NOME_RAZAO"), "REMETENTE");
        // The sender's row holds only the municipality's code, so the name has to be fetched along
        // with it.
        EXPECT_EQ(d.remetente.value("NOME_MUNICIPIO"), "CAMPO GRANDE");
        EXPECT_EQ(d.cliente.value("NOME_RAZAO"), "CONSUMIDOR");
        EXPECT_EQ(d.origemUf, "MS");
        EXPECT_EQ(d.destinoNome, QString::fromUtf8("SÃO PAULO"));
        EXPECT_EQ(d.motoristaCpf, "123");
        EXPECT_EQ(d.numero, 5);
        EXPECT_EQ(d.dhEmi, e.DhEmi);
        EXPECT_TRUE(d.producao);
    }
    // A row without a sender sends none.
    st.Exec("UPDATE CAD_CTE SET COD_REMETENTE = NULL WHERE NOTA_FISCAL = 10");
    // Also shows that the company and the customer may be absent: both are passed as null
    // pointers. The temporary rows live until the end of the whole expression.
    EXPECT_TRUE(T::CteDados(*dadosF->Dados, *Row("CAD_CTE", 10), nullptr, nullptr, *Row("VENDA", 10), page, e)
                    .remetente.isEmpty());
}

TEST_F(SaleTransportRows, AManifestTakesTheChosenLoadingPlaceAndItsVehiclesByCode)
{
    st.Exec("INSERT INTO CAD_VEIC (VEIC_CODIGO, VEIC_DESCRICAO, VEIC_PLACA, VEIC_TP_RODADO) VALUES "
            "(7, 'CAVALO', 'ABC-1234', 'TOCO')");
    st.Exec("INSERT INTO CAD_MDFE (NOTA_FISCAL, MDFE_MODELO) VALUES (10, 58)");
    namespace T = CadVendaTransporte;
    const auto mdfe = Row("CAD_MDFE", 10);
    const T::TEmissao e{10, 3, 2, 1, QDateTime::currentDateTime(), "1.0", false};
    // A known code is sent as text, while 0 and -1 both stand for none and give an empty text,
    // never "0" or "-1".
    for (const auto& [code, sent] : {std::pair{5002704, "5002704"}, std::pair{0, ""}, std::pair{-1, ""}}) {
        T::TMdfePagina page;
        page.Carregamento = code;
        page.CarregamentoNome = "CAMPO GRANDE";
        // Fills the last of the ten unloading places and leaves the others alone, so a shifted
        // index would show.
        page.Descarga[9] = {3550308, QString::fromUtf8("SÃO PAULO"), "SP", "3524"};
        page.Veiculos[0] = 7;
        const T::TMdfeDados d = T::MdfeDados(*dadosF->Dados, *mdfe, nullptr, page, e, {true, "INF", {"1", "", "", ""}});
        EXPECT_EQ(d.carregamentoCodigo, sent) << code;
        // The name comes from the page and is kept even when there is no code to go with it.
        EXPECT_EQ(d.carregamentoNome, "CAMPO GRANDE");
        EXPECT_EQ(d.mdfe.value("MDFE_MODELO"), "58");
        EXPECT_EQ(d.tracao.value("VEIC_PLACA"), "ABC-1234");
        EXPECT_EQ(d.descarga[9].codigo, 3550308);
        EXPECT_EQ(d.descarga[9].chave, "3524");
        // A place that was not filled in has the code -1 and can be told from a chosen one.
        EXPECT_EQ(d.descarga[0].codigo, -1);
        EXPECT_EQ(d.numero, 3);
        EXPECT_EQ(d.serie, 2);
        EXPECT_TRUE(d.carregamentoPosterior);
        EXPECT_EQ(d.infCpl, "INF");
        EXPECT_EQ(d.respTec.CNPJ, "1");
    }
}

// The checks read the row's own columns and the traction unit's registration by its code.
TEST_F(SaleTransportRows, TheChecksReadTheRowsColumnsAndTheTractionUnit)
{
    namespace T = CadVendaTransporte;
    st.Exec("UPDATE CAD_CTE SET CTE_VPREST = 50, CTE_PROD_PREDOMINANTE = 'SOJA', CTE_CHAVE_REF2 = '3524' "
            "WHERE NOTA_FISCAL = 10");
    // Nature, origin and destination are left empty on purpose: the check passes without them.
    const T::TCtePagina page{"", "REMETENTE", "", "", "", "", "MOTORISTA", "123"};
    EXPECT_EQ(T::FaltaCte(*Row("CAD_CTE", 10), page, "RNTRC").Text, "");
    EXPECT_EQ(T::FaltaCte(*Row("CAD_CTE", 10), page, "").Control, "");
    T::TCtePagina noSender = page;
    // A blank counts as no sender, and the answer names the edit that should receive the focus.
    noSender.Remetente = " ";
    EXPECT_EQ(T::FaltaCte(*Row("CAD_CTE", 10), noSender, "RNTRC").Control, "FlatEdit16");
    // Removes the only key. The focus then goes to the first key edit, although the key that was
    // there had been in the second column.
    st.Exec("UPDATE CAD_CTE SET CTE_CHAVE_REF2 = NULL WHERE NOTA_FISCAL = 10");
    EXPECT_EQ(T::FaltaCte(*Row("CAD_CTE", 10), page, "RNTRC").Control, "edtCteChaveRef1");

    st.Exec("INSERT INTO CAD_VEIC (VEIC_CODIGO, VEIC_DESCRICAO, VEIC_PLACA, VEIC_RENAVAM, VEIC_TARA_KG, "
            "VEIC_CAPACIDADE_KG, VEIC_CAPACIDADE_M3, VEIC_TP_CARROCERIA, VEIC_TP_RODADO) VALUES "
            "(7, 'CAMINHÃO', 'ABC-1234', '1', 1, 1, 1, 'ABERTA', 'TOCO')");
    // The key is in the third destination column: any of them will do, not only the first.
    st.Exec("INSERT INTO CAD_MDFE (NOTA_FISCAL, MDFE_MODELO, MDFE_CNPJ_CPF_CONTRATANTE, MDFE_TOT_VCARGA, "
            "MDFE_TOT_QCARGA, MDFE_TOT_CUNID, COD_CHAVE_DESTINO_3) VALUES (10, 58, '22333444000155', 100, 10, "
            "'02 - TON', '3524')");
    T::TMdfePagina manifest;
    manifest.CarregamentoNome = "CAMPO GRANDE";
    manifest.MotoristaNome = "MOTORISTA";
    manifest.MotoristaCpf = "123";
    manifest.Placa = "ABC-1234";
    manifest.Veiculos[0] = 7;
    EXPECT_EQ(T::FaltaMdfe(*dadosF->Dados, *Row("CAD_MDFE", 10), manifest, "RNTRC").Text, "");
    // The plate is still on the page but no longer leads to a registered vehicle, so its figures
    // cannot be read. The check then names the first of them, the renavam, and says that the fault
    // lies with the vehicle.
    manifest.Veiculos[0] = -1;
    const T::TFalta unregistered = T::FaltaMdfe(*dadosF->Dados, *Row("CAD_MDFE", 10), manifest, "RNTRC");
    EXPECT_EQ(unregistered.Text, QString::fromUtf8("Favor informar o número do renavam do veículo!"));
    EXPECT_TRUE(unregistered.Veiculo);
}

TEST_F(SaleTransportRows, TheIssueDialogOpensOnTheProposedNumberAndACtesNature)
{
    namespace T = CadVendaTransporte;
    st.Exec("INSERT INTO CFOP (COD_CFOP, NATUREZA_CFOP) VALUES ('5.353', 'Prestação de serviço de transporte')");
    st.Exec("UPDATE CAD_CTE SET COD_CFOP = '5.353', CTE_TPCTE = '0 - CT-E NORMAL' WHERE NOTA_FISCAL = 10");
    st.Exec("INSERT INTO CAD_MDFE (NOTA_FISCAL, MDFE_MODELO, MDFE_NUMERO) VALUES (10, 58, 4)");
    const auto cte = Row("CAD_CTE", 10);
    const QDateTime now(QDate(2026, 3, 4), QTime(9, 30));
    // Without a number of its own the CT-e of sale 10 gets the next free one, 7. Sale 20 already
    // has 6 and is offered it again, and the manifest takes the 4 of its own row.
    const struct {
        T::TDocTransporte kind;
        int sale;
        QVariant saleNumber; // the sale's CTE_NF / MDFE_NF: with one, the number of the sale's own row
        const char *number, *cfop, *nature;
    } cases[] = {
        {T::TDocTransporte::Cte, 10, QVariant(), "7", "5.353", "PRESTAÇÃO DE SERVIÇO DE TRANSPORTE"}, // past 5 and 6
        {T::TDocTransporte::Cte, 20, 6, "6", "5.353", "PRESTAÇÃO DE SERVIÇO DE TRANSPORTE"},
        {T::TDocTransporte::Mdfe, 10, 4, "4", "", ""},
    };
    for (const auto& c : cases) {
        const T::TEmissao e{c.sale, 0, 1, 1, now, QString(), false};
        // The CT-e row of sale 10 is passed in every case, so sale 20 shows that row's CFOP and
        // nature. For a manifest the row is ignored and both stay empty.
        const SalesScreens::TEmissorRequest r = T::PedidoDoEmissor(*dadosF->Dados, c.kind, e, c.saleNumber, *cte);
        EXPECT_EQ(r.Mdfe, c.kind == T::TDocTransporte::Mdfe);
        EXPECT_EQ(r.Numero, c.number) << c.number;
        EXPECT_EQ(r.DataEmissao, now);
        EXPECT_EQ(r.Cfop, c.cfop);
        EXPECT_EQ(r.Natureza, QString::fromUtf8(c.nature));
    }
}

TEST(SaleTransportChecks, AContractorsCiotBringsItsDocumentAlong)
{
    // An empty CIOT is written as null, which clears the number of an earlier contractor. A blank
    // one is written as it is, but in neither case is the document repeated in the CIOT's own
    // column.
    const struct {
        const char* ciot;
        QVariant number; // MDFE_CIOT_NR
        bool document;   // MDFE_CIOT_CNPJ_CPF written
    } cases[] = {{"123", QString("123"), true}, {"", QVariant(), false}, {" ", QString(" "), false}};
    for (const auto& c : cases) {
        const TCampos columns = CadVendaTransporte::ColunasDoContratante("11.222.333/0001-81", c.ciot);
        // The count is asserted first because the columns are then read by position, the third
        // only where it exists.
        ASSERT_EQ(columns.size(), c.document ? 3u : 2u) << c.ciot;
        EXPECT_STREQ(columns[0].first, "MDFE_CNPJ_CPF_CONTRATANTE");
        EXPECT_EQ(columns[0].second.toString(), "11.222.333/0001-81");
        EXPECT_STREQ(columns[1].first, "MDFE_CIOT_NR");
        EXPECT_EQ(columns[1].second, c.number) << c.ciot;
        if (c.document) {
            EXPECT_STREQ(columns[2].first, "MDFE_CIOT_CNPJ_CPF");
            EXPECT_EQ(columns[2].second.toString(), "11.222.333/0001-81");
        }
    }
}

} // namespace
