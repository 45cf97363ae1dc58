// The CT-e voiding print: its title, the box printed once (also by a second form), the environment
// of the request, the footer, and the PDF information only with a CT-e.

#include "DacteDocs.h"
#include "fiscal/prints/DACTeInutRL.h"
#include "fiscal/prints/RvdCTeDACTeRL.h"

#include <QRegularExpression>

namespace dacte_inut_test {

using namespace dfe;
using namespace dacte_docs;

std::string S(const QString& s) { return s.toStdString(); }

// A request for numbers 40 to 45 with its answer already filled in. Request and answer agree on
// state, year, series and range but differ in environment, which shows which of them the print
// reads.
CteMdfe::TinutCTe Inutilizacao()
{
    CteMdfe::TinutCTe i;
    i.tpAmb = TAmbiente::Producao;
    i.cUF = 35;
    i.ano = 26;
    i.CNPJ = "11222333000181";
    i.serie = 1;
    i.nCTIni = 40;
    i.nCTFin = 45;
    i.xJust = "Numeracao pulada pelo sistema";
    // Called after the request's fields are set; keep it below them.
    i.GerarId();
    CteMdfe::TRetInutCTe& r = i.RetInutCTe;
    r.tpAmb = TAmbiente::Homologacao; // the print follows the request's environment
    r.cStat = 102;
    r.xMotivo = "Inutilizacao de numero homologado";
    r.cUF = 35;
    r.ano = 26;
    r.serie = 1;
    r.nCTIni = 40;
    r.nCTFin = 45;
    r.nProt = "135260000000888";
    r.dhRecbto = QDateTime(QDate(2026, 12, 18), QTime(8, 5, 40));
    return i;
}

// Prints one voiding and returns the path of the PDF. The component comes in by reference, so
// state it keeps from one print is still there for the next; the tests rely on this.
QString Pdf(TRvdCTeDACTeRL& dacte, CteMdfe::TinutCTe& inut, TCTe* cte, const QString& nome)
{
    const QString pdf = Output() + "/" + nome + ".pdf";
    TfrmCTeDAInutRL::SavePdf(dacte, inut, pdf, cte);
    return pdf;
}

TEST(CteVoidingPrint, TheBoxPrintsOnceInTheRequestsEnvironment)
{
    TRvdCTeDACTeRL dacte;
    dacte.Sistema = "Mirav";
    dacte.Usuario = "MARIA";
    CteMdfe::TinutCTe inut = Inutilizacao();
    // Both passes use the same component and request, so anything left over from the first print
    // would show up in the second.
    for (const char* nome : {"inutilizacao-cte-1", "inutilizacao-cte-2"}) {
        const QString texto = Executa("pdftotext", {"-layout", Pdf(dacte, inut, nullptr, nome), "-"});
        SCOPED_TRACE(nome);
        // Counts instead of using contains, because a box printed twice would still satisfy
        // contains.
        EXPECT_EQ(texto.count("INUTILIZAÇÃO DE NUMERAÇÃO DO CT-E"), 1) << S(texto);
        EXPECT_EQ(texto.count("NÚMERAÇÃO INUTILIZADA"), 1) << S(texto);
        EXPECT_EQ(texto.count("40 a 45"), 1) << S(texto);
        EXPECT_TRUE(texto.contains("PRODUÇÃO")) << S(texto);
        EXPECT_FALSE(texto.contains("HOMOLOGAÇÃO")) << S(texto);
        EXPECT_TRUE(texto.contains("135260000000888 18/12/2026 08:05:40")) << S(texto);
        // The print time comes from the clock, so only the shape of the date is checked.
        EXPECT_TRUE(texto.contains(QRegularExpression("DATA E HORA DA IMPRESSÃO: \\d\\d/\\d\\d/\\d{4}"))) << S(texto);
        EXPECT_TRUE(texto.contains("Mirav - MARIA")) << S(texto);
    }
}

TEST(CteVoidingPrint, TheComponentPrintsThroughItAndTheCteOnlyNamesThePdf)
{
    TRvdCTeDACTeRL dacte;
    CteMdfe::TinutCTe inut = Inutilizacao();
    TCTe cte = Rodoviario();
    const QString info = Executa("pdfinfo", {Pdf(dacte, inut, &cte, "inutilizacao-cte-info")});
    EXPECT_TRUE(info.contains("Inutilização - Conhecimento nº ")) << S(info);
    // Runs after the print with a CT-e on the same component, so it also proves that the earlier
    // title and keywords do not carry over.
    const QString semInfo = Executa("pdfinfo", {Pdf(dacte, inut, nullptr, "inutilizacao-cte-sem-info")});
    EXPECT_FALSE(semInfo.contains(QRegularExpression("Title:[ \\t]+\\S"))) << S(semInfo);
    EXPECT_FALSE(semInfo.contains(QRegularExpression("Keywords:[ \\t]+\\S"))) << S(semInfo);
    // By now the component has printed and must hold its voiding layout.
    EXPECT_TRUE(bool(dacte.LayoutInutilizacao));
}

} // namespace dacte_inut_test
