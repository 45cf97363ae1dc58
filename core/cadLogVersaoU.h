#pragma once
// The version history: release notes, newest at the end and scrolled into view.

#include "platform/vcl/Forms.h"

class TcadLogVersaoF : public TForm {
public:
    explicit TcadLogVersaoF(QWidget* owner = nullptr);
    ~TcadLogVersaoF() override;

    TLabel* Label1; // " Histórico de Versões"
    TMemo* Memo1;   // release notes
    TTimer* Timer1; // 100 ms, off

    void FormShow(TObject* Sender);
    void Timer1Timer(TObject* Sender);
};

extern TcadLogVersaoF* cadLogVersaoF;

// The release notes: the version on the first line, then one "- " line per change.
QStringList ReleaseNotes();
