// The SP RPS.

#include "fiscal/nfse/writers/nfsNFSeW_SP.h"

#include "fiscal/nfse/model/nfsNFSe.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

using dfe::tcDat;
using dfe::tcDe2;
using dfe::tcDe4;
using dfe::tcStr;
using enum TnfseProvedor;

namespace {

QString CodigoTipoRps(TnfseTipoRPS t)
{
    switch (t) {
    case TnfseTipoRPS::trRps: return QStringLiteral("RPS");
    case TnfseTipoRPS::trNotaConjugada: return QStringLiteral("RPS-M");
    case TnfseTipoRPS::trCupom: return QStringLiteral("RPS-C");
    case TnfseTipoRPS::trNenhum: break;
    }
    return QString();
}

QString CodigoRetido(TnfseIssRetido r)
{
    switch (r) {
    case TnfseIssRetido::irRetido: return QStringLiteral("true");
    case TnfseIssRetido::irNaoRetido: return QStringLiteral("false");
    case TnfseIssRetido::irSubstituicao: break;
    }
    return QString();
}

} // namespace

const TNFSeWClass::TMoldura* TNFSeW_SP::Moldura() const
{
    static const TMoldura m = [] {
        TMoldura r;
        r.DefinePrefixo = false;
        r.SuprimirDecimais = true;
        r.Raiz = QStringLiteral("RPS");
        r.RegraID = TRegraID::NumeroRps;
        return r;
    }();
    return &m;
}

// The layout has no namespace prefix, whatever Prefixo4 holds.
void TNFSeW_SP::AplicarOpcoes() { Gerador.Prefixo.clear(); }

QString TNFSeW_SP::TextoAliquota(double aliquota, TnfseProvedor provedor)
{
    if (aliquota <= 0) return QStringLiteral("0");
    const double valor = provedor == proSP ? aliquota / 100 : aliquota;
    return rtl::FormatFloat(QStringLiteral("0.00##"), valor).replace(QLatin1Char(','), QLatin1Char('.'));
}

void TNFSeW_SP::GerarCorpo()
{
    const TNFSe& n = *NFSe;
    const TValores& v = n.Servico.Valores;
    Campo(tcStr, "#1", "Assinatura", 1, 2000, 1, n.Assinatura, "");
    Grupo("ChaveRPS");
    Campo(tcStr, "#2", "InscricaoPrestador", 1, 11, 1, n.Prestador.InscricaoMunicipal, "");
    Campo(tcStr, "#3", "SerieRPS", 1, 2, 1, n.IdentificacaoRps.Serie, "");
    Campo(tcStr, "#4", "NumeroRPS", 1, 12, 1, n.IdentificacaoRps.Numero, "Numero do RPS");
    Grupo("/ChaveRPS");
    Campo(tcStr, "#5", "TipoRPS", 1, 5, 1, CodigoTipoRps(n.IdentificacaoRps.Tipo), "");
    Campo(tcDat, "#6", "DataEmissao", 1, 10, 1, n.DataEmissao, "");
    Campo(tcStr, "#7", "StatusRPS", 1, 1, 1,
          n.Status == TnfseStatusRPS::srCancelado ? QStringLiteral("C") : QStringLiteral("N"), "");
    Campo(tcStr, "#8", "TributacaoRPS", 1, 1, 1, TributacaoRPSToLetter(n.TipoTributacaoRPS), "");
    Campo(tcDe2, "#9", "ValorServicos", 1, 15, 1, Reais(v.ValorServicos), "");
    Campo(tcDe2, "#10", "ValorDeducoes", 1, 15, 1, Reais(v.ValorDeducoes), "");
    Campo(tcDe2, "#11", "ValorPIS", 1, 15, 0, Reais(v.ValorPis), "");
    Campo(tcDe2, "#12", "ValorCOFINS", 1, 15, 0, Reais(v.ValorCofins), "");
    Campo(tcDe2, "#13", "ValorINSS", 1, 15, 0, Reais(v.ValorInss), "");
    Campo(tcDe2, "#14", "ValorIR", 1, 15, 0, Reais(v.ValorIr), "");
    Campo(tcDe2, "#15", "ValorCSLL", 1, 15, 0, Reais(v.ValorCsll), "");
    Campo(tcStr, "#16", "CodigoServico", 1, 5, 1, rvd::OnlyNumber(n.Servico.ItemListaServico), "");
    Campo(tcStr, "#17", "AliquotaServicos", 1, 6, 1, TextoAliquota(v.Aliquota, Provedor), "");
    Campo(tcStr, "#18", "ISSRetido", 1, 5, 1, CodigoRetido(v.IssRetido), "");
    GerarTomador();
    GerarIntermediario();
    Campo(tcStr, "#33", "Discriminacao", 1, 2000, 1, n.Servico.Discriminacao, "");
    Campo(tcDe2, "#34", "ValorCargaTributaria", 1, 15, 0, Reais(n.Servico.ValorCargaTributaria), "");
    Campo(tcDe4, "#35", "PercentualCargaTributaria", 1, 5, 0, n.Servico.PercentualCargaTributaria.ToDouble(), "");
    Campo(tcStr, "#36", "FonteCargaTributaria", 1, 10, 0, n.Servico.FonteCargaTributaria, "");
    Campo(tcStr, "#37", "CodigoCEI", 1, 12, 0, n.ConstrucaoCivil.NumeroCei, "");
    Campo(tcStr, "#38", "MatriculaObra", 1, 12, 0, n.ConstrucaoCivil.NumeroMatricula, "");
    Campo(tcStr, "#39", "NumeroEncapsulamento", 1, 12, 0, n.ConstrucaoCivil.NumeroEncapsulamento, "");
    if (Provedor == proSP && n.TipoTributacaoRPS != TnfseTTributacaoRPS::ttTribnoMun)
        Campo(tcStr, "#40", "MunicipioPrestacao", 1, 7, 0, QString::number(n.Servico.MunicipioIncidencia), "");
}

void TNFSeW_SP::GerarTomador()
{
    const TDadosTomador& t = NFSe->Tomador;
    if (const QString digitos = rvd::OnlyNumber(t.IdentificacaoTomador.CpfCnpj); !digitos.isEmpty()) {
        Grupo("CPFCNPJTomador");
        Gerador.wCampoCNPJCPF(QStringLiteral("#19"), QStringLiteral("#20"), digitos);
        Grupo("/CPFCNPJTomador");
    }
    Campo(tcStr, "#21", "InscricaoMunicipalTomador", 1, 8, 0,
          rvd::OnlyNumber(t.IdentificacaoTomador.InscricaoMunicipal), "");
    Campo(tcStr, "#22", "InscricaoEstadualTomador", 1, 19, 0, rvd::OnlyNumber(t.IdentificacaoTomador.InscricaoEstadual),
          "");
    Campo(tcStr, "#23", "RazaoSocialTomador", 1, 75, 0, t.RazaoSocial, "");
    const TEndereco& e = t.Endereco;
    Grupo("EnderecoTomador");
    Campo(tcStr, "#24", "TipoLogradouro", 0, 10, 0, e.TipoLogradouro, "");
    Campo(tcStr, "#25", "Logradouro", 1, 50, 0, e.Endereco, "");
    Campo(tcStr, "#26", "NumeroEndereco", 1, 9, 0, e.Numero, "");
    Campo(tcStr, "#27", "ComplementoEndereco", 1, 30, 0, e.Complemento, "");
    Campo(tcStr, "#28", "Bairro", 1, 50, 0, e.Bairro, "");
    Campo(tcStr, "#29", "Cidade", 1, 10, 0, e.CodigoMunicipio, "");
    Campo(tcStr, "#30", "UF", 1, 2, 0, e.UF, "");
    Campo(tcStr, "#31", "CEP", 1, 8, 0, rvd::OnlyNumber(e.CEP), "");
    Grupo("/EnderecoTomador");
    Campo(tcStr, "#32", "EmailTomador", 1, 75, 0, t.Contato.Email, "");
}

void TNFSeW_SP::GerarIntermediario()
{
    const TIdentificacaoIntermediarioServico& i = NFSe->IntermediarioServico;
    const QString digitos = rvd::OnlyNumber(i.CpfCnpj);
    if (digitos.isEmpty()) return;
    Grupo("CPFCNPJIntermediario");
    Gerador.wCampoCNPJCPF(QStringLiteral("#41"), QStringLiteral("#42"), digitos);
    Grupo("/CPFCNPJIntermediario");
    Campo(tcStr, "#43", "InscricaoMunicipalIntermediario", 1, 8, 0, rvd::OnlyNumber(i.InscricaoMunicipal), "");
    Campo(tcStr, "#44", "ISSRetidoIntermediario", 1, 5, 0, CodigoRetido(i.IssRetido), "");
    Campo(tcStr, "#45", "EmailIntermediario", 1, 75, 0, i.EMail, "");
}

} // namespace nfse
