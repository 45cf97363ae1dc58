/*
 * Holds the documents of the component and takes each from model to XML, signature, schema check,
 * file, print and e-mail. A NotaFiscal owns one model with a writer and a reader bound to it, and
 * keeps two texts: the latest XML and the signed one, which is empty while no signature exists.
 * Assinar writes the XML, applies the business rules, signs, copies the signature values into the
 * model and, for an NFC-e, writes again with the QR code built from the digest. TNotasFiscais
 * repeats these steps over its items and splits loaded text into documents. Changes to the model
 * reach the XML when it is generated again.
 */
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"

#include "fiscal/core/ssl/RvdDFeSSL.h"
#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/core/xml/dfeConsts.h"
#include "fiscal/core/xml/dfeLeitor.h"
#include "fiscal/core/xml/dfeSignature.h"
#include "fiscal/nfe/component/RvdDFeDANFeReport.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/model/dfeNFeRegras.h"
#include "fiscal/nfe/reader/dfeNFeR.h"
#include "fiscal/nfe/writer/dfeNFeW.h"
#include "platform/rtl/DateUtils.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

namespace dfe {

namespace {

// Shared by the text and the byte route, so both give a document the same first line.
const QString kDeclaracaoUTF8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// The text with a UTF-8 declaration: kept when it declares UTF-8, otherwise its declaration
// (if any) is replaced.
QString NotaComDeclaracaoUTF8(const QString& xml)
{
    if (XmlDeclaraUTF8(xml)) return xml;
    QString resto = xml;
    if (resto.startsWith(QStringLiteral("<?xml"))) {
        const qsizetype fim = resto.indexOf(QStringLiteral("?>"));
        if (fim >= 0) resto = resto.mid(fim + 2);
    }
    return kDeclaracaoUTF8 + resto;
}

// Used on the document's ID, so that "NFe" followed by the access key gives the key alone, as file
// names need it.
QString NotaSoDigitos(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (c.isDigit() && c.unicode() < 128) r += c;
    return r;
}

QString NotaComBarra(const QString& pasta)
{
    // An empty folder stays empty; a slash added to it would turn a plain file name into a path
    // from the root.
    if (pasta.isEmpty() || pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\'))) return pasta;
    return pasta + QLatin1Char('/');
}

bool NotaTemPasta(const QString& nome) { return nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')); }

// The base64 text of the signing's own element tag in assinatura, read in place: what the reader
// gives for such text (no entity, no blank to trim). Empty when it is anything else.
QString ValorBase64(QStringView assinatura, QLatin1String tag)
{
    char16_t abre[48], fecha[48];
    const qsizetype n = tag.size();
    // The closing tag is the longer one, with three characters besides the name: "X509Certificate"
    // needs 15 + 3 = 18 of the 48 places. A name over 45 characters gives up and leaves the work
    // to the reader.
    if (n + 3 > qsizetype(std::size(abre))) return QString();
    abre[0] = fecha[0] = u'<';
    fecha[1] = u'/';
    for (qsizetype i = 0; i < n; ++i) abre[i + 1] = fecha[i + 2] = char16_t(uchar(tag.data()[i]));
    abre[n + 1] = fecha[n + 2] = u'>';
    const qsizetype de = assinatura.indexOf(QStringView(abre, n + 2));
    if (de < 0) return QString();
    const qsizetype inicio = de + n + 2;
    const qsizetype fim = assinatura.indexOf(QStringView(fecha, n + 3), inicio);
    // Covers a missing closing tag, where fim is -1, and an empty element, where both positions
    // are equal.
    if (fim <= inicio) return QString();
    const QStringView valor = assinatura.mid(inicio, fim - inicio);
    // A blank, a line break or an entity ends the shortcut with an empty result, and Assinar then
    // asks the reader, which can handle such text.
    for (const QChar c : valor) {
        const char16_t u = c.unicode();
        if (!((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'+' ||
              u == u'/' || u == u'='))
            return QString();
    }
    return valor.toString();
}

} // namespace

// ---- NotaFiscal -------------------------------------------------------------------------------

NotaFiscal::NotaFiscal(TNotasFiscais& Collection)
    : FColecao(Collection), FNFeComp(Collection.RvdNFe()), FNFe(std::make_unique<nfe::TNFe>())
{
    // Writer and reader are built on a reference to the model, so FNFe must exist before them and
    // outlive them.
    FNFeW = std::make_unique<nfe::TNFeW>(*FNFe);
    FNFeR = std::make_unique<nfe::TNFeR>(*FNFe);
    const TConfiguracoesNFe& c = FColecao.Configuracoes();
    nfe::TNFe& n = *FNFe;
    // The defaults are taken from the settings at this moment. Changing the model, layout,
    // environment or emission form afterwards does not alter documents already added.
    n.Ide.modelo = c.Geral().ModeloDFCodigo();
    n.infNFe.SetVersao(nfe::NFeVersionToNumber(c.Geral().VersaoDF));
    n.Ide.tpNF = tnSaida;
    n.Ide.indPag = ipVista;
    n.Ide.verProc = QStringLiteral("RvdNFe");
    n.Ide.tpAmb = c.WebServices().Ambiente();
    n.Ide.tpEmis = c.Geral().FormaEmissao();
    // Without a linked report the print type keeps the model's own default.
    if (FNFeComp.DANFE()) n.Ide.tpImp = FNFeComp.DANFE()->TipoDANFE();
    n.Emit.EnderEmit.xPais = QStringLiteral("BRASIL");
    n.Emit.EnderEmit.cPais = 1058;
    n.Emit.EnderEmit.nro = QStringLiteral("SEM NUMERO");
    n.Dest.EnderDest.xPais = QStringLiteral("BRASIL");
    n.Dest.EnderDest.cPais = 1058;
    // Every NFC-e recipient is a final consumer, never a contributor.
    if (n.Ide.modelo == 65) n.Dest.indIEDest = nfe::inNaoContribuinte;
}

NotaFiscal::~NotaFiscal()
{
    // Writer and reader go first because they refer to the model. The explicit order holds even if
    // the members are declared in another order.
    FNFeW.reset();
    FNFeR.reset();
    FNFe.reset();
}

QString NotaFiscal::NumID() const { return NotaSoDigitos(FNFe->infNFe.ID); }
int NotaFiscal::cStat() const { return FNFe->procNFe.cStat; }
QString NotaFiscal::Msg() const { return FNFe->procNFe.xMotivo; }

void NotaFiscal::SetXMLOriginal(const QString& AValue)
{
    // A text without a signature clears the signed copy, so an old signature cannot be sent with
    // new content and XMLAssinado() signs again on its next call. A signed text fills both
    // members.
    FXMLOriginal = NotaComDeclaracaoUTF8(AValue);
    if (XmlHasSignature(FXMLOriginal)) FXMLAssinado = FXMLOriginal;
    else FXMLAssinado.clear();
}

const QString& NotaFiscal::XMLAssinado()
{
    // Signs on first use, so this getter can throw whatever Assinar throws and can also write a
    // file.
    if (FXMLAssinado.isEmpty()) Assinar();
    return FXMLAssinado;
}

QString NotaFiscal::EscreverXML()
{
    // The options are copied before each writing and not once at creation, so a setting changed
    // between two calls counts in the next XML.
    const TConfiguracoesNFe& c = FColecao.Configuracoes();
    TGerador& g = FNFeW->Gerador();
    g.Opcoes.FormatoAlerta = c.Geral().FormatoAlerta();
    g.Opcoes.RetirarAcentos = c.Geral().RetirarAcentos;
    g.Opcoes.RetirarEspacos = c.Geral().RetirarEspacos;
    g.Opcoes.IdentarXML = c.Geral().IdentarXML;
    nfe::TGeradorOpcoes& o = FNFeW->Opcoes();
    o.NormatizarMunicipios = c.Arquivos().NormatizarMunicipios;
    o.PathArquivoMunicipios = c.Arquivos().PathArquivoMunicipios;
    o.CamposFatObrigatorios = c.Geral().CamposFatObrigatorios;
    o.ForcarGerarTagRejeicao938 = c.Geral().ForcarGerarTagRejeicao938;
    o.GerarTXTSimultaneamente = false;
    // The time zone settings go to an instance outside this writer, which is why they are set
    // again right before the text is written.
    TimeZoneConfInstance().Assign(c.WebServices().TimeZoneConf);
    FNFeW->IdCSRT = c.RespTec().IdCSRT;
    FNFeW->CSRT = c.RespTec().CSRT;
    FNFeW->GerarXml();
    return g.ArquivoFormatoXML;
}

QString NotaFiscal::GerarXML()
{
    // A copy taken before writing, because the writer may give the model a new ID and
    // DepoisDeEscrever has to compare the two.
    const QString idAnterior = FNFe->infNFe.ID;
    SetXMLOriginal(EscreverXML());
    DepoisDeEscrever(idAnterior);
    return FXMLOriginal;
}

// Gives the XML as bytes and leaves FXMLOriginal and FXMLAssinado untouched; a caller that wants
// the text kept must store it, as Assinar does when a step fails.
QByteArray NotaFiscal::GerarXMLUTF8()
{
    const QString idAnterior = FNFe->infNFe.ID;
    // The writer's text starts at its root element: the declaration goes before it, as
    // SetXMLOriginal puts it.
    FNFeW->SetTextoUTF16(false);
    // The text mode has to be restored on failure too: a later GerarXML reads the UTF-16 text and
    // would not find it with the mode left off.
    try {
        EscreverXML();
    } catch (...) {
        FNFeW->SetTextoUTF16(true);
        throw;
    }
    FNFeW->SetTextoUTF16(true);
    DepoisDeEscrever(idAnterior);
    // One buffer for the declaration and the writer's bytes: no copy of the document to join them.
    static const QByteArray declaracao = kDeclaracaoUTF8.toUtf8();
    // A reference into the writer's own buffer, valid until the next writing, hence the copy into
    // xml before returning.
    const std::string& corpo = FNFeW->Gerador().ArquivoUTF8;
    QByteArray xml;
    xml.reserve(declaracao.size() + qsizetype(corpo.size()));
    xml.append(declaracao).append(corpo.data(), qsizetype(corpo.size()));
    return xml;
}

void NotaFiscal::DepoisDeEscrever(const QString& idAnterior)
{
    // A file name given earlier contains the old key. When the ID changes, the name is made anew
    // in the same folder: "/notas/OLD-nfe.xml" becomes "/notas/" with the new digits and
    // "-nfe.xml". A name without a folder gets the configured one, and with no name set nothing
    // happens.
    if (!NomeArq.isEmpty() && FNFe->infNFe.ID != idAnterior)
        NomeArq = CalcularNomeArquivoCompleto(QString(), NotaTemPasta(NomeArq) ? QFileInfo(NomeArq).path() : QString());
    FAlertas = FNFeW->Gerador().ListaDeAlertas.join(QStringLiteral("\r\n"));
}

void NotaFiscal::Assinar()
{
    // The order matters: generate, check the rules, sign, read the signature into the model, add
    // the QR code for model 65, then save. Each call generates the XML afresh from the model, so a
    // signature already present is replaced.
    TDFeSSL& ssl = FNFeComp.SSL();
    if (!ssl.AntesDeAssinar) ssl.ValidarCNPJCertificado(FNFe->Emit.CNPJCPF);

    // The NF-e layouts up to 4.00 fix RSA-SHA1 in their schema: a SHA-256 signature is refused.
    if (ssl.SSLDgst != dgstSHA1 && FNFe->infNFe.Versao() <= 4.00 + 1e-9)
        FNFeComp.GerarException(QStringLiteral("A assinatura ") +
                                (ssl.SSLDgst == dgstSHA256   ? QStringLiteral("SHA-256")
                                 : ssl.SSLDgst == dgstSHA512 ? QStringLiteral("SHA-512")
                                                             : SSLDgstName(ssl.SSLDgst).mid(4)) +
                                QStringLiteral(" não é aceita pelo leiaute ") +
                                QString::number(FNFe->infNFe.Versao(), 'f', 2) +
                                QStringLiteral(" da NF-e/NFC-e, que exige RSA-SHA1: configure o resumo SHA-1."));

    // The writer's UTF-8 bytes go to the signer as they are: the text of the unsigned document is
    // made only where it is kept (a refusal, a failed signing), as the signed one is decoded once.
    // A hook that may rewrite the text before signing gets it as text.
    const bool porBytes = !ssl.AntesDeAssinar;
    QByteArray original;
    if (porBytes) original = GerarXMLUTF8();
    else GerarXML();
    // What the authority would reject is refused here, before it is signed or stored.
    QStringList recusas = FNFeW->Recusas();
    // Refusals of the writer and violated rules are collected in one list, so the user gets them
    // together and not one per attempt.
    for (const nfe::TRegraViolada& v : nfe::ValidarRegrasNFe(*FNFe)) recusas << v.Texto();
    if (!recusas.isEmpty()) {
        // The byte route has not stored any text yet. It is kept here so that the refused document
        // can still be looked at or saved; on the other route GerarXML has already stored it.
        if (porBytes) SetXMLOriginal(QString::fromUtf8(original));
        FNFeComp.GerarException(QStringLiteral("NF-e recusada antes da assinatura: ") +
                                recusas.join(QStringLiteral("; ")));
    }
    QString assinado;
    if (porBytes) {
        try {
            assinado = QString::fromUtf8(ssl.AssinarUTF8(original, QStringLiteral("NFe"), QStringLiteral("infNFe")));
        } catch (...) {
            // As with a refusal, the unsigned text is kept before the error goes on, and
            // SetXMLOriginal leaves the signed copy empty.
            SetXMLOriginal(QString::fromUtf8(original));
            throw;
        }
    } else assinado = ssl.Assinar(FXMLOriginal, QStringLiteral("NFe"), QStringLiteral("infNFe"));
    // Both members hold the signed text from here on, so GravarXML and GravarStream write the
    // signature too.
    FXMLOriginal = assinado;
    FXMLAssinado = assinado;

    // The values are read from the signature element the signing appended after infNFe, not from
    // the whole document: a note's own text could hold "Reference URI=" too.
    TLeitor leitor;
    leitor.Arquivo = assinado;
    const qsizetype fimInf = assinado.lastIndexOf(QStringLiteral("</infNFe>"));
    // When no closing infNFe or no signature after it is found, the position is -1 and the whole
    // text is searched instead.
    const qsizetype inicioAss = fimInf < 0 ? -1 : assinado.indexOf(QStringLiteral("<Signature"), fimInf);
    leitor.Grupo = inicioAss < 0 ? assinado : assinado.mid(inicioAss);
    TSignature& s = FNFe->signature;
    s.URI = leitor.rAtributo(QStringLiteral("Reference URI="));
    // The signing writes its element from a fixed template, its values in base64: read in place
    // when they are, by the reader otherwise.
    auto valor = [&](QLatin1String tag) {
        const QString v = ValorBase64(leitor.Grupo, tag);
        return v.isEmpty() ? leitor.rCampo(tcStr, QString(tag)).toString() : v;
    };
    s.DigestValue = valor(QLatin1String("DigestValue"));
    s.SignatureValue = valor(QLatin1String("SignatureValue"));
    s.X509Certificate = valor(QLatin1String("X509Certificate"));

    // The QR code needs the digest value, which exists just after signing; that is why an NFC-e is
    // written twice. The supplement stands outside infNFe, so adding it does not change the
    // digest.
    if (FNFe->Ide.modelo == 65) {
        nfe::TNFe& n = *FNFe;
        // A foreign document number takes precedence over the CNPJ or CPF. With neither, the text
        // is empty and GetURLQRCode leaves the recipient out.
        const QString dest =
            n.Dest.idEstrangeiro.trimmed().isEmpty() ? n.Dest.CNPJCPF.trimmed() : n.Dest.idEstrangeiro.trimmed();
        n.infNFeSupl.qrCode =
            FNFeComp.GetURLQRCode(n.Ide.cUF, n.Ide.tpAmb, NumID(), dest, n.Ide.dEmi, n.Total.ICMSTot.vNF.ToDouble(),
                                  n.Total.ICMSTot.vICMS.ToDouble(), s.DigestValue, n.infNFe.Versao());
        // The consultation address is filled in from layout 4.00 on; in earlier ones the field is
        // left as it was.
        if (n.infNFe.Versao() >= 4.0)
            n.infNFeSupl.urlChave = FNFeComp.GetURLConsultaNFCe(n.Ide.cUF, n.Ide.tpAmb, n.infNFe.Versao());
        // Written again with the QR code. Its line breaks go the way signing took them, so that
        // with indentation on the signed part still matches its digest, and the signature element
        // is the one the signing produced: the writer's copy would be indented differently from
        // the SignedInfo that was signed.
        GerarXML();
        QString novo = FXMLOriginal;
        novo.remove(QLatin1Char('\r'));
        novo.remove(QLatin1Char('\n'));
        static const QString abreAss = QStringLiteral("<Signature");
        const qsizetype pNovo = novo.indexOf(abreAss);
        const qsizetype pAssinado = assinado.indexOf(abreAss);
        // Joins the new text up to its signature with the first signed text from its signature to
        // the end. The local assinado is needed for this, as GerarXML has replaced the members by
        // now.
        if (pNovo >= 0 && pAssinado >= 0) novo = novo.left(pNovo) + assinado.mid(pAssinado);
        // The joined text contains a signature, so this also sets FXMLAssinado again.
        SetXMLOriginal(novo);
    }

    const TConfiguracoesNFe& c = FColecao.Configuracoes();
    // With SalvarApenasNFeProcessadas on, nothing is written at this point. The name worked out
    // here is used for the file but not kept in NomeArq.
    if (c.Arquivos().Salvar && !c.Arquivos().SalvarApenasNFeProcessadas) {
        const QString nome = NomeArq.isEmpty() ? CalcularNomeArquivoCompleto() : NomeArq;
        FNFeComp.Gravar(nome, FXMLAssinado, QString(), true, EhCopia(nome));
    }
}

void NotaFiscal::Validar()
{
    // The signed text has preference; an unsigned document can be checked too, but it is not
    // generated here if there is no text yet.
    const QString& xml = FXMLAssinado.isEmpty() ? FXMLOriginal : FXMLAssinado;
    const nfe::TNFe& n = *FNFe;
    bool ok = true;
    const TdfeVersaoDF layout = nfe::NumberToNFeVersion(ok, n.infNFe.Versao());
    const TdfeModeloDF modelo = n.Ide.modelo == 65 ? moNFCe : moNFe;
    // The layout, model and state decide between two schemas. An NFC-e in 3.10 with state code 13
    // is checked against the reception schema, while the same note with code 35 uses the
    // authorisation one.
    const bool autorizacao = TRvdNFeBase::EhAutorizacao(layout, modelo, n.Ide.cUF);
    const QString schema =
        FNFeComp.GerarNomeArqSchema(autorizacao ? nfe::LayNfeAutorizacao : nfe::LayNfeRecepcao, n.infNFe.Versao());

    // The NFe element alone; the text is rebuilt only when the XML is not already a bare NFe.
    static const QString abre = QStringLiteral("<NFe xmlns");
    static const QString fecha = QStringLiteral("</NFe>");
    QString declaracao;
    qsizetype inicioCorpo = 0;
    // The declaration is set apart so that it can be put back in front of an NFe element cut out
    // of a larger text.
    if (xml.startsWith(QStringLiteral("<?"))) {
        const qsizetype fim = xml.indexOf(QStringLiteral("?>"));
        if (fim >= 0) {
            declaracao = xml.left(fim + 2);
            inicioCorpo = fim + 2;
        }
    }
    const qsizetype ini = xml.indexOf(abre);
    const qsizetype fim = ini < 0 ? -1 : xml.indexOf(fecha, ini);
    QString texto;
    // A bare document has just blanks between the declaration and the NFe element and after its
    // end. One wrapped in nfeProc, with its protocol behind it, is not bare: the wrapper and the
    // protocol are dropped for the check.
    const bool nua = ini >= 0 && fim >= 0 && xml.mid(inicioCorpo, ini - inicioCorpo).trimmed().isEmpty() &&
                     xml.mid(fim + fecha.size()).trimmed().isEmpty();
    // Points to the stored text in the usual case, so that a large document is not copied just to
    // be checked.
    const QString* validar = &xml;
    if (!nua) {
        // Without an NFe element a stub is handed on, so the failure is reported by the validator
        // in the same way as other errors.
        if (ini >= 0 && fim >= 0) texto = declaracao + xml.mid(ini, fim + fecha.size() - ini);
        else texto = declaracao + abre + fecha;
        validar = &texto;
    }
    QString erro;
    if (!FNFeComp.SSL().Validar(*validar, schema, erro)) {
        // Two texts are kept: the short one with the note's number and the writer's alerts, the
        // complete one with the schema errors added. ExibirErroSchema picks which of them the
        // exception carries, and both stay available in the members.
        FErroValidacao = QStringLiteral("Falha na validação dos dados da nota: ") + QString::number(n.Ide.nNF) +
                         QStringLiteral("\r\n") + FAlertas;
        FErroValidacaoCompleto = FErroValidacao + QStringLiteral("\r\n") + erro;
        throw ERvdNFeException(FColecao.Configuracoes().Geral().ExibirErroSchema ? FErroValidacaoCompleto
                                                                                 : FErroValidacao);
    }
    // A successful check removes the messages of an earlier failure.
    FErroValidacao.clear();
    FErroValidacaoCompleto.clear();
}

bool NotaFiscal::LerXML(const QString& AXML)
{
    // The text is stored as received, before the namespace is taken out below. A signed document
    // must keep its exact content, or its digest would no longer match.
    SetXMLOriginal(AXML);
    QString entrada = AXML;
    // The reader works on a copy without the NF-e namespace, declared with either kind of quotes.
    // Other namespaces, such as that of the signature, stay in.
    entrada.remove(QStringLiteral(" xmlns=\"") + NAME_SPACE_NFE + QLatin1Char('"'));
    entrada.remove(QStringLiteral(" xmlns='") + NAME_SPACE_NFE + QLatin1Char('\''));
    FNFeR->Leitor().Arquivo = entrada;
    FNFeR->LerXml();
    return true;
}

QString NotaFiscal::CalcularNomeArquivoCompleto(QString NomeArquivo, QString PathArquivo)
{
    if (NomeArquivo.isEmpty()) {
        // NumID keeps digits only, so an ID of just "NFe" counts as empty and is refused instead
        // of giving a file called "-nfe.xml".
        const QString id = NumID();
        if (id.isEmpty()) throw ERvdNFeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
        NomeArquivo = id + QStringLiteral("-nfe.xml");
    }
    // A name that already holds a folder wins, and PathArquivo is then ignored.
    if (NotaTemPasta(NomeArquivo)) return NomeArquivo;
    if (PathArquivo.isEmpty()) {
        TArquivosConfNFe& a = FColecao.Configuracoes().Arquivos();
        // With EmissaoPathNFe the folder follows the issue date, otherwise the present moment. A
        // note issued on 31 January and saved on 1 February can thus land in different folders
        // depending on the setting.
        const rtl::TDateTime data = a.EmissaoPathNFe ? FNFe->Ide.dEmi : rtl::Now();
        PathArquivo = a.GetPathNFe(data, FNFe->Emit.CNPJCPF, FNFe->Emit.IE, FNFe->Ide.modelo);
    }
    return NotaComBarra(PathArquivo) + NomeArquivo;
}

bool NotaFiscal::GravarXML(const QString& NomeArquivo, const QString& PathArquivo, bool Copia)
{
    // Existing text is written as it stands. After a change to the model, GerarXML or Assinar has
    // to be called first, or the file shows the old content.
    if (FXMLOriginal.isEmpty()) GerarXML();
    // The name is remembered, so later saves by Assinar go to the same file and a changed ID
    // renames it.
    NomeArq = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
    if (Copia) FArqCopia = NomeArq;
    return FNFeComp.Gravar(NomeArq, FXMLOriginal, QString(), true, EhCopia(NomeArq));
}

bool NotaFiscal::GravarStream(QIODevice& AStream)
{
    if (FXMLOriginal.isEmpty()) GerarXML();
    if (!AStream.isOpen()) AStream.open(QIODevice::ReadWrite);
    AStream.seek(0);
    // A file is emptied first, or the end of a longer old text would remain behind the new one.
    // For other devices pass an empty one, as EnviarEmail does.
    if (auto* f = qobject_cast<QFile*>(&AStream)) f->resize(0);
    AStream.write(FXMLOriginal.toUtf8());
    return true;
}

void NotaFiscal::Imprimir()
{
    if (!FNFeComp.DANFE())
        throw ERvdNFeException(QStringLiteral("Componente DA") + FNFeComp.GetNomeModeloDFe() +
                               QStringLiteral(" não associado."));
    FNFeComp.DANFE()->ImprimirDANFE(FNFe.get());
}

void NotaFiscal::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem, bool EnviaPDF,
                             const QStringList* sCC, const QStringList* Anexos, const QStringList* sReplyTo)
{
    if (!FNFeComp.MAIL()) throw ERvdNFeException(QStringLiteral("Componente RERuZuze não associado"));
    // The caller's list is constant and may be null, so the PDF is added to a copy of it.
    QStringList anexos;
    if (Anexos) anexos = *Anexos;
    QBuffer xml;
    xml.open(QIODevice::ReadWrite);
    GravarStream(xml);
    // GravarStream leaves the position at the end of the text; without going back to the start, a
    // reader would find nothing to attach.
    xml.seek(0);
    // Asking for the PDF with no linked report is not an error: the message goes out with the XML
    // alone.
    if (EnviaPDF && FNFeComp.DANFE()) {
        TRvdDFeDANFeReport& danfe = *FNFeComp.DANFE();
        // The PDF must be made before its path goes on the list. Its name is rebuilt here from the
        // key and "-nfe.pdf", so it has to agree with the name the report gives the file.
        danfe.ImprimirDANFEPDF(FNFe.get());
        QString pasta = danfe.PathPDF();
        if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
            pasta += QLatin1Char('/');
        anexos << pasta + NumID() + QStringLiteral("-nfe.pdf");
    }
    FNFeComp.EnviarEmail(sPara, sAssunto, sMensagem, sCC, &anexos, &xml, NumID() + QStringLiteral("-nfe.xml"),
                         sReplyTo);
}

// ---- TNotasFiscais ----------------------------------------------------------------------------

TNotasFiscais::TNotasFiscais(rvd::TRvdComponent* AOwner) : FRvdNFe(dynamic_cast<TRvdNFeBase*>(AOwner))
{
    // The cast gives null for a missing owner as well as for one of another type, so both are
    // refused here and the rest of the class uses FRvdNFe without a test.
    if (!FRvdNFe) throw ERvdNFeException(QStringLiteral("AOwner deve ser do tipo TRvdNFe"));
}

TNotasFiscais::~TNotasFiscais() = default;

NotaFiscal& TNotasFiscais::Add()
{
    // Items are held by pointer, so the reference returned stays valid while more documents are
    // added.
    FItens.push_back(std::make_unique<NotaFiscal>(*this));
    return *FItens.back();
}

void TNotasFiscais::GerarNFe()
{
    for (auto& i : FItens) i->GerarXML();
}

void TNotasFiscais::Assinar()
{
    // The first document that fails ends the loop with its exception; those before it stay signed,
    // those after it untouched.
    for (auto& i : FItens) i->Assinar();
}

void TNotasFiscais::Validar()
{
    for (auto& i : FItens) i->Validar();
}

void TNotasFiscais::ImprimirPDF()
{
    if (!FRvdNFe->DANFE()) throw ERvdNFeException(QStringLiteral("Componente DANFE não associado."));
    FRvdNFe->DANFE()->ImprimirDANFEPDF();
}

bool TNotasFiscais::LoadFromFile(const QString& CaminhoArquivo, bool AGerarNFe)
{
    QFile f(CaminhoArquivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // Documents already in the collection keep their names: just those from this index on receive
    // the path. A file with three documents gives the same name to all three.
    const int antes = Count();
    // False stands for a file that cannot be opened or holds no document; errors while reading a
    // document come out as exceptions.
    const bool ok = LoadFromString(QString::fromUtf8(f.readAll()), AGerarNFe);
    if (ok)
        for (int i = antes; i < Count(); ++i) Items(i).NomeArq = CaminhoArquivo;
    return ok;
}

bool TNotasFiscais::LoadFromString(const QString& AXMLString, bool AGerarNFe)
{
    // One pass over the text: each tag's next place is searched again only once the reading has
    // gone past it, so a file of many documents loads in time proportional to its size.
    struct Next {
        const QString& text;
        QLatin1String tag;
        qsizetype at = -2; // -2: not searched yet; -1: none from here on
        qsizetype From(qsizetype pos)
        {
            // Once a tag is not found, it cannot appear further on, so -1 is final. The starting
            // value -2 is below any position and forces the first search.
            if (at == -1) return -1;
            if (at < pos) at = text.indexOf(tag, pos);
            return at;
        }
    };
    const QString& texto = AXMLString;
    Next fimNFe{texto, QLatin1String("</NFe>")};
    Next proc{texto, QLatin1String("<nfeProc")};
    Next fimProc{texto, QLatin1String("</nfeProc>")};
    Next procAntigo{texto, QLatin1String("<procNFe")};
    Next fimProcAntigo{texto, QLatin1String("</procNFe>")};
    const int antes = Count();
    qsizetype pos = 0;
    // The closing NFe tag drives the loop, so text after the last document is ignored and a text
    // without the tag adds nothing.
    while (fimNFe.From(pos) >= 0) {
        // The document ends at the closing tag of the element that starts it.
        const qsizetype pNFe = fimNFe.From(pos);
        const qsizetype pProc = proc.From(pos);
        const qsizetype pProcAntigo = procAntigo.From(pos);
        Next* fechamento = &fimNFe;
        // A wrapper counts when it opens before the next closing NFe tag and is also closed. With
        // "<nfeProc" at 0, "</NFe>" at 5000 and "</nfeProc>" at 5800, the document ends at 5810,
        // protocol included. A bare NFe that stands before a wrapped one ends at its own tag.
        if (pProc >= 0 && pProc < pNFe && fimProc.From(pos) >= 0) fechamento = &fimProc;
        else if (pProcAntigo >= 0 && pProcAntigo < pNFe && fimProcAntigo.From(pos) >= 0) fechamento = &fimProcAntigo;
        const qsizetype fim = fechamento->From(pos) + fechamento->tag.size();
        // Starts at pos and not at the element, so a declaration in front stays with its document.
        const QString documento = texto.mid(pos, fim - pos);
        // Skips the blanks between documents, so that the next text begins with its declaration or
        // root element; SetXMLOriginal looks for a declaration at the very start.
        pos = fim;
        while (pos < texto.size() && texto.at(pos).isSpace()) ++pos;
        NotaFiscal& n = Add();
        n.LerXML(documento);
        // Writes the XML anew from the model that was just read, replacing the loaded text. Pass
        // false to keep a document as it was received.
        if (AGerarNFe) n.GerarXML();
    }
    return Count() > antes;
}

} // namespace dfe
