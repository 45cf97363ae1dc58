/*
 * Checks that a component pointing at another is told when that other is destroyed, and that
 * relinking or destroying the watcher ends the watch.
 */
#include "platform/rvd/RvdComponent.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Vinculador : public rvd::TRvdComponent {
public:
    TRvdComponent* Ligado = nullptr;
    int Avisos = 0;
    void Ligar(TRvdComponent* c)
    {
        // The old watch is dropped first; without this, destroying the earlier target would still
        // raise Avisos.
        if (Ligado) RemoveFreeNotification(Ligado);
        Ligado = c;
        if (c) FreeNotification(c);
    }

protected:
    void Notification(TRvdComponent* c, rvd::TOperation op) override
    {
        ++Avisos;
        if (op == rvd::opRemove && c == Ligado) Ligado = nullptr;
    }
};

} // namespace

TEST(RvdComponent, LinksClearWhenTheLinkedComponentGoesAway)
{
    Vinculador a;
    auto alvo = std::make_unique<rvd::TRvdComponent>();
    auto antigo = std::make_unique<rvd::TRvdComponent>();
    a.Ligar(antigo.get());
    a.Ligar(alvo.get());
    antigo.reset(); // no longer watched: no notice
    EXPECT_EQ(a.Avisos, 0);
    alvo.reset();
    EXPECT_EQ(a.Ligado, nullptr);
    EXPECT_EQ(a.Avisos, 1);

    // The watcher going first leaves nothing behind in the one it watched.
    auto b = std::make_unique<Vinculador>();
    // c outlives b, so its destructor would notify a dead watcher if b had stayed registered.
    rvd::TRvdComponent c;
    b->Ligar(&c);
    b.reset();
}
