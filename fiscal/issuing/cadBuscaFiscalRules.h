#pragma once
// The statements of the transport pages' lookups (municipality, insurer of earlier manifests,
// issued access keys) built without a form; every typed text reaches SQL as a parameter.

#include "core/Funcoes/FuncoesU.h"

#include <QString>

class TQuery;

namespace cadBuscaFiscal {

// Municipalities with their state, by name: the name folded as udf_CollateBr folds it contains
// the first 60 characters of the text; a text of two characters (trimmed) also lists its state.
// An empty text lists every municipality.
FuncoesU::TLookupSelect MunicipioSelect(const QString& text);

// The distinct insurer, tax id, policy and endorsement of the manifests whose sale is not
// deleted (or that have no sale), whose insurer sounds like the text; an empty text lists every
// insurer that has a name.
FuncoesU::TLookupSelect SeguradoraSelect(const QString& text);

// The issued NF-e keys of both document slots of the sales and the issued CT-e keys, of sales not
// deleted, newest first. A text of digits (blanks, dots and hyphens aside) narrows them to the keys
// or sale numbers holding those digits; any other text to the trade names or municipalities
// holding it, accents and case aside.
FuncoesU::TLookupSelect ChaveSelect(const QString& text);

// Puts the statement into the query (closed) with its parameters.
void Apply(const FuncoesU::TLookupSelect& statement, TQuery& query);
// The statement's text with its parameter names, as the searches write it to busca.txt.
QString StatementText(const FuncoesU::TLookupSelect& statement);

} // namespace cadBuscaFiscal
