// The MDF-e event print from in-memory events: the description lines by event type, the short
// date of a closure and the PDF's title and keywords, which come from the registration.

#include "fiscal/prints/DAMDFeEventoRL.h"
#include "fiscal/prints/RvdMDFeDAMDFeRL.h"
#include "platform/rtl/DateUtils.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace damdfe_evento_test {

using namespace dfe;
using namespace CteMdfe;

std::string S(const QString& s) { return s.toStdString(); }

QString Executa(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Shared by the event, its registration and the manifest's Id, so that the three belong together.
const QString kChave = QStringLiteral("50261211222333000181580010000000011876543210");

// A production closure already registered with status 135. It is returned by value, so a test can
// change the type or environment of its own copy without touching the others.
TEventoMDFeItem Encerramento()
{
    TEventoMDFeItem item;
    // A reference, so that the assignments below land in the item that is returned.
    TInfEventoMDFe& e = item.infEvento;
    e.chMDFe = kChave;
    e.tpAmb = TAmbiente::Producao;
    e.CNPJ = "11222333000181";
    e.dhEvento = QDateTime(QDate(2026, 12, 18), QTime(17, 0, 0));
    e.tpEvento = teEncerramento;
    e.nSeqEvento = 1;
    e.detEvento.nProt = "950260000001234";
    e.detEvento.dtEnc = QDate(2026, 12, 18);
    e.detEvento.cUF = 35;
    e.detEvento.cMun = "3550308";
    item.retEvento.cStat = 135;
    item.retEvento.xMotivo = "Evento registrado e vinculado a MDF-e";
    item.retEvento.nProt = "950260000009999";
    item.retEvento.chave = kChave;
    item.retEvento.nSeqEvento = 1;
    item.retEvento.dhRegEvento = QDateTime(QDate(2026, 12, 18), QTime(17, 0, 30));
    return item;
}

// Saves one event as PDF and returns its path. A null mdfe prints the event without the manifest's
// data. The name is the same for all calls within a test, so a second call replaces the first PDF,
// and its text has to be read before that. Like its folder name, it depends on a running test.
QString Pdf(TEventoMDFeItem& item, TMDFe* mdfe)
{
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString dir =
        QStringLiteral(MIRAV_TEST_OUTPUT_PADRAO "/fiscal_prints/") + t->test_suite_name() + "/" + t->name();
    QDir().mkpath(dir);
    TRvdMDFeDAMDFeRL damdfe;
    damdfe.Sistema = "Mirav";
    const QString pdf = dir + "/evento.pdf";
    TfrmMDFeDAEventoRL::SavePdf(TfrmMDFeDAEventoRLRetrato::Layout(), damdfe, item, pdf, mdfe);
    return pdf;
}

TEST(MdfeEventPrint, AClosureHasFourLinesAndTheShortDate)
{
    // Checks the description lines on their own first, where the exact padding before the colons
    // can be compared; the PDF's text is then searched for shorter parts.
    const QStringList linhas = damdfeevento::Descricao(Encerramento().infEvento);
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(S(linhas[0]), "Protocolo do MDFe Encerrado: 950260000001234");
    // The expected date goes through the same short-date conversion, so the check follows that
    // format and does not fix one here.
    EXPECT_EQ(S(linhas[1]), "Data do Encerramento       : " + S(rtl::DateToStr(rtl::EncodeDate(2026, 12, 18))));
    EXPECT_EQ(S(linhas[2]), "Código da UF               : 35");
    EXPECT_EQ(S(linhas[3]), "Código do Município        : 3550308");

    // A named item, because Pdf() takes a non-const reference and cannot bind to the temporary
    // Encerramento() returns.
    TEventoMDFeItem item = Encerramento();
    TMDFe m;
    m.Id = "MDFe" + kChave;
    m.ide.nMDF = 1;
    m.ide.serie = 1;
    m.ide.dhEmi = QDateTime(QDate(2026, 12, 17), QTime(10, 30, 5));
    m.emit_.xNome = "TRANSPORTES SUL LTDA";
    m.emit_.CNPJCPF = "11222333000181";
    const QString texto = Executa("pdftotext", {"-layout", Pdf(item, &m), "-"});
    for (const char* parte :
         {"ENCERRAMENTO", "MANIFESTO ELETRÔNICO DE DOCUMENTOS FISCAIS- MDF-e", "5026 1211 2223 3300 0181",
          "000.000.001", "TRANSPORTES SUL LTDA", "Data do Encerramento", "Código do Município"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte;
    EXPECT_FALSE(texto.contains("AMBIENTE DE HOMOLOGAÇÃO"));
}

TEST(MdfeEventPrint, TheDescriptionPrintsForItsThreeTypesAndOtherwiseOnlyInHomologation)
{
    // Prints an event of the given type and environment and returns its text. The reason, CPF and
    // name are filled in for all types, so a line that is missing is missing because of the type
    // and not for want of data.
    const auto texto = [](TdfeTpEvento tipo, TAmbiente ambiente) {
        TEventoMDFeItem item = Encerramento();
        item.infEvento.tpEvento = tipo;
        item.infEvento.tpAmb = ambiente;
        item.infEvento.detEvento.xJust = "Carga nao embarcada";
        item.infEvento.detEvento.CPF = "52998224725";
        item.infEvento.detEvento.xNome = "JOAO MOTORISTA";
        // simplified() turns each run of spaces and line breaks into one space, so "CPF :
        // 52998224725" is found whatever column spacing the page has.
        return Executa("pdftotext", {"-layout", Pdf(item, nullptr), "-"}).simplified();
    };
    // The description band's title, not the event box's caption.
    const QRegularExpression descricao(QString::fromUtf8("DESCRIÇÃO(?! DO EVENTO)"));
    // In production a driver inclusion prints the band's title together with its lines, without
    // any homologation notice to bring the band up.
    const QString condutor = texto(teInclusaoCondutor, TAmbiente::Producao);
    for (const char* parte :
         {"INCLUSÃO DE CONDUTOR", "Dados do Motorista", "CPF : 52998224725", "Nome: JOAO MOTORISTA"})
        EXPECT_TRUE(condutor.contains(QString::fromUtf8(parte))) << parte;
    EXPECT_TRUE(condutor.contains(descricao));
    const QString cancelamento = texto(teCancelamento, TAmbiente::Producao);
    EXPECT_TRUE(cancelamento.contains("Protocolo do MDFe Cancelado: 950260000001234"));
    EXPECT_TRUE(cancelamento.contains("Motivo do Cancelamento : Carga nao embarcada"));

    // Another type: the designed correction-letter title, and the band only with the notice.
    const QString producao = texto(teCCe, TAmbiente::Producao);
    EXPECT_TRUE(producao.contains("CARTA DE CORREÇÃO ELETRÔNICA"));
    EXPECT_FALSE(producao.contains(descricao));
    // Same type, other environment: what differs from the production print above comes from the
    // homologation setting.
    const QString homologacao = texto(teCCe, TAmbiente::Homologacao);
    EXPECT_TRUE(homologacao.contains(descricao));
    EXPECT_TRUE(homologacao.contains("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"));
    // The band is there for the notice; the correction letter adds no description lines, although
    // the item carries a protocol number.
    EXPECT_FALSE(homologacao.contains("Protocolo do MDFe"));
}

TEST(MdfeEventPrint, ThePdfHasItsTitleAndKeywordsWithoutTheManifest)
{
    TEventoMDFeItem item = Encerramento();
    // Without a manifest, the number, date and CNPJ expected below have to come from the event
    // item itself.
    const QString pdf = Pdf(item, nullptr);
    const QString info = Executa("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+DAMDFe EVENTO - MDFe " + kChave + "\\n"))) << S(info);
    // The date is 18/12/2026, the day the event was made and registered, because no manifest is
    // there to give its own issue date.
    EXPECT_TRUE(info.contains(
        QRegularExpression("Keywords:\\s+Número: 000.000.001; Data de emissão: 18/12/2026; CNPJ: 11222333000181\\n")))
        << S(info);
    const QString texto = Executa("pdftotext", {"-layout", pdf, "-"});
    // The manifest and issuer boxes disappear when there is no manifest, while the event's
    // description still prints.
    EXPECT_FALSE(texto.contains("EMITENTE"));
    EXPECT_FALSE(texto.contains("MANIFESTO ELETRÔNICO"));
    EXPECT_TRUE(texto.contains("Protocolo do MDFe Encerrado: 950260000001234"));
}

} // namespace damdfe_evento_test
