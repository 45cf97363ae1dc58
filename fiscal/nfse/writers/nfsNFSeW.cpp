// The RPS writer facade and the frame of every layout writer.

#include "fiscal/nfse/writers/nfsNFSeW.h"

#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/nfse/model/nfsNFSe.h"
#include "platform/rvd/RvdUtil.h"

#include <QRegularExpression>

namespace nfse {

namespace {

// An NCName; a prefix is one followed by its colon.
bool NomeXml(const QString& s, bool prefixo)
{
    // Both patterns are ASCII only and neither allows a colon inside the name: "ns2:" passes as a
    // prefix, while "ns2" and "a:b:" do not.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9._-]*$"));
    static const QRegularExpression comDoisPontos(QStringLiteral("^[A-Za-z_][A-Za-z0-9._-]*:$"));
    return (prefixo ? comDoisPontos : nome).match(s).hasMatch();
}

} // namespace

TNFSeWClass::TNFSeWClass(TNFSeW* owner) : FOwner(owner)
{
    Gerador.SetIgnorarTagNivel(QStringLiteral("|?xml version|NFSe xmlns|infNFSe versao|obsCont|obsFisco|"));
}

TNFSeWClass::~TNFSeWClass() = default;

QString TNFSeWClass::AtributoXml(const QString& nome, const QString& valor)
{
    // The leading space lets the result be appended straight to an element name, as GerarXml does
    // with Raiz + Atributo.
    return QLatin1Char(' ') + nome + QLatin1String("=\"") + rvd::XmlEncodeEntities(valor) + QLatin1Char('"');
}

QString TNFSeWClass::CidadeTomador(const TEndereco& e)
{
    if (e.CodigoMunicipio == QLatin1String("9999999")) return e.xMunicipio;
    bool ok = false;
    const int codigo = e.CodigoMunicipio.trimmed().toInt(&ok);
    // A failed toInt yields 0; the flag keeps that 0 from being looked up as if it were a code.
    return ok ? IbgeCodeToCityName(codigo) : QString();
}

QString TNFSeWClass::ObterNomeArquivo()
{
    if (!Moldura()) throw ERvdDFeException(ClassName() + QStringLiteral(".ObterNomeArquivo, não implementado"));
    // Digits of the series count too: an ID of "123A1" gives "1231.xml".
    return rvd::OnlyNumber(NFSe ? NFSe->InfID.ID : QString()) + QStringLiteral(".xml");
}

double TNFSeWClass::Reais(rtl::Currency c) { return rtl::RoundCents(c).ToDouble(); }

void TNFSeWClass::Campo(dfe::TdfeTipoCampo tipo, const char* id, const char* tag, int min, int max, int ocorrencias,
                        const QVariant& valor, const char* descricao)
{
    Gerador.wCampoNFSe(tipo, QString::fromLatin1(id), QString::fromLatin1(tag), min, max, ocorrencias, valor,
                       QString::fromUtf8(descricao));
}

// A name starting with a slash closes the group, so each caller has to pair its own opening and
// closing.
void TNFSeWClass::Grupo(const char* tag) { Gerador.wGrupoNFSe(QString::fromLatin1(tag)); }

void TNFSeWClass::GerarCpfCnpj(const char* id, const QString& digitos)
{
    Grupo("CpfCnpj");
    // Length alone decides, so the caller passes bare digits: a CPF with its punctuation has 14
    // characters and would go out as Cnpj. An empty value takes the Cpf branch.
    if (digitos.length() <= 11) Campo(dfe::tcStr, id, "Cpf", 11, 11, 1, digitos, "CPF");
    else Campo(dfe::tcStr, id, "Cnpj", 14, 14, 1, digitos, "CNPJ(MF)");
    Grupo("/CpfCnpj");
}

void TNFSeWClass::GerarRpsSubstituido()
{
    // Dereferenced without a check because GerarXml refuses a null document before it calls
    // GerarCorpo; call this from the body only.
    const TNFSe& n = *NFSe;
    if (n.RpsSubstituido.Numero.isEmpty()) return;
    Grupo("RpsSubstituido");
    Campo(dfe::tcStr, "#10", "Numero", 1, 15, 1, rvd::OnlyNumber(n.RpsSubstituido.Numero), "Numero do RPS Substituido");
    Campo(dfe::tcStr, "#11", "Serie", 1, 5, 1, n.RpsSubstituido.Serie, "Serie do RPS Substituido");
    Campo(dfe::tcStr, "#12", "Tipo", 1, 1, 1, NfseTipoRPSToText(n.RpsSubstituido.Tipo), "Tipo do RPS Substituido");
    Grupo("/RpsSubstituido");
}

void TNFSeWClass::GerarConstrucaoCivil()
{
    const TDadosConstrucaoCivil& c = NFSe->ConstrucaoCivil;
    if (c.CodigoObra.isEmpty()) return;
    // Betha's schema spells the group "ContrucaoCivil".
    const bool betha = Provedor == TnfseProvedor::proBetha;
    Grupo(betha ? "ContrucaoCivil" : "ConstrucaoCivil");
    Campo(dfe::tcStr, "#51", "CodigoObra", 1, 15, 1, c.CodigoObra, "Código da Obra");
    Campo(dfe::tcStr, "#52", "Art", 1, 15, 1, c.Art, "Arte");
    // Chosen by the same flag as the opening, since a change to one spelling alone would leave the
    // element unclosed.
    Grupo(betha ? "/ContrucaoCivil" : "/ConstrucaoCivil");
}

const TNFSeWClass::TMoldura& TNFSeWClass::MolduraRpsAbrasf()
{
    // Built once, on first use, and shared as const; a writer that needs a variation fills a row
    // of its own.
    static const TMoldura m = [] {
        TMoldura r;
        r.DefTiposDeServicoEnviar = TDefTipos::PorProvedor;
        r.AtributoNamespace = true;
        r.Raiz = QStringLiteral("Rps");
        r.RaizComAtributo = true;
        r.RegraID = TRegraID::DigitosNumeroSerie;
        return r;
    }();
    return m;
}

void TNFSeWClass::ChecarConfiguracao(const TMoldura& m) const
{
    const struct {
        const char* chave;
        const QString& valor;
        bool prefixo;
    } nomes[] = {{"Identificador", Identificador, false}, {"Prefixo3", Prefixo3, true}, {"Prefixo4", Prefixo4, true}};
    for (const auto& n : nomes) {
        // Only Identificador can be mandatory; the prefixes may be empty under every row.
        const bool exigido = m.ExigeIdentificador && !n.prefixo;
        // An empty optional value is skipped, while an empty mandatory one reaches NomeXml, fails
        // there and raises.
        if ((n.valor.isEmpty() && !exigido) || NomeXml(n.valor, n.prefixo)) continue;
        throw ERvdDFeException(
            QStringLiteral("Configuração do provedor inválida: %1 = \"%2\"").arg(QLatin1String(n.chave), n.valor));
    }
}

void TNFSeWClass::GerarAtributoNamespace(QString tipos)
{
    // Exactly one slash is supplied where NameSpace lacks it: "urn:a" with "b.xsd" gives
    // "urn:a/b.xsd", and "urn:a/" gives the same. With no schema file, NameSpace stays as it is.
    if (!NameSpace.endsWith(QLatin1Char('/')) && !tipos.isEmpty()) tipos.prepend(QLatin1Char('/'));
    if (!Prefixo4.trimmed().isEmpty()) {
        QString nome = Prefixo4;
        // Prefixo4 carries its colon for tag names, but the declaration wants it bare: "ns2:"
        // becomes xmlns:ns2.
        if (const qsizetype doisPontos = nome.indexOf(QLatin1Char(':')); doisPontos >= 0) nome.remove(doisPontos, 1);
        Atributo = AtributoXml(QStringLiteral("xmlns:") + nome, NameSpace + tipos);
    } else {
        Atributo = AtributoXml(QStringLiteral("xmlns"), NameSpace + tipos);
    }
}

void TNFSeWClass::DefinirID()
{
    const TIdentificacaoRps& rps = NFSe->IdentificacaoRps;
    switch (Moldura()->RegraID) {
    // The document keeps whatever ID it came with; the other rules overwrite it in the caller's
    // document.
    case TRegraID::NaoDefine: return;
    case TRegraID::DigitosNumeroSerie: NFSe->InfID.ID = rvd::OnlyNumber(rps.Numero) + rps.Serie; return;
    case TRegraID::NumeroRps: NFSe->InfID.ID = rps.Numero; return;
    case TRegraID::NumeroNFSe: NFSe->InfID.ID = NFSe->Numero; return;
    case TRegraID::Ultimos15:
        // Number 123 with series "A1" gives "0000000000123A1". When number and series exceed 15
        // characters, the leftmost ones are lost.
        NFSe->InfID.ID = (QString(15, QLatin1Char('0')) + rvd::OnlyNumber(rps.Numero) + rps.Serie).right(15);
        return;
    }
}

bool TNFSeWClass::GerarXml()
{
    const TMoldura* m = Moldura();
    if (!m) throw ERvdDFeException(ClassName() + QStringLiteral(".GerarXml, não implementado"));
    // Cleared ahead of the checks below, so a run they refuse leaves no text or alerts from the
    // previous one. The result at the end also depends on the list starting empty.
    Gerador.ListaDeAlertas.clear();
    Gerador.ArquivoFormatoXML.clear();
    Gerador.LimparNiveis();
    ChecarConfiguracao(*m);
    if (!NFSe) throw ERvdDFeException(ClassName() + QStringLiteral(".GerarXml, NFS-e não informada"));

    if (m->DefinePrefixo) Gerador.Prefixo = Prefixo4;
    if (!m->SeparadorDecimal.isNull()) Gerador.Opcoes.DecimalChar = m->SeparadorDecimal;
    // Suppressed decimals are the run's own: the generator keeps its setting for other writers.
    struct TRestaura {
        dfe::TGeradorOpcoes* opcoes;
        bool suprimir;
        // Being a destructor, it also runs when the body throws.
        ~TRestaura()
        {
            if (opcoes) opcoes->SuprimirDecimais = suprimir;
        }
    } restaura{m->SuprimirDecimais ? &Gerador.Opcoes : nullptr, Gerador.Opcoes.SuprimirDecimais};
    // Must follow the construction of restaura, which has to capture the old value first.
    if (m->SuprimirDecimais) Gerador.Opcoes.SuprimirDecimais = true;
    // Comes after the row's options, so a provider's choice overrides them.
    AplicarOpcoes();

    if (m->AtributoNamespace) {
        const bool deServico = m->DefTiposDeServicoEnviar == TDefTipos::Sempre ||
                               (m->DefTiposDeServicoEnviar == TDefTipos::PorProvedor && DefTiposPorProvedor());
        // On a copy: the settings stay as the caller gave them, so a second run builds the same.
        GerarAtributoNamespace(deServico ? ServicoEnviar : DefTipos);
        // Has to follow GerarAtributoNamespace, which assigns Atributo anew and would discard an
        // earlier adjustment.
        AjustarAtributo();
    }

    const QString raiz =
        m->Raiz.isEmpty() ? QString() : m->Raiz + (m->RaizComAtributo && AtributoNaRaiz() ? Atributo : QString());
    if (!raiz.isEmpty()) {
        if (m->RaizPrefixada) Gerador.wGrupoNFSe(raiz);
        else Gerador.wGrupo(raiz);
    }
    // Precedes the body so that GerarCorpo can write the ID, which gtAjustarRegistros also
    // receives afterwards.
    DefinirID();
    GerarCorpo();
    if (!raiz.isEmpty()) {
        // Closes with m->Raiz, not raiz, because a closing tag cannot carry the attribute.
        if (m->RaizPrefixada) Gerador.wGrupoNFSe(QLatin1Char('/') + m->Raiz);
        else Gerador.wGrupo(QLatin1Char('/') + m->Raiz);
    }
    if (m->AjustarRegistros) Gerador.gtAjustarRegistros(NFSe->InfID.ID);
    return Gerador.ListaDeAlertas.isEmpty();
}

// The plain writer matches the initial loNone and has no row, so GerarXml raises until
// SetLayOutXML picks a layout with a writer. The document is held by plain pointer and must
// outlive this object.
TNFSeW::TNFSeW(TNFSe* nfse) : FNFSe(nfse), FNFSeWClass(std::make_unique<TNFSeWClass>(this)) {}

TNFSeW::~TNFSeW() = default;

void TNFSeW::SetLayOutXML(TLayOutXML layout)
{
    if (layout == FLayOutXML) return;
    // Destroys the old writer with its generator and text; references obtained from NFSeWClass()
    // are invalid from here on.
    FNFSeWClass.reset();
    FNFSeWClass = CriaEscritor(layout, this);
    // A writer starts with a null document, so it is handed over on each change of layout.
    FNFSeWClass->NFSe = FNFSe;
    FLayOutXML = layout;
}

} // namespace nfse
