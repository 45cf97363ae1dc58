// "Informações" offscreen: the authorisation of edits beyond adding to the rental remarks, the
// change marking and the earlier versions shown read-only.

#include "RentalDetailsFixture.h"
#include "StaysFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "db/Security.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "services/stays/cadInformacoesU.h"
#include "services/stays/relDadosLocacaoU.h"
#include "tests/support/Golden.h"

#include <functional>

namespace {

namespace InfoSR = cadInformacoesRules;
using InfoSR::TCampo;

// Drives the rental details form offscreen and checks both what it shows and what reaches the
// tables behind it. Tests get a shown form from Open, change fields with Edit or key events, press
// a button and then compare the form with VENDAITEM, VENDA, CLIENTES or CAD_LOGLOC. Expected
// dialogs and password inputs are queued before the press that raises them, since the press runs
// them to their end. The fixture seeds one sale, 700, with a single item, which is why the queries
// on VENDAITEM have no WHERE clause.
class RentalDetailsScreen : public StaysTest {
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        AddCustomer(1, "CLIENTE UM");
        // User 7 has a valid password but SUPERVISOR 'N', user 8 has 'S'. The rows hold the
        // hashes, while the tests type the plain passwords.
        Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, STATUS, SUPERVISOR) VALUES (7, 'ANA', ?, 'ATIVO', 'N')",
             {dbsecurity::HashPassword("ANA1")});
        Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, STATUS, SUPERVISOR) VALUES (8, 'CHEFE', ?, 'ATIVO', 'S')",
             {dbsecurity::HashPassword("CHEFE1")});
        AddSale(700, "ORÇAMENTO", QVariant(), 1);
        // 'JOAO' and 'PORTÃO AZUL' are the starting values that the tests compare with after a
        // save or a refusal.
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, QTDE, VL_UNIT, VL_BRUTO, VL_VENDIDO, "
             "VENDAITEM_TAMANHO, VENDAITEM_VLANTERIOR, VENDAITEM_TIPO_RETIRADA, VENDAITEM_DIASLOCACAO, "
             "VENDAITEM_FALARCOM, VENDAITEM_OBSERVACAO) VALUES (700, 1, 1, 200, 200, 200, 'M', 200, 'ENT', 10, "
             "'JOAO', 'PORTÃO AZUL')");
    }
    void TearDown() override { vcltest::Verify(); }
    // Contact and remarks are read back from the table, so a form opened after a save starts from
    // the saved values. The caller owns the form.
    std::unique_ptr<TcadInformacoesF> Open(bool supervisor = false)
    {
        auto f = std::make_unique<TcadInformacoesF>(nullptr, &db());
        // This must be a reference: the assignments below have to change the form's own row, and
        // to do so before ShowForm.
        InfoSR::TLinhaNavegador& l = f->Linha;
        l = rentaldetails::BrowserRow();
        l.FalarCom = Value("SELECT VENDAITEM_FALARCOM FROM VENDAITEM").toString();
        l.Observacao = Value("SELECT VENDAITEM_OBSERVACAO FROM VENDAITEM").toString();
        l.Login = "CRIADOR";
        l.DtLcto = QDateTime(QDate(2026, 1, 10), QTime(9, 30));
        f->Usuario = 7;
        f->Supervisor = supervisor;
        f->DescontoMaximo = 10;
        vcltest::ShowForm(f.get());
        return f;
    }
    // Text put into a field as the operator does: focus in, the text, focus out.
    static void Edit(TcadInformacoesF& f, TFlatEdit* e, const QString& text, bool typed)
    {
        e->SetFocus();
        vcltest::ProcessEvents();
        // Emptied first, so that typed text replaces the old contents instead of joining them.
        e->SetText(QString());
        if (typed) vcltest::Type(e, text);
        else e->SetText(text);
        // Taking the focus away makes the field handle its exit before the test reads borders or
        // presses a button.
        f.btnOk->SetFocus();
        vcltest::ProcessEvents();
    }
    // Counts the change log rows: a save that changes something adds one, a refused save adds
    // none.
    int Logs() { return Value("SELECT COUNT(*) FROM CAD_LOGLOC").toInt(); }
    QString Contato() { return Value("SELECT VENDAITEM_FALARCOM FROM VENDAITEM").toString(); }
};

TEST_F(RentalDetailsScreen, AddingToTheRemarksNeedsNoAuthorisation)
{
    auto f = Open();
    // The new text begins with the whole of the stored remarks, which is what makes it an
    // addition. The form is open without supervisor rights and no dialog is queued.
    Edit(*f, f->edtObsLocacao, "PORTÃO AZUL - TOCAR", true);
    // 255 is red in the VCL colour order, where the lowest byte is red. It marks a change that is
    // not saved yet.
    EXPECT_EQ(f->Borda(TCampo::ObsLocacao), TColor(255));
    vcltest::Press(f->btnOk);
    EXPECT_TRUE(f->Saved);
    EXPECT_EQ(Value("SELECT VENDAITEM_OBSERVACAO FROM VENDAITEM").toString().toStdString(), "PORTÃO AZUL - TOCAR");
    EXPECT_EQ(Logs(), 1);
}

TEST_F(RentalDetailsScreen, OtherEditsAskAndARefusalWritesNothing)
{
    struct Caso {
        const char* nome;
        std::function<void()> responde;
    };
    // Each case holds a function, not queued dialogs, so its answers are queued only when its own
    // turn comes.
    const Caso casos[] = {
        {"não", [] { vcltest::ExpectDialog(InfoSR::kMsgSenha, mrNo); }},
        {"cancelar",
         [] {
             vcltest::ExpectDialog(InfoSR::kMsgSenha, mrYes);
             vcltest::ExpectInput("Senha master", "", mrCancel);
         }},
        {"senha errada",
         [] {
             vcltest::ExpectDialog(InfoSR::kMsgSenha, mrYes);
             vcltest::ExpectInput("Senha master", "ANA1"); // a password, but not a supervisor's
             vcltest::ExpectDialog(InfoSR::kMsgSenhaInvalida);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new form for each case: since the refusals write nothing, each one starts again from
        // 'JOAO'.
        auto f = Open();
        Edit(*f, f->edtFalarCom, "PEDRO", true);
        c.responde();
        vcltest::Press(f->btnOk);
        // Verified inside the loop, so that an answer nobody asked for is reported under its own
        // case and does not carry over to the next.
        vcltest::Verify();
        EXPECT_FALSE(f->Saved);
        EXPECT_EQ(Contato(), "JOAO");
        EXPECT_EQ(Logs(), 0);
    }
    // Deleting from the old remarks asks too; the supervisor's password lets it through.
    auto f = Open();
    // Without its last letter the text no longer begins with the stored remarks, so it does not
    // count as an addition.
    Edit(*f, f->edtObsLocacao, "PORTÃO AZU", false);
    vcltest::ExpectDialog(InfoSR::kMsgSenha, mrYes);
    vcltest::ExpectInput("Senha master", "CHEFE1");
    vcltest::Press(f->btnOk);
    EXPECT_TRUE(f->Saved);
    // One row in all: the three refusals above left none.
    EXPECT_EQ(Logs(), 1);
}

TEST_F(RentalDetailsScreen, ASupervisorIsNeverAsked)
{
    // The form's Supervisor flag decides here, not the user's row: Usuario is still 7, whose
    // SUPERVISOR is 'N'.
    auto f = Open(true);
    Edit(*f, f->edtFalarCom, "PEDRO", true);
    vcltest::Press(f->btnOk);
    EXPECT_TRUE(f->Saved);
    EXPECT_EQ(Contato(), "PEDRO");
}

TEST_F(RentalDetailsScreen, EarlierVersionsAreShownReadOnly)
{
    // Three saves on top of the original make four versions: 001 JOAO, 002 PEDRO, 003 PAULO, 004
    // MARIA.
    for (const char* contato : {"PEDRO", "PAULO", "MARIA"}) {
        auto f = Open(true);
        Edit(*f, f->edtFalarCom, contato, true);
        vcltest::Press(f->btnOk);
        ASSERT_TRUE(f->Saved);
    }
    auto f = Open();
    EXPECT_EQ(f->lblVersao->Caption() + " de " + f->lblTotal->Caption(), "004 de 004");
    // Fuchsia marks a field that differs between stored versions, as opposed to the red of an
    // unsaved change.
    EXPECT_EQ(f->Borda(TCampo::FalarCom), clFuchsia);
    // Leaves an unsaved change on the form, so the picture has both kinds of mark.
    Edit(*f, f->edtEmail, "ana@exemplo.com.br", true);
    vcltest::SavePng(f.get(), "rental_details_marks");
    vcltest::Press(f->btnAnterior);
    EXPECT_EQ(f->lblVersao->Caption(), "003");
    EXPECT_EQ(f->lblCriado->Caption(), InfoSR::kAlteradoPor);
    EXPECT_EQ(f->edtFalarCom->Text(), "PAULO");
    EXPECT_FALSE(f->edtFalarCom->Enabled());
    EXPECT_FALSE(f->btnOk->Enabled()); // old values never reach the item
    vcltest::SavePng(f.get(), "rental_details_earlier_version");
    vcltest::Press(f->btnPrimeiro);
    // The first version is the rental as created, so the label changes and the user comes from the
    // row's Login, not from a log entry.
    EXPECT_EQ(f->lblCriado->Caption(), InfoSR::kCriadoPor);
    EXPECT_EQ(f->edtUsuario->Text(), "CRIADOR");
    EXPECT_EQ(f->edtFalarCom->Text(), "JOAO");
    // Back on the latest version the fields and the OK button work again.
    vcltest::Press(f->btnUltimo);
    EXPECT_EQ(f->edtFalarCom->Text(), "MARIA");
    EXPECT_TRUE(f->btnOk->Enabled());
    EXPECT_TRUE(f->edtFalarCom->Enabled());
}

} // namespace

namespace {

// The data sheet as text (pdftotext) against its reviewed reference (MIRAV_UPDATE_GOLDEN=1 writes
// it again), from the screen's contents before they were saved.
TEST_F(RentalDetailsScreen, DataSheetOfTheUnsavedContents)
{
    auto f = Open();
    Edit(*f, f->edtFalarCom, "PEDRO", false);
    f->mmoObsCliente->SetText("CLIENTE DESDE 2020\nLIGAR ANTES");
    TrelDadosLocacaoF sheet;
    // The date and the user are passed in as fixed values, so the text compared with the reference
    // is the same on any day.
    sheet.Load(f->Ficha(), {{"RAZAO_SOCIAL", "CAÇAMBAS DO VALE"}},
               rtl::QDateTimeToDateTime(QDateTime(QDate(2026, 1, 12), QTime(14, 20))), "ANA");
    const QString text = ReportPdfText(*sheet.QuickRep1, 1);
    EXPECT_TRUE(text.contains("PEDRO")); // not saved yet
    // The table still has the old contact, which proves that the sheet is filled from the form.
    EXPECT_EQ(Contato(), "JOAO");
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_STAYS_GOLDEN_DIR) + "/dados-locacao.txt", text.toUtf8()));
}

} // namespace

namespace {

TEST_F(RentalDetailsScreen, ACustomerPickedByNameFillsTheScreenButNotTheNeighbourhood)
{
    AddCustomer(2, "MARIA DAS DORES");
    Exec(
        "UPDATE CLIENTES SET CLI_CLI_SN = 'S', ENDERECO_RESIDENCIAL = 'RUA B', NR_RESIDENCIAL = '5', "
        "BAIRRO_RESIDENCIAL = 'VILA', CEP_RESIDENCIAL = '02002000', CELULAR = '(11) 97777-6666' WHERE COD_CLIENTE = 2");
    Exec("UPDATE VENDAITEM SET VENDAITEM_BAIRROENTREGA = 'CENTRO'");
    auto f = Open(true);
    f->Linha.BairroEntrega = "CENTRO";
    // Open has already shown the form, so the changed row has to be loaded into the fields again.
    f->Carrega();
    f->edtNome->SetFocus();
    vcltest::ProcessEvents();
    f->edtNome->SetText(QString());
    vcltest::Type(f->edtNome, "DORES");
    ASSERT_TRUE(f->grdClientes->Visible());
    // The heading row plus one customer: 'DORES' is found inside the name, and 'CLIENTE UM' does
    // not match.
    ASSERT_EQ(f->grdClientes->RowCount(), 2);
    vcltest::PressKey(f->grdClientes, VK_RETURN);
    EXPECT_EQ(f->edtNome->Text(), "MARIA DAS DORES");
    EXPECT_EQ(f->edtEndereco->Text(), "RUA B, 5 - VILA");
    EXPECT_EQ(f->edtCep->Text(), "02002000");
    EXPECT_EQ(f->edtTelefone1->Text(), "(11) 97777-6666");
    // The delivery neighbourhood stays 'CENTRO', although the picked customer's own is 'VILA' and
    // appears in the address line.
    EXPECT_EQ(f->edtBairro->Text(), "CENTRO");
    vcltest::Press(f->btnOk);
    EXPECT_TRUE(f->Saved);
    // Saving also moves the sale from customer 1 to customer 2.
    EXPECT_EQ(Value("SELECT COD_CLIENTE FROM VENDA WHERE NOTA_FISCAL = 700").toInt(), 2);
}

} // namespace

namespace {

TEST_F(RentalDetailsScreen, ANeighbourhoodPickedFromTheListAndStoredForTheRentalsCustomer)
{
    Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME, BAIRRO_STATUS, BAIRRO_VLTAXA) VALUES (5, 'CAMBUI', "
         "'ATIVO', 10)");
    Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME, BAIRRO_STATUS, BAIRRO_VLTAXA) VALUES (6, 'CAMPO "
         "BELO', 'INATIVO', 10)");
    auto f = Open(true);
    EXPECT_EQ(f->edtBairro->ColorFlat(), clRed); // no code yet
    f->edtBairro->SetFocus();
    vcltest::ProcessEvents();
    vcltest::Type(f->edtBairro, "CAM");
    ASSERT_TRUE(f->grdBairros->Visible());
    EXPECT_EQ(f->grdBairros->RowCount(), 2); // the active one only
    vcltest::SavePng(f.get(), "rental_details_neighbourhoods");
    // Down goes from the field into the list, and Return there takes the row.
    vcltest::PressKey(f->edtBairro, VK_DOWN);
    vcltest::PressKey(f->grdBairros, VK_RETURN);
    EXPECT_EQ(f->edtBairro->Text(), "CAMBUI");
    EXPECT_EQ(f->BairroEscolhido(), 5);
    EXPECT_EQ(f->edtBairro->ColorFlat(), clLime);
    // Two separate signals: the lime fill says the neighbourhood has a code, the red border that
    // the change is unsaved.
    EXPECT_EQ(f->Borda(TCampo::Bairro), TColor(255));
    ASSERT_TRUE(f->btnAtualizarCadastro->Enabled());
    // No customer was searched: the rental's own customer takes it (mended).
    vcltest::ExpectDialog(InfoSR::kMsgBairroAtualizado);
    // This button writes the code to the customer and to the item at once. The neighbourhood's
    // name reaches the item only with OK below.
    vcltest::Press(f->btnAtualizarCadastro);
    EXPECT_EQ(Value("SELECT BAIRRO_CODIGO FROM CLIENTES WHERE COD_CLIENTE = 1").toInt(), 5);
    EXPECT_EQ(Value("SELECT BAIRRO_CODIGO FROM VENDAITEM").toInt(), 5);
    vcltest::Press(f->btnOk);
    EXPECT_EQ(Value("SELECT VENDAITEM_BAIRROENTREGA FROM VENDAITEM").toString(), "CAMBUI");
}

} // namespace
