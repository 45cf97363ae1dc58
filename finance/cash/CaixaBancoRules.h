#pragma once
// The bank tab of the money console without a widget: the account list and its labels, the
// listing of CAIXA_BANCO rows with its filters as parameters and its running balance, the
// balances kept apart for bank money and for cheques, the "TOTAL " line and the row looks.

#include "finance/cash/CaixaConsoleRules.h"
#include "finance/cash/CaixaRules.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class TDatabase;

namespace CaixaBancoRules {

// ---- Accounts ------------------------------------------------------------------------------
struct TConta {
    int Codigo = 0;
    QString Banco, Titular, Agencia, Digito, Conta, Digito2;
    rtl::TDateTime Bloqueio = 0; // CONTAS_EMPRESAS.DT_BLOQUEIO, 0 when empty
};
// The bank tab's label: BANCO - TITULAR - AG:... [DÍG:...] CONTA:... DÍG:...
QString ConsoleLabel(const TConta& c);
// The lock dialog's label: BANCO - TITULAR - AG.:... [DÍG.:...] CONTA:... DÍGITO:... (DÍG.: without a digit).
QString LockLabel(const TConta& c);
// Every account joined with its bank, ordered by the bank's name.
QList<TConta> Accounts(TDatabase& db);

// ---- Filter ----------------------------------------------------------------------------------
struct TFiltro {
    rtl::TDateTime De = 0, Ate = 0; // the days shown: the period is [De, Ate + 1)
    std::optional<int> Conta;       // none: "TODOS"
    CaixaRules::TVisao Visao = CaixaRules::TVisao::NaoExcluidos;
    std::optional<int> Caixa;   // the top panel's "Caixa:"; none: "TODOS"
    std::optional<int> Usuario; // the tab's "Usuário"; none: "TODOS"
    QString Descricao, Doc;     // the top panel's texts
    rtl::Currency ValorDe, ValorAte;
    QString SortColumn = QStringLiteral("DT_CAIXA_BANCO");
};
// The listing's sortable columns; any other name sorts by date.
bool IsSortColumn(const QString& column);

// ---- Listing -------------------------------------------------------------------------------
struct TLinha {
    int CodCaixaBanco = 0;
    rtl::TDateTime Data = 0;
    QString Descricao, Forma, NomeRazao, Setor, Departamento, Titular, Nf, Login, EcfDescricao;
    rtl::Currency Debito, Credito, Valor;
    std::optional<int> CodSetor, NotaFiscal, Parcela, UsuarioDestino, UsuarioCodigoExcluiu, UsuarioExcluiu,
        UsuarioAutorizou, UsuarioCodigo, RectoCodigo, PgtoCodigo, TransacaoCodigo, Conta;
    QString VendaExcluido, LoginAutorizou, LoginExcluiu;
    rtl::TDateTime DtExclusao = 0;
    rtl::Currency Saldo; // the running balance
    bool Excluded() const;
    bool AwaitingAuthoriser() const;
};
CaixaConsoleRules::TStatement ListSql(const TFiltro& f);
// From the opening in listing order: with USUARIOS_SALDOCAIXA = 'S' each row adds
// CREDITO - DEBITO and shows the sum so far; otherwise every row shows the opening.
void ApplyRunningBalance(QList<TLinha>& rows, rtl::Currency opening, bool saldoCaixa);
// Writes the statement to the diagnostic file, reads every row and computes the balance.
QList<TLinha> ReadListing(TDatabase& db, const TFiltro& f, rtl::Currency opening, bool saldoCaixa);

// ---- Balances ------------------------------------------------------------------------------
struct TSaldos {
    rtl::Currency InicialDinheiro, EntradasDinheiro, SaidasDinheiro;
    rtl::Currency InicialCheque, EntradasCheque, SaidasCheque;
    QList<QPair<QString, rtl::Currency>> EntradasPorForma; // bank money entries by form
    rtl::Currency FinalDinheiro() const { return InicialDinheiro + EntradasDinheiro - SaidasDinheiro; }
    rtl::Currency FinalCheque() const { return InicialCheque + EntradasCheque - SaidasCheque; }
    rtl::Currency Final() const { return FinalDinheiro() + FinalCheque(); }
    rtl::Currency Abertura() const { return InicialDinheiro + InicialCheque; } // the running balance's start
};
// The openings read the kept balances per day (CAIXA_BANCO_SALDO_DIA, kept by the database's
// triggers on every write of a bank row or of a sale's exclusion).
TSaldos ComputeSaldos(TDatabase& db, const TFiltro& f);
// The two openings summed over every earlier bank row (the others left empty): what the kept
// balances that ComputeSaldos reads must give, for their check.
TSaldos OpeningFromRows(TDatabase& db, const TFiltro& f);
// "TOTAL " + "FORM: amount | " per form with entries + "CHEQUE: amount | " when above 0.
QString TotalLine(const TSaldos& s);

// ---- Looks ---------------------------------------------------------------------------------
struct TRowLook {
    bool AmountBlue = false; // CREDITO > 0, else red
    bool Struck = false;     // excluded or awaiting its second user: red with black struck-out text
};
TRowLook RowLook(const TLinha& l);

} // namespace CaixaBancoRules
