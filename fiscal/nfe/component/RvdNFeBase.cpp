/*
 * Holds the shared behaviour of the NF-e and NFC-e component: status codes, schema file names,
 * service lookup, the NFC-e QR code address and the data key of a contingency DANFE. Lookups start
 * from the settings returned by Configuracoes(), pick the model name, state and layout version,
 * and hand them to the base class or to LerURLDeParams. The schema helpers turn a layout into a
 * service name and then into a schema name, so an unknown layout ends as an empty text and not as
 * an exception. FStatus is the state that changes while a service runs, and it is written through
 * SetStatus, which notifies the listener.
 */
#include "fiscal/nfe/component/RvdNFeBase.h"

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/core/xml/dfeGerador.h"
#include "fiscal/nfe/messages/dfeEventoNFe.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "platform/rtl/DateUtils.h"

#include <QCryptographicHash>

#include <cmath>

namespace dfe {

namespace {

// QChar::isDigit also accepts digits of other scripts, so the test below 128 keeps just 0 to 9. An
// ID such as "NFe3512" gives "3512".
QString NFeSoDigitos(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (c.isDigit() && c.unicode() < 128) r += c;
    return r;
}

// Encodes the UTF-8 bytes of the text, not a number: "A1" becomes "4131".
QString NFeHexa(const QString& s) { return QString::fromLatin1(s.toUtf8().toHex().toUpper()); }

QString NFeVersaoTexto(double v) { return QString::number(v, 'f', 2); }

} // namespace

TRvdNFeBase::TRvdNFeBase(rvd::TRvdComponent* AOwner) : TRvdDFe(AOwner, false)
{
    // A virtual call made while the base constructor runs cannot reach the overrides of this
    // class, such as CreateConfiguration. Init is therefore called from this body, when they are
    // in effect.
    Init();
    FEventoNFe = std::make_unique<nfe::TEventoNFe>();
}

TRvdNFeBase::~TRvdNFeBase() = default;

// Configuracoes() casts to TConfiguracoesNFe without a check, so the object made here must stay of
// that type or derive from it.
std::unique_ptr<TConfiguracoes> TRvdNFeBase::CreateConfiguration() { return std::make_unique<TConfiguracoesNFe>(this); }

// The new value is stored before the callback, so a handler that reads Status() sees the new
// state. Setting the same status twice notifies once.
void TRvdNFeBase::SetStatus(TStatusRvdNFe stNewStatus)
{
    if (stNewStatus == FStatus) return;
    FStatus = stNewStatus;
    if (OnStatusChange) OnStatusChange();
}

QString TRvdNFeBase::GetNomeModeloDFe()
{
    return Configuracoes().Geral().ModeloDF() == moNFCe ? QStringLiteral("NFCe") : QStringLiteral("NFe");
}

QString TRvdNFeBase::GetNameSpaceURI() { return QStringLiteral("http://www.portalfiscal.inf.br/nfe"); }

// An empty result means that the service name has no layout; GerarNomeArqSchema relies on it to
// stop early.
QString TRvdNFeBase::SchemaNameForEvent(const QString& NomeServico)
{
    bool ok = false;
    const nfe::TLayOut layout = nfe::ServiceNameToLayout(ok, NomeServico);
    if (!ok) return QString();
    return nfe::SchemaToText(nfe::LayoutToSchema(layout));
}

void TRvdNFeBase::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem,
                              const QStringList* sCC, const QStringList* Anexos, QIODevice* StreamNFe,
                              const QString& NomeArq, const QStringList* sReplyTo)
{
    // The status returns to stIdle on success and on failure, whatever it was before the call.
    // Without the catch, a failed send would leave the component showing that it is still mailing.
    SetStatus(stNFeEmail);
    try {
        TRvdDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, Anexos, StreamNFe, NomeArq, sReplyTo);
    } catch (...) {
        SetStatus(stIdle);
        throw;
    }
    SetStatus(stIdle);
}

void TRvdNFeBase::GerarException(const QString& Msg, const std::exception* causa)
{
    // The text of the cause follows the message after a line break, and the same joined text goes
    // to the log and into the exception. When the log handler sets tratado, this method returns
    // normally and the code after the call goes on.
    QString texto = Msg;
    if (causa) texto += QStringLiteral("\r\n") + MensagemDe(*causa);
    bool tratado = false;
    FazerLog(QStringLiteral("ERRO: ") + texto, tratado);
    if (!tratado) throw ERvdNFeException(texto);
}

bool TRvdNFeBase::CstatConfirmada(int AValue)
{
    // A code outside this list gives false, including 0.
    switch (AValue) {
    case 100:
    case 110:
    case 150:
    case 301:
    case 302:
    case 303: return true;
    default: return false;
    }
}

// Delegates so that the processed and confirmed sets stay the same; a code added to one is added
// to both.
bool TRvdNFeBase::CstatProcessado(int AValue) { return CstatConfirmada(AValue); }

bool TRvdNFeBase::CstatCancelada(int AValue)
{
    switch (AValue) {
    case 101:
    case 135:
    case 151:
    case 155: return true;
    default: return false;
    }
}

bool TRvdNFeBase::EhAutorizacao(TdfeVersaoDF AVersao, TdfeModeloDF AModelo, int AUFCodigo)
{
    // An NFC-e in layout 3.10 is the one case where the state decides: code 13 gives false, other
    // codes true. An NF-e in 3.10 gives true for code 13 as well, and layouts other than 3.10 and
    // 4.00 give false. NotaFiscal::Validar picks the schema by this answer.
    if (AModelo == moNFCe && AVersao == ve310) return AUFCodigo != 13;
    return AVersao == ve310 || AVersao == ve400;
}

QString TRvdNFeBase::GerarNomeArqSchema(nfe::TLayOut ALayOut, double VersaoServico)
{
    // The layout goes to its service name and back through SchemaNameForEvent, so both ways of
    // asking share one mapping. With no schema name the file search is skipped and the path is
    // empty.
    const QString nome = SchemaNameForEvent(nfe::LayoutToServiceName(ALayOut));
    if (nome.isEmpty()) return QString();
    QString path;
    double versao = VersaoServico;
    FindSchemaFile(nome, versao, path);
    return path;
}

QString TRvdNFeBase::GerarNomeArqSchemaEvento(nfe::TSchemaNFe ASchemaEventoNFe, double VersaoServico)
{
    // Version 0 has no file name, so the result is empty. Otherwise the path is only put together,
    // without looking for the file: folder "C:\Schemas" and version 1 give "C:\Schemas\", the
    // schema's name and "_v1.00.xsd".
    if (VersaoServico == 0) return QString();
    QString pasta = Configuracoes().Arquivos().PathSchemas();
    if (!pasta.endsWith(QLatin1Char('\\')) && !pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('\\');
    QString nome = nfe::EventSchemaToText(ASchemaEventoNFe);
    // The EPEC schema differs by model, so "NFe" or "NFCe" becomes part of its name.
    if (ASchemaEventoNFe == nfe::schEnvEPEC) nome += GetNomeModeloDFe();
    return pasta + nome + QStringLiteral("_v") + NFeVersaoTexto(VersaoServico) + QStringLiteral(".xsd");
}

QString TRvdNFeBase::LerVersaoDeParams(nfe::TLayOut LayOutServico)
{
    // The configured layout version goes in as a number, and the version found comes back as text
    // with two decimals, such as "4.00".
    const TConfiguracoesNFe& c = Configuracoes();
    const double v = TRvdDFe::LerVersaoDeParams(GetNomeModeloDFe(), c.WebServices().UF(), c.WebServices().Ambiente(),
                                                nfe::LayoutToServiceName(LayOutServico),
                                                nfe::NFeVersionToNumber(c.Geral().VersaoDF));
    return NFeVersaoTexto(v);
}

void TRvdNFeBase::LerServicoDeParams(nfe::TLayOut LayOutServico, double& Versao, QString& URL, QString& Servico,
                                     QString& SoapAction)
{
    const TConfiguracoesNFe& c = Configuracoes();
    QString uf;
    // In the two SVC contingency modes the services belong to a virtual authority and not to the
    // company's state, so its name takes the place of the state in the lookup.
    switch (c.Geral().FormaEmissao()) {
    case teSVCAN: uf = QStringLiteral("SVC-AN"); break;
    case teSVCRS: uf = QStringLiteral("SVC-RS"); break;
    default: uf = c.WebServices().UF(); break;
    }
    // Versao is both input and output of the lookup. The caller's value is replaced by the
    // configured version, and the three texts are emptied so that results of an earlier lookup
    // cannot be mistaken for new ones.
    Versao = nfe::NFeVersionToNumber(c.Geral().VersaoDF);
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    TRvdDFe::LerServicoDeParams(GetNomeModeloDFe(), uf, c.WebServices().Ambiente(),
                                nfe::LayoutToServiceName(LayOutServico), Versao, URL, Servico, SoapAction);
}

TdfeVersaoQrCode TRvdNFeBase::AjustarVersaoQRCode(TdfeVersaoQrCode AVersaoQRCode, TdfeVersaoDF AVersaoXML)
{
    // 4.00: version 2 unless a setting asks for version 1 (still in the layout's pattern).
    if (AVersaoXML == ve400) return AVersaoQRCode == veqr000 ? veqr200 : AVersaoQRCode;
    // Layouts other than 4.00 ignore the setting: 3.10 with veqr200 configured still gives
    // veqr000.
    return veqr000;
}

namespace {
TdfeVersaoDF NFeLayoutDe(double versao)
{
    bool ok = true;
    return nfe::NumberToNFeVersion(ok, versao);
}
int NFeQrNumero(TdfeVersaoQrCode q) { return q == veqr200 ? 2 : q == veqr100 ? 1 : 0; }
} // namespace

QString TRvdNFeBase::GetURLConsultaNFCe(int CUF, TdfeTipoAmbiente TipoAmbiente, double Versao)
{
    // The QR version is part of the lookup key, so it must be adjusted to the layout here exactly
    // as GetURLQRCode does; otherwise the two addresses could come from different entries.
    const TdfeVersaoQrCode q = AjustarVersaoQRCode(Configuracoes().Geral().VersaoQRCode, NFeLayoutDe(Versao));
    return LerURLDeParams(QStringLiteral("NFCe"), UFCodeToSigla(CUF), TipoAmbiente, QStringLiteral("URL-ConsultaNFCe"),
                          NFeQrNumero(q));
}

QString TRvdNFeBase::GetURLQRCode(int CUF, TdfeTipoAmbiente TipoAmbiente, const QString& AChaveNFe,
                                  const QString& Destinatario, rtl::TDateTime DataHoraEmissao, double ValorTotalNF,
                                  double ValorTotalICMS, const QString& DigestValue, double Versao)
{
    const TGeralConfNFe& g = Configuracoes().Geral();
    const TdfeVersaoQrCode q = AjustarVersaoQRCode(g.VersaoQRCode, NFeLayoutDe(Versao));
    const QString uf = UFCodeToSigla(CUF);
    // Decided: an NFC-e code without the taxpayer's security code is refused by every authority.
    if (g.CSC().isEmpty()) GerarException(QStringLiteral("CSC não informado para o QR-Code da NFC-e"));
    const QString base =
        LerURLDeParams(QStringLiteral("NFCe"), uf, TipoAmbiente, QStringLiteral("URL-QRCode"), NFeQrNumero(q));

    // Reduces an ID with its "NFe" prefix to the digits of the access key, which the index test
    // further down depends on.
    const QString chave = NFeSoDigitos(AChaveNFe);
    const QString dest = Destinatario.trimmed();
    QString dhEmi = NFeHexa(DateTimeToXmlText(DataHoraEmissao) + UFTimeZoneOffset(uf, DataHoraEmissao));
    QString digVal = NFeHexa(DigestValue);
    // For these three state codes the hex texts are in lower case. The change comes before params
    // is built, so the hash covers the same letters that the address shows.
    if (CUF == 35 || CUF == 41 || CUF == 50) {
        dhEmi = dhEmi.toLower();
        digVal = digVal.toLower();
    }
    const QString token = g.CSC();
    bool ok = false;
    int idNum = g.IdCSC().toInt(&ok);
    if (!ok) idNum = 0;
    // Version 2 drops the leading zeros that SetIdCSC stored: "000001" stays so below version 2
    // and becomes "1" from it on. A text that is not a number counts as 0.
    const QString id = q < veqr200 ? QStringLiteral("%1").arg(idNum, 6, 10, QLatin1Char('0')) : QString::number(idNum);
    const QString vNF = FormatDecimalHalfUp(ValorTotalNF, 2);
    const QString vICMS = FormatDecimalHalfUp(ValorTotalICMS, 2);
    const QString amb = TipoAmbiente == taProducao ? QStringLiteral("1") : QStringLiteral("2");

    QString params;
    if (q < veqr200) {
        params = QStringLiteral("chNFe=") + chave + QStringLiteral("&nVersao=100&tpAmb=") + amb;
        if (!dest.isEmpty()) params += QStringLiteral("&cDest=") + dest;
        params += QStringLiteral("&dhEmi=") + dhEmi + QStringLiteral("&vNF=") + vNF + QStringLiteral("&vICMS=") +
                  vICMS + QStringLiteral("&digVal=") + digVal + QStringLiteral("&cIdToken=");
    } else {
        params = chave + QStringLiteral("|2|") + amb + QLatin1Char('|');
        // In the access key 34 digits come before the emission type, hence index 34. With a 9
        // there, the day of issue, the total and the digest join the parameters; otherwise the
        // code holds just key, version, environment and token id. The size test guards the index
        // on a short key.
        if (chave.size() >= 35 && chave.at(34) == QLatin1Char('9'))
            params += QStringLiteral("%1").arg(rtl::DayOf(DataHoraEmissao), 2, 10, QLatin1Char('0')) +
                      QLatin1Char('|') + vNF + QLatin1Char('|') + digVal + QLatin1Char('|');
    }
    // The security code takes part in the hash but is not written into the address. The order
    // params, id, token is fixed, and the id stands in both the hashed text and the address.
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash((params + id + token).toUtf8(), QCryptographicHash::Sha1).toHex().toUpper());
    if (q < veqr200)
        return base + (base.contains(QLatin1Char('?')) ? QStringLiteral("&") : QStringLiteral("?")) + params + id +
               QStringLiteral("&cHashQRCode=") + hash;
    // A version 2 address may already come with "?p=" in it, in which case the marker is not added
    // twice.
    return base + (base.contains(QStringLiteral("?p=")) ? QString() : QStringLiteral("?p=")) + params + id +
           QLatin1Char('|') + hash;
}

QString TRvdNFeBase::GerarChaveContingencia(const nfe::TNFe& FNFe)
{
    // A recipient abroad has no state code and no Brazilian tax number: "99" stands for the state
    // and 14 zeros for the number.
    const bool ex = FNFe.Dest.EnderDest.UF == QStringLiteral("EX");
    QString k;
    if (ex) k = QStringLiteral("99");
    else {
        // The state is the first two digits of the municipality code, so 3550308 gives "35". An
        // outgoing note takes the recipient's municipality, an incoming one the issuer's.
        const int cMun = FNFe.Ide.tpNF == tnSaida ? FNFe.Dest.EnderDest.cMun : FNFe.Emit.EnderEmit.cMun;
        k = QString::number(cMun).left(2);
    }
    switch (FNFe.Ide.tpEmis) {
    case teContingencia:
    case teFSDA:
    case teSVCAN:
    case teSVCRS: k += EmissionTypeToCode(FNFe.Ide.tpEmis); break;
    default: k += QLatin1Char('0'); break;
    }
    if (ex) k += QString(14, QLatin1Char('0'));
    else k += FNFe.Dest.CNPJCPF.trimmed().left(14).rightJustified(14, QLatin1Char('0'));
    // The total is written in cents without a separator, rounded because a double may hold a hair
    // less than the value: 1234.56 becomes "00000000123456".
    const qint64 cents = std::llround(FNFe.Total.ICMSTot.vNF.ToDouble() * 100.0);
    k += QString::number(cents).rightJustified(14, QLatin1Char('0'));
    k += FNFe.Total.ICMSTot.vICMS.Raw() != 0 ? QLatin1Char('1') : QLatin1Char('2');
    k += FNFe.Total.ICMSTot.vST.Raw() != 0 ? QLatin1Char('1') : QLatin1Char('2');
    k += QStringLiteral("%1").arg(rtl::DayOf(FNFe.Ide.dEmi), 2, 10, QLatin1Char('0'));
    // The parts add up to 2 + 1 + 14 + 14 + 1 + 1 + 2 = 35 digits. A key of another length or with
    // a non-digit skips the calculation and ends in "0".
    if (k.size() != 35 || NFeSoDigitos(k) != k) return k + QLatin1Char('0');
    // Modulo 11 check digit: weights run 2 to 9 from the right and start over. A sum of 97 leaves
    // 9 and gives 11 - 9 = 2; remainders 0 and 1 give 0, as 11 and 10 would not fit in one digit.
    int soma = 0, peso = 2;
    for (int i = k.size() - 1; i >= 0; --i) {
        soma += k.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return k + QString::number(resto <= 1 ? 0 : 11 - resto);
}

} // namespace dfe
