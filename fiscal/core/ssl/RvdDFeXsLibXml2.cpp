/*
 * Signs XML documents, validates them against a schema and verifies their signatures with libxml2,
 * leaving digests, keys and certificates to the facade. Signing first tries AssinarDireto, which
 * works on the bytes; when that gives std::nullopt, AssinarUTF8 parses a tree, removes an old
 * signature, takes the digest, appends the filled template and writes the tree out. Both routes
 * have to produce the same bytes. The digest goes in before SignedInfo is signed, since the
 * signature covers it. The tree route may also keep its result in FAssinado and FDocAssinado, so
 * that a ValidarUTF8 call on the same bytes needs no second parse.
 */
#include "fiscal/core/ssl/RvdDFeXsLibXml2.h"

#include "fiscal/core/ssl/RvdLibXml2.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/core/xml/dfeConsts.h"
#include "platform/rvd/RvdUtil.h"

namespace dfe {

namespace {

// Compared byte for byte by AssinarDireto and put before undeclared documents by AssinarUTF8, so
// its spelling and spacing matter.
const char kDeclaracaoUTF8[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

[[noreturn]] void FalharXs(const QString& msg) { throw ERvdDFeException(msg); }

// Node names are compared without their prefix: ns:item gives item, and a name without a colon is
// just trimmed.
QByteArray SemPrefixo(const QString& nome)
{
    const QString n = nome.trimmed();
    const int p = int(n.indexOf(QLatin1Char(':')));
    return (p >= 0 ? n.mid(p + 1) : n).toUtf8();
}

// The declaration at the start of the bytes, removed (with the blanks before it).
QByteArray SemDeclaracao(const QByteArray& xml)
{
    qsizetype i = 0;
    while (i < xml.size() && (xml[i] == ' ' || xml[i] == '\t' || xml[i] == '\r' || xml[i] == '\n')) ++i;
    // Without a declaration the bytes come back untouched, leading blanks included; the same goes
    // for a declaration that is never closed.
    if (!xml.mid(i, 5).startsWith("<?xml")) return xml;
    const qsizetype fim = xml.indexOf("?>", i);
    return fim < 0 ? xml : xml.mid(fim + 2);
}

// The value of the attribute idAttr (default "Id") found after the start of the element, as
// ExtractSignatureURI reads it, on the bytes themselves.
QString ExtrairURI(const QByteArray& xml, const QString& elemento, const QString& idAttr)
{
    // The equals sign is part of the search, so that an attribute such as Idade is not taken for
    // Id.
    const QByteArray atributo = (idAttr.isEmpty() ? QStringLiteral("Id") : idAttr).toUtf8() + '=';
    qsizetype inicio = 0;
    if (!elemento.isEmpty()) {
        // An element that is not found leaves the search at the start of the document.
        const qsizetype p = xml.indexOf('<' + elemento.toUtf8());
        if (p >= 0) inicio = p;
    }
    const qsizetype p = xml.indexOf(atributo, inicio);
    // A missing attribute is no error. The empty id makes AssinarDireto give up and AssinarUTF8
    // sign the whole document.
    if (p < 0) return QString();
    // The searched text is at least two characters long, so p + 2 lies at or before the opening
    // quote. For Id="A1" with p at 0, abre is 3 and fecha is 6, and the two characters from
    // position 4 are the value A1.
    const qsizetype abre = xml.indexOf('"', p + 2);
    if (abre < 0) FalharXs(QStringLiteral("Não encontrei inicio do URI: aspas inicial"));
    const qsizetype fecha = xml.indexOf('"', abre + 1);
    if (fecha < 0) FalharXs(QStringLiteral("Não encontrei inicio do URI: aspas final"));
    return QString::fromUtf8(xml.mid(abre + 1, fecha - abre - 1));
}

// For a bound prefix libxml2 keeps the prefix apart from n->name, so nome has to come without one.
// A null ns accepts the element in whatever namespace it stands.
bool Casa(const xmlNode* n, const QByteArray& nome, const char* ns)
{
    return n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, reinterpret_cast<const xmlChar*>(nome.constData())) &&
           (!ns || (n->ns && xmlStrEqual(n->ns->href, reinterpret_cast<const xmlChar*>(ns))));
}

// The start node when it matches, else the first match below it in document order.
xmlNode* LocalizarNo(xmlNode* inicio, const QByteArray& nome, const char* ns = nullptr)
{
    // A blank name stands for the start node itself, and a null start gives null, so calls can be
    // chained without a test between them.
    if (!inicio || nome.trimmed().isEmpty()) return inicio;
    if (Casa(inicio, nome, ns)) return inicio;
    for (xmlNode* c = inicio->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            if (xmlNode* achado = LocalizarNo(c, nome, ns)) return achado;
    return nullptr;
}

bool EhBranco(const xmlNode* n) { return n->type == XML_TEXT_NODE && xmlIsBlankNode(const_cast<xmlNode*>(n)); }

// The existing signature of the signed element: among the siblings after it (from the last),
// else the root's last element when it is a signature, else one after the root.
xmlNode* LocalizarNoAssinatura(xmlDoc* doc, const QString& infElement, const QString& SignatureNode)
{
    const QByteArray nome = SignatureNode.toUtf8();
    const QByteArray nsAssinatura = DSIG_NAMESPACE.toUtf8();
    const char* ns = nsAssinatura.constData();
    xmlNode* raiz = xmlDocGetRootElement(doc);
    if (!raiz) return nullptr;
    xmlNode* assinado = LocalizarNo(raiz, SemPrefixo(infElement));
    // When the signed element is the root, its parent is the document and not an element; the
    // search among siblings is then left out.
    if (assinado && assinado->parent && assinado->parent->type == XML_ELEMENT_NODE) {
        for (xmlNode* c = assinado->parent->last; c && c != assinado; c = c->prev)
            if (Casa(c, nome, ns)) return c;
        for (xmlNode* c = assinado->next; c; c = c->next)
            if (Casa(c, nome, ns)) return c;
    }
    // Blank text at the end is passed over, so that an indented document still shows its signature
    // as the last element.
    xmlNode* ultimo = raiz->last;
    while (ultimo && EhBranco(ultimo)) ultimo = ultimo->prev;
    if (ultimo && Casa(ultimo, nome, ns)) return ultimo;
    for (xmlNode* c = raiz->next; c; c = c->next)
        if (Casa(c, nome, ns)) return c;
    return nullptr;
}

// No node, or the root, canonicalises the whole document.
QByteArray CanonizarNo(xmlDoc* doc, xmlNode* no, xmlNode* excluir = nullptr)
{
    if (no == xmlDocGetRootElement(doc)) no = nullptr;
    // The node in excluir is left out of the canonical form, because an enveloped signature does
    // not cover itself.
    const QByteArray c = CanonizarSubconjunto(doc, no, excluir);
    // Even an element without content has its tags in canonical form, so an empty result can only
    // be a failure.
    if (c.isEmpty()) FalharXs(QStringLiteral("Erro ao aplicar transformação C14N"));
    return c;
}

// SignedInfo: canonicalised as a copy, without walking the document.
QByteArray CanonizarPequeno(xmlDoc* doc, xmlNode* no)
{
    const QByteArray c = CanonizarCopia(doc, no);
    if (c.isEmpty()) FalharXs(QStringLiteral("Erro ao aplicar transformação C14N"));
    return c;
}

QByteArray CanonizarElemento(xmlDoc* doc, const QString& nome, xmlNode* excluir = nullptr)
{
    const QByteArray local = SemPrefixo(nome);
    if (local.isEmpty()) return CanonizarNo(doc, nullptr, excluir);
    xmlNode* raiz = xmlDocGetRootElement(doc);
    if (!raiz) FalharXs(QStringLiteral("Erro: Falha ao localizar o nó Raiz"));
    xmlNode* no = LocalizarNo(raiz, local);
    // A name that was given but is not in the document raises. Falling back to the whole document
    // would digest something other than what was asked for.
    if (!no) FalharXs(QStringLiteral("Erro: Falha ao localizar o nó de Assinatura"));
    return CanonizarNo(doc, no, excluir);
}

// Replaces whatever the node held. libxml2 would read an ampersand in the value as the start of an
// entity reference; the Base64 values and the marks put in here contain none.
void DefinirConteudo(xmlNode* no, const QByteArray& valor)
{
    xmlNodeSetContent(no, reinterpret_cast<const xmlChar*>(valor.constData()));
}

struct TErrosValidacao {
    bool Houve = false;
    int Codigo = 0;
    QString Mensagem;
};

// Called by libxml2 for each structured error, with the collector as user data. Every call
// overwrites the one before, so the last error reported gives the message.
void GuardarErroValidacao(void* dados, xmlErrorPtr e)
{
    auto* erros = static_cast<TErrosValidacao*>(dados);
    erros->Houve = true;
    erros->Codigo = e->code;
    // The message may be null, and libxml2 ends its messages with a line break, which the trimming
    // removes.
    erros->Mensagem = QString::fromUtf8(e->message ? e->message : "").trimmed();
}

const QString kFalhaInterpretar = QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\"");

// The template's signature element with id and the three values put in, the SignedInfo's
// canonical form signed through assinar. Each node as it is written inside the document;
// std::nullopt when one cannot be.
template <typename Assinar, typename Certificado>
std::optional<QByteArray> ModeloPreenchido(TDFeSSL* ssl, const QString& id, const QString& IdSignature,
                                           const QByteArray& digestValue, Assinar assinar, Certificado certificado)
{
    // The wrapper element w gives the template a single root, so it parses even with other nodes
    // beside the signature.
    const QByteArray modelo = "<w>" + SignatureTemplate(id, true, IdSignature, ssl->SSLDgst).toUtf8() + "</w>";
    TXmlDoc docModelo = LerXmlSeguro(modelo);
    if (!docModelo) return std::nullopt;
    xmlNode* w = xmlDocGetRootElement(docModelo.get());
    xmlNode* assinatura = nullptr;
    for (xmlNode* c = w->children; c && !assinatura; c = c->next)
        if (c->type == XML_ELEMENT_NODE) assinatura = c;
    xmlNode* noDigest = LocalizarNo(assinatura, "DigestValue");
    xmlNode* signedInfo = LocalizarNo(assinatura, "SignedInfo");
    xmlNode* signatureValue = LocalizarNo(assinatura, "SignatureValue");
    xmlNode* noCertificado = LocalizarNo(assinatura, "X509Certificate");
    if (!noDigest || !signedInfo || !signatureValue || !noCertificado) return std::nullopt;
    // Has to precede the canonicalisation of SignedInfo below: DigestValue lies inside it, and the
    // signature would otherwise cover the empty template.
    DefinirConteudo(noDigest, digestValue);
    DefinirConteudo(signatureValue, assinar(CanonizarPequeno(docModelo.get(), signedInfo)));
    // After signing, which loads the certificate when it is not yet.
    DefinirConteudo(noCertificado, certificado());
    QByteArray saida;
    // The children of w are written in order, text included, just as the tree path copies each of
    // them into the document.
    for (xmlNode* c = w->children; c; c = c->next) {
        std::optional<QByteArray> no = SerializarNoDireto(c);
        if (!no) return std::nullopt;
        saida += *no;
    }
    return saida;
}

// The signature element for ids and values that no form escapes, made from pieces: the
// template filled with marks once (by signature attributes and digest), the marks' places then
// taking each document's id and values. The same bytes as filling the template itself.
struct TModeloEmPartes {
    QString IdSignature;
    TSSLDgst Dgst = dgstSHA1;
    // Stays false when the template could not be filled or cut. The entry is kept all the same, so
    // the attempt is not repeated for these attributes.
    bool Valido = false;
    // Pieces outnumber values by one: three pieces around two values here, five around four in
    // Elemento.
    std::vector<QByteArray> SignedInfo; // canonical form around: id, digest
    std::vector<QByteArray> Elemento;   // saved form around: id, digest, signature, certificate
};

// None of the marks is part of another, which the count in Partes depends on.
const QByteArray kMarcaId = "MIRAVMARCAID", kMarcaDigest = "MIRAVMARCADV", kMarcaValor = "MIRAVMARCASV",
                 kMarcaCertificado = "MIRAVMARCACT";

// texto cut at each mark in turn, each found once; empty when one is not.
std::vector<QByteArray> Partes(const QByteArray& texto, std::initializer_list<QByteArray> marcas)
{
    std::vector<QByteArray> partes;
    qsizetype de = 0;
    for (const QByteArray& marca : marcas) {
        const qsizetype p = texto.indexOf(marca, de);
        // The count runs over the whole text. A mark found twice would leave its second place
        // unfilled in the finished signature, so such a text is refused. A text a#b%c with the
        // marks # and % gives the pieces a, b and c.
        if (p < 0 || texto.count(marca) != 1) return {};
        partes.push_back(texto.mid(de, p - de));
        de = p + marca.size();
    }
    partes.push_back(texto.mid(de));
    return partes;
}

// Tells whether a value can be pasted in as it is. Besides letters and digits, Base64 values may
// hold + / = and ids may hold - _ and the full stop. An id such as A&B fails, and the template
// itself is filled instead.
bool SemEscape(const QByteArray& v, bool base64)
{
    for (const char c : v) {
        const bool letraOuDigito = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letraOuDigito && !(base64 ? c == '+' || c == '/' || c == '=' : c == '-' || c == '_' || c == '.'))
            return false;
    }
    // An empty value is refused too, because an element without content may be written in a
    // different form.
    return !v.isEmpty();
}

const TModeloEmPartes& ModeloEmPartes(TDFeSSL* ssl, const QString& IdSignature)
{
    // One list per thread, so no lock is needed. The returned reference holds until a call with
    // new attributes makes the list grow, which may move its entries.
    thread_local std::vector<TModeloEmPartes> feitos;
    for (const TModeloEmPartes& m : feitos)
        if (m.Dgst == ssl->SSLDgst && m.IdSignature == IdSignature) return m;
    TModeloEmPartes m;
    m.IdSignature = IdSignature;
    m.Dgst = ssl->SSLDgst;
    QByteArray signedInfo;
    const std::optional<QByteArray> elemento = ModeloPreenchido(
        ssl, QString::fromLatin1(kMarcaId), IdSignature, kMarcaDigest,
        [&](const QByteArray& canonico) {
            // Catches the canonical SignedInfo on its way to being signed and answers with a mark,
            // so building the pieces uses no key.
            signedInfo = canonico;
            return kMarcaValor;
        },
        [] { return kMarcaCertificado; });
    if (elemento) {
        m.SignedInfo = Partes(signedInfo, {kMarcaId, kMarcaDigest});
        m.Elemento = Partes(*elemento, {kMarcaId, kMarcaDigest, kMarcaValor, kMarcaCertificado});
        m.Valido = !m.SignedInfo.empty() && !m.Elemento.empty();
    }
    feitos.push_back(std::move(m));
    return feitos.back();
}

// Pieces and values alternate, beginning and ending with a piece: a, b, c with the values 1 and 2
// give a1b2c. The total size is added up first so that the buffer is allocated once.
QByteArray Juntar(const std::vector<QByteArray>& partes, std::initializer_list<const QByteArray*> valores)
{
    qsizetype tamanho = 0;
    for (const QByteArray& p : partes) tamanho += p.size();
    for (const QByteArray* v : valores) tamanho += v->size();
    QByteArray r;
    r.reserve(tamanho);
    auto v = valores.begin();
    for (size_t i = 0; i < partes.size(); ++i) {
        r.append(partes[i]);
        // The test covers the last piece, which has no value after it.
        if (v != valores.end()) r.append(**v++);
    }
    return r;
}

// The signature element of the template, filled: digest of canonico, SignedInfo signed, the
// certificate. Each node as it is written inside the document; std::nullopt when one cannot be.
std::optional<QByteArray> AssinaturaPreenchida(TDFeSSL* ssl, const QString& id, const QString& IdSignature,
                                               const QByteArray& canonico)
{
    const QByteArray digest = ssl->CalcHash(canonico, ssl->SSLDgst, outBase64, false);
    auto assinar = [&](const QByteArray& signedInfo) {
        return ssl->CalcHash(signedInfo, ssl->SSLDgst, outBase64, true);
    };
    auto certificado = [ssl] { return ssl->DadosCertificado().DERBase64.toUtf8(); };
    const QByteArray idBytes = id.toUtf8();
    if (SemEscape(idBytes, false) && SemEscape(digest, true)) {
        const TModeloEmPartes& m = ModeloEmPartes(ssl, IdSignature);
        // An invalid entry drops through to filling the template at the end of the function.
        if (m.Valido) {
            // The canonical SignedInfo is the template's own: signed once whichever way it is written.
            const QByteArray valor = assinar(Juntar(m.SignedInfo, {&idBytes, &digest}));
            const QByteArray der = certificado();
            if (SemEscape(valor, true) && SemEscape(der, true))
                return Juntar(m.Elemento, {&idBytes, &digest, &valor, &der});
            // These two functions ignore what they are given and return the values already
            // computed, so falling back here does not use the key again.
            return ModeloPreenchido(
                ssl, id, IdSignature, digest, [&valor](const QByteArray&) { return valor; }, [&der] { return der; });
        }
    }
    return ModeloPreenchido(ssl, id, IdSignature, digest, assinar, certificado);
}

// Same length as the upper-case form; kept apart because the declaration is written back as it
// came.
const char kDeclaracaoUTF8Minusculo[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

} // namespace

// Signs without a tree where the form of the document permits it. std::nullopt is not an error but
// hands the document to the tree path; real failures, such as an unclosed attribute or a signing
// error, still raise.
std::optional<QByteArray> TDFeSSLXmlSignLibXml2::AssinarDireto(const QByteArray& ConteudoXML, const QString& docElement,
                                                               const QString& infElement, const QString& SignatureNode,
                                                               const QString& IdSignature, const QString& IdAttr)
{
    // Only the two declarations that the tree path would write back unchanged.
    const bool declarado = XmlDeclaraUTF8(QString::fromUtf8(ConteudoXML.left(200)));
    qsizetype inicio = 0;
    if (declarado) {
        // sizeof counts the closing zero, hence the minus one: inicio is 38 for either
        // declaration, and reading starts right behind it.
        if (ConteudoXML.startsWith(kDeclaracaoUTF8)) inicio = qsizetype(sizeof(kDeclaracaoUTF8) - 1);
        else if (ConteudoXML.startsWith(kDeclaracaoUTF8Minusculo))
            inicio = qsizetype(sizeof(kDeclaracaoUTF8Minusculo) - 1);
        else return std::nullopt;
    } else if (ConteudoXML.trimmed().startsWith("<?")) {
        // A declaration that does not say UTF-8, or another instruction at the start, needs the
        // rewriting that the tree path does.
        return std::nullopt;
    }
    const QString id = ExtrairURI(ConteudoXML, docElement, IdAttr);
    // Without an id the whole document is what gets digested, and that case belongs to the tree
    // path.
    if (id.isEmpty()) return std::nullopt;
    // The writers' own form: the bytes stay as they came, the signature goes before the root's end.
    if (std::optional<TDocumentoCanonico> pronto = LerJaCanonico(ConteudoXML, inicio, SemPrefixo(infElement),
                                                                 SemPrefixo(docElement), SignatureNode.toUtf8())) {
        // fromRawData does not copy, so canonico is valid only as long as the text behind
        // pronto->Canonico.
        const QByteArray canonico =
            QByteArray::fromRawData(pronto->Canonico.data(), qsizetype(pronto->Canonico.size()));
        std::optional<QByteArray> assinatura = AssinaturaPreenchida(FpDFeSSL, id, IdSignature, canonico);
        if (!assinatura) return std::nullopt;
        QByteArray saida;
        saida.reserve(ConteudoXML.size() + assinatura->size());
        // FimRaiz splits the original bytes: with 110 bytes and FimRaiz at 100, the first 100 come
        // out, then the signature, then the last 10.
        saida.append(ConteudoXML.constData(), pronto->FimRaiz)
            .append(*assinatura)
            .append(ConteudoXML.constData() + pronto->FimRaiz, ConteudoXML.size() - pronto->FimRaiz);
        if (assinatura->contains('\r') || assinatura->contains('\n'))
            saida.removeIf([](char ch) { return ch == '\r' || ch == '\n'; });
        return saida;
    }
    std::optional<TDocumentoDireto> doc = LerDireto(ConteudoXML, inicio, SemPrefixo(infElement), SemPrefixo(docElement),
                                                    SignatureNode.toUtf8(), DSIG_NAMESPACE.toUtf8());
    if (!doc) return std::nullopt;
    // The canonical form is read where it lies: it is digested before the next document is read.
    const QByteArray canonico = QByteArray::fromRawData(doc->Canonico.data(), qsizetype(doc->Canonico.size()));
    std::optional<QByteArray> assinatura = AssinaturaPreenchida(FpDFeSSL, id, IdSignature, canonico);
    if (!assinatura) return std::nullopt;

    // The offsets below count from the start of corpo, which begins behind the declaration, not
    // from the start of ConteudoXML.
    const std::string_view corpo = doc->Saida;
    const qsizetype destino = doc->FimDestino;
    // A negative start means that the document held no earlier signature.
    const qsizetype velhaInicio = doc->AssinaturaInicio, velhaFim = doc->AssinaturaFim;
    // A destination inside the old signature would disappear together with it, so the tree path
    // takes over.
    if (velhaInicio >= 0 && destino > velhaInicio && destino < velhaFim) return std::nullopt;
    // The result is assembled once: the declaration as it came (what the tree path writes back
    // for these two), the body without a signature it held, the new one at the end of destino.
    QByteArray saida;
    saida.reserve(inicio + qsizetype(corpo.size()) + assinatura->size());
    saida.append(ConteudoXML.constData(), inicio);
    // Copies the range from de up to ate, leaving out the part held by the old signature. With
    // that signature at 50 to 80, destino at 100 and 110 bytes in all, the first call copies 0 to
    // 50 and 80 to 100, and the second copies 100 to 110. With destino at 50 the first call copies
    // 0 to 50, and the second skips to 80 and copies the rest.
    auto anexarCorpo = [&](qsizetype de, qsizetype ate) {
        if (velhaInicio >= 0 && de < velhaFim && ate > velhaInicio) {
            if (de < velhaInicio) saida.append(corpo.data() + de, velhaInicio - de);
            de = velhaFim;
        }
        if (ate > de) saida.append(corpo.data() + de, ate - de);
    };
    anexarCorpo(0, destino);
    saida.append(*assinatura);
    anexarCorpo(destino, qsizetype(corpo.size()));
    // The body leaves the reader without line breaks; what the signature or the declaration
    // might hold goes.
    if (saida.contains('\r') || saida.contains('\n')) saida.removeIf([](char ch) { return ch == '\r' || ch == '\n'; });
    return saida;
}

TDFeSSLXmlSignLibXml2::TDFeSSLXmlSignLibXml2(TDFeSSL* ADFeSSL) : TDFeSSLXmlSignClass(ADFeSSL) {}

// Overwrites both arguments whatever they held, so signing and verifying look for the same element
// name in the same namespace.
void TDFeSSLXmlSignLibXml2::AjustarNomesAssinatura(QString& SignatureNode, QString& SelectionNamespaces)
{
    SignatureNode = QStringLiteral("Signature");
    SelectionNamespaces = DSIG_NAMESPACE;
}

QString TDFeSSLXmlSignLibXml2::Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                                       const QString& SignatureNode, const QString& SelectionNamespaces,
                                       const QString& IdSignature, const QString& IdAttr)
{
    return QString::fromUtf8(AssinarUTF8(ConteudoXML.toUtf8(), docElement, infElement, SignatureNode,
                                         SelectionNamespaces, IdSignature, IdAttr));
}

QByteArray TDFeSSLXmlSignLibXml2::AssinarUTF8(const QByteArray& ConteudoXML, const QString& docElement,
                                              const QString& infElement, const QString& SignatureNode,
                                              const QString& SelectionNamespaces, const QString& IdSignature,
                                              const QString& IdAttr)
{
    IniciarLibXml2();
    // Dropped before anything can fail or return early. Otherwise the tree of an earlier document
    // would still be held after a signing that did not replace it.
    FAssinado.clear();
    FDocAssinado.reset();
    QString noAssinatura = SignatureNode, namespaces = SelectionNamespaces;
    AjustarNomesAssinatura(noAssinatura, namespaces);
    // The documents the writers give are signed without building their tree; the same bytes as
    // the tree path below, which takes every other document.
    if (std::optional<QByteArray> direto =
            AssinarDireto(ConteudoXML, docElement, infElement, noAssinatura, IdSignature, IdAttr))
        return *std::move(direto);

    const bool declarado = XmlDeclaraUTF8(QString::fromUtf8(ConteudoXML.left(200)));
    QByteArray comDeclaracao;
    // A declaration of some other kind is replaced, not kept, because the bytes handed in are
    // treated as UTF-8.
    if (!declarado) comDeclaracao = kDeclaracaoUTF8 + SemDeclaracao(ConteudoXML);
    // A reference, not a copy: comDeclaracao has to live as long as texto is used.
    const QByteArray& texto = declarado ? ConteudoXML : comDeclaracao;

    const QString id = ExtrairURI(texto, docElement, IdAttr);
    TXmlDoc doc = LerXmlSeguro(texto);
    xmlNode* raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    // Covers both a failed parse and a document without a root.
    if (!raiz) FalharXs(kFalhaInterpretar);
    // The result leaves without line breaks: they go before the digest is taken, so that what
    // leaves is what was signed.
    const bool comentarioOuInstrucao = RemoverQuebrasDeLinha(doc->children);

    // The old signature goes before the digest is taken. Signing a signed document again thus
    // replaces the signature and does not digest the old one.
    if (xmlNode* antiga = LocalizarNoAssinatura(doc.get(), infElement, noAssinatura)) {
        xmlUnlinkNode(antiga);
        // Unlinking only takes the node out of the tree; its memory has to be freed separately.
        xmlFreeNode(antiga);
    }
    // Taken while the new signature is not yet attached, so there is no node to exclude.
    // Verification has to exclude it to arrive at the same bytes.
    const QByteArray digerir =
        id.isEmpty() ? CanonizarNo(doc.get(), nullptr) : CanonizarElemento(doc.get(), infElement);

    const QByteArray modelo = "<w>" + SignatureTemplate(id, true, IdSignature, FpDFeSSL->SSLDgst).toUtf8() + "</w>";
    TXmlDoc docModelo = LerXmlSeguro(modelo);
    if (!docModelo) FalharXs(kFalhaInterpretar);
    // A blank docElement puts the signature into the root.
    xmlNode* destino = docElement.trimmed().isEmpty() ? raiz : LocalizarNo(raiz, SemPrefixo(docElement));
    if (!destino) FalharXs(QStringLiteral("Nenhum elemento encontrado"));
    xmlNode* assinatura = nullptr;
    for (xmlNode* c = xmlDocGetRootElement(docModelo.get())->children; c; c = c->next) {
        // Copied into doc, whose tree then owns the copy; the template document frees its own
        // nodes.
        xmlNode* copia = xmlDocCopyNode(c, doc.get(), 1);
        xmlAddChild(destino, copia);
        if (!assinatura && copia->type == XML_ELEMENT_NODE) assinatura = copia;
    }

    xmlNode* digestValue = LocalizarNo(assinatura, "DigestValue");
    if (!digestValue) FalharXs(QStringLiteral("Node DigestValue não encontrado"));
    DefinirConteudo(digestValue, FpDFeSSL->CalcHash(digerir, FpDFeSSL->SSLDgst, outBase64, false));

    xmlNode* signedInfo = LocalizarNo(assinatura, "SignedInfo");
    if (!signedInfo) FalharXs(QStringLiteral("Node SignedInfo não encontrado"));
    // SignedInfo is complete from here on: a later change to it, or to the digest inside it, would
    // invalidate the signature.
    const QByteArray valor =
        FpDFeSSL->CalcHash(CanonizarPequeno(doc.get(), signedInfo), FpDFeSSL->SSLDgst, outBase64, true);
    xmlNode* signatureValue = LocalizarNo(assinatura, "SignatureValue");
    if (!signatureValue) FalharXs(QStringLiteral("Node SignatureValue não encontrado"));
    DefinirConteudo(signatureValue, valor);

    xmlNode* certificado = LocalizarNo(assinatura, "X509Certificate");
    if (!certificado) FalharXs(QStringLiteral("Node X509Certificate não encontrado"));
    // The certificate lies outside SignedInfo, so filling it in after signing leaves the signature
    // valid.
    DefinirConteudo(certificado, FpDFeSSL->DadosCertificado().DERBase64.toUtf8());

    QByteArray saida = SerializarXml(doc.get(), texto.size() + 4096);
    // Takes out again the declaration that was added for parsing, so a document that came without
    // one leaves without one.
    if (!declarado) saida = SemDeclaracao(saida);
    saida.removeIf([](char ch) { return ch == '\r' || ch == '\n'; });
    // The tree is what these bytes parse into, so validating them can use it. Not so where a
    // comment or processing instruction lost a line break: such bytes may no longer parse.
    if (!comentarioOuInstrucao) {
        FAssinado = saida;
        FDocAssinado = std::move(doc);
    }
    return saida;
}

bool TDFeSSLXmlSignLibXml2::Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro)
{
    return ValidarUTF8(ConteudoXML.toUtf8(), ArqSchema, MsgErro);
}

bool TDFeSSLXmlSignLibXml2::ValidarUTF8(const QByteArray& ConteudoXML, const QString& ArqSchema, QString& MsgErro)
{
    MsgErro.clear();
    // The document just signed is not parsed again.
    TXmlDoc lido;
    // Only equal bytes allow the kept tree to be used; one changed character leads to a fresh
    // parse. The kept tree stays owned by FDocAssinado, while a fresh one is freed with lido.
    xmlDoc* doc = FDocAssinado && ConteudoXML == FAssinado ? FDocAssinado.get() : nullptr;
    if (!doc) {
        lido = LerXmlSeguro(ConteudoXML);
        doc = lido.get();
    }
    if (!doc || !xmlDocGetRootElement(doc)) {
        MsgErro = kFalhaInterpretar;
        return false;
    }
    QString erro;
    // The shared pointer keeps the schema alive while contexto refers to it.
    const std::shared_ptr<xmlSchema> schema = SchemaDoArquivo(ArqSchema, erro);
    if (!schema) {
        MsgErro = erro;
        return false;
    }
    xmlSchemaValidCtxtPtr contexto = xmlSchemaNewValidCtxt(schema.get());
    if (!contexto) {
        MsgErro = QStringLiteral("Erro: Não foi possivel criar um contexto para o Schema");
        return false;
    }
    TErrosValidacao erros;
    // erros has to outlive the validation, as libxml2 keeps just its address.
    xmlSchemaSetValidStructuredErrors(contexto, GuardarErroValidacao, &erros);
    const int r = xmlSchemaValidateDoc(contexto, doc);
    xmlSchemaFreeValidCtxt(contexto);
    // Zero means valid. A positive result is a validation error and a negative one an internal
    // failure, which may come without a recorded error; the fixed text below serves that case.
    if (r == 0) return true;
    MsgErro = erros.Houve ? QString::number(erros.Codigo) + QStringLiteral(" - ") + erros.Mensagem
                          : QStringLiteral("Erro indefinido, ao validar o Documento com o Schema");
    return false;
}

bool TDFeSSLXmlSignLibXml2::ValidarEstiloMsXml(const QByteArray& ConteudoXML, const QString& ArqSchema,
                                               QString& MsgErro)
{
    MsgErro.clear();
    TErroXml erro;
    // Parsed here for the sake of the error's code, line and column; ValidarUTF8 would answer a
    // broken document with its fixed message alone.
    if (!LerXmlSeguro(ConteudoXML, &erro)) {
        MsgErro = QStringLiteral("Não foi possível carregar o arquivo.\r\nErr: %1, Lin: %2, Pos: %3 - %4")
                      .arg(erro.Codigo)
                      .arg(erro.Linha)
                      .arg(erro.Coluna)
                      .arg(erro.Mensagem);
        return false;
    }
    if (ValidarUTF8(ConteudoXML, ArqSchema, MsgErro)) return true;
    // The validator's text alone, without its code.
    const int p = int(MsgErro.indexOf(QLatin1String(" - ")));
    // For "1824 - Element x" p is 4, and the text from position 7 remains. A message whose part
    // before the dash is not a positive number stays whole.
    if (p > 0 && MsgErro.left(p).toInt() > 0) MsgErro = MsgErro.mid(p + 3);
    return false;
}

bool TDFeSSLXmlSignLibXml2::VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro, const QString& infElement,
                                                const QString& SignatureNode, const QString& SelectionNamespaces,
                                                const QString&, const QString&)
{
    MsgErro.clear();
    QString noAssinatura = SignatureNode, namespaces = SelectionNamespaces;
    AjustarNomesAssinatura(noAssinatura, namespaces);
    TXmlDoc doc = LerXmlSeguro(ConteudoXML.toUtf8());
    if (!doc) {
        MsgErro = kFalhaInterpretar;
        return false;
    }
    // Its destructor unloads the certificate on each way out from here on, exceptions included. A
    // certificate loaded before the call is unloaded as well and has to be loaded again for
    // signing.
    struct TDescarrega {
        TDFeSSL* ssl;
        ~TDescarrega() { ssl->DescarregarCertificado(); }
    } descarrega{FpDFeSSL};
    xmlNode* raiz = xmlDocGetRootElement(doc.get());
    if (!raiz) {
        MsgErro = QStringLiteral("Erro: Falha ao localizar o nó Raiz");
        return false;
    }
    xmlNode* assinatura = LocalizarNoAssinatura(doc.get(), infElement, noAssinatura);
    if (!assinatura) {
        MsgErro = QStringLiteral("Erro: Falha ao localizar o nó de Assinatura");
        return false;
    }
    const QString texto = QString::fromUtf8(SerializarNo(doc.get(), assinatura));
    QString uri;
    const QString marca = QStringLiteral("<Reference URI=\"");
    const int p = int(texto.indexOf(marca));
    // The mark is 16 characters long. With it at position 0 and the value #A1, fim is 19 and three
    // characters are taken from position 16. An empty or absent URI means the whole document
    // below.
    if (p >= 0) {
        const int fim = int(texto.indexOf(QLatin1String("\">"), p + marca.size()));
        if (fim >= 0) uri = texto.mid(p + marca.size(), fim - p - marca.size());
    }
    const QByteArray digestValue = rvd::DecodeBase64(ConteudoNo(LocalizarNo(assinatura, "DigestValue")));
    // Read once from the signature's text and used for both checks, the digest and the signature
    // value.
    const TSSLDgst algoritmo = LerAlgoritmoAssinatura(texto);

    // The signature is excluded because signing took the digest before attaching it.
    const QByteArray digerir = uri.isEmpty() ? CanonizarNo(doc.get(), nullptr, assinatura)
                                             : CanonizarElemento(doc.get(), infElement, assinatura);
    // The plain digest comes first: altered content ends here, before a certificate is loaded. An
    // empty DigestValue counts as a mismatch.
    if (digestValue.isEmpty() || !FpDFeSSL->ValidarHash(digerir, algoritmo, digestValue, false)) {
        MsgErro = QStringLiteral("DigestValue não confere. Conteúdo de \"%1\" foi alterado").arg(infElement);
        return false;
    }
    // Has to come before the last ValidarHash, which takes the public key from the certificate
    // loaded at that moment.
    FpDFeSSL->CarregarCertificadoPublico(ConteudoNo(LocalizarNo(assinatura, "X509Certificate")));
    xmlNode* signedInfo = LocalizarNo(assinatura, "SignedInfo");
    const QByteArray valor = rvd::DecodeBase64(ConteudoNo(LocalizarNo(assinatura, "SignatureValue")));
    if (!signedInfo || valor.isEmpty()) return false;
    // Uses the same canonicalisation as signing did; a different one would give other bytes and
    // reject good signatures.
    return FpDFeSSL->ValidarHash(CanonizarPequeno(doc.get(), signedInfo), algoritmo, valor, true);
}

void TDFeSSLXmlSignLibXml2::Registrar()
{
    RegistrarSSLXmlSign(xsLibXml2, CriarBackEnd<TDFeSSLXmlSignLibXml2, TDFeSSLXmlSignClass>);
}

} // namespace dfe
