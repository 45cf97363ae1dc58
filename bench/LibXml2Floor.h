#pragma once
// The floor of a schema validation: libxml2 alone, the schema compiled once before the loop, the
// document parsed and validated at each iteration.

#include "fiscal/core/ssl/RvdLibXml2.h"

#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace bench {

inline void ValidateWithLibXml2(benchmark::State& state, const QByteArray& xml, const QString& schemaFile)
{
    dfe::IniciarLibXml2();
    xmlSchemaParserCtxtPtr leitor = xmlSchemaNewParserCtxt(schemaFile.toUtf8().constData());
    xmlSchemaPtr esquema = xmlSchemaParse(leitor);
    xmlSchemaFreeParserCtxt(leitor);
    if (!esquema) {
        state.SkipWithError("schema");
        return;
    }
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, "UTF-8", XML_PARSE_NONET);
        xmlSchemaValidCtxtPtr contexto = xmlSchemaNewValidCtxt(esquema);
        const int r = xmlSchemaValidateDoc(contexto, doc);
        xmlSchemaFreeValidCtxt(contexto);
        xmlFreeDoc(doc);
        if (r != 0) {
            state.SkipWithError("invalid");
            break;
        }
    }
    xmlSchemaFree(esquema);
}

} // namespace bench
