#pragma once
// What the layouts' return readers share: the dates of a record, and the issuer's values taken
// from a file without a blank one wiping out what the user configured.

#include "banking/RvdBoleto.h"
#include "banking/RvdCnab.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <QString>

namespace rvd::leitura {

inline rtl::TDateTime ReadDate6(const QString& line, int n, int col)
{
    return cnab::Date(line, n, col, cnab::TDateFormat::ddmmyy, rtl::TwoDigitYearWindow());
}

inline rtl::TDateTime ReadDate8(const QString& line, int n, int col)
{
    return cnab::Date(line, n, col, cnab::TDateFormat::ddmmyyyy, 0);
}

// A branch or account of the file as its number; blank or zero keeps the configured one.
template <typename Setter> void TakeNumber(const QString& field, Setter set)
{
    QString digits = rvd::OnlyNumber(field);
    while (digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    if (!digits.isEmpty()) set(digits);
}

inline void TakeText(QString& target, const QString& value)
{
    if (!value.isEmpty()) target = value;
}

// The amounts of a CNAB 240 segment U at the FEBRABAN columns, interest at 18 to other credits at
// 123; its dates are each bank's own rule.
inline void ReadSegmentUAmounts(const QString& line, int n, TRvdTitulo& t)
{
    t.ValorMoraJuros = cnab::Money(line, n, 18, 15);
    t.ValorDesconto = cnab::Money(line, n, 33, 15);
    t.ValorAbatimento = cnab::Money(line, n, 48, 15);
    t.ValorIOF = cnab::Money(line, n, 63, 15);
    t.ValorPago = cnab::Money(line, n, 78, 15);
    t.ValorRecebido = cnab::Money(line, n, 93, 15);
    t.ValorOutrasDespesas = cnab::Money(line, n, 108, 15);
    t.ValorOutrosCreditos = cnab::Money(line, n, 123, 15);
}

// The dates and amounts of a CNAB 400 title where Banco do Brasil's family of files keeps them; a
// zero due date or credit date leaves the title's.
inline void ReadDetail400Values(const QString& line, int n, TRvdTitulo& t)
{
    t.DataOcorrencia = ReadDate6(line, n, 111);
    if (cnab::Integer(line, n, 147, 6) != 0) t.SetVencimento(ReadDate6(line, n, 147));
    t.SetValorDocumento(cnab::Money(line, n, 153, 13));
    t.ValorIOF = cnab::Money(line, n, 215, 13);
    t.ValorAbatimento = cnab::Money(line, n, 228, 13);
    t.ValorDesconto = cnab::Money(line, n, 241, 13);
    t.ValorRecebido = cnab::Money(line, n, 254, 13);
    t.ValorMoraJuros = cnab::Money(line, n, 267, 13);
    t.ValorOutrosCreditos = cnab::Money(line, n, 280, 13);
    t.ValorDespesaCobranca = cnab::Money(line, n, 182, 7);
    t.ValorOutrasDespesas = cnab::Money(line, n, 189, 13);
    if (cnab::Integer(line, n, 176, 6) != 0) t.DataCredito = ReadDate6(line, n, 176);
}

} // namespace rvd::leitura
