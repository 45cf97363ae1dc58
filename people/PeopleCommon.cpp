/*
 * Small helpers over the shared dadosF module for the database, the Enter key flag and the right
 * to see phones.
 */
#include "people/PeopleCommon.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"

namespace PeopleCommon {

TDatabase* DatabaseOr(TDatabase* db) { return db ? db : dadosF->Dados; }

void KeepEnterKey(bool on)
{
    if (dadosF) dadosF->KeepEnterKey = on;
}

bool UserSeesCustomerPhones()
{
    if (!dadosF || !dadosF->qryUsuarios->Active() || dadosF->qryUsuarios->IsEmpty()) return false;
    const TField* right = dadosF->qryUsuarios->FindField(QStringLiteral("USUARIOS_TELEFONE_VER"));
    // Only "N" refuses; a null or blank right allows.
    return right && right->AsString().trimmed().toUpper() != QLatin1String("N");
}

} // namespace PeopleCommon
