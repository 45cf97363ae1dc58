/*
 * Turns NFS-e and RPS documents into notes and back: XML is cut into pieces that fill the note
 * models, models are written out as XML, signed, validated, saved, mailed or printed. A NotaFiscal
 * owns one model plus the writer and reader that point into it; TNotasFiscais owns the notes and
 * holds the batch texts. On the way out SignAll makes each note regenerate and sign its XML,
 * SignBatch signs the surrounding batch, and ValidateBatch checks that result. On the way in
 * LoadFromFile decodes the bytes and LoadFromString splits the text. Settings, signer and mail are
 * reached through the owning component, so a collection cannot exist without one. Text written to
 * a file or mail stream first passes through MaskSecrets, while the copies in memory keep the real
 * values.
 */
#include "fiscal/nfse/component/RvdNFSeNotasFiscais.h"

#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/core/xml/dfeSignature.h"
#include "fiscal/nfse/readers/nfsNFSeR.h"
#include "fiscal/nfse/writers/nfsNFSeW.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RERuZuze.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/win/Paths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace nfse {

namespace {

// Shared by the blank-name, empty-key and out-of-folder checks, so a caller cannot tell these
// apart by the message.
const QString kInvalido = QStringLiteral("ID Inválido. Impossível Salvar XML");
// In bytes; a file of exactly this size is still accepted.
constexpr qint64 kLimiteArquivo = 16 * 1024 * 1024;

// A name as Gravar writes it: Windows names are mapped onto the local folders.
QString NomeLocal(const QString& nome)
{
    return nome.contains(QLatin1Char('\\')) || win::IsWindowsPath(nome) ? win::MapPath(nome) : nome;
}

// Keeps the separator style the folder already has: "C:\rps" gains a backslash, "/x/rps" a slash.
// An empty folder stays empty rather than turning into the root.
QString ComSeparador(const QString& pasta)
{
    if (pasta.isEmpty() || pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\'))) return pasta;
    return pasta + (pasta.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/'));
}

// For comparing paths only: separators are unified and "." and ".." resolved as text, without
// looking at the disk.
QString Normalizado(const QString& caminho)
{
    QString c = caminho;
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(c);
}

// Pads and never cuts: "123" with n = 8 gives "00000123", while a text longer than n comes back
// whole. A caller that needs a fixed width must cut it itself.
QString ZerosEsquerda(const QString& s, int n) { return s.size() >= n ? s : QString(n - s.size(), u'0') + s; }

// The indicator of a CPF/CNPJ of the São Paulo signature: "1" CPF, "2" CNPJ, "3" none.
QString Indicador(const QString& digitos)
{
    // Only the count of digits decides; check digits are not verified, and an empty text gives
    // "3".
    if (digitos.size() == 11) return QStringLiteral("1");
    if (digitos.size() == 14) return QStringLiteral("2");
    return QStringLiteral("3");
}

// An amount in cents without separator, 15 wide: 1234.5 becomes "1234.50", then "123450", then
// "000000000123450". The two fixed decimals are what make the last two digits cents.
QString ValorAssinatura(rtl::Currency v)
{
    return ZerosEsquerda(rvd::OnlyNumber(QString::number(v.ToDouble(), 'f', 2)), 15);
}

// The first closing tag of the list that occurs in the text, wherever it occurs.
bool PrimeiraQueOcorre(const QString& texto, std::initializer_list<QLatin1String> tags, qsizetype& pos,
                       qsizetype& tamanho)
{
    // The order of the list outranks the position in the text: a tag listed first wins even when a
    // later one occurs earlier. On failure pos is -1 and tamanho keeps its old value.
    for (const QLatin1String tag : tags) {
        pos = texto.indexOf(tag);
        if (pos >= 0) {
            tamanho = tag.size();
            return true;
        }
    }
    return false;
}

// Outside XML carries no document type: nothing of it is read, nor any entity it declares.
const QString kDoctype = QStringLiteral("DOCTYPE não é aceito");
// The exact-case search suffices because XML accepts this keyword in capitals only.
bool TemDoctype(const QString& xml) { return xml.contains(QLatin1String("<!DOCTYPE")); }

} // namespace

// Replaces everything but ASCII letters, digits, "_" and "-" one for one, so the length stays:
// "12/3.a" gives "12_3_a". Dots and separators go too, which rules out "..", but different inputs
// can end up with the same name. A blank part raises.
QString SafeFileNamePart(const QString& part)
{
    if (part.trimmed().isEmpty()) throw ERvdNFSeException(kInvalido);
    QString r = part;
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_' ||
              u == u'-'))
            c = u'_';
    }
    return r;
}

// Only the declaration changes, since a QString has no byte encoding of its own; callers convert
// to UTF-8 bytes afterwards. A declaration naming another encoding is cut off up to its "?>" and
// replaced, and a text without one gets one in front.
QString XmlAsUtf8(const QString& xml)
{
    if (dfe::XmlDeclaraUTF8(xml)) return xml;
    QString resto = xml;
    if (resto.startsWith(QLatin1String("<?xml"))) {
        const qsizetype fim = resto.indexOf(QLatin1String("?>"));
        if (fim >= 0) resto = resto.mid(fim + 2);
    }
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + resto;
}

// ---- NotaFiscal -------------------------------------------------------------------------------

NotaFiscal::NotaFiscal(TNotasFiscais& Collection)
    : FColecao(Collection), FNFSeComp(Collection.RvdNFSe()), FNFSe(std::make_unique<TNFSe>())
{
    // Writer and reader receive the bare pointer of the model, so the model must exist first and
    // must not be replaced while they live.
    FNFSeW = std::make_unique<TNFSeW>(FNFSe.get());
    FNFSeR = std::make_unique<TNFSeR>(FNFSe.get());
}

NotaFiscal::~NotaFiscal()
{
    // Writer and reader go before the model they point to, whatever the order of the members.
    FNFSeW.reset();
    FNFSeR.reset();
    FNFSe.reset();
}

// Keeps the two texts in step: a text with a signature counts as the signed one as well, and a
// text without one drops the signed text of an earlier document.
void NotaFiscal::SetDocumentXml(const QString& value)
{
    FDocumentXml = value;
    if (dfe::XmlHasSignature(value)) FSignedXml = value;
    else FSignedXml.clear();
}

// Copies the settings into the writer on every call, so a changed setting takes effect at the next
// generation. Any text loaded or signed before is replaced.
QString NotaFiscal::GenerateXml()
{
    const TConfiguracoesNFSe& c = FColecao.Configuracoes();
    const TGeralConfNFSe& g = c.Geral();
    FNFSeW->SetLayOutXML(ProviderToLayOutXML(g.Provedor()));
    TNFSeWClass& w = FNFSeW->NFSeWClass();
    w.Provedor = g.Provedor();
    w.Prefixo3 = g.Prefixo3;
    w.Prefixo4 = g.Prefixo4;
    w.Identificador = g.Identificador;
    w.NameSpace = g.XML_NameSpace;
    bool ok = false;
    // A version text in the provider's file wins; when it is not recognised, the provider's usual
    // version applies. LoadFromString chooses in the same way.
    const TVersaoNFSe versao = TextToVersaoNFSe(ok, g.VersaoXML);
    w.VersaoNFSe = ok ? versao : ProviderToVersaoNFSe(g.Provedor());
    w.DefTipos = g.DefTipos;
    w.ServicoEnviar = g.ServicoEnviar;
    w.QuebradeLinha = g.QuebradeLinha;
    w.VersaoDados = g.VersaoDados;
    w.Ambiente = c.WebServices().Ambiente();
    w.Gerador.Opcoes.FormatoAlerta = g.FormatoAlerta();
    w.Gerador.Opcoes.RetirarAcentos = g.RetirarAcentos;
    w.Gerador.Opcoes.RetirarEspacos = g.RetirarEspacos;
    w.Gerador.Opcoes.IdentarXML = g.IdentarXML;
    // The time zone goes to one shared instance, not to this writer, so the last note generated
    // decides it for other users of that instance.
    dfe::TimeZoneConfInstance().Assign(c.WebServices().TimeZoneConf);
    FNFSeW->GerarXml();
    SetDocumentXml(w.Gerador.ArquivoFormatoXML);
    // Must follow SetDocumentXml, which would take a generated text that already contains a
    // signature as signed. Generated text counts as unsigned until Sign has run.
    FSignedXml.clear();
    Alerts = w.Gerador.ListaDeAlertas.join(QStringLiteral("\r\n"));
    return FDocumentXml;
}

// Always regenerates from the model, so a loaded text is not signed as it came. With doSign false
// nothing is signed, yet FSignedXml is still filled, with the plain text; a non-empty FSignedXml
// is therefore no proof of a signature.
void NotaFiscal::Sign(bool doSign)
{
    const TConfiguracoesNFSe& c = FColecao.Configuracoes();
    const TGeralConfNFSe& g = c.Geral();
    dfe::TDFeSSL& ssl = FNFSeComp.SSL();
    // Any certificate source counts: a certificate file is as much the company's as one of the store.
    const bool temCertificado =
        !ssl.NumeroSerie().isEmpty() || !ssl.ArquivoPFX().isEmpty() || !ssl.DadosPFX().isEmpty();
    // The certificate is compared with the issuer's CNPJ only in production, and not when an
    // AntesDeAssinar handler is set. It runs before generation, so a mismatch that raises leaves
    // the note's texts unchanged.
    if (temCertificado && c.WebServices().Ambiente() == dfe::taProducao && !ssl.AntesDeAssinar)
        ssl.ValidarCNPJCertificado(FNFSe->Prestador.Cnpj);

    const QString texto = XmlAsUtf8(GenerateXml());
    FDocumentXml = texto;

    QString docElement, infElement;
    SignatureElements(docElement, infElement);
    // An empty attribute name is passed on when the provider's file does not ask for signing by
    // URI.
    const QString idAttr = g.Assinar_URI ? g.Identificador : QString();

    FSignedXml =
        doSign ? ssl.Assinar(texto, docElement, infElement, QString(), QString(), QString(), idAttr) : FDocumentXml;
    FSignedXml = NormalizeSignature(FSignedXml);

    const TArquivosConfNFSe& a = c.Arquivos();
    // With SalvarApenasNFSeProcessadas on, nothing is written at this stage. Otherwise a name the
    // note already has is reused, so signing again goes to the same name, and only a nameless note
    // gets the default one.
    if (a.Salvar && !a.SalvarApenasNFSeProcessadas) {
        if (!RpsFileName.isEmpty()) {
            FColecao.SaveMasked(RpsFileName, FSignedXml, FNFSe.get());
        } else {
            RpsFileName = FullFileName();
            FColecao.SaveMasked(RpsFileName, doSign ? FSignedXml : FDocumentXml, FNFSe.get());
        }
    }
}

// The version comes from the writer, where GenerateXml puts it, so the note must have been
// generated before the result reflects the settings. With Prefixo4 "tc:" and ve100 the signed
// element is "tc:InfRps"; with another version it is "tc:InfDeclaracaoPrestacaoServico".
void NotaFiscal::SignatureElements(QString& docElementOut, QString& infElementOut) const
{
    const TGeralConfNFSe& g = FColecao.Configuracoes().Geral();
    const TnfseProvedor p = g.Provedor();
    const TVersaoNFSe versao = FNFSeW->NFSeWClass().VersaoNFSe;
    QString infElement = g.Prefixo4 + (versao == TVersaoNFSe::ve100 ? QStringLiteral("InfRps")
                                                                    : QStringLiteral("InfDeclaracaoPrestacaoServico"));
    // The providers below have fixed names; except for proEgoverneISS these ignore Prefixo4.
    switch (p) {
    case TnfseProvedor::pro4R: infElement = QStringLiteral("Rps"); break;
    case TnfseProvedor::proEgoverneISS: infElement = g.Prefixo4 + QStringLiteral("NotaFiscal"); break;
    case TnfseProvedor::proCTA:
    case TnfseProvedor::proNotaBlu: infElement = QStringLiteral("RPS"); break;
    case TnfseProvedor::proSMARAPD: infElement = QStringLiteral("nfd"); break;
    case TnfseProvedor::proIPM: infElement = QStringLiteral("nfse"); break;
    case TnfseProvedor::proGiap: infElement = QStringLiteral("notaFiscal"); break;
    default: break;
    }
    QString docElement = QStringLiteral("Rps");
    // Chosen independently of the signed element: proNotaBlu gets "RPS" for both, proCTA keeps
    // "Rps" here with "RPS" inside, and proInfiscv11 changes only this one.
    switch (p) {
    case TnfseProvedor::proInfiscv11: docElement = QStringLiteral("infNFSe"); break;
    case TnfseProvedor::proNotaBlu: docElement = QStringLiteral("RPS"); break;
    case TnfseProvedor::proSMARAPD: docElement = QStringLiteral("tbnfd"); break;
    case TnfseProvedor::proIPM: docElement = QStringLiteral("nfse"); break;
    case TnfseProvedor::proGiap: docElement = QStringLiteral("nfe"); break;
    default: break;
    }
    docElementOut = docElement;
    infElementOut = infElement;
}

// Builds a positional text, so order and widths are part of the format. With a one-letter tax code
// and a retention letter it has 8+5+12+8+1+1+1+15+15+5+1+14 = 86 characters, and an intermediary
// adds 16. Fields padded by ZerosEsquerda alone are not cut, so a longer value would shift all
// that follows.
QString NotaFiscal::RpsSignatureText() const
{
    const TNFSe& n = *FNFSe;
    // Padded and then cut to the first 8 characters: "123" gives "00000123".
    QString s = ZerosEsquerda(n.Prestador.InscricaoMunicipal.trimmed(), 8).left(8);
    // The last argument cuts a longer series, so it fills exactly 5 places: "A" is followed by
    // four spaces.
    s += n.IdentificacaoRps.Serie.leftJustified(5, u' ', true);
    s += ZerosEsquerda(n.IdentificacaoRps.Numero.trimmed(), 12);
    s += rtl::FormatDateTime(QStringLiteral("yyyymmdd"), n.DataEmissao);
    s += TributacaoRPSToLetter(n.TipoTributacaoRPS);
    s += n.Status == TnfseStatusRPS::srCancelado ? QStringLiteral("C") : QStringLiteral("N");
    switch (n.Servico.Valores.IssRetido) {
    case TnfseIssRetido::irRetido: s += u'S'; break;
    case TnfseIssRetido::irNaoRetido: s += u'N'; break;
    case TnfseIssRetido::irSubstituicao: break;
    }
    s += ValorAssinatura(n.Servico.Valores.ValorServicos);
    s += ValorAssinatura(n.Servico.Valores.ValorDeducoes);
    s += ZerosEsquerda(rvd::OnlyNumber(n.Servico.ItemListaServico), 5);
    const QString tomador = rvd::OnlyNumber(n.Tomador.IdentificacaoTomador.CpfCnpj);
    // Without a CPF or CNPJ the block keeps its width: "3" and fourteen zeros.
    s += Indicador(tomador) + ZerosEsquerda(tomador, 14);
    const QString inter = rvd::OnlyNumber(n.IntermediarioServico.CpfCnpj);
    // Unlike the customer, an intermediary without a CPF or CNPJ adds nothing at all, not even the
    // "3".
    if (Indicador(inter) != QLatin1String("3"))
        s += Indicador(inter) + ZerosEsquerda(inter, 14) +
             (n.IntermediarioServico.IssRetido == TnfseIssRetido::irRetido ? u'S' : u'N');
    return s;
}

// Stores the result in the model, so it has to run before Sign, which generates the XML from that
// model. Latin-1 gives one byte per character, which keeps the field widths true in bytes as well.
void NotaFiscal::ComputeRpsSignature()
{
    FNFSe->Assinatura = QString::fromLatin1(
        FNFSeComp.SSL().CalcHash(RpsSignatureText().toLatin1(), dfe::dgstSHA1, dfe::outBase64, true).trimmed());
}

// Collapses empty signature elements such as <Transform ...></Transform> into <Transform .../>.
// This may happen after signing because canonical XML writes both forms alike, so digest and
// signature value still match. Only unprefixed elements whose sole attribute is one of the listed
// algorithms are touched.
QString NotaFiscal::NormalizeSignature(const QString& xml)
{
    struct TTroca {
        const char* elemento;
        const char* algoritmo;
    };
    // Transform appears twice because the algorithm is part of the text searched for.
    static const TTroca trocas[] = {
        {"CanonicalizationMethod", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"},
        {"SignatureMethod", "http://www.w3.org/2000/09/xmldsig#rsa-sha1"},
        {"Transform", "http://www.w3.org/2000/09/xmldsig#enveloped-signature"},
        {"Transform", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"},
        {"DigestMethod", "http://www.w3.org/2000/09/xmldsig#sha1"},
    };
    QString r = xml;
    for (const TTroca& t : trocas) {
        const QString abre =
            QStringLiteral("<%1 Algorithm=\"%2\"").arg(QLatin1String(t.elemento), QLatin1String(t.algoritmo));
        r.replace(abre + QStringLiteral("></") + QLatin1String(t.elemento) + u'>', abre + QStringLiteral("/>"));
    }
    return r;
}

// Passes provider, version and city folder to the reader before it parses, since it works with the
// values held at that moment. The document text is stored last: if reading raises, the earlier
// text remains.
void NotaFiscal::LoadXml(const QString& xml)
{
    const TConfiguracoesNFSe& c = FColecao.Configuracoes();
    FNFSeR->Leitor.Arquivo = xml;
    FNFSeR->Provedor = c.Geral().Provedor();
    FNFSeR->ProvedorConf = c.Geral().Provedor();
    FNFSeR->PathIniCidades = c.Geral().PathIniCidades;
    FNFSeR->TabServicosExt = c.Arquivos().TabServicosExt;
    FNFSeR->VersaoXML = c.Geral().VersaoXML;
    FNFSeR->ReadDocument();
    FDocumentXml = xml;
}

// Prefers the signed text and generates only when there is no text at all, so a model changed
// after generation is not written anew. RpsFileName takes the new name even when the write then
// returns false.
bool NotaFiscal::SaveXml(const QString& fileName, const QString& folder)
{
    if (FDocumentXml.isEmpty()) GenerateXml();
    RpsFileName = FullFileName(fileName, folder);
    return FColecao.SaveMasked(RpsFileName, FSignedXml.isEmpty() ? FDocumentXml : FSignedXml, FNFSe.get());
}

bool NotaFiscal::SaveToStream(QIODevice& stream)
{
    if (FDocumentXml.isEmpty()) GenerateXml();
    // Buffers and files are emptied and rewound so no tail of a longer earlier text remains;
    // another kind of device is written from where it stands.
    if (auto* b = qobject_cast<QBuffer*>(&stream)) {
        b->buffer().clear();
        b->seek(0);
    } else if (auto* f = qobject_cast<QFile*>(&stream)) {
        f->resize(0);
        f->seek(0);
    }
    stream.write(FColecao.MaskSecrets(FDocumentXml, FNFSe.get()).toUtf8());
    return true;
}

void NotaFiscal::SendEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem, bool EnviaPDF,
                           const QStringList* sCC, const QStringList* Anexos, const QStringList* sReplyTo,
                           bool ManterPDFSalvo)
{
    if (!FNFSeComp.MAIL()) throw ERvdNFSeException(QStringLiteral("Componente RERuZuze não associado"));
    // A copy, so adding the PDF does not change the caller's list.
    QStringList anexos = Anexos ? *Anexos : QStringList();
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    QString pdf;
    // Runs on success and on failure alike. pdf is set only after the report was made, so a
    // failure before that removes nothing, and the caller's own attachments are not deleted.
    auto apagar = [&] {
        if (!ManterPDFSalvo && !pdf.isEmpty()) QFile::remove(NomeLocal(pdf));
    };
    try {
        SaveToStream(stream);
        if (EnviaPDF && FNFSeComp.DANFSE()) {
            FNFSeComp.DANFSE()->ImprimirDANFSePDF(FNFSe.get());
            pdf = FNFSeComp.DANFSE()->ArquivoPDF();
            anexos << pdf;
        }
        // Writing left the position at the end; without the rewind a reader of the stream would
        // get no bytes.
        stream.seek(0);
        FNFSeComp.EnviarEmail(sPara, sAssunto, sMensagem, sCC, &anexos, &stream,
                              FNFSeComp.NFSeFileKey(FNFSe.get()) + QStringLiteral("-nfse.xml"), sReplyTo);
    } catch (...) {
        apagar();
        throw;
    }
    apagar();
}

void NotaFiscal::Print()
{
    TRvdNFSeDANFSeClass* danfse = FNFSeComp.DANFSE();
    if (!danfse) throw ERvdNFSeException(QStringLiteral("Componente DANFSE não associado."));
    danfse->Provedor = FNFSeR->Provedor;
    danfse->ImprimirDANFSe(FNFSe.get());
}

// A key of "123/4" gives "123_4-rps.xml". The test for an empty key comes first, so the suffix
// alone can never become a name.
QString NotaFiscal::DefaultRpsFileName()
{
    const QString chave = FNFSeComp.NFSeFileKey(FNFSe.get());
    if (chave.isEmpty()) throw ERvdNFSeException(kInvalido);
    return SafeFileNamePart(chave) + QStringLiteral("-rps.xml");
}

// The date passed for the folder is the RPS issue date or the current moment, depending on
// EmissaoPathNFSe; with the latter, the same note saved on another day may go to another folder.
QString NotaFiscal::DefaultFilePath()
{
    TArquivosConfNFSe& a = FColecao.Configuracoes().Arquivos();
    const rtl::TDateTime data = a.EmissaoPathNFSe ? FNFSe->DataEmissaoRps : rtl::Now();
    return ComSeparador(a.GetPathRPS(FNFSe->Prestador.Cnpj, FNFSe->Prestador.InscricaoEstadual, data));
}

QString NotaFiscal::FullFileName(const QString& fileName, const QString& folder)
{
    const QString nome = fileName.isEmpty() ? DefaultRpsFileName() : fileName;
    const QString pasta = folder.trimmed().isEmpty() ? DefaultFilePath() : ComSeparador(folder.trimmed());
    // A name from a document or an answer never leaves its folder.
    const QString base = Normalizado(pasta);
    // With folder "/x/rps/" and name "../a.xml" this is "/x/a.xml", which the next test refuses. A
    // name starting with a slash is only appended, so it stays below the folder.
    const QString completo = Normalizado(pasta + nome);
    // The added slash matters: without it "/x/rps2/a.xml" would pass as lying in "/x/rps".
    // Subfolders are accepted.
    if (!completo.startsWith(base + u'/')) throw ERvdNFSeException(kInvalido);
    return pasta + nome;
}

// ---- TNotasFiscais ----------------------------------------------------------------------------

TNotasFiscais::TNotasFiscais(rvd::TRvdComponent* AOwner) : FRvdNFSe(dynamic_cast<TRvdNFSeBase*>(AOwner))
{
    // The cast gives null for an owner of another type and for no owner, so both raise.
    if (!FRvdNFSe) throw ERvdNFSeException(QStringLiteral("AOwner deve ser do tipo TRvdNFSe"));
}

TNotasFiscais::~TNotasFiscais() = default;

// Each note is allocated on its own, so a returned reference stays valid when the list grows. The
// note holds a reference back to this collection, which must outlive it.
NotaFiscal& TNotasFiscais::AddItem() { return *FItens.emplace_back(std::make_unique<NotaFiscal>(*this)); }

void TNotasFiscais::SignAll(bool doSign)
{
    const TnfseProvedor p = Configuracoes().Geral().Provedor();
    const bool sp = p == TnfseProvedor::proSP || p == TnfseProvedor::proNotaBlu;
    for (const auto& n : FItens) {
        // Has to precede Sign, whose XML is generated from the model that receives this signature.
        if (sp) n->ComputeRpsSignature();
        n->Sign(doSign);
    }
}

// The common path of SignBatch and SignXml. A document type is refused before the signer sees the
// text, and the work is done on UTF-8 bytes so that ValidateBatch can reuse exactly what the
// signer returned.
QByteArray TNotasFiscais::Signed(const QString& utf8Xml, const QString& docElement, const QString& infElement,
                                 const QString& signatureNode, const QString& selectionNamespaces,
                                 const QString& idSignature)
{
    if (TemDoctype(utf8Xml)) throw ERvdNFSeException(kDoctype);
    const TGeralConfNFSe& g = Configuracoes().Geral();
    const QString idAttr = g.Assinar_URI ? g.Identificador : QString();
    const QByteArray assinado = FRvdNFSe->SSL().AssinarUTF8(utf8Xml.toUtf8(), docElement, infElement, signatureNode,
                                                            selectionNamespaces, idSignature, idAttr);
    const QString texto = QString::fromUtf8(assinado);
    const QString normalizado = NotaFiscal::NormalizeSignature(texto);
    // Every replacement shortens the text: the same size is the signer's own bytes.
    return normalizado.size() == texto.size() ? assinado : normalizado.toUtf8();
}

// BatchXml is always renewed. Without doSign the signed fields keep an earlier batch, which is why
// ValidateBatch compares the texts before using them.
QString TNotasFiscais::SignBatch(const QString& xml, const QString& docElement, const QString& infElement, bool doSign,
                                 const QString& signatureNode, const QString& selectionNamespaces,
                                 const QString& idSignature)
{
    BatchXml = XmlAsUtf8(xml);
    if (!doSign) return BatchXml;
    FSignedBatchUtf8 = Signed(BatchXml, docElement, infElement, signatureNode, selectionNamespaces, idSignature);
    SignedBatchXml = QString::fromUtf8(FSignedBatchUtf8);
    return SignedBatchXml;
}

// Signs each RPS again as it stands inside the batch. The canonical form behind the digest
// includes namespaces declared on outer elements, so a signature made on the RPS alone can stop
// matching once it is embedded. First the signatures are located with their context, then each
// holder is signed in a small document and put back. The text comes back unchanged when there are
// no notes, no signature is found or the XML is malformed.
QString TNotasFiscais::SignRpsInPlace(const QString& xml, const QString& loteElement)
{
    if (Count() == 0 || !xml.contains(QLatin1String("Signature"))) return xml;
    QString docElement, infElement;
    ItemAt(0).SignatureElements(docElement, infElement);
    const TGeralConfNFSe& g = Configuracoes().Geral();
    // Here a reference by Id is always needed, so "Id" stands in where Sign would pass an empty
    // name.
    const QString idAttr = g.Assinar_URI && !g.Identificador.isEmpty() ? g.Identificador : QStringLiteral("Id");

    // The elements that hold an RPS signature: their content, the signature in it and the
    // namespaces in scope there.
    struct TNo {
        qint64 Inicio, FimAbertura;
        QXmlStreamNamespaceDeclarations Ns;
    };
    struct TLugar {
        qint64 Conteudo, FimConteudo, Assinatura, FimAssinatura;
        QString Contexto;
    };
    std::vector<TNo> pilha;
    std::vector<TLugar> lugares;
    // Index in pilha of the element holding the current signature, -1 when none is open. While it
    // is set, further Signature elements are ignored, so the recorded places never overlap.
    int dono = -1;
    qint64 assinatura = -1, fimAssinatura = -1;
    QString contexto;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        // The offset before a read is where the token starts; the offset after it is where the
        // token ends.
        const qint64 antes = r.characterOffset();
        const QXmlStreamReader::TokenType tk = r.readNext();
        if (tk == QXmlStreamReader::StartElement) {
            if (dono < 0 && !pilha.empty() && r.name() == QLatin1String("Signature") &&
                r.namespaceUri() == QLatin1String("http://www.w3.org/2000/09/xmldsig#")) {
                dono = int(pilha.size()) - 1;
                assinatura = antes;
                fimAssinatura = -1;
                QMap<QString, QString> escopo;
                // From the outermost element inwards, so an inner declaration of the same prefix
                // overwrites the outer one, as XML scoping demands.
                for (const TNo& n : pilha)
                    for (const QXmlStreamNamespaceDeclaration& d : n.Ns)
                        escopo[d.prefix().toString()] = d.namespaceUri().toString();
                contexto.clear();
                for (auto it = escopo.cbegin(); it != escopo.cend(); ++it)
                    contexto += (it.key().isEmpty() ? QStringLiteral(" xmlns=\"")
                                                    : QStringLiteral(" xmlns:") + it.key() + QStringLiteral("=\"")) +
                                it.value().toHtmlEscaped() + u'"';
            }
            pilha.push_back({antes, r.characterOffset(), r.namespaceDeclarations()});
        } else if (tk == QXmlStreamReader::EndElement && !pilha.empty()) {
            // The signature is the direct child of its holder and began at the recorded offset;
            // this keeps elements inside or beside it from being taken for its end.
            if (dono >= 0 && dono == int(pilha.size()) - 2 && pilha.back().Inicio == assinatura)
                fimAssinatura = r.characterOffset();
            if (dono == int(pilha.size()) - 1) {
                lugares.push_back({pilha.back().FimAbertura, antes, assinatura, fimAssinatura, contexto});
                dono = -1;
            }
            pilha.pop_back();
        }
    }
    if (r.hasError() || lugares.empty()) return xml;

    // The holder is signed under a name of its own, so that the signed element is the first of
    // its name below it, and the reference names the element the digest covers.
    static const QString kRaiz = QStringLiteral("RpsNoLote");
    const QRegularExpression uri(QStringLiteral("<Reference URI=\"([^\"]*)\""));
    const QRegularExpression comId(
        QStringLiteral("<(?:[A-Za-z0-9_.-]+:)?([A-Za-z0-9_.-]+)[^>]*\\s%1=\"").arg(QRegularExpression::escape(idAttr)));
    // "tc:InfRps" gives "InfRps". Without a colon indexOf returns -1, and mid(0) keeps the whole
    // name.
    const QString local = infElement.mid(infElement.indexOf(u':') + 1);
    // The lookahead demands the end of the name, so "InfRps" does not match "InfRpsX".
    const QRegularExpression configurado(QStringLiteral("<(?:[A-Za-z0-9_.-]+:)?%1(?=[\\s>/])").arg(local));
    // An Id given to an RPS must not become the one the batch's own signature names: the batch
    // element, when it has none, gets its own before them.
    const qsizetype primeiroId =
        xml.indexOf(QRegularExpression(QStringLiteral("\\s%1=\"").arg(QRegularExpression::escape(idAttr))));
    const bool loteComId = primeiroId >= 0 && primeiroId < lugares.front().Conteudo;
    const QString nomeLote = loteElement.mid(loteElement.indexOf(u':') + 1);
    const QRegularExpressionMatch lote =
        nomeLote.isEmpty()
            ? QRegularExpressionMatch()
            : QRegularExpression(QStringLiteral("<(?:[A-Za-z0-9_.-]+:)?%1(?=[\\s>/])").arg(nomeLote)).match(xml);
    // An RPS may be given an Id only if the batch has one or can get one ahead of the first RPS.
    const bool podeDarId = loteComId || (lote.hasMatch() && lote.capturedStart() < lugares.front().Conteudo);
    bool deuId = false;
    QString out = xml;
    // From last to first: the offsets belong to the original text, and replacing a later place
    // leaves the earlier ones valid.
    for (size_t k = lugares.size(); k-- > 0;) {
        const TLugar& l = lugares[k];
        if (l.FimAssinatura < l.Assinatura) continue;
        const QString antiga = out.mid(l.Assinatura, l.FimAssinatura - l.Assinatura);
        // The content without its old signature, since the signer adds a new one.
        QString conteudo =
            out.mid(l.Conteudo, l.Assinatura - l.Conteudo) + out.mid(l.FimAssinatura, l.FimConteudo - l.FimAssinatura);
        QString assinado;
        const QRegularExpressionMatch id = comId.match(conteudo);
        if (id.hasMatch()) {
            assinado = id.captured(1);
        } else {
            // A reference to the whole document can never hold inside the request: the signed
            // element is named by an Id of its own.
            const QRegularExpressionMatch e = configurado.match(conteudo);
            // This RPS keeps its old signature when no Id may be given, the configured element is
            // absent or the old signature has no reference.
            if (!podeDarId || !e.hasMatch() || !uri.match(antiga).hasMatch()) continue;
            // Numbered by position in the batch, so the Ids differ: the second RPS gets "rps2".
            conteudo.insert(e.capturedEnd(), QStringLiteral(" %1=\"rps%2\"").arg(idAttr).arg(k + 1));
            assinado = local;
            deuId = true;
        }
        // The root repeats the namespaces in scope at the original place, so the canonical form
        // equals the one inside the batch.
        const QString documento = u'<' + kRaiz + l.Contexto + u'>' + conteudo + QStringLiteral("</") + kRaiz + u'>';
        const QString feito = NotaFiscal::NormalizeSignature(
            FRvdNFSe->SSL().Assinar(documento, kRaiz, assinado, QString(), QString(), QString(), idAttr));
        // The first ">" after the root's name ends its start tag, because a ">" within a namespace
        // value was escaped when the context was built.
        const qsizetype abre = feito.indexOf(u'>', feito.indexOf(u'<' + kRaiz)) + 1;
        const qsizetype fecha = feito.lastIndexOf(QStringLiteral("</") + kRaiz + u'>');
        if (abre <= 0 || fecha < abre) continue;
        out.replace(l.Conteudo, l.FimConteudo - l.Conteudo, feito.mid(abre, fecha - abre));
    }
    // Done last: the insertion point lies before every replaced place, so its offset still holds,
    // while inserting earlier would have shifted the others.
    if (deuId && !loteComId) out.insert(lote.capturedEnd(), QStringLiteral(" %1=\"lote\"").arg(idAttr));
    return out;
}

// Signs a request without touching the batch fields, so a pending batch can still be validated. An
// empty text stays empty and gets no declaration.
QString TNotasFiscais::SignXml(const QString& xml, const QString& docElement, const QString& infElement, bool doSign,
                               const QString& signatureNode, const QString& selectionNamespaces,
                               const QString& idSignature)
{
    if (xml.isEmpty()) return QString();
    const QString texto = XmlAsUtf8(xml);
    if (!doSign) return texto;
    return QString::fromUtf8(Signed(texto, docElement, infElement, signatureNode, selectionNamespaces, idSignature));
}

// Returns quietly when the schema accepts the text and raises otherwise. Both the short and the
// full message are stored before raising; ExibirErroSchema only picks which one the exception
// carries.
void TNotasFiscais::ValidateBatch(const QString& xml, const QString& schemaFile)
{
    QString erro;
    // The batch just signed goes as the signer's bytes, which it need not read again.
    if (!FSignedBatchUtf8.isEmpty() && xml == SignedBatchXml) {
        // On failure control falls through to the messages below, with the schema's text in erro.
        if (FRvdNFSe->SSL().ValidarUTF8(FSignedBatchUtf8, schemaFile, erro)) return;
    } else if (TemDoctype(xml)) {
        erro = kDoctype;
    } else if (FRvdNFSe->SSL().Validar(xml, schemaFile, erro)) {
        return;
    }
    ValidationError =
        QStringLiteral("Falha na validação dos dados do lote: ") + BatchNumber + QStringLiteral("\r\n") + Alerts;
    FullValidationError = ValidationError + QStringLiteral("\r\n") + erro;
    throw ERvdNFSeException(Configuracoes().Geral().ExibirErroSchema ? FullValidationError : ValidationError);
}

void TNotasFiscais::CheckDANFSE() const
{
    if (!FRvdNFSe->DANFSE()) throw ERvdNFSeException(QStringLiteral("Componente DANFSE não associado."));
}

void TNotasFiscais::PrintPdf()
{
    CheckDANFSE();
    FRvdNFSe->DANFSE()->ImprimirDANFSePDF(nullptr);
}

bool TNotasFiscais::LoadFromFile(const QString& fileName, bool generateXml)
{
    const QString local = NomeLocal(fileName);
    const QFileInfo info(local);
    if (info.exists() && info.size() > kLimiteArquivo)
        throw ERvdNFSeException(QStringLiteral("Arquivo maior que o limite de 16 MB: ") + fileName);
    QFile f(local);
    if (!f.open(QIODevice::ReadOnly)) throw ERvdNFSeException(QStringLiteral("Arquivo não encontrado: ") + fileName);
    // One byte more than allowed is requested, so a file that grew after the size test, or whose
    // size was not known, is still noticed.
    const QByteArray bytes = f.read(kLimiteArquivo + 1);
    if (bytes.size() > kLimiteArquivo)
        throw ERvdNFSeException(QStringLiteral("Arquivo maior que o limite de 16 MB: ") + fileName);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8(bytes);
    // Bytes that are not valid UTF-8 are read as Latin-1, which accepts any byte: a lone E7
    // becomes "ç".
    if (utf8.hasError() || texto.isEmpty()) texto = QString::fromLatin1(bytes);

    const int antes = Count();
    if (!LoadFromString(texto, generateXml))
        throw ERvdNFSeException(QStringLiteral("Nenhuma NFS-e ou RPS reconhecida no arquivo: ") + fileName);
    const bool rps = fileName.contains(QLatin1String("-rps.xml"));
    // Only notes added by this call get the name; those already in the list keep theirs.
    for (int i = antes; i < Count(); ++i) (rps ? ItemAt(i).RpsFileName : ItemAt(i).NFSeFileName) = fileName;
    return true;
}

// Cuts the text after each closing tag and loads every piece into a new note. Finished notes are
// looked for first, and only without any does the RPS search run, the one place where generateXml
// counts. Returns whether notes were added; if a piece raises, the notes added so far stay in the
// list.
bool TNotasFiscais::LoadFromString(const QString& xml, bool generateXml)
{
    const TGeralConfNFSe& g = Configuracoes().Geral();
    const TnfseProvedor p = g.Provedor();
    const int antes = Count();
    QString texto = xml;
    // Unwraps a document carried as escaped text inside another one, whose closing tags would
    // otherwise not be found.
    texto.replace(QLatin1String("&lt;"), QLatin1String("<"));
    texto.replace(QLatin1String("&gt;"), QLatin1String(">"));
    if (p != TnfseProvedor::proIssCuritiba) texto = RemoveNamespacePrefixes(texto, p);

    // Outer elements stand before inner ones: in <CompNfse><Nfse>...</Nfse></CompNfse> the cut has
    // to fall after </CompNfse>, or the wrapper's remaining content would be lost to the note.
    const auto nfse = {QLatin1String("</CompNfse>"),  QLatin1String("</ComplNfse>"),
                       QLatin1String("</NFS-e>"),     QLatin1String("</Nfse>"),
                       QLatin1String("</nfse>"),      QLatin1String("</Nota>"),
                       QLatin1String("</NFe>"),       QLatin1String("</tbnfd>"),
                       QLatin1String("</nfs>"),       QLatin1String("</nfeRpsNotaFiscal>"),
                       QLatin1String("</notaFiscal>")};
    qsizetype pos = -1, tamanho = 0;
    if (PrimeiraQueOcorre(texto, nfse, pos, tamanho)) {
        const bool cancelamento =
            p == TnfseProvedor::proSimplISS || p == TnfseProvedor::proFISSLEX || p == TnfseProvedor::ProTecnos;
        do {
            QString peca = texto.left(pos + tamanho);
            texto = texto.mid(pos + tamanho).trimmed();
            qsizetype c = -1, tc = 0;
            if (cancelamento &&
                PrimeiraQueOcorre(texto, {QLatin1String("</NfseCancelamento>"), QLatin1String("</CancelamentoNfse>")},
                                  c, tc)) {
                // For these providers the cancellation follows the note, so it joins the same
                // piece and the reader sees both together.
                peca += texto.left(c + tc);
                texto = texto.mid(c + tc).trimmed();
            }
            AddItem().LoadXml(peca);
        } while (PrimeiraQueOcorre(texto, nfse, pos, tamanho));
        return Count() > antes;
    }

    bool ok = false;
    TVersaoNFSe versao = TextToVersaoNFSe(ok, g.VersaoXML);
    if (!ok) versao = ProviderToVersaoNFSe(p);
    // The ABRASF 2 RPS nests an inner Rps element: its end is the second "</Rps>".
    const bool aninhado = versao == TVersaoNFSe::ve200 || p == TnfseProvedor::proAgili;
    auto fimRps = [&]() {
        if (aninhado) {
            // In <Rps><Rps>..</Rps>..</Rps> the first end closes the inner element; searching from
            // one past it finds the outer end. A single "</Rps>" is therefore no match in this
            // layout.
            const qsizetype primeiro = texto.indexOf(QLatin1String("</Rps>"));
            if (primeiro < 0) return false;
            pos = texto.indexOf(QLatin1String("</Rps>"), primeiro + 1);
            tamanho = 6;
            return pos >= 0;
        }
        if (PrimeiraQueOcorre(texto, {QLatin1String("</Rps>"), QLatin1String("</RPS>"), QLatin1String("</rps>")}, pos,
                              tamanho))
            return true;
        // For proGoverna a batch without RPS end tags is taken whole, as one piece.
        return p == TnfseProvedor::proGoverna && PrimeiraQueOcorre(texto, {QLatin1String("</LoteRps>")}, pos, tamanho);
    };
    while (fimRps()) {
        const QString peca = texto.left(pos + tamanho);
        texto = texto.mid(pos + tamanho).trimmed();
        NotaFiscal& n = AddItem();
        n.LoadXml(peca);
        // Replaces the loaded text with one written from the model just read.
        if (generateXml) n.GenerateXml();
    }
    return Count() > antes;
}

// Covers the secrets of the settings and, when a note is given, those of its issuer. With the
// secret "12", ">12<" becomes ">***<" while ">120<" stays.
QString TNotasFiscais::MaskSecrets(const QString& xml, const TNFSe* nfse) const
{
    const TGeralConfNFSe& g = Configuracoes().Geral();
    QStringList segredos{g.SenhaWeb, g.Emitente.WebSenha, g.Emitente.WebFraseSecr, g.Emitente.WebChaveAcesso};
    if (nfse) segredos << nfse->Prestador.Senha << nfse->Prestador.FraseSecreta << nfse->Prestador.ChaveAcesso;
    QString r = xml;
    // Only whole element contents: a short secret never touches the rest of the text.
    for (const QString& s : segredos) {
        if (s.isEmpty()) continue;
        r.replace(u'>' + s + u'<', QStringLiteral(">***<"));
        // In XML a secret such as "a&b" stands as "a&amp;b", so the escaped form is searched for
        // as well.
        const QString escapado = s.toHtmlEscaped();
        if (escapado != s) r.replace(u'>' + escapado + u'<', QStringLiteral(">***<"));
    }
    return r;
}

bool TNotasFiscais::SaveMasked(const QString& fileName, const QString& xml, const TNFSe* nfse) const
{
    if (!FRvdNFSe->Gravar(fileName, MaskSecrets(xml, nfse), QString(), true)) return false;
    // Limits the file to its owner once it is written; the name is mapped just as for writing, so
    // the permissions reach the same file.
    QFile::setPermissions(NomeLocal(fileName), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

} // namespace nfse
