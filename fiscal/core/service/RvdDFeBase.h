#pragma once
// What the settings of a fiscal document component read of the component that owns them: its
// certificate and transport facade and the name of its model. TRvdDFe implements it; the settings
// hold this base, so that they need not know the whole component.

#include "platform/rvd/RvdComponent.h"

#include <QString>

namespace dfe {

class TDFeSSL;

class TRvdDFeBase : public rvd::TRvdComponent {
public:
    using rvd::TRvdComponent::TRvdComponent;

    virtual TDFeSSL& SSL() const = 0;
    virtual bool HasSSL() const = 0;
    virtual QString GetNomeModeloDFe() = 0;
};

} // namespace dfe
