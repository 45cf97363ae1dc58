#pragma once
// A company bank account of some bank on the receivables console, and the road of one boleto on
// it: "Gerar Bo&leto" writes the boleto and its PDF, the "Remessa Boleto" page writes the bank's
// remittance file and reads a return file chosen in its open dialog.

#include "FinanceStation.h"
#include "core/principalU.h"
#include "finance/receivables/DebitoGrava.h"
#include "finance/receivables/cadBoletoU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "finance/receivables/cadRemessaBoletoU.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/PdfPages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace boletoconta {

// The line with text written from its column `col` (1-based) on.
inline QString Put(QString line, int col, const QString& text)
{
    line.replace(col - 1, text.size(), text);
    return line;
}

class TBoletoConta : public vcltest::TScreenTest {
protected:
    TFinanceStation st;
    std::unique_ptr<TcadConsultaReceberF> console;
    QStringList abertos; // the remittance folders the page opened
    QTemporaryDir pasta;

    // The bank's row and the account 1 of company 1 (`conta`: an INSERT INTO CONTAS_EMPRESAS),
    // customer 1 and its instalment 1 of 100,00 due on 2030-04-10, invoice 55.
    void Prepare(const char* banco, const char* conta)
    {
        ASSERT_TRUE(pasta.isValid());
        dadosF = st.dados.get();
        cadBoletoU::RegisterScreen();
        cadRemessaBoletoU::RegisterScreen();
        st.Exec(banco);
        st.Exec(conta);
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, ENDERECO_RESIDENCIAL, CEP_RESIDENCIAL, "
                "CLI_STATUS) "
                "VALUES (1, 'MARIA', '52998224725', 'RUA A', '86020123', 'ATIVO')");
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, "
                "DT_VENCIMENTO, NF) "
                "VALUES (1, 1, 1, 100, 100, 'N', '2030-04-10', '55')");
    }
    void TearDown() override
    {
        console.reset();
        PrincipalScreens::Reset();
        vcltest::TScreenTest::TearDown();
    }

    // The console open on the instalment; "Gerar Bo&leto" without printing or e-mail. Returns
    // the bar codes zbarimg reads from the boleto's PDF.
    QStringList GerarBoleto()
    {
        console = std::make_unique<TcadConsultaReceberF>(nullptr);
        console->FiltrarAoAbrir = true;
        console->SemRecebidas = true;
        vcltest::ShowForm(console.get());
        cadRemessaBoletoU::PaginaDe(*console)->Abrir = [this](const QString& f, int) { abertos << f; };
        console->qryReceber->Locate("REC_CODIGO", 1);
        vcltest::ExpectModal<TcadBoletoF>([](TcadBoletoF& d) {
            d.cbJuntar->SetChecked(false);
            d.cbImprimir->SetChecked(false);
            d.btnGerar->Click();
        });
        vcltest::ExpectInput("email", "", mrCancel);
        console->ItensMenu.value("Gerar Bo&leto")->Click();
        vcltest::Verify();
        const QString pdf = st.Value("SELECT BOLETO_CAMINHO FROM CAD_BOLETO WHERE REC_CODIGO = 1").toString();
        EXPECT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
        return testsupport::ReadBarcodes(pdf, pasta.path());
    }

    // "Remessa Boleto": the CNAB 400 file of remittance 1; its name and its records.
    QStringList GerarRemessa400(QString* nome = nullptr)
    {
        cadRemessaBoletoU::TPagina& p = *cadRemessaBoletoU::PaginaDe(*console);
        p.Atualizar();
        p.rgLayout->SetItemIndex(1);
        vcltest::ExpectInput("Numero", "1");
        p.btnGerarRemessa->Click();
        vcltest::Verify();
        if (abertos.size() != 1) return {QStringLiteral("<%1 folders opened>").arg(abertos.size())};
        const QStringList arquivos = QDir(abertos.first()).entryList(QDir::Files);
        if (arquivos.size() != 1) return {QStringLiteral("<%1 files>").arg(arquivos.size())};
        if (nome) *nome = arquivos.first();
        QFile remessa(QDir(abertos.first()).filePath(arquivos.first()));
        if (!remessa.open(QIODevice::ReadOnly)) return {QStringLiteral("<unreadable>")};
        return QString::fromLatin1(remessa.readAll()).split("\r\n", Qt::SkipEmptyParts);
    }

    // The return file `nome` with `linhas`, chosen on the page's "Retorno".
    void LerRetorno(const QString& nome, const QStringList& linhas)
    {
        const QString arquivo = pasta.path() + "/" + nome;
        {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write((linhas.join("\r\n") + "\r\n").toLatin1());
        }
        vcltest::ExpectOpenFile("", arquivo);
        vcltest::ExpectDialog("Retorno " + DebitoGrava::RecordedName(arquivo) + " importado: ");
        cadRemessaBoletoU::PaginaDe(*console)->btnRetorno->Click();
        vcltest::Verify();
    }

    // "S|100.00|2030-04-11" for an instalment settled with 100,00 on that day; the bank's credits.
    QString Parcela()
    {
        return st
            .Value("SELECT BO_RECEBIDA || '|' || CAST(VL_REC_BOLETO AS NUMERIC(12,2)) || '|' || CAST(CAST(DT_PGTO AS "
                   "DATE) "
                   "AS VARCHAR(10)) FROM RECEBER WHERE REC_CODIGO = 1")
            .toString();
    }
    QString Creditos()
    {
        return st.Value("SELECT CAST(CREDITO AS NUMERIC(12,2)) || '|' || COD_CONTAS_EMPRESA FROM CAIXA_BANCO")
            .toString();
    }
};

} // namespace boletoconta
