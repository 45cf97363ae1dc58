#pragma once
// libxml2 as the signers and validators use it: parsing that substitutes no entity, loads no DTD,
// reaches no network and refuses a DOCTYPE; compiled schemas kept per process; the canonical
// form (C14N 1.0) of an element in place; serialisation. No process-wide switch is touched.

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <memory>
#include <optional>
#include <string_view>

namespace dfe {

// Once per process.
void IniciarLibXml2();

struct TLiberaDoc {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using TXmlDoc = std::unique_ptr<xmlDoc, TLiberaDoc>;

// The last problem of a parse.
struct TErroXml {
    int Codigo = 0;
    int Linha = 0;
    int Coluna = 0;
    QString Mensagem;
};

// True when the prolog (before the first element) holds a DOCTYPE.
bool XmlTemDoctype(const QByteArray& xml);
// nullptr (and erro filled) when the text is not well-formed or holds a DOCTYPE. url is the
// base of relative references (a schema's includes).
TXmlDoc LerXmlSeguro(const QByteArray& xml, TErroXml* erro = nullptr, const char* url = nullptr);

// The compiled schema of a file, parsed once per process and kept by its path and modification
// time. Each schema document it names must be local and without a DOCTYPE. nullptr with the
// message of the failing step.
std::shared_ptr<xmlSchema> SchemaDoArquivo(const QString& arquivo, QString& erro);

// Canonical XML 1.0 without comments of apex and what is below it, as a document subset
// (namespaces and xml: attributes in scope come along); excluir and what is below it are left
// out. apex nullptr: the whole document. Empty when the canonicalisation failed.
QByteArray CanonizarSubconjunto(xmlDoc* doc, xmlNode* apex, xmlNode* excluir);

// The two ways it takes. The subtree of an element below the root (what signing digests) is
// written in one walk of that subtree, byte for byte as libxml2's walk of the whole document
// writes it; std::nullopt where the subtree holds what only libxml2's path handles (processing
// instructions, entity references, namespaced attributes, xml: attributes in scope, unusual
// namespace declarations), which then goes to libxml2.
std::optional<QByteArray> CanonizarSubarvore(xmlNode* apex, xmlNode* excluir);
QByteArray CanonizarSubconjuntoLibXml2(xmlDoc* doc, xmlNode* apex, xmlNode* excluir);

// The same for a small subtree, canonicalised as a copy in a document of its own that declares
// what was in scope (namespaces, xml: attributes), so the large document is not walked.
QByteArray CanonizarCopia(xmlDoc* doc, xmlNode* no);

// The document as UTF-8 with its declaration; empty elements written with an end tag.
// reserva: the expected size.
QByteArray SerializarXml(xmlDoc* doc, qsizetype reserva = 0);
// Its two ways: written here in one walk, byte for byte as libxml2 saves it (std::nullopt where
// the document holds what only libxml2's writer handles: a document type, entity references,
// unescaped text nodes), else libxml2's writer.
std::optional<QByteArray> SerializarDireto(xmlDoc* doc, qsizetype reserva = 0);
QByteArray SerializarXmlLibXml2(xmlDoc* doc, qsizetype reserva = 0);
QByteArray SerializarNo(xmlDoc* doc, xmlNode* no);
// One node as SerializarDireto writes it inside the document; std::nullopt where it cannot.
std::optional<QByteArray> SerializarNoDireto(const xmlNode* no);

// A document of the plain form the writers give (elements, double-quoted attributes without line
// breaks, the default namespace only, text with the five predefined entities), read in one pass
// without a tree: what SerializarXml writes for its tree once RemoverQuebrasDeLinha has run (the
// declaration aside), and the canonical form CanonizarSubconjunto gives for the first element of
// that name. std::nullopt for every other document, and for one that is not well-formed: the tree
// path takes those and reports their errors.
// Saida and Canonico point into buffers of this thread, valid until its next LerDireto.
struct TDocumentoDireto {
    std::string_view Saida;
    std::string_view Canonico;
    qsizetype FimDestino = -1;                           // where the end tag of destino starts in Saida
    qsizetype AssinaturaInicio = -1, AssinaturaFim = -1; // the element named assinatura, in Saida
};
// inicio: where the root (or the blanks before it) begins. canonizar must name an element below
// the root; destino an element (empty: the root). assinatura may occur once at most, after
// canonizar among its siblings and in namespace nsAssinatura.
std::optional<TDocumentoDireto> LerDireto(const QByteArray& xml, qsizetype inicio, const QByteArray& canonizar,
                                          const QByteArray& destino, const QByteArray& assinatura,
                                          const QByteArray& nsAssinatura);

// A document in the form the writers give without indentation, which is its own saved form and,
// from the start tag of canonizar on, its own canonical form but for that tag: the root (destino
// when named) with its default namespace first and plain attributes, canonizar its first child
// and last content; below it start tags with plain attributes in order and no namespace, no
// empty-element tag, text with no line break and only the entities the canonical form writes.
// Read without a copy but the canonical form, which points into a buffer of this thread, valid
// until its next LerJaCanonico; std::nullopt for anything else (LerDireto takes it, or the tree).
struct TDocumentoCanonico {
    std::string_view Canonico;
    qsizetype FimRaiz = -1; // where the root's end tag starts in the bytes
};
std::optional<TDocumentoCanonico> LerJaCanonico(const QByteArray& xml, qsizetype inicio, const QByteArray& canonizar,
                                                const QByteArray& destino, const QByteArray& assinatura);

// Removes carriage returns and line feeds from every text, CDATA, comment and processing
// instruction, which is what leaving the serialised document without line breaks does to it.
// True when it met a comment or a processing instruction.
bool RemoverQuebrasDeLinha(xmlNode* no);

QString NomeLocal(const xmlNode* no);
QString ConteudoNo(const xmlNode* no);

} // namespace dfe
