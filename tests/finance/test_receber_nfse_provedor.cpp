// The hand-over's provider lookup as the NFS-e area registers it: the Provedor key of the city
// file, which then chooses the provider's schema folder.

#include "finance/receivables/ReceberNfseImpressao.h"
#include "sales/CadVendaNfseRules.h"
#include "sales/SalesScreens.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Two tests drive ReceberNfseImpressao over temporary folders, with no database and no screen. The
// first takes the Provedor function that Register puts into the shared SalesScreens::NfseService,
// asks it about three city codes and hands one answer to ConfigNfse. The second writes unreadable
// NFS-e files one after another and calls Imprime, which reports the failure by throwing.
TEST(ReceberNfseProvedor, CityFileProviderChoosesTheSchemaFolder)
{
    const SalesScreens::TNfseService antes = SalesScreens::NfseService();
    ReceberNfseImpressao::Register();
    const auto provedor = SalesScreens::NfseService().Provedor;
    // The service is one shared object, so it is put back before the assertion below can end the
    // test.
    SalesScreens::NfseService() = antes;
    ASSERT_TRUE(provedor);

    QTemporaryDir ini;
    QFile f(QDir(ini.path()).filePath("cidades.INI")); // found whatever its case
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[5103403]\nProvedor=Equiplano\nNome=Cuiaba\n[3550308]\nNome=Sao Paulo\n");
    // Qt buffers writes, so the file has to be closed before the lookup opens it by its path.
    f.close();
    EXPECT_EQ(provedor(5103403, ini.path()).toStdString(), "Equiplano");
    // A section without the key and a code without a section both give an empty text, not an
    // error.
    EXPECT_EQ(provedor(3550308, ini.path()).toStdString(), "");
    EXPECT_EQ(provedor(1234567, ini.path()).toStdString(), "");

    CadVendaNfse::TEmpresaNfse e;
    e.CodIbge = "5103403";
    const CadVendaNfse::TConfigNfse c = CadVendaNfse::ConfigNfse(e, "/d/nfse", ini.path(), "/d/schemas",
                                                                 provedor(5103403, ini.path()), QDate(2026, 3, 5));
    // The folder need not carry the provider's own name: Equiplano leads to Ginfes here.
    EXPECT_EQ(c.PathSchemas.toStdString(), "/d/schemas/Ginfes");
}

// A saved NFS-e that cannot be read stops the print with the reader's one message and leaves no
// PDF, with the company's provider from the city file or without one.
TEST(ReceberNfseProvedor, AnUnreadableNfseStopsThePrintWithoutAPdf)
{
    QTemporaryDir dir;
    auto escreve = [&](const char* nome, const QByteArray& texto) {
        // WriteOnly truncates, so rewriting nota-nfse.xml leaves nothing of the case before, and
        // the destructor closes the file before Imprime reads it.
        QFile f(QDir(dir.path()).filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    };
    escreve("Cidades.ini", "[5103403]\nProvedor=Ginfes\n");
    const struct {
        const char* xml;
        const char* mensagem;
    } casos[] = {
        {"<CompNfse><Nfse><InfNfse><Numero>1</Numero>", "Arquivo de NFS-e inválido: a NFS-e está incompleta"},
        {"<zz:CompNfse><zz:Nfse><zz:InfNfse><zz:Numero>1</zz:Numero></zz:InfNfse></zz:Nfse></zz:CompNfse>",
         "Nenhuma NFS-e encontrada no arquivo."},
        {"<!DOCTYPE CompNfse [<!ENTITY a \"aa\"><!ENTITY b \"&a;&a;\">]><CompNfse><Nfse><InfNfse><Numero>&b;</Numero>"
         "</InfNfse></Nfse></CompNfse>",
         "Arquivo de NFS-e inválido: DOCTYPE não é aceito"},
        {"<CompNfse><Nfse><InfNfse><Numero>1</Numero><DataEmissao>2024-13-01T10:00:00</DataEmissao></InfNfse></Nfse></"
         "CompNfse>",
         "Arquivo de NFS-e inválido: Tag <DataEmissao> com conteúdo inválido. 2024-13-01T10:00:00"},
    };
    for (const int municipio : {5103403, 0}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.xml) + " " + std::to_string(municipio));
            escreve("nota-nfse.xml", c.xml);
            CadVendaNfse::TConfigNfse config;
            config.CodigoMunicipio = municipio;
            config.PathIni = dir.path();
            config.CaminhoNfse = QDir(dir.path()).filePath("pdf");
            // Stays empty when nothing is thrown, which then fails the comparison because no
            // expected message is empty.
            QString mensagem;
            try {
                ReceberNfseImpressao::Imprime(QDir(dir.path()).filePath("nota-nfse.xml"), config);
            } catch (const std::exception& e) {
                mensagem = QString::fromUtf8(e.what());
            }
            EXPECT_EQ(mensagem.toStdString(), c.mensagem);
            EXPECT_TRUE(QDir(dir.path()).entryList({"*.pdf"}, QDir::Files).isEmpty());
            // The test does not create this folder; Qt lists a missing folder as empty, so the
            // check holds whether or not Imprime made it.
            EXPECT_TRUE(QDir(config.CaminhoNfse).entryList({"*.pdf"}, QDir::Files).isEmpty());
        }
    }
}
