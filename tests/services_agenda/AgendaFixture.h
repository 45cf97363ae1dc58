/*
 * Gives each test a new database with two users and two professionals, and helpers to write and
 * read agenda rows. A test fills a TBookingRow, Book inserts it and returns its code, and Moment
 * and Span read the stored times back by that code. Days default to kHoje, so expected texts do
 * not depend on the real date. Dia and Hora produce rtl times, while At produces the QDateTime
 * used as a statement parameter. SetUp has to run before db() is used, because t_ is null until
 * then.
 */
#pragma once
// A real test database per test with the agenda's professionals, users and appointments, and a
// fixed day: 10/05/2026, noon.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "services/agenda/AgendaRules.h"

#include <QDateTime>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

// Must stay in the global namespace: gtest finds it through the namespace of QString, and then
// prints readable text in failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace agendatest {

inline const QDate kHoje(2026, 5, 10);
inline rtl::TDateTime Dia(const QDate& d) { return rtl::QDateToDateTime(d); }
// The time needs two-digit hours: "9:00" does not parse, and QDateTime turns an invalid time into
// midnight without an error.
inline rtl::TDateTime Hora(const QDate& d, const QString& hhmm)
{
    return rtl::QDateTimeToDateTime(QDateTime(d, QTime::fromString(hhmm, QStringLiteral("HH:mm"))));
}

// The times of slots first to last.
inline QStringList Times(int first, int last)
{
    QStringList out;
    // Both ends are included; a last below first gives an empty list.
    for (int n = first; n <= last; ++n) out << AgendaRules::SlotTime(n);
    return out;
}

// The users: who booked, who changed a description.
constexpr int kRecepcao = 51;
constexpr int kGerente = 52;
// The professionals: Ana works with her assistant Bia.
constexpr int kAna = 7;
constexpr int kBia = 8;

// Tests fill this with designated initializers, which must follow the declaration order, so moving
// a field breaks their compilation.
struct TBookingRow {
    int Professional = kAna;
    QDate Date = kHoje;
    // Left empty, these do not parse as times and are stored as midnight.
    QString Start, End;
    // A typed null, written as NULL: a booking that has a name but no customer code.
    QVariant Customer = QVariant(QMetaType(QMetaType::Int));
    QString Name = QStringLiteral("MARIA DA SILVA");
    bool Confirmed = false;
    bool Unavailable = false;
    int User = kRecepcao;
    QVariant User2 = QVariant(QMetaType(QMetaType::Int));
    QString Description = QStringLiteral("CONSULTA");
};

} // namespace agendatest

class AgendaTest : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (?, 'RECEPCAO', 'ATIVO')", {agendatest::kRecepcao});
        Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (?, 'GERENTE', 'ATIVO')", {agendatest::kGerente});
        // Bia goes in first because Ana's row refers to her code.
        AddProfessional(agendatest::kBia, "BIA SOUZA");
        AddProfessional(agendatest::kAna, "ANA LIMA", agendatest::kBia);
    }
    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& params = {}) { return db().ExecSQL(sql, params); }
    QVariant Value(const QString& sql, const QVariantList& params = {}) { return db().QueryValue(sql, params); }

    void AddProfessional(int code, const char* name, int partner = 0, const char* agenda = "S",
                         const char* status = "ATIVO")
    {
        // Without a partner, COD_FUNCIONARIO2 is stored as 0, not NULL.
        Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS, FUNC_AGENDA, COD_FUNCIONARIO2) "
             "VALUES (?, ?, ?, ?, ?)",
             {code, QString::fromUtf8(name), QString::fromUtf8(status), QString::fromUtf8(agenda), partner});
    }
    void AddCustomer(int code, const char* name)
    {
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (?, ?, 'ATIVO')",
             {code, QString::fromUtf8(name)});
    }
    // An open instalment of the customer due on that day.
    void AddInstalment(int code, int customer, const QDate& due, const char* received = "N")
    {
        Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, BO_RECEBIDA, DT_VENCIMENTO, VL_PARCELA) VALUES (?, ?, ?, "
             "?, 50)",
             {code, customer, QString::fromUtf8(received), QDateTime(due, QTime(0, 0))});
    }
    // A row written as the screen writes it; its code.
    int Book(const agendatest::TBookingRow& r)
    {
        // RDB$DATABASE has exactly one row, so the generator advances once, and the code is known
        // before the insert.
        const int code = Value("SELECT GEN_ID(GEN_HORARIO_ID, 1) FROM RDB$DATABASE").toInt();
        // Unavailable is stored in HORARIO_CANCELOU. HORARIO_DESMARCOU is fixed at 'N', so a test
        // that needs it set updates the row afterwards.
        Exec("INSERT INTO CAD_HORARIO (HORARIO_CODIGO, COD_CLIENTE, COD_FUNCIONARIO, HORARIO_INICIO, HORARIO_FIM, "
             "HORARIO_NOME, HORARIO_DESCRICAO, HORARIO_CONFIRMOU, HORARIO_CANCELOU, HORARIO_DESMARCOU, USUARIO_CODIGO, "
             "USUARIO_CODIGO2, HORARIO_RAIOX, HORARIO_VALOR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?, ?, 'N', 0)",
             {code, r.Customer, r.Professional, At(r.Date, r.Start), At(r.Date, r.End), r.Name, r.Description,
              r.Confirmed ? "S" : "N", r.Unavailable ? "S" : "N", r.User, r.User2});
        return code;
    }
    static QDateTime At(const QDate& d, const QString& hhmm)
    {
        return QDateTime(d, QTime::fromString(hhmm, QStringLiteral("HH:mm")));
    }
    // HORARIO_INICIO or HORARIO_FIM of a row; 0 when there is none.
    rtl::TDateTime Moment(int code, const char* column)
    {
        TQuery q(&db());
        // The column name goes into the text because it cannot be a parameter; the code is bound.
        q.SQL.SetText(
            QStringLiteral("SELECT %1 FROM CAD_HORARIO WHERE HORARIO_CODIGO = :c").arg(QLatin1String(column)));
        q.ParamByName(QStringLiteral("c")).SetAsInteger(code);
        q.Open();
        return q.Eof() ? 0 : q.Fields(0)->AsDateTime();
    }
    // start-end of a row, "HH:MM-HH:MM", with its date when it is not today.
    QString Span(int code)
    {
        const rtl::TDateTime s = Moment(code, "HORARIO_INICIO");
        // Moment's 0 stands for a missing row here.
        if (s == 0) return QStringLiteral("(nenhuma)");
        const QString day = rtl::DateOf(s) == agendatest::Dia(agendatest::kHoje)
                                ? QString()
                                : rtl::FormatDateTime(QStringLiteral("dd/mm "), s);
        // In these formats "nn" is minutes and "mm" months. A booking on 12 May from 08:00 to
        // 08:30 gives "12/05 08:00-08:30", and the same one on kHoje gives "08:00-08:30".
        return day + rtl::FormatDateTime(QStringLiteral("hh:nn"), s) + QLatin1Char('-') +
               rtl::FormatDateTime(QStringLiteral("hh:nn"), Moment(code, "HORARIO_FIM"));
    }
    int Rows() { return Value("SELECT COUNT(*) FROM CAD_HORARIO").toInt(); }

    // Owns the database that db() refers to, so a form built on &db() must be destroyed before the
    // fixture.
    std::unique_ptr<TestDatabase> t_;
};
