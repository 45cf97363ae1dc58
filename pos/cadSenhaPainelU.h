#pragma once
// "Senha Painel": the service number to call on the customer panel, typed or the previous one
// repeated; the announcement text is composed in "Mensagem".

#include "platform/vcl/Forms.h"

class TcadSenhaPainelF : public TForm {
public:
    // lastPanelNumber: the point of sale's last number called (below 1: none), updated on a call.
    TcadSenhaPainelF(QWidget* owner, int& lastPanelNumber, const QString& tradeName);
    ~TcadSenhaPainelF() override;

    bool Confirmed = false;

    TLabel* Label1;       // "Senha"
    TEdit* FlatEdit1;     // the number
    TLabel* Label2;       // "Mensagem"
    TEdit* FlatEdit4;     // the announcement
    TLabel* Label3;       // "Última senha: "
    TButton* FlatButton1; // "F4 - Chamar"
    TButton* FlatButton2; // "F5 - Repetir Senha Anterior"

    void FlatEdit1Change(TObject* Sender);
    void FlatButton1Click(TObject* Sender);
    void FlatButton2Click(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormClose(TObject* Sender, TCloseAction& Action);

private:
    int& last_;
    QString tradeName_;
};

namespace cadSenhaPainel {
// The result of the last run through the registry.
struct TResult {
    bool Confirmed = false;
    QString Message;
};
TResult& LastResult();
// "TcadSenhaPainelF" in the main window's registry: the dialog over the point of sale's last
// number and the company's trade name; its result in LastResult.
void RegisterScreens();
} // namespace cadSenhaPainel
