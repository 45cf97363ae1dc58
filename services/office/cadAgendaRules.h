#pragma once
// The phone book and the IGP-M table without their widgets: the phone book's search pattern and
// its save, which gives the entry the largest code + 1 every time; the index's sort key and the
// save and delete of a month.

#include <QString>

class TDatabase;

namespace cadAgendaRules {

// ---- Phone book ---------------------------------------------------------------------------------
// The entries whose description matches pNome, by description.
QString ListSql();
QString Containing(const QString& text);     // "%" + text + "%"
QString StartingWith(const QString& letter); // letter + "%"

struct TEntry {
    QString Name;
    QString Phone1, Phone2, Phone3;
};
// False (nothing written) when the trimmed description is empty. previous: the code of the entry
// changed, or -1 for a new one. The saved entry's code in savedCode.
bool SaveEntry(TDatabase& db, int previous, const TEntry& e, int* savedCode = nullptr);
void DeleteEntry(TDatabase& db, int code);

// ---- IGP-M ----------------------------------------------------------------------------------------
// year x 100 + month: 2023 and 5 give 202305.
int YearMonth(int year, int month);
struct TIndex {
    int Year = 0;
    int Month = 0;
    double Value = 0;
};
// A new month (code -1) takes the largest code + 1 (1 on an empty table); its code.
int SaveIndex(TDatabase& db, int code, const TIndex& i);
void DeleteIndex(TDatabase& db, int code);

} // namespace cadAgendaRules
