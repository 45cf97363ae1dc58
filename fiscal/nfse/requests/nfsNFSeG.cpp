// The frame of every NFS-e request: the attributes and the batch Id the builds share, and the
// field writers of their branches.

#include "fiscal/nfse/requests/nfsNFSeG.h"

#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/nfse/writers/nfsNFSeW.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

namespace {

using enum TnfseProvedor;

inline constexpr TnfseProvedores kVersaoMaiuscula{profintelISS, proSP, proNotaBlu};
inline constexpr TnfseProvedores kSemVersao{
    proTiplan,        proISSNET,    proWebISS,   proGINFES,   proAbaco,   proBetha,       proGovBR, proRecife,
    proSimplISS,      proThema,     proRJ,       proFISSLEX,  proGoiania, proIssCuritiba, proNatal, proSpeedGov,
    proPronim,        proSystemPro, proSalvador, proDBSeller, proLexsom,  proTinus,       proSJP,   proAgiliv2,
    proMetropolisWeb, progeNFe};
inline constexpr TnfseProvedores kComNameSpace{proSimplISS, proEL, proSimplISSv2};
inline constexpr TnfseProvedores kLoteComCnpjIm{proWebISS, proWebISSv2};
inline constexpr TnfseProvedores kLotePrefixado{proIssDSF,  proActcon, proSalvador, proTinus,     proBethav2,
                                                proSIAPNet, proGiss,   proRLZ,      proSimplISSv2};
inline constexpr TnfseProvedores kSemIdLote{proGovBR, proPronim};
inline constexpr TnfseProvedores kSemPrefixo3{proBetha, proBethav2};

constexpr int kAbacoManaus = 1302603;

} // namespace

void TNFSeG::SetCNPJ(const QString& valor) { FCNPJ = rvd::OnlyNumber(valor); }
void TNFSeG::SetCNPJTomador(const QString& valor) { FCNPJTomador = rvd::OnlyNumber(valor); }
void TNFSeG::SetCNPJInter(const QString& valor) { FCNPJInter = rvd::OnlyNumber(valor); }
void TNFSeG::SetCNPJPrefeitura(const QString& valor) { FCNPJPrefeitura = rvd::OnlyNumber(valor); }

QString TNFSeG::DataHoraSiam() const
{
    // The Brazilian short date and long time of the platform, never the machine's locale.
    const rtl::TDateTime agora = Relogio();
    QString t = rtl::DateToStr(agora) + QLatin1Char('_') + rtl::TimeToStr(agora);
    t.remove(QLatin1Char('/'));
    t.remove(QLatin1Char(':'));
    return t;
}

void TNFSeG::PrepareBuild()
{
    AtribVersao.clear();
    if (!VersaoDados.isEmpty() && !kSemVersao.Contem(Provedor)) {
        AtribVersao = TNFSeWClass::AtributoXml(
            kVersaoMaiuscula.Contem(Provedor) ? QStringLiteral("Versao") : QStringLiteral("versao"), VersaoDados);
    }

    AtribNameSpace = kComNameSpace.Contem(Provedor) ? QLatin1Char(' ') + NameSpaceDad : QString();

    if (kLoteComCnpjIm.Contem(Provedor)) {
        IdLote = QStringLiteral("Lote") + FCNPJ + IM + NumeroLote;
    } else if (kLotePrefixado.Contem(Provedor)) {
        IdLote = QStringLiteral("lote") + NumeroLote;
    } else if (Provedor == proAbaco) {
        IdLote = CodMunicipio == kAbacoManaus ? QStringLiteral("L") + NumeroLote : NumeroLote;
    } else if (Provedor == proSaatri) {
        IdLote = QStringLiteral("Lote_") + NumeroLote + QLatin1Char('_') + FCNPJ;
    } else if (Provedor == ProTecnos) {
        bool ok = false;
        int lote = NumeroLote.trimmed().toInt(&ok);
        if (!ok) lote = 1;
        QString numero = QString::number(lote);
        numero = numero.length() >= 16 ? numero.left(16) : rvd::PadLeft(numero, 16, QLatin1Char('0'));
        IdLote = QStringLiteral("1") + QString::number(rtl::YearOf(Relogio())) + FCNPJ + numero;
    } else if (Provedor == proEL) {
        IdLote = (QString(15, QLatin1Char('0')) + rvd::OnlyNumber(NumeroRps) + SerieRps).right(15);
    } else if (Provedor == proSiam) {
        IdLote = QStringLiteral("Lote_") + NumeroLote + QLatin1Char('_') + DataHoraSiam();
    } else {
        IdLote = NumeroLote;
    }

    AtribIdLote = Identificador.isEmpty() || kSemIdLote.Contem(Provedor)
                      ? QString()
                      : TNFSeWClass::AtributoXml(Identificador, IdLote);
    AtribIdCanc = Identificador.isEmpty() ? QString() : TNFSeWClass::AtributoXml(Identificador, IdCanc);

    if (kSemPrefixo3.Contem(Provedor)) Prefixo3.clear();
}

QString TNFSeG::Build(TRamo ramo, const TnfseProvedores& semPedido)
{
    PrepareBuild();
    Gerador.ArquivoFormatoXML.clear();
    Gerador.LimparNiveis();
    (this->*ramo)();
    QString resultado = Gerador.ArquivoFormatoXML;
    PossuiAlertas = !Gerador.ListaDeAlertas.isEmpty();
    if (semPedido.Contem(Provedor)) resultado.clear();
    return resultado;
}

void TNFSeG::WriteCpfCnpj(const QString& valor, bool agrupado)
{
    if (!agrupado) {
        Campo(dfe::tcStr, "#2", "Cnpj", 14, 14, 1, valor);
        return;
    }
    Grupo(QStringLiteral("CpfCnpj"));
    if (valor.length() > 11) Campo(dfe::tcStr, "#2", "Cnpj", 14, 14, 1, valor);
    else Campo(dfe::tcStr, "#2", "Cpf", 11, 11, 1, valor);
    Grupo(QStringLiteral("/CpfCnpj"));
}

QString TNFSeG::EquiplanoEntityCode(int codigoCidade)
{
    static constexpr struct {
        int ibge;
        const char* entidade;
    } kEntidades[] = {
        {4102307, "23"},  {4104501, "50"}, {4104659, "141"}, {4107207, "68"},  {4107736, "140"}, {4108403, "35"},
        {4109807, "332"}, {4113304, "53"}, {4119608, "104"}, {4120606, "28"},  {4122008, "19"},  {4123501, "54"},
        {4125209, "163"}, {4126306, "61"}, {4127106, "260"}, {4127700, "136"},
    };
    for (const auto& e : kEntidades) {
        if (e.ibge == codigoCidade) return QString::fromLatin1(e.entidade);
    }
    return {};
}

void TNFSeG::Campo(dfe::TdfeTipoCampo tipo, const char* id, const char* tag, int min, int max, int ocorrencias,
                   const QVariant& valor)
{
    Gerador.wCampoNFSe(tipo, QString::fromLatin1(id), QString::fromLatin1(tag), min, max, ocorrencias, valor);
}

void TNFSeG::CampoSecreto(const char* id, const char* tag, int min, int max, const QString& valor)
{
    Gerador.wCampoNFSe(dfe::tcStr, QString::fromLatin1(id), QString::fromLatin1(tag), min, max, 1,
                       dfe::TSegredo{valor});
}

void TNFSeG::CampoCredencial(const char* tag, const QString& valor)
{
    // The provider compares the value byte for byte: only the characters XML needs are coded.
    dfe::TGeradorOpcoes& o = Gerador.Opcoes;
    const bool acentos = o.RetirarAcentos, espacos = o.RetirarEspacos;
    o.RetirarAcentos = false;
    o.RetirarEspacos = false;
    Gerador.wCampoNFSe(dfe::tcStrOrig, QString(), QString::fromLatin1(tag), 0, 0x7fff, 1, dfe::TSegredo{valor});
    o.RetirarAcentos = acentos;
    o.RetirarEspacos = espacos;
}

void TNFSeG::ListaRps(const QString& prefixo, const char* tag)
{
    const QString nome = prefixo + QLatin1String(tag) + QLatin1Char('>');
    Bruto(QLatin1Char('<') + nome + Notas + QLatin1String("</") + nome);
}

void TNFSeG::CampoLiteral(const char* tag, const QString& valor)
{
    const dfe::TGeradorOpcoes opcoes = Gerador.Opcoes;
    const QString prefixo = Gerador.Prefixo;
    Gerador.Opcoes.RetirarAcentos = false;
    Gerador.Opcoes.RetirarEspacos = false;
    Gerador.Opcoes.TagVaziaNoFormatoResumido = false;
    Gerador.Prefixo.clear();
    Gerador.wCampoNFSe(dfe::tcStrOrig, QString(), QString::fromLatin1(tag), 0, 0x7fff, 1, valor);
    Gerador.Opcoes = opcoes;
    Gerador.Prefixo = prefixo;
}

void TNFSeG::Webxml(const char* operacao, const QString& interno)
{
    Grupo(QStringLiteral("Nfse.Execute xmlns=\"nfse\""));
    Campo(dfe::tcStr, "", "Operacao", 1, 1, 1, QString::fromLatin1(operacao));
    CampoSecreto("", "Usuario", 1, 1, UserWeb);
    CampoSecreto("", "Senha", 1, 1, SenhaWeb);
    Campo(dfe::tcStr, "", "Webxml", 1, 1, 1, interno);
    Grupo(QStringLiteral("/Nfse.Execute"));
}

QString TNFSeG::WebxmlIdentificacao(bool comSequencia) const
{
    dfe::TGerador interno;
    interno.Opcoes = Gerador.Opcoes;
    interno.Opcoes.IdentarXML = false;
    interno.Opcoes.SaidaUTF8 = false;
    const auto campo = [&interno](const char* tag, const QString& valor) {
        interno.wCampo(dfe::tcStr, QString(), QString::fromLatin1(tag), 0, 0x7fff, 1, valor);
    };
    interno.wGrupo(QStringLiteral("NFSE"));
    interno.wGrupo(QStringLiteral("IDENTIFICACAO"));
    campo("INSCRICAO", IM);
    campo("LOTE", NumeroLote);
    if (comSequencia) campo("SEQUENCIA", NumeroNFSe);
    interno.wGrupo(QStringLiteral("/IDENTIFICACAO"));
    interno.wGrupo(QStringLiteral("/NFSE"));
    return interno.ArquivoFormatoXML;
}

void TNFSeG::CredenciaisSigep()
{
    Gerador.Prefixo = Prefixo4;
    Grupo(QStringLiteral("credenciais"));
    CampoSecreto("#01", "usuario", 1, 15, UserWeb);
    CampoSecreto("#02", "senha", 1, 5, SenhaWeb);
    CampoSecreto("#03", "chavePrivada", 1, 1, ChaveAcessoPrefeitura);
    Grupo(QStringLiteral("/credenciais"));
}

void TNFSeG::ValidarWebFisco() const
{
    // The provider takes both as numbers: anything else would go as 0, a wrong credential.
    bool ok = false;
    UserWeb.trimmed().toLongLong(&ok);
    if (!ok) throw ERvdDFeException(QStringLiteral("O usuário do provedor WebFisco deve ser numérico."));
    SenhaWeb.trimmed().toLongLong(&ok);
    if (!ok) throw ERvdDFeException(QStringLiteral("A senha do provedor WebFisco deve ser numérica."));
}

double TNFSeG::Reais(rtl::Currency c) { return rtl::RoundCents(c).ToDouble(); }

} // namespace nfse
