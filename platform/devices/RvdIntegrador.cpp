/*
 * Builds one "|"-separated request from an ordered parameter list, passes it to a virtual exchange
 * and splits the reply into fields. Enviar takes the parameters and method name as they stand, so
 * they are set before it. The simulated class replaces just the exchange.
 */
#include "platform/devices/RvdIntegrador.h"

#include "platform/rtl/SysUtils.h"

namespace rvd {

TRvdIntegrador::TRvdIntegrador(TRvdComponent* owner) : TRvdComponent(owner) {}

void TRvdIntegrador::Clear()
{
    // The method name, its flag and the session number survive a Clear.
    FParametros.clear();
    FResposta.clear();
    FRespostas.clear();
}

void TRvdIntegrador::SetParametro(const QString& nome, const QString& valor)
{
    // A name already present in another letter case keeps its place and first spelling.
    for (auto& p : FParametros)
        if (p.first.compare(nome, Qt::CaseInsensitive) == 0) {
            p.second = valor;
            return;
        }
    FParametros.append({nome, valor});
}

QString TRvdIntegrador::Parametro(const QString& nome) const
{
    for (const auto& p : FParametros)
        if (p.first.compare(nome, Qt::CaseInsensitive) == 0) return p.second;
    return QString();
}

void TRvdIntegrador::SetNomeMetodo(const QString& nome, bool homologacao)
{
    FNomeMetodo = nome;
    FHomologacao = homologacao;
}

QString TRvdIntegrador::MontarPedido() const
{
    QString pedido = NomeComponente + QLatin1Char('|') + FNomeMetodo + QLatin1Char('|') +
                     QString::number(FNumeroSessao) + QLatin1Char('|') +
                     (FHomologacao ? QStringLiteral("H") : QStringLiteral("P"));
    for (const auto& p : FParametros) pedido += QLatin1Char('|') + p.first + QLatin1Char('=') + p.second;
    return pedido;
}

QString TRvdIntegrador::Enviar(int numeroSessao)
{
    FNumeroSessao = numeroSessao;
    // Emptied before the exchange, so a Transmitir that throws leaves no earlier reply behind.
    FResposta.clear();
    FRespostas.clear();
    FResposta = Transmitir(MontarPedido());
    // An empty reply still gives one field, an empty string.
    FRespostas = FResposta.split(QLatin1Char('|'));
    return FResposta;
}

QString TRvdIntegrador::Transmitir(const QString&)
{
    throw rtl::Exception(QStringLiteral("Integrador fiscal não conectado"));
}

QString TRvdIntegradorSimulado::Transmitir(const QString& pedido)
{
    Pedidos << pedido;
    if (RespostasRoteiro.isEmpty()) return QString();
    // With two scripted replies the third send takes min(2, 1) = 1, the last one again.
    const int i = std::min<int>(int(Pedidos.size()) - 1, int(RespostasRoteiro.size()) - 1);
    return RespostasRoteiro.at(i);
}

} // namespace rvd
