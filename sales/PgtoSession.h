#pragma once
// What the payment and quote screens read of the session: the company row and the logged user's
// rights (empty when the data module or its row is not there).

#include <QString>

namespace PgtoSession {

QString CompanyText(const char* column);
QString UserText(const char* column);
// The user's right column is "S".
bool UserHas(const char* right);

} // namespace PgtoSession
