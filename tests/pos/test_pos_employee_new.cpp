// The commission chooser's two "Novo" buttons: the employee registry through the main window's
// registry once it is registered, the notice before.

#include "PosFixture.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadEscolheFuncionarioU.h"

namespace {

// An item held in memory for the chooser: reads and writes go to a map keyed by column name, and a
// column missing from the map reads as an invalid QVariant.
class TChooserItem : public cadEscolheFuncionario::TItem {
public:
    QVariant Value(const QString& column) const override { return values.value(column); }
    void SetValue(const QString& column, const QVariant& value) override { values[column] = value; }
    QMap<QString, QVariant> values{{"COD_PRODUTO", 1}, {"SERVICO", "CERVEJA"}, {"QTDE", 1.0}, {"VL_VENDIDO", 10.0}};
};

class PosEmployeeNew : public PosTest {};

TEST_F(PosEmployeeNew, ChooserNovoOpensTheRegistry)
{
    TChooserItem item;
    {
        // This form lives in its own block, so it is destroyed before the registry is registered
        // and the second form opens.
        TcadEscolheFuncionarioF f(nullptr, st.db->Database(), &item);
        vcltest::ShowForm(&f);
        vcltest::ExpectDialog("A tela \"Funcionários\" ainda não está disponível.");
        f.btnNovoGarcon->Click();
    }
    int opened = 0;
    PrincipalScreens::Register("TCadFuncionariosF", [&](TprincipalF&) {
        ++opened;
        // The count is also the new employee's code, so the second button's insert does not repeat
        // the first one's code.
        st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS) VALUES (?, 'NOVO', 'ATIVO')",
                {opened});
    });
    TcadEscolheFuncionarioF f(nullptr, st.db->Database(), &item);
    vcltest::ShowForm(&f);
    f.btnNovoGarcon->Click();
    f.btnNovoAcompanhante->Click();
    EXPECT_EQ(opened, 2);
}

} // namespace
