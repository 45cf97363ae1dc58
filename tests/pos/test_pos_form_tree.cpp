// The point of sale's controls as the screen builds them: the whole tree (classes, names, parents,
// bounds, tab order, captions, flags, fonts, hints, menus, items, columns, datasets and fields)
// against its golden text, so that a change in how the screen makes its controls cannot move one
// of them.

#include "PosFixture.h"
#include "platform/vcl/Testing.h"
#include "tests/support/Golden.h"

namespace {

class PosFormTreeTest : public PosTest {};

TEST_F(PosFormTreeTest, TheScreenBuildsTheControlTreeOfItsGolden)
{
    screen = std::make_unique<TcadVendaMercadoF>(nullptr);
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_POS_GOLDEN_DIR "/cadVendaMercadoF_tree.txt"),
                                vcltest::ControlTree(*screen)));
}

} // namespace
