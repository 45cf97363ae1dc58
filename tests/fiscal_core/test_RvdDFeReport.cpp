// The print base of the fiscal documents: decimal settings, number formatting, copies, and the
// PDF folder and file name.

#include "fiscal/core/report/RvdDFeReport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace dfe;

TEST(RvdDFeReport, DefaultsAndDecimalSettings)
{
    TRvdDFeReport r;
    EXPECT_EQ(r.CasasDecimais().Name, "CasasDecimais");
    EXPECT_EQ(r.CasasDecimais().Formato, tdetInteger);
    EXPECT_EQ(r.NumCopias(), 1);
    EXPECT_TRUE(r.MostraPreview);
    EXPECT_FALSE(r.MostraSetup);
    EXPECT_TRUE(r.MostraStatus);
    EXPECT_DOUBLE_EQ(r.MargemDireita, 5.1);
    EXPECT_EQ(r.Sistema, "Mirav");
    EXPECT_TRUE(r.ArquivoPDF().isEmpty());

    const struct {
        int valor, qCom, vUnCom;
    } limites[] = {{7, 4, 7}, {-1, 0, 0}, {3, 3, 3}, {11, 4, 10}};
    for (const auto& c : limites) {
        r.CasasDecimais().SetqCom(c.valor);
        r.CasasDecimais().SetvUnCom(c.valor);
        EXPECT_EQ(r.CasasDecimais().qCom(), c.qCom) << c.valor;
        EXPECT_EQ(r.CasasDecimais().vUnCom(), c.vUnCom) << c.valor;
    }

    r.SetNumCopias(3);
    r.SetNumCopias(-2);
    EXPECT_EQ(r.NumCopias(), 3);
    r.SetNumCopias(0);
    EXPECT_EQ(r.NumCopias(), 0);
}

TEST(RvdDFeReport, QuantitiesAndUnitValues)
{
    const struct {
        TDetFormato formato;
        int qCom, vUnCom;
        QString mascaraQ, mascaraV;
        double valor;
        bool forcar;
        QString quantidade, unitario;
    } casos[] = {
        {tdetInteger, 2, 2, {}, {}, 1234.5, false, "1.234,50", "1.234,50"},
        {tdetInteger, 2, 2, {}, {}, 10, false, "10", "10,00"},
        {tdetInteger, 2, 2, {}, {}, 10, true, "10,00", "10,00"},
        {tdetInteger, 2, 0, {}, {}, 2.6, false, "2,60", "3"},
        {tdetInteger, 0, 4, {}, {}, 1234567.125, false, "1234567", "1.234.567,1250"},
        {tdetInteger, 3, 10, {}, {}, 0.5, false, "0,500", "0,5000000000"},
        {tdetMascara, 2, 2, "#,##0.000", "0.0", 1234.5, false, "1.234,500", "1234,5"},
        {tdetMascara, 2, 2, "#,##0.000", "0.0", 7, false, "7", "7,0"},
    };
    for (const auto& c : casos) {
        TRvdDFeReport r;
        r.CasasDecimais().Formato = c.formato;
        r.CasasDecimais().SetqCom(c.qCom);
        r.CasasDecimais().SetvUnCom(c.vUnCom);
        if (!c.mascaraQ.isEmpty()) r.CasasDecimais().MaskqCom = c.mascaraQ;
        if (!c.mascaraV.isEmpty()) r.CasasDecimais().MaskvUnCom = c.mascaraV;
        EXPECT_EQ(r.FormatarQuantidade(c.valor, c.forcar), c.quantidade) << c.valor;
        EXPECT_EQ(r.FormatarValorUnitario(c.valor), c.unitario) << c.valor;
    }
}

// A report whose subfolder hook shows when it is used.
class TReportComSubpasta : public TRvdDFeReport {
public:
    QString SeparatePath(const QString& APath) override { return APath + "2019/03"; }
};

TEST(RvdDFeReport, PdfFolderAndDocumentName)
{
    const QString aoLado = QCoreApplication::applicationDirPath() + "/pdf/";
    TReportComSubpasta r;
    EXPECT_EQ(r.PathPDF(), aoLado);
    r.UsaSeparadorPathPDF = true;
    EXPECT_EQ(r.PathPDF(), aoLado + "2019/03/");
    r.UsaSeparadorPathPDF = false;

    r.SetPathPDF("  /tmp/notas/danfe-1.pdf ");
    EXPECT_EQ(r.PathPDF(), "/tmp/notas/");
    EXPECT_EQ(r.NomeDocumento(), "danfe-1.pdf");

    r.SetPathPDF("/tmp/outra");
    EXPECT_EQ(r.PathPDF(), "/tmp/outra/");
    r.SetPathPDF("");
    EXPECT_EQ(r.PathPDF(), "/tmp/outra/") << "an empty folder leaves the stored one";

    const struct {
        QString valor, nome, pasta;
    } nomes[] = {
        {"danfe", "danfe.pdf", "/tmp/outra/"},
        {"relatorio.txt", "relatorio.txt", "/tmp/outra/"},
        {"", "relatorio.txt", "/tmp/outra/"},
        {"/srv/pdf/nota 12", "nota 12.pdf", "/srv/pdf/"},
    };
    for (const auto& c : nomes) {
        r.SetNomeDocumento(c.valor);
        EXPECT_EQ(r.NomeDocumento(), c.nome) << c.valor.toStdString();
        EXPECT_EQ(r.PathPDF(), c.pasta) << c.valor.toStdString();
    }
}
