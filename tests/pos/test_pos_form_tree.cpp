// The point of sale's controls as the screen builds them: the whole tree (classes, names, parents,
// bounds, tab order, captions, flags, fonts, items, data sources and fields) against its golden
// text, so that a change in how the screen makes its controls cannot move one of them.

#include "PosFixture.h"

#include <QFile>

namespace {

class PosFormTreeTest : public PosTest {};

TEST_F(PosFormTreeTest, TheScreenBuildsTheControlTreeOfItsGolden)
{
    screen = std::make_unique<TcadVendaMercadoF>(nullptr);
    const QHash<const TDataSource*, QString> sources = {
        {screen->dsVendamercado, QStringLiteral("dsVendamercado")},
        {screen->dsVendamercadoitem, QStringLiteral("dsVendamercadoitem")},
        {screen->dsConsultaProduto, QStringLiteral("dsConsultaProduto")},
        {screen->dsVendedores, QStringLiteral("dsVendedores")},
        {screen->dsPesq, QStringLiteral("dsPesq")},
    };
    const QString tree = vcltest::ControlTree(*screen, sources);
    const QString path = QStringLiteral(MIRAV_POS_GOLDEN_DIR "/cadVendaMercadoF_tree.txt");
    QFile file(path);
    if (!file.exists()) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(tree.toUtf8());
        FAIL() << "golden written, check it in: " << path.toStdString();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(tree.toStdString(), QString::fromUtf8(file.readAll()).toStdString());
}

} // namespace
