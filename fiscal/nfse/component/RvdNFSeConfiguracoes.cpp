// The NFS-e settings and the load of the city and provider parameter files.

#include "fiscal/nfse/component/RvdNFSeConfiguracoes.h"

#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QDir>

namespace nfse {

namespace {

// A folder of the parameter files joined with a file name, the name found whatever its case.
QString ParamFile(const QString& folder, const QString& name)
{
    QString pasta = folder.trimmed();
    if (win::IsWindowsPath(pasta) || pasta.contains(QLatin1Char('\\'))) pasta = win::MapPath(pasta);
    return win::ResolveCase(rtl::IncludeTrailingPathDelimiter(pasta) + name);
}

rtl::TMemIniFile OpenParamFile(const QString& fileName)
{
    rtl::TMemIniFile ini;
    if (!QFileInfo(fileName).isFile() || !ini.LoadFromFile(fileName))
        throw rtl::Exception(QStringLiteral("Arquivo de Parâmetro não encontrado: ") + fileName);
    return ini;
}

// Texto1, Texto2, ... joined, up to "FIM", an empty value or the first missing key.
QString ReadTemplate(const rtl::TMemIniFile& ini, const QString& section)
{
    QString texto;
    for (int n = 1;; ++n) {
        const QString parte =
            ini.ReadString(section, QStringLiteral("Texto") + QString::number(n), QStringLiteral("FIM"));
        if (parte.isEmpty() || parte == QLatin1String("FIM")) return texto;
        texto += parte;
    }
}

struct TEnvelopeDefaults {
    const char* section;
    TParamEnvelope TConfigEnvelope::*envelope;
    const char* tagGrupo;
    const char* tagElemento;
    const char* docElemento;
    const char* infElemento;
};

// In the order of the provider file; Teste is read for two providers only.
const TEnvelopeDefaults kEnvelopes[] = {
    {"Recepcionar", &TConfigEnvelope::Recepcionar, "EnviarLoteRpsEnvio", "LoteRps", "", ""},
    {"Teste", &TConfigEnvelope::Teste, "EnviarLoteRpsEnvio", "LoteRps", "", ""},
    {"ConsSit", &TConfigEnvelope::ConsSit, "ConsultarSituacaoLoteRpsEnvio", "", "ConsultarSituacaoLoteRpsEnvio", ""},
    {"ConsLote", &TConfigEnvelope::ConsLote, "ConsultarLoteRpsEnvio", "", "", ""},
    {"ConsNFSeRps", &TConfigEnvelope::ConsNFSeRps, "ConsultarNfseRpsEnvio", "", "", ""},
    {"ConsNFSe", &TConfigEnvelope::ConsNFSe, "ConsultarNfseEnvio", "", "", ""},
    {"Cancelar", &TConfigEnvelope::Cancelar, "CancelarNfseEnvio", "", "Pedido", ""},
    {"Gerar", &TConfigEnvelope::Gerar, "GerarNfseEnvio", "Rps", "", ""},
    {"RecSincrono", &TConfigEnvelope::RecSincrono, "EnviarLoteRpsSincronoEnvio", "LoteRps", "", ""},
    {"Substituir", &TConfigEnvelope::Substituir, "SubstituirNfseEnvio", "", "Pedido", "InfPedidoCancelamento"},
    {"AbrirSessao", &TConfigEnvelope::AbrirSessao, "", "", "", ""},
    {"FecharSessao", &TConfigEnvelope::FecharSessao, "", "", "", ""},
};

using P = TParametrosProvedorNFSe;

struct TBoolKey {
    const char* key;
    bool P::*field;
};

const TBoolKey kAssinar[] = {
    {"RPS", &P::Assinar_RPS},
    {"Lote", &P::Assinar_Lote},
    {"URI", &P::Assinar_URI},
    {"ConsSit", &P::Assinar_ConsSit},
    {"ConsLote", &P::Assinar_ConsLote},
    {"ConsNFSeRps", &P::Assinar_ConsNFSeRps},
    {"ConsNFSe", &P::Assinar_ConsNFSe},
    {"Cancelar", &P::Assinar_Cancelar},
    {"RpsGerar", &P::Assinar_RpsGerar},
    {"LoteGerar", &P::Assinar_LoteGerar},
    {"Substituir", &P::Assinar_Substituir},
    {"AbrirSessao", &P::Assinar_AbrirSessao},
    {"FecharSessao", &P::Assinar_FecharSessao},
};

const TBoolKey kRemover[] = {
    {"QuebradeLinhaRetorno", &P::Remover_QuebradeLinhaRetorno},
    {"EComercial", &P::Remover_EComercial},
    {"Tabulacao", &P::Remover_Tabulacao},
    {"TagQuebradeLinhaUnica", &P::Remover_TagQuebradeLinhaUnica},
};

struct TTextKey {
    const char* key;
    QString P::*field;
};

const TTextKey kSchemas[] = {
    {"DefTipos", &P::DefTipos},
    {"Cabecalho", &P::Schemas_Cabecalho},
    {"ServicoTeste", &P::ServicoTeste},
    {"ServicoEnviar", &P::ServicoEnviar},
    {"ServicoConSit", &P::ServicoConSit},
    {"ServicoConLot", &P::ServicoConLot},
    {"ServicoConRps", &P::ServicoConRps},
    {"ServicoConNfse", &P::ServicoConNfse},
    {"ServicoCancelar", &P::ServicoCancelar},
    {"ServicoGerar", &P::ServicoGerar},
    {"ServicoEnviarSincrono", &P::ServicoEnviarSincrono},
    {"ServicoSubstituir", &P::ServicoSubstituir},
    {"ServicoAbrirSessao", &P::ServicoAbrirSessao},
    {"ServicoFecharSessao", &P::ServicoFecharSessao},
};

// Teste first: the per-municipality form has no Teste key.
const TTextKey kSoapActions[] = {
    {"Teste", &P::SoapAction_Teste},
    {"Recepcionar", &P::SoapAction_Recepcionar},
    {"ConsSit", &P::SoapAction_ConsSit},
    {"ConsLote", &P::SoapAction_ConsLote},
    {"ConsNFSeRps", &P::SoapAction_ConsNFSeRps},
    {"ConsNFSe", &P::SoapAction_ConsNFSe},
    {"Cancelar", &P::SoapAction_Cancelar},
    {"Gerar", &P::SoapAction_Gerar},
    {"RecSincrono", &P::SoapAction_RecSincrono},
    {"Substituir", &P::SoapAction_Substituir},
    {"AbrirSessao", &P::SoapAction_AbrirSessao},
    {"FecharSessao", &P::SoapAction_FecharSessao},
};

// RecepcaoLoteRPS first: the default of the others.
const char* const kUrlKeys[] = {"RecepcaoLoteRPS", "ConsultaSitLoteRPS", "ConsultaLoteRPS", "ConsultaNFSeRPS",
                                "ConsultaNFSe",    "CancelaNFSe",        "GerarNFSe",       "RecepcaoSincrono",
                                "SubstituiNFSe",   "AbrirSessao",        "FecharSessao"};
QString P::*const kUrlH[] = {&P::URL_H_RecepcaoLoteRPS, &P::URL_H_ConsultaSitLoteRPS, &P::URL_H_ConsultaLoteRPS,
                             &P::URL_H_ConsultaNFSeRPS, &P::URL_H_ConsultaNFSe,       &P::URL_H_CancelaNFSe,
                             &P::URL_H_GerarNFSe,       &P::URL_H_RecepcaoSincrono,   &P::URL_H_SubstituiNFSe,
                             &P::URL_H_AbrirSessao,     &P::URL_H_FecharSessao};
QString P::*const kUrlP[] = {&P::URL_P_RecepcaoLoteRPS, &P::URL_P_ConsultaSitLoteRPS, &P::URL_P_ConsultaLoteRPS,
                             &P::URL_P_ConsultaNFSeRPS, &P::URL_P_ConsultaNFSe,       &P::URL_P_CancelaNFSe,
                             &P::URL_P_GerarNFSe,       &P::URL_P_RecepcaoSincrono,   &P::URL_P_SubstituiNFSe,
                             &P::URL_P_AbrirSessao,     &P::URL_P_FecharSessao};

const TTextKey kGrupoMsgRet[] = {
    {"GrupoMsg", &P::GrupoMsgRet_GrupoMsg},       {"Recepcionar", &P::GrupoMsgRet_Recepcionar},
    {"ConsSit", &P::GrupoMsgRet_ConsSit},         {"ConsLote", &P::GrupoMsgRet_ConsLote},
    {"ConsNFSeRPS", &P::GrupoMsgRet_ConsNFSeRPS}, {"ConsNFSe", &P::GrupoMsgRet_ConsNFSe},
    {"Cancelar", &P::GrupoMsgRet_Cancelar},       {"Gerar", &P::GrupoMsgRet_Gerar},
    {"RecSincrono", &P::GrupoMsgRet_RecSincrono}, {"Substituir", &P::GrupoMsgRet_Substituir},
    {"AbrirSessao", &P::GrupoMsgRet_AbrirSessao}, {"FecharSessao", &P::GrupoMsgRet_FecharSessao},
};

QString S(const char* s) { return QString::fromLatin1(s); }

} // namespace

QString CityFileProvider(int codigoMunicipio, const QString& pasta)
{
    const rtl::TMemIniFile cidades = OpenParamFile(ParamFile(pasta, QStringLiteral("Cidades.ini")));
    return cidades.ReadString(QString::number(codigoMunicipio), QStringLiteral("Provedor"), QString());
}

// ---- TEmitenteConfNFSe -----------------------------------------------------------------------

void TEmitenteConfNFSe::Assign(const TEmitenteConfNFSe& source)
{
    if (&source == this) return;
    CNPJ = source.CNPJ;
    InscMun = source.InscMun;
    RazSocial = source.RazSocial;
    WebUser = source.WebUser;
    WebSenha = source.WebSenha;
    WebFraseSecr = source.WebFraseSecr;
    WebChaveAcesso = source.WebChaveAcesso;
}

// ---- TGeralConfNFSe --------------------------------------------------------------------------

TGeralConfNFSe::TGeralConfNFSe(dfe::TConfiguracoes* AOwner) : dfe::TGeralConf(AOwner) {}

void TGeralConfNFSe::SetCodigoMunicipio(int value)
{
    FCodigoMunicipio = value;
    if (value != 0) LoadCityParameters();
}

void TGeralConfNFSe::LoadCityParameters()
{
    // Nothing of an earlier provider survives this load, whatever becomes of it.
    static_cast<TParametrosProvedorNFSe&>(*this) = TParametrosProvedorNFSe();
    FProvedor = TnfseProvedor::proNenhum;

    const QString codigo = QString::number(FCodigoMunicipio);
    if (PathIniCidades.trimmed().isEmpty()) PathIniCidades = dfe::TConfiguracoes::ApplicationPath();
    const rtl::TMemIniFile cidades = OpenParamFile(ParamFile(PathIniCidades, QStringLiteral("Cidades.ini")));
    auto cidade = [&](const char* key, const QString& def = QString()) {
        return cidades.ReadString(codigo, S(key), def);
    };
    FxProvedor = cidade("Provedor");
    bool ok = false;
    const TnfseProvedor provedor =
        TextToNfseProvedor(ok, FxProvedor == QLatin1String("ISSFortaleza") ? QStringLiteral("Ginfes") : FxProvedor);
    FxMunicipio = cidade("Nome");
    FxUF = cidade("UF");
    FxNomeURL_H = cidade("NomeURL_H");
    FxNomeURL_P = cidade("NomeURL_P");
    FxLinkURL_H = cidade("LinkURL_H");
    FxLinkURL_P = cidade("LinkURL_P");
    FBanco_P = cidade("Banco_P");
    FBanco_H = cidade("Banco_H", QStringLiteral("BANCO_DEMONSTRACAO"));
    VersaoDados = cidade("VersaoDados");
    VersaoAtrib = cidade("VersaoAtrib");

    const QString pastaProvedor =
        PathIniProvedor.trimmed().isEmpty() ? dfe::TConfiguracoes::ApplicationPath() : PathIniProvedor;
    const rtl::TMemIniFile ini = OpenParamFile(ParamFile(pastaProvedor, FxProvedor + QStringLiteral(".ini")));
    FProvedor = provedor;
    ReadProvider(ini);
}

void TGeralConfNFSe::ReadProvider(const rtl::TMemIniFile& ini)
{
    const QString codigo = QString::number(FCodigoMunicipio);
    auto texto = [&](const char* section, const QString& key, const QString& def = QString()) {
        return ini.ReadString(S(section), key, def);
    };
    auto aparado = [&](const char* section, const char* key) { return texto(section, S(key)).trimmed(); };
    auto comNomeP = [&](QString v) { return v.replace(QStringLiteral("%NomeURL_P%"), FxNomeURL_P); };
    auto comNomeH = [&](QString v) { return v.replace(QStringLiteral("%NomeURL_H%"), FxNomeURL_H); };

    VersaoSoap = aparado("Geral", "VersaoSoap");
    Prefixo2 = aparado("Geral", "Prefixo2");
    Prefixo3 = aparado("Geral", "Prefixo3");
    Prefixo4 = aparado("Geral", "Prefixo4");
    Identificador = aparado("Geral", "Identificador");
    QuebradeLinha = aparado("Geral", "QuebradeLinha");
    if (QuebradeLinha == QLatin1String("ENTER")) QuebradeLinha = QStringLiteral("\r\n");
    UseCertificado = ini.ReadBool(S("Geral"), S("UseCertificado"), false);

    for (const auto& k : kRemover) this->*k.field = ini.ReadBool(S("Remover"), S(k.key), false);

    NameSpace_Producao = comNomeP(texto("NameSpace", S("Producao")));
    NameSpace_Homologacao = comNomeH(texto("NameSpace", S("Homologacao")));

    for (const auto& k : kAssinar) this->*k.field = ini.ReadBool(S("Assinar"), S(k.key), false);

    Layout = texto("XML", S("Layout"), QStringLiteral("ABRASF"));
    if (VersaoDados.isEmpty()) VersaoDados = texto("XML", S("VersaoDados"));
    if (VersaoAtrib.isEmpty()) VersaoAtrib = texto("XML", S("VersaoAtrib"));
    VersaoXML = texto("XML", S("VersaoXML"));
    XML_NameSpace = aparado("XML", "NameSpace");
    XML_Cabecalho = ini.ReadBool(S("XML"), S("Cabecalho"), false);
    XML_Dados = ini.ReadBool(S("XML"), S("Dados"), false);
    if (Layout == QLatin1String("ABRASF"))
        Layout = VersaoXML == QLatin1String("1.00") ? QStringLiteral("ABRASFv1") : QStringLiteral("ABRASFv2");

    Schemas_Validar = ini.ReadBool(S("Schemas"), S("Validar"), true);
    for (const auto& k : kSchemas) this->*k.field = texto("Schemas", S(k.key));

    // Per municipality when its Recepcionar action is there; Teste is then left alone.
    const QString sufixo = QLatin1Char('_') + codigo;
    const bool acoesDaCidade = !texto("SoapAction", QStringLiteral("Recepcionar") + sufixo).isEmpty();
    for (const auto& k : kSoapActions) {
        if (acoesDaCidade && k.field == &P::SoapAction_Teste) continue;
        this->*k.field = texto("SoapAction", S(k.key) + (acoesDaCidade ? sufixo : QString()), QStringLiteral("*"));
    }

    auto enderecos = [&](const char* section, QString P::*const(&fields)[11], auto replace) {
        const QString fim = texto(section, S(kUrlKeys[0]) + sufixo).isEmpty() ? QString() : sufixo;
        const QString recepcao = replace(texto(section, S(kUrlKeys[0]) + fim));
        this->*fields[0] = recepcao;
        for (int i = 1; i < 11; ++i) this->*fields[i] = replace(texto(section, S(kUrlKeys[i]) + fim, recepcao));
    };
    enderecos("URL_H", kUrlH, comNomeH);
    enderecos("URL_P", kUrlP, comNomeP);

    ConfigEnvelope.CabecalhoMsg = ReadTemplate(ini, QStringLiteral("CabecalhoMsg"));
    const bool leTeste = FProvedor == TnfseProvedor::proSP || FProvedor == TnfseProvedor::proNotaBlu;
    for (const auto& e : kEnvelopes) {
        if (e.envelope == &TConfigEnvelope::Teste && !leTeste) continue;
        TParamEnvelope& env = ConfigEnvelope.*e.envelope;
        const QString secao = S(e.section);
        env.Texto = ReadTemplate(ini, secao);
        env.IncluiEncodingCab = ini.ReadBool(secao, S("IncluiEncodingCab"), false);
        env.IncluiEncodingDados = ini.ReadBool(secao, S("IncluiEncodingDados"), false);
        env.CabecalhoStr = ini.ReadBool(secao, S("CabecalhoStr"), XML_Cabecalho);
        env.DadosStr = ini.ReadBool(secao, S("DadosStr"), XML_Dados);
        env.TagGrupo = ini.ReadString(secao, S("TagGrupo"), S(e.tagGrupo));
        env.TagElemento = ini.ReadString(secao, S("TagElemento"), S(e.tagElemento));
        env.DocElemento = ini.ReadString(secao, S("DocElemento"), S(e.docElemento));
        env.InfElemento = ini.ReadString(secao, S("InfElemento"), S(e.infElemento));
    }

    RetornoNFSe = ReadTemplate(ini, QStringLiteral("RetornoNFSe"));

    // "*******" sends to the municipality's own link.
    const QString asteriscos = QStringLiteral("*******");
    QString link = texto("LinkNFSe", S("Producao"));
    if (link == asteriscos) link = texto("LinkNFSe", QStringLiteral("Producao") + sufixo);
    LinkNFSe_Producao = comNomeP(link);
    link = texto("LinkNFSe", S("Homologacao"));
    if (link == asteriscos) link = texto("LinkNFSe", QStringLiteral("Homologacao") + sufixo);
    LinkNFSe_Homologacao = comNomeH(link);

    DadosSenha = ReadTemplate(ini, QStringLiteral("DadosSenha"));

    for (const auto& k : kGrupoMsgRet) this->*k.field = texto("GrupoMsgRet", S(k.key));
}

// ---- TArquivosConfNFSe -----------------------------------------------------------------------

TArquivosConfNFSe::TArquivosConfNFSe(dfe::TConfiguracoes* AOwner) : dfe::TArquivosConf(AOwner) {}

QString TArquivosConfNFSe::GetPathGer(const QString& CNPJ, const QString& IE, rtl::TDateTime Data)
{
    return GetPath(PathGer, QStringLiteral("NFSe"), CNPJ, IE, Data);
}

QString TArquivosConfNFSe::SubFolder(const QString& base, const QString& literal, const QString& CNPJ,
                                     const QString& IE, rtl::TDateTime Data)
{
    if (!base.trimmed().isEmpty()) return GetPath(base, literal, CNPJ, IE, Data);
    const QString pasta = rtl::IncludeTrailingPathDelimiter(GetPathGer(CNPJ, IE, Data)) + literal;
    if (!QDir().mkpath(pasta)) throw rtl::Exception(QStringLiteral("Não foi possível criar a pasta ") + pasta);
    return pasta;
}

QString TArquivosConfNFSe::GetPathRPS(const QString& CNPJ, const QString& IE, rtl::TDateTime Data)
{
    return SubFolder(PathRPS, QStringLiteral("Recibos"), CNPJ, IE, Data);
}

QString TArquivosConfNFSe::GetPathNFSe(const QString& CNPJ, const QString& IE, rtl::TDateTime Data)
{
    return SubFolder(PathNFSe, QStringLiteral("Notas"), CNPJ, IE, Data);
}

// ---- TConfiguracoesNFSe ----------------------------------------------------------------------

TConfiguracoesNFSe::TConfiguracoesNFSe(rvd::TRvdComponent* AOwner) : dfe::TConfiguracoes(AOwner, false)
{
    Init();
    WebServices().ResourceName = QStringLiteral("RvdNFSeServicos");
}

std::unique_ptr<dfe::TGeralConf> TConfiguracoesNFSe::CreateGeral() { return std::make_unique<TGeralConfNFSe>(this); }

std::unique_ptr<dfe::TArquivosConf> TConfiguracoesNFSe::CreateArquivos()
{
    return std::make_unique<TArquivosConfNFSe>(this);
}

} // namespace nfse
