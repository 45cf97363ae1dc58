#pragma once
// How to back the database up: a reminder with a picture of the folder that holds the file.

#include "platform/vcl/Forms.h"

class TcadFazerBackupF : public TForm {
public:
    explicit TcadFazerBackupF(QWidget* owner = nullptr);
    TPanel* Image1;      // the folder with the database file
    TButton* btnEntendi; // "Entendi"
};
