#pragma once
// The online customers without their widgets: the search of the copied sign-ups, the look-up log
// of an entry with or without a period, the recording of a look-up, and the import of the new
// sign-ups of the remote database (spoken in ISO-8859-1, the code page its site writes in).

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

class TDatabase;
class TZConnection;

namespace cadClientesOnlineRules {

// Every entry (an empty text) or those whose name, legal name or phone digits, folded, contain it;
// parameter pBusca (Pattern), ordered by legal name.
QString ListSql(bool filtered);
QString Pattern(const QString& text); // "%" + text + "%"

// The look-up period typed in two date fields: none when neither has a digit; From and To when both
// are dates; an rtl::Exception when only one is filled or one is not a date.
struct TPeriod {
    bool Set = false;
    QDate From, To;
};
TPeriod ReadPeriod(const QString& from, const QString& to);
// The look-ups of pCodigo, newest first; with a period also pDe <= date < pAte (the day after To).
QString LogSql(bool period);

// One look-up of an entry: its key from GEN_CONSULTAS_ID and the entry's counter raised in the
// same transaction. The new key.
int RecordLookUp(TDatabase& db, int entry, int userCode, const QString& login, const QDateTime& when);

// A remote row as stored: upper case, cut to the column's width; the legal name the name when
// blank; the search key the digits of the five phones joined.
QString Stored(const QString& remote, int width);

struct TImportResult {
    bool Ok = false;
    int Read = 0;   // the remote rows read (the count the screen shows)
    int Saved = 0;  // copied into CAD_CLIONLINE
    int Failed = 0; // rows whose local save failed: left unmarked for the next import
    QString Error;  // the cause, when not Ok
};
// progress(done, total) before each remote row. A failed connection or remote statement stops the
// import there and marks nothing; nameless rows are marked, failed saves are not.
TImportResult Import(TDatabase& db, TZConnection& remote, const std::function<void(int, int)>& progress = {});
QString DoneMessage(int count); // N + " Clientes Atualizados!"

} // namespace cadClientesOnlineRules
