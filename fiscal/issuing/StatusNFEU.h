#pragma once
// The status panel of the fiscal document components' web-service calls: no caption bar, on top
// of the other windows, one line of text under the title " Status NF-e".

#include "platform/vcl/Forms.h"

class TfrmStatus : public TForm {
public:
    explicit TfrmStatus(QWidget* owner = nullptr);
    // Shown centred and raised over the other windows, leaving the keyboard with the one in use.
    void ShowWithoutFocus();

    TPanel* Panel1;
    TLabel* frmStatus; // the title
    TLabel* lblStatus;
};

// The panel shared by screens that have no data module of their own: created on first use without
// a parent when `create`, else null until then; freed when the application quits.
TfrmStatus* SharedStatusPanel(bool create = true);
