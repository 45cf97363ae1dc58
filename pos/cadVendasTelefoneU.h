#pragma once
// "Histórico de Vendas": the earlier sales delivered to the phone of the point of sale's delivery
// panel, newest first; a double click opens one in the sale screen.

#include "platform/vcl/Forms.h"

class TcadVendasTelefoneF : public TForm {
public:
    explicit TcadVendasTelefoneF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadVendasTelefoneF() override;

    // The phone as typed in the delivery panel (set before the show).
    QString PhoneText;

    TQuery* Qry;
    TDataSource* dsQry;
    TDBGrid* DBGrid1;

    void FormPaint(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void DBGrid1DblClick(TObject* Sender);
    void QryBeforeOpen(TDataSet* DataSet);

private:
    TDatabase* db_;
    bool opened_ = false;
};

namespace cadVendasTelefone {
// "TcadVendasTelefoneF" in the main window's registry: the history of the point of sale's phone.
void RegisterScreens();
}
