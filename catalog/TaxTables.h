#pragma once
// Rules of the tax tables and their PIS/COFINS rows, shared by the tax-table screen and its tests.

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class TDatabase;

namespace catalog {

inline const QString kRequiredFieldsMessage = QStringLiteral("Favor Preencher os Campos Obrigatórios!");
inline const QString kPeriodInUseMessage = QStringLiteral("O período informado já esta em uso!");

// A rate typed outside 0..100 becomes 0.
double ClampTaxRate(double rate);
// CFOP and other coded texts are kept to their column's 255 characters.
QString CutCfopText(const QString& text);

struct PisCofinsRow {
    int key = 0; // 0: not stored yet
    int taxTable = 0;
    QString tax;       // "PIS" / "COFINS"
    QString direction; // "ENTRADA" / "SAÍDA"
    QString situation; // "99 - OUTRAS OPERAÇÕES"
    double rate = 0;
    QDate start, end; // an invalid end: no end
};

// The defaults of a new row when the tax table already has `existing` rows.
PisCofinsRow PisCofinsDefaults(int existing);
// The whole number before " - " of a situation text.
std::optional<int> SituationCode(const QString& text);
// Item of the situation list: the code with at least two digits, " - ", the description.
QString SituationItem(int code, const QString& description);
// The situation list of one direction ("ENTRADA" or else outgoing), led by an empty item.
QStringList SituationList(TDatabase& db, const QString& direction);
// Closed periods [start, end]; an invalid end runs for ever.
bool PeriodsOverlap(const QDate& aStart, const QDate& aEnd, const QDate& bStart, const QDate& bEnd);

class PisCofinsRefused : public std::exception {
public:
    explicit PisCofinsRefused(QString message) : message_(std::move(message)), bytes_(message_.toUtf8()) {}
    const char* what() const noexcept override { return bytes_.constData(); }
    const QString& Message() const { return message_; }

private:
    QString message_;
    QByteArray bytes_;
};

// Checks and stores one row in one transaction; a new row takes its key from GEN_PISCOFINS_ID.
// Throws PisCofinsRefused (and writes nothing) on a missing field or an overlapping period.
void SavePisCofinsRow(TDatabase& db, PisCofinsRow& row);

// Key of a new tax table (first of an empty table is 1).
int NextTaxTableKey(TDatabase& db);

} // namespace catalog
