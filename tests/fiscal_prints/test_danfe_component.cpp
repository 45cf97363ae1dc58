// The DANFE print component: its settings, the layout choice, the PDF names and errors, and one
// print job for several documents.

#include "DanfeDocs.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/prints/DANFeRLRetrato.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"
#include "platform/print/Printers.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRpt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

using namespace dfe;

namespace {

// Runs an action and returns the text of the exception it raised, so that an error can be compared
// in one line. If nothing is raised it returns a marker, which also lets a test ask merely that
// something failed.
QString Mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("<nothing raised>");
}

} // namespace

TEST(DanfeComponent, DefaultsEanAndLayoutChoice)
{
    TRvdNFeDANFeRL danfe;
    EXPECT_EQ(danfe.Fonte().Name, "Fonte");
    EXPECT_EQ(danfe.Fonte().Nome, nfTimesNewRoman);
    EXPECT_EQ(danfe.Fonte().TamanhoFonteDemaisCampos, 8);
    EXPECT_EQ(danfe.LarguraCodProd, 54);
    EXPECT_EQ(danfe.AltLinhaComun, 30);
    EXPECT_EQ(danfe.EspacoEntreProdutos, 7);

    // The request is ignored because a new component prints portrait, so the layout has to be set
    // before the EAN column is asked for.
    danfe.SetExibeEAN(true);
    EXPECT_FALSE(danfe.ExibeEAN()) << "portrait has no EAN column";
    danfe.SetTipoDANFE(tiPaisagem);
    danfe.SetExibeEAN(true);
    EXPECT_TRUE(danfe.ExibeEAN());
    // Going back to portrait also clears the setting; it isn't kept for a later return to
    // landscape.
    danfe.SetTipoDANFE(tiRetrato);
    EXPECT_FALSE(danfe.ExibeEAN());

    nfe::TNFe n;
    danfetest::Autorizada(n);
    // The events are those of the NF-e component: none is linked.
    EXPECT_EQ(Mensagem([&] { danfe.ImprimirEVENTO(&n); }), "ImprimirEVENTO: componente NF-e não associado.");

    // An NFC-e kind prints portrait.
    QTemporaryDir dir;
    danfe.SetTipoDANFE(tiNFCe);
    danfe.SetPathPDF(dir.path() + "/");
    danfe.ImprimirDANFEPDF(&n);
    EXPECT_TRUE(QFile::exists(danfe.ArquivoPDF()));
    EXPECT_TRUE(danfetest::PdfText(danfe.ArquivoPDF()).contains("DOCUMENTO AUXILIAR DA"));
}

TEST(DanfeComponent, PdfNamesFoldersAndErrors)
{
    QTemporaryDir dir;
    TRvdNFe componente;
    TRvdNFeDANFeRL danfe;
    componente.SetDANFE(&danfe);
    for (int numero : {11, 12, 13}) danfetest::Autorizada(componente.NotasFiscais().Add().NFe(), numero, 1);
    danfe.SetPathPDF(dir.path() + "/nfe/");
    danfe.ImprimirDANFEPDF();
    // Several documents give one text with a path per line, joined by CR LF and without one at the
    // end, so the split yields exactly three names in the order the documents were added.
    const QStringList nomes = danfe.ArquivoPDF().split("\r\n");
    ASSERT_EQ(nomes.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Document 11 + i has its own key, and the key names the file, so the three PDFs don't
        // replace one another.
        EXPECT_EQ(nomes[i], dir.path() + "/nfe/" + danfetest::Chave(11 + i) + "-nfe.pdf");
        EXPECT_TRUE(QFile::exists(nomes[i]));
    }
    EXPECT_FALSE(danfe.ArquivoPDF().endsWith("\r\n"));

    nfe::TNFe& n = componente.NotasFiscais().Items(0).NFe();
    const QString semPasta = "danfe-sem-pasta-teste.pdf";
    const QString destino = QCoreApplication::applicationDirPath() + "/" + semPasta;
    // A file left by an earlier run would satisfy the existence check below, so it is removed
    // first.
    QFile::remove(destino);
    TfrlDANFeRL::SavePdf(TfrlDANFeRLRetrato::Layout(), danfe, n, semPasta);
    EXPECT_TRUE(QFile::exists(destino)) << "a name without folder goes to the program's folder";
    QFile::remove(destino);

    EXPECT_EQ(Mensagem([&] { TfrlDANFeRL::SavePdf(TfrlDANFeRLRetrato::Layout(), danfe, n, "   "); }),
              "Erro ao gerar PDF. Arquivo não informado");
    // A plain file with this name stands where a folder would be needed, so arquivo/sub cannot be
    // created and the save has to fail with the folder's path in its message.
    QFile bloqueio(dir.filePath("arquivo"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    const QString impossivel = dir.filePath("arquivo/sub");
    EXPECT_EQ(Mensagem([&] { TfrlDANFeRL::SavePdf(TfrlDANFeRLRetrato::Layout(), danfe, n, impossivel + "/x.pdf"); }),
              "Erro ao gerar PDF. Diretório: " + impossivel + " não pode ser criado");
    EXPECT_FALSE(QFile::exists(impossivel + "/x.pdf"));

    // A Windows name goes through the path mapping.
    qputenv("MIRAV_HOME", dir.path().toUtf8());
    // The drive letter becomes a folder under MIRAV_HOME, so c:\saida\danfe.pdf ends up in
    // c/saida/danfe.pdf there, and the missing saida folder is created on the way.
    TfrlDANFeRL::SavePdf(TfrlDANFeRLRetrato::Layout(), danfe, n, "c:\\saida\\danfe.pdf");
    EXPECT_TRUE(QFile::exists(dir.path() + "/c/saida/danfe.pdf"));
}

TEST(DanfeComponent, OneJobForSeveralDocumentsAndCopies)
{
    QTemporaryDir home;
    qputenv("MIRAV_HOME", home.path().toUtf8());
    // Printer() returns a shared object, so the copies and duplex set here outlast this test.
    TPrinter& printer = Printer();
    ASSERT_TRUE(printer.SetPrinterByName(TPrinter::VirtualPrinterName));
    // Three copies and duplex are values the checks below can tell apart: the copies have to
    // survive the job, the duplex setting has to be switched off.
    printer.Copies = 3;
    printer.Duplex = true;

    TRvdNFe componente;
    TRvdNFeDANFeRL danfe;
    componente.SetDANFE(&danfe);
    danfetest::Autorizada(componente.NotasFiscais().Add().NFe(), 21, 3);
    // This document needs more than one page, so the job has at least three pages with the single
    // one before it.
    danfetest::Longa(componente.NotasFiscais().Add().NFe());
    danfe.MostraPreview = false;
    danfe.SetNumCopias(0);
    danfe.Impressora = TPrinter::VirtualPrinterName;
    danfe.ImprimirDANFE();
    EXPECT_EQ(printer.Copies, 3) << "NumCopias 0 keeps the printer's copies";
    EXPECT_FALSE(printer.Duplex) << "switched to simplex";

    const QString texto = danfetest::PdfText(printer.LastJobFile());
    // pdftotext ends a page with a form feed, so the split gives one entry per page.
    const QStringList paginas = texto.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 3);
    EXPECT_TRUE(paginas[0].contains("FL. 1/1"));
    const QRegularExpression segunda("FL\\. 1/(\\d)");
    const auto m = segunda.match(paginas[1]);
    ASSERT_TRUE(m.hasMatch()) << "the second document numbers its pages from 1";
    // The second document's total leaves out the first document's page: in a job of four pages it
    // would read FL. 1/3. The pattern takes one digit, so the total has to stay below ten.
    EXPECT_EQ(m.captured(1).toInt(), paginas.size() - 1);

    danfe.SetNumCopias(2);
    danfe.ImprimirDANFE(&componente.NotasFiscais().Items(0).NFe());
    EXPECT_EQ(printer.Copies, 2);
    // Puts the shared printer back to one copy for the tests that follow.
    printer.Copies = 1;
}

TEST(DanfeReportUtilities, LogoFromFileDataOrNothing)
{
    QTemporaryDir dir;
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString file = dir.filePath("logo.png");
    ASSERT_TRUE(picture.save(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Latin-1 maps each byte to one character, so the PNG's bytes pass through the string
    // unchanged; decoding them as UTF-8 would damage them.
    const QString dados = QString::fromLatin1(f.readAll());

    qputenv("MIRAV_HOME", dir.path().toUtf8());
    QDir().mkpath(dir.path() + "/c/logos");
    ASSERT_TRUE(picture.save(dir.path() + "/c/logos/logo.png"));

    TQuickRep rep;
    TQRImage* image = rep.AddBand(rbDetail)->Add<TQRImage>("logo");
    const struct {
        const char* caso;
        QString logo;
        bool carregou;
    } casos[] = {{"arquivo", file, true},
                 {"dados no texto", dados, true},
                 {"nem um nem outro", "xyz", false},
                 {"vazio", "   ", false},
                 {"arquivo ausente", dir.filePath("nao.png"), false},
                 {"nome do Windows", "c:\\logos\\logo.png", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The image starts every case with a picture, so an empty one afterwards shows that a
        // failed load clears the old logo and doesn't leave it in place.
        image->SetPicture(picture);
        EXPECT_EQ(TDFeReportFortes::LoadLogo(*image, c.logo), c.carregou);
        EXPECT_EQ(image->Picture().isNull(), !c.carregou);
        if (c.carregou) { EXPECT_EQ(image->Picture().size(), QSize(8, 4)); }
    }
}

TEST(DanfeComponent, SettingsOfTheFiscalDataModule)
{
    QTemporaryDir home;
    qputenv("MIRAV_HOME", home.path().toUtf8());
    TRvdNFeDANFeRL danfe;
    ApplyModuleDanfeSettings(danfe);
    // The configured folder is a Windows path, so what comes back is already mapped below
    // MIRAV_HOME, with the closing slash that file names are appended to.
    EXPECT_EQ(danfe.PathPDF(), home.path() + "/c/rivurudi/mirav/nfe/");
    EXPECT_EQ(danfe.MargemSuperior, 7);
    EXPECT_EQ(danfe.MargemEsquerda, 7);
    EXPECT_TRUE(danfe.ExpandeLogoMarca);
    EXPECT_EQ(danfe.CasasDecimais().qCom(), 2);
}

TEST(DanfeComponent, PreviewSavesPdfWithTheDocumentsInformation)
{
    QTemporaryDir dir;
    const QString saved = dir.filePath("salvo.pdf");
    int pages = 0;
    // The hook stands in for the preview window: it generates the pages, counts them and saves
    // from the preview's printer, so title and keywords must already be set on that job.
    SetPreviewHook([&](TQRPrinter& printer) {
        ASSERT_TRUE(printer.Generate());
        pages = printer.PageCount();
        ASSERT_TRUE(printer.Save(saved)) << printer.ErrorText().toStdString();
    });
    TRvdNFeDANFeRL danfe;
    nfe::TNFe n;
    danfetest::Autorizada(n);
    danfe.ImprimirDANFE(&n);
    // Removed before the end because the lambda refers to locals, and because the last check needs
    // a component without a preview.
    SetPreviewHook(nullptr);
    EXPECT_EQ(pages, 1);
    const QString info = danfetest::Run("pdfinfo", {saved});
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+DANFE - Nota fiscal nº 000.001.234\\n")));
    EXPECT_TRUE(info.contains("Keywords:")) << info.toStdString();
    // With no hook left, printing to preview has to raise an error and not finish silently.
    EXPECT_NE(Mensagem([&] { danfe.ImprimirDANFE(&n); }), "<nothing raised>") << "no preview installed";
}
