#include "sales/SaleDocumentSave.h"

#include "finance/rows/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "platform/rtl/SysUtils.h"
#include "sales/CadVendaExclusaoRules.h"
#include "sales/CadVendaNumbers.h"

#include <QDateTime>

namespace SaleDocumentSave {

namespace {

namespace R = CadVendaRules;

// The stay's check-out in the activity log, once its rows are written.
void CheckOutLog(TDatabase& db, const TInput& in)
{
    TQuery room(&db);
    room.SQL.SetText(QStringLiteral(
        "select produtos.prod_apto,VENDAITEM.qtde from vendaitem left join produtos on "
        "(vendaitem.cod_produto=produtos.cod_produto) "
        "left join venda on (vendaitem.nota_fiscal=venda.nota_fiscal) where vendaitem.qtdecancelada "
        "is null "
        "and venda.excluido is null and venda.status<>'CANCELADO' AND PRODUTOS.prod_apto is not null "
        "and vendaitem.fim is null and vendaitem.nota_fiscal=:pNotafiscal"));
    room.ParamByName(QStringLiteral("pNotafiscal")).SetValue(in.Document);
    room.Open();
    const QString apto = room.Eof() ? QString() : room.Fields(0)->AsString();
    const QVariant qtde = room.Eof() ? QVariant() : room.Fields(1)->Value();
    room.Close();
    const QString name =
        db.QueryValue(QStringLiteral("select nome_razao from clientes where cod_cliente=?"), {in.Customer})
            .toString();
    db.ExecSQL(
        QStringLiteral("insert into cad_log "
                       "(usuario_codigo,log_tipo,log_nf,cod_cliente,log_apto,log_qtde,log_valor,log_data,"
                       "log_descricao) values (?,?,?,?,?,?,0,?,?)"),
        {in.UserCode, QStringLiteral("CHECK-OUT"), in.Document, in.Customer, apto, qtde,
         QDateTime::currentDateTime(),
         (QStringLiteral("CHECK-OUT APTO:") + apto + QStringLiteral(" PESSOAS:") +
          rtl::FloatToStr(qtde.toDouble()) + QStringLiteral(" CLIENTE:") + name)
             .left(150)});
}

// The whole write, inside the caller's transaction.
void Body(TDatabase& db, const TInput& in, TResult& out)
{
    const QVariant key = in.Document;
    // The checks found.
    if (in.Checks.ClienteMarcado > 0)
        db.ExecSQL(QStringLiteral("update clientes set cli_cli_sn='S' where clientes.cod_cliente=?"),
                   {in.Checks.ClienteMarcado});
    if (in.Checks.ClienteCredito > 0)
        db.ExecSQL(
            QStringLiteral("update clientes set clientes.CLI_CREDITO=coalesce(clientes.CLI_CREDITO,0)+? "
                           "where clientes.cod_cliente=?"),
            {in.Checks.Credito, in.Checks.ClienteCredito});
    if (in.Checks.ApagarBaixas) {
        SaleDocumentMoney::DropOldMovements(db, in.Document);
        out.CashDeleted = true;
    }
    // The definitive number now, so that the journal and the instalments carry it.
    qint64 number = 0;
    switch (in.NumberSource) {
    case R::TNumberSource::Generator:
        if (out.DrawnNumber <= 0) out.DrawnNumber = CadVendaNumbers::DrawSaleNumber(db);
        number = out.DrawnNumber;
        break;
    case R::TNumberSource::Rental:
        number = CadVendaNumbers::NextRentalNumber(db);
        break;
    case R::TNumberSource::Quote:
        number = CadVendaNumbers::DefinitiveQuoteNumber(db);
        break;
    case R::TNumberSource::None:
        break;
    }
    const TNumbered numbered = in.Writers.Number ? in.Writers.Number(in.NumberSource, number) : TNumbered{};
    auto moveStock = [&](const QString& log, bool reverse) {
        if (!in.StockControlled) return;
        DadosEstoque::TStockRequest r = in.Stock;
        r.Document = in.Document;
        r.Direction = in.Exit ? QString() : R::Valor::Entrada;
        r.LogText = log;
        r.Reverse = reverse;
        try {
            DadosEstoque::Apply(db, DadosEstoque::Record(db, r));
        } catch (...) {
            out.StockFailure = true;
            throw;
        }
    };
    // The old stock of an altered document goes back before its lines are written.
    if (in.Altered)
        moveStock((in.Exit ? QStringLiteral("EXTORNO VENDA ") : QStringLiteral("EXTORNO COMPRA ")) +
                      numbered.LogNumber,
                  true);
    if (in.Writers.Details) in.Writers.Details();
    SaleDocumentMoney::Write(db, in.Document, in.Money, in.Exit, numbered.Nf);
    // The receipt totals of an exit, from the stored partial receipts.
    if (in.Exit && in.Writers.Receipts) {
        const double received =
            db.QueryValue(QStringLiteral("select "
                                         "sum(coalesce(vl_rec_dinheiro,0)+coalesce(vl_rec_banco,0)+"
                                         "coalesce(vl_cartao_credito,0)+"
                                         "coalesce(vl_rec_cheque,0)-coalesce(vl_troco_dinheiro,0)-"
                                         "coalesce(vl_troco_banco,0)-"
                                         "coalesce(vl_troco_cheque,0)) as SomaParcial from receber "
                                         "where receber.status='PARCIAL' "
                                         "and receber.nota_fiscal=?"),
                          {key})
                .toDouble();
        in.Writers.Receipts(received);
    }
    if (in.Writers.Header) in.Writers.Header();
    if (in.Hotel) CheckOutLog(db, in);
    // Every instalment carries the document's number.
    if (!numbered.Nf.isNull() && !numbered.Nf.toString().isEmpty())
        MoneyRows::ChangeWhere(db, MoneyRows::TTable::Receber, MoneyRows::TColumns().Set("NF", numbered.Nf), "NOTA_FISCAL = ?", {key});
    if (in.Writers.AfterHeader) in.Writers.AfterHeader();
    // The fiscal quantities and the stock of the document.
    if (in.FiscalQuantities)
        db.ExecSQL(
            QStringLiteral(
                "update vendaitem set vendaitem.qt_fiscal=vendaitem.qtde where vendaitem.nota_fiscal=?"),
            {key});
    else
        db.ExecSQL(
            QStringLiteral("update vendaitem set vendaitem.qt_fiscal=null where vendaitem.nota_fiscal=? "
                           "and vendaitem.qt_fiscal is not null"),
            {key});
    const QString log = in.Exit
                            ? (in.Altered ? QStringLiteral("ALTERAÇÃO VENDA ") : QStringLiteral("VENDA "))
                            : (in.Altered ? QStringLiteral("ALTERAÇÃO COMPRA ") : QStringLiteral("COMPRA "));
    moveStock(log + numbered.LogNumber, false);
    // The reservation turned into this check-in goes with it.
    if (in.Reservation >= 0)
        db.ExecSQL(QStringLiteral("delete from cad_reserva where reserva_codigo=?"), {in.Reservation});
}

} // namespace

TResult Save(TDatabase& db, const TInput& input)
{
    TResult out;
    out.DrawnNumber = input.DrawnNumber;
    try {
        // A lock conflict rolls the whole save back and runs it again: the screen's cached rows
        // stay pending to be written again, and a number already drawn is kept.
        data::RunWithLockRetry(db, QStringLiteral("salvar documento"),
                               data::BusyMessage(QStringLiteral("Este documento ou um de seus produtos")), [&] {
                                   out.CashDeleted = false;
                                   out.StockFailure = false;
                                   Body(db, input, out);
                               });
        out.Saved = true;
    } catch (...) {
        out.Failure = std::current_exception();
    }
    return out;
}

namespace {
QVariant Nullable(const QString& text, int width)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text.left(width));
}
} // namespace

void Exclude(TDatabase& db, const TExclusion& x)
{
    const int nota = x.Document;
    TTransactionGuard guard(&db, QStringLiteral("excluir documento"));
    const QDateTime now = QDateTime::currentDateTime();
    if (x.StayLog) {
        QStringList rooms;
        TQuery q(&db);
        q.SQL.Add(QStringLiteral("select SERVICO from VENDAITEM where NOTA_FISCAL=:pNota and SERVICO like 'APTO%'"));
        q.ParamByName(QStringLiteral("pNota")).SetAsInteger(nota);
        for (q.Open(); !q.Eof(); q.Next()) rooms << q.FieldByName(QStringLiteral("SERVICO"))->AsString();
        q.Close();
        const QString list = CadVendaExclusaoRules::RoomList(rooms);
        const QString text = (x.CheckIn ? QStringLiteral("EXCLUSÃO CHECK-IN ") : QStringLiteral("EXCLUSÃO CHECK-OUT ")) + QStringLiteral("APTO(S) ") +
                             list + QStringLiteral(" - VLR.: ") + rtl::FormatCurr(QStringLiteral("######0.00"), x.Total);
        db.ExecSQL(QStringLiteral("insert into CAD_LOG (USUARIO_CODIGO, LOG_TIPO, LOG_DESCRICAO, LOG_APTO, COD_CLIENTE, LOG_DATA, LOG_ANTERIOR) "
                                  "values (?,?,?,?,?,?,?)"),
                   {x.User, QStringLiteral("EXCLUSÃO"), text.left(150), Nullable(list, 100), x.Customer, now,
                    QString::number(x.Total.ToDouble(), 'f', 2)});
    }
    db.ExecSQL(QStringLiteral("delete from CAD_ODONTOGRAMA where NOTA_FISCAL=?"), {nota});
    // A merely numbered document has these columns empty: it goes too.
    db.ExecSQL(QStringLiteral("delete from CAD_NFE where VENDA_NOTAFISCAL=? and coalesce(NFE_TRANSMITIDA,'')<>'SIM' and "
                              "coalesce(NFE_CANCELADA,'')<>'SIM'"),
               {nota});
    db.ExecSQL(QStringLiteral("update VENDA set NF_EMISSOR=null where NOTA_FISCAL=? and NOTA_FISCAL not in "
                              "(select VENDA_NOTAFISCAL from CAD_NFE where VENDA_NOTAFISCAL=?)"),
               {nota, nota});
    db.ExecSQL(QStringLiteral("update VENDAITEM set USUARIO_CANCELOU=?, USUARIO_AUTORIZOU=?, EXCLUIDO='S' where NOTA_FISCAL=?"),
               {x.User, x.Authorising, nota});
    db.ExecSQL(QStringLiteral("update VENDA set EXCLUIDO='S', USUARIO_CANCELOU=?, USUARIO_AUTORIZOU=?, NOTA_DTEXCLUSAO=?, "
                              "NOTA_MOTIVOCANC=coalesce(?, NOTA_MOTIVOCANC), COD_CFOP=? where NOTA_FISCAL=?"),
               {x.User, x.Authorising, now, Nullable(x.Reason, 100), Nullable(x.Cfop, 10), nota});
    if (x.Stock) DadosEstoque::Apply(db, DadosEstoque::Record(db, *x.Stock));
    if (x.UndoMerge) {
        db.ExecSQL(QStringLiteral("update VENDA set COD_UNIFICA=null where COD_UNIFICA=?"), {x.Merge});
        db.ExecSQL(QStringLiteral("update VENDA set COD_UNIFICANDO=null where COD_UNIFICANDO=?"), {x.Merge});
        db.ExecSQL(QStringLiteral("update VENDA set COD_UNIFICANDO=null where NOTA_FISCAL=?"), {nota});
    }
    guard.Commit();
}

void DropNfeDrafts(TDatabase& db, int sale)
{
    TTransactionGuard guard(&db, QStringLiteral("NF-e drafts of the sale"));
    db.ExecSQL(QStringLiteral("delete from CAD_NFE where VENDA_NOTAFISCAL=? and coalesce(NFE_TRANSMITIDA,'')<>'SIM' "
                              "and coalesce(NFE_CANCELADA,'')<>'SIM' and NFE_MODELO='NF-E'"),
               {sale});
    db.ExecSQL(QStringLiteral("update VENDA set NF_EMISSOR=null where NOTA_FISCAL=? and not exists "
                              "(select 1 from CAD_NFE where CAD_NFE.VENDA_NOTAFISCAL=VENDA.NOTA_FISCAL)"),
               {sale});
    guard.Commit();
}

void NfseSent(TDatabase& db, const QVariant& sale, const QString& protocol, const QString& file)
{
    db.ExecSQL(QStringLiteral("update VENDA set NFSE_PROTOCOLO=?, NFSE_TRANSMITIDA='SIM', NFSE_CANCELADA=null, NFSE_CAMINHO=? where NOTA_FISCAL=?"),
               {protocol, file, sale});
}

void NfseCancelled(TDatabase& db, const QVariant& sale)
{
    db.ExecSQL(QStringLiteral("update VENDA set NFSE_CANCELADA='SIM' where NOTA_FISCAL=?"), {sale});
}

} // namespace SaleDocumentSave
