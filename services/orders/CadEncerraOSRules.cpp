/*
 * Holds the rules for ending a service order and writes the result to the database. A caller
 * builds the instalments with GenerateRefusal and Split, passes SaveRefusal and ReasonRefusal,
 * then runs Shortages and ConfirmStock, and last hands a filled TClosing to Close. The refusal
 * functions return the message to show, or an empty string when nothing stands against going on.
 * Close runs CloseLocked again while the order's row is busy; CloseLocked locks the order, moves
 * the stock, updates the order and adds the receivables, in that sequence.
 */
#include "services/orders/CadEncerraOSRules.h"

#include "core/DadosEstoque.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "platform/data/StatementCache.h"
#include "platform/vcl/Graphics.h"

#include <QHash>

#include <cmath>

namespace CadEncerraOSRules {

// kOutro is in this list and in Reasons with different effects: as a payment it stands for
// instalments set by hand, as a reason it makes the description compulsory.
QStringList Payments() { return {kAVista, kOutro, kSemCobranca}; }

QStringList Reasons()
{
    return {QStringLiteral("GARANTIA"), QStringLiteral("DEFEITO EXTERNO"), QStringLiteral("NÃO APRESENTOU DEFEITO"),
            kOutro};
}

// The first check that fails decides the message. A total of zero is refused even without an
// entry, as 0 >= 0. The screen picks the box to focus from the opening words of the text ("O
// valor", "Favor"), so rewording a message here can move the cursor elsewhere.
QString GenerateRefusal(Currency total, Currency entrada, int parcelas, rtl::TDateTime saida, rtl::TDateTime primeiro)
{
    if (entrada >= total) return QStringLiteral("O valor da entrada deve ser menor que o valor da O.S.!");
    if (parcelas <= 0) return QStringLiteral("Mínimo 1(uma) parcela!");
    if (parcelas == 1 && entrada > Currency()) return QStringLiteral("Mínimo 2(duas) parcelas para ter entrada!");
    // Whole days are compared, so a first due date on the closing day passes whatever the hour;
    // cash payment relies on that. A date of 0, which the screen sends for unreadable text, is
    // refused here.
    if (std::floor(saida) > std::floor(primeiro))
        return QStringLiteral("Favor informar data do 1º Vencimento (obs:Maior que a data da entrega)");
    return QString();
}

std::vector<TInstalment> Split(Currency total, Currency entrada, int parcelas, rtl::TDateTime primeiro)
{
    std::vector<TInstalment> out;
    if (parcelas <= 0) return out;
    const bool withEntry = entrada > Currency();
    // The entry uses up one instalment, so n counts the parts that share the rest. n is 0 for one
    // instalment with an entry, which GenerateRefusal turns down; the tests of n below avoid a
    // division by zero.
    const int n = withEntry ? parcelas - 1 : parcelas;
    const Currency amount = withEntry ? total - entrada : total;
    // Cut, not rounded, to the cent: the last part takes the cents left over.
    const int64_t cent = 100;
    // 100 raw units make a cent. 100,00 in 3 parts: 1000000 / 3 = 333333, cut to 333300, which is
    // 33,33; the last part is 1000000 - 666600 = 333400, which is 33,34. The parts add up to the
    // total exactly.
    const Currency part = n > 0 ? Currency::FromRaw(amount.Raw() / n / cent * cent) : Currency();
    const Currency last = amount - Currency::FromRaw(part.Raw() * (n > 0 ? n - 1 : 0));
    rtl::TDateTime due = primeiro;
    for (int i = 1; i <= parcelas; ++i) {
        TInstalment p;
        p.Parcela = i;
        p.Vencimento = due;
        if (withEntry && i == 1) p.Valor = entrada;
        else p.Valor = i == parcelas ? last : part;
        out.push_back(p);
        due = rtl::IncMonth(due, 1);
    }
    return out;
}

Currency Sum(const std::vector<TInstalment>& parcelas)
{
    Currency s;
    for (const TInstalment& p : parcelas) s += p.Valor;
    return s;
}

QString RegenerateQuestion() { return QStringLiteral("Parcelas já geradas. Gerar novamente?"); }

QString SumDiffersMessage() { return QStringLiteral("Parcelas a receber diferente do valor final da venda!"); }

QString InvalidDueDateMessage(int instalment)
{
    return QStringLiteral("Vencimento inválido na parcela %1! Informe a data no formato DD/MM/AAAA.").arg(instalment);
}

// Received is tested first, so a paid instalment stays orange after its due date. One due today
// already counts as due.
int InstalmentColor(const TInstalment& p, rtl::TDateTime now)
{
    if (p.Recebida == QLatin1String("S")) return RGB(0xFF, 0xA5, 0x00);
    if (std::floor(p.Vencimento) <= std::floor(now)) return clRed;
    return -1;
}

QString SaveRefusal(const QString& forma, int instalments)
{
    if (forma.isEmpty()) return QStringLiteral("Favor escolher um forma de pagamento!");
    if (forma != kSemCobranca && instalments == 0)
        return QStringLiteral("Favor informar corretamente uma forma de pagamento!");
    return QString();
}

QString ReasonRefusal(const QString& tipo, const QString& desc)
{
    if (tipo.trimmed().isEmpty()) return QStringLiteral("Favor informar o motivo da não cobrança!");
    if (tipo == kOutro && desc.trimmed().isEmpty()) return QStringLiteral("Favor informar o motivo discriminado!");
    return QString();
}

// "GARANTIA" with no description gives "GARANTIA", and with "PEÇA" it gives "GARANTIA - PEÇA".
// "OUTRO" with "PEÇA" gives just "PEÇA".
QString ReasonLine(const QString& tipo, const QString& desc)
{
    if (tipo.isEmpty()) return QString();
    if (desc.trimmed().isEmpty()) return tipo;
    if (tipo == kOutro) return desc.trimmed();
    return tipo + QStringLiteral(" - ") + desc.trimmed();
}

QString AppendReason(const QString& laudo, const QString& tipo, const QString& desc)
{
    const QString line = ReasonLine(tipo, desc);
    if (line.isEmpty()) return laudo;
    return laudo.isEmpty() ? line : laudo + QLatin1Char('\n') + line;
}

QList<TPart> PartsByProduct(const QList<TPart>& items)
{
    QList<TPart> out;
    // Maps a product to its position in `out`, which stays valid because entries are only
    // appended. Items 7 x 2, 9 x 1, 7 x 3 give 7 x 5, 9 x 1.
    QHash<int, qsizetype> at;
    for (const TPart& it : items) {
        if (it.Product <= 0) continue;
        const auto found = at.constFind(it.Product);
        if (found != at.constEnd()) {
            out[*found].Quantity += it.Quantity;
        } else {
            at.insert(it.Product, out.size());
            out << it;
        }
    }
    return out;
}

QList<TShortage> Shortages(TDatabase& db, const QList<TPart>& parts)
{
    QList<TShortage> out;
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("select cod_produto,qt_estoque,nome_produto from produtos"));
    q.SQL.Add(QStringLiteral("where cod_produto=:pProduto"));
    for (const TPart& p : PartsByProduct(parts)) {
        q.Close();
        q.ParamByName(QStringLiteral("pProduto")).SetAsInteger(p.Product);
        q.Open();
        if (q.IsEmpty()) continue;
        // The fraction of the stock is dropped before comparing: with 2,7 in stock, an order for
        // 2,5 is short because 2,5 > 2.
        const double stock = std::trunc(q.Fields(1)->AsFloat());
        if (p.Quantity > stock) out << TShortage{p.Product, q.Fields(2)->AsString(), p.Quantity, stock};
    }
    return out;
}

QString ShortageText(const QString& name, bool mayContinue)
{
    return QStringLiteral("QTDE INDISPONÍVEL DE ") + name + QStringLiteral(".\n\n") +
           (mayContinue ? QStringLiteral("DESEJA CONTINUAR?")
                        : QStringLiteral("VOCÊ NÃO TEM PRIVILÉGIOS PARA CONTINUAR!"));
}

// One refusal stops the whole save, and later shortages are not shown. Without the selling
// permission the supervisor's grant is needed before the question and again after a yes; with it,
// only after the yes. An empty list returns true with no prompt.
bool ConfirmStock(const QList<TShortage>& shortages, bool maySellWithout, const TPrompts& prompts)
{
    for (const TShortage& s : shortages) {
        if (!maySellWithout) {
            prompts.Warn(ShortageText(s.Name, false));
            if (!prompts.Authorise()) return false;
        }
        if (!prompts.Ask(ShortageText(s.Name, true))) return false;
        if (!prompts.Authorise()) return false;
    }
    return true;
}

// A Firebird generator moves on outside the transaction: a rollback does not give the number back,
// so gaps in the sequence are normal.
int NextSaleNumber(TDatabase& db)
{
    const int n =
        data::CachedValue(db, QStringLiteral("select cast(gen_id(GEN_VENDA_ID,1) as integer) from RDB$DATABASE"))
            .toInt();
    return n > 0 ? n : 1;
}

// max() over no rows is null and reads as 0, so empty tables give 1; 120 in venda and 125 in os
// give 126. Nothing is reserved, so two stations can show the same number.
int ProvisionalNf(TDatabase& db)
{
    const int venda = db.QueryValue(QStringLiteral("select max(nf) from venda where nf_entrada is null")).toInt();
    const int os = db.QueryValue(QStringLiteral("select max(nf) from os")).toInt();
    return std::max(venda, os) + 1;
}

QString StockLogText(int nrOs) { return QStringLiteral("FECHAMENTO OS ") + QString::number(nrOs); }

QString AlreadyClosedMessage() { return QStringLiteral("Esta O.S. já foi encerrada em outra estação!"); }

namespace {

// The order's row held for this transaction; refused when it is gone or closed meanwhile (the
// screen's own check was made when it was shown).
void LockOpenOrder(TDatabase& db, int nrOs)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("select dt_saida from os where nr_os=:pOS with lock"));
    q.ParamByName(QStringLiteral("pOS")).SetAsInteger(nrOs);
    q.Open();
    if (q.IsEmpty()) throw rtl::Exception(QStringLiteral("A O.S. %1 não foi encontrada.").arg(nrOs));
    if (!q.Fields(0)->IsNull()) throw EAlreadyClosed(AlreadyClosedMessage());
}

// Must run inside the transaction of Close: it relies on an exception undoing the stock moves
// already made.
TClosed CloseLocked(TDatabase& db, const TClosing& c)
{
    LockOpenOrder(db, c.NrOs);
    TClosed out;
    out.NotaFiscal = c.NotaFiscal > 0 ? c.NotaFiscal : NextSaleNumber(db);
    const QString log = StockLogText(c.NrOs);
    for (const TPart& p : PartsByProduct(c.Items)) {
        DadosEstoque::TProductMove m;
        m.Product = p.Product;
        m.Quantity = -p.Quantity;
        m.LogText = log;
        m.UserCode = c.User;
        DadosEstoque::MoveProductUncounted(db, m);
    }
    out.Nf = data::CachedValue(
                 db, QStringLiteral("select CAST(gen_id(GEN_NF_ID,1) AS INTEGER) AS SEQUENCIA from RDB$DATABASE"))
                 .toInt();

    // Empty text is stored as NULL, not as an empty string; the null variants keep a type for the
    // binding.
    auto text = [](const QString& s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); };
    const QVariant noDate(QMetaType(QMetaType::QDateTime));
    const bool semCobranca = c.Forma == kSemCobranca;
    // An order closed without charge becomes ready at the moment of closing, even if it had an
    // earlier ready date.
    const rtl::TDateTime pronto = semCobranca ? c.Saida : c.Pronto;
    const int changed = data::CachedExecCount(
        db,
        QStringLiteral(
            "update os set dt_saida=?, dt_pronto=?, vl_entrada=?, os_cancelada_sn=?, forma_pagamento=?, nr_parcelas=?, "
            "dt_1vencimento=?, nota_fiscal=?, nf=?, motivo_semcobranca_tipo=?, motivo_semcobranca_desc=?, "
            "laudo_final=?, "
            "boleto=?, boleto_entrada=?, frota_codigo=? where nr_os=? and dt_saida is null"),
        {rtl::DateTimeToQDateTime(c.Saida), pronto != 0 ? QVariant(rtl::DateTimeToQDateTime(pronto)) : noDate,
         c.Entrada.ToDouble(), c.Cancelada, c.Forma, c.NrParcelas,
         c.PrimeiroVencimento != 0 ? QVariant(rtl::DateTimeToQDateTime(c.PrimeiroVencimento)) : noDate, out.NotaFiscal,
         out.Nf, text(c.MotivoTipo), text(c.MotivoDesc), text(AppendReason(c.Laudo, c.MotivoTipo, c.MotivoDesc)),
         c.Boleto ? QStringLiteral("S") : QStringLiteral("N"),
         c.BoletoEntrada ? QStringLiteral("S") : QStringLiteral("N"),
         c.Fleet > 0 ? QVariant(c.Fleet) : QVariant(QMetaType(QMetaType::Int)), c.NrOs});
    // A second guard after the lock: when no open row was changed, the exception takes the stock
    // moves above back with it.
    if (changed != 1) throw EAlreadyClosed(AlreadyClosedMessage());
    if (c.Details) {
        const TDetails& d = *c.Details;
        const bool fleet = c.Fleet > 0;
        // A fleet vehicle empties the five columns that use this; accessories, asset and warranty
        // are still written.
        auto equip = [&](const QString& v) { return fleet ? text(QString()) : text(v.trimmed()); };
        const QString asset = d.Asset.trimmed();
        const QString km = QString(asset).remove(QLatin1Char('.'));
        const QString tempo = d.Garantia.trimmed();
        // The asset box edits one of two columns; the other one stays as stored.
        const QVariant assetValue =
            d.Kilometres ? (km.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(km.toInt())) : text(asset);
        data::CachedExec(
            db,
            QStringLiteral(
                "update os set aparelho=?, marca=?, modelo=?, os_ano_chassis=?, nr_serie=?, acessorios=?, %1=?, "
                "garantia=?, unidade_garantia=?, obs_garantia=? where nr_os=?")
                .arg(d.Kilometres ? QStringLiteral("kilometragem") : QStringLiteral("nr_patrimonio")),
            {equip(d.Aparelho), equip(d.Marca), equip(d.Modelo), equip(d.AnoChassis), equip(d.NrSerie),
             text(d.Acessorios), assetValue,
             tempo.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(tempo.toInt()), text(d.UnidadeGarantia),
             text(d.ObsGarantia), c.NrOs});
    }

    if (!semCobranca) {
        for (const TInstalment& p : c.Instalments) {
            MoneyRows::TReceivable r;
            // The key from the generator by a statement kept prepared: one round trip, not a prepare each.
            const int key =
                data::CachedValue(db,
                                  QStringLiteral("select cast(gen_id(GEN_RECEBER_ID,1) as integer) from RDB$DATABASE"))
                    .toInt();
            r.Key = key > 0 ? key : 1;
            r.NotaFiscal = out.NotaFiscal;
            r.Cliente = c.Customer;
            r.Departamento = c.Department;
            r.Parcela = p.Parcela;
            r.Valor = p.Valor;
            r.Venda = c.Saida;
            r.Vencimento = p.Vencimento;
            r.Descricao = c.Description.left(100);
            r.Recebida = QStringLiteral("N");
            r.More.Set("NF", out.Nf).Set("NR_OS", c.NrOs).Set("STATUS", QStringLiteral("OS"));
            // The keys keep the instalment order, so RecCodigos.first() belongs to the first
            // instalment, the one the screen may settle at once.
            out.RecCodigos << MoneyRows::AddReceivable(db, r);
        }
    }
    return out;
}

} // namespace

// `out` is replaced whole by a run that succeeds, so keys from a failed attempt do not stay in it.
TClosed Close(TDatabase& db, const TClosing& c)
{
    TClosed out;
    // A competitor that holds or has just changed the order runs this again whole, and then finds
    // the order closed.
    data::RunWithLockRetry(db, QStringLiteral("EncerrarOS"), data::BusyMessage(QStringLiteral("O registro da O.S.")),
                           [&] { out = CloseLocked(db, c); });
    return out;
}

// The time of day counts here, unlike in InstalmentColor. A date without a time is midnight, so an
// instalment due today qualifies at any hour.
bool SettleAtOnce(const std::vector<TInstalment>& parcelas, rtl::TDateTime now)
{
    return !parcelas.empty() && parcelas.front().Vencimento <= now;
}

} // namespace CadEncerraOSRules
