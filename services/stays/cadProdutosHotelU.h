#pragma once
// "Consumos": the lines of the browser's current stay (StaysScreens::Consumption) with their start
// and quantity typed in the list, a line added from the product lookup with its quantity, a line
// changed behind the rights and the master password, a line removed; the writes, the stock and the
// log rows are cadProdutosHotelRules'.

#include "platform/vcl/Forms.h"
#include "services/stays/cadProdutosHotelRules.h"

#include <QDateTime>

#include <functional>
#include <vector>

class TcadProdutosHotelF : public TForm {
public:
    explicit TcadProdutosHotelF(QWidget* owner, TDatabase* db = nullptr);

    TStringGrid* grdConsumo;
    TButton* btnAdicionar;
    TButton* btnAlterar;
    TButton* btnRemover;
    int Sale = 0;
    QString Customer;
    int User = 0;
    bool Containers = false; // the line of business is "CAÇAMBAS"
    bool Hotel = false;      // the line of business is "HOTEL"
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

    void Carrega();
    void btnAdicionarClick(TObject* Sender);
    void btnAlterarClick(TObject* Sender);
    void btnRemoverClick(TObject* Sender);
    // The typed start and quantity of a row stored when it differs from what was read; false when
    // it was refused (the row keeps the typed texts).
    bool GravaLinha(int row);

private:
    void FormShow(TObject* Sender);
    TDatabase* db_;
    std::vector<cadProdutosHotelRules::TLine> lines_;
    bool loading_ = false;
    int linhaAtual_ = 0; // the row typing is in
    int alterada_ = 0;   // the row "Alterar" opened: its store is logged
};
