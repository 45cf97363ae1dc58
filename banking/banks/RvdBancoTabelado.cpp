/*
 * Each lookup goes to the tables of the boleto's current LayoutRemessa, so changing that layout
 * changes the answers. A description takes two lookups, type to code and code to text, so an
 * unlisted type gets the text of "02" unless a subclass overrides.
 */
#include "banking/banks/RvdBancoTabelado.h"

namespace rvd {

TRvdTipoOcorrencia TRvdBancoTabelado::OccurrenceCodeToType(int code) const
{
    return CodeTables()
        .TipoOcorrencia(Boleto().LayoutRemessa, code)
        .value_or(TRvdTipoOcorrencia(QStringLiteral("Retorno Outras Ocorrencias")));
}

QString TRvdBancoTabelado::OccurrenceTypeToCode(const TRvdTipoOcorrencia& tipo) const
{
    return CodeTables().CodigoOcorrencia(Boleto().LayoutRemessa, tipo).value_or(QStringLiteral("02"));
}

QString TRvdBancoTabelado::OccurrenceDescription(const TRvdTipoOcorrencia& tipo) const
{
    return CodeTables().TextoOcorrencia(Boleto().LayoutRemessa, OccurrenceTypeToCode(tipo)).value_or(QString());
}

TRvdTipoOcorrencia TRvdBancoTabelado::RemittanceCodeToOccurrenceType(int code) const
{
    return CodeTables().TipoRemessa(Boleto().LayoutRemessa, code).value_or(TRvdTipoOcorrencia());
}

} // namespace rvd
