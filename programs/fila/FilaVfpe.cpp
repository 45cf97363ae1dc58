#include "programs/fila/FilaVfpe.h"

#include "core/Funcoes/FuncoesU.h"
#include "fiscal/core/xml/dfeLeitor.h"

#include <functional>

namespace fila::vfpe {

using dfe::TdfeTipoCampo;
using dfe::TGerador;

namespace {

// The shortest decimal form with a comma: 10.5 -> "10,5", 10 -> "10".
QString DecimalCommaText(double v)
{
    QString t = QString::number(v, 'f', 10);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.')))) t.chop(1);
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

namespace {
template <class W, class R> QByteArray RequestText(const R& request)
{
    W w(request);
    w.GerarXml();
    return w.Gerador.ArquivoFormatoXML.toLatin1();
}

// An answer record keeps the text, is cleared, and reads its fields from it.
template <class R> void ReadAnswer(R& record, QByteArray& kept, const QByteArray& xml, bool (*read)(const QString&, R&))
{
    kept = xml;
    record.Clear();
    read(QString::fromLatin1(xml), record);
}
} // namespace

QByteArray TEnviarPagamento::AsXMLString() const { return RequestText<TEnviarPagamentoW>(*this); }
void TEnviarPagamento::SetAsXMLString(const QByteArray& xml) { LerEnviarPagamento(QString::fromLatin1(xml), *this); }
QByteArray TStatusPagamento::AsXMLString() const { return RequestText<TStatusPagamentoW>(*this); }
QByteArray TRespostaFiscal::AsXMLString() const { return RequestText<TRespostaFiscalW>(*this); }
QByteArray TVerificarStatusValidador::AsXMLString() const { return RequestText<TVerificarStatusValidadorW>(*this); }

// ---- Writers ------------------------------------------------------------------------------------

void TRequestW::Parametro(const QString& nome, TdfeTipoCampo tipo, const QVariant& valor)
{
    TGerador& g = Gerador;
    g.wGrupo(QStringLiteral("Parametro"));
    g.wCampo(dfe::tcStr, QString(), QStringLiteral("Nome"), 1, 99, 1, nome);
    g.wCampo(tipo, QString(), QStringLiteral("Valor"), 1, 99, 1,
             tipo == dfe::tcStr ? QVariant(valor.toString().trimmed()) : valor);
    g.wGrupo(QStringLiteral("/Parametro"));
}

bool TRequestW::GerarXml()
{
    TGerador& g = Gerador;
    g.ArquivoFormatoXML.clear();
    g.ListaDeAlertas.clear();
    g.Opcoes.IdentarXML = false;
    g.wGrupo(QStringLiteral("Integrador"));
    g.wGrupo(QStringLiteral("Identificador"));
    g.wCampo(dfe::tcInt, QString(), QStringLiteral("Valor"), 1, 99, 1, id_);
    g.wGrupo(QStringLiteral("/Identificador"));
    g.wGrupo(QStringLiteral("Componente Nome=\"VFP-e\""));
    g.wGrupo(QStringLiteral("Metodo Nome=\"%1\"").arg(metodo_));
    g.wGrupo(QStringLiteral("Construtor"));
    g.wGrupo(QStringLiteral("Parametros"));
    Parametro(QStringLiteral("chaveAcessoValidador"), dfe::tcStr, chave_);
    g.wGrupo(QStringLiteral("/Parametros"));
    g.wGrupo(QStringLiteral("/Construtor"));
    g.wGrupo(QStringLiteral("Parametros"));
    Parametros();
    g.wGrupo(QStringLiteral("/Parametros"));
    g.wGrupo(QStringLiteral("/Metodo"));
    g.wGrupo(QStringLiteral("/Componente"));
    g.wGrupo(QStringLiteral("/Integrador"));
    return g.ListaDeAlertas.isEmpty();
}

TEnviarPagamentoW::TEnviarPagamentoW(const TEnviarPagamento& request, QString totalAsTextKey)
    : TRequestW(request.Identificador, request.ChaveAcessoValidador, QStringLiteral("EnviarPagamento")), r_(request),
      key_(std::move(totalAsTextKey))
{
}

QString TEnviarPagamentoW::TotalAsTextKey()
{
    return FuncoesU::MiravSetting(QStringLiteral("ChaveValidadorTotalTexto"));
}

void TEnviarPagamentoW::Parametros()
{
    Parametro(QStringLiteral("ChaveRequisicao"), dfe::tcStr, r_.ChaveRequisicao);
    Parametro(QStringLiteral("Estabelecimento"), dfe::tcStr, r_.Estabelecimento);
    Parametro(QStringLiteral("SerialPos"), dfe::tcStr, r_.SerialPOS);
    Parametro(QStringLiteral("Cnpj"), dfe::tcStr, r_.CNPJ);
    Parametro(QStringLiteral("IcmsBase"), dfe::tcDe2, r_.IcmsBase);
    if (!key_.isEmpty() && r_.ChaveAcessoValidador == key_)
        Parametro(QStringLiteral("ValorTotalVenda"), dfe::tcStr, DecimalCommaText(r_.ValorTotalVenda));
    else Parametro(QStringLiteral("ValorTotalVenda"), dfe::tcDe2, r_.ValorTotalVenda);
    Parametro(QStringLiteral("HabilitarMultiplosPagamentos"), dfe::tcBoolStr, r_.HabilitarMultiplosPagamentos);
    Parametro(QStringLiteral("HabilitarControleAntiFraude"), dfe::tcBoolStr, r_.HabilitarControleAntiFraude);
    Parametro(QStringLiteral("CodigoMoeda"), dfe::tcStr, r_.CodigoMoeda);
    Parametro(QStringLiteral("EmitirCupomNFCE"), dfe::tcBoolStr, r_.EmitirCupomNFCE);
    Parametro(QStringLiteral("OrigemPagamento"), dfe::tcStr, r_.OrigemPagamento);
}

void TStatusPagamentoW::Parametros()
{
    for (const auto& [nome, valor] :
         {std::pair{"CodigoAutorizacao", &r_.CodigoAutorizacao}, std::pair{"Bin", &r_.Bin},
          std::pair{"DonoCartao", &r_.DonoCartao}, std::pair{"DataExpiracao", &r_.DataExpiracao},
          std::pair{"InstituicaoFinanceira", &r_.InstituicaoFinanceira}})
        Parametro(QLatin1String(nome), dfe::tcStr, *valor);
    Parametro(QStringLiteral("Parcelas"), dfe::tcInt, r_.Parcelas);
    Parametro(QStringLiteral("CodigoPagamento"), dfe::tcStr, r_.CodigoPagamento);
    Parametro(QStringLiteral("ValorPagamento"), dfe::tcDe2, r_.ValorPagamento);
    Parametro(QStringLiteral("idFila"), dfe::tcInt, r_.IDFila);
    Parametro(QStringLiteral("Tipo"), dfe::tcStr, r_.Tipo);
    Parametro(QStringLiteral("UltimosQuatroDigitos"), dfe::tcInt, r_.UltimosQuatroDigitos);
}

void TRespostaFiscalW::Parametros()
{
    Parametro(QStringLiteral("idFila"), dfe::tcInt, r_.IDFila);
    for (const auto& [nome, valor] :
         {std::pair{"ChaveAcesso", &r_.ChaveAcesso}, std::pair{"Nsu", &r_.Nsu},
          std::pair{"NumerodeAprovacao", &r_.NumerodeAprovacao}, std::pair{"Bandeira", &r_.Bandeira},
          std::pair{"Adquirente", &r_.Adquirente}, std::pair{"CNPJ", &r_.CNPJ},
          std::pair{"ImpressaoFiscal", &r_.ImpressaoFiscal}, std::pair{"NumeroDocumento", &r_.NumeroDocumento}})
        Parametro(QLatin1String(nome), dfe::tcStr, *valor);
}

void TVerificarStatusValidadorW::Parametros()
{
    Parametro(QStringLiteral("idFila"), dfe::tcInt, r_.IDFila);
    Parametro(QStringLiteral("cnpj"), dfe::tcStr, r_.CNPJ);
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
void TRespostaPagamento::SetXML(const QByteArray& xml) { ReadAnswer(*this, xml_, xml, &LerRespostaPagamento); }

void TRespostaStatusPagamento::Clear()
{
    Retorno.clear();
    IntegradorResposta = {};
}
void TRespostaStatusPagamento::SetXML(const QByteArray& xml)
{
    ReadAnswer(*this, xml_, xml, &LerRespostaStatusPagamento);
}

void TRespostaVerificarStatusValidador::Clear()
{
    const QByteArray keep = xml_;
    *this = TRespostaVerificarStatusValidador();
    xml_ = keep;
}
void TRespostaVerificarStatusValidador::SetXML(const QByteArray& xml)
{
    ReadAnswer(*this, xml_, xml, &LerRespostaVerificarStatusValidador);
}

void TRetornoRespostaFiscal::Clear()
{
    IdRespostaFiscal.clear();
    IntegradorResposta = {};
}
void TRetornoRespostaFiscal::SetXML(const QByteArray& xml) { ReadAnswer(*this, xml_, xml, &LerRetornoRespostaFiscal); }

} // namespace fila::vfpe
