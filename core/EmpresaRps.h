#pragma once
// The company's RPS counter (EMPRESA.NFSE_RPS), which numbers the service invoices of every
// document the company issues them for.

class TDatabase;

namespace EmpresaRps {

// The RPS number the company's counter proposes (its next one), without advancing it.
int RpsProposto(TDatabase& db, int codEmpresa);
// Advances the logged company's RPS counter in one statement and returns the new number.
int AvancaRps(TDatabase& db, int codEmpresa);

} // namespace EmpresaRps
