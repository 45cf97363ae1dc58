/*
 * Builds one authorised road CT-e in memory and gives the DACTE tests the tools to check what was
 * printed from it. Tests take the fixture, change a few fields and print it into the folder that
 * Output creates for the running test. PageText and Pages then read the PDF back through Executa,
 * which runs the outside program and returns its standard output. Output needs a running test,
 * since it builds the folder name from the current test's information.
 */
#pragma once
// The CT-e fixtures of the DACTE tests and the outside tools that read their PDF files.

#include "fiscal/cte_mdfe/CteMdfeModel.h"

#include <QDir>
#include <QProcess>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace dacte_docs {

using namespace CteMdfe;

// Equals ChaveNFe(1234), so both forms name the same NF-e.
inline const QString kChaveNFe = QStringLiteral("35261211222333000181550010000012341123456780");

// Pads n to nine digits between a fixed head of 25 and a fixed tail of 10, giving 44 digits for n
// up to 999999999: 1 becomes 000000001.
inline QString ChaveNFe(int n)
{
    return QStringLiteral("3526121122233300018155001%1").arg(n, 9, 10, QChar('0')) + QStringLiteral("1123456780");
}

// A normal road CT-e authorised in production.
inline TCTe Rodoviario()
{
    TCTe c;
    c.ide.nCT = 4321;
    c.ide.serie = 1;
    c.ide.mod = 57;
    c.ide.CFOP = 5353;
    c.ide.natOp = "PRESTACAO DE SERVICO DE TRANSPORTE";
    c.ide.tpAmb = TAmbiente::Producao;
    c.ide.dhEmi = QDateTime(QDate(2026, 12, 17), QTime(10, 30, 15), QTimeZone(-3 * 3600));
    c.ide.xMunIni = "SAO PAULO";
    c.ide.UFIni = "SP";
    c.ide.cMunIni = "3550308";
    c.ide.xMunFim = "CAMPINAS";
    c.ide.UFFim = "SP";
    c.ide.cMunFim = "3509502";
    // The key repeats the fields above: 3526 12, the emitter's CNPJ, model 57, series 001 and
    // number 000004321. The QR code address carries it too, so a change to one of them means
    // changing the others.
    c.Id = "CTe35261211222333000181570010000043211123456785";
    c.emit_.xNome = "TRANSPORTES SUL LTDA";
    c.emit_.CNPJCPF = "11222333000181";
    c.emit_.IE = "123456789";
    c.emit_.fone = "1133334444";
    c.emit_.ender = {"RUA DAS FLORES", "0", "", "CENTRO", "3550308", "SAO PAULO", 1010000, "SP", "1058", "BRASIL"};
    c.rem.xNome = "REMETENTE SA";
    c.rem.CNPJCPF = "99888777000166";
    c.rem.ender = {"AV PAULISTA", "1000",  "SALA 5", "BELA VISTA", "3550308",
                   "SAO PAULO",   1311000, "SP",     "1058",       "BRASIL"};
    c.dest.ender = {"RUA A", "12", "", "CENTRO", "3509502", "CAMPINAS", 13010000, "SP", "1058", "BRASIL"};
    c.dest.xNome = "JOSE DA SILVA";
    c.dest.CNPJCPF = "52998224725";
    c.vTPrest = 1500;
    c.vRec = 1234.5;
    // The parts add up to vTPrest (1000 + 300 + 200 = 1500), and vICMS is 12% of that base, 180.
    c.Comp = {{"FRETE PESO", 1000}, {"PEDAGIO", 300}, {"SEGURO", 200}};
    c.ICMS.CST = "00";
    c.ICMS.vBC = 1500;
    c.ICMS.pICMS = 12;
    c.ICMS.vICMS = 180;
    c.infCTeNorm.proPred = "MOVEIS";
    c.infCTeNorm.vCarga = 25000;
    c.infCTeNorm.RNTRC = "12345678";
    c.infCTeNorm.infQ = {{"01", "PESO BRUTO", 1200},
                         {"01", "PESO BC", 1100},
                         {"02", "PESO AFERIDO", 1.25},
                         {"00", "CUBAGEM", 3.5},
                         {"03", "CAIXAS", 12}};
    c.infCTeNorm.infNFe = {kChaveNFe};
    c.qrCodCTe =
        "https://nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?chCTe=35261211222333000181570010000043211123456785&tpAmb=1";
    c.protCTe.cStat = 100;
    c.protCTe.nProt = "135260000098765";
    c.protCTe.dhRecbto = QDateTime(QDate(2026, 12, 17), QTime(10, 31, 2));
    c.protCTe.xMotivo = "Autorizado o uso do CT-e";
    return c;
}

inline QString Executa(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString Output()
{
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString dir =
        QStringLiteral(MIRAV_TEST_OUTPUT_PADRAO "/fiscal_prints/") + t->test_suite_name() + "/" + t->name();
    QDir().mkpath(dir);
    return dir;
}

// Pages count from 1; -layout keeps the columns of a printed row on one text line, so tests can
// match a whole row.
inline QString PageText(const QString& pdf, int page)
{
    return Executa("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
}

// pdftotext ends a page with a form feed, so their count is the page count; it is 0 when the
// program gives no output.
inline int Pages(const QString& pdf) { return Executa("pdftotext", {pdf, "-"}).count(u'\f'); }


} // namespace dacte_docs
