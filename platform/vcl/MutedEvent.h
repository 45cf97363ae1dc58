#pragma once
// A control's event left out while code sets what the user's handler must not see (a text, a
// check), as in "OnClick := nil ... OnClick := saved"; the handler comes back however the scope
// ends, an exception included.

#include <utility>

namespace vcl {

template <class Handler> class TMutedEvent {
public:
    explicit TMutedEvent(Handler& event) : event_(event), saved_(std::move(event)) { event_ = nullptr; }
    ~TMutedEvent() { event_ = std::move(saved_); }
    TMutedEvent(const TMutedEvent&) = delete;
    TMutedEvent& operator=(const TMutedEvent&) = delete;

private:
    Handler& event_;
    Handler saved_;
};

} // namespace vcl
