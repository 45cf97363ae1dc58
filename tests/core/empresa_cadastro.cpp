#include "EmpresaFixture.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/Funcoes/IniFiscal.h"
#include "platform/rvd/RvdSecret.h"
#include "platform/vcl/DBGrids.h"

#include <QDir>
#include <QFile>

namespace {

class CompanyScreen : public CompanyScreenTest {};

} // namespace

// "Destinatário:" keeps the stored customer when untouched, empties it when emptied and takes a
// customer picked through the lookup.
TEST_F(CompanyScreen, SolidarityCustomer)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (5, 'CLIENTE CINCO')");
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (7, 'CLIENTE SETE')");
    st.Exec("UPDATE EMPRESA SET COD_CLIENTESOLIDARIO = 5 WHERE COD_EMPRESA = 1");
    QStringList searched;
    CompanyLookups::CustomerLookup() = [&](const QString& typed) {
        searched << typed;
        return CompanyLookups::TCustomerChoice{7, "CLIENTE SETE"};
    };
    Open();
    EXPECT_EQ(form->EditDestinatario->Text(), "CLIENTE CINCO");
    EXPECT_FALSE(form->EditDestinatario->isEnabled());

    Alterar();
    Salvar();
    EXPECT_EQ(Company("COD_CLIENTESOLIDARIO").toInt(), 5);

    Alterar();
    form->EditDestinatario->SetText("");
    EXPECT_EQ(form->ChosenSolidarityCustomer, -1);
    Salvar();
    EXPECT_TRUE(Company("COD_CLIENTESOLIDARIO").isNull());

    Alterar();
    vcltest::Type(form->EditDestinatario, "S");
    EXPECT_EQ(searched, QStringList{"S"});
    EXPECT_EQ(form->EditDestinatario->Text(), "CLIENTE SETE");
    EXPECT_EQ(form->ChosenSolidarityCustomer, 7);
    Salvar();
    EXPECT_EQ(Company("COD_CLIENTESOLIDARIO").toInt(), 7);
}

TEST_F(CompanyScreen, LineOfBusinessEnabling)
{
    st.Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = 'HOTEL', EMPRESA_HR_VENC_DIARIA = '12:00', "
            "EMPRESA_LIMITE_DIARIA = '14:00' WHERE COD_EMPRESA = 1");
    Open();
    EXPECT_FALSE(form->DBEditHrVencDiaria->isEnabled()); // browse: everything disabled
    Alterar();
    EXPECT_TRUE(form->DBEditHrVencDiaria->isEnabled());
    EXPECT_FALSE(form->GroupBoxCacambas->isEnabled());
    EXPECT_FALSE(form->FieldControl("EMPRESA_DIARIAEXTRA")->Enabled());
    EXPECT_FALSE(form->DBEditVagas->isEnabled());
    EXPECT_EQ(form->tbEmpresa->FieldByName("EMPRESA_HR_VENC_DIARIA")->AsString(), "12:00");

    form->DBRadioGroupRamo->SetItemIndex(8); // "Mercado"
    EXPECT_EQ(form->DBRadioGroupRamo->Value(), "MERCADO");
    EXPECT_FALSE(form->DBEditHrVencDiaria->isEnabled());
    EXPECT_FALSE(form->DBEditLimiteDiaria->isEnabled());
    EXPECT_TRUE(form->tbEmpresa->FieldByName("EMPRESA_HR_VENC_DIARIA")->IsNull());
    EXPECT_TRUE(form->tbEmpresa->FieldByName("EMPRESA_LIMITE_DIARIA")->IsNull());

    form->DBRadioGroupRamo->SetItemIndex(17); // "Estacionamento": all three
    EXPECT_TRUE(form->DBEditHrVencDiaria->isEnabled());
    EXPECT_TRUE(form->GroupBoxCacambas->isEnabled());
    EXPECT_TRUE(form->DBEditVagas->isEnabled());
    form->DBRadioGroupRamo->SetItemIndex(13); // "Caçambas"
    EXPECT_FALSE(form->DBEditHrVencDiaria->isEnabled());
    EXPECT_TRUE(form->DBEditVagas->isEnabled());
    Salvar();
    EXPECT_EQ(Company("EMPRESA_RAMOATIVIDADE").toString(), "CAÇAMBAS");
}

// Typed CFOP codes are checked against CFOP when the field is left; a code of another length
// opens the lookup with the field's text.
TEST_F(CompanyScreen, TypedCfopCodes)
{
    st.Exec("INSERT INTO CFOP (COD_CFOP) VALUES ('5.102')");
    st.Exec("INSERT INTO CFOP (COD_CFOP) VALUES ('6.108')");
    QStringList lookups;
    CompanyLookups::CfopLookup() = [&](const QString& search, TDataSet&, const QString& column) {
        lookups << search.trimmed() + "->" + column;
    };
    Open();
    Alterar();
    auto* venda = static_cast<TDBEdit*>(form->FieldControl("COD_CFOP"));
    auto* fora = static_cast<TDBEdit*>(form->FieldControl("COD_CFOP_VENDA_FORA"));
    struct Case {
        TDBEdit* edit;
        const char* typed;
        const char* stored;
    } cases[] = {{venda, "5999", ""}, {fora, "6108", "6.108"}, {venda, "5102", "5.102"}};
    for (const Case& c : cases) {
        c.edit->SelectAll();
        vcltest::Type(c.edit, c.typed);
        form->DBEditRazao->SetFocus();
        EXPECT_EQ(c.edit->Field()->AsString(), c.stored) << c.typed;
    }
    EXPECT_TRUE(lookups.isEmpty());
    venda->SelectAll();
    vcltest::Type(venda, "510");
    form->DBEditRazao->SetFocus();
    EXPECT_EQ(lookups, QStringList{"5.10->COD_CFOP"});
    vcltest::Type(static_cast<TDBEdit*>(form->FieldControl("CST_VENDA")), " ");
    EXPECT_EQ(lookups.size(), 2);
    EXPECT_EQ(lookups.last(), "102->"); // for reference: it writes nothing back
    Salvar();
    EXPECT_EQ(Company("COD_CFOP_VENDA_FORA").toString(), "6.108");
}

TEST_F(CompanyScreen, AccountOnlyMode)
{
    vcltest::ExpectModal<TcadContasEmpresaF>([](TcadContasEmpresaF& d) {
        FillAccount(d);
        vcltest::Press(d.btnSalvar);
    });
    Open(true);
    // No confirmation: the account is saved with the company, and the screen closes shortly after.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CONTAS_EMPRESAS WHERE COD_EMPRESA = 1 AND CONTA = '12345'"), 1);
    EXPECT_EQ(form->tbEmpresa->State(), dsBrowse);
    ASSERT_TRUE(form->TimerFechar->Enabled());
    vcltest::FireTimer(form->TimerFechar);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(CompanyScreen, DeleteCompany)
{
    st.Exec("INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, FANTASIA) VALUES (2, 'FILIAL', 'FILIAL')");
    st.Exec("INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, FANTASIA) VALUES (3, 'COM NOTAS', 'COM NOTAS')");
    for (int i = 1; i <= 3; ++i)
        st.Exec(
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, COD_PAIS, "
            "COD_ESTADO, COD_IBGE, TITULAR) VALUES (?, 2, 1, 'CONTA CORRENTE', '1', ?, 1058, '35', '3550308', 'X')",
            {i, QString::number(i)});
    st.Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, COD_EMPRESA) VALUES (1, 10, 3)");
    Open();
    auto at = [&](int code) { ASSERT_TRUE(form->tbEmpresa->Locate("COD_EMPRESA", code)); };

    at(2);
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrNo);
    vcltest::Press(form->btnExcluir);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM EMPRESA WHERE COD_EMPRESA = 2"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CONTAS_EMPRESAS WHERE COD_EMPRESA = 2"), 3);

    at(3);
    vcltest::ExpectDialog("Empresa possui movimentação e não pode ser excluída!");
    vcltest::Press(form->btnExcluir);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM EMPRESA WHERE COD_EMPRESA = 3"), 1);

    at(2);
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::Press(form->btnExcluir);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM EMPRESA WHERE COD_EMPRESA = 2"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CONTAS_EMPRESAS WHERE COD_EMPRESA = 2"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM EMPRESA"), 2);
}

TEST_F(CompanyScreen, CtrlTabWrapsAroundTheTabs)
{
    Open();
    form->PageControl1->SetActivePage(form->tsImagens);
    vcltest::PressKey(form->DBEditRazao, VK_TAB, {ssCtrl});
    EXPECT_EQ(form->PageControl1->ActivePage(), form->tsDados);
    vcltest::PressKey(nullptr, VK_TAB, {ssCtrl, ssShift});
    EXPECT_EQ(form->PageControl1->ActivePage(), form->tsImagens);
    vcltest::PressKey(nullptr, VK_TAB, {ssCtrl, ssShift});
    EXPECT_EQ(form->PageControl1->ActivePage(), form->tsPontos);
}

// The row and its settings file are saved together: a file that cannot be written leaves both
// as they were, and the row stays in edit.
TEST_F(CompanyScreen, FailingSettingsFileLeavesRowAndFile)
{
    FuncoesU::TIniFiscal before;
    before.EmailHost = "smtp.loja";
    before.UF = "MG";
    FuncoesU::GravaIniFiscal(st.work, 1, before);
    const QString path = st.work + "/nfe.ini";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();

    Open();
    EXPECT_EQ(form->EditSmtp->Text(), "smtp.loja");
    EXPECT_EQ(form->RadioGroupAmbiente->ItemIndex(), 0);
    Alterar();
    form->DBEditRazao->SelectAll();
    vcltest::Type(form->DBEditRazao, "NOVA RAZAO");
    form->EditSmtp->SetText("smtp.outro");
    // The file's place is taken by a folder: it cannot be replaced.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    vcltest::ExpectDialog("Não foi possível gravar o arquivo");
    vcltest::Press(form->btnSalvar);
    EXPECT_EQ(Company("RAZAO_SOCIAL").toString(), "EMPRESA");
    EXPECT_EQ(form->tbEmpresa->State(), dsEdit);
    EXPECT_TRUE(QFileInfo(path).isDir());

    // With the file back, the same save goes through, file and row together.
    ASSERT_TRUE(QDir().rmdir(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    Salvar();
    EXPECT_EQ(Company("RAZAO_SOCIAL").toString(), "NOVA RAZAO");
    const FuncoesU::TIniFiscal after = FuncoesU::ReadIniFiscal(path);
    EXPECT_EQ(after.EmailHost, "smtp.outro");
    EXPECT_EQ(after.Ambiente, 0);
    EXPECT_TRUE(QDir(st.work).entryList({".gravando-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

// The certificate box: the "..." chooses the A1 file, its password is typed masked; the save puts
// them into the store and keeps the serial it gives. A password the file refuses keeps the
// company in edition, the reason shown, and the typed password nowhere.
TEST_F(CompanyScreen, CertificateFileAndPasswordTypedInTheProgram)
{
    QStringList installed;
    CompanyLookups::CertificateInstaller() = [&](const QString& file, const QString& password) {
        installed << file;
        if (password != "segredo-1") throw rtl::Exception("PFXDataToCertContextWinApi: Senha informada está errada");
        return QStringLiteral("5A1B2C");
    };
    Open();
    EXPECT_FALSE(form->EditSenhaCertificado->isHidden());
    EXPECT_FALSE(form->btnCaminhoCertificado->isHidden());
    EXPECT_FALSE(form->btnCaminhoCertificado->isEnabled());
    Alterar();
    ASSERT_TRUE(form->btnCaminhoCertificado->isEnabled());
    form->PageControl1->SetActivePage(form->tsNFe);
    vcltest::ExpectOpenFile("Certificado", "/tmp/empresa.pfx");
    vcltest::Press(form->btnCaminhoCertificado);
    EXPECT_EQ(form->EditCaminhoCertificado->Text(), "/tmp/empresa.pfx");
    EXPECT_EQ(form->EditSenhaCertificado->PasswordChar(), QChar('*'));
    vcltest::Type(form->EditSenhaCertificado, "errada");
    vcltest::ExpectDialog("Certificado não instalado: PFXDataToCertContextWinApi: Senha informada está errada");
    vcltest::Press(form->btnSalvar);
    EXPECT_EQ(form->tbEmpresa->State(), dsEdit);
    EXPECT_EQ(form->EditSenhaCertificado->Text(), "");
    EXPECT_FALSE(QFile::exists(st.work + "/nfe.ini") &&
                 FuncoesU::ReadIniFiscal(st.work + "/nfe.ini").CertificadoNumSerie == "5A1B2C");

    vcltest::Type(form->EditSenhaCertificado, "segredo-1");
    Salvar();
    EXPECT_EQ(installed, QStringList({"/tmp/empresa.pfx", "/tmp/empresa.pfx"}));
    EXPECT_EQ(form->EditNumSerie->Text(), "5A1B2C");
    EXPECT_EQ(form->EditSenhaCertificado->Text(), "");
    QFile ini(st.work + "/nfe.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    EXPECT_TRUE(text.contains("NumSerie=5A1B2C"));
    EXPECT_FALSE(text.contains("segredo-1"));

    // Saved again without a new choice: nothing installed again, the serial kept.
    Alterar();
    Salvar();
    EXPECT_EQ(installed.size(), 2);
    EXPECT_EQ(FuncoesU::ReadIniFiscal(st.work + "/nfe.ini").CertificadoNumSerie, "5A1B2C");
}

// The NFS-e page's "...": the store's picker gets the certificate password typed beside it (for a
// file of the folder without its own) and the serial it picks fills the certificate; the password
// is kept encrypted, the environment as chosen.
TEST_F(CompanyScreen, NfseCertificatePickedWithItsPassword)
{
    QStringList passwords;
    CompanyLookups::CertificatePicker() = [&](const QString& password) {
        passwords << password;
        return QStringLiteral("9A3F000002");
    };
    Open();
    Alterar();
    form->PageControl1->SetActivePage(form->tsNFSe);
    vcltest::Type(static_cast<TDBEdit*>(form->FieldControl("NFSE_CERTIFICADO_SENHA")), "senha-do-pfx");
    ASSERT_TRUE(form->btnCertificadoNfse->isEnabled());
    vcltest::Press(form->btnCertificadoNfse);
    EXPECT_EQ(passwords, QStringList{"senha-do-pfx"});
    EXPECT_EQ(static_cast<TDBEdit*>(form->FieldControl("NFSE_CERTIFICADO"))->Text(), "9A3F000002");
    vcltest::Type(static_cast<TDBComboBox*>(form->FieldControl("NFSE_AMBIENTE")), "P");
    Salvar();
    EXPECT_EQ(Company("NFSE_CERTIFICADO").toString(), "9A3F000002");
    EXPECT_EQ(Company("NFSE_AMBIENTE").toString(), "PRODUÇÃO");
    const QString stored = Company("NFSE_CERTIFICADO_SENHA").toString();
    EXPECT_TRUE(rvd::IsEncryptedSecret(stored));
    EXPECT_EQ(rvd::DecryptSecret(stored), "senha-do-pfx");

    // A certificate the store cannot open says why and picks nothing.
    CompanyLookups::CertificatePicker() = [](const QString&) -> QString {
        throw rtl::Exception("PFXDataToCertContextWinApi: Senha informada está errada");
    };
    Alterar();
    form->PageControl1->SetActivePage(form->tsNFSe);
    vcltest::ExpectDialog("Certificado não carregado: PFXDataToCertContextWinApi: Senha informada está errada");
    vcltest::Press(form->btnCertificadoNfse);
    EXPECT_EQ(static_cast<TDBEdit*>(form->FieldControl("NFSE_CERTIFICADO"))->Text(), "9A3F000002");
}

TEST_F(CompanyScreen, NewCompanyAndSecretColumns)
{
    st.Exec("UPDATE EMPRESA SET NFSE_SENHA = 'antiga-em-claro' WHERE COD_EMPRESA = 1");
    Open();
    auto* senha = static_cast<TDBEdit*>(form->FieldControl("NFSE_SENHA"));
    EXPECT_EQ(senha->Text(), "antiga-em-claro");
    EXPECT_EQ(senha->PasswordChar(), QChar('*'));
    Alterar();
    Salvar();
    // A value kept in clear from before is encrypted at the save, and reads back as it was.
    const QString stored = Company("NFSE_SENHA").toString();
    EXPECT_TRUE(rvd::IsEncryptedSecret(stored));
    EXPECT_EQ(rvd::DecryptSecret(stored), "antiga-em-claro");

    vcltest::Press(form->btnCadastrar);
    EXPECT_EQ(form->tbEmpresa->FieldByName("COD_EMPRESA")->AsInteger(), 2);
    EXPECT_EQ(form->tbEmpresa->FieldByName("COD_CFOP")->AsString(), "5.102");
    EXPECT_EQ(form->RadioGroupAmbiente->ItemIndex(), 0); // "Produção" for a new file
    vcltest::Type(form->DBEditRazao, "FILIAL");
    form->PageControl1->SetActivePage(form->tsWeb);
    vcltest::Type(static_cast<TDBEdit*>(form->FieldControl("EMPRESA_WEB_FTP_PASSWORD")), "ftp-segredo");
    Salvar("Registro Salvo com Sucesso!");
    EXPECT_EQ(Company("USUARIO_CADASTROU", 2).toString(), "ADM");
    EXPECT_EQ(rvd::DecryptSecret(Company("EMPRESA_WEB_FTP_PASSWORD", 2).toString()), "ftp-segredo");
    EXPECT_EQ(FuncoesU::ReadIniFiscal(st.work + "/nfe2.ini").Ambiente, 0);
    EXPECT_TRUE(QFile::exists(st.work + "/nfe2.ini"));

    // Cancelling drops the new row.
    vcltest::Press(form->btnCadastrar);
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    vcltest::Press(form->btnCancelar);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM EMPRESA"), 2);
}

// Setting the tax regime keeps the company's state, whatever state the settings file names or
// when there is no file yet.
TEST_F(CompanyScreen, SavingKeepsTheState)
{
    st.Exec("UPDATE EMPRESA SET ESTADO = 'MG', CRT = NULL WHERE COD_EMPRESA = 1");
    for (const char* fileUf : {"", "SP", "-"}) {
        SCOPED_TRACE(fileUf);
        if (QString(fileUf) == "-") {
            // A fresh installation: no states nor municipalities to look the accountant's up in.
            st.Exec("DELETE FROM MUNICIPIOS");
            st.Exec("DELETE FROM ESTADOS");
        }
        QFile::remove(st.work + "/nfe.ini");
        if (*fileUf && QString(fileUf) != "-") {
            FuncoesU::TIniFiscal s;
            s.UF = fileUf;
            FuncoesU::GravaIniFiscal(st.work, 1, s);
        }
        Open();
        Alterar();
        Choose(static_cast<QComboBox*>(form->FieldControl("CRT")->Widget()), "1 - SIMPLES NACIONAL");
        Salvar();
        EXPECT_EQ(Company("ESTADO").toString(), "MG");
        EXPECT_EQ(Company("EMPRESA_CONT_COD_ESTADO").toString(), "35");
        EXPECT_EQ(Company("EMPRESA_CONT_COD_IBGE").toString(), "3550308");
        EXPECT_EQ(Company("CRT").toString(), "1 - SIMPLES NACIONAL");
        EXPECT_EQ(static_cast<QComboBox*>(form->FieldControl("ESTADO")->Widget())->currentText(), "MG");
        form.reset();
    }
}

// F4 with an invalid C.N.P.J. is refused as a customer's C.P.F. is: the message, the field
// focused, the row in the database as it was and the screen still in edition; a valid one saves.
TEST_F(CompanyScreen, AnInvalidCnpjIsRefusedOnF4)
{
    Open();
    Alterar();
    form->DBEditCnpj->SetText("");
    vcltest::Type(form->DBEditCnpj, "11222333000180");
    vcltest::ExpectDialog("C.N.P.J. Inválido");
    vcltest::PressKey(form.get(), VK_F4);
    vcltest::Verify();
    EXPECT_TRUE(form->DBEditCnpj->Focused());
    EXPECT_TRUE(form->btnSalvar->Enabled()) << "ainda em edição";
    EXPECT_EQ(Company("CNPJ").toString(), "11222333000181");
    form->DBEditCnpj->SetText("");
    vcltest::PressKey(form->DBEditCnpj, VK_HOME);
    vcltest::Type(form->DBEditCnpj, "11222333000181");
    vcltest::ExpectDialog("Registro Alterado com Sucesso!");
    vcltest::PressKey(form.get(), VK_F4);
    vcltest::Verify();
    EXPECT_EQ(FuncoesU::OnlyDigits(Company("CNPJ").toString()), "11222333000181");
}

// "Cidade" takes a municipality of the company's state from the list, as a customer's does: its
// name and its code, the one the fiscal documents carry (they carried São Paulo's code beside the
// name CAMPINAS typed as text).
TEST_F(CompanyScreen, TheCityIsChosenFromTheStatesMunicipalities)
{
    st.Exec("UPDATE EMPRESA SET ESTADO = 'SP', CIDADE = 'SAO PAULO' WHERE COD_EMPRESA = 1");
    Open();
    EXPECT_EQ(form->DBLookupCidade->Text(), "SÃO PAULO");
    Alterar();
    Choose(form->DBLookupCidade, "CAMPINAS");
    Salvar();
    EXPECT_EQ(Company("CIDADE").toString(), "CAMPINAS");
    EXPECT_EQ(Company("EMPRESA_CONT_COD_IBGE").toString(), "3509502");
    EXPECT_EQ(Company("EMPRESA_CONT_COD_ESTADO").toString(), "35");
}

TEST_F(CompanyScreen, Snapshots)
{
    Open();
    vcltest::SavePng(form.get(), "empresa-dados-cadastrais");
    form->PageControl1->SetActivePage(form->tsPreferencias);
    vcltest::SavePng(form.get(), "empresa-preferencias");
}

namespace {

// The club's two profiles are ticks of the preferences, off until ticked, saved as 'S' and 'N'.
TEST_F(CompanyScreen, ClubProfilesAreTicksOfThePreferences)
{
    Open();
    form->PageControl1->SetActivePage(form->tsPreferencias);
    auto* a = dynamic_cast<TDBCheckBox*>(form->FieldControl("EMPRESA_CLUBPROFILEA"));
    auto* b = dynamic_cast<TDBCheckBox*>(form->FieldControl("EMPRESA_CLUBPROFILEB"));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Caption(), "Clube: perfil A");
    EXPECT_EQ(b->Caption(), "Clube: perfil B");
    EXPECT_FALSE(a->Checked() || b->Checked());
    Alterar();
    vcltest::Press(b);
    Salvar();
    EXPECT_EQ(Company("EMPRESA_CLUBPROFILEB").toString(), "S");
    EXPECT_NE(Company("EMPRESA_CLUBPROFILEA").toString(), "S");
}

} // namespace

// The company screen fits a 768-pixel screen with its title bar, and every page shows its controls
// whole (the window was taller than the screen and its last fields fell off it).
TEST_F(CompanyScreen, FitsA768PixelScreen)
{
    TCadEmpresaF* f = Open();
    EXPECT_LE(f->height() + 32, 768);
    const QRect pages(f->PageControl1->Widget()->geometry());
    EXPECT_TRUE(f->rect().contains(pages));
    QStringList outside;
    for (int i = 0; i < f->PageControl1->PageCount(); ++i) {
        f->PageControl1->SetActivePageIndex(i);
        vcltest::ProcessEvents();
        const QWidget* sheet = f->PageControl1->Pages(i)->Widget();
        for (const QWidget* w : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(sheet) && w->geometry().bottom() >= sheet->height())
                outside << QStringLiteral("%1 %2 (fundo %3 de %4)")
                               .arg(f->PageControl1->Pages(i)->Caption(),
                                    w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName())
                               .arg(w->geometry().bottom())
                               .arg(sheet->height());
    }
    EXPECT_TRUE(outside.isEmpty()) << outside.join(", ").toStdString();
}
