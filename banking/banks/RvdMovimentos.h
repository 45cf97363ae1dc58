#pragma once
// The movement codes a bank's remittance records write for the titles' occurrences, as a table of
// rows: the code of a type and, read back, the type of a code.

#include "banking/RvdCnab.h"
#include "banking/RvdOcorrencia.h"

#include <span>

namespace rvd {

struct TRvdMovimento {
    const char* tipo;
    int codigo;
};

// The code of the type's row, two digits; "01" for a type without one.
inline QString MovementCodeOf(std::span<const TRvdMovimento> rows, const TRvdTipoOcorrencia& tipo)
{
    for (const TRvdMovimento& m : rows)
        if (tipo == QString::fromUtf8(m.tipo)) return cnab::Zeros(m.codigo, 2);
    return QStringLiteral("01");
}

// The type of the code's row; "Remessa Registrar" for a code without one.
inline TRvdTipoOcorrencia RemittanceTypeOf(std::span<const TRvdMovimento> rows, int code)
{
    for (const TRvdMovimento& m : rows)
        if (m.codigo == code) return TRvdTipoOcorrencia(QString::fromUtf8(m.tipo));
    return TRvdTipoOcorrencia(QStringLiteral("Remessa Registrar"));
}

} // namespace rvd
