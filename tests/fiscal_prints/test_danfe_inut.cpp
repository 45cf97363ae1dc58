// The NF-e voiding print: the box of a single number, the environment text only in its field,
// the footer line, the PDF information with and without the document on the same page, and the
// component refusing to print without a voiding.

#include "DanfeDocs.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/messages/dfeInutNFe.h"
#include "fiscal/prints/DANFeInutRL.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"

#include <QRegularExpression>

namespace danfe_inut_test {

using namespace dfe;

// Each PDF test sets up TInutilizacao, prints through the component's DANFE and reads the page
// text and the pdfinfo output of the resulting file. The voiding reaches the print as a pointer in
// Inutilizacao, while a document is an optional argument that may change the PDF information but
// not the page. The system and user line is also tested directly, without a print.
std::string S(const QString& s) { return s.toStdString(); }

QString Info(const QString& pdf) { return danfetest::Run("pdfinfo", {pdf}); }

// The page without its print moment, which changes from one print to the next.
QString SemMomento(const QString& texto)
{
    QString t = texto;
    // Removes the label with the digits, slashes, colons and blanks after it, and stops at the
    // first other character, so the rest of the page is still compared.
    t.remove(QRegularExpression("DATA E HORA DA IMPRESSÃO: [0-9/: ]+"));
    return t;
}

struct TInutilizacao {
    TRvdNFe nfe;
    TRvdNFeDANFeRL danfe;
    nfe::TinutNFe inut;
    TInutilizacao()
    {
        nfe.SetDANFE(&danfe);
        danfe.SetPathPDF(danfetest::OutputFolder() + "/");
        danfe.Sistema = "Mirav";
        danfe.Usuario = "JOANA";
        danfe.MostraPreview = false;
        danfetest::Autorizada(nfe.NotasFiscais().Add().NFe());
        // The print names its file after this id without the leading "ID".
        inut.ID = "ID35241122233300018155001000000100000000100";
        inut.xJust = "Sistema pulou numeração.";
        nfe::TRetInutNFe& r = inut.RetInutNFe();
        r.tpAmb = taHomologacao;
        r.cStat = 102;
        r.xMotivo = "Inutilizacao de numero homologado";
        r.cUF = 35;
        r.ano = 24;
        r.Modelo = 55;
        r.Serie = 1;
        // First and last number are equal, yet the range is still printed in full, as "100 a 100".
        r.nNFIni = 100;
        r.nNFFin = 100;
        r.nProt = "135240000000777";
        r.dhRecbto = rtl::EncodeDate(2024, 3, 6) + rtl::EncodeTime(9, 15, 40, 0);
        // Only the address is kept, so inut is a member that lives as long as the print.
        danfe.Inutilizacao = &inut;
    }
    QString Pdf(nfe::TNFe* document = nullptr)
    {
        danfe.ImprimirINUTILIZACAOPDF(document);
        return danfe.ArquivoPDF();
    }
};

TEST(DanfeVoidingPdf, ASingleNumberInHomologationAndTheFooter)
{
    TInutilizacao t;
    const QString pdf = t.Pdf();
    EXPECT_EQ(S(QFileInfo(pdf).fileName()), "35241122233300018155001000000100000000100-procInutNFe.pdf");
    const QString texto = danfetest::PdfText(pdf);
    for (const char* parte : {"INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E", "INUTILIZAÇÃO DE NUMERAÇÃO", "100 a 100",
                              "102 - Inutilizacao de numero homologado", "135240000000777 06/03/2024 09:15:40",
                              "Sistema pulou numeração.", "DATA E HORA DA IMPRESSÃO:", "Mirav - JOANA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte << "\n" << S(texto);
    // The environment is told in its field and nowhere else.
    EXPECT_EQ(texto.count("HOMOLOGAÇÃO"), 1) << S(texto);
    EXPECT_TRUE(Info(pdf).contains(QRegularExpression("Pages:\\s+1\\n"))) << S(Info(pdf));
}

TEST(DanfeVoidingPdf, TheDocumentOnlyGivesTheInformation)
{
    TInutilizacao t;
    const QString sem = t.Pdf();
    // Text and information are read before the second print: both prints have the same voiding id
    // and folder, and so the same file name.
    const QString textoSem = danfetest::PdfText(sem);
    const QString infoSem = Info(sem);
    // Blanks and tabs only, so that an empty title does not match the text of the next line.
    EXPECT_FALSE(infoSem.contains(QRegularExpression("Title:[ \\t]+\\S"))) << S(infoSem);
    EXPECT_FALSE(infoSem.contains(QRegularExpression("Keywords:[ \\t]+\\S"))) << S(infoSem);

    const QString com = t.Pdf(&t.nfe.NotasFiscais().Items(0).NFe());
    const QString infoCom = Info(com);
    EXPECT_TRUE(infoCom.contains("Inutilização - Nota fiscal nº 000.001.234")) << S(infoCom);
    EXPECT_TRUE(infoCom.contains("Número:000.001.234")) << S(infoCom);
    EXPECT_EQ(S(SemMomento(danfetest::PdfText(com))), S(SemMomento(textoSem)));
}

TEST(DanfeVoidingTexts, SystemAndUserLine)
{
    // The outer blanks are trimmed and the " - " appears only when both names are there, so one
    // name stands alone and two empty ones give an empty line.
    struct Caso {
        const char *sistema, *usuario, *linha;
    } casos[] = {{" Mirav ", "JOANA", "Mirav - JOANA"}, {"", "JOANA", "JOANA"}, {"Mirav", "", "Mirav"}, {"", "", ""}};
    for (const Caso& c : casos) EXPECT_EQ(S(danfeinut::SistemaUsuario(c.sistema, c.usuario)), c.linha) << c.sistema;
}

TEST(DanfeVoidingPdf, NothingPrintsWithoutAVoiding)
{
    TInutilizacao t;
    // Clears what the constructor set; the PDF and the printer route must both throw.
    t.danfe.Inutilizacao = nullptr;
    EXPECT_THROW(t.danfe.ImprimirINUTILIZACAOPDF(), ERvdNFeException);
    EXPECT_THROW(t.danfe.ImprimirINUTILIZACAO(), ERvdNFeException);
}

} // namespace danfe_inut_test
