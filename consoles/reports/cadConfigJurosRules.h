#pragma once
// The interest settings: the one row of JUROS as the dialog edits it, and its save, which makes
// the row on the first confirmation of an empty table and logs the old and the new values.

#include <QString>

#include <optional>

class TDatabase;

namespace cadConfigJurosRules {

struct TJurosConfig {
    double PcMes = 0;          // "Contas a Receber:" ... "%"
    double PcCheque = 0;       // "Cheques:" ... "%"
    int Apos = 0;              // "Cobrar juros após:" ... "dias do vencimento"
    QString Simples = "S";     // 'S' simple, 'N' compound ("Juros Composto:" ticked)
    double AposVencimento = 0; // "% após vencimento"
    double Aprazo = 0;         // "% ao vender á prazo"
    QString ImbutirVenda = "N";
    bool operator==(const TJurosConfig&) const = default;
};

// The row as stored; none while the table is empty.
std::optional<TJurosConfig> Load(TDatabase& db);

// The changes as the activity log shows them ("PC_MES 2,0 > 3,0; JUROS_APOS 0 > 5"); empty
// when nothing changed.
QString Changes(const std::optional<TJurosConfig>& before, const TJurosConfig& after);

// Writes the row (key 1 when the table is empty, else the first row) and, when a value changed,
// one CAD_LOG row by `user`, in one transaction. Returns whether anything changed.
bool Save(TDatabase& db, const TJurosConfig& config, int user);

} // namespace cadConfigJurosRules
