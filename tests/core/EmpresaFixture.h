#pragma once
// The company settings screen on a station of the core tests: the seed company 1 with an
// accountant's state and city, a bank, a country and the lookups the screen opens.

#include "CoreFixture.h"
#include "core/cadContasEmpresaU.h"
#include "core/cadEmpresaU.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <QComboBox>

class CompanyScreenTest : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF, COD_PAIS) VALUES ('35', 'SÃO PAULO', 'SP', 1058)");
        st.Exec(
            "INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF, COD_PAIS) VALUES ('31', 'MINAS GERAIS', 'MG', 1058)");
        st.Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO, COD_PAIS) VALUES ('3550308', '35', 'SÃO "
                "PAULO', 1058)");
        st.Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO, COD_PAIS) VALUES ('3509502', '35', "
                "'CAMPINAS', 1058)");
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL')");
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (341, 'ITAU')");
        st.Exec("UPDATE EMPRESA SET CNPJ = '11222333000181', EMPRESA_CONT_COD_ESTADO = '35', "
                "EMPRESA_CONT_COD_IBGE = '3550308' WHERE COD_EMPRESA = 1");
        st.Open();
        dadosF->UserLogin = "ADM";
        dadosF->CompanyCode = 1;
        dadosF->PositionEmpresa();
    }
    void TearDown() override
    {
        form.reset();
        CompanyLookups::Reset();
        vcltest::TScreenTest::TearDown();
    }
    TCadEmpresaF* Open(bool accountOnly = false)
    {
        form = std::make_unique<TCadEmpresaF>();
        form->AccountOnlyMode = accountOnly;
        vcltest::ShowForm(form.get());
        return form.get();
    }
    QVariant Company(const QString& column, int code = 1)
    {
        return st.Value(QString("SELECT %1 FROM EMPRESA WHERE COD_EMPRESA = ?").arg(column), {code});
    }
    int Count(const QString& sql, const QVariantList& params = {}) { return st.Value(sql, params).toInt(); }
    void Alterar() { vcltest::Press(form->btnAlterar); }
    void Salvar(const char* expected = "Registro Alterado com Sucesso!")
    {
        vcltest::ExpectDialog(expected);
        vcltest::Press(form->btnSalvar);
    }
    // Chooses an item of a list as a click on it does.
    static void Choose(QComboBox* combo, const QString& text)
    {
        const int i = combo->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        combo->setFocus(); // as the click does: the field being typed is left first
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
    // Fills the account dialog's required fields and saves it.
    static void FillAccount(TcadContasEmpresaF& d, const QString& conta = "12345")
    {
        Choose(d.DBComboBoxTipo, "CONTA CORRENTE");
        vcltest::Type(d.DBEditAgencia, "0001");
        vcltest::Type(d.DBEditConta, conta);
        Choose(d.DBLookupBanco, "BANCO DO BRASIL");
        vcltest::Type(d.DBEditTitular, "EMPRESA LTDA");
    }

    TStation st;
    std::unique_ptr<TCadEmpresaF> form;
};
