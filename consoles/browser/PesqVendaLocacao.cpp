/*
 * Reads a rental row into TLinhaLocacao and carries out the actions on it: undoing a driver or a
 * delivery, switching a notice, taking and releasing attendance, and preparing the requests of the
 * postponement dialog. LinhaDe fills the structure once, and the other functions work from that
 * copy, not from the grid, so it must be read again after a change. The writes to the rental go
 * through SaleLines. The two undo functions gather their choices in a structure first and run
 * inside a transaction guard, with Commit as the last step. The Pedido functions only build values
 * and leave the database alone.
 */
#include "consoles/browser/PesqVendaLocacao.h"

#include "consoles/browser/PesqVendaRulesAcoes.h"
#include "core/DadosEstoque.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/DateUtils.h"
#include "services/stays/SaleLinesRental.h"

namespace PesqVendaLocacao {

namespace {

// The values are matched by position, here and in Substituida, so the order must follow the fields
// of the SaleLines structures.
SaleLines::TRentalLine Linha(const TLinhaLocacao& l) { return {l.Referencia, l.Item, l.CodCombinada}; }
SaleLines::TReplacedLine Substituida(const TLinhaLocacao& l) { return {l.RefNotaFiscal, l.RefItem, l.RefCombinada}; }

QString Campo(const TDataSet& ds, const char* nome)
{
    TField* f = ds.FindField(QLatin1String(nome));
    return f ? f->AsString() : QString();
}

// Tells a filled field from a missing, null or blank one. A stored 0 counts as present, which
// Inteiro alone could not show.
bool Presente(const TDataSet& ds, const char* nome)
{
    TField* f = ds.FindField(QLatin1String(nome));
    return f && !f->IsNull() && !f->AsString().trimmed().isEmpty();
}

int Inteiro(const TDataSet& ds, const char* nome)
{
    TField* f = ds.FindField(QLatin1String(nome));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

QDateTime Momento(const TDataSet& ds, const char* nome)
{
    TField* f = ds.FindField(QLatin1String(nome));
    return f && !f->IsNull() ? rtl::DateTimeToQDateTime(f->AsDateTime()) : QDateTime();
}

} // namespace

// The service text is used unless it is empty or still the "INFORMAR Nº" prompt; then the title
// falls back to the size, as in "ENTREGA DE CAÇAMBA 5".
QString TituloEntrega(const TLinhaLocacao& l, bool troca)
{
    const QString prefixo = troca ? QStringLiteral("TROCA ") : QStringLiteral("ENTREGA ");
    if (!l.Servico.isEmpty() && l.Servico != QStringLiteral("INFORMAR Nº"))
        return prefixo + QStringLiteral("DE ") + l.Servico;
    return prefixo + QStringLiteral("DE CAÇAMBA ") + l.Tamanho;
}

// Sorts character by character, keeping the order within each half, and does not stop at the first
// letter: "12A3" gives "123" and "A". Only 0 to 9 count as digits.
QPair<QString, QString> SeparaOs(const QString& numero)
{
    QString digitos, resto;
    for (QChar c : numero) (c >= u'0' && c <= u'9' ? digitos : resto).append(c);
    return {digitos, resto};
}

// The driver already on the line is added by code, so he stays in the list even when no longer
// active. With 0 there is nobody to add. The OR stands at the outer level, so a caller joining
// another condition with AND must put brackets around the result.
QString FiltroMotoristas(int motorista)
{
    const QString ativos = QStringLiteral("(FUNC_STATUS = 'ATIVO' AND FUNC_TRANSPORTADOR_SN='S')");
    return motorista ? ativos + QStringLiteral(" OR COD_FUNCIONARIO=") + QString::number(motorista) : ativos;
}

bool PrimeiraParceiraTemFim(TDatabase& db, int venda, int item, int codCombinada)
{
    return SaleLines::RentalPartnerEnded(db, {venda, item, codCombinada});
}

// The result is built by position from Free, Placed and Login, so the order of the fields in
// TAtendimento matters.
TAtendimento TomaAtendimento(TDatabase& db, int venda, int usuario)
{
    const SaleLines::TRentalAttendance a = SaleLines::TakeRentalAttendance(db, venda, usuario);
    return {a.Free, a.Placed, a.Login};
}

void LiberaAtendimento(TDatabase& db, int venda) { SaleLines::ReleaseRentalAttendance(db, venda); }

// Undoes one driver at a time, the pickup's before the delivery's: while Motorista2 is set, the
// undo is for the pickup.
void DesfazMotorista(TDatabase& db, const TLinhaLocacao& l)
{
    TTransactionGuard guard(&db, QStringLiteral("desfazer motorista %1/%2").arg(l.Referencia).arg(l.Item));
    SaleLines::TRentalDriverUndo u;
    u.Line = Linha(l);
    u.Pickup = l.Motorista2 != 0;
    // The partners follow only when the line is combined and the partner query finds no end. With
    // CodCombinada 0 the query is not even run.
    u.WithPartners = l.CodCombinada != 0 && !PrimeiraParceiraTemFim(db, l.Referencia, l.Item, l.CodCombinada);
    // Applies only to undoing the first driver, on a line whose type is "RET".
    u.BackToDelivery = !u.Pickup && l.Tipo == QLatin1String("RET");
    u.Replaced = Substituida(l);
    SaleLines::UndoRentalDriver(db, u);
    // An exception in any step above leaves before this call, so the undo is not committed half
    // done.
    guard.Commit();
}

// The new value is the opposite of the flag held in `l`, not of the one in the database. Calling
// twice with the same `l` writes the same value twice; to switch back, the row must be read again.
void TrocaAviso(TDatabase& db, const TLinhaLocacao& l, bool retirada)
{
    const bool avisou = retirada ? l.AvisouRetirou : l.AvisouEntregou;
    SaleLines::SetRentalNotice(db, Linha(l), retirada, !avisou);
}

void FechaEntregaValorZero(TDatabase& db, int venda, int item, int usuario)
{
    SaleLines::CloseRentalAtNoCharge(db, venda, item, usuario);
}

// Reverses the delivery's service-order control, stock and rental line under one transaction
// guard, so that stock is not returned for a delivery that still stands. The partner question is
// asked before the first write, so its answer describes the line as it was.
void DesfazEntrega(TDatabase& db, const TLinhaLocacao& l, const TDesfazEntrega& d)
{
    TTransactionGuard guard(&db, QStringLiteral("desfazer entrega %1/%2").arg(l.Referencia).arg(l.Item));
    SaleLines::TRentalDeliveryUndo u;
    u.Line = Linha(l);
    u.WithPartners = l.Comb() && !PrimeiraParceiraTemFim(db, l.Referencia, l.Item, l.CodCombinada);
    // Done only at the caller's request, through d.ControleOS, and within the same transaction as
    // the rest.
    if (d.ControleOS) PesqVendaRules::DesfazControleOS(db, l.NotaFiscal, l.Referencia, l.Item);
    // Goods go back to stock: the product's, or its returnable container's.
    if (!l.TemProdApto && l.Produto > 0) {
        // A product with no container code gives 0 here, and the move then falls on the product
        // itself. With product 10 and container 25, the quantity goes to 25; with no container, to
        // 10.
        const int vasilhame =
            data::CachedValue(db, QStringLiteral("SELECT COD_VASILHAME FROM PRODUTOS WHERE COD_PRODUTO = ?"),
                              {l.Produto})
                .toInt();
        DadosEstoque::TProductMove m;
        m.Product = vasilhame > 0 ? vasilhame : l.Produto;
        m.Quantity = l.Qtde;
        m.LogText = QStringLiteral("DESFAZER ENTREGA");
        m.UserCode = d.Usuario;
        DadosEstoque::MoveProduct(db, m);
    }
    // The rental undo gets the line's own product, even when the stock move above went to its
    // container.
    u.Product = l.Produto;
    u.Container = l.TemTamanho();
    u.Replaced = Substituida(l);
    u.User = d.Usuario;
    u.Now = d.Agora;
    SaleLines::UndoRentalDelivery(db, u);
    guard.Commit();
}

// Missing columns give empty texts, zeros and false flags, so queries with fewer columns can be
// read too. The database is needed only for the partner question at the end.
TLinhaLocacao LinhaDe(TDatabase& db, const TDataSet& q)
{
    TLinhaLocacao l;
    l.Referencia = Inteiro(q, "REFERENCIA");
    l.Item = Inteiro(q, "COD_VENDAITEM");
    l.Cliente = Inteiro(q, "COD_CLIENTE");
    l.Produto = Inteiro(q, "COD_PRODUTO");
    l.NotaFiscal = Campo(q, "NOTA_FISCAL");
    l.OsRetirada = Campo(q, "OSRETIRADA");
    l.Servico = Campo(q, "SERVICO");
    l.Tamanho = Campo(q, "PROD_TAMANHO");
    l.Tipo = Campo(q, "VENDAITEM_TIPO_RETIRADA");
    l.NomeMotorista1 = Campo(q, "NM_FUNCIONARIO");
    l.NomeMotorista2 = Campo(q, "NM_FUNCIONARIO_1");
    l.Motorista1 = Inteiro(q, "COD_FUNCIONARIO");
    l.Motorista2 = Inteiro(q, "COD_FUNCIONARIO2");
    // Held beside the code because DesfazEntrega decides on presence: a PROD_APTO of 0 counts as
    // present, and such a line moves no stock.
    l.TemProdApto = Presente(q, "PROD_APTO");
    l.ProdApto = Inteiro(q, "PROD_APTO");
    l.TemCacamba = Presente(q, "VENDAITEM_NR_CACAMBA");
    l.Entregou = Presente(q, "DT_ENTREGOU");
    l.TemInicio = Presente(q, "INICIO");
    l.TemFim = Presente(q, "FIM");
    l.Retirada = Presente(q, "VENDAITEM_DT_RETIRADA");
    l.Fim = Momento(q, "FIM");
    l.DtRetirar = Momento(q, "NOTA_DT_ENTRADA");
    // Only an exact "S" is true here and in the flags below; null, "N" or a lower-case "s" is
    // false.
    l.Troca = Campo(q, "TROCA") == QLatin1String("S");
    l.Trocou = Campo(q, "VENDAITEM_TROCOU") == QLatin1String("S");
    l.Mensalista = Campo(q, "MENSALISTA") == QLatin1String("S");
    l.AvisouEntregou = Campo(q, "VENDAITEM_AVISOUENTREGOU") == QLatin1String("S");
    l.AvisouRetirou = Campo(q, "VENDAITEM_AVISOURETIROU") == QLatin1String("S");
    l.Combinada = Campo(q, "COMBINADA");
    l.CodCombinada = Inteiro(q, "VENDAITEM_CODCOMBINADA");
    l.RefCombinada = Inteiro(q, "VENDAITEM_REF_COMBINADA");
    l.RefNotaFiscal = Inteiro(q, "VENDAITEM_REF_NOTAFISCAL");
    l.RefItem = Inteiro(q, "VENDAITEM_REF_COD_VENDAITEM");
    l.BoOrcamento = Campo(q, "BO_ORCAMENTO");
    // Amounts and quantity are set only when the field has a value, so the defaults of
    // TLinhaLocacao stand for null.
    if (TField* f = q.FindField(QStringLiteral("TOTAL_LIQUIDO")); f && !f->IsNull())
        l.Total = rtl::Currency(f->AsFloat());
    if (TField* f = q.FindField(QStringLiteral("QTDE")); f && !f->IsNull()) l.Qtde = f->AsFloat();
    if (TField* f = q.FindField(QStringLiteral("VL_COMBINADA")); f && !f->IsNull())
        l.VlCombinada = rtl::Currency(f->AsFloat());
    // Has to come after the fields above, since it uses the line's key and combination code. It
    // costs a further query for each combined line, and other lines skip it.
    if (l.Comb()) l.ParceiraComFim = PrimeiraParceiraTemFim(db, l.Referencia, l.Item, l.CodCombinada);
    return l;
}

// Modo is the text that tells the dialog which action it serves, so it must stay as the dialog
// expects it. QtdeTrocada needs both a combination code and Comb().
TPedidoAdiarEntrega PedidoTroca(const TLinhaLocacao& l, int nova, const QDateTime& agora)
{
    TPedidoAdiarEntrega p;
    p.NovaCombinada = nova;
    p.Item = {l.Referencia, l.Item};
    p.Modo = QStringLiteral("TROCAR");
    p.Titulo = QStringLiteral("TROCA");
    p.RotuloPrimeiraData = QStringLiteral("Data encerramento");
    p.PrimeiraData = agora;
    p.QtdeTrocada = l.CodCombinada != 0 && l.Comb();
    return p;
}

TPedidoAdiarEntrega PedidoRetirada(const TLinhaLocacao& l, const QDateTime& agora)
{
    TPedidoAdiarEntrega p;
    p.Item = {l.Referencia, l.Item};
    p.Modo = QStringLiteral("RETIRAR");
    p.Titulo = QStringLiteral("RETIRADA ") + l.Servico;
    p.PrimeiraData = agora;
    return p;
}

// With an order number in `os`, that number and `letra` are used together. With `os` empty,
// `letra` is ignored and the letter comes from the line's own document: "1234B" gives "B", and
// OsRetirada keeps its default.
TPedidoAdiarEntrega PedidoConfirmacao(const TLinhaLocacao& l, bool troca, const QString& os, const QString& letra,
                                      const QDateTime& agora)
{
    TPedidoAdiarEntrega p;
    p.Item = {l.Referencia, l.Item};
    if (!os.isEmpty()) {
        p.OsRetirada = os;
        p.Letra = letra;
    } else p.Letra = SeparaOs(l.NotaFiscal).second;
    p.Modo = troca ? QStringLiteral("CONFIRMAR TROCA") : QStringLiteral("CONFIRMAR RETIRADA");
    p.Titulo = (troca ? QStringLiteral("CONF.TROCA ") : QStringLiteral("CONF.RETIRADA ")) + l.Servico;
    p.PrimeiraData = agora;
    return p;
}

// Uses the "ADIAR" mode with Mensal set. Unlike the other requests it takes no moment, so
// PrimeiraData and the title keep their defaults.
TPedidoAdiarEntrega PedidoMensalidade(const TLinhaLocacao& l)
{
    TPedidoAdiarEntrega p;
    p.Item = {l.Referencia, l.Item};
    p.Modo = QStringLiteral("ADIAR");
    p.Mensal = true;
    return p;
}

} // namespace PesqVendaLocacao
