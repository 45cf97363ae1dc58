#pragma once
// The base of the non-visual components that link to each other (namespace rvd): a component
// tells every component that asked for it when it is destroyed, so that their links to it can be
// cleared instead of left dangling.

#include <QString>

#include <vector>

namespace rvd {

enum TOperation { opInsert, opRemove };

class TRvdComponent {
public:
    explicit TRvdComponent(TRvdComponent* owner = nullptr);
    virtual ~TRvdComponent();
    TRvdComponent(const TRvdComponent&) = delete;
    TRvdComponent& operator=(const TRvdComponent&) = delete;

    TRvdComponent* Owner() const { return FOwner; }
    QString Name;

    // other->Notification(this, opRemove) is called when this component is destroyed, and
    // this->Notification(other, opRemove) when other is; both sides forget each other then.
    void FreeNotification(TRvdComponent* other);
    void RemoveFreeNotification(TRvdComponent* other);

protected:
    virtual void Notification(TRvdComponent* component, TOperation operation);

private:
    TRvdComponent* FOwner;
    std::vector<TRvdComponent*> FNotifica;
    void Esquecer(TRvdComponent* other);
};

} // namespace rvd
