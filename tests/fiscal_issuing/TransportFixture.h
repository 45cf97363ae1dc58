#pragma once
// The sale screen with the transport lookups and the freight dialog registered as the main program
// registers them, a company in MS, and two municipalities of two states; sale 10 altered.

#include "fiscal/issuing/cadFreteU.h"
#include "sales/SalesScreens.h"
#include "tests/sales/SalesFixture.h"

// Later tests of the process start without the lookups again.
inline void ForgetTransportLookups()
{
    SalesScreens::MunicipioLookup() = nullptr;
    SalesScreens::ChaveLookup() = nullptr;
    SalesScreens::SeguradoraLookup() = nullptr;
}

class TransportScreenTest : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        Business("COMÉRCIO");
        st.Exec("UPDATE EMPRESA SET COD_CFOP = '5.102', ESTADO = 'MS'");
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        dadosF->DepartmentCode = 1;
        st.Exec("INSERT INTO ESTADOS (COD_ESTADO, UF) VALUES ('50', 'MS')");
        st.Exec("INSERT INTO ESTADOS (COD_ESTADO, UF) VALUES ('35', 'SP')");
        st.Exec(
            "INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('5002704', '50', 'CAMPO GRANDE')");
        st.Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3550308', '35', 'SÃO PAULO')");
        Document(10);
        RegisterFreightAndLookups();
    }
    void TearDown() override
    {
        ForgetTransportLookups();
        SalesScreenTest::TearDown();
    }
    // Sale 10 on the screen, its header being changed.
    TcadVendaF& AlteredSale()
    {
        TcadVendaF& f = Screen();
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = 10;
        vcltest::ShowForm(&f);
        f.btnAlterarClick(nullptr);
        return f;
    }
};
