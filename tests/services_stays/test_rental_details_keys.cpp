// "Informações" from the keyboard and on bad input: Escape and Enter between the type, the size and
// the remarks, the hidden fields of goods with their greyed captions, an agreed value that does
// not read, and leaving "Bairro" with its list.

#include "RentalDetailsFixture.h"
#include "StaysFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "services/stays/cadInformacoesU.h"

#include <QApplication>

namespace {

namespace InfoKeysR = cadInformacoesRules;

class RentalDetailsKeys : public StaysTest {
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        AddCustomer(1, "CLIENTE UM");
        Exec("UPDATE CLIENTES SET CLI_CLI_SN = 'S'");
        AddSale(700, "ORÇAMENTO", QVariant(), 1);
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, QTDE, VL_UNIT, VL_BRUTO, VL_VENDIDO, "
             "VENDAITEM_TAMANHO, VENDAITEM_VLANTERIOR, VENDAITEM_TIPO_RETIRADA, VENDAITEM_DIASLOCACAO) VALUES (700, "
             "1, 1, 200, 200, 200, 'M', 200, 'ENT', 10)");
        Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME, BAIRRO_STATUS) VALUES (5, 'CAMBUI', 'ATIVO')");
        Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME, BAIRRO_STATUS) VALUES (6, 'CAMPINAS', 'ATIVO')");
    }
    void TearDown() override { vcltest::Verify(); }
    // A supervisor's screen: OK never asks for the password.
    std::unique_ptr<TcadInformacoesF> Open(const QString& tamanho = "M")
    {
        auto f = std::make_unique<TcadInformacoesF>(nullptr, &db());
        f->Linha = rentaldetails::BrowserRow(tamanho);
        f->Usuario = 7;
        f->Supervisor = true;
        f->DescontoMaximo = 10;
        vcltest::ShowForm(f.get());
        return f;
    }
    static void Focus(QWidget* w)
    {
        w->setFocus();
        vcltest::ProcessEvents();
    }
    static QWidget* Focused() { return QApplication::focusWidget(); }
    // Typed into a field with a search list under it, and Down pressed in the field.
    static void DownFromTyped(TFlatEdit* field, const char* text, TStringGrid* list)
    {
        Focus(field);
        vcltest::Type(field, text);
        ASSERT_TRUE(list->Visible());
        vcltest::PressKey(field, VK_DOWN);
    }
};

} // namespace

TEST_F(RentalDetailsKeys, EscapeAndEnterMoveBetweenTheTypeTheSizeAndTheRemarks)
{
    auto f = Open();
    const struct {
        const char* Name;
        QWidget* From;
        Word Key;
        QWidget* To;
    } cases[] = {
        {"Escape in Tipo", f->cbxTipo, VK_ESCAPE, f->mmoObsCliente},
        {"Enter in Tipo", f->cbxTipo, VK_RETURN, f->cbxTamanho},
        {"Escape in the size", f->cbxTamanho, VK_ESCAPE, f->cbxTipo},
        {"Enter in the size", f->cbxTamanho, VK_RETURN, f->edtVlCombinado},
        {"Escape in the customer remarks", f->mmoObsCliente, VK_ESCAPE, f->edtObsLocacao},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Focus(c.From);
        vcltest::PressKey(c.From, c.Key);
        vcltest::ProcessEvents();
        EXPECT_EQ(Focused(), c.To);
        EXPECT_TRUE(f->isVisible());
    }
    // Escape in the neighbourhood list goes to "CEP".
    DownFromTyped(f->edtBairro, "CAM", f->grdBairros);
    ASSERT_EQ(Focused(), f->grdBairros);
    vcltest::PressKey(f->grdBairros, VK_ESCAPE);
    vcltest::ProcessEvents();
    EXPECT_EQ(Focused(), f->edtCep);
    EXPECT_FALSE(f->grdBairros->Visible());
    // Nothing was picked: the list's exit leaves "Bairro" empty.
    EXPECT_EQ(f->edtBairro->Text(), "");
    EXPECT_EQ(f->BairroEscolhido(), -1);
    // Down on the list's current name stays in the field.
    DownFromTyped(f->edtBairro, "CAMBUI", f->grdBairros);
    EXPECT_NE(Focused(), f->grdBairros);

    // Down from the name into the customer search, Escape back.
    DownFromTyped(f->edtNome, "CLI", f->grdClientes);
    EXPECT_EQ(Focused(), f->grdClientes);
    vcltest::PressKey(f->grdClientes, VK_ESCAPE);
    EXPECT_EQ(Focused(), f->edtNome);
}

TEST_F(RentalDetailsKeys, GoodsHideTheContainerFieldsAndGreyTheirCaptions)
{
    for (const QString& tamanho : {QString("M"), QString()}) {
        SCOPED_TRACE(tamanho.toStdString());
        auto f = Open(tamanho);
        const bool container = !tamanho.isEmpty();
        for (QWidget* w : std::initializer_list<QWidget*>{f->cbxTamanho, f->edtDias, f->edtDiasExtra, f->edtCacamba,
                                                          f->edtFormaPgto, f->edtDiasPgto, f->edtCombinado})
            EXPECT_EQ(w->isVisible(), container) << w->objectName().toStdString();
        ASSERT_EQ(f->lblContainer.size(), 7u);
        for (TLabel* l : f->lblContainer) {
            EXPECT_TRUE(l->Visible()) << l->Caption().toStdString();
            EXPECT_EQ(l->Enabled(), container) << l->Caption().toStdString();
        }
        EXPECT_TRUE(f->edtObsLocacao->isVisible());
    }
    // The lengths the fields take.
    auto f = Open();
    EXPECT_EQ(f->edtEmail->MaxLength(), 60);
    for (TFlatEdit* e : {f->edtEndereco, f->edtBairro, f->edtObsLocacao})
        EXPECT_EQ(e->MaxLength(), 150) << e->objectName().toStdString();
}

TEST_F(RentalDetailsKeys, AnAgreedValueThatDoesNotReadIsReportedKeptAndRefusedByOk)
{
    for (const QString& typed : {QString("abc"), QString()}) {
        SCOPED_TRACE(typed.toStdString());
        auto f = Open();
        const QString message = QString("'%1' não é um valor numérico válido").arg(typed);
        Focus(f->edtVlCombinado);
        f->edtVlCombinado->SetText(typed);
        vcltest::ExpectDialog(message);
        Focus(f->btnOk);
        vcltest::Verify();
        EXPECT_EQ(f->edtVlCombinado->Text(), typed);
        EXPECT_EQ(f->Borda(InfoKeysR::TCampo::VlCombinado), TColor(255));
        // OK says the same and writes nothing; the screen stays open.
        vcltest::ExpectDialog(message);
        vcltest::Press(f->btnOk);
        vcltest::Verify();
        EXPECT_FALSE(f->Saved);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(Value("SELECT VENDAITEM_VLANTERIOR FROM VENDAITEM").toDouble(), 200.0);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_LOGLOC").toInt(), 0);
    }
}

TEST_F(RentalDetailsKeys, LeavingBairroIntoTheListOrElsewhere)
{
    const struct {
        const char* Name;
        const char* Typed; // in "Bairro" when it is entered
        bool IntoList;
        const char* Text;
        int Code;
        TColor Background;
    } cases[] = {
        {"into a list that found nothing", "XYZ", true, "", -1, clRed},
        {"into the list on its current name", "CAMBUI", true, "CAMBUI", 5, clLime},
        {"elsewhere on a listed name", "CAMPINAS", false, "CAMPINAS", 6, clLime},
        {"elsewhere on no listed name", "CAMP", false, "CAMP", -1, clRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto f = Open();
        // The text stands when the field is entered: the list shows what it finds, even nothing.
        f->edtBairro->SetText(c.Typed);
        Focus(f->edtBairro);
        ASSERT_TRUE(f->grdBairros->Visible());
        Focus(c.IntoList ? static_cast<QWidget*>(f->grdBairros) : static_cast<QWidget*>(f->edtFalarCom));
        EXPECT_EQ(f->edtBairro->Text(), c.Text);
        EXPECT_EQ(f->BairroEscolhido(), c.Code);
        EXPECT_EQ(f->edtBairro->ColorFlat(), c.Background);
        EXPECT_EQ(f->btnAtualizarCadastro->Enabled(), c.Code > 0);
        EXPECT_FALSE(f->grdBairros->Visible());
        // A name picked, or a list that found nothing, takes the focus on to "CEP".
        if (c.IntoList || c.Code > 0) { EXPECT_EQ(Focused(), f->edtCep); }
    }
}
