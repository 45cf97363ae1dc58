// The framing of remittance and return files: its messages, what it leaves behind when it fails,
// hostile return files and reading twice.

#include "BoletoFixture.h"
#include "banking/RvdCnab.h"
#include "banking/banks/RvdBancoBradesco.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace rvd;
using fixture::MessageOf;
using fixture::S;

namespace {

QString Put(QString line, int col, const QString& text)
{
    line.replace(col - 1, text.size(), text);
    return line;
}

QString Header400(const QString& bank = QStringLiteral("237"))
{
    QString h = Put(QString(400, QLatin1Char(' ')), 1, QStringLiteral("02RETORNO01COBRANCA"));
    h = Put(h, 77, bank);
    h = Put(h, 95, QStringLiteral("200225"));
    return Put(h, 109, QStringLiteral("00042"));
}

QString Detail400(const QString& nossoNumero, const QString& valorPago, const QString& data)
{
    QString d = Put(QString(400, QLatin1Char(' ')), 1, QStringLiteral("1"));
    d = Put(d, 71, nossoNumero);
    d = Put(d, 111, data);
    return Put(d, 153, valorPago);
}

QString Trailer400() { return Put(QString(400, QLatin1Char(' ')), 1, QStringLiteral("9")); }

QString Header240(const QString& bank, QChar kind)
{
    QString h = Put(QString(240, QLatin1Char(' ')), 1, bank + QStringLiteral("0000"));
    return Put(h, 143, QString(kind));
}

// A return reader of the shape the bank readers have: it sets the file's header values, raises
// the maximum "nosso número" length while it reads and reads money and dates through the field
// library.
class TReaderForTest : public TRvdBancoBradesco {
public:
    using TRvdBancoBradesco::TRvdBancoBradesco;
    void ReadReturn400(const QStringList& lines) override
    {
        TRvdBoleto& b = Boleto();
        b.NumeroArquivo = int(cnab::Integer(lines[0], 1, 109, 5));
        b.DataArquivo = cnab::Date(lines[0], 1, 95, cnab::TDateFormat::ddmmyy, 70);
        b.Cedente().Nome = QStringLiteral("Lido do arquivo");
        TamanhoMaximoNossoNum = 15;
        for (int i = 1; i < lines.size(); ++i) {
            const QString& line = lines[i];
            if (!line.startsWith(QLatin1Char('1'))) continue;
            TRvdTitulo* t = b.NewTitulo();
            t->SetNossoNumero(cnab::Text(line, 71, 12));
            t->ValorPago = cnab::Money(line, i + 1, 153, 13);
            t->DataOcorrencia = cnab::Date(line, i + 1, 111, cnab::TDateFormat::ddmmyy, 70);
        }
    }
};

class Framing : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        boleto = fixture::Boleto();
        boleto->DirArqRemessa = dir.path() + QStringLiteral("/remessa");
        boleto->DirArqRetorno = dir.path();
    }

    void WriteReturn(const QString& name, const QStringList& lines, const char* end = "\r\n")
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString& l : lines) f.write(l.toLatin1() + end);
    }

protected:
    QStringList FilesIn(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    std::unique_ptr<TRvdBoleto> boleto;
};

struct TReadCase {
    const char* name;
    std::function<void(Framing&, TRvdBoleto&)> prepare;
    QString message;
};

} // namespace

TEST_F(Framing, RemittanceMessagesLeaveNoFile)
{
    const QString remessa = dir.path() + QStringLiteral("/remessa");
    QFile blocker(dir.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString unreachable = dir.path() + QStringLiteral("/arquivo/remessa");

    const struct {
        const char* name;
        std::function<void(TRvdBoleto&)> prepare;
        QString message;
    } cases[] = {
        {"empty list", [](TRvdBoleto& b) { b.ListadeBoletos().Clear(); },
         QStringLiteral("Lista de Boletos está vazia")},
        {"no name", [](TRvdBoleto& b) { b.Cedente().Nome = QStringLiteral("  "); },
         QStringLiteral("Nome do cedente não informado")},
        {"no account", [](TRvdBoleto& b) { b.Cedente().SetConta(QString()); }, QStringLiteral("Conta não informada")},
        {"no account digit", [](TRvdBoleto& b) { b.Cedente().ContaDigito.clear(); },
         QStringLiteral("Dígito da conta não informado")},
        {"no branch", [](TRvdBoleto& b) { b.Cedente().SetAgencia(QString()); },
         QStringLiteral("Agência não informada")},
        {"no branch digit", [](TRvdBoleto& b) { b.Cedente().AgenciaDigito.clear(); },
         QStringLiteral("Dígito da agência não informado")},
        {"folder under a file", [&](TRvdBoleto& b) { b.DirArqRemessa = unreachable; },
         QStringLiteral("Diretório inválido:\r\n") + unreachable},
        {"no folder", [](TRvdBoleto& b) { b.DirArqRemessa.clear(); }, QStringLiteral("Diretório inválido:\r\n")},
        {"bank without layout, 400", [](TRvdBoleto& b) { b.Banco().SetTipoCobranca(cobHSBC); },
         QStringLiteral("Função GerarRemessa400 não implementada  para o banco Não definido")},
        {"bank without layout, 240",
         [](TRvdBoleto& b) {
             b.Banco().SetTipoCobranca(cobHSBC);
             b.LayoutRemessa = c240;
         },
         QStringLiteral("Função GerarRemessa240 não implementada  para o banco Não definido")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        boleto->NewTitulo()->SetVencimento(fixture::Day(2025, 3, 10));
        c.prepare(*boleto);
        EXPECT_EQ(S(MessageOf([&] { boleto->GerarRemessa(1); })), S(c.message));
        EXPECT_TRUE(FilesIn(remessa).isEmpty()) << S(FilesIn(remessa).join(QLatin1Char(',')));
        EXPECT_FALSE(QFileInfo::exists(unreachable));
    }
}

TEST_F(Framing, IssuerChecksSkipTheBanksWithoutThatDigit)
{
    const struct {
        TRvdTipoCobranca tipo;
        bool contaDigito;
        bool agenciaDigito;
        const char* message;
    } cases[] = {
        {cobBanestes, false, false, ""},
        {cobCitiBank, false, false, ""},
        {cobItau, true, false, ""},
        {cobCaixaEconomica, true, false, ""},
        {cobBanrisul, true, false, ""},
        {cobItau, false, true, "Dígito da conta não informado"},
        {cobBradesco, true, false, "Dígito da agência não informado"},
        {cobBancoDoBrasil, true, false, "Dígito da agência não informado"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.tipo));
        auto b = fixture::Boleto(c.tipo);
        b->Cedente().SetConta(QStringLiteral("12345"));
        b->Cedente().SetAgencia(QStringLiteral("1234"));
        if (!c.contaDigito) b->Cedente().ContaDigito.clear();
        if (!c.agenciaDigito) b->Cedente().AgenciaDigito.clear();
        const QString message = MessageOf([&] { b->CheckIssuer(); });
        EXPECT_EQ(S(message), *c.message ? c.message : "<no error>");
    }
}

TEST_F(Framing, ReturnMessagesLeaveNoTitle)
{
    const QString missing = dir.filePath(QStringLiteral("nenhum.ret"));
    const QString empty = dir.filePath(QStringLiteral("vazio.ret"));
    const std::vector<TReadCase> cases = {
        {"no name", [](Framing&, TRvdBoleto& b) { b.NomeArqRetorno.clear(); },
         QStringLiteral("NomeArqRetorno deve ser informado.")},
        {"missing file", [&](Framing&, TRvdBoleto& b) { b.NomeArqRetorno = missing; },
         QStringLiteral("Arquivo não encontrado:\r\n") + missing},
        {"empty file",
         [&](Framing& f, TRvdBoleto& b) {
             f.WriteReturn(QStringLiteral("vazio.ret"), {});
             b.NomeArqRetorno = empty;
         },
         QStringLiteral("O Arquivo de Retorno:\r\n") + empty +
             QStringLiteral("\r\nestá vazio.\r\n Não há dados para processar")},
        {"240 without 2 at column 143",
         [](Framing& f, TRvdBoleto& b) {
             f.WriteReturn(QStringLiteral("a.ret"), {Header240(QStringLiteral("237"), QLatin1Char('1'))});
             b.NomeArqRetorno = QStringLiteral("a.ret");
         },
         QStringLiteral("Não é um arquivo de Retorno de cobrança com layout CNAB240")},
        {"400 not starting 02RETORNO",
         [](Framing& f, TRvdBoleto& b) {
             f.WriteReturn(QStringLiteral("a.ret"), {Put(Header400(), 1, QStringLiteral("01REMESSA"))});
             b.NomeArqRetorno = QStringLiteral("a.ret");
         },
         QStringLiteral("Não é um arquivo de Retorno de cobrança com layout CNAB400")},
        {"other length",
         [](Framing& f, TRvdBoleto& b) {
             f.WriteReturn(QStringLiteral("a.ret"), {Header400().left(399)});
             b.NomeArqRetorno = QStringLiteral("a.ret");
         },
         QStringLiteral("Não é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400")},
        {"other bank, issuer checked",
         [](Framing& f, TRvdBoleto& b) {
             f.WriteReturn(QStringLiteral("a.ret"), {Header400(QStringLiteral("399")), Trailer400()});
             b.NomeArqRetorno = QStringLiteral("a.ret");
         },
         QStringLiteral("Arquivo de retorno de banco diferente do Cedente")},
        {"other bank, issuer from the file",
         [](Framing& f, TRvdBoleto& b) {
             f.WriteReturn(QStringLiteral("a.ret"), {Header400(QStringLiteral("399")), Trailer400()});
             b.NomeArqRetorno = QStringLiteral("a.ret");
             b.LeCedenteRetorno = true;
         },
         QStringLiteral("Função LerRetorno400 não implementada  para o banco Não definido")},
        {"unknown bank number",
         [](Framing& f, TRvdBoleto& b) {
             f.WriteReturn(QStringLiteral("a.ret"), {Header240(QStringLiteral("999"), QLatin1Char('2'))});
             b.NomeArqRetorno = QStringLiteral("a.ret");
             b.LeCedenteRetorno = true;
         },
         QStringLiteral("Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: 999")},
        {"truncated third line",
         [](Framing& f, TRvdBoleto& b) {
             f.WriteReturn(
                 QStringLiteral("a.ret"),
                 {Header400(),
                  Detail400(QStringLiteral("00000000002P"), QStringLiteral("0000000015075"), QStringLiteral("100325")),
                  Detail400(QStringLiteral("00000000007"), QStringLiteral("0000000020000"), QStringLiteral("150325"))
                      .left(212),
                  Trailer400()});
             b.NomeArqRetorno = QStringLiteral("a.ret");
         },
         QStringLiteral("Arquivo de retorno inválido: linha 3 com 212 colunas, esperadas 400")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        boleto->NewTitulo();
        boleto->LayoutRemessa = c240;
        c.prepare(*this, *boleto);
        const QStringList prepared = FilesIn(dir.path());
        EXPECT_EQ(S(MessageOf([&] { boleto->LerRetorno(); })), S(c.message));
        EXPECT_EQ(boleto->ListadeBoletos().Count(), 0);
        EXPECT_EQ(FilesIn(dir.path()), prepared);
        EXPECT_EQ(boleto->Banco().TipoCobranca(), cobBradesco);
        EXPECT_EQ(S(boleto->Banco().Nome()), "Bradesco");
        EXPECT_EQ(boleto->LayoutRemessa, c240);
        EXPECT_EQ(boleto->NumeroArquivo, 0);
    }
}

TEST_F(Framing, HostileMoneyFieldUndoesTheReading)
{
    boleto->Banco().ExchangeLayout(std::make_unique<TReaderForTest>(&boleto->Banco()), cobBradesco);
    WriteReturn(QStringLiteral("a.ret"),
                {Header400(),
                 Detail400(QStringLiteral("00000000002P"), QStringLiteral("0000000015075"), QStringLiteral("100325")),
                 Detail400(QStringLiteral("00000000007"), QStringLiteral("00000002O000"), QStringLiteral("150325")),
                 Trailer400()});
    boleto->NomeArqRetorno = QStringLiteral("a.ret");
    boleto->LayoutRemessa = c240;
    boleto->NewTitulo();
    EXPECT_EQ(S(MessageOf([&] { boleto->LerRetorno(); })),
              "Arquivo de retorno inválido: linha 3, colunas 153 a 165: valor \"00000002O000 \" não numérico");
    EXPECT_EQ(boleto->ListadeBoletos().Count(), 0);
    EXPECT_EQ(boleto->NumeroArquivo, 0);
    EXPECT_DOUBLE_EQ(boleto->DataArquivo, 0);
    EXPECT_EQ(boleto->LayoutRemessa, c240);
    EXPECT_EQ(S(boleto->Cedente().Nome), "Padaria São João Ltda");
    EXPECT_EQ(boleto->Banco().GetTamanhoMaximoNossoNum(), 11);
}

TEST_F(Framing, ReadingTwiceGivesTheSameTitlesAndLeavesTheLayoutAsItWas)
{
    boleto->Banco().ExchangeLayout(std::make_unique<TReaderForTest>(&boleto->Banco()), cobBradesco);
    // Line feeds alone, as a file copied through another system may have them.
    WriteReturn(QStringLiteral("a.ret"),
                {Header400(),
                 Detail400(QStringLiteral("00000000002P"), QStringLiteral("0000000015075"), QStringLiteral("100325")),
                 Detail400(QStringLiteral("00000000007"), QStringLiteral("             "), QStringLiteral("      ")),
                 Detail400(QStringLiteral("00000000003"), QStringLiteral("0000000007550"), QStringLiteral("310225")),
                 Trailer400()},
                "\n");
    boleto->NomeArqRetorno = QStringLiteral("a.ret"); // found in DirArqRetorno

    auto snapshot = [&] {
        QStringList out;
        for (int i = 0; i < boleto->ListadeBoletos().Count(); ++i) {
            const TRvdTitulo& t = *boleto->ListadeBoletos()[i];
            out << t.NossoNumero() + QLatin1Char('|') + QString::number(t.ValorPago.Raw()) + QLatin1Char('|') +
                       QString::number(t.DataOcorrencia);
        }
        return out;
    };
    boleto->LerRetorno();
    const QStringList first = snapshot();
    EXPECT_EQ(boleto->LayoutRemessa, c400);
    EXPECT_EQ(boleto->NumeroArquivo, 42);
    EXPECT_EQ(boleto->Banco().GetTamanhoMaximoNossoNum(), 11);
    boleto->LerRetorno();
    EXPECT_EQ(snapshot(), first);
    ASSERT_EQ(first.size(), 3);
    EXPECT_EQ(S(first[0]), S(QStringLiteral("000000000000002|1507500|") + QString::number(fixture::Day(2025, 3, 10))));
    EXPECT_EQ(S(first[1]), "000000000000007|0|0");      // blanks read as 0 and no date
    EXPECT_EQ(S(first[2]), "000000000000003|755000|0"); // 31/02 is no date
}
