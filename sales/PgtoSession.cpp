/*
 * Reads a column of the session's company or user row as trimmed text, with a missing module, row
 * or column giving empty text.
 */
#include "sales/PgtoSession.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"

namespace PgtoSession {

namespace {
QString SessionField(TDataSet* ds, const char* column)
{
    if (!ds || !ds->Active() || ds->IsEmpty()) return QString();
    TField* f = ds->FindField(QLatin1String(column));
    return f ? f->AsString().trimmed() : QString();
}
} // namespace

QString CompanyText(const char* column) { return dadosF ? SessionField(dadosF->qryEmpresa, column) : QString(); }

QString UserText(const char* column) { return dadosF ? SessionField(dadosF->qryUsuarios, column) : QString(); }

// Empty text is not "S", so a right that cannot be read counts as not held.
bool UserHas(const char* right) { return UserText(right) == QLatin1String("S"); }

} // namespace PgtoSession
