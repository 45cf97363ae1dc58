/*
 * Keeps two-way watch lists between components, so that the destruction of one is told to the
 * others. FreeNotification enters each side in the other's list, and the destructor goes through
 * that list, unlinking itself before it calls Notification.
 */
#include "platform/rvd/RvdComponent.h"

#include <algorithm>

namespace rvd {

TRvdComponent::TRvdComponent(TRvdComponent* owner) : FOwner(owner) {}

TRvdComponent::~TRvdComponent()
{
    // Each one told may drop its link to us; it also stops watching us.
    const std::vector<TRvdComponent*> lista = FNotifica;
    FNotifica.clear();
    for (TRvdComponent* c : lista) {
        c->Esquecer(this);
        // The derived part of this object is already gone here, so an override may compare the
        // pointer but not use the object behind it.
        c->Notification(this, opRemove);
    }
}

void TRvdComponent::FreeNotification(TRvdComponent* other)
{
    if (!other || other == this) return;
    if (std::find(FNotifica.begin(), FNotifica.end(), other) == FNotifica.end()) FNotifica.push_back(other);
    if (std::find(other->FNotifica.begin(), other->FNotifica.end(), this) == other->FNotifica.end())
        other->FNotifica.push_back(this);
}

void TRvdComponent::RemoveFreeNotification(TRvdComponent* other)
{
    if (!other) return;
    Esquecer(other);
    other->Esquecer(this);
}

void TRvdComponent::Esquecer(TRvdComponent* other)
{
    FNotifica.erase(std::remove(FNotifica.begin(), FNotifica.end(), other), FNotifica.end());
}

void TRvdComponent::Notification(TRvdComponent*, TOperation) {}

} // namespace rvd
