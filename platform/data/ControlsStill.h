#pragma once
// A dataset's bound controls kept still for a scope, as in "DisableControls ... finally
// EnableControls": they show its changes once, when the scope ends, an exception included.

#include "platform/data/DB.h"

class TControlsStill {
public:
    explicit TControlsStill(TDataSet& d) : d_(d) { d_.DisableControls(); }
    ~TControlsStill() { d_.EnableControls(); }
    TControlsStill(const TControlsStill&) = delete;
    TControlsStill& operator=(const TControlsStill&) = delete;

private:
    TDataSet& d_;
};
