/*
 * Groups the selected rows into documents and excludes them one document at a time. An ordinary
 * document becomes one request that the sale document's exclusion carries out, while a rental does
 * its own steps in a block run under lock retry. Both paths end by reading the stored number and
 * total back from VENDA for the printed slips. The refusal check for rentals is a separate call
 * that the exclusion does not repeat, so it has to come first.
 */
#include "consoles/browser/PesqVendaExclui.h"

#include "consoles/browser/PesqVendaDados.h"
#include "core/DadosEstoque.h"
#include "core/Funcoes/FuncoesU.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "sales/CadVendaExclusaoRules.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleDocumentSave.h"

#include <QDateTime>

#include <algorithm>

namespace PesqVendaExclui {

namespace {

bool Nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// The stored number and total, for the prints.
void Guardados(TDatabase& db, int nota, TExcluido& out)
{
    // A document that is not found leaves the number empty and the total at zero. The total is
    // read as a double, hence the rounding to cents.
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("select NF, coalesce(TOTAL_LIQUIDO,0) as TOTAL from VENDA where NOTA_FISCAL=:pNota"));
    q.ParamByName(QStringLiteral("pNota")).SetAsInteger(nota);
    q.Open();
    if (q.IsEmpty()) return;
    out.Nf = q.FieldByName(QStringLiteral("NF"))->AsString();
    out.Total = rtl::RoundCents(rtl::Currency(q.FieldByName(QStringLiteral("TOTAL"))->AsFloat()));
}

} // namespace

TQuem QuemDaEmpresa(const std::function<QString(const char*)>& empresa, bool soPortadorCartao)
{
    // Fills the company's side only; user, authoriser and reason stay at their defaults for the
    // caller to set. NAOCONTROLAESTOQUE is a negative setting: anything but "S", even empty, keeps
    // stock control on.
    TQuem q;
    q.Ramo = empresa("EMPRESA_RAMOATIVIDADE");
    q.EstoqueFiscal = empresa("EMPRESA_BO_ESTOQUE_FISCAL") == QLatin1String("S");
    q.ControlaEstoque = empresa("NAOCONTROLAESTOQUE") != QLatin1String("S");
    q.UltimoCusto = empresa("ULTIMOCUSTO") == QLatin1String("S");
    q.SoPortadorCartao = soPortadorCartao;
    q.CfopEmpresa = empresa("COD_CFOP");
    return q;
}

std::vector<TDocumento> PorDocumento(const std::vector<TLinha>& linhas, const std::vector<int>& linhasDaGrade)
{
    // Rows with references 7, 9, 7 on grid rows 2, 3, 5 give document 7 with two rows and first
    // row 2, then document 9 with one row and first row 3. A grid list that is too short gives -1.
    std::vector<TDocumento> docs;
    for (size_t i = 0; i < linhas.size(); ++i) {
        auto it = std::find_if(docs.begin(), docs.end(),
                               [&](const TDocumento& d) { return d.Referencia == linhas[i].Referencia; });
        if (it == docs.end()) {
            docs.push_back({linhas[i].Referencia, i < linhasDaGrade.size() ? linhasDaGrade[i] : -1, {}});
            // Adding to the vector can move its storage, so the iterator is taken again before
            // use.
            it = docs.end() - 1;
        }
        it->Linhas.push_back(linhas[i]);
    }
    return docs;
}

QString LoginDe(TDatabase& db, int codigo)
{
    return db.QueryValue(QStringLiteral("select LOGIN from USUARIOS where CODIGO=?"), {codigo}).toString();
}

QString RecusaLocacao(TDatabase& db, const std::vector<TLinha>& linhas)
{
    // The first row that refuses decides the message, and for each row a received bill is tested
    // before a delivery.
    for (const TLinha& l : linhas) {
        const int recebidas =
            db.QueryValue(QStringLiteral("select count(1) from RECEBER where NOTA_FISCAL=? and BO_RECEBIDA='S'"),
                          {l.Referencia})
                .toInt();
        if (recebidas > 0) return QString::fromUtf8(MsgLocacaoRecebida);
        if (l.Entregou) return QString::fromUtf8(MsgLocacaoEntregue);
    }
    return QString();
}

TExcluido Exclui(TDatabase& db, const TLinha& l, const TQuem& quem)
{
    namespace X = CadVendaExclusaoRules;
    const bool estadia = quem.Ramo == QLatin1String("HOTEL") || quem.Ramo == QLatin1String("ESTACIONAMENTO");
    SaleDocumentSave::TExclusion x;
    x.Document = l.Referencia;
    x.User = quem.Usuario;
    x.Authorising = quem.Autorizou;
    x.Reason = quem.Motivo;
    // The CFOP as the sale screen keeps it on an excluded document.
    x.Cfop = db.QueryValue(QStringLiteral("select COD_CFOP from VENDA where NOTA_FISCAL=?"), {l.Referencia})
                 .toString()
                 .trimmed();
    // A stored CFOP without a single digit counts as missing and gives way to the company's.
    if (FuncoesU::OnlyDigits(x.Cfop).isEmpty()) x.Cfop = quem.CfopEmpresa;
    x.StayLog = estadia;
    x.CheckIn = l.BoOrcamento == QLatin1String("S");
    x.Customer = l.Cliente;
    x.Total = l.TotalLiquido;
    // The stock request is attached only when the company controls stock.
    if (quem.ControlaEstoque) {
        DadosEstoque::TStockRequest r;
        r.Document = l.Referencia;
        // Only entries set a mode and a direction; any other document keeps the request's
        // defaults. One sign of a fiscal document among these is enough to raise the flag.
        if (l.EntradaSaida == CadVendaRules::Valor::Entrada) {
            X::TStockFlags flags;
            flags.EstoqueFiscal = quem.EstoqueFiscal;
            flags.DocumentoFiscal =
                l.NotaGerarSped == QLatin1String("S") || l.StatusNota == CadVendaRules::Valor::Emitida ||
                l.NfseTransmitida == QLatin1String("SIM") || l.Status == CadVendaRules::Valor::Cancelado ||
                l.NfseCancelada == QLatin1String("SIM") || l.Status == CadVendaRules::Valor::Devolucao;
            r.Mode = X::PurchaseStockMode(flags);
            r.Direction = CadVendaRules::Valor::Entrada;
        }
        r.LogText = QStringLiteral("EXCLUSÃO PESQUISA ") + QString::number(l.Referencia);
        r.UserCode = quem.Usuario;
        r.LastCost = quem.UltimoCusto;
        r.QuotesMoveExits = DadosEstoque::QuotesMoveExits(quem.Ramo);
        x.Stock = r;
    }
    // Only a negative CodUnificando asks for the merge to be undone; null, zero or a positive
    // number does not.
    x.UndoMerge = !Nulo(l.CodUnificando) && l.CodUnificando.toInt() < 0;
    x.Merge = l.CodUnifica;
    x.RefundCredit = true;
    x.CardHoldersOnly = quem.SoPortadorCartao;
    const SaleDocumentSave::TExcluded e = SaleDocumentSave::Exclude(db, x);
    TExcluido out;
    out.JaExcluido = e.Before;
    out.Credito = e.Refunded;
    Guardados(db, l.Referencia, out);
    return out;
}

TExcluido ExcluiLocacao(TDatabase& db, const std::vector<TLinha>& linhas, int usuario, int autorizou)
{
    TExcluido out;
    // The first row stands for the document, so the rows must share one reference, as PorDocumento
    // delivers them.
    if (linhas.empty()) return out;
    const TLinha& doc = linhas.front();
    data::RunWithLockRetry(
        db, QStringLiteral("excluir locação pela pesquisa"),
        data::BusyMessage(QStringLiteral("Esta locação ou um de seus produtos")), [&] {
            // The block can run again after a lock conflict, so each run starts from a clean
            // result.
            out = {};
            // The lock holds the sale's row until the transaction ends, so two stations cannot
            // both read it as not excluded and reverse the credit twice.
            const QVariant stored =
                db.QueryValue(QStringLiteral("select coalesce(EXCLUIDO,'N') from VENDA where NOTA_FISCAL=? with lock"),
                              {doc.Referencia});
            out.JaExcluido = stored.isValid() && stored.toString() == QLatin1String("S");
            if (!out.JaExcluido) {
                out.Credito = rtl::RoundCents(rtl::Currency(
                    db.QueryValue(QStringLiteral("select coalesce(VL_CREDITO,0) from VENDA where NOTA_FISCAL=?"),
                                  {doc.Referencia})
                        .toDouble()));
                // The sign is turned because the rental gave this credit: a stored 30.00 goes to
                // the customer as -30.00.
                if (out.Credito != rtl::Currency()) MoneyRows::GiveCredit(db, doc.Cliente, -out.Credito);
                for (const TLinha& l : linhas) {
                    // Goods return only for rows marked "N" with a blank ProdApto; the others are
                    // passed over.
                    if (l.BoOrcamento != QLatin1String("N") || !l.ProdApto.trimmed().isEmpty()) continue;
                    // A product sold in a container returns as its container product.
                    const QVariant vasilhame = db.QueryValue(
                        QStringLiteral("select COD_VASILHAME from PRODUTOS where COD_PRODUTO=?"), {l.Produto});
                    DadosEstoque::TProductMove m;
                    m.Product = Nulo(vasilhame) ? l.Produto : vasilhame.toInt();
                    m.Quantity = l.Qtde;
                    DadosEstoque::MoveProduct(db, m);
                }
            }
            // Runs even when the document was already excluded, so the mark is written again while
            // credit and stock stay as they are.
            PesqVendaDados::MarcaLocacaoExcluida(db, doc.Referencia, usuario, autorizou, QDateTime::currentDateTime());
        });
    Guardados(db, doc.Referencia, out);
    return out;
}

} // namespace PesqVendaExclui
