#pragma once
// The busy window of the whole program: a status line over a fixed reminder.

#include "platform/vcl/Forms.h"

class TSplashF : public TForm {
public:
    explicit TSplashF(QWidget* owner = nullptr);
    ~TSplashF() override;

    TLabel* Label1;             // "Aguarde..."
    TLabel* Label2;             // status line
    TLabel* Label3;             // backup reminder
    TProgressBar* ProgressBar1; // hidden, 0 to 100

    void FormPaint(TObject* Sender);
    // Shows the status text in front and lets it paint.
    void ShowStatus(const QString& text);
};

extern TSplashF* SplashF;
