#pragma once
// The layout type the CT-e print component and its base form share, so that the component's
// header names its layouts without including the form.

#include <functional>
#include <memory>

namespace dfe {

class TfrmDACTeRL;

// A layout class: makes one form of that layout.
using TLayoutDACTe = std::function<std::unique_ptr<TfrmDACTeRL>()>;

} // namespace dfe
