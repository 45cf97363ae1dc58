#pragma once
// "Trocar": a stay's room line moved to another free room, nothing else of the line changed. The
// browser hands over the stay, its room line and that room (StaysScreens::RoomChange).

#include "platform/vcl/Forms.h"

#include <QDateTime>

#include <functional>

class TcadTrocaAptoF : public TForm {
public:
    explicit TcadTrocaAptoF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadTrocaAptoF() override;

    TEdit* edtAnterior;  // "Anterior", read-only
    TEdit* edtAptoAtual; // "Apto Atual"
    TButton* btnOK;      // "&OK"
    bool Moved = false;
    // The moment the move takes effect (tests fix it).
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };

    void btnOKClick(TObject* Sender);

private:
    void FormShow(TObject* Sender);
    TDatabase* db_;
    int sale_ = 0;
    int line_ = 0;
    bool enterOff_ = false;
};
