// The hand-over's provider lookup as the NFS-e area registers it: the Provedor key of the city
// file, which then chooses the provider's schema folder.

#include "finance/receivables/ReceberNfseImpressao.h"
#include "sales/CadVendaNfseRules.h"
#include "sales/SalesScreens.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ReceberNfseProvedor, CityFileProviderChoosesTheSchemaFolder)
{
    const SalesScreens::TNfseService antes = SalesScreens::NfseService();
    ReceberNfseImpressao::Register();
    const auto provedor = SalesScreens::NfseService().Provedor;
    SalesScreens::NfseService() = antes;
    ASSERT_TRUE(provedor);

    QTemporaryDir ini;
    QFile f(QDir(ini.path()).filePath("cidades.INI")); // found whatever its case
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[5103403]\nProvedor=Equiplano\nNome=Cuiaba\n[3550308]\nNome=Sao Paulo\n");
    f.close();
    EXPECT_EQ(provedor(5103403, ini.path()).toStdString(), "Equiplano");
    EXPECT_EQ(provedor(3550308, ini.path()).toStdString(), "");
    EXPECT_EQ(provedor(1234567, ini.path()).toStdString(), "");

    CadVendaNfse::TEmpresaNfse e;
    e.CodIbge = "5103403";
    const CadVendaNfse::TConfigNfse c = CadVendaNfse::ConfigNfse(e, "/d/nfse", ini.path(), "/d/schemas",
                                                                 provedor(5103403, ini.path()), QDate(2026, 3, 5));
    EXPECT_EQ(c.PathSchemas.toStdString(), "/d/schemas/Ginfes");
}
