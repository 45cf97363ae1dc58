#pragma once
// The sale screen's busy flags, held by its own units while they write its rows.

// Sets a busy flag of the screen for the life of one routine; the flag is given back its value on
// every way out, an exception included.
class TcadVendaBusy {
public:
    explicit TcadVendaBusy(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    // The flag as it was: a busy span inside another leaves the outer one busy.
    ~TcadVendaBusy() { flag_ = was_; }
    TcadVendaBusy(const TcadVendaBusy&) = delete;
    TcadVendaBusy& operator=(const TcadVendaBusy&) = delete;

private:
    bool& flag_;
    bool was_;
};
