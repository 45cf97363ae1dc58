#pragma once
// A bank layout whose codes live in its data tables (banking/RvdTabelas.h): the occurrence type of
// a return code, the code and text of an occurrence type and the type of a remittance code come
// from the tables of the file's layout, with the fallbacks these banks share.

#include "banking/RvdBoleto.h"
#include "banking/RvdTabelas.h"

namespace rvd {

class TRvdBancoTabelado : public TRvdBancoClass {
public:
    using TRvdBancoClass::TRvdBancoClass;

    // "Retorno Outras Ocorrencias" for a code the tables lack.
    TRvdTipoOcorrencia OccurrenceCodeToType(int code) const override;
    // "02" for a type the tables lack.
    QString OccurrenceTypeToCode(const TRvdTipoOcorrencia& tipo) const override;
    // The text of the type's code; empty when the tables have none.
    QString OccurrenceDescription(const TRvdTipoOcorrencia& tipo) const override;
    // "Remessa Registrar" for a code the tables lack.
    TRvdTipoOcorrencia RemittanceCodeToOccurrenceType(int code) const override;

protected:
    virtual const TRvdTabelaBanco& CodeTables() const = 0;
};

} // namespace rvd
