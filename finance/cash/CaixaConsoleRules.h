#pragma once
// The cash book of the money console without a widget: the period and its helpers, the
// filters as SQL conditions with parameters, the listing (cash rows, bank rows and open sale
// instalments) with its order and running balance, the balances of both columns, the row
// colours and the lock labels. The console screen collects the filters and calls these.

#include "finance/cash/CaixaRules.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class TDatabase;
class TQuery;

namespace CaixaConsoleRules {

// ---- Filters -------------------------------------------------------------------------------
enum class TTipoMov { Entrada, Saida, Ambos }; // " Tipo de Mov."

// The check boxes of the cash tab.
struct TBoxes {
    bool SaldoIni = true, Dinheiro = true, Cheque = true, Banco = true, APrazo = true, ContVale = true, Outros = true,
         Bens = true, Permuta = true;
    bool Transferencias = false;
};
// "Transferências" ticked or cleared: "&Dinheiro" and "&Banco" ticked, the others the opposite.
TBoxes ToggleTransfers(TBoxes b, bool transferencias);

struct TFiltro {
    rtl::TDateTime De = 0, Ate = 0; // the days typed: the period is [De, Ate + 1)
    CaixaRules::TVisao Visao = CaixaRules::TVisao::NaoExcluidos;
    std::optional<int> Grupo;   // none: "TODOS"
    std::optional<int> Usuario; // none: "TODOS"
    std::optional<int> Caixa;   // ECF_CODIGO; none: "TODOS"
    int ClosingRegister = -1;   // the register the others close into, -1 when none
    QString Descricao, Doc;
    rtl::Currency ValorDe, ValorAte;
    TBoxes Boxes;
    TTipoMov Tipo = TTipoMov::Ambos;
    bool SeparaDC = false; // " Separa Débito/Crédito " "Sim": exits first
    QString SortColumn = QStringLiteral("DT_CAIXA");
    QString Ramo; // EMPRESA.EMPRESA_RAMOATIVIDADE
};

// A statement with its named parameters (:pN); Text() is what goes to the diagnostic file.
struct TStatement {
    QStringList Lines;
    QList<QPair<QString, QVariant>> Params; // name without ':' and value
    QString Text() const { return Lines.join(QLatin1Char('\n')); }
    QString Bind(const QVariant& value); // ":pN" for a new parameter
};

// The smallest ECF_CODIGO_FECHAMENTO above 0 among the registers, -1 when none.
int ClosingRegister(TDatabase& db);

// ---- Period --------------------------------------------------------------------------------
// Leaving "from" with a date: "to" is the same day one month later minus one day.
rtl::TDateTime ToAfterFrom(rtl::TDateTime from);
// Month 0 ("TODOS"): the whole year; 1..12: that month.
QPair<rtl::TDateTime, rtl::TDateTime> MonthPeriod(int month, int year);
// "dd/mm/yy" as typed in the period fields; nullopt when it is not a date.
std::optional<rtl::TDateTime> ReadPeriodDate(const QString& text);
inline const QString kBadPeriod = QStringLiteral("Informe a data corretamente!");

// ---- Listing -------------------------------------------------------------------------------
// The order position of a sort column (the listing's column numbers); 4 for any other name.
int SortPosition(const QString& column);
TStatement ListSql(const TFiltro& f);

struct TLinha {
    QString Tipo, Banco; // "CAIXA", "BANCO", "A PRAZO"
    int CodCaixa = 0;
    rtl::TDateTime DtCaixa = 0;
    QString NomeRazao, Descricao;
    rtl::Currency Debito, Credito, Valor;
    QString Forma;
    std::optional<int> CodSetor, NotaFiscal, Parcela, CdContasPagar, UsuarioDestino;
    QString Departamento, Setor, Razao;
    int ProdApto = 0, ParcelasCartao = 0;
    QString EcfDescricao, Login, Nf;
    std::optional<int> IdRefCaixa, UsuarioCodigoExcluiu, UsuarioExcluiu, UsuarioAutorizou;
    QString LoginAutorizou, LoginExcluiu, VendaExcluido;
    rtl::TDateTime DtExclusao = 0;
    std::optional<int> UsuarioCodigo, RectoCodigo, PgtoCodigo, TransacaoCodigo;
    std::optional<rtl::Currency> Saldo; // the running balance, on cash rows that are not cheques
    bool Excluded() const;              // own mark or the sale's
    bool AwaitingAuthoriser() const;    // a two-step exclusion waiting for its second user
};
// The running balance in listing order: cash rows that are not "CHEQUE" add CREDITO - DEBITO
// and show opening plus the sum so far; the other rows show nothing. Without
// USUARIOS_SALDOCAIXA = 'S' no row shows a balance.
void ApplyRunningBalance(QList<TLinha>& rows, rtl::Currency opening, bool saldoCaixa);
// Writes the statement (without values) to the diagnostic file, runs it, reads every row and
// computes the running balance before anything is shown.
QList<TLinha> ReadListing(TDatabase& db, const TFiltro& f, rtl::Currency opening, bool saldoCaixa);
void WriteStatementFile(const TStatement& s);
// The same reading, its statement kept prepared from one reading to the next while its text is the
// same (the filter's shape unchanged: another day, another user), as the console lists again and
// again. Lives no longer than its database.
class TListingReader {
public:
    explicit TListingReader(TDatabase& db);
    ~TListingReader();
    TListingReader(const TListingReader&) = delete;
    TListingReader& operator=(const TListingReader&) = delete;
    QList<TLinha> Read(const TFiltro& f, rtl::Currency opening, bool saldoCaixa);

private:
    std::unique_ptr<TQuery> q_;
};

// ---- Balances ------------------------------------------------------------------------------
// What the aggregate queries found, in ten-thousandths (0 for a query not run).
struct TSaldos {
    rtl::Currency AberturaDinheiro, AberturaCheque;
    rtl::Currency EntradasDinheiro, SaidasDinheiro, EntradasCheque, SaidasCheque;
    rtl::Currency CartaoDebito, CartaoCredito, MultVale, VendaPrazo, ContraVales, ValeTroco;
    rtl::Currency DinheiroDireita; // "Entradas Dinheiro" of the right column
    rtl::Currency Aparelhos, Permuta, BoletoDepTransf;
};
// The balance fields as shown.
struct TQuadro {
    rtl::Currency SaldoInicialCaixa, SaldoInicialDinheiro, SaldoInicialCheque;
    rtl::Currency TotalEntradasDinheiro, TotalEntradasCheque, TotalEntradas;
    rtl::Currency TotalSaidasDinheiro, TotalSaidasCheque, TotalSaidas;
    rtl::Currency SaldoDinheiro, SaldoCheque, SaldoFinal;
    rtl::Currency EntradasDinheiro, CartaoCredito, CartaoDebito, EntradasCheque;
    rtl::Currency VendaPrazo, ContraVales, ValeTroco, MultVale;
    rtl::Currency BoletoDepTransf, Aparelhos, Permuta;
    rtl::Currency TotalComPrazo, TotalSemPrazo;
};
constexpr int kBalanceSteps = 13;
// One aggregate query per balance (the three card sums share one); progress gets the step done.
// The openings read the kept balances per day (CAIXA_SALDO_DIA, kept by the database's triggers
// on every write of a cash row or of a sale's exclusion).
TSaldos ComputeSaldos(TDatabase& db, const TFiltro& f, const std::function<void(int)>& progress = {});
TQuadro FillBoxes(const TSaldos& s, const TFiltro& f);
// The two openings summed over every earlier cash row (the others left 0): what the kept balances
// per day that ComputeSaldos reads must give, for their check.
TSaldos OpeningFromRows(TDatabase& db, const TFiltro& f);
// The period's bank exits (CAIXA_BANCO debits) the cash book print subtracts.
rtl::Currency BankExits(TDatabase& db, const TFiltro& f);
// "###,###,##0.00"
QString Shown(rtl::Currency c);

// ---- Looks ---------------------------------------------------------------------------------
struct TRowLook {
    unsigned Background = 0xFFFFFF; // RGB
    bool AmountBlue = false;        // CREDITO > 0, else red
    bool Struck = false;            // excluded or awaiting: red with black struck-out text
};
TRowLook RowLook(const TLinha& l);

// The lock labels: "Desbloqueado" (red) when there is no date, else the date (blue).
struct TLockLabel {
    QString Text;
    bool Locked = false;
};
TLockLabel CashLockLabel(TDatabase& db);
TLockLabel AccountLockLabel(TDatabase& db); // the first account date, empty dates first

} // namespace CaixaConsoleRules
