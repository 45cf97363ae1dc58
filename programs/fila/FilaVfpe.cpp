#include "programs/fila/FilaVfpe.h"

#include "core/Funcoes/FuncoesU.h"
#include "fiscal/core/xml/dfeLeitor.h"

#include <functional>

namespace fila::vfpe {

using dfe::TdfeTipoCampo;
using dfe::TGerador;

namespace {

void Parametro(TGerador& g, const QString& nome, TdfeTipoCampo tipo, const QVariant& valor)
{
    g.wGrupo(QStringLiteral("Parametro"));
    g.wCampo(dfe::tcStr, QString(), QStringLiteral("Nome"), 1, 99, 1, nome);
    g.wCampo(tipo, QString(), QStringLiteral("Valor"), 1, 99, 1, tipo == dfe::tcStr ? QVariant(valor.toString().trimmed()) : valor);
    g.wGrupo(QStringLiteral("/Parametro"));
}

// The common frame around the method's parameters.
bool Gerar(TGerador& g, int identificador, const QString& chave, const QString& metodo,
           const std::function<void(TGerador&)>& parametros)
{
    g.ArquivoFormatoXML.clear();
    g.ListaDeAlertas.clear();
    g.Opcoes.IdentarXML = false;
    g.wGrupo(QStringLiteral("Integrador"));
    g.wGrupo(QStringLiteral("Identificador"));
    g.wCampo(dfe::tcInt, QString(), QStringLiteral("Valor"), 1, 99, 1, identificador);
    g.wGrupo(QStringLiteral("/Identificador"));
    g.wGrupo(QStringLiteral("Componente Nome=\"VFP-e\""));
    g.wGrupo(QStringLiteral("Metodo Nome=\"%1\"").arg(metodo));
    g.wGrupo(QStringLiteral("Construtor"));
    g.wGrupo(QStringLiteral("Parametros"));
    Parametro(g, QStringLiteral("chaveAcessoValidador"), dfe::tcStr, chave);
    g.wGrupo(QStringLiteral("/Parametros"));
    g.wGrupo(QStringLiteral("/Construtor"));
    g.wGrupo(QStringLiteral("Parametros"));
    parametros(g);
    g.wGrupo(QStringLiteral("/Parametros"));
    g.wGrupo(QStringLiteral("/Metodo"));
    g.wGrupo(QStringLiteral("/Componente"));
    g.wGrupo(QStringLiteral("/Integrador"));
    return g.ListaDeAlertas.isEmpty();
}

// The shortest decimal form with a comma: 10.5 -> "10,5", 10 -> "10".
QString DecimalCommaText(double v)
{
    QString t = QString::number(v, 'f', 10);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString Text(dfe::TLeitor& l, const char* tag) { return l.rCampo(dfe::tcStr, QLatin1String(tag)).toString(); }
int Int(dfe::TLeitor& l, const char* tag) { return l.rCampo(dfe::tcInt, QLatin1String(tag)).toInt(); }
double Amount(dfe::TLeitor& l, const char* tag) { return l.rCampo(dfe::tcDe2, QLatin1String(tag)).toDouble(); }

dfe::TLeitor Reader(const QString& xml)
{
    dfe::TLeitor l;
    l.Arquivo = xml;
    l.Grupo = xml;
    return l;
}

bool PlainAnswer(const QString& xml)
{
    return !xml.contains(QLatin1String("retorno"), Qt::CaseInsensitive) &&
           !xml.contains(QLatin1String("Integrador"), Qt::CaseInsensitive);
}

} // namespace

// ---- Requests -----------------------------------------------------------------------------------

void TEnviarPagamento::Clear()
{
    Identificador = 0;
    ChaveAcessoValidador.clear();
    ChaveRequisicao.clear();
    Estabelecimento.clear();
    SerialPOS.clear();
    CNPJ.clear();
    IcmsBase = 0;
    ValorTotalVenda = 0;
}

QByteArray TEnviarPagamento::AsXMLString() const
{
    TEnviarPagamentoW w(*this);
    w.GerarXml();
    return w.Gerador.ArquivoFormatoXML.toLatin1();
}

void TEnviarPagamento::SetAsXMLString(const QByteArray& xml) { LerEnviarPagamento(QString::fromLatin1(xml), *this); }

QByteArray TStatusPagamento::AsXMLString() const
{
    TStatusPagamentoW w(*this);
    w.GerarXml();
    return w.Gerador.ArquivoFormatoXML.toLatin1();
}

QByteArray TRespostaFiscal::AsXMLString() const
{
    TRespostaFiscalW w(*this);
    w.GerarXml();
    return w.Gerador.ArquivoFormatoXML.toLatin1();
}

QByteArray TVerificarStatusValidador::AsXMLString() const
{
    TVerificarStatusValidadorW w(*this);
    w.GerarXml();
    return w.Gerador.ArquivoFormatoXML.toLatin1();
}

// ---- Writers ------------------------------------------------------------------------------------

TEnviarPagamentoW::TEnviarPagamentoW(const TEnviarPagamento& request, QString totalAsTextKey)
    : r_(request), key_(std::move(totalAsTextKey))
{
}

QString TEnviarPagamentoW::TotalAsTextKey() { return FuncoesU::MiravSetting(QStringLiteral("ChaveValidadorTotalTexto")); }

bool TEnviarPagamentoW::GerarXml()
{
    return Gerar(Gerador, r_.Identificador, r_.ChaveAcessoValidador, QStringLiteral("EnviarPagamento"), [this](TGerador& g) {
        Parametro(g, QStringLiteral("ChaveRequisicao"), dfe::tcStr, r_.ChaveRequisicao);
        Parametro(g, QStringLiteral("Estabelecimento"), dfe::tcStr, r_.Estabelecimento);
        Parametro(g, QStringLiteral("SerialPos"), dfe::tcStr, r_.SerialPOS);
        Parametro(g, QStringLiteral("Cnpj"), dfe::tcStr, r_.CNPJ);
        Parametro(g, QStringLiteral("IcmsBase"), dfe::tcDe2, r_.IcmsBase);
        if (!key_.isEmpty() && r_.ChaveAcessoValidador == key_)
            Parametro(g, QStringLiteral("ValorTotalVenda"), dfe::tcStr, DecimalCommaText(r_.ValorTotalVenda));
        else
            Parametro(g, QStringLiteral("ValorTotalVenda"), dfe::tcDe2, r_.ValorTotalVenda);
        Parametro(g, QStringLiteral("HabilitarMultiplosPagamentos"), dfe::tcBoolStr, r_.HabilitarMultiplosPagamentos);
        Parametro(g, QStringLiteral("HabilitarControleAntiFraude"), dfe::tcBoolStr, r_.HabilitarControleAntiFraude);
        Parametro(g, QStringLiteral("CodigoMoeda"), dfe::tcStr, r_.CodigoMoeda);
        Parametro(g, QStringLiteral("EmitirCupomNFCE"), dfe::tcBoolStr, r_.EmitirCupomNFCE);
        Parametro(g, QStringLiteral("OrigemPagamento"), dfe::tcStr, r_.OrigemPagamento);
    });
}

bool TStatusPagamentoW::GerarXml()
{
    return Gerar(Gerador, r_.Identificador, r_.ChaveAcessoValidador, QStringLiteral("EnviarStatusPagamento"), [this](TGerador& g) {
        Parametro(g, QStringLiteral("CodigoAutorizacao"), dfe::tcStr, r_.CodigoAutorizacao);
        Parametro(g, QStringLiteral("Bin"), dfe::tcStr, r_.Bin);
        Parametro(g, QStringLiteral("DonoCartao"), dfe::tcStr, r_.DonoCartao);
        Parametro(g, QStringLiteral("DataExpiracao"), dfe::tcStr, r_.DataExpiracao);
        Parametro(g, QStringLiteral("InstituicaoFinanceira"), dfe::tcStr, r_.InstituicaoFinanceira);
        Parametro(g, QStringLiteral("Parcelas"), dfe::tcInt, r_.Parcelas);
        Parametro(g, QStringLiteral("CodigoPagamento"), dfe::tcStr, r_.CodigoPagamento);
        Parametro(g, QStringLiteral("ValorPagamento"), dfe::tcDe2, r_.ValorPagamento);
        Parametro(g, QStringLiteral("idFila"), dfe::tcInt, r_.IDFila);
        Parametro(g, QStringLiteral("Tipo"), dfe::tcStr, r_.Tipo);
        Parametro(g, QStringLiteral("UltimosQuatroDigitos"), dfe::tcInt, r_.UltimosQuatroDigitos);
    });
}

bool TRespostaFiscalW::GerarXml()
{
    return Gerar(Gerador, r_.Identificador, r_.ChaveAcessoValidador, QStringLiteral("RespostaFiscal"), [this](TGerador& g) {
        Parametro(g, QStringLiteral("idFila"), dfe::tcInt, r_.IDFila);
        Parametro(g, QStringLiteral("ChaveAcesso"), dfe::tcStr, r_.ChaveAcesso);
        Parametro(g, QStringLiteral("Nsu"), dfe::tcStr, r_.Nsu);
        Parametro(g, QStringLiteral("NumerodeAprovacao"), dfe::tcStr, r_.NumerodeAprovacao);
        Parametro(g, QStringLiteral("Bandeira"), dfe::tcStr, r_.Bandeira);
        Parametro(g, QStringLiteral("Adquirente"), dfe::tcStr, r_.Adquirente);
        Parametro(g, QStringLiteral("CNPJ"), dfe::tcStr, r_.CNPJ);
        Parametro(g, QStringLiteral("ImpressaoFiscal"), dfe::tcStr, r_.ImpressaoFiscal);
        Parametro(g, QStringLiteral("NumeroDocumento"), dfe::tcStr, r_.NumeroDocumento);
    });
}

bool TVerificarStatusValidadorW::GerarXml()
{
    return Gerar(Gerador, r_.Identificador, r_.ChaveAcessoValidador, QStringLiteral("VerificarStatusValidador"),
                 [this](TGerador& g) {
                     Parametro(g, QStringLiteral("idFila"), dfe::tcInt, r_.IDFila);
                     Parametro(g, QStringLiteral("cnpj"), dfe::tcStr, r_.CNPJ);
                 });
}

// ---- Answers ------------------------------------------------------------------------------------

void LerIntegradorResposta(const QString& xml, TIntegradorResposta& out)
{
    dfe::TLeitor l = Reader(xml);
    const QString integrador = l.rExtrai(1, QStringLiteral("Integrador"));
    if (integrador.isEmpty()) return;
    l.Grupo = l.rExtrai(2, QStringLiteral("Identificador"));
    if (!l.Grupo.isEmpty()) out.Identificador = Int(l, "valor");
    l.Grupo = integrador;
    l.Grupo = l.rExtrai(2, QStringLiteral("IntegradorResposta"));
    if (!l.Grupo.isEmpty()) {
        out.Codigo = Text(l, "Codigo");
        out.Valor = Text(l, "Valor");
    }
}

bool LerRespostaPagamento(const QString& xml, TRespostaPagamento& out)
{
    dfe::TLeitor l = Reader(xml);
    out.IDPagamento = Int(l, "IDPagamento");
    out.Mensagem = Text(l, "Mensagem");
    out.StatusPagamento = Text(l, "StatusPagamento");
    out.Retorno = Text(l, "retorno");
    LerIntegradorResposta(xml, out.IntegradorResposta);
    return true;
}

bool LerRespostaStatusPagamento(const QString& xml, TRespostaStatusPagamento& out)
{
    if (PlainAnswer(xml)) {
        out.Retorno = xml;
        return true;
    }
    dfe::TLeitor l = Reader(xml);
    out.Retorno = Text(l, "retorno");
    LerIntegradorResposta(xml, out.IntegradorResposta);
    return true;
}

bool LerRetornoRespostaFiscal(const QString& xml, TRetornoRespostaFiscal& out)
{
    if (PlainAnswer(xml)) {
        out.IdRespostaFiscal = xml;
        return true;
    }
    dfe::TLeitor l = Reader(xml);
    out.IdRespostaFiscal = Text(l, "retorno");
    LerIntegradorResposta(xml, out.IntegradorResposta);
    return true;
}

bool LerRespostaVerificarStatusValidador(const QString& xml, TRespostaVerificarStatusValidador& out)
{
    dfe::TLeitor l = Reader(xml);
    out.CodigoAutorizacao = Text(l, "CodigoAutorizacao");
    out.Bin = Text(l, "Bin");
    out.DonoCartao = Text(l, "DonoCartao");
    out.DataExpiracao = Text(l, "DataExpiracao");
    out.InstituicaoFinanceira = Text(l, "InstituicaoFinanceira");
    out.Parcelas = Int(l, "Parcelas");
    out.UltimosQuatroDigitos = Int(l, "UltimosQuatroDigitos");
    out.CodigoPagamento = Text(l, "CodigoPagamento");
    out.ValorPagamento = Amount(l, "ValorPagamento");
    out.IDFila = Int(l, "idFila");
    out.Tipo = Text(l, "Tipo");
    out.Retorno = Text(l, "retorno");
    LerIntegradorResposta(xml, out.IntegradorResposta);
    return true;
}

bool LerEnviarPagamento(const QString& xml, TEnviarPagamento& out)
{
    out.Clear();
    dfe::TLeitor l = Reader(xml);
    out.Identificador = Int(l, "identificador");
    out.ChaveAcessoValidador = Text(l, "chaveAcessoValidador");
    out.ChaveRequisicao = Text(l, "chaveRequisicao");
    out.Estabelecimento = Text(l, "Estabelecimento");
    out.CNPJ = Text(l, "CNPJ");
    out.SerialPOS = Text(l, "SerialPOS");
    out.IcmsBase = Amount(l, "IcmsBase");
    out.ValorTotalVenda = Amount(l, "ValorTotalVenda");
    return true;
}

void TRespostaPagamento::Clear()
{
    IDPagamento = 0;
    Mensagem.clear();
    StatusPagamento.clear();
    Retorno.clear();
    IntegradorResposta = {};
}
void TRespostaPagamento::SetXML(const QByteArray& xml)
{
    xml_ = xml;
    Clear();
    LerRespostaPagamento(QString::fromLatin1(xml), *this);
}

void TRespostaStatusPagamento::Clear()
{
    Retorno.clear();
    IntegradorResposta = {};
}
void TRespostaStatusPagamento::SetXML(const QByteArray& xml)
{
    xml_ = xml;
    Clear();
    LerRespostaStatusPagamento(QString::fromLatin1(xml), *this);
}

void TRespostaVerificarStatusValidador::Clear()
{
    const QByteArray keep = xml_;
    *this = TRespostaVerificarStatusValidador();
    xml_ = keep;
}
void TRespostaVerificarStatusValidador::SetXML(const QByteArray& xml)
{
    xml_ = xml;
    Clear();
    LerRespostaVerificarStatusValidador(QString::fromLatin1(xml), *this);
}

void TRetornoRespostaFiscal::Clear()
{
    IdRespostaFiscal.clear();
    IntegradorResposta = {};
}
void TRetornoRespostaFiscal::SetXML(const QByteArray& xml)
{
    xml_ = xml;
    Clear();
    LerRetornoRespostaFiscal(QString::fromLatin1(xml), *this);
}

} // namespace fila::vfpe
