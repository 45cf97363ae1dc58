#pragma once
// A handler of the point-of-sale screen taken off its event while the screen itself changes the
// control or the row it listens to, and put back on every path.

#include "platform/vcl/MutedEvent.h"

template <class TEvent> using TDetached = vcl::TMutedEvent<TEvent>;
