#pragma once
// "Sabores": the flavour search of the pizza builder. The list follows the search text 300 ms
// after the last change (digits find the code, other text the accent-folded description); a
// flavour goes to "Sabor Selecionado" to be completed by hand, or is chosen at once by a double
// click. ChosenFlavour holds the choice (empty: nothing chosen).

#include "platform/vcl/Forms.h"

#include <QString>

class TSelecionaSaborTecladoF : public TForm {
public:
    explicit TSelecionaSaborTecladoF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TSelecionaSaborTecladoF() override;

    QString ChosenFlavour;

    TQuery* qrySabores;
    TDataSource* dsSabores;
    TLabel* Label1; // "Localizar"
    TEdit* editLocalizar;
    TDBGrid* gridSabores; // "Código", "Sabor"
    TPanel* PanelArraste; // the strip that scrolls the list by dragging
    TLabel* Label2;       // "Sabor Selecionado"
    TEdit* editSelecionado;
    TSpeedButton* btnTeclado;
    TButton* btnOK;
    TTimer* Timer1; // 300 ms after the last change of the search text

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void editLocalizarChange(TObject* Sender);
    void editLocalizarKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void editLocalizarClick(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void gridSaboresKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void gridSaboresCellClick();
    void gridSaboresDblClick(TObject* Sender);
    void editSelecionadoKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void btnTecladoClick(TObject* Sender);
    void btnOKClick(TObject* Sender);
    void PanelArrasteMouseDown(int y);
    void PanelArrasteMouseMove(int y);
    // Reloads the list for the search text.
    void Pesquisa();

private:
    void RestartTimer();
    void TakeCurrent();
    void Choose(const QString& flavour);
    bool TouchStation() const;
    TDatabase* db_;
    int dragY_ = 0;
};
