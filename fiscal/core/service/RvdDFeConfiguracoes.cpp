/*
 * Keeps the settings of a fiscal document component, stores them in an ini file and reads them
 * back, and builds the folders in which documents are saved. TConfiguracoes creates the setting
 * groups and passes Assign, GravarIni and LerIni on to each in turn; a group reaches its siblings,
 * the section name and the secrets key through its pointer back to TConfiguracoes. Setters for the
 * certificate, proxy, timeout and library choices also hand the value to the owner's SSL facade
 * when there is one, so assigning those fields directly would leave the facade behind. SessaoIni
 * and ChaveCryptINI must be set after Init, which clears them, and before reading or writing: an
 * empty section name skips the per-section settings, and an empty key keeps secrets out of the
 * written file.
 */
#include "fiscal/core/service/RvdDFeConfiguracoes.h"

#include "fiscal/core/util/RvdDFeException.h"
#include "platform/rvd/RvdSecret.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/win/Paths.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTime>

namespace dfe {

const QString kFormatoAlertaPadrao = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");

namespace {

// These two sections have fixed names and are read and written even when SessaoIni is empty;
// everything else goes under the section that SessaoIni names.
const QString kSecaoDFe = QStringLiteral("DFe");
const QString kSecaoProxy = QStringLiteral("Proxy");

// A folder of the settings as a local name: trimmed, a Windows name mapped, a trailing
// separator added; an empty text stays empty.
QString PastaLocalConf(const QString& texto)
{
    QString p = texto.trimmed();
    if (p.isEmpty()) return p;
    // The backslash test also catches relative Windows names such as docs\xml, which have no drive
    // letter to recognise them by.
    if (win::IsWindowsPath(p) || p.contains(QLatin1Char('\\'))) p = win::MapPath(p);
    if (!p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p;
}

// Maps a file name as PastaLocalConf maps a folder, but adds no trailing separator, which would
// turn the name into that of a folder.
QString ArquivoLocalConf(const QString& texto)
{
    const QString p = texto.trimmed();
    if (p.isEmpty()) return p;
    return (win::IsWindowsPath(p) || p.contains(QLatin1Char('\\'))) ? win::MapPath(p) : p;
}

// An empty folder stays empty: adding the separator to it would give "/", the root of the disk,
// instead of a relative name.
QString ComBarraConf(const QString& pasta)
{
    return pasta.isEmpty() || pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

// Removes every trailing separator, so "/docs//" gives "/docs" and "/" gives an empty text.
QString SemBarraConf(QString pasta)
{
    while (pasta.endsWith(QLatin1Char('/'))) pasta.chop(1);
    return pasta;
}

// Creates the missing parent folders too, and succeeds when the folder is already there. An empty
// name is skipped; a failure is raised, so a caller that gets past this call has a folder to write
// in.
void CriarPastaConf(const QString& pasta)
{
    if (!pasta.isEmpty() && !QDir().mkpath(pasta))
        throw rtl::Exception(QStringLiteral("Não foi possível criar a pasta ") + pasta);
}

} // namespace

// ---- Secrets of the ini ----------------------------------------------------------------------

namespace segredo_ini {

// The bytes go through base64 first because EncryptSecret takes text: a certificate holds
// arbitrary bytes that would not survive a conversion to QString. Both readers below undo the two
// layers in reverse order.
QString Gravar(const QByteArray& valor) { return rvd::EncryptSecret(QString::fromLatin1(valor.toBase64())); }

// Reads a secret in any of its stored forms: encrypted by Gravar, or the older base64, scrambled
// under chave when there is one. With an empty chave the older form is only decoded, so "YWJj"
// gives the bytes "abc"; LerTexto treats that same case differently.
QByteArray LerBase64(const QString& stored, const QString& chave)
{
    if (stored.isEmpty()) return {};
    if (rvd::IsEncryptedSecret(stored)) return QByteArray::fromBase64(rvd::DecryptSecret(stored).toLatin1());
    const QByteArray bruto = rvd::DecodeBase64(stored);
    return chave.isEmpty() ? bruto : rvd::StrCrypt(bruto, chave.toUtf8());
}

// Reads a secret that is text. Unlike LerBase64, it takes a value that is not encrypted as plain
// text when chave is empty, so "YWJj" comes back as "YWJj"; with a key it is decoded from base64
// and unscrambled.
QString LerTexto(const QString& stored, const QString& chave)
{
    if (stored.isEmpty()) return {};
    if (rvd::IsEncryptedSecret(stored))
        return QString::fromUtf8(QByteArray::fromBase64(rvd::DecryptSecret(stored).toLatin1()));
    if (chave.isEmpty()) return stored;
    return QString::fromUtf8(rvd::StrCrypt(rvd::DecodeBase64(stored), chave.toUtf8()));
}

} // namespace segredo_ini

// ---- TGeralConf ------------------------------------------------------------------------------

TGeralConf::TGeralConf(TConfiguracoes* AOwner) : rvd::TRvdComponent(AOwner), fpConfiguracoes(AOwner) {}

// Translates one overall choice into the cryptography, HTTP and signature libraries and applies
// each through its own setter, so that the facade gets all three.
void TGeralConf::SetSSLLib(TSSLLib value)
{
    // Each setter below would otherwise recompute FSSLLib from a mix of new and old libraries. The
    // flag holds that back until all three are in place.
    FSuspenderRecalculo = true;
    // The locals start from the current choices, so whatever SSLLibParaBibliotecas does not change
    // is set again to the value it had.
    TSSLCryptLib cry = FSSLCryptLib;
    TSSLHttpLib http = FSSLHttpLib;
    TSSLXmlSignLib xs = FSSLXmlSignLib;
    SSLLibParaBibliotecas(value, cry, http, xs);
    SetSSLCryptLib(cry);
    SetSSLHttpLib(http);
    SetSSLXmlSignLib(xs);
    FSuspenderRecalculo = false;
    // Stored directly rather than derived from the three libraries, so SSLLib returns exactly the
    // value that was asked for.
    FSSLLib = value;
}

// The facade is told before the field changes: if it refuses the library with an exception, the
// field still holds the previous choice. The HTTP and signature setters follow the same order.
void TGeralConf::SetSSLCryptLib(TSSLCryptLib value)
{
    if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->SetSSLCryptLib(value);
    FSSLCryptLib = value;
    RecomputarSSLLib();
}

void TGeralConf::SetSSLHttpLib(TSSLHttpLib value)
{
    if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->SetSSLHttpLib(value);
    FSSLHttpLib = value;
    RecomputarSSLLib();
}

void TGeralConf::SetSSLXmlSignLib(TSSLXmlSignLib value)
{
    if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->SetSSLXmlSignLib(value);
    FSSLXmlSignLib = value;
    RecomputarSSLLib();
}

// Keeps FSSLLib in step when a single library is changed on its own, by deriving it again from the
// three current ones. It does nothing while SetSSLLib is applying a whole set.
void TGeralConf::RecomputarSSLLib()
{
    if (!FSuspenderRecalculo) FSSLLib = SSLLibDasBibliotecas(FSSLCryptLib, FSSLHttpLib, FSSLXmlSignLib);
}

// The enumeration value and its numeric code are stored together and must change together, so the
// field should not be assigned elsewhere without the code.
void TGeralConf::SetFormaEmissao(TdfeTipoEmissao value)
{
    FFormaEmissao = value;
    FFormaEmissaoCodigo = EmissionTypeToCode(value).toInt();
}

// Returns the configured format only when it holds at least one of the known marks; otherwise an
// alert would carry no detail at all. "Erro: %MSG%" is returned as it is, while "Erro" or an empty
// text gives the default format.
QString TGeralConf::FormatoAlerta() const
{
    static const char* const marcas[] = {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"};
    if (FFormatoAlerta.isEmpty()) return kFormatoAlertaPadrao;
    for (const char* m : marcas)
        if (FFormatoAlerta.contains(QLatin1String(m))) return FFormatoAlerta;
    return kFormatoAlertaPadrao;
}

// Copies through the setters so that this object's own facade follows. The three single libraries
// come after SetSSLLib and have the last word: each recomputes FSSLLib, which ends up derived from
// the source's three libraries.
void TGeralConf::Assign(const TGeralConf& s)
{
    SetSSLLib(s.SSLLib());
    SetSSLCryptLib(s.SSLCryptLib());
    SetSSLHttpLib(s.SSLHttpLib());
    SetSSLXmlSignLib(s.SSLXmlSignLib());
    SetFormaEmissao(s.FormaEmissao());
    Salvar = s.Salvar;
    ExibirErroSchema = s.ExibirErroSchema;
    // Takes the source's effective format from the getter, so a source with an empty or unusable
    // format passes on the default text rather than its raw field.
    FFormatoAlerta = s.FormatoAlerta();
    RetirarAcentos = s.RetirarAcentos;
    RetirarEspacos = s.RetirarEspacos;
    IdentarXML = s.IdentarXML;
    ValidarDigest = s.ValidarDigest;
}

// The library choices are stored one by one and the overall SSLLib is not, since LerIni derives it
// again from them.
void TGeralConf::GravarIni(rtl::TMemIniFile& ini) const
{
    ini.WriteInteger(kSecaoDFe, QStringLiteral("SSLCryptLib"), FSSLCryptLib);
    ini.WriteInteger(kSecaoDFe, QStringLiteral("SSLHttpLib"), FSSLHttpLib);
    ini.WriteInteger(kSecaoDFe, QStringLiteral("SSLXmlSignLib"), FSSLXmlSignLib);
    const QString& s = fpConfiguracoes->SessaoIni;
    if (s.isEmpty()) return;
    ini.WriteInteger(s, QStringLiteral("FormaEmissao"), FFormaEmissao);
    ini.WriteBool(s, QStringLiteral("SalvarGer"), Salvar);
    ini.WriteBool(s, QStringLiteral("ExibirErroSchema"), ExibirErroSchema);
    ini.WriteString(s, QStringLiteral("FormatoAlerta"), FormatoAlerta());
    ini.WriteBool(s, QStringLiteral("RetirarAcentos"), RetirarAcentos);
    ini.WriteBool(s, QStringLiteral("RetirarEspacos"), RetirarEspacos);
    ini.WriteBool(s, QStringLiteral("IdentarXML"), IdentarXML);
    ini.WriteBool(s, QStringLiteral("ValidarDigest"), ValidarDigest);
}

// Each read passes the current value as its default, so a key absent from the file leaves that
// setting as it was. The same holds for the other groups, which makes it possible to read a
// partial file over settings already made.
void TGeralConf::LerIni(const rtl::TMemIniFile& ini)
{
    SetSSLCryptLib(TSSLCryptLib(ini.ReadInteger(kSecaoDFe, QStringLiteral("SSLCryptLib"), FSSLCryptLib)));
    SetSSLHttpLib(TSSLHttpLib(ini.ReadInteger(kSecaoDFe, QStringLiteral("SSLHttpLib"), FSSLHttpLib)));
    SetSSLXmlSignLib(TSSLXmlSignLib(ini.ReadInteger(kSecaoDFe, QStringLiteral("SSLXmlSignLib"), FSSLXmlSignLib)));
    const QString& s = fpConfiguracoes->SessaoIni;
    if (s.isEmpty()) return;
    SetFormaEmissao(TdfeTipoEmissao(ini.ReadInteger(s, QStringLiteral("FormaEmissao"), FFormaEmissao)));
    Salvar = ini.ReadBool(s, QStringLiteral("SalvarGer"), Salvar);
    ExibirErroSchema = ini.ReadBool(s, QStringLiteral("ExibirErroSchema"), ExibirErroSchema);
    // The raw field, not the getter, is the default here, so an absent key does not turn an empty
    // format into a stored copy of the default one.
    FFormatoAlerta = ini.ReadString(s, QStringLiteral("FormatoAlerta"), FFormatoAlerta);
    RetirarAcentos = ini.ReadBool(s, QStringLiteral("RetirarAcentos"), RetirarAcentos);
    RetirarEspacos = ini.ReadBool(s, QStringLiteral("RetirarEspacos"), RetirarEspacos);
    IdentarXML = ini.ReadBool(s, QStringLiteral("IdentarXML"), IdentarXML);
    ValidarDigest = ini.ReadBool(s, QStringLiteral("ValidarDigest"), ValidarDigest);
}

// ---- TWebServicesConf ------------------------------------------------------------------------

TWebServicesConf::TWebServicesConf(TConfiguracoes* AOwner) : rvd::TRvdComponent(AOwner), fpConfiguracoes(AOwner) {}

// The abbreviation and its numeric code change together or not at all: a text that UFSiglaToIbge
// does not resolve to a positive code is ignored without an error, and the previous pair stays.
void TWebServicesConf::SetUF(const QString& value)
{
    const int codigo = UFSiglaToIbge(value);
    if (codigo <= 0) return;
    FUF = value;
    FUFCodigo = codigo;
}

void TWebServicesConf::SetAmbiente(TdfeTipoAmbiente value) { FAmbiente = value; }

// As in the other proxy, timeout and SSL type setters, the field is kept even when there is no
// facade to receive the value, so the setting can be made and saved without one.
void TWebServicesConf::SetProxyHost(const QString& value)
{
    FProxyHost = value;
    if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->ProxyHost = value;
}

void TWebServicesConf::SetProxyPort(const QString& value)
{
    FProxyPort = value;
    if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->ProxyPort = value;
}

void TWebServicesConf::SetProxyUser(const QString& value)
{
    FProxyUser = value;
    if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->ProxyUser = value;
}

void TWebServicesConf::SetProxyPass(const QString& value)
{
    FProxyPass = value;
    if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->ProxyPass = value;
}

void TWebServicesConf::SetTimeOut(int value)
{
    FTimeOut = value;
    if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->TimeOut = value;
}

void TWebServicesConf::SetTimeOutPorThread(bool value)
{
    FTimeOutPorThread = value;
    if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->TimeOutPorThread = value;
}

void TWebServicesConf::SetSSLType(TSSLType value)
{
    FSSLType = value;
    if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->SSLType = value;
}

// Goes through the setters so that this object's facade receives the values too. Because SetUF
// ignores what it cannot resolve, a source without a valid UF leaves the target's UF in place.
void TWebServicesConf::Assign(const TWebServicesConf& s)
{
    ResourceName = s.ResourceName;
    Visualizar = s.Visualizar;
    SetUF(s.UF());
    SetAmbiente(s.Ambiente());
    SetProxyHost(s.ProxyHost());
    SetProxyPort(s.ProxyPort());
    SetProxyUser(s.ProxyUser());
    SetProxyPass(s.ProxyPass());
    AguardarConsultaRet = s.AguardarConsultaRet;
    SetTentativas(s.Tentativas());
    SetIntervaloTentativas(s.IntervaloTentativas());
    AjustaAguardaConsultaRet = s.AjustaAguardaConsultaRet;
    Salvar = s.Salvar;
    QuebradeLinha = s.QuebradeLinha;
    SetSSLType(s.SSLType());
    SetTimeOut(s.TimeOut());
    SetTimeOutPorThread(s.TimeOutPorThread());
    // The service lines already loaded are copied with the rest, so the target can use them
    // without calling LerParams.
    Params = s.Params;
    TimeZoneConf.Assign(s.TimeZoneConf);
}

void TWebServicesConf::GravarIni(rtl::TMemIniFile& ini) const
{
    ini.WriteString(kSecaoDFe, QStringLiteral("UF"), FUF);
    ini.WriteInteger(kSecaoDFe, QStringLiteral("TimeZone.Modo"), TimeZoneConf.ModoDeteccao());
    ini.WriteString(kSecaoDFe, QStringLiteral("TimeZone.Str"), TimeZoneConf.TimeZoneStr());
    ini.WriteString(kSecaoProxy, QStringLiteral("Servidor"), FProxyHost);
    ini.WriteString(kSecaoProxy, QStringLiteral("Porta"), FProxyPort);
    ini.WriteString(kSecaoProxy, QStringLiteral("Usuario"), FProxyUser);
    // Secrets only with a key, and then encrypted with the installation's key.
    if (!fpConfiguracoes->ChaveCryptINI.isEmpty())
        ini.WriteString(kSecaoProxy, QStringLiteral("Senha"), segredo_ini::Gravar(FProxyPass.toUtf8()));
    // From here on the values belong to one component's section, so several components can share a
    // file, each with its own environment and timeouts but with a common UF and proxy.
    const QString& s = fpConfiguracoes->SessaoIni;
    if (s.isEmpty()) return;
    ini.WriteInteger(s, QStringLiteral("Ambiente"), FAmbiente);
    ini.WriteBool(s, QStringLiteral("SalvarWS"), Salvar);
    ini.WriteInteger(s, QStringLiteral("Timeout"), FTimeOut);
    ini.WriteBool(s, QStringLiteral("TimeoutPorThread"), FTimeOutPorThread);
    ini.WriteBool(s, QStringLiteral("Visualizar"), Visualizar);
    ini.WriteBool(s, QStringLiteral("AjustaAguardaConsultaRet"), AjustaAguardaConsultaRet);
    ini.WriteInteger(s, QStringLiteral("AguardarConsultaRet"), int(AguardarConsultaRet));
    ini.WriteInteger(s, QStringLiteral("IntervaloTentativas"), int(FIntervaloTentativas));
    ini.WriteInteger(s, QStringLiteral("Tentativas"), FTentativas);
    ini.WriteInteger(s, QStringLiteral("SSLType"), FSSLType);
    ini.WriteString(s, QStringLiteral("QuebradeLinha"), QuebradeLinha);
}

// The host must be read before the password, because an older file written without a key used the
// host to scramble it; SetProxyHost has by then put the file's host in FProxyHost.
void TWebServicesConf::LerIni(const rtl::TMemIniFile& ini)
{
    SetUF(ini.ReadString(kSecaoDFe, QStringLiteral("UF"), FUF));
    TimeZoneConf.SetModoDeteccao(TTimeZoneModoDeteccao(
        ini.ReadInteger(kSecaoDFe, QStringLiteral("TimeZone.Modo"), TimeZoneConf.ModoDeteccao())));
    TimeZoneConf.SetTimeZoneStr(ini.ReadString(kSecaoDFe, QStringLiteral("TimeZone.Str"), TimeZoneConf.TimeZoneStr()));
    SetProxyHost(ini.ReadString(kSecaoProxy, QStringLiteral("Servidor"), FProxyHost));
    SetProxyPort(ini.ReadString(kSecaoProxy, QStringLiteral("Porta"), FProxyPort));
    SetProxyUser(ini.ReadString(kSecaoProxy, QStringLiteral("Usuario"), FProxyUser));
    // Without this test an absent key would be read as an empty text and would wipe a password
    // already set in the program.
    if (ini.ValueExists(kSecaoProxy, QStringLiteral("Senha"))) {
        // Older files: scrambled under the key, or under the host when written without one.
        const QString chave = fpConfiguracoes->ChaveCryptINI.trimmed();
        const QString stored = ini.ReadString(kSecaoProxy, QStringLiteral("Senha"), QString());
        // LerTexto serves only the encrypted form here. Older values always go to LerBase64, since
        // even without a key they are base64 and not plain text: with chave empty and host
        // "proxy1" the bytes are unscrambled under "proxy1", and with both empty they are only
        // decoded.
        const QString lido =
            rvd::IsEncryptedSecret(stored)
                ? segredo_ini::LerTexto(stored, chave)
                : QString::fromUtf8(segredo_ini::LerBase64(stored, chave.isEmpty() ? FProxyHost : chave));
        SetProxyPass(lido);
    }
    const QString& s = fpConfiguracoes->SessaoIni;
    if (s.isEmpty()) return;
    SetAmbiente(TdfeTipoAmbiente(ini.ReadInteger(s, QStringLiteral("Ambiente"), FAmbiente)));
    Salvar = ini.ReadBool(s, QStringLiteral("SalvarWS"), Salvar);
    SetTimeOut(ini.ReadInteger(s, QStringLiteral("Timeout"), FTimeOut));
    SetTimeOutPorThread(ini.ReadBool(s, QStringLiteral("TimeoutPorThread"), FTimeOutPorThread));
    Visualizar = ini.ReadBool(s, QStringLiteral("Visualizar"), Visualizar);
    AjustaAguardaConsultaRet = ini.ReadBool(s, QStringLiteral("AjustaAguardaConsultaRet"), AjustaAguardaConsultaRet);
    AguardarConsultaRet = unsigned(ini.ReadInteger(s, QStringLiteral("AguardarConsultaRet"), int(AguardarConsultaRet)));
    SetIntervaloTentativas(
        unsigned(ini.ReadInteger(s, QStringLiteral("IntervaloTentativas"), int(FIntervaloTentativas))));
    SetTentativas(ini.ReadInteger(s, QStringLiteral("Tentativas"), FTentativas));
    SetSSLType(TSSLType(ini.ReadInteger(s, QStringLiteral("SSLType"), FSSLType)));
    QuebradeLinha = ini.ReadString(s, QStringLiteral("QuebradeLinha"), QuebradeLinha);
}

// Returns an empty text, not an error, when no name is set or the file is missing or cannot be
// opened; LerParams takes that as the sign to use the built-in resource.
QString TWebServicesConf::ReadServicesFile() const
{
    const QString nome = fpConfiguracoes->Arquivos().IniServicos();
    if (nome.isEmpty()) return {};
    const QString local = win::MapPath(nome);
    // If the mapping gives nothing, the name is tried as it was configured. ResolveCase then looks
    // for the file under its actual letter case, which matters on file systems that tell cases
    // apart.
    QFile f(win::ResolveCase(local.isEmpty() ? nome : local));
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The last source of the services table, compiled into the program under ResourceName, so failing
// to open it is raised as an error instead of being passed on as an empty text.
QString TWebServicesConf::ReadServicesResource() const
{
    QFile f(QStringLiteral(":/") + ResourceName);
    if (!f.open(QIODevice::ReadOnly)) throw rtl::Exception(QStringLiteral("Recurso não encontrado: ") + ResourceName);
    return QString::fromUtf8(f.readAll());
}

// Fills Params from the external file when it has any content, otherwise from the resource. The
// two are not merged: an external file replaces the built-in table completely, and an empty one
// counts as absent.
void TWebServicesConf::LerParams()
{
    QString texto = ReadServicesFile();
    if (texto.isEmpty()) texto = ReadServicesResource();
    // The two-character ending comes first in the pattern so that it counts as one break: "a\r\nb"
    // gives two lines, whereas matching \r and \n separately would put an empty line between them.
    Params = texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}

// ---- TCertificadosConf -----------------------------------------------------------------------

TCertificadosConf::TCertificadosConf(TConfiguracoes* AOwner) : rvd::TRvdComponent(AOwner), fpConfiguracoes(AOwner) {}

// The field keeps the text as it was typed, and that is what goes back to the ini; only the facade
// gets the local name.
void TCertificadosConf::SetArquivoPFX(const QString& value)
{
    FArquivoPFX = value;
    if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->SetArquivoPFX(ArquivoLocalConf(value));
}

void TCertificadosConf::SetDadosPFX(const QByteArray& value)
{
    FDadosPFX = value;
    if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->SetDadosPFX(value);
}

// Brings serial numbers copied from different places to one form: " 12 ab 3f " becomes "12AB3F".
// Field and facade both receive the normalised text.
void TCertificadosConf::SetNumeroSerie(const QString& value)
{
    QString v = value.trimmed().toUpper();
    v.remove(QLatin1Char(' '));
    FNumeroSerie = v;
    if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->SetNumeroSerie(v);
}

// StrCrypt with the same key works in both directions, so applying FK again to the scrambled bytes
// gives back the password that SetSenha received.
QByteArray TCertificadosConf::Senha() const { return rvd::StrCrypt(FSenha, FK); }

// The password is held scrambled under FK, which is renewed from the time of day at each change:
// at 14:03:27.045 it becomes "140327045". FK and FSenha must therefore be replaced together, since
// an old FSenha cannot be read under a new FK.
void TCertificadosConf::SetSenha(const QByteArray& value)
{
    // Setting the same password again changes nothing and does not notify the facade. The
    // comparison scrambles the new value under the current key; before the first call FK is empty,
    // so even an empty password goes through once.
    if (!FK.isEmpty() && rvd::StrCrypt(value, FK) == FSenha) return;
    FK = QTime::currentTime().toString(QStringLiteral("hhmmsszzz")).toLatin1();
    FSenha = rvd::StrCrypt(value, FK);
    if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->SetSenha(value);
}

void TCertificadosConf::Assign(const TCertificadosConf& s)
{
    SetDadosPFX(s.DadosPFX());
    SetSenha(s.Senha());
    SetNumeroSerie(s.NumeroSerie());
    SetArquivoPFX(s.ArquivoPFX());
    VerificarValidade = s.VerificarValidade;
}

void TCertificadosConf::GravarIni(rtl::TMemIniFile& ini) const
{
    ini.WriteString(kSecaoDFe, QStringLiteral("ArquivoPFX"), FArquivoPFX);
    // Without a key the certificate bytes and the password are left out of the file instead of
    // being written readable; the path and the serial number are written either way.
    if (!fpConfiguracoes->ChaveCryptINI.isEmpty()) {
        ini.WriteString(kSecaoDFe, QStringLiteral("DadosPFX"), segredo_ini::Gravar(FDadosPFX));
        ini.WriteString(kSecaoDFe, QStringLiteral("Senha"), segredo_ini::Gravar(Senha()));
    }
    ini.WriteString(kSecaoDFe, QStringLiteral("NumeroSerie"), FNumeroSerie);
    ini.WriteBool(kSecaoDFe, QStringLiteral("VerificarValidade"), VerificarValidade);
}

void TCertificadosConf::LerIni(const rtl::TMemIniFile& ini)
{
    const QString& chave = fpConfiguracoes->ChaveCryptINI;
    SetArquivoPFX(ini.ReadString(kSecaoDFe, QStringLiteral("ArquivoPFX"), FArquivoPFX));
    // The existence tests keep a file written without secrets from clearing a certificate or a
    // password that the program has already set.
    if (ini.ValueExists(kSecaoDFe, QStringLiteral("DadosPFX")))
        SetDadosPFX(segredo_ini::LerBase64(ini.ReadString(kSecaoDFe, QStringLiteral("DadosPFX"), QString()), chave));
    if (ini.ValueExists(kSecaoDFe, QStringLiteral("Senha")))
        SetSenha(segredo_ini::LerBase64(ini.ReadString(kSecaoDFe, QStringLiteral("Senha"), QString()), chave));
    SetNumeroSerie(ini.ReadString(kSecaoDFe, QStringLiteral("NumeroSerie"), FNumeroSerie));
    VerificarValidade = ini.ReadBool(kSecaoDFe, QStringLiteral("VerificarValidade"), VerificarValidade);
}

// ---- TArquivosConf ---------------------------------------------------------------------------

QString TagOrdenacaoPathNome(TTagOrdenacaoPath t)
{
    switch (t) {
    case opNenhum: return QStringLiteral("(nenhum)");
    case opCNPJ: return QStringLiteral("CNPJ");
    case opModelo: return QStringLiteral("Modelo");
    case opData: return QStringLiteral("Data");
    case opLiteral: return QStringLiteral("Literal");
    case opIE: return QStringLiteral("IE");
    }
    // Reached only by a value outside the enumeration, which an integer cast can produce; it gets
    // an empty name.
    return {};
}

TArquivosConf::TArquivosConf(TConfiguracoes* AOwner) : rvd::TRvdComponent(AOwner), fpConfiguracoes(AOwner) {}

// The getter writes to its own field although it is const: on first use it fills in the default,
// Docs beside the program, and it keeps the normalised form. The default needs an owning
// component; settings created without one return an empty text.
QString TArquivosConf::PathSalvar() const
{
    if (FPathSalvar.trimmed().isEmpty() && fpConfiguracoes->DFe())
        FPathSalvar = TConfiguracoes::ApplicationPath() + QStringLiteral("Docs");
    FPathSalvar = PastaLocalConf(FPathSalvar);
    return FPathSalvar;
}

QString TArquivosConf::PathSchemas() const
{
    if (FPathSchemas.trimmed().isEmpty() && fpConfiguracoes->DFe())
        FPathSchemas = TConfiguracoes::ApplicationPath() + QStringLiteral("Schemas");
    FPathSchemas = PastaLocalConf(FPathSchemas);
    return FPathSchemas;
}

// The default takes its name from ResourceName and is stored at the first read, so ResourceName
// must have its final value by then. The stored text is not rewritten in local form; the mapping
// is done on each return.
QString TArquivosConf::IniServicos() const
{
    if (FIniServicos.trimmed().isEmpty() && fpConfiguracoes->DFe())
        FIniServicos =
            TConfiguracoes::ApplicationPath() + fpConfiguracoes->WebServices().ResourceName + QStringLiteral(".ini");
    return ArquivoLocalConf(FIniServicos);
}

// The day folder exists only inside a month folder, so switching months off switches days off too,
// and SetSepararPorDia switches months on. The state with days but without months cannot arise
// through these setters.
void TArquivosConf::SetSepararPorMes(bool value)
{
    FSepararPorMes = value;
    if (!value) FSepararPorDia = false;
}

void TArquivosConf::SetSepararPorDia(bool value)
{
    FSepararPorDia = value;
    if (value) FSepararPorMes = true;
}

// The first explicit item discards a list that GetPath derived from the flags; later ones are
// appended. From then on the list decides the order of the folders, though the date flags still
// decide what opData adds.
void TArquivosConf::OrdenacaoPathAdd(TTagOrdenacaoPath item)
{
    if (FOrdenacaoDosFlags) FOrdenacaoPath.clear();
    FOrdenacaoDosFlags = false;
    FOrdenacaoPath.append(item);
}

// An empty list returns control to the flags: the next GetPath fills it from them again.
void TArquivosConf::OrdenacaoPathClear()
{
    FOrdenacaoPath.clear();
    FOrdenacaoDosFlags = false;
}

// Builds the folder for a document, one level per item of the order list, creates it and returns
// it. With CNPJ, year, month and literal switched on, a base of "/docs", CNPJ "11.222", March 2031
// and literal "NFe" give "/docs/11222/2031/03/NFe". The result has a trailing separator when no
// level was added, so callers should not rely on its presence or absence.
QString TArquivosConf::GetPath(const QString& APath, const QString& ALiteral, const QString& CNPJ, const QString& IE,
                               rtl::TDateTime Data, const QString& ModeloDescr)
{
    QString dir = APath.trimmed().isEmpty() ? PathSalvar() : PastaLocalConf(APath);

    // A list that this operation filled follows the flags as they are now.
    if (FOrdenacaoPath.isEmpty() || FOrdenacaoDosFlags) {
        FOrdenacaoPath.clear();
        if (SepararPorCNPJ) FOrdenacaoPath << opCNPJ;
        if (SepararPorIE) FOrdenacaoPath << opIE;
        if (SepararPorModelo) FOrdenacaoPath << opModelo;
        if (SepararPorAno || FSepararPorMes || FSepararPorDia) FOrdenacaoPath << opData;
        if (AdicionarLiteral) FOrdenacaoPath << opLiteral;
        // Marks the list as derived, so that the next call rebuilds it; without the mark, a flag
        // changed after the first call would have no effect.
        FOrdenacaoDosFlags = true;
    }

    // A zero date means that none was given, and today's date is used.
    const QDate dia = Data == 0 ? QDate::currentDate() : rtl::DateTimeToQDateTime(Data).date();
    for (TTagOrdenacaoPath item : FOrdenacaoPath) {
        switch (item) {
        case opCNPJ: {
            // Only digits go into the folder name, since the "/" of a formatted CNPJ would open
            // another level. Without a number, the one in the certificate is used, and if that is
            // empty too the level is left out.
            QString doc = rvd::OnlyNumber(CNPJ);
            if (doc.isEmpty() && fpConfiguracoes->DFe())
                doc = rvd::OnlyNumber(fpConfiguracoes->DFe()->SSL().CertCNPJ());
            if (!doc.isEmpty()) dir = ComBarraConf(dir) + doc;
            break;
        }
        case opModelo: {
            QString modelo = ModeloDescr;
            if (modelo.isEmpty() && fpConfiguracoes->DFe()) modelo = fpConfiguracoes->DFe()->GetNomeModeloDFe();
            dir = ComBarraConf(dir) + modelo;
            break;
        }
        // For 15 March 2031: year alone gives "2031"; year and month "2031/03"; month without year
        // "203103", so that months of different years stay apart; adding the day appends "/15".
        case opData:
            if (SepararPorAno) dir = ComBarraConf(dir) + dia.toString(QStringLiteral("yyyy"));
            if (FSepararPorMes) {
                dir = ComBarraConf(dir) + (SepararPorAno ? QString() : dia.toString(QStringLiteral("yyyy"))) +
                      dia.toString(QStringLiteral("MM"));
                if (FSepararPorDia) dir = ComBarraConf(dir) + dia.toString(QStringLiteral("dd"));
            }
            break;
        // The literal is left out when the path already ends with it, ignoring case, so a base of
        // "/docs/Down/" with literal "Down" does not become "/docs/Down/Down".
        case opLiteral:
            if (!ALiteral.isEmpty() && !SemBarraConf(dir).endsWith(ALiteral, Qt::CaseInsensitive))
                dir = ComBarraConf(dir) + ALiteral;
            break;
        case opIE: {
            const QString ie = rvd::OnlyNumber(IE);
            if (!ie.isEmpty()) dir = ComBarraConf(dir) + ie;
            break;
        }
        case opNenhum: break;
        }
    }
    CriarPastaConf(dir);
    return dir;
}

// An empty download folder takes the value of PathSalvar and keeps it, so a later change of
// PathSalvar no longer moves the downloads. The sender's name, when asked for, is reduced to
// letters and digits and placed before the levels that GetPath adds.
QString TArquivosConf::GetPathDownload(const QString& xNome, const QString& CNPJ, const QString& IE,
                                       rtl::TDateTime Data)
{
    if (DownloadDFe.PathDownload.trimmed().isEmpty()) DownloadDFe.PathDownload = PathSalvar();
    QString base = PastaLocalConf(DownloadDFe.PathDownload);
    if (DownloadDFe.SepararPorNome && !xNome.isEmpty()) base = ComBarraConf(base) + rvd::OnlyAlphaNum(xNome);
    return GetPath(base, QStringLiteral("Down"), CNPJ, IE, Data);
}

QString TArquivosConf::GetPathDownloadEvento(TdfeTpEvento tipoEvento, const QString& xNome, const QString& CNPJ,
                                             const QString& IE, rtl::TDateTime Data)
{
    if (DownloadDFe.PathDownload.trimmed().isEmpty()) DownloadDFe.PathDownload = PathSalvar();
    QString base = PastaLocalConf(DownloadDFe.PathDownload);
    if (DownloadDFe.SepararPorNome && !xNome.isEmpty()) base = ComBarraConf(base) + rvd::OnlyAlphaNum(xNome);
    // GetPath already creates the folder it returns. The level with the event type comes after
    // that, which is why the folder is created a second time below.
    QString dir = GetPath(base, QStringLiteral("Evento"), CNPJ, IE, Data);
    if (AdicionarLiteral) dir = ComBarraConf(dir) + EventTypeToName(tipoEvento);
    CriarPastaConf(dir);
    return dir;
}

// The paths are read through the getters, so defaults the source had not yet filled in are
// resolved there and copied as actual names.
void TArquivosConf::Assign(const TArquivosConf& s)
{
    FPathSalvar = s.PathSalvar();
    FPathSchemas = s.PathSchemas();
    FIniServicos = s.IniServicos();
    Salvar = s.Salvar;
    AdicionarLiteral = s.AdicionarLiteral;
    SepararPorCNPJ = s.SepararPorCNPJ;
    SepararPorIE = s.SepararPorIE;
    SepararPorModelo = s.SepararPorModelo;
    SepararPorAno = s.SepararPorAno;
    // Months before days: the reverse order would let a false month flag clear the day flag just
    // set. LerIni keeps this order too, so a file with months off and days on ends with both on.
    SetSepararPorMes(s.SepararPorMes());
    SetSepararPorDia(s.SepararPorDia());
    DownloadDFe = s.DownloadDFe;
    FOrdenacaoPath = s.FOrdenacaoPath;
    // The mark has to travel with the list; otherwise the target would take a list derived from
    // flags for an explicit one and stop following its own flags.
    FOrdenacaoDosFlags = s.FOrdenacaoDosFlags;
}

// This group has nothing in the shared sections, so without a section name it writes nothing. The
// paths are written as the getters give them, defaults included, which fixes them in the file as
// full names.
void TArquivosConf::GravarIni(rtl::TMemIniFile& ini) const
{
    const QString& s = fpConfiguracoes->SessaoIni;
    if (s.isEmpty()) return;
    ini.WriteString(s, QStringLiteral("PathSalvar"), PathSalvar());
    ini.WriteString(s, QStringLiteral("PathSchemas"), PathSchemas());
    ini.WriteString(s, QStringLiteral("IniServicos"), IniServicos());
    ini.WriteBool(s, QStringLiteral("SalvarArq"), Salvar);
    ini.WriteBool(s, QStringLiteral("AdicionarLiteral"), AdicionarLiteral);
    ini.WriteBool(s, QStringLiteral("SepararPorCNPJ"), SepararPorCNPJ);
    ini.WriteBool(s, QStringLiteral("SepararPorIE"), SepararPorIE);
    ini.WriteBool(s, QStringLiteral("SepararPorModelo"), SepararPorModelo);
    ini.WriteBool(s, QStringLiteral("SepararPorAno"), SepararPorAno);
    ini.WriteBool(s, QStringLiteral("SepararPorMes"), FSepararPorMes);
    ini.WriteBool(s, QStringLiteral("SepararPorDia"), FSepararPorDia);
    ini.WriteString(s, QStringLiteral("Download.PathDownload"), DownloadDFe.PathDownload);
    ini.WriteBool(s, QStringLiteral("Download.SepararPorNome"), DownloadDFe.SepararPorNome);
    // Written as text because the limit is a 64-bit number, which may not fit the integer that
    // WriteInteger takes elsewhere.
    ini.WriteString(s, QStringLiteral("Download.TamanhoMaximoDocumento"),
                    QString::number(DownloadDFe.TamanhoMaximoDocumento));
}

void TArquivosConf::LerIni(const rtl::TMemIniFile& ini)
{
    const QString& s = fpConfiguracoes->SessaoIni;
    if (s.isEmpty()) return;
    FPathSalvar = ini.ReadString(s, QStringLiteral("PathSalvar"), FPathSalvar);
    FPathSchemas = ini.ReadString(s, QStringLiteral("PathSchemas"), FPathSchemas);
    FIniServicos = ini.ReadString(s, QStringLiteral("IniServicos"), FIniServicos);
    Salvar = ini.ReadBool(s, QStringLiteral("SalvarArq"), Salvar);
    AdicionarLiteral = ini.ReadBool(s, QStringLiteral("AdicionarLiteral"), AdicionarLiteral);
    SepararPorCNPJ = ini.ReadBool(s, QStringLiteral("SepararPorCNPJ"), SepararPorCNPJ);
    SepararPorIE = ini.ReadBool(s, QStringLiteral("SepararPorIE"), SepararPorIE);
    SepararPorModelo = ini.ReadBool(s, QStringLiteral("SepararPorModelo"), SepararPorModelo);
    SepararPorAno = ini.ReadBool(s, QStringLiteral("SepararPorAno"), SepararPorAno);
    SetSepararPorMes(ini.ReadBool(s, QStringLiteral("SepararPorMes"), FSepararPorMes));
    SetSepararPorDia(ini.ReadBool(s, QStringLiteral("SepararPorDia"), FSepararPorDia));
    DownloadDFe.PathDownload = ini.ReadString(s, QStringLiteral("Download.PathDownload"), DownloadDFe.PathDownload);
    DownloadDFe.SepararPorNome = ini.ReadBool(s, QStringLiteral("Download.SepararPorNome"), DownloadDFe.SepararPorNome);
    {
        bool ok = false;
        const qint64 maximo =
            ini.ReadString(s, QStringLiteral("Download.TamanhoMaximoDocumento"), QString()).toLongLong(&ok);
        // Only a positive number is accepted: an absent key, "abc", "0" or "-5" leaves the current
        // limit, so a damaged entry cannot bring the limit down to nothing.
        if (ok && maximo > 0) DownloadDFe.TamanhoMaximoDocumento = maximo;
    }
}

// ---- TRespTecConf ----------------------------------------------------------------------------

TRespTecConf::TRespTecConf(TConfiguracoes* AOwner) : rvd::TRvdComponent(AOwner), fpConfiguracoes(AOwner) {}

void TRespTecConf::Assign(const TRespTecConf& s)
{
    IdCSRT = s.IdCSRT;
    CSRT = s.CSRT;
}

void TRespTecConf::GravarIni(rtl::TMemIniFile& ini) const
{
    const QString& s = fpConfiguracoes->SessaoIni;
    if (s.isEmpty()) return;
    ini.WriteInteger(s, QStringLiteral("IdCSRT"), IdCSRT);
    // IdCSRT is always written with the section, but CSRT is a secret and is written only when
    // there is a key to go with it.
    if (!fpConfiguracoes->ChaveCryptINI.isEmpty())
        ini.WriteString(s, QStringLiteral("CSRT"), segredo_ini::Gravar(CSRT.toUtf8()));
}

void TRespTecConf::LerIni(const rtl::TMemIniFile& ini)
{
    const QString& s = fpConfiguracoes->SessaoIni;
    if (s.isEmpty()) return;
    IdCSRT = ini.ReadInteger(s, QStringLiteral("IdCSRT"), IdCSRT);
    // LerTexto is used, so a CSRT typed by hand into a file is accepted as plain text as long as
    // no key is set.
    if (ini.ValueExists(s, QStringLiteral("CSRT")))
        CSRT =
            segredo_ini::LerTexto(ini.ReadString(s, QStringLiteral("CSRT"), QString()), fpConfiguracoes->ChaveCryptINI);
}

// ---- TConfiguracoes --------------------------------------------------------------------------

namespace {
// Settings may stand alone without an owner, but an owner of another type is refused at once,
// since the groups ask it for the facade, the certificate's CNPJ and the model name.
TRvdDFeBase* DonoDFeConf(rvd::TRvdComponent* AOwner)
{
    if (!AOwner) return nullptr;
    auto* dfe = dynamic_cast<TRvdDFeBase*>(AOwner);
    if (!dfe) throw ERvdDFeException(QStringLiteral("Owner de TConfiguracoes deve ser do tipo TRvdDFe"));
    return dfe;
}
} // namespace

TConfiguracoes::TConfiguracoes(rvd::TRvdComponent* AOwner) : TConfiguracoes(AOwner, true) {}

// A derived class that overrides the Create methods passes false and calls Init from its own
// constructor: while this constructor runs, virtual calls still reach the versions of this class,
// and the groups would be of the base types.
TConfiguracoes::TConfiguracoes(rvd::TRvdComponent* AOwner, bool criarGrupos)
    : rvd::TRvdComponent(AOwner), FDFe(DonoDFeConf(AOwner))
{
    if (criarGrupos) Init();
}

TConfiguracoes::~TConfiguracoes() = default;

// Creates the groups through the virtual methods, so it must run before anything else uses them.
// It also empties the section name and the key, so a derived class has to set its own after this
// call.
void TConfiguracoes::Init()
{
    SessaoIni.clear();
    ChaveCryptINI.clear();
    FGeral = CreateGeral();
    FGeral->Name = QStringLiteral("GeralConf");
    FWebServices = CreateWebServices();
    FWebServices->Name = QStringLiteral("WebServicesConf");
    FCertificados = CreateCertificados();
    FCertificados->Name = QStringLiteral("CertificadosConf");
    FArquivos = CreateArquivos();
    FArquivos->Name = QStringLiteral("ArquivosConf");
    FRespTec = CreateRespTec();
    FRespTec->Name = QStringLiteral("RespTecConf");
}

std::unique_ptr<TGeralConf> TConfiguracoes::CreateGeral() { return std::make_unique<TGeralConf>(this); }
std::unique_ptr<TWebServicesConf> TConfiguracoes::CreateWebServices()
{
    return std::make_unique<TWebServicesConf>(this);
}
std::unique_ptr<TCertificadosConf> TConfiguracoes::CreateCertificados()
{
    return std::make_unique<TCertificadosConf>(this);
}
std::unique_ptr<TArquivosConf> TConfiguracoes::CreateArquivos() { return std::make_unique<TArquivosConf>(this); }
std::unique_ptr<TRespTecConf> TConfiguracoes::CreateRespTec() { return std::make_unique<TRespTecConf>(this); }

// Null while there is no owner or the owner has not yet created its facade. Testing HasSSL first
// matters, because the owner's SSL() returns a reference and cannot express absence.
TDFeSSL* TConfiguracoes::SSL() const { return FDFe && FDFe->HasSSL() ? &FDFe->SSL() : nullptr; }

QString TConfiguracoes::ApplicationPath() { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); }

// Copies the contents of the groups but not SessaoIni or ChaveCryptINI, so the target goes on
// using its own ini section and key. Both objects must have been through Init.
void TConfiguracoes::Assign(const TConfiguracoes& s)
{
    FGeral->Assign(*s.FGeral);
    FWebServices->Assign(*s.FWebServices);
    FCertificados->Assign(*s.FCertificados);
    FArquivos->Assign(*s.FArquivos);
    FRespTec->Assign(*s.FRespTec);
}

void TConfiguracoes::GravarIni(rtl::TMemIniFile& ini) const
{
    FGeral->GravarIni(ini);
    FWebServices->GravarIni(ini);
    FCertificados->GravarIni(ini);
    FArquivos->GravarIni(ini);
    FRespTec->GravarIni(ini);
}

// The key must be the one the file was written with, or older scrambled secrets come out as
// different bytes. Values go through the groups' setters, so reading a file also updates a facade
// that already exists.
void TConfiguracoes::LerIni(const rtl::TMemIniFile& ini)
{
    FGeral->LerIni(ini);
    FWebServices->LerIni(ini);
    FCertificados->LerIni(ini);
    FArquivos->LerIni(ini);
    FRespTec->LerIni(ini);
}

} // namespace dfe
