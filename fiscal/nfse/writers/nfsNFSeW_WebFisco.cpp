// The WebFisco RPS.

#include "fiscal/nfse/writers/nfsNFSeW_WebFisco.h"

#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/nfse/model/nfsNFSe.h"
#include "platform/rtl/DateUtils.h"

namespace nfse {

using dfe::tcDatVcto;
using dfe::tcDe2;
using dfe::tcInt;
using dfe::tcStr;

namespace {

const QString& TipoWebFisco()
{
    static const QString t = QStringLiteral("xsi:type=\"xsd:string\"");
    return t;
}

// The provider takes the user and the password as numbers: anything else would go as 0, a wrong
// login, so it stops the run with the request generator's messages.
qlonglong NumeroWebFisco(const QString& s, const char* mensagem)
{
    bool ok = false;
    const qlonglong v = s.trimmed().toLongLong(&ok);
    if (!ok) throw ERvdDFeException(QString::fromUtf8(mensagem));
    return v;
}

} // namespace

const TNFSeWClass::TMoldura* TNFSeW_WebFisco::Moldura() const
{
    static const TMoldura m = [] {
        TMoldura r;
        r.Raiz = QStringLiteral("EnvNfe");
        r.AjustarRegistros = false;
        return r;
    }();
    return &m;
}

TNFSeW_WebFisco::TLogin TNFSeW_WebFisco::Login() const
{
    const TNFSe& n = *NFSe;
    const char* usuario = "O usuário do provedor WebFisco deve ser numérico.";
    const char* senha = "A senha do provedor WebFisco deve ser numérica.";
    TLogin l;
    if (Ambiente == dfe::taHomologacao) {
        const TCredencialTeste& t = CredenciaisTesteWebFisco[n.OptanteSimplesNacional == TnfseSimNao::snSim ? 1 : 0];
        if (t.Usuario.trimmed().isEmpty() || t.Senha.trimmed().isEmpty() || t.Cnpj.trimmed().isEmpty())
            throw ERvdDFeException(QStringLiteral("Credenciais de homologação do provedor WebFisco não configuradas."));
        l.usuario = NumeroWebFisco(t.Usuario, usuario);
        l.senha = NumeroWebFisco(t.Senha, senha);
        l.prefeitura = QStringLiteral("00.000.000/0000-00");
        l.cnpj = t.Cnpj;
    } else {
        l.usuario = n.Prestador.Usuario;
        l.senha = NumeroWebFisco(n.Prestador.Senha, senha);
        l.prefeitura = n.Prestador.CnpjPrefeitura;
        l.cnpj = n.Prestador.Cnpj;
    }
    return l;
}

// Empty elements go long-form, each with its type, as the provider's parser wants them.
void TNFSeW_WebFisco::AplicarOpcoes()
{
    Login();
    Gerador.Opcoes.TagVaziaNoFormatoResumido = false;
}

void TNFSeW_WebFisco::C(dfe::TdfeTipoCampo tipo, const QString& tag, int max, const QVariant& valor)
{
    Gerador.wCampoNFSe(tipo, QString(), tag, 1, max, 1, valor, QString(), true, TipoWebFisco());
}

void TNFSeW_WebFisco::GerarCorpo()
{
    const TNFSe& n = *NFSe;
    const TLogin l = Login();
    C(tcInt, "usuario", 6, l.usuario);
    Gerador.wCampoNFSe(tcInt, QString(), QStringLiteral("pass"), 1, 6, 1, dfe::TSegredo{QString::number(l.senha)},
                       QString(), true, TipoWebFisco());
    C(tcStr, "prf", 18, l.prefeitura);
    C(tcStr, "usr", 18, l.cnpj);
    C(tcStr, "ctr", 8, n.IdentificacaoRps.Numero);
    GerarTomador();
    C(tcDatVcto, "dat", 10, n.DataEmissao);
    GerarSlots();
    GerarValores();
}

void TNFSeW_WebFisco::GerarTomador()
{
    const TDadosTomador& t = NFSe->Tomador;
    const TEndereco& e = t.Endereco;
    C(tcStr, "cnpj", 18, t.IdentificacaoTomador.CpfCnpj);
    C(tcStr, "cnpjn", 60, t.RazaoSocial);
    C(tcStr, "ie", 20, t.IdentificacaoTomador.InscricaoEstadual);
    C(tcStr, "im", 15, t.IdentificacaoTomador.InscricaoMunicipal);
    C(tcStr, "lgr", 60, e.Endereco);
    C(tcStr, "num", 6, e.Numero);
    C(tcStr, "cpl", 20, e.Complemento);
    C(tcStr, "bai", 40, e.Bairro);
    C(tcStr, "cid", 40, e.xMunicipio);
    C(tcStr, "est", 2, e.UF);
    C(tcStr, "cep", 8, e.CEP);
    C(tcStr, "fon", 12, t.Contato.Telefone);
    C(tcStr, "mail", 50, t.Contato.Email);
}

void TNFSeW_WebFisco::GerarSlots()
{
    const TNFSe& n = *NFSe;
    const TDadosServico& s = n.Servico;
    for (int i = 1; i <= 6; ++i) {
        C(tcStr, QStringLiteral("f%1n").arg(i), 15, QString());
        C(tcStr, QStringLiteral("f%1d").arg(i), 10, QString());
        C(tcDe2, QStringLiteral("f%1v").arg(i), 12, 0.0);
    }
    C(tcStr, "item1", 5, s.ItemListaServico);
    C(tcStr, "item2", 5, QString());
    C(tcStr, "item3", 5, QString());
    C(tcDe2, "aliq1", 5, s.Valores.Aliquota);
    C(tcDe2, "aliq2", 5, 0.0);
    C(tcDe2, "aliq3", 5, 0.0);
    // An RPS without service lines keeps the first slot at 0 and empty, with its alert.
    const bool linha = s.ItemServico.Count() > 0;
    C(tcDe2, "val1", 12, linha ? Reais(s.ItemServico[0].ValorUnitario) : 0.0);
    C(tcDe2, "val2", 12, 0.0);
    C(tcDe2, "val3", 12, 0.0);
    const bool proprio = n.PrestadorServico.Endereco.CodigoMunicipio == QString::number(s.MunicipioIncidencia);
    C(tcStr, "loc", 4, proprio ? QStringLiteral("0000") : s.CodigoMunicipio);
    C(tcStr, "ret", 3, s.Valores.IssRetido == TnfseIssRetido::irRetido ? QStringLiteral("SIM") : QStringLiteral("NAO"));
    C(tcStr, "txt", 720, linha ? s.ItemServico[0].Descricao : QString());
}

void TNFSeW_WebFisco::GerarValores()
{
    const TNFSe& n = *NFSe;
    const TValores& v = n.Servico.Valores;
    C(tcDe2, "val", 12, Reais(v.ValorServicos));
    C(tcDe2, "valtrib", 12, Reais(v.ValorServicos));
    C(tcDe2, "iss", 12, Reais(v.ValorIss));
    C(tcDe2, "issret", 12, Reais(v.ValorIssRetido));
    C(tcDe2, "desci", 12, Reais(v.DescontoIncondicionado));
    C(tcDe2, "desco", 12, Reais(v.DescontoCondicionado));
    for (const char* t : {"binss", "birrf", "bcsll", "bpis", "bcofins"}) C(tcDe2, t, 12, 0.0);
    for (const char* t : {"ainss", "airrf", "acsll", "apis", "acofins"}) C(tcDe2, t, 6, 0.0);
    C(tcDe2, "inss", 12, Reais(v.ValorInss));
    C(tcDe2, "irrf", 12, 0.0);
    C(tcDe2, "csll", 12, 0.0);
    C(tcDe2, "pis", 12, Reais(v.ValorPis));
    C(tcDe2, "cofins", 12, Reais(v.ValorCofins));
    for (int i = 4; i <= 8; ++i) C(tcStr, QStringLiteral("item%1").arg(i), 5, QString());
    for (int i = 4; i <= 8; ++i) C(tcDe2, QStringLiteral("aliq%1").arg(i), 5, 0.0);
    for (int i = 4; i <= 8; ++i) C(tcDe2, QStringLiteral("val%1").arg(i), 12, 0.0);
    C(tcStr, "iteser1", 5, n.Servico.ItemListaServico);
    for (int i = 2; i <= 8; ++i) C(tcStr, QStringLiteral("iteser%1").arg(i), 5, QString());
    C(tcDe2, "alqser1", 5, v.Aliquota);
    for (int i = 2; i <= 8; ++i) C(tcDe2, QStringLiteral("alqser%1").arg(i), 5, 0.0);
    C(tcDe2, "valser1", 12, Reais(v.ValorServicos));
    for (int i = 2; i <= 8; ++i) C(tcDe2, QStringLiteral("valser%1").arg(i), 12, 0.0);
    C(tcStr, "paisest", 60, QString());
    const bool simples = n.OptanteSimplesNacional == TnfseSimNao::snSim;
    C(tcDe2, "sssrecbr", 12, simples ? Reais(n.Prestador.ValorReceitaBruta) : 0.0);
    C(tcStr, "ssanexo", 15, QString());
    C(tcStr, "ssdtini", 10,
      simples ? rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), n.Prestador.DataInicioAtividade)
              : QStringLiteral(" "));
    C(tcStr, "percded", 6, QString());
    for (int i = 1; i <= 5; ++i)
        for (const char* s : {"itemsac%1", "itemsaq%1", "itemsav%1"})
            C(tcStr, QString::fromLatin1(s).arg(i), 60, QString());
}

} // namespace nfse
