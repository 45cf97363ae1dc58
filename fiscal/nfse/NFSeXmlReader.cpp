// The NFS-e read from its XML: elements are taken by their local name inside the part they belong
// to (provider, taker, RPS identification, values), so either layout and any namespace prefix read.

#include "fiscal/nfse/NFSeXmlReader.h"

#include "fiscal/nfse/RvdNFSe.h"

#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

namespace nfse {

namespace {

rtl::Currency Money(const QString& t) { return rtl::Currency(t.trimmed().toDouble()); }

rtl::TDateTime Data(const QString& t)
{
    QDateTime d = QDateTime::fromString(t.trimmed().left(19), Qt::ISODate);
    if (!d.isValid()) d = QDateTime(QDate::fromString(t.trimmed().left(10), Qt::ISODate), QTime(0, 0));
    return rtl::QDateTimeToDateTime(d);
}

bool In(const QStringList& path, const char* name) { return path.contains(QLatin1String(name)); }

void Endereco(TEndereco& e, const QString& tag, const QString& v)
{
    if (tag == QLatin1String("Endereco")) e.Endereco = v;
    else if (tag == QLatin1String("Numero")) e.Numero = v;
    else if (tag == QLatin1String("Complemento")) e.Complemento = v;
    else if (tag == QLatin1String("Bairro")) e.Bairro = v;
    else if (tag == QLatin1String("CodigoMunicipio")) e.CodigoMunicipio = v;
    else if (tag == QLatin1String("Uf")) e.UF = v;
    else if (tag == QLatin1String("Cep")) e.CEP = v;
}

void Contato(TContato& c, const QString& tag, const QString& v)
{
    if (tag == QLatin1String("Telefone")) c.Telefone = v;
    else if (tag == QLatin1String("Email")) c.Email = v;
}

void Valores(TValores& x, const QString& tag, const QString& v)
{
    if (tag == QLatin1String("ValorServicos")) x.ValorServicos = Money(v);
    else if (tag == QLatin1String("ValorDeducoes")) x.ValorDeducoes = Money(v);
    else if (tag == QLatin1String("ValorPis")) x.ValorPis = Money(v);
    else if (tag == QLatin1String("ValorCofins")) x.ValorCofins = Money(v);
    else if (tag == QLatin1String("ValorInss")) x.ValorInss = Money(v);
    else if (tag == QLatin1String("ValorIr")) x.ValorIr = Money(v);
    else if (tag == QLatin1String("ValorCsll")) x.ValorCsll = Money(v);
    else if (tag == QLatin1String("IssRetido")) x.IssRetido = v.trimmed() == QLatin1String("1") ? TnfseIssRetido::irRetido : TnfseIssRetido::irNaoRetido;
    else if (tag == QLatin1String("ValorIss")) x.ValorIss = Money(v);
    else if (tag == QLatin1String("ValorIssRetido")) x.ValorIssRetido = Money(v);
    else if (tag == QLatin1String("OutrasRetencoes")) x.OutrasRetencoes = Money(v);
    else if (tag == QLatin1String("BaseCalculo")) x.BaseCalculo = Money(v);
    else if (tag == QLatin1String("Aliquota")) x.Aliquota = v.trimmed().toDouble();
    else if (tag == QLatin1String("ValorLiquidoNfse")) x.ValorLiquidoNfse = Money(v);
    else if (tag == QLatin1String("DescontoCondicionado")) x.DescontoCondicionado = Money(v);
    else if (tag == QLatin1String("DescontoIncondicionado")) x.DescontoIncondicionado = Money(v);
}

TnfseSimNao SimNao(const QString& v) { return v.trimmed() == QLatin1String("1") ? TnfseSimNao::snSim : TnfseSimNao::snNao; }

// One leaf element of the NFS-e at `path` (its ancestors, outermost first).
void Campo(TNFSe& n, const QStringList& path, const QString& tag, const QString& v)
{
    const bool prestador = In(path, "PrestadorServico") || In(path, "Prestador");
    const bool tomador = In(path, "TomadorServico") || In(path, "Tomador");
    if (In(path, "NfseCancelamento")) {
        if (tag == QLatin1String("DataHora") || tag == QLatin1String("DataHoraCancelamento")) n.NfseCancelamento.DataHora = Data(v);
        return;
    }
    if (In(path, "IdentificacaoRps")) {
        if (tag == QLatin1String("Numero")) n.IdentificacaoRps.Numero = v;
        else if (tag == QLatin1String("Serie")) n.IdentificacaoRps.Serie = v;
        return;
    }
    if (prestador) {
        if (tag == QLatin1String("Cnpj") || tag == QLatin1String("Cpf")) n.PrestadorServico.IdentificacaoPrestador.Cnpj = v;
        else if (tag == QLatin1String("InscricaoMunicipal")) n.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal = v;
        else if (tag == QLatin1String("RazaoSocial")) n.PrestadorServico.RazaoSocial = v;
        else if (tag == QLatin1String("NomeFantasia")) n.PrestadorServico.NomeFantasia = v;
        else if (In(path, "Contato")) Contato(n.PrestadorServico.Contato, tag, v);
        else if (In(path, "Endereco")) Endereco(n.PrestadorServico.Endereco, tag, v);
        return;
    }
    if (tomador) {
        if (tag == QLatin1String("Cnpj") || tag == QLatin1String("Cpf")) n.Tomador.IdentificacaoTomador.CpfCnpj = v;
        else if (tag == QLatin1String("InscricaoMunicipal")) n.Tomador.IdentificacaoTomador.InscricaoMunicipal = v;
        else if (tag == QLatin1String("InscricaoEstadual")) n.Tomador.IdentificacaoTomador.InscricaoEstadual = v;
        else if (tag == QLatin1String("RazaoSocial")) n.Tomador.RazaoSocial = v;
        else if (In(path, "Contato")) Contato(n.Tomador.Contato, tag, v);
        else if (In(path, "Endereco")) Endereco(n.Tomador.Endereco, tag, v);
        return;
    }
    if (In(path, "Valores") || In(path, "ValoresNfse")) {
        Valores(n.Servico.Valores, tag, v);
        return;
    }
    if (In(path, "ItemServico") || In(path, "ItensServico")) return;
    if (tag == QLatin1String("Numero") && !In(path, "Servico")) n.Numero = v;
    else if (tag == QLatin1String("CodigoVerificacao")) n.CodigoVerificacao = v;
    else if (tag == QLatin1String("DataEmissao") && n.DataEmissao == 0) n.DataEmissao = Data(v);
    else if (tag == QLatin1String("Competencia")) n.Competencia = v;
    else if (tag == QLatin1String("NfseSubstituida")) n.NfseSubstituida = v;
    else if (tag == QLatin1String("OutrasInformacoes")) n.OutrasInformacoes = v;
    else if (tag == QLatin1String("NaturezaOperacao")) {
        bool ok = false;
        n.NaturezaOperacao = TextToNfseNaturezaOperacao(ok, v.trimmed());
    } else if (tag == QLatin1String("RegimeEspecialTributacao")) {
        const int r = v.trimmed().toInt();
        if (r >= 0 && r <= int(TnfseRegimeEspecialTributacao::retOutros)) n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao(r);
    } else if (tag == QLatin1String("OptanteSimplesNacional")) n.OptanteSimplesNacional = SimNao(v);
    else if (tag == QLatin1String("IncentivadorCultural") || tag == QLatin1String("IncentivoFiscal")) n.IncentivadorCultural = SimNao(v);
    else if (tag == QLatin1String("ItemListaServico")) n.Servico.ItemListaServico = v;
    else if (tag == QLatin1String("Discriminacao")) n.Servico.Discriminacao = v;
    else if (tag == QLatin1String("IssRetido")) Valores(n.Servico.Valores, tag, v); // beside the values in layout 2
}

} // namespace

void LerNFSeXml(const QByteArray& xml, TNFSe& n)
{
    QXmlStreamReader r(xml);
    QStringList path;
    bool achou = false, dentro = false;
    int nivelNfse = -1;
    QString texto;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            const QString tag = r.name().toString();
            if (!dentro && (tag == QLatin1String("InfNfse") || tag == QLatin1String("InfDeclaracaoPrestacaoServico") ||
                            tag == QLatin1String("InfRps"))) {
                dentro = true;
                nivelNfse = int(path.size());
            }
            path << tag;
            texto.clear();
        } else if (t == QXmlStreamReader::Characters) {
            texto += r.text();
        } else if (t == QXmlStreamReader::EndElement) {
            const QString tag = path.isEmpty() ? QString() : path.takeLast();
            if (dentro) Campo(n, path, tag, texto.trimmed());
            texto.clear();
            // The NFS-e ends with the element that held its first part.
            if (dentro && int(path.size()) == nivelNfse) {
                achou = true;
                break;
            }
        }
    }
    if (r.hasError() && !achou)
        throw ERvdNFSeException(QStringLiteral("Arquivo de NFS-e inválido: %1").arg(r.errorString()));
    if (!achou) throw ERvdNFSeException(QStringLiteral("Nenhuma NFS-e encontrada no arquivo."));
    if (n.Servico.ItemServico.Count() == 0 && n.Servico.Valores.ValorServicos != rtl::Currency()) {
        TItemServicoCollectionItem& item = n.Servico.ItemServico.Add();
        item.Descricao = n.Servico.Discriminacao;
        item.Quantidade = rtl::Currency(1);
        item.ValorUnitario = item.ValorTotal = n.Servico.Valores.ValorServicos;
    }
}

void LerNFSeArquivo(const QString& arquivo, TNFSe& nfse)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) throw ERvdNFSeException(QStringLiteral("Arquivo de NFS-e não encontrado: %1").arg(arquivo));
    LerNFSeXml(f.readAll(), nfse);
}

} // namespace nfse
