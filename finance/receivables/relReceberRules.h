#pragma once
// The printed receivables list without its bands: the texts of the header, the values of each
// row, the customer groups with their totals and the summary. Everything is computed from the
// rows and from a snapshot of the console before the pages are drawn, so a preview that renders
// twice prints the same sums.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace RelReceberRules {

// What the report reads of the console, taken when "Imprimir" is pressed.
struct TConsole {
    // The print options beside "Imprimir".
    bool SomenteTotais = false, MostrarDescricao = false, TipoCobranca = false;
    QString Inicio, Fim;        // the period boxes as typed ("  /  /  " or empty: none)
    QString Cliente;            // the customer box; "TODOS" for all
    bool Recebidas = false;     // the first "Filtrar Parcelas" item
    bool Juros = true;          // "Imprimir &Juros"
    bool Identificacao = false; // "Identificação"
    bool Totalizar = true;
    bool Cacambas = false;                                   // EMPRESA_RAMOATIVIDADE "CAÇAMBAS"
    QString TotalContas, JurosTotal, Desc, Recebidos, Liqui; // the totals boxes' numbers as shown
};

// "Período: Todos" or "Período: " + start + " à " + end, with the customer when one is chosen.
QString PeriodLine(const TConsole& c);
// The column headers with their replacements, in print order.
QStringList ColumnHeaders(const TConsole& c);

struct TLinha {
    QString NomeRazao; // the group key
    QString Nf;
    int Parcela = 0;
    rtl::TDateTime DtVencimento = 0, DtVencCobranca = 0, DtVenda = 0, DtPgto = 0;
    rtl::Currency VlDivida, VlJuros, VlDesconto, VlRecebido, VlRestante;
    QString BoRecebida, Descricao, Login;
    int RectoCodigo = 0;
    rtl::Currency Credito; // the customer's CLI_CREDITO
};
QString DueColumn(const TLinha& l);
QString PaidColumn(const TLinha& l);
QString LastColumn(const TLinha& l, bool identificacao);
bool StruckThrough(const TLinha& l);            // "Vlr. Receber" when VL_RESTANTE is above 0
QString InterestMinusDiscount(const TLinha& l); // "########0.00"

struct TGrupo {
    QString Cliente;
    QList<int> Linhas; // indexes of the rows, in order
    rtl::Currency Total, JurosDesc, Recebido, Credito;
    rtl::Currency DebitoTotal() const { return Total - Recebido + JurosDesc; }
};
// Consecutive rows of the same customer form a group.
QList<TGrupo> Groups(const QList<TLinha>& rows);
// Every second row of a group is shaded.
bool Shaded(int indexInGroup);
// The group footer's texts: "Tot. Parcelas:", "Total:", the interest total, received,
// "Crédito Disp.:", "Débito Total:" (empty without "Imprimir &Juros").
QStringList FooterTexts(const TGrupo& g, bool juros);

// The customer line of a group header.
struct TCliente {
    QString NomeRazao, Fantasia, Celular, Telefone, Email, Endereco, Numero, BairroNome, Bairro;
};
QString CustomerLine(const TCliente& c, bool fantasia /* EMPRESA_FANTASIA "S" */,
                     bool telefones /* USUARIOS_TELEFONE_VER "S" */);

// The console's sort for the print: the customer name first, then the number when the listing
// was sorted by it, else the sale date. Already by name: kept.
QString PrintSort(const QString& campoOrdem);

// A number as a console box shows it ("1.234,56", "-2,00"): thousands points dropped and the
// sign kept; empty gives 0.
rtl::Currency ReadNumber(const QString& text);

struct TResumo {
    QString TotalBruto, JurosDesc, TotalLiquido, Recebido, AReceber;
};
TResumo Summary(const TConsole& c);
// "O juro cobrado, é de", the rate and "ao mês.": empty when the rate is not above 0.
QStringList InterestNote(double pcMes);

} // namespace RelReceberRules
