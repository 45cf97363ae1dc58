/*
 * Gives club tests a database with known rows, a logged-in user and, on request, the contract
 * console on that same database. SetUp prepares the station and logs in; a test then adds rows
 * through the insert helpers or Family, and calls Open last so that the form finds them. The row
 * helpers take their keys from the caller, which is how a Charge can name the contract, card or
 * exam it pays for. The station and the console pointer are shared by all the methods, and
 * TearDown deletes the console while the station still exists.
 */
#pragma once
// A station over a fresh test database with a small club: holder ANA (10) with her son BRUNO (20)
// and a guest (21), two contracts and their instalments, BRUNO's card and screening; CARLA (30)
// holds a contract and has nobody attached. The console reads a fixed day, 2025-06-15.

#include "core/DadosU.h"
#include "leisure/club/cadContratoClubeU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"
#include "tests/support/Station.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

constexpr const char* kSupervisorPassword = "CHAVE-MESTRA7";

class ClubTest : public vcltest::TScreenTest {
protected:
    // The order matters: the configuration is written before the station opens, and the company
    // query needs the open database. PositionEmpresa takes no argument, so CompanyCode is set
    // before it. The users must exist before Login opens the row of one of them.
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        dadosF->RegisterNumber = "01";
        dadosF->CompanyCode = st.Value("SELECT FIRST 1 COD_EMPRESA FROM EMPRESA ORDER BY COD_EMPRESA").toInt();
        dadosF->PositionEmpresa();
        // Both keypad values are zeroed so that no test starts with failures counted or a lock
        // running, whatever dadosF held before.
        dadosF->KeypadFailures = 0;
        dadosF->KeypadLockedUntil = 0;
        st.AddUser(60, "PORTARIA", "portaria-1");
        st.AddUser(61, "GERENTE", "gerente-1");
        st.AddUser(77, "CHEFE", kSupervisorPassword, "ATIVO", "S");
        // Only GERENTE (61) gets these rights. The session starts as PORTARIA, so a test that
        // needs them calls Login("GERENTE", 61) first.
        st.Exec("UPDATE USUARIOS SET USUARIOS_CONTRATO_VER = 'S', USUARIOS_CONTRATO_FINANCEIRO = 'S', "
                "USUARIOS_TRIAGEM_VER = 'S', USUARIOS_CARTEIRINHA_VER = 'S', RECEBER = 'S', "
                "USUARIOS_CONTRATO_ACESSAR = 'S' WHERE CODIGO = 61");
        Login("PORTARIA", 60);
    }
    void TearDown() override
    {
        // A test that never called Open has a null pointer here, and deleting null does nothing.
        // The form goes before the base class tears down and before st, whose database it was
        // given, is destroyed.
        delete console;
        console = nullptr;
        cadContratoClubeActions::Reset();
        vcltest::TScreenTest::TearDown();
    }
    // Switches the session without checking a password. Login and code must belong to the same
    // user, because nothing here compares them.
    void Login(const QString& login, int code)
    {
        dadosF->UserLogin = login;
        dadosF->UserCode = code;
        dadosF->OpenUsuarios(login);
    }
    // An omitted cpf or birth is stored as NULL. The status is fixed at ATIVO, so a test for an
    // inactive customer updates the row afterwards.
    void Customer(int code, const QString& name, const QVariant& cpf = {}, const QVariant& birth = {},
                  const QString& blocked = "N")
    {
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CPF_CNPJ, DT_NASCIMENTO, CLI_BLOQUEADO) "
                "VALUES (?, ?, 'ATIVO', ?, ?, ?)",
                {code, name, cpf, birth, blocked});
    }
    // convidado 0 and parente NULL: a dependant; 1 and 'SIM': a relative; 1 and 'NÃO': a guest.
    void Member(int key, int holder, int person, const QVariant& kinship, int convidado, const QVariant& parente,
                const QVariant& ingresso = {})
    {
        st.Exec("INSERT INTO CAD_DEPENDENTESCLUB (DEPENDENTESCLUB_CODIGO, COD_CLIENTE, COD_CLIENTE_DEP, "
                "DEPENDENTESCLUB_PARENTESTO, DEPENDENTESCLUB_CONVIDADO, DEPENDENTESCLUB_PARENTE, "
                "DEPENDENTESCLUB_INGRESSO) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {key, holder, person, kinship, convidado, parente, ingresso});
    }
    // Dates are ISO text, and plan, value and number of people are the same for each contract.
    // Without conferido the column stays NULL.
    void Contract(int key, int holder, const QString& number, const QString& date, const QString& expiry,
                  const QVariant& conferido = {})
    {
        st.Exec("INSERT INTO CAD_CONTRATOCLUB (CONTRATOCLUB_CODIGO, COD_CLIENTE, CONTRATOCLUB_CREDENCIAL, "
                "CONTRATOCLUB_PLANO, CONTRATOCLUB_VALOR, CONTRATOCLUB_DATA, CONTRATOCLUB_VENCIMENTO, "
                "CONTRATOCLUB_PESSOAS, CONTRATOCLUB_CONFERIDO) VALUES (?, ?, ?, '1 ANO', 1240, ?, ?, 2, ?)",
                {key, holder, number, date, expiry, conferido});
    }
    // A receivable linked to a club row through one of its columns.
    void Charge(int key, int customer, const QString& link, int linkKey, const QString& received, int parcela = 1,
                const QString& due = "2025-06-01")
    {
        // A placeholder can bind a value but not a column name, so link is put into the SQL text
        // itself. Pass the literal name of a RECEBER column, such as CONTRATOCLUB_CODIGO with
        // linkKey 101.
        st.Exec(QStringLiteral("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, %1, PARCELA, VL_PARCELA, BO_RECEBIDA, "
                               "DT_VENCIMENTO) VALUES (?, ?, ?, ?, 100, ?, ?)")
                    .arg(link),
                {key, customer, linkKey, parcela, received, due});
    }
    void Family()
    {
        Customer(10, "ANA HOLDER", "12345678901", "1980-05-10");
        Customer(20, "BRUNO FILHO", "98765432100", "2016-03-02");
        Customer(21, "DORA CONVIDADA", {}, "1990-01-01");
        Customer(22, "EDU NETO", {}, "2020-01-10");
        Customer(30, "CARLA SEM PESSOAS", "11222333000181", "1975-08-20");
        Member(1, 10, 20, "FILHO", 0, {});
        Member(2, 10, 21, "AMIGO(A)", 1, QStringLiteral("NÃO"));
        Member(3, 10, 22, "NETO", 0, {});
        // Seen from 2025-06-15, each holder has one contract that has ended (100 and 300) and one
        // still running (101 and 301).
        Contract(100, 10, "C-2019", "2019-02-01", "2020-02-01", 1);
        Contract(101, 10, "C-2024", "2024-03-01", "2026-03-01");
        Contract(300, 30, "C-CARLA-1", "2023-01-05", "2024-01-05");
        Contract(301, 30, "C-CARLA-2", "2025-01-05", "2026-01-05");
        Charge(500, 10, "CONTRATOCLUB_CODIGO", 101, "S", 1, "2024-04-01");
        // Open but due 2025-07-01, so not yet late on the fixed day. Charge 502 below takes the
        // default due date, 2025-06-01, and is 14 days late.
        Charge(501, 10, "CONTRATOCLUB_CODIGO", 101, "N", 2, "2025-07-01");
        Charge(502, 20, "DEPENDENTESCLUB_CODIGO", 1, "N");
        st.Exec("INSERT INTO CAD_CARTEIRINHA (CARTEIRINHA_CODIGO, COD_CLIENTE, CARTEIRINHA_PASSAPORTE, "
                "CARTEIRINHA_INICIO, CARTEIRINHA_VALIDADE, CARTEIRINHA_VALOR, CARTEIRINHA_RETIRADA) "
                "VALUES (40, 20, '20', '2025-01-01', '2026-01-01', 15, 'SIM')");
        Charge(503, 20, "CARTEIRINHA_CODIGO", 40, "S");
        st.Exec("INSERT INTO CAD_TRIAGEM (TRIAGEM_CODIGO, COD_CLIENTE, TRIAGEM_DTEXAME, TRIAGEM_VALIDADE, "
                "TRIAGEM_VALOR, TRIAGEM_APROVADO) VALUES (50, 20, '2025-06-01', '2025-07-01', 10, 'SIM')");
        Charge(504, 20, "TRIAGEM_CODIGO", 50, "S");
    }
    // A TDateTime counts days, so adding 0.5 gives noon.
    static rtl::TDateTime Day() { return rtl::EncodeDate(2025, 6, 15) + 0.5; }
    TcadContratoClubeF& Open()
    {
        // The form has no owner and belongs to the fixture. Call this once per test, since
        // TearDown deletes only the form that console points to. Price folder and clock are set
        // before the form is shown, so its opening code already sees the fixed day.
        console = new TcadContratoClubeF(nullptr, st.db->Database());
        console->PriceFolder = st.work;
        console->Clock = [] { return Day(); };
        vcltest::ShowForm(console);
        return *console;
    }
    // Chooses the customer in the lookup that the first letter opens.
    void Choose(TcadContratoClubeF& f, const QString& letter, int code, const QString& name, const QString& taxId,
                const QString& birth)
    {
        QString searched;
        // The handler is registered before the typing, because the key press is what opens the
        // lookup. If the lookup never ran, searched would stay empty and the comparison below
        // would fail.
        vcltest::ExpectModal<TcadBuscaClienteF>([&](TcadBuscaClienteF& lookup) {
            searched = lookup.suiEdit1->Text();
            lookup.CustomerCode = code;
            lookup.CustomerName = name;
            lookup.TaxId = taxId;
            lookup.BirthDate = birth;
        });
        vcltest::Type(f.edtTitular, letter);
        EXPECT_EQ(searched, letter.toUpper());
    }
    // Walks the whole dataset, so the cursor moves; it ends on the first row, not where it was
    // before. A closed dataset gives an empty list.
    static QList<int> Keys(TDataSet* q, const char* field)
    {
        QList<int> keys;
        if (!q->Active()) return keys;
        for (q->First(); !q->Eof(); q->Next()) keys << q->FieldByName(QLatin1String(field))->AsInteger();
        q->First();
        return keys;
    }
    // Every line of every file under a folder of the data root.
    QString FilesText(const QString& windowsFolder) const
    {
        QString text;
        // The iterator promises no order of files, so look for a piece of text in the result and
        // do not rely on its position. Files that cannot be opened are left out.
        QDirIterator it(win::MapPath(windowsFolder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly)) text += QString::fromUtf8(f.readAll());
        }
        return text;
    }

    TStation st;
    TcadContratoClubeF* console = nullptr;
};
