// The birthday list against the test database: the month box, a day picked in the calendar, the
// e-mail filter, the registration opened on the row's customer, and the export against its
// references.

#include "db/testing/TestDatabase.h"
#include "people/CadClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"
#include "services/office/cadAniversariantesU.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

class Aniversariantes : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME) VALUES (3, 'CENTRO')");
        Person(1, "ZULEICA", QDate(2000, 2, 29), "z@x.test");
        Person(2, "BRUNO", QDate(1990, 5, 15), "b@x.test");
        Person(3, "CARLA", QDate(1996, 2, 29), nullptr);
        Person(4, "ANA", QDate(1985, 5, 2), nullptr);
        Person(5, "EMPRESA LTDA", QDate(2001, 5, 3), "e@x.test", "JURÍDICA");
        Person(6, "INATIVA", QDate(1980, 5, 4), "i@x.test", "FÍSICA", "INATIVO");
        Exec("UPDATE CLIENTES SET BAIRRO_CODIGO = 3, ENDERECO_RESIDENCIAL = 'RUA A', NR_RESIDENCIAL = '10', "
             "CELULAR = '(11)98888-7777' WHERE COD_CLIENTE = 2");
    }
    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& params = {}) { return db().ExecSQL(sql, params); }
    void Person(int code, const char* name, QDate born, const char* email, const char* kind = "FÍSICA",
                const char* status = "ATIVO")
    {
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, DT_NASCIMENTO, EMAIL, TIPO_CLIENTE, "
             "CLI_STATUS) VALUES (?, ?, ?, ?, ?, ?, ?)",
             {code, QString::fromUtf8(name), QString::fromUtf8(name), born,
              email ? QVariant(QString::fromUtf8(email)) : QVariant(QMetaType(QMetaType::QString)),
              QString::fromUtf8(kind), QString::fromUtf8(status)});
    }
    std::unique_ptr<TcadAniversariantesF> Open()
    {
        auto f = std::make_unique<TcadAniversariantesF>(nullptr, &db());
        f->Now = [] { return rtl::QDateTimeToDateTime(QDateTime(QDate(2026, 5, 10), QTime(9, 0))); };
        vcltest::ShowForm(f.get());
        return f;
    }
    static QStringList Names(TcadAniversariantesF& f)
    {
        QStringList out;
        TQuery* q = f.qryAniversariantes;
        for (q->First(); !q->Eof(); q->Next()) out << q->FieldByName("FANTASIA")->AsString();
        q->First();
        return out;
    }
    std::unique_ptr<TestDatabase> t_;
};

} // namespace

TEST_F(Aniversariantes, TheMonthTheDayAndTheEmailFilterChooseWhoIsListed)
{
    auto f = Open();
    EXPECT_EQ(f->suiComboBox1->Text(), "MAIO");
    EXPECT_EQ(Names(*f), QStringList({"ANA", "BRUNO"}));
    f->suiComboBox1->SetItemIndex(0);
    f->suiComboBox1Change(nullptr);
    EXPECT_EQ(Names(*f), QStringList({"ANA", "BRUNO", "CARLA", "ZULEICA"}));

    // The calendar: shown by the picture, hidden by any other click; a day picked filters by it.
    f->Image1Click(nullptr);
    EXPECT_TRUE(f->Panel3->Visible());
    vcltest::SavePng(f.get(), "aniversariantes-calendario");
    f->MonthCalendar1->SetDate(rtl::QDateToDateTime(QDate(2028, 2, 29)));
    f->MonthCalendar1Click(nullptr);
    EXPECT_TRUE(f->FiltroDia);
    EXPECT_EQ(f->suiComboBox1->ItemIndex(), -1);
    EXPECT_EQ(Names(*f), QStringList({"CARLA", "ZULEICA"}));
    f->CheckBox1->SetChecked(true);
    EXPECT_FALSE(f->Panel3->Visible());
    EXPECT_EQ(Names(*f), QStringList({"ZULEICA"}));
    f->Image1Click(nullptr);
    f->EscondeCalendario(nullptr);
    EXPECT_FALSE(f->Panel3->Visible());
    f->suiComboBox1->SetItemIndex(5);
    f->suiComboBox1Change(nullptr);
    EXPECT_FALSE(f->FiltroDia);
    EXPECT_EQ(Names(*f), QStringList({"BRUNO"}));
    EXPECT_EQ(f->qryAniversariantes->FieldByName("BAIRRO_NOME")->AsString(), "CENTRO");

    // A double click opens the registration on the row's customer.
    int opened = 0;
    vcltest::ExpectModal<TCadClientesF>([&](TCadClientesF& c) { opened = c.CustomerToEdit; });
    f->suiDBGrid1DblClick(nullptr);
    EXPECT_EQ(opened, 2);
}

TEST_F(Aniversariantes, TheExportWritesTheFieldNamesAndTheRows)
{
    QTemporaryDir dir;
    auto f = Open();
    f->WorkbookCreated = 1767225600; // 01/01/2026 00:00 UTC
    QString opened;
    bool enabledWhileOpening = true;
    f->OpenWorkbook = [&](const QString& p) {
        opened = p;
        enabledWhileOpening = f->suiButton3->Enabled();
    };
    ASSERT_TRUE(f->ExportTo(dir.path() + "/lista.xlsx"));
    f->suiComboBox1->SetItemIndex(7);
    f->suiComboBox1Change(nullptr);
    ASSERT_TRUE(f->qryAniversariantes->IsEmpty());
    ASSERT_TRUE(f->ExportTo(dir.path() + "/vazio.xlsx"));
    for (auto [got, want] :
         {std::pair{"lista.xlsx", "aniversariantes.xlsx"}, {"vazio.xlsx", "aniversariantes-vazio.xlsx"}}) {
        QFile g(dir.path() + "/" + got), w(QStringLiteral(MIRAV_OFFICE_GOLDEN_DIR) + "/" + want);
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        if (qEnvironmentVariableIsSet("MIRAV_UPDATE_GOLDEN") || !w.exists()) {
            ASSERT_TRUE(w.open(QIODevice::WriteOnly));
            w.write(g.readAll());
            ADD_FAILURE() << "reference written, review it: " << want;
            continue;
        }
        ASSERT_TRUE(w.open(QIODevice::ReadOnly));
        EXPECT_TRUE(g.readAll() == w.readAll()) << want;
    }
    vcltest::Press(f->suiButton3);
    EXPECT_EQ(opened, win::MapPath("c:\\rivurudi\\Aniversariantes MIRAV.xlsx"));
    EXPECT_FALSE(enabledWhileOpening);
    EXPECT_TRUE(f->suiButton3->Enabled());
}
