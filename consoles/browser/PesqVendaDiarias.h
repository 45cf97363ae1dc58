#pragma once
// The daily charges of stays, container rentals and parking entries: the day count of each
// mode, the parking quantity and the container extra days (the sale's totals and a stay's bill
// breakdown are the sale document's, services/stays/SaleDocumentStayCharges). Pure routines over a row's columns and
// the clock the caller passes, so a table of cases checks them with a fixed moment.

#include "platform/rtl/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

namespace PesqVendaRules {

// Days with four decimals (days x 10000), the fixed point of the count.
using TDias = rtl::Currency;

// The columns of a browser row the count reads; a missing moment or number is empty.
struct TLinhaDiaria {
    QString BoOrcamento;                 // BO_ORCAMENTO
    std::optional<QDateTime> Inicio;     // INICIO
    QDateTime Entrada;                   // NOTA_DT_ENTRADA (the arrival for an open stay)
    std::optional<QDateTime> Fim;        // FIM
    std::optional<QDateTime> DtRetirada; // VENDAITEM_DT_RETIRADA
    QString Trocou;                      // VENDAITEM_TROCOU
    QString Tamanho;                     // PROD_TAMANHO
    double Qtde = 0;                     // QTDE of the row
    std::optional<int> DiariasCobradas;  // DIARIASCOBRADAS
};

// The hour settings "HH:00" read as times (":00" appended); none when empty or unreadable.
std::optional<QTime> HoraDiaria(const QString& texto);
// "Favor informar o vencimento da diária no cadastro de empresa!"
QString MsgVencimentoDiaria();

// Steps 3 to 5 and 7 of the count for a hotel stay (`vencimento` and `limite` from the company)
// and for a container rental; DIARIASCOBRADAS overrides both.
TDias DiasHotel(const TLinhaDiaria& l, const QDateTime& agora, QTime vencimento, QTime limite);
TDias DiasCacamba(const TLinhaDiaria& l, const QDate& hoje);
// The count as the line's quantity: whole days, 1 for none.
int QtdeDiarias(TDias d);

// A parking entry: none while it is not more than a day old; else the months (a unit price of
// 100 or more, at least 1) or the days with their fraction, and the line's gross value.
struct TEstacionamento {
    TDias Qtde;
    rtl::Currency VlBruto;
};
std::optional<TEstacionamento> QtdeEstacionamento(const QDateTime& entrada, const QDateTime& agora,
                                                  rtl::Currency vlUnit);

// The extra days of a container line beyond its rental days: none for an empty rental term,
// nor for an exempt customer unless the user typed the days to charge.
int DiasExtras(double qtdeLinha, std::optional<int> diasLocacao, bool clienteIsento,
               std::optional<int> diariasCobradas);
rtl::Currency VlBrutoCacamba(rtl::Currency vlUnit, rtl::Currency diariaExtra, int diasExtras);

// "Data da Entrada" filled from a stay's row: the planned departure is the row's, or the day
// after the arrival (at the dialog's 12:00) when the arrival is not earlier than it.
QDateTime SaidaTrocaEntrada(const QDateTime& chegada, const QDateTime& saida);

// The after-noon run of the timer: the time of day later than 12:00 plus the grace.
bool PassouMeioDia(const QDateTime& agora, QTime limite);

} // namespace PesqVendaRules
