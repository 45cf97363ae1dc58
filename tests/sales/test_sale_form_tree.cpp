// The document screen's control tree, as its construction leaves it, against its reference: the
// controls, their parents, bounds, tab positions, captions, flags, data fields and lists. A change
// of how the form is built (in code or from its form file) must leave this text unchanged.

#include "SalesFixture.h"
#include "platform/vcl/Testing.h"
#include "tests/support/Golden.h"

namespace {

using SaleFormTree = SalesScreenTest;

TEST_F(SaleFormTree, TheBuiltFormMatchesItsReferenceTree)
{
    LogIn();
    TcadVendaF& f = Screen();
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_SALES_GOLDEN_DIR "/cadvenda-tree.txt"), vcltest::ControlTree(f)));
}

} // namespace
