#pragma once
// The printed monthly sales figures: one page with the totals and the four top-five rankings
// (products and groups by quantity and by profit) of the period.

#include "consoles/reports/InformacoesVendasRules.h"
#include "platform/rtl/DateUtils.h"

#include <array>
#include <memory>
#include <vector>

class TDatabase;
class TQuickRep;

class TrelInformacoesF {
public:
    // db: the database to read; the main data module's when null.
    explicit TrelInformacoesF(TDatabase* db = nullptr);
    ~TrelInformacoesF();
    TrelInformacoesF(const TrelInformacoesF&) = delete;
    TrelInformacoesF& operator=(const TrelInformacoesF&) = delete;

    // The title's dates as the filter's edits show them.
    QString Data1Texto, Data2Texto;
    rtl::TDateTime PrintedAt;
    QString Logo;

    // Runs the five statements over the lines of the period, in the filter's order.
    void Abre(QDate data1, QDate data2);
    bool Prepara();
    bool Preview();
    TQuickRep* QuickRep() const { return rep_.get(); }

    InformacoesVendasRules::TLinha Totais;
    // Products by quantity, groups by quantity, products by profit, groups by profit.
    std::array<std::vector<InformacoesVendasRules::TLinha>, 4> Rankings;

private:
    TDatabase* db_;
    std::unique_ptr<TQuickRep> rep_;
};
