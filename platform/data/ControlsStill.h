#pragma once
// A dataset's bound controls kept still for a scope, as in "DisableControls ... finally
// EnableControls": they show its changes once, when the scope ends, an exception included.
// A failure of the controls' refresh reaches the caller as the hand-written call's would; while
// another exception is already on its way out, that one is kept and the refresh's is dropped.

#include "platform/data/DB.h"

#include <exception>

class TControlsStill {
public:
    explicit TControlsStill(TDataSet& d) : d_(d), leaving_(std::uncaught_exceptions()) { d_.DisableControls(); }
    ~TControlsStill() noexcept(false)
    {
        if (std::uncaught_exceptions() == leaving_) {
            d_.EnableControls();
            return;
        }
        try {
            d_.EnableControls();
        } catch (...) {
            // The exception already leaving the scope is the one the caller must see.
        }
    }
    TControlsStill(const TControlsStill&) = delete;
    TControlsStill& operator=(const TControlsStill&) = delete;

private:
    TDataSet& d_;
    int leaving_;
};
