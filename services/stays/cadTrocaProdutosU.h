#pragma once
// "Impressão Check Out": before the hotel's check-out print, whether the consumption is printed as
// one lodging summary line and whether only the lodging is printed. Hands its choice to the sale
// screen's print (SalesScreens::CheckoutPrint); closed without "Imprimir" nothing is printed.

#include "platform/vcl/Forms.h"

#include <QString>

namespace cadTrocaProdutosRules {
// "Hospedagem: " + the lodging days "00" + " diárias, apto " + the stay's rooms "000" joined by ", ".
QString Abreviar(TDatabase& db, int sale);
} // namespace cadTrocaProdutosRules

class TcadTrocaProdutosF : public TForm {
public:
    explicit TcadTrocaProdutosF(QWidget* owner, TDatabase* db = nullptr);

    TCheckBox* cbResumido;    // "Consumo resumido"
    TCheckBox* cbSomenteHosp; // "Somente Hospedagem"
    TButton* btnImprimir;     // "Imprimir"
    QString Summary;          // the lodging summary line, empty when not summarised

    void btnImprimirClick(TObject* Sender);

private:
    void Resume();
    TDatabase* db_;
};
