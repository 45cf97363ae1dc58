#pragma once
// The printed financial movement report: one line per movement, grouped as the filter chose,
// with a total per group and the summary of outflow, inflow, balance and means. The summary's
// nine figures are worked out from the rows when they are read, so a report prepared again from
// the preview prints the same figures.

#include "consoles/reports/MovFinanceiraRules.h"
#include "platform/rtl/DateUtils.h"

#include <memory>
#include <vector>

class TDatabase;
class TQuickRep;

class TrelVendaPagarF {
public:
    // db: the database to read; the main data module's when null.
    explicit TrelVendaPagarF(TDatabase* db = nullptr);
    ~TrelVendaPagarF();
    TrelVendaPagarF(const TrelVendaPagarF&) = delete;
    TrelVendaPagarF& operator=(const TrelVendaPagarF&) = delete;

    // The subtitle's dates as the filter's edits show them.
    QString Data1Texto, Data2Texto;
    rtl::TDateTime PrintedAt;
    QString Site, Logo;
    int TotalPaginas = 0;

    // Runs the statement of the options and lays the report out for their grouping.
    void Abre(const MovFinanceiraRules::TOpcoes& opcoes);
    // The first preparation: its page count becomes the header's total.
    bool Prepara();
    bool Preview();
    TQuickRep* QuickRep() const { return rep_.get(); }
    const MovFinanceiraRules::TResumo& Resumo() const { return resumo_; }
    const std::vector<MovFinanceiraRules::TLinha>& Linhas() const { return linhas_; }
    // The statement last run (written to the support file by the filter).
    const MovFinanceiraRules::TConsulta& Consulta() const { return consulta_; }

private:
    void Monta();
    TDatabase* db_;
    struct TRows;
    std::unique_ptr<TRows> rows_;
    std::unique_ptr<TQuickRep> rep_;
    std::vector<MovFinanceiraRules::TLinha> linhas_;
    MovFinanceiraRules::TAgrupamento agrupamento_;
    MovFinanceiraRules::TResumo resumo_;
    MovFinanceiraRules::TConsulta consulta_;
    rtl::Currency totalGrupo_;
};
