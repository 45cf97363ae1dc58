// The commission-type and origin registries and their lookups offscreen on a real database: the
// buttons by state, new rows, refused deletions and codes, what each search text lists, the
// results of Enter and Escape, and the receivables console's origin box.

#include "StaysFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/cadBuscaComDiferenciadaU.h"
#include "services/stays/cadBuscaOrigemU.h"
#include "services/stays/cadComissaoDiferenciadaU.h"
#include "services/stays/cadOrigemU.h"
#include "tests/support/Station.h"

#include <QApplication>

namespace {

class Registries : public StaysTest {
protected:
    static QStringList Codes(TQuery* q, const char* field)
    {
        QStringList out;
        for (q->First(); !q->Eof(); q->Next()) out << q->FieldByName(field)->AsString();
        q->First();
        return out;
    }
    void AddType(int code, const QString& name, double value)
    {
        Exec("INSERT INTO CAD_TPCOMISSAO (TPCOMISSAO_CODIGO, TPCOMISSAO_DESCRICAO, TPCOMISSAO_VL) VALUES (?, ?, ?)",
             {code, name, value});
    }
};

TEST_F(Registries, CommissionTypeStartsAtZeroAndAReferencedOneStays)
{
    TcadComissaoDiferenciadaF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.Caption(), "Comissão");
    EXPECT_FALSE(f.suiButton2->Enabled()); // an empty table
    EXPECT_FALSE(f.suiButton3->Enabled());
    EXPECT_FALSE(f.DBEdit1->Enabled());

    vcltest::Press(f.suiButton1);
    EXPECT_EQ(f.suiButton2->Caption(), "&Salvar");
    EXPECT_EQ(f.suiButton3->Caption(), "&Cancelar");
    EXPECT_FALSE(f.suiButton1->Enabled());
    EXPECT_FALSE(f.DBGrid1->Enabled());
    EXPECT_EQ(f.DBEdit2->Text(), "0,00");
    EXPECT_EQ(QApplication::focusWidget(), f.DBEdit1);
    vcltest::Type(f.DBEdit1, "entrega longa");
    vcltest::Press(f.suiButton2);
    EXPECT_EQ(Rows("SELECT TPCOMISSAO_CODIGO, TPCOMISSAO_DESCRICAO, TPCOMISSAO_VL FROM CAD_TPCOMISSAO"),
              QStringList{"1 | ENTREGA LONGA | 0"});
    EXPECT_EQ(f.suiButton2->Caption(), "&Alterar");
    EXPECT_EQ(f.suiButton3->Caption(), "&Excluir");
    EXPECT_TRUE(f.suiButton1->Enabled());

    vcltest::Press(f.suiButton2);
    f.DBEdit2->SetText("");
    vcltest::Type(f.DBEdit2, "35,50");
    vcltest::Press(f.suiButton2);
    EXPECT_DOUBLE_EQ(Value("SELECT TPCOMISSAO_VL FROM CAD_TPCOMISSAO WHERE TPCOMISSAO_CODIGO = 1").toDouble(), 35.5);

    // A rental line carries it: the database refuses, the row stays.
    Exec("INSERT INTO VENDA (NOTA_FISCAL) VALUES (1)");
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, TPCOMISSAO_CODIGO) VALUES (1, 1, 1)");
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Não foi possível excluir. Edite-a!");
    vcltest::Press(f.suiButton3);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_TPCOMISSAO").toInt(), 1);

    Exec("UPDATE VENDAITEM SET TPCOMISSAO_CODIGO = NULL");
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrNo);
    vcltest::Press(f.suiButton3);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_TPCOMISSAO").toInt(), 1);
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Grupo excluído com sucesso!");
    vcltest::Press(f.suiButton3);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_TPCOMISSAO").toInt(), 0);

    // The next type takes the generator's next key, not a key used before.
    vcltest::Press(f.suiButton1);
    vcltest::Type(f.DBEdit1, "bag");
    vcltest::Press(f.suiButton2);
    EXPECT_EQ(Value("SELECT TPCOMISSAO_CODIGO FROM CAD_TPCOMISSAO").toInt(), 2);
    vcltest::Press(f.suiButton1);
    vcltest::Type(f.DBEdit1, "caçamba grande");
    vcltest::Press(f.suiButton2);
    EXPECT_FALSE(vcltest::SavePng(&f, "cadastro-comissao").isEmpty());
}

TEST_F(Registries, OriginWithBlankDescriptionOrTakenCodeIsNotStored)
{
    TcadOrigemF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.Caption(), "Tabela de Origem");
    EXPECT_EQ(f.FlatEdit1->Text(), "1");
    EXPECT_EQ(f.suiButton4->Caption(), "F5 - Cancelar");

    vcltest::Type(f.suiDBEdit3, "  ");
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_ORIGEM").toInt(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f.suiDBEdit3);

    f.suiDBEdit3->SetText("");
    vcltest::Type(f.suiDBEdit3, "pedreira norte");
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_EQ(Rows("SELECT ORIGEM_CODIGO, ORIGEM_DESCRICAO FROM CAD_ORIGEM"), QStringList{"1 | PEDREIRA NORTE"});
    EXPECT_EQ(f.FlatEdit1->Text(), "2");

    f.FlatEdit1->SetText("1");
    vcltest::Type(f.suiDBEdit3, "areal do rio");
    vcltest::ExpectDialog("Código já cadastrado!");
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_ORIGEM").toInt(), 1);
    EXPECT_EQ(f.suiDBEdit3->Text(), "AREAL DO RIO"); // the row is kept for another code
    EXPECT_EQ(f.Pending(), TCodeDescRegisterF::pInsert);
    f.FlatEdit1->SetText("7");
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_EQ(Rows("SELECT ORIGEM_CODIGO, ORIGEM_DESCRICAO FROM CAD_ORIGEM ORDER BY 1"),
              (QStringList{"1 | PEDREIRA NORTE", "7 | AREAL DO RIO"}));
    EXPECT_FALSE(vcltest::SavePng(&f, "cadastro-origem").isEmpty());

    // An origin a machine-rental line carries is kept by the database.
    Exec("INSERT INTO CAD_LOCACAO (LOCACAO_CODIGO) VALUES (1)");
    Exec("INSERT INTO CAD_LOCACAOITEM (LOCACAO_CODIGO, LOCACAOITEM_CODIGO, ORIGEM_CODIGO) VALUES (1, 1, 7)");
    EXPECT_ANY_THROW(Exec("DELETE FROM CAD_ORIGEM WHERE ORIGEM_CODIGO = 7"));
}

TEST_F(Registries, CommissionLookupListsByCodeOrPhoneticName)
{
    const struct {
        int code;
        const char* name;
        double value;
    } types[] = {{5, "ENTREGA", 10},    {15, "CINCO ESTRELAS", 20}, {51, "RETIRADA", 30},   {215, "TROCA", 40},
                 {7, "100% NOITE", 50}, {8, "D'AGUA", 60},          {9, "BAG 5 METROS", 70}};
    for (const auto& t : types) AddType(t.code, t.name, t.value);
    TcadBuscaComDiferenciadaF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.Caption(), "Busca Comissão Diferenciada");
    EXPECT_EQ(Codes(f.qryLista, "TPCOMISSAO_CODIGO").join(" "), "7 9 15 8 5 51 215"); // empty text: every row, by name
    EXPECT_EQ(f.lblDescricao->Caption(), "100% NOITE");
    const struct {
        const char* text;
        const char* codes;
    } cases[] = {
        {"5", "9 5 51"},             // a code that begins with 5, or a name whose phonetic key holds the key of 5
        {"15", "15 215"},            // a code that contains 15
        {"cinco", "15"},             // by the sound of the name
        {"entrega", "5"}, {"'", ""}, // signs are searched as typed, never as SQL
        {"%", "7"},       {"D'AG", "8"},
    };
    for (const auto& c : cases) {
        f.edtPesquisa->SetText(c.text);
        vcltest::FireTimer(f.Timer1);
        EXPECT_EQ(Codes(f.qryLista, "TPCOMISSAO_CODIGO").join(" "), c.codes) << c.text;
    }
    f.edtPesquisa->SetText("");
    vcltest::FireTimer(f.Timer1);
    EXPECT_FALSE(vcltest::SavePng(&f, "busca-comissao").isEmpty());
    f.edtPesquisa->SetText("retirada");
    vcltest::FireTimer(f.Timer1);
    vcltest::PressKey(f.edtPesquisa, VK_DOWN);
    vcltest::PressKey(f.grdLista, VK_RETURN);
    EXPECT_EQ(f.TypeCode, 51);
    EXPECT_EQ(f.TypeName, "RETIRADA");
    EXPECT_EQ(f.TypeValue, rtl::Currency(30));
}

TEST_F(Registries, LookupsGiveNothingChosenOnEscapeAndOnAnEmptyList)
{
    AddType(1, "ENTREGA", 10);
    // The opener keeps what it had: Escape gives code -1 and no name.
    int openerCode = 4;
    {
        TcadBuscaComDiferenciadaF f(nullptr, &db());
        f.SetSearchText("entrega");
        vcltest::ShowForm(&f);
        vcltest::PressKey(f.edtPesquisa, VK_ESCAPE);
        EXPECT_EQ(f.TypeCode, -1);
        EXPECT_TRUE(f.TypeName.isEmpty());
        EXPECT_EQ(f.TypeValue, rtl::Currency(0));
        if (f.TypeCode > 0) openerCode = f.TypeCode;
    }
    EXPECT_EQ(openerCode, 4);

    Exec("INSERT INTO CAD_ORIGEM (ORIGEM_CODIGO, ORIGEM_DESCRICAO) VALUES (3, 'PEDREIRA')");
    TcadBuscaOrigemF o(nullptr, &db());
    EXPECT_EQ(o.Caption(), "Busca Origem");
    EXPECT_EQ(o.lblPesquisa->Caption(), "F2 - Pesquisa:");
    o.SetSearchText("AREIA");
    vcltest::ShowForm(&o);
    EXPECT_EQ(o.OriginCode, 0);
    vcltest::PressKey(o.grdLista, VK_RETURN); // an empty list
    EXPECT_EQ(o.OriginCode, -1);
    EXPECT_TRUE(o.OriginName.isEmpty());

    // "NOVO" opens the registry; the list waits for the next change of the text.
    TcadBuscaOrigemF n(nullptr, &db());
    n.SetSearchText("PEDR");
    vcltest::ShowForm(&n);
    EXPECT_EQ(Codes(n.qryLista, "ORIGEM_CODIGO"), QStringList{"3"});
    vcltest::ExpectModal<TcadOrigemF>(
        [this](TcadOrigemF&) { Exec("INSERT INTO CAD_ORIGEM VALUES (4, 'PEDREGULHO')"); });
    vcltest::Press(n.btnNovo);
    EXPECT_EQ(Codes(n.qryLista, "ORIGEM_CODIGO"), QStringList{"3"});
    vcltest::Type(n.edtPesquisa, " ");
    vcltest::FireTimer(n.Timer1);
    EXPECT_EQ(Codes(n.qryLista, "ORIGEM_CODIGO").size(), 2);
    vcltest::PressKey(n.edtPesquisa, VK_DOWN);
    vcltest::PressKey(n.grdLista, VK_RETURN);
    EXPECT_EQ(n.OriginCode, 4);
    EXPECT_EQ(n.OriginName, "PEDREGULHO");
}

// The console on a station with its data module, as the main window opens it.
class ConsoleOrigin : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
    }
    void TearDown() override
    {
        cadConsultaReceberU::OriginLookup() = nullptr;
        vcltest::TScreenTest::TearDown();
    }
    TStation st;
};

TEST_F(ConsoleOrigin, TheOriginBoxOpensTheOriginLookup)
{
    st.Exec("INSERT INTO CAD_ORIGEM (ORIGEM_CODIGO, ORIGEM_DESCRICAO) VALUES (3, 'PEDREIRA')");
    QStringList typed;
    cadConsultaReceberU::OriginLookup() = [&typed](TDatabase* database, const QString& text) {
        typed << text;
        TcadBuscaOrigemF lookup(nullptr, database);
        lookup.SetSearchText(text);
        vcltest::ExpectModal<TcadBuscaOrigemF>([](TcadBuscaOrigemF& l) {
            vcltest::PressKey(l.edtPesquisa, VK_DOWN);
            vcltest::PressKey(l.grdLista, VK_RETURN);
        });
        lookup.ShowModal();
        return cadConsultaReceberU::TOriginChoice{lookup.OriginCode, lookup.OriginName};
    };
    {
        TcadConsultaReceberF console(nullptr);
        EXPECT_TRUE(console.edtOrigem->Enabled());
        console.edtOrigem->SetText("PED");
        EXPECT_EQ(typed, QStringList{"PED"});
        EXPECT_EQ(console.CodigoOrigem, 3);
        EXPECT_EQ(console.edtOrigem->Text(), "PEDREIRA");
    }
    cadConsultaReceberU::OriginLookup() = nullptr;
    TcadConsultaReceberF without(nullptr);
    EXPECT_FALSE(without.edtOrigem->Enabled());
}

} // namespace
