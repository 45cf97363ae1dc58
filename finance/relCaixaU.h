#pragma once
// The cash book print: the console's listing for its period, ordered and totalled by the
// filter's mode, with the running balance of the cash, debit and credit totals per group and a
// summary of the console's balances; or, grouped, one line per group with its sums by form of
// payment and a grand total.

#include "finance/cash/CaixaConsoleContext.h"
#include "finance/cash/RelCaixaRules.h"

#include <QString>

class TDatabase;
class TQRBand;
class TQRGroup;
class TQRImage;
class TQRLabel;
class TQuery;
class TQuickRep;

struct TRelCaixaOptions {
    RelCaixaRules::TModo Modo = RelCaixaRules::TModo::Nenhum;
    bool MostrarTipo = true; // "&Mostrar Tipo de Mov."
    bool Somar = false;      // "&Somar Banco/Aprazo"
    bool Agrupar = false;    // "&Agrupar"
    QString Login;           // the logged-in user
    QString Logo;            // EMPRESA.IMAGEM
};

class TrelCaixaF {
public:
    // Runs the listing of the console's filter in the mode's order; the console must stay open
    // while the report is used.
    TrelCaixaF(TDatabase& db, const TCaixaConsoleContext& console, const TRelCaixaOptions& options);
    ~TrelCaixaF();
    TrelCaixaF(const TrelCaixaF&) = delete;
    TrelCaixaF& operator=(const TrelCaixaF&) = delete;

    TQuickRep* QuickRep1;
    TQuery* qryRelatorio;
    TQRBand *SummaryBand1, *GrandTotalBand;
    RelCaixaRules::TResumo Resumo;

    bool PreparePages();
    bool ShowPreview();

private:
    void Build();
    QString Field(const char* name) const;
    rtl::Currency Money(const char* name) const;

    const TCaixaConsoleContext& console_;
    TRelCaixaOptions options_;
    rtl::Currency initial_, running_, groupDebit_, groupCredit_;
    rtl::Currency groupSums_[RelCaixaRules::cColunas], reportSums_[RelCaixaRules::cColunas];
    int pageCounter_ = 0, pageTotal_ = 0;
};
