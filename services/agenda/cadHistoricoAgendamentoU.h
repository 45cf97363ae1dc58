#pragma once
// "Histórico de Agendamento": every appointment of one customer, of every professional, newest
// first, the confirmed ones in the legend's light green.

#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"

class TDataSource;
class TDBGrid;
class TPanel;
class TQuery;
class TShape;

class TcadHistoricoAgendamentoF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TcadHistoricoAgendamentoF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadHistoricoAgendamentoF() override;

    static constexpr TColor kConfirmado = 0xC4FFC4; // RGB 196, 255, 196

    TPanel* pnlLegenda;
    TShape* shpConfirmado;
    TQuery* qryAgenda;
    TDataSource* dsAgenda;
    TDBGrid* suiDBGrid1;

    // The customer's appointments (the query's pCodigo).
    void Abre(int customer);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    // The light green for a confirmed row that is not the selected one, else clNone (the grid's).
    TColor CorDaLinha(bool selected) const;

    // The history of that customer, shown modally.
    static void Mostra(int customer, TDatabase* db = nullptr);
};
