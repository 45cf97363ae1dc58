#pragma once
// The delivery panel's neighbourhood field at the point of sale: what is typed lists the active
// neighbourhoods of the company's municipality under it, Enter or a double click on the list
// chooses one, "NOVO" opens their register. The sale it belongs to hears of a choice and of a
// typed text that undoes one.

#include "pos/cadVendaMercadoCabecalho.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;
class TDatabase;
class TDataSource;
class TDBGrid;
class TEdit;
class TQuery;
class TSpeedButton;

class TPosNeighbourhoodField {
public:
    struct TCalls {
        std::function<QString()> City;                 // the company's municipality (IBGE code), empty: none
        std::function<void(const QString&)> Warn;      // a warning to the operator
        std::function<std::shared_ptr<void>()> Dialog; // held while a dialog of the screen is open
        std::function<void()> Undone;                  // the text typed is no longer the sale's choice
        std::function<void(const cadVendaMercadoCabecalho::TNeighbourhood&)> Chosen;
    };
    // Takes the field, the list and the button of that name under `screen` and wires them.
    TPosNeighbourhoodField(QWidget& screen, TDatabase* db, TCalls calls);
    ~TPosNeighbourhoodField();
    TPosNeighbourhoodField(const TPosNeighbourhoodField&) = delete;
    TPosNeighbourhoodField& operator=(const TPosNeighbourhoodField&) = delete;

    TEdit* editBairro = nullptr;         // "Bairro:"
    TDBGrid* gridPesq = nullptr;         // the list under it
    TSpeedButton* FlatButton2 = nullptr; // "NOVO"
    TQuery* qryPesq = nullptr;
    TDataSource* dsPesq = nullptr;
    int ChosenBairro = -1; // -1 while the typed text is no confirmed neighbourhood

    void Enter();
    void Change();
    void KeyDown(uint16_t& key);
    void Exit();
    // The listed row chosen (the list's Enter and double click): the sale is told.
    void Choose();
    // The choice taken by the sale: the list goes, the code is kept.
    void Take(int code);
    // The sale's own neighbourhood listed and chosen again (none when it is not listed).
    void Reselect(int code);
    // The name shown, without the change handler.
    void Show(const QString& name);
    void Hide();
    QString Text() const;
    void OpenRegister();

private:
    bool CityKnown();
    void Select(const QString& search);
    TCalls calls_;
    TDatabase* db_;
    QString entered_; // the text when the field was entered
};
