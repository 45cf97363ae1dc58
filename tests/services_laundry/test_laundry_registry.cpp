// "Produção" in the main window's registry: the laundry board for a laundry, the production
// control for any other business, and the board's employee lookup set with it.

#include "core/principalU.h"
#include "services/laundry/LaundryScreens.h"
#include "services/laundry/cadProducaoLavanderiaU.h"
#include "tests/support/RegistryWalk.h"
#include "tests/support/Station.h"

#include <gtest/gtest.h>

namespace {

// Each case builds its own station and main window, because the same menu entry leads to a
// different form depending on the company's line of business. An empty one counts as not a
// laundry.
TEST(LaundryRegistry, ProductionOpensTheBoardOnlyForALaundry)
{
    const struct {
        const char* business;
        const char* form;
    } cases[] = {{"LAVANDERIA", "TcadProducaoLavanderiaF"}, {"COMÉRCIO", "TcadProducaoF"}, {"", "TcadProducaoF"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.business);
        TStation st;
        st.WriteConfig();
        // Stored before the station opens and the main window is built, so both find the case's
        // value.
        st.Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = ?", {QString::fromUtf8(c.business)});
        st.Open();
        PrincipalScreens::Reset();
        // The lookup is static and outlives a case. Clearing it first makes the check below prove
        // that RegisterScreens sets it, for the other businesses too.
        TcadProducaoLavanderiaF::EmployeeLookup() = nullptr;
        auto main = std::make_unique<TprincipalF>();
        LaundryScreens::RegisterScreens();
        EXPECT_TRUE(TcadProducaoLavanderiaF::EmployeeLookup() != nullptr);
        const std::vector<registrywalk::TOpening> opened = registrywalk::OpenEach(*main, {"TcadProducaoLavanderiaF"});
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_TRUE(opened[0].Error.isEmpty()) << opened[0].Error.toStdString();
        EXPECT_EQ(opened[0].Forms, QStringList{QString::fromLatin1(c.form)});
        // The window goes before the registry it was built on is emptied.
        main.reset();
        PrincipalScreens::Reset();
        TcadProducaoLavanderiaF::EmployeeLookup() = nullptr;
    }
}

} // namespace
