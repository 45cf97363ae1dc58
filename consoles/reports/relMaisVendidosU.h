#pragma once
// The printed best-sellers list: one line per product of the chosen variant, in alternating grey
// and white, with the page count in the header.

#include "consoles/reports/MaisVendidosRules.h"
#include "platform/rtl/DateUtils.h"

#include <memory>

class TDatabase;
class TQuickRep;

class TrelMaisVendidosF {
public:
    // db: the database to read; the main data module's when null.
    explicit TrelMaisVendidosF(TDatabase* db = nullptr);
    ~TrelMaisVendidosF();
    TrelMaisVendidosF(const TrelMaisVendidosF&) = delete;
    TrelMaisVendidosF& operator=(const TrelMaisVendidosF&) = delete;

    rtl::TDateTime PrintedAt;
    QString Site, Logo;
    int TotalPaginas = 0;
    int Contador = 0; // the row counter of the alternating colour

    // Runs the variant's statement for the whole days of the period.
    void Abre(MaisVendidosRules::TVariante variante, QDate data1, QDate data2);
    bool Prepara();
    bool Preview();
    TQuickRep* QuickRep() const { return rep_.get(); }
    int Linhas() const;

private:
    TDatabase* db_;
    struct TRows;
    std::unique_ptr<TRows> rows_;
    std::unique_ptr<TQuickRep> rep_;
};
