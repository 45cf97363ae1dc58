#pragma once
// "Lista de Fechamentos de Caixa": the shifts closed in a period by the ticked operators, with
// their withdrawals, and the seven totals under the grid. A click on a day of the calendar
// filters that day at once. Nothing is written.

#include "consoles/reports/FechamentosCaixaRules.h"
#include "platform/vcl/Forms.h"

#include <QList>

#include <array>
#include <memory>
#include <vector>

class TcadFechamentosCaixaF : public TForm {
public:
    TcadFechamentosCaixaF(QWidget* owner = nullptr, TDatabase* db = nullptr, QDate hoje = QDate::currentDate());
    ~TcadFechamentosCaixaF() override;

    TListBox* clbUsuarios;  // "Usuários", each login with its tick
    QList<int> CodUsuarios; // hidden, in the same order
    TPopupMenu* pmUsuarios; // "Marcar Todos", "Descarmar Todos"
    TMonthCalendar* Calendario;
    TMaskEdit *edData1, *edData2;
    TButton *btFiltrar, *btVisualizar;
    TPanel* pnProcessando;
    TStringGrid* Grid;
    // "Dinheiro", "Cartão", "Cheque", "Online", "À Prazo", "Retiradas", "Total".
    std::array<TEdit*, 7> Totais;
    std::vector<FechamentosCaixaRules::TLinha> Linhas;

    void PrimeiraExibicao();
    void FiltrarClick();
    void CalendarioClick();
    void Marca(bool todos);
    QList<int> Marcados() const;

private:
    TDatabase* db_;
    QDate hoje_;
    bool exibido_ = false;
};
