// The municipality register on a fresh database with the seeded public tables: its states, the
// grid's name search with its half-second pause, the save with a missing required field, and the
// delete refused while a customer or another record names the municipality.

#include "db/Seed.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "services/office/cadMunicipiosRules.h"
#include "services/office/cadMunicipiosU.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Municipios : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        // The states and municipalities a fresh installation gets.
        dbseed::SeedPublicTables(db());
    }
    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& params = {}) { return db().ExecSQL(sql, params); }
    QVariant Value(const QString& sql, const QVariantList& params = {}) { return db().QueryValue(sql, params); }
    std::unique_ptr<TcadMunicipiosF> Open()
    {
        auto f = std::make_unique<TcadMunicipiosF>(nullptr, &db());
        vcltest::ShowForm(f.get());
        return f;
    }
    static QString Current(TcadMunicipiosF& f) { return f.tbMunicipios->FieldByName("NOME_MUNICIPIO")->AsString(); }
    static void TypeInGrid(TcadMunicipiosF& f, const QString& text)
    {
        for (QChar c : text) {
            QChar key = c;
            f.suiDBGrid1KeyPress(f.suiDBGrid1, key);
        }
    }
    std::unique_ptr<TestDatabase> t_;
};

} // namespace

TEST_F(Municipios, TheSeededTableIsRequiredAndTheSearchFollowsTheTypedLetters)
{
    EXPECT_EQ(Value("SELECT COUNT(*) FROM MUNICIPIOS").toInt(), 5571);
    // The seeded names are written with their accents ("SÃO PAULO"); a plain one to find by "SAO".
    Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO, COD_PAIS) VALUES ('9999998', '35', "
         "'SAOPOLIS', 1058)");
    auto f = Open();
    EXPECT_EQ(f->width(), 409);
    EXPECT_EQ(f->height(), 390);
    EXPECT_FALSE(f->suiDBEdit1->Enabled());
    EXPECT_TRUE(f->suiDBGrid1->Enabled());
    EXPECT_EQ(f->suiButton2->Caption(), "F3 - Alterar");
    EXPECT_TRUE(f->suiButton2->Enabled());
    // The states by country and name.
    f->qryEstados->First();
    EXPECT_EQ(f->qryEstados->FieldByName("NOME_ESTADO")->AsString(), "ACRE");

    struct TCase {
        const char* Typed;
        bool Pause; // half a second passes after it
        const char* Found;
    };
    const TCase cases[] = {
        {"SAO", true, "SAO"}, // typed quickly: one text
        {"S", true, "S"},
        {"A", true, "A"},
        {"o'brien", true, ""},
    };
    QString expectedFirst;
    for (const TCase& c : cases) {
        TypeInGrid(*f, c.Typed);
        const QString busca = f->Busca;
        if (QString(c.Found).isEmpty()) {
            EXPECT_EQ(busca, "o'brien");
        } else {
            const QString first =
                Value("SELECT FIRST 1 NOME_MUNICIPIO FROM MUNICIPIOS WHERE UPPER(NOME_MUNICIPIO) STARTING WITH ? "
                      "ORDER BY NOME_MUNICIPIO",
                      {QString(c.Found)})
                    .toString();
            EXPECT_EQ(Current(*f), first) << c.Typed;
        }
        if (c.Pause) vcltest::FireTimer(f->Timer1);
    }
    // "S" and "A" without the pause search "SA".
    TypeInGrid(*f, "SA");
    EXPECT_EQ(Current(*f), Value("SELECT FIRST 1 NOME_MUNICIPIO FROM MUNICIPIOS WHERE NOME_MUNICIPIO STARTING WITH "
                                 "'SA' ORDER BY NOME_MUNICIPIO")
                               .toString());
    // A text that nothing begins with leaves the row where it was, the table untouched.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM MUNICIPIOS").toInt(), 5572);
    vcltest::SavePng(f.get(), "municipios");
}

TEST_F(Municipios, AnEmptyTableLeavesOnlyCadastrarAndANewRowIsSavedOrRefused)
{
    Exec("DELETE FROM MUNICIPIOS");
    auto f = Open();
    EXPECT_TRUE(f->suiButton1->Enabled());
    EXPECT_FALSE(f->suiButton2->Enabled());
    EXPECT_FALSE(f->suiButton3->Enabled());
    EXPECT_EQ(f->suiButton3->Caption(), "F4 - Excluir");

    vcltest::PressWindowKey(f.get(), VK_F2);
    EXPECT_EQ(f->suiButton2->Caption(), "F3 - Salvar");
    EXPECT_EQ(f->suiButton3->Caption(), "F4 - Cancelar");
    EXPECT_FALSE(f->suiButton1->Enabled());
    EXPECT_TRUE(f->suiDBEdit1->Focused());
    EXPECT_FALSE(f->suiDBGrid1->Enabled());
    vcltest::Type(f->suiDBEdit1, "campinas");
    f->suiDBEdit2->SetFocus();
    vcltest::Type(f->suiDBEdit2, "3509502");
    // No state: refused, the row stays in editing.
    vcltest::ExpectDialog("Favor Preencher os Campos Obrigatórios!");
    vcltest::PressWindowKey(f.get(), VK_F3);
    EXPECT_EQ(f->tbMunicipios->State(), dsInsert);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM MUNICIPIOS").toInt(), 0);
    vcltest::Verify();

    f->tbMunicipios->FieldByName("COD_ESTADO")->SetAsString("35");
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::PressWindowKey(f.get(), VK_F3);
    EXPECT_EQ(Value("SELECT NOME_MUNICIPIO || '/' || COD_ESTADO || '/' || COD_PAIS FROM MUNICIPIOS").toString(),
              "CAMPINAS/35/1058");
    EXPECT_EQ(f->tbMunicipios->FieldByName("ESTADO")->AsString(), "SÃO PAULO");
    EXPECT_EQ(f->suiButton3->Caption(), "F4 - Excluir");
    // F4 with Alt is the window's.
    vcltest::PressWindowKey(f.get(), VK_F4, {ssAlt});
    EXPECT_EQ(Value("SELECT COUNT(*) FROM MUNICIPIOS").toInt(), 1);
}

TEST_F(Municipios, AMunicipalityNamedElsewhereIsNotDeleted)
{
    // Codes kept as text (customers) and as numbers (a reservation's origin).
    Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, COD_IBGE) VALUES (1, 'MARIA', 'ATIVO', "
         "'3550308')");
    const QStringList columns = cadMunicipiosRules::ReferringColumns(db());
    EXPECT_TRUE(columns.contains("CLIENTES.COD_IBGE"));
    EXPECT_TRUE(columns.contains("CHEQUES.COD_IBGE"));
    EXPECT_FALSE(columns.contains("MUNICIPIOS.COD_IBGE"));
    Exec("INSERT INTO CHEQUES (NR_SEQ, COD_IBGE) VALUES (1, ' 3509502 ')");

    auto f = Open();
    struct TCase {
        const char* Code;
        const char* Answer;
        bool Kept;
    };
    const TCase cases[] = {
        {"3550308", "Impossível excluir. Cadastro relacionado em outras telas!", true}, // a customer's
        {"3509502", "Impossível excluir. Cadastro relacionado em outras telas!", true}, // a cheque's
        {"3304557", "Excluído com sucesso!", false},                                    // nobody's
    };
    for (const TCase& c : cases) {
        ASSERT_TRUE(f->tbMunicipios->Locate("COD_IBGE", QString(c.Code)));
        vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
        vcltest::ExpectDialog(c.Answer);
        vcltest::PressWindowKey(f.get(), VK_F4);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM MUNICIPIOS WHERE COD_IBGE = ?", {QString(c.Code)}).toInt(),
                  c.Kept ? 1 : 0)
            << c.Code;
        if (c.Kept) { EXPECT_EQ(f->tbMunicipios->FieldByName("COD_IBGE")->AsString(), c.Code); }
        vcltest::Verify();
    }
    // "Não" keeps it.
    ASSERT_TRUE(f->tbMunicipios->Locate("COD_IBGE", QString("3106200")));
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrNo);
    vcltest::PressWindowKey(f.get(), VK_F4);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM MUNICIPIOS WHERE COD_IBGE = '3106200'").toInt(), 1);
}
