// The reservation screen against the test database: a trip entered through the lookups and F4,
// a second one over its dates refused on leaving the dates and at F4, a chosen reservation
// changed with its remarks kept, and "F5 - EXCLUIR" while "INCLUINDO".

#include "core/controls/TFlatEditUnit.h"
#include "db/Seed.h"
#include "db/testing/TestDatabase.h"
#include "fiscal/issuing/cadBuscaMunicipioU.h"
#include "people/cadBuscaClienteU.h"
#include "people/cadBuscaVeiculoU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "services/office/cadReservaViagemU.h"
#include "services/office/pesqReservasViagemU.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the real form with keys, focus changes and answered dialogs, then reads the result from
// the database. The public tables are seeded because the screen shows a town's name for a stored
// code, as 3550308 gives "SÃO PAULO".
class ReservaViagemScreen : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        dbseed::SeedPublicTables(db());
        Exec("INSERT INTO CAD_VEIC (VEIC_CODIGO, VEIC_PLACA, VEIC_DESCRICAO) VALUES (1, 'ABC-1234', 'VAN BRANCA')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (5, 'MARIA DA SILVA', 'ATIVO')");
    }
    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& params = {}) { return db().ExecSQL(sql, params); }
    QVariant Value(const QString& sql, const QVariantList& params = {}) { return db().QueryValue(sql, params); }
    int Rows() { return Value("SELECT COUNT(*) FROM CAD_RESERVAVIAGEM").toInt(); }
    std::unique_ptr<TcadReservaViagemF> Open()
    {
        auto f = std::make_unique<TcadReservaViagemF>(nullptr, &db());
        // The day is fixed before the form is shown, so whatever runs on showing already sees
        // 01/05/2026. Against it the trips in May lie ahead and the one in April is over.
        f->Now = [] { return rtl::EncodeDate(2026, 5, 1); };
        vcltest::ShowForm(f.get());
        return f;
    }
    // A lookup field typed and its dialog answered.
    static void PickVehicle(TcadReservaViagemF& f)
    {
        vcltest::ExpectModal<TcadBuscaVeiculoF>([](TcadBuscaVeiculoF& b) {
            // The small "v" typed below reaches the dialog as a capital.
            EXPECT_EQ(b.suiEdit1->Text(), "V");
            b.VehicleCode = 1;
            b.VehicleText = "ABC-1234 - VAN BRANCA";
        });
        vcltest::Type(f.edtVeiculo, "v");
        // Back on the screen, as the window system gives it back after the dialog.
        vcltest::ShowForm(&f);
    }
    // Works like PickVehicle for either town field, typing the first letter of the name. The
    // dialog hands back the code as a number, while the reservation keeps it as text.
    static void PickTown(TcadReservaViagemF& f, TFlatEdit* edit, int code, const char* name)
    {
        vcltest::ExpectModal<TcadBuscaMunicipioF>([code, name](TcadBuscaMunicipioF& b) {
            b.IbgeCode = code;
            b.MunicipalityName = name;
        });
        vcltest::Type(edit, QString(name).left(1));
        vcltest::ShowForm(&f);
    }
    // Follows the order of a user's entry: the vehicle comes before the dates because their check
    // depends on it. Dates that are taken raise a dialog in here, so a test that wants them must
    // expect that dialog before calling Fill.
    void Fill(TcadReservaViagemF& f, const char* from, const char* to)
    {
        PickVehicle(f);
        EXPECT_EQ(f.edtVeiculo->Text(), "ABC-1234 - VAN BRANCA");
        f.edtSaida->SetFocus();
        f.edtSaida->SetText(from);
        f.edtRetorno->SetFocus();
        f.edtRetorno->SetText(to);
        // Moving the focus on to the customer is what leaves the dates and sets off their check;
        // the pending events are run before the next lookup is expected.
        f.edtCliente->SetFocus();
        vcltest::ProcessEvents();
        vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF& b) {
            b.CustomerCode = 5;
            b.CustomerName = "MARIA DA SILVA";
        });
        vcltest::Type(f.edtCliente, "M");
        vcltest::ShowForm(&f);
        PickTown(f, f.edtOrigem, 3550308, "SÃO PAULO");
        PickTown(f, f.edtDestino, 3509502, "CAMPINAS");
        f.edtDistancia->SetText("100");
        f.edtValor->SetMirav_Value(350);
    }
    std::unique_ptr<TestDatabase> t_;
};

} // namespace

// The second trip goes through the same entry as the first, on the same form, so it also shows
// that the screen is ready for a new reservation after a save.
TEST_F(ReservaViagemScreen, ATripIsSavedAndASecondOverItsDatesIsRefused)
{
    auto f = Open();
    EXPECT_EQ(f->lblStatus->Caption(), "INCLUINDO");
    Fill(*f, "10/05/2026", "13/05/2026");
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::PressWindowKey(f.get(), VK_F4);
    EXPECT_EQ(Value("SELECT VEIC_CODIGO || '/' || COD_CLIENTE || '/' || RESERVAVIAGEM_ORIGEM || '/' || "
                    "RESERVAVIAGEM_DESTINO || '/' || RESERVAVIAGEM_DISTANCIA || '/' || CAST(RESERVAVIAGEM_VALOR AS "
                    "NUMERIC(15,2)) FROM CAD_RESERVAVIAGEM")
                  .toString(),
              "1/5/3550308/3509502/100/350.00");
    // "F2 - NOVO" after the save: the fields cleared, the value kept.
    EXPECT_EQ(f->edtVeiculo->Text(), "");
    // -1 stands for no vehicle, the same value the save rules refuse.
    EXPECT_EQ(f->Veiculo, -1);
    EXPECT_EQ(f->edtValor->Mirav_Value(), 350);

    // A day before and a day after the first: refused on leaving the dates and at F4.
    vcltest::ExpectDialog("Esta data não está dispoível para esse veículo!");
    // 09/05 to 14/05 encloses the stored 10/05 to 13/05. Neither typed date falls inside the
    // stored trip, so looking at the two ends alone would miss the conflict.
    Fill(*f, "09/05/2026", "14/05/2026");
    // Settles the message shown on leaving the dates before the different one at F4 is expected.
    vcltest::Verify();
    vcltest::ExpectDialog("Data indisponível!");
    vcltest::PressWindowKey(f.get(), VK_F4);
    // After the refusal the focus is on the return date, and the count below shows that nothing
    // was added.
    EXPECT_TRUE(f->edtRetorno->Focused());
    EXPECT_EQ(Rows(), 1);
}

TEST_F(ReservaViagemScreen, AChosenReservationIsChangedWithItsRemarksKept)
{
    // This is the trip that gets changed, the only one with remarks. The second runs the opposite
    // way, so the origin 3550308 is enough to find this one again at the end.
    Exec("INSERT INTO CAD_RESERVAVIAGEM (RESERVAVIAGEM_DTSAIDA, RESERVAVIAGEM_DTRETORNO, COD_CLIENTE, VEIC_CODIGO, "
         "RESERVAVIAGEM_ORIGEM, RESERVAVIAGEM_DESTINO, RESERVAVIAGEM_DISTANCIA, RESERVAVIAGEM_VALOR, "
         "RESERVAVIAGEM_OBS) VALUES ('2026-05-10', '2026-05-12', 5, 1, '3550308', '3509502', 100, 350, 'LEVAR "
         "CADEIRINHA')");
    Exec("INSERT INTO CAD_RESERVAVIAGEM (RESERVAVIAGEM_DTSAIDA, RESERVAVIAGEM_DTRETORNO, COD_CLIENTE, VEIC_CODIGO, "
         "RESERVAVIAGEM_ORIGEM, RESERVAVIAGEM_DESTINO, RESERVAVIAGEM_DISTANCIA, RESERVAVIAGEM_VALOR) VALUES "
         "('2026-05-20', '2026-05-25', 5, 1, '3509502', '3550308', 100, 300)");
    auto f = Open();
    PickVehicle(*f);
    f->edtSaida->SetFocus(); // leaving the vehicle lists its reservations
    vcltest::ProcessEvents();
    ASSERT_TRUE(f->qryReservas->Active());
    ASSERT_EQ(f->qryReservas->RecordCount(), 2);
    f->qryReservas->First();
    // Loads the current row of the list into the fields, which is why the list is put on its first
    // row beforehand.
    f->AlteraRegistro();
    EXPECT_EQ(f->lblStatus->Caption(), "ALTERANDO");
    EXPECT_EQ(f->edtOrigem->Text(), "SÃO PAULO");
    // The field shows the town's name while the code is held beside it; both have to be filled on
    // loading.
    EXPECT_EQ(f->Origem, "3550308");
    EXPECT_EQ(f->memObs->Text(), "LEVAR CADEIRINHA");
    // Its own dates do not conflict with itself; the later trip shows red for dates over it.
    f->edtRetorno->SetFocus();
    // 10/05 to 21/05 now runs over the second trip, which leaves on 20/05.
    f->edtRetorno->SetText("21/05/2026");
    vcltest::ExpectDialog("Esta data não está dispoível para esse veículo!");
    f->edtDistancia->SetFocus();
    vcltest::ProcessEvents();
    vcltest::Verify();
    vcltest::SavePng(f.get(), "reserva-alterando");
    f->edtRetorno->SetFocus();
    // Back to 10/05 to 13/05, clear of the trip on 20/05. The only stored dates it still touches
    // are its own, so no dialog is expected and the save below can go through.
    f->edtRetorno->SetText("13/05/2026");
    f->edtDistancia->SetFocus();
    vcltest::ProcessEvents();

    f->edtDistancia->SetText("120");
    vcltest::ExpectDialog("Salvo com sucesso!");
    // The remarks are not touched between loading and saving, so finding them in the row shows
    // that the save writes back what was loaded.
    f->SalvaRegistro();
    EXPECT_EQ(Value("SELECT CAST(CAST(RESERVAVIAGEM_DTRETORNO AS DATE) AS VARCHAR(10)) || '/' || "
                    "RESERVAVIAGEM_DISTANCIA || '/' || CAST(RESERVAVIAGEM_OBS AS VARCHAR(40)) FROM CAD_RESERVAVIAGEM "
                    "WHERE RESERVAVIAGEM_ORIGEM = '3550308'")
                  .toString(),
              "2026-05-13/120/LEVAR CADEIRINHA");
    EXPECT_EQ(Rows(), 2);
    // "F5 - EXCLUIR" while "INCLUINDO" clears and still says so.
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    vcltest::ExpectDialog("Excluído com sucesso!");
    vcltest::PressWindowKey(f.get(), VK_F5);
    // No reservation was chosen any more after the save, so both rows stay in spite of the success
    // message.
    EXPECT_EQ(Rows(), 2);
}

// Everything inside the search dialog happens in one handler, which runs while F7 is being
// handled. What the handler takes at its end is then checked on the reservation screen.
TEST_F(ReservaViagemScreen, TheSearchListsTakesAndExportsTheReservations)
{
    Exec("INSERT INTO CAD_VEIC (VEIC_CODIGO, VEIC_PLACA, VEIC_DESCRICAO) VALUES (2, 'XYZ-9876', 'ONIBUS')");
    // The only trip of vehicle 2 and the only one with remarks, so the values checked at the end
    // can come from no other row.
    Exec("INSERT INTO CAD_RESERVAVIAGEM (RESERVAVIAGEM_DTSAIDA, RESERVAVIAGEM_DTRETORNO, COD_CLIENTE, VEIC_CODIGO, "
         "RESERVAVIAGEM_ORIGEM, RESERVAVIAGEM_DESTINO, RESERVAVIAGEM_DISTANCIA, RESERVAVIAGEM_VALOR, "
         "RESERVAVIAGEM_OBS) VALUES ('2026-05-10', '2026-05-12', 5, 2, '3550308', '3509502', 100, 350, 'LEVAR')");
    Exec("INSERT INTO CAD_RESERVAVIAGEM (RESERVAVIAGEM_DTSAIDA, RESERVAVIAGEM_DTRETORNO, COD_CLIENTE, VEIC_CODIGO, "
         "RESERVAVIAGEM_ORIGEM, RESERVAVIAGEM_DESTINO, RESERVAVIAGEM_DISTANCIA, RESERVAVIAGEM_VALOR) VALUES "
         "('2026-05-05', '2026-05-06', 5, 1, '3509502', '3550308', 100, 300)");
    Exec("INSERT INTO CAD_RESERVAVIAGEM (RESERVAVIAGEM_DTSAIDA, RESERVAVIAGEM_DTRETORNO, COD_CLIENTE, VEIC_CODIGO, "
         "RESERVAVIAGEM_ORIGEM, RESERVAVIAGEM_DESTINO, RESERVAVIAGEM_DISTANCIA, RESERVAVIAGEM_VALOR) VALUES "
         "('2026-04-01', '2026-04-02', 5, 1, '3509502', '3550308', 90, 250)"); // already back
    auto f = Open();
    // Lists plate and distance in the order of the query; the distances 90 and 100 tell the van's
    // two trips apart. It leaves the query at its end, so a row must be selected again before one
    // is taken.
    auto codes = [](TpesqReservasViagemF& p) {
        QStringList out;
        for (p.qryReservas->First(); !p.qryReservas->Eof(); p.qryReservas->Next())
            out << p.qryReservas->FieldByName("VEIC_PLACA")->AsString() + " " +
                       p.qryReservas->FieldByName("RESERVAVIAGEM_DISTANCIA")->AsString();
        return out;
    };
    QTemporaryDir dir;
    vcltest::ExpectModal<TpesqReservasViagemF>([&](TpesqReservasViagemF& p) {
        EXPECT_TRUE(p.cbTodos->Checked());
        // By departure: the van on 05/05, then the bus on 10/05. The trip that returned on 02/04
        // is missing until the old ones are asked for, and then comes first.
        EXPECT_EQ(codes(p), QStringList({"ABC-1234 100", "XYZ-9876 100"}));
        vcltest::Press(p.cbAntigas);
        EXPECT_EQ(codes(p), QStringList({"ABC-1234 90", "ABC-1234 100", "XYZ-9876 100"}));
        vcltest::Press(p.cbOrdenar);
        // With this box the bus moves to the front although it leaves last, while the van's two
        // trips keep their order by date.
        EXPECT_EQ(codes(p), QStringList({"XYZ-9876 100", "ABC-1234 90", "ABC-1234 100"}));
        // The spreadsheet: the fields' names, then the rows; an empty list gives the names alone.
        p.WorkbookCreated = 1780000000;
        ASSERT_TRUE(p.ExportTo(dir.path() + "/reservas.xlsx"));
        QFile got(dir.path() + "/reservas.xlsx"), want(MIRAV_OFFICE_GOLDEN_DIR "/reservas.xlsx");
        ASSERT_TRUE(got.open(QIODevice::ReadOnly));
        // With this variable set, the stored workbook is replaced by the one just exported, and
        // the comparison below then reads that copy. The old file is removed first because
        // QFile::copy does not overwrite.
        if (qEnvironmentVariableIsSet("MIRAV_UPDATE_GOLDEN")) {
            QFile::remove(want.fileName());
            QFile::copy(got.fileName(), want.fileName());
        }
        ASSERT_TRUE(want.open(QIODevice::ReadOnly)) << want.fileName().toStdString();
        EXPECT_TRUE(got.readAll() == want.readAll()) << "reservas.xlsx";
        // No vehicle has this code, so the new search finds nothing and the export has only the
        // names to write.
        p.Veiculo = 99;
        p.Localiza();
        ASSERT_TRUE(p.ExportTo(dir.path() + "/vazio.xlsx"));
        QFile empty(dir.path() + "/vazio.xlsx"), header(MIRAV_OFFICE_GOLDEN_DIR "/reservas-vazio.xlsx");
        ASSERT_TRUE(empty.open(QIODevice::ReadOnly));
        if (qEnvironmentVariableIsSet("MIRAV_UPDATE_GOLDEN")) {
            QFile::remove(header.fileName());
            QFile::copy(empty.fileName(), header.fileName());
        }
        ASSERT_TRUE(header.open(QIODevice::ReadOnly));
        EXPECT_TRUE(empty.readAll() == header.readAll()) << "reservas-vazio.xlsx";
        // Taken: the bus's trip goes to the reservation screen.
        p.Veiculo = -1;
        p.Localiza();
        // The ordering chosen above still holds, so the first row is the bus's trip, and Escolhe
        // takes the current row.
        p.qryReservas->First();
        p.Escolhe();
    });
    // Opens the search; the handler above has finished by the time this returns, so the checks
    // below see the reservation already loaded.
    vcltest::PressWindowKey(f.get(), VK_F7);
    EXPECT_EQ(f->lblStatus->Caption(), "ALTERANDO");
    EXPECT_EQ(f->Veiculo, 2);
    EXPECT_EQ(f->edtVeiculo->Text(), "XYZ-9876 - ONIBUS");
    EXPECT_EQ(f->memObs->Text(), "LEVAR");
}
