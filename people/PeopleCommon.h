#pragma once
// Small helpers the lookups of this folder share.

#include <QString>

class TDatabase;

namespace PeopleCommon {
// The database a screen works on: the given one, else the main data module's.
TDatabase* DatabaseOr(TDatabase* db);
// The main data module's Enter-and-Escape switch (no-op without a data module).
void KeepEnterKey(bool on);
// True when the logged-in user may see customers' phones (USUARIOS_TELEFONE_VER other than 'N');
// false without a logged-in user.
bool UserSeesCustomerPhones();
} // namespace PeopleCommon
