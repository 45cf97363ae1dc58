#pragma once
// The status panel of the fiscal document components' web-service calls: no caption bar, on top
// of the other windows, one line of text under the title " Status NF-e".

#include "platform/vcl/Forms.h"

class TLabel;
class TPanel;

class TfrmStatus : public TForm {
public:
    explicit TfrmStatus(QWidget* owner = nullptr);

    TPanel* Panel1;
    TLabel* frmStatus; // the title
    TLabel* lblStatus;
};
