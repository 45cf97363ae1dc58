/*
 * Drives the company screen's account dialog through its controls and checks both the screen's
 * dataset and the CONTAS_EMPRESAS table. NewAccount registers a callback, then opens the dialog,
 * and the callback fills and closes it. A saved dialog only adds a record to tbContas; the row
 * reaches the table when Salvar saves the company. Tests therefore read the table through Account
 * or Count after that step, or before it to show that nothing was written yet.
 */
#include "EmpresaFixture.h"

namespace {

class CompanyAccounts : public CompanyScreenTest {
protected:
    // Opens the dialog for a new account of company 1 and runs `action` in it.
    void NewAccount(std::function<void(TcadContasEmpresaF&)> action)
    {
        // The callback has to be registered before the click below, which opens the dialog.
        vcltest::ExpectModal<TcadContasEmpresaF>(std::move(action));
        // In a second call within the same company edit the button is already disabled, so the
        // press is skipped and the edit goes on.
        if (form->btnAlterar->Enabled()) vcltest::Press(form->btnAlterar);
        form->PageControl1->SetActivePage(form->tsContas);
        form->mnCadastrarConta->Click();
    }
    QString Account(const QString& conta, const QString& column)
    {
        // A column name can't be a bound parameter, so it is spliced into the SQL, while the
        // account number is bound. Numeric columns come back as text, hence comparisons such as
        // "1058".
        return st.Value(QString("SELECT %1 FROM CONTAS_EMPRESAS WHERE CONTA = ?").arg(column), {conta}).toString();
    }
};

} // namespace

// Keys from the table's generator: on a fresh table the first account gets 1 and a second one
// added before the save 2; both wait for the company's save.
TEST_F(CompanyAccounts, KeysAndPendingAccounts)
{
    Open();
    NewAccount([](TcadContasEmpresaF& d) {
        EXPECT_EQ(d.DBLookupPais->Text(), "BRASIL");      // a new account is in Brazil,
        EXPECT_EQ(d.DBLookupEstado->Text(), "SÃO PAULO"); // in the accountant's state and city
        EXPECT_EQ(d.DBLookupCidade->Text(), "SÃO PAULO");
        FillAccount(d, "111");
        vcltest::Press(d.btnSalvar);
    });
    vcltest::ExpectModal<TcadContasEmpresaF>([](TcadContasEmpresaF& d) {
        FillAccount(d, "222");
        vcltest::Press(d.btnSalvar);
    });
    // The company is still in edit with the accounts tab active, so a click is enough here.
    form->mnCadastrarConta->Click();
    EXPECT_EQ(form->tbContas->RecordCount(), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CONTAS_EMPRESAS"), 0);
    Salvar();
    EXPECT_EQ(Account("111", "COD_CONTAS_EMPRESA"), "1");
    EXPECT_EQ(Account("222", "COD_CONTAS_EMPRESA"), "2");
    EXPECT_EQ(Account("222", "COD_EMPRESA"), "1");
    EXPECT_EQ(Account("222", "COD_PAIS"), "1058");
    EXPECT_EQ(Account("222", "COD_IBGE"), "3550308");

    // Cancelling the company's edit drops a new account.
    NewAccount([](TcadContasEmpresaF& d) {
        FillAccount(d, "333");
        vcltest::Press(d.btnSalvar);
    });
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    vcltest::Press(form->btnCancelar);
    // The dropped account was the third; the two saved before this edit remain.
    EXPECT_EQ(form->tbContas->RecordCount(), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CONTAS_EMPRESAS"), 2);
}

TEST_F(CompanyAccounts, RequiredPlaceInOrder)
{
    Open();
    NewAccount([](TcadContasEmpresaF& d) {
        FillAccount(d);
        TDataSet* ds = d.DBEditAnchor->DataSource()->DataSet();
        // A new account starts with its place filled in, so the three columns must be emptied for
        // the checks to fire.
        for (const char* column : {"COD_PAIS", "COD_ESTADO", "COD_IBGE"}) ds->FieldByName(column)->Clear();
        const std::pair<const char*, TControl*> order[] = {
            {"COD_PAIS", d.DBLookupPais}, {"COD_ESTADO", d.DBLookupEstado}, {"COD_IBGE", d.DBLookupCidade}};
        const QVariant values[] = {1058, "35", "3509502"};
        // Each pass fills only the column just refused, so the next press stops one field later:
        // country, then 1058; state, then 35; city, then 3509502. After the loop all three are set
        // and the save gets past these checks.
        for (int i = 0; i < 3; ++i) {
            vcltest::ExpectDialog("Favor Preencher os Campos Obrigatórios!");
            vcltest::Press(d.btnSalvar);
            EXPECT_TRUE(order[i].second->Focused()) << order[i].first;
            EXPECT_EQ(ds->State(), dsInsert);
            ds->FieldByName(order[i].first)->SetValue(values[i]);
        }
        // A required column the dialog does not check stops the post with the data layer's error.
        ds->FieldByName("TITULAR")->Clear();
        vcltest::ExpectDialog("TITULAR");
        vcltest::Press(d.btnSalvar);
        EXPECT_EQ(ds->State(), dsInsert);
        // No save succeeded, so the dialog is closed by cancelling, which leaves tbContas empty.
        d.SetModalResult(mrCancel);
    });
    EXPECT_EQ(form->tbContas->RecordCount(), 0);
}

TEST_F(CompanyAccounts, BoletoPresetsAndTaxId)
{
    Open();
    NewAccount([](TcadContasEmpresaF& d) {
        FillAccount(d, "444");
        TDataSet* ds = d.DBEditAnchor->DataSource()->DataSet();
        Choose(d.DBComboBoxBoletoBanco, "BANCO DO BRASIL");
        EXPECT_EQ(ds->FieldByName("BOLETO_CARTEIRA")->AsString(), "09");
        EXPECT_EQ(ds->FieldByName("BOLETO_ESPECIE")->AsString(), "DM");
        EXPECT_EQ(ds->FieldByName("BOLETO_LOGALPAGAMENTO")->AsString(),
                  "PAGAR PREFERENCIALMENTE NAS AGÊNCIAS DO BANCO DO BRASIL");
        // Selecting first makes the typed 17 replace the preset 09 instead of joining it.
        d.DBEditCarteira->SelectAll();
        vcltest::Type(d.DBEditCarteira, "17");
        Choose(d.DBComboBoxBoletoBanco, "ITAÚ");
        // Changing the bank keeps the value typed by hand, while the untouched payment text
        // follows the new bank.
        EXPECT_EQ(ds->FieldByName("BOLETO_CARTEIRA")->AsString(), "17");
        EXPECT_EQ(ds->FieldByName("BOLETO_LOGALPAGAMENTO")->AsString(), "PAGAR PREFERENCIALMENTE NAS AGÊNCIAS DO ITAÚ");

        vcltest::Type(d.DBEditCpfCnpj, "52998224725"); // a valid CPF
        vcltest::Type(d.DBMemoObs, "não receber após o vencimento");
        EXPECT_EQ(d.DBMemoObs->Text(), QString("NÃO RECEBER APÓS O VENCIMENTO"));
        vcltest::Press(d.btnSalvar);
    });
    NewAccount([](TcadContasEmpresaF& d) {
        FillAccount(d, "555");
        // Twelve digits fit neither a CPF (11) nor a CNPJ (14).
        vcltest::Type(d.DBEditCpfCnpj, "123456789012");
        vcltest::ExpectDialog("C.N.P.J. Inválido");
        // Leaving the field triggers the message, so it is expected beforehand. It doesn't block
        // the save: the number is stored as typed, without a mask.
        d.DBEditTitular->SetFocus();
        vcltest::Press(d.btnSalvar);
    });
    Salvar();
    EXPECT_EQ(Account("444", "CPF_CNPJ"), "529.982.247-25");
    EXPECT_EQ(Account("555", "CPF_CNPJ"), "123456789012");
    EXPECT_EQ(Account("444", "OBS_BOLETO"), QString("NÃO RECEBER APÓS O VENCIMENTO"));
}

TEST_F(CompanyAccounts, Snapshot)
{
    Open();
    NewAccount([](TcadContasEmpresaF& d) {
        FillAccount(d);
        vcltest::SavePng(&d, "contas-bancarias");
        d.SetModalResult(mrCancel);
    });
}
