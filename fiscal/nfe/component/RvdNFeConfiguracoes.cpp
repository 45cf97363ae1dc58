/*
 * Keeps the NF-e and NFC-e settings, stores them in the ini section "NFe" and works out the
 * folders for documents, number voidings and events. TConfiguracoesNFe creates the two specialised
 * groups through its factory overrides, and its typed accessors depend on them. Saving and loading
 * run the base group first and then the NF-e entries, with the same key names on both sides. On
 * loading, the current value serves as the default, so an entry that is absent leaves its setting
 * alone.
 */
#include "fiscal/nfe/component/RvdNFeConfiguracoes.h"

#include "fiscal/core/service/RvdDFe.h"
#include "fiscal/core/util/RvdDFeException.h"

#include <QDir>

namespace dfe {

namespace {
// Both groups write into this one section, so a key name must not be used by both.
const QString kSecaoNFe = QStringLiteral("NFe");
}

// ---- TGeralConfNFe ---------------------------------------------------------------------------

TGeralConfNFe::TGeralConfNFe(TConfiguracoes* AOwner) : TGeralConf(AOwner) {}

void TGeralConfNFe::SetModeloDF(TdfeModeloDF value)
{
    // The enum and its numeric code are kept in step here: moNFCe sets 65, which new documents
    // receive as their model. Assigning FModeloDF alone would leave the old code behind.
    FModeloDF = value;
    FModeloDFCodigo = nfe::ModelToCode(value).toInt();
}

void TGeralConfNFe::SetIdCSC(const QString& value)
{
    bool ok = false;
    // The width of six is a minimum: 1234567 is kept whole.
    const qlonglong n = value.trimmed().toLongLong(&ok);
    FIdCSC = QStringLiteral("%1").arg(ok ? n : 0, 6, 10, QLatin1Char('0'));
}

void TGeralConfNFe::Assign(const TGeralConf& source) { TGeralConf::Assign(source); }

void TGeralConfNFe::GravarIni(rtl::TMemIniFile& ini) const
{
    TGeralConf::GravarIni(ini);
    ini.WriteString(kSecaoNFe, QStringLiteral("IdCSC"), FIdCSC);
    // The security code is a secret of the company: only with a key, then encrypted.
    if (!fpConfiguracoes->ChaveCryptINI.isEmpty())
        ini.WriteString(kSecaoNFe, QStringLiteral("CSC"), segredo_ini::Gravar(FCSC.toUtf8()));
    // Enum settings are stored as their ordinal numbers, so reordering or inserting values in
    // those enums changes the meaning of ini files already saved.
    ini.WriteInteger(kSecaoNFe, QStringLiteral("ModeloDF"), FModeloDF);
    ini.WriteInteger(kSecaoNFe, QStringLiteral("VersaoDF"), VersaoDF);
    ini.WriteBool(kSecaoNFe, QStringLiteral("AtualizarXMLCancelado"), AtualizarXMLCancelado);
    ini.WriteInteger(kSecaoNFe, QStringLiteral("VersaoQRCode"), VersaoQRCode);
    ini.WriteBool(kSecaoNFe, QStringLiteral("CamposFatObrigatorios"), CamposFatObrigatorios);
    // The key name differs from the field name; LerIni reads it under the same name, and changing
    // one side alone would lose the setting.
    ini.WriteInteger(kSecaoNFe, QStringLiteral("TagNT2018005"), ForcarGerarTagRejeicao938);
}

void TGeralConfNFe::LerIni(const rtl::TMemIniFile& ini)
{
    TGeralConf::LerIni(ini);
    // Goes through the setter so that an id typed by hand as "1" is padded to "000001".
    SetIdCSC(ini.ReadString(kSecaoNFe, QStringLiteral("IdCSC"), FIdCSC));
    // The code is replaced just when the entry exists. GravarIni leaves it out when there is no
    // encryption key, and loading such a file keeps the code already in memory.
    if (ini.ValueExists(kSecaoNFe, QStringLiteral("CSC")))
        SetCSC(segredo_ini::LerTexto(ini.ReadString(kSecaoNFe, QStringLiteral("CSC"), QString()),
                                     fpConfiguracoes->ChaveCryptINI));
    // The setter also updates the numeric model code, which a plain assignment to the field would
    // miss.
    SetModeloDF(TdfeModeloDF(ini.ReadInteger(kSecaoNFe, QStringLiteral("ModeloDF"), FModeloDF)));
    VersaoDF = TdfeVersaoDF(ini.ReadInteger(kSecaoNFe, QStringLiteral("VersaoDF"), VersaoDF));
    AtualizarXMLCancelado = ini.ReadBool(kSecaoNFe, QStringLiteral("AtualizarXMLCancelado"), AtualizarXMLCancelado);
    VersaoQRCode = TdfeVersaoQrCode(ini.ReadInteger(kSecaoNFe, QStringLiteral("VersaoQRCode"), VersaoQRCode));
    CamposFatObrigatorios = ini.ReadBool(kSecaoNFe, QStringLiteral("CamposFatObrigatorios"), CamposFatObrigatorios);
    ForcarGerarTagRejeicao938 =
        TForcarGeracaoTag(ini.ReadInteger(kSecaoNFe, QStringLiteral("TagNT2018005"), ForcarGerarTagRejeicao938));
}

// ---- TArquivosConfNFe ------------------------------------------------------------------------

TArquivosConfNFe::TArquivosConfNFe(TConfiguracoes* AOwner) : TArquivosConf(AOwner) {}

QString TArquivosConfNFe::GetPathNFe(rtl::TDateTime Data, const QString& CNPJ, const QString& IE, int Modelo)
{
    // The model name is passed twice, as the folder's literal and as the model. Model 0 asks the
    // owning component, and "NFe" is the fallback when there is none. Any other number leaves both
    // texts empty.
    QString modelo;
    if (Modelo == 55) modelo = QStringLiteral("NFe");
    else if (Modelo == 65) modelo = QStringLiteral("NFCe");
    else if (Modelo == 0)
        modelo = fpConfiguracoes->DFe() ? fpConfiguracoes->DFe()->GetNomeModeloDFe() : QStringLiteral("NFe");
    return GetPath(PathNFe, modelo, CNPJ, IE, Data, modelo);
}

QString TArquivosConfNFe::GetPathInu(const QString& CNPJ, const QString& IE)
{
    // Voidings are filed under the present moment; unlike the other two folders, the caller cannot
    // give a date.
    return GetPath(PathInu, QStringLiteral("Inu"), CNPJ, IE, rtl::Now());
}

QString TArquivosConfNFe::GetPathEvento(TdfeTpEvento tipoEvento, const QString& CNPJ, const QString& IE,
                                        rtl::TDateTime Data)
{
    // The event type becomes a further folder level just when AdicionarLiteral is on, so switching
    // that setting changes where later events are filed.
    QString dir = GetPath(PathEvento, QStringLiteral("Evento"), CNPJ, IE, Data);
    if (AdicionarLiteral) {
        if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
        dir += EventTypeToName(tipoEvento);
    }
    // mkpath also succeeds when the folder already exists, so the exception means that it could
    // not be created. The caller receives a folder that is there to write in.
    if (!QDir().mkpath(dir)) throw rtl::Exception(QStringLiteral("Não foi possível criar a pasta ") + dir);
    return dir;
}

void TArquivosConfNFe::GravarIni(rtl::TMemIniFile& ini) const
{
    // The base group writes its own entries first. An entry added here needs its counterpart in
    // LerIni with the same key.
    TArquivosConf::GravarIni(ini);
    ini.WriteBool(kSecaoNFe, QStringLiteral("SalvarEvento"), SalvarEvento);
    ini.WriteBool(kSecaoNFe, QStringLiteral("SalvarApenasNFeProcessadas"), SalvarApenasNFeProcessadas);
    ini.WriteBool(kSecaoNFe, QStringLiteral("EmissaoPathNFe"), EmissaoPathNFe);
    ini.WriteBool(kSecaoNFe, QStringLiteral("NormatizarMunicipios"), NormatizarMunicipios);
    ini.WriteString(kSecaoNFe, QStringLiteral("PathNFe"), PathNFe);
    ini.WriteString(kSecaoNFe, QStringLiteral("PathInu"), PathInu);
    ini.WriteString(kSecaoNFe, QStringLiteral("PathEvento"), PathEvento);
    ini.WriteString(kSecaoNFe, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

void TArquivosConfNFe::LerIni(const rtl::TMemIniFile& ini)
{
    TArquivosConf::LerIni(ini);
    SalvarEvento = ini.ReadBool(kSecaoNFe, QStringLiteral("SalvarEvento"), SalvarEvento);
    // The field's own value is the default, so loading a partial file over existing settings
    // changes just the entries it contains.
    SalvarApenasNFeProcessadas =
        ini.ReadBool(kSecaoNFe, QStringLiteral("SalvarApenasNFeProcessadas"), SalvarApenasNFeProcessadas);
    EmissaoPathNFe = ini.ReadBool(kSecaoNFe, QStringLiteral("EmissaoPathNFe"), EmissaoPathNFe);
    NormatizarMunicipios = ini.ReadBool(kSecaoNFe, QStringLiteral("NormatizarMunicipios"), NormatizarMunicipios);
    PathNFe = ini.ReadString(kSecaoNFe, QStringLiteral("PathNFe"), PathNFe);
    PathInu = ini.ReadString(kSecaoNFe, QStringLiteral("PathInu"), PathInu);
    PathEvento = ini.ReadString(kSecaoNFe, QStringLiteral("PathEvento"), PathEvento);
    PathArquivoMunicipios = ini.ReadString(kSecaoNFe, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

// ---- TConfiguracoesNFe -----------------------------------------------------------------------

TConfiguracoesNFe::TConfiguracoesNFe(rvd::TRvdComponent* AOwner) : TConfiguracoes(AOwner, false)
{
    // Called from this body because virtual calls from the base constructor would not reach
    // CreateGeral and CreateArquivos of this class. The lines after it then replace the general
    // defaults with those of the NF-e.
    Init();
    SessaoIni = QStringLiteral("NFe");
    WebServices().ResourceName = QStringLiteral("RvdNFeServicos");
}

// Geral() and Arquivos() cast to the NF-e types without a check, so these two factories must
// return those types.
std::unique_ptr<TGeralConf> TConfiguracoesNFe::CreateGeral() { return std::make_unique<TGeralConfNFe>(this); }
std::unique_ptr<TArquivosConf> TConfiguracoesNFe::CreateArquivos() { return std::make_unique<TArquivosConfNFe>(this); }

} // namespace dfe
