#include "consoles/browser/PesqVendaReceber.h"

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/DateUtils.h"

#include <QRegularExpression>

namespace PesqVendaReceber {

namespace {

using rtl::Currency;

Currency Dinheiro(const QVariant& v) { return v.isNull() ? Currency() : rtl::RoundDecimals(Currency(v.toDouble()), 4); }

// The line's instalments still counted (not excluded), lowest key first.
QList<TParcela> Le(TDatabase& db, int nota, int k)
{
    const QList<QVariantList> rows = data::CachedRows(
        db,
        QStringLiteral(
            "SELECT REC_CODIGO, VL_PARCELA, BO_RECEBIDA, DT_COBRANCA, BOLETO_CODIGO, REC_CODIGO_RESTANTE, "
            "RECEBER_RESTANTE, "
            "COALESCE(VL_REC_DINHEIRO,0)+COALESCE(VL_REC_CHEQUE,0)+COALESCE(VL_REC_BANCO,0)+COALESCE(VL_REC_BOLETO,0)+"
            "COALESCE(VL_REC_DEPOSITO,0)+COALESCE(VL_REC_CREDCLI,0)+COALESCE(VL_CARTAO_CREDITO,0), "
            "COALESCE(VL_TROCO_DINHEIRO,0)+COALESCE(VL_TROCO_CHEQUE,0)+COALESCE(VL_TROCO_BANCO,0)+COALESCE(VL_TROCO_"
            "CREDITO,0), "
            "COALESCE(VL_DESCONTO,0)-COALESCE(VL_JUROS,0) "
            "FROM RECEBER WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ? AND USUARIO_EXCLUIU IS NULL ORDER BY REC_CODIGO"),
        {nota, k});
    QList<TParcela> out;
    for (const QVariantList& r : rows) {
        TParcela p;
        p.Codigo = r[0].toInt();
        p.Valor = Dinheiro(r[1]);
        p.Recebida = r[2].toString() == QLatin1String("S");
        p.Cobranca = !r[3].isNull();
        p.Boleto = !r[4].isNull();
        p.RestanteDe = !r[5].isNull();
        p.Restante = r[6].toString() == QLatin1String("S");
        p.Recebimentos = Dinheiro(r[7]);
        p.Trocos = Dinheiro(r[8]);
        p.DescontoMenosJuros = Dinheiro(r[9]);
        out.append(p);
    }
    return out;
}

bool Aberta(const TParcela& p) { return !p.Recebida; }

// Excludes the instalments without any receipt among `parcelas` that `escolhe` picks.
bool ExcluiSemRecebimento(TDatabase& db, const QList<TParcela>& parcelas, const TContexto& c,
                          const std::function<bool(const TParcela&)>& escolhe)
{
    bool alterou = false;
    for (const TParcela& p : parcelas) {
        if (p.TemRecebimento() || !escolhe(p)) continue;
        MoneyRows::TExclusion e;
        e.Usuario = c.Usuario;
        e.Data = rtl::QDateTimeToDateTime(QDateTime(c.Hoje, QTime::currentTime()));
        alterou |= MoneyRows::Exclude(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, p.Codigo}, e) > 0;
    }
    return alterou;
}

void MudaValor(TDatabase& db, int codigo, Currency valor)
{
    MoneyRows::TColumns set;
    set.Set("VL_PARCELA", MoneyRows::Money(valor));
    MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, codigo}, set);
}

} // namespace

TMontantes Montantes(const QList<TParcela>& parcelas)
{
    TMontantes m;
    Currency restantes, liquidoRecebidas, abertas;
    for (const TParcela& p : parcelas) {
        if (!p.RestanteDe) {
            m.T += p.Valor;
            ++m.N;
        }
        if (!p.Recebida && !p.Cobranca) {
            if (p.Restante) restantes += p.Valor;
            else abertas += p.Valor;
        }
        if (p.Recebida && !p.Cobranca && !p.Restante) liquidoRecebidas += p.Liquido();
        m.R += p.Liquido() + p.DescontoMenosJuros;
        m.S += p.Valor;
        ++m.C;
    }
    m.O = restantes > Currency() ? restantes + liquidoRecebidas : abertas;
    return m;
}

int Chave(const TLinha& l, const TContexto& c) { return c.SegundaLinha ? 2 : l.Item; }

QString Descricao(const TLinha& l, const TContexto& c, bool restante)
{
    if (c.Ramo == QStringLiteral("CAÇAMBAS")) {
        if (!restante) return l.Servico;
        const QString digitos = QString(l.Servico).remove(QRegularExpression(QStringLiteral("[^0-9]")));
        if (digitos.isEmpty()) return QStringLiteral("RESTANTE LOCAÇÃO ") + l.Servico;
        // Read as a whole number: leading zeros go, at least three digits come back.
        QString numero = digitos;
        while (numero.size() > 1 && numero.front() == QLatin1Char('0')) numero.remove(0, 1);
        return QStringLiteral("RESTANTE LOCAÇÃO ") + numero.rightJustified(3, QLatin1Char('0'));
    }
    return l.ProdApto ? QStringLiteral("APTO ") + l.Servico : l.Servico;
}

QString Pergunta365(const QDateTime& dtVenda)
{
    return QStringLiteral("Atenção será criada no receber uma conta de ") +
           dtVenda.date().toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral("\nTem certeza que deseja continuar?");
}

QVariant Programacao(const QVariant& vencimento, const QVariant& programacao)
{
    return vencimento.isNull() ? programacao : vencimento;
}

TResultado Receber(TDatabase& db, const TLinha& l, const TContexto& c)
{
    TResultado res;
    if (l.Referencia == 0) return res;
    const int k = Chave(l, c);

    const QVariant bruto = db.QueryValue(QStringLiteral("SELECT COALESCE(VL_BRUTO,0)-COALESCE(DESCONTO,0) FROM "
                                                        "VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
                                         {l.Referencia, k});
    const Currency v = rtl::RoundCents(Dinheiro(bruto));
    // Nothing defines instalments of a negative value: leave them as they are.
    if (v < Currency()) {
        res.Aviso = QString::fromUtf8(MsgValorNegativo);
        return res;
    }

    TTransactionGuard guard(&db, QStringLiteral("contas a receber da linha %1/%2").arg(l.Referencia).arg(k));

    // Monthly customers are billed elsewhere: their open instalments go, receipts stay.
    if (l.Mensalista == QLatin1String("S")) {
        res.Alterou = ExcluiSemRecebimento(db, Le(db, l.Referencia, k), c, [](const TParcela&) { return true; });
        guard.Commit();
        return res;
    }

    QList<TParcela> parcelas = Le(db, l.Referencia, k);
    TMontantes m = Montantes(parcelas);
    if (v == m.T && m.N > 0) return res;

    if (m.O >= Currency()) {
        if (v == Currency()) {
            res.Alterou |= ExcluiSemRecebimento(db, parcelas, c, [](const TParcela&) { return true; });
        } else {
            std::optional<int> primeira;
            Currency boletos; // what the open boleto instalments still ask for
            for (const TParcela& p : parcelas) {
                if (Aberta(p) && p.Boleto) boletos += p.Valor - p.Liquido();
                if (!Aberta(p) || p.Boleto) continue;
                if (!primeira) primeira = p.Codigo;
                if (p.Valor != Currency()) MudaValor(db, p.Codigo, Currency());
            }
            // The whole outstanding amount on the first open instalment without a boleto, less what
            // the open boletos already ask for, never below 0; with none, the difference becomes a
            // new instalment below.
            if (primeira) MudaValor(db, *primeira, std::max(Currency(), v - m.R - boletos));
            res.Alterou = true;
        }
        for (const TParcela& p : Le(db, l.Referencia, k)) {
            if (!Aberta(p) || p.Liquido() < p.Valor) continue;
            MoneyRows::TSettlement s;
            s.Recebida = QStringLiteral("S");
            MoneyRows::ChangeReceivable(db, p.Codigo, s);
            res.Alterou = true;
        }
    }

    parcelas = Le(db, l.Referencia, k);
    m = Montantes(parcelas);
    if (!(m.S >= v && m.C > 0)) {
        const QDate venda = l.DtVenda.date();
        const bool antiga = venda.isValid() && c.Hoje.isValid() && venda.daysTo(c.Hoje) > 365;
        if (!antiga || !c.Pergunta || c.Pergunta(Pergunta365(l.DtVenda))) {
            const Currency valor = v - m.S;
            const QDateTime base = l.NotaDtEntrada.isValid() ? l.NotaDtEntrada : l.DtVenda;
            MoneyRows::TReceivable r;
            r.Cliente = l.Cliente;
            r.NotaFiscal = l.Referencia;
            r.Parcela = 1;
            r.Vencimento = rtl::QDateTimeToDateTime(QDateTime(base.date(), QTime(0, 0)));
            r.Valor = valor;
            r.Recebida = valor == Currency() ? QStringLiteral("S") : QStringLiteral("N");
            r.Descricao = Descricao(l, c, m.S > Currency());
            if (l.Inicio.isValid()) r.Venda = rtl::QDateTimeToDateTime(l.Inicio);
            r.Departamento = l.Departamento;
            const QString nf = QString(l.NotaFiscal).remove(QRegularExpression(QStringLiteral("[^0-9]")));
            if (!nf.isEmpty()) r.Nf = nf;
            r.Setor = -11;
            r.Ecf = c.MesaPorCaixa > 0 ? c.MesaPorCaixa : c.EcfCodigo;
            r.More.Set("COD_VENDAITEM", k)
                .Set("SUBPARCELA", 1)
                .Set("DT_PROGRAMACAO", MoneyRows::When(*r.Vencimento))
                .Set("VL_RECEBER", MoneyRows::Money(valor));
            for (const char* zero :
                 {"VL_DESCONTO", "VL_JUROS", "VL_REC_DINHEIRO", "VL_REC_CHEQUE", "VL_REC_DEPOSITO", "VL_REC_BANCO",
                  "VL_TROCO_DINHEIRO", "VL_TROCO_CHEQUE", "VL_TROCO_BANCO", "VL_TROCO_CREDITO", "VL_CARTAO_CREDITO"})
                r.More.Set(zero, 0.0);
            if (l.CodCombinada > 0) r.More.Set("VENDAITEM_CODCOMBINADA", l.CodCombinada);
            MoneyRows::AddReceivable(db, r);
            res.Alterou = true;
        }
    }

    if (l.Fim.isValid()) {
        MoneyRows::TColumns set;
        const QVariant fim = MoneyRows::When(rtl::QDateTimeToDateTime(l.Fim));
        set.Set("DT_VENCIMENTO", fim).Set("DT_PROGRAMACAO", fim);
        MoneyRows::TRowsOf item{MoneyRows::TTable::Receber, MoneyRows::TLink::Sale, l.Referencia,
                                MoneyRows::TState::Kept};
        item.Also = {{MoneyRows::TLink::SaleItem, k}};
        MoneyRows::Change(db, item, set);
    }

    parcelas = Le(db, l.Referencia, k);
    if (parcelas.size() > 1)
        res.Alterou |= ExcluiSemRecebimento(db, parcelas, c, [](const TParcela& p) { return p.Valor == Currency(); });

    guard.Commit();
    return res;
}

} // namespace PesqVendaReceber
