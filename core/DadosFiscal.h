#pragma once
// The statements of the main data module's fiscal datasets (qryNFE and the tables that follow its
// row). The document builder reads the tax tables through the same texts; the sale itself it
// reads through the sale document.

#include <QString>
#include <QStringList>

class TDatabase;
class TQuery;

namespace DadosFiscal {

// One row per line of the sale (parameter pNOTAFISCAL) without a cancelled quantity, with the
// line, its product (the fiscal stock in units, the line's unit or the product's), the product's
// tax code (its group's, else its own), fuel, CFOP nature, the recipient (the sale's customer, or
// its agreement partner when partner is set) with neighbourhood, municipality, state, country and
// CNAE, the carrier (TRANSP_ columns) and the sale's document numbers.
QStringList NfeSql(bool partner);
// The agreement partner of the sale's customer (CLIENTES.CLI_CODIGO_CONVENIO), 0 when none.
int AgreementPartner(TDatabase& db, int sale);
// The before-open step of qryNFE: the statement for the sale (the partner's columns when the
// customer has one), the parameter set, and the text, with its parameter names only, written
// to "c:\rivurudi\busca.txt".
void PrepareNfeQuery(TQuery& q, int sale);
// The statement text into "c:\rivurudi\busca.txt"; a file that cannot be written is skipped.
void WriteStatementFile(const QString& sql);

// A table of the module that follows a master row: its table, its order (the master fields
// match its first columns), its master fields and its filter.
struct TDetailTable {
    const char* Name;
    const char* Table;
    const char* Index;  // ';'-separated
    const char* Master; // ';'-separated; empty: no master
    const char* Filter; // BDE filter text, also valid SQL; empty: none
};

inline constexpr TDetailTable kImpostos{"tbImpostos", "IMPOSTOS", "COD_IMPOSTOS", "COD_IMPOSTOS", ""};
inline constexpr TDetailTable kPisCofins{"tbPisCofins", "PISCOFINS", "COD_IMPOSTOS;INICIO_VIGENCIA", "COD_IMPOSTOS",
                                         ""};
inline constexpr TDetailTable kVendaitem{"tbVendaitem", "VENDAITEM", "NOTA_FISCAL;COD_VENDAITEM",
                                         "NOTA_FISCAL;COD_VENDAITEM", ""};
inline constexpr TDetailTable kParcelas{"tbParcelas", "RECEBER", "NOTA_FISCAL;REC_CODIGO;PARCELA", "NOTA_FISCAL",
                                        "STATUS<>'OCULTA' or STATUS IS NULL"};
// Filtered by its caller, by sale.
inline constexpr TDetailTable kDevolucao{"tbDevolucao", "CAD_NFREF", "NOTA_FISCAL;NFREF_COFIGO", "", ""};

// The rows such a table shows for one master row: "SELECT *" with one parameter per master field
// (named as the field), the filter and the order. keyFields names the columns to match when the
// table has no master (kDevolucao: "NOTA_FISCAL").
QString DetailSql(const TDetailTable& t, const QString& keyFields = QString());

} // namespace DadosFiscal
