// Saving machine rentals on a real database: the first line of a new rental with its header and
// receivable, the receivable kept in line with the total in every state of its rows (open,
// settled, in collection), the header's checks, a fault forced on the receivable, and the screen's
// "SALVAR" and "F4 - SALVAR".

#include "MachineRentalFixture.h"
#include "StaysFixture.h"
#include "core/principalU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/cadLocacaoRules.h"
#include "services/stays/cadLocacaoU.h"

#include <QApplication>

namespace {

namespace LR = cadLocacaoRules;
using LocacaoRules::TKind;
using rtl::Currency;

// Works on the rules directly and carries one header entry from save to save, as the state the
// screen would hold. Customer 1 exists before each test, so the default header can refer to it.
class RentalSave : public StaysTest {
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        AddCustomer(1, "JOAO PEDREIRA", "12345678909");
    }
    // Gives a header not yet saved, with the letter P and dates already filled by the shared
    // fixture; customer -1 stands for none.
    LR::THeaderEntry Header(const QString& os = "1234", int customer = 1)
    {
        return machinerental::Header(os, customer);
    }
    // Builds a line that passes the checks unless a test spoils a field. The total is taken as
    // given and not worked out from the rate, so tests can pick sums freely; 400 does agree with
    // 08:00 to 12:00 at 100. User 3 is the one later seen in USUARIO_EXCLUIU.
    LR::TLineSave Line(LR::THeaderEntry& h, TKind kind, double total)
    {
        LR::TLineSave s;
        s.Header = h;
        s.Line.Kind = kind;
        s.Line.EntradaHora = QTime(8, 0);
        s.Line.SaidaHora = QTime(12, 0);
        s.Line.TotalDiaria = 2;
        s.Line.VlUnitario = Currency(100);
        s.Line.VlTotal = Currency(total);
        s.DataItem = "02/03/26";
        s.DtEntrada = "01/03/26";
        s.DtSaida = "02/03/26";
        s.Station = 1;
        s.User = 3;
        return s;
    }
    // Saves a line and carries the header on, as the screen does.
    void Save(LR::THeaderEntry& h, TKind kind, double total)
    {
        LR::TLineSave s = Line(h, kind, total);
        // An empty result means saved. The assertion leaves only this helper when it fails, so the
        // calling test still runs on.
        const std::optional<LR::TRefusal> refusal = LR::SaveLine(db(), s);
        ASSERT_FALSE(refusal) << refusal->Message.toStdString();
        // The saved header brings back the key, the total and NewRental as false. Without this
        // copy the next save would try to create 1234P again and be refused as a duplicate.
        h = s.Header;
    }
    // Ordered by key, so a row created later comes last. The final column is empty while the
    // receivable is not excluded.
    QStringList Receivables()
    {
        return Rows("SELECT COD_CLIENTE, VL_PARCELA, BO_RECEBIDA, DESCRICAO, NF, USUARIO_EXCLUIU FROM RECEBER "
                    "ORDER BY REC_CODIGO");
    }
    // Writes the same amount to every row not excluded, so it fits a rental with a single live
    // receivable.
    void Settle(double amount)
    {
        Exec("UPDATE RECEBER SET BO_RECEBIDA = 'S', VL_REC_DINHEIRO = ? WHERE USUARIO_EXCLUIU IS NULL", {amount});
    }
    // Saves the rental without a line, which takes the total from the lines left in the database
    // and brings the receivables into step.
    void Recompute(LR::THeaderEntry& h) { ASSERT_FALSE(LR::SaveRental(db(), h, 1, 3)); }
};

TEST_F(RentalSave, TheFirstLineCreatesHeaderLineAndReceivable)
{
    LR::THeaderEntry h = Header();
    Save(h, TKind::Hora, 400);
    EXPECT_FALSE(h.NewRental);
    EXPECT_GT(h.Rental, 0);
    EXPECT_EQ(h.Total, Currency(400));
    EXPECT_EQ(Rows("SELECT LOCACAO_OS, LOCACAO_OSNUMERO, LOCACAO_OSLETRA, LOCACAO_TOTAL, COD_CLIENTE FROM CAD_LOCACAO"),
              QStringList{"1234P | 1234 | P | 400 | 1"});
    // The hours are not set by the helper: "04:00" and 4 are derived from the entry and exit times
    // during the save.
    EXPECT_EQ(Rows("SELECT LOCACAOITEM_CODIGO, LOCACAOITEM_TIPO, LOCACAOITEM_TOTALHORA, LOCACAOITEM_TOTALHORADECIMAL, "
                   "LOCACAOITEM_VLTOTAL FROM CAD_LOCACAOITEM"),
              QStringList{"1 | HORA | 04:00 | 4 | 400"});
    // NF carries the number without its letter, the description is the line's kind, and the due
    // date comes from the header, not from the line.
    EXPECT_EQ(Rows("SELECT LOCACAO_CODIGO, COD_SETOR, NF, DESCRICAO, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, PARCELA, "
                   "SUBPARCELA, ECF_CODIGO, DT_VENCIMENTO FROM RECEBER"),
              QStringList{QString("%1 | -11 | 1234 | HORA | 400 | 400 | N | 1 | 1 | 1 | 10/03/2026").arg(h.Rental)});
    EXPECT_GT(Value("SELECT NOTA_FISCAL FROM RECEBER").toInt(), 0);
}

TEST_F(RentalSave, TheReceivableFollowsTheTotalInEveryState)
{
    LR::THeaderEntry h = Header();
    Save(h, TKind::Hora, 400);
    // A second line of another kind raises the open row; the kinds in order.
    Save(h, TKind::Diaria, 250);
    // 400 plus 250 raises the same row to 650 instead of adding a second one. The kinds are sorted
    // by name, so DIÁRIA comes first although HORA was saved earlier.
    EXPECT_EQ(Receivables(), QStringList{"1 | 650 | N | DIÁRIA - HORA | 1234 | "});

    // Settled in full by one payment, then lowered: the settled row keeps its value.
    Settle(650);
    // Removes the daily line only; header total and receivables stay as they were until the
    // recompute that follows.
    LocacaoRules::DeleteLine(db(), h.Rental, 2);
    Recompute(h);
    EXPECT_EQ(h.Total, Currency(400));
    // The total is now 400 against 650 paid. The settled row keeps its old description as well as
    // its value, and no negative row is made for the excess.
    EXPECT_EQ(Receivables(), QStringList{"1 | 650 | S | DIÁRIA - HORA | 1234 | "});
    EXPECT_EQ(h.Received, Currency(650));

    // Raised above what was paid: a new open row for the difference.
    Save(h, TKind::Km, 350);
    // The lines now add up to 400 plus 350, or 750; less the 650 paid, 100 remains to be received.
    // The new row describes the current kinds.
    EXPECT_EQ(Receivables(),
              (QStringList{"1 | 650 | S | DIÁRIA - HORA | 1234 | ", "1 | 100 | N | HORA - KM | 1234 | "}));
    // That row follows later changes.
    Save(h, TKind::Km, 50);
    // Another 50 makes 800, and less 650 the open row moves from 100 to 150.
    EXPECT_EQ(Receivables().last(), "1 | 150 | N | HORA - KM | 1234 | ");
}

TEST_F(RentalSave, DeletingEveryLineExcludesTheOpenRowButNotOneInCollection)
{
    LR::THeaderEntry h = Header();
    Save(h, TKind::Hora, 400);
    // DT_COBRANCA is what marks this open row as being in collection. Key 900 is written by hand
    // and is expected after the generated one in the list.
    Exec("INSERT INTO RECEBER (REC_CODIGO, LOCACAO_CODIGO, COD_CLIENTE, VL_PARCELA, BO_RECEBIDA, DT_COBRANCA) "
         "VALUES (900, ?, 1, 300, 'N', '2026-03-05')",
         {h.Rental});
    LocacaoRules::DeleteLine(db(), h.Rental, 1);
    Recompute(h);
    EXPECT_EQ(h.Total, Currency(0));
    // With no lines left, the rental's own row goes to 0, loses its description and is marked with
    // user 3. The row in collection keeps its 300 and gets no mark.
    EXPECT_EQ(Receivables(), (QStringList{"1 | 0 | N |  | 1234 | 3", "1 | 300 | N |  |  | "}));
}

TEST_F(RentalSave, ARentalWithoutCustomerWritesNoCustomer)
{
    // The -1 must become null in both tables and never be stored as a customer code; null shows as
    // an empty text in the rows.
    LR::THeaderEntry h = Header("77", -1);
    Save(h, TKind::Hora, 100);
    EXPECT_EQ(Receivables(), QStringList{" | 100 | N | HORA | 77 | "});
    EXPECT_EQ(Rows("SELECT COD_CLIENTE FROM CAD_LOCACAO"), QStringList{""});
}

TEST_F(RentalSave, HeaderChecksAndANewLetter)
{
    LR::THeaderEntry h = Header();
    Save(h, TKind::Hora, 400);
    const QStringList before = Rows("SELECT LOCACAO_CODIGO, LOCACAO_OS FROM CAD_LOCACAO");

    struct TCase {
        QString os, data, vencimento;
        double total;
        QString dataItem;
        const char* message;
        LR::TFocus focus;
    };
    // Each row spoils one field and leaves the others valid, so message and focus can be traced to
    // that field. The same date message serves three fields, which only the focus tells apart.
    const TCase cases[] = {
        {"1234", "02/03/26", "10/03/26", 50, "02/03/26", "OS já cadastrada!", LR::TFocus::Os},
        {"", "02/03/26", "10/03/26", 50, "02/03/26", "Favor informar uma OS!", LR::TFocus::Os},
        {"1235", "", "10/03/26", 50, "02/03/26", "Favor informar uma data válida!", LR::TFocus::Data},
        {"1235", "02/03/26", "", 50, "02/03/26", "Favor informar uma data válida!", LR::TFocus::Vencimento},
        {"1235", "02/03/26", "10/03/26", 0, "02/03/26", "Valor inválido!", LR::TFocus::Valor},
        {"1235", "02/03/26", "10/03/26", 50, "", "Favor informar uma data válida!", LR::TFocus::DataItem},
    };
    for (const TCase& c : cases) {
        LR::THeaderEntry n = Header(c.os);
        n.Data = c.data;
        n.Vencimento = c.vencimento;
        LR::TLineSave s = Line(n, TKind::Hora, c.total);
        s.DataItem = c.dataItem;
        const std::optional<LR::TRefusal> refusal = LR::SaveLine(db(), s);
        ASSERT_TRUE(refusal) << c.message;
        EXPECT_EQ(refusal->Message, c.message);
        EXPECT_EQ(refusal->Focus, c.focus) << c.message;
        // A refusal must leave the entry as a new rental; otherwise a corrected second attempt
        // would try to update a row that does not exist.
        EXPECT_TRUE(s.Header.NewRental);
    }
    // The refused saves may leave no header or line behind, so the tables still show the first
    // rental alone.
    EXPECT_EQ(Rows("SELECT LOCACAO_CODIGO, LOCACAO_OS FROM CAD_LOCACAO"), before);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_LOCACAOITEM").toInt(), 1);

    // The company's own CNPJ may have a line of 0.
    Exec("UPDATE EMPRESA SET CNPJ = '11.222.333/0001-81'");
    // The update above changes nothing when EMPRESA has no row, so one is inserted in that case
    // and the number is present either way.
    if (!Value("SELECT COUNT(*) FROM EMPRESA").toInt())
        Exec("INSERT INTO EMPRESA (CNPJ) VALUES ('11.222.333/0001-81')");
    // The same digits as the company's, without punctuation, so the two numbers must be compared
    // by digits. For customer 1 a total of 0 was refused above.
    AddCustomer(2, "A PROPRIA", "11222333000181");
    LR::THeaderEntry own = Header("1240", 2);
    Save(own, TKind::Hora, 0);

    // Only a new letter on a saved rental: the number stays, the letter changes.
    h.NovaLetra = "A";
    Recompute(h);
    EXPECT_EQ(h.Os, "1234");
    EXPECT_EQ(h.Letra, "A");
    EXPECT_TRUE(h.NovaOs.isEmpty());
    EXPECT_EQ(Rows(QString("SELECT LOCACAO_OS, LOCACAO_OSNUMERO, LOCACAO_OSLETRA FROM CAD_LOCACAO WHERE "
                           "LOCACAO_CODIGO = %1")
                       .arg(h.Rental)),
              QStringList{"1234A | 1234 | A"});
    // 1240 with letter P already belongs to the rental just saved. The clash is reported on the
    // field for the new number, not on the original one.
    h.NovaOs = "1240";
    h.NovaLetra = "P";
    const std::optional<LR::TRefusal> taken = LR::SaveRental(db(), h, 1, 3);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->Message, "OS já cadastrada!");
    EXPECT_EQ(taken->Focus, LR::TFocus::NovaOs);
}

TEST_F(RentalSave, TwoStationsSavingNewRentalsAtOnceKeepTheirOwnRows)
{
    // A second connection to the same database plays the other station. Both transactions are open
    // before either save, so neither sees the other's uncommitted rows, and keys taken as the
    // highest visible one plus 1 would collide.
    auto other = std::make_unique<TDatabase>();
    other->Params = t_->Params();
    other->Open();
    db().StartTransaction();
    other->StartTransaction();
    LR::THeaderEntry mine = Header("500"), theirs = Header("501");
    LR::TLineSave a = Line(mine, TKind::Hora, 100), b = Line(theirs, TKind::Diaria, 250);
    ASSERT_FALSE(LR::SaveLine(db(), a));
    ASSERT_FALSE(LR::SaveLine(*other, b));
    // The station that saved second commits first, so the result may not depend on commits
    // following the order of the saves.
    other->Commit();
    db().Commit();
    EXPECT_NE(a.Header.Rental, b.Header.Rental);
    // The join ties line and receivable to their rental by key; a mixed-up key would show the
    // wrong kind or amount beside a form number, or extra rows.
    EXPECT_EQ(Rows("SELECT L.LOCACAO_OS, I.LOCACAOITEM_TIPO, R.VL_PARCELA FROM CAD_LOCACAO L JOIN CAD_LOCACAOITEM I ON "
                   "I.LOCACAO_CODIGO = L.LOCACAO_CODIGO JOIN RECEBER R ON R.LOCACAO_CODIGO = L.LOCACAO_CODIGO "
                   "ORDER BY 1"),
              (QStringList{"500P | HORA | 100", "501P | DIÁRIA | 250"}));
}

TEST_F(RentalSave, AFaultOnTheReceivableLeavesNoHeaderAndNoLine)
{
    db().ExecDirect("CREATE EXCEPTION E_TESTE 'falha forçada'");
    // The fault hits the insert into RECEBER, so whatever the save has already written for header
    // and line must be rolled back. It surfaces as an exception and not as a refusal.
    db().ExecDirect("CREATE TRIGGER RECEBER_FALHA FOR RECEBER BEFORE INSERT AS BEGIN EXCEPTION E_TESTE; END");
    LR::THeaderEntry h = Header();
    LR::TLineSave s = Line(h, TKind::Hora, 400);
    EXPECT_ANY_THROW(LR::SaveLine(db(), s));
    db().ExecDirect("DROP TRIGGER RECEBER_FALHA");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_LOCACAO").toInt(), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_LOCACAOITEM").toInt(), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM RECEBER").toInt(), 0);
}

TEST_F(RentalSave, TheScreenSavesALineThenTheRental)
{
    TcadLocacaoF f(nullptr, &db());
    // A fixed day keeps the screen's date-dependent behaviour the same whenever the test runs.
    f.Today = QDate(2026, 3, 10);
    f.Station = 1;
    vcltest::ShowForm(&f);
    vcltest::Type(f.edtOS, "1234");
    // Moving the focus matters: the fields do their work on being left. Leaving the date below
    // copies it to the due date and to the line's date, as the two checks show.
    f.edtLetra->SetFocus();
    f.edtData->SetFocus();
    vcltest::Type(f.edtData, "02/03/26");
    f.edtDataItem->SetFocus();
    EXPECT_EQ(f.edtVencimento->Text(), "02/03/26");
    EXPECT_EQ(f.edtDataItem->Text(), "02/03/26");
    f.cbTipo->SetItemIndex(f.cbTipo->Items().IndexOf("HORA"));
    // The handler is called directly because the index was set from code and not by a user's
    // choice.
    f.cbTipoChange(f.cbTipo);
    // With the caret at the start the four digits overwrite the field from the left and the colon
    // is skipped, so "0800" becomes 08:00.
    f.edtEntrada->SetSelStart(0);
    vcltest::Type(f.edtEntrada, "0800");
    f.edtSaida->SetSelStart(0);
    vcltest::Type(f.edtSaida, "1200");
    f.edtValor->SetText("100,00");
    vcltest::Press(f.btnSalvarItem);
    EXPECT_FALSE(f.NewRental);
    EXPECT_EQ(f.lblModo->Caption(), "Alterando Registro");
    // Four hours at 100 give 400, worked out by the screen from the typed fields.
    EXPECT_EQ(f.lblTotal->Caption(), "400,00");
    EXPECT_EQ(f.qryItens->RecordCount(), 1);
    EXPECT_EQ(f.cbTipo->Text(), "HORA"); // the next line starts from this one
    EXPECT_EQ(f.edtDataItem->Text(), "02/03/26");
    // The payment is written behind the screen's back, so Recebidos has to be called to read it
    // again. The row stays flagged 'N', which makes this a part payment.
    Exec("UPDATE RECEBER SET VL_REC_DINHEIRO = 150");
    f.Recebidos();
    EXPECT_EQ(f.lblTotalRecebido->Caption(), "150,00");
    vcltest::SavePng(&f, "cadLocacao-salvo");

    // The expected dialog is registered before the button is pressed, since the press does not
    // return until the dialog is answered.
    vcltest::ExpectDialog("Alterado com sucesso!");
    vcltest::Press(f.btnSalvar);
    EXPECT_TRUE(f.NewRental);
    EXPECT_EQ(Rows("SELECT LOCACAO_OS, LOCACAO_TOTAL, LOCACAO_TOTALRECEBIDO FROM CAD_LOCACAO"),
              QStringList{"1234P | 400 | 150"});
    // The part payment neither closes the receivable nor splits it: the row still shows the full
    // 400 and is open.
    EXPECT_EQ(Rows("SELECT VL_PARCELA, BO_RECEBIDA FROM RECEBER"), QStringList{"400 | N"});

    // "F4 - SALVAR" on a new rental with a typed line: the header alone, after the line's message.
    QApplication::setActiveWindow(&f);
    vcltest::Type(f.edtOS, "1300");
    // Setting the text without moving the focus skips the copying of the date, so the line's own
    // date stays empty and causes the first message.
    f.edtData->SetText("03/03/26");
    f.edtVencimento->SetText("03/03/26");
    f.edtValor->SetText("80,00");
    vcltest::ExpectDialog("Favor informar uma data válida!");
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::PressKey(&f, VK_F4);
    EXPECT_EQ(Rows("SELECT LOCACAO_OS, LOCACAO_TOTAL FROM CAD_LOCACAO ORDER BY LOCACAO_CODIGO"),
              (QStringList{"1234P | 400", "1300P | 0"}));
    // The counts still come from the first rental: the refused line was not stored, and a header
    // with a total of 0 created no receivable.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_LOCACAOITEM").toInt(), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM RECEBER").toInt(), 1);
}

TEST_F(RentalSave, TheReceivablesConsoleOpensTheRentalOfAnInstalment)
{
    LR::THeaderEntry h = Header();
    Save(h, TKind::Hora, 400);
    // Registration fills the function that the receivables console calls to open a rental, so the
    // console needs no direct call to this screen.
    cadLocacaoU::RegisterScreens();
    ASSERT_TRUE(cadConsultaReceberU::RentalScreen());
    // The checks are registered beforehand and run while the form is open; the call further down
    // returns once it is closed.
    vcltest::ExpectModal<TcadLocacaoF>([&h](TcadLocacaoF& f) {
        EXPECT_EQ(f.RentalKey, h.Rental);
        EXPECT_FALSE(f.NewRental);
        EXPECT_EQ(f.edtOS->Text(), "1234");
        // Opened from the receivables console, the screen does not offer its own way to receive.
        EXPECT_FALSE(f.btnReceber->Enabled());
        EXPECT_EQ(f.lblTotal->Caption(), "400,00");
    });
    cadConsultaReceberU::RentalScreen()(&db(), h.Rental);
    // The function is held globally, so it is cleared here along with the registered screens to
    // keep later tests from inheriting them.
    cadConsultaReceberU::RentalScreen() = nullptr;
    PrincipalScreens::Reset();
}

} // namespace
