// The sale screen's "F10 - NF-e" and "F12 - NFC-e" pressed on the real screen with the manager
// registered as the main program registers it: the manager opens in the mode each key asks.

#include "fiscal/issuing/cadNF_EmissorU.h"
#include "fiscal/issuing/cadNFeU.h"
#include "fiscal/issuing/dmNFEU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SalesScreens.h"
#include "tests/sales/SalesFixture.h"

namespace sale_screen_manager_test {

// Holds a real fiscal data module for the sale screen tests. SetUp logs in, fills in the company,
// puts the module in the global issuing::dmNFEF and gives sale 10 a customer with a full address.
class SaleScreenManager : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        st.Exec("UPDATE EMPRESA SET COD_CFOP = '5.102', EMPRESA_COD_CONSUMIDOR = 1, ESTADO = 'SP', CRT = '3'");
        dadosF->DepartmentCode = 1;
        Business("COMÉRCIO");
        st.WriteFile("nfe.ini", {"[NFC-E]", "Token=TOKEN-UM"});
        fiscal = std::make_unique<issuing::TdmNFEF>(st.work);
        issuing::dmNFEF = fiscal.get();
        RegisterFiscalManager();
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CPF_CNPJ, TIPO_CLIENTE, CEP_RESIDENCIAL, "
                "ENDERECO_RESIDENCIAL, BAIRRO_RESIDENCIAL) VALUES (3, 'COMPLETO', 'ATIVO', '39053344705', 'FÍSICA', "
                "'01310-100', 'AV PAULISTA', 'BELA VISTA')");
        // The sale has to exist before the UPDATE that follows, which gives it customer 3.
        Document(10);
        st.Exec("UPDATE VENDA SET COD_CLIENTE = 3 WHERE NOTA_FISCAL = 10");
    }
    void TearDown() override
    {
        // The global pointer is cleared before anything is destroyed, and the module itself goes
        // last, after the base class has finished its own teardown.
        issuing::dmNFEF = nullptr;
        SalesScreenTest::TearDown();
        fiscal.reset();
    }
    std::unique_ptr<issuing::TdmNFEF> fiscal;
};

TEST_F(SaleScreenManager, F10AndF12OpenTheManagerInTheirModes)
{
    const struct {
        const char* caso;
        Word tecla;
        bool enviada; // the sale's NF-e already reached the authority
        bool consulta;
        int tipo;
    } casos[] = {
        {"F10, NF-e sent: shown", VK_F10, true, true, 0},
        {"F10, no NF-e: generated", VK_F10, false, false, 0},
        {"F12: NFC-e generated", VK_F12, false, false, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The first case inserts a sent NF-e for sale 10. Without this the second case would find
        // it and open the manager in query mode.
        st.Exec("DELETE FROM CAD_NFE");
        if (c.enviada)
            st.Exec(
                "INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_TRANSMITIDA, COD_EMPRESA) VALUES "
                "(1, 10, 'NF-E', 'SIM', 1)");
        TcadVendaF& f = Screen();
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = 10;
        vcltest::ShowForm(&f);
        ASSERT_TRUE(f.btnNfe->Enabled() && f.btnNfce->Enabled());
        struct {
            // No case expects these starting values, so a manager that did not open cannot pass by
            // chance.
            bool aberto = false, consulta = false;
            int tipo = -1, venda = -2;
        } visto;
        // When a document is to be generated the emitter dialog comes up too, and it is answered
        // with mrCancel. The manager must open all the same.
        if (!c.consulta) vcltest::ExpectModal<TcadNF_EmissorF>([](TcadNF_EmissorF&) {}, mrCancel);
        vcltest::ExpectModal<TcadNFeF>([&visto](TcadNFeF& m) {
            visto = {true, m.ModoConsulta, m.TipoNotaGerar, dadosF->VendaDocFiscal};
        });
        vcltest::PressKey(nullptr, c.tecla);
        // Zero means that every dialog queued above really opened.
        EXPECT_EQ(vcltest::PendingExpectations(), 0);
        EXPECT_TRUE(visto.aberto);
        EXPECT_EQ(visto.consulta, c.consulta);
        EXPECT_EQ(visto.tipo, c.tipo);
        EXPECT_EQ(visto.venda, 10) << "the sale handed over while the manager is open";
        EXPECT_EQ(dadosF->VendaDocFiscal, -1) << "and taken back once it closes";
    }
}

} // namespace sale_screen_manager_test
