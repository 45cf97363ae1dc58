// "Informações" from the keyboard and on bad input: Escape and Enter between the type, the size and
// the remarks, the hidden fields of goods with their greyed captions, an agreed value that does
// not read, and leaving "Bairro" with its list.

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
        InfoKeysR::TLinhaNavegador& l = f->Linha;
        l.Referencia = 700;
        l.Item = 1;
        l.Cliente = 1;
        l.NomeRazao = "CLIENTE UM";
        l.Servico = "CAÇAMBA 12";
        l.ProdTamanho = tamanho;
        l.Qtde = 1;
        l.BoOrcamento = "S";
        l.DiasLocacao = "10";
        l.VlVendido = rtl::Currency(200);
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
};

} // namespace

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
