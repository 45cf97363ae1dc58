// The queue program's data module: the connection and station settings from CONFIG.INI, the
// company and station rows and the datasets on the test database.

#include "FilaFixture.h"
#include "programs/fila/DadosU.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentFiscalNames.h"

using namespace fila;

// Checks how the data module turns a station's CONFIG.INI into a connection and settings, and
// which of those settings the database rows then override. The first test connects, opens the
// company and the station, changes the rows underneath and opens them again, then loads a sale
// over the same connection and compares the file byte for byte. The second covers two refusals at
// start: no file, and a file without a register number. Both use the fixture's scratch work folder
// and stations, and Connect comes before the rows are opened.
TEST_F(FilaTest, DataModuleConnectsFromConfigAndOpensItsRows)
{
    WriteConfig({"NR_CAIXA=03", "SERIE=2", "CAIXADECONTA=4", "DUASVIAS=SIM"});
    const QByteArray before = [&] {
        QFile f(work + "/CONFIG.INI");
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The print register 7 differs from the station's own 3, so ImprimirNoCaixa can have come only
    // from the row. Series 0 stands for "none set" and lets SERIE=2 of the file through; the later
    // 5 replaces it.
    Exec("UPDATE CAD_ECF SET ECF_SERIE = 0, ECF_IMP_NRCAIXA = '7' WHERE ECF_NRCAIXA = '3'");
    Exec("UPDATE EMPRESA SET EMPRESA_SEPARARCNPJ = 1");
    TDadosF dados(work);
    QList<int> states;
    dados.ShowState = [&](int index, const QString&) { states << index; };
    dados.Connect();
    dados.OpenCompany();
    dados.OpenStation();
    EXPECT_EQ(dados.NumerodoCaixa, "03");
    EXPECT_EQ(dados.RegisterNumber(), 3);
    EXPECT_EQ(dados.Caixadeconta, 4);
    EXPECT_TRUE(dados.DuasVias);
    EXPECT_EQ(dados.CodigoEmpresa, 1);
    EXPECT_EQ(dados.Serie, 2); // the station's series 0 keeps the file's
    EXPECT_EQ(dados.ImprimirNoCaixa, "7");
    EXPECT_EQ(dados.StationText("ECF_IMPRESSORA_NFISCAL"), "TERMICA");
    EXPECT_EQ(states, QList<int>{0});
    EXPECT_TRUE(dados.SepararPorCNPJ);
    EXPECT_EQ(dados.PathNFe, "c:\\rivurudi\\mirav\\xml\\");
    EXPECT_EQ(dados.CaminhoBanco, db->Path().toUpper());

    // A changed series and company reach the rows when they are opened again.
    Exec("UPDATE CAD_ECF SET ECF_SERIE = 5 WHERE ECF_NRCAIXA = '3'");
    Exec("UPDATE EMPRESA SET EMPRESA_SEPARARCNPJ = 0");
    dados.OpenCompany();
    dados.OpenStation();
    EXPECT_EQ(dados.Serie, 5);
    EXPECT_FALSE(dados.SepararPorCNPJ);
    EXPECT_EQ(dados.PathNFe, "C:\\RIVURUDI\\mirav\\nfe\\");

    // The sale the jobs read, through the sale document over the module's connection: its one
    // line not cancelled, and its carrier's state from the register.
    Exec("UPDATE OR INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('51', 'MATO GROSSO', 'MT') MATCHING "
         "(COD_ESTADO)");
    Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('5103403', '51', 'CUIABA')");
    Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, COD_IBGE) VALUES (77, 'TRANSPORTES', '5103403')");
    Exec("INSERT INTO VENDA (NOTA_FISCAL, TOTAL_LIQUIDO, COD_TRANSPORTADORA) VALUES (90, 10, 77)");
    Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, QTDE, VL_VENDIDO) VALUES (1, 90, 1, 10)");
    Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, QTDE, VL_VENDIDO, QTDECANCELADA) VALUES (2, 90, 1, 5, 1)");
    // Set to another number than the sale on purpose: the load is given TransmitirCupom, 90, and
    // must not depend on NotaFiscal.
    dados.NotaFiscal = 1;
    dados.TransmitirCupom = 90;
    const std::optional<SaleDocument::TSaleDocument> sale = SaleDocument::Load(*dados.Dados, dados.TransmitirCupom);
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->Header.NotaFiscal, 90);
    QList<int> kept;
    for (const SaleDocument::TLine& l : sale->Lines)
        if (l.Qtdecancelada.isNull()) kept << l.CodVendaitem;
    EXPECT_EQ(kept, QList<int>{1});
    const std::optional<SaleDocument::TFiscalParty> carrier =
        SaleDocument::FiscalParty(*dados.Dados, sale->Header.CodTransportadora);
    ASSERT_TRUE(carrier);
    EXPECT_EQ(carrier->Uf, "MT");
    dados.qryCadNFE->Open();
    EXPECT_TRUE(dados.qryCadNFE->IsEmpty());
    dados.qryCadNFE->Append();
    // The key is there as soon as the row is appended, before a post; Cancel then drops the row.
    EXPECT_GT(dados.qryCadNFE->FieldByName("NFE_CODIGO")->AsInteger(), 0);
    dados.qryCadNFE->Cancel();

    QFile f(work + "/CONFIG.INI");
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before); // never rewritten
}

TEST_F(FilaTest, DataModuleRefusesAConfigThatCannotStart)
{
    TDadosF missing(work);
    try {
        missing.Connect();
        ADD_FAILURE() << "connected without CONFIG.INI";
    } catch (const EConfigError& e) {
        EXPECT_TRUE(e.Message().startsWith("CONFIG.INI não encontrado")) << e.Message().toStdString();
    }
    // A series but no NR_CAIXA: the refusal must also leave no open connection behind.
    WriteConfig({"SERIE=1"});
    TDadosF noRegister(work);
    EXPECT_THROW(noRegister.Connect(), EConfigError);
    EXPECT_FALSE(noRegister.Dados->Connected());
}
