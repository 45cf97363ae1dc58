#pragma once
// The cash book print without a widget: how its filter totals and orders the console's
// listing, which payment column a row counts in, when the running balance moves and shows, and
// the figures of its summary, all from the console's filter, boxes and balance sums.

#include "finance/cash/CaixaConsoleRules.h"

#include <QString>

namespace RelCaixaRules {

enum class TModo { Nenhum, PorDia, PorGrupo, PorCliente }; // " Totalizar por"

// The listing's statement with the mode's ordering in place of the console's.
CaixaConsoleRules::TStatement Statement(const CaixaConsoleRules::TFiltro& f, TModo m);
// The group band's field ("" for Nenhum: one group around every row) and caption.
QString GroupField(TModo m);
QString GroupCaption(TModo m);

// The five payment columns of the grouped totals.
enum TColuna { cDinheiro, cCheque, cBanco, cAprazo, cPermuta, cColunas };
TColuna PaymentColumn(const QString& tipo, const QString& forma);
// The form of payment as printed (a few long names shortened).
QString PrintedForm(const QString& forma);

// The running balance moves with cash-book money and cheques, or every row with "&Somar
// Banco/Aprazo"; it shows on money and cheque rows, or cash-book rows when summing, and never
// in the group mode.
bool MovesBalance(const QString& tipo, const QString& forma, bool somar);
bool ShowsBalance(const QString& tipo, const QString& forma, bool somar, TModo m);
// The starting balance: "Saldo Inicial do Caixa:" to the cent with "&Saldo Ini.", else 0.
rtl::Currency InitialBalance(const CaixaConsoleRules::TQuadro& q, const CaixaConsoleRules::TFiltro& f);
// The initial balance in the title: as shown, or without thousands above 999.999,99.
QString TitleInitial(const CaixaConsoleRules::TQuadro& q);

// The summary band: three columns of entries, exits and balances.
struct TResumo {
    rtl::Currency EntDinheiro, SaiDinheiro, EntCheque, SaiCheque; // a, b, c, d
    rtl::Currency EntBanco, SaiBanco, SaldoBanco;                 // e, f, e - f
    rtl::Currency EntAprazo;                                      // g
    rtl::Currency TotalEntradas, TotalSaidas;                     // h, i
    rtl::Currency Computado;                                      // the total compared with the final balance
    bool Curto = false;                                           // the short form: the first five rows
};
// bankExits: the period's bank exits, 0 without "&Banco".
TResumo Summary(const CaixaConsoleRules::TQuadro& q, const CaixaConsoleRules::TSaldos& s,
                const CaixaConsoleRules::TFiltro& f, rtl::Currency bankExits, TModo m);

} // namespace RelCaixaRules
