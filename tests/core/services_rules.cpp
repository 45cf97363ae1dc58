#include "core/principalServicesRules.h"

#include <gtest/gtest.h>

namespace R = PrincipalServicesRules;

namespace {

TEST(ServicesRules, KeyTokens)
{
    struct Case {
        uint16_t vk;
        bool shift, caps;
        const char* name;
        const char* token;
    };
    const Case cases[] = {
        {'A', false, false, "", "a"},
        {'A', true, false, "", "A"},
        {'A', false, true, "", "A"},
        {'A', true, true, "", "a"},
        {'5', true, false, "", "5"},
        {'@', false, false, "", "@"},
        {0x63, false, false, "", "3"},
        {13, false, false, "", "[ENTER]"},
        {9, false, false, "Tab", ""},
        {8, false, false, "", "[BKSP]"},
        {32, false, false, "", " "},
        {37, false, false, "", "[SETA ESQUERDA]"},
        {112, false, false, "", "[F1]"},
        {123, false, false, "", "[F12]"},
        {186, false, false, "", "Ç"},
        {226, false, false, "", "\\"},
        {219, false, false, "", "´"},
        {145, false, false, "", "[SCROL LOCK]"},
        {0xFE, false, false, "Clear", "[Clear]"},
        {0xFE, false, false, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::KeyToken(c.vk, c.shift, c.caps, QString::fromUtf8(c.name)), QString::fromUtf8(c.token)) << c.vk;
    EXPECT_TRUE(R::KeyEndsLine(13));
    EXPECT_FALSE(R::KeyEndsLine('A'));
}

TEST(ServicesRules, RecordsAndFileNames)
{
    const rtl::TDateTime when = rtl::EncodeDate(2024, 3, 7) + rtl::EncodeTime(9, 5, 4, 0);
    EXPECT_EQ(R::FormRecord("cadVendaF", when, "ANA"), "<cadVendaF 09:05:04 ANA>");
    EXPECT_EQ(R::FormRecord("LoginF", when, ""), "<LoginF 09:05:04>");
    EXPECT_EQ(R::MessageRecord("Salvo!"), "((Salvo!))");
    EXPECT_EQ(R::ControlRecord("EditNome"), "{EditNome}");
    EXPECT_EQ(R::ActivityLogFileName(when), "c:\\rivurudi\\logs\\07032024.txt");
    EXPECT_EQ(R::ErrorFileName("cadVendaF", when), "c:\\rivurudi\\erros\\cadVendaF-07032024-090504.txt");
    EXPECT_EQ(R::ErrorFileName("cadVendaF", when, 2), "c:\\rivurudi\\erros\\cadVendaF-07032024-090504-2.txt");

    EXPECT_EQ(R::ErrorFileLines("cadVendaF", "Falhou\nna linha 2"), (QStringList{"cadVendaF - FALHOU", "NA LINHA 2"}));
    const QString filed =
        R::ErrorFileLines("LoginF", "connect failed: user=SYSDBA password=Segredo-7 host=x").join('\n');
    EXPECT_FALSE(filed.contains("SEGREDO-7")) << filed.toStdString();
    EXPECT_TRUE(filed.contains("HOST=X"));
    EXPECT_TRUE(R::IsIgnoredFocusError("Cannot focus a disabled or invisible window"));
    EXPECT_FALSE(R::IsIgnoredFocusError("Campo inválido"));
    EXPECT_TRUE(R::NamesPasswordField("EditSenha"));
    EXPECT_FALSE(R::NamesPasswordField("EditUsuario"));
}

TEST(ServicesRules, ExceptionMapping)
{
    using F = R::TExceptionFacts;
    const QString conflict = "Couldn't perform the edit because another user changed the record.";
    struct Case {
        F facts;
        QStringList shown;
    };
    auto facts = [](QString m, bool conv, bool db, bool engine, bool notNull = false, bool upd = false,
                    bool corrupt = false) {
        F f;
        f.Message = std::move(m);
        f.ConversionError = conv;
        f.DatabaseError = db;
        f.EngineError = engine;
        f.NotNullViolation = notNull;
        f.UpdateConflict = upd;
        f.CorruptDatabase = corrupt;
        return f;
    };
    const Case cases[] = {
        {facts("'x' não é um número", true, false, false), {"'x' não é um número"}},
        {facts(conflict, true, false, false), {conflict, R::kEditConflictText}},
        {facts(conflict, false, false, false), {R::kEditConflictText}},
        {facts("lock conflict on no wait transaction", false, true, true, false, true), {R::kEditConflictText}},
        {facts("internal Firebird consistency check", false, true, true), {R::kCorruptText}},
        {facts("erro qualquer", false, true, true, false, false, true), {R::kCorruptText}},
        {facts("O campo 'Nome' deve ter um valor", false, true, false), {R::kRequiredText}},
        {facts("Field 'NOME' must have a value", false, true, false), {R::kRequiredText}},
        {facts("validation error for column NOME, value \"*** null ***\"", false, true, true, true),
         {R::kRequiredText}},
        {facts("Dynamic SQL Error\nSQL error code = -104", false, true, true),
         {"Erro no banco de dados: Dynamic SQL Error"}},
        {facts("arithmetic exception, numeric overflow, or string truncation\nstring right truncation", false, true,
               true),
         {"Erro no banco de dados: arithmetic exception, numeric overflow, or string truncation"}},
        {facts("Tabela não aberta", false, true, false), {"Tabela não aberta"}},
        {facts("Falha ao gravar o arquivo", false, false, false), {"Falha ao gravar o arquivo"}},
    };
    for (const Case& c : cases) EXPECT_EQ(R::ShownMessages(c.facts), c.shown) << c.facts.Message.toStdString();
}

TEST(ServicesRules, DrawerDecision)
{
    using A = R::TDrawerAction;
    struct Case {
        R::TDrawerStation s;
        A::TKind kind;
        const char* port;
    };
    const Case cases[] = {
        {{"COM2", "COM3", "BEMATECH", "EPSON", "", ""}, A::DrawerDriver, "COM2"},
        {{"COM2", "", "BEMATECH", "EPSON", "", ""}, A::Nothing, ""},
        {{"COM2", "", "NENHUMA", "EPSON", "", ""}, A::Pulse, "COM2"},
        {{"COM2", "", "", "NENHUMA", "", ""}, A::Nothing, ""},
        {{"COM2", "", "", "BEMATECH MP2500", "", ""}, A::Pulse, "COM2"},
        {{"", "", "BEMATECH", "ELGIN", "", "ELGIN I9"}, A::PrinterCut, ""},
        {{"", "", "BEMATECH", "EPSON", "", ""}, A::QueueJob, ""},
        {{"", "COM5", "NENHUMA", "EPSON", "", ""}, A::Pulse, "COM5"},
        {{"", "", "", "BEMATECH MP2500", "", ""}, A::Pulse, "USB"},
        {{"", "", "", "EPSON", "EPSON TM-T20 / USB001", ""}, A::Pulse, "EPSON TM-T20"},
        {{"", "", "", "BEMATECH MP20", "LPT1", ""}, A::Pulse, "LPT1"},
        {{"", "", "", "", "LPT1", ""}, A::Nothing, ""},
    };
    for (const Case& c : cases) {
        const A a = R::DrawerAction(c.s);
        EXPECT_EQ(a.Kind, c.kind) << c.s.DrawerPort.toStdString() << "/" << c.s.Model.toStdString();
        EXPECT_EQ(a.Port, QString::fromLatin1(c.port)) << c.s.Model.toStdString();
    }
    EXPECT_EQ(R::DrawerAction({"", "", "", "GENERICA", "", "TERMICA"}).Printer, "TERMICA");
}

TEST(ServicesRules, MonthFiltersCompareTheYear)
{
    const rtl::TDateTime now = rtl::EncodeDate(2024, 5, 9);
    for (const R::TCounterStatement& st :
         {R::ReceivablesOfMonth(now), R::ReceivablesOfDay(now), R::PayablesOfMonth(now), R::PayablesOfDay(now)}) {
        EXPECT_TRUE(st.Sql.join('\n').contains("extract(year from")) << st.Sql.join('\n').toStdString();
        bool year = false;
        for (const auto& [name, value] : st.Params) year = year || (name == "pAno" && value.toInt() == 2024);
        EXPECT_TRUE(year);
    }
    // Birthdays come back every year.
    EXPECT_FALSE(R::BirthdaysOfMonth(now).Sql.join('\n').contains("year"));
    EXPECT_EQ(R::BirthdaysOfDay(now).Sql.last(), "and extract(day from clientes.dt_nascimento)=9");
}

TEST(ServicesRules, XmlFoldersAndReceiptSteps)
{
    const R::TXmlPaths split = R::XmlPaths(1);
    EXPECT_TRUE(split.NfeSepararPorCNPJ && split.NfeSepararPorModelo && split.CteSepararPorCNPJ.value_or(false));
    EXPECT_TRUE(split.NfePathSalvar.isEmpty());
    EXPECT_EQ(split.NfePathNFe, "C:\\RIVURUDI\\mirav\\xml\\");
    const R::TXmlPaths plain = R::XmlPaths(0);
    EXPECT_FALSE(plain.NfeSepararPorCNPJ);
    EXPECT_FALSE(plain.CteSepararPorCNPJ.has_value());
    EXPECT_EQ(plain.NfePathInu, "c:\\rivurudi\\mirav\\nfe\\inutilizacao\\");
    EXPECT_EQ(plain.MdfePathSalvar, "c:\\rivurudi\\mirav\\nfe\\");

    using N = R::TNfceReceipt;
    EXPECT_EQ(R::NfceReceiptStep(true, true, "EPSON"), N::ManagerPrint);
    EXPECT_EQ(R::NfceReceiptStep(false, false, "EPSON"), N::LeftToQueue);
    EXPECT_EQ(R::NfceReceiptStep(false, true, "EPSON"), N::ManagerForBrowser);
    EXPECT_EQ(R::NfceReceiptStep(false, true, "NENHUMA"), N::ReceiptReport);
}

} // namespace
