#pragma once
// The sale screen of the transport end-to-end tests: the station's cashier, department and company,
// the two states and municipalities of the trip, the main window and the sale screen opened on a
// saved sale, its command's issue dialog confirmed with the proposed number.

#include "core/principalU.h"
#include "fiscal/issuing/cadNF_EmissorU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "sales/CadVendaItemU.h"
#include "sales/CadVendaU.h"
#include "sales/SalesScreens.h"
#include "tests/support/Station.h"

#include <memory>

namespace ctews {

struct TTelaDeVenda {
    std::unique_ptr<TprincipalF> principal;
    std::unique_ptr<TcadVendaF> venda;

    // Before the sale's own rows; the issue dialog registered with its hand-over.
    void Prepara(TStation& st)
    {
        dadosF->RegisterNumber = "01";
        principal = std::make_unique<TprincipalF>();
        st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'LOJA')");
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, INCLUIR_VENDA, USARIOS_RESTRITO) "
                "VALUES (50, 'CAIXA', 'ATIVO', 'N', 'S', 'N')");
        dadosF->UserLogin = "CAIXA";
        dadosF->OpenUsuarios("CAIXA");
        dadosF->DepartmentCode = 1;
        dadosF->ProgramVersion = "1.0";
        st.Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = 'COMÉRCIO', COD_CFOP = '5.102', ESTADO = 'MS', RNTRC = "
                "'12345678', "
                "CEP = 79000000, ENDERECO = 'RUA A', NR = '100', BAIRRO = 'CENTRO', CIDADE = 'CAMPO GRANDE', IE = "
                "'283306118', "
                "TELEFONE = '6733334444', EMPRESA_CONT_COD_IBGE = '5002704', CRT = '3 - REGIME NORMAL'");
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        st.Exec("INSERT INTO ESTADOS (COD_ESTADO, UF, COD_PAIS) VALUES ('50', 'MS', 1058)");
        st.Exec("INSERT INTO ESTADOS (COD_ESTADO, UF, COD_PAIS) VALUES ('35', 'SP', 1058)");
        st.Exec(
            "INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('5002704', '50', 'CAMPO GRANDE')");
        st.Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3550308', '35', 'SÃO PAULO')");
        st.Exec(
            "INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, CPF) VALUES (5, 'MOTORISTA', '12345678909')");
        RegisterIssueDialog();
    }
    // The sale screen on the saved sale; the next issue dialog proposes "1" and is confirmed.
    void Abre(int sale)
    {
        venda = std::make_unique<TcadVendaF>(nullptr, nullptr);
        cadVendaF = venda.get();
        venda->OpenDataSets();
        principal->OpenDocumentRequest = true;
        principal->OpenDocumentNumber = sale;
        vcltest::ShowForm(venda.get());
        vcltest::ExpectModal<TcadNF_EmissorF>([](TcadNF_EmissorF& d) {
            EXPECT_EQ(d.suiEdit1->Text(), "1");
            d.suiButton1->Click();
        });
    }
    void Fecha()
    {
        SalesScreens::TransportHandOver() = {};
        venda.reset();
        principal.reset();
        delete CadVendaItemF;
        PrincipalScreens::Reset();
    }
};

} // namespace ctews
