/*
 * Rebuilds the rental history on the web site from the local rental items, matching customers by
 * the digits of their CPF or CNPJ. Transmit deletes and refills the remote table inside one remote
 * transaction, noting the key of each row it writes. Only after the remote COMMIT does it open the
 * local transaction that marks those same items as transmitted. An error is caught and handed back
 * in TResult, whose Error text the caller shows. The small helpers give nulls, amounts and
 * messages the form the site and the screen expect.
 */
#include "services/office/cadTransmissaoLocacaoRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/data/MySql.h"
#include "platform/rtl/SysUtils.h"
#include "services/stays/SaleDocumentStayCharges.h"

#include <vector>

namespace cadTransmissaoLocacaoRules {

namespace {

// A null field becomes a null variant typed as QDateTime, so the parameter is written as NULL and
// the caller can test isNull() to choose another field.
QVariant Moment(TQuery& q, const char* name)
{
    TField* f = q.FieldByName(QLatin1String(name));
    return f->IsNull() ? QVariant(QMetaType(QMetaType::QDateTime))
                       : QVariant(rtl::DateTimeToQDateTime(f->AsDateTime()));
}

// Runs one statement that returns no rows. The transaction commands go through here too, so they
// must use the same connection as the inserts they enclose.
void Exec(TZConnection& remote, const QString& sql)
{
    TZQuery q(&remote);
    q.SQL << sql;
    q.ExecSQL();
}

} // namespace

// Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 gives "0,3", not
// 0,30000000000000004. Trailing zeros are not kept, so 150.00 gives "150".
QString AmountText(double value) { return QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')); }

QString FailureMessage(const QString& cause) { return QStringLiteral("Sem conexão com a internet!\n") + cause; }

// A run that finds no items is still a success and reads "0 Registros Transmitidos!".
QString DoneMessage(int count) { return QString::number(count) + QStringLiteral(" Registros Transmitidos!"); }

TResult Transmit(TDatabase& db, TZConnection& remote, const std::function<void(int, int)>& progress,
                 const std::function<void(int)>& sent)
{
    TResult r;
    struct TItem {
        int Sale, Item;
    };
    // Keys of the rows inserted remotely, kept in memory until the remote COMMIT has succeeded;
    // marking an item earlier would leave it marked if the remote side then rolled back.
    std::vector<TItem> marks;
    bool open = false;
    try {
        TZSession session(remote);
        Exec(remote, QStringLiteral("START TRANSACTION"));
        open = true;
        // The whole history is replaced, so rows of items no longer found locally disappear. The
        // delete shares the transaction with the inserts; a failure halfway must not leave the
        // table empty.
        Exec(remote, QStringLiteral("delete from historico"));
        TZQuery clientes(&remote);
        clientes.SQL << QStringLiteral("select id, cpf from cadastro_cliente order by id");
        clientes.Open();
        // The local items of one customer, by the digits of the stored number.
        TQuery itens(&db);
        // The nested replace calls strip dots, dashes, slashes and blanks, so a stored
        // "123.456.789-09" equals the parameter "12345678909". The condition on clientes also
        // drops items without a sale or customer, in spite of the left joins. Table funcionario is
        // joined twice, once for the driver who delivered and once for the one who collected.
        itens.SQL.SetText(QStringLiteral(
            "select vendaitem.nota_fiscal, vendaitem.cod_vendaitem, venda.dt_venda, vendaitem.hora_entregou, "
            "vendaitem.hora_passouretirar, vendaitem.fim, produtos.prod_apto, produtos.prod_tamanho, "
            "vendaitem.vl_unit, "
            "vendaitem.vendaitem_diaslocacao, vendaitem.diariascobradas, vendaitem.vl_vendido, "
            "vendaitem.vendaitem_vlanterior, entrega.nm_funcionario as motorista_entrega, "
            "retirada.nm_funcionario as motorista_retirou, usuarios.login, vendaitem.vendaitem_os, "
            "vendaitem.vendaitem_localentrega from vendaitem "
            "left join venda on (venda.nota_fiscal = vendaitem.nota_fiscal) "
            "left join clientes on (clientes.cod_cliente = venda.cod_cliente) "
            "left join produtos on (produtos.cod_produto = vendaitem.cod_produto) "
            "left join funcionario entrega on (entrega.cod_funcionario = vendaitem.cod_funcionario) "
            "left join funcionario retirada on (retirada.cod_funcionario = vendaitem.cod_funcionario2) "
            "left join usuarios on (usuarios.codigo = venda.usuario_codigo) "
            "where replace(replace(replace(replace(clientes.cpf_cnpj, '.', ''), '-', ''), '/', ''), ' ', '') = "
            ":pCPFCNPJ order by vendaitem.nota_fiscal, vendaitem.cod_vendaitem"));
        // Prepared once and run again for each customer with another parameter value.
        itens.Prepare();
        TZQuery historico(&remote);
        historico.SQL << QStringLiteral(
            "insert into historico (cod_cliente, dt_locacao, dt_entrega, dt_retirada, nr_cacamba, tamanho, "
            "valor_locacao, diarias, diarias_extra, valor_diarias_extra, valor_final, motorista_entrega, "
            "motorista_retirou, atendente, nota_fiscal, cod_vendaitem, nr_os, end_entrega) values (:pCliente, "
            ":pLocacao, :pEntrega, :pRetirada, :pCacamba, :pTamanho, :pValor, :pDiarias, :pExtra, :pValorExtra, "
            ":pFinal, :pMotoristaEntrega, :pMotoristaRetirou, :pAtendente, :pNota, :pItem, :pOs, :pEndereco)");
        const int total = clientes.RecordCount();
        int feitos = 0;
        // The counter advances in the loop header, so customers skipped by continue count as done
        // too. With three customers, progress receives (0,3), (1,3) and (2,3), and (3,3) after the
        // loop.
        for (clientes.First(); !clientes.Eof(); clientes.Next(), ++feitos) {
            if (progress) progress(feitos, total);
            const QString digitos = FuncoesU::OnlyDigits(clientes.AsString(QStringLiteral("cpf")));
            // A site customer without a number has no items of his own.
            if (digitos.isEmpty()) continue;
            // The previous customer's result is closed before the parameter changes; the query is
            // then opened again for the new digits.
            itens.Close();
            itens.ParamByName(QStringLiteral("pCPFCNPJ")).SetAsString(digitos);
            itens.Open();
            for (; !itens.Eof(); itens.Next()) {
                auto texto = [&itens](const char* f) { return itens.FieldByName(QLatin1String(f))->AsString(); };
                auto numero = [&itens](const char* f) { return itens.FieldByName(QLatin1String(f))->AsFloat(); };
                // The recorded collection time comes first and the item's end date stands in when
                // it is null. With both null the remote column receives NULL.
                QVariant retirada = Moment(itens, "HORA_PASSOURETIRAR");
                if (retirada.isNull()) retirada = Moment(itens, "FIM");
                TField* extras = itens.FieldByName(QStringLiteral("DIARIASCOBRADAS"));
                historico.ParamByName(QStringLiteral("pCliente")).SetValue(clientes.AsInteger(QStringLiteral("id")));
                historico.ParamByName(QStringLiteral("pLocacao")).SetValue(Moment(itens, "DT_VENDA"));
                historico.ParamByName(QStringLiteral("pEntrega")).SetValue(Moment(itens, "HORA_ENTREGOU"));
                historico.ParamByName(QStringLiteral("pRetirada")).SetValue(retirada);
                historico.ParamByName(QStringLiteral("pCacamba")).SetValue(texto("PROD_APTO"));
                historico.ParamByName(QStringLiteral("pTamanho")).SetValue(texto("PROD_TAMANHO"));
                historico.ParamByName(QStringLiteral("pValor")).SetValue(AmountText(numero("VL_UNIT")));
                historico.ParamByName(QStringLiteral("pDiarias")).SetValue(texto("VENDAITEM_DIASLOCACAO"));
                historico.ParamByName(QStringLiteral("pExtra"))
                    .SetValue(extras->IsNull() ? QStringLiteral("0") : extras->AsString());
                // The extra amount is the final value less the earlier one: 200 sold with 150
                // before gives "50".
                historico.ParamByName(QStringLiteral("pValorExtra"))
                    .SetValue(AmountText(numero("VL_VENDIDO") - numero("VENDAITEM_VLANTERIOR")));
                historico.ParamByName(QStringLiteral("pFinal")).SetValue(AmountText(numero("VL_VENDIDO")));
                historico.ParamByName(QStringLiteral("pMotoristaEntrega")).SetValue(texto("MOTORISTA_ENTREGA"));
                historico.ParamByName(QStringLiteral("pMotoristaRetirou")).SetValue(texto("MOTORISTA_RETIROU"));
                historico.ParamByName(QStringLiteral("pAtendente")).SetValue(texto("LOGIN"));
                historico.ParamByName(QStringLiteral("pNota")).SetValue(texto("NOTA_FISCAL"));
                historico.ParamByName(QStringLiteral("pItem")).SetValue(texto("COD_VENDAITEM"));
                TField* os = itens.FieldByName(QStringLiteral("VENDAITEM_OS"));
                // A missing order number is sent as an integer NULL rather than as 0.
                historico.ParamByName(QStringLiteral("pOs"))
                    .SetValue(os->IsNull() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(os->AsInteger()));
                historico.ParamByName(QStringLiteral("pEndereco")).SetValue(texto("VENDAITEM_LOCALENTREGA"));
                historico.ExecSQL();
                // Noted only after the insert went through, so the marks and r.Count describe the
                // same rows.
                marks.push_back({itens.FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger(),
                                 itens.FieldByName(QStringLiteral("COD_VENDAITEM"))->AsInteger()});
                ++r.Count;
                if (sent) sent(r.Count);
            }
        }
        if (progress) progress(total, total);
        Exec(remote, QStringLiteral("COMMIT"));
        // Cleared only after COMMIT returns, so an error raised by COMMIT itself still leads to
        // the rollback below.
        open = false;
    } catch (const std::exception& e) {
        // False when the failure came before START TRANSACTION succeeded; there is then nothing to
        // roll back. An error of the rollback is swallowed so that the first cause is the one
        // reported.
        if (open) {
            try {
                Exec(remote, QStringLiteral("ROLLBACK"));
            } catch (...) {
                // The server closes the transaction with the connection anyway.
            }
        }
        // The rows counted so far belong to the abandoned transaction, so the result reports none,
        // and returning here skips the local marking.
        r.Count = 0;
        // The platform's own exceptions carry their message as a QString; others offer only
        // what(), read as UTF-8.
        r.Error = dynamic_cast<const rtl::Exception*>(&e) ? static_cast<const rtl::Exception&>(e).Message()
                                                          : QString::fromUtf8(e.what());
        return r;
    }
    try {
        // One local transaction holds all the marks and is committed after the last of them.
        TTransactionGuard tr(&db, QStringLiteral("locações transmitidas"));
        for (const TItem& m : marks) SaleDocumentSave::MarkTransmitted(db, m.Sale, m.Item);
        tr.Commit();
    } catch (const std::exception& e) {
        // The site's history is already committed at this point, so the text says so, Ok stays
        // false and Count keeps the number of rows sent.
        r.Error = QStringLiteral("O site recebeu o histórico, mas as locações não foram marcadas: ") +
                  QString::fromUtf8(e.what());
        return r;
    }
    r.Ok = true;
    return r;
}

} // namespace cadTransmissaoLocacaoRules
