/*
 * Reads, canonicalises and writes XML, with hand-written passes for the common forms and libxml2's
 * own functions behind them. LerXmlSeguro turns text into a tree, and SchemaDoArquivo builds on it
 * to compile and cache schemas. CanonizarSubconjunto and SerializarXml try their direct pass first
 * and go to libxml2 when it declines with std::nullopt. LerDireto and LerJaCanonico work on the
 * bytes without a tree and share the name, character and byte-class helpers. A direct pass has to
 * give the same bytes as the way it replaces, since a digest changes with a single one.
 */
#include "fiscal/core/ssl/RvdLibXml2.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QVarLengthArray>

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace dfe {

namespace {

const char kXsdNamespace[] = "http://www.w3.org/2001/XMLSchema";

// Errors are read from the context afterwards; nothing is printed.
void SemSaidaDeErro(void*, xmlErrorPtr) {}

// Write callback for libxml2's output: destino is the QByteArray given when the output was opened.
// Returning n tells libxml2 that the whole block was taken; a negative number would be an error.
int EscreverEmQByteArray(void* destino, const char* dados, int n)
{
    static_cast<QByteArray*>(destino)->append(dados, n);
    return n;
}

int FecharSaida(void*) { return 0; }

// The subset to canonicalise: apex and what is below it, less excluir and what is below that. A
// null apex stands for the whole document, a null excluir for no exclusion.
struct TSubconjunto {
    xmlNode* apex;
    xmlNode* excluir;
};

// Visibility callback of xmlC14NExecute. It climbs from the node towards the root, and the first
// of the two marks it meets decides: a node inside excluir, itself inside apex, meets excluir
// first and is left out.
int NoVisivel(void* dados, xmlNodePtr no, xmlNodePtr pai)
{
    const auto* s = static_cast<const TSubconjunto*>(dados);
    // Namespace and attribute nodes belong to their element.
    xmlNode* n = (no == nullptr || no->type == XML_NAMESPACE_DECL || no->type == XML_ATTRIBUTE_NODE) ? pai : no;
    // The climb cannot start at a namespace: libxml2 hands over an xmlNs cast to a node, whose
    // type can be read but which has no parent field.
    for (xmlNode* p = n; p; p = p->parent) {
        if (p == s->excluir) return 0;
        if (p == s->apex) return 1;
    }
    return s->apex == nullptr ? 1 : 0;
}

bool LocalRemoto(const QString& local)
{
    // This test comes first because a file: location may also contain "://". A relative name such
    // as tipos.xsd and an empty text are not remote either.
    if (local.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) return false;
    return local.contains(QLatin1String("://")) || local.startsWith(QLatin1String("//"));
}

// Every schema document reachable from arquivo is local and has no DOCTYPE.
bool DocumentosDeSchemaSeguros(const QString& arquivo, QSet<QString>& vistos)
{
    // Marked before it is read, so that schemas which include each other end the recursion.
    vistos.insert(arquivo);
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    TXmlDoc doc = LerXmlSeguro(f.readAll());
    if (!doc) return false;
    const QDir pasta = QFileInfo(arquivo).absoluteDir();
    bool ok = true;
    // The lambda gets itself as an argument in order to recurse. Once ok is false the loops stop
    // at each level, so the first refused document ends the walk.
    auto visitar = [&](auto&& self, xmlNode* no) -> void {
        for (xmlNode* c = no; c && ok; c = c->next) {
            if (c->type != XML_ELEMENT_NODE) continue;
            const QString nome = NomeLocal(c);
            if (c->ns && xmlStrEqual(c->ns->href, BAD_CAST kXsdNamespace) &&
                (nome == QLatin1String("include") || nome == QLatin1String("import") ||
                 nome == QLatin1String("redefine") || nome == QLatin1String("override"))) {
                xmlChar* valor = xmlGetNoNsProp(c, BAD_CAST "schemaLocation");
                const QString local = valor ? QString::fromUtf8(reinterpret_cast<const char*>(valor)) : QString();
                xmlFree(valor);
                if (LocalRemoto(local)) {
                    ok = false;
                    return;
                }
                QString caminho = local;
                if (caminho.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) caminho = caminho.mid(5);
                if (!caminho.isEmpty()) {
                    // Relative locations are resolved against the folder of the schema that names
                    // them, not the working directory. A file that does not exist is passed over
                    // here and does not make the result false.
                    caminho = QFileInfo(pasta, caminho).absoluteFilePath();
                    if (QFileInfo::exists(caminho) && !vistos.contains(caminho))
                        ok = DocumentosDeSchemaSeguros(caminho, vistos);
                }
            }
            self(self, c->children);
        }
    };
    visitar(visitar, xmlDocGetRootElement(doc.get()));
    return ok;
}

// A cached schema with the modification time, in milliseconds, of the file it was compiled from.
// The shared_ptr lets a validation keep the old schema while a newer one takes its place.
struct TSchemaGuardado {
    qint64 Modificado = 0;
    std::shared_ptr<xmlSchema> Schema;
};

} // namespace

void IniciarLibXml2()
{
    static std::once_flag pronto;
    std::call_once(pronto, [] { xmlInitParser(); });
}

// Scans the prolog without parsing it: blanks, instructions and comments are skipped until
// something else comes up. After an XML declaration and a comment, a DOCTYPE gives true and a root
// tag gives false. An unclosed instruction or comment also gives false and is left for the parser
// to report.
bool XmlTemDoctype(const QByteArray& xml)
{
    const char* p = xml.constData();
    const char* fim = p + xml.size();
    // A UTF-8 byte order mark is not a blank; without this step it would end the scan at once with
    // false.
    if (fim - p >= 3 && uchar(p[0]) == 0xEF && uchar(p[1]) == 0xBB && uchar(p[2]) == 0xBF) p += 3;
    auto comeca = [&](const char* s) {
        const qsizetype n = qstrlen(s);
        return fim - p >= n && memcmp(p, s, size_t(n)) == 0;
    };
    while (p < fim) {
        if (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') {
            ++p;
        } else if (comeca("<?")) {
            const char* f = static_cast<const char*>(memmem(p + 2, size_t(fim - p - 2), "?>", 2));
            if (!f) return false;
            p = f + 2;
        } else if (comeca("<!--")) {
            const char* f = static_cast<const char*>(memmem(p + 4, size_t(fim - p - 4), "-->", 3));
            if (!f) return false;
            p = f + 3;
        } else {
            // Anything else that starts with "<!" in the prolog is a document type.
            return comeca("<!");
        }
    }
    return false;
}

// Parses UTF-8 text into a tree, or returns an empty TXmlDoc. erro may be null; otherwise it
// receives code, line, column and message of a parse failure, or zeros and a text for a DOCTYPE.
// url becomes the document's base, against which relative references are resolved.
TXmlDoc LerXmlSeguro(const QByteArray& xml, TErroXml* erro, const char* url)
{
    IniciarLibXml2();
    if (XmlTemDoctype(xml)) {
        if (erro) *erro = {0, 0, 0, QStringLiteral("DOCTYPE não é aceito")};
        return {};
    }
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) return {};
    ctxt->sax->serror = SemSaidaDeErro;
    // No entity substitution, no DTD loading, no network; our texts are always UTF-8.
    xmlDoc* doc =
        xmlCtxtReadMemory(ctxt, xml.constData(), int(xml.size()), url, "UTF-8", XML_PARSE_NONET | XML_PARSE_COMPACT);
    if (!doc && erro) {
        // lastError belongs to the context, so it is copied out before the context is freed. In a
        // parser error int2 is the column.
        const xmlError* e = &ctxt->lastError;
        *erro = {e->code, e->line, e->int2, QString::fromUtf8(e->message ? e->message : "").trimmed()};
    }
    xmlFreeParserCtxt(ctxt);
    // A second test on the finished tree: a document type the prolog scan did not recognise shows
    // up here as a subset. No TXmlDoc owns the tree yet, so it is freed by hand.
    if (doc && (doc->intSubset || doc->extSubset)) {
        xmlFreeDoc(doc);
        if (erro) *erro = {0, 0, 0, QStringLiteral("DOCTYPE não é aceito")};
        return {};
    }
    return TXmlDoc(doc);
}

// Compiles the schema of arquivo, or returns the cached one while the file's modification time is
// the same. On failure the result is empty, erro has the text and nothing is cached, so the next
// call tries again.
std::shared_ptr<xmlSchema> SchemaDoArquivo(const QString& arquivo, QString& erro)
{
    static std::mutex trava;
    static std::map<QString, TSchemaGuardado> guardados;
    const QFileInfo info(arquivo);
    const QString chave = info.absoluteFilePath();
    const qint64 modificado = info.lastModified().toMSecsSinceEpoch();
    // Held through the compilation too: threads that ask for the same schema at once wait, then
    // find it in the cache instead of compiling it again.
    std::lock_guard<std::mutex> g(trava);
    auto it = guardados.find(chave);
    if (it != guardados.end() && it->second.Modificado == modificado) return it->second.Schema;

    QSet<QString> vistos;
    QFile f(chave);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("Error: não foi possivel criar um contexto de validação para o Schema");
        return {};
    }
    // The document carries its path as URL, because the schema parser resolves relative includes
    // against it.
    const QByteArray url = QFile::encodeName(chave);
    TXmlDoc doc = LerXmlSeguro(f.readAll(), nullptr, url.constData());
    if (!doc || !DocumentosDeSchemaSeguros(chave, vistos)) {
        erro = QStringLiteral("Erro: Schema inválido");
        return {};
    }
    xmlSchemaParserCtxtPtr pc = xmlSchemaNewDocParserCtxt(doc.get());
    if (!pc) {
        erro = QStringLiteral("Error: não foi possivel criar um contexto de validação para o Schema");
        return {};
    }
    xmlSchemaSetParserStructuredErrors(pc, SemSaidaDeErro, nullptr);
    xmlSchemaPtr schema = xmlSchemaParse(pc);
    xmlSchemaFreeParserCtxt(pc);
    if (!schema) {
        erro = QStringLiteral("Erro: Schema inválido");
        return {};
    }
    // The compiled schema refers to its document: both go together.
    xmlDoc* d = doc.release();
    // The schema is freed before the tree it points into. A context made from a ready document
    // leaves that document to the caller, so xmlSchemaFree alone would leak it.
    std::shared_ptr<xmlSchema> resultado(schema, [d](xmlSchema* s) {
        xmlSchemaFree(s);
        xmlFreeDoc(d);
    });
    guardados[chave] = {modificado, resultado};
    return resultado;
}

namespace {

// The escapes of canonical XML: text and attribute values.
void AcrescentarEscapado(std::string& saida, const xmlChar* texto, bool atributo)
{
    // Unchanged bytes are copied in runs from inicio: for a&b the run a goes out, then the entity,
    // then the run b after the loop. The escapes depend on the place: > is replaced in text alone,
    // while quotes, tabs and line feeds are replaced in attributes alone. A carriage return is
    // replaced in both, as a parser would otherwise normalise it away.
    const char* p = reinterpret_cast<const char*>(texto);
    const char* inicio = p;
    for (; *p; ++p) {
        const char* troca = nullptr;
        switch (*p) {
        case '&': troca = "&amp;"; break;
        case '<': troca = "&lt;"; break;
        case '>':
            if (!atributo) troca = "&gt;";
            break;
        case '"':
            if (atributo) troca = "&quot;";
            break;
        case '\t':
            if (atributo) troca = "&#x9;";
            break;
        case '\n':
            if (atributo) troca = "&#xA;";
            break;
        case '\r': troca = "&#xD;"; break;
        default: break;
        }
        if (!troca) continue;
        saida.append(inicio, size_t(p - inicio));
        saida.append(troca);
        inicio = p + 1;
    }
    saida.append(inicio, size_t(p - inicio));
}

void AcrescentarTexto(std::string& saida, const xmlChar* texto) { saida.append(reinterpret_cast<const char*>(texto)); }

// A namespace declaration this path renders: a non-empty URI without quotes, not the xml prefix.
bool NsSimples(const xmlNs* ns)
{
    // An empty URI takes an outer default namespace away and needs rules this path does not have,
    // so it is declined. A URI with a quote is declined because AcrescentarNs puts the text
    // between quotes as it stands.
    return ns->href && ns->href[0] && !xmlStrchr(ns->href, '"') &&
           !(ns->prefix && xmlStrEqual(ns->prefix, BAD_CAST "xml"));
}

void AcrescentarNs(std::string& saida, const xmlNs* ns)
{
    saida.append(" xmlns");
    if (ns->prefix) {
        saida += ':';
        AcrescentarTexto(saida, ns->prefix);
    }
    saida.append("=\"");
    AcrescentarTexto(saida, ns->href);
    saida += '"';
}

void AcrescentarNome(std::string& saida, const xmlNode* no)
{
    if (no->ns && no->ns->prefix && no->ns->prefix[0]) {
        AcrescentarTexto(saida, no->ns->prefix);
        saida += ':';
    }
    AcrescentarTexto(saida, no->name);
}

// The innermost declaration of prefixo from no upwards.
const xmlNs* NsEmEscopo(const xmlNode* no, const xmlChar* prefixo)
{
    // Walks from the inside out, so an inner declaration hides an outer one of the same prefix. A
    // null prefixo finds the default namespace, because xmlStrEqual takes two nulls as equal.
    for (; no && no->type == XML_ELEMENT_NODE; no = no->parent)
        for (const xmlNs* ns = no->nsDef; ns; ns = ns->next)
            if (xmlStrEqual(ns->prefix, prefixo)) return ns;
    return nullptr;
}

// xmlStrcmp puts a null prefix before any text, which brings the default namespace to the front.
bool MenorPrefixo(const xmlNs* a, const xmlNs* b) { return xmlStrcmp(a->prefix, b->prefix) < 0; }

// Byte order of UTF-8 names is code point order, as canonical XML asks. Comparing the name alone
// is enough because the caller declines attributes that have a namespace.
bool MenorAtributo(const xmlAttr* a, const xmlAttr* b) { return xmlStrcmp(a->name, b->name) < 0; }

// One element of the subtree, as libxml2's C14N 1.0 writes it for a subset made of an element,
// everything below it and the namespaces in scope. False where that needs what is left to
// libxml2's own walk.
bool CanonizarElementoDireto(std::string& saida, const xmlNode* no, const xmlNode* excluir, bool apex)
{
    saida += '<';
    AcrescentarNome(saida, no);

    // Namespaces: at the top every one in scope, below it those whose binding changes here;
    // sorted by prefix, the default first.
    QVarLengthArray<const xmlNs*, 8> nss;
    // The top element stands alone in the output, so it must declare what it inherited. The walk
    // keeps a declaration only if it is the one in force: with xmlns="u1" on an ancestor and
    // xmlns="u2" on the element, u2 is written and u1 passed over.
    if (apex) {
        for (const xmlNode* n = no; n && n->type == XML_ELEMENT_NODE; n = n->parent)
            for (const xmlNs* ns = n->nsDef; ns; ns = ns->next) {
                if (!NsSimples(ns)) return false;
                if (NsEmEscopo(no, ns->prefix) == ns) nss.append(ns);
            }
    } else {
        for (const xmlNs* ns = no->nsDef; ns; ns = ns->next) {
            if (!NsSimples(ns)) return false;
            // Compared with the scope of the parent: a repeated declaration of the same URI is
            // left out, as canonical XML does not repeat a binding the output already has.
            const xmlNs* anterior = NsEmEscopo(no->parent, ns->prefix);
            if (!anterior || !xmlStrEqual(anterior->href, ns->href)) nss.append(ns);
        }
    }
    if (nss.size() > 1) std::sort(nss.begin(), nss.end(), MenorPrefixo);
    for (const xmlNs* ns : nss) AcrescentarNs(saida, ns);

    // Attributes without a namespace, sorted by name.
    if (no->properties) {
        QVarLengthArray<const xmlAttr*, 8> atributos;
        for (const xmlAttr* a = no->properties; a; a = a->next) {
            // Attributes with a namespace sort by its URI first, and inherited xml: ones have
            // rules of their own, so libxml2 takes over. The same goes for a value holding an
            // entity reference, which is not a text node.
            if (a->ns) return false;
            for (const xmlNode* c = a->children; c; c = c->next)
                if (c->type != XML_TEXT_NODE) return false;
            atributos.append(a);
        }
        if (atributos.size() > 1) std::sort(atributos.begin(), atributos.end(), MenorAtributo);
        for (const xmlAttr* a : atributos) {
            saida += ' ';
            AcrescentarTexto(saida, a->name);
            saida.append("=\"");
            for (const xmlNode* c = a->children; c; c = c->next)
                if (c->content) AcrescentarEscapado(saida, c->content, true);
            saida += '"';
        }
    }
    saida += '>';

    for (const xmlNode* c = no->children; c; c = c->next) {
        switch (c->type) {
        case XML_ELEMENT_NODE:
            // excluir is passed over with its whole subtree, while the text on both sides of it
            // stays. With the signature as excluir this is the enveloped form, where the digest
            // does not cover the signature.
            if (c != excluir && !CanonizarElementoDireto(saida, c, excluir, false)) return false;
            break;
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            if (c->content) AcrescentarEscapado(saida, c->content, false);
            break;
        // Comments are dropped, as in C14N without comments. Instructions and entity references
        // reach the default branch and end the direct path.
        case XML_COMMENT_NODE: break;
        default: return false;
        }
    }
    saida.append("</");
    AcrescentarNome(saida, no);
    saida += '>';
    return true;
}

} // namespace

std::optional<QByteArray> CanonizarSubarvore(xmlNode* apex, xmlNode* excluir)
{
    if (!apex || apex->type != XML_ELEMENT_NODE || apex == excluir || !apex->parent ||
        apex->parent->type != XML_ELEMENT_NODE)
        return std::nullopt;
    // xml: attributes of the ancestors would be inherited by the top element.
    for (const xmlNode* n = apex->parent; n && n->type == XML_ELEMENT_NODE; n = n->parent)
        for (const xmlAttr* a = n->properties; a; a = a->next)
            if (a->ns) return std::nullopt;
    std::string saida;
    saida.reserve(65536);
    // On false the text written so far is incomplete, and it is dropped here with saida.
    if (!CanonizarElementoDireto(saida, apex, excluir, true)) return std::nullopt;
    return QByteArray(saida.data(), qsizetype(saida.size()));
}

QByteArray CanonizarSubconjunto(xmlDoc* doc, xmlNode* apex, xmlNode* excluir)
{
    // A digest made over the direct result may be checked over libxml2's, so a change to one must
    // keep it equal to the other. A null apex, the whole document, goes straight to libxml2.
    if (apex)
        if (std::optional<QByteArray> direto = CanonizarSubarvore(apex, excluir)) return *std::move(direto);
    return CanonizarSubconjuntoLibXml2(doc, apex, excluir);
}

QByteArray CanonizarSubconjuntoLibXml2(xmlDoc* doc, xmlNode* apex, xmlNode* excluir)
{
    QByteArray saida;
    saida.reserve(16384);
    xmlOutputBufferPtr buffer = xmlOutputBufferCreateIO(EscreverEmQByteArray, FecharSaida, &saida, nullptr);
    if (!buffer) return {};
    TSubconjunto subconjunto{apex, excluir};
    const bool todos = apex == nullptr && excluir == nullptr;
    const int r = xmlC14NExecute(doc, todos ? nullptr : NoVisivel, todos ? nullptr : &subconjunto, XML_C14N_1_0,
                                 nullptr, 0, buffer);
    // Closing flushes what the buffer still holds into saida, so it has to come before saida is
    // returned. A failed canonicalisation gives an empty QByteArray rather than a partial text.
    xmlOutputBufferClose(buffer);
    if (r < 0) return {};
    return saida;
}

// Canonicalises no as the root of a document of its own. The copy loses its ancestors, so what it
// had from them is put back first: the namespaces in scope and the xml: attributes such as
// xml:lang. Without that the text could differ from that of the node in its place.
QByteArray CanonizarCopia(xmlDoc* doc, xmlNode* no)
{
    TXmlDoc novo(xmlNewDoc(BAD_CAST "1.0"));
    xmlNode* copia = xmlDocCopyNode(no, novo.get(), 1);
    if (!copia) return {};
    xmlDocSetRootElement(novo.get(), copia);
    // xmlGetNsList gives null when nothing is in scope. Otherwise the array has to be freed, but
    // not the declarations it points to, which belong to the tree.
    if (xmlNsPtr* emEscopo = xmlGetNsList(doc, no)) {
        for (xmlNsPtr* ns = emEscopo; *ns; ++ns)
            if (!xmlSearchNs(novo.get(), copia, (*ns)->prefix)) xmlNewNs(copia, (*ns)->href, (*ns)->prefix);
        xmlFree(emEscopo);
    }
    // From the nearest ancestor outwards: xmlHasNsProp sees a value already set, so the nearest
    // one wins and the element's own is not overwritten.
    for (xmlNode* p = no->parent; p && p->type == XML_ELEMENT_NODE; p = p->parent)
        for (xmlAttr* a = p->properties; a; a = a->next)
            if (a->ns && xmlStrEqual(a->ns->href, XML_XML_NAMESPACE) &&
                !xmlHasNsProp(copia, a->name, XML_XML_NAMESPACE)) {
                xmlChar* valor = xmlNodeListGetString(p->doc, a->children, 1);
                xmlSetNsProp(copia, xmlSearchNsByHref(novo.get(), copia, XML_XML_NAMESPACE), a->name, valor);
                xmlFree(valor);
            }
    return CanonizarSubconjunto(novo.get(), nullptr, nullptr);
}

namespace {

void EscreverTexto(std::string& saida, const xmlChar* texto) { saida.append(reinterpret_cast<const char*>(texto)); }

// libxml2's escapes when it saves with an encoding: text and attribute values.
void EscreverEscapado(std::string& saida, const xmlChar* texto, bool atributo)
{
    // Copies in runs as AcrescentarEscapado does, but with other escapes: > is replaced in
    // attributes too, and references are decimal, so a tab in an attribute is &#9; here and &#x9;
    // in canonical form. The two functions cannot stand in for each other.
    const char* p = reinterpret_cast<const char*>(texto);
    const char* inicio = p;
    for (; *p; ++p) {
        const char* troca = nullptr;
        switch (*p) {
        case '<': troca = "&lt;"; break;
        case '>': troca = "&gt;"; break;
        case '&': troca = "&amp;"; break;
        case '\r': troca = "&#13;"; break;
        case '\n':
            if (atributo) troca = "&#10;";
            break;
        case '\t':
            if (atributo) troca = "&#9;";
            break;
        case '"':
            if (atributo) troca = "&quot;";
            break;
        default: break;
        }
        if (!troca) continue;
        saida.append(inicio, size_t(p - inicio));
        saida.append(troca);
        inicio = p + 1;
    }
    saida.append(inicio, size_t(p - inicio));
}

// A quoted value as libxml2 writes the declaration's and the namespaces'.
void EscreverEntreAspas(std::string& saida, const xmlChar* texto)
{
    const char* t = reinterpret_cast<const char*>(texto);
    // Double quotes by default, single ones when the text has a double quote and no single one.
    // With both kinds inside, double quotes go around and the inner ones become &quot;.
    if (!xmlStrchr(texto, '"')) {
        saida += '"';
        saida.append(t);
        saida += '"';
    } else if (!xmlStrchr(texto, '\'')) {
        saida += '\'';
        saida.append(t);
        saida += '\'';
    } else {
        saida += '"';
        for (; *t; ++t) {
            if (*t == '"') saida.append("&quot;");
            else saida += *t;
        }
        saida += '"';
    }
}

void EscreverNome(std::string& saida, const xmlNs* ns, const xmlChar* nome)
{
    if (ns && ns->prefix) {
        EscreverTexto(saida, ns->prefix);
        saida += ':';
    }
    EscreverTexto(saida, nome);
}

bool EscreverNoDireto(std::string& saida, const xmlNode* no);

// Writes namespaces and attributes in the order the tree has them; sorting belongs to the
// canonical form. Children go through EscreverNoDireto, which calls back here for elements, and a
// false from a deeper level goes up to the caller with saida half written.
bool EscreverElementoDireto(std::string& saida, const xmlNode* no)
{
    saida += '<';
    EscreverNome(saida, no->ns, no->name);
    for (const xmlNs* ns = no->nsDef; ns; ns = ns->next) {
        if (ns->type != XML_NAMESPACE_DECL || !ns->href) return false;
        if (ns->prefix && xmlStrEqual(ns->prefix, BAD_CAST "xml")) continue;
        saida.append(ns->prefix ? " xmlns:" : " xmlns");
        if (ns->prefix) EscreverTexto(saida, ns->prefix);
        saida += '=';
        EscreverEntreAspas(saida, ns->href);
    }
    for (const xmlAttr* a = no->properties; a; a = a->next) {
        saida += ' ';
        EscreverNome(saida, a->ns, a->name);
        saida.append("=\"");
        for (const xmlNode* c = a->children; c; c = c->next) {
            if (c->type != XML_TEXT_NODE) return false;
            if (c->content) EscreverEscapado(saida, c->content, true);
        }
        saida += '"';
    }
    if (!no->children) {
        // Empty elements with an end tag.
        saida.append("></");
        EscreverNome(saida, no->ns, no->name);
        saida += '>';
        return true;
    }
    saida += '>';
    for (const xmlNode* c = no->children; c; c = c->next)
        if (!EscreverNoDireto(saida, c)) return false;
    saida.append("</");
    EscreverNome(saida, no->ns, no->name);
    saida += '>';
    return true;
}

bool EscreverNoDireto(std::string& saida, const xmlNode* no)
{
    switch (no->type) {
    case XML_ELEMENT_NODE: return EscreverElementoDireto(saida, no);
    case XML_TEXT_NODE:
        // Compared by address: libxml2 marks text that must go out unescaped by pointing name at
        // this constant.
        if (no->name == xmlStringTextNoenc) return false;
        if (no->content) EscreverEscapado(saida, no->content, false);
        return true;
    case XML_CDATA_SECTION_NODE: {
        // A "]]>" inside splits the section, as libxml2 does.
        const char* inicio = reinterpret_cast<const char*>(no->content);
        if (!inicio || !*inicio) {
            saida.append("<![CDATA[]]>");
            return true;
        }
        const char* fim = inicio;
        for (; *fim; ++fim) {
            // For a]]>b the first section gets a]] and the next starts at >, so neither contains
            // the closing mark. fim moves onto the >, which becomes the new inicio, and the loop's
            // own step goes past it.
            if (fim[0] == ']' && fim[1] == ']' && fim[2] == '>') {
                fim += 2;
                saida.append("<![CDATA[");
                saida.append(inicio, size_t(fim - inicio));
                saida.append("]]>");
                inicio = fim;
            }
        }
        if (inicio != fim) {
            saida.append("<![CDATA[");
            saida.append(inicio, size_t(fim - inicio));
            saida.append("]]>");
        }
        return true;
    }
    case XML_COMMENT_NODE:
        if (no->content) {
            saida.append("<!--");
            EscreverTexto(saida, no->content);
            saida.append("-->");
        }
        return true;
    case XML_PI_NODE:
        saida.append("<?");
        EscreverTexto(saida, no->name);
        if (no->content) {
            saida += ' ';
            EscreverTexto(saida, no->content);
        }
        saida.append("?>");
        return true;
    default: return false;
    }
}

} // namespace

std::optional<QByteArray> SerializarDireto(xmlDoc* doc, qsizetype reserva)
{
    // With a subset the DOCTYPE would have to be written, which this path does not do.
    if (!doc || doc->type != XML_DOCUMENT_NODE || doc->intSubset || doc->extSubset) return std::nullopt;
    std::string saida;
    saida.reserve(size_t(std::max<qsizetype>(reserva, 4096)));
    saida.append("<?xml version=");
    EscreverEntreAspas(saida, doc->version ? doc->version : BAD_CAST "1.0");
    saida.append(" encoding=\"UTF-8\"");
    if (doc->standalone == 0) saida.append(" standalone=\"no\"");
    else if (doc->standalone == 1) saida.append(" standalone=\"yes\"");
    saida.append("?>\n");
    for (const xmlNode* c = doc->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE && c->type != XML_COMMENT_NODE && c->type != XML_PI_NODE) return std::nullopt;
        if (!EscreverNoDireto(saida, c)) return std::nullopt;
        // A line feed follows the nodes at the top level, as in xmlSaveDoc; no break is added
        // inside the root.
        saida += '\n';
    }
    return QByteArray(saida.data(), qsizetype(saida.size()));
}

QByteArray SerializarXml(xmlDoc* doc, qsizetype reserva)
{
    if (std::optional<QByteArray> direto = SerializarDireto(doc, reserva)) return *std::move(direto);
    return SerializarXmlLibXml2(doc, reserva);
}

QByteArray SerializarXmlLibXml2(xmlDoc* doc, qsizetype reserva)
{
    QByteArray saida;
    saida.reserve(reserva);
    // XML_SAVE_NO_EMPTY makes an empty element come out with an end tag, as EscreverElementoDireto
    // writes it; without it the two ways would give different bytes.
    xmlSaveCtxtPtr s = xmlSaveToIO(EscreverEmQByteArray, FecharSaida, &saida, "UTF-8", XML_SAVE_NO_EMPTY);
    if (!s) return {};
    xmlSaveDoc(s, doc);
    xmlSaveClose(s);
    return saida;
}

QByteArray SerializarNo(xmlDoc* doc, xmlNode* no)
{
    xmlBufferPtr b = xmlBufferCreate();
    xmlNodeDump(b, doc, no, 0, 0);
    const QByteArray saida(reinterpret_cast<const char*>(xmlBufferContent(b)), xmlBufferLength(b));
    xmlBufferFree(b);
    return saida;
}

std::optional<QByteArray> SerializarNoDireto(const xmlNode* no)
{
    std::string saida;
    if (!no || !EscreverNoDireto(saida, no)) return std::nullopt;
    return QByteArray(saida.data(), qsizetype(saida.size()));
}

namespace {

// ASCII letters and the underscore. A name starting with a colon or a letter beyond ASCII is not
// read, and the callers then give up their direct reading.
bool InicioDeNome(uchar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
// Byte classes looked up once per byte: most of a document is names and plain text.
struct TClasses {
    bool nome[256] = {};
    bool especial[256] = {}; // what ends a plain run of text or attribute value (see TrechoSimples)
    // ASCII that every form writes as it is: in text (the tab too), in an attribute value.
    bool texto[256] = {};
    bool atributo[256] = {};
    // Filled at compile time, as kClasses is constexpr. especial and atributo are not opposites:
    // 0x7F is in neither, so TrechoSimples passes over it while LerJaCanonico refuses it.
    constexpr TClasses()
    {
        for (int c = 0; c < 256; ++c) {
            nome[c] = CaractereDeNomeConst(uchar(c));
            especial[c] = c >= 0x80 || c < 0x20 || c == '&' || c == '<' || c == '>' || c == '"';
            atributo[c] = c >= 0x20 && c < 0x7F && c != '&' && c != '<' && c != '>' && c != '"';
            texto[c] = atributo[c] || c == '"' || c == '\t';
        }
    }
    static constexpr bool CaractereDeNomeConst(uchar c)
    {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= '0' && c <= '9') || c == '-' ||
               c == '.';
    }
};
constexpr TClasses kClasses;

// Reads the name that starts at p, moving p past it; false when none starts there or the input
// ends right after it.
bool LerNomeXml(const char*& p, const char* fim, std::string_view& nome)
{
    const char* n = p;
    if (p >= fim || !InicioDeNome(uchar(*p))) return false;
    while (p < fim && kClasses.nome[uchar(*p)]) ++p;
    nome = std::string_view(n, size_t(p - n));
    return p < fim;
}
bool EhBrancoXml(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The length of the UTF-8 sequence of one XML character at p beyond ASCII; 0 when it is none
// (malformed, a surrogate, U+FFFE or U+FFFF).
int SequenciaUtf8(const uchar* p, const uchar* fim)
{
    const uchar c = p[0];
    auto cont = [&](int i) { return p + i < fim && (p[i] & 0xC0) == 0x80; };
    // C0 and C1 could start nothing but overlong forms and are left out of the range. The letter
    // ç, C3 A7, gives 2.
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2)) return 0;
        // The second byte narrows the range: below A0 after E0 the form is overlong, above 9F
        // after ED it is a surrogate. These bytes are read only after cont has found them before
        // fim.
        if (c == 0xE0 && p[1] < 0xA0) return 0;
        if (c == 0xED && p[1] > 0x9F) return 0;
        if (c == 0xEF && p[1] == 0xBF && p[2] >= 0xBE) return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) return 0;
        // Below 90 after F0 the form is overlong; above 8F after F4 it lies past U+10FFFF.
        if (c == 0xF0 && p[1] < 0x90) return 0;
        if (c == 0xF4 && p[1] > 0x8F) return 0;
        return 4;
    }
    return 0;
}

// Character data up to the next '<' (text) or '"' (attribute value), decoded into valor. Line
// breaks are dropped from text; an attribute with one, another entity, a character reference, a
// control character or "]]>" in text gives false.
bool LerCaracteres(const char*& p, const char* fim, bool atributo, std::string& valor)
{
    const char parada = atributo ? '"' : '<';
    while (p < fim && *p != parada) {
        const uchar c = uchar(*p);
        if (c == '&') {
            // The five predefined entities of XML. The semicolon is part of the match, so &ampx;
            // is refused like a reference that is not in the table.
            static const struct {
                const char* ref;
                int tam;
                char ch;
            } kEntidades[] = {
                {"&amp;", 5, '&'}, {"&lt;", 4, '<'}, {"&gt;", 4, '>'}, {"&quot;", 6, '"'}, {"&apos;", 6, '\''}};
            bool achou = false;
            for (const auto& e : kEntidades)
                if (fim - p >= e.tam && memcmp(p, e.ref, size_t(e.tam)) == 0) {
                    valor += e.ch;
                    p += e.tam;
                    achou = true;
                    break;
                }
            if (!achou) return false;
        } else if (c == '\n' || c == '\r') {
            // A parser turns a line break in an attribute into a blank, which this reader does not
            // imitate, so it gives up. In text the break is dropped, as RemoverQuebrasDeLinha does
            // on the tree: a, line feed, b gives ab.
            if (atributo) return false;
            ++p;
        } else if (c < 0x20) {
            if (c != '\t' || atributo) return false;
            valor += char(c);
            ++p;
        } else if (c < 0x80) {
            if (atributo && c == '<') return false;
            if (!atributo && c == '>' && valor.size() >= 2 && valor.compare(valor.size() - 2, 2, "]]") == 0 &&
                p[-1] == ']' && p[-2] == ']')
                return false;
            valor += char(c);
            ++p;
        } else {
            const int n = SequenciaUtf8(reinterpret_cast<const uchar*>(p), reinterpret_cast<const uchar*>(fim));
            if (n == 0) return false;
            valor.append(p, size_t(n));
            p += n;
        }
    }
    // Reaching the end without the stop character is a failure. On success p stays on that
    // character, which the caller still has to handle.
    return p < fim;
}

// The end of the run from p that needs neither decoding nor escaping (no entity, line break, '<',
// '>' or '"'), up to parada; nullptr when it meets what is no XML character.
const char* TrechoSimples(const char* p, const char* fim, char parada)
{
    while (p < fim) {
        const uchar c = uchar(*p);
        if (!kClasses.especial[c]) {
            ++p;
            continue;
        }
        if (c >= 0x80) {
            const int n = SequenciaUtf8(reinterpret_cast<const uchar*>(p), reinterpret_cast<const uchar*>(fim));
            if (n == 0) return nullptr;
            p += n;
            continue;
        }
        if (c == uchar(parada) || c == '&' || c == '<' || c == '>' || c == '"' || c == '\n' || c == '\r') return p;
        if (c < 0x20 && c != '\t') return nullptr;
        // A tab is plain in text but not in an attribute, so the scan stops there and
        // LerCaracteres, which refuses it, is asked.
        if (c == '\t' && parada == '"') return p;
        ++p;
    }
    return p;
}

// Escapes of the saved document (attribute when atributo) and of the canonical form.
void EscaparSalvo(std::string& saida, const std::string& v, bool atributo)
{
    // No case for line breaks is needed: LerCaracteres drops them from text and refuses them in
    // attributes, so v has none.
    for (const char c : v) {
        switch (c) {
        case '&': saida.append("&amp;"); break;
        case '<': saida.append("&lt;"); break;
        case '>': saida.append("&gt;"); break;
        case '"':
            if (atributo) saida.append("&quot;");
            else saida += c;
            break;
        case '\t':
            if (atributo) saida.append("&#9;");
            else saida += c;
            break;
        default: saida += c;
        }
    }
}
// Differs from EscaparSalvo in attributes, where > stays and a tab becomes &#x9;. In text the two
// agree, which lets LerDireto copy saved text into the canonical form.
void EscaparCanonico(std::string& saida, const std::string& v, bool atributo)
{
    for (const char c : v) {
        switch (c) {
        case '&': saida.append("&amp;"); break;
        case '<': saida.append("&lt;"); break;
        case '>':
            if (atributo) saida += c;
            else saida.append("&gt;");
            break;
        case '"':
            if (atributo) saida.append("&quot;");
            else saida += c;
            break;
        case '\t':
            if (atributo) saida.append("&#x9;");
            else saida += c;
            break;
        default: saida += c;
        }
    }
}

// An open element during LerDireto. nome points into the input and ns to a string in declaracoes
// or to semNs, so neither may outlive the call. indice numbers the elements in document order, pai
// is the parent's indice or -1 at the root, and canonico is true for the canonicalised element and
// what is below it.
struct TElementoLido {
    std::string_view nome;
    const std::string* ns = nullptr; // the default namespace in scope
    int indice = 0, pai = -1;
    bool canonico = false;
};

} // namespace

// One pass over the bytes from inicio gives the saved form and the canonical form of the first
// element named canonizar, with the places of destino's end tag and of a signature. An empty
// destino means the root. Prefixed names, comments, CDATA, instructions and single-quoted values
// give std::nullopt, so inicio has to lie past the XML declaration.
std::optional<TDocumentoDireto> LerDireto(const QByteArray& xml, qsizetype inicio, const QByteArray& canonizar,
                                          const QByteArray& destino, const QByteArray& assinatura,
                                          const QByteArray& nsAssinatura)
{
    if (canonizar.isEmpty()) return std::nullopt;
    const char* p = xml.constData() + inicio;
    const char* fim = xml.constData() + xml.size();
    const std::string_view nomeCanonico(canonizar.constData(), size_t(canonizar.size()));
    const std::string_view nomeDestino(destino.constData(), size_t(destino.size()));
    const std::string_view nomeAssinatura(assinatura.constData(), size_t(assinatura.size()));

    // Kept from one document to the next on this thread: a large buffer allocated and freed per
    // document makes the heap shrink and grow again each time (system calls and page faults).
    thread_local std::string saida, canonico, texto;
    saida.clear();
    canonico.clear();
    saida.reserve(size_t(xml.size()));
    canonico.reserve(size_t(xml.size()));
    std::vector<TElementoLido> pilha;
    pilha.reserve(16);
    int contador = 0, indiceCanonico = -1, paiCanonico = -1, indiceDestino = -1;
    bool canonicoFechado = false, raizFechada = false;
    int assinaturas = 0, indiceAssinatura = -1, paiAssinatura = -1;
    bool assinaturaDepois = false, assinaturaNoNs = false;
    TDocumentoDireto r;
    std::vector<std::pair<std::string_view, std::string>> atributos;
    // A deque, because its elements stay where they are when more are added at the end; with a
    // vector the pointers in TElementoLido would dangle.
    std::deque<std::string> declaracoes; // the namespaces declared, which elements point to
    const std::string semNs;
    std::vector<const std::pair<std::string_view, std::string>*> ordenados;
    // Inside the canonicalised element the canonical form is the saved one but for start tags
    // whose namespace declaration or attributes differ (text and end tags escape alike): from
    // espelho on, the saved bytes are still to be copied into it.
    size_t espelho = std::string::npos;
    // The saved form is the input wherever they agree (plain text, a start tag with neither
    // attributes nor blanks, an end tag without blanks): the input from copiar on is still to be
    // copied into saida, which is done in runs. Positions in the saved form count that part.
    const char* copiar = p;
    auto alcancar = [&](const char* ate) {
        saida.append(copiar, size_t(ate - copiar));
        copiar = ate;
    };
    // With canonizar b and an empty destino, <a><b>x</b></a> needs no copy until b closes. espelho
    // becomes 3 at the start of b, alcancar then brings saida to 11 bytes, and canonico gets them
    // from 3 on. The end tag of a then lies at 11, which is FimDestino.
    auto posicao = [&](const char* em) { return saida.size() + size_t(em - copiar); };

    // fimNaEntrada: the end tag is the input's from there to p, as it is; nullptr: written here.
    auto fechar = [&](const TElementoLido& e, const char* fimNaEntrada) {
        // Taken before the end tag is written, so FimDestino is the place right in front of it,
        // where a last child can be inserted.
        const size_t antes = fimNaEntrada ? posicao(fimNaEntrada) : saida.size();
        if (e.indice == indiceDestino) r.FimDestino = qsizetype(antes);
        if (!fimNaEntrada) saida.append("</").append(e.nome) += '>';
        if (e.indice == indiceCanonico) {
            // The canonical bytes are taken from saida, so the input still pending must be copied
            // there first.
            alcancar(p);
            canonicoFechado = true;
            canonico.append(saida, espelho, std::string::npos);
            espelho = std::string::npos;
        }
        if (e.indice == indiceAssinatura) r.AssinaturaFim = qsizetype(fimNaEntrada ? posicao(p) : saida.size());
    };
    // (a prefixed name is not taken here)
    auto lerNome = [&](std::string_view& nome) { return LerNomeXml(p, fim, nome) && *p != ':'; };
    auto pularBrancos = [&] {
        while (p < fim && EhBrancoXml(*p)) ++p;
    };

    pularBrancos();
    copiar = p;
    while (true) {
        if (raizFechada) {
            alcancar(p);
            pularBrancos();
            if (p != fim) return std::nullopt;
            break;
        }
        if (p >= fim) return std::nullopt;
        if (*p != '<') {
            if (pilha.empty()) return std::nullopt;
            // Most text is written back as it was read: no entity, no line break, no '>'.
            const char* q = TrechoSimples(p, fim, '<');
            if (!q) return std::nullopt;
            p = q;
            if (p < fim && *p != '<') {
                // saida is brought up to p before the decoded text is added, and copiar moves past
                // that text afterwards; otherwise bytes would be out of order or written twice.
                alcancar(p);
                texto.clear();
                if (!LerCaracteres(p, fim, false, texto)) return std::nullopt;
                EscaparSalvo(saida, texto, false);
                copiar = p;
            }
            continue;
        }
        const char* menor = p;
        ++p;
        if (p >= fim) return std::nullopt;
        if (*p == '/') {
            ++p;
            std::string_view nome;
            if (pilha.empty() || !lerNome(nome) || nome != pilha.back().nome) return std::nullopt;
            pularBrancos();
            if (p >= fim || *p != '>') return std::nullopt;
            ++p;
            // An end tag without blanks is the name and three characters, 4 bytes for </b>, and
            // can stay in the pending run. One with blanks is written anew without them.
            if (size_t(p - menor) == nome.size() + 3) {
                fechar(pilha.back(), menor);
            } else {
                alcancar(menor);
                copiar = p;
                fechar(pilha.back(), nullptr);
            }
            pilha.pop_back();
            if (pilha.empty()) raizFechada = true;
            continue;
        }
        if (*p == '!' || *p == '?') return std::nullopt;

        TElementoLido e;
        if (!lerNome(e.nome)) return std::nullopt;
        atributos.clear();
        std::optional<std::string> declarado;
        bool vazio = false;
        while (true) {
            const char* antes = p;
            pularBrancos();
            if (p >= fim) return std::nullopt;
            if (*p == '>') {
                ++p;
                break;
            }
            if (*p == '/') {
                if (p + 1 >= fim || p[1] != '>') return std::nullopt;
                p += 2;
                vazio = true;
                break;
            }
            if (p == antes) return std::nullopt; // attributes are separated by blanks
            std::string_view nome;
            if (!lerNome(nome)) return std::nullopt;
            pularBrancos();
            if (p >= fim || *p != '=') return std::nullopt;
            ++p;
            pularBrancos();
            if (p >= fim || *p != '"') return std::nullopt;
            ++p;
            std::string valor;
            const char* q = TrechoSimples(p, fim, '"');
            if (!q) return std::nullopt;
            valor.assign(p, size_t(q - p));
            p = q;
            if (p < fim && *p != '"' && !LerCaracteres(p, fim, true, valor)) return std::nullopt;
            if (p >= fim) return std::nullopt;
            ++p;
            if (nome == "xmlns") {
                // XML forbids a second xmlns on one tag, and an empty one, which takes the default
                // namespace away, is not handled in this pass.
                if (declarado || valor.empty() || valor.find('"') != std::string::npos) return std::nullopt;
                declarado = std::move(valor);
                continue;
            }
            // The or with 0x20 lowers ASCII letters: names starting with xml, in whatever case,
            // are reserved and not taken.
            if (nome.size() >= 3 && (nome[0] | 0x20) == 'x' && (nome[1] | 0x20) == 'm' && (nome[2] | 0x20) == 'l')
                return std::nullopt;
            for (const auto& a : atributos)
                if (a.first == nome) return std::nullopt;
            atributos.emplace_back(nome, std::move(valor));
        }

        const TElementoLido* pai = pilha.empty() ? nullptr : &pilha.back();
        // The move takes the text but leaves declarado with a value, so the tests on it below
        // still tell whether this tag declared a namespace. The text itself is read through e.ns
        // from here on.
        if (declarado) declaracoes.push_back(*std::move(declarado));
        e.ns = declarado ? &declaracoes.back() : (pai ? pai->ns : &semNs);
        e.indice = contador++;
        e.pai = pai ? pai->indice : -1;
        // Just the first element of that name counts; later ones, nested or not, leave
        // indiceCanonico as it is.
        const bool apice = indiceCanonico < 0 && e.nome == nomeCanonico;
        if (apice) {
            if (!pai) return std::nullopt; // the root is canonicalised as the whole document
            indiceCanonico = e.indice;
            paiCanonico = e.pai;
        }
        e.canonico = apice || (pai && pai->canonico);
        if (indiceDestino < 0 && (nomeDestino.empty() ? !pai : e.nome == nomeDestino)) indiceDestino = e.indice;
        const size_t inicioTag = posicao(menor);
        if (e.nome == nomeAssinatura) {
            // A second signature, or one inside the canonicalised element, ends the pass: the
            // canonical form made here has no way to leave a subtree out.
            if (++assinaturas > 1 || e.canonico) return std::nullopt;
            indiceAssinatura = e.indice;
            paiAssinatura = e.pai;
            assinaturaDepois = canonicoFechado;
            assinaturaNoNs = *e.ns == std::string_view(nsAssinatura.constData(), size_t(nsAssinatura.size()));
            r.AssinaturaInicio = qsizetype(inicioTag);
        }

        // True when the saved tag equals the input byte for byte. <b> has 3 bytes for a name of 1
        // and passes; with a blank before the > it has 4 and is rewritten.
        const bool comoEntrada = !vazio && atributos.empty() && !declarado && size_t(p - menor) == e.nome.size() + 2;
        if (!comoEntrada) {
            alcancar(menor);
            saida += '<';
            saida.append(e.nome);
            if (declarado) saida.append(" xmlns=\"").append(*e.ns) += '"';
            for (const auto& a : atributos) {
                saida += ' ';
                saida.append(a.first).append("=\"");
                EscaparSalvo(saida, a.second, true);
                saida += '"';
            }
            saida += '>';
            copiar = p;
        }
        // At the top the default namespace in scope is written even if inherited. Below it a
        // declaration counts only if it changes the URI, so a repeated xmlns stays in the saved
        // form but not in the canonical one.
        const bool nsCanonico = e.canonico && (apice ? !e.ns->empty() : declarado && *e.ns != *pai->ns);
        // igual asks whether the saved and the canonical tag are the same bytes: both with or both
        // without xmlns, attributes already in name order, and no value with > or a tab, which the
        // two forms escape differently.
        bool igual = nsCanonico == declarado.has_value();
        for (size_t i = 0; e.canonico && igual && i < atributos.size(); ++i)
            igual = (i == 0 || atributos[i - 1].first < atributos[i].first) &&
                    atributos[i].second.find_first_of(">\t") == std::string::npos;
        if (e.canonico && igual) {
            // The whole element, start tag included, can be taken from saida. An equal tag further
            // down needs no step, as the run from espelho already covers it.
            if (apice) espelho = inicioTag;
        } else if (e.canonico) {
            // At the top element espelho is still npos and nothing comes before the tag. Further
            // down, the saved bytes up to this tag go first, then the canonical tag, and espelho
            // resumes after it.
            if (espelho != std::string::npos) {
                alcancar(comoEntrada ? menor : p);
                canonico.append(saida, espelho, inicioTag - espelho);
            }
            canonico += '<';
            canonico.append(e.nome);
            if (nsCanonico) canonico.append(" xmlns=\"").append(*e.ns) += '"';
            ordenados.clear();
            for (const auto& a : atributos) ordenados.push_back(&a);
            std::sort(ordenados.begin(), ordenados.end(),
                      [](const auto* x, const auto* y) { return x->first < y->first; });
            for (const auto* a : ordenados) {
                canonico += ' ';
                canonico.append(a->first).append("=\"");
                EscaparCanonico(canonico, a->second, true);
                canonico += '"';
            }
            canonico += '>';
            espelho = posicao(p);
        }
        // An empty-element tag was written as a start tag above, so its end tag follows at once
        // and the element never enters pilha.
        if (vazio) {
            fechar(e, nullptr);
            if (!pai) raizFechada = true;
        } else {
            pilha.push_back(std::move(e));
        }
    }

    if (indiceCanonico < 0 || indiceDestino < 0) return std::nullopt;
    // A signature already there has to be a later sibling of the canonicalised element, in the
    // expected namespace. Without a signature these tests do not apply.
    if (assinaturas == 1 && (paiAssinatura != paiCanonico || !assinaturaDepois || !assinaturaNoNs)) return std::nullopt;
    r.Saida = saida;
    r.Canonico = canonico;
    return r;
}

// Recognises a document whose canonicalised element is already canonical but for its start tag,
// and copies the content whole instead of rebuilding it. The form is narrow: a root with that
// element as its one child, nothing between the tags around it, no line breaks, and attribute
// values that need no escape. The first departure from it gives std::nullopt.
std::optional<TDocumentoCanonico> LerJaCanonico(const QByteArray& xml, qsizetype inicio, const QByteArray& canonizar,
                                                const QByteArray& destino, const QByteArray& assinatura)
{
    const char* const base = xml.constData();
    const char* p = base + inicio;
    const char* const fim = base + xml.size();
    const std::string_view nomeCanonico(canonizar.constData(), size_t(canonizar.size()));
    const std::string_view nomeAssinatura(assinatura.constData(), size_t(assinatura.size()));
    auto lerNome = [&](std::string_view& nome) { return LerNomeXml(p, fim, nome); };
    auto reservado = [](std::string_view nome) {
        return nome.size() >= 3 && (nome[0] | 0x20) == 'x' && (nome[1] | 0x20) == 'm' && (nome[2] | 0x20) == 'l';
    };
    // The attributes of a start tag up to its '>', each ' name="value"' with a plain value.
    using TAtributo = std::pair<std::string_view, std::string_view>;
    auto lerAtributos = [&](std::vector<TAtributo>& atributos) {
        atributos.clear();
        while (p < fim && *p == ' ') {
            ++p;
            std::string_view nome;
            if (!lerNome(nome) || *p != '=' || fim - p < 2 || p[1] != '"') return false;
            p += 2;
            const char* v = p;
            while (p < fim && kClasses.atributo[uchar(*p)]) ++p;
            if (p >= fim || *p != '"') return false;
            atributos.emplace_back(nome, std::string_view(v, size_t(p - v)));
            ++p;
        }
        if (p >= fim || *p != '>') return false;
        ++p;
        return true;
    };
    auto crescentes = [&reservado](const std::vector<TAtributo>& atributos, size_t de) {
        // Strictly ascending names prove both the order and the absence of duplicates. A nested
        // xmlns is refused as a reserved name, so the namespace cannot change inside the content.
        for (size_t i = de; i < atributos.size(); ++i)
            if (reservado(atributos[i].first) || (i > de && !(atributos[i - 1].first < atributos[i].first)))
                return false;
        return true;
    };
    std::vector<TAtributo> atributos;
    atributos.reserve(8);
    std::vector<std::string_view> pilha;
    pilha.reserve(32);

    // The root: its default namespace first, if any, then attributes in order.
    std::string_view raiz;
    if (p >= fim || *p != '<') return std::nullopt;
    ++p;
    if (!lerNome(raiz) || raiz == nomeCanonico || !lerAtributos(atributos)) return std::nullopt;
    // The result gives one place, FimRaiz, so destino can be nothing but the root, named or left
    // empty.
    if (!destino.isEmpty() && raiz != std::string_view(destino.constData(), size_t(destino.size())))
        return std::nullopt;
    std::string_view ns;
    size_t outros = 0;
    if (!atributos.empty() && atributos[0].first == "xmlns") {
        ns = atributos[0].second;
        if (ns.empty()) return std::nullopt;
        // xmlns is accepted in first place alone; further on, crescentes refuses it as reserved.
        outros = 1;
    }
    if (!crescentes(atributos, outros)) return std::nullopt;

    // The canonicalised element, the root's first child: its start tag the canonical way.
    if (fim - p < 2 || *p != '<') return std::nullopt;
    ++p;
    std::string_view apice;
    if (!lerNome(apice) || apice != nomeCanonico || !lerAtributos(atributos)) return std::nullopt;
    for (size_t i = 0; i < atributos.size(); ++i) {
        if (reservado(atributos[i].first)) return std::nullopt;
        // This start tag is rebuilt, so its attributes may come in another order, but duplicates
        // still have to be found: with a, b, a the third meets the first and ends the reading.
        for (size_t j = 0; j < i; ++j)
            if (atributos[j].first == atributos[i].first) return std::nullopt;
    }
    std::sort(atributos.begin(), atributos.end());
    // Kept from one document to the next on this thread, as LerDireto's buffers.
    thread_local std::string canonico;
    canonico.clear();
    canonico.reserve(size_t(xml.size()));
    canonico += '<';
    canonico.append(apice);
    // C14N declares the inherited default namespace on the top element: <b Id="1"> under xmlns="u"
    // becomes <b xmlns="u" Id="1">.
    if (!ns.empty()) canonico.append(" xmlns=\"").append(ns) += '"';
    for (const TAtributo& a : atributos) {
        canonico += ' ';
        canonico.append(a.first).append("=\"").append(a.second) += '"';
    }
    canonico += '>';
    const char* const conteudo = p;

    pilha.clear();
    while (true) {
        while (p < fim) {
            const uchar c = uchar(*p);
            // Text passes if the canonical form would write the same bytes. So &amp;, &lt; and
            // &gt; are taken but &quot; is not, because canonical text has a plain quote. A raw >
            // or a line break leaves the loop and fails the test after it.
            if (kClasses.texto[c]) {
                ++p;
            } else if (c == '&') {
                if (fim - p >= 5 && memcmp(p, "&amp;", 5) == 0) p += 5;
                else if (fim - p >= 4 && (memcmp(p, "&lt;", 4) == 0 || memcmp(p, "&gt;", 4) == 0)) p += 4;
                else return std::nullopt;
            } else if (c >= 0x80) {
                const int n = SequenciaUtf8(reinterpret_cast<const uchar*>(p), reinterpret_cast<const uchar*>(fim));
                if (n == 0) return std::nullopt;
                p += n;
            } else {
                break;
            }
        }
        if (fim - p < 2 || *p != '<') return std::nullopt;
        ++p;
        if (*p == '/') {
            // The name of the element open, checked when it started.
            const std::string_view aberto = pilha.empty() ? apice : pilha.back();
            ++p;
            // The size test makes sure that the byte after the name can be read. Asking for >
            // right there refuses blanks and also longer names: an open b does not match </bc>.
            if (size_t(fim - p) <= aberto.size() || memcmp(p, aberto.data(), aberto.size()) != 0 ||
                p[aberto.size()] != '>')
                return std::nullopt;
            p += aberto.size() + 1;
            // The canonicalised element is not on the stack, so an empty pilha means that this was
            // its end tag.
            if (pilha.empty()) break;
            pilha.pop_back();
            continue;
        }
        std::string_view nome;
        if (!lerNome(nome) || nome == nomeAssinatura || !lerAtributos(atributos) || !crescentes(atributos, 0))
            return std::nullopt;
        pilha.push_back(nome);
    }
    canonico.append(conteudo, size_t(p - conteudo));

    // Nothing after it but the root's end tag.
    TDocumentoCanonico r;
    r.Canonico = canonico;
    // Counted from the start of xml, not from inicio.
    r.FimRaiz = p - base;
    // The rest must be exactly the root's end tag, 6 bytes for a root abc; a signature or a final
    // line feed fails. The length is tested first, which covers the reads after it.
    if (size_t(fim - p) != raiz.size() + 3 || p[0] != '<' || p[1] != '/' || fim[-1] != '>' ||
        std::string_view(p + 2, raiz.size()) != raiz)
        return std::nullopt;
    return r;
}

// Takes line breaks out of text, CDATA, comments and instructions in no, its following siblings
// and what is below them; attributes are not touched. The result is true if a comment or an
// instruction was found at some depth, changed or not. A null no gives false.
bool RemoverQuebrasDeLinha(xmlNode* no)
{
    bool comentarioOuInstrucao = false;
    for (xmlNode* c = no; c; c = c->next) {
        switch (c->type) {
        case XML_COMMENT_NODE:
        case XML_PI_NODE: comentarioOuInstrucao = true; [[fallthrough]];
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            // The content may be shared through the document's dictionary: replace, never edit.
            if (c->content && (xmlStrchr(c->content, '\n') || xmlStrchr(c->content, '\r'))) {
                QByteArray texto(reinterpret_cast<const char*>(c->content));
                texto.removeIf([](char ch) { return ch == '\n' || ch == '\r'; });
                xmlNodeSetContent(c, reinterpret_cast<const xmlChar*>(texto.constData()));
            }
            break;
        case XML_ELEMENT_NODE:
            if (RemoverQuebrasDeLinha(c->children)) comentarioOuInstrucao = true;
            break;
        default: break;
        }
    }
    return comentarioOuInstrucao;
}

QString NomeLocal(const xmlNode* no)
{
    return no && no->name ? QString::fromUtf8(reinterpret_cast<const char*>(no->name)) : QString();
}

QString ConteudoNo(const xmlNode* no)
{
    // Gathers the text of the descendants too. libxml2 returns a copy, which has to be freed once
    // converted.
    xmlChar* c = xmlNodeGetContent(no);
    const QString texto = c ? QString::fromUtf8(reinterpret_cast<const char*>(c)) : QString();
    xmlFree(c);
    return texto;
}

} // namespace dfe
