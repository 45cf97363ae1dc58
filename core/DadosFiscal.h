#pragma once
// The statements the document builder reads the tax tables and the referenced documents
// through, and the trace file of a statement.

#include <QString>

namespace DadosFiscal {

// The statement text into "c:\rivurudi\busca.txt"; a file that cannot be written is skipped.
void WriteStatementFile(const QString& sql);

// A table the builder reads by a key: its table, its order (the key fields match its first
// columns), its key fields and its filter.
struct TDetailTable {
    const char* Name;
    const char* Table;
    const char* Index;  // ';'-separated
    const char* Master; // ';'-separated key fields; empty: given by the caller
    const char* Filter; // BDE filter text, also valid SQL; empty: none
};

inline constexpr TDetailTable kImpostos{"tbImpostos", "IMPOSTOS", "COD_IMPOSTOS", "COD_IMPOSTOS", ""};
inline constexpr TDetailTable kPisCofins{"tbPisCofins", "PISCOFINS", "COD_IMPOSTOS;INICIO_VIGENCIA", "COD_IMPOSTOS",
                                         ""};
// Filtered by its caller, by sale.
inline constexpr TDetailTable kDevolucao{"tbDevolucao", "CAD_NFREF", "NOTA_FISCAL;NFREF_COFIGO", "", ""};

// The rows of such a table for one key: "SELECT *" with one parameter per key field (named as
// the field), the filter and the order. keyFields names the columns to match when the table has
// none of its own (kDevolucao: "NOTA_FISCAL").
QString DetailSql(const TDetailTable& t, const QString& keyFields = QString());

} // namespace DadosFiscal
