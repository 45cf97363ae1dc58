// The scale driver against the simulated scale on a pseudo-terminal: the answer forms, the state
// codes, silence, the models by name and the serial settings.

#include "DevicesFixture.h"
#include "platform/devices/Scale.h"

namespace {

using namespace devices;

using ScaleTest = DevicesTest;

// Each answer form must reach OnLePeso as one number. States that are not weights arrive as codes
// in the same argument: overweight as -10, negative as -2, oscillating as -1, and no load as plain
// 0.
TEST_F(ScaleTest, ReadingsThroughTheSimulatedScale)
{
    // Declared before the scale, so it is destroyed after it and the pseudo-terminal outlives its
    // user.
    TScaleSimulator sim;
    MapPorts({QStringLiteral("COM2=") + sim.SlavePath()});
    TScale scale;
    scale.Port = QStringLiteral("COM2");
    scale.BaudRate = 4800;
    QList<double> weights;
    scale.OnLePeso = [&](double w, const QString&) { weights << w; };
    scale.SetActive(true);
    const struct {
        QByteArray answer;
        double weight;
    } cases[] = {
        {TScaleSimulator::WeightFrame(1.25), 1.25},        {TScaleSimulator::PesoAnswer(2.5), 2.5},
        {TScaleSimulator::StatusFrame(scOverweight), -10}, {TScaleSimulator::StatusFrame(scNegative), -2},
        {TScaleSimulator::StatusFrame(scOscillating), -1}, {TScaleSimulator::StatusFrame(scNoLoad), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.toHex().constData());
        sim.SetAnswer(c.answer);
        // Emptied before each reading, so the size check proves that one reading raises one event.
        weights.clear();
        ASSERT_TRUE(scale.ReadWeight(2000));
        ASSERT_EQ(weights.size(), 1);
        EXPECT_DOUBLE_EQ(weights.first(), c.weight);
    }
    // Silence is not an error: ReadWeight returns false when its time is up and raises no event.
    sim.SetSilent(true);
    weights.clear();
    EXPECT_FALSE(scale.ReadWeight(300));
    EXPECT_TRUE(weights.isEmpty());
    // Six answered readings and the silent one: each ReadWeight sends a single request, without
    // repeats.
    EXPECT_EQ(sim.Requests(), 7);
    scale.SetActive(false);
    EXPECT_FALSE(scale.Active());
    // Reading while inactive throws, unlike a scale that stays silent.
    EXPECT_THROW(scale.ReadWeight(10), rtl::Exception);
}

TEST(ScaleModels, ByTheStationsName)
{
    const struct {
        const char* name;
        TScaleModel model;
    } known[] = {{"FILIZOLA", balFilizola}, {"TOLEDO", balToledo},     {"TOLEDO2180", balToledo2180},
                 {"URANO", balUrano},       {"LUCASTEC", balLucastec}, {"MAGNA", balMagna}};
    for (const auto& k : known) {
        TScaleModel m = balFilizola;
        EXPECT_TRUE(TScale::ModelByName(QString::fromLatin1(k.name), m)) << k.name;
        EXPECT_EQ(m, k.model) << k.name;
    }
    TScaleModel m = balMagna;
    EXPECT_FALSE(TScale::ModelByName(QStringLiteral("BALANÇA NOVA"), m));
    EXPECT_EQ(m, balMagna); // an unknown name leaves the model
}

} // namespace
