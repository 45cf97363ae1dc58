#pragma once
// The exchange's call log: the reader of its fixed columns, the calls of one stay and the
// description of a call line. Nothing here touches the database; the posting reads the whole
// file through these before it changes a line, so a bad file never removes a charge.

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace PesqVendaRules {

// One call of the log, its texts trimmed as the line carries them.
struct TLigacao {
    QString Ramal;       // columns 18-22
    QString Numero;      // 24-43
    QString Hora;        // 45-52, hh:mm:ss
    QString Duracao;     // 54-61, hh:mm:ss
    QString Data;        // 63-72, dd/mm/yyyy
    rtl::Currency Preco; // 77-84, decimal comma
    QString Destino;     // 86-110, upper case
    QDateTime Momento;   // the date and the time read together
};

// One line of the log; none when it is blank, too short to hold the price or carries a date,
// time or price that cannot be read.
std::optional<TLigacao> LeLinhaCentral(const QString& linha);

// The log's lines after the first (a heading): the calls read and the lines left out.
struct TLeituraCentral {
    std::vector<TLigacao> Ligacoes;
    int Ignoradas = 0;
};
TLeituraCentral LeCentral(const QStringList& linhas);

// The file at `caminho` (already mapped) opened read-only, as the exchange may be writing it:
// none when there is no file; an Exception naming the file when it exists and cannot be read.
std::optional<QStringList> LeArquivoCentral(const QString& caminho);

// The calls of a stay: from `ramal` (compared as stored), later than the arrival, with a price
// above 0, in the order of the file.
std::vector<TLigacao> LigacoesDaEstadia(const TLeituraCentral& leitura, const QString& ramal, const QDateTime& chegada);

// "01H 02:M03 MIN P/ " or "02:03 MIN P/ ", the number, " (date time) ", a carriage return and
// the destination.
QString DescricaoLigacao(const TLigacao& l);

// A line a posting replaces: its SERVICO names a call ("MIN P/") or starts with "LIGA".
bool EhLinhaLigacao(const QString& servico);

// The closing notice of a posting that left lines of the file out; empty when none was.
QString MsgLinhasIgnoradas(int n);

} // namespace PesqVendaRules
