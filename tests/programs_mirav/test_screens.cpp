// Every screen a console opens through the main window's registry is registered by mirav when
// the screen exists in its folders: a console never answers "ainda não está disponível" for a
// screen that was built.

#include "core/miravStartup.h"
#include "core/principalU.h"
#include "programs/mirav/MiravScreens.h"
#include "tests/programs_mirav/SourceScan.h"

#include <gtest/gtest.h>

namespace {

using sourcescan::DefinedScreens;
using sourcescan::OpenedScreens;

class MiravScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrincipalScreens::Reset();
        RegisterCoreScreens();
        RegisterMiravScreens();
    }
    void TearDown() override { PrincipalScreens::Reset(); }
};

TEST_F(MiravScreens, NoStandInNamesAScreenThatExists)
{
    const QMap<QString, QString> opened = OpenedScreens();
    ASSERT_FALSE(opened.isEmpty()) << "no registry name found under " MIRAV_SOURCE_DIR;
    const QSet<QString> defined = DefinedScreens();
    QStringList missing;
    // Registered by their screen while it is open, not by the program; or only while the station's
    // settings name the web database they talk to.
    const QStringList whileOpen = {QStringLiteral("TcadVendaMercadoF.Timer7"), QStringLiteral("TcadClientesOnlineF")};
    for (auto it = opened.cbegin(); it != opened.cend(); ++it) {
        if (PrincipalScreens::Available(it.key()) || whileOpen.contains(it.key())) continue;
        const QString screen = it.key().section(QLatin1Char('.'), 0, 0);
        if (defined.contains(screen)) missing << it.key() + QStringLiteral(" (") + it.value() + QStringLiteral(")");
    }
    EXPECT_TRUE(missing.isEmpty()) << "built but not registered, so their callers still stand in:\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}

// The screens the stale stand-ins were for: each opens now.
TEST_F(MiravScreens, TheConsolesReachTheirScreens)
{
    struct TCase {
        const char* console;
        const char* screen;
    };
    const TCase cases[] = {
        {"rentals' console: the customer", "TCadClientesF"},
        {"receivables: the service-order view", "TcadVerOSF"},
        {"service-order closing: the settlement", "TcadBaixaReceberF"},
        {"service-order closing: its print", "TrelEncerramentoOSF"},
        {"service-order console: the opening print", "TrelAbrirOSF"},
        {"service-order console: the progress print", "TrelAndamentoOSF"},
        {"receivables and payables: the sale", "TcadVendaF"},
        {"sale document: the station printers", "TcadECFF"},
        {"stays: the order control", "TcadControleOSF"},
        {"stays: the customer's receivables", "TpesqVendaF.ContasReceber"},
        {"cash screen: the employee's advances", "TCadFuncionariosF.Vales"},
        {"employee expenses: the payables", "TcadConsultaPagarF"},
    };
    for (const TCase& c : cases)
        EXPECT_TRUE(PrincipalScreens::Available(QString::fromLatin1(c.screen))) << c.console << ": " << c.screen;
}

} // namespace
