#pragma once
// The closing of a register shift and its texts without a widget: the open-sales count, the
// proposed closing day and provisional closing moment, the 40-column closing report, the
// follow-up mail, and the open registers list with its target and paper cut.

#include "finance/cadCaixaNovoRules.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class TDatabase;

namespace cadCaixaNovoRelRules {

// ---- The closing ---------------------------------------------------------------------------
// Table sales still open at any station: a table number, no form of payment, not a quote, not
// excluded, with a total.
int OpenTableSales(TDatabase& db);
QString OpenSalesMessage(int count); // "Existem " + n + "Venda(s) pendentes favor encerrá-las!"

// The day the closing form proposes.
rtl::TDateTime ProposedClosingDay(const cadCaixaNovoRules::TShift& s, bool caixaZeraAutomatico, rtl::TDateTime today);
// The provisional closing moment of a shift without one: the opening day at noon or 05:00 with
// automatic shifts, else that day at the time of `now`.
rtl::TDateTime ProvisionalClosing(rtl::TDateTime openingDay, bool caixaZeraAutomatico, bool comissaoPdv,
                                  rtl::TDateTime now);

// ---- Marks of the difference boxes ----------------------------------------------------------
enum class TMarca { Igual, Sobra, Furo };

// ---- The closing report ---------------------------------------------------------------------
struct TMov { // a movement without sale
    rtl::TDateTime Quando = 0;
    rtl::Currency Debito, Credito;
    QString Descricao;
};
struct TItem { // a row of an itemised list
    QString Nome;
    rtl::TDateTime Quando = 0;
    rtl::Currency Valor;
};
struct TCancelada {
    rtl::TDateTime Quando = 0;
    rtl::Currency Valor;
    QString Motivo;
};
struct TProduto {
    QString Nome;
    double Qtde = 0;
    rtl::Currency Valor;
};
struct TRelatorio {
    rtl::TDateTime Agora = 0;
    QString Fantasia, Telefone, Departamento, Operador, NumeroCaixa;
    QString AberturaData, AberturaHora, FechamentoData, FechamentoHora; // the hidden bounds' texts
    bool Aberto = false;                                                // "CAIXA ABERTO"
    QMap<QString, QString> Caixas;                                      // box name -> its text
    QMap<QString, TMarca> Marcas;                                       // difference box -> mark
    cadCaixaNovoRules::TValores V;
    rtl::Currency TrocoInicial;
    double ContadorInicial = 0, ContadorFinal = 0;
    QList<TCancelada> Canceladas;
    bool ProdutosVendidos = false;
    QList<TProduto> Produtos;
    QList<TMov> Movimentos; // supplies first, then withdrawals
    QList<TItem> Aprazo, Multvale, RecConta, ContraVales, ValesTroco, CartaoEmpresa, CartaoVendas;
    int LinhasSaltar = 0;
};
extern const QString kWebAddress;
// Blanks in front of the text until it is 25 characters long.
QString Alinhar(const QString& text);
// Money "###,###,##0.00", left-padded to `width`.
QString Money(rtl::Currency v, int width = 10);
// The report, line by line, accents stripped.
QStringList Movimento(const TRelatorio& r);

// The report's own queries over [pData1, pData2) and the chosen operator (pUsuario), A to F and
// the cancelled sales; the consumer of A is pConsumidor.
enum class TLista { Aprazo, Multvale, ContraVales, ValesTroco, CartaoEmpresa, CartaoVendas };
QString ListSql(TLista l, bool porUsuario);
QString CanceladasSql(bool porUsuario);
// Runs the queries into the report.
void ReadLists(TDatabase& db, TRelatorio& r, rtl::TDateTime data1, rtl::TDateTime data2, std::optional<int> usuario,
               const QString& codConsumidor);

// ---- The follow-up mail -----------------------------------------------------------------------
struct TEmail {
    QString To, Cc;
    QString Subject;
    QStringList Body;
};
struct TEmailInput {
    QString Abertura, AberturaHora, Fechamento, FechamentoHora; // bound edits
    QString AberturaForm, FechamentoForm;                       // the closing form's date edits
    bool ContadorMaquina = false;
    QString Contador;
    QString Usuario;
    QMap<QString, QString> Caixas;
    QMap<QString, TMarca> Marcas;
};
// No address set: nothing to send. Only the second set: it becomes the recipient.
std::optional<TEmail> FollowUpMail(const TEmailInput& in, const QString& email1, const QString& email2);

// ---- Open registers --------------------------------------------------------------------------
struct TAberto {
    int NrCaixa = 0;
    rtl::TDateTime Abertura = 0, Fechamento = 0; // 0: open
    QString Login;
    rtl::Currency Vendas;
};
QString OpenRegistersSql();
// The shifts of the day and the older open ones, with each user's sales from the day's midnight
// to the next midnight excluded.
QList<TAberto> OpenRegisters(TDatabase& db, rtl::TDateTime day);
QStringList OpenRegistersText(rtl::TDateTime agora, const QString& fantasia, const QString& telefone,
                              const QString& empresa, const QList<TAberto>& rows, int linhasSaltar);
// ECF_PORTACORTE, else the non-fiscal printer up to its first " /".
QString OpenRegistersTarget(const QString& portaCorte, const QString& impressoraNaoFiscal);
// The cut written after the text; empty for ELGIN, which prints an empty document instead.
QByteArray CutBytes(const QString& model);
// Lines joined by CR LF each, then the cut.
QByteArray OpenRegistersBytes(const QStringList& lines, const QString& model);

} // namespace cadCaixaNovoRelRules
