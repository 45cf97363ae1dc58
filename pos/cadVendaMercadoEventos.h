#pragma once
// A handler of the point-of-sale screen taken off its event while the screen itself changes the
// control or the row it listens to, and put back on every path.

#include <utility>

template <class TEvent> class TDetached {
public:
    explicit TDetached(TEvent& event) : event_(event), saved_(std::move(event)) { event_ = nullptr; }
    ~TDetached() { event_ = std::move(saved_); }
    TDetached(const TDetached&) = delete;
    TDetached& operator=(const TDetached&) = delete;

private:
    TEvent& event_;
    TEvent saved_;
};
