#pragma once

// Voiding of skipped NF-e and NFC-e numbers without a form: the dialog's checks, the entry list,
// the year, the answer's decisions, the connection-failure report and the taken-numbers write.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TDatabase;

namespace issuing::voiding {

// The dialog's refusals, in the order they are checked; Field names the control that takes focus.
enum class TDialogField { None, List, Justification, Series };
struct TDialogCheck {
    TDialogField Field = TDialogField::None;
    QString Message;
};
TDialogCheck CheckDialog(const QString& list, const QString& justification, const QString& series);

// A four-character year goes as its last two; anything not numeric is refused.
std::optional<int> RequestYear(const QString& year);

// One entry of the list: "a" or "a-b". Error is set when it cannot be sent.
struct TEntry {
    QString Text;
    int First = 0;
    int Last = 0;
    QString Error;
};
// Takes the next entry off the list (up to the first comma) and leaves the rest in it.
TEntry TakeEntry(QString& list);
// Parses one entry and checks its range (1 to 999999999, first not above last).
TEntry ParseEntry(const QString& text);

// Answer text T = RetWS + CR + RetornoWS and status of one request.
QString AnswerText(const QString& retWS, const QString& retornoWS);
bool HomologatedText(const QString& answer);
// Accepted: status 102, or the authority's homologation text.
bool Accepted(int cStat, const QString& answer);
bool ConnectionFailure(const QString& answer);

// The record of an accepted voiding: characters 3 to 43 of the request's ID + "-procInutNFe.xml".
QString RecordFileName(const QString& id);

// The entries that failed for connection reasons, with the heading once.
class TFailureReport {
public:
    void Add(int first, int last);
    bool Empty() const { return lines_.isEmpty(); }
    const QStringList& Lines() const { return lines_; }
    QString Text() const;

private:
    QStringList lines_;
};

// Enters every number of an accepted voiding in the taken numbers as voided, in one transaction.
// A number a document already holds is marked voided too and let go of its document row.
void RecordVoidedNumbers(TDatabase& db, int companyCode, int model, int series, int first, int last);
bool IsVoided(TDatabase& db, int companyCode, int model, int series, int number);

// One request's answer: the status and the service's two texts.
struct TAnswer {
    int CStat = 0;
    QString RetWS;
    QString RetornoWS;
};

// What the list run asks of the screen: Request raises when the request cannot be made; Stopped is
// polled before each request (after pending key presses were processed).
struct TRunHooks {
    std::function<TAnswer(int year, int first, int last)> Request;
    std::function<bool()> Stopped;
    std::function<void(const QString&)> Show;
    std::function<void(int first, int last)> Print;
    std::function<void()> ResetVersion;
};
struct TRunResult {
    int Requests = 0;
    int Accepted = 0;
    TFailureReport Failures;
};

// The list of numbers and ranges, one request per entry: an accepted voiding enters its numbers
// (when db is given) and is printed unless noPrint; a refusal shows its text once and prints
// nothing; connection failures go to the report.
TRunResult RunList(TDatabase* db, int companyCode, int model, int series, const QString& year, QString list,
                   bool noPrint, const TRunHooks& hooks);

} // namespace issuing::voiding
