#include "consoles/browser/PesqVendaTroca.h"

#include "consoles/browser/PesqVendaRulesAcoes.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"

namespace PesqVendaLocacao {

QString PerguntaDesfazer(const TLinhaLocacao& l)
{
    return QString::fromUtf8(l.Troca || l.Trocou ? MsgDesfazerTroca : MsgDesfazerRetirada);
}

bool ColocaNaMensalidade(const QString& titulo)
{
    return titulo == QLatin1String("&Colocar na Mensalidade") || titulo == QLatin1String("Colocar &na Mensalidade");
}

TPlano PlanoDoCliente(TDatabase& db, int cliente)
{
    const QVariantList r = data::CachedRow(
        db, QStringLiteral("SELECT CLI_VLCOMBINADO, CLI_MAXTROCA FROM CLIENTES WHERE COD_CLIENTE = ?"), {cliente});
    TPlano p;
    if (r.isEmpty()) return p;
    if (!r.value(0).isNull()) p.Mensal = rtl::Currency(r.value(0).toDouble());
    if (!r.value(1).isNull()) p.MaxTrocas = int(r.value(1).toDouble());
    return p;
}

rtl::Currency PrecoMensal(const TPlano& p)
{
    if (p.MaxTrocas == 0) return rtl::Currency(0);
    return rtl::RoundCents(p.Mensal / rtl::Currency(p.MaxTrocas));
}

std::optional<rtl::Currency> ValorDigitado(const QString& texto)
{
    rtl::Currency v;
    if (!rtl::TryStrToCurr(FuncoesU::NumericChars(texto), v)) return std::nullopt;
    return v;
}

QString ValorProposto(rtl::Currency valor) { return rtl::FormatCurr(QStringLiteral("########0.00"), valor); }

void DesfazTroca(TDatabase& db, const TLinhaLocacao& l, const TDesfazTroca& d)
{
    TTransactionGuard guard(&db, QStringLiteral("desfazer troca/retirada %1/%2").arg(l.Referencia).arg(l.Item));
    if (d.ControleOS) PesqVendaRules::DesfazControleOS(db, l.NotaFiscal, l.Referencia, l.Item);
    SaleDocumentSave::TUndoExchange u;
    u.Key = {l.Referencia, l.Item};
    u.Comb = l.Comb();
    u.User = d.Usuario;
    u.Now = d.Agora;
    SaleDocumentSave::UndoExchange(db, u);
    guard.Commit();
}

PesqVendaRules::TCondicaoExtra CondicaoTroca(const TLinhaLocacao& l)
{
    using C = PesqVendaRules::TCondicaoExtra;
    C c;
    c.Nota = l.Referencia;
    c.Item = l.Item;
    if (l.RefCombinada != 0) {
        c.Tipo = C::TTipo::PorReferencia;
        c.Codigo = l.RefCombinada;
    } else if (l.CodCombinada != 0) {
        c.Tipo = C::TTipo::PorCodigo;
        c.Codigo = l.CodCombinada;
    }
    return c;
}

} // namespace PesqVendaLocacao
